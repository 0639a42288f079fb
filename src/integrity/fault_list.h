#pragma once
// The faults an integrity check finds, each named by a stable kind, with where it lies and
// one sentence saying what is wrong. The list keeps going after a fault but stops growing
// at a cap, so a badly damaged administration still gives a readable list.

#include <cstddef>
#include <string>
#include <vector>

namespace tallymoor {

struct IntegrityFault {
  std::string kind;   // one of the fault_kind names
  std::string where;  // a voucher key ("20240305 CUS12/I4"), "<file> record N" or "settings"
  std::string text;   // one English sentence
  bool operator==(const IntegrityFault&) const = default;
};

namespace fault_kind {
// The journal's size is no whole number of lines.
inline constexpr const char* kJournalSize = "journal-size";
// Another file cannot be opened as a whole file (its size, or a rollback copy that cannot be
// applied), or a read failed.
inline constexpr const char* kDamagedFile = "damaged-file";
inline constexpr const char* kOutOfOrder = "out-of-order";
inline constexpr const char* kUnbalanced = "unbalanced";
inline constexpr const char* kTooManyLines = "too-many-lines";
// An amount (of a line, or an invoice's paid or prepaid amount) that is no finite number or
// too large to count in cents.
inline constexpr const char* kBadAmount = "bad-amount";
inline constexpr const char* kUnknownAccount = "unknown-account";
// A line with an amount and no account number.
inline constexpr const char* kNoAccount = "no-account";
// A voucher's link names an invoice or payment that is missing or not marked.
inline constexpr const char* kBrokenLink = "broken-link";
// An invoice or payment marked as having its voucher, which the journal lacks.
inline constexpr const char* kMissingVoucher = "missing-voucher";
inline constexpr const char* kPaidAmount = "paid-amount";
inline constexpr const char* kFreezeLabels = "freeze-labels";
// A "! SYSTEM" or "{SYSTEM}" voucher on a day no freeze books on.
inline constexpr const char* kSystemVoucher = "system-voucher";
// A frozen period whose journal lines move an account otherwise than its freeze record says.
inline constexpr const char* kFrozenPeriod = "frozen-period";
// A text field whose length byte claims more characters than the field holds.
inline constexpr const char* kTextLength = "text-length";
// The settings' period count is not 1 to 15.
inline constexpr const char* kPeriodCount = "period-count";
inline constexpr const char* kStatusFields = "status-fields";
// The last entry of a list that reached its cap: how many more were found.
inline constexpr const char* kMore = "more";
}  // namespace fault_kind

class FaultList {
 public:
  static constexpr std::size_t kDefaultCap = 200;
  explicit FaultList(std::size_t cap = kDefaultCap) : cap_(cap) {}

  void add(std::string kind, std::string where, std::string text);
  // Every fault kept, and when more were found than the cap, a last one saying how many.
  std::vector<IntegrityFault> faults() const;

 private:
  std::size_t cap_;
  std::vector<IntegrityFault> kept_;
  std::size_t dropped_ = 0;
};

}  // namespace tallymoor
