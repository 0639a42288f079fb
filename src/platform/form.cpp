/*
 * Implements the base window every form shares. Each Form installs itself as an application-wide
 * event filter, so key presses meant for any widget of its own visible window reach previewKey
 * before the controls do. Each non-spontaneous show clears the status line and runs activate(),
 * unless a return "as left" was marked first; showHelp and the close handler of
 * showModalHidingCaller set that mark. setVisible saves the geometry on hide and restores it on
 * the next show, and together with showEvent keeps a form that hid itself during activation off
 * the screen until it is shown again. Help and the home page go through process-wide handlers that
 * the program sets.
 */
#include "platform/form.h"

#include <QFocusEvent>

#include <QLineEdit>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/application.h"
#include "platform/desktop.h"

namespace tallymoor {
namespace {

// One handler is shared by every form in the process; until setHelpHandler fills it, showHelp does
// nothing.
std::function<void(Form*, const QString&)>& helpHandler() {
  static std::function<void(Form*, const QString&)> handler;
  return handler;
}

// Stays empty until setHomePage is called; the home page item then opens nothing.
std::function<QString()>& homePageSource() {
  static std::function<QString()> source;
  return source;
}

// Plain returns an empty style sheet, which gives the status bar back its default look.
QString statusStyle(StatusKind kind) {
  switch (kind) {
    case StatusKind::Error:
      return "background-color: #e53935; color: white;";
    case StatusKind::Notice:
      return "background-color: #43a047; color: white;";
    case StatusKind::Warning:
      return "background-color: #fdd835; color: black;";
    case StatusKind::Plain:
      break;
  }
  return {};
}

}  // namespace

// Closing a form does not by itself quit the application. The filter on qApp lets previewKey see
// key presses meant for any widget; the destructor removes it again.
Form::Form(const QString& className, QWidget* parent) : QMainWindow(parent) {
  setObjectName(className);
  setAttribute(Qt::WA_QuitOnClose, false);
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName("StatusLine");
  statusLabel_->setAutoFillBackground(true);
  statusLabel_->setMargin(2);
  statusBar()->setObjectName("StatusBar1");
  statusBar()->addWidget(statusLabel_, 1);
  statusBar()->setSizeGripEnabled(false);
  qApp->installEventFilter(this);
}

Form::~Form() {
  // Checked because qApp may already be gone when a form is destroyed after the application
  // object.
  if (qApp) qApp->removeEventFilter(this);
}

void Form::setStatus(const QString& text, StatusKind kind) {
  statusKind_ = kind;
  statusLabel_->setText(text);
  // The colour goes on the whole status bar, not only on the label, so it fills the bar.
  statusBar()->setStyleSheet(statusStyle(kind));
}

// Only the colour goes back to plain; the text stays until clearStatus.
void Form::resetStatus() {
  statusKind_ = StatusKind::Plain;
  statusBar()->setStyleSheet({});
}

void Form::clearStatus() {
  resetStatus();
  statusLabel_->clear();
}

QString Form::statusText() const { return statusLabel_->text(); }

void Form::setHelpHandler(std::function<void(Form*, const QString&)> handler) {
  helpHandler() = std::move(handler);
}

void Form::showHelp(const QString& marker) {
  // The help handler may hide this form while help is shown; if it is still hidden afterwards, the
  // flag makes its next showEvent skip activation.
  if (!helpHandler()) return;
  helpHandler()(this, marker);
  // Reading help is no new start: the form comes back as it was left, edits and all.
  if (!isVisible()) comingBackAsLeft_ = true;
}

void Form::setHomePage(std::function<QString()> homePage) {
  homePageSource() = std::move(homePage);
}

void Form::Brookfellhomepage1Click() {
  // The address is fetched at each click, so it follows the language that is current then.
  if (homePageSource()) desktop().openUrl(homePageSource()());
}

QToolBar* Form::addFormToolBar() {
  QToolBar* bar = addToolBar("Tools");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  return bar;
}

QToolButton* Form::addToolButton(QToolBar* bar, const char* name, QStyle::StandardPixmap icon,
                                 const QString& tip) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setIcon(style()->standardIcon(icon));
  button->setToolTip(tip);
  bar->addWidget(button);
  return button;
}

