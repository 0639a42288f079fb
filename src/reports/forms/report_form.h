#pragma once
// TRapport1: the report form. Chooses a report and its period (and the account of a ledger
// card or the journal of a journal report), generates it, shows it as it prints, prints it
// page by page, saves it as RTF or PDF and copies it. The trial balance and the balance
// sheet are first computed into the report table; the preview prints that table through the
// report's template.

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <optional>

#include "platform/form.h"
#include "reports/financial_tables.h"
#include "reports/jobs/report_types.h"
#include "reports/period_bounds.h"
#include "reports/report_template.h"

class QAction;
class QPrinter;

namespace tallymoor {

class RichTextView;

class ReportForm : public Form {
  Q_OBJECT
 public:
  explicit ReportForm(QWidget* parent = nullptr);

  QString helpMarker() const override { return "<RAP00>"; }
  void applyLanguage() override;

  // The report table's rows as Generate filled them (trial balance and balance sheet).
  const ReportTable& reportTable() const { return table_; }
  // The RTF the engine wrote for the report now shown; empty before a report is shown.
  const std::string& reportRtf() const { return rtf_; }
  int reportPages() const { return pages_; }
  // Whether the period just reported may be frozen (the balance sheet's computation).
  bool freezeAvailable() const { return freezeAvailable_; }
  RichTextView* view() const { return view_; }

  // What follows a freeze: the settings taken up by the forms that show them and, when the
  // book year rolled over (`newYear`), the new year's periods shown; then `shownAgain` shows
  // this form anew with the freeze said on its status line.
  using FreezeCompletion = std::function<void(bool newYear, std::function<void()> shownAgain)>;
  void setFreezeCompletion(FreezeCompletion completion) {
    freezeCompleted_ = std::move(completion);
  }

 public slots:
  void genereerrapportExecute();
  void AfdrukvoorbeeldExecute();
  void AfdrukkenExecute();
  // The Print button: before any Generate there is nothing to print.
  void Button2Click();
  void saveasExecute();
  void saveaspdfExecute();
  void selectallExecute();
  void copytoclipboardExecute();
  void SluitenExecute() { close(); }
  // Freezes the period the balance sheet was made for, after checking the administration.
  void freezeperiodeExecute();
  // Checks the administration and lists what is wrong with it in the view; writes nothing.
  void checkadministrationExecute();
  void BrookfellReporthelp1Click() { showHelp(helpMarker()); }
  void Helptext1Click() { showHelp({}); }
  // A new report type: the boxes that type needs.
  void ComboBox4Change();

 protected:
  void activate() override;

 private:
  void build();
  void buildMenus();
  void buildToolBar();
  QAction* addAction(const char* name, void (ReportForm::*slot)());
  void setOutputActions(bool print, bool saveAndPreview, bool selectAndCopy);
  std::optional<ReportType> chosenType() const;
  // A box left with a text that is none of its items selects its first item.
  void leaveBox(QComboBox* box);
  void fillJournalChoices();
  // Prints the chosen report through its template into the view; false when it could not.
  bool showReport(ReportType type);
  void clearOutput();
  // Prints the shown report to `printer` with the report's orientation; false when nothing
  // could be printed (said in the status line).
  bool printShown(QPrinter& printer);
  QString reportCaption(int type) const;
  // Why the template of `type` is not printed from, naming it.
  QString templateFaultText(ReportType type, const TemplateSizeFault& fault) const;
  // Runs the integrity check. Its faults are shown in the view, with their number on the
  // status line; files that could not be opened are said in a message.
  enum class IntegrityShown { Sound, Faults, NotRun };
  IntegrityShown showIntegrity();
  // The file a report is saved to: chosen in the save dialog, given `suffix` when it has none,
  // and confirmed when it exists; none when the person cancels or declines.
  std::optional<QString> chooseSaveFile(const QString& title, const QString& filter,
                                        const QString& suffix);
  // Writes a saved report whole and says in the status line how it went.
  bool saveWhole(const QString& path, std::string_view contents);

  ReportTable table_;
  PeriodBounds bounds_;
  // The type box's text at the last Generate, put back by preview and print.
  QString generatedTypeText_;
  std::optional<ReportType> shownType_;
  std::string rtf_;
  int pages_ = 0;
  int paperWidth_ = 0;
  int paperHeight_ = 0;
  bool freezeAvailable_ = false;
  FreezeCompletion freezeCompleted_;

  QComboBox* comboBox4_;  // report type
  QComboBox* comboBox1_;  // period
  QComboBox* comboBox3_;  // GL account (ledger card)
  QComboBox* comboBox2_;  // journal (journal report)
  QLabel* label2_;
  QLabel* boekjaar_;
  QLabel* label1_;
  QLabel* label4_;
  QPushButton* button1_;
  QPushButton* afdrukvoorbeeldbutton_;
  QPushButton* button2_;
  QPushButton* freezebutton1_;
  QPushButton* button3_;
  QProgressBar* progressBar1_;
  QTableWidget* stringGrid1_;
  RichTextView* view_;

  QAction* genereerrapport_;
  QAction* afdrukvoorbeeld_;
  QAction* afdrukken_;
  QAction* saveas_;
  QAction* saveaspdf_;
  QAction* selectall_;
  QAction* copytoclipboard_;
  QAction* freezeperiode_;
  QAction* sluiten_;
  QAction* checkadministration_;
  QAction* checkadministration1_;
};

}  // namespace tallymoor
