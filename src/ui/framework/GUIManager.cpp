// The screen manager: collection, the navigation stack and its show/hide rules.
#include "ui/framework/GUIManager.h"
#include "ui/framework/SaveNoticeLine.h"

#include <string>

#include "platform/application/Application.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/LevelScreens.h"

namespace rr {

namespace {
void Show(const Ref<SceneObject>& screen) {
  if (auto* o = screen.Get()) o->SetActive(true);
}
void Hide(const Ref<SceneObject>& screen) {
  if (auto* o = screen.Get()) o->SetActive(false);
}
}  // namespace

ZorScreen* GUIManager::ScreenOf(const SceneObject* object) {
  return object ? object->GetComponent<ZorScreen>() : nullptr;
}

void GUIManager::OnCreate() {
  if (!ClaimInstance(Instance, *this)) return;
  registered = true;
  // The level controller of this world reaches the screens through this.
  LevelScreens::Install(GetWorld());
  CollectPanels();
  if (auto* app = GetWorld().GetService<Application>()) app->targetFrameRate = 60;
}

void GUIManager::CollectPanels() {
  panels.clear();
  // Only direct children of a canvas are screens: a screen's own widgets may carry screens of
  // their own look without being navigable.
  for (Canvas* canvas : GetWorld().FindComponents<Canvas>()) {
    for (const auto& child : canvas->Object().Children())
      if (ScreenOf(child.get())) panels.emplace_back(child.get());
  }
}

void GUIManager::OnStart() {
  // A duplicate waits for its deferred destruction and must not touch the scene's screens.
  if (!registered) return;
  StartGUI();
  const auto canvases = GetWorld().FindComponents<Canvas>();
  if (!canvases.empty()) SaveNoticeLine::AddTo(canvases.front()->Object());
}

void GUIManager::StartGUI() {
  for (auto& p : panels) Hide(p);
  navPanel.clear();
  for (auto& p : panels) {
    if (auto* s = ScreenOf(p.Get()); s && s->firstScreen) {
      navPanel.push_back(p);
      break;
    }
  }
  showCurrentPanel();
}

SceneObject* GUIManager::FindPanel(ZorScreenName name) const {
  for (auto& p : panels)
    if (auto* s = ScreenOf(p.Get()); s && s->screenName == name) return p.Get();
  return nullptr;
}

void GUIManager::OpenScreen(SceneObject& screen) {
  ZorScreen* marker = ScreenOf(&screen);
  if (!marker) {
    GetWorld().log.Error("OpenScreen: \"" + screen.name + "\" is not a screen");
    return;
  }
  // The collected screen of that name is the one pushed; a stray object of the same name that the
  // manager never collected falls back to itself.
  SceneObject* found = FindPanel(marker->screenName);
  if (!found) found = &screen;
  if (marker->fullScreen) hideCurrentPanel();
  navPanel.emplace_back(found);
  showCurrentPanel();
}

void GUIManager::OpenScreenExplicitly(ZorScreenName name) {
  SceneObject* found = FindPanel(name);
  if (!found) {
    GetWorld().log.Warning("OpenScreenExplicitly: no screen " + std::string(ZorScreenNameToString(name)) +
                           " in this scene");
    return;
  }
  if (navPanel.empty()) return;
  const SceneObject* top = CURRENTPANEL();
  if (top && top->name == found->name) return;
  OpenScreen(*found);
}

void GUIManager::Back() {
  if (navPanel.empty()) return;
  Ref<SceneObject> top = navPanel.back();
  navPanel.pop_back();
  Hide(top);
  showCurrentPanel();
}

void GUIManager::showCurrentPanel() {
  if (!navPanel.empty()) Show(navPanel.back());
}

void GUIManager::hideCurrentPanel() {
  if (!navPanel.empty()) Hide(navPanel.back());
}

void GUIManager::clearStack() {
  for (auto it = navPanel.rbegin(); it != navPanel.rend(); ++it) Hide(*it);
  navPanel.clear();
}

SceneObject* GUIManager::CURRENTPANEL() const { return navPanel.empty() ? nullptr : navPanel.back().Get(); }

ZorScreenName GUIManager::CURRENTSCREENNAME() const {
  if (auto* s = ScreenOf(CURRENTPANEL())) return s->screenName;
  return ZorScreenName::Main;
}

}  // namespace rr
