// The developer components on the real engine loop: the parabola follower, the target that falls
// and comes back, and the manager that cuts each battle short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Random.h"
#include "battle/hud/UITime.h"
#include "battle/pool/ObjectPool.h"
#include "demos/ParabolaPath.h"
#include "demos/SmallTests.h"
#include "demos/TestComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/core/Scene.h"
#include "engine/io/Input.h"
#include "engine/loop/Engine.h"

namespace demos_test {
namespace {

Ref<GameObject> Marker(const Ref<GameObject>& root, const std::string& name, Vector3 at) {
  Ref<GameObject> g = GameObject::Create(name, root->GetTransform());
  g->GetTransform()->SetPosition(at);
  return g;
}

TEST(Parabola2D, ThroughThreePointsAndThroughPointsSharingAnX) {
  testturn::Parabola2D p({0, 0}, {1, 1}, {2, 0});
  EXPECT_NEAR(p.f(0), 0, 1e-4);
  EXPECT_NEAR(p.f(1), 1, 1e-4);
  EXPECT_NEAR(p.f(2), 0, 1e-4);
  EXPECT_NEAR(p.E.x, 1, 1e-4);
  EXPECT_NEAR(p.E.y, 1, 1e-4);
  EXPECT_NEAR(p.Length, 2, 1e-4);
  // Points on one vertical line are nudged apart: the result is a number, not a division by zero.
  testturn::Parabola2D nudged({1, 0}, {1, 1}, {1, 2});
  EXPECT_TRUE(std::isfinite(nudged.a) && std::isfinite(nudged.b) && std::isfinite(nudged.c));
}

TEST(ParabolaFly, OddMarkersMakeArcsSharingTheirEndsAndEvenOnesAreRefused) {
  Engine engine;
  Ref<GameObject> root = GameObject::Create("Root");
  // Created out of order: the path takes them by name.
  Marker(root, "P3", {4, 0, 0});
  Marker(root, "P1", {0, 0, 0});
  Marker(root, "P2", {2, 2, 0});
  testturn::ParabolaFly one(root->GetTransform());
  EXPECT_EQ(one.parabolas.size(), 1u);
  EXPECT_EQ(one.Points.front()->GetGameObject()->Name(), "P1");
  Marker(root, "P4", {6, 2, 0});
  EXPECT_THROW(testturn::ParabolaFly even(root->GetTransform()), ArgumentError);
  Marker(root, "P5", {8, 0, 0});
  testturn::ParabolaFly two(root->GetTransform());
  ASSERT_EQ(two.parabolas.size(), 2u);
  two.RefreshTransforms(0);  // at or below 0: timed as speed 1
  EXPECT_FLOAT_EQ(two.partDuration[0], two.parabolas[0].Length);
  EXPECT_EQ(two.parabolas[0].C, two.parabolas[1].A);
  EXPECT_FLOAT_EQ(two.GetDuration(), two.parabolas[0].Length + two.parabolas[1].Length);
  EXPECT_EQ(two.GetParabolaIndexAtTime(two.partDuration[0] + 0.01f).first, 1);
}

// The follower passes through its three markers, and it moves the same path length each frame.
TEST(testturn, TheFollowerPassesThroughItsMarkersAtAConstantSpeed) {
  Engine engine;
  Ref<GameObject> root = GameObject::Create("Root");
  const Vector3 a{0, 0, 0}, b{5, 3, 0}, c{10, 0, 0};
  Marker(root, "A", a);
  Marker(root, "B", b);
  Marker(root, "C", c);
  Ref<GameObject> mover = GameObject::Create("Mover");
  Ref<testturn> follower = mover->AddComponent<testturn>();
  follower->ParabolaRoot = root;
  follower->Speed = 2;
  engine.Step();
  // The first frame starts at the first marker and already takes one step along the arc.
  EXPECT_LT(Vector3::Distance(mover->GetTransform()->Position(), a), follower->Speed / 30);
  const float duration = follower->GetDuration();
  ASSERT_GT(duration, 0);
  EXPECT_FLOAT_EQ(duration, (Vector3::Distance(a, b) + Vector3::Distance(b, c)) / 2);
  // The arc reaches its middle marker halfway through and its end at the end.
  EXPECT_NEAR(Vector3::Distance(follower->GetPositionAtTime(duration / 2), b), 0, 0.05f);
  EXPECT_NEAR(Vector3::Distance(follower->GetPositionAtTime(duration), c), 0, 1e-3f);
  float highest = 0;
  std::vector<float> steps;
  Vector3 last = mover->GetTransform()->Position();
  while (follower->Animation) {
    engine.Step();
    const Vector3 now = mover->GetTransform()->Position();
    highest = std::max(highest, now.y);
    if (follower->Animation && now != last) steps.push_back(now.x - last.x);
    last = now;
  }
  EXPECT_NEAR(highest, b.y, 0.1f);
  EXPECT_NEAR(Vector3::Distance(last, c), 0, 0.1f);
  EXPECT_EQ(follower->animationTime, testturn::kStopped);
  // Along x the steps of a symmetric arc at a constant time rate are equal.
  ASSERT_GT(steps.size(), 10u);
  for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i], steps[0], 1e-3f) << i;
}

