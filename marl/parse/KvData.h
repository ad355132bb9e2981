// A line-oriented text format for named objects of string key-value pairs:
//
//   name {
//     key=value
//     other=first line
//     other=second line
//   }
#pragma once

#include <istream>
#include <map>
#include <string>

namespace marl {

struct KvData {
  std::string category;
  std::map<std::string, std::string> kv;

  // Returns the value and removes the key, which must be present.
  std::string consume(const std::string& key);
  bool isDone() const { return kv.empty(); }
  void shouldBeDone() const;
  // The stored value of a key that must be present.
  std::string& get(const std::string& key);
  std::string getOrMissing(const std::string& key) const;
  // One line for messages: "cat" : { "key" -> "value" }, ...
  std::string describe() const;
};

// Reads one object. At the end of input before a header the object is left empty and
// the stream failed. `linenum` and `endline`, given together, receive the line numbers
// of the header and the closing brace, counting on from the previous call's endline.
std::istream& ReadKvData(std::istream& stream, KvData* object, int* linenum = nullptr,
                         int* endline = nullptr);

// The text form; a value holding '=', '#' or a control or non-ASCII byte fails a check.
std::string WriteKvData(const KvData& object);

}  // namespace marl
