/*
 * Measures and draws one line of text with a renderer that the font hands out by pixel size and
 * flags. Each layout swaps the renderer, and Render draws nothing while none is held.
 */
#include "marl/vesk/widget/TextFrame.h"

#include "marl/vesk/base/Log.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/graphics/Font.h"
#include "marl/vesk/graphics/TextRenderer.h"

namespace vesk {

int TextPixelSize(float size, int window_height) { return Trunc(static_cast<double>(window_height) * size); }

TextFrame::TextFrame(const std::string& text, const TextStyle& style) : text_(text), style_(style) {
  VESK_ASSERT(style.font != 0);
}

TextFrame::~TextFrame() { ReleaseRenderer(); }

void TextFrame::ReleaseRenderer() {
  if (renderer_ == nullptr) return;
  // The renderer is given back by its key, not by pointer, so renderer_size_ must still hold the
  // old size here; RecomputeSize overwrites it only afterwards.
  style_.font->ReleaseRenderer(renderer_size_, style_.flags);
  renderer_ = nullptr;
}

void TextFrame::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  DirtySize();
}

std::string TextFrame::GetType() const { return "TextFrame"; }

void TextFrame::RecomputeSize(int, int) {
  int pixel_size = TextPixelSize(style_.size, CurrentWindowHeight());
  // Acquired before the old one goes, so that an unchanged size keeps its glyphs.
  TextRenderer* renderer = pixel_size > 0 ? style_.font->AddRenderer(pixel_size, style_.flags) : nullptr;
  ReleaseRenderer();
  renderer_ = renderer;
  renderer_size_ = pixel_size;
  // Without a renderer, as when the pixel size comes out as 0, the text takes no room.
  if (renderer_ == nullptr) {
    width_ = 0;
    height_ = 0;
    return;
  }
  width_ = renderer_->GetTextWidth(text_, true, true);
  height_ = renderer_->GetAscent() + renderer_->GetDescent() + 1;
}

void TextFrame::Render() const {
  if (renderer_ != nullptr && !text_.empty()) renderer_->Print(x_, y_, text_, style_.color);
}

}  // namespace vesk
