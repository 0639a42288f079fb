#pragma once
// Searching a partner file: the criteria of the partner form, one page of at most 100
// matches at a time. A page remembers the index where it stopped, so the next page reads on
// from there instead of counting matches again from the start; a search by our number alone
// reads that one record.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partners/partner_kind.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/partner_record.h"

namespace tallymoor {

inline constexpr std::size_t kPartnerPageRows = 100;

struct PartnerCriteria {
  std::string ourNumber;    // the number as decimal text
  std::string theirNumber;  // equal to the record's exactly
  std::string text;         // within the name or the bank account number, ignoring case
  std::string bankAccount;  // equal to the record's bank account number exactly
  bool empty() const {
    return ourNumber.empty() && theirNumber.empty() && text.empty() && bankAccount.empty();
  }
};

// How another form's search key is used: in all four criteria (the invoice page's partner
// selection) or as our number alone (the payment page's partner search).
enum class PartnerKeyUse { EveryCriterion, OurNumber };

// Whether a record matches: any one of the criteria that is filled in holds; with none
// filled in every record matches.
bool partnerMatches(const PartnerCriteria& criteria, const PartnerRecord& record);

struct PartnerPage : FileOutcome {
  bool fileEmpty = false;
  std::vector<PartnerRecord> rows;  // in file order, at most kPartnerPageRows
  // Where the next page starts reading; none when this page read to the end of the file.
  std::optional<std::size_t> nextFrom;
};

// Opens the kind's file, reads matches from record `from` on (in block reads, never a system
// call per record) until a page is full or the file ends, and closes the file.
[[nodiscard]] PartnerPage searchPartners(RecordStore& store, PartnerKind kind,
                                         const PartnerCriteria& criteria, std::size_t from = 0);

// The paging of one search: the first page, then next and previous pages by the places
// where the pages began.
class PartnerPager {
 public:
  // A new search: forgets the earlier pages and reads the first.
  PartnerPage first(RecordStore& store, PartnerKind kind, PartnerCriteria criteria);
  // The page after the last one read; only when it has one.
  PartnerPage next(RecordStore& store);
  // The page before the last one read (the first page again at the start).
  PartnerPage previous(RecordStore& store);
  bool hasNext() const { return nextFrom_.has_value(); }
  bool hasPrevious() const { return pageStarts_.size() > 1; }

 private:
  PartnerPage read(RecordStore& store, std::size_t from);
  PartnerKind kind_ = PartnerKind::Customer;
  PartnerCriteria criteria_;
  std::vector<std::size_t> pageStarts_;  // where each page up to the current one began
  std::optional<std::size_t> nextFrom_;
};

}  // namespace tallymoor
