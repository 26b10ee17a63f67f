// The desktop game end to end on a real window (Xvfb in CI): the demo scene renders through each
// render path (straight to the window, through a target into a window without depth,
// multisampled, scaled), the picture is not blank and nearer meshes hide farther ones, the sky's
// colours follow the elevation, zones show over the ground in their outline, the UI and its text
// land where the layout says, meshes outside the view are left out and only those, and a click on
// the drawn button reaches it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "desktop/DesktopHost.h"
#include "desktop/gl/GlApi.h"
#include "desktop/image/ImageFiles.h"
#include "desktop/render/SceneRenderer.h"
#include "desktop/system/SdlWindow.h"
#include "platform/application/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/GeneratedSprites.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace rr {
namespace {

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(Defaults()); }

  static DesktopOptions Defaults() {
    DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.frames = 30;
    o.vsync = false;
    return o;
  }
  void Open(const DesktopOptions& o) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app = std::make_unique<DesktopHost>(world, o);
    std::string error;
    if (!app->Start(error)) GTEST_SKIP() << "no display to open a window on (" << error << "); run under xvfb-run";
    BuildDemoScene(world, demo);
  }
  const PixelImage& RenderAndCapture() {
    app->Step(1.0f / 60.0f);
    EXPECT_TRUE(app->CaptureNextFrame());
    app->Step(1.0f / 60.0f);
    return app->Captured();
  }

  // Leaves the sky and the ground alone in view (and what a test adds after).
  void HideDemoMeshesAndUi() {
    for (MeshRenderer* m : world.FindComponents<MeshRenderer>()) m->visible = false;
    SceneObject* canvas = world.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    canvas->SetActive(false);
  }

  const uint8_t* Pixel(const PixelImage& img, Vec2 p) {
    return img.At(std::clamp(static_cast<int>(p.x), 0, img.width - 1), std::clamp(static_cast<int>(p.y), 0, img.height - 1));
  }

  World world;
  DemoScene demo;
  std::unique_ptr<DesktopHost> app;
};

bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

// Straight into the window, through the offscreen target into a window without depth (drawn
// upside down and blitted back, as the game does at the window's size), multisampled, and drawn
// smaller then scaled up (filtered, or in blocks): the same picture comes out of each.
struct RenderPath {
  const char* name;
  int msaaSamples;
  float renderScale;
  bool windowDepth;
  bool smoothUpscale = true;
};

class DesktopRenderPaths : public DesktopWindowTest, public ::testing::WithParamInterface<RenderPath> {
 protected:
  void SetUp() override {
    InstallQuality(world);
    Open(Options());
  }
  static void InstallQuality(World& w) {
    auto quality = std::make_shared<Application>(&w);
    quality->qualityLevels[0].smoothUpscale = GetParam().smoothUpscale;
    w.SetService<Application>(quality);
  }
  static DesktopOptions Options() {
    DesktopOptions o = Defaults();
    o.msaaSamples = GetParam().msaaSamples;
    o.renderScale = GetParam().renderScale;
    o.windowDepth = GetParam().windowDepth;
    return o;
  }
};

