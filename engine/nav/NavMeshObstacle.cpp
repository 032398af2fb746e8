#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/nav/detail/NavWorld.h"

using namespace nav_detail;

namespace {
// Runs the tile cache until every queued obstacle change is in the mesh.
void Flush(NavMeshData& d) {
  bool upToDate = false;
  for (int i = 0; i < 100000 && !upToDate; ++i)
    if (dtStatusFailed(d.cache->update(0, d.mesh.get(), &upToDate))) break;
  d.cacheDirty = false;
  d.changed = true;
}

// Queues a tile-cache request, making room when the queue is full.
template <class Fn>
dtStatus Request(NavMeshData& d, Fn&& fn) {
  dtStatus st = fn();
  if (dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    Flush(d);
    st = fn();
  }
  if (dtStatusSucceed(st)) d.cacheDirty = true;
  return st;
}
}  // namespace

namespace nav_detail {
void FlushCache(NavMeshData& d) { Flush(d); }
}  // namespace nav_detail

NavMeshObstacle::NavMeshObstacle() : state_(std::make_unique<NavObstacleState>()) {}
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      radius_(other.radius_),
      height_(other.height_),
      carving_(other.carving_),
      state_(std::make_unique<NavObstacleState>()) {}
NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
  shape_ = shape;
  Changed();
}
void NavMeshObstacle::SetCenter(Vector3 center) {
  if (!IsFinite(center)) return;
  center_ = center;
  Changed();
}
void NavMeshObstacle::SetSize(Vector3 size) {
  if (!IsFinite(size)) return;
  size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
  Changed();
}
void NavMeshObstacle::SetRadius(float radius) {
  if (!std::isfinite(radius)) return;
  radius_ = std::fabs(radius);
  Changed();
}
void NavMeshObstacle::SetHeight(float height) {
  if (!std::isfinite(height)) return;
  height_ = std::fabs(height);
  Changed();
}
void NavMeshObstacle::SetCarving(bool carving) {
  carving_ = carving;
  Changed();
}
bool NavMeshObstacle::IsCarved() const { return state_->carved; }

void NavMeshObstacle::Changed() {
  NavWorld* w = NavAccess::World();
  if (!w || !state_->registered) return;
  if (state_->carved) NavAccess::Uncarve(*w, *this);
  if (NavAccess::WantsCarve(*this)) NavAccess::Carve(*w, *this);
}

void NavMeshObstacle::OnEnable() {
  NavWorld* w = NavAccess::World();
  if (!w) return;
  state_->registered = true;
  w->obstacles.push_back(this);
  if (NavAccess::WantsCarve(*this)) NavAccess::Carve(*w, *this);
}

void NavMeshObstacle::OnDisable() {
  NavWorld* w = NavAccess::World();
  if (!w) return;
  if (state_->carved) NavAccess::Uncarve(*w, *this);
  std::replace(w->obstacles.begin(), w->obstacles.end(), this, static_cast<NavMeshObstacle*>(nullptr));
  state_->registered = false;
}

bool NavAccess::WantsCarve(NavMeshObstacle& o) { return o.state_->registered && o.carving_ && o.IsActiveAndEnabled(); }

bool NavAccess::ObstacleMoved(NavMeshObstacle& o) {
  const NavObstacleState& st = *o.state_;
  const Transform& t = *o.GetTransform();
  return (t.Position() - st.carvedPosition).SqrMagnitude() > 1e-6f || !(t.Rotation() == st.carvedRotation) ||
         (t.LossyScale() - st.carvedScale).SqrMagnitude() > 1e-6f;
}

void NavAccess::Carve(NavWorld& w, NavMeshObstacle& o) {
  NavObstacleState& st = *o.state_;
  const Transform& t = *o.GetTransform();
  st.carvedPosition = t.Position();
  st.carvedRotation = t.Rotation();
  st.carvedScale = t.LossyScale();
  const Vector3 scale{std::fabs(st.carvedScale.x), std::fabs(st.carvedScale.y), std::fabs(st.carvedScale.z)};
  const Vector3 center = t.TransformPoint(o.center_);
  // Cuts into meshes that have since been replaced are gone with them.
  std::erase_if(st.cuts, [&](const NavObstacleState::Cut& c) {
    auto it = w.meshes.find(c.agentType);
    return it == w.meshes.end() || it->second->serial != c.serial;
  });
  for (auto& entry : w.meshes) {
    const int type = entry.first;
    NavMeshData* d = entry.second.get();
    const bool has = std::any_of(st.cuts.begin(), st.cuts.end(),
                                 [&](const NavObstacleState::Cut& c) { return c.agentType == type; });
    if (has) continue;
    dtObstacleRef ref = 0;
    dtStatus status;
    // The cut keeps the agents' clearance, as the mesh's own edges do: grown sideways by the
    // radius of the agent type the mesh was built for.
    const float margin = d->settings.agentRadius;
    if (o.shape_ == NavMeshObstacleShape::Box) {
      const Vector3 half = Vector3::Scale(o.size_, scale) * 0.5f + Vector3(margin, 0, margin);
      float c[3], h[3];
      ToDt(center, c);
      ToDt(half, h);
      // Only the heading turns a carved box; tilt is ignored.
      const float yaw = t.EulerAngles().y * Mathf::Deg2Rad;
      status = Request(*d, [&] { return d->cache->addBoxObstacle(c, h, yaw, &ref); });
    } else {
      const float r = o.radius_ * std::max(scale.x, scale.z) + margin;
      const float hgt = o.height_ * scale.y;
      float base[3];
      ToDt(center - Vector3(0, hgt * 0.5f, 0), base);
      status = Request(*d, [&] { return d->cache->addObstacle(base, r, hgt, &ref); });
    }
    if (dtStatusFailed(status)) {
      WarnOnce("NavMeshObstacle on '" + o.Name() + "' could not carve the navigation mesh (too many obstacles).");
      continue;
    }
    st.cuts.push_back({type, d->serial, ref});
  }
  st.carved = true;
}

void NavAccess::Uncarve(NavWorld& w, NavMeshObstacle& o) {
  NavObstacleState& st = *o.state_;
  for (const NavObstacleState::Cut& c : st.cuts) {
    auto it = w.meshes.find(c.agentType);
    if (it == w.meshes.end() || it->second->serial != c.serial) continue;
    NavMeshData& d = *it->second;
    Request(d, [&] { return d.cache->removeObstacle(c.ref); });
  }
  st.cuts.clear();
  st.carved = false;
}
