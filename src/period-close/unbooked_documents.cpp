/*
 * Scans every invoice and payment record; each flag only tells whether at least one document
 * without voucher lies before end.
 */
#include "period-close/unbooked_documents.h"

#include "record-store/record_table.h"
#include "records/invoice_record.h"
#include "records/payment_record.h"

namespace tallymoor {

UnbookedDocuments unbookedBefore(RecordFile& invoices, RecordFile& payments, std::string_view end) {
  UnbookedDocuments found;
  for (const InvoiceRecord& invoice : readRecords<InvoiceRecord>(invoices, nullptr))
    if (!invoice.voucherCreated && invoice.bookingDate < end) found.invoices = true;
  for (const PaymentRecord& payment : readRecords<PaymentRecord>(payments, nullptr))
    if (!payment.voucherCreated && payment.valueDate < end) found.payments = true;
  return found;
}

}  // namespace tallymoor
