// The look-check scene.
#include "DemoScene.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SceneLighting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rr {

namespace {

// Fills a world with a fixed scene that puts many mesh kinds, materials, particles and UI elements
// in view at once. Small helpers create the repeated pieces: one makes a coloured, shadow-casting
// mesh under a parent, the other an empty UI rectangle to which the caller adds an image, text or
// control. The 3D objects come first, then the camera, then the canvas. The caller gets back a
// pointer to the play button and a running count of its clicks.
MeshRenderer& Part(SceneObject& parent, const char* name, MeshKind kind, Vec3 at, Vec3 size, Color c) {
  SceneObject& o = parent.CreateChild(name);
  o.transform.SetLocalPosition(at);
  auto& mr = o.AddComponent<MeshRenderer>(kind, size, Material(c));
  mr.castShadow = true;
  return mr;
}

// The RectTransform is added here, so callers can fetch it straight away to change the pivot, and
// whatever they add next already has its place.
SceneObject& UiBox(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<RectTransform>().Place(anchor, pos, size);
  return o;
}

}  // namespace

void BuildDemoScene(World& world, DemoScene& out) {
  world.CreateObject("Lighting").AddComponent<SceneLighting>();

  SceneObject& road = world.CreateObject("Road");
  // The box is 0.1 thick, so a centre at -0.05 puts its top at height 0, the level the wheels
  // stand on.
  road.transform.SetPosition({0, -0.05f, 20});
  auto& roadMesh = road.AddComponent<MeshRenderer>(MeshKind::Box, Vec3(9, 0.1f, 80), Material(Color{}, "road"));
  roadMesh.material.textureScale = {1, 8};

  SceneObject& truck = world.CreateObject("Truck");
  truck.transform.SetPosition({0, 0, 6});
  truck.transform.SetEulerAngles({0, 20, 0});
  // Parts are placed relative to the truck and turn with it. The chassis reaches up to 0.9 + 0.25
  // = 1.15 and the cab starts at 2.1 - 1.0 = 1.1, a small overlap that leaves no gap.
  Part(truck, "Chassis", MeshKind::Box, {0, 0.9f, 0}, {2.3f, 0.5f, 6.5f}, Color::Rgb(0x3a3f4b));
  Part(truck, "Cab", MeshKind::Box, {0, 2.1f, 2.2f}, {2.4f, 2.0f, 2.0f}, Color::Rgb(0xff5a36));
  Part(truck, "Hood", MeshKind::Wedge, {0, 1.35f, 3.6f}, {2.3f, 0.7f, 0.9f}, Color::Rgb(0xff5a36));
  // A cylinder stands upright by default; the quarter turn about x lays its 4.2 length along the
  // truck.
  Part(truck, "Tank", MeshKind::Cylinder, {0, 2.1f, -1.2f}, {2.2f, 4.2f, 2.2f}, Color::Rgb(0xe8edf2)).rotation = {90, 0, 0};
  // The turn about z points the axles sideways. With a diameter of 1.1 and a centre at 0.55 the
  // wheels just touch the ground.
  for (float x : {-1.15f, 1.15f})
    for (float z : {2.2f, -0.6f, -2.3f}) Part(truck, "Wheel", MeshKind::Cylinder, {x, 0.55f, z}, {1.1f, 0.5f, 1.1f}, Color::Rgb(0x1d1f24)).rotation = {0, 0, 90};

  const ZoneMark marks[] = {ZoneMark::Finish, ZoneMark::Fail, ZoneMark::Loader, ZoneMark::Load,
                            ZoneMark::FuelStation, ZoneMark::FuelTank, ZoneMark::Parking};
  // The bound must match the number of marks. Zones step 3 units in x from -9 to 9; at 2.6 wide
  // they leave 0.4 between neighbours, and odd ones sit 1 unit further along z.
  for (int i = 0; i < 7; ++i) {
    SceneObject& z = world.CreateObject(std::string("Zone ") + std::string(ZoneMarkName(marks[i])));
    z.transform.SetPosition({-9.0f + 3.0f * static_cast<float>(i % 7), 0.06f, 16.0f + (i % 2) * 1.0f});
    auto& mr = z.AddComponent<MeshRenderer>(MeshKind::Zone, Vec3(2.6f, 0.1f, 3.4f));
    mr.zoneMark = marks[i];
  }

  SceneObject& arrow = world.CreateObject("Arrow");
  arrow.transform.SetPosition({4.5f, 3.0f, 10});
  arrow.transform.SetEulerAngles({0, 90, 0});
  Material glow(Color::Rgb(0x34c759));
  glow.emissive = Color::Rgb(0x1a5c2a);
  arrow.AddComponent<MeshRenderer>(MeshKind::Arrow, Vec3(1.6f, 0.3f, 2.2f), glow);

  SceneObject& coin = world.CreateObject("Coin");
  coin.transform.SetPosition({-4.0f, 1.4f, 9});
  // The turn about x stands the flat cylinder on its edge, so the coin shows its face.
  coin.transform.SetEulerAngles({90, 30, 0});
  Material gold(Color::Rgb(0xffc21a));
  gold.shininess = 0.8f;
  coin.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(1.2f, 0.18f, 1.2f), gold).castShadow = true;

  SceneObject& tree = world.CreateObject("Tree");
  tree.transform.SetPosition({9, 0, 22});
  Part(tree, "Trunk", MeshKind::Cylinder, {0, 1.0f, 0}, {0.5f, 2.0f, 0.5f}, Color::Rgb(0x8b5a2b));
  // The ball has a radius of 1.5 around height 3, so it starts at 1.5 and hides the top of the
  // trunk, which ends at 2.
  Part(tree, "Leaves", MeshKind::Sphere, {0, 3.0f, 0}, {3.0f, 3.0f, 3.0f}, Color::Rgb(0x3fae49));

  SceneObject& sparks = world.CreateObject("Confetti");
  sparks.transform.SetPosition({0, 4.5f, 8});
  ParticleSettings ps;
  ps.palette = {Color::Rgb(0xff3b30), Color::Rgb(0xffd60a), Color::Rgb(0x34c759), Color::Rgb(0x0a84ff)};
  ps.ratePerSecond = 80;
  ps.startSize = 0.35f;
  ps.endSize = 0.2f;
  ps.coneAngle = 40;
  ps.startSpeed = 5;
  ps.endColor = {1, 1, 1, 0.2f};
  sparks.AddComponent<ParticleEffect>(ps);

  SceneObject& cam = world.CreateObject("Camera");
  cam.transform.SetPosition({7, 7.5f, -7});
  cam.transform.SetEulerAngles({24, -30, 0});
  cam.AddComponent<Camera>().fieldOfView = 55;

  // UI: a title bar with coins, a button and a fuel bar.
  SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  // Anchor y 0 is the top of the parent and y grows downwards. With the pivot on the bar's top
  // edge, the bar begins 24 below the top of the canvas.
  SceneObject& bar = UiBox(canvas, "TopBar", {0.5f, 0}, {0, 24}, {1200, 110});
  bar.GetComponent<RectTransform>()->pivot = {0.5f, 0};
  bar.AddComponent<Image>(Color::Rgb(0x1c2333, 0.78f)).cornerRadius = 40;
  SceneObject& title = UiBox(bar, "Title", {0.5f, 0.5f}, {0, 0}, {700, 90});
  auto& t = title.AddComponent<Text>("LEVEL 3", 64, Color::Rgb(0xffffff));
  t.bold = true;
  SceneObject& coinIcon = UiBox(bar, "Coin", {1, 0.5f}, {-200, 0}, {70, 70});
  coinIcon.AddComponent<Image>(Color::Rgb(0xffc21a), "ui/coin");
  SceneObject& coins = UiBox(bar, "Coins", {1, 0.5f}, {-30, 0}, {150, 70});
  // Pins the right edge 30 inside the bar; with right-aligned text a longer number grows to the
  // left.
  coins.GetComponent<RectTransform>()->pivot = {1, 0.5f};
  auto& ct = coins.AddComponent<Text>("1250", 48, Color::Rgb(0xffe066));
  ct.alignment = TextAlign::Right;
  ct.bold = true;

  SceneObject& button = UiBox(canvas, "PlayButton", {0.5f, 1}, {0, -60}, {460, 140});
  button.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  button.AddComponent<Image>(Color::Rgb(0x34c759)).cornerRadius = 70;
  // The listener keeps a reference to out, so the DemoScene must live as long as the button can be
  // clicked.
  button.AddComponent<Button>().AddListener([&out] { ++out.clicks; });
  SceneObject& label = UiBox(button, "Label", {0.5f, 0.5f}, {30, 0}, {300, 100});
  auto& lt = label.AddComponent<Text>("PLAY", 60, Color::Rgb(0xffffff));
  lt.bold = true;
  lt.outlineColor = Color::Rgb(0x1f7a36);
  lt.outlineWidth = 3;
  UiBox(button, "Icon", {0, 0.5f}, {90, 0}, {70, 70}).AddComponent<Image>(Color::Rgb(0xffffff), "ui/play");
  // A plain pointer into the world, usable only while the button object exists.
  out.button = &button;

  SceneObject& fuel = UiBox(canvas, "Fuel", {0, 1}, {60, -60}, {120, 120});
  fuel.GetComponent<RectTransform>()->pivot = {0, 1};
  fuel.AddComponent<Image>(Color::Rgb(0x1c2333, 0.7f), "ui/circle");
  // At 104 across inside a 120 circle, the gauge leaves a rim of 8 all round. A radial fill of 0.7
  // covers 252 of 360 degrees.
  auto& gauge = UiBox(fuel, "Gauge", {0.5f, 0.5f}, {0, 0}, {104, 104}).AddComponent<Image>(Color::Rgb(0xff9f0a), "ui/circle");
  gauge.fillMethod = FillMethod::Radial360;
  gauge.fillAmount = 0.7f;
  UiBox(fuel, "FuelIcon", {0.5f, 0.5f}, {0, 0}, {60, 60}).AddComponent<Image>(Color::Rgb(0xffffff), "ui/fuel");

  SceneObject& slider = UiBox(canvas, "Volume", {1, 1}, {-60, -80}, {420, 60});
  slider.GetComponent<RectTransform>()->pivot = {1, 1};
  slider.AddComponent<Slider>().SetValue(0.6f);

  const char* icons[] = {"ui/star", "ui/lock", "ui/pause", "ui/home", "ui/restart", "ui/sound-on", "ui/settings",
                         "ui/video", "ui/steering", "ui/horn", "ui/gift", "ui/truck"};
  // The bound must match the icon list. Rows start at 180 and step by 66, so icons 56 high have
  // gaps of 10 and the last sits at 180 + 11 * 66 = 906. Each name serves as both object name and
  // image.
  for (int i = 0; i < 12; ++i) {
    SceneObject& b = UiBox(canvas, icons[i], {0, 0}, {40, 180.0f + 66.0f * static_cast<float>(i)}, {56, 56});
    b.AddComponent<Image>(Color::Rgb(0xffffff, 0.92f), icons[i]);
  }
}

}  // namespace rr
