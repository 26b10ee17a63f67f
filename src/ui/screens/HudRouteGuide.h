// The HUD's guidance, from what the level already holds: a pointer to the next route point with
// its distance (it turns with the truck; on the roads it points along them, at the route's next
// bend; it turns orange and says "TURN AROUND" when the way lies behind), a small map
// that turns with the truck and shows the roads, the zones by kind (shape and colour), hurdles,
// the next point and the rig; the instruction banner that shrinks to a quiet line a few seconds
// after each new point; and the drag hint that goes after a few seconds or at the first throttle.
#pragma once

#include <memory>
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

class RoadPath;

class HudRouteGuide : public Component {
 public:
  // The pointer's arrow (a ShapeList drawn about its centre), its distance label, and the panel
  // with the word that says what its orange means (shown only while it is orange).
  Ref<ShapeList> pointer;
  Ref<Text> pointerDistance;
  Ref<SceneObject> pointerLegend;
  Ref<Text> pointerWord;
  // On the roads the pointer aims at the next bend, or this far along the way once it is nearer.
  float roadLookahead = 20.0f;
  // Beyond this angle either side the way lies behind: the pointer turns orange.
  static constexpr float kBehindDegrees = 100.0f;
  static constexpr const char* kBehindWord = "TURN AROUND";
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
  // Where the pointer points: the angle from the truck's heading (degrees, positive to the
  // right), the metres still to go (along the roads when it follows them) and whether it does.
  struct Pointing {
    float degrees = 0.0f;
    float metres = 0.0f;
    bool alongRoad = false;
  };
  bool Pointer(Pointing& out) const;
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
  SceneObject* Target() const;
  void Gather();
  void DrawPointer(const Pointing& p);
  void DrawMap();
  void UpdateBanner(float dt);

  std::vector<ZoneMarker> zones;
  std::vector<Road> roads;
  std::shared_ptr<const RoadPath> roadPath;  // the "Road" planes' centre lines, joined up
  std::vector<Ref<SceneObject>> hurdles;
  Ref<SceneObject> gatheredFor;  // the level root the lists were read from
  std::string lastInstruction;
  float bannerAge = 0.0f;
  float bannerScale = 1.0f;
  float hudSeconds = 0.0f;
};

}  // namespace rr
