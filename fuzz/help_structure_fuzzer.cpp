// Builds the help structure from arbitrary text lines and positions on it: any input must
// give a tree whose parents come before their children, with no node deeper than three.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "help/help_structure.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::size_t lineCount = lines.size();
  tallymoor::HelpStructure help = tallymoor::buildHelpStructure(lines);

  require(lines.size() == lineCount);
  require(help.prologueCount <= lineCount);
  require(!help.nodes.empty() && help.nodes[0].parent == -1 && help.nodes[0].level == 0);
  for (std::size_t k = 1; k < help.nodes.size(); ++k) {
    const tallymoor::HelpNode& node = help.nodes[k];
    require(node.level >= 1 && node.level <= 3);
    require(node.parent >= 0 && static_cast<std::size_t>(node.parent) < k);
    require(help.nodes[static_cast<std::size_t>(node.parent)].level < node.level);
    require(node.line >= 0 && static_cast<std::size_t>(node.line) < lineCount);
    require(!node.marker.empty() && node.marker.size() <= 7);
  }

  help.dropEndMark();
  require(!help.nodes.empty());
  // Position from every kind of start: nothing selected, the root, the last node, with a
  // marker taken from the input.
  const std::string marker = text.substr(0, 7);
  for (int selected : {-1, 0, static_cast<int>(help.nodes.size()) - 1}) {
    int line = 0;
    const int found = tallymoor::positionHelp(help, selected, marker, line);
    require(found >= -1 && found < static_cast<int>(help.nodes.size()));
  }
  (void)tallymoor::helpFileName(text);
  return 0;
}
