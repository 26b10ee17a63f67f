// The ad player overlay: layout, the promo's animation on the real clock, and what it holds while
// a promo plays (time scale, music and sounds, input).
#include "ui/screens/AdPlayerOverlay.h"

#include <algorithm>
#include <cmath>

#include "ads/ZorAdsManager.h"
#include "platform/ads_sdk/HouseAdsSdk.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "services/ZorMusicManager.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/AdsDebugScreen.h"

namespace rr {

namespace {

constexpr int kDashes = 8;
constexpr int kRoutePoints = 5;
constexpr float kStageWidth = 1500.0f;
// The dashes' left edges stay within this span of the road, so none pokes out of its ends.
constexpr float kDashStart = 45.0f;
constexpr float kDashSpan = 1320.0f;
constexpr float kDashSpacing = kDashSpan / kDashes;

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

Text& ButtonLabel(SceneObject& button, const char* text, float size) {
  SceneObject& label = UiFactory::Fill(button, "Label", 12.0f);
  return UiFactory::Label(label, text, size, TextAlign::Center, true);
}

}  // namespace

AdPlayerOverlay& AdPlayerOverlay::Build(World& world) {
  SceneObject& root = world.CreateObject("AdPlayer");
  auto& player = root.AddComponent<AdPlayerOverlay>();

  SceneObject& screen = root.CreateChild("Screen");
  screen.AddComponent<Canvas>().sortOrder = kSortOrder;
  screen.AddComponent<RectTransform>().Stretch();
  player.screen = screen;

  // The backdrop takes every pointer: nothing under the player can be pressed.
  SceneObject& backdrop = UiFactory::Fill(screen, "Backdrop");
  Image& bg = backdrop.AddComponent<Image>(Color::Rgb(Palette::kPanel));
  bg.cornerRadius = 0.0f;
  bg.raycastTarget = true;
  player.image_background = bg;

  SceneObject& badge = UiFactory::Node(screen, "AdBadge", {0.5f, 0.0f}, {0.0f, 40.0f}, {220.0f, 64.0f});
  UiFactory::Panel(badge, Color::Rgb(Palette::kBlack, 0.45f));
  UiFactory::Label(UiFactory::Fill(badge, "Label", 8.0f), "Rewarded video", 30.0f, TextAlign::Center, true);

  SceneObject& title = UiFactory::Node(screen, "Title", {0.5f, 0.0f}, {0.0f, 150.0f}, {1400.0f, 130.0f});
  player.text_title = UiFactory::Label(title, "", 96.0f, TextAlign::Center, true);

  // The truck scene: a road whose dashes roll by under the truck.
  SceneObject& truckScene = UiFactory::Node(screen, "TruckScene", {0.5f, 0.5f}, {0.0f, -60.0f}, {kStageWidth, 420.0f});
  player.truckScene = truckScene;
  SceneObject& road = UiFactory::Node(truckScene, "Road", {0.5f, 1.0f}, {0.0f, 0.0f}, {kStageWidth, 150.0f});
  UiFactory::Panel(road, Color::Rgb(Palette::kAsphalt)).cornerRadius = 20.0f;
  for (int i = 0; i < kDashes; ++i) {
    SceneObject& dash = UiFactory::Node(road, "Dash" + std::to_string(i), {0.0f, 0.5f}, {0.0f, 0.0f}, {90.0f, 16.0f});
    UiFactory::Panel(dash, Color::Rgb(Palette::kLaneDash, 0.85f)).cornerRadius = 6.0f;
    player.roadDashes.emplace_back(dash);
  }
  SceneObject& truck = UiFactory::Node(truckScene, "Truck", {0.5f, 1.0f}, {0.0f, -110.0f}, {360.0f, 300.0f});
  Image& truckImage = truck.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/truck");
  truckImage.preserveAspect = true;
  truckImage.raycastTarget = false;
  player.image_truck = truckImage;

  // The level scene: the route's points light up one after another.
  SceneObject& levelScene = UiFactory::Node(screen, "LevelScene", {0.5f, 0.5f}, {0.0f, -60.0f}, {kStageWidth, 420.0f});
  player.levelScene = levelScene;
  SceneObject& line = UiFactory::Node(levelScene, "Route", {0.5f, 0.5f}, {0.0f, 40.0f}, {1200.0f, 14.0f});
  UiFactory::Panel(line, Color::Rgb(Palette::kWhite, 0.25f)).cornerRadius = 7.0f;
  for (int i = 0; i < kRoutePoints; ++i) {
    const float x = -600.0f + 1200.0f * i / (kRoutePoints - 1);
    SceneObject& point = UiFactory::Node(levelScene, "Point" + std::to_string(i), {0.5f, 0.5f}, {x, 40.0f}, {90.0f, 90.0f});
    Image& dot = point.AddComponent<Image>(Color::Rgb(Palette::kWhite, 0.3f), "ui/circle");
    dot.raycastTarget = false;
    player.routePoints.emplace_back(dot);
  }
  SceneObject& levelIcon = UiFactory::Node(levelScene, "Icon", {0.5f, 0.5f}, {-600.0f, -110.0f}, {150.0f, 150.0f});
  Image& icon = levelIcon.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/star");
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  player.image_levelIcon = icon;

  SceneObject& caption = UiFactory::Node(screen, "Caption", {0.5f, 1.0f}, {0.0f, -300.0f}, {1500.0f, 90.0f});
  player.text_caption = UiFactory::Label(caption, "", 56.0f, TextAlign::Center, false);

  SceneObject& progress = UiFactory::Node(screen, "Progress", {0.5f, 1.0f}, {0.0f, -240.0f}, {1300.0f, 18.0f});
  UiFactory::Panel(progress, Color::Rgb(Palette::kWhite, 0.2f)).cornerRadius = 9.0f;
  SceneObject& fill = UiFactory::Fill(progress, "Fill");
  Image& bar = UiFactory::Panel(fill, Color::Rgb(Palette::kAccent));
  bar.cornerRadius = 9.0f;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.0f;
  player.image_progress = bar;

  SceneObject& countdown = UiFactory::Node(screen, "Countdown", {1.0f, 0.0f}, {-40.0f, 40.0f}, {420.0f, 130.0f});
  UiFactory::Panel(countdown, Color::Rgb(Palette::kPanel, Palette::kPanelAlpha));
  player.text_countdown = UiFactory::Label(UiFactory::Fill(countdown, "Text", 12.0f), "", 44.0f, TextAlign::Center, true);

  // The way out sits top left, as every back does; the one main action, bottom right.
  SceneObject& skip = UiFactory::Node(screen, "Skip", {0.0f, 0.0f}, {40.0f, 40.0f}, {330.0f, 130.0f});
  Button& skipButton = UiFactory::IconButton(skip, Color::Rgb(Palette::kPanel, Palette::kPanelAlpha));
  ButtonLabel(skip, "Skip (no reward)", 34.0f);
  skipButton.AddListener(UiFactory::Call(player, &AdPlayerOverlay::Button_SkipClicked));
  player.button_skip = skipButton;

  SceneObject& close = UiFactory::Node(screen, "Close", {1.0f, 1.0f}, {-40.0f, -40.0f}, {380.0f, 150.0f});
  Button& closeButton = UiFactory::IconButton(close, Color::Rgb(Palette::kGo));
  ButtonLabel(close, "Collect", 56.0f);
  closeButton.AddListener(UiFactory::Call(player, &AdPlayerOverlay::Button_CloseClicked));
  close.SetActive(false);
  player.button_close = closeButton;

  screen.SetActive(false);
  // In developer mode the rewarded videos' debug panel comes with the player.
  if (ZorAdsManager::developerMode) AdsDebugScreen::Build(world);
  return player;
}

void AdPlayerOverlay::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
  World& world = GetWorld();
  if (auto* sdk = world.GetService<HouseAdsSdk>())
    sdk->SetPresenter(std::static_pointer_cast<AdPlayerOverlay>(shared_from_this()));
  inputHook = world.AddFrameHook(FrameStage::Input, [this] {
    HoldTimeScale();
    HoldInput();
  });
  // After the frame's routines and tweens: a scale the game set meanwhile is kept for later.
  timeScaleHook = world.AddFrameHook(FrameStage::Render, [this] { HoldTimeScale(); });
}

