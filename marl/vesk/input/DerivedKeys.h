// Derived keys: keys held while one of their bindings to other keys is satisfied. The
// names and binding lists are process-wide, indexed by the derived key's index.
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/input/Key.h"

namespace vesk {

// Satisfied while `key` is held and each modifier is held (is_down true) or not held
// (false) as required.
struct DerivedKeyBinding {
  VeskKey key;
  std::vector<VeskKey> modifiers;
  std::vector<bool> is_down;
};

// Allocates the basic derived keys with their default bindings; run once at start-up.
void CreateDerivedKeys();

VeskKey AllocateDerivedKey(const std::string& name);
int GetNumDerivedKeys();
const std::string& GetDerivedKeyName(int index);
const std::vector<DerivedKeyBinding>& GetDerivedKeyBindings(int index);

// The binding operations refuse Shift, Control and Alt, whose definitions are fixed, and
// stop the program on misuse.
void UnbindDerivedKey(VeskKey derived_key);
void BindDerivedKey(VeskKey derived_key, VeskKey key);
void BindDerivedKey(VeskKey derived_key, VeskKey key, VeskKey modifier, bool is_down);
void BindDerivedKey(VeskKey derived_key, VeskKey key, VeskKey modifier1, VeskKey modifier2, bool is_down1,
                    bool is_down2);
void BindDerivedKey(VeskKey derived_key, VeskKey key, const std::vector<VeskKey>& modifiers,
                    const std::vector<bool>& down);

// Rebuilds the bindings of the gui keys (Gui page up to Gui select prev) for the input
// devices asked for.
void ConfigureGuiKeys(bool keyboard, bool mouse, bool joystick);

// Drops every derived key allocated after the basic ones.
void ClearDerivedKeys();

}  // namespace vesk
