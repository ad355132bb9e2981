/*
 * Queues modal dialogs for scripts and runs them one after another. A constructor puts its dialog
 * at the back of a shared queue. Poll opens the dialog once it is at the front, then watches for a
 * pressed button, has Answer turn the button's code into callback values, and leaves the queue so
 * that the next can open. The Make functions anchor a new dialog and Poll releases it with the
 * answer, so a dialog the script has dropped still gets answered.
 */
#include "marl/core/script/PebbleGuiDialogs.h"

#include <algorithm>
#include <deque>

#include "marl/vesk/frame/SizeLimits.h"
#include "marl/vesk/widget/Dialogs.h"
#include "marl/vesk/widget/Prompts.h"

namespace marl {
namespace pebble {

namespace {

constexpr int kInputMaxLength = 256;

// The dialogs waiting, the open one first.
std::deque<Dialog*>& Waiting() {
  // Holds plain pointers and owns nothing, so a dialog must leave the queue before it dies;
  // ~Dialog sees to that.
  static std::deque<Dialog*> dialogs;
  return dialogs;
}

}  // namespace

bool IsDialogOpen() { return !Waiting().empty(); }

// Poll opens no dialog but the front one, so looking at the front is enough. Between a dialog's
// making and its first Poll this is false while IsDialogOpen is already true.
bool IsDialogShown() { return !Waiting().empty() && Waiting().front()->IsShown(); }

// ---- Dialog ----

Dialog::Dialog(const binding::HolderBox& box, const std::string& title, const std::string& text, int buttons,
               vesk::PromptWidget* input)
    : GuiObject(box),
      input_(input),
      dialog_(
          std::make_unique<vesk::ModalDialog>(title, text, buttons, vesk::gDefaultDialogView, "", input)) {
  // Joining the queue opens nothing yet; Poll does that when this dialog's turn comes.
  Waiting().push_back(this);
}

// Takes the dialog out wherever it stands in the queue. An answered one has already left, and then
// nothing is erased.
Dialog::~Dialog() {
  std::deque<Dialog*>& waiting = Waiting();
  waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
  // The ModalDialog closes itself (its focus layer goes) when destroyed open.
}

// Moves through three states: waiting, open, answered. The call that opens the dialog returns at
// once, so a button is looked for from the next call on.
void Dialog::Poll(std::vector<GuiEvent>* events) {
  if (is_answered_) return;
  if (!is_open_) {
    if (Waiting().empty() || Waiting().front() != this) return;
    dialog_->Open();
    is_open_ = true;
    return;
  }
  // A negative code means that no button has been pressed yet.
  const int code = dialog_->GetPressedButton();
  if (code < 0) return;
  AddEvent(events, "on_answer", Answer(code));
  // Closed, its buttons think no more and would report the press for ever.
  dialog_->Close();
  // IsShown is false from here on, and later polls return at their first test.
  is_open_ = false;
  is_answered_ = true;
  // The front is this dialog: it was there when it opened, and new ones join at the back.
  Waiting().pop_front();
  // Ends the anchoring begun in KeepUntilAnswered.
  SetAnchored(false);
}

MessageDialog::MessageDialog(const binding::HolderBox& box, const std::string& text)
    : Dialog(box, "Message", text, vesk::kDialogButtonOkay) {}

std::vector<GuiValue> MessageDialog::Answer(int) const { return {}; }

ConfirmDialog::ConfirmDialog(const binding::HolderBox& box, const std::string& text)
    : Dialog(box, "Question", text, vesk::kDialogButtonYes | vesk::kDialogButtonNo) {}

// Any code other than Yes counts as false.
std::vector<GuiValue> ConfirmDialog::Answer(int code) const {
  return {GuiValue::Boolean(code == vesk::kDialogYes)};
}

InputDialog::InputDialog(const binding::HolderBox& box, const std::string& text, const std::string& initial)
    : Dialog(box, "Input", text, vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
             new vesk::StringPromptWidget(initial, kInputMaxLength, vesk::kSizeRecommended,
                                          vesk::gDefaultDialogView->GetTextPromptView(),
                                          vesk::gDefaultDialogView->GetInputBoxView())) {}

// Cancelling passes an explicit nil, while Okay on an empty prompt passes "", so the script can
// tell the two apart. The cast relies on the constructor having made a StringPromptWidget.
std::vector<GuiValue> InputDialog::Answer(int code) const {
  if (code != vesk::kDialogOkay) return {GuiValue::Nil()};
  return {GuiValue::String(static_cast<vesk::StringPromptWidget*>(input_)->GetText())};
}

// Needs min_value <= max_value, as std::clamp is undefined otherwise; MakeIntegerDialog checks it
// first. A value of 50 with limits 1 to 10 starts the prompt at 10.
IntegerDialog::IntegerDialog(const binding::HolderBox& box, const std::string& text, int value, int min_value,
                             int max_value)
    : Dialog(box, "Input", text, vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
             new vesk::IntegerPromptWidget(
                 std::clamp(value, min_value, max_value), min_value, max_value, vesk::kSizeRecommended,
                 vesk::gDefaultDialogView->GetTextPromptView(), vesk::gDefaultDialogView->GetInputBoxView())),
      min_value_(min_value),
      max_value_(max_value) {}

std::vector<GuiValue> IntegerDialog::Answer(int code) const {
  if (code != vesk::kDialogOkay) return {GuiValue::Nil()};
  const int value = static_cast<vesk::IntegerPromptWidget*>(input_)->GetValue();
  return {GuiValue::Number(std::clamp(value, min_value_, max_value_))};
}

namespace {

// Holds the callback and keeps the dialog until it is answered.
template <typename T>
T* KeepUntilAnswered(T* dialog, std::optional<binding::LuaFunction> f) {
  // The slot name must match the one Poll gives to AddEvent.
  if (f) dialog->Hold("on_answer", *f);
  dialog->SetAnchored(true);
  return dialog;
}

binding::Checked<MessageDialog*> MakeMessageDialog(const binding::HolderBox& box, const std::string& text,
                                                   std::optional<binding::LuaFunction> f) {
  return KeepUntilAnswered(new MessageDialog(box, text), f);
}

binding::Checked<ConfirmDialog*> MakeConfirmDialog(const binding::HolderBox& box, const std::string& text,
                                                   binding::LuaFunction f) {
  return KeepUntilAnswered(new ConfirmDialog(box, text), f);
}

binding::Checked<InputDialog*> MakeInputDialog(const binding::HolderBox& box, const std::string& text,
                                               std::optional<std::string> initial, binding::LuaFunction f) {
  return KeepUntilAnswered(new InputDialog(box, text, initial.value_or("")), f);
}

// The prompts' range, which keeps the typed text within an int.
constexpr int kIntegerLimit = 999999999;

// The refusal numbers count the script's arguments: text 1, value 2, min 3, max 4. The value needs
// no check because the constructor clamps it. Everything is checked before the dialog is made, so
// a refused call leaves nothing in the queue.
binding::Checked<IntegerDialog*> MakeIntegerDialog(const binding::HolderBox& box, const std::string& text,
                                                   int value, int min_value, int max_value,
                                                   binding::LuaFunction f) {
  if (min_value < -kIntegerLimit || min_value > kIntegerLimit)
    return binding::Refuse<IntegerDialog*>(3, "min out of range -999999999 to 999999999");
  if (max_value < -kIntegerLimit || max_value > kIntegerLimit)
    return binding::Refuse<IntegerDialog*>(4, "max out of range -999999999 to 999999999");
  if (min_value > max_value) return binding::Refuse<IntegerDialog*>(4, "max below min");
  return KeepUntilAnswered(new IntegerDialog(box, text, value, min_value, max_value), f);
}

}  // namespace
}  // namespace pebble

void RegisterPebbleGuiDialogs(lua_State* L) {
  binding::RegisterFunction(L, "pebble.IsDialogOpen", &pebble::IsDialogOpen);
  binding::Class<pebble::MessageDialog>(L, "pebble.MessageDialog").Factory(&pebble::MakeMessageDialog);
  binding::Class<pebble::ConfirmDialog>(L, "pebble.ConfirmDialog").Factory(&pebble::MakeConfirmDialog);
  binding::Class<pebble::InputDialog>(L, "pebble.InputDialog").Factory(&pebble::MakeInputDialog);
  binding::Class<pebble::IntegerDialog>(L, "pebble.IntegerDialog").Factory(&pebble::MakeIntegerDialog);
}

}  // namespace marl