TEST_P(DesktopRenderPaths, RendersTheSceneAndItsUiIntoAScreenshot) {
  while (glGetError() != GL_NO_ERROR) {
  }
  for (int i = 0; i < 29; ++i) ASSERT_TRUE(app->Step(1.0f / 60.0f));
  // Every GL call of the frames was taken: a uniform set on a program not in use, say, is not.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ASSERT_TRUE(app->CaptureNextFrame());
  app->Step(1.0f / 60.0f);
  const PixelImage& img = app->Captured();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const std::string file = std::string(RIGRUN_TEST_BINARY_DIR) + "/desktop_demo.png";
  ASSERT_TRUE(app->WriteScreenshot(file));
  // Read back what was written: the file is a real PNG of the picture.
  const PixelImage back = ImageFiles::Load(file);
  ASSERT_EQ(back.width, 1280);
  EXPECT_EQ(back.rgba, img.rgba);

  // Not blank: many distinct colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.rgba.size(); i += 4 * 37)
    colours.insert((uint32_t(img.rgba[i]) << 16) | (uint32_t(img.rgba[i + 1]) << 8) | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u);

  // The sky at the top is blue, above the UI bar.
  const uint8_t* sky = Pixel(img, {60, 10});
  EXPECT_GT(sky[2], sky[0] + 40) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);

  // The button is drawn green where the layout puts it; rows are top to bottom.
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(*demo.button, {1280, 720}, e));
  const UiRect r = e.WindowRect();
  const uint8_t* green = Pixel(img, {r.min.x + 40, r.Center().y});
  EXPECT_GT(green[1], 150);
  EXPECT_LT(green[0], 120);
  const uint8_t* below = Pixel(img, {r.Center().x, r.max.y + 25});
  EXPECT_FALSE(below[1] > 150 && below[0] < 120) << "the button should end at its rect";

  // The title's glyphs: white strokes on the dark bar, neither missing nor filled-in boxes.
  UiElement title;
  ASSERT_TRUE(UiLayout::Find(*world.Find("Canvas/TopBar/Title"), {1280, 720}, title));
  const UiRect tr = title.WindowRect();
  int white = 0, total = 0;
  for (int y = static_cast<int>(tr.min.y); y < static_cast<int>(tr.max.y); ++y)
    for (int x = static_cast<int>(tr.min.x); x < static_cast<int>(tr.max.x); ++x, ++total) {
      const uint8_t* p = Pixel(img, {static_cast<float>(x), static_cast<float>(y)});
      white += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  EXPECT_GT(white, total / 50) << "no text drawn in the title";
  EXPECT_LT(white, total / 3) << "the title is a white block, not glyphs";
}

// On every path the 3D view has a depth buffer (the window's, or the target's own): the nearer box
// is drawn first (nearest first), so the farther one, drawn after it, must be rejected there.
TEST_P(DesktopRenderPaths, ANearerMeshHidesAFartherOneDrawnAfterIt) {
  const Camera* cam = Camera::Active(world);
  ASSERT_NE(cam, nullptr);
  for (MeshRenderer* m : world.FindComponents<MeshRenderer>()) m->visible = false;
  Vec3 origin, dir;
  cam->ScreenRay({640, 330}, {1280, 720}, origin, dir);
  auto box = [&](const char* name, float distance, float size, uint32_t rgb) {
    Material m(Color::Rgb(rgb));
    m.unlit = true;
    SceneObject& o = world.CreateObject(name);
    o.transform.SetPosition(origin + dir * distance);
    o.AddComponent<MeshRenderer>(MeshKind::Box, Vec3(size), m);
  };
  box("Near", 10.0f, 2.0f, 0xff0000);
  box("Far", 20.0f, 8.0f, 0x0000ff);
  const PixelImage& img = RenderAndCapture();
  ASSERT_FALSE(img.Empty());
  const Vec3 p = cam->WorldToScreen(origin + dir * 10.0f, {1280, 720});
  const uint8_t* c = Pixel(img, {p.x, p.y});
  EXPECT_TRUE(IsRed(c)) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  const Vec3 q = cam->WorldToScreen(origin + dir * 20.0f + cam->GetTransform().Right() * 3.0f, {1280, 720});
  const uint8_t* b = Pixel(img, {q.x, q.y});
  EXPECT_GT(b[2], 200) << "the farther box beside the nearer one";
}

