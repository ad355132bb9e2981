// Sliders (scroll bars): a tab of tab_size units moving over total_size units, with a
// button at each end. SliderFrame holds the logic (stepping with the buttons, paging
// with keys and clicks on the track, dragging the tab) around a DummySliderFrame that
// lays out the buttons and lets its view draw.
#pragma once

#include <string>

#include "marl/vesk/frame/MultiParentFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/widget/KeySet.h"
#include "marl/vesk/widget/SliderMath.h"

namespace vesk {

class ArrowView;
class ButtonView;
class SliderView;

// A button with an arrow at an end of a slider: direction 0 up, 1 right, 2 down,
// 3 left; the up and left buttons decrease the position.
class SliderButtonFrame : public ButtonFrame {
 public:
  SliderButtonFrame(int direction, ArrowView* arrow_view, ButtonView* button_view);

  bool IsDecreasing() const { return is_decreasing_; }

  std::string GetType() const override;
  // Keys are taken only while the slider can move that way.
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;

 private:
  bool is_decreasing_;
};

class DummySliderFrame : public MultiParentFrame {
 public:
  DummySliderFrame(bool is_vertical, int tab_size, int total_size, int position, SliderView* view);

  bool IsVertical() const { return is_vertical_; }
  SliderButtonFrame* GetDecButton() const { return dec_button_; }
  SliderButtonFrame* GetIncButton() const { return inc_button_; }
  int GetTabSize() const { return metrics_.tab_size; }
  int GetTotalSize() const { return metrics_.total_size; }
  int GetPosition() const { return position_; }
  int GetMaxPosition() const { return metrics_.GetMaxPosition(); }
  const SliderMetrics& GetMetrics() const { return metrics_; }
  // Each keeps the position within [0, max(total - tab, 0)].
  void SetTabSize(int tab_size);
  void SetTotalSize(int total_size);
  void SetSliderPosition(int position);
  // The tab, relative to the slider's corner.
  int GetTabX1() const { return tab_x1_; }
  int GetTabY1() const { return tab_y1_; }
  int GetTabX2() const { return tab_x2_; }
  int GetTabY2() const { return tab_y2_; }
  // The extent of the decreasing button along the slider's axis.
  int GetDecExtent() const;

  std::string GetType() const override;
  void Render() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  void UpdateTab();

  bool is_vertical_;
  SliderButtonFrame* dec_button_;
  SliderButtonFrame* inc_button_;
  SliderMetrics metrics_;
  int position_;
  int tab_x1_ = 0, tab_y1_ = 0, tab_x2_ = 0, tab_y2_ = 0;
  SliderView* view_;
};

class SliderFrame : public SingleParentFrame {
 public:
  SliderFrame(bool is_vertical, int tab_size, int total_size, int position, SliderView* view);

  int GetTabSize() const { return Dummy()->GetTabSize(); }
  int GetTotalSize() const { return Dummy()->GetTotalSize(); }
  int GetPosition() const { return Dummy()->GetPosition(); }
  void SetTabSize(int tab_size) { Dummy()->SetTabSize(tab_size); }
  void SetTotalSize(int total_size) { Dummy()->SetTotalSize(total_size); }
  void SetPosition(int position) { Dummy()->SetSliderPosition(position); }
  using SingleParentFrame::SetPosition;

  // One tenth of the tab (rounded up), and nine tenths.
  void StepBack();
  void StepForward();
  void PageBack();
  void PageForward();

  void AddStepBackKey(const VeskKey& key) { Dummy()->GetDecButton()->AddHotKey(key); }
  void AddStepForwardKey(const VeskKey& key) { Dummy()->GetIncButton()->AddHotKey(key); }
  // How the arrow buttons' keys meet the focus (by default they draw it to the slider).
  void SetStepKeyFocus(ButtonFrame::HotKeyFocus how) {
    Dummy()->GetDecButton()->SetHotKeyFocus(how);
    Dummy()->GetIncButton()->SetHotKeyFocus(how);
  }
  void AddPageBackKey(const VeskKey& key) { page_back_keys_.AddKey(key); }
  void AddPageForwardKey(const VeskKey& key) { page_forward_keys_.AddKey(key); }

  DummySliderFrame* GetDummy() const { return Dummy(); }

  std::string GetType() const override;
  void Think(int dt) override;
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void OnFocusChange() override;

 private:
  enum MouseMode { kMouseNone = 0, kMousePaging = 1, kMouseDragging = 2 };

  DummySliderFrame* Dummy() const { return static_cast<DummySliderFrame*>(child_); }
  // The mouse's pixel along the track, from its start.
  int GetTrackPixel() const;
  bool HandleMouse(const KeyEvent& event);

  int mouse_mode_ = kMouseNone;
  int drag_offset_ = 0;
  int drag_start_ = 0;
  KeySet page_back_keys_;
  KeySet page_forward_keys_;
};

}  // namespace vesk
