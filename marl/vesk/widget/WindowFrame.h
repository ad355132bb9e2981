// A window drawn by its view around some content, with an optional title bar.
#pragma once

#include <string>

#include "marl/vesk/frame/PaddedFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

class WindowView;

class WindowFrame : public SingleParentFrame {
 public:
  // The title sits on top of the content, which gets the remaining height.
  WindowFrame(VeskFrame* content, const std::string& title, WindowView* view);
  WindowFrame(VeskFrame* content, WindowView* view);

  // Null without a title.
  const PaddedFrame* GetTitleFrame() const { return title_frame_; }
  const PaddedFrame* GetContentFrame() const { return content_frame_; }

  std::string GetType() const override;
  void Render() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  PaddedFrame* title_frame_;
  PaddedFrame* content_frame_;
  WindowView* view_;
};

}  // namespace vesk
