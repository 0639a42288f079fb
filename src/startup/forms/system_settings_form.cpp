/*
 * Edits the one system parameters record, held at position 0 of the SYS file and in the session.
 * Three field tables bind controls, by the object names the constructor gives them, to record
 * members: showRecord fills the controls from a record, and recordFromControls builds a record
 * back from them. The constructor ends in loadRecord, which reads the record or, when the SYS file
 * is empty, stores a first one, then loads the language. A save converts every control first,
 * checks a changed directory, then writes the record inside an open file set. Messages queued
 * during a load are shown only when no file set is open, and any close puts the stored values back
 * into the controls.
 */
#include "startup/forms/system_settings_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "platform/desktop.h"
#include "platform/number_text.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/installation_language_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_loader.h"
#include "startup/session.h"
#include "startup/system_settings.h"
#include "startup/web_pages.h"

namespace tallymoor {
namespace {

// The currency symbols offered, as stored (Windows-1252).
const char kCurrencies[] = {'$', '\xA3', '\x80', '\xA5'};

using Record = SystemParametersRecord;

// The value lists of ComboBox2 and ComboBox3 are in the same order as the items the constructor
// adds to those combo boxes, and Edit15 and Edit16 take widths 10 and 20, the lengths
// recordFromFields cuts savedBy and savedAt to.
RecordFieldTable<Record> systemFields() {
  return {
      textField<Record>("Edit1", &Record::buyerName, 50),
      textField<Record>("Edit2", &Record::address, 30),
      textField<Record>("Edit3", &Record::zipCode, 15),
      textField<Record>("Edit4", &Record::town, 30),
      textField<Record>("Edit14", &Record::region, 30),
      textField<Record>("Edit5", &Record::country, 30),
      textField<Record>("Edit6", &Record::telephone, 20),
      textField<Record>("Edit7", &Record::fax, 20),
      textField<Record>("Edit8", &Record::email, 30),
      textField<Record>("Edit17", &Record::website, 50),
      // The last save's user and time: shown, and set by the save itself.
      textField<Record>("Edit15", &Record::savedBy, 10, FieldUse::ShownOnly),
      textField<Record>("Edit16", &Record::savedAt, 20, FieldUse::ShownOnly),
      textField<Record>("ComboBox1", &Record::languageName, 20),
      choiceField<Record>("ComboBox2", &Record::decimals, std::vector<std::int16_t>{0, 1, 2, 3, 4},
                          2),
      choiceField<Record>("ComboBox3", &Record::currencySymbol,
                          std::vector<char>(std::begin(kCurrencies), std::end(kCurrencies))),
      flagField<Record>("CheckBox1", &Record::userIdentification),
      flagField<Record>("CheckBox2", &Record::passwordProtection),
      flagField<Record>("CheckBox3", &Record::authorisationLevels),
  };
}

// The three names and rates of a tax group, `group` the record's member.
RecordFieldTable<Record> taxFields(std::array<TaxRate, 3> Record::*group,
                                   const std::array<const char*, 3>& names,
                                   const std::array<const char*, 3>& rates) {
  // Builds six entries, a name then a rate for each slot; the lambdas capture the member pointer
  // and the index, so for taxFields(&Record::taxGroup2, ...) slot 1 binds Edit26 to
  // taxGroup2[1].name and Edit27 to taxGroup2[1].rate.
  RecordFieldTable<Record> table;
  for (std::size_t i = 0; i < 3; ++i) {
    table.push_back(textField<Record>(
        names[i], [ group, i ](auto& r) -> auto& { return (r.*group)[i].name; }, 12));
    table.push_back(amountField<Record>(
        rates[i], [ group, i ](auto& r) -> auto& { return (r.*group)[i].rate; }, 12, rateText));
  }
  return table;
}

// What an empty directory field stands for, as a load reads it.
std::string defaultDataDirectory(const RecordStore& store) {
  // With a start directory of "/opt/t" this gives "/opt/t/data/".
  return store.startDirectory() + "/data/";
}

}  // namespace

// The field tables exist before any control, and FormCreate runs last because loading fills
// controls that are only built in the body.
SystemSettingsForm::SystemSettingsForm(QWidget* parent)
    : RecordForm("Tsystemscherm", parent),
      fields_(systemFields()),
      taxFields1_(taxFields(&Record::taxGroup1, {"Edit18", "Edit20", "Edit22"},
                            {"Edit19", "Edit21", "Edit23"})),
      taxFields2_(taxFields(&Record::taxGroup2, {"Edit24", "Edit26", "Edit28"},
                            {"Edit25", "Edit27", "Edit29"})) {
  // Menus and tool bar.
  QMenu* file1 = menuBar()->addMenu("file");
  file1->setObjectName("File1");
  QAction* save1 = file1->addAction("Save", this, &SystemSettingsForm::opslaanExecute);
  save1->setObjectName("Save1");
  save1->setShortcut(QKeySequence::Save);
  QAction* cancel1 = file1->addAction("Cancel", this, &SystemSettingsForm::AnnulerenExecute);
  cancel1->setObjectName("Cancel1");
  // The Run menu adds the same two QAction objects as the file menu, so the Save shortcut and the
  // slots are bound once only.
  QMenu* edit13 = menuBar()->addMenu("Run");
  edit13->setObjectName("Edit13");
  edit13->addAction(save1);
  edit13->addAction(cancel1);
  QMenu* help1 = menuBar()->addMenu("Help");
  help1->setObjectName("Help1");
  help1->addAction("Systemsettings help", this, [this] { showHelp(helpMarker()); })
      ->setObjectName("BrookfellSystemsettingshelp1");
  help1->addAction("Brookfell Help", this, &SystemSettingsForm::BrookfellHelp1Click)
      ->setObjectName("BrookfellHelp1");
  help1->addAction("Tutorial", this, &SystemSettingsForm::Tutorial1Click)
      ->setObjectName("Tutorial1");
  help1->addAction("About...", this, &SystemSettingsForm::About1Click)->setObjectName("About1");
  help1->addAction("Homepage", this, &SystemSettingsForm::Brookfellhomepage1Click)
      ->setObjectName("Brookfellhomepage1");

  QToolBar* toolBar = addToolBar("Tools");
  toolBar->setObjectName("ToolBar1");
  toolBar->setMovable(false);
  // The slot may be a member function or a lambda; the button is connected to it with this form as
  // the context object.
  auto addTool = [&](const char* name, const QString& text, auto slot) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setText(text);
    toolBar->addWidget(button);
    connect(button, &QToolButton::clicked, this, slot);
    return button;
  };
  addTool("ToolButton2", "Save", &SystemSettingsForm::opslaanExecute);
  addTool("ToolButton1", "Cancel", &SystemSettingsForm::AnnulerenExecute);
  addTool("ToolButton5", "Help", [this] { showHelp(helpMarker()); });

  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  // Kept as a member because its text is the first half of the directory dialog's title in
  // Edit9Enter.
  label16_ = addLabel(this, "Label16", "System settings");
  QFont heading = label16_->font();
  heading.setBold(true);
  heading.setPointSize(heading.pointSize() + 2);
  label16_->setFont(heading);
  grid->addWidget(label16_, 0, 0, 1, 4);
  auto* label14 = addLabel(this, "Label14", "");
  label14->hide();

