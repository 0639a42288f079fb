/*
 * Drives the journal form's partner list page as a user would. A search key either picks the one
 * matching partner at once, reports that nothing was found, or lists several matches on their own
 * page in pages of a hundred, where a row is selected or the choice is cancelled. Each search
 * passes a callback that only counts, so chosen_ and the form state's current partner show whether
 * a choice was made and which partner it was. The last test opens the partners form with a fixed
 * kind and checks the partner number it reports when closed.
 */
#include "journal/forms/partner_list_page.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>

#include "journal/forms/journal_form_fixture.h"
#include "partners/forms/partners_form.h"

namespace tallymoor {
namespace {

using testing::partnerRecord;

// Texts keyed by language text number; the status line is compared with these values, so an empty
// search shows NOTHING.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextAdd, "ADD"},
    {kTextFileEmpty, "EMPTY FILE"},
    {kTextCustomer, "Customer"},
    {kTextVendor, "Vendor"},
    {kTextNothingFound, "NOTHING"},
};

// SetUp writes 250 customers and 2 suppliers before opening the form, then starts each test on the
// invoice page, the page that asks for a partner.
class PartnerListPageTest : public testing::JournalFormFixture {
 protected:
  void SetUp() override {
    start(kTestTexts);
    std::vector<PartnerRecord> customers;
    // Only customer 7 breaks the "Partner n" naming. The key "partner" then matches the other 249,
    // in pages of 100, 100 and 49, and "seas" matches one name.
    for (std::int32_t n = 1; n <= 250; ++n)
      customers.push_back(
          partnerRecord(n, n == 7 ? "Seven Seas Trading" : "Partner " + std::to_string(n)));
    writePartners(PartnerKind::Customer, customers);
    // Both supplier names contain "e", so that key lists two suppliers; "seven" matches only the
    // first.
    writePartners(PartnerKind::Supplier,
                  {partnerRecord(1, "Seven Suppliers", "VEN"), partnerRecord(2, "Other", "VEN")});
    openFromMenu();
    form()->showPage(JournalPage::kInvoicePage);
  }

  PartnerListPage& page() { return form()->partnerListPage(); }
  QTableWidget* grid() { return control<QTableWidget>("StringGrid4"); }
  // Runs a selection for the invoice page and counts how often it chose.
  void select(PartnerKind kind, const QString& key) {
    // The first test's cases show EveryCriterion finding a partner both by our number and by name
    // text.
    page().selectPartner(kind, key, PartnerKeyUse::EveryCriterion, JournalPage::kInvoicePage,
                         [this] { ++chosen_; });
    harness_.processEvents();
  }
  std::int32_t current() {
    // 0 means no current partner, because every partner written in SetUp has a number of 1 or
    // more.
    return form()->state().currentPartner ? form()->state().currentPartner->ourNumber : 0;
  }

