/*
 * Tests RecordForm's table-driven binding between a record and its controls. priceFields has one
 * binding per control kind: text, integer, amount with a formatter, flag on a bool or on a
 * two-valued string, choice by index with a fallback, a shown-only text, and text in an editable
 * combo box. showRecord fills the controls and limitControls sets lengths. recordFromControls
 * starts from a base record and overwrites only the bound, readable members, throwing
 * ConversionError when a text does not convert.
 */
#include "platform/record_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "record-store/number_format.h"

namespace tallymoor {
namespace {

// Holds one member for each binding kind. rates[0] has no control, which shows that unbound
// members come from the base record.
struct Price {
  std::string name;  // string[6]
  std::int16_t count = 0;
  std::array<double, 2> rates{};
  bool active = false;
  std::string frozen = "F";  // "T" or "F"
  char unit = 0;
  std::string stamp;  // shown only
  std::string place;  // string[8], typed or chosen in a list
};

// As the record store reads an amount back: with the number format's decimal separator.
QString twoDecimals(double value) {
  // For example 21.25 becomes "21.25" and then takes the format's separator in place of '.', so
  // expected texts follow the current number format.
  return QString::number(value, 'f', 2).replace('.', numberFormat().decimalSeparator);
}

// The numbers are lengths: 6 and 8 characters for the texts, 5 for the count, 10 for the amount,
// while the amount reaches rates[1] through a lambda. CheckBox2 stores "T" when checked and "F"
// when not. The choice maps combo indexes 0, 1 and 2 to 'k', 'l' and 'm', with index 1 for a value
// not among them.
RecordFieldTable<Price> priceFields() {
  return {
      textField<Price>("Edit1", &Price::name, 6),
      integerField<Price>("Edit2", &Price::count, 5),
      amountField<Price>(
          "Edit3", [](auto& p) -> auto& { return p.rates[1]; }, 10, twoDecimals),
      flagField<Price>("CheckBox1", &Price::active),
      flagField<Price>("CheckBox2", &Price::frozen, std::string("T"), std::string("F")),
      choiceField<Price>("ComboBox1", &Price::unit, std::vector<char>{'k', 'l', 'm'}, 1),
      textField<Price>("Edit4", &Price::stamp, 0, FieldUse::ShownOnly),
      textField<Price>("ComboBox2", &Price::place, 8),
  };
}

// A record form with a control of every kind, its helpers opened up for the test.
class PriceForm : public RecordForm {
 public:
  // Creates every bound control under its object name; ComboBox1's items follow the choice values
  // in order.
  PriceForm() : RecordForm("TPrice") {
    auto* central = new QWidget(this);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
      (new QLineEdit(central))->setObjectName(name);
    for (const char* name : {"CheckBox1", "CheckBox2"})
      (new QCheckBox(central))->setObjectName(name);
    auto* units = new QComboBox(central);
    units->setObjectName("ComboBox1");
    units->addItems({"k", "l", "m"});
    // An editable list, so its text can be chosen from the items or typed.
    auto* places = new QComboBox(central);
    places->setObjectName("ComboBox2");
    places->setEditable(true);
    places->addItems({"Shelf", "Warehouse"});
    setCentralWidget(central);
  }
  using RecordForm::limitControls;
  using RecordForm::recordFromControls;
  using RecordForm::showRecord;
  QLineEdit* edit(const char* name) const { return findChild<QLineEdit*>(name); }
  QCheckBox* box(const char* name) const { return findChild<QCheckBox*>(name); }
  QComboBox* units() const { return findChild<QComboBox*>("ComboBox1"); }
  QComboBox* places() const { return findChild<QComboBox*>("ComboBox2"); }
};

// Every member differs from a default Price, so a value that is not read back gets noticed.
Price samplePrice() {
  Price price;
  price.name = "Bolt";
  price.count = -12;
  price.rates = {1.5, 21.25};
  price.active = true;
  price.frozen = "T";
  price.unit = 'm';
  price.stamp = "12-12-2026";
  price.place = "Shelf";
  return price;
}

TEST(RecordForm, EveryKindIsShownAndReadBackUnchanged) {
  PriceForm form;
  const RecordFieldTable<Price> table = priceFields();
  const Price price = samplePrice();
  form.showRecord(table, price);
  EXPECT_EQ(form.edit("Edit1")->text(), "Bolt");
  EXPECT_EQ(form.edit("Edit2")->text(), "-12");
  EXPECT_EQ(form.edit("Edit3")->text(), twoDecimals(21.25));
  EXPECT_TRUE(form.box("CheckBox1")->isChecked());
  EXPECT_TRUE(form.box("CheckBox2")->isChecked());
  // 'm' is the third choice value, hence index 2.
  EXPECT_EQ(form.units()->currentIndex(), 2);
  EXPECT_EQ(form.edit("Edit4")->text(), "12-12-2026");

  // Read onto a default Price: rates[0] has no binding and stamp is only shown, so both keep the
  // base record's values.
  const Price read = form.recordFromControls(table, Price{});
  EXPECT_EQ(read.name, price.name);
  EXPECT_EQ(read.count, price.count);
  EXPECT_EQ(read.rates[0], 0) << "a member without a control keeps the base record's value";
  EXPECT_DOUBLE_EQ(read.rates[1], price.rates[1]);
  EXPECT_EQ(read.active, price.active);
  EXPECT_EQ(read.frozen, price.frozen);
  EXPECT_EQ(read.unit, price.unit);
  EXPECT_EQ(read.stamp, "") << "a control that is only shown is not read back";
  EXPECT_EQ(read.place, price.place);
}

TEST(RecordForm, ChangedControlsGiveTheirValuesAndUnknownChoicesTheFallback) {
  PriceForm form;
  const RecordFieldTable<Price> table = priceFields();
  Price stored = samplePrice();
  stored.unit = 'x';  // none of the list's values
  stored.active = false;
  stored.frozen = "F";
  form.showRecord(table, stored);
  // The unknown 'x' shows the fallback index 1.
  EXPECT_EQ(form.units()->currentIndex(), 1);
  EXPECT_FALSE(form.box("CheckBox1")->isChecked());
  EXPECT_FALSE(form.box("CheckBox2")->isChecked());

  form.box("CheckBox2")->setChecked(true);
  form.edit("Edit2")->setText("345");
  // With no entry chosen, the read is expected to give char 0.
  form.units()->setCurrentIndex(-1);
  const Price read = form.recordFromControls(table, stored);
  EXPECT_EQ(read.frozen, "T");
  EXPECT_EQ(read.count, 345);
  EXPECT_EQ(read.unit, 0) << "no entry chosen reads as the empty value";
}

TEST(RecordForm, TextsAreCutToTheirStoredLength) {
  PriceForm form;
  const RecordFieldTable<Price> table = priceFields();
  // limitControls gives each bound line edit its stored length; Edit4 has none and keeps
  // QLineEdit's default of 32767.
  form.limitControls(table);
  EXPECT_EQ(form.edit("Edit1")->maxLength(), 6);
  EXPECT_EQ(form.edit("Edit2")->maxLength(), 5);
  EXPECT_EQ(form.edit("Edit4")->maxLength(), 32767) << "no length: not limited";
  Price longName = samplePrice();
  longName.name = "Hexagon bolt";
  form.showRecord(table, longName);
  // "Hexagon bolt" is cut to its first 6 characters.
  EXPECT_EQ(form.recordFromControls(table, Price{}).name, "Hexago");

  // A control the form does not limit (an unlimited field) is still cut when read.
  form.edit("Edit1")->setMaxLength(32767);
  form.edit("Edit1")->setText("Carriage bolt");
  EXPECT_EQ(form.recordFromControls(table, Price{}).name, "Carria");

  // The text of an editable list, too, whether typed or chosen.
  form.places()->setCurrentIndex(1);
  // "Warehouse" has nine characters, and the binding keeps 8.
  EXPECT_EQ(form.recordFromControls(table, Price{}).place, "Warehous");
  form.places()->setEditText("Back room 4");
  EXPECT_EQ(form.recordFromControls(table, Price{}).place, "Back roo");
}

TEST(RecordForm, ATextThatDoesNotConvertIsReportedAndGivesNoRecord) {
  struct Case {
    const char* name;
    const char* control;
    const char* text;
  };
  // None of these converts. 40000 lies beyond std::int16_t's maximum of 32767, and "1-2" and "-"
  // are no amounts.
  const Case cases[] = {
      {"letters for a count", "Edit2", "12a"},
      {"an empty count", "Edit2", ""},
      {"a count beyond its member", "Edit2", "40000"},
      {"two minus signs in an amount", "Edit3", "1-2"},
      {"a lone minus as an amount", "Edit3", "-"},
  };
  const RecordFieldTable<Price> table = priceFields();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PriceForm form;
    const Price stored = samplePrice();
    form.showRecord(table, stored);
    // A valid change to a binding earlier in the table, to show that a later failure still gives
    // back nothing.
    form.edit("Edit1")->setText("Nut");
    form.edit(c.control)->setText(c.text);
    Price result = stored;
    // The throw comes before the assignment, so result keeps the stored name.
    EXPECT_THROW(result = form.recordFromControls(table, stored), ConversionError);
    EXPECT_EQ(result.name, "Bolt") << "nothing is given back from a failed read";
  }
}

TEST(RecordForm, ABindingToAMissingOrOtherKindOfControlIsAProgramFault) {
  PriceForm form;
  // Edit9 does not exist. Edit1 is a line edit, not a check box, so a flag bound to it is the
  // other fault.
  const RecordFieldTable<Price> missing = {textField<Price>("Edit9", &Price::name, 6)};
  EXPECT_THROW(form.showRecord(missing, Price{}), std::logic_error);
  const RecordFieldTable<Price> wrongKind = {flagField<Price>("Edit1", &Price::active)};
  EXPECT_THROW(form.showRecord(wrongKind, Price{}), std::logic_error);
}

}  // namespace
}  // namespace tallymoor
