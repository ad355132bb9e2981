// The asset rules: a script's name to the files under data/ and a changed file back to
// the asset it holds.
#include "marl/core/script/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using marl::AssetKind;

TEST(Assets, NamesGiveTheFilesTriedInOrder) {
  struct Case {
    AssetKind kind;
    const char* name;
    const char* files;
  };
  const Case cases[] = {
      {AssetKind::kImage, "hero", "data/hero.png"},
      {AssetKind::kImage, "fx/spark", "data/fx/spark.png"},
      {AssetKind::kSound, "boom", "data/boom.ogg or data/boom.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::AssetFilesTried(c.kind, c.name), c.files) << c.name;
}

TEST(Assets, ChangedFilesParseBackToTheAssetTheyHold) {
  struct Case {
    const char* file;
    std::optional<AssetKind> kind;  // none: not an asset
    const char* name;
  };
  // The folder test is on the start of the path, so levels/data/hero.png holds no asset, and the
  // extension is matched with its case, so hero.PNG does not count.
  const Case cases[] = {
      {"data/hero.png", AssetKind::kImage, "hero"},
      {"data/fx/spark.png", AssetKind::kImage, "fx/spark"},
      {"data/boom.ogg", AssetKind::kSound, "boom"},
      {"data/boom.wav", AssetKind::kSound, "boom"},
      {"data/hero.PNG", std::nullopt, ""},
      {"data/notes.txt", std::nullopt, ""},
      {"hero.png", std::nullopt, ""},
      {"levels/data/hero.png", std::nullopt, ""},
      {"main.lua", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<marl::AssetName> asset = marl::AssetFromFile(c.file);
    // This has to end the test on a mismatch: a file wrongly taken for an asset would otherwise
    // reach *c.kind below with an empty optional.
    ASSERT_EQ(asset.has_value(), c.kind.has_value()) << c.file;
    if (!asset) continue;
    EXPECT_EQ(asset->kind, *c.kind) << c.file;
    EXPECT_EQ(asset->name, c.name) << c.file;
    // The parse back inverts the name -> file rule, with one of the kind's extensions.
    const std::string file = c.file;
    // The extension keeps its dot: data/fx/spark.png gives ".png", which is how AssetExtensions
    // lists it and how AssetFile expects it.
    const std::string extension = file.substr(file.rfind('.'));
    const auto& extensions = marl::AssetExtensions(asset->kind);
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), extension), extensions.end()) << c.file;
    // A sound's name alone does not say which file it came from: data/boom.ogg and data/boom.wav
    // both give "boom", and only the extension leads back to the right one.
    EXPECT_EQ(marl::AssetFile(asset->name, extension), file);
  }
}

TEST(Assets, ScriptsAndEverythingUnderDataAreGameFiles) {
  struct Case {
    const char* file;
    bool is_game_file;
  };
  // A game file need not be an asset: data/map.bin counts for its folder, and a .lua file counts
  // outside data/ too. The folder name is matched up to its slash, so database/x.png stays out.
  const Case cases[] = {
      {"main.lua", true},   {"levels/one.lua", true}, {"data/map.bin", true},
      {"notes.txt", false}, {"shot.png", false},      {"database/x.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::IsGameFile(c.file), c.is_game_file) << c.file;
}

TEST(Assets, RefusalsSpellTheFilesTriedForTheName) {
  struct Case {
    const char* reason;
    const char* expected;
  };
  const Case cases[] = {
      {marl::CannotLoadReason(AssetKind::kImage), "cannot load data/<value>.png for the name"},
      {marl::CannotLoadReason(AssetKind::kSound),
       "cannot load data/<value>.ogg or data/<value>.wav for the name"},
      {marl::NoSoundFileReason(), "no file data/<value>.ogg or data/<value>.wav for"},
      {marl::NotASoundReason(), "no sound in data/<value>.ogg or data/<value>.wav for"},
  };
  // These are C strings, so EXPECT_STREQ compares their text, where EXPECT_EQ would compare the
  // pointers. The "<value>" is literally part of the reason.
  for (const Case& c : cases) EXPECT_STREQ(c.reason, c.expected);
}

}  // namespace
