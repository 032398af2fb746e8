#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

#include "engine/core/ActivityStamp.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/detail/EngineState.h"

using namespace engine_detail;
using E = EngineAccess;

// ---- EngineObject ----

struct GameObject::Access {
  // A new tree for Instantiate: the template's factory, or a copy of a live tree.
  static Ref<GameObject> Copy(const GameObject& original) {
    if (original.templateFactory_) return (*original.templateFactory_)();
    return CloneTree(original);
  }
  static Ref<Scene> SceneOf(const GameObject& g) { return g.scene_; }
};

namespace {
std::atomic<int> g_nextInstanceId{0};

// While a live tree is copied: pairs each original object and component with its copy, and after
// the copy is complete points the references made during the copy that lead into the original
// tree at the matching part of the copy. References to anything outside the tree stay.
class CloneTracker final : public base_detail::RefCopyTracker {
 public:
  CloneTracker() : saved_(base_detail::refCopyTracker), savedActive_(active) {
    base_detail::refCopyTracker = this;
    active = this;
  }
  ~CloneTracker() { Uninstall(); }
  CloneTracker(const CloneTracker&) = delete;
  CloneTracker& operator=(const CloneTracker&) = delete;

  // A reference reports once while it lives (its going is reported before another can take its
  // address), and most made during a copy are temporaries gone soon after: the list is searched
  // from its newest end.
  void Made(void* ref, Remap remap) override { made_.push_back({ref, remap}); }
  void Gone(void* ref) override {
    for (size_t i = made_.size(); i-- > 0;)
      if (made_[i].ref == ref) {
        made_[i] = made_.back();
        made_.pop_back();
        return;
      }
  }
  // Only asked once the copy is complete, when the pairs are sorted by owner.
  bool Map(const std::weak_ptr<void>& owner, const void* part, std::weak_ptr<void>& copyOwner,
           void*& copyPart) override {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), owner,
                               [](const Copy& c, const std::weak_ptr<void>& o) { return c.owner.owner_before(o); });
    if (it == pairs_.end() || owner.owner_before(it->owner)) return false;
    copyOwner = it->copyOwner;
    copyPart = it->copyStart + (static_cast<const char*>(part) - it->start);
    return true;
  }

  template <class T>
  void Pair(T& original, T& copy) {
    pairs_.push_back({original.weak_from_this(), static_cast<const char*>(dynamic_cast<const void*>(&original)),
                      copy.weak_from_this(), static_cast<char*>(dynamic_cast<void*>(&copy))});
  }

  // Rewrites the references made during the copy, then stops listening.
  void Apply() {
    Uninstall();
    std::sort(pairs_.begin(), pairs_.end(), [](const Copy& a, const Copy& b) { return a.owner.owner_before(b.owner); });
    std::vector<MadeRef> made = std::move(made_);
    made_.clear();
    for (const MadeRef& m : made) m.remap(m.ref, *this);
  }

  static inline thread_local CloneTracker* active = nullptr;

 private:
  void Uninstall() {
    if (installed_) {
      base_detail::refCopyTracker = saved_;
      active = savedActive_;
      installed_ = false;
    }
  }
  struct Copy {
    std::weak_ptr<void> owner;
    const char* start;
    std::weak_ptr<void> copyOwner;
    char* copyStart;
  };
  struct MadeRef {
    void* ref;
    Remap remap;
  };
  std::vector<Copy> pairs_;
  std::vector<MadeRef> made_;
  base_detail::RefCopyTracker* saved_;
  CloneTracker* savedActive_;
  bool installed_ = true;
};
}  // namespace

EngineObject::EngineObject() : instanceId_(++g_nextInstanceId) {}

void EngineObject::Destroy(const Ref<GameObject>& obj, float delay) {
  if (obj.IsNull() || obj->destroyed_ || obj->destroyPending_) return;
  if (obj->IsTemplate()) {
    Debug::LogError("Destroying a template prototype is not allowed: " + obj->Name());
    return;
  }
  EngineState& s = CurrentState();
  if (delay > 0) {
    Ref<GameObject> keep = obj;
    s.timers.push_back({s.time + delay, [keep] { EngineObject::Destroy(keep); }});
    return;
  }
  obj->destroyPending_ = true;
  s.destroyQueue.push_back({obj, nullptr});
}