// While a promo plays, the game stands still; what the game asks for meanwhile (a screen that
// sets the scale back to 1 as it opens) is what the scale returns to afterwards.
void AdPlayerOverlay::HoldTimeScale() {
  if (!playing) return;
  Time& time = GetWorld().time;
  if (time.timeScale != 0.0f) {
    savedTimeScale = time.timeScale;
    time.timeScale = 0.0f;
  }
}

void AdPlayerOverlay::OnDestroy() {
  for (int* hook : {&inputHook, &timeScaleHook}) {
    if (*hook) GetWorld().RemoveFrameHook(*hook);
    *hook = 0;
  }
  // A player taken away mid-promo still ends it, so the SDK is never left waiting.
  if (playing) Finish(AdsShowCompletionState::Skipped);
}

// Start of every frame: while a promo plays, the keys, pointer and pad go to the player only.
void AdPlayerOverlay::HoldInput() {
  if (!playing) return;
  World& world = GetWorld();
  heldInput = world.input;
  const bool pad = world.input.gamepadConnected;
  world.input = Input{};
  world.input.gamepadConnected = pad;
}

bool AdPlayerOverlay::Present(const HousePromo& p, std::function<void(AdsShowCompletionState)> end) {
  if (playing || IsDestroyed() || !screen) return false;
  World& world = GetWorld();
  promo = p;
  onEnd = std::move(end);
  playing = true;
  ended = false;
  elapsed = 0.0;
  heldInput = Input{};

  savedTimeScale = world.time.timeScale;
  world.time.timeScale = 0.0f;
  if (auto* music = ZorMusicManager::Instance.Get()) music->PauseForVideo(true);
  if (auto* device = world.GetService<AudioDevice>()) {
    savedAudioPause = device->IsPaused();
    device->SetPaused(true);
  }
  // A press already under way below the player is let go, without its click.
  if (auto* ui = world.GetService<UiEventSystem>()) ui->CancelAll();

  // Nearly opaque: the paused game stays faintly visible behind the promo.
  image_background->color = WithAlpha(promo.background, 0.97f);
  text_title->text = promo.title;
  text_title->color = promo.accent;
  const bool truck = promo.scene != "level";
  truckScene->SetActive(truck);
  levelScene->SetActive(!truck);
  image_truck->sprite = promo.icon;
  image_truck->color = promo.accent;
  image_levelIcon->sprite = promo.icon;
  image_levelIcon->color = promo.accent;
  image_progress->color = promo.accent;
  button_skip->Object().SetActive(true);
  button_close->Object().SetActive(false);
  screen->SetActive(true);
  Animate();
  world.log.Info("Ad player: " + promo.id);
  return true;
}

