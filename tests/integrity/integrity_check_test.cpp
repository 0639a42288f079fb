// The integrity check finds each kind of damage, named and placed, passes a healthy
// administration (also one booked by the program's own postings), and writes nothing.

#include "integrity/integrity_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "documents/document_links.h"
#include "documents/invoice_book.h"
#include "documents/invoice_file.h"
#include "documents/payment_book.h"
#include "integrity/integrity_fixture.h"
#include "journal/voucher_posting.h"
#include "records/partner_record.h"

namespace tallymoor {
namespace {

using testing::bookedLine;
using testing::Books;
using testing::FaultPlace;
using testing::healthyBooks;
using testing::placesOf;

class IntegrityCheckTest : public testing::IntegrityBooks {};

TEST_F(IntegrityCheckTest, AHealthyAdministrationHasNoFault) {
  const Books books = healthyBooks();
  write(books);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_TRUE(report.opened) << report.message;
  EXPECT_EQ(placesOf(report.faults), std::vector<FaultPlace>{});
  EXPECT_TRUE(report.ok());
}

TEST_F(IntegrityCheckTest, AnAdministrationWithoutFilesIsWholeAndGetsNoFile) {
  AdminSettingsRecord settings = healthyBooks().settings;
  settings.approvedYear = settings.lastClosedPeriod = "";
  settings.currentPeriod = "00/00";
  const IntegrityReport report = checkIntegrity(store_, settings);
  EXPECT_TRUE(report.ok()) << report.message;
  EXPECT_TRUE(std::filesystem::is_empty(store_.administrationDirectory));
}

struct Damage {
  const char* name;
  std::function<void(Books&)> change;
  std::vector<FaultPlace> expected;
};

JournalLineRecord& lineOf(Books& b, const std::string& entry, std::size_t row) {
  std::size_t seen = 0;
  for (JournalLineRecord& l : b.journal)
    if (l.entryNumber == entry && seen++ == row) return l;
  throw std::logic_error("no such line");
}

TEST_F(IntegrityCheckTest, EachDamageIsFoundWithItsKindAndPlace) {
  const std::vector<Damage> cases = {
      {"a voucher dated before the one above it",
       [](Books& b) {
         lineOf(b, "! SYSTEM", 0).date = "20240101";
         lineOf(b, "! SYSTEM", 1).date = "20240101";
       },
       {{"out-of-order", "book.vlt record 10"}}},
      {"a voucher off balance by one cent",
       [](Books& b) { lineOf(b, "1", 3).credit = 0.69; },
       {{"unbalanced", "20240105 1"}}},
      {"a system voucher off balance",
       [](Books& b) { lineOf(b, "! SYSTEM", 1).credit = 0.31; },
       {{"unbalanced", "20240131 ! SYSTEM"}}},
      {"a voucher of nine lines",
       [](Books& b) {
         for (int i = 0; i < 5; ++i)
           b.journal.insert(b.journal.begin() + 4, bookedLine("20240105", "1", "1100", 0, 0));
       },
       {{"too-many-lines", "20240105 1"}}},
      {"a line on an account the chart lacks",
       [](Books& b) { lineOf(b, "CUS12/I1", 2).accountNumber = "1811"; },
       {{"unknown-account", "20240110 CUS12/I1"}}},
      {"an amount without account",
       [](Books& b) { lineOf(b, "1", 1).accountNumber = ""; },
       {{"no-account", "20240105 1"}}},
      {"an amount that is no number",
       [](Books& b) { lineOf(b, "1", 1).debit = std::nan(""); },
       {{"bad-amount", "20240105 1"}}},
      {"an invoice voucher and a settlement of a missing invoice",
       [](Books& b) { b.invoices.erase(b.invoices.begin()); },
       {{"broken-link", "20240110 CUS12/I1"}, {"broken-link", "20240120 CUS12/1"}}},
      {"a payment voucher of a missing payment",
       [](Books& b) { b.payments.clear(); },
       {{"broken-link", "20240120 CUS12/1"}}},
      {"an invoice voucher whose invoice is not marked",
       [](Books& b) { b.invoices[0].voucherCreated = false; },
       {{"broken-link", "20240110 CUS12/I1"}}},
      {"a payment voucher whose payment is not marked",
       [](Books& b) { b.payments[0].voucherCreated = false; },
       {{"broken-link", "20240120 CUS12/1"}}},
      {"two vouchers proposed from one invoice",
       [](Books& b) {
         std::vector<JournalLineRecord> copy;
         for (JournalLineRecord l : b.journal)
           if (l.entryNumber == "CUS12/I1") {
             l.entryNumber = "CUS012/I1";
             copy.push_back(l);
           }
         b.journal.insert(b.journal.begin() + 4, copy.begin(), copy.end());
       },
       {{"broken-link", "20240110 CUS12/I1"}}},
      {"a marked invoice without voucher",
       [](Books& b) { b.invoices[1].voucherCreated = true; },
       {{"missing-voucher", "invsum.vlt record 2"}}},
      {"a marked payment without voucher",
       [](Books& b) {
         PaymentRecord p2 = b.payments[0];
         p2.number = 2;
         b.payments.push_back(p2);
       },
       {{"missing-voucher", "payment.vlt record 2"}}},
      {"a paid amount a cent above the settlements",
       [](Books& b) { b.invoices[0].paidAmount = 50.01; },
       {{"paid-amount", "invsum.vlt record 1"}}},
      {"a paid amount that is no number",
       [](Books& b) { b.invoices[0].paidAmount = std::nan(""); },
       {{"bad-amount", "invsum.vlt record 1"}}},
      {"a prepayment left out of the paid amount",
       [](Books& b) { b.invoices[1].paidAmount = 0; },
       {{"paid-amount", "invsum.vlt record 2"}}},
      {"a settlement of another invoice's number",
       [](Books& b) { lineOf(b, "CUS12/1", 1).invoiceNumber = "I2"; },
       {{"broken-link", "20240120 CUS12/1"}, {"paid-amount", "invsum.vlt record 1"}}},
      {"a freeze label that skips a period",
       [](Books& b) {
         b.freezes[1].periodLabel = "2024-02/12";
         b.settings.lastClosedPeriod = "02/12";
         b.settings.currentPeriod = "03/12";
       },
       {{"freeze-labels", "freeze.vlt record 2"}}},
      {"a freeze label that skips a year",
       [](Books& b) {
         b.freezes[1].periodLabel = "2025-01/12";
         b.settings.currentYear = "2025";
       },
       {{"freeze-labels", "freeze.vlt record 2"}}},
      {"a freeze label that is no label",
       [](Books& b) { b.freezes[0].periodLabel = "2023-1/1"; },
       {{"freeze-labels", "freeze.vlt record 1"}}},
      {"a current period that is not the one after the last freeze",
       [](Books& b) { b.settings.currentPeriod = "03/12"; },
       {{"status-fields", "settings"}}},
      {"a last closed period that is not the last freeze's",
       [](Books& b) { b.settings.lastClosedPeriod = "02/12"; },
       {{"status-fields", "settings"}}},
      {"an approved year that moved within a year",
       [](Books& b) { b.settings.approvedYear = "2024"; },
       {{"status-fields", "settings"}}},
      {"a year end whose current year did not move on",
       [](Books& b) {
         b.freezes.pop_back();
         b.settings.lastClosedPeriod = "01/01";
         b.settings.currentPeriod = "01/12";
         b.settings.currentYear = "2023";
       },
       {{"status-fields", "settings"}}},
      {"a last closed period without any freeze",
       [](Books& b) {
         b.freezes.clear();
         b.settings.approvedYear = "";
       },
       {{"status-fields", "settings"}}},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    Books books = healthyBooks();
    c.change(books);
    write(books);
    const IntegrityReport report = checkIntegrity(store_, books.settings);
    EXPECT_TRUE(report.opened) << report.message;
    std::vector<FaultPlace> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(placesOf(report.faults), expected);
    EXPECT_FALSE(report.ok());
    for (const IntegrityFault& f : report.faults) EXPECT_EQ(f.text.back(), '.') << f.text;
  }
}

TEST_F(IntegrityCheckTest, AJournalCutShortIsReadUpToItsLastWholeLine) {
  const Books books = healthyBooks();
  write(books);
  std::filesystem::resize_file(pathOf(FileCode::JVO),
                               books.journal.size() * JournalLineRecord::kSize - 1);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_TRUE(report.opened) << report.message;
  // The system voucher lost its credit line; everything before it is judged as usual.
  EXPECT_EQ(placesOf(report.faults),
            (std::vector<FaultPlace>{{"journal-size", "book.vlt record 11"},
                                     {"unbalanced", "20240131 ! SYSTEM"}}));
}

TEST_F(IntegrityCheckTest, ADamagedInvoiceFileIsNamedAndTheOtherFilesAreStillChecked) {
  Books books = healthyBooks();
  lineOf(books, "1", 3).credit = 0.69;
  write(books);
  std::filesystem::resize_file(pathOf(FileCode::INV), 2 * InvoiceRecord::kSize + 7);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_EQ(placesOf(report.faults), (std::vector<FaultPlace>{{"damaged-file", "invsum.vlt"},
                                                              {"unbalanced", "20240105 1"}}));
}

TEST_F(IntegrityCheckTest, AFileInUseLeavesTheCheckUnrunWithTheStoresMessage) {
  const Books books = healthyBooks();
  write(books);
  RecordStore other(dir_.path());
  other.administrationDirectory = store_.administrationDirectory;
  FileSet held(other, "FRZ");
  ASSERT_TRUE(held.ok());
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_FALSE(report.opened);
  EXPECT_FALSE(report.message.empty());
  EXPECT_FALSE(report.ok());
}

TEST_F(IntegrityCheckTest, RunInsideASetThatHoldsItsFilesItLeavesTheSetOpen) {
  const Books books = healthyBooks();
  write(books);
  FileSet set(store_, "FRZ;ADS;GLA;JVO;INV;PAY;");
  ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
  EXPECT_TRUE(checkIntegrity(store_, books.settings).ok());
  EXPECT_TRUE(store_.isSetOpen());
  EXPECT_TRUE(store_.isOpen(FileCode::JVO));
}

TEST_F(IntegrityCheckTest, ManyFaultsAreCappedWithHowManyMore) {
  Books books = healthyBooks();
  books.journal.clear();
  for (int v = 0; v < 300; ++v) {
    const std::string entry = std::to_string(1000 + v);
    books.journal.push_back(bookedLine("20240301", entry, "1100", 1, 0));
    books.journal.push_back(bookedLine("20240301", entry, "8000", 0, 2));
  }
  books.invoices.clear();
  books.payments.clear();
  write(books);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  ASSERT_EQ(report.faults.size(), FaultList::kDefaultCap + 1);
  EXPECT_EQ(report.faults.front().where, "20240301 1000");
  EXPECT_EQ(report.faults[FaultList::kDefaultCap - 1].where, "20240301 1199");
  EXPECT_EQ(report.faults.back().kind, "more");
  EXPECT_NE(report.faults.back().text.find("and 100 more"), std::string::npos)
      << report.faults.back().text;
}

// Every file of the directory with its bytes and modification time.
std::map<std::string, std::pair<std::string, std::timespec>> snapshot(const std::string& dir) {
  std::map<std::string, std::pair<std::string, std::timespec>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    files[entry.path().filename()] = {testing::readFile(entry.path()), st.st_mtim};
  }
  return files;
}

bool operator==(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST_F(IntegrityCheckTest, TheCheckWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(Books&)> change;
    bool cutJournal;
  };
  const std::vector<Case> cases = {
      {"healthy", [](Books&) {}, false},
      {"every kind of fault at once",
       [](Books& b) {
         lineOf(b, "1", 3).credit = 0.69;
         b.invoices[0].paidAmount = 1;
         b.invoices[1].voucherCreated = true;
         b.freezes[1].periodLabel = "2024-05/12";
       },
       true},
      {"no freeze file", [](Books& b) { b.freezes.clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(store_.administrationDirectory);
    std::filesystem::create_directories(store_.administrationDirectory);
    Books books = healthyBooks();
    c.change(books);
    write(books);
    if (books.freezes.empty()) std::filesystem::remove(pathOf(FileCode::FRZ));
    if (c.cutJournal)
      std::filesystem::resize_file(pathOf(FileCode::JVO),
                                   books.journal.size() * JournalLineRecord::kSize - 100);
    const auto before = snapshot(store_.administrationDirectory);
    // A moment later, so that any write would show in the modification times.
    ::usleep(20000);
    const IntegrityReport report = checkIntegrity(store_, books.settings);
    EXPECT_TRUE(report.opened) << report.message;
    const auto after = snapshot(store_.administrationDirectory);
    ASSERT_EQ(after.size(), before.size()) << "no file made, none removed, no rollback copy";
    for (const auto& [name, file] : before) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(after.contains(name));
      EXPECT_EQ(after.at(name).first, file.first);
      EXPECT_TRUE(after.at(name).second == file.second);
    }
  }
}

// --- an administration booked by the program's own postings ---

PartnerRecord customer(std::int32_t number) {
  PartnerRecord p;
  p.relationshipType = "CUS";
  p.ourNumber = number;
  p.partnerGroup = "1300";
  p.salesCostGroups = {"8000", "", ""};
  p.vatGroup1 = "1810";
  p.cashDiscountAccount = "8900";
  return p;
}

TEST_F(IntegrityCheckTest, BooksPostedByTheProgramPassAndTheirLinksAreJudgedAsPostingMadeThem) {
  using namespace std::chrono;
  Books books = healthyBooks();
  books.journal.clear();
  books.invoices.clear();
  books.payments.clear();
  write(books);
  const Date openFrom{year{2024}, month{1}, day{1}};
  const PostingStamp stamp{"TESTER", "05-03-2024 09:00:00"};
  DocumentLinks links(store_);
  std::mt19937_64 random(20261213);
  auto post = [&](const VoucherDraft& draft) {
    return postVoucher(store_, draft, PostingMode::Add, openFrom, stamp, links).result ==
           VoucherPosting::Result::Saved;
  };
  for (int i = 1; i <= 12; ++i) {
    const std::int32_t partner = 1 + i % 3;
    InvoiceRecord invoice;
    invoice.invoiceDate = invoice.bookingDate =
        "202402" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    invoice.partnerType = "CUS";
    invoice.partnerNumber = partner;
    invoice.invoiceNumber = "F" + std::to_string(i);
    invoice.amount = static_cast<double>(100 + random() % 100000) / 100;
    invoice.prepaidAmount = i % 4 == 0 ? 0.3 : 0;
    invoice.paidAmount = invoice.prepaidAmount;
    const InvoiceAddition added = addInvoiceAndPropose(store_, invoice, false, customer(partner),
                                                       {{"1810", 21}}, "Prepaid", openFrom, stamp);
    ASSERT_EQ(added.save.result, InvoiceSave::Result::Stored) << i;
    ASSERT_TRUE(post(added.proposal.draft)) << i;
    if (i % 2 == 0) continue;
    // Part of the invoice paid, the rest left open.
    PaymentRecord payment;
    payment.valueDate = "202403" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    payment.kind = "CUS";
    payment.partnerNumber = partner;
    payment.amount = static_cast<double>(std::llround(invoice.amount * 100) / 3) / 100;
    const PaymentAddition paid =
        addPaymentAndPropose(store_, payment, std::nullopt, "1100", customer(partner),
                             {{invoiceKeyOf(invoice), payment.amount}}, openFrom, stamp);
    ASSERT_EQ(paid.save.result, PaymentSave::Result::Stored) << i;
    ASSERT_TRUE(post(paid.proposal.draft)) << i;
  }
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_EQ(placesOf(report.faults), std::vector<FaultPlace>{});

  // Damaged behind the program's back: the first invoice loses its mark.
  {
    FileSet set(store_, kPostingFileSet);
    ASSERT_TRUE(set.ok());
    RecordFile& invoices = store_.file(FileCode::INV);
    InvoiceRecord first = InvoiceRecord::decode(invoices.readAt(0));
    first.voucherCreated = false;
    invoices.writeAt(0, first.encode());
  }
  const IntegrityReport damaged = checkIntegrity(store_, books.settings);
  ASSERT_EQ(damaged.faults.size(), 1u);
  EXPECT_EQ(damaged.faults[0].kind, "broken-link");
  EXPECT_EQ(damaged.faults[0].where, "20240201 CUS2/F1");
}

}  // namespace
}  // namespace tallymoor
