#pragma once
// One sales or purchase invoice in "invsum.vlt": the summary of the invoice with what has
// been paid and whether its journal voucher exists. The file is in ascending order of the
// invoice key text (booking date, partner type, partner number, invoice number).

#include <cstdint>
#include <string>

#include "records/byte_codec.h"

namespace tallymoor {

struct InvoiceRecord {
  static constexpr std::size_t kSize = 224;
  static constexpr std::size_t kDateWidth = 8;
  static constexpr std::size_t kInvoiceNumberWidth = 15;
  static constexpr std::size_t kEntryNumberWidth = 10;
  static constexpr std::size_t kMemoWidth = 80;

  std::string invoiceDate;    // string[8], yyyymmdd
  std::string invoiceNumber;  // string[15]
  std::string partnerType;    // string[3]: "CUS" sales, "VEN" purchase
  std::int32_t partnerNumber = 0;
  std::string entryNumber;  // string[10]: the user's own document number
  std::string netDate;      // string[8]: last day for cash discount
  std::string dueDate;      // string[8]: last day of the payment term
  std::string bookingDate;  // string[8] "JV date": the date of the invoice's voucher
  double amount = 0;        // gross, VAT included
  double paidAmount = 0;    // settled so far, prepayment included
  double prepaidAmount = 0;
  std::string memo;  // string[80]
  bool voucherCreated = false;
  std::string userId;     // string[10]
  std::string timestamp;  // string[20]

  static InvoiceRecord decode(const Bytes& bytes);
  // Padding bytes are written as zeros.
  Bytes encode() const;
};

// Where the key fields lie, for searches that read them in place.
namespace invoice_offset {
inline constexpr std::size_t kInvoiceNumber = 9, kPartnerType = 25, kPartnerNumber = 32,
                             kBookingDate = 65;
}  // namespace invoice_offset

}  // namespace tallymoor
