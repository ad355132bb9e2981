/*
 * Holds the shared redraw state and marks a redraw at each change of mode, so a release still gets
 * one more drawn pass.
 */
#include "marl/vesk/base/Redraw.h"

#include "marl/vesk/base/Log.h"

namespace vesk {

RedrawState gRedraw;

void HoldContinuousRedraw() {
  ++gRedraw.continuous_holders;
  MarkRedraw();
}

void ReleaseContinuousRedraw() {
  VESK_ASSERT(gRedraw.continuous_holders > 0);
  --gRedraw.continuous_holders;
  MarkRedraw();
}

void SetRedrawEveryFrame(bool is_every_frame) {
  gRedraw.is_every_frame = is_every_frame;
  MarkRedraw();
}

}  // namespace vesk
