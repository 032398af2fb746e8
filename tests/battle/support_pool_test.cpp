// The object pool: first in, first out per template, the contract's calls, and a copy that is
// given back twice queued only once.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/pool/ObjectPool.h"

namespace battle_test {
namespace {

// A pooled effect that counts the contract's calls.
class CountingEffect : public ObjectPool_Effect {
 public:
  int inits = 0;
  int pushes = 0;
  void Init() override {
    ++inits;
    ObjectPool_Effect::Init();
  }
  void OnPushToPool() override { ++pushes; }
};

class PoolTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    ObjectPool::Reset();
    Templates::Register("Pool/Effect", [] {
      Ref<GameObject> o = GameObject::Create("Effect");
      o->AddComponent<CountingEffect>();
      return o;
    });
    Templates::Register("Pool/Plain", [] { return GameObject::Create("Plain"); });
    pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    effect = Templates::Get("Pool/Effect");
  }
  static Ref<CountingEffect> Counter(const Ref<GameObject>& o) { return o->GetComponent<CountingEffect>(); }

  Ref<ObjectPool> pool;
  Ref<GameObject> effect;
};

TEST_F(PoolTest, CopiesComeBackOldestFirstWithTheContractCalledEachTime) {
  Ref<GameObject> a = pool->PopFromPool(effect);
  Ref<GameObject> b = pool->PopFromPool(effect);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name(), effect->Name());  // exactly the template's name
  EXPECT_EQ(Counter(a)->Prefab().Get(), effect.Get());
  Ref<GameObject> keepA = a, keepB = b;
  pool->PushToPool(a);
  pool->PushToPool(b);
  EXPECT_FALSE(a);  // the caller's reference is cleared
  EXPECT_FALSE(keepA->ActiveSelf());
  EXPECT_EQ(pool->QueuedCount(effect), 2);

  Ref<GameObject> first = pool->PopFromPool(effect);
  EXPECT_EQ(first.Get(), keepA.Get());
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(Counter(first)->inits, 2);
  EXPECT_EQ(Counter(first)->pushes, 1);
  EXPECT_EQ(pool->PopFromPool(effect).Get(), keepB.Get());
}

// The hand-out that gives the copy's pooled component: the copy's own, made anew or queued, and
// none for a template that is gone or one without the contract.
TEST_F(PoolTest, TheHandOutGivesTheCopysOwnPooledComponent) {
  IPoolObject* pooled = nullptr;
  Ref<GameObject> made = pool->PopFromPool(effect, pooled);
  ASSERT_TRUE(made);
  EXPECT_EQ(pooled, static_cast<IPoolObject*>(Counter(made).Get()));
  EXPECT_EQ(Counter(made)->inits, 1);
  Ref<GameObject> kept = made;
  pool->PushToPool(made);
  pooled = nullptr;
  Ref<GameObject> again = pool->PopFromPool(effect, pooled);
  EXPECT_EQ(again.Get(), kept.Get());
  EXPECT_EQ(pooled, static_cast<IPoolObject*>(Counter(again).Get()));
  EXPECT_EQ(Counter(again)->inits, 2);
  for (const Ref<GameObject>& none : {Ref<GameObject>(), Templates::Get("Pool/Plain")}) {
    pooled = static_cast<IPoolObject*>(Counter(again).Get());
    EXPECT_FALSE(pool->PopFromPool(none, pooled));
    EXPECT_EQ(pooled, nullptr);
  }
}

TEST_F(PoolTest, ACopyOfAnInactiveTemplateIsHandedOutActive) {
  Ref<GameObject> hidden = GameObject::Create("Hidden");
  hidden->AddComponent<CountingEffect>();
  hidden->SetActive(false);
  for (bool forced : {false, true}) {
    Ref<GameObject> copy = pool->PopFromPool(hidden, forced);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(Counter(copy)->inits, 1);
  }
  EXPECT_FALSE(hidden->ActiveSelf()) << "the template stays as it was";
}

