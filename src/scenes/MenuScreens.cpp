/*
 * Builds the menu's interface in code. Each screen builder creates a hidden object under the
 * canvas, adds the component that runs the screen, hands it what it needs and wires button presses
 * to its methods. Main buttons are also entered in MenuKeys by screen name. Parts that repeat at
 * run time, such as level cards and avatar tiles, are passed on as templates. Siblings created
 * later draw over earlier ones, so the order of calls is also the layer order. The top bar and the
 * settings screen are shared with the gameplay scene, which calls their builders directly.
 */
#include "scenes/MenuScreens.h"

#include <string>

#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/DailyRewardCalendar.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/GarageLayout.h"
#include "ui/screens/MenuKeys.h"
#include "ui/screens/Screen_DailyReward.h"
#include "ui/screens/Screen_LevelSelect.h"
#include "ui/screens/Screen_Main.h"
#include "ui/screens/Screen_ModeSelect.h"
#include "ui/screens/Screen_Settings.h"
#include "ui/screens/StarHandler.h"
#include "ui/screens/UI_AvatarSelection.h"

namespace rr {

namespace {

constexpr unsigned kSecondary = 0x2b3a4a;
constexpr unsigned kWhite = 0xffffff;

Color Panel() { return Color::Rgb(UiFactory::kPanel, UiFactory::kPanelAlpha); }

// A screen object, hidden until the screen manager shows it (so its hooks run only then).
SceneObject& NewScreen(SceneObject& canvas, const char* name, ZorScreenName id, bool fullScreen, bool first = false) {
  SceneObject& s = canvas.CreateChild(name);
  // The object is switched off before any component is added; in the other order the components
  // would join an active object, and hooks meant for showing the screen could run during the
  // build.
  s.SetActive(false);
  s.AddComponent<RectTransform>().Stretch();
  s.AddComponent<ZorScreen>(id, fullScreen, first);
  return s;
}

// A button with a label; `primary` ones in the go colour, the rest in panel colour with an outline.
Button& TextButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
                   unsigned color, float fontSize = 48.0f, const char* icon = nullptr) {
  SceneObject& o = UiFactory::Node(parent, name, anchor, position, size);
  Button& b = UiFactory::IconButton(o, Color::Rgb(color));
  if (icon) {
    SceneObject& i = UiFactory::Node(o, "Icon", {0.0f, 0.5f}, {24, 0}, Vec2(size.y * 0.55f));
    Image& img = i.AddComponent<Image>(Color{}, icon);
    img.preserveAspect = true;
    img.raycastTarget = false;
  }
  SceneObject& l = UiFactory::Fill(o, "Label");
  // The label starts where the icon ends, so captions do not run into it: a button 170 high has an
  // icon 93.5 wide at 24, which puts the label's left edge at 117.5. Without an icon the label
  // keeps the full width.
  if (icon) l.GetComponent<RectTransform>()->Stretch(size.y * 0.55f + 24, 0, 16, 0);
  UiFactory::Label(l, text, fontSize, TextAlign::Center, true);
  return b;
}

Button& Icon(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float size, const char* icon,
             unsigned color = kSecondary) {
  SceneObject& o = UiFactory::Node(parent, name, anchor, position, Vec2(size));
  return UiFactory::IconButton(o, Color::Rgb(color), icon ? icon : "");
}

Text& Caption(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
              float fontSize, TextAlign align = TextAlign::Center, bool bold = false) {
  return UiFactory::Label(UiFactory::Node(parent, name, anchor, position, size), text, fontSize, align, bold);
}

// The mark of the chosen option (a mode card, a control kind): an amber wash with a check in the
// corner, so the choice reads without colour too. Hidden at first.
SceneObject& Highlight(SceneObject& parent) {
  SceneObject& h = UiFactory::Fill(parent, "Highlight");
  Image& img = h.AddComponent<Image>(Color::Rgb(UiFactory::kAccent, 0.35f), "ui/rounded");
  img.cornerRadius = 36.0f;
  // The wash covers its whole parent, which is itself a button, so it must let touches through or
  // a chosen card could no longer be tapped.
  img.raycastTarget = false;
  SceneObject& check = UiFactory::Node(h, "Check", {1.0f, 0.0f}, {-10, 10}, {56, 56});
  check.AddComponent<Image>(Color::Rgb(UiFactory::kAccent), "ui/check").raycastTarget = false;
  h.SetActive(false);
  return h;
}

void BuildMain(SceneObject& canvas, const GameContent& content, MenuKeys& keys) {
  SceneObject& s = NewScreen(canvas, "Main", ZorScreenName::Main, true, true);
  auto& screen = s.AddComponent<Screen_Main>();
  screen.promotedAppIdentifier = content.settings.promotedAppIdentifier;
  screen.storePageUrlPrefix = content.settings.storePageUrlPrefix;
  // Listeners hold a Ref and not the screen itself: Get() is tested on each press, so a button
  // that outlives its screen does nothing instead of reaching a destroyed object. The other
  // builders follow the same pattern.
  Ref<Screen_Main> main(screen);

  Caption(s, "Title", {0.5f, 0.0f}, {0, 230}, {1400, 220}, "RigRun", 180, TextAlign::Center, true);
  Caption(s, "Tagline", {0.5f, 0.0f}, {0, 450}, {1400, 70}, "Deliver the load. Beat the clock.", 44);

  Button& play = TextButton(s, "Play", {1.0f, 1.0f}, {-40, -40}, {460, 170}, "PLAY", UiFactory::kGo, 72, "ui/play");
  play.AddListener([main] {
    if (auto* m = main.Get()) m->Button_PlayClicked();
  });
  keys.primaryButtons[ZorScreenName::Main] = play;

  Button& promo = TextButton(s, "CrossPromo", {0.0f, 0.5f}, {40, 60}, {460, 150}, "Our other game", kSecondary, 40,
                             "ui/truck");
  promo.AddListener([main] {
    if (auto* m = main.Get()) m->Button_CrossPromoClicked();
  });

  TextButton(s, "Quit", {0.0f, 0.5f}, {40, 240}, {460, 130}, "Quit", kSecondary, 44, "ui/close").AddListener([main] {
    if (auto* m = main.Get()) m->ExitButtonClick();
  });

  // A developer's shortcut only: it would hand out coins to anyone.
  if (GameManager::developerMode) {
    // The flag is read once, while the scene is built, so changing it later adds or removes this
    // button only at the next build.
    TextButton(s, "AddCoins", {0.5f, 1.0f}, {0, -40}, {440, 120}, "+100,000 coins", UiFactory::kAccent, 40, "ui/coin")
        .AddListener([main] {
          if (auto* m = main.Get()) m->Button_DummyAddCoins();
        });
  }
}

// The members point at string literals and are read only while the cards are laid out; the
// listeners keep the card's index, so the table may go out of scope.
struct ModeCard {
  const char* name;
  const char* title;
  const char* blurb;
  const char* icon;
};

void BuildModeSelect(SceneObject& canvas, MenuKeys& keys) {
  SceneObject& s = NewScreen(canvas, "ModeSelect", ZorScreenName::ModeSelect, true);
  auto& screen = s.AddComponent<Screen_ModeSelect>();
  Ref<Screen_ModeSelect> mode(screen);
  // The order sets the position from left to right, the index in hoverImage and the handler chosen
  // in the listener: 0 is free, 1 easy, 2 hard. Reordering the rows without the branches would
  // call the wrong mode's handler.
  const ModeCard cards[] = {
      {"Free", "FREE", "Open roads, a random job", "ui/steering"},
      {"Easy", "EASY", "Learn the trade, level by level", "ui/truck"},
      {"Hard", "HARD", "Tight clocks, heavy loads", "ui/fuel"},
  };
  for (int i = 0; i < 3; ++i) {
    SceneObject& card = UiFactory::Node(s, cards[i].name, {0.5f, 0.5f}, {(i - 1) * 560.0f, 20}, {500, 500});
    Button& b = UiFactory::IconButton(card, Panel());
    Caption(card, "Name", {0.5f, 0.0f}, {0, 300}, {460, 90}, cards[i].title, 68, TextAlign::Center, true);
    Caption(card, "Blurb", {0.5f, 0.0f}, {0, 390}, {440, 70}, cards[i].blurb, 32);
    SceneObject& icon = UiFactory::Node(card, "Picture", {0.5f, 0.0f}, {0, 50}, {220, 220});
    Image& img = icon.AddComponent<Image>(Color{}, cards[i].icon);
    img.preserveAspect = true;
    img.raycastTarget = false;
    screen.hoverImage.emplace_back(Highlight(card));
    b.AddListener([mode, i] {
      Screen_ModeSelect* m = mode.Get();
      if (!m) return;
      if (i == 0) m->Button_FreeModeClicked(i);
      else if (i == 1) m->Button_EasyModeClicked(i);
      else m->Button_HardModeClicked(i);
    });
  }
  Button& go = TextButton(s, "Continue", {1.0f, 1.0f}, {-40, -40}, {460, 170}, "CONTINUE", UiFactory::kGo, 56,
                          "ui/arrow-right");
  go.AddListener([mode] {
    if (auto* m = mode.Get()) m->ModeSelect();
  });
  keys.primaryButtons[ZorScreenName::ModeSelect] = go;
}

// Returns a recipe: the lambda furnishes whatever root it is handed. Only the dots are given to
// the view by reference; Viewport and Content are just children with those names, so keep their
// names and nesting.
ObjectTemplate Pager() {
  return ObjectTemplate("LevelPager", [](SceneObject& root) {
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 60}, {1920, 560});
    auto& view = root.AddComponent<PagedScrollView>();
    SceneObject& viewport = UiFactory::Fill(root, "Viewport");
    UiFactory::Fill(viewport, "Content");
    SceneObject& dots = UiFactory::Node(root, "Dots", {0.5f, 1.0f}, {0, 20}, {900, 40});
    view.dotsRoot = dots;
    view.currentDotColor = Color::Rgb(UiFactory::kAccent);
  });
}

