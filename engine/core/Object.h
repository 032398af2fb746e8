#pragma once
// Scene objects and their components.
//
// Life cycle of a component (each hook a protected virtual, all optional):
//   Awake      once: at AddComponent on an active object, or at the object's first activation
//   OnEnable   every time it becomes enabled on an object active in the hierarchy (runs right
//              after Awake; activation runs Awake then OnEnable per component, in tree order:
//              parent before children, components in the order they were added)
//   Start      once, in the first frame's start step after its first OnEnable, before its first
//              Update; never for a component that was never enabled
//   FixedUpdate, Update, LateUpdate   per physics step / per frame while active and enabled
//   OnDisable  when disabled, deactivated (tree order) or destroyed
//   OnDestroy  when destroyed, if it was ever awake
//   OnApplicationPause, OnApplicationFocus   device notices (see Application)
// Update order: by ExecutionOrder() (lower first, 0 by default), then the order in which
// components first started, or were enabled again after that.
// A hook left as the base version costs nothing per frame (its first call takes the component
// out of that hook's list); an override must not call the base Update/LateUpdate/FixedUpdate.
// Destroy is deferred to the end of the frame; afterwards every Ref to the object or component
// tests as absent (`if (!ref)`). The engine owns every object and component; a Ref to one only
// observes it, so references between objects never keep a destroyed one alive: once destroyed it
// is freed, and `->` on a Ref to it throws NullReferenceError. Hold what outlives the object
// (values, records) in plain members or records, which Refs share as before.
// Deactivating an object stops the tasks (coroutines) of every component in its subtree.
// Delayed calls by name survive disable and deactivation and are dropped on destroy.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Numeric.h"
#include "base/Ref.h"
#include "base/Str.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

class GameObject;
class Component;
class Transform;
class Scene;

enum class Space : uint8_t { World, Self };

// Argument of an operation called by name (delayed calls, clip events).
using OperationArg = std::variant<std::monostate, int, float, Str>;

// A per-type table of operations callable by name. Use it in an override of CallOperation:
//   bool CallOperation(std::string_view name, const OperationArg& arg) override {
//     static const OperationTable<Truck> table{{"CheckParent", &Truck::CheckParent}};
//     return table.Call(this, name, arg) || Component::CallOperation(name, arg);
//   }
template <class T>
class OperationTable {
 public:
  using Fn = std::function<void(T*, const OperationArg&)>;
  struct Entry {
    std::string name;
    Fn fn;
    Entry(std::string n, void (T::*m)()) : name(std::move(n)), fn([m](T* t, const OperationArg&) { (t->*m)(); }) {}
    Entry(std::string n, void (T::*m)(int))
        : name(std::move(n)), fn([m](T* t, const OperationArg& a) { (t->*m)(AsInt(a)); }) {}
    Entry(std::string n, void (T::*m)(float))
        : name(std::move(n)), fn([m](T* t, const OperationArg& a) { (t->*m)(AsFloat(a)); }) {}
    Entry(std::string n, void (T::*m)(Str))
        : name(std::move(n)), fn([m](T* t, const OperationArg& a) { (t->*m)(AsStr(a)); }) {}
    Entry(std::string n, void (T::*m)(const Str&))
        : name(std::move(n)), fn([m](T* t, const OperationArg& a) { (t->*m)(AsStr(a)); }) {}
    Entry(std::string n, Fn f) : name(std::move(n)), fn(std::move(f)) {}
  };
  OperationTable(std::initializer_list<Entry> entries) : entries_(entries) {}
  // Calls the named operation; false when the table has no such name.
  bool Call(T* self, std::string_view name, const OperationArg& arg) const {
    for (const Entry& e : entries_) {
      if (e.name == name) {
        e.fn(self, arg);
        return true;
      }
    }
    return false;
  }
  bool Contains(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return true;
    return false;
  }

 private:
  static int AsInt(const OperationArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return TruncToInt32(*f);
    return 0;
  }
  static float AsFloat(const OperationArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
  }
  static Str AsStr(const OperationArg& a) {
    if (auto* s = std::get_if<Str>(&a)) return *s;
    return Str();
  }
  std::vector<Entry> entries_;
};

