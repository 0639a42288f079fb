#pragma once
// Where a record's texts and amounts lie, learned once from the record's own decoder (so the
// layout is written down in one place only), and what makes a stored record unusable: an
// amount field that holds no storable amount. Text fields whose length byte claims more
// than the field holds are read cut to the field, and listed by the integrity check.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "records/byte_codec.h"

namespace tallymoor {

struct TextField {
  std::size_t offset = 0;  // of the length byte
  std::size_t capacity = 0;
  bool operator==(const TextField&) const = default;
};

struct RecordLayout {
  std::size_t size = 0;
  std::vector<TextField> texts;      // in the order the decoder reads them
  std::vector<std::size_t> amounts;  // the offsets of the doubles
};

// The layout of a record of `size` bytes as `decode` reads it.
RecordLayout learnLayout(std::size_t size, void (*decode)(const Bytes&));

// The layout of `Record`, learned on first use.
template <typename Record>
const RecordLayout& layoutOf() {
  static const RecordLayout layout =
      learnLayout(Record::kSize, [](const Bytes& bytes) { (void)Record::decode(bytes); });
  return layout;
}

// The offset of the first amount field of `record` that holds no storable amount.
std::optional<std::size_t> firstUnstorableAmount(std::span<const std::uint8_t> record,
                                                 const RecordLayout& layout);

// Every text field of `record` whose length byte is beyond its capacity.
std::vector<TextField> overlongTexts(std::span<const std::uint8_t> record,
                                     const RecordLayout& layout);

}  // namespace tallymoor
