// Strict text-to-value parsers. Each returns true and sets the result only when the
// whole text is valid; the one-argument forms end the program on invalid text.
#pragma once

#include <string>

namespace vesk {

bool ToBool(const std::string& s, bool* result);
bool ToChar(const std::string& s, char* result, bool allow_leading_zeros);
bool ToInt(const std::string& s, int* result, int base, bool allow_leading_zeros);
bool ToShort(const std::string& s, short* result, int base, bool allow_leading_zeros);
bool ToFloat64(const std::string& s, double* result);
bool ToFloat(const std::string& s, float* result);
// At most as many hexadecimal digits as a pointer holds; the empty text is 0.
bool ToPointer(const std::string& s, void** result);

bool ToBool(const std::string& s);
char ToChar(const std::string& s);
int ToInt(const std::string& s, int base);
void* ToPointer(const std::string& s);

}  // namespace vesk
