/*
 * Keeps one global record of the latest noted gl argument error and works it into the error text
 * later. NoteGlError fills the record while the failing call's arguments still sit on the Lua
 * stack, overwriting the previous note. AddGlErrorNote needs no Lua state: it finds the noted
 * message in the reported text and inserts the saved strings around it.
 */
#include "marl/glbind/GlErrorNote.h"

#include <cstdio>

#include "marl/debug/ScriptPosition.h"

namespace marl {
namespace {

// Enough to recognise a call; a table of vertices would otherwise fill the log.
constexpr int kMaxDescribedArguments = 6;
constexpr size_t kMaxQuotedLength = 40;

struct GlErrorNote {
  std::string message;
  std::string position;
  std::string arguments;
};

GlErrorNote gNote;

void AppendQuoted(lua_State* L, int index, std::string* out) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  *out += '\'';
  for (size_t i = 0; i < length && i < kMaxQuotedLength; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '\'') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      *out += static_cast<char>(c);
    } else {
      char escaped[8];
      // Three digits are written even for small codes, so a digit that follows stays separate:
      // byte 10 before '5' gives \0105.
      snprintf(escaped, sizeof(escaped), "\\%03u", c);
      *out += escaped;
    }
  }
  if (length > kMaxQuotedLength) *out += "...";
  *out += '\'';
}

// Switches on the exact type because lua_isstring also accepts numbers, and lua_tolstring would
// turn a number on the stack into a string.
void AppendValue(lua_State* L, int index, std::string* out) {
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: {
      char number[32];
      snprintf(number, sizeof(number), "%.14g", lua_tonumber(L, index));
      *out += number;
      break;
    }
    case LUA_TSTRING:
      AppendQuoted(L, index, out);
      break;
    case LUA_TBOOLEAN:
      *out += lua_toboolean(L, index) ? "true" : "false";
      break;
    case LUA_TNIL:
      *out += "nil";
      break;
    default:
      *out += "a ";
      *out += luaL_typename(L, index);
      break;
  }
}

}  // namespace

std::string DescribeGlArguments(lua_State* L, int count) {
  if (count == 0) return "no arguments";
  std::string described;
  for (int i = 1; i <= count && i <= kMaxDescribedArguments; ++i) {
    if (i > 1) described += ", ";
    AppendValue(L, i, &described);
  }
  if (count > kMaxDescribedArguments) described += ", ...";
  return described;
}

void NoteGlError(lua_State* L, const char* message, int argument_count) {
  gNote.message = message;
  gNote.position = ScriptPosition(L);
  gNote.arguments = DescribeGlArguments(L, argument_count);
}

std::string AddGlErrorNote(const std::string& text) {
  // An empty message would be found at position 0 of any text.
  if (gNote.message.empty()) return text;
  size_t at = text.find(gNote.message);
  if (at == std::string::npos) return text;
  std::string noted = text;
  // The arguments go in first, while `at` still fits the text; putting the position in front
  // shifts everything after it.
  noted.insert(at + gNote.message.size(), " (called with " + gNote.arguments + ")");
  // A message that carries a position already (raised again with error()) keeps it.
  if (at == 0 && !gNote.position.empty()) noted.insert(0, gNote.position + " ");
  return noted;
}

void ForgetGlErrorNote() { gNote = GlErrorNote(); }

}  // namespace marl
