// Freezing a period: the record appended, the status fields moved on, the book year rolled at
// its end, the result vouchers booked, and the refusals that leave every file as it was.

#include "period-close/period_freeze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "journal/blank_padded_text.h"
#include "period-close/period_close_fixture.h"
#include "period-close/period_end.h"
#include "record-store/number_format.h"
#include "records/invoice_record.h"
#include "records/payment_record.h"
#include "reports/period_labels.h"
#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using testing::bookYear;
using testing::FileContents;
using testing::kCloseStamp;

// Drops the blank padding of fixed-width record text, so fields such as account numbers and line
// texts compare against short expected strings like "0995".
std::string trimmed(const std::string& text) { return std::string(withoutTrailingBlanks(text)); }

Money money(double amount) { return Money::of(amount); }
// Builds an amount from a count of hundredths: one hundredth is 100 units, so cents(1049) is
// fromUnits(104900), or 10.49, next to the exact 10.4949 of fromUnits(104949).
Money cents(std::int64_t count) { return Money::fromUnits(count * 100); }

// A sale and a cost in the period being frozen, so that it has a result.
constexpr double kSale = 123.45;
// With kSale, gives each FreezeCase a profit of 123.45 - 23.40 = 100.05, which both result
// vouchers must carry.
constexpr double kCost = 23.40;

// One row per freeze: the book year and status fields before, the label handed to freezePeriod,
// and everything the freeze must leave behind in the record, the settings and the system vouchers.
struct FreezeCase {
  const char* name;
  std::string start;
  // The number of periods in the book year, which sets the period table built by bookYear.
  int count;
  // The status fields before.
  std::string approved, lastClosed, currentYear, currentPeriod;
  // The label of the freeze before this one; empty for none.
  std::string previousLabel;
  // The label passed to freezePeriod; it may differ from the label frozen, as "2008-00/00" freezes
  // "2007-01/01".
  std::string offered;
  // After the freeze.
  std::string label, approvedAfter, lastClosedAfter, currentYearAfter, currentPeriodAfter;
  // True when this freeze closes the book year, which moves the year bounds and books a second,
  // year result voucher.
  bool newYear;
  std::string startAfter, endAfter;
  // Expected year field of the freeze record; for the opening period it is the year before the
  // book year, 2007 for a book year from 20080101.
  std::int32_t recordYear;
  // The day the period result voucher falls on, whose next day must be the record's toDate, and
  // the year voucher's day, left empty when no year is closed.
  std::string periodVoucherDate, periodVoucherText, yearVoucherDate;
  // The first label the report period list offers once this freeze is done.
  std::string nextOffered;
};

class PeriodFreezeTest : public testing::PeriodCloseBooks {};