// Shared base of game objects and components: identity, destruction, instantiation, searches.
class EngineObject : public RefObserved {
 public:
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  int GetInstanceID() const { return instanceId_; }
  virtual bool IsDestroyed() const = 0;

  // Deferred to the end of the frame (or after `delay` scaled seconds, then the frame's end).
  static void Destroy(const Ref<GameObject>& obj, float delay = 0.0f);
  static void Destroy(const Ref<Component>& component, float delay = 0.0f);
  static void Destroy(Component* component, float delay = 0.0f);

  // Copies of a template (see Templates) or, for a live object, a copy of its tree whose
  // components are copy-constructed. The copy is named "<name>(Clone)", placed in the active
  // scene (or under `parent`), and is active iff the original is (a template's current state,
  // SetActive on its prototype included); an active copy has run Awake and OnEnable when this
  // returns, an inactive one has run nothing. In a copy of a live tree, the references its components hold to
  // objects and components of the original tree (members, and elements of containers the copy
  // constructor copies) point at their counterparts in the copy; references to anything else
  // stay. A shared list (List, Array) stays shared, its elements unchanged.
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                     bool worldPositionStays = false);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                                     const Ref<Transform>& parent);

  // The first component of type T (tree order over the loaded scenes, in load order) whose object
  // is active in the hierarchy, or with includeInactive any; null when there is none.
  template <class T>
  static Ref<T> FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);

  // Moves a root object into the scene that survives scene loads.
  static void DontDestroyOnLoad(const Ref<GameObject>& obj);

 protected:
  EngineObject();

 private:
  friend struct EngineAccess;
  int instanceId_;
  int ownedSlot_ = -1;  // place in the engine's table of owned objects
};

class Component : public EngineObject, public std::enable_shared_from_this<Component> {
 public:
  ~Component() override;

  const Ref<GameObject>& GetGameObject() const { return owner_; }
  const Ref<Transform>& GetTransform() const;
  // The object's name and tag.
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  bool Enabled() const { return enabled_; }
  // Runs OnEnable / OnDisable at once when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const override { return destroyed_; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

  // ---- tasks ----
  // Runs the body up to its first wait before returning. Refused (logged warning, empty handle)
  // when the object is not active in the hierarchy or the component is destroyed.
  Coroutine StartCoroutine(Routine routine);
  // No-op for an empty or ended handle, or one owned by another component.
  void StopCoroutine(const Coroutine& coroutine);
  void StopAllCoroutines();
  int RunningCoroutineCount() const;

