/*
 * Translates keys to display names and back, and keyboard indices to the characters they type.
 * Names are composed from index ranges and a small table, and the reverse lookup is a map filled
 * by running GetKeyName over the fixed keys, so a new name needs adding in one place only.
 * Numbered joysticks are parsed and resolved through the any-joystick entries, while derived keys
 * are searched in their own registry. The lookup tables are built on first use and not changed
 * afterwards.
 */
#include "marl/vesk/input/KeyNames.h"

#include <array>
#include <unordered_map>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/input/DerivedKeys.h"

namespace vesk {
namespace {

struct NamedKey {
  int index;
  const char* name;
};

// Holds only names that follow no pattern; letters, digits, punctuation, function keys, pad digits
// and extra mouse buttons are composed in KeyboardKeyName.
constexpr NamedKey kKeyboardNames[] = {
    {-2, "None"},
    {-1, "Any"},
    {8, "Backspace"},
    {9, "Tab"},
    {13, "Enter"},
    {27, "Escape"},
    {32, "Space bar"},
    {150, "Caps lock"},
    {151, "Num lock"},
    {152, "Scroll lock"},
    {153, "Print screen"},
    {154, "Pause"},
    {155, "Left shift"},
    {156, "Right shift"},
    {157, "Left control"},
    {158, "Right control"},
    {159, "Left alt"},
    {160, "Right alt"},
    {161, "Left gui"},
    {162, "Right gui"},
    {166, "Right"},
    {167, "Left"},
    {168, "Up"},
    {169, "Down"},
    {170, "Key pad /"},
    {171, "Key pad *"},
    {172, "Key pad -"},
    {173, "Key pad +"},
    {174, "Key pad enter"},
    {175, "Key pad ."},
    {176, "Key pad ="},
    {190, "Delete"},
    {191, "Home"},
    {192, "Insert"},
    {193, "End"},
    {194, "Page up"},
    {195, "Page down"},
    {300, "Mouse up"},
    {301, "Mouse right"},
    {302, "Mouse down"},
    {303, "Mouse left"},
    {304, "Mouse wheel up"},
    {305, "Mouse wheel down"},
    {306, "Left mouse button"},
    {307, "Right mouse button"},
    {308, "Middle mouse button"},
};

// Printable keys named by their own character.
constexpr char kPunctuation[] = "',-./;=[\\]`";

// Must exceed the largest index in kCharacters and the letter range, since the tables are filled
// without a bounds check; 320 also covers all 314 keyboard-device indices.
constexpr int kNumCharacterEntries = 320;
using CharacterTable = std::array<char, kNumCharacterEntries>;

struct CharacterPair {
  int index;
  char unshifted;
  char shifted;
};

// Letters are left out because Characters fills them in by a loop.
constexpr CharacterPair kCharacters[] = {
    {8, '\b', '\b'},   {9, '\t', '\t'}, {13, '\r', '\r'}, {27, 27, 27},    {32, ' ', ' '},  {39, '\'', '"'},
    {44, ',', '<'},    {45, '-', '_'},  {46, '.', '>'},   {47, '/', '?'},  {48, '0', ')'},  {49, '1', '!'},
    {50, '2', '@'},    {51, '3', '#'},  {52, '4', '$'},   {53, '5', '%'},  {54, '6', '^'},  {55, '7', '&'},
    {56, '8', '*'},    {57, '9', '('},  {59, ';', ':'},   {61, '=', '+'},  {91, '[', '{'},  {92, '\\', '|'},
    {93, ']', '}'},    {96, '`', '`'},  {170, '/', '/'},  {171, '*', '*'}, {172, '-', '-'}, {173, '+', '+'},
    {174, '\r', '\r'}, {175, '.', '.'},
};

const CharacterTable& Characters(bool is_shifted) {
  static const std::array<CharacterTable, 2> tables = [] {
    // The empty braces zero both tables, and a zero that stays means the key types no character.
    std::array<CharacterTable, 2> built{};
    for (const CharacterPair& pair : kCharacters) {
      built[0][pair.index] = pair.unshifted;
      built[1][pair.index] = pair.shifted;
    }
    for (int letter = 'a'; letter <= 'z'; ++letter) {
      built[0][letter] = static_cast<char>(letter);
      built[1][letter] = static_cast<char>(letter - 'a' + 'A');
    }
    return built;
  }();
  return tables[is_shifted ? 1 : 0];
}

// The computed ranges are tried before the table, so an entry in kKeyboardNames for an index
// inside one of them would never be used.
std::string KeyboardKeyName(int index) {
  if (index >= 'a' && index <= 'z') return std::string(1, static_cast<char>(index - 'a' + 'A'));
  if (index >= '0' && index <= '9') return std::string(1, static_cast<char>(index));
  for (const char* p = kPunctuation; *p; ++p) {
    if (index == *p) return std::string(1, *p);
  }
  if (index >= 129 && index <= 140) return Format("F%d", index - 128);
  if (index >= 177 && index <= 186) return Format("Key pad %d", index - 177);
  // Numbering continues after the three named buttons 306 to 308, so index 309 becomes "Mouse
  // button #4".
  if (index >= 309 && index <= 313) return Format("Mouse button #%d", index - 305);
  for (const NamedKey& named : kKeyboardNames) {
    if (named.index == index) return named.name;
  }
  // An index in range but without a name gives an empty string, which FixedKeysByName leaves out
  // of its map.
  VESK_ASSERT(index >= kNoKey.index && index < kNumKeyboardKeys);
  return "";
}

std::string JoystickKeyName(int index) {
  // The first two axes are named as directions, so numbered axis names begin at #3: index 4 is
  // "axis #3 +" and index 5 is "axis #3 -".
  if (index == 2) return "up";
  if (index == 0) return "right";
  if (index == 3) return "down";
  if (index == 1) return "left";
  VeskKey key(index, 0);
  if (key.IsJoystickAxis())
    return Format(key.IsJoystickAxisPos() ? "axis #%d +" : "axis #%d -", index / 2 + 1);
  if (key.IsJoystickHat()) {
    static const char* const kDirections[] = {"hat #%d up", "hat #%d right", "hat #%d down", "hat #%d left"};
    // Hats start at 12, a multiple of 4, so the remainder picks the direction directly: index 17
    // gives 17 % 4 = 1 and hat number (17 - 12) / 4 = 1, hence "hat #2 right".
    return Format(kDirections[index % 4], key.GetJoystickHatNum() + 1);
  }
  if (key.IsJoystickButton()) return Format("button #%d", key.GetJoystickButtonNum() + 1);
  VESK_ASSERT(false);
  return "";
}

// Changes only A to Z, whatever the locale, and leaves bytes outside ASCII as they are.
std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Lower-case names of the keyboard-device and any-joystick keys, built once from the
// names above so that the lookup can never disagree with GetKeyName.
const std::unordered_map<std::string, VeskKey>& FixedKeysByName() {
  static const std::unordered_map<std::string, VeskKey> table = [] {
    std::unordered_map<std::string, VeskKey> built;
    for (int index = 0; index < kNumKeyboardKeys; ++index) {
      VeskKey key(index, kDeviceKeyboard);
      std::string name = GetKeyName(key);
      // emplace keeps the first entry, so if two keys shared a name the lower index would win.
      if (!name.empty()) built.emplace(ToLowerAscii(name), key);
    }
    for (int index = 0; index < kNumJoystickKeys; ++index) {
      VeskKey key(index, kDeviceAnyJoystick);
      built.emplace(ToLowerAscii(GetKeyName(key)), key);
    }
    return built;
  }();
  return table;
}

constexpr std::string_view kJoystickWord = "joystick ";
// Device numbers are 16-bit; joystick #32767 is the last one a key can name.
constexpr int kMaxJoystickNumber = 32767;

// "joystick #<n> <control>" as the key of joystick n: the control is looked up among
// the any-joystick names, and the whole name must come back from GetKeyName unchanged
// (no leading zeros, no sign).
VeskKey FindNumberedJoystickKey(const std::string& lower) {
  std::string_view rest(lower);
  // substr shortens the piece when the text is too short, so a short name simply compares unequal.
  if (rest.substr(0, kJoystickWord.size() + 1) != "joystick #") return kNoKey;
  rest.remove_prefix(kJoystickWord.size() + 1);
  int number = 0;
  size_t digits = 0;
  // Stopping once the number passes the maximum prevents overflow: the largest value reachable is
  // 32767 * 10 + 9 = 327679.
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && number <= kMaxJoystickNumber) {
    number = number * 10 + (rest[digits] - '0');
    ++digits;
  }
  if (digits == 0 || number < 1 || number > kMaxJoystickNumber) return kNoKey;
  if (digits >= rest.size() || rest[digits] != ' ') return kNoKey;
  // Dropping the number turns "joystick #2 button #3" into "joystick button #3", whose index 30 is
  // then combined with device 2 - 1 = 1.
  const std::string any_name = std::string(kJoystickWord) + std::string(rest.substr(digits + 1));
  auto found = FixedKeysByName().find(any_name);
  if (found == FixedKeysByName().end() || found->second.device != kDeviceAnyJoystick) return kNoKey;
  VeskKey key(found->second.index, number - 1);
  return ToLowerAscii(GetKeyName(key)) == lower ? key : kNoKey;
}

}  // namespace

