#pragma once
// How tall a template line prints, in half-points (the unit of RTF "\fs"), as the page
// budget of a report counts it.

#include <string_view>

namespace tallymoor {

// The number written in up to `maxDigits` decimal digits at `pos` of `line`; 0 when there
// is no digit there, also when `pos` is at or past the end of the line.
int digitsAt(std::string_view line, std::size_t pos, int maxDigits);

// The tallest font size of `line`: each "\fs" counts its number, each braced group without
// a "\fs" the default size; a line of neither that begins with "\par" counts the current
// size. A line that counts 0 gives the current size as it was before the line.
// `currentFontSize` carries the size from line to line.
int lineHeight(std::string_view line, int defaultFontSize, int& currentFontSize);

}  // namespace tallymoor
