/*
 * Builds and runs the program's start screen. The menu tree shares one grid cell with the login
 * panel and the password panel, which cover it while they show, and a tips panel stands beside it.
 * An activation asks for the system settings first when none exist yet; otherwise it reloads the
 * administrations, runs the captions, fills the login panel, closes the start-up file set and
 * shows a tip. A login goes through decideLogin, sets the session's rights and administration, and
 * opens the administration's file set. Each tree node carries its row of the menu table, and a
 * double-click or Enter dispatches on that row. The session's rights flags, saved in savedRight1_
 * and savedRight2_, decide which groups the menu tree shows.
 */
#include "startup/forms/start_screen_form.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "administrations/administration_directory.h"
#include "platform/desktop.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "startup/forms/language_text.h"
#include "startup/forms/system_settings_form.h"
#include "startup/language_text_numbers.h"
#include "startup/login_decision.h"
#include "startup/session.h"
#include "startup/tips.h"
#include "startup/user_file.h"

namespace tallymoor {
namespace {

// These helpers set object names because the caption table and findChild find controls by name.
QLabel* namedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* namedEdit(const char* name, int maxLength, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  return edit;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// A panel that lies over the menu tree and hides it while it shows.
QFrame* overlayPanel(const char* name, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  // The filled background is what covers the tree in the shared grid cell.
  panel->setAutoFillBackground(true);
  return panel;
}

}  // namespace

// The class name under which the caption routine and its table find this form.
StartScreenForm::StartScreenForm(QWidget* parent) : Form("TStartscherm", parent) {
  setWindowTitle(QString(kProgramTitle) + " : Menu ");

  // The object names of menus and actions are what the caption table looks up; the English texts
  // show while no caption replaces them.
  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  file1->addAction("Exit", this, [this] { close(); })->setObjectName("Exit1");
  QMenu* help1 = menuBar()->addMenu("Help");
  help1->setObjectName("Help1");
  help1->addAction("Brookfell help", this, &StartScreenForm::Info1Click)->setObjectName("Info1");
  help1->addAction("Tutorial", this, &StartScreenForm::utorial1Click)->setObjectName("utorial1");
  help1->addAction("Brookfell Menu help", this, &StartScreenForm::Internet1Click)
      ->setObjectName("Internet1");
  help1->addAction("About...", this, &StartScreenForm::About1Click)->setObjectName("About1");
  help1->addAction("Homepage", this, &StartScreenForm::Brookfellhomepage1Click)
      ->setObjectName("Brookfellhomepage1");

  QToolBar* toolBar = addToolBar("Menu");
  toolBar->setObjectName("ToolBar1");
  toolBar->setMovable(false);
  auto* toolButton6 = new QToolButton(toolBar);
  toolButton6->setObjectName("ToolButton6");
  toolButton6->setText("?");
  toolBar->addWidget(toolButton6);
  auto* toolButton7 = new QToolButton(toolBar);
  toolButton7->setObjectName("ToolButton7");
  toolButton7->setText("X");
  toolBar->addWidget(toolButton7);
  // The caption routine rewrites this label with the main menu text and the administration's name.
  label5_ = namedLabel("Label5", " Menu ()", toolBar);
  toolBar->addWidget(label5_);
  connect(toolButton6, &QToolButton::clicked, this, &StartScreenForm::Internet1Click);
  connect(toolButton7, &QToolButton::clicked, this, &StartScreenForm::ToolButton7Click);

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);

  // The menu tree with the two panels over it.
  auto* menuArea = new QWidget(central);
  // The tree and both panels go into cell 0,0 with no margins, so a shown panel covers the tree.
  auto* stack = new QGridLayout(menuArea);
  stack->setContentsMargins(0, 0, 0, 0);
  treeView1_ = new QTreeWidget(menuArea);
  treeView1_->setObjectName("TreeView1");
  treeView1_->header()->hide();
  treeView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The single root item; rebuildMenuTree puts the menu groups under it.
  new QTreeWidgetItem(treeView1_, QStringList{kProgramTitle});
  stack->addWidget(treeView1_, 0, 0);

