// Every caption a person reads fits its control in every language: each form is shown the
// way it opens (captions applied, then laid out at its opening size) and each text is
// measured against the room its control has.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/form_pictures.h"
#include "record-store/record_store.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_loader.h"
#include "startup/session.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

// The width a control's text needs beside the control's own parts (indicator, frame),
// and the width the control gives it.
struct Room {
  int needed;
  int given;
};

int textWidth(const QWidget& widget, const QString& text) {
  // Mnemonic markers take no room.
  QString shown = text;
  shown.remove(QRegularExpression("&(?!&)"));
  return widget.fontMetrics().horizontalAdvance(shown);
}

// The room of a caption, or nothing when the widget shows no caption of its own. The room
// given is the part of the control that the style leaves for the text.
std::optional<Room> captionRoom(const QWidget& widget) {
  const QStyle* style = widget.style();
  if (auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
      return std::nullopt;
    return Room{textWidth(*label, label->text()),
                label->contentsRect().width() - std::max(label->indent(), 0)};
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    if (button->text().isEmpty()) return std::nullopt;
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
      if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return std::nullopt;
      // A tool button's own margins are part of its size hint.
      return Room{tool->sizeHint().width(), tool->width()};
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
    int given = style->subElementRect(contents, &option, button).width();
    if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
      given -= button->iconSize().width() + 4;
    return Room{textWidth(*button, button->text()), given};
  }
  if (auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    if (group->title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The title is drawn within the box.
    int given = std::min(label.right() + 1, group->width()) - std::max(label.left(), 0);
    return Room{textWidth(*group, group->title()), given};
  }
  return std::nullopt;
}

struct Misfit {
  std::string where;
  int needed;
  int given;
};

std::vector<Misfit> misfits(Form& form) {
  std::vector<Misfit> found;
  const std::string formName = form.objectName().toStdString();
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&form)) continue;
    if (std::optional<Room> room = captionRoom(*widget); room && room->given < room->needed)
      found.push_back(
          {formName + "." + widget->objectName().toStdString(), room->needed, room->given});
    if (auto* table = qobject_cast<QTableView*>(widget)) {
      QHeaderView* header = table->horizontalHeader();
      if (!header->isVisibleTo(&form) || !table->model()) continue;
      const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        QString text = table->model()->headerData(column, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        int needed = header->fontMetrics().horizontalAdvance(text) + margin;
        // A heading cut off at the grid's edge is cut off as much as a narrow one, unless
        // the grid scrolls sideways to show it.
        int visible =
            std::min(header->sectionViewportPosition(column) + header->sectionSize(column),
                     header->viewport()->width()) -
            std::max(header->sectionViewportPosition(column), 0);
        const bool scrolls = table->horizontalScrollBar()->isVisibleTo(&form);
        int given =
            scrolls ? header->sectionSize(column) : std::min(header->sectionSize(column), visible);
        if (given < needed)
          found.push_back({formName + "." + widget->objectName().toStdString() + " column " +
                               std::to_string(column) + " \"" + text.toStdString() + "\"",
                           needed, given});
      }
    }
  }
  return found;
}

// Shows a form as it opens: hidden first, so its activation runs, then shown off screen
// and laid out.
class OpenedOffScreen {
 public:
  explicit OpenedOffScreen(Form& form) : form_(form) {
    form_.hide();
    form_.setAttribute(Qt::WA_DontShowOnScreen, true);
    form_.show();
    settleLayout(form_);
  }
  ~OpenedOffScreen() {
    form_.hide();
    form_.setAttribute(Qt::WA_DontShowOnScreen, false);
  }

 private:
  Form& form_;
};

