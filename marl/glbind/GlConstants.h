// The OpenGL 1.1 symbolic constants that scripts name as strings.
#pragma once

#include <cstddef>

namespace marl {

struct GlConstant {
  const char* name;  // without the GL_ prefix; null in the closing entry
  int value;
};

// Entries of the table, the closing empty one included.
constexpr size_t kGlConstantTableSize = 587;
extern const GlConstant kGlConstants[kGlConstantTableSize];

// Marks a name that is not in the table.
constexpr int kGlUnknownName = -2;

// The value of the constant named by the first `length` characters of `text`
// (exact, case-sensitive), or kGlUnknownName.
int LookupGlConstant(const char* text, size_t length);

// The name of the first entry holding `value`, or null.
const char* GlConstantName(int value);

}  // namespace marl
