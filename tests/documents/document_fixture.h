/*
 * Gives each test an administration directory data/ACME/ inside a fresh temporary directory, with
 * a record store pointed at it. Tests write whole record files through writeInvoices and
 * writePayments, read them back by decoding fixed-size slices, and run store calls inside an open
 * file set through inSet. The builders fill only the fields the document tests use.
 */
#pragma once
// An administration directory with a record store for the invoice, payment and template
// tests, and small builders for the records they write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "records/invoice_record.h"
#include "records/partner_record.h"
#include "records/payment_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

// One date fills the invoice, booking, net and due dates, so tests that order or key invoices by
// date need one value; the amount defaults to 121.
inline InvoiceRecord invoice(const std::string& bookingDate, const std::string& type,
                             std::int32_t partner, const std::string& number, double amount = 121) {
  InvoiceRecord i;
  i.invoiceDate = bookingDate;
  i.bookingDate = bookingDate;
  i.partnerType = type;
  i.partnerNumber = partner;
  i.invoiceNumber = number;
  i.netDate = bookingDate;
  i.dueDate = bookingDate;
  i.amount = amount;
  return i;
}

// Customer `number` with the accounts a proposal needs: group 1300, sales 8000, VAT 1810,
// cash discount 8900 (earned at `discountRate` percent).
inline PartnerRecord customer(std::int32_t number = 12, double discountRate = 0) {
  PartnerRecord p;
  p.relationshipType = "CUS";
  p.ourNumber = number;
  p.partnerGroup = "1300";
  p.salesCostGroups = {"8000", "", ""};
  p.vatGroup1 = "1810";
  p.cashDiscountAccount = "8900";
  p.discountRate = discountRate;
  return p;
}

// The payment number is left at its default; tests that need distinct payments set it themselves.
inline PaymentRecord payment(const std::string& valueDate, const std::string& kind,
                             std::int32_t partner, double amount = 121) {
  PaymentRecord p;
  p.valueDate = valueDate;
  p.kind = kind;
  p.partnerNumber = partner;
  p.amount = amount;
  return p;
}

class DocumentStore : public ::testing::Test {
 protected:
  // store_ is built from dir_.path(), which works only because dir_ is declared before store_ and
  // so is constructed first.
  DocumentStore() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/ACME/";
    std::filesystem::create_directories(store_.administrationDirectory);
  }
  // Plain string concatenation, so administrationDirectory must end in a separator, as the
  // constructor's "data/ACME/" does.
  std::string pathOf(const char* name) const { return store_.administrationDirectory + name; }
  std::string bytesOf(const char* name) const {
    // A file never written reads as empty, so it counts as holding no records.
    return std::filesystem::exists(pathOf(name)) ? readFile(pathOf(name)) : "";
  }
  template <typename Record>
  std::vector<Record> recordsOf(const char* name) const {
    const std::string bytes = bytesOf(name);
    // A tail shorter than one record fails the test, but the loop still decodes the whole records
    // before it; for example 2.5 records' worth of bytes gives two records.
    EXPECT_EQ(bytes.size() % Record::kSize, 0u);
    std::vector<Record> records;
    for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
      const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
      records.push_back(Record::decode(Bytes(begin, begin + Record::kSize)));
    }
    return records;
  }
  std::vector<InvoiceRecord> invoices() const { return recordsOf<InvoiceRecord>("invsum.vlt"); }
  std::vector<PaymentRecord> payments() const { return recordsOf<PaymentRecord>("payment.vlt"); }
  void writeInvoices(const std::vector<InvoiceRecord>& records) {
    writeRecords(pathOf("invsum.vlt"), records);
  }
  void writePayments(const std::vector<PaymentRecord>& records) {
    writeRecords(pathOf("payment.vlt"), records);
  }
  // Runs `action` on the open file `code` inside one open set, committed at its end.
  template <typename Action>
  void inSet(FileCode code, Action action) {
    // If the set does not open, ASSERT_TRUE returns from inSet before the action runs.
    FileSet set(store_, "JVO;INV;PAY;");
    ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
    action(store_.file(code));
  }

  TempDirectory dir_;
  RecordStore store_;
};

}  // namespace tallymoor::testing
