#pragma once
// One named journal template in "booktemp.vlt": up to 8 voucher rows kept as journal lines,
// of which the description, account, caption, cost centre and amounts are used. The file
// is in ascending order of the name (byte comparison, so case-sensitive); names are unique.

#include <array>
#include <string>

#include "records/byte_codec.h"
#include "records/journal_line_record.h"

namespace tallymoor {

struct JournalTemplateRecord {
  static constexpr std::size_t kSize = 3184;
  static constexpr std::size_t kNameWidth = 40;
  static constexpr std::size_t kRowCount = 8;
  static constexpr std::size_t kFirstRowOffset = 48;

  std::string name;  // string[40]
  std::array<JournalLineRecord, kRowCount> rows;

  static JournalTemplateRecord decode(const Bytes& bytes);
  // Padding bytes are written as zeros.
  Bytes encode() const;
};

}  // namespace tallymoor
