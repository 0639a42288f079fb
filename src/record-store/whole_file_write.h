#pragma once
// Writes a document the program hands out (a saved report, an export) whole: into a new file
// beside its place, forced to the disk, then renamed over the old one. A failure or a crash
// at any moment leaves either the old file untouched or the whole new one, never half.

#include <string>
#include <string_view>

namespace tallymoor {

// 0, or the errno of the call that failed (the old file is then as it was and no temporary
// file is left behind).
int writeWholeFile(const std::string& path, std::string_view contents);

}  // namespace tallymoor
