/*
 * Runs the report form: the type, period, ledger and journal boxes pick a report, Generate either
 * prints a listing report through its template into the rich-text view or computes the trial
 * balance or balance sheet into table_ and shows it in the grid, and preview, print, RTF and PDF
 * save and copy then work on what the view shows. Each toolbar button, menu item and push button
 * is tied to one QAction, so enabling an action enables all of them. The state shared between
 * steps is table_ and bounds_ from Generate, generatedTypeText_, which preview and print put back,
 * and shownType_ with rtf_ and the paper size from the last shown report. Freezing needs a balance
 * sheet generated with freezeAllowed, then a sound integrity check, and ends by calling activate
 * again.
 */
#include "reports/forms/report_form.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocumentFragment>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

#include "administrations/admin_settings.h"
#include "integrity/integrity_check.h"
#include "period-close/period_freeze.h"
#include "platform/choice_box.h"
#include "platform/desktop.h"
#include "platform/record_text.h"
#include "platform/rich_text_view.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "record-store/whole_file_write.h"
#include "reports/forms/report_page_printer.h"
#include "reports/jobs/financial_generation.h"
#include "reports/jobs/report_choices.h"
#include "reports/jobs/report_printing.h"
#include "reports/jobs/report_save_target.h"
#include "reports/report_page_markers.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/program_texts.h"
#include "startup/session.h"

