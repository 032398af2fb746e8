/*
 * Holds the render records and runs the frame's render step on them. Renderers and particle
 * systems draw a number from one shared counter, list themselves in the current engine state's
 * RenderSystem when enabled, and leave it when disabled or destroyed. StepRender first advances
 * the particle systems, then tells listeners what was struck, then tests the listed renderers
 * against the cameras and reports changes of visibility. Single particles exist only for a system
 * whose collision module is enabled; their flight lives in the RenderSystem under the system's
 * address, so clearing, disabling and destroying must reach it there.
 */
#include "engine/render/Render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/detail/EngineState.h"
#include "engine/math/NameHash.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/detail/RenderSystem.h"

namespace {
RenderSystem& Sys() { return engine_detail::Renders(CurrentState()); }
// Null when there is no engine state or it has no subsystems. Destructors and plain queries go
// through this rather than Sys(), so that they can run at such a time.
RenderSystem* TrySys() {
  EngineState* s = TryCurrentState();
  return s && s->subsystems ? &engine_detail::Renders(*s) : nullptr;
}
// "_MainTex" gives the id of "_MainTex_ST", the same id a vector set under that full name gets.
int TextureStId(std::string_view name) { return Shader::PropertyToID(std::string(name) + "_ST"); }

// The flight of a system with collisions switched on, or null.
ParticleFlight* FlightOf(const ParticleSystem* p) {
  RenderSystem* s = TrySys();
  if (!s || s->flights.empty()) return nullptr;
  auto it = s->flights.find(p);
  // Switching the module off hides the flight here, but its entry and particles stay in the map.
  return it == s->flights.end() || !it->second.module.enabled ? nullptr : &it->second;
}

void EndFlights(const ParticleSystem* p) {
  RenderSystem* s = TrySys();
  if (!s) return;
  // Looks in the map directly instead of through FlightOf, so that a flight whose module is
  // switched off is emptied as well. The module's settings stay.
  auto it = s->flights.find(p);
  if (it == s->flights.end()) return;
  it->second.particles.clear();
  it->second.emitCarry = 0;
}

// Releases count particles from the system's position along its forward axis.
void Release(const ParticleSystem& p, ParticleFlight& f, int count) {
  if (count <= 0) return;
  const Ref<Transform>& t = p.GetTransform();
  // Read once per release: its particles share one start point and velocity, and turning the
  // system later does not bend their paths.
  const Vector3 from = t->Position(), velocity = t->Forward() * p.Main().StartSpeed();
  // What does not fit is dropped, not put off: with 990 of 1000 particles in flight, a count of 25
  // releases 10. The max covers a limit lowered below the number already flying.
  const int room = std::max(0, p.Main().MaxParticles() - static_cast<int>(f.particles.size()));
  for (int i = 0; i < std::min(count, room); ++i) f.particles.push_back({from, velocity, 0});
}

// Moves the particles dt seconds, ending those whose lifetime runs out or that strike a collider,
// then releases what the emission window [emitFrom, emitTo) of the step emits.
void Fly(const ParticleSystem& p, ParticleFlight& f, double dt, double emitFrom, double emitTo) {
  f.strikes.clear();
  f.struck.clear();
  // Read anew in each step and not stored per particle, so a changed start lifetime also applies
  // to particles already in flight.
  const double life = p.Main().StartLifetime();
  size_t kept = 0;
  for (size_t i = 0; i < f.particles.size(); ++i) {
    ParticleFlight::Particle q = f.particles[i];
    // Only the part of the step the particle still lives counts.
    const double flown = std::min(dt, life - q.age);
    q.age += dt;
    // With a lifetime of 5, an age of 4.8 and a step of 0.5, the particle flies 0.2 seconds, can
    // still strike something on that stretch, and ends at age 5.3. The 1e-9 absorbs rounding in
    // the summed age.
    bool gone = q.age >= life - 1e-9;
    if (flown > 0) {
      const Vector3 travel = q.velocity * static_cast<float>(flown);
      const float distance = travel.Magnitude();
      RaycastHit hit;
      // The ray is as long as the step's travel, so a fast particle cannot jump over a thin
      // collider. A distance of 0 must be ruled out first because the direction is found by
      // dividing by it.
      if (distance > 0 && Physics::Raycast(q.position, travel / distance, hit, distance, f.module.collidesWith,
                                           QueryTriggerInteraction::Ignore)) {
        f.strikes.push_back({hit.point, hit.normal, q.velocity, Ref<Component>(hit.collider)});
        const Ref<GameObject>& other = hit.collider->GetGameObject();
        // strikes gets an entry per particle, struck one per object: three particles hitting one
        // wall give three strikes but a single message per listener.
        if (std::find(f.struck.begin(), f.struck.end(), other) == f.struck.end()) f.struck.push_back(other);
        gone = true;
      } else {
        q.position += travel;
      }
    }
    // Survivors are packed to the front in their old order. kept never runs ahead of i, so no
    // particle is overwritten before it has been read.
    if (!gone) f.particles[kept++] = q;
  }
  f.particles.resize(kept);
  const float rate = p.Emission().rateOverTime;
  if (emitTo > emitFrom && rate > 0) {
    // The fraction of a particle left over is carried on: at rate 10 and steps of 0.05 the carry
    // goes 0.5, then 1.0, which releases one particle every second step.
    f.emitCarry += static_cast<double>(rate) * (emitTo - emitFrom);
    // The small addition lets a sum that rounding left just under a whole number count as whole;
    // the max on the next line then keeps the carry from going below zero.
    const double whole = std::floor(f.emitCarry + 1e-9);
    f.emitCarry = std::max(0.0, f.emitCarry - whole);
    // Comes after the moving loop, so new particles start at age 0 and first move in the next
    // step.
    Release(p, f, static_cast<int>(whole));
  }
}

// Tells the listeners on the system's object about each object its particles struck.
void TellStrikes(ParticleSystem& p) {
  // Looked up again rather than handed over, since a listener called for an earlier system may
  // have changed this one's flight or module.
  ParticleFlight* f = FlightOf(&p);
  const Ref<GameObject>& self = p.GetGameObject();
  if (!f || !f->module.sendCollisionMessages || !self || !self->ActiveInHierarchy()) return;
  // A copy, because a listener may clear or alter the flight while the loop runs.
  const std::vector<Ref<GameObject>> struck = f->struck;
  for (const Ref<GameObject>& other : struck) {
    // Fetched again for each struck object, so components added or removed by a listener count
    // from the next object on.
    std::vector<Ref<Component>> components = self->Components();
    for (const Ref<Component>& c : components) {
      auto* listener = dynamic_cast<ParticleCollisionListener*>(c.Get());
      // The references are tested just before the call, as an earlier listener may have destroyed
      // the component or the struck object.
      if (!listener || !c || !c->Enabled() || !other) continue;
      Guarded([&] { listener->OnParticleCollision(p, *other); });
    }
  }
}
}  // namespace

