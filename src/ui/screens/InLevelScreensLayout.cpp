// The in-level screens laid out for a phone in landscape, on the 1920 x 1080 reference canvas:
// centred panels over a dark scrim, the main action of each screen bottom right.
#include "ui/screens/InLevelScreensLayout.h"

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/KeyShortcut.h"
#include "ui/framework/FocusNeighbours.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/Screen_LevelFailed.h"
#include "ui/screens/Screen_LevelWin.h"
#include "ui/screens/Screen_Pause.h"
#include "ui/screens/Screen_RatingPopUp.h"
#include "ui/screens/Screen_Revive.h"

namespace rr {

namespace {

using F = UiFactory;

// Anchors are fractions of the parent, with y growing downward: kTop has y 0 and kBottom has y 1.
// An inset from the bottom right corner is therefore negative on both axes, as in Vec2(-40, -40),
// and a negative y offset moves a thing up.
const Vec2 kTop{0.5f, 0.0f}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 1.0f};
const Vec2 kBottomLeft{0.0f, 1.0f}, kBottomRight{1.0f, 1.0f}, kTopRight{1.0f, 0.0f};
// The buttons beside the main action.
const Color kSideButton = Color::Rgb(Palette::kSecondaryInLevel, 0.95f);

// A screen filling the canvas over a scrim that takes the pointer, so nothing under it is pressed.
SceneObject& Screen(SceneObject& canvas, const char* name, ZorScreenName id, bool fullScreen) {
  // Each builder below starts here, adds its own component to the returned object and hides that
  // object as its last step. The scrim is created before the caller's panel and buttons, so it is
  // the first child and lies under them.
  SceneObject& s = F::Fill(canvas, name);
  s.AddComponent<ZorScreen>(id, fullScreen);
  SceneObject& scrim = F::Fill(s, "Scrim");
  // Square corners carry the dimming right into the corners of the canvas.
  scrim.AddComponent<Image>(Color{0.0f, 0.0f, 0.0f, 0.5f}).cornerRadius = 0.0f;
  return s;
}

// The offset is taken from the middle of the screen, so the win panel's y of -10 lifts it
// slightly. Children anchored to the returned panel move with it, while buttons parented to the
// screen stay at the canvas edges.
SceneObject& PanelAt(SceneObject& screen, Vec2 position, Vec2 size) {
  SceneObject& p = F::Node(screen, "Panel", kCenter, position, size);
  F::Panel(p, Color::Rgb(Palette::kPanel, 0.92f));
  return p;
}

// For wording that is fixed at build time. Anything a screen component writes later is made with
// Value instead.
Text& Caption(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const char* text,
              float fontSize = 34.0f) {
  Text& t = F::Caption(parent, name, anchor, position, size, text, fontSize);
  t.color = Color::Rgb(Palette::kCaption);
  return t;
}

// The text starts empty and the builders keep the returned reference in a field of the screen's
// component, which has to fill it. The rating pop-up's title is the exception: its words are set
// on the spot.
Text& Value(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
            Color color = Color{}) {
  Text& t = F::Caption(parent, name, anchor, position, size, "", fontSize, TextAlign::Center, true);
  t.color = color;
  return t;
}

// The 150-unit square matches the height of NEXT, CONTINUE and RESUME, so the buttons of a row
// line up. No listener is attached here: the caller chains AddListener on the result.
Button& IconOnly(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, const char* icon) {
  return F::SquareButton(parent, name, anchor, position, 150.0f, icon, kSideButton);
}

Image& Icon(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const char* sprite,
            Color color = Color{}) {
  return F::Picture(parent, name, anchor, position, size, sprite, color);
}

// A row of coin pictures, hidden, that the win screen reveals one by one.
std::vector<Ref<Image>> CoinRow(SceneObject& parent, const char* name, Vec2 position, int count) {
  // For a count of 6 the row is 420 wide and the coins sit at x 35, 97, 159 and so on up to 345.
  // They are 64 wide at a spacing of 62, so neighbours overlap by 2 units, and every second coin
  // is raised by 10.
  SceneObject& row = F::Node(parent, name, kTop, position, Vec2(70.0f * count, 70.0f));
  std::vector<Ref<Image>> coins;
  for (int i = 0; i < count; ++i) {
    Image& c = Icon(row, "Coin", Vec2(0.0f, 0.5f), Vec2(35.0f + 62.0f * i, (i % 2) * -10.0f), Vec2(64.0f), "ui/coin",
                    Color::Rgb(Palette::kCoin));
    // Only the coin itself is hidden and the row stays active, so activating a single coin is
    // enough to show it. The list keeps the coins in order from left to right.
    c.Object().SetActive(false);
    coins.emplace_back(c);
  }
  return coins;
}

// Builds the screen from the panel's top downwards, storing each part that changes at run time in
// the Screen_LevelWin component as it is made. The buttons get their listeners once that component
// exists, since every callback is bound to it.
Screen_LevelWin& BuildWin(SceneObject& canvas) {
  SceneObject& s = Screen(canvas, "Win", ZorScreenName::Win, true);
  // LevelScreens::OpenWin looks for this component on the current panel with GetComponent before
  // calling Show. It therefore has to sit on the screen object itself, beside ZorScreen, and not
  // on the inner panel.
  auto& win = s.AddComponent<Screen_LevelWin>();
  SceneObject& panel = PanelAt(s, Vec2(0.0f, -10.0f), Vec2(1180.0f, 720.0f));

  Caption(panel, "LevelCaption", kTop, Vec2(0.0f, 36.0f), Vec2(400.0f, 44.0f), "LEVEL");
  win.text_currentLevel = Value(panel, "Level", kTop, Vec2(0.0f, 74.0f), Vec2(400.0f, 96.0f), 88.0f);

  // The stars: unlit outlines with their fills popping in over them, the middle one raised.
  SceneObject& stars = F::Node(panel, "Stars", kTop, Vec2(0.0f, 180.0f), Vec2(620.0f, 190.0f));
  // For i = 0, 1, 2 the stars land at x -205, 0 and 205. The middle one is 190 units in size at y
  // -20, the outer two are 150 at y 15.
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? 190.0f : 150.0f;
    const Vec2 at{(i - 1) * 205.0f, i == 1 ? -20.0f : 15.0f};
    Image& empty = Icon(stars, "Star", kCenter, at, Vec2(size), "ui/star", Color{1.0f, 1.0f, 1.0f, 0.18f});
    // The fill is a child of its outline, centred and of the same size, so moving an outline takes
    // its fill along. The fills are stored from left to right.
    Image& fill =
        Icon(empty.Object(), "Fill", kCenter, Vec2(0.0f), Vec2(size), "ui/star", Color::Rgb(Palette::kAccent));
    // A fill needs two things before it can be seen: its object made active and its x and y scale
    // raised from zero. The z scale stays at 1.
    fill.Object().transform.SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
    fill.Object().SetActive(false);
    win.image_starFill.emplace_back(fill);
  }

