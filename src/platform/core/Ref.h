// A weak reference to a scene object or a component: reads as none once its target is destroyed,
// never dangles. Managers keep their static `Instance` in one of these.
#pragma once

#include <memory>

namespace rr {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }

  void Reset(T* target = nullptr) {
    if (!target) {
      ptr.reset();
      return;
    }
    ptr = std::static_pointer_cast<T>(target->shared_from_this());
  }

  // The target, or nullptr once it is destroyed (or was never set).
  T* Get() const {
    if (auto s = ptr.lock(); s && !s->IsDestroyed()) return s.get();
    return nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  std::weak_ptr<T> ptr;
};

}  // namespace rr
