/*
 * Binds a set of small functions and classes into a fresh Lua interpreter and checks, through
 * short scripts, how arguments, results, refusals and object lifetimes cross the border. The
 * functions are plain C++: they refuse input by returning Refuse with an argument number and a
 * reason, and the tests compare the whole Lua error text built from it. Scripts leave results in
 * globals, which the fixture reads back. The object counter gLive shows whether the interpreter
 * deletes what it owns, once and no more.
 */
#include "marl/core/Binding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Lets tests see what a bound function without a result received.
std::string gLastCall;
// Counts living Widget objects, those of its derived classes, and Caller objects; Gadget and Other
// are not counted. Tests that use it set it to 0 first, so objects counted earlier must be gone by
// then or their deletion would take it below zero.
int gLive = 0;

int Add(int a, int b) { return a + b; }
std::string Describe(const std::string& s, float f, bool b, double d) {
  return s + "|" + std::to_string(f) + "|" + (b ? "yes" : "no") + "|" + std::to_string(d);
}
void Remember(std::string s) { gLastCall = s; }
// Sees the Lua string's own characters.
void RememberView(std::string_view s) { gLastCall = std::string(s) + "/" + std::to_string(s.size()); }
// Knows two names and refuses every other.
marl::binding::Checked<int> Pick(const std::string& name) {
  if (name == "one") return 1;
  if (name == "two") return 2;
  // The 1 is the argument's position as the script sees it. The binding adds the refused value
  // itself, giving "bad argument #1 (unknown choice 'three')".
  return marl::binding::Refuse<int>(1, "unknown choice");
}

// Optional trailing arguments, several results, a result that may be nil.
std::string Greet(const std::string& name, std::optional<int> times, std::optional<bool> loud) {
  std::string text;
  // An argument left out or nil arrives as an empty optional and means one quiet greeting. With
  // times 2 and name "y" the result is "hi hi y"; 0 or less gives the bare name.
  for (int i = 0; i < times.value_or(1); ++i) text += loud.value_or(false) ? "HI " : "hi ";
  return text + name;
}
// Each tuple member becomes a Lua result of its own: 1.5 gives 3, "half" and true.
std::tuple<float, std::string, bool> Split(float x) { return {x * 2, "half", x > 0}; }
std::optional<int> PositiveOrNil(int n) {
  if (n > 0) return n;
  return std::nullopt;
}
// Refuses odd numbers and returns nothing.
marl::binding::Checked<void> Even(int n) {
  if (n % 2 != 0) return marl::binding::Refuse<void>(1, "odd number");
  return {};
}
marl::binding::Checked<std::tuple<int, int>> Span(int a, int b) {
  // Equal ends are accepted and give length 0. The refusal names argument 2, so the error quotes
  // b: Span(5, 1) reports '1'.
  if (b < a) return marl::binding::Refuse<std::tuple<int, int>>(2, "before the start");
  return std::make_tuple(a, b - a);
}

class Base {
 public:
  virtual ~Base() = default;
  void Hide() { hidden_ = true; }
  bool IsHidden() const { return hidden_; }

 private:
  bool hidden_ = false;
};

class Widget : public Base {
 public:
  explicit Widget(const std::string& name) : name_(name) { ++gLive; }
  ~Widget() override { --gLive; }
  void Move(float x, float y) { x_ = x, y_ = y; }
  std::string Where() const {
    return name_ + "@" + std::to_string(static_cast<int>(x_)) + "," + std::to_string(static_cast<int>(y_));
  }

 private:
  std::string name_;
  float x_ = 0, y_ = 0;
};

// Unrelated to Base and Widget, so a script can hand its object to a Widget method and must be
// refused.
class Other {
 public:
  Other() = default;
  int Value() { return 7; }
};

