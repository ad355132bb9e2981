// A single-child frame that can hold the keyboard focus. The window keeps, per focus
// layer, a ring of the registered focus frames and one current focus frame; every frame
// inside a focus frame is in focus when that focus frame is.
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

class FocusFrame : public SingleParentFrame {
 public:
  explicit FocusFrame(VeskFrame* child);
  // Lets the child go while this is still a focus frame, which the child's focus
  // bookkeeping reads.
  ~FocusFrame() override;

  // Only a focus frame without nested focus frames of its layer may be the current one.
  bool CanBePrimaryFocus() const { return num_nested_focus_frames_ == 0; }
  // Makes this frame the current focus frame of its layer, without a ping.
  void DemandFocus();

  int GetLayer() const { return layer_; }
  int GetNumNestedFocusFrames() const { return num_nested_focus_frames_; }
  // The focus frame around this one: the parent's focus frame, null at the top.
  FocusFrame* GetEnclosingFocusFrame() const;
  // True when `outer` is this frame or encloses it.
  bool LiesInside(const FocusFrame* outer) const;

  std::string GetType() const override;
  void RegisterFocusFrames() override;
  void UnregisterFocusFrames() override;
  // A focus frame stays its own focus frame and shields its subtree.
  void SetFocusFrame(FocusFrame* focus_frame) override;
  // Focus changes of an outer focus frame stop here.
  void NotifyFocusChange() override;

 private:
  friend class VeskFrame;
  friend class VeskWindow;

  // Called by the window only: runs the focus-change hooks of the subtree.
  void SetIsInFocus(bool is_in_focus);

  // Neighbours in the window's ring of the layer, maintained by the window.
  FocusFrame* next_ = nullptr;
  FocusFrame* prev_ = nullptr;
  bool is_in_focus_ = false;
  int layer_ = 0;
  // Registered focus frames of the same layer whose nearest enclosing one is this.
  int num_nested_focus_frames_ = 0;
};

}  // namespace vesk
