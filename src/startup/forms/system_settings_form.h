#pragma once
// Tsystemscherm: the settings of the whole installation. Loads the system parameters at
// creation into the session's single in-memory copy, edits them and writes them back.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <vector>

#include "platform/record_form.h"
#include "records/system_parameters_record.h"

class QAction;
class QMenu;

namespace tallymoor {

class SystemSettingsForm : public RecordForm {
  Q_OBJECT
 public:
  explicit SystemSettingsForm(QWidget* parent = nullptr);
  QString helpMarker() const override { return "<SYS00>"; }
  // Shows the messages that came up while an outer set was open (at program start, the
  // start-up set), once no set is open: no file stays locked while a person reads them.
  void showPendingMessages();
  // Once per run, after a load or save found no language in the language file: a sentence
  // that names the file; empty otherwise, and after it was taken.
  QString takeLanguageNotice();

 public slots:
  // Reads the record and the installation language and fills the form (FormCreate).
  void FormCreate();
  void opslaanExecute();
  void AnnulerenExecute();
  // Entering the directory field: a file dialog picks the directory of an "admin.vlt".
  void Edit9Enter();
  void CheckBox1Click();
  void CheckBox2Click();
  void CheckBox4Click();
  void CheckBox5Click();
  // Changing decimals, currency or either sample refreshes both samples.
  void refreshSamples();
  void ComboBox1Change();
  void ComboBox1Exit();
  void BrookfellHelp1Click() { showHelp({}); }
  // The home page in the language chosen on the form.
  void Brookfellhomepage1Click() override;

 protected:
  void activate() override;
  // Esc is the Cancel action: the stored values come back before the form closes.
  bool previewKey(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The fields as the record will hold them, on top of the in-memory record; a rate that
  // is no number is a ConversionError. Nothing changes.
  SystemParametersRecord recordFromFields() const;
  // Save steps inside an open set: write the record, then make it the in-memory one and
  // load its language.
  void storeRecord(const SystemParametersRecord& record);
  void loadRecord();
  // The Cancel action without the close: most fields from the in-memory record.
  void putStoredValuesBack();
  void fillFromRecord();
  // Keeps the language notice, the first time in the run.
  void noteMissingLanguage();
  void applyVisibility();

  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QLineEdit* edit3_;
  QLineEdit* edit4_;
  QLineEdit* edit14_;
  QLineEdit* edit5_;
  QLineEdit* edit6_;
  QLineEdit* edit7_;
  QLineEdit* edit8_;
  QLineEdit* edit17_;
  QLineEdit* edit9_;
  QLineEdit* edit15_;
  QLineEdit* edit16_;
  QComboBox* comboBox1_;
  QComboBox* comboBox2_;
  QComboBox* comboBox3_;
  QCheckBox* checkBox1_;
  QCheckBox* checkBox2_;
  QCheckBox* checkBox3_;
  QCheckBox* checkBox4_;
  QCheckBox* checkBox5_;
  QCheckBox* checkBox6_;
  QCheckBox* checkBox7_;
  QRadioButton* radioButton1_;
  QRadioButton* radioButton2_;
  // Names and rates of the two tax groups, with their labels.
  std::array<QLineEdit*, 3> taxNames1_{}, taxRates1_{}, taxNames2_{}, taxRates2_{};
  std::array<QLabel*, 6> taxLabels1_{}, taxLabels2_{};
  QLabel* label9_;
  QLabel* label16_;
  struct PendingMessage {
    QString message;
    QString url;
  };
  std::vector<PendingMessage> pending_;
  // The controls that show one member each. The directory, the tax group boxes, the
  // amount format and the tips and news are mapped by hand: each stands for more than a
  // member, or a member for more than one control.
  const RecordFieldTable<SystemParametersRecord> fields_;
  // The names and rates of each tax group, read only while the group's box is checked.
  const RecordFieldTable<SystemParametersRecord> taxFields1_;
  const RecordFieldTable<SystemParametersRecord> taxFields2_;
  bool languageMissingNoted_ = false;
  QString languageNotice_;
};

}  // namespace tallymoor
