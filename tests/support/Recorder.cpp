/*
 * Writes a shell script that records its arguments in files, and reads them back once it has run.
 * The .done file is the signal between the two sides.
 */
#include "tests/support/Recorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace testsupport {

std::string WriteRecorder(const std::string& folder, const std::string& name) {
  std::string path = folder + "/" + name;
  {
    // The scope closes the stream, since a script still open for writing may be incomplete or
    // refused by exec.
    std::ofstream script(path);
    // .done is created last, so whoever sees it finds .args complete.
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n"
           << ": > \"$0.done\"\n";
  }
  chmod(path.c_str(), 0755);
  return path;
}

bool WaitForFile(const std::string& path, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 10) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A last look after the final sleep; with a bound of 0 it is the only one.
  return access(path.c_str(), F_OK) == 0;
}

bool WaitForRecording(const std::string& folder, const std::string& name, int timeout_ms,
                      std::vector<std::string>* args) {
  std::string base = folder + "/" + name;
  if (!WaitForFile(base + ".done", timeout_ms)) return false;
  std::ifstream file(base + ".args");
  std::string line;
  args->clear();
  if (!std::getline(file, line)) return false;
  // The count comes first, so "2", "a", "b" gives two arguments and a short file is noticed. An
  // argument containing a newline would spread over several lines.
  int count = std::stoi(line);
  for (int i = 0; i < count && std::getline(file, line); ++i) args->push_back(line);
  return static_cast<int>(args->size()) == count;
}

}  // namespace testsupport
