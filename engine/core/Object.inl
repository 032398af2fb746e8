#pragma once
// Template members of Object.h.

namespace engine_detail {
// The object a component is being constructed for (so constructors can reach their object).
inline thread_local GameObject* constructingOwner = nullptr;
struct OwnerScope {
  GameObject* saved;
  explicit OwnerScope(GameObject* o) : saved(constructingOwner) { constructingOwner = o; }
  ~OwnerScope() { constructingOwner = saved; }
};
// Visits every object of the loaded scenes in tree order until fn returns true.
void ForEachLoadedObject(const std::function<bool(GameObject&)>& fn);
}  // namespace engine_detail

inline const Ref<Transform>& Component::GetTransform() const { return owner_->GetTransform(); }

// Asked of every animated, rendered and updated component each frame: here so that it needs no call.
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && !owner_.IsNull() && owner_->activeInHierarchy_ && awoken_;
}

template <class TTransform>
Ref<GameObject> GameObject::Create(std::string name) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  return CreateWith(std::move(name), []() -> std::shared_ptr<Transform> { return std::make_shared<TTransform>(); });
}

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
  std::shared_ptr<T> c;
  {
    engine_detail::OwnerScope scope(this);
    c = std::make_shared<T>(std::forward<Args>(args)...);
  }
  if constexpr (std::is_copy_constructible_v<T>) {
    static_cast<Component&>(*c).cloner_ = [](const Component& src, GameObject& dst) -> Ref<Component> {
      std::shared_ptr<T> copy;
      {
        engine_detail::OwnerScope scope(&dst);
        copy = std::make_shared<T>(static_cast<const T&>(src));
      }
      static_cast<Component&>(*copy).cloner_ = src.cloner_;
      dst.AttachComponent(copy);
      return Ref<Component>(copy);
    };
  }
  AttachComponent(c);
  return Ref<T>(c);
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (const Ref<Component>& c : components_) {
    if (Ref<T> p = c.template As<T>(); !p.IsNull()) return p;
  }
  return Ref<T>();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (const Ref<Component>& c : components_) {
    if (Ref<T> p = c.template As<T>(); !p.IsNull()) out.push_back(std::move(p));
  }
  return out;
}

template <class T, class Fn>
void GameObject::VisitTree(bool includeInactive, Fn&& fn) const {
  // Pre-order; fn returns true to stop.
  struct Walker {
    static bool Walk(const GameObject& g, bool inc, Fn& f) {
      if (!inc && !g.activeInHierarchy_) return false;
      if (f(g)) return true;
      if (!g.transform_) return false;
      auto children = g.transform_->children_;
      for (const Ref<Transform>& child : children) {
        if (child.IsNull() || child->owner_.IsNull()) continue;
        if (Walk(*child->owner_, inc, f)) return true;
      }
      return false;
    }
  };
  Walker::Walk(*this, includeInactive, fn);
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  VisitTree<T>(includeInactive, [&](const GameObject& g) {
    found = g.GetComponent<T>();
    return !found.IsNull();
  });
  return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  VisitTree<T>(includeInactive, [&](const GameObject& g) {
    for (auto& c : g.GetComponents<T>()) out.push_back(std::move(c));
    return false;
  });
  return out;
}

template <class Fn>
void GameObject::VisitParents(bool includeInactive, Fn&& fn) const {
  for (const Transform* t = transform_.Get(); t; t = t->parent_) {
    const GameObject& g = *t->owner_;
    if (!includeInactive && !g.activeInHierarchy_) continue;
    if (fn(g)) return;
  }
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  Ref<T> found;
  VisitParents(includeInactive, [&](const GameObject& g) {
    found = g.GetComponent<T>();
    return !found.IsNull();
  });
  return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<Ref<T>> out;
  VisitParents(includeInactive, [&](const GameObject& g) {
    for (auto& c : g.GetComponents<T>()) out.push_back(std::move(c));
    return false;
  });
  return out;
}

template <class T>
Ref<T> Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInParent(bool includeInactive) const {
  return owner_->GetComponentsInParent<T>(includeInactive);
}

template <class T>
Ref<T> EngineObject::FindObjectOfType(bool includeInactive) {
  Ref<T> found;
  engine_detail::ForEachLoadedObject([&](GameObject& g) {
    if (!includeInactive && !g.ActiveInHierarchy()) return false;
    found = g.GetComponent<T>();
    return !found.IsNull();
  });
  return found;
}

template <class T>
std::vector<Ref<T>> EngineObject::FindObjectsOfType(bool includeInactive) {
  std::vector<Ref<T>> out;
  engine_detail::ForEachLoadedObject([&](GameObject& g) {
    if (!includeInactive && !g.ActiveInHierarchy()) return false;
    for (auto& c : g.GetComponents<T>()) out.push_back(std::move(c));
    return false;
  });
  return out;
}

// Free forms for code outside components.
inline void Destroy(const Ref<GameObject>& obj, float delay = 0.0f) { EngineObject::Destroy(obj, delay); }
inline void Destroy(const Ref<Component>& c, float delay = 0.0f) { EngineObject::Destroy(c, delay); }
template <class... A>
Ref<GameObject> Instantiate(A&&... a) {
  return EngineObject::Instantiate(std::forward<A>(a)...);
}