  panel1_ = overlayPanel("Panel1", menuArea);
  auto* login = new QGridLayout(panel1_);
  label4_ = namedLabel("Label4", "Login panel", panel1_);
  login->addWidget(label4_, 0, 0, 1, 2);
  label1_ = namedLabel("Label1", "User id", panel1_);
  // At most 10 characters for the user id and 12 for the password.
  edit2_ = namedEdit("Edit2", 10, panel1_);
  label2_ = namedLabel("Label2", "Password", panel1_);
  edit3_ = namedEdit("Edit3", 12, panel1_);
  edit3_->setEchoMode(QLineEdit::Password);
  auto* label3 = namedLabel("Label3", "Administration for :", panel1_);
  comboBox1_ = new QComboBox(panel1_);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(true);
  // Typed text is never added to the list; ComboBox1Exit empties any text that no list item
  // matches.
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  label1_->setBuddy(edit2_);
  label2_->setBuddy(edit3_);
  label3->setBuddy(comboBox1_);
  login->addWidget(label1_, 1, 0);
  login->addWidget(edit2_, 1, 1);
  login->addWidget(label2_, 2, 0);
  login->addWidget(edit3_, 2, 1);
  login->addWidget(label3, 3, 0);
  login->addWidget(comboBox1_, 3, 1);
  auto* loginButtons = new QHBoxLayout;
  auto* button1 = namedButton("Button1", "OK", panel1_);
  button1->setDefault(true);
  button2_ = namedButton("Button2", "Cancel", panel1_);
  loginButtons->addStretch();
  loginButtons->addWidget(button1);
  loginButtons->addWidget(button2_);
  login->addLayout(loginButtons, 4, 0, 1, 2);
  // A message line: it holds the whole of a message, a file name included.
  edit4_ = namedEdit("Edit4", 400, panel1_);
  edit4_->setReadOnly(true);
  edit4_->setStyleSheet("color: #c62828;");
  edit4_->hide();
  login->addWidget(edit4_, 5, 0, 1, 2);
  // The stretch row below keeps the login fields at the top of the panel.
  login->setRowStretch(6, 1);
  stack->addWidget(panel1_, 0, 0);
  connect(button1, &QPushButton::clicked, this, &StartScreenForm::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &StartScreenForm::Button2Click);
  // Typed letters of the user id become upper case.
  connect(edit2_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text != text.toUpper()) {
      // setText moves the cursor to the end, so its position is put back.
      int cursor = edit2_->cursorPosition();
      edit2_->setText(text.toUpper());
      edit2_->setCursorPosition(cursor);
    }
  });

  panel2_ = overlayPanel("Panel2", menuArea);
  auto* password = new QGridLayout(panel2_);
  password->addWidget(namedLabel("Label8", "Change password", panel2_), 0, 0, 1, 2);
  edit5_ = namedEdit("Edit5", 12, panel2_);
  edit5_->setEchoMode(QLineEdit::Password);
  edit6_ = namedEdit("Edit6", 12, panel2_);
  edit6_->setEchoMode(QLineEdit::Password);
  auto* edit5 = edit5_;
  auto* edit6 = edit6_;
  auto* label6 = namedLabel("Label6", "New password", panel2_);
  auto* label7 = namedLabel("Label7", "Reenter", panel2_);
  label6->setBuddy(edit5);
  label7->setBuddy(edit6);
  password->addWidget(label6, 1, 0);
  password->addWidget(edit5, 1, 1);
  password->addWidget(label7, 2, 0);
  password->addWidget(edit6, 2, 1);
  auto* button3 = namedButton("Button3", "OK", panel2_);
  password->addWidget(button3, 3, 1, Qt::AlignRight);
  edit7_ = namedEdit("Edit7", 80, panel2_);
  edit7_->setReadOnly(true);
  password->addWidget(edit7_, 4, 0, 1, 2);
  connect(button3, &QPushButton::clicked, this, &StartScreenForm::Button3Click);
  password->setRowStretch(5, 1);
  // Hidden at start: the login panel is the first thing shown over the tree.
  panel2_->hide();
  stack->addWidget(panel2_, 0, 0);
  columns->addWidget(menuArea, 2);

  // Tips for new users.
  panel3_ = overlayPanel("Panel3", central);
  auto* tips = new QVBoxLayout(panel3_);
  tips->addWidget(namedLabel("Label9", "Tip for new users", panel3_));
  memo1_ = new QPlainTextEdit(panel3_);
  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  tips->addWidget(memo1_);
  checkBox1_ = new QCheckBox("\"Don't show tips\"", panel3_);
  checkBox1_->setObjectName("CheckBox1");
  tips->addWidget(checkBox1_);
  auto* tipButtons = new QHBoxLayout;
  auto* button5 = namedButton("Button5", "Next Tip", panel3_);
  auto* button4 = namedButton("Button4", "OK", panel3_);
  tipButtons->addWidget(button5);
  tipButtons->addStretch();
  tipButtons->addWidget(button4);
  tips->addLayout(tipButtons);
  columns->addWidget(panel3_, 1);
  connect(button5, &QPushButton::clicked, this, &StartScreenForm::Button5Click);
  connect(button4, &QPushButton::clicked, this, &StartScreenForm::Button4Click);

  setCentralWidget(central);
  statusBar()->hide();
  resize(900, 600);

  connect(treeView1_, &QTreeWidget::itemDoubleClicked, this, &StartScreenForm::TreeView1DblClick);
  // Before any login every right holds, so the tree is built with all groups.
  Session& s = session();
  s.enduser = s.enduserManager = s.systemAdministrator = true;

  // A random tip index from 0 to kTipCount - 1; the generator is static, so it is seeded once.
  tipSource_ = [] {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, kTipCount - 1)(generator);
  };
}

