// The saves that write a whole file from a form's list: a fault at any call leaves the file
// byte for byte as it was and says why; a save over a file that another copy of the
// program changed since the list was read is refused, so two copies never lose each
// other's work.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "accounts/gl_account_file.h"
#include "accounts/gl_category_file.h"
#include "administrations/admin_settings.h"
#include "administrations/administration_list.h"
#include "record-store/record_store.h"
#include "startup/system_settings.h"
#include "startup/user_file.h"
#include "support/child_process.h"
#include "support/faulty_file_system.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::fileOf;

using testing::Fault;
using testing::FaultyFileSystem;
using testing::InstalledFileSystem;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

constexpr const char* kNow = "05-06-2024 07:08:09";
const FixedClock kClock{kNow};

// A stored user: it keeps its stamp and digest, so a save writes the same bytes each time.
UserRow userRow(const std::string& id) {
  UserRow row;
  row.userId = id;
  row.userName = "User " + id;
  row.rights = {true, false, false};
  row.stamp = "01-02-2024 03:04:05";
  row.secret = "123456";
  return row;
}

class ListSaveTest : public ::testing::Test {
 protected:
  ListSaveTest() : store_(start_.path()) {
    std::filesystem::create_directories(adminDirectory());
    store_.administrationDirectory = adminDirectory();
  }
  std::string adminDirectory() const { return start_ / "data/ADM1/"; }

  TempDirectory start_;
  RecordStore store_;
};

// One whole-file save: the file it writes, what lies there before, and the save itself
// (empty when it succeeded, otherwise what it said).
struct Save {
  const char* name;
  std::string file;
  std::string before;
  std::function<std::string(RecordStore&)> run;
};

TEST_F(ListSaveTest, AFaultAtAnyCallOfAWholeFileSaveLeavesTheOldFileAndSaysWhy) {
  GlCategoryRecord category;
  category.name = "Assets";
  GlAccountRecord account;
  account.number = "1000";
  const std::vector<Save> saves = {
      {"users", start_ / "user.vlt", fileOf(std::vector{initialUser(kNow)}),
       [](RecordStore& s) {
         return saveUsers(s, {userRow("ADAMS1"), userRow("BAKKER"), userRow("CARTER")}, kClock)
             .message;
       }},
      {"administrations", start_ / "data/admin.vlt",
       fileOf(std::vector{AdministrationRecord{"OLD", "Old books", "", "SYSTEM", kNow}}),
       [](RecordStore& s) {
         return saveAdministrations(s,
                                    {{"OLD", "Old books", "", "SYSTEM", kNow},
                                     {"NEW", "New books", "memo", "", ""}},
                                    "SYSTEM", kClock)
             .message;
       }},
      {"GL categories", adminDirectory() + "ledgerct.vlt", fileOf(std::vector{category}),
       [](RecordStore& s) {
         return saveCategories(s,
                               {{CategoryKind::BalanceSheet, "Assets", "SYSTEM", kNow},
                                {CategoryKind::ProfitAndLoss, "Sales", "", ""}},
                               "SYSTEM", kClock)
             .message;
       }},
      {"GL accounts", adminDirectory() + "ledger.vlt", fileOf(std::vector{account}),
       [](RecordStore& s) {
         GlAccountRecord a, b;
         a.number = "1000";
         b.number = "8000";
         return rewriteAllAccounts(s, {a, b}).message;
       }},
      {"administration settings", adminDirectory() + "adminset.vlt",
       fileOf(std::vector{defaultSettings()}),
       [](RecordStore& s) {
         AdminSettingsRecord settings = defaultSettings();
         settings.companyName = "Changed Ltd";
         return storeSettings(s, settings, "SYSTEM", kNow).message;
       }},
      {"system parameters", start_ / "sysparm010000.vlt",
       fileOf(std::vector{SystemParametersRecord{}}),
       [](RecordStore& s) {
         FileSet set(s, "SYS");
         if (!set.ok()) return s.openFailureMessage();
         SystemParametersRecord changed;
         changed.address = "Changed street 1";
         writeSystemParameters(s, changed);
         return std::string();
       }},
  };
  for (const Save& save : saves) {
    writeFile(save.file, save.before);
    FaultyFileSystem counter(0, Fault::None);
    std::string after;
    {
      InstalledFileSystem installed(counter);
      ASSERT_EQ(save.run(store_), "") << save.name;
      after = readFile(save.file);
    }
    ASSERT_NE(after, save.before) << save.name;
    for (Fault fault : {Fault::NoSpace, Fault::ShortWrite, Fault::Eio}) {
      for (std::size_t at = 1; at <= counter.calls(); ++at) {
        SCOPED_TRACE(std::string(save.name) + ", fault " + std::to_string(static_cast<int>(fault)) +
                     " at call " + std::to_string(at));
        writeFile(save.file, save.before);
        FaultyFileSystem faulty(at, fault);
        std::string said;
        {
          InstalledFileSystem installed(faulty);
          try {
            said = save.run(store_);
          } catch (const std::exception& e) {
            said = e.what();
          }
        }
        EXPECT_FALSE(store_.isSetOpen());
        {
          FileSet reopen(store_, "USE;SYS;ADM;ADS;GLA;GLC");
          ASSERT_TRUE(reopen.ok()) << store_.openFailureMessage();
        }
        const std::string found = readFile(save.file);
        if (found == save.before) {
          const char* text = std::strerror(fault == Fault::Eio ? EIO : ENOSPC);
          EXPECT_NE(said.find(text), std::string::npos) << said;
        } else {
          EXPECT_EQ(found, after);
          EXPECT_EQ(said, "") << "a save that stands was reported as failed";
        }
      }
    }
  }
}

