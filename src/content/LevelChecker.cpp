/*
 * Finds what makes a level unplayable as laid out and returns it as a list of errors instead of
 * stopping at the first. CheckAll gets one worst-case rig from ReadRig, then passes it with each
 * listed level to Check, which runs its own tests on roads, zones, hurdles and coins and adds the
 * findings of CheckClosedGround, CheckBays and CheckPlaces. Lane turns roads and the straights
 * between route points into rotated rectangles to compare with the layout's footprints. Route
 * entries index L.zones directly, so a layout must arrive with valid ones.
 */
#include "content/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "content/CatalogueLoader.h"
#include "content/JsonReader.h"
#include "content/LevelListing.h"
#include "content/TruckTemplateLoader.h"
#include "run/GameTags.h"

namespace rr {

namespace {

// The level controller spawns every truck at this scale (AppDataManager's vehicleSize).
constexpr float kSpawnScale = 1.3f;

std::string Metres(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f m", v);
  return b;
}

// The straight from a to b, as wide as the rig and its clearance.
LevelLayout::Footprint Lane(Vec2 a, Vec2 b, float width) {
  const Vec2 d = b - a;
  // Yaw is measured from the second axis towards the first, so size.y runs along the lane and
  // size.x across it. From (0, 0) to (10, 0) gives centre (5, 0), yaw 90 and length 10.
  return {(a + b) * 0.5f, glm::degrees(std::atan2(d.x, d.y)), Vec2(width, glm::length(d))};
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// How far the rectangle reaches past the inside of the level's edge (0 or less: within it).
float PastTheEdge(const LevelLayout& L, const LevelLayout::Footprint& f) {
  const Vec2 inside = L.groundSize * 0.5f - L.edgeInset;
  const float yaw = glm::radians(f.yaw);
  const Vec2 along = Vec2(std::sin(yaw), std::cos(yaw)) * (f.size.y * 0.5f);
  const Vec2 across = Vec2(std::cos(yaw), -std::sin(yaw)) * (f.size.x * 0.5f);
  float past = -1e30f;
  for (const Vec2 corner : {f.center + along + across, f.center + along - across, f.center - along + across,
                            f.center - along - across}) {
    // The absolute value tests opposite walls at once. On a ground 200 m wide with a 5 m edge,
    // inside.x is 95, so a corner at x = -97 is 2 m past.
    const Vec2 beyond = glm::abs(corner) - inside;
    past = std::max({past, beyond.x, beyond.y});
  }
  return past;
}

// The drivable ground is closed: the spawn, every road and every zone lie inside the wall at the
// level's edge, so that nothing the level asks for is beyond it and every way off the level meets it.
void CheckClosedGround(const LevelLayout& L, const std::function<void(const std::string&, const std::string&)>& report) {
  const std::string edge = " past the inside of the level's edge (the ground is " + Metres(L.groundSize.x) + " by " +
                           Metres(L.groundSize.y) + ", its edge " + Metres(L.edgeInset) + " deep)";
  // A rectangle of size 0 makes this a plain test of the spawn point, whatever its yaw.
  if (const float past = PastTheEdge(L, {L.spawn, L.spawnYaw, Vec2(0.0f)}); past > 0.0f)
    report("spawn.position", "the spawn is " + Metres(past) + edge);
  for (size_t i = 0; i < L.roads.size(); ++i) {
    const LevelLayout::Road& r = L.roads[i];
    if (const float past = PastTheEdge(L, Lane(r.from, r.to, r.width)); past > 0.0f)
      report("roads[" + std::to_string(i) + "]", "the road reaches " + Metres(past) + edge);
  }
  // Zones hidden in play are held to this too, unlike in the overlap test of Check.
  for (const LevelLayout::Zone& z : L.zones)
    if (const float past = PastTheEdge(L, z.area); past > 0.0f)
      report(z.field + ".position", "zone " + Quoted(z.id) + " reaches " + Metres(past) + edge);
}

}  // namespace

std::vector<ContentError> LevelChecker::Check(const LevelLayout& L, const std::string& file, const Rig& rig) {
  std::vector<ContentError> out;
  auto report = [&](const std::string& field, const std::string& message) { out.emplace_back(file, field, message); };
  // Loaders of another trailer kind are hidden in play; every other zone is there.
  auto inPlay = [](const LevelLayout::Zone& z) { return !z.tag.empty() && (z.ownLoader || z.tag != GameTags::LoaderTrigger); };

  if (L.roads.empty()) report("roads", "the level has no road to reach its route points by");
  // Without roads the finding above stands alone; measuring would put every route point out of
  // reach as well.
  for (size_t i = 0; i < L.route.size() && !L.roads.empty(); ++i) {
    const LevelLayout::Zone& z = L.zones[static_cast<size_t>(L.route[i])];
    float nearest = 1e30f;
    for (const auto& r : L.roads)
      nearest = std::min(nearest, DistanceToSegment(z.area.center, r.from, r.to) - r.width * 0.5f);
    // nearest counts from the road's edge and is negative for a centre on the road. The reach
    // takes the zone's longer side, whatever its yaw.
    const float reach = std::max(z.area.size.x, z.area.size.y) * 0.5f + kRoadReach;
    if (nearest > reach)
      report("route[" + std::to_string(i) + "].zone", "route point " + Quoted(z.id) + " is out of reach of the roads (" +
                                                          Metres(nearest) + " from the nearest road's edge, at most " +
                                                          Metres(reach) + ")");
  }

  for (const auto& z : L.zones) {
    if (!inPlay(z) || z.tag == GameTags::Fail) continue;  // a fail zone is there to be kept out of
    // The shorter side decides, whichever way the zone lies. A zone found too narrow is not also
    // tested for length, so it gets one finding here.
    const float narrow = std::min(z.area.size.x, z.area.size.y);
    if (narrow < rig.width)
      report(z.field + ".size", "zone " + Quoted(z.id) + " is too narrow for the rig (" + Metres(narrow) + ", the rig is " +
                                    Metres(rig.width) + " wide)");
    else if (z.park && z.area.size.y < rig.truckLength)
      report(z.field + ".size", "zone " + Quoted(z.id) + " is too short to park on (" + Metres(z.area.size.y) +
                                    ", the longest truck is " + Metres(rig.truckLength) + ")");
  }

  // line[0] is the spawn and line[i] the i-th route point counted from 1, so segment i runs from
  // point i to point i + 1. With two route zones, i = 1 reads "from route point 1 to route point
  // 2". An empty route leaves no segment to test.
  std::vector<Vec2> line{L.spawn};
  for (int z : L.route) line.push_back(L.zones[static_cast<size_t>(z)].area.center);
  for (const auto& h : L.hurdles)
    for (size_t i = 0; i + 1 < line.size(); ++i)
      if (FootprintsOverlap(h.area, Lane(line[i], line[i + 1], rig.width + 2.0f * kLineClearance))) {
        const std::string from = i == 0 ? "the spawn" : "route point " + std::to_string(i);
        report(h.field + ".position", "hurdle on the racing line from " + from + " to route point " + std::to_string(i + 1));
        // One finding per hurdle, for the first segment it blocks.
        break;
      }

  // i stays below j, so a pair is compared once and reported at the later zone.
  for (size_t j = 0; j < L.zones.size(); ++j) {
    if (!inPlay(L.zones[j])) continue;
    for (size_t i = 0; i < j; ++i)
      if (inPlay(L.zones[i]) && FootprintsOverlap(L.zones[i].area, L.zones[j].area))
        report(L.zones[j].field, "zone " + Quoted(L.zones[j].id) + " overlaps zone " + Quoted(L.zones[i].id) + " (" +
                                     L.zones[i].field + ")");
  }

  CheckClosedGround(L, report);
  const auto bays = CheckBays(L, file);
  out.insert(out.end(), bays.begin(), bays.end());
  const auto places = CheckPlaces(L, file, rig);
  out.insert(out.end(), places.begin(), places.end());

  for (size_t c = 0; c < L.coins.size(); ++c) {
    const Vec3 coin = L.coins[c];
    for (const auto* list : {&L.solids, &L.hurdles}) {
      // A coin at or above a solid's top is allowed; one lower than that and within the footprint
      // counts as inside.
      const auto hit = std::find_if(list->begin(), list->end(), [&](const LevelLayout::Solid& s) {
        return coin.y < s.height && FootprintHolds(s.area, Vec2(coin.x, coin.z));
      });
      if (hit != list->end()) {
        report("coins[" + std::to_string(c) + "]", "coin inside " + hit->kind + " " + hit->field);
        break;
      }
    }
  }
  return out;
}

std::vector<ContentError> LevelChecker::CheckBays(const LevelLayout& L, const std::string& file) {
  std::vector<ContentError> out;
  if (L.roads.empty()) return out;  // reported once as a level without roads
  for (size_t i = 0; i < L.route.size(); ++i) {
    const LevelLayout::Zone& z = L.zones[static_cast<size_t>(L.route[i])];
    if (!z.park) continue;
    const Vec2 heading(std::sin(glm::radians(z.area.yaw)), std::cos(glm::radians(z.area.yaw)));
    const float halfLength = z.area.size.y * 0.5f;
    // A straight holds the bay when it runs the bay's way, the bay's centre is on it, and it goes
    // on under the whole bay and kBayEntry back from the bay's rear edge.
    bool held = false;
    for (const auto& r : L.roads) {
      const float length = glm::length(r.to - r.from);
      if (length < 1e-3f) continue;
      Vec2 along = (r.to - r.from) / length, start = r.from;
      // A road may be drawn from either end. Turning it to the bay's heading makes t count from
      // the end behind the bay: on a 60 m road drawn the other way, a centre 25 m from r.from has
      // t = 35.
      if (glm::dot(along, heading) < 0.0f) {
        along = -along;
        start = r.to;
      }
      if (glm::dot(along, heading) < std::cos(glm::radians(kBayMaxTurn))) continue;
      const Vec2 d = z.area.center - start;
      const float t = glm::dot(d, along), side = std::fabs(d.x * along.y - d.y * along.x);
      // A bay 20 m long at t = 35 on a 60 m road has its rear edge at 25, which must be at least
      // kBayEntry, and its front at 45, which must not pass 60. Roads are judged one by one, so
      // two straights laid end to end do not add up.
      if (side <= r.width * 0.5f && t - halfLength - kBayEntry >= 0.0f && t + halfLength <= length) held = true;
    }
    if (!held)
      out.emplace_back(file, z.field + ".position",
                       "parking bay " + Quoted(z.id) + " of route point " + std::to_string(i) +
                           " is not on a straight road facing along it with " + Metres(kBayEntry) +
                           " of it to enter by");
  }
  return out;
}

std::vector<ContentError> LevelChecker::CheckPlaces(const LevelLayout& L, const std::string& file, const Rig& rig) {
  std::vector<ContentError> out;
  std::vector<Vec2> line{L.spawn};
  for (int z : L.route) line.push_back(L.zones[static_cast<size_t>(z)].area.center);
  // One finding per place: its first box in the way.
  std::string reported;
  for (const LevelLayout::Solid& s : L.places) {
    // Only the last reported field is remembered, so the boxes of one place must stand together in
    // L.places for it to be named once.
    if (s.field == reported) continue;
    std::string finding;
    for (size_t i = 0; i + 1 < line.size() && finding.empty(); ++i)
      if (FootprintsOverlap(s.area, Lane(line[i], line[i + 1], rig.width + 2.0f * kLineClearance)))
        finding = "on the racing line from " + (i == 0 ? std::string("the spawn") : "route point " + std::to_string(i)) +
                  " to route point " + std::to_string(i + 1);
    // The tests of finding.empty() set the order: racing line, roads, then zones, with the first
    // hit reported. Roads are tested at their own width, without the clearance.
    for (const auto& r : L.roads)
      if (finding.empty() && FootprintsOverlap(s.area, Lane(r.from, r.to, r.width)))
        finding = "on the road from (" + Metres(r.from.x) + ", " + Metres(r.from.y) + ")";
    for (const auto& z : L.zones)
      if (finding.empty() && !z.tag.empty() && (z.ownLoader || z.tag != GameTags::LoaderTrigger) &&
          FootprintsOverlap(s.area, z.area))
        finding = "in zone " + Quoted(z.id) + " (" + z.field + ")";
    if (finding.empty()) continue;
    out.emplace_back(file, s.field + ".position", "place " + s.kind + " " + finding);
    reported = s.field;
  }
  return out;
}

LevelChecker::Rig LevelChecker::ReadRig(const std::filesystem::path& root) {
  // Both values start at 0 and only grow, so the width and the length may come from different
  // vehicles.
  Rig rig{0.0f, 0.0f};
  TruckTemplateLoader trucks(root);
  const JsonReader file = JsonReader::Load(root, std::string(CatalogueLoader::VehiclesFile));
  for (const JsonReader& v : file["vehicles"].Items()) {
    const auto desc = trucks.Description(v["vehicleFile"].FileReference());
    // A chassis 2.5 m wide in its file counts as 3.25 m, the size it has in play.
    const Vec3 chassis = desc->tuning.chassisSize * kSpawnScale;
    rig.width = std::max(rig.width, chassis.x);
    rig.truckLength = std::max(rig.truckLength, chassis.z);
    // Trailers can widen the rig but leave truckLength alone, as parking zones are measured
    // against the truck.
    for (const auto& t : desc->trailers) rig.width = std::max(rig.width, t.collider.size.x * kSpawnScale);
  }
  return rig;
}

std::vector<ContentError> LevelChecker::CheckAll(const std::filesystem::path& root, const LevelLooks& looks) {
  // Read once for the whole run; an error thrown while reading the vehicles leaves here before a
  // level is checked.
  const Rig rig = ReadRig(root);
  std::vector<ContentError> out;
  for (const auto& level : LevelListing::Read(root, looks)) {
    auto found = Check(level.layout, level.file, rig);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace rr
