// The level-won screen: records the run (best time, stars), reveals the stars and the coins, pays
// the reward into the balance 0.75 s after it opens, offers one doubling by rewarded video and
// leads on to the next level, a restart or the menu through the scene loader. The level
// controller opens it and calls Show.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelsList.h"
#include "progress/Subscription.h"

namespace rr {

class Screen_LevelWin : public Component {
 public:
  // Real seconds from Show (or from a completed video) to the payment.
  static constexpr double kPayDelay = 0.75;
  static constexpr double kStarInterval = 0.5;
  static constexpr float kStarPopSeconds = 0.3f;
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
  // The coin balance, counted from the old to the new value on every change while shown.
  Ref<Text> text_balance;
  Ref<Image> coinsImage;

  // The reward of this run, as passed to Show.
  int coinsGained = 0;
  // The coin reveal started last.
  RoutineHandle stopCoinsAnimation;

  // The result the screen was last shown with (the run reporter tells it).
  LevelRef shownLevel;
  float shownLevelTime = 0.0f;
  int shownStars = 0;
  int showCount = 0;

  // The level, the seconds left on the clock at the finish, the coin reward and the stars (1..3).
  void Show(const LevelRef& level, float levelTime, int coinGained, int achievedStars);

  void Button_NextLevelClicked();
  void Button_RestartClicked();
  void Button_HomeClicked();
  // Shows a rewarded video; the doubled reward comes only when it was watched to the end.
  void Button_DoubleCoinsClicked();
  void StopCoinsMovement();
  void DestroyCoins();

  // Rewards started and not yet paid.
  int PendingPayments() const { return pendingPayments; }

  // Shown: the top bar's back button goes, the title goes up, the finish particles stop.
  void OnActivate() override;
  // Hidden or gone with its scene before a payment came due: the payment is made at once, so no
  // reward is ever lost.
  void OnDeactivate() override;
  // The double-coins button is drawn faint while no video is ready.
  void OnFrame() override;

 private:
  TimedRoutine ShowAchievedStars(int stars);
  TimedRoutine CoinsAnimation(std::vector<Ref<Image>> coins);
  TimedRoutine AddCoinsAfterDelay();
  void StartPayment();
  void Pay();
  void DoubleCoinsReward();

  int pendingPayments = 0;
  Subscription balanceListener;
};

}  // namespace rr
