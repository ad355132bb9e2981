/*
 * Reads bytes from a file or a memory block through one interface and turns them into typed
 * values. A handle forwards its calls to a source, and copies of a handle point at the same
 * source, so they share one read position as well as the reference count. Typed reads pass through
 * ReadValue or ReadValueAt to the source's ReadData or ReadDataAt, and a short read there ends the
 * program. Check IsValid before using a file source, since its other methods hand the file pointer
 * straight to stdio.
 */
#include "marl/vesk/stream/InputStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "marl/vesk/base/Log.h"

namespace vesk {

// ---- File source ----

FileInputStreamController::FileInputStreamController(const char* path) : file_(fopen(path, "rb")) {}

FileInputStreamController::~FileInputStreamController() {
  if (file_) fclose(file_);
}

bool FileInputStreamController::IsValid() { return file_ != nullptr; }

int FileInputStreamController::GetPosition() { return static_cast<int>(ftell(file_)); }

// Measured by seeking to the end and back, so the read position survives. When ftell fails, the
// result is -1, which ReadAll takes as an unknown length.
int FileInputStreamController::GetLength() {
  long position = ftell(file_);
  fseek(file_, 0, SEEK_END);
  long length = ftell(file_);
  fseek(file_, position, SEEK_SET);
  return static_cast<int>(length);
}

bool FileInputStreamController::SkipBytes(int offset) { return fseek(file_, offset, SEEK_CUR) == 0; }

int FileInputStreamController::ReadData(int size, int count, void* dest) {
  if (size <= 0 || count <= 0) return 0;
  long start = ftell(file_);
  size_t read = fread(dest, static_cast<size_t>(size), static_cast<size_t>(count), file_);
  // fread consumes a trailing partial element; step back so that, as with memory,
  // the position moves past whole elements only.
  if (read < static_cast<size_t>(count) && start >= 0) {
    // With 10 bytes left and 4-byte elements, fread reports 2 but has consumed all 10; the seek
    // leaves the position 8 bytes past the start. clearerr also drops the error flag, which fseek
    // alone would keep.
    clearerr(file_);
    fseek(file_, start + static_cast<long>(read) * size, SEEK_SET);
  }
  return static_cast<int>(read);
}

int FileInputStreamController::ReadDataAt(int offset, int size, int count, void* dest) {
  long position = ftell(file_);
  int read = 0;
  // The offset counts from the current position and may be negative. Seeking past the end of a
  // file can succeed, and then ReadData finds nothing and returns 0.
  if (fseek(file_, offset, SEEK_CUR) == 0) read = ReadData(size, count, dest);
  fseek(file_, position, SEEK_SET);
  return read;
}

// ---- Memory source ----

MemoryInputStreamController::MemoryInputStreamController(const void* data, int length, bool owns)
    : data_(static_cast<const uint8_t*>(data)), length_(std::max(length, 0)), owns_(owns) {}

MemoryInputStreamController::~MemoryInputStreamController() {
  if (owns_ && data_) free(const_cast<uint8_t*>(data_));
}

bool MemoryInputStreamController::IsValid() { return data_ != nullptr; }

int MemoryInputStreamController::GetPosition() { return position_; }

int MemoryInputStreamController::GetLength() { return length_; }

bool MemoryInputStreamController::SkipBytes(int offset) {
  // The 64-bit sum cannot overflow. A failed skip still moves to the nearer end: at position 8 of
  // 10, a skip of 5 aims at 13, stops at 10 and returns false.
  int64_t target = static_cast<int64_t>(position_) + offset;
  if (target > length_) {
    position_ = length_;
    return false;
  }
  // Never before the start: the data has no bytes there.
  if (target < 0) {
    position_ = 0;
    return false;
  }
  position_ = static_cast<int>(target);
  return true;
}

int MemoryInputStreamController::ReadData(int size, int count, void* dest) {
  if (size <= 0 || count <= 0 || !data_) return 0;
  // The division drops a trailing partial element, and it bounds size * n by the bytes left, so
  // neither the copy nor the new position can pass the end.
  int n = std::min(count, (length_ - position_) / size);
  memcpy(dest, data_ + position_, static_cast<size_t>(size) * static_cast<size_t>(n));
  position_ += size * n;
  return n;
}

int MemoryInputStreamController::ReadDataAt(int offset, int size, int count, void* dest) {
  int position = position_;
  int read = SkipBytes(offset) ? ReadData(size, count, dest) : 0;
  // Restored after a failed skip too, because SkipBytes has by then moved the position to one end.
  position_ = position;
  return read;
}

// ---- Handle ----

InputStream::InputStream(const std::string& path) : InputStream(path.c_str()) {}

// A file that cannot be opened still gets a controller, so the handle exists and IsValid tells the
// failure.
InputStream::InputStream(const char* path) { Attach(new FileInputStreamController(path)); }

InputStream::InputStream(InputStreamController* controller) { Attach(controller); }

InputStream::InputStream(const InputStream& other) { Attach(other.controller_); }

InputStream& InputStream::operator=(const InputStream& other) {
  // Handles on the same source are left alone: in a self-assignment by the last handle, Detach
  // would delete the controller that Attach then needs.
  if (controller_ != other.controller_) {
    InputStreamController* controller = other.controller_;
    Detach();
    Attach(controller);
  }
  return *this;
}

InputStream::~InputStream() { Detach(); }

// The controller must not be null. Its count starts at 0 and is a plain int, so handles to one
// source must not be copied or dropped on several threads at once.
void InputStream::Attach(InputStreamController* controller) {
  controller_ = controller;
  controller_->reference_count_++;
}

void InputStream::Detach() {
  if (--controller_->reference_count_ < 1) delete controller_;
  controller_ = nullptr;
}

int InputStream::ReadAll(uint8_t** buffer) const {
  *buffer = nullptr;
  int length = GetLength();
  if (length >= 0) {
    // A file position can lie past the end, which would make the difference negative. At least one
    // byte is allocated, so an empty stream gives a non-null buffer and a size of 0.
    int remaining = std::max(length - GetPosition(), 0);
    uint8_t* data = static_cast<uint8_t*>(malloc(static_cast<size_t>(std::max(remaining, 1))));
    if (!data) return 0;
    *buffer = data;
    // A source that delivers less than it announced yields only what arrived.
    return ReadData(remaining, data);
  }
  // With no known length, the buffer doubles until a read comes up short. For 600 bytes the reads
  // ask for 256, 256 and 512, and the last gets 88.
  uint8_t* data = nullptr;
  int capacity = 256;
  int previous = 0;
  int total = 0;
  for (;;) {
    uint8_t* grown = static_cast<uint8_t*>(realloc(data, static_cast<size_t>(capacity)));
    if (!grown) {
      // A failed realloc leaves the old block allocated, so it is released here and the caller's
      // pointer stays null.
      free(data);
      return 0;
    }
    data = grown;
    int wanted = capacity - previous;
    int got = ReadData(wanted, data + previous);
    total += got;
    // Stops once the capacity has reached 1 << 30, since doubling that would overflow an int; at
    // most that many bytes are returned.
    if (got < wanted || capacity > (1 << 29)) break;
    previous = capacity;
    capacity *= 2;
  }
  *buffer = data;
  return total;
}

// The bytes land in the value unconverted, so they are taken in the host's byte order.
template <typename T>
T InputStream::ReadValue(const char* type_name) const {
  T value{};
  if (ReadData(1, &value) == 0) {
    FatalErrorFormat("Error reading %s value from input stream at position %d.", type_name, GetPosition());
  }
  return value;
}

namespace {

// The position an offset read aimed at, in 64 bits: an offset near the end of the
// int range would overflow the sum.
long long AimedPosition(const InputStream& stream, int offset) {
  return static_cast<long long>(offset) + stream.GetPosition();
}

}  // namespace

template <typename T>
T InputStream::ReadValueAt(int offset, const char* type_name) const {
  T value{};
  // ReadDataAt leaves the position where it was, so the message has to add the offset itself.
  if (ReadDataAt(offset, 1, &value) == 0) {
    FatalErrorFormat("Error reading %s value from input stream at position %lld.", type_name,
                     AimedPosition(*this, offset));
  }
  return value;
}

std::string InputStream::ReadString() const {
  int16_t length = 0;
  if (ReadData(1, &length) == 0 || length < 0) {
    FatalErrorFormat("Error reading string value from input stream at position %d.", GetPosition());
  }
  // The text is a 16-bit length followed by that many bytes. The extra zero ends the text for the
  // string constructor, which also stops at an earlier zero: a length of 5 over "ab", a zero and
  // "cd" consumes all 5 bytes but returns "ab".
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (ReadData(length, text.data()) < length) {
    FatalErrorFormat("Error reading string value from input stream at position %d.", GetPosition());
  }
  return std::string(text.data());
}

std::string InputStream::ReadString(int offset) const {
  int16_t length = 0;
  if (ReadDataAt(offset, 1, &length) == 0 || length < 0) {
    FatalErrorFormat("Error reading string value from input stream at position %lld.",
                     AimedPosition(*this, offset));
  }
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  // The first read did not move the position, so the text is reached by adding the 2 bytes of the
  // length to the same offset.
  if (ReadDataAt(offset + 2, length, text.data()) < length) {
    FatalErrorFormat("Error reading string value from input stream at position %lld.",
                     AimedPosition(*this, offset));
  }
  return std::string(text.data());
}

// The forms without an offset advance the position and those with one do not. The fixed-width
// types tie the number of bytes consumed to the data, not to the platform's short or int.
bool InputStream::ReadBool() const { return ReadValue<uint8_t>("bool") != 0; }
bool InputStream::ReadBool(int offset) const { return ReadValueAt<uint8_t>(offset, "bool") != 0; }
char InputStream::ReadChar() const { return ReadValue<char>("char"); }
char InputStream::ReadChar(int offset) const { return ReadValueAt<char>(offset, "char"); }
short InputStream::ReadShort() const { return ReadValue<int16_t>("short"); }
short InputStream::ReadShort(int offset) const { return ReadValueAt<int16_t>(offset, "short"); }
int InputStream::ReadInt() const { return ReadValue<int32_t>("int"); }
int InputStream::ReadInt(int offset) const { return ReadValueAt<int32_t>(offset, "int"); }
int64_t InputStream::ReadInt64() const { return ReadValue<int64_t>("int64"); }
int64_t InputStream::ReadInt64(int offset) const { return ReadValueAt<int64_t>(offset, "int64"); }
float InputStream::ReadFloat() const { return ReadValue<float>("float"); }
float InputStream::ReadFloat(int offset) const { return ReadValueAt<float>(offset, "float"); }
double InputStream::ReadDouble() const { return ReadValue<double>("double"); }
double InputStream::ReadDouble(int offset) const { return ReadValueAt<double>(offset, "double"); }

}  // namespace vesk
