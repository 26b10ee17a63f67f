// The names of the game's scenes, spelled once.
#pragma once

namespace rr::SceneNames {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* GamePlay = "GamePlay";
}  // namespace rr::SceneNames
