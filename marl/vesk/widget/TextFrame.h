// A single line of text in one style.
#pragma once

#include <string>

#include "marl/vesk/widget/TextStyle.h"
#include "marl/vesk/frame/VeskFrame.h"

namespace vesk {

class TextRenderer;

class TextFrame : public VeskFrame {
 public:
  // The style must name a font.
  TextFrame(const std::string& text, const TextStyle& style);
  ~TextFrame() override;

  const std::string& GetText() const { return text_; }
  // Invalidates the size only when the text changes.
  void SetText(const std::string& text);
  const TextStyle& GetStyle() const { return style_; }
  // The renderer of the last layout; null before it or when the text cannot be drawn
  // at the window's size.
  TextRenderer* GetRenderer() const { return renderer_; }

  std::string GetType() const override;
  void Render() const override;
  // Ignores the recommended size: the text is as wide as it is.
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  void ReleaseRenderer();

  std::string text_;
  TextStyle style_;
  TextRenderer* renderer_ = nullptr;
  // The key the renderer was acquired with.
  int renderer_size_ = 0;
};

}  // namespace vesk