// Scaled down, the row measures 2,100 x 0.85 = 1,785 units and so fits the pager's width of 1,920.
ObjectTemplate Page() {
  return ObjectTemplate("Page", [](SceneObject& root) {
    root.AddComponent<RectTransform>().Stretch();
    // The row of five is 2,100 units wide as laid out; the page shows it at 85 %.
    root.transform.SetLocalScale(Vec3(0.85f, 0.85f, 1.0f));
  });
}

// Builds one card without level data. The three bright stars go to StarHandler by reference, but
// the picture, number, name and lock are just named children, so renaming one needs a look at the
// code that fills the cards.
ObjectTemplate LevelItem() {
  return ObjectTemplate("LevelItem", [](SceneObject& root) {
    // Anchored so that the middle of the zigzag row (x = 213.3) sits at the page's centre.
    auto& rt = root.AddComponent<RectTransform>();
    // 213.28 / 1920 is about 0.111, so the anchor lies at 0.389 of the width, or 746.7 on a page
    // 1,920 wide. Adding the row's middle, 213.3, gives 960, the page's centre.
    rt.anchorMin = rt.anchorMax = Vec2(0.5f - 213.28f / 1920.0f, 0.42f);
    rt.pivot = Vec2(0.5f);
    // A card: the level's picture from above with its number in the corner, its name, its stars.
    rt.sizeDelta = Vec2(360.0f, 430.0f);
    Image& bg = root.AddComponent<Image>(Color::Rgb(UiFactory::kPanel, 0.85f), "ui/rounded");
    bg.cornerRadius = 36.0f;
    root.AddComponent<Button>();
    SceneObject& picture = UiFactory::Node(root, "Image_Picture", {0.5f, 0.0f}, {0, 14}, {336, 224});
    Image& map = picture.AddComponent<Image>(Color{}, "");
    map.raycastTarget = false;
    SceneObject& badge = UiFactory::Node(root, "NumberBadge", {0.0f, 0.0f}, {4, 4}, {104, 104});
    badge.AddComponent<Image>(Color::Rgb(UiFactory::kPanel, 0.92f), "ui/circle").raycastTarget = false;
    UiFactory::Label(UiFactory::Node(root, "Text_LevelNumber", {0.0f, 0.0f}, {4, 4}, {104, 104}), "", 64,
                     TextAlign::Center, true);
    Text& name = UiFactory::Label(UiFactory::Node(root, "Text_LevelName", {0.5f, 0.0f}, {0, 246}, {336, 74}), "", 40,
                                  TextAlign::Center, true);
    name.shrinkToFit = true;
    auto& stars = root.AddComponent<StarHandler>();
    for (int i = 0; i < 3; ++i) {
      // Offsets are -80, 0 and 80, so stars 70 wide stand 10 apart. Each place gets a faint slot
      // that stays visible and a bright star over it, hidden at first; only the bright ones go to
      // StarHandler, from left to right.
      const Vec2 at{(i - 1) * 80.0f, -24.0f};
      Image& empty =
          UiFactory::Node(root, ("StarSlot" + std::to_string(i + 1)).c_str(), {0.5f, 1.0f}, at, Vec2(70.0f))
              .AddComponent<Image>(Color{1, 1, 1, 0.25f}, "ui/star");
      empty.raycastTarget = false;
      SceneObject& star = UiFactory::Node(root, ("Star" + std::to_string(i + 1)).c_str(), {0.5f, 1.0f}, at, Vec2(70.0f));
      Image& img = star.AddComponent<Image>(Color::Rgb(UiFactory::kAccent), "ui/star");
      img.raycastTarget = false;
      star.SetActive(false);
      stars.image_showingStars.emplace_back(img);
    }
    // Created last so that the shade darkens the whole card, stars included. It lets touches
    // through to the card's button, so a locked card can still be pressed and the press has to be
    // judged by its handler.
    SceneObject& lock = UiFactory::Fill(root, "Image_Lock");
    Image& shade = lock.AddComponent<Image>(Color{0, 0, 0, 0.45f}, "ui/rounded");
    shade.cornerRadius = 40.0f;
    shade.raycastTarget = false;
    // Over the picture, where the eye goes first.
    SceneObject& lockIcon = UiFactory::Node(lock, "Icon", {0.5f, 0.0f}, {0, 66}, {120, 120});
    lockIcon.AddComponent<Image>(Color{}, "ui/lock").raycastTarget = false;
  });
}