// Ignores ASCII case. Fixed names come first, then numbered joysticks, then derived keys, so a
// derived key that shares a fixed name cannot be found by it. An unknown name gives kNoKey.
VeskKey FindKeyByName(std::string_view name) {
  const std::string lower = ToLowerAscii(name);
  auto found = FixedKeysByName().find(lower);
  if (found != FixedKeysByName().end()) return found->second;
  VeskKey joystick_key = FindNumberedJoystickKey(lower);
  if (joystick_key != kNoKey) return joystick_key;
  // Derived keys are searched afresh on each call, since more of them can be allocated while the
  // program runs and a map built once would miss those.
  for (int index = 0; index < GetNumDerivedKeys(); ++index) {
    if (ToLowerAscii(GetDerivedKeyName(index)) == lower) return VeskKey(index, kDeviceDerived);
  }
  return kNoKey;
}

std::string GetKeyName(VeskKey key) {
  if (key.device == kDeviceKeyboard) return KeyboardKeyName(key.index);
  if (key.device == kDeviceDerived) return GetDerivedKeyName(key.index);
  // Device numbers count from 0 but names from 1, so device 0 reads "Joystick #1";
  // FindNumberedJoystickKey subtracts the 1 again.
  std::string prefix =
      key.device == kDeviceAnyJoystick ? "Joystick " : Format("Joystick #%d ", key.device + 1);
  return prefix + JoystickKeyName(key.index);
}

char GetKeyCharacter(int index, bool is_shifted) {
  // Negative indices such as that of kNoKey are turned away here, before they could reach the
  // array.
  if (index < 0 || index >= kNumCharacterEntries) return 0;
  return Characters(is_shifted)[index];
}

}  // namespace vesk
