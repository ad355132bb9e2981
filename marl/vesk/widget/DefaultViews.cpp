/*
 * Supplies paddings and drawing for the stock widgets. In the padded widgets OnResize reserves the
 * pixels that Render later fills with borders and bevels, so the two must agree; the button takes
 * both from ButtonPaddings for that reason. Render paints from back to front: box or selection
 * first, then the child frames, then marks such as the cursor or the focus outline. Apart from the
 * prompt's blink timer, which belongs to the caller, drawing changes no state.
 */
#include "marl/vesk/widget/DefaultViews.h"

#include <algorithm>
#include <vector>

#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/TextRenderer.h"

namespace vesk {

namespace {

const Color kDarkGrey(0.2f, 0.2f, 0.2f, 1);
const Color kFocusBlue(0, 0, 1, 1);
const Color kBevelShadow(0.5f, 0.5f, 0.5f, 1);
const Color kFace(0.9f, 0.9f, 0.9f, 1);
const Color kPressedFace(0.75f, 0.75f, 0.77f, 1);
const Color kTrack(0.7f, 0.7f, 0.7f, 1);
const Color kWindowLight(0.9f, 0.9f, 0.95f, 1);
const Color kWindowDark(0.6f, 0.6f, 0.7f, 1);
const Color kWindowBackground(0.8f, 0.8f, 0.8f, 1);
const Color kMenuSelectionInFocus(0.55f, 0.55f, 0.9f, 1);
const Color kMenuSelection(0.7f, 0.7f, 0.95f, 1);
const Color kPromptText(0, 0, 0.5f, 1);
const Color kPromptCursor(0, 0, 0.75f, 1);
const Color kPromptSelection(0.6f, 0.6f, 1, 1);
constexpr float kTextSize = 0.025f;
// Both factors go through WindowFraction: with a smaller window side of 768 pixels the bevel is 2
// (2.304 cut) and the slider 23 (23.04 cut).
constexpr float kBevelFactor = 0.003f;
constexpr float kSliderThicknessFactor = 0.03f;

// A size given as a fraction of the window's smaller side.
int WindowFraction(float fraction) {
  return Trunc(std::min(CurrentWindowWidth(), CurrentWindowHeight()) * static_cast<double>(fraction));
}

void RenderIfVisible(const VeskFrame* frame) {
  if (frame != nullptr && frame->IsVisible()) frame->Render();
}

// A raised box: outlined in the border colour, lit inside, with shadowed bevels of
// `left` pixels on the top-left and `right` pixels on the bottom-right, and the face
// between them.
void RenderRaisedBox(int x1, int y1, int x2, int y2, int left, int right, const Color& face) {
  DrawRectangle(x1, y1, x2, y2, kDarkGrey);
  FillRectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kWhite);
  SetColor(kBevelShadow);
  FillRectangle(x1 + left, y2 - right + 1, x2 - 1, y2 - 1);
  FillTriangle(x1 + 1, y2, x1 + left, y2 - right + 1, x1 + left, y2);
  FillRectangle(x2 - right + 1, y1 + left, x2 - 1, y2 - 1);
  FillTriangle(x2 - right + 1, y1 + left, x2, y1 + 1, x2, y1 + left);
  FillRectangle(x1 + left, y1 + left, x2 - right, y2 - right, face);
}

// The default button's paddings.
void ButtonPaddings(bool is_down, int* left, int* top, int* right, int* bottom) {
  int bevel = WindowFraction(kBevelFactor);
  // Going down moves one pixel from the right and bottom to the left and top. With a bevel of 2
  // the paddings are 3 and 4 when up, 4 and 3 when down: the sum stays 7, so the content shifts
  // but the button keeps its size.
  int down = is_down ? 1 : 0;
  *left = *top = bevel + 1 + down;
  *right = *bottom = bevel + 2 - down;
}

}  // namespace

void DefaultInputBoxView::OnResize(int, int, int* left, int* top, int* right, int* bottom) {
  *left = *top = *right = *bottom = 1;
}