// Returns the screen because its category title belongs to the top bar, which does not exist yet;
// Build fills in text_levelsCategory once the bar is there.
Screen_LevelSelect& BuildLevelSelect(SceneObject& canvas, MenuKeys& keys) {
  SceneObject& s = NewScreen(canvas, "LevelSelect", ZorScreenName::LevelSelect, true);
  SceneObject& bg = UiFactory::Fill(s, "Background");
  Image& bgImage = bg.AddComponent<Image>(Color::Rgb(0x0d1620, 0.55f), "ui/shadow");
  bgImage.raycastTarget = false;
  SceneObject& slot = UiFactory::Fill(s, "PagerSlot");
  auto& screen = s.AddComponent<Screen_LevelSelect>();
  screen.image_bg = bgImage;
  screen.pagerSlot = slot;
  screen.scrollSnapTemplate = Pager();
  screen.levelPageItem = Page();
  screen.levelItem = LevelItem();
  // The screen's one title is the top bar's (see Build): the category names the mode there.
  screen.text_unlockedLevel = Caption(s, "Progress", {0.5f, 0.0f}, {0, 190}, {800, 60}, "", 40);
  Ref<Screen_LevelSelect> select(screen);
  Button& go = TextButton(s, "LetsGo", {1.0f, 1.0f}, {-40, -40}, {460, 170}, "LET'S GO", UiFactory::kGo, 64, "ui/play");
  go.AddListener([select] {
    if (auto* l = select.Get()) l->Button_LetsGoClicked();
  });
  keys.primaryButtons[ZorScreenName::LevelSelect] = go;
  return screen;
}

