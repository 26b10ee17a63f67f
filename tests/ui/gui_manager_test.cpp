// The screen manager: which screens it collects, what the stack shows after each operation, and
// which screens' on-show logic runs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/ZorScreen.h"

namespace rr {
namespace {

// Counts a screen's showings: its on-show logic.
class ShowCounter : public Component {
 public:
  int shows = 0;
  int hides = 0;
  void OnActivate() override { ++shows; }
  void OnDeactivate() override { ++hides; }
};

struct ScreenRow {
  std::string object;
  ZorScreenName name;
  bool fullScreen;
  bool firstScreen;
};

class GUIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto app = std::make_shared<Application>(&world);
    app->targetFrameRate = 0;
    world.SetService<Application>(app);
  }

  // A scene with one canvas holding `screens` (built inactive, as a scene does) and the manager;
  // runs the first frame so the manager has started.
  void Build(const std::vector<ScreenRow>& screens) {
    world.RegisterScene("Test", [screens](World& w) {
      auto& canvas = w.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      for (const auto& s : screens) {
        auto& o = canvas.CreateChild(s.object);
        o.AddComponent<ZorScreen>(s.name, s.fullScreen, s.firstScreen);
        o.AddComponent<ShowCounter>();
        o.SetActive(false);
      }
      w.CreateObject("GUIManager").AddComponent<GUIManager>();
    });
    world.LoadScene("Test");
    world.AdvanceFrames(1);
    ASSERT_TRUE(GUIManager::Instance);
  }

  GUIManager& Gui() { return *GUIManager::Instance; }
  SceneObject& Screen(const std::string& object) { return *world.Find("Canvas/" + object); }
  ShowCounter& Counter(const std::string& object) { return *Screen(object).GetComponent<ShowCounter>(); }

  // The stack bottom first, as object names joined by commas.
  std::string Stack() {
    std::string out;
    for (auto& r : Gui().NavPanel()) out += (out.empty() ? "" : ",") + r->name;
    return out;
  }
  // The shown screens in collection order.
  std::string Visible() {
    std::string out;
    for (auto& r : Gui().Panels())
      if (r->ActiveSelf()) out += (out.empty() ? "" : ",") + r->name;
    return out;
  }

  World world;
};

const std::vector<ScreenRow> kMenu = {
    {"Main", ZorScreenName::Main, true, true},
    {"Garage", ZorScreenName::Garage, true, false},
    {"Settings", ZorScreenName::Settings, false, false},
    {"Avatar", ZorScreenName::Avatar, false, false},
};

TEST_F(GUIManagerTest, CollectsOnlyDirectChildrenOfActiveCanvasesAndSetsTheFrameRate) {
  world.RegisterScene("Test", [](World& w) {
    auto& first = w.CreateObject("First");
    first.AddComponent<Canvas>();
    first.CreateChild("A").AddComponent<ZorScreen>(ZorScreenName::Main, true, true);
    first.CreateChild("NotAScreen");
    // A screen inside a screen is part of its parent's look, not a screen of its own.
    first.Find("A")->CreateChild("Nested").AddComponent<ZorScreen>(ZorScreenName::Settings, false);
    auto& off = w.CreateObject("Hidden canvas");
    off.AddComponent<Canvas>();
    off.CreateChild("C").AddComponent<ZorScreen>(ZorScreenName::Avatar, false);
    off.SetActive(false);
    auto& second = w.CreateObject("Second");
    second.AddComponent<Canvas>();
    second.CreateChild("B").AddComponent<ZorScreen>(ZorScreenName::Garage, true);
    w.CreateObject("GUIManager").AddComponent<GUIManager>();
  });
  world.LoadScene("Test");
  world.AdvanceFrames(1);

  std::vector<std::string> names;
  for (auto& p : Gui().Panels()) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(world.GetService<Application>()->targetFrameRate, 60);
  // Only the first screen is shown after start, the rest of the collected ones are hidden.
  EXPECT_TRUE(world.Find("First/A")->ActiveSelf());
  EXPECT_FALSE(world.Find("Second/B")->ActiveSelf());
}