  // Time left and the best time, with the record badge between them.
  Caption(panel, "TimeCaption", kTop, Vec2(-300.0f, 385.0f), Vec2(380.0f, 40.0f), "TIME LEFT");
  win.text_currentTime = Value(panel, "Time", kTop, Vec2(-300.0f, 425.0f), Vec2(380.0f, 64.0f), 60.0f);
  Caption(panel, "BestCaption", kTop, Vec2(300.0f, 385.0f), Vec2(380.0f, 40.0f), "BEST");
  win.text_bestTime = Value(panel, "Best", kTop, Vec2(300.0f, 425.0f), Vec2(380.0f, 64.0f), 60.0f);
  SceneObject& record = F::Node(panel, "NewRecord", kTop, Vec2(0.0f, 428.0f), Vec2(230.0f, 64.0f));
  F::Panel(record, Color::Rgb(Palette::kAccent)).cornerRadius = 32.0f;
  F::Label(F::Fill(record, "Label"), "NEW RECORD", 30.0f, TextAlign::Center, true).color = Color::Rgb(0x1b1b1b);
  // The badge starts hidden, and the component holds its object so that it can be shown for a
  // record.
  record.SetActive(false);
  win.buttonNewRecord = record;

  // The reward: coins flying in above the count, and the doubling offer beside it.
  win.image_coinsList = CoinRow(panel, "Coins", Vec2(-330.0f, 505.0f), 6);
  // This row sits 30 units right of the first and 15 above it. That is about half the 62-unit coin
  // spacing, so the extra coins appear between the first six instead of exactly on top of them.
  win.image_coinsListDouble = CoinRow(panel, "CoinsDouble", Vec2(-300.0f, 490.0f), 6);
  Icon(panel, "CoinIcon", kTop, Vec2(-430.0f, 590.0f), Vec2(84.0f), "ui/coin", Color::Rgb(Palette::kCoin));
  win.text_coinsGained =
      Value(panel, "CoinsGained", kTop, Vec2(-250.0f, 590.0f), Vec2(260.0f, 84.0f), 76.0f, Color::Rgb(Palette::kCoin));
  // The button's own label is nullptr because it carries two lines instead: DOUBLE 22 units above
  // its middle and the amount 26 below. Both start at x 130, clear of the video icon.
  Button& doubleCoins =
      F::LabelledButton(panel, "DoubleCoins", kTop, Vec2(250.0f, 572.0f), Vec2(440.0f, 120.0f),
                        Color::Rgb(Palette::kAccent, 0.95f), "ui/video", nullptr, 44.0f, F::kInLevelLook);
  SceneObject& doubleObject = doubleCoins.Object();
  F::Label(F::Node(doubleObject, "Label", Vec2(0.0f, 0.5f), Vec2(130.0f, -22.0f), Vec2(290.0f, 50.0f)), "DOUBLE", 38.0f,
           TextAlign::Center, true);
  // The amount is a text of its own, so the screen can rewrite it without touching the word above
  // it.
  Text& doubled = F::Label(F::Node(doubleObject, "Amount", Vec2(0.0f, 0.5f), Vec2(130.0f, 26.0f), Vec2(290.0f, 46.0f)),
                           "", 38.0f, TextAlign::Center, true);
  win.text_coinsDoubled = doubled;
  win.buttonDoubleCoins = doubleObject;

