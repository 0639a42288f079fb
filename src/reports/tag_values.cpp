/*
 * TagValues keeps a list of tags, each with its ordered values, and searches it linearly. fillTags
 * walks a line from left to right. At each "<" it tries the line's own values and then the
 * fallback, and counts, for this line only, how many values each tag has used up. tagsIn finds the
 * texts that are shaped like tags, so that the writer can name the ones that received no value.
 */
#include "reports/tag_values.h"

#include <algorithm>
#include <cctype>

#include "reports/rtf_escape.h"

namespace tallymoor {

TagValues::TagValues(std::initializer_list<std::pair<std::string, std::string>> values) {
  // Goes through add, so a tag that is listed twice gets two values in that order.
  for (const auto& [tag, value] : values) add(tag, value);
}

TagValues& TagValues::reserve(std::size_t tags) {
  entries_.reserve(tags);
  return *this;
}

TagValues& TagValues::set(std::string tag, std::string value) {
  for (auto& entry : entries_) {
    if (entry.first == tag) {
      // Keeps the room of the values from row to row.
      entry.second.resize(1);
      entry.second.front() = std::move(value);
      return *this;
    }
  }
  entries_.push_back({std::move(tag), {std::move(value)}});
  return *this;
}

TagValues& TagValues::add(std::string tag, std::string value) {
  for (auto& entry : entries_) {
    if (entry.first == tag) {
      entry.second.push_back(std::move(value));
      return *this;
    }
  }
  entries_.push_back({std::move(tag), {std::move(value)}});
  return *this;
}

TagValues& TagValues::addMissing(const TagValues& other) {
  for (const auto& entry : other.entries_) {
    // Each whole entry of other is copied, with all its values, only when this set has none for
    // its tag.
    if (!has(entry.first)) entries_.push_back(entry);
  }
  return *this;
}

bool TagValues::has(std::string_view tag) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry.first == tag; });
}

std::string fillTags(std::string_view line, const TagValues& values) {
  return fillTags(line, values, TagValues{});
}

std::string fillTags(std::string_view line, const TagValues& values, const TagValues& fallback) {
  const auto& entries = values.entries();
  const auto& fallbackEntries = fallback.entries();
  // How many values of each tag this line has taken; the fallback's after the values'.
  std::vector<std::size_t> used(entries.size() + fallbackEntries.size(), 0);
  // The tag at `pos` with a value left in `from`: its value, or null.
  auto take = [&](const std::vector<std::pair<std::string, std::vector<std::string>>>& from,
                  std::size_t firstUsed, std::size_t pos, bool isFallback,
                  std::size_t& length) -> const std::string* {
    for (std::size_t k = 0; k < from.size(); ++k) {
      const auto& [tag, tagValues] = from[k];
      // Entries are tried in the order they were added, and the first one whose text matches at
      // pos wins. An empty tag would match everywhere, so it is skipped.
      if (tag.empty() || line.compare(pos, tag.size(), tag) != 0) continue;
      // A tag that `values` holds never falls back, even when its values are used up.
      if (isFallback && values.has(tag)) return nullptr;
      // Once a tag's values are used up, its later occurrences stay as text: with "<debit>"
      // holding "1" and "2", the line "<debit> <debit> <debit>" becomes "1 2 <debit>".
      if (used[firstUsed + k] >= tagValues.size()) continue;
      length = tag.size();
      return &tagValues[used[firstUsed + k]++];
    }
    return nullptr;
  };
  std::string out;
  out.reserve(line.size());
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t next = line.find('<', pos);
    if (next == std::string_view::npos) {
      out.append(line.substr(pos));
      break;
    }
    out.append(line.substr(pos, next - pos));
    pos = next;
    std::size_t length = 0;
    const std::string* value = take(entries, 0, pos, false, length);
    if (!value) value = take(fallbackEntries, entries.size(), pos, true, length);
    if (value) {
      // Values are escaped on their way in, so their backslashes and braces cannot change the RTF.
      appendEscapedRtfText(out, *value);
      pos += length;
    } else {
      // Only the "<" is copied when nothing matches, so a tag right after it is still found:
      // "<<debit>" gives "<" followed by the value.
      out += line[pos++];
    }
  }
  return out;
}

std::vector<std::string> tagsIn(std::string_view line) {
  std::vector<std::string> tags;
  std::size_t pos = line.find('<');
  while (pos != std::string_view::npos) {
    std::size_t end = pos + 1;
    // Tag characters are letters, digits, blanks and "&".
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) ||
                                 line[end] == ' ' || line[end] == '&')) {
      ++end;
    }
    // A tag needs its ">" right after those characters, at least one character inside, and a
    // letter first: "<Pagenumber>" counts, while "<>" and "< 5>" do not.
    if (end < line.size() && line[end] == '>' && end > pos + 1 &&
        std::isalpha(static_cast<unsigned char>(line[pos + 1]))) {
      tags.emplace_back(line.substr(pos, end - pos + 1));
      pos = line.find('<', end + 1);
    } else {
      // A failed candidate is searched again from its next character, so in "<a <b>" the search
      // finds "<b>".
      pos = line.find('<', pos + 1);
    }
  }
  return tags;
}

}  // namespace tallymoor
