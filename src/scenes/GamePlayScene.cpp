#include "scenes/GamePlayScene.h"

#include "content/GameContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SceneLighting.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "run/CameraFollow.h"
#include "run/GameManager.h"
#include "run/DrivingCameraRig.h"
#include "scenes/MenuScreens.h"
#include "scenes/PersistentManagers.h"
#include "services/ZorSceneLoader.h"
#include "services/ZorVibrationsManager.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/GameplayHudLayout.h"
#include "ui/screens/InLevelScreensLayout.h"
#include "ui/screens/Screen_GameplayHUD.h"
#include "ui/screens/Screen_HudStart.h"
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

void WinParticles(SceneObject& o) {
  auto& fx = o.AddComponent<ParticleEffect>();
  auto& p = fx.settings;
  p.loop = false;
  p.burst = 160;
  p.ratePerSecond = 60.0f;
  p.duration = 2.0f;
  p.lifetime = 2.2f;
  p.startSpeed = 11.0f;
  p.speedSpread = 4.0f;
  p.coneAngle = 40.0f;
  p.gravity = {0.0f, -7.0f, 0.0f};
  p.startSize = 0.35f;
  p.endSize = 0.1f;
  p.unscaledTime = true;  // the finish stops the game; the celebration goes on
  p.palette = {Color::Rgb(0xffd60a), Color::Rgb(0xff375f), Color::Rgb(0x30d158), Color::Rgb(0x0a84ff),
               Color::Rgb(0xbf5af2)};
}

// The bar over the result and pause screens: for now only the screen's title.
void TopBarTitle(SceneObject& o) {
  o.AddComponent<RectTransform>().Place({0.5f, 0.0f}, {0.0f, 24.0f}, {900.0f, 110.0f});
  auto& bar = o.AddComponent<TopBar>();
  bar.text_topBarTitle = UiFactory::Label(UiFactory::Fill(o, "Title"), "", 68.0f, TextAlign::Center, true);
}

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
  TopBarTitle(barCanvas.CreateChild("TopBar"));
  canvas.CreateChild("BottomBar").AddComponent<BottomBar>();
  StartHudLayout::Parts start = StartHudLayout::Build(canvas);
  start.hudStart->drivingCamera = driving;
  start.hudStart->cinematicCamera = intro;
  GameplayHudLayout::Parts hud = GameplayHudLayout::Build(canvas);
  hud.hud->hornSoudClip = content.Clip("horn");
  hud.timerAlert->clip = content.Clip("timer_alert");
  InLevelScreensLayout::Build(canvas, content.settings.storePageUrlPrefix);
  // Settings, for the pause screen: opened by name, the controls switch the running truck.
  MenuScreens::BuildSettings(canvas, content);
  world.CreateObject("GUIManager").AddComponent<GUIManager>();

  // The level controller and what it drives.
  SceneObject& managerObject = world.CreateObject("GameManager");
  auto& game = managerObject.AddComponent<GameManager>();
  hud.ConnectTo(game);
  game.currentPosition = managerObject.CreateChild("CurrentPosition");
  SceneObject& particles = managerObject.CreateChild("WinningParticles");
  WinParticles(particles);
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
