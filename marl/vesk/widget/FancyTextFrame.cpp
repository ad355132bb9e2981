/*
 * Lays out marked-up text as positioned TextFrame children. RecomputeSize wraps the text to the
 * recommended width if soft returns are on, splits the result into lines of runs, makes and
 * measures a child for each run, and then places the runs. The offsets it leaves in line_runs_ are
 * what SetPosition adds to the frame's own screen position, so a layout has to come before
 * positioning. Changing the text or the justification only marks the size dirty; the runs are
 * rebuilt by the next RecomputeSize.
 */
#include "marl/vesk/widget/FancyTextFrame.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/widget/FancyTextLayout.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/graphics/Font.h"
#include "marl/vesk/graphics/TextRenderer.h"

namespace vesk {

namespace {

// The address is spelled out in the text, so Font::IsLive sees it as a plain pointer before
// anything treats it as a Font. An address that is not live gives null, which the markup reader
// turns into a markup error.
Font* ResolveLiveFont(uintptr_t address) {
  const void* pointer = reinterpret_cast<const void*>(address);
  return Font::IsLive(pointer) ? static_cast<Font*>(const_cast<void*>(pointer)) : nullptr;
}

// The renderers used to measure one layout, acquired on first use of a style and all
// released at the end of the layout.
class MeasuringRenderers {
 public:
  MeasuringRenderers() = default;
  // Not copyable, because the destructor of a copy would release the same renderers a second time.
  MeasuringRenderers(const MeasuringRenderers&) = delete;
  MeasuringRenderers& operator=(const MeasuringRenderers&) = delete;
  ~MeasuringRenderers() {
    for (const auto& entry : renderers_) {
      if (entry.second != nullptr)
        std::get<0>(entry.first)->ReleaseRenderer(std::get<1>(entry.first), std::get<2>(entry.first));
    }
  }

  // Asked several times for every character, mostly in the style of the one before:
  // that style's renderer is kept at hand.
  TextRenderer* Get(const TextStyle& style) {
    // has_last_ is needed because null is a valid remembered result. Colour is not compared, as it
    // is not part of the key either: styles that differ only in colour share a renderer.
    if (has_last_ && style.font == last_style_.font && style.size == last_style_.size &&
        style.flags == last_style_.flags) {
      return last_renderer_;
    }
    int pixel_size = TextPixelSize(style.size, CurrentWindowHeight());
    Key key(style.font, pixel_size, style.flags);
    auto found = renderers_.find(key);
    TextRenderer* renderer = nullptr;
    if (found != renderers_.end()) {
      renderer = found->second;
    } else {
      renderer = pixel_size > 0 ? style.font->AddRenderer(pixel_size, style.flags) : nullptr;
      // Null is stored too, so AddRenderer is called at most once per key and the destructor's
      // releases match the renderers acquired.
      renderers_[key] = renderer;
    }
    last_style_ = style;
    has_last_ = true;
    last_renderer_ = renderer;
    return renderer;
  }

 private:
  using Key = std::tuple<Font*, int, int>;
  std::map<Key, TextRenderer*> renderers_;
  bool has_last_ = false;
  TextStyle last_style_;
  TextRenderer* last_renderer_ = nullptr;
};

int RunWidth(const TextFrame* frame, bool is_first, bool is_last) {
  const TextRenderer* renderer = frame->GetRenderer();
  return renderer != nullptr ? renderer->GetTextWidth(frame->GetText(), is_first, is_last) : 0;
}

int RunAscent(const TextFrame* frame) {
  const TextRenderer* renderer = frame->GetRenderer();
  return renderer != nullptr ? renderer->GetAscent() : 0;
}

}  // namespace

FancyTextFrame::FancyTextFrame(const std::string& text, const TextStyle& style)
    : FancyTextFrame(text, true, 0.5f, style) {}

FancyTextFrame::FancyTextFrame(const std::string& text, bool add_soft_returns, float horz_justify,
                               const TextStyle& style)
    : text_(text), horz_justify_(horz_justify), base_style_(style), add_soft_returns_(add_soft_returns) {
  VESK_ASSERT(style.font != 0);
}

void FancyTextFrame::SetLineJustify(float horz_justify) {
  if (horz_justify == horz_justify_) return;
  horz_justify_ = horz_justify;
  DirtySize();
}

void FancyTextFrame::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  DirtySize();
}

