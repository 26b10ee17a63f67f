// Opening the rating pop-up.
#include "ui/screens/ZorRateManager.h"

#include "platform/application/Application.h"
#include "platform/core/InstanceClaim.h"
#include "ui/framework/GUIManager.h"
#include "ui/screens/Screen_RatingPopUp.h"

namespace rr {

void ZorRateManager::OnCreate() {
  // A manager that fails the claim leaves here, before its object is marked to survive scene
  // loads.
  if (!ClaimInstance(Instance, *this)) return;
  Object().SurviveSceneLoads();
}

void ZorRateManager::RateGame() {
  GUIManager* gui = GUIManager::Instance.Get();
  if (!gui) return;
  gui->OpenScreenExplicitly(ZorScreenName::RatingPopUp);
  SceneObject* panel = gui->CURRENTPANEL();
  // The pop-up is looked up on the panel that is current right after the opening; if that panel is
  // null or has another screen, RateGame ends quietly.
  auto* popUp = panel ? panel->GetComponent<Screen_RatingPopUp>() : nullptr;
  if (!popUp) return;
  std::string id = appIdentifier;
  if (id.empty())
    if (auto* app = GetWorld().GetService<Application>()) id = app->identifier;
  popUp->Show(id);
}

}  // namespace rr