  // Owner of the installation.
  edit1_ = addEdit(this, "Edit1");
  edit2_ = addEdit(this, "Edit2");
  edit3_ = addEdit(this, "Edit3");
  edit4_ = addEdit(this, "Edit4");
  edit14_ = addEdit(this, "Edit14");
  edit5_ = addEdit(this, "Edit5");
  edit6_ = addEdit(this, "Edit6");
  edit7_ = addEdit(this, "Edit7");
  edit8_ = addEdit(this, "Edit8");
  edit17_ = addEdit(this, "Edit17");
  // Each pair goes on one grid row, label in column 0 and edit in column 1; the buddy makes the
  // label's mnemonic move the focus to its edit.
  const std::pair<QLabel*, QLineEdit*> company[] = {
      {addLabel(this, "Label1", "Name buyer"), edit1_},
      {addLabel(this, "Label2", "Address"), edit2_},
      {addLabel(this, "Label3", "Zip code"), edit3_},
      {addLabel(this, "Label4", "Town"), edit4_},
      {addLabel(this, "Label15", "Region"), edit14_},
      {addLabel(this, "Label5", "Country"), edit5_},
      {addLabel(this, "Label6", "Telephone"), edit6_},
      {addLabel(this, "Label7", "Fax"), edit7_},
      {addLabel(this, "Label8", "Email"), edit8_},
      {addLabel(this, "Label17", "Website"), edit17_},
  };
  // Starting at row 1 under the heading, the ten owner pairs fill rows 1 to 10.
  int row = 1;
  for (const auto& [label, edit] : company) {
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row++, 1);
  }

  // Installation: directory, language, number format, tips and news, users.
  label9_ = addLabel(this, "Label9", "Directory");
  // Longer than the stored field on purpose: a directory that does not fit is refused by
  // the save, never silently cut into another directory's name.
  edit9_ = addEdit(this, "Edit9", 1000);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(true);
  // Typed text is never added as an item, so the list keeps exactly the kLanguages entries that
  // ComboBox1Change and ComboBox1Exit match against.
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* language : kLanguages) comboBox1_->addItem(fromRecordText(language));
  comboBox2_ = new QComboBox(this);
  comboBox2_->setObjectName("ComboBox2");
  comboBox2_->addItems({"0", "1", "2", "3", "4"});
  comboBox3_ = new QComboBox(this);
  comboBox3_->setObjectName("ComboBox3");
  // Each stored byte becomes a one-character item, in kCurrencies order, matching the value list
  // of the ComboBox3 field.
  for (char symbol : kCurrencies) comboBox3_->addItem(fromRecordText(std::string(1, symbol)));
  radioButton1_ = new QRadioButton(this);
  radioButton1_->setObjectName("RadioButton1");
  radioButton2_ = new QRadioButton(this);
  radioButton2_->setObjectName("RadioButton2");
  // CheckBox7 and CheckBox6 are in no field table: recordFromFields folds both into the single
  // tipsAndNews letter.
  checkBox7_ = new QCheckBox("Show tips at startup", this);
  checkBox7_->setObjectName("CheckBox7");
  checkBox6_ = new QCheckBox("Check for updates once a month", this);
  checkBox6_->setObjectName("CheckBox6");
  checkBox1_ = new QCheckBox("User identification", this);
  checkBox1_->setObjectName("CheckBox1");
  checkBox2_ = new QCheckBox("User, password protection", this);
  checkBox2_->setObjectName("CheckBox2");
  checkBox3_ = new QCheckBox("Authorisation levels", this);
  checkBox3_->setObjectName("CheckBox3");
  checkBox3_->hide();  // stored, but no function reads it
  edit15_ = addEdit(this, "Edit15");
  edit15_->setReadOnly(true);
  edit16_ = addEdit(this, "Edit16");
  edit16_->setReadOnly(true);
  // The last save's time and user have no label: they say what they hold.
  describeUnlabelled(edit16_, "Saved at");
  describeUnlabelled(edit15_, "Saved by");

  const std::pair<QLabel*, QWidget*> installation[] = {
      {label9_, edit9_},
      {addLabel(this, "Label12", "Language"), comboBox1_},
      {addLabel(this, "Label13", "Decimals (amounts)"), comboBox2_},
      {addLabel(this, "Label31", "Valuta"), comboBox3_},
  };
  // The second column starts again at row 1, beside the owner fields: its four pairs take rows 1
  // to 4, and the buttons and boxes below take rows 5 to 11.
  row = 1;
  for (const auto& [label, field] : installation) {
    label->setBuddy(field);
    grid->addWidget(label, row, 2);
    grid->addWidget(field, row++, 3);
  }
  grid->addWidget(radioButton1_, row++, 3);
  grid->addWidget(radioButton2_, row++, 3);
  grid->addWidget(checkBox7_, row++, 3);
  grid->addWidget(checkBox6_, row++, 3);
  grid->addWidget(checkBox1_, row++, 3);
  grid->addWidget(checkBox2_, row++, 3);
  grid->addWidget(checkBox3_, row++, 3);

  // Two groups of three sales tax names and rates.
  row = std::max(row, 12);
  // After the right column row is 12, so std::max keeps the tax block below both columns, the
  // owner column ending at row 10.
  grid->addWidget(addLabel(this, "Label18", "Sales tax rate depends on features of :"), row++, 0, 1,
                  4);
  checkBox4_ = new QCheckBox("Products or Service", this);
  checkBox4_->setObjectName("CheckBox4");
  checkBox5_ = new QCheckBox("Customer or vendor", this);
  checkBox5_->setObjectName("CheckBox5");
  grid->addWidget(checkBox4_, row, 0, 1, 2);
  grid->addWidget(checkBox5_, row++, 2, 1, 2);
  // These names must match the ones the constructor passes to taxFields, or the tables bind no
  // control.
  const char* names1[] = {"Edit18", "Edit20", "Edit22"};
  const char* rates1[] = {"Edit19", "Edit21", "Edit23"};
  const char* names2[] = {"Edit24", "Edit26", "Edit28"};
  const char* rates2[] = {"Edit25", "Edit27", "Edit29"};
  const char* nameLabels1[] = {"Label19", "Label20", "Label22"};
  const char* rateLabels1[] = {"Label21", "Label23", "Label25"};
  const char* nameLabels2[] = {"Label24", "Label27", "Label29"};
  const char* rateLabels2[] = {"Label26", "Label28", "Label30"};
  // Each pass fills one grid row, group 1 in columns 0 and 1 and group 2 in columns 2 and 3; a
  // name label goes at 2*i and its rate label at 2*i+1, the arrays applyVisibility walks.
  for (int i = 0; i < 3; ++i) {
    taxNames1_[i] = addEdit(this, names1[i]);
    taxRates1_[i] = addEdit(this, rates1[i]);
    taxNames2_[i] = addEdit(this, names2[i]);
    taxRates2_[i] = addEdit(this, rates2[i]);
    taxLabels1_[2 * i] = addLabel(this, nameLabels1[i], "Name");
    taxLabels1_[2 * i + 1] = addLabel(this, rateLabels1[i], "Rate %");
    taxLabels2_[2 * i] = addLabel(this, nameLabels2[i], "Name");
    taxLabels2_[2 * i + 1] = addLabel(this, rateLabels2[i], "Rate %");
    auto* pair1 = new QHBoxLayout;
    pair1->addWidget(taxLabels1_[2 * i]);
    pair1->addWidget(taxNames1_[i]);
    pair1->addWidget(taxLabels1_[2 * i + 1]);
    pair1->addWidget(taxRates1_[i]);
    auto* pair2 = new QHBoxLayout;
    pair2->addWidget(taxLabels2_[2 * i]);
    pair2->addWidget(taxNames2_[i]);
    pair2->addWidget(taxLabels2_[2 * i + 1]);
    pair2->addWidget(taxRates2_[i]);
    grid->addLayout(pair1, row, 0, 1, 2);
    grid->addLayout(pair2, row++, 2, 1, 2);
  }
  // Rates only ever hold a decimal number.
  for (QLineEdit* rate :
       {taxRates1_[0], taxRates1_[1], taxRates1_[2], taxRates2_[0], taxRates2_[1], taxRates2_[2]}) {
    filterTyping(rate, decimalTextFilter);
  }

  auto* buttons = new QHBoxLayout;
  // The saved-at and saved-by fields share the bottom row, left of the Save and Cancel buttons.
  buttons->addWidget(edit16_);
  buttons->addWidget(edit15_);
  buttons->addStretch();
  auto* button2 = new QPushButton("Save", this);
  button2->setObjectName("Button2");
  button2->setDefault(true);
  auto* button3 = new QPushButton("Cancel", this);
  button3->setObjectName("Button3");
  buttons->addWidget(button2);
  buttons->addWidget(button3);
  grid->addLayout(buttons, row, 0, 1, 4);
  setCentralWidget(central);
  for (const auto* table : {&fields_, &taxFields1_, &taxFields2_}) limitControls(*table);

  connect(button2, &QPushButton::clicked, this, &SystemSettingsForm::opslaanExecute);
  connect(button3, &QPushButton::clicked, this, &SystemSettingsForm::AnnulerenExecute);
  connect(checkBox1_, &QCheckBox::clicked, this, &SystemSettingsForm::CheckBox1Click);
  connect(checkBox2_, &QCheckBox::clicked, this, &SystemSettingsForm::CheckBox2Click);
  // toggled, unlike the clicked signal of CheckBox1 and CheckBox2, also fires on setChecked, so
  // fillFromRecord's tax box updates reach applyVisibility too.
  connect(checkBox4_, &QCheckBox::toggled, this, &SystemSettingsForm::CheckBox4Click);
  connect(checkBox5_, &QCheckBox::toggled, this, &SystemSettingsForm::CheckBox5Click);
  connect(comboBox2_, &QComboBox::currentIndexChanged, this, &SystemSettingsForm::refreshSamples);
  connect(comboBox3_, &QComboBox::currentIndexChanged, this, &SystemSettingsForm::refreshSamples);
  connect(radioButton1_, &QRadioButton::toggled, this, &SystemSettingsForm::refreshSamples);
  // ComboBox1Change rewrites the text with the signals blocked, so this connection never calls
  // back into itself.
  connect(comboBox1_, &QComboBox::editTextChanged, this, &SystemSettingsForm::ComboBox1Change);
  // Focus events of these two fields are caught in eventFilter: the combo's own line edit for
  // leaving, the directory field for entering.
  comboBox1_->lineEdit()->installEventFilter(this);
  edit9_->installEventFilter(this);
  resize(900, 640);

  FormCreate();
}

