/*
 * Runs eight checks on a map for each turret position and collects passes and failures in a report
 * that can be printed. Check groups the house points by turret index, sets up the rows and hands
 * each point to the Checker methods that suit its role. A failing point lands in its row, a fault
 * of the map as a whole lands in errors, and Ok wants both empty. Mesh and sight queries go to the
 * engine's static NavMesh and Physics, not through the MapGeometry argument, so the answers are
 * those of the scene loaded at the time.
 */
#include "battle/map/MapValidator.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "battle/map/MapScenes.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace {

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// One bit per layer: layer 0 and MapBorder. If MapBorder were layer 8, the mask would be 1 + 256 =
// 257. Colliders on other layers do not block the view.
int SightMask() { return (1 << 0) | (1 << LayerMask::NameToLayer("MapBorder")); }

// Where a unit sent to p stands: the nearest mesh point within reach, or p itself.
Vector3 Stand(Vector3 p) {
  // Falling back to p lets the sight and pitch checks go on for a point off the mesh; OnMesh, with
  // the same reach, has already recorded that failure.
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, MapValidator::kMeshDistance, NavMesh::AllAreas) ? hit.position : p;
}

const char* StatusName(NavMeshPathStatus s) {
  switch (s) {
    case NavMeshPathStatus::PathComplete:
      return "complete";
    case NavMeshPathStatus::PathPartial:
      return "partial";
    case NavMeshPathStatus::PathInvalid:
      return "invalid";
  }
  return "?";
}

// Writes into one turret entry of the report through a reference, so the report's turrets must not
// grow while a Checker is in use. The eye and all eight rows have to be set first, since the
// methods address rows by fixed number.
struct Checker {
  MapCheckTurret& turret;

  void Pass(size_t row) { ++turret.rows[row].passed; }
  void Fail(size_t row, const MapPoint& p, const std::string& why) {
    turret.rows[row].failures.push_back(p.Describe() + " " + MapLayout::Format(p.position) + ": " + why);
  }

