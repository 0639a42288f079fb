#pragma once
// The base of every form: a top-level window named by its form class, with a status line
// whose background says error (red), notice (green) or warning (yellow), key preview with
// Esc and F1, activation each time it is shown, and the modal show that hides the caller.

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <functional>
#include <initializer_list>

class QKeyEvent;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace tallymoor {

enum class StatusKind { Plain, Error, Notice, Warning };

// How a form that showed another one in its place comes back when that one closes.
enum class CallerReturn {
  Activated,  // shown and activated anew, as when opened from the menu
  AsLeft,     // shown as it was left, edits and all (a form it asked something of)
};

class Form : public QMainWindow {
  Q_OBJECT
 public:
  // `className` is the form's class name, which is also its objectName.
  explicit Form(const QString& className, QWidget* parent = nullptr);
  ~Form() override;

  // The status line. resetStatus() puts the colour back to plain and keeps the text;
  // clearStatus() also takes the text away, so a message shows only while it holds. Every
  // action first clears it, and so does every activation.
  void setStatus(const QString& text, StatusKind kind);
  void resetStatus();
  void clearStatus();
  QString statusText() const;
  StatusKind statusKind() const { return statusKind_; }

  // The help marker of this form ("<ADM00>"); empty is the start of the help text.
  virtual QString helpMarker() const { return {}; }
  // Shows the help viewer at this form's marker, through the program's help handler. The
  // form is not activated again when the viewer closes, so nothing typed is lost.
  void showHelp(const QString& marker);
  // Set by the program: how help is shown for a form and a marker.
  static void setHelpHandler(std::function<void(Form*, const QString&)> handler);

  // Set by the program: the web page of the program in the current language.
  static void setHomePage(std::function<QString()> homePage);

  // Hides this form, shows `form` application-modal, and when `form` closes shows this
  // one again (activated anew, or as it was left) and runs `onClosed`. An activation may call it:
  // the form that hides itself while it is being shown never reaches the screen unpainted.
  void showModalHidingCaller(Form* form, std::function<void()> onClosed = {},
                             CallerReturn callerReturn = CallerReturn::Activated);
  // Places the texts of the current language that the caption table does not cover (grid
  // headings, list entries); the caption routine calls it after the table's captions.
  virtual void applyLanguage() {}
  // The number of times this form was activated.
  int activationCount() const { return activations_; }

  // A label or an entry field (with its maximum length when above 0) named `name` in
  // `parent`: the two controls every form, and every page of a form, lays out by the dozen.
  static QLabel* addLabel(QWidget* parent, const char* name, const QString& text);
  // A label in bold that names the page or panel it heads.
  static QLabel* addTitle(QWidget* parent, const char* name, const QString& text);
  static QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& text);
  static QLineEdit* addEdit(QWidget* parent, const char* name, int maxLength = 0);
  // A field without a label says what it holds in its tip and, while empty, in itself.
  static void describeUnlabelled(QLineEdit* field, const QString& meaning);
  // `event` is a field being left for another control of the form; switching windows or
  // opening a menu leaves nothing.
  static bool isFieldLeft(const QEvent* event);

 public slots:
  // The help items every form's help menu ends with.
  virtual void Tutorial1Click() { showHelp("<TUT00>"); }
  virtual void About1Click() { showHelp("<ABO00>"); }
  virtual void Brookfellhomepage1Click();

 signals:
  void closed();

 protected:
  // Runs each time the form is shown (its activation).
  virtual void activate() {}
  // Sees every key of the form's window before its controls; true when handled. The
  // default closes the form on Esc and shows help on F1.
  virtual bool previewKey(QKeyEvent* event);
  // The control the key being previewed was meant for.
  QObject* keyTarget() const { return keyTarget_; }

  // A form that shows again comes back where and as large as it was when it was hidden,
  // whatever the window system did with it meanwhile.
  void setVisible(bool visible) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* statusLabel() const { return statusLabel_; }
  // The form's tool bar ("ToolBar1"), fixed in place.
  QToolBar* addFormToolBar();
  // A tool button with a standard icon and a tip, at the end of `bar`.
  QToolButton* addToolButton(QToolBar* bar, const char* name, QStyle::StandardPixmap icon,
                             const QString& tip);
  // Tab goes from each widget to the next, in this order.
  void setTabChain(std::initializer_list<QWidget*> widgets);
  // Tutorial, a separator, the home page and About, at the end of a help menu.
  void addStandardHelpItems(QMenu* help);

 private:
  QLabel* statusLabel_;
  StatusKind statusKind_ = StatusKind::Plain;
  int activations_ = 0;
  QObject* keyTarget_ = nullptr;
  // The next show is a return to the form as it was left, no new activation.
  bool comingBackAsLeft_ = false;
  QByteArray geometryWhenHidden_;
  bool keptOffScreen_ = false;
};

}  // namespace tallymoor