TEST_F(ListSaveTest, AFailedAdministrationSaveTakesBackTheDirectoryItMadeAndKeepsAnOldOne) {
  const std::string list = start_ / "data/admin.vlt";
  const std::string before =
      fileOf(std::vector{AdministrationRecord{"OLD", "Old books", "", "SYSTEM", kNow}});
  const std::string newDirectory = start_ / "data/NEW";
  const std::string keptDirectory = start_ / "data/KEPT";
  auto save = [this] {
    return saveAdministrations(store_,
                               {{"OLD", "Old books", "", "SYSTEM", kNow},
                                {"NEW", "New books", "", "", ""},
                                {"KEPT", "Kept books", "", "", ""}},
                               "SYSTEM", kClock);
  };
  auto reset = [&] {
    writeFile(list, before);
    std::filesystem::remove_all(newDirectory);
    std::filesystem::create_directories(keptDirectory);
    writeFile(keptDirectory + "/ledger.vlt", "kept");
  };
  reset();
  FaultyFileSystem counter(0, Fault::None);
  {
    InstalledFileSystem installed(counter);
    ASSERT_TRUE(save().ok());
  }
  const std::string after = readFile(list);
  for (std::size_t at = 1; at <= counter.calls(); ++at) {
    SCOPED_TRACE("disk full at call " + std::to_string(at));
    reset();
    FaultyFileSystem faulty(at, Fault::NoSpace);
    {
      InstalledFileSystem installed(faulty);
      try {
        (void)save();
      } catch (const std::exception&) {
      }
    }
    {
      FileSet reopen(store_, "ADM");
      ASSERT_TRUE(reopen.ok()) << store_.openFailureMessage();
    }
    const bool saved = readFile(list) == after;
    if (!saved) {
      EXPECT_EQ(readFile(list), before);
    }
    EXPECT_EQ(std::filesystem::exists(newDirectory), saved)
        << "the new directory stands exactly when the list names it";
    EXPECT_EQ(readFile(keptDirectory + "/ledger.vlt"), "kept") << "a directory made before stays";
  }
}

TEST_F(ListSaveTest, ASaveOverAListThatAnotherCopyChangedIsRefusedAndWritesNothing) {
  writeFile(start_ / "user.vlt", fileOf(std::vector{initialUser(kNow)}));
  UserList mine = loadUsers(store_);
  UserList theirs = loadUsers(store_);
  ASSERT_TRUE(mine.ok() && theirs.ok());
  theirs.rows.push_back(userRow("THEIRS"));
  ASSERT_TRUE(saveUsers(store_, theirs.rows, kClock, theirs.fingerprint).ok());
  const std::string saved = readFile(start_ / "user.vlt");

  mine.rows.push_back(userRow("MINE"));
  ListSave refused = saveUsers(store_, mine.rows, kClock, mine.fingerprint);
  EXPECT_TRUE(refused.changedElsewhere);
  EXPECT_NE(refused.message.find("user.vlt was changed by someone else"), std::string::npos);
  EXPECT_EQ(readFile(start_ / "user.vlt"), saved);

  // Reloaded, the same change goes through, and the next save compares with what it wrote.
  UserList reloaded = loadUsers(store_);
  reloaded.rows.push_back(userRow("MINE"));
  ListSave done = saveUsers(store_, reloaded.rows, kClock, reloaded.fingerprint);
  ASSERT_TRUE(done.ok()) << done.message;
  EXPECT_TRUE(saveUsers(store_, reloaded.rows, kClock, done.fingerprint).ok());
}

TEST_F(ListSaveTest, TwoCopiesAddingTwoHundredAdministrationsEachLoseNone) {
  constexpr int kEach = 200;
  auto addAll = [this](const std::string& prefix) {
    RecordStore store(start_.path());
    int refusals = 0;
    for (int i = 0; i < kEach; ++i) {
      // The form's cycle: load, add one, save; a refused save is reloaded and redone.
      for (;;) {
        AdministrationList list = loadAdministrations(store);
        if (!list.ok()) continue;  // the other copy held the file for too long: try again
        list.rows.push_back({prefix + std::to_string(i), "", "", "", ""});
        AdministrationSave save =
            saveAdministrations(store, list.rows, prefix, kClock, list.fingerprint);
        if (save.ok()) break;
        if (save.changedElsewhere) ++refusals;
      }
    }
    return refusals;
  };
  pid_t children[2];
  for (int c = 0; c < 2; ++c)
    children[c] = testing::startInChild([&] {
      addAll(c == 0 ? "A" : "B");
      return 0;
    });
  // Both copies end before anything is checked: the start directory must outlive them.
  testing::ChildEnd ends[2];
  for (int c = 0; c < 2; ++c) ends[c] = testing::waitForChild(children[c]);
  for (const testing::ChildEnd& end : ends) ASSERT_TRUE(end.exitedWith(0)) << end;
  AdministrationList list = loadAdministrations(store_);
  ASSERT_TRUE(list.ok()) << list.message;
  std::set<std::string> codes;
  for (const AdministrationRow& row : list.rows) codes.insert(row.code);
  EXPECT_EQ(list.rows.size(), 2u * kEach);
  EXPECT_EQ(codes.size(), 2u * kEach);
  for (int i = 0; i < kEach; ++i) {
    EXPECT_TRUE(codes.count("A" + std::to_string(i)));
    EXPECT_TRUE(codes.count("B" + std::to_string(i)));
  }
}

}  // namespace
}  // namespace tallymoor
