// The out-of-line half of the bound calls' errors: quoting a script's value and raising
// a refusal or a call without its object.
#include "marl/core/binding/Errors.h"

#include <cstring>

namespace marl {
namespace binding {

int RaiseNoObject(lua_State* L, int name_index) {
  CallError error;
  snprintf(error.text, sizeof(error.text), "%s: called without its object (use the colon syntax)",
           lua_tostring(L, name_index));
  return luaL_error(L, "%s", error.text);
}

void QuoteText(const char* text, size_t length, char* out, size_t size) {
  size_t used = 0;
  for (size_t i = 0; text && i < length && used + 5 < size; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '\'') {
      out[used++] = '\\';
      out[used++] = static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out[used++] = static_cast<char>(c);
    } else {
      used += static_cast<size_t>(snprintf(out + used, size - used, "\\%03u", c));
    }
  }
  out[used] = '\0';
}

void QuoteArgument(lua_State* L, int index, char* out, size_t size) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  QuoteText(text, length, out, size);
}

int RaiseRefusal(lua_State* L, int first, int name_index, int argument, const char* reason,
                 const char* detail) {
  CallError error;
  char quoted[128];
  const int index = first + argument - 1;
  // A table or function argument has no text of its own to quote.
  const bool has_text =
      detail != nullptr || lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER;
  if (detail)
    QuoteText(detail, strlen(detail), quoted, sizeof(quoted));
  else
    QuoteArgument(L, index, quoted, sizeof(quoted));
  // The reason with each "<value>" replaced; copied by hand, never used as a format.
  char said[160];
  const char kToken[] = "<value>";
  size_t used = 0;
  for (const char* p = reason; *p && used + 1 < sizeof(said);) {
    if (strncmp(p, kToken, sizeof(kToken) - 1) == 0) {
      for (const char* q = quoted; *q && used + 1 < sizeof(said);) said[used++] = *q++;
      p += sizeof(kToken) - 1;
    } else {
      said[used++] = *p++;
    }
  }
  said[used] = '\0';
  if (has_text)
    snprintf(error.text, sizeof(error.text), "%s: bad argument #%d (%s '%s')", lua_tostring(L, name_index),
             argument, said, quoted);
  else
    snprintf(error.text, sizeof(error.text), "%s: bad argument #%d (%s)", lua_tostring(L, name_index),
             argument, said);
  return luaL_error(L, "%s", error.text);
}

}  // namespace binding
}  // namespace marl
