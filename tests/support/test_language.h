#pragma once
// A language record that holds only the given texts at their offsets: a test language in
// which every message the form shows can be told apart.

#include <map>
#include <string>

#include "records/byte_codec.h"
#include "records/language_record.h"

namespace tallymoor::testing {

inline LanguageRecord languageOf(const std::map<int, std::string>& texts) {
  ByteWriter writer(LanguageRecord::kSize);
  for (const auto& [offset, text] : texts)
    writer.text(static_cast<std::size_t>(offset), text.size(), text);
  return LanguageRecord::decode(writer.bytes());
}

}  // namespace tallymoor::testing