// One volume row: icon, minus, slider over its fill bar, plus, percentage.
struct VolumeRow {
  // Plain pointers are enough here: the scene's objects own the components, and the struct only
  // carries them from Volume to BuildSettings, which wires them at once. It should not be stored.
  Slider* slider;
  Image* fill;
  Text* percent;
  Image* icon;
  Button* minus;
  Button* plus;
};

// Places from the left, in a row 1,200 wide: icon 20 to 110, name 130 to 330, minus 330 to 460,
// track 490 to 890, plus 920 to 1,050, and the percentage in the last 130. A change to one width
// has to be carried to those after it.
VolumeRow Volume(SceneObject& panel, const char* name, float y, const char* icon, const char* label) {
  SceneObject& row = UiFactory::Node(panel, name, {0.5f, 0.0f}, {0, y}, {1200, 130});
  Caption(row, "Name", {0.0f, 0.5f}, {130, 0}, {200, 80}, label, 40, TextAlign::Left, true);
  Image& pic = UiFactory::Node(row, "Icon", {0.0f, 0.5f}, {20, 0}, {90, 90}).AddComponent<Image>(Color{}, icon);
  pic.preserveAspect = true;
  pic.raycastTarget = false;
  Button& minus = TextButton(row, "Minus", {0.0f, 0.5f}, {330, 0}, {130, 130}, "-", kSecondary, 80);
  SceneObject& track = UiFactory::Node(row, "Track", {0.0f, 0.5f}, {490, 0}, {400, 60});
  Image& fill = UiFactory::Fill(track, "Fill").AddComponent<Image>(Color::Rgb(UiFactory::kGo), "ui/rounded");
  fill.fillMethod = FillMethod::Horizontal;
  fill.raycastTarget = false;
  Slider& slider = UiFactory::Fill(track, "Slider").AddComponent<Slider>();
  // The slider's own fill is made fully transparent, so the level is shown by the Fill image
  // beneath it alone; the slider lies on top and takes the drags.
  slider.fillColor = Color{0, 0, 0, 0};
  Button& plus = TextButton(row, "Plus", {0.0f, 0.5f}, {920, 0}, {130, 130}, "+", kSecondary, 80);
  Text& percent = Caption(row, "Percent", {1.0f, 0.5f}, {0, 0}, {130, 80}, "", 40, TextAlign::Right, true);
  return {&slider, &fill, &percent, &pic, &minus, &plus};
}

}  // namespace

// Takes only a canvas and no content, so the gameplay scene can put the same bar on a canvas of
// its own that sorts above its screens.
void MenuScreens::BuildTopBar(SceneObject& canvas) {
  SceneObject& o = UiFactory::Node(canvas, "TopBar", {0.5f, 0.0f}, {0, 0}, {1920, 190});
  auto& bar = o.AddComponent<TopBar>();
  Ref<TopBar> self(bar);
  // Turns a TopBar method into a listener. The inner lambda copies both the Ref and the method
  // pointer, so it stays valid after this function returns, and it does nothing if the bar is
  // gone.
  auto call = [self](void (TopBar::*f)()) {
    return [self, f] {
      if (auto* b = self.Get()) (b->*f)();
    };
  };
  Button& back = Icon(o, "Back", {0.0f, 0.0f}, {40, 30}, 130, "ui/arrow-left");
  back.AddListener(call(&TopBar::Button_BackClicked));
  bar.buttonBack = back.Object();
  bar.text_topBarTitle = Caption(o, "Title", {0.0f, 0.0f}, {200, 30}, {840, 130}, "", 68, TextAlign::Center, true);

  // The right-hand group is measured from the right edge: settings 40 to 170, gift 190 to 320,
  // avatar 340 to 470, coins 490 to 890. Each stands 20 from the next, so widening one means
  // moving those to its left.
  SceneObject& coins = UiFactory::Node(o, "Coins", {1.0f, 0.0f}, {-490, 30}, {400, 130});
  UiFactory::Panel(coins);
  Image& coin = UiFactory::Node(coins, "Icon", {0.0f, 0.5f}, {20, 0}, {80, 80}).AddComponent<Image>(Color{}, "ui/coin");
  coin.raycastTarget = false;
  bar.text_coins = Caption(coins, "Value", {0.0f, 0.5f}, {110, 0}, {170, 90}, "", 56, TextAlign::Left, true);
  SceneObject& free = UiFactory::Node(coins, "FreeCoins", {1.0f, 0.5f}, {-10, 0}, {110, 110});
  Button& freeButton = UiFactory::IconButton(free, Color::Rgb(UiFactory::kGo));
  Image& video = UiFactory::Node(free, "Icon", {0.5f, 0.0f}, {0, 8}, {60, 60}).AddComponent<Image>(Color{}, "ui/video");
  video.raycastTarget = false;
  bar.text_freeCurrencyReward = Caption(free, "Reward", {0.5f, 1.0f}, {0, -4}, {110, 36}, "", 28, TextAlign::Center, true);
  freeButton.AddListener(call(&TopBar::Button_AddFreeCoinsClicked));
  freeButton.disabledColor = Color{1, 1, 1, 0.4f};
  bar.button_freeCoins = freeButton;

  Button& avatar = Icon(o, "Avatar", {1.0f, 0.0f}, {-340, 30}, 130, nullptr);
  avatar.AddListener(call(&TopBar::Button_AvatarClicked));
  SceneObject& picture = UiFactory::Node(avatar.Object(), "Picture", {0.5f, 0.5f}, {0, 0}, {96, 96});
  Image& avatarImage = picture.AddComponent<Image>(Color{}, "ui/truck");
  avatarImage.preserveAspect = true;
  avatarImage.raycastTarget = false;
  bar.Image_AvatarButton = avatarImage;
  Icon(o, "DailyReward", {1.0f, 0.0f}, {-190, 30}, 130, "ui/gift").AddListener(call(&TopBar::Button_DailyRewardClicked));
  Icon(o, "Settings", {1.0f, 0.0f}, {-40, 30}, 130, "ui/settings").AddListener(call(&TopBar::Button_SettingsClicked));
}