// ---- textures ----

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : Texture(std::move(name), width, height), depth_(depth) {
  if (width < 1 || height < 1)
    throw ArgumentOutOfRangeError("width", "A render texture of " + std::to_string(width) + " x " +
                                               std::to_string(height) + " pixels is not possible.");
}

// ---- shaders ----

int Shader::PropertyToID(std::string_view name) { return NameHash(name); }

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), properties_(std::move(properties)) {
  // ids_ runs parallel to properties_: the same index means the same property in both, which Find
  // relies on.
  for (const auto& p : properties_) ids_.push_back(PropertyToID(p.name));
}

const ShaderProperty* Shader::Find(int id) const {
  for (size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return &properties_[i];
  return nullptr;
}

std::shared_ptr<Shader> Shader::Register(std::string name, std::vector<ShaderProperty> properties) {
  RenderSystem& s = Sys();
  // Tested before anything is built or stored, so a refused name leaves the registered shader as
  // it was.
  if (s.shaders.count(name)) throw DuplicateKeyError("A shader named " + name + " is already registered.");
  auto shader = std::make_shared<Shader>(name, std::move(properties));
  // The shader has taken its own copy of the name, so the string can now be moved into the key.
  s.shaders.emplace(std::move(name), shader);
  return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  RenderSystem& s = Sys();
  auto it = s.shaders.find(name);
  return it == s.shaders.end() ? nullptr : it->second;
}

// ---- property values ----

bool PropertyValues::TryGetFloat(int id, float& v) const {
  auto it = floats_.find(id);
  // On a miss the output is left untouched, here and in the other TryGet methods; callers must not
  // read it after false.
  if (it == floats_.end()) return false;
  v = it->second;
  return true;
}
bool PropertyValues::TryGetColor(int id, Color& c) const {
  auto it = colors_.find(id);
  if (it == colors_.end()) return false;
  c = it->second;
  return true;
}
bool PropertyValues::TryGetVector(int id, Vector4& v) const {
  auto it = vectors_.find(id);
  if (it == vectors_.end()) return false;
  v = it->second;
  return true;
}
std::shared_ptr<Texture> PropertyValues::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second;
}
// Each kind of value has its own map, so one id can hold a float and a colour at once; all four
// must be emptied.
void PropertyValues::Clear() {
  floats_.clear();
  colors_.clear();
  vectors_.clear();
  textures_.clear();
}

