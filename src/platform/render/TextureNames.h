// The textures the renderer draws without an image file, spelled once: a material names one of
// these, or an image content/textures/<name>.png. The content checks use the list to reject a name
// the renderer could not show.
#pragma once

#include <array>
#include <string_view>

namespace rr::TextureNames {

inline constexpr std::string_view Asphalt = "asphalt";
inline constexpr std::string_view Road = "road";
inline constexpr std::string_view Grass = "grass";
inline constexpr std::string_view Concrete = "concrete";
inline constexpr std::string_view Checker = "checker";
inline constexpr std::string_view Stripes = "stripes";
// Red and white diagonal bands: the mark of a hazard (hurdles, fail zones' edges) and of nothing else.
inline constexpr std::string_view Hazard = "hazard";
inline constexpr std::string_view Dirt = "dirt";
inline constexpr std::string_view Sand = "sand";
inline constexpr std::string_view Water = "water";
// Loose stones for verges and yards; two worn wheel ruts along v on dirt (the way into a yard).
inline constexpr std::string_view Gravel = "gravel";
inline constexpr std::string_view Tracks = "tracks";
// White with soft cloud shapes in alpha, tiling: the sky's cloud layer.
inline constexpr std::string_view Clouds = "clouds";
inline constexpr std::string_view Shadow = "shadow";
inline constexpr std::string_view Particle = "particle";

inline constexpr std::array<std::string_view, 15> Procedural = {Asphalt, Road,   Grass,  Concrete, Checker,
                                                                 Stripes, Hazard, Dirt,   Sand,     Water,
                                                                 Gravel,  Tracks, Clouds, Shadow,   Particle};

constexpr bool IsProcedural(std::string_view name) {
  for (std::string_view n : Procedural)
    if (n == name) return true;
  return false;
}

}  // namespace rr::TextureNames
