/*
 * Converts one invoice record between its 224-byte layout and InvoiceRecord, using the same
 * offsets in decode and encode.
 */
#include "records/invoice_record.h"

namespace tallymoor {

InvoiceRecord InvoiceRecord::decode(const Bytes& bytes) {
  ByteReader r(bytes);
  InvoiceRecord i;
  i.invoiceDate = r.text(0, kDateWidth);
  // These literal offsets must stay equal to the invoice_offset constants that in-place searches
  // read: 9, 25, 32 and 65.
  i.invoiceNumber = r.text(9, kInvoiceNumberWidth);
  i.partnerType = r.text(25, 3);
  // Bytes 29 to 31 are padding before this i32. Bytes 74 to 79 are likewise padding before the
  // amount at 80, and bytes 218 to 223 end the record.
  i.partnerNumber = r.i32(32);
  i.entryNumber = r.text(36, kEntryNumberWidth);
  i.netDate = r.text(47, kDateWidth);
  i.dueDate = r.text(56, kDateWidth);
  i.bookingDate = r.text(65, kDateWidth);
  i.amount = r.f64(80);
  i.paidAmount = r.f64(88);
  i.prepaidAmount = r.f64(96);
  i.memo = r.text(104, kMemoWidth);
  i.voucherCreated = r.boolean(185);
  i.userId = r.text(186, 10);
  i.timestamp = r.text(197, 20);
  return i;
}

Bytes InvoiceRecord::encode() const {
  ByteWriter w(kSize);
  w.text(0, kDateWidth, invoiceDate);
  w.text(9, kInvoiceNumberWidth, invoiceNumber);
  w.text(25, 3, partnerType);
  w.i32(32, partnerNumber);
  w.text(36, kEntryNumberWidth, entryNumber);
  w.text(47, kDateWidth, netDate);
  w.text(56, kDateWidth, dueDate);
  w.text(65, kDateWidth, bookingDate);
  w.f64(80, amount);
  w.f64(88, paidAmount);
  w.f64(96, prepaidAmount);
  w.text(104, kMemoWidth, memo);
  w.boolean(185, voucherCreated);
  w.text(186, 10, userId);
  w.text(197, 20, timestamp);
  return std::move(w).bytes();
}

}  // namespace tallymoor
