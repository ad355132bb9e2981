/*
 * Reads lines without comments and outer blanks, splits text and converts the pieces to numbers.
 * ToInts and ToFloats convert a token list one by one through StringToInt and StringToFloat.
 */
#include "marl/parse/Lines.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "marl/debug/Check.h"

namespace marl {
namespace {

// The cast matters because isspace is undefined for negative values other than EOF.
bool IsSpace(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::istream& ReadMeaningfulLine(std::istream& stream, std::string& line, int* counter) {
  while (std::getline(stream, line)) {
    // Counts skipped blank and comment lines too, so the number matches the input.
    if (counter) ++*counter;
    size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    size_t begin = 0;
    while (begin < line.size() && IsSpace(line[begin])) ++begin;
    size_t end = line.size();
    while (end > begin && IsSpace(line[end - 1])) --end;
    line = line.substr(begin, end - begin);
    if (!line.empty()) break;
  }
  return stream;
}

// Each character of `delimiters` separates on its own, and a run of them counts as one, so no
// token is empty.
std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> tokens;
  size_t pos = text.find_first_not_of(delimiters);
  while (pos != std::string::npos) {
    size_t end = text.find_first_of(delimiters, pos);
    if (end == std::string::npos) end = text.size();
    tokens.push_back(text.substr(pos, end - pos));
    pos = text.find_first_not_of(delimiters, end);
  }
  return tokens;
}

// Neighbouring delimiters give an empty token: "a,,b" splits into "a", "" and "b". A delimiter at
// the very end adds none.
std::vector<std::string> TokenizeKeepEmpty(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(delimiters, pos);
    if (end == std::string::npos) end = text.size();
    tokens.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return tokens;
}

// Text that starts with no number gives 0, and anything after the digits is ignored, so "12px"
// gives 12. Values out of range clamp to the nearest int limit.
int StringToInt(const std::string& text) {
  long value = strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float StringToFloat(const std::string& text) { return static_cast<float>(strtod(text.c_str(), nullptr)); }

std::vector<int> ToInts(const std::vector<std::string>& tokens) {
  std::vector<int> values;
  for (const std::string& token : tokens) values.push_back(StringToInt(token));
  return values;
}

std::vector<float> ToFloats(const std::vector<std::string>& tokens) {
  std::vector<float> values;
  for (const std::string& token : tokens) values.push_back(StringToFloat(token));
  return values;
}

// Takes either case: 'b' and 'B' both give 1 + 10 = 11. Other characters fail the check.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  MARL_CHECK(0);
  return 0;
}

}  // namespace marl
