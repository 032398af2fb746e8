// Building a navigation mesh: the sources are rasterised tile by tile (in parallel), each tile's
// walkable layers go into a tile cache (so obstacles can carve them later), and the cache builds
// the Detour tiles in tile order. A map loaded again with unchanged sources and settings reuses
// the tiles of its last build, byte for byte, instead of rasterising them anew; a map loaded for
// the first time can take them from a file baked at build time (NavMeshBuilder.h).
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/detail/NavWorld.h"

using namespace nav_detail;

namespace {
// Binds both sides: BuildTile keeps at most this many layers of a tile, and DecodeBaked turns down
// a file that claims more.
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxObstacles = 1024;
constexpr int kQueryNodes = 16384;
// BuildNavTile and the tile cache must share this value: a tile the cache rebuilds after an
// obstacle change then gets its outlines simplified just as the first build did.
constexpr float kMaxSimplificationError = 1.3f;

// The sources joined into one triangle soup. tris holds three indices per triangle into the joined
// verts (three floats per vertex), areas and triSource run parallel to the triangles, and
// sourceSolid counts only the sources that have triangles, so its index can differ from the
// position in the caller's list.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;  // per triangle
  std::vector<int> triSource;        // per triangle
  std::vector<char> sourceSolid;     // per source
  // Boxes cut out of the walkable area (bmin xyz, bmax xyz).
  std::vector<std::array<float, 6>> cuts;
  // The bounds start inverted, so the first vertex sets both ends without a special case.
  float bmin[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  float bmax[3] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
};

// Two raw buffers from Detour's allocator. Copying a TileLayer copies the pointers, not the bytes,
// so just one holder may free them: FreeLayers does, unless the pointer was set to null after the
// cache or the mesh took the buffer.
struct TileLayer {
  unsigned char* data = nullptr;  // the cache's copy of the layer
  int size = 0;
  unsigned char* nav = nullptr;  // the Detour tile built from it (null for a layer without polygons)
  int navSize = 0;
};

// What one grid tile yields. No layers with failed unset is a normal result for a tile without
// ground.
struct TileOutput {
  std::vector<TileLayer> layers;
  bool failed = false;
};

// Gives an empty string for usable settings, else the first complaint. Each float is tested for
// being finite as well as for its range, because a NaN compares false with everything and would
// pass a plain range test.
std::string Validate(const NavMeshBuildSettings& s) {
  auto bad = [](float v) { return !std::isfinite(v); };
  if (bad(s.cellSize) || s.cellSize <= 0) return "cell size must be positive";
  if (bad(s.cellHeight) || s.cellHeight <= 0) return "cell height must be positive";
  if (bad(s.agentRadius) || s.agentRadius < 0) return "agent radius must not be negative";
  if (bad(s.agentHeight) || s.agentHeight <= 0) return "agent height must be positive";
  if (bad(s.agentClimb) || s.agentClimb < 0) return "agent climb must not be negative";
  if (bad(s.agentSlope) || s.agentSlope < 0 || s.agentSlope >= 90) return "agent slope must be in [0, 90)";
  // The upper limit comes from the layer header, which stores width and height in one byte each.
  if (s.tileSize < 16 || s.tileSize > 255) return "tile size must be 16 to 255 cells";
  if (s.threads < 0) return "thread count must not be negative";
  return {};
}

// Checks each source and appends it to g with its indices shifted, marking the triangles flat
// enough to walk on. Returns an empty string on success; after an error g may be partly filled and
// is of no use.
std::string Gather(const std::vector<NavMeshBuildSource>& sources, float slope, Geometry& g) {
  // The slope limit as the least upward part of a unit normal: 45 degrees gives about 0.707, and a
  // steeper face has a smaller value.
  const float minUp = std::cos(slope * Mathf::Deg2Rad);
  for (size_t si = 0; si < sources.size(); ++si) {
    const Mesh& mesh = sources[si].mesh;
    const NavMeshArea area = sources[si].area;
    if (mesh.triangles.size() % 3 != 0)
      return "source " + std::to_string(si) + ": the triangle list is not a multiple of 3";
    // Skipped before sourceSolid grows, so an empty source takes no index and adds nothing to the
    // bounds.
    if (mesh.triangles.empty()) continue;
    for (Vector3 v : mesh.vertices)
      if (!IsFinite(v)) return "source " + std::to_string(si) + ": a vertex is not finite";
    for (int i : mesh.triangles)
      if (i < 0 || static_cast<size_t>(i) >= mesh.vertices.size())
        return "source " + std::to_string(si) + ": an index is out of range";
    // Indices in a mesh count from its own first vertex. After a source with 4 vertices the base
    // is 4, so the next mesh's index 0 becomes 4 in the joined list.
    const int base = static_cast<int>(g.verts.size() / 3);
    const int sourceIndex = static_cast<int>(g.sourceSolid.size());
    g.sourceSolid.push_back(sources[si].solid);
    float smin[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    float smax[3] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (Vector3 v : mesh.vertices) {
      const float p[3] = {v.x, v.y, v.z};
      for (int k = 0; k < 3; ++k) {
        smin[k] = std::min(smin[k], p[k]);
        smax[k] = std::max(smax[k], p[k]);
      }
      g.verts.insert(g.verts.end(), p, p + 3);
    }
    for (int k = 0; k < 3; ++k) {
      g.bmin[k] = std::min(g.bmin[k], smin[k]);
      g.bmax[k] = std::max(g.bmax[k], smax[k]);
    }
    const auto& tri = mesh.triangles;
    for (size_t t = 0; t < tri.size(); t += 3) {
      const Vector3 a = mesh.vertices[tri[t]], b = mesh.vertices[tri[t + 1]], c = mesh.vertices[tri[t + 2]];
      g.tris.push_back(base + tri[t]);
      g.tris.push_back(base + tri[t + 1]);
      g.tris.push_back(base + tri[t + 2]);
      const Vector3 n = Vector3::Cross(b - a, c - a);
      const float len = n.Magnitude();
      // A triangle without area has len 0 and is ruled out before the division. The sign of n.y
      // counts, so a face wound to look downward is not walkable, and the strict comparison leaves
      // out a slope exactly at the limit.
      const bool walkable = area == NavMeshArea::Walkable && len > 0 && n.y / len > minUp;
      g.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
      g.triSource.push_back(sourceIndex);
    }
    // A NotWalkable source does two things: its triangles are rasterised as unwalkable surface,
    // and its whole bounding box is later cut from the walkable area, including the parts of the
    // box its shape does not fill.
    if (area == NavMeshArea::NotWalkable) g.cuts.push_back({smin[0], smin[1], smin[2], smax[0], smax[1], smax[2]});
  }
  if (g.tris.empty()) return "no triangles to build from";
  return {};
}

// cfg holds the bounds of the whole grid; BuildTile works on a copy narrowed to its own tile.
// tileWorld is the side of a tile in world units, without the border.
struct Grid {
  NavMeshBuildSettings settings;
  rcConfig cfg{};
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;
};

// The Detour tile of one layer, as the tile cache builds it when no obstacle touches it; done
// here so that the tiles of the first build are made in parallel too.
bool BuildNavTile(const Grid& grid, PassThroughCompressor& comp, TileLayer& tl) {
  dtTileCacheAlloc alloc;
  // Frees the Detour work objects on whichever return is taken. It refers to alloc, which is
  // declared first and therefore outlives it.
  struct Parts {
    dtTileCacheAlloc& alloc;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* mesh = nullptr;
    ~Parts() {
      dtFreeTileCacheLayer(&alloc, layer);
      dtFreeTileCacheContourSet(&alloc, contours);
      dtFreeTileCachePolyMesh(&alloc, mesh);
    }
  } p{alloc};
  // Whole cells, rounded down: a climb of 0.5 with cells 0.2 high gives 2.
  const int climb = static_cast<int>(grid.settings.agentClimb / grid.cfg.ch);
  // The layer is read back from its stored form rather than taken from Recast, so this takes the
  // same input as the cache does when it rebuilds the tile.
  if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &comp, tl.data, tl.size, &p.layer)) ||
      dtStatusFailed(dtBuildTileCacheRegions(&alloc, *p.layer, climb)))
    return false;
  p.contours = dtAllocTileCacheContourSet(&alloc);
  p.mesh = dtAllocTileCachePolyMesh(&alloc);
  if (!p.contours || !p.mesh ||
      dtStatusFailed(dtBuildTileCacheContours(&alloc, *p.layer, climb, kMaxSimplificationError, *p.contours)) ||
      dtStatusFailed(dtBuildTileCachePolyMesh(&alloc, *p.contours, *p.mesh)))
    return false;
  // No polygons is a success, not a failure: tl.nav stays null, and BuildMesh then gives the layer
  // to the cache but adds no mesh tile.
  if (p.mesh->npolys == 0) return true;
  dtNavMeshCreateParams params{};
  params.verts = p.mesh->verts;
  params.vertCount = p.mesh->nverts;
  params.polys = p.mesh->polys;
  params.polyAreas = p.mesh->areas;
  params.polyFlags = p.mesh->flags;
  params.polyCount = p.mesh->npolys;
  params.nvp = DT_VERTS_PER_POLYGON;
  params.walkableHeight = grid.settings.agentHeight;
  params.walkableRadius = grid.settings.agentRadius;
  params.walkableClimb = grid.settings.agentClimb;
  params.tileX = p.layer->header->tx;
  params.tileY = p.layer->header->ty;
  params.tileLayer = p.layer->header->tlayer;
  params.cs = grid.cfg.cs;
  params.ch = grid.cfg.ch;
  params.buildBvTree = false;
  std::memcpy(params.bmin, p.layer->header->bmin, sizeof params.bmin);
  std::memcpy(params.bmax, p.layer->header->bmax, sizeof params.bmax);
  // params points at these same area and flag arrays, so what process writes into them is what
  // dtCreateNavMeshData reads next. It has to run before that call.
  WalkMeshProcess().process(&params, p.mesh->areas, p.mesh->flags);
  // On success tl owns the new buffer, which comes from Detour's allocator and so can be handed to
  // the mesh or released with dtFree.
  return dtCreateNavMeshData(&params, &tl.nav, &tl.navSize);
}

