// The level select: the levels of the current mode as numbered buttons on a paged view, five to a
// page in a zigzag row, each with its lock or the stars of its latest completion, the level's name
// and a small picture of it from above. A level button starts its level; lets-go starts the mode's
// next level. The pages are built anew each time the screen is shown, so locks and stars are
// always current. Pictures are shown on the current page and its neighbours only (the rest are
// revealed as the pages turn), and a level's picture is painted once, when it is first drawn.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "progress/LevelsList.h"

namespace rr {

class Image;
class SceneObject;
class Text;

class Screen_LevelSelect : public Component {
 public:
  // One page; one level button (children "Image_Lock" and "Text_LevelNumber", a Button, a
  // StarHandler, and optionally "Text_LevelName" and "Image_Picture", an Image that shows the
  // level's picture and is hidden for a level without one); the paged view, whose first child's
  // first child receives the pages.
  ObjectTemplate levelPageItem;
  ObjectTemplate levelItem;
  ObjectTemplate scrollSnapTemplate;
  Ref<Text> text_levelsCategory;
  Ref<Text> text_unlockedLevel;
  std::string text_Title = "Select Level";
  Ref<Image> image_bg;
  // Where the pager is put (the screen itself when unset): a child placed right after image_bg.
  Ref<SceneObject> pagerSlot;
  int pageSize = 5;
  // The pixel size level pictures are painted at (about twice their size on a 1080p screen).
  int pictureWidth = 336;
  int pictureHeight = 224;

  SceneObject* ScrollSnapObject() const { return scrollSnapObject.Get(); }
  SceneObject* ContentRoot() const { return contentRoot.Get(); }
  const LevelsList* Levels() const { return levels; }

  void OnActivate() override;
  void BuildPages();
  // Shows the pictures of the cards on `page` and the pages beside it.
  void RevealPictures(int page);
  // The level at this position of the shown list.
  void LevelButtonClicked(int index);
  void Button_LetsGoClicked();

 private:
  void StartLevel();
  // The name of the level's picture among the application's generated sprites, defined on the
  // first call; "" when the level has no picture or there is no application.
  std::string PictureSprite(const Level& level);
  const LevelsList* levels = nullptr;
  Ref<SceneObject> contentRoot;
  Ref<SceneObject> scrollSnapObject;
};

}  // namespace rr