// Entering the directory field opens the file dialog instead of typing; false lets the focus event
// go through, and Edit9Enter then moves the focus on, so the next entry opens the dialog again.
bool SystemSettingsForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == edit9_) {
    Edit9Enter();
    return false;
  }
  if (event->type() == QEvent::FocusOut && watched == comboBox1_->lineEdit()) ComboBox1Exit();
  return Form::eventFilter(watched, event);
}

// While another form holds a file set open, the queued messages wait for a later
// showPendingMessages call, as a save makes.
void SystemSettingsForm::FormCreate() {
  loadRecord();
  if (!recordStore().isSetOpen()) showPendingMessages();
}

void SystemSettingsForm::showPendingMessages() {
  // The moved-from vector is only guaranteed to be valid, so clear() empties it; a message queued
  // while these are shown goes into the fresh queue.
  std::vector<PendingMessage> pending = std::move(pending_);
  pending_.clear();
  for (const PendingMessage& p : pending) {
    desktop().showMessage(p.message);
    if (!p.url.isEmpty()) desktop().openUrl(p.url);
  }
}

void SystemSettingsForm::noteMissingLanguage() {
  // Only the first missing language makes a notice; the flag is not reset here, so a later failure
  // after the notice was taken adds none.
  if (languageMissingNoted_) return;
  languageMissingNoted_ = true;
  // The texts already on the forms stay; the start screen says why the others are blank.
  languageNotice_ = QString(
                        "The language file %1 is missing or holds no language; the program "
                        "goes on with the texts it has.")
                        .arg(fromRecordText(recordStore().pathOf(FileCode::LAN)));
}