void EngineObject::Destroy(const Ref<Component>& c, float delay) {
  if (c.IsNull() || c->destroyed_ || c->destroyPending_) return;
  if (dynamic_cast<const Transform*>(c.Get())) {
    Debug::LogError("Destroying the transform component is not allowed; destroy the object instead.");
    return;
  }
  EngineState& s = CurrentState();
  if (delay > 0) {
    Ref<Component> keep = c;
    s.timers.push_back({s.time + delay, [keep] { EngineObject::Destroy(keep); }});
    return;
  }
  c->destroyPending_ = true;
  s.destroyQueue.push_back({nullptr, c});
}

void EngineObject::Destroy(Component* c, float delay) {
  if (!c) return;
  Destroy(Ref<Component>(c->shared_from_this()), delay);
}

namespace {
Ref<GameObject> InstantiateImpl(const Ref<GameObject>& original, const Ref<Transform>& parent, bool worldStays,
                                const Vector3* position, const Quaternion* rotation) {
  if (original.IsNull()) throw ArgumentError("The Object you want to instantiate is null.", "original");
  if (original->IsDestroyed()) throw ArgumentError("The Object you want to instantiate is destroyed.", "original");
  EngineState& s = CurrentState();
  Ref<Scene> scene = (!parent.IsNull() && !parent->GetGameObject().IsNull())
                         ? GameObject::Access::SceneOf(*parent->GetGameObject())
                         : E::ActiveSceneRef(s);
  E::BeginBuild(s, scene);
  size_t firstBuilt = s.built.size();
  Ref<GameObject> copy;
  try {
    if (original->IsTemplate()) {
      copy = GameObject::Access::Copy(*original);
      // The factory builds the template as registered; a copy starts as the template is now, so
      // copies of a template switched off stay off (and asleep) until switched on.
      if (copy) copy->SetActive(original->ActiveSelf());
    } else {
      CloneTracker tracker;
      copy = GameObject::Access::Copy(*original);
      tracker.Apply();
    }
    if (copy.IsNull()) throw InvalidOperationError("the template '" + original->Name() + "' built no object");
    copy->SetName(original->Name() + "(Clone)");
    if (!parent.IsNull()) copy->GetTransform()->SetParent(parent, worldStays);
    if (position) copy->GetTransform()->SetPosition(*position);
    if (rotation) copy->GetTransform()->SetRotation(*rotation);
  } catch (...) {
    // Nothing of a failed copy goes live: drop what was built for it, without hooks.
    std::vector<Ref<GameObject>> partial(s.built.begin() + static_cast<long>(firstBuilt), s.built.end());
    s.built.resize(firstBuilt);
    for (const Ref<GameObject>& g : partial)
      if (!g.IsNull()) E::DestroyObjectNow(s, *g);
    E::EndBuild(s);
    throw;
  }
  E::EndBuild(s);
  return copy;
}
}  // namespace

Ref<GameObject> EngineObject::Instantiate(const Ref<GameObject>& original) {
  return InstantiateImpl(original, nullptr, false, nullptr, nullptr);
}
Ref<GameObject> EngineObject::Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                          bool worldPositionStays) {
  return InstantiateImpl(original, parent, worldPositionStays, nullptr, nullptr);
}
Ref<GameObject> EngineObject::Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation) {
  return InstantiateImpl(original, nullptr, false, &position, &rotation);
}
Ref<GameObject> EngineObject::Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                                          const Ref<Transform>& parent) {
  return InstantiateImpl(original, parent, false, &position, &rotation);
}

void EngineObject::DontDestroyOnLoad(const Ref<GameObject>& obj) {
  if (!obj) return;
  if (obj->GetTransform()->ParentPtr()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + obj->Name());
    return;
  }
  EngineState& s = CurrentState();
  if (s.persistent.IsNull()) {
    s.persistent = New<Scene>("DontDestroyOnLoad");
    s.persistent->loaded_ = true;
  }
  if (obj->scene_ == s.persistent) return;
  if (!obj->scene_.IsNull()) {
    auto& roots = obj->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), obj), roots.end());
  }
  obj->SetSceneRecursive(s.persistent);
  s.persistent->roots_.push_back(obj);
}

// ---- Component ----

Component::Component() {
  if (GameObject* o = constructingOwner) owner_ = Ref<GameObject>(o->shared_from_this());
}

Component::Component(const Component& other)
    : EngineObject(), std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {
  if (GameObject* o = constructingOwner) owner_ = Ref<GameObject>(o->shared_from_this());
}

Component::~Component() = default;

const std::string& Component::Name() const { return owner_->Name(); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ActivityStamp::Bump();
  if (destroyed_ || owner_.IsNull() || !owner_->activeInHierarchy_ || !awoken_) return;
  if (enabled && !enableCalled_) {
    DoEnable();
  } else if (!enabled && enableCalled_) {
    DoDisable();
  }
}