namespace tallymoor {
namespace {

// The grid's row count on activation; Generate grows it when a table has more rows, and never
// shrinks it below this.
constexpr int kTableRows = 555;
// English captions indexed by report type minus one, used by reportCaption when the current
// language has no text for a type.
constexpr const char* kTypeCaptionsEnglish[kReportTypeCount] = {
    "Trial balance",
    "Balance sheet and income statement",
    "Ledger account card",
    "Journal",
    "Debtors",
    "Creditors"};

// Collects the current language's texts the financial tables are written with, each converted to
// record text, fresh on every Generate so a language change is picked up.
FinancialTexts financialTexts() {
  auto text = [](int offset) { return toRecordText(languageText(offset)); };
  FinancialTexts texts;
  texts.accountHeading = text(kTextAccountCaption);
  texts.debit = text(kTextDebit);
  texts.credit = text(kTextCredit);
  texts.movementsHeading = text(kTextTotalsHeading);
  texts.profitLossHeading = text(kTextProfitLossHeading);
  texts.balanceHeading = text(kTextBalanceSheetHeading);
  texts.unplacedAccounts = text(kTextWarningUnplacedAccounts);
  texts.unplacedCategory = text(kTextWarningUnplacedCategory);
  texts.openingDiffers = text(kTextWarningOpeningDiffers);
  texts.closingDiffers = text(kTextWarningClosingDiffers);
  texts.closingDiffersNote = text(kTextWarningCannotFreeze);
  texts.profitOrTransferMissing = text(kTextWarningProfitOrTransferMissing);
  texts.noProfitAccount = text(kTextWarningNoProfitAccount);
  return texts;
}

// A menu item or a button that does what `action` does and is available when it is.
void followAction(QAction* item, QAction* action) {
  item->setEnabled(action->isEnabled());
  QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
  QObject::connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
}
// Same wiring for push and tool buttons, whose clicked signal stands in for triggered.
void followAction(QAbstractButton* button, QAction* action) {
  button->setEnabled(action->isEnabled());
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

// Joins template problems as "a; b; c" for one status line; an empty list gives an empty string.
QString joined(const std::vector<std::string>& problems) {
  QStringList texts;
  for (const std::string& problem : problems) texts << fromRecordText(problem);
  return texts.join("; ");
}

}  // namespace

// The actions are made first because build's menus, tool bar and buttons all follow them.
ReportForm::ReportForm(QWidget* parent) : Form("TRapport1", parent) {
  genereerrapport_ = addAction("genereerrapport", &ReportForm::genereerrapportExecute);
  afdrukvoorbeeld_ = addAction("Afdrukvoorbeeld", &ReportForm::AfdrukvoorbeeldExecute);
  afdrukken_ = addAction("Afdrukken", &ReportForm::AfdrukkenExecute);
  saveas_ = addAction("saveas", &ReportForm::saveasExecute);
  saveaspdf_ = addAction("saveaspdf", &ReportForm::saveaspdfExecute);
  selectall_ = addAction("selectall", &ReportForm::selectallExecute);
  copytoclipboard_ = addAction("copytoclipboard", &ReportForm::copytoclipboardExecute);
  freezeperiode_ = addAction("freezeperiode", &ReportForm::freezeperiodeExecute);
  sluiten_ = addAction("Sluiten", &ReportForm::SluitenExecute);
  checkadministration_ = addAction("checkadministration", &ReportForm::checkadministrationExecute);
  build();
}

// A null slot gives an action no handler; the action is parented to the form, which owns and
// deletes it.
QAction* ReportForm::addAction(const char* name, void (ReportForm::*slot)()) {
  auto* action = new QAction(name, this);
  action->setObjectName(name);
  if (slot) connect(action, &QAction::triggered, this, slot);
  return action;
}

// Each menu entry is a separate QAction that triggers and mirrors one of the form's actions, so
// disabling e.g. saveas_ greys both its menu entry and its tool button.
void ReportForm::buildMenus() {
  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  auto item = [](QMenu* menu, const char* name, const QString& text, QAction* action) {
    QAction* entry = menu->addAction(text);
    entry->setObjectName(name);
    followAction(entry, action);
    return entry;
  };
  item(file1, "Saveas1", "Save as...", saveas_);
  item(file1, "Saveaspdf1", "Save as PDF...", saveaspdf_);
  item(file1, "Afdrukvoorbeeld1", "Print preview", afdrukvoorbeeld_);
  item(file1, "Print1", "Print", afdrukken_);
  file1->addSeparator();
  item(file1, "Sluiten1", "Exit", sluiten_);
  QMenu* edit1 = menuBar()->addMenu("Edit");
  edit1->setObjectName("Edit1");
  item(edit1, "selectall1", "Select All", selectall_);
  item(edit1, "copytoclipboard1", "Copy to clipboard", copytoclipboard_);
  QMenu* actions1 = menuBar()->addMenu("Actions");
  actions1->setObjectName("Actions1");
  item(actions1, "Genereerrapport1", "Generate report", genereerrapport_);
  item(actions1, "freezeperiode1", "Freeze period", freezeperiode_);
  actions1->addSeparator();
  // Kept so applyLanguage can retitle this entry in the current language.
  checkadministration1_ =
      item(actions1, "Checkadministration1", "Check the administration", checkadministration_);
  QMenu* help1 = menuBar()->addMenu("Help");
  help1->setObjectName("Help1");
  help1->addAction("Brookfell Report help", this, &ReportForm::BrookfellReporthelp1Click)
      ->setObjectName("BrookfellReporthelp1");
  help1->addAction("Brookfell help", this, &ReportForm::Helptext1Click)->setObjectName("Helptext1");
  addStandardHelpItems(help1);
}

// The tool bar repeats the output and freeze actions; each button falls back to a style icon when
// the theme has none.
void ReportForm::buildToolBar() {
  QToolBar* bar = addFormToolBar();
  // The desktop's own icon where its theme has one, else the style's.
  auto button = [&](const char* name, const char* themeIcon, QStyle::StandardPixmap icon,
                    const char* tip, QAction* action) {
    QToolButton* b = addToolButton(bar, name, icon, tip);
    b->setIcon(QIcon::fromTheme(themeIcon, b->icon()));
    followAction(b, action);
  };
  button("ToolButton5", "window-close", QStyle::SP_DialogCloseButton, "Exit", sluiten_);
  bar->addSeparator();
  button("ToolButton4", "document-print-preview", QStyle::SP_FileDialogContentsView,
         "Print preview", afdrukvoorbeeld_);
  button("ToolButton3", "document-print", QStyle::SP_ComputerIcon, "Print", afdrukken_);
  button("ToolButton2", "document-save-as", QStyle::SP_DialogSaveButton, "Save as...", saveas_);
  button("ToolButton9", "application-pdf", QStyle::SP_FileIcon, "Save as PDF...", saveaspdf_);
  bar->addSeparator();
  button("ToolButton8", "edit-select-all", QStyle::SP_FileDialogListView, "Select All", selectall_);
  button("ToolButton7", "edit-copy", QStyle::SP_FileLinkIcon, "Copy to clipboard",
         copytoclipboard_);
  bar->addSeparator();
  button("ToolButton10", "object-locked", QStyle::SP_DialogApplyButton, "Freeze period",
         freezeperiode_);
}

// Builds the menus, tool bar, the row of choice boxes, the button row with progress bar, and the
// grid and view stacked below, of which only one is visible at a time.
void ReportForm::build() {
  buildMenus();
  buildToolBar();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* choices = new QHBoxLayout;
  // Each box is editable for typing, but NoInsert keeps typed text out of the item list; leaving
  // the line edit runs leaveBox.
  auto box = [&](QLabel*& label, const char* labelName, const QString& caption, QComboBox*& combo,
                 const char* name, int minimumWidth) {
    label = addLabel(central, labelName, caption);
    combo = new QComboBox(central);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(minimumWidth);
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
            [this, combo] { leaveBox(combo); });
    label->setBuddy(combo);
    choices->addWidget(label);
    choices->addWidget(combo);
  };
  // Order on screen: report type, period, ledger account, journal.
  box(label2_, "label2", "Report selection", comboBox4_, "ComboBox4", 300);
  box(boekjaar_, "Boekjaar", "Book period", comboBox1_, "ComboBox1", 110);
  box(label1_, "Label1", "Ledger", comboBox3_, "ComboBox3", 260);
  box(label4_, "Label4", "Journal", comboBox2_, "ComboBox2", 160);
  choices->addStretch();
  layout->addLayout(choices);

  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const QString& text, QAction* action) {
    auto* b = new QPushButton(text, central);
    b->setObjectName(name);
    if (action) followAction(b, action);
    buttons->addWidget(b);
    return b;
  };
  button1_ = button("Button1", "Generate report", genereerrapport_);
  afdrukvoorbeeldbutton_ = button("Afdrukvoorbeeldbutton", "Print preview", afdrukvoorbeeld_);
  // Print goes through Button2Click instead of the afdrukken_ action, so this button stays enabled
  // and can say that nothing was generated yet.
  button2_ = button("Button2", "Print", nullptr);
  connect(button2_, &QPushButton::clicked, this, &ReportForm::Button2Click);
  freezebutton1_ = button("freezebutton1", "Freeze period", freezeperiode_);
  button3_ = button("Button3", "Exit", sluiten_);
  progressBar1_ = new QProgressBar(central);
  progressBar1_->setObjectName("ProgressBar1");
  progressBar1_->setRange(0, 100);
  progressBar1_->setVisible(false);
  buttons->addWidget(progressBar1_, 1);
  buttons->addStretch();
  layout->addLayout(buttons);

