// Draws a simple mesh at its object's pose: the desktop renderer walks every live MeshRenderer of
// the world each frame. Trucks, props, roads, zones, arrows and coins are all built from these.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace rr {

enum class MeshKind {
  Box,       // size = full extents x, y, z
  Cylinder,  // axis along local Y; size.x and size.z are the diameters, size.y the height
  Plane,     // flat on local XZ, facing +Y; size.x by size.z (size.y unused)
  Wedge,     // a box whose top slopes down from the back (-Z, full height) to the front (+Z, zero)
  Sphere,    // size = diameters
  Arrow,     // a flat arrow on local XZ pointing +Z, size.x wide and size.z long, size.y thick
  Zone,      // a parking box painted on the ground: outline and the mark of its kind (zoneMark)
  Model,     // one primitive of a model (`model`), in its own metres: size, offset and rotation apply
};

// The kind of a zone, drawn as a mark inside its parking box. Each kind has its own shape as well
// as its own colour so that players who cannot tell the colours apart still read them.
enum class ZoneMark {
  None,
  Finish,       // chequered flag
  Fail,         // cross
  Loader,       // hook (couple a trailer)
  Load,         // crate (take on cargo)
  FuelStation,  // fuel pump
  FuelTank,     // drop (deliver fuel)
  Parking,      // letter P
};

std::string_view ZoneMarkName(ZoneMark mark);
// The mark's own colour (used for the box outline too unless the material overrides it).
Color ZoneMarkColor(ZoneMark mark);

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshKind mesh, Vec3 size, Material material = {}) : mesh(mesh), size(size), material(std::move(material)) {}

  MeshKind mesh = MeshKind::Box;
  Vec3 size{1.0f};
  // Centre of the mesh in the object's local frame (so a wheel's pivot can sit at its axle etc.).
  Vec3 offset{0.0f};
  // Extra local rotation of the mesh, Euler degrees (a cylinder lying as a wheel: {0, 0, 90}).
  Vec3 rotation{0.0f};
  Material material;
  // Hidden renderers are skipped; the object and its other components carry on.
  bool visible = true;
  // A soft dark blob under the mesh on the ground (bodies, trucks, props).
  bool castShadow = false;
  // Metres from the eye to the mesh's nearest part past which it is not drawn (0: no limit); the
  // roadside's merged cells of small props stop at about 120 m.
  float drawDistance = 0.0f;
  // Only for MeshKind::Zone.
  ZoneMark zoneMark = ZoneMark::None;
  // Only for MeshKind::Model: the triangles drawn, with their vertex colours (tinted by the
  // material's colour). Shared by every renderer of the same part; the desktop uploads it once.
  std::shared_ptr<const ModelPrimitive> model;

  // World matrix of the mesh: the object's world matrix, then offset, rotation and size.
  Mat4 MeshMatrix() const;
};

}  // namespace rr