TEST_F(GUIManagerTest, StartShowsOnlyTheFirstScreen) {
  Build(kMenu);
  EXPECT_EQ(Stack(), "Main");
  EXPECT_EQ(Visible(), "Main");
  EXPECT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::Main);
  EXPECT_EQ(Counter("Main").shows, 1);
}

TEST_F(GUIManagerTest, SceneWithoutAFirstScreenStartsEmpty) {
  Build({{"Main", ZorScreenName::Main, true, false}, {"Garage", ZorScreenName::Garage, true, false}});
  EXPECT_EQ(Stack(), "");
  EXPECT_EQ(Visible(), "");
  EXPECT_EQ(Gui().CURRENTPANEL(), nullptr);
  // Nothing to open over: opening by name does nothing on an empty stack.
  Gui().OpenScreenExplicitly(ZorScreenName::Garage);
  EXPECT_EQ(Stack(), "");
  EXPECT_EQ(Counter("Garage").shows, 0);
}

// A script of operations on the menu screens and what must hold after it.
struct StackCase {
  const char* label;
  // Space separated: "open:<Name>" (OpenScreenExplicitly), "push:<object>" (OpenScreen),
  // "back", "clear", "start", "hide", "show".
  const char* script;
  const char* stack;
  const char* visible;
  // On-show runs per screen since the scene started ("Main=1,...").
  const char* shows;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.label << ": " << c.script; }

