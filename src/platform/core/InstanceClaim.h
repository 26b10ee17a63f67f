// The manager idiom: the first manager of a kind to be created becomes its static `Instance`; a
// later one removes its own scene object and stays out of the way.
//
//   void OnCreate() override {
//     if (!ClaimInstance(Instance, *this)) return;
//     Object().SurviveSceneLoads();
//   }
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace rr {

// True when `self` is (now) the instance; false for a duplicate, whose object is destroyed.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self) {
  if (instance && instance.Get() != &self) {
    self.GetWorld().Destroy(self.Object());
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace rr
