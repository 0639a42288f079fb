#include "reports/jobs/report_save_target.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "help/help_structure.h"
#include "record-store/file_registry.h"
#include "reports/jobs/report_types.h"

namespace tallymoor {
namespace {

namespace fs = std::filesystem;

// Symbolic links followed one after the other before giving up, as the system does.
constexpr int kMaxLinkHops = 40;

// `text` absolute, with ".", ".." and symbolic links resolved as the system resolves them
// (a link first, then ".." from where it leads), a dangling last link followed too, and
// without a trailing slash.
fs::path resolved(const std::string& text) {
  std::error_code failed;
  fs::path path = fs::absolute(fs::path(text), failed);
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    fs::path canonical = fs::weakly_canonical(path, failed);
    path = failed ? path.lexically_normal() : canonical;
    if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
    if (!fs::is_symlink(fs::symlink_status(path, failed))) return path;
    const fs::path link = fs::read_symlink(path, failed);
    if (failed) return path;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

bool isInside(const fs::path& path, const fs::path& directory) {
  const auto [mismatch, rest] =
      std::mismatch(directory.begin(), directory.end(), path.begin(), path.end());
  return mismatch == directory.end();
}

}  // namespace

ProgramPlaces programPlacesOf(const RecordStore& store) {
  ProgramPlaces places;
  places.startDirectory = store.startDirectory();
  places.dataDirectories = {store.startDirectory() + "/data/", store.baseDataDirectory,
                            store.administrationDirectory};
  for (const FileEntry& entry : fileRegistry()) {
    // The administrations' list stood in the start directory before it moved to the data.
    if (entry.directory != FileDirectory::Start && entry.code != FileCode::ADM) continue;
    places.systemFiles.emplace_back(entry.fileName);
    places.systemFiles.push_back(std::string(entry.fileName) + ".rollback");
  }
  for (const char* language : {"English", "Nederlands", "Deutsch"})
    places.systemFiles.push_back(helpFileName(language));
  for (int type = 1; type <= kReportTypeCount; ++type)
    places.systemFiles.emplace_back(reportTemplateName(static_cast<ReportType>(type)));
  return places;
}

bool isProgramFile(const std::string& target, const ProgramPlaces& places) {
  const fs::path path = resolved(target);
  for (const std::string& directory : places.dataDirectories)
    if (!directory.empty() && isInside(path, resolved(directory))) return true;
  const fs::path start = resolved(places.startDirectory);
  return std::any_of(places.systemFiles.begin(), places.systemFiles.end(),
                     [&](const std::string& name) { return path == resolved(start / name); });
}

}  // namespace tallymoor
