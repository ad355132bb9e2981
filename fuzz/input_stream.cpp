// InputStream over memory and over a file holding the same bytes: a sequence of
// element reads, offset reads, skips, whole reads and string reads chosen by the
// input, each checked against a model of the position. String reads that find no
// string end the program (here: throw Ended), which ends the sequence; the other
// typed reads only end the program and are not exercised.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "marl/vesk/stream/InputStream.h"

namespace {

std::string gPath;

void RemoveFile() {
  if (!gPath.empty()) unlink(gPath.c_str());
}

struct Triple {
  uint8_t bytes[3];
};

// The two streams and the model of their shared position.
struct Streams {
  vesk::InputStream memory;
  vesk::InputStream file;
  const std::vector<uint8_t>& bytes;
  int64_t position = 0;

  int Length() const { return static_cast<int>(bytes.size()); }
  void ExpectPosition() const {
    FUZZ_EXPECT(memory.GetPosition() == position);
    FUZZ_EXPECT(file.GetPosition() == position);
  }
};

// Near the data, anywhere an int reaches, or at the ends of the int range.
int ConsumeOffset(FuzzedDataProvider& provider, int length) {
  switch (provider.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return provider.ConsumeIntegral<int>();
    case 1:
      return INT_MAX - provider.ConsumeIntegralInRange<int>(0, length + 8);
    case 2:
      return INT_MIN + provider.ConsumeIntegralInRange<int>(0, length + 8);
    default:
      return provider.ConsumeIntegralInRange<int>(-length - 8, length + 8);
  }
}

// The elements a read of `count` at `start` can deliver: none outside the data.
int64_t Available(int64_t start, int size, int count, int length) {
  if (count <= 0 || start < 0 || start > length) return 0;
  return std::min<int64_t>(count, (length - start) / size);
}

template <typename T>
void ReadElements(Streams& s, int offset, int count, bool at) {
  const int64_t start = at ? s.position + offset : s.position;
  const int64_t expected = Available(start, sizeof(T), count, s.Length());
  const size_t bytes = static_cast<size_t>(expected) * sizeof(T);
  // Callers give room for `count` elements, which may be far too many to allocate
  // here. The memory source writes whole elements only, so it gets exactly those:
  // a longer write is caught. The C library's block read may also store a trailing
  // partial element (its bytes come from the file, so there is at most one), so the
  // file source gets room for one more element when the count allows it.
  const size_t file_room = expected < count ? bytes + sizeof(T) : bytes;
  for (const vesk::InputStream* stream : {&s.memory, &s.file}) {
    // new[] of no elements still gives a pointer, as a caller's buffer would be.
    std::unique_ptr<uint8_t[]> dest(new uint8_t[stream == &s.memory ? bytes : file_room]);
    T* target = reinterpret_cast<T*>(dest.get());
    int got = at ? stream->ReadDataAt(offset, count, target) : stream->ReadData(count, target);
    FUZZ_EXPECT(got == expected);
    FUZZ_EXPECT(bytes == 0 || memcmp(dest.get(), s.bytes.data() + start, bytes) == 0);
  }
  if (!at) s.position += static_cast<int64_t>(bytes);
  s.ExpectPosition();
}

void Skip(Streams& s, int offset) {
  const int64_t target = s.position + offset;
  const int64_t clamped = std::min<int64_t>(std::max<int64_t>(target, 0), s.Length());
  FUZZ_EXPECT(s.memory.SkipBytes(offset) == (target == clamped));
  // A file may be positioned past its end, so the file stream follows the memory
  // stream's clamped position rather than the same offset.
  FUZZ_EXPECT(s.file.SkipBytes(static_cast<int>(clamped - s.position)));
  s.position = clamped;
  s.ExpectPosition();
}

void ReadAll(Streams& s) {
  const int64_t remaining = s.Length() - s.position;
  for (const vesk::InputStream* stream : {&s.memory, &s.file}) {
    uint8_t* buffer = nullptr;
    FUZZ_EXPECT(stream->ReadAll(&buffer) == remaining);
    FUZZ_EXPECT(buffer != nullptr);
    FUZZ_EXPECT(memcmp(buffer, s.bytes.data() + s.position, static_cast<size_t>(remaining)) == 0);
    free(buffer);
  }
  s.position = s.Length();
  s.ExpectPosition();
}

// The string at `start` by the format: a 16-bit length, then the text, cut at a
// zero byte. False when a read of it must fail.
bool ModelString(const std::vector<uint8_t>& bytes, int64_t start, std::string* text, int64_t* end) {
  if (start < 0 || start + 2 > static_cast<int64_t>(bytes.size())) return false;
  int16_t length;
  memcpy(&length, bytes.data() + start, 2);
  if (length < 0 || start + 2 + length > static_cast<int64_t>(bytes.size())) return false;
  const char* first = reinterpret_cast<const char*>(bytes.data() + start + 2);
  *text = std::string(first, strnlen(first, static_cast<size_t>(length)));
  *end = start + 2 + length;
  return true;
}

// False when the read ended the program.
bool ReadString(Streams& s, int offset, bool at) {
  std::string expected;
  int64_t end = 0;
  const bool valid = ModelString(s.bytes, at ? s.position + offset : s.position, &expected, &end);
  for (const vesk::InputStream* stream : {&s.memory, &s.file}) {
    try {
      std::string text = at ? stream->ReadString(offset) : stream->ReadString();
      FUZZ_EXPECT(valid && text == expected);
    } catch (const fuzz::Ended&) {
      FUZZ_EXPECT(!valid);
    }
  }
  if (!valid) return false;
  if (!at) s.position = end;
  s.ExpectPosition();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  const char* dir = getenv("TMPDIR");
  gPath = std::string(dir && *dir ? dir : "/tmp") + "/fuzz-streamXXXXXX";
  int fd = mkstemp(gPath.data());
  if (fd < 0) abort();
  close(fd);
  atexit(RemoveFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  std::vector<uint8_t> bytes =
      provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<size_t>(0, 4096));
  // A memory source over no data still needs a pointer, or it is not valid.
  bytes.reserve(bytes.size() + 1);
  int fd = open(gPath.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) abort();
  close(fd);

  Streams s{vesk::InputStream(
                new vesk::MemoryInputStreamController(bytes.data(), static_cast<int>(bytes.size()), false)),
            vesk::InputStream(gPath), bytes};
  FUZZ_EXPECT(s.memory.IsValid() && s.file.IsValid());
  FUZZ_EXPECT(s.memory.GetLength() == s.Length() && s.file.GetLength() == s.Length());

  const int length = s.Length();
  while (provider.remaining_bytes() > 0) {
    const bool at = provider.ConsumeBool();
    const int offset = at ? ConsumeOffset(provider, length) : 0;
    const int count = ConsumeOffset(provider, length);
    switch (provider.ConsumeIntegralInRange<int>(0, 7)) {
      case 0:
        ReadElements<uint8_t>(s, offset, count, at);
        break;
      case 1:
        ReadElements<uint16_t>(s, offset, count, at);
        break;
      case 2:
        ReadElements<uint32_t>(s, offset, count, at);
        break;
      case 3:
        ReadElements<uint64_t>(s, offset, count, at);
        break;
      case 4:
        ReadElements<Triple>(s, offset, count, at);
        break;
      case 5:
        Skip(s, count);
        break;
      case 6:
        ReadAll(s);
        break;
      case 7:
        if (!ReadString(s, offset, at)) return 0;
        break;
    }
  }
  return 0;
}