// Bound with methods named at compile time.
class Gadget : public Base {
 public:
  Gadget() = default;
  void Set(int a, const std::string& b) { text_ = std::to_string(a) + b; }
  std::string Text() const { return text_; }
  // Refuses its second argument unless it is positive.
  marl::binding::Checked<bool> Check(int, int b) {
    // Refusing the second argument shows that the number given to Refuse selects which value is
    // quoted: Check(1, 0) reports '0' and not '1'.
    if (b <= 0) return marl::binding::Refuse<bool>(2, "not a positive count");
    return true;
  }
  // Returns nothing when it accepts (an empty tuple); refuses the empty name.
  marl::binding::Checked<std::tuple<>> Rename(const std::string& name) {
    if (name.empty()) return marl::binding::Refuse<std::tuple<>>(1, "empty name");
    text_ = name;
    return std::tuple<>();
  }

 private:
  std::string text_;
};

// A class is bound once; this one is made by a factory that may refuse.
class Loaded : public Widget {
 public:
  using Widget::Widget;
};
// Refuses the empty name, as a missing file would be refused.
marl::binding::Checked<Loaded*> LoadWidget(const std::string& name) {
  // The error text has the refused argument in place of <value>: for "x" it reads "no file x.w for
  // 'x'". Refusing before the new means there is no object to clean up.
  if (name.empty() || name == "x") return marl::binding::Refuse<Loaded*>(1, "no file <value>.w for");
  // The interpreter takes over the object and deletes it when the script's handle is collected or
  // the state closes.
  return new Loaded(name);
}

// Made by a factory with an optional argument.
class Tagged : public Widget {
 public:
  using Widget::Widget;
};
marl::binding::Checked<Tagged*> MakeTagged(const std::string& name, std::optional<std::string> tag) {
  // Accepts every name. A tag that is nil and one left out both give "untagged".
  return new Tagged(name + ":" + tag.value_or("untagged"));
}

// Keeps a callback for its life.
class Caller : public marl::binding::FunctionHolder {
 public:
  Caller() { ++gLive; }
  ~Caller() override { --gLive; }
  // Kept under the name that CallHeld looks up. A second call replaces the function held before.
  void OnCall(marl::binding::LuaFunction f) { Hold("on_call", f); }
  // An anchored object survives collection even when no script variable refers to it, until the
  // interpreter closes.
  void SetAnchored(bool is_anchored) { FunctionHolder::SetAnchored(is_anchored); }
  // A plain number that a test can keep after the object is gone, to ask whether its function went
  // too.
  int Serial() const { return static_cast<int>(GetHolderSerial()); }
};

// Reads a table's field `kind`; refuses a missing one and names an unknown one.
marl::binding::Checked<int> KindOf(marl::binding::LuaTable table) {
  lua_getfield(table.L, table.index, "kind");
  const char* kind = lua_tostring(table.L, -1);
  lua_pop(table.L, 1);  // the table still holds the string
  if (kind == nullptr) return marl::binding::Refuse<int>(1, "no field 'kind'");
  if (strcmp(kind, "a") == 0) return 1;
  // Passing kind as the value to quote is needed because a refused table is not quoted itself.
  return marl::binding::Refuse<int>(1, "unknown kind", kind);
}

