// The long-lived holder of the coin balance, the level-win count, the chosen driving controls and a
// few fixed tuning values. The persisted properties are views of their keys: nothing is cached.
#pragma once

#include <cstdint>
#include "progress/SceneNames.h"
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/LevelType.h"
#include "progress/Subscription.h"
#include "progress/VehicleControlType.h"

namespace rr {

class World;

class AppDataManager : public Component {
 public:
  static inline Ref<AppDataManager> Instance;

  // Coins granted for one free-coins rewarded video.
  int freeCurrencyReward = 1000;
  // Coins a revive costs.
  int reviveCurrencyCost = 2000;
  // The mode the menus are working in (mode select writes it).
  LevelType currentGameMode = LevelType::FREE;
  std::string SCENE_MAIN = SceneNames::MainMenu;
  std::string SCENE_GAMEPLAY = SceneNames::GamePlay;
  // Scale the spawned truck is tweened to at level start.
  float vehicleSize = 1.3f;
  // Chase camera: height and distance, and the multipliers of the refocus on truck plus trailer.
  float cameraHight = 6.0f;
  float cameraDistnce = 9.0f;
  float cameraLoaderHight = 0.4f;
  float cameraLoaderDistance = 1.8f;

  // --- persisted, read from and written to the store of the given world on every use ---

  // "COINS", default 500.
  static int COINS(World& world);
  // When the coins listeners (the top bar's count) hear of a change: at once, or when the caller's
  // own animation pays it out (it then calls TellCOINS itself).
  enum class News { Now, Later };
  // Stores `value`, then tells every coins listener of that world (the top bar) the previous and
  // new balance; inside a SaveTransaction, once it has committed. Does not clamp: callers check affordability before they subtract.
  static void SetCOINS(World& world, int value, News news = News::Now);
  // COINS + delta, saturating at the 32-bit limits instead of wrapping. Use it to pay rewards.
  static void AddCOINS(World& world, int64_t delta, News news = News::Now);
  // Tells the coins listeners of a change stored earlier with News::Later.
  static void TellCOINS(World& world, int previous, int current);
  // Takes `price` off the balance when the balance covers it; false (and no change) otherwise or
  // when the price is negative.
  static bool TrySpendCOINS(World& world, int price);

  // "LEVEL_SESSIONS", default 0.
  static int LEVEL_SESSIONS(World& world);
  static void SetLEVEL_SESSIONS(World& world, int value);
  // One more session, saturating at the 32-bit maximum; returns the new count.
  static int IncrementLEVEL_SESSIONS(World& world);

  // "CURRENT_CONTROLS", default STEERING; read as stored, without validation.
  static VehicleControlType CURRENT_CONTROLS(World& world);
  static void SetCURRENT_CONTROLS(World& world, VehicleControlType value);

  // Called after every COINS write in `world` with (previous, new), in subscription order. Keep
  // the returned subscription for as long as the listener may be called.
  using CoinsListener = std::function<void(int previous, int current)>;
  [[nodiscard]] static Subscription OnCoinsChanged(World& world, CoinsListener listener);

  // The first instance registers itself; a later duplicate destroys its own object. Survives
  // scene loads.
  void OnCreate() override;
};

}  // namespace rr
