/*
 * Tests the invoice file, both through the record-level calls made inside inSet on FileCode::INV
 * and through the store-level removeInvoice and saveInvoice. Records are ordered by a key text,
 * and that text is not unique: customer 12 invoice "3" and customer 1 invoice "23" render alike.
 * So the tests check both where records are placed and that lookup, overwrite and delete pick the
 * record whose own fields match. Every expectation is read back from the file after the call, so
 * it reflects what was really written.
 */
#include "documents/invoice_file.h"

#include <gtest/gtest.h>

#include "documents/document_fixture.h"
#include "documents/invoice_book.h"

namespace tallymoor {
namespace {

using testing::invoice;

// Renders each record as kind, partner number, a colon and invoice number, for example "CUS9:A",
// in file order, so order checks read as one list.
std::vector<std::string> numbersOf(const std::vector<InvoiceRecord>& records) {
  std::vector<std::string> numbers;
  for (const InvoiceRecord& r : records)
    numbers.push_back(r.partnerType + std::to_string(r.partnerNumber) + ":" + r.invoiceNumber);
  return numbers;
}

class InvoiceFileTest : public testing::DocumentStore {};

// Ordering is by key text, not by numbers: "10" sorts before "9". An invoice dated 1 February goes
// ahead of the March records whatever its kind. An invoice whose key equals an existing one is
// refused, and the file is left as it started.
TEST_F(InvoiceFileTest, NewInvoicesGoInKeyTextOrderAndAnEqualKeyIsRefused) {
  struct Case {
    const char* name;
    InvoiceRecord added;
    InvoiceStoreResult result;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"partner 10 sorts before partner 9 as text",
       invoice("20240301", "CUS", 10, "A"),
       InvoiceStoreResult::Inserted,
       {"CUS10:A", "CUS9:A", "VEN1:A"}},
      {"an earlier date goes first",
       invoice("20240201", "VEN", 1, "Z"),
       InvoiceStoreResult::Inserted,
       {"VEN1:Z", "CUS9:A", "VEN1:A"}},
      {"the same key is a duplicate",
       invoice("20240301", "CUS", 9, "A"),
       InvoiceStoreResult::AlreadyExists,
       {"CUS9:A", "VEN1:A"}},
      {"partner 1 invoice 23 is not partner 12 invoice 3",
       invoice("20240301", "CUS", 1, "23"),
       InvoiceStoreResult::Inserted,
       {"CUS12:3", "CUS1:23", "CUS9:A", "VEN1:A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InvoiceRecord> start = {invoice("20240301", "CUS", 9, "A"),
                                        invoice("20240301", "VEN", 1, "A")};
    // Only the last case starts with customer 12 invoice "3", so the added customer 1 invoice "23"
    // meets an existing record with the same key text and must land after it.
    if (std::string(c.name).starts_with("partner 1 "))
      start.insert(start.begin(), invoice("20240301", "CUS", 12, "3"));
    writeInvoices(start);
    // The false flag stores the invoice as new, which is why an existing equal key is refused
    // rather than overwritten.
    inSet(FileCode::INV,
          [&](RecordFile& f) { EXPECT_EQ(storeInvoice(f, c.added, false), c.result); });
    EXPECT_EQ(numbersOf(invoices()), c.after);
  }
}

TEST_F(InvoiceFileTest, InvoicesSharingAKeyTextAreFoundChangedAndDeletedByTheirOwnFields) {
  const InvoiceRecord first = invoice("20240301", "CUS", 12, "3", 100);
  const InvoiceRecord second = invoice("20240301", "CUS", 1, "23", 200);
  // Guards the premise of the test: if the two keys stopped sharing a text, the rest would no
  // longer test telling them apart.
  ASSERT_EQ(invoiceKeyText(invoiceKeyOf(first)), invoiceKeyText(invoiceKeyOf(second)));
  // The clashing pair sits between two other customer 1 invoices, so reads and the delete must
  // skip their neighbours by comparing fields.
  writeInvoices(
      {invoice("20240301", "CUS", 1, "2"), first, second, invoice("20240301", "CUS", 1, "3")});
  inSet(FileCode::INV, [&](RecordFile& f) {
    EXPECT_EQ(readInvoice(f, invoiceKeyOf(second))->amount, 200);
    EXPECT_EQ(readInvoice(f, invoiceKeyOf(first))->amount, 100);
    // A key whose fields match no stored record must find nothing, even next to records with
    // similar text.
    EXPECT_FALSE(readInvoice(f, {"20240301", "CUS", 123, ""}));
    EXPECT_EQ(deleteInvoice(f, invoiceKeyOf(second)), InvoiceDeleteResult::Deleted);
  });
  // Only the deleted record is gone; the other record with the same key text keeps its place
  // between the neighbours.
  EXPECT_EQ(numbersOf(invoices()), (std::vector<std::string>{"CUS1:2", "CUS12:3", "CUS1:3"}));
}

TEST_F(InvoiceFileTest, ALoadedInvoiceIsOverwrittenWhereItIsNowOrInsertedWhenItHasGone) {
  InvoiceRecord stored = invoice("20240301", "CUS", 5, "A", 121);
  stored.prepaidAmount = 20;
  // The file's paid amount differs from the copy the form loaded, which is what the overwrite must
  // respect.
  stored.paidAmount = 70;  // 50 paid since it was loaded by another copy
  writeInvoices({invoice("20240201", "CUS", 5, "0"), stored});
  InvoiceRecord edited = stored;
  edited.amount = 150;
  edited.prepaidAmount = 30;
  edited.paidAmount = 20;  // as the form computed it from what it loaded
  edited.memo = "changed";
  inSet(FileCode::INV, [&](RecordFile& f) {
    // The true flag marks the invoice as loaded, so the record already holding this key is
    // replaced rather than refused.
    EXPECT_EQ(storeInvoice(f, edited, true), InvoiceStoreResult::Overwritten);
  });
  std::vector<InvoiceRecord> after = invoices();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].amount, 150);
  EXPECT_EQ(after[1].memo, "changed");
  // The file had 70 paid and the prepayment rose from 20 to 30, giving 70 + 10 = 80; the form's
  // own paid figure of 20 is not taken.
  EXPECT_EQ(after[1].paidAmount, 80) << "the stored paid amount, moved by the prepayment change";

