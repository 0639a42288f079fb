/*
 * Builds a temporary administration for the report benchmarks: the constructor writes a journal
 * file of two-line vouchers in date and entry order, fills a two-category chart of accounts in
 * memory, and counts the lines per account as it writes them. The caller's AccountChoice picks
 * each line's account from the shared random generator, so the same seed gives the same books.
 */
#pragma once
// A generated administration for the report benchmarks: a journal of two-line vouchers spread
// evenly over 2024 in key order, and a chart of accounts numbered from 1000 in a balance-sheet
// and a profit-and-loss category. Each benchmark chooses the account of a voucher's lines.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "journal/blank_padded_text.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "records/journal_line_record.h"
#include "support/temp_directory.h"

namespace tallymoor {

struct GeneratedBooks {
  // The account number of a voucher's debit (first) or credit line.
  using AccountChoice = std::function<std::string(std::mt19937& random, bool debitLine)>;

  GeneratedBooks(std::size_t lines, int accountCount, unsigned seed, const AccountChoice& account)
      : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    std::ofstream journal(journalPath(), std::ios::binary);
    std::mt19937 random(seed);
    const std::chrono::sys_days first = std::chrono::sys_days(
        Date{std::chrono::year(2024), std::chrono::month(1), std::chrono::day(1)});
    // Rounds up so the last voucher still falls in 2024: for 1,000,000 lines, 500,000 / 366 + 1 =
    // 1,367 a day, and voucher 499,999 lands on day 365, the 31st of December.
    const std::size_t vouchersPerDay = lines / 2 / 366 + 1;
    auto write = [&](const JournalLineRecord& line) {
      const Bytes bytes = line.encode();
      journal.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::streamsize>(bytes.size()));
      // Counted by the number without its blank padding, so a benchmark can look up an account as
      // "1000".
      ++linesOf[std::string(withoutTrailingBlanks(line.accountNumber))];
    };
    for (std::size_t v = 0; v < lines / 2; ++v) {
      JournalLineRecord line;
      line.date = DateToText(Date{first + std::chrono::days(v / vouchersPerDay)});
      line.entryNumber = std::to_string(100000 + v % vouchersPerDay);
      line.journalName = "Bank";
      line.lineText = blankPadded("Voucher " + line.entryNumber, JournalLineRecord::kLineTextWidth);
      // The debit choice is drawn before the amount and the credit choice after it; changing this
      // order changes the books a seed gives.
      line.accountNumber = blankPadded(account(random, true), 15);
      // From 0.01 to 1,000.00 in cents.
      line.debit = 0.01 * static_cast<double>(1 + random() % 100000);
      write(line);
      // The credit line reuses the debit line's fields, with the same amount moved to credit.
      line.accountNumber = blankPadded(account(random, false), 15);
      line.credit = line.debit;
      line.debit = 0;
      write(line);
    }
    categories = {GlCategoryRecord{}, GlCategoryRecord{}};
    categories[0].name = "Balance";
    categories[0].kind = kBalanceSheetKind;
    categories[1].name = "Result";
    categories[1].kind = kProfitAndLossKind;
    for (int a = 0; a < accountCount; ++a) {
      GlAccountRecord chartAccount;
      chartAccount.number = std::to_string(1000 + a);
      chartAccount.caption = "Account " + chartAccount.number;
      // With 150 accounts, 1000 to 1074 are balance-sheet and 1075 to 1149 profit-and-loss
      // accounts.
      chartAccount.category = a < accountCount / 2 ? "Balance" : "Result";
      chartAccount.type = a % 2 ? "C" : "D";
      chartAccount.startDate = "20200101";
      accounts.push_back(chartAccount);
    }
  }
  std::string journalPath() const { return start / "data/A/book.vlt"; }

  // Must stay declared before store, which is built from its path.
  testing::TempDirectory start;
  RecordStore store;
  std::vector<GlCategoryRecord> categories;
  std::vector<GlAccountRecord> accounts;
  // How many lines each account holds.
  std::map<std::string, std::size_t> linesOf;
};

}  // namespace tallymoor
