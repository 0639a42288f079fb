#pragma once
// Putting a value into RTF text so that it shows as itself.

#include <string>
#include <string_view>

namespace tallymoor {

// `value` (Windows-1252 bytes) as RTF text: "\" becomes "\\", "{" "\{", "}" "\}", and every
// byte above 127 "\'hh" (two lower-case hex digits); everything else stays.
std::string escapeRtfText(std::string_view value);
// The same, appended to `out`.
void appendEscapedRtfText(std::string& out, std::string_view value);

}  // namespace tallymoor
