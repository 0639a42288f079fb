/*
 * Edits the user list in a grid, with an entry area for one user below it. Up (Select) takes the
 * current row out of the list into the entry fields. Down (Add) puts the entry back, at the place
 * the check hook finds in the id order. Delete drops the entry that was taken out. Save writes
 * every row at once, but only when no entry is out, and checks it against the fingerprint
 * `loadedAs_` kept from the last load or save. `list_` is shared by all of these steps. The check
 * on leaving a field runs through `eventFilter` for the id and both password fields.
 */
#include "startup/forms/users_form.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValidator>
#include <exception>

#include "platform/column_headings.h"
#include "platform/desktop.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/record_store.h"
#include "startup/forms/caption_routine.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"

namespace tallymoor {
namespace {

constexpr int kIdLength = 10;
constexpr int kNameLength = 30;
constexpr int kMemoLength = 200;
constexpr int kPasswordLength = 12;
// The shortest user id and new password allowed; both are checked only when the field is left.
constexpr int kMinimumLength = 6;

// The entry fields and the members of the user they show.
const std::vector<FieldBinding<UserRow>> kEntryFields = {
    {"Edit1", &UserRow::userId, kIdLength},
    {"Edit2", &UserRow::userName, kNameLength},
    {"Edit3", &UserRow::creator, kIdLength},
    {"Edit4", &UserRow::stamp, 20},
};

// User ids are typed in upper case whatever the keyboard gives.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Changes the case of the text in place and never rejects it, so every keystroke is allowed and
  // only the case changes.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// The memo is stored with the line breaks of the files, two characters each.
std::string memoRecordText(const QString& text) {
  // For example "a\nb" is stored as "a\r\nb", four characters, which is why `memoFit` counts a
  // newline as two.
  QString stored = text;
  stored.replace("\n", "\r\n");
  return toRecordText(stored);
}

// Only "\r\n" pairs become newlines; a lone "\r" in a stored memo is shown as it is.
QString memoDisplayText(const std::string& memo) {
  return fromRecordText(memo).replace("\r\n", "\n");
}

// The number of leading characters of `text` that fit into the stored memo.
qsizetype memoFit(const QString& text) {
  // A low surrogate counts as nothing, so a surrogate pair counts as one character and is never
  // split. If 199 characters are followed by "\n", then 199 + 2 > 200 and 199 is returned, so the
  // newline is dropped.
  int stored = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    int width = c == '\n' ? 2 : (c.isLowSurrogate() ? 0 : 1);
    if (stored + width > kMemoLength) return i;
    stored += width;
  }
  // The whole text fits within kMemoLength.
  return text.size();
}

}  // namespace

