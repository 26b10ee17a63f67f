// Mesh placement and the fixed look of zone marks.
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace rr {

std::string_view ZoneMarkName(ZoneMark mark) {
  switch (mark) {
    case ZoneMark::None: return "None";
    case ZoneMark::Finish: return "Finish";
    case ZoneMark::Fail: return "Fail";
    case ZoneMark::Loader: return "Loader";
    case ZoneMark::Load: return "Load";
    case ZoneMark::FuelStation: return "FuelStation";
    case ZoneMark::FuelTank: return "FuelTank";
    case ZoneMark::Parking: return "Parking";
  }
  // Reached only when `mark` holds a value outside the listed kinds, since each enumerator returns
  // above.
  return "None";
}

Color ZoneMarkColor(ZoneMark mark) {
  switch (mark) {
    case ZoneMark::Finish: return Color::Rgb(0x2ecc40);
    case ZoneMark::Fail: return Color::Rgb(0xd81e28);  // the hazard red
    case ZoneMark::Loader: return Color::Rgb(0x1e90ff);
    case ZoneMark::Load: return Color::Rgb(0xff9f0a);
    case ZoneMark::FuelStation: return Color::Rgb(0xffd60a);
    case ZoneMark::FuelTank: return Color::Rgb(0xbf5af2);
    case ZoneMark::Parking: return Color::Rgb(0xffffff);
    // None shares white with Parking, so the colour alone does not tell the two apart.
    case ZoneMark::None: break;
  }
  return Color::Rgb(0xffffff);
}

Mat4 MeshRenderer::MeshMatrix() const {
  Mat4 m = GetTransform().WorldMatrix();
  // Each step multiplies on the right, so a vertex meets them in reverse: size, rotation, offset,
  // then the object's matrix. The offset is therefore not stretched by size: with size {2, 1, 1},
  // offset {0, 1, 0} and no rotation, (0.5, 0, 0) becomes (1, 1, 0) in the object's frame.
  m = glm::translate(m, offset);
  m = m * glm::mat4_cast(QuatFromEuler(rotation));
  return glm::scale(m, size);
}

}  // namespace rr
