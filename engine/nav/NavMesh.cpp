#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/detail/EngineState.h"
#include "engine/nav/NavMeshStamp.h"
#include "engine/nav/detail/NavSystem.h"
#include "engine/nav/detail/NavWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNode.h>

using namespace nav_detail;

NavSystem::NavSystem() : world(std::make_unique<NavWorld>()) {}
NavSystem::~NavSystem() = default;
NavSystem::NavSystem(NavSystem&&) noexcept = default;
NavSystem& NavSystem::operator=(NavSystem&&) noexcept = default;

void NavMeshPath::ClearCorners() {
  corners_.clear();
  polys_.clear();
  status_ = NavMeshPathStatus::PathInvalid;
}

namespace nav_detail {
// Ends of a path snap to the mesh from this far (sideways, vertically).
const Vector3 kSnapExtents{2, 4, 2};

uint64_t NewMeshGeneration() {
  // One count for every mesh of every engine: a mesh built in another engine, or after the one
  // before it was dropped, never takes up a generation an answer was kept under.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void WalkMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
      polyAreas[i] = NavMesh::WalkableArea;
      polyFlags[i] = kWalkFlag;
    } else {
      polyFlags[i] = 0;
    }
  }
}

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter f;
  // One flag bit per area; the mask's low bits pick them.
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

namespace {
// How near a polygon's closest point lies to the centre, as Detour's nearest-polygon search
// measures it: over the polygon only the height beyond the agent's climb counts (0 within it),
// beside it the squared distance.
float Measure(const dtNavMeshQuery& query, const dtMeshTile& tile, dtPolyRef ref, const float* center, float* closest) {
  float diff[3];
  bool over = false;
  query.closestPointOnPoly(ref, center, closest, &over);
  dtVsub(diff, center, closest);
  if (!over) return dtVlenSqr(diff);
  const float d = dtAbs(diff[1]) - tile.header->walkableClimb;
  return d > 0 ? d * d : 0;
}

// The nearest polygon as Detour's own nearest-polygon search picks it: the same polygons in the
// same order, the same closest points and measure, the first of equals kept. A polygon whose bounding box alone shows
// that it cannot come nearer than the best so far is passed over without working out its closest point, which is most
// of the search's cost (the boxes of a map's big polygons overlap the search box).
class NearestPolyQuery final : public dtPolyQuery {
 public:
  NearestPolyQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      // No measure comes below 0.
      if (ref_ && (best_ == 0 || !(LeastMeasure(*tile, *polys[i]) < best_))) continue;
      float closest[3];
      const float d = Measure(query_, *tile, refs[i], center_, closest);
      if (d < best_) {
        dtVcopy(point_, closest);
        best_ = d;
        ref_ = refs[i];
      }
    }
  }

  dtPolyRef Ref() const { return ref_; }
  const float* Point() const { return point_; }

 private:
  // At most the measure of any closest point the polygon can give. The closest point lies on the
  // polygon's detail mesh: seen from above within the outline of its corners, in height within the
  // range of its corners and detail vertices (both boxes widened for the rounding of the height and
  // edge steps). It stands over the polygon only when the centre lies inside that outline.
  float LeastMeasure(const dtMeshTile& tile, const dtPoly& poly) const {
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) return 0;
    constexpr float kWiden = 0.01f, kShrink = 0.999f;
    float lo[3], hi[3];
    dtVcopy(lo, &tile.verts[poly.verts[0] * 3]);
    dtVcopy(hi, lo);
    for (int j = 1; j < poly.vertCount; ++j) {
      dtVmin(lo, &tile.verts[poly.verts[j] * 3]);
      dtVmax(hi, &tile.verts[poly.verts[j] * 3]);
    }
    auto gap = [&](int k) { return std::max({lo[k] - kWiden - center_[k], center_[k] - hi[k] - kWiden, 0.0f}); };
    const float gx = gap(0), gz = gap(2);
    if (gx > 0 || gz > 0) return (gx * gx + gz * gz) * kShrink;
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (unsigned j = 0; j < detail.vertCount; ++j) {
      const float y = tile.detailVerts[(detail.vertBase + j) * 3 + 1];
      lo[1] = std::min(lo[1], y);
      hi[1] = std::max(hi[1], y);
    }
    const float h = gap(1) - tile.header->walkableClimb;
    return h > 0 ? h * h * kShrink : 0;
  }

  const dtNavMeshQuery& query_;
  const float* center_;
  float best_ = FLT_MAX;
  dtPolyRef ref_ = 0;
  float point_[3] = {0, 0, 0};
};
}  // namespace