UsersForm::UsersForm(QWidget* parent) : ListForm("TUsers", parent) {
  setWindowTitle("Users");
  ListEditorHooks<UserRow> hooks;
  // The list stays in id order: the check finds the place of a new user.
  hooks.checkNewEntry = [this](const std::vector<UserRow>& rows, const UserRow& entry) {
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const UserRow& row : rows) ids.push_back(row.userId);
    const NewUserPlace place =
        placeNewUser(ids, entry.userId, entry.secret, toRecordText(edit6_->text()));
    // The `NewUserCheck` value goes out as the reason, and `AddExecute` casts it back to choose
    // its message. Only Valid accepts the entry, at `place.position`.
    return NewEntryCheck{place.check == NewUserCheck::Valid, static_cast<int>(place.check),
                         place.position};
  };
  // SYSTEM keeps its place in the list: it can go back but never be deleted.
  hooks.inUse = [](const UserRow& entry) { return entry.userId == kSystemUserId; };
  // The stamp hook empties the password-set date and never fills one in; per the Add step, Save
  // sets it.
  hooks.stamp = [](UserRow& entry) { entry.stamp.clear(); };
  list_ = ListEditor<UserRow>(std::move(hooks));

  QMenu* file1 = menuBar()->addMenu("File");
  file1->setObjectName("File1");
  QAction* save1 = file1->addAction("Save", this, &UsersForm::SaveExecute);
  save1->setObjectName("Save1");
  save1->setShortcut(QKeySequence::Save);
  QAction* cancel1 = file1->addAction("Cancel", this, &UsersForm::CancelExecute);
  cancel1->setObjectName("Cancel1");
  QMenu* run1 = menuBar()->addMenu("Run");
  run1->setObjectName("Run1");
  // The menu's Up and Down run the same steps as the arrow buttons, Select and Add.
  QAction* up1 = run1->addAction("Up", this, &UsersForm::SelectExecute);
  up1->setObjectName("Up1");
  up1->setShortcut(Qt::CTRL | Qt::Key_Up);
  QAction* down1 = run1->addAction("Down", this, &UsersForm::AddExecute);
  down1->setObjectName("Down1");
  down1->setShortcut(Qt::CTRL | Qt::Key_Down);
  QAction* delete1 = run1->addAction("Delete", this, &UsersForm::DeleteExecute);
  delete1->setObjectName("Delete1");
  delete1->setShortcut(Qt::CTRL | Qt::Key_Delete);
  addHelpMenu({"BrookfellHelp1", "Brookfell Help"},
              {"BrookfellUsersHelp1", "Brookfell Users Help"});

  QToolBar* toolBar = addFormToolBar();
  QToolButton* toolButton1 =
      addToolButton(toolBar, "ToolButton1", QStyle::SP_DialogSaveButton, "Save");
  QToolButton* toolButton3 = addToolButton(toolBar, "ToolButton3", QStyle::SP_TrashIcon, "Delete");
  QToolButton* toolButton7 =
      addToolButton(toolBar, "ToolButton7", QStyle::SP_DialogHelpButton, "Help");

  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);

  layout->addWidget(addLabel(centralWidget(), "Label2", "Users"));
  grid_ = makeGrid(central, columns());
  // The grid starts empty; `load` fills it when the form is activated.
  grid_->setRowCount(0);
  layout->addWidget(grid_, 1);

  // Up takes the current row into the entry fields, down puts the entry into the list.
  auto* moves = new QHBoxLayout;
  // Like pictures they leave the focus where it is when clicked, so a click does not end
  // the field being typed.
  auto addImage = [&](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    QPushButton* image = makeImage(central, name, icon, tip);
    moves->addWidget(image);
    return image;
  };
  QPushButton* image1 = addImage("Image1", QStyle::SP_ArrowUp, "Select");
  QPushButton* image2 = addImage("Image2", QStyle::SP_ArrowDown, "Add");
  moves->addStretch(1);
  layout->addLayout(moves);

  auto* fields = new QGridLayout;
  userIdLabel_ = addLabel(centralWidget(), "Userid", "Userid");
  edit1_ = addEdit(centralWidget(), "Edit1", 0);
  // The validator is parented to `edit1_`, so it is deleted together with the field.
  edit1_->setValidator(new UpperCaseValidator(edit1_));
  edit2_ = addEdit(centralWidget(), "Edit2", 0);
  checkBox1_ = new QCheckBox("[1]", central);
  checkBox1_->setObjectName("CheckBox1");
  checkBox2_ = new QCheckBox("[2]", central);
  checkBox2_->setObjectName("CheckBox2");
  checkBox3_ = new QCheckBox("[3]", central);
  checkBox3_->setObjectName("CheckBox3");
  auto* rights = new QHBoxLayout;
  rights->addWidget(checkBox1_);
  rights->addWidget(checkBox2_);
  rights->addWidget(checkBox3_);
  rights->addStretch(1);
  memo2_ = new QPlainTextEdit(central);
  memo2_->setObjectName("Memo2");
  // With this set, Tab leaves the memo instead of typing a tab, so the memo fits into the tab
  // chain.
  memo2_->setTabChangesFocus(true);
  memo2_->setFixedHeight(memo2_->fontMetrics().lineSpacing() * 4);
  edit3_ = addEdit(centralWidget(), "Edit3", 0);
  edit3_->setReadOnly(true);
  // These two fields are read-only. With click focus they are also skipped by Tab, and they are
  // left out of the tab chain below.
  edit3_->setFocusPolicy(Qt::ClickFocus);
  edit4_ = addEdit(centralWidget(), "Edit4", 0);
  edit4_->setReadOnly(true);
  edit4_->setFocusPolicy(Qt::ClickFocus);
  edit5_ = addEdit(centralWidget(), "Edit5", kPasswordLength);
  edit6_ = addEdit(centralWidget(), "Edit6", kPasswordLength);
  for (QLineEdit* password : {edit5_, edit6_}) {
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet("lineedit-password-character: 42;");
  }
  // Applies the lengths in kEntryFields: 10 for the id, 30 for the name, 10 for the creator and 20
  // for the stamp.
  limitFields(kEntryFields);
  label5_ = addLabel(centralWidget(), "Label5", "Created by");
  label6_ = addLabel(centralWidget(), "Label6", "Password set on");

  fields->addWidget(userIdLabel_, 0, 0);
  fields->addWidget(edit1_, 0, 1);
  fields->addWidget(addLabel(centralWidget(), "Username", "Username"), 1, 0);
  fields->addWidget(edit2_, 1, 1);
  fields->addWidget(addLabel(centralWidget(), "Label1", "User rights"), 2, 0);
  fields->addLayout(rights, 2, 1);
  fields->addWidget(addLabel(centralWidget(), "Label7", "Memo"), 3, 0, Qt::AlignTop);
  fields->addWidget(memo2_, 3, 1);
  fields->addWidget(label5_, 0, 2);
  fields->addWidget(edit3_, 0, 3);
  fields->addWidget(label6_, 1, 2);
  fields->addWidget(edit4_, 1, 3);
  fields->addWidget(addLabel(centralWidget(), "Label3", "New password"), 2, 2);
  fields->addWidget(edit5_, 2, 3);
  fields->addWidget(addLabel(centralWidget(), "Label4", "Reenter"), 3, 2, Qt::AlignTop);
  fields->addWidget(edit6_, 3, 3, Qt::AlignTop);
  fields->setColumnStretch(1, 2);
  fields->setColumnStretch(3, 1);
  layout->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto addButton = [&](const char* name, const QString& text) {
    auto* button = new QPushButton(text, central);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter on the focused button presses it
    buttons->addWidget(button);
    return button;
  };
  QPushButton* button2 = addButton("Button2", "Save");
  QPushButton* button1 = addButton("Button1", "Delete");
  QPushButton* button3 = addButton("Button3", "Cancel");
  layout->addLayout(buttons);

  // The fields are walked in this order, then Down, the grid, Up and the buttons.
  setTabChain({edit1_, edit2_, checkBox1_, checkBox2_, checkBox3_, memo2_, edit5_, edit6_, image2,
               grid_, image1, button2, button1, button3});

  connect(image1, &QPushButton::clicked, this, &UsersForm::SelectExecute);
  connect(image2, &QPushButton::clicked, this, &UsersForm::AddExecute);
  connect(button1, &QPushButton::clicked, this, &UsersForm::DeleteExecute);
  connect(toolButton3, &QToolButton::clicked, this, &UsersForm::DeleteExecute);
  connect(button2, &QPushButton::clicked, this, &UsersForm::SaveExecute);
  connect(toolButton1, &QToolButton::clicked, this, &UsersForm::SaveExecute);
  connect(button3, &QPushButton::clicked, this, &UsersForm::CancelExecute);
  connect(toolButton7, &QToolButton::clicked, this, &UsersForm::ToolButton7Click);
  // Cuts the memo down to what `memoFit` allows each time it changes.
  connect(memo2_, &QPlainTextEdit::textChanged, this, [this] {
    QString text = memo2_->toPlainText();
    qsizetype fit = memoFit(text);
    // Returning when the text fits stops the loop that the `setPlainText` below would otherwise
    // start.
    if (fit == text.size()) return;
    QSignalBlocker quiet(memo2_);
    memo2_->setPlainText(text.left(fit));
    // `setPlainText` resets the cursor, so it is moved to the end, where typing went on.
    memo2_->moveCursor(QTextCursor::End);
  });
  resize(860, 600);

  try {
    // Makes sure the user file has a user at program start; a file that could not be opened is
    // reported on the form.
    UserFileOutcome outcome = ensureInitialUser(recordStore());
    if (!outcome.opened) showError(fromRecordText(outcome.message));
  } catch (const std::exception& e) {
    // A failed write at program start: say so, the program goes on without the user.
    desktop().showMessage(QString::fromLocal8Bit(e.what()));
  }
}

