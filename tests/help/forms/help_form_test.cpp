/*
 * Tests the help viewer form through a program harness. helpText writes small RTF help files: two
 * prologue lines, a "<0>" body start, and headings tagged "<1>" or "<2>", some with a chapter
 * marker. showHelpViewer hands the viewer a help block and a pending marker, as a form does, then
 * shows it modally while hiding the caller. The tests check that tags are stripped, the caret is
 * put on the marked heading, the chapter tree is built, languages switch and fall back to the
 * English file, and broken texts do not break the viewer. Against the shipped texts they check
 * that every marker is reachable, every paragraph is legible and every tree entry fits.
 */
#include "help/forms/help_form.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/rich_text_view.h"
#include "record-store/record_store.h"
#include "records/system_parameters_record.h"
#include "support/program_harness.h"

namespace tallymoor {
namespace {

using testing::ProgramHarness;

// A help text of the viewer's structure: two prologue lines, the body start, headings.
std::string helpText(const std::string& language) {
  // Once the prologue is dropped, the blocks are numbered 0 for Welcome, 3 for Administrations, 5
  // for System settings, 7 for Main menu and 9 for End of help, which are the caret lines the
  // tests expect.
  return "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\n"
         "\\f0\\fs20 " +
         language +
         " help\\par\n"
         "Version 1\\par\n"
         "<0>Welcome " +
         language +
         "\\par\n"
         "{\\b <1>Getting started}\\par\n"
         "Text of getting started.\\par\n"
         "{\\b <2><ADM00>Administrations}\\par\n"
         "About administrations.\\par\n"
         "{\\b <2><SYS00>System settings}\\par\n"
         "About the settings.\\par\n"
         "{\\b <1><MEN00>Main menu}\\par\n"
         "About the menu.\\par\n"
         "<1>End of help\\par\n}";
}

// Shows the viewer for a caller with this marker and language, as every form does.
HelpForm* showHelpViewer(ProgramHarness& harness, const QString& marker, const QString& language) {
  // Unchecked cast: the harness form with this name is taken to be the help viewer.
  auto* viewer = static_cast<HelpForm*>(harness.form("Thelpform"));
  HelpBlock block;
  block.languageName = language;
  // The block and marker are set before the viewer is shown, since showing it reads them.
  viewer->setHelpBlock(block);
  viewer->setPendingMarker(marker);
  harness.program().mainForm()->showModalHidingCaller(viewer);
  harness.processEvents();
  return viewer;
}

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The English file is written with a small "english", while the language name passed in is
    // "English"; the tests rely on that mapping.
    for (const char* language : {"english", "Deutsch", "Nederlands"})
      testing::writeFile(harness.path(std::string("help") + language + ".rtf"), helpText(language));
  }

  HelpForm* showHelp(const QString& marker, const QString& language) {
    return showHelpViewer(harness, marker, language);
  }

  QStringList treeTexts(HelpForm* viewer) {
    QStringList texts;
    auto* tree = viewer->findChild<QTreeWidget*>("TreeView1");
    // The iterator walks the tree depth first, so the list shows each chapter before its
    // subchapters.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) texts << (*it)->text(0);
    return texts;
  }

  QString viewLine(HelpForm* viewer, int line) {
    return viewer->view()->document()->findBlockByNumber(line).text();
  }

  ProgramHarness harness;
};

TEST_F(HelpViewerTest, ShowsTheTextWithoutTagsAtTheCallersChapter) {
  harness.start();
  HelpForm* viewer = showHelp("<ADM00>", "English");
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_FALSE(harness.program().mainForm()->isVisible());
  EXPECT_EQ(viewer->helpFileName(), "helpenglish.rtf");
  EXPECT_EQ(viewer->windowTitle(), " Tallymoor : Help");
  EXPECT_EQ(viewLine(viewer, 0), "Welcome english") << "the prologue is gone";
  EXPECT_EQ(viewLine(viewer, 3), "Administrations");
  EXPECT_EQ(viewer->caretLine(), 3);
  // The root entry comes first; the last "<1>" heading is the end mark and gets no tree entry.
  EXPECT_EQ(treeTexts(viewer), (QStringList{"Tallymoor help", "Getting started", "Administrations",
                                            "System settings", "Main menu"}))
      << "the end mark is left out of the tree";
  EXPECT_EQ(viewLine(viewer, 9), "End of help") << "but stays in the view";
  // The heading keeps its formatting once the tag is gone.
  EXPECT_TRUE(viewer->view()
                  ->document()
                  ->findBlockByNumber(3)
                  .begin()
                  .fragment()
                  .charFormat()
                  .fontWeight() >= QFont::Bold);

  // Cancelling hides the viewer and shows the caller again, without any message.
  harness.run("Thelpform", "Button1Click");
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_TRUE(harness.program().mainForm()->isVisible());
  EXPECT_TRUE(harness.desktop().messages.isEmpty());
}

