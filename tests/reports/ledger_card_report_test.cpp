/*
 * Prints ledger cards from a journal written into the fixture's store and checks each card's rows.
 * It checks the opening line drawn from the freeze before the period, the period's detail lines,
 * the closing line that brings debit and credit to one total, and the subtotals carried from page
 * to page. cards() builds a LedgerCardRequest over the fixture's chart and categories and captions
 * each account "Caption" plus its number. It also appends every progress percent to progress_,
 * which keeps growing across calls until a test clears it. cardsOf, expectRunningSubtotals and
 * firstOf then read the rows that printedLines recovers from the RTF.
 */
#include "reports/ledger_card_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "journal/voucher_key.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "reports/financial_tables.h"
#include "reports/list_report_lines.h"
#include "reports/report_books_fixture.h"
#include "support/money_literals.h"

namespace tallymoor {
namespace {

using namespace testing;  // the fixture, the list template and the printed rows' fields

// The tests expect these spaces, not an empty string, in the amount fields a row leaves blank.
const std::string kNoDebit(16, ' ');
const std::string kNoCredit(10, ' ');

class LedgerCardTest : public testing::ReportBooks {
 protected:
  // The expected figures, such as "500,00", are written in the default number format.
  LedgerCardTest() { numberFormat() = NumberFormat{}; }