// The notice is handed over once: a second call returns an empty string.
QString SystemSettingsForm::takeLanguageNotice() { return std::exchange(languageNotice_, {}); }

void SystemSettingsForm::loadRecord() {
  Session& s = session();
  RecordStore& store = recordStore();
  // Reset first, so a set that fails to open leaves the flag false and the session record
  // untouched.
  s.noSystemRecordYet = false;
  FileSet set(store, "SYS;LAN;INS");
  if (!set.ok()) {
    desktop().showMessage(fromRecordText(store.FileErrorText));
    return;
  }
  RecordFile& sys = store.file(FileCode::SYS);
  // An empty SYS file means the first run: a record is built, shown and stored at once.
  if (sys.size() == 0) {
    // First run: the form's initial values, the default directory, today's news date.
    s.noSystemRecordYet = true;
    s.systemParameters = SystemParametersRecord{};
    s.systemParameters.languageName = "English";
    s.systemParameters.tipsAndNews = "T";
    s.systemParameters.newsDate = DateToText(today());
    s.systemParameters.directory = defaultDataDirectory(store);
    s.baseDataDirectory = s.systemParameters.directory;
    // Filling the controls and then storing what they hold writes the form's initial values, and
    // the save's user and time, rather than the bare default record.
    fillFromRecord();
    storeRecord(recordFromFields());
  } else {
    RecordFile& ins = store.file(FileCode::INS);
    // The installation's language code is used when the INS file holds a record, and "XX" when it
    // is empty.
    std::string installation =
        ins.size() > 0 ? ins.readRecord<InstallationLanguageRecord>().code : "XX";
    s.systemParameters = SystemParametersRecord::decode(sys.readAt(0));
    // Cut to 20, the width of the ComboBox1 field.
    s.systemParameters.languageName =
        shownLanguage(installation, s.systemParameters.languageName).substr(0, 20);
    // INS is rewritten with "XX", so the code read above applies to this load only and later loads
    // read "XX".
    ins.writeAt(0, InstallationLanguageRecord{"XX"}.encode());
    // The record is written back only when the directory was defaulted or the news date moved on.
    bool save = false;
    if (s.systemParameters.directory.empty()) {
      s.systemParameters.directory = defaultDataDirectory(store);
      save = true;
    }
    s.baseDataDirectory = s.systemParameters.directory;
    // An empty news date becomes today without setting save, so it is stored only if something
    // else causes a write.
    if (s.systemParameters.newsDate.empty()) s.systemParameters.newsDate = DateToText(today());
    if (auto due =
            dueNewsDate(s.systemParameters.newsDate, today(), s.systemParameters.tipsAndNews)) {
      s.systemParameters.newsDate = *due;
      // Shown once the set is closed.
      pending_.push_back({"Tallymoor calls the newspage of our website to show relevant messages",
                          fromRecordText(newsPageForLanguage(s.systemParameters.languageName))});
      save = true;
    }
    fillFromRecord();
    if (save) storeRecord(recordFromFields());
  }
  // Runs after either branch, with the language name now in the session; a failed load or a
  // language without a name both count as missing.
  if (!loadLanguage(store, s.systemParameters.languageName, s.language) ||
      s.language.name().empty())
    noteMissingLanguage();
}