// For the menu only: the gameplay scene adds a bare BottomBar component without these buttons.
// They span 40 to 170 and 200 to 560 from the left edge.
void MenuScreens::BuildBottomBar(SceneObject& canvas, const GameContent& content) {
  SceneObject& o = UiFactory::Node(canvas, "BottomBar", {0.0f, 1.0f}, {0, 0}, {800, 210});
  auto& bar = o.AddComponent<BottomBar>();
  bar.publisherName = content.settings.publisherName;
  bar.publisherSearchUrlPrefix = content.settings.publisherSearchUrlPrefix;
  Ref<BottomBar> self(bar);
  Icon(o, "Settings", {0.0f, 1.0f}, {40, -40}, 130, "ui/settings").AddListener([self] {
    if (auto* b = self.Get()) b->Button_SettingsClicked();
  });
  TextButton(o, "MoreGames", {0.0f, 1.0f}, {200, -40}, {360, 130}, "More games", kSecondary, 40, "ui/play")
      .AddListener([self] {
        if (auto* b = self.Get()) b->Button_MoreGameClicked();
      });
}

// Returns the screen object so that the caller can look up Panel/Close and enter it in its own
// MenuKeys. Both callers skip that step silently if the path is not found, so renaming either
// object loses the key binding without an error.
SceneObject& MenuScreens::BuildSettings(SceneObject& canvas, const GameContent& content) {
  SceneObject& s = NewScreen(canvas, "Settings", ZorScreenName::Settings, true);
  auto& screen = s.AddComponent<Screen_Settings>();
  screen.privacyPageUrl = content.settings.privacyPageUrl;
  Ref<Screen_Settings> self(screen);
  // Right of the bottom bar's buttons, under the top bar.
  SceneObject& panel = UiFactory::Node(s, "Panel", {0.5f, 0.5f}, {280, 40}, {1280, 800});
  UiFactory::Panel(panel);

  const float step = 0.1f;
  VolumeRow sound = Volume(panel, "Sound", 40, "ui/sound-on", "Sound");
  VolumeRow music = Volume(panel, "Music", 190, "ui/music", "Music");
  screen.soundSlider = *sound.slider;
  screen.imageSoundProgress = *sound.fill;
  screen.text_SoundProgressPercent = *sound.percent;
  screen.button_sound = *sound.icon;
  screen.musicSlider = *music.slider;
  screen.imageMusicProgress = *music.fill;
  screen.text_MusicProgressPercent = *music.percent;
  // The new value is dropped here: SetValueOfSound takes no argument, and the screen holds the
  // slider itself. So screen.soundSlider must be set before the first change arrives; the music
  // row works the same way.
  sound.slider->onValueChanged.push_back([self](float) {
    if (auto* x = self.Get()) x->SetValueOfSound();
  });
  music.slider->onValueChanged.push_back([self](float) {
    if (auto* x = self.Get()) x->SetValueOfMusic();
  });
  sound.minus->AddListener([self, step] {
    if (auto* x = self.Get()) x->Button_SoundClicked_Negtive(step);
  });
  sound.plus->AddListener([self, step] {
    if (auto* x = self.Get()) x->Button_SoundClicked_Plus(step);
  });
  music.minus->AddListener([self, step] {
    if (auto* x = self.Get()) x->Button_MusicClicked_Negtive(step);
  });
  music.plus->AddListener([self, step] {
    if (auto* x = self.Get()) x->Button_MusicClicked_Plus(step);
  });

  SceneObject& haptics = UiFactory::Node(panel, "Vibration", {0.5f, 0.0f}, {0, 340}, {1240, 130});
  Caption(haptics, "Name", {0.0f, 0.5f}, {130, 0}, {300, 80}, "Vibration", 40, TextAlign::Left, true);
  Image& vib = UiFactory::Node(haptics, "Icon", {0.0f, 0.5f}, {20, 0}, {90, 90}).AddComponent<Image>(Color{}, "ui/vibration");
  vib.raycastTarget = false;
  // On and Off occupy exactly the same place, Off on top, so just one may be shown at a time; the
  // screen gets both images below to switch between them.
  Button& on = TextButton(haptics, "On", {0.0f, 0.5f}, {530, 0}, {300, 120}, "ON", UiFactory::kGo, 44, "ui/check");
  Button& off = TextButton(haptics, "Off", {0.0f, 0.5f}, {530, 0}, {300, 120}, "OFF", kSecondary, 44, "ui/close");
  on.AddListener([self] {
    if (auto* x = self.Get()) x->Button_VibrationOnClicked();
  });
  off.AddListener([self] {
    if (auto* x = self.Get()) x->Button_VibrationOffClicked();
  });
  screen.image_vibrationOn = *on.Object().GetComponent<Image>();
  screen.image_vibrationOff = *off.Object().GetComponent<Image>();

  SceneObject& controls = UiFactory::Node(panel, "Controls", {0.5f, 0.0f}, {0, 490}, {1240, 140});
  Caption(controls, "Name", {0.0f, 0.5f}, {20, 0}, {330, 80}, "Controls", 40, TextAlign::Left, true);
  const struct {
    const char* name;
    const char* label;
    const char* icon;
  } kinds[] = {{"Buttons", "Buttons", "ui/pedal"}, {"Steering", "Wheel", "ui/steering"}, {"Tilt", "Tilt", "ui/hand"}};
  for (int k = 0; k < 3; ++k) {
    // The buttons start at 370, 660 and 950, and the last ends at 1,220 of the row's 1,240, so a
    // fourth would not fit.
    Button& b = TextButton(controls, kinds[k].name, {0.0f, 0.5f}, {370 + k * 290.0f, 0}, {270, 120}, kinds[k].label,
                           kSecondary, 38, kinds[k].icon);
    screen.controlHighlighters.emplace_back(Highlight(b.Object()));
    // The handler counts the controls from 1 while controlHighlighters counts from 0: Buttons is 1
    // with highlighter 0, Steering 2 with 1, Tilt 3 with 2. Inserting a kind before the end would
    // shift the numbers already in use.
    const int index = k + 1;
    b.AddListener([self, index] {
      if (auto* x = self.Get()) x->Button_VehicleControlsClicked(index);
    });
  }

  TextButton(panel, "Privacy", {0.0f, 1.0f}, {40, -40}, {420, 120}, "Privacy policy", kSecondary, 38).AddListener([self] {
    if (auto* x = self.Get()) x->Button_PrivacyClicked();
  });
  TextButton(panel, "Close", {1.0f, 1.0f}, {-40, -40}, {380, 130}, "DONE", UiFactory::kGo, 48, "ui/check")
      .AddListener([self] {
        if (auto* x = self.Get()) x->Button_CloseClicked();
      });
  return s;
}

