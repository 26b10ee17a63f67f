/*
 * Keeps one entry per root, name and detail, and hands out shared pointers to the same Model.
 */
#include "content/ModelShelf.h"

#include <map>
#include <mutex>
#include <tuple>

namespace rr {

std::shared_ptr<const Model> ModelShelf::Get(const std::filesystem::path& root, std::string_view name,
                                             ModelLoader::Detail detail, std::string* error) {
  struct Entry {
    std::shared_ptr<const Model> model;
    std::string error;
  };
  static std::mutex mutex;
  static std::map<std::tuple<std::string, std::string, ModelLoader::Detail>, Entry> shelf;
  // Held through the load too, so a second thread asking for the same model waits instead of
  // reading it again.
  const std::scoped_lock lock(mutex);
  auto [it, added] = shelf.try_emplace({root.string(), std::string(name), detail});
  // A failure is kept like a success: later calls return null with the same message, without
  // trying the file again.
  if (added) {
    ContentResult<Model> r = ModelLoader::Load(root, name, detail);
    if (r.Ok()) it->second.model = std::make_shared<const Model>(std::move(r.value));
    else it->second.error = r.Message();
  }
  if (error) *error = it->second.error;
  return it->second.model;
}

}  // namespace rr