void SystemSettingsForm::fillFromRecord() {
  const SystemParametersRecord& r = session().systemParameters;
  showRecord(fields_, r);
  edit9_->setText(fromRecordText(session().baseDataDirectory));
  // A group's box is checked when any of its three names is set: names "", "Low", "" check it.
  checkBox4_->setChecked(!r.taxGroup1[0].name.empty() || !r.taxGroup1[1].name.empty() ||
                         !r.taxGroup1[2].name.empty());
  checkBox5_->setChecked(!r.taxGroup2[0].name.empty() || !r.taxGroup2[1].name.empty() ||
                         !r.taxGroup2[2].name.empty());
  showRecord(taxFields1_, r);
  showRecord(taxFields2_, r);
  (r.amountFormat == 'T' ? radioButton1_ : radioButton2_)->setChecked(true);
  const std::string& tips = r.tipsAndNews;
  // T means tips and news, F tips only, U news only, and any other letter neither: the reverse of
  // recordFromFields.
  checkBox7_->setChecked(tips == "T" || tips == "F");
  checkBox6_->setChecked(tips == "T" || tips == "U");
  // CheckBox1 has no toggled connection, so the visibility is set here explicitly; the samples
  // follow the decimals and currency just shown.
  applyVisibility();
  refreshSamples();
}

