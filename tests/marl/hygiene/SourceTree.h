// The project's own C and C++ source files, found from the tests folder
// (TEST_SOURCE_DIR), for the tests that scan every source.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/marl/hygiene/BannedCalls.h"

namespace hygiene {

// The repository's root folder.
std::filesystem::path ProjectRoot();

// Every .cpp, .h, .c, .cc and .hpp file under `folder` (relative to the root), as
// paths relative to the root with "/" between folders; build trees and hidden
// folders (.git) are skipped.
std::vector<std::string> ProjectSources(const std::string& folder);

// A line "path:line: name" for every call `find` reports in each of the sources
// (paths relative to the root); empty when none has any.
std::string ReportCalls(const std::vector<std::string>& sources,
                        const std::function<std::vector<BannedCall>(const std::string& source)>& find);

}  // namespace hygiene