void StartScreenForm::activate() {
  Session& s = session();
  RecordStore& store = recordStore();
  // No settings yet: they come first. The start screen's next activation does the rest.
  if (needsSystemSettingsFirst()) {
    askForSystemSettingsFirst();
    return;
  }
  reloadAdministrations();
  // Without a caption routine the controls keep their built-in English texts.
  if (captionRoutine_) captionRoutine_();
  offerDefaultUser();
  // The user id row shows only with user identification, and the password row only with password
  // protection.
  bool identification = s.systemParameters.userIdentification;
  label1_->setVisible(identification);
  edit2_->setVisible(identification);
  label2_->setVisible(s.systemParameters.passwordProtection);
  edit3_->setVisible(s.systemParameters.passwordProtection);
  fillAdministrationChoice();
  panel2_->hide();
  // The first activation closes the start-up set, later ones what a form handed back.
  store.CloseFileSet();
  if (systemSettings_) {
    // What came up while the start-up set was open is said now that no file is locked.
    if (!store.isSetOpen()) systemSettings_->showPendingMessages();
    // Without a language the captions are blank: the login panel says why.
    if (QString notice = systemSettings_->takeLanguageNotice(); !notice.isEmpty())
      showLoginMessage(edit4_, notice);
  }
  showTips();
}

bool StartScreenForm::needsSystemSettingsFirst() const {
  // True only while no system record exists and a settings form is attached.
  return session().noSystemRecordYet && systemSettings_;
}

