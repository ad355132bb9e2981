// Boxes drawn around or behind a child: a filled box with an optional border, a
// one-pixel outline, and two view-drawn frames (an arrow and an input box).
#pragma once

#include <string>

#include "marl/vesk/frame/PaddedFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/base/Color.h"

namespace vesk {

class ArrowView;
class InputBoxView;

// A filled rectangle; with a border, a one-pixel outline drawn over its edge and the
// child kept inside it. Without a child the box takes the space it is offered.
class SolidBoxFrame : public SingleParentFrame {
 public:
  explicit SolidBoxFrame(const Color& color);
  SolidBoxFrame(VeskFrame* child, const Color& color);
  SolidBoxFrame(VeskFrame* child, const Color& inner_color, const Color& border_color);

  // Also drops the border.
  void SetColor(const Color& color);
  const Color& GetColor() const { return inner_color_; }
  bool HasBorder() const { return has_border_; }

  std::string GetType() const override;
  void Render() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  int BorderWidth() const { return has_border_ ? 1 : 0; }

  bool has_border_;
  Color inner_color_;
  Color border_color_;
};

// A one-pixel outline around the child. Reports itself as its base class.
class HollowBoxFrame : public SingleParentFrame {
 public:
  HollowBoxFrame(VeskFrame* child, const Color& color);

  void Render() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  Color color_;
};

// An arrow pointing up (0), right (1), down (2) or left (3), sized and drawn by its view.
class ArrowFrame : public VeskFrame {
 public:
  ArrowFrame(int direction, ArrowView* view);

  int GetDirection() const { return direction_; }

  std::string GetType() const override;
  void Render() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  int direction_;
  ArrowView* view_;
};

// A box around some content, whose margins and look come from its view.
class InputBoxFrame : public SingleParentFrame {
 public:
  InputBoxFrame(VeskFrame* content, InputBoxView* view);

  std::string GetType() const override;
  void Render() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  PaddedFrame* Padded() const { return static_cast<PaddedFrame*>(child_); }

  InputBoxView* view_;
};

}  // namespace vesk
