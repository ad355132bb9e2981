// OpenGL state a script leaves open outside render layers: a display list, a Begin or
// pushed matrices left by `loop`. The host puts back the same
// state after every call into the game as after a render layer, so the runtime's own
// drawing is never recorded into a script's list, and a render layer later in the
// frame finds the documented entry state.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

namespace {

struct Leftover {
  const char* name;
  const char* first_loop;  // run by loop in the first frame
};

const std::vector<Leftover>& Leftovers() {
  static const std::vector<Leftover> leftovers = {
      {"list opened in loop", "gl.NewList(gl.GenLists(1), 'COMPILE')"},
      {"list executed in loop", "gl.NewList(gl.GenLists(1), 'COMPILE_AND_EXECUTE') gl.Translate(9, 9, 0)"},
      {"begin in loop", "gl.Begin('LINES') gl.Vertex(0, 0)"},
      {"matrices pushed in loop",
       "gl.MatrixMode('PROJECTION') gl.PushMatrix() gl.MatrixMode('TEXTURE') gl.PushMatrix()"},
  };
  return leftovers;
}

std::string MainScript(const Leftover& leftover) {
  return std::string("local function leave() ") + leftover.first_loop + " end\n" + R"(
    local texts = {}
    for i = 1, 20 do texts[i] = Text_Make('text ' .. i) texts[i]:Move(320, 20 * i) end
    RegisterRenderLayer(1)
    local function state()
      return table.concat({gl.GetConst('RENDER_MODE'), gl.GetConst('MATRIX_MODE'), gl.Get('LIST_INDEX'),
                           gl.Get('MODELVIEW_STACK_DEPTH'), gl.Get('PROJECTION_STACK_DEPTH'),
                           gl.Get('TEXTURE_STACK_DEPTH'), gl.GetError()}, ' ')
    end
    local frame = 0
    function loop()
      frame = frame + 1
      if frame == 1 then leave() end
    end
    function render(layer)
      print('frame ' .. frame .. ' render finds ' .. state())
      if frame == 3 then TriggerExit() end
    end)";
}

class GameCallLeftovers : public ::testing::TestWithParam<Leftover> {};

TEST_P(GameCallLeftovers, StateLeftOpenOutsideRenderLayersIsPutBack) {
  GameFolder game(MainScript(GetParam()));
  ChildResult run = testsupport::RunGame(game, {}, {}, hostile::kRunBoundMs);
  ASSERT_TRUE(hostile::EndedCleanly(run));
  const std::string entry = " render finds RENDER MODELVIEW 0 1 1 1 NO_ERROR\n";
  EXPECT_TRUE(testsupport::InOrder(run.err, {"] frame 1" + entry, "] frame 2" + entry, "] frame 3" + entry}))
      << run.err;
}

void PrintTo(const Leftover& leftover, std::ostream* os) { *os << leftover.name; }

INSTANTIATE_TEST_SUITE_P(HostileScripts, GameCallLeftovers, ::testing::ValuesIn(Leftovers()),
                         [](const ::testing::TestParamInfo<Leftover>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

}  // namespace
