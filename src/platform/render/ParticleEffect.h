// A particle emitter (sparks, confetti, smoke, fuel spray). The emitter is simulated here, on the
// engine's clock, so it behaves the same headless; the desktop only draws the live particles as
// camera-facing quads.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace rr {

struct ParticleSettings {
  // One emission cycle in seconds; with loop off the emitter stops emitting after it.
  float duration = 1.0f;
  bool loop = true;
  // Showing the object plays it.
  bool playOnActivate = true;
  float ratePerSecond = 30.0f;
  // Particles emitted at once when playback (or a loop pass) starts.
  int burst = 0;
  int maxParticles = 300;
  float lifetime = 1.2f;
  float lifetimeSpread = 0.3f;  // +- seconds
  float startSpeed = 4.0f;
  float speedSpread = 1.5f;  // +- units a second
  // Directions spread in a cone of this half angle (degrees) around the emitter's up (+Y).
  float coneAngle = 25.0f;
  // Particles start anywhere in a box of these half extents around the emitter.
  Vec3 emitHalfExtents{0.0f};
  Vec3 gravity{0.0f, -6.0f, 0.0f};
  // Velocity lost per second, 0..1 (air drag).
  float damping = 0.2f;
  float startSize = 0.25f;
  float endSize = 0.05f;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  // When not empty, each particle picks its start colour from here (confetti); its alpha still
  // fades to endColor's alpha.
  std::vector<Color> palette;
  bool unscaledTime = false;
};

struct Particle {
  Vec3 position{0.0f};  // world space
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  Color color;  // start colour of this particle
  float spin = 0.0f;
  // 0 at birth .. 1 at death.
  float Progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;

  // Starts emitting from the beginning of a cycle; live particles stay.
  void Play();
  // Stops emitting; with clear, removes the live particles too.
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  // Emitting, or with particles still alive.
  bool IsPlaying() const { return emitting || !particles.empty(); }
  bool IsEmitting() const { return emitting; }
  const std::vector<Particle>& Particles() const { return particles; }
  // Size and colour of a particle now.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // Advances the emitter by `seconds` (its per-frame tick).
  void Simulate(float seconds);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  void Emit(int count);
  std::vector<Particle> particles;
  bool emitting = false;
  float cycleTime = 0.0f;
  double emitDebt = 0.0;
};

}  // namespace rr
