// The run's events, passed on to the listeners of its world.
#include "run/RunEvents.h"

#include <memory>
#include <utility>

#include "platform/core/World.h"
#include "progress/ListenerList.h"

namespace rr {

namespace {

struct RunListeners {
  ListenerList<RunEvents::Event> list;
};

}  // namespace

Subscription RunEvents::Listen(World& world, Listener listener) {
  auto* listeners = world.GetService<RunListeners>();
  if (!listeners) {
    world.SetService(std::make_shared<RunListeners>());
    listeners = world.GetService<RunListeners>();
  }
  return listeners->list.Add(std::move(listener));
}

void RunEvents::Tell(World& world, const Event& event) {
  if (auto* listeners = world.GetService<RunListeners>()) listeners->list.Notify(event);
}

}  // namespace rr