INSTANTIATE_TEST_SUITE_P(Paths, DesktopRenderPaths,
                         ::testing::Values(RenderPath{"Direct", 0, 0.0f, true}, RenderPath{"WindowWithoutDepth", 0, 0.0f, false},
                                           RenderPath{"Multisampled", 4, 0.0f, true}, RenderPath{"HalfSize", 0, 0.5f, false},
                                           RenderPath{"HalfSizeBlocky", 0, 0.5f, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The UI is kept between frames and only its changed parts drawn again: after a text and a
// colour change over a settled picture, the window shows what the same frames drawn in full show.
void ChangeTheScreen(World& world, DemoScene& demo) {
  world.Find("Canvas/TopBar/Coins")->GetComponent<Text>()->text = "1251";
  demo.button->GetComponent<Image>()->color = Color::Rgb(0xe03020);
}

// On every path: straight into the window the layer is laid over the view, through a target it goes
// into the window in the same pass as the view.
TEST_P(DesktopRenderPaths, AChangeOverASettledUiShowsAsAFreshDrawWould) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(app->Step(1.0f / 60.0f));
  ChangeTheScreen(world, demo);
  const PixelImage kept = RenderAndCapture();
  ASSERT_FALSE(kept.Empty());
  app.reset();

  World freshWorld;
  DemoScene freshDemo;
  InstallQuality(freshWorld);
  BuildDemoScene(freshWorld, freshDemo);
  DesktopOptions full = Options();
  full.uiCache = false;
  DesktopHost fresh(freshWorld, full);
  std::string error;
  ASSERT_TRUE(fresh.Start(error)) << error;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(fresh.Step(1.0f / 60.0f));
  ChangeTheScreen(freshWorld, freshDemo);
  fresh.Step(1.0f / 60.0f);
  ASSERT_TRUE(fresh.CaptureNextFrame());
  fresh.Step(1.0f / 60.0f);
  const PixelImage& first = fresh.Captured();
  ASSERT_EQ(first.rgba.size(), kept.rgba.size());
  // The layer holds 8-bit premultiplied colour: a step or two of rounding, nothing more.
  int worst = 0;
  size_t off = 0;
  for (size_t i = 0; i < kept.rgba.size(); ++i) {
    const int d = std::abs(int(kept.rgba[i]) - int(first.rgba[i]));
    off += d > 4;
    worst = std::max(worst, d);
  }
  EXPECT_EQ(off, 0u) << "worst difference " << worst;
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(*demo.button, {1280, 720}, e));
  EXPECT_TRUE(IsRed(Pixel(kept, {e.WindowRect().min.x + 40, e.WindowRect().Center().y}))) << "the button's new colour";
}

TEST_F(DesktopWindowTest, MeshesOutsideTheViewAreLeftOutAndOnlyThose) {
  const PixelImage& before = RenderAndCapture();
  ASSERT_FALSE(before.Empty());
  const int culledBefore = app->SceneStats().culled;

  const Camera* cam = Camera::Active(world);
  ASSERT_NE(cam, nullptr);
  const Vec2 window{1280, 720};
  Material red(Color::Rgb(0xff0000));
  red.unlit = true;
  auto box = [&](const char* name, Vec3 at) {
    SceneObject& o = world.CreateObject(name);
    o.transform.SetPosition(at);
    o.AddComponent<MeshRenderer>(MeshKind::Box, Vec3(4.0f), red);
  };
  Vec3 origin, dir;
  // In plain view; behind the camera; centred just off the left edge with its side reaching in.
  cam->ScreenRay({640, 330}, window, origin, dir);
  const Vec3 inView = origin + dir * 12.0f;
  box("InView", inView);
  box("Behind", cam->GetTransform().Position() - cam->GetTransform().Forward() * 10.0f);
  cam->ScreenRay({-40, 330}, window, origin, dir);
  box("Straddling", origin + dir * 15.0f);

  const PixelImage& img = RenderAndCapture();
  EXPECT_EQ(app->SceneStats().culled, culledBefore + 1) << "only the box behind the camera is outside the view";
  const Vec3 p = cam->WorldToScreen(inView, window);
  EXPECT_TRUE(IsRed(Pixel(img, {p.x, p.y})));
  EXPECT_TRUE(IsRed(Pixel(img, {2, 330}))) << "a mesh reaching into the view from outside is drawn";
}

// The sky reaches down only as far as a plane under the eye may leave open: seen from near the
// edge of a ground plane, what lies past the edge below the horizon is the sky's colour there (the
// fog's), not the cleared window, and under the line to the edge the plane itself shows.
TEST_F(DesktopWindowTest, TheSkyShowsPastTheNearEdgeOfTheGroundUnderTheEye) {
  const auto lights = world.FindComponents<SceneLighting>();
  const auto cameras = world.FindComponents<Camera>();
  ASSERT_FALSE(lights.empty());
  ASSERT_FALSE(cameras.empty());
  SceneLighting& light = *lights.front();
  light.drawGround = false;
  light.skyHorizon = Color::Rgb(0x0000ff);  // the window is cleared to this
  light.fogColor = Color::Rgb(0x00ff00);    // the sky under the horizon turns to this
  light.fogStart = 900.0f;
  light.fogEnd = 1000.0f;
  for (MeshRenderer* m : world.FindComponents<MeshRenderer>()) m->visible = false;
  Material red(Color::Rgb(0xff0000));
  red.unlit = true;
  // 400 m across, its far edge 20 m ahead of the eye, 5 m under it.
  world.CreateObject("Ground").AddComponent<MeshRenderer>(MeshKind::Plane, Vec3(400.0f, 1.0f, 400.0f), red);
  const Camera& cam = *cameras.front();
  cam.GetTransform().SetPosition({0.0f, 5.0f, 180.0f});
  cam.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});

  const PixelImage& img = RenderAndCapture();
  ASSERT_FALSE(img.Empty());
  const Vec3 eye = cam.GetTransform().Position(), ahead = cam.GetTransform().Forward();
  // Looked at a little left of the middle (clear of the demo's buttons), where the rows lie a
  // little less steep than straight ahead.
  auto at = [&](float degreesDown) {
    const float e = glm::radians(degreesDown);
    const Vec3 p = cam.WorldToScreen(eye + (ahead * std::cos(e) - kUp * std::sin(e)) * 50.0f, {1280, 720});
    return Pixel(img, {200.0f, p.y});
  };
  // 8 degrees down (7 where looked at) the line of sight meets the plane's height 40 m ahead:
  // past the edge.
  const uint8_t* past = at(8.0f);
  EXPECT_GT(past[1], past[2] + 80) << int(past[0]) << "," << int(past[1]) << "," << int(past[2]);
  EXPECT_TRUE(IsRed(at(20.0f))) << "about 16 m ahead: on the plane";
}

