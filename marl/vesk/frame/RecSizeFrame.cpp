/*
 * Turns a stored fraction of the window's client size into a new recommendation and passes it to
 * SingleParentFrame. The result is only an offer: the frame ends up as large as its child, not as
 * the fraction.
 */
#include "marl/vesk/frame/RecSizeFrame.h"

#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

std::string RecWidthFrame::GetType() const { return "RecWidthFrame"; }

void RecWidthFrame::RecomputeSize(int rec_width, int rec_height) {
  float w = static_cast<float>(static_cast<double>(CurrentWindowWidth()) * width_fraction_);
  // The height is taken from the width before truncation: 801 x 0.5 = 400.5 at ratio 0.5 gives
  // 801, not 800. Without a ratio the parent's height passes through.
  if (aspect_ratio_ != kNoAspectRatio) rec_height = Trunc(static_cast<double>(w) / aspect_ratio_);
  rec_width = Trunc(w);
  SingleParentFrame::RecomputeSize(rec_width, rec_height);
}

std::string RecHeightFrame::GetType() const { return "RecHeightFrame"; }

void RecHeightFrame::RecomputeSize(int rec_width, int rec_height) {
  float h = static_cast<float>(static_cast<double>(CurrentWindowHeight()) * height_fraction_);
  if (aspect_ratio_ != kNoAspectRatio) rec_width = Trunc(static_cast<double>(aspect_ratio_) * h);
  rec_height = Trunc(h);
  SingleParentFrame::RecomputeSize(rec_width, rec_height);
}

std::string RecSizeFrame::GetType() const { return "RecSizeFrame"; }

void RecSizeFrame::RecomputeSize(int, int) {
  SingleParentFrame::RecomputeSize(Trunc(static_cast<double>(CurrentWindowWidth()) * width_fraction_),
                                   Trunc(static_cast<double>(CurrentWindowHeight()) * height_fraction_));
}

}  // namespace vesk