  // The record is gone from the file, so storing the loaded copy inserts it again in key order
  // instead of failing.
  writeInvoices({invoice("20240201", "CUS", 5, "0")});  // deleted meanwhile
  inSet(FileCode::INV, [&](RecordFile& f) {
    EXPECT_EQ(storeInvoice(f, edited, true), InvoiceStoreResult::Inserted);
  });
  EXPECT_EQ(numbersOf(invoices()), (std::vector<std::string>{"CUS5:0", "CUS5:A"}));
}

// Each case writes the target in its own state and judges removeInvoice by what the file holds. A
// paid amount of 0.00001 is below money precision and counts as unpaid. A voucher or a real
// payment refuses the delete and leaves invsum.vlt unchanged.
TEST_F(InvoiceFileTest, DeleteRechecksVoucherAndPaymentsAsTheFileHoldsThem) {
  struct Case {
    const char* name;
    bool voucher;
    double paid;
    InvoiceDeleteResult result;
  };
  const Case cases[] = {
      {"open invoice", false, 0, InvoiceDeleteResult::Deleted},
      {"rounding dust counts as nothing paid", false, 0.00001, InvoiceDeleteResult::Deleted},
      {"with voucher", true, 0, InvoiceDeleteResult::HasVoucher},
      {"partly paid", false, 10, InvoiceDeleteResult::PartlyPaid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InvoiceRecord target = invoice("20240301", "VEN", 3, "X");
    target.voucherCreated = c.voucher;
    target.paidAmount = c.paid;
    writeInvoices({target, invoice("20240302", "VEN", 3, "Y")});
    const std::string before = bytesOf("invsum.vlt");
    const InvoiceDeletion d = removeInvoice(store_, invoiceKeyOf(target));
    // ok() holds for refusals too; the refusal reason is carried in result, not as a failure.
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.result, c.result);
    if (c.result == InvoiceDeleteResult::Deleted)
      EXPECT_EQ(numbersOf(invoices()), std::vector<std::string>{"VEN3:Y"});
    else
      EXPECT_EQ(bytesOf("invsum.vlt"), before);
  }
  EXPECT_EQ(removeInvoice(store_, {"20240301", "VEN", 3, "none"}).result,
            InvoiceDeleteResult::NotFound);
}

