// The sidecar fuzz target's seed corpus: a sidecar with every member, turrets out of order, and
// the shapes a hand-edited file gets wrong (a repeated or missing
// index, a number where an object belongs, numbers past a float, a cut file).
#include <string>

#include "tests/config/fuzz/FuzzSeeds.h"

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  const char* texts[] = {
      R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}, "yawOffset": 90, "towerHeight": 8}],
          "napalm": [{"index": 0, "position": {"x": 0, "y": 0, "z": 40}}],
          "obstacles": [{"center": {"x": 5, "y": 1, "z": 30}, "size": {"x": 4, "y": 2, "z": 1}, "yaw": 15}],
          "buildings": true, "margin": 30, "mainModeGameOver": false})",
      R"({"turrets": [{"index": 1, "position": {"x": 9, "y": 0, "z": 0}},
                      {"index": 0, "position": {"x": 1, "y": 0, "z": 2}}]})",
      R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}},
                      {"index": 0, "position": {"x": 1, "y": 0, "z": 0}}]})",
      R"({"turrets": [{"index": 2, "position": {"x": 0, "y": 0, "z": 0}}], "napalm": [{"index": -1}]})",
      R"({"turrets": [{"index": 0, "position": 7}], "obstacles": [{"center": {}, "size": []}]})",
      R"({"turrets": [{"index": 0, "position": {"x": 1e300, "y": -1e39, "z": 0}}], "margin": 1e40})",
      R"({"turrets": [{"index": 4294967296, "position": {"x": 0, "y": 0, "z": 0}}]})",
      R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0)",
      "[]",
  };
  std::vector<std::vector<uint8_t>> out;
  for (const char* text : texts) {
    const std::string s(text);
    out.emplace_back(s.begin(), s.end());
  }
  return out;
}