// For example, {a, b, c} sets a→b and then b→c; one widget, or none, sets nothing.
void Form::setTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

void Form::addStandardHelpItems(QMenu* help) {
  help->addAction("Tutorial", this, &Form::Tutorial1Click)->setObjectName("Tutorial1");
  help->addSeparator();
  help->addAction("Brookfell homepage", this, &Form::Brookfellhomepage1Click)
      ->setObjectName("Brookfellhomepage1");
  help->addAction("About...", this, &Form::About1Click)->setObjectName("About1");
}

void Form::showModalHidingCaller(Form* form, std::function<void()> onClosed,
                                 CallerReturn callerReturn) {
  // The connection sits in a shared pointer that the lambda captures, so the handler can
  // disconnect itself. It reacts only to the first close of `form`, and a later close of that form
  // does not show this one again.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(form, &Form::closed, this, [this, connection, onClosed, callerReturn] {
    disconnect(*connection);
    // The flag is set before show() so that showEvent sees it and skips activation; onClosed runs
    // only after this form is visible again.
    if (callerReturn == CallerReturn::AsLeft) comingBackAsLeft_ = true;
    show();
    if (onClosed) onClosed();
  });
  hide();
  form->setWindowModality(Qt::ApplicationModal);
  form->show();
}

bool Form::previewKey(QKeyEvent* event) {
  // Esc counts only without modifiers, while F1 counts with any modifier. Returning true swallows
  // the key in eventFilter.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return true;
  }
  if (event->key() == Qt::Key_F1) {
    showHelp(helpMarker());
    return true;
  }
  return false;
}

void Form::setVisible(bool visible) {
  // The off-screen attribute is cleared first, so this show really puts the window on the screen.
  if (visible && keptOffScreen_) {
    keptOffScreen_ = false;
    setAttribute(Qt::WA_DontShowOnScreen, false);
  }
  // Geometry is saved only on a real change from visible to hidden. It is restored only on a
  // change from hidden to visible when something was saved, so the first show keeps the default
  // placement.
  if (isWindow()) {
    if (!visible && isVisible())
      geometryWhenHidden_ = saveGeometry();
    else if (visible && !isVisible() && !geometryWhenHidden_.isEmpty())
      restoreGeometry(geometryWhenHidden_);
  }
  QMainWindow::setVisible(visible);
}

void Form::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;  // the window system's own re-show is no activation
  if (comingBackAsLeft_) {
    comingBackAsLeft_ = false;
    return;
  }
  ++activations_;
  // A new activation starts without the messages of the last one.
  clearStatus();
  activate();
  if (isHidden() && !testAttribute(Qt::WA_DontShowOnScreen)) {
    // The activation hid the form again (to show another one first). The show that is
    // under way would still put its window on the screen, where it would never be
    // painted: it stays off the screen until the form is shown again.
    setAttribute(Qt::WA_DontShowOnScreen, true);
    keptOffScreen_ = true;
  }
}

void Form::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // closed() is emitted after the base handling, and only while the event is still accepted.
  if (event->isAccepted()) emit closed();
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  // Every form sees every event of the application, so each one bails out early unless the key is
  // for a widget in its own window while that window is visible. keyTarget_ is recorded before
  // previewKey decides.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this || !isVisible()) return false;
  keyTarget_ = watched;
  return previewKey(static_cast<QKeyEvent*>(event));
}

QLabel* Form::addLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* Form::addTitle(QWidget* parent, const char* name, const QString& text) {
  QLabel* title = addLabel(parent, name, text);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  return title;
}

QCheckBox* Form::addCheckBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

bool Form::isFieldLeft(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  // Switching to another window or opening a popup leaves no field; any other reason, such as Tab
  // or a click, counts.
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void Form::describeUnlabelled(QLineEdit* field, const QString& meaning) {
  field->setToolTip(meaning);
  field->setPlaceholderText(meaning);
}

QLineEdit* Form::addEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // A maxLength of 0 or below keeps QLineEdit's default limit.
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

}  // namespace tallymoor