  // Cells are read-only; the grid only displays the computed table.
  stringGrid1_ = new QTableWidget(kTableRows, static_cast<int>(kReportColumns), central);
  stringGrid1_->setObjectName("StringGrid1");
  stringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stringGrid1_->horizontalHeader()->hide();
  stringGrid1_->verticalHeader()->hide();
  layout->addWidget(stringGrid1_, 1);
  view_ = new RichTextView(central);
  view_->setObjectName("RichEdit1");
  view_->setLineWrapMode(QTextEdit::NoWrap);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(view_, 1);
  setCentralWidget(central);

  setTabChain({comboBox4_, comboBox1_, comboBox3_, comboBox2_, button1_, afdrukvoorbeeldbutton_,
               button2_, button3_, view_});
  // Changing the report type shows or hides the boxes that type uses.
  connect(comboBox4_, &QComboBox::currentIndexChanged, this, &ReportForm::ComboBox4Change);
  // The journals offered are those of the period chosen.
  connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this] {
    if (chosenType() == ReportType::Journal) fillJournalChoices();
  });
  resize(1100, 720);
}

// Captions are replaced by position, and only for items that exist, so a box holding fewer items
// than kReportTypeCount is not overrun.
void ReportForm::applyLanguage() {
  checkadministration1_->setText(fromRecordText(programText(ProgramText::CheckAdministration)));
  for (int type = 1; type <= kReportTypeCount; ++type)
    if (type - 1 < comboBox4_->count()) comboBox4_->setItemText(type - 1, reportCaption(type));
}