TEST(CaptionFit, TheCheckFindsEveryKindOfCaptionThatIsCutOff) {
  const QString longText = "Dezimalstellen (Betr\u00e4ge) und mehr";
  Form form("TFixture");
  auto* central = new QWidget(&form);
  form.setCentralWidget(central);
  auto* label = new QLabel(longText, central);
  label->setObjectName("Label1");
  auto* check = new QCheckBox(longText, central);
  check->setObjectName("CheckBox1");
  auto* radio = new QRadioButton(longText, central);
  radio->setObjectName("RadioButton1");
  auto* button = new QPushButton(longText, central);
  button->setObjectName("Button1");
  auto* group = new QGroupBox(longText, central);
  group->setObjectName("GroupBox1");
  auto* table = new QTableWidget(1, 2, central);
  table->setObjectName("StringGrid1");
  table->setHorizontalHeaderLabels({"A", longText});
  int y = 0;
  for (QWidget* widget : std::initializer_list<QWidget*>{label, check, radio, button, group}) {
    widget->setGeometry(0, y, 40, 30);
    y += 40;
  }
  table->setGeometry(0, y, 400, 100);
  table->setColumnWidth(1, 30);
  form.resize(500, 400);
  OpenedOffScreen shown(form);

  std::set<std::string> found;
  for (const Misfit& misfit : misfits(form)) found.insert(misfit.where);
  for (const char* expected : {"TFixture.Label1", "TFixture.CheckBox1", "TFixture.RadioButton1",
                               "TFixture.Button1", "TFixture.GroupBox1"}) {
    SCOPED_TRACE(expected);
    EXPECT_TRUE(found.count(expected));
  }
  EXPECT_EQ(found.size(), 6u) << "the narrow column, and not the one that fits";

  // Wide enough, nothing is reported.
  for (QWidget* widget : std::initializer_list<QWidget*>{label, check, radio, button, group})
    widget->resize(400, 30);
  table->setColumnWidth(1, table->horizontalHeader()->sectionSizeHint(1));
  for (const Misfit& misfit : misfits(form))
    ADD_FAILURE() << misfit.where << " needs " << misfit.needed << " pixels, has " << misfit.given;
}

TEST(CaptionFit, EveryCaptionAndColumnHeadingFitsOnEveryFormInEveryLanguage) {
  ProgramHarness harness;
  harness.installShippedFiles();
  harness.start();
  // The controls that only some settings show are shown too: the user id and password of
  // the login panel, the names and rates of both tax groups.
  session().systemParameters.userIdentification = true;
  session().systemParameters.passwordProtection = true;
  for (const char* taxGroup : {"CheckBox4", "CheckBox5"})
    harness.control<QCheckBox>("Tsystemscherm", taxGroup)->setChecked(true);
  for (const char* language : {"English", "Nederlands", "Deutsch",
                               "Fran\xe7"
                               "ais"}) {
    SCOPED_TRACE(language);
    Session& s = session();
    s.systemParameters.languageName = language;
    ASSERT_TRUE(loadLanguage(recordStore(), language, s.language));
    ASSERT_EQ(s.text(0), language);
    runCaptionRoutine(harness.program().forms());
    for (Form* form : harness.program().forms()) {
      SCOPED_TRACE(form->objectName().toStdString());
      OpenedOffScreen shown(*form);
      // Every page of every tab control and page stack, and the panel that the start screen shows
      // for a new password, in turn.
      std::set<std::string> reported;
      auto check = [&] {
        settleLayout(*form);
        for (const Misfit& misfit : misfits(*form))
          if (reported.insert(misfit.where).second)
            ADD_FAILURE() << misfit.where << " needs " << misfit.needed << " pixels, has "
                          << misfit.given;
      };
      check();
      for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        const int shownPage = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
          tabs->setCurrentIndex(page);
          check();
        }
        tabs->setCurrentIndex(shownPage);
      }
      // Pages a form switches by program (a tab control's own pages are done above).
      for (QStackedWidget* pages : form->findChildren<QStackedWidget*>()) {
        if (qobject_cast<QTabWidget*>(pages->parentWidget())) continue;
        const int shownPage = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
          pages->setCurrentIndex(page);
          check();
        }
        pages->setCurrentIndex(shownPage);
      }
      if (QWidget* panel2 = form->findChild<QWidget*>("Panel2")) {
        panel2->show();
        check();
        panel2->hide();
      }
    }
  }
}

}  // namespace
}  // namespace tallymoor
