// The scene objects the scripts draw with. Each is a frame that places itself in the
// root tableau when constructed and leaves it when destroyed; its layer is its depth
// there. Coordinates are in the fixed 640 x 480 script space.
#pragma once

#include <lua.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "marl/core/Binding.h"
#include "marl/core/Services.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "marl/vesk/frame/VeskFrame.h"
#include "marl/vesk/widget/BoxFrames.h"
#include "marl/vesk/widget/FancyTextFrame.h"

namespace vesk {
class Texture;
}

namespace marl {

template <typename T>
class Destroyable : public T {
 public:
  template <typename... Args>
  explicit Destroyable(Args&&... args) : T(std::forward<Args>(args)...) {
    id_ = gRootTableau->AddChild(this, 0.5f, 0.5f, 0.5f, 0.5f, 0);
  }
  // The tableau deletes what it still holds when it goes (at exit after a fatal error,
  // the interpreter still open); it has let go of the object by then.
  ~Destroyable() override {
    if (T::GetParent() == gRootTableau) gRootTableau->RemoveChildNoDelete(id_);
  }

  // Moves the object to the top of the objects of that layer.
  void SetLayer(int depth) { gRootTableau->SetChildDepth(id_, depth); }

 protected:
  vesk::ListId id_;
};

// An image stretched over a rectangle, mirrored when the rectangle is given right to
// left. Drawn through the quad batch (QuadBatch.h): a run of sprites of one image and
// smoothing is one draw, whatever their colours and turns.
class Sprite : public Destroyable<vesk::VeskFrame> {
 public:
  explicit Sprite(vesk::Texture* texture) : texture_(texture) {}
  void Move(float x1, float y1, float x2, float y2);
  // The colour the image is multiplied by, 0 to 1 as ToColor takes it; alpha is the
  // opacity. Opaque white, the image as it is, until set.
  void SetColor(float red, float green, float blue, std::optional<float> alpha);
  // Turns the sprite about its centre, clockwise on screen for positive angles. It
  // turns in window pixels, so the image keeps its shape in a window of any shape.
  // Angles that are not finite are 0.
  void SetRotation(float radians);
  // Shows the image "data/<name>.png" from the texture cache instead. Refuses a name
  // whose file cannot be loaded; the sprite then keeps its image.
  binding::Checked<std::tuple<>> SetImage(const std::string& name);
  // On, texels blend when the sprite is drawn larger than its image (linear
  // magnification); off, as until set, they show as sharp squares.
  void SetSmooth(bool is_smooth);
  void Render() const override;

 private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  float degrees_ = 0;
  vesk::Color color_ = vesk::kWhite;
  bool is_smooth_ = false;
  vesk::Texture* texture_;
};

class Circle : public Destroyable<vesk::VeskFrame> {
 public:
  Circle() = default;
  void Move(float x, float y, float radius);
  void Render() const override;

 private:
  float centre_x_ = 0, centre_y_ = 0, radius_ = 0;
};

class Text : public Destroyable<vesk::FancyTextFrame> {
 public:
  explicit Text(const std::string& text);
  ~Text() override;
  void Move(float x, float y);
  // Shown in the text's colour (opaque white unless set); markup inside the text
  // applies. Setting the text it already shows allocates nothing (scripts often re-send
  // their texts every frame).
  void SetText(std::string_view text);

  // Which point of the text Move places: "center" (the default), "topleft", "top",
  // "topright", "left", "right", "bottomleft", "bottom", "bottomright". Lines line up
  // on the same side.
  binding::Checked<void> SetAnchor(const std::string& name);
  // Lines break at this width in script units; 0 never breaks them. Until it is set,
  // a text breaks where it would leave the window.
  binding::Checked<void> SetWrapWidth(float width);
  // The laid-out size in script units, up to date with the last change.
  std::tuple<float, float> GetSize();
  // Components from 0 to 1, clamped; NaN counts as 0.
  void SetColor(float r, float g, float b, std::optional<float> a);

  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  void ShowText(std::string_view colour, std::string_view text);

  static constexpr float kBreakAtWindow = -1;
  float wrap_width_ = kBreakAtWindow;
  char colour_[12] = "\001Cffffffff\001";  // the tag every shown text starts with
};

class Fader : public Destroyable<vesk::SolidBoxFrame> {
 public:
  Fader();
  void SetOpacity(float alpha);
};

// A render layer: calls the script's render function at its place in the drawing order.
class Layer : public Destroyable<vesk::VeskFrame> {
 public:
  explicit Layer(int layer);
  ~Layer() override;
  void Render() const override;
  // The render function draws in script units instead of window pixels.
  void SetInScriptUnits(bool in_script_units) { in_script_units_ = in_script_units; }

 private:
  int layer_;
  bool in_script_units_ = false;
};

// The scripts' handle on a cached texture, for their own OpenGL drawing.
class WrappedTex {
 public:
  explicit WrappedTex(vesk::Texture* texture) : texture_(texture) {}
  int GetWidth();
  int GetHeight();
  int GetInternalWidth();
  int GetInternalHeight();
  // Binds the texture (nearest magnification, identity texture matrix).
  void SetTexture();

 private:
  vesk::Texture* texture_;
};

// Layers registered by the scripts, by number; emptied by LuaShutdown.
extern std::map<int, Layer*> gRenderLayers;
void DeleteRenderLayers();

void RegisterScriptClasses(lua_State* L);

}  // namespace marl
