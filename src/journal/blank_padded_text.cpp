/*
 * Pads stored text with blanks and cut it to a field width, and trims trailing blanks for
 * comparison.
 */
#include "journal/blank_padded_text.h"

namespace tallymoor {

std::string blankPadded(std::string_view text, std::size_t width) {
  std::string padded(text);
  // A fixed 30 blanks are appended, so a width larger than the text plus 30 leaves the result
  // shorter than the width.
  padded.append(30, ' ');
  if (padded.size() > width) padded.resize(width);
  return padded;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  // Text that is empty or all blanks gives an empty view.
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace tallymoor