namespace {
// Beyond the widening the search's own polygon boxes allow for the rounding of heights and edges.
constexpr float kGridMargin = 0.05f;
constexpr float kGridCell = 2.0f;
constexpr int kGridMaxCells = 1 << 16;
constexpr int kMaxTilesAtAPlace = 32;  // as many tiles at one place as the search takes

int CellOf(float v, float origin, float cell) { return static_cast<int>(std::floor((v - origin) / cell)); }

void BuildGrid(NavMeshData& d) {
  NavPolyGrid& g = d.polyGrid;
  g.entries.clear();
  g.cellStart.clear();
  g.cellEntries.clear();
  g.generation = d.sampleGeneration;
  const dtNavMesh& mesh = *d.mesh;
  const dtNavMeshParams& params = *mesh.getParams();
  dtVcopy(g.tileOrigin, params.orig);
  g.tileWidth = params.tileWidth;
  g.tileHeight = params.tileHeight;
  std::map<std::pair<int, int>, int> tilesAt;
  std::vector<int> leafOf;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtMeshHeader& h = *tile->header;
    ++tilesAt[{h.x, h.y}];
    leafOf.assign(static_cast<size_t>(h.polyCount), -1);
    for (int n = 0; tile->bvTree && n < h.bvNodeCount; ++n)
      if (tile->bvTree[n].i >= 0 && tile->bvTree[n].i < h.polyCount) leafOf[tile->bvTree[n].i] = n;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < h.polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      // The search never offers off-mesh links, nor (with a tree) polygons outside the tree.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || (tile->bvTree && leafOf[i] < 0)) continue;
      NavPolyGrid::Entry& e = g.entries.emplace_back();
      e.ref = base | static_cast<dtPolyRef>(i);
      e.tile = tile;
      e.poly = &poly;
      e.leaf = leafOf[i];
      e.normal = PolyNormal(d, e.ref);
      dtVcopy(e.lo, &tile->verts[poly.verts[0] * 3]);
      dtVcopy(e.hi, e.lo);
      for (int j = 1; j < poly.vertCount; ++j) {
        dtVmin(e.lo, &tile->verts[poly.verts[j] * 3]);
        dtVmax(e.hi, &tile->verts[poly.verts[j] * 3]);
      }
      const dtPolyDetail& detail = tile->detailMeshes[i];
      for (unsigned j = 0; j < detail.vertCount; ++j) {
        const float y = tile->detailVerts[(detail.vertBase + j) * 3 + 1];
        e.lo[1] = std::min(e.lo[1], y);
        e.hi[1] = std::max(e.hi[1], y);
      }
      for (int k = 0; k < 3; ++k) {
        const float widen = kGridMargin + (k == 1 ? h.walkableClimb : 0.0f);
        e.lo[k] -= widen;
        e.hi[k] += widen;
      }
    }
  }
  g.fewTilesAtAPlace = true;
  for (const auto& [place, count] : tilesAt) g.fewTilesAtAPlace = g.fewTilesAtAPlace && count <= kMaxTilesAtAPlace;
  if (g.entries.empty()) {
    g.cellsX = g.cellsZ = 0;
    return;
  }
  float lo[3], hi[3];
  dtVcopy(lo, g.entries[0].lo);
  dtVcopy(hi, g.entries[0].hi);
  for (const NavPolyGrid::Entry& e : g.entries) {
    dtVmin(lo, e.lo);
    dtVmax(hi, e.hi);
  }
  g.originX = lo[0];
  g.originZ = lo[2];
  g.cell = kGridCell;
  while (true) {
    g.cellsX = CellOf(hi[0], g.originX, g.cell) + 1;
    g.cellsZ = CellOf(hi[2], g.originZ, g.cell) + 1;
    if (static_cast<int64_t>(g.cellsX) * g.cellsZ <= kGridMaxCells) break;
    g.cell *= 2;
  }
  // Counted first, then filled: each polygon listed in every cell its box reaches.
  std::vector<uint32_t> count(static_cast<size_t>(g.cellsX * g.cellsZ) + 1, 0);
  auto forCells = [&](const NavPolyGrid::Entry& e, auto&& fn) {
    const int x0 = std::max(CellOf(e.lo[0], g.originX, g.cell), 0);
    const int x1 = std::min(CellOf(e.hi[0], g.originX, g.cell), g.cellsX - 1);
    const int z0 = std::max(CellOf(e.lo[2], g.originZ, g.cell), 0);
    const int z1 = std::min(CellOf(e.hi[2], g.originZ, g.cell), g.cellsZ - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(static_cast<size_t>(z * g.cellsX + x));
  };
  for (const NavPolyGrid::Entry& e : g.entries) forCells(e, [&](size_t c) { ++count[c + 1]; });
  for (size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
  g.cellStart = count;
  g.cellEntries.resize(count.back());
  for (uint32_t i = 0; i < g.entries.size(); ++i)
    forCells(g.entries[i], [&](size_t c) { g.cellEntries[count[c]++] = i; });
}

// Whether Detour's search over the box (centre c, half extents e) offers the polygon: its tile is
// among those the box touches, and the box, as the search clamps and quantises it, overlaps the
// polygon's leaf (its ancestors hold it, so they overlap too); without a tree, the corners' box.
bool SearchOffers(const dtNavMesh& mesh, const NavPolyGrid& g, const NavPolyGrid::Entry& entry, const float* c,
                  const float* e) {
  float qmin[3], qmax[3];
  dtVsub(qmin, c, e);
  dtVadd(qmax, c, e);
  // The library's own tile location of a point, on the layout the grid keeps.
  auto tileLoc = [&g](const float* pos, int& tx, int& ty) {
    tx = static_cast<int>(std::floor((pos[0] - g.tileOrigin[0]) / g.tileWidth));
    ty = static_cast<int>(std::floor((pos[2] - g.tileOrigin[2]) / g.tileHeight));
  };
  int minx, miny, maxx, maxy;
  tileLoc(qmin, minx, miny);
  tileLoc(qmax, maxx, maxy);
  const dtMeshTile& tile = *entry.tile;
  const dtMeshHeader& h = *tile.header;
  if (h.x < minx || h.x > maxx || h.y < miny || h.y > maxy) return false;
  if (!g.fewTilesAtAPlace) {
    const dtMeshTile* neis[kMaxTilesAtAPlace];
    const int n = mesh.getTilesAt(h.x, h.y, neis, kMaxTilesAtAPlace);
    if (std::find(neis, neis + n, &tile) == neis + n) return false;
  }
  if (!tile.bvTree) {
    float bmin[3], bmax[3];
    const dtPoly& poly = *entry.poly;
    dtVcopy(bmin, &tile.verts[poly.verts[0] * 3]);
    dtVcopy(bmax, bmin);
    for (int j = 1; j < poly.vertCount; ++j) {
      dtVmin(bmin, &tile.verts[poly.verts[j] * 3]);
      dtVmax(bmax, &tile.verts[poly.verts[j] * 3]);
    }
    return dtOverlapBounds(qmin, qmax, bmin, bmax);
  }
  const float* tbmin = h.bmin;
  const float* tbmax = h.bmax;
  const float qfac = h.bvQuantFactor;
  const float minx2 = dtClamp(qmin[0], tbmin[0], tbmax[0]) - tbmin[0];
  const float miny2 = dtClamp(qmin[1], tbmin[1], tbmax[1]) - tbmin[1];
  const float minz2 = dtClamp(qmin[2], tbmin[2], tbmax[2]) - tbmin[2];
  const float maxx2 = dtClamp(qmax[0], tbmin[0], tbmax[0]) - tbmin[0];
  const float maxy2 = dtClamp(qmax[1], tbmin[1], tbmax[1]) - tbmin[1];
  const float maxz2 = dtClamp(qmax[2], tbmin[2], tbmax[2]) - tbmin[2];
  unsigned short bmin[3], bmax[3];
  bmin[0] = static_cast<unsigned short>(qfac * minx2) & 0xfffe;
  bmin[1] = static_cast<unsigned short>(qfac * miny2) & 0xfffe;
  bmin[2] = static_cast<unsigned short>(qfac * minz2) & 0xfffe;
  bmax[0] = static_cast<unsigned short>(qfac * maxx2 + 1) | 1;
  bmax[1] = static_cast<unsigned short>(qfac * maxy2 + 1) | 1;
  bmax[2] = static_cast<unsigned short>(qfac * maxz2 + 1) | 1;
  const dtBVNode& leaf = tile.bvTree[entry.leaf];
  return dtOverlapQuantBounds(bmin, bmax, leaf.bmin, leaf.bmax);
}

// The search's answer without the search, when the centre stands over exactly one polygon of the
// whole mesh within the climb (measure 0): every other polygon measures more, so wherever that one
// comes in the search's order it is taken, and nothing after it can replace it. A polygon whose
// widened box leaves the centre out measures more than 0 (the same bound the search skips by).
// False when no polygon or more than one measures 0, or the search would not offer the one.
const NavPolyGrid::Entry* FindOver(NavMeshData& d, const float* c, const float* e, const dtQueryFilter& filter,
                                   float* point) {
  if (!dtVisfinite(c) || !dtVisfinite(e)) return nullptr;
  NavPolyGrid& g = d.polyGrid;
  if (g.generation != d.sampleGeneration) BuildGrid(d);
  if (g.cellsX == 0) return nullptr;
  const int x = CellOf(c[0], g.originX, g.cell), z = CellOf(c[2], g.originZ, g.cell);
  if (x < 0 || x >= g.cellsX || z < 0 || z >= g.cellsZ) return nullptr;
  const size_t cell = static_cast<size_t>(z * g.cellsX + x);
  const NavPolyGrid::Entry* found = nullptr;
  for (uint32_t k = g.cellStart[cell]; k < g.cellStart[cell + 1]; ++k) {
    const NavPolyGrid::Entry& entry = g.entries[g.cellEntries[k]];
    if (c[0] < entry.lo[0] || c[0] > entry.hi[0] || c[1] < entry.lo[1] || c[1] > entry.hi[1] || c[2] < entry.lo[2] ||
        c[2] > entry.hi[2])
      continue;
    // The filter's own test (the library keeps it inline in its sources).
    if ((entry.poly->flags & filter.getIncludeFlags()) == 0 || (entry.poly->flags & filter.getExcludeFlags()) != 0)
      continue;
    float closest[3];
    if (Measure(*d.query, *entry.tile, entry.ref, c, closest) != 0) continue;
    if (found) return nullptr;  // two at no distance: the search's order decides
    found = &entry;
    dtVcopy(point, closest);
  }
  if (!found || !SearchOffers(*d.mesh, g, *found, c, e)) return nullptr;
  return found;
}
}  // namespace