class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test has its own interpreter with these bindings, so script globals do not carry over
    // from one test to the next; gLive and gLastCall do.
    L = luaL_newstate();
    luaL_openlibs(L);
    marl::binding::RegisterFunction(L, "Add", &Add);
    marl::binding::RegisterFunction(L, "Describe", &Describe);
    marl::binding::RegisterFunction(L, "Remember", &Remember);
    marl::binding::RegisterFunction(L, "RememberView", &RememberView);
    marl::binding::RegisterFunction(L, "Pick", &Pick);
    // The name given here is the constructor's global and also the prefix in error texts, as in
    // "Widget_Make:Move". Hide and IsHidden are inherited from Base but bound like Widget's own.
    marl::binding::Class<Widget>(L, "Widget_Make")
        .Constructor<std::string>()
        .Method("Move", &Widget::Move)
        .Method("Where", &Widget::Where)
        .Method("Hide", &Widget::Hide)
        .Method("IsHidden", &Widget::IsHidden);
    // A name with a dot puts the function into the table ext and not among the globals, and errors
    // show the full dotted name.
    marl::binding::RegisterFunction(L, "ext.Greet", &Greet);
    marl::binding::RegisterFunction(L, "ext.Split", &Split);
    marl::binding::RegisterFunction(L, "ext.PositiveOrNil", &PositiveOrNil);
    marl::binding::RegisterFunction(L, "ext.Span", &Span);
    marl::binding::RegisterFunction(L, "ext.Even", &Even);
    marl::binding::Class<Loaded>(L, "ext.Widget").Factory(&LoadWidget).Method("Where", &Widget::Where);
    marl::binding::Class<Other>(L, "Other").Constructor<>().Method("Value", &Other::Value);
    // Mixes methods passed as template arguments with one passed as a run-time pointer; both forms
    // must behave alike.
    marl::binding::Class<Gadget>(L, "Gadget")
        .Constructor<>()
        .Method<&Gadget::Set>("Set")
        .Method<&Gadget::Text>("Text")
        .Method<&Gadget::Check>("Check")
        .Method("Rename", &Gadget::Rename)
        .Method<&Gadget::Hide>("Hide")
        .Method<&Gadget::IsHidden>("IsHidden");
    marl::binding::Class<Caller>(L, "Caller")
        .Constructor<>()
        .Method("OnCall", &Caller::OnCall)
        .Method("SetAnchored", &Caller::SetAnchored)
        .Method("Serial", &Caller::Serial);
    marl::binding::RegisterFunction(L, "KindOf", &KindOf);
    marl::binding::Class<Tagged>(L, "Tagged").Factory(&MakeTagged).Method("Where", &Widget::Where);
  }
  // Calls the function held under "on_call" by the object with that serial, with one
  // argument; false when there is none.
  bool CallHeld(int serial, const char* argument) {
    // Leaves before the argument is pushed when nothing is held, so the stack stays balanced.
    if (!marl::binding::PushHeldFunction(L, static_cast<unsigned>(serial), "on_call")) return false;
    lua_pushstring(L, argument);
    EXPECT_EQ(lua_pcall(L, 1, 0, 0), 0);
    return true;
  }
  int GlobalNumber(const char* name) {
    lua_getglobal(L, name);
    int value = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return value;
  }
  void TearDown() override {
    // Tests that close the interpreter themselves set L to null, which keeps it from being closed
    // twice.
    if (L) lua_close(L);
  }
  // Runs `code`; returns "" on success or the error text.
  std::string Run(const std::string& code) {
    // The chunk name "=test" makes Lua begin its messages with "test:1:", which the expected
    // errors rely on. A failed load and a failed call both leave the error on the stack, and it is
    // copied before the pop.
    if (luaL_loadbuffer(L, code.data(), code.size(), "=test") || lua_pcall(L, 0, 0, 0)) {
      std::string error = lua_tostring(L, -1);
      lua_pop(L, 1);
      return error;
    }
    return "";
  }
  std::string Global(const char* name) {
    lua_getglobal(L, name);
    // lua_tostring gives null for anything but strings and numbers, so a boolean would read as
    // "(nil)". That is why the scripts wrap such results in tostring.
    std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(nil)";
    lua_pop(L, 1);
    return value;
  }
  lua_State* L = nullptr;
};

TEST_F(BindingTest, FreeFunctionsConvertArgumentsAndResults) {
  // 3.9 is cut to 3 on its way into an int, so the sum is 5.
  ASSERT_EQ(Run("r1 = Add(2, 3.9)  r2 = Describe('s', 0.5, true, 2.25)  Remember('x')"), "");
  EXPECT_EQ(Global("r1"), "5");
  EXPECT_EQ(Global("r2"), "s|0.500000|yes|2.250000");
  EXPECT_EQ(gLastCall, "x");
}

