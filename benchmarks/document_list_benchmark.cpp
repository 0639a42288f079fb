// How long the invoice and payment lists take to search a file of 5,000 invoices and one of
// 5,000 payments (under 50 ms each), and how long "Add + JV" of an invoice takes: store
// the invoice in order, build its voucher and post it with its link (under 20 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "documents/document_links.h"
#include "documents/document_lists.h"
#include "documents/invoice_book.h"
#include "documents/invoice_proposal.h"
#include "journal/voucher_posting.h"
#include "record-store/record_store.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr int kDocuments = 5'000;

template <typename Record>
void writeFile(const std::string& path, int count, Record (*make)(int)) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < count; ++i) {
    const Bytes bytes = make(i).encode();
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
}

std::string dateOf(int i) {
  const std::chrono::sys_days first = std::chrono::sys_days(
      Date{std::chrono::year(2020), std::chrono::month(1), std::chrono::day(1)});
  return DateToText(Date{first + std::chrono::days(i / 5)});
}

// Invoices in key order: five a day, of 50 customers.
InvoiceRecord invoiceAt(int i) {
  InvoiceRecord r;
  r.bookingDate = r.invoiceDate = dateOf(i);
  r.partnerType = "CUS";
  r.partnerNumber = 1000 + i % 5;
  r.invoiceNumber = "F" + std::to_string(100000 + i);
  r.amount = 121;
  r.paidAmount = i % 3 == 0 ? 0 : 121;
  r.voucherCreated = true;
  r.memo = "invoice";
  return r;
}

PaymentRecord paymentAt(int i) {
  PaymentRecord r;
  r.valueDate = dateOf(i);
  r.kind = "CUS";
  r.partnerNumber = 1000 + i % 5;
  r.number = 1;
  r.amount = 121;
  r.voucherCreated = i % 4 != 0;
  return r;
}

struct Books {
  Books() : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    writeFile(start / "data/A/invsum.vlt", kDocuments, &invoiceAt);
    writeFile(start / "data/A/payment.vlt", kDocuments, &paymentAt);
  }
  testing::TempDirectory start;
  RecordStore store;
};

Books& books() {
  static Books b;
  return b;
}

void limit(benchmark::State& state, std::chrono::steady_clock::duration spent, double limitMs) {
  const double ms = std::chrono::duration<double, std::milli>(spent).count() /
                    static_cast<double>(state.iterations());
  state.counters["mean_ms"] = ms;
  state.counters["limit_ms"] = limitMs;
  if (ms > limitMs)
    state.SkipWithError(("slower than the limit: " + std::to_string(ms) + " ms").c_str());
}

void BM_InvoiceListSearch(benchmark::State& state) {
  RecordStore& store = books().store;
  InvoiceListFilter filter;
  filter.owing = true;
  filter.partnerType = "CUS";
  filter.partnerNumber = 1003;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FileSet set(store, "INV;");
    benchmark::DoNotOptimize(searchInvoices(store.file(FileCode::INV), filter));
  }
  limit(state, std::chrono::steady_clock::now() - begin, 50);
}

void BM_PaymentListSearch(benchmark::State& state) {
  RecordStore& store = books().store;
  PaymentListFilter filter;
  filter.withoutVoucher = true;
  filter.partnerNumber = 1002;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FileSet set(store, "PAY;");
    benchmark::DoNotOptimize(searchPayments(store.file(FileCode::PAY), filter));
  }
  limit(state, std::chrono::steady_clock::now() - begin, 50);
}

PartnerRecord customer() {
  PartnerRecord partner;
  partner.relationshipType = "CUS";
  partner.ourNumber = 1002;
  partner.partnerGroup = "1300";
  partner.salesCostGroups = {"8000", "", ""};
  partner.vatGroup1 = "1810";
  return partner;
}

const Date kOpenFrom{std::chrono::year(2020), std::chrono::month(1), std::chrono::day(1)};

// A new invoice in the middle of the file.
InvoiceRecord newInvoice(int n) {
  InvoiceRecord invoice = invoiceAt(2500);
  invoice.partnerNumber = 1002;
  invoice.invoiceNumber = "N" + std::to_string(n);
  invoice.paidAmount = 0;
  invoice.voucherCreated = false;
  return invoice;
}

// The least any committed change costs on this disk: one invoice record written back as it
// is, in its own open set (the rollback copy, the write and their syncs).
void BM_CommitFloor(benchmark::State& state) {
  RecordStore& store = books().store;
  for (auto _ : state) {
    FileSet set(store, "INV;");
    RecordFile& invoices = store.file(FileCode::INV);
    invoices.writeAt(0, invoices.readAt(0));
  }
}

// "Add + JV": the invoice stored in order (one committed open set) and its voucher built.
void BM_AddInvoiceAndProposeItsVoucher(benchmark::State& state) {
  RecordStore& store = books().store;
  const VatRates rates = {{"1810", 21}};
  static int n = 0;  // the benchmark runs more than once on the same files
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const InvoiceRecord invoice = newInvoice(n++);
    const InvoiceSave save = saveInvoice(store, invoice, false, kOpenFrom, {"U", "T"});
    if (save.result != InvoiceSave::Result::Stored) {
      state.SkipWithError("the invoice was not stored");
      break;
    }
    benchmark::DoNotOptimize(proposeInvoiceVoucher(invoice, customer(), rates, "Prepaid"));
  }
  limit(state, std::chrono::steady_clock::now() - begin, 20);
}

// The save of the proposed voucher: the journal and the invoice's mark in one open set.
void BM_PostInvoiceVoucher(benchmark::State& state) {
  RecordStore& store = books().store;
  DocumentLinks links(store);
  const VatRates rates = {{"1810", 21}};
  static int n = 1'000'000;
  for (auto _ : state) {
    state.PauseTiming();
    const InvoiceRecord invoice = newInvoice(n++);
    (void)saveInvoice(store, invoice, false, kOpenFrom, {"U", "T"});
    const InvoiceProposal p = proposeInvoiceVoucher(invoice, customer(), rates, "Prepaid");
    state.ResumeTiming();
    if (postVoucher(store, p.draft, PostingMode::Add, kOpenFrom, {"U", "T"}, links).result !=
        VoucherPosting::Result::Saved) {
      state.SkipWithError("the voucher was not posted");
      break;
    }
  }
}

BENCHMARK(BM_CommitFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaymentListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddInvoiceAndProposeItsVoucher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostInvoiceVoucher)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
