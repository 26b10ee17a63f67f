/*
 * Keeps the chosen mode in the save store and acts on it when the player continues. The mode
 * buttons write two separate saved values, the mode itself and the index of the lit image.
 * Continuing reads the mode back, copies it to AppDataManager and then opens a panel or loads a
 * scene. The managers are looked up at each use and may be absent.
 */
#include "ui/screens/Screen_ModeSelect.h"

#include "platform/core/World.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStore.h"
#include "ui/framework/ButtonFeedback.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/SceneChange.h"
#include "ui/framework/TopBar.h"

namespace rr {

LevelType Screen_ModeSelect::CURRENT_LEVELTYPE() {
  const int v = SaveStore::GetInt(SaveKeys::CURRENT_LEVELTYPE, SaveKeys::CURRENT_LEVELTYPE_DEFAULT);
  // The saved number is cast only after it matches a named mode, so a damaged value cannot become
  // an invalid LevelType.
  if (v == static_cast<int>(LevelType::FREE) || v == static_cast<int>(LevelType::HARD)) return static_cast<LevelType>(v);
  return LevelType::EASY;
}

void Screen_ModeSelect::SetCURRENT_LEVELTYPE(LevelType type) {
  SaveStore::SetInt(SaveKeys::CURRENT_LEVELTYPE, static_cast<int>(type));
}

void Screen_ModeSelect::OnActivate() {
  if (auto* bar = TopBar::Instance.Get()) bar->SetTitle(text_Title);
  HoverSetter(SaveStore::GetInt(SaveKeys::CurrentMode, SaveKeys::CurrentMode_DEFAULT));
  if (auto* data = AppDataManager::Instance.Get()) data->currentGameMode = CURRENT_LEVELTYPE();
}

void Screen_ModeSelect::HoverSetter(int index) {
  for (auto& image : hoverImage)
    if (auto* o = image.Get()) o->SetActive(false);
  // Everything is already dark by now. With three images, index 3 stops here and the saved index
  // stays, so the next activation lights the earlier choice again.
  if (index < 0 || index >= static_cast<int>(hoverImage.size())) return;
  SaveStore::SetInt(SaveKeys::CurrentMode, index);
  if (auto* o = hoverImage[static_cast<size_t>(index)].Get()) o->SetActive(true);
}

void Screen_ModeSelect::Button_FreeModeClicked(int index) {
  SetCURRENT_LEVELTYPE(LevelType::FREE);
  HoverSetter(index);
  ButtonFeedback::Press();
}

void Screen_ModeSelect::Button_EasyModeClicked(int index) {
  SetCURRENT_LEVELTYPE(LevelType::EASY);
  HoverSetter(index);
  ButtonFeedback::Press();
}

void Screen_ModeSelect::Button_HardModeClicked(int index) {
  SetCURRENT_LEVELTYPE(LevelType::HARD);
  HoverSetter(index);
  ButtonFeedback::Press();
}

void Screen_ModeSelect::ModeSelect() {
  const LevelType mode = CURRENT_LEVELTYPE();
  AppDataManager* data = AppDataManager::Instance.Get();
  // The mode buttons only write the save store, so the manager's copy, last set on activation, is
  // brought up to date here.
  if (data) data->currentGameMode = mode;
  if (mode != LevelType::FREE) {
    if (auto* gui = GUIManager::Instance.Get()) gui->OpenScreenExplicitly(ZorScreenName::LevelSelect);
  } else if (auto* levels = LevelsManager::Instance.Get()) {
    // With no free level there is nothing to start.
    if (LevelRef level = levels->GetRandomFreeLevel()) {
      // The load call carries only a scene name, so the level is put on the manager first.
      levels->currentSelectedLevel = level;
      SceneChange::Load(GetWorld(), data ? data->SCENE_GAMEPLAY : std::string("GamePlay"));
    }
  }
  ButtonFeedback::Press();
}

}  // namespace rr