void Component::DoAwake() {
  awoken_ = true;
  ActivityStamp::Bump();
  Guarded([&] { Awake(); });
}

void Component::DoEnable() {
  EngineState& s = CurrentState();
  enableCalled_ = true;
  if (started_) {
    E::RegisterHooks(s, *this);
  } else if (!startPending_) {
    startPending_ = true;
    s.pendingStarts.emplace_back(shared_from_this());
  }
  Guarded([&] { OnEnable(); });
}

void Component::Update() {
  hooks_ &= ~kUpdateHook;
  EngineState& s = CurrentState();
  E::RemoveFromList(s, s.updates, updateSlot_);
}

void Component::LateUpdate() {
  hooks_ &= ~kLateHook;
  EngineState& s = CurrentState();
  E::RemoveFromList(s, s.lates, lateSlot_);
}

void Component::FixedUpdate() {
  hooks_ &= ~kFixedHook;
  EngineState& s = CurrentState();
  E::RemoveFromList(s, s.fixeds, fixedSlot_);
}

void Component::DoDisable() {
  EngineState& s = CurrentState();
  enableCalled_ = false;
  E::RemoveFromList(s, s.updates, updateSlot_);
  E::RemoveFromList(s, s.lates, lateSlot_);
  E::RemoveFromList(s, s.fixeds, fixedSlot_);
  Guarded([&] { OnDisable(); });
}

bool Component::CallOperation(std::string_view, const OperationArg&) { return false; }

Coroutine Component::StartCoroutine(Routine routine) {
  if (!routine.Valid()) throw ArgumentError("StartCoroutine needs a routine.", "routine");
  if (destroyed_ || owner_.IsNull() || !owner_->activeInHierarchy_) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                      (owner_.IsNull() ? std::string("?") : owner_->Name()) + "' is inactive.");
    return Coroutine();
  }
  EngineState& s = CurrentState();
  auto st = std::make_shared<CoroutineState>();
  st->self = st;
  st->handle = routine.Release();
  st->owner = this;
  E::FileRoutine(s, st);
  coroutines_.push_back(st);
  E::ResumeRoutine(s, st);
  return Coroutine(st);
}

void Component::StopCoroutine(const Coroutine& coroutine) {
  const auto& st = coroutine.State();
  if (!st || st->finished || st->owner != this) return;
  E::StopRoutine(CurrentState(), st);
}

void Component::StopAllCoroutines() {
  if (coroutines_.empty()) return;
  EngineState& s = CurrentState();
  // Mostly a single task: held on its own rather than through a copy of the list.
  if (coroutines_.size() == 1) {
    std::shared_ptr<CoroutineState> only = coroutines_.front();
    E::StopRoutine(s, only);
    return;
  }
  auto list = coroutines_;
  for (auto& c : list) E::StopRoutine(s, c);
}

int Component::RunningCoroutineCount() const {
  int n = 0;
  for (auto& c : coroutines_)
    if (!c->finished) ++n;
  return n;
}

void Component::Invoke(std::string_view name, float delay) {
  if (destroyed_) return;
  EngineState& s = CurrentState();
  hasInvoked_ = true;
  s.invokes.push_back({this, std::string(name), s.time + delay, 0.0, ++s.invokeSeq, false});
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
  if (!(repeatRate > 0.0f)) throw ArgumentOutOfRangeError("repeatRate", "The repeat rate must be above 0.");
  if (destroyed_) return;
  EngineState& s = CurrentState();
  hasInvoked_ = true;
  s.invokes.push_back({this, std::string(name), s.time + delay, repeatRate, ++s.invokeSeq, false});
}

void Component::CancelInvoke() {
  if (!hasInvoked_) return;
  for (auto& i : CurrentState().invokes)
    if (i.target == this) i.cancelled = true;
  // Nothing of this component is pending now: until its next call, a cancel or a question about
  // its calls need not walk the engine's list.
  hasInvoked_ = false;
}

void Component::CancelInvoke(std::string_view name) {
  if (!hasInvoked_) return;
  for (auto& i : CurrentState().invokes)
    if (i.target == this && i.name == name) i.cancelled = true;
}

bool Component::IsInvoking() const {
  if (!hasInvoked_) return false;
  for (auto& i : CurrentState().invokes)
    if (i.target == this && !i.cancelled) return true;
  return false;
}

bool Component::IsInvoking(std::string_view name) const {
  if (!hasInvoked_) return false;
  for (auto& i : CurrentState().invokes)
    if (i.target == this && !i.cancelled && i.name == name) return true;
  return false;
}

