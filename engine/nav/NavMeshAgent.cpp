#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/nav/NavAgentDistance.h"
#include "engine/nav/detail/NavWorld.h"

using namespace nav_detail;

namespace {
// Closer than this to the end of the path counts as being on it.
constexpr float kArriveEpsilon = 0.01f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// A transform moved by other code since the agent last placed it is a warp; a rebuilt mesh
// needs the agent attached anew. Gives the agent type's mesh (null when unregistered or without
// one): attaching leaves the meshes as they are, so the one looked up here still stands after.
NavMeshData* SyncTransform(NavMeshAgent& a) {
  NavAgentState& st = NavAccess::Agent(a);
  if (!st.registered) return nullptr;
  NavMeshData* d = NavAccess::Mesh(a.agentTypeID);
  const Vector3 pos = a.GetTransform()->Position();
  const bool moved = (pos - st.lastWritten).SqrMagnitude() > 1e-8f;
  const bool meshChanged = d ? d->serial != st.meshSerial : st.onMesh;
  if (moved || meshChanged) NavAccess::Attach(a, pos);
  return d;
}

// The agent's mesh when it is enabled and on it. Every query of an agent asks this first, so the
// mesh is looked up once for both.
NavMeshData* OnMesh(NavMeshAgent& a) {
  NavMeshData* d = SyncTransform(a);
  const NavAgentState& st = NavAccess::Agent(a);
  return st.registered && st.onMesh ? d : nullptr;
}

void DropPath(NavAgentState& st) {
  st.hasPath = false;
  st.Changed();
  st.cornerCount = 0;
  if (st.corridor.getPathCount() > 0) st.corridor.reset(st.corridor.getFirstPoly(), st.corridor.getPos());
}

void RefreshCorners(NavAgentState& st, NavMeshData& d, const dtQueryFilter& filter) {
  if (st.cornersValid) return;
  st.cornerCount =
      st.corridor.findCorners(st.cornerVerts, st.cornerFlags, st.cornerPolys, kCachedCorners, d.query.get(), &filter);
  st.cornersValid = true;
}

// The corners of the rest of the path, as far as `max` of them: the few kept for steering when
// they already reach the end (a longer search would find the very same ones), else searched.
// Returns the count; `verts` and `flags` then point at them.
int PathCorners(NavAgentState& st, NavMeshData& d, const dtQueryFilter& filter, float* buffer,
                unsigned char* flagBuffer, dtPolyRef* polyBuffer, const float*& verts, const unsigned char*& flags) {
  RefreshCorners(st, d, filter);
  if (st.cornerCount > 0 && (st.cornerFlags[st.cornerCount - 1] & DT_STRAIGHTPATH_END)) {
    verts = st.cornerVerts;
    flags = st.cornerFlags;
    return st.cornerCount;
  }
  verts = buffer;
  flags = flagBuffer;
  return st.corridor.findCorners(buffer, flagBuffer, polyBuffer, kMaxCorners, d.query.get(), &filter);
}

// The length of the polyline from `at` through `count` corners, added leg by leg in path order.
float SumFrom(Vector3 at, const float* verts, int count) {
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    const Vector3 c = FromDt(&verts[i * 3]);
    sum += Vector3::Distance(at, c);
    at = c;
  }
  return sum;
}

// The length of the rest of the path, kept until the corridor changes.
float Remaining(NavAgentState& st, NavMeshData& d, const dtQueryFilter& filter) {
  if (st.remainingValid) return st.remaining;
  float buffer[kMaxCorners * 3];
  unsigned char flagBuffer[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const float* verts = nullptr;
  const unsigned char* flags = nullptr;
  const int n = PathCorners(st, d, filter, buffer, flagBuffer, polys, verts, flags);
  float sum = SumFrom(FromDt(st.corridor.getPos()), verts, n);
  // A path longer than the corner buffer: the rest is unknown.
  if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END)) sum = Mathf::Infinity;
  st.remaining = sum;
  st.remainingValid = true;
  return sum;
}

// Follows a computed path that starts on the agent's current polygon.
void Follow(NavAgentState& st, const NavMeshPath& path) {
  const auto& polys = NavAccess::Polys(path);
  std::vector<dtPolyRef> refs(polys.begin(), polys.end());
  float end[3];
  ToDt(NavAccess::End(path), end);
  st.corridor.setCorridor(end, refs.data(), static_cast<int>(refs.size()));
  st.hasPath = true;
  st.status = path.Status();
  st.Changed();
}

