/*
 * Each frame, places its object on a slow swing around a focus point while the garage is closed,
 * and keeps the selected vehicle on the garage's turntable. While the garage is open it leaves the
 * view alone, apart from applying the orbit once on opening.
 */
#include "ui/screens/MenuShowcase.h"

#include <cmath>

#include "platform/camera/MoveCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "progress/VehiclesManager.h"
#include "ui/framework/GUIManager.h"
#include "ui/screens/Screen_Garage.h"

namespace rr {

// At yaw 0 and pitch 0 this is radius units from the focus along negative z; pitch raises it.
Vec3 MenuShowcase::DriftPosition(const Vec3& focus, float radius, float yaw, float pitchDegrees) {
  const float y = glm::radians(yaw), p = glm::radians(pitchDegrees);
  return focus + Vec3(-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)) * radius;
}

void MenuShowcase::OnFrame() {
  Screen_Garage* g = garage.Get();
  if (!g) return;
  const bool open = g->Object().ActiveInHierarchy();
  if (open) {
    // The garage's own view from the first frame it shows, not from the first drag.
    if (!garageWasOpen)
      if (auto* o = orbit.Get()) o->Apply();
    garageWasOpen = true;
    return;
  }
  garageWasOpen = false;
  if (auto* vehicles = VehiclesManager::Instance.Get()) g->ShowOnTurntable(vehicles->GetCurrentSelectedVehicle());
  const double dt = GetWorld().time.realDeltaTime;
  // Any press restarts the countdown to rest.
  sinceInput = GetWorld().input.AnyPress() ? 0.0 : sinceInput + dt;
  const GUIManager* screens = GUIManager::Instance.Get();
  const bool mainOnTop = screens && screens->CURRENTSCREENNAME() == ZorScreenName::Main;
  const float target = mainOnTop && sinceInput < restAfter ? 1.0f : 0.0f;
  const float step = static_cast<float>(dt) / easeSeconds;
  // Moves by at most step and stops at the target, so a full change takes easeSeconds.
  amplitude = target > amplitude ? std::min(target, amplitude + step) : std::max(target, amplitude - step);
  // The swing's clock stops at zero amplitude and later resumes from the same phase.
  if (amplitude > 0.0f) seconds += dt;
  const float yaw =
      amplitude * driftDegrees * static_cast<float>(std::sin(seconds * 2.0 * glm::pi<double>() / period));
  Object().transform.SetPosition(DriftPosition(focus, radius, yaw, pitch));
  Object().transform.SetEulerAngles({pitch, yaw, 0.0f});
}

}  // namespace rr
