// Walks the canvases of a world and lays out their trees.
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace rr {
namespace {

// x -> origin + scale * x, from an object's local layout units to its canvas's units.
struct Mapping {
  Vec2 origin{0.0f};
  Vec2 scale{1.0f};
  Vec2 Apply(Vec2 p) const { return origin + scale * p; }
  // The result applies inner first and this mapping second. With origin 10, scale 2 outside and
  // origin 3, scale 4 inside, it is origin 16, scale 8: point 1 goes to 7 and then 24, the same as
  // 16 + 8 * 1.
  Mapping Then(const Mapping& inner) const { return {origin + scale * inner.origin, scale * inner.scale}; }
};

UiRect MapRect(const Mapping& m, const UiRect& r) {
  UiRect out{m.Apply(r.min), m.Apply(r.max)};
  // A negative scale mirrors the rectangle and exchanges its corners; swapping them back keeps min
  // at or below max.
  if (out.min.x > out.max.x) std::swap(out.min.x, out.max.x);
  if (out.min.y > out.max.y) std::swap(out.min.y, out.max.y);
  return out;
}

// One object's local rectangle and mapping given its parent's.
void Step(const SceneObject& obj, const UiRect& parentLocal, const Mapping& parentMap, UiRect& local, Mapping& map) {
  const auto* rt = obj.GetComponent<RectTransform>();
  // An object without a RectTransform is transparent to layout: its children see the parent's
  // rectangle and scale.
  if (!rt) {
    local = parentLocal;
    map = parentMap;
    return;
  }
  local = rt->Compute(parentLocal);
  const Vec3& s = obj.transform.LocalScale();
  const Vec2 p = rt->PivotPoint(local);
  const Vec2 sc{s.x, s.y};
  // This origin keeps the pivot in place while scaling around it. With the pivot at 50 and scale 2
  // the origin is -50, so 50 stays at 50 and 60 moves to 70.
  map = parentMap.Then(Mapping{p - sc * p, sc});
}

float GroupAlpha(const SceneObject& obj) {
  const auto* group = obj.GetComponent<CanvasGroup>();
  return group ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
}

bool IsRootCanvas(const Canvas& c) {
  for (const SceneObject* o = c.Object().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

std::vector<const Canvas*> RootCanvases(const World& world) {
  std::vector<const Canvas*> out;
  for (const Canvas* c : world.FindComponents<Canvas>())
    if (c->IsLive() && IsRootCanvas(*c)) out.push_back(c);
  // The stable sort leaves canvases with equal sortOrder in the order the world returned them.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void Visit(const SceneObject& obj, const UiRect& local, const Mapping& map, const Canvas& canvas, float ppu, int depth,
           float alpha, std::vector<UiElement>& out) {
  for (const auto& child : obj.Children()) {
    // Skipping a child here also skips everything below it.
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    UiRect childLocal;
    Mapping childMap;
    Step(*child, local, map, childLocal, childMap);
    const float childAlpha = alpha * GroupAlpha(*child);
    // Pushing the parent before descending puts its children later in the list, so they draw over
    // it.
    out.push_back({child.get(), &canvas, MapRect(childMap, childLocal), childMap.scale, ppu, depth + 1, childAlpha});
    Visit(*child, childLocal, childMap, canvas, ppu, depth + 1, childAlpha, out);
  }
}

}  // namespace

std::vector<UiElement> UiLayout::Collect(const World& world, Vec2 windowSize) {
  std::vector<UiElement> out;
  for (const Canvas* c : RootCanvases(world)) {
    const float ppu = c->ScaleFactor(windowSize);
    const UiRect rect = c->CanvasRect(windowSize);
    const float alpha = GroupAlpha(c->Object());
    out.push_back({&c->Object(), c, rect, Vec2(1.0f), ppu, 0, alpha});
    // The walk starts from the identity mapping, so the canvas object's own scale has no part in
    // the layout.
    Visit(c->Object(), rect, Mapping{}, *c, ppu, 0, alpha, out);
  }
  return out;
}

bool UiLayout::Find(const SceneObject& object, Vec2 windowSize, UiElement& out) {
  if (!object.ActiveInHierarchy()) return false;
  std::vector<const SceneObject*> chain;
  const Canvas* canvas = nullptr;
  // The walk does not stop at the first canvas: later matches overwrite earlier ones, which leaves
  // the outermost.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    chain.push_back(o);
    if (const Canvas* c = o->GetComponent<Canvas>()) canvas = c;
  }
  if (!canvas || !canvas->IsLive()) return false;
  // Drop the objects above the outermost canvas, then walk down from it.
  while (chain.back() != &canvas->Object()) chain.pop_back();
  const float ppu = canvas->ScaleFactor(windowSize);
  UiRect local = canvas->CanvasRect(windowSize);
  Mapping map;
  float alpha = GroupAlpha(*chain.back());
  // The last chain entry is the canvas itself, already covered by the starting values, so this
  // begins one before it. When the object is the canvas, the body does not run.
  for (size_t i = chain.size() - 1; i-- > 0;) {
    alpha *= GroupAlpha(*chain[i]);
    UiRect l;
    Mapping m;
    Step(*chain[i], local, map, l, m);
    local = l;
    map = m;
  }
  out = {const_cast<SceneObject*>(&object), canvas, MapRect(map, local), map.scale, ppu, static_cast<int>(chain.size()) - 1, alpha};
  return true;
}

}  // namespace rr
