/*
 * Tests the behaviour shared by Form windows and the helpers around them. That covers status line
 * colours, modal showing that hides the caller, help rounds that return without a new activation,
 * keys the form handles before its controls, runUserAction, and ScriptedDesktop. Form keeps an
 * activation count and a static help handler. Each test that installs a handler resets it to empty
 * at its end, because the handler captures locals by reference. Tests that set a desktop clear it
 * again with setDesktop(nullptr) for the same reason.
 */
#include "platform/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QWindow>
#include <functional>
#include <utility>

#include "platform/application.h"
#include "platform/scripted_desktop.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

// A minimal form: a line edit as central widget, so keys can be sent to a control, and a fixed
// help marker that showHelp and F1 are expected to pass on.
class CountingForm : public Form {
 public:
  explicit CountingForm(const QString& name) : Form(name) {
    setCentralWidget(edit = new QLineEdit(this));
  }
  QString helpMarker() const override { return "<ADM00>"; }
  QLineEdit* edit;
};

// Sends the press straight to the widget, then processes queued events, so any hiding or showing
// it causes has happened before the test checks.
void pressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::processEvents();
}

TEST(Form, StatusLineShowsTheKindOfMessageUntilReset) {
  CountingForm form("TTest");
  EXPECT_EQ(form.objectName(), "TTest");
  struct Case {
    const char* name;
    StatusKind kind;
    const char* colour;
  };
  // Each kind has a colour that must appear in the status bar's style sheet while that kind is
  // set.
  const Case cases[] = {{"error", StatusKind::Error, "#e53935"},
                        {"notice", StatusKind::Notice, "#43a047"},
                        {"warning", StatusKind::Warning, "#fdd835"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.setStatus("text", c.kind);
    EXPECT_EQ(form.statusKind(), c.kind);
    EXPECT_TRUE(form.statusBar()->styleSheet().contains(c.colour));
    // resetStatus is expected to clear the style sheet and the kind but keep the text.
    form.resetStatus();
    EXPECT_EQ(form.statusKind(), StatusKind::Plain);
    EXPECT_TRUE(form.statusBar()->styleSheet().isEmpty());
    EXPECT_EQ(form.statusText(), "text") << "resetting changes the colour, not the text";
  }
}

TEST(Form, ModalShowHidesTheCallerAndActivatesItAgainWhenDone) {
  CountingForm caller("TCaller");
  CountingForm shown("TShown");
  // Showing the form is its first activation, hence the count of 1.
  caller.show();
  ASSERT_EQ(caller.activationCount(), 1);
  int closedCalls = 0;
  // The callback is expected to run once, when the shown form closes. Closing also shows the
  // caller again and counts as its second activation.
  caller.showModalHidingCaller(&shown, [&] { ++closedCalls; });
  EXPECT_FALSE(caller.isVisible());
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(shown.activationCount(), 1);

  shown.close();
  EXPECT_TRUE(caller.isVisible());
  EXPECT_EQ(caller.activationCount(), 2);
  EXPECT_EQ(closedCalls, 1);

  // A second round does not run the first round's callback again.
  caller.showModalHidingCaller(&shown);
  shown.close();
  EXPECT_EQ(closedCalls, 1);
  EXPECT_EQ(caller.activationCount(), 3);
}

TEST(Form, ComingBackFromHelpKeepsWhatWasTyped) {
  CountingForm caller("TCaller");
  CountingForm viewer("TViewer");
  // The handler is static and captures viewer by reference, so it is reset to empty at the end,
  // before viewer goes out of scope.
  Form::setHelpHandler([&](Form* form, const QString&) { form->showModalHidingCaller(&viewer); });
  caller.show();
  caller.edit->setText("typed, not saved");
  // The handler opens viewer modally over the caller, as a form shown from it would be opened, yet
  // the return must not count as an activation.
  caller.showHelp("<ADM00>");
  EXPECT_FALSE(caller.isVisible());
  viewer.close();
  EXPECT_TRUE(caller.isVisible());
  EXPECT_EQ(caller.activationCount(), 1) << "no second activation, which would reload the form";
  // A form shown from it later does activate it again.
  caller.showModalHidingCaller(&viewer);
  viewer.close();
  EXPECT_EQ(caller.activationCount(), 2);
  Form::setHelpHandler({});
}

TEST(Form, EveryActivationStartsWithAnEmptyPlainStatusLine) {
  CountingForm caller("TCaller");
  CountingForm shown("TShown");
  caller.show();
  // This status is set before the form is shown. The activation that showModalHidingCaller causes
  // is expected to clear it to empty text and Plain.
  shown.setStatus("left over from the last time", StatusKind::Error);
  caller.showModalHidingCaller(&shown);
  EXPECT_EQ(shown.statusText(), "");
  EXPECT_EQ(shown.statusKind(), StatusKind::Plain);
  // Reading help is no activation: the message that was there stays.
  Form::setHelpHandler([&](Form* form, const QString&) { form->showModalHidingCaller(&caller); });
  shown.setStatus("still true", StatusKind::Warning);
  shown.showHelp("<ADM00>");
  caller.close();
  EXPECT_EQ(shown.statusText(), "still true");
  EXPECT_EQ(shown.statusKind(), StatusKind::Warning);
  shown.clearStatus();
  EXPECT_EQ(shown.statusText(), "");
  EXPECT_EQ(shown.statusKind(), StatusKind::Plain);
  Form::setHelpHandler({});
}

TEST(Form, AnActivationThatShowsAnotherFormFirstKeepsItsOwnWindowOffTheScreen) {
  // A start screen that asks for settings before anything else, in its own activation.
  struct AskingFirst : CountingForm {
    using CountingForm::CountingForm;
    Form* first = nullptr;
    void activate() override {
      // std::exchange empties first, so only the first activation shows settings. The activation
      // after settings closes then runs without opening anything.
      if (Form* form = std::exchange(first, nullptr)) showModalHidingCaller(form);
    }
  };
  AskingFirst caller("TCaller");
  CountingForm settings("TSettings");
  caller.first = &settings;
  caller.show();
  // The caller's own activation hides it again at once. A native window is expected to exist but
  // stay off the screen.
  EXPECT_FALSE(caller.isVisible());
  ASSERT_NE(caller.windowHandle(), nullptr);
  EXPECT_FALSE(caller.windowHandle()->isVisible()) << "a window on the screen, never painted";
  EXPECT_TRUE(settings.isVisible());

  // Closing settings must show the caller for real, clear WA_DontShowOnScreen and activate it a
  // second time.
  settings.close();
  EXPECT_TRUE(caller.isVisible());
  EXPECT_TRUE(caller.windowHandle()->isVisible());
  EXPECT_FALSE(caller.testAttribute(Qt::WA_DontShowOnScreen));
  EXPECT_EQ(caller.activationCount(), 2);
}

TEST(Form, AFormComesBackWhereAndAsLargeAsItWasHidden) {
  // Whatever the window system does with a hidden window (some place it anew when it shows
  // again), the form keeps its place and size, for help and for any form shown from it.
  struct Case {
    const char* name;
    // Runs one modal round between the caller and the other form, moving the caller while it is
    // hidden.
    std::function<void(Form&, Form&)> round;
  };
  const Case cases[] = {
      {"help viewer",
       [](Form& caller, Form& viewer) {
         Form::setHelpHandler(
             [&](Form* form, const QString&) { form->showModalHidingCaller(&viewer); });
         caller.showHelp("<ADM00>");
         caller.setGeometry(0, 700, 300, 200);  // what the window system did meanwhile
         viewer.close();
         Form::setHelpHandler({});
       }},
      {"another form",
       [](Form& caller, Form& other) {
         caller.showModalHidingCaller(&other);
         // The same move as in the help case, made while the other form is on top.
         caller.setGeometry(0, 700, 300, 200);
         other.close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingForm caller("TCaller");
    CountingForm other("TOther");
    // A place and size unlike the ones the round moves it to, so a restore shows up in the
    // comparison.
    caller.setGeometry(140, 90, 640, 480);
    caller.show();
    const QRect before = caller.geometry();
    c.round(caller, other);
    ASSERT_TRUE(caller.isVisible());
    EXPECT_EQ(caller.geometry(), before);
  }
}

TEST(Form, KeysReachTheFormBeforeItsControls) {
  CountingForm form("TKeys");
  QString helpAsked;
  // The marker is only recorded, so F1 can be checked without opening a second window.
  Form::setHelpHandler([&](Form* f, const QString& marker) { helpAsked = marker; });
  form.show();
  // Keys go to the line edit, not to the form. F1 and Escape must still be handled by the form,
  // while A leaves it open.
  pressKey(form.edit, Qt::Key_F1);
  EXPECT_EQ(helpAsked, "<ADM00>");
  pressKey(form.edit, Qt::Key_A);
  EXPECT_TRUE(form.isVisible());
  pressKey(form.edit, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  Form::setHelpHandler({});
}

TEST(UserAction, AnExceptionEndsTheActionWithItsMessageAndClosesOpenSets) {
  testing::TempDirectory start;
  // The store is rooted in the empty temporary directory, so the read below has nothing to read.
  RecordStore& store = resetRecordStore(start.path());
  ScriptedDesktop scripted;
  // The scripted desktop records messages instead of showing them, so the action's error report
  // can be inspected.
  setDesktop(&scripted);

  bool reachedEnd = false;
  // The ASSERT inside the lambda returns only from the lambda. runUserAction is expected to catch
  // the read's exception, return false, show one message naming the file and leave no file set
  // open.
  bool completed = runUserAction([&] {
    ASSERT_EQ(store.OpenFileSet("USE;INS"), RecordStore::kOk);
    store.file(FileCode::USE).read();  // the file is empty: reading fails
    reachedEnd = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_FALSE(reachedEnd);
  ASSERT_EQ(scripted.messages.size(), 1);
  EXPECT_TRUE(scripted.messages[0].contains("user.vlt"));
  EXPECT_FALSE(store.isSetOpen());

  // A later action that throws nothing returns true and adds no message.
  EXPECT_TRUE(runUserAction([] {}));
  EXPECT_EQ(scripted.messages.size(), 1);
  setDesktop(nullptr);
}

TEST(ScriptedDesktop, AnswersInOrderAndRecordsWhatFoundNoAnswer) {
  ScriptedDesktop scripted;
  // Answers queue up, one for a question and one for a file dialog; each is used by the next call
  // of its kind.
  scripted.answerNext(Answer::Yes);
  scripted.chooseFileNext(QString("/tmp/a.xaf"));
  EXPECT_EQ(scripted.ask("Delete?", kButtonYes | kButtonNo), Answer::Yes);
  // With no answer left, the question gets Cancel and is recorded in unanswered with a "question:"
  // prefix.
  EXPECT_EQ(scripted.ask("Again?", kButtonYes | kButtonNo), Answer::Cancel);
  EXPECT_EQ(scripted.saveFileName({"Export", "XAF|*.xaf", "a.xaf", "/tmp"}),
            std::optional<QString>("/tmp/a.xaf"));
  // The queued file name was used by saveFileName, so the open dialog gets nothing and is recorded
  // as unanswered.
  EXPECT_EQ(scripted.openFileName({"Open", "", "", ""}), std::nullopt);
  // messages holds the text of every question asked, answered or not; the file dialogs add nothing
  // to it.
  EXPECT_EQ(scripted.messages, (QStringList{"Delete?", "Again?"}));
  EXPECT_EQ(scripted.unanswered, (QStringList{"question: Again?", "open file: Open"}));
}

}  // namespace
}  // namespace tallymoor