std::string FancyTextFrame::GetType() const { return "FancyTextFrame"; }

void FancyTextFrame::Clear() {
  ClearChildren();
  // The records hold child ids, so they must go together with the children; otherwise SetPosition
  // would look up children that are gone.
  line_runs_.clear();
  width_ = 0;
  height_ = 0;
}

void FancyTextFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                 int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  for (const std::vector<RunRecord>& line : line_runs_) {
    for (const RunRecord& run : line) {
      GetChild(run.child_id)
          ->SetPosition(screen_x + run.x, screen_y + run.y, clip_x1, clip_y1, clip_x2, clip_y2);
    }
  }
}

void FancyTextFrame::RecomputeSize(int rec_width, int rec_height) {
  // Cleared before the text is read, so that both early returns on a markup error leave an empty
  // frame.
  Clear();
  const MarkupState start{base_style_, horz_justify_};
  std::string broken;
  const std::string* text = &text_;
  if (add_soft_returns_) {
    MeasuringRenderers renderers;
    CharMeasure measure = [&renderers](const TextStyle& style, char c, bool is_first, bool is_last) {
      TextRenderer* renderer = renderers.Get(style);
      // Where char is signed, a byte above 127 would reach the renderer as a negative number
      // without the cast.
      return renderer != nullptr ? renderer->GetCharWidth(static_cast<unsigned char>(c), is_first, is_last)
                                 : 0;
    };
    if (!AddSoftReturns(MarkupReader(text_, base_style_.size, ResolveLiveFont), start, rec_width, measure,
                        &broken)) {
      return;
    }
    text = &broken;
  }
  std::vector<TextLine> lines;
  // Starts from the same state as the wrapping did, because the broken text still contains its
  // tags.
  if (!SplitIntoRuns(MarkupReader(*text, base_style_.size, ResolveLiveFont), start, &lines)) return;

  // Make and measure the runs.
  struct MeasuredLine {
    int width = 0;
    int ascent = 0;
  };
  std::vector<MeasuredLine> measured(lines.size());
  line_runs_.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<TextRun>& runs = lines[i].runs;
    for (size_t j = 0; j < runs.size(); ++j) {
      TextFrame* frame = new TextFrame(runs[j].text, runs[j].style);
      // The offsets stay 0 until the second pass: justification needs the widest line, which is
      // known only after all lines are measured.
      line_runs_[i].push_back(RunRecord{AddChild(frame), 0, 0});
      frame->UpdateSize(rec_width, rec_height);
      measured[i].width += RunWidth(frame, j == 0, j + 1 == runs.size());
      measured[i].ascent = std::max(measured[i].ascent, RunAscent(frame));
    }
    width_ = std::max(width_, measured[i].width);
  }

  // Place them: runs of a line share a baseline, each line starts below the last.
  int y = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The spare width is shared out by the line's justification: with a widest line of 200 and
    // this one 120, 0.5 gives x = 40 and 1 gives x = 80.
    int x = Trunc((width_ - measured[i].width) * static_cast<double>(lines[i].horz_justify));
    int bottom = y;
    const std::vector<TextRun>& runs = lines[i].runs;
    for (size_t j = 0; j < runs.size(); ++j) {
      RunRecord& record = line_runs_[i][j];
      const TextFrame* frame = static_cast<const TextFrame*>(GetChild(record.child_id));
      record.x = x;
      // Lowers smaller runs onto the common baseline: in a line of ascent 20, a run of ascent 12
      // starts 8 below the line's top.
      record.y = y + measured[i].ascent - RunAscent(frame);
      // The edge flags must be the same as in the measuring pass, or the runs would not add up to
      // the measured line width.
      x += RunWidth(frame, j == 0, j + 1 == runs.size());
      bottom = std::max(bottom, record.y + frame->GetHeight());
    }
    y = bottom;
  }
  height_ = y;
}

}  // namespace vesk
