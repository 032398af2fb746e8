// An enemy gun mount on the fixture battle: the first target is aimed (yaw tween, barrel, front-arc
// check, fire delay) before the one shot, later targets are fired at on the attack delay, a target
// outside the front arc after aiming resets the AI instead, and a shooter out of its firing phase
// gives the attack up.
#include <gtest/gtest.h>

#include <cmath>

#include "BotsFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/EnemyTurret.h"

namespace battle_test {
namespace {

class TurretTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
    StartBattle();
    bot = SpawnOne(Manager(), 11, {2, 0, 40});
    Ref<GameObject> object = bot->GetGameObject();
    object->SetActive(false);
    turret = object->AddComponent<EnemyTurret>();
    turret->yawSegment = GameObject::Create("Yaw", bot->GetTransform())->GetTransform();
    turret->yawSegment->SetLocalPosition({0, 2, 0});
    turret->gunZ = GameObject::Create("Barrel", turret->yawSegment)->GetTransform();
    bot->state->Turret = turret;
    object->SetActive(true);
    // The AI stands still; the test plays its attack steps.
    bot->state->aiActive = false;
    bot->state->isAttacking = true;
    shooter = bot->shooter;
    shooter->IsFire = true;
    shooter->bullets = 10;
    target = GameObject::Create("Target")->GetTransform();
  }
  // A target 20 m away, `degrees` off the enemy's forward direction, at the enemy's own height.
  void Aim(float degrees) {
    Ref<Transform> me = bot->GetTransform();
    Vector3 dir = Quaternion::Euler(0, degrees, 0) * me->Forward();
    target->SetPosition(me->Position() + dir * 20);
  }
  // Runs until the shooter has fired once more; the game time it took, or a negative value.
  float UntilShot(float limit) {
    int before = shooter->bullets;
    float start = Time::TimeSinceStart();
    if (!RunUntil([&] { return shooter->bullets < before; }, limit)) return -1;
    return Time::TimeSinceStart() - start;
  }

  Ref<BotNetwork> bot;
  Ref<EnemyTurret> turret;
  Ref<EnemyShooter> shooter;
  Ref<Transform> target;
};

TEST_F(TurretTest, TheFirstTargetIsAimedInYawThenFiredAtAndLaterOnesOnTheAttackDelay) {
  Aim(10);
  turret->firstAttack = true;
  const float bodyYaw = bot->GetTransform()->EulerAngles().y;
  turret->SetTarget(target);
  EXPECT_TRUE(turret->isRotaion);
  EXPECT_FALSE(turret->firstAttack);
  // Another target while the sequence runs is ignored.
  turret->SetTarget(bot->GetTransform());
  // A 2 s yaw tween, a frame's front-arc check, a 0.5 s fire delay and a frame.
  float took = UntilShot(4);
  EXPECT_NEAR(took, 2.5f, 5 * kFrame);
  EXPECT_NEAR(Mathf::DeltaAngle(bodyYaw + 10, turret->yawSegment->EulerAngles().y), 0, 0.5f);
  // The barrel's right axis points at the target.
  Vector3 toward = (target->Position() - turret->gunZ->Position()).Normalized();
  EXPECT_GT(Vector3::Dot(turret->gunZ->Right(), toward), 0.999f);
  EXPECT_FALSE(turret->isRotaion);
  EXPECT_FALSE(turret->isAttack);
  // The body did not turn: the target was within its heading.
  EXPECT_NEAR(Mathf::DeltaAngle(bodyYaw, bot->GetTransform()->EulerAngles().y), 0, 0.01f);

  Aim(-5);
  float yawBefore = turret->yawSegment->EulerAngles().y;
  turret->SetTarget(target);
  EXPECT_NEAR(UntilShot(3), 1.0f + kFrame, 2 * kFrame);
  EXPECT_NEAR(turret->yawSegment->EulerAngles().y, yawBefore, 0.01f);
}

TEST_F(TurretTest, AfterAimingOnlyATargetInTheFrontArcIsFiredAt) {
  struct Row {
    float degrees;
    bool fired;
  };
  for (Row r : {Row{24.5f, true}, Row{26, false}}) {
    Aim(r.degrees);
    int before = shooter->bullets;
    // The AI's attack step left the target with the mount.
    turret->target = target;
    turret->FireToTarget();
    RunSeconds(3.5f);
    EXPECT_EQ(shooter->bullets < before, r.fired) << r.degrees;
    EXPECT_FALSE(turret->isAttack) << r.degrees;
    // Back to the start for the next row.
    turret->yawSegment->SetLocalRotation(Quaternion::Identity());
    turret->isRotaion = false;
  }
}

TEST_F(TurretTest, AShooterOutOfItsFiringPhaseGivesTheAttackUp) {
  Aim(0);
  shooter->IsFire = false;
  turret->SetTarget(target);
  EXPECT_EQ(shooter->bullets, 0);
  shooter->IsFire = true;
  shooter->bullets = 3;
  // The sequence still holds every target off until it is reset.
  turret->SetTarget(target);
  EXPECT_LT(UntilShot(3), 0);
  turret->TurnBack();
  turret->SetTarget(target);
  EXPECT_GT(UntilShot(3), 0);
}

}  // namespace
}  // namespace battle_test
