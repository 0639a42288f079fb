/*
 * Converts one partner record between its byte layout and PartnerRecord, with decode and encode
 * visiting the same fields at the same offsets. Four offsets come from partner_offset, which
 * searches share to read those fields in place. The remaining offsets are literals that must keep
 * clear of those four.
 */
#include "records/partner_record.h"

namespace tallymoor {

// The layout: every text is a string[N] (length byte, then N bytes); the gaps at 102, 1402,
// 1563 and 1580 align the numbers that follow and are written as zeros.

PartnerRecord PartnerRecord::decode(const Bytes& bytes) {
  // Offsets outside the buffer read as zero, so a short record yields empty texts and zero numbers
  // rather than failing.
  ByteReader r(bytes);
  PartnerRecord p;
  p.name = r.text(partner_offset::kName, 50);
  p.companyName = r.text(51, 50);
  p.ourNumber = r.i32(partner_offset::kOurNumber);
  p.suspendedDate = r.text(108, 8);
  p.relationshipType = r.text(117, 3);
  p.theirNumber = r.text(partner_offset::kTheirNumber, 15);
  p.address = r.text(137, 50);
  p.property = r.text(188, 50);
  p.zipCode = r.text(239, 10);
  p.town = r.text(250, 50);
  p.region = r.text(301, 50);
  p.country = r.text(352, 50);
  // corrCode is a string[1] that takes bytes 403 and 404, so corrAddress follows at 405.
  p.corrCode = r.text(403, 1);
  p.corrAddress = r.text(405, 50);
  p.corrZipCode = r.text(456, 10);
  p.corrTown = r.text(467, 50);
  p.corrState = r.text(518, 50);
  p.corrCountry = r.text(569, 50);
  p.telephone = r.text(620, 30);
  p.fax = r.text(651, 30);
  p.email = r.text(682, 100);
  p.website = r.text(783, 100);
  p.contact1 = r.text(884, 50);
  p.contact1Telephone = r.text(935, 20);
  p.text1 = r.text(956, 50);
  p.text2 = r.text(1007, 50);
  p.contact2 = r.text(1058, 50);
  p.contact2Telephone = r.text(1109, 20);
  p.memo = r.text(1130, 100);
  p.bankAccountNumber = r.text(partner_offset::kBankAccountNumber, 20);
  p.bankAccountName = r.text(1252, 60);
  p.taxAccountNumber = r.text(1313, 15);
  p.taxVerificationDate = r.text(1329, 8);
  p.biFeature1 = r.text(1338, 10);
  p.biFeature2 = r.text(1349, 10);
  p.freeItem1 = r.text(1360, 20);
  p.freeItem2 = r.text(1381, 20);
  // freeItem2 ends at byte 1401, and the gap from 1402 to 1407 places creditLimit at 1408.
  p.creditLimit = r.f64(1408);
  p.partnerGroup = r.text(1416, 20);
  // The three sales-cost groups sit back to back at a 21-byte stride: 1437, 1458 and 1479.
  p.salesCostGroups[0] = r.text(1437, 20);
  p.salesCostGroups[1] = r.text(1458, 20);
  p.salesCostGroups[2] = r.text(1479, 20);
  p.vatGroup1 = r.text(1500, 20);
  p.vatGroup2 = r.text(1521, 20);
  p.cashDiscountAccount = r.text(1542, 20);
  // cashDiscountAccount ends at 1562. After the gap byte 1563, the numbers run i32 at 1564, double
  // at 1568 and i32 at 1576, then the gap from 1580 to 1583 and a double at 1584.
  p.discountDays = r.i32(1564);
  p.discountRate = r.f64(1568);
  p.netDays = r.i32(1576);
  p.penaltyRate = r.f64(1584);
  // Only the texts and the three doubles are reported to an installed FieldObserver. ourNumber,
  // discountDays and netDays, being i32, are not.
  p.userId = r.text(1592, 10);
  p.timestamp = r.text(1603, 20);
  return p;
}

// The writer is zero-filled, so the gaps and every byte after the timestamp's last byte at 1623
// stay zero. Texts longer than their string[N] are cut.
Bytes PartnerRecord::encode() const {
  ByteWriter w(kSize);
  w.text(partner_offset::kName, 50, name);
  w.text(51, 50, companyName);
  w.i32(partner_offset::kOurNumber, ourNumber);
  w.text(108, 8, suspendedDate);
  w.text(117, 3, relationshipType);
  w.text(partner_offset::kTheirNumber, 15, theirNumber);
  w.text(137, 50, address);
  w.text(188, 50, property);
  w.text(239, 10, zipCode);
  w.text(250, 50, town);
  w.text(301, 50, region);
  w.text(352, 50, country);
  w.text(403, 1, corrCode);
  w.text(405, 50, corrAddress);
  w.text(456, 10, corrZipCode);
  w.text(467, 50, corrTown);
  w.text(518, 50, corrState);
  w.text(569, 50, corrCountry);
  w.text(620, 30, telephone);
  w.text(651, 30, fax);
  w.text(682, 100, email);
  w.text(783, 100, website);
  w.text(884, 50, contact1);
  w.text(935, 20, contact1Telephone);
  w.text(956, 50, text1);
  w.text(1007, 50, text2);
  w.text(1058, 50, contact2);
  w.text(1109, 20, contact2Telephone);
  w.text(1130, 100, memo);
  w.text(partner_offset::kBankAccountNumber, 20, bankAccountNumber);
  w.text(1252, 60, bankAccountName);
  w.text(1313, 15, taxAccountNumber);
  w.text(1329, 8, taxVerificationDate);
  w.text(1338, 10, biFeature1);
  w.text(1349, 10, biFeature2);
  w.text(1360, 20, freeItem1);
  w.text(1381, 20, freeItem2);
  w.f64(1408, creditLimit);
  w.text(1416, 20, partnerGroup);
  w.text(1437, 20, salesCostGroups[0]);
  w.text(1458, 20, salesCostGroups[1]);
  w.text(1479, 20, salesCostGroups[2]);
  w.text(1500, 20, vatGroup1);
  w.text(1521, 20, vatGroup2);
  w.text(1542, 20, cashDiscountAccount);
  w.i32(1564, discountDays);
  w.f64(1568, discountRate);
  w.i32(1576, netDays);
  w.f64(1584, penaltyRate);
  w.text(1592, 10, userId);
  w.text(1603, 20, timestamp);
  return std::move(w).bytes();
}

}  // namespace tallymoor