bool FindNearest(NavMeshData& d, Vector3 p, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                 Vector3& nearest, Vector3* normal) {
  float c[3], e[3];
  ToDt(p, c);
  ToDt(halfExtents, e);
  ref = 0;
  float over[3] = {0, 0, 0};
  if (const NavPolyGrid::Entry* entry = FindOver(d, c, e, filter, over)) {
    ref = entry->ref;
    nearest = FromDt(over);
    if (normal) *normal = entry->normal;
    return true;
  }
  NearestPolyQuery query(*d.query, c);
  if (dtStatusFailed(d.query->queryPolygons(c, e, &filter, &query)) || query.Ref() == 0) return false;
  ref = query.Ref();
  nearest = FromDt(query.Point());
  if (normal) *normal = PolyNormal(d, ref);
  return true;
}

namespace {
// After a search that did not reach the end: the path to the reached polygon whose closest point
// lies nearest the end (ties to the smaller reference), rebuilt from the search's nodes. The
// search's own partial answer picks by its node positions (edge midpoints), which can end metres
// beside the nearest reachable point. Keeps `fallback` polygons of `polys` when the nodes are gone.
int PathToNearestReached(NavMeshData& d, const float* end, dtPolyRef* polys, int maxPolys, int fallback) {
  const dtNodePool* pool = d.query->getNodePool();
  if (!pool) return fallback;
  const dtNode* best = nullptr;
  float bestDist = 0;
  for (int i = 0; i < pool->getNodeCount(); ++i) {
    const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i + 1));
    if (!node || node->id == 0 || !(node->flags & (DT_NODE_OPEN | DT_NODE_CLOSED))) continue;
    float p[3];
    if (dtStatusFailed(d.query->closestPointOnPoly(node->id, end, p, nullptr))) continue;
    const float dist = dtVdistSqr(p, end);
    if (!best || dist < bestDist || (dist == bestDist && node->id < best->id)) {
      best = node;
      bestDist = dist;
    }
  }
  if (!best) return fallback;
  // Parent links run back to the start polygon.
  std::vector<dtPolyRef> chain;
  for (const dtNode* node = best; node; node = pool->getNodeAtIdx(node->pidx)) chain.push_back(node->id);
  std::reverse(chain.begin(), chain.end());
  // A path longer than the buffer keeps its start; it then ends at the last polygon kept.
  const int n = std::min(static_cast<int>(chain.size()), maxPolys);
  std::copy(chain.begin(), chain.begin() + n, polys);
  return n;
}
}  // namespace

