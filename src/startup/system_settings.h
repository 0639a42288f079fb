#pragma once
// The computations behind the system settings form: the language the installer chose,
// the news check, the directory tree of the base data directory, and writing the record.

#include <cstddef>
#include <optional>
#include <string>

#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "records/system_parameters_record.h"

namespace tallymoor {

// The four languages the settings offer, in their order.
inline constexpr const char* kLanguages[] = {"Deutsch", "English",
                                             "Fran\xE7"
                                             "ais",
                                             "Nederlands"};

// The language to show: the installer's choice ("DU", "GB", "NL") over the stored name.
std::string shownLanguage(const std::string& installationCode, const std::string& storedName);

// With tips and news setting "T" and a news date before today: the date moved on in steps
// of 90 days until it is today or later. None when no news check is due.
std::optional<std::string> dueNewsDate(const std::string& newsDate, Date today,
                                       const std::string& tipsAndNews);

// Creates every missing directory of `directory`, part by part; a part named "empty" is
// skipped. An IoError when a part cannot be created or is no directory.
void createDirectoryTree(const std::string& directory);

// The directory field of the system parameters holds this many characters.
inline constexpr std::size_t kDirectoryFieldLength = 100;

// A typed base data directory as it is stored: with a trailing '/', so that it names a
// directory and not a prefix of file names. An empty text (the default) stays empty.
std::string withTrailingSlash(std::string directory);

// Makes `directory` (with its trailing '/') ready to be the base data directory: it must
// fit the directory field, and exist, or be made, as a directory this process may write
// in. Empty when it is ready; otherwise a sentence that names the directory and says why
// it cannot be used. An empty `directory` (the default) is always ready.
std::string prepareDataDirectory(const std::string& directory);

// The directory of a chosen file, with its trailing '/'; empty for "forceerleeg.vlt", the
// name that resets the directory to the default.
std::string directoryOfChosenFile(const std::string& fileName);

// Writes the record as record 0 of the open SYS file and cuts the file after it.
void writeSystemParameters(RecordStore& store, const SystemParametersRecord& record);

}  // namespace tallymoor
