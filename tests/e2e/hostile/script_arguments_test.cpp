// Every script function, constructor and method, and a sample of the gl functions,
// called with wrong argument counts and types, with the dot instead of the colon, on
// objects of another class, and with numbers no game would pass. All calls run in one
// program under pcall: each must raise its own error or return, and the program must
// go on drawing and end normally.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

namespace {

// What a call must do.
enum class Outcome { kRaises, kReturns, kSurvives };

// One row of the table. A row has no identifier of its own: its position in Calls() is the number
// that Program() prints in the log and that the test looks up again, so rows can be added or moved
// without renumbering anything. The helpers below fill the struct by position, so changing the
// order of the fields means changing them too.
struct Call {
  // Program() pastes this text between "function() " and " end)" on a single line, so it must be
  // complete statements, and a Lua line comment in it would swallow the closing end. A backslash
  // is doubled here so that Lua sees it: '\\195\\169' reaches Lua as '\195\169', a string of two
  // bytes. Locals vanish after the call, while changes to the shared globals such as sprite or
  // sound stay for later calls and for the drawing.
  const char* lua;  // the body of a function run under pcall
  Outcome outcome;
  // Searched for as a substring, so it may be just the telling part of a message, as with
  // "SetFilled", or may stop before the part that varies, as with "pebble.Music: bad argument #1
  // (no ". An empty text would match any error, which is why a kRaises row needs a real one.
  const char* error;  // with kRaises: text the error must contain
};

// The text has to match the runtime's message letter for letter, including the singular in
// "expected 1 argument" and the plural in "expected 0 arguments". A position that Lua puts in
// front does no harm, because the check does not look at where the text starts.
Call Raises(const char* lua, const char* error) { return {lua, Outcome::kRaises, error}; }
// The error text stays empty because the check for this outcome does not read it. A row can still
// test values: a failed assert raises, so "assert(tex:GetWidth() == 64)" turns a wrong width into
// a wrong outcome.
Call Returns(const char* lua) { return {lua, Outcome::kReturns, ""}; }
// Either way is fine as long as the program lives on.
Call Survives(const char* lua) { return {lua, Outcome::kSurvives, ""}; }

// Built once, on the first use, and then shared by reference, so Program() and the test see the
// same rows under the same indexes. The order of the rows matters where they share objects: the
// 'still here' row follows the finaliser rows to show that the objects outlived them, "assert(not
// sound:IsPlaying())" must stay ahead of the row that plays the sound, and the rows with extreme
// numbers come after the rows that need ordinary objects.
const std::vector<Call>& Calls() {
  // Some rows need care when edited. The row that finalises a sprite makes its own, so that the
  // shared one stays usable. The row with gl.NewList catches the inner error first, so that
  // gl.EndList runs and no list stays open, and only then raises it again; if nothing was refused,
  // e is nil and the report lacks the expected text, so the row fails. The key name rows mark a
  // boundary: a first byte of 127 is accepted and returns false, while 128 raises.
  static const std::vector<Call> calls = {
      // Free functions.
      Raises("RegisterRenderLayer()", "RegisterRenderLayer: expected 1 argument, got 0"),
      Raises("RegisterRenderLayer(1, 2)", "RegisterRenderLayer: expected 1 argument, got 2"),
      Raises("RegisterRenderLayer('1')",
             "RegisterRenderLayer: bad argument #1 (number expected, got string)"),
      Raises("RegisterRenderLayer(nil)", "RegisterRenderLayer: bad argument #1 (number expected, got nil)"),
      Raises("TriggerExit(true)", "TriggerExit: expected 0 arguments, got 1"),
      Raises("PlaySound()", "PlaySound: expected 1 argument, got 0"),
      Raises("PlaySound(7)", "PlaySound: bad argument #1 (string expected, got number)"),
      Raises("PlaySound('a', 'b')", "PlaySound: expected 1 argument, got 2"),
      Raises("WasKeyPressed_Frame()", "WasKeyPressed_Frame: expected 1 argument, got 0"),
      Raises("WasKeyPressed_Frame({})", "WasKeyPressed_Frame: bad argument #1 (string expected, got table)"),
      Raises("IsKeyDownFrame()", "IsKeyDownFrame: expected 1 argument, got 0"),
      Raises("IsKeyDownFrame(true)", "IsKeyDownFrame: bad argument #1 (string expected, got boolean)"),
      Raises("IsKeyDownFrame('a', 1)", "IsKeyDownFrame: expected 1 argument, got 2"),
      // A first byte beyond the keyboard table names no key.
      Raises("IsKeyDownFrame('\\195\\169')",
             "IsKeyDownFrame: bad argument #1 (unknown key name '\\195\\169')"),
      Raises("WasKeyPressed_Frame('\\128x')",
             "WasKeyPressed_Frame: bad argument #1 (unknown key name '\\128x')"),
      Raises("SetNoTexture(0)", "SetNoTexture: expected 0 arguments, got 1"),
      // Constructors.
      Raises("Texture()", "Texture: expected 1 argument, got 0"),
      Raises("Texture(1)", "Texture: bad argument #1 (string expected, got number)"),
      Raises("Texture('hero', 'hero')", "Texture: expected 1 argument, got 2"),
      Raises("Sprite_Make()", "Sprite_Make: expected 1 argument, got 0"),
      Raises("Sprite_Make({})", "Sprite_Make: bad argument #1 (string expected, got table)"),
      Raises("Sprite_Make('hero', 1)", "Sprite_Make: expected 1 argument, got 2"),
      Raises("Circle_Make(1)", "Circle_Make: expected 0 arguments, got 1"),
      Raises("Text_Make()", "Text_Make: expected 1 argument, got 0"),
      Raises("Text_Make(42)", "Text_Make: bad argument #1 (string expected, got number)"),
      Raises("Text_Make('a', 'b')", "Text_Make: expected 1 argument, got 2"),
      Raises("Fader_Make(0.5)", "Fader_Make: expected 0 arguments, got 1"),
      // Texture methods.
      Raises("tex:GetWidth(1)", "Texture:GetWidth: expected 0 arguments, got 1"),
      Raises("tex.GetWidth()", "Texture:GetWidth: called without its object (use the colon syntax)"),
      Raises("tex:GetHeight(nil)", "Texture:GetHeight: expected 0 arguments, got 1"),
      Raises("tex.GetHeight()", "Texture:GetHeight: called without its object"),
      Raises("tex:GetInternalWidth('x')", "Texture:GetInternalWidth: expected 0 arguments, got 1"),
      Raises("tex.GetInternalWidth(sprite)", "Texture:GetInternalWidth: called without its object"),
      Raises("tex:GetInternalHeight({})", "Texture:GetInternalHeight: expected 0 arguments, got 1"),
      Raises("tex.GetInternalHeight()", "Texture:GetInternalHeight: called without its object"),
      Raises("tex:SetTexture(1)", "Texture:SetTexture: expected 0 arguments, got 1"),
      Raises("tex.SetTexture()", "Texture:SetTexture: called without its object"),
      // Sprite methods.
      Raises("sprite:Move(1, 2, 3)", "Sprite_Make:Move: expected 4 arguments, got 3"),
      Raises("sprite:Move(1, 2, 3, '4')", "Sprite_Make:Move: bad argument #4 (number expected, got string)"),
      Raises("sprite.Move(1, 2, 3, 4)", "Sprite_Make:Move: called without its object"),
      Raises("sprite:SetLayer()", "Sprite_Make:SetLayer: expected 1 argument, got 0"),
      Raises("sprite:SetLayer('top')", "Sprite_Make:SetLayer: bad argument #1 (number expected, got string)"),
      Raises("sprite:Hide(1)", "Sprite_Make:Hide: expected 0 arguments, got 1"),
      Raises("sprite.Hide()", "Sprite_Make:Hide: called without its object"),
      Raises("sprite:Show(true)", "Sprite_Make:Show: expected 0 arguments, got 1"),
      Raises("sprite.Show(circle)", "Sprite_Make:Show: called without its object"),
      Raises("sprite:SetColor(1, 1)", "Sprite_Make:SetColor: expected 3 to 4 arguments, got 2"),
      Raises("sprite:SetColor(1, 1, 1, 'half')",
             "Sprite_Make:SetColor: bad argument #4 (number expected, got string)"),
      Raises("sprite:SetRotation()", "Sprite_Make:SetRotation: expected 1 argument, got 0"),
      Raises("sprite.SetRotation(1)", "Sprite_Make:SetRotation: called without its object"),
      Raises("sprite:SetImage(5)", "Sprite_Make:SetImage: bad argument #1 (string expected, got number)"),
      Raises("sprite:SetImage('absent')",
             "Sprite_Make:SetImage: bad argument #1 (cannot load data/absent.png for the name 'absent')"),
      Raises("sprite:SetSmooth('yes')",
             "Sprite_Make:SetSmooth: bad argument #1 (boolean expected, got string)"),
      Raises("sprite:SetSmooth()", "Sprite_Make:SetSmooth: expected 1 argument, got 0"),
      // Circle methods.
      Raises("circle:Move(1, 2)", "Circle_Make:Move: expected 3 arguments, got 2"),
      Raises("circle:Move(1, 2, nil)", "Circle_Make:Move: bad argument #3 (number expected, got nil)"),
      Raises("circle.Move(1, 2, 3)", "Circle_Make:Move: called without its object"),
      Raises("circle:Hide(0)", "Circle_Make:Hide: expected 0 arguments, got 1"),
      Raises("circle:Show('')", "Circle_Make:Show: expected 0 arguments, got 1"),
      Raises("circle:SetLayer(1, 2)", "Circle_Make:SetLayer: expected 1 argument, got 2"),
      Raises("circle.SetLayer(1)", "Circle_Make:SetLayer: called without its object"),
      // Text methods.
      Raises("text:Move(1)", "Text_Make:Move: expected 2 arguments, got 1"),
      Raises("text:Move('1', '2')", "Text_Make:Move: bad argument #1 (number expected, got string)"),
      Raises("text.Move(1, 2)", "Text_Make:Move: called without its object"),
      Raises("text:Hide(1)", "Text_Make:Hide: expected 0 arguments, got 1"),
      Raises("text:Show(1)", "Text_Make:Show: expected 0 arguments, got 1"),
      Raises("text:SetLayer()", "Text_Make:SetLayer: expected 1 argument, got 0"),
      Raises("text:SetText()", "Text_Make:SetText: expected 1 argument, got 0"),
      Raises("text:SetText(5)", "Text_Make:SetText: bad argument #1 (string expected, got number)"),
      Raises("text.SetText('x')", "Text_Make:SetText: called without its object"),
      // Fader methods.
      Raises("fader:SetOpacity()", "Fader_Make:SetOpacity: expected 1 argument, got 0"),
      Raises("fader:SetOpacity('0.5')",
             "Fader_Make:SetOpacity: bad argument #1 (number expected, got string)"),
      Raises("fader.SetOpacity(0.5)", "Fader_Make:SetOpacity: called without its object"),
      Raises("fader:Hide(1)", "Fader_Make:Hide: expected 0 arguments, got 1"),
      Raises("fader:Show(1)", "Fader_Make:Show: expected 0 arguments, got 1"),
      Raises("fader:SetLayer(true)", "Fader_Make:SetLayer: bad argument #1 (number expected, got boolean)"),
      // Shapes.
      Raises("pebble.Rect(1)", "pebble.Rect: expected 0 arguments, got 1"),
      Raises("pebble.Line({})", "pebble.Line: expected 0 arguments, got 1"),
      Raises("pebble.Disc(nil)", "pebble.Disc: expected 0 arguments, got 1"),
      Raises("rect:Move(1, 2, 3)", "pebble.Rect:Move: expected 4 arguments, got 3"),
      Raises("rect:Move(1, 2, 'x', 4)", "pebble.Rect:Move: bad argument #3 (number expected, got string)"),
      Raises("rect.Move(1, 2, 3, 4)", "pebble.Rect:Move: called without its object"),
      Raises("rect:SetFilled(1)", "pebble.Rect:SetFilled: bad argument #1 (boolean expected, got number)"),
      Raises("rect:SetColor(1, 0)", "pebble.Rect:SetColor: expected 3 to 4 arguments, got 2"),
      Raises("rect:SetColor(1, 0, 0, 1, 0)", "pebble.Rect:SetColor: expected 3 to 4 arguments, got 5"),
      Raises("line:SetColor(1, 0, '0')",
             "pebble.Line:SetColor: bad argument #3 (number expected, got string)"),
      Raises("line:SetLineWidth(nil)",
             "pebble.Line:SetLineWidth: bad argument #1 (number expected, got nil)"),
      Raises("line:Move(1, 2, 3, {})", "pebble.Line:Move: bad argument #4 (number expected, got table)"),
      Raises("line:SetFilled(true)", "SetFilled"),
      Raises("disc:Move(1, 2)", "pebble.Disc:Move: expected 3 arguments, got 2"),
      Raises("disc:SetLayer('top')", "pebble.Disc:SetLayer: bad argument #1 (number expected, got string)"),
      Raises("disc:Hide(1)", "pebble.Disc:Hide: expected 0 arguments, got 1"),
      Raises("disc:Show(1)", "pebble.Disc:Show: expected 0 arguments, got 1"),
      Raises("disc.SetLineWidth(2)", "pebble.Disc:SetLineWidth: called without its object"),
      // A method given an object of another class, or one already finalised.
      Raises("getmetatable(sprite).__index.Move(circle, 1, 2, 3, 4)",
             "Sprite_Make:Move: called without its object"),
      Raises("getmetatable(text).__index.SetText(sprite, 'x')",
             "Text_Make:SetText: called without its object"),
      Raises("getmetatable(disc).__index.Move(sprite, 1, 2, 3)",
             "pebble.Disc:Move: called without its object"),
      Raises("getmetatable(rect).__index.SetColor(line, 1, 1, 1)",
             "pebble.Rect:SetColor: called without its object"),
      Raises("local s = Sprite_Make('hero') getmetatable(s).__gc(s) s:Move(1, 2, 3, 4)",
             "Sprite_Make:Move: called without its object"),
      // Finalisers called by hand with anything: nothing is deleted but their own object.
      Returns("getmetatable(sprite).__gc(nil)"),
      Returns("getmetatable(sprite).__gc(text)"),
      Returns("getmetatable(tex).__gc(io.stdout)"),
      Returns("getmetatable(fader).__gc(newproxy())"),
      Returns("text:SetText('still here') sprite:Move(0, 0, 32, 32) assert(tex:GetWidth() == 64)"),
      // Numbers no game would pass; the objects are drawn with them afterwards.
      Returns("sprite:Move(0/0, 1/0, -1/0, 1e308)"),
      Returns("sprite:SetLayer(1e300) circle:SetLayer(-1e300) text:SetLayer(0/0)"),
      Returns("circle:Move(0/0, 1e38, 1/0)"),
      Returns("text:Move(-1/0, 0/0)"),
      Returns("fader:SetOpacity(0/0) fader:SetOpacity(-1e9) fader:SetOpacity(1e9)"),
      Returns("RegisterRenderLayer(0/0) RegisterRenderLayer(-1/0) RegisterRenderLayer(1e300)"),
      Returns("sprite:SetColor(0/0, -1/0, 1e300, 0/0) sprite:SetRotation(0/0) sprite:SetRotation(-1/0) "
              "sprite:SetRotation(1e30) sprite:SetImage('hero') sprite:SetSmooth(true)"),
      Returns("rect:SetColor(0/0, 2, -2) rect:SetLineWidth(0/0) rect:SetFilled(false) "
              "rect:Move(0/0, 1/0, -1/0, 1e308) rect:SetLayer(0/0)"),
      Returns("line:SetLineWidth(1e300) line:Move(-1e300, 0/0, 1e300, 1/0)"),
      Returns("disc:SetFilled(false) disc:SetLineWidth(-5) disc:Move(0/0, 1e38, 1/0)"),
      Returns("local big = pebble.Disc() big:Move(320, 240, 1e9) big:SetFilled(false) big:SetLineWidth(1) "
              "local dot = pebble.Line() dot:Move(5, 5, 5, 5) dot:SetLineWidth(-1/0)"),
      Returns("assert(IsKeyDownFrame('arrow_leftx') == false and WasKeyPressed_Frame('\\127') == false)"),
      // The pebble sound group.
      Raises("pebble.Sound()", "pebble.Sound: expected 1 argument, got 0"),
      Raises("pebble.Sound({})", "pebble.Sound: bad argument #1 (string expected, got table)"),
      Raises("pebble.Sound('hero')",
             "pebble.Sound: bad argument #1 (no file data/hero.ogg or data/hero.wav for 'hero')"),
      Raises("pebble.Music('\\0')", "pebble.Music: bad argument #1 (no "),
      Raises("pebble.Music('click', 1)", "pebble.Music: expected 1 argument, got 2"),
      Raises("pebble.SetMasterVolume('loud')",
             "pebble.SetMasterVolume: bad argument #1 (number expected, got string)"),
      Raises("sound:SetVolume()", "pebble.Sound:SetVolume: expected 1 argument, got 0"),
      Raises("sound.Play()", "pebble.Sound:Play: called without its object"),
      Raises("sound:SetLooping('yes')",
             "pebble.Sound:SetLooping: bad argument #1 (boolean expected, got string)"),
      Raises("sound:IsPlaying(1)", "pebble.Sound:IsPlaying: expected 0 arguments, got 1"),
      Raises("music:Play('fast')", "pebble.Music:Play: bad argument #1 (number expected, got string)"),
      Raises("music:Stop(1, 2)", "pebble.Music:Stop: expected 0 to 1 argument, got 2"),
      Raises("getmetatable(sound).__index.Stop(music)", "pebble.Sound:Stop: called without its object"),
      Raises("getmetatable(music).__index.Play(sound)", "pebble.Music:Play: called without its object"),
      Returns(
          "getmetatable(sound).__gc(music) getmetatable(music).__gc(sound) assert(not sound:IsPlaying())"),
      Returns("sound:SetVolume(0/0) sound:Play() sound:SetVolume(1e300) sound:SetVolume(-1/0) sound:Stop()"),
      Returns("music:SetVolume(0/0) music:Play(1/0) music:Stop(0/0) music:Play(-1e300) music:Stop(1e300) "
              "music:Play(0/0) music:Stop()"),
      Returns("pebble.SetMasterVolume(0/0) pebble.SetMasterVolume(-1e300) pebble.SetMasterVolume(1/0)"),
      // A sample of gl functions.
      Raises("gl.Begin()", "incorrect argument to function 'gl.Begin'"),
      Raises("gl.Begin({})", "incorrect argument to function 'gl.Begin'"),
      Raises("gl.Begin('triangles')", "incorrect string argument to function 'gl.Begin'"),
      Raises("gl.Begin(4)", "incorrect string argument to function 'gl.Begin'"),
      Raises("gl.Enable(3553)", "incorrect string argument to function 'gl.Enable'"),
      Raises("gl.Clear(nil)", "incorrect argument to function 'gl.Clear'"),
      Raises("gl.Vertex(1)", "incorrect argument to function 'gl.Vertex'"),
      Raises("gl.Vertex('a', 'b')", "incorrect argument to function 'gl.Vertex'"),
      Raises("gl.Color('red', 'green', 'blue')", "incorrect argument to function 'gl.Color'"),
      Raises("gl.Rect(1, 2, 3)", "incorrect argument to function 'gl.Rect'"),
      Raises("gl.BlendFunc('SRC_ALPHA')", "incorrect argument to function 'gl.BlendFunc'"),
      Raises("gl.MatrixMode('TEXTURES')", "incorrect string argument to function 'gl.MatrixMode'"),
      Raises("gl.LoadMatrix({1, 2, 3})", "incorrect argument to function 'gl.LoadMatrix'"),
      Raises("gl.Ortho(0, 1, 0, 1, 0, 'x')", "incorrect string argument to function 'gl.Ortho'"),
      Raises("gl.TexImage(0, 4, 'RGBA', 'pixels')", "incorrect argument to function 'gl.TexImage'"),
      Raises("gl.PolygonStipple({})", "incorrect argument to function 'gl.PolygonStipple'"),
      Raises("gl.GenTextures('many')", "incorrect argument to function 'gl.GenTextures'"),
      Raises("gl.DepthMask(1)", "incorrect argument to function 'gl.DepthMask'"),
      Raises("gl.GetTexEnv('TEXTURE_ENV')", "incorrect string argument to function 'gl.GetTexEnv'"),
      Raises("local ok, e = pcall(gl.DrawArrays, 'TRIANGLES', 0, 1000000) error(e)",
             "incorrect argument to function 'gl.DrawArrays'"),
      // Counts beyond the binding's limits, which OpenGL would spend minutes or gigabytes on.
      Raises("gl.GenTextures(5e6)", "incorrect argument to function 'gl.GenTextures'"),
      Raises("gl.GenLists(2^31 - 1)", "incorrect argument to function 'gl.GenLists'"),
      Raises("gl.DeleteLists(1, '2147483647')", "incorrect argument to function 'gl.DeleteLists'"),
      Raises("gl.MapGrid(2^31 - 1, 0, 1, 2^31 - 1, 0, 1)", "incorrect argument to function 'gl.MapGrid'"),
      Raises("gl.EvalMesh('FILL', 0, 2^31 - 1, 0, 2^31 - 1)", "incorrect argument to function 'gl.EvalMesh'"),
      // Lists calling themselves (2^64 list executions), sizes that make a mesh take seconds,
      // texture offsets whose sums wrap in OpenGL's int arithmetic.
      Raises("gl.NewList(1, 'COMPILE') local ok, e = pcall(function() gl.CallList(1) gl.CallList(1) end) "
             "gl.EndList() if ok then gl.CallList(1) end error(e)",
             "incorrect argument to function 'gl.CallList'"),
      Raises("gl.PointSize(1e9)", "incorrect argument to function 'gl.PointSize'"),
      Raises("gl.LineWidth(1e9)", "incorrect argument to function 'gl.LineWidth'"),
      Raises("gl.TexSubImage(0, 'RGBA', {{1, 2, 3, 4}}, 2^31 - 1, 0)", "incorrect argument to function 'gl.TexSubImage'"),
      // Sizes and counts far beyond the data given.
      Survives("gl.GenTextures(-1)"),
      Survives("gl.GenTextures(1e12)"),
      Survives("gl.SelectBuffer(1e10)"),
      Survives("gl.FeedbackBuffer(-5, '3D')"),
      Survives("gl.ReadPixels(0, 0, 100000, 100000, 'RGBA', {})"),
      Survives("gl.DrawPixels(64, 64, 'RGBA', {1, 2, 3})"),
      Survives("gl.DrawElements('TRIANGLES', {0, 1, 99999999})"),
      Survives("gl.ArrayElement(1e9)"),
      Survives("gl.CallLists({1, 2, 1e12})"),
      Survives("gl.GetPointer('VERTEX_ARRAY_POINTER', 1e9)"),
      Survives("gl.EdgeFlagPointer({true}) gl.GetPointer('EDGE_FLAG_ARRAY_POINTER', 1e6)"),
      Survives("gl.TexImage(0, 4, 'RGBA', {{1, 2, 3}})"),
      Survives("gl.TexSubImage(0, 'RGBA', {{1, 2, 3, 4}}, 1e9, -1e9)"),
      Survives("gl.Bitmap(0, 0, 0, 0, {{}})"),
      Survives("gl.Map('MAP1_VERTEX_3', 0, 1, {})"),
      Survives("gl.GetMap('MAP2_VERTEX_4', 'COEFF')"),
      Survives("gl.GetTexImage('TEXTURE_2D', 1e9, 'RGBA')"),
      Survives("gl.PixelMap('PIXEL_MAP_I_TO_I', {})"),
      Survives("gl.LineStipple(1, '1x1x')"),
      Survives("gl.PushMatrix() gl.PushMatrix() gl.PopMatrix() gl.PopMatrix() gl.PopMatrix()"),
  };
  return calls;
}

// The program: the objects the calls use, then every call under pcall, each
// reporting "call <i> returned" or "call <i> raised <error>", then a few frames of
// drawing with whatever state the calls left.
std::string Program() {
  // These objects are globals, so they stay referenced after the script has loaded, are not
  // collected, and are still there in the frames that follow. They are made outside pcall, so a
  // file that cannot be loaded here ends the script before the first call. In try, the
  // concatenation binds tighter than "and" and "or", so the result is either ' returned' or '
  // raised ' with the error; tostring is needed because an error value may be nil or a table, and
  // joining that to a string would raise outside pcall.
  std::string lua = R"(
    tex = Texture('hero')
    sprite = Sprite_Make('hero') sprite:Move(0, 0, 64, 64)
    circle = Circle_Make() circle:Move(320, 240, 50)
    text = Text_Make('text') text:Move(320, 100)
    fader = Fader_Make() fader:SetOpacity(0.25)
    sound = pebble.Sound('chime')
    music = pebble.Music('click')
    rect = pebble.Rect() line = pebble.Line() disc = pebble.Disc()
    local function try(i, f)
      local ok, err = pcall(f)
      print('call ' .. i .. (ok and ' returned' or ' raised ' .. tostring(err)))
    end
  )";
  // The calls run while the main script is loading, one after another and before the first loop or
  // render. Each body gets a function of its own, which keeps its locals apart from those of the
  // other rows and lets an error end just that body.
  for (size_t i = 0; i < Calls().size(); ++i) {
    // Row 0 becomes "try(0, function() RegisterRenderLayer() end)". pcall catches errors at run
    // time only: a syntax error in one body keeps the whole script from compiling, so no call
    // would report and the test would fail as a whole, not at that row.
    lua += "try(" + std::to_string(i) + ", function() " + Calls()[i].lua + " end)\n";
  }
  // The calls above have already registered layers with odd numbers, so render counts layer 3
  // alone. The tenth loop prints the count and asks for the exit; the test expects 10 there, which
  // means that layer 3 must have been drawn ten times before the tenth loop runs. Without
  // TriggerExit the program would go on until the time bound. If the state left by the calls
  // stopped the drawing or the loop, the count would be wrong or the line would be absent.
  lua += R"(
    RegisterRenderLayer(3)
    local layer_calls = 0
    function render(n) if n == 3 then layer_calls = layer_calls + 1 end end
    local frames = 0
    function loop()
      frames = frames + 1
      if frames == 10 then print('drew ' .. layer_calls .. ' layer calls') TriggerExit() end
    end
  )";
  return lua;
}

