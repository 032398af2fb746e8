#pragma once
// What a map's configuration leaves out: where the player's turret stands for each turret
// position, the napalm strike points and any extra obstacles. One small file of our own per map,
// "maps/<map name>.json" among the packaged files:
//
//   {"turrets":   [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}, "yawOffset": 0, "towerHeight": 8}],
//    "napalm":    [{"index": 0, "position": {"x": 0, "y": 0, "z": 40}}],
//    "obstacles": [{"center": {"x": 5, "y": 1, "z": 30}, "size": {"x": 4, "y": 2, "z": 1}, "yaw": 0}],
//    "buildings": false,
//    "margin": 30,
//    "mainModeGameOver": false}
//
// A turret's position is the ground point under it; it stands on a tower, and the player sits
// towerHeight above that point. Indices run 0, 1, 2, ... without gaps, as the scene's markers are
// found by their order. Only "turrets" is required.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

struct MapSidecar {
  struct Turret {
    int index = 0;
    Vector3 position;
    float yawOffset = 0;  // degrees every enemy model of this position is turned by
    float towerHeight = 6;
  };
  struct NapalmPoint {
    int index = 0;
    Vector3 position;
  };
  struct Obstacle {
    Vector3 center;
    Vector3 size;
    float yaw = 0;  // degrees about the vertical
  };

  std::vector<Turret> turrets;      // by index
  std::vector<NapalmPoint> napalm;  // by index
  std::vector<Obstacle> obstacles;
  // A block building behind each house's first spawn point.
  bool buildings = false;
  // Ground beyond the outermost point, in metres.
  float margin = 30;
  // The battle screen carries the main mode's game-over screen in place of the end-of-battle one.
  bool mainModeGameOver = false;

  // The turret of a position, or null.
  const Turret* FindTurret(int index) const;

  // True for a name that can stand in a file name: letters, digits, '_', '-' and inner dots.
  static bool IsMapName(std::string_view name);
  // "maps/<name>.json"; ArgumentError for a name IsMapName refuses.
  static std::string FileName(std::string_view mapName);
  // InvalidDataError naming the source and the member for text that is not a usable sidecar.
  static MapSidecar Parse(std::string_view json, std::string_view source);
  static bool Exists(std::string_view mapName);
  // The packaged file of the map; IOError when it is missing, InvalidDataError when it is broken.
  static MapSidecar Load(std::string_view mapName);
};