// Turns the triangles of one tile into layers: rasterise, filter, compact, cut, erode, split into
// layers, then build each layer's mesh tile. It runs on several threads at once, so it may write
// only to out and must leave g, grid and tileTris as they are. A failure sets out.failed; layers
// already in out remain for FreeLayers.
void BuildTile(const Geometry& g, const std::vector<int>& tileTris, const Grid& grid, int tx, int tz,
               PassThroughCompressor& comp, TileOutput& out) {
  // A context of its own for each call, with logging and timing off, so parallel tiles share no
  // Recast state.
  rcContext ctx(false);
  rcConfig cfg = grid.cfg;
  const int border = cfg.borderSize;
  // The field is wider than the tile by the border on every side, so erosion and filtering at the
  // tile's edge see the neighbouring ground. With 64 cells and a border of 5 it is 74 cells wide,
  // and the tile proper starts at cell 5.
  cfg.bmin[0] = grid.cfg.bmin[0] + tx * grid.tileWorld - border * cfg.cs;
  cfg.bmin[2] = grid.cfg.bmin[2] + tz * grid.tileWorld - border * cfg.cs;
  cfg.bmax[0] = grid.cfg.bmin[0] + (tx + 1) * grid.tileWorld + border * cfg.cs;
  cfg.bmax[2] = grid.cfg.bmin[2] + (tz + 1) * grid.tileWorld + border * cfg.cs;
  cfg.width = cfg.tileSize + border * 2;
  cfg.height = cfg.tileSize + border * 2;

  struct Holder {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
    ~Holder() {
      rcFreeHeightField(solid);
      rcFreeCompactHeightfield(chf);
      rcFreeHeightfieldLayerSet(lset);
    }
  } h;
  if (!h.solid || !h.chf || !h.lset ||
      !rcCreateHeightfield(&ctx, *h.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.failed = true;
    return;
  }
  // Nothing touches this tile: it ends with no layers and without failing.
  if (tileTris.empty()) return;
  const int nverts = static_cast<int>(g.verts.size() / 3);
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // Refills the shared tris and areas buffers with the triangles at positions from to end of
  // tileTris; whatever they held before is lost.
  auto gather = [&](size_t from, size_t to) {
    tris.clear();
    areas.clear();
    for (size_t i = from; i < to; ++i) {
      const int t = tileTris[i];
      tris.insert(tris.end(), &g.tris[t * 3], &g.tris[t * 3] + 3);
      areas.push_back(g.areas[t]);
    }
  };
  // Surfaces go in as they are; each solid is rasterised on its own and every column it covers
  // is filled from its lowest to its highest point, with the area of its top.
  std::vector<int> surfaces;
  for (int t : tileTris)
    if (!g.sourceSolid[g.triSource[t]]) surfaces.push_back(t);
  if (!surfaces.empty()) {
    tris.clear();
    areas.clear();
    for (int t : surfaces) {
      tris.insert(tris.end(), &g.tris[t * 3], &g.tris[t * 3] + 3);
      areas.push_back(g.areas[t]);
    }
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(), static_cast<int>(areas.size()),
                              *h.solid, cfg.walkableClimb)) {
      out.failed = true;
      return;
    }
  }
  // Walks tileTris in runs of one source. This needs the triangles of a source to stand next to
  // each other, which holds because Gather appends source by source and Rasterise hands out
  // triangles in ascending order.
  for (size_t i = 0; i < tileTris.size();) {
    const int source = g.triSource[tileTris[i]];
    size_t end = i;
    while (end < tileTris.size() && g.triSource[tileTris[end]] == source) ++end;
    if (g.sourceSolid[source]) {
      gather(i, end);
      // Each solid gets an empty field of its own, so the lowest and highest spans found below
      // belong to it alone. In the shared field, ground under a floating block would count as its
      // underside.
      rcHeightfield* shell = rcAllocHeightfield();
      const bool ok = shell &&
                      rcCreateHeightfield(&ctx, *shell, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
                      rcRasterizeTriangles(&ctx, g.verts.data(), nverts, tris.data(), areas.data(),
                                           static_cast<int>(areas.size()), *shell, cfg.walkableClimb);
      // Columns are stored row by row: with a width of 74, column 100 is x 26, z 1. Once ok is
      // false the loop does not run at all, so a missing shell is never read.
      for (int c = 0; ok && c < cfg.width * cfg.height; ++c) {
        const rcSpan* low = shell->spans[c];
        if (!low) continue;
        // The spans of a column are linked from low to high, so the first has the bottom and the
        // last has the top and its area.
        const rcSpan* top = low;
        while (top->next) top = top->next;
        rcAddSpan(&ctx, *h.solid, c % cfg.width, c / cfg.width, static_cast<unsigned short>(low->smin),
                  static_cast<unsigned short>(top->smax), static_cast<unsigned char>(top->area), cfg.walkableClimb);
      }
      rcFreeHeightField(shell);
      if (!ok) {
        out.failed = true;
        return;
      }
    }
    i = end;
  }
  // The order matters: the first filter can make a low step walkable again, and the next two take
  // away ledges and places without headroom. Run later, it could bring back spans they had ruled
  // out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *h.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *h.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid, *h.chf)) {
    out.failed = true;
    return;
  }
  // Cut-outs before erosion, so agents keep their radius from them as from walls.
  for (const auto& c : g.cuts) {
    // Skips boxes beside this tile, border included. Height is not compared here.
    if (c[3] < cfg.bmin[0] || c[0] > cfg.bmax[0] || c[5] < cfg.bmin[2] || c[2] > cfg.bmax[2]) continue;
    // The box reaches down by one climb, so ground just beneath its underside is cut too: 2 cells
    // of 0.2 lower the bottom by 0.4. walkableClimb counts cells, hence the factor ch.
    const float bmin[3] = {c[0], c[1] - cfg.walkableClimb * cfg.ch, c[2]};
    const float bmax[3] = {c[3], c[4], c[5]};
    rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *h.chf);
  }
  // Erosion must come before the split, since the layers take over the areas as they stand. The
  // border is passed on so that the layers cover only the tile proper.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *h.chf) ||
      !rcBuildHeightfieldLayers(&ctx, *h.chf, border, cfg.walkableHeight, *h.lset)) {
    out.failed = true;
    return;
  }
  const int n = std::min(h.lset->nlayers, kMaxLayersPerTile);
  for (int i = 0; i < n; ++i) {
    const rcHeightfieldLayer& layer = h.lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    // The layer index is part of the tile's identity together with tx and ty. It keeps stacked
    // floors of one tile apart, and LayerFits and NavTileFits check it when a baked file is read.
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
    std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
    // A rasterised surface tops its cell at least one cell height above the geometry; lowering
    // the layer by one cell puts the mesh on the surface rather than hovering over it.
    header.bmin[1] -= cfg.ch;
    header.bmax[1] -= cfg.ch;
    // These fit one byte because Validate allows tiles of at most 255 cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    TileLayer tl;
    if (dtStatusFailed(
            dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &tl.data, &tl.size))) {
      out.failed = true;
      return;
    }
    // Stored before the mesh tile is built, so that tl.data already has an owner if BuildNavTile
    // fails.
    out.layers.push_back(tl);
    if (!BuildNavTile(grid, comp, out.layers.back())) {
      out.failed = true;
      return;
    }
  }
}

