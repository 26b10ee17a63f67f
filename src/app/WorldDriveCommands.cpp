/*
 * Describes the scene tree and the scene change state to a driver without altering either. The
 * handlers walk the world's live objects at the time of the request and copy names into JSON, so
 * an answer holds no reference to the scene. Component classes are named from their runtime type,
 * which spares each class from having to register a name.
 */
#include "app/WorldDriveCommands.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>

#include "app/DriveProtocol.h"
#include "platform/core/World.h"
#include "services/ZorSceneLoader.h"

namespace rr {

namespace {

using json = nlohmann::json;
using Request = DriveProtocol::Request;

// A component's class as a reader knows it: "CarController", not a mangled name.
std::string ComponentName(const Component& c) {
  // Component is polymorphic, so typeid through the reference gives the object's actual class, not
  // the base.
  const char* mangled = typeid(c).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  // The demangler allocates its result with malloc, so free must release it, after the copy into
  // name; on failure the pointer is null and free does nothing.
  std::free(plain);
  if (name.rfind("rr::", 0) == 0) name.erase(0, 4);
  return name;
}

}  // namespace

void WorldDriveCommands::AddTo(DriveProtocol& protocol) {
  protocol.Add("roots", [](Request& r) {
    json names = json::array();
    for (auto& o : r.world.Roots()) names.push_back(o->name);
    r.out["roots"] = names;
  });
  protocol.Add("find", [](Request& r) {
    SceneObject& o = r.Object();
    r.out["active"] = o.ActiveInHierarchy();
    r.out["tag"] = o.tag;
    json children = json::array();
    for (auto& c : o.Children()) children.push_back(c->name);
    r.out["children"] = children;
    json components = json::array();
    // Destroyed components can still be in the list, so they are filtered out.
    for (auto& c : o.Components())
      if (!c->IsDestroyed()) components.push_back(ComponentName(*c));
    r.out["components"] = components;
  });
  protocol.Add("scene", [](Request& r) {
    r.out["scene"] = r.world.ActiveScene();
    const ZorSceneLoader* loader = ZorSceneLoader::Instance.Get();
    // Without a loader instance no change can be under way, and the answer is false.
    r.out["transition"] = loader && loader->IsLoading();
  });
}

}  // namespace rr
