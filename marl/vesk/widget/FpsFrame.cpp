#include "marl/vesk/widget/FpsFrame.h"

#include "marl/vesk/base/EngineLoop.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/widget/TextFrame.h"

namespace vesk {

FpsFrame::FpsFrame(const TextStyle& style) : SingleParentFrame(new TextFrame("", style)) {}

std::string FpsFrame::GetType() const { return "FpsFrame"; }

void FpsFrame::Think(int dt) {
  // Animated (or follows the pointer and the keys): the picture may change every pass.
  MarkRedraw();
  float fps = CurrentEngineLoop() != nullptr ? CurrentEngineLoop()->GetFps() : 0;
  static_cast<TextFrame*>(child_)->SetText(Format("%.2f fps", fps));
  SingleParentFrame::Think(dt);
}

}  // namespace vesk
