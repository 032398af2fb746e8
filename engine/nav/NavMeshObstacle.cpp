#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
  d.sampleGeneration = NewMeshGeneration();  // the tiles may differ now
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
// The tile cache cuts an obstacle only into the first few tiles its bounds touch, so a long or
// wide box is cut as pieces side by side along its own axes, each within that limit. The pieces
// turn with the box about its centre; together they cover exactly the box.
dtStatus CarveBox(NavMeshData& d, const float* center, const float* half, float yaw,
                  std::vector<dtObstacleRef>& pieces) {
  // The pieces left to place: centre offsets along the box's local X and Z, and half extents.
  struct Piece {
    float x, z, hx, hz;
  };
  std::vector<Piece> todo{{0, 0, half[0], half[2]}};
  const float cos = std::cos(yaw), sin = std::sin(yaw);
  const float cell = d.cache->getParams()->cs;
  while (!todo.empty()) {
    const Piece p = todo.back();
    todo.pop_back();
    // The same local-to-world turn the tile cache applies to a turned box's cells.
    const float c[3] = {center[0] + cos * p.x + sin * p.z, center[1], center[2] - sin * p.x + cos * p.z};
    const float h[3] = {p.hx, half[1], p.hz};
    dtTileCacheObstacle probe{};
    probe.type = DT_OBSTACLE_ORIENTED_BOX;
    std::copy(c, c + 3, probe.orientedBox.center);
    std::copy(h, h + 3, probe.orientedBox.halfExtents);
    float bmin[3], bmax[3];
    d.cache->getObstacleBounds(&probe, bmin, bmax);
    dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES + 1];
    int touched = 0;
    d.cache->queryTiles(bmin, bmax, tiles, &touched, DT_MAX_TOUCHED_TILES + 1);
    // A piece no wider than a cell is placed as it is: halving it further cuts no fewer tiles.
    if (touched > DT_MAX_TOUCHED_TILES && std::max(p.hx, p.hz) > cell) {
      if (p.hx >= p.hz) {
        todo.push_back({p.x - p.hx / 2, p.z, p.hx / 2, p.hz});
        todo.push_back({p.x + p.hx / 2, p.z, p.hx / 2, p.hz});
      } else {
        todo.push_back({p.x, p.z - p.hz / 2, p.hx, p.hz / 2});
        todo.push_back({p.x, p.z + p.hz / 2, p.hx, p.hz / 2});
      }
      continue;
    }
    dtObstacleRef ref = 0;
    const dtStatus status = Request(d, [&] { return d.cache->addBoxObstacle(c, h, yaw, &ref); });
    if (dtStatusFailed(status)) return status;
    pieces.push_back(ref);
  }
  return DT_SUCCESS;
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
      std::vector<dtObstacleRef> pieces;
      status = CarveBox(*d, c, h, yaw, pieces);
      if (dtStatusFailed(status)) {
        // A cut is whole or not made: the pieces already in go again.
        for (dtObstacleRef piece : pieces) Request(*d, [&] { return d->cache->removeObstacle(piece); });
        WarnOnce("NavMeshObstacle on '" + o.Name() + "' could not carve the navigation mesh (too many obstacles).");
        continue;
      }
      for (dtObstacleRef piece : pieces) st.cuts.push_back({type, d->serial, piece});
      continue;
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
