#pragma once
// One line of a journal voucher in "book.vlt". A voucher is the run of consecutive lines
// that share one voucher key (booking date and entry number); the file is kept in ascending
// key order, and the lines of one voucher in the order they were entered.

#include <cstdint>
#include <string>

#include "records/byte_codec.h"

namespace tallymoor {

struct JournalLineRecord {
  static constexpr std::size_t kSize = 392;
  // Field widths (the string[N] capacities) that writers cut or pad to.
  static constexpr std::size_t kDateWidth = 8;
  static constexpr std::size_t kEntryNumberWidth = 20;
  static constexpr std::size_t kLineTextWidth = 50;
  static constexpr std::size_t kAccountNumberWidth = 15;
  static constexpr std::size_t kAccountCaptionWidth = 30;
  static constexpr std::size_t kCostCentreWidth = 20;

  std::string date;            // string[8] "JV date", yyyymmdd; repeated on every line
  std::string entryNumber;     // string[20] "booknumber"; repeated on every line
  std::string journalName;     // string[50]; repeated on every line
  std::string voucherText;     // string[50] "text transaction"; repeated on every line
  std::string lineText;        // string[50], stored blank-padded to full width
  std::string accountNumber;   // string[15], stored blank-padded to full width
  std::string accountCaption;  // string[30], stored blank-padded to full width
  std::string costCentre;      // string[20], stored blank-padded to full width
  std::string project;         // string[20]
  std::string product;         // string[20]
  // The line was generated from an invoice or a payment and is locked on the form.
  bool invoiceAttached = false;
  std::string partnerType;  // string[3]: "CUS", "VEN", "REC", "PAY" or empty
  // -1 on the first line of a voucher without partner; 0 on lines that carry none.
  std::int32_t partnerNumber = 0;
  std::string invoiceNumber;  // string[15]
  double debit = 0;
  double credit = 0;
  std::string documentId;  // string[15]; repeated on every line
  std::string userId;      // string[15]; repeated on every line
  std::string timestamp;   // string[20]; repeated on every line

  static JournalLineRecord decode(const Bytes& bytes);
  // Padding bytes are written as zeros.
  Bytes encode() const;
};

}  // namespace tallymoor
