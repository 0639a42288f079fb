// The whole round of a sales invoice and the bank payment that settles it, through the
// posting of the journal, with the links kept in the invoice and payment files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "documents/document_fixture.h"
#include "documents/document_links.h"
#include "documents/invoice_book.h"
#include "documents/invoice_file.h"
#include "documents/invoice_proposal.h"
#include "documents/payment_book.h"
#include "documents/payment_file.h"
#include "documents/payment_proposal.h"
#include "journal/voucher_posting.h"
#include "support/child_process.h"
#include "support/faulty_file_system.h"

namespace tallymoor {
namespace {

using namespace std::chrono;
using testing::Fault;
using testing::FaultyFileSystem;
using testing::InstalledFileSystem;

// Passed as the opening date to every save, posting and deletion; all the test documents are dated
// in March 2024, after it.
const Date kOpenFrom{year{2024}, month{1}, day{1}};
const PostingStamp kStamp{"CLERK", "05-03-2024 09:00:00"};
// Matches the key of the invoice that bookInvoice stores: date, type, partner and number.
const InvoiceKey kInvoice{"20240301", "CUS", 12, "INV7"};

using testing::customer;

class DocumentLoopTest : public testing::DocumentStore {
 protected:
  // store_ belongs to the base class and so already exists when links_ is built from it.
  DocumentLoopTest() : links_(store_) {}

  // Stores the sales invoice and posts its proposed voucher.
  void bookInvoice(RecordStore& store, DocumentLinks& links) {
    InvoiceRecord i = testing::invoice("20240301", "CUS", 12, "INV7", 121);
    ASSERT_EQ(saveInvoice(store, i, false, kOpenFrom, kStamp).result, InvoiceSave::Result::Stored);
    const InvoiceProposal p = proposeInvoiceVoucher(i, customer(), {{"1810", 21}}, "Prepaid");
    ASSERT_EQ(p.result, InvoiceProposal::Result::Proposed);
    // Posting through links marks the invoice's voucherCreated, which the first test checks right
    // after.
    ASSERT_EQ(postVoucher(store, p.draft, PostingMode::Add, kOpenFrom, kStamp, links).result,
              VoucherPosting::Result::Saved);
  }
  // Stores a bank payment of the customer and proposes its voucher settling `settled`.
  VoucherDraft paymentDraft(RecordStore& store, double amount, double settled) {
    const PaymentSave s = savePayment(store, testing::payment("20240305", "CUS", 12, amount),
                                      std::nullopt, kOpenFrom, kStamp);
    EXPECT_EQ(s.result, PaymentSave::Result::Stored);
    paymentKey_ = s.key;
    // The set is opened only to read the stored payment and the open invoices; it closes when the
    // function returns, so the caller's posting opens its files afresh.
    FileSet set(store, kPostingFileSet);
    EXPECT_TRUE(set.ok());
    const PaymentRecord stored = *readPayment(store.file(FileCode::PAY), s.key);
    const PaymentProposal p = proposePaymentVoucher(store.file(FileCode::INV), stored, "1100",
                                                    customer(), {{kInvoice, settled}});
    EXPECT_EQ(p.result, PaymentProposal::Result::Proposed);
    return p.draft;
  }
  // The file is read anew on each call, so the result shows what the last posting or deletion
  // wrote; a missing invoice fails the test and yields a default record.
  InvoiceRecord storedInvoice() {
    for (const InvoiceRecord& i : invoices())
      if (invoiceKeyOf(i) == kInvoice) return i;
    ADD_FAILURE() << "the invoice is not in the file";
    return {};
  }
  // A missing file shows as an empty string, so snapshots compare whole contents whether or not a
  // file exists.
  std::map<std::string, std::string> files() const {
    return {{"book.vlt", bytesOf("book.vlt")},
            {"invsum.vlt", bytesOf("invsum.vlt")},
            {"payment.vlt", bytesOf("payment.vlt")}};
  }
  // Opens and closes the posting set once, so a rollback copy left by a fault is applied.
  void recover() {
    // A fresh store carries no open set or other state from store_ or from a faulted run.
    RecordStore fresh(dir_.path());
    fresh.administrationDirectory = store_.administrationDirectory;
    FileSet set(fresh, kPostingFileSet);
    ASSERT_TRUE(set.ok());
  }

