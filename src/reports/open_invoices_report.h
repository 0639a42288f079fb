#pragma once
// The debtors and creditors reports: the sales or purchase invoices that are not fully paid,
// with their partner, their age in days and their open amount.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "record-store/record_file.h"
#include "reports/printed_report.h"
#include "reports/report_template.h"
#include "reports/tag_values.h"

namespace tallymoor {

enum class OpenInvoiceSide { Debtors, Creditors };

// The name of the partner with a number, of the side's kind; none when there is no such
// partner.
using PartnerNameLookup = std::function<std::optional<std::string>(std::int32_t number)>;

// `today` as YYYYMMDD. An invoice is listed when its amount and its paid amount differ as
// money: one paid too much is listed with what is owed back.
PrintedReport printOpenInvoices(const ReportTemplate& reportTemplate, const TagValues& commonValues,
                                OpenInvoiceSide side, const std::string& today,
                                RecordFile& invoices, const PartnerNameLookup& partnerName);

}  // namespace tallymoor