// ---- materials ----

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {}

float Material::GetFloat(int id) const {
  float v;
  // A value set on the material wins, then the shader's declared default, then 0. v is
  // uninitialized until the lookup succeeds.
  if (values_.TryGetFloat(id, v)) return v;
  const ShaderProperty* p = Declared(id);
  return p ? p->defaultFloat : 0.0f;
}

Color Material::GetColor(int id) const {
  Color c;
  if (values_.TryGetColor(id, c)) return c;
  const ShaderProperty* p = Declared(id);
  return p ? p->defaultColor : Color::White();
}

Vector4 Material::GetVector(std::string_view name) const {
  Vector4 v;
  // A declared property carries no default vector, so an unset one reads as a default Vector4
  // without asking the shader.
  return values_.TryGetVector(Shader::PropertyToID(name), v) ? v : Vector4();
}

// Offset and scale of a texture live together as "<name>_ST" = (scale.x, scale.y, offset.x, offset.y).
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  // Both halves share one vector, so the other half is read first and written back. An offset of
  // (0.5, 0) on an untouched texture stores (1, 1, 0.5, 0); without the read the scale would be
  // lost.
  Vector2 scale = GetTextureScale(name);
  values_.SetVector(TextureStId(name), {scale.x, scale.y, offset.x, offset.y});
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
  Vector4 st;
  return values_.TryGetVector(TextureStId(name), st) ? Vector2(st.z, st.w) : Vector2::Zero();
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
  Vector2 offset = GetTextureOffset(name);
  values_.SetVector(TextureStId(name), {scale.x, scale.y, offset.x, offset.y});
}
Vector2 Material::GetTextureScale(std::string_view name) const {
  Vector4 st;
  return values_.TryGetVector(TextureStId(name), st) ? Vector2(st.x, st.y) : Vector2::One();
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  float v;
  return values_.TryGetFloat(Shader::PropertyToID(name), v) ? v : 0.0f;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  Color c;
  // An unset colour reads as clear here, whereas a material falls back to its shader's default or
  // white.
  return values_.TryGetColor(Shader::PropertyToID(name), c) ? c : Color::Clear();
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  Vector4 v;
  return values_.TryGetVector(Shader::PropertyToID(name), v) ? v : Vector4();
}

// ---- renderers ----

struct RenderAccess {
  static void SetVisible(Renderer& r, bool visible) {
    if (r.visible_ == visible) return;
    // Set before the calls, so a component that asks IsVisible during its callback gets the new
    // state.
    r.visible_ = visible;
    const std::string op = visible ? "OnBecameVisible" : "OnBecameInvisible";
    std::vector<Ref<Component>> components = r.GetGameObject()->Components();
    for (const Ref<Component>& c : components) {
      // The list was taken before the first callback, so a component may have been destroyed
      // since.
      if (!c) continue;
      Guarded([&] { c->CallOperation(op); });
    }
  }
  static void Advance(ParticleSystem& p, double scaled, double unscaled) { p.Advance(scaled, unscaled); }
};

// Visibility, sequence number, listing and the instance state are left at their defaults, so the
// copy lists itself when enabled. It shares the source's materials until Materials() is first
// called on it and copies them.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      shared_(other.shared_),
      block_(other.block_),
      localBounds_(other.localBounds_),
      sortingLayerId_(other.sortingLayerId_),
      sortingOrder_(other.sortingOrder_),
      lightmapIndex_(other.lightmapIndex_),
      lightmapScaleOffset_(other.lightmapScaleOffset_) {}