// ---- GameObject ----

GameObject::GameObject(CreateKey, std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::CreateWith(std::string name, std::shared_ptr<Transform> (*makeTransform)()) {
  EngineState& s = CurrentState();
  auto go = std::make_shared<GameObject>(CreateKey{}, std::move(name));
  go->transformMaker_ = makeTransform;
  std::shared_ptr<Transform> transform;
  {
    OwnerScope scope(go.get());
    transform = makeTransform();
  }
  go->transform_ = Ref<Transform>(transform);
  go->components_.push_back(Ref<Component>(go->transform_));
  E::Own(s, go);
  E::Own(s, std::move(transform));
  Ref<GameObject> ref(go);
  if (s.buildDepth > 0) {
    go->scene_ = s.buildScene;
    go->building_ = true;
    s.built.push_back(ref);
  } else {
    go->scene_ = E::ActiveSceneRef(s);
    go->scene_->roots_.push_back(ref);
    go->live_ = true;
    go->RefreshActive();
  }
  return ref;
}

Ref<GameObject> GameObject::Create(std::string name, const Ref<Transform>& parent) {
  Ref<GameObject> go = Create(std::move(name));
  if (!parent.IsNull()) go->transform_->SetParent(parent, false);
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer", "A layer must be in 0..31.");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ != active) ActivityStamp::Bump();
  if (activeSelf_ == active || destroyed_) {
    activeSelf_ = active;
    return;
  }
  activeSelf_ = active;
  RefreshActive();
}

bool GameObject::ParentActive() const {
  const Transform* p = transform_.IsNull() ? nullptr : transform_->parent_;
  return !p || p->owner_->activeInHierarchy_;
}

void GameObject::RefreshActive() {
  bool should = live_ && !destroyed_ && activeSelf_ && ParentActive();
  if (should && !activeInHierarchy_) {
    ActivateTree(*this);
  } else if (!should && activeInHierarchy_) {
    DeactivateTree(*this);
  }
}

void GameObject::AttachComponent(std::shared_ptr<Component> owned) {
  Ref<Component> c(owned);
  E::Own(CurrentState(), std::move(owned));
  components_.push_back(c);
  if (live_ && activeInHierarchy_) {
    c->DoAwake();
    if (activeInHierarchy_ && c->enabled_ && !c->enableCalled_ && !c->destroyed_) c->DoEnable();
  }
}

namespace {
// The nodes a walk visits, in tree order. One list serves every walk: a hook may start another walk
// (activating or deactivating some other object), which stacks its nodes after the running walk's
// and takes them off before it returns, so a walk reads its own nodes by position. Nodes and their
// components are only let go in the frame's destroy step, never while hooks of a walk run, so the
// walk holds plain pointers and needs no allocation once the list has grown.
class WalkNodes {
 public:
  WalkNodes() : base_(Stack().size()) {}
  WalkNodes(const WalkNodes&) = delete;
  WalkNodes& operator=(const WalkNodes&) = delete;
  ~WalkNodes() { Stack().resize(base_); }
  void Add(GameObject& g) { Stack().push_back(&g); }
  // Fixed once marking is over: a nested walk's nodes lie beyond it.
  size_t End() const { return Stack().size(); }
  size_t Begin() const { return base_; }
  static GameObject& At(size_t i) { return *Stack()[i]; }

 private:
  // Scene objects live on the main thread alone. The list is never freed, because the engine may
  // still tear a scene down (deactivating it) while the program's own statics go.
  static std::vector<GameObject*>& Stack() {
    static auto* stack = new std::vector<GameObject*>();
    return *stack;
  }
  size_t base_;
};
}  // namespace

void GameObject::ActivateTree(GameObject& root) {
  struct Wake {
    static void Run(GameObject& g) {
      // Components a hook adds meanwhile were woken by AddComponent itself and are not visited;
      // the list only grows while hooks run, so the first `count` entries stay the ones present now.
      const size_t count = g.components_.size();
      for (size_t k = 0; k < count && k < g.components_.size(); ++k) {
        if (!g.activeInHierarchy_) break;
        Component* c = g.components_[k].Get();
        if (!c || c->destroyed_) continue;
        if (!c->awoken_) c->DoAwake();
        if (!g.activeInHierarchy_) break;
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) c->DoEnable();
      }
    }
  };
  // A node without children (a pooled effect, mostly) is the whole walk: it needs no list.
  if (root.transform_->children_.empty()) {
    ActivityStamp::Bump();
    root.activeInHierarchy_ = true;
    Wake::Run(root);
    return;
  }
  // Mark first so that every node already reads active in its own and its children's hooks.
  WalkNodes nodes;
  struct Mark {
    static void Run(GameObject& g, WalkNodes& out) {
      g.activeInHierarchy_ = true;
      out.Add(g);
      for (const Ref<Transform>& t : g.transform_->children_) {
        GameObject& c = *t->owner_;
        if (c.live_ && !c.destroyed_ && c.activeSelf_ && !c.activeInHierarchy_) Run(c, out);
      }
    }
  };
  ActivityStamp::Bump();
  Mark::Run(root, nodes);
  const size_t end = nodes.End();
  for (size_t i = nodes.Begin(); i < end; ++i) {
    GameObject& g = WalkNodes::At(i);
    if (g.activeInHierarchy_) Wake::Run(g);
  }
}

