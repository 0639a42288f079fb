/*
 * Reads and writes the user file through the record store. Most look-ups open and close the "USE"
 * set themselves and report a failed open in their outcome; rewriteUser works inside a set the
 * caller holds. The maintenance list passes through UserRow: userRowFromRecord turns a stored
 * digest into decimal text, and userRecordsFromRows turns it back or digests a new password, so a
 * load followed by a save keeps existing passwords. saveUsers writes only while the file still
 * matches the fingerprint that loadUsers took.
 */
#include "startup/user_file.h"

#include <charconv>
#include <optional>

#include "record-store/conversions.h"
#include "record-store/password_digest.h"

namespace tallymoor {
namespace {

char rightLetter(bool granted) { return granted ? 'Y' : 'N'; }

std::int32_t storedDigest(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number that fits 32 bits. An empty text, trailing characters, a
  // leading blank or '+', or an overflow each throw.
  if (text.empty() || error != std::errc() || stop != end)
    throw ConversionError("'" + text + "' is not a valid integer value");
  return value;
}

}  // namespace

UserCount countUsers(RecordStore& store) {
  UserCount result;
  FileSet set(store, kUserFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.FileErrorText;
    return result;
  }
  result.count = store.file(FileCode::USE).size();
  return result;
}

UserSearch findUser(RecordStore& store, std::string_view userId, UserRecord& buffer) {
  UserSearch result;
  FileSet set(store, kUserFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.FileErrorText;
    return result;
  }
  RecordFile& file = store.file(FileCode::USE);
  // The loop stops at the first exact match. With duplicate ids only the first is found, and
  // `buffer` holds it.
  for (file.seek(0); !result.found && !file.eof();) {
    buffer = file.readRecord<UserRecord>();
    result.found = buffer.userId == userId;
  }
  return result;
}

bool rewriteUser(RecordStore& store, UserRecord& record, std::string_view lastLogin) {
  record.creator = std::string(lastLogin);
  RecordFile& file = store.file(FileCode::USE);
  for (file.seek(0); !file.eof();) {
    // The position is taken before the read so that the write goes back over the record just read,
    // not the one after it.
    std::size_t position = file.position();
    if (file.readRecord<UserRecord>().userId == record.userId) {
      file.writeAt(position, record.encode());
      return true;
    }
  }
  return false;
}

UserRecord initialUser(const std::string& stamp) {
  UserRecord user;
  user.userId = kSystemUserId;
  user.userName = kSystemUserId;
  user.enduser = user.enduserManager = user.systemAdministrator = 'Y';
  user.memo = kSystemUserMemo;
  user.creator = kSystemUserId;
  user.stamp = stamp;
  user.digest = PasswordDigest(kDefaultPassword, stamp);
  return user;
}

UserFileOutcome ensureInitialUser(RecordStore& store) {
  UserFileOutcome result;
  FileSet set(store, kUserFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.FileErrorText;
    return result;
  }
  RecordFile& file = store.file(FileCode::USE);
  // Only an empty file gets the initial user. Calling this again on a file that already has users
  // changes nothing.
  if (file.size() == 0)
    file.rewriteAll({initialUser(programClock().timestamp().substr(0, 20)).encode()});
  return result;
}

UserRow userRowFromRecord(const UserRecord& record) {
  UserRow row;
  row.userId = record.userId;
  row.userName = record.userName;
  row.rights = {record.enduser == 'Y', record.enduserManager == 'Y',
                record.systemAdministrator == 'Y'};
  row.memo = record.memo;
  row.creator = record.creator;
  row.stamp = record.stamp;
  row.secret = std::to_string(record.digest);
  return row;
}

std::vector<UserRecord> userRecordsFromRows(const std::vector<UserRow>& rows,
                                            std::string_view now) {
  // One stamp serves the whole save: every user added in it gets the same first 20 characters of
  // `now`. A `now` shorter than 20 characters is taken whole.
  const std::string newStamp(now.substr(0, 20));
  std::vector<UserRecord> records;
  records.reserve(rows.size());
  for (const UserRow& row : rows) {
    UserRecord& user = records.emplace_back();
    user.userId = row.userId;
    user.userName = row.userName;
    user.enduser = rightLetter(row.rights[0]);
    user.enduserManager = rightLetter(row.rights[1]);
    user.systemAdministrator = rightLetter(row.rights[2]);
    user.memo = row.memo;
    user.creator = row.creator;
    if (!row.stamp.empty()) {
      user.stamp = row.stamp;
      user.digest = storedDigest(row.secret);
    } else {
      user.stamp = newStamp;
      user.digest = PasswordDigest(row.secret, newStamp);
    }
  }
  return records;
}

UserList loadUsers(RecordStore& store) {
  UserList result;
  // The main menu opens the set before it shows the form; the load takes it over.
  std::optional<FileSet> set;
  if (store.isSetOpen())
    set.emplace(store, FileSet::Adopt{});
  else
    set.emplace(store, kUserFileSet);
  if (!set->ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  for (const UserRecord& user :
       readRecords<UserRecord>(store.file(FileCode::USE), &result.fingerprint))
    result.rows.push_back(userRowFromRecord(user));
  return result;
}

ListSave saveUsers(RecordStore& store, const std::vector<UserRow>& rows, const Clock& clock,
                   const std::optional<FileFingerprint>& loadedAs) {
  std::vector<Bytes> records;
  records.reserve(rows.size());
  // The records are built before the set is opened. A ConversionError from a bad stored digest
  // therefore leaves the file untouched and no set open.
  for (const UserRecord& user : userRecordsFromRows(rows, clock.timestamp()))
    records.push_back(user.encode());

  ListSave result;
  FileSet set(store, kUserFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  RecordFile& file = store.file(FileCode::USE);
  if (!replaceRecords(file, records, loadedAs, &result.fingerprint)) {
    result.changedElsewhere = true;
    result.message = changedElsewhereMessage(file.path());
  }
  return result;
}

NewUserPlace placeNewUser(const std::vector<std::string>& ids, std::string_view userId,
                          std::string_view password, std::string_view reentered) {
  NewUserPlace place;
  // The findings rise in weight. A missing id is the default and a non-empty id is valid; a
  // password problem overrides that, and a duplicate found in the loop overrides all. An empty id
  // with mismatched passwords therefore reads PasswordProblem.
  if (!userId.empty()) place.check = NewUserCheck::Valid;
  if (reentered.empty() || reentered != password) place.check = NewUserCheck::PasswordProblem;
  place.position = ids.size();
  bool placed = false;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == userId) place.check = NewUserCheck::Duplicate;
    // Worked: with ids ANNA, BOB, CAROL, "BEN" goes at 1, before BOB. "BOB" is a duplicate, and
    // its place is 2, after the equal id. The list is not taken as sorted: the first greater id in
    // list order wins.
    if (!placed && std::string_view(ids[i]) > userId) {
      place.position = i;
      placed = true;
    }
  }
  return place;
}

}  // namespace tallymoor