TEST_F(HelpViewerTest, ClickingAChapterAndSwitchingLanguage) {
  harness.start();
  HelpForm* viewer = showHelp("<SYS00>", "Nederlands");
  EXPECT_EQ(viewer->helpFileName(), "helpNederlands.rtf");
  EXPECT_EQ(viewer->caretLine(), 5);

  auto* tree = viewer->findChild<QTreeWidget*>("TreeView1");
  // Under the root, child 0 is Getting started, which holds both "<2>" headings, so child 1 is
  // Main menu.
  tree->setCurrentItem(tree->topLevelItem(0)->child(1));  // "Main menu"
  // This handler moves the caret to the heading of the selected tree entry, block 7.
  harness.run("Thelpform", "positierichedit");
  EXPECT_EQ(viewer->caretLine(), 7);

  // Another language returns to the caller's chapter, not to the one last read.
  auto* combo = viewer->findChild<QComboBox*>("ComboBox1");
  combo->setCurrentText("Deutsch");
  harness.run("Thelpform", "ComboBox1Change");
  EXPECT_EQ(viewer->helpFileName(), "helpDeutsch.rtf");
  EXPECT_EQ(viewLine(viewer, 0), "Welcome Deutsch");
  // After the reload the caret goes back to the caller's marker, block 5, not to block 7 last
  // chosen in the tree.
  EXPECT_EQ(viewer->caretLine(), 5);
}

// Types `text` into `widget` key by key, as a person does, and presses Enter.
void typeAndEnter(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  QKeyEvent enterUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &enterUp);
}

TEST_F(HelpViewerTest, ALanguageTypedIntoTheLanguageBoxAndEnterChangesTheLanguage) {
  harness.start();
  HelpForm* viewer = showHelp("<SYS00>", "English");
  auto* combo = viewer->findChild<QComboBox*>("ComboBox1");
  ASSERT_NE(combo->lineEdit(), nullptr);
  struct Case {
    const char* name;
    QString typed;
    const char* file;
    const char* firstLine;
  };
  const Case cases[] = {
      {"German", "Deutsch", "helpDeutsch.rtf", "Welcome Deutsch"},
      {"Dutch", "Nederlands", "helpNederlands.rtf", "Welcome Nederlands"},
      {"English", "English", "helpenglish.rtf", "Welcome english"},
      {"German again", "Deutsch", "helpDeutsch.rtf", "Welcome Deutsch"},
      {"a language without a help text", "Klingon", "helpenglish.rtf", "Welcome english"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Selecting all first makes the typed name replace the previous one instead of appending to
    // it.
    combo->lineEdit()->selectAll();
    typeAndEnter(combo, c.typed);  // the box has the focus and hands keys to its line
    harness.processEvents();
    EXPECT_EQ(combo->currentText(), c.typed);
    EXPECT_EQ(viewer->helpFileName(), c.file);
    EXPECT_EQ(viewLine(viewer, 0), c.firstLine);
    EXPECT_EQ(viewer->caretLine(), 5) << "back at the caller's chapter";
  }
  // The box still holds only its three languages after five typed names.
  EXPECT_EQ(combo->count(), 3) << "a typed name does not join the list";
  EXPECT_TRUE(harness.desktop().messages.isEmpty());
}

TEST_F(HelpViewerTest, TheViewerIsShownMaximisedEveryTime) {
  harness.start();
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    HelpForm* viewer = showHelp("<ADM00>", "English");
    EXPECT_TRUE(viewer->isMaximized());
    // Restoring and closing between showings checks that the maximised state is set on each show,
    // not kept from before.
    viewer->showNormal();  // the person restores it; the next help is maximised again
    viewer->close();
  }
}

