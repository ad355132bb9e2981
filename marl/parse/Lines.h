// Line and token helpers for the host's small text formats.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace marl {

// Reads the next line that is not empty once a '#' comment and the surrounding white
// space are removed. `counter`, when given, counts every physical line read. At the
// end of input the stream is left failed.
std::istream& ReadMeaningfulLine(std::istream& stream, std::string& line, int* counter = nullptr);

// Splits at any of `delimiters`; runs of delimiters count as one, so no token is empty.
std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiters);
// Keeps the empty tokens between adjacent delimiters and after a leading one, but
// gives no empty last token after a trailing one.
std::vector<std::string> TokenizeKeepEmpty(const std::string& text, const std::string& delimiters);

// Lenient decimal conversions: text that is no number gives 0; out-of-range values
// saturate.
int StringToInt(const std::string& text);
float StringToFloat(const std::string& text);
std::vector<int> ToInts(const std::vector<std::string>& tokens);
std::vector<float> ToFloats(const std::vector<std::string>& tokens);

// 0-15 for a hexadecimal digit of either case; anything else fails a check.
int HexDigitValue(char c);

}  // namespace marl
