/*
 * Tests savePayment and removePayment on the payment file. A payment key holds value date, kind,
 * partner number and a running number. The tests check how new payments are numbered and ordered,
 * that an edited loaded payment keeps its key, and that a payment with a voucher can be neither
 * changed nor deleted. Each refused save or delete must leave payment.vlt byte for byte unchanged.
 */
#include "documents/payment_file.h"

#include <gtest/gtest.h>

#include "documents/document_fixture.h"
#include "documents/payment_book.h"

namespace tallymoor {
namespace {

using testing::payment;
using namespace std::chrono;

const Date kOpenFrom{year{2024}, month{1}, day{1}};
const PostingStamp kStamp{"CLERK", "05-03-2024 09:00:00"};

// Renders each key as the day of month from the yyyymmdd date, kind, partner number, "#" and
// running number, for example "05CUS12#2".
std::vector<std::string> keysOf(const std::vector<PaymentRecord>& records) {
  std::vector<std::string> keys;
  for (const PaymentRecord& p : records)
    keys.push_back(p.valueDate.substr(6) + p.kind + std::to_string(p.partnerNumber) + "#" +
                   std::to_string(p.number));
  return keys;
}

class PaymentFileTest : public testing::DocumentStore {
 protected:
  // Saves as new by passing no loaded key, expects it stored and returns the key the file
  // assigned.
  PaymentKey save(const PaymentRecord& p) {
    const PaymentSave s = savePayment(store_, p, std::nullopt, kOpenFrom, kStamp);
    EXPECT_EQ(s.result, PaymentSave::Result::Stored);
    return s.key;
  }
};

TEST_F(PaymentFileTest, NewPaymentsAreNumberedWithinDateKindAndPartnerAndKeptInOrder) {
  for (int i = 0; i < 3; ++i) save(payment("20240305", "CUS", 12));
  save(payment("20240306", "CUS", 12));
  save(payment("20240305", "CUS", 1));
  save(payment("20240305", "CUS", 12));
  save(payment("20240305", "REC", 99));  // an other receipt carries no partner
  save(payment("20240305", "CUS", 9));
  save(payment("20240305", "REC", 0));
  // The three customer 12 payments on the 5th get 1 to 3, and the later one gets 4. Both other
  // receipts are stored under partner 0, even the one saved with 99. Partner numbers sort as text
  // (1, 12, 9), and the 6th comes after every payment of the 5th.
  EXPECT_EQ(keysOf(payments()), (std::vector<std::string>{"05CUS1#1", "05CUS12#1", "05CUS12#2",
                                                          "05CUS12#3", "05CUS12#4", "05CUS9#1",
                                                          "05REC0#1", "05REC0#2", "06CUS12#1"}));
}

TEST_F(PaymentFileTest, ALoadedPaymentKeepsItsOriginalKeyAndAPaymentWithVoucherStaysAsItIs) {
  save(payment("20240305", "CUS", 12));
  const PaymentKey second = save(payment("20240305", "CUS", 12, 50));
  save(payment("20240305", "CUS", 12));
  // The form changed the date and partner of the loaded payment: the key stays.
  PaymentRecord edited = payment("20240309", "VEN", 4, 75);
  edited.memo = "edited";
  // Passing the loaded key rewrites that record in place, so the new date, kind and partner are
  // kept in the record but do not move it.
  PaymentSave s = savePayment(store_, edited, second, kOpenFrom, kStamp);
  EXPECT_EQ(s.result, PaymentSave::Result::Stored);
  EXPECT_EQ(s.key, second);
  std::vector<PaymentRecord> after = payments();
  EXPECT_EQ(keysOf(after), (std::vector<std::string>{"05CUS12#1", "05CUS12#2", "05CUS12#3"}));
  EXPECT_EQ(after[1].memo, "edited");
  EXPECT_EQ(after[1].amount, 75);

  inSet(FileCode::PAY, [&](RecordFile& f) {
    PaymentRecord marked = *readPayment(f, second);
    marked.voucherCreated = true;
    // Sets the voucher flag directly at the record's position, to set up a payment that already
    // has a voucher.
    f.writeAt(findPayment(f, second).at, marked.encode());
  });
  const std::string before = bytesOf("payment.vlt");
  EXPECT_EQ(savePayment(store_, edited, second, kOpenFrom, kStamp).result,
            PaymentSave::Result::HasVoucher);
  EXPECT_EQ(removePayment(store_, second).result, PaymentDeleteResult::HasVoucher);
  EXPECT_EQ(bytesOf("payment.vlt"), before);
}

TEST_F(PaymentFileTest, SavingAndDeletingRefuseWhatTheyMayNotDo) {
  const PaymentKey first = save(payment("20240305", "VEN", 3));
  const std::string before = bytesOf("payment.vlt");
  struct Case {
    const char* name;
    PaymentRecord record;
    PaymentSave::Result result;
  };
  const Case cases[] = {
      {"closed period", payment("20231231", "VEN", 3), PaymentSave::Result::ClosedPeriod},
      {"no date", payment("2024-3-5", "VEN", 3), PaymentSave::Result::BadDate},
      {"no amount", payment("20240305", "VEN", 3, 0.00004), PaymentSave::Result::NoAmount},
      {"negative amount", payment("20240305", "VEN", 3, -5), PaymentSave::Result::NoAmount},
      {"vendor without number", payment("20240305", "VEN", 0), PaymentSave::Result::NoPartner},
      {"unknown kind", payment("20240305", "XYZ", 0), PaymentSave::Result::NoPartner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(savePayment(store_, c.record, std::nullopt, kOpenFrom, kStamp).result, c.result);
    EXPECT_EQ(bytesOf("payment.vlt"), before);
  }
  // No payment with running number 2 exists, so nothing is deleted; the stored one is then
  // removed, leaving the file empty.
  EXPECT_EQ(removePayment(store_, {"20240305", "VEN", 3, 2}).result, PaymentDeleteResult::NotFound);
  EXPECT_EQ(removePayment(store_, first).result, PaymentDeleteResult::Deleted);
  EXPECT_TRUE(payments().empty());
}

}  // namespace
}  // namespace tallymoor
