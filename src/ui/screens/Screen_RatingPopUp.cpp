// The rating pop-up's rules.
#include "ui/screens/Screen_RatingPopUp.h"

#include <algorithm>

#include "platform/application/Application.h"
#include "platform/application/Url.h"
#include "platform/core/World.h"
#include "ui/framework/GUIManager.h"

namespace rr {

void Screen_RatingPopUp::Show(const std::string& pbundleID) {
  bundleID = pbundleID;
  // A new showing starts with no stars given: Submit on an unlit row must not reuse an old count.
  starsGiven = 0;
  Clear();
}

void Screen_RatingPopUp::Clear() {
  for (auto& star : stars)
    if (auto* s = star.Get()) {
      s->sprite = starEmpty;
      s->color = colorEmpty;
    }
}

void Screen_RatingPopUp::Button_StarClicked(int starNumber) {
  Clear();
  const int lit = std::clamp(starNumber, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < lit; ++i)
    if (auto* s = stars[static_cast<size_t>(i)].Get()) {
      s->sprite = starFull;
      s->color = colorFull;
    }
  starsGiven = lit;
}

void Screen_RatingPopUp::Button_NotNowClicked() {
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
}

void Screen_RatingPopUp::Button_SubmitClicked() {
  const int given = starsGiven;
  if (auto* gui = GUIManager::Instance.Get()) gui->Back();
  if (given <= 3) return;
  if (auto* app = GetWorld().GetService<Application>()) app->OpenUrl(Url::WithValue(storePageUrlPrefix, bundleID));
}

}  // namespace rr
