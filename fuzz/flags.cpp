// The flag parser over settings-file text. The parser reads the settings from a
// path, so each input is written to one temporary file first. A malformed line ends
// in the host's check, as it should; anything else that stops the run is a finding.
#include "marl/args/Flags.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"

// One flag of each kind; the names share letters so that mutations find them.
MARL_FLAG_BOOL(verbose, false, "A bool flag");
MARL_FLAG_STRING(title, "untitled", "A string flag");
MARL_FLAG_INT(width, 640, "An int flag");
MARL_FLAG_FLOAT(scale, 1.5f, "A float flag");

namespace {

std::string gPath;
int gFile = -1;

void RemoveSettingsFile() {
  if (gFile >= 0) close(gFile);
  if (!gPath.empty()) unlink(gPath.c_str());
}

bool IsFlagSource(int source) { return source == marl::kFlagDefault || source == marl::kFlagSettingsFile; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  const char* dir = getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/fuzz-flagsXXXXXX";
  gFile = mkstemp(path.data());
  if (gFile < 0) {
    perror("mkstemp");
    abort();
  }
  gPath = path;
  atexit(RemoveSettingsFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ftruncate(gFile, 0) != 0 || pwrite(gFile, data, size, 0) != static_cast<ssize_t>(size)) abort();

  char program[] = "fuzz_flags";
  char* argv[] = {program, nullptr};
  int argc = 1;
  try {
    marl::ParseFlags(&argc, argv, gPath);
  } catch (const fuzz::Ended&) {
    return 0;  // a line the parser refuses
  }
  FUZZ_EXPECT(argc == 0);
  FUZZ_EXPECT(IsFlagSource(FLAGS_verbose_source) && IsFlagSource(FLAGS_title_source) &&
              IsFlagSource(FLAGS_width_source) && IsFlagSource(FLAGS_scale_source));
  // The default stays only where no line named the flag.
  if (FLAGS_title_source == marl::kFlagDefault) FUZZ_EXPECT(FLAGS_title == "untitled");
  if (FLAGS_width_source == marl::kFlagDefault) FUZZ_EXPECT(FLAGS_width == 640);
  return 0;
}
