/*
 * Each frame, finds the game manager's truck and writes its speed, its parking hint and the
 * distance to the closest hazard into the HUD texts. The hazards are collected again only when the
 * level object changes, and the parking sensor is kept while the truck stays the same, so a frame
 * mostly walks a ready list. Without a truck, or a CarController on it, the frame ends early and
 * the labels keep what they last showed.
 */
#include "ui/screens/HudDriveReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "run/GameManager.h"
#include "run/GameTags.h"
#include "run/RayCastControllerScript.h"

namespace rr {

// Works in the zone's own frame, so a turned box needs no special case, and height is ignored.
// With a size of 4 by 10, a local point at x 5, z 9 lies 3 past one side and 4 past the other,
// which gives 5. A negative overshoot is cut to 0, so inside the box the result is 0.
float HudDriveReadout::DistanceToFootprint(const SceneObject& zone, Vec2 size, const Vec3& from) {
  const Vec3 local = zone.transform.InverseTransformPoint(from);
  const Vec2 out(std::max(std::fabs(local.x) - size.x * 0.5f, 0.0f), std::max(std::fabs(local.z) - size.y * 0.5f, 0.0f));
  return glm::length(out);
}

void HudDriveReadout::GatherHazards() {
  GameManager* gm = GameManager::Instance.Get();
  SceneObject* level = gm ? gm->currentLevelObject.Get() : nullptr;
  // While no level is loaded the old list stays; ShowHazard skips entries that are gone or
  // inactive.
  if (!level || hazardsFor.Get() == level) return;
  hazardsFor = level;
  hazards.clear();
  // Hidden ones too: a hazard shown later in the run is warned of from then on.
  for (const auto& root : GetWorld().Roots())
    root->ForEachInTree([&](SceneObject& o) {
      if (o.CompareTag(GameTags::Fail) || o.CompareTag(GameTags::Hurdle)) hazards.emplace_back(&o);
    });
}

RayCastControllerScript* HudDriveReadout::Sensor(SceneObject& truck) {
  // A truck without a sensor is searched again on each call, so one added later is still found.
  if (sensorOf.Get() != &truck || !sensor.Get()) {
    sensor = truck.GetComponentInChildren<RayCastControllerScript>(true);
    sensorOf = &truck;
  }
  return sensor.Get();
}

void HudDriveReadout::ShowHazard(SceneObject& truck, float forwardKmh) {
  const Vec3 at = truck.transform.Position();
  Vec2 heading(truck.transform.Forward().x, truck.transform.Forward().z);
  // The margin of 1 km/h keeps a rig at rest or barely rolling back looking forward.
  if (forwardKmh < -1.0f) heading = -heading;  // backing up: the hazard that matters is behind
  float nearest = 1e30f;
  for (const Ref<SceneObject>& hazard : hazards) {
    SceneObject* o = hazard.Get();
    if (!o || !o->ActiveInHierarchy()) continue;
    const BoxCollider* box = o->GetComponent<BoxCollider>();
    if (!box || !box->enabled) continue;
    const Vec3 scale = o->transform.LossyScale();
    const float d = DistanceToFootprint(*o, Vec2(box->size.x * scale.x, box->size.z * scale.z), at);
    if (d > kWarnMetres) continue;
    const Vec3 c = o->transform.Position() - at;
    const Vec2 to(c.x, c.z);
    // The angle is taken to the hazard's centre, the distance to its edge. Vectors too short to
    // normalize count as ahead. A hazard 20 m off at 60 degrees to the heading gives no warning,
    // but at 7 m it does, through kNearMetres.
    const bool ahead = glm::length(to) < 1e-3f || glm::length(heading) < 1e-3f ||
                       glm::dot(glm::normalize(to), glm::normalize(heading)) > std::cos(glm::radians(kWarnDegrees));
    if (ahead || d < kNearMetres) nearest = std::min(nearest, d);
  }
  // With no hazard found, nearest is still 1e30, so warn is false and that number never reaches
  // the rounding below.
  const bool warn = nearest <= kWarnMetres;
  if (SceneObject* w = hazardWarning.Get()) w->SetActive(warn);
  if (Text* t = hazardWarningText.Get(); t && warn) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "HAZARD AHEAD  %d m", static_cast<int>(std::lround(nearest)));
    t->text = buf;
  }
}

void HudDriveReadout::OnFrame() {
  GameManager* gm = GameManager::Instance.Get();
  SceneObject* truck = gm ? gm->vehicle.Get() : nullptr;
  const CarController* car = truck ? truck->GetComponent<CarController>() : nullptr;
  if (!truck || !car) return;
  if (Text* s = speed.Get()) s->text = std::to_string(static_cast<int>(std::lround(car->SpeedKmh())));

  RayCastControllerScript* bay = Sensor(*truck);
  const char* hint = bay ? RayCastControllerScript::HintText(bay->CurrentHint()) : "";
  // An empty hint hides the panel.
  if (SceneObject* h = parkingHint.Get()) h->SetActive(*hint != '\0');
  if (Text* t = parkingHintText.Get()) t->text = hint;

  GatherHazards();
  ShowHazard(*truck, car->ForwardSpeedKmh());
}

}  // namespace rr
