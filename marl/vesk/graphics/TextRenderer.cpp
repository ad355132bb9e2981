#include "marl/vesk/graphics/TextRenderer.h"

#include <algorithm>

#include "marl/vesk/graphics/DepthFog.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/Font.h"
#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {
namespace {

int gGlyphBatchScopes = 0;

}  // namespace

GlyphBatchScope::GlyphBatchScope() { ++gGlyphBatchScopes; }

GlyphBatchScope::~GlyphBatchScope() {
  --gGlyphBatchScopes;
  FlushQuadBatch();
}
TextRendererDisplayLists::TextRendererDisplayLists(const Font* font, const GlyphSet* set)
    : DisplayLists(GlyphSet::kNumChars), font_(font), set_(set), texture_(set->texture.get()) {}

void TextRendererDisplayLists::Render(int index) {
  font_->RenderChar(*set_, *texture_, index);
  glTranslatef(static_cast<float>(font_->GetAdvance(*set_, index)), 0, 0);
}

TextRenderer::TextRenderer(Font* font, int size, int style)
    : font_(font), set_(font->GetFace()->AddGlyphSet(size, style)), size_(size), style_(style) {
  display_lists_ = std::make_unique<TextRendererDisplayLists>(font_, set_);
}

TextRenderer::~TextRenderer() {
  display_lists_.reset();
  font_->GetFace()->ReleaseGlyphSet(size_, style_);
}

void TextRenderer::Print(int x, int y, const std::string& text, const Color& color) {
  if (text.empty()) return;
  int ox = x - GetX1(static_cast<unsigned char>(text[0]));
  int oy = y + GetAscent();
  if (style_ & kFontStyleUnderline) {
    DepthFog fog;
    SetColor(color);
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
  if (font_->HasCharQuads() && QueueGlyphs(ox, oy, *chars, color)) {
    if (gGlyphBatchScopes == 0) FlushQuadBatch();
    return;
  }

  DepthFog fog;
  SetColor(color);
  BindTexture(*set_->texture);
  if (!font_->HasCharQuads()) {
    glPushMatrix();
    glTranslatef(static_cast<float>(ox), static_cast<float>(oy), 0);
    display_lists_->Call(static_cast<int>(chars->size()), GL_UNSIGNED_BYTE, chars->data());
    glPopMatrix();
  }
  UnbindTexture();
}

bool TextRenderer::QueueGlyphs(int ox, int oy, const std::string& chars, const Color& color) const {
  // The glyph quads join the quad batch: the runs of this glyph set that follow each
  // other, in any colours, are one draw (the software rasteriser pays for every draw).
  GlyphRun run;
  run.state.texture = set_->texture->GetGlId();
  run.state.is_depth_fogged = true;
  run.x = ox;
  run.y = oy;
  run.color = color;
  bool queued = false;
  int pen = 0;
  for (char c : chars) {
    int index = static_cast<unsigned char>(c);
    queued = queued || set_->HasBitmap(index);
    font_->EmitCharQuads(*set_, index, pen, &run);
    pen += font_->GetAdvance(*set_, index);
  }
  return queued;
}

int TextRenderer::GetCharWidth(int c, bool is_first, bool is_last) const {
  if (!GlyphSet::IsChar(c)) return 0;
  int width = font_->GetAdvance(*set_, c);
  if (is_last) width = std::max(width, font_->GetX2(*set_, c) + 1);
  if (is_first) width -= font_->GetX1(*set_, c);
  return width;
}

int TextRenderer::GetTextWidth(const std::string& text, bool clip_first, bool clip_last) const {
  int width = 0;
  int last = static_cast<int>(text.size()) - 1;
  for (int i = 0; i <= last; ++i) {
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