// The log line that call i produced, without its prefix.
std::string Report(const std::string& log, size_t i) {
  // Both ends of the tag are needed. The trailing space keeps call 1 from matching "call 10
  // returned", and the leading bracket, the end of the log's own prefix, ties the match to the
  // start of a printed message instead of the same words inside an error text.
  std::string tag = "] call " + std::to_string(i) + " ";
  size_t at = log.find(tag);
  // This text neither equals "returned" nor starts with "raised ", so it fails the check of each
  // of the three outcomes: a call without a report cannot pass, not even a Survives row.
  if (at == std::string::npos) return "(no report)";
  at += tag.size();
  // The length is the distance to the end of the line. For "] call 7 returned" at the start of the
  // log, the tag is 9 characters long, the newline is at 17, and the 8 characters between them are
  // "returned". Without a newline the length is huge and substr stops at the end of the log. An
  // error of several lines is cut after its first, so the expected text must be on that line.
  return log.substr(at, log.find('\n', at) - at);
}

// The program runs once and is judged afterwards from its error output alone. The checks on single
// calls are EXPECTs, so one wrong call does not hide the results of the others.
TEST(HostileScripts, WrongArgumentsRaiseScriptErrors) {
  GameFolder game(Program());
  // The script's opening lines load these three by name, outside pcall, so they must be in place
  // before the run. Other rows count on what is not copied: there is no sound file named hero and
  // no image named absent, and adding one would turn an expected error into a normal return.
  game.CopyDemoAsset("data/hero.png");
  game.CopyDemoAsset("data/chime.wav");
  game.CopyDemoAsset("data/click.ogg");
  // The bound covers the whole run: start-up, all the calls and the ten frames. A new row that
  // takes seconds uses up time that the others share.
  ChildResult run = testsupport::RunGame(game, {}, {}, hostile::kRunBoundMs);
  // This has to stop the test. After a crash or a hang, the calls that had not run yet have no
  // report, and the loop below would bury the real cause under one failure for each of them.
  ASSERT_TRUE(hostile::EndedCleanly(run));
  for (size_t i = 0; i < Calls().size(); ++i) {
    const Call& call = Calls()[i];
    std::string report = Report(run.err, i);
    // There is no default case, so a new Outcome needs its own case here; without one its rows
    // would pass unchecked.
    switch (call.outcome) {
      case Outcome::kRaises:
        // With a start position of 0, rfind can match only at the beginning, so this means "starts
        // with". It comes apart from the text check so that a call that returned is told from one
        // that raised the wrong error.
        EXPECT_EQ(report.rfind("raised ", 0), 0u) << call.lua << " -> " << report;
        EXPECT_NE(report.find(call.error), std::string::npos) << call.lua << " -> " << report;
        break;
      case Outcome::kReturns:
        // The whole line must be equal, and if the call raised instead, the failure message shows
        // the error as the actual value.
        EXPECT_EQ(report, "returned") << call.lua;
        break;
      case Outcome::kSurvives:
        // Naming both forms still demands a report, so the call must have come back to the script.
        // What it left behind, such as one matrix popped more than was pushed, is then put to the
        // test by the frames drawn afterwards.
        EXPECT_TRUE(report == "returned" || report.rfind("raised ", 0) == 0) << call.lua << " -> " << report;
        break;
    }
  }
  // Drawing went on: the layer registered after the calls drew in each of the frames.
  EXPECT_NE(run.err.find("drew 10 layer calls"), std::string::npos) << run.err;
}

}  // namespace
