// Loading fonts, the registry of live fonts, and renderers and glyph sets shared by
// reference count.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontTestUtil.h"
#include "ImageTestUtil.h"
#include "marl/vesk/graphics/GradientFont.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "tests/support/ChildProcess.h"

namespace {

using fonttest::HeldRenderer;
using fonttest::LoadDejaVu;
using imagetest::Bytes;
using imagetest::MemoryStream;
using vesk::Font;
using vesk::GradientFont;
using vesk::ShadowFont;

// A one-glyph bitmap font: FreeType reads it, but it cannot be scaled.
const char kBdfFont[] =
    "STARTFONT 2.1\nFONT -test-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\n"
    "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 "
    "0\nBITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\n"
    "ENDCHAR\nENDFONT\n";

Bytes BdfBytes() { return Bytes(kBdfFont, kBdfFont + sizeof(kBdfFont) - 1); }

Bytes DejaVuBytes() {
  std::string text = testsupport::ReadFile(fonttest::kDejaVuSans);
  return Bytes(text.begin(), text.end());
}

// Loads with each of the three loaders; true when all three gave a font.
std::vector<bool> LoadWithEach(const Bytes& bytes) {
  std::unique_ptr<Font> plain(Font::Load(MemoryStream(bytes)));
  std::unique_ptr<Font> gradient(GradientFont::Load(MemoryStream(bytes), 1, 0.5f, {}, {}));
  std::unique_ptr<Font> shadow(ShadowFont::Load(MemoryStream(bytes), 0.05f, 0.05f, 0));
  return {plain != nullptr, gradient != nullptr, shadow != nullptr};
}

TEST(FontLoad, ScalableFontLoadsWithEveryLoader) {
  EXPECT_EQ(LoadWithEach(DejaVuBytes()), std::vector<bool>(3, true));
  std::unique_ptr<Font> from_file = LoadDejaVu();
  EXPECT_NE(from_file, nullptr);
}

TEST(FontLoad, UnreadableOrForeignDataGivesNull) {
  Bytes dejavu = DejaVuBytes();
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't'}},
      {"truncated", Bytes(dejavu.begin(), dejavu.begin() + 64)},
      {"image", imagetest::MakeBmp(1, 1, 24, 0, {}, {1, 2, 3, 0})},
  };
  for (const auto& [name, bytes] : cases) EXPECT_EQ(LoadWithEach(bytes), std::vector<bool>(3, false)) << name;

  EXPECT_EQ(Font::Load(vesk::InputStream("/nonexistent/font.ttf")), nullptr);
  EXPECT_EQ(ShadowFont::Load(vesk::InputStream("/nonexistent/font.ttf"), 0.05f, 0.05f, 0), nullptr);
}

TEST(FontLoad, BitmapFontIsRefusedAsNotScalable) {
  // Make sure FreeType itself reads the file, so that only scalability refuses it.
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  Bytes bdf = BdfBytes();
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, bdf.data(), static_cast<FT_Long>(bdf.size()), 0, &face), 0);
  EXPECT_FALSE(FT_IS_SCALABLE(face));
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  EXPECT_EQ(LoadWithEach(bdf), std::vector<bool>(3, false));
}

TEST(FontLoad, LiveFontsAreKnownByAddress) {
  std::unique_ptr<Font> font = LoadDejaVu();
  std::unique_ptr<Font> shadow(ShadowFont::Load(vesk::InputStream(fonttest::kDejaVuSans), 0.05f, 0.05f, 0));
  ASSERT_NE(font, nullptr);
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(Font::IsLive(font.get()));
  EXPECT_TRUE(Font::IsLive(shadow.get()));
  EXPECT_FALSE(Font::IsLive(nullptr));
  EXPECT_FALSE(Font::IsLive(font->GetFace()));
  EXPECT_FALSE(Font::IsLive(reinterpret_cast<const char*>(font.get()) + 1));
  const void* gone = shadow.get();
  shadow.reset();
  EXPECT_FALSE(Font::IsLive(gone));
  EXPECT_TRUE(Font::IsLive(font.get()));
}

TEST(FontRenderers, SameKeySharesOneRendererAndUnderlineSharesTheGlyphSet) {
  std::unique_ptr<Font> font = LoadDejaVu();
  ASSERT_NE(font, nullptr);
  vesk::TextRenderer* plain = font->AddRenderer(14, 0);
  EXPECT_EQ(font->AddRenderer(14, 0), plain);
  vesk::TextRenderer* underlined = font->AddRenderer(14, vesk::kFontStyleUnderline);
  EXPECT_NE(underlined, plain);
  EXPECT_EQ(underlined->GetGlyphSet(), plain->GetGlyphSet());
  vesk::TextRenderer* bold = font->AddRenderer(14, vesk::kFontStyleBold);
  EXPECT_NE(bold->GetGlyphSet(), plain->GetGlyphSet());
  vesk::TextRenderer* larger = font->AddRenderer(15, 0);
  EXPECT_NE(larger->GetGlyphSet(), plain->GetGlyphSet());
  EXPECT_EQ(font->GetNumRenderers(), 4);
  EXPECT_EQ(font->GetFace()->GetNumGlyphSets(), 3);

  // The first release of a doubly held renderer keeps it.
  font->ReleaseRenderer(14, 0);
  EXPECT_EQ(font->AddRenderer(14, 0), plain);
  font->ReleaseRenderer(14, 0);
  font->ReleaseRenderer(14, 0);
  EXPECT_EQ(font->GetNumRenderers(), 3);
  EXPECT_EQ(font->GetFace()->GetNumGlyphSets(), 3);  // the underlined renderer holds it
  font->ReleaseRenderer(14, vesk::kFontStyleUnderline);
  EXPECT_EQ(font->GetFace()->GetNumGlyphSets(), 2);
  font->ReleaseRenderer(14, vesk::kFontStyleBold);
  font->ReleaseRenderer(15, 0);
  EXPECT_EQ(font->GetNumRenderers(), 0);
  EXPECT_EQ(font->GetFace()->GetNumGlyphSets(), 0);
}

