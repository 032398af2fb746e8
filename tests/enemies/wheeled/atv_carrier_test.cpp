// The armoured ATV carrier through the vehicle cycle every model shares: carried until released,
// a rush and a drift into its first stop, its riders dropped, the turret's aimed fire, the next
// leg; its door gunners at broadside; its weak point, its doors at half health; and its death,
// the same by gun or by rocket, with a soldier placed by the wreck.
#include "../CarrierFixture.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/common/RotaBotTurretOrGun.h"

namespace enemies_test {
namespace {

class AtvCarrierTest : public CarrierFixture {
 protected:
  // The yaw that puts the player `side` degrees off the carrier's heading (negative: right).
  float YawWithPlayerAt(const Ref<BotNetwork>& atv, float side) const {
    const Vector3 to = PlayerManager::myPlayer->Position() - atv->GetTransform()->Position();
    return Mathf::Atan2(to.x, to.z) * Mathf::Rad2Deg + side;
  }
  static int LiveRockets() {
    int n = 0;
    for (const Ref<RocketMove>& r : EngineObject::FindObjectsOfType<RocketMove>())
      n += r->GetGameObject()->ActiveInHierarchy();
    return n;
  }
};

TEST_F(AtvCarrierTest, ItIsReleasedDriftsIntoItsFirstStopDropsItsRidersFiresAndDrivesOn) {
  // Carried: the carrier waits while it has a parent.
  Ref<GameObject> transport = GameObject::Create("Transport");
  transport->GetTransform()->SetPosition(kStart);
  Ref<BotNetwork> bot = SpawnAtv();
  Ref<OshkoshMATVMove> atv = Atv(bot);
  bot->GetTransform()->SetParent(transport->GetTransform(), true);
  RunSeconds(1);
  EXPECT_FALSE(atv->vehicleAction.Contains("BotMoveAction"));
  EXPECT_FLOAT_EQ(atv->bonusMoveSpeed, 1.5f);
  EXPECT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, 0.1f);
  EXPECT_EQ(bot->timeAutoHiden, 14);
  const std::vector<SpawmBotIdleOnVehicle::BotValue> riders = AtvRiders(bot)->listBotValue;
  ASSERT_EQ(riders.size(), 4u);

  bot->GetTransform()->SetParent(Ref<Transform>(), true);
  ASSERT_TRUE(RunUntil([&] { return atv->vehicleAction.Contains("BotMoveAction"); }, 0.5f));
  const float health = InfoExtensions::GetHealth();
  // The first stop: a drift, then the riders jump and the turret opens fire.
  ASSERT_TRUE(RunUntil([&] { return !atv->vehicleAction.Contains("BotMoveAction"); }, 20));
  EXPECT_FALSE(atv->SpawmBotOnTrunk);
  EXPECT_TRUE(atv->botBlueOnCar[0] && atv->botBlueOnCar[1]) << "gunners seated at the stop";
  ASSERT_TRUE(RunUntil([&] { return atv->SpawmBotOnTrunk; }, 5));
  EXPECT_FLOAT_EQ(atv->bonusMoveSpeed, 1);
  EXPECT_FALSE(atv->botAgent->Enabled()) << "stands for the drop";
  RunSeconds(4);
  for (const auto& r : riders) EXPECT_FALSE(r.botTrans->Parent()) << "off the carrier";
  // 5 s of aimed fire, a hit every 0.5 s, then the next leg.
  ASSERT_TRUE(RunUntil([&] { return atv->vehicleAction.Contains("BotMoveAction"); }, 10));
  EXPECT_LT(InfoExtensions::GetHealth(), health);
  EXPECT_FLOAT_EQ(atv->countTimeAttackGun, 0);
  EXPECT_TRUE(atv->botAgent->Enabled());
  // Later stops are plain: no drift, the turret again.
  ASSERT_TRUE(RunUntil([&] { return !atv->vehicleAction.Contains("BotMoveAction"); }, 20));
  RunSeconds(0.5f);
  EXPECT_FALSE(atv->vehicleAction.Contains("BotMoveAction"));
  EXPECT_TRUE(atv->rotaTurretToTarget->turretAction.Contains("AimBothAtTarget"));
  EXPECT_FALSE(bot->Dead);
}

TEST_F(AtvCarrierTest, TheGunnerOnThePlayersSideOpensHisDoorAndFiresOncePerLeg) {
  struct Case {
    float side;
    size_t door, seat;
  };
  for (const Case c : {Case{-90, 0, 0}, Case{90, 1, 1}}) {
    Ref<BotNetwork> bot = SpawnAtv();
    Ref<OshkoshMATVMove> atv = Atv(bot);
    atv->SpawmBlue();
    ASSERT_TRUE(atv->botBlueOnCar[c.seat]) << c.side;
    RunSeconds(0.2f);  // the gunners listen to their hubs
    bot->GetTransform()->SetRotation(Quaternion::Euler(0, YawWithPlayerAt(bot, c.side), 0));
    const int before = LiveRockets();
    atv->vehicleAction.Add(VelmorFW::EventDriven::Bind<&OshkoshMATVMove::CheckAngleAndFireRocket>(atv));
    engine.Step();
    EXPECT_FALSE(atv->vehicleAction.Contains("CheckAngleAndFireRocket")) << "one door shot per leg";
    RunSeconds(0.35f);
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(0, atv->DoorTrans[c.door]->GetTransform()->LocalEulerAngles().y)), 120, 1)
        << c.side;
    EXPECT_EQ(LiveRockets(), before) << "not before 0.4 s and the lead-in";
    RunSeconds(0.6f);
    EXPECT_EQ(LiveRockets(), before + 1) << c.side;
    RunSeconds(1.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, atv->DoorTrans[c.door]->GetTransform()->LocalEulerAngles().y), 0, 1);
    bot->BotTakeDamage(true, 1, 100000, false);
  }
}

