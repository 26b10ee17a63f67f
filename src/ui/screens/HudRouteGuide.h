// The HUD's guidance, from what the level already holds: a pointer to the next route point with
// its distance (it turns with the truck and points down when the point is behind), a small map
// that turns with the truck and shows the roads, the zones by kind (shape and colour), hurdles,
// the next point and the rig; the instruction banner that shrinks to a quiet line a few seconds
// after each new point; and the drag hint that goes after a few seconds or at the first throttle.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rr {

class ShapeList;
class Text;
class Image;
class SceneObject;

class HudRouteGuide : public Component {
 public:
  // The pointer's arrow (a ShapeList drawn about its centre) and its distance label.
  Ref<ShapeList> pointer;
  Ref<Text> pointerDistance;
  // The map's picture, and how many reference units a metre is on it.
  Ref<ShapeList> map;
  float mapUnitsPerMetre = 1.6f;
  // The instruction banner: full for bannerSeconds after a new instruction, then it eases to
  // quietScale over half a second, fading its panel.
  Ref<SceneObject> banner;
  Ref<Text> bannerText;
  float bannerSeconds = 5.0f;
  float quietScale = 0.7f;
  // The drag hint leaves after this long on the HUD, or at the first throttle.
  float dragHintSeconds = 6.0f;

  // The zone kinds the map knows, in the order their shapes are listed in the legend.
  enum class ZoneKind { Loader, Load, Finish, Fuel, FuelTank, Fail };
  static const char* TagOf(ZoneKind kind);

  // Angle from the truck's heading to the next point, degrees, positive to the right, and the
  // distance to it in metres; false before the route starts.
  bool NextPoint(float& degrees, float& metres) const;
  float BannerScale() const { return bannerScale; }

  void OnActivate() override;
  void OnFrame() override;

 private:
  struct ZoneMarker {
    Ref<SceneObject> object;
    ZoneKind kind;
    Vec2 size;
  };
  struct Road {
    Vec2 from, to;
    float width;
  };
  SceneObject* Truck() const;
  void Gather();
  void DrawPointer(float degrees, float metres);
  void DrawMap();
  void UpdateBanner(float dt);

  std::vector<ZoneMarker> zones;
  std::vector<Road> roads;
  std::vector<Ref<SceneObject>> hurdles;
  Ref<SceneObject> gatheredFor;  // the level root the lists were read from
  std::string lastInstruction;
  float bannerAge = 0.0f;
  float bannerScale = 1.0f;
  float hudSeconds = 0.0f;
};

}  // namespace rr
