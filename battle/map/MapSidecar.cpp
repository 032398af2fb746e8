/*
 * Turns the JSON text of one sidecar into a MapSidecar, or throws InvalidDataError at the first
 * fault it meets. Parse walks the document from the top with a Reader, whose methods each fetch
 * one member, check its type and range, and hand the path of a faulty member to Fail. Turrets and
 * napalm points are collected in file order, then sorted and checked by index, while obstacles
 * keep the order of the file. Members that Parse does not ask for are ignored. The name helpers
 * need no JSON: FileName builds a path only from a name that IsMapName accepts.
 */
#include "battle/map/MapSidecar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Errors.h"

using nlohmann::json;

namespace {

// Reads one sidecar, naming the member at fault in every error.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw InvalidDataError(std::string(source_) + ": " + where + ": " + what);
  }

  // Only an absent member yields the fallback, and the fallback itself is not checked. A member
  // that is present but null fails as "is not a number".
  float Number(const json& j, const char* key, const std::string& where, float fallback, bool required) const {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) Fail(where, std::string("needs the number \"") + key + "\"");
      return fallback;
    }
    if (!it->is_number()) Fail(where + "." + key, "is not a number");
    // Read wide: a number past a float's range would not narrow to one.
    const double v = it->get<double>();
    if (!std::isfinite(v)) Fail(where + "." + key, "is not finite");
    // For example, 1e39 is finite as a double but lies above the float maximum of about 3.4e38, so
    // it is refused here and the cast below stays in range.
    if (std::fabs(v) > std::numeric_limits<float>::max()) Fail(where + "." + key, "is out of range");
    return static_cast<float>(v);
  }

  Vector3 Point(const json& j, const char* key, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) Fail(where, std::string("needs the point \"") + key + "\"");
    const std::string at = where + "." + key;
    return {Number(*it, "x", at, 0, true), Number(*it, "y", at, 0, true), Number(*it, "z", at, 0, true)};
  }

  int Index(const json& j, const std::string& where) const {
    auto it = j.find("index");
    // A value written as 1.0 is stored as a floating number and is refused here, although it is
    // whole. Negative integers pass this method; SortByIndex turns them down later.
    if (it == j.end() || !it->is_number_integer()) Fail(where, "needs the whole number \"index\"");
    // Read wide: an index past an int would not narrow to one.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                 : (it->get<int64_t>() > std::numeric_limits<int>::max() ||
                                    it->get<int64_t>() < std::numeric_limits<int>::min()))
      Fail(where + ".index", "is out of range");
    return it->get<int>();
  }

  // Null means the member is absent, which lets the caller decide whether the list is required.
  // The pointer leads into root, so it holds only while root lives unchanged.
  const json* List(const json& root, const char* key) const {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) Fail(key, "is not a list");
    return &*it;
  }

  // Indices must be 0..n-1 in some order; the entries come back sorted by them.
  template <class T>
  void SortByIndex(std::vector<T>& items, const char* key) const {
    // Sorting brings equal indices side by side, so comparing neighbours finds every repeat. The
    // tests run in the order repeat, negative, gap: 0, 2, 2 is reported as 2 given twice, not as 1
    // missing.
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.index < b.index; });
    const std::string rule = "indices must run 0, 1, 2, ... without gaps or repeats; index ";
    for (size_t i = 1; i < items.size(); ++i)
      if (items[i].index == items[i - 1].index) Fail(key, rule + std::to_string(items[i].index) + " is given twice");
    if (!items.empty() && items[0].index < 0) Fail(key, rule + std::to_string(items[0].index) + " is below 0");
    // With repeats and negatives ruled out, the first mismatch is the lowest missing index: for 0,
    // 2, 3 the loop stops at i = 1.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].index != static_cast<int>(i)) Fail(key, rule + std::to_string(i) + " is missing");
  }

 private:
  // A view, not a copy: the source text must outlive the Reader. In Parse the Reader is a local,
  // so the caller's argument lasts long enough.
  std::string_view source_;
};

}  // namespace