TEST_F(BindingTest, StringViewArgumentsSeeTheWholeString) {
  ASSERT_EQ(Run("RememberView('a\\0b')"), "");
  // The explicit length 5 keeps the zero byte in the expected text: 'a', zero, 'b', '/', '3'.
  // Without it the string would stop after 'a'.
  EXPECT_EQ(gLastCall, std::string("a\0b/3", 5));
  ASSERT_EQ(Run("RememberView('')"), "");
  EXPECT_EQ(gLastCall, "/0");
  // A number is not turned into a string here, unlike in Lua's own string functions.
  EXPECT_EQ(Run("RememberView(12)"), "test:1: RememberView: bad argument #1 (string expected, got number)");
}

TEST_F(BindingTest, WrongArgumentsRaiseErrorsNamingTheFunction) {
  struct Case {
    const char* code;
    const char* error;
  };
  // Counts and positions leave out the object before the colon, so w:Move(1) got 1 argument and
  // not 2. The first unsuitable argument is the one reported, and numbers, strings and booleans
  // are not converted into one another.
  const Case cases[] = {
      {"Add(1)", "test:1: Add: expected 2 arguments, got 1"},
      {"Add(1, 2, 3)", "test:1: Add: expected 2 arguments, got 3"},
      {"Add(1, '2')", "test:1: Add: bad argument #2 (number expected, got string)"},
      {"Describe('a', 1, 1, 1)", "test:1: Describe: bad argument #3 (boolean expected, got number)"},
      {"Remember(5)", "test:1: Remember: bad argument #1 (string expected, got number)"},
      {"Widget_Make()", "test:1: Widget_Make: expected 1 argument, got 0"},
      {"local w = Widget_Make('a') w:Move(1)", "test:1: Widget_Make:Move: expected 2 arguments, got 1"},
      {"local w = Widget_Make('a') w:Move(1, nil)",
       "test:1: Widget_Make:Move: bad argument #2 (number expected, got nil)"},
      {"local w = Widget_Make('a') w.Move(1, 2)",
       "test:1: Widget_Make:Move: called without its object (use the colon syntax)"},
      {"local w = Widget_Make('a') local o = Other() w.Move(o, 1, 2)",
       "test:1: Widget_Make:Move: called without its object (use the colon syntax)"},
      // A userdata of another kind and of the same size as a bound object's.
      {"local w = Widget_Make('a') w.Move(io.stdout, 1, 2)",
       "test:1: Widget_Make:Move: called without its object (use the colon syntax)"},
      {"local w = Widget_Make('a') w.Move(newproxy(), 1, 2)",
       "test:1: Widget_Make:Move: called without its object (use the colon syntax)"},
      {"local g = Gadget() g:Set(1)", "test:1: Gadget:Set: expected 2 arguments, got 1"},
      {"local g = Gadget() g:Set(1, 2)", "test:1: Gadget:Set: bad argument #2 (string expected, got number)"},
      {"local g = Gadget() g.Text(Widget_Make('a'))",
       "test:1: Gadget:Text: called without its object (use the colon syntax)"},
      {"local g = Gadget() g.Text(light)",
       "test:1: Gadget:Text: called without its object (use the colon syntax)"},
      // Values the function refuses after the call, quoted with the bytes a script
      // would write for them.
      {"Pick('three')", "test:1: Pick: bad argument #1 (unknown choice 'three')"},
      {"Pick('')", "test:1: Pick: bad argument #1 (unknown choice '')"},
      {"Pick('\\195\\169\\n\\\\\\'')",
       "test:1: Pick: bad argument #1 (unknown choice '\\195\\169\\010\\\\\\'')"},
      {"local g = Gadget() g:Check(1, 0)",
       "test:1: Gadget:Check: bad argument #2 (not a positive count '0')"},
      {"Caller():OnCall(1)", "test:1: Caller:OnCall: bad argument #1 (function expected, got number)"},
      {"Caller():OnCall()", "test:1: Caller:OnCall: expected 1 argument, got 0"},
      {"KindOf('a')", "test:1: KindOf: bad argument #1 (table expected, got string)"},
      // A refused table is not quoted; a value found in it is.
      {"KindOf({})", "test:1: KindOf: bad argument #1 (no field 'kind')"},
      {"KindOf({kind = 'b\\n'})", "test:1: KindOf: bad argument #1 (unknown kind 'b\\010')"},
  };
  // A light userdata is a bare pointer with no object behind it. One Gadget row passes it as the
  // object and must get an error.
  lua_pushlightuserdata(L, &gLive);
  lua_setglobal(L, "light");
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.error) << c.code;
}

