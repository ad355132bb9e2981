/*
 * Keeps a registry of typed flags, filled by FlagDefiner objects during static initialisation, and
 * writes the variables bound to them when ParseFlags runs. ParseFlags resets every registered flag
 * to its default, gathers the settings file's lines and then the arguments into one list, and
 * applies that list in order, so a later entry overwrites an earlier one. DescribeBadFlag splits
 * and looks up a text the same way as ApplyEntry but answers with a message and changes nothing.
 */
#include "marl/args/Flags.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "marl/args/Initializer.h"
#include "marl/debug/Check.h"
#include "marl/parse/Lines.h"
#include "marl/util/Strings.h"
#include "marl/vesk/base/Log.h"

namespace marl {
namespace {

// Created on first use: flags register during static initialisation.
std::map<std::string, LinkData>& Registry() {
  static std::map<std::string, LinkData> registry;
  return registry;
}

// Read when the initialisers run, so a path set after that has no effect on their parse.
std::string gSettingsFile;

// The name is stored beside the key because the key loses part of it: "redraw_every_frame" is
// filed under "redraweveryframe".
void Register(const char* name, LinkData ld) {
  ld.name = name;
  Registry()[NormaliseFlagName(name)] = std::move(ld);
}

LinkData NewLink(FlagKind kind, int* source, const char* description) {
  LinkData ld;
  ld.kind = kind;
  ld.source = source;
  ld.description = description;
  return ld;
}

// Writes through the link that matches the kind. Resetting the source cell as well makes a
// repeated parse forget where an earlier value came from.
void ApplyDefault(const LinkData& ld) {
  switch (ld.kind) {
    case FlagKind::Bool:
      if (ld.bool_link) *ld.bool_link = ld.bool_default;
      break;
    case FlagKind::String:
      if (ld.str_link) *ld.str_link = ld.str_default;
      break;
    case FlagKind::Int:
      if (ld.int_link) *ld.int_link = ld.int_default;
      break;
    case FlagKind::Float:
      if (ld.float_link) *ld.float_link = ld.float_default;
      break;
  }
  *ld.source = kFlagDefault;
}

// One flag text ("name", "name=value" or "noname") taken apart.
struct Entry {
  bool is_bool_no = false;
  std::string name;
  bool has_value = false;
  std::string value;
};

// The "no" prefix is recognised by its letters alone, in either case, before any look-up:
// "novsync" becomes is_bool_no with the name "vsync".
Entry SplitEntry(std::string text) {
  Entry entry;
  if (text.size() > 1 && tolower(static_cast<unsigned char>(text[0])) == 'n' &&
      tolower(static_cast<unsigned char>(text[1])) == 'o') {
    entry.is_bool_no = true;
    text.erase(0, 2);
  }
  // Only the first '=' separates, so "a=b=c" has the value "b=c". Without one, substr takes the
  // whole text as the name.
  size_t equals = text.find('=');
  entry.name = text.substr(0, equals);
  // Kept apart from the value so that "name=" (an empty value) differs from "name" (no value).
  entry.has_value = equals != std::string::npos;
  if (entry.has_value) entry.value = text.substr(equals + 1);
  return entry;
}

const char* KindName(FlagKind kind) {
  switch (kind) {
    case FlagKind::Bool:
      return "true|false";
    case FlagKind::String:
      return "text";
    case FlagKind::Int:
      return "integer";
    case FlagKind::Float:
      return "number";
  }
  return "";
}

// For an Int the text must be a decimal integer, for a Float whatever strtof accepts, such as
// "1.5". Either way the conversion must reach the end of the text: "12x" stops at the 'x' and is
// refused.
bool IsWholeNumber(const std::string& text, FlagKind kind) {
  // An empty text would otherwise pass, since the end pointer would already stand on the
  // terminator.
  if (text.empty()) return false;
  char* end = nullptr;
  // The conversions set errno on overflow but do not clear it on success.
  errno = 0;
  if (kind == FlagKind::Int) {
    long value = strtol(text.c_str(), &end, 10);
    // Where long is wider than int, 3000000000 converts without an error and only this test
    // refuses it.
    if (value < INT_MIN || value > INT_MAX) return false;
  } else {
    strtof(text.c_str(), &end);
  }
  return errno == 0 && *end == '\0';
}

std::string DefaultText(const LinkData& ld) {
  switch (ld.kind) {
    case FlagKind::Bool:
      return ld.bool_default ? "true" : "false";
    case FlagKind::String:
      return "'" + ld.str_default + "'";
    case FlagKind::Int:
      return std::to_string(ld.int_default);
    case FlagKind::Float:
      return FormatString("%g", ld.float_default);
  }
  return "";
}

// Applies one flag text ("name", "name=value" or "noname") from `source`.
void ApplyEntry(const std::string& text, FlagSource source) {
  const Entry entry = SplitEntry(text);
  const bool isBoolNo = entry.is_bool_no;
  // Points into `entry`, which lives until the function returns; null means that no '=' was given.
  const char* eq = entry.has_value ? entry.value.c_str() : nullptr;
  auto it = Registry().find(NormaliseFlagName(entry.name));
  if (it == Registry().end()) {
    VESK_LOG("Invalid commandline argument %s\n", text.c_str() + (isBoolNo ? 2 : 0));
    MARL_CHECK(0);
  }
  LinkData& ld = it->second;
  switch (ld.kind) {
    case FlagKind::Bool:
      // The comparison is exact, so "True" is refused; a bare name counts as true.
      MARL_CHECK(!eq || strcmp(eq, "true") == 0 || strcmp(eq, "false") == 0);
      MARL_CHECK(!eq || !isBoolNo);
      MARL_CHECK(ld.bool_link);
      *ld.bool_link = isBoolNo ? false : !eq || strcmp(eq, "true") == 0;
      break;
    case FlagKind::String:
      MARL_CHECK(!isBoolNo && eq);
      MARL_CHECK(ld.str_link);
      *ld.str_link = eq;
      break;
    case FlagKind::Int:
      // The text goes to StringToInt as it stands; the test for a proper number is made in
      // DescribeBadFlag, not here.
      MARL_CHECK(!isBoolNo && eq);
      MARL_CHECK(ld.int_link);
      *ld.int_link = StringToInt(eq);
      break;
    case FlagKind::Float:
      MARL_CHECK(!isBoolNo && eq);
      MARL_CHECK(ld.float_link);
      *ld.float_link = StringToFloat(eq);
      break;
  }
  *ld.source = source;
}

void ParseFlagsInitializer(int* argc, char*** argv) { ParseFlags(argc, *argv, gSettingsFile); }

// Constructing this only stores the callback. Initialisers with a priority above 0 run after the
// parse and can read the flags.
const Initializer parse_flags(ParseFlagsInitializer, 0);

}  // namespace

// Only the addresses are kept, so the variable and its source cell must still exist at each later
// parse, as the globals made by the macros do.
FlagDefiner::FlagDefiner(const char* name, bool* link, int* source, bool default_value,
                         const char* description) {
  LinkData ld = NewLink(FlagKind::Bool, source, description);
  ld.bool_default = default_value;
  ld.bool_link = link;
  Register(name, std::move(ld));
}

FlagDefiner::FlagDefiner(const char* name, std::string* link, int* source, const std::string& default_value,
                         const char* description) {
  LinkData ld = NewLink(FlagKind::String, source, description);
  ld.str_default = default_value;
  ld.str_link = link;
  Register(name, std::move(ld));
}

FlagDefiner::FlagDefiner(const char* name, int* link, int* source, int default_value,
                         const char* description) {
  LinkData ld = NewLink(FlagKind::Int, source, description);
  ld.int_default = default_value;
  ld.int_link = link;
  Register(name, std::move(ld));
}

FlagDefiner::FlagDefiner(const char* name, float* link, int* source, float default_value,
                         const char* description) {
  LinkData ld = NewLink(FlagKind::Float, source, description);
  ld.float_default = default_value;
  ld.float_link = link;
  Register(name, std::move(ld));
}

// Digits, dashes and underscores are dropped, so names that differ only in these share one
// registry entry.
std::string NormaliseFlagName(const std::string& name) {
  std::string key;
  for (char c : name) {
    // The character functions are undefined for negative values, which a plain char can hold.
    unsigned char u = static_cast<unsigned char>(c);
    if (isalpha(u)) key += static_cast<char>(tolower(u));
  }
  return key;
}

// The tests follow the checks in ApplyEntry, so a change to what one accepts belongs in the other
// too.
std::string DescribeBadFlag(const std::string& text) {
  const Entry entry = SplitEntry(text);
  const std::string shown = "'--" + text + "'";
  auto it = Registry().find(NormaliseFlagName(entry.name));
  // The name is empty for "--", "--no" or "--=x".
  if (entry.name.empty() || it == Registry().end()) return "unknown flag " + shown;
  const LinkData& ld = it->second;
  const std::string form = "--" + entry.name + "=<" + KindName(ld.kind) + ">";
  if (ld.kind == FlagKind::Bool) {
    if (entry.has_value && entry.is_bool_no) return "flag " + shown + " takes no value after --no";
    if (entry.has_value && entry.value != "true" && entry.value != "false") {
      return "flag " + shown + " takes true or false";
    }
    return "";
  }
  if (entry.is_bool_no) return "flag " + shown + " is no true/false flag (use " + form + ")";
  if (!entry.has_value) return "flag " + shown + " needs a value (" + form + ")";
  if (ld.kind != FlagKind::String && !IsWholeNumber(entry.value, ld.kind)) {
    return "flag " + shown + " needs " + (ld.kind == FlagKind::Int ? "an integer" : "a number");
  }
  return "";
}

std::string DescribeFlags() {
  std::string text;
  for (const auto& [key, ld] : Registry()) {
    (void)key;
    // The registry's keys are normalised; the usage shows the name as written.
    const std::string form = ld.kind == FlagKind::Bool ? "--" + ld.name + ", --no" + ld.name
                                                       : "--" + ld.name + "=<" + KindName(ld.kind) + ">";
    // The width pads but does not cut: the 44 characters for redraw_every_frame push its
    // description to the right.
    text += FormatString("  %-36s %s (default: %s)\n", form.c_str(), ld.description.c_str(),
                         DefaultText(ld).c_str());
  }
  return text;
}

void SetSettingsFile(const std::string& path) { gSettingsFile = path; }

void ParseFlags(int* argc, char** argv, const std::string& settings_path) {
  int n = *argc;
  *argc = 0;
  for (const auto& entry : Registry()) ApplyDefault(entry.second);

  std::vector<std::pair<std::string, FlagSource>> entries;
  if (!settings_path.empty()) {
    // A file that cannot be opened leaves the stream false, so it adds no entries and raises no
    // error.
    std::ifstream settings(settings_path);
    std::string line;
    while (settings && ReadMeaningfulLine(settings, line)) entries.emplace_back(line, kFlagSettingsFile);
  }
  for (int i = 1; i < n; ++i) {
    // An empty argument fails on its first character, so the second is not read past the
    // terminator.
    MARL_CHECK(argv[i][0] == '-' && argv[i][1] == '-');
    entries.emplace_back(argv[i] + 2, kFlagCommandLine);
  }
  // The last entry wins, in value and in source: "--vsync --novsync" leaves the flag false.
  for (const auto& entry : entries) ApplyEntry(entry.first, entry.second);
}

}  // namespace marl
