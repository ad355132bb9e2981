// A read-out of the system's frame rate, "%.2f fps".
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/widget/TextStyle.h"

namespace vesk {

class FpsFrame : public SingleParentFrame {
 public:
  // The text is drawn in the given style, which must name a font.
  explicit FpsFrame(const TextStyle& style);

  std::string GetType() const override;
  // Updates the text; its size changes only when the text does.
  void Think(int dt) override;
};

}  // namespace vesk
