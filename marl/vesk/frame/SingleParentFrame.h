// Containers of at most one child: the base of every decorator frame.
#pragma once

#include <string>

#include "marl/vesk/frame/VeskFrame.h"

namespace vesk {

class SingleParentFrame : public VeskFrame {
 public:
  explicit SingleParentFrame(VeskFrame* child);
  // Detaches and deletes the child.
  ~SingleParentFrame() override;

  std::string GetType() const override;
  void Render() const override;
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void Think(int dt) override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  bool IsFocusMagnet(const KeyEvent& event) const override;
  void RecomputeSize(int rec_width, int rec_height) override;
  void OnWindowResize(int width, int height) override;
  std::string GetContextStringHelper(bool extend_down, bool extend_up,
                                     const std::string& prefix) const override;
  void SetWindow(VeskWindow* window) override;
  void RegisterFocusFrames() override;
  void UnregisterFocusFrames() override;
  void SetFocusFrame(FocusFrame* focus_frame) override;
  void NotifyFocusChange() override;

  VeskFrame* GetChild() const { return child_; }

 protected:
  // Deletes the old child, if any, and adopts the new one.
  void SetChild(VeskFrame* child);
  // Hands the child back detached (null when there is none).
  VeskFrame* RemoveChildNoDelete();
  // True when there is a child and it is not a focus frame of its own: key events and
  // focus-magnet questions never cross into a nested focus frame.
  bool HasPlainChild() const;

  VeskFrame* child_ = nullptr;
};

// A single-child frame whose child other owners may exchange.
class EditableSingleParentFrame : public SingleParentFrame {
 public:
  explicit EditableSingleParentFrame(VeskFrame* child) : SingleParentFrame(child) {}
  std::string GetType() const override;
  using SingleParentFrame::RemoveChildNoDelete;
  using SingleParentFrame::SetChild;
};

}  // namespace vesk
