// Small enemy parts on the fixture battle: a look-at mount follows its target and stays put when
// turned back, the hub's mount task shoots only at bots, a part snaps to one of its angles, an
// animation root takes the turret offset about the world's up axis, the driver steers toward the
// agent's next corner, a follower stops one frame short, a rider jumps off its carrier (never off
// a kind that forbids it), hands hold their grip points, and a special attack raises the warning.
#include <gtest/gtest.h>

#include <set>

#include "BotsFixture.h"
#include "battle/enemy/EnemyAttachments.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyRotation.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Grenade.h"
#include "battle/scene/BattleTraceReader.h"

namespace battle_test {
namespace {

struct WarningLog {
  std::vector<float> shown;
  Ref<Transform> over;
  void OnWarning(Ref<Transform> t, std::shared_ptr<Sprite>, float seconds) {
    over = t;
    shown.push_back(seconds);
  }
};

class AttachmentsTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 2}}, {});
    StartBattle();
  }
  // A bot switched off, given `T` (set up by `setup`), and switched on again.
  template <class T, class Setup>
  Ref<T> Give(const Ref<BotNetwork>& bot, Setup setup) {
    Ref<GameObject> object = bot->GetGameObject();
    object->SetActive(false);
    Ref<T> part = object->AddComponent<T>();
    setup(part);
    object->SetActive(true);
    return part;
  }
  Ref<Transform> Point(Vector3 at) {
    Ref<Transform> t = GameObject::Create("Point")->GetTransform();
    t->SetPosition(at);
    return t;
  }
};

TEST_F(AttachmentsTest, ALookAtMountFollowsItsTargetEveryFrameAndStaysWhereItPointsWhenTurnedBack) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 30});
  auto mount = bot->GetGameObject()->AddComponent<EnemyTurretLookAt>();
  mount->yawSegment = GameObject::Create("Yaw", bot->GetTransform())->GetTransform();
  Ref<Transform> seg = mount->yawSegment;
  Ref<Transform> target = Point({10, 3, 30});
  auto facing = [&] { return Vector3::Dot(seg->Forward(), (target->Position() - seg->Position()).Normalized()); };
  mount->SetTarget(Ref<Transform>());
  EXPECT_FALSE(mount->target);
  mount->SetTarget(target);
  EXPECT_GT(facing(), 0.9999f);
  target->SetPosition({-10, 0, 40});
  engine.Step();
  EXPECT_GT(facing(), 0.9999f);
  Vector3 last = seg->Forward();
  mount->TurnBack();
  target->SetPosition({0, 0, 0});
  RunSeconds(0.2f);
  EXPECT_GT(Vector3::Dot(seg->Forward(), last), 0.9999f);
}

TEST_F(AttachmentsTest, TheHubsMountShootsAtTheBotItsFinderPicksAndTurnsBackAfterwards) {
  auto trace = std::make_shared<MemoryTraceSink>();
  BattleTrace::Start(trace);
  auto bullets = [&] { return BattleTraceReader::Only(BattleTraceReader::Parse(trace->lines), "shot").size(); };
  // An allied machine-gun mount: its finder picks the hostile rifleman.
  Ref<BotNetwork> enemy = SpawnOne(Manager(), 11, {0, 0, 40});
  Ref<BotNetwork> ally = SpawnOne(Manager(), 11, {0, 0, 20});
  ASSERT_TRUE(enemy && ally && ally->state->Finder);
  enemy->state->aiActive = false;
  ally->state->enemyStats->IsFriend = true;
  ally->state->enemyStats->Type = 6;
  ally->state->enemyStats->attackDuration = 1;
  ally->state->enemyStats->attackRate = 1;
  ally->state->aiActive = false;
  auto mount = ally->GetGameObject()->AddComponent<EnemyTurretLookAt>();
  mount->yawSegment = GameObject::Create("Yaw", ally->GetTransform())->GetTransform();
  ally->turretLookAt = mount;
  ally->FireBulletEvent();
  RunSeconds(3.5f);
  EXPECT_EQ(bullets(), 3u);
  EXPECT_EQ(ally->state->chaseTarget->GetGameObject()->GetComponentInParent<BotNetwork>(), enemy);
  EXPECT_EQ(mount->target, ally->state->chaseTarget);
  // Once its target is dead the mount waits one more shot interval and lets go.
  enemy->Dead = true;
  RunSeconds(2.1f);
  EXPECT_FALSE(mount->target);
  size_t after = bullets();
  RunSeconds(3);
  EXPECT_EQ(bullets(), after);

  // A hostile mount's finder answers the player, which is no bot: no shot at all.
  Ref<BotNetwork> hostile = SpawnOne(Manager(), 11, {4, 0, 30});
  hostile->state->aiActive = false;
  hostile->turretLookAt = mount;
  hostile->FireBulletEvent();
  RunSeconds(5);
  EXPECT_EQ(bullets(), after);
  BattleTrace::Stop();
}

