// The mode choice: free, easy or hard, then continue. Free mode goes straight into a random free
// level; easy and hard open the level select. The choice and its highlight are remembered.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/LevelType.h"

namespace rr {

class SceneObject;

class Screen_ModeSelect : public Component {
 public:
  // One highlight per mode button; exactly the chosen one is shown.
  std::vector<Ref<SceneObject>> hoverImage;
  std::string text_Title = "Choose a mode";

  // "CURRENT_LEVELTYPE", default EASY; a stored value that names no mode reads EASY.
  static LevelType CURRENT_LEVELTYPE();
  static void SetCURRENT_LEVELTYPE(LevelType type);

  void OnActivate() override;
  // Shows only hoverImage[index] and stores the index ("CurrentMode"); an index with no image shows
  // none and is not stored.
  void HoverSetter(int index);
  void Button_FreeModeClicked(int index);
  void Button_EasyModeClicked(int index);
  void Button_HardModeClicked(int index);
  // Continue: the level select, or in free mode a random free level.
  void ModeSelect();
};

}  // namespace rr
