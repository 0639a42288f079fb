// Controls that show no caption of their own (arrow and tool buttons with an icon, fields
// without a label) say what they are for in a tip, in the current language where the
// language file holds a text for it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <string>

#include "platform/record_text.h"
#include "record-store/record_store.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_loader.h"
#include "startup/session.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

class ControlTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.installShippedFiles();
    harness.start();
  }
  void useLanguage(const std::string& name) { harness.useLanguage(name); }
  ProgramHarness harness;
};

TEST_F(ControlTipsTest, EveryButtonWithoutCaptionAndEveryFieldWithoutLabelHasATip) {
  // Only buttons that show an icon and no text need a tip. Buttons with a caption, or without any
  // icon, are skipped because a person can read them or there is nothing to explain.
  for (Form* form : harness.program().forms()) {
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
      if (!button->text().isEmpty() || button->icon().isNull()) continue;
      if (button->objectName().startsWith("qt_")) continue;  // Qt's own overflow buttons
      SCOPED_TRACE(form->objectName().toStdString() + "." + button->objectName().toStdString());
      EXPECT_FALSE(button->toolTip().isEmpty());
    }
  }
  struct Field {
    const char* form;
    const char* control;
  };
  // These line edits have no label beside them on their forms, so the tip and the placeholder are
  // the only places that say what to type.
  const Field unlabelled[] = {
      {"TAdministrations", "Edit4"}, {"TAdministrations", "Edit5"}, {"TLedgercategory", "Edit2"},
      {"TLedgercategory", "Edit3"},  {"Tsystemscherm", "Edit15"},   {"Tsystemscherm", "Edit16"},
      {"Tpartners2", "Edit53"},      {"Tpartners2", "Edit54"},      {"Tpartners2", "Edit55"},
      {"Tboeking", "Edit88"},        {"Tboeking", "Edit89"},
  };
  for (const Field& field : unlabelled) {
    SCOPED_TRACE(std::string(field.form) + "." + field.control);
    auto* edit = harness.control<QLineEdit>(field.form, field.control);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->toolTip().isEmpty());
    // The placeholder text must equal the tip exactly, so a field that is still empty shows the
    // same words inside it.
    EXPECT_EQ(edit->placeholderText(), edit->toolTip()) << "an empty field says it too";
  }
}

TEST_F(ControlTipsTest, TipsSpeakTheCurrentLanguage) {
  struct Tip {
    const char* form;
    const char* control;
    int offset;
  };
  const Tip tips[] = {
      {"TUsers", "Image1", 345},           {"TUsers", "Image2", 424},
      {"TUsers", "ToolButton1", 54},       {"TUsers", "ToolButton3", 260},
      {"TAdministrations", "Image4", 345}, {"TAdministrations", "Image1", 398},
      {"TAdministrations", "Edit4", 2095}, {"TLedgercategory", "Image3", 424},
      {"TLedgercategory", "Image2", 411},  {"Tadministrationsetting", "ToolButton5", 6565},
      {"Tboeking", "Image1", 345},         {"Tboeking", "ToolButton8", 284},
  };
  // The third name is written as UTF-8 escape bytes, split so that the escape does not swallow the
  // following letters. It is converted into record text before the harness switches language.
  for (const char* language : {"Nederlands", "Deutsch",
                               "Fran\xc3\xa7"
                               "ais",
                               "English"}) {
    SCOPED_TRACE(language);
    // Switching language reruns the captions, so every tip below must already be in the new
    // language when it is read.
    useLanguage(toRecordText(QString::fromUtf8(language)));
    for (const Tip& tip : tips) {
      SCOPED_TRACE(std::string(tip.form) + "." + tip.control);
      // The control is fetched untyped, because tips are checked on images, tool buttons and line
      // edits alike.
      auto* control = harness.control(tip.form, tip.control);
      ASSERT_NE(control, nullptr);
      QString text = fromRecordText(session().text(static_cast<std::size_t>(tip.offset)));
      ASSERT_FALSE(text.isEmpty());
      // Only the start of the tip has to match, so a tip may continue after the language text.
      EXPECT_TRUE(control->toolTip().startsWith(text)) << control->toolTip().toStdString();
    }
  }
}

}  // namespace
}  // namespace tallymoor