  // If the label is refused, the test fails with the problem text and still gets a default period
  // to run on.
  ListPeriod period(const std::string& label, const std::vector<FreezeRecord>& freezes = {}) {
    ListPeriodResult result = listPeriod(label, monthsOf2024(), freezes);
    EXPECT_TRUE(result.period) << result.problem;
    return result.period.value_or(ListPeriod{});
  }
  // Returns the account numbers in the chart's order, which is also the order the cards are
  // expected in.
  std::vector<std::string> chartNumbers() const {
    std::vector<std::string> numbers;
    for (const GlAccountRecord& a : accounts_) numbers.push_back(a.number);
    return numbers;
  }
  PrintedReport cards(const std::vector<std::string>& numbers, const ListPeriod& listed,
                      std::size_t linesInMemory = LedgerCardRequest{}.linesInMemory) {
    LedgerCardRequest request;
    request.period = listed;
    for (const std::string& n : numbers) request.accounts.push_back({n, "Caption " + n});
    // The request points at the fixture's own chart and categories, which stay alive for the whole
    // test.
    request.chart = &accounts_;
    request.categories = &categories_;
    request.linesInMemory = linesInMemory;
    // Each percent the printer reports is appended here. Nothing clears it between calls.
    request.progress = [this](int percent) { progress_.push_back(percent); };
    FileSet set(store_, "JVO");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    return printLedgerCards(parseReportTemplate(kListTemplate), TagValues{{"<Company>", "Acme"}},
                            request, store_.file(FileCode::JVO));
  }
  std::vector<int> progress_;
};

// The printed lines of each card: from its first heading to its total.
std::vector<std::vector<PrintedLine>> cardsOf(const std::vector<PrintedLine>& lines) {
  std::vector<std::vector<PrintedLine>> split;
  // A card begins at the first heading after a total. A heading repeated on the card's next page,
  // and a footer printed between its pages, stay in the same card. Lines after a total belong to
  // no card until the next heading.
  bool inCard = false;
  for (const PrintedLine& l : lines) {
    if (l.band == "S1" && !inCard) {
      split.emplace_back();
      inCard = true;
    }
    if (inCard) split.back().push_back(l);
    if (l.band == "T1") inCard = false;
  }
  return split;
}

// Every subtotal of a card carries the sums of the rows printed before it, and the next
// page brings them forward.
void expectRunningSubtotals(const std::vector<PrintedLine>& card) {
  // The sums are never reset at a subtotal, so a next-page subtotal must repeat the subtotal
  // printed before it. The total must equal all rows of the card.
  Money debit;
  Money credit;
  for (const PrintedLine& l : card) {
    if (l.band == "FromBS" || l.band == "FromPL" || l.band == "D1" || l.band == "ToBS" ||
        l.band == "ToPL") {
      debit += moneyOfCell(l.fields[kDebit]);
      credit += moneyOfCell(l.fields[kCredit]);
    } else if (l.band == "ST" || l.band == "SN" || l.band == "T1") {
      // Subtotal rows hold debit and credit in fields 0 and 1. The total's field 0 is the account
      // number, so its amounts start at 1.
      const std::size_t first = l.band == "T1" ? 1 : 0;
      EXPECT_EQ(moneyOfCell(l.fields[first]), debit) << l.band;
      EXPECT_EQ(moneyOfCell(l.fields[first + 1]), credit) << l.band;
    }
  }
}

// Returns the earliest line whose band is any of those named, not the first band in the list. The
// pointer points into lines and is valid only while that vector lives.
const PrintedLine* firstOf(const std::vector<PrintedLine>& lines,
                           std::initializer_list<const char*> bands) {
  for (const PrintedLine& l : lines)
    for (const char* band : bands)
      if (l.band == band) return &l;
  return nullptr;
}

TEST_F(LedgerCardTest, OpensOnTheBalanceOfThePreviousFreezeAndClosesOnTheOtherSide) {
  writeJournal({line("20240115", "J1", "8000", 0, 5), line("20240205", "F1", "1000", 100, 0),
                line("20240206", "F2", "0900", 0, 40), line("20240207", "F3", "8000", 0, 25),
                line("20240208", "F4", "4000", 60, 0), line("20240209", "F5", "1300", 10, 0),
                line("20240210", "F6", "1000", 0, 30)});
  // The opening is the entry's first amount less its second: 700 - 200 = 500 on the debit side for
  // 1000, and 800 - 100 = 700 on the credit side for 0900.
  const FreezeRecord january = freezeRecord(
      "2024-01/12", "20240101", "20240201",
      {freezeEntry("1000", "D", true, 700, 200), freezeEntry("0900", "C", true, 800, 100),
       freezeEntry("8000", "C", false, 300, 0)});
  // A freeze of the year's last month: listing January, 8000 opens at zero while 1000 carries 900
  // - 100 = 800.
  const FreezeRecord yearEnd = freezeRecord(
      "2023-12/12", "20231201", "20240101",
      {freezeEntry("8000", "C", false, 300, 0), freezeEntry("1000", "D", true, 900, 100)});
  // The entry marks 4000 as a credit account of the same kind as 1000, which the case below
  // expects to outweigh its chart entry.
  const FreezeRecord changedAccount =
      freezeRecord("2024-01/12", "20240101", "20240201", {freezeEntry("4000", "C", true, 50, 0)});
  struct Case {
    const char* name;
    std::vector<FreezeRecord> freezes;
    std::string label, account;
    std::string openingBand, openingDebit, openingCredit;
    std::string closingBand, closingDebit, closingCredit;
    std::string total;
    std::size_t lines;
  };
  // Traced: 1000 opens at 500 debit, and F1 adds 100, making 600. F6's 30 credit leaves 570 to
  // close on the credit side. For the changed 4000, the credit is 50 against F4's 60 debit, so the
  // closing debit is -10 to bring debit down to 50.
  const Case cases[] = {
      {"a debit balance-sheet account opens on its debit side",
       {january},
       "2024-02/12",
       "1000",
       "FromBS",
       "500,00",
       kNoCredit,
       "ToBS",
       kNoDebit,
       "570,00",
       "600,00",
       2},
      {"a credit balance-sheet account opens on its credit side",
       {january},
       "2024-02/12",
       "0900",
       "FromBS",
       kNoDebit,
       "700,00",
       "ToBS",
       "740,00",
       kNoCredit,
       "740,00",
       1},
      {"a result account carries its result within the year",
       {january},
       "2024-02/12",
       "8000",
       "FromPL",
       kNoDebit,
       "300,00",
       "ToPL",
       "325,00",
       kNoCredit,
       "325,00",
       1},
      {"a result account opens at zero after a year end",
       {yearEnd},
       "2024-01/12",
       "8000",
       "FromPL",
       kNoDebit,
       "0,00",
       "ToPL",
       "5,00",
       kNoCredit,
       "5,00",
       1},
      {"a balance-sheet account carries its balance over a year end",
       {yearEnd},
       "2024-01/12",
       "1000",
       "FromBS",
       "800,00",
       kNoCredit,
       "ToBS",
       kNoDebit,
       "800,00",
       "800,00",
       0},
      {"an account without a freeze entry opens at zero, a balance-sheet band by its category",
       {january},
       "2024-02/12",
       "1300",
       "FromBS",
       "0,00",
       kNoCredit,
       "ToBS",
       kNoDebit,
       "10,00",
       "10,00",
       1},
      {"an account without any freeze opens at zero, a result band by its category",
       {},
       "2024-02/12",
       "4000",
       "FromPL",
       "0,00",
       kNoCredit,
       "ToPL",
       kNoDebit,
       "60,00",
       "60,00",
       1},
      {"the freeze entry's type and kind stand over the chart's",
       {changedAccount},
       "2024-02/12",
       "4000",
       "FromBS",
       kNoDebit,
       "50,00",
       "ToBS",
       "-10,00",
       kNoCredit,
       "50,00",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListPeriod listed = period(c.label, c.freezes);
    const PrintedReport printed = cards({c.account}, listed);
    EXPECT_EQ(printed.problems, std::vector<std::string>{});
    const std::vector<PrintedLine> lines = printedLines(printed.rtf);
    const PrintedLine* opening = firstOf(lines, {"FromBS", "FromPL"});
    const PrintedLine* closing = firstOf(lines, {"ToBS", "ToPL"});
    const std::vector<PrintedLine> total = linesOf(lines, "T1");
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(closing, nullptr);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(opening->band, c.openingBand);
    EXPECT_EQ(opening->fields[kDebit], c.openingDebit);
    EXPECT_EQ(opening->fields[kCredit], c.openingCredit);
    // The opening line is dated on the period's first day.
    EXPECT_EQ(opening->fields[kGld], listed.bounds.periodStart);
    EXPECT_EQ(opening->fields[kGln], c.account);
    EXPECT_EQ(opening->fields[kDesc], "Caption " + c.account);
    EXPECT_EQ(opening->fields[kEntry], "") << "no date / entry number on the opening line";
    EXPECT_EQ(closing->band, c.closingBand);
    EXPECT_EQ(closing->fields[kDebit], c.closingDebit);
    EXPECT_EQ(closing->fields[kCredit], c.closingCredit);
    // The closing line is dated on the last day of the listed month, 20240229 in February of 2024.
    EXPECT_EQ(closing->fields[kGld], c.label == "2024-02/12" ? "20240229" : "20240131");
    EXPECT_EQ(closing->fields[kGln], "");
    EXPECT_EQ(closing->fields[kDesc], "Caption " + c.account);
    EXPECT_EQ(closing->fields[kEntry], "");
    EXPECT_EQ(total[0].fields, (std::vector<std::string>{c.account, c.total, c.total}))
        << "the closing line brings debit and credit to the same total";
    EXPECT_EQ(linesOf(lines, "D1").size(), c.lines);
  }
}

TEST_F(LedgerCardTest, EveryAccountGetsItsCardOnItsOwnPageEndingOnItsTrialBalanceFigure) {
  // OLD and LATE fall outside January and must not appear on the 1300 card.
  std::vector<JournalLineRecord> journal = {
      line("20231231", "OLD", "1300", 99, 0),  // before the period
      line("20240103", "S1", "1300", 121, 0),    line("20240103", "S1", "8000", 0, 100),
      line("20240103", "S1", "0900", 0, 21),     line("20240120", "C1", "4000", 30.3, 0),
      line("20240120", "C1", "1300", 0, 30.3),   line("20240131", "C2", "0990", 5, 0),
      line("20240201", "LATE", "1300", 1000, 0),  // after the period
  };
  // Many small amounts add up to the cent.
  for (int i = 0; i < 300; ++i) {
    // 300 pairs of 0.10 give 30,00 on 4000 and on 8000, and these 600 lines make those cards run
    // over several pages.
    const std::string entry = "M" + std::to_string(1000 + i);
    journal.push_back(line("20240125", entry, "4000", 0.1, 0));
    journal.push_back(line("20240125", entry, "8000", 0, 0.1));
  }
  // The loop appended its lines after LATE, so they are put back in voucher-key order before
  // writing.
  std::sort(
      journal.begin(), journal.end(),
      [](const JournalLineRecord& a, const JournalLineRecord& b) { return keyOf(a) < keyOf(b); });
  writeJournal(journal);
  const ListPeriod january = period("2024-01/12");
  const PrintedReport printed = cards(chartNumbers(), january);
  EXPECT_EQ(printed.problems, std::vector<std::string>{});
  EXPECT_GT(printed.pages, static_cast<int>(accounts_.size())) << "the busy card takes pages";

  // Each card starts on a page of its own: page marker, header, heading.
  std::vector<std::string> rtfLines;
  std::istringstream in(printed.rtf);
  for (std::string text; std::getline(in, text);) rtfLines.push_back(text);
  // Starts at the second account, because the first card follows the report's start and has no
  // new-page marker before it. The first match of the heading is the card's opening heading.
  for (std::size_t a = 1; a < accounts_.size(); ++a) {
    const std::string heading =
        "S1|2024-01/12|20240101|20240131|" + accounts_[a].number + "|Caption ";
    const auto at = std::find_if(rtfLines.begin(), rtfLines.end(), [&](const std::string& t) {
      return t.find(heading) != std::string::npos;
    });
    ASSERT_GE(at - rtfLines.begin(), 2) << accounts_[a].number;
    EXPECT_NE((at - 2)->find("...new page"), std::string::npos) << accounts_[a].number;
  }

  // Computes the trial-balance figures over the same bounds as the cards, for comparison below.
  const PeriodBalances balances = compute("2024-01/12", january.bounds);
  const std::vector<std::vector<PrintedLine>> split = cardsOf(printedLines(printed.rtf));
  ASSERT_EQ(split.size(), accounts_.size());
  for (std::size_t a = 0; a < accounts_.size(); ++a) {
    const GlAccountRecord& account = accounts_[a];
    SCOPED_TRACE(account.number);
    const std::vector<PrintedLine>& card = split[a];
    // Field 3 of a heading is <gln>.
    EXPECT_EQ(card.front().fields[3], account.number) << "the cards in chart order";
    std::size_t journalLines = 0;
    for (const JournalLineRecord& l : journal)
      journalLines +=
          l.accountNumber == account.number && l.date >= "20240101" && l.date < "20240201";
    const std::vector<PrintedLine> details = linesOf(card, "D1");
    EXPECT_EQ(details.size(), journalLines) << "accounts without lines get their card too";
    for (const PrintedLine& d : details) EXPECT_EQ(d.fields[kGln], account.number);
    const std::vector<PrintedLine> total = linesOf(card, "T1");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].fields[1], total[0].fields[2]);
    expectRunningSubtotals(card);

    const char side = accountSide(account.type);
    if (account.startAmount != 0 || side == 'P' || side == 'T') continue;
    // The card carries no start amount and the result is not put on it: the other accounts
    // end on the balance the trial balance shows.
    const AccountTotals& t = totals(balances, account.number);
    const PrintedLine* closing = firstOf(card, {"ToBS", "ToPL"});
    ASSERT_NE(closing, nullptr);
    // A debit account closes on its credit side and a credit account on its debit side, with its
    // closing normal total less its closing opposite total. For 1000 in the first test, that is
    // 600 - 30 = 570.
    EXPECT_EQ(moneyOfCell(closing->fields[side == 'D' ? kCredit : kDebit]),
              t.closingNormal - t.closingOpposite);
  }
  // Progress starts at 0, ends at 100 and never goes back.
  EXPECT_EQ(progress_.front(), 0);
  EXPECT_EQ(progress_.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));

