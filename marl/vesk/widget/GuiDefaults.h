// The default widget style: the default text style and one default view of each kind
// (the gDefault...View pointers of Views.h).
#pragma once

#include "marl/vesk/widget/TextStyle.h"
#include "marl/vesk/widget/Views.h"

namespace vesk {

// Black, 0.025 of the window height, the default font, no style bits.
extern TextStyle gDefaultTextStyle;

// Deletes every registered view, then makes the default style and views for the font
// (which may be null until a font is loaded). Widgets built before keep pointers to
// the deleted views, so widgets are built after the last call.
void InitGuiDefaults(Font* font);

}  // namespace vesk
