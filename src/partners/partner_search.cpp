#include "partners/partner_search.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "partners/partner_file.h"

namespace tallymoor {
namespace {

// Upper case of a Windows-1252 character: ASCII letters and the accented letters of the
// code page (including š, œ, ž and ÿ, whose capitals lie in the 0x80 row).
char upper1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  switch (byte) {
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

std::string upper1252(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upper1252(c);
  return upper;
}

// The criteria prepared once for a whole pass over the file.
class Matcher {
 public:
  explicit Matcher(const PartnerCriteria& criteria)
      : criteria_(criteria), upperText_(upper1252(criteria.text)) {}

  bool matches(std::int32_t ourNumber, std::string_view theirNumber, std::string_view name,
               std::string_view bankAccount) const {
    if (!criteria_.ourNumber.empty() && criteria_.ourNumber == std::to_string(ourNumber))
      return true;
    if (!criteria_.theirNumber.empty() && criteria_.theirNumber == theirNumber) return true;
    if (!upperText_.empty() && (contains(name) || contains(bankAccount))) return true;
    if (criteria_.empty()) return true;
    return !criteria_.bankAccount.empty() && criteria_.bankAccount == bankAccount;
  }

 private:
  // Whether the upper-cased search text occurs in the upper-cased `text`.
  bool contains(std::string_view text) const {
    auto equalUpper = [](char a, char b) { return upper1252(a) == b; };
    return std::search(text.begin(), text.end(), upperText_.begin(), upperText_.end(),
                       equalUpper) != text.end();
  }

  const PartnerCriteria& criteria_;
  std::string upperText_;
};

bool matchesStored(const Matcher& matcher, const Bytes& bytes) {
  using namespace partner_offset;
  return matcher.matches(ByteReader(bytes).i32(kOurNumber),
                         textView(bytes, kTheirNumber, partner_width::kTheirNumber),
                         textView(bytes, kName, partner_width::kName),
                         textView(bytes, kBankAccountNumber, partner_width::kBankAccountNumber));
}

// The number that `text` names when it is a number's decimal text exactly as a number is
// written ("12", "-3"; not "012" or "+12"), the only texts the our-number criterion matches.
std::optional<std::int32_t> numberOf(const std::string& text) {
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || std::to_string(number) != text) return std::nullopt;
  return number;
}

bool onlyOurNumber(const PartnerCriteria& criteria) {
  return !criteria.ourNumber.empty() && criteria.theirNumber.empty() && criteria.text.empty() &&
         criteria.bankAccount.empty();
}

}  // namespace

bool partnerMatches(const PartnerCriteria& criteria, const PartnerRecord& record) {
  return Matcher(criteria).matches(record.ourNumber, record.theirNumber, record.name,
                                   record.bankAccountNumber);
}

PartnerPage searchPartners(RecordStore& store, PartnerKind kind, const PartnerCriteria& criteria,
                           std::size_t from) {
  PartnerPage page;
  FileSet set(store, partnerFileSet(kind));
  if (!set.ok()) {
    page.opened = false;
    page.message = store.openFailureMessage();
    return page;
  }
  RecordFile& file = store.file(partnerFileCode(kind));
  page.fileEmpty = file.size() == 0;

  if (onlyOurNumber(criteria)) {
    // A number is a place in the file: one seek instead of a pass over every partner.
    if (from > 0) return page;
    const std::optional<std::int32_t> number = numberOf(criteria.ourNumber);
    if (!number) return page;
    std::optional<PartnerRecord> partner = findPartner(file, *number);
    if (partner && partnerMatches(criteria, *partner)) page.rows.push_back(std::move(*partner));
    return page;
  }

  // Sequential reads go through the channel's read-ahead blocks.
  const Matcher matcher(criteria);
  file.seek(from);
  while (!file.eof()) {
    const Bytes bytes = file.read();
    if (!matchesStored(matcher, bytes)) continue;
    page.rows.push_back(PartnerRecord::decode(bytes));
    if (page.rows.size() == kPartnerPageRows) {
      if (!file.eof()) page.nextFrom = file.position();
      break;
    }
  }
  return page;
}

PartnerPage PartnerPager::first(RecordStore& store, PartnerKind kind, PartnerCriteria criteria) {
  kind_ = kind;
  criteria_ = std::move(criteria);
  pageStarts_.clear();
  nextFrom_.reset();
  PartnerPage page = searchPartners(store, kind_, criteria_, 0);
  if (page.opened) {
    pageStarts_.push_back(0);
    nextFrom_ = page.nextFrom;
  }
  return page;
}

PartnerPage PartnerPager::next(RecordStore& store) {
  if (!nextFrom_) return read(store, pageStarts_.empty() ? 0 : pageStarts_.back());
  const std::size_t from = *nextFrom_;
  PartnerPage page = read(store, from);
  if (page.opened) pageStarts_.push_back(from);
  return page;
}

PartnerPage PartnerPager::previous(RecordStore& store) {
  if (pageStarts_.size() <= 1) return read(store, 0);
  const std::size_t from = pageStarts_[pageStarts_.size() - 2];
  PartnerPage page = read(store, from);
  if (page.opened) pageStarts_.pop_back();
  return page;
}

PartnerPage PartnerPager::read(RecordStore& store, std::size_t from) {
  PartnerPage page = searchPartners(store, kind_, criteria_, from);
  // A page that could not be read leaves the paging where it was.
  if (page.opened) nextFrom_ = page.nextFrom;
  return page;
}

}  // namespace tallymoor
