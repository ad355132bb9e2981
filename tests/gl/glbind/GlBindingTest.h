// A hidden SDL window with an OpenGL compatibility context and a Lua state with
// the standard libraries and the gl table, fresh for every test.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <lua.hpp>
#include <string>

namespace glbindtest {

class GlBindingTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;

 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Runs a Lua chunk in protected mode: "" when it succeeded, else its error.
  std::string Run(const std::string& code);
  // Run for scripts that enter feedback or selection mode: Mesa's software
  // driver allocates a drawing stage for those modes that it never frees, which
  // LeakSanitizer would report against this test.
  std::string RunInRenderModes(const std::string& code);
  // Runs a chunk that must succeed and returns its first result as a string
  // (tostring), or "" when it returns nothing.
  std::string Eval(const std::string& code);
  // RGBA of a back-buffer pixel, (0, 0) at the bottom left.
  std::array<uint8_t, 4> Pixel(int x, int y);

  lua_State* L = nullptr;
  SDL_GLContext context_ = nullptr;
  static SDL_Window* window_;
};

}  // namespace glbindtest
