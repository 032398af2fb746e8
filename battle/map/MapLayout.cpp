/*
 * Turns map records and a sidecar into a plan of boxes, and the plan into navigation mesh sources.
 * Points flattens the ground lists into map points; Plan sizes the ground around them, adds the
 * border, then places towers, cover, buildings and obstacles and passes those through Fit, which
 * cuts, moves or drops a box that stands on a point. Planned wraps Plan with a small store shared
 * by the process under a mutex. NavSources and NavSettings serve the finished plan, while
 * WaterArea, WaterSource and WaterNavSettings form a separate path for the water surface.
 */
#include "battle/map/MapLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "config/helper/VelmorExtensionsRecords.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Mesh.h"

namespace M = Korvane::ConfigData::Models;
using VelmorExtensions::ToVector3;

namespace {

constexpr float kMinSide = 0.3f;  // a box cut back thinner than this is dropped
// Slack beyond the agent's radius, so that rounding in the turn to and from the box's frame does
// not leave a cleared point just inside the edge.
constexpr float kClearance = 1e-3f;
// Clearing one point can put the box on another, even back on an earlier one, so the rounds are
// limited.
constexpr int kFitRounds = 16;

// Horizontal unit direction from a to b; zero when they are (almost) above each other.
Vector3 Flat(Vector3 from, Vector3 to) {
  Vector3 d(to.x - from.x, 0, to.z - from.z);
  const float len = d.Magnitude();
  return len < 1e-3f ? Vector3::Zero() : d / len;
}

// Atan2 takes x first, so yaw is measured from +z: (0, 0, 1) gives 0 and (1, 0, 0) gives 90
// degrees.
float YawOf(Vector3 flatDir) { return Mathf::Atan2(flatDir.x, flatDir.z) * Mathf::Rad2Deg; }

// MapBox::Covers with the box's turn undone by `undo`, worked out once for a run of points.
bool CoversUndone(const MapBox& box, Quaternion undo, Vector3 p, float grow) {
  // Only a box that reaches the band from 1 below the point to an agent's height above it counts.
  // For a point at y 5, a low box whose top is at 4 is passed over, while one reaching 4.5 is not.
  if (box.Bottom() >= p.y + MapLayout::kAgentHeight || box.Top() <= p.y - 1.0f) return false;
  const Vector3 local = undo * (p - box.center);
  return std::fabs(local.x) < box.size.x / 2 + grow && std::fabs(local.z) < box.size.z / 2 + grow;
}

int CoveredCount(const MapBox& box, const std::vector<MapPoint>& points) {
  const Quaternion undo = Quaternion::Inverse(box.Rotation());
  int n = 0;
  for (const MapPoint& p : points) n += CoversUndone(box, undo, p.position, MapLayout::kAgentRadius) ? 1 : 0;
  return n;
}

// Cuts the box back from a point inside its grown footprint, or moves it off the point, taking
// the change that leaves the fewest points covered, then a cut over a move, then the most box.
// False when nothing works.
bool ClearOf(MapBox& box, Vector3 p, const std::vector<MapPoint>& points) {
  const float grow = MapLayout::kAgentRadius;
  const Quaternion rot = box.Rotation();
  const Vector3 local = Quaternion::Inverse(rot) * (p - box.center);
  struct Option {
    MapBox box;
    bool cut;
    float keep;  // area left after a cut; minus the distance for a move
  };
  std::vector<Option> options;
  for (int axis = 0; axis < 2; ++axis) {
    const bool alongX = axis == 0;
    const float l = alongX ? local.x : local.z;
    const float h = (alongX ? box.size.x : box.size.z) / 2;
    const float other = alongX ? box.size.z : box.size.x;
    auto make = [&](float lo, float hi, bool cut, float keep) {
      MapBox b = box;
      const float mid = (lo + hi) / 2;
      // lo and hi are offsets from the old centre in the box's own frame, so their middle is
      // turned back before it is added. Height and yaw stay as they were.
      b.center += rot * (alongX ? Vector3(mid, 0, 0) : Vector3(0, 0, mid));
      (alongX ? b.size.x : b.size.z) = hi - lo;
      options.push_back({b, cut, keep});
    };
    // Cut the side the point is on back to it.
    const float lo = l >= 0 ? -h : l + grow + kClearance, hi = l >= 0 ? l - grow - kClearance : h;
    // With a half side of 2, the point at 1.5 and a grow of 0.5, the cut keeps -2 to 0.999, a side
    // of 2.999. A cut that would leave less than kMinSide is not offered, which leaves the move on
    // that axis.
    if (hi - lo >= kMinSide) make(lo, hi, true, (hi - lo) * other);
    // Or move the box off the point along the axis.
    const float shift = l >= 0 ? l - (h + grow + kClearance) : l + h + grow + kClearance;
    // For the same numbers the shift is 1.5 - 2.501 = -1.001, so the box keeps its size and spans
    // -3.001 to 0.999.
    make(-h + shift, h + shift, false, -std::fabs(shift));
  }
  const Option* best = nullptr;
  int bestCovered = 0;
  for (const Option& o : options) {
    const int covered = CoveredCount(o.box, points);
    // keep is compared only between two cuts or between two moves, as an area and a distance do
    // not mix. On a full tie the earlier option stays, so x goes before z.
    const bool better = !best || covered < bestCovered ||
                        (covered == bestCovered && (o.cut > best->cut || (o.cut == best->cut && o.keep > best->keep)));
    if (better) {
      best = &o;
      bestCovered = covered;
    }
  }
  if (!best) return false;
  box = best->box;
  return true;
}

// Keeps the box clear of every point; false (the box is then to be dropped) when it cannot be.
bool Fit(MapBox& box, const std::vector<MapPoint>& points, std::vector<std::string>& notes) {
  const MapBox original = box;
  // A box is accepted only at the start of a round, when no point is inside it. Round 0 therefore
  // passes an untouched box without a note, and at most fifteen changes can save one.
  for (int round = 0; round < kFitRounds; ++round) {
    const MapPoint* inside = nullptr;
    const Quaternion undo = Quaternion::Inverse(box.Rotation());
    for (const MapPoint& p : points) {
      if (CoversUndone(box, undo, p.position, MapLayout::kAgentRadius)) {
        inside = &p;
        break;
      }
    }
    if (!inside) {
      if (round > 0)
        notes.push_back(box.name + " was cut back or moved from " + MapLayout::Format(original.center) + " size " +
                        MapLayout::Format(original.size) + " to " + MapLayout::Format(box.center) + " size " +
                        MapLayout::Format(box.size) + " to keep clear of house points");
      return true;
    }
    if (!ClearOf(box, inside->position, points)) break;
  }
  notes.push_back(box.name + " was dropped: it cannot keep clear of the house points around " +
                  MapLayout::Format(original.center));
  return false;
}

// Copies the turret, list and house from where and fills in the rest. A null vector adds nothing,
// and as item is the index in the record, the numbers can have gaps.
void AddPoint(std::vector<MapPoint>& out, MapPoint::Role role, const Ref<M::Vector3D>& v, const MapPoint& where,
              int hide, int item) {
  if (!v) return;
  MapPoint p = where;
  p.role = role;
  p.position = ToVector3(v);
  p.hide = hide;
  p.item = item;
  out.push_back(p);
}

}  // namespace