void ComputePath(NavMeshData& d, dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3 end,
                 const dtQueryFilter& filter, NavMeshPath& path) {
  auto& polysOut = NavAccess::Polys(path);
  auto& corners = NavAccess::Corners(path);
  polysOut.clear();
  corners.clear();
  NavAccess::SetStatus(path, NavMeshPathStatus::PathInvalid);
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  float s[3], e[3];
  ToDt(start, s);
  ToDt(end, e);
  const dtStatus st = d.query->findPath(startRef, endRef, s, e, &filter, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return;
  const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[n - 1] != endRef;
  if (partial) {
    n = PathToNearestReached(d, e, polys, kMaxPathPolys, n);
    float closest[3];
    if (dtStatusSucceed(d.query->closestPointOnPoly(polys[n - 1], e, closest, nullptr)))
      std::memcpy(e, closest, sizeof e);
  }
  float straight[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int ns = 0;
  if (dtStatusFailed(d.query->findStraightPath(s, e, polys, n, straight, flags, refs, &ns, kMaxCorners)) || ns == 0)
    return;
  corners.reserve(static_cast<size_t>(ns));
  for (int i = 0; i < ns; ++i) corners.push_back(FromDt(&straight[i * 3]));
  polysOut.assign(polys, polys + n);
  NavAccess::End(path) = FromDt(e);
  NavAccess::Serial(path) = d.serial;
  NavAccess::SetStatus(path, partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
}

void WarnOnce(const std::string& message) {
  NavWorld* w = NavAccess::World();
  if (w) {
    if (std::find(w->warned.begin(), w->warned.end(), message) != w->warned.end()) return;
    w->warned.push_back(message);
  }
  Debug::LogWarning(message);
}

Vector3 PolyNormal(NavMeshData& d, dtPolyRef ref) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(d.mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount < 3) return Vector3::Up();
  const Vector3 a = FromDt(&tile->verts[poly->verts[0] * 3]);
  const Vector3 b = FromDt(&tile->verts[poly->verts[1] * 3]);
  const Vector3 c = FromDt(&tile->verts[poly->verts[2] * 3]);
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.y < 0) n = -n;
  const float len = n.Magnitude();
  return len > 0 ? n / len : Vector3::Up();
}
}  // namespace nav_detail