void GameObject::DeactivateTree(GameObject& root) {
  WalkNodes nodes;
  struct Mark {
    static void Run(GameObject& g, WalkNodes& out) {
      g.activeInHierarchy_ = false;
      out.Add(g);
      for (const Ref<Transform>& t : g.transform_->children_) {
        GameObject& c = *t->owner_;
        if (c.activeInHierarchy_) Run(c, out);
      }
    }
  };
  ActivityStamp::Bump();
  Mark::Run(root, nodes);
  // A hook may take a node out of the subtree (a carrier dropping its rider) and so make it active
  // again: such a node keeps its tasks and stays enabled.
  const size_t end = nodes.End();
  for (size_t i = nodes.Begin(); i < end; ++i) {
    GameObject& g = WalkNodes::At(i);
    if (g.activeInHierarchy_) continue;
    const size_t count = g.components_.size();
    for (size_t k = 0; k < count && k < g.components_.size(); ++k) {
      if (g.activeInHierarchy_) break;
      Component* c = g.components_[k].Get();
      if (!c) continue;
      c->StopAllCoroutines();
      if (c->enableCalled_) c->DoDisable();
    }
  }
}

void GameObject::SetSceneRecursive(const Ref<Scene>& scene) {
  scene_ = scene;
  for (const Ref<Transform>& t : transform_->children_) t->owner_->SetSceneRecursive(scene);
}

Ref<GameObject> GameObject::CloneTree(const GameObject& src) {
  Ref<GameObject> go = CreateWith(
      src.name_, src.transformMaker_ ? src.transformMaker_ : [] { return std::make_shared<Transform>(); });
  go->tag_ = src.tag_;
  go->IndexTag();
  go->layer_ = src.layer_;
  go->static_ = src.static_;
  go->activeSelf_ = src.activeSelf_;
  Transform& t = *go->transform_;
  t.CopyLocalState(*src.transform_);
  if (CloneTracker* tracker = CloneTracker::active) {
    tracker->Pair(const_cast<GameObject&>(src), *go);
    tracker->Pair(static_cast<Component&>(*src.transform_), static_cast<Component&>(t));
  }
  for (const Ref<Component>& c : src.components_) {
    if (c.Get() == src.transform_.Get()) continue;
    if (!c->cloner_) {
      throw NotSupportedError("A component of '" + src.name_ +
                              "' cannot be copied; register the object as a template.");
    }
    Ref<Component> copied = c->cloner_(*c, *go);
    if (CloneTracker* tracker = CloneTracker::active) tracker->Pair(*c, *copied);
  }
  for (const Ref<Transform>& child : src.transform_->children_) {
    Ref<GameObject> cc = CloneTree(*child->owner_);
    cc->transform_->SetParent(go->transform_, false);
  }
  return go;
}

Ref<GameObject> GameObject::Find(std::string_view name) {
  Ref<GameObject> found;
  if (name.find('/') != std::string_view::npos) {
    std::string_view path = name;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    ForEachLoadedObject([&](GameObject& g) {
      if (g.transform_->parent_ || !g.activeInHierarchy_ || g.name_ != rootName) return false;
      if (rest.empty()) {
        found = Ref<GameObject>(g.shared_from_this());
        return true;
      }
      Ref<Transform> t = g.transform_->Find(rest);
      if (!t.IsNull() && t->owner_->activeInHierarchy_) {
        found = t->owner_;
        return true;
      }
      return false;
    });
    return found;
  }
  ForEachLoadedObject([&](GameObject& g) {
    if (g.activeInHierarchy_ && g.name_ == name) {
      found = Ref<GameObject>(g.shared_from_this());
      return true;
    }
    return false;
  });
  return found;
}

namespace {
constexpr std::string_view kUntagged = "Untagged";
}  // namespace

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  IndexTag();
}