void StartScreenForm::askForSystemSettingsFirst() {
  if (!needsSystemSettingsFirst()) return;
  // Cleared at once, so the settings are asked for only on the first activation.
  session().noSystemRecordYet = false;
  // The start-up set closes first: another copy of the program must not wait for the
  // person who fills in the settings.
  recordStore().CloseFileSet();
  // The settings form opens with the captions of the language it shows.
  runCaptions();
  systemSettings_->showPendingMessages();
  showModalHidingCaller(systemSettings_, [settings = systemSettings_] {
    settings->resetStatus();
    settings->FormCreate();
  });
  // The message belongs to this first showing only; the form's next activation clears it.
  systemSettings_->setStatus("Please, first insert systemsettings", StatusKind::Error);
}

void StartScreenForm::reloadAdministrations() {
  RecordStore& store = recordStore();
  // When the set cannot be opened, the message shows and the list keeps its previous entries.
  FileSet set(store, "ADM");
  if (!set.ok()) {
    desktop().showMessage(fromRecordText(store.openFailureMessage()));
    return;
  }
  // Emptied only after the open succeeded.
  administrations_.clear();
  for (const Bytes& record : store.file(FileCode::ADM).readAll())
    administrations_.push_back(AdministrationRecord::decode(record));
}

void StartScreenForm::offerDefaultUser() {
  // Only a fresh installation, whose single user still has the default password, logs in
  // by pressing OK.
  if (offersDefaultLogin(recordStore())) {
    edit2_->setText(kSystemUserId);
    edit3_->setText(kDefaultPassword);
  }
}

void StartScreenForm::fillAdministrationChoice() {
  comboBox1_->clear();
  // The empty first item stands for no administration: Button1Click then logs in without opening
  // one.
  comboBox1_->addItem(QString());
  for (const AdministrationRecord& administration : administrations_)
    comboBox1_->addItem(fromRecordText(administration.name));
  // With administrations present, the first of them is chosen.
  comboBox1_->setCurrentIndex(administrations_.empty() ? 0 : 1);
}

void StartScreenForm::showTips() {
  const std::string& tips = session().systemParameters.tipsAndNews;
  // The tips panel shows only for "T" or "F"; any other value hides it and draws no tip.
  bool tipsOn = tips == "T" || tips == "F";
  panel3_->setVisible(tipsOn);
  if (!tipsOn) return;
  tipIndex_ = tipSource_();
  memo1_->setPlainText(fromRecordText(tipText(session().systemParameters.languageName, tipIndex_)));
}

void StartScreenForm::Button5Click() {
  tipIndex_ = nextTip(tipIndex_);
  memo1_->setPlainText(fromRecordText(tipText(session().systemParameters.languageName, tipIndex_)));
}

void StartScreenForm::Button4Click() {
  // "Don't show tips" unchecks the tip setting on the settings form and saves through that form;
  // without a settings form the panel only hides.
  if (checkBox1_->isChecked() && systemSettings_) {
    if (auto* showTips = systemSettings_->findChild<QCheckBox*>("CheckBox7"))
      showTips->setChecked(false);
    systemSettings_->opslaanExecute();
    // The save set the directories back to the base data directory: the chosen
    // administration's files come back with the caption routine, as after the settings form.
    runCaptions();
  }
  panel3_->hide();
}

bool StartScreenForm::eventFilter(QObject* watched, QEvent* event) {
  if (isFieldLeft(event)) {
    // Leaving one of these fields runs its exit check; the event still goes on to the base class.
    if (watched == comboBox1_->lineEdit()) ComboBox1Exit();
    if (watched == edit5_) Edit5Exit();
    if (watched == edit6_) Edit6Exit();
  }
  return Form::eventFilter(watched, event);
}

bool StartScreenForm::previewKey(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter acts on the login panel first, then on the password panel, and otherwise opens the
  // tree's current item; the key is consumed.
  if (enter && event->modifiers() == Qt::NoModifier) {
    if (panel1_->isVisible())
      Button1Click();
    else if (panel2_->isVisible())
      Button3Click();
    else
      TreeView1DblClick();
    return true;
  }
  return Form::previewKey(event);
}

