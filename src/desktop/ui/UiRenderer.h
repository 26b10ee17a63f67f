// Draws the canvases of the world with Dear ImGui's draw lists: texts, images (sprites, built-in
// icons, fills), buttons tinted by their state and sliders, in the canvas's reference units scaled
// to the window. It only draws: pointers reach the UI through the UiEventSystem.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

struct ImFont;
struct ImDrawList;

namespace rr {

class World;
class Text;
class Image;
class Slider;
class UiTileCache;
class TextureCache;
class UiDrawListRenderer;
class UiFontAtlas;
class UiFrameChange;
struct UiElement;

class UiRenderer {
 public:
  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Sets up Dear ImGui on the current GL context and loads the fonts (DejaVu Sans regular and
  // bold from fontDir). A missing font falls back to ImGui's own with a warning in `warning`.
  bool Init(const std::string& fontDir, std::string& warning);
  // The same with fonts baked beforehand (UiFontAtlas::Build, on any thread).
  bool Init(std::unique_ptr<UiFontAtlas> fonts, std::string& warning);
  void Shutdown();
  // Lays out and draws every canvas over the current framebuffer (`framebufferSize` pixels for
  // `windowSize` units). `extra` runs inside the ImGui frame (the developer overlay draws there).
  template <class Extra>
  void Render(World& world, Vec2 windowSize, Vec2 framebufferSize, Extra&& extra,
              const std::function<void()>& under = {}) {
    Lay(world, windowSize, extra);
    Draw(framebufferSize, under);
  }
  // Render in two halves: Lay builds the frame's draw lists (no GL), Draw draws them. Between
  // the two, Changed() says whether they differ from those last drawn (or a texture they use
  // changed); a frame whose UI is unchanged may skip Draw and keep the picture shown.
  template <class Extra>
  void Lay(World& world, Vec2 windowSize, Extra&& extra) {
    Begin(windowSize);
    DrawWorld(world, windowSize);
    extra();
    EndLayout();
  }
  bool Changed();
  void Draw(Vec2 framebufferSize, const std::function<void()>& under = {});
  void Render(World& world, Vec2 windowSize, Vec2 framebufferSize) {
    Render(world, windowSize, framebufferSize, [] {});
  }
  int DrawnElements() const { return drawn; }
  void SetUiCache(bool on);
  // How often the UI came from its cached layer (null before Init).
  const UiTileCache* LayerTiles() const;

 private:
  void Begin(Vec2 windowSize);
  void DrawWorld(World& world, Vec2 windowSize);
  void EndLayout();
  void DrawImage(ImDrawList* dl, const Image& img, const UiRect& r, float unitPx, Color tint);
  void DrawText(ImDrawList* dl, const Text& text, const UiRect& r, float unitPx);
  void DrawSlider(ImDrawList* dl, const Slider& s, const UiRect& r);

  TextureCache& textures;
  std::unique_ptr<UiFontAtlas> fonts;
  std::unique_ptr<UiDrawListRenderer> gl;
  std::unique_ptr<UiFrameChange> change;
  int textureChanges = 0;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  bool initialised = false;
  int drawn = 0;
  std::set<std::string> warnedSprites;
};

}  // namespace rr
