#pragma once
// The page-break markers the template engine writes between pages: where a shown report's
// pages begin and end, and the report's RTF lines for saving, with page breaks in place of
// the markers.

#include <string>
#include <string_view>
#include <vector>

namespace tallymoor {

// The text of the marker between page `n` and page `n` + 1.
std::string pageMarkerText(int n);

struct PageRange {
  std::size_t from = 0;  // the page's first character
  std::size_t to = 0;    // the first character after it (the marker's start)
};

// The pages of a report's plain text: page 1 from the start to marker 1, page n + 1 from
// after marker n to marker n + 1, the last page to the end. Markers are looked for in order,
// each after the one before, so a description that reads like a later marker does not
// break a page.
std::vector<PageRange> pageRanges(std::u16string_view plainText);

// `lines` (RTF lines of a shown report, line 0 opening the document and the font table,
// line 1 the colour table) for a file: each marker's paragraph becomes a "\page" line (a
// paragraph with text before the marker keeps that text), every line of the growing list
// is visited, and the third line sets the paper size and the margins:
// "\paperwW\paperhH\margl800\margr100\margt500\margb100  \lndscpsxn".
std::vector<std::string> rtfLinesForSaving(std::vector<std::string> lines, int paperWidth,
                                           int paperHeight);

}  // namespace tallymoor
