/*
 * Builds a paged list of level buttons and starts the level that is picked. Each activation runs
 * BuildPages, which drops the old pager, chooses the list and creates pages and buttons;
 * RevealPictures then fills in pictures around the current page. A button carries its list index
 * in two ways: captured in its press listener, and as its object name, which RevealPictures reads
 * back. Both ways of starting store the choice in LevelsManager's currentSelectedLevel before the
 * gameplay scene is loaded.
 */
#include "ui/screens/Screen_LevelSelect.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/SceneChange.h"
#include "ui/framework/TopBar.h"
#include "ui/screens/LevelListChoice.h"

namespace rr {

void Screen_LevelSelect::OnActivate() {
  if (auto* bar = TopBar::Instance.Get()) bar->SetTitle(text_Title);
  BuildPages();
  const AppDataManager* data = AppDataManager::Instance.Get();
  // Modes other than HARD and EASY leave the label's text as it is.
  if (auto* category = text_levelsCategory.Get(); category && data) {
    if (data->currentGameMode == LevelType::HARD) category->text = "EXPERT MODE";
    else if (data->currentGameMode == LevelType::EASY) category->text = "LEVEL SELECTION";
  }
}

void Screen_LevelSelect::BuildPages() {
  World& world = GetWorld();
  if (SceneObject* old = scrollSnapObject.Get()) {
    // Out of the screen at once; the object itself goes at the end of the frame.
    old->SetActive(false);
    old->SetParent(nullptr, false);
    world.Destroy(*old);
  }
  // Cleared before the early returns below, so that RevealPictures and the accessors find nothing
  // rather than a pager about to be destroyed.
  scrollSnapObject.Reset(nullptr);
  contentRoot.Reset(nullptr);
  LevelsManager* manager = LevelsManager::Instance.Get();
  if (!manager) return;
  levels = LevelListChoice::For(*manager, levels);

  if (auto* progress = text_unlockedLevel.Get()) {
    const LevelRef next = manager->GetNextLevel(LevelType::EASY);
    // With the next level at index 6 of 20 the label reads "( 7 / 20 )"; with no next level the
    // position is 0.
    const int position = next ? manager->GetLevelIndex(*next) + 1 : 0;
    progress->text = "( " + std::to_string(position) + " / " + std::to_string(manager->easyLevels.Count()) + " )";
  }

  if (scrollSnapTemplate.IsEmpty()) return;
  // The pager goes into its slot, which the screen keeps right after its background, so the
  // background is drawn first, the pages next and the rest of the screen over both.
  SceneObject* slot = pagerSlot.Get() ? pagerSlot.Get() : &Object();
  SceneObject& pager = scrollSnapTemplate.Instantiate(world, slot);
  scrollSnapObject.Reset(&pager);
  // The pages go two levels down: the pager's first child is the viewport, and the viewport's
  // first child is the content.
  if (SceneObject* viewport = pager.Child(0)) contentRoot.Reset(viewport->Child(0));

  SceneObject* content = contentRoot.Get();
  // A page size of 0 or less must stop here, as the page count divides by it. The pager then stays
  // empty.
  if (!content || !levels || pageSize <= 0) return;
  const int count = levels->Count();
  // Rounds up so that a part-filled page counts: 12 levels at 5 a page give (12 + 4) / 5 = 3
  // pages, the last holding 2.
  const int pages = (count + pageSize - 1) / pageSize;
  int index = 0;
  for (int p = 1; p <= pages; ++p) {
    SceneObject& page = levelPageItem.Instantiate(world, content);
    page.name = "Page - " + std::to_string(p);
    // The index runs on across pages, while j restarts on each page and sets only the button's
    // place in the row.
    for (int j = 0; j < pageSize && index < count; ++j) {
      // The button's stars read this when the button is first shown, during its instantiation.
      manager->currentLevelNumber = index;
      SceneObject& item = levelItem.Instantiate(world, &page);
      if (auto* rt = item.GetComponent<RectTransform>())
        rt->SetAnchoredPosition({-686.7187f + 450.0f * j, j % 2 == 0 ? 0.0f : 100.0f});
      // RevealPictures parses this name to find the level, so it must remain the plain list index.
      item.name = std::to_string(index);
      const LevelRef level = levels->At(index);
      const bool unlocked = level && manager->IsLevelUnlocked(*level);
      if (SceneObject* lock = item.FindChild("Image_Lock")) lock->SetActive(!unlocked);
      if (SceneObject* number = item.FindChild("Text_LevelNumber"))
        if (auto* t = number->GetComponent<Text>()) t->text = std::to_string(index + 1);
      if (SceneObject* name = item.FindChild("Text_LevelName"))
        if (auto* t = name->GetComponent<Text>()) t->text = level ? level->name : std::string();
      // Hidden until its page comes near (RevealPictures).
      if (SceneObject* picture = item.FindChild("Image_Picture")) picture->SetActive(false);
      if (auto* button = item.GetComponent<Button>()) {
        button->interactable = unlocked;
        Ref<Screen_LevelSelect> self(*this);
        // The index is captured by value because the loop variable moves on. The Ref keeps a late
        // press from reaching a destroyed screen.
        button->AddListener([self, index] {
          if (auto* s = self.Get()) s->LevelButtonClicked(index);
        });
      }
      ++index;
    }
  }
  if (auto* view = pager.GetComponent<PagedScrollView>()) {
    Ref<Screen_LevelSelect> self(*this);
    view->onPageChanged.push_back([self](int page) {
      if (auto* s = self.Get()) s->RevealPictures(page);
    });
    // The listener is for page changes, so the page the view opens on is revealed here directly. A
    // pager without a PagedScrollView has no page turns, so every page is revealed at once.
    RevealPictures(view->CurrentPage());
  } else {
    for (int p = 0; p < pages; ++p) RevealPictures(p);
  }
}

void Screen_LevelSelect::RevealPictures(int page) {
  SceneObject* content = contentRoot.Get();
  if (!content || !levels) return;
  // Clamped at both ends: page 0 covers pages 0 and 1, and the last page covers itself and the one
  // before.
  for (int p = std::max(0, page - 1); p <= page + 1 && p < static_cast<int>(content->ChildCount()); ++p)
    for (auto& item : content->Child(static_cast<size_t>(p))->Children()) {
      SceneObject* picture = item->FindChild("Image_Picture");
      // An active picture has already been given its sprite. One without a sprite stays hidden and
      // is simply looked at again on the next call.
      if (!picture || picture->ActiveSelf()) continue;
      const LevelRef level = levels->At(std::atoi(item->name.c_str()));
      const std::string sprite = level ? PictureSprite(*level) : std::string();
      if (auto* img = picture->GetComponent<Image>()) img->sprite = sprite;
      picture->SetActive(!sprite.empty());
    }
}

std::string Screen_LevelSelect::PictureSprite(const Level& level) {
  Application* app = GetWorld().GetService<Application>();
  if (!app || !app->generatedSprites || !level.picture || level.levelFile.empty()) return {};
  const int w = pictureWidth, h = pictureHeight;
  // The size is part of the name, so a different pictureWidth or pictureHeight gets its own
  // definition: at the default size the name ends in "@336x224".
  const std::string name = std::string(GeneratedSprites::kPrefix) + "level-map/" + level.levelFile + "@" +
                           std::to_string(w) + "x" + std::to_string(h);
  // A file stands for one picture, so the first definition stays for every later showing.
  if (!app->generatedSprites->Defined(name))
    app->generatedSprites->Define(name, [paint = level.picture, w, h] { return paint(w, h); });
  return name;
}

void Screen_LevelSelect::LevelButtonClicked(int index) {
  LevelsManager* manager = LevelsManager::Instance.Get();
  if (!manager || !levels) return;
  const LevelRef level = levels->At(index);
  // The lock is checked again here, since this method is public and can be called without going
  // through a button's interactable flag.
  if (!level || !manager->IsLevelUnlocked(*level)) return;
  manager->currentSelectedLevel = level;
  ButtonFeedback::Press();
  StartLevel();
}

void Screen_LevelSelect::Button_LetsGoClicked() {
  LevelsManager* manager = LevelsManager::Instance.Get();
  const AppDataManager* data = AppDataManager::Instance.Get();
  // Null when a manager is absent or the mode has no next level; the press then gives its sound
  // but starts nothing.
  LevelRef next = manager && data ? manager->GetNextLevel(data->currentGameMode) : nullptr;
  if (next) {
    manager->currentSelectedLevel = next;
    StartLevel();
  }
  ButtonFeedback::Press(SoundType::LetsGo);
}

void Screen_LevelSelect::StartLevel() {
  const AppDataManager* data = AppDataManager::Instance.Get();
  // Without the app data the scene name falls back to "GamePlay".
  SceneChange::Load(GetWorld(), data ? data->SCENE_GAMEPLAY : std::string("GamePlay"));
}

}  // namespace rr