// ---- tiles kept from earlier builds ----

// Everything the tiles are made of: the settings and every source, byte for byte (the agent type
// does not change a tile; a build on another thread count is made anew, so that the threaded and
// the single-threaded builds can still be checked against each other).
std::string BuildKey(const NavMeshBuildSettings& s, const std::vector<NavMeshBuildSource>& sources) {
  std::string key;
  // Appends the raw bytes of a single value. Settings and source fields go in one at a time rather
  // than as whole structs, so padding bytes with chance contents cannot make equal input look
  // different.
  auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(s.agentRadius);
  put(s.agentHeight);
  put(s.agentClimb);
  put(s.agentSlope);
  put(s.cellSize);
  put(s.cellHeight);
  put(s.tileSize);
  put(s.includeLayers);
  // Being part of the key, this also binds baked files: one baked with threads 0 is stale for a
  // build that asks for 4, even if the rest is equal.
  put(s.threads);
  // Counts go in front of the lists, so the end of one list cannot be mistaken for the start of
  // the next and two different inputs cannot give the same bytes.
  put(sources.size());
  for (const NavMeshBuildSource& src : sources) {
    put(src.area);
    put(src.solid);
    put(src.mesh.vertices.size());
    for (Vector3 v : src.mesh.vertices) {
      put(v.x);
      put(v.y);
      put(v.z);
    }
    put(src.mesh.triangles.size());
    key.append(reinterpret_cast<const char*>(src.mesh.triangles.data()), src.mesh.triangles.size() * sizeof(int));
  }
  return key;
}