QString UsersForm::yesWord() const { return languageText(kTextYes); }
QString UsersForm::noWord() const { return languageText(kTextNo); }

void UsersForm::applyLanguage() {
  // The last heading is empty: that column holds the secret, which has width 0 in `columns`.
  grid_->setHorizontalHeaderLabels({languageText(kTextUserId), languageText(kTextUserName), "[1]",
                                    "[2]", "[3]", languageText(kTextMemo),
                                    languageText(kTextCreatedBy), languageText(kTextPasswordSetOn),
                                    ""});
  label5_->setText(languageText(kTextCreatedBy));
  label6_->setText(languageText(kTextPasswordSetOn));
  // The arrow buttons and tool buttons show no caption: their tips say what they do.
  applyLanguageTips(*this, {{"Image1", kTextSelect},
                            {"Image2", kTextAdd},
                            {"ToolButton1", kTextSave},
                            {"ToolButton3", kTextDelete},
                            {"ToolButton7", kTextHelp, "F1"}});
  // Widens the columns so the new headings fit.
  widenColumnsToHeadings(*grid_);
  // The rights columns show the new language's yes and no.
  list_.setCurrent(gridPlace(*grid_, list_.size()));
  showList();
}

// A rights column shows the language's word; the list keeps the right itself, so it means
// the same after a change of language, and with a language whose words are empty or alike.
std::vector<ListColumn<UserRow>> UsersForm::columns() const {
  // Builds a column reader from a member pointer; each call yields a different column.
  auto text = [](std::string UserRow::*member) {
    return [member](const UserRow& row) { return fromRecordText(row.*member); };
  };
  auto right = [this](std::size_t index) {
    return [this, index](const UserRow& row) { return row.rights[index] ? yesWord() : noWord(); };
  };
  // The memo column has no width of its own, and the secret column comes last with width 0.
  return {
      {"Userid", text(&UserRow::userId), 90},
      {"Username", text(&UserRow::userName), 160},
      {"[1]", right(0), 50},
      {"[2]", right(1), 50},
      {"[3]", right(2), 50},
      {"Memo", [](const UserRow& row) { return memoDisplayText(row.memo); }},
      {"Creator", text(&UserRow::creator), 90},
      {"Stamp", text(&UserRow::stamp), 150},
      {"", text(&UserRow::secret), 0, true},
  };
}