// Path from the agent's place to `target` (already snapped to endRef).
void PlanTo(NavAgentState& st, NavMeshData& d, dtPolyRef endRef, Vector3 target, const dtQueryFilter& filter) {
  NavMeshPath path;
  ComputePath(d, st.corridor.getFirstPoly(), FromDt(st.corridor.getPos()), endRef, target, filter, path);
  if (path.Status() == NavMeshPathStatus::PathInvalid) {
    DropPath(st);
    st.status = NavMeshPathStatus::PathInvalid;
    return;
  }
  Follow(st, path);
}
}  // namespace

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<NavAgentState>()) { state_->corridor.init(kMaxPathPolys); }

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      agentTypeID(other.agentTypeID),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      autoBraking(other.autoBraking),
      updateRotation(other.updateRotation),
      obstacleAvoidanceType(other.obstacleAvoidanceType),
      avoidancePriority(other.avoidancePriority),
      areaMask(other.areaMask),
      state_(std::make_unique<NavAgentState>()) {
  state_->corridor.init(kMaxPathPolys);
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
  NavWorld* w = NavAccess::World();
  if (!w) return;
  NavAgentState& st = *state_;
  st.registered = true;
  w->agents.push_back(this);
  st.destination = GetTransform()->Position();
  if (!NavAccess::Attach(*this, GetTransform()->Position()))
    WarnOnce("NavMeshAgent on '" + Name() + "' was enabled away from the navigation mesh.");
}

void NavMeshAgent::OnDisable() {
  NavAgentState& st = *state_;
  if (NavWorld* w = NavAccess::World()) {
    std::replace(w->agents.begin(), w->agents.end(), this, static_cast<NavMeshAgent*>(nullptr));
    std::replace(w->requests.begin(), w->requests.end(), this, static_cast<NavMeshAgent*>(nullptr));
    w->agentsDirty = true;
  }
  st.registered = false;
  st.onMesh = false;
  st.pending = false;
  st.queued = false;
  st.velocity = Vector3::Zero();
  DropPath(st);
}

bool NavMeshAgent::IsOnNavMesh() const {
  NavMeshAgent& self = const_cast<NavMeshAgent&>(*this);
  return OnMesh(self) != nullptr;
}

bool NavMeshAgent::IsStopped() const { return state_->stopped; }

void NavMeshAgent::SetIsStopped(bool stopped) {
  state_->stopped = stopped;
  if (stopped) state_->velocity = Vector3::Zero();
}

Vector3 NavMeshAgent::Velocity() const { return state_->velocity; }
void NavMeshAgent::SetVelocity(Vector3 v) {
  if (IsFinite(v)) state_->velocity = v;
}

Vector3 NavMeshAgent::Destination() const { return state_->pending ? state_->requested : state_->destination; }

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!IsFinite(target)) {
    WarnOnce("NavMeshAgent.SetDestination: the destination is not finite.");
    return false;
  }
  NavMeshData* d = OnMesh(*this);
  if (!d) {
    WarnOnce("NavMeshAgent.SetDestination can only be called on an enabled agent placed on a navigation mesh.");
    return false;
  }
  dtPolyRef ref = 0;
  Vector3 snapped;
  if (!FindNearest(*d, target, Vector3(2, 4, 2), state_->FilterOf(areaMask), ref, snapped)) {
    WarnOnce("NavMeshAgent.SetDestination: the destination is off the navigation mesh.");
    return false;
  }
  NavAgentState& st = *state_;
  st.requested = target;
  st.pending = true;
  if (!st.queued) {
    st.queued = true;
    NavAccess::World()->requests.push_back(this);
  }
  return true;
}

bool NavMeshAgent::HasPath() const { return state_->hasPath; }
bool NavMeshAgent::PathPending() const { return state_->pending; }
NavMeshPathStatus NavMeshAgent::PathStatus() const { return state_->status; }