  void OnMesh(const MapPoint& p) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p.position, hit, MapValidator::kMeshDistance, NavMesh::AllAreas))
      Pass(0);
    else
      Fail(0, p, "no navigation mesh within " + Number(MapValidator::kMeshDistance) + " m");
  }

  // Counts one result per pair of spawn and hide point, so a house without hide points adds
  // nothing to row 1. A failure is filed under the spawn point and names the hide point in its
  // text.
  void Paths(const MapPoint& spawn, const std::vector<MapPoint>& hides) {
    for (const MapPoint& hide : hides) {
      NavMeshPath path;
      NavMesh::CalculatePath(spawn.position, hide.position, NavMesh::AllAreas, path);
      if (path.Status() == NavMeshPathStatus::PathComplete)
        Pass(1);
      else
        Fail(1, spawn,
             std::string("the path to hide ") + std::to_string(hide.hide) + " is " + StatusName(path.Status()));
    }
  }

  // What stands between a point and the eye, or empty when the view is clear.
  std::string Blocker(Vector3 from) const {
    RaycastHit hit;
    if (!Physics::Linecast(from, turret.eye, hit, SightMask())) return {};
    // The fallback word keeps the result non-empty when the hit carries no collider, because Sees
    // and Hidden read an empty string as a clear view.
    return hit.collider ? hit.collider->GetGameObject()->Name() : std::string("something");
  }

  void Sees(const MapPoint& look) {
    const std::string blocker = Blocker(Stand(look.position) + Vector3(0, MapValidator::kLookHeight, 0));
    if (blocker.empty())
      Pass(2);
    else
      Fail(2, look, "the turret's eye is hidden by " + blocker);
  }

  // The reverse of Sees: here a blocker is the pass. The ray starts lower, at kHideHeight, so
  // cover that hides this point may still leave a look position open.
  void Hidden(const MapPoint& hide) {
    const std::string blocker = Blocker(Stand(hide.position) + Vector3(0, MapValidator::kHideHeight, 0));
    if (!blocker.empty())
      Pass(3);
    else
      Fail(3, hide, "the turret's eye sees it");
  }

  void Pitch(const MapPoint& p) {
    const Vector3 target = Stand(p.position) + Vector3(0, MapValidator::kLookHeight, 0);
    const Vector3 d = target - turret.eye;
    // The angle above the horizontal, negative for a target below the eye. With the eye 8 m up and
    // a target 1.5 m up, a horizontal distance of 10 m gives about -33 degrees and passes, while 5
    // m gives about -52 and fails.
    const float pitch = Mathf::Atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
    if (std::fabs(pitch) <= MapValidator::kMaxPitch)
      Pass(4);
    else
      Fail(4, p, "pitch " + Number(pitch) + " degrees");
  }

  void NoZero(const MapPoint& look) {
    // Tests the configured position, not the mesh point from Stand, because the rule concerns the
    // written coordinates.
    const Vector3 v = look.position;
    if (v.x != 0 && v.y != 0 && v.z != 0)
      Pass(5);
    else
      Fail(5, look, "a coordinate is 0");
  }

  // A paratroop plane takes two of the airline positions as the ends of its drop line: a turret
  // position that has any must have at least two with an attack point.
  void Airline(const Korvane::ConfigData::Models::MapConfig& record) {
    if (!record.AirlinePositions || record.AirlinePositions->empty()) {
      Pass(6);
      return;
    }
    // Null entries and entries without an attack point do not count: three entries of which one
    // has the point make usable 1, and the check fails.
    int usable = 0;
    for (const auto& house : *record.AirlinePositions)
      if (house && house->AttackPoint) ++usable;
    if (usable >= MapValidator::kMinAirlinePoints) {
      Pass(6);
      return;
    }
    // Written to the row directly, as Fail needs a MapPoint and this failure belongs to a whole
    // record.
    turret.rows[6].failures.push_back(
        "turret " + std::to_string(record.TurretIndex) + " AirlinePositions: " + std::to_string(usable) +
        " with an attack point, a drop line needs " + std::to_string(MapValidator::kMinAirlinePoints));
  }

  // A bot given a house stands on one of its spawn points: a house of any list without one leaves
  // it nowhere the map gives.
  void SpawnPoints(const Korvane::ConfigData::Models::MapConfig& record) {
    for (const MapLayout::HouseList& list : MapLayout::HouseLists()) {
      // Each HouseList pairs a name with a pointer to member, so this one expression picks a
      // different list of the record on every pass.
      const auto& houses = record.*list.member;
      if (!houses) continue;
      for (size_t h = 0; h < houses->size(); ++h) {
        const auto& house = (*houses)[h];
        // A null house is neither a pass nor a failure, but it still takes up a number, so the h
        // in a message matches the place in the configured list.
        if (!house) continue;
        if (house->SpawnPoints && !house->SpawnPoints->empty()) {
          Pass(7);
          continue;
        }
        turret.rows[7].failures.push_back("turret " + std::to_string(record.TurretIndex) + " " + list.name + "[" +
                                          std::to_string(h) + "]: no spawn point, a bot given this house has " +
                                          "nowhere the map gives to stand");
      }
    }
  }
};

}  // namespace

// Notes have no say in the result; one error or one failing point is enough to turn it.
bool MapCheckReport::Ok() const {
  if (!errors.empty()) return false;
  for (const MapCheckTurret& t : turrets)
    for (const MapCheckRow& r : t.rows)
      if (!r.failures.empty()) return false;
  return true;
}

void MapCheckReport::Print(std::ostream& out) const {
  out << "map " << map << "\n";
  for (const std::string& e : errors) out << "  ERROR " << e << "\n";
  for (const MapCheckTurret& t : turrets) {
    out << "turret position " << t.index;
    if (t.placed) out << ", eye " << MapLayout::Format(t.eye);
    out << "\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-44s %7s %7s\n", "check", "passed", "failed");
    out << line;
    for (const MapCheckRow& r : t.rows) {
      // Check names are padded to 44 characters to line the columns up. Failure texts have no
      // fixed length, so they go to the stream below without passing through this buffer.
      std::snprintf(line, sizeof line, "  %-44s %7d %7d\n", r.check.c_str(), r.passed,
                    static_cast<int>(r.failures.size()));
      out << line;
    }
    for (const MapCheckRow& r : t.rows)
      for (const std::string& f : r.failures) out << "  FAIL " << r.check << ": " << f << "\n";
  }
  for (const std::string& n : notes) out << "  note: " << n << "\n";
  out << "result: " << (Ok() ? "PASS" : "FAIL") << "\n";
}