NavWorld* NavAccess::World() {
  EngineState* s = TryCurrentState();
  return s ? engine_detail::Nav(*s).world.get() : nullptr;
}

NavMeshData* NavAccess::Mesh(int agentType) {
  NavWorld* w = World();
  if (!w) return nullptr;
  // Most asks are for the ground mesh, the smallest type, which the map holds first.
  if (!w->meshes.empty() && w->meshes.begin()->first == agentType) return w->meshes.begin()->second.get();
  auto it = w->meshes.find(agentType);
  return it == w->meshes.end() ? nullptr : it->second.get();
}

uint64_t NavMeshStamp(int agentTypeID) {
  const NavMeshData* d = NavAccess::Mesh(agentTypeID);
  return d ? d->sampleGeneration : 0;
}

bool NavMesh::SamplePosition(Vector3 p, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID) {
  hit = NavMeshHit{};
  if (!IsFinite(p) || !std::isfinite(maxDistance) || maxDistance < 0) {
    WarnOnce("NavMesh.SamplePosition: the point or distance is not finite.");
    return false;
  }
  NavMeshData* d = NavAccess::Mesh(agentTypeID);
  if (!d) return false;
  uint32_t key[5];
  std::memcpy(&key[0], &p.x, sizeof(float));
  std::memcpy(&key[1], &p.y, sizeof(float));
  std::memcpy(&key[2], &p.z, sizeof(float));
  std::memcpy(&key[3], &maxDistance, sizeof(float));
  std::memcpy(&key[4], &areaMask, sizeof(int));
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint32_t k : key) h = (h ^ k) * 0xC2B2AE3D27D4EB4Full;
  NavMeshData::SampleAnswer& kept = d->sampleAnswers[(h >> 32) % NavMeshData::kSampleAnswers];
  if (kept.generation == d->sampleGeneration && std::memcmp(kept.key, key, sizeof key) == 0) {
    hit = kept.hit;
    return kept.found;
  }
  kept.generation = d->sampleGeneration;
  std::memcpy(kept.key, key, sizeof key);
  kept.found = false;
  kept.hit = NavMeshHit{};
  dtPolyRef ref = 0;
  Vector3 nearest;
  if (areaMask != d->sampleFilterMask) {
    d->sampleFilter = FilterFor(areaMask);
    d->sampleFilterMask = areaMask;
  }
  Vector3 normal;
  if (!FindNearest(*d, p, {maxDistance, maxDistance, maxDistance}, d->sampleFilter, ref, nearest, &normal))
    return false;
  // The search covers a box; the answer is limited to the sphere.
  const float dist = Vector3::Distance(nearest, p);
  if (dist > maxDistance) return false;
  hit.position = nearest;
  hit.normal = normal;
  hit.distance = dist;
  hit.hit = true;
  kept.found = true;
  kept.hit = hit;
  return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path, int agentTypeID) {
  path.ClearCorners();
  NavAccess::AgentType(path) = agentTypeID;
  if (!IsFinite(from) || !IsFinite(to)) {
    WarnOnce("NavMesh.CalculatePath: a point is not finite.");
    return false;
  }
  NavMeshData* d = NavAccess::Mesh(agentTypeID);
  if (!d) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!FindNearest(*d, from, kSnapExtents, filter, startRef, start)) return false;
  if (!FindNearest(*d, to, kSnapExtents, filter, endRef, end)) return false;
  ComputePath(*d, startRef, start, endRef, end, filter, path);
  return path.Status() == NavMeshPathStatus::PathComplete ||
         (path.Status() == NavMeshPathStatus::PathPartial && !path.Corners().empty());
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask, int agentTypeID) {
  hit = NavMeshHit{};
  hit.position = from;
  hit.distance = 0;
  hit.hit = true;
  if (!IsFinite(from) || !IsFinite(to)) {
    WarnOnce("NavMesh.Raycast: a point is not finite.");
    return true;
  }
  NavMeshData* d = NavAccess::Mesh(agentTypeID);
  if (!d) return true;
  const dtQueryFilter filter = FilterFor(areaMask);
  dtPolyRef startRef = 0;
  Vector3 start;
  if (!FindNearest(*d, from, kSnapExtents, filter, startRef, start)) return true;
  float s[3], e[3], normal[3] = {0, 0, 0}, t = 0;
  ToDt(start, s);
  ToDt(to, e);
  dtPolyRef visited[kMaxCorners];
  int n = 0;
  if (dtStatusFailed(d->query->raycast(startRef, s, e, &filter, &t, normal, visited, &n, kMaxCorners))) return true;
  const bool blocked = t < 1.0f;
  Vector3 p = blocked ? start + (to - start) * t : to;
  if (n > 0) {
    float pp[3], h = 0;
    ToDt(p, pp);
    if (dtStatusSucceed(d->query->getPolyHeight(visited[n - 1], pp, &h))) p.y = h;
  }
  hit.position = p;
  hit.distance = Vector3::Distance(start, p);
  hit.normal = blocked ? FromDt(normal) : Vector3::Zero();
  hit.hit = blocked;
  return blocked;
}

std::vector<std::vector<Vector3>> NavMesh::Polygons(int agentTypeID) {
  std::vector<std::vector<Vector3>> out;
  NavMeshData* d = NavAccess::Mesh(agentTypeID);
  if (!d || !d->mesh) return out;
  const dtNavMesh& mesh = *d->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND || (poly.flags & kWalkFlag) == 0) continue;
      std::vector<Vector3>& corners = out.emplace_back();
      for (int v = 0; v < poly.vertCount; ++v) corners.push_back(FromDt(&tile->verts[poly.verts[v] * 3]));
    }
  }
  return out;
}