  // Taken in batches of a few lines at a time, the cards come out the same.
  EXPECT_EQ(cards(chartNumbers(), january, 3).rtf, printed.rtf);
}

TEST_F(LedgerCardTest, ACardListsThePeriodsLinesOnlyAndAFrozenPeriodTheBoundsOfItsRecord) {
  // A lies before January and G after it, so neither is ever listed.
  writeJournal({line("20231231", "A", "1300", 1, 0), line("20240101", "B", "1300", 2, 0),
                line("20240110", "C", "1300", 3, 0), line("20240119", "D", "1300", 4, 0),
                line("20240120", "E", "1300", 5, 0), line("20240131", "F", "1300", 6, 0),
                line("20240201", "G", "1300", 7, 0)});
  struct Case {
    const char* name;
    std::vector<FreezeRecord> freezes;
    std::string firstDate, lastDate;
    std::vector<std::string> dates;
  };
  // The frozen record 20240110 to 20240120 lists the 10th and the 19th but not the 20th, and shows
  // 20240119 as its last date. The reversed record shows the 20th and the 9th as first and last
  // date and lists nothing.
  const Case cases[] = {
      {"an open period by the period table",
       {},
       "20240101",
       "20240131",
       {"20240101", "20240110", "20240119", "20240120", "20240131"}},
      {"a frozen period by its record",
       {freezeRecord("2024-01/12", "20240110", "20240120")},
       "20240110",
       "20240119",
       {"20240110", "20240119"}},
      {"a record whose end lies before its start lists no line",
       {freezeRecord("2024-01/12", "20240120", "20240110")},
       "20240120",
       "20240109",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PrintedLine> lines =
        printedLines(cards({"1300"}, period("2024-01/12", c.freezes)).rtf);
    const std::vector<PrintedLine> heading = linesOf(lines, "S1");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0].fields, (std::vector<std::string>{"2024-01/12", c.firstDate, c.lastDate,
                                                           "1300", "Caption 1300"}));
    std::vector<std::string> dates;
    for (const PrintedLine& d : linesOf(lines, "D1")) {
      dates.push_back(d.fields[kGld]);
      // A detail entry begins with its date and " / ".
      EXPECT_EQ(d.fields[kEntry].substr(0, 11), d.fields[kGld] + " / ");
    }
    EXPECT_EQ(dates, c.dates);
  }
}

