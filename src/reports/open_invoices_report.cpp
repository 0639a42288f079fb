/*
 * Lists the invoices of one side that still have an amount open, one row each, carrying the open
 * sum into page breaks and the final total. It reads the invoice file from its first record to its
 * end and keeps only records whose partner type matches the side. It asks the optional lookup for
 * each partner's name.
 */
#include "reports/open_invoices_report.h"

#include <chrono>

#include "record-store/conversions.h"
#include "records/invoice_record.h"
#include "reports/financial_tables.h"
#include "reports/report_writer.h"

namespace tallymoor {
namespace {

constexpr int kDebtorsReport = 5;
constexpr int kCreditorsReport = 6;

// Whole days from `from` to `to` (YYYYMMDD); empty when either is no date.
std::string daysBetween(const std::string& from, const std::string& to) {
  if (!IsValidDateText(from) || !IsValidDateText(to)) return {};
  // Both texts must pass IsValidDateText before conversion; the count is negative when the invoice
  // is dated after today.
  const auto days = std::chrono::sys_days(TextToDate(to)) - std::chrono::sys_days(TextToDate(from));
  return std::to_string(days.count());
}

TagValues sumValues(Money sum) { return TagValues{{"<Debits>", amountCell(sum)}}; }

}  // namespace

PrintedReport printOpenInvoices(const ReportTemplate& reportTemplate, const TagValues& commonValues,
                                OpenInvoiceSide side, const std::string& today,
                                RecordFile& invoices, const PartnerNameLookup& partnerName) {
  const bool debtors = side == OpenInvoiceSide::Debtors;
  const std::string partnerType = debtors ? "CUS" : "VEN";
  ReportWriter writer(reportTemplate, reportPageBudget(debtors ? kDebtorsReport : kCreditorsReport),
                      commonValues);
  const TagValues heading{{"<printdate>", today}};
  writer.start(Band::Subheader1, heading);

  Money sum;
  invoices.seek(0);
  while (!invoices.eof()) {
    const InvoiceRecord invoice = InvoiceRecord::decode(invoices.read());
    // A record of the other side, or with any other partner type, is skipped without touching the
    // sum.
    if (invoice.partnerType != partnerType) continue;
    // Compared as money: a paid invoice is not open; one paid too much (or a credit note) is,
    // for what is owed back.
    const Money open = Money::of(invoice.amount) - Money::of(invoice.paidAmount);
    if (open.isZero()) continue;
    sum += open;
    std::optional<std::string> name;
    // Without a lookup, or when the lookup finds no partner, the name cell prints empty.
    if (partnerName) name = partnerName(invoice.partnerNumber);
    TagValues row;
    row.set("<Days>", daysBetween(invoice.invoiceDate, today))
        .set("<Customer>", name.value_or(std::string()))
        .set("<Custno>", std::to_string(invoice.partnerNumber))
        .set("<Invoice>", invoice.invoiceNumber)
        .set("<Invoicedate>", invoice.invoiceDate)
        .set("<Debits>", amountCell(open));
    // The callback reads `sum` by reference when it runs, so a page-break subtotal already
    // includes this row's open amount.
    writer.printRowLazily(row, [&] {
      return PageValues{sumValues(sum), Band::Subheader1, heading};
    });
  }
  std::string rtf = writer.finish(PageValues{sumValues(sum), Band::Subheader1, heading});
  return {std::move(rtf), writer.problems(), writer.pageCount()};
}

}  // namespace tallymoor
