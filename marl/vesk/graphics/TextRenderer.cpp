/*
 * Print draws a run of text and the Get functions measure it, both from the metrics that the font
 * holds for one glyph set. The constructor takes that glyph set from the font's face and the
 * destructor gives it back, so it is usable for the whole life of the renderer. Print first
 * flushes the quad batch, then works under a scoped fog setting: underline first, then the glyphs,
 * either as quads in one draw or through the character display lists.
 */
#include "marl/vesk/graphics/TextRenderer.h"

#include <algorithm>

#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/Font.h"
#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {
namespace {

// Linear fog toward black over depths 0..1 turns a vertex depth d into the brightness
// 1 - d. The previous fog settings are put back afterwards, even when fog was off, so
// that settings made for later use survive.
class TextFog {
 public:
  // The old settings must be read before the new ones are written, because the destructor puts
  // back what is stored here.
  TextFog() : was_enabled_(glIsEnabled(GL_FOG) == GL_TRUE) {
    glGetFloatv(GL_FOG_COLOR, color_);
    glGetFloatv(GL_FOG_START, &start_);
    glGetFloatv(GL_FOG_END, &end_);
    glGetIntegerv(GL_FOG_MODE, &mode_);
    if (!was_enabled_) glEnable(GL_FOG);
    const GLfloat black[4] = {0, 0, 0, 1};
    glFogfv(GL_FOG_COLOR, black);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 1);
    glFogi(GL_FOG_MODE, GL_LINEAR);
  }

  ~TextFog() {
    glFogfv(GL_FOG_COLOR, color_);
    glFogf(GL_FOG_START, start_);
    glFogf(GL_FOG_END, end_);
    glFogi(GL_FOG_MODE, mode_);
    if (!was_enabled_) glDisable(GL_FOG);
  }

  TextFog(const TextFog&) = delete;
  TextFog& operator=(const TextFog&) = delete;

 private:
  bool was_enabled_;
  GLfloat color_[4] = {};
  GLfloat start_ = 0, end_ = 1;
  GLint mode_ = GL_EXP;
};

}  // namespace

TextRendererDisplayLists::TextRendererDisplayLists(const Font* font, const GlyphSet* set)
    : DisplayLists(GlyphSet::kNumChars), font_(font), set_(set), texture_(set->texture.get()) {}

// The translation stays on the model-view matrix after the glyph, so the next list starts where
// this one ended. Print pushes and pops the matrix around the run for this reason.
void TextRendererDisplayLists::Render(int index) {
  font_->RenderChar(*set_, *texture_, index);
  glTranslatef(static_cast<float>(font_->GetAdvance(*set_, index)), 0, 0);
}

TextRenderer::TextRenderer(Font* font, int size, int style)
    : font_(font), set_(font->GetFace()->AddGlyphSet(size, style)), size_(size), style_(style) {
  // Built in the body because display_lists_ is declared before font_ and set_: in the initialiser
  // list it would read both before they are set.
  display_lists_ = std::make_unique<TextRendererDisplayLists>(font_, set_);
}

TextRenderer::~TextRenderer() {
  // The lists hold pointers to the glyph set and its texture, so they go before the set is
  // released. Left to the member destructor, they would go after it.
  display_lists_.reset();
  font_->GetFace()->ReleaseGlyphSet(size_, style_);
}

void TextRenderer::Print(int x, int y, const std::string& text, const Color& color) {
  if (text.empty()) return;
  FlushQuadBatch();
  TextFog fog;
  // Shifts the origin so that the first glyph's left edge, not its pen position, falls on x: with
  // x = 10 and a left bearing of 2 the pen starts at 8.
  int ox = x - GetX1(static_cast<unsigned char>(text[0]));
  int oy = y + GetAscent();
  SetColor(color);
  if (style_ & kFontStyleUnderline) {
    UnbindTexture();
    int width = GetTextWidth(text, true, true);
    if (width > 0) font_->RenderUnderline(*set_, ox, oy, width);
  }

  // Only the character set reaches the lists: offsets past it would call lists that
  // belong to other objects. Plain ASCII text, the usual case, is passed as it is.
  auto is_outside = [](char c) { return !GlyphSet::IsChar(static_cast<unsigned char>(c)); };
  std::string filtered;
  const std::string* chars = &text;
  if (std::any_of(text.begin(), text.end(), is_outside)) {
    filtered = text;
    filtered.erase(std::remove_if(filtered.begin(), filtered.end(), is_outside), filtered.end());
    chars = &filtered;
  }
  BindTexture(*set_->texture);
  glPushMatrix();
  glTranslatef(static_cast<float>(ox), static_cast<float>(oy), 0);
  if (font_->HasCharQuads()) {
    // One draw for the whole run: the software rasteriser pays for every draw.
    glBegin(GL_QUADS);
    // The matrix cannot be changed between glBegin and glEnd, so the pen is summed here instead:
    // after advances of 7 and 5 the third glyph is placed at 12.
    int pen = 0;
    for (char c : *chars) {
      int index = static_cast<unsigned char>(c);
      font_->EmitCharQuads(*set_, index, pen);
      pen += font_->GetAdvance(*set_, index);
    }
    glEnd();
  } else {
    display_lists_->Call(static_cast<int>(chars->size()), GL_UNSIGNED_BYTE, chars->data());
  }
  glPopMatrix();
  UnbindTexture();
}

int TextRenderer::GetCharWidth(int c, bool is_first, bool is_last) const {
  if (!GlyphSet::IsChar(c)) return 0;
  int width = font_->GetAdvance(*set_, c);
  // X2 is the last column covered, hence the + 1. With advance 8, X1 = 1 and X2 = 9, a last
  // character measures 10, and one that is also the first measures 9.
  if (is_last) width = std::max(width, font_->GetX2(*set_, c) + 1);
  if (is_first) width -= font_->GetX1(*set_, c);
  return width;
}

int TextRenderer::GetTextWidth(const std::string& text, bool clip_first, bool clip_last) const {
  int width = 0;
  int last = static_cast<int>(text.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // The cast keeps bytes above 127 from turning negative where char is signed. A single
    // character is both first and last; empty text gives 0.
    width += GetCharWidth(static_cast<unsigned char>(text[i]), clip_first && i == 0, clip_last && i == last);
  }
  return width;
}

int TextRenderer::GetX1(int c) const { return GlyphSet::IsChar(c) ? font_->GetX1(*set_, c) : 0; }
int TextRenderer::GetX2(int c) const { return GlyphSet::IsChar(c) ? font_->GetX2(*set_, c) : 0; }
int TextRenderer::GetAdvance(int c) const { return GlyphSet::IsChar(c) ? font_->GetAdvance(*set_, c) : 0; }
int TextRenderer::GetAscent() const { return font_->GetAscent(*set_); }
int TextRenderer::GetDescent() const { return font_->GetDescent(*set_); }

}  // namespace vesk