TEST_F(LedgerCardTest, NoAccountOneAccountAndAnEmptyJournalGiveAWholeReport) {
  struct Case {
    const char* name;
    std::vector<JournalLineRecord> journal;
    std::vector<std::string> accounts;
    std::vector<std::string> bands;
    std::vector<int> progress;
  };
  const std::vector<JournalLineRecord> someLines = {line("20240105", "A", "1300", 8, 0),
                                                    line("20240105", "A", "8000", 0, 8)};
  // Without any account there is no heading, but the total and footer still print. Every case fits
  // on one page and reports only 0 and 100.
  const Case cases[] = {
      {"no account", someLines, {}, {"H", "T1", "F"}, {0, 100}},
      {"one account",
       someLines,
       {"1300"},
       {"H", "S1", "FromBS", "D1", "ToBS", "T1", "F"},
       {0, 100}},
      {"an empty journal", {}, {"1300", "8000"}, {"H", "S1", "T1", "F"}, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeJournal(c.journal);
    // progress_ keeps the percents of earlier calls, so it is emptied before each case.
    progress_.clear();
    const PrintedReport printed = cards(c.accounts, period("2024-01/12"));
    std::vector<std::string> bands;
    for (const PrintedLine& l : printedLines(printed.rtf)) bands.push_back(l.band);
    EXPECT_EQ(bands, c.bands);
    EXPECT_EQ(printed.pages, 1);
    // The RTF document is closed with its brace and a newline.
    EXPECT_EQ(printed.rtf.substr(printed.rtf.size() - 2), "}\n");
    EXPECT_EQ(progress_, c.progress);
    const std::vector<PrintedLine> total = linesOf(printedLines(printed.rtf), "T1");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].fields[1], total[0].fields[2]);
  }
}

