/*
 * Answers questions about single widgets and scene objects. Each handler resolves the request's
 * object, looks for the component it reports on, throws when that is missing, and copies the
 * component's current state into r.out. The slider and page commands can also change their widget,
 * and do so before reading it back, so their answers describe the state after the change. Whether
 * an image takes presses is decided by the handler search that the pointer commands also use.
 */
#include "app/WidgetDriveCommands.h"

#include <cfloat>
#include <nlohmann/json.hpp>

#include "app/DriveProtocol.h"
#include "app/PointerDriveCommands.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearToggle.h"

namespace rr {

namespace {

using json = nlohmann::json;
using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

json Vec(const Vec3& v) { return json::array({v.x, v.y, v.z}); }

// Whether a press there would be taken: none when no handler lies at or above the object.
json Interactable(SceneObject& object) {
  // The search skips handlers that aren't live, so null means nothing would take the press, while
  // false means a live handler was found that is not interactable at the moment.
  UiPointerHandler* h = PointerDriveCommands::HandlerAbove(object, false);
  return h ? json(h->IsInteractable()) : json(nullptr);
}

// These names are part of the protocol's answers. A new fill method needs its own case, or it
// falls through to the last return and is reported as "none".
const char* FillName(FillMethod m) {
  switch (m) {
    case FillMethod::None: return "none";
    case FillMethod::Horizontal: return "horizontal";
    case FillMethod::Vertical: return "vertical";
    case FillMethod::Radial360: return "radial";
  }
  return "none";
}

}  // namespace

void WidgetDriveCommands::AddTo(DriveProtocol& protocol) {
  protocol.Add("text", [](Request& r) {
    auto* t = r.Object().GetComponent<Text>();
    if (!t) throw DriveError("no text there");
    r.out["text"] = t->text;
    // The colour as drawn, so a blinking or alerting text shows in its answers.
    r.out["color"] = json::array({t->color.r, t->color.g, t->color.b, t->color.a});
  });
  protocol.Add("image", [](Request& r) {
    SceneObject& o = r.Object();
    auto* img = o.GetComponent<Image>();
    if (!img) throw DriveError("no image there");
    r.out["active"] = o.ActiveInHierarchy();
    r.out["sprite"] = img->sprite;
    r.out["color"] = json::array({img->color.r, img->color.g, img->color.b, img->color.a});
    r.out["fill"] = FillName(img->fillMethod);
    r.out["fillAmount"] = img->fillAmount;
    r.out["raycastTarget"] = img->raycastTarget;
    // Looks above the object as well, so a plain image inside a button reports that button's
    // state.
    r.out["interactable"] = Interactable(o);
  });
  protocol.Add("slider", [](Request& r) {
    SceneObject& o = r.Object();
    auto* s = o.GetComponent<Slider>();
    if (!s) throw DriveError("no slider there");
    // The value is handed over without checking it against the slider's own minimum and maximum;
    // the "value" answered below is what the slider holds afterwards.
    if (r.Has("value")) s->SetValue(static_cast<float>(r.Number("value", -FLT_MAX, FLT_MAX)));
    r.out["value"] = s->Value();
    r.out["min"] = s->minValue;
    r.out["max"] = s->maxValue;
    // The slider's own flag, unlike the image command's answer, which comes from the nearest press
    // handler at or above the object.
    r.out["interactable"] = s->interactable;
  });
  protocol.Add("page", [](Request& r) {
    auto* view = r.Object().GetComponent<PagedScrollView>();
    if (!view) throw DriveError("no paged view there");
    // Pages count from 0, so a view with 3 pages accepts 0 to 2.
    if (r.Has("set")) view->GoToPage(r.Int("set", 0, view->PageCount() - 1, 0));
    r.out["page"] = view->CurrentPage();
    r.out["pages"] = view->PageCount();
    r.out["settled"] = view->IsSettled();
  });
  protocol.Add("toggle", [](Request& r) {
    SceneObject& o = r.Object();
    // The game's toggles are pairs of buttons, one shown at a time; the gear toggle also says its gear.
    json shown = json::array();
    // Tells a toggle whose buttons are all hidden, which answers with an empty "shown", from an
    // object with no buttons at all, which is an error unless it has a gear toggle.
    bool any = false;
    // Looks at direct children only; a button nested deeper is not counted.
    for (auto& c : o.Children())
      if (c->GetComponent<Button>()) {
        any = true;
        if (c->ActiveInHierarchy()) shown.push_back(c->name);
      }
    auto* gear = o.GetComponent<GearToggle>();
    if (!any && !gear) throw DriveError("no toggle there");
    r.out["shown"] = shown;
    if (gear) r.out["gear"] = gear->Selected() == Gear::Reverse ? "reverse" : "forward";
  });
  protocol.Add("object", [](Request& r) {
    SceneObject& o = r.Object();
    r.out["active"] = o.ActiveInHierarchy();
    r.out["position"] = Vec(o.transform.Position());
    r.out["localPosition"] = Vec(o.transform.LocalPosition());
    r.out["rotation"] = Vec(o.transform.EulerAngles());
    r.out["scale"] = Vec(o.transform.LossyScale());
    // The length of the velocity, so direction is lost and vertical motion counts too: (3, 0, 4)
    // gives 5. Objects without a body leave "speed" out of the answer, and "kmh" is likewise left
    // out without a car controller.
    if (auto* body = o.GetComponent<RigidBody>()) r.out["speed"] = glm::length(body->Velocity());
    if (auto* car = o.GetComponent<CarController>()) r.out["kmh"] = car->ForwardSpeedKmh();
  });
}

}  // namespace rr