NavMeshPath NavMeshAgent::Path() const {
  NavMeshPath path;
  NavMeshAgent& self = const_cast<NavMeshAgent&>(*this);
  NavMeshData* d = OnMesh(self);
  const NavAgentState& st = *state_;
  if (!d || !st.hasPath) return path;
  const dtQueryFilter& filter = state_->FilterOf(areaMask);
  float buffer[kMaxCorners * 3];
  unsigned char flagBuffer[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const float* verts = nullptr;
  const unsigned char* flags = nullptr;
  const int n = PathCorners(*state_, *d, filter, buffer, flagBuffer, polys, verts, flags);
  auto& corners = NavAccess::Corners(path);
  corners.push_back(FromDt(st.corridor.getPos()));
  for (int i = 0; i < n; ++i) corners.push_back(FromDt(&verts[i * 3]));
  NavAccess::Polys(path).assign(st.corridor.getPath(), st.corridor.getPath() + st.corridor.getPathCount());
  NavAccess::End(path) = FromDt(st.corridor.getTarget());
  NavAccess::AgentType(path) = agentTypeID;
  NavAccess::Serial(path) = d->serial;
  NavAccess::SetStatus(path, st.status);
  return path;
}

float NavMeshAgent::RemainingDistance() const {
  NavMeshAgent& self = const_cast<NavMeshAgent&>(*this);
  NavMeshData* d = OnMesh(self);
  NavAgentState& st = *state_;
  if (!d || !st.hasPath) return 0;
  return Remaining(st, *d, st.FilterOf(areaMask));
}

Vector3 NavMeshAgent::SteeringTarget() const {
  NavMeshAgent& self = const_cast<NavMeshAgent&>(*this);
  NavMeshData* d = OnMesh(self);
  NavAgentState& st = *state_;
  if (!d) return GetTransform()->Position();
  if (!st.hasPath) return FromDt(st.corridor.getPos());
  RefreshCorners(st, *d, st.FilterOf(areaMask));
  return st.cornerCount > 0 ? FromDt(st.cornerVerts) : FromDt(st.corridor.getPos());
}

void NavMeshAgent::ResetPath() {
  NavAgentState& st = *state_;
  st.pending = false;
  st.status = NavMeshPathStatus::PathComplete;
  st.velocity = Vector3::Zero();
  DropPath(st);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  NavMeshData* d = OnMesh(*this);
  if (!d) {
    WarnOnce("NavMeshAgent.SetPath can only be called on an enabled agent placed on a navigation mesh.");
    return false;
  }
  const auto& polys = NavAccess::Polys(path);
  if (path.Status() == NavMeshPathStatus::PathInvalid || polys.empty() || NavAccess::AgentType(path) != agentTypeID ||
      NavAccess::Serial(path) != d->serial) {
    return false;
  }
  NavAgentState& st = *state_;
  st.pending = false;
  st.destination = NavAccess::End(path);
  const dtPolyRef here = st.corridor.getFirstPoly();
  auto it = std::find(polys.begin(), polys.end(), static_cast<uint64_t>(here));
  if (it != polys.end()) {
    NavMeshPath rest = path;
    NavAccess::Polys(rest).erase(NavAccess::Polys(rest).begin(), NavAccess::Polys(rest).begin() + (it - polys.begin()));
    Follow(st, rest);
  } else {
    // The path starts elsewhere: join it at its end from where the agent stands.
    PlanTo(st, *d, static_cast<dtPolyRef>(polys.back()), NavAccess::End(path), st.FilterOf(areaMask));
    if (st.status == NavMeshPathStatus::PathComplete) st.status = path.Status();
  }
  return st.hasPath;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  NavMeshAgent& self = const_cast<NavMeshAgent&>(*this);
  NavMeshData* d = OnMesh(self);
  if (!d) {
    path.ClearCorners();
    WarnOnce("NavMeshAgent.CalculatePath can only be called on an enabled agent placed on a navigation mesh.");
    return false;
  }
  return NavMesh::CalculatePath(FromDt(state_->corridor.getPos()), target, areaMask, path, agentTypeID);
}

void NavMeshAgent::Move(Vector3 offset) {
  if (!IsFinite(offset)) {
    WarnOnce("NavMeshAgent.Move: the offset is not finite.");
    return;
  }
  NavMeshData* d = OnMesh(*this);
  if (!d) {
    WarnOnce("NavMeshAgent.Move can only be called on an enabled agent placed on a navigation mesh.");
    return;
  }
  NavAgentState& st = *state_;
  const dtQueryFilter& filter = st.FilterOf(areaMask);
  float target[3];
  ToDt(FromDt(st.corridor.getPos()) + offset, target);
  st.corridor.movePosition(target, d->query.get(), &filter);
  // Without a path the corridor would keep every polygon crossed (up to its capacity), and each
  // move merges through that trail: a driven agent's moves grew dearer with the distance covered.
  // Nothing reads past the polygon it stands on, so it keeps just that one.
  if (!st.hasPath && st.corridor.getPathCount() > 1)
    st.corridor.reset(st.corridor.getFirstPoly(), st.corridor.getPos());
  st.Changed();
  const Vector3 now = FromDt(st.corridor.getPos());
  GetTransform()->SetPosition(now);
  st.lastWritten = GetTransform()->Position();
}

bool NavMeshAgent::Raycast(Vector3 target, NavMeshHit& hit) const {
  NavMeshAgent& self = const_cast<NavMeshAgent&>(*this);
  NavMeshData* d = OnMesh(self);
  if (!d) {
    hit = NavMeshHit{};
    hit.position = GetTransform()->Position();
    hit.distance = 0;
    hit.hit = true;
    return true;
  }
  return NavMesh::Raycast(FromDt(state_->corridor.getPos()), target, hit, areaMask, agentTypeID);
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!state_->registered) return false;
  return NavAccess::Attach(*this, position);
}

