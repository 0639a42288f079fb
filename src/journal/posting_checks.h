#pragma once
// Whether a voucher on the form may be saved: the rule that enables the save action,
// judged on the rows as they would be written. The faults are named; the form maps them to
// its language texts.

#include <string>
#include <vector>

#include "record-store/conversions.h"

namespace tallymoor {

enum class PostingFault {
  // Debit and credit totals differ (in units of 0.0001).
  Unbalanced,
  // A row with an amount has no account number.
  AmountWithoutAccount,
  // Fewer than two rows have an amount.
  FewerThanTwoAmountRows,
  // "! SYSTEM" and "{SYSTEM}" vouchers are booked only by the program.
  SystemEntryNumber,
  // The booking date lies in a closed period.
  BeforeFirstOpenDate,
  // A proposed entry number (built from an invoice or payment) is longer than the 20
  // characters a voucher key holds: cut, it could name another document's voucher.
  ProposedEntryNumberTooLong,
  // An amount is no finite number or too large to total.
  AmountOutOfRange,
};

struct PostingRow {
  std::string accountNumber;  // as typed; blanks only count as none
  double debit = 0;
  double credit = 0;
};

struct PostingVoucher {
  Date bookingDate;
  // As typed; a hand-typed number is cut to 20 characters for the key.
  std::string entryNumber;
  // The entry number was built by a proposal, not typed.
  bool proposed = false;
  std::vector<PostingRow> rows;
};

// The row's amount as it is written: debit and credit each rounded once to money, netted to
// one side (positive: debit, negative: credit).
Money netAmount(const PostingRow& row);

// Every fault that forbids saving `voucher`; empty when it may be saved. The system's own
// vouchers (profit mode) are not checked.
std::vector<PostingFault> postingFaults(const PostingVoucher& voucher, Date firstOpenDate,
                                        bool profitMode);

}  // namespace tallymoor
