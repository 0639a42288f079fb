/*
 * Checks the freeze record codec against a byte image built by hand. The image has a header of
 * eight texts and a two-byte little-endian year at 76, then 400 entries of 160 bytes from offset
 * 80, each holding five texts and five doubles. Only the first and the 150th entry are filled, so
 * the tests also confirm that every other byte is written as zero and that those bytes decode to
 * default entries. handBuilt describes the record as bytes and handBuiltRecord describes the same
 * record as fields.
 */
#include "records/freeze_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tallymoor {
namespace {

// Writes the length byte and then the characters; the caller keeps the text within its field.
void putText(Bytes& bytes, std::size_t offset, const std::string& value) {
  bytes[offset] = static_cast<std::uint8_t>(value.size());
  std::memcpy(bytes.data() + offset + 1, value.data(), value.size());
}

// Lays the eight bytes of an IEEE bit pattern least significant first, as the record stores
// doubles.
void putDouble(Bytes& bytes, std::size_t offset, std::uint64_t ieee) {
  for (std::size_t i = 0; i < 8; ++i) bytes[offset + i] = (ieee >> (8 * i)) & 0xff;
}

// 1.0, 2.0, 4.0, 8.0, -16.0 as IEEE doubles.
constexpr std::uint64_t k1 = 0x3FF0000000000000;
constexpr std::uint64_t k2 = 0x4000000000000000;
constexpr std::uint64_t k4 = 0x4010000000000000;
constexpr std::uint64_t k8 = 0x4020000000000000;
constexpr std::uint64_t kMinus16 = 0xC030000000000000;

// A freeze record with its header and entries 1 and 150 filled, built byte by byte.
Bytes handBuilt() {
  Bytes b(FreezeRecord::kSize, 0);
  putText(b, 0, "20080401");
  putText(b, 9, "20080301");
  putText(b, 18, "20071231");
  putText(b, 27, "2008-03/12");
  putText(b, 39, "2007");
  putText(b, 48, "02/12");
  putText(b, 57, "2008");
  putText(b, 66, "03/12");
  b[76] = 0xD7;  // 2007
  b[77] = 0x07;
  // Entry n lies at 80 + 160 * n, so 80 + 160 * 149 is the 150th entry. The std::size_t braces
  // keep both list elements of one type.
  for (std::size_t at : {std::size_t{80}, std::size_t{80 + 160 * 149}}) {
    // Within an entry the texts lie at 0, 21, 52, 83 and 85 for widths 20, 30, 30, 1 and 30, and
    // the doubles follow from 120.
    putText(b, at, "1000");
    putText(b, at + 21, "Cash");
    putText(b, at + 52, "Liquid assets");
    putText(b, at + 83, "D");
    putText(b, at + 85, "Balance sheet account");
    putDouble(b, at + 120, k1);
    putDouble(b, at + 128, k2);
    putDouble(b, at + 136, k4);
    putDouble(b, at + 144, k8);
    putDouble(b, at + 152, kMinus16);
  }
  return b;
}

FreezeAccountEntry cashEntry() {
  return {"1000", "Cash", "Liquid assets", "D", "Balance sheet account", 1, 2, 4, 8, -16};
}

FreezeRecord handBuiltRecord() {
  FreezeRecord f;
  f.toDate = "20080401";
  f.fromDate = "20080301";
  f.previousEnd = "20071231";
  f.periodLabel = "2008-03/12";
  f.approvedYear = "2007";
  f.lastClosedPeriod = "02/12";
  f.currentYear = "2008";
  f.currentPeriod = "03/12";
  f.year = 2007;
  f.entries[0] = cashEntry();
  f.entries[149] = cashEntry();
  return f;
}

TEST(FreezeRecord, EncodesHeaderAndEntriesAtTheirOffsetsWithZeroElsewhere) {
  const Bytes encoded = handBuiltRecord().encode();
  // 80 header bytes plus 400 entries of 160 bytes.
  ASSERT_EQ(encoded.size(), 64080u);
  const Bytes expected = handBuilt();
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(encoded[i], expected[i]) << "byte " << i;
}

TEST(FreezeRecord, DecodesAHandBuiltRecord) {
  const FreezeRecord f = FreezeRecord::decode(handBuilt());
  const FreezeRecord want = handBuiltRecord();
  EXPECT_EQ(f.toDate, want.toDate);
  EXPECT_EQ(f.fromDate, want.fromDate);
  EXPECT_EQ(f.previousEnd, want.previousEnd);
  EXPECT_EQ(f.periodLabel, want.periodLabel);
  EXPECT_EQ(f.approvedYear, want.approvedYear);
  EXPECT_EQ(f.lastClosedPeriod, want.lastClosedPeriod);
  EXPECT_EQ(f.currentYear, want.currentYear);
  EXPECT_EQ(f.currentPeriod, want.currentPeriod);
  EXPECT_EQ(f.year, 2007);
  // Compares all 400 entries, so the untouched ones must decode equal to default entries.
  EXPECT_EQ(f.entries, want.entries);
}

TEST(FreezeRecord, TextsAreCutToTheirWidthsAndALongLengthByteReadsTheCapacity) {
  struct Case {
    const char* name;
    std::size_t offset;  // of the length byte, in the record
    std::size_t width;
  };
  FreezeRecord f;
  f.periodLabel = std::string(30, 'L');
  FreezeAccountEntry& e = f.entries[399];
  e.accountNumber = std::string(40, 'n');
  e.caption = std::string(40, 'c');
  e.categoryName = std::string(40, 'g');
  e.typeLetter = "DC";
  e.categoryKind = std::string(40, 'k');
  Bytes bytes = f.encode();
  // Offset of the last of the 400 entries.
  const std::size_t last = 80 + 160 * 399;
  for (const Case& c : {Case{"period label", 27, 11}, Case{"account number", last, 20},
                        Case{"caption", last + 21, 30}, Case{"category", last + 52, 30},
                        Case{"type letter", last + 83, 1}, Case{"category kind", last + 85, 30}}) {
    SCOPED_TRACE(c.name);
    // The encoder must have cut each over-long text to its width, so the length byte equals that
    // width. Overwriting it with 255 then makes decode clamp it.
    EXPECT_EQ(bytes[c.offset], c.width);
    bytes[c.offset] = 255;  // claims more than the field holds
  }
  const FreezeRecord back = FreezeRecord::decode(bytes);
  EXPECT_EQ(back.periodLabel, std::string(11, 'L'));
  EXPECT_EQ(back.entries[399].accountNumber, std::string(20, 'n'));
  EXPECT_EQ(back.entries[399].caption, std::string(30, 'c'));
  EXPECT_EQ(back.entries[399].categoryName, std::string(30, 'g'));
  // typeLetter "DC" keeps only its first character, because the field holds one.
  EXPECT_EQ(back.entries[399].typeLetter, "D");
  EXPECT_EQ(back.entries[399].categoryKind, std::string(30, 'k'));
  // The padding after the category kind stays zero.
  for (std::size_t i = last + 116; i < last + 120; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

}  // namespace
}  // namespace tallymoor