void StartScreenForm::showLoginMessage(QLineEdit* line, const QString& text) {
  line->setText(text);
  line->show();
}

void StartScreenForm::Button1Click() {
  Session& s = session();
  RecordStore& store = recordStore();
  runCaptions();
  LoginRequest request;
  request.userId = toRecordText(edit2_->text());
  request.password = toRecordText(edit3_->text());
  request.administrationChoice = toRecordText(comboBox1_->currentText());
  request.userIdentification = s.systemParameters.userIdentification;
  request.passwordProtection = s.systemParameters.passwordProtection;
  request.reLogin = reLogin_;
  // decideLogin checks the request against the user file and the administration list; currentUser_
  // is passed in for a re-login.
  LoginDecision decision = decideLogin(store, request, currentUser_, administrations_);
  if (!decision.opened) {
    desktop().showMessage(fromRecordText(decision.message));
    return;
  }
  s.systemParameters.lastLogin = decision.lastLogin;
  if (decision.shownUserId != request.userId) edit2_->setText(fromRecordText(decision.shownUserId));
  if (decision.user) currentUser_ = *decision.user;
  if (decision.rights) {
    s.enduser = decision.rights->enduser;
    s.enduserManager = decision.rights->enduserManager;
    s.systemAdministrator = decision.rights->systemAdministrator;
    // The two rights are kept so that they can be restored after a login without an administration
    // or after the settings form has cleared them; the system administrator right is not kept.
    savedRight1_ = s.enduser;
    savedRight2_ = s.enduserManager;
  }

  const std::string& choice = request.administrationChoice;
  if (decision.administration) {
    const AdministrationRecord& chosen = administrations_[*decision.administration];
    // A code from the list file leads to its directory only when it names one directory
    // below the base data directory that fits the directory field; anything else would
    // put the data files elsewhere.
    const std::string code = chosen.code.substr(0, 10);
    // When the code is refused, the session keeps its previous administration and nothing is
    // opened.
    if (std::string problem = administrationDirectoryProblem(s.baseDataDirectory, code);
        !problem.empty()) {
      desktop().showMessage(fromRecordText(problem));
      return;
    }
    // The name is cut to at most 30 bytes.
    s.administrationName = chosen.name.substr(0, 30);
    s.administrationCode = code;
  }
  if (!decision.accepted) {
    showLoginMessage(edit4_, languageText(kTextWrongLogin));
    return;
  }
  // Restores the rights of this login, which the lambda below may clear again.
  s.enduser = savedRight1_;
  s.enduserManager = savedRight2_;
  // Logged in without an administration: the panels close and the end-user rights are cleared, so
  // a menu tree rebuilt from the session's rights leaves out their groups.
  auto loggedInWithoutAdministration = [&] {
    edit4_->hide();
    panel1_->hide();
    s.enduser = false;
    s.enduserManager = false;
    runCaptions();
  };
  // The empty first item of the choice, or a text that ComboBox1Exit emptied.
  if (choice.empty()) {
    loggedInWithoutAdministration();
    return;
  }
  runCaptions();
  FileSet set(store, kAdministrationOpenSet);
  if (!set.ok()) {
    desktop().showMessage(fromRecordText(store.openFailureMessage()));
    loggedInWithoutAdministration();
    return;
  }
  edit4_->hide();
  panel1_->hide();
  // Called only when a handler is set, after the set is open and the panels are hidden.
  if (administrationOpened_) administrationOpened_();
  runCaptions();
}