namespace {

// The pop-up and the calendar are separate objects: the calendar sits directly under the canvas,
// is given the day views on the pop-up, and is joined to the screen at the end.
void BuildDailyReward(SceneObject& canvas, const GameContent& content, MenuKeys& keys) {
  SceneObject& s = NewScreen(canvas, "DailyReward", ZorScreenName::DailyReward, false);
  auto& screen = s.AddComponent<Screen_DailyReward>();
  Ref<Screen_DailyReward> self(screen);
  SceneObject& scrim = UiFactory::Fill(s, "Scrim");
  scrim.AddComponent<Image>(Color{0, 0, 0, 0.5f}, "");
  SceneObject& panel = UiFactory::Node(s, "Panel", {0.5f, 0.5f}, {0, 40}, {1700, 780});
  // Opaque: nothing of the screen below reads through the calendar.
  UiFactory::Panel(panel, Color::Rgb(UiFactory::kPanel, 0.97f));
  Caption(panel, "Title", {0.5f, 0.0f}, {0, 30}, {1000, 100}, "Daily reward", 68, TextAlign::Center, true);
  Caption(panel, "Hint", {0.5f, 0.0f}, {0, 130}, {1400, 60}, "Come back every day: the rewards grow.", 36);

  // The calendar stays live while its screen is hidden, so a waiting reward opens the screen.
  SceneObject& calendarObject = canvas.CreateChild("DailyRewardCalendar");
  auto& calendar = calendarObject.AddComponent<DailyRewardCalendar>();
  calendar.dayCoins = content.dailyRewardDays;
  calendar.waitingColor = Color::Rgb(kSecondary);
  // dayCoins has to be set before this: the loop uses the count to index that list, so the count
  // must not exceed its size.
  const int days = calendar.DayCount();
  const float cell = 200.0f, gap = 22.0f;
  const float width = days * cell + (days - 1) * gap;
  for (int d = 0; d < days; ++d) {
    // Offsets run from the panel's middle to the cell's centre. Seven days, for example, are 7 x
    // 200 + 6 x 22 = 1,532 wide: the first cell is at -766 + 100 = -666, each next one 222
    // further, the last at 666. Eight would need 1,754, more than the panel's 1,700.
    SceneObject& c = UiFactory::Node(panel, ("Day" + std::to_string(d + 1)).c_str(), {0.5f, 0.0f},
                                     {-width / 2 + cell / 2 + d * (cell + gap), 220}, {cell, 290});
    Image& bg = c.AddComponent<Image>(Color::Rgb(UiFactory::kPanel, UiFactory::kPanelAlpha), "ui/rounded");
    bg.cornerRadius = 28.0f;
    bg.raycastTarget = false;
    Caption(c, "Name", {0.5f, 0.0f}, {0, 12}, {cell, 50}, "Day " + std::to_string(d + 1), 34, TextAlign::Center, true);
    UiFactory::Node(c, "Coin", {0.5f, 0.0f}, {0, 70}, {90, 90}).AddComponent<Image>(Color{}, "ui/coin").raycastTarget =
        false;
    Caption(c, "Amount", {0.5f, 0.0f}, {0, 165}, {cell, 60}, TopBar::WithThousands(calendar.dayCoins[static_cast<size_t>(d)]),
            44, TextAlign::Center, true);
    Text& status = Caption(c, "Status", {0.5f, 1.0f}, {0, -10}, {cell, 44}, "", 30);
    SceneObject& mark = UiFactory::Node(c, "Claimed", {1.0f, 0.0f}, {-8, 8}, {56, 56});
    mark.AddComponent<Image>(Color::Rgb(UiFactory::kGo), "ui/check").raycastTarget = false;
    calendar.dayViews.push_back({bg, status, mark});
  }
  Button& claim = TextButton(panel, "Claim", {1.0f, 1.0f}, {-40, -40}, {420, 150}, "CLAIM", UiFactory::kGo, 60, "ui/gift");
  claim.AddListener([self] {
    if (auto* x = self.Get()) x->Button_ClaimClicked();
  });
  keys.primaryButtons[ZorScreenName::DailyReward] = claim;
  // Nothing to claim today: the button says so by its look.
  Ref<Image> claimLook(*claim.Object().GetComponent<Image>());
  // Only the opacity changes: the button still takes presses at 0.4, so Button_ClaimClicked has to
  // cope with nothing to claim. The callback holds its own Ref because the calendar is not tied to
  // the pop-up's lifetime.
  calendar.onRefreshed.push_back([claimLook](int claimable) {
    if (auto* img = claimLook.Get()) img->color.a = claimable > 0 ? 1.0f : 0.4f;
  });
  TextButton(panel, "Back", {0.0f, 1.0f}, {40, -40}, {300, 130}, "Later", kSecondary, 44, "ui/arrow-left")
      .AddListener([self] {
        if (auto* x = self.Get()) x->Button_BackClicked();
      });

  // Created after the days and buttons, so when shown it covers the calendar. Its image is still a
  // touch target, which keeps Claim and Back from being pressed through it.
  SceneObject& reward = UiFactory::Fill(panel, "RewardPanel");
  Image& cover = reward.AddComponent<Image>(Color::Rgb(0x101a24, 0.96f), "ui/rounded");
  cover.cornerRadius = 28.0f;
  screen.rewardPanel = reward;
  screen.rewardText = Caption(reward, "Text", {0.5f, 0.0f}, {0, 150}, {1400, 120}, "", 80, TextAlign::Center, true);
  for (int i = 0; i < 8; ++i) {
    SceneObject& coin = UiFactory::Node(reward, ("Coin" + std::to_string(i + 1)).c_str(), {0.5f, 0.0f},
                                        {(i - 3.5f) * 120.0f, 330}, {100, 100});
    coin.AddComponent<Image>(Color{}, "ui/coin").raycastTarget = false;
    coin.SetActive(false);
    screen.coinImages.emplace_back(coin);
  }
  TextButton(reward, "Collect", {1.0f, 1.0f}, {-40, -40}, {420, 150}, "COLLECT", UiFactory::kGo, 60, "ui/check")
      .AddListener([self] {
        if (auto* x = self.Get()) x->Button_CloseRewardPanel();
      });
  reward.SetActive(false);
  // Attaching comes last, when the day views, the reward panel, its text and the coins are all in
  // place for whatever the screen or calendar does at once.
  screen.Attach(calendar);
}

// A mark under a tile: a dark pill with an icon and a word or a price, so it reads without colour.
SceneObject& TileMark(SceneObject& tile, const char* name) {
  // The pill hangs 26 units below the tile's lower edge, so 34 of its 60 units lie over the
  // picture; rows of tiles need that extra room between them.
  SceneObject& pill = UiFactory::Node(tile, name, {0.5f, 1.0f}, {0, 26}, {176, 60});
  Image& bg = pill.AddComponent<Image>(Color::Rgb(0x0d1620, 0.92f), "ui/rounded");
  bg.cornerRadius = 30.0f;
  bg.raycastTarget = false;
  return pill;
}

Image& MarkIcon(SceneObject& pill, const char* name, const char* sprite) {
  Image& icon = UiFactory::Node(pill, name, {0.0f, 0.5f}, {12, 0}, {44, 44}).AddComponent<Image>(Color{}, sprite);
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  return icon;
}

ObjectTemplate AvatarTile() {
  return ObjectTemplate("AvatarTile", [](SceneObject& root) {
    // The centred pivot is set after Place, so a tile's position means its middle. The selection
    // frame counts the same way; without this the frame would sit off the tile.
    root.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {0, 0}, {180, 180}).pivot = Vec2(0.5f);
    Image& picture = root.AddComponent<Image>(Color{}, "");
    picture.preserveAspect = true;
    root.AddComponent<Button>();
    SceneObject& watch = TileMark(root, "Image_Watch");
    MarkIcon(watch, "Icon", "ui/video");
    Caption(watch, "Text", {0.0f, 0.5f}, {62, 0}, {106, 50}, "WATCH", 28, TextAlign::Left, true);
    SceneObject& buy = TileMark(root, "Image_Buy");
    MarkIcon(buy, "Image_Coins", "ui/coin");
    // Coin and gem lie on the same spot beside one cost text, so the code that fills the tile has
    // to hide one of them.
    MarkIcon(buy, "Image_Gem", "pictures/gem");
    Caption(buy, "Text_Cost", {0.0f, 0.5f}, {62, 0}, {106, 50}, "", 32, TextAlign::Left, true);
  });
}

