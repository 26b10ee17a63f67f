/*
 * Fills a world with the menu: shared managers first, then light and a tilted camera, the canvas
 * with its screens, and last the GUI manager, vibrations and scene loader. The key handler exists
 * before the screens because their layouts record buttons in it. The confirm pop-up and then the
 * focus ring join the canvas after the screens, so the ring ends up in front.
 */
#include "scenes/MainMenuScene.h"

#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneLighting.h"
#include "platform/ui/Canvas.h"
#include "progress/AvatarManager.h"
#include "scenes/GarageWorkshop.h"
#include "scenes/MenuScreens.h"
#include "scenes/PersistentManagers.h"
#include "services/ZorSceneLoader.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/ConfirmPopUp.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/MenuKeys.h"
#include "ui/screens/GarageLayout.h"
#include "ui/screens/Screen_Garage.h"

namespace rr {

void MainMenuScene::Build(World& world, const GameContent& content) {
  PersistentManagers::Build(world, content);
  world.CreateObject("AvatarManager").AddComponent<AvatarManager>().avatars = content.avatars;
  world.CreateObject("Lighting").AddComponent<SceneLighting>();
  SceneObject& camera = world.CreateObject("MenuCamera");
  camera.AddComponent<Camera>();
  camera.transform.SetPosition({0, 12, -30});
  camera.transform.SetEulerAngles({18, 0, 0});

  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto& keys = world.CreateObject("MenuKeys").AddComponent<MenuKeys>();
  MenuScreens::Build(canvas, content, keys);
  // A purchase pressed by a key asks first, over everything but the ring.
  keys.confirm = ConfirmPopUp::Create(canvas);
  keys.ring = FocusRing::Create(canvas);
  // Must follow MenuScreens::Build, which puts the garage screen on the canvas. If the child or
  // its component is not found, neither the showcase nor the workshop inside it is built.
  if (SceneObject* garage = canvas.FindChild("Garage"))
    if (auto* screen = garage->GetComponent<Screen_Garage>())
      GarageWorkshop::Build(GarageLayout::BuildShowcase(world, camera, content.vehicles.cutSceneTrucks, *screen),
                            content.Root());
  world.CreateObject("GUIManager").AddComponent<GUIManager>();
  world.CreateObject("ZorVibrationsManager").AddComponent<ZorVibrationsManager>();
  ZorSceneLoader::Create(world);
}

}  // namespace rr