void UsersForm::showList() {
  // Rows are placed by the id column; no place is shown after the last row.
  ListForm::showList(*grid_, list_, columns(), kIdColumn, PlaceAfterLast::Hidden);
}

std::vector<UserRow> UsersForm::rows() const { return list_.rows(); }

// Clears every entry field, the passwords and the memo included.
void UsersForm::clearEntryFields() {
  for (QLineEdit* edit : {edit1_, edit2_, edit3_, edit4_, edit5_, edit6_}) edit->clear();
  for (QCheckBox* box : {checkBox1_, checkBox2_, checkBox3_}) box->setChecked(false);
  memo2_->clear();
}

// Locks only the id, name and rights; the memo and passwords stay editable for SYSTEM.
void UsersForm::setSystemLocked(bool locked) {
  edit1_->setReadOnly(locked);
  edit2_->setReadOnly(locked);
  for (QCheckBox* box : {checkBox1_, checkBox2_, checkBox3_}) box->setEnabled(!locked);
}

void UsersForm::activate() { load(); }

// Drops any entry and status and reloads the list from the file.
void UsersForm::load() {
  clearStatus();
  clearEntryFields();
  setSystemLocked(false);
  setStatus({}, StatusKind::Plain);
  loadList(
      list_,
      [this] {
        UserList list = loadUsers(recordStore());
        // The fingerprint changes only when the file opened, so a failed load keeps the one from
        // before for the next save.
        if (list.opened) loadedAs_ = list.fingerprint;
        return list;
      },
      LoadFailureShown::InStatus);
  list_.setCurrent(0);
  showList();
}

