/*
 * Parses a report template in one pass. It splits the text into lines, takes the paper size and
 * default font size from RTF control words, and files each line under the band whose tag last
 * appeared, adding up that band's height. Whatever comes before the cut point becomes the
 * prologue. Faults in the tags and braces are collected as problems, and parsing goes on with what
 * can be used.
 */
#include "reports/report_template.h"

#include "reports/rtf_line_height.h"

namespace tallymoor {

namespace {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A "\r\n" ending loses its "\r". A final newline adds no empty line, and empty text gives no
    // lines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

// How many groups `line` opens minus how many it closes; escaped braces do not count.
// `lowest` becomes the lowest running depth reached, counted from 0 at the line's start.
int braceBalance(std::string_view line, int& lowest) {
  int depth = 0;
  lowest = 0;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == '\\') {
      // A backslash skips the next character, so "{\{x}" opens and closes one group and "\{" alone
      // counts nothing.
      ++k;  // an escaped character, "\{" or "\}" or "\\"
    } else if (line[k] == '{') {
      ++depth;
    } else if (line[k] == '}') {
      --depth;
      if (depth < lowest) lowest = depth;
    }
  }
  return depth;
}

void checkBraces(const std::vector<std::string>& lines, ReportTemplate& result) {
  int depth = 0;
  bool reportedClose = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    int lowest = 0;
    const int balance = braceBalance(lines[k], lowest);
    // The running depth carries over from line to line. A line that takes it below zero, as "}"
    // right after a balanced prologue does, is reported, but only the first such line.
    if (depth + lowest < 0 && !reportedClose) {
      result.problems.push_back("Line " + std::to_string(k + 1) +
                                " closes a group with \"}\" that was never opened.");
      reportedClose = true;
    }
    depth += balance;
  }
  if (depth > 0) {
    result.problems.push_back("The template leaves " + std::to_string(depth) +
                              " group(s) opened with \"{\" unclosed.");
  }
  for (Band band : bandTestOrder()) {
    // The footer's last line and the closing "}" are never printed, so it need not balance.
    if (band == Band::Footer) continue;
    int total = 0;
    for (const std::string& line : result.band(band).lines) {
      int lowest = 0;
      total += braceBalance(line, lowest);
    }
    if (total != 0) {
      result.problems.push_back("The " + std::string(bandTag(band)) + " band " +
                                (total > 0 ? "opens more" : "closes more") + " groups than it " +
                                (total > 0 ? "closes" : "opens") +
                                "; the report's braces will not match.");
    }
  }
}

void checkBands(bool anyBand, ReportTemplate& result) {
  const ReportTemplate& t = result;
  if (!anyBand) {
    result.problems.push_back(
        "The template holds no band tag (<Header>, <Detail1>, <Total1>, <Footer>, ...); "
        "all of it was taken as the prologue.");
    return;
  }
  if (!t.band(Band::Header).present && !t.band(Band::Subheader1).present) {
    result.problems.push_back(
        "The template has neither a <Header> nor a <Subheader1> band; the prologue ends at "
        "its first band tag.");
  }
  for (Band band : {Band::Detail1, Band::Total1, Band::Footer}) {
    if (!t.band(band).present) {
      result.problems.push_back("The template has no " + std::string(bandTag(band)) +
                                " band; nothing is printed for it.");
    }
  }
}

}  // namespace

std::optional<TemplateSizeFault> templateSizeFault(std::string_view text) {
  if (text.size() > kMaxTemplateBytes) return TemplateSizeFault{TemplateSizeFault::Kind::TooLarge};
  std::size_t line = 1;
  // start may equal the size, so the text after the last newline, even an empty one, is measured
  // as its own line; a "\r" counts toward the line's length.
  for (std::size_t start = 0; start <= text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end - start > kMaxTemplateLineBytes)
      return TemplateSizeFault{TemplateSizeFault::Kind::LineTooLong, line};
    start = end + 1;
  }
  return std::nullopt;
}

ReportTemplate parseReportTemplate(std::string_view text) {
  ReportTemplate result;
  const std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) result.problems.push_back("The template is empty.");

  std::optional<Band> current;
  std::optional<std::size_t> cut;
  std::optional<std::size_t> firstTagLine;
  bool headerSeen = false;
  int currentFontSize = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Lines holding <Header> are not read for settings. The last \paperw and \paperh found win,
    // while \fs is read only while the default font size is still 0.
    if (!contains(line, "<Header>")) {
      if (std::size_t p = line.find("\\paperw"); p != std::string::npos) {
        result.paperWidth = digitsAt(line, p + 7, 5);
      }
      if (std::size_t p = line.find("\\paperh"); p != std::string::npos) {
        result.paperHeight = digitsAt(line, p + 7, 5);
      }
      if (std::size_t p = line.find("\\fs");
          p != std::string::npos && result.defaultFontSize == 0) {
        result.defaultFontSize = digitsAt(line, p + 3, 3);
      }
    }
    for (Band band : bandTestOrder()) {
      TemplateBand& stored = result.bands[bandIndex(band)];
      if (contains(line, bandTag(band))) {
        if (!firstTagLine) firstTagLine = i;
        // A repeated tag discards the band's earlier lines, because the band is stored afresh
        // below.
        if (stored.present) {
          result.problems.push_back("The tag " + std::string(bandTag(band)) +
                                    " stands twice; the band starts again at line " +
                                    std::to_string(i + 1) + ".");
        }
        // Each <Header> moves the cut to its own line; a <Subheader1> does so only before any
        // header.
        if (band == Band::Header) {
          cut = i;
          headerSeen = true;
          currentFontSize = 0;
        } else if (band == Band::Subheader1 && !headerSeen) {
          cut = i;
        }
        current = band;
        stored = TemplateBand{true, {}, 0};
      } else if (current == band) {
        // The document's closing brace after the footer is written by the report itself.
        if (band == Band::Footer && line.rfind('}', 0) == 0) continue;
        // A line holding the tag of a band tested after the current one is first stored here and
        // then starts that band. For example, a "<Subheader1>" line read inside Detail1 becomes
        // Detail1's last line.
        stored.lines.push_back(line);
        stored.height += lineHeight(line, result.defaultFontSize, currentFontSize);
      }
    }
  }
  // Without a header or a first subheader, the prologue ends at the first tag; without any tag it
  // is the whole template.
  if (!cut) cut = firstTagLine.value_or(lines.size());
  result.prologue.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(*cut));
  // checkBands is skipped for an empty template, which is already reported above; checkBraces
  // still runs.
  if (!lines.empty()) checkBands(firstTagLine.has_value(), result);
  checkBraces(lines, result);
  return result;
}

}  // namespace tallymoor