Quaternion MapBox::Rotation() const { return Quaternion::Euler(0, yaw, 0); }

bool MapBox::Covers(Vector3 p, float grow) const {
  return CoversUndone(*this, Quaternion::Inverse(Rotation()), p, grow);
}

// Measured on the ground plane to the nearest edge and zero inside; height is ignored. For an
// unturned 4 by 2 box and a point 5 along x and 5 along z from its centre, dx is 3 and dz is 4, so
// the distance is 5.
float MapBox::FootprintDistance(Vector3 p) const {
  const Vector3 local = Quaternion::Inverse(Rotation()) * (p - center);
  const float dx = std::max(0.0f, std::fabs(local.x) - size.x / 2);
  const float dz = std::max(0.0f, std::fabs(local.z) - size.z / 2);
  return std::sqrt(dx * dx + dz * dz);
}

const char* MapPoint::RoleName(Role role) {
  switch (role) {
    case Role::Spawn:
      return "spawn";
    case Role::Destination:
      return "destination";
    case Role::Hide:
      return "hide";
    case Role::Look:
      return "look";
    case Role::Attack:
      return "attack";
  }
  return "attack";
}

// Gives for example "turret 2 PVEMapHouses[0] hide 1 look 3". A hide point ends after its hide
// number, and an attack point has no item number.
std::string MapPoint::Describe() const {
  std::string s = "turret " + std::to_string(turretIndex) + " " + list + "[" + std::to_string(house) + "]";
  if (hide >= 0) s += " hide " + std::to_string(hide);
  if (role == Role::Hide) return s;
  s += std::string(" ") + RoleName(role) + (role == Role::Attack ? " point" : "");
  if (role != Role::Attack) s += " " + std::to_string(item);
  return s;
}