TEST_F(AttachmentsTest, APartSnapsToOneOfItsAnglesOnItsAnimationEventOnlyWhileActive) {
  Ref<GameObject> part = GameObject::Create("Part");
  auto rotation = part->AddComponent<EnemyRotation>();
  rotation->angles = {{0, 30, 0}, {0, 60, 0}, {0, 90, 0}};
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    rotation->CallOperation("RotationEvent");
    seen.insert(static_cast<int>(std::lround(part->GetTransform()->LocalEulerAngles().y)));
  }
  EXPECT_EQ(seen, (std::set<int>{30, 60, 90}));
  rotation->targetRotation = GameObject::Create("Other")->GetTransform();
  Quaternion before = part->GetTransform()->LocalRotation();
  rotation->RotationEvent();
  EXPECT_EQ(part->GetTransform()->LocalRotation(), before);
  EXPECT_GT(rotation->targetRotation->LocalEulerAngles().y, 29);
  rotation->isActive = false;
  rotation->targetRotation->SetLocalEulerAngles({0, 0, 0});
  rotation->RotationEvent();
  EXPECT_NEAR(rotation->targetRotation->LocalEulerAngles().y, 0, 1e-4f);
}

TEST_F(AttachmentsTest, AnAnimationRootIsResetThenTurnedAboutTheWorldsUpAxis) {
  Ref<Transform> parent = GameObject::Create("Parent")->GetTransform();
  parent->SetRotation(Quaternion::Euler(0, 30, 0));
  Ref<GameObject> root = GameObject::Create("Root", parent);
  root->GetTransform()->SetLocalEulerAngles({10, 50, 0});
  root->AddComponent<EnemyRotationOffset>()->Rotate(45);
  EXPECT_NEAR(root->GetTransform()->EulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(root->GetTransform()->EulerAngles().y, 75, 1e-3f);
  // A second spawn of the same root turns it by the offset again, not twice.
  root->GetComponent<EnemyRotationOffset>()->Rotate(45);
  EXPECT_NEAR(root->GetTransform()->EulerAngles().y, 75, 1e-3f);
}

TEST_F(AttachmentsTest, TheDriverSteersTowardTheAgentsNextCornerWithinItsLimits) {
  Ref<Transform> axle = GameObject::Create("Axle")->GetTransform();
  auto driver = GameObject::Create("Driver")->AddComponent<EnemyDriver>();
  driver->axleController = axle;
  driver->MaxTurnAngle = 1;
  driver->Turn(0.5f);
  EXPECT_NEAR(axle->LocalEulerAngles().y, 0.5f, 1e-4f);
  EXPECT_NEAR(axle->LocalEulerAngles().x, 0, 1e-4f);

  // A bot whose next corner lies 90 degrees to its right steers by the 35-degree limit.
  Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 30});
  bot->state->aiActive = false;
  bot->state->Driver = driver;
  Ref<EnemyNavMesh> nav = bot->state->NavMeshController();
  ASSERT_TRUE(nav && nav->navMeshAgent);
  Ref<Transform> me = bot->GetTransform();
  me->SetRotation(Quaternion::Identity());
  struct Row {
    Vector3 corner;
    float turn;
  };
  for (Row r : {Row{{8, 0, 30}, 35}, Row{{-8, 0, 30}, -35}, Row{{0.05f, 0, 38}, 0}}) {
    nav->navMeshAgent->SetDestination(r.corner);
    // The path is there after a frame; the heading is put back to +z.
    engine.Step();
    me->SetRotation(Quaternion::Identity());
    bot->state->TurnDriver();
    EXPECT_NEAR(axle->LocalEulerAngles().y > 180 ? axle->LocalEulerAngles().y - 360 : axle->LocalEulerAngles().y,
                r.turn, 0.01f)
        << r.corner.x;
  }
}

