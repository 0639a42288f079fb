/*
 * Checks the partner record codec against a layout written out here. textFields lists each text
 * field's offset, capacity and member, kPadding lists the unused gaps, and six numbers lie at
 * fixed offsets. The first test proves that fields, gaps and numbers tile the record without
 * overlap or hole, so the later tests can rely on the table. The others decode and encode a
 * hand-built image, zero the gaps and the bytes behind texts on a rewrite, cut long texts, clamp
 * long length bytes, and check suspendedOn.
 */
#include "records/partner_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tallymoor {
namespace {

// Every text field of the partner record: where it lies, how many characters it holds and
// which member carries it.
struct TextField {
  const char* name;
  std::size_t offset;
  std::size_t capacity;
  // Returns a reference, so the same entry serves both to read a decoded value and to set one
  // before encoding.
  std::function<std::string&(PartnerRecord&)> member;
};

// A function-local static builds the table once, on first use. Its order matters, because fullText
// varies with the index.
const std::vector<TextField>& textFields() {
  static const std::vector<TextField> fields = {
      {"name", 0, 50, [](PartnerRecord& p) -> std::string& { return p.name; }},
      {"company name", 51, 50, [](PartnerRecord& p) -> std::string& { return p.companyName; }},
      {"suspended date", 108, 8, [](PartnerRecord& p) -> std::string& { return p.suspendedDate; }},
      {"relationship type", 117, 3,
       [](PartnerRecord& p) -> std::string& { return p.relationshipType; }},
      {"their number", 121, 15, [](PartnerRecord& p) -> std::string& { return p.theirNumber; }},
      {"address", 137, 50, [](PartnerRecord& p) -> std::string& { return p.address; }},
      {"property", 188, 50, [](PartnerRecord& p) -> std::string& { return p.property; }},
      {"zip code", 239, 10, [](PartnerRecord& p) -> std::string& { return p.zipCode; }},
      {"town", 250, 50, [](PartnerRecord& p) -> std::string& { return p.town; }},
      {"region", 301, 50, [](PartnerRecord& p) -> std::string& { return p.region; }},
      {"country", 352, 50, [](PartnerRecord& p) -> std::string& { return p.country; }},
      {"corr. code", 403, 1, [](PartnerRecord& p) -> std::string& { return p.corrCode; }},
      {"corr. address", 405, 50, [](PartnerRecord& p) -> std::string& { return p.corrAddress; }},
      {"corr. zip code", 456, 10, [](PartnerRecord& p) -> std::string& { return p.corrZipCode; }},
      {"corr. town", 467, 50, [](PartnerRecord& p) -> std::string& { return p.corrTown; }},
      {"corr. state", 518, 50, [](PartnerRecord& p) -> std::string& { return p.corrState; }},
      {"corr. country", 569, 50, [](PartnerRecord& p) -> std::string& { return p.corrCountry; }},
      {"telephone", 620, 30, [](PartnerRecord& p) -> std::string& { return p.telephone; }},
      {"fax", 651, 30, [](PartnerRecord& p) -> std::string& { return p.fax; }},
      {"email", 682, 100, [](PartnerRecord& p) -> std::string& { return p.email; }},
      {"website", 783, 100, [](PartnerRecord& p) -> std::string& { return p.website; }},
      {"contact 1", 884, 50, [](PartnerRecord& p) -> std::string& { return p.contact1; }},
      {"contact 1 telephone", 935, 20,
       [](PartnerRecord& p) -> std::string& { return p.contact1Telephone; }},
      {"text 1", 956, 50, [](PartnerRecord& p) -> std::string& { return p.text1; }},
      {"text 2", 1007, 50, [](PartnerRecord& p) -> std::string& { return p.text2; }},
      {"contact 2", 1058, 50, [](PartnerRecord& p) -> std::string& { return p.contact2; }},
      {"contact 2 telephone", 1109, 20,
       [](PartnerRecord& p) -> std::string& { return p.contact2Telephone; }},
      {"memo", 1130, 100, [](PartnerRecord& p) -> std::string& { return p.memo; }},
      {"bank account number", 1231, 20,
       [](PartnerRecord& p) -> std::string& { return p.bankAccountNumber; }},
      {"bank account name", 1252, 60,
       [](PartnerRecord& p) -> std::string& { return p.bankAccountName; }},
      {"tax account number", 1313, 15,
       [](PartnerRecord& p) -> std::string& { return p.taxAccountNumber; }},
      {"tax verification date", 1329, 8,
       [](PartnerRecord& p) -> std::string& { return p.taxVerificationDate; }},
      {"BI feature 1", 1338, 10, [](PartnerRecord& p) -> std::string& { return p.biFeature1; }},
      {"BI feature 2", 1349, 10, [](PartnerRecord& p) -> std::string& { return p.biFeature2; }},
      {"free item 1", 1360, 20, [](PartnerRecord& p) -> std::string& { return p.freeItem1; }},
      {"free item 2", 1381, 20, [](PartnerRecord& p) -> std::string& { return p.freeItem2; }},
      {"partner group", 1416, 20, [](PartnerRecord& p) -> std::string& { return p.partnerGroup; }},
      {"sales/cost group 1", 1437, 20,
       [](PartnerRecord& p) -> std::string& { return p.salesCostGroups[0]; }},
      {"sales/cost group 2", 1458, 20,
       [](PartnerRecord& p) -> std::string& { return p.salesCostGroups[1]; }},
      {"sales/cost group 3", 1479, 20,
       [](PartnerRecord& p) -> std::string& { return p.salesCostGroups[2]; }},
      {"VAT group 1", 1500, 20, [](PartnerRecord& p) -> std::string& { return p.vatGroup1; }},
      {"VAT group 2", 1521, 20, [](PartnerRecord& p) -> std::string& { return p.vatGroup2; }},
      {"cash discount account", 1542, 20,
       [](PartnerRecord& p) -> std::string& { return p.cashDiscountAccount; }},
      {"user id", 1592, 10, [](PartnerRecord& p) -> std::string& { return p.userId; }},
      {"timestamp", 1603, 20, [](PartnerRecord& p) -> std::string& { return p.timestamp; }},
  };
  return fields;
}

// The padding between fields: [offset, offset + width).
struct Gap {
  std::size_t offset;
  std::size_t width;
};
// Each gap lies between a text and a number; for example 1402 to 1407 follows free item 2 (1381 +
// 1 + 20) and comes before the credit limit at 1408.
const Gap kPadding[] = {{102, 2}, {1402, 6}, {1563, 1}, {1580, 4}};

// A text that fills its field, different for each field so that a field read at a wrong
// offset or with a wrong width shows.
std::string fullText(std::size_t fieldIndex, std::size_t capacity) {
  std::string text;
  for (std::size_t i = 0; i < capacity; ++i)
    text += static_cast<char>('A' + (fieldIndex * 7 + i) % 26);
  return text;
}

// Writes the length byte and then the characters; the caller keeps the text within its field.
void putText(Bytes& bytes, std::size_t offset, const std::string& text) {
  bytes[offset] = static_cast<std::uint8_t>(text.size());
  std::memcpy(bytes.data() + offset + 1, text.data(), text.size());
}

// Copies the value's own bytes, so an int32_t takes four bytes and a double eight.
template <typename Number>
void putNumber(Bytes& bytes, std::size_t offset, Number value) {
  // Little-endian on the machines this runs on, as the files are.
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Numbers chosen so that each byte of them differs from zero.
constexpr std::int32_t kOurNumber = 0x01020304;
constexpr double kCreditLimit = 12345.67;
constexpr std::int32_t kDiscountDays = -0x0A0B0C0D;
constexpr double kDiscountRate = 2.5;
constexpr std::int32_t kNetDays = 0x11223344;
constexpr double kPenaltyRate = -1.125;

// The whole record built by hand from the layout: every text field filled to its width.
Bytes fullFixture() {
  Bytes bytes(PartnerRecord::kSize, 0);
  // Each text fills its capacity, so every length byte equals the capacity and no character byte
  // of a field stays zero.
  for (std::size_t i = 0; i < textFields().size(); ++i)
    putText(bytes, textFields()[i].offset, fullText(i, textFields()[i].capacity));
  // The int32 numbers lie at 104, 1564 and 1576, the doubles at 1408, 1568 and 1584.
  putNumber(bytes, 104, kOurNumber);
  putNumber(bytes, 1408, kCreditLimit);
  putNumber(bytes, 1564, kDiscountDays);
  putNumber(bytes, 1568, kDiscountRate);
  putNumber(bytes, 1576, kNetDays);
  putNumber(bytes, 1584, kPenaltyRate);
  return bytes;
}

TEST(PartnerRecord, TheFieldsAndPaddingCoverTheRecordExactly) {
  // Every byte belongs to exactly one field or one gap: no overlap, no hole.
  std::vector<int> owners(PartnerRecord::kSize, 0);
  // Counts how many fields or gaps claim each byte; at() throws, failing the test, if a claim runs
  // past kSize.
  auto own = [&](std::size_t offset, std::size_t width) {
    for (std::size_t i = offset; i < offset + width; ++i) ++owners.at(i);
  };
  // A text field takes its length byte plus capacity bytes.
  for (const TextField& field : textFields()) own(field.offset, field.capacity + 1);
  for (const Gap& gap : kPadding) own(gap.offset, gap.width);
  for (std::size_t offset : {104, 1564, 1576}) own(offset, 4);
  for (std::size_t offset : {1408, 1568, 1584}) own(offset, 8);
  // A count of 0 marks a hole in the layout and 2 or more an overlap.
  for (std::size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(owners[i], 1) << "byte " << i;
}

TEST(PartnerRecord, DecodesEveryFieldFromItsOffsetAndEncodesTheSameBytes) {
  const Bytes fixture = fullFixture();
  PartnerRecord p = PartnerRecord::decode(fixture);
  for (std::size_t i = 0; i < textFields().size(); ++i) {
    SCOPED_TRACE(textFields()[i].name);
    // A field read at a wrong offset or width gives letters from the wrong position in fullText.
    EXPECT_EQ(textFields()[i].member(p), fullText(i, textFields()[i].capacity));
  }
  EXPECT_EQ(p.ourNumber, kOurNumber);
  EXPECT_EQ(p.creditLimit, kCreditLimit);
  EXPECT_EQ(p.discountDays, kDiscountDays);
  EXPECT_EQ(p.discountRate, kDiscountRate);
  EXPECT_EQ(p.netDays, kNetDays);
  EXPECT_EQ(p.penaltyRate, kPenaltyRate);

  const Bytes encoded = p.encode();
  // Comparing byte by byte makes a failure name the first wrong offset.
  ASSERT_EQ(encoded.size(), PartnerRecord::kSize);
  for (std::size_t i = 0; i < encoded.size(); ++i)
    ASSERT_EQ(encoded[i], fixture[i]) << "byte " << i;
}

TEST(PartnerRecord, PaddingAndBytesAfterATextAreIgnoredOnReadAndZeroOnWrite) {
  // A record as another program might have left it: noise in the gaps and behind short texts.
  Bytes stored(PartnerRecord::kSize, 0xEE);
  // The same record as the encoder must write it, with zeros where stored has noise.
  Bytes expected(PartnerRecord::kSize, 0);
  auto shortText = [](const TextField& field) {
    // Two characters, or one for a field of capacity 1, the corr. code.
    return std::string("ab").substr(0, field.capacity);
  };
  for (const TextField& field : textFields()) {
    putText(stored, field.offset, shortText(field));
    putText(expected, field.offset, shortText(field));
  }
  for (std::size_t offset : {104, 1564, 1576}) {
    putNumber(stored, offset, std::int32_t{7});
    putNumber(expected, offset, std::int32_t{7});
  }
  for (std::size_t offset : {1408, 1568, 1584}) {
    putNumber(stored, offset, 0.5);
    putNumber(expected, offset, 0.5);
  }
  PartnerRecord p = PartnerRecord::decode(stored);
  for (const TextField& field : textFields()) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(field.member(p), shortText(field));
  }
  // Re-encoding has to replace every noise byte with zero.
  const Bytes encoded = p.encode();
  for (const Gap& gap : kPadding)
    for (std::size_t i = gap.offset; i < gap.offset + gap.width; ++i)
      EXPECT_EQ(encoded[i], 0) << "padding byte " << i;
  // Matching expected shows that the text tails are cleared as well as the gaps.
  EXPECT_EQ(encoded, expected);
}

TEST(PartnerRecord, ATextLongerThanItsFieldIsCutToTheFieldWidth) {
  PartnerRecord p;
  for (std::size_t i = 0; i < textFields().size(); ++i)
    textFields()[i].member(p) = fullText(i, textFields()[i].capacity + 5);
  const Bytes encoded = p.encode();
  ASSERT_EQ(encoded.size(), PartnerRecord::kSize);
  PartnerRecord back = PartnerRecord::decode(encoded);
  for (std::size_t i = 0; i < textFields().size(); ++i) {
    const TextField& field = textFields()[i];
    SCOPED_TRACE(field.name);
    // The length byte holds the capacity, not the length of the text given.
    EXPECT_EQ(encoded[field.offset], field.capacity);
    EXPECT_EQ(field.member(back), fullText(i, field.capacity));
  }
  // Cut texts never spill over the numbers between them.
  EXPECT_EQ(back.ourNumber, 0);
  EXPECT_EQ(back.creditLimit, 0);
  EXPECT_EQ(back.discountDays, 0);
}

// A decoder that trusted a length byte of 0xFF would read past even the widest field, which holds
// 100.
TEST(PartnerRecord, ALengthByteAboveTheCapacityReadsAsTheWholeField) {
  Bytes stored = fullFixture();
  // Every length byte claims more than its field holds.
  for (const TextField& field : textFields()) stored[field.offset] = 0xFF;
  PartnerRecord p = PartnerRecord::decode(stored);
  for (std::size_t i = 0; i < textFields().size(); ++i) {
    SCOPED_TRACE(textFields()[i].name);
    EXPECT_EQ(textFields()[i].member(p), fullText(i, textFields()[i].capacity));
  }
  EXPECT_EQ(p.ourNumber, kOurNumber);
  // Re-encoding writes the real capacities as length bytes again, which gives back the original
  // image.
  EXPECT_EQ(p.encode(), fullFixture());
}

TEST(PartnerRecord, SuspendedFromItsDateOnAndActiveWithoutOne) {
  struct Case {
    const char* name;
    std::string suspendedDate;
    std::string on;
    bool suspended;
  };
  // The cases test the day before the date, the day itself and a later day, plus an empty date.
  // The day itself already counts as suspended, and an empty date means active on any day.
  const Case cases[] = {
      {"no suspension date: active", "", "20991231", false},
      {"the day before the suspension", "20240315", "20240314", false},
      {"the day of the suspension", "20240315", "20240315", true},
      {"after the suspension", "20240315", "20250101", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartnerRecord p;
    p.suspendedDate = c.suspendedDate;
    // The date goes through encode and decode first, so suspendedOn is checked on the value as
    // stored.
    EXPECT_EQ(PartnerRecord::decode(p.encode()).suspendedOn(c.on), c.suspended);
  }
}

}  // namespace
}  // namespace tallymoor
