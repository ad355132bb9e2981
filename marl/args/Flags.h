// Typed flags bound to variables anywhere in the host, filled at start-up from their
// defaults, then the settings file, then the command line ("--name", "--name=value",
// "--noname" for a bool).
//
//   MARL_FLAG_BOOL(report, true, "Attempt to report errors");   // defines FLAGS_report
//   MARL_DECLARE_FLAG_BOOL(report);                             // in other units
#pragma once

#include <string>

namespace marl {

enum class FlagKind { Bool = 0, String = 1, Int = 2, Float = 3 };
// Where a flag's value came from, as stored in its int source cell.
enum FlagSource { kFlagDefault = 0, kFlagSettingsFile = 1, kFlagCommandLine = 2 };

struct LinkData {
  FlagKind kind = FlagKind::Bool;
  std::string name;  // as defined, for the usage text
  std::string description;
  int* source = nullptr;
  std::string str_default;
  int int_default = 0;
  bool bool_default = false;
  float float_default = 0;
  std::string* str_link = nullptr;
  int* int_link = nullptr;
  bool* bool_link = nullptr;
  float* float_link = nullptr;
};

// Registers a flag under its normalised name; a later flag of the same name replaces
// it. The variable is not touched until the flags are parsed.
class FlagDefiner {
 public:
  FlagDefiner(const char* name, bool* link, int* source, bool default_value, const char* description);
  FlagDefiner(const char* name, std::string* link, int* source, const std::string& default_value,
              const char* description);
  FlagDefiner(const char* name, int* link, int* source, int default_value, const char* description);
  FlagDefiner(const char* name, float* link, int* source, float default_value, const char* description);
};

// Only the letters, lower-cased: "--Addr2Line" and "addrline" name the same flag.
std::string NormaliseFlagName(const std::string& name);

// An empty path (the initial value) means no settings file.
void SetSettingsFile(const std::string& path);

// Why one command-line entry ("name", "name=value" or "noname", without the dashes)
// would not parse, as "unknown flag '--frobnicate'"; empty when it would. Checks the
// value too: a bool takes true or false, a number must be one.
std::string DescribeBadFlag(const std::string& text);

// One line per flag, sorted by name: "  --name=<kind>  description (default: value)".
std::string DescribeFlags();

// Fills every flag, consuming all arguments (the count becomes 0). Run by
// RunInitializers at priority 0 with the settings file's path.
void ParseFlags(int* argc, char** argv, const std::string& settings_path);

}  // namespace marl

#define MARL_FLAG_DEFINE_(type, name, default_value, description)                                    \
  type FLAGS_##name{};                                                                               \
  int FLAGS_##name##_source = 0;                                                                     \
  static const ::marl::FlagDefiner flag_definer_##name(#name, &FLAGS_##name, &FLAGS_##name##_source, \
                                                       default_value, description)

#define MARL_FLAG_BOOL(name, default_value, description) \
  MARL_FLAG_DEFINE_(bool, name, default_value, description)
#define MARL_FLAG_STRING(name, default_value, description) \
  MARL_FLAG_DEFINE_(std::string, name, default_value, description)
#define MARL_FLAG_INT(name, default_value, description) \
  MARL_FLAG_DEFINE_(int, name, default_value, description)
#define MARL_FLAG_FLOAT(name, default_value, description) \
  MARL_FLAG_DEFINE_(float, name, default_value, description)

#define MARL_DECLARE_FLAG_(type, name) \
  extern type FLAGS_##name;            \
  extern int FLAGS_##name##_source
#define MARL_DECLARE_FLAG_BOOL(name) MARL_DECLARE_FLAG_(bool, name)
#define MARL_DECLARE_FLAG_STRING(name) MARL_DECLARE_FLAG_(std::string, name)
#define MARL_DECLARE_FLAG_INT(name) MARL_DECLARE_FLAG_(int, name)
#define MARL_DECLARE_FLAG_FLOAT(name) MARL_DECLARE_FLAG_(float, name)