TEST_F(BindingTest, FunctionsInATableWithOptionalArgumentsAndSeveralResults) {
  // Results are joined into strings to show their number as well as their values. For f, Span(2,
  // 7) gives 2 and 5, and Even(4) returns nothing, so select counts 0 and the text is "2+50".
  ASSERT_EQ(
      Run("a = ext.Greet('x')  b = ext.Greet('y', 2)  c = ext.Greet('z', nil, true)"
          "  local n, s, p = ext.Split(1.5)  d = n .. s .. tostring(p)"
          "  e = tostring(ext.PositiveOrNil(3)) .. tostring(ext.PositiveOrNil(-3))"
          "  local start, length = ext.Span(2, 7)  f = start .. '+' .. length .. select('#', ext.Even(4))"
          "  g = ext.Widget('loaded'):Where()  h = tostring(Widget_Make ~= nil and Greet == nil)"),
      "");
  EXPECT_EQ(Global("a"), "hi x");
  EXPECT_EQ(Global("b"), "hi hi y");
  EXPECT_EQ(Global("c"), "HI z");
  EXPECT_EQ(Global("d"), "3halftrue");
  EXPECT_EQ(Global("e"), "3nil");
  EXPECT_EQ(Global("f"), "2+50");
  EXPECT_EQ(Global("g"), "loaded@0,0");
  EXPECT_EQ(Global("h"), "true") << "a table's functions are not globals";
  ASSERT_EQ(
      Run("i = Tagged('a'):Where() .. ' ' .. Tagged('b', nil):Where() .. ' ' .. Tagged('c', 't'):Where()"),
      "");
  EXPECT_EQ(Global("i"), "a:untagged@0,0 b:untagged@0,0 c:t@0,0") << "a factory's optional argument left out";

  struct Case {
    const char* code;
    const char* error;
  };
  // With optional arguments the count error names a range. A nil in an optional place is accepted
  // as left out, so in the fourth row it is the third argument that is refused.
  const Case cases[] = {
      {"ext.Greet()", "test:1: ext.Greet: expected 1 to 3 arguments, got 0"},
      {"ext.Greet('a', 1, true, 4)", "test:1: ext.Greet: expected 1 to 3 arguments, got 4"},
      {"ext.Greet('a', 'many')", "test:1: ext.Greet: bad argument #2 (number expected, got string)"},
      {"ext.Greet('a', nil, 1)", "test:1: ext.Greet: bad argument #3 (boolean expected, got number)"},
      {"ext.Span(5, 1)", "test:1: ext.Span: bad argument #2 (before the start '1')"},
      {"ext.Even(3)", "test:1: ext.Even: bad argument #1 (odd number '3')"},
      {"ext.Widget('')", "test:1: ext.Widget: bad argument #1 (no file .w for '')"},
      // The value stands in the reason too, as the script wrote it.
      {"ext.Widget('x')", "test:1: ext.Widget: bad argument #1 (no file x.w for 'x')"},
      {"ext.Widget()", "test:1: ext.Widget: expected 1 argument, got 0"},
      {"ext.Widget('a').Where()",
       "test:1: ext.Widget:Where: called without its object (use the colon syntax)"},
  };
  // Clears the objects made by the scripts above before the counter is zeroed; collected later,
  // they would bring it below 0.
  ASSERT_EQ(Run("collectgarbage('collect')"), "");
  gLive = 0;
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.error) << c.code;
  ASSERT_EQ(Run("collectgarbage('collect')"), "");
  EXPECT_EQ(gLive, 0) << "a refused factory leaves nothing behind";
}

