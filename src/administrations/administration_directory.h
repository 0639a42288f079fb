#pragma once
// Where an administration's data files live: the base data directory, its code and a '/'.
// The system parameters hold that directory in 100 characters, so a longer one would be
// cut and could become another administration's directory; and a code read from the list
// file must lead to exactly one directory below the base data directory.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallymoor {

// The characters the administration directory may have (the directory field).
inline constexpr std::size_t kAdministrationDirectoryLength = 100;

// Why the administration `code` cannot have its directory below `baseDataDirectory`; empty
// when it can. A code that names no single directory gets the unusable-code message.
std::string administrationDirectoryProblem(std::string_view baseDataDirectory,
                                           std::string_view code);

}  // namespace tallymoor
