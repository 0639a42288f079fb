/*
 * Converts one freeze record between its 64080-byte layout and FreezeRecord. The layout is an
 * 80-byte header followed by 400 entries of 160 bytes, and decode and encode must keep the same
 * offsets.
 */
#include "records/freeze_record.h"

namespace tallymoor {

FreezeRecord FreezeRecord::decode(const Bytes& bytes) {
  ByteReader r(bytes);
  FreezeRecord f;
  f.toDate = r.text(0, 8);
  f.fromDate = r.text(9, 8);
  f.previousEnd = r.text(18, 8);
  f.periodLabel = r.text(27, 11);
  f.approvedYear = r.text(39, 8);
  f.lastClosedPeriod = r.text(48, 8);
  f.currentYear = r.text(57, 8);
  f.currentPeriod = r.text(66, 8);
  // Bytes 74 and 75 after currentPeriod are padding, so the year begins at 76.
  f.year = r.i32(76);
  // All 400 entries are read and written, not only the kUsedEntries that lookups use, so unused
  // entries pass through a round trip as decoded.
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    const std::size_t at = kEntriesOffset + i * FreezeAccountEntry::kSize;
    FreezeAccountEntry& e = f.entries[i];
    e.accountNumber = r.text(at, 20);
    e.caption = r.text(at + 21, 30);
    e.categoryName = r.text(at + 52, 30);
    e.typeLetter = r.text(at + 83, 1);
    e.categoryKind = r.text(at + 85, 30);
    // Bytes at + 115 to at + 119 after categoryKind are padding. The five doubles fill at + 120 to
    // at + 159, the end of the entry, and each one is reported to an installed observer.
    e.yearOpening = r.f64(at + 120);
    e.openingNormal = r.f64(at + 128);
    e.openingOpposite = r.f64(at + 136);
    e.closingNormal = r.f64(at + 144);
    e.closingOpposite = r.f64(at + 152);
  }
  return f;
}

Bytes FreezeRecord::encode() const {
  ByteWriter w(kSize);
  w.text(0, 8, toDate);
  w.text(9, 8, fromDate);
  w.text(18, 8, previousEnd);
  w.text(27, 11, periodLabel);
  w.text(39, 8, approvedYear);
  w.text(48, 8, lastClosedPeriod);
  w.text(57, 8, currentYear);
  w.text(66, 8, currentPeriod);
  w.i32(76, year);
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    const std::size_t at = kEntriesOffset + i * FreezeAccountEntry::kSize;
    const FreezeAccountEntry& e = entries[i];
    w.text(at, 20, e.accountNumber);
    w.text(at + 21, 30, e.caption);
    w.text(at + 52, 30, e.categoryName);
    w.text(at + 83, 1, e.typeLetter);
    w.text(at + 85, 30, e.categoryKind);
    w.f64(at + 120, e.yearOpening);
    w.f64(at + 128, e.openingNormal);
    w.f64(at + 136, e.openingOpposite);
    w.f64(at + 144, e.closingNormal);
    w.f64(at + 152, e.closingOpposite);
  }
  return std::move(w).bytes();
}

}  // namespace tallymoor
