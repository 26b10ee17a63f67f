// Emission and motion of particles, on the world's clock and random source.
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace rr {

// Restarts the cycle but keeps particles that are still alive. When the component is not live,
// only the emission state is reset and no burst is emitted.
void ParticleEffect::Play() {
  emitting = true;
  cycleTime = 0.0f;
  emitDebt = 0.0f;
  if (IsLive()) Emit(settings.burst);
}

void ParticleEffect::Stop(bool clear) {
  emitting = false;
  if (clear) particles.clear();
}

float ParticleEffect::SizeOf(const Particle& p) const {
  return settings.startSize + (settings.endSize - settings.startSize) * std::clamp(p.Progress(), 0.0f, 1.0f);
}

static Color ColorMix(const Color& a, const Color& b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  const float f = std::clamp(p.Progress(), 0.0f, 1.0f);
  // Palette particles keep their own hue and only fade towards the end alpha; without a palette
  // all four channels blend to endColor.
  if (!settings.palette.empty()) {
    Color c = p.color;
    c.a = p.color.a + (settings.endColor.a - p.color.a) * f;
    return c;
  }
  return ColorMix(p.color, settings.endColor, f);
}

void ParticleEffect::Emit(int count) {
  if (count <= 0) return;
  Random& rnd = GetWorld().random;
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  const Quat rot = t.Rotation();
  const float cone = glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f));
  // Particles beyond maxParticles are dropped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < settings.maxParticles; ++i) {
    Particle p;
    const Vec3& e = settings.emitHalfExtents;
    p.position = origin + rot * Vec3(rnd.Range(-e.x, e.x), rnd.Range(-e.y, e.y), rnd.Range(-e.z, e.z));
    // Uniform over the cone's cap: cos(theta) uniform in [cos(cone), 1].
    const float cosT = rnd.Range(std::cos(cone), 1.0f);
    // Rounding could push the difference just below zero, and the square root would then be NaN.
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = rnd.Range(0.0f, 6.2831853f);
    // The cone opens around the object's local +Y: an angle of 0 sends everything along that axis,
    // 180 covers the whole sphere.
    const Vec3 dir = rot * Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    // A spread wider than startSpeed would give negative speeds and shoot particles out backwards,
    // so speed stops at 0. Lifetime has a floor of 0.05 for the same kind of reason.
    p.velocity = dir * std::max(0.0f, settings.startSpeed + rnd.Range(-settings.speedSpread, settings.speedSpread));
    p.lifetime = std::max(0.05f, settings.lifetime + rnd.Range(-settings.lifetimeSpread, settings.lifetimeSpread));
    p.color = settings.palette.empty() ? settings.startColor
                                       : settings.palette[static_cast<size_t>(rnd.Range(0, static_cast<int>(settings.palette.size())))];
    p.spin = rnd.Range(-6.0f, 6.0f);
    particles.push_back(p);
  }
}

void ParticleEffect::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Damping is the share of velocity lost per second, and the power makes it independent of frame
  // rate. With damping 0.5, one step of 1 s keeps 0.5, and two steps of 0.5 s keep 0.707 each,
  // again 0.5 together.
  const float keep = std::pow(std::clamp(1.0f - settings.damping, 0.0f, 1.0f), seconds);
  // Existing particles move and expire before new ones are emitted, so newcomers are first drawn
  // where they spawned, and expired ones free room under maxParticles.
  for (Particle& p : particles) {
    p.age += seconds;
    p.velocity = p.velocity * keep + settings.gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting) return;
  float left = seconds;
  // Splits the frame wherever a cycle ends. With duration 1, cycleTime 0.9 and a frame of 0.3, the
  // first step is 0.1; a looping effect then bursts and spends the other 0.2 in its next cycle,
  // while a one-shot stops there.
  while (left > 0.0f && emitting) {
    const float remain = settings.duration - cycleTime;
    const bool cycleEnds = settings.duration > 0.0f && left >= remain;
    // Without a positive duration there are no cycles: one step takes the whole frame, and
    // emission goes on until Stop.
    const float step = settings.duration > 0.0f ? std::min(left, remain) : left;
    // The debt carries fractions of a particle between frames. At 30 per second and 0.02 s a frame
    // adds 0.6, so the first emits none and the second reaches 1.2, emits one and keeps 0.2.
    emitDebt += static_cast<double>(settings.ratePerSecond) * step;
    // The small allowance keeps rounding from pushing a due particle into the next frame.
    const int n = static_cast<int>(emitDebt + 1e-6);
    emitDebt -= n;
    Emit(n);
    cycleTime += step;
    left -= step;
    if (cycleEnds) {
      if (settings.loop) {
        cycleTime = 0.0f;
        Emit(settings.burst);
      } else {
        emitting = false;
      }
    }
    if (settings.duration <= 0.0f) break;
  }
}

void ParticleEffect::OnActivate() {
  if (settings.playOnActivate) Play();
}

void ParticleEffect::OnDeactivate() {
  // A hidden effect shows nothing when it comes back, like a fresh one.
  Stop(true);
}

void ParticleEffect::OnFrame() {
  const Time& t = GetWorld().time;
  // Real time keeps the effect moving while the world's time scale is 0.
  Simulate(settings.unscaledTime ? t.realDeltaTime : t.deltaTime);
}

}  // namespace rr