// The sky's colour follows the elevation of each pixel's line of sight, across the whole view and
// whatever the dome's faces: the root of its sine from the horizon's colour up to the top's, and
// evenly down to the fog's at 9.6 degrees under the horizon.
TEST_F(DesktopWindowTest, TheSkyRunsFromTheFogUnderTheHorizonToItsTopByElevation) {
  SceneLighting& light = *world.FindComponents<SceneLighting>().front();
  light.drawGround = false;
  light.skyTop = Color::Rgb(0x1030f0);
  light.skyHorizon = Color::Rgb(0xf0e0a0);
  light.fogColor = Color::Rgb(0x20a040);
  light.sunColor = Color::Rgb(0x000000);  // no glow over the gradient
  ASSERT_NO_FATAL_FAILURE(HideDemoMeshesAndUi());
  const Camera& cam = *world.FindComponents<Camera>().front();
  cam.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
  cam.GetTransform().SetEulerAngles({-10.0f, 30.0f, 0.0f});  // looking a little up, and to the side

  const PixelImage& img = RenderAndCapture();
  ASSERT_FALSE(img.Empty());
  auto rgb = [](const Color& c) { return Vec3(c.r, c.g, c.b); };
  auto expected = [&](float t) {
    const Vec3 h = rgb(light.skyHorizon);
    return 255.0f * (t >= 0.0f ? h + (rgb(light.skyTop) - h) * std::sqrt(t)
                               : h + (rgb(light.fogColor) - h) * std::clamp(-t * 6.0f, 0.0f, 1.0f));
  };
  int checked = 0, under = 0;
  float worst = 0.0f;
  for (int y = 0; y < 720; y += 3)
    for (int x : {3, 400, 640, 1000, 1276}) {
      Vec3 origin, dir;
      cam.ScreenRay({x + 0.5f, y + 0.5f}, {1280, 720}, origin, dir);
      const float t = glm::normalize(dir).y;
      if (t < 0.0f) ++under;
      const uint8_t* p = Pixel(img, {static_cast<float>(x), static_cast<float>(y)});
      const Vec3 want = expected(t);
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - want[c]));
      ++checked;
    }
  EXPECT_GT(under, 100) << "the view reaches under the horizon";
  EXPECT_LT(worst, 3.0f) << "levels off the exact gradient, the worst of " << checked << " pixels";
}