// The order here fixes the order of Points, and with it the order in which Plan places cover and
// buildings. Points takes the lists whose ground flag is set; their names end up in
// MapPoint::list, box names and notes.
const std::vector<MapLayout::HouseList>& MapLayout::HouseLists() {
  static const std::vector<HouseList> lists = {
      {"PVEMapHouses", &M::MapConfig::PVEMapHouses, true},
      {"PVEMapHouses2", &M::MapConfig::PVEMapHouses2, true},
      {"PVEMapHouses3", &M::MapConfig::PVEMapHouses3, true},
      {"FriendPositions", &M::MapConfig::FriendPositions, true},
      {"MovePositions", &M::MapConfig::MovePositions, true},
      {"StaticPositions", &M::MapConfig::StaticPositions, true},
      {"DesantPositions", &M::MapConfig::DesantPositions, true},
      {"FlamerPosition", &M::MapConfig::FlamerPosition, true},
      {"FlameFlowPosition", &M::MapConfig::FlameFlowPosition, true},
      {"FlameThrowerPosition", &M::MapConfig::FlameThrowerPosition, true},
      {"FlameBallPosition", &M::MapConfig::FlameBallPosition, true},
      {"FlameSpecialPosition", &M::MapConfig::FlameSpecialPosition, true},
      {"HeavyPositions", &M::MapConfig::HeavyPositions, true},
      {"TankPositions", &M::MapConfig::TankPositions, true},
      {"ArmorRocketPositions", &M::MapConfig::ArmorRocketPositions, true},
      {"FlameTankPositions", &M::MapConfig::FlameTankPositions, true},
      {"JeepCarPositions", &M::MapConfig::JeepCarPositions, true},
      {"SuicidePositions", &M::MapConfig::SuicidePositions, true},
      {"BTRPositions", &M::MapConfig::BTRPositions, true},
      {"StuGIVPPositions", &M::MapConfig::StuGIVPPositions, true},
      {"VehicleBossPosititions", &M::MapConfig::VehicleBossPosititions, true},
      {"RoadKillScumPosititions", &M::MapConfig::RoadKillScumPosititions, true},
      {"MechPositions", &M::MapConfig::MechPositions, true},
      {"ContainerPositions", &M::MapConfig::ContainerPositions, true},
      {"MotorcyclePositions", &M::MapConfig::MotorcyclePositions, true},
      {"MapHouses", &M::MapConfig::MapHouses},
      {"FlyPositions", &M::MapConfig::FlyPositions},
      {"SwimPositions", &M::MapConfig::SwimPositions},
      {"AirlinePositions", &M::MapConfig::AirlinePositions},
      {"DronePositions", &M::MapConfig::DronePositions},
      {"BoeingPositions", &M::MapConfig::BoeingPositions},
      {"HeliPositions", &M::MapConfig::HeliPositions},
      {"AirdropPositions", &M::MapConfig::AirdropPositions},
      {"AirplaneStaticPosition", &M::MapConfig::AirplaneStaticPosition},
      {"StaticParachutePosition", &M::MapConfig::StaticParachutePosition},
      {"SwimmingCarPosition", &M::MapConfig::SwimmingCarPosition},
      {"FlyParachuteBombPositions", &M::MapConfig::FlyParachuteBombPositions},
      {"BattleShipPositions", &M::MapConfig::BattleShipPositions},
      {"HeliTransportPositions", &M::MapConfig::HeliTransportPositions},
  };
  return lists;
}

