#pragma once
// The journalizing form started headless in a test administration: a chart, the settings, a
// test language, and helpers to write and read the administration's files and to reach the
// form's controls and actions by name. Shared by the tests of every page of the form.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "journal/forms/journal_form.h"
#include "record-store/clock.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor::testing {

// An account; with `vatCode`, one of the VAT accounts a proposal looks up.
inline GlAccountRecord glAccount(const std::string& number, const std::string& caption,
                                 const std::string& vatCode = {}) {
  GlAccountRecord a;
  a.number = number;
  a.caption = caption;
  a.vatGroup = vatCode;
  return a;
}

// A customer or supplier with the accounts a proposal needs.
inline PartnerRecord partnerRecord(std::int32_t number, const std::string& name,
                                   const std::string& relationshipType = "CUS") {
  PartnerRecord p;
  p.ourNumber = number;
  p.name = name;
  p.relationshipType = relationshipType;
  p.address = "Street " + std::to_string(number);
  p.town = "Town";
  p.partnerGroup = relationshipType == "CUS" ? "1300" : "1600";
  p.salesCostGroups[0] = relationshipType == "CUS" ? "8000" : "4000";
  return p;
}

class JournalFormFixture : public ::testing::Test {
 protected:
  JournalFormFixture() : clockOverride_(clock_) {}

  // The program started with the test texts, an administration "ACME" with `chart`, the
  // default settings and amounts with a decimal comma and 2 decimals.
  void start(const std::map<int, std::string>& texts,
             const std::vector<GlAccountRecord>& chart = defaultChart()) {
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    session().systemParameters.lastLogin = "CLERK";
    session().language = languageOf(texts);
    session().administrationCode = "ACME";
    runCaptionRoutine(harness_.program().forms());
    numberFormat().decimalSeparator = ',';
    numberFormat().decimals = 2;
    std::filesystem::create_directories(directory());
    recordStore().administrationDirectory = directory();
    writeRecords(directory() + "ledger.vlt", chart);
    currentSettings() = defaultSettings();
  }
  static std::vector<GlAccountRecord> defaultChart() {
    return {glAccount("4000", "Rent"), glAccount("1000", "Bank"),
            glAccount("2000", "cash register"), glAccount("1300", "Debtors")};
  }
  // As the main menu does it: "IFS;GLA;JVT" opened and handed over, the form shown.
  void openFromMenu() {
    ASSERT_TRUE(harness_.showFromMenu("Tboeking"));
    ASSERT_TRUE(form()->isVisible());
    EXPECT_FALSE(recordStore().isSetOpen()) << "the handed-over set is closed by the form";
  }

  JournalForm* form() { return static_cast<JournalForm*>(harness_.form("Tboeking")); }
  template <typename Control = QLineEdit>
  Control* control(const QString& name) {
    return harness_.control<Control>("Tboeking", name);
  }
  QLineEdit* cell(int row, int column) { return control(QString("Edit%1%2").arg(row).arg(column)); }
  bool run(const char* action) { return harness_.run("Tboeking", action); }

  std::string directory() { return recordStore().baseDataDirectory + "ACME/"; }
  std::string pathOf(const std::string& name) { return directory() + name; }
  // The file's bytes, or "<none>" when it does not exist.
  std::string bytesOf(const std::string& name) {
    return std::filesystem::exists(pathOf(name)) ? readFile(pathOf(name)) : std::string("<none>");
  }
  template <typename Record>
  std::vector<Record> recordsIn(const std::string& name) {
    std::vector<Record> records;
    if (!std::filesystem::exists(pathOf(name))) return records;
    const std::string bytes = readFile(pathOf(name));
    EXPECT_EQ(bytes.size() % Record::kSize, 0u) << name;
    for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize)
      records.push_back(
          Record::decode(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + Record::kSize))));
    return records;
  }
  std::string journalPath() { return pathOf("book.vlt"); }
  void writeJournal(const std::vector<JournalLineRecord>& lines) {
    writeRecords(journalPath(), lines);
  }
  std::string journalBytes() { return bytesOf("book.vlt"); }
  std::vector<JournalLineRecord> journal() { return recordsIn<JournalLineRecord>("book.vlt"); }
  // The customer or supplier file; its first record's number is the start value.
  void writePartners(PartnerKind kind, const std::vector<PartnerRecord>& partners) {
    writeRecords(pathOf(kind == PartnerKind::Customer ? "customer.vlt" : "supplier.vlt"), partners);
  }

  FixedClock clock_{"05-06-2024 10:11:12"};
  ProgramClockOverride clockOverride_;
  ProgramHarness harness_;
};

}  // namespace tallymoor::testing