void DefaultInputBoxView::Render(int x1, int y1, int x2, int y2, const VeskFrame* padded_content) {
  DrawRectangle(x1, y1, x2, y2, kDarkGrey);
  FillRectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kWhite);
  RenderIfVisible(padded_content);
}

DefaultTextPromptView::DefaultTextPromptView(Font* font)
    : DefaultTextPromptView(TextStyle(kPromptText, kTextSize, font, 0), kPromptCursor, kPromptSelection) {}

DefaultTextPromptView::DefaultTextPromptView(const TextStyle& style, const Color& cursor_color,
                                             const Color& selection_color)
    : style_(style), cursor_color_(cursor_color), selection_color_(selection_color) {}

void DefaultTextPromptView::OnResize(int, int, const TextFrame* text, int* left, int* top, int* right,
                                     int* bottom) {
  // Left and right together add the width of one '|', which leaves room for the cursor behind the
  // last character. With a 3-pixel '|' and 50 pixels of text the frame is 53 wide, and the cursor
  // at offset 50 fills its last 3 pixels.
  const TextRenderer* renderer = text->GetRenderer();
  *left = 1;
  *top = *bottom = 0;
  *right = renderer != nullptr ? renderer->GetCharWidth('|', true, true) - 1 : 0;
}

// Full until 400, fading out until 500, hidden until 900, then fading in again: 450 and 950 both
// give 0.5. The caller keeps t below 1000, where the cycle starts over.
float DefaultTextPromptView::GetCursorAlpha(int t) {
  if (t <= 400) return 1;
  if (t <= 500) return 1 - (t - 400) / 100.0f;
  if (t <= 900) return 0;
  return (t - 900) / 100.0f;
}

void DefaultTextPromptView::Render(int x1, int y1, int, int y2, int cursor_pos, int* cursor_timer,
                                   int selection_start, int selection_end, bool is_in_focus,
                                   const TextFrame* text) {
  *cursor_timer %= 1000;
  TextRenderer* renderer = text->GetRenderer();
  if (renderer == nullptr) return;
  // Offsets of the character boundaries from the text's left edge.
  const std::string& chars = text->GetText();
  int length = static_cast<int>(chars.size());
  // One more entry than characters, so that the position after the last one has an offset too.
  // Widths of 5, 6 and 5 give 0, 5, 11, 16.
  std::vector<int> offsets(length + 1, 0);
  for (int i = 0; i < length; ++i) {
    // The cast keeps characters above 127 from turning into negative codes where char is signed.
    offsets[i + 1] =
        offsets[i] + renderer->GetCharWidth(static_cast<unsigned char>(chars[i]), i == 0, i == length - 1);
  }
  // Clamps the position, so a cursor or selection end outside the text cannot index past the
  // offsets.
  auto offset = [&](int pos) { return offsets[std::min(std::max(pos, 0), length)]; };
  if (selection_start != selection_end) {
    // The end position is exclusive, hence the -1: with the offsets 0, 5, 11, 16, selecting 1 to 3
    // fills pixels 5 to 15 of the text. Drawn before the text, which would otherwise be covered.
    FillRectangle(text->GetX() + offset(selection_start), y1, text->GetX() + offset(selection_end) - 1, y2,
                  selection_color_);
  }
  RenderIfVisible(text);
  if (is_in_focus) {
    Color cursor = cursor_color_;
    cursor.alpha = GetCursorAlpha(*cursor_timer);
    renderer->Print(x1 + offset(cursor_pos), y1, "|", cursor);
  }
}

void DefaultArrowView::OnResize(int rec_w, int rec_h, int, int* width, int* height) {
  *width = *height = std::min(rec_w, rec_h);
}

