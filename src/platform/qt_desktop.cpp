#include "platform/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace tallymoor {
namespace {

// "Description|pattern|Description|pattern" as Qt's "Description (pattern);;...".
QString qtFilter(const QString& filter) {
  QStringList parts = filter.split('|');
  QStringList result;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    result << QString("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
  return result.join(";;");
}

// The window a dialog is shown over: the active one, else the modal form, else any window
// shown. Just after another dialog closed no window may be active yet; a dialog without a
// parent would be a window of its own, behind or beside the form it belongs to.
QWidget* dialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() &&
        (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
      return window;
  return nullptr;
}

QString startPath(const FileDialogRequest& request) {
  if (request.initialDirectory.isEmpty()) return request.fileName;
  return request.initialDirectory + "/" + request.fileName;
}

}  // namespace

void QtDesktop::showMessage(const QString& text) {
  QMessageBox::information(dialogParent(), QApplication::applicationDisplayName(), text);
}

Answer QtDesktop::ask(const QString& text, unsigned buttons) {
  QMessageBox::StandardButtons qtButtons;
  if (buttons & kButtonOk) qtButtons |= QMessageBox::Ok;
  if (buttons & kButtonYes) qtButtons |= QMessageBox::Yes;
  if (buttons & kButtonNo) qtButtons |= QMessageBox::No;
  if (buttons & kButtonYesToAll) qtButtons |= QMessageBox::YesToAll;
  if (buttons & kButtonCancel) qtButtons |= QMessageBox::Cancel;
  auto chosen = QMessageBox::question(dialogParent(), QApplication::applicationDisplayName(), text,
                                      qtButtons);
  switch (chosen) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::YesToAll:
      return Answer::YesToAll;
    default:
      return Answer::Cancel;
  }
}

std::optional<QString> QtDesktop::openFileName(const FileDialogRequest& request) {
  QString name = QFileDialog::getOpenFileName(dialogParent(), request.title, startPath(request),
                                              qtFilter(request.filter));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> QtDesktop::saveFileName(const FileDialogRequest& request) {
  // The caller asks about an existing file itself: one question, in the program's words.
  QString name = QFileDialog::getSaveFileName(dialogParent(), request.title, startPath(request),
                                              qtFilter(request.filter), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

bool QtDesktop::printDialog(QPrinter& printer) {
  QPrintDialog dialog(&printer, dialogParent());
  return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::setClipboardText(const QString& text) { QApplication::clipboard()->setText(text); }

void QtDesktop::setClipboardRichText(const QString& html, const QString& plain) {
  auto* data = new QMimeData;
  data->setHtml(html);
  data->setText(plain);
  QApplication::clipboard()->setMimeData(data);
}

QString QtDesktop::clipboardText() { return QApplication::clipboard()->text(); }

void QtDesktop::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

}  // namespace tallymoor