TEST(testturn, StackedMarkersMoveStraightUpAboveTheFirst) {
  testturn::Parabola3D arc({1, 0, 1}, {1, 2, 1.05f}, {1.05f, 0, 1});
  EXPECT_TRUE(arc.tooClose);
  for (float at : {0.25f, 0.5f, 0.75f}) {
    const Vector3 p = arc.GetPositionAtLength(at * arc.Length);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 1);
  }
}

// A controller that shows the target's triggers by its state: down on "Die", down again on a
// second "Die", standing on "Respawn".
std::shared_ptr<AnimatorController> TargetProbe() {
  auto c = std::make_shared<AnimatorController>("TargetProbe");
  c->AddTrigger("Die");
  c->AddTrigger("Respawn");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  for (const char* state : {"Standing", "Down", "DownAgain"})
    base.AddState(state, std::make_shared<AnimationClip>(state, 1, WrapMode::Loop));
  base.AddTransition("Standing", "Down").If("Die");
  base.AddTransition("Down", "DownAgain").If("Die");
  base.AddTransition("Down", "Standing").If("Respawn");
  base.AddTransition("DownAgain", "Standing").If("Respawn");
  return c;
}

bool In(const Ref<Animator>& animator, const char* state) {
  return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// The keyboard animator: a movement key's press sets its pose, its release stands the character
// again; a number key picks the gun type.
TEST(TestAnimator, MovementKeysSetThePoseAndTheirReleaseStandsAgain) {
  Engine engine;
  auto c = std::make_shared<AnimatorController>("Keys");
  for (const char* b : {"Run", "Walk", "Falling"}) c->AddBool(b);
  c->AddInt("Direction");
  c->AddInt("GunType");
  c->AddTrigger("Fire");
  c->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
  Ref<GameObject> g = GameObject::Create("Soldier");
  Ref<TestAnimator> keys = g->AddComponent<TestAnimator>();
  keys->Animator = g->AddComponent<Animator>();
  keys->Animator->SetRuntimeController(c);
  engine.Step();
  struct Case {
    KeyCode key;
    bool run;
    int direction;
  };
  for (const Case& k : std::vector<Case>{{KeyCode::Q, true, 1}, {KeyCode::S, false, 2}, {KeyCode::D, false, 4}}) {
    InputScript::SetKey(k.key, true);
    engine.Step();
    EXPECT_EQ(keys->Animator->GetBool("Run"), k.run);
    EXPECT_TRUE(keys->Animator->GetBool("Walk"));
    EXPECT_EQ(keys->Animator->GetInteger("Direction"), k.direction);
    InputScript::SetKey(k.key, false);
    engine.Step();
    EXPECT_FALSE(keys->Animator->GetBool("Run") || keys->Animator->GetBool("Walk"));
    EXPECT_EQ(keys->Animator->GetInteger("Direction"), 1);
  }
  InputScript::SetKey(KeyCode::Alpha2, true);
  engine.Step();
  InputScript::SetKey(KeyCode::Alpha2, false);
  EXPECT_EQ(keys->Animator->GetInteger("GunType"), 2);
}

// A target hit three times falls, a fourth hit while it is down falls it again, and it stands
// again with full health 3 to 7 seconds later.
TEST(SimpleTarget, FallsOnTheThirdHitAndRespawnsWithFullHealth) {
  Engine engine;
  Random::Shared().Seed(11);
  Ref<GameObject> g = GameObject::Create("Target");
  Ref<SimpleTarget> target = g->AddComponent<SimpleTarget>();
  target->animator = g->AddComponent<Animator>();
  target->animator->SetRuntimeController(TargetProbe());
  engine.Step();
  target->TakeDamage(40);
  target->TakeDamage(40);
  engine.Step();
  EXPECT_EQ(target->HP, 1);
  EXPECT_TRUE(In(target->animator, "Standing"));
  target->TakeDamage(40);
  engine.Step();
  EXPECT_EQ(target->HP, 0);
  EXPECT_TRUE(In(target->animator, "Down"));
  target->TakeDamage(1);
  engine.Step();
  EXPECT_TRUE(In(target->animator, "DownAgain"));
  EXPECT_EQ(target->HP, 0);
  engine.RunFor(2.9f);
  EXPECT_EQ(target->HP, 0) << "no respawn before 3 seconds";
  EXPECT_TRUE(In(target->animator, "DownAgain"));
  engine.RunFor(4.2f);
  EXPECT_EQ(target->HP, 3);
  EXPECT_TRUE(In(target->animator, "Standing"));
}

// The manager ends each battle five seconds after its clock first ticks: it restarts the clock
// with 5 seconds left on the first tick of every battle scene, never in the menus.
TEST(TestManager, ItCutsTheClockOncePerBattleScene) {
  Engine engine;
  for (const char* name : {"scene_Feature", "scene_Battle1", "scene_Battle2"})
    SceneManager::Register(name, [](Scene&) { GameObject::Create("Clock")->AddComponent<UITime>(); });
  Ref<GameObject> keeper = GameObject::Create("TestManager");
  Ref<TestManager> manager = keeper->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), manager);

  SceneManager::LoadScene("scene_Feature");
  engine.Step();
  engine.Step();
  EXPECT_FALSE(manager->uITime);

  for (const char* battle : {"scene_Battle1", "scene_Battle2"}) {
    SCOPED_TRACE(battle);
    SceneManager::LoadScene(battle);
    engine.Step();
    engine.Step();
    ASSERT_TRUE(manager->uITime) << "the manager is kept across the load and hooks the new clock";
    Ref<UITime> clock = manager->uITime;
    clock->lifeTime = 400;
    clock->SocketO_Timer.Publish(399);
    EXPECT_EQ(clock->lifeTime, 5);
    clock->lifeTime = 400;
    clock->SocketO_Timer.Publish(398);
    EXPECT_EQ(clock->lifeTime, 400) << "only the first tick";
  }
}

