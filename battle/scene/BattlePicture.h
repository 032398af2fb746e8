#pragma once
// A top-down picture of a battle, drawn from its trace alone: the navigation mesh as a light fill
// of its polygons ("navpoly" lines), a 10 m grid, the map's boxes but the ground in grey ("box"
// lines; the ground frames the picture), the manned turret's house points ("house" lines), every
// bot's path from its spawn mark (a square in its kind's colour) to its death mark (a red cross),
// the player's shots coloured by what they ended on, the turret positions (rings, the manned one
// a black disc), the player's view with its aim cone ("view" line), and a legend. North (+Z) is
// up. Lines are drawn without anti-aliasing, so a pixel's colour is exactly its mark's.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

class BattlePicture {
 public:
  struct Legend {
    std::string map;
    uint64_t seed = 0;
    int round = 0, rounds = 0;
    float time = 0;
    std::string killsLeft;
    int stars = 0;
    int health = 0;
  };
  // Where the ground of the trace lies in a picture of `size` pixels: a margin around every
  // point the trace names.
  struct Frame {
    float minX = 0, maxZ = 0, scale = 1;
    int size = 0;
    std::pair<int, int> Pixel(Vector3 p) const;
  };
  static Frame FrameOf(const std::vector<std::string>& trace, int size);
  // The PNG file's bytes; InvalidDataError for a line that is not a trace event.
  static std::vector<uint8_t> Draw(const std::vector<std::string>& trace, const Legend& legend, int size = 1024);
  // Drops the font and drawing caches the pictures filled (they would otherwise stay until exit).
  static void ReleaseCaches();
  // The colour of a bot kind's marks, as 0-255 components.
  static std::array<uint8_t, 3> KindColour(int kind);
  // The colour of a player's shot by what it ended on ("head", "body", "weak", "wall", "miss").
  static std::array<uint8_t, 3> ShotColour(const std::string& outcome);
  // The colour of the house points of a house list.
  static std::array<uint8_t, 3> HouseColour(const std::string& list);
  // The colour of a map box of that kind ("tower", "border", "cover", ...).
  static std::array<uint8_t, 3> BoxColour(const std::string& kind);
  static constexpr std::array<uint8_t, 3> kNavMesh{214, 232, 246};
};