SystemParametersRecord SystemSettingsForm::recordFromFields() const {
  // Starts from the session record, so members with no control keep their stored values.
  SystemParametersRecord r = recordFromControls(fields_, session().systemParameters);
  // A changed directory gets its '/' and is not cut: one that does not fit is refused by
  // the save. The directory in use stays exactly as it is.
  const std::string directory = toRecordText(edit9_->text());
  // With "/d/data/" in use, typing "/e/books" stores "/e/books/"; retyping "/d/data/" stores it
  // unchanged.
  r.directory = directory == session().baseDataDirectory ? directory : withTrailingSlash(directory);
  r.savedBy = r.lastLogin.substr(0, 10);
  r.savedAt = programClock().timestamp().substr(0, 20);
  // Inverse of the mapping in fillFromRecord: both on gives T, tips only F, news only U, neither
  // G.
  bool tips = checkBox7_->isChecked();
  bool news = checkBox6_->isChecked();
  r.tipsAndNews = tips ? (news ? "T" : "F") : (news ? "U" : "G");
  // A group whose box is not checked is stored empty, whatever its fields hold.
  if (checkBox4_->isChecked())
    r = recordFromControls(taxFields1_, r);
  else
    r.taxGroup1 = {};
  if (checkBox5_->isChecked())
    r = recordFromControls(taxFields2_, r);
  else
    r.taxGroup2 = {};
  // The first radio button stands for format 'T', the second for 'F'.
  r.amountFormat = radioButton1_->isChecked() ? 'T' : 'F';
  return r;
}

