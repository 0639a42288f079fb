/*
 * Keeps the invoice file ordered by a text built from each key. Records are found by a binary
 * search over that text, then a short walk through equal texts that compares the separate fields.
 * The place findInvoice returns is either the record or where a new one belongs, so reading,
 * storing and deleting share it and insertRecords keeps the order. openInvoices instead reads the
 * whole file newest first and keeps one partner's invoices that still owe something.
 */
#include "documents/invoice_file.h"

#include "record-store/money.h"
#include "record-store/record_search.h"

namespace tallymoor {
namespace {

// Reads only the key fields from the raw bytes in place, without decoding the whole record; the
// binary search calls this on every probe.
InvoiceKey keyAt(RecordFile& invoices, std::size_t at) {
  invoices.seek(at);
  const std::span<const std::uint8_t> bytes = invoices.readInPlace();
  return {std::string(textView(bytes, invoice_offset::kBookingDate, InvoiceRecord::kDateWidth)),
          std::string(textView(bytes, invoice_offset::kPartnerType, 3)),
          ByteReader(bytes).i32(invoice_offset::kPartnerNumber),
          std::string(
              textView(bytes, invoice_offset::kInvoiceNumber, InvoiceRecord::kInvoiceNumberWidth))};
}

// The key as the record holds it: texts cut to their field widths.
InvoiceKey stored(const InvoiceKey& key) {
  // Without this round trip, a wanted key with an over-long text would never equal the cut one on
  // file, and findInvoice would report it missing.
  InvoiceRecord r;
  r.bookingDate = key.bookingDate;
  r.partnerType = key.partnerType;
  r.partnerNumber = key.partnerNumber;
  r.invoiceNumber = key.invoiceNumber;
  return invoiceKeyOf(InvoiceRecord::decode(r.encode()));
}

}  // namespace

InvoiceKey invoiceKeyOf(const InvoiceRecord& invoice) {
  return {invoice.bookingDate, invoice.partnerType, invoice.partnerNumber, invoice.invoiceNumber};
}

// The fields are joined without separators, so different keys can give one text: partner 1 with
// invoice 23 and partner 12 with invoice 3 both yield 123 at that point.
std::string invoiceKeyText(const InvoiceKey& key) {
  return key.bookingDate + key.partnerType + std::to_string(key.partnerNumber) + key.invoiceNumber;
}

InvoicePlace findInvoice(RecordFile& invoices, const InvoiceKey& wanted) {
  const InvoiceKey key = stored(wanted);
  const std::string text = invoiceKeyText(key);
  const std::size_t size = invoices.size();
  // The first place whose key text is not below the wanted one: the start of its run of equal
  // texts, or else where it would be inserted.
  std::size_t at = firstPlaceWhere(
      0, size, [&](std::size_t place) { return !(invoiceKeyText(keyAt(invoices, place)) < text); });
  // The run of records with this key text: the fields decide which one is the invoice.
  for (; at < size; ++at) {
    const InvoiceKey here = keyAt(invoices, at);
    if (invoiceKeyText(here) != text) break;
    if (here == key) return {at, true};
  }
  // When not found, at lies past the run of equal texts, so a new invoice goes after the others
  // that share its text.
  return {at, false};
}

std::optional<InvoiceRecord> readInvoice(RecordFile& invoices, const InvoiceKey& key) {
  const InvoicePlace place = findInvoice(invoices, key);
  if (!place.found) return std::nullopt;
  return InvoiceRecord::decode(invoices.readAt(place.at));
}

InvoiceStoreResult storeInvoice(RecordFile& invoices, InvoiceRecord invoice, bool loaded) {
  // The voucher flag is never taken from the caller: an inserted or overwritten invoice is stored
  // without voucher.
  invoice.voucherCreated = false;
  const InvoicePlace place = findInvoice(invoices, invoiceKeyOf(invoice));
  if (!place.found) {
    invoices.insertRecords(place.at, {invoice.encode()});
    return InvoiceStoreResult::Inserted;
  }
  // A new invoice (loaded false) may not replace the one already stored under its key.
  if (!loaded) return InvoiceStoreResult::AlreadyExists;
  const InvoiceRecord old = InvoiceRecord::decode(invoices.readAt(place.at));
  if (old.voucherCreated) return InvoiceStoreResult::HasVoucher;
  // The paid amount is not taken from the form but derived by paidWithPrepayment from the old
  // record and the new prepaid amount.
  invoice.paidAmount = paidWithPrepayment(&old, Money::of(invoice.prepaidAmount)).toDouble();
  invoices.writeAt(place.at, invoice.encode());
  return InvoiceStoreResult::Overwritten;
}

InvoiceDeleteResult deleteInvoice(RecordFile& invoices, const InvoiceKey& key) {
  const InvoicePlace place = findInvoice(invoices, key);
  if (!place.found) return InvoiceDeleteResult::NotFound;
  const InvoiceRecord invoice = InvoiceRecord::decode(invoices.readAt(place.at));
  if (invoice.voucherCreated) return InvoiceDeleteResult::HasVoucher;
  // Any paid amount other than zero in Money blocks the deletion.
  if (!Money::of(invoice.paidAmount).isZero()) return InvoiceDeleteResult::PartlyPaid;
  invoices.removeRecords(place.at, 1);
  return InvoiceDeleteResult::Deleted;
}

std::vector<InvoiceRecord> openInvoices(RecordFile& invoices, const std::string& partnerType,
                                        std::int32_t partnerNumber) {
  std::vector<InvoiceRecord> open;
  const std::vector<Bytes> all = invoices.readAll();
  // The reverse walk gives newest key first, the payment page's order; the partner fields are
  // checked on the raw bytes before a full decode.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const ByteReader r(*it);
    if (r.i32(invoice_offset::kPartnerNumber) != partnerNumber ||
        r.text(invoice_offset::kPartnerType, 3) != partnerType)
      continue;
    InvoiceRecord invoice = InvoiceRecord::decode(*it);
    // Only a positive owing amount counts, so invoices paid in full or overpaid are left out.
    if (owingOn(invoice) > Money()) open.push_back(std::move(invoice));
  }
  return open;
}

}  // namespace tallymoor
