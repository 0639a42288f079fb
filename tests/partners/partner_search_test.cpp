/*
 * Tests partner search over a kind's partner file: `partnerMatches` decides whether one record
 * meets the criteria, `searchPartners` scans the file from a start index and returns up to a
 * hundred whole matching records with `nextFrom` as the index to resume at, and `PartnerPager`
 * keeps that index so it can step forward and back. Each fixture test writes the file through
 * `PartnerAdministration`, searches, then checks the names, the paging flags and that no file set
 * is left open. A counting file system is swapped in around single searches to bound block reads.
 * Empty and damaged files get their own tests.
 */
#include "partners/partner_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "partners/partner_test_support.h"
#include "record-store/file_system.h"

namespace tallymoor {
namespace {

using testing::numberedPartners;
using testing::partner;
using testing::PartnerAdministration;

constexpr auto kCustomer = PartnerKind::Customer;

// Criteria are positional: our number, their number, text, bank account. Each helper fills one of
// them and leaves the rest empty, which counts as not filled in.
PartnerCriteria byNumber(std::string number) { return {std::move(number), "", "", ""}; }
PartnerCriteria byText(std::string text) { return {"", "", std::move(text), ""}; }

// Pages are compared by partner names alone, so an expected page can be written as a list of
// strings.
std::vector<std::string> namesOf(const PartnerPage& page) {
  std::vector<std::string> names;
  for (const PartnerRecord& p : page.rows) names.push_back(p.name);
  return names;
}

// Mirrors the naming of `numberedPartners`; for example (1000, 3) gives "Partner 1000" to "Partner
// 1002".
std::vector<std::string> numberedNames(std::int32_t from, std::int32_t count) {
  std::vector<std::string> names;
  for (std::int32_t n = from; n < from + count; ++n)
    names.push_back("Partner " + std::to_string(n));
  return names;
}

TEST(PartnerMatches, AnyFilledInCriterionThatHoldsMatches) {
  PartnerRecord bankside = partner("Bankside Ltd", 1001, "NL00ABNA0123");
  bankside.theirNumber = "C-77";
  // The name holds a single-byte accented letter and the search uses its capital, so case folding
  // must reach beyond plain ASCII letters.
  PartnerRecord accented = partner("Caf\xE9 Noir", 12, "");
  struct Case {
    const char* name;
    PartnerCriteria criteria;
    const PartnerRecord* record;
    bool matches;
  };
  // The cases set these rules. Our number is compared as decimal text without leading zeros. Their
  // number and the bank account must match exactly and in case. Text is a case-insensitive part of
  // the name or the bank account. Any one filled-in criterion that holds is enough.
  const Case cases[] = {
      {"all empty: every partner", {}, &bankside, true},
      {"our number as decimal text", byNumber("1001"), &bankside, true},
      {"our number with a leading zero", byNumber("01001"), &bankside, false},
      {"another number", byNumber("1002"), &bankside, false},
      {"their number exactly", {"", "C-77", "", ""}, &bankside, true},
      {"their number in other case", {"", "c-77", "", ""}, &bankside, false},
      {"their number in part", {"", "C-7", "", ""}, &bankside, false},
      {"text within the name, any case", byText("sIDe"), &bankside, true},
      {"text within the bank account, any case", byText("abna"), &bankside, true},
      {"text in neither", byText("river"), &bankside, false},
      {"text with an accented capital", byText("CAF\xC9"), &accented, true},
      {"bank account exactly", {"", "", "", "NL00ABNA0123"}, &bankside, true},
      {"bank account in part", {"", "", "", "ABNA"}, &bankside, false},
      {"bank account in other case", {"", "", "", "nl00abna0123"}, &bankside, false},
      {"a wrong number does not stop a matching text", {"5", "", "bank", ""}, &bankside, true},
      {"filled in criteria that all fail", {"5", "X", "river", "NL99"}, &bankside, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(partnerMatches(c.criteria, *c.record), c.matches);
  }
}

class PartnerSearchTest : public ::testing::Test {
 protected:
  PartnerAdministration admin_;
  // Binds to the store inside `admin_`; `admin_` is declared first, so it is built before this
  // reference is taken.
  RecordStore& store_ = admin_.store;
};

TEST_F(PartnerSearchTest, ATextFindsPartnersByNameAndByBankAccountInFileOrder) {
  admin_.write(kCustomer, {partner("Riverside", 1), partner("Bankside Ltd", 2),
                           partner("Hillcrest", 3, "GB29BANK60161331926819"),
                           partner("Meadow", 4, "NL91ABNA0417164300")});
  // Without a start index the search begins at record 0.
  const PartnerPage page = searchPartners(store_, kCustomer, byText("bank"));
  ASSERT_TRUE(page.opened);
  EXPECT_EQ(namesOf(page), (std::vector<std::string>{"Bankside Ltd", "Hillcrest"}));
  // An empty `nextFrom` means no match lies beyond this page.
  EXPECT_FALSE(page.nextFrom.has_value());
  EXPECT_FALSE(page.fileEmpty);
  // The rows are whole partners, not only the searched fields.
  EXPECT_EQ(page.rows[1].address, "1 Hillcrest Road");
  EXPECT_EQ(page.rows[1].ourNumber, 3);
  // The search closes the file set it opened before returning.
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(PartnerSearchTest, AnEmptySearchPagesThroughEveryPartnerAHundredAtATime) {
  admin_.write(kCustomer, numberedPartners(1000, 250));
  PartnerPager pager;
  PartnerPage page = pager.first(store_, kCustomer, {});
  EXPECT_EQ(namesOf(page), numberedNames(1000, 100));
  // Every record matches, so the hundredth match is at index 99 and the next page starts at index
  // 100.
  EXPECT_EQ(page.nextFrom, 100u);
  EXPECT_TRUE(pager.hasNext());
  EXPECT_FALSE(pager.hasPrevious());

  page = pager.next(store_);
  EXPECT_EQ(namesOf(page), numberedNames(1100, 100));
  EXPECT_TRUE(pager.hasPrevious());

  page = pager.next(store_);
  // Of 250 records, the third page holds only the last 50, and paging ends there.
  EXPECT_EQ(namesOf(page), numberedNames(1200, 50));
  EXPECT_FALSE(page.nextFrom.has_value());
  EXPECT_FALSE(pager.hasNext());

  page = pager.previous(store_);
  EXPECT_EQ(namesOf(page), numberedNames(1100, 100));
  EXPECT_TRUE(pager.hasNext());
  page = pager.previous(store_);
  EXPECT_EQ(namesOf(page), numberedNames(1000, 100));
  EXPECT_FALSE(pager.hasPrevious());
  // At the start, previous stays on the first page.
  EXPECT_EQ(namesOf(pager.previous(store_)), numberedNames(1000, 100));
}

TEST_F(PartnerSearchTest, APageEndsAfterItsHundredthMatchAndTheNextReadsOnFromThere) {
  // Every third partner carries "Bankside" in its name.
  std::vector<PartnerRecord> partners = numberedPartners(1, 400);
  // Indices 0, 3, 6 and so on match, so the k-th match (counting from 1) is at index 3(k-1), and
  // the hundredth is at index 297.
  for (std::size_t i = 0; i < partners.size(); i += 3) partners[i].name += " Bankside";
  admin_.write(kCustomer, partners);
  struct Case {
    const char* name;
    std::size_t records;
    std::size_t rows;
    std::optional<std::size_t> nextFrom;
  };
  const Case cases[] = {
      // The 100th match is at index 297: the next page starts just after it.
      {"more matches follow", 400, 100, 298},
      // Exactly a hundred matches, the last one in the last record: no next page.
      {"the hundredth match is the last record", 298, 100, std::nullopt},
      {"fewer than a hundred", 150, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rewrites the file with the first `records` partners of the same list.
    admin_.write(kCustomer,
                 std::vector<PartnerRecord>(partners.begin(), partners.begin() + c.records));
    const PartnerPage page = searchPartners(store_, kCustomer, byText("BANKSIDE"));
    EXPECT_EQ(page.rows.size(), c.rows);
    EXPECT_EQ(page.nextFrom, c.nextFrom);
  }
  // The second page of the 400 starts with the 101st match, partner number 301.
  admin_.write(kCustomer, partners);
  // Starting at 298, the matches are at indices 300 to 399 in steps of three: 34 rows. Index 300
  // holds number 301 because numbering starts at 1.
  const PartnerPage second = searchPartners(store_, kCustomer, byText("BANKSIDE"), 298);
  ASSERT_EQ(second.rows.size(), 34u);
  EXPECT_EQ(second.rows.front().ourNumber, 301);
}

TEST_F(PartnerSearchTest, ASearchByNumberAloneFindsThePartnerAtItsPlace) {
  admin_.write(kCustomer, numberedPartners(1000, 250));
  struct Case {
    const char* name;
    std::string number;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"the first", "1000", {"Partner 1000"}},
      {"in the middle", "1100", {"Partner 1100"}},
      {"the last", "1249", {"Partner 1249"}},
      {"below the start value", "999", {}},
      {"beyond the last record", "1250", {}},
      {"with a leading zero", "01100", {}},
      {"not a number", "abc", {}},
      {"too large for a number", "99999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A number alone is looked up by position, at index number minus the start value held in
    // record 0. For example, 1100 goes to index 100. Leading zeros, non-digits and numbers out of
    // range find nothing.
    const PartnerPage page = searchPartners(store_, kCustomer, byNumber(c.number));
    ASSERT_TRUE(page.opened);
    EXPECT_EQ(namesOf(page), c.found);
    EXPECT_FALSE(page.nextFrom.has_value());
  }
}

// Counts the block reads that reach the file system.
class ReadCounter : public PosixFileSystem {
 public:
  // Counts each read, then passes it unchanged to the real file system.
  ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override {
    ++reads;
    return PosixFileSystem::pread(fd, buffer, count, offset);
  }
  std::size_t reads = 0;
};

TEST_F(PartnerSearchTest, SearchesReadInBlocksAndANumberSearchReadsOnlyItsPartner) {
  admin_.write(kCustomer, numberedPartners(1, 2000));
  struct Case {
    const char* name;
    PartnerCriteria criteria;
    std::size_t rows;
    std::size_t mostReads;
  };
  // `mostReads` is an upper bound. For the full scan, 100 reads over 2000 records means an average
  // of at least twenty records per read.
  const Case cases[] = {
      // Record 0 for the start value, then the partner's own record.
      {"number alone", byNumber("1900"), 1, 2},
      // A page of 100 records: a few read-ahead blocks, not a read per record.
      {"all empty", {}, 100, 5},
      // The whole file of 2000 records (3.2 MB) in blocks.
      {"a text near the end", byText("Partner 1999"), 1, 2000 / 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadCounter counter;
    setFileSystem(&counter);
    const PartnerPage page = searchPartners(store_, kCustomer, c.criteria);
    // Set back before `counter` goes out of scope, so the store never keeps a pointer to a
    // destroyed object.
    setFileSystem(nullptr);
    EXPECT_EQ(page.rows.size(), c.rows);
    EXPECT_LE(counter.reads, c.mostReads);
  }
}

TEST_F(PartnerSearchTest, AnEmptyFileSaysSo) {
  // An empty file reports `fileEmpty` whatever the criteria, and still counts as opened.
  for (const PartnerCriteria& criteria : {PartnerCriteria{}, byNumber("1"), byText("x")}) {
    SCOPED_TRACE(criteria.ourNumber + "/" + criteria.text);
    const PartnerPage page = searchPartners(store_, kCustomer, criteria);
    ASSERT_TRUE(page.opened);
    EXPECT_TRUE(page.fileEmpty);
    EXPECT_TRUE(page.rows.empty());
  }
  admin_.write(kCustomer, numberedPartners(1, 1));
  const PartnerPage nothing = searchPartners(store_, kCustomer, byText("nobody"));
  // A file with records but no match is not empty, so callers can tell "no matches" apart from "no
  // partners".
  EXPECT_FALSE(nothing.fileEmpty);
  EXPECT_TRUE(nothing.rows.empty());
}

TEST_F(PartnerSearchTest, AFileThatCannotBeOpenedGivesTheMessageAndKeepsThePaging) {
  admin_.write(kCustomer, numberedPartners(1, 150));
  PartnerPager pager;
  ASSERT_EQ(pager.first(store_, kCustomer, {}).rows.size(), 100u);
  // The file turns damaged between two pages.
  testing::writeFile(admin_.fileOfKind(kCustomer), testing::fileOf(numberedPartners(1, 150)) + "x");
  const PartnerPage failed = pager.next(store_);
  EXPECT_FALSE(failed.opened);
  EXPECT_NE(failed.message.find("is damaged"), std::string::npos) << failed.message;
  EXPECT_TRUE(failed.rows.empty());
  // A failed page leaves the pager where it was. Next is still available, and previous is not,
  // because the failed page was never reached.
  EXPECT_TRUE(pager.hasNext());
  EXPECT_FALSE(pager.hasPrevious());
  // Mended, the same next page follows.
  admin_.write(kCustomer, numberedPartners(1, 150));
  // After the file is mended, the same next call resumes at index 100, which gives partners 101 to
  // 150.
  EXPECT_EQ(namesOf(pager.next(store_)), numberedNames(101, 50));
}

}  // namespace
}  // namespace tallymoor
