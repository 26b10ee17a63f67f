// The listeners of one kind of news: each added one is called with the news until its Subscription
// ends. The subscriptions hold the list weakly, so one that outlives the list ends quietly, and a
// listener may add or end subscriptions (its own too) while it is called.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "progress/Subscription.h"

namespace rr {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  [[nodiscard]] Subscription Add(Listener listener) {
    const int id = entries->nextId++;
    entries->list.push_back({id, std::move(listener)});
    return Subscription([weak = std::weak_ptr<Entries>(entries), id] {
      if (auto live = weak.lock()) std::erase_if(live->list, [id](const Entry& e) { return e.id == id; });
    });
  }

  void Notify(const Args&... args) const {
    // A copy: a listener may subscribe or unsubscribe while it is called.
    const auto list = entries->list;
    for (const auto& e : list) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  struct Entries {
    std::vector<Entry> list;
    int nextId = 1;
  };
  std::shared_ptr<Entries> entries = std::make_shared<Entries>();
};

}  // namespace rr
