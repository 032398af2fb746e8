#pragma once
// Queries against the colliders of the running engine.
//
// Every query sees transform and collider changes made before it, in the same frame. A layer
// mask selects colliders by their object's layer; trigger colliders are seen per the query's
// QueryTriggerInteraction (UseGlobal follows QueriesHitTriggers, on by default). A ray starting
// inside a box, sphere or capsule does not hit it.
//
// Order: the nearest hit is the smallest distance, ties to the smaller collider Id(); all-hit
// answers are sorted the same way; overlap answers come in ascending Id(). A buffer longer than
// the answer has its remaining slots cleared. Bad input (a zero or non-finite direction, a
// negative radius or distance, an empty buffer) gives an empty answer.
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  // The hit collider's transform and attached body (null for no hit).
  Ref<::Transform> Transform() const { return collider ? collider->GetTransform() : Ref<::Transform>(); }
  Ref<::Rigidbody> Rigidbody() const;
};

struct Physics {
  // Every layer but "Ignore Raycast" (2).
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr int AllLayers = ~0;

  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // (0, -9.81, 0) by default.
  static Vector3 Gravity();
  static void SetGravity(Vector3 g);

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // The nearest hits that fit, nearest first; returns how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; the hit is the first touch (point on the collider, normal
  // toward the sphere's centre). Colliders the sphere starts in are not hit.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // Whether a capsule (segment start..end swept by radius) or a sphere touches any collider.
  static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // A ray from start to end.
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // Colliders touching the sphere, in ascending Id().
  static std::vector<Ref<Collider>> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                  QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  // The nearest point of the collider's shape (with its scale) if it stood at position/rotation.
  static Vector3 ClosestPoint(Vector3 point, const Collider& collider, Vector3 position, Quaternion rotation);
  // Brings the colliders in line with their transforms (queries do this themselves).
  static void SyncTransforms();
};