// Each refused save must leave invsum.vlt byte for byte as before. The cases are a date before 1
// March, a seven-digit date, an existing key, a loaded invoice that already has a voucher, and an
// empty invoice number or kind.
TEST_F(InvoiceFileTest, SavingRefusesClosedPeriodsDuplicatesAndChangesToAnInvoiceWithVoucher) {
  using namespace std::chrono;
  const Date openFrom{year{2024}, month{3}, day{1}};
  const PostingStamp stamp{"CLERK", "01-03-2024 10:00:00"};
  InvoiceRecord booked = invoice("20240305", "CUS", 1, "B");
  booked.voucherCreated = true;
  writeInvoices({invoice("20240301", "CUS", 1, "A"), booked});
  const std::string before = bytesOf("invsum.vlt");
  struct Case {
    const char* name;
    InvoiceRecord record;
    bool loaded;
    InvoiceSave::Result result;
  };
  const Case cases[] = {
      {"closed period", invoice("20240229", "CUS", 1, "C"), false,
       InvoiceSave::Result::ClosedPeriod},
      {"no date", invoice("2024030", "CUS", 1, "C"), false, InvoiceSave::Result::BadDate},
      {"duplicate", invoice("20240301", "CUS", 1, "A"), false, InvoiceSave::Result::AlreadyExists},
      {"has voucher", booked, true, InvoiceSave::Result::HasVoucher},
      {"no invoice number", invoice("20240301", "CUS", 1, ""), false,
       InvoiceSave::Result::Incomplete},
      {"no kind", invoice("20240301", "", 1, "C"), false, InvoiceSave::Result::Incomplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(saveInvoice(store_, c.record, c.loaded, openFrom, stamp).result, c.result);
    EXPECT_EQ(bytesOf("invsum.vlt"), before);
  }
  ASSERT_EQ(saveInvoice(store_, invoice("20240301", "CUS", 1, "C"), false, openFrom, stamp).result,
            InvoiceSave::Result::Stored);
  // The new invoice C sorts between A, dated 1 March, and B, dated 5 March, so it is second; its
  // user comes from the posting stamp.
  EXPECT_EQ(invoices()[1].userId, "CLERK");
}

// Of 150 invoices of customer 7, every tenth (i = 0, 10, ... 140) is fully paid, leaving 135 open.
// The vendor and other-customer records must be left out. The newest key comes first, N1149, and
// the last is N1001, because N1000 is paid.
TEST_F(InvoiceFileTest, OpenInvoicesAreEveryOwingInvoiceOfThePartnerNotOnlyTheFirstHundred) {
  std::vector<InvoiceRecord> records;
  for (int i = 0; i < 150; ++i) {
    InvoiceRecord r = invoice("20240301", "CUS", 7, "N" + std::to_string(1000 + i), 100);
    if (i % 10 == 0) r.paidAmount = 100;  // paid in full
    records.push_back(r);
  }
  records.push_back(invoice("20240301", "VEN", 7, "other kind"));
  records.push_back(invoice("20240302", "CUS", 8, "other partner"));
  writeInvoices(records);
  inSet(FileCode::INV, [&](RecordFile& f) {
    const std::vector<InvoiceRecord> open = openInvoices(f, "CUS", 7);
    ASSERT_EQ(open.size(), 135u);
    EXPECT_EQ(open.front().invoiceNumber, "N1149") << "newest key first";
    EXPECT_EQ(open.back().invoiceNumber, "N1001");
  });
}

}  // namespace
}  // namespace tallymoor
