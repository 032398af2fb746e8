#pragma once
// Checks a loaded map scene against what its bots and its player need, per turret position:
//   - every house point of the ground lists lies within 2 m of the navigation mesh;
//   - every spawn point of a house has a complete path to each of its hide points;
//   - from each look position, at 1.5 m over the mesh, the turret's eye is in sight (nothing on
//     the Default or MapBorder layers between);
//   - from each hide point, at 1.2 m, the turret's eye is not (the cover hides it);
//   - the pitch from the eye to every point a unit stands on or attacks from (spawn, destination,
//     look and attack points, 1.5 m up) is within -45..45 degrees, what the player can aim at
//     from the seat: nothing may stand or fire where the gun cannot reach it;
//   - no look position has a coordinate that is exactly 0 (a bot skips such a point);
//   - a turret position with airline positions has at least two with an attack point (the ends of a
//     paratroop plane's drop line);
//   - every house of every list has a spawn point (a bot given a house stands on one of them).
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/math/Math.h"

class MapGeometry;

struct MapCheckRow {
  std::string check;
  int passed = 0;
  std::vector<std::string> failures;  // one line per failing point, naming it and why
};

struct MapCheckTurret {
  int index = 0;
  bool placed = false;  // the sidecar gives this turret position
  Vector3 eye;
  std::vector<MapCheckRow> rows;  // in the order of the list above
};

struct MapCheckReport {
  std::string map;
  std::vector<std::string> errors;      // a map that cannot be checked at all, or a missing turret
  std::vector<MapCheckTurret> turrets;  // by index
  std::vector<std::string> notes;       // boxes the builder changed
  bool Ok() const;
  // The table: per turret position a row per check with the counts, then every failure.
  void Print(std::ostream& out) const;
};

struct MapValidator {
  static constexpr float kMeshDistance = 2.0f;
  static constexpr float kLookHeight = 1.5f;
  static constexpr float kHideHeight = 1.2f;
  static constexpr float kMaxPitch = 45.0f;
  static constexpr int kMinAirlinePoints = 2;

  // The map scene that is loaded (an error in the report when there is none).
  static MapCheckReport Check();
  static MapCheckReport Check(const MapGeometry& map);
};
