/*
 * Assembles the daily reward screen and ties it to a calendar component that hangs on the canvas,
 * outside the screen. The day cells are made first and their views handed to the calendar, then
 * come the buttons, then the covering prize panel, whose widgets go to the screen component.
 * Presses travel from the buttons to Screen_DailyReward, while the calendar reports back through
 * onRefreshed to dim CLAIM. Attach comes last, once both sides hold their widgets.
 */
#include "ui/screens/DailyRewardLayout.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DailyRewardCalendar.h"
#include "platform/ui/Image.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/Screen_DailyReward.h"

namespace rr {

using F = UiFactory;

Screen_DailyReward& DailyRewardLayout::Build(SceneObject& canvas, const std::vector<int>& dayCoins, MenuKeys& keys) {
  SceneObject& s = F::Screen(canvas, "DailyReward", ZorScreenName::DailyReward, false);
  auto& screen = s.AddComponent<Screen_DailyReward>();
  SceneObject& scrim = F::Fill(s, "Scrim");
  scrim.AddComponent<Image>(Color{0, 0, 0, 0.5f}, "");
  SceneObject& panel = F::Node(s, "Panel", {0.5f, 0.5f}, {0, 40}, {1700, 780});
  // Opaque: nothing of the screen below reads through the calendar.
  F::Panel(panel, Color::Rgb(Palette::kPanel, 0.97f));
  F::Caption(panel, "Title", {0.5f, 0.0f}, {0, 30}, {1000, 100}, "Daily reward", 68, TextAlign::Center, true);
  F::Caption(panel, "Hint", {0.5f, 0.0f}, {0, 130}, {1400, 60}, "Come back every day: the rewards grow.", 36);

  // The calendar stays live while its screen is hidden, so a waiting reward opens the screen.
  SceneObject& calendarObject = canvas.CreateChild("DailyRewardCalendar");
  auto& calendar = calendarObject.AddComponent<DailyRewardCalendar>();
  // The list must be in place before the cells are built: the loop below runs DayCount() times and
  // reads dayCoins at each index, so the count may not exceed the list's size.
  calendar.dayCoins = dayCoins;
  calendar.waitingColor = Color::Rgb(Palette::kSecondary);
  const int days = calendar.DayCount();
  const float cell = 200.0f, gap = 22.0f;
  // The cells plus the gaps between them: seven days give 7 * 200 + 6 * 22 = 1532 of the panel's
  // 1700 units. Cell centres then run from -766 + 100 = -666 to +666 in steps of 222, so the row
  // stays centred for other counts too.
  const float width = days * cell + (days - 1) * gap;
  for (int d = 0; d < days; ++d) {
    SceneObject& c = F::Node(panel, "Day" + std::to_string(d + 1), {0.5f, 0.0f},
                             {-width / 2 + cell / 2 + d * (cell + gap), 220}, {cell, 290});
    Image& bg = c.AddComponent<Image>(Color::Rgb(Palette::kPanel, Palette::kPanelAlpha), "ui/rounded");
    bg.cornerRadius = 28.0f;
    bg.raycastTarget = false;
    F::Caption(c, "Name", {0.5f, 0.0f}, {0, 12}, {cell, 50}, "Day " + std::to_string(d + 1), 34, TextAlign::Center,
               true);
    F::Node(c, "Coin", {0.5f, 0.0f}, {0, 70}, {90, 90}).AddComponent<Image>(Color{}, "ui/coin").raycastTarget = false;
    F::Caption(c, "Amount", {0.5f, 0.0f}, {0, 165}, {cell, 60},
               TopBar::WithThousands(calendar.dayCoins[static_cast<size_t>(d)]), 44, TextAlign::Center, true);
    Text& status = F::Caption(c, "Status", {0.5f, 1.0f}, {0, -10}, {cell, 44}, "", 30);
    SceneObject& mark = F::Node(c, "Claimed", {1.0f, 0.0f}, {-8, 8}, {56, 56});
    mark.AddComponent<Image>(Color::Rgb(Palette::kGo), "ui/check").raycastTarget = false;
    // Views are appended in day order, so index 0 is the cell named "Day 1".
    calendar.dayViews.push_back({bg, status, mark});
  }
  Button& claim = F::LabelledButton(panel, "Claim", {1.0f, 1.0f}, {-40, -40}, {420, 150}, Color::Rgb(Palette::kGo),
                                    "ui/gift", "CLAIM", 60);
  claim.AddListener(F::Call(screen, &Screen_DailyReward::Button_ClaimClicked));
  keys.primaryButtons[ZorScreenName::DailyReward] = claim;
  // Nothing to claim today: the button says so by its look.
  Ref<Image> claimLook(*claim.Object().GetComponent<Image>());
  // The calendar hangs on the canvas and the button on the screen's panel, so the callback keeps a
  // Ref and checks it instead of holding a bare reference. It changes the alpha alone; the click
  // listener stays attached at 0.4 too.
  calendar.onRefreshed.push_back([claimLook](int claimable) {
    if (auto* img = claimLook.Get()) img->color.a = claimable > 0 ? 1.0f : 0.4f;
  });
  F::LabelledButton(panel, "Back", {0.0f, 1.0f}, {40, -40}, {300, 130}, Color::Rgb(Palette::kSecondary),
                    "ui/arrow-left", "Later", 44)
      .AddListener(F::Call(screen, &Screen_DailyReward::Button_BackClicked));

  SceneObject& reward = F::Fill(panel, "RewardPanel");
  Image& cover = reward.AddComponent<Image>(Color::Rgb(0x101a24, 0.96f), "ui/rounded");
  cover.cornerRadius = 28.0f;
  screen.rewardPanel = reward;
  screen.rewardText = F::Caption(reward, "Text", {0.5f, 0.0f}, {0, 150}, {1400, 120}, "", 80, TextAlign::Center, true);
  // Eight coins in a centred row: (0 - 3.5) * 120 = -420 up to +420, with 20 units between
  // pictures 100 wide. They start inactive and reach the screen in left-to-right order.
  for (int i = 0; i < 8; ++i) {
    SceneObject& coin =
        F::Node(reward, "Coin" + std::to_string(i + 1), {0.5f, 0.0f}, {(i - 3.5f) * 120.0f, 330}, {100, 100});
    coin.AddComponent<Image>(Color{}, "ui/coin").raycastTarget = false;
    coin.SetActive(false);
    screen.coinImages.emplace_back(coin);
  }
  Button& collect = F::LabelledButton(reward, "Collect", {1.0f, 1.0f}, {-40, -40}, {420, 150},
                                      Color::Rgb(Palette::kGo), "ui/check", "COLLECT", 60);
  collect.AddListener(F::Call(screen, &Screen_DailyReward::Button_CloseRewardPanel));
  // Once the prize panel covers CLAIM, Enter and A collect.
  keys.standIns[ZorScreenName::DailyReward] = {collect};
  reward.SetActive(false);
  screen.Attach(calendar);
  return screen;
}

}  // namespace rr
