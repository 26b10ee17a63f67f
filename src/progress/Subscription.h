// A listener's registration that ends when this object goes: a component keeps it as a member, so
// a destroyed component is never called back.
#pragma once

#include <functional>
#include <utility>

namespace rr {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe = std::exchange(other.unsubscribe, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto f = std::exchange(unsubscribe, nullptr)) f();
  }
  bool Active() const { return static_cast<bool>(unsubscribe); }

 private:
  std::function<void()> unsubscribe;
};

}  // namespace rr
