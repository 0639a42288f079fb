// Hostile rich text: small files built to make the reader, or the layout of what it reads,
// take minutes or gigabytes. Each must read and lay out quickly, in bounded memory, and
// keep its text.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <functional>

#include "rtf_test_support.h"

namespace tallymoor {
namespace {

using rtf_test::blockOf;
using rtf_test::formatOf;
using rtf_test::paragraphs;
using rtf_test::readDocument;

QByteArray repeated(const QByteArray& piece, int count) { return piece.repeated(count); }

std::vector<QTextTable*> tables(const QTextDocument& document) {
  std::vector<QTextTable*> result;
  for (QTextFrame* frame : document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) result.push_back(table);
  return result;
}

// Cells that Qt holds for the document's tables, padding included.
int cellCount(const QTextDocument& document) {
  int cells = 0;
  for (QTextTable* table : tables(document)) cells += table->rows() * table->columns();
  return cells;
}

long peakMemoryKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct HostileCase {
  const char* name;
  QByteArray rtf;
  std::function<void(const QTextDocument&)> check;
};

// Reading and laying out at the help viewer's width takes well under two seconds (the
// unbounded reader took a minute or more), and the peak memory grows by less than 256 MB
// (it grew by gigabytes).
TEST(RtfReaderHostile, ReadsAndLaysOutQuicklyInBoundedMemory) {
  const std::vector<HostileCase> cases = {
      {"one 400-cell row and 400 one-cell rows (5.6 KB)",
       "{\\rtf1\\pard\\intbl " + repeated("\\cell", 400) + "\\row" + repeated("\\cell\\row", 400) +
           "}",
       [](const QTextDocument& document) {
         EXPECT_LE(cellCount(document), 3 * 801);
         ASSERT_FALSE(tables(document).empty());
         EXPECT_EQ(tables(document).front()->columns(), 63);
       }},
      {"800 one-cell rows and one 800-cell row",
       "{\\rtf1\\pard\\intbl " + repeated("\\cell\\row", 800) + repeated("\\cell", 800) + "\\row}",
       [](const QTextDocument& document) {
         EXPECT_LE(cellCount(document), 3 * 1600);
         ASSERT_FALSE(tables(document).empty());
         EXPECT_EQ(tables(document).back()->columns(), 63);
       }},
      {"20000 tab stops 4096 groups deep",
       "{\\rtf1 " + repeated("\\tx1", 20000) + QByteArray(4096, '{') + "x\\par" +
           QByteArray(4096, '}') + "}",
       [](const QTextDocument& document) {
         EXPECT_EQ(blockOf(document, "x").blockFormat().tabPositions().size(), 64);
       }},
      {"a tab stop in each of 4096 nested groups",
       "{\\rtf1 " + repeated("{\\tx1 ", 4096) + "x\\par" + QByteArray(4096, '}') + "}",
       [](const QTextDocument& document) {
         EXPECT_EQ(blockOf(document, "x").blockFormat().tabPositions().size(), 64);
       }},
      {"700 paragraphs with a large spacing before (9.8 KB)",
       "{\\rtf1 " + repeated("\\sb200000 x\\par", 700) + "}",
       [](const QTextDocument& document) {
         EXPECT_EQ(paragraphs(document).count("x"), 700);
         EXPECT_DOUBLE_EQ(document.firstBlock().blockFormat().topMargin(), 200000 / 15.0);
         // Far beyond any real document's height the spacing is left out.
         EXPECT_EQ(document.findBlockByNumber(699).blockFormat().topMargin(), 0);
       }},
      {"3500 line breaks at the largest font size (17.5 KB)",
       "{\\rtf1\\fs3276 x" + repeated("\\line", 3500) + "}",
       [](const QTextDocument& document) {
         EXPECT_EQ(document.firstBlock().text(), "x" + QString(3500, QChar(0x2028)));
         EXPECT_DOUBLE_EQ(formatOf(document, "x").fontPointSize(), 12.0);
       }},
      {"20000 cell boundaries in one row definition",
       "{\\rtf1\\trowd" + repeated("\\cellx100", 20000) + "\\pard\\intbl a\\cell b\\cell\\row}",
       [](const QTextDocument& document) {
         ASSERT_EQ(tables(document).size(), 1u);
         EXPECT_EQ(tables(document).front()->columns(), 2);
       }},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const long memoryBefore = peakMemoryKilobytes();
    QElapsedTimer timer;
    timer.start();
    auto document = readDocument(c.rtf);
    document->setTextWidth(600);
    (void)document->size();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_LT(peakMemoryKilobytes() - memoryBefore, 256 * 1024);
    c.check(*document);
  }
}

// A row keeps as many cells as word processors allow; the text of further cells goes into
// the last cell, so nothing is lost.
TEST(RtfReaderHostile, CellsBeyondTheLastColumnKeepTheirText) {
  QByteArray rtf = "{\\rtf1\\trowd";
  for (int i = 1; i <= 70; ++i) rtf += "\\cellx" + QByteArray::number(i * 100);
  rtf += "\\pard\\intbl ";
  for (int i = 1; i <= 70; ++i) rtf += "c" + QByteArray::number(i) + "\\cell ";
  rtf += "\\row}";
  auto document = readDocument(rtf);
  const auto found = tables(*document);
  ASSERT_EQ(found.size(), 1u);
  QTextTable* table = found.front();
  EXPECT_EQ(table->rows(), 1);
  ASSERT_EQ(table->columns(), 63);
  QStringList lastCell;
  const QTextTableCell cell = table->cellAt(0, 62);
  for (auto it = cell.begin(); !it.atEnd(); ++it) lastCell.append(it.currentBlock().text());
  EXPECT_EQ(lastCell, (QStringList{"c63", "c64", "c65", "c66", "c67", "c68", "c69", "c70"}));
  // The last column reaches to the last boundary given.
  EXPECT_DOUBLE_EQ(table->format().columnWidthConstraints().at(62).rawValue(), 800.0 / 15.0);
}

// Rows of a few different lengths stay one table; once padding them to the widest would
// mostly add empty cells, the rows after it form a table of their own.
TEST(RtfReaderHostile, RowsOfVeryDifferentLengthsSplitTheTable) {
  const QByteArray wide = "\\trowd\\pard\\intbl " + repeated("w\\cell ", 100) + "\\row ";
  const QByteArray narrow = "\\trowd\\pard\\intbl n\\cell\\row ";
  auto document = readDocument("{\\rtf1 " + wide + repeated(narrow, 5) + "\\pard end\\par}");
  const auto found = tables(*document);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->rows(), 2);  // the wide row and one narrow one: half is padding
  EXPECT_EQ(found[0]->columns(), 63);
  EXPECT_EQ(found[1]->rows(), 4);
  EXPECT_EQ(found[1]->columns(), 1);
  EXPECT_EQ(paragraphs(*document).count("n"), 5);
  EXPECT_EQ(paragraphs(*document).last(), "end");
}

// Lengths near the integer limits: the table widths are computed without overflow (the
// widths were wrapped before) and every length is cut to a size a page can show.
TEST(RtfReaderHostile, LengthsAtTheIntegerLimits) {
  const std::vector<HostileCase> cases = {
      {"margins that together exceed the integer range",
       R"rtf({\rtf1\margl2147483647\margr2147483647 \trowd\cellx1000\pard\intbl a\cell\row\pard y\par})rtf",
       [](const QTextDocument& document) {
         // No text width is left: the cells keep their proportions.
         const auto widths = tables(document).front()->format().columnWidthConstraints();
         ASSERT_EQ(widths.size(), 1);
         EXPECT_EQ(widths[0].type(), QTextLength::PercentageLength);
         EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);
       }},
      {"cell boundaries at both ends of the integer range",
       R"rtf({\rtf1\trowd\trleft-2147483647\cellx-2147483647\cellx2147483647\pard\intbl a\cell b\cell\row\pard y\par})rtf",
       [](const QTextDocument& document) {
         const auto widths = tables(document).front()->format().columnWidthConstraints();
         ASSERT_EQ(widths.size(), 2);
         EXPECT_EQ(widths[0].type(), QTextLength::VariableLength);  // no width at all
         EXPECT_EQ(widths[1].type(), QTextLength::PercentageLength);
         EXPECT_DOUBLE_EQ(widths[1].rawValue(), 100.0);
       }},
      {"indents, spacing and tab stops",
       R"rtf({\rtf1\li2147483647\ri-2147483647\fi-2147483647\sb2147483647\tx2147483647 x\par})rtf",
       [](const QTextDocument& document) {
         const QTextBlockFormat format = blockOf(document, "x").blockFormat();
         const double limit = (1 << 22) / 15.0;
         EXPECT_DOUBLE_EQ(format.leftMargin(), limit);
         EXPECT_DOUBLE_EQ(format.rightMargin(), -limit);
         EXPECT_DOUBLE_EQ(format.textIndent(), -limit);
         EXPECT_DOUBLE_EQ(format.topMargin(), limit);
         ASSERT_EQ(format.tabPositions().size(), 1);
         EXPECT_DOUBLE_EQ(format.tabPositions().front().position, limit);
       }},
      {"font size, \\u, \\uc and \\bin",
       R"rtf({\rtf1\fs2147483647\uc2147483647 big\u2147483647 abcdefghijklmnopq\bin2147483647 s})rtf",
       [](const QTextDocument& document) {
         // \uc is cut to 16 fallback characters; \bin skips the rest of the file.
         EXPECT_EQ(paragraphs(document), QStringList{"bigq"});
         EXPECT_DOUBLE_EQ(formatOf(document, "big").fontPointSize(), 1638.0);
       }},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = readDocument(c.rtf);
    document->setTextWidth(600);
    (void)document->size();
    c.check(*document);
  }
}

}  // namespace
}  // namespace tallymoor
