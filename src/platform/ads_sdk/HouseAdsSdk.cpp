// The house-ads SDK: decisions on the calling (main) thread, answers from its worker thread (or,
// without threads, from the main thread's frames).
#include "platform/ads_sdk/HouseAdsSdk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>

#include "platform/core/World.h"

namespace rr {

// Seconds on a clock that changes to the system time do not move. Its zero point is arbitrary, so
// only differences and comparisons with other readings of the same clock mean something.
HouseAdsSdk::Clock HouseAdsSdk::SteadyClock() {
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

// An empty clock falls back to the steady one. The worker starts in the body, once every member it
// copies from is built, and holds its own reference to the shared state.
HouseAdsSdk::HouseAdsSdk(HouseAdsConfig c, Clock k, bool withWorker)
    : config(std::move(c)), clock(k ? std::move(k) : SteadyClock()), shared(std::make_shared<Shared>()),
      random(config.seed) {
  if (withWorker) worker = std::thread(Work, shared, clock);
}

HouseAdsSdk::~HouseAdsSdk() {
  {
    // Set under the lock, so the worker cannot check the flag, miss the notification and then
    // sleep for good. The join lets an answer already being given finish; jobs still queued are
    // dropped and their listeners hear nothing.
    std::lock_guard lock(shared->mutex);
    shared->stop = true;
  }
  shared->wake.notify_all();
  if (worker.joinable()) worker.join();
}

std::shared_ptr<HouseAdsSdk> HouseAdsSdk::Install(World& world, HouseAdsConfig config, Clock clock, bool withWorker) {
  auto sdk = std::make_shared<HouseAdsSdk>(std::move(config), std::move(clock), withWorker);
  AdsSdk::Install(world, sdk);
  world.SetService<HouseAdsSdk>(sdk);
  if (!sdk->worker.joinable()) {
    // Weak, so the hook does not keep the SDK alive and does nothing once it is gone.
    std::weak_ptr<HouseAdsSdk> weak = sdk;
    world.AddFrameHook(FrameStage::Input, [weak] {
      if (auto s = weak.lock()) s->RunDue();
    });
  }
  return sdk;
}

// The lock is held except while waiting and while an answer runs, so stop and the queue are looked
// at afresh on every pass.
void HouseAdsSdk::Work(std::shared_ptr<Shared> s, Clock clock) {
  std::unique_lock lock(s->mutex);
  while (!s->stop) {
    if (s->jobs.empty()) {
      s->wake.wait(lock);
      continue;
    }
    const double now = clock();
    if (RunFirstDue(*s, now, lock)) continue;
    // The clock may be a manual one that jumps: look again in short steps as well as when woken.
    const double wait = std::min(s->jobs.begin()->first - now, 0.005);
    // A job due in 0.3 s is looked at again after at most 5 ms, one due in 2 ms after 2 ms.
    s->wake.wait_for(lock, std::chrono::duration<double>(wait));
  }
}

bool HouseAdsSdk::RunFirstDue(Shared& s, double now, std::unique_lock<std::mutex>& lock) {
  if (s.jobs.empty() || s.jobs.begin()->first > now) return false;
  auto first = s.jobs.begin();
  // Taken out of the map before the lock is released: the answer may post jobs of its own, and
  // nobody else can then run this one a second time.
  std::function<void()> job = std::move(first->second);
  s.jobs.erase(first);
  // Answers run without the lock: a listener may call back into the SDK.
  s.running = true;
  lock.unlock();
  job();
  lock.lock();
  s.running = false;
  s.idle.notify_all();
  return true;
}

void HouseAdsSdk::RunDue() {
  std::unique_lock lock(shared->mutex);
  // What is due by the time it starts (an answer may post another for the same moment).
  const double now = clock();
  // An answer posted meanwhile runs in this loop only if its due time is not past the `now` read
  // above; otherwise it waits for the next call.
  while (!shared->stop && RunFirstDue(*shared, now, lock)) {
  }
}

std::shared_ptr<HouseAdsSdk> HouseAdsSdk::InstallOnWorldClock(World& world, HouseAdsConfig config) {
  // Atomic because the worker reads the time while the main thread stores it; the clock and the
  // hook share ownership of it.
  auto now = std::make_shared<std::atomic<double>>(world.time.realTime);
  auto sdk = Install(world, std::move(config), [now] { return now->load(); });
  std::weak_ptr<HouseAdsSdk> weak = sdk;
  world.AddFrameHook(FrameStage::Input, [now, weak, &world] {
    // Stored first, since both the due check below and the worker go by this value.
    now->store(world.time.realTime);
    // Most frames nothing has come due: the worker is left asleep (woken each frame, it cost a
    // headless frame two thread switches and more time than the frame's own work).
    if (auto s = weak.lock(); s && s->AnythingDue()) {
      s->Wake();
      s->SettleDue();
    }
  });
  return sdk;
}

bool HouseAdsSdk::SettleDue(double timeoutSeconds) {
  if (!worker.joinable()) {
    RunDue();
    return true;
  }
  std::unique_lock lock(shared->mutex);
  return shared->idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] {
    // An answer being given has already left the queue, so an empty queue alone does not mean that
    // the worker is done.
    return !shared->running && (shared->jobs.empty() || shared->jobs.begin()->first > clock());
  });
}