  DocumentLinks links_;
  PaymentKey paymentKey_;
};

TEST_F(DocumentLoopTest, AnInvoiceIsPaidByThePostedPaymentAndOpenAgainWhenThatVoucherGoes) {
  bookInvoice(store_, links_);
  EXPECT_TRUE(storedInvoice().voucherCreated);
  EXPECT_EQ(storedInvoice().paidAmount, 0);

  const VoucherDraft draft = paymentDraft(store_, 121, 121);
  ASSERT_EQ(postVoucher(store_, draft, PostingMode::Add, kOpenFrom, kStamp, links_).result,
            VoucherPosting::Result::Saved);
  EXPECT_EQ(storedInvoice().paidAmount, 121);
  ASSERT_EQ(payments().size(), 1u);
  EXPECT_TRUE(payments()[0].voucherCreated);
  const std::vector<std::string> entries = [&] {
    std::vector<std::string> e;
    for (const JournalLineRecord& l : recordsOf<JournalLineRecord>("book.vlt"))
      e.push_back(l.date + " " + l.entryNumber);
    return e;
  }();
  // Entry numbers join type, partner, "/" and the invoice number or the payment number: three
  // lines for the invoice voucher, two for the payment.
  EXPECT_EQ(entries, (std::vector<std::string>{"20240301 CUS12/INV7", "20240301 CUS12/INV7",
                                               "20240301 CUS12/INV7", "20240305 CUS12/1",
                                               "20240305 CUS12/1"}));

  // The invoice with its voucher and payment can be neither changed nor deleted.
  EXPECT_EQ(removeInvoice(store_, kInvoice).result, InvoiceDeleteResult::HasVoucher);

  const VoucherKey paymentVoucher("20240305", "CUS12/1");
  // Deleting the payment voucher takes the 121 off the invoice and unmarks the payment, but leaves
  // the invoice voucher and its mark.
  ASSERT_EQ(deleteVoucher(store_, paymentVoucher, kOpenFrom, links_).result,
            VoucherDeletion::Result::Deleted);
  EXPECT_EQ(storedInvoice().paidAmount, 0);
  EXPECT_TRUE(storedInvoice().voucherCreated);
  EXPECT_FALSE(payments()[0].voucherCreated);

  ASSERT_EQ(deleteVoucher(store_, VoucherKey("20240301", "CUS12/INV7"), kOpenFrom, links_).result,
            VoucherDeletion::Result::Deleted);
  EXPECT_FALSE(storedInvoice().voucherCreated);
  // Only once its voucher is gone can the invoice be removed; with both vouchers deleted the
  // journal is empty.
  EXPECT_EQ(removeInvoice(store_, kInvoice).result, InvoiceDeleteResult::Deleted);
  EXPECT_EQ(bytesOf("book.vlt"), "");
}

TEST_F(DocumentLoopTest, APartPaymentLeavesTheRestOpenForTheNextPayment) {
  bookInvoice(store_, links_);
  // Paying 100 of 121 leaves 21 open, so the invoice stays in the open list for the second
  // payment.
  ASSERT_EQ(postVoucher(store_, paymentDraft(store_, 100, 100), PostingMode::Add, kOpenFrom, kStamp,
                        links_)
                .result,
            VoucherPosting::Result::Saved);
  EXPECT_EQ(storedInvoice().paidAmount, 100);
  {
    // Scoped so the set closes before the next postVoucher opens its own.
    FileSet set(store_, kPostingFileSet);
    ASSERT_EQ(openInvoices(store_.file(FileCode::INV), "CUS", 12).size(), 1u);
  }
  ASSERT_EQ(
      postVoucher(store_, paymentDraft(store_, 21, 21), PostingMode::Add, kOpenFrom, kStamp, links_)
          .result,
      VoucherPosting::Result::Saved);
  EXPECT_EQ(storedInvoice().paidAmount, 121);
  FileSet set(store_, kPostingFileSet);
  EXPECT_TRUE(openInvoices(store_.file(FileCode::INV), "CUS", 12).empty());
}

TEST_F(DocumentLoopTest, APostingThatWouldPayBeyondWhatIsOpenNowWritesNothing) {
  bookInvoice(store_, links_);
  // Two payments proposed from the same open amount; the first one posted settles it.
  const VoucherDraft first = paymentDraft(store_, 121, 121);
  // Both drafts are proposed while all 121 is still open; after the first posting nothing is left
  // to settle.
  const VoucherDraft second = paymentDraft(store_, 121, 121);
  ASSERT_EQ(postVoucher(store_, first, PostingMode::Add, kOpenFrom, kStamp, links_).result,
            VoucherPosting::Result::Saved);
  const auto before = files();
  EXPECT_THROW((void)postVoucher(store_, second, PostingMode::Add, kOpenFrom, kStamp, links_),
               DocumentLinkError);
  // The refused posting throws out of postVoucher yet leaves no set open, and byte-equal files
  // show it wrote nothing.
  EXPECT_FALSE(store_.isSetOpen());
  EXPECT_EQ(files(), before);
  EXPECT_EQ(storedInvoice().paidAmount, 121);
}

TEST_F(DocumentLoopTest, AFaultAtAnyFileCallOfAPaymentPostingLeavesAllFilesBeforeOrAfter) {
  bookInvoice(store_, links_);
  const VoucherDraft draft = paymentDraft(store_, 121, 121);
  const auto before = files();
  // Each run builds its own store and links, so no state from a faulted run carries over, and an
  // exception counts as a failed posting.
  auto post = [&]() -> bool {
    RecordStore store(dir_.path());
    store.administrationDirectory = store_.administrationDirectory;
    DocumentLinks links(store);
    try {
      return postVoucher(store, draft, PostingMode::Add, kOpenFrom, kStamp, links).result ==
             VoucherPosting::Result::Saved;
    } catch (const std::exception&) {
      return false;
    }
  };
  std::size_t calls = 0;
  {
    // A fault at call 0 of kind None only counts the file calls of one clean posting, which sets
    // how far the sweep below runs.
    FaultyFileSystem counter(0, Fault::None);
    InstalledFileSystem installed(counter);
    ASSERT_TRUE(post());
    calls = counter.calls();
  }
  const auto after = files();
  ASSERT_NE(after, before);
  ASSERT_GT(calls, 10u);
  int failed = 0;
  for (Fault fault : {Fault::Eio, Fault::NoSpace, Fault::ShortWrite}) {
    for (std::size_t at = 1; at <= calls; ++at) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + " at call " +
                   std::to_string(at));
      // Every run starts from the same pre-posting bytes.
      for (const auto& [name, bytes] : before) testing::writeFile(pathOf(name.c_str()), bytes);
      bool saved = false;
      {
        FaultyFileSystem faulty(at, fault);
        InstalledFileSystem installed(faulty);
        saved = post();
      }
      recover();
      const auto found = files();
      // A posting that reports success must have written everything; one that fails may still be
      // found whole after recover() applies the rollback copy.
      if (saved)
        EXPECT_EQ(found, after);
      else
        EXPECT_TRUE(found == before || found == after) << "a half-written posting";
      failed += saved ? 0 : 1;
    }
  }
  // Three fault kinds at each call give 3 × calls runs; with 20 calls, more than 20 of the 60 runs
  // must fail.
  EXPECT_GT(failed, static_cast<int>(calls)) << "most faults end the posting";
  // A crash at any call: the next open finds every file as before or as after.
  for (std::size_t at = 1; at <= calls; ++at) {
    SCOPED_TRACE("crash at call " + std::to_string(at));
    for (const auto& [name, bytes] : before) testing::writeFile(pathOf(name.c_str()), bytes);
    const testing::ChildEnd end = testing::runInChild([&] {
      FaultyFileSystem crashing(at, Fault::Crash);
      setFileSystem(&crashing);
      post();
      // The child returns 1 only if the posting ends without the injected crash, so exit code 0
      // shows the crash ended it.
      return 1;
    });
    ASSERT_TRUE(end.exitedWith(0)) << "the crash at call " << at << " never came: " << end;
    recover();
    const auto found = files();
    EXPECT_TRUE(found == before || found == after) << "a half-written posting";
  }
}

}  // namespace
}  // namespace tallymoor
