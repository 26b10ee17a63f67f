// The save notices of one world and their listeners.
#include "progress/SaveNotices.h"

#include "platform/core/World.h"

namespace rr {

SaveNotices& SaveNotices::Of(World& world) {
  if (auto* notices = world.GetService<SaveNotices>()) return *notices;
  world.SetService(std::make_shared<SaveNotices>());
  return *world.GetService<SaveNotices>();
}

void SaveNotices::ReportFailure(const std::string& reason) {
  ++failures;
  lastFailure = "Could not save: " + reason;
  // A copy: a listener may subscribe or unsubscribe while it is called.
  const auto entries = listeners->entries;
  for (const auto& e : entries) e.fn(lastFailure);
}

Subscription SaveNotices::OnFailure(Listener listener) {
  const int id = listeners->nextId++;
  listeners->entries.push_back({id, std::move(listener)});
  return Subscription([weak = std::weak_ptr<List>(listeners), id] {
    if (auto live = weak.lock()) std::erase_if(live->entries, [id](const Entry& e) { return e.id == id; });
  });
}

std::string SaveNotices::TakeReadOnlyNotice() {
  if (!readOnly || readOnlyTold) return {};
  readOnlyTold = true;
  if (notKept) return "This browser keeps no storage for the game: progress will not be kept";
  return "The save file cannot be written: progress is shown but will not be saved";
}

}  // namespace rr