void SystemSettingsForm::storeRecord(const SystemParametersRecord& record) {
  Session& s = session();
  RecordStore& store = recordStore();
  // The file first: a failed write leaves the in-memory record as it was.
  writeSystemParameters(store, record);
  s.systemParameters = record;
  edit15_->setText(fromRecordText(record.savedBy));
  edit16_->setText(fromRecordText(record.savedAt));
  edit9_->setText(fromRecordText(record.directory));
  // The language is reloaded because the stored name may have changed.
  if (!loadLanguage(store, record.languageName, s.language) || s.language.name().empty())
    noteMissingLanguage();
  // An emptied field is stored empty, and stands for the default from now on, as the next
  // load will read it.
  s.baseDataDirectory = record.directory.empty() ? defaultDataDirectory(store) : record.directory;
}

void SystemSettingsForm::opslaanExecute() {
  clearStatus();
  // Everything converted and checked before anything changes: a rate that is no number
  // ends the save here, with memory and file as they were.
  const SystemParametersRecord record = recordFromFields();
  // A new directory must be able to hold the data files before it is stored: a stored one
  // that cannot would stop every later start.
  if (record.directory != session().baseDataDirectory) {
    // Only a changed directory is prepared; a problem text is shown and nothing is stored.
    if (std::string problem = prepareDataDirectory(record.directory); !problem.empty()) {
      desktop().showMessage(fromRecordText(problem));
      return;
    }
  }
  RecordStore& store = recordStore();
  {
    // The set lives only in this block, so it is closed again before the directory tree is made
    // and before the pending messages are shown.
    FileSet set(store, "SYS;LAN;");
    if (!set.ok()) {
      desktop().showMessage(fromRecordText(store.FileErrorText));
      return;
    }
    storeRecord(record);
  }
  createDirectoryTree(session().baseDataDirectory);
  if (!store.isSetOpen()) showPendingMessages();
  // close() runs closeEvent, which now refills from the record just stored, so only the three kept
  // values stay as typed.
  close();
}

bool SystemSettingsForm::previewKey(QKeyEvent* event) {
  // Only a plain Esc cancels; with a modifier the key goes on to the base form.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    AnnulerenExecute();
    return true;
  }
  return Form::previewKey(event);
}

void SystemSettingsForm::AnnulerenExecute() {
  // closeEvent calls it again; the second pass keeps the same three values as the first.
  putStoredValuesBack();
  close();
}

void SystemSettingsForm::putStoredValuesBack() {
  // Website, decimals and amount format keep what was typed.
  QString website = edit17_->text();
  // The index is taken, not the text, so setCurrentIndex restores the same choice after
  // fillFromRecord has shown the stored one.
  int decimals = comboBox2_->currentIndex();
  bool formatT = radioButton1_->isChecked();
  fillFromRecord();
  edit17_->setText(website);
  // If the index differs from the stored one, currentIndexChanged runs refreshSamples again with
  // the kept decimals.
  comboBox2_->setCurrentIndex(decimals);
  (formatT ? radioButton1_ : radioButton2_)->setChecked(true);
}

void SystemSettingsForm::closeEvent(QCloseEvent* event) {
  // However the form is left (its window closed, too), what was typed and not saved is
  // dropped: no later save, such as the start screen's tips switch, may store it.
  putStoredValuesBack();
  Form::closeEvent(event);
}

void SystemSettingsForm::Edit9Enter() {
  FileDialogRequest request;
  // For example "System settings/Directory", in whatever language the labels hold.
  request.title = label16_->text() + "/" + label9_->text();
  request.filter = "Administrationsfile|admin.vlt";
  request.fileName = "admin.vlt";
  request.initialDirectory = edit9_->text();
  // A cancelled dialog gives no value and leaves the field as it was; a chosen file puts its
  // directory into the field.
  if (std::optional<QString> chosen = desktop().openFileName(request))
    edit9_->setText(fromRecordText(directoryOfChosenFile(toRecordText(*chosen))));
  edit17_->setFocus();
}