// The selection frame: an amber outline a little larger than a tile, with a check in its corner.
SceneObject& AvatarFrame(SceneObject& parent, Vec2 at) {
  SceneObject& frame = UiFactory::Node(parent, "Image_Selected", {0.0f, 0.0f}, at, {212, 212});
  frame.GetComponent<RectTransform>()->pivot = Vec2(0.5f);
  const struct {
    const char* name;
    Vec2 anchor, size;
  } sides[] = {{"Top", {0.5f, 0.0f}, {212, 10}}, {"Bottom", {0.5f, 1.0f}, {212, 10}},
               {"Left", {0.0f, 0.5f}, {10, 212}}, {"Right", {1.0f, 0.5f}, {10, 212}}};
  // Four thin bars make a hollow outline, so the picture inside stays uncovered, and none of them
  // takes touches meant for the tile.
  for (const auto& side : sides) {
    Image& bar = UiFactory::Node(frame, side.name, side.anchor, {0, 0}, side.size)
                     .AddComponent<Image>(Color::Rgb(UiFactory::kAccent), "ui/rounded");
    bar.cornerRadius = 5.0f;
    bar.raycastTarget = false;
  }
  SceneObject& check = UiFactory::Node(frame, "Check", {1.0f, 0.0f}, {14, -14}, {60, 60});
  Image& disc = check.AddComponent<Image>(Color::Rgb(UiFactory::kAccent), "ui/circle");
  disc.raycastTarget = false;
  UiFactory::Node(check, "Icon", {0.5f, 0.5f}, {0, 0}, {40, 40}).AddComponent<Image>(Color::Rgb(UiFactory::kPanel), "ui/check").raycastTarget =
      false;
  frame.SetActive(false);
  return frame;
}

