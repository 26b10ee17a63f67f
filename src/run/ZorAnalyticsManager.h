// The analytics hook the level run reports its events through. It keeps no back end of its own:
// LogEvent hands the name to the sink when one is plugged in and does nothing otherwise.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rr {

class ZorAnalyticsManager : public Component {
 public:
  static inline Ref<ZorAnalyticsManager> Instance;

  // Where events go: an analytics back end, a QA log, a test. Empty by default.
  std::function<void(std::string_view eventName)> sink;

  void LogEvent(const std::string& eventName);

  // The first instance registers itself and survives scene loads; a later duplicate destroys its
  // own object.
  void OnCreate() override;
};

}  // namespace rr
