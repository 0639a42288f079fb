/*
 * Converts one voucher line between its 392-byte layout and JournalLineRecord. Both directions use
 * the same offsets, and JournalTemplateRecord reuses this pair for each of its rows.
 */
#include "records/journal_line_record.h"

namespace tallymoor {

JournalLineRecord JournalLineRecord::decode(const Bytes& bytes) {
  ByteReader r(bytes);
  JournalLineRecord l;
  l.date = r.text(0, kDateWidth);
  l.entryNumber = r.text(9, kEntryNumberWidth);
  l.journalName = r.text(30, 50);
  l.voucherText = r.text(81, 50);
  // Texts are kept exactly as stored, trailing blanks included. Neither direction adds or strips
  // the blank padding.
  l.lineText = r.text(132, kLineTextWidth);
  l.accountNumber = r.text(183, kAccountNumberWidth);
  l.accountCaption = r.text(199, kAccountCaptionWidth);
  l.costCentre = r.text(230, kCostCentreWidth);
  l.project = r.text(251, 20);
  l.product = r.text(272, 20);
  l.invoiceAttached = r.boolean(293);
  l.partnerType = r.text(294, 3);
  // Bytes 298 and 299 are padding before this i32, and bytes 389 to 391 after the timestamp end
  // the record.
  l.partnerNumber = r.i32(300);
  l.invoiceNumber = r.text(304, 15);
  // Both doubles are reported to an installed FieldObserver; the i32 and the boolean are not.
  l.debit = r.f64(320);
  l.credit = r.f64(328);
  l.documentId = r.text(336, 15);
  l.userId = r.text(352, 15);
  l.timestamp = r.text(368, 20);
  return l;
}

Bytes JournalLineRecord::encode() const {
  ByteWriter w(kSize);
  w.text(0, kDateWidth, date);
  w.text(9, kEntryNumberWidth, entryNumber);
  w.text(30, 50, journalName);
  w.text(81, 50, voucherText);
  w.text(132, kLineTextWidth, lineText);
  w.text(183, kAccountNumberWidth, accountNumber);
  w.text(199, kAccountCaptionWidth, accountCaption);
  w.text(230, kCostCentreWidth, costCentre);
  w.text(251, 20, project);
  w.text(272, 20, product);
  w.boolean(293, invoiceAttached);
  w.text(294, 3, partnerType);
  w.i32(300, partnerNumber);
  w.text(304, 15, invoiceNumber);
  w.f64(320, debit);
  w.f64(328, credit);
  w.text(336, 15, documentId);
  w.text(352, 15, userId);
  w.text(368, 20, timestamp);
  return std::move(w).bytes();
}

}  // namespace tallymoor
