#pragma once
// Field tag values and their replacement in template lines.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallymoor {

// The values of field tags ("<debit>" -> "12,50") for one band. A tag may carry several
// values: within one line its first occurrence gets the first value, the second the second
// one, and occurrences beyond the values stay as text.
class TagValues {
 public:
  TagValues() = default;
  TagValues(std::initializer_list<std::pair<std::string, std::string>> values);

  // Room for `tags` tags without growing.
  TagValues& reserve(std::size_t tags);
  // Gives `tag` the single value `value` (replacing what it had).
  TagValues& set(std::string tag, std::string value);
  // Adds `value` for the next occurrence of `tag` in a line.
  TagValues& add(std::string tag, std::string value);
  // Adds every tag of `other` that this one has no value for.
  TagValues& addMissing(const TagValues& other);

  bool has(std::string_view tag) const;
  const std::vector<std::pair<std::string, std::vector<std::string>>>& entries() const {
    return entries_;
  }

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> entries_;
};

// `line` with its tags replaced by their RTF-escaped values, scanning left to right and
// going on after each inserted value, so text inside a value is never taken for a tag.
std::string fillTags(std::string_view line, const TagValues& values);
// The same with the tags that `values` has no value for taken from `fallback`, as if
// `values.addMissing(fallback)` had been filled in, without copying either.
std::string fillTags(std::string_view line, const TagValues& values, const TagValues& fallback);

// The texts that look like field tags ("<" letters, digits, blanks or "&" ">") in `line`,
// in order; used to name tags that received no value.
std::vector<std::string> tagsIn(std::string_view line);

}  // namespace tallymoor