// Copies of its own, independent of any live cache or mesh. An empty nav stands for a layer
// without polygons.
struct KeptLayer {
  std::string data, nav;
};
// tiles has one entry per grid slot, in the same order as the outputs it was made from.
struct KeptBuild {
  size_t hash = 0;
  std::string key;
  std::vector<std::vector<KeptLayer>> tiles;
};

// The last few distinct builds (a battle map, the menus' scene, a test's maps), oldest first.
constexpr size_t kKeptBuilds = 4;
// Guards the list behind Kept(); take it before calling Kept() and hold it as long as the list is
// used.
std::mutex keptLock;
std::deque<KeptBuild>& Kept() {
  static std::deque<KeptBuild> kept;
  return kept;
}

// Copies into Detour's allocator, because the cache, the mesh and FreeLayers release these buffers
// through it. Null means either no bytes or no memory, so callers compare with the size to tell
// the two apart.
unsigned char* DtCopy(const char* bytes, size_t size) {
  if (size == 0) return nullptr;
  auto* out = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (out) std::memcpy(out, bytes, size);
  return out;
}
unsigned char* DtCopy(const std::string& bytes) { return DtCopy(bytes.data(), bytes.size()); }

// Fresh copies of a kept build's layers (the cache and the mesh take ownership of them); false
// when there is none for the key or memory ran out.
bool TakeKept(size_t hash, const std::string& key, std::vector<TileOutput>& outputs) {
  std::lock_guard lock(keptLock);
  for (const KeptBuild& k : Kept()) {
    // The hash weeds out most entries cheaply; the full key then settles it, since two inputs may
    // share a hash.
    if (k.hash != hash || k.key != key || k.tiles.size() != outputs.size()) continue;
    for (size_t t = 0; t < outputs.size(); ++t) {
      for (const KeptLayer& l : k.tiles[t]) {
        TileLayer tl;
        tl.data = DtCopy(l.data);
        tl.size = static_cast<int>(l.data.size());
        tl.nav = DtCopy(l.nav);
        tl.navSize = static_cast<int>(l.nav.size());
        // Pushed before the check so that a half-finished copy belongs to outputs. After a false
        // return the caller must clear outputs before filling them again.
        outputs[t].layers.push_back(tl);
        if (!tl.data || (!l.nav.empty() && !tl.nav)) return false;
      }
    }
    return true;
  }
  return false;
}

// Copies the finished tiles into the list of kept builds. It has to run before the tiles are
// handed over: the mesh writes its links into the tile data it takes, and the pointers in outputs
// are then set to null.
void Keep(size_t hash, std::string key, const std::vector<TileOutput>& outputs) {
  KeptBuild k;
  k.hash = hash;
  k.key = std::move(key);
  k.tiles.resize(outputs.size());
  for (size_t t = 0; t < outputs.size(); ++t)
    for (const TileLayer& l : outputs[t].layers)
      k.tiles[t].push_back(
          {std::string(reinterpret_cast<const char*>(l.data), static_cast<size_t>(l.size)),
           l.nav ? std::string(reinterpret_cast<const char*>(l.nav), static_cast<size_t>(l.navSize)) : std::string()});
  // Taken only now, so other threads do not wait while the bytes are copied.
  std::lock_guard lock(keptLock);
  std::deque<KeptBuild>& kept = Kept();
  // An equal build is replaced and moves to the newest place. A hit in TakeKept does not move it,
  // so age counts from the last Keep.
  std::erase_if(kept, [&k](const KeptBuild& o) { return o.hash == k.hash && o.key == k.key; });
  kept.push_back(std::move(k));
  while (kept.size() > kKeptBuilds) kept.pop_front();
}

// The smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}
// The position of the highest set bit: 8 gives 3, and 0 or 1 gives 0.
int Log2(unsigned v) {
  int r = 0;
  while (v > 1) {
    v >>= 1;
    ++r;
  }
  return r;
}

// What a build is made of before any tile: the checked input, its grid and its key.
struct Plan {
  Geometry g;
  Grid grid;
  int tileCount = 0;
  std::string key;
  size_t hash = 0;
};

