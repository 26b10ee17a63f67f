/*
 * Answers the ad commands of the drive protocol by acting on the live ads manager and ad player
 * and returning JSON. State builds the snapshot that both "ads" and "ad-wait" return, while the
 * other commands reply with their immediate outcome. A known command that cannot be carried out
 * throws std::runtime_error; a name not handled here yields an empty optional.
 */
#include "app/AdsDriveCommands.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "ads/BasicAdNetwork.h"
#include "ads/ZorAdsManager.h"
#include "ads/ZorNovaAdsImplementation.h"
#include "platform/ads_sdk/HouseAdsSdk.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "ui/screens/AdPlayerOverlay.h"

namespace rr {

namespace {

using json = nlohmann::json;

// Rewards paid through ad-show, per world run (QA reads them back in "ads").
int qaRewards = 0;

ZorAdsManager& Manager() {
  auto* m = ZorAdsManager::Instance.Get();
  if (!m) throw std::runtime_error("no ads manager");
  return *m;
}

AdPlayerOverlay& Player() {
  auto* p = AdPlayerOverlay::Instance.Get();
  if (!p) throw std::runtime_error("no ad player");
  return *p;
}

// The network's class, as networks are told apart by it ("rr::ZorNovaAdsImplementation").
std::string KindName(const BasicAdNetwork& n) {
  int status = 0;
  // The demangler allocates the buffer with malloc, so it is copied into a string before
  // std::free. On failure the raw type name is used.
  char* name = abi::__cxa_demangle(typeid(n).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(n).name();
  std::free(name);
  return out;
}

// Looks the instances up itself instead of using the throwing helpers, so a missing manager,
// player or SDK just leaves its section out.
json State(World& world) {
  json out;
  if (auto* m = ZorAdsManager::Instance.Get()) {
    json networks = json::array();
    // Expired references are skipped, so a position in this array can be lower than the network's
    // priority index.
    for (const auto& r : m->PrioritizedNetworks())
      if (BasicAdNetwork* n = r.Get())
        networks.push_back({{"kind", KindName(*n)}, {"requested", n->IsVideoAdRequested()}, {"loaded", n->IsVideoAdLoaded()}});
    json queue = json::array();
    for (const auto& r : m->ReadyQueue())
      if (BasicAdNetwork* n = r.Get()) queue.push_back(KindName(*n));
    out["manager"] = {{"available", m->IsVideoAdAvailable()}, {"networks", networks},      {"queue", queue},
                      {"rewardCallback", m->HasRewardCallback()}, {"failedRounds", m->FailedRounds()},
                      {"retryPending", m->RetryPending()},        {"nextRetrySeconds", m->NextRetryDelay()},
                      {"rewardsPaid", m->RewardsPaid()}};
    if (auto* nova = m->Object().GetComponent<ZorNovaAdsImplementation>())
      out["adapter"] = {{"gameId", nova->gameId},
                        {"placement", nova->rewardedVideoAdUnitId},
                        {"videoRequested", nova->IsVideoAdRequested()},
                        {"videoLoaded", nova->IsVideoAdLoaded()},
                        {"loadPending", nova->LoadPending()},
                        {"showInProgress", nova->ShowInProgress()}};
  }
  if (auto* p = AdPlayerOverlay::Instance.Get())
    out["player"] = {{"playing", p->IsPlaying()},         {"ended", p->HasEnded()},
                     {"promo", p->IsPlaying() ? p->Promo().id : ""}, {"elapsed", p->Elapsed()},
                     {"secondsLeft", p->IsPlaying() ? p->SecondsLeft() : 0}};
  if (auto* sdk = world.GetService<HouseAdsSdk>()) {
    const auto s = sdk->GetStats();
    out["sdk"] = {{"loadsAsked", s.loadsAsked}, {"filled", s.filled},       {"failed", s.failed},
                  {"unanswered", s.unanswered}, {"shown", s.shown},         {"showFailures", s.showFailures},
                  {"completed", s.completed},   {"skipped", s.skipped}};
  }
  out["qaRewards"] = qaRewards;
  out["timeScale"] = world.time.timeScale;
  return out;
}

// An inactive button is refused like a missing one, so a press cannot reach a control that is
// hidden.
json Press(Button* button, const char* what) {
  if (!button || !button->Object().ActiveInHierarchy()) throw std::runtime_error(std::string("no ") + what + " control on screen");
  return {{"clicked", button->Click()}};
}

}  // namespace

std::optional<json> AdsDriveCommands::Handle(World& world, const std::string& cmd, const json& in) {
  if (cmd == "ads") return State(world);
  if (cmd == "ad-show") {
    ZorAdsManager& m = Manager();
    // Read before the show, which takes entries off the ready queue. This call also replaces any
    // reward callback still waiting from a game screen.
    const bool available = m.IsVideoAdAvailable();
    m.ShowVideoAd([] { ++qaRewards; });
    const auto* p = AdPlayerOverlay::Instance.Get();
    return json{{"available", available}, {"playing", p && p->IsPlaying()}};
  }
  if (cmd == "ad-skip") return Press(Player().button_skip.Get(), "skip");
  if (cmd == "ad-close") return Press(Player().button_close.Get(), "close");
  if (cmd == "ad-wait") {
    const std::string until = in.value("until", std::string("available"));
    const double seconds = in.value("seconds", 30.0);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(seconds >= 0.0 && seconds <= 600.0)) throw std::runtime_error("seconds must be within 0..600");
    if (until != "available" && until != "ended") throw std::runtime_error("until is \"available\" or \"ended\"");
    auto done = [&] {
      if (until == "available") return ZorAdsManager::Instance && ZorAdsManager::Instance->IsVideoAdAvailable();
      auto* p = AdPlayerOverlay::Instance.Get();
      // "ended" also holds when there is no player or nothing is playing, so such a wait returns
      // without running a frame.
      return !p || !p->IsPlaying() || p->HasEnded();
    };
    // The wait runs the world's frames itself, checking the condition before each one. With
    // seconds = 0 the deadline is already reached, so no frame runs.
    const double end = world.time.realTime + seconds;
    while (!done() && world.time.realTime < end) world.Frame(1.0f / 60.0f);
    json out = State(world);
    // Tested again after the loop, so a timeout gives false, and a condition met by the very last
    // frame still gives true.
    out["reached"] = done();
    return out;
  }
  return std::nullopt;
}

}  // namespace rr
