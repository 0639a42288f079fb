/*
 * Prints the journal report and the journal choices from a journal written into the fixture's
 * store, and checks them row by row. Each test writes its journal first. report() and choices()
 * then open the JVO file for their own call, and printedLines turns the RTF back into band names
 * and fields. The period is January 2024 in every case, either open or frozen by kFrozenJanuary.
 * The cases differ in how far past the month's end lines are taken, which journal is picked and
 * how zero amounts of system vouchers print.
 */
#include "reports/journal_report.h"

#include <gtest/gtest.h>

#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "reports/financial_tables.h"
#include "reports/list_report_lines.h"
#include "reports/report_books_fixture.h"

namespace tallymoor {
namespace {

using namespace testing;  // the fixture, the list template and the printed rows' fields

// The tests expect sixteen spaces, not an empty string, in the debit field of a row that has no
// debit.
const std::string kNoDebit(16, ' ');
// Likewise, ten spaces fill the credit field of a row without a credit.
const std::string kNoCredit(10, ' ');

class JournalReportTest : public testing::ReportBooks {
 protected:
  // Sets the number format to its default before each test, because the expected figures such as
  // "30,00" are written in that format.
  JournalReportTest() { numberFormat() = NumberFormat{}; }

  // If the label is refused, the test fails with the problem text, but a default period is still
  // returned so the case goes on to its other checks.
  ListPeriod january(const std::vector<FreezeRecord>& freezes = {}) {
    ListPeriodResult result = listPeriod("2024-01/12", monthsOf2024(), freezes);
    EXPECT_TRUE(result.period) << result.problem;
    return result.period.value_or(ListPeriod{});
  }
  // Opens the JVO file through a FileSet for this call, reporting the store's failure message if
  // that fails, and prints the list template with only <Company> filled in.
  PrintedReport report(const ListPeriod& period, const std::string& journalName) {
    FileSet set(store_, "JVO");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    return printJournalReport(parseReportTemplate(kListTemplate), TagValues{{"<Company>", "Acme"}},
                              period, journalName, store_.file(FileCode::JVO));
  }
  std::vector<std::string> choices(const ListPeriod& period) {
    FileSet set(store_, "JVO");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    return journalChoices(store_.file(FileCode::JVO), period);
  }
};

// The record runs from 20240101 to 20240201, and the end date itself is not listed: with this
// freeze, E1 on 20240201 drops out.
const FreezeRecord kFrozenJanuary = freezeRecord("2024-01/12", "20240101", "20240201");

TEST_F(JournalReportTest, ListsThePeriodOfOneJournalOrOfAllAndAnOpenPeriodBeyondItsEnd) {
  // A1 lies before the period and is never listed. E1 lies after it and is listed only while the
  // period is open. The names differ only in case: Sales and SALES, BANK and Bank.
  writeJournal({journalLine("20231231", "A1", "1300", 1, 0, "Sales"),
                journalLine("20240105", "B1", "1300", 2, 0, "Sales"),
                journalLine("20240105", "B1", "8000", 0, 2, "Sales"),
                journalLine("20240110", "C1", "1000", 4, 0, "BANK"),
                journalLine("20240110", "C1", "1300", 0, 4, "BANK"),
                journalLine("20240131", "D1", "4000", 8, 0, "SALES"),
                journalLine("20240201", "E1", "1000", 16, 0, "Bank")});
  struct Case {
    const char* name;
    std::vector<FreezeRecord> freezes;
    std::string journal;
    std::vector<std::string> entries;
    std::string debitSum, creditSum;
  };
  // Worked sums: the open period gives debits 2 + 4 + 8 + 16 = 30 and credits 2 + 4 = 6. Frozen,
  // E1's 16 drops out, leaving 14. Sales takes B1 and D1 for 2 + 8 = 10, and bank takes C1 and E1
  // for 4 + 16 = 20.
  const Case cases[] = {
      {"all journals of an open period, the line after its end too",
       {},
       kAllJournals,
       {"B1", "B1", "C1", "C1", "D1", "E1"},
       "30,00",
       "6,00"},
      {"all journals of a frozen period up to its end",
       {kFrozenJanuary},
       kAllJournals,
       {"B1", "B1", "C1", "C1", "D1"},
       "14,00",
       "6,00"},
      {"one journal, whatever the case of its name",
       {kFrozenJanuary},
       "Sales",
       {"B1", "B1", "D1"},
       "10,00",
       "2,00"},
      {"one journal of an open period", {}, "bank", {"C1", "C1", "E1"}, "20,00", "4,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintedReport printed = report(january(c.freezes), c.journal);
    EXPECT_EQ(printed.problems, std::vector<std::string>{});
    const std::vector<PrintedLine> lines = printedLines(printed.rtf);
    std::vector<std::string> entries;
    for (const PrintedLine& d : linesOf(lines, "D1")) {
      const std::string& entry = d.fields[kEntry];
      // The first eleven characters of an entry are the eight-digit date and " / ". Only the entry
      // number after them is compared.
      EXPECT_EQ(entry.substr(0, 11), d.fields[kGld] + " / ");
      entries.push_back(entry.substr(11));
    }
    EXPECT_EQ(entries, c.entries);
    const std::vector<PrintedLine> heading = linesOf(lines, "S1");
    ASSERT_EQ(heading.size(), 1u) << "one group";
    // The heading shows the month's first and last day even when the open period lists E1 from
    // February. It shows the journal name as the caller spelled it and leaves the last field
    // empty.
    EXPECT_EQ(heading[0].fields,
              (std::vector<std::string>{"2024-01/12", "20240101", "20240131", c.journal, ""}));
    const std::vector<PrintedLine> total = linesOf(lines, "T1");
    ASSERT_EQ(total.size(), 1u);
    // Field 0 of the total is <gln>, so debit and credit sit at 1 and 2.
    EXPECT_EQ(total[0].fields[1], c.debitSum);
    EXPECT_EQ(total[0].fields[2], c.creditSum);
  }
}

TEST_F(JournalReportTest, TheLinesOfResultVouchersPrintTheirZeroDebitAndThenTheirZeroCredit) {
  // Zero-amount lines of the "! SYSTEM" entry surround one ordinary voucher, X1. The expected list
  // holds their D1 rows in journal order.
  writeJournal({journalLine("20240129", "! SYSTEM", "1300", 0, 0, "Memo"),
                journalLine("20240130", "! SYSTEM", "0990", 0, 0, "Memo"),
                journalLine("20240130", "! SYSTEM", "0995", 0, 0, "Memo"),
                journalLine("20240130", "X1", "1300", 0, 5, "Memo"),
                journalLine("20240130", "X1", "8000", 5, 0, "Memo"),
                journalLine("20240131", "! SYSTEM", "0990", 0, 0, "Memo"),
                journalLine("20240131", "! SYSTEM", "0995", 0, 0, "Memo"),
                journalLine("20240131", "! SYSTEM", "0990", 0, 0, "Memo"),
                journalLine("20240131", "! SYSTEM", "0995", 0, 0, "Memo")});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"0,00", kNoCredit},  // a lone line: the pair after it starts anew on its own day
      {"0,00", kNoCredit}, {kNoDebit, "0,00"},   // the first voucher's pair
      {kNoDebit, "5,00"},  {"5,00", kNoCredit},  // an ordinary voucher shows no zeros
      {"0,00", kNoCredit}, {kNoDebit, "0,00"},   // two pairs on one day
      {"0,00", kNoCredit}, {kNoDebit, "0,00"},
  };
  std::vector<std::pair<std::string, std::string>> amounts;
  for (const PrintedLine& d : linesOf(printedLines(report(january(), kAllJournals).rtf), "D1"))
    amounts.emplace_back(d.fields[kDebit], d.fields[kCredit]);
  EXPECT_EQ(amounts, expected);
}

TEST_F(JournalReportTest, AnEmptyJournalGivesHeaderHeadingTotalAndFooter) {
  writeJournal({});
  std::vector<std::string> bands;
  for (const PrintedLine& l : printedLines(report(january(), kAllJournals).rtf))
    bands.push_back(l.band);
  // With no lines, the report still prints its header, one heading, a total and the footer.
  EXPECT_EQ(bands, (std::vector<std::string>{"H", "S1", "T1", "F"}));
  EXPECT_EQ(choices(january()), std::vector<std::string>{kAllJournals});
}

TEST_F(JournalReportTest, TheJournalChoicesAreThePeriodsJournalsOnceInUpperCaseOrder) {
  // Zeta lies before the period, D1 has an empty name, sales and SALES differ only in case, and
  // After lies past the period's end.
  writeJournal({journalLine("20231231", "A1", "1300", 1, 0, "Zeta"),
                journalLine("20240105", "B1", "1300", 1, 0, "sales"),
                journalLine("20240106", "C1", "1300", 1, 0, "Bank"),
                journalLine("20240107", "D1", "1300", 1, 0, ""),
                journalLine("20240108", "E1", "1300", 1, 0, "SALES"),
                journalLine("20240109", "F1", "1300", 1, 0, "cash"),
                journalLine("20240201", "G1", "1300", 1, 0, "After")});
  struct Case {
    const char* name;
    std::vector<FreezeRecord> freezes;
    std::vector<std::string> choices;
  };
  // After the all-journals choice, cash comes after Bank, so the order compares upper-cased names.
  // After appears only while the period is open.
  const Case cases[] = {
      {"an open period, with the journals after its end",
       {},
       {kAllJournals, "After", "Bank", "cash", "SALES"}},
      {"a frozen period", {kFrozenJanuary}, {kAllJournals, "Bank", "cash", "SALES"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choices(january(c.freezes)), c.choices)
        << "a name once, as its last line spells it; none before the period; none empty";
  }
}

}  // namespace
}  // namespace tallymoor
