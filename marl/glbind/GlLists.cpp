// The display lists scripts compile and the lists each calls, kept as a graph without
// cycles whose every list stays within the execution and depth limits. A list being
// compiled learns at gl.NewList how much room the lists above it (those that call it,
// directly or not) leave it, so each call inside it is judged at once; at gl.EndList
// its calls are stored and the lists above it counted again.
#include "marl/glbind/GlLists.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "marl/glbind/GlLimits.h"

namespace marl {
namespace {

// Beyond the limits; counts saturate here so that none wraps.
constexpr uint64_t kTooMany = kMaxGlListExecutions + 1;
constexpr int kTooDeep = kMaxGlListDepth + 1;

using Calls = std::unordered_map<unsigned, uint64_t>;  // list called -> times
using ListSet = std::unordered_set<unsigned>;

struct ListNode {
  Calls calls;
  uint64_t executions = 1;
  int depth = 1;
};

// Process-wide, as the lists are: they outlive every interpreter.
std::unordered_map<unsigned, ListNode> gLists;
std::unordered_map<unsigned, ListSet> gCallers;
unsigned gListBase = 0;

struct Recording {
  bool active = false;
  unsigned list = 0;
  ListSet above;
  // The most the list may grow to without a list above it leaving the limits.
  uint64_t max_executions = 0;
  int max_depth = 0;
  Calls calls;
  uint64_t executions = 1;
  int depth = 1;
};
Recording gRecording;

uint64_t Sum(uint64_t a, uint64_t b) { return std::min(a + b, kTooMany); }
uint64_t Product(uint64_t a, uint64_t b) { return std::min(a * b, kTooMany); }  // both at most kTooMany
int Deeper(int depth) { return std::min(depth + 1, kTooDeep); }

uint64_t ExecutionsOf(unsigned list) {
  auto it = gLists.find(list);
  return it == gLists.end() ? 1 : it->second.executions;
}

int DepthOf(unsigned list) {
  auto it = gLists.find(list);
  return it == gLists.end() ? 1 : it->second.depth;
}

void SetCalls(unsigned list, Calls calls) {
  ListNode& node = gLists[list];
  for (const auto& call : node.calls) {
    auto it = gCallers.find(call.first);
    if (it == gCallers.end()) continue;
    it->second.erase(list);
    if (it->second.empty()) gCallers.erase(it);
  }
  node.calls = std::move(calls);
  for (const auto& call : node.calls) gCallers[call.first].insert(list);
}

// A list OpenGL no longer holds (deleted, or made in a context since gone) runs
// nothing: its calls go, which breaks every stale path through it.
void Forget(unsigned list) {
  SetCalls(list, {});
  gLists.erase(list);
}

// The lists OpenGL holds whose calls reach `list`. Valid outside Begin/End only.
ListSet ListsAbove(unsigned list) {
  ListSet above;
  std::vector<unsigned> todo = {list};
  while (!todo.empty()) {
    unsigned at = todo.back();
    todo.pop_back();
    auto it = gCallers.find(at);
    if (it == gCallers.end()) continue;
    const std::vector<unsigned> callers(it->second.begin(), it->second.end());
    for (unsigned caller : callers) {
      if (caller == list || above.count(caller) != 0) continue;
      if (glIsList(caller) == GL_FALSE) {
        Forget(caller);
        continue;
      }
      above.insert(caller);
      todo.push_back(caller);
    }
  }
  return above;
}

// What one call of a list above makes, given what the list being judged makes.
struct Reach {
  uint64_t executions;
  uint64_t paths;  // ways it reaches the judged list, 0 when it does not
  int depth;
  int distance;  // the most calls down to the judged list, -1 when it does not reach it
};

class Evaluation {
 public:
  Evaluation(unsigned list, const ListSet& above, uint64_t executions, int depth)
      : list_(list), above_(above), executions_(executions), depth_(depth) {}

