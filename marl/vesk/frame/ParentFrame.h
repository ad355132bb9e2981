// The walk over children shared by the containers: every call that only passes down
// the tree is written once here, over the children a container visits.
#pragma once

#include <string>
#include <type_traits>

#include "marl/vesk/frame/VeskFrame.h"

namespace vesk {

// A non-owning reference to a callable taking a child, so that a walk allocates
// nothing. Valid only for the call it is passed to.
class ChildVisitor {
 public:
  template <typename Visit, typename Target = std::remove_reference_t<Visit>,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<Visit>, ChildVisitor>>>
  ChildVisitor(Visit&& visit)  // NOLINT(google-explicit-constructor): lambdas convert in place
      : target_(const_cast<void*>(static_cast<const void*>(&visit))),
        call_([](void* target, VeskFrame* child) { (*static_cast<Target*>(target))(child); }) {}
  void operator()(VeskFrame* child) const { call_(target_, child); }

 private:
  void* target_;
  void (*call_)(void*, VeskFrame*);
};

class ParentFrame : public VeskFrame {
 public:
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void Think(int dt) override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  bool IsFocusMagnet(const KeyEvent& event) const override;
  bool TakesKeyWithoutFocus(const KeyEvent& event) const override;
  void OnWindowResize(int width, int height) override;
  std::string GetContextStringHelper(bool extend_down, bool extend_up,
                                     const std::string& prefix) const override;
  void SetWindow(FrameHost* window) override;
  void RegisterFocusFrames() override;
  void UnregisterFocusFrames() override;
  void SetFocusFrame(FocusFrame* focus_frame) override;
  void NotifyFocusChange() override;

 protected:
  // Visits the children in order; a child may remove itself while it is visited.
  virtual void VisitChildren(ChildVisitor visit) const = 0;
  // Whether `test` holds for a child in this frame's focus frame (not in a nested one).
  template <typename Test>
  bool AnyChildInFocusFrame(Test test) const;
};

}  // namespace vesk
