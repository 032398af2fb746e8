#pragma once
// An object that walks the navigation mesh of its agent type.
//
// Enabling attaches the agent to the mesh when a polygon lies within its radius (sideways) and
// height (vertically) of the object's position; otherwise the agent is enabled but off the mesh and
// every path operation fails. Disabling drops the path. Moving the object's transform from other
// code while enabled is a warp: the agent re-attaches at the new place and drops its path.
//
// SetDestination is answered in the frame's navigation step (PathPending until then; the old path
// is kept meanwhile); the other operations are immediate. In the navigation step every enabled
// agent on the mesh that is not stopped and has a path accelerates toward its steering target,
// moves along the surface and, with updateRotation, turns toward its horizontal velocity by at
// most angularSpeed degrees a second. Agents move in the order they were enabled.
#include <memory>

#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"

struct NavAgentState;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  int agentTypeID = 0;
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees a second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  // Slow down linearly when the end of the path comes near, to stop on it.
  bool autoBraking = true;
  bool updateRotation = true;
  // Recorded for the game's settings; agents do not avoid each other.
  int obstacleAvoidanceType = 4;
  int avoidancePriority = 50;
  int areaMask = NavMesh::AllAreas;

  bool IsOnNavMesh() const;
  bool IsStopped() const;
  // A stopped agent keeps its path but does not move; stopping zeroes its velocity.
  void SetIsStopped(bool stopped);
  Vector3 Velocity() const;
  void SetVelocity(Vector3 v);
  // The end of the current path (or the requested point while it is pending).
  Vector3 Destination() const;
  // False (logged once) when the agent is off the mesh or the point is not finite.
  bool SetDestination(Vector3 target);
  bool HasPath() const;
  bool PathPending() const;
  NavMeshPathStatus PathStatus() const;
  // The current path from the agent's position (corner 0) to its end.
  NavMeshPath Path() const;
  // Along the path from the agent to its end; 0 without a path.
  float RemainingDistance() const;
  // The next corner the agent heads for (its position without a path).
  Vector3 SteeringTarget() const;
  void ResetPath();
  // Follows a computed path; the stop flag is kept. False for an invalid path or an agent off the mesh.
  bool SetPath(const NavMeshPath& path);
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  // Moves by the offset along the surface: clamped at the mesh's edges, height snapped to it.
  void Move(Vector3 offset);
  bool Raycast(Vector3 target, NavMeshHit& hit) const;
  // Places the agent at the nearest mesh point (within radius and height); drops the path.
  bool Warp(Vector3 position);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct NavAccess;
  std::unique_ptr<NavAgentState> state_;
};
