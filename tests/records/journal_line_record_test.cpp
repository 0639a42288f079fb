/*
 * Checks the 392-byte journal line record against a byte image laid field by field with a Fixture
 * that does not use the codec. everyFieldFixture and everyFieldRecord describe the same line, one
 * as bytes and one as fields. The tests encode the fields and compare them with the image, decode
 * the image back into fields, cut over-long texts, clamp over-large length bytes, and clear
 * unknown bytes on a rewrite.
 */
#include "records/journal_line_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tallymoor {
namespace {

// A record built byte by byte, independent of the codec.
class Fixture {
 public:
  Fixture() : bytes_(JournalLineRecord::kSize, 0) {}
  Fixture& text(std::size_t offset, const std::string& value) {
    bytes_[offset] = static_cast<std::uint8_t>(value.size());
    std::memcpy(bytes_.data() + offset + 1, value.data(), value.size());
    return *this;
  }
  Fixture& byte(std::size_t offset, std::uint8_t value) {
    bytes_[offset] = value;
    return *this;
  }
  // Lays the low width bytes least significant first, so 0xFFFFFFFF with width 4 is the int32 -1.
  Fixture& littleEndian(std::size_t offset, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes_[offset + i] = (value >> (8 * i)) & 0xff;
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// 100.25 and 7.5 as IEEE doubles.
constexpr std::uint64_t k100_25 = 0x4059100000000000;
constexpr std::uint64_t k7_5 = 0x401E000000000000;

Fixture everyFieldFixture() {
  Fixture f;
  // Trailing spaces are part of the stored text and count in its length byte; the account number,
  // for instance, is 4 characters plus 11 spaces, filling its 15, and decode must keep them.
  f.text(0, "20240131")
      .text(9, "CUS12/INV-2024-0001")
      .text(30, "Sales book")
      .text(81, "January invoice")
      .text(132, "20240131/INV-2024-0001" + std::string(28, ' '))
      .text(183, "1300           ")
      .text(199, "Debtors" + std::string(23, ' '))
      .text(230, std::string(20, ' '))
      .text(251, "Project X")
      .text(272, "Product Y")
      .byte(293, 1)
      .text(294, "CUS")
      .littleEndian(300, 0xFFFFFFFF, 4)  // -1
      .text(304, "INV-2024-0001")
      .littleEndian(320, k100_25, 8)
      .littleEndian(328, k7_5, 8)
      .text(336, "D-77")
      .text(352, "ADMIN")
      .text(368, "31-01-2024 10:11:12");
  return f;
}

JournalLineRecord everyFieldRecord() {
  JournalLineRecord l;
  l.date = "20240131";
  l.entryNumber = "CUS12/INV-2024-0001";
  l.journalName = "Sales book";
  l.voucherText = "January invoice";
  l.lineText = "20240131/INV-2024-0001" + std::string(28, ' ');
  l.accountNumber = "1300           ";
  l.accountCaption = "Debtors" + std::string(23, ' ');
  l.costCentre = std::string(20, ' ');
  l.project = "Project X";
  l.product = "Product Y";
  l.invoiceAttached = true;
  l.partnerType = "CUS";
  l.partnerNumber = -1;
  l.invoiceNumber = "INV-2024-0001";
  l.debit = 100.25;
  l.credit = 7.5;
  l.documentId = "D-77";
  l.userId = "ADMIN";
  l.timestamp = "31-01-2024 10:11:12";
  return l;
}

// Any byte the codec sets outside a field, or places at a wrong offset, breaks the comparison with
// the zero-padded image.
TEST(JournalLineRecord, EncodesEveryFieldAtItsOffsetWithZeroPadding) {
  const Bytes encoded = everyFieldRecord().encode();
  ASSERT_EQ(encoded.size(), 392u);
  const Bytes expected = everyFieldFixture().bytes();
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(encoded[i], expected[i]) << "byte " << i;
}

TEST(JournalLineRecord, DecodesAHandBuiltRecord) {
  const JournalLineRecord l = JournalLineRecord::decode(everyFieldFixture().bytes());
  const JournalLineRecord want = everyFieldRecord();
  EXPECT_EQ(l.date, want.date);
  EXPECT_EQ(l.entryNumber, want.entryNumber);
  EXPECT_EQ(l.journalName, want.journalName);
  EXPECT_EQ(l.voucherText, want.voucherText);
  EXPECT_EQ(l.lineText, want.lineText);
  EXPECT_EQ(l.accountNumber, want.accountNumber);
  EXPECT_EQ(l.accountCaption, want.accountCaption);
  EXPECT_EQ(l.costCentre, want.costCentre);
  EXPECT_EQ(l.project, want.project);
  EXPECT_EQ(l.product, want.product);
  EXPECT_TRUE(l.invoiceAttached);
  EXPECT_EQ(l.partnerType, "CUS");
  EXPECT_EQ(l.partnerNumber, -1);
  EXPECT_EQ(l.invoiceNumber, want.invoiceNumber);
  EXPECT_EQ(l.debit, 100.25);
  EXPECT_EQ(l.credit, 7.5);
  EXPECT_EQ(l.documentId, "D-77");
  EXPECT_EQ(l.userId, "ADMIN");
  EXPECT_EQ(l.timestamp, want.timestamp);
}

TEST(JournalLineRecord, TextsAreCutToTheirWidths) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop set and read each string field in turn.
    std::string JournalLineRecord::*field;
    std::size_t offset;
    std::size_t width;
  };
  for (const Case& c : {Case{"date", &JournalLineRecord::date, 0, 8},
                        Case{"entry number", &JournalLineRecord::entryNumber, 9, 20},
                        Case{"journal name", &JournalLineRecord::journalName, 30, 50},
                        Case{"line text", &JournalLineRecord::lineText, 132, 50},
                        Case{"account number", &JournalLineRecord::accountNumber, 183, 15},
                        Case{"account caption", &JournalLineRecord::accountCaption, 199, 30},
                        Case{"cost centre", &JournalLineRecord::costCentre, 230, 20},
                        Case{"partner type", &JournalLineRecord::partnerType, 294, 3},
                        Case{"invoice number", &JournalLineRecord::invoiceNumber, 304, 15},
                        Case{"user id", &JournalLineRecord::userId, 352, 15},
                        Case{"timestamp", &JournalLineRecord::timestamp, 368, 20}}) {
    SCOPED_TRACE(c.name);
    JournalLineRecord l;
    // Five characters over the width.
    l.*c.field = std::string(c.width + 5, 'x');
    const Bytes bytes = l.encode();
    // The length byte holds the width, not the length of the text given.
    EXPECT_EQ(bytes[c.offset], c.width);
    EXPECT_EQ(JournalLineRecord::decode(bytes).*c.field, std::string(c.width, 'x'));
    // The next field starts untouched by the long text.
    EXPECT_NE(bytes[c.offset + 1 + c.width], 'x');
  }
}

TEST(JournalLineRecord, ALengthByteAboveTheCapacityReadsTheCapacity) {
  Fixture f = everyFieldFixture();
  // Both length bytes claim more than their fields, 15 and 3. Decode must read only the field's
  // own characters, which here already fill it.
  f.byte(183, 40);   // account number: string[15]
  f.byte(294, 200);  // partner type: string[3]
  const JournalLineRecord l = JournalLineRecord::decode(f.bytes());
  EXPECT_EQ(l.accountNumber, "1300           ");
  EXPECT_EQ(l.partnerType, std::string("CUS", 3));
  // The neighbours read as they stand.
  EXPECT_EQ(l.accountCaption, "Debtors" + std::string(23, ' '));
  EXPECT_EQ(l.partnerNumber, -1);
}

TEST(JournalLineRecord, BytesAfterATextAndInThePaddingAreIgnoredOnReadAndZeroOnWrite) {
  Fixture f = everyFieldFixture();
  // Offsets 341 to 351 lie behind the four characters of the document id but still inside its
  // field, which runs from 336 to 351.
  for (std::size_t i = 5; i <= 15; ++i) f.byte(336 + i, 'z');  // after "D-77"
  // 298 and 299 lie between the partner type, 294 to 297, and the partner number at 300; 389 to
  // 391 follow the timestamp, which ends at 388.
  f.byte(298, 0xAA).byte(299, 0xBB).byte(389, 1).byte(390, 2).byte(391, 3);
  const JournalLineRecord l = JournalLineRecord::decode(f.bytes());
  EXPECT_EQ(l.documentId, "D-77");
  const Bytes again = l.encode();
  // Re-encoding has to zero all of these bytes and give back the clean image.
  EXPECT_EQ(again, everyFieldFixture().bytes());
}

}  // namespace
}  // namespace tallymoor