// A zone painted on the ground shows over it everywhere inside its outline and nowhere outside,
// near and far, even with its paint sunk 5 mm into the ground (laid on a surface a little higher
// than its own): decals are drawn nearer than what they lie on in depth only, never moved on the
// screen.
TEST_F(DesktopWindowTest, AZoneSunkIntoTheGroundShowsWholeInsideItsOutlineNearAndFar) {
  SceneLighting& light = *world.FindComponents<SceneLighting>().front();
  light.groundColor = Color::Rgb(0x00c000);
  light.groundTexture.clear();
  light.fogStart = 900.0f;
  light.fogEnd = 1000.0f;
  ASSERT_NO_FATAL_FAILURE(HideDemoMeshesAndUi());
  const Camera& cam = *world.FindComponents<Camera>().front();
  cam.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  cam.GetTransform().SetEulerAngles({18.0f, 0.0f, 0.0f});  // looking down a little
  Vec3 ahead = cam.GetTransform().Forward();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  const Vec3 side = glm::normalize(glm::cross(ahead, kUp));

  struct Placed {
    float distance, size;
  };
  const Placed zones[] = {{15.0f, 6.0f}, {40.0f, 12.0f}, {150.0f, 40.0f}};
  Material red(Color::Rgb(0xff0000));
  for (const Placed& z : zones) {
    SceneObject& o = world.CreateObject("Zone");
    // The zone's paint lies 3 cm over its object: 5 mm under the ground from here.
    o.transform.SetPosition(ahead * z.distance + Vec3(0.0f, light.groundHeight - 0.035f, 0.0f));
    o.transform.SetEulerAngles({0.0f, cam.GetTransform().EulerAngles().y, 0.0f});
    o.AddComponent<MeshRenderer>(MeshKind::Zone, Vec3(z.size, 0.05f, z.size), red);
  }

  const PixelImage& img = RenderAndCapture();
  ASSERT_FALSE(img.Empty());
  auto at = [&](Vec3 p) {
    const Vec3 s = cam.WorldToScreen(p, {1280, 720});
    return Pixel(img, {s.x, s.y});
  };
  for (const Placed& z : zones) {
    const Vec3 centre = ahead * z.distance + Vec3(0.0f, light.groundHeight, 0.0f);
    const int groundRed = at(centre + side * (z.size * 0.9f))[0];
    int inside = 0, tinted = 0;
    for (float u = -0.35f; u <= 0.351f; u += 0.05f)
      for (float v = -0.35f; v <= 0.351f; v += 0.05f) {
        ++inside;
        if (at(centre + side * (u * z.size) + ahead * (v * z.size))[0] > groundRed + 40) ++tinted;
      }
    EXPECT_EQ(tinted, inside) << "pixels of the zone " << z.distance << " m ahead that show its paint";
    for (const Vec3 out : {side, -side, ahead, -ahead})
      EXPECT_LT(std::abs(at(centre + out * (z.size * 0.62f))[0] - groundRed), 12)
          << "just outside the zone " << z.distance << " m ahead";
  }
}

// A picture the game paints at run time shows where its image is, painted once however often it is
// drawn, two a frame at most; one whose recipe fails leaves its place as it was, not a blank panel.
TEST_F(DesktopWindowTest, AGeneratedSpriteIsPaintedOnceAndDrawnAndAFailedOneLeavesItsPlaceEmpty) {
  GeneratedSprites& sprites = *world.GetService<Application>()->generatedSprites;
  int runs = 0;
  sprites.Define("gen/test/blue", [&] {
    ++runs;
    PixelImage img;
    img.width = 8;
    img.height = 8;
    for (int i = 0; i < 64; ++i) img.rgba.insert(img.rgba.end(), {20, 40, 230, 255});
    return img;
  });
  sprites.Define("gen/test/broken", []() -> PixelImage { throw std::runtime_error("no such level"); });
  const auto white = [] {
    PixelImage img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    return img;
  };
  sprites.Define("gen/test/later", white);
  sprites.Define("gen/test/last", white);
  SceneObject* canvas = demo.button->Parent();
  ASSERT_NE(canvas, nullptr);
  auto place = [&](const char* name, const char* sprite, Vec2 at) {
    SceneObject& o = canvas->CreateChild(name);
    o.AddComponent<RectTransform>().Place({0.0f, 1.0f}, at, {200, 200});
    o.AddComponent<Image>(Color{}, sprite);
    return &o;
  };
  SceneObject* blue = place("Blue", "gen/test/blue", {200, -300});
  SceneObject* broken = place("Broken", "gen/test/broken", {600, -300});
  SceneObject* later = place("Later", "gen/test/later", {1000, -300});
  SceneObject* last = place("Last", "gen/test/last", {1400, -300});
  const PixelImage before = [&] {
    for (SceneObject* o : {broken, later, last}) o->SetActive(false);
    return RenderAndCapture();
  }();
  EXPECT_EQ(sprites.Painted(), 1);
  for (SceneObject* o : {broken, later, last}) o->SetActive(true);
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(sprites.Painted(), 3) << "two new pictures a frame";
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(sprites.Painted(), 4) << "the third one the frame after";
  for (int i = 0; i < 3; ++i) app->Step(1.0f / 60.0f);
  const PixelImage& shot = RenderAndCapture();
  EXPECT_EQ(runs, 1);
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(*blue, {1280, 720}, e));
  const uint8_t* p = Pixel(shot, e.WindowRect().Center());
  EXPECT_TRUE(p[2] > 180 && p[0] < 60 && p[1] < 80) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  ASSERT_TRUE(UiLayout::Find(*broken, {1280, 720}, e));
  const uint8_t* q = Pixel(shot, e.WindowRect().Center());
  const uint8_t* was = Pixel(before, e.WindowRect().Center());
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(q[c], was[c], 4) << "channel " << c;
}