void SystemSettingsForm::CheckBox1Click() {
  // Unchecking identification also unchecks password protection and authorisation levels; checking
  // it leaves both as they are.
  if (!checkBox1_->isChecked()) {
    checkBox2_->setChecked(false);
    checkBox3_->setChecked(false);
  }
  applyVisibility();
}

// The password box itself only keeps the hidden authorisation box hidden.
void SystemSettingsForm::CheckBox2Click() { checkBox3_->hide(); }

void SystemSettingsForm::CheckBox4Click() { applyVisibility(); }

void SystemSettingsForm::CheckBox5Click() { applyVisibility(); }

void SystemSettingsForm::applyVisibility() {
  // The password box shows only while identification is checked, and each tax group's edits and
  // labels only while its box is checked.
  checkBox2_->setVisible(checkBox1_->isChecked());
  checkBox3_->hide();
  for (int i = 0; i < 3; ++i) {
    taxNames1_[i]->setVisible(checkBox4_->isChecked());
    taxRates1_[i]->setVisible(checkBox4_->isChecked());
    taxNames2_[i]->setVisible(checkBox5_->isChecked());
    taxRates2_[i]->setVisible(checkBox5_->isChecked());
  }
  for (QLabel* label : taxLabels1_) label->setVisible(checkBox4_->isChecked());
  for (QLabel* label : taxLabels2_) label->setVisible(checkBox5_->isChecked());
}

void SystemSettingsForm::refreshSamples() {
  // The samples show the chosen decimals and currency, whatever the saved ones are.
  NumberFormat saved = numberFormat();
  numberFormat().decimals = comboBox2_->currentText().toInt();
  std::string currency = toRecordText(comboBox3_->currentText());
  // An empty currency text gives '\0' as the symbol.
  numberFormat().currencySymbol = currency.empty() ? '\0' : currency[0];
  numberFormat().amountFormat = 'T';
  radioButton1_->setText(fromRecordText(FormatAmount(2475, -1, 'N')));
  numberFormat().amountFormat = 'F';
  // The second sample is the same amount in format 'F', set after a blank.
  radioButton2_->setText(" " + fromRecordText(FormatAmount(2475, -1, 'N')));
  numberFormat() = saved;
}

void SystemSettingsForm::ComboBox1Change() {
  // Only the four languages: a text that leads to none of them becomes the first.
  QString text = comboBox1_->currentText();
  // Any item that starts with the text, whatever its capitals, keeps it; an empty text matches
  // every item, so clearing the field is allowed while typing.
  for (int i = 0; i < comboBox1_->count(); ++i)
    if (comboBox1_->itemText(i).startsWith(text, Qt::CaseInsensitive)) return;
  // The blocker stops editTextChanged from calling this method again for the replacement.
  QSignalBlocker quiet(comboBox1_);
  comboBox1_->setEditText(comboBox1_->itemText(0));
}

void SystemSettingsForm::ComboBox1Exit() {
  // Leaving the field completes the language typed so far; a text that matches none is
  // emptied.
  QString text = comboBox1_->currentText();
  QString match;
  int candidates = 0;
  // An exact match ends the search at once; otherwise each item that begins with the text counts,
  // and only a single such item completes it.
  for (int i = 0; i < comboBox1_->count(); ++i) {
    QString entry = comboBox1_->itemText(i);
    if (entry.compare(text, Qt::CaseInsensitive) == 0) {
      match = entry;
      candidates = 1;
      break;
    }
    if (!text.isEmpty() && entry.startsWith(text, Qt::CaseInsensitive)) {
      match = entry;
      ++candidates;
    }
  }
  QSignalBlocker quiet(comboBox1_);
  // Two items beginning with the typed text, or none, or an empty text, leave the field empty.
  comboBox1_->setEditText(candidates == 1 ? match : QString());
}

// The visibility is set again each time the form is shown, which also hides the authorisation box
// again.
void SystemSettingsForm::activate() { applyVisibility(); }

void SystemSettingsForm::Brookfellhomepage1Click() {
  // The page follows the language now in the field, not the saved one.
  desktop().openUrl(webPageForLanguage(comboBox1_->currentText()));
}

}  // namespace tallymoor
