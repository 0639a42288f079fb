#pragma once
// A report as the template engine wrote it: the RTF text, what was wrong with the template
// and how many pages it has.

#include <string>
#include <vector>

namespace tallymoor {

struct PrintedReport {
  std::string rtf;
  // What is wrong with the template; the report holds what could be printed.
  std::vector<std::string> problems;
  int pages = 0;
};

}  // namespace tallymoor