int AdPlayerOverlay::SecondsLeft() const {
  return std::max(0, static_cast<int>(std::ceil(promo.durationSeconds - elapsed - 1e-6)));
}

void AdPlayerOverlay::OnFrame() {
  if (!playing) return;
  elapsed += GetWorld().time.realDeltaTime;
  if (!ended && elapsed >= promo.durationSeconds) {
    ended = true;
    button_skip->Object().SetActive(false);
    button_close->Object().SetActive(true);
  }
  Animate();
  const Input& keys = heldInput;
  if (keys.GetKeyDown(Key::Escape)) ended ? Button_CloseClicked() : Button_SkipClicked();
  else if (ended && keys.GetKeyDown(Key::Enter)) Button_CloseClicked();
}

void AdPlayerOverlay::Animate() {
  const float duration = std::max(promo.durationSeconds, 0.01f);
  const float t = static_cast<float>(std::min(elapsed, double(duration)));
  const float done = t / duration;
  image_progress->SetFillAmount(done);
  text_countdown->text = ended ? "Reward earned" : "Reward in " + std::to_string(SecondsLeft()) + " s";

  if (!promo.captions.empty()) {
    const size_t n = promo.captions.size();
    const size_t i = std::min(n - 1, static_cast<size_t>(done * n));
    text_caption->text = promo.captions[i];
  }

  // The truck drives in from the left, then holds the centre and bobs over the rolling road.
  const float real = static_cast<float>(elapsed);
  const float enter = std::min(1.0f, real / 1.2f);
  const float ease = 1.0f - (1.0f - enter) * (1.0f - enter);
  const float bob = std::sin(real * 9.0f) * 4.0f;
  if (auto* rt = image_truck->Object().GetComponent<RectTransform>())
    rt->SetAnchoredPosition({-900.0f * (1.0f - ease), -110.0f + bob});
  const float scroll = std::fmod(real * 700.0f, kDashSpan);
  for (size_t i = 0; i < roadDashes.size(); ++i)
    if (auto* rt = roadDashes[i]->GetComponent<RectTransform>())
      rt->SetAnchoredPosition({kDashStart + std::fmod(i * kDashSpacing - scroll + kDashSpan, kDashSpan), 0.0f});

  // The route's points light up in turn; the icon hops to the newest.
  const size_t lit = std::min(routePoints.size(), static_cast<size_t>(done * routePoints.size()) + 1);
  for (size_t i = 0; i < routePoints.size(); ++i)
    routePoints[i]->color = i < lit ? promo.accent : WithAlpha(Color::Rgb(Palette::kWhite), 0.3f);
  if (auto* rt = image_levelIcon->Object().GetComponent<RectTransform>()) {
    const float x = -600.0f + 1200.0f * static_cast<float>(lit - 1) / (kRoutePoints - 1);
    rt->SetAnchoredPosition({x, -110.0f - std::abs(bob) * 3.0f});
  }
}

void AdPlayerOverlay::Button_SkipClicked() {
  if (playing && !ended) Finish(AdsShowCompletionState::Skipped);
}

void AdPlayerOverlay::Button_CloseClicked() {
  if (playing && ended) Finish(AdsShowCompletionState::Completed);
}

void AdPlayerOverlay::Finish(AdsShowCompletionState state) {
  playing = false;
  World& world = GetWorld();
  if (screen) screen->SetActive(false);
  world.time.timeScale = savedTimeScale;
  if (auto* music = ZorMusicManager::Instance.Get()) music->PauseForVideo(false);
  if (auto* device = world.GetService<AudioDevice>()) device->SetPaused(savedAudioPause);
  // Keys held during the promo are not replayed into the game.
  heldInput = Input{};
  auto end = std::exchange(onEnd, {});
  if (end) end(state);
}

}  // namespace rr
