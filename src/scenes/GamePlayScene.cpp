#include "scenes/GamePlayScene.h"

#include "content/GameContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SceneLighting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/CameraFollow.h"
#include "run/DrivingCameraRig.h"
#include "run/GameManager.h"
#include "scenes/PersistentManagers.h"
#include "services/ZorSceneLoader.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/FocusRing.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/TopBarLayout.h"
#include "ui/screens/GameplayHudLayout.h"
#include "ui/screens/InLevelScreensLayout.h"
#include "ui/screens/Screen_GameplayHUD.h"
#include "ui/screens/Screen_HudStart.h"
#include "ui/screens/Screen_Settings.h"
#include "ui/screens/SettingsLayout.h"
#include "ui/screens/StartHudLayout.h"

namespace rr {

namespace {

AudioSource& Sound(SceneObject& parent, const char* name, AudioClipRef clip, bool loop) {
  SceneObject& o = parent.CreateChild(name);
  auto& s = o.AddComponent<AudioSource>();
  s.clip = std::move(clip);
  s.loop = loop;
  return s;
}

void WinParticles(SceneObject& o, const ParticleSettings& settings) { o.AddComponent<ParticleEffect>().settings = settings; }

}  // namespace

void GamePlayScene::Build(World& world, const GameContent& content) {
  PersistentManagers::Build(world, content);

  // Every level brings its own ground.
  world.CreateObject("Lighting").AddComponent<SceneLighting>().drawGround = false;
  world.CreateObject("ZorVibrationsManager").AddComponent<ZorVibrationsManager>();
  ZorSceneLoader::Create(world);

  // Cameras: the intro camera shows the countdown, the chase camera the drive, the finish camera
  // the end of the route.
  SceneObject& driving = world.CreateObject("DrivingCamera");
  auto& drivingCam = driving.AddComponent<Camera>();
  auto& chase = driving.AddComponent<ChaseCamera>();
  driving.SetActive(false);
  SceneObject& intro = world.CreateObject("CinematicCamera");
  intro.AddComponent<Camera>().depth = 1;
  intro.CreateChild("Rig").AddComponent<Animator>();
  SceneObject& finish = world.CreateObject("FinishCamera");
  auto& finishCam = finish.AddComponent<Camera>();
  finishCam.depth = 2;
  finish.AddComponent<CameraFollow>();
  finish.SetActive(false);
  auto& rig = world.CreateObject("CameraRig").AddComponent<DrivingCameraRig>();
  rig.chase = chase;
  rig.introCamera = intro;
  rig.finishCamera = finish;

  // The screens, over the view.
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // The top bar lies over every screen of the canvas below it.
  SceneObject& barCanvas = world.CreateObject("TopBarCanvas");
  barCanvas.AddComponent<Canvas>().sortOrder = 10;
  TopBarLayout::Build(barCanvas);
  canvas.CreateChild("BottomBar").AddComponent<BottomBar>();
  StartHudLayout::Parts start = StartHudLayout::Build(canvas);
  start.hudStart->drivingCamera = driving;
  start.hudStart->cinematicCamera = intro;
  GameplayHudLayout::Parts hud = GameplayHudLayout::Build(canvas);
  hud.hud->hornSoudClip = content.Clip("horn");
  hud.timerAlert->clip = content.Clip("timer_alert");
  // The arrows and Escape drive and pause while the HUD is up; on the other screens they move a
  // focus ring and go back, as on the menus.
  auto& keys = world.CreateObject("MenuKeys").AddComponent<MenuKeys>();
  keys.backFromAnyScreen = false;
  InLevelScreensLayout::Build(canvas, content.settings.storePageUrlPrefix, keys);
  // Settings, for the pause screen: opened by name, the controls switch the running truck.
  Screen_Settings& settings = SettingsLayout::Build(canvas, content.settings);
  if (auto* close = settings.Object().Find("Panel/Close"))
    if (auto* b = close->GetComponent<Button>())
      keys.primaryButtons[ZorScreenName::Settings] = keys.backButtons[ZorScreenName::Settings] = *b;
  FocusRing& ring = FocusRing::Create(canvas);
  ring.offOn = {ZorScreenName::Hud, ZorScreenName::HudStart};
  keys.ring = ring;
  world.CreateObject("GUIManager").AddComponent<GUIManager>();

  // The level controller and what it drives.
  SceneObject& managerObject = world.CreateObject("GameManager");
  auto& game = managerObject.AddComponent<GameManager>();
  game.tuning = content.runTuning;
  hud.ConnectTo(game);
  game.currentPosition = managerObject.CreateChild("CurrentPosition");
  SceneObject& particles = managerObject.CreateChild("WinningParticles");
  WinParticles(particles, game.tuning.winParticles);
  particles.SetActive(false);
  game.winingParticles = particles;
  game.reverseSoundEffect = Sound(managerObject, "ReverseSound", content.Clip("reverse_beep"), true);
  game.indicatorSound = Sound(managerObject, "IndicatorSound", content.Clip("indicator"), true);
  game.driving_Camera = drivingCam;
  game.finishCamera = finishCam;
  for (const ObjectTemplate& t : content.vehicles.cutSceneTrucks) {
    SceneObject& truck = t.Instantiate(world);
    truck.SetActive(false);
    game.cutSceneTrucks.emplace_back(truck);
  }
}

}  // namespace rr