  // Home, Restart and NEXT are children of the screen and not of the panel, which anchors them to
  // the corners of the canvas whatever the panel's size.
  IconOnly(s, "Home", kBottomLeft, Vec2(40.0f, -40.0f), "ui/home")
      .AddListener(F::Call(win, &Screen_LevelWin::Button_HomeClicked));
  // NEXT is 380 wide and ends 40 from the right edge, so it takes up 420 units. Ending Restart at
  // 450 leaves a gap of 30, and a wider NEXT would need this offset moved too.
  IconOnly(s, "Restart", kBottomRight, Vec2(-450.0f, -40.0f), "ui/restart")
      .AddListener(F::Call(win, &Screen_LevelWin::Button_RestartClicked));
  Button& next = F::LabelledButton(s, "Next", kBottomRight, Vec2(-40.0f, -40.0f), Vec2(380.0f, 150.0f),
                                   Color::Rgb(Palette::kGo), "ui/play", "NEXT", 56.0f, F::kInLevelLook);
  next.AddListener(F::Call(win, &Screen_LevelWin::Button_NextLevelClicked));
  doubleCoins.AddListener(F::Call(win, &Screen_LevelWin::Button_DoubleCoinsClicked));
  // Up from NEXT is the doubling offer (straight up lies the top bar), and down from it NEXT again.
  next.Object().AddComponent<FocusNeighbours>().up = doubleCoins;
  doubleObject.AddComponent<FocusNeighbours>().down = next;
  // The screen is hidden only after everything in it is built and wired. It comes up later by its
  // name, ZorScreenName::Win, when LevelScreens::OpenWin asks the screen manager for it.
  s.SetActive(false);
  return win;
}