// The captions of the viewer come from the language file, through the caption routine and
// the help block every form hands over.
TEST_F(HelpViewerTest, CaptionsFollowTheLanguageOfTheSystemSettings) {
  // The shipped files provide the language file that the German captions come from.
  harness.installShippedFiles();
  harness.writeSystemLanguage("Deutsch");
  harness.start();
  Form* main = harness.program().mainForm();
  main->showHelp(main->helpMarker());
  harness.processEvents();
  auto* viewer = static_cast<HelpForm*>(harness.form("Thelpform"));
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_EQ(harness.control<QPushButton>("Thelpform", "Button1")->text(), "Abbrechen");
  EXPECT_EQ(harness.control<QToolButton>("Thelpform", "ToolButton1")->text(), "Beenden");
  EXPECT_EQ(harness.control<QToolButton>("Thelpform", "ToolButton3")->text(), "Brookfell Homepage");
  EXPECT_EQ(viewer->findChild<QMenu*>("File1")->title(), "Datei");
  EXPECT_EQ(viewer->findChild<QAction*>("Sluiten1")->text(), "Beenden");
  EXPECT_EQ(viewer->findChild<QAction*>("BrowseURL1")->text(), "Brookfell Homepage");
  EXPECT_EQ(harness.control<QLabel>("Thelpform", "Label1")->text(), " Hilfe");
  EXPECT_EQ(viewer->windowTitle(), " Tallymoor : Hilfe");
}

TEST_F(HelpViewerTest, MissingFilesFallBackToEnglishAfterOneMessage) {
  // Removed before start, so the German text is missing from the first showing on.
  std::filesystem::remove(harness.path("helpDeutsch.rtf"));
  harness.start();
  struct Case {
    const char* name;
    const char* language;
    const char* file;
  };
  // Both cases end on the English text; the language name is decoded as UTF-8 when it is handed
  // over.
  const Case cases[] = {{"a language without a help text", "Fran\u00e7ais", "helpenglish.rtf"},
                        {"a missing German text", "Deutsch", "helpenglish.rtf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness.desktop().messages.clear();
    HelpForm* viewer = showHelp("<MEN00>", QString::fromUtf8(c.language));
    EXPECT_EQ(viewer->helpFileName(), c.file);
    EXPECT_EQ(viewLine(viewer, 0), "Welcome english");
    // The main menu marker is block 7 in the English text as well.
    EXPECT_EQ(viewer->caretLine(), 7);
    viewer->close();
  }
  // Two showings without their own text produce a single message between them.
  ASSERT_EQ(harness.desktop().messages.size(), 1);
  EXPECT_TRUE(harness.desktop().messages[0].startsWith("IO errorcode: hen2 "));

  // No English text either: the message, an empty view, no crash.
  std::filesystem::remove(harness.path("helpenglish.rtf"));
  harness.desktop().messages.clear();
  HelpForm* viewer = showHelp("<MEN00>", "English");
  EXPECT_EQ(harness.desktop().messages.size(), 1);
  EXPECT_TRUE(viewer->view()->document()->isEmpty());
  EXPECT_EQ(treeTexts(viewer), QStringList{"Tallymoor help"});
  // Even after the failed load, no record store file set is left open.
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(HelpViewerTest, BrokenTextsShowWhatTheyCan) {
  harness.start();
  struct Case {
    const char* name;
    std::string text;
    QString firstLine;
  };
  // Each broken text keeps a "<0>" start except the last, so only that one shows an empty first
  // line. All are shown with an empty marker, and no message may appear.
  const Case cases[] = {
      {"unbalanced braces", "{\\rtf1 {\\b <0>Start\\par <1>One\\par", "Start"},
      {"truncated in a control word", "{\\rtf1 <0>Start\\par <1>Two\\par \\fs2", "Start"},
      {"not RTF at all", "plain\n<0>Start\n<1>Three\n", "Start"},
      {"no heading at all", "{\\rtf1 just a line\\par}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::writeFile(harness.path("helpenglish.rtf"), c.text);
    HelpForm* viewer = showHelp("", "English");
    EXPECT_EQ(viewLine(viewer, 0), c.firstLine);
    viewer->close();
  }
  EXPECT_TRUE(harness.desktop().messages.isEmpty());
}

TEST_F(HelpViewerTest, F1OnAFormOpensItsChapterInTheLanguageOfTheSystemSettings) {
  harness.writeSystemLanguage("Deutsch");
  harness.start();
  Form* main = harness.program().mainForm();
  main->showHelp(main->helpMarker());
  harness.processEvents();
  auto* viewer = static_cast<HelpForm*>(harness.form("Thelpform"));
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(viewer->helpFileName(), "helpDeutsch.rtf");
  EXPECT_EQ(viewer->caretLine(), 7) << "the start screen asks for the main menu chapter";
}

// The help texts that ship with the program carry every chapter a form asks for.
TEST(ShippedHelpTexts, EveryMarkerIsReachableInEveryLanguage) {
  // Every chapter marker the forms hand over; each must find a heading in each shipped language.
  const std::set<std::string> markers = {"<MEN00>", "<TUT00>", "<ABO00>", "<SYS00>", "<USE00>",
                                         "<ADM00>", "<ADS00>", "<GLC00>", "<GLA00>", "<SUP00>",
                                         "<SUP02>", "<SUP03>", "<SUP04>", "<SUP05>", "<JVO00>",
                                         "<JVT00>", "<INV00>", "<INV01>", "<PAR00>", "<PAY00>",
                                         "<PAY01>", "<PAY02>", "<PAY03>", "<RAP00>", "<E&I00>"};
  ProgramHarness harness;
  // Only the shipped help texts are copied, straight from the source tree, so these files are what
  // is checked.
  for (const char* file : {"helpenglish.rtf", "helpNederlands.rtf", "helpDeutsch.rtf"})
    std::filesystem::copy_file(std::string(TALLYMOOR_SOURCE_DIR) + "/src/help/texts/" + file,
                               harness.path(file));
  harness.start();
  auto* viewer = static_cast<HelpForm*>(harness.form("Thelpform"));
  for (const char* language : {"English", "Nederlands", "Deutsch"}) {
    SCOPED_TRACE(language);
    for (const std::string& marker : markers) {
      SCOPED_TRACE(marker);
      HelpBlock block;
      block.languageName = language;
      viewer->setHelpBlock(block);
      viewer->setPendingMarker(QString::fromStdString(marker));
      harness.program().mainForm()->showModalHidingCaller(viewer);
      auto* tree = viewer->findChild<QTreeWidget*>("TreeView1");
      ASSERT_NE(tree->currentItem(), nullptr);
      // The root being current means the marker matched no heading.
      EXPECT_NE(tree->currentItem(), tree->topLevelItem(0)) << "no heading carries the marker";
      EXPECT_GT(viewer->caretLine(), 0);
      viewer->close();
    }
  }
  EXPECT_TRUE(harness.desktop().messages.isEmpty());
}

// The shipped help texts, shown in the viewer as a person sees them.
class ShippedHelpTextViews : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"helpenglish.rtf", "helpNederlands.rtf", "helpDeutsch.rtf"})
      std::filesystem::copy_file(std::string(TALLYMOOR_SOURCE_DIR) + "/src/help/texts/" + file,
                                 harness.path(file));
    harness.start();
  }

  HelpForm* showHelp(const QString& marker, const QString& language) {
    return showHelpViewer(harness, marker, language);
  }

  ProgramHarness harness;
};

