/*
 * Prints one report. It names the report's template on the store, opens the files the report type
 * reads together with that template, checks the template's size, parses it and runs the type's
 * driver with the shared header values. The financial reports print a table made earlier; the
 * ledger card and the journal first turn the period label into dates; the partner reports read the
 * invoices with a name lookup in the customer or supplier file. A JournalOrderError thrown by any
 * driver becomes the refusal text.
 */
#include "reports/jobs/report_printing.h"

#include "journal/journal_order.h"
#include "partners/partner_file.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "reports/common_report_tags.h"
#include "reports/financial_report.h"
#include "reports/freeze_file.h"
#include "reports/jobs/report_choices.h"
#include "reports/journal_report.h"
#include "reports/ledger_card_report.h"
#include "reports/list_period.h"
#include "reports/open_invoices_report.h"
#include "reports/report_template.h"

namespace tallymoor {
namespace {

// Debtors and Creditors open their partner file with RAP, INV and PAY; every other type falls to
// the one set that the financial, ledger card and journal reports share.
const char* openSetOf(ReportType type) {
  switch (type) {
    case ReportType::Debtors:
      return "RAP;INV;CUS;PAY";
    case ReportType::Creditors:
      return "RAP;INV;SUP;PAY";
    default:
      return "FRZ;RAP;JVO;GLA;GLC";
  }
}

// The accounts of the ledger card: every account of the chart, or the one chosen.
std::vector<LedgerCardAccount> cardAccounts(const std::string& choice,
                                            const std::vector<GlAccountRecord>& chart) {
  std::vector<LedgerCardAccount> accounts;
  // "*.*" takes every chart account, in chart order, with its caption.
  if (choice == kAllAccounts) {
    for (const GlAccountRecord& account : chart)
      accounts.push_back({account.number, account.caption});
    return accounts;
  }
  const std::size_t separator = choice.find(kAccountSeparator);
  // Example: "4000 | Sales" gives number "4000" and caption "Sales"; "4000" alone gives number
  // "4000" with an empty caption.
  if (separator == std::string::npos) {
    accounts.push_back({choice, {}});
  } else {
    accounts.push_back({choice.substr(0, separator),
                        choice.substr(separator + std::string_view(kAccountSeparator).size())});
  }
  return accounts;
}

}  // namespace

ReportPrint printReport(RecordStore& store, const ReportPrintRequest& request,
                        const AdminSettingsRecord& settings, const SystemParametersRecord& system) {
  ReportPrint result;
  // The template name is set before the set opens, so the set opens this report's template along
  // with its files.
  store.TextFileName = reportTemplateName(request.type);
  FileSet set(store, openSetOf(request.type));
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  const std::string& templateText = store.textFile().contents();
  result.templateFault = templateSizeFault(templateText);
  // A template that is too large stops before parsing; opened stays true and the report stays
  // empty.
  if (result.templateFault) return result;
  const ReportTemplate reportTemplate = parseReportTemplate(templateText);
  // The paper size is stored before any driver runs, so it comes back even when a driver throws.
  result.paperWidth = reportTemplate.paperWidth;
  result.paperHeight = reportTemplate.paperHeight;
  const TagValues common =
      commonReportValues(settings, system, request.typeCaption, request.today, request.time);
  try {
    switch (request.type) {
      case ReportType::TrialBalance:
      case ReportType::BalanceSheet: {
        // With no table from a Generate, an empty table is printed instead of dereferencing null;
        // the static lives as long as the program, so the reference stays valid.
        static const ReportTable kEmpty;
        result.report =
            printFinancialReport(static_cast<FinancialReport>(request.type), reportTemplate,
                                 request.table ? *request.table : kEmpty, request.bounds, common);
        break;
      }
      case ReportType::LedgerCard:
      case ReportType::Journal: {
        ListPeriodResult period =
            listPeriod(request.periodLabel, settings, readFreezeRecords(store.file(FileCode::FRZ)));
        if (!period.period) {
          result.refusal = period.problem;
          return result;
        }
        if (request.type == ReportType::Journal) {
          result.report = printJournalReport(reportTemplate, common, *period.period,
                                             request.journal, store.file(FileCode::JVO));
          break;
        }
        const auto chart = readRecords<GlAccountRecord>(store.file(FileCode::GLA), nullptr);
        const auto categories = readRecords<GlCategoryRecord>(store.file(FileCode::GLC), nullptr);
        // The chart and categories are passed by pointer to locals that live until
        // printLedgerCards returns.
        LedgerCardRequest card{*period.period, cardAccounts(request.account, chart), &chart,
                               &categories, request.progress};
        result.report = printLedgerCards(reportTemplate, common, card, store.file(FileCode::JVO));
        break;
      }
      case ReportType::Debtors:
      case ReportType::Creditors: {
        const bool debtors = request.type == ReportType::Debtors;
        RecordFile& partners = store.file(debtors ? FileCode::CUS : FileCode::SUP);
        // The lookup holds `partners` by reference, so it is only usable during this call; a
        // number with no partner gives none.
        const PartnerNameLookup name = [&partners](std::int32_t number) {
          std::optional<PartnerRecord> partner = findPartner(partners, number);
          return partner ? std::optional<std::string>(partner->name) : std::nullopt;
        };
        result.report = printOpenInvoices(
            reportTemplate, common, debtors ? OpenInvoiceSide::Debtors : OpenInvoiceSide::Creditors,
            request.today, store.file(FileCode::INV), name);
        break;
      }
    }
  } catch (const JournalOrderError& e) {
    // Only JournalOrderError is caught; any other exception leaves printReport.
    result.refusal = e.what();
  }
  return result;
}

}  // namespace tallymoor