bool RemainingDistanceAtMost(const NavMeshAgent& agent, float limit) {
  NavMeshAgent& self = const_cast<NavMeshAgent&>(agent);
  NavMeshData* d = OnMesh(self);
  NavAgentState& st = NavAccess::Agent(self);
  if (!d || !st.hasPath) return 0 <= limit;
  if (st.remainingValid) return st.remaining <= limit;
  const dtQueryFilter& filter = st.FilterOf(agent.areaMask);
  RefreshCorners(st, *d, filter);
  // The kept corners are the first ones of the whole path, and a sum of distances added in the
  // same order only grows: past the limit here, the whole path is past it too.
  if (!(st.cornerCount > 0 && (st.cornerFlags[st.cornerCount - 1] & DT_STRAIGHTPATH_END)) &&
      SumFrom(FromDt(st.corridor.getPos()), st.cornerVerts, st.cornerCount) > limit)
    return false;
  return Remaining(st, *d, filter) <= limit;
}

// ---- internals ----

void NavAccess::Sync(NavMeshAgent& a) { SyncTransform(a); }

bool NavAccess::Attach(NavMeshAgent& a, Vector3 p) {
  NavAgentState& st = *a.state_;
  NavMeshData* d = Mesh(a.agentTypeID);
  st.velocity = Vector3::Zero();
  st.hasPath = false;
  st.Changed();
  st.cornerCount = 0;
  st.onMesh = false;
  st.meshSerial = d ? d->serial : 0;
  st.lastWritten = a.GetTransform()->Position();
  if (!d || !IsFinite(p)) return false;
  dtPolyRef ref = 0;
  Vector3 nearest;
  if (!FindNearest(*d, p, {a.radius, a.height, a.radius}, st.FilterOf(a.areaMask), ref, nearest)) return false;
  float pos[3];
  ToDt(nearest, pos);
  st.corridor.reset(ref, pos);
  st.onMesh = true;
  a.GetTransform()->SetPosition(nearest);
  st.lastWritten = a.GetTransform()->Position();
  return true;
}

void NavAccess::ResolveRequest(NavMeshAgent& a) {
  NavAgentState& st = *a.state_;
  st.queued = false;
  if (!st.pending) return;
  st.pending = false;
  NavMeshData* d = OnMesh(a);
  if (!d) {
    st.status = NavMeshPathStatus::PathInvalid;
    DropPath(st);
    return;
  }
  const dtQueryFilter& filter = st.FilterOf(a.areaMask);
  dtPolyRef endRef = 0;
  Vector3 end;
  if (!FindNearest(*d, st.requested, {2, 4, 2}, filter, endRef, end)) {
    st.status = NavMeshPathStatus::PathInvalid;
    DropPath(st);
    return;
  }
  st.destination = end;
  PlanTo(st, *d, endRef, end, filter);
}

void NavAccess::Replan(NavMeshAgent& a) {
  NavAgentState& st = *a.state_;
  NavMeshData* d = Mesh(a.agentTypeID);
  if (!d || !st.onMesh) return;
  const dtQueryFilter& filter = st.FilterOf(a.areaMask);
  // The agent's own polygon may be gone (the cut fell on it).
  if (!d->mesh->isValidPolyRef(st.corridor.getFirstPoly())) {
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(*d, FromDt(st.corridor.getPos()), {2, 4, 2}, filter, ref, nearest)) {
      st.onMesh = false;
      DropPath(st);
      return;
    }
    float pos[3];
    ToDt(nearest, pos);
    st.corridor.reset(ref, pos);
  }
  dtPolyRef endRef = 0;
  Vector3 end;
  if (!FindNearest(*d, st.destination, {2, 4, 2}, filter, endRef, end)) {
    st.status = NavMeshPathStatus::PathInvalid;
    DropPath(st);
    return;
  }
  PlanTo(st, *d, endRef, end, filter);
}

