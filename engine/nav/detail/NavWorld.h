#pragma once
// Navigation internals shared by the navigation sources only (they hold the mesh library's types).
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Steering.h"

namespace nav_detail {
inline constexpr unsigned short kWalkFlag = 1;
inline constexpr int kMaxPathPolys = 2048;
inline constexpr int kMaxCorners = 256;
inline constexpr int kCachedCorners = 4;

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  void operator()(dtTileCache* c) const { dtFreeTileCache(c); }
};

// Layers are stored as they are: they stay small beside the meshes built from them.
struct PassThroughCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

// Every polygon built from the walkable area is area 0 with the walk flag.
struct WalkMeshProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

dtQueryFilter FilterFor(int areaMask);

// A generation no mesh has had yet in this process (never 0).
uint64_t NewMeshGeneration();

// Where the walkable polygons of a mesh lie, on a grid seen from above: each cell lists the
// polygons a point in it may stand over within the climb. Each polygon keeps its box (its corners
// and detail heights, widened by the climb vertically and by a margin all round) and its leaf in
// the tile's bounding-volume tree. Built for the tiles as they stand at one sample generation.
struct NavPolyGrid {
  struct Entry {
    dtPolyRef ref = 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    int leaf = -1;
    float lo[3] = {}, hi[3] = {};
    Vector3 normal;  // PolyNormal of the polygon
  };
  uint64_t generation = 0;  // 0: not built
  // The mesh's tile layout, and whether no place holds more tiles than a search takes there.
  float tileOrigin[3] = {}, tileWidth = 1, tileHeight = 1;
  bool fewTilesAtAPlace = false;
  float originX = 0, originZ = 0, cell = 1;
  int cellsX = 0, cellsZ = 0;
  std::vector<Entry> entries;
  std::vector<uint32_t> cellStart;  // cellsX * cellsZ + 1 offsets into cellEntries
  std::vector<uint32_t> cellEntries;
};

// The mesh of one agent type.
struct NavMeshData {
  NavMeshBuildSettings settings;
  uint64_t serial = 0;
  PassThroughCompressor compressor;
  dtTileCacheAlloc alloc;
  WalkMeshProcess process;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtTileCache, NavMeshDeleter> cache;
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
  // Tile-cache requests queued since the last update; tiles rebuilt in this navigation step.
  bool cacheDirty = false;
  bool changed = false;
  // Recent nearest-point answers by their exact query (point, distance and area mask, bit for
  // bit): movers that stand still ask for the same points every few frames. An answer holds
  // until the tiles change; a change moves the generation on, which drops them all. Generations
  // come from NewMeshGeneration, so no two states of any mesh share one: callers outside keep
  // their own answers by it (NavMeshStamp).
  struct SampleAnswer {
    uint32_t key[5] = {};
    uint64_t generation = 0;
    bool found = false;
    NavMeshHit hit;
  };
  static constexpr size_t kSampleAnswers = 1024;
  std::array<SampleAnswer, kSampleAnswers> sampleAnswers{};
  uint64_t sampleGeneration = NewMeshGeneration();
  // The query filter of the area mask the last sample asked with (a filter is costly to set up).
  dtQueryFilter sampleFilter = FilterFor(NavMesh::AllAreas);
  int sampleFilterMask = NavMesh::AllAreas;
  NavPolyGrid polyGrid;
};

inline void ToDt(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }
bool IsFinite(Vector3 v);

// Runs the tile cache until the queued obstacle changes are in the mesh.
void FlushCache(NavMeshData& d);
// Snaps p to the nearest polygon within the half extents; false when none. With `normal`, also
// gives PolyNormal of the polygon found.
bool FindNearest(NavMeshData& d, Vector3 p, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                 Vector3& nearest, Vector3* normal = nullptr);
// Path between two snapped points (fills polys, corners, status).
void ComputePath(NavMeshData& d, dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3 end,
                 const dtQueryFilter& filter, NavMeshPath& path);
Vector3 PolyNormal(NavMeshData& d, dtPolyRef ref);
// Logs a warning once per message text.
void WarnOnce(const std::string& message);
}  // namespace nav_detail

