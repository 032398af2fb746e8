// The navigation build's input taken from the scene's static colliders.
#include <algorithm>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
// The collider's shape in its object's local space.
bool LocalMesh(const Collider& c, Mesh& out, bool& solid) {
  // Box, sphere and capsule shapes count as solid; triangle meshes and height fields do not.
  solid = dynamic_cast<const MeshCollider*>(&c) == nullptr && dynamic_cast<const HeightfieldCollider*>(&c) == nullptr;
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    out = Mesh::Box(box->Size(), box->Center());
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    // The sphere enters the build as its bounding box, so radius 0.5 gives a cube with edges of 1.
    const float d = sphere->Radius() * 2;
    out = Mesh::Box({d, d, d}, sphere->Center());
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const float d = capsule->Radius() * 2;
    Vector3 size{d, d, d};
    // A capsule is never shorter than its two end caps: radius 0.5 with height 0.4 still gives
    // length 1. Like the sphere, it is replaced by a box around it.
    const float length = std::max(capsule->Height(), d);
    switch (capsule->Direction()) {
      case CapsuleCollider::Axis::X:
        size.x = length;
        break;
      case CapsuleCollider::Axis::Y:
        size.y = length;
        break;
      case CapsuleCollider::Axis::Z:
        size.z = length;
        break;
    }
    out = Mesh::Box(size, capsule->Center());
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    if (!mesh->SharedMesh()) return false;
    out = *mesh->SharedMesh();
  } else if (auto* field = dynamic_cast<const HeightfieldCollider*>(&c)) {
    if (field->Field().heights.empty()) return false;
    out = Mesh::FromHeightfield(field->Field());
  } else {
    return false;
  }
  // A shape without triangles is refused here, so the caller adds no empty source for it.
  return !out.triangles.empty();
}

// The first enabled modifier in the returned list decides, even when its notWalkable is false;
// later ones are then not looked at. With no enabled modifier the collider counts as walkable.
bool NotWalkable(const Collider& c) {
  for (const Ref<NavMeshModifier>& m : c.GetComponentsInParent<NavMeshModifier>())
    if (m->Enabled()) return m->notWalkable;
  return false;
}
}  // namespace

std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources(const NavMeshBuildSettings& settings) {
  std::vector<NavMeshBuildSource> sources;
  for (const Ref<Collider>& c : EngineObject::FindObjectsOfType<Collider>()) {
    if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
    const int layer = c->GetGameObject()->Layer();
    // One bit per layer: layer 3 is tested with 1 << 3 = 8.
    if ((settings.includeLayers & (1 << layer)) == 0) continue;
    // Bodies move; the mesh is built once.
    if (c->AttachedRigidbody()) continue;
    Mesh local;
    bool solid = false;
    if (!LocalMesh(*c, local, solid)) continue;
    // The instance points at local instead of holding the mesh, so local has to stay alive until
    // Merge returns.
    const MeshInstance instance{&local, c->GetTransform()->LocalToWorldMatrix()};
    NavMeshBuildSource source;
    source.mesh = Mesh::Merge(std::span<const MeshInstance>(&instance, 1));
    source.area = NotWalkable(*c) ? NavMeshArea::NotWalkable : NavMeshArea::Walkable;
    source.solid = solid;
    sources.push_back(std::move(source));
  }
  return sources;
}

NavMeshBuildReport NavMeshBuilder::Build(const NavMeshBuildSettings& settings) {
  return Build(settings, CollectSources(settings));
}
