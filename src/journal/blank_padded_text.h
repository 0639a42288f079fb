#pragma once
// The line text, account number, account caption and cost centre of a journal line are
// stored as the entered text followed by 30 blanks, cut to the field width; readers that
// compare them remove the trailing blanks.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallymoor {

// `text` followed by 30 blanks, cut to `width`.
std::string blankPadded(std::string_view text, std::size_t width);
// `text` without its trailing blanks.
std::string_view withoutTrailingBlanks(std::string_view text);

}  // namespace tallymoor
