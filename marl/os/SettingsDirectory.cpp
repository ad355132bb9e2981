/*
 * Builds the settings path from the environment, passing over an XDG_CONFIG_HOME that is empty or
 * not absolute; without HOME, the password database supplies the home folder.
 */
#include "marl/os/SettingsDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace marl {
namespace {

std::string HomeDirectory() {
  const char* home = getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

std::string GetSettingsDirectory() {
  const char* config = getenv("XDG_CONFIG_HOME");
  std::string base = config && config[0] == '/' ? config : HomeDirectory() + "/.config";
  return base + "/Quenwick/";
}

}  // namespace marl
