// Invoices and payments booked by a real process killed at random moments: after every kill
// the journal, invoice and payment files agree — each document marked exactly when its
// voucher is in the journal, each invoice's paid amount the sum of the journal's settlement
// lines for it — every voucher is whole and balanced, and every booking that returned is
// there.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "documents/document_fixture.h"
#include "documents/document_links.h"
#include "documents/invoice_book.h"
#include "documents/invoice_file.h"
#include "documents/payment_book.h"
#include "journal/journal_order.h"
#include "journal/voucher_posting.h"
#include "journal/voucher_writes.h"
#include "support/killed_writer.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using namespace std::chrono;

const Date kOpenFrom{year{2024}, month{1}, day{1}};
const PostingStamp kStamp{"POSTER", "05-03-2024 09:00:00"};
constexpr std::int32_t kCustomers = 12;

using testing::customer;

std::string dateOf(std::mt19937_64& random) {
  return DateToText(sys_days(year{2024} / January / 1) + days(random() % 300));
}

// Runs `step` until it opens its files (another writer may hold them), at most `attempts`
// times; its result.
bool openedOf(const VoucherPosting& posting) { return posting.opened; }
bool openedOf(const InvoiceAddition& addition) { return addition.save.opened; }
bool openedOf(const PaymentAddition& addition) { return addition.save.opened; }

// Runs `step` until it opens its files (another writer may hold them), at most `attempts`
// times; its result.
// An addition, asked whether its files opened.
template <typename Addition>
struct Attempt {
  Addition value;
  bool opened() const { return value.save.result != decltype(value.save.result)::NotOpened; }
};

template <typename Step>
auto untilOpened(int attempts, Step step) {
  for (int attempt = 1;; ++attempt) {
    auto outcome = step();
    if (openedOf(outcome) || attempt == attempts) return outcome;
    ::usleep(200);
  }
}

// Booking `id`: an even id books a sales invoice "I<id>" and posts its voucher; an odd id
// pays one open invoice of a customer (in full or in part) and posts that voucher. Each
// voucher's description names its booking ("I<id>", "P<id>"). Each step waits for files
// another writer holds, up to `attempts` tries. False when a step fails.
bool book(RecordStore& store, std::uint32_t id, std::mt19937_64& random, int attempts = 1) {
  DocumentLinks links(store);
  const std::int32_t partner = 1 + static_cast<std::int32_t>(random() % kCustomers);
  const double cents = static_cast<double>(100 + random() % 100000);
  auto post = [&](const VoucherDraft& draft) {
    return untilOpened(attempts, [&] {
             return postVoucher(store, draft, PostingMode::Add, kOpenFrom, kStamp, links);
           }).result == VoucherPosting::Result::Saved;
  };
  if (id % 2 == 0) {
    InvoiceRecord i =
        testing::invoice(dateOf(random), "CUS", partner, "I" + std::to_string(id), cents / 100);
    i.memo = "I" + std::to_string(id);
    const InvoiceAddition added = untilOpened(attempts, [&] {
      return addInvoiceAndPropose(store, i, false, customer(partner), {{"1810", 21}}, "Prepaid",
                                  kOpenFrom, kStamp);
    });
    return added.save.result == InvoiceSave::Result::Stored && post(added.proposal.draft);
  }
  PaymentRecord p = testing::payment(dateOf(random), "CUS", partner, cents / 100);
  p.memo = "P" + std::to_string(id);
  const std::uint64_t choice = random();
  // Another booker may pay the chosen invoice between the read of the open invoices and the
  // posting: the proposal or the posting is then refused, and the booker reads the open
  // invoices again and changes its stored payment, as the user would.
  std::optional<PaymentKey> stored;
  for (int round = 1;; ++round) {
    std::vector<InvoiceRecord> open;
    for (int attempt = 1;; ++attempt) {
      FileSet set(store, kPostingFileSet);
      if (set.ok()) {
        open = openInvoices(store.file(FileCode::INV), "CUS", partner);
        break;
      }
      if (attempt == attempts) return false;
      ::usleep(200);
    }
    std::vector<Settlement> ticked;
    if (!open.empty()) {
      const InvoiceRecord& settled = open[choice % open.size()];
      const long long owing = std::llround((settled.amount - settled.paidAmount) * 100);
      const long long part = (choice >> 32) % 2 ? owing : std::max(1LL, owing / 2);
      p.amount = static_cast<double>(part) / 100;
      ticked.push_back({invoiceKeyOf(settled), p.amount});
    }
    const bool lastRound = round == attempts;
    const PaymentAddition added = untilOpened(attempts, [&] {
      return addPaymentAndPropose(store, p, stored, "1100", customer(partner), ticked, kOpenFrom,
                                  kStamp);
    });
    if (added.save.result == PaymentSave::Result::Refused && !lastRound) continue;
    if (added.save.result != PaymentSave::Result::Stored) return false;
    stored = added.save.key;
    try {
      return post(added.proposal.draft);
    } catch (const DocumentLinkError&) {
      if (lastRound) throw;
    }
  }
}

struct Books {
  std::string fault;
  std::set<std::string> descriptions;  // of the vouchers in the journal
  std::size_t paidInvoices = 0;        // invoices with something paid
};

