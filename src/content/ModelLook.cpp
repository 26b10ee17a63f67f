/*
 * Turns a Model's flat node list into a tree of scene objects. Build walks the root nodes and
 * hands each either to AddNode, which makes an object with its renderers, or, for a wheel,
 * straight to AddChildren, which hangs the node's children on an object that already exists.
 * AddNode and AddChildren then call each other down the parent links. Fits has to pass first,
 * since Build indexes the wheels unchecked.
 */
#include "content/ModelLook.h"

#include <charconv>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace rr {

namespace {

}  // namespace

// Lamps glow a little always, as the truck files' lamps did.
Material ModelLook::SurfaceMaterial(const ModelPrimitive& p) {
  Material m;
  switch (p.surface) {
    case ModelSurface::Paint: m.shininess = 0.3f; break;
    case ModelSurface::Metal: m.shininess = 0.75f; break;
    case ModelSurface::Glass: m.shininess = 0.95f; break;
    case ModelSurface::Lamp: {
      m.shininess = 0.2f;
      Vec4 sum(0.0f);
      for (const Vec4& c : p.colors) sum += c;
      // The mean vertex colour, dimmed to 0.45, becomes the glow: a red channel averaging 0.8
      // gives 0.36. With no colours, white stands in, which also avoids dividing by zero.
      const Vec4 mean = p.colors.empty() ? Vec4(1.0f) : sum / static_cast<float>(p.colors.size());
      m.emissive = Color{mean.r * 0.45f, mean.g * 0.45f, mean.b * 0.45f, 1.0f};
      break;
    }
  }
  return m;
}

namespace {

bool Skipped(std::string_view name) {
  return name.starts_with("Collider") || name.starts_with("ExhaustTip_");
}

// Finds children by scanning the whole list for their parent index. A skipped node takes its whole
// subtree with it, because the recursion never enters it.
void AddChildren(const Model& model, int node, SceneObject& parent, bool castShadow) {
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (model.nodes[i].parent == node && !Skipped(model.nodes[i].name))
      ModelLook::AddNode(model, static_cast<int>(i), parent, castShadow);
}

}  // namespace

// The whole rest of the name must be digits: "Wheel_2" gives 2, while "Wheel_2b" stops short of
// the end and gives -1. Callers test for >= 0.
int ModelLook::WheelIndex(std::string_view name) {
  constexpr std::string_view prefix = "Wheel_";
  if (!name.starts_with(prefix)) return -1;
  name.remove_prefix(prefix.size());
  int i = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), i);
  return ec == std::errc() && end == name.data() + name.size() ? i : -1;
}

SceneObject& ModelLook::AddNode(const Model& model, int node, SceneObject& parent, bool castShadow) {
  const ModelNode& n = model.nodes[static_cast<size_t>(node)];
  SceneObject& o = parent.CreateChild(n.name);
  o.transform.SetLocalPosition(n.translation);
  o.transform.SetLocalRotation(n.rotation);
  o.transform.SetLocalScale(n.scale);
  for (const auto& p : n.primitives) {
    auto& mr = o.AddComponent<MeshRenderer>(MeshKind::Model, Vec3(1.0f), SurfaceMaterial(*p));
    mr.model = p;
    mr.castShadow = castShadow;
  }
  AddChildren(model, node, o, castShadow);
  return o;
}

bool ModelLook::Fits(const Model& model, size_t wheels) {
  for (const ModelNode& n : model.nodes) {
    const int w = n.parent < 0 ? WheelIndex(n.name) : -1;
    if (w >= 0 && static_cast<size_t>(w) >= wheels) return false;
  }
  return true;
}

void ModelLook::Build(const Model& model, SceneObject& parent, const std::vector<SceneObject*>& wheels, bool castShadow) {
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    if (n.parent >= 0 || Skipped(n.name)) continue;
    // Only the wheel node's children are built; its own transform is not applied, as wheels[w]
    // supplies the place they hang from.
    if (const int w = WheelIndex(n.name); w >= 0) AddChildren(model, static_cast<int>(i), *wheels[static_cast<size_t>(w)], castShadow);
    else AddNode(model, static_cast<int>(i), parent, castShadow);
  }
}

}  // namespace rr
