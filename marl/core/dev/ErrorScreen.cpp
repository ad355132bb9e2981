#include "marl/core/dev/ErrorScreen.h"

#include <algorithm>
#include <deque>

#include "marl/core/Services.h"
#include "marl/debug/LogHistory.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/widget/BoxFrames.h"
#include "marl/vesk/widget/FancyTextFrame.h"
#include "marl/vesk/widget/GuiDefaults.h"

namespace marl {

namespace {

// Above every frame a game can make: the game's objects live inside the root frame at
// depth 0.
constexpr int kScreenDepth = 1000000;
constexpr size_t kLogLinesShown = 8;

// Byte 1 starts markup: in an error's text it is shown as '?'. The font has no tab.
std::string Plain(const std::string& text) {
  std::string plain;
  for (char c : text) {
    if (c == '\t')
      plain += "    ";
    else
      plain += c == '\x01' ? '?' : c;
  }
  while (!plain.empty() && plain.back() == '\n') plain.pop_back();
  return plain;
}

}  // namespace

std::string ErrorScreen::Markup(const std::string& error) {
  std::string text = "\x01" "Cff7070ff\x01" "Script error\n\x01" "Cffffffff\x01" + Plain(error) +
                     "\n\n\x01" "Ca0a0a0ff\x01" "Last log lines:\n";
  const std::deque<std::string>& log = LogHistory();
  size_t first = log.size() > kLogLinesShown ? log.size() - kLogLinesShown : 0;
  for (size_t i = first; i < log.size(); ++i) text += Plain(log[i]) + "\n";
  text += "\n\x01" "Cffe080ff\x01" "Save a file or press F12 to reload, Escape to quit.";
  return text;
}

ErrorScreen::ErrorScreen(const std::string& error) {
  veil_id_ = window()->AddFrame(new vesk::SolidBoxFrame(vesk::Color(0.05f, 0.02f, 0.02f, 0.88f)), 0, 0, 0, 0,
                                kScreenDepth);
  // Left-justified lines from the top-left corner, wrapped at the window's edge.
  auto* text = new vesk::FancyTextFrame(Markup(error), true, 0.0f, vesk::gDefaultTextStyle);
  text_id_ = window()->AddFrame(text, 0.02f, 0.02f, 0, 0, kScreenDepth + 1);
}

ErrorScreen::~ErrorScreen() {
  window()->RemoveFrame(text_id_);
  window()->RemoveFrame(veil_id_);
}

}  // namespace marl
