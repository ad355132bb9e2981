// The 138 functions of the `gl` table, in registration order. Each reads its
// arguments from the Lua stack and returns the number of results it pushed.
#pragma once

#include <lua.hpp>

// clang-format off
#define MARL_GL_FUNCTIONS(X)                                                                                 \
  X(Accum) X(AlphaFunc) X(AreTexturesResident) X(ArrayElement) X(Begin) X(BindTexture) X(Bitmap)            \
  X(BlendFunc) X(CallList) X(CallLists) X(Clear) X(ClearAccum) X(ClearColor) X(ClearDepth) X(ClearIndex)     \
  X(ClearStencil) X(ClipPlane) X(Color) X(ColorMask) X(ColorMaterial) X(ColorPointer) X(CopyPixels)          \
  X(CopyTexImage) X(CopyTexSubImage) X(CullFace) X(DeleteLists) X(DeleteTextures) X(DepthFunc) X(DepthMask)  \
  X(DepthRange) X(Disable) X(DisableClientState) X(DrawArrays) X(DrawBuffer) X(DrawElements) X(DrawPixels)   \
  X(EdgeFlag) X(EdgeFlagPointer) X(Enable) X(EnableClientState) X(End) X(EndList) X(EvalCoord) X(EvalMesh)   \
  X(EvalPoint) X(FeedbackBuffer) X(Finish) X(Flush) X(Fog) X(FrontFace) X(Frustum) X(GenLists)               \
  X(GenTextures) X(Get) X(GetArray) X(GetConst) X(GetClipPlane) X(GetError) X(GetLight) X(GetMap)            \
  X(GetMaterial) X(GetPixelMap) X(GetPointer) X(GetPolygonStipple) X(GetString) X(GetTexEnv) X(GetTexGen)    \
  X(GetTexImage) X(GetTexLevelParameter) X(GetTexParameter) X(Hint) X(Index) X(IndexMask) X(IndexPointer)    \
  X(InitNames) X(IsEnabled) X(IsList) X(IsTexture) X(Light) X(LightModel) X(LineStipple) X(LineWidth)        \
  X(ListBase) X(LoadIdentity) X(LoadMatrix) X(LoadName) X(LogicOp) X(Map) X(MapGrid) X(Material)             \
  X(MatrixMode) X(MultMatrix) X(NewList) X(Normal) X(NormalPointer) X(Ortho) X(PassThrough) X(PixelMap)      \
  X(PixelStore) X(PixelTransfer) X(PixelZoom) X(PointSize) X(PolygonMode) X(PolygonOffset)                   \
  X(PolygonStipple) X(PopAttrib) X(PopClientAttrib) X(PopMatrix) X(PopName) X(PrioritizeTextures)            \
  X(PushAttrib) X(PushClientAttrib) X(PushMatrix) X(PushName) X(RasterPos) X(ReadBuffer) X(ReadPixels)       \
  X(Rect) X(RenderMode) X(Rotate) X(Scale) X(Scissor) X(SelectBuffer) X(ShadeModel) X(StencilFunc)           \
  X(StencilMask) X(StencilOp) X(TexCoord) X(TexCoordPointer) X(TexEnv) X(TexGen) X(TexImage) X(TexSubImage)  \
  X(TexParameter) X(Translate) X(Vertex) X(VertexPointer) X(Viewport)
// clang-format on

namespace marl {

// Turns each name of the list into a prototype by pasting it after Gl, so X(Accum) becomes int
// GlAccum(lua_State* L);. That signature is Lua's lua_CFunction, which lets these functions be
// handed to Lua directly. The helper macro is dropped after use, but MARL_GL_FUNCTIONS stays
// defined, so an includer can expand the same list with a macro of its own.
#define MARL_GL_DECLARE(name) int Gl##name(lua_State* L);
// A new function needs its name in the list and a definition of Gl plus that name in namespace
// marl. A name without a definition still compiles here and fails at link time once something
// refers to it. A definition missing from the list gets no prototype from this header.
MARL_GL_FUNCTIONS(MARL_GL_DECLARE)
#undef MARL_GL_DECLARE

}  // namespace marl
