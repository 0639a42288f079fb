/*
 * Decides a login from the typed request: the user is looked up while the user file set is open,
 * the set is closed, and the password, rights and administration choice are then checked on the
 * copy taken. The password check, offersDefaultLogin and withNewPassword all use the same digest
 * of a password with the record's stamp, so a password stored by withNewPassword is the one
 * decideLogin later accepts.
 */
#include "startup/login_decision.h"

#include "record-store/password_digest.h"
#include "startup/user_file.h"

namespace tallymoor {
namespace {

// A right holds only for the exact character 'Y'; any other value, lower case included, gives no
// right.
LoginRights rightsOf(const UserRecord& user) {
  return {user.enduser == 'Y', user.enduserManager == 'Y', user.systemAdministrator == 'Y'};
}

// Scans every row without stopping, so with duplicate names the last match wins: names A, B, A and
// choice A give row 2. An empty span or no match gives nullopt.
std::optional<std::size_t> chosenAdministration(
    std::span<const AdministrationRecord> administrations, const std::string& choice) {
  std::optional<std::size_t> chosen;
  for (std::size_t row = 0; row < administrations.size(); ++row)
    if (administrations[row].name == choice) chosen = row;
  return chosen;
}

}  // namespace

LoginDecision decideLogin(RecordStore& store, const LoginRequest& request,
                          const UserRecord& currentUser,
                          std::span<const AdministrationRecord> administrations) {
  LoginDecision decision;
  bool accepted = true;
  {
    // The scope closes the user file set before the password is checked, so the file is held open
    // only for the look-up.
    FileSet set(store, "USE;");
    if (!set.ok()) {
      decision.opened = false;
      decision.message = store.openFailureMessage();
      return decision;
    }
    // The stored last login is cut to 20 characters and the look-up id below to 10, so an id typed
    // longer is looked up by its first 10 characters.
    decision.lastLogin = request.userId.substr(0, 20);
    decision.shownUserId = request.userId;
    if (!request.reLogin) {
      if (request.userIdentification) {
        UserRecord found;
        UserSearch search = findUser(store, request.userId.substr(0, 10), found);
        // The record is kept even on a miss, so on a first login decision.user is always set and
        // the password check below can dereference it.
        decision.user = found;
        accepted = search.found;
      } else {
        decision.lastLogin = kUnknownUser;
        decision.shownUserId = kUnknownUser;
        decision.user = currentUser;
      }
    }
  }
  if (!request.reLogin) {
    if (request.passwordProtection &&
        PasswordDigest(request.password, decision.user->stamp) != decision.user->digest)
      accepted = false;
    decision.userRefused = !accepted;
    decision.rights =
        request.userIdentification ? rightsOf(*decision.user) : LoginRights{true, true, true};
  }

  if (accepted) {
    decision.administration = chosenAdministration(administrations, request.administrationChoice);
    accepted = decision.administration.has_value();
  }
  // A user let in who chose no administration is logged in without one.
  if (!accepted && request.administrationChoice.empty() && !decision.userRefused) accepted = true;
  decision.accepted = accepted;
  return decision;
}

bool offersDefaultLogin(RecordStore& store) {
  if (countUsers(store).count != 1) return false;
  UserRecord system;
  UserSearch search = findUser(store, kSystemUserId, system);
  return search.found && PasswordDigest(kDefaultPassword, system.stamp) == system.digest;
}

UserRecord withNewPassword(const UserRecord& user, std::string_view password,
                           std::string_view now) {
  UserRecord changed = user;
  // The stamp is also the input of the digest, so it has to be set before the digest is computed
  // from it.
  changed.stamp = std::string(now.substr(0, 20));
  changed.digest = PasswordDigest(password, changed.stamp);
  return changed;
}

}  // namespace tallymoor
