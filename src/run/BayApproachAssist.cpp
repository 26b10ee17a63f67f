/*
 * Turns the distance to a parking bay into a speed limit and rewrites the driver's input when the
 * truck exceeds it. Apply runs the chain: MetresToBayAhead measures, AllowedKmh sets the limit,
 * Shape enforces it. No state is kept between calls, so the route, setting and tuning are read
 * afresh each time.
 */
#include "run/BayApproachAssist.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"
#include "run/GameManager.h"
#include "run/LevelHandler.h"

namespace rr {

float BayApproachAssist::AllowedKmh(float metres, float parkKmh, float decel) {
  const float park = parkKmh / 3.6f;
  // From v² = v0² + 2ad in m/s: parking at 18 km/h with decel 3, 24 m out gives sqrt(25 + 144) =
  // 13 m/s, or 46.8 km/h.
  return std::sqrt(park * park + 2.0f * decel * std::max(metres, 0.0f)) * 3.6f;
}

VehicleInput BayApproachAssist::Shape(const VehicleInput& given, float forwardKmh, float allowedKmh) {
  if (forwardKmh <= allowedKmh) return given;
  VehicleInput out = given;
  out.throttle = 0.0f;
  // Full brake 15 km/h over the allowed speed; a gentle touch just over it.
  out.brake = std::max(given.brake, std::clamp((forwardKmh - allowedKmh) / 15.0f, 0.2f, 1.0f));
  return out;
}

float BayApproachAssist::MetresToBayAhead(const SceneObject& truck, float reach) {
  const LevelHandler* route = LevelHandler::Instance.Get();
  const SceneObject* bay = route && route->RevealedZoneNeedsParking() ? route->RevealedZone() : nullptr;
  const BoxCollider* box = bay ? bay->GetComponent<BoxCollider>() : nullptr;
  if (!box) return -1.0f;
  const Vec3 f = truck.transform.Forward();
  const Vec3 local = bay->transform.InverseTransformPoint(truck.transform.Position());
  const float halfLength = box->size.z * 0.5f;
  // Ahead along the truck's way, in the bay's frame: the bay faces the way it is entered.
  const Vec3 bayForward = bay->transform.Forward();
  const float cosLinedUp = std::cos(glm::radians(30.0f));
  // Height is dropped, so a slope does not count as misalignment.
  const float along = glm::dot(glm::normalize(Vec2(f.x, f.z)), glm::normalize(Vec2(bayForward.x, bayForward.z)));
  if (along < cosLinedUp) return -1.0f;
  if (std::fabs(local.x) > box->size.x * 0.5f + 6.0f) return -1.0f;
  const float metres = -local.z - halfLength;
  // Between the bay's edges the distance is 0, which holds the truck to parking speed; past the
  // far edge the result is -1.
  return metres > reach || local.z > halfLength ? -1.0f : std::max(metres, 0.0f);
}

bool BayApproachAssist::Enabled(World& world) {
  return SaveStore::GetInt(world, SaveKeys::BayAssist, SaveKeys::BayAssist_DEFAULT) == 1;
}

VehicleInput BayApproachAssist::Apply(World& world, const SceneObject& truck, const VehicleInput& given, float forwardKmh) {
  if (forwardKmh <= 0.0f || !Enabled(world)) return given;
  const GameManager* gm = GameManager::Instance.Get();
  if (!gm) return given;
  const RunTuning& t = gm->tuning;
  const float metres = MetresToBayAhead(truck, t.bayAssistReach);
  // Zero must pass here: it means inside the bay, not that there is none.
  if (metres < 0.0f) return given;
  return Shape(given, forwardKmh, AllowedKmh(metres, t.bayAssistParkKmh, t.bayAssistDecel));
}

}  // namespace rr
