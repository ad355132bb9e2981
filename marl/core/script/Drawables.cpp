#include "marl/core/script/Drawables.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "marl/core/Binding.h"
#include "marl/core/ScriptHost.h"
#include "marl/core/dev/Dev.h"
#include "marl/core/script/Assets.h"
#include "marl/core/script/ScriptUnits.h"
#include "marl/debug/Check.h"
#include "marl/glbind/GlRenderEntry.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/ScriptGl.h"
#include "marl/vesk/graphics/Texture.h"
#include "marl/vesk/widget/GuiDefaults.h"

namespace marl {

std::map<int, Layer*> gRenderLayers;

// ---- Sprite ----

// What Sprite_Make and Texture are made by: the cached texture of the name (Assets.h). A
// file that cannot be loaded ends the program through the host error path inside
// LoadTexture, naming the file and the script line; in development mode the name is
// refused, a script error instead.
template <typename T>
binding::Checked<T*> MakeWithTexture(const std::string& name) {
  vesk::Texture* texture = IsDevMode() ? TryLoadTexture(name) : LoadTexture(name);
  if (!texture) return binding::Refuse<T*>(1, CannotLoadReason(AssetKind::kImage));
  return new T(texture);
}

// Plain stores: scripts call it for every sprite every frame. The corners are brought
// into range where they are drawn.
void Sprite::Move(float x1, float y1, float x2, float y2) {
  StoreCorners(&x1_, &y1_, &x2_, &y2_, x1, y1, x2, y2);
}

void Sprite::Render() const {
  float fx1 = ToScreenRange(x1_), fy1 = ToScreenRange(y1_);
  float fx2 = ToScreenRange(x2_), fy2 = ToScreenRange(y2_);
  int x1 = vesk::Trunc(ScaleX(fx1)), y1 = vesk::Trunc(ScaleY(fy1));
  int x2 = vesk::Trunc(ScaleX(fx2)), y2 = vesk::Trunc(ScaleY(fy2));
  // Queued: a run of sprites of one texture is drawn as one draw when something else
  // draws or the frame ends.
  GLint mag_filter = is_smooth_ ? GL_LINEAR : GL_NEAREST;
  if (degrees_ == 0) {
    vesk::QueueTexture(x1, y1, x2, y2, fx2 < fx1, *texture_, color_, mag_filter);
  } else {
    vesk::QueueRotatedTexture(x1, y1, x2, y2, degrees_, fx2 < fx1, *texture_, color_, mag_filter);
  }
}

void Sprite::SetColor(float red, float green, float blue, std::optional<float> alpha) {
  vesk::StoreAndMark(&color_, ToColor(red, green, blue, alpha));
}

void Sprite::SetRotation(float radians) {
  float degrees = radians * 180.0f / static_cast<float>(M_PI);
  vesk::StoreAndMark(&degrees_, std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f);
}

binding::Checked<std::tuple<>> Sprite::SetImage(const std::string& name) {
  vesk::Texture* texture = TryLoadTexture(name);
  if (!texture) return binding::Refuse<std::tuple<>>(1, CannotLoadReason(AssetKind::kImage));
  vesk::StoreAndMark(&texture_, texture);
  return std::tuple<>();
}

void Sprite::SetSmooth(bool is_smooth) { vesk::StoreAndMark(&is_smooth_, is_smooth); }

// ---- Circle ----

void Circle::Move(float x, float y, float radius) {
  vesk::StoreAndMark(&centre_x_, x), vesk::StoreAndMark(&centre_y_, y), vesk::StoreAndMark(&radius_, radius);
}

void Circle::Render() const {
  // 73 rim points as independent segments: 36 dashes, the 360-degree point left over.
  constexpr int kPoints = 73;
  float points[kPoints][2];
  for (int i = 0; i < kPoints; ++i) {
    float a = static_cast<float>(i * 5) * static_cast<float>(M_PI) / 180.0f;
    points[i][0] = ScaleX(std::sin(a) * radius_ + centre_x_);
    points[i][1] = ScaleY(std::cos(a) * radius_ + centre_y_);
  }
  vesk::DrawSegments(points, kPoints, vesk::kWhite);
}

// ---- Text ----

Text::Text(const std::string& text)
    : Destroyable<vesk::FancyTextFrame>("hi hi hi hi hi", vesk::gDefaultTextStyle) {
  SetText(text);
}

Text::~Text() { VESK_LOG("Obliterating text"); }

void Text::Move(float x, float y) {
  gRootTableau->SetChildPosition(id_, ToScreenRange(x) / 640.0f, ToScreenRange(y) / 480.0f);
}

void Text::SetText(std::string_view text) { ShowText(colour_, text); }

void Text::ShowText(std::string_view colour, std::string_view text) {
  std::string_view current = GetText();
  if (current.size() == colour.size() + text.size() && current.substr(0, colour.size()) == colour &&
      current.substr(colour.size()) == text) {
    return;
  }
  std::string full;
  full.reserve(colour.size() + text.size());
  full.append(colour).append(text);
  FancyTextFrame::SetText(full);
}

binding::Checked<void> Text::SetAnchor(const std::string& name) {
  static const struct {
    const char* name;
    float x, y;
  } kAnchors[] = {{"center", 0.5f, 0.5f}, {"topleft", 0, 0},   {"top", 0.5f, 0},
                  {"topright", 1, 0},     {"left", 0, 0.5f},   {"right", 1, 0.5f},
                  {"bottomleft", 0, 1},   {"bottom", 0.5f, 1}, {"bottomright", 1, 1}};
  for (const auto& anchor : kAnchors) {
    if (name != anchor.name) continue;
    gRootTableau->SetChildJustify(id_, anchor.x, anchor.y);
    SetLineJustify(anchor.x);
    return {};
  }
  return binding::Refuse<void>(1, "unknown anchor");
}

binding::Checked<void> Text::SetWrapWidth(float width) {
  if (!(width >= 0)) return binding::Refuse<void>(1, "not a width");
  wrap_width_ = std::min(width, 1e6f);
  DirtySize();
  return {};
}

void Text::RecomputeSize(int rec_width, int rec_height) {
  // Wide enough for any line a font can lay out in one piece.
  const int kNoBreak = 1 << 24;
  int width = rec_width;
  if (wrap_width_ == 0)
    width = kNoBreak;
  else if (wrap_width_ > 0)
    width = std::max(1, vesk::Trunc(ScaleX(wrap_width_)));
  FancyTextFrame::RecomputeSize(width, rec_height);
}

std::tuple<float, float> Text::GetSize() {
  // The root tableau covers the window; laying the text out now gives the size the
  // next frame will show.
  gRootTableau->SizeChild(id_, window()->GetWidth(), window()->GetHeight());
  return {UnscaleX(static_cast<float>(GetWidth())), UnscaleY(static_cast<float>(GetHeight()))};
}

void Text::SetColor(float r, float g, float b, std::optional<float> a) {
  const vesk::Color c = ToColor(r, g, b, a);  // clamped, NaN as 0
  auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  char colour[sizeof(colour_)];
  snprintf(colour, sizeof(colour), "\001C%02x%02x%02x%02x\001", byte(c.red), byte(c.green), byte(c.blue),
           byte(c.alpha));
  std::string text(GetText().substr(std::min(GetText().size(), strlen(colour_))));
  memcpy(colour_, colour, sizeof(colour_));
  ShowText(colour_, text);
}

// ---- Fader ----

Fader::Fader() : Destroyable<vesk::SolidBoxFrame>(vesk::Color(0, 0, 0, 0)) {}

void Fader::SetOpacity(float alpha) { SetColor(vesk::Color(0, 0, 0, alpha)); }

// ---- Layer ----

// A render layer draws whatever its function draws, so while one exists every pass draws.
Layer::Layer(int layer) : layer_(layer) {
  SetLayer(layer);
  vesk::HoldContinuousRedraw();
}

Layer::~Layer() { vesk::ReleaseContinuousRedraw(); }

void Layer::Render() const {
  vesk::HandOverToScriptGl();
  GlRenderEntry entry;
  SaveGlRenderEntry(&entry);
  // On the projection, so that the script's own model-view starts from identity.
  if (in_script_units_) vesk::ScaleProjection(ScaleX(1), ScaleY(1));
  bool rendered = CallRender(layer_);
  RestoreGlRenderEntry(entry);
  if (rendered) return;
  if (IsDevMode()) {
    ScriptFailed(gLuaState);
    return;
  }
  LogScriptError(gLuaState);
  HostError(__FILE__, __LINE__, "0");
}

void DeleteRenderLayers() {
  for (auto& entry : gRenderLayers) delete entry.second;
  gRenderLayers.clear();
}

// ---- WrappedTex ----

int WrappedTex::GetWidth() { return texture_->GetWidth(); }
int WrappedTex::GetHeight() { return texture_->GetHeight(); }
int WrappedTex::GetInternalWidth() { return texture_->GetInternalWidth(); }
int WrappedTex::GetInternalHeight() { return texture_->GetInternalHeight(); }

void WrappedTex::SetTexture() { vesk::BindScriptTexture(*texture_); }

// ---- Registration ----

void RegisterScriptClasses(lua_State* L) {
  binding::Class<WrappedTex>(L, "Texture")
      .Factory(&MakeWithTexture<WrappedTex>)
      .Method("GetWidth", &WrappedTex::GetWidth)
      .Method("GetHeight", &WrappedTex::GetHeight)
      .Method("GetInternalWidth", &WrappedTex::GetInternalWidth)
      .Method("GetInternalHeight", &WrappedTex::GetInternalHeight)
      .Method("SetTexture", &WrappedTex::SetTexture);
  binding::Class<Fader>(L, "Fader_Make")
      .Constructor<>()
      .Method("SetOpacity", &Fader::SetOpacity)
      .Method("Hide", &Fader::Hide)
      .Method("Show", &Fader::Show)
      .Method("SetLayer", &Fader::SetLayer);
  binding::Class<Circle>(L, "Circle_Make")
      .Constructor<>()
      .Method<&Circle::Move>("Move")
      .Method("Hide", &Circle::Hide)
      .Method("Show", &Circle::Show)
      .Method("SetLayer", &Circle::SetLayer);
  binding::Class<Text>(L, "Text_Make")
      .Constructor<std::string>()
      .Method<&Text::Move>("Move")
      .Method("Hide", &Text::Hide)
      .Method("Show", &Text::Show)
      .Method("SetLayer", &Text::SetLayer)
      .Method<&Text::SetText>("SetText")
      .Method("SetAnchor", &Text::SetAnchor)
      .Method("SetWrapWidth", &Text::SetWrapWidth)
      .Method("GetSize", &Text::GetSize)
      .Method("SetColor", &Text::SetColor);
  binding::Class<Sprite>(L, "Sprite_Make")
      .Factory(&MakeWithTexture<Sprite>)
      .Method<&Sprite::Move>("Move")
      .Method("SetLayer", &Sprite::SetLayer)
      .Method("Hide", &Sprite::Hide)
      .Method("Show", &Sprite::Show)
      .Method<&Sprite::SetColor>("SetColor")
      .Method<&Sprite::SetRotation>("SetRotation")
      .Method("SetImage", &Sprite::SetImage)
      .Method("SetSmooth", &Sprite::SetSmooth);
}

}  // namespace marl