Renderer::~Renderer() {
  if (!listed_) return;
  // The engine state may already be gone at this point, in which case there is no list to leave.
  if (RenderSystem* s = TrySys()) {
    s->renderers.Remove(this);
    // The kept box is keyed by address; left behind, it could be found by a later renderer placed
    // at the same address.
    s->keptBounds.erase(this);
  }
}

void Renderer::Awake() {
  if (seq_ < 0) seq_ = Sys().nextSeq++;
}
void Renderer::OnEnable() {
  // The number is drawn once, in Awake or here, and survives disabling, so a renderer enabled
  // again is listed under its old number.
  if (seq_ < 0) seq_ = Sys().nextSeq++;
  // listed_ guards against a second entry and tells the destructor and OnDisable whether there is
  // one to remove.
  if (!listed_) Sys().renderers.Add(seq_, this);
  listed_ = true;
}
void Renderer::OnDisable() {
  if (listed_) {
    Sys().renderers.Remove(this);
    Sys().keptBounds.erase(this);
  }
  listed_ = false;
  visible_ = false;
}

const MaterialRef& Renderer::SharedMaterial() const {
  // Gives the returned reference something lasting to point to when there are no slots.
  static const MaterialRef none;
  return shared_.empty() ? none : shared_.front();
}

void Renderer::SetSharedMaterial(MaterialRef m) {
  if (shared_.empty())
    shared_.push_back(std::move(m));
  else
    shared_.front() = std::move(m);
  // Forgetting the instances makes the next Materials() call copy the new material; the other
  // slots stay as they are.
  instanced_ = false;
  instances_.clear();
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> materials) {
  shared_ = std::move(materials);
  instanced_ = false;
  instances_.clear();
}

const std::vector<MaterialRef>& Renderer::Materials() {
  if (!instanced_) {
    // Guarantees at least one slot, which GetMaterial() needs in order to take the front.
    if (shared_.empty()) shared_.push_back(nullptr);
    instances_.clear();
    for (const MaterialRef& m : shared_) {
      // A slot holding "Red" gets a copy named "Red (Instance)"; a null slot gets a shaderless
      // "Default-Material (Instance)".
      MaterialRef copy = m ? std::make_shared<Material>(*m) : std::make_shared<Material>(nullptr, "Default-Material");
      copy->SetName(copy->Name() + " (Instance)");
      instances_.push_back(std::move(copy));
    }
    // The renderer now uses its own copies.
    shared_ = instances_;
    instanced_ = true;
  }
  return instances_;
}

MaterialRef Renderer::GetMaterial() { return Materials().front(); }

void Renderer::SetMaterial(MaterialRef m) {
  SetSharedMaterial(m);
  // The given material itself becomes the instance, without a copy or a new name. After a null,
  // GetMaterial() returns null rather than making a default.
  instances_ = shared_;
  instanced_ = true;
}

Bounds Renderer::WorldBounds() const {
  // The eight corners go up the chain together, each exactly as TransformPoint takes a point:
  // every transform's local pose in turn, with the same operations in the same order as the
  // quaternion product, p + r·(s ⊙ c) with r·v = v + w·t + u × t, t = 2·(u × v). Kept as one
  // array per coordinate, the eight corners are worked on side by side.
  const Vector3 lo = localBounds_.Min(), hi = localBounds_.Max();
  constexpr int kCorners = 8;
  float x[kCorners], y[kCorners], z[kCorners];
  for (int i = 0; i < kCorners; ++i) {
    // The bits of i choose the corner: 5 is binary 101, so it takes hi.x, lo.y and hi.z.
    x[i] = (i & 1) ? hi.x : lo.x;
    y[i] = (i & 2) ? hi.y : lo.y;
    z[i] = (i & 4) ? hi.z : lo.z;
  }
  // The corners pass through the whole parent chain before a box is put around them. Boxing at
  // each level instead would make the result grow with every rotation on the way.
  for (const Transform* t = &*GetTransform(); t; t = t->ParentPtr()) {
    const Vector3 p = t->LocalPosition(), s = t->LocalScale();
    const Quaternion q = t->LocalRotation();
    for (int i = 0; i < kCorners; ++i) {
      const float vx = s.x * x[i], vy = s.y * y[i], vz = s.z * z[i];
      const float tx = (q.y * vz - q.z * vy) * 2.0f, ty = (q.z * vx - q.x * vz) * 2.0f,
                  tz = (q.x * vy - q.y * vx) * 2.0f;
      x[i] = p.x + ((vx + tx * q.w) + (q.y * tz - q.z * ty));
      y[i] = p.y + ((vy + ty * q.w) + (q.z * tx - q.x * tz));
      z[i] = p.z + ((vz + tz * q.w) + (q.x * ty - q.y * tx));
    }
  }
  // Starts from the first corner and not from the origin, which need not lie inside the box. A
  // unit cube turned 45 degrees about y ends up about 1.414 wide in x and z and 1 high.
  Bounds out({x[0], y[0], z[0]}, Vector3::Zero());
  for (int i = 1; i < kCorners; ++i) out.Encapsulate({x[i], y[i], z[i]});
  return out;
}