TEST(FontRenderers, SizesOutsideTheGlyphLimitAreRefused) {
  std::unique_ptr<Font> font = LoadDejaVu();
  ASSERT_NE(font, nullptr);
  // Markup such as "S1000" can ask for any size; a huge glyph set must not be made.
  for (int size : {0, -3, Font::kMaxRendererSize + 1, 12000, 1 << 30}) {
    EXPECT_EQ(font->AddRenderer(size, 0), nullptr) << size;
  }
  EXPECT_EQ(font->GetNumRenderers(), 0);
  EXPECT_EQ(font->GetFace()->GetNumGlyphSets(), 0);
  vesk::TextRenderer* largest = font->AddRenderer(Font::kMaxRendererSize, 0);
  ASSERT_NE(largest, nullptr);
  font->ReleaseRenderer(Font::kMaxRendererSize, 0);
}

TEST(FontRenderers, FontsOnOneFaceShareGlyphSetsButNotRenderers) {
  std::unique_ptr<vesk::FontFace> face(vesk::FontFace::Load(vesk::InputStream(fonttest::kDejaVuSans)));
  ASSERT_NE(face, nullptr);
  Font plain(face.get(), false);
  ShadowFont shadow(face.get(), false, 0.05f, 0.05f, 0);
  HeldRenderer a(&plain, 12, 0);
  HeldRenderer b(&shadow, 12, 0);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->GetGlyphSet(), b->GetGlyphSet());
  EXPECT_EQ(face->GetNumGlyphSets(), 1);
}

TEST(FontLibrary, ShutDownWaitsForTheLastFace) {
  std::unique_ptr<Font> font = LoadDejaVu();
  ASSERT_NE(font, nullptr);
  // Faces that outlive the shut-down keep working; the library goes with the last.
  vesk::ShutDownFontLibrary();
  {
    HeldRenderer renderer(font.get(), 22, vesk::kFontStyleItalic);
    EXPECT_GT(renderer->GetTextWidth("still here", true, true), 50);
  }
  font.reset();
  // A later load starts the library again.
  std::unique_ptr<Font> again = LoadDejaVu();
  ASSERT_NE(again, nullptr);
  HeldRenderer renderer(again.get(), 12, 0);
  EXPECT_GT(renderer->GetAdvance('m'), 5);
  vesk::ShutDownFontLibrary();
}

// The checks of the font code end the program with their condition's text.
void ExpectCheckFails(const std::function<void()>& body, const std::string& condition) {
  testsupport::ChildResult result = testsupport::RunInChild(body);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_NE(result.out.find("Assertion failed"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(condition), std::string::npos) << result.out;
}

TEST(FontChecks, ReleasingARendererNeverAddedFails) {
  ExpectCheckFails(
      [] {
        std::unique_ptr<Font> font = LoadDejaVu();
        font->AddRenderer(12, 0);
        font->ReleaseRenderer(12, vesk::kFontStyleItalic);
      },
      "rend_map->count(key) > 0");
}

TEST(FontChecks, ReleasingAGlyphSetNeverAddedFails) {
  ExpectCheckFails(
      [] {
        std::unique_ptr<vesk::FontFace> face(vesk::FontFace::Load(vesk::InputStream(fonttest::kDejaVuSans)));
        face->ReleaseGlyphSet(12, 0);
      },
      "bm_map->count(key) > 0");
}

TEST(FontChecks, DeletingAFontWithRenderersFails) {
  // The owned face goes first and still holds the renderer's glyph set.
  ExpectCheckFails(
      [] {
        Font* font = Font::Load(vesk::InputStream(fonttest::kDejaVuSans));
        font->AddRenderer(12, 0);
        delete font;
      },
      "bm_map->size() == 0");
  ExpectCheckFails(
      [] {
        vesk::FontFace* face = vesk::FontFace::Load(vesk::InputStream(fonttest::kDejaVuSans));
        Font* font = new Font(face, false);
        font->AddRenderer(12, 0);
        delete font;
      },
      "rend_map->size() == 0");
}

TEST(FontChecks, GradientMiddlePointsMustPairUpAndIncrease) {
  auto make = [](std::vector<float> positions, std::vector<float> brightnesses) {
    return [positions, brightnesses] {
      vesk::FontFace* face = vesk::FontFace::Load(vesk::InputStream(fonttest::kDejaVuSans));
      GradientFont font(face, true, 1, 0, positions, brightnesses);
    };
  };
  ExpectCheckFails(make({0.2f}, {}), "mid_pos.size() == mid_brightness.size()");
  ExpectCheckFails(make({-1}, {0.5f}), "mid_pos[i] > -1 && mid_pos[i] < 1");
  ExpectCheckFails(make({1}, {0.5f}), "mid_pos[i] > -1 && mid_pos[i] < 1");
  ExpectCheckFails(make({0.5f, 0.2f}, {0.5f, 0.5f}), "mid_pos[i] > positions_.back()");
  ExpectCheckFails(make({0.2f, 0.2f}, {0.5f, 0.5f}), "mid_pos[i] > positions_.back()");
  testsupport::ChildResult fine = testsupport::RunInChild(make({-0.5f, 0, 0.5f}, {1, 1, 1}));
  EXPECT_EQ(fine.exit_code, 0) << fine.out;
}

}  // namespace
