/*
 * Tests the login decision against a user file written to a temporary directory and a fixed list
 * of administrations. The fixture writes three users, TENCHARSID last; decideLogin reads them
 * through the record store, and the tests check that the store's set is closed again afterwards.
 * Each case starts from an empty current user, so no case depends on another. Further tests cover
 * an empty or unopenable user file, when the default system login is offered, and how a new
 * password is stamped.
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

// Every stored user shares one fixed stamp. The rights string maps position by position: "YNY"
// gives the rights {true, false, true}.
UserRecord storedUser(const std::string& id, const std::string& password, const char* rights) {
  return testing::userWithPassword(id, password, rights, "03-04-2023 09:08:07");
}

// Two administrations are named Demo, at indexes 0 and 2, so the cases can show which one a name
// picks; "Acme" is index 1.
const std::vector<AdministrationRecord> kAdministrations = {
    {"DEMO", "Demo", "", "", ""},
    {"ACME", "Acme", "", "", ""},
    {"DEM2", "Demo", "", "", ""},
};

class LoginDecisionTest : public ::testing::Test {
 protected:
  // The users are written in this order because an unknown user is left with the record and rights
  // of the last one read, TENCHARSID.
  LoginDecisionTest() : store_(dir_.path()) {
    writeFile(dir_ / "user.vlt", fileOf(std::vector{storedUser("ADAMS1", "secret1", "YNY"),
                                                    storedUser("CLERK1", "secret2", "NYN"),
                                                    storedUser("TENCHARSID", "secret3", "YYY")}));
  }
  // dir_ is declared before store_, so the directory exists when the store is built on its path.
  TempDirectory dir_;
  RecordStore store_;
};

TEST_F(LoginDecisionTest, EachRuleOfTheLogin) {
  struct Case {
    const char* name;
    LoginRequest request;
    bool accepted;
    // In these cases true only when the user or password is refused; a refusal over the
    // administration leaves it false.
    bool userRefused;
    std::string lastLogin;
    std::string shownUserId;
    std::optional<std::string> user;  // id of the user record the login leaves
    // nullopt means the decision leaves rights unchanged, as for a re-login, which even takes an
    // unknown user with a wrong password.
    std::optional<LoginRights> rights;
    // Index into kAdministrations, or nullopt when no administration is chosen.
    std::optional<std::size_t> administration;
  };
  const LoginRights adams{true, false, true};
  const LoginRights all{true, true, true};
  // A request holds the typed id, password and administration name, then the switches for user
  // identification, password protection and re-login. A 27-character id is kept as 20 characters
  // in lastLogin but looked up by its first 10, which finds TENCHARSID.
  const Case cases[] = {
      {"a known user with the right password gets the rights of the record and the administration",
       {"ADAMS1", "secret1", "Acme", true, true, false},
       true,
       false,
       "ADAMS1",
       "ADAMS1",
       "ADAMS1",
       adams,
       1},
      {"the last administration of the chosen name wins",
       {"ADAMS1", "secret1", "Demo", true, true, false},
       true,
       false,
       "ADAMS1",
       "ADAMS1",
       "ADAMS1",
       adams,
       2},
      {"an administration name in other capitals is refused, the rights still change",
       {"ADAMS1", "secret1", "demo", true, true, false},
       false,
       false,
       "ADAMS1",
       "ADAMS1",
       "ADAMS1",
       adams,
       std::nullopt},
      {"a known user without an administration is let in without one",
       {"CLERK1", "secret2", "", true, true, false},
       true,
       false,
       "CLERK1",
       "CLERK1",
       "CLERK1",
       LoginRights{false, true, false},
       std::nullopt},
      {"an unknown user is refused, with the rights of the last user read",
       {"NOBODY", "secret1", "Acme", true, true, false},
       false,
       true,
       "NOBODY",
       "NOBODY",
       "TENCHARSID",
       all,
       std::nullopt},
      {"an unknown user is refused without an administration too",
       {"NOBODY", "", "", true, false, false},
       false,
       true,
       "NOBODY",
       "NOBODY",
       "TENCHARSID",
       all,
       std::nullopt},
      {"a wrong password is refused",
       {"ADAMS1", "secret2", "Acme", true, true, false},
       false,
       true,
       "ADAMS1",
       "ADAMS1",
       "ADAMS1",
       adams,
       std::nullopt},
      {"a wrong password is refused without an administration too",
       {"ADAMS1", "secret2", "", true, true, false},
       false,
       true,
       "ADAMS1",
       "ADAMS1",
       "ADAMS1",
       adams,
       std::nullopt},
      {"without password protection the password is not looked at",
       {"CLERK1", "wrong", "Acme", true, false, false},
       true,
       false,
       "CLERK1",
       "CLERK1",
       "CLERK1",
       LoginRights{false, true, false},
       1},
      {"without user identification the user is UNKNOWN with every right",
       {"ADAMS1", "", "Acme", false, false, false},
       true,
       false,
       kUnknownUser,
       kUnknownUser,
       "",
       all,
       1},
      {"the last login keeps 20 characters of the typed id, the look-up its first 10",
       {"TENCHARSIDANDMORETEXTBEYOND", "secret3", "Acme", true, true, false},
       true,
       false,
       "TENCHARSIDANDMORETEX",
       "TENCHARSIDANDMORETEXTBEYOND",
       "TENCHARSID",
       all,
       1},
      {"a re-login keeps user and rights and only chooses the administration",
       {"NOBODY", "wrong", "Acme", true, true, true},
       true,
       false,
       "NOBODY",
       "NOBODY",
       std::nullopt,
       std::nullopt,
       1},
      {"a re-login to a name no administration has is refused",
       {"ADAMS1", "secret1", "Nowhere", true, true, true},
       false,
       false,
       "ADAMS1",
       "ADAMS1",
       std::nullopt,
       std::nullopt,
       std::nullopt},
      {"a re-login without an administration is let in",
       {"ADAMS1", "secret1", "", true, true, true},
       true,
       false,
       "ADAMS1",
       "ADAMS1",
       std::nullopt,
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRecord current;  // what an earlier login left: nothing
    LoginDecision d = decideLogin(store_, c.request, current, kAdministrations);
    // Without the user file opened nothing else is decided, so the remaining checks would mean
    // nothing.
    ASSERT_TRUE(d.opened) << d.message;
    EXPECT_FALSE(store_.isSetOpen());
    EXPECT_EQ(d.accepted, c.accepted);
    EXPECT_EQ(d.userRefused, c.userRefused);
    EXPECT_EQ(d.lastLogin, c.lastLogin);
    EXPECT_EQ(d.shownUserId, c.shownUserId);
    // Asserted, so the user is read only when both sides hold one.
    ASSERT_EQ(d.user.has_value(), c.user.has_value());
    if (d.user) {
      EXPECT_EQ(d.user->userId, *c.user);
    }
    EXPECT_EQ(d.rights, c.rights);
    EXPECT_EQ(d.administration, c.administration);
  }
}

// With no record read, an unknown user keeps all-false rights, unlike the full file, where the
// last user's rights remain.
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
  // A directory in the file's place makes opening fail; the decision then carries a message,
  // refuses, and leaves no set open.
  std::filesystem::remove(dir_ / "user.vlt");
  std::filesystem::create_directory(dir_ / "user.vlt");
  LoginDecision d =
      decideLogin(store_, {"ADAMS1", "secret1", "Acme", true, true, false}, {}, kAdministrations);
  EXPECT_FALSE(d.opened);
  EXPECT_FALSE(d.message.empty());
  EXPECT_FALSE(d.accepted);
  EXPECT_FALSE(store_.isSetOpen());
}

// Only a file holding exactly the system user with the default password offers the default login;
// a changed password, a second user or no user at all does not.
TEST_F(LoginDecisionTest, AFreshInstallationOffersTheSystemUserWithTheDefaultPassword) {
  struct Case {
    const char* name;
    std::vector<UserRecord> users;
    bool offered;
  };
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
    // The file is rewritten for each case, so no case sees the users of an earlier one.
    writeFile(dir_ / "user.vlt", fileOf(c.users));
    EXPECT_EQ(offersDefaultLogin(store_), c.offered);
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST(NewPassword, IsStampedWithTheGivenTimeCutTo20Characters) {
  UserRecord user = storedUser("ADAMS1", "secret1", "YNY");
  // The stamp keeps the first 20 characters of the given time, up to and including the space after
  // the seconds, and the digest is made from the new password and that cut stamp.
  UserRecord changed = withNewPassword(user, "another1", "12-12-2026 18:01:02 and more");
  EXPECT_EQ(changed.stamp, "12-12-2026 18:01:02 ");
  EXPECT_EQ(changed.digest, PasswordDigest("another1", "12-12-2026 18:01:02 "));
  // The digest depends on the password, not only on the stamp: the old password with the new stamp
  // gives a different one.
  EXPECT_NE(changed.digest, PasswordDigest("secret1", changed.stamp));
  EXPECT_EQ(changed.userId, "ADAMS1");
  EXPECT_EQ(changed.enduserManager, 'N');
}

}  // namespace
}  // namespace tallymoor
