// The workshop the garage's turntable stands in, "Workshop" under the showcase: the place model
// place_garage (docs/ART.md), turned so that its open front faces the menu camera and its
// turntable lies under the trucks. Only where the world draws models; a headless world keeps the
// showcase's plain floor.
#pragma once

#include <filesystem>

namespace rr {

class SceneObject;

class GarageWorkshop {
 public:
  static constexpr const char* Model = "place_garage";
  // The turntable's centre in the model's frame, where the trucks stand.
  static constexpr float TurntableZ = -15.0f;

  // The workshop under `showcase`, in place of its plain floor; null when the world draws no
  // models or the model cannot be read (logged), and the plain floor stays.
  static SceneObject* Build(SceneObject& showcase, const std::filesystem::path& contentRoot);
};

}  // namespace rr
