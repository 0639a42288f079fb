#include "journal/forms/template_page.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "documents/template_file.h"
#include "journal/forms/journal_form.h"
#include "journal/forms/voucher_grid.h"
#include "platform/column_headings.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "platform/record_text.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {
namespace {

// The columns of the greyed copy of the voucher grid on page 1.
enum GridRowsColumn { kRowDescription, kRowAccount, kRowCaption, kRowDebit, kRowCredit };
constexpr int kGridRowsColumns = 5;

// The grid's rows for a template without amounts: an amount edit holding no number does not
// stop such a store.
std::vector<DraftRow> rowsWithoutAmounts(const VoucherGrid& grid) {
  std::vector<DraftRow> rows;
  for (int row = 1; row <= VoucherGrid::kRows; ++row) {
    DraftRow r;
    r.description = toRecordText(grid.edit(row, VoucherGrid::kDescription)->text());
    r.accountNumber = toRecordText(grid.edit(row, VoucherGrid::kAccountNumber)->text().trimmed());
    r.accountCaption = toRecordText(grid.edit(row, VoucherGrid::kAccountCaption)->text());
    r.costCentre = toRecordText(grid.edit(row, VoucherGrid::kCostCentre)->text());
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

TemplatePage::TemplatePage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kTemplatePage, state, parent), form_(form) {
  setObjectName("TabSheet2");
  auto action = [this](const char* name, const QString& text, void (TemplatePage::*slot)()) {
    auto* made = new QAction(text, this);
    made->setObjectName(name);
    connect(made, &QAction::triggered, this, slot);
    return made;
  };
  manage_ = action("sjabloonbeheer", "Template management", &TemplatePage::sjabloonbeheerExecute);
  store_ = action("sjabloonopslaan", "Save", &TemplatePage::sjabloonopslaanExecute);
  delete_ = action("sjabloonverwijderen", "Delete", &TemplatePage::sjabloonverwijderenExecute);
  cancel_ = action("sjabloonannuleren", "Cancel", &TemplatePage::sjabloonannulerenExecute);
  auto button = [this](const char* name, QAction* action) {
    auto* made = new QPushButton(action->text(), this);
    made->setObjectName(name);
    connect(made, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, made,
            [made, action] { made->setEnabled(action->isEnabled()); });
    return made;
  };

  // --- above the pages: the template choice and the way to page 1 ---
  QBoxLayout* strip = form.topStrip();
  strip->addWidget(Form::addLabel(this, "Label11", "Select sjabloon"));
  choice_ = new QComboBox(this);
  choice_->setObjectName("ComboBox11");
  choice_->setEditable(true);
  choice_->setInsertPolicy(QComboBox::NoInsert);
  choice_->setMinimumContentsLength(static_cast<int>(JournalTemplateRecord::kNameWidth) / 2);
  choice_->lineEdit()->setMaxLength(static_cast<int>(JournalTemplateRecord::kNameWidth));
  choice_->installEventFilter(this);
  strip->addWidget(choice_);
  strip->addWidget(button("Button4", manage_));
  connect(choice_->lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  connect(choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index <= 0) return;
    applyTemplate(index);
    appliedBySelection_ = true;
  });
  // A selection from the list that changed nothing (the entry chosen already), or Enter on
  // it, applies it again here. Enter on a typed name is the event filter's.
  connect(choice_, &QComboBox::activated, this, [this](int index) {
    if (std::exchange(appliedBySelection_, false)) return;
    if (index > 0) applyTemplate(index);
  });

  // --- page 1: the name, with or without amounts, and the actions ---
  auto* layout = new QVBoxLayout(this);
  auto* nameLine = new QHBoxLayout;
  name_ = Form::addEdit(this, "Edit2", static_cast<int>(JournalTemplateRecord::kNameWidth));
  nameLine->addWidget(Form::addLabel(this, "naamsjabloon", "Naam sjabloon"));
  nameLine->addWidget(name_, 1);
  auto* amounts = new QGroupBox("Incl. bedragen ?", this);
  amounts->setObjectName("RadioGroup1");
  auto* amountsLayout = new QHBoxLayout(amounts);
  withAmounts_ = new QRadioButton("123,45", amounts);
  withAmounts_->setObjectName("RadioButton1");
  noAmounts_ = new QRadioButton("    0,00", amounts);
  noAmounts_->setObjectName("RadioButton2");
  amountsLayout->addWidget(withAmounts_);
  amountsLayout->addWidget(noAmounts_);
  amountsLayout->addStretch(1);
  withAmounts_->setChecked(true);
  nameLine->addWidget(amounts);
  layout->addLayout(nameLine);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button("Button1", store_));
  buttons->addWidget(button("Button2", delete_));
  buttons->addWidget(button("Button3", cancel_));
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The voucher grid cannot be changed while this page is shown: a greyed copy shows what
  // a store keeps.
  gridRows_ = new QTableWidget(VoucherGrid::kRows, kGridRowsColumns, this);
  gridRows_->setObjectName("TemplateRows");
  gridRows_->setEnabled(false);
  gridRows_->setFocusPolicy(Qt::NoFocus);
  gridRows_->verticalHeader()->hide();
  gridRows_->horizontalHeader()->setSectionResizeMode(kRowDescription, QHeaderView::Stretch);
  layout->addWidget(gridRows_, 1);
  connect(withAmounts_, &QRadioButton::toggled, this, [this](bool with) {
    gridRows_->setColumnHidden(kRowDebit, !with);
    gridRows_->setColumnHidden(kRowCredit, !with);
  });