void DefaultArrowView::Render(int x1, int y1, int x2, int y2, int direction) {
  // Measured from the width alone, which is enough because OnResize asks for a square. A side of
  // 20 gives 7.5, cut to 7.
  int e = Trunc((x2 - x1 + 1) * 0.35 + 0.5);
  int cx = x1 + (x2 - x1) / 2 + 1;
  int cy = y1 + (y2 - y1) / 2 + 1;
  SetColor(kBlack);
  // Directions run clockwise from 0, which points up: 1 is right, 2 down, 3 left. Other values
  // draw nothing.
  switch (direction) {
    case 0:
      FillTriangle(cx + e + 1, cy + e, cx - e - 1, cy + e, cx, cy - e - 2);
      break;
    case 1:
      FillTriangle(cx - e - 1, cy + e + 1, cx - e - 1, cy - e - 1, cx + e + 1, cy);
      break;
    case 2:
      FillTriangle(cx - e - 1, cy - e - 1, cx + e + 1, cy - e - 1, cx, cy + e + 1);
      break;
    case 3:
      FillTriangle(cx + e, cy - e - 1, cx + e, cy + e + 1, cx - e - 2, cy);
      break;
    default:
      break;
  }
}

void DefaultButtonView::OnResize(int, int, bool is_down, int* left, int* top, int* right, int* bottom) {
  ButtonPaddings(is_down, left, top, right, bottom);
}

void DefaultButtonView::Render(int x1, int y1, int x2, int y2, bool is_down, bool is_primary_focus,
                               const VeskFrame* padded_content) {
  int left, top, right, bottom;
  ButtonPaddings(is_down, &left, &top, &right, &bottom);
  if (is_down) {
    DrawRectangle(x1, y1, x2, y2, kDarkGrey);
    FillRectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kBevelShadow);
    // Left also serves as the top inset and right as the bottom one, since ButtonPaddings sets
    // each pair equal.
    FillRectangle(x1 + left, y1 + left, x2 - right, y2 - right, kPressedFace);
  } else {
    RenderRaisedBox(x1, y1, x2, y2, left, right, kFace);
  }
  RenderIfVisible(padded_content);
  if (is_primary_focus) {
    DrawRectangle(x1, y1, x2, y2, kFocusBlue);
    // Runs one pixel outside the face, and comes after the content so that nothing paints over it.
    DrawDottedRectangle(x1 + left - 1, y1 + left - 1, x2 - right + 1, y2 - right + 1);
  }
}

int DefaultSliderView::GetThickness(int, int, bool) {
  // The lower bound keeps the slider at least 2 pixels thick in a very small window.
  return std::max(WindowFraction(kSliderThicknessFactor), 2);
}

int DefaultSliderView::GetMinTabLength(int width, int height, bool is_horizontal) {
  // Six pixels along the slider's axis, or the whole length when that is shorter: a length of 4
  // gives 4.
  return std::min(6, is_horizontal ? width : height);
}

void DefaultSliderView::Render(int x1, int y1, int x2, int y2, bool is_horizontal, bool, int tab_x1,
                               int tab_y1, int tab_x2, int tab_y2, const VeskFrame* dec_button,
                               const VeskFrame* inc_button) {
  RenderIfVisible(dec_button);
  RenderIfVisible(inc_button);
  int track_x1 = x1, track_y1 = y1, track_x2 = x2, track_y2 = y2;
  if (is_horizontal) {
    // Both buttons must exist, since their sizes are read here without a null check. From 0 to 99
    // with two 20-pixel buttons the track covers 20 to 79.
    track_x1 = x1 + dec_button->GetWidth();
    track_x2 = x2 - inc_button->GetWidth();
    // The tab grows by a pixel at both ends of its axis, so its outline lies over the neighbouring
    // pixels instead of taking up the tab's own length.
    --tab_x1;
    ++tab_x2;
  } else {
    track_y1 = y1 + dec_button->GetHeight();
    track_y2 = y2 - inc_button->GetHeight();
    --tab_y1;
    ++tab_y2;
  }
  FillRectangle(track_x1, track_y1, track_x2, track_y2, kTrack);
  // Limits the bevel to half the tab's inner size, so that opposite bevels cannot cross. A 6-pixel
  // tab, grown to 0-7, has (7 - 2) / 2 = 2, which leaves columns 2-5 for the face.
  int bevel =
      std::min(WindowFraction(kBevelFactor) + 2, std::min(tab_x2 - tab_x1 - 2, tab_y2 - tab_y1 - 2) / 2);
  RenderRaisedBox(tab_x1, tab_y1, tab_x2, tab_y2, bevel, bevel, kFace);
  SetColor(kDarkGrey);
  if (is_horizontal) {
    // The track's long edges are drawn after the tab, so they run unbroken across it.
    DrawLine(track_x1, track_y1, track_x2, track_y1);
    DrawLine(track_x1, track_y2, track_x2, track_y2);
  } else {
    DrawLine(track_x1, track_y1, track_x1, track_y2);
    DrawLine(track_x2, track_y1, track_x2, track_y2);
  }
}

