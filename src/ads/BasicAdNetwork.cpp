/*
 * Compares dynamic types, so a derived adapter differs from its base.
 */
#include "ads/BasicAdNetwork.h"

#include <typeinfo>

namespace rr {

bool BasicAdNetwork::SameKind(const BasicAdNetwork& other) const { return typeid(*this) == typeid(other); }

}  // namespace rr
