/*
 * Tests the open invoices report for both sides. Each test writes an invoice file through the
 * fixture and prints it with the inline template, the company tag and a partner-name map. It then
 * reads the RTF back as printed lines grouped by band: D1 holds the rows, S1 the date, T1 the
 * total, and ST and SN the subtotals carried over the pages. The tests check which invoices are
 * listed, their age and open amount, how amounts round at each precision, how the totals add up
 * over many pages, and what a report with bad dates or an empty file looks like.
 */
#include "reports/open_invoices_report.h"

#include <gtest/gtest.h>

#include <map>

#include "documents/invoice_file.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "reports/financial_tables.h"
#include "reports/list_report_lines.h"
#include "reports/report_books_fixture.h"
#include "support/money_literals.h"
#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using namespace testing;  // the fixture, the templates and the printed rows

// Detail1 fields after the band name.
enum InvoiceField { kDays, kCustomer, kCustno, kInvoice, kInvoicedate, kDebits };

class OpenInvoicesTest : public testing::ReportBooks {
 protected:
  // The number format is reset so the comma-decimal cells expected below do not depend on an
  // earlier test.
  OpenInvoicesTest() { numberFormat() = NumberFormat{}; }

  // Opens the invoice file set for the length of the print. EXPECT is used here, not ASSERT,
  // because gtest's ASSERT macros return from the function and only work where the function
  // returns void.
  PrintedReport report(OpenInvoiceSide side, const std::string& today) {
    FileSet set(store_, "INV");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    return printOpenInvoices(
        parseReportTemplate(kOpenInvoicesTemplate), TagValues{{"<Company>", "Acme"}}, side, today,
        store_.file(FileCode::INV), [this](std::int32_t number) {
          const auto found = partners_.find(number);
          return found == partners_.end() ? std::nullopt
                                          : std::optional<std::string>(found->second);
        });
  }
  // Partner 7's name holds braces, so the rows show them escaped as "\{" and "\}".
  std::map<std::int32_t, std::string> partners_ = {{7, "Brook {and} Sons"}, {9, "Fell Ltd"}};
};

TEST_F(OpenInvoicesTest, ListsTheInvoicesNotFullyPaidWithTheirPartnerAgeAndOpenAmount) {
  // PAID is fully paid and RESIDUE leaves 0.00004 open, which is less than a cent, so neither is
  // listed. OVERPAID is listed with a negative open amount. Ages count days back from 20241212, so
  // 20241102 gives 40 and FUTURE's 20241220 gives -8. The debtor total is 300.00 + 10.05 + 1234.50
  // - 20.00 = 1524.55.
  writeInvoices({invoice("20241101", "PAID", "CUS", 7, 500, 500),
                 invoice("20241102", "PART", "CUS", 7, 500, 200),
                 invoice("20241103", "RESIDUE", "CUS", 9, 500, 499.99996),
                 invoice("20241104", "UNKNOWN", "CUS", 42, 10.05, 0),
                 invoice("20241220", "FUTURE", "CUS", 9, 1234.5, 0),
                 invoice("20241105", "BOUGHT", "VEN", 7, 80, 30),
                 invoice("20241106", "OVERPAID", "CUS", 9, 100, 120)});
  struct Case {
    const char* name;
    OpenInvoiceSide side;
    std::vector<std::vector<std::string>> rows;
    std::string total;
  };
  // The rows are expected in the order the invoices were written, not by date: FUTURE comes before
  // OVERPAID.
  const Case cases[] = {
      {"debtors",
       OpenInvoiceSide::Debtors,
       {{"40", "Brook \\{and\\} Sons", "7", "PART", "20241102", "300,00"},
        {"38", "", "42", "UNKNOWN", "20241104", "10,05"},
        {"-8", "Fell Ltd", "9", "FUTURE", "20241220", "1.234,50"},
        {"36", "Fell Ltd", "9", "OVERPAID", "20241106", "-20,00"}},
       "1.524,55"},
      {"creditors",
       OpenInvoiceSide::Creditors,
       {{"37", "Brook \\{and\\} Sons", "7", "BOUGHT", "20241105", "50,00"}},
       "50,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintedReport printed = report(c.side, "20241212");
    EXPECT_EQ(printed.problems, std::vector<std::string>{});
    const std::vector<PrintedLine> lines = printedLines(printed.rtf);
    std::vector<std::vector<std::string>> rows;
    for (const PrintedLine& d : linesOf(lines, "D1")) rows.push_back(d.fields);
    EXPECT_EQ(rows, c.rows);
    // The S1 band carries the report date passed to printOpenInvoices.
    EXPECT_EQ(linesOf(lines, "S1").front().fields, std::vector<std::string>{"20241212"});
    const std::vector<PrintedLine> total = linesOf(lines, "T1");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].fields, std::vector<std::string>{c.total});
  }
}

