/*
 * Compares models with the truck descriptions that name them and gathers the findings in a list.
 * CheckAll walks the vehicle catalogue and hands the descriptions to CheckTruck, which works out
 * the wheels' rest centres and passes them with the collider to CheckModel. CheckModel loads the
 * full and the low-detail file through ModelLoader and compares nodes and bounds in the model's
 * frame. Cargo models are just loaded, which is their whole check here.
 */
#include "content/ModelChecker.h"

#include <cstdio>
#include <set>

#include "content/CatalogueLoader.h"
#include "content/JsonReader.h"
#include "content/ModelLoader.h"
#include "content/ModelLook.h"

namespace rr {

namespace {

using Detail = ModelLoader::Detail;

std::string Point(const Vec3& v) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return s;
}

float Apart(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

// The drawn body's box in the model's frame: the Body node's triangles.
bool BodyBounds(const Model& m, Vec3& lo, Vec3& hi) {
  const int body = m.IndexOf("Body");
  if (body < 0) return false;
  const Mat4 toModel = m.ModelMatrix(body);
  // The caller passes lo and hi without values, so the first vertex has to start both corners. The
  // flag stays false for a Body without vertices, which the caller reports like a missing one.
  bool any = false;
  for (const auto& p : m.nodes[static_cast<size_t>(body)].primitives)
    for (const Vec3& v : p->positions) {
      const Vec3 q = Vec3(toModel * Vec4(v, 1.0f));
      lo = any ? glm::min(lo, q) : q;
      hi = any ? glm::max(hi, q) : q;
      any = true;
    }
  return any;
}

// `wheels` are the rest centres the file gives; `centre` and `size` its collider.
void CheckModel(const std::filesystem::path& root, const std::string& name, const std::vector<Vec3>& wheels,
                const Vec3& centre, const Vec3& size, std::vector<ContentError>& out) {
  for (const Detail detail : {Detail::Full, Detail::Low}) {
    const std::string file = ModelLoader::File(name, detail);
    const ContentResult<Model> r = ModelLoader::Load(root, name, detail);
    if (!r) {
      out.push_back(*r.error);
      continue;
    }
    const Model& m = r.value;
    auto report = [&](const std::string& field, const std::string& what) { out.emplace_back(file, field, what); };
    size_t found = 0;
    for (size_t i = 0; i < m.nodes.size(); ++i) {
      // Only parentless nodes count as wheels, so the translation compared below is already in the
      // model's frame.
      const int w = m.nodes[i].parent < 0 ? ModelLook::WheelIndex(m.nodes[i].name) : -1;
      if (w < 0) continue;
      // Counted before the range check: Wheel_0 to Wheel_4 against four wheels give one finding
      // for Wheel_4 and another for the count.
      ++found;
      if (static_cast<size_t>(w) >= wheels.size()) {
        report(m.nodes[i].name, "the file has only " + std::to_string(wheels.size()) + " wheels");
        continue;
      }
      const Vec3 at = m.nodes[i].translation;
      if (Apart(at, wheels[static_cast<size_t>(w)]) > ModelChecker::kWheelTolerance)
        report(m.nodes[i].name, "stands at " + Point(at) + ", the file's wheel " + std::to_string(w) + " rests at " +
                                    Point(wheels[static_cast<size_t>(w)]));
    }
    if (found != wheels.size())
      report("", std::to_string(found) + " wheel nodes for the file's " + std::to_string(wheels.size()) + " wheels");
    // The node's scale is read as half the collider's size: scale (1.2, 0.5, 3) stands for a box
    // of 2.4 by 1 by 6 metres.
    const ModelNode* collider = m.Find("Collider");
    if (!collider) {
      report("", "no Collider node");
    } else if (Apart(collider->translation, centre) > ModelChecker::kColliderTolerance ||
               Apart(collider->scale * 2.0f, size) > ModelChecker::kColliderTolerance) {
      report("Collider", "centre " + Point(collider->translation) + " size " + Point(collider->scale * 2.0f) +
                             ", the file's collider is centre " + Point(centre) + " size " + Point(size));
    }
    Vec3 lo, hi;
    if (!BodyBounds(m, lo, hi)) {
      report("", "no Body node with triangles");
      continue;
    }
    const Vec3 boxLo = centre - size * 0.5f, boxHi = centre + size * 0.5f;
    const float outside = ModelChecker::kBodyOutside, tol = ModelChecker::kColliderTolerance;
    // With the box's hi.x at 1.2, a mirror reaching x = 2.1 passes and one at 2.3 is reported.
    const bool sides = lo.x < boxLo.x - outside || hi.x > boxHi.x + outside || lo.z < boxLo.z - outside ||
                       hi.z > boxHi.z + outside;
    // Takes in height too. With the box's lo.x at -1.2, a body that starts at -1.1 fails, since
    // -1.2 is below -1.1 - 0.05.
    const bool inside = glm::all(glm::greaterThanEqual(boxLo, lo - tol)) && glm::all(glm::lessThanEqual(boxHi, hi + tol));
    if (sides || !inside)
      report("Body", "the drawn body " + Point(lo) + " to " + Point(hi) + " does not stand round the collider " +
                         Point(boxLo) + " to " + Point(boxHi) +
                         (sides ? " (more than 1 m out of it to a side)" : " (the collider reaches out of the body)"));
  }
}

}  // namespace

std::vector<ContentError> ModelChecker::CheckTruck(const std::filesystem::path& root,
                                                   const TruckTemplateLoader::TruckDescription& truck) {
  std::vector<ContentError> out;
  if (!truck.model.empty()) {
    std::vector<Vec3> wheels;
    // The rest centre lies one suspension rest length below the spec's position: y = 1.0 with a
    // length of 0.3 gives 0.7.
    for (const WheelSpec& w : truck.tuning.wheels) wheels.push_back(w.position - Vec3(0.0f, truck.tuning.suspensionRestLength, 0.0f));
    CheckModel(root, truck.model, wheels, truck.tuning.chassisCenter, truck.tuning.chassisSize, out);
  }
  for (size_t kind = 0; kind < truck.trailers.size(); ++kind) {
    const auto& t = truck.trailers[kind];
    // A trailer without a model skips its cargo check as well.
    if (t.model.empty()) continue;
    std::vector<Vec3> wheels;
    for (const Vec3& w : t.wheels) wheels.push_back(w - Vec3(0.0f, truck.tuning.suspensionRestLength, 0.0f));
    CheckModel(root, t.model, wheels, t.collider.center, t.collider.size, out);
    // CargoModels is asked by the trailer's index, so the order of truck.trailers decides which
    // cargo is checked.
    for (std::string_view cargo : TruckTemplateLoader::CargoModels(kind))
      for (const Detail detail : {Detail::Full, Detail::Low})
        if (const ContentResult<Model> r = ModelLoader::Load(root, cargo, detail); !r) out.push_back(*r.error);
  }
  return out;
}

std::vector<ContentError> ModelChecker::CheckAll(const std::filesystem::path& root) {
  TruckTemplateLoader trucks(root);
  const JsonReader file = JsonReader::Load(root, std::string(CatalogueLoader::VehiclesFile));
  std::vector<ContentError> out;
  // Trucks that share a trailer or cargo would repeat its findings. The error's line is the key,
  // so the first one is kept and the catalogue's order stays.
  std::set<std::string> seen;
  for (const JsonReader& v : file["vehicles"].Items())
    for (ContentError& e : CheckTruck(root, *trucks.Description(v["vehicleFile"].FileReference())))
      if (seen.insert(e.Line()).second) out.push_back(std::move(e));
  return out;
}

}  // namespace rr