TEST_F(BindingTest, RefusingFunctionsReturnTheirValueWhenTheyAccept) {
  // Rename accepts with an empty tuple, so select counts 0 results, and g:Text() then shows that
  // the new name was stored.
  ASSERT_EQ(Run("r1 = Pick('two')  r2 = tostring(Gadget():Check(0, 3))"
                "  local g = Gadget()  r3 = select('#', g:Rename('new')) .. g:Text()"),
            "");
  EXPECT_EQ(Global("r1"), "2");
  EXPECT_EQ(Global("r2"), "true");
  EXPECT_EQ(Global("r3"), "0new") << "an empty tuple is no result";
  EXPECT_EQ(Run("local g = Gadget() g:Set(1, 'old') g:Rename('')"),
            "test:1: Gadget:Rename: bad argument #1 (empty name '')");
}

TEST_F(BindingTest, MethodsIncludingBaseClassOnes) {
  ASSERT_EQ(Run("w = Widget_Make('w') w:Move(3, 4) where = w:Where() w:Hide() hidden = tostring(w:IsHidden())"
                " v = Other():Value()"),
            "");
  EXPECT_EQ(Global("where"), "w@3,4");
  EXPECT_EQ(Global("hidden"), "true");
  EXPECT_EQ(Global("v"), "7");
}

TEST_F(BindingTest, MethodsNamedAtCompileTime) {
  ASSERT_EQ(Run("g = Gadget() g:Set(4, 'x') text = g:Text() g:Hide() hidden = tostring(g:IsHidden())"), "");
  EXPECT_EQ(Global("text"), "4x");
  EXPECT_EQ(Global("hidden"), "true");
}

TEST_F(BindingTest, ObjectsAreOwnedByTheInterpreter) {
  gLive = 0;
  // One kept object and 100 dropped ones make 101, provided the collector has not finished a cycle
  // during the loop. The full collection below then leaves only the kept one.
  ASSERT_EQ(Run("keep = Widget_Make('k') for i = 1, 100 do Widget_Make('t' .. i) end"), "");
  EXPECT_EQ(gLive, 101);
  ASSERT_EQ(Run("collectgarbage('collect')"), "");
  EXPECT_EQ(gLive, 1) << "dropped objects are deleted by the collector";
  lua_close(L);
  L = nullptr;
  EXPECT_EQ(gLive, 0) << "closing the interpreter deletes the rest";
}

