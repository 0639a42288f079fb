#include "journal/posting_checks.h"

#include <cmath>

#include "journal/blank_padded_text.h"
#include "journal/voucher_key.h"
#include "record-store/conversions.h"
#include "records/journal_line_record.h"

namespace tallymoor {
namespace {

bool inRange(double amount) { return Money::storable(amount); }

}  // namespace

Money netAmount(const PostingRow& row) { return Money::of(row.debit) - Money::of(row.credit); }

std::vector<PostingFault> postingFaults(const PostingVoucher& voucher, Date firstOpenDate,
                                        bool profitMode) {
  std::vector<PostingFault> faults;
  if (profitMode) return faults;
  for (const PostingRow& row : voucher.rows) {
    if (!inRange(row.debit) || !inRange(row.credit)) {
      faults.push_back(PostingFault::AmountOutOfRange);
      return faults;
    }
  }
  // Rows are judged as they are written: netted to one side in whole units of money, so a row with
  // equal debit and credit is no amount row (it is not written) and the totals that must
  // agree are those of the written lines.
  Money balance;
  int amountRows = 0;
  bool amountWithoutAccount = false;
  for (const PostingRow& row : voucher.rows) {
    const Money net = netAmount(row);
    balance += net;
    if (net.isZero()) continue;
    ++amountRows;
    if (withoutTrailingBlanks(row.accountNumber).empty()) amountWithoutAccount = true;
  }
  if (!balance.isZero()) faults.push_back(PostingFault::Unbalanced);
  if (amountWithoutAccount) faults.push_back(PostingFault::AmountWithoutAccount);
  if (amountRows < 2) faults.push_back(PostingFault::FewerThanTwoAmountRows);
  if (voucher.proposed && voucher.entryNumber.size() > JournalLineRecord::kEntryNumberWidth)
    faults.push_back(PostingFault::ProposedEntryNumberTooLong);
  if (VoucherKey(DateToText(voucher.bookingDate), voucher.entryNumber).isSystemKey())
    faults.push_back(PostingFault::SystemEntryNumber);
  if (voucher.bookingDate < firstOpenDate) faults.push_back(PostingFault::BeforeFirstOpenDate);
  return faults;
}

}  // namespace tallymoor
