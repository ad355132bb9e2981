// Buttons, sliders and prompts for scripts (see PebbleGui.h for what every widget has):
//   pebble.Button(label, [hotkey])  :OnPress(f)  f() when a press completes (click, the
//                                   hot key by the library's key names, Enter or Space
//                                   while focused)
//   pebble.Slider{ min = 0, max = 1, value = min, step = (max - min) / 100,
//                  vertical = false, length = 200, on_change = f }
//                                   :GetValue() :SetValue(v) :OnChange(f)  f(value)
//   pebble.Prompt{ text = "", max_length = 64, width = 200, on_change =, on_confirm = }
//                                   :GetText() :SetText(s) :OnChange(f) :OnConfirm(f)  f(text)
//   pebble.IntegerPrompt{ value = 0, min = -999999, max = 999999, width = 100, on_change =,
//                  on_confirm = }   :GetValue() :SetValue(n) :OnChange(f) :OnConfirm(f)  f(n)
// Slider values are min + k * step, clamped to max. on_change hears changes made by the
// player, not those of SetValue/SetText; on_confirm hears Enter.
#pragma once

#include <string>

#include "marl/core/script/PebbleGui.h"

namespace vesk {
class ButtonWidget;
class SliderFrame;
class BaseTextPromptFrame;
}  // namespace vesk

namespace marl {
namespace pebble {

class Button : public Widget {
 public:
  Button(const binding::HolderBox& box, vesk::ButtonWidget* button);
  void OnPress(binding::LuaFunction f) { Hold("on_press", f); }
  void Poll(std::vector<GuiEvent>* events) override;

 private:
  vesk::ButtonWidget* button_;
};

class Slider : public Widget {
 public:
  Slider(const binding::HolderBox& box, bool is_vertical, float length, double min, double step, int steps,
         int position);
  double GetValue() const;
  void SetValue(double value);
  void OnChange(binding::LuaFunction f) { Hold("on_change", f); }
  void Poll(std::vector<GuiEvent>* events) override;

 private:
  vesk::SliderFrame* slider_;
  double min_, step_, max_;
  int last_position_;
};

// Both prompts: the text, confirmation by Enter, change and confirm callbacks.
class PromptBase : public Widget {
 public:
  void OnChange(binding::LuaFunction f) { Hold("on_change", f); }
  void OnConfirm(binding::LuaFunction f) { Hold("on_confirm", f); }
  void Poll(std::vector<GuiEvent>* events) override;

 protected:
  PromptBase(const binding::HolderBox& box, vesk::BaseTextPromptFrame* prompt, float width);
  virtual GuiValue CurrentValue() const = 0;
  // Whether Enter was pressed since the last call.
  virtual bool TakeConfirmed() = 0;
  // After a script's change, which no callback hears.
  void Resync();

  vesk::BaseTextPromptFrame* prompt_;
  std::string last_text_;
};

class Prompt : public PromptBase {
 public:
  Prompt(const binding::HolderBox& box, const std::string& text, int max_length, float width);
  std::string GetText() const;
  void SetText(const std::string& text);

 protected:
  GuiValue CurrentValue() const override;
  bool TakeConfirmed() override;
};

class IntegerPrompt : public PromptBase {
 public:
  IntegerPrompt(const binding::HolderBox& box, int value, int min_value, int max_value, float width);
  // Always within the limits, whatever the text shows while it is typed.
  int GetValue() const;
  // Clamped to the limits.
  void SetValue(int value);

 protected:
  GuiValue CurrentValue() const override;
  // On Enter the text is put within the limits too.
  bool TakeConfirmed() override;

 private:
  int min_value_;
  int max_value_;
};

}  // namespace pebble
}  // namespace marl
