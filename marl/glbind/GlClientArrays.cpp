#include "marl/glbind/GlClientArrays.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>

namespace marl {
namespace {

GlClientArray gArrays[kGlArrayKindCount];

bool gInsideBegin = false;
size_t gBeginLimit = 0;

// The six client arrays with their enable switch.
struct EnableCap {
  GlArrayKind kind;
  GLenum cap;
};
constexpr EnableCap kEnableCaps[] = {
    {GlArrayKind::kColor, GL_COLOR_ARRAY},
    {GlArrayKind::kEdgeFlag, GL_EDGE_FLAG_ARRAY},
    {GlArrayKind::kIndex, GL_INDEX_ARRAY},
    {GlArrayKind::kNormal, GL_NORMAL_ARRAY},
    {GlArrayKind::kTexCoord, GL_TEXTURE_COORD_ARRAY},
    {GlArrayKind::kVertex, GL_VERTEX_ARRAY},
};

GlClientArray& ArrayOf(GlArrayKind kind) { return gArrays[static_cast<int>(kind)]; }

}  // namespace

const GlClientArray& GetGlClientArray(GlArrayKind kind) { return ArrayOf(kind); }

unsigned GlArrayPointerName(GlArrayKind kind) {
  switch (kind) {
    case GlArrayKind::kColor:
      return GL_COLOR_ARRAY_POINTER;
    case GlArrayKind::kEdgeFlag:
      return GL_EDGE_FLAG_ARRAY_POINTER;
    case GlArrayKind::kIndex:
      return GL_INDEX_ARRAY_POINTER;
    case GlArrayKind::kNormal:
      return GL_NORMAL_ARRAY_POINTER;
    case GlArrayKind::kTexCoord:
      return GL_TEXTURE_COORD_ARRAY_POINTER;
    case GlArrayKind::kVertex:
      return GL_VERTEX_ARRAY_POINTER;
    case GlArrayKind::kFeedback:
      return GL_FEEDBACK_BUFFER_POINTER;
    case GlArrayKind::kSelect:
      return GL_SELECTION_BUFFER_POINTER;
  }
  return 0;
}

bool KeepGlClientArray(GlArrayKind kind, const GlClientArray& array) {
  GlClientArray& kept = ArrayOf(kind);
  // Starts at the old pointer so that a refused query keeps the old array alive.
  void* held = kept.data;
  glGetPointerv(GlArrayPointerName(kind), &held);
  if (held == array.data) {
    std::free(kept.data);
    kept = array;
    return true;
  }
  std::free(array.data);
  return false;
}

const GlClientArray* FindGlClientArray(unsigned pointer_name) {
  for (int i = 0; i < kGlArrayKindCount; ++i) {
    GlArrayKind kind = static_cast<GlArrayKind>(i);
    if (GlArrayPointerName(kind) != pointer_name) continue;
    void* held = nullptr;
    glGetPointerv(pointer_name, &held);
    const GlClientArray& array = ArrayOf(kind);
    return held != nullptr && held == array.data ? &array : nullptr;
  }
  return nullptr;
}

size_t GlEnabledArrayLimit() {
  static const char kUnknown = 0;
  size_t limit = SIZE_MAX;
  for (const EnableCap& e : kEnableCaps) {
    // Both queries start at the unsafe answer in case OpenGL refuses them.
    GLboolean enabled = GL_TRUE;
    glGetBooleanv(e.cap, &enabled);
    if (!enabled) continue;
    void* held = const_cast<char*>(&kUnknown);
    glGetPointerv(GlArrayPointerName(e.kind), &held);
    const GlClientArray& array = ArrayOf(e.kind);
    size_t elements = held != nullptr && held == array.data ? array.elements : 0;
    if (elements < limit) limit = elements;
  }
  return limit;
}

void NoteGlBegin(int mode) {
  if (mode < GL_POINTS || mode > GL_POLYGON) return;
  // A Begin inside Begin/End finds the queries refused and so allows nothing
  // until End; one after a lost End (a new context) judges the arrays afresh.
  gBeginLimit = GlEnabledArrayLimit();
  gInsideBegin = true;
}

void NoteGlEnd() { gInsideBegin = false; }

bool IsGlInsideBegin() { return gInsideBegin; }

void NoteGlClientStateChanged() {
  if (gInsideBegin) gBeginLimit = GlEnabledArrayLimit();
}

size_t GlArrayElementLimit() { return gInsideBegin ? gBeginLimit : GlEnabledArrayLimit(); }

}  // namespace marl