// Checks the input and lays out the grid; an empty string means plan is complete. BuildMesh and
// Bake both go through here, which is what lets the key and tile count of a baked file match those
// of a later build.
std::string MakePlan(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources, Plan& plan) {
  if (std::string e = Validate(settings); !e.empty()) return e;
  Geometry& g = plan.g;
  if (std::string e = Gather(sources, settings.agentSlope, g); !e.empty()) return e;

  Grid& grid = plan.grid;
  grid.settings = settings;
  rcConfig& cfg = grid.cfg;
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentSlope;
  // Each conversion to cells rounds to the stricter side: height and radius up, climb down. A
  // height of 2.0 with cells 0.3 high needs 7 clear cells, while a climb of 0.5 allows only 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = kMaxSimplificationError;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = settings.tileSize;
  // Must exceed the erosion radius, or the edge of the rasterised field would erode into the tile
  // and leave gaps between neighbours. A radius of 2 cells gives a border of 5.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  for (int k = 0; k < 3; ++k) {
    cfg.bmin[k] = g.bmin[k];
    cfg.bmax[k] = g.bmax[k];
  }
  // Room above the highest surface for the agent to stand.
  cfg.bmax[1] += settings.agentHeight;
  cfg.bmin[1] -= cfg.ch;
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  // Rounds up to whole tiles: 130 cells in tiles of 64 make (130 + 63) / 64 = 3. At least one tile
  // remains when the geometry has no extent along an axis.
  grid.tilesX = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
  grid.tilesZ = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
  grid.tileWorld = cfg.tileSize * cfg.cs;
  // Heights are kept as 16-bit cell counts, so with cells 0.1 high the range ends at 6553.5 units.
  if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > 65535) return "the geometry is too tall for the cell height";
  // Multiplied in 64 bits, as the product of two large tile counts could overflow an int. Past
  // this check the count is at most 1048576 and fits one.
  if (static_cast<int64_t>(grid.tilesX) * grid.tilesZ > (1 << 20)) return "the geometry spans too many tiles";
  plan.tileCount = grid.tilesX * grid.tilesZ;
  plan.key = BuildKey(settings, sources);
  plan.hash = std::hash<std::string_view>{}(plan.key);
  return {};
}

// Frees the layers the cache and the mesh did not take.
struct FreeLayers {
  // Only a reference: declare the guard after the vector it watches, so that it is destroyed
  // first.
  std::vector<TileOutput>& outs;
  // Frees what is left and empties each slot but keeps the number of slots, so outputs can be
  // filled again from another origin. Pointers already handed over are null, which dtFree ignores.
  void Now() {
    for (TileOutput& o : outs) {
      for (TileLayer& l : o.layers) {
        dtFree(l.data);
        dtFree(l.nav);
      }
      o = TileOutput{};
    }
  }
  ~FreeLayers() { Now(); }
};

// Every tile from the sources, rasterised in parallel; every tile's output has its own slot, so
// the order of work is free. False when a tile failed.
bool Rasterise(const Plan& plan, PassThroughCompressor& comp, std::vector<TileOutput>& outputs) {
  const Geometry& g = plan.g;
  const Grid& grid = plan.grid;
  const rcConfig& cfg = grid.cfg;
  const int tileCount = plan.tileCount;
  // Triangles per tile (with the tile's border).
  std::vector<std::vector<int>> tileTris(tileCount);
  // The border in world units. A triangle just outside a tile still matters to it, as BuildTile
  // rasterises that strip too.
  const float margin = cfg.borderSize * cfg.cs;
  for (int t = 0; t < static_cast<int>(g.areas.size()); ++t) {
    float mn[2] = {Mathf::Infinity, Mathf::Infinity}, mx[2] = {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.verts[g.tris[t * 3 + k] * 3];
      mn[0] = std::min(mn[0], v[0]);
      mx[0] = std::max(mx[0], v[0]);
      mn[1] = std::min(mn[1], v[2]);
      mx[1] = std::max(mx[1], v[2]);
    }
    // The tiles the widened bounds touch, clamped to the grid. With tiles of 12.8 and a margin of
    // 1, a triangle from 13 to 14 spans 12 to 15 and goes to tiles 0 and 1, though it lies wholly
    // within tile 1.
    const int x0 = std::max(0, static_cast<int>(std::floor((mn[0] - margin - cfg.bmin[0]) / grid.tileWorld)));
    const int x1 =
        std::min(grid.tilesX - 1, static_cast<int>(std::floor((mx[0] + margin - cfg.bmin[0]) / grid.tileWorld)));
    const int z0 = std::max(0, static_cast<int>(std::floor((mn[1] - margin - cfg.bmin[2]) / grid.tileWorld)));
    const int z1 =
        std::min(grid.tilesZ - 1, static_cast<int>(std::floor((mx[1] + margin - cfg.bmin[2]) / grid.tileWorld)));
    // t only rises, so each tile's list is sorted by triangle; BuildTile relies on this to find
    // the runs of one source.
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) tileTris[z * grid.tilesX + x].push_back(t);
  }
  // Zero means automatic: as many threads as the hardware reports, kept within 1 to 8. The lower
  // bound is needed because hardware_concurrency may return 0.
  int threads = grid.settings.threads > 0
                    ? grid.settings.threads
                    : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  threads = std::min(threads, tileCount);
  // Hands out each tile index exactly once, so no two threads write the same output slot and slow
  // tiles do not hold up the others.
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < tileCount; i = next++)
      BuildTile(g, tileTris[i], grid, i % grid.tilesX, i / grid.tilesX, comp, outputs[i]);
  };
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work);
    // All threads must end before this function returns, since they use its local variables by
    // reference, and before outputs is read for failures.
    for (std::thread& t : pool) t.join();
  }
  return std::none_of(outputs.begin(), outputs.end(), [](const TileOutput& o) { return o.failed; });
}

// ---- baked files ----

constexpr char kBakedMagic[8] = {'S', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when the layout written by EncodeBaked changes; DecodeBaked accepts this number
// alone.
constexpr uint32_t kBakedVersion = 1;

// A 64-bit checksum in four lanes of 8-byte words (fast enough to check a file at every load):
// each step is a bijection of its lane, so a change of any one word always shows.
uint64_t Checksum(const unsigned char* p, size_t n) {
  // The factor must stay odd: only then can the multiplication modulo 2^64 be undone, which makes
  // each step a bijection.
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  auto mix = [](uint64_t h, uint64_t w) {
    h = (h ^ w) * kMul;
    return h ^ (h >> 31);
  };
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      lane[k] = mix(lane[k], w);
    }
  }
  // The bytes after the last full block go into lane 0 one at a time: of 70 bytes, 64 pass as two
  // blocks and 6 here.
  for (; i < n; ++i) lane[0] = mix(lane[0], p[i]);
  // Starting from the length lets it take part in the sum, and the lanes are then folded in a
  // fixed order.
  uint64_t h = n;
  for (uint64_t l : lane) h = mix(h, l);
  return h;
}

