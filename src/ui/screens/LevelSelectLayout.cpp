/*
 * Builds the fixed parts of the level select and prepares three templates for the rest: the pager,
 * a page and a level card. Build creates the backdrop, an empty slot for the pager, the progress
 * text and the main button, then hands the slot and the templates to Screen_LevelSelect. The
 * functions inside the templates describe how to fill a root object, and no card is placed on the
 * screen here. A card's texts start empty, so whoever creates one has to fill them in.
 */
#include "ui/screens/LevelSelectLayout.h"

#include <string>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/Screen_LevelSelect.h"
#include "ui/screens/StarHandler.h"

namespace rr {

namespace {

using F = UiFactory;

// Content is left empty, and the view is given just the dots' parent and the colour of the current
// dot.
ObjectTemplate Pager() {
  return ObjectTemplate("LevelPager", [](SceneObject& root) {
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 60}, {1920, 560});
    auto& view = root.AddComponent<PagedScrollView>();
    SceneObject& viewport = F::Fill(root, "Viewport");
    F::Fill(viewport, "Content");
    SceneObject& dots = F::Node(root, "Dots", {0.5f, 1.0f}, {0, 20}, {900, 40});
    view.dotsRoot = dots;
    view.currentDotColor = Color::Rgb(Palette::kAccent);
  });
}

ObjectTemplate Page() {
  return ObjectTemplate("Page", [](SceneObject& root) {
    root.AddComponent<RectTransform>().Stretch();
    // The row of five is 2,100 units wide as laid out; the page shows it at 85 %.
    root.transform.SetLocalScale(Vec3(0.85f, 0.85f, 1.0f));
  });
}

ObjectTemplate LevelItem() {
  return ObjectTemplate("LevelItem", [](SceneObject& root) {
    // Anchored so that the middle of the zigzag row (x = 213.3) sits at the page's centre.
    auto& rt = root.AddComponent<RectTransform>();
    // 213.28 / 1920 is about 0.111, so the anchor lies at 0.389, or x 746.7 on a 1,920-wide page.
    // A card offset by 213.3 then lands at 960, the centre. Both anchors are one point, which
    // makes sizeDelta the card's actual size.
    rt.anchorMin = rt.anchorMax = Vec2(0.5f - 213.28f / 1920.0f, 0.42f);
    rt.pivot = Vec2(0.5f);
    // A card: the level's picture from above with its number in the corner, its name, its stars.
    rt.sizeDelta = Vec2(360.0f, 430.0f);
    Image& bg = root.AddComponent<Image>(Color::Rgb(Palette::kPanel, 0.85f), "ui/rounded");
    bg.cornerRadius = 36.0f;
    // The images laid over the card have raycastTarget off, so a press on them goes through to
    // this button's object.
    root.AddComponent<Button>();
    // Down the 430-high card, the picture takes 14 to 238, the name 246 to 320 and the stars 336
    // to 406.
    SceneObject& picture = F::Node(root, "Image_Picture", {0.5f, 0.0f}, {0, 14}, {336, 224});
    Image& map = picture.AddComponent<Image>(Color{}, "");
    map.raycastTarget = false;
    SceneObject& badge = F::Node(root, "NumberBadge", {0.0f, 0.0f}, {4, 4}, {104, 104});
    badge.AddComponent<Image>(Color::Rgb(Palette::kPanel, 0.92f), "ui/circle").raycastTarget = false;
    F::Caption(root, "Text_LevelNumber", {0.0f, 0.0f}, {4, 4}, {104, 104}, "", 64, TextAlign::Center, true);
    Text& name = F::Caption(root, "Text_LevelName", {0.5f, 0.0f}, {0, 246}, {336, 74}, "", 40, TextAlign::Center, true);
    name.shrinkToFit = true;
    auto& stars = root.AddComponent<StarHandler>();
    for (int i = 0; i < 3; ++i) {
      const Vec2 at{(i - 1) * 80.0f, -24.0f};
      Image& empty = F::Node(root, "StarSlot" + std::to_string(i + 1), {0.5f, 1.0f}, at, Vec2(70.0f))
                         .AddComponent<Image>(Color{1, 1, 1, 0.25f}, "ui/star");
      empty.raycastTarget = false;
      // The lit star lies exactly over its slot as a sibling, so hiding it leaves the faint one
      // visible.
      SceneObject& star = F::Node(root, "Star" + std::to_string(i + 1), {0.5f, 1.0f}, at, Vec2(70.0f));
      Image& img = star.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/star");
      img.raycastTarget = false;
      star.SetActive(false);
      stars.image_showingStars.emplace_back(img);
    }
    // Made last so that it covers the whole card, and left active: a new card looks locked,
    // without stars, until told otherwise. The icon is its child, so both switch together.
    SceneObject& lock = F::Fill(root, "Image_Lock");
    Image& shade = lock.AddComponent<Image>(Color{0, 0, 0, 0.45f}, "ui/rounded");
    shade.cornerRadius = 40.0f;
    shade.raycastTarget = false;
    // Over the picture, where the eye goes first.
    SceneObject& lockIcon = F::Node(lock, "Icon", {0.5f, 0.0f}, {0, 66}, {120, 120});
    lockIcon.AddComponent<Image>(Color{}, "ui/lock").raycastTarget = false;
  });
}

}  // namespace

Screen_LevelSelect& LevelSelectLayout::Build(SceneObject& canvas, MenuKeys& keys) {
  SceneObject& s = F::Screen(canvas, "LevelSelect", ZorScreenName::LevelSelect, true);
  SceneObject& bg = F::Fill(s, "Background");
  Image& bgImage = bg.AddComponent<Image>(Color::Rgb(Palette::kShade, 0.55f), "ui/shadow");
  bgImage.raycastTarget = false;
  // Created between the backdrop and the texts, so a pager put in here lies over the one and under
  // the others.
  SceneObject& slot = F::Fill(s, "PagerSlot");
  auto& screen = s.AddComponent<Screen_LevelSelect>();
  screen.image_bg = bgImage;
  screen.pagerSlot = slot;
  screen.scrollSnapTemplate = Pager();
  screen.levelPageItem = Page();
  screen.levelItem = LevelItem();
  screen.text_unlockedLevel = F::Caption(s, "Progress", {0.5f, 0.0f}, {0, 190}, {800, 60}, "", 40);
  Button& go = F::LabelledButton(s, "LetsGo", {1.0f, 1.0f}, {-40, -40}, {460, 170}, Color::Rgb(Palette::kGo), "ui/play",
                                 "LET'S GO", 64);
  go.AddListener(F::Call(screen, &Screen_LevelSelect::Button_LetsGoClicked));
  keys.primaryButtons[ZorScreenName::LevelSelect] = go;
  return screen;
}

}  // namespace rr