// The three files as the next user finds them, checked against each other.
Books check(RecordStore& store) {
  Books books;
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) return {"not opened: " + store.openFailureMessage(), {}};
  RecordFile& journal = store.file(FileCode::JVO);
  if (const auto problem = journalOrderProblem(journal)) return {*problem, {}};

  std::set<std::string> voucherKeys;              // date + entry number
  std::map<std::string, long long> settledCents;  // by invoice key text
  const std::vector<Bytes> records = journal.readAll();
  for (std::size_t at = 0; at < records.size();) {
    const JournalLineRecord first = JournalLineRecord::decode(records[at]);
    const bool paymentVoucher = first.invoiceAttached && first.invoiceNumber.empty();
    long long balance = 0;
    for (std::size_t row = 0; at < records.size(); ++row, ++at) {
      const JournalLineRecord line = JournalLineRecord::decode(records[at]);
      if (!(keyOf(line) == keyOf(first))) break;
      balance += std::llround(line.debit * 100) - std::llround(line.credit * 100);
      if (paymentVoucher && row > 0 && line.invoiceAttached)
        settledCents[invoiceKeyText(settledInvoice(line))] +=
            std::llround((line.debit + line.credit) * 100);
    }
    const std::string where = first.date + " " + first.entryNumber;
    if (balance != 0) return {where + ": off balance by " + std::to_string(balance), {}};
    if (!voucherKeys.insert(keyOf(first).text()).second) return {where + ": twice", {}};
    books.descriptions.insert(first.voucherText.substr(0, first.voucherText.find(' ')));
  }

  for (const Bytes& bytes : store.file(FileCode::INV).readAll()) {
    const InvoiceRecord i = InvoiceRecord::decode(bytes);
    const std::string entry = "CUS" + std::to_string(i.partnerNumber) + "/" + i.invoiceNumber;
    const bool booked = voucherKeys.contains(VoucherKey(i.bookingDate, entry).text());
    if (booked != i.voucherCreated)
      return {"invoice " + entry +
                  (booked ? " has its voucher but is not marked" : " is marked without a voucher"),
              {}};
    const long long paid = std::llround(i.paidAmount * 100);
    const auto settled = settledCents.find(invoiceKeyText(invoiceKeyOf(i)));
    const long long inJournal = settled == settledCents.end() ? 0 : settled->second;
    if (paid != 0) ++books.paidInvoices;
    if (paid != inJournal)
      return {"invoice " + entry + " paid " + std::to_string(paid) + " cents, the journal says " +
                  std::to_string(inJournal),
              {}};
  }
  for (const Bytes& bytes : store.file(FileCode::PAY).readAll()) {
    const PaymentRecord p = PaymentRecord::decode(bytes);
    const std::string entry =
        p.kind + std::to_string(p.partnerNumber) + "/" + std::to_string(p.number);
    const bool booked = voucherKeys.contains(VoucherKey(p.valueDate, entry).text());
    if (booked != p.voucherCreated)
      return {"payment " + entry +
                  (booked ? " has its voucher but is not marked" : " is marked without a voucher"),
              {}};
  }
  return books;
}

class DocumentPostingProcessTest : public ::testing::Test {
 protected:
  DocumentPostingProcessTest() { std::filesystem::create_directories(directory()); }
  std::string directory() const { return start_ / "data/ADM1/"; }
  std::unique_ptr<RecordStore> store() const {
    auto result = std::make_unique<RecordStore>(start_.path());
    result->administrationDirectory = directory();
    return result;
  }

  testing::TempDirectory start_;
};

TEST_F(DocumentPostingProcessTest, ABookerKilledAtRandomMomentsLeavesTheThreeFilesInStep) {
  std::mt19937_64 random(20261213);
  {
    auto owned = store();
    for (std::uint32_t id = 1; id <= 400; ++id) ASSERT_TRUE(book(*owned, id, random)) << id;
    const Books books = check(*owned);
    ASSERT_EQ(books.fault, "");
    ASSERT_GT(books.paidInvoices, 50u) << "the payments settle invoices";
  }
  std::set<std::string> returned;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::mt19937_64 childRandom(random());
    auto owned = store();
    const std::set<std::uint32_t> saved =
        testing::runKilledWriter([&](std::uint32_t id) { return book(*owned, id, childRandom); },
                                 100000 * static_cast<std::uint32_t>(round + 1), random, 40000);
    for (std::uint32_t id : saved) returned.insert((id % 2 == 0 ? "I" : "P") + std::to_string(id));

    auto fresh = store();
    const Books books = check(*fresh);
    ASSERT_EQ(books.fault, "");
    for (const std::string& booking : returned)
      ASSERT_TRUE(books.descriptions.contains(booking)) << booking << " was booked and is lost";
  }
}

TEST_F(DocumentPostingProcessTest, TwoBookersAtOnceKeepTheFilesInStep) {
  testing::runWritersAtOnce(2, [&](int w) {
    std::mt19937_64 random(static_cast<std::uint64_t>(w) + 11);
    auto owned = store();
    for (std::uint32_t i = 0; i < 150; ++i) {
      const std::uint32_t id = static_cast<std::uint32_t>(w + 1) * 10000 + i;
      // The other booker holds the files at times: each step tries again, as the user would.
      if (!book(*owned, id, random, 5000)) return false;
    }
    return true;
  });
  auto fresh = store();
  const Books books = check(*fresh);
  ASSERT_EQ(books.fault, "");
  EXPECT_EQ(books.descriptions.size(), 300u);
}

}  // namespace
}  // namespace tallymoor
