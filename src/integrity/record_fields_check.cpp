/*
 * Checks, for each record of a file with a known layout, that no text field's length byte claims
 * more than the field holds. Except in the journal, whose amounts the journal scan judges with the
 * voucher named, it checks that no amount field holds an unstorable value. Where the file's check
 * asks for it, it also checks the settings' period count. Each fault names the file and the
 * record, counted from 1.
 */
#include "integrity/record_fields_check.h"

#include <optional>

#include "record-store/record_checks.h"
#include "records/byte_codec.h"
#include "records/record_layout.h"

namespace tallymoor {

void checkRecordFields(FileCode code, RecordFile& file, FaultList& faults) {
  const RecordCheck check = recordCheckOf(code);
  // Without a layout there are no fields to check, and the file gets no fault.
  if (!check.layout) return;
  const std::string name(fileEntry(code).fileName);
  // Journal records skip the amount check so that a bad journal amount is reported once, by the
  // journal scan.
  const bool amounts = code != FileCode::JVO;
  file.seek(0);
  for (std::size_t record = 0; record < file.size(); ++record) {
    const std::span<const std::uint8_t> bytes = file.readInPlace();
    const std::string where = name + " record " + std::to_string(record + 1);
    for (const TextField& field : overlongTexts(bytes, *check.layout))
      faults.add(fault_kind::kTextLength, where,
                 "The text field at byte " + std::to_string(field.offset) + " claims " +
                     std::to_string(ByteReader(bytes).u8(field.offset)) +
                     " characters, but holds at most " + std::to_string(field.capacity) + ".");
    if (amounts)
      if (const std::optional<std::size_t> bad = firstUnstorableAmount(bytes, *check.layout))
        faults.add(fault_kind::kBadAmount, where,
                   "The amount at byte " + std::to_string(*bad) +
                       " is no number, or too large for the books to hold.");
    // An empty problem text means the period count is acceptable.
    if (check.periodCount)
      if (const std::string problem = periodCountProblem(bytes); !problem.empty())
        faults.add(fault_kind::kPeriodCount, where, "The settings record " + problem + ".");
  }
}

}  // namespace tallymoor