  Reach Of(unsigned at, int level) {
    if (at == list_) return {executions_, 1, depth_, 0};
    auto node = gLists.find(at);
    if (above_.count(at) == 0 || node == gLists.end()) return {ExecutionsOf(at), 0, DepthOf(at), -1};
    auto known = memo_.find(at);
    if (known != memo_.end()) return known->second;
    // A graph within the limits is never this deep; count it as beyond them.
    if (level > kTooDeep) return {kTooMany, kTooMany, kTooDeep, kTooDeep};
    Reach reach = {1, 0, 1, -1};
    for (const auto& call : node->second.calls) {
      Reach below = Of(call.first, level + 1);
      reach.executions = Sum(reach.executions, Product(call.second, below.executions));
      reach.paths = Sum(reach.paths, Product(call.second, below.paths));
      reach.depth = std::max(reach.depth, Deeper(below.depth));
      if (below.distance >= 0) reach.distance = std::max(reach.distance, Deeper(below.distance));
    }
    memo_[at] = reach;
    return reach;
  }

 private:
  unsigned list_;
  const ListSet& above_;
  uint64_t executions_;
  int depth_;
  std::unordered_map<unsigned, Reach> memo_;
};

void StartRecording(unsigned list) {
  Recording recording;
  recording.active = true;
  recording.list = list;
  recording.above = ListsAbove(list);
  recording.max_executions = kMaxGlListExecutions;
  recording.max_depth = kMaxGlListDepth;
  // With the list counted as nothing, each list above makes base + paths x (the list).
  Evaluation without(list, recording.above, 0, 0);
  for (unsigned above : recording.above) {
    Reach reach = without.Of(above, 0);
    if (reach.paths == 0) continue;
    uint64_t room = reach.executions >= kMaxGlListExecutions ? 0 : kMaxGlListExecutions - reach.executions;
    recording.max_executions = std::min(recording.max_executions, room / reach.paths);
    recording.max_depth = std::min(recording.max_depth, kMaxGlListDepth - reach.distance);
  }
  gRecording = std::move(recording);
}

void CommitRecording() {
  Recording done = std::move(gRecording);
  gRecording = Recording();
  SetCalls(done.list, std::move(done.calls));
  ListNode& node = gLists[done.list];
  node.executions = done.executions;
  node.depth = done.depth;
  const ListSet above = ListsAbove(done.list);
  Evaluation with(done.list, above, done.executions, done.depth);
  for (unsigned list : above) {
    Reach reach = with.Of(list, 0);
    gLists[list].executions = reach.executions;
    gLists[list].depth = reach.depth;
  }
}

// The list OpenGL compiles (0 for none); false when OpenGL refused the query (inside
// Begin/End, where the refused NewList or EndList has already set the error flag).
bool QueryOpenList(unsigned* list) {
  GLint first = 0;
  GLint second = 1;
  glGetIntegerv(GL_LIST_INDEX, &first);
  glGetIntegerv(GL_LIST_INDEX, &second);
  if (first != second) return false;
  *list = static_cast<unsigned>(first);
  return true;
}

}  // namespace

void NoteGlNewList(unsigned list) {
  unsigned open = 0;
  if (!QueryOpenList(&open)) return;
  // Closed behind the binding's back (the library's glEndList after its own glNewList
  // failed inside the script's list): what was recorded is the list's.
  if (gRecording.active && open != gRecording.list) CommitRecording();
  if (!gRecording.active && open == list && list != 0) StartRecording(list);
}

void NoteGlEndList() {
  unsigned open = 0;
  if (gRecording.active && QueryOpenList(&open) && open != gRecording.list) CommitRecording();
}

bool AdmitGlListCalls(const unsigned* names, size_t count) {
  uint64_t executions = 0;
  int depth = 1;
  const bool recording = gRecording.active;
  if (recording) {
    executions = gRecording.executions;
    depth = gRecording.depth;
  }
  for (size_t i = 0; i < count; ++i) {
    if (recording && (names[i] == gRecording.list || gRecording.above.count(names[i]) != 0)) return false;
    executions = Sum(executions, ExecutionsOf(names[i]));
    depth = std::max(depth, Deeper(DepthOf(names[i])));
  }
  if (!recording) return executions <= kMaxGlListExecutions;
  if (executions > gRecording.max_executions || depth > gRecording.max_depth) return false;
  for (size_t i = 0; i < count; ++i) ++gRecording.calls[names[i]];
  gRecording.executions = executions;
  gRecording.depth = depth;
  return true;
}

void SetGlListBase(unsigned base) { gListBase = base; }

unsigned GetGlListBase() { return gListBase; }

}  // namespace marl
