// The manager idiom: the first manager of a kind to be created becomes its static `Instance`; a
// later one removes its own scene object and stays out of the way.
//
//   void OnCreate() override {
//     if (!ClaimInstance(Instance, *this)) return;
//     Object().SurviveSceneLoads();
//   }
//
// The run's own objects (the level controller, the route handler, the gameplay HUD) and the scene
// loader register with KeepFirstInstance instead: the first live one is the instance and a later
// one is left standing, simply not the one called.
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

// True when `self` is (now) the instance; a duplicate keeps its object and is not registered.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
  if (instance && instance.Get() != &self) return false;
  instance = &self;
  return true;
}

}  // namespace rr
