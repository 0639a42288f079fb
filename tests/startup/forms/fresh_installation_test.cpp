// A whole first session of a new installation, through the forms as a person uses them.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <filesystem>

#include "platform/record_text.h"
#include "record-store/record_store.h"
#include "records/admin_settings_record.h"
#include "startup/forms/start_screen_form.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

TEST(FreshInstallation, SettingsThenLoginThenANewAdministrationWithItsFilesAndDefaults) {
  ProgramHarness harness;
  harness.installShippedFiles();
  harness.start();  // the settings asked for first are saved as offered
  // The static_cast relies on the program's main form being the start screen, which the visibility
  // check confirms before it is used.
  auto* start = static_cast<StartScreenForm*>(harness.program().mainForm());
  ASSERT_TRUE(start->isVisible());

  // SYSTEM with the default password, no administration yet.
  harness.run("TStartscherm", "Button1Click");
  // Logging in without a chosen administration leaves the session's code empty.
  ASSERT_EQ(session().administrationCode, "");
  // Menu captions are looked up in the current language, so the test keeps working whatever
  // language the shipped settings choose.
  auto text = [](int offset) { return fromRecordText(session().text(offset)); };

  // Add an administration through the menu.
  ASSERT_TRUE(start->selectMenuEntry(text(kTextAdministrations)));
  harness.run("TStartscherm", "TreeView1DblClick");
  ASSERT_TRUE(harness.form("TAdministrations")->isVisible());
  harness.control<QLineEdit>("TAdministrations", "Edit1")->setText("ACME");
  harness.control<QLineEdit>("TAdministrations", "Edit2")->setText("Acme Trading");
  harness.run("TAdministrations", "Image3Click");
  harness.run("TAdministrations", "SaveExecute");
  ASSERT_FALSE(harness.form("TAdministrations")->isVisible()) << "saving closes the form";
  // Saving creates the administration's directory under the base data directory, named by its
  // code.
  EXPECT_TRUE(std::filesystem::is_directory(harness.path("data/ACME")));

  // Back on the start screen only the administration is asked for.
  auto* choice = harness.control<QComboBox>("TStartscherm", "ComboBox1");
  // The combo box must already list the new administration by name, which means the start screen
  // reloaded its list when it was shown again.
  ASSERT_NE(choice->findText("Acme Trading"), -1);
  choice->setEditText("Acme Trading");
  harness.run("TStartscherm", "Button1Click");
  EXPECT_EQ(session().administrationCode, "ACME");
  EXPECT_TRUE(harness.desktop().messages.isEmpty())
      << harness.desktop().messages.join("\n").toStdString();

  // Logging into the new administration creates each of its data files.
  for (const char* name :
       {"adminset.vlt", "releaseflag.vlt", "invsum.vlt", "payment.vlt", "customer.vlt",
        "supplier.vlt", "book.vlt", "ledger.vlt", "ledgerct.vlt", "freeze.vlt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(harness.path(std::string("data/ACME/") + name)));
  }
  std::string bytes = testing::readFile(harness.path("data/ACME/adminset.vlt"));
  // The settings file holds exactly one record, so its size must equal the record size before it
  // is decoded.
  ASSERT_EQ(bytes.size(), AdminSettingsRecord::kSize);
  AdminSettingsRecord settings = AdminSettingsRecord::decode(Bytes(bytes.begin(), bytes.end()));
  // These are the values a new administration's settings record gets when nothing has been entered
  // for it.
  EXPECT_EQ(settings.startDate, "20080101");
  EXPECT_EQ(settings.endDate, "20081231");
  EXPECT_EQ(settings.periodCount, 1);
  EXPECT_EQ(settings.periodStarts[0], "20080101");
  EXPECT_EQ(settings.currencyCode, "EUR");
  EXPECT_EQ(settings.currentYear, "2008");
  EXPECT_EQ(settings.currentPeriod, "00/00");
  // A new ledger file exists but holds no records.
  EXPECT_EQ(std::filesystem::file_size(harness.path("data/ACME/ledger.vlt")), 0u);
  // No record set is left open after the files are created and the defaults are written.
  EXPECT_FALSE(recordStore().isSetOpen());
}

}  // namespace
}  // namespace tallymoor
