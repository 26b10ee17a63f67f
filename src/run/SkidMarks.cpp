/*
 * Keeps a ring of flat strips: Lay adds to the pool until it holds kCap, then takes over the
 * oldest strip, and OnFrame ages the strips and hides the faded ones. A strip's age decides
 * whether it counts as live, and Lay sets it back to zero.
 */
#include "run/SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace rr {

void SkidMarks::Lay(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // Height is left out, so a purely vertical step lays nothing.
  if (length < 0.05f) return;
  if (marks.size() < kCap) {
    SceneObject& o = Object().CreateChild("Skid mark " + std::to_string(marks.size()));
    Material m;
    m.color = Color{0.05f, 0.05f, 0.05f, kOpacity};
    m.unlit = true;
    o.AddComponent<MeshRenderer>(MeshKind::Plane, Vec3(kWidth, 1.0f, 1.0f), m);
    marks.push_back({Ref<SceneObject>(o), 0.0f});
  }
  newest = next;
  // While the pool grows, next is the index just pushed; after the 96th strip it wraps to 0, the
  // oldest.
  Mark& mark = marks[next];
  next = (next + 1) % kCap;
  mark.age = 0.0f;
  SceneObject* o = mark.object.Get();
  if (!o) return;
  // A little over the roads (which lie a centimetre or two over the ground).
  o->transform.SetPosition((from + to) * 0.5f + Vec3(0.0f, 0.035f, 0.0f));
  // Turns the strip's length along the track: a step along +x gives 90 degrees.
  o->transform.SetEulerAngles(Vec3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
  auto* mr = o->GetComponent<MeshRenderer>();
  // Reaches 5 cm past both ends.
  mr->size.z = length + 0.1f;
  mr->material.color.a = kOpacity;
  mr->visible = true;
}

size_t SkidMarks::Live() const {
  return static_cast<size_t>(std::count_if(marks.begin(), marks.end(), [](const Mark& m) { return m.age < kFadeSeconds; }));
}

float SkidMarks::NewestOpacity() const {
  if (marks.empty() || marks[newest].age >= kFadeSeconds) return 0.0f;
  // Halfway, at 7 seconds, this gives 0.275.
  return kOpacity * (1.0f - marks[newest].age / kFadeSeconds);
}

void SkidMarks::OnFrame() {
  const float dt = GetWorld().time.deltaTime;
  for (Mark& m : marks) {
    if (m.age >= kFadeSeconds) continue;
    m.age += dt;
    SceneObject* o = m.object.Get();
    auto* mr = o ? o->GetComponent<MeshRenderer>() : nullptr;
    if (!mr) continue;
    // Faded out: hidden, so it costs nothing until it is laid again.
    if (m.age >= kFadeSeconds) mr->visible = false;
    else mr->material.color.a = kOpacity * (1.0f - m.age / kFadeSeconds);
  }
}

}  // namespace rr