// ---- lines ----

void LineRenderer::SetPositionCount(int count) {
  // Must come before the cast, which would turn a negative count into a huge size. Resizing keeps
  // the points below the new count and drops those above it.
  if (count < 0) throw ArgumentOutOfRangeError("count", "A line cannot have a negative number of points.");
  positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  // With 3 points, 0 to 2 are accepted; an empty line accepts no index.
  if (index < 0 || index >= PositionCount())
    throw ArgumentOutOfRangeError("index", "Line " + Name() + " has " + std::to_string(PositionCount()) +
                                               " points; index " + std::to_string(index) + " is outside them.");
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount())
    throw ArgumentOutOfRangeError("index", "Line " + Name() + " has " + std::to_string(PositionCount()) +
                                               " points; index " + std::to_string(index) + " is outside them.");
  return positions_[static_cast<size_t>(index)];
}

// ---- particles ----

void ParticleSystem::MainModule::SetDuration(float seconds) {
  // A paused system is refused too, since Pause leaves playing_ set. A module that belongs to no
  // system has no owner and takes the value.
  if (owner_ && owner_->playing_) {
    Debug::LogError("Particle system " + owner_->Name() +
                    ": the duration cannot change while it is playing; stop it first.");
    return;
  }
  duration_ = seconds;
}

ParticleSystem::ParticleSystem() { main_.owner_ = this; }

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main_(other.main_), emission_(other.emission_) {
  // The copied module still points to the source system, so without this line SetDuration would
  // check the wrong system.
  main_.owner_ = this;
  if (RenderSystem* s = TrySys()) {
    auto it = s->flights.find(&other);
    if (it != s->flights.end()) {
      // Taken by value before the new entry is inserted, so nothing is read through the iterator
      // once the map has changed. Only the settings are copied; the copy starts without particles
      // or strikes.
      const ParticleCollision::Module module = it->second.module;
      s->flights[this].module = module;
    }
  }
}

ParticleSystem::~ParticleSystem() {
  // Done before the listed_ test, because a system that was never enabled can have a flight too:
  // ParticleCollision::Of creates one for whatever system it is given.
  if (RenderSystem* s = TrySys()) s->flights.erase(this);
  if (!listed_) return;
  if (RenderSystem* s = TrySys()) s->particles.Remove(this);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (const Ref<ParticleSystem>& p : GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // A paused system resumes with its time kept, and one already playing is left alone. The
    // return ends only this system's turn, so others in the tree can still start from 0.
    if (p.paused_) {
      p.paused_ = false;
      return;
    }
    if (p.playing_) return;
    p.playing_ = true;
    p.time_ = 0;
    if (ParticleFlight* f = FlightOf(&p)) f->emitCarry = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    // Particles in flight are left to finish unless the behavior also clears: Advance goes on
    // moving them while some remain.
    p.playing_ = false;
    p.paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
      ++p.clears_;
      EndFlights(&p);
    }
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    ++p.clears_;
    EndFlights(&p);
  });
}

bool ParticleSystem::IsEmitting() const {
  // Leaves out the lifetime that Advance adds to the end: with the default times and no loop,
  // emitting ends at 5 seconds and playing at 10.
  return IsPlaying() && emission_.enabled &&
         (main_.loop_ || time_ < static_cast<double>(main_.startDelay_) + main_.duration_);
}

