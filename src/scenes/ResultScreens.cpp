/*
 * Builds three hidden screens under one canvas and wires their buttons straight to scene loads.
 * The win screen carries a helper component that polls the Screen_LevelWin beside it every frame;
 * once that has been shown, the helper stores the result, starts the delayed payout and keeps the
 * labels current. The win buttons trigger the same payout before they load a scene, and two flags
 * hold the record and the payout to one time each. The managers are looked up when a button is
 * pressed, so building the screens needs none of them.
 */
#include "scenes/ResultScreens.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/Level.h"
#include "progress/LevelsManager.h"
#include "run/GameManager.h"
#include "services/SoundType.h"
#include "services/ZorSoundManager.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/Screen_LevelWin.h"

namespace rr {

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMainMenu = "MainMenu";

// Takes the run's result once the level controller has handed it to the win screen: records
// the best time and the stars, pays the reward 0.75 s later (at once when the player leaves
// sooner, so no reward is lost) and writes the result on the screen.
class WinResultText : public Component {
 public:
  Ref<Screen_LevelWin> screen;
  Ref<Text> title, details;
  void OnFrame() override {
    Screen_LevelWin* win = screen.Get();
    // A showCount of 0 means the win screen has not been shown yet, so there is no result to
    // record.
    if (!win || win->showCount == 0) return;
    if (!recorded) Record(*win);
    std::string stars;
    // Three marks are always written: with shownStars at 2, i = 0 and 1 take the first string and
    // i = 2 takes the second.
    for (int i = 0; i < 3; ++i) stars += i < win->shownStars ? "\xE2\x98\x85" : "\xE2\x98\x86";
    if (auto* t = title.Get()) t->text = "Level complete  " + stars;
    if (auto* d = details.Get())
      d->text = "Time left " + GameManager::FormatToTimeString(win->shownLevelTime) + "    +" +
                std::to_string(win->coinsGained) + " coins";
  }
  // Called by the timer and by each win button; whichever comes first pays, the later call finds
  // `paid` set. Before the result is recorded it does nothing.
  void PayNow() {
    if (paid || !recorded) return;
    paid = true;
    if (Screen_LevelWin* win = screen.Get()) AppDataManager::AddCOINS(GetWorld(), win->coinsGained);
  }

 private:
  // Sets its flag first, because OnFrame comes back every frame. The payout is scheduled even when
  // there is no level to store a result for.
  void Record(Screen_LevelWin& win) {
    recorded = true;
    LevelsManager* levels = LevelsManager::Instance.Get();
    if (levels && win.shownLevel) {
      // A stored 0 counts as no time yet. With 12 stored, a run of 9.5 replaces it and a run of 15
      // does not.
      const float best = levels->GetLevelTime(*win.shownLevel);
      // The stored time is the time left; the smaller one is kept, as the level catalogue expects.
      if (best == 0.0f || win.shownLevelTime < best) levels->SetLevelTime(*win.shownLevel, win.shownLevelTime);
      levels->SetLevelStarsAchieved(*win.shownLevel, win.shownStars);
    }
    StartRoutine(PayAfterDelay());
  }
  TimedRoutine PayAfterDelay() {
    co_await WaitRealSeconds(0.75);
    PayNow();
  }
  bool recorded = false;
  bool paid = false;
};

void GoTo(World& world, const char* scene) {
  world.time.timeScale = 1.0f;
  world.LoadScene(scene);
}

// Moves the selection on before the load. When GetNextLevel gives none, or a manager is absent,
// the selection stays as it is and the gameplay scene is loaded all the same.
void PlayNext(World& world) {
  LevelsManager* levels = LevelsManager::Instance.Get();
  GameManager* game = GameManager::Instance.Get();
  if (levels && game && game->currentLevel) {
    if (LevelRef next = levels->GetNextLevel(game->currentLevel->type)) levels->currentSelectedLevel = next;
  }
  GoTo(world, kGamePlay);
}

// The child must keep the name "Panel": Action and Build find it by that name and use it at once.
SceneObject& Screen(SceneObject& canvas, const char* name, ZorScreenName id) {
  SceneObject& s = UiFactory::Fill(canvas, name);
  s.AddComponent<ZorScreen>(id, true);
  UiFactory::Panel(UiFactory::Node(s, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 560}));
  return s;
}

