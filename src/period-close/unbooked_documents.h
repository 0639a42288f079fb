#pragma once
// Whether invoices or payments still wait for their journal voucher before a date: a period
// with such a document cannot be closed, since its voucher would fall into it afterwards.

#include <string_view>

#include "record-store/record_file.h"

namespace tallymoor {

struct UnbookedDocuments {
  bool invoices = false;  // an invoice without voucher booked before the date
  bool payments = false;  // a payment without voucher valued before the date
};

// Reads every record of the open invoice and payment files; `end` is YYYYMMDD.
UnbookedDocuments unbookedBefore(RecordFile& invoices, RecordFile& payments, std::string_view end);

}  // namespace tallymoor
