/*
 * Builds voucher keys cut to record widths and orders them as if date and entry number were one
 * byte string, without ever joining them. The comparison walks both keys through `at`, which reads
 * from the date until it runs out and then from the entry number.
 */
#include "journal/voucher_key.h"

#include <algorithm>

namespace tallymoor {
namespace {

// Byte i of date + entry number.
unsigned char at(const std::string& date, const std::string& entry, std::size_t i) {
  // The caller keeps i below date.size() + entry.size(), so the entry index is always in range.
  return static_cast<unsigned char>(i < date.size() ? date[i] : entry[i - date.size()]);
}

}  // namespace

VoucherKey::VoucherKey(std::string_view date, std::string_view entryNumber)
    : date_(date.substr(0, JournalLineRecord::kDateWidth)),
      entryNumber_(entryNumberForKey(entryNumber)) {}

bool VoucherKey::isSystemKey() const {
  return entryNumber_ == kSystemEntryNumber || entryNumber_ == kReservedSystemEntryNumber;
}

std::strong_ordering VoucherKey::operator<=>(const VoucherKey& other) const {
  const std::size_t mine = date_.size() + entryNumber_.size();
  const std::size_t theirs = other.date_.size() + other.entryNumber_.size();
  const std::size_t common = std::min(mine, theirs);
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char a = at(date_, entryNumber_, i);
    const unsigned char b = at(other.date_, other.entryNumber_, i);
    if (a != b) return a <=> b;
  }
  // When one run-together text is a prefix of the other, the shorter sorts first: entry "A" sorts
  // before entry "AB" on the same date.
  return mine <=> theirs;
}

VoucherKey keyOf(const JournalLineRecord& line) { return {line.date, line.entryNumber}; }

std::string entryNumberForKey(std::string_view typed) {
  return std::string(typed.substr(0, JournalLineRecord::kEntryNumberWidth));
}

}  // namespace tallymoor