void StartScreenForm::ComboBox1Exit() {
  QString text = comboBox1_->currentText();
  for (int i = 0; i < comboBox1_->count(); ++i)
    if (comboBox1_->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return;
  comboBox1_->setEditText(QString());
}

void StartScreenForm::openAdministrationOnlyPanel() {
  label1_->hide();
  edit2_->hide();
  label2_->hide();
  edit3_->hide();
  panel1_->show();
  // reLogin_ reaches decideLogin, and with the user fields and Cancel hidden, the panel only
  // chooses another administration.
  reLogin_ = true;
  button2_->hide();
  label4_->setText(languageText(kTextAdministrationOnlyCaption));
}

void StartScreenForm::openChangePasswordPanel() {
  panel2_->show();
  edit7_->hide();
  // Label8 is made in the constructor, so findChild finds it.
  findChild<QLabel*>("Label8")->setText(languageText(kTextChangePasswordCaption));
}

void StartScreenForm::Edit5Exit() {
  // Fewer than 6 characters empties the field and says so on the password panel's message line.
  if (edit5_->text().size() < 6) {
    edit5_->clear();
    showLoginMessage(edit7_, "Minimal 6 characters");
  }
}

void StartScreenForm::Edit6Exit() {
  // When the two entries differ, both fields are emptied so that the new password is typed again.
  if (edit6_->text() != edit5_->text()) {
    edit5_->clear();
    edit6_->clear();
    showLoginMessage(edit7_, "Passwords not identical");
  }
}

void StartScreenForm::Button3Click() {
  RecordStore& store = recordStore();
  FileSet set(store, "USE");
  if (!set.ok()) {
    desktop().showMessage(fromRecordText(store.openFailureMessage()));
    return;
  }
  // A new password is stored only when both entries are equal and not empty.
  if (edit6_->text() == edit5_->text() && !edit6_->text().isEmpty()) {
    UserRecord changed =
        withNewPassword(currentUser_, toRecordText(edit6_->text()), programClock().timestamp());
    // The user record is rewritten under the session's user id, cut to 10 bytes, the length of the
    // user id field.
    if (!rewriteUser(store, changed, session().userId().substr(0, 10))) {
      // Said on the panel, which stays: the password was not stored.
      showLoginMessage(edit7_, languageText(kTextWrongLogin));
      return;
    }
    currentUser_ = changed;
    panel2_->hide();
  } else {
    showLoginMessage(edit7_, languageText(kTextPasswordsDiffer));
  }
}

void StartScreenForm::applyLanguage() {
  // Once the panel only asks for another administration, its caption says so.
  if (reLogin_) label4_->setText(languageText(kTextAdministrationOnlyCaption));
  rebuildMenuTree();
}

namespace {

// The tree item's role that holds its row in the menu table; groups and the root hold none.
constexpr int kMenuEntryRole = Qt::UserRole + 1;

// Null for a null item and for the root or a group, which hold no row.
const MenuEntry* entryOf(const QTreeWidgetItem* item) {
  if (!item) return nullptr;
  QVariant row = item->data(0, kMenuEntryRole);
  if (!row.isValid()) return nullptr;
  // The stored row indexes menuEntries() directly.
  return &menuEntries()[static_cast<std::size_t>(row.toInt())];
}

void addMenuNodes(QTreeWidgetItem* parent, const std::vector<MenuNode>& nodes) {
  for (const MenuNode& node : nodes) {
    auto* item = new QTreeWidgetItem(parent, QStringList{languageText(node.text)});
    // A negative entry marks a group node: it stores no row, so a double-click on it does nothing.
    if (node.entry >= 0) item->setData(0, kMenuEntryRole, node.entry);
    addMenuNodes(item, node.children);
  }
}

}  // namespace

void StartScreenForm::rebuildMenuTree() {
  const Session& s = session();
  const MenuRights rights{s.enduser, s.enduserManager, s.systemAdministrator};
  const MenuOptions options{s.systemParameters.userIdentification,
                            s.systemParameters.passwordProtection};
  QTreeWidgetItem* root = treeView1_->topLevelItem(0);
  // The old nodes are taken out and deleted first, so running the captions again does not add them
  // twice.
  qDeleteAll(root->takeChildren());
  // buildMenuTree gets a test that is true only for form classes that formLookup_ resolves, and
  // false for every class while formLookup_ is unset.
  addMenuNodes(root, buildMenuTree(rights, options, [this](const char* formClass) {
                 return formLookup_ && formLookup_(formClass) != nullptr;
               }));
  // Only the root stays open, so just the groups show.
  treeView1_->collapseAll();
  root->setExpanded(true);
  root->setText(0, kProgramTitle);
}

QStringList StartScreenForm::menuTexts() const {
  QStringList texts;
  QTreeWidgetItem* root = treeView1_->topLevelItem(0);
  // Two levels only: groups, then their entries indented by two blanks.
  for (int i = 0; i < root->childCount(); ++i) {
    texts << root->child(i)->text(0);
    for (int k = 0; k < root->child(i)->childCount(); ++k)
      texts << "  " + root->child(i)->child(k)->text(0);
  }
  return texts;
}

bool StartScreenForm::selectMenuEntry(const QString& text) {
  for (QTreeWidgetItemIterator it(treeView1_); *it; ++it) {
    // The first item in tree order whose caption is equal to text is chosen.
    if ((*it)->text(0) == text) {
      treeView1_->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

bool StartScreenForm::selectMenuEntryOf(int textNumber) {
  for (QTreeWidgetItemIterator it(treeView1_); *it; ++it) {
    const MenuEntry* entry = entryOf(*it);
    // Matches through the stored row, so equal captions cannot choose the wrong entry.
    if (entry && entry->text == textNumber) {
      treeView1_->setCurrentItem(*it);
      return true;
    }
  }
  return false;
}

void StartScreenForm::showFromMenu(const MenuEntry& entry) {
  // An entry whose form is not found does nothing.
  Form* form = formLookup_ ? formLookup_(entry.formClass) : nullptr;
  if (!form) return;
  RecordStore& store = recordStore();
  // The entry's set is opened before the form is shown; when it fails, the form is not shown.
  if (entry.openSet && store.OpenFileSet(entry.openSet) != RecordStore::kOk) {
    desktop().showMessage(fromRecordText(store.openFailureMessage()));
    return;
  }
  // The form's activation reads the handed-over set and closes it.
  showModalHidingCaller(form, [this, afterwards = entry.afterwards] { afterMenuForm(afterwards); });
}

void StartScreenForm::afterMenuForm(AfterMenuForm afterwards) {
  switch (afterwards) {
    case AfterMenuForm::Nothing:
      return;
    case AfterMenuForm::RunCaptions:
      runCaptions();
      return;
    case AfterMenuForm::SystemSettingsClosed: {
      Session& s = session();
      // Restores the saved rights, then reloads the administration list and refills the choice,
      // and ends with the panel that only asks for an administration.
      s.enduser = savedRight1_;
      s.enduserManager = savedRight2_;
      runCaptions();
      reloadAdministrations();
      fillAdministrationChoice();
      runCaptions();
      openAdministrationOnlyPanel();
      return;
    }
    case AfterMenuForm::AdministrationsClosed:
      // The choice is refilled from the list already held, without reading the file again.
      fillAdministrationChoice();
      openAdministrationOnlyPanel();
      return;
  }
}

void StartScreenForm::TreeView1DblClick() {
  // The node carries its row of the menu table: equal or empty captions cannot mix up
  // entries. The root and the groups do nothing.
  const MenuEntry* entry = entryOf(treeView1_->currentItem());
  if (!entry) return;
  // Dispatches on the entry's action: show a form, or open one of the two panels.
  switch (entry->action) {
    case MenuAction::ShowForm:
      showFromMenu(*entry);
      return;
    case MenuAction::OpenChangePasswordPanel:
      openChangePasswordPanel();
      return;
    case MenuAction::OpenAdministrationOnlyPanel:
      openAdministrationOnlyPanel();
      return;
  }
}

}  // namespace tallymoor
