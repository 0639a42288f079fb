/*
 * Tests RichTextView, a read-only view loaded from RTF whose text is addressed as lines: one line
 * per paragraph of the plain text, with each paragraph in a table cell a line of its own. Covers
 * loading, line positions, editing single lines while keeping formats, scrolling a line to the top
 * and writing RTF back. Also covers printRange, which draws text from a character position into a
 * painter's rectangle and returns where the next page starts. Printing tests draw into white
 * images and compare ink bounds, or whole images against views that hold only the lines expected
 * on the page.
 */
#include "platform/rich_text_view.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <functional>

#include "rtf_test_support.h"

namespace tallymoor {
namespace {

using rtf_test::firstTable;
using rtf_test::formatOf;
using rtf_test::rtfFixture;

// Builds RTF with one paragraph per line, each opened by paragraphStart. Lines go in through
// toLatin1 without escaping, so they must hold no backslashes or braces.
QByteArray rtfOfLines(const QStringList& lines, const QByteArray& paragraphStart = "\\pard") {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\n";
  for (const QString& line : lines) rtf += paragraphStart + " " + line.toLatin1() + "\\par\n";
  rtf += "}";
  return rtf;
}

// Gives "prefix 0", "prefix 1" and so on, so each line is unique and its number can be read from
// its text.
QStringList numberedLines(int count, const QString& prefix = QStringLiteral("Line")) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines.append(QStringLiteral("%1 %2").arg(prefix).arg(i));
  return lines;
}

// Eight lines: a right-aligned bold heading at \fs28, which is 14 points since RTF sizes are
// half-points; a body paragraph whose \line becomes U+2028 inside the same line; a one-row table
// whose second cell holds two paragraphs; a centred line; an empty paragraph at \fs40 (20 points);
// and a last line.
constexpr const char* kMixedRtf =
    R"rtf({\rtf1\ansi{\colortbl;\red200\green0\blue0;})rtf"
    R"rtf(\pard\qr\b\fs28 <1>Heading\b0\par)rtf"
    R"rtf(\pard\fs20 Body {\i text}\line second row\par)rtf"
    R"rtf(\trowd\cellx2000\cellx4000\pard\intbl a1\cell\pard\intbl b1\par b2\cell\row)rtf"
    R"rtf(\pard\qc After\par)rtf"
    R"rtf(\pard\fs40\par)rtf"
    R"rtf(\pard Last\par})rtf";

TEST(RichTextViewLines, LinesAreParagraphsOfThePlainText) {
  RichTextView view;
  view.loadRtf(kMixedRtf);
  // The table gives three lines: a1, then b1 and b2 from the second cell.
  const QStringList expected = {
      "<1>Heading", QString::fromUtf8("Body text\u2028second row"), "a1", "b1", "b2", "After", "",
      "Last"};
  EXPECT_EQ(view.lines(), expected);
  EXPECT_EQ(view.lineCount(), expected.size());
  EXPECT_TRUE(view.isReadOnly());

  // Positions are those of the plain text, where every line ends with one '\n'.
  const QString plain = view.toPlainText();
  for (int i = 0; i < view.lineCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view.line(i), expected[i]);
    const int start = view.lineStart(i);
    EXPECT_EQ(plain.mid(start, view.line(i).size()),
              QString(view.line(i)).replace(QChar::LineSeparator, '\n'));
    if (i + 1 < view.lineCount()) {
      EXPECT_EQ(plain.at(start + view.line(i).size()), '\n');
      // A line takes its length plus one '\n'. For example "a1" starting at s puts the next line
      // at s + 3.
      EXPECT_EQ(view.lineStart(i + 1), start + view.line(i).size() + 1);
    }
    EXPECT_EQ(view.lineAt(start), i);
  }
  // A line out of range gives an empty string and start -1, and a position outside the text gives
  // line -1.
  EXPECT_EQ(view.line(-1), "");
  EXPECT_EQ(view.line(view.lineCount()), "");
  EXPECT_EQ(view.lineStart(view.lineCount()), -1);
  EXPECT_EQ(view.lineAt(-1), -1);
  EXPECT_EQ(view.lineAt(plain.size() + 1), -1);
}