std::vector<MapPoint> MapLayout::Points(const std::vector<Ref<M::MapConfig>>& records) {
  std::vector<MapPoint> out;
  for (const Ref<M::MapConfig>& record : records) {
    if (!record) continue;
    for (const HouseList& gl : HouseLists()) {
      if (!gl.ground) continue;
      const List<Ref<M::MapHouse>>& houses = (*record).*gl.member;
      if (!houses) continue;
      for (size_t h = 0; h < houses->size(); ++h) {
        const Ref<M::MapHouse>& house = (*houses)[h];
        if (!house) continue;
        MapPoint where;
        where.turretIndex = record->TurretIndex;
        where.list = gl.name;
        where.house = static_cast<int>(h);
        if (house->SpawnPoints)
          for (size_t i = 0; i < house->SpawnPoints->size(); ++i)
            AddPoint(out, MapPoint::Role::Spawn, (*house->SpawnPoints)[i], where, -1, static_cast<int>(i));
        if (house->BotDestinations)
          for (size_t i = 0; i < house->BotDestinations->size(); ++i)
            AddPoint(out, MapPoint::Role::Destination, (*house->BotDestinations)[i], where, -1, static_cast<int>(i));
        if (house->HouseHidePositions) {
          for (size_t k = 0; k < house->HouseHidePositions->size(); ++k) {
            const Ref<M::HouseHidePosition>& hp = (*house->HouseHidePositions)[k];
            if (!hp) continue;
            AddPoint(out, MapPoint::Role::Hide, hp->Hide, where, static_cast<int>(k), 0);
            if (hp->LookPositions)
              for (size_t i = 0; i < hp->LookPositions->size(); ++i)
                AddPoint(out, MapPoint::Role::Look, (*hp->LookPositions)[i], where, static_cast<int>(k),
                         static_cast<int>(i));
          }
        }
        AddPoint(out, MapPoint::Role::Attack, house->AttackPoint, where, -1, 0);
      }
    }
  }
  return out;
}

// Takes the rectangle around the spawn, destination, hide and attack points of three lists,
// leaving look points out. With x from 10 to 50 it is centred at x 30 and is 40 wide plus the
// margin at both ends.
std::optional<MapBox> MapLayout::WaterArea(const std::vector<Ref<M::MapConfig>>& records) {
  static const List<Ref<M::MapHouse>> M::MapConfig::*const kLists[] = {
      &M::MapConfig::SwimPositions, &M::MapConfig::BattleShipPositions, &M::MapConfig::SwimmingCarPosition};
  Vector3 low(Mathf::Infinity, 0, Mathf::Infinity), high(-Mathf::Infinity, 0, -Mathf::Infinity);
  bool any = false;
  auto take = [&](const Ref<M::Vector3D>& v) {
    if (!v) return;
    low = {std::min(low.x, v->x), 0, std::min(low.z, v->z)};
    high = {std::max(high.x, v->x), 0, std::max(high.z, v->z)};
    any = true;
  };
  for (const Ref<M::MapConfig>& record : records) {
    if (!record) continue;
    for (auto member : kLists) {
      const List<Ref<M::MapHouse>>& houses = (*record).*member;
      if (!houses) continue;
      for (const Ref<M::MapHouse>& house : *houses) {
        if (!house) continue;
        if (house->SpawnPoints)
          for (const auto& p : *house->SpawnPoints) take(p);
        if (house->BotDestinations)
          for (const auto& p : *house->BotDestinations) take(p);
        if (house->HouseHidePositions)
          for (const auto& hp : *house->HouseHidePositions)
            if (hp) take(hp->Hide);
        take(house->AttackPoint);
      }
    }
  }
  if (!any) return std::nullopt;
  MapBox water;
  water.kind = MapBox::Kind::Water;
  water.name = "Water";
  water.layer = 4;
  water.size = {high.x - low.x + 2 * kWaterMargin, 1, high.z - low.z + 2 * kWaterMargin};
  water.center = {(low.x + high.x) / 2, -0.5f, (low.z + high.z) / 2};
  return water;
}

