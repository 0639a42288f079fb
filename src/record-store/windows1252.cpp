#include "record-store/windows1252.h"

#include <array>
#include <cstdint>

namespace tallymoor {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighRow[byte - 0x80] : byte;
}

// The byte of a code point; -1 when Windows-1252 has none.
int byteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighRow.size(); ++i)
    if (kHighRow[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The conversion; `lost` is set when a character became '?'.
std::string convertUtf8(std::string_view utf8, bool& lost) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > utf8.size()) {
      out.push_back('?');
      lost = true;
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back('?');
      lost = true;
      ++i;
      continue;
    }
    // An overlong form (C0 AF for "/"), a surrogate or a code point past U+10FFFF is no
    // character at all; it must not slip through as the character it imitates.
    constexpr char32_t kShortestFrom[] = {0, 0, 0x80, 0x800, 0x10000};
    bool isCharacter =
        cp >= kShortestFrom[length] && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
    const int byte = isCharacter ? byteOf(cp) : -1;
    if (byte < 0) lost = true;
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

std::string utf8ToWindows1252(std::string_view utf8) {
  bool lost = false;
  return convertUtf8(utf8, lost);
}

bool fitsWindows1252(std::string_view utf8) {
  bool lost = false;
  convertUtf8(utf8, lost);
  return !lost;
}

std::string windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace tallymoor