// Follows the same pattern as the win screen and is opened under ZorScreenName::Lose by
// LevelScreens::OpenFail. Its link to the revive screen is not set here, because that screen is
// built afterwards; Build fills it in.
Screen_LevelFailed& BuildFailed(SceneObject& canvas) {
  SceneObject& s = Screen(canvas, "Lose", ZorScreenName::Lose, true);
  auto& failed = s.AddComponent<Screen_LevelFailed>();
  SceneObject& panel = PanelAt(s, Vec2(0.0f, -20.0f), Vec2(1100.0f, 600.0f));
  Icon(panel, "Icon", kTop, Vec2(0.0f, 50.0f), Vec2(110.0f), "ui/close", Color::Rgb(Palette::kStop));
  // The reason is left blank for the component to write, in a box 1000 wide inside the 1100-wide
  // panel.
  failed.text_failReason = Value(panel, "Reason", kTop, Vec2(0.0f, 175.0f), Vec2(1000.0f, 84.0f), 68.0f);

  // Three columns centred at x -330, 0 and 330. LEVEL spans -480 to -180, TIME LEFT -170 to 170
  // and BEST 180 to 480, so only 10 units separate them and a wider box would run into its
  // neighbour.
  Caption(panel, "LevelCaption", kTop, Vec2(-330.0f, 290.0f), Vec2(300.0f, 40.0f), "LEVEL");
  failed.text_levelNumber = Value(panel, "Level", kTop, Vec2(-330.0f, 335.0f), Vec2(300.0f, 70.0f), 64.0f);
  Caption(panel, "TimeCaption", kTop, Vec2(0.0f, 290.0f), Vec2(340.0f, 40.0f), "TIME LEFT");
  failed.text_currentTime = Value(panel, "Time", kTop, Vec2(0.0f, 335.0f), Vec2(340.0f, 70.0f), 56.0f);
  Caption(panel, "BestCaption", kTop, Vec2(330.0f, 290.0f), Vec2(300.0f, 40.0f), "BEST");
  failed.text_bestTime = Value(panel, "Best", kTop, Vec2(330.0f, 335.0f), Vec2(300.0f, 70.0f), 56.0f);
  Icon(panel, "CoinIcon", kTop, Vec2(-50.0f, 460.0f), Vec2(72.0f), "ui/coin", Color::Rgb(Palette::kCoin));
  failed.text_coinsGained =
      Value(panel, "CoinsGained", kTop, Vec2(40.0f, 460.0f), Vec2(120.0f, 72.0f), 64.0f, Color::Rgb(Palette::kCoin));

  IconOnly(s, "Home", kBottomLeft, Vec2(40.0f, -40.0f), "ui/home")
      .AddListener(F::Call(failed, &Screen_LevelFailed::Button_HomeClicked));
  // Set 40 units further in than on the win screen because CONTINUE is 420 wide where NEXT is 380.
  // The gap stays at 30.
  IconOnly(s, "Restart", kBottomRight, Vec2(-490.0f, -40.0f), "ui/restart")
      .AddListener(F::Call(failed, &Screen_LevelFailed::Button_RestartClicked));
  F::LabelledButton(s, "Continue", kBottomRight, Vec2(-40.0f, -40.0f), Vec2(420.0f, 150.0f), Color::Rgb(Palette::kGo),
                    "ui/play", "CONTINUE", 50.0f, F::kInLevelLook)
      .AddListener(F::Call(failed, &Screen_LevelFailed::Button_ContinueClicked));
  s.SetActive(false);
  return failed;
}

// Offers two ways to revive side by side, a refusal below them and a restart in the panel's
// corner. The heading and the price are left empty for Screen_Revive to fill.
Screen_Revive& BuildRevive(SceneObject& canvas) {
  SceneObject& s = Screen(canvas, "Revive", ZorScreenName::Revive, true);
  auto& revive = s.AddComponent<Screen_Revive>();
  SceneObject& panel = PanelAt(s, Vec2(0.0f, 20.0f), Vec2(980.0f, 580.0f));
  revive.text_Heading = Value(panel, "Title", kTop, Vec2(0.0f, 50.0f), Vec2(800.0f, 84.0f), 68.0f);
  Caption(panel, "Body", kTop, Vec2(0.0f, 145.0f), Vec2(860.0f, 50.0f), "The clock starts again at the full level time",
          36.0f);

  // The two offers are 390 wide and centred at x -215 and 215, which leaves 40 units between them.
  // This one has no label of its own, since the price beside the coin icon is a separate text that
  // the component writes.
  Button& coins = F::LabelledButton(panel, "ReviveCoins", kTop, Vec2(-215.0f, 240.0f), Vec2(390.0f, 150.0f),
                                    Color::Rgb(Palette::kAccent, 0.95f), "ui/coin", nullptr, 44.0f, F::kInLevelLook);
  revive.text_reviveCurrencyCost =
      F::Label(F::Node(coins.Object(), "Price", Vec2(0.0f, 0.5f), Vec2(115.0f, 0.0f), Vec2(250.0f, 70.0f)), "", 60.0f,
               TextAlign::Center, true);
  revive.buttonReviveCurrency = coins.Object();
  Button& video = F::LabelledButton(panel, "ReviveVideo", kTop, Vec2(215.0f, 240.0f), Vec2(390.0f, 150.0f),
                                    Color::Rgb(Palette::kGo, 0.95f), "ui/video", "WATCH", 52.0f, F::kInLevelLook);
  revive.buttonReviveVideo = video.Object();
  Button& noThanks = F::LabelledButton(panel, "NoThanks", kTop, Vec2(0.0f, 440.0f), Vec2(360.0f, 110.0f), kSideButton,
                                       nullptr, "No thanks", 40.0f, F::kInLevelLook);
  // Two fields that differ only by an underscore: button_noThanks receives the scene object,
  // buttonNoThanks the Button component on it.
  revive.button_noThanks = noThanks.Object();
  revive.buttonNoThanks = noThanks;
  Button& restart =
      F::IconButton(F::Node(panel, "Restart", kTopRight, Vec2(-30.0f, 30.0f), Vec2(130.0f)), kSideButton, "ui/restart");

  coins.AddListener(F::Call(revive, &Screen_Revive::Button_ReviveFromCurrencyClicked));
  video.AddListener(F::Call(revive, &Screen_Revive::Button_ReviveFromVideoAdClicked));
  noThanks.AddListener(F::Call(revive, &Screen_Revive::Button_NoThanksClicked));
  restart.AddListener(F::Call(revive, &Screen_Revive::Button_RestartClicked));
  s.SetActive(false);
  return revive;
}

