#pragma once
// A user record as the user file stores it, with its password digested: what the login
// and menu tests put in their fixtures.

#include <string>
#include <string_view>

#include "record-store/password_digest.h"
#include "records/user_record.h"

namespace tallymoor::testing {

// `rights` gives the three right letters in order: enduser, enduser manager, system
// administrator ("YNY").
inline UserRecord userWithPassword(const std::string& id, const std::string& password,
                                   std::string_view rights = "YYY",
                                   const std::string& stamp = "01-02-2008 10:11:12") {
  UserRecord record;
  record.userId = id;
  record.enduser = rights[0];
  record.enduserManager = rights[1];
  record.systemAdministrator = rights[2];
  record.stamp = stamp;
  record.digest = PasswordDigest(password, stamp);
  return record;
}

}  // namespace tallymoor::testing
