/*
 * Wraps the library's button, slider and text prompts as Lua classes. Each factory checks its
 * script arguments before it makes a widget, so a refused call creates none. Player input is not
 * sent to Lua from the key or mouse handlers: Poll compares the library's state with what was last
 * seen and adds events to a list. Slider and prompt setters store the new state as the last seen
 * one, which keeps script changes out of on_change. RegisterPebbleGuiWidgets must run on a Lua
 * state before scripts can use these classes.
 */
#include "marl/core/script/PebbleGuiWidgets.h"

#include <algorithm>
#include <cmath>

#include "marl/core/script/ScriptUnits.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/input/KeyNames.h"
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/Sliders.h"
#include "marl/vesk/widget/Views.h"

namespace marl {
namespace pebble {

namespace {

// Slider and prompt sizes when the script gives none, in script units.
constexpr float kDefaultSliderLength = 200;
constexpr float kDefaultPromptWidth = 200;
constexpr float kDefaultIntegerPromptWidth = 100;
constexpr int kDefaultMaxLength = 64;
// Checked while the field is still a double, so the later cast to int cannot overflow.
constexpr double kMostMaxLength = 1e6;
constexpr double kMostLength = 1e5;
// The most positions a slider has: its track is counted in ints.
constexpr double kMostSliderSteps = 1e6;
// With no step given a slider gets 100 steps, so 101 positions counting both ends.
constexpr double kDefaultStepsPerRange = 100;

// A prompt that hears Enter, which the library's prompts leave to their owner.
template <typename Base>
class ConfirmingPrompt : public Base {
 public:
  using Base::Base;

  // Reads and clears the flag, so one Enter gives one on_confirm; several presses between two
  // polls count as one.
  bool TakeConfirmed() {
    const bool is_confirmed = is_confirmed_;
    is_confirmed_ = false;
    return is_confirmed;
  }

  // Takes a first press of the confirm key before Base sees it. Repeats of a held key fall through
  // to Base, so holding Enter does not confirm again.
  bool OnKeyEvent(const vesk::KeyEvent& event, bool gained_focus) override {
    if (event.IsNonRepeatPress() && event.Contains(vesk::kGuiKeyConfirm)) {
      is_confirmed_ = true;
      return true;
    }
    return Base::OnKeyEvent(event, gained_focus);
  }

