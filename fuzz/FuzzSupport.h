// What the fuzz targets share: the process-ending error paths turned into an
// exception the target can catch, and quiet logging.
//
// The host's checks and the library's fatal errors end the process; for input that
// is allowed to end it (a malformed settings line, a short string read) the target
// catches Ended and goes on with the next input. A target that does not catch it
// lets it reach std::terminate, which libFuzzer reports as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fuzz {

struct Ended : std::runtime_error {
  explicit Ended(const std::string& message) : std::runtime_error(message) {}
};

// Routes the library's fatal errors into Ended and silences the log. Call once from
// LLVMFuzzerInitialize.
void Init();

// Ends the run as a finding when an invariant of the component does not hold.
#define FUZZ_EXPECT(condition)                                                                 \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "%s:%d: expectation failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)

}  // namespace fuzz