  // --- the same actions in a menu of their own ---
  QMenu* menu = form.addPageMenu("Template management", "emplatemanagement1");
  QAction* manageItem =
      menu->addAction("Template management", this, &TemplatePage::sjabloonbeheerExecute);
  manageItem->setObjectName("emplatemanagement2");
  menu->addSeparator();
  menu->addActions({store_, delete_, cancel_});
  updatePageActions();
  applyLanguage();
}

int TemplatePage::tabTextOffset() const { return kTextTemplateTab; }

void TemplatePage::applyLanguage() {
  gridRows_->setHorizontalHeaderLabels(
      {languageText(kTextDescription), languageText(kTextGlAccount),
       languageText(kTextAccountCaption), languageText(kTextJournalDebit),
       languageText(kTextJournalCredit)});
  widenColumnsToHeadings(*gridRows_);
}

void TemplatePage::activate() {
  readTemplateList();
  clearPage();
  updatePageActions();
}

void TemplatePage::clearPage() {
  const QSignalBlocker quiet(choice_);
  choice_->setCurrentIndex(0);
  choice_->setEditText({});
  typed_ = false;
  appliedBySelection_ = false;
}

void TemplatePage::updatePageActions() {
  // The page switch hides the pages not shown; the form closing hides none of them.
  for (QAction* pageAction : {store_, delete_, cancel_}) pageAction->setEnabled(!isHidden());
}

void TemplatePage::showEvent(QShowEvent* event) {
  JournalPage::showEvent(event);
  updatePageActions();
}

void TemplatePage::hideEvent(QHideEvent* event) {
  JournalPage::hideEvent(event);
  updatePageActions();
}

bool TemplatePage::eventFilter(QObject* watched, QEvent* event) {
  // Scrolling over the form must not run through the templates, each replacing the voucher.
  if (watched == choice_ && event->type() == QEvent::Wheel) return true;
  if (watched == choice_ && typed_) {
    if (Form::isFieldLeft(event)) applyTypedName();
    // Enter on a typed name: the box itself would take the first entry that matches
    // regardless of case, also where another has the exact spelling.
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        applyTypedName();
        return true;
      }
    }
  }
  return JournalPage::eventFilter(watched, event);
}

// --- the template list and applying a template -------------------------------------------------

void TemplatePage::readTemplateList() {
  const QString chosen = choice_->currentIndex() > 0 ? choice_->currentText() : QString();
  const QString shown = choice_->currentText();
  const QSignalBlocker quiet(choice_);
  choice_->clear();
  choice_->addItem(QString());
  for (const std::string& name : readTemplateNames(recordStore()))
    choice_->addItem(fromRecordText(name));
  const int kept = chosen.isEmpty() ? -1 : choice_->findText(chosen, Qt::MatchExactly);
  choice_->setCurrentIndex(kept > 0 ? kept : 0);
  // A typed name that names no template yet stays, for the management page to take over.
  if (kept <= 0) choice_->setEditText(chosen.isEmpty() ? shown : QString());
}

void TemplatePage::applyTypedName() {
  typed_ = false;
  const QString typed = choice_->currentText();
  // The exact spelling first: "Rent" and "rent" are two templates.
  int index = choice_->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
  for (int i = 1; index <= 0 && i < choice_->count(); ++i)
    if (choice_->itemText(i).compare(typed, Qt::CaseInsensitive) == 0) index = i;
  if (index > 0) applyTemplate(index);
}