void BuildAvatars(SceneObject& canvas) {
  SceneObject& s = NewScreen(canvas, "Avatar", ZorScreenName::Avatar, true);
  auto& screen = s.AddComponent<UI_AvatarSelection>();
  Caption(s, "Hint", {0.5f, 0.0f}, {0, 200}, {1500, 60}, "Tap an avatar to wear it. Coin avatars are bought on the spot.", 36);
  SceneObject& panel = UiFactory::Node(s, "Panel", {0.5f, 0.0f}, {0, 280}, {1620, 640});
  UiFactory::Panel(panel);
  SceneObject& grid = UiFactory::Fill(panel, "Grid");
  screen.gridContainer = grid;
  screen.itemAvatar = AvatarTile();
  // Seven columns from 150 in steps of 220 put the last centre at 1,470. With tiles 180 wide, the
  // grid runs from 60 to 1,560 in a panel of 1,620, the same margin on both sides.
  screen.columns = 7;
  screen.cellStep = {220.0f, 290.0f};
  screen.firstCell = {150.0f, 160.0f};
  // The way back is the top bar's back button (and Escape), as on the other menu pages.
  screen.imageSelected = AvatarFrame(panel, screen.firstCell);
}

}  // namespace

// Some steps depend on earlier ones: the settings screen must exist before its Close button is
// looked up, and the level select and the top bar before the shared title is connected.
void MenuScreens::Build(SceneObject& canvas, const GameContent& content, MenuKeys& keys) {
  // Pages first, the bars over them, pop-ups over everything.
  BuildMain(canvas, content, keys);
  BuildModeSelect(canvas, keys);
  Screen_LevelSelect& levelSelect = BuildLevelSelect(canvas, keys);
  GarageLayout::Build(canvas, keys);
  SceneObject& settings = BuildSettings(canvas, content);
  if (auto* close = settings.Find("Panel/Close"))
    if (auto* b = close->GetComponent<Button>()) keys.primaryButtons[ZorScreenName::Settings] = *b;
  BuildAvatars(canvas);
  BuildTopBar(canvas);
  // The level select reads one title, in the top bar: "LEVEL SELECTION" or "EXPERT MODE".
  if (SceneObject* title = canvas.Find("TopBar/Title"))
    if (auto* text = title->GetComponent<Text>()) levelSelect.text_levelsCategory = *text;
  BuildBottomBar(canvas, content);
  BuildDailyReward(canvas, content, keys);
}

}  // namespace rr