TEST_F(AttachmentsTest, AFollowerStopsOneFrameShortAndTheHubMovesAnInactiveOneAtOnce) {
  auto follow = GameObject::Create("Follower")->AddComponent<EnemyFollow>();
  follow->StartCoroutine(follow->SmoothLerp({6, 0, 0}));
  RunSeconds(1.5f);
  // No last placement on the goal: it stops within one frame's step short of it.
  const float x = follow->GetTransform()->Position().x;
  EXPECT_GE(x, 6 * 59.0f / 60.0f - 1e-3f);
  EXPECT_LT(x, 6);

  // The hub moves its follower smoothly while it is switched on, at once while it is off.
  Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 30});
  bot->state->aiActive = false;
  if (Ref<EnemyNavMesh> nav = bot->state->NavMeshController()) nav->EnableNavMeshAgent(false);
  bot->follow = bot->GetGameObject()->AddComponent<EnemyFollow>();
  Vector3 start = bot->GetTransform()->Position();
  bot->OnLocalPlayerSwap(start + Vector3{6, 0, 0});
  RunSeconds(0.5f);
  EXPECT_NEAR(bot->GetTransform()->Position().x, start.x + 3, 0.2f);
  RunSeconds(1);
  bot->GetGameObject()->SetActive(false);
  bot->OnLocalPlayerSwap(start);
  EXPECT_NEAR((bot->GetTransform()->Position() - start).Magnitude(), 0, 1e-5f);
}

TEST_F(AttachmentsTest, ARiderJumpsOffItsCarrierAfterTwoSecondsButNeverOffTheForbiddenKind) {
  Ref<BotNetwork> carrier = SpawnOne(Manager(), 12, {0, 0, 30});
  carrier->state->aiActive = false;
  struct Row {
    int carrierType;
    bool jumps;
  };
  for (Row r : {Row{2, true}, Row{EnemyJump::kNoJumpCarrierType, false}}) {
    carrier->state->enemyStats->Type = r.carrierType;
    Ref<BotNetwork> rider = SpawnOne(Manager(), 11, {0, 0, 30});
    rider->state->aiActive = false;
    rider->GetTransform()->SetParent(carrier->GetTransform(), true);
    // Asked while switched off: the jump waits for the next enable.
    rider->GetGameObject()->SetActive(false);
    auto jump = rider->GetGameObject()->AddComponent<EnemyJump>();
    jump->SetJump();
    EXPECT_TRUE(jump->isJump);
    rider->GetGameObject()->SetActive(true);
    RunSeconds(1.9f);
    EXPECT_EQ(rider->GetTransform()->Parent(), carrier->GetTransform()) << r.carrierType;
    RunSeconds(0.3f);
    EXPECT_EQ(!rider->GetTransform()->Parent(), r.jumps) << r.carrierType;
    Ref<EnemyNavMesh> nav = rider->state->NavMeshController();
    if (r.jumps && nav) {
      EXPECT_TRUE(nav->IsnavMeshAgentEnabled());
    }
  }
}