const char* const kShippedLanguages[] = {"English", "Nederlands", "Deutsch"};

// Every paragraph that holds text is laid out with a height, in a font with a size and in a
// colour that stands out from the background, once the viewer has built its structure.
TEST_F(ShippedHelpTextViews, EveryParagraphWithTextIsLaidOutAndLegible) {
  for (const char* language : kShippedLanguages) {
    SCOPED_TRACE(language);
    HelpForm* viewer = showHelp("", language);
    QTextDocument* document = viewer->view()->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // Asking for the document size makes the layout place every block, so line counts and
    // rectangles can be read below.
    layout->documentSize();
    const QColor background = viewer->view()->viewport()->palette().color(QPalette::Base);
    const QColor plainText = viewer->view()->viewport()->palette().color(QPalette::Text);
    int paragraphs = 0;
    QStringList unseen;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      if (block.text().trimmed().isEmpty()) continue;
      ++paragraphs;
      bool legible = block.layout() != nullptr && block.layout()->lineCount() > 0 &&
                     layout->blockBoundingRect(block).height() > 0;
      for (auto it = block.begin(); legible && !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        // A fragment without its own size uses the document's default font, and one without a
        // brush uses the palette's text colour.
        const qreal size = format.hasProperty(QTextFormat::FontPointSize)
                               ? format.fontPointSize()
                               : document->defaultFont().pointSizeF();
        const QColor colour =
            format.foreground().style() == Qt::NoBrush ? plainText : format.foreground().color();
        // Only a colour identical to the background, a fully transparent one or a size of zero
        // counts as not legible.
        legible = size > 0 && colour.alpha() > 0 && colour.rgb() != background.rgb();
      }
      if (!legible) unseen << QString::number(block.blockNumber()) + ": " + block.text().left(60);
    }
    // Each shipped text must have more than 300 paragraphs with text, so a text that was barely
    // loaded also fails.
    EXPECT_GT(paragraphs, 300);
    EXPECT_TRUE(unseen.isEmpty()) << unseen.size() << " paragraphs are not shown, the first:\n"
                                  << unseen.mid(0, 5).join("\n").toStdString();
    viewer->close();
  }
}

