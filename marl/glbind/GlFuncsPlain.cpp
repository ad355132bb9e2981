// The gl functions that make one OpenGL call with their arguments as given.
#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlCall.h"
#include "marl/glbind/GlClientArrays.h"
#include "marl/glbind/GlFunctions.h"
#include "marl/glbind/GlLimits.h"
#include "marl/glbind/GlLists.h"

// For functions whose script name differs from the OpenGL name, such as Scale, which calls
// glScaled. The script name is also the one passed on for error messages. The ## drops the comma
// when no flags are given.
#define MARL_GL_CALL(name, kinds, fn, ...) \
  int Gl##name(lua_State* L) { return CallGl(L, #name, kinds, fn, ##__VA_ARGS__); }

namespace marl {

// The kinds string has one letter per argument, in order: "en" takes a constant's name and then a
// number. It has to match the parameters of the OpenGL function.
MARL_GL_DIRECT(Finish, "")
MARL_GL_DIRECT(Flush, "")
MARL_GL_DIRECT(InitNames, "")
MARL_GL_DIRECT(LoadIdentity, "")
MARL_GL_DIRECT(PopAttrib, "")
MARL_GL_DIRECT(PopMatrix, "")
MARL_GL_DIRECT(PopName, "")
MARL_GL_DIRECT(PushMatrix, "")

MARL_GL_DIRECT(Clear, "e")
MARL_GL_DIRECT(CullFace, "e")
MARL_GL_DIRECT(DepthFunc, "e")
MARL_GL_DIRECT(Disable, "e")
MARL_GL_DIRECT(DrawBuffer, "e")
MARL_GL_DIRECT(Enable, "e")
MARL_GL_DIRECT(FrontFace, "e")
MARL_GL_DIRECT(LogicOp, "e")
MARL_GL_DIRECT(MatrixMode, "e")
MARL_GL_DIRECT(PushAttrib, "e")
MARL_GL_DIRECT(PushClientAttrib, "e")
MARL_GL_DIRECT(ReadBuffer, "e")
MARL_GL_DIRECT(ShadeModel, "e")

MARL_GL_DIRECT(BlendFunc, "ee")
MARL_GL_DIRECT(ColorMaterial, "ee")
MARL_GL_DIRECT(Hint, "ee")
MARL_GL_DIRECT(PolygonMode, "ee")
MARL_GL_DIRECT(StencilOp, "eee")

MARL_GL_DIRECT(Accum, "en", kGlNameFirst)
MARL_GL_DIRECT(AlphaFunc, "en", kGlNameFirst)
MARL_GL_DIRECT(BindTexture, "en")

MARL_GL_DIRECT(ClearDepth, "n")
MARL_GL_DIRECT(ClearIndex, "n")
MARL_GL_DIRECT(ClearStencil, "n")
MARL_GL_DIRECT(LoadName, "n")
MARL_GL_DIRECT(PassThrough, "n", kGlNumberStringError)
MARL_GL_DIRECT(PushName, "n")

MARL_GL_DIRECT(DepthRange, "nn")
MARL_GL_DIRECT(PixelZoom, "nn", kGlNumberStringError)
MARL_GL_DIRECT(PolygonOffset, "nn", kGlNumberStringError)
MARL_GL_CALL(Scale, "nnn", glScaled)
MARL_GL_CALL(Translate, "nnn", glTranslated)
MARL_GL_DIRECT(ClearAccum, "nnnn")
MARL_GL_DIRECT(ClearColor, "nnnn")
MARL_GL_CALL(Rotate, "nnnn", glRotated)
MARL_GL_DIRECT(Scissor, "nnnn")
MARL_GL_DIRECT(Viewport, "nnnn")
MARL_GL_DIRECT(Frustum, "nnnnnn")
MARL_GL_DIRECT(Ortho, "nnnnnn", kGlNumberStringError)

MARL_GL_DIRECT(CopyPixels, "nnnne")

MARL_GL_DIRECT(DepthMask, "b")
MARL_GL_DIRECT(ColorMask, "bbbb")
MARL_GL_DIRECT(IndexMask, "m")
MARL_GL_DIRECT(StencilMask, "m")
MARL_GL_DIRECT(LineStipple, "nm")
MARL_GL_DIRECT(StencilFunc, "enm")

int GlEnd(lua_State* L) {
  glEnd();
  // Ends the span that GlBegin noted, so the two calls must stay paired.
  NoteGlEnd();
  (void)L;
  return 0;
}

int GlBegin(lua_State* L) {
  GlSlot mode;
  // A bad argument raises here, before anything is noted, so the binding does not believe it is
  // inside Begin when glBegin was not called.
  ReadGlSlots(L, "Begin", "e", 0, &mode);
  // The arrays ArrayElement may read are judged now: OpenGL refuses queries
  // between Begin and End.
  NoteGlBegin(static_cast<int>(mode.bits));
  glBegin(mode.bits);
  return 0;
}

int GlEnableClientState(lua_State* L) {
  CallGl(L, "EnableClientState", "e", glEnableClientState);
  // Reached only if CallGl did not raise. Which arrays are enabled decides the limit that
  // DrawArrays and DrawElements check against, so each change has to be noted.
  NoteGlClientStateChanged();
  return 0;
}

int GlDisableClientState(lua_State* L) {
  CallGl(L, "DisableClientState", "e", glDisableClientState);
  NoteGlClientStateChanged();
  return 0;
}

int GlPopClientAttrib(lua_State* L) {
  glPopClientAttrib();
  // Popping can bring back an earlier set of enabled arrays and pointers, so it counts as a change
  // like enabling one.
  NoteGlClientStateChanged();
  (void)L;
  return 0;
}

int GlDeleteLists(lua_State* L) {
  GlSlot slots[2];
  ReadGlSlots(L, "DeleteLists", "nn", 0, slots);
  int range = GlSlotAs<int>(slots[1]);
  // Caps the work a single call can cause. A negative range passes and is left for OpenGL to
  // reject.
  if (range > kMaxGlNamesPerCall) return GlArgumentError(L, "DeleteLists");
  glDeleteLists(GlSlotAs<unsigned>(slots[0]), range);
  return 0;
}

namespace {

// The lists at the binding's base plus each offset, called one by one when the
// limits admit them all: OpenGL's own base (which a list may change as it runs, or
// PopAttrib put back) never picks a list the binding did not judge.
bool CallListsAt(const float* offsets, size_t n) {
  std::vector<unsigned> names(n);
  // Negative offsets work through unsigned wrap-around: base 100 with offset -1 gives list 99.
  for (size_t i = 0; i < n; ++i) names[i] = GetGlListBase() + static_cast<unsigned>(NumberToInt(offsets[i]));
  // The whole batch is judged before the first list runs, so a refusal leaves nothing half drawn.
  // It is reported as false rather than raised here, because a Lua error could skip the destructor
  // of `names` and the caller's free.
  if (!AdmitGlListCalls(names.data(), n)) return false;
  for (unsigned name : names) glCallList(name);
  return true;
}

// PointSize and LineWidth: beyond `max` pixels one point or line of a mesh costs
// more than a frame can spend; a NaN is refused too.
int CallSize(lua_State* L, const char* function, int flags, double max, void (*f)(GLfloat)) {
  GlSlot size;
  ReadGlSlots(L, function, "n", flags, &size);
  // Zero and negative sizes pass this test and are left for OpenGL to reject.
  if (!(size.number <= max)) return GlArgumentError(L, function);
  f(GlSlotAs<float>(size));
  return 0;
}

}  // namespace

int GlCallLists(lua_State* L) {
  if (!lua_istable(L, 1)) return GlArgumentError(L, "CallLists");
  size_t n = 0;
  float* offsets = ReadGlTable<float>(L, 1, 0, &n);
  if (offsets == nullptr) return GlArgumentError(L, "CallLists");
  bool called = CallListsAt(offsets, n);
  // Freed before the result is looked at, so the error path below does not leak the offsets.
  std::free(offsets);
  if (!called) return GlArgumentError(L, "CallLists");
  return 0;
}

int GlCallList(lua_State* L) {
  GlSlot slot;
  ReadGlSlots(L, "CallList", "n", 0, &slot);
  unsigned list = GlSlotAs<unsigned>(slot);
  // The number is used as given; the list base applies only to CallLists.
  if (!AdmitGlListCalls(&list, 1)) return GlArgumentError(L, "CallList");
  glCallList(list);
  return 0;
}

int GlNewList(lua_State* L) {
  GlSlot slots[2];
  ReadGlSlots(L, "NewList", "ne", 0, slots);
  unsigned list = GlSlotAs<unsigned>(slots[0]);
  glNewList(list, slots[1].bits);
  // Noted after glNewList and matched by NoteGlEndList in GlEndList, so the binding knows which
  // list the calls in between belong to.
  NoteGlNewList(list);
  return 0;
}

int GlEndList(lua_State* L) {
  glEndList();
  NoteGlEndList();
  (void)L;
  return 0;
}

int GlListBase(lua_State* L) {
  GlSlot slot;
  ReadGlSlots(L, "ListBase", "n", 0, &slot);
  unsigned base = GlSlotAs<unsigned>(slot);
  glListBase(base);
  // CallListsAt adds this copy of the base, so it has to be updated together with OpenGL's.
  SetGlListBase(base);
  return 0;
}

int GlPointSize(lua_State* L) {
  return CallSize(L, "PointSize", kGlNumberStringError, kMaxGlPointSize, glPointSize);
}
int GlLineWidth(lua_State* L) { return CallSize(L, "LineWidth", 0, kMaxGlLineWidth, glLineWidth); }

int GlDeleteTextures(lua_State* L) {
  if (!lua_istable(L, 1)) return GlArgumentError(L, "DeleteTextures");
  size_t n = 0;
  int* textures = ReadGlTable<int>(L, 1, 0, &n);
  if (textures == nullptr) return GlArgumentError(L, "DeleteTextures");
  // int and GLuint have the same size, so the names can be passed on without a second buffer.
  glDeleteTextures(static_cast<GLsizei>(n), reinterpret_cast<GLuint*>(textures));
  std::free(textures);
  return 0;
}

namespace {

int CallWithMatrix(lua_State* L, const char* function, void (*f)(const GLdouble*)) {
  // Fewer than 16 entries are refused instead of being filled up, and entries after the sixteenth
  // have no effect. OpenGL takes the values column by column, so a translation sits in entries 13
  // to 15.
  if (!lua_istable(L, 1) || GlTableLength(L, 1) < 16) return GlArgumentError(L, function);
  size_t n = 0;
  double* m = ReadGlTable<double>(L, 1, 16, &n);
  if (m == nullptr) return GlArgumentError(L, function);
  f(m);
  std::free(m);
  return 0;
}

}  // namespace

int GlLoadMatrix(lua_State* L) { return CallWithMatrix(L, "LoadMatrix", glLoadMatrixd); }
int GlMultMatrix(lua_State* L) { return CallWithMatrix(L, "MultMatrix", glMultMatrixd); }

int GlClipPlane(lua_State* L) {
  if (!lua_isstring(L, 1) || !lua_istable(L, 2)) return GlArgumentError(L, "ClipPlane");
  // Parsed before the equation is allocated, so an error for the name leaks nothing.
  GLenum plane = ParseGlName(L, 1, "ClipPlane");
  size_t n = 0;
  // OpenGL reads four values whatever the table holds.
  double* equation = ReadGlTable<double>(L, 2, 4, &n);
  // A short table is filled up with zeros: {0, 1} becomes the equation 0, 1, 0, 0.
  if (equation == nullptr) return GlArgumentError(L, "ClipPlane");
  glClipPlane(plane, equation);
  std::free(equation);
  return 0;
}

int GlPixelMap(lua_State* L) {
  if (!lua_isstring(L, 1) || !lua_istable(L, 2)) return GlArgumentError(L, "PixelMap");
  GLenum map = ParseGlName(L, 1, "PixelMap");
  size_t n = 0;
  float* values = ReadGlTable<float>(L, 2, 0, &n);
  if (values == nullptr) return GlArgumentError(L, "PixelMap");
  // The table's length is passed as the map size; OpenGL checks it against its own limits and
  // records an error if it does not fit.
  glPixelMapfv(map, static_cast<GLsizei>(n), values);
  std::free(values);
  return 0;
}

int GlPrioritizeTextures(lua_State* L) {
  if (!lua_istable(L, 1) || !lua_istable(L, 2)) return GlArgumentError(L, "PrioritizeTextures");
  size_t names_count = 0;
  size_t priorities_count = 0;
  int* names = ReadGlTable<int>(L, 1, 0, &names_count);
  // The second table is read only if the first was, so a null `priorities` stands for either
  // failure. Freeing `names` is then right in both cases, since free accepts null.
  float* priorities = names == nullptr ? nullptr : ReadGlTable<float>(L, 2, 0, &priorities_count);
  if (priorities == nullptr) {
    std::free(names);
    return GlArgumentError(L, "PrioritizeTextures");
  }
  // OpenGL reads `n` entries from both arrays, so the shorter one decides: 3 names with 2
  // priorities set the first two textures.
  size_t n = names_count < priorities_count ? names_count : priorities_count;
  glPrioritizeTextures(static_cast<GLsizei>(n), reinterpret_cast<GLuint*>(names), priorities);
  std::free(names);
  std::free(priorities);
  return 0;
}

}  // namespace marl
