// Reads arbitrary bytes as rich text and lays the document out at the help viewer's width,
// as the viewer does: any input must read and lay out quickly in bounded memory, and leave
// a document whose plain text agrees with its character count.

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "platform/rtf_reader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Layout needs the font database, which needs a GUI application; no display is used.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int appArgc = 1;
  static char* appArgv[] = {(*argv)[0], nullptr};
  static QGuiApplication app(appArgc, appArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument document;
  tallymoor::readRtf(rtf, document);
  document.setTextWidth(600);
  (void)document.size();  // the layout of every paragraph and table
  if (document.toPlainText().size() != document.characterCount() - 1) std::abort();
  return 0;
}
