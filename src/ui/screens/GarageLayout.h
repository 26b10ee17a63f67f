// Builds the garage screen in code under a canvas, and its showcase in the 3D scene behind it: a
// turntable with one display truck per catalogue entry, turned by dragging through the menu
// camera's MoveCamera; the menu shows the selected truck on it. The info and bars sit left, the arrows flank the truck, the main action
// (buy while locked, let's go while owned) bottom right.
#pragma once

#include <vector>

#include "platform/core/ObjectTemplate.h"

namespace rr {

class MenuKeys;
class SceneObject;
class Screen_Garage;
class World;

class GarageLayout {
 public:
  static Screen_Garage& Build(SceneObject& canvas, MenuKeys& keys);
  // The showcase, "GarageShowcase": a plain floor and the turntable with one display truck per
  // template in catalogue order, handed to the garage screen; `camera` gets the garage's orbit and
  // the menu's drift (MenuShowcase). The scene puts the workshop around it.
  static SceneObject& BuildShowcase(World& world, SceneObject& camera, const std::vector<ObjectTemplate>& displayTrucks,
                            Screen_Garage& garage);
};

}  // namespace rr
