// The mesh shapes as content files name them, spelled once.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/render/MeshRenderer.h"

namespace rr::MeshNames {

inline constexpr std::array<std::pair<std::string_view, MeshKind>, 4> Parts = {{
    {"box", MeshKind::Box},
    {"cylinder", MeshKind::Cylinder},
    {"wedge", MeshKind::Wedge},
    {"sphere", MeshKind::Sphere},
}};

}  // namespace rr::MeshNames
