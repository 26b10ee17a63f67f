/*
 * Fills a grid with a tile for each avatar in the catalogue, lets the player wear an owned one or
 * buy one for coins, and slides a selection frame to the tile of the avatar worn. A tile's name is
 * its avatar's ID, which links clicks, dimming and lookups to the catalogue. RefreshAvatars
 * rebuilds the tiles; SelectAvatarObject then sets vTarget and isMoving, and OnPhysicsStep moves
 * the frame until it can be attached to the tile. The frame must leave its tile before the tiles
 * are destroyed, or it would go with them.
 */
#include "ui/screens/UI_AvatarSelection.h"

#include <charconv>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/AppDataManager.h"
#include "progress/AvatarManager.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"
#include "progress/SaveTransaction.h"

namespace rr {

namespace {

// The child may be a path such as "Image_Buy/Image_Gem". A tile without that child is left as it
// is.
void SetShown(SceneObject& tile, const char* child, bool shown) {
  if (SceneObject* c = tile.Find(child)) c->SetActive(shown);
}

// A tile is named by its avatar's ID in decimal.
bool TileID(const SceneObject& tile, int& id) {
  // The whole name has to be a number: "12" gives 12, while "12a" stops before its end and is
  // refused, as are an empty name and one too large for an int.
  const std::string& name = tile.name;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  return ec == std::errc() && end == name.data() + name.size();
}

}  // namespace

// Turns the direction from one vector to the other and blends the length separately, so the path
// is an arc about the parent's origin. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the length is 3 and
// the direction 45 degrees, about (2.12, 2.12, 0).
Vec3 UI_AvatarSelection::Slerp(const Vec3& from, const Vec3& to, float t) {
  const float a = glm::length(from), b = glm::length(to);
  // A vector of almost no length has no direction to turn, so the step goes in a straight line.
  if (a < 1e-6f || b < 1e-6f) return from + (to - from) * t;
  const Vec3 u = from / a, v = to / b;
  // atan2 rather than acos of the dot product: acos loses the small angles of the last steps, and
  // the frame would stall short of the 0.05 that snaps it.
  const float angle = std::atan2(glm::length(glm::cross(u, v)), glm::dot(u, v));
  const float length = a + (b - a) * t;
  // Directions this close have a sine near zero, which must not be divided by; only the length
  // still changes.
  if (angle < 1e-5f) return u * length;
  const float s = std::sin(angle);
  const Vec3 direction = u * (std::sin((1.0f - t) * angle) / s) + v * (std::sin(t * angle) / s);
  return glm::normalize(direction) * length;
}

// Sets the title at each showing but builds the tiles only at the first. Later showings keep the
// existing tiles and selection.
void UI_AvatarSelection::OnActivate() {
  if (auto* bar = TopBar::Instance.Get()) bar->SetTitle(text_Title);
  if (shownOnce) return;
  shownOnce = true;
  if (auto* manager = AvatarManager::Instance.Get()) currentAvatar = manager->GetCurrentAvatarID();
  RefreshAvatars();
}

// Cleaning comes first, because ShowAvatars appends to avatarObjects and would otherwise leave two
// sets of tiles.
void UI_AvatarSelection::RefreshAvatars() {
  CleanAvatars();
  ShowAvatars();
  ShowOnTopBar();
}

void UI_AvatarSelection::ShowOnTopBar() {
  TopBar* bar = TopBar::Instance.Get();
  if (!bar) return;
  if (auto* picture = bar->Image_AvatarButton.Get()) picture->sprite = AvatarManager::Picture(currentAvatar);
  bar->UpdateUI(AppDataManager::COINS(GetWorld()));
}

// The grid's parent, in whose space the frame moves between tiles. Null without a grid.
SceneObject* UI_AvatarSelection::Travel() const {
  SceneObject* grid = gridContainer.Get();
  return grid ? grid->Parent() : nullptr;
}

void UI_AvatarSelection::CleanAvatars() {
  // Stops the slide, so that a physics step cannot attach the frame to a tile that is going away.
  isMoving = false;
  if (SceneObject* frame = imageSelected.Get(); frame && Travel()) {
    // A frame already in the panel keeps its place. One resting in a tile has a local position of
    // zero, so vTarget, the place where it last arrived, is used instead.
    const Vec3 at = frame->Parent() == Travel() ? frame->transform.LocalPosition() : vTarget;
    frame->SetParent(Travel(), false);
    if (auto* rt = frame->GetComponent<RectTransform>()) rt->anchorMin = rt->anchorMax = Vec2(0.0f);
    frame->transform.SetLocalPosition(at);
  }
  for (const Ref<SceneObject>& tile : avatarObjects) {
    if (SceneObject* t = tile.Get()) {
      // Hidden and detached before Destroy, so the grid is free of the old tile before new ones
      // are added.
      t->SetActive(false);
      t->SetParent(nullptr, false);
      GetWorld().Destroy(*t);
    }
  }
  avatarObjects.clear();
}

void UI_AvatarSelection::ShowAvatars() {
  AvatarManager* manager = AvatarManager::Instance.Get();
  SceneObject* grid = gridContainer.Get();
  if (!manager || !grid || itemAvatar.IsEmpty()) return;
  World& world = GetWorld();
  int index = 0;
  for (const UserAvatar& avatar : manager->avatars) {
    // Kept inactive until its place, picture, badges and listener are set.
    SceneObject& tile = itemAvatar.Instantiate(world, grid);
    tile.SetActive(false);
    tile.transform.SetLocalScale(Vec3(1.0f));
    if (auto* rt = tile.GetComponent<RectTransform>()) {
      rt->anchorMin = rt->anchorMax = Vec2(0.0f);
      // Fills row by row: with 4 columns, for example, index 5 lands in column 1 of row 1, one
      // cellStep from firstCell in both directions.
      rt->SetAnchoredPosition(firstCell + Vec2(static_cast<float>(index % columns), static_cast<float>(index / columns)) * cellStep);
    }
    if (auto* picture = tile.GetComponent<Image>()) picture->sprite = AvatarManager::Picture(avatar.ID);
    avatarObjects.emplace_back(tile);

    // An avatar priced 0 shows no badge even when it is not owned yet.
    const bool free = manager->DoesUserOwnAvatar(avatar.ID) || avatar.price == 0;
    if (free) {
      SetShown(tile, "Image_Watch", false);
      SetShown(tile, "Image_Buy", false);
    } else if (avatar.type == UserAvatar::BuyType::WATCH) {
      SetShown(tile, "Image_Watch", true);
      SetShown(tile, "Image_Buy", false);
    } else {
      const bool gems = avatar.type == UserAvatar::BuyType::HARD;
      SetShown(tile, "Image_Watch", false);
      SetShown(tile, "Image_Buy", true);
      if (SceneObject* cost = tile.Find("Image_Buy/Text_Cost"))
        if (auto* text = cost->GetComponent<Text>()) text->text = TopBar::WithThousands(avatar.price);
      SetShown(tile, "Image_Buy/Image_Gem", gems);
      SetShown(tile, "Image_Buy/Image_Coins", !gems);
    }
    // The avatar worn shows no badge, whatever the ownership check above decided.
    if (avatar.ID == currentAvatar) {
      SetShown(tile, "Image_Watch", false);
      SetShown(tile, "Image_Buy", false);
    }
    tile.name = std::to_string(avatar.ID);
    if (auto* button = tile.GetComponent<Button>()) {
      // The listener holds references and checks both on a click, so it does nothing once the
      // screen or the tile is gone.
      Ref<UI_AvatarSelection> self(*this);
      Ref<SceneObject> me(tile);
      button->AddListener([self, me] {
        if (auto* s = self.Get())
          if (auto* t = me.Get()) s->SelectAvatar(*t);
      });
    }
    tile.SetActive(true);
    ++index;
  }
  // Started after the loop, because the routine finds its tile by name among the finished ones.
  StartRoutine(SelectAvatarObject());
}

// Wears the avatar if it is owned, or buys it if it sells for coins. A tile whose name is no known
// ID is ignored.
void UI_AvatarSelection::SelectAvatar(SceneObject& tile) {
  AvatarManager* manager = AvatarManager::Instance.Get();
  if (!manager) return;
  int id = 0;
  if (!TileID(tile, id)) return;
  const UserAvatar* avatar = manager->GetAvatar(id);
  if (!avatar) return;
  if (manager->DoesUserOwnAvatar(id)) {
    SaveTransaction save(GetWorld());
    manager->SetCurrentAvatar(id);
    // currentAvatar changes only after the commit succeeds, so on a failure the top bar and the
    // frame stay with the earlier avatar.
    if (!save.Commit()) return;
    currentAvatar = manager->GetCurrentAvatarID();
    ShowOnTopBar();
    StartRoutine(SelectAvatarObject());
    return;
  }
  if (avatar->type == UserAvatar::BuyType::SOFT) {
    // Copied: the rebuild below must not read a catalogue entry through a stale pointer.
    const UserAvatar bought = *avatar;
    // The coins, the avatar worn and the avatar owned in one commit.
    SaveTransaction save(GetWorld());
    // Leaves before BuyAvatar has run, so too few coins means no purchase.
    if (!manager->CanUserBuyItem(bought.price, 0)) return;
    GetWorld().log.Info("Buying avatar");
    manager->BuyAvatar(bought.ID, bought.price, 0);
    if (!save.Commit()) return;
    currentAvatar = manager->GetCurrentAvatarID();
    // The rebuild destroys the clicked tile too, so `tile` must not be used after this call.
    RefreshAvatars();
    StartRoutine(SelectAvatarObject());
  }
  // A WATCH or HARD avatar that is not owned cannot be taken here.
}

// Checked each frame, so the tiles brighten or dim as the coins change. Only the picture's alpha
// changes: a dimmed tile can still be clicked, and SelectAvatar does the refusing.
void UI_AvatarSelection::OnFrame() {
  AvatarManager* manager = AvatarManager::Instance.Get();
  if (!manager) return;
  const int coins = AppDataManager::COINS(GetWorld());
  for (const Ref<SceneObject>& ref : avatarObjects) {
    SceneObject* tile = ref.Get();
    Image* picture = tile ? tile->GetComponent<Image>() : nullptr;
    if (!picture) continue;
    int id = 0;
    const UserAvatar* avatar = TileID(*tile, id) ? manager->GetAvatar(id) : nullptr;
    const bool canAct = avatar && (manager->DoesUserOwnAvatar(id) ||
                                   (avatar->type == UserAvatar::BuyType::SOFT && coins >= avatar->price));
    picture->color.a = canAct ? 1.0f : 0.4f;
  }
}

SceneObject* UI_AvatarSelection::TileOf(int avatarID) const {
  const std::string name = std::to_string(avatarID);
  for (const Ref<SceneObject>& tile : avatarObjects)
    if (SceneObject* t = tile.Get(); t && t->name == name) return t;
  return nullptr;
}

// Adds the grid's offset to bring a tile's position into the space of the grid's parent. A tile at
// (20, 30) in a grid at (100, 50) gives (120, 80), with depth set to zero.
Vec3 UI_AvatarSelection::TilePosition(const SceneObject& tile) const {
  Vec3 at = tile.transform.LocalPosition();
  if (SceneObject* grid = gridContainer.Get()) at += grid->transform.LocalPosition();
  return Vec3(at.x, at.y, 0.0f);
}

// Looks up the avatar and its tile only after the wait, so tiles rebuilt in the meantime are found
// and no old pointer is carried across.
TimedRoutine UI_AvatarSelection::SelectAvatarObject() {
  co_await WaitSeconds(0.1);
  SceneObject* tile = TileOf(currentAvatar);
  SceneObject* frame = imageSelected.Get();
  SceneObject* travel = Travel();
  if (!tile || !frame || !travel) co_return;
  SetShown(*tile, "Image_Buy", false);
  SetShown(*tile, "Image_Watch", false);
  vTarget = TilePosition(*tile);
  // Out of the tile it may sit on, into the panel, where it was.
  Vec3 from = frame->transform.LocalPosition();
  // A frame held by a tile has a position relative to that tile. Adding the tile's own position
  // makes the slide start where the frame is seen.
  if (SceneObject* holder = frame->Parent(); holder && holder != travel) from = TilePosition(*holder) + from;
  frame->SetActive(true);
  frame->SetParent(travel, false);
  if (auto* rt = frame->GetComponent<RectTransform>()) rt->anchorMin = rt->anchorMax = Vec2(0.0f);
  frame->transform.SetLocalPosition(from);
  // Set last, once the target and the starting place are both ready for OnPhysicsStep.
  isMoving = true;
}

void UI_AvatarSelection::OnPhysicsStep() {
  if (!isMoving) return;
  SceneObject* frame = imageSelected.Get();
  if (!frame) {
    isMoving = false;
    return;
  }
  // Each step covers 15% of what remains, so the frame slows as it nears: a gap of 100 in length
  // becomes 85, then 72.25, and falls below 0.05 after 47 steps.
  const Vec3 at = Slerp(frame->transform.LocalPosition(), vTarget, 0.15f);
  frame->transform.SetLocalPosition(at);
  if (glm::distance(at, vTarget) >= 0.05f) return;
  isMoving = false;
  SceneObject* tile = TileOf(currentAvatar);
  if (!tile) return;
  // On arrival the frame becomes a child of the tile, centred on it by the middle anchors and a
  // zero offset. CleanAvatars undoes this before the tile is destroyed.
  frame->SetParent(tile, false);
  if (auto* rt = frame->GetComponent<RectTransform>()) rt->anchorMin = rt->anchorMax = Vec2(0.5f);
  frame->transform.SetLocalPosition(Vec3(0.0f));
}

void UI_AvatarSelection::Button_Back() {
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
}

}  // namespace rr
