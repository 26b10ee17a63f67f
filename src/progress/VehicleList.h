// The trucks in garage order; a truck's vehicle index is its position here.
#pragma once

#include "progress/CatalogueList.h"
#include "progress/Vehicle.h"

namespace rr {

using VehicleList = CatalogueList<Vehicle>;
using VehicleRef = VehicleList::Entry;

}  // namespace rr