TEST_F(AtvCarrierTest, TheWeakPointRestoresBodyDamageAndHalfHealthBreaksTheDoorsBeforeTheTurretsPhaseTwo) {
  Ref<BotNetwork> bot = SpawnAtv();
  Ref<OshkoshMATVMove> atv = Atv(bot);
  ASSERT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, 0.1f);
  atv->enemyHealth->OffWeakPoint.Publish(atv->rotaStopBody);
  EXPECT_FLOAT_EQ(bot->Kind()->BodyScaleDamage, 1);
  EXPECT_TRUE(atv->weakPointBreak->ActiveSelf());

  bot->BotTakeDamage(true, 1, 499, false);
  EXPECT_TRUE(atv->DoorTrans[0]->ActiveSelf()) << "above half";
  bot->BotTakeDamage(true, 1, 1, false);
  ASSERT_EQ(bot->Health, 500);
  for (const Ref<GameObject>& door : atv->DoorTrans) EXPECT_FALSE(door->ActiveSelf());
  EXPECT_TRUE(atv->DoorAnim->ActiveSelf());
  EXPECT_FALSE(atv->DoorAnim->GetTransform()->Parent()) << "the loose door drops away";
  // At exactly half the turret is still in phase 1; the gunners go to phase 2 at the stop.
  atv->SpawmBlue();
  atv->ActionOnStop();
  atv->OnRotaDone();
  EXPECT_FALSE(atv->isPhase2);
  EXPECT_TRUE(atv->gunMuzzle->ActiveSelf());
  EXPECT_TRUE(atv->botBlueOnCar[0]->Phase2());
}

TEST_F(AtvCarrierTest, AGunKillAndARocketKillEndTheSameAndASoldierIsPlacedByTheWreck) {
  for (const int lastHit : {249, 250}) {
    Ref<BotNetwork> bot = SpawnAtv();
    Ref<OshkoshMATVMove> atv = Atv(bot);
    atv->CheckParent();
    atv->SpawmBlue();
    RunSeconds(0.2f);
    std::array<Ref<BlueOnATVMove>, 2> gunners = atv->botBlueOnCar;
    bot->Health = lastHit;
    bot->BotTakeDamage(true, 1, lastHit, false);
    ASSERT_TRUE(bot->Dead) << lastHit;
    EXPECT_TRUE(atv->vehicleAction.Empty());
    EXPECT_FALSE(atv->botAgent->Enabled());
    for (const Ref<BlueOnATVMove>& g : gunners) {
      EXPECT_TRUE(g->botNet->Dead) << lastHit;
      EXPECT_FALSE(g->GetTransform()->Parent()) << "the body stays where it fell";
    }
    Ref<OshkoshMATVEffect> effect = bot->GetComponent<OshkoshMATVEffect>();
    for (size_t i = 0; i < effect->deadSteps.size(); ++i)
      EXPECT_EQ(effect->StepShown(static_cast<int>(i)), i == AirPlaneEffectBase::kWreck) << lastHit << " step " << i;
    ASSERT_TRUE(atv->ravokResult) << lastHit;
    EXPECT_LT(atv->ravokResult->GetTransform()->Position().y, -900) << "kept below the map";
    const float died = Time::TimeSinceStart();
    ASSERT_TRUE(RunUntil([&] { return !atv->ravokResult->GetTransform()->Parent(); }, 10)) << lastHit;
    EXPECT_NEAR(Time::TimeSinceStart() - died, 2, 2 * kFrame);
    const Vector3 wreck = bot->GetTransform()->Position();
    const Vector3 placed = atv->ravokResult->GetTransform()->Position();
    EXPECT_NEAR(Vector3::Distance({placed.x, 0, placed.z}, {wreck.x, 0, wreck.z}), 5, 1e-3f);
    EXPECT_GT(Vector3::Distance(placed, PlayerManager::myPlayer->Position()),
              Vector3::Distance(wreck, PlayerManager::myPlayer->Position()))
        << "on the side away from the player";
    EXPECT_FALSE(atv->ravokResult->Dead);
    EXPECT_EQ(atv->ravokResult->Kind()->Id, kHeavy);
    // The second explosion 7 s after the death shows the electric step instead of the wreck.
    RunSeconds(4.9f);
    EXPECT_FALSE(effect->StepShown(AirPlaneEffectBase::kElectric));
    RunSeconds(0.2f);
    EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kElectric));
    EXPECT_FALSE(effect->StepShown(AirPlaneEffectBase::kWreck));
  }
}

}  // namespace
}  // namespace enemies_test
