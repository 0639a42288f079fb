/*
 * Measures the font height of one template line by scanning its braced groups and "\fs" words from
 * left to right, keeping the largest size and passing the last size on through currentFontSize.
 */
#include "reports/rtf_line_height.h"

#include <algorithm>

namespace tallymoor {

int digitsAt(std::string_view line, std::size_t pos, int maxDigits) {
  int value = 0;
  // Stops at the first non-digit or after maxDigits digits: "\fs24\par" read at 3 with 3 digits
  // gives 24.
  for (int k = 0; k < maxDigits && pos < line.size(); ++k, ++pos) {
    const char c = line[pos];
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

int lineHeight(std::string_view line, int defaultFontSize, int& currentFontSize) {
  constexpr auto npos = std::string_view::npos;
  // Saved before the scan changes currentFontSize, for a line that measures 0.
  const int fallback = currentFontSize;
  int result = 0;
  std::size_t pos = 0;
  bool measured = false;
  while (pos < line.size()) {
    const std::size_t open = line.find('{', pos);
    const std::size_t fs = line.find("\\fs", pos);
    if (open == npos && fs == npos) break;
    const std::size_t close = line.find('}', pos);
    int size = 0;
    // A group that opens and closes before the next "\fs" counts the default size. For "{\b
    // Total}\fs20 x\par" with default 24, the group counts 24, then "\fs20" counts 20: the result
    // is 24 and the current size becomes 20.
    if (open != npos && close != npos && open < close && (fs == npos || close < fs)) {
      size = defaultFontSize;
      pos = close + 1;
    } else if (open != npos && fs == npos && close == npos) {
      size = defaultFontSize;
      pos = open + 1;
    } else if (fs != npos) {
      // A "\fs" without digits measures 0, and 0 then becomes the current size.
      size = digitsAt(line, fs + 3, 3);
      pos = fs + 3;
    } else {
      // A group closed before the next one opens: nothing to measure up to there.
      pos = close + 1;
      continue;
    }
    measured = true;
    result = std::max(result, size);
    currentFontSize = size;
  }
  // A bare paragraph end such as "\par" has the same height as the text before it.
  if (!measured && line.find('}') == npos && line.rfind("\\par", 0) == 0) {
    result = currentFontSize;
  }
  return result != 0 ? result : fallback;
}

}  // namespace tallymoor
