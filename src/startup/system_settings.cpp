/*
 * Supplies the computations behind the system settings form: the language to show, when the news
 * check falls due, checking and building the base data directory, and rewriting the system
 * parameters record. The functions share no state. prepareDataDirectory calls createDirectoryTree
 * and turns its IoError into a sentence rather than letting it through.
 */
#include "startup/system_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "record-store/system_error.h"

namespace tallymoor {

// An installer code of "DU", "GB" or "NL" wins over the stored name. Any other code, an empty one
// too, shows the stored name unchanged.
std::string shownLanguage(const std::string& installationCode, const std::string& storedName) {
  if (installationCode == "DU") return "Deutsch";
  if (installationCode == "GB") return "English";
  if (installationCode == "NL") return "Nederlands";
  return storedName;
}

std::optional<std::string> dueNewsDate(const std::string& newsDate, Date today,
                                       const std::string& tipsAndNews) {
  std::string todayText = DateToText(today);
  // The dates are compared as texts. A news date of today or later, a text that is no valid date,
  // or a setting other than "T" each give none.
  if (tipsAndNews != "T" || !(newsDate < todayText) || !IsValidDateText(newsDate))
    return std::nullopt;
  std::chrono::sys_days next{TextToDate(newsDate)};
  while (DateToText(Date{next}) < todayText) next += std::chrono::days{90};
  return DateToText(Date{next});
}

void createDirectoryTree(const std::string& directory) {
  std::string path;
  std::size_t start = 0;
  if (directory.starts_with('/')) {
    path = "/";
    start = 1;
  }
  // The <= lets the part after the final '/' be handled. A trailing '/' leaves an empty part that
  // is skipped, so "a/b/" makes "a" and "a/b".
  while (start <= directory.size()) {
    std::size_t slash = directory.find('/', start);
    if (slash == std::string::npos) slash = directory.size();
    std::string part = directory.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == "empty") continue;
    path += part;
    // EEXIST is let through so that parts that already exist are accepted. The stat that follows
    // then makes sure such a name is a directory and not a file.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
      throw IoError(errorCodeFromErrno(errno, path), path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      throw IoError(errorCodeFromErrno(ENOTDIR, path), path);
    path += "/";
  }
}

std::string withTrailingSlash(std::string directory) {
  if (!directory.empty() && !directory.ends_with('/')) directory += '/';
  return directory;
}

std::string prepareDataDirectory(const std::string& directory) {
  if (directory.empty()) return {};
  const std::string refused = "The data directory \"" + directory + "\" cannot be used: ";
  const std::string kept = " The directory was not changed.";
  // The length is checked before the file system is touched, so a name that is too long creates
  // nothing.
  if (directory.size() > kDirectoryFieldLength)
    return refused + "it is longer than " + std::to_string(kDirectoryFieldLength) + " characters." +
           kept;
  struct stat st {};
  // The last character is cut off so that stat sees the name itself. With a trailing '/' after a
  // plain file, stat fails with ENOTDIR and the file would go unnoticed.
  const std::string withoutSlash =
      directory.size() > 1 ? directory.substr(0, directory.size() - 1) : directory;
  if (::stat(withoutSlash.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    return refused + "it is a file, not a directory." + kept;
  try {
    createDirectoryTree(directory);
  } catch (const IoError& e) {
    return refused + "it cannot be made (" + systemErrorText(e.code()) + ")." + kept;
  }
  // A directory that cannot take new files would stop every later start.
  if (::eaccess(directory.c_str(), W_OK | X_OK) != 0)
    return refused + "the program may not write in it (" +
           systemErrorText(errorCodeFromErrno(errno, directory)) + ")." + kept;
  return {};
}

std::string directoryOfChosenFile(const std::string& fileName) {
  std::size_t slash = fileName.find_last_of('/');
  std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  if (name == "forceerleeg.vlt") return {};
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

void writeSystemParameters(RecordStore& store, const SystemParametersRecord& record) {
  RecordFile& file = store.file(FileCode::SYS);
  file.rewriteAll({record.encode()});
}

}  // namespace tallymoor
