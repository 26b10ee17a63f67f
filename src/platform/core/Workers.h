// Work started beside the main thread, where the platform has threads. A build without them (the
// browser's: see web/README.md) runs the same work on the thread that waits for its result, when
// it waits, so the callers keep one shape:
//
//   auto baked = Workers::Start([] { return Bake(); });
//   ...
//   Use(baked.get());  // on a worker meanwhile, or here and now
#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace rr {

class Workers {
 public:
  // Whether work can run on a thread of its own.
  static bool Available();

  template <class F>
  static std::future<std::invoke_result_t<std::decay_t<F>>> Start(F&& f) {
    return std::async(Available() ? std::launch::async : std::launch::deferred, std::forward<F>(f));
  }
};

}  // namespace rr
