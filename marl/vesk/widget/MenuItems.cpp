/*
 * Implements menu items that show a label and an editable value in one row. The menu reports
 * selection and confirmation through OnConfirmationChange and passes keys to OnKeyEvent, whose
 * return value tells whether the item used the event; an item ends its own editing by setting
 * *action to kMenuActionUnconfirm. Values are written through an optional result pointer, which
 * must stay valid as long as the item may write to it. Some items swap or update the frame in the
 * row's value cell, others keep a prompt there.
 */
#include "marl/vesk/widget/MenuItems.h"

#include <algorithm>

#include "marl/vesk/input/KeyNames.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/Views.h"

namespace vesk {

namespace {

// Gap between the label and the value, as a fraction of the window height.
constexpr float kLabelGap = 0.01f;

// An index within the options, 0 when there are none.
int ClampIndex(int index, const std::vector<std::string>& options) {
  // Out-of-range indices go to the nearest end: with 3 options, 7 becomes 2 and -1 becomes 0.
  return options.empty() ? 0 : std::min(std::max(index, 0), static_cast<int>(options.size()) - 1);
}

std::string OptionText(int index, const std::vector<std::string>& options) {
  return options.empty() ? "" : options[ClampIndex(index, options)];
}

RowFrame* MakeRow(const std::string& label, VeskFrame* value, MenuView* view) {
  // The label is cell 0 and the value cell 1, which takes the remaining width; SetValueFrame and
  // GetValueFrame depend on this order.
  RowFrame* row = new RowFrame(new TextFrame(label, view->GetTextStyle()), CellSize(), CellSize(), value,
                               CellSize(CellSize::kRemaining), CellSize(), 0.5f);
  row->SetPadding(kLabelGap);
  return row;
}

}  // namespace

LabelledMenuItem::LabelledMenuItem(const std::string& label, VeskFrame* value, MenuView* view)
    : GuiMenuItem(label, MakeRow(label, value, view)), view_(view) {}

void LabelledMenuItem::SetValueFrame(VeskFrame* value) {
  static_cast<RowFrame*>(GetFrame())->SetCell(1, value);
}

VeskFrame* LabelledMenuItem::GetValueFrame() const {
  return static_cast<RowFrame*>(GetFrame())->GetTable()->GetCell(1, 0);
}

KeyPromptMenuItem::KeyPromptMenuItem(const std::string& label, VeskKey initial_key, VeskKey cancel_key,
                                     VeskKey clear_key, VeskKey* result, MenuView* view)
    : LabelledMenuItem(label, new TextFrame(GetKeyName(initial_key), view->GetTextStyle()), view),
      key_(initial_key),
      cancel_key_(cancel_key),
      clear_key_(clear_key),
      result_(result) {}

// Rejects what cannot serve as a single assigned key. kNoKey can still become the value, but only
// through the clear key.
bool KeyPromptMenuItem::IsValidKey(const VeskKey& key) {
  return !key.IsDerivedKey() && !key.IsMouseMotionKey() && key != kNoKey && key != kAnyKey;
}

bool KeyPromptMenuItem::OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int* action) {
  if (!is_selected || !is_confirmed) return false;
  // While awaiting a key, every event is the item's.
  if (!event.IsNonRepeatPress() || event.keys.empty()) return true;
  VeskKey new_key = key_;
  // The cancel key is tested first, then the clear key, so neither can be assigned as the value.
  // Otherwise only the event's first key is considered, and if it is not valid the item keeps
  // waiting.
  if (event.Contains(cancel_key_)) {
    *action = kMenuActionUnconfirm;
  } else if (event.Contains(clear_key_)) {
    new_key = kNoKey;
    *action = kMenuActionUnconfirm;
  } else if (IsValidKey(event.keys[0])) {
    new_key = event.keys[0];
    *action = kMenuActionUnconfirm;
  }
  if (new_key != key_) {
    key_ = new_key;
    // Written only when the key changes, so cancelling leaves the caller's variable untouched.
    if (result_ != nullptr) *result_ = key_;
  }
  return true;
}

// Shows an empty prompt while a key is awaited and the key's name afterwards. OnKeyEvent changes
// only key_; the new name appears when the menu reports the end of confirmation.
void KeyPromptMenuItem::OnConfirmationChange(bool is_selected, bool is_confirmed, int*) {
  if (!is_selected) return;
  if (is_confirmed) {
    SetValueFrame(new DummyTextPromptFrame("", view_->GetTextPromptView()));
  } else {
    SetValueFrame(new TextFrame(GetKeyName(key_), view_->GetTextStyle()));
  }
}

