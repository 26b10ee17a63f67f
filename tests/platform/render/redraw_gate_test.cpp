// Drawing on change: the gate's rules as a table of frames, and through a world, what counts as a
// change of the 3D view (a tween moving a mesh, a camera move, particles, a zone's pulse, a
// material) and what does not (frames of logic in which nothing moves).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/RedrawGate.h"
#include "platform/render/SceneFingerprint.h"
#include "platform/tween/TweenRunner.h"

namespace rr {
namespace {

// Plays each row of frames through its own gate, asking SceneDue and then Present once per frame,
// and compares both answers with the two expected columns. In the table a drawn scene goes with a
// present, while a present without a drawn scene comes from a UI change or an input event.
TEST(RedrawGate, DrawsAFrameOnlyWhenSomethingOnScreenChanged) {
  struct Frame {
    bool forced, sceneChanged;
    float covered;
    bool uiChanged, input;
    bool drawScene, present;  // expected
    // Rows that list seven values leave this at 1; an eighth value repeats the same frame, with
    // the same expected answers each time.
    int times = 1;            // frames in a row like this one
  };
  struct Row {
    const char* name;
    std::vector<Frame> frames;
  };
  // One cover value for each side of the gate's limit. The table does not pin where between 0.2
  // and 0.9 that limit lies.
  const float open = 0.2f, covered = 0.9f;
  const int period = RedrawGate::kCoveredPeriod;
  // Keeps the stretch of period - 4 frames below at least one frame long. In that row frame 0
  // draws, three single frames follow, then period - 4 still ones, which makes period - 1 frames
  // without a scene before frame number period draws.
  static_assert(RedrawGate::kCoveredPeriod > 4);
  const Row rows[] = {
      {"the first frame draws, a still one after it nothing",
       {{true, true, open, true, false, true, true}, {false, false, open, false, false, false, false},
        {false, false, open, false, false, false, false}}},
      {"a moved mesh, camera or particle draws the view at once",
       {{false, true, open, false, false, true, true}, {false, false, open, false, false, false, false}}},
      {"a changed UI tile shows the kept view again under it",
       {{false, false, open, true, false, false, true}, {false, false, open, false, false, false, false}}},
      {"an input event is answered in its frame",
       {{false, false, open, false, true, false, true}, {false, false, covered, false, true, false, true}}},
      {"a forced frame draws even when nothing moved", {{true, false, covered, false, false, true, true}}},
      {"behind a covering panel the moving view draws once in so many frames",
       {{true, true, covered, false, false, true, true},
        {false, true, covered, false, false, false, false, period - 1},
        {false, true, covered, false, false, true, true},
        {false, true, covered, false, false, false, false}}},
      {"a change behind the panel is drawn at its slot though nothing moves by then",
       {{true, false, covered, false, false, true, true},
        {false, false, covered, false, false, false, false},
        {false, true, covered, false, false, false, false},
        {false, false, covered, true, false, false, true},
        {false, false, covered, false, false, false, false, period - 4},
        {false, false, covered, false, false, true, true},
        {false, false, covered, false, false, false, false}}},
      {"once the panel goes, a left-over change draws at once",
       {{false, false, covered, false, false, false, false},
        {false, true, covered, false, false, false, false},
        {false, false, open, false, false, true, true}}},
  };
  for (const Row& r : rows) {
    // The gate carries a waiting change and its place in the period from frame to frame, so a
    // shared one would let a row alter the next.
    RedrawGate gate;
    // Counts played frames, repeats included, so a failure names the real frame and not the table
    // entry.
    int i = 0;
    for (const Frame& f : r.frames)
      for (int k = 0; k < f.times; ++k, ++i) {
        // Must come before Present: that call gets only the UI and input flags, yet has to answer
        // true for a forced frame without either, so it relies on what was decided here.
        const bool scene = gate.SceneDue({f.forced, f.sceneChanged, f.covered});
        EXPECT_EQ(scene, f.drawScene) << r.name << ", frame " << i;
        EXPECT_EQ(gate.Present(f.uiChanged, f.input), f.present) << r.name << ", frame " << i;
      }
  }
}

// A world with one camera and one box, already looked at once, so that a test's next true answer
// comes from its own change. The members are public because the captureless lambdas in the change
// table reach them through a reference to this base class, which protected access would forbid.
class SceneFingerprintTest : public ::testing::Test {
 public:
  void SetUp() override {
    TweenRunner::Install(world);
    SceneObject& cam = world.CreateObject("Camera");
    cam.AddComponent<Camera>();
    cam.transform.SetPosition({0, 3, -8});
    camera = &cam;
    SceneObject& box = world.CreateObject("Box");
    mesh = &box.AddComponent<MeshRenderer>(MeshKind::Box, Vec3(1.0f));
    EXPECT_TRUE(Changed());  // the first look is always new
    EXPECT_FALSE(Changed());
  }
  // One frame of logic, then a look at the view.
  bool Changed() {
    // The frame runs first so that movement made by its logic is part of this look. Each call
    // spends a frame and becomes the state the next look is compared with, so call it once per
    // expected frame.
    world.AdvanceFrames(1);
    return seen.Update(world, {1280, 720}, quality);
  }