NavMeshBuildSource MapLayout::WaterSource(const MapBox& water) {
  NavMeshBuildSource surface;
  // Cells come out near 8 units, with at least one per side: 100 gives 12, while 5 comes down to 0
  // and is raised to 1.
  const int cellsX = std::max(1, static_cast<int>(water.size.x / 8)),
            cellsZ = std::max(1, static_cast<int>(water.size.z / 8));
  surface.mesh = Mesh::Plane({water.size.x, water.size.z}, cellsX, cellsZ);
  // The vertices go straight to world positions at the water's top, and surface is given no
  // transform. The box's yaw is not applied; WaterArea leaves it at its default.
  for (Vector3& v : surface.mesh.vertices) v = {v.x + water.center.x, water.Top(), v.z + water.center.z};
  return surface;
}

NavMeshBuildSettings MapLayout::WaterNavSettings() {
  NavMeshBuildSettings s = NavSettings();
  s.agentTypeID = kWaterAgent;
  s.agentRadius = 2;
  s.cellSize = 1;
  s.cellHeight = 0.5f;
  return s;
}

std::string MapLayout::Format(Vector3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

Vector3 MapLayout::TurretSeat(const MapSidecar::Turret& t) { return t.position + Vector3(0, t.towerHeight, 0); }
Vector3 MapLayout::TurretEye(const MapSidecar::Turret& t) { return TurretSeat(t) + Vector3(0, kEyeHeight, 0); }

namespace {
// The plans made so far, by everything a plan is made from, compared bit for bit: the points, the
// sidecar and the border's layer. Plans are kept read-only and shared; a handful, the last used,
// covers the maps a process plays.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// Comparing bits makes 0 and -0 differ and a NaN equal to itself. A needless difference only costs
// a fresh plan, while a match means the values were identical.
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(const MapPoint& a, const MapPoint& b) {
  return a.role == b.role && Same(a.position, b.position) && a.turretIndex == b.turretIndex &&
         std::strcmp(a.list, b.list) == 0 && a.house == b.house && a.hide == b.hide && a.item == b.item;
}
// These overloads name their fields one by one. A field that Plan starts to read must be compared
// here too, or Planned would hand out a plan made from other values.
bool Same(const MapSidecar::Turret& a, const MapSidecar::Turret& b) {
  return a.index == b.index && Same(a.position, b.position) && Same(a.yawOffset, b.yawOffset) &&
         Same(a.towerHeight, b.towerHeight);
}
bool Same(const MapSidecar::NapalmPoint& a, const MapSidecar::NapalmPoint& b) {
  return a.index == b.index && Same(a.position, b.position);
}
bool Same(const MapSidecar::Obstacle& a, const MapSidecar::Obstacle& b) {
  return Same(a.center, b.center) && Same(a.size, b.size) && Same(a.yaw, b.yaw);
}
template <class T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const T& x, const T& y) { return Same(x, y); });
}
bool Same(const MapSidecar& a, const MapSidecar& b) {
  return Same(a.turrets, b.turrets) && Same(a.napalm, b.napalm) && Same(a.obstacles, b.obstacles) &&
         a.buildings == b.buildings && Same(a.margin, b.margin) && a.mainModeGameOver == b.mainModeGameOver;
}

// Holds its own copies of the points and the sidecar, so callers may change theirs afterwards.
// MapPoint::list is only a pointer, though, and must stay valid as long as the entry does; the
// names from HouseLists do.
struct KeptPlan {
  std::vector<MapPoint> points;
  MapSidecar sidecar;
  int border = 0;
  std::shared_ptr<const MapLayout> layout;
};
constexpr size_t kKeptPlans = 8;
std::mutex keptMutex;
std::deque<KeptPlan>& KeptPlans() {
  static std::deque<KeptPlan> kept;
  return kept;
}
}  // namespace