bool HouseAdsSdk::AnythingDue() const {
  std::lock_guard lock(shared->mutex);
  return shared->running || (!shared->jobs.empty() && shared->jobs.begin()->first <= clock());
}

// Takes the lock itself, so the caller must not hold it. After stop the job is silently dropped.
// Jobs with equal due times keep the order they were posted in, as a multimap inserts after equal
// keys.
void HouseAdsSdk::Post(Shared& s, double due, std::function<void()> job) {
  {
    std::lock_guard lock(s.mutex);
    if (s.stop) return;
    s.jobs.emplace(due, std::move(job));
  }
  s.wake.notify_one();
}

float HouseAdsSdk::Draw(float minInclusive, float maxInclusive) {
  // An empty, reversed or NaN range gives the minimum without using up a random number.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(random);
}

// Picks by weight, counting negative weights as zero. With NoFill 3 and Timeout 1 the total is 4:
// a pick of 2 falls to -1 at NoFill and returns it, a pick of 3.5 leaves 0.5 there and ends at
// Timeout. An empty list gives NoFill.
AdsLoadError HouseAdsSdk::DrawFailureKind() {
  float total = 0.0f;
  for (const auto& [kind, weight] : config.failureKinds) total += std::max(weight, 0.0f);
  float pick = Draw(0.0f, total);
  for (const auto& [kind, weight] : config.failureKinds) {
    pick -= std::max(weight, 0.0f);
    if (pick <= 0.0f) return kind;
  }
  return AdsLoadError::NoFill;
}

void HouseAdsSdk::Initialize(const AdsInitOptions& options, std::shared_ptr<AdsSdkListener> listener) {
  // Changes the SDK's own copy of the config, so it holds for every later load.
  if (options.testMode) config.fillRate = 1.0f;
  Shared* s = shared.get();
  const bool valid = !options.gameId.empty();
  Post(*s, clock() + config.initLatencySeconds, [s, valid, listener] {
    if (!valid) {
      listener->OnInitializationFailed(AdsInitializationError::InvalidArgument, "no game identifier");
      return;
    }
    {
      // Released before the listener is called, because the listener may call Load, which takes
      // the same lock.
      std::lock_guard lock(s->mutex);
      s->initialized = true;
    }
    listener->OnInitializationComplete();
  });
}

