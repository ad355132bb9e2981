// Text with inline markup (FancyTextMarkup.h), word wrapping and per-line
// justification. Each run of uniformly styled text becomes a TextFrame child; the runs
// of a line share a baseline.
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/frame/MultiParentFrame.h"
#include "marl/vesk/widget/TextStyle.h"

namespace vesk {

class FancyTextFrame : public MultiParentFrame {
 public:
  // Soft returns on, lines centred. The style must name a font.
  FancyTextFrame(const std::string& text, const TextStyle& style);
  FancyTextFrame(const std::string& text, bool add_soft_returns, float horz_justify, const TextStyle& style);

  const std::string& GetText() const { return text_; }
  // Invalidates the size only when the text changes.
  void SetText(const std::string& text);
  // Where lines shorter than the widest go: 0 left, 0.5 centred, 1 right (markup may
  // still set a line's own).
  void SetLineJustify(float horz_justify);
  // Lines of the last layout; 0 after a markup error.
  int GetNumLines() const { return static_cast<int>(line_runs_.size()); }

  std::string GetType() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  // Breaks the text to the recommended width and rebuilds the runs. A markup error
  // leaves no children and the size 0 x 0.
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  // Where a run's frame goes, relative to this frame.
  struct RunRecord {
    ListId child_id;
    int x;
    int y;
  };

  void Clear();

  std::string text_;
  float horz_justify_;
  TextStyle base_style_;
  bool add_soft_returns_;
  std::vector<std::vector<RunRecord>> line_runs_;
};

}  // namespace vesk
