/*
 * Binds each scene name to a function that builds that scene; these functions keep only a
 * reference to the content.
 */
#include "scenes/GameScenes.h"

#include "platform/core/World.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"

namespace rr {

void GameScenes::Register(World& world, const GameContent& content) {
  world.RegisterScene(MainMenuScene::Name, [&content](World& w) { MainMenuScene::Build(w, content); });
  world.RegisterScene(GamePlayScene::Name, [&content](World& w) { GamePlayScene::Build(w, content); });
}

}  // namespace rr
