/*
 * Creates the avatar screen's objects and hands the UI_AvatarSelection component what it needs to
 * fill the grid: a container, a tile template, the cell measures and a selection frame. The
 * template carries both the watch and the buy mark, with picture and price left blank, so each
 * tile has to be completed after it is made. Tiles and frame are placed by their centres, which
 * lets one cell position serve both. A tile's object name doubles as its avatar id when the
 * purchase question is worked out.
 */
#include "ui/screens/AvatarSelectionLayout.h"

#include <charconv>
#include <string>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AppDataManager.h"
#include "progress/AvatarManager.h"
#include "ui/framework/PressConfirm.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/UI_AvatarSelection.h"

namespace rr {

namespace {

using F = UiFactory;

// A mark under a tile: a dark pill with an icon and a word or a price, so it reads without colour.
SceneObject& TileMark(SceneObject& tile, const char* name) {
  // The offset of 26 lets the pill hang over the tile's bottom edge. Its corner radius is half its
  // height of 60, which makes the ends round.
  SceneObject& pill = F::Node(tile, name, {0.5f, 1.0f}, {0, 26}, {176, 60});
  Image& bg = pill.AddComponent<Image>(Color::Rgb(Palette::kShade, 0.92f), "ui/rounded");
  bg.cornerRadius = 30.0f;
  bg.raycastTarget = false;
  return pill;
}

Image& MarkIcon(SceneObject& pill, const char* name, const char* sprite) {
  // The icon spans 12 to 56 across the pill, so the captions beside it start at 62.
  Image& icon = F::Node(pill, name, {0.0f, 0.5f}, {12, 0}, {44, 44}).AddComponent<Image>(Color{}, sprite);
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  return icon;
}

// What a key press on a tile would buy: a coin avatar not owned yet that the balance pays.
std::string TilePurchaseQuestion(const SceneObject& tile) {
  const AvatarManager* manager = AvatarManager::Instance.Get();
  int id = 0;
  const std::string& name = tile.name;
  // The tile's name must start with the avatar's id: "12" gives 12, while the template's own name
  // "AvatarTile" does not parse and yields no question.
  if (!manager || std::from_chars(name.data(), name.data() + name.size(), id).ec != std::errc()) return {};
  const UserAvatar* avatar = manager->GetAvatar(id);
  // An exact balance is enough: at a price of 500, 500 coins bring up the question and 499 do not.
  if (!avatar || avatar->type != UserAvatar::BuyType::SOFT || avatar->price <= 0 || manager->DoesUserOwnAvatar(id) ||
      AppDataManager::COINS(tile.GetWorld()) < avatar->price)
    return {};
  return "Buy this avatar for " + TopBar::WithThousands(avatar->price) + " coins?";
}

ObjectTemplate AvatarTile() {
  return ObjectTemplate("AvatarTile", [](SceneObject& root) {
    // The centred pivot makes a tile's position its middle, as with the selection frame.
    root.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {0, 0}, {180, 180}).pivot = Vec2(0.5f);
    Image& picture = root.AddComponent<Image>(Color{}, "");
    picture.preserveAspect = true;
    root.AddComponent<Button>();
    root.AddComponent<PressConfirm>().question = TilePurchaseQuestion;
    SceneObject& watch = TileMark(root, "Image_Watch");
    MarkIcon(watch, "Icon", "ui/video");
    F::Caption(watch, "Text", {0.0f, 0.5f}, {62, 0}, {106, 50}, "WATCH", 28, TextAlign::Left, true);
    SceneObject& buy = TileMark(root, "Image_Buy");
    MarkIcon(buy, "Image_Coins", "ui/coin");
    // The gem takes the same spot as the coin, so only one of the two icons should be active on a
    // tile.
    MarkIcon(buy, "Image_Gem", "pictures/gem");
    F::Caption(buy, "Text_Cost", {0.0f, 0.5f}, {62, 0}, {106, 50}, "", 32, TextAlign::Left, true);
  });
}

// The selection frame: a green band a little larger than a tile with a green check in its corner,
// so it does not read as the keyboard's focus ring (a thin amber outline) when both are on a tile.
SceneObject& AvatarFrame(SceneObject& parent, Vec2 at) {
  // 216 against the tile's 180 leaves 18 on each side; the bars take 14 of that, so a gap of 4
  // stays between band and picture.
  SceneObject& frame = F::Node(parent, "Image_Selected", {0.0f, 0.0f}, at, {216, 216});
  frame.GetComponent<RectTransform>()->pivot = Vec2(0.5f);
  const struct {
    const char* name;
    Vec2 anchor, size;
  } sides[] = {{"Top", {0.5f, 0.0f}, {216, 14}},
               {"Bottom", {0.5f, 1.0f}, {216, 14}},
               {"Left", {0.0f, 0.5f}, {14, 216}},
               {"Right", {1.0f, 0.5f}, {14, 216}}};
  for (const auto& side : sides) {
    Image& bar = F::Node(frame, side.name, side.anchor, {0, 0}, side.size)
                     .AddComponent<Image>(Color::Rgb(Palette::kGo), "ui/rounded");
    bar.cornerRadius = 7.0f;
    bar.raycastTarget = false;
  }
  SceneObject& check = F::Node(frame, "Check", {1.0f, 0.0f}, {14, -14}, {60, 60});
  Image& disc = check.AddComponent<Image>(Color::Rgb(Palette::kGo), "ui/circle");
  disc.raycastTarget = false;
  F::Node(check, "Icon", {0.5f, 0.5f}, {0, 0}, {40, 40})
      .AddComponent<Image>(Color::Rgb(Palette::kPanel), "ui/check")
      .raycastTarget = false;
  // Starts hidden, so no tile looks worn until the frame is moved to one and switched on.
  frame.SetActive(false);
  return frame;
}

}  // namespace

UI_AvatarSelection& AvatarSelectionLayout::Build(SceneObject& canvas) {
  SceneObject& s = F::Screen(canvas, "Avatar", ZorScreenName::Avatar, true);
  auto& screen = s.AddComponent<UI_AvatarSelection>();
  F::Caption(s, "Hint", {0.5f, 0.0f}, {0, 200}, {1500, 60},
             "Tap an avatar to wear it. Coin avatars are bought on the spot.", 36);
  SceneObject& panel = F::Node(s, "Panel", {0.5f, 0.0f}, {0, 280}, {1620, 640});
  F::Panel(panel);
  SceneObject& grid = F::Fill(panel, "Grid");
  screen.gridContainer = grid;
  screen.itemAvatar = AvatarTile();
  // Seven columns fit the panel's width of 1620: centres run from 150 to 150 + 6 * 220 = 1470, and
  // with half a tile (90) added, 60 stays free at either side. A row step of 290 leaves room under
  // each tile for its mark. Change the tile size, the step or the panel together.
  screen.columns = 7;
  screen.cellStep = {220.0f, 290.0f};
  screen.firstCell = {150.0f, 160.0f};
  screen.imageSelected = AvatarFrame(panel, screen.firstCell);
  return screen;
}

}  // namespace rr