  World world;
  SceneFingerprint seen;
  QualityLevel quality;
  SceneObject* camera = nullptr;
  MeshRenderer* mesh = nullptr;
};

TEST_F(SceneFingerprintTest, FramesInWhichNothingMovesAreStill) {
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(Changed()) << "frame " << i;
}

TEST_F(SceneFingerprintTest, ATweenMovesTheViewUntilItEnds) {
  TweenPosition(mesh->Object(), {2, 0, 0}, 0.25f);
  int changedFrames = 0;
  // Thirty frames are half a second, twice the tween's length, so the tween is over before the
  // last look.
  for (int i = 0; i < 30; ++i) changedFrames += Changed() ? 1 : 0;
  EXPECT_GE(changedFrames, 14);  // a quarter of a second at 60 frames a second, give or take one
  EXPECT_LE(changedFrames, 16);
  EXPECT_FALSE(Changed());
}

TEST_F(SceneFingerprintTest, EachThingTheViewShowsCountsAsAChange) {
  struct Row {
    const char* name;
    void (*change)(SceneFingerprintTest&);
  };
  // The changes pile up on one world, so order matters: the mesh is hidden only after the rows
  // that alter it, and it stays hidden for the check after the loop.
  const Row rows[] = {
      {"camera moved", [](SceneFingerprintTest& t) { t.camera->transform.SetPosition({0, 3, -7}); }},
      {"camera turned", [](SceneFingerprintTest& t) { t.camera->transform.SetEulerAngles({0, 1, 0}); }},
      {"field of view", [](SceneFingerprintTest& t) { t.camera->GetComponent<Camera>()->fieldOfView = 50.0f; }},
      {"mesh colour", [](SceneFingerprintTest& t) { t.mesh->material.color.g = 0.5f; }},
      {"mesh texture", [](SceneFingerprintTest& t) { t.mesh->material.texture = "crate"; }},
      {"scrolling texture", [](SceneFingerprintTest& t) { t.mesh->material.textureOffset.y = 0.1f; }},
      {"mesh size", [](SceneFingerprintTest& t) { t.mesh->size.y = 2.0f; }},
      {"mesh hidden", [](SceneFingerprintTest& t) { t.mesh->visible = false; }},
      {"a new mesh", [](SceneFingerprintTest& t) { t.world.CreateObject("More").AddComponent<MeshRenderer>(); }},
      {"quality", [](SceneFingerprintTest& t) { t.quality.shadows = false; }},
  };
  for (const Row& r : rows) {
    r.change(*this);
    EXPECT_TRUE(Changed()) << r.name;
    EXPECT_FALSE(Changed()) << r.name << ": still again after it";
  }
  // What a hidden mesh does shows nowhere.
  mesh->material.color.r = 0.1f;
  mesh->Object().transform.SetPosition({5, 0, 0});
  EXPECT_FALSE(Changed());
}

TEST_F(SceneFingerprintTest, LiveParticlesAndVisibleZonesMoveByThemselves) {
  ParticleSettings burst;
  burst.loop = false;
  // With no steady rate and no loop, the five burst particles are the only ones. Without spread
  // they share one lifetime, 0.2 seconds or about 12 frames, so the six frames checked first end
  // well before they die.
  burst.ratePerSecond = 0;
  burst.burst = 5;
  burst.lifetime = 0.2f;
  burst.lifetimeSpread = 0.0f;
  auto& fx = world.CreateObject("Dust").AddComponent<ParticleEffect>(burst);
  fx.Play();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Changed()) << "while the particles live, frame " << i;
  bool lastOnesGone = false;  // the frame in which the last of them died draws them away
  // Stops right after the frame that empties the list, so the flag keeps that frame's answer; the
  // limit of 30 ends the loop if the particles never die.
  for (int i = 0; i < 30 && !fx.Particles().empty(); ++i) lastOnesGone = Changed();
  ASSERT_TRUE(fx.Particles().empty());
  EXPECT_TRUE(lastOnesGone);
  EXPECT_FALSE(Changed());

  auto& zone = world.CreateObject("Zone").AddComponent<MeshRenderer>(MeshKind::Zone, Vec3(3, 0, 5));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Changed()) << "a pulsing zone, frame " << i;
  // Hiding the zone is itself one change; after it the pulse no longer counts.
  zone.visible = false;
  EXPECT_TRUE(Changed());
  EXPECT_FALSE(Changed());
}

}  // namespace
}  // namespace rr
