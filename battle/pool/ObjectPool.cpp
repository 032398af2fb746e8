#include "battle/pool/ObjectPool.h"

#include <memory>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "framework/SoundManager.h"

// ---- pooled components

void PooledComponent::PushSelfBack() {
  Ref<GameObject> self = GetGameObject();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (self && pool) pool->PushToPool(self);
}

// ---- the pool

namespace {
// The asset manager's release of this pool; a pool that is gone releases nothing.
class PoolRelease final : public PooledObjects {
 public:
  explicit PoolRelease(Ref<ObjectPool> pool) : pool_(std::move(pool)) {}
  void ReleasePool() override {
    if (pool_) pool_->ReleasePool();
  }

 private:
  Ref<ObjectPool> pool_;
};
}  // namespace

const Ref<ObjectPool>& ObjectPool::Find() {
  instance_ = FindObjectOfType<ObjectPool>();
  return instance_;
}

void ObjectPool::Awake() {
  release_ = std::make_shared<PoolRelease>(GetComponent<ObjectPool>());
  PooledObjects::Install(release_);
}

void ObjectPool::OnDestroy() {
  if (PooledObjects::Current() == release_) PooledObjects::Install(nullptr);
  release_.reset();
  if (instance_.Get() == this) instance_ = nullptr;
}

IPoolObject* ObjectPool::PoolObjectOf(const Ref<GameObject>& obj) {
  if (!obj) return nullptr;
  // The object's own node is a plain transform, never a pooled component: it is passed over
  // without the cast, whose failure walks the node's whole type graph at every hand-out.
  const Component* node = obj->GetTransform().Address();
  for (const Ref<Component>& c : obj->Components()) {
    Component* component = c.Get();
    if (component == node) continue;
    // The cross-cast's answer depends only on the component's own class, so it is remembered by
    // class: a hand-out of a known kind reads the offset instead of searching the type graph.
    if (auto* p = base_detail::CachedCast<IPoolObject>(component)) return p;
  }
  return nullptr;
}

std::deque<Ref<GameObject>>* ObjectPool::FindInContainer(const Ref<GameObject>& prefab) {
  if (!prefab) return nullptr;
  // A kept template matches by address alone: the address of one that is gone is never another's
  // while its reference is kept, and the template asked for is present.
  const GameObject* wanted = prefab.Address();
  for (Queue& q : container_)
    if (q.prefab.Address() == wanted) return &q.items;
  container_.push_back(Queue{prefab, {}});
  return &container_.back().items;
}

int ObjectPool::QueuedCount(const Ref<GameObject>& prefab) const {
  for (const Queue& q : container_)
    if (q.prefab.Get() == prefab.Get()) return static_cast<int>(q.items.size());
  return 0;
}

Ref<GameObject> ObjectPool::CreateObject(const Ref<GameObject>& prefab, const Ref<Transform>& container) {
  if (!PoolObjectOf(prefab)) {
    Debug::Log("Wrong type of object");
    return {};
  }
  Ref<GameObject> copy = Instantiate(prefab);
  copy->SetName(prefab->Name());
  if (IPoolObject* p = PoolObjectOf(copy)) p->SetPrefab(prefab);
  if (container) copy->GetTransform()->SetParent(container, false);
  return copy;
}

Ref<GameObject> ObjectPool::PopFromPool(const Ref<GameObject>& prefab, bool forceInstantiate, bool instantiateIfNone,
                                        const Ref<Transform>& container) {
  IPoolObject* pooled = nullptr;
  return HandOut(prefab, forceInstantiate, instantiateIfNone, container, pooled);
}

Ref<GameObject> ObjectPool::PopFromPool(const Ref<GameObject>& prefab, IPoolObject*& pooled) {
  return HandOut(prefab, false, true, {}, pooled);
}

Ref<GameObject> ObjectPool::HandOut(const Ref<GameObject>& prefab, bool forceInstantiate, bool instantiateIfNone,
                                    const Ref<Transform>& container, IPoolObject*& pooled) {
  pooled = nullptr;
  if (!prefab) return {};
  Ref<GameObject> obj;
  // A queued object's pooled component, found once: its enable hooks may add components, but
  // only behind the ones it has, so the first pooled one stays the first.
  if (forceInstantiate) {
    obj = CreateObject(prefab, {});
  } else {
    std::deque<Ref<GameObject>>* queue = FindInContainer(prefab);
    if (!queue->empty()) {
      Ref<GameObject> next = std::move(queue->front());
      queue->pop_front();
      if (next) {
        pooled = PoolObjectOf(next);
        if (pooled) pooled->inPool_ = false;
        next->SetActive(true);
        // Most hand-outs keep the copy where it waits (at the root): no move to make.
        Transform& placed = *next->GetTransform();
        if (Transform* parent = container.Get(); parent != placed.ParentPtr()) placed.SetParent(parent, false);
        obj = std::move(next);
      }
    }
    if (!obj && instantiateIfNone) obj = CreateObject(prefab, container);
  }
  if (!obj) return {};
  // A new copy of a template kept inactive (as screen templates are) is handed out active too.
  if (!obj->ActiveSelf()) obj->SetActive(true);
  if (!pooled) pooled = PoolObjectOf(obj);
  if (pooled) pooled->Init();
  return obj;
}

