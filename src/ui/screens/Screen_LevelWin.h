// The level-won screen: stores the run's result (the record, the stars), reveals the stars and the
// coins, pays the reward into the balance 0.75 s after it opens, offers one doubling by rewarded
// video and leads on to the next level, a restart or the menu through the scene loader. The level
// controller opens it and calls Show with the result it decided.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelsList.h"
#include "run/RunResult.h"

namespace rr {

class Screen_LevelWin : public Component {
 public:
  // Real seconds from Show (or from a completed video) to the payment the top bar counts up: the
  // coins themselves are stored at once, with the rest of the win.
  static constexpr double kPayDelay = 0.75;
  static constexpr double kStarInterval = 0.5;
  static constexpr float kStarPopSeconds = 0.3f;
  // The rating pop-up of the first win opens this long after the last star and the payment.
  static constexpr double kRatingAfterReveal = 0.6;
  static constexpr double kCoinInterval = 0.1;

  Ref<Text> text_currentLevel;
  Ref<Text> text_bestTime;
  Ref<Text> text_currentTime;
  Ref<Text> text_coinsGained;
  Ref<Text> text_coinsDoubled;
  Ref<SceneObject> buttonNewRecord;
  Ref<SceneObject> buttonDoubleCoins;
  // Star fills in order (at least 3), hidden at scale 0 until revealed.
  std::vector<Ref<Image>> image_starFill;
  std::vector<Ref<Image>> image_coinsList;
  std::vector<Ref<Image>> image_coinsListDouble;
  std::string text_Title = "Level complete";
  Ref<Image> coinsImage;

  // The reward of this run, as passed to Show (the result's coins).
  int coinsGained = 0;
  // The coin reveal started last.
  RoutineHandle stopCoinsAnimation;

  // The level and the result the screen was last shown with, and how often it was shown.
  LevelRef shownLevel;
  RunResult shownResult;
  int showCount = 0;

  // The level and the run's result, stored by the level controller: its numbers shown, its coins
  // paid out to the top bar's count (none when the result could not be saved).
  void Show(const LevelRef& level, const RunResult& result);

  void Button_NextLevelClicked();
  void Button_RestartClicked();
  void Button_HomeClicked();
  // Shows a rewarded video; the doubled reward comes only when it was watched to the end.
  void Button_DoubleCoinsClicked();
  void StopCoinsMovement();
  void DestroyCoins();

  // Rewards stored and not yet paid out to the top bar.
  int PendingPayments() const { return static_cast<int>(pendingPayments.size()); }

  // Shown: the top bar's back button goes, the title goes up, the finish particles stop.
  void OnActivate() override;
  // Hidden or gone with its scene before a payment came due: the top bar hears of it at once.
  void OnDeactivate() override;
  // The double-coins button is drawn faint while no video is ready.
  void OnFrame() override;

 private:
  TimedRoutine ShowAchievedStars(int stars);
  TimedRoutine CoinsAnimation(std::vector<Ref<Image>> coins);
  TimedRoutine AddCoinsAfterDelay();
  TimedRoutine RateAfterReveal();
  bool starsRevealed = false;
  void StartPayment(int coins);
  void Pay();
  void DoubleCoinsReward();

  // The amounts stored and not yet counted up on the top bar, oldest first.
  std::vector<int> pendingPayments;
};

}  // namespace rr
