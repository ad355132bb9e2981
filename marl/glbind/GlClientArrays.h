// The buffers OpenGL keeps pointers to after the call that handed them over: the
// six client arrays and the feedback and selection buffers. Each lives until the
// same function hands OpenGL its successor.
#pragma once

#include <cstddef>

namespace marl {

enum class GlArrayKind { kColor, kEdgeFlag, kIndex, kNormal, kTexCoord, kVertex, kFeedback, kSelect };
constexpr int kGlArrayKindCount = 8;

enum class GlValueType { kDouble, kByte, kFloat, kUnsigned };

struct GlClientArray {
  void* data = nullptr;  // malloc'd
  size_t values = 0;     // values of `type` in data
  size_t elements = 0;   // array elements (vertices, normals ...) the values make
  GlValueType type = GlValueType::kDouble;
};

const GlClientArray& GetGlClientArray(GlArrayKind kind);

// The OpenGL pointer query for the kind (VERTEX_ARRAY_POINTER ...).
unsigned GlArrayPointerName(GlArrayKind kind);

// Called right after the OpenGL call that was handed `array.data`. When OpenGL
// now holds it, the previous array of the kind is released and `array` kept;
// when OpenGL refused it (and kept its previous pointer), `array` is released
// and the result is false.
bool KeepGlClientArray(GlArrayKind kind, const GlClientArray& array);

// The kept array OpenGL currently points at for `pointer_name`, or null.
const GlClientArray* FindGlClientArray(unsigned pointer_name);

// How many array elements OpenGL may read through the enabled client arrays:
// SIZE_MAX when none is enabled, 0 when an enabled array is not one the binding
// keeps (its size is unknown). Queries OpenGL, so valid outside Begin/End only;
// where OpenGL refuses the queries the answer is 0.
size_t GlEnabledArrayLimit();

// Begin/End bookkeeping for ArrayElement, whose limit inside Begin/End comes from
// the state at Begin (OpenGL refuses queries there and client state cannot change).
void NoteGlBegin(int mode);
void NoteGlEnd();
// True between a Begin and its End made through the binding.
bool IsGlInsideBegin();
// Client array state changed through the binding.
void NoteGlClientStateChanged();
size_t GlArrayElementLimit();

}  // namespace marl
