// The avatar screen: every avatar of the catalogue as a tile in a grid, marked with its price or a
// watch mark, and a selection frame that glides to the current avatar's tile. A tap on an owned
// avatar makes it current; a tap on a coin-priced one buys it when the balance covers the price.
// Avatars meant for videos (WATCH) and those priced in gems (HARD) are shown but cannot be taken
// here: the game has no source of gems and grants no avatar for a video.
//
// The grid is built the first time the screen is shown and again after a purchase; showing the
// screen again keeps the grid and the frame as they were.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TimedRoutine.h"

namespace rr {

class UI_AvatarSelection : public Component {
 public:
  // One tile: a Button and an Image (the avatar's picture) on its root, children "Image_Watch"
  // and "Image_Buy" (holding "Text_Cost", "Image_Gem" and "Image_Coins").
  ObjectTemplate itemAvatar;
  // Receives the tiles. It fills its parent, the panel the frame travels over, so a tile's place
  // in the grid is its place in that panel.
  Ref<SceneObject> gridContainer;
  // The selection frame: anchored and pivoted at its centre while it sits on a tile.
  Ref<SceneObject> imageSelected;
  std::vector<Ref<SceneObject>> avatarObjects;
  int currentAvatar = 0;
  Vec3 vTarget{0.0f};
  bool isMoving = false;

  // The grid: tiles per row, the distance between tile centres and the first tile's centre.
  int columns = 7;
  Vec2 cellStep{220.0f, 240.0f};
  Vec2 firstCell{110.0f, 110.0f};
  std::string text_Title = "Avatars";

  void RefreshAvatars();
  void CleanAvatars();
  void ShowAvatars();
  // A tile was tapped.
  void SelectAvatar(SceneObject& tile);
  // Waits 0.1 s of game time, then sends the frame towards the current avatar's tile.
  TimedRoutine SelectAvatarObject();
  // The screen's own way back: the screen manager's Back, without a sound.
  void Button_Back();

  // The tile of an avatar in the last build, or null.
  SceneObject* TileOf(int avatarID) const;

  void OnActivate() override;
  // Draws a tile whose tap cannot act now (not owned, and not a coin avatar the balance covers)
  // at 40 % opacity.
  void OnFrame() override;
  void OnPhysicsStep() override;

  // Spherical interpolation about the origin: turns `from` towards `to` by `t` of the angle
  // between them while its length goes linearly from one length to the other.
  static Vec3 Slerp(const Vec3& from, const Vec3& to, float t);

 private:
  void ShowOnTopBar();
  // Where a tile's centre lies in the frame's travelling space.
  Vec3 TilePosition(const SceneObject& tile) const;
  SceneObject* Travel() const;
  bool shownOnce = false;
};

}  // namespace rr
