// Ten thousand presses of a watch button against an SDK that answers late, out of order and
// twice: the answers of a show reach the game only for that show, so every video watched to the
// end pays exactly once and nothing else pays.
#include <cstdio>
#include <random>
#include <vector>

#include "AdsFixture.h"

namespace rr {
namespace {

TEST(AdAnswerOrder, LateOutOfOrderAndDuplicateAnswersPayEachCompletedShowOnce) {
  AdsWorld w;
  w.sdk->defaultShow.outcome = ScriptedAdsSdk::ShowOutcome::Held;
  w.Start();
  std::mt19937 random(31);
  // Per show the SDK was asked for: rewards paid, and the first answer that reached the game.
  std::vector<int> paid;
  enum class First { None, Completed, Other };
  std::vector<First> first;
  // The shows still held by the SDK, by show number; the first is the one on screen, if live.
  std::vector<int> heldShow;
  int presses = 0, refused = 0, late = 0, duplicates = 0;
  auto answer = [&](size_t index, AdsShowCompletionState state, bool failed, bool keep) {
    const int show = heldShow[index];
    // The game hears an answer at the next frame; the first one that reaches it decides.
    if (first[show] == First::None) first[show] = !failed && state == AdsShowCompletionState::Completed ? First::Completed : First::Other;
    ASSERT_TRUE(w.sdk->AnswerHeldShow(index, state, failed, keep));
    if (!keep) heldShow.erase(heldShow.begin() + static_cast<std::ptrdiff_t>(index));
  };
  const AdsShowCompletionState states[] = {AdsShowCompletionState::Completed, AdsShowCompletionState::Skipped,
                                           AdsShowCompletionState::Unknown, AdsShowCompletionState::Completed};
  for (; presses < 10000; ++presses) {
    const size_t asked = w.sdk->shows.size();
    const int show = static_cast<int>(asked);
    w.manager->ShowVideoAd([&paid, show] { ++paid[show]; });
    if (w.sdk->shows.size() > asked) {
      paid.push_back(0);
      first.push_back(First::None);
      heldShow.push_back(show);
    } else if (w.nova->ShowInProgress()) {
      ++refused;
    }
    // A handful of answers in random order before the next frame: the live show's, an earlier
    // show's late one, a second one of a show already answered.
    for (int n = static_cast<int>(random() % 4); n > 0 && !heldShow.empty(); --n) {
      const size_t index = random() % heldShow.size();
      const bool keep = random() % 3 == 0;
      const bool failed = random() % 8 == 0;
      if (first[heldShow[index]] != First::None) (keep ? ++duplicates : ++late);
      answer(index, states[random() % 4], failed, keep);
    }
    w.world.AdvanceFrames(static_cast<int>(random() % 3));
    // Shows kept too long are let go of, so the SDK's list stays short.
    while (heldShow.size() > 8) {
      if (first[heldShow.front()] == First::None) break;
      heldShow.erase(heldShow.begin());
      ASSERT_TRUE(w.sdk->AnswerHeldShow(0, AdsShowCompletionState::Skipped, false, false));
      ++late;
    }
  }
  // Every show still open ends, and every answer reaches the game.
  while (!heldShow.empty()) answer(0, AdsShowCompletionState::Completed, false, false);
  w.Frames(4);

  int completed = 0, unpaid = 0, twice = 0, paidWithout = 0;
  for (size_t s = 0; s < paid.size(); ++s) {
    if (first[s] == First::Completed) {
      ++completed;
      unpaid += paid[s] == 0;
      twice += paid[s] > 1;
    } else {
      paidWithout += paid[s] > 0;
    }
  }
  int totalPaid = 0;
  for (int p : paid) totalPaid += p;
  std::printf("%d presses, %zu shows, %d refused while one played, %d completed, %d rewards paid, %d unpaid, "
              "%d paid twice, %d paid without completing; %d late and %d duplicate answers, %d ignored by the adapter\n",
              presses, paid.size(), refused, completed, totalPaid, unpaid, twice, paidWithout, late, duplicates,
              w.nova->StaleShowAnswers());
  EXPECT_GT(completed, 1000) << "the run must complete many videos to mean anything";
  EXPECT_GT(refused, 100);
  EXPECT_EQ(w.manager->ShowsRefused(), refused) << "each press during a show is refused by the manager";
  EXPECT_GT(late + duplicates, 1000);
  EXPECT_EQ(totalPaid, completed);
  EXPECT_EQ(unpaid, 0);
  EXPECT_EQ(twice, 0);
  EXPECT_EQ(paidWithout, 0);
  EXPECT_EQ(w.manager->RewardsPaid(), completed);
}

}  // namespace
}  // namespace rr