// What is open is the same money on the report as on the payment page's list, whatever the
// system shows: 10.40 with 10 paid is open at 0 decimals too.
TEST_F(OpenInvoicesTest, TheOpenAmountIsTheSameMoneyAsThePaymentPageListsAtEveryPrecision) {
  // PART leaves 10.40 - 10 = 0.40 open, which shows as "0" at 0 decimals but is still listed.
  // THIRD leaves 100.005 - 0.0049 = 100.0001 open, which shows as "100,0001" at 4 decimals. PAID
  // leaves nothing open at any precision.
  writeInvoices({invoice("20241102", "PART", "CUS", 7, 10.4, 10),
                 invoice("20241103", "THIRD", "CUS", 7, 100.005, 0.0049),
                 invoice("20241104", "PAID", "CUS", 7, 100.005, 100.005)});
  struct Case {
    int decimals;
    std::vector<std::string> open;
  };
  const Case cases[] = {{0, {"0", "100"}},
                        {2, {"0,40", "100,00"}},
                        {3, {"0,400", "100,000"}},
                        {4, {"0,4000", "100,0001"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.decimals << " decimals");
    // The display precision for this pass, so the printed cells and openInvoices see the same
    // number of decimals.
    const testing::ScopedDecimals scope(c.decimals);
    const std::vector<PrintedLine> lines =
        printedLines(report(OpenInvoiceSide::Debtors, "20241212").rtf);
    std::vector<std::string> shown, listed;
    for (const PrintedLine& d : linesOf(lines, "D1")) shown.push_back(d.fields[kDebits]);
    EXPECT_EQ(shown, c.open);
    // report()'s file set ends with that call, so the invoice file is opened again here for
    // openInvoices.
    FileSet set(store_, "INV");
    ASSERT_TRUE(set.ok());
    for (const InvoiceRecord& i : openInvoices(store_.file(FileCode::INV), "CUS", 7))
      listed.push_back(i.invoiceNumber);
    // Only the set of invoices is compared with the report. The payment list gives THIRD before
    // PART, while the report rows give PART first.
    EXPECT_EQ(listed, (std::vector<std::string>{"THIRD", "PART"}))
        << "the payment page offers the same invoices";
  }
}

// 300 invoices of 0.30 with 0.20 paid leave 0.10 open each, 30.00 in all, enough rows to run past
// one page. In binary floating point, 0.3 - 0.2 comes out as 0.09999999999999998, so a drifting
// sum would miss the cent.
TEST_F(OpenInvoicesTest, ManySmallOpenAmountsAddUpToTheCentOverThePages) {
  std::vector<InvoiceRecord> invoices;
  for (int i = 0; i < 300; ++i)
    invoices.push_back(invoice("20241201", "N" + std::to_string(1000 + i), "CUS", 7, 0.3, 0.2));
  writeInvoices(invoices);
  const PrintedReport printed = report(OpenInvoiceSide::Debtors, "20241212");
  EXPECT_GT(printed.pages, 1);
  Money sum;
  // sum holds every row printed so far, so each page subtotal and the final total must equal
  // exactly the rows above it.
  for (const PrintedLine& l : printedLines(printed.rtf)) {
    if (l.band == "D1") {
      EXPECT_EQ(l.fields[kDebits], "0,10");
      sum += moneyOfCell(l.fields[kDebits]);
    } else if (l.band == "ST" || l.band == "SN" || l.band == "T1") {
      EXPECT_EQ(moneyOfCell(l.fields[0]), sum) << l.band << " carries the rows above it";
    }
  }
  EXPECT_EQ(sum, cents(3000));
}

TEST_F(OpenInvoicesTest, AnEmptyInvoiceFileOrBadDatesGiveAWholeReport) {
  // A four-character date, together with a report date of "x", gives no age to compute. The
  // invoice must still print as one row with an empty age cell.
  writeInvoices({invoice("2024", "SHORT", "CUS", 7, 10, 0)});
  const std::vector<PrintedLine> bad = printedLines(report(OpenInvoiceSide::Debtors, "x").rtf);
  ASSERT_EQ(linesOf(bad, "D1").size(), 1u);
  EXPECT_EQ(linesOf(bad, "D1")[0].fields[kDays], "") << "no age without dates";
  // An empty invoice file on the creditors side still prints the header, date, total and footer
  // bands, with no rows.
  writeInvoices(std::vector<InvoiceRecord>{});
  std::vector<std::string> bands;
  for (const PrintedLine& l : printedLines(report(OpenInvoiceSide::Creditors, "20241212").rtf))
    bands.push_back(l.band);
  EXPECT_EQ(bands, (std::vector<std::string>{"H", "S1", "T1", "F"}));
}

}  // namespace
}  // namespace tallymoor
