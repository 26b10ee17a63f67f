// How a mesh looks: base colour, an optional texture (scrolled by an offset) and whether it is lit.
// A MeshRenderer owns its material by value, so changing one renderer's material never changes
// another's.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace rr {

struct Material {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  // A texture by name: "" draws the plain colour. The desktop draws the ones of TextureNames.h
  // itself and otherwise loads content/textures/<name>.png. The colour tints the texture.
  std::string texture;
  // Texture coordinates are (uv * textureScale + textureOffset); scrolling offsets animate belts
  // and markings.
  Vec2 textureOffset{0.0f};
  Vec2 textureScale{1.0f};
  // Emissive colour added after lighting (glowing arrows, lamps); black adds nothing.
  Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
  // Unlit: drawn in its plain colour, no light or shade (markings, sky props, effects).
  bool unlit = false;
  // 0 matte .. 1 glossy; only the strength of the highlight.
  float shininess = 0.3f;

  Material() = default;
  explicit Material(Color c) : color(c) {}
  Material(Color c, std::string textureName) : color(c), texture(std::move(textureName)) {}
  bool IsTransparent() const { return color.a < 0.999f; }
  bool operator==(const Material&) const = default;
};

}  // namespace rr