void ParticleSystem::Advance(double scaled, double unscaled) {
  ParticleFlight* flight = FlightOf(this);
  if (flight) {
    // Emptied before the early return below, so a paused or finished system does not report its
    // last strikes again.
    flight->strikes.clear();
    flight->struck.clear();
  }
  if (paused_ || (!playing_ && (!flight || flight->particles.empty()))) return;
  const double dt = (main_.useUnscaledTime_ ? unscaled : scaled) * static_cast<double>(main_.simulationSpeed_);
  // Remembered because the step that ends the system must still emit for the part of it that lay
  // inside the window.
  const bool wasPlaying = playing_;
  const double before = time_;
  if (playing_) {
    time_ += dt;
    if (!main_.loop_ &&
        time_ >= static_cast<double>(main_.startDelay_) + main_.duration_ + main_.startLifetime_ - 1e-6) {
      playing_ = false;
    }
  }
  if (!flight) return;
  // Particles are emitted over the part of the step inside the emission window.
  double emitFrom = 0, emitTo = 0;
  if (wasPlaying && emission_.enabled) {
    const double start = main_.startDelay_;
    // With a delay of 1, a duration of 5 and a step from 0.8 to 1.2, particles are emitted for 1.0
    // to 1.2. Before the delay is over, emitFrom lies beyond emitTo and Fly releases nothing.
    emitFrom = std::max(before, start);
    emitTo = main_.loop_ ? time_ : std::min(time_, start + main_.duration_);
  }
  Fly(*this, *flight, dt, emitFrom, emitTo);
}

void ParticleSystem::Awake() {
  if (seq_ < 0) seq_ = Sys().nextSeq++;
}
void ParticleSystem::OnEnable() {
  if (seq_ < 0) seq_ = Sys().nextSeq++;
  if (!listed_) Sys().particles.Add(seq_, this);
  listed_ = true;
  // Starts this system alone; systems on child objects go by their own flag when they are enabled.
  if (main_.playOnAwake_) Play(false);
}
void ParticleSystem::OnDisable() {
  if (listed_) Sys().particles.Remove(this);
  listed_ = false;
  // Clearing both flags makes the next Play a start from 0 instead of a resume.
  playing_ = false;
  paused_ = false;
  time_ = 0;
  EndFlights(this);
}

// ---- collisions ----

ParticleCollision::Module& ParticleCollision::Of(ParticleSystem& system) { return Sys().flights[&system].module; }

// Unlike Of, this makes no entry for an unknown system, so merely asking does not add a flight.
ParticleCollision::Module ParticleCollision::Get(const ParticleSystem& system) {
  RenderSystem* s = TrySys();
  if (!s) return {};
  auto it = s->flights.find(&system);
  return it == s->flights.end() ? Module{} : it->second.module;
}

void ParticleCollision::Emit(ParticleSystem& system, int count) {
  // Does nothing while the module is off. The system need not be playing, as Advance also moves
  // the particles of a stopped one.
  if (ParticleFlight* f = FlightOf(&system)) Release(system, *f, count);
}

int ParticleCollision::ParticleCount(const ParticleSystem& system) {
  ParticleFlight* f = FlightOf(&system);
  return f ? static_cast<int>(f->particles.size()) : 0;
}

int ParticleCollision::GetCollisionEvents(const ParticleSystem& system, const GameObject& other,
                                          std::vector<ParticleCollisionEvent>& out) {
  // Earlier contents are dropped, even when the system has no flight.
  out.clear();
  if (ParticleFlight* f = FlightOf(&system)) {
    // Strikes last until the system's next Advance. A collider may be destroyed before then, so
    // its reference is tested before its object is compared.
    for (const ParticleCollisionEvent& e : f->strikes)
      if (e.colliderComponent && e.colliderComponent->GetGameObject().Get() == &other) out.push_back(e);
  }
  return static_cast<int>(out.size());
}

// ---- settings ----

