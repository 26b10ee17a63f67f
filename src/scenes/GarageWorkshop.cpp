#include "scenes/GarageWorkshop.h"

#include "content/ModelLook.h"
#include "content/ModelShelf.h"
#include "platform/application/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace rr {

SceneObject* GarageWorkshop::Build(SceneObject& showcase, const std::filesystem::path& contentRoot) {
  World& world = showcase.GetWorld();
  const Application* app = world.GetService<Application>();
  if (!app || !app->drawsModels) return nullptr;
  const auto detail = app->Quality().lowDetailModels ? ModelLoader::Detail::Low : ModelLoader::Detail::Full;
  std::string why;
  const auto model = ModelShelf::Get(contentRoot, Model, detail, &why);
  if (!model) {
    world.log.Warning(why);
    return nullptr;
  }
  SceneObject& workshop = showcase.CreateChild("Workshop");
  // Turned half round: the model's open front (+Z) faces the camera at -Z, its back wall behind
  // the trucks.
  workshop.transform.SetLocalPosition({0.0f, 0.0f, TurntableZ});
  workshop.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // The walls cast no shadows over the truck on show.
  ModelLook::Build(*model, workshop, {}, false);
  if (SceneObject* floor = showcase.FindChild("Floor")) world.Destroy(*floor);
  return &workshop;
}

}  // namespace rr
