#pragma once
// What a record of a data file may not hold, checked by its channel on every read and every
// write: an amount field with no storable amount (records/amount_limit.h), and in the
// settings a period count outside 1 to 15. A record read with such a value makes the file
// damaged for the action that read it; one about to be written is refused. Either way the
// action ends with one message naming the file, and its set writes nothing.

#include <span>
#include <string>

#include "record-store/file_registry.h"
#include "records/record_layout.h"

namespace tallymoor {

struct RecordCheck {
  // The record's layout, whose amount fields must hold storable amounts; null: none checked.
  const RecordLayout* layout = nullptr;
  // The record is the settings: its period count must be 1 to 15.
  bool periodCount = false;
  bool any() const { return layout || periodCount; }
};

// The check of the records of `code`; none for files whose records hold neither.
RecordCheck recordCheckOf(FileCode code);

// Why `record` cannot be used ("holds an amount at byte 320 that ..."); empty when it can.
std::string recordProblem(const RecordCheck& check, std::span<const std::uint8_t> record);

// Why the settings record's period count is none; empty when it is one.
std::string periodCountProblem(std::span<const std::uint8_t> settingsRecord);

}  // namespace tallymoor
