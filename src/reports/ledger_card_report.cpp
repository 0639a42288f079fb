#include "reports/ledger_card_report.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

#include "journal/blank_padded_text.h"
#include "record-store/conversions.h"
#include "records/journal_line_record.h"
#include "reports/account_placement.h"
#include "reports/freeze_file.h"
#include "reports/journal_list_rows.h"
#include "reports/period_labels.h"
#include "reports/report_writer.h"

namespace tallymoor {
namespace {

constexpr int kLedgerCardReport = 3;

bool isBalanceSheetKind(std::string_view kind) { return !kind.empty() && kind.front() == 'B'; }

// What decides the sides and the bands of an account's card.
struct CardFacts {
  char side = 'C';  // accountSide of the type letter
  bool balanceSheet = false;
  Money opening;  // on the side the label names
};

CardFacts cardFacts(const LedgerCardRequest& request, const std::string& number) {
  CardFacts facts;
  if (request.chart) {
    const auto account = std::find_if(
        request.chart->begin(), request.chart->end(),
        [&](const GlAccountRecord& a) { return withoutTrailingBlanks(a.number) == number; });
    if (account != request.chart->end()) {
      facts.side = accountSide(account->type);
      if (request.categories) {
        const auto category =
            std::find_if(request.categories->begin(), request.categories->end(),
                         [&](const GlCategoryRecord& c) { return c.name == account->category; });
        if (category != request.categories->end())
          facts.balanceSheet = isBalanceSheetKind(category->kind);
      }
    }
  }
  const std::optional<FreezeRecord>& previous = request.period.previousFreeze;
  const FreezeAccountEntry* entry =
      previous && !number.empty() ? freezeEntryOf(*previous, number) : nullptr;
  if (!entry) return facts;  // no balance carried: the card opens at zero
  facts.side = accountSide(entry->typeLetter);
  facts.balanceSheet = isBalanceSheetKind(entry->categoryKind);
  const std::string_view periodNumber = periodNumberOf(previous->periodLabel);
  const bool closedBookYear =
      !periodNumber.empty() && periodNumber == periodCountOf(previous->periodLabel);
  // After a year end the income statement starts again from zero.
  if (!facts.balanceSheet && closedBookYear) return facts;
  facts.opening = Money::of(entry->closingNormal) - Money::of(entry->closingOpposite);
  return facts;
}

bool opensOnDebit(char side) { return side == 'D' || side == 'T'; }

// One account's journal lines of the period, in journal order.
using CardLines = std::vector<JournalListRow>;

// Makes the cards, one account after another, into one writer.
class CardPrinter {
 public:
  CardPrinter(const ReportTemplate& reportTemplate, const TagValues& commonValues,
              const LedgerCardRequest& request)
      : request_(request),
        writer_(reportTemplate, reportPageBudget(kLedgerCardReport), commonValues) {}

  // The report without any card: no account, or an empty journal (the first account's
  // heading only).
  PrintedReport withoutCards() {
    TagValues heading = listSubheaderValues(request_.period, {}, {});
    if (!request_.accounts.empty()) {
      const LedgerCardAccount& first = request_.accounts.front();
      heading = listSubheaderValues(request_.period, first.number, first.caption);
      writer_.start(Band::Subheader1, heading);
    }
    return finish(PageValues{listSumValues(Money(), Money(), heading), Band::Subheader1, heading});
  }

  // Starts the card of account `index` of the request: its heading on the first card (the
  // others get theirs as the card before ends), its opening line.
  void beginCard(std::size_t index) {
    const LedgerCardAccount& account = request_.accounts[index];
    heading_ = listSubheaderValues(request_.period, account.number, account.caption);
    if (index == 0) writer_.start(Band::Subheader1, heading_);
    facts_ = cardFacts(request_, account.number);
    debitSum_ = creditSum_ = Money();

    JournalListRow opening;
    opening.date = request_.period.bounds.periodStart;
    opening.description = account.caption;
    opening.accountNumber = account.number;
    opening.accountName = account.caption;
    opening.showsEntry = false;
    opening.label = opensOnDebit(facts_.side) ? RowLabel::Debit : RowLabel::Credit;
    (opening.label == RowLabel::Debit ? opening.debit : opening.credit) = facts_.opening;
    print(opening, facts_.balanceSheet ? Band::FromBS : Band::FromPL);
  }

  void printLine(const JournalListRow& line) { print(line, Band::Detail1); }

  // The closing line, which brings both sums to the same total; the last card ends the
  // report, any other one its group.
  void endCard(std::size_t index) {
    const LedgerCardAccount& account = request_.accounts[index];
    JournalListRow closing;
    closing.date = shiftDateText(request_.period.bounds.periodEnd, -1);
    closing.description = account.caption;
    closing.showsEntry = false;
    if (facts_.side != 'C' && facts_.side != 'P') {
      closing.credit = debitSum_ - creditSum_;
      closing.label = RowLabel::Credit;
    } else {
      closing.debit = creditSum_ - debitSum_;
      closing.label = RowLabel::Debit;
    }
    print(closing, facts_.balanceSheet ? Band::ToBS : Band::ToPL);

    const PageValues total = pageValues();
    if (index + 1 < request_.accounts.size()) {
      const LedgerCardAccount& next = request_.accounts[index + 1];
      const TagValues nextHeading = listSubheaderValues(request_.period, next.number, next.caption);
      writer_.endGroup(total, PageValues{{}, Band::Subheader1, nextHeading});
    } else {
      closingTotal_ = total;
    }
  }

