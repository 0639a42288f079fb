// The six reports through the templates the program ships, on a small administration with a
// journal over several periods, customers, suppliers and their invoices: each report shows
// without a fault of its template, with the company, its caption and totals that agree.
// With TALLYMOOR_REPORT_PICTURES=DIR each report's preview is also written as a picture,
// DIR/<language>.<type>.png, for a person to look at.

#include <QDir>
#include <QPushButton>
#include <cstdlib>

#include "platform/form_pictures.h"
#include "records/invoice_record.h"
#include "records/partner_record.h"
#include "reports/forms/report_form_fixture.h"

namespace tallymoor::testing {
namespace {

// Only number, name and relationship type are set; the rest stays as a default PartnerRecord.
PartnerRecord partner(std::int32_t number, const std::string& name, const std::string& type) {
  PartnerRecord p;
  p.ourNumber = number;
  p.name = name;
  p.relationshipType = type;
  return p;
}

class ShippedReportsTest : public ReportFormFixture {
 protected:
  void SetUp() override {
    // The shipped files go in before start(), so the reports use the program's own templates
    // rather than ones the test writes.
    harness_.installShippedFiles();
    start();
    std::vector<JournalLineRecord> lines;
    // Sales, costs and payments in each of the first three months.
    for (int month = 1; month <= 3; ++month) {
      // Month 1 gives "20240115"; the zero is added only below ten.
      const std::string date =
          "2024" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "15";
      // Entries are numbered by month, "101" to "103" for January.
      const std::string entry = std::to_string(month);
      // Each month has an invoice of 1210.50 × month (1210.50, 2421.00, 3631.50), a rent of 333.33
      // and a payment of 1000, and each entry is balanced.
      lines.push_back(daybookLine(date, entry + "01", "1300", 1210.50 * month, 0, "Invoice"));
      lines.push_back(daybookLine(date, entry + "01", "8000", 0, 1210.50 * month, "Invoice"));
      lines.push_back(daybookLine(date, entry + "02", "4000", 333.33, 0, "Rent"));
      lines.push_back(daybookLine(date, entry + "02", "1000", 0, 333.33, "Rent"));
      lines.push_back(daybookLine(date, entry + "03", "1000", 1000, 0, "Payment"));
      lines.push_back(daybookLine(date, entry + "03", "1300", 0, 1000, "Payment"));
    }
    writeJournal(lines);
    writeRecords(pathOf("customer.vlt"),
                 std::vector<PartnerRecord>{partner(1, "Ravensworth Bakery", "CUS"),
                                            partner(2, "Holloway & Sons {Ltd}", "CUS")});
    writeRecords(pathOf("supplier.vlt"),
                 std::vector<PartnerRecord>{partner(1, "Moorland Paper", "VEN")});
    // S-001 is partly paid, S-003 fully and S-002 not at all, as the debtors test expects; P-001
    // belongs to the supplier.
    writeRecords(pathOf("invsum.vlt"),
                 std::vector<InvoiceRecord>{invoice("20240115", "S-001", "CUS", 1, 1210.50, 1000),
                                            invoice("20240215", "S-002", "CUS", 2, 2421, 0),
                                            invoice("20240315", "S-003", "CUS", 1, 500, 500),
                                            invoice("20240201", "P-001", "VEN", 1, 99.99, 0)});
    // Set after start(), in memory only.
    currentSettings().companyName = "Tallymoor Demo Trading";
  }

  // Generates report `index` (0-based) and, for the two financial ones, its preview.
  void show(int index) {
    choose("ComboBox4", index);
    // Report 3 runs for all accounts, item 0 being "*.*".
    if (index == 2) control("ComboBox3")->setCurrentIndex(0);
    ASSERT_TRUE(run("genereerrapport"));
    if (index < 2) {
      ASSERT_TRUE(run("Afdrukvoorbeeld"));
    }
  }

  void picture(const std::string& language, int index) {
    // Without the variable, no picture is written.
    const char* directory = std::getenv("TALLYMOOR_REPORT_PICTURES");
    if (!directory) return;
    QDir().mkpath(directory);
    // For example, DIR/English.1.png for the first report in English.
    const QString file =
        QString("%1/%2.%3.png").arg(directory, QString::fromStdString(language)).arg(index + 1);
    EXPECT_TRUE(saveFormPicture(*form(), file)) << file.toStdString();
  }
};

TEST_F(ShippedReportsTest, EveryReportShowsThroughItsShippedTemplateWithoutAFault) {
  for (const std::string language : {"English", "Nederlands"}) {
    harness_.useLanguage(language);
    currentSettings().companyName = "Tallymoor Demo Trading";
    openFromMenu();
    for (int index = 0; index < 6; ++index) {
      SCOPED_TRACE(language + " report " + std::to_string(index + 1));
      show(index);
      EXPECT_NE(form()->statusKind(), StatusKind::Warning) << form()->statusText().toStdString();
      EXPECT_NE(form()->statusKind(), StatusKind::Error) << form()->statusText().toStdString();
      const QString text = shownText();
      EXPECT_TRUE(text.contains("Tallymoor Demo Trading")) << text.toStdString();
      // Any '<' left means a tag went unfilled, so no test data may contain '<'.
      EXPECT_FALSE(text.contains('<')) << "a tag left unfilled: " << text.toStdString();
      EXPECT_GE(form()->reportPages(), 1);
      EXPECT_FALSE(recordStore().isSetOpen()) << "the report's files are closed";
      picture(language, index);
    }
    // Closed so the next language starts with a freshly opened form.
    form()->close();
    harness_.processEvents();
  }
}

TEST_F(ShippedReportsTest, TheDebtorsReportListsWhatIsOpenAndEscapesThePartnersName) {
  openFromMenu();
  show(4);
  const QString text = shownText();
  EXPECT_TRUE(text.contains("S-001"));
  EXPECT_TRUE(text.contains("210,50"));
  EXPECT_TRUE(text.contains("Holloway & Sons {Ltd}")) << text.toStdString();
  EXPECT_FALSE(text.contains("S-003")) << "a paid invoice is not open";
  EXPECT_FALSE(text.contains("P-001")) << "a purchase invoice is no debt of a customer";
  // 2.631,50 is the 210,50 still open on S-001 plus all 2.421,00 of S-002, with a dot for
  // thousands.
  EXPECT_TRUE(text.contains("2.631,50")) << "the open total: " << text.toStdString();
}

}  // namespace
}  // namespace tallymoor::testing