TEST_F(BindingTest, HeldFunctionsLiveAsLongAsTheirObject) {
  gLive = 0;
  // Five Callers are made. The dropped and looped ones become unreachable at the end of their
  // blocks; the looped one's function refers back to its object, a cycle the collector must still
  // break. The anchored one is equally out of reach but has to stay.
  ASSERT_EQ(Run("kept = Caller() kept:OnCall(function(x) heard = x end) kept_serial = kept:Serial()"
                " do local c = Caller() c:OnCall(function(x) heard = x end) dropped_serial = c:Serial() end"
                " do local c = Caller() c:OnCall(function() return c end) looped_serial = c:Serial() end"
                " do local c = Caller() c:OnCall(function(x) heard = x end) c:SetAnchored(true)"
                " anchored_serial = c:Serial() end"
                " collectgarbage('collect') collectgarbage('collect')"
                " first = Caller() first:OnCall(function() end) first:OnCall(function(x) heard = 'second ' "
                ".. x end)"),
            "");
  EXPECT_EQ(gLive, 3) << "the kept, the anchored and the last one live; a function referring to its object "
                         "keeps neither alive";
  // The serials were saved as globals, so functions can be asked for by number, including those
  // whose objects have already been collected.
  EXPECT_TRUE(CallHeld(GlobalNumber("kept_serial"), "kept"));
  EXPECT_EQ(Global("heard"), "kept");
  EXPECT_FALSE(CallHeld(GlobalNumber("dropped_serial"), "dropped"))
      << "a collected object's function is gone";
  EXPECT_FALSE(CallHeld(GlobalNumber("looped_serial"), "looped"));
  EXPECT_TRUE(CallHeld(GlobalNumber("anchored_serial"), "anchored"));
  EXPECT_EQ(Global("heard"), "anchored");
  ASSERT_EQ(Run("first_serial = first:Serial()"), "");
  EXPECT_TRUE(CallHeld(GlobalNumber("first_serial"), "call"));
  EXPECT_EQ(Global("heard"), "second call") << "a held function replaces the one before";

  ASSERT_EQ(Run("kept = nil first = nil collectgarbage('collect')"), "");
  EXPECT_EQ(gLive, 1) << "only the anchored one is left";
  lua_close(L);
  L = nullptr;
  EXPECT_EQ(gLive, 0) << "closing the interpreter deletes anchored objects too";
}

TEST_F(BindingTest, LiveObjectsCanBeDeletedWithoutTheInterpreter) {
  // What the stuck-script guard does with an interpreter it may no longer run: every
  // object is deleted, including ones whose __gc a script already called and ones a
  // refused factory left empty, and closing afterwards deletes nothing twice.
  gLive = 0;
  ASSERT_EQ(Run("keep = {Widget_Make('a'), Gadget(), ext.Widget('b')} gone = Widget_Make('c') "
                "getmetatable(gone).__gc(gone) pcall(ext.Widget, 'x')"),
            "");
  // Of the four objects built, the Gadget is not counted and the one named gone was already
  // finalised by hand, which leaves the Widget 'a' and the Loaded 'b'.
  EXPECT_EQ(gLive, 2);
  marl::binding::DeleteLiveObjects();
  EXPECT_EQ(gLive, 0);
  ASSERT_EQ(Run("assert(not pcall(keep[1].Where, keep[1]))"), "") << "a deleted object is not reached";
  // The interpreter goes on working after the deletion, and an object made now is tracked afresh
  // and deleted by the close.
  ASSERT_EQ(Run("after = Widget_Make('d')"), "");
  EXPECT_EQ(gLive, 1);
  lua_close(L);
  L = nullptr;
  EXPECT_EQ(gLive, 0);
}

TEST_F(BindingTest, ConstructorInterruptedByAFinalizerErrorBuildsNothing) {
  // Each round leaves a userdata whose finaliser raises; sooner or later the collector
  // runs one while a constructor allocates its handle, and the constructor raises that
  // error. Every object built must still belong to a handle.
  gLive = 0;
  // The pcall around garbage absorbs finaliser errors raised there; only those raised inside
  // Widget_Make count, and 20 are enough. The last loop repeats the collection because each
  // raising finaliser cuts it short, so it ends only once a full pass raises nothing.
  ASSERT_EQ(Run(R"(
    local function garbage() local p = newproxy(true) getmetatable(p).__gc = function() error('finaliser') end end
    interrupted = 0
    for i = 1, 200000 do
      pcall(garbage)
      local ok, message = pcall(Widget_Make, 'w')
      if not ok and tostring(message):find('finaliser') then interrupted = interrupted + 1 end
      if interrupted == 20 then break end
    end
    while not pcall(collectgarbage) do end)"),
            "");
  // With fewer interruptions the check on gLive below would prove little, so the number is tested
  // first.
  EXPECT_EQ(Global("interrupted"), "20") << "the collector never ran inside a constructor";
  lua_close(L);
  L = nullptr;
  EXPECT_EQ(gLive, 0) << "an object was built without a handle to delete it";
}

}  // namespace