Screen_Pause& BuildPause(SceneObject& canvas) {
  SceneObject& s = Screen(canvas, "Pause", ZorScreenName::Pause, true);
  auto& pause = s.AddComponent<Screen_Pause>();
  SceneObject& panel = PanelAt(s, Vec2(0.0f, 0.0f), Vec2(900.0f, 600.0f));
  // The title is the top bar's; the panel shows the pause sign, the way back onto the road under
  // it, and the ways on along its foot.
  Icon(panel, "Icon", kTop, Vec2(0.0f, 60.0f), Vec2(150.0f), "ui/pause", Color::Rgb(Palette::kAccent));
  // Along the foot, measured from the panel's middle, Home spans -375 to -225, Restart -195 to -45
  // and RESUME 0 to 380. That leaves at least 70 units to either side of the 900-wide panel.
  IconOnly(panel, "Home", kBottom, Vec2(-300.0f, -50.0f), "ui/home")
      .AddListener(F::Call(pause, &Screen_Pause::Button_HomeClicked));
  IconOnly(panel, "Settings", kTopRight, Vec2(-40.0f, 40.0f), "ui/settings")
      .AddListener(F::Call(pause, &Screen_Pause::Button_SettingsClicked));
  IconOnly(panel, "Restart", kBottom, Vec2(-120.0f, -50.0f), "ui/restart")
      .AddListener(F::Call(pause, &Screen_Pause::Button_RestartClicked));
  Button& resume = F::LabelledButton(panel, "Resume", kBottom, Vec2(190.0f, -50.0f), Vec2(380.0f, 150.0f),
                                     Color::Rgb(Palette::kGo), "ui/play", "RESUME", 52.0f, F::kInLevelLook);
  resume.AddListener(F::Call(pause, &Screen_Pause::Button_ResumeClicked));
  // The "-10 s" is only wording. What the press costs is up to Button_BackOnTheRoadClicked, so the
  // text and that handler have to be changed together.
  F::LabelledButton(panel, "BackOnRoad", kTop, Vec2(0.0f, 235.0f), Vec2(600.0f, 100.0f), kSideButton, nullptr,
                    "BACK ON THE ROAD  -10 s", 38.0f, F::kInLevelLook)
      .AddListener(F::Call(pause, &Screen_Pause::Button_BackOnTheRoadClicked));
  // P, Escape and the gamepad's Start resume as they paused.
  resume.Object().AddComponent<KeyShortcut>();
  s.SetActive(false);
  return pause;
}