void GameObject::IndexTag() {
  if (tag_ == kUntagged) return;
  EngineState* s = TryCurrentState();
  if (!s) return;
  auto it = s->tagged.find(tag_);
  if (it == s->tagged.end()) it = s->tagged.emplace(tag_, EngineState::TagList{}).first;
  EngineState::TagList& list = it->second;
  list.objects.push_back(weak_from_this());
  if (list.objects.size() < 2 * list.kept + 16) return;
  // Clear it of objects freed or retagged since, and of repeats (retagged away and back).
  std::vector<std::weak_ptr<GameObject>> kept;
  for (const std::weak_ptr<GameObject>& w : list.objects) {
    std::shared_ptr<GameObject> g = w.lock();
    if (!g || g->tag_ != it->first) continue;
    bool repeat = false;
    for (const std::weak_ptr<GameObject>& k : kept) repeat = repeat || k.lock() == g;
    if (!repeat) kept.push_back(w);
  }
  list.objects = std::move(kept);
  list.kept = list.objects.size();
}

// What the walk over the loaded objects finds with this tag, as the tag index tells it: the
// objects active in the hierarchy whose top object is a root of a loaded scene (or of the
// persistent one). Counting stops at two, since two or more need the walk's order; `first` is
// the first found. The index does not list "Untagged": the answer is then "two or more".
int GameObject::CountTagged(std::string_view tag, GameObject*& first) {
  first = nullptr;
  if (tag == kUntagged) return 2;
  EngineState& s = CurrentState();
  auto it = s.tagged.find(tag);
  if (it == s.tagged.end()) return 0;
  auto rootOfLoaded = [&s](const GameObject& top) {
    auto holds = [&top](const Ref<Scene>& scene) {
      for (const Ref<GameObject>& r : scene->roots_)
        if (r.Get() == &top) return true;
      return false;
    };
    for (const Ref<Scene>& scene : s.scenes)
      if (holds(scene)) return true;
    return !s.persistent.IsNull() && holds(s.persistent);
  };
  int count = 0;
  for (const std::weak_ptr<GameObject>& w : it->second.objects) {
    std::shared_ptr<GameObject> g = w.lock();
    if (!g || g.get() == first || !g->activeInHierarchy_ || g->tag_ != tag) continue;
    const GameObject* top = g.get();
    while (top && !top->transform_.IsNull() && top->transform_->parent_) top = top->transform_->parent_->owner_.Get();
    if (!top || top->destroyed_ || !rootOfLoaded(*top)) continue;
    if (++count == 2) return count;
    first = g.get();
  }
  return count;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  GameObject* only = nullptr;
  if (CountTagged(tag, only) < 2) return only ? Ref<GameObject>(only->shared_from_this()) : Ref<GameObject>();
  Ref<GameObject> found;
  ForEachLoadedObject([&](GameObject& g) {
    if (g.activeInHierarchy_ && g.tag_ == tag) {
      found = Ref<GameObject>(g.shared_from_this());
      return true;
    }
    return false;
  });
  return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> out;
  GameObject* only = nullptr;
  if (CountTagged(tag, only) < 2) {
    if (only) out.emplace_back(only->shared_from_this());
    return out;
  }
  ForEachLoadedObject([&](GameObject& g) {
    if (g.activeInHierarchy_ && g.tag_ == tag) out.emplace_back(g.shared_from_this());
    return false;
  });
  return out;
}

// ---- destruction and building ----

void EngineAccess::RemoveFromList(EngineState& s, std::vector<Component*>& list, int& slot) {
  if (slot < 0) return;
  if (slot < static_cast<int>(list.size())) list[slot] = nullptr;
  slot = -1;
  s.listsDirty = true;
}

static void Compact(std::vector<Component*>& list, int Component::*slot) {
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    Component* c = list[r];
    if (!c) continue;
    c->*slot = static_cast<int>(w);
    list[w++] = c;
  }
  list.resize(w);
}

namespace {
// Appends; notes when the newcomer's order is below that of the last one listed.
void Append(std::vector<Component*>& list, Component& c, int& slot, bool& unsorted, int order,
            int (*orderOf)(const Component&)) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it) {
      if (orderOf(**it) > order) unsorted = true;
      break;
    }
  }
  slot = static_cast<int>(list.size());
  list.push_back(&c);
}
}  // namespace

