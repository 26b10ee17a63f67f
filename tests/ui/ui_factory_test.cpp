// Binding a button (or a slider) to a screen's method: the bound arguments reach the method, what
// the widget passes is dropped, and once the screen is destroyed a press reaches nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "ui/framework/UiFactory.h"

namespace rr {
namespace {

class Tally : public Component {
 public:
  std::vector<int>* seen = nullptr;
  void Add(int n) { seen->push_back(n); }
  void Ping() { seen->push_back(0); }
};

TEST(UiFactoryCall, PassesTheBoundArgumentsAndStopsWithItsTarget) {
  World world;
  std::vector<int> seen;
  SceneObject& screen = world.CreateObject("Screen");
  Tally& tally = screen.AddComponent<Tally>();
  tally.seen = &seen;
  Button& plus = world.CreateObject("Plus").AddComponent<Button>();
  plus.AddListener(UiFactory::Call(tally, &Tally::Add, 3));
  plus.AddListener(UiFactory::Call(tally, &Tally::Ping));
  // A slider hands its value over; the bound call does not take it.
  std::function<void(float)> changed = UiFactory::Call(tally, &Tally::Add, 7);

  ASSERT_TRUE(plus.Click());
  changed(0.25f);
  EXPECT_EQ(seen, (std::vector<int>{3, 0, 7}));

  world.Destroy(screen);
  world.FlushDestroys();
  ASSERT_TRUE(plus.Click()) << "the button itself lives on";
  changed(0.5f);
  EXPECT_EQ(seen, (std::vector<int>{3, 0, 7})) << "a press after the screen is gone reached it";
}

}  // namespace
}  // namespace rr
