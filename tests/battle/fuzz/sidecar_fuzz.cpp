// Fuzz target for a map's sidecar file ("maps/<map>.json"): any text either reads as a sidecar
// whose lists keep their promises, or fails with one of our errors naming the file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "battle/map/MapSidecar.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "sidecar fuzz: %s\n", what);
  std::abort();
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MapSidecar s;
  try {
    s = MapSidecar::Parse(text, "maps/fuzz.json");
  } catch (const InvalidDataError& e) {
    if (std::string_view(e.what()).substr(0, 15) != "maps/fuzz.json:") Fail("an error that does not name the file");
    return 0;
  }
  // What the battle map builder counts on: turrets by index from 0 without gaps, the same for the
  // napalm points, finite numbers, towers that can be climbed and a ground margin.
  if (s.turrets.empty()) Fail("a sidecar without turrets");
  for (size_t i = 0; i < s.turrets.size(); ++i) {
    const MapSidecar::Turret& t = s.turrets[i];
    if (t.index != static_cast<int>(i) || s.FindTurret(t.index) != &t) Fail("turrets out of index order");
    if (!Finite(t.position) || !std::isfinite(t.yawOffset) || !(t.towerHeight >= 1)) Fail("a turret out of range");
  }
  for (size_t i = 0; i < s.napalm.size(); ++i)
    if (s.napalm[i].index != static_cast<int>(i) || !Finite(s.napalm[i].position)) Fail("napalm points out of order");
  for (const MapSidecar::Obstacle& o : s.obstacles)
    if (!Finite(o.center) || !(o.size.x > 0 && o.size.y > 0 && o.size.z > 0) || !std::isfinite(o.yaw))
      Fail("an obstacle out of range");
  if (!(s.margin >= 1) || !std::isfinite(s.margin)) Fail("a margin out of range");
  return 0;
}