// Everything random is decided here on the calling thread, and the job only carries the results.
// The failure kind is drawn even for a load that fills, so a different fill rate does not shift
// the later draws.
void HouseAdsSdk::Load(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) {
  Shared* s = shared.get();
  const bool never = Draw(0.0f, 1.0f) < config.neverAnswerRate;
  {
    std::lock_guard lock(s->mutex);
    ++s->stats.loadsAsked;
    if (never) ++s->stats.unanswered;
  }
  if (never) return;
  const bool fill = !config.promos.empty() && Draw(0.0f, 1.0f) < config.fillRate;
  const size_t promo = config.promos.empty() ? 0 : static_cast<size_t>(random() % config.promos.size());
  const AdsLoadError kind = DrawFailureKind();
  const double due = clock() + Draw(config.minLatencySeconds, config.maxLatencySeconds);
  // The job holds a plain pointer: a shared one, kept in the queue that the shared state owns,
  // would be a cycle.
  Post(*s, due, [s, placement, listener, fill, promo, kind] {
    bool initialized;
    {
      std::lock_guard lock(s->mutex);
      // Checked when the answer comes due, not when the load was asked. With the default
      // latencies, 0.2 s for initialising and at least 0.3 s for a load, a load asked right after
      // Initialize can still fill.
      initialized = s->initialized;
      if (initialized && fill) s->loaded[placement] = promo;
      ++(initialized && fill ? s->stats.filled : s->stats.failed);
    }
    if (!initialized) listener->OnAdFailedToLoad(placement, AdsLoadError::Initializing, "the SDK is not initialised");
    else if (fill) listener->OnAdLoaded(placement);
    else listener->OnAdFailedToLoad(placement, kind, "no promo for this request");
  });
}

void HouseAdsSdk::Show(const std::string& placement, std::shared_ptr<AdsSdkListener> listener) {
  Shared* s = shared.get();
  // Failures go through the queue too, so Show itself does not call the listener.
  auto fail = [&](AdsShowError error, std::string message) {
    {
      std::lock_guard lock(s->mutex);
      ++s->stats.showFailures;
    }
    Post(*s, clock(), [placement, listener, error, message] { listener->OnShowFailure(placement, error, message); });
  };
  std::optional<size_t> promo;
  {
    std::lock_guard lock(s->mutex);
    if (auto it = s->loaded.find(placement); it != s->loaded.end()) {
      promo = it->second;
      // A load serves one show. The failures further down do not put the promo back, so the
      // placement needs a new Load after them.
      s->loaded.erase(it);
    }
  }
  if (!promo) return fail(AdsShowError::NotReady, "no promo loaded");
  if (Draw(0.0f, 1.0f) < config.showFailureRate) return fail(AdsShowError::VideoPlayerError, "the promo would not play");
  auto player = presenter.lock();
  if (!player) return fail(AdsShowError::VideoPlayerError, "no ad player");
  // The player may keep the callback longer than the SDK lives; an end reported after that is
  // ignored.
  std::weak_ptr<Shared> weak = shared;
  Clock k = clock;
  const bool playing = player->Present(config.promos[*promo], [weak, k, placement, listener](AdsShowCompletionState state) {
    auto sh = weak.lock();
    if (!sh) return;
    Shared* raw = sh.get();
    Post(*raw, k(), [raw, placement, listener, state] {
      {
        std::lock_guard lock(raw->mutex);
        // Any state but Completed counts as skipped, Unknown included.
        ++(state == AdsShowCompletionState::Completed ? raw->stats.completed : raw->stats.skipped);
      }
      listener->OnShowComplete(placement, state);
    });
  });
  if (!playing) return fail(AdsShowError::AlreadyShowing, "another promo is on screen");
  {
    std::lock_guard lock(s->mutex);
    ++s->stats.shown;
  }
  // Posted only after the player has accepted, so a refused show gets a failure and no start.
  Post(*s, clock(), [placement, listener] { listener->OnShowStart(placement); });
}

HouseAdsSdk::Stats HouseAdsSdk::GetStats() const {
  std::lock_guard lock(shared->mutex);
  return shared->stats;
}

// An answer being given right now is no longer counted.
size_t HouseAdsSdk::PendingJobs() const {
  std::lock_guard lock(shared->mutex);
  return shared->jobs.size();
}

}  // namespace rr
