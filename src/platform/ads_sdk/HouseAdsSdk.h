// The advertising SDK the game ships: it serves the game's own promos. Like a real network it
// answers from a worker thread of its own, after a latency, filling a share of the loads and
// failing the rest with the configured error kinds. Showing hands the loaded promo to the
// AdPresenter (the game's ad player) on the main thread; the player's skip or close comes back
// through the worker as the show's completion.
//
// The clock it waits on must be safe to read from any thread; by default the OS's steady clock.
// Where the platform has no threads (Workers::Available), there is no worker: the answers come
// due on the main thread, given by RunDue from a frame hook of the world it is installed in.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/ads_sdk/AdPresenter.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/HouseAdsConfig.h"
#include "platform/core/Workers.h"

namespace rr {

class World;

class HouseAdsSdk : public AdsSdk {
 public:
  using Clock = std::function<double()>;
  static Clock SteadyClock();

  // withWorker false: no thread, the answers are given by RunDue (the frame hook Install adds).
  explicit HouseAdsSdk(HouseAdsConfig config, Clock clock = SteadyClock(), bool withWorker = Workers::Available());
  ~HouseAdsSdk() override;
  HouseAdsSdk(const HouseAdsSdk&) = delete;
  HouseAdsSdk& operator=(const HouseAdsSdk&) = delete;

  // Makes the SDK and installs it as the world's AdsSdk (and as its HouseAdsSdk, for the player).
  static std::shared_ptr<HouseAdsSdk> Install(World& world, HouseAdsConfig config, Clock clock = SteadyClock(),
                                              bool withWorker = Workers::Available());
  // As Install, but the SDK waits on the world's real time (the manual clock of a driven or test
  // run), and at the start of each frame the answers that have come due are given before the
  // frame goes on, so a run on the manual clock is repeatable. For headless runs only: the frame
  // waits (at most a moment) for the worker.
  static std::shared_ptr<HouseAdsSdk> InstallOnWorldClock(World& world, HouseAdsConfig config);

  // Waits until the worker has given every answer due by now; false after `timeoutSeconds`.
  bool SettleDue(double timeoutSeconds = 0.25);
  // Whether an answer is being given or has come due by the clock (the worker has work).
  bool AnythingDue() const;
  // Gives the answers due by now on the calling thread (the frame hook's work without a worker).
  void RunDue();
  // Tells the worker the clock has moved.
  void Wake() { shared->wake.notify_all(); }

  void Initialize(const AdsInitOptions& options, std::shared_ptr<AdsSdkListener> listener) override;
  void Load(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) override;
  void Show(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) override;

  // Main thread. The player registers itself here.
  void SetPresenter(std::weak_ptr<AdPresenter> presenter) { this->presenter = std::move(presenter); }
  const HouseAdsConfig& Config() const { return config; }

  struct Stats {
    int loadsAsked = 0, filled = 0, failed = 0, unanswered = 0, shown = 0, showFailures = 0, completed = 0, skipped = 0;
  };
  Stats GetStats() const;
  // Jobs waiting on the worker (answers not yet given).
  size_t PendingJobs() const;

 private:
  struct Shared {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    bool running = false;
    std::multimap<double, std::function<void()>> jobs;
    bool stop = false;
    bool initialized = false;
    // The promo (index into the config's list) loaded for each placement.
    std::map<std::string, size_t> loaded;
    Stats stats;
  };
  static void Work(std::shared_ptr<Shared> shared, Clock clock);
  // Runs the first job if it is due by `now`, without the lock while it runs; false if none was.
  static bool RunFirstDue(Shared& shared, double now, std::unique_lock<std::mutex>& lock);
  static void Post(Shared& shared, double due, std::function<void()> job);
  float Draw(float minInclusive, float maxInclusive);
  AdsLoadError DrawFailureKind();

  HouseAdsConfig config;
  Clock clock;
  std::shared_ptr<Shared> shared;
  std::weak_ptr<AdPresenter> presenter;
  // Drawn on the main thread only, where Load and Show are called.
  std::mt19937_64 random;
  std::thread worker;
};

}  // namespace rr
