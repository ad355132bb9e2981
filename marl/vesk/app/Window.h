// The program's single top-level window seen from the engine's side. This object
// exists before any operating-system window: it owns the top-level frame container,
// keeps the keyboard-focus structure (focus layers and rings of focus frames) and
// routes key events to the focused frames. The frames and the input object see it
// through the interfaces it implements (FrameHost, InputHost).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "marl/vesk/app/OsInputSource.h"
#include "marl/vesk/base/WindowSettings.h"
#include "marl/vesk/frame/FrameHost.h"
#include "marl/vesk/frame/IdList.h"
#include "marl/vesk/input/InputHost.h"
#include "marl/vesk/input/KeyEvent.h"

namespace vesk {

class FocusFrame;
class Image;
class Input;
class TableauFrame;
class VeskFrame;
struct OsWindowData;

class VeskWindow : public FrameHost, public InputHost {
 public:
  VeskWindow();
  // Deletes the top-level tableau and with it the whole frame tree.
  ~VeskWindow() override;
  VeskWindow(const VeskWindow&) = delete;
  VeskWindow& operator=(const VeskWindow&) = delete;

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  // The window is the active one; while it is not, no focus frame is in focus.
  bool IsInFocus() const { return is_in_focus; }
  bool IsInPingPhase() const override { return is_in_ping_phase; }

  // The operating-system window and the per-frame pass (WindowPass.cpp).
  // Opens or re-opens the OS window; false when none could be opened.
  bool Create(int width, int height, bool is_fullscreen, const VeskWindowSettings& settings);
  void Destroy() override;
  bool IsCreated() const override { return is_created; }
  bool IsMinimized() const { return is_minimized; }
  bool IsVSyncRequested() const { return is_vsync_requested; }
  void SetTitle(const std::string& title);
  // Covers the desktop (or leaves it) without making a new window, so every OpenGL
  // object stays; the client area takes the desktop's size and shape.
  bool SetDesktopFullScreen(bool is_full_screen);
  // Asks for a new client size, kept to the window's settings (ChooseValidSize); the
  // frames see it from the next Think. Nothing happens while the window covers the
  // screen.
  void Resize(int width, int height);
  // Calls `done` once with the picture of the next frame drawn (24-bit, the client
  // area), read before it goes to the screen. A later request replaces a pending one.
  void RequestScreenshot(std::function<void(const Image&)> done);
  bool IsDesktopFullScreen() const { return is_desktop_fullscreen; }
  void SetIcon(const Image* icon);
  // Applied at the next pass.
  void SetVSync(bool is_enabled);
  Input* input() const { return input_; }
  OsWindowData* GetOsData() const { return os_data_; }
  // Clamps a client size to the stored settings' minimum size and aspect ratios,
  // keeping its area.
  void ChooseValidSize(int* width, int* height) const;
  // The window pass; returns the milliseconds the buffer swap took (0 if none). It
  // draws and swaps only when the picture changed (Redraw.h) or a screenshot waits.
  int Think(int dt);
  // The last pass drew and swapped; false when it skipped both.
  bool WasPassDrawn() const { return is_pass_drawn_; }

  // Parts of the window pass.
  // A new validated client size: stored, and the frame tree is told.
  void SetClientSize(int new_width, int new_height);
  // The activation state read from the operating system, and whether it changed since
  // the last read; updates the focus flags of the focused frames when it did.
  void SetActivation(bool active, bool activation_changed);
  void ThinkFrames(int dt);
  // Lays the tree out in the client area.
  void LayOutFrames();
  // Handles the pings raised since the last pass, after the layout.
  void HandlePings();
  void RenderFrames() const;
  // Reads the drawn frame and hands it to the screenshot request.
  void TakeScreenshot();

  // Top-level frames: children of the top-level tableau. Positions are fractions of the
  // client area, justifications fractions of the frame's own size.
  ListId AddFrame(VeskFrame* frame, float x, float y, float horz_justify, float vert_justify,
                  int depth) override;
  ListId AddFrame(VeskFrame* frame, int depth);
  void MoveFrame(ListId id, int depth);
  void MoveFrame(ListId id, float x, float y);
  void MoveFrame(ListId id, float x, float y, int depth);
  void SetFrameJustification(ListId id, float horz_justify, float vert_justify);
  void RemoveFrame(ListId id);
  VeskFrame* RemoveFrameNoDelete(ListId id) override;
  void ClearFrames();
  VeskFrame* GetFrame(ListId id) const;
  float GetFrameX(ListId id) const;
  float GetFrameY(ListId id) const;
  int GetFrameDepth(ListId id) const;
  float GetFrameHorzJustify(ListId id) const;
  float GetFrameVertJustify(ListId id) const;
  int GetNumFrames() const;
  // Iteration over the ids; each returns 0 past the end.
  ListId GetFirstFrameId() const;
  ListId GetNextFrameId(ListId id) const;
  // The debug description of the whole frame tree.
  std::string GetContextString() const;

