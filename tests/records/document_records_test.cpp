/*
 * Checks the fixed-size invoice, payment and journal-template records against byte images laid out
 * by a local Fixture, so that a wrong offset or width in a codec shows as a mismatch. Each test
 * decodes the hand-built image and compares every field, then encodes the result and expects the
 * identical bytes back. Texts are stored as a length byte followed by their characters, numbers as
 * little-endian integers or IEEE doubles, and every byte not set stays zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/invoice_record.h"
#include "records/journal_template_record.h"
#include "records/payment_record.h"

namespace tallymoor {
namespace {

// A record built byte by byte, independent of the codecs.
class Fixture {
 public:
  // Starts as all zeros, which is also what the encoders must write in padding and after short
  // texts for the round trips below to hold.
  explicit Fixture(std::size_t size) : bytes_(size, 0) {}
  // Writes the length byte at offset and the characters right after it. The caller keeps offset +
  // 1 + size inside the record and the text within its field.
  Fixture& text(std::size_t offset, const std::string& value) {
    bytes_[offset] = static_cast<std::uint8_t>(value.size());
    std::memcpy(bytes_.data() + offset + 1, value.data(), value.size());
    return *this;
  }
  Fixture& byte(std::size_t offset, std::uint8_t value) {
    bytes_[offset] = value;
    return *this;
  }
  // Lays the low width bytes of value, least significant first; for example 1012 with width 4
  // gives F4 03 00 00.
  Fixture& littleEndian(std::size_t offset, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes_[offset + i] = (value >> (8 * i)) & 0xff;
    return *this;
  }
  Fixture& bytesAt(std::size_t offset, const Bytes& value) {
    std::memcpy(bytes_.data() + offset, value.data(), value.size());
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// 121.0, 50.25 and 7.5 as IEEE doubles.
constexpr std::uint64_t k121 = 0x405E400000000000;
constexpr std::uint64_t k50_25 = 0x4049200000000000;
constexpr std::uint64_t k7_5 = 0x401E000000000000;

TEST(InvoiceRecord, EveryFieldDecodesFromItsOffsetAndEncodesBackToTheSameBytes) {
  Fixture f(InvoiceRecord::kSize);
  f.text(0, "20240301")
      .text(9, "INV-2024-00017")
      .text(25, "CUS")
      .littleEndian(32, 1012, 4)
      .text(36, "D-17")
      .text(47, "20240315")
      .text(56, "20240331")
      .text(65, "20240302")
      .littleEndian(80, k121, 8)
      .littleEndian(88, k50_25, 8)
      .littleEndian(96, k7_5, 8)
      .text(104, std::string(80, 'm'))
      .byte(185, 1)
      .text(186, "CLERK")
      .text(197, "02-03-2024 10:11:12");
  // The memo fills its 80 characters here, and voucherCreated comes from the single byte 1 at
  // offset 185.
  const InvoiceRecord i = InvoiceRecord::decode(f.bytes());
  EXPECT_EQ(i.invoiceDate, "20240301");
  EXPECT_EQ(i.invoiceNumber, "INV-2024-00017");
  EXPECT_EQ(i.partnerType, "CUS");
  EXPECT_EQ(i.partnerNumber, 1012);
  EXPECT_EQ(i.entryNumber, "D-17");
  EXPECT_EQ(i.netDate, "20240315");
  EXPECT_EQ(i.dueDate, "20240331");
  EXPECT_EQ(i.bookingDate, "20240302");
  EXPECT_EQ(i.amount, 121.0);
  EXPECT_EQ(i.paidAmount, 50.25);
  EXPECT_EQ(i.prepaidAmount, 7.5);
  EXPECT_EQ(i.memo, std::string(80, 'm'));
  EXPECT_TRUE(i.voucherCreated);
  EXPECT_EQ(i.userId, "CLERK");
  EXPECT_EQ(i.timestamp, "02-03-2024 10:11:12");
  // Encoding the decoded record must give back every byte, including the zeros between fields.
  EXPECT_EQ(i.encode(), f.bytes());
}

TEST(PaymentRecord, EveryFieldDecodesFromItsOffsetAndEncodesBackToTheSameBytes) {
  Fixture f(PaymentRecord::kSize);
  f.text(0, "20240305")
      .text(9, "NL00BANK012345")
      .littleEndian(28, 3, 4)
      .text(32, "BANK-9")
      .text(43, "VEN")
      .littleEndian(48, 2001, 4)
      .text(52, "Supplier Ltd")
      .text(113, "n1")
      .text(174, "n2")
      .text(235, "n3")
      .text(296, "n4")
      .text(357, "n5")
      .text(418, std::string(60, 'z'))
      .littleEndian(480, k121, 8)
      .text(488, "March rent")
      .byte(549, 1)
      .text(550, "CLERK")
      .text(561, "05-03-2024 09:00:00");
  const PaymentRecord p = PaymentRecord::decode(f.bytes());
  EXPECT_EQ(p.valueDate, "20240305");
  EXPECT_EQ(p.bankAccount, "NL00BANK012345");
  EXPECT_EQ(p.number, 3);
  EXPECT_EQ(p.entryNumber, "BANK-9");
  EXPECT_EQ(p.kind, "VEN");
  EXPECT_EQ(p.partnerNumber, 2001);
  EXPECT_EQ(p.counterpartyName, "Supplier Ltd");
  // The five short narratives lie 61 bytes apart from offset 113; the sixth, at 418, fills 60
  // characters.
  EXPECT_EQ(p.narratives[0], "n1");
  EXPECT_EQ(p.narratives[4], "n5");
  EXPECT_EQ(p.narratives[5], std::string(60, 'z'));
  EXPECT_EQ(p.amount, 121.0);
  EXPECT_EQ(p.memo, "March rent");
  EXPECT_TRUE(p.voucherCreated);
  EXPECT_EQ(p.userId, "CLERK");
  EXPECT_EQ(p.timestamp, "05-03-2024 09:00:00");
  EXPECT_EQ(p.encode(), f.bytes());
}

TEST(JournalTemplateRecord, TheNameAndEightJournalLinesLieAtTheirOffsets) {
  JournalLineRecord second;
  second.lineText = "Rent";
  second.accountNumber = "4100";
  second.debit = 7.5;
  JournalLineRecord eighth;
  eighth.accountNumber = "1100";
  eighth.credit = 121;
  Fixture f(JournalTemplateRecord::kSize);
  // Rows start at offset 48 and each takes 392 bytes, the size of one encoded JournalLineRecord;
  // row 0 is a default line, row 1 is second and row 7 is eighth.
  f.text(0, std::string(40, 'T'))
      .bytesAt(48, JournalLineRecord().encode())
      .bytesAt(48 + 392, second.encode())
      .bytesAt(48 + 7 * 392, eighth.encode());
  // The row codec is the journal's; here only where each row lies is checked, so the
  // amounts are also laid by hand.
  Fixture expected = f;
  // The debit lies 320 bytes into a row and the credit 328. If the line codec put them there,
  // these writes change nothing, and the ASSERT confirms that before decoding.
  expected.littleEndian(48 + 392 + 320, k7_5, 8).littleEndian(48 + 7 * 392 + 328, k121, 8);
  ASSERT_EQ(expected.bytes(), f.bytes());
  const JournalTemplateRecord t = JournalTemplateRecord::decode(f.bytes());
  EXPECT_EQ(t.name, std::string(40, 'T'));
  EXPECT_EQ(t.rows[1].lineText, "Rent");
  EXPECT_EQ(t.rows[1].debit, 7.5);
  EXPECT_EQ(t.rows[7].accountNumber, "1100");
  EXPECT_EQ(t.rows[7].credit, 121.0);
  EXPECT_EQ(t.encode(), f.bytes());
}

TEST(DocumentRecords, TextsLongerThanTheirFieldAreCutAndNeverSpillIntoTheNextField) {
  // An over-long invoice number is cut to 15 characters and the partner type to 3. partnerNumber,
  // at offset 32 just after the partner type's field, reading 0 shows that the cut text did not
  // spill.
  InvoiceRecord i;
  i.invoiceNumber = std::string(20, '9');
  i.partnerType = "CUSTOMER";
  const InvoiceRecord back = InvoiceRecord::decode(i.encode());
  EXPECT_EQ(back.invoiceNumber, std::string(15, '9'));
  EXPECT_EQ(back.partnerType, "CUS");
  EXPECT_EQ(back.partnerNumber, 0);
  JournalTemplateRecord t;
  // 45 characters come back as 40, the capacity of the name.
  t.name = std::string(45, 'n');
  EXPECT_EQ(JournalTemplateRecord::decode(t.encode()).name, std::string(40, 'n'));
}

}  // namespace
}  // namespace tallymoor
