// Modal dialogs: a titled window with a message, an optional prompt and a row of
// buttons, shown in a focus layer of its own while the dialog runs system passes. A
// dialog ends when one of its buttons completes a press, or when the window closes
// meanwhile (then with Cancel when offered, else Okay).
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/frame/IdList.h"
#include "marl/vesk/widget/Views.h"

namespace vesk {

class ButtonWidget;
class PromptWidget;
class VeskFrame;

// The answers, also the button codes.
constexpr int kDialogYes = 0;
constexpr int kDialogNo = 1;
constexpr int kDialogOkay = 2;
constexpr int kDialogCancel = 3;

// Which buttons a dialog offers; they appear in the order Yes, No, Okay, Cancel.
constexpr int kDialogButtonYes = 1 << kDialogYes;
constexpr int kDialogButtonNo = 1 << kDialogNo;
constexpr int kDialogButtonOkay = 1 << kDialogOkay;
constexpr int kDialogButtonCancel = 1 << kDialogCancel;

// Each returns the code of the button that was pressed.
int MessageDialog(const std::string& title, const std::string& message, int buttons,
                  DialogView* view = gDefaultDialogView);
// The prompt's text (value) is copied to the result however the dialog ends.
int StringInputDialog(const std::string& title, const std::string& message, const std::string& prompt_label,
                      const std::string& initial_text, int max_length, std::string* result, int buttons,
                      DialogView* view = gDefaultDialogView);
int IntegerInputDialog(const std::string& title, const std::string& message, const std::string& prompt_label,
                       int initial_value, int min_value, int max_value, int* result, int buttons,
                       DialogView* view = gDefaultDialogView);

// One dialog on the process-wide window, for callers that run the passes themselves.
class ModalDialog {
 public:
  // Takes the input widget, if any.
  ModalDialog(const std::string& title, const std::string& message, int buttons, DialogView* view,
              const std::string& prompt_label = "", PromptWidget* input = nullptr);
  // Closes the dialog if it is open.
  ~ModalDialog();
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Opens a focus layer and shows the dialog in it.
  void Open();
  // The code of the first button (in order) that completed a press this pass, or -1.
  int GetPressedButton() const;
  // The answer when the window closes under the dialog.
  int GetCloseCode() const;
  // Removes the dialog and its focus layer.
  void Close();
  // Open, system passes until a button is pressed or the window closes, Close.
  int Run();

  VeskFrame* GetFrame() const { return frame_; }
  PromptWidget* GetInput() const { return input_; }
  ButtonWidget* GetButton(int code) const;

 private:
  VeskFrame* Build(const std::string& title, const std::string& message, const std::string& prompt_label);

  int buttons_;
  DialogView* view_;
  PromptWidget* input_;
  // The buttons by code; null where not offered.
  ButtonWidget* button_widgets_[4] = {};
  VeskFrame* frame_;
  ListId frame_id_ = 0;
};

}  // namespace vesk