  PrintedReport finish() { return finish(closingTotal_); }

 private:
  void print(const JournalListRow& row, Band band) {
    debitSum_ += row.debit;
    creditSum_ += row.credit;
    setJournalListRowValues(row, rowValues_);
    // The running sums are written out only when a page breaks.
    writer_.printRowLazily(
        rowValues_, [this] { return pageValues(); }, band);
  }
  PageValues pageValues() const {
    return PageValues{listSumValues(debitSum_, creditSum_, heading_), Band::Subheader1, heading_};
  }
  PrintedReport finish(const PageValues& total) {
    std::string rtf = writer_.finish(total);
    return {std::move(rtf), writer_.problems(), writer_.pageCount()};
  }

  const LedgerCardRequest& request_;
  ReportWriter writer_;
  Money debitSum_;
  Money creditSum_;
  PageValues closingTotal_;
  TagValues rowValues_;
  // The card being printed.
  TagValues heading_;
  CardFacts facts_;
};

// Reads the period's lines once, handing each line of a wanted account with its label to
// `take(accountIndex, line, label)`. A "! SYSTEM" line is labelled credit when the line just
// before it is a "! SYSTEM" line of the same date, debit otherwise.
template <typename Take>
void scanPeriod(RecordFile& journal, const LineRange& range,
                const std::unordered_map<std::string_view, std::size_t>& accountIndex, Take take) {
  // A single card needs no table: one comparison per line instead of a hash and a lookup.
  const bool single = accountIndex.size() == 1;
  const std::string_view onlyAccount = single ? accountIndex.begin()->first : std::string_view();
  journal.seek(range.first);
  bool previousSystem = false;
  std::array<char, JournalLineRecord::kDateWidth> previousDate{};
  std::size_t previousDateSize = 0;
  for (std::size_t p = range.first; p < range.end; ++p) {
    const std::span<const std::uint8_t> line = journal.readInPlace();
    const std::string_view date = lineDate(line);
    const bool system = isSystemLine(lineEntryNumber(line));
    const RowLabel label =
        !system ? RowLabel::None
        : previousSystem && std::string_view(previousDate.data(), previousDateSize) == date
            ? RowLabel::Credit
            : RowLabel::Debit;
    previousSystem = system;
    previousDateSize = std::min(date.size(), previousDate.size());
    std::copy_n(date.data(), previousDateSize, previousDate.data());
    const std::string_view account = lineAccountNumber(line);
    if (single) {
      if (account == onlyAccount) take(0, line, label);
      continue;
    }
    const auto found = accountIndex.find(account);
    if (found != accountIndex.end()) take(found->second, line, label);
  }
}

}  // namespace

PrintedReport printLedgerCards(const ReportTemplate& reportTemplate, const TagValues& commonValues,
                               const LedgerCardRequest& request, RecordFile& journal) {
  auto progress = [&](int percent) {
    if (request.progress) request.progress(percent);
  };
  progress(0);
  CardPrinter printer(reportTemplate, commonValues, request);
  const std::size_t count = request.accounts.size();
  if (count == 0 || journal.size() == 0) {
    PrintedReport report = printer.withoutCards();
    progress(100);
    return report;
  }

  const PeriodBounds& bounds = request.period.bounds;
  const LineRange range = linesBetween(journal, bounds.periodStart, bounds.periodEnd);
  std::unordered_map<std::string_view, std::size_t> accountIndex;
  for (std::size_t i = 0; i < count; ++i)
    accountIndex.emplace(withoutTrailingBlanks(request.accounts[i].number), i);

  // How many lines each card holds, to take the accounts in batches that fit in memory.
  std::vector<std::size_t> lineCounts(count, 0);
  if (count > 1)
    scanPeriod(journal, range, accountIndex,
               [&](std::size_t i, std::span<const std::uint8_t>, RowLabel) { ++lineCounts[i]; });

  std::size_t done = 0;
  while (done < count) {
    std::size_t batchEnd = done + 1;
    std::size_t batchLines = lineCounts[done];
    while (batchEnd < count && batchLines + lineCounts[batchEnd] <= request.linesInMemory)
      batchLines += lineCounts[batchEnd++];

    if (batchEnd == done + 1) {
      // A card of its own: printed as the period is read, whatever its length.
      printer.beginCard(done);
      if (count == 1 || batchLines > 0) {
        scanPeriod(journal, range, accountIndex,
                   [&](std::size_t i, std::span<const std::uint8_t> line, RowLabel label) {
                     if (i != done) return;
                     JournalListRow row = journalListRow(line);
                     row.label = label;
                     printer.printLine(row);
                   });
      }
      printer.endCard(done);
      progress(static_cast<int>((done + 1) * 100 / count));
    } else {
      std::vector<CardLines> cards(batchEnd - done);
      if (batchLines > 0) {
        scanPeriod(journal, range, accountIndex,
                   [&](std::size_t i, std::span<const std::uint8_t> line, RowLabel label) {
                     if (i < done || i >= batchEnd) return;
                     JournalListRow row = journalListRow(line);
                     row.label = label;
                     cards[i - done].push_back(std::move(row));
                   });
      }
      for (std::size_t i = done; i < batchEnd; ++i) {
        printer.beginCard(i);
        for (const JournalListRow& row : cards[i - done]) printer.printLine(row);
        printer.endCard(i);
        cards[i - done] = {};
        progress(static_cast<int>((i + 1) * 100 / count));
      }
    }
    done = batchEnd;
  }
  return printer.finish();
}

}  // namespace tallymoor
