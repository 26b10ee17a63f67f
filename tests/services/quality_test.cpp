// The quality controller: sets the quality level once at start (3, or the command line's), keeps
// across scene loads, and a second controller stays out of the way.
#include <gtest/gtest.h>

#include <memory>

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "services/ZorQualityLevelController.h"

namespace rr {
namespace {

class QualityController : public ::testing::Test {
 protected:
  QualityController() {
    for (const char* name : {"Very Low", "Low", "Medium", "High", "Very High"}) {
      QualityLevel q;
      q.name = name;
      app->qualityLevels.push_back(q);
    }
    app->qualityLevels.erase(app->qualityLevels.begin());  // the built-in single level
    world.SetService<Application>(app);
    auto build = [](World& w) { w.CreateObject("Quality").AddComponent<ZorQualityLevelController>(); };
    world.RegisterScene("MainMenu", build);
    world.RegisterScene("GamePlay", build);
  }
  ~QualityController() override { ZorQualityLevelController::Instance = nullptr; }

  World world;
  std::shared_ptr<Application> app = std::make_shared<Application>(&world);
};

TEST_F(QualityController, SetsLevelThreeWithItsExpensiveChangesOnce) {
  app->SetQualityLevel(0, true);
  world.LoadScene("MainMenu");
  EXPECT_EQ(app->qualityLevel, 3);
  EXPECT_EQ(app->expensiveQualityLevel, 3);
  EXPECT_EQ(app->Quality().name, "High");
  ZorQualityLevelController* first = ZorQualityLevelController::Instance.Get();
  ASSERT_NE(first, nullptr);

  // Changed later (a settings screen): the next scene's controller does not set it again.
  app->SetQualityLevel(1, false);
  world.LoadScene("GamePlay");
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(ZorQualityLevelController::Instance.Get(), first) << "the first survives, the second goes";
  EXPECT_EQ(world.FindComponents<ZorQualityLevelController>().size(), 1u);
  EXPECT_EQ(app->qualityLevel, 1);
  EXPECT_EQ(app->expensiveQualityLevel, 3) << "a cheap change leaves multisampling and filtering alone";
}

TEST_F(QualityController, TheCommandLineChoiceWinsAndIsClampedToTheLevelsThereAre) {
  struct Row {
    int asked, expected;
  };
  for (const Row& r : {Row{0, 0}, Row{4, 4}, Row{9, 4}}) {
    ZorQualityLevelController::Instance = nullptr;
    app->qualityOverride = r.asked;
    world.LoadScene("MainMenu");
    EXPECT_EQ(app->qualityLevel, r.expected) << r.asked;
    EXPECT_EQ(&app->Quality(), &app->qualityLevels[static_cast<size_t>(r.expected)]);
  }
}

}  // namespace
}  // namespace rr
