// The stock menu items: each shows a label and a value side by side, takes the keys
// while the menu is confirmed on it, and writes its result variable (when given)
// whenever the value changes. Their text and prompt looks come from a menu view.
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/widget/Menus.h"

namespace vesk {

class BaseTextPromptFrame;
class MenuView;

// A label and a value frame in a row.
class LabelledMenuItem : public GuiMenuItem {
 protected:
  LabelledMenuItem(const std::string& label, VeskFrame* value, MenuView* view);
  // Deletes the old value frame.
  void SetValueFrame(VeskFrame* value);
  VeskFrame* GetValueFrame() const;

  MenuView* view_;
};

// Asks for a key: confirmed, the next key pressed becomes the value (the cancel key
// keeps the old one, the clear key sets no key).
class KeyPromptMenuItem : public LabelledMenuItem {
 public:
  KeyPromptMenuItem(const std::string& label, VeskKey initial_key, VeskKey cancel_key, VeskKey clear_key,
                    VeskKey* result, MenuView* view);

  VeskKey GetKey() const { return key_; }
  // Keys that may become the value: by default any key but derived and mouse-motion keys.
  virtual bool IsValidKey(const VeskKey& key);

  bool OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int* action) override;
  void OnConfirmationChange(bool is_selected, bool is_confirmed, int* action) override;

 private:
  VeskKey key_;
  VeskKey cancel_key_;
  VeskKey clear_key_;
  VeskKey* result_;
};

// One of a list of strings: the left and right keys step through them while the item
// is selected, and confirming it moves on to the next one.
class StringSelectMenuItem : public LabelledMenuItem {
 public:
  StringSelectMenuItem(const std::string& label, const std::vector<std::string>& options, int initial_index,
                       int* result, MenuView* view);

  int GetIndex() const { return index_; }

  bool OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int* action) override;
  void OnConfirmationChange(bool is_selected, bool is_confirmed, int* action) override;

 private:
  void Step(int delta);

  std::vector<std::string> options_;
  int index_;
  int* result_;
};

// A text prompt that edits while the item is confirmed; the confirm and cancel keys
// end the editing.
class PromptMenuItem : public LabelledMenuItem {
 public:
  bool OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int* action) override;
  // The prompt shows its cursor only while the item is being edited.
  void OnConfirmationChange(bool is_selected, bool is_confirmed, int* action) override;
  const BaseTextPromptFrame* GetPrompt() const { return prompt_; }

 protected:
  PromptMenuItem(const std::string& label, BaseTextPromptFrame* prompt, MenuView* view);
  virtual void StoreResult() = 0;

  BaseTextPromptFrame* prompt_;
};

class StringPromptMenuItem : public PromptMenuItem {
 public:
  StringPromptMenuItem(const std::string& label, const std::string& initial_text, int max_length,
                       std::string* result, MenuView* view);
  const std::string& GetText() const;

 protected:
  void StoreResult() override;

 private:
  std::string* result_;
};

class IntegerPromptMenuItem : public PromptMenuItem {
 public:
  IntegerPromptMenuItem(const std::string& label, int initial_value, int min_value, int max_value,
                        int* result, MenuView* view);
  int GetValue() const;
  // Shows and stores `value` (as the prompt frame takes it).
  void SetValue(int value);

 protected:
  void StoreResult() override;

 private:
  int* result_;
};

}  // namespace vesk