// Layout: magic, version, key size and key, tile count, then for each tile its layer count and for
// each layer the size and bytes of its cache data and of its mesh tile, and last the checksum.
// Numbers are written in the machine's own byte order. DecodeBaked reads the same sequence, so the
// two must change together.
std::vector<uint8_t> EncodeBaked(const std::string& key, const std::vector<TileOutput>& outputs) {
  std::vector<uint8_t> out;
  auto put = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto putU32 = [&put](size_t v) {
    const auto u = static_cast<uint32_t>(v);
    put(&u, sizeof u);
  };
  put(kBakedMagic, sizeof kBakedMagic);
  put(&kBakedVersion, sizeof kBakedVersion);
  const uint64_t keySize = key.size();
  put(&keySize, sizeof keySize);
  put(key.data(), key.size());
  putU32(outputs.size());
  for (const TileOutput& o : outputs) {
    putU32(o.layers.size());
    for (const TileLayer& l : o.layers) {
      putU32(static_cast<size_t>(l.size));
      put(l.data, static_cast<size_t>(l.size));
      // Size 0 marks a layer without polygons; no bytes follow it.
      putU32(l.nav ? static_cast<size_t>(l.navSize) : 0);
      if (l.nav) put(l.nav, static_cast<size_t>(l.navSize));
    }
  }
  // Covers everything written so far, so it has to be computed last and cannot include itself.
  const uint64_t sum = Checksum(out.data(), out.size());
  put(&sum, sizeof sum);
  return out;
}

// A cursor over the file's bytes. at never passes the end of in, so in.size() - at cannot wrap,
// and comparing n with that rest avoids the overflow at + n could have with a huge size from the
// file.
struct Reader {
  std::string_view in;
  size_t at = 0;
  // Copies a value out, as the bytes at this place may not be aligned for its type. On false
  // neither the cursor nor out has changed.
  bool Take(void* out, size_t n) {
    if (n > in.size() - at) return false;
    std::memcpy(out, in.data() + at, n);
    at += n;
    return true;
  }
  // Gives a view into the input instead of a copy, valid only as long as the file's bytes live.
  bool Span(size_t n, const char*& out) {
    if (n > in.size() - at) return false;
    out = in.data() + at;
    at += n;
    return true;
  }
};

// A tile-cache layer as the builder makes it for tile (tx, tz), layer `layer`: its header, then
// its heights, areas and connections stored as they are.
bool LayerFits(const char* data, size_t size, int tx, int tz, int layer) {
  const size_t headerSize = dtAlign4(sizeof(dtTileCacheLayerHeader));
  if (size < headerSize) return false;
  dtTileCacheLayerHeader h;
  std::memcpy(&h, data, sizeof h);
  // Heights, areas and connections take one byte per cell each, hence the factor 3: a layer of 64
  // by 64 cells must have exactly 12288 bytes after its header.
  return h.magic == DT_TILECACHE_MAGIC && h.version == DT_TILECACHE_VERSION && h.tx == tx && h.ty == tz &&
         h.tlayer == layer && size - headerSize == static_cast<size_t>(h.width) * h.height * 3;
}

// A mesh tile of that layer whose parts, by its header's counts, fill it exactly.
bool NavTileFits(const char* data, size_t size, int tx, int tz, int layer) {
  const size_t headerSize = dtAlign4(sizeof(dtMeshHeader));
  // Sizes are kept as int in TileLayer and passed so to Detour, so a larger one could not be
  // represented.
  if (size < headerSize || size > static_cast<size_t>(INT32_MAX)) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != tx || h.y != tz || h.layer != layer)
    return false;
  // counts and sizes belong together position by position; a part added to one needs its partner
  // in the other.
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  const size_t sizes[] = {sizeof(float) * 3, sizeof(dtPoly),
                          sizeof(dtLink),    sizeof(dtPolyDetail),
                          sizeof(float) * 3, 4,
                          sizeof(dtBVNode),  sizeof(dtOffMeshConnection)};
  uint64_t total = headerSize;
  for (size_t i = 0; i < std::size(counts); ++i) {
    // The range check comes before the multiplication: a negative count would turn into a huge
    // unsigned number, and the cap keeps the total well within 64 bits.
    if (counts[i] < 0 || counts[i] > (1 << 24)) return false;
    // Each part is padded to a multiple of 4 bytes, as Detour lays them out: 10 bytes would take
    // (10 + 3) & ~3 = 12.
    total += (sizes[i] * static_cast<uint64_t>(counts[i]) + 3) & ~uint64_t{3};
  }
  return total == size;
}

