// Where a shown report's pages begin and end, and the report's lines for a saved file.

#include "reports/report_page_markers.h"

#include <gtest/gtest.h>

namespace tallymoor {
namespace {

// Widens each byte to one char16_t, so an offset into the wide text is the same offset into the
// narrow text. The ranges found in the wide text are cut from the narrow one below, and only ASCII
// text keeps its meaning this way.
std::u16string wide(const std::string& text) { return {text.begin(), text.end()}; }

// The plain text of a report of `pages` pages, page n holding "page n".
std::string reportText(int pages) {
  std::string text;
  for (int n = 1; n <= pages; ++n) {
    text += "page " + std::to_string(n) + "\n";
    // Markers stand only between pages, so a report of n pages holds n - 1 markers and none
    // follows the last page.
    if (n < pages) text += pageMarkerText(n) + "\n";
  }
  return text;
}

TEST(PageRanges, EachPageRunsFromAfterOneMarkerToTheNext) {
  // One page has no marker at all, while 11 and 12 pages reach markers with two-digit numbers.
  for (int pages : {1, 3, 11, 12}) {
    SCOPED_TRACE(pages);
    const std::string text = reportText(pages);
    const std::vector<PageRange> ranges = pageRanges(wide(text));
    ASSERT_EQ(ranges.size(), static_cast<std::size_t>(pages));
    for (int n = 1; n <= pages; ++n) {
      const PageRange& r = ranges[static_cast<std::size_t>(n - 1)];
      const std::string page = text.substr(r.from, r.to - r.from);
      EXPECT_NE(page.find("page " + std::to_string(n) + "\n"), std::string::npos) << page;
      // "new page" is part of every marker's text, so finding it here means a marker leaked into a
      // page.
      EXPECT_EQ(page.find("new page"), std::string::npos) << page;
      EXPECT_EQ(page.find("page " + std::to_string(n + 1) + "\n"), std::string::npos) << page;
    }
    // The last page has no closing marker and runs to the end of the text.
    EXPECT_EQ(ranges.back().to, text.size());
  }
}

TEST(PageRanges, AMarkerOutOfTurnBreaksNoPage) {
  // A description that reads like the marker of page 2 stands on page 1.
  const std::string text = "a " + pageMarkerText(2) + "\n" + pageMarkerText(1) + "\nlast\n";
  // The page-2 text comes before marker 1, so it is not the marker looked for next and leaves page
  // 1 whole. Only marker 1 splits the text, which gives two pages.
  const std::vector<PageRange> ranges = pageRanges(wide(text));
  ASSERT_EQ(ranges.size(), 2u);
  // A page begins right after the marker's own text, so page 2 keeps the line end that followed
  // the marker.
  EXPECT_EQ(text.substr(ranges[1].from), "\nlast\n");
}

std::vector<std::string> shownLines(int pages) {
  // Two opening lines, so the paper line that saving inserts is expected as saved[2], right after
  // them.
  std::vector<std::string> lines = {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}", "{\\colortbl;}"};
  for (int n = 1; n <= pages; ++n) {
    lines.push_back("\\pard\\plain\\f0\\fs20 page " + std::to_string(n) + "\\par");
    if (n < pages) lines.push_back("\\pard\\qc\\plain\\f0\\fs18 " + pageMarkerText(n) + "\\par");
  }
  lines.push_back("}");
  return lines;
}

TEST(LinesForSaving, EveryMarkerBecomesAPageBreakAndTheThirdLineSetsThePaper) {
  for (int pages : {1, 3, 12}) {
    SCOPED_TRACE(pages);
    const std::vector<std::string> saved = rtfLinesForSaving(shownLines(pages), 11906, 16838);
    int breaks = 0;
    for (const std::string& line : saved) {
      EXPECT_EQ(line.find("new page"), std::string::npos) << line;
      // Only a line that is exactly "\page" counts as a break.
      breaks += line == "\\page";
    }
    EXPECT_EQ(breaks, pages - 1);
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved[2],
              "\\paperw11906\\paperh16838\\margl800\\margr100\\margt500\\margb100  \\lndscpsxn");
    EXPECT_EQ(saved.back(), "}");
  }
}

TEST(LinesForSaving, TextBeforeAMarkerIsKeptAndEveryLaterMarkerIsStillReached) {
  // Each split inserts a line; the markers after it must still be visited.
  std::vector<std::string> lines = {"{\\rtf1", "{\\colortbl;}"};
  // Each marker shares its line with a total before it, so saving has to split the line and keep
  // the total.
  for (int n = 1; n <= 5; ++n)
    lines.push_back("\\pard\\plain\\f0 total " + std::to_string(n) + "\\plain\\f0\\fs18 " +
                    pageMarkerText(n) + "\\par");
  lines.push_back("}");
  const std::vector<std::string> saved = rtfLinesForSaving(lines, 0, 0);
  int breaks = 0;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(saved[i].find("new page"), std::string::npos) << saved[i];
    if (saved[i] == "\\page") {
      ++breaks;
      // The k-th break must follow the line holding "total k": the text before each marker stays
      // just above its own break, in order.
      EXPECT_NE(saved[i - 1].find("total " + std::to_string(breaks)), std::string::npos);
    }
  }
  EXPECT_EQ(breaks, 5);
  // Sizes of 0 are written as given. rfind at position 0 is a prefix test.
  EXPECT_EQ(saved[2].rfind("\\paperw0\\paperh0", 0), 0u) << "a template without paper sizes";
}

}  // namespace
}  // namespace tallymoor
