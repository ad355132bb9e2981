// SDL scancodes onto the keyboard-device key indices. The set of keys reached is the
// classic PC keyboard's, plus the key pad's "=" and the two gui keys that SDL reports.
#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

// Both scancode ends are inclusive, and one entry covers a run only if both numberings rise
// together. SDL puts 0 after 9 while the character '0' comes before '1', so the zeros, on the key
// pad too, have entries of their own. Down and up are likewise separate because their indices run
// in the opposite order to their scancodes.
struct ScancodeRange {
  int first_scancode;
  int last_scancode;
  int first_index;
};

// Runs of consecutive scancodes that land on consecutive key indices.
constexpr ScancodeRange kRanges[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'a'},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE, ' '},
    {SDL_SCANCODE_MINUS, SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_BACKSLASH, '\\'},
    // The ISO keyboard's key in the backslash position.
    {SDL_SCANCODE_NONUSHASH, SDL_SCANCODE_NONUSHASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_GRAVE, SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, SDL_SCANCODE_SLASH, '/'},
    {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 150},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, 129},
    {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 153},
    {SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 152},
    {SDL_SCANCODE_PAUSE, SDL_SCANCODE_PAUSE, 154},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_INSERT, 192},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_HOME, 191},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEUP, 194},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_DELETE, 190},
    {SDL_SCANCODE_END, SDL_SCANCODE_END, 193},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 195},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, 166},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, 167},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, 169},
    {SDL_SCANCODE_UP, SDL_SCANCODE_UP, 168},
    {SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 151},
    // Key pad /, *, -, +, enter.
    {SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_KP_ENTER, 170},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 178},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_0, 177},
    {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 175},
    {SDL_SCANCODE_KP_EQUALS, SDL_SCANCODE_KP_EQUALS, 176},
    {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LCTRL, 157},
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LSHIFT, 155},
    {SDL_SCANCODE_LALT, SDL_SCANCODE_LALT, 159},
    {SDL_SCANCODE_LGUI, SDL_SCANCODE_LGUI, 161},
    {SDL_SCANCODE_RCTRL, SDL_SCANCODE_RCTRL, 158},
    {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RSHIFT, 156},
    {SDL_SCANCODE_RALT, SDL_SCANCODE_RALT, 160},
    {SDL_SCANCODE_RGUI, SDL_SCANCODE_RGUI, 162},
};

}  // namespace

int OsKeyIndexFromScancode(int scancode) {
  // A linear search in which the first match wins, so a new entry must not overlap an existing
  // range. Two scancodes may share one index, as the two backslash entries do.
  for (const ScancodeRange& range : kRanges) {
    if (scancode >= range.first_scancode && scancode <= range.last_scancode) {
      // The offset into the run carries over: F5 is 4 past F1 and gives 129 + 4 = 133, and key pad
      // 7 is 6 past key pad 1 and gives 178 + 6 = 184.
      return range.first_index + (scancode - range.first_scancode);
    }
  }
  // TranslateKey compares against this same index and drops the event, so an unmapped key yields
  // no sample.
  return kAnyKey.index;
}

// SDL counts left, middle, right from 1, whereas the numbers here start at 0 and put right before
// middle, so these three are mapped by hand.
int OsMouseButtonFromSdl(int sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    // X1 is SDL button 4 and becomes 3, X2 becomes 4, and button 8 becomes 7, the last number
    // below kOsNumMouseButtons. The limit matches the loop in GetInputEvents that reports held
    // buttons.
    default:
      // X1, X2 and any further buttons follow in order.
      if (sdl_button >= SDL_BUTTON_X1 && sdl_button - 1 < kOsNumMouseButtons) return sdl_button - 1;
      // TranslateButton must test for this before using the number as a shift count, since
      // shifting by a negative amount is undefined.
      return -1;
  }
}

}  // namespace vesk