TEST_F(DesktopWindowTest, AFadedGroupIsDrawnThatMuchFainterAndNotAtAllWhenFadedOut) {
  SceneObject* canvas = demo.button->Parent();
  ASSERT_NE(canvas, nullptr);
  SceneObject& group = canvas->CreateChild("Faded");
  group.AddComponent<RectTransform>().Place({0.0f, 1.0f}, {300, -300}, {240, 240});
  auto& fade = group.AddComponent<CanvasGroup>();
  SceneObject& square = group.CreateChild("Square");
  square.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  square.AddComponent<Image>(Color{1.0f, 0.0f, 0.0f, 1.0f});
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(square, {1280, 720}, e));
  const Vec2 at = e.WindowRect().Center();
  group.SetActive(false);
  const PixelImage under = RenderAndCapture();
  group.SetActive(true);
  const uint8_t* below = Pixel(under, at);
  for (const float alpha : {1.0f, 0.5f, 0.0f}) {
    fade.alpha = alpha;
    const uint8_t* p = Pixel(RenderAndCapture(), at);
    EXPECT_NEAR(p[0], alpha * 255.0f + (1.0f - alpha) * below[0], 6.0f) << "alpha " << alpha;
    EXPECT_NEAR(p[1], (1.0f - alpha) * below[1], 6.0f) << "alpha " << alpha;
  }
}

TEST_F(DesktopWindowTest, AClickOnTheDrawnButtonReachesItThroughSdlEvents) {
  app->Step(1.0f / 60.0f);
  UiElement e;
  ASSERT_TRUE(UiLayout::Find(*demo.button, app->Ui().windowSize, e));
  const Vec2 c = e.WindowRect().Center();
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.which = 0;
    ev.button.x = static_cast<int>(c.x);
    ev.button.y = static_cast<int>(c.y);
    SDL_PushEvent(&ev);
  }
  app->Step(1.0f / 60.0f);
  EXPECT_EQ(demo.clicks, 1);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1); else unsetenv(it->first.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(DesktopWindow, NoDisplayGivesAClearErrorThatPointsAtHeadless) {
  struct Row {
    const char* name;
    const char* display;
    const char* driver;
  };
  const Row rows[] = {
      {"an X display that cannot exist", ":4095", "x11"},
      // No display at all: SDL would fall back to drawing offscreen, invisibly.
      {"no display variables", nullptr, nullptr},
  };
  for (const Row& r : rows) {
    ScopedEnv env;
    env.Set("DISPLAY", r.display);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", r.driver);
    SdlWindow w;
    std::string error;
    EXPECT_FALSE(w.Open(WindowSettings{}, error)) << r.name;
    EXPECT_NE(error.find("--headless"), std::string::npos) << r.name << ": " << error;
  }
}

TEST(DesktopWindow, SoftwareRenderersAreToldApartByTheirGlRendererName) {
  struct Row {
    const char* renderer;
    bool software;
  };
  const Row rows[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},  // LLVM alone is no sign
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const Row& r : rows) EXPECT_EQ(SdlWindow::IsSoftwareRendererName(r.renderer), r.software) << r.renderer;
}

}  // namespace
}  // namespace rr
