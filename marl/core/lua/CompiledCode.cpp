// Where a stopped interpreter is: the /proc/self/maps look-up of LuaJIT's code and the
// innermost frame of the state.
#include "marl/core/lua/CompiledCode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace marl {

namespace {

uintptr_t ParseHex(const char** p) {
  uintptr_t value = 0;
  for (;; ++*p) {
    char c = **p;
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return value;
    value = value * 16 + static_cast<uintptr_t>(digit);
  }
}

// One line of /proc/self/maps: true when it maps `pc` as LuaJIT's code, that is
// executable and either the LuaJIT library or anonymous (the traces' machine code).
bool LineMapsLuaCode(const char* line, uintptr_t pc) {
  const char* p = line;
  uintptr_t start = ParseHex(&p);
  if (*p++ != '-') return false;
  uintptr_t end = ParseHex(&p);
  if (pc < start || pc >= end || *p++ != ' ') return false;
  if (strlen(p) < 4 || p[2] != 'x') return false;
  for (int field = 0; field < 4; ++field) {  // perms, offset, device, inode
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
  }
  return *p == '\0' || strstr(p, "libluajit") != nullptr;
}

}  // namespace

void FormatPosition(const lua_Debug& ar, char* position, size_t size) {
  if (ar.currentline > 0) {
    snprintf(position, size, "%s:%d", ar.short_src, ar.currentline);
  } else {
    snprintf(position, size, "%s", ar.short_src);
  }
}

bool IsLuaJitCode(uintptr_t pc) {
  if (pc == 0) return false;
  int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  size_t used = 0;
  bool found = false;
  for (;;) {
    ssize_t got = read(fd, buffer + used, sizeof(buffer) - 1 - used);
    if (got <= 0) break;
    used += static_cast<size_t>(got);
    buffer[used] = '\0';
    char* line = buffer;
    for (char* newline; !found && (newline = strchr(line, '\n')) != nullptr; line = newline + 1) {
      *newline = '\0';
      found = LineMapsLuaCode(line, pc);
    }
    if (found) break;
    used = static_cast<size_t>(buffer + used - line);
    memmove(buffer, line, used);
    if (used == sizeof(buffer) - 1) used = 0;  // a line longer than the buffer: skipped
  }
  close(fd);
  return found;
}

// Reads only: lua_getstack and lua_getinfo("Sl") neither allocate nor write to the
// state, which its own thread may not touch meanwhile.
bool ReadStoppedLuaPosition(lua_State* L, uintptr_t pc, char* position, size_t size) {
  if (!IsLuaJitCode(pc)) return false;
  lua_Debug ar;
  if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "Sl", &ar)) {
    snprintf(position, size, "(compiled code)");
    return true;
  }
  if (ar.what[0] == 'C') return false;
  FormatPosition(ar, position, size);
  return true;
}

}  // namespace marl
