/*
 * Turns a value into RTF text one byte at a time; escapeRtfText reserves the input's size and then
 * appends, because every escape is at least as long as the byte it replaces.
 */
#include "reports/rtf_escape.h"

namespace tallymoor {

std::string escapeRtfText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  appendEscapedRtfText(out, value);
  return out;
}

void appendEscapedRtfText(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (byte > 127) {
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    } else {
      out += c;
    }
  }
}

}  // namespace tallymoor
