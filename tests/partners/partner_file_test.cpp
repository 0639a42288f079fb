/*
 * Exercises storePartner, lookUpPartner, findPartner and partnerStartValue on the customer and
 * supplier files of a test administration. A partner's number is its record position plus the
 * number of the first record, so an empty file can only be appended to when given a start value.
 * The tests cover refusals that must leave the file byte for byte unchanged, open failures and
 * their messages, and two store objects appending to the same file. They also inject an I/O error
 * at every file system call to check that a broken-off store leaves either the old or the new
 * contents. Each store or lookup opens and closes its own file set unless the caller already holds
 * one.
 */
#include "partners/partner_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "partners/partner_test_support.h"
#include "record-store/system_error.h"
#include "support/faulty_file_system.h"
#include "support/lock_holder.h"

namespace tallymoor {
namespace {

using testing::numberedPartners;
using testing::partner;
using testing::PartnerAdministration;

constexpr auto kCustomer = PartnerKind::Customer;
constexpr auto kSupplier = PartnerKind::Supplier;

// An append may carry a start value; the tests show it only counts when the file is empty. The
// trailing number is unused for appends.
PartnerStoreIntent append(std::optional<std::int32_t> startValue = std::nullopt) {
  return {PartnerStoreIntent::Kind::Append, startValue, 0};
}
// A replace names the number of an existing partner whose record is overwritten in place.
PartnerStoreIntent replace(std::int32_t number) {
  return {PartnerStoreIntent::Kind::Replace, std::nullopt, number};
}

// store_ is bound to admin_'s store, which works because admin_ is declared first and so is
// constructed before the reference is bound.
class PartnerFileTest : public ::testing::Test {
 protected:
  PartnerAdministration admin_;
  RecordStore& store_ = admin_.store;
};

// The first record takes the start value, and each later one takes that number plus its index,
// giving 1000, 1001, 1002. The 7 given to the third append is ignored.
TEST_F(PartnerFileTest, TheFirstPartnerTakesTheStartValueAndTheNextOnesFollowByPlace) {
  const PartnerStore first = storePartner(store_, kCustomer, partner("Alpha"), append(1000));
  ASSERT_EQ(first.result, PartnerStore::Result::Stored);
  EXPECT_EQ(first.number, 1000);
  // Later appends need no start value; one given anyway changes nothing.
  EXPECT_EQ(storePartner(store_, kCustomer, partner("Beta"), append()).number, 1001);
  const PartnerStore third = storePartner(store_, kCustomer, partner("Gamma"), append(7));
  ASSERT_EQ(third.result, PartnerStore::Result::Stored);
  EXPECT_EQ(third.number, 1002);
  // A store opens and then closes its own set, so none stays open afterwards.
  EXPECT_FALSE(store_.isSetOpen());

  ASSERT_EQ(admin_.records(kCustomer), 3u);
  EXPECT_EQ(admin_.recordAt(kCustomer, 2).name, "Gamma");
  EXPECT_EQ(admin_.recordAt(kCustomer, 2).ourNumber, 1002);
  EXPECT_EQ(admin_.recordAt(kCustomer, 0).ourNumber, 1000);
  // No rollback copy stays behind a finished store.
  EXPECT_FALSE(testing::fileExists(admin_.fileOfKind(kCustomer) + ".rollback"));
}

// Each refused case still reports the file as opened, because the refusal comes after a successful
// open. Nothing is written, and the set is closed again.
TEST_F(PartnerFileTest, AnEmptyFileWritesNothingWithoutAStartValueOfAtLeastOne) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> startValue;
    PartnerStore::Result result;
  };
  const Case cases[] = {
      {"no start value", std::nullopt, PartnerStore::Result::NeedsStartValue},
      {"0 is the number of the other receipt or payment", 0, PartnerStore::Result::BadStartValue},
      {"-1 means no partner", -1, PartnerStore::Result::BadStartValue},
      {"negative", -5, PartnerStore::Result::BadStartValue},
      {"the least", std::numeric_limits<std::int32_t>::min(), PartnerStore::Result::BadStartValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PartnerStore stored =
        storePartner(store_, kCustomer, partner("Alpha"), append(c.startValue));
    EXPECT_TRUE(stored.opened);
    EXPECT_EQ(stored.result, c.result);
    EXPECT_EQ(admin_.contents(kCustomer), "");
    EXPECT_FALSE(store_.isSetOpen());
  }
  // All the refusals left the file empty, so a start value of 1 still applies here and yields
  // number 1.
  EXPECT_EQ(storePartner(store_, kCustomer, partner("Alpha"), append(1)).number, 1);
}

// The only record already has the greatest int32 number, so there is no number left for a next
// record. The append is refused as a bad start value.
TEST_F(PartnerFileTest, AnAppendPastTheGreatestNumberIsRefusedAndWritesNothing) {
  admin_.write(kCustomer, numberedPartners(std::numeric_limits<std::int32_t>::max(), 1));
  const std::string before = admin_.contents(kCustomer);
  const PartnerStore stored = storePartner(store_, kCustomer, partner("One too many"), append());
  EXPECT_EQ(stored.result, PartnerStore::Result::BadStartValue);
  EXPECT_EQ(admin_.contents(kCustomer), before);
}

TEST_F(PartnerFileTest, TwoCopiesThatBothStoreTheFirstPartnerAppendOneAfterTheOther) {
  // Both copies saw an empty file and asked their user for a start value.
  const PartnerStore mine = storePartner(store_, kCustomer, partner("Mine"), append(1000));
  // A second RecordStore on the same directory, pointed at the same administration, stands in for
  // another running copy.
  RecordStore otherCopy(admin_.dir.path());
  otherCopy.administrationDirectory = store_.administrationDirectory;
  // By the time this copy stores, the file already holds "Mine", so its start value 1 is ignored
  // and it gets 1001.
  const PartnerStore theirs = storePartner(otherCopy, kCustomer, partner("Theirs"), append(1));
  ASSERT_EQ(theirs.result, PartnerStore::Result::Stored);
  EXPECT_EQ(mine.number, 1000);
  EXPECT_EQ(theirs.number, 1001);
  ASSERT_EQ(admin_.records(kCustomer), 2u);
  EXPECT_EQ(admin_.recordAt(kCustomer, 0).name, "Mine");
  EXPECT_EQ(admin_.recordAt(kCustomer, 1).name, "Theirs");
  EXPECT_EQ(admin_.recordAt(kCustomer, 1).ourNumber, 1001);
}

// Replacing 1001 rewrites index 1 only. The record's fields, such as companyName, are stored as
// given, and the neighbours at 1000 and 1002 keep their contents.
TEST_F(PartnerFileTest, AReplaceWritesTheLoadedPartnerAtItsOwnPlace) {
  admin_.write(kCustomer, numberedPartners(1000, 3));
  PartnerRecord changed = partner("Beta renamed");
  changed.companyName = "kept as read";
  const PartnerStore stored = storePartner(store_, kCustomer, changed, replace(1001));
  ASSERT_EQ(stored.result, PartnerStore::Result::Stored);
  EXPECT_EQ(stored.number, 1001);
  ASSERT_EQ(admin_.records(kCustomer), 3u);
  EXPECT_EQ(admin_.recordAt(kCustomer, 1).name, "Beta renamed");
  EXPECT_EQ(admin_.recordAt(kCustomer, 1).ourNumber, 1001);
  EXPECT_EQ(admin_.recordAt(kCustomer, 1).companyName, "kept as read");
  EXPECT_EQ(admin_.recordAt(kCustomer, 0).name, "Partner 1000");
  EXPECT_EQ(admin_.recordAt(kCustomer, 2).name, "Partner 1002");
}

TEST_F(PartnerFileTest, AReplaceOfANumberOutsideTheFileIsRefusedAndWritesNothing) {
  struct Case {
    const char* name;
    std::size_t records;
    std::int32_t number;
  };
  // Only numbers from 1000 to 1002 exist once the file is written. Every other value, including -1
  // and the int32 extremes, must report NoSuchPartner.
  const Case cases[] = {
      {"empty file", 0, 1000},
      {"below the start value", 3, 999},
      {"just beyond the last record", 3, 1003},
      {"far beyond the last record", 3, 5000},
      {"no partner", 3, -1},
      {"the greatest number", 3, std::numeric_limits<std::int32_t>::max()},
      {"the least number", 3, std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rewrites the file first, so earlier cases cannot affect it.
    admin_.write(kCustomer, numberedPartners(1000, c.records));
    const std::string before = admin_.contents(kCustomer);
    const PartnerStore stored =
        storePartner(store_, kCustomer, partner("Ghost"), replace(c.number));
    EXPECT_EQ(stored.result, PartnerStore::Result::NoSuchPartner);
    // No phantom partners: the file keeps its length and every byte.
    EXPECT_EQ(admin_.contents(kCustomer), before);
  }
}

TEST_F(PartnerFileTest, ALookUpFindsOnlyTheRecordAtTheNumbersPlace) {
  struct Case {
    const char* name;
    std::size_t records;
    std::int32_t number;
    std::optional<std::string> found;
  };
  // Only numbers inside the range of the written records are found. Zero and the int32 extremes
  // fall outside the range starting at 1000.
  const Case cases[] = {
      {"empty file", 0, 1000, std::nullopt},
      {"the first", 3, 1000, "Partner 1000"},
      {"the last", 3, 1002, "Partner 1002"},
      {"below the start value", 3, 999, std::nullopt},
      {"beyond the last record", 3, 1003, std::nullopt},
      {"0, the other receipt or payment", 3, 0, std::nullopt},
      {"the greatest number", 3, std::numeric_limits<std::int32_t>::max(), std::nullopt},
      {"the least number", 3, std::numeric_limits<std::int32_t>::min(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    admin_.write(kCustomer, numberedPartners(1000, c.records));
    const PartnerLookup lookup = lookUpPartner(store_, kCustomer, c.number);
    // A miss is not an open failure: the lookup still reports the file as opened. fileEmpty is
    // true only when the file has zero records.
    ASSERT_TRUE(lookup.opened);
    EXPECT_EQ(lookup.fileEmpty, c.records == 0);
    ASSERT_EQ(lookup.partner.has_value(), c.found.has_value());
    if (c.found) {
      EXPECT_EQ(lookup.partner->name, *c.found);
      EXPECT_EQ(lookup.partner->ourNumber, c.number);
    }
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(PartnerFileTest, FindPartnerWorksInsideTheCallersSet) {
  admin_.write(kSupplier, numberedPartners(40, 2));
  // The caller opens the supplier file together with the GL account file. The functions below then
  // work on the already open RecordFile.
  ASSERT_EQ(store_.OpenFileSet("SUP;GLA"), RecordStore::kOk);
  RecordFile& file = store_.file(FileCode::SUP);
  // The start value is the number of the first record, here 40. With two records, 42 is past the
  // end.
  EXPECT_EQ(partnerStartValue(file), 40);
  ASSERT_TRUE(findPartner(file, 41).has_value());
  EXPECT_EQ(findPartner(file, 41)->name, "Partner 41");
  EXPECT_FALSE(findPartner(file, 42).has_value());
  // A lookup inside the set nests and leaves the set open for its owner.
  EXPECT_TRUE(lookUpPartner(store_, kSupplier, 40).partner.has_value());
  EXPECT_TRUE(store_.isOpen(FileCode::SUP));
  // The set belongs to this test, so it closes it itself.
  store_.CloseFileSet();
}

TEST_F(PartnerFileTest, TheFileDecidesTheRelationshipTypeAndSupplierNeverCarriesSup) {
  struct Case {
    const char* name;
    PartnerKind kind;
    std::string given;
    std::string stored;
  };
  // The kind decides the stored type: customers always get "CUS" and suppliers "VEN", whatever was
  // given, including "SUP" and an empty string.
  const Case cases[] = {
      {"customer", kCustomer, "CUS", "CUS"},
      {"supplier", kSupplier, "VEN", "VEN"},
      {"supplier given the file code", kSupplier, "SUP", "VEN"},
      {"supplier given the customer type", kSupplier, "CUS", "VEN"},
      {"customer given nothing", kCustomer, "", "CUS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartnerRecord p = partner("Typed");
    p.relationshipType = c.given;
    // The start value 1 only matters for the first store into each file. Later cases append after
    // it, so the lookup uses the returned number.
    const PartnerStore stored = storePartner(store_, c.kind, p, append(1));
    ASSERT_EQ(stored.result, PartnerStore::Result::Stored);
    EXPECT_EQ(lookUpPartner(store_, c.kind, stored.number).partner->relationshipType, c.stored);
  }
}

// Each kind has its own file and its own numbering, so both can hold a partner number 5.
TEST_F(PartnerFileTest, CustomerAndSupplierWithTheSameNumberAreDifferentPartners) {
  ASSERT_EQ(storePartner(store_, kCustomer, partner("Customer five"), append(5)).number, 5);
  ASSERT_EQ(storePartner(store_, kSupplier, partner("Supplier five"), append(5)).number, 5);
  EXPECT_EQ(lookUpPartner(store_, kCustomer, 5).partner->name, "Customer five");
  EXPECT_EQ(lookUpPartner(store_, kSupplier, 5).partner->name, "Supplier five");
  EXPECT_EQ(admin_.records(kCustomer), 1u);
  EXPECT_EQ(admin_.records(kSupplier), 1u);
}

TEST_F(PartnerFileTest, AFileThatCannotBeOpenedGivesTheRecordStoresMessageAndStaysAsItWas) {
  struct Case {
    const char* name;
    std::string contents;  // of the customer file
    mode_t mode;
    bool locked;
    std::string message;
  };
  // A file of two whole records; the damaged case appends three stray bytes so its size is no
  // longer a whole number of records.
  const std::string whole = testing::fileOf(numberedPartners(1, 2));
  const Case cases[] = {
      {"damaged: not a whole number of records", whole + "xyz", 0666, false,
       admin_.fileOfKind(kCustomer) + " is damaged"},
      {"access denied", whole, 0444, false,
       "IO errorcode: cus5  " + systemErrorText(kAccessDenied)},
      {"in use by another copy", whole, 0666, true, "File(s) in use, try again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = admin_.fileOfKind(kCustomer);
    testing::writeFile(path, c.contents);
    ::chmod(path.c_str(), c.mode);
    // Only the locked case starts a child process that holds a lock on the file; the others leave
    // holder at 0.
    const pid_t holder = c.locked ? testing::holdLockInChild(path, 7.0) : 0;
    PartnerStore stored;
    PartnerLookup lookup;
    {
      // The read-only mode can only deny access when running without privileges that bypass file
      // modes, hence the scope.
      testing::AsUnprivilegedUser unprivileged;
      stored = storePartner(store_, kCustomer, partner("New"), append(1));
      // Not again for the locked file: its holder would have ended meanwhile.
      if (!c.locked) lookup = lookUpPartner(store_, kCustomer, 1);
    }
    if (holder > 0) {
      ::kill(holder, SIGKILL);
      testing::waitForChild(holder);
    }
    EXPECT_FALSE(stored.opened);
    EXPECT_EQ(stored.result, PartnerStore::Result::NotOpened);
    // rfind with position 0 tests that the message starts with the expected text; anything after
    // that prefix is not checked.
    EXPECT_EQ(stored.message.rfind(c.message, 0), 0u) << stored.message;
    if (!c.locked) {
      EXPECT_FALSE(lookup.opened);
      EXPECT_FALSE(lookup.partner.has_value());
    }
    // A failed open must not have changed the file in any way.
    EXPECT_EQ(testing::readFile(path), c.contents);
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(PartnerFileTest, AMissingAdministrationDirectoryIsAnOpenFailureThatCreatesNothing) {
  // With the administration directory gone, the open fails with a path-not-found message. The last
  // check shows the failed store did not create the directory either.
  std::filesystem::remove_all(store_.administrationDirectory);
  const PartnerStore stored = storePartner(store_, kCustomer, partner("New"), append(1));
  EXPECT_FALSE(stored.opened);
  EXPECT_EQ(stored.result, PartnerStore::Result::NotOpened);
  EXPECT_EQ(stored.message, "IO errorcode: cus3  " + systemErrorText(kPathNotFound));
  EXPECT_FALSE(store_.isSetOpen());
  EXPECT_FALSE(std::filesystem::exists(store_.administrationDirectory));
}

TEST_F(PartnerFileTest, AFailingWriteAtAnyCallLeavesTheFileAsBeforeOrAsAfter) {
  struct Case {
    const char* name;
    PartnerStoreIntent intent;
  };
  const Case cases[] = {{"append", append()}, {"replace", replace(1001)}};
  for (const Case& c : cases) {
    // The calls a store makes when nothing fails, and what it leaves.
    admin_.write(kCustomer, numberedPartners(1000, 3));
    const std::string before = admin_.contents(kCustomer);
    // The first run uses a file system wrapper with no fault, which only counts how many file
    // system calls a successful store makes.
    testing::FaultyFileSystem counter(0, testing::Fault::None);
    {
      testing::InstalledFileSystem installed(counter);
      ASSERT_EQ(storePartner(store_, kCustomer, partner("Changed"), c.intent).result,
                PartnerStore::Result::Stored);
    }
    const std::string after = admin_.contents(kCustomer);
    ASSERT_NE(after, before);
    // Each pass makes a different call fail with an I/O error, from the first call to the last one
    // counted.
    for (std::size_t at = 1; at <= counter.calls(); ++at) {
      SCOPED_TRACE(std::string(c.name) + ", failing call " + std::to_string(at));
      admin_.write(kCustomer, numberedPartners(1000, 3));
      testing::FaultyFileSystem faulty(at, testing::Fault::Eio);
      // stored stays false both when the store reports another result and when it throws an
      // IoError.
      bool stored = false;
      {
        testing::InstalledFileSystem installed(faulty);
        try {
          stored = storePartner(store_, kCustomer, partner("Changed"), c.intent).result ==
                   PartnerStore::Result::Stored;
        } catch (const IoError&) {
        }
      }
      EXPECT_FALSE(store_.isSetOpen());
      // The next open puts back what a broken-off store left.
      ASSERT_TRUE(lookUpPartner(store_, kCustomer, 1000).opened);
      const std::string found = admin_.contents(kCustomer);
      // A store reported as done must be fully on disk. An unreported one may have finished or
      // not, but must not be half done.
      if (stored)
        EXPECT_TRUE(found == after) << "a reported store is not on disk";
      else
        EXPECT_TRUE(found == before || found == after) << "a failed store left a half change";
      // After recovery, no rollback copy may remain beside the file.
      EXPECT_FALSE(testing::fileExists(admin_.fileOfKind(kCustomer) + ".rollback"));
    }
  }
}

}  // namespace
}  // namespace tallymoor
