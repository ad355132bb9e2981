/*
 * Checks reading from a stream over a file and over a memory block, mostly with the same cases run
 * against both. The fixture opens the given bytes as one kind or the other, and the tests then
 * follow the returned values and the position. Typed reads that run out of data end the program
 * with a message, so they happen in a child process. The file tests count open descriptors to see
 * when copies of a stream release their shared source.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "marl/vesk/stream/InputStream.h"
#include "tests/support/ChildProcess.h"

using vesk::InputStream;
using vesk::MemoryInputStreamController;

namespace {

// Both kinds of source over the same bytes, so each case runs against each.
class StreamSources : public ::testing::TestWithParam<bool> {
 protected:
  InputStream Open(const std::string& bytes) {
    if (GetParam()) return InputStream(dir_.Write("data.bin", bytes));
    // The extra byte keeps malloc from being asked for 0 bytes, which may return null; a stream
    // over null data is invalid, and one case uses empty input.
    void* copy = malloc(bytes.size() + 1);
    memcpy(copy, bytes.data(), bytes.size());
    // The last argument is true because the block was allocated for the stream; the test over a
    // stack array passes false.
    return InputStream(new MemoryInputStreamController(copy, static_cast<int>(bytes.size()), true));
  }
  testsupport::TempDir dir_;
};

TEST_P(StreamSources, ShortElementsStopAtTheEnd) {
  InputStream s = Open("abcde");
  ASSERT_TRUE(s.IsValid());
  EXPECT_EQ(s.GetLength(), 5);
  int16_t shorts[4] = {};
  // Counts are in elements, not bytes: five bytes hold two shorts, and the odd byte is left unread
  // at position 4.
  EXPECT_EQ(s.ReadData(4, shorts), 2);
  EXPECT_EQ(s.GetPosition(), 4);
  EXPECT_EQ(memcmp(shorts, "abcd", 4), 0);
}

TEST_P(StreamSources, ReadDataAtLeavesPosition) {
  InputStream s = Open("0123456789");
  char c = 0;
  ASSERT_EQ(s.ReadData(1, &c), 1);
  char two[2] = {};
  // The first argument is an offset from the current position: 1 + 2 = 3, where "34" starts.
  EXPECT_EQ(s.ReadDataAt(2, 2, two), 2);
  EXPECT_EQ(std::string(two, 2), "34");
  EXPECT_EQ(s.GetPosition(), 1);
  EXPECT_EQ(s.ReadChar(4), '5');
  EXPECT_EQ(s.GetPosition(), 1);
}

TEST_P(StreamSources, TypedReadsAreLittleEndian) {
  // The length is given because the bytes contain zeros. The literal is split before "abc", since
  // those letters are hex digits and would be taken into the escape.
  std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x00\x00\x80\x3f\x03\x00" "abc", 18);
  InputStream s = Open(bytes);
  EXPECT_EQ(s.ReadShort(), 0x0201);
  EXPECT_EQ(s.ReadInt(), 0x06050403);
  EXPECT_EQ(s.ReadShort(), 0x0807);
  EXPECT_EQ(s.ReadBool(), true);
  EXPECT_EQ(s.ReadBool(), false);
  // The position is 10 after the two bools, so this reads from 9 and leaves 10 unchanged for the
  // next read.
  EXPECT_EQ(s.ReadFloat(-1), 1.0f);  // 00 00 80 3f, starting one byte back
  EXPECT_EQ(s.ReadChar(), '\0');
  EXPECT_EQ(s.ReadShort(), static_cast<short>(0x3f80));
  // A string is a two-byte length, here 3, followed by its bytes.
  EXPECT_EQ(s.ReadString(), "abc");
  EXPECT_EQ(s.GetPosition(), 18);
  // Goes back 5 from the end at 18 to the length at 13.
  EXPECT_EQ(s.ReadString(-5), "abc");
}

TEST_P(StreamSources, ReadAllFromPosition) {
  InputStream s = Open("hello world");
  ASSERT_TRUE(s.SkipBytes(6));
  uint8_t* buffer = nullptr;
  ASSERT_EQ(s.ReadAll(&buffer), 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "world");
  // ReadAll allocates the buffer and the caller frees it.
  free(buffer);
}

TEST_P(StreamSources, FailedTypedReadsEndTheProgramWithPosition) {
  struct Case {
    std::string bytes;
    std::function<void(const InputStream&)> read;
    std::string message;
  };
  // The position shows how far the read got. A short with one byte left stays at 4, while a string
  // claiming 5 bytes has used up its length and "ab" and also stands at 4.
  const Case cases[] = {
      {"abcde", [](const InputStream& s) { s.SkipBytes(4); s.ReadShort(); },
       "Error reading short value from input stream at position 4."},
      {std::string("\xff\xff", 2), [](const InputStream& s) { s.ReadString(); },
       "Error reading string value from input stream at position 2."},
      {std::string("\x05\x00" "ab", 4), [](const InputStream& s) { s.ReadString(); },
       "Error reading string value from input stream at position 4."},
      {"abc", [](const InputStream& s) { s.ReadInt(); }, "Error reading int value from input stream at position"},
      {"abc", [](const InputStream& s) { s.ReadDouble(1); },
       "Error reading double value from input stream at position"},
      {"", [](const InputStream& s) { s.ReadBool(); }, "Error reading bool value from input stream at position 0."},
      {"1234567", [](const InputStream& s) { s.ReadInt64(); },
       "Error reading int64 value from input stream at position"},
      // An offset at the end of the int range: the position is named past it, not
      // wrapped (the sum once overflowed).
      {"abc", [](const InputStream& s) { s.SkipBytes(1); s.ReadString(INT_MAX); },
       "Error reading string value from input stream at position 2147483648."},
      {"abc", [](const InputStream& s) { s.SkipBytes(2); s.ReadInt(INT_MAX); },
       "Error reading int value from input stream at position 2147483649."},
  };
  for (const Case& c : cases) {
    InputStream s = Open(c.bytes);
    auto child = testsupport::RunInChild([&] { c.read(s); });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exit_code, 255);
    // Tests for a prefix, so messages listed without a position match whatever number follows.
    EXPECT_EQ(child.out.rfind(c.message, 0), 0u) << child.out;
  }
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, StreamSources, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(MemoryStream, SkipPastTheEndClamps) {
  char data[10] = {};
  InputStream s(new MemoryInputStreamController(data, 10, false));
  ASSERT_TRUE(s.SkipBytes(8));
  // 8 + 5 would be 13, so the position stops at 10 and the call reports failure. Skipping back too
  // far stops at 0 in the same way.
  EXPECT_FALSE(s.SkipBytes(5));
  EXPECT_EQ(s.GetPosition(), 10);
  char c;
  EXPECT_EQ(s.ReadData(1, &c), 0);
  EXPECT_FALSE(s.SkipBytes(-20));
  EXPECT_EQ(s.GetPosition(), 0);
}

TEST(MemoryStream, NullDataIsInvalid) {
  InputStream s(new MemoryInputStreamController(nullptr, 0, true));
  EXPECT_FALSE(s.IsValid());
}

TEST(FileStream, MissingFileIsAnInvalidHandle) {
  InputStream s("/nonexistent/file.bin");
  EXPECT_FALSE(s.IsValid());
}

TEST(FileStream, ReadAllOfEmptyFileAllocatesOneByte) {
  testsupport::TempDir dir;
  InputStream s(dir.Write("empty", ""));
  uint8_t* buffer = nullptr;
  EXPECT_EQ(s.ReadAll(&buffer), 0);
  // Even with nothing to read the caller gets a buffer it can free.
  EXPECT_NE(buffer, nullptr);
  free(buffer);
}

int OpenDescriptorCount() {
  int count = 0;
  // F_GETFD fails on a closed descriptor, so this counts the open ones below 1024.
  for (int fd = 0; fd < 1024; ++fd) count += fcntl(fd, F_GETFD) != -1;
  return count;
}

TEST(FileStream, CopiesShareTheSourceUntilTheLastGoes) {
  testsupport::TempDir dir;
  std::string path = dir.Write("f", "xyz");
  int before = OpenDescriptorCount();
  auto first = std::make_unique<InputStream>(path);
  InputStream copy(*first);
  EXPECT_EQ(OpenDescriptorCount(), before + 1);
  EXPECT_EQ(first->ReadChar(), 'x');
  EXPECT_EQ(copy.GetPosition(), 1) << "copies share the position";
  first.reset();
  EXPECT_EQ(OpenDescriptorCount(), before + 1);
  EXPECT_EQ(copy.ReadChar(), 'y');
  InputStream other(dir.Write("g", "q"));
  other = copy;
  // The assignment drops the only handle on "g" and closes it, taking the count from two extra
  // descriptors to one.
  EXPECT_EQ(OpenDescriptorCount(), before + 1);
  EXPECT_EQ(other.ReadChar(), 'z');
}

TEST(FileStream, LastCopyClosesTheFile) {
  testsupport::TempDir dir;
  std::string path = dir.Write("f", "xyz");
  int before = OpenDescriptorCount();
  {
    InputStream a(path);
    InputStream b = a;
    // Self-assignment must neither give up the shared file nor add a holder that keeps it open
    // after the block.
    a = a;
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