// `x` is the offset from the panel's middle. Buttons are 150 wide, so -220, 0 and 220 leave gaps
// of 70, and a pair at -120 and 120 leaves 90.
Button& Action(SceneObject& screen, const char* name, float x, unsigned color, const char* icon) {
  SceneObject& o = UiFactory::Node(*screen.FindChild("Panel"), name, {0.5f, 1.0f}, {x, -90}, {150, 150});
  return UiFactory::IconButton(o, Color::Rgb(color), icon);
}

}  // namespace

void ResultScreens::Build(SceneObject& canvas) {
  World& world = canvas.GetWorld();

  SceneObject& win = Screen(canvas, "Win", ZorScreenName::Win);
  auto& result = win.AddComponent<Screen_LevelWin>();
  SceneObject& panel = *win.FindChild("Panel");
  auto& text = win.AddComponent<WinResultText>();
  text.screen = result;
  text.title = UiFactory::Label(UiFactory::Node(panel, "Title", {0.5f, 0.0f}, {0, 110}, {900, 110}), "", 76, TextAlign::Center, true);
  text.details = UiFactory::Label(UiFactory::Node(panel, "Details", {0.5f, 0.0f}, {0, 230}, {900, 80}), "", 46);
  // The button handlers hold a Ref and check it at each press, so they do not depend on the
  // component still being there.
  Ref<WinResultText> payer(text);
  auto pay = [payer] {
    if (auto* p = payer.Get()) p->PayNow();
  };
  Action(win, "Home", -220, 0x5e6b78, "ui/home").AddListener([&world, pay] {
    pay();
    GoTo(world, kMainMenu);
  });
  Action(win, "Restart", 0, UiFactory::kAccent, "ui/restart").AddListener([&world, pay] {
    pay();
    GoTo(world, kGamePlay);
  });
  Action(win, "Next", 220, UiFactory::kGo, "ui/play").AddListener([&world, pay] {
    pay();
    PlayNext(world);
  });
  win.SetActive(false);

  SceneObject& lose = Screen(canvas, "Lose", ZorScreenName::Lose);
  UiFactory::Label(UiFactory::Node(*lose.FindChild("Panel"), "Title", {0.5f, 0.0f}, {0, 130}, {900, 120}), "Level failed",
                   80, TextAlign::Center, true);
  Action(lose, "Home", -120, 0x5e6b78, "ui/home").AddListener([&world] { GoTo(world, kMainMenu); });
  Action(lose, "Restart", 120, UiFactory::kAccent, "ui/restart").AddListener([&world] { GoTo(world, kGamePlay); });
  lose.SetActive(false);

  SceneObject& pause = Screen(canvas, "Pause", ZorScreenName::Pause);
  UiFactory::Label(UiFactory::Node(*pause.FindChild("Panel"), "Title", {0.5f, 0.0f}, {0, 130}, {900, 120}), "Paused", 80,
                   TextAlign::Center, true);
  Action(pause, "Home", -220, 0x5e6b78, "ui/home").AddListener([&world] { GoTo(world, kMainMenu); });
  Action(pause, "Restart", 0, UiFactory::kAccent, "ui/restart").AddListener([&world] { GoTo(world, kGamePlay); });
  // Closes the pause screen, then restarts game, clock and audio. The listener is unpaused before
  // the button sound is asked for, and each manager is optional.
  Action(pause, "Resume", 220, UiFactory::kGo, "ui/play").AddListener([&world] {
    if (auto* gui = GUIManager::Instance.Get()) gui->Back();
    GameManager* game = GameManager::Instance.Get();
    if (game) game->ResumeGame();
    world.time.timeScale = 1.0f;
    AudioListener::SetPaused(world, false);
    if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::BUTTON);
    if (auto* haptics = ZorVibrationsManager::Instance.Get()) haptics->MediumImpact();
    // Undo what the pause button did to the truck: its sounds back on, back into the simulation.
    if (game) {
      if (SceneObject* sounds = game->carAudioSource.Get()) sounds->SetActive(true);
      if (RigidBody* body = game->TruckBody()) body->isKinematic = false;
    }
  });
  pause.SetActive(false);
}

}  // namespace rr
