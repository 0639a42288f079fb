#pragma once
// Page 1 of the journalizing form: stores the voucher grid as a named template and deletes
// templates; the template choice above the pages applies one to a new voucher.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "journal/forms/journal_page.h"
#include "record-store/record_table.h"

namespace tallymoor {

class JournalForm;

class TemplatePage : public JournalPage {
  Q_OBJECT
 public:
  TemplatePage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<JVT00>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  // The template list is read anew each time the form opens.
  void activate() override;
  // New: the template choice is cleared.
  void clearPage() override;

 public slots:
  // Button4: shows this page with the chosen template's name and amounts kept.
  void sjabloonbeheerExecute();
  // Button1: stores the voucher grid under the name in Edit2.
  void sjabloonopslaanExecute();
  // Button2: deletes the template named in Edit2.
  void sjabloonverwijderenExecute();
  // Button3: back to the voucher page, the name cleared.
  void sjabloonannulerenExecute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Fills the choice with every template name, keeping the chosen one when it is still
  // there; signals are held back, so refilling applies nothing.
  void readTemplateList();
  // New, then the rows of the template chosen at `index` of the choice in the grid.
  void applyTemplate(int index);
  // A name typed into the choice that matches an entry regardless of case applies it.
  void applyTypedName();
  // The grid's rows as page 1 shows them, greyed: what a store would keep.
  void showGridRows();
  // The name in Edit2, or empty with the no-name text on the status line.
  QString nameToChange();
  void backToVoucherPage();
  // Store, delete and cancel work on the name page 1 shows: only while it is shown.
  void updatePageActions();
  void showOpenFailure(const FileOutcome& outcome);

  JournalForm& form_;
  QComboBox* choice_;          // ComboBox11
  QLineEdit* name_;            // Edit2
  QRadioButton* withAmounts_;  // RadioButton1
  QRadioButton* noAmounts_;    // RadioButton2
  QTableWidget* gridRows_;     // the voucher grid, greyed
  QAction* manage_;            // sjabloonbeheer
  QAction* store_;             // sjabloonopslaan
  QAction* delete_;            // sjabloonverwijderen
  QAction* cancel_;            // sjabloonannuleren
  // The choice's text was typed since the last template was applied.
  bool typed_ = false;
  // The choice's index changed by a selection that applied its template already; the
  // activation signal that follows it must not apply it a second time.
  bool appliedBySelection_ = false;
};

}  // namespace tallymoor