TextStyle DefaultWindowView::GetTitleStyle() { return TextStyle(kBlack, kTextSize, font_, 0); }

// The content's 3 pixels match the three nested outlines that Render draws around it.
void DefaultWindowView::OnResize(int, int, bool, Paddings* title, Paddings* content) {
  *title = Paddings{2, 2, 0, 0};
  *content = Paddings{3, 3, 3, 3};
}

void DefaultWindowView::Render(int x1, int y1, int x2, int y2, const VeskFrame* title,
                               const VeskFrame* content) {
  // Without a title e is 0 and the three outlines simply nest. With a title 20 pixels high the
  // inner two start at y1 + 21 and y1 + 22, below the title bar, while the outer one encloses
  // both.
  int e = title != nullptr ? title->GetHeight() : 0;
  if (title != nullptr) {
    // The title bar darkens over its first quarter and lightens over the rest; both gradients meet
    // at y1 + e / 4 in the same colour, so no seam shows.
    FillGradient(x1 + 1, x2, y1 + 1, kWindowLight, y1 + e / 4, kWindowDark);
    FillGradient(x1 + 1, x2, y1 + e / 4, kWindowDark, y1 + e + 1, kWindowLight);
  }
  DrawRectangle(x1, y1, x2, y2, kWindowDark);
  DrawRectangle(x1 + 1, y1 + e + 1, x2 - 1, y2 - 1, kWindowLight);
  DrawRectangle(x1 + 2, y1 + e + 2, x2 - 2, y2 - 2, kWindowDark);
  FillRectangle(x1 + 3, y1 + e + 3, x2 - 3, y2 - 3, kWindowBackground);
  RenderIfVisible(title);
  RenderIfVisible(content);
}

TextStyle DefaultMenuView::GetTextStyle() { return TextStyle(kBlack, kTextSize, font_, 0); }

void DefaultMenuView::OnResize(int, int, Paddings* item) { *item = Paddings{1, 1, 1, 1}; }

void DefaultMenuView::Render(int, int, int, int, int sel_x1, int sel_y1, int sel_x2, int sel_y2,
                             bool is_in_focus, const std::vector<const VeskFrame*>& visible_items) {
  // An empty rectangle means no selection.
  if (sel_x1 <= sel_x2 && sel_y1 <= sel_y2) {
    // Painted before the items so that their text stays on top; the stronger colour shows that the
    // menu has the focus.
    FillRectangle(sel_x1, sel_y1, sel_x2, sel_y2, is_in_focus ? kMenuSelectionInFocus : kMenuSelection);
  }
  for (const VeskFrame* item : visible_items) RenderIfVisible(item);
}

TextStyle DefaultDialogView::GetTextStyle() { return TextStyle(kBlack, kTextSize, font_, 0); }

TextStyle DefaultDialogView::GetButtonTextStyle() {
  return TextStyle(Color(0, 0, 0.25f, 1), kTextSize, font_, 0);
}

void DefaultDialogView::GetPadding(float* left, float* top, float* right, float* bottom) {
  *left = *top = *right = *bottom = 0.02f;
}

}  // namespace vesk
