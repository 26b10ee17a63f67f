/*
 * Lets a driver inspect and change saved values through the same store service the world holds.
 * Every handler first gets the store through one helper, which raises an error when the world has
 * none, and then works on keys and typed values taken from the request. Reading and writing accept
 * the same three type names, but reading assumes int when none is given while writing infers the
 * type from the JSON value.
 */
#include "app/StoreDriveCommands.h"

#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriveProtocol.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace rr {

namespace {

using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

// Throws rather than returning null, so the handlers can use the reference without a check of
// their own.
KeyValueStore& Store(World& world) {
  auto* store = world.GetService<KeyValueStore>();
  if (!store) throw DriveError("no store");
  return *store;
}

}  // namespace

void StoreDriveCommands::AddTo(DriveProtocol& protocol) {
  protocol.Add("store", [](Request& r) {
    KeyValueStore& store = Store(r.world);
    const std::string key = r.String("key");
    const std::string type = r.Has("type") ? r.String("type") : "int";
    // Answered apart from the value, because a default in the answer looks the same as a stored
    // value equal to it.
    r.out["exists"] = store.HasKey(key);
    // "default" is what an absent key (or one of another type) reads as, as the game would read it.
    if (type == "int")
      r.out["value"] = store.GetInt(key, r.Int("default", INT_MIN, INT_MAX, 0));
    else if (type == "float")
      r.out["value"] = store.GetFloat(key, static_cast<float>(r.Number("default", -FLT_MAX, FLT_MAX, 0.0)));
    else if (type == "string")
      r.out["value"] = store.GetString(key, r.Has("default") ? r.String("default") : std::string());
    else
      throw DriveError("type is int, float or string");
  });
  protocol.Add("store-set", [](Request& r) {
    KeyValueStore& store = Store(r.world);
    const std::string key = r.String("key");
    auto value = r.in.find("value");
    // Must come before the type is chosen, since that dereferences the iterator.
    if (value == r.in.end()) throw DriveError("missing \"value\"");
    // An explicit "type" wins. Otherwise 3 is stored as int, 3.0 and 3.5 as float and "3" as
    // string, so a whole number meant for a float key needs "type": "float".
    const std::string type = r.Has("type")          ? r.String("type")
                             : value->is_string()   ? "string"
                             : value->is_number_integer() ? "int"
                                                          : "float";
    if (type == "int")
      store.SetInt(key, r.Int("value", INT_MIN, INT_MAX, 0));
    else if (type == "float")
      store.SetFloat(key, static_cast<float>(r.Number("value", -FLT_MAX, FLT_MAX)));
    else if (type == "string")
      store.SetString(key, r.String("value"));
    else
      throw DriveError("type is int, float or string");
  });
  protocol.Add("store-delete", [](Request& r) {
    KeyValueStore& store = Store(r.world);
    const std::string key = r.String("key");
    // Asked before the delete, as afterwards the key's earlier presence can't be told.
    r.out["existed"] = store.HasKey(key);
    store.DeleteKey(key);
  });
  protocol.Add("store-keys", [](Request& r) { r.out["keys"] = Store(r.world).Keys(); });
}

}  // namespace rr