void NavAccess::StepAgent(NavWorld&, NavMeshAgent& a, float dt) {
  NavAgentState& st = *a.state_;
  if (!st.onMesh || !st.hasPath) return;
  if (st.stopped || dt <= 0) {
    if (st.stopped) st.velocity = Vector3::Zero();
    return;
  }
  NavMeshData* d = Mesh(a.agentTypeID);
  if (!d) return;
  const dtQueryFilter& filter = st.FilterOf(a.areaMask);
  RefreshCorners(st, *d, filter);
  const Vector3 pos = FromDt(st.corridor.getPos());
  if (st.cornerCount == 0) {
    DropPath(st);
    st.velocity = Vector3::Zero();
    return;
  }
  const bool endKnown = (st.cornerFlags[st.cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
  float remaining = Mathf::Infinity;
  if (endKnown) {
    remaining = 0;
    Vector3 at = pos;
    for (int i = 0; i < st.cornerCount; ++i) {
      const Vector3 c = FromDt(&st.cornerVerts[i * 3]);
      remaining += Vector3::Distance(Flat(at), Flat(c));
      at = c;
    }
  }
  const float toStop = remaining - Mathf::Max(a.stoppingDistance, 0.0f);
  const Vector3 target = FromDt(st.cornerVerts);
  if (toStop <= kArriveEpsilon) {
    // At the end, or within the stopping distance of it.
    st.velocity = Vector3::Zero();
    if (remaining <= kArriveEpsilon) DropPath(st);
    return;
  }
  float desiredSpeed = a.speed;
  // Braking at the agent's deceleration brings it to rest on the stopping point.
  if (a.autoBraking && endKnown && a.acceleration > 0)
    desiredSpeed = Mathf::Min(desiredSpeed, std::sqrt(2 * a.acceleration * toStop));
  Vector3 dir = Flat(target - pos);
  const float legLength = dir.Magnitude();
  dir = legLength > 1e-6f ? dir / legLength : Vector3::Zero();
  // The heading follows the path at once (the body turns at its angular speed); the speed
  // changes by at most the acceleration.
  const float speedNow =
      Mathf::MoveTowards(Flat(st.velocity).Magnitude(), desiredSpeed, Mathf::Max(a.acceleration, 0.0f) * dt);
  Vector3 step = dir * (speedNow * dt);
  // Never step past the point where the agent should come to rest.
  if (endKnown && step.Magnitude() > toStop) step = step.Normalized() * toStop;
  float next[3];
  ToDt(pos + step, next);
  st.corridor.movePosition(next, d->query.get(), &filter);
  st.Changed();
  const Vector3 now = FromDt(st.corridor.getPos());
  st.velocity = (now - pos) / dt;
  Transform& t = *a.GetTransform();
  t.SetPosition(now);
  st.lastWritten = t.Position();
  const Vector3 flatV = Flat(st.velocity);
  if (a.updateRotation && flatV.SqrMagnitude() > 1e-8f) {
    const float want = std::atan2(flatV.x, flatV.z) * Mathf::Rad2Deg;
    // An agent heading one way reads back the rotation it wrote and writes it again: both
    // conversions are kept for the bits they were worked out from.
    const Quaternion rotation = t.Rotation();
    if (!st.headingReadKnown || std::memcmp(&rotation, &st.headingRead, sizeof rotation) != 0) {
      st.headingRead = rotation;
      st.headingReadYaw = rotation.EulerAngles().y;
      st.headingReadKnown = true;
    }
    const float yaw = Mathf::MoveTowardsAngle(st.headingReadYaw, want, a.angularSpeed * dt);
    if (!st.headingWrittenKnown || std::memcmp(&yaw, &st.headingWrittenYaw, sizeof yaw) != 0) {
      st.headingWrittenYaw = yaw;
      st.headingWritten = Quaternion::Euler(0, yaw, 0);
      st.headingWrittenKnown = true;
    }
    t.SetRotation(st.headingWritten);
  }
}
