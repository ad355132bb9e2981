// Byte sources (file or memory) behind a cheap-to-copy, reference-counted handle
// with typed little-endian reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vesk {

class InputStreamController {
 public:
  InputStreamController() = default;
  InputStreamController(const InputStreamController&) = delete;
  InputStreamController& operator=(const InputStreamController&) = delete;
  virtual ~InputStreamController() = default;

  virtual bool IsValid() = 0;
  virtual int GetPosition() = 0;
  // Negative when the length cannot be known.
  virtual int GetLength() = 0;
  virtual bool SkipBytes(int offset) = 0;
  // Reads up to `count` elements of `size` bytes; returns the whole elements read.
  virtual int ReadData(int size, int count, void* dest) = 0;
  // The same read `offset` bytes past the position, leaving the position unchanged.
  virtual int ReadDataAt(int offset, int size, int count, void* dest) = 0;

 private:
  friend class InputStream;
  int reference_count_ = 0;
};

class FileInputStreamController : public InputStreamController {
 public:
  explicit FileInputStreamController(const char* path);
  ~FileInputStreamController() override;

  bool IsValid() override;
  int GetPosition() override;
  int GetLength() override;
  bool SkipBytes(int offset) override;
  int ReadData(int size, int count, void* dest) override;
  int ReadDataAt(int offset, int size, int count, void* dest) override;

 private:
  FILE* file_;
};

class MemoryInputStreamController : public InputStreamController {
 public:
  // With `owns`, the data is released with free() when the source goes.
  MemoryInputStreamController(const void* data, int length, bool owns);
  ~MemoryInputStreamController() override;

  bool IsValid() override;
  int GetPosition() override;
  int GetLength() override;
  bool SkipBytes(int offset) override;
  int ReadData(int size, int count, void* dest) override;
  int ReadDataAt(int offset, int size, int count, void* dest) override;

 private:
  const uint8_t* data_;
  int position_ = 0;
  int length_;
  bool owns_;
};

class InputStream {
 public:
  explicit InputStream(const std::string& path);
  explicit InputStream(const char* path);
  // Takes a freshly made controller; the handle shares it with its copies.
  explicit InputStream(InputStreamController* controller);
  InputStream(const InputStream& other);
  InputStream& operator=(const InputStream& other);
  ~InputStream();

  bool IsValid() const { return controller_->IsValid(); }
  int GetPosition() const { return controller_->GetPosition(); }
  int GetLength() const { return controller_->GetLength(); }
  bool SkipBytes(int offset) const { return controller_->SkipBytes(offset); }

  template <typename T>
  int ReadData(int count, T* dest) const {
    return controller_->ReadData(sizeof(T), count, dest);
  }
  template <typename T>
  int ReadDataAt(int offset, int count, T* dest) const {
    return controller_->ReadDataAt(offset, sizeof(T), count, dest);
  }

  // Everything from the position to the end in a new malloc'd buffer the caller
  // frees; returns its size, 0 when nothing could be allocated or read.
  int ReadAll(uint8_t** buffer) const;

  // Typed value reads: the value, or the program ends with a message.
  std::string ReadString() const;
  std::string ReadString(int offset) const;
  bool ReadBool() const;
  bool ReadBool(int offset) const;
  char ReadChar() const;
  char ReadChar(int offset) const;
  short ReadShort() const;
  short ReadShort(int offset) const;
  int ReadInt() const;
  int ReadInt(int offset) const;
  int64_t ReadInt64() const;
  int64_t ReadInt64(int offset) const;
  float ReadFloat() const;
  float ReadFloat(int offset) const;
  double ReadDouble() const;
  double ReadDouble(int offset) const;

 private:
  template <typename T>
  T ReadValue(const char* type_name) const;
  template <typename T>
  T ReadValueAt(int offset, const char* type_name) const;
  void Attach(InputStreamController* controller);
  void Detach();

  InputStreamController* controller_ = nullptr;
};

}  // namespace vesk
