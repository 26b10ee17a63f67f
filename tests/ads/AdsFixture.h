// A fresh world with the ads manager and its adapter over a scriptable SDK, on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "ads/ZorAdsManager.h"
#include "ads/ZorNovaAdsImplementation.h"
#include "platform/PlatformSetup.h"
#include "platform/ads_sdk/ScriptedAdsSdk.h"
#include "platform/core/World.h"

namespace rr {

// Networks of other kinds for the waterfall: the same adapter, another class.
class SecondAdNetwork : public ZorNovaAdsImplementation {};
class ThirdAdNetwork : public ZorNovaAdsImplementation {};

struct AdsWorld {
  World world;
  SceneObject* object = nullptr;
  ZorAdsManager* manager = nullptr;
  ZorNovaAdsImplementation* nova = nullptr;
  std::shared_ptr<ScriptedAdsSdk> sdk = std::make_shared<ScriptedAdsSdk>();
  std::thread::id mainThread = std::this_thread::get_id();
  int rewards = 0;
  int rewardsOffMain = 0;

  AdsWorld() {
    PlatformSetup::InstallHeadless(world);
    object = &world.CreateObject("ZorAdsManager");
    manager = &object->AddComponent<ZorAdsManager>();
    nova = &Network<ZorNovaAdsImplementation>(sdk);
  }

  template <class T>
  T& Network(std::shared_ptr<ScriptedAdsSdk> s) {
    T& n = object->AddComponent<T>();
    n.ANDROIDID = "rigrun-android";
    n.IOSID = "rigrun-ios";
    n.sdk = std::move(s);
    return n;
  }

  // StartAdNetwork, then the 1 s start-up wait and a frame for the answers.
  void Start() {
    manager->StartAdNetwork();
    world.AdvanceRealTime(1.05);
    world.AdvanceFrames(8);
  }
  void Frames(int n = 2) { world.AdvanceFrames(n); }

  ZorAdsManager::RewardedVideoAction Reward() {
    return [this] {
      ++rewards;
      if (std::this_thread::get_id() != mainThread) ++rewardsOffMain;
    };
  }
  // A press of a watch button, then frames for the SDK's answers.
  void Watch() {
    manager->ShowVideoAd(Reward());
    Frames();
  }
};

}  // namespace rr