TEST_F(AttachmentsTest, HandsAndElbowsHoldTheirGripPointsInTheInverseKinematicsPass) {
  Ref<GameObject> body = GameObject::Create("Body");
  auto animator = body->AddComponent<Animator>();
  auto ik = body->AddComponent<EnemyIKHandling>();
  ik->Animator = animator;
  ik->IKWeight = 0.75f;
  ik->LeftIKTarget = Point({1, 2, 3});
  ik->RightIKTarget = Point({-1, 2, 3});
  ik->HintLeft = Point({2, 1, 0});
  ik->HintRight = Point({-2, 1, 0});
  ik->CallOperation("OnAnimatorIK", OperationArg(0));
  const AnimatorIKRecord& record = animator->IKRecord();
  auto goal = [&](AvatarIKGoal g) { return record.goals[static_cast<size_t>(g)]; };
  auto hint = [&](AvatarIKHint h) { return record.hints[static_cast<size_t>(h)]; };
  EXPECT_EQ(goal(AvatarIKGoal::LeftHand).position, Vector3(1, 2, 3));
  EXPECT_EQ(goal(AvatarIKGoal::RightHand).position, Vector3(-1, 2, 3));
  EXPECT_FLOAT_EQ(goal(AvatarIKGoal::LeftHand).positionWeight, 0.75f);
  EXPECT_FLOAT_EQ(goal(AvatarIKGoal::RightHand).positionWeight, 0.75f);
  EXPECT_EQ(hint(AvatarIKHint::LeftElbow).position, Vector3(2, 1, 0));
  EXPECT_FLOAT_EQ(hint(AvatarIKHint::RightElbow).weight, 0.75f);
  // Feet are left alone.
  EXPECT_FLOAT_EQ(goal(AvatarIKGoal::LeftFoot).positionWeight, 0);
}

TEST_F(AttachmentsTest, ASuicideRunOrASpecialAttackRaisesTheWarningOverTheBot) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 30});
  WarningLog log;
  Manager()->SocketO_BotActionWarning.AddListener(VelmorFW::EventDriven::Bind<&WarningLog::OnWarning>(&log));
  Ref<EnemyActionWaring> warning = Give<EnemyActionWaring>(bot, [&](const Ref<EnemyActionWaring>& w) {
    w->timeToShow = 4;
    bot->enemyActionWaring = w;
  });
  bot->Suicide.Publish();
  bot->shooter->SocketO_ActionWarning.Publish();
  EXPECT_EQ(log.shown, (std::vector<float>{4, 4}));
  EXPECT_EQ(log.over, bot->GetTransform());
  // Switched off, the bot's links are gone.
  bot->GetGameObject()->SetActive(false);
  bot->Suicide.Publish();
  warning->SocketO_ActionWarning.Call();
  EXPECT_EQ(log.shown.size(), 2u);
}

// A homing round chases the bot its enemy chases only when a turret aimer points that enemy's
// gun; the round of any other enemy homes on the player, whatever the enemy chases.
TEST_F(AttachmentsTest, AHomingRoundChasesTheEnemysChaseTargetOnlyWhenATurretAimerPointsItsGun) {
  Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 30});
  bot->state->aiActive = false;
  Ref<EnemyShooter> shooter = bot->shooter;
  Ref<GameObject> rocket = GameObject::Create("HomingRocket");
  rocket->SetActive(false);
  rocket->AddComponent<ObjectPool_Effect>();
  rocket->AddComponent<Grenade>();
  shooter->projectiletertiary = rocket;
  shooter->botnetType = 7;
  shooter->IsMissileFly = true;
  shooter->ammoAttribute = New<Korvane::ConfigData::Models::AmmoAttribute>();
  Ref<Transform> chased = Point({5, 0, 20});
  bot->state->chaseTarget = chased;
  std::set<Grenade*> seen;
  struct Row {
    bool aimer;
    Ref<Transform> homesOn;
  };
  for (const Row& r : {Row{false, PlayerManager::myPlayer}, Row{true, chased}}) {
    if (r.aimer) bot->turretLookAt = bot->GetGameObject()->AddComponent<EnemyTurretLookAt>();
    shooter->Fire_FireOtherBullet(PlayerManager::myPlayer, false, true);
    Ref<Grenade> launched;
    for (const Ref<Grenade>& g : EngineObject::FindObjectsOfType<Grenade>())
      if (seen.insert(g.Get()).second) launched = g;
    ASSERT_TRUE(launched) << "aimer " << r.aimer;
    EXPECT_EQ(launched->firstTarget.Get(), r.homesOn.Get()) << "aimer " << r.aimer;
  }
}

}  // namespace
}  // namespace battle_test
