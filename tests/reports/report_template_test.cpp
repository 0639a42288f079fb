/*
 * Checks how report templates are read. The RTF lines before the first band tag become the
 * prologue, from which the last paper width and height and the default font size are taken, and
 * the lines after each band tag belong to that band. In the shown cases a band's height is the sum
 * of lineHeight over its lines, with the template's default size for braced groups and a current
 * size carried from line to line. A bad template still parses and gathers problem sentences, which
 * the tests match by part. templateSizeFault checks the byte limits of a whole file and of each of
 * its lines.
 */
#include "reports/report_template.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reports/rtf_line_height.h"

namespace tallymoor {
namespace {

// Ends every line with \r\n, the last one included, so the parser is checked on two-byte line
// ends.
std::string joined(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Problems are whole sentences, so a case names only a part of one to look for.
bool hasProblem(const ReportTemplate& t, const std::string& part) {
  for (const std::string& p : t.problems) {
    if (p.find(part) != std::string::npos) return true;
  }
  return false;
}

// lineHeight takes a line, the default size and the current size by reference. It returns the
// largest size the line shows and leaves the last size set in current.
TEST(LineHeight, CountsTheTallestFontOfALine) {
  struct Case {
    const char* name;
    std::string line;
    int current;  // the current size before the line
    int height;
    int currentAfter;
  };
  // Any brace puts the default, 24, into the count, and a closing brace does not undo a group's
  // size: "{\fs36 big}" leaves 36. An \fs without digits sets the current size to 0, but the line
  // still counts the size it started with.
  const Case cases[] = {
      {"two sizes: the larger", "\\fs20 word \\fs28 word\\par", 0, 28, 28},
      {"a braced group without a size: the default", "{\\b total}", 0, 24, 24},
      {"a group after a size", "\\fs16 a {\\i b} c", 0, 24, 24},
      {"a size inside a group", "{\\fs36 big}", 0, 36, 36},
      {"an unclosed group", "{\\b x", 0, 24, 24},
      {"a closing brace first", "} {x}", 0, 24, 24},
      {"a line of \\par: the current size", "\\par", 18, 18, 18},
      {"\\pard counts as \\par", "\\pard\\qc\\par", 18, 18, 18},
      {"plain text: the size before the line", "text", 18, 18, 18},
      {"\\fs at the end of the line counts 0", "x\\fs", 18, 18, 0},
      {"\\fs followed by a word counts 0", "\\fswiss", 18, 18, 0},
      {"three digits at most", "\\fs12345", 0, 123, 123},
      {"empty line", "", 12, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int current = c.current;
    // 24 is the default size, and current starts at each case's size before the line.
    EXPECT_EQ(lineHeight(c.line, 24, current), c.height);
    EXPECT_EQ(current, c.currentAfter);
  }
}

TEST(DigitsAt, ReadsAtMostTheGivenDigitsAndNothingPastTheEnd) {
  // Position 7 is just past "\paperw", and at most five digits are read.
  EXPECT_EQ(digitsAt("\\paperw11906", 7, 5), 11906);
  // A sixth digit is left unread.
  EXPECT_EQ(digitsAt("\\paperw119061", 7, 5), 11906);
  // A start at or past the end reads nothing and gives 0.
  EXPECT_EQ(digitsAt("\\paperw", 7, 5), 0);
  EXPECT_EQ(digitsAt("\\paperw", 8, 5), 0);
  EXPECT_EQ(digitsAt("\\fs2", 3, 3), 2);
  // A non-digit at the start gives 0.
  EXPECT_EQ(digitsAt("\\fsx", 3, 3), 0);
}

// The default size 22 comes from \fs22 and not from \fswiss. Heights trace as: Header 40 from
// \fs40; Subheader1's braced group counts the default, 22; Detail1 is 20 from \fs20 plus 20 for
// "\pard\par", which keeps the current size, so 40; the footer is 16 plus 16 for its plain last
// line, so 32.
TEST(ParseReportTemplate, SplitsPrologueAndBands) {
  const ReportTemplate t = parseReportTemplate(joined({
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}",  // \fswiss gives no size
      "\\paperw11906\\paperh16838\\fs22",
      "\\paperw16838\\paperh11906",  // the last paper size counts
      "<Header>",
      "\\pard\\fs40 Title\\par",
      "<Subheader1>",
      "\\pard {Sub}\\par",
      "<Detail1>",
      "\\pard\\fs20 <desc>\\par",
      "\\pard\\par",
      "<Total1>",
      "\\pard\\fs20 T\\par",
      "<Footer>",
      "\\pard\\fs16 F <Pagenumber>\\par",
      "last footer line",
      "}",
  }));
  EXPECT_TRUE(t.problems.empty()) << t.problems.front();
  EXPECT_EQ(t.prologue, (std::vector<std::string>{"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}",
                                                  "\\paperw11906\\paperh16838\\fs22",
                                                  "\\paperw16838\\paperh11906"}));
  EXPECT_EQ(t.defaultFontSize, 22);
  EXPECT_EQ(t.paperWidth, 16838);
  EXPECT_EQ(t.paperHeight, 11906);
  EXPECT_EQ(t.band(Band::Header).lines, std::vector<std::string>{"\\pard\\fs40 Title\\par"});
  EXPECT_EQ(t.height(Band::Header), 40);
  EXPECT_EQ(t.height(Band::Subheader1), 22);
  EXPECT_EQ(t.band(Band::Detail1).lines.size(), 2u);
  EXPECT_EQ(t.height(Band::Detail1), 40);
  // The document's closing brace is not part of the footer.
  EXPECT_EQ(t.band(Band::Footer).lines,
            (std::vector<std::string>{"\\pard\\fs16 F <Pagenumber>\\par", "last footer line"}));
  EXPECT_EQ(t.height(Band::Footer), 32);
  EXPECT_FALSE(t.band(Band::Subheader2).present);
  // An absent band has height 0.
  EXPECT_EQ(t.height(Band::Subheader2), 0);
}

TEST(ParseReportTemplate, WithoutHeaderThePrologueEndsAtSubheader1) {
  const ReportTemplate t =
      parseReportTemplate(joined({"{\\rtf1", "{\\fonttbl}", "<Subheader1>", "S", "<Detail1>", "D",
                                  "<Total1>", "T", "<Footer>", "F", "x", "}"}));
  EXPECT_EQ(t.prologue, (std::vector<std::string>{"{\\rtf1", "{\\fonttbl}"}));
  EXPECT_TRUE(t.problems.empty());
}

TEST(ParseReportTemplate, GuardsNumbersAtTheEndOfALine) {
  // "\paperw" and "\paperh" end their lines with no digits and give 0. The bare "\fs" gives 0 too,
  // and the later "\fs30" replaces it.
  const ReportTemplate t =
      parseReportTemplate("{\\rtf1\\paperw\n\\paperh\n\\fs\n\\fs30\n<Header>\n");
  EXPECT_EQ(t.paperWidth, 0);
  EXPECT_EQ(t.paperHeight, 0);
  EXPECT_EQ(t.defaultFontSize, 30);
  // A text with no band tag and no line end still has its one line read.
  const ReportTemplate cut = parseReportTemplate("\\paperw12");
  EXPECT_EQ(cut.paperWidth, 12);
}

// Each case lists a part of every problem it expects, and the count check below makes any extra
// problem fail.
TEST(ParseReportTemplate, NamesWhatIsWrongWithABadTemplate) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> problems;  // a part of each expected problem
  };
  // A body with balanced braces and every needed band, so the group cases below fail only on the
  // prologue line placed before it.
  const std::string bands = "<Header>\nH\n<Detail1>\nD\n<Total1>\nT\n<Footer>\nF\n}\n";
  const Case cases[] = {
      {"empty", "", {"The template is empty."}},
      {"no band at all", "{\\rtf1 text\\par}\n", {"holds no band tag"}},
      {"no footer",
       "{\\rtf1\n<Header>\nH\n<Detail1>\nD\n<Total1>\nT\n}\n",
       // Without a footer the document's closing brace ends up in the total band.
       {"no <Footer> band", "The <Total1> band closes more"}},
      {"no detail and no total",
       "{\\rtf1\n<Header>\nH\n<Footer>\nF\n}\n",
       {"no <Detail1> band", "no <Total1> band"}},
      {"neither header nor subheader",
       "{\\rtf1\n<Detail1>\nD\n<Total1>\nT\n<Footer>\nF\n}\n",
       {"neither a <Header> nor a <Subheader1>"}},
      {"a group left open", "{\\rtf1{\\fonttbl\n" + bands, {"1 group(s) opened"}},
      {"a group closed too often", "{\\rtf1}}\n" + bands, {"Line 1 closes a group"}},
      {"a band that opens a group",
       "{\\rtf1\n<Header>\nH\n<Detail1>\n{\\b D\n<Total1>\nT}\n"
       "<Footer>\nF\n}\n",
       {"The <Detail1> band opens more", "The <Total1> band closes more"}},
      {"a band tag twice",
       "{\\rtf1\n<Header>\nH\n<Detail1>\nD\n<Detail1>\nE\n<Total1>\nT\n<Footer>\nF\n}\n",
       {"<Detail1> stands twice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportTemplate t = parseReportTemplate(c.text);
    for (const std::string& part : c.problems) EXPECT_TRUE(hasProblem(t, part)) << part;
    // Equal counts mean no problem beyond those listed.
    EXPECT_EQ(t.problems.size(), c.problems.size()) << ::testing::PrintToString(t.problems);
  }
}

// In the template this line reads \{ \\\}: an escaped brace, an escaped backslash, then an escaped
// brace. The escaped backslash must not make the last brace count.
TEST(ParseReportTemplate, EscapedBracesDoNotCount) {
  const ReportTemplate t = parseReportTemplate(
      "{\\rtf1\n<Header>\n\\{ \\\\\\}\n<Detail1>\nD\n<Total1>\nT\n<Footer>\nF\n}\n");
  EXPECT_TRUE(t.problems.empty()) << t.problems.front();
}

// The sample has no band tag, so every line, its closing brace included, stays in the prologue,
// and the paper and font sizes are still read from it.
TEST(ParseReportTemplate, ATemplateOfOtherRtfIsKeptWhole) {
  std::ifstream in(TALLYMOOR_SOURCE_DIR "/tests/fixtures/rtf/report-template-sample.rtf",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  const ReportTemplate t = parseReportTemplate(text.str());
  ASSERT_EQ(t.problems.size(), 1u);
  EXPECT_TRUE(hasProblem(t, "holds no band tag"));
  EXPECT_EQ(t.prologue.front(), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1");
  EXPECT_EQ(t.prologue.back(), "}");
  EXPECT_EQ(t.paperWidth, 11906);
  EXPECT_EQ(t.paperHeight, 16838);
  EXPECT_EQ(t.defaultFontSize, 32);
}

}  // namespace
}  // namespace tallymoor

namespace tallymoor {
namespace {

// A binary read keeps the \r bytes. A file that cannot be opened gives an empty string, which the
// fixture check below catches.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TemplateSize, RealTemplatesFitAndAHugeFileOrLineIsRefusedWithItsLine) {
  using Kind = TemplateSizeFault::Kind;
  // A line of exactly the largest allowed length.
  const std::string longLine(kMaxTemplateLineBytes, 'x');
  std::string shortLines;
  while (shortLines.size() < kMaxTemplateBytes) shortLines += std::string(63, 'a') + "\n";
  shortLines.resize(kMaxTemplateBytes);
  struct Case {
    std::string name;
    std::string text;
    std::optional<Kind> fault;
    std::size_t line = 0;
  };
  // Line numbers count from 1: in "a line past the limit" the long line is the third, after
  // "{\rtf1" and "<Header>".
  std::vector<Case> cases = {
      {"empty", "", std::nullopt},
      {"a line at the limit", "{\\rtf1\n" + longLine + "\n}", std::nullopt},
      {"a line past the limit", "{\\rtf1\r\n<Header>\r\n" + longLine + "x\r\n}", Kind::LineTooLong,
       3},
      {"a last line past the limit without its line end", "a\n" + longLine + "xy",
       Kind::LineTooLong, 2},
      {"a file at the limit in short lines", shortLines, std::nullopt},
      {"a file past the limit in short lines", std::string(kMaxTemplateBytes + 1, '\n'),
       Kind::TooLarge},
  };
  // The shipped templates and the sample must all fit within the limits.
  for (const char* name : {"trailbalancetemplate.rtf", "balancetemplate.rtf", "accounttemplate.rtf",
                           "journaltemplate.rtf", "Debtorstemplate.rtf", "Creditorstemplate.rtf"})
    cases.push_back(
        {name, readWhole(std::string(TALLYMOOR_SOURCE_DIR) + "/src/reports/templates/" + name),
         std::nullopt});
  cases.push_back({"the hand-made sample",
                   readWhole(std::string(TALLYMOOR_SOURCE_DIR) +
                             "/tests/fixtures/rtf/report-template-sample.rtf"),
                   std::nullopt});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case expected to pass would pass without testing anything if its file was not read and
    // came back empty.
    if (!c.fault) {
      EXPECT_FALSE(c.text.empty() && c.name != "empty") << "fixture not read";
    }
    const std::optional<TemplateSizeFault> fault = templateSizeFault(c.text);
    ASSERT_EQ(fault.has_value(), c.fault.has_value());
    if (!fault) continue;
    EXPECT_EQ(fault->kind, *c.fault);
    if (fault->kind == Kind::LineTooLong) {
      // Only a line-length fault names a line.
      EXPECT_EQ(fault->line, c.line);
    }
  }
}

}  // namespace
}  // namespace tallymoor