MapCheckReport MapValidator::Check() {
  Ref<MapGeometry> map = MapScenes::Loaded();
  if (!map) {
    MapCheckReport report;
    report.errors.push_back("no map scene is loaded");
    return report;
  }
  // The local Ref holds the geometry while the other overload works on a plain reference.
  return Check(*map);
}

MapCheckReport MapValidator::Check(const MapGeometry& map) {
  MapCheckReport report;
  report.map = map.mapName;
  if (map.layout) report.notes = map.layout->notes;
  if (map.records.empty()) report.errors.push_back("the configuration has no map named " + map.mapName);
  if (!map.NavReport().ok) report.errors.push_back("the navigation mesh did not build: " + map.NavReport().error);
  if (!map.sidecar || !map.layout) return report;

  const std::vector<MapPoint> points = MapLayout::Points(map.records);
  std::map<int, std::vector<const MapPoint*>> byTurret;
  // The subscript alone creates an empty entry, so a record without any points still gets its
  // turret, its airline check and its spawn point check.
  for (const auto& record : map.records)
    if (record) byTurret[record->TurretIndex];
  // The pointers lead into points, which is const and outlives byTurret. The map's key order also
  // puts the report's turrets in index order.
  for (const MapPoint& p : points) byTurret[p.turretIndex].push_back(&p);

  for (const auto& [index, mine] : byTurret) {
    MapCheckTurret& t = report.turrets.emplace_back();
    t.index = index;
    // The titles stand in the order of the row numbers used by Checker: row 0 belongs to OnMesh
    // and row 7 to SpawnPoints, so a new check has to change both places. The rows are made before
    // the turret lookup, so a position without a sidecar entry prints a table of zeros.
    for (const char* check :
         {"house points on the mesh within 2 m", "spawn to hide paths complete", "look positions see the turret's eye",
          "hide points hidden by cover", "stand and attack points within -45..45",
          "look positions without a 0 coordinate", "airline positions none or at least 2", "houses with a spawn point"})
      t.rows.push_back({check, 0, {}});
    const MapSidecar::Turret* turret = map.sidecar->FindTurret(index);
    t.placed = turret != nullptr;
    if (!turret) {
      report.errors.push_back("turret position " + std::to_string(index) + " is not in the map's sidecar");
      continue;
    }
    t.eye = MapLayout::TurretEye(*turret);
    Checker c{t};
    for (const MapPoint* p : mine) {
      c.OnMesh(*p);
      if (p->role == MapPoint::Role::Spawn) {
        std::vector<MapPoint> hides;
        // A house number is unique only within its list, so list and house must both match: house
        // 0 of one list must not be paired with the hide points of house 0 of another.
        for (const MapPoint* q : mine)
          if (q->role == MapPoint::Role::Hide && q->list == p->list && q->house == p->house) hides.push_back(*q);
        c.Paths(*p, hides);
        c.Pitch(*p);
      } else if (p->role == MapPoint::Role::Look) {
        c.Sees(*p);
        c.Pitch(*p);
        c.NoZero(*p);
      } else if (p->role == MapPoint::Role::Hide) {
        c.Hidden(*p);
      } else {
        // Where a unit walks to and where it attacks from: the gun must reach it there too.
        c.Pitch(*p);
      }
    }
    // Several records may share a turret index, and each of them is checked.
    for (const auto& record : map.records)
      if (record && record->TurretIndex == index) {
        c.Airline(*record);
        c.SpawnPoints(*record);
      }
  }
  return report;
}