void EngineAccess::RegisterHooks(EngineState& s, Component& c) {
  // Most components that come back (a pooled effect's node, say) have no frame hook left.
  if (!(c.hooks_ & (Component::kUpdateHook | Component::kLateHook | Component::kFixedHook))) return;
  auto orderOf = [](const Component& x) { return x.executionOrder_; };
  int order = c.executionOrder_;
  if ((c.hooks_ & Component::kUpdateHook) && c.updateSlot_ < 0)
    Append(s.updates, c, c.updateSlot_, s.updatesUnsorted, order, orderOf);
  if ((c.hooks_ & Component::kLateHook) && c.lateSlot_ < 0)
    Append(s.lates, c, c.lateSlot_, s.latesUnsorted, order, orderOf);
  if ((c.hooks_ & Component::kFixedHook) && c.fixedSlot_ < 0)
    Append(s.fixeds, c, c.fixedSlot_, s.fixedsUnsorted, order, orderOf);
}

void EngineAccess::SortHookList(std::vector<Component*>& list, int Component::*slot) {
  Compact(list, slot);
  std::stable_sort(list.begin(), list.end(),
                   [](const Component* a, const Component* b) { return a->executionOrder_ < b->executionOrder_; });
  for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
}

void EngineAccess::DropInvokes(EngineState& s, Component& c) {
  if (!c.hasInvoked_) return;
  for (auto& i : s.invokes)
    if (i.target == &c) i.cancelled = true;
}

void EngineAccess::Own(EngineState& s, std::shared_ptr<EngineObject> o) {
  if (!o || o->ownedSlot_ >= 0) return;
  o->ownedSlot_ = static_cast<int>(s.owned.size());
  s.owned.push_back(std::move(o));
}

std::shared_ptr<EngineObject> EngineAccess::Disown(EngineState& s, EngineObject& o) {
  int slot = o.ownedSlot_;
  if (slot < 0) return nullptr;
  ActivityStamp::Depart();
  std::shared_ptr<EngineObject> out = std::move(s.owned[slot]);
  if (slot != static_cast<int>(s.owned.size()) - 1) {
    s.owned[slot] = std::move(s.owned.back());
    s.owned[slot]->ownedSlot_ = slot;
  }
  s.owned.pop_back();
  o.ownedSlot_ = -1;
  return out;
}

void EngineAccess::DestroyComponentNow(EngineState& s, Component& c) {
  if (c.destroyed_) return;
  std::shared_ptr<Component> keep = c.shared_from_this();
  Ref<Component> hold(keep);
  if (c.enableCalled_) c.DoDisable();
  c.StopAllCoroutines();
  if (c.awoken_) Guarded([&] { c.OnDestroy(); });
  c.destroyed_ = true;
  c.destroyPending_ = false;
  ActivityStamp::Depart();
  E::RemoveFromList(s, s.updates, c.updateSlot_);
  E::RemoveFromList(s, s.lates, c.lateSlot_);
  E::RemoveFromList(s, s.fixeds, c.fixedSlot_);
  E::DropInvokes(s, c);
  if (!c.owner_.IsNull()) {
    auto& list = c.owner_->components_;
    list.erase(std::remove(list.begin(), list.end(), hold), list.end());
  }
  Disown(s, c);
}

void EngineAccess::DestroyObjectNow(EngineState& s, GameObject& obj) {
  if (obj.destroyed_) return;
  std::shared_ptr<GameObject> keep = obj.shared_from_this();
  Ref<GameObject> hold(keep);
  if (obj.activeInHierarchy_) GameObject::DeactivateTree(obj);
  std::vector<Ref<GameObject>> order;
  struct Collect {
    static void Run(GameObject& g, std::vector<Ref<GameObject>>& out) {
      out.emplace_back(g.shared_from_this());
      for (const Ref<Transform>& t : g.transform_->children_) Run(*t->owner_, out);
    }
  };
  Collect::Run(obj, order);
  auto under = [&obj](const GameObject& g) {
    for (const Transform* t = g.transform_.Get(); t; t = t->parent_)
      if (t->owner_.Get() == &obj) return true;
    return false;
  };
  for (const Ref<GameObject>& g : order) {
    if (!under(*g)) continue;  // taken out of the subtree by an earlier hook: it stays
    g->destroyPending_ = true;
    auto comps = g->components_;
    for (const Ref<Component>& c : comps) {
      if (c->awoken_ && !c->destroyed_ && c.Get() != g->transform_.Get()) Guarded([&] { c->OnDestroy(); });
    }
  }
  // Detach the subtree from its parent or scene.
  Transform* parent = obj.transform_->parent_;
  if (parent) {
    auto& ch = parent->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), obj.transform_), ch.end());
    obj.transform_->parent_ = nullptr;
    HierarchyStamp::Bump();
    obj.transform_->DropCachedWorld();
  } else if (!obj.scene_.IsNull()) {
    auto& roots = obj.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), hold), roots.end());
  }
  // Include anything a destroy hook parented under the subtree meanwhile.
  order.clear();
  Collect::Run(obj, order);
  for (const Ref<GameObject>& g : order) {
    for (const Ref<Component>& c : g->components_) {
      c->StopAllCoroutines();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
      }
      E::RemoveFromList(s, s.updates, c->updateSlot_);
      E::RemoveFromList(s, s.lates, c->lateSlot_);
      E::RemoveFromList(s, s.fixeds, c->fixedSlot_);
      E::DropInvokes(s, *c);
      c->destroyed_ = true;
      c->destroyPending_ = false;
    }
    g->destroyed_ = true;
    g->destroyPending_ = false;
    g->activeInHierarchy_ = false;
    ActivityStamp::Depart();
  }
  // The engine lets go of the subtree; what is freed goes when this returns.
  std::vector<std::shared_ptr<EngineObject>> released;
  HierarchyStamp::Bump();
  for (const Ref<GameObject>& g : order) {
    g->transform_->children_.clear();
    g->transform_->parent_ = nullptr;
    g->transform_->cached_ = 0;
    for (const Ref<Component>& c : g->components_) released.push_back(Disown(s, *c));
    g->components_.clear();
    g->transform_.Reset();
    released.push_back(Disown(s, *g));
  }
}