TEST_F(PoolTest, ACopyGivenBackTwiceIsQueuedOnce) {
  Ref<GameObject> a = pool->PopFromPool(effect);
  Ref<GameObject> again = a;
  pool->PushToPool(a);
  pool->PushToPool(again);
  EXPECT_EQ(pool->QueuedCount(effect), 1);
  Ref<GameObject> first = pool->PopFromPool(effect);
  Ref<GameObject> second = pool->PopFromPool(effect);
  EXPECT_NE(first.Get(), second.Get());
}

TEST_F(PoolTest, TheFlagsOfAPopAndAPush) {
  // Forced: a new copy at the root, the container ignored; the queue untouched.
  Ref<GameObject> parent = GameObject::Create("Parent");
  Ref<GameObject> queued = pool->PopFromPool(effect);
  Ref<GameObject> keep = queued;
  pool->PushToPool(queued);
  Ref<GameObject> forced = pool->PopFromPool(effect, true, true, parent->GetTransform());
  EXPECT_NE(forced.Get(), keep.Get());
  EXPECT_FALSE(forced->GetTransform()->Parent());
  EXPECT_EQ(pool->QueuedCount(effect), 1);

  // Nothing queued and no creation allowed: none, and no Init.
  pool->PopFromPool(effect);
  EXPECT_FALSE(pool->PopFromPool(effect, false, false));

  // Not retained: destroyed, the reference cleared.
  Ref<GameObject> gone = forced;
  pool->PushToPool(forced, false);
  EXPECT_FALSE(forced);
  RunSeconds(kFrame);
  EXPECT_FALSE(gone);

  // Without the contract: no copy is made, and a push leaves it active and unqueued.
  EXPECT_FALSE(pool->PopFromPool(Templates::Get("Pool/Plain")));
  Ref<GameObject> plain = GameObject::Create("Loose");
  Ref<GameObject> plainKeep = plain;
  pool->PushToPool(plain);
  EXPECT_FALSE(plain);
  EXPECT_TRUE(plainKeep->ActiveSelf());
}

TEST_F(PoolTest, AnEffectReturnsItselfAfterItsTimeAndARelease) {
  Ref<GameObject> a = pool->PopFromPool(effect);
  Counter(a)->waitTime = 2;
  Ref<GameObject> keep = a;
  pool->PushToPool(a);
  Ref<GameObject> timed = pool->PopFromPool(effect);
  RunSeconds(1.9f);
  EXPECT_TRUE(timed->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(timed->ActiveSelf());
  EXPECT_EQ(pool->QueuedCount(effect), 1);

  Ref<GameObject> out = pool->PopFromPool(effect);
  Ref<GameObject> back = pool->PopFromPool(effect);
  Ref<GameObject> queuedCopy = back;
  pool->PushToPool(back);
  pool->ReleasePool();
  EXPECT_EQ(pool->QueuedCount(effect), 0);
  RunSeconds(kFrame);
  EXPECT_FALSE(queuedCopy);  // queued copies are destroyed
  EXPECT_TRUE(out);          // a copy handed out before the release stays in the scene
}

TEST_F(PoolTest, TheSceneLookUpFindsPoolsMadeOrCopiedAfterAMissAndNoneOnceTheyAreGone) {
  GameObject::Destroy(pool->GetGameObject());
  pool = {};
  RunSeconds(kFrame);
  ObjectPool::Reset();
  EXPECT_FALSE(ObjectPool::Instance());

  Ref<GameObject> made = GameObject::Create("LatePool");
  made->AddComponent<ObjectPool>();
  EXPECT_EQ(ObjectPool::Instance(), made->GetComponent<ObjectPool>());

  // A copy of a live pool is copy-constructed, and found once the original is gone.
  Ref<GameObject> copy = GameObject::Instantiate(made);
  GameObject::Destroy(made);
  RunSeconds(kFrame);
  ObjectPool::Reset();
  EXPECT_EQ(ObjectPool::Instance(), copy->GetComponent<ObjectPool>());

  GameObject::Destroy(copy);
  RunSeconds(kFrame);
  EXPECT_FALSE(ObjectPool::Instance());
}
}  // namespace
}  // namespace battle_test