void ObjectPool::PushToPool(Ref<GameObject>& obj, bool retainObject, const Ref<Transform>& newParent) {
  if (IsDestroyed() || !obj) return;
  if (!retainObject) {
    Destroy(obj);
  } else {
    if (newParent) obj->GetTransform()->SetParent(newParent, false);
    if (IPoolObject* p = PoolObjectOf(obj)) {
      if (p->inPool_) {
        // Queuing it twice would hand one object to two users later.
        Debug::LogWarning("ObjectPool: " + obj->Name() + " is already in the pool");
      } else if (Ref<GameObject> prefab = p->Prefab()) {
        FindInContainer(prefab)->push_back(obj);
        p->inPool_ = true;
        p->OnPushToPool();
        obj->SetActive(false);
      } else {
        p->OnPushToPool();
        obj->SetActive(false);
      }
    }
  }
  obj = nullptr;
}

bool ObjectPool::AddToPool(const Ref<GameObject>& prefab, int count, const Ref<Transform>& parent) {
  if (!prefab) return false;
  for (int i = 0; i < count; ++i) {
    Ref<GameObject> copy = PopFromPool(prefab, true, false, parent);
    PushToPool(copy, true, parent);
  }
  return count > 0;
}

void ObjectPool::ReleaseItems(const Ref<GameObject>& prefab, bool destroyObject) {
  std::deque<Ref<GameObject>>* queue = FindInContainer(prefab);
  if (!queue) return;
  while (!queue->empty()) {
    Ref<GameObject> obj = queue->front();
    queue->pop_front();
    if (!obj) continue;
    if (IPoolObject* p = PoolObjectOf(obj)) p->inPool_ = false;
    if (destroyObject) Destroy(obj);
  }
}

void ObjectPool::ReleasePool() {
  for (Queue& q : container_)
    for (const Ref<GameObject>& obj : q.items)
      if (obj) Destroy(obj);
  container_.clear();
}

// ---- the pooled kinds

void ObjectPool_Effect::Init() {
  if (waitTime != 0) StartCoroutine(AutoPushToPool(waitTime));
}

Routine ObjectPool_Effect::AutoPushToPool(float timeDead) {
  co_await WaitForSeconds(timeDead);
  PushSelfBack();
}

void ObjectPool_PushToPool::Start() {
  Ref<SoundManager> sound = SoundManager::Instance;
  if (audioSource && !audioSource->OutputAudioMixerGroup() && sound && sound->soundMixerMaster)
    audioSource->SetOutputAudioMixerGroup(sound->soundMixerMaster);
}

void ObjectPool_PushToPool::Init() {
  GetTransform()->SetLocalScale(Vector3::One());
  StartCoroutine(WaitAndPush());
}

Routine ObjectPool_PushToPool::WaitAndPush() {
  co_await WaitForSeconds(waitTime);
  PushSelfBack();
}

void ObjectPool_UIBattleActivityItem::Init() {
  GetTransform()->SetLocalScale(Vector3::One());
  StartCoroutine(ShowAndPush());
}

Routine ObjectPool_UIBattleActivityItem::ShowAndPush() {
  if (canvasGroup) canvasGroup->SetAlpha(1);
  co_await waitForSeconds;
  if (canvasGroup) canvasGroup->SetAlpha(0);
  co_await WaitForNextFrame();
  PushSelfBack();
}

void ObjectPool_Pickup::OnEnable() {
  if (!anim) anim = GetComponent<Animator>();
  if (BornEffect) {
    if (Ref<ObjectPool> pool = ObjectPool::Instance()) {
      if (Ref<GameObject> effect = pool->PopFromPool(BornEffect)) {
        Ref<Transform> t = effect->GetTransform();
        t->SetParent(GetTransform(), true);
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalPosition(Vector3::Zero());
        t->SetLocalScale(Vector3::One());
      }
    }
  }
  isAutoDestroy = false;
  waitToFly = 1.5f;
  if (anim && anim->HasParameter("Start")) anim->SetTrigger("Start");
  if (HideObject) StartCoroutine(HideForASecond());
}

Routine ObjectPool_Pickup::HideForASecond() {
  HideObject->SetActive(false);
  co_await WaitForSeconds(1.0f);
  if (HideObject) HideObject->SetActive(true);
}

void ObjectPool_Pickup::SetAutoDestroy(float delay) {
  isAutoDestroy = true;
  AutoDestroyDelay = delay;
  timeToDie = Time::TimeSinceStart() + delay;
}

void ObjectPool_Pickup::Update() {
  if (isAutoDestroy && Time::TimeSinceStart() > timeToDie) {
    isAutoDestroy = false;
    PushSelfBack();
    if (!GetGameObject()->ActiveSelf()) return;
  }
  if (isFly) {
    if (waitToFly <= 0) GetTransform()->Translate(Vector3::Up() * Speed, Space::Self);
    waitToFly -= Time::DeltaTime();
  }
}

void ObjectPool_Pickup::OnPushToPool() {
  if (DieEffect) {
    if (Ref<ObjectPool> pool = ObjectPool::Instance()) {
      if (Ref<GameObject> effect = pool->PopFromPool(DieEffect))
        effect->GetTransform()->SetPosition(EffectPoint ? EffectPoint->Position() : GetTransform()->Position());
    }
  }
  AutoDestroyDelay = 0;
  isAutoDestroy = false;
}
