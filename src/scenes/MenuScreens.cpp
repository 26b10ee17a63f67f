/*
 * Builds the menu's pages, bars and pop-up on one canvas and hands the key handler to the layouts
 * that take it. The order of the calls is the drawing order, so moving one changes what covers
 * what. Two links between finished parts are then made by object name: the settings' close button
 * to the keys, and the top bar's title to the level select.
 */
#include "scenes/MenuScreens.h"

#include "content/GameContent.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/BottomBarLayout.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/TopBarLayout.h"
#include "ui/screens/AvatarSelectionLayout.h"
#include "ui/screens/DailyRewardLayout.h"
#include "ui/screens/GarageLayout.h"
#include "ui/screens/LevelSelectLayout.h"
#include "ui/screens/MainScreenLayout.h"
#include "ui/screens/ModeSelectLayout.h"
#include "ui/screens/Screen_LevelSelect.h"
#include "ui/screens/Screen_Settings.h"
#include "ui/screens/SettingsLayout.h"

namespace rr {

void MenuScreens::Build(SceneObject& canvas, const GameContent& content, MenuKeys& keys) {
  // Pages first, the bars over them, pop-ups over everything.
  MainScreenLayout::Build(canvas, content.settings, keys);
  ModeSelectLayout::Build(canvas, keys);
  // Kept because its title text belongs to the top bar, which is built further down.
  Screen_LevelSelect& levelSelect = LevelSelectLayout::Build(canvas, keys);
  GarageLayout::Build(canvas, keys);
  Screen_Settings& settings = SettingsLayout::Build(canvas, content.settings);
  // A renamed panel or button skips this link silently.
  if (auto* close = settings.Object().Find("Panel/Close"))
    if (auto* b = close->GetComponent<Button>()) keys.primaryButtons[ZorScreenName::Settings] = *b;
  AvatarSelectionLayout::Build(canvas);
  TopBar& top = TopBarLayout::Build(canvas);
  // The level select reads one title, in the top bar: "LEVEL SELECTION" or "EXPERT MODE".
  if (SceneObject* title = top.Object().Find("Title"))
    if (auto* text = title->GetComponent<Text>()) levelSelect.text_levelsCategory = *text;
  BottomBarLayout::Build(canvas, content.settings);
  DailyRewardLayout::Build(canvas, content.dailyRewardDays, keys);
}

}  // namespace rr