StringSelectMenuItem::StringSelectMenuItem(const std::string& label, const std::vector<std::string>& options,
                                           int initial_index, int* result, MenuView* view)
    : LabelledMenuItem(label, new TextFrame(OptionText(initial_index, options), view->GetTextStyle()), view),
      options_(options),
      index_(ClampIndex(initial_index, options)),
      result_(result) {}

void StringSelectMenuItem::Step(int delta) {
  int count = static_cast<int>(options_.size());
  if (count == 0) return;
  // The second addition and modulo make stepping left wrap around, since % keeps the sign in C++:
  // with 3 options, going from 0 by -1 gives (-1 + 3) % 3 = 2.
  index_ = ((index_ + delta) % count + count) % count;
  // The cast relies on the constructor having put a TextFrame in the value cell, which this item
  // never replaces.
  static_cast<TextFrame*>(GetValueFrame())->SetText(options_[index_]);
  if (result_ != nullptr) *result_ = index_;
}

bool StringSelectMenuItem::OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int*) {
  // With fewer than two options there is nothing to step to, so the arrow keys are left unused for
  // others to handle.
  if (!is_selected || is_confirmed || !event.IsPress() || options_.size() < 2) return false;
  if (event.Contains(kGuiKeyLeft)) {
    Step(-1);
    return true;
  }
  if (event.Contains(kGuiKeyRight)) {
    Step(1);
    return true;
  }
  return false;
}

void StringSelectMenuItem::OnConfirmationChange(bool is_selected, bool is_confirmed, int* action) {
  if (!is_selected || !is_confirmed) return;
  // Confirming acts as a step to the right and is taken back at once, so the item does not stay
  // confirmed.
  Step(1);
  *action = kMenuActionUnconfirm;
}

PromptMenuItem::PromptMenuItem(const std::string& label, BaseTextPromptFrame* prompt, MenuView* view)
    : LabelledMenuItem(label, prompt, view), prompt_(prompt) {
  // The prompt starts out not editable; confirming the item switches editing on and leaving that
  // state switches it off.
  prompt_->SetEditedOnDemand(false);
}

void PromptMenuItem::OnConfirmationChange(bool is_selected, bool is_confirmed, int*) {
  prompt_->SetEditedOnDemand(is_selected && is_confirmed);
}

bool PromptMenuItem::OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int* action) {
  if (!is_selected || !is_confirmed) return false;
  // Checked before the prompt sees the event, so these keys end the editing instead of reaching
  // it. Nothing needs storing here, as the result is stored after each event passed on.
  if (event.IsNonRepeatPress() && (event.Contains(kGuiKeyConfirm) || event.Contains(kGuiKeyCancel))) {
    *action = kMenuActionUnconfirm;
    return true;
  }
  prompt_->OnKeyEvent(event, false);
  StoreResult();
  return true;
}

StringPromptMenuItem::StringPromptMenuItem(const std::string& label, const std::string& initial_text,
                                           int max_length, std::string* result, MenuView* view)
    : PromptMenuItem(label, new StringPromptFrame(initial_text, max_length, view->GetTextPromptView()), view),
      result_(result) {}

const std::string& StringPromptMenuItem::GetText() const { return prompt_->GetText(); }

void StringPromptMenuItem::StoreResult() {
  // Compared first, because this runs after every key event, including those that leave the text
  // as it was.
  if (result_ != nullptr && *result_ != GetText()) *result_ = GetText();
}

IntegerPromptMenuItem::IntegerPromptMenuItem(const std::string& label, int initial_value, int min_value,
                                             int max_value, int* result, MenuView* view)
    : PromptMenuItem(label,
                     new IntegerPromptFrame(initial_value, min_value, max_value, view->GetTextPromptView()),
                     view),
      result_(result) {}

int IntegerPromptMenuItem::GetValue() const { return static_cast<IntegerPromptFrame*>(prompt_)->GetValue(); }

void IntegerPromptMenuItem::SetValue(int value) {
  static_cast<IntegerPromptFrame*>(prompt_)->SetValue(value);
  // Stores what the prompt reports back through GetValue, so the result follows the prompt's value
  // and not the raw argument.
  StoreResult();
}

void IntegerPromptMenuItem::StoreResult() {
  if (result_ != nullptr) *result_ = GetValue();
}

}  // namespace vesk