struct NavAgentState {
  dtPathCorridor corridor;
  bool onMesh = false;
  bool registered = false;
  bool stopped = false;
  bool hasPath = false;
  bool pending = false;
  bool queued = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
  Vector3 velocity;
  Vector3 destination;
  Vector3 requested;
  Vector3 lastWritten;  // the position the navigation code last gave the transform
  uint64_t meshSerial = 0;
  float cornerVerts[nav_detail::kCachedCorners * 3] = {};
  unsigned char cornerFlags[nav_detail::kCachedCorners] = {};
  dtPolyRef cornerPolys[nav_detail::kCachedCorners] = {};
  int cornerCount = 0;
  bool cornersValid = false;
  // The length of the rest of the path, kept until the corridor changes.
  float remaining = 0;
  bool remainingValid = false;
  // The last heading turn: the rotation it read and its yaw, the yaw it wrote and its rotation.
  Quaternion headingRead;
  float headingReadYaw = 0;
  bool headingReadKnown = false;
  float headingWrittenYaw = 0;
  Quaternion headingWritten;
  bool headingWrittenKnown = false;
  // The query filter of the area mask the agent last used (a filter is costly to set up afresh).
  dtQueryFilter filter = nav_detail::FilterFor(NavMesh::AllAreas);
  int filterMask = NavMesh::AllAreas;
  const dtQueryFilter& FilterOf(int areaMask) {
    if (areaMask != filterMask) {
      filter = nav_detail::FilterFor(areaMask);
      filterMask = areaMask;
    }
    return filter;
  }
  void Changed() {
    cornersValid = false;
    remainingValid = false;
  }
};

struct NavObstacleState {
  struct Cut {
    int agentType;
    uint64_t serial;
    dtObstacleRef ref;
  };
  std::vector<Cut> cuts;
  bool registered = false;
  bool carved = false;
  Vector3 carvedPosition;
  Quaternion carvedRotation;
  Vector3 carvedScale;
};

struct NavWorld {
  std::map<int, std::unique_ptr<nav_detail::NavMeshData>> meshes;
  uint64_t nextSerial = 0;
  // In registration order; removed entries become null until the next compaction.
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshAgent*> requests;  // pending destinations, first come first served
  std::vector<NavMeshObstacle*> obstacles;
  std::vector<SteeringVehicle*> vehicles;
  bool agentsDirty = false, vehiclesDirty = false;
  std::vector<std::string> warned;
};

// Glue between the public types and the internals.
struct NavAccess {
  static NavWorld* World();  // null without an engine
  static nav_detail::NavMeshData* Mesh(int agentType);
  static NavAgentState& Agent(NavMeshAgent& a) { return *a.state_; }
  static NavObstacleState& Obstacle(NavMeshObstacle& o) { return *o.state_; }
  static std::vector<uint64_t>& Polys(NavMeshPath& p) { return p.polys_; }
  static std::vector<Vector3>& Corners(NavMeshPath& p) { return p.corners_; }
  static void SetStatus(NavMeshPath& p, NavMeshPathStatus s) { p.status_ = s; }
  static Vector3& End(NavMeshPath& p) { return p.end_; }
  static int& AgentType(NavMeshPath& p) { return p.agentType_; }
  static uint64_t& Serial(NavMeshPath& p) { return p.meshSerial_; }
  static const std::vector<uint64_t>& Polys(const NavMeshPath& p) { return p.polys_; }
  static Vector3 End(const NavMeshPath& p) { return p.end_; }
  static int AgentType(const NavMeshPath& p) { return p.agentType_; }
  static uint64_t Serial(const NavMeshPath& p) { return p.meshSerial_; }

  // Obstacles: adds or removes the cuts of one obstacle (queued into the tile caches).
  static void Carve(NavWorld& w, NavMeshObstacle& o);
  static void Uncarve(NavWorld& w, NavMeshObstacle& o);
  static bool WantsCarve(NavMeshObstacle& o);
  static bool ObstacleMoved(NavMeshObstacle& o);
  static bool Carved(NavMeshObstacle& o) { return o.state_->carved; }

  // Agents.
  static bool Attach(NavMeshAgent& a, Vector3 p);
  static void Sync(NavMeshAgent& a);
  static void StepAgent(NavWorld& w, NavMeshAgent& a, float dt);
  static void ResolveRequest(NavMeshAgent& a);
  static void Replan(NavMeshAgent& a);
  static void StepVehicle(SteeringVehicle& v, float dt);
  static Vector3& VehicleVelocity(SteeringVehicle& v) { return v.velocity_; }
  static bool& VehicleRegistered(SteeringVehicle& v) { return v.registered_; }
  static void ReportArrival(SteerForPoint& s);

  static void Step(NavWorld& w, float dt);
};
