/*
 * Finds and replaces the numbered page markers the template engine writes. The plain text is split
 * into page ranges at the markers, and the RTF lines for a file get page breaks in their place
 * plus a paper-size line. Both searches look for marker 1, then 2 and so on, and stop at the first
 * number not found.
 */
#include "reports/report_page_markers.h"

namespace tallymoor {
namespace {

// A run of RTF text that holds only control words, groups' braces and blanks: nothing a
// reader would show.
bool onlyControlWords(std::string_view rtf) {
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == ' ' || c == '{' || c == '}' || c == '\r' || c == '\n') continue;
    // Anything shown, or a backslash not followed by a letter such as "\'e9", makes the run
    // visible; "{\b\fs20 " is not visible.
    if (c != '\\' || i + 1 >= rtf.size()) return false;
    // A control word: letters, an optional signed number, an optional blank.
    std::size_t j = i + 1;
    if (!((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) return false;
    while (j < rtf.size() && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z')))
      ++j;
    if (j < rtf.size() && rtf[j] == '-') ++j;
    while (j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9') ++j;
    // Resumes at the character after the control word; a blank that follows is then skipped by the
    // check above.
    i = j - 1;
  }
  return true;
}

}  // namespace

// The blank after the number keeps marker 1 from matching inside marker 10.
std::string pageMarkerText(int n) {
  return ".   .  . . . ...new page " + std::to_string(n) + " ... . . .  .   .";
}

std::vector<PageRange> pageRanges(std::u16string_view plainText) {
  std::vector<PageRange> pages;
  std::size_t from = 0;
  for (int n = 1;; ++n) {
    const std::string marker = pageMarkerText(n);
    const std::u16string wide(marker.begin(), marker.end());
    const std::size_t at = plainText.find(wide, from);
    if (at == std::u16string_view::npos) break;
    pages.push_back({from, at});
    from = at + wide.size();
  }
  // The rest after the last marker is the last page, so text without markers is a single page and
  // empty text is one empty page.
  pages.push_back({from, plainText.size()});
  return pages;
}

std::vector<std::string> rtfLinesForSaving(std::vector<std::string> lines, int paperWidth,
                                           int paperHeight) {
  int n = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t at = lines[i].find(pageMarkerText(n));
    if (at == std::string::npos) continue;
    ++n;
    // The marker's own run begins at the last text-run start before it.
    const std::size_t run = lines[i].rfind("\\plain", at);
    const std::string before = lines[i].substr(0, run == std::string::npos ? at : run);
    if (onlyControlWords(before)) {
      lines[i] = "\\page";
    } else {
      lines[i] = before + "\\par";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, "\\page");
      ++i;
    }
  }
  const std::string header = "\\paperw" + std::to_string(paperWidth) + "\\paperh" +
                             std::to_string(paperHeight) +
                             "\\margl800\\margr100\\margt500\\margb100  \\lndscpsxn";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, lines.size())),
               header);
  return lines;
}

}  // namespace tallymoor
