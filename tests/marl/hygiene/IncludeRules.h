// The include rules of the source tree, as text checks on one file at a time:
// - inside marl/vesk/ each folder includes only its own and folders below it in
//   kVeskLayers, and nothing of marl/ outside marl/vesk/;
// - marl/core/script/ and marl/core/dev/ include each other only through one public
//   header each (core/dev/Dev.h, core/script/Script.h).
// Paths are relative to the repository root, with "/" separators.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hygiene {

struct Layer {
  const char* folder;  // under marl/vesk/
  int level;           // a folder may include folders of its level and below
};

// Bottom to top; folders on one level do not include each other.
extern const std::vector<Layer> kVeskLayers;

// The quoted includes of the source: (1-based line, path) in order.
std::vector<std::pair<int, std::string>> QuotedIncludes(const std::string& source);

// One line per broken rule, "file:line: includes path (why)"; empty when the file
// keeps them all. A file in a folder of marl/vesk/ missing from kVeskLayers breaks
// the rules too, so that the table stays complete.
std::string CheckIncludes(const std::string& file, const std::string& source);

}  // namespace hygiene
