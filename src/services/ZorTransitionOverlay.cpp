// The road overlay of the scene transition.
#include "services/ZorTransitionOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RectTransform.h"

namespace rr {

namespace {

// Distance from one dash to the next, and also the length after which OnFrame wraps the scroll.
// Ten dashes give a strip of 3000 units, which needs to be at least one pitch wider than the view
// to hide its right end while it shifts left.
constexpr float kDashPitch = 300.0f;
constexpr int kDashCount = 10;
constexpr float kRoadSpeed = 1400.0f;  // reference units a second the centre line runs by
constexpr float kTruckSpeed = 950.0f;

// The anchors are fractions of the parent. With no extra size the rectangle fills exactly that
// span, so 0 to 0.2 in y is a fifth of the height at any resolution.
SceneObject& Stretched(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
  SceneObject& o = parent.CreateChild(name);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.sizeDelta = Vec2(0.0f);
  return o;
}

SceneObject& Placed(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<RectTransform>().Place(anchor, position, size);
  return o;
}

// A clip that animates one number instead of the object's transform and passes it to SetCoverage.
// It holds the overlay through a Ref and checks it on each call, so a vanished overlay is skipped.
AnimationClip Fade(const char* name, float from, float to, float seconds, Ref<ZorTransitionOverlay> overlay) {
  AnimationClip clip;
  clip.name = name;
  clip.animatePosition = false;
  clip.animateRotation = false;
  clip.smooth = true;
  AnimationKey a, b;
  a.time = 0.0f;
  a.value = from;
  b.time = seconds;
  b.value = to;
  clip.keys = {a, b};
  clip.applyValue = [overlay](float v) {
    if (auto* o = overlay.Get()) o->SetCoverage(v);
  };
  return clip;
}

}  // namespace

ZorTransitionOverlay& ZorTransitionOverlay::Build(SceneObject& loaderObject, Animator& animator) {
  // Above every screen and bar.
  loaderObject.AddComponent<Canvas>().sortOrder = 1000;
  auto& overlay = loaderObject.AddComponent<ZorTransitionOverlay>();
  // Keeps each image's own alpha in the list that SetCoverage scales; an image added without this
  // would not fade with the rest. Raycasts are off so that the overlay takes no clicks from the
  // screens below.
  auto tint = [&overlay](SceneObject& o, Color c, std::string sprite = {}) -> Image& {
    Image& img = o.AddComponent<Image>(c, std::move(sprite));
    img.raycastTarget = false;
    img.cornerRadius = 0.0f;
    overlay.tinted.push_back({Ref<Image>(img), c.a});
    return img;
  };

  SceneObject& road = Stretched(loaderObject, "Road", Vec2(0.0f), Vec2(1.0f));
  tint(road, Color::Rgb(Palette::kTarmac));
  // Verges and the hard shoulder's edge lines.
  tint(Stretched(road, "VergeTop", Vec2(0.0f, 0.0f), Vec2(1.0f, 0.2f)), Color::Rgb(Palette::kVerge));
  tint(Stretched(road, "VergeBottom", Vec2(0.0f, 0.8f), Vec2(1.0f, 1.0f)), Color::Rgb(Palette::kVerge));
  tint(Stretched(road, "EdgeTop", Vec2(0.0f, 0.22f), Vec2(1.0f, 0.235f)), Color::Rgb(Palette::kRoadEdge));
  tint(Stretched(road, "EdgeBottom", Vec2(0.0f, 0.765f), Vec2(1.0f, 0.78f)), Color::Rgb(Palette::kRoadEdge));
  SceneObject& dashes = Placed(road, "CentreLine", Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(kDashPitch * kDashCount, 22.0f));
  // Pivot on the left end, so the anchored x is where the strip begins and scrolling runs from 0
  // down towards -300.
  dashes.GetComponent<RectTransform>()->pivot = Vec2(0.0f, 0.5f);
  for (int i = 0; i < kDashCount; ++i) {
    // Dash 0 spans 40 to 210 and dash 1 spans 340 to 510, leaving gaps of 130.
    SceneObject& dash = Placed(dashes, "Dash", Vec2(0.0f, 0.5f), Vec2(i * kDashPitch + 40.0f, 0.0f), Vec2(170.0f, 22.0f));
    dash.GetComponent<RectTransform>()->pivot = Vec2(0.0f, 0.5f);
    tint(dash, Color::Rgb(Palette::kAccent));
  }
  SceneObject& truck = Placed(road, "Truck", Vec2(0.0f, 0.62f), Vec2(-300.0f, 0.0f), Vec2(300.0f, 190.0f));
  tint(truck, Color::Rgb(Palette::kWhite), "ui/truck").preserveAspect = true;

  overlay.road = road;
  overlay.dashes = dashes;
  overlay.truck = truck;
  // Stays hidden until SetCoverage receives a value above 0.
  road.SetActive(false);

  const Ref<ZorTransitionOverlay> self(overlay);
  AnimationClip in = Fade("TransitionIn", 0.0f, 1.0f, kFadeInSeconds, self);
  in.startOn = AnimationClip::StartOn::Trigger;
  // Has to match ZorSceneLoader::kStartTrigger, or a load would wait out its delay with no
  // overlay.
  in.parameter = "start";
  animator.AddClip(std::move(in));
  // A scene that arrives through a transition starts covered and fades the road away.
  AnimationClip out = Fade("TransitionOut", 1.0f, 0.0f, kFadeOutSeconds, self);
  out.startOn = AnimationClip::StartOn::Trigger;
  // Has to match ZorSceneLoader::kEndTrigger, which the next scene's loader sets on arrival.
  out.parameter = "end";
  animator.AddClip(std::move(out));
  return overlay;
}

// Scales from the stored alphas, not the current colours, so repeated calls do not compound: at
// 0.5 an opaque image gets alpha 0.5.
void ZorTransitionOverlay::SetCoverage(float value) {
  coverage = std::clamp(value, 0.0f, 1.0f);
  if (auto* r = road.Get()) r->SetActive(coverage > 0.0f);
  for (auto& t : tinted)
    if (auto* img = t.image.Get()) img->color.a = t.alpha * coverage;
}

// Moves the dashes and the truck by real time, so they also run in a frozen world. Travel returns
// to 0 while nothing is covered, so each transition starts with the truck off the left edge.
void ZorTransitionOverlay::OnFrame() {
  if (coverage <= 0.0f) {
    travelled = 0.0f;
    return;
  }
  travelled += GetWorld().time.realDeltaTime;
  // After 0.25 s the strip has run 350 units and sits at -50. The wrap is invisible because the
  // dashes repeat every 300 units.
  if (auto* d = dashes.Get())
    if (auto* rt = d->GetComponent<RectTransform>())
      rt->SetAnchoredPosition(Vec2(-std::fmod(travelled * kRoadSpeed, kDashPitch), 0.0f));
  if (auto* t = truck.Get())
    if (auto* rt = t->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Vec2(-300.0f + travelled * kTruckSpeed, 0.0f));
}

}  // namespace rr
