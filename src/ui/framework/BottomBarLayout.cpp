/*
 * Assembles the bar as an 800 by 210 node under the canvas, copies the publisher name and search
 * prefix from the build settings onto it, and binds both buttons to the bar's own handlers.
 */
#include "ui/framework/BottomBarLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/BuildSettings.h"
#include "ui/framework/BottomBar.h"
#include "ui/framework/UiFactory.h"

namespace rr {

using F = UiFactory;

BottomBar& BottomBarLayout::Build(SceneObject& canvas, const BuildSettings& settings) {
  SceneObject& o = F::Node(canvas, "BottomBar", {0.0f, 1.0f}, {0, 0}, {800, 210});
  auto& bar = o.AddComponent<BottomBar>();
  bar.publisherName = settings.publisherName;
  bar.publisherSearchUrlPrefix = settings.publisherSearchUrlPrefix;
  F::SquareButton(o, "Settings", {0.0f, 1.0f}, {40, -40}, 130, "ui/settings")
      .AddListener(F::Call(bar, &BottomBar::Button_SettingsClicked));
  // Settings spans 40 to 170, so starting at 200 leaves a gap of 30.
  F::LabelledButton(o, "MoreGames", {0.0f, 1.0f}, {200, -40}, {360, 130}, Color::Rgb(Palette::kSecondary), "ui/play",
                    "More games", 40)
      .AddListener(F::Call(bar, &BottomBar::Button_MoreGameClicked));
  return bar;
}

}  // namespace rr
