/*
 * Tests decideLogin, offersDefaultLogin and withNewPassword against a user file of three stored
 * users written into a temporary directory before each test. decideLogin takes the store, a
 * LoginRequest, a starting UserRecord and the administration list. The tables check what it
 * decides: acceptance, refusal of the user, the user record and rights it leaves, and the index of
 * the chosen administration. Separate tables check the last-login text and the shown user id.
 * Other tests cover an empty user file, a user file path that is a directory, the default-login
 * offer and how a new password is stamped and digested.
 */
#include "startup/login_decision.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "record-store/password_digest.h"
#include "record-store/record_store.h"
#include "startup/user_file.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"
#include "support/user_with_password.h"

namespace tallymoor {
namespace {

using testing::fileOf;
using testing::TempDirectory;
using testing::writeFile;

// Every stored user gets the same stamp, and a record's digest is computed from its password and
// stamp; the rights string maps letter by letter onto LoginRights, so YNY gives {true, false,
// true}.
UserRecord storedUser(const std::string& id, const std::string& password, const char* rights) {
  return testing::userWithPassword(id, password, rights, "03-04-2023 09:08:07");
}

// Two entries share the name Demo, at indices 0 and 2, so the tests can show which one a login
// picks; an expected administration is an index into this vector.
const std::vector<AdministrationRecord> kAdministrations = {
    {"DEMO", "Demo", "", "", ""},
    {"ACME", "Acme", "", "", ""},
    {"DEM2", "Demo", "", "", ""},
};

class LoginDecisionTest : public ::testing::Test {
 protected:
  // dir_ is declared before store_ and so is constructed first; the constructor then writes
  // user.vlt with three users, the last of which, TENCHARSID, has all rights.
  LoginDecisionTest() : store_(dir_.path()) {
    writeFile(dir_ / "user.vlt", fileOf(std::vector{storedUser("ADAMS1", "secret1", "YNY"),
                                                    storedUser("CLERK1", "secret2", "NYN"),
                                                    storedUser("TENCHARSID", "secret3", "YYY")}));
  }
  TempDirectory dir_;
  RecordStore store_;
};

// What a login decides, apart from the texts of the last login and the user id field.
struct Expected {
  bool accepted;
  // False when only the administration name is refused, which separates that case from a refusal
  // of the id or password.
  bool userRefused;
  std::optional<std::string> user;  // id of the user record the login leaves
  // Empty when the decision leaves the current rights alone, as every re-login case expects.
  std::optional<LoginRights> rights;
  // Index into kAdministrations; empty when no administration is chosen or the login is refused.
  std::optional<std::size_t> administration;
};

// The rights storedUser's strings produce: YNY for ADAMS1, NYN for CLERK1 and YYY for TENCHARSID.
constexpr LoginRights kAdamsRights{true, false, true};
constexpr LoginRights kClerkRights{false, true, false};
constexpr LoginRights kAllRights{true, true, true};

TEST_F(LoginDecisionTest, EachRuleOfTheLogin) {
  struct Case {
    const char* name;
    LoginRequest request;  // id, password, choice, identification, protection, re-login
    Expected expected;
  };
  // Short name for the optional fields a case expects to stay empty.
  const std::nullopt_t none = std::nullopt;
  // Worked from the cases: Demo matches indices 0 and 2 and the expected 2 shows the later match
  // wins; an unknown id reads the whole file, so the rights left are those of TENCHARSID, the last
  // record read.
  const Case cases[] = {
      {"a known user with the right password gets the record's rights and the administration",
       {"ADAMS1", "secret1", "Acme", true, true, false},
       {true, false, "ADAMS1", kAdamsRights, 1}},
      {"the last administration of the chosen name wins",
       {"ADAMS1", "secret1", "Demo", true, true, false},
       {true, false, "ADAMS1", kAdamsRights, 2}},
      {"an administration name in other capitals is refused; the rights still change",
       {"ADAMS1", "secret1", "demo", true, true, false},
       {false, false, "ADAMS1", kAdamsRights, none}},
      {"a known user without an administration is let in without one",
       {"CLERK1", "secret2", "", true, true, false},
       {true, false, "CLERK1", kClerkRights, none}},
      {"an unknown user is refused, with the rights of the last user read",
       {"NOBODY", "secret1", "Acme", true, true, false},
       {false, true, "TENCHARSID", kAllRights, none}},
      {"an unknown user is refused without an administration too",
       {"NOBODY", "", "", true, false, false},
       {false, true, "TENCHARSID", kAllRights, none}},
      {"a wrong password is refused",
       {"ADAMS1", "secret2", "Acme", true, true, false},
       {false, true, "ADAMS1", kAdamsRights, none}},
      {"a wrong password is refused without an administration too",
       {"ADAMS1", "secret2", "", true, true, false},
       {false, true, "ADAMS1", kAdamsRights, none}},
      {"without password protection the password is not looked at",
       {"CLERK1", "wrong", "Acme", true, false, false},
       {true, false, "CLERK1", kClerkRights, 1}},
      {"without user identification every right is granted",
       {"ADAMS1", "", "Acme", false, false, false},
       {true, false, "", kAllRights, 1}},
      {"the user is looked up by the first 10 characters of the typed id",
       {"TENCHARSIDANDMORE", "secret3", "Acme", true, true, false},
       {true, false, "TENCHARSID", kAllRights, 1}},
      {"a re-login keeps user and rights and only chooses the administration",
       {"NOBODY", "wrong", "Acme", true, true, true},
       {true, false, none, none, 1}},
      {"a re-login to a name no administration has is refused",
       {"ADAMS1", "secret1", "Nowhere", true, true, true},
       {false, false, none, none, none}},
      {"a re-login without an administration is let in",
       {"ADAMS1", "secret1", "", true, true, true},
       {true, false, none, none, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty UserRecord, so a re-login expects neither user nor rights
    // from the decision itself.
    LoginDecision d = decideLogin(store_, c.request, UserRecord{}, kAdministrations);
    // opened is false only when the user file could not be read; the message then says why.
    ASSERT_TRUE(d.opened) << d.message;
    EXPECT_FALSE(store_.isSetOpen());
    EXPECT_EQ(d.accepted, c.expected.accepted);
    EXPECT_EQ(d.userRefused, c.expected.userRefused);
    // Presence is compared first so the dereference below only runs when both sides hold a user.
    ASSERT_EQ(d.user.has_value(), c.expected.user.has_value());
    if (d.user) {
      EXPECT_EQ(d.user->userId, *c.expected.user);
    }
    EXPECT_EQ(d.rights, c.expected.rights);
    EXPECT_EQ(d.administration, c.expected.administration);
  }
}

TEST_F(LoginDecisionTest, TheLastLoginAndTheUserIdFieldFollowTheTypedId) {
  struct Case {
    const char* name;
    LoginRequest request;
    std::string lastLogin;
    std::string shownUserId;
  };
  // lastLogin keeps the first 20 characters of the typed id while shownUserId keeps it whole:
  // TENCHARSIDANDMORETEXTBEYOND becomes TENCHARSIDANDMORETEX; a refused id is recorded just the
  // same.
  const Case cases[] = {
      {"the typed id", {"ADAMS1", "secret1", "Acme", true, true, false}, "ADAMS1", "ADAMS1"},
      {"a refused id is the last login all the same",
       {"NOBODY", "", "Acme", true, true, false},
       "NOBODY",
       "NOBODY"},
      {"the last login keeps 20 characters",
       {"TENCHARSIDANDMORETEXTBEYOND", "secret3", "", true, true, false},
       "TENCHARSIDANDMORETEX",
       "TENCHARSIDANDMORETEXTBEYOND"},
      {"without user identification both say UNKNOWN",
       {"ADAMS1", "", "Acme", false, false, false},
       kUnknownUser,
       kUnknownUser},
      {"a re-login keeps the typed id",
       {"CLERK1", "", "Acme", false, false, true},
       "CLERK1",
       "CLERK1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginDecision d = decideLogin(store_, c.request, UserRecord{}, kAdministrations);
    ASSERT_TRUE(d.opened) << d.message;
    EXPECT_EQ(d.lastLogin, c.lastLogin);
    EXPECT_EQ(d.shownUserId, c.shownUserId);
  }
}

// With no records to compare, every id is refused and the rights come out all false, unlike an
// unknown id in a filled file, which leaves the last record's rights.
TEST_F(LoginDecisionTest, AnEmptyUserFileRefusesEveryUser) {
  writeFile(dir_ / "user.vlt", "");
  LoginDecision d = decideLogin(store_, {"SYSTEM", kDefaultPassword, "Acme", true, true, false}, {},
                                kAdministrations);
  ASSERT_TRUE(d.opened);
  EXPECT_FALSE(d.accepted);
  EXPECT_TRUE(d.userRefused);
  EXPECT_EQ(d.rights, (LoginRights{false, false, false}));
}

TEST_F(LoginDecisionTest, AUserFileThatCannotBeOpenedDecidesNothing) {
  // Replacing the file by a directory of the same name makes the open fail, so decideLogin reports
  // opened false with a message, accepts nothing and closes the set.
  std::filesystem::remove(dir_ / "user.vlt");
  std::filesystem::create_directory(dir_ / "user.vlt");
  LoginDecision d =
      decideLogin(store_, {"ADAMS1", "secret1", "Acme", true, true, false}, {}, kAdministrations);
  EXPECT_FALSE(d.opened);
  EXPECT_FALSE(d.message.empty());
  EXPECT_FALSE(d.accepted);
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(LoginDecisionTest, AFreshInstallationOffersTheSystemUserWithTheDefaultPassword) {
  struct Case {
    const char* name;
    std::vector<UserRecord> users;
    bool offered;
  };
  // The offer holds only for a file with exactly one user, the system user, still on the default
  // password; a changed password, a second user or an empty file each withdraw it.
  const Case cases[] = {
      {"the single system user with the default password",
       {storedUser(kSystemUserId, kDefaultPassword, "YYY")},
       true},
      {"its password changed", {storedUser(kSystemUserId, "changed", "YYY")}, false},
      {"a second user",
       {storedUser(kSystemUserId, kDefaultPassword, "YYY"),
        storedUser("ADAMS1", kDefaultPassword, "YYY")},
       false},
      {"no users", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rewrites user.vlt, so no case sees another's users.
    writeFile(dir_ / "user.vlt", fileOf(c.users));
    EXPECT_EQ(offersDefaultLogin(store_), c.offered);
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST(NewPassword, IsStampedWithTheGivenTimeCutTo20Characters) {
  UserRecord user = storedUser("ADAMS1", "secret1", "YNY");
  // Only the first 20 characters of the time text become the stamp, ending in the space after the
  // time, and the new digest is computed from that cut stamp rather than the full text.
  UserRecord changed = withNewPassword(user, "another1", "12-12-2026 18:01:02 and more");
  EXPECT_EQ(changed.stamp, "12-12-2026 18:01:02 ");
  EXPECT_EQ(changed.digest, PasswordDigest("another1", "12-12-2026 18:01:02 "));
  EXPECT_NE(changed.digest, PasswordDigest("secret1", changed.stamp));
  EXPECT_EQ(changed.userId, "ADAMS1");
  // Fields other than stamp and digest carry over, here the id and the N in the middle of YNY.
  EXPECT_EQ(changed.enduserManager, 'N');
}

}  // namespace
}  // namespace tallymoor
