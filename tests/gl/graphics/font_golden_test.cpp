// Rendered text compared with a stored picture. Rendering on Mesa's software
// rasteriser is bit-identical from run to run; set VESK_UPDATE_GOLDEN=1 to store a
// new picture after an intended change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/GradientFont.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "tests/support/ChildProcess.h"
#include "tests/vesk/graphics/FontTestUtil.h"

namespace {

using fonttest::HeldRenderer;
using gltest::GlTestWindow;
using gltest::Rgba;

constexpr int kWidth = 240;
constexpr int kHeight = 128;

// Binary PPM (P6) of the RGB channels.
std::string ToPpm(const std::vector<Rgba>& pixels) {
  // The header is followed by 240 * 128 * 3 = 92160 bytes, one per channel; alpha is dropped.
  std::string out = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
  for (const Rgba& p : pixels)
    out += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
  return out;
}

void WriteFile(const std::string& path, const std::string& contents) {
  // Binary mode keeps bytes equal to a newline unchanged on every platform. The temporary stream
  // closes at the end of the statement, so the file is closed on return.
  std::ofstream(path, std::ios::binary) << contents;
}

TEST(FontGolden, StylesAndFontClassesDrawAsStored) {
  GlTestWindow window(kWidth, kHeight);
  ASSERT_TRUE(window.IsOpen());
  // The fonts take a plain pointer to the face. Declared before them, it is destroyed after them.
  std::unique_ptr<vesk::FontFace> face(vesk::FontFace::Load(vesk::InputStream(fonttest::kDejaVuSans)));
  ASSERT_NE(face, nullptr);
  vesk::Font plain(face.get(), false);
  vesk::ShadowFont shadow(face.get(), false, 0.05f, 0.05f, 0);
  vesk::GradientFont gradient(face.get(), false, 1.0f, 0.4f, 0.0f, 0.7f);

  window.BeginFrame();
  // A mid-tone background makes black text visible too, which the cleared black frame would hide.
  vesk::FillRectangle(0, 0, kWidth - 1, kHeight - 1, vesk::Color(0.5f, 0.6f, 0.7f));
  {
    HeldRenderer r(&plain, 14, 0);
    r->Print(4, 2, "Pebbleford 0123 gjq!", vesk::kBlack);
  }
  {
    HeldRenderer r(&shadow, 16, 0);
    r->Print(4, 24, "Shadow {text}", vesk::kWhite);
  }
  {
    HeldRenderer r(&gradient, 18, vesk::kFontStyleUnderline);
    r->Print(4, 48, "Gradient Ag", vesk::Color(1, 0.8f, 0.2f));
  }
  {
    HeldRenderer r(&plain, 16, vesk::kFontStyleBold | vesk::kFontStyleItalic | vesk::kFontStyleUnderline);
    r->Print(4, 80, "Bold italic_", vesk::Color(0.1f, 0.1f, 0.5f));
  }
  std::string actual = ToPpm(window.ReadRect(0, 0, kWidth, kHeight));

  std::string golden_path = std::string(TEST_SOURCE_DIR) + "/gl/graphics/data/text-golden.ppm";
  const char* update = std::getenv("VESK_UPDATE_GOLDEN");
  // An empty value counts as unset. Storing ends in a skip, so a run that rewrites the picture
  // does not count as a passed comparison.
  if (update != nullptr && *update != '\0') {
    WriteFile(golden_path, actual);
    GTEST_SKIP() << "stored " << golden_path;
  }
  std::string golden = testsupport::ReadFile(golden_path);
  ASSERT_FALSE(golden.empty()) << golden_path;
  // The comparison is exact: one differing byte fails the test. The new picture goes to the build
  // directory and the stored one stays untouched.
  if (golden != actual) {
    std::string actual_path = std::string(PROJECT_BINARY_DIR) + "/text-actual.ppm";
    WriteFile(actual_path, actual);
    FAIL() << "rendered text differs from " << golden_path << "; see " << actual_path;
  }
}

}  // namespace
