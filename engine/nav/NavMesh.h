#pragma once
// Navigation meshes: one per agent type, built from scene geometry, and the queries on them.
//
// A mesh is built at scene load from triangle sources (ground, walls, buildings), each either
// walkable geometry or a "not walkable" volume whose footprint never becomes part of the mesh.
// Tiles are built in parallel and added in tile order, so the same input gives the same mesh.
// Queries take an area mask (bit 0 is the walkable area; NavMesh::AllAreas takes every area) and
// an agent type (0 ground, 1 water); a type without a mesh answers like a point off every mesh.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Mesh.h"

enum class NavMeshPathStatus : uint8_t { PathComplete, PathPartial, PathInvalid };

struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = Mathf::Infinity;
  bool hit = false;
};

// A computed path: corners from the start (corner 0) to the end, and its status. It also keeps the
// polygons it crosses, so an agent can be handed the path as it stands.
class NavMeshPath {
 public:
  const std::vector<Vector3>& Corners() const { return corners_; }
  NavMeshPathStatus Status() const { return status_; }
  void ClearCorners();

 private:
  friend struct NavAccess;
  std::vector<Vector3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<uint64_t> polys_;
  Vector3 end_;
  int agentType_ = 0;
  uint64_t meshSerial_ = 0;
};

// Where a source's triangles go: into the mesh, or cut out of it.
enum class NavMeshArea : uint8_t { Walkable, NotWalkable };

// A world-space triangle mesh; its upward faces (by the mesh's winding) can be walked on. A solid
// source is a closed convex body (a box, a sphere): the space inside it is filled, so no floor is
// found under its roof.
struct NavMeshBuildSource {
  Mesh mesh;
  NavMeshArea area = NavMeshArea::Walkable;
  bool solid = false;
};

struct NavMeshBuildSettings {
  int agentTypeID = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int tileSize = 48;  // cells
  // Layers whose static colliders feed the mesh.
  int includeLayers = 1 << 0;
  // Threads rasterising tiles (0: the machine's cores, at most 8).
  int threads = 0;
};

struct NavMeshBuildReport {
  bool ok = false;
  std::string error;
  int tiles = 0;
  int polygons = 0;
};

struct NavMeshBuilder {
  // The scene geometry for a mesh: the world triangles of every enabled, non-trigger collider
  // without a rigid body whose object's layer is in settings.includeLayers, in scene order. A
  // NavMeshModifier (notWalkable) on the object or above it makes the source not walkable.
  // Spheres and capsules count as their bounding boxes.
  static std::vector<NavMeshBuildSource> CollectSources(const NavMeshBuildSettings& settings);
  // Build(settings, CollectSources(settings)): the call a scene makes once it is loaded.
  static NavMeshBuildReport Build(const NavMeshBuildSettings& settings);
  // Replaces the mesh of settings.agentTypeID with one built from the sources. Bad settings or
  // input (non-finite vertices, indices out of range) fail with a message and keep the old mesh.
  static NavMeshBuildReport Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources);
  // Drops the mesh of one agent type (agents on it fall off the mesh).
  static void Remove(int agentTypeID);
  static bool HasMesh(int agentTypeID);
};

struct NavMesh {
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 0;

  // The nearest mesh point within maxDistance (a sphere) of p.
  static bool SamplePosition(Vector3 p, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID = 0);
  // True for a complete path, or a partial one with corners (ending at the nearest reachable point).
  // Ends farther than a short snapping distance from the mesh give an invalid path without corners.
  static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path, int agentTypeID = 0);
  // Traces along the surface from `from` toward `to`; true when an edge blocks the way (hit is
  // then the blocking point), false when the end is reached (hit is the end).
  static bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int areaMask, int agentTypeID = 0);
  // The walkable polygons of the mesh as the last navigation step left it, each as its corners in
  // order; empty without a mesh.
  static std::vector<std::vector<Vector3>> Polygons(int agentTypeID = 0);
};
