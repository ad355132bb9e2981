// Text frames and fancy text frames laid out with the stand-in font (10 x 12 pixels
// per character in a 480-pixel-high window).
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/widget/FancyTextFrame.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/graphics/TextRenderer.h"

namespace widgettest {
namespace {

using vesk::FancyTextFrame;
using vesk::TextFrame;

constexpr int kLine = StandInFont::kLineHeight;

// The markers are separate literals because a hex escape takes in all hex digits that follow:
// written as one literal, "\x01C00" would be a single character.
std::string Tag(const std::string& commands) { return "\x01" + commands + "\x01"; }

class TextFrameTest : public WidgetTest {
 protected:
  // Lays the frame out alone, offered the given size.
  template <typename Frame>
  Frame* LayOut(Frame* frame, int width = 640, int height = 480) {
    // The size has to be known before the frame is placed. The frame stays the caller's; most
    // tests keep it on the stack.
    frame->UpdateSize(width, height);
    frame->SetPosition(100, 50, 0, 0, 639, 479);
    return frame;
  }
  // The runs of a fancy text frame, in child order.
  std::vector<const TextFrame*> Runs(const FancyTextFrame& frame) {
    std::vector<const TextFrame*> runs;
    // Id 0 ends the list. The cast relies on the children being text frames, and a later layout
    // may replace them, so the pointers must be collected anew.
    for (vesk::ListId id = frame.GetFirstChildId(); id != 0; id = frame.GetNextChildId(id)) {
      runs.push_back(static_cast<const TextFrame*>(frame.GetChild(id)));
    }
    return runs;
  }
};

TEST_F(TextFrameTest, EmptyTextIsOneLineHighAndNoWidth) {
  TextFrame frame("", Style());
  LayOut(&frame);
  EXPECT_EQ(0, frame.GetWidth());
  EXPECT_EQ(kLine, frame.GetHeight());
  ASSERT_NE(nullptr, frame.GetRenderer());
  // The style's size is a share of the window's height: 0.025 x 480.
  EXPECT_EQ(12, frame.GetRenderer()->GetSize());
}

TEST_F(TextFrameTest, SizeFollowsTextAndWindow) {
  TextFrame frame("abc", Style());
  EXPECT_EQ(nullptr, frame.GetRenderer());
  LayOut(&frame, 5, 5);
  // Plain text ignores the 5 pixels it is offered and keeps its full width.
  EXPECT_EQ(30, frame.GetWidth());
  frame.SetText("abcd");
  LayOut(&frame, 5, 5);
  EXPECT_EQ(40, frame.GetWidth());
  // A bigger window asks for bigger glyphs.
  window_->SetClientSize(1280, 960);
  // The frame is not in the window, so the test has to pass the new size on itself.
  frame.OnWindowResize(1280, 960);
  LayOut(&frame, 5, 5);
  EXPECT_EQ(24, frame.GetRenderer()->GetSize());
  // One renderer, not two: the one of size 12 was given back when the frame took that of size 24.
  EXPECT_EQ(1, font_->GetNumRenderers());
}

TEST_F(TextFrameTest, SameStyleSharesOneRenderer) {
  TextFrame a("a", Style()), b("b", Style());
  vesk::TextStyle underlined = Style();
  underlined.flags = vesk::kTextUnderline;
  TextFrame c("c", underlined);
  LayOut(&a);
  LayOut(&b);
  LayOut(&c);
  EXPECT_EQ(a.GetRenderer(), b.GetRenderer());
  // The flags are part of what a renderer is shared by, so underlining needs a second one.
  EXPECT_NE(a.GetRenderer(), c.GetRenderer());
  EXPECT_EQ(2, font_->GetNumRenderers());
}

TEST_F(TextFrameTest, NoWindowHeightMeansNoRenderer) {
  // With a height of 0 the glyph size is 0 too, so there is nothing to render with and even the
  // line height is gone.
  window_->SetClientSize(0, 0);
  TextFrame frame("abc", Style());
  LayOut(&frame);
  EXPECT_EQ(nullptr, frame.GetRenderer());
  EXPECT_EQ(0, frame.GetWidth());
  EXPECT_EQ(0, frame.GetHeight());
}

TEST_F(TextFrameTest, FancyTextHasAnEmptyMiddleLine) {
  FancyTextFrame frame("a\n\nb", Style());
  LayOut(&frame);
  EXPECT_EQ(3, frame.GetNumLines());
  EXPECT_EQ(10, frame.GetWidth());
  EXPECT_EQ(3 * kLine, frame.GetHeight());
  std::vector<const TextFrame*> runs = Runs(frame);
  ASSERT_EQ(3u, runs.size());
  // The empty line keeps a run of its own, without text but 12 pixels high, which pushes the last
  // line down.
  EXPECT_EQ("", runs[1]->GetText());
  EXPECT_EQ(50 + kLine, runs[1]->GetY());
  EXPECT_EQ(50 + 2 * kLine, runs[2]->GetY());
}

TEST_F(TextFrameTest, FancyTextWrapsAtTheSpace) {
  FancyTextFrame frame("hello world", Style());
  LayOut(&frame, 70, 480);
  ASSERT_EQ(2, frame.GetNumLines());
  // Seven characters fit, so the line breaks after "hello". The space at the break belongs to
  // neither run and adds no width.
  EXPECT_EQ(50, frame.GetWidth());
  std::vector<const TextFrame*> runs = Runs(frame);
  ASSERT_EQ(2u, runs.size());
  EXPECT_EQ("hello", runs[0]->GetText());
  EXPECT_EQ("world", runs[1]->GetText());
  // The text is kept; only the layout breaks it.
  EXPECT_EQ("hello world", frame.GetText());
}

TEST_F(TextFrameTest, FancyTextHyphenatesALongWord) {
  FancyTextFrame frame("abcdefgh", Style());
  LayOut(&frame, 55, 480);
  std::vector<const TextFrame*> runs = Runs(frame);
  ASSERT_EQ(2u, runs.size());
  // Five characters fit in 55 pixels and the hyphen needs one of them, leaving four letters.
  EXPECT_EQ("abcd-", runs[0]->GetText());
  EXPECT_EQ("efgh", runs[1]->GetText());
}

TEST_F(TextFrameTest, WithoutSoftReturnsLinesStayLong) {
  FancyTextFrame frame("hello world", false, 0.5f, Style());
  LayOut(&frame, 70, 480);
  EXPECT_EQ(1, frame.GetNumLines());
  // All 11 characters stay on one line, past the 70 pixels offered.
  EXPECT_EQ(110, frame.GetWidth());
}

TEST_F(TextFrameTest, ColourTagsColourTheRuns) {
  FancyTextFrame frame("a" + Tag("C00ff00") + "b" + Tag("C00ff0080") + "c", Style());
  LayOut(&frame);
  std::vector<const TextFrame*> runs = Runs(frame);
  ASSERT_EQ(3u, runs.size());
  EXPECT_TRUE(SameColor(vesk::kBlack, runs[0]->GetStyle().color));
  EXPECT_TRUE(SameColor(vesk::Color(0, 1, 0, 1), runs[1]->GetStyle().color));
  // Two more digits after the six of the colour give the alpha, here 0x80 = 128; without them it
  // is 1.
  EXPECT_FLOAT_EQ(128 / 255.0f, runs[2]->GetStyle().color.alpha);
}

TEST_F(TextFrameTest, MarkupErrorsShowNothingUntilTheTextChanges) {
  FancyTextFrame frame("ok", Style());
  LayOut(&frame);
  EXPECT_EQ(1, frame.GetNumChildren());
  // Five digits do not make a colour. The error hides the whole text, even the "a" before the tag.
  frame.SetText("a" + Tag("C00ff0") + "b");
  LayOut(&frame);
  EXPECT_EQ(0, frame.GetNumChildren());
  EXPECT_EQ(0, frame.GetWidth());
  EXPECT_EQ(0, frame.GetHeight());
  frame.SetText("fine");
  LayOut(&frame);
  EXPECT_EQ(40, frame.GetWidth());
  EXPECT_EQ(kLine, frame.GetHeight());
}

TEST_F(TextFrameTest, SizeTagScalesTheBaseSize) {
  FancyTextFrame frame("a" + Tag("S2") + "b", Style());
  LayOut(&frame);
  std::vector<const TextFrame*> runs = Runs(frame);
  ASSERT_EQ(2u, runs.size());
  // Twice the base size of 0.025, which gives 24 pixels in a 480-pixel window.
  EXPECT_FLOAT_EQ(0.05f, runs[1]->GetStyle().size);
  EXPECT_EQ(24, runs[1]->GetRenderer()->GetSize());
}

TEST_F(TextFrameTest, JustifyTagMovesTheLinesAfterIt) {
  // Lines of different widths, so that the justification multiplies a real gap; a
  // justification beyond the line's range right-justifies instead of overflowing.
  for (const char* tag : {"J1", "J99999999999"}) {
    SCOPED_TRACE(tag);
    FancyTextFrame frame("abcd\n" + Tag(tag) + "ab\ncd", true, 0, Style());
    LayOut(&frame);
    std::vector<const TextFrame*> runs = Runs(frame);
    ASSERT_EQ(3u, runs.size());
    // This line fills the frame, so it would start at 100 under any justification.
    EXPECT_EQ(100, runs[0]->GetX());
    // Right-justified in a 40-pixel-wide frame.
    EXPECT_EQ(120, runs[1]->GetX());
    EXPECT_EQ(120, runs[2]->GetX());
  }
  // Without the tag, the lines are left-justified as asked.
  FancyTextFrame plain("abcd\nab", true, 0, Style());
  LayOut(&plain);
  EXPECT_EQ(100, Runs(plain)[1]->GetX());
}

TEST_F(TextFrameTest, CentredLinesAndRunsInARow) {
  // The tag starts a new run in the middle of the second line without changing its width.
  FancyTextFrame frame("abcd\na" + Tag("B") + "b", Style());
  LayOut(&frame);
  std::vector<const TextFrame*> runs = Runs(frame);
  ASSERT_EQ(3u, runs.size());
  // The second line is 20 wide, centred in 40.
  EXPECT_EQ(110, runs[1]->GetX());
  EXPECT_EQ(120, runs[2]->GetX());
  EXPECT_EQ(runs[1]->GetY(), runs[2]->GetY());
}

TEST_F(TextFrameTest, RunsShareABaseline) {
  // Real glyph metrics: a double-size run has a larger ascent.
  vesk::Font* real = vesk::Font::Load(vesk::InputStream(kDejaVuSans));
  ASSERT_NE(nullptr, real);
  {
    vesk::TextStyle style(vesk::kBlack, 0.025f, real, 0);
    FancyTextFrame frame("a" + Tag("S2") + "b", style);
    LayOut(&frame);
    std::vector<const TextFrame*> runs = Runs(frame);
    ASSERT_EQ(2u, runs.size());
    int small_ascent = runs[0]->GetRenderer()->GetAscent();
    int big_ascent = runs[1]->GetRenderer()->GetAscent();
    ASSERT_GT(big_ascent, small_ascent);
    // The smaller run moves down by the difference of the ascents, while the bigger one stays at
    // the top of the line.
    EXPECT_EQ(runs[0]->GetY() + small_ascent, runs[1]->GetY() + big_ascent);
    EXPECT_EQ(50, runs[1]->GetY());
    EXPECT_EQ(runs[1]->GetHeight(), frame.GetHeight());
  }
  delete real;
}

TEST_F(TextFrameTest, FontTagAcceptsOnlyLiveFonts) {
  // Declared before the frame, so it is also destroyed after it.
  StandInFont other;
  other.SetAdvance('x', 30);
  std::string address =
      vesk::Format("%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&other)));
  FancyTextFrame frame("x" + Tag("F" + address) + "x", Style());
  LayOut(&frame);
  // 10 pixels from the first font and 30 from the other.
  EXPECT_EQ(40, frame.GetWidth());
  // One more digit makes the address sixteen times as large, where no font lives, and the tag
  // counts as a markup error.
  frame.SetText("x" + Tag("F" + address + "0") + "x");
  LayOut(&frame);
  EXPECT_EQ(0, frame.GetNumChildren());
  // Give the renderers back before the font goes.
  frame.SetText("");
  LayOut(&frame);
  EXPECT_EQ(0, other.GetNumRenderers());
}

TEST_F(TextFrameTest, LayoutsReleaseTheirMeasuringRenderers) {
  FancyTextFrame frame("a" + Tag("S3") + "b" + Tag("S1") + "c", Style());
  LayOut(&frame, 200, 100);
  // Two styles in use by the runs; the measuring references are gone.
  EXPECT_EQ(2, font_->GetNumRenderers());
  frame.SetText("plain");
  LayOut(&frame, 200, 100);
  // A measuring reference left over from the S3 size would keep its renderer alive and show up
  // here as a second one.
  EXPECT_EQ(1, font_->GetNumRenderers());
}

TEST(TextFrameDeathTest, StylesNeedAFont) {
  // The constructors refuse a style without a font at once, before any layout. The expected text
  // is the asserted expression itself, so rewording the assertion breaks this test.
  ExpectAssertion([] { TextFrame frame("x", vesk::TextStyle()); }, "style.font != 0");
  ExpectAssertion([] { FancyTextFrame frame("x", vesk::TextStyle()); }, "style.font != 0");
  ExpectAssertion([] { FancyTextFrame frame("x", false, 0, vesk::TextStyle()); }, "style.font != 0");
}

}  // namespace
}  // namespace widgettest
