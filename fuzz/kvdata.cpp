// The key-value reader over arbitrary text, object after object. Malformed text may
// end in the host's check (the process would end there); anything else that stops
// the run is a finding. Each object that writes without a check failing must read
// back as itself, less what the format is known to lose: empty lines of a value,
// keys whose value is empty and spaces that end a line of a value. Keys are not validated by the writer, so
// an object with a key that starts with white space (from a line such as "= k=v") is not compared.
#include "marl/parse/KvData.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "marl/parse/Lines.h"

namespace {

// The reader's view of what the writer wrote: each line of a value is written as it
// stands and read back without its trailing spaces; empty lines are not written, and
// nor is a key whose value has no line.
std::map<std::string, std::string> AsReadBack(const marl::KvData& object) {
  std::map<std::string, std::string> kept;
  for (const auto& [key, value] : object.kv) {
    std::vector<std::string> pieces = marl::Tokenize(value, "\n");
    if (pieces.empty()) continue;
    std::string joined;
    for (size_t i = 0; i < pieces.size(); i++) {
      std::string piece = pieces[i];
      while (!piece.empty() && piece.back() == ' ') piece.pop_back();
      joined += (i == 0 ? "" : "\n") + piece;
    }
    kept[key] = joined;
  }
  return kept;
}

bool KeysReadBack(const marl::KvData& object) {
  for (const auto& entry : object.kv) {
    if (isspace(static_cast<unsigned char>(entry.first[0]))) return false;
  }
  return true;
}

void CheckRoundTrip(const marl::KvData& object) {
  std::string text;
  try {
    text = marl::WriteKvData(object);
  } catch (const fuzz::Ended&) {
    return;  // a value the format cannot hold
  }
  if (!KeysReadBack(object)) return;
  std::istringstream in(text);
  marl::KvData again;
  try {
    FUZZ_EXPECT(marl::ReadKvData(in, &again));
  } catch (const fuzz::Ended& ended) {
    std::fprintf(stderr, "a written object does not read back: %s\n", ended.what());
    std::abort();
  }
  FUZZ_EXPECT(again.category == object.category);
  FUZZ_EXPECT(again.kv == AsReadBack(object));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int linenum = 0;
  int endline = 0;
  try {
    for (;;) {
      marl::KvData object;
      const int before = endline;
      if (!marl::ReadKvData(in, &object, &linenum, &endline)) {
        FUZZ_EXPECT(object.category.empty() && object.kv.empty());
        break;
      }
      FUZZ_EXPECT(before < linenum && linenum < endline);
      // describe never fails and names every key.
      const std::string description = object.describe();
      for (const auto& entry : object.kv) FUZZ_EXPECT(description.find(entry.first) != std::string::npos);
      CheckRoundTrip(object);
    }
  } catch (const fuzz::Ended&) {
    // A malformed object ends in a check, as it should.
  }
  return 0;
}