 private:
  bool is_confirmed_ = false;
};

using ConfirmingStringPrompt = ConfirmingPrompt<vesk::StringPromptFrame>;
using ConfirmingIntegerPrompt = ConfirmingPrompt<vesk::IntegerPromptFrame>;

}  // namespace

// ---- Button ----

Button::Button(const binding::HolderBox& box, vesk::ButtonWidget* button)
    : Widget(box, button), button_(button) {}

// Reports completed presses only, by asking the library's button for its release state; nothing is
// remembered here between polls.
void Button::Poll(std::vector<GuiEvent>* events) {
  if (button_->WasReleased()) AddEvent(events, "on_press");
}

namespace {

// The numbers given to Refuse are the script's argument positions: 1 the label, 2 the hot key. The
// label's limit counts bytes, so accented letters in UTF-8 use up more than one.
binding::Checked<Button*> MakeButton(const binding::HolderBox& box, const std::string& label,
                                     std::optional<std::string> hotkey) {
  if (label.size() > kMostLabelBytes) return binding::Refuse<Button*>(1, "label longer than 4096 bytes");
  vesk::VeskKey key = vesk::kNoKey;
  if (hotkey) {
    key = vesk::FindKeyByName(*hotkey);
    // kNoKey doubles as "no hot key given", so an unknown name has to be refused here or it would
    // pass silently as a button without one.
    if (key == vesk::kNoKey) return binding::Refuse<Button*>(2, "unknown key name");
  }
  auto* widget = new vesk::ButtonWidget(label, GetGuiLook().text, vesk::gDefaultButtonView);
  if (key != vesk::kNoKey) widget->AddHotKey(key);
  // Typing in a prompt, the next Enter must still confirm it.
  widget->GetButton()->SetHotKeyFocus(vesk::ButtonFrame::HotKeyFocus::kLeaves);
  return new Button(box, widget);
}

}  // namespace

// ---- Slider ----

Slider::Slider(const binding::HolderBox& box, bool is_vertical, float length, double min, double step,
               int steps, int position)
    : Widget(box,
             new vesk::FocusFrame(
                 new vesk::SliderFrame(is_vertical, 1, steps + 1, position, vesk::gDefaultSliderView)),
             is_vertical ? 0 : length, is_vertical ? length : 0),
      min_(min),
      step_(step),
      max_(min + step * steps),
      last_position_(position) {
  // The slider frame is made inside the base class's initializer, before slider_ exists, so it is
  // fetched back from the FocusFrame. The cast holds as long as that frame's child is the
  // SliderFrame made above.
  slider_ = static_cast<vesk::SliderFrame*>(Content()->GetChild());
  // A game moves its hero with the arrows beside a HUD slider.
  slider_->SetStepKeyFocus(vesk::ButtonFrame::HotKeyFocus::kOnlyWhenFocused);
}

// max_ is the value of the last whole step, not always the script's max: 0 to 1 by 0.3 has 3 steps
// and ends at 0.9.
double Slider::GetValue() const { return std::min(max_, min_ + step_ * slider_->GetPosition()); }

// Goes to the nearest step: with min 0 and step 0.25, 0.6 is 2.4 steps, so position 2 and value
// 0.5. NaN goes to the minimum. The clamp comes before the cast because converting an out-of-range
// double to int is undefined.
void Slider::SetValue(double value) {
  double steps = std::isnan(value) ? 0 : std::round((value - min_) / step_);
  slider_->SetPosition(static_cast<int>(std::clamp(steps, 0.0, kMostSliderSteps)));
  // Read back from the slider rather than taken from the request, so Poll compares against the
  // position really held.
  last_position_ = slider_->GetPosition();
}

// Gives at most one event a poll, with the latest value. A slider moved and brought back between
// two polls gives none.
void Slider::Poll(std::vector<GuiEvent>* events) {
  if (slider_->GetPosition() == last_position_) return;
  last_position_ = slider_->GetPosition();
  AddEvent(events, "on_change", {GuiValue::Number(GetValue())});
}

namespace {

bool IsFinite(double v) { return std::isfinite(v); }

// All fields are read and checked before IsOk decides, and the slider is made only after that.
// CheckUnknownFields is given no names, so a new field must be read above it.
binding::Checked<Slider*> MakeSlider(const binding::HolderBox& box, binding::LuaTable table) {
  FieldReader fields(table, 1);
  const double min = fields.Number("min").value_or(0);
  const double max = fields.Number("max").value_or(1);
  const std::optional<double> value = fields.Number("value");
  const std::optional<double> step = fields.Number("step");
  const bool is_vertical = fields.Boolean("vertical").value_or(false);
  const double length = fields.Number("length").value_or(kDefaultSliderLength);
  fields.CheckFunction("on_change");
  if (!IsFinite(min)) fields.Fail("finite number expected for field", "min");
  if (!IsFinite(max)) fields.Fail("finite number expected for field", "max");
  if (max < min) fields.Fail("min must not exceed max in field", "max");
  const double range = max - min;
  // When min equals max a hundredth of the range would be 0, which the check below refuses; a step
  // of 1 lets such a one-position slider through.
  const double step_size = step.value_or(range > 0 ? range / kDefaultStepsPerRange : 1);
  // Written as !(step_size > 0) so that NaN is refused too. The bound on range / step_size is what
  // makes the cast of the step count to int below valid.
  if (!(step_size > 0) || !IsFinite(step_size) || range / step_size > kMostSliderSteps)
    fields.Fail("step must be above 0 and at most a millionth of the range in field", "step");
  if (!(length > 0 && length <= kMostLength))
    fields.Fail("length must be above 0 and at most 100000 in field", "length");
  fields.CheckUnknownFields();
  if (!fields.IsOk()) return fields.Refusal<Slider*>();
  // The small addition makes up for division error: 0.3 / 0.1 is slightly under 3 in doubles, and
  // floor alone would lose the last step.
  const int steps = static_cast<int>(std::floor(range / step_size + 1e-9));
  // std::clamp requires min <= max, which the refusals above have ensured by now.
  const double start = std::clamp(value.value_or(min), min, max);
  auto* slider = new Slider(box, is_vertical, static_cast<float>(length), min, step_size, steps,
                            static_cast<int>(std::round((start - min) / step_size)));
  fields.HoldFunction("on_change", slider, "on_change");
  return slider;
}

}  // namespace

// ---- Prompts ----

PromptBase::PromptBase(const binding::HolderBox& box, vesk::BaseTextPromptFrame* prompt, float width)
    : Widget(box,
             new vesk::PromptWidget(prompt, ToScreenRange(width) / kScriptWidth, vesk::gDefaultInputBoxView)),
      prompt_(prompt),
      last_text_(prompt->GetText()) {}

// Also absorbs a player's edit that has not been polled yet, since the whole current text becomes
// the last seen one.
void PromptBase::Resync() { last_text_ = prompt_->GetText(); }

// The text is compared before TakeConfirmed is called, because the integer prompt's version
// rewrites the text and resyncs; the other way round, an edit made just before Enter would lose
// its on_change. When both happened, on_change is added first.
void PromptBase::Poll(std::vector<GuiEvent>* events) {
  if (prompt_->GetText() != last_text_) {
    last_text_ = prompt_->GetText();
    AddEvent(events, "on_change", {CurrentValue()});
  }
  if (TakeConfirmed()) AddEvent(events, "on_confirm", {CurrentValue()});
}

Prompt::Prompt(const binding::HolderBox& box, const std::string& text, int max_length, float width)
    : PromptBase(box, new ConfirmingStringPrompt(text, max_length, vesk::gDefaultTextPromptView), width) {}

std::string Prompt::GetText() const { return prompt_->GetText(); }

void Prompt::SetText(const std::string& text) {
  // prompt_ is held by its base type; the cast is valid because the constructor makes a
  // ConfirmingStringPrompt.
  static_cast<vesk::StringPromptFrame*>(prompt_)->SetText(text);
  Resync();
}

GuiValue Prompt::CurrentValue() const { return GuiValue::String(prompt_->GetText()); }

bool Prompt::TakeConfirmed() { return static_cast<ConfirmingStringPrompt*>(prompt_)->TakeConfirmed(); }

// The library's integer prompt clamps only the side the typed sign points to (the
// upper limit of positive text, the lower of negative); a script's prompt keeps both.
IntegerPrompt::IntegerPrompt(const binding::HolderBox& box, int value, int min_value, int max_value,
                             float width)
    : PromptBase(box,
                 new ConfirmingIntegerPrompt(std::clamp(value, min_value, max_value), min_value, max_value,
                                             vesk::gDefaultTextPromptView),
                 width),
      min_value_(min_value),
      max_value_(max_value) {}

// With limits 10 to 99 and "5" typed, the library checks only the upper limit and gives 5; this
// returns 10.
int IntegerPrompt::GetValue() const {
  return std::clamp(static_cast<const vesk::IntegerPromptFrame*>(prompt_)->GetValue(), min_value_,
                    max_value_);
}

void IntegerPrompt::SetValue(int value) {
  static_cast<vesk::IntegerPromptFrame*>(prompt_)->SetValue(std::clamp(value, min_value_, max_value_));
  Resync();
}

GuiValue IntegerPrompt::CurrentValue() const { return GuiValue::Number(GetValue()); }

// Writes the clamped number back into the text, so with limits 10 to 99 a typed "5" becomes "10"
// and on_confirm hears 10. The resync in SetValue keeps that rewrite from being heard as on_change
// at the next poll.
bool IntegerPrompt::TakeConfirmed() {
  if (!static_cast<ConfirmingIntegerPrompt*>(prompt_)->TakeConfirmed()) return false;
  SetValue(GetValue());
  return true;
}

namespace {

// Width fields are script units: up to a hundred screens.
bool IsWidth(double width) { return width > 0 && width <= kScriptWidth * 100; }
// Must agree with IsWidth: 640 script units times 100.
const char kWidthLimits[] = "width must be above 0 and at most 64000 in field";

binding::Checked<Prompt*> MakePrompt(const binding::HolderBox& box, binding::LuaTable table) {
  FieldReader fields(table, 1);
  const std::string text = fields.String("text").value_or("");
  const double max_length = fields.Number("max_length").value_or(kDefaultMaxLength);
  const double width = fields.Number("width").value_or(kDefaultPromptWidth);
  fields.CheckFunction("on_change");
  fields.CheckFunction("on_confirm");
  // The negated form refuses NaN as well. A fraction passes and is cut off by the cast below: 16.9
  // becomes 16.
  if (!(max_length >= 1 && max_length <= kMostMaxLength))
    fields.Fail("max_length must be from 1 to 1000000 in field", "max_length");
  if (!IsWidth(width)) fields.Fail(kWidthLimits, "width");
  fields.CheckUnknownFields();
  if (!fields.IsOk()) return fields.Refusal<Prompt*>();
  auto* prompt = new Prompt(box, text, static_cast<int>(max_length), static_cast<float>(width));
  // Callbacks are attached last, as they need the finished widget to hold them.
  fields.HoldFunction("on_change", prompt, "on_change");
  fields.HoldFunction("on_confirm", prompt, "on_confirm");
  return prompt;
}

// An int within the prompt's reach, or the fallback when the field is missing.
int IntegerField(FieldReader* fields, const char* name, int fallback) {
  const std::optional<double> value = fields->Number(name);
  if (!value) return fallback;
  // NaN fails this comparison and is refused. The limit also keeps the rounded result within a
  // 32-bit int.
  if (!(std::fabs(*value) <= 999999999)) {
    fields->Fail("integer between -999999999 and 999999999 expected for field", name);
    // The refusal is already recorded; the fallback only gives the caller a usable int for its
    // remaining checks.
    return fallback;
  }
  // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(*value));
}

binding::Checked<IntegerPrompt*> MakeIntegerPrompt(const binding::HolderBox& box, binding::LuaTable table) {
  FieldReader fields(table, 1);
  const int min = IntegerField(&fields, "min", -999999);
  const int max = IntegerField(&fields, "max", 999999);
  // The default is 0 brought within the limits, so min 5 and max 10 start at 5. std::max keeps the
  // clamp valid when min exceeds max, which is refused only further down.
  const int value = IntegerField(&fields, "value", std::clamp(0, min, std::max(min, max)));
  const double width = fields.Number("width").value_or(kDefaultIntegerPromptWidth);
  fields.CheckFunction("on_change");
  fields.CheckFunction("on_confirm");
  if (min > max) fields.Fail("min must not exceed max in field", "max");
  if (!IsWidth(width)) fields.Fail(kWidthLimits, "width");
  fields.CheckUnknownFields();
  if (!fields.IsOk()) return fields.Refusal<IntegerPrompt*>();
  // A starting value outside the limits is moved to the nearer one, not refused: 50 with max 9
  // starts at 9.
  auto* prompt = new IntegerPrompt(box, std::clamp(value, min, max), min, max, static_cast<float>(width));
  fields.HoldFunction("on_change", prompt, "on_change");
  fields.HoldFunction("on_confirm", prompt, "on_confirm");
  return prompt;
}

}  // namespace
}  // namespace pebble

// Each class gets its factory and own methods first, then the methods shared by all widgets. A new
// script method has to be added here to be callable from Lua.
void RegisterPebbleGuiWidgets(lua_State* L) {
  using namespace pebble;
  binding::Class<Button> button(L, "pebble.Button");
  button.Factory(&MakeButton).Method("OnPress", &Button::OnPress);
  BindWidgetMethods(button);
  binding::Class<Slider> slider(L, "pebble.Slider");
  slider.Factory(&MakeSlider)
      .Method("GetValue", &Slider::GetValue)
      .Method("SetValue", &Slider::SetValue)
      .Method("OnChange", &Slider::OnChange);
  BindWidgetMethods(slider);
  binding::Class<Prompt> prompt(L, "pebble.Prompt");
  prompt.Factory(&MakePrompt)
      .Method("GetText", &Prompt::GetText)
      .Method("SetText", &Prompt::SetText)
      .Method("OnChange", &Prompt::OnChange)
      .Method("OnConfirm", &Prompt::OnConfirm);
  BindWidgetMethods(prompt);
  // OnChange and OnConfirm are inherited, so these member pointers have PromptBase as their class,
  // and the binding has to accept that.
  binding::Class<IntegerPrompt> integer(L, "pebble.IntegerPrompt");
  integer.Factory(&MakeIntegerPrompt)
      .Method("GetValue", &IntegerPrompt::GetValue)
      .Method("SetValue", &IntegerPrompt::SetValue)
      .Method("OnChange", &IntegerPrompt::OnChange)
      .Method("OnConfirm", &IntegerPrompt::OnConfirm);
  BindWidgetMethods(integer);
}

}  // namespace marl