TEST_F(LedgerCardTest, TheLinesOfAResultVoucherPrintTheirZeroDebitAndThenTheirZeroCredit) {
  // The zero rule follows the lines' order in the whole journal, not on one card: 1300's system
  // line comes after 4000's line of the 29th. Z1 is an ordinary voucher with zero amounts.
  writeJournal({line("20240129", "! SYSTEM", "4000", 0, 0),
                line("20240130", "! SYSTEM", "1300", 0, 0), line("20240130", "Z1", "1300", 0, 0),
                line("20240131", "! SYSTEM", "0990", 0, 0),
                line("20240131", "! SYSTEM", "0995", 0, 0)});
  struct Case {
    const char* name;
    std::string account;
    std::vector<std::pair<std::string, std::string>> amounts;  // debit and credit per line
  };
  const Case cases[] = {
      {"the first line of the period", "4000", {{"0,00", kNoCredit}}},
      {"a system line after one of another day prints its debit, an ordinary line no zero",
       "1300",
       {{"0,00", kNoCredit}, {kNoDebit, kNoCredit}}},
      {"the first line of the pair prints its debit", "0990", {{"0,00", kNoCredit}}},
      {"the second line of the pair prints its credit", "0995", {{kNoDebit, "0,00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> amounts;
    for (const PrintedLine& d :
         linesOf(printedLines(cards({c.account}, period("2024-01/12")).rtf), "D1"))
      amounts.emplace_back(d.fields[kDebit], d.fields[kCredit]);
    EXPECT_EQ(amounts, c.amounts);
  }
}

}  // namespace
}  // namespace tallymoor
