// Display lists calling display lists: a call that would close a cycle, or make some
// list expand to more than 65536 list executions or nest more than 8 deep, is an
// "incorrect argument" error before OpenGL sees it, however the lists were built
// (directly, through CallLists and the list base, or by redefining a list others
// call). OpenGL nests lists 64 deep, so a list calling itself twice would run 2^64.
#include <ostream>
#include <string>

#include "tests/gl/glbind/GlBindingTest.h"

namespace glbindtest {
namespace {

struct ListCase {
  const char* name;
  const char* setup;  // must succeed; defines the helpers and lists the call needs
  const char* admitted;  // the last call within the limits, run after the setup
  const char* refused;  // the call just beyond them, run after `admitted`
  const char* function;  // the gl function that refuses
};

// list(n, f): list n compiled with whatever f calls. calls(n, k): k calls of list n.
#define HELPERS                                                                         \
  "function list(n, f) gl.NewList(n, 'COMPILE') local ok, e = pcall(f) gl.EndList() " \
  "assert(ok, e) end "                                                                 \
  "function calls(n, k) return function() for _ = 1, k do gl.CallList(n) end end end "

// Each case compiles every list it calls, bottom up; 30 is never compiled.
const ListCase kCases[] = {
    {"ItselfTwice", HELPERS, "gl.NewList(1, 'COMPILE')", "gl.CallList(1) gl.CallList(1)", "CallList"},
    {"ItselfThroughAnother", HELPERS "list(2, calls(1, 1))", "gl.NewList(1, 'COMPILE') gl.CallList(30)",
     "gl.CallList(2)", "CallList"},
    // List 6 calls 4 + 1 = 5.
    {"ItselfThroughTheBase", HELPERS "list(4, calls(30, 0)) gl.ListBase(4) list(6, function() gl.CallLists({1}) end)",
     "gl.NewList(5, 'COMPILE') gl.CallLists({0})", "gl.CallLists({2})", "CallLists"},
    {"CycleByRedefining", HELPERS "list(2, calls(1, 1)) list(3, calls(2, 1))", "gl.NewList(1, 'COMPILE')",
     "gl.CallList(3)", "CallList"},
    // 1, 17, 273, 4369 executions; then 1 + 15 x 4369 = 65536, and one more call is beyond.
    {"Executions", HELPERS "list(1, calls(30, 0)) list(2, calls(1, 16)) list(3, calls(2, 16)) list(4, calls(3, 16))",
     "gl.NewList(5, 'COMPILE') calls(4, 15)()", "gl.CallList(4)", "CallList"},
    // List 2 makes 1 + 16 x (list 1): list 1 may grow to 4095 executions, no more.
    {"ExecutionsOfAListAbove", HELPERS "list(1, calls(30, 0)) list(2, calls(1, 16))",
     "gl.NewList(1, 'COMPILE') calls(30, 4094)()", "gl.CallList(30)", "CallList"},
    {"ExecutionsOfOneCallLists",
     HELPERS "gl.ListBase(0) list(1, calls(30, 16)) list(2, calls(1, 16)) list(3, calls(2, 16))",
     "gl.CallLists({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 30})",
     "gl.CallLists({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3})", "CallLists"},
    {"Depth", HELPERS "list(1, calls(30, 0)) for n = 2, 8 do list(n, calls(n - 1, 1)) end",
     "gl.NewList(9, 'COMPILE')", "gl.CallList(8)", "CallList"},
    // 1 calls 2 ... calls 7: list 7 may call a list that calls none, not one that calls one.
    {"DepthOfAListAbove",
     HELPERS "list(7, calls(30, 0)) for n = 6, 1, -1 do list(n, calls(n + 1, 1)) end "
             "list(10, calls(30, 0)) list(8, calls(10, 1))",
     "gl.NewList(7, 'COMPILE') gl.CallList(10)", "gl.CallList(8)", "CallList"},
};

#undef HELPERS

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListCalls : public GlBindingTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListCalls, TheLastCallWithinTheLimitsWorksAndTheNextIsRefused) {
  const ListCase& c = GetParam();
  ASSERT_EQ("", Run(c.setup));
  ASSERT_EQ("", Run(c.admitted));
  // Before the limits the refused call could run for ever: stop here if it was not.
  ASSERT_EQ(std::string("incorrect argument to function 'gl.") + c.function + "'", Run(c.refused));
  // The list being compiled stays open after the refusal, and closes as usual.
  EXPECT_EQ("", Run("if gl.Get('LIST_INDEX') ~= 0 then gl.EndList() end gl.ListBase(0) "
                    "for n = 1, 10 do gl.CallList(n) end "
                    "assert(gl.GetError() == 'NO_ERROR', 'OpenGL error')"));
}

INSTANTIATE_TEST_SUITE_P(All, ListCalls, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(ListCalls, CallListsAddsTheBaseToEachName) {
  ASSERT_EQ("", Run(R"(
    gl.NewList(21, 'COMPILE') gl.ClearColor(1, 0, 0, 1) gl.EndList()
    gl.NewList(22, 'COMPILE') gl.ClearColor(0, 0, 1, 1) gl.EndList()
    gl.ListBase(20)
    gl.NewList(23, 'COMPILE') gl.CallLists({1, 2}) gl.EndList()
    gl.ListBase(0)
    gl.CallLists({23})
    local c = gl.Get('COLOR_CLEAR_VALUE')
    assert(c == 0, 'the lists at the base + 1 and + 2 ran in order')
    assert(gl.GetError() == 'NO_ERROR', 'OpenGL error'))"));
}

}  // namespace
}  // namespace glbindtest
