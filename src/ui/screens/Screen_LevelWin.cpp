// The level-won screen's rules.
#include "ui/screens/Screen_LevelWin.h"

#include <string>

#include "platform/core/World.h"
#include "platform/tween/TweenRunner.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "progress/SaveTransaction.h"
#include "run/GameManager.h"
#include "services/SoundType.h"
#include "services/ZorSoundManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/screens/RewardedVideo.h"
#include "ui/screens/ScreenActions.h"
#include "ui/screens/ZorRateManager.h"

namespace rr {

namespace {

void SetText(const Ref<Text>& t, std::string value) {
  if (auto* text = t.Get()) text->text = std::move(value);
}

// The level after `current` in the mode being played. Free levels have no order: another one at
// random, a different one whenever there are two or more.
LevelRef NextLevel(LevelsManager& levels, const Level* current, Random& random) {
  // The mode being played decides; without an AppDataManager the finished level's own type stands
  // in, and EASY if there is no level either.
  const LevelType mode = AppDataManager::Instance ? AppDataManager::Instance->currentGameMode
                                                  : (current ? current->type : LevelType::EASY);
  if (mode != LevelType::FREE) return levels.GetNextLevel(mode);
  const LevelsList& free = levels.freeLevels;
  const int here = free.IndexOf(current);
  // With fewer than two free levels, or a current level that is not among them, there is nothing
  // to step over: any entry will do, and an empty list gives null.
  if (free.Count() < 2 || here < 0) return free.Count() > 0 ? free.At(random.Range(0, free.Count())) : nullptr;
  // Uniform over the others: draw among n - 1 and step over the current one.
  int pick = random.Range(0, free.Count() - 1);
  // With 4 levels and the current one at index 1, the draws 0, 1 and 2 become 0, 2 and 3.
  if (pick >= here) ++pick;
  return free.At(pick);
}

}  // namespace

void Screen_LevelWin::OnActivate() {
  ScreenActions::PresentTitle(text_Title);
  if (auto* game = GameManager::Instance.Get())
    if (auto* particles = game->winingParticles.Get()) particles->SetActive(false);
}

void Screen_LevelWin::Show(const LevelRef& level, const RunResult& result) {
  shownLevel = level;
  shownResult = result;
  ++showCount;

  coinsGained = result.coins;
  SetText(text_coinsGained, std::to_string(coinsGained));
  if (auto* badge = buttonNewRecord.Get()) badge->SetActive(false);

  LevelsManager* levels = LevelsManager::Instance.Get();
  if (result.saved && result.newRecord)
    if (auto* badge = buttonNewRecord.Get()) badge->SetActive(true);
  // A result the save refused leaves the stored best as it was.
  const float best = result.saved || !levels || !level ? result.bestTimeLeft : levels->GetLevelTime(*level);
  starsRevealed = false;
  StartRoutine(ShowAchievedStars(result.stars));
  SetText(text_currentTime, GameManager::FormatToTimeString(result.timeLeft));
  SetText(text_bestTime, GameManager::FormatToTimeString(best));
  SetText(text_currentLevel, std::to_string((levels && level ? levels->GetLevelIndex(*level) : 0) + 1));
  SetText(text_coinsDoubled, std::to_string(2 * static_cast<long long>(coinsGained)));
  stopCoinsAnimation = StartRoutine(CoinsAnimation(image_coinsList));
  if (result.saved) StartPayment(coinsGained);

  // The first level ever completed asks for a rating, once the stars and the reward have been
  // shown: the pop-up must not cover them.
  if (AppDataManager::IncrementLEVEL_SESSIONS(GetWorld()) == 1) StartRoutine(RateAfterReveal());
}

TimedRoutine Screen_LevelWin::RateAfterReveal() {
  while (!starsRevealed || !pendingPayments.empty()) co_await WaitNextFrame();
  co_await WaitRealSeconds(kRatingAfterReveal);
  if (auto* rate = ZorRateManager::Instance.Get()) rate->RateGame();
}

TimedRoutine Screen_LevelWin::ShowAchievedStars(int stars) {
  for (int i = 0; i < stars && i < static_cast<int>(image_starFill.size()); ++i) {
    co_await WaitNextFrame();
    if (auto* star = image_starFill[static_cast<size_t>(i)].Get()) {
      star->Object().SetActive(true);
      TweenScale(star->Object(), 1.0f, kStarPopSeconds).RealTime();
    }
    if (auto* sound = ZorSoundManager::Instance.Get()) sound->Play(SoundType::Star);
    co_await WaitRealSeconds(kStarInterval);
  }
  starsRevealed = true;
}

// The list is taken by value: the routine is suspended between coins and needs a copy that lives
// as long as it does.
TimedRoutine Screen_LevelWin::CoinsAnimation(std::vector<Ref<Image>> coins) {
  for (const auto& coin : coins) {
    co_await WaitNextFrame();
    if (auto* c = coin.Get()) c->Object().SetActive(true);
    co_await WaitRealSeconds(kCoinInterval);
  }
}

void Screen_LevelWin::StartPayment(int coins) {
  pendingPayments.push_back(coins);
  // A screen that is not shown runs no routines: it pays at once.
  if (!Object().ActiveInHierarchy()) {
    Pay();
    return;
  }
  StartRoutine(AddCoinsAfterDelay());
}

TimedRoutine Screen_LevelWin::AddCoinsAfterDelay() {
  co_await WaitRealSeconds(kPayDelay);
  Pay();
}

void Screen_LevelWin::Pay() {
  if (pendingPayments.empty()) return;
  const int coins = pendingPayments.front();
  pendingPayments.erase(pendingPayments.begin());
  // The balance as it stands without what is still to be counted, and before this payment.
  long long later = 0;
  for (int c : pendingPayments) later += c;
  const long long now = AppDataManager::COINS(GetWorld()) - later;
  AppDataManager::TellCOINS(GetWorld(), static_cast<int>(now - coins), static_cast<int>(now));
}

void Screen_LevelWin::OnDeactivate() {
  while (!pendingPayments.empty()) Pay();
}

void Screen_LevelWin::Button_DoubleCoinsClicked() {
  Ref<Screen_LevelWin> self(this);
  RewardedVideo::Show([self] {
    if (auto* screen = self.Get()) screen->DoubleCoinsReward();
  });
}

void Screen_LevelWin::DoubleCoinsReward() {
  // Once per win: the button goes with the first doubling.
  if (auto* button = buttonDoubleCoins.Get(); !button || !button->ActiveInHierarchy()) return;
  {
    SaveTransaction save(GetWorld());
    AppDataManager::AddCOINS(GetWorld(), coinsGained, AppDataManager::News::Later);
    // Refused by the save: nothing is paid, the player has been told, and the button stays.
    if (!save.Commit()) return;
  }
  SetText(text_coinsGained, std::to_string(2 * static_cast<long long>(coinsGained)));
  stopCoinsAnimation = StartRoutine(CoinsAnimation(image_coinsListDouble));
  StartPayment(coinsGained);
  if (auto* button = buttonDoubleCoins.Get()) button->SetActive(false);
  ButtonFeedback::Press();
}

void Screen_LevelWin::OnFrame() {
  SceneObject* button = buttonDoubleCoins.Get();
  if (!button) return;
  // Drawn at 40 % while no video is ready; the press still asks for one.
  const float alpha = RewardedVideo::IsAvailable() ? 1.0f : 0.4f;
  // Fades the icon and caption along with the button, as each has its own colour.
  for (Image* img : button->GetComponentsInChildren<Image>()) img->color.a = alpha;
  for (Text* t : button->GetComponentsInChildren<Text>()) t->color.a = alpha;
}

void Screen_LevelWin::Button_NextLevelClicked() {
  GetWorld().time.timeScale = 1.0f;
  if (LevelsManager* levels = LevelsManager::Instance.Get())
    if (LevelRef next = NextLevel(*levels, shownLevel.get(), GetWorld().random)) levels->currentSelectedLevel = next;
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::GameplayScene());
}

void Screen_LevelWin::Button_RestartClicked() {
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::GameplayScene());
}

void Screen_LevelWin::Button_HomeClicked() {
  GetWorld().time.timeScale = 1.0f;
  ButtonFeedback::Press();
  ScreenActions::LoadScene(ScreenActions::MainScene());
}

// The handle is replaced when the doubling starts its own coin reveal, so from then on this stops
// that later one.
void Screen_LevelWin::StopCoinsMovement() { stopCoinsAnimation.Stop(); }

void Screen_LevelWin::DestroyCoins() {
  if (auto* coin = coinsImage.Get()) GetWorld().Destroy(coin->Object());
}

}  // namespace rr