TEST(RichTextViewLines, LoadReplacesTheContentAndGoesToTheStart) {
  RichTextView view;
  view.resize(300, 200);
  view.show();
  view.loadRtf(rtfOfLines(numberedLines(200)));
  // Scrolled far down first, so that the return to the top after the next load can be seen.
  view.scrollToLine(150);
  view.loadRtf(rtfOfLines({"fresh"}));
  EXPECT_EQ(view.lines(), QStringList{"fresh"});
  EXPECT_EQ(view.textCursor().position(), 0);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST(RichTextViewLines, LoadKeepsTheViewsWrapSettings) {
  RichTextView view;
  // Both wrap modes are off, and loading must keep them instead of restoring defaults.
  view.setLineWrapMode(QTextEdit::NoWrap);
  view.setWordWrapMode(QTextOption::NoWrap);
  view.resize(300, 200);
  view.show();
  view.loadRtf(rtfOfLines({QString("word ").repeated(100)}));
  EXPECT_EQ(view.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(view.wordWrapMode(), QTextOption::NoWrap);
  // The 500-character paragraph stays one layout line, which leaves something to scroll sideways.
  EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);  // one long unwrapped line
  EXPECT_EQ(view.document()->firstBlock().layout()->lineCount(), 1);
}

TEST(RichTextViewLines, ReplaceLineKeepsTheLinesFormat) {
  struct Case {
    const char* name;
    int line;
    QString text;
    QStringList lines;
    std::function<void(RichTextView&)> check;
  };
  const std::vector<Case> cases = {
      {"a heading loses its tag",
       0,
       "Heading",
       {"Heading", QString::fromUtf8("Body text\u2028second row"), "a1", "b1", "b2", "After", "",
        "Last"},
       [](RichTextView& v) {
         // The new heading keeps the bold, 14-point, right-aligned format of the line it replaced.
         const QTextCharFormat format = formatOf(*v.document(), "Heading");
         EXPECT_EQ(format.fontWeight(), QFont::Bold);
         EXPECT_DOUBLE_EQ(format.fontPointSize(), 14.0);
         EXPECT_EQ(v.document()->firstBlock().blockFormat().alignment(), Qt::AlignRight);
       }},
      {"an empty line takes its mark's format",
       6,
       "Big",
       {"<1>Heading", QString::fromUtf8("Body text\u2028second row"), "a1", "b1", "b2", "After",
        "Big", "Last"},
       [](RichTextView& v) {
         // The empty paragraph had only its \fs40 mark, and the new text takes its 20 points.
         EXPECT_DOUBLE_EQ(formatOf(*v.document(), "Big").fontPointSize(), 20.0);
       }},
      {"a line break in the new text stays in the line",
       7,
       "x\ny",
       {"<1>Heading", QString::fromUtf8("Body text\u2028second row"), "a1", "b1", "b2", "After", "",
        QString::fromUtf8("x\u2028y")},
       nullptr},
      {"a table cell line",
       3,
       "B1",
       {"<1>Heading", QString::fromUtf8("Body text\u2028second row"), "a1", "B1", "b2", "After", "",
        "Last"},
       [](RichTextView& v) { EXPECT_EQ(firstTable(*v.document())->rows(), 1); }},
      {"no such line",
       8,
       "x",
       {"<1>Heading", QString::fromUtf8("Body text\u2028second row"), "a1", "b1", "b2", "After", "",
        "Last"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichTextView view;
    view.loadRtf(kMixedRtf);
    view.replaceLine(c.line, c.text);
    EXPECT_EQ(view.lines(), c.lines);
    if (c.check) c.check(view);
  }
}

TEST(RichTextViewLines, RemoveFromLineKeepsTheFormatsOfTheRest) {
  RichTextView view;
  // "<2>" and "<ADM00>" are plain text ahead of a bold run and an italic run.
  view.loadRtf(R"rtf({\rtf1 <2><ADM00>{\b Admin}{\i istrations}\par Next\par})rtf");
  view.removeFromLine(0, 0, 3);
  EXPECT_EQ(view.line(0), "<ADM00>Administrations");
  view.removeFromLine(0, 0, 7);
  EXPECT_EQ(view.lines(), (QStringList{"Administrations", "Next"}));
  EXPECT_EQ(formatOf(*view.document(), "Admin").fontWeight(), QFont::Bold);
  EXPECT_TRUE(formatOf(*view.document(), "istrations").fontItalic());
  view.removeFromLine(1, 2, 100);  // up to the line's end, never beyond
  EXPECT_EQ(view.lines(), (QStringList{"Administrations", "Ne"}));
  // A start past the end of "Ne" removes nothing.
  view.removeFromLine(1, 5, 1);
  EXPECT_EQ(view.lines(), (QStringList{"Administrations", "Ne"}));
}

TEST(RichTextViewLines, RemoveLine) {
  struct Case {
    const char* name;
    QByteArray rtf;
    int line;
    QStringList lines;
    std::function<void(RichTextView&)> check;
  };
  // Right, centred and justified paragraphs, so a remaining line's alignment shows which paragraph
  // kept its format.
  constexpr const char* kThree = R"rtf({\rtf1\pard\qr a\par\pard\qc b\par\pard\qj c\par})rtf";
  // Lines x, then a one-row table whose first cell holds p and q and whose second holds r, then y
  // and z; indices 0 to 5.
  constexpr const char* kTable =
      R"rtf({\rtf1 x\par\trowd\cellx1000\cellx2000\pard\intbl p\par q\cell\pard\intbl r\cell\row\pard y\par z\par})rtf";
  // The line right before the table and the only line of a cell are cleared rather than removed,
  // so the table keeps one row and two columns.
  const std::vector<Case> cases = {
      {"a middle line",
       kThree,
       1,
       {"a", "c"},
       [](RichTextView& v) {
         EXPECT_EQ(v.document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignRight);
         EXPECT_EQ(v.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignJustify);
       }},
      {"the first line: the next keeps its format",
       kThree,
       0,
       {"b", "c"},
       [](RichTextView& v) {
         EXPECT_EQ(v.document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
       }},
      {"the last line",
       kThree,
       2,
       {"a", "b"},
       [](RichTextView& v) {
         EXPECT_EQ(v.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
       }},
      {"the only line is cleared", R"rtf({\rtf1 only\par})rtf", 0, {""}, nullptr},
      {"a line before a table",
       kTable,
       0,
       {"", "p", "q", "r", "y", "z"},
       [](RichTextView& v) { EXPECT_EQ(firstTable(*v.document())->columns(), 2); }},
      {"one of two lines of a cell",
       kTable,
       1,
       {"x", "q", "r", "y", "z"},
       [](RichTextView& v) {
         QTextTable* table = firstTable(*v.document());
         EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), "q");
       }},
      {"the last line of a cell with two", kTable, 2, {"x", "p", "r", "y", "z"}, nullptr},
      {"the only line of a cell is cleared",
       kTable,
       3,
       {"x", "p", "q", "", "y", "z"},
       [](RichTextView& v) {
         QTextTable* table = firstTable(*v.document());
         EXPECT_EQ(table->rows(), 1);
         EXPECT_EQ(table->columns(), 2);
       }},
      {"the line after a table", kTable, 4, {"x", "p", "q", "r", "z"}, nullptr},
      {"no such line", kThree, 3, {"a", "b", "c"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichTextView view;
    view.loadRtf(c.rtf);
    view.removeLine(c.line);
    EXPECT_EQ(view.lines(), c.lines);
    if (c.check) c.check(view);
  }
}

TEST(RichTextViewLines, RemoveLinesTakesAPrologueAway) {
  RichTextView view;
  view.loadRtf(rtfOfLines({"Title", "Version", "<0>Welcome", "Body"}));
  view.removeLines(0, 2);
  EXPECT_EQ(view.lines(), (QStringList{"<0>Welcome", "Body"}));
  view.removeLines(1, 10);
  EXPECT_EQ(view.lines(), QStringList{"<0>Welcome"});
}

// A long text is laid out in steps after loading; an edit made before the last step must
// still leave every line laid out (with lines of text to draw), not only those the steps
// had reached.
TEST(RichTextViewLines, EditsRightAfterLoadingLeaveEveryLineLaidOut) {
  struct Case {
    const char* name;
    std::function<void(RichTextView&)> edit;
  };
  const Case cases[] = {
      {"remove from a line", [](RichTextView& view) { view.removeFromLine(900, 0, 5); }},
      {"replace a line", [](RichTextView& view) { view.replaceLine(900, "changed"); }},
      {"remove a line", [](RichTextView& view) { view.removeLine(900); }},
      {"remove lines", [](RichTextView& view) { view.removeLines(0, 2); }},
      {"several edits",
       [](RichTextView& view) {
         for (int i = 100; i < 1500; i += 200) view.removeFromLine(i, 0, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichTextView view;
    view.resize(400, 300);
    view.show();
    view.loadRtf(rtfOfLines(numberedLines(1800, "A line of the text, numbered")));
    c.edit(view);
    QTextDocument* document = view.document();
    // The result is not used; the blocks are inspected only after the layout has answered for the
    // whole document.
    document->documentLayout()->documentSize();
    int notLaidOut = 0;
    // A non-empty block whose layout has no lines was never laid out; empty blocks are not
    // counted.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      if (!block.text().isEmpty() && block.layout()->lineCount() == 0) ++notLaidOut;
    EXPECT_EQ(notLaidOut, 0);
  }
}

TEST(RichTextViewScrolling, ScrollToLineBringsTheLineToTheTop) {
  RichTextView view;
  view.resize(400, 300);
  view.show();
  view.loadRtf(rtfOfLines(numberedLines(300)));

  view.scrollToLine(150);
  EXPECT_EQ(view.topLine(), 150);
  EXPECT_EQ(view.textCursor().position(), view.lineStart(150));
  EXPECT_GT(view.verticalScrollBar()->value(), 0);

  view.scrollToLine(10);
  EXPECT_EQ(view.topLine(), 10);

  // Near the end the text below cannot fill the view: it scrolls as far as it goes.
  view.scrollToLine(299);
  EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
  EXPECT_LT(view.topLine(), 299);
  EXPECT_GT(view.topLine(), 250);
  EXPECT_EQ(view.textCursor().position(), view.lineStart(299));

  view.scrollToLine(0);
  EXPECT_EQ(view.topLine(), 0);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);

  view.scrollToLine(1000);  // no such line: nothing moves
  EXPECT_EQ(view.topLine(), 0);
}

TEST(RichTextViewScrolling, TheTopLineStaysAtTheTopWhenTheWidthChanges) {
  RichTextView view;
  view.resize(400, 300);
  view.show();
  // Lines long enough to wrap, so that each width gives them other heights.
  view.loadRtf(rtfOfLines(numberedLines(300, QString("word ").repeated(30) + "line")));
  view.scrollToLine(150);
  ASSERT_EQ(view.topLine(), 150);
  for (int width : {700, 250, 1000}) {
    SCOPED_TRACE(width);
    view.resize(width, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.topLine(), 150);
    EXPECT_EQ(view.textCursor().position(), view.lineStart(150)) << "the caret stays";
  }
}

TEST(RichTextViewScrolling, ScrollToALineInATable) {
  RichTextView view;
  view.resize(400, 200);
  view.show();
  // Forty lines, forty two-cell rows, "After" and forty tail lines, so the rows sit in the middle
  // of a long text.
  QByteArray rtf = "{\\rtf1 ";
  for (int i = 0; i < 40; ++i) rtf += "Before " + QByteArray::number(i) + "\\par ";
  for (int i = 0; i < 40; ++i)
    rtf += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl L" + QByteArray::number(i) +
           "\\cell\\pard\\intbl R" + QByteArray::number(i) + "\\cell\\row ";
  rtf += "\\pard After\\par ";
  for (int i = 0; i < 40; ++i) rtf += "Tail " + QByteArray::number(i) + "\\par ";
  rtf += "}";
  view.loadRtf(rtf);
  const int line = static_cast<int>(view.lines().indexOf("L20"));
  ASSERT_GT(line, 0);
  view.scrollToLine(line);
  // Either cell of row 20 may be the top line, since both start at the same height, so the letter
  // is dropped before comparing.
  EXPECT_EQ(view.line(view.topLine()).mid(1), "20");
}

TEST(RichTextViewRtf, RtfLinesLoadBackToTheSameView) {
  RichTextView view;
  view.loadRtf(kMixedRtf);
  // The whole text as lines of RTF, from the opening group to the closing brace.
  const QStringList lines = view.rtfLines();
  EXPECT_TRUE(lines.first().startsWith("{\\rtf1"));
  EXPECT_EQ(lines.last(), "}");
  RichTextView copy;
  // Joined with CRLF and loaded again, the copy must describe the same document as the original.
  copy.loadRtf(lines.join("\r\n").toLatin1());
  EXPECT_EQ(rtf_test::describe(*copy.document()), rtf_test::describe(*view.document()));

  RichTextView part;
  part.loadRtf(view.rtfLines(view.lineStart(5), view.lineStart(6)).join('\n').toLatin1());
  EXPECT_EQ(part.lines(), QStringList{"After"});
}

// Printing ------------------------------------------------------------------------------

QImage blankPage(int dpi, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // For example 96 dpi gives 96 / 0.0254 ≈ 3779.5 dots per metre, rounded to 3780.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

// The smallest rectangle that holds every pixel that is not white; null when none.
QRect inkBounds(const QImage& image) {
  // A null QRect united with a 1×1 rect becomes that rect, so the bounds grow only from the first
  // ink pixel on.
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The mask drops the alpha byte, so only the colour decides whether a pixel counts as white.
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] & 0xFFFFFF) != 0xFFFFFF) bounds |= QRect(x, y, 1, 1);
  }
  return bounds;
}

// One printed page: the image, and the position printRange returned, where the next page starts.
struct Printed {
  QImage image;
  int next;
};

Printed printPage(RichTextView& view, const QRectF& rect, int from, int to, int dpi = 96,
                  QSize size = QSize(600, 900)) {
  Printed printed{blankPage(dpi, size), 0};
  QPainter painter(&printed.image);
  printed.next = view.printRange(painter, rect, from, to);
  return printed;
}

TEST(RichTextViewPrinting, PagesBreakAtWholeLinesAndCoverTheText) {
  RichTextView view;
  view.loadRtf(rtfOfLines(numberedLines(60)));
  // The text's length without the document's final paragraph separator; the last page returns this
  // position.
  const int end = view.document()->characterCount() - 1;
  const QRectF rect(50, 40, 400, 300);
  int from = 0;
  int pages = 0;
  int linesPrinted = 0;
  int linesOnFirstPage = 0;
  // The cap of 100 pages ends the loop should printRange stop advancing.
  while (from < end && pages < 100) {
    SCOPED_TRACE(pages);
    const Printed page = printPage(view, rect, from, -1);
    ASSERT_GT(page.next, from);
    const int firstLine = view.lineAt(from);
    // At the end there is no line at page.next, so the line count is used instead.
    const int nextLine = page.next == end ? view.lineCount() : view.lineAt(page.next);
    if (page.next != end) {
      // Every page but the last ends at the start of a whole line.
      EXPECT_EQ(view.lineStart(nextLine), page.next);
    }
    if (pages == 0) linesOnFirstPage = nextLine - firstLine;
    linesPrinted += nextLine - firstLine;
    const QRect ink = inkBounds(page.image);
    ASSERT_FALSE(ink.isNull());
    // Nothing may be drawn outside the rectangle given.
    EXPECT_TRUE(rect.toAlignedRect().contains(ink)) << ink.y() << " " << ink.bottom();
    from = page.next;
    ++pages;
  }
  EXPECT_EQ(linesPrinted, 60);
  EXPECT_GT(linesOnFirstPage, 5);
  // Every page but the last holds as many lines as the first. With 17 lines a page, (60 + 16) / 17
  // gives 4 pages.
  EXPECT_EQ(pages, (60 + linesOnFirstPage - 1) / linesOnFirstPage);
}

// The page [from, to) looks exactly like a document that holds only those lines.
TEST(RichTextViewPrinting, RangeStopsAtItsEndAndStartsAfterAParagraphEnd) {
  // Each marker is a 43-character line where a page is to break; the two differ only in their
  // digit.
  const QString marker1 = ".   .  . . . ...new page 1 ... . . .  .   .";
  const QString marker2 = ".   .  . . . ...new page 2 ... . . .  .   .";
  RichTextView view;
  view.loadRtf(rtfOfLines({"Page one a", "Page one b", marker1, "Page two a", "Page two b",
                           "Page two c", marker2, "Page three"}));
  const QString plain = view.toPlainText();
  const int m1 = static_cast<int>(plain.indexOf(marker1));
  const int m2 = static_cast<int>(plain.indexOf(marker2));
  const QRectF rect(20, 30, 500, 800);

  RichTextView pageOne;
  pageOne.loadRtf(rtfOfLines({"Page one a", "Page one b"}));
  // Printing [0, m1) must stop before marker 1 and look like a view with only the two lines before
  // it.
  const Printed first = printPage(view, rect, 0, m1);
  EXPECT_EQ(first.next, m1);
  EXPECT_EQ(first.image, printPage(pageOne, rect, 0, -1).image);

  // The next page starts right after the marker: at its paragraph end.
  const int start2 = m1 + 42 + 1;
  EXPECT_EQ(plain.at(start2), '\n');
  RichTextView pageTwo;
  pageTwo.loadRtf(rtfOfLines({"Page two a", "Page two b", "Page two c"}));
  const Printed second = printPage(view, rect, start2, m2);
  EXPECT_EQ(second.next, m2);
  EXPECT_EQ(second.image, printPage(pageTwo, rect, 0, -1).image);

  RichTextView pageThree;
  pageThree.loadRtf(rtfOfLines({"Page three"}));
  // The same offset after marker 2. An end of -1 runs to the end of the text, plain.size().
  const Printed third = printPage(view, rect, m2 + 42 + 1, -1);
  EXPECT_EQ(third.next, plain.size());
  EXPECT_EQ(third.image, printPage(pageThree, rect, 0, -1).image);
}

TEST(RichTextViewPrinting, EmptyRangesPrintNothing) {
  RichTextView view;
  view.loadRtf(rtfOfLines({"a", "b"}));
  const QRectF rect(0, 0, 300, 300);
  const int end = view.document()->characterCount() - 1;
  // An empty range, a start at the end of the text, and an end before the start.
  for (auto [from, to] : {std::pair{1, 1}, std::pair{end, -1}, std::pair{2, 1}}) {
    SCOPED_TRACE(from);
    const Printed page = printPage(view, rect, from, to);
    EXPECT_TRUE(inkBounds(page.image).isNull());
    // Nothing is drawn, and the returned position never lies before the start.
    EXPECT_GE(page.next, from);
  }
}

TEST(RichTextViewPrinting, APageBreakStartsANewPage) {
  RichTextView view;
  view.loadRtf(R"rtf({\rtf1 a\par b\par\page c\par d\par})rtf");
  const QRectF rect(0, 0, 500, 800);
  const Printed first = printPage(view, rect, 0, -1);
  EXPECT_EQ(first.next, view.lineStart(2));
  const Printed second = printPage(view, rect, first.next, -1);
  EXPECT_EQ(second.next, view.document()->characterCount() - 1);
  RichTextView rest;
  rest.loadRtf(R"rtf({\rtf1 c\par d\par})rtf");
  EXPECT_EQ(second.image, printPage(rest, rect, 0, -1).image);
}

TEST(RichTextViewPrinting, LayoutFollowsThePrinterResolution) {
  RichTextView view;
  view.loadRtf(rtfOfLines(numberedLines(40, "Some words on line")));
  const QRectF rect(10, 10, 300, 200);
  // 288 dpi is three times 96 and the rectangle three times as large, so ink should scale by about
  // 3 each way and the page end on nearly the same line.
  const Printed low = printPage(view, rect, 0, -1, 96, QSize(400, 300));
  const Printed high = printPage(view, QRectF(30, 30, 900, 600), 0, -1, 288, QSize(1200, 900));
  const QRect lowInk = inkBounds(low.image);
  const QRect highInk = inkBounds(high.image);
  EXPECT_NEAR(double(highInk.width()) / lowInk.width(), 3.0, 0.3);
  EXPECT_NEAR(double(highInk.height()) / lowInk.height(), 3.0, 0.3);
  EXPECT_NEAR(view.lineAt(high.next), view.lineAt(low.next), 1);
}

TEST(RichTextViewPrinting, TablesAcrossPages) {
  RichTextView view;
  QByteArray rtf = "{\\rtf1 Title\\par ";
  // Sixty two-cell rows between a title and "End", more than one page of height 250 holds.
  for (int i = 0; i < 60; ++i)
    rtf += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl L" + QByteArray::number(i) +
           "\\cell\\pard\\intbl R" + QByteArray::number(i) + "\\cell\\row ";
  rtf += "\\pard End\\par}";
  view.loadRtf(rtf);
  const int end = view.document()->characterCount() - 1;
  const QRectF rect(0, 0, 400, 250);
  int from = 0;
  int pages = 0;
  while (from < end && pages < 100) {
    const Printed page = printPage(view, rect, from, -1);
    ASSERT_GT(page.next, from);
    EXPECT_TRUE(rect.toAlignedRect().contains(inkBounds(page.image)));
    // A page is expected to start at a row's left cell or at the line after the table, never at a
    // right cell.
    if (page.next < end) {
      // A new page begins with a row, never halfway.
      EXPECT_TRUE(view.line(view.lineAt(page.next)).startsWith('L') ||
                  view.line(view.lineAt(page.next)) == "End")
          << view.line(view.lineAt(page.next)).toStdString();
    }
    from = page.next;
    ++pages;
  }
  EXPECT_GT(pages, 2);
  EXPECT_LT(pages, 100);
}

TEST(RichTextViewPrinting, AChangedTextIsLaidOutAgain) {
  RichTextView view;
  view.loadRtf(rtfOfLines(numberedLines(50)));
  const QRectF rect(0, 0, 300, 200);
  const int before = view.lineAt(printPage(view, rect, 0, -1).next);
  // A 1000-character first line wraps onto many lines, so fewer lines fit on the page.
  view.replaceLine(0, QString("word ").repeated(200));
  const int after = view.lineAt(printPage(view, rect, 0, -1).next);
  EXPECT_LT(after, before);
  // After the print formatting is released, a new print must end on the same line as the last one.
  view.releasePrintFormatting();
  EXPECT_EQ(view.lineAt(printPage(view, rect, 0, -1).next), after);
}

TEST(RichTextViewPrinting, PrintsPagesOfAPdfWriter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("report.pdf");
  RichTextView view;
  view.loadRtf(rtfFixture("report-template-sample.rtf"));
  int pages = 0;
  {
    // The painter and writer end with this block, which finishes the PDF before the file is read
    // below.
    QPdfWriter writer(path);
    writer.setResolution(300);
    QPainter painter(&writer);
    const QRectF rect(0, 0, writer.width(), writer.height());
    const int end = view.document()->characterCount() - 1;
    int from = 0;
    while (from < end && pages < 10) {
      // Every page after the first needs newPage before drawing.
      if (pages > 0) writer.newPage();
      from = view.printRange(painter, rect, from, -1);
      ++pages;
    }
    view.releasePrintFormatting();
  }
  EXPECT_EQ(pages, 2);  // the sample's \page
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The newline in the pattern keeps a "/Type /Pages" entry from being counted.
  EXPECT_EQ(pdf.count("/Type /Page\n"), 2);
}

}  // namespace
}  // namespace tallymoor
