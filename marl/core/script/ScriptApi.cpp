/*
 * Carries out the free functions scripts call, passing them on to the window, the input, the sound
 * cache and the layer table. RegisterScriptFunctions binds them to their script names. Both key
 * queries go through KeyFromName first, and a name that gives no key is refused as a script error
 * on argument 1.
 */
#include "marl/core/script/ScriptApi.h"

#include <algorithm>

#include "marl/core/Binding.h"
#include "marl/core/Services.h"
#include "marl/core/dev/Dev.h"
#include "marl/core/script/Assets.h"
#include "marl/core/script/Drawables.h"
#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/graphics/ScriptGl.h"
#include "marl/vesk/input/Input.h"

namespace marl {

void RegisterScriptFunctions(lua_State* L) {
  binding::RegisterFunction(L, "RegisterRenderLayer", &RegisterRenderLayer);
  binding::RegisterFunction(L, "TriggerExit", &TriggerExit);
  binding::RegisterFunction(L, "PlaySound", &PlaySound);
  binding::RegisterFunction(L, "WasKeyPressed_Frame", &WasKeyPressed_Frame);
  binding::RegisterFunction(L, "IsKeyDownFrame", &IsKeyDownFrame);
  binding::RegisterFunction(L, "SetNoTexture", &SetNoTexture);
}

void RegisterRenderLayer(int layer) { FindOrMakeRenderLayer(layer); }

Layer* FindOrMakeRenderLayer(int layer) {
  // A reference to the table's own slot, so the assignment below stores the new layer there and
  // later calls with the same number return it.
  Layer*& entry = gRenderLayers[layer];
  if (!entry) entry = new Layer(layer);
  return entry;
}

void TriggerExit() { window()->Destroy(); }

binding::Checked<void> PlaySound(const std::string& name) {
  vesk::SoundSample* sample = FindSound(name);
  if (!sample) {
    // In development mode a missing sound is the script's error, shown on the error
    // screen; elsewhere it ends the program as it always has.
    if (IsDevMode()) return binding::Refuse<void>(1, CannotLoadReason(AssetKind::kSound));
    // The condition is 0, so this check always fails and does not return: the play call below
    // never gets a null sample.
    MARL_CHECK_MSG(0, DescribeMissingAsset(AssetKind::kSound, name));
  }
  PlayCachedSound(sample);
  return {};
}

std::optional<vesk::VeskKey> KeyFromName(const std::string& id) {
  // Must come before id[0] is read as a key.
  MARL_CHECK(id.size() > 0);
  static const struct {
    const char* name;
    vesk::VeskKey key;
  } kNamedKeys[] = {{"arrow_left", vesk::kKeyLeft},
                    {"arrow_right", vesk::kKeyRight},
                    {"arrow_up", vesk::kKeyUp},
                    {"arrow_down", vesk::kKeyDown},
                    {"enter", vesk::kKeyEnter}};
  // Whole names are tried first; otherwise "enter" would be taken as the key "e".
  for (const auto& named : kNamedKeys) {
    if (id == named.name) return named.key;
  }
  // Only the first byte counts: "a" and "abc" both give 97. A byte of 233 becomes -23 and gives no
  // key.
  int index = static_cast<signed char>(id[0]);
  if (index < 0) return std::nullopt;
  return vesk::VeskKey(index, vesk::kDeviceKeyboard);
}

namespace {
constexpr char kUnknownKeyName[] = "unknown key name";
}  // namespace

binding::Checked<bool> IsKeyDownFrame(const std::string& id) {
  std::optional<vesk::VeskKey> key = KeyFromName(id);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  return input()->IsKeyDownFrame(*key);
}

binding::Checked<bool> WasKeyPressed_Frame(const std::string& id) {
  std::optional<vesk::VeskKey> key = KeyFromName(id);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  return input()->WasKeyPressedFrame(*key, false);
}

void SetNoTexture() { vesk::UnbindScriptTexture(); }

}  // namespace marl
