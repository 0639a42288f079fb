#include "partners/partner_file.h"

#include <limits>

namespace tallymoor {
namespace {

// The index of partner `number` in a file that starts at `startValue` and holds `records`
// records; none when the number lies outside the file.
std::optional<std::size_t> indexOf(std::int32_t startValue, std::size_t records,
                                   std::int32_t number) {
  const std::int64_t index = std::int64_t{number} - startValue;
  if (index < 0 || static_cast<std::uint64_t>(index) >= records) return std::nullopt;
  return static_cast<std::size_t>(index);
}

// The number of the partner appended at index `records`; none when it would not fit the
// number field.
std::optional<std::int32_t> appendedNumber(std::int32_t startValue, std::size_t records) {
  const std::int64_t number = std::int64_t{startValue} + static_cast<std::int64_t>(records);
  if (number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

}  // namespace

std::optional<std::int32_t> partnerStartValue(RecordFile& file) {
  if (file.size() == 0) return std::nullopt;
  return PartnerRecord::decode(file.readAt(0)).ourNumber;
}

std::optional<PartnerRecord> findPartner(RecordFile& file, std::int32_t number) {
  const std::optional<std::int32_t> startValue = partnerStartValue(file);
  if (!startValue) return std::nullopt;
  const std::optional<std::size_t> index = indexOf(*startValue, file.size(), number);
  if (!index) return std::nullopt;
  return PartnerRecord::decode(file.readAt(*index));
}

PartnerStore storePartner(RecordStore& store, PartnerKind kind, PartnerRecord record,
                          const PartnerStoreIntent& intent) {
  PartnerStore result;
  FileSet set(store, partnerFileSet(kind));
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  RecordFile& file = store.file(partnerFileCode(kind));
  // Decided under the file's lock: another copy may have stored partners since the form
  // looked at the file.
  const std::optional<std::int32_t> startValue = partnerStartValue(file);
  std::size_t index = 0;
  std::int32_t number = 0;
  if (intent.kind == PartnerStoreIntent::Kind::Append) {
    if (!startValue) {
      if (!intent.startValue) {
        result.result = PartnerStore::Result::NeedsStartValue;
        return result;
      }
      if (*intent.startValue < kLeastPartnerStartValue) {
        result.result = PartnerStore::Result::BadStartValue;
        return result;
      }
      number = *intent.startValue;
    } else {
      const std::optional<std::int32_t> next = appendedNumber(*startValue, file.size());
      if (!next) {
        // The start value leaves no number for another partner.
        result.result = PartnerStore::Result::BadStartValue;
        return result;
      }
      number = *next;
    }
    index = file.size();
  } else {
    const std::optional<std::size_t> at =
        startValue ? indexOf(*startValue, file.size(), intent.number) : std::nullopt;
    if (!at) {
      result.result = PartnerStore::Result::NoSuchPartner;
      return result;
    }
    index = *at;
    number = intent.number;
  }
  record.ourNumber = number;
  // The file decides the type, so a supplier never carries the file code "SUP".
  record.relationshipType = std::string(relationshipTypeOf(kind));
  // Through the open set's change set: the close commits it, all or nothing.
  file.writeAt(index, record.encode());
  set.close();
  result.result = PartnerStore::Result::Stored;
  result.number = number;
  return result;
}

PartnerLookup lookUpPartner(RecordStore& store, PartnerKind kind, std::int32_t number) {
  PartnerLookup result;
  FileSet set(store, partnerFileSet(kind));
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  RecordFile& file = store.file(partnerFileCode(kind));
  result.fileEmpty = file.size() == 0;
  result.partner = findPartner(file, number);
  return result;
}

}  // namespace tallymoor
