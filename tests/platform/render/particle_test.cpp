// Particle emission on the world's clock: rates, bursts, one-shot cycles, limits and hiding.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"

namespace rr {
namespace {

// Gives the tests an emitter whose live particle count equals the number emitted, because
// ten-second lifetimes without spread outlast the few seconds they simulate. Each test changes the
// settings it studies, hands them to an effect in a fresh World and steps that world's frames,
// which drive both emission and ageing.
ParticleSettings Steady() {
  ParticleSettings s;
  s.ratePerSecond = 10;
  s.lifetime = 10;
  s.lifetimeSpread = 0;
  s.duration = 1;
  s.loop = true;
  return s;
}

TEST(ParticleEffect, EmitsAtItsRateAndBurstsAtEachCycle) {
  struct Row {
    const char* name;
    float rate;
    int burst;
    bool loop;
    float seconds;
    size_t expected;
  };
  // Bursts come at 0, 1 and 2 s within 2.5 s, so 3 x 5 = 15. The single cycle gives 10 from the
  // rate plus one burst of 5, and the remaining 2 s add nothing.
  const Row rows[] = {
      {"rate only", 10, 0, true, 1.0f, 10},
      {"rate over two cycles", 10, 0, true, 2.5f, 25},
      {"burst at start and at each loop", 0, 5, true, 2.5f, 15},
      {"one cycle only", 10, 5, false, 3.0f, 15},
  };
  for (const Row& r : rows) {
    World world;
    ParticleSettings s = Steady();
    s.ratePerSecond = r.rate;
    s.burst = r.burst;
    s.loop = r.loop;
    auto& fx = world.CreateObject("fx").AddComponent<ParticleEffect>(s);
    // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one.
    world.AdvanceFrames(static_cast<int>(r.seconds * 50.0f + 0.5f), 0.02f);
    EXPECT_EQ(fx.Particles().size(), r.expected) << r.name;
    EXPECT_EQ(fx.IsEmitting(), r.loop) << r.name;
  }
}

TEST(ParticleEffect, StopsPlayingOnceTheLastParticleDies) {
  World world;
  ParticleSettings s = Steady();
  s.loop = false;
  s.lifetime = 0.5f;
  s.gravity = {0, -10, 0};
  s.playOnActivate = false;
  auto& fx = world.CreateObject("fx").AddComponent<ParticleEffect>(s);
  world.AdvanceFrames(10);
  EXPECT_FALSE(fx.IsPlaying());

  fx.Play();
  world.AdvanceFrames(25, 0.02f);  // half the cycle
  // Must be an assertion that ends the test, since front() on an empty container is undefined.
  ASSERT_FALSE(fx.Particles().empty());
  // Refers into the effect's own storage, so it is read only before the next frames, which may
  // remove or move particles.
  const Particle& first = fx.Particles().front();
  EXPECT_LT(first.velocity.y, s.startSpeed);  // gravity slowed the climb
  // At ten per second the first particle appears about 0.1 s in, so it is near 0.4 s old here,
  // still short of its 0.5 s lifetime.
  EXPECT_GT(first.age, 0.35f);
  world.AdvanceFrames(60, 0.02f);  // cycle over at 1 s, the last particle gone by 1.5 s
  EXPECT_FALSE(fx.IsEmitting());
  EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleEffect, NeverExceedsItsLimitAndHidingClearsIt) {
  World world;
  ParticleSettings s = Steady();
  s.ratePerSecond = 1000;
  s.maxParticles = 40;
  SceneObject& o = world.CreateObject("fx");
  auto& fx = o.AddComponent<ParticleEffect>(s);
  world.AdvanceFrames(30);
  EXPECT_EQ(fx.Particles().size(), 40u);
  o.SetActive(false);
  EXPECT_TRUE(fx.Particles().empty());
  EXPECT_FALSE(fx.IsPlaying());
  o.SetActive(true);  // shown again: plays afresh
  world.AdvanceFrames(1, 0.01f);
  // 1000 per second for 0.01 s is 10. Had the earlier particles survived the hiding, the count
  // would be at the limit of 40.
  EXPECT_EQ(fx.Particles().size(), 10u);
}

TEST(ParticleEffect, ScaledEffectsFreezeAtTimeScaleZero) {
  World world;
  world.time.timeScale = 0;
  auto& scaled = world.CreateObject("a").AddComponent<ParticleEffect>(Steady());
  ParticleSettings real = Steady();
  real.unscaledTime = true;
  auto& unscaled = world.CreateObject("b").AddComponent<ParticleEffect>(real);
  world.AdvanceFrames(50, 0.02f);
  EXPECT_TRUE(scaled.Particles().empty());
  EXPECT_EQ(unscaled.Particles().size(), 10u);
}

TEST(ParticleEffect, ParticlesLeaveWithinTheConeAndFade) {
  World world;
  ParticleSettings s = Steady();
  s.coneAngle = 20;
  s.ratePerSecond = 200;
  // With gravity and damping off, each velocity keeps its launch direction; gravity would bend it
  // out of the cone.
  s.gravity = Vec3(0);
  s.damping = 0;
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  SceneObject& o = world.CreateObject("fx");
  o.transform.SetEulerAngles({90, 0, 0});  // tipped over: the cone's axis is the object's up
  auto& fx = o.AddComponent<ParticleEffect>(s);
  world.AdvanceFrames(10, 0.02f);
  const Vec3 axis = o.transform.Up();
  ASSERT_GT(fx.Particles().size(), 20u);
  // The dot product of unit vectors is the cosine of their angle, which shrinks as the angle
  // grows, so staying within 20 degrees means at least about 0.94.
  for (const Particle& p : fx.Particles())
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), axis), std::cos(glm::radians(20.0f)) - 1e-4f);
  // A copy, so its age can be set to exactly half its lifetime without touching the effect. Red
  // and alpha both run from 1 to 0, giving 0.5.
  Particle half = fx.Particles().front();
  half.age = half.lifetime * 0.5f;
  const Color c = fx.ColorOf(half);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rr
