// The asset rules: a script's name to its files under "data/" and back, the refusal
// reasons and the host error that spell them, and reload on change.
#include "marl/core/script/Assets.h"

#include "marl/core/ScriptHost.h"
#include "marl/debug/ScriptPosition.h"

namespace marl {

namespace {

const std::string kDataFolder = "data/";

// Stands for the script's name in a refusal reason (binding::Checked).
const char kValueToken[] = "<value>";

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const std::vector<std::string>& AssetExtensions(AssetKind kind) {
  static const std::vector<std::string> kImage = {".png"};
  static const std::vector<std::string> kSound = {".ogg", ".wav"};
  return kind == AssetKind::kImage ? kImage : kSound;
}

std::string AssetFile(const std::string& name, const std::string& extension) {
  return kDataFolder + name + extension;
}

std::string AssetFilesTried(AssetKind kind, const std::string& name) {
  std::string tried;
  for (const std::string& extension : AssetExtensions(kind))
    tried += (tried.empty() ? "" : " or ") + AssetFile(name, extension);
  return tried;
}

std::optional<AssetName> AssetFromFile(const std::string& file) {
  if (!StartsWith(file, kDataFolder)) return std::nullopt;
  for (AssetKind kind : {AssetKind::kImage, AssetKind::kSound}) {
    for (const std::string& extension : AssetExtensions(kind)) {
      if (file.size() < kDataFolder.size() + extension.size() || !EndsWith(file, extension)) continue;
      return AssetName{kind,
                       file.substr(kDataFolder.size(), file.size() - kDataFolder.size() - extension.size())};
    }
  }
  return std::nullopt;
}

// The reasons are made once from the rules and kept for the run: a refusal's reason
// must outlive the call that returns it.
const char* CannotLoadReason(AssetKind kind) {
  static const std::string kImage =
      "cannot load " + AssetFilesTried(AssetKind::kImage, kValueToken) + " for the name";
  static const std::string kSound =
      "cannot load " + AssetFilesTried(AssetKind::kSound, kValueToken) + " for the name";
  return (kind == AssetKind::kImage ? kImage : kSound).c_str();
}

const char* NoSoundFileReason() {
  static const std::string kReason = "no file " + AssetFilesTried(AssetKind::kSound, kValueToken) + " for";
  return kReason.c_str();
}

const char* NotASoundReason() {
  static const std::string kReason =
      "no sound in " + AssetFilesTried(AssetKind::kSound, kValueToken) + " for";
  return kReason.c_str();
}

std::string DescribeMissingAsset(AssetKind kind, const std::string& name) {
  std::string position = ScriptPosition(gLuaState);
  if (!position.empty()) position += " ";
  return name + "\n" + position + "cannot load " + AssetFilesTried(kind, name);
}

bool IsGameFile(const std::string& file) { return EndsWith(file, ".lua") || StartsWith(file, kDataFolder); }

void ReplaceChangedAsset(const std::string& file) {
  const std::optional<AssetName> asset = AssetFromFile(file);
  if (!asset) return;
  if (asset->kind == AssetKind::kImage) ReplaceCachedTexture(asset->name);
  if (asset->kind == AssetKind::kSound) ForgetCachedSound(asset->name);
}

}  // namespace marl
