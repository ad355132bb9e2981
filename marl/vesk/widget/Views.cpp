/*
 * Keeps one process-wide list of views per kind, filled by the view constructors and emptied by
 * the destructors, and holds the default view pointers. ClearGuiViews deletes whatever is still
 * listed, so views must be allocated with new if they are alive by then.
 */
#include "marl/vesk/widget/Views.h"

#include <algorithm>

namespace vesk {

InputBoxView* gDefaultInputBoxView = nullptr;
TextPromptView* gDefaultTextPromptView = nullptr;
ArrowView* gDefaultArrowView = nullptr;
ButtonView* gDefaultButtonView = nullptr;
SliderView* gDefaultSliderView = nullptr;
WindowView* gDefaultWindowView = nullptr;
MenuView* gDefaultMenuView = nullptr;
DialogView* gDefaultDialogView = nullptr;

namespace {

// The views of one kind. Never destroyed, so that views deleted by exit-time clean-ups
// can still unregister.
template <typename View>
std::vector<View*>& Registry() {
  static std::vector<View*>* views = new std::vector<View*>();
  return *views;
}

template <typename View>
void Register(View* view) {
  Registry<View>().push_back(view);
}

// A view deleted by anyone else leaves its list, so that the list never holds a
// dangling pointer.
template <typename View>
void Unregister(View* view) {
  std::vector<View*>& views = Registry<View>();
  views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

// The loop ends because each destructor takes its view out of the list through Unregister. No
// iterator is held across a delete, as the erase would invalidate it.
template <typename View>
void DeleteAll() {
  std::vector<View*>& views = Registry<View>();
  while (!views.empty()) delete views.front();
}

}  // namespace

#define VESK_VIEW_REGISTRATION(View)        \
  View::View() { Register<View>(this); }    \
  View::~View() { Unregister<View>(this); } \
  int GetNum##View##s() { return static_cast<int>(Registry<View>().size()); }

// A new kind needs a line here and its own DeleteAll in ClearGuiViews, or its views stay alive.
VESK_VIEW_REGISTRATION(InputBoxView)
VESK_VIEW_REGISTRATION(TextPromptView)
VESK_VIEW_REGISTRATION(ArrowView)
VESK_VIEW_REGISTRATION(ButtonView)
VESK_VIEW_REGISTRATION(SliderView)
VESK_VIEW_REGISTRATION(WindowView)
VESK_VIEW_REGISTRATION(MenuView)
VESK_VIEW_REGISTRATION(DialogView)

#undef VESK_VIEW_REGISTRATION

void ClearGuiViews() {
  DeleteAll<InputBoxView>();
  DeleteAll<TextPromptView>();
  DeleteAll<ArrowView>();
  DeleteAll<ButtonView>();
  DeleteAll<SliderView>();
  DeleteAll<WindowView>();
  DeleteAll<MenuView>();
  DeleteAll<DialogView>();
  // The defaults were registered like other views and are deleted by now, so these pointers would
  // dangle.
  gDefaultInputBoxView = nullptr;
  gDefaultTextPromptView = nullptr;
  gDefaultArrowView = nullptr;
  gDefaultButtonView = nullptr;
  gDefaultSliderView = nullptr;
  gDefaultWindowView = nullptr;
  gDefaultMenuView = nullptr;
  gDefaultDialogView = nullptr;
}

}  // namespace vesk
