// Frames that replace the size their parent recommends with one derived from the
// window's client size, then size like a plain single-child frame.
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

// Aspect ratio value meaning "none".
constexpr float kNoAspectRatio = -1;

class RecWidthFrame : public SingleParentFrame {
 public:
  // width: fraction of the window width; aspect_ratio: width / height, or -1.
  RecWidthFrame(VeskFrame* child, float width, float aspect_ratio)
      : SingleParentFrame(child), width_fraction_(width), aspect_ratio_(aspect_ratio) {}
  std::string GetType() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  float width_fraction_;
  float aspect_ratio_;
};

class RecHeightFrame : public SingleParentFrame {
 public:
  // height: fraction of the window height; aspect_ratio: width / height, or -1.
  RecHeightFrame(VeskFrame* child, float height, float aspect_ratio)
      : SingleParentFrame(child), height_fraction_(height), aspect_ratio_(aspect_ratio) {}
  std::string GetType() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  float height_fraction_;
  float aspect_ratio_;
};

class RecSizeFrame : public SingleParentFrame {
 public:
  RecSizeFrame(VeskFrame* child, float width, float height)
      : SingleParentFrame(child), width_fraction_(width), height_fraction_(height) {}
  std::string GetType() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  float width_fraction_;
  float height_fraction_;
};

}  // namespace vesk