// Why a baked file gives no tiles for the plan: "" when `outputs` now holds them, kStale for a
// whole file baked from other settings or sources, else what is wrong with the file.
constexpr std::string_view kStale = "stale";
std::string DecodeBaked(std::string_view in, const Plan& plan, std::vector<TileOutput>& outputs) {
  // The order of the checks decides the message: magic and version come first, so a file of
  // another format is not called damaged, and the checksum comes before the key, so a differing
  // key means stale and not corrupt. On an error outputs may already hold some layers, which the
  // caller has to free.
  Reader r{in};
  char magic[sizeof kBakedMagic];
  uint32_t version = 0;
  if (!r.Take(magic, sizeof magic) || std::memcmp(magic, kBakedMagic, sizeof magic) != 0)
    return "it is not a baked navigation mesh";
  if (!r.Take(&version, sizeof version)) return "it is cut short";
  if (version != kBakedVersion)
    return "it is of format version " + std::to_string(version) + ", not " + std::to_string(kBakedVersion);
  uint64_t expected;
  if (in.size() < r.at + sizeof expected) return "it is cut short";
  // From here the reader ends where the checksum begins, so no later read can take it for tile
  // data. The cursor stays just behind the version.
  r.in = in.substr(0, in.size() - sizeof expected);
  std::memcpy(&expected, in.data() + r.in.size(), sizeof expected);
  if (Checksum(reinterpret_cast<const unsigned char*>(r.in.data()), r.in.size()) != expected)
    return "it is damaged or cut short: its checksum does not match";
  uint64_t keySize = 0;
  const char* key = nullptr;
  if (!r.Take(&keySize, sizeof keySize) || !r.Span(keySize, key)) return "its build key is cut short";
  if (std::string_view(key, keySize) != plan.key) return std::string(kStale);
  uint32_t tiles = 0;
  if (!r.Take(&tiles, sizeof tiles) || tiles != static_cast<uint32_t>(plan.tileCount))
    return "its tile count is not the grid's";
  for (uint32_t t = 0; t < tiles; ++t) {
    // Undoes the slot number z * tilesX + x: with 3 tiles in a row, slot 7 is x 1, z 2. The
    // headers must name the same place.
    const int tx = static_cast<int>(t) % plan.grid.tilesX, tz = static_cast<int>(t) / plan.grid.tilesX;
    uint32_t layers = 0;
    if (!r.Take(&layers, sizeof layers) || layers > static_cast<uint32_t>(kMaxLayersPerTile))
      return "a tile's layer count is malformed";
    for (uint32_t i = 0; i < layers; ++i) {
      uint32_t dataSize = 0, navSize = 0;
      const char *data = nullptr, *nav = nullptr;
      // Evaluated left to right, so each size is read before its span and the headers are looked
      // at only once their bytes are known to be there.
      if (!r.Take(&dataSize, sizeof dataSize) || !r.Span(dataSize, data) || !r.Take(&navSize, sizeof navSize) ||
          !r.Span(navSize, nav) || !LayerFits(data, dataSize, tx, tz, static_cast<int>(i)) ||
          (navSize > 0 && !NavTileFits(nav, navSize, tx, tz, static_cast<int>(i))))
        return "a tile layer is malformed";
      TileLayer tl;
      tl.data = DtCopy(data, dataSize);
      tl.size = static_cast<int>(dataSize);
      tl.nav = DtCopy(nav, navSize);
      tl.navSize = static_cast<int>(navSize);
      outputs[t].layers.push_back(tl);
      // LayerFits has ruled out an empty layer, so a null here can only mean that the allocation
      // failed. The layer is in outputs by then and gets freed with the others.
      if (!tl.data || (navSize > 0 && !tl.nav)) return "memory ran out";
    }
  }
  if (r.at != r.in.size()) return "it has bytes after its tiles";
  return {};
}