TEST_F(PeriodFreezeTest, FreezeStoresTheRecordMovesTheStatusAndBooksTheResult) {
  // In the second row, freezing 2008-12/12 of twelve closes 2008: the period voucher lands on
  // 20081231, the year moves to 20090101 to 20091231, and the year voucher lands on 20090101.
  const FreezeCase cases[] = {
      {"a month inside the year",
       "20080101",
       12,
       "2007",
       "02/12",
       "2008",
       "03/12",
       "2008-02/12",
       "2008-03/12",
       "2008-03/12",
       "2007",
       "03/12",
       "2008",
       "04/12",
       false,
       "20080101",
       "20081231",
       2008,
       "20080331",
       " 2008/03/12",
       "",
       "2008-04/12"},
      {"the last month of a calendar year",
       "20080101",
       12,
       "2007",
       "11/12",
       "2008",
       "12/12",
       "2008-11/12",
       "2008-12/12",
       "2008-12/12",
       "2008",
       "12/12",
       "2009",
       "01/12",
       true,
       "20090101",
       "20091231",
       2008,
       "20081231",
       " 2008/12/12",
       "20090101",
       "2009-01/12"},
      {"the opening period of a new administration",
       "20080101",
       12,
       "",
       "",
       "2008",
       "00/00",
       "",
       "2008-00/00",
       "2007-01/01",
       "2007",
       "01/01",
       "2008",
       "01/12",
       true,
       "20080101",
       "20081231",
       2007,
       "20071231",
       " 2007/01/01",
       "20080101",
       "2008-01/12"},
      {"the last of nine periods",
       "20080101",
       9,
       "2007",
       "08/09",
       "2008",
       "09/09",
       "2008-08/09",
       "2008-09/09",
       "2008-09/09",
       "2008",
       "09/09",
       "2009",
       "01/09",
       true,
       "20090101",
       "20091231",
       2008,
       "20081231",
       " 2008/09/09",
       "20090101",
       "2009-01/09"},
      {"the last month of a book year from July",
       "20080701",
       12,
       "0708",
       "11/12",
       "0809",
       "12/12",
       "0809-11/12",
       "0809-12/12",
       "0809-12/12",
       "0809",
       "12/12",
       "0910",
       "01/12",
       true,
       "20090701",
       "20100630",
       2008,
       "20090630",
       " 0809/12/12",
       "20090701",
       "0910-01/12"},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from fresh in-memory settings, since the freeze moves them and the row
    // compares them with the file afterwards.
    resetCurrentSettings();
    // An empty journal per row, so systemLines holds only this freeze's vouchers.
    std::filesystem::remove(path("book.vlt"));
    const AdminSettingsRecord before =
        bookYear(c.start, c.count, c.approved, c.lastClosed, c.currentYear, c.currentPeriod);
    writeSettings(before);
    std::vector<FreezeRecord> history;
    if (!c.previousLabel.empty()) {
      // The previous record spans its own period with an exclusive end: for "2008-02/12", fromDate
      // is periodStarts[1] and toDate periodStarts[2], the start of period 3.
      const int pp = std::stoi(std::string(periodNumberOf(c.previousLabel)));
      FreezeRecord previous;
      previous.periodLabel = c.previousLabel;
      previous.fromDate = before.periodStarts[static_cast<std::size_t>(pp - 1)];
      previous.toDate = before.periodStarts[static_cast<std::size_t>(pp)];
      previous.previousEnd = DateToText(addDays(TextToDate(c.start), -1));
      history.push_back(previous);
    }
    writeFreezes(history);
    // The sale and the cost fall on the first day of the period frozen.
    const int number = std::stoi(std::string(periodNumberOf(c.offered)));
    // Period 00 is the opening period, dated the day before the book year starts (20071231 for a
    // year from 20080101); any other period uses its first day.
    const std::string inPeriod = number == 0
                                     ? DateToText(addDays(TextToDate(c.start), -1))
                                     : before.periodStarts[static_cast<std::size_t>(number - 1)];
    post(inPeriod, "S1", "1000", "8000", kSale);
    post(inPeriod, "C1", "4000", "1000", kCost);
    const Money profit = money(kSale) - money(kCost);

    const PeriodFreeze frozen = freezePeriod(store_, c.offered, kCloseStamp);
    ASSERT_TRUE(frozen.frozen()) << frozen.failure << frozen.message;
    EXPECT_EQ(frozen.label, c.label);
    EXPECT_EQ(frozen.newYear, c.newYear);

    const std::vector<FreezeRecord> records = freezes();
    ASSERT_EQ(records.size(), history.size() + 1);
    const FreezeRecord& record = records.back();
    EXPECT_EQ(record.periodLabel, c.label);
    EXPECT_EQ(record.year, c.recordYear);
    EXPECT_EQ(record.approvedYear, c.approved);
    EXPECT_EQ(record.lastClosedPeriod, c.lastClosed);
    EXPECT_EQ(record.currentYear, c.currentYear);
    EXPECT_EQ(record.currentPeriod, c.currentPeriod);
    // toDate is the first day after the period, e.g. a voucher on 20080331 gives 20080401.
    EXPECT_EQ(record.toDate, DateToText(addDays(TextToDate(c.periodVoucherDate), 1)));
    const FreezeAccountEntry* sales = freezeEntryOf(record, "8000");
    ASSERT_NE(sales, nullptr);
    // Account 8000 has type letter C, so the sale of 123.45 shows as its closing normal balance,
    // not as the opposite one.
    EXPECT_EQ(money(sales->closingNormal), money(kSale));
    EXPECT_EQ(sales->caption, "Sales");
    EXPECT_EQ(sales->typeLetter, "C");
    EXPECT_EQ(sales->categoryName, "Result");

    const AdminSettingsRecord after = settings();
    EXPECT_EQ(after.approvedYear, c.approvedAfter);
    EXPECT_EQ(after.lastClosedPeriod, c.lastClosedAfter);
    EXPECT_EQ(after.currentYear, c.currentYearAfter);
    EXPECT_EQ(after.currentPeriod, c.currentPeriodAfter);
    EXPECT_EQ(after.startDate, c.startAfter);
    EXPECT_EQ(after.endDate, c.endAfter);
    EXPECT_EQ(after.periodCount, c.count);
    EXPECT_EQ(after.periodStarts[0], c.startAfter);
    EXPECT_EQ(after.lastSavedUser, kCloseStamp.userId);
    // The in-memory settings must match what was written, so later work in the same program sees
    // the moved status.
    EXPECT_EQ(currentSettings().encode(), after.encode());
    EXPECT_EQ(reportPeriodList(records, after.currentYear, after.currentPeriod).front(),
              c.nextOffered);

    const std::vector<JournalLineRecord> lines = systemLines();
    // Two lines for the period result voucher, two more when a year is closed.
    ASSERT_EQ(lines.size(), c.yearVoucherDate.empty() ? 2u : 4u);
    const JournalLineRecord& transfer = lines[0];
    const JournalLineRecord& profitLine = lines[1];
    // The period voucher debits 0995 and credits 0990 with the profit; the year voucher then
    // debits 0990 and credits 0900 with it.
    EXPECT_EQ(transfer.date, c.periodVoucherDate);
    EXPECT_EQ(transfer.entryNumber, "! SYSTEM");
    EXPECT_EQ(trimmed(transfer.lineText), c.periodVoucherText);
    EXPECT_EQ(trimmed(transfer.accountNumber), "0995");
    EXPECT_EQ(money(transfer.debit), profit);
    EXPECT_EQ(trimmed(profitLine.accountNumber), "0990");
    EXPECT_EQ(money(profitLine.credit), profit);
    ASSERT_TRUE(frozen.periodResultVoucher);
    EXPECT_EQ(frozen.periodResultVoucher->date(), c.periodVoucherDate);
    if (!c.yearVoucherDate.empty()) {
      EXPECT_EQ(lines[2].date, c.yearVoucherDate);
      EXPECT_EQ(after.startDate, c.yearVoucherDate);
      // The year voucher's text is the label of the year just closed, after one leading blank,
      // e.g. " 2008".
      EXPECT_EQ(trimmed(lines[2].lineText), " " + c.approvedAfter);
      EXPECT_EQ(trimmed(lines[2].accountNumber), "0990");
      EXPECT_EQ(money(lines[2].debit), profit);
      EXPECT_EQ(trimmed(lines[3].accountNumber), "0900");
      EXPECT_EQ(money(lines[3].credit), profit);
      ASSERT_TRUE(frozen.yearResultVoucher);
    } else {
      EXPECT_FALSE(frozen.yearResultVoucher);
    }
  }
}

