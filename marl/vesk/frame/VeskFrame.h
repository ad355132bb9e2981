// The base of every scene and GUI element. Frames form a tree; each pass the window
// lets the tree think, lays it out (sizes from the root down, then absolute positions
// and clip rectangles), answers pings and renders it. Coordinates are whole window
// pixels, (0, 0) at the top-left of the client area, y downward, rectangles inclusive.
#pragma once

#include <string>

#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/input/KeyEvent.h"

namespace vesk {

class FocusFrame;
class FrameHost;

class VeskFrame {
 public:
  // A request, raised by a frame, that a rectangle of it be brought into view.
  // Ancestors translate it into their own coordinates and may scroll to answer it.
  class Ping {
   public:
    Ping(VeskFrame* frame, bool is_centered) : frame_(frame), is_centered_(is_centered) {}
    // Virtual so that deleting through the base is defined for every ping class.
    virtual ~Ping() {}
    // The inclusive rectangle relative to the top-left pixel of the frame.
    virtual void GetCoords(int* x1, int* y1, int* x2, int* y2) const = 0;
    VeskFrame* GetFrame() const { return frame_; }
    bool IsCentered() const { return is_centered_; }

   protected:
    VeskFrame* frame_;
    bool is_centered_;
  };

  class AbsolutePing : public Ping {
   public:
    AbsolutePing(VeskFrame* frame, int x1, int y1, int x2, int y2, bool is_centered)
        : Ping(frame, is_centered), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}
    void GetCoords(int* x1, int* y1, int* x2, int* y2) const override;

   private:
    int x1_, y1_, x2_, y2_;
  };

  // Fractions of the frame's size at the time the ping is handled.
  class RelativePing : public Ping {
   public:
    RelativePing(VeskFrame* frame, float x1, float y1, float x2, float y2, bool is_centered)
        : Ping(frame, is_centered), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}
    void GetCoords(int* x1, int* y1, int* x2, int* y2) const override;

   private:
    float x1_, y1_, x2_, y2_;
  };

  VeskFrame();
  // The frame must be detached first; its pending pings die with it.
  virtual ~VeskFrame();
  VeskFrame(const VeskFrame&) = delete;
  VeskFrame& operator=(const VeskFrame&) = delete;

  virtual std::string GetType() const;
  virtual void Render() const = 0;
  // True when the event was consumed. gained_focus: the event itself just moved the
  // keyboard focus to this frame's focus frame.
  virtual bool OnKeyEvent(const KeyEvent& event, bool gained_focus);
  virtual void Think(int dt);
  virtual void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2);
  // True asks the window to move the focus to this frame's focus frame.
  virtual bool IsFocusMagnet(const KeyEvent& event) const;
  // True asks the window to hand this frame's focus frame the event that the frame in
  // focus left unused, without moving the focus.
  virtual bool TakesKeyWithoutFocus(const KeyEvent& event) const;
  virtual bool IsPointVisible(int x, int y) const;
  virtual bool IsPointVisibleInFocusFrame(int x, int y) const;
  virtual void RecomputeSize(int rec_width, int rec_height);
  // Coordinates are relative to this frame's top-left pixel.
  virtual void OnChildPing(VeskFrame* child, int x1, int y1, int x2, int y2, bool center);
  virtual void OnFocusChange();
  virtual void OnWindowResize(int width, int height);
  virtual std::string GetContextStringHelper(bool extend_down, bool extend_up,
                                             const std::string& prefix) const;
  // Tree bookkeeping, driven by SetParent and the containers.
  virtual void SetWindow(FrameHost* window);
  virtual void RegisterFocusFrames();
  virtual void UnregisterFocusFrames();
  virtual void SetFocusFrame(FocusFrame* focus_frame);
  virtual void NotifyFocusChange();

  VeskFrame* GetParent() const { return parent_; }
  FrameHost* GetWindow() const { return window_; }
  FocusFrame* GetFocusFrame() const { return focus_frame_; }
  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetX2() const { return x_ + width_ - 1; }
  int GetY2() const { return y_ + height_ - 1; }
  int GetClipX1() const { return clip_x1_; }
  int GetClipY1() const { return clip_y1_; }
  int GetClipX2() const { return clip_x2_; }
  int GetClipY2() const { return clip_y2_; }

  // Hidden frames are skipped by their container's Render and are otherwise alive.
  bool IsVisible() const { return is_visible_; }
  // Both mark the picture changed (Redraw.h) when they change the visibility.
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  bool IsInFocus() const;
  // True for a focus frame, which is its own focus frame.
  bool IsOwnFocusFrame() const;
  // In focus, and the frame covers exactly its focus frame, which has no nested ones.
  bool IsPrimaryFocus() const;

  // The only way a parent asks a child for a size; recomputes only when offered a new
  // size or dirtied.
  void UpdateSize(int rec_width, int rec_height);
  // Marks this frame and its ancestors, up to the first already dirty one, and the
  // picture as changed (whatever changes a frame's size or contents comes here).
  void DirtySize();

  void NewAbsolutePing(int x1, int y1, int x2, int y2, bool center);
  void NewRelativePing(float x1, float y1, float x2, float y2, bool center);

  std::string GetContextString() const { return GetContextStringHelper(true, true, ""); }

  // Attaches (or with null detaches) the frame; for containers.
  void SetParent(VeskFrame* parent);

  // The window's ping phase: handles and deletes the pending pings of its frames,
  // deletes those of frames without a window and keeps the others.
  static void HandlePendingPings(FrameHost* window);

 protected:
  // Takes ownership of the ping: handled at once during the owning window's ping
  // phase, otherwise held until the next one.
  void NewPing(Ping* ping);
  // The largest size of the given width/height ratio inside the box.
  void SetToMaxSize(int max_width, int max_height, float aspect_ratio);

  VeskFrame* parent_ = nullptr;
  FrameHost* window_ = nullptr;
  int old_rec_width_ = -1;
  int old_rec_height_ = -1;
  int width_ = 0;
  int height_ = 0;
  int x_ = 0;
  int y_ = 0;
  int clip_x1_ = -1000000000;
  int clip_y1_ = -1000000000;
  int clip_x2_ = 1000000000;
  int clip_y2_ = 1000000000;
  FocusFrame* focus_frame_ = nullptr;
  bool is_visible_ = true;

 private:
  void SetVisible(bool is_visible) {
    if (is_visible_ != is_visible) MarkRedraw();
    is_visible_ = is_visible;
  }
  static void HandlePing(Ping* ping);
  static void DeletePendingPingsOf(const VeskFrame* frame);
};

}  // namespace vesk