void EngineAccess::ProcessDestroys(EngineState& s) {
  while (!s.destroyQueue.empty()) {
    auto batch = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    for (auto& r : batch) {
      if (!r.obj.IsNull()) {
        DestroyObjectNow(s, *r.obj);
      } else if (!r.component.IsNull()) {
        DestroyComponentNow(s, *r.component);
      }
    }
  }
}

void EngineAccess::CompactLists(EngineState& s) {
  if (!s.listsDirty) return;
  s.listsDirty = false;
  Compact(s.updates, &Component::updateSlot_);
  Compact(s.lates, &Component::lateSlot_);
  Compact(s.fixeds, &Component::fixedSlot_);
}

void EngineAccess::BeginBuild(EngineState& s, const Ref<Scene>& scene) {
  if (s.buildDepth++ == 0) s.buildScene = scene;
}

void EngineAccess::EndBuild(EngineState& s) {
  if (--s.buildDepth > 0) return;
  auto built = std::move(s.built);
  s.built.clear();
  s.buildScene.Reset();
  for (const Ref<GameObject>& g : built) {
    if (g->destroyed_ || g->transform_.IsNull()) continue;
    if (!g->transform_->parent_ && !g->scene_.IsNull()) {
      auto& roots = g->scene_->roots_;
      if (std::find(roots.begin(), roots.end(), g) == roots.end()) roots.push_back(g);
    }
  }
  for (const Ref<GameObject>& g : built) g->live_ = true;
  // Tops: roots, or objects placed under something that was already live.
  std::vector<Ref<GameObject>> tops;
  for (const Ref<GameObject>& g : built) {
    if (g->destroyed_ || g->transform_.IsNull()) continue;
    Transform* p = g->transform_->parent_;
    if (!p || !p->owner_->building_) tops.push_back(g);
  }
  for (const Ref<GameObject>& g : built) g->building_ = false;
  for (const Ref<GameObject>& g : tops) g->RefreshActive();
}

namespace engine_detail {

void ForEachLoadedObject(const std::function<bool(GameObject&)>& fn) {
  EngineState& s = CurrentState();
  struct Walk {
    // The callers only look (what they find is acted on after the walk), so the children are
    // walked where they stand rather than from a copy of each list; by place, so that a callback
    // that did change the tree could not send the walk past a list's end.
    static bool Run(GameObject& g, const std::function<bool(GameObject&)>& f) {
      if (f(g)) return true;
      const Transform* t = g.GetTransform().Get();
      if (!t) return false;
      const std::vector<Ref<Transform>>& children = t->Children();
      for (size_t i = 0; i < children.size(); ++i) {
        const Transform* c = children[i].Get();
        if (c && Run(*c->GetGameObject(), f)) return true;
      }
      return false;
    }
  };
  auto scenes = s.scenes;
  if (!s.persistent.IsNull()) scenes.push_back(s.persistent);
  for (const Ref<Scene>& sc : scenes) {
    auto roots = sc->GetRootGameObjects();
    for (const Ref<GameObject>& r : roots)
      if (!r->IsDestroyed() && Walk::Run(*r, fn)) return;
  }
}
}  // namespace engine_detail
