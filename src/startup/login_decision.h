#pragma once
// Whether a login is let in, and with which rights and administration: the user look-up,
// the password check, the rights and the exact match of the administration choice. The
// start screen applies the outcome to its controls and opens the chosen administration.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record-store/record_store.h"
#include "records/administration_record.h"
#include "records/user_record.h"

namespace tallymoor {

// The files of an administration, opened (and created when missing) once a login chose it.
inline constexpr const char* kAdministrationOpenSet = "ADS;FLG;INV;PAY;ADM;CUS;SUP;JVO;GLA;GLC;FRZ";

// Shown as the user and stored as the last login when users are not identified.
inline constexpr const char* kUnknownUser = "UNKNOWN";

struct LoginRequest {
  std::string userId;    // as typed
  std::string password;  // as typed
  std::string administrationChoice;
  bool userIdentification = false;
  bool passwordProtection = false;
  // Set once the start screen only asks for another administration: user and rights stay.
  bool reLogin = false;
};

struct LoginRights {
  bool enduser = false;
  bool enduserManager = false;
  bool systemAdministrator = false;
  bool operator==(const LoginRights&) const = default;
};

struct LoginDecision {
  // False when the user file could not be opened; `message` then says why and nothing
  // else of the decision holds.
  bool opened = true;
  std::string message;
  bool accepted = false;
  // The user id was not found or the password was wrong (never on a re-login).
  bool userRefused = false;
  // The system parameters' last login, and what the user id field shows afterwards.
  std::string lastLogin;
  std::string shownUserId;
  // The user record found (or the last one read after a miss) and the rights it gives;
  // both absent on a re-login, which keeps the previous ones.
  std::optional<UserRecord> user;
  std::optional<LoginRights> rights;
  // The row of the chosen administration: the last one whose name equals the choice
  // exactly. Absent for a login without an administration or a refused one.
  std::optional<std::size_t> administration;
};

// Decides a login; opens and closes "USE;" to look the user up.
[[nodiscard]] LoginDecision decideLogin(RecordStore& store, const LoginRequest& request,
                                        const UserRecord& currentUser,
                                        std::span<const AdministrationRecord> administrations);

// True for a fresh installation, whose single user is the system user with the default
// password: the login then offers that user and password. Opens and closes "USE".
[[nodiscard]] bool offersDefaultLogin(RecordStore& store);

// The user with a new password, stamped with `now` (cut to 20 characters).
UserRecord withNewPassword(const UserRecord& user, std::string_view password, std::string_view now);

}  // namespace tallymoor