void UsersForm::SelectExecute() {
  clearStatus();
  // Only one entry can be out at a time, whether it was typed or taken from the list.
  if (!edit1_->text().isEmpty() || list_.takenOut()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  list_.setCurrent(gridPlace(*grid_, list_.size()));
  if (!list_.onRow()) return;
  // The row is copied before `select`, because the user taken out leaves the list.
  const UserRow taken = list_.rows()[list_.current()];
  (void)list_.select();
  showEntry(kEntryFields, taken);
  checkBox1_->setChecked(taken.rights[0]);
  checkBox2_->setChecked(taken.rights[1]);
  checkBox3_->setChecked(taken.rights[2]);
  memo2_->setPlainText(memoDisplayText(taken.memo));
  // The password fields stay empty, and the stored secret is never shown.
  if (edit1_->text() == kSystemUserId) setSystemLocked(true);
  showList();
}

void UsersForm::AddExecute() {
  clearStatus();
  const QString id = edit1_->text();
  // For example, id "JOHNSON1" with an empty name is added with the name "JOHNSON1".
  if (!id.isEmpty() && edit2_->text().isEmpty()) edit2_->setText(id);

  UserRow user;
  user.userId = toRecordText(id);
  user.userName = toRecordText(edit2_->text());
  user.rights = {checkBox1_->isChecked(), checkBox2_->isChecked(), checkBox3_->isChecked()};
  user.memo = memoRecordText(memo2_->toPlainText());
  // The creator is the session's user id, cut to kIdLength characters.
  user.creator = session().userId().substr(0, kIdLength);
  user.secret = toRecordText(edit5_->text());  // no stamp yet: Save sets it and digests this
  const ListEditOutcome outcome = list_.add(user);
  switch (static_cast<NewUserCheck>(outcome.reason)) {
    case NewUserCheck::Duplicate:
      showError(languageText(kTextEntryExists));
      return;
    case NewUserCheck::IdMissing:
      showError(userIdLabel_->text() + languageText(kTextMustBeFilledIn));
      return;
    case NewUserCheck::PasswordProblem:
      // Differing fields give the differing message; otherwise the password is taken as missing.
      showError(languageText(edit5_->text() != edit6_->text() ? kTextPasswordsDiffer
                                                              : kTextPasswordMissing));
      return;
    case NewUserCheck::Valid:
      break;
  }
  showList();
  clearEntryFields();
  // Once SYSTEM is back in the list, the fields it locked become editable again for the next
  // entry.
  if (id == kSystemUserId) setSystemLocked(false);
}

void UsersForm::DeleteExecute() {
  clearStatus();
  // Refused while the id field shows SYSTEM, or while the entry taken out counts as in use.
  if (edit1_->text() == kSystemUserId || list_.takenOutInUse()) {
    showError(languageText(kTextSystemUndeletable));
    return;
  }
  // The user taken out is not in the list: it leaves the file at Save.
  (void)list_.remove();
  // Clears the id, name, creator, stamp and rights, but leaves the memo and password fields as
  // they are.
  for (QLineEdit* edit : {edit1_, edit2_, edit3_, edit4_}) edit->clear();
  for (QCheckBox* box : {checkBox1_, checkBox2_, checkBox3_}) box->setChecked(false);
}

void UsersForm::SaveExecute() {
  clearStatus();
  // A filled id field means an entry has not been put back into the list, so nothing is written.
  if (!edit1_->text().isEmpty()) {
    showError(languageText(kTextEntryInUse));
    return;
  }
  if (!list_.canSave().done()) {
    showSaveRefusal(list_, languageText(kTextEntryInUse));
    return;
  }
  // The fingerprint from the load goes with the rows to `saveUsers`.
  ListSave outcome = saveUsers(recordStore(), rows(), programClock(), loadedAs_);
  if (!outcome.ok()) {
    showError(fromRecordText(outcome.message));
    return;
  }
  // The new fingerprint is kept before the form closes, so a later save compares against this
  // write.
  loadedAs_ = outcome.fingerprint;
  close();
}

// Closes without writing, so the changes made since the load are dropped.
void UsersForm::CancelExecute() {
  clearStatus();
  close();
}

void UsersForm::Edit1Exit() {
  clearStatus();
  // An empty field is also shorter than six characters, so leaving it empty shows the error as
  // well.
  if (edit1_->text().size() < kMinimumLength) {
    showError(languageText(kTextUserIdTooShort));
    edit1_->clear();
  }
}

void UsersForm::Edit5Exit() {
  clearStatus();
  // A short password clears both fields, so the reentered one has to be typed again too.
  if (edit5_->text().size() < kMinimumLength) {
    showError(languageText(kTextPasswordTooShort));
    edit5_->clear();
    edit6_->clear();
  }
}

void UsersForm::Edit6Exit() {
  clearStatus();
  if (edit6_->text() != edit5_->text()) {
    showError(languageText(kTextPasswordsDiffer));
    edit5_->clear();
    edit6_->clear();
  } else {
    // Matching passwords clear the status that an earlier check may have left.
    setStatus({}, StatusKind::Plain);
  }
}

bool UsersForm::eventFilter(QObject* watched, QEvent* event) {
  // The base form's filter runs first and may take the event itself.
  if (Form::eventFilter(watched, event)) return true;
  if (!isFieldLeft(event) || !isVisible()) return false;
  if (watched == edit1_)
    Edit1Exit();
  else if (watched == edit5_)
    Edit5Exit();
  else if (watched == edit6_)
    Edit6Exit();
  // Returns false, so the field still gets its own leave event after the check.
  return false;
}

}  // namespace tallymoor