std::shared_ptr<const MapLayout> MapLayout::Planned(const std::vector<MapPoint>& points, const MapSidecar& sidecar) {
  // The layer number is written into the border boxes, so it belongs to the key.
  const int border = LayerMask::NameToLayer("MapBorder");
  // Held through the planning too, so two threads asking for the same new map make one plan, at
  // the price of other callers waiting.
  std::lock_guard lock(keptMutex);
  std::deque<KeptPlan>& kept = KeptPlans();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->border != border || !Same(it->points, points) || !Same(it->sidecar, sidecar)) continue;
    // The one used last goes last, so the plans in use are the ones kept.
    KeptPlan hit = std::move(*it);
    kept.erase(it);
    kept.push_back(std::move(hit));
    return kept.back().layout;
  }
  auto layout = std::make_shared<const MapLayout>(Plan(points, sidecar));
  // Drops the entry unused for longest. Layouts already handed out live on through their shared
  // pointers.
  if (kept.size() == kKeptPlans) kept.pop_front();
  kept.push_back({points, sidecar, border, layout});
  return layout;
}

MapLayout MapLayout::Plan(const std::vector<Ref<M::MapConfig>>& records, const MapSidecar& sidecar) {
  return Plan(Points(records), sidecar);
}

MapLayout MapLayout::Plan(const std::vector<MapPoint>& points, const MapSidecar& sidecar) {
  MapLayout layout;

  // The ground: every point, turret, napalm point and obstacle, plus the margin.
  Vector3 lo(Mathf::Infinity, 0, Mathf::Infinity), hi(-Mathf::Infinity, 0, -Mathf::Infinity);
  auto include = [&lo, &hi](Vector3 p) {
    lo.x = std::min(lo.x, p.x);
    lo.z = std::min(lo.z, p.z);
    hi.x = std::max(hi.x, p.x);
    hi.z = std::max(hi.z, p.z);
  };
  for (const MapPoint& p : points) include(p.position);
  for (const MapSidecar::Turret& t : sidecar.turrets) include(t.position);
  for (const MapSidecar::NapalmPoint& n : sidecar.napalm) include(n.position);
  for (const MapSidecar::Obstacle& o : sidecar.obstacles) include(o.center);
  // With nothing to include, the ground becomes a square around the origin, twice the margin wide.
  if (!std::isfinite(lo.x)) lo = hi = Vector3::Zero();
  // For x from -20 to 60 and a margin of 10, the ground runs from -30 to 70, with mid 20 and
  // extent 100.
  lo -= Vector3(sidecar.margin, 0, sidecar.margin);
  hi += Vector3(sidecar.margin, 0, sidecar.margin);
  const Vector3 mid = (lo + hi) / 2, extent = hi - lo;
  // One unit thick and centred at -0.5, so its top lies at y 0. It goes straight into boxes,
  // because Fit would count it as covering the points that stand on it.
  layout.boxes.push_back({MapBox::Kind::Ground, "Ground", {mid.x, -0.5f, mid.z}, {extent.x, 1, extent.z}});

  // The border stands just outside the ground, so the mesh ends at the ground's edge.
  const int border = LayerMask::NameToLayer("MapBorder");
  const float h = kBorderHeight;
  // The extra 2 lets a wall run past the thickness of its neighbours and close the corners: in the
  // example above the east wall spans x 70 to 71 and the north wall x -31 to 71.
  layout.boxes.push_back(
      {MapBox::Kind::Border, "Border_North", {mid.x, h / 2, hi.z + 0.5f}, {extent.x + 2, h, 1}, 0, border});
  layout.boxes.push_back(
      {MapBox::Kind::Border, "Border_South", {mid.x, h / 2, lo.z - 0.5f}, {extent.x + 2, h, 1}, 0, border});
  layout.boxes.push_back(
      {MapBox::Kind::Border, "Border_East", {hi.x + 0.5f, h / 2, mid.z}, {1, h, extent.z + 2}, 0, border});
  layout.boxes.push_back(
      {MapBox::Kind::Border, "Border_West", {lo.x - 0.5f, h / 2, mid.z}, {1, h, extent.z + 2}, 0, border});

  std::vector<MapBox> placed;
  for (const MapSidecar::Turret& t : sidecar.turrets) {
    // The tower runs from y 0 to 0.5 below TurretSeat: with the turret at y 0 and a height of 6 it
    // is 5.5 tall and centred at 2.75. The closing false marks it as not walkable.
    const float top = t.position.y + t.towerHeight - 0.5f;
    placed.push_back({MapBox::Kind::Tower,
                      "Tower_" + std::to_string(t.index),
                      {t.position.x, top / 2, t.position.z},
                      {kTowerSide, top, kTowerSide},
                      0,
                      0,
                      false});
  }

  // Cover per hide point, buildings per house, facing the turret of the point's record.
  for (const MapPoint& p : points) {
    const MapSidecar::Turret* turret = sidecar.FindTurret(p.turretIndex);
    if (!turret && !sidecar.turrets.empty()) turret = &sidecar.turrets.front();
    // Null here means the sidecar has no turrets, so no later point could get one either;
    // obstacles are still placed below.
    if (!turret) break;
    const Vector3 toTurret = Flat(p.position, turret->position);
    const std::string tag = std::to_string(p.turretIndex) + "_" + p.list + "_" + std::to_string(p.house);
    if (p.role == MapPoint::Role::Hide) {
      if (toTurret == Vector3::Zero()) {
        layout.notes.push_back(p.Describe() + " stands under its turret and gets no cover");
        continue;
      }
      // The cover goes on the turret's side of the point, and its base is at y 0 whatever the
      // point's height.
      const Vector3 at = p.position + toTurret * kCoverDistance;
      placed.push_back({MapBox::Kind::Cover,
                        "Cover_" + tag + "_" + std::to_string(p.hide),
                        {at.x, kCoverHeight / 2, at.z},
                        {kCoverWidth, kCoverHeight, kCoverDepth},
                        YawOf(toTurret)});
    } else if (sidecar.buildings && p.role == MapPoint::Role::Spawn && p.item == 0 && toTurret != Vector3::Zero()) {
      // Only the spawn with item 0 gives a building, so a house gets at most one. It goes behind
      // the spawn as seen from the turret, and adding half the side leaves kBuildingGap between
      // the spawn and the near face.
      const Vector3 at = p.position - toTurret * (kBuildingGap + kBuildingSide / 2);
      placed.push_back({MapBox::Kind::Building,
                        "Building_" + tag,
                        {at.x, kBuildingSide / 2, at.z},
                        {kBuildingSide, kBuildingSide, kBuildingSide},
                        YawOf(toTurret)});
    }
  }
  for (size_t i = 0; i < sidecar.obstacles.size(); ++i) {
    const MapSidecar::Obstacle& o = sidecar.obstacles[i];
    placed.push_back({MapBox::Kind::Obstacle, "Obstacle_" + std::to_string(i), o.center, o.size, o.yaw});
  }
  // Boxes are fitted against the points only, not against one another, so they may overlap. Fit
  // edits the box in place, so what is moved into the layout is the fitted version.
  for (MapBox& box : placed)
    if (Fit(box, points, layout.notes)) layout.boxes.push_back(std::move(box));
  return layout;
}