// Takes the tiles from the first origin that has them (kept builds, the baked file, rasterising)
// and assembles cache, mesh and query from them. The mesh enters the world only near the end, so a
// failed build leaves the agent type's former mesh in place. from may be null, and is not written
// when the input is refused.
NavMeshBuildReport BuildMesh(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                             std::string_view bakedFile, NavMeshTilesFrom* from) {
  NavMeshBuildReport report;
  NavWorld* world = NavAccess::World();
  auto fail = [&](std::string message) {
    report.error = "Navigation mesh " + std::to_string(settings.agentTypeID) + " not built: " + message;
    Debug::LogError(report.error);
    return report;
  };
  if (!world) return fail("no engine is running");
  Plan plan;
  if (std::string e = MakePlan(settings, sources, plan); !e.empty()) return fail(e);
  const Grid& grid = plan.grid;
  const rcConfig& cfg = grid.cfg;

  auto data = std::make_unique<NavMeshData>();
  data->settings = settings;

  std::vector<TileOutput> outputs(plan.tileCount);
  FreeLayers freeLayers{outputs};

  NavMeshTilesFrom tilesFrom = NavMeshTilesFrom::Kept;
  if (!TakeKept(plan.hash, plan.key, outputs)) {
    // A copy that ran out of memory part way has left layers behind; without this the next origin
    // would append to them.
    freeLayers.Now();
    tilesFrom = NavMeshTilesFrom::Rasterised;
    if (!bakedFile.empty() && !Application::PackagedDataPath().empty()) {
      bool present = false;
      std::string why;
      // A file that cannot be read must not stop the build: the exception becomes the reason in
      // the warning, and present is set so that the warning is given even if Exists itself threw.
      try {
        present = PackagedFiles::Exists(bakedFile);
        if (present) why = DecodeBaked(PackagedFiles::ReadAllText(bakedFile), plan, outputs);
      } catch (const std::exception& e) {
        present = true;
        why = e.what();
      }
      if (present && why.empty()) {
        tilesFrom = NavMeshTilesFrom::Baked;
      } else if (present) {
        freeLayers.Now();
        // Changed sources or settings are an ordinary reason to build anew, so a stale file is
        // passed over without a warning.
        if (why != kStale)
          Debug::LogWarning("Navigation mesh " + std::to_string(settings.agentTypeID) + ": the baked file " +
                            std::string(bakedFile) + " is not used (" + why + "); its tiles are built instead");
      }
    }
    // Baked tiles are kept as well, so the next load need not read the file. If Rasterise fails
    // nothing is kept, and the loop below finds the failed tile.
    if (tilesFrom == NavMeshTilesFrom::Baked || Rasterise(plan, data->compressor, outputs))
      Keep(plan.hash, std::move(plan.key), outputs);
  }
  if (from) *from = tilesFrom;

  unsigned layerCount = 0;
  for (const TileOutput& o : outputs) {
    if (o.failed) return fail("a tile could not be rasterised");
    layerCount += static_cast<unsigned>(o.layers.size());
  }
  // Counted in layers, since every layer is a tile of its own to Detour. A power of two fills the
  // tile bits of a reference fully: 5 layers make 8 tiles and 3 bits.
  const unsigned maxTiles = NextPow2(std::max(1u, layerCount));
  const int tileBits = Log2(maxTiles);
  if (tileBits > 16) return fail("too many tiles for polygon references");
  // Tile and polygon share 22 bits, because in a 32-bit reference Detour wants at least 10 for the
  // salt. With 3 tile bits the cap of 14 applies, or 16384 polygons a tile; with 16 tile bits only
  // 6 remain, or 64 polygons.
  const int polyBits = std::min(22 - tileBits, 14);

  dtTileCacheParams tcp{};
  // The mesh below gets the same origin and tile size; otherwise a tile the cache rebuilds would
  // not land where the first one stood.
  std::memcpy(tcp.orig, cfg.bmin, sizeof tcp.orig);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  tcp.walkableHeight = settings.agentHeight;
  tcp.walkableRadius = settings.agentRadius;
  tcp.walkableClimb = settings.agentClimb;
  tcp.maxSimplificationError = kMaxSimplificationError;
  tcp.maxTiles = static_cast<int>(maxTiles);
  tcp.maxObstacles = kMaxObstacles;
  data->cache.reset(dtAllocTileCache());
  // The cache keeps the pointers to the allocator, compressor and process. They are members of
  // data, so they live on with it after this function returns.
  if (!data->cache || dtStatusFailed(data->cache->init(&tcp, &data->alloc, &data->compressor, &data->process)))
    return fail("the tile cache could not be set up");

  dtNavMeshParams np{};
  std::memcpy(np.orig, cfg.bmin, sizeof np.orig);
  np.tileWidth = grid.tileWorld;
  np.tileHeight = grid.tileWorld;
  np.maxTiles = static_cast<int>(maxTiles);
  np.maxPolys = 1 << polyBits;
  data->mesh.reset(dtAllocNavMesh());
  if (!data->mesh || dtStatusFailed(data->mesh->init(&np))) return fail("the mesh could not be set up");

  for (TileOutput& o : outputs) {
    for (TileLayer& l : o.layers) {
      // On success the buffer changes hands, so its pointer is cleared at once. If a later tile is
      // refused, FreeLayers frees only what was not taken, and nothing is freed twice.
      if (dtStatusFailed(data->cache->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        return fail("a tile layer was refused");
      l.data = nullptr;  // the cache owns it now
      if (!l.nav) continue;
      if (dtStatusFailed(data->mesh->addTile(l.nav, l.navSize, DT_TILE_FREE_DATA, 0, nullptr)))
        return fail("a tile was refused");
      l.nav = nullptr;  // the mesh owns it now
    }
  }

  data->query.reset(dtAllocNavMeshQuery());
  if (!data->query || dtStatusFailed(data->query->init(data->mesh.get(), kQueryNodes)))
    return fail("the mesh query could not be set up");

  // The const reference is needed: Detour makes only the const form of getTile public.
  const dtNavMesh& mesh = *data->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Slots beyond the added tiles have no header and do not count.
    if (!tile || !tile->header) continue;
    ++report.tiles;
    report.polygons += tile->header->polyCount;
  }
  // A number no earlier mesh of this world had. Agents compare it to notice that they must attach
  // anew, and SetPath refuses paths computed on another serial.
  data->serial = ++world->nextSerial;
  // Drops any former mesh of this agent type. data is empty afterwards, so nothing below may use
  // it.
  world->meshes[settings.agentTypeID] = std::move(data);
  // Obstacles cut the new mesh as they cut the old one.
  for (NavMeshObstacle* o : world->obstacles)
    if (o && NavAccess::WantsCarve(*o)) NavAccess::Carve(*world, *o);
  report.ok = true;
  return report;
}
}  // namespace

NavMeshBuildReport NavMeshBuilder::Build(const NavMeshBuildSettings& settings,
                                         const std::vector<NavMeshBuildSource>& sources) {
  return BuildMesh(settings, sources, {}, nullptr);
}

NavMeshBuildReport NavMeshBake::Build(const NavMeshBuildSettings& settings,
                                      const std::vector<NavMeshBuildSource>& sources, std::string_view bakedFile,
                                      NavMeshTilesFrom* from) {
  return BuildMesh(settings, sources, bakedFile, from);
}

// Makes the bytes of a baked file without needing a running world or touching the kept builds. On
// failure the result is empty and error says why; on success error is empty.
std::vector<uint8_t> NavMeshBake::Bake(const NavMeshBuildSettings& settings,
                                       const std::vector<NavMeshBuildSource>& sources, std::string& error) {
  error.clear();
  Plan plan;
  if (std::string e = MakePlan(settings, sources, plan); !e.empty()) {
    error = "Navigation mesh " + std::to_string(settings.agentTypeID) + " not baked: " + e;
    return {};
  }
  std::vector<TileOutput> outputs(plan.tileCount);
  FreeLayers freeLayers{outputs};
  PassThroughCompressor comp;
  if (!Rasterise(plan, comp, outputs)) {
    error = "Navigation mesh " + std::to_string(settings.agentTypeID) + " not baked: a tile could not be rasterised";
    return {};
  }
  // The bytes are complete before freeLayers is destroyed and releases the tiles they were copied
  // from.
  return EncodeBaked(plan.key, outputs);
}

// After this, the next build of any input has to come from a baked file or be rasterised.
void NavMeshBake::ForgetKeptBuilds() {
  std::lock_guard lock(keptLock);
  Kept().clear();
}

// Does nothing without a world. Agents on the mesh find out at their next sync, which sees no mesh
// while they still count as attached and takes them off it.
void NavMeshBuilder::Remove(int agentTypeID) {
  if (NavWorld* w = NavAccess::World()) w->meshes.erase(agentTypeID);
}

bool NavMeshBuilder::HasMesh(int agentTypeID) { return NavAccess::Mesh(agentTypeID) != nullptr; }