// The period end E before which no document may wait for its voucher.
TEST(PeriodEndTest, CurrentPeriodEndFollowsThePeriodTable) {
  struct Case {
    const char* name;
    int count;
    std::string currentPeriod;
    std::string end;
  } cases[] = {
      {"no period current: the start of period 1", 12, "00/00", "20080101"},
      {"a period inside the year: the start of the next", 12, "03/12", "20080401"},
      {"the last period: the day after the year", 12, "12/12", "20090101"},
      {"the last of nine periods", 9, "09/09", "20090101"},
      {"period 15 of 15", 15, "15/15", "20090101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows use a calendar year from 20080101; only the period count and the current period
    // change.
    AdminSettingsRecord s = bookYear("20080101", c.count, "2007", "", "2008", c.currentPeriod);
    s.currentPeriod = c.currentPeriod;
    EXPECT_EQ(currentPeriodEnd(s), c.end);
  }
}

// A calendar year gives a four-digit label, any other start two two-digit years; from 20990401 the
// next year runs 2100-2101, giving "0001".
TEST(PeriodEndTest, NextBookYearLabelFollowsTheYearLabelRule) {
  struct Case {
    const char* name;
    std::string start, label;
  } cases[] = {
      {"a calendar year", "20080101", "2009"},
      {"a book year from July", "20080701", "0910"},
      {"a book year across the century", "20990401", "0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nextBookYearLabel(bookYear(c.start, 12, "", "", "", "00/00")), c.label);
  }
}

// Invoice and booking date are the same, so the test does not depend on which of them the freeze
// checks; booked sets voucherCreated.
InvoiceRecord unbookedInvoice(const std::string& date, int number, bool booked = false) {
  InvoiceRecord i;
  i.invoiceDate = i.bookingDate = date;
  i.invoiceNumber = std::to_string(number);
  i.partnerType = "CUS";
  i.partnerNumber = 1;
  i.amount = 10;
  i.voucherCreated = booked;
  return i;
}

// A customer payment that the test books no voucher for, dated by its value date.
PaymentRecord unbookedPayment(const std::string& date, int number) {
  PaymentRecord p;
  p.valueDate = date;
  p.kind = "CUS";
  p.partnerNumber = 1;
  p.number = number;
  p.amount = 10;
  return p;
}

TEST_F(PeriodFreezeTest, DocumentsWithoutVoucherBeforeThePeriodEndRefuseTheFreeze) {
  using R = FreezeRefusal;
  // Freezing March 2008: the period end is 1 April.
  std::vector<InvoiceRecord> manyAfter;
  // 150 unbooked invoices dated after 1 April, none of which may refuse the freeze alone.
  for (int n = 0; n < 150; ++n) manyAfter.push_back(unbookedInvoice("20080402", 100 + n));
  std::vector<InvoiceRecord> oneBeforeMany = manyAfter;
  // The one invoice before the end is put first, ahead of the 150 later ones, and must still
  // refuse the freeze.
  oneBeforeMany.insert(oneBeforeMany.begin(), unbookedInvoice("20080331", 1));
  struct Case {
    const char* name;
    std::vector<InvoiceRecord> invoices;
    std::vector<PaymentRecord> payments;
    // Refusals in the order the freeze reports them; an empty list means the freeze goes through.
    std::vector<R> refusals;
  } cases[] = {
      {"an unbooked invoice after the period end", {unbookedInvoice("20080401", 1)}, {}, {}},
      {"a booked invoice inside the period", {unbookedInvoice("20080310", 1, true)}, {}, {}},
      {"an unbooked invoice inside the period",
       {unbookedInvoice("20080331", 1)},
       {},
       {R::InvoicesWithoutVoucher}},
      {"an unbooked invoice in an earlier period",
       {unbookedInvoice("20080105", 1)},
       {},
       {R::InvoicesWithoutVoucher}},
      {"one before the end under many unbooked ones after it",
       oneBeforeMany,
       {},
       {R::InvoicesWithoutVoucher}},
      {"an unbooked payment inside the period",
       {},
       {unbookedPayment("20080315", 1)},
       {R::PaymentsWithoutVoucher}},
      {"both",
       {unbookedInvoice("20080301", 1)},
       {unbookedPayment("20080315", 1)},
       {R::InvoicesWithoutVoucher, R::PaymentsWithoutVoucher}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCurrentSettings();
    writeSettings(bookYear("20080101", 12, "2007", "", "2008", "03/12"));
    writeFreezes({});
    // An empty journal holding only the one sale, so a refusal can be checked against an exact
    // file snapshot.
    std::filesystem::remove(path("book.vlt"));
    testing::writeRecords(path("invsum.vlt"), c.invoices);
    testing::writeRecords(path("payment.vlt"), c.payments);
    post("20080305", "S1", "1000", "8000", kSale);
    const FileContents before = contents();
    const PeriodFreeze frozen = freezePeriod(store_, "2008-03/12", kCloseStamp);
    EXPECT_EQ(frozen.refusals, c.refusals);
    if (c.refusals.empty()) {
      EXPECT_TRUE(frozen.frozen()) << frozen.failure;
    } else {
      // A refused freeze writes nothing: freeze file, settings, journal, invoices and payments are
      // all as before.
      EXPECT_EQ(contents(), before);
    }
  }
}

TEST_F(PeriodFreezeTest, AFreezeThatCannotBeDoneLeavesEveryFileAsItWas) {
  using R = FreezeRefusal;
  struct Case {
    const char* name;
    std::string offered;
    bool unbalanced;
    bool noProfitAccount;
    R refusal;
    std::string problem;  // a part of the problem text
  } cases[] = {
      {"the period frozen by another copy meanwhile", "2008-02/12", false, false, R::AlreadyFrozen,
       ""},
      {"a period after the next", "2008-04/12", false, false, R::NotNextPeriod, ""},
      {"not a period label", "2008-3/12", false, false, R::NoPeriod, "YYYY-PP/NN"},
      {"books that do not balance", "2008-03/12", true, false, R::NotAllowed, "do not balance"},
      {"no account for last year's profit", "2008-03/12", false, true, R::NotAllowed,
       "last year's profit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCurrentSettings();
    // The status says 02/12 is closed and 03/12 current, so only 2008-03/12 may be frozen next; 02
    // is already frozen, 04 skips a period.
    AdminSettingsRecord s = bookYear("20080101", 12, "2007", "02/12", "2008", "03/12");
    if (c.noProfitAccount) s.profitAccountNumber.clear();
    writeSettings(s);
    FreezeRecord previous;
    previous.periodLabel = "2008-02/12";
    previous.fromDate = "20080201";
    previous.toDate = "20080301";
    previous.previousEnd = "20071231";
    writeFreezes({previous});
    std::filesystem::remove(path("book.vlt"));
    post("20080305", "S1", "1000", "8000", kSale);
    if (c.unbalanced) {
      // An opening amount only on the debit side of the balance sheet.
      std::vector<JournalLineRecord> lines = journal();
      // Raising the debit of the first line by 1 makes debits exceed credits by that much.
      lines.front().debit += 1;
      testing::writeRecords(path("book.vlt"), lines);
    }
    // Taken after any unbalancing, so the snapshot holds the altered journal the freeze must leave
    // alone.
    const FileContents before = contents();
    const PeriodFreeze frozen = freezePeriod(store_, c.offered, kCloseStamp);
    EXPECT_EQ(frozen.refusals, std::vector<R>{c.refusal});
    EXPECT_NE(frozen.problem.find(c.problem), std::string::npos) << frozen.problem;
    EXPECT_FALSE(frozen.frozen());
    EXPECT_EQ(contents(), before);
  }
}

// The freeze record keeps the balances exactly; the result voucher books the result as the
// program books every amount it computes, at the system decimals.
TEST_F(PeriodFreezeTest, TheResultIsBookedAtTheSystemDecimalsAndTheRecordKeepsItExactly) {
  struct Case {
    int decimals;
    // The booked amount at each number of decimals: 0 gives 10, 2 gives 10.49, 3 gives 10.495, 4
    // the exact 10.4949.
    Money booked;  // 10.4951 - 0.0002 = 10.4949
  };
  const Case cases[] = {{0, cents(1000)},
                        {2, cents(1049)},
                        {3, Money::fromUnits(104950)},
                        {4, Money::fromUnits(104949)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.decimals << " decimals");
    const testing::ScopedDecimals scope(c.decimals);
    resetCurrentSettings();
    std::filesystem::remove(path("book.vlt"));
    // No freeze file, so period 1 is frozen with no earlier record.
    std::filesystem::remove(path("freeze.vlt"));
    writeSettings(bookYear("20080101", 12, "2007", "", "2008", "01/12"));
    post("20080110", "S1", "1000", "8000", 10.4951);
    post("20080111", "C1", "4000", "1000", 0.0002);
    const PeriodFreeze frozen = freezePeriod(store_, "2008-01/12", kCloseStamp);
    ASSERT_TRUE(frozen.frozen()) << frozen.failure;
    // The result returned is exact whatever the decimals; only the booked lines are rounded.
    EXPECT_EQ(frozen.periodResult, Money::fromUnits(104949));
    const std::vector<JournalLineRecord> lines = systemLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(money(lines[0].debit), c.booked);
    EXPECT_EQ(money(lines[1].credit), c.booked);
    const std::vector<FreezeRecord> records = freezes();
    const FreezeAccountEntry* sales = freezeEntryOf(records.back(), "8000");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(money(sales->closingNormal), Money::of(10.4951)) << "the record is exact";
  }
}

TEST_F(PeriodFreezeTest, ALossIsBookedTheOtherWayRound) {
  writeSettings(bookYear("20080101", 12, "2007", "", "2008", "01/12"));
  post("20080110", "C1", "4000", "1000", 50);
  const PeriodFreeze frozen = freezePeriod(store_, "2008-01/12", kCloseStamp);
  ASSERT_TRUE(frozen.frozen()) << frozen.failure;
  // A cost of 50 and no sale gives a result of -50.00.
  EXPECT_EQ(frozen.periodResult, -cents(5000));
  const std::vector<JournalLineRecord> lines = systemLines();
  ASSERT_EQ(lines.size(), 2u);
  // The transfer account takes the loss: its debit of -50 is written as a credit of 50.
  EXPECT_EQ(trimmed(lines[0].accountNumber), "0995");
  EXPECT_EQ(money(lines[0].debit) - money(lines[0].credit), -cents(5000));
  // The profit account's line is the mirror image, net +50 on the debit side.
  EXPECT_EQ(money(lines[1].debit) - money(lines[1].credit), cents(5000));
}

TEST_F(PeriodFreezeTest, TheFirstPeriodBooksTheWholeResultALaterOneWhatItAdded) {
  struct Case {
    const char* name;
    std::string lastClosed, currentPeriod, label;
    // The result the period starts from: an opening entry of the year for period 1, the
    // freeze of the period before for a later one.
    double carried;
    // For period 01 the expected result adds the carried 40 (123.45 + 40 = 163.45); for period 05
    // it is 123.45 alone, the 40 already in the earlier freeze.
    bool includesCarried;
  } cases[] = {
      {"period 01", "12/12", "01/12", "2024-01/12", 40, true},
      {"period 05", "04/12", "05/12", "2024-05/12", 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCurrentSettings();
    std::filesystem::remove(path("book.vlt"));
    const AdminSettingsRecord before =
        bookYear("20240101", 12, "2023", c.lastClosed, "2024", c.currentPeriod);
    writeSettings(before);
    const int number = std::stoi(std::string(periodNumberOf(c.label)));
    const std::string start = before.periodStarts[static_cast<std::size_t>(number - 1)];
    if (number == 1) {
      writeFreezes({});
      // A system line in Profit mode on the first day of the year stands for the year's opening
      // result.
      post(start, "! SYSTEM", "1000", "8000", c.carried, PostingMode::Profit);
    } else {
      FreezeRecord previous;
      // The label is fixed to April, so this branch fits only the period 05 row, whose previous
      // period is 04.
      previous.periodLabel = "2024-04/12";
      previous.fromDate = before.periodStarts[3];
      previous.toDate = start;
      previous.previousEnd = "20231231";
      previous.entries[0].accountNumber = "1000";
      previous.entries[0].typeLetter = "D";
      previous.entries[0].categoryKind = kBalanceSheetKind;
      // Both balances of 40 carry the earlier result into the record the new freeze starts from.
      previous.entries[0].closingNormal = c.carried;
      previous.entries[1].accountNumber = "8000";
      previous.entries[1].typeLetter = "C";
      previous.entries[1].categoryKind = kProfitAndLossKind;
      previous.entries[1].closingNormal = c.carried;
      writeFreezes({previous});
    }
    post(start, "S1", "1000", "8000", kSale);
    const PeriodFreeze frozen = freezePeriod(store_, c.label, kCloseStamp);
    ASSERT_TRUE(frozen.frozen()) << frozen.failure;
    const Money expected = money(kSale) + (c.includesCarried ? money(c.carried) : Money());
    EXPECT_EQ(frozen.periodResult, expected);
    const std::vector<JournalLineRecord> lines = systemLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(money(lines.back().credit), expected);
    EXPECT_EQ(trimmed(lines.back().accountNumber), "0990");
  }
}

TEST_F(PeriodFreezeTest, AResultVoucherThatCannotBeBookedUndoesTheWholeFreeze) {
  struct Case {
    const char* name;
    std::string label, lastClosed, currentPeriod, inTheWay;
  } cases[] = {
      {"the period result's day taken", "2008-03/12", "02/12", "03/12", "20080331"},
      {"the year result's day taken", "2008-12/12", "11/12", "12/12", "20090101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCurrentSettings();
    std::filesystem::remove(path("book.vlt"));
    const AdminSettingsRecord before =
        bookYear("20080101", 12, "2007", c.lastClosed, "2008", c.currentPeriod);
    writeSettings(before);
    const int number = std::stoi(std::string(periodNumberOf(c.label)));
    FreezeRecord previous;
    previous.periodLabel = "2008-" + c.lastClosed;
    // The previous freeze covers the period before the one frozen, e.g. for 03 it runs from
    // periodStarts[1], 20080201, to periodStarts[2], 20080301.
    previous.fromDate = before.periodStarts[static_cast<std::size_t>(number - 2)];
    previous.toDate = before.periodStarts[static_cast<std::size_t>(number - 1)];
    previous.previousEnd = "20071231";
    writeFreezes({previous});
    // The sale falls on the first day of the period being frozen, so the freeze has a result to
    // book.
    post(previous.toDate, "S1", "1000", "8000", kSale);
    // A system voucher already on the day a result voucher needs.
    post(c.inTheWay, "! SYSTEM", "1000", "0800", 1, PostingMode::Profit);
    const FileContents files = contents();
    // Resets the in-memory settings to the known state before the freeze, so the last check shows
    // a failed freeze puts them back.
    currentSettings() = before;
    // For 2008-12/12 the period voucher on 20081231 can be booked, but the year voucher's day is
    // taken, so the period voucher already booked must be undone too.
    const PeriodFreeze frozen = freezePeriod(store_, c.label, kCloseStamp);
    EXPECT_FALSE(frozen.frozen());
    // A taken voucher day is a failure, not a refusal: the checks before booking pass.
    EXPECT_TRUE(frozen.refusals.empty());
    EXPECT_NE(frozen.failure.find("could not be booked"), std::string::npos) << frozen.failure;
    EXPECT_EQ(contents(), files);
    EXPECT_EQ(currentSettings().encode(), before.encode());
  }
}

TEST_F(PeriodFreezeTest, ResultVouchersGoToTheDayBookWhenJournalsAreSplit) {
  struct Case {
    const char* name;
    std::string split;
    // With split journals the result lines carry journalNames[2], "Day book"; with one journal,
    // journalNames[1], "Purchases".
    std::size_t journal;  // index into the settings' journal names
  } cases[] = {
      {"journals split", "true", 2},
      {"one journal", "false", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCurrentSettings();
    std::filesystem::remove(path("book.vlt"));
    AdminSettingsRecord s = bookYear("20080101", 12, "2007", "", "2008", "01/12");
    s.splitJournals = c.split;
    s.journalNames = {"Sales", "Purchases", "Day book", "Extra", "", ""};
    writeSettings(s);
    writeFreezes({});
    post("20080110", "S1", "1000", "8000", kSale);
    const PeriodFreeze frozen = freezePeriod(store_, "2008-01/12", kCloseStamp);
    ASSERT_TRUE(frozen.frozen()) << frozen.failure;
    const std::vector<JournalLineRecord> lines = systemLines();
    ASSERT_EQ(lines.size(), 2u);
    // Both lines of the period result voucher carry the same journal name.
    for (const JournalLineRecord& l : lines)
      EXPECT_EQ(trimmed(l.journalName), s.journalNames[c.journal]);
  }
}

}  // namespace
}  // namespace tallymoor
