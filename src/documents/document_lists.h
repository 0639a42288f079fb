#pragma once
// The searches of the invoice list and the payment list: the file read from the end
// (newest key first), a record listed when one ticked filter matches it, in pages.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_links.h"
#include "record-store/record_file.h"
#include "records/invoice_record.h"
#include "records/payment_record.h"

namespace tallymoor {

inline constexpr std::size_t kListPageRows = 100;

struct InvoiceListFilter {
  bool owing = false;           // amount and paid differ
  bool withoutVoucher = false;  // no voucher yet
  bool all = false;
  std::optional<std::string> entryNumber;  // the user's document number equals this
  std::optional<InvoiceKey> referredTo;    // the invoice a voucher refers to
  // Listed records must also be of this kind and partner.
  std::optional<std::string> partnerType;
  std::optional<std::int32_t> partnerNumber;
};

struct PaymentListFilter {
  bool withoutVoucher = false;
  bool all = false;
  std::optional<std::string> entryNumber;
  std::optional<PaymentKey> referredTo;
  std::optional<std::int32_t> partnerNumber;  // listed records must also have this partner
};

template <typename Record>
struct ListPage {
  std::vector<Record> rows;
  bool more = false;  // another page follows
};

// The listed invoices after the first `skip` listed ones, at most `rows` of them.
ListPage<InvoiceRecord> searchInvoices(RecordFile& invoices, const InvoiceListFilter& filter,
                                       std::size_t skip = 0, std::size_t rows = kListPageRows);
ListPage<PaymentRecord> searchPayments(RecordFile& payments, const PaymentListFilter& filter,
                                       std::size_t skip = 0, std::size_t rows = kListPageRows);

}  // namespace tallymoor
