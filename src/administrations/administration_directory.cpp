/*
 * Builds an administration's directory path from the base data directory and its code, and refuses
 * a code that names no single directory or a path too long to store.
 */
#include "administrations/administration_directory.h"

#include "administrations/administration_list.h"

namespace tallymoor {

std::string administrationDirectoryProblem(std::string_view baseDataDirectory,
                                           std::string_view code) {
  // Tested first, so a code such as ".." is never joined into a path.
  if (!isUsableDirectoryName(code)) return unusableCodeMessage(code);
  const std::string directory = std::string(baseDataDirectory) + std::string(code) + "/";
  // The trailing '/' counts towards the limit. Base "/data/" with code "acme" gives "/data/acme/",
  // which is 11 characters.
  if (directory.size() <= kAdministrationDirectoryLength) return {};
  return "The directory of the administration \"" + std::string(code) + "\" would be " + directory +
         ", longer than the " + std::to_string(kAdministrationDirectoryLength) +
         " characters the program can keep; choose a shorter short name or a shorter data "
         "directory.";
}

}  // namespace tallymoor