// Compares the stored index instead of using it as a subscript, so an index out of range gives
// null. The pointer leads into turrets and is lost when that vector changes.
const MapSidecar::Turret* MapSidecar::FindTurret(int index) const {
  for (const Turret& t : turrets)
    if (t.index == index) return &t;
  return nullptr;
}

bool MapSidecar::IsMapName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.' || name.back() == '.') return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  // Slashes fail the character test above and this refuses double dots, so the name cannot lead
  // out of its folder: "a.b" passes, "a..b" does not.
  return name.find("..") == std::string_view::npos;
}

std::string MapSidecar::FileName(std::string_view mapName) {
  if (!IsMapName(mapName)) throw ArgumentError("'" + std::string(mapName) + "' is not a map name", "mapName");
  return "maps/" + std::string(mapName) + ".json";
}

MapSidecar MapSidecar::Parse(std::string_view text, std::string_view source) {
  Reader r(source);
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // can be reported with the source name like other faults.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) r.Fail("the file", "is not JSON");
  if (!root.is_object()) r.Fail("the file", "is not a JSON object");

  MapSidecar s;
  const json* turrets = r.List(root, "turrets");
  if (!turrets || turrets->empty()) r.Fail("turrets", "needs at least one turret");
  for (size_t i = 0; i < turrets->size(); ++i) {
    // Errors name an entry by its place in the file, as its own index may be the very member at
    // fault.
    const std::string at = "turrets[" + std::to_string(i) + "]";
    const json& t = (*turrets)[i];
    if (!t.is_object()) r.Fail(at, "is not an object");
    Turret turret;
    turret.index = r.Index(t, at);
    turret.position = r.Point(t, "position", at);
    turret.yawOffset = r.Number(t, "yawOffset", at, 0, false);
    // The default set in the struct serves as the fallback, so an entry without a height keeps 6.
    turret.towerHeight = r.Number(t, "towerHeight", at, turret.towerHeight, false);
    // The tower stops half a metre below the seat and must stand at least that high.
    if (turret.towerHeight < 1) r.Fail(at + ".towerHeight", "must be at least 1");
    s.turrets.push_back(turret);
  }
  r.SortByIndex(s.turrets, "turrets");

  if (const json* napalm = r.List(root, "napalm")) {
    for (size_t i = 0; i < napalm->size(); ++i) {
      const std::string at = "napalm[" + std::to_string(i) + "]";
      const json& n = (*napalm)[i];
      if (!n.is_object()) r.Fail(at, "is not an object");
      // Braced initializers are evaluated from left to right, so a bad index is reported before a
      // bad position.
      s.napalm.push_back({r.Index(n, at), r.Point(n, "position", at)});
    }
    r.SortByIndex(s.napalm, "napalm");
  }

  if (const json* obstacles = r.List(root, "obstacles")) {
    for (size_t i = 0; i < obstacles->size(); ++i) {
      const std::string at = "obstacles[" + std::to_string(i) + "]";
      const json& o = (*obstacles)[i];
      if (!o.is_object()) r.Fail(at, "is not an object");
      Obstacle obstacle{r.Point(o, "center", at), r.Point(o, "size", at), r.Number(o, "yaw", at, 0, false)};
      if (obstacle.size.x <= 0 || obstacle.size.y <= 0 || obstacle.size.z <= 0)
        r.Fail(at + ".size", "must be positive");
      s.obstacles.push_back(obstacle);
    }
  }

  if (auto it = root.find("buildings"); it != root.end()) {
    if (!it->is_boolean()) r.Fail("buildings", "is not true or false");
    s.buildings = it->get<bool>();
  }
  if (auto it = root.find("mainModeGameOver"); it != root.end()) {
    if (!it->is_boolean()) r.Fail("mainModeGameOver", "is not true or false");
    s.mainModeGameOver = it->get<bool>();
  }
  s.margin = r.Number(root, "margin", "the file", s.margin, false);
  if (s.margin < 1) r.Fail("margin", "must be at least 1");
  return s;
}