class GUIManagerStackTest : public GUIManagerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(GUIManagerStackTest, ScriptLeavesTheExpectedStack) {
  Build(kMenu);
  std::istringstream ops(GetParam().script);
  for (std::string op; ops >> op;) {
    if (op.rfind("open:", 0) == 0) {
      auto name = ZorScreenNameFromString(op.substr(5));
      ASSERT_TRUE(name) << op;
      Gui().OpenScreenExplicitly(*name);
    } else if (op.rfind("push:", 0) == 0) {
      Gui().OpenScreen(Screen(op.substr(5)));
    } else if (op == "back") {
      Gui().Back();
    } else if (op == "clear") {
      Gui().clearStack();
    } else if (op == "start") {
      Gui().StartGUI();
    } else if (op == "hide") {
      Gui().hideCurrentPanel();
    } else if (op == "show") {
      Gui().showCurrentPanel();
    } else {
      FAIL() << "unknown op " << op;
    }
  }
  EXPECT_EQ(Stack(), GetParam().stack);
  EXPECT_EQ(Visible(), GetParam().visible);
  std::string shows;
  for (const auto& s : kMenu)
    shows += (shows.empty() ? "" : ",") + s.object + "=" + std::to_string(Counter(s.object).shows);
  EXPECT_EQ(shows, GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(
    Stack, GUIManagerStackTest,
    ::testing::Values(
        StackCase{"PopUpKeepsPageShown", "open:Settings", "Main,Settings", "Main,Settings",
                  "Main=1,Garage=0,Settings=1,Avatar=0"},
        StackCase{"BackFromPopUpDoesNotReshowPage", "open:Settings back", "Main", "Main",
                  "Main=1,Garage=0,Settings=1,Avatar=0"},
        StackCase{"FullScreenHidesPage", "open:Garage", "Main,Garage", "Garage", "Main=1,Garage=1,Settings=0,Avatar=0"},
        StackCase{"BackFromFullScreenReshowsPage", "open:Garage back", "Main", "Main",
                  "Main=2,Garage=1,Settings=0,Avatar=0"},
        StackCase{"PopUpOverFullScreenPage", "open:Garage open:Avatar", "Main,Garage,Avatar", "Garage,Avatar",
                  "Main=1,Garage=1,Settings=0,Avatar=1"},
        StackCase{"OpeningTheTopAgainDoesNothing", "open:Garage open:Garage", "Main,Garage", "Garage",
                  "Main=1,Garage=1,Settings=0,Avatar=0"},
        StackCase{"OpeningTheTopPopUpAgainDoesNothing", "open:Settings open:Settings", "Main,Settings",
                  "Main,Settings", "Main=1,Garage=0,Settings=1,Avatar=0"},
        StackCase{"ScreenLowerOnTheStackIsPushedAgain", "open:Garage open:Main", "Main,Garage,Main", "Main",
                  "Main=2,Garage=1,Settings=0,Avatar=0"},
        // The second push hides the full-screen top, which is Garage itself, and shows it again.
        StackCase{"PushByObjectHasNoTopCheck", "push:Garage push:Garage", "Main,Garage,Garage", "Garage",
                  "Main=1,Garage=2,Settings=0,Avatar=0"},
        StackCase{"BackOnTheLastScreenLeavesNothing", "back", "", "", "Main=1,Garage=0,Settings=0,Avatar=0"},
        StackCase{"BackOnAnEmptyStackDoesNothing", "back back", "", "", "Main=1,Garage=0,Settings=0,Avatar=0"},
        StackCase{"NothingOpensByNameOnAnEmptyStack", "back open:Garage", "", "",
                  "Main=1,Garage=0,Settings=0,Avatar=0"},
        StackCase{"PushByObjectRefillsAnEmptyStack", "back push:Garage", "Garage", "Garage",
                  "Main=1,Garage=1,Settings=0,Avatar=0"},
        StackCase{"ClearHidesEveryStackedScreen", "open:Garage open:Avatar clear", "", "",
                  "Main=1,Garage=1,Settings=0,Avatar=1"},
        StackCase{"StartGoesBackToTheFirstScreen", "open:Garage open:Avatar start", "Main", "Main",
                  "Main=2,Garage=1,Settings=0,Avatar=1"},
        StackCase{"HideKeepsTheScreenOnTheStack", "open:Garage hide", "Main,Garage", "", "Main=1,Garage=1,Settings=0,Avatar=0"},
        StackCase{"ShowBringsTheTopBack", "open:Garage hide show", "Main,Garage", "Garage",
                  "Main=1,Garage=2,Settings=0,Avatar=0"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(GUIManagerTest, OpeningIsSynchronousSoCallersReachTheNewScreen) {
  Build(kMenu);
  Gui().OpenScreenExplicitly(ZorScreenName::Garage);
  ASSERT_NE(Gui().CURRENTPANEL(), nullptr);
  EXPECT_EQ(Gui().CURRENTPANEL(), &Screen("Garage"));
  EXPECT_EQ(Gui().CURRENTSCREENNAME(), ZorScreenName::Garage);
  EXPECT_TRUE(Screen("Garage").ActiveSelf());
}

TEST_F(GUIManagerTest, DuplicateDestroysItselfAndTheNextSceneTakesOver) {
  Build(kMenu);
  Ref<GUIManager> first = GUIManager::Instance;
  Gui().OpenScreenExplicitly(ZorScreenName::Garage);

  // A second manager in the same scene leaves the first in charge and its stack untouched.
  auto& dup = world.CreateObject("Another manager");
  dup.AddComponent<GUIManager>();
  Ref<SceneObject> dupRef(dup);
  world.AdvanceFrames(1);
  EXPECT_FALSE(dupRef);
  EXPECT_EQ(GUIManager::Instance.Get(), first.Get());
  EXPECT_EQ(Stack(), "Main,Garage");
  EXPECT_EQ(Visible(), "Garage");

  // Reloading the scene destroys the old manager with it; the new one registers and starts over.
  world.LoadScene("Test");
  world.AdvanceFrames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(GUIManager::Instance);
  EXPECT_EQ(Stack(), "Main");
}

}  // namespace
}  // namespace rr