  int chosen_ = 0;
};

TEST_F(PartnerListPageTest, OneMatchIsChosenAtOnceWithoutLeavingTheAskingPage) {
  struct Case {
    const char* name;
    PartnerKind kind;
    const char* key;
    std::int32_t number;
    const char* partnerName;
  };
  // The key "250" hits partner 250 both as our number and in its name, and still counts as one
  // match. "seven" in the supplier file finds only Seven Suppliers, although a customer is also
  // named Seven, so the kind decides which file is searched.
  const Case cases[] = {
      {"our number (also in its name only)", PartnerKind::Customer, "250", 250, "Partner 250"},
      {"name text", PartnerKind::Customer, "seas", 7, "Seven Seas Trading"},
      {"the supplier file for a supplier", PartnerKind::Supplier, "seven", 1, "Seven Suppliers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chosen_ = 0;
    form()->showPage(JournalPage::kInvoicePage);
    select(c.kind, c.key);
    EXPECT_EQ(chosen_, 1);
    EXPECT_EQ(current(), c.number);
    EXPECT_EQ(form()->state().currentPartner->name, c.partnerName);
    EXPECT_EQ(form()->state().currentPartnerKind, c.kind);
    EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  }
}

TEST_F(PartnerListPageTest, NothingFoundSaysSoInGreenAndChoosesNothing) {
  select(PartnerKind::Customer, "no such partner");
  EXPECT_EQ(chosen_, 0);
  EXPECT_FALSE(form()->state().currentPartner);
  EXPECT_EQ(form()->statusText(), "NOTHING");
  EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
}

TEST_F(PartnerListPageTest, SeveralAreListedAndSelectRowChoosesTheRowAndGoesBack) {
  select(PartnerKind::Supplier, "e");
  ASSERT_EQ(form()->currentPage(), JournalPage::kPartnerListPage);
  EXPECT_EQ(chosen_, 0);
  ASSERT_EQ(grid()->rowCount(), 2);
  EXPECT_EQ(grid()->item(1, 1)->text(), "Other");
  EXPECT_TRUE(control<QPushButton>("Button11")->isEnabled());

  // Row 1 is the second supplier, Other, number 2.
  grid()->setCurrentCell(1, 1);
  ASSERT_TRUE(run("Selectrow2"));
  EXPECT_EQ(chosen_, 1);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(form()->state().currentPartnerKind, PartnerKind::Supplier);
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage) << "back to the page that asked";
}

TEST_F(PartnerListPageTest, CancelGoesBackWithoutAChoice) {
  select(PartnerKind::Supplier, "e");
  ASSERT_EQ(form()->currentPage(), JournalPage::kPartnerListPage);
  ASSERT_TRUE(run("cancelpartner"));
  EXPECT_EQ(chosen_, 0);
  EXPECT_FALSE(form()->state().currentPartner);
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  // A later Select row on the old list chooses no stale callback.
  form()->showPage(JournalPage::kPartnerListPage);
  ASSERT_TRUE(run("Selectrow2"));
  EXPECT_EQ(chosen_, 0);
}

TEST_F(PartnerListPageTest, TheHundredButtonsPageThroughAManyMatchSearch) {
  select(PartnerKind::Customer, "partner");  // 249 names hold "Partner"
  ASSERT_EQ(form()->currentPage(), JournalPage::kPartnerListPage);
  auto* back = control<QPushButton>("BitBtn7");
  auto* forward = control<QPushButton>("BitBtn8");
  EXPECT_EQ(grid()->rowCount(), 100);
  EXPECT_FALSE(back->isVisibleTo(form()));
  EXPECT_TRUE(forward->isVisibleTo(form()));

  // Two pages forward lead to the last page of the 249 matches: 249 - 100 - 100 = 49 rows. Its row
  // 48 is Partner 250.
  forward->click();
  forward->click();
  EXPECT_EQ(grid()->rowCount(), 49);
  EXPECT_TRUE(back->isVisibleTo(form()));
  EXPECT_FALSE(forward->isVisibleTo(form()));
  grid()->setCurrentCell(48, 1);
  ASSERT_TRUE(run("Selectrow2"));
  EXPECT_EQ(current(), 250) << "the row of the page shown";

  select(PartnerKind::Customer, "partner");
  back->click();
  EXPECT_EQ(grid()->rowCount(), 100);
}

TEST_F(PartnerListPageTest, ThePartnerFormOpensWithItsKindFixedAndReportsThePartnerItShows) {
  control("Edit7")->setText("INV-TYPED");  // an invoice number typed before
  std::optional<std::int32_t> reported;
  // The kind, name and bank account prefill the partners form. The callback receives the number of
  // the partner that form shows when it closes.
  page().openPartnerForm(PartnerKind::Supplier, "New Supplier", "NL01BANK",
                         [&](std::int32_t n) { reported = n; });
  harness_.processEvents();
  Form* partners = harness_.form("Tpartners2");
  ASSERT_TRUE(partners->isVisible());
  EXPECT_FALSE(form()->isVisible()) << "the journal form waits hidden";
  auto* kind = harness_.control<QComboBox>("Tpartners2", "ComboBox2");
  EXPECT_FALSE(kind->isEnabled());
  EXPECT_EQ(kind->currentIndex(), 1) << "supplier";
  EXPECT_EQ(harness_.control<QLineEdit>("Tpartners2", "Edit20")->text(), "NL01BANK");

  // Searching "2" in the supplier file makes supplier 2 the partner shown, so 2 is what the close
  // reports.
  static_cast<PartnersForm*>(partners)->searchPartner(PartnerKind::Supplier, "2",
                                                      PartnerKeyUse::EveryCriterion);
  partners->close();
  harness_.processEvents();
  ASSERT_TRUE(reported);
  EXPECT_EQ(*reported, 2);
  EXPECT_TRUE(form()->isVisible());
  EXPECT_TRUE(kind->isEnabled()) << "the kind is free again";
  EXPECT_EQ(control("Edit7")->text(), "INV-TYPED") << "the journal form comes back as it was left";
  EXPECT_FALSE(recordStore().isSetOpen());
}

}  // namespace
}  // namespace tallymoor
