/*
 * Runs Lua scripts against a real OpenGL context and hands back their error, their result or the
 * pixels they drew. The hidden window is made once and kept until the program exits, while SetUp
 * gives each test a new context and Lua state, so neither OpenGL nor Lua state passes from one
 * test to the next. Scripts go through Run or Eval, which leave the Lua stack as they found it.
 * TearDown fails a test that leaves an OpenGL error unread.
 */
#include "tests/gl/glbind/GlBindingTest.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdlib>

#ifdef MARL_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

#include "marl/glbind/GlBinding.h"

namespace glbindtest {

// Doubles as the mark that SDL is up, which later suites using this fixture test for.
SDL_Window* GlBindingTest::window_ = nullptr;

void GlBindingTest::SetUpTestSuite() {
  // One display connection and window for the whole program: bringing SDL's video
  // up again after SDL_Quit now and then fails to reach the X server.
  if (window_ != nullptr) return;
#ifdef MARL_SANITIZED
  // Unloading Mesa's driver makes LeakSanitizer report its allocations as leaks
  // of an unknown module; keep it loaded to the end.
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
  ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << "no display for the OpenGL tests: " << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // OpenGL refuses glAccum without an accumulation buffer. Like the other attributes, these take
  // effect only if set before the window is created.
  for (SDL_GLattr accum :
       {SDL_GL_ACCUM_RED_SIZE, SDL_GL_ACCUM_GREEN_SIZE, SDL_GL_ACCUM_BLUE_SIZE, SDL_GL_ACCUM_ALPHA_SIZE}) {
    SDL_GL_SetAttribute(accum, 16);
  }
  window_ = SDL_CreateWindow("glbind", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(nullptr, window_) << SDL_GetError();
  std::atexit([] {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  });
}

void GlBindingTest::SetUp() {
  ASSERT_NE(nullptr, window_);
  context_ = SDL_GL_CreateContext(window_);
  ASSERT_NE(nullptr, context_) << SDL_GetError();
  ASSERT_EQ(0, SDL_GL_MakeCurrent(window_, context_));
  glViewport(0, 0, kWidth, kHeight);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  L = luaL_newstate();
  luaL_openlibs(L);
  marl::RegisterGlBinding(L);
}

void GlBindingTest::TearDown() {
  // SetUp may have stopped before this was made, hence the null checks.
  if (L != nullptr) lua_close(L);
  L = nullptr;
  if (context_ != nullptr) {
    // Has to be read while the context still exists.
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError()) << "a test left an OpenGL error unread";
    SDL_GL_DeleteContext(context_);
  }
  context_ = nullptr;
}

std::string GlBindingTest::Run(const std::string& code) {
  int top = lua_gettop(L);
  std::string error;
  if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    const char* message = lua_tostring(L, -1);
    error = message != nullptr ? message : "(error without a message)";
  }
  // Drops the error message, so it had to be copied into the string first.
  lua_settop(L, top);
  return error;
}

std::string GlBindingTest::RunInRenderModes(const std::string& code) {
#ifdef MARL_SANITIZED
  // Lives until the function returns and so covers the whole script.
  __lsan::ScopedDisabler driver_allocations;
#endif
  return Run(code);
}

std::string GlBindingTest::Eval(const std::string& code) {
  int top = lua_gettop(L);
  std::string result;
  if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    ADD_FAILURE() << code << "\n" << lua_tostring(L, -1);
  } else {
    lua_getglobal(L, "tostring");
    // Copies the result above tostring as its argument. After the call the result itself is at -2
    // and its text at -1, so nil can still be told from the string "nil".
    lua_pushvalue(L, -2);
    lua_call(L, 1, 1);
    if (!lua_isnil(L, -2)) result = lua_tostring(L, -1);
  }
  lua_settop(L, top);
  return result;
}

std::array<uint8_t, 4> GlBindingTest::Pixel(int x, int y) {
  std::array<uint8_t, 4> rgba{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return rgba;
}

}  // namespace glbindtest
