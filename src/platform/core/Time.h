// Frame time as the game reads it: scaled time (stops at time scale 0) and real time.
#pragma once

#include <cstdint>

namespace rr {

class Time {
 public:
  // 1 is normal speed, 0 stops scaled time, physics and scaled waits; real time goes on.
  float timeScale = 1.0f;
  // Seconds of scaled and of real time since the world started.
  double time = 0.0;
  double realTime = 0.0;
  // This frame's delta in scaled and in real seconds. The real delta is clamped (maxFrameDelta),
  // so a stall (a breakpoint, the app in the background) never lands as one huge step.
  float deltaTime = 0.0f;
  float realDeltaTime = 0.0f;
  int64_t frameCount = 0;
  // The fixed physics step (50 Hz) and the most physics steps one frame may run.
  float fixedDeltaTime = 0.02f;
  int maxPhysicsStepsPerFrame = 5;
  float maxFrameDelta = 0.1f;
  // Time left over for the next physics step, in scaled seconds.
  double physicsAccumulator = 0.0;
};

}  // namespace rr