bool RenderSettings::Fog() { return Sys().fog; }
// These settings live in the current engine state and not in globals, so each state has its own.
void RenderSettings::SetFog(bool on) { Sys().fog = on; }
Color RenderSettings::FogColor() { return Sys().fogColor; }
void RenderSettings::SetFogColor(Color c) { Sys().fogColor = c; }
float RenderSettings::FogDensity() { return Sys().fogDensity; }
void RenderSettings::SetFogDensity(float d) { Sys().fogDensity = d; }
float RenderSettings::FogStartDistance() { return Sys().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { Sys().fogStart = d; }
float RenderSettings::FogEndDistance() { return Sys().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { Sys().fogEnd = d; }
Color RenderSettings::AmbientLight() { return Sys().ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { Sys().ambientLight = c; }

// Refers to the state's own list, so a later SetLightmaps changes what a held reference shows.
const std::vector<LightmapData>& LightmapSettings::Lightmaps() { return Sys().lightmaps; }
void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) { Sys().lightmaps = std::move(lightmaps); }
LightmapsMode LightmapSettings::Mode() { return Sys().lightmapsMode; }
void LightmapSettings::SetMode(LightmapsMode mode) { Sys().lightmapsMode = mode; }

// ---- the frame's render step ----

namespace {
// Stricter than comparing by value: 0 and -0 count as different, which costs only a new
// calculation.
bool SameBounds(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof(Bounds)) == 0; }

Bounds KeptWorldBounds(RenderSystem& sys, const Renderer& r, const Transform& t) {
  const uint64_t stamp = t.ChainVersion();
  auto [at, fresh] = sys.keptBounds.try_emplace(&r);
  RenderSystem::KeptBounds& kept = at->second;
  // The world box is reused only while both its sources, the transform chain's version and the
  // local bounds, are those it was made from. An input added to WorldBounds must be added to this
  // test.
  if (!fresh && kept.stamp == stamp && SameBounds(kept.local, r.LocalBounds())) return kept.world;
  kept = {stamp, r.LocalBounds(), r.WorldBounds()};
  return kept.world;
}
}  // namespace

namespace engine_detail {
void StepRender(EngineState& s, RenderSystem& sys) {
  const double scaled = s.delta, unscaled = s.unscaledDelta;
  // Holds references, not raw pointers, so a system destroyed by another system's listener is
  // noticed and skipped below.
  std::vector<Ref<ParticleSystem>> struck;
  sys.particles.ForEach([&](ParticleSystem& p) {
    RenderAccess::Advance(p, scaled, unscaled);
    if (ParticleFlight* f = FlightOf(&p); f && !f->struck.empty())
      struck.emplace_back(std::static_pointer_cast<ParticleSystem>(p.shared_from_this()));
  });
  // Told after every system has moved, so that a listener's spawns and destroys cannot upset the walk.
  for (const Ref<ParticleSystem>& p : struck)
    if (p) TellStrikes(*p);
  // Stands after the particle work, which must also happen in scenes without renderers.
  if (sys.renderers.Empty()) return;
  std::vector<RenderSystem::CullView>& views = sys.cullViews;
  views.clear();
  sys.cameras.ForEach([&](Camera& c) {
    if (!c.IsActiveAndEnabled()) return;
    // A camera that cannot project sees nothing.
    try {
      // If the frustum cannot be computed, the exception comes before the push and the camera adds
      // no view. With no views at all, each active renderer ends up unseen.
      views.push_back({c.FrustumPlanes(), c.CullingMask(), c.GetTransform()->Position(), c.LayerCullDistances()});
    } catch (const InvalidOperationError&) {
    }
  });
  sys.renderers.ForEach([&](Renderer& r) {
    if (!r.IsActiveAndEnabled()) return;
    // Active and enabled: its object and transform are there, reached without asking again.
    const GameObject& object = *r.GetGameObject().Address();
    const Bounds b = KeptWorldBounds(sys, r, *object.GetTransform().Address());
    const int layer = object.Layer();
    bool seen = false;
    for (const RenderSystem::CullView& v : views) {
      if (!(v.mask & (1 << layer))) continue;
      // The layer number picks both the mask bit and the entry in the distance table; an entry of
      // 0 means no limit.
      const float cull = v.cull[static_cast<size_t>(layer)];
      // Measured to the near side of a sphere around the box: with a limit of 50 and a radius of
      // 5, a box centred 54 away stays and one 60 away is skipped.
      if (cull > 0 && Vector3::Distance(v.position, b.center) - b.extents.Magnitude() > cull) continue;
      if (GeometryUtility::TestPlanesAABB(v.planes, b)) {
        seen = true;
        // One camera is enough, so the remaining views need not be tested.
        break;
      }
    }
    RenderAccess::SetVisible(r, seen);
  });
}
}  // namespace engine_detail
