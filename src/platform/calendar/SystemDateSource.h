// Today on the device's clock, in its local time zone.
#pragma once

#include "platform/calendar/DateSource.h"

namespace rr {

class SystemDateSource : public DateSource {
 public:
  LocalDate Today() const override;
};

}  // namespace rr
