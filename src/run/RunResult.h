// The result of a won run, decided once by the level controller when the win screen opens: the
// stars, the coin reward (drawn there, once), the seconds left on the clock and the level's record.
// The level controller stores it in one commit, the win screen shows it, the run reporter tells
// it; nobody works it out again.
#pragma once

namespace rr {

struct RunResult {
  // 1 to 3.
  int stars = 0;
  // The level's coin reward; the coins picked up on the route are not part of it.
  int coins = 0;
  // Seconds left on the clock at the finish.
  float timeLeft = 0.0f;
  // The record is the most time left: this run beats the stored best (or there was none yet).
  bool newRecord = false;
  // The level's best time left once this run counts.
  float bestTimeLeft = 0.0f;
  // Whether the record, the stars, the next level's unlock and the coins are in the save. When the
  // commit failed none of them is, and the win screen pays nothing out.
  bool saved = false;

  // The result of a run with `timeLeft` on the clock, against the level's stored best time left (0
  // when none is stored). The first completion always sets the record; an equal time is no record.
  static RunResult Judge(int stars, int coins, float timeLeft, float storedBestTimeLeft) {
    const bool record = storedBestTimeLeft == 0.0f || timeLeft > storedBestTimeLeft;
    return RunResult{stars, coins, timeLeft, record, record ? timeLeft : storedBestTimeLeft};
  }
};

}  // namespace rr
