// Vouchers posted by real processes: a poster killed at random moments never leaves a
// partial or unbalanced voucher, a journal out of order or of a torn size, nor loses a
// voucher whose posting returned; two posters at once keep all their vouchers.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "journal/journal_order.h"
#include "journal/voucher_posting.h"
#include "journal/voucher_writes.h"
#include "records/journal_line_record.h"
#include "support/killed_writer.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using namespace std::chrono;

const Date kOpenFrom{year{2024}, month{1}, day{1}};

// Hand vouchers carry no links; any call is a fault of the posting.
class NoLinks : public JournalLinks {
 public:
  void raisePaidAmount(const InvoiceKey&, double) override { fail(); }
  void markPayment(const PaymentKey&) override { fail(); }
  void markInvoice(const InvoiceKey&) override { fail(); }
  void lowerPaidAmount(const InvoiceKey&, double) override { fail(); }
  void unmarkPayment(const PaymentKey&) override { fail(); }
  void unmarkInvoice(const InvoiceKey&) override { fail(); }

 private:
  [[noreturn]] static void fail() { throw std::logic_error("a hand voucher has no links"); }
};

// Voucher `id`: dated in 2024 by the random number, entry number "V<id>", 2 to 8 rows of
// amounts in cents that balance; its document ID says how many lines it has.
VoucherDraft voucher(std::uint32_t id, std::mt19937_64& random) {
  VoucherDraft d;
  d.bookingDate = sys_days(year{2024} / January / 1) + days(random() % 366);
  d.entryNumber = "V" + std::to_string(id);
  const std::size_t rows = 2 + random() % 7;
  d.documentId = "lines " + std::to_string(rows);
  long long balance = 0;
  for (std::size_t r = 0; r + 1 < rows; ++r) {
    const long long cents = 1 + static_cast<long long>(random() % 100000);
    balance += cents;
    d.rows.push_back({"row", "4000", "", "", static_cast<double>(cents) / 100, 0, false});
  }
  d.rows.push_back({"total", "1000", "", "", 0, static_cast<double>(balance) / 100, false});
  return d;
}

struct JournalCheck {
  std::string fault;
  std::set<std::string> vouchers;  // entry numbers
};

// The journal in key order, every voucher whole (as many lines as its document ID says) and
// balanced to the cent.
JournalCheck check(RecordFile& journal) {
  JournalCheck result;
  if (const auto problem = journalOrderProblem(journal)) {
    result.fault = *problem;
    return result;
  }
  const std::vector<Bytes> records = journal.readAll();
  for (std::size_t at = 0; at < records.size();) {
    const JournalLineRecord first = JournalLineRecord::decode(records[at]);
    const std::size_t lines = std::stoul(first.documentId.substr(6));
    long long cents = 0;
    std::size_t found = 0;
    while (at < records.size()) {
      const JournalLineRecord line = JournalLineRecord::decode(records[at]);
      if (!(keyOf(line) == keyOf(first))) break;
      cents += std::llround(line.debit * 100) - std::llround(line.credit * 100);
      ++found;
      ++at;
    }
    const std::string where = first.date + " " + first.entryNumber;
    if (found != lines)
      result.fault =
          where + ": " + std::to_string(found) + " of " + std::to_string(lines) + " lines";
    else if (cents != 0)
      result.fault = where + ": off balance by " + std::to_string(cents) + " cents";
    else if (!result.vouchers.insert(first.entryNumber).second)
      result.fault = where + ": twice";
    if (!result.fault.empty()) return result;
  }
  return result;
}

class VoucherPostingProcessTest : public ::testing::Test {
 protected:
  VoucherPostingProcessTest() { std::filesystem::create_directories(directory()); }
  std::string directory() const { return start_ / "data/ADM1/"; }
  std::unique_ptr<RecordStore> store() const {
    auto result = std::make_unique<RecordStore>(start_.path());
    result->administrationDirectory = directory();
    return result;
  }
  bool post(RecordStore& store, const VoucherDraft& draft) {
    NoLinks links;
    const VoucherPosting posted =
        postVoucher(store, draft, PostingMode::Add, kOpenFrom, {"POSTER", "now"}, links);
    return posted.result == VoucherPosting::Result::Saved;
  }
  // The journal as the next user finds it (the open recovers it), checked.
  JournalCheck reopenedJournal() {
    auto owned = store();
    FileSet set(*owned, "JVO");
    EXPECT_TRUE(set.ok()) << owned->openFailureMessage();
    if (!set.ok()) return {"not opened", {}};
    EXPECT_EQ(owned->file(FileCode::JVO).size() * JournalLineRecord::kSize,
              std::filesystem::file_size(directory() + "book.vlt"));
    return check(owned->file(FileCode::JVO));
  }

  testing::TempDirectory start_;
};

TEST_F(VoucherPostingProcessTest, APosterKilledAtRandomMomentsLeavesWholeBalancedVouchers) {
  std::mt19937_64 random(20261212);
  {
    // A journal of 3000 vouchers to begin with, so that most postings move many lines.
    auto owned = store();
    for (std::uint32_t id = 1; id <= 3000; ++id) ASSERT_TRUE(post(*owned, voucher(id, random)));
  }
  std::set<std::string> returned;
  std::size_t vouchersBefore = 3000;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::mt19937_64 childRandom(random());
    auto owned = store();
    const std::set<std::uint32_t> saved = testing::runKilledWriter(
        [&](std::uint32_t id) { return post(*owned, voucher(id, childRandom)); },
        100000 * static_cast<std::uint32_t>(round + 1), random, 30000);
    for (std::uint32_t id : saved) returned.insert("V" + std::to_string(id));

    const JournalCheck found = reopenedJournal();
    ASSERT_EQ(found.fault, "");
    for (const std::string& entry : returned)
      ASSERT_TRUE(found.vouchers.contains(entry)) << entry << " was posted and is lost";
    EXPECT_GE(found.vouchers.size(), vouchersBefore);
    vouchersBefore = found.vouchers.size();
  }
}

TEST_F(VoucherPostingProcessTest, TwoPostersAtOnceKeepAllTheirVouchers) {
  constexpr std::uint32_t kEach = 500;
  testing::runWritersAtOnce(2, [&](int w) {
    std::mt19937_64 random(static_cast<std::uint64_t>(w) + 5);
    auto owned = store();
    for (std::uint32_t i = 0; i < kEach; ++i) {
      const VoucherDraft draft = voucher(static_cast<std::uint32_t>(w + 1) * 10000 + i, random);
      // The other poster holds the journal: try again, as the user would.
      for (int attempt = 0; !post(*owned, draft); ++attempt)
        if (attempt == 1000) return false;
    }
    return true;
  });
  const JournalCheck found = reopenedJournal();
  ASSERT_EQ(found.fault, "");
  EXPECT_EQ(found.vouchers.size(), 2 * kEach);
}

}  // namespace
}  // namespace tallymoor
