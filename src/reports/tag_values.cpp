#include "reports/tag_values.h"

#include <algorithm>
#include <cctype>

#include "reports/rtf_escape.h"

namespace tallymoor {

TagValues::TagValues(std::initializer_list<std::pair<std::string, std::string>> values) {
  for (const auto& [tag, value] : values) add(tag, value);
}

TagValues& TagValues::set(std::string tag, std::string value) {
  for (auto& entry : entries_) {
    if (entry.first == tag) {
      entry.second = {std::move(value)};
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
    if (!has(entry.first)) entries_.push_back(entry);
  }
  return *this;
}

bool TagValues::has(std::string_view tag) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry.first == tag; });
}

std::string fillTags(std::string_view line, const TagValues& values) {
  const auto& entries = values.entries();
  std::vector<std::size_t> used(entries.size(), 0);
  std::string out;
  out.reserve(line.size());
  std::size_t pos = 0;
  while (pos < line.size()) {
    bool replaced = false;
    if (line[pos] == '<') {
      for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto& [tag, tagValues] = entries[k];
        if (tag.empty() || used[k] >= tagValues.size()) continue;
        if (line.compare(pos, tag.size(), tag) != 0) continue;
        out += escapeRtfText(tagValues[used[k]++]);
        pos += tag.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += line[pos++];
  }
  return out;
}

std::vector<std::string> tagsIn(std::string_view line) {
  std::vector<std::string> tags;
  std::size_t pos = line.find('<');
  while (pos != std::string_view::npos) {
    std::size_t end = pos + 1;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) ||
                                 line[end] == ' ' || line[end] == '&')) {
      ++end;
    }
    if (end < line.size() && line[end] == '>' && end > pos + 1 &&
        std::isalpha(static_cast<unsigned char>(line[pos + 1]))) {
      tags.emplace_back(line.substr(pos, end - pos + 1));
      pos = line.find('<', end + 1);
    } else {
      pos = line.find('<', pos + 1);
    }
  }
  return tags;
}

}  // namespace tallymoor
