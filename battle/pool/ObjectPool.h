#pragma once
// battle/pool: the battle's object pool. It ranks lowest among the battle's folders, beside the map
// scenes, so that every other folder may use it.
//
// Reusable scene objects: one first-in first-out queue of inactive copies per template. A pooled
// template carries one component that implements IPoolObject; through it the pool records the
// template a copy came from and tells the copy when it is handed out (Init) and given back
// (OnPushToPool). Main loop only.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/Engine.h"
#include "services/PooledObjects.h"

class CanvasGroup;

// The contract of a pooled object.
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual Ref<GameObject> Prefab() const = 0;
  virtual void SetPrefab(Ref<GameObject> prefab) = 0;
  // Run each time the copy is handed out, after it is active and placed under its parent.
  virtual void Init() = 0;
  // Run when the copy is given back, before it is deactivated.
  virtual void OnPushToPool() = 0;

  // Whether the copy waits in a queue now (kept by the pool, so a second push is refused).
  bool InPool() const { return inPool_; }

 private:
  friend class ObjectPool;
  bool inPool_ = false;
};

// A pooled component that keeps its template in a field of its own.
class PooledComponent : public Component, public IPoolObject {
 public:
  Ref<GameObject> Prefab() const override { return prefab_; }
  void SetPrefab(Ref<GameObject> prefab) override { prefab_ = std::move(prefab); }
  void Init() override {}
  void OnPushToPool() override {}

 protected:
  // Pushes the component's own object back to the pool (retained) when both still exist.
  void PushSelfBack();

 private:
  Ref<GameObject> prefab_;
};

class ObjectPool : public Component {
 public:
  // The pool of the loaded scenes: the cached one, or the first found (none when there is none).
  static const Ref<ObjectPool>& Instance() {
    if (!instance_ && existing_ > 0) return Find();
    return instance_;
  }

  // An active copy of the template, or none (see the source for the exact steps).
  Ref<GameObject> PopFromPool(const Ref<GameObject>& prefab, bool forceInstantiate = false,
                              bool instantiateIfNone = true, const Ref<Transform>& container = {});
  // The plain hand-out, which also gives the copy's pooled component (null without a copy).
  Ref<GameObject> PopFromPool(const Ref<GameObject>& prefab, IPoolObject*& pooled);
  // Gives the object back (retained) or destroys it, and clears the caller's reference. A copy
  // that already waits in its queue is not queued again.
  void PushToPool(Ref<GameObject>& obj, bool retainObject = true, const Ref<Transform>& newParent = {});
  // Pre-fills the template's queue with count new copies under parent; true when one was added.
  bool AddToPool(const Ref<GameObject>& prefab, int count, const Ref<Transform>& parent = {});
  // A new pooled copy named like the template, or none (logged) without the contract.
  Ref<GameObject> CreateObject(const Ref<GameObject>& prefab, const Ref<Transform>& container);
  // The template's queue, created empty when missing; null for an empty template reference.
  std::deque<Ref<GameObject>>* FindInContainer(const Ref<GameObject>& prefab);
  void ReleaseItems(const Ref<GameObject>& prefab, bool destroyObject = false);
  // Destroys every queued copy of every template and starts an empty table.
  void ReleasePool();
  // Forgets the cached pool.
  static void Reset() { instance_ = nullptr; }

  // The pooled-object component of an object, or null.
  static IPoolObject* PoolObjectOf(const Ref<GameObject>& obj);
  // Copies of the template that wait in its queue (0 for an unknown template).
  int QueuedCount(const Ref<GameObject>& prefab) const;

 protected:
  // The pool serves the asset manager's release on scene loads while it lives.
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Queue {
    Ref<GameObject> prefab;
    std::deque<Ref<GameObject>> items;
  };
  // The first pool found in the loaded scenes, kept.
  static const Ref<ObjectPool>& Find();
  Ref<GameObject> HandOut(const Ref<GameObject>& prefab, bool forceInstantiate, bool instantiateIfNone,
                          const Ref<Transform>& container, IPoolObject*& pooled);
  // Templates in the order they were first seen, so a release runs in a fixed order.
  std::vector<Queue> container_;
  std::shared_ptr<PooledObjects> release_;
  static inline Ref<ObjectPool> instance_;
  // Pool components in memory (made, copied or cloned, and not yet freed): with none, a look-up
  // has nothing to find and skips the scene walk, which a world without a pool would otherwise
  // pay at every impact it shows.
  static inline int existing_ = 0;
  struct Counted {
    Counted() { ++existing_; }
    Counted(const Counted&) { ++existing_; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --existing_; }
  };
  Counted counted_;
};

// An effect that goes back to the pool waitTime seconds after it was handed out (0: never).
class ObjectPool_Effect : public PooledComponent {
 public:
  float waitTime = 0;
  void Init() override;
  Routine AutoPushToPool(float timeDead);
};

// An object that goes back waitTime seconds after it was handed out, its sound routed to the
// sound-effect mixer.
class ObjectPool_PushToPool : public PooledComponent {
 public:
  Ref<AudioSource> audioSource;
  float waitTime = 5;
  void Init() override;

 protected:
  void Start() override;

 private:
  Routine WaitAndPush();
};

// A row of the battle's activity feed: shown 5 s, then invisible, then back in the pool.
class ObjectPool_UIBattleActivityItem : public PooledComponent {
 public:
  Ref<CanvasGroup> canvasGroup;
  WaitForSeconds waitForSeconds{5.0f};
  void Init() override;

 private:
  Routine ShowAndPush();
};

// A pickup lying on the battlefield.
class ObjectPool_Pickup : public PooledComponent {
 public:
  Ref<GameObject> BornEffect;
  Ref<GameObject> DieEffect;
  Ref<Transform> EffectPoint;
  Ref<GameObject> HideObject;
  float Speed = 0;
  int CustomValue = 0;
  bool isFly = true;
  float AutoDestroyDelay = 0;
  float timeToDie = 0;
  bool isAutoDestroy = false;
  float waitToFly = 0;
  Ref<Animator> anim;

  void SetAutoDestroy(float delay);
  void OnPushToPool() override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Routine HideForASecond();
};