// Key K takes one copy from the pool in the frame it goes down; a copy given back is taken again.
TEST(E_PoolSpawnTest, OnePressTakesOneCopyAndAReturnedCopyIsReused) {
  Engine engine;
  GameObject::Create("Pool")->AddComponent<ObjectPool>();
  Ref<GameObject> prefab = GameObject::Create("Crate");
  prefab->AddComponent<PooledComponent>();
  prefab->SetActive(false);
  Ref<GameObject> spawner = GameObject::Create("Spawner");
  spawner->AddComponent<E_PoolSpawnTest>()->someThing = prefab;
  engine.Step();
  ASSERT_TRUE(ObjectPool::Instance());
  InputScript::SetKey(KeyCode::K, true);
  engine.Step();
  engine.Step();  // still held
  InputScript::SetKey(KeyCode::K, false);
  engine.Step();
  ASSERT_EQ(spawner->GetTransform()->ChildCount(), 1);
  Ref<GameObject> first = spawner->GetTransform()->GetChild(0)->GetGameObject();
  Ref<GameObject> given = first;
  ObjectPool::Instance()->PushToPool(given);
  engine.Step();
  InputScript::SetKey(KeyCode::K, true);
  engine.Step();
  InputScript::SetKey(KeyCode::K, false);
  engine.Step();
  ASSERT_EQ(spawner->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(spawner->GetTransform()->GetChild(0)->GetGameObject(), first);
}

}  // namespace
}  // namespace demos_test