Screen_RatingPopUp& BuildRating(SceneObject& canvas, const std::string& storePageUrlPrefix) {
  // The only one of the five screens created with fullScreen false.
  SceneObject& s = Screen(canvas, "RatingPopUp", ZorScreenName::RatingPopUp, false);
  auto& rating = s.AddComponent<Screen_RatingPopUp>();
  rating.storePageUrlPrefix = storePageUrlPrefix;
  SceneObject& panel = PanelAt(s, Vec2(0.0f, 20.0f), Vec2(980.0f, 560.0f));
  Value(panel, "Title", kTop, Vec2(0.0f, 50.0f), Vec2(860.0f, 80.0f), 64.0f).text = "Enjoying RigRun?";
  Caption(panel, "Body", kTop, Vec2(0.0f, 135.0f), Vec2(860.0f, 48.0f), "Tap the stars to rate the game", 36.0f);
  // Counts from 1 because i is also the rating passed to Button_StarClicked. The stars stand at x
  // -320, -160, 0, 160 and 320, and at 140 wide they have 20 units between them.
  for (int i = 1; i <= 5; ++i) {
    SceneObject& star = F::Node(panel, "Star" + std::to_string(i), kTop, Vec2((i - 3) * 160.0f, 215.0f), Vec2(140.0f));
    // The look of an empty star is read from the component here, so the component has to be added
    // before this loop.
    Image& img = star.AddComponent<Image>(rating.colorEmpty, rating.starEmpty);
    img.preserveAspect = true;
    star.AddComponent<Button>().AddListener(F::Call(rating, &Screen_RatingPopUp::Button_StarClicked, i));
    // The list counts from 0, so the star that reports rating i is at index i - 1.
    rating.stars.emplace_back(img);
  }
  // The two buttons differ in height but share a centre line: 55 + 110 / 2 and 45 + 130 / 2 both
  // come to 110 units above the panel's foot.
  F::LabelledButton(panel, "NotNow", kBottom, Vec2(-200.0f, -55.0f), Vec2(320.0f, 110.0f), kSideButton, nullptr,
                    "Not now", 40.0f, F::kInLevelLook)
      .AddListener(F::Call(rating, &Screen_RatingPopUp::Button_NotNowClicked));
  F::LabelledButton(panel, "Submit", kBottom, Vec2(200.0f, -45.0f), Vec2(360.0f, 130.0f), Color::Rgb(Palette::kGo),
                    nullptr, "SUBMIT", 48.0f, F::kInLevelLook)
      .AddListener(F::Call(rating, &Screen_RatingPopUp::Button_SubmitClicked));
  s.SetActive(false);
  return rating;
}

}  // namespace

// The calls below fix the order of the screens under the canvas, which is the order the screen
// manager collects them in. The links between screens and the key bindings follow, since they need
// the finished objects.
InLevelScreensLayout::Parts InLevelScreensLayout::Build(SceneObject& canvas, const std::string& storePageUrlPrefix,
                                                        MenuKeys& keys) {
  Parts parts;
  parts.win = &BuildWin(canvas);
  parts.failed = &BuildFailed(canvas);
  parts.revive = &BuildRevive(canvas);
  // The failed screen refers to the revive screen, so this has to wait until both are built.
  parts.failed->reviveScreen = parts.revive->Object();
  parts.pause = &BuildPause(canvas);
  parts.rating = &BuildRating(canvas, storePageUrlPrefix);

  // Keyboard and gamepad: Enter / A takes the way on, Escape / B declines a pop-up. The pause
  // screen's Resume answers P, Escape and Start itself.
  auto button = [](Component* screen, const char* path) -> Button& {
    // The path is made of the node names given in the builders and starts at the screen object:
    // "Next" hangs directly on the screen, "Panel/Resume" inside its panel. Both results are used
    // unchecked, so renaming or moving one of these buttons means changing its path here too.
    return *screen->Object().Find(path)->GetComponent<Button>();
  };
  // The entries are keyed by screen name, which must be the same one the builder gave to Screen.
  // Win, Lose and Pause register no back button.
  keys.primaryButtons[ZorScreenName::Win] = button(parts.win, "Next");
  keys.primaryButtons[ZorScreenName::Lose] = button(parts.failed, "Continue");
  keys.primaryButtons[ZorScreenName::Pause] = button(parts.pause, "Panel/Resume");
  keys.primaryButtons[ZorScreenName::RatingPopUp] = button(parts.rating, "Panel/Submit");
  keys.backButtons[ZorScreenName::Revive] = button(parts.revive, "Panel/NoThanks");
  // The revive screen keeps its main button on one the player can use.
  parts.revive->menuKeys = keys;
  keys.backButtons[ZorScreenName::RatingPopUp] = button(parts.rating, "Panel/NotNow");
  return parts;
}

}  // namespace rr
