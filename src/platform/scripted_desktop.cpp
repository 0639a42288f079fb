/*
 * Implements the scripted desktop's dialogs. Each message and question is added to messages and
 * passed to whileShown, and each kind of dialog takes the front of its own queue, so answers are
 * used in the order they were scripted. An empty queue adds an entry to unanswered and returns the
 * cautious default.
 */
#include "platform/scripted_desktop.h"

#include <QPrinter>

namespace tallymoor {

void ScriptedDesktop::showMessage(const QString& text) {
  messages << text;
  if (whileShown) whileShown(text);
}

// The buttons argument plays no part, because the answer comes from the queue whatever buttons are
// offered.
Answer ScriptedDesktop::ask(const QString& text, unsigned buttons) {
  messages << text;
  if (whileShown) whileShown(text);
  if (answers_.empty()) {
    unanswered << "question: " + text;
    return Answer::Cancel;
  }
  Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<QString> ScriptedDesktop::nextFile(const QString& kind,
                                                 const FileDialogRequest& request) {
  // fileRequests records every request, including those that find no answer.
  fileRequests << request;
  if (files_.empty()) {
    unanswered << kind + ": " + request.title;
    return std::nullopt;
  }
  std::optional<QString> file;
  // A queued nullopt is returned as a cancelled dialog without adding to unanswered, unlike an
  // empty queue.
  file.swap(files_.front());
  files_.pop_front();
  return file;
}

std::optional<QString> ScriptedDesktop::openFileName(const FileDialogRequest& request) {
  return nextFile("open file", request);
}

std::optional<QString> ScriptedDesktop::saveFileName(const FileDialogRequest& request) {
  return nextFile("save file", request);
}

bool ScriptedDesktop::printDialog(QPrinter& printer) {
  if (prints_.empty()) {
    unanswered << "print dialog";
    return false;
  }
  bool accept = prints_.front();
  prints_.pop_front();
  // Only an accepted dialog with printFile set sends the print to PDF; otherwise the printer is
  // left as passed.
  if (accept && !printFile.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
  }
  return accept;
}

}  // namespace tallymoor
