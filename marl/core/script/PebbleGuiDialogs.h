// Modal dialogs for scripts, in the library's dialog window (Dialogs.h):
//   pebble.MessageDialog(text, [f])                     Okay; f()
//   pebble.ConfirmDialog(text, f)                       Yes / No (keys Y, N); f(true or false)
//   pebble.InputDialog(text, default, f)                a text prompt, Okay / Cancel;
//                                                       f(text), or f(nil) when cancelled;
//                                                       default may be nil ("")
//   pebble.IntegerDialog(text, value, min, max, f)      the same for a whole number
// Each returns its dialog, which lives until answered even when the script drops it.
// One dialog is open at a time: later ones wait for the ones before to be answered.
// While one is open it alone takes the keys and the mouse (a focus layer of its own),
// the widgets behind it hear nothing, nor do the game's key callbacks and
// pebble.WasKeyPressed/WasKeyReleased in that frame, and the game's loop goes on.
// Escape gives the cancelling answer (Cancel, else No, else Okay), Enter the focused
// button (Okay unless moved).
//   pebble.IsDialogOpen()    -> true from a dialog's making until its answer is given
#pragma once

#include <memory>
#include <string>

#include "marl/core/script/PebbleGui.h"

namespace vesk {
class ModalDialog;
class PromptWidget;
}  // namespace vesk

namespace marl {
namespace pebble {

// Whether a dialog is made and not yet answered (pebble.IsDialogOpen).
bool IsDialogOpen();
// Whether a dialog is on screen, taking the input.
bool IsDialogShown();

class Dialog : public GuiObject {
 public:
  // Takes the input widget, if any.
  Dialog(const binding::HolderBox& box, const std::string& title, const std::string& text, int buttons,
         vesk::PromptWidget* input = nullptr);
  ~Dialog() override;

  void Poll(std::vector<GuiEvent>* events) override;
  bool IsShown() const { return is_open_; }

 protected:
  // The values the callback gets for the answer (a button code of Dialogs.h).
  virtual std::vector<GuiValue> Answer(int code) const = 0;

  vesk::PromptWidget* input_;

 private:
  std::unique_ptr<vesk::ModalDialog> dialog_;
  bool is_open_ = false;
  bool is_answered_ = false;
};

class MessageDialog : public Dialog {
 public:
  MessageDialog(const binding::HolderBox& box, const std::string& text);

 protected:
  std::vector<GuiValue> Answer(int code) const override;
};

class ConfirmDialog : public Dialog {
 public:
  ConfirmDialog(const binding::HolderBox& box, const std::string& text);

 protected:
  std::vector<GuiValue> Answer(int code) const override;
};

class InputDialog : public Dialog {
 public:
  InputDialog(const binding::HolderBox& box, const std::string& text, const std::string& initial);

 protected:
  std::vector<GuiValue> Answer(int code) const override;
};

class IntegerDialog : public Dialog {
 public:
  IntegerDialog(const binding::HolderBox& box, const std::string& text, int value, int min_value,
                int max_value);

 protected:
  // The typed number, clamped to both limits.
  std::vector<GuiValue> Answer(int code) const override;

 private:
  int min_value_;
  int max_value_;
};

}  // namespace pebble
}  // namespace marl
