#pragma once
// The journal must be in ascending voucher key order: searches, inserts and removals rely
// on it. A journal edited by hand or by another program may not be; the operations notice
// it where they rely on the order and end the action with a JournalOrderError (nothing is
// written), and an integrity check can test the whole file.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "journal/voucher_key.h"
#include "record-store/record_file.h"

namespace tallymoor {

// The journal is out of key order; what() names the file and the two lines.
class JournalOrderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The key of record `record` (from 0) of the open journal, read without decoding the rest.
VoucherKey keyAt(RecordFile& journal, std::size_t record);

// The message for record `earlier` whose key sorts after the key of the later record
// `later`.
std::string outOfOrderMessage(const RecordFile& journal, std::size_t earlier,
                              const VoucherKey& earlierKey, std::size_t later,
                              const VoucherKey& laterKey);

// Raises a JournalOrderError when the key of record `earlier` sorts after the key of the
// later record `later`.
void requireInOrder(const RecordFile& journal, std::size_t earlier, const VoucherKey& earlierKey,
                    std::size_t later, const VoucherKey& laterKey);

// Raises a JournalOrderError unless record `record` and the one after it are in order; no
// check when either does not exist.
void requireOrderedPair(RecordFile& journal, std::size_t record);

// Reads the whole journal from the first record: the message for the first pair out of
// order, or none when the file is in order.
std::optional<std::string> journalOrderProblem(RecordFile& journal);

}  // namespace tallymoor
