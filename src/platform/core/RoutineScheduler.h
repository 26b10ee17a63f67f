// Runs the routines of a world: resumes each when its wait is over and ends those whose object
// went away.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/TimedRoutine.h"

namespace rr {

class SceneObject;
class Time;
class Log;

struct RoutineState {
  TimedRoutine::Handle handle;
  SceneObject* owner = nullptr;
  double wakeAt = 0.0;
  int64_t wakeAfterFrame = 0;
  bool running = false;
  bool stopped = false;
  void Destroy();
};

class RoutineScheduler {
 public:
  RoutineScheduler(Time& time, Log& log) : time(time), log(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait and keeps it if it has not finished.
  RoutineHandle Start(SceneObject& owner, TimedRoutine routine);
  // Ends every routine of this object.
  void StopAll(const SceneObject& owner);
  // The routines slot of a frame: everything but end-of-frame waits.
  void RunFrameSlot();
  // After render: the end-of-frame waits.
  void RunEndOfFrameSlot();
  size_t Count() const;

 private:
  void Resume(const std::shared_ptr<RoutineState>& r);
  bool Due(const RoutineState& r, bool endOfFrame) const;
  void Compact();

  Time& time;
  Log& log;
  std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace rr