std::vector<NavMeshBuildSource> MapLayout::NavSources() const {
  const int include = NavSettings().includeLayers;
  std::vector<NavMeshBuildSource> sources;
  for (const MapBox& box : boxes) {
    // NavSettings includes layer 0 only, so the border is left out as long as MapBorder is another
    // layer.
    if ((include & (1 << box.layer)) == 0) continue;
    // The mesh already has the box's size, so the matrix only turns and moves it. unit has to
    // outlive Merge, because placed holds its address.
    const Mesh unit = Mesh::Box(box.size);
    const MeshInstance placed{&unit, Matrix4x4::TRS(box.center, box.Rotation(), Vector3::One())};
    sources.push_back({Mesh::Merge(std::span<const MeshInstance>(&placed, 1)),
                       box.walkable ? NavMeshArea::Walkable : NavMeshArea::NotWalkable, true});
  }
  return sources;
}

NavMeshBuildSettings MapLayout::NavSettings() {
  NavMeshBuildSettings s;
  // The same radius and height that Fit tests with: a mesh built for a larger agent could lose
  // points that Fit found clear.
  s.agentRadius = kAgentRadius;
  s.agentHeight = kAgentHeight;
  s.cellSize = 0.3f;
  s.includeLayers = 1 << 0;
  return s;
}
