/*
 * Puts a live text readout of the rewarded video state on a canvas, with two buttons that act on
 * the ads manager. Build gives the component to a root object and the visuals to a child; only the
 * child is switched on and off, so hiding the panel leaves the component active to hear Tab again.
 * Each frame the key is handled first, then the text is rebuilt from the manager and the SDK if
 * the panel is up. Without a manager the buttons do nothing of their own.
 */
#include "ui/screens/AdsDebugScreen.h"

#include <cstdio>

#include "ads/BasicAdNetwork.h"
#include "ads/ZorAdsManager.h"
#include "ads/ZorNovaAdsImplementation.h"
#include "platform/ads_sdk/HouseAdsSdk.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/AdPlayerOverlay.h"

namespace rr {

AdsDebugScreen& AdsDebugScreen::Build(World& world) {
  SceneObject& root = world.CreateObject("AdsDebug");
  auto& screen = root.AddComponent<AdsDebugScreen>();
  SceneObject& canvasObject = root.CreateChild("Canvas");
  // One step below the ad player (999 against 1000), so a playing promo covers this panel.
  canvasObject.AddComponent<Canvas>().sortOrder = AdPlayerOverlay::kSortOrder - 1;
  canvasObject.AddComponent<RectTransform>().Stretch();

  SceneObject& panel = UiFactory::Node(canvasObject, "Panel", {0.0f, 0.5f}, {40.0f, 0.0f}, {760.0f, 700.0f});
  UiFactory::Panel(panel, Color::Rgb(Palette::kPanel, 0.9f)).raycastTarget = true;
  UiFactory::Label(UiFactory::Node(panel, "Title", {0.5f, 0.0f}, {0.0f, 24.0f}, {700.0f, 64.0f}), "Rewarded videos", 44.0f,
                   TextAlign::Left, true);
  SceneObject& state = UiFactory::Node(panel, "State", {0.5f, 0.0f}, {0.0f, 100.0f}, {700.0f, 420.0f});
  Text& text = UiFactory::Label(state, "", 30.0f, TextAlign::TopLeft);
  text.shrinkToFit = false;
  screen.text_state = text;

  SceneObject& watch = UiFactory::Node(panel, "Watch", {1.0f, 1.0f}, {-24.0f, -24.0f}, {340.0f, 130.0f});
  Button& watchButton = UiFactory::IconButton(watch, Color::Rgb(Palette::kAccent), "ui/video");
  watchButton.AddListener(UiFactory::Call(screen, &AdsDebugScreen::Button_WatchClicked));
  SceneObject& request = UiFactory::Node(panel, "Request", {0.0f, 1.0f}, {24.0f, -24.0f}, {340.0f, 130.0f});
  Button& requestButton = UiFactory::IconButton(request, Color::Rgb(Palette::kPanel, Palette::kPanelAlpha));
  UiFactory::Label(UiFactory::Fill(request, "Label", 10.0f), "Request", 40.0f, TextAlign::Center, true);
  requestButton.AddListener(UiFactory::Call(screen, &AdsDebugScreen::Button_RequestClicked));

  // The panel field holds the whole canvas object, not the node named "Panel", so toggling it
  // takes the text and both buttons along.
  screen.panel = canvasObject;
  canvasObject.SetActive(false);
  return screen;
}

void AdsDebugScreen::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
}

bool AdsDebugScreen::IsShown() const { return panel && panel->ActiveSelf(); }

void AdsDebugScreen::Toggle() {
  if (panel) panel->SetActive(!panel->ActiveSelf());
}

void AdsDebugScreen::Button_WatchClicked() {
  // The panel steps aside for the video.
  if (IsShown()) Toggle();
  if (auto* ads = ZorAdsManager::Instance.Get())
    ads->ShowVideoAd([this] {
      // Counted apart from the manager's own total, so Describe can show both. The callback keeps
      // a plain pointer to this component, which must therefore outlive the video.
      ++debugRewards;
      GetWorld().log.Info("Debug reward paid");
    });
}

void AdsDebugScreen::Button_RequestClicked() {
  if (auto* ads = ZorAdsManager::Instance.Get()) ads->RequestTopPriorityVideoAd();
}

std::string AdsDebugScreen::Describe() const {
  std::string s;
  auto flag = [](bool b) { return b ? "yes" : "no"; };
  char line[160];
  if (auto* m = ZorAdsManager::Instance.Get()) {
    int i = 0;
    // Empty references are skipped without using up a number: if the first of two is gone, the
    // second is listed as network 0.
    for (const auto& r : m->PrioritizedNetworks())
      if (BasicAdNetwork* n = r.Get()) {
        std::snprintf(line, sizeof line, "network %d: loading %s, loaded %s\n", i++, flag(n->IsVideoAdRequested()),
                      flag(n->IsVideoAdLoaded()));
        s += line;
      }
    std::snprintf(line, sizeof line, "ready queue: %zu  available: %s\n", m->ReadyQueue().size(),
                  flag(m->IsVideoAdAvailable()));
    s += line;
    // The delay is printed in whole seconds, and also when no retry is waiting.
    std::snprintf(line, sizeof line, "failed rounds: %d  retry: %s (next %.0f s)\n", m->FailedRounds(),
                  m->RetryPending() ? "waiting" : "none", m->NextRetryDelay());
    s += line;
    std::snprintf(line, sizeof line, "rewards paid: %d  (here: %d)\n", m->RewardsPaid(), debugRewards);
    s += line;
  } else {
    s += "no ads manager\n";
  }
  if (auto* sdk = GetWorld().GetService<HouseAdsSdk>()) {
    const auto st = sdk->GetStats();
    std::snprintf(line, sizeof line, "SDK loads %d: filled %d, failed %d, unanswered %d\nshows %d: completed %d, skipped %d, failed %d\n",
                  st.loadsAsked, st.filled, st.failed, st.unanswered, st.shown, st.completed, st.skipped, st.showFailures);
    s += line;
  }
  return s;
}

void AdsDebugScreen::OnFrame() {
  // Toggling before the refresh fills the text in the same frame the panel opens; a hidden panel
  // costs no formatting.
  if (GetWorld().input.GetKeyDown(Key::Tab)) Toggle();
  if (IsShown() && text_state) text_state->text = Describe();
}

}  // namespace rr