// The number of pixels of `colour` (give or take a little) in `region` of `image`.
int pixelsOfColour(const QImage& image, const QRect& region, const QColor& colour) {
  // The region is clipped to the image first. A pixel counts when each channel lies within 47 of
  // the colour, which allows for antialiased text.
  int count = 0;
  const QRect inside = region.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) < 48 &&
          std::abs(pixel.green() - colour.green()) < 48 &&
          std::abs(pixel.blue() - colour.blue()) < 48)
        ++count;
    }
  return count;
}

// The viewer at a late chapter draws the chapter's body text below its heading. With
// TALLYMOOR_HELP_PICTURES naming a directory, pictures of the viewer at three chapters in
// every language are written there to look at.
TEST_F(ShippedHelpTextViews, ALateChapterShowsItsBodyText) {
  // When empty, no pictures are written and the test only checks pixels.
  const QString pictures = qEnvironmentVariable("TALLYMOOR_HELP_PICTURES");
  for (const char* language : kShippedLanguages) {
    SCOPED_TRACE(language);
    for (const char* marker : {"<SYS00>", "<RAP00>", "<E&I00>"}) {
      SCOPED_TRACE(marker);
      HelpForm* viewer = showHelp(marker, language);
      RichTextView* view = viewer->view();
      const QTextBlock heading = view->document()->findBlockByNumber(viewer->caretLine());
      ASSERT_GT(heading.blockNumber(), 0);
      // The heading is at the top of the view; the body text lies below it.
      const QRectF headingRect = view->document()->documentLayout()->blockBoundingRect(heading);
      // Heading bottom in document coordinates minus the scroll offset gives its y in the
      // viewport, plus 2 pixels of margin; a bottom at 1200 scrolled by 1180 gives 22.
      const int bodyTop = qRound(headingRect.bottom()) - view->verticalScrollBar()->value() + 2;
      const QImage image = view->viewport()->grab().toImage();
      // The body area must be at least 40 pixels high, or the pixel count below means nothing.
      ASSERT_LT(bodyTop, image.height() - 40) << "the heading fills the view";
      const QRect body(0, bodyTop, image.width(), image.height() - bodyTop);
      const QColor text = view->viewport()->palette().color(QPalette::Text);
      // At least 500 pixels near the text colour must be drawn below the heading.
      EXPECT_GT(pixelsOfColour(image, body, text), 500) << "no body text is drawn";
      if (!pictures.isEmpty()) {
        QString name = QString("%1/help-%2-%3.png").arg(pictures, language, marker);
        // Angle brackets are dropped and '&' becomes 'n', so the marker yields a plain file name
        // part.
        name.remove('<').remove('>').replace('&', 'n');
        viewer->grab().save(name);
      }
      viewer->close();
    }
  }
}

TEST_F(HelpViewerTest, EveryChapterOfTheShippedTextsShowsWholeInTheTree) {
  // The fixture's small texts are removed so that the shipped ones installed next are shown.
  for (const char* language : {"english", "Deutsch", "Nederlands"})
    std::filesystem::remove(harness.path(std::string("help") + language + ".rtf"));
  harness.installShippedFiles();
  harness.start();
  for (const char* language : {"English", "Nederlands", "Deutsch"}) {
    SCOPED_TRACE(language);
    HelpForm* viewer = showHelp("<SYS00>", language);
    auto* tree = viewer->findChild<QTreeWidget*>("TreeView1");
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // Each entry's text fits its column, and the column fits the pane without scrolling.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      const QRect rect = tree->visualItemRect(*it);
      // The width the entry's text needs in the tree's font must not exceed the entry's rectangle.
      const int needed = tree->fontMetrics().horizontalAdvance((*it)->text(0));
      EXPECT_GE(rect.width(), needed) << (*it)->text(0).toStdString() << " at " << rect.left();
    }
    // The column must fit inside the viewport, so reading the tree never needs horizontal
    // scrolling.
    EXPECT_LE(tree->columnWidth(0), tree->viewport()->width());
    // Closes the viewer before the next language shows it again.
    harness.run("Thelpform", "Button1Click");
  }
}

}  // namespace
}  // namespace tallymoor
