/*
 * Converts KvData objects to and from text and gives checked access to their values. ReadKvData
 * takes trimmed lines from ReadMeaningfulLine and splits them with Tokenize. A repeated key adds a
 * line to its value, and WriteKvData turns such a value back into repeated keys. A caller can take
 * keys out with consume and then use shouldBeDone to check that none was left over.
 */
#include "marl/parse/KvData.h"

#include <cctype>
#include <vector>

#include "marl/debug/Check.h"
#include "marl/parse/Lines.h"
#include "marl/util/Strings.h"
#include "marl/vesk/base/Log.h"

namespace marl {
namespace {

// Letters and digits pass; '=' and '#' would not read back; control characters, DEL
// and every byte from 0x80 up are refused.
void CheckValueCharacter(const std::vector<std::string>& remu, size_t i, size_t j) {
  MARL_CHECK(remu[i][j] != '=');
  MARL_CHECK(remu[i][j] != '#');
  // As a signed char, a byte from 0x80 up is negative, so the test against 31 below catches it as
  // well.
  signed char c = static_cast<signed char>(remu[i][j]);
  if (c >= 0 && isalnum(c)) return;
  if (c <= 31 || c == 127) MARL_CHECK(0);
}

}  // namespace

std::string KvData::consume(const std::string& key) {
  if (kv.count(key) != 1)
    VESK_LOG("Failed to read key \"%s\" in object \"%s\"\n", key.c_str(), category.c_str());
  MARL_CHECK(kv.count(key) == 1);
  auto it = kv.find(key);
  // Copied before the erase, which destroys the stored string.
  std::string value = it->second;
  kv.erase(it);
  return value;
}

void KvData::shouldBeDone() const { MARL_CHECK(isDone()); }

std::string& KvData::get(const std::string& key) {
  if (!kv.count(key))
    VESK_LOG("Couldn't find key %s in kvdata %s\n", key.c_str(), WriteKvData(*this).c_str());
  MARL_CHECK(kv.count(key));
  return kv.find(key)->second;
}

std::string KvData::getOrMissing(const std::string& key) const {
  auto it = kv.find(key);
  if (it == kv.end()) return FormatString("(missing key %s)", key.c_str());
  return it->second;
}

std::string KvData::describe() const {
  std::string text = "\"" + category + "\" : ";
  for (const auto& [key, value] : kv) text += "{ \"" + key + "\" -> \"" + value + "\" }, ";
  return text;
}

std::istream& ReadKvData(std::istream& stream, KvData* object, int* linenum, int* endline) {
  MARL_CHECK(!linenum == !endline);
  if (linenum) *linenum = *endline;
  object->kv.clear();
  object->category.clear();

  std::string line;
  ReadMeaningfulLine(stream, line, linenum);
  // From here the body's lines count in `endline`, so `linenum` stays at the header.
  if (endline) *endline = *linenum;
  if (!stream) return stream;

  std::vector<std::string> tok = Tokenize(line, " ");
  MARL_CHECK(tok.size() == 2);
  MARL_CHECK(tok[1] == "{");
  object->category = tok[0];

  for (;;) {
    // Input that ends before the closing brace fails the check.
    if (!ReadMeaningfulLine(stream, line, endline)) MARL_CHECK(0);
    if (line == "}") break;
    tok = Tokenize(line, "=");
    // "a=" gives one token and so an empty value, while "a=b=c" gives three and fails.
    MARL_CHECK(tok.size() == 1 || tok.size() == 2);
    const std::string value = tok.size() == 2 ? tok[1] : std::string();
    auto it = object->kv.find(tok[0]);
    if (it != object->kv.end()) {
      // "a=1" followed by "a=2" stores "1", a line break and "2".
      it->second += "\n" + value;
    } else {
      object->kv[tok[0]] = value;
    }
  }
  return stream;
}

std::string WriteKvData(const KvData& object) {
  std::string text = object.category + " {\n";
  // The map yields its keys in sorted order, whatever order they were read in.
  for (const auto& [key, value] : object.kv) {
    std::vector<std::string> remu = Tokenize(value, "\n");
    for (size_t i = 0; i < remu.size(); ++i) {
      for (size_t j = 0; j < remu[i].size(); ++j) CheckValueCharacter(remu, i, j);
      text += "  " + key + "=" + remu[i] + "\n";
    }
  }
  return text + "}\n";
}

}  // namespace marl
