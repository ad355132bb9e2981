/*
 * Builds a dialog as one tree of frames and shows it in its own focus layer until there is an
 * answer. Open adds the layer and the frame, Run drives engine passes and polls the buttons after
 * each, and Close takes both away again without deleting the frames. The ModalDialog owns the
 * whole tree, including the input widget, and deletes it in its destructor. That is why the input
 * functions read their result after Run but before the dialog goes out of scope.
 */
#include "marl/vesk/widget/Dialogs.h"

#include "marl/vesk/base/EngineLoop.h"
#include "marl/vesk/frame/FrameHost.h"
#include "marl/vesk/frame/PaddedFrame.h"
#include "marl/vesk/frame/RecSizeFrame.h"
#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/frame/SizeLimits.h"
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/widget/FancyTextFrame.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/ScrollingFrames.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/WindowFrame.h"

namespace vesk {

namespace {

// Both arrays are indexed by the kDialog codes, so their order must follow kDialogYes to
// kDialogCancel.
const char* const kButtonTexts[4] = {"Yes", "No", "Okay", "Cancel"};
const VeskKey kButtonKeys[4] = {VeskKey('y', kDeviceKeyboard), VeskKey('n', kDeviceKeyboard), kGuiKeyConfirm,
                                kGuiKeyCancel};

}  // namespace

ModalDialog::ModalDialog(const std::string& title, const std::string& message, int buttons, DialogView* view,
                         const std::string& prompt_label, PromptWidget* input)
    : buttons_(buttons), view_(view), input_(input) {
  // Build reads the three members set above and fills button_widgets_, so it may run only after
  // they are initialized.
  frame_ = Build(title, message, prompt_label);
}

ModalDialog::~ModalDialog() {
  // Closing comes first, because the host must let go of the frame before it is deleted.
  if (frame_id_ != 0) {
    Close();
  }
  delete frame_;
}

VeskFrame* ModalDialog::Build(const std::string& title, const std::string& message,
                              const std::string& prompt_label) {
  int num_buttons = 0;
  // The row needs its number of cells up front, so the set bits are counted first. Yes and No give
  // 1 + 2 = 3, hence two cells; Okay and Cancel give 4 + 8 = 12, also two.
  for (int code = 0; code < 4; ++code) num_buttons += (buttons_ >> code) & 1;
  RowFrame* button_row = new RowFrame(num_buttons, 0.5f);
  button_row->SetPadding(view_->GetButtonSpacing());
  for (int code = 0, col = 0; code < 4; ++code) {
    if (((buttons_ >> code) & 1) == 0) continue;
    ButtonWidget* button =
        new ButtonWidget(kButtonTexts[code], view_->GetButtonTextStyle(), view_->GetButtonView());
    button->AddHotKey(kButtonKeys[code]);
    button_widgets_[code] = button;
    // The column advances only for offered buttons, so no gaps appear: with Okay and Cancel, code
    // 2 lands in column 0 and code 3 in column 1.
    button_row->SetCell(col++, button);
  }
  // Without a Cancel button the cancel key gives the cancelling answer all the same:
  // No in a yes/no question, Okay in a message.
  if (button_widgets_[kDialogCancel] == nullptr) {
    ButtonWidget* cancelling =
        button_widgets_[kDialogNo] != nullptr ? button_widgets_[kDialogNo] : button_widgets_[kDialogOkay];
    // Null when neither No nor Okay is offered; the cancel key then has no button.
    if (cancelling != nullptr) cancelling->AddHotKey(kGuiKeyCancel);
  }

  // The count must match the SetCell calls below: message, prompt row if there is an input,
  // buttons.
  ColFrame* rows = new ColFrame(input_ != nullptr ? 3 : 2, 0);
  rows->SetPadding(view_->GetRowSpacing());
  int row = 0;
  float text_justify = view_->GetTextHorzJustify();
  rows->SetCell(row++, new FancyTextFrame(message, true, text_justify, view_->GetTextStyle()), text_justify);
  if (input_ != nullptr) {
    // The input takes the width that the label leaves over. From here on it is part of the tree,
    // and is deleted with it.
    RowFrame* prompt_row = new RowFrame(new TextFrame(prompt_label + " ", view_->GetTextStyle()), CellSize(),
                                        CellSize(), input_, CellSize(CellSize::kRemaining), CellSize(), 0.5f);
    rows->SetCell(row++, prompt_row, text_justify);
  }
  rows->SetCell(row, button_row, view_->GetButtonsHorzJustify());

  float left, top, right, bottom;
  view_->GetPadding(&left, &top, &right, &bottom);
  // The order of wrapping matters: the padding lies inside the scrolling frame and moves with the
  // content, while the window with its title stays outside and does not scroll.
  VeskFrame* padded = new ScalingPaddedFrame(rows, left, top, right, bottom);
  VeskFrame* scrolling = new ScrollingFrame(padded, view_->GetSliderView());
  VeskFrame* window = new WindowFrame(scrolling, title, view_->GetWindowView());
  return new RecSizeFrame(window, view_->GetRecWidth(), view_->GetRecHeight());
}

ButtonWidget* ModalDialog::GetButton(int code) const {
  // Null for a code out of range as well as for a button that is not offered.
  return code >= 0 && code < 4 ? button_widgets_[code] : nullptr;
}

void ModalDialog::Open() {
  // Does nothing when the dialog is already open, so a second call cannot push a second focus
  // layer.
  if (frame_id_ != 0 || CurrentFrameHost() == nullptr) return;
  // The layer takes only the dialog's own frames.
  CurrentFrameHost()->PushFocus(frame_);
  // A nonzero id marks the dialog as open; Open, Close and the destructor all test it.
  frame_id_ = CurrentFrameHost()->AddFrame(frame_, 0.5f, view_->GetVertPosition(), 0.5f, 0.5f, 0);
}

int ModalDialog::GetPressedButton() const {
  // If two buttons complete a press in the same pass, the lower code wins, so Yes comes before No.
  for (int code = 0; code < 4; ++code) {
    if (button_widgets_[code] != nullptr && button_widgets_[code]->WasReleased()) return code;
  }
  return -1;
}

int ModalDialog::GetCloseCode() const {
  return (buttons_ & kDialogButtonCancel) != 0 ? kDialogCancel : kDialogOkay;
}

void ModalDialog::Close() {
  // Makes a repeated call harmless; without it the second one would pop a focus layer that is not
  // the dialog's.
  if (frame_id_ == 0) return;
  // The frame (and with it the input) stays alive until the dialog is destroyed, so
  // that its value can still be read.
  CurrentFrameHost()->RemoveFrameNoDelete(frame_id_);
  frame_id_ = 0;
  CurrentFrameHost()->PopFocus();
}

int ModalDialog::Run() {
  // With no host there is nothing to show the dialog in, so the closing answer is returned at
  // once.
  if (CurrentFrameHost() == nullptr) return GetCloseCode();
  Open();
  int code = -1;
  while (code < 0) {
    // Without a system object there is nobody to run passes: as if the window were closed.
    if (CurrentEngineLoop() != nullptr) CurrentEngineLoop()->Think();
    // Polled after each pass, since a completed press is forgotten in the next one. It also comes
    // before the check for a closed window, so a press made in the last pass still counts.
    code = GetPressedButton();
    if (code < 0 && (CurrentEngineLoop() == nullptr || !CurrentFrameHost()->IsCreated()))
      code = GetCloseCode();
  }
  Close();
  return code;
}

int MessageDialog(const std::string& title, const std::string& message, int buttons, DialogView* view) {
  // The temporary lives until Run has returned its code, and then deletes its frames.
  return ModalDialog(title, message, buttons, view).Run();
}

int StringInputDialog(const std::string& title, const std::string& message, const std::string& prompt_label,
                      const std::string& initial_text, int max_length, std::string* result, int buttons,
                      DialogView* view) {
  auto* input = new StringPromptWidget(initial_text, max_length, kSizeRecommended, view->GetTextPromptView(),
                                       view->GetInputBoxView());
  ModalDialog dialog(title, message, buttons, view, prompt_label, input);
  int code = dialog.Run();
  // The dialog still holds the input here, so the pointer is valid. A null result means that the
  // caller wants only the button code.
  if (result != nullptr) *result = input->GetText();
  return code;
}

int IntegerInputDialog(const std::string& title, const std::string& message, const std::string& prompt_label,
                       int initial_value, int min_value, int max_value, int* result, int buttons,
                       DialogView* view) {
  auto* input = new IntegerPromptWidget(initial_value, min_value, max_value, kSizeRecommended,
                                        view->GetTextPromptView(), view->GetInputBoxView());
  // The dialog takes over the input, so it must not be deleted here.
  ModalDialog dialog(title, message, buttons, view, prompt_label, input);
  int code = dialog.Run();
  if (result != nullptr) *result = input->GetValue();
  return code;
}

}  // namespace vesk
