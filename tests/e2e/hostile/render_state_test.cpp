// Render callbacks that leave OpenGL half-way through something: in feedback or
// selection mode, inside an open display list or Begin, with matrices pushed or
// changed. The next render layer must still find the documented entry state, and
// the program must draw on and end normally.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

namespace {

struct Leak {
  const char* name;
  const char* lua;  // run at the end of render layer 1 in the first frame
};

const std::vector<Leak>& Leaks() {
  static const std::vector<Leak> leaks = {
      {"feedback mode", "gl.FeedbackBuffer(4096, '3D') gl.RenderMode('FEEDBACK')"},
      {"selection mode", "gl.SelectBuffer(64) gl.RenderMode('SELECT') gl.InitNames() gl.PushName(3)"},
      {"open list", "gl.NewList(gl.GenLists(1), 'COMPILE') gl.Begin('LINES') gl.Vertex(0, 0)"},
      {"open list executed", "gl.NewList(gl.GenLists(1), 'COMPILE_AND_EXECUTE') gl.Translate(9, 9, 0)"},
      {"open begin", "gl.Begin('TRIANGLES') gl.Vertex(0, 0) gl.Vertex(5, 0)"},
      {"pushed matrices",
       "gl.MatrixMode('PROJECTION') gl.PushMatrix() gl.Ortho(0, 1, 1, 0, -1, 1) "
       "gl.MatrixMode('TEXTURE') gl.PushMatrix() gl.Scale(2, 2, 2) "
       "gl.MatrixMode('MODELVIEW') gl.PushMatrix() gl.PushMatrix() gl.Translate(5, 5, 0)"},
      {"changed matrices",
       "gl.MatrixMode('PROJECTION') gl.LoadIdentity() gl.Ortho(0, 640, 480, 0, -1, 1) "
       "gl.MatrixMode('MODELVIEW') gl.Rotate(30, 0, 0, 1) gl.MatrixMode('TEXTURE') gl.Translate(0.5, 0, 0)"},
  };
  return leaks;
}

// Layer 1 notes the state it finds in the first frame, then leaves the leak's mess
// behind; layer 2 and layer 1 of the next frame report whether they found the same
// state, and layer 2 of the next frame logs it and ends the program.
std::string MainScript(const Leak& leak) {
  return std::string("local function leak() ") + leak.lua + " end\n" + R"(
    RegisterRenderLayer(1)
    RegisterRenderLayer(2)
    local function state()
      local s = {gl.GetConst('RENDER_MODE'), gl.GetConst('MATRIX_MODE'), gl.Get('LIST_INDEX'),
                 gl.Get('MODELVIEW_STACK_DEPTH'), gl.Get('PROJECTION_STACK_DEPTH'),
                 gl.Get('TEXTURE_STACK_DEPTH'), gl.GetError()}
      for _, m in ipairs({'MODELVIEW_MATRIX', 'PROJECTION_MATRIX', 'TEXTURE_MATRIX'}) do
        for _, v in ipairs(gl.GetArray(m)) do s[#s + 1] = v end
      end
      return table.concat(s, ' ')
    end
    local frame, entry = 0, nil
    local function verdict()
      local found = state()
      if found == entry then return 'entry state kept' end
      return 'entry state changed from ' .. entry .. ' to ' .. found
    end
    function render(layer)
      if layer == 1 then
        frame = frame + 1
        if frame == 1 then
          entry = state()
          leak()
        else
          print('next frame: ' .. verdict())
        end
      elseif frame == 1 then
        print('next layer: ' .. verdict())
      else
        print('drawing on: ' .. state())
        TriggerExit()
      end
    end)";
}

class RenderLeaks : public ::testing::TestWithParam<Leak> {};

TEST_P(RenderLeaks, StateLeftOpenByARenderLayerIsPutBack) {
  GameFolder game(MainScript(GetParam()));
  ChildResult run = testsupport::RunGame(game, {}, {}, hostile::kRunBoundMs);
  ASSERT_TRUE(hostile::EndedCleanly(run));
  EXPECT_TRUE(
      testsupport::InOrder(run.err, {"] next layer: entry state kept\n", "] next frame: entry state kept\n",
                                     "] drawing on: RENDER MODELVIEW 0 1 1 1 NO_ERROR "}))
      << run.err;
}

void PrintTo(const Leak& leak, std::ostream* os) { *os << leak.name; }

INSTANTIATE_TEST_SUITE_P(HostileScripts, RenderLeaks, ::testing::ValuesIn(Leaks()),
                         [](const ::testing::TestParamInfo<Leak>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

}  // namespace
