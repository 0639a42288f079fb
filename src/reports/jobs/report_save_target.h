#pragma once
// Where a report may not be saved: over the program's own files. Everything inside a data
// directory (the administrations' list and their books) and the installation's files in the
// start directory belong to the program; a report written there would replace them.

#include <string>
#include <vector>

#include "record-store/record_store.h"

namespace tallymoor {

struct ProgramPlaces {
  std::string startDirectory;
  // Directories that belong to the program as a whole.
  std::vector<std::string> dataDirectories;
  // Names of the installation's files in the start directory.
  std::vector<std::string> systemFiles;
};

// The places of `store`: its start directory with the installation's record files, the
// language file, the help texts and the report templates; the default data directory, the
// base data directory and the administration directory that the settings name.
ProgramPlaces programPlacesOf(const RecordStore& store);

// True when `target` names a file of the program once ".", "..", repeated or trailing
// slashes and symbolic links (also a final one whose file does not exist yet) are resolved:
// a data directory itself, anything inside one, or a system file of the start directory.
// A relative `target` is taken from the working directory.
bool isProgramFile(const std::string& target, const ProgramPlaces& places);

}  // namespace tallymoor
