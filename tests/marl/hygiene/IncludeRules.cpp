// Include rules of the source tree (IncludeRules.h).
#include "tests/marl/hygiene/IncludeRules.h"

#include <sstream>

namespace hygiene {
namespace {

const std::string kVesk = "marl/vesk/";

struct CrossRule {
  const char* from;        // folder of the including file
  const char* to;          // folder it may reach only through...
  const char* public_one;  // ...this header
};

const CrossRule kCrossRules[] = {
    {"marl/core/script/", "marl/core/dev/", "marl/core/dev/Dev.h"},
    {"marl/core/dev/", "marl/core/script/", "marl/core/script/Script.h"},
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The first folder under marl/vesk/ of a path there; empty for other paths.
std::string VeskFolder(const std::string& path) {
  if (!StartsWith(path, kVesk)) return "";
  size_t slash = path.find('/', kVesk.size());
  return slash == std::string::npos ? "" : path.substr(kVesk.size(), slash - kVesk.size());
}

// -1 for a folder missing from the table.
int LevelOf(const std::string& folder) {
  for (const Layer& layer : kVeskLayers) {
    if (folder == layer.folder) return layer.level;
  }
  return -1;
}

// Why the include breaks a rule; empty when it does not.
std::string Broken(const std::string& file, const std::string& path) {
  const std::string from = VeskFolder(file);
  if (!from.empty()) {
    if (!StartsWith(path, "marl/")) return "";
    if (!StartsWith(path, kVesk)) return "the game library includes the host";
    const std::string to = VeskFolder(path);
    const int from_level = LevelOf(from), to_level = LevelOf(to);
    if (from_level < 0) return "folder " + from + " is missing from the layer table";
    if (to_level < 0) return "folder " + to + " is missing from the layer table";
    if (from != to && to_level >= from_level) return from + " is below " + to;
    return "";
  }
  for (const CrossRule& rule : kCrossRules) {
    if (StartsWith(file, rule.from) && StartsWith(path, rule.to) && path != rule.public_one)
      return std::string("only ") + rule.public_one + " may be included from " + rule.from;
  }
  return "";
}

}  // namespace

const std::vector<Layer> kVeskLayers = {
    {"base", 0}, {"util", 1},  {"stream", 1}, {"graphics", 2}, {"input", 3},
    {"os", 4},   {"sound", 5}, {"frame", 6},  {"widget", 7},   {"app", 8},
};

namespace {

// The path of a line `#include "path"` (spaces allowed around the '#'), else empty.
// By hand: GCC 12's <regex> does not compile warning-free with the sanitizers.
std::string QuotedInclude(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  const std::string kWord = "include";
  if (at == std::string::npos || line.compare(at, kWord.size(), kWord) != 0) return "";
  at = line.find_first_not_of(" \t", at + kWord.size());
  if (at == std::string::npos || line[at] != '"') return "";
  const size_t end = line.find('"', at + 1);
  if (end == std::string::npos || end == at + 1) return "";
  return line.substr(at + 1, end - at - 1);
}

}  // namespace

std::vector<std::pair<int, std::string>> QuotedIncludes(const std::string& source) {
  std::vector<std::pair<int, std::string>> includes;
  std::istringstream lines(source);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string path = QuotedInclude(line);
    if (!path.empty()) includes.emplace_back(number, path);
  }
  return includes;
}

std::string CheckIncludes(const std::string& file, const std::string& source) {
  std::string found;
  for (const auto& [line, path] : QuotedIncludes(source)) {
    const std::string why = Broken(file, path);
    if (!why.empty()) found += file + ":" + std::to_string(line) + ": includes " + path + " (" + why + ")\n";
  }
  return found;
}

}  // namespace hygiene