  // ---- delayed calls by operation name (scaled time) ----
  // The name is looked up through CallOperation when the call falls due; an unknown name does
  // nothing. Several pending calls of one name all fire.
  void Invoke(std::string_view name, float delay);
  // First after `delay`, then every `repeatRate` seconds (repeatRate must be > 0).
  void InvokeRepeating(std::string_view name, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Calls an operation by name; false when this type has none of that name.
  virtual bool CallOperation(std::string_view name, const OperationArg& arg = {});

 protected:
  Component();
  // A copy for Instantiate of a live object: configured fields only, no run-time state.
  Component(const Component& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions take the component out of their per-frame list on first call.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Device notices (see Application).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // Where this type's FixedUpdate, Update and LateUpdate run among the others': lower first, 0 by
  // default; equal keys keep the order in which they started. Read when the component starts.
  virtual int ExecutionOrder() const { return 0; }

 private:
  friend class GameObject;
  friend class Transform;
  friend struct CoroutineState;
  friend struct EngineAccess;
  friend class EngineObject;

  static constexpr uint8_t kUpdateHook = 1, kLateHook = 2, kFixedHook = 4;

  void DoAwake();
  void DoEnable();
  void DoDisable();

  Ref<GameObject> owner_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startPending_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  bool hasInvoked_ = false;
  uint8_t hooks_ = kUpdateHook | kLateHook | kFixedHook;
  int updateSlot_ = -1, lateSlot_ = -1, fixedSlot_ = -1;
  int executionOrder_ = 0;
  std::vector<std::shared_ptr<CoroutineState>> coroutines_;
  // Copies the component into another object (set when the type is copy-constructible).
  Ref<Component> (*cloner_)(const Component&, GameObject&) = nullptr;
};

// An observing reference to a component, taken from inside it for work that ends later (a worker's
// answer, a main-thread action): it reads null once the component has been let go, where `this`
// would point at freed memory.
template <class C>
Ref<C> SelfRef(C* component) {
  return std::static_pointer_cast<C>(component->shared_from_this());
}

class GameObject final : public EngineObject, public std::enable_shared_from_this<GameObject> {
 public:
  // A new active object at the origin, a root of the active scene (or of the scene or template
  // being built). TTransform lets a later layer use a derived transform.
  template <class TTransform = Transform>
  static Ref<GameObject> Create(std::string name = "New Game Object");
  // A new object under `parent` at local zero pose.
  static Ref<GameObject> Create(std::string name, const Ref<Transform>& parent);

  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // 0..31.
  void SetLayer(int layer);
  bool IsStatic() const { return static_; }
  void SetStatic(bool s) { static_ = s; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable (and first-time Awake) over the subtree at once, in tree order.
  void SetActive(bool active);

  const Ref<Transform>& GetTransform() const { return transform_; }
  // The scene holding the object (null for template prototypes).
  Scene* GetScene() const { return scene_.Get(); }
  // A template prototype (see Templates); never active, never updated.
  bool IsTemplate() const { return templateFactory_ != nullptr; }
  bool IsDestroyed() const override { return destroyed_; }

  // Adds a component; on an object active in the hierarchy it runs Awake (and OnEnable) at once.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args);
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  // Self first, then descendants in tree order; inactive objects only with includeInactive.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then the nearest ancestors.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;
  // Every component, the transform first, in the order they were added.
  const std::vector<Ref<Component>>& Components() const { return components_; }

  // The first object active in the hierarchy with this name, in the loaded scenes; a name with
  // '/' is a path from a root.
  static Ref<GameObject> Find(std::string_view name);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  // Engine internals.
  struct Access;

 private:
  friend class Component;
  friend class Transform;
  friend class EngineObject;
  friend class Scene;
  friend struct Access;
  friend struct EngineAccess;

  struct CreateKey {};

 public:
  GameObject(CreateKey, std::string name);

 private:
  static Ref<GameObject> CreateWith(std::string name, std::shared_ptr<Transform> (*makeTransform)());
  void AttachComponent(std::shared_ptr<Component> c);
  static void ActivateTree(GameObject& root);
  static void DeactivateTree(GameObject& root);
  bool ParentActive() const;
  // Brings activeInHierarchy in line with the flags, running the passes.
  void RefreshActive();
  void SetSceneRecursive(const Ref<Scene>& scene);
  static Ref<GameObject> CloneTree(const GameObject& src);
  // Lists the object under its tag in the running engine's tag index (see FindWithTag).
  void IndexTag();
  static int CountTagged(std::string_view tag, GameObject*& first);

  template <class T, class Fn>
  void VisitTree(bool includeInactive, Fn&& fn) const;
  // Self, then the ancestors nearest first; fn returns true to stop.
  template <class Fn>
  void VisitParents(bool includeInactive, Fn&& fn) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool static_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  Ref<Transform> transform_;
  std::vector<Ref<Component>> components_;
  Ref<Scene> scene_;
  std::shared_ptr<std::function<Ref<GameObject>()>> templateFactory_;
  std::shared_ptr<Transform> (*transformMaker_)() = nullptr;
  bool building_ = false;
};

class Transform : public Component {
 public:
  Transform();

  // A root's world pose is its local one and is never kept, so it is read here without a call:
  // most transforms asked every frame are roots.
  Vector3 Position() const {
    if (cached_ & kPositionCached) return worldPosition_;
    return parent_ ? FillPosition() : localPosition_;
  }
  void SetPosition(Vector3 p);
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (Holds(p, localPosition_)) return;
    localPosition_ = p;
    Touch();
  }
  Quaternion Rotation() const {
    if (cached_ & kRotationCached) return worldRotation_;
    return parent_ ? FillRotation() : localRotation_;
  }
  void SetRotation(Quaternion q);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    q = q.Normalized();
    if (Holds(q, localRotation_)) return;
    localRotation_ = q;
    Touch();
  }
  // Euler angles read back in [0, 360).
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (Holds(s, localScale_)) return;
    localScale_ = s;
    Touch();
  }
  // The product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 LossyScale() const { return (cached_ & kScaleCached) ? lossyScale_ : FillLossyScale(); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
  void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), u)); }
  void SetRight(Vector3 r) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), r)); }

  Matrix4x4 LocalToWorldMatrix() const { return (cached_ & kMatrixCached) ? localToWorld_ : FillMatrix(); }
  Matrix4x4 WorldToLocalMatrix() const;
  // Local point to world, with position, rotation and scale.
  Vector3 TransformPoint(Vector3 p) const;
  // World point to local, undoing position, rotation and scale.
  Vector3 InverseTransformPoint(Vector3 p) const;
  // Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  // Rotation and scale, no position.
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  void Translate(Vector3 offset, const Transform& relativeTo);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Rotation = LookRotation(target − position, worldUp).
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up());

  // The parent, or null for a root.
  Ref<Transform> Parent() const;
  Transform* ParentPtr() const { return parent_; }
  // worldPositionStays: keep the world pose (local values recomputed) or keep the local values.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Ref<Transform> Root() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Ref<Transform> GetChild(int index) const;
  const std::vector<Ref<Transform>>& Children() const { return children_; }
  // A child by name, or a path "a/b/c" below this transform.
  Ref<Transform> Find(std::string_view path) const;
  bool IsChildOf(const Transform& parent) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Change stamps: every write to the local pose or the parent gives this transform the next
  // value of one process-wide counter, so "changed since stamp S" is "some transform up the chain
  // has a version above S", that is a chain version above S (the physics layer keeps its shapes
  // in sync this way).
  uint64_t Version() const { return version_; }
  static uint64_t ChangeCounter() { return changeCounter_; }
  // The highest version on this transform and every transform above it: "moved since stamp S"
  // without walking the chain (kept with the world values below).
  uint64_t ChainVersion() const {
    if (!(cached_ & kChainCached)) FillChainVersion();
    return chainVersion_;
  }

 protected:
  // Copies the local pose (and a derived transform's own layout values) for Instantiate.
  virtual void CopyLocalState(const Transform& source);
  // A derived transform that keeps state built from the tree (rect layout) asks to hear of
  // changes: OnTransformChanged then runs after each write to its local pose or parent, after a
  // move among its siblings, and, as a former parent, when a child leaves it.
  void ReportChanges() { reportsChanges_ = true; }
  virtual void OnTransformChanged() {}

 private:
  // A local write of the value held, bit for bit, changes nothing and stamps nothing, as a world
  // write of it does not. A transform that hears of its changes (rect layout) is still told of
  // every write: it rewrites its own position to announce edits of its other layout values.
  template <class T>
  bool Holds(const T& value, const T& held) const {
    return !reportsChanges_ && std::memcmp(&value, &held, sizeof(T)) == 0;
  }
  void Touch() {
    version_ = ++changeCounter_;
    if (cached_) DropCachedWorld();
    if (reportsChanges_) OnTransformChanged();
  }
  // The world values are kept from their last read, computed exactly as the chain computes them,
  // until a write to this transform, its parent link or anything above clears them. A transform
  // holds cached values only while its parent holds its chain version, so a cleared transform has
  // a cleared subtree and the clearing walk stops there.
  static constexpr uint8_t kChainCached = 1, kPositionCached = 2, kRotationCached = 4, kScaleCached = 8,
                           kMatrixCached = 16;
  void DropCachedWorld();
  void FillChainVersion() const;
  Vector3 FillPosition() const;
  Quaternion FillRotation() const;
  Vector3 FillLossyScale() const;
  Matrix4x4 FillMatrix() const;
  friend class GameObject;
  friend class Scene;
  friend struct EngineAccess;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Ref<Transform>> children_;
  uint64_t version_ = 0;
  mutable uint64_t chainVersion_ = 0;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_;
  mutable Matrix4x4 localToWorld_;
  mutable uint8_t cached_ = 0;
  bool reportsChanges_ = false;
  static inline uint64_t changeCounter_ = 0;
};

#include "engine/core/Object.inl"
