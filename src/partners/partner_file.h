#pragma once
// Reading and storing partners by number. A number is a place in the file: record 0 holds
// the start value, the partner with number n sits at index n - start value. Numbers are
// dense and never reused; there is no deletion.

#include <cstdint>
#include <optional>
#include <string>

#include "partners/partner_kind.h"
#include "record-store/record_file.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/partner_record.h"

namespace tallymoor {

// The least start value: 0 is the number of the "other receipt/payment" partner and -1
// means "no partner", so a file's numbers begin at 1 or later.
inline constexpr std::int32_t kLeastPartnerStartValue = 1;

// --- On a file of an open set (the caller opened "CUS" or "SUP"). ---

// The start value of the file (the number of record 0); none for an empty file.
std::optional<std::int32_t> partnerStartValue(RecordFile& file);
// The partner with `number`: one seek and one read. None when the file is empty or the
// number is below the start value or beyond the last record (never another record).
std::optional<PartnerRecord> findPartner(RecordFile& file, std::int32_t number);

// --- Opening and closing the kind's file itself. ---

// How a store ended. `opened` false: the set could not be opened, `message` holds the record
// store's text, nothing was written.
struct PartnerStore : FileOutcome {
  enum class Result {
    Stored,           // written; `number` is the partner's number
    NeedsStartValue,  // the file is empty and no start value was given: nothing written
    BadStartValue,    // a start value below kLeastPartnerStartValue, or a file whose start
                      // value leaves no number for another partner: nothing written
    NoSuchPartner,    // a replace of a number outside the file: nothing written
    NotOpened,        // see `opened` and `message`
  };
  Result result = Result::NotOpened;
  std::int32_t number = 0;
};

// What a store means to do with the record.
struct PartnerStoreIntent {
  enum class Kind {
    Append,   // a new partner: numbered start value + record count. In an empty file it
              // needs `startValue`; once the file is no longer empty (another copy stored
              // the first partner meanwhile) the start value is ignored and it appends.
    Replace,  // the loaded partner `number`, written at its own place
  };
  Kind kind = Kind::Append;
  std::optional<std::int32_t> startValue;  // Append into an empty file
  std::int32_t number = 0;                 // Replace
};

// Opens the kind's file, writes `record` (its ourNumber set to the stored number, its
// relationship type to the kind's) crash-safe and closes the file. Inside an open set it
// nests and the set's owner commits.
[[nodiscard]] PartnerStore storePartner(RecordStore& store, PartnerKind kind, PartnerRecord record,
                                        const PartnerStoreIntent& intent);

// Opens the kind's file and reads one partner. `opened` false: see message; `partner` none:
// not found.
struct PartnerLookup : FileOutcome {
  bool fileEmpty = false;
  std::optional<PartnerRecord> partner;
};
[[nodiscard]] PartnerLookup lookUpPartner(RecordStore& store, PartnerKind kind,
                                          std::int32_t number);

}  // namespace tallymoor