// Types are counted from 1, e.g. type 2 with no language text gives "2. Balance sheet and income
// statement".
QString ReportForm::reportCaption(int type) const {
  return QString::number(type) + ". " +
         languageTextOr(kTextReportTypeCaptions[type - 1], kTypeCaptionsEnglish[type - 1]);
}

// Once the text is tidied, a box with items but no current index falls back to item 0, so Generate
// does not see an empty choice while items exist.
void ReportForm::leaveBox(QComboBox* box) {
  keepOnlyItemText(*box);
  if (box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
}

void ReportForm::setOutputActions(bool print, bool saveAndPreview, bool selectAndCopy) {
  afdrukken_->setEnabled(print);
  saveas_->setEnabled(saveAndPreview);
  saveaspdf_->setEnabled(saveAndPreview);
  selectall_->setEnabled(selectAndCopy);
  copytoclipboard_->setEnabled(selectAndCopy);
}

// Resetting shownType_ makes save and print return early until a report is shown again.
void ReportForm::clearOutput() {
  view_->clear();
  rtf_.clear();
  pages_ = 0;
  shownType_.reset();
}

// Resets the whole form to its freshly opened state: status, output, table, grid, all boxes and
// actions.
void ReportForm::activate() {
  clearStatus();
  clearOutput();
  table_.clear();
  stringGrid1_->clearContents();
  stringGrid1_->setRowCount(kTableRows);
  generatedTypeText_.clear();
  freezeAvailable_ = false;
  {
    // Signals are blocked so refilling the type box does not run ComboBox4Change half way; it is
    // run once explicitly below.
    QSignalBlocker quiet(comboBox4_);
    comboBox4_->clear();
    for (int type = 1; type <= kReportTypeCount; ++type) comboBox4_->addItem(reportCaption(type));
    comboBox4_->setCurrentIndex(0);
  }
  ReportChoices lists;
  {
    // The main menu hands over "GLA;FRZ"; the lists are read inside it and it closes here.
    FileSet handedOver(recordStore(), FileSet::Adopt{});
    lists = readReportChoices(recordStore(), currentSettings());
  }
  comboBox1_->clear();
  for (const std::string& period : lists.periods) comboBox1_->addItem(fromRecordText(period));
  // An empty list leaves no current item, so Generate refuses with the empty-box message.
  comboBox1_->setCurrentIndex(comboBox1_->count() > 0 ? 0 : -1);
  comboBox3_->clear();
  for (const std::string& account : lists.accounts) comboBox3_->addItem(fromRecordText(account));
  comboBox3_->setCurrentIndex(comboBox3_->count() > 0 ? 0 : -1);
  comboBox2_->clear();
  // Preview, freeze and all output actions stay off until a Generate succeeds.
  afdrukvoorbeeld_->setEnabled(false);
  freezeperiode_->setEnabled(false);
  setOutputActions(false, false, false);
  ComboBox4Change();
  // The table shows once a trial balance or balance sheet is generated.
  stringGrid1_->setVisible(false);
  view_->setVisible(true);
  // Failing to read the lists is reported on the status line only after the form is reset, so the
  // boxes are left empty.
  if (!lists.opened) setStatus(fromRecordText(lists.message), StatusKind::Error);
}

// Maps the box text, not the index, back to a type, so typed text matching no caption gives no
// type.
std::optional<ReportType> ReportForm::chosenType() const {
  return reportTypeOfCaption(toRecordText(comboBox4_->currentText()));
}

void ReportForm::ComboBox4Change() {
  const std::optional<ReportType> type = chosenType();
  // The period box also shows when the text is no known type.
  const bool period = !type || usesPeriod(*type);
  boekjaar_->setVisible(period);
  comboBox1_->setVisible(period);
  label1_->setVisible(type == ReportType::LedgerCard);
  comboBox3_->setVisible(type == ReportType::LedgerCard);
  label4_->setVisible(type == ReportType::Journal);
  comboBox2_->setVisible(type == ReportType::Journal);
  if (type == ReportType::Journal) fillJournalChoices();
}

// Reads the journals of the period now in the period box; on a read failure the box stays empty
// and the message is shown.
void ReportForm::fillJournalChoices() {
  const JournalChoices choices =
      readJournalChoices(recordStore(), toRecordText(comboBox1_->currentText()), currentSettings());
  comboBox2_->clear();
  if (!choices.opened) {
    desktop().showMessage(fromRecordText(choices.message));
    return;
  }
  for (const std::string& journal : choices.journals) comboBox2_->addItem(fromRecordText(journal));
  comboBox2_->setCurrentIndex(0);
}

// Checks the boxes, then either prints a listing report straight into the view or computes a
// financial table into the grid; preview, print and freeze for that table come only after it.
void ReportForm::genereerrapportExecute() {
  if (comboBox4_->currentText().isEmpty() || comboBox1_->currentText().isEmpty()) {
    desktop().showMessage("Combobox is emty");
    return;
  }
  clearStatus();
  clearOutput();
  const std::optional<ReportType> type = chosenType();
  if (!type) {
    setStatus(fromRecordText(programText(ProgramText::ReportNotInList)), StatusKind::Error);
    return;
  }
  // A period typed in without leaving the box (Generate from the Actions menu) would be
  // computed on top of the last freeze, whichever period that closed: only a listed one is.
  if (usesPeriod(*type) && comboBox1_->findText(comboBox1_->currentText()) < 0) {
    setStatus(fromRecordText(programText(ProgramText::PeriodNotInList))
                  .replace("%1", comboBox1_->currentText()),
              StatusKind::Error);
    return;
  }
  // Recorded before the outcome is known; preview and print use it to restore the type box to what
  // was generated.
  generatedTypeText_ = comboBox4_->currentText();
  freezeAvailable_ = false;
  freezeperiode_->setEnabled(false);
  // Listing reports need no table; a successful showReport makes every output action available.
  if (!isFinancial(*type)) {
    afdrukvoorbeeld_->setEnabled(false);
    if (showReport(*type)) setOutputActions(true, true, true);
    return;
  }
  table_.clear();
  stringGrid1_->clearContents();
  afdrukvoorbeeld_->setEnabled(false);
  setOutputActions(false, false, false);
  // The texts passed in are the ones the table's headings and warnings are written with.
  const FinancialGeneration generated = generateFinancialTable(
      recordStore(), static_cast<FinancialReport>(*type), toRecordText(comboBox1_->currentText()),
      currentSettings(), financialTexts());
  if (!generated.opened) {
    desktop().showMessage(fromRecordText(generated.message));
    return;
  }
  // A refusal leaves table_ empty, so preview and freeze stay off.
  if (!generated.refusal.empty()) {
    setStatus(fromRecordText(generated.refusal), StatusKind::Error);
    return;
  }
  table_ = generated.table;
  bounds_ = generated.bounds;
  // E.g. a 700-row table sets 700 rows, while a 40-row table keeps 555.
  stringGrid1_->setRowCount(std::max(kTableRows, static_cast<int>(table_.size())));
  for (std::size_t r = 0; r < table_.size(); ++r)
    for (std::size_t c = 0; c < kReportColumns; ++c)
      stringGrid1_->setItem(static_cast<int>(r), static_cast<int>(c),
                            new QTableWidgetItem(fromRecordText(table_[r][c])));
  stringGrid1_->resizeColumnsToContents();
  view_->setVisible(false);
  stringGrid1_->setVisible(true);
  afdrukvoorbeeld_->setEnabled(true);
  // Only a balance sheet can unlock the freeze, and only when its computation allowed it.
  freezeAvailable_ = *type == ReportType::BalanceSheet && generated.freezeAllowed;
  freezeperiode_->setEnabled(freezeAvailable_);
}

// Builds a print request from the boxes as they are now, plus table_ and bounds_ for the financial
// reports, and on success loads the resulting RTF into the view.
bool ReportForm::showReport(ReportType type) {
  ReportPrintRequest request;
  request.type = type;
  request.typeCaption = toRecordText(comboBox4_->currentText());
  request.periodLabel = toRecordText(comboBox1_->currentText());
  request.account = toRecordText(comboBox3_->currentText());
  request.journal = toRecordText(comboBox2_->currentText());
  request.table = &table_;
  request.bounds = bounds_;
  request.today = DateToText(today());
  request.time = toRecordText(QTime::currentTime().toString("HH:mm"));
  // The print runs on the GUI thread, so the bar is repainted at once; otherwise the percentage
  // would show only after printing.
  request.progress = [this](int percent) {
    progressBar1_->setVisible(true);
    progressBar1_->setValue(percent);
    progressBar1_->repaint();
  };
  const ReportPrint printed =
      printReport(recordStore(), request, currentSettings(), session().systemParameters);
  progressBar1_->setVisible(false);
  if (!printed.opened) {
    desktop().showMessage(fromRecordText(printed.message));
    return false;
  }
  // Failures are checked in order: files not opened, template too large or with a too long line,
  // then a refusal; in each case nothing of the previous output is loaded.
  if (printed.templateFault) {
    setStatus(templateFaultText(type, *printed.templateFault), StatusKind::Error);
    return false;
  }
  if (!printed.refusal.empty()) {
    setStatus(fromRecordText(printed.refusal), StatusKind::Error);
    return false;
  }
  rtf_ = printed.report.rtf;
  pages_ = printed.report.pages;
  paperWidth_ = printed.paperWidth;
  paperHeight_ = printed.paperHeight;
  shownType_ = type;
  view_->loadRtf(QByteArray(rtf_.data(), static_cast<qsizetype>(rtf_.size())));
  stringGrid1_->setVisible(false);
  view_->setVisible(true);
  // Template problems do not stop the report; it is shown and the problems are listed as a
  // warning.
  if (!printed.report.problems.empty())
    setStatus("The report template " + QString(reportTemplateName(type)) +
                  " has faults: " + joined(printed.report.problems),
              StatusKind::Warning);
  return true;
}

// The limit is shown in KiB by integer division by 1024; %3 is the offending line from the fault.
QString ReportForm::templateFaultText(ReportType type, const TemplateSizeFault& fault) const {
  const bool tooLarge = fault.kind == TemplateSizeFault::Kind::TooLarge;
  return fromRecordText(programText(tooLarge ? ProgramText::TemplateTooLarge
                                             : ProgramText::TemplateLineTooLong))
      .replace("%1", reportTemplateName(type))
      .replace("%2", QString::number((tooLarge ? kMaxTemplateBytes : kMaxTemplateLineBytes) / 1024))
      .replace("%3", QString::number(fault.line));
}

// Puts the type box back to the generated caption, so a type picked since Generate cannot be
// previewed against a table made for another one.
void ReportForm::AfdrukvoorbeeldExecute() {
  if (generatedTypeText_.isEmpty()) return;
  comboBox4_->setEditText(generatedTypeText_);
  comboBox4_->setCurrentIndex(comboBox4_->findText(generatedTypeText_));
  const std::optional<ReportType> type = chosenType();
  // Listing reports were already shown by Generate; only a financial table is reprinted here.
  if (!type || !isFinancial(*type) || table_.empty()) return;
  clearStatus();
  if (showReport(*type)) setOutputActions(true, true, true);
}

void ReportForm::Button2Click() {
  if (generatedTypeText_.isEmpty()) {
    setStatus("Generate a report first; then it can be printed.", StatusKind::Warning);
    return;
  }
  AfdrukkenExecute();
}

// A negative page count from printReportPages means the printer did not start; the outcome is only
// reported in the status line.
bool ReportForm::printShown(QPrinter& printer) {
  // The painter works on the whole sheet; the margins are the report's own.
  printer.setFullPage(true);
  const int sheets = printReportPages(printer, *view_);
  if (sheets < 0) {
    setStatus("The report could not be printed: the printer did not start.", StatusKind::Error);
    return false;
  }
  return true;
}

// The type comes from generatedTypeText_, not the box, and shownType_ decides the orientation of
// the printer.
void ReportForm::AfdrukkenExecute() {
  if (generatedTypeText_.isEmpty()) return;
  const std::optional<ReportType> generated = reportTypeOfCaption(toRecordText(generatedTypeText_));
  if (!generated) return;
  // The trial balance and the balance sheet are printed from a fresh preview.
  if (isFinancial(*generated)) AfdrukvoorbeeldExecute();
  // A preview that failed leaves shownType_ empty, so nothing is printed.
  if (!shownType_) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(printsLandscape(*shownType_) ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
  // A cancelled print dialog prints nothing and says nothing.
  if (!desktop().printDialog(printer)) return;
  printShown(printer);
}

// E.g. "year" with suffix "rtf" becomes "year.rtf"; "year.txt" keeps its own suffix.
std::optional<QString> ReportForm::chooseSaveFile(const QString& title, const QString& filter,
                                                  const QString& suffix) {
  const std::optional<QString> chosen = desktop().saveFileName({title, filter, {}, {}});
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  QString path = *chosen;
  if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
  // A path that names one of the program's own files is refused on the status line and never
  // overwritten.
  if (isProgramFile(QFile::encodeName(path).toStdString(), programPlacesOf(recordStore()))) {
    setStatus(fromRecordText(programText(ProgramText::SaveTargetIsProgramFile)).replace("%1", path),
              StatusKind::Error);
    return std::nullopt;
  }
  // Yes, No and Cancel are offered; anything but Yes abandons the save.
  if (QFileInfo::exists(path) &&
      desktop().ask("File already exists, overwrite ?", kButtonYes | kButtonNo | kButtonCancel) !=
          Answer::Yes)
    return std::nullopt;
  return path;
}

// A nonzero result of writeWholeFile is taken as an errno value and turned into the system's error
// text for the target.
bool ReportForm::saveWhole(const QString& path, std::string_view contents) {
  const std::string target = QFile::encodeName(path).toStdString();
  if (int error = writeWholeFile(target, contents)) {
    setStatus("The report was not saved: " +
                  fromRecordText(systemErrorText(errorCodeFromErrno(error, target))),
              StatusKind::Error);
    return false;
  }
  setStatus("Saved " + path, StatusKind::Notice);
  return true;
}

void ReportForm::saveasExecute() {
  if (!shownType_) return;
  const std::optional<QString> path =
      chooseSaveFile("Save as...", "Richtext files (.RTF)|*.rtf", "rtf");
  if (!path) return;
  std::vector<std::string> lines;
  // The view's RTF lines are passed with the printed paper size to rtfLinesForSaving, and the
  // result is joined with CRLF line ends.
  for (const QString& line : view_->rtfLines()) lines.push_back(line.toStdString());
  std::string text;
  for (const std::string& line : rtfLinesForSaving(std::move(lines), paperWidth_, paperHeight_))
    text += line + "\r\n";
  // Marking the document unmodified happens only after the whole file was written.
  if (saveWhole(*path, text)) view_->document()->setModified(false);
}

void ReportForm::saveaspdfExecute() {
  if (!shownType_) return;
  const std::optional<QString> path =
      chooseSaveFile("Save as PDF...", "PDF files (.PDF)|*.pdf", "pdf");
  if (!path) return;
  // The same pages as the print, made in memory and then written whole.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    // The writer lives in its own scope so it is destroyed, and the PDF finished, before the
    // buffer is read.
    QPdfWriter writer(&pdf);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(printsLandscape(*shownType_) ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    // Zero margins match printShown's full-page printing, where the report supplies its own
    // margins.
    writer.setPageMargins(QMarginsF());
    if (printReportPages(writer, *view_) < 0) {
      setStatus("The report could not be made into a PDF.", StatusKind::Error);
      return;
    }
  }
  saveWhole(*path,
            std::string_view(pdf.data().constData(), static_cast<std::size_t>(pdf.data().size())));
}

void ReportForm::selectallExecute() { view_->selectAll(); }

// Freezes the period of the balance sheet in table_, after a whole-administration check, and then
// shows the form anew.
void ReportForm::freezeperiodeExecute() {
  if (!freezeAvailable_ || table_.empty()) return;
  clearStatus();
  // A period is closed only over an administration the check finds whole.
  const IntegrityShown check = showIntegrity();
  // NotRun already showed a message, so only Faults adds a status text; either way nothing is
  // frozen.
  if (check != IntegrityShown::Sound) {
    if (check == IntegrityShown::Faults)
      setStatus(fromRecordText(programText(ProgramText::FreezeRefusedByCheck)), StatusKind::Error);
    return;
  }
  // The label the balance sheet was made for, whatever the period box shows now.
  const std::string label = table_[0][5].substr(0, 11);
  const PeriodFreeze result =
      freezePeriod(recordStore(), label, {session().userId(), programClock().timestamp()});
  if (!result.opened) {
    desktop().showMessage(fromRecordText(result.message));
    return;
  }
  if (!result.failure.empty()) {
    setStatus(fromRecordText(result.failure), StatusKind::Error);
    return;
  }
  // Each refusal is shown; voucher refusals come as messages, the rest on the status line, where a
  // later one overwrites an earlier one.
  for (FreezeRefusal refusal : result.refusals) {
    switch (refusal) {
      case FreezeRefusal::InvoicesWithoutVoucher:
        desktop().showMessage(languageText(kTextInvoicesWithoutVoucher));
        break;
      case FreezeRefusal::PaymentsWithoutVoucher:
        desktop().showMessage(languageText(kTextPaymentsWithoutVoucher));
        break;
      case FreezeRefusal::AlreadyFrozen:
        setStatus(fromRecordText(programText(ProgramText::FreezeRefusedFrozen)), StatusKind::Error);
        break;
      case FreezeRefusal::NotNextPeriod:
      case FreezeRefusal::NoPeriod:
      case FreezeRefusal::NotAllowed:
        // The store's own problem text wins; the unbalanced text is only the fallback when it is
        // empty.
        setStatus(fromRecordText(result.problem.empty()
                                     ? programText(ProgramText::FreezeRefusedUnbalanced)
                                     : result.problem),
                  StatusKind::Error);
        break;
    }
  }
  // Only an actual freeze goes on to disable the action and refresh the form.
  if (!result.frozen()) return;
  freezeAvailable_ = false;
  freezeperiode_->setEnabled(false);
  // activate clears the status, so the success notice is set after it; index 1 selects the second
  // report type.
  auto shownAgain = [this] {
    activate();
    comboBox4_->setCurrentIndex(1);
    setStatus(" freeze succesful ", StatusKind::Notice);
  };
  // With a completion set, it decides when the form is shown again; without one the form is
  // refreshed at once.
  if (freezeCompleted_)
    freezeCompleted_(result.newYear, shownAgain);
  else
    shownAgain();
}

// Sound leaves the view as it was; Faults replaces the output with the fault list; NotRun only
// shows the read failure.
ReportForm::IntegrityShown ReportForm::showIntegrity() {
  const IntegrityReport check = checkIntegrity(recordStore(), currentSettings());
  if (!check.opened) {
    desktop().showMessage(fromRecordText(check.message));
    return IntegrityShown::NotRun;
  }
  if (check.ok()) return IntegrityShown::Sound;
  // The faults take the place of a report, one a line, to be read, copied or printed.
  clearOutput();
  const QString heading = fromRecordText(programText(ProgramText::AdministrationFaults))
                              .replace("%1", QString::number(check.faults.size()));
  QString list = heading + "\n";
  // Each fault line has its place, two spaces, then its text.
  for (const IntegrityFault& fault : check.faults)
    list += "\n" + fromRecordText(fault.where) + "  " + fromRecordText(fault.text);
  view_->setPlainText(list);
  stringGrid1_->setVisible(false);
  view_->setVisible(true);
  afdrukvoorbeeld_->setEnabled(false);
  // The list is plain text with no shown report, so only select and copy stay on; shownType_ was
  // reset, so save and print return early.
  setOutputActions(false, false, true);
  setStatus(heading, StatusKind::Error);
  return IntegrityShown::Faults;
}

// Writes nothing; a sound check is confirmed on the status line, and faults were already reported
// by showIntegrity.
void ReportForm::checkadministrationExecute() {
  clearStatus();
  if (showIntegrity() == IntegrityShown::Sound)
    setStatus(fromRecordText(programText(ProgramText::AdministrationSound)), StatusKind::Notice);
}

// Copies only a selection, as HTML with a plain-text alternative; nothing is copied without one.
void ReportForm::copytoclipboardExecute() {
  const QTextCursor cursor = view_->textCursor();
  if (!cursor.hasSelection()) return;
  desktop().setClipboardRichText(cursor.selection().toHtml(), cursor.selection().toPlainText());
}

}  // namespace tallymoor