void TemplatePage::applyTemplate(int index) {
  const QString name = choice_->itemText(index);
  typed_ = false;
  // A template starts a new voucher; the choice keeps its name.
  form_.annulerenExecute();
  {
    const QSignalBlocker quiet(choice_);
    choice_->setCurrentIndex(index);
  }
  const TemplateLoad load = loadTemplate(recordStore(), toRecordText(name));
  if (!load.opened) return showOpenFailure(load);
  if (load.result == TemplateLoad::Result::NotFound) {
    // Another copy of the program deleted it since the list was read.
    readTemplateList();
    clearPage();
    form_.setStatus(QString("The template \"%1\" was not found").arg(name), StatusKind::Error);
    return;
  }
  VoucherGrid& grid = form_.voucherPage().grid();
  for (int row = 1; row <= VoucherGrid::kRows; ++row)
    grid.showLine(row, load.journalTemplate.rows[static_cast<std::size_t>(row - 1)], false, false);
  grid.updateTotals();
  emit grid.changed();
}

// --- page 1 ------------------------------------------------------------------------------------

void TemplatePage::sjabloonbeheerExecute() {
  form_.clearStatus();
  name_->setText(choice_->currentText());
  withAmounts_->setChecked(true);
  showGridRows();
  form_.showPage(kTemplatePage);
  name_->setFocus(Qt::OtherFocusReason);
}

void TemplatePage::showGridRows() {
  const VoucherGrid& grid = form_.voucherPage().grid();
  const std::pair<int, VoucherGrid::Column> columns[] = {
      {kRowDescription, VoucherGrid::kDescription},
      {kRowAccount, VoucherGrid::kAccountNumber},
      {kRowCaption, VoucherGrid::kAccountCaption},
      {kRowDebit, VoucherGrid::kDebit},
      {kRowCredit, VoucherGrid::kCredit}};
  for (int row = 1; row <= VoucherGrid::kRows; ++row)
    for (auto [column, gridColumn] : columns) {
      auto* item = new QTableWidgetItem(grid.edit(row, gridColumn)->text());
      if (column == kRowDebit || column == kRowCredit)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      gridRows_->setItem(row - 1, column, item);
    }
  // The description takes the room the others leave.
  for (int column = kRowAccount; column < kGridRowsColumns; ++column)
    gridRows_->resizeColumnToContents(column);
}

QString TemplatePage::nameToChange() {
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) {
    const QString text = languageText(kTextTemplateWithoutName);
    form_.setStatus(text.isEmpty() ? QString("Enter a template name first") : text,
                    StatusKind::Error);
  }
  return name;
}

void TemplatePage::sjabloonopslaanExecute() {
  form_.clearStatus();
  const QString name = nameToChange();
  if (name.isEmpty()) return;
  const bool withAmounts = withAmounts_->isChecked();
  const VoucherGrid& grid = form_.voucherPage().grid();
  std::vector<DraftRow> rows;
  try {
    rows = withAmounts ? grid.draftRows() : rowsWithoutAmounts(grid);
  } catch (const ConversionError& e) {
    form_.setStatus(fromRecordText(e.what()), StatusKind::Error);
    return;
  }
  const TemplateChange stored =
      saveTemplate(recordStore(), templateOf(toRecordText(name), rows, withAmounts));
  if (!stored.opened) return showOpenFailure(stored);
  backToVoucherPage();
  readTemplateList();
}

void TemplatePage::sjabloonverwijderenExecute() {
  form_.clearStatus();
  const QString name = nameToChange();
  if (name.isEmpty()) return;
  const TemplateChange removed = removeTemplate(recordStore(), toRecordText(name));
  if (!removed.opened) return showOpenFailure(removed);
  readTemplateList();
  // Back on the voucher page, the choice cleared, a new voucher.
  form_.annulerenExecute();
  if (removed.result == TemplateChange::Result::NotFound)
    form_.setStatus(QString("There is no template \"%1\"").arg(name), StatusKind::Notice);
}

void TemplatePage::sjabloonannulerenExecute() {
  form_.clearStatus();
  name_->clear();
  backToVoucherPage();
}

void TemplatePage::backToVoucherPage() { form_.showPage(kVoucherPage); }

void TemplatePage::showOpenFailure(const FileOutcome& outcome) {
  desktop().showMessage(fromRecordText(outcome.message));
}

}  // namespace tallymoor