  // Focus layers and rings, used by focus frames and dialogs.
  // Returns the layer index the frame belongs to.
  int RegisterFocusFrame(FocusFrame* frame) override;
  void UnregisterFocusFrame(FocusFrame* frame) override;
  void SetFocusFrame(FocusFrame* frame, bool gained_by_key_event) override;
  // The current focus frame of the top layer.
  FocusFrame* GetFocusFrame() const override { return focus_stack_.back(); }
  // The current focus frame of a layer (0 .. GetNumFocusLayers() - 1).
  FocusFrame* GetLayerFocusFrame(int layer) const override { return focus_stack_[layer]; }
  int GetNumFocusLayers() const { return static_cast<int>(focus_stack_.size()); }
  // A modal dialog opens a layer so that only its own focus frames can take the focus.
  // With an owner, only the focus frames inside it join the new layer: others
  // registered meanwhile (the game's frames keep thinking under a dialog) join the
  // nearest layer below that takes them, so the layer is empty again once the owner
  // is removed. Without one, every frame registered meanwhile joins it.
  void PushFocus(const VeskFrame* owner = nullptr) override;
  // The top layer must have no focus frames left.
  void PopFocus() override;
  void SetFocusPredecessor(FocusFrame* base, FocusFrame* predecessor);
  void SetFocusSuccessor(FocusFrame* base, FocusFrame* successor);
  FocusFrame* NextFocusable(FocusFrame* frame) const;
  FocusFrame* PrevFocusable(FocusFrame* frame) const;

  // Routes a key event to the focused frames, moving the focus on clicks (at the given
  // mouse position, in client coordinates), on focus magnets and on the select-next /
  // select-previous keys.
  void OnKeyEvent(const KeyEvent& event, int mouse_x, int mouse_y) override;

 private:
  // The layer a focus frame being registered joins.
  int ChooseLayer(const FocusFrame* frame) const;
  // Runs the focus-change hooks of the focus frames that lose and gain the focus.
  void ChangeFocus(FocusFrame* old_frame, FocusFrame* new_frame, bool gained_by_key_event);
  void UpdateFocusFlags();
  // Picks the focus frame among the candidates (in ring order) that should take the
  // focus; the current one when it lies inside the winner.
  FocusFrame* ChooseFocus(FocusFrame* current, const std::vector<FocusFrame*>& candidates) const;
  // Offers the event to the frame and then outward, while in focus, until consumed.
  bool DeliverKeyEvent(FocusFrame* frame, const KeyEvent& event, bool gained_focus);
  // The focus frames of the ring of `start`, walking next links from it, for which the
  // test holds.
  template <typename Test>
  std::vector<FocusFrame*> CollectFromRing(FocusFrame* start, Test test) const;
  // Ring surgery.
  static void Unlink(FocusFrame* frame);
  static void InsertBefore(FocusFrame* base, FocusFrame* frame);
  static void InsertAfter(FocusFrame* base, FocusFrame* frame);

  // Sets the OpenGL state a new context starts from.
  void InitGlState() const;
  void Render() const;

  OsWindowData* os_data_ = nullptr;
  bool is_created = false;
  bool is_fullscreen = false;
  bool is_desktop_fullscreen = false;
  std::function<void(const Image&)> screenshot_done_;
  int windowed_width = 0, windowed_height = 0;  // before covering the desktop
  VeskWindowSettings settings;
  std::string title = "Vesk Window";
  const Image* icon = nullptr;
  bool is_vsync_requested = false;
  bool is_vsync_applied = false;
  bool is_minimized = false;
  bool is_pass_drawn_ = false;
  bool is_new_window = false;            // set by Create, cleared after the next input update
  int windowed_x = -1, windowed_y = -1;  // -1, -1 lets the system choose
  OsInputSource os_input_source_;
  Input* input_;

  int width = 0;
  int height = 0;
  bool is_in_focus = false;
  bool is_in_ping_phase = false;
  // Entry i is the current focus frame of layer i; the last entry is the active layer.
  std::vector<FocusFrame*> focus_stack_;
  // Entry i is the frame whose focus frames layer i takes, or null when it takes all.
  std::vector<const VeskFrame*> layer_owners_;
  TableauFrame* top_tableau_;
};

// The process-wide window, set by whoever creates it (null until then). Setting it
// sets the frames' CurrentFrameHost and input() with it.
VeskWindow* window();
void SetCurrentWindow(VeskWindow* window);

}  // namespace vesk
