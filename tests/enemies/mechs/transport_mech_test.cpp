// The transport mech on the real frame clock over the fixture map: it walks to its house's attack
// point, lets its troops out through its spawner with its doors open and its obstacle up, walks
// on to a hide position and leaves the battle there without a kill; it stands and turns while its
// next corner lies beyond its corner angle; killed while unloading it stays put, and the troops
// still aboard are scored as killed.
#include "../CarrierFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "enemies/mechs/Mech_Transport_Move.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

class TransportMechTest : public CarrierFixture {
 protected:
  static constexpr int32_t kMech = 96;
  static constexpr Vector3 kAttackPoint{35, 0, 42}, kHide{22, 0, 28};

  void SetUp() override {
    CarrierFixture::SetUp();
    auto mech = FixtureJeep();
    mech->Id = kMech;
    mech->Model = BossCarTemplates::kTransportMech;
    mech->moveSpeed = 4;
    mech->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 3)})});
    mech->TimeSpawn = 0;
    config->BotStats->push_back(mech);
    // The player lives through the long walks.
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  Ref<Mech_Transport_Move> SpawnMech() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kMech, kStart);
    if (!bot) return {};
    auto house = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    house->AttackPoint = V(kAttackPoint.x, kAttackPoint.y, kAttackPoint.z);
    house->HouseHidePositions = NewList<Ref<BM::HouseHidePosition>>(
        {New<BM::HouseHidePosition>(V(kHide.x, kHide.y, kHide.z), NewList<Ref<BM::Vector3D>>())});
    bot->House = house;
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    return bot->GetComponent<Mech_Transport_Move>();
  }
  int LiveHeavies() {
    int n = 0;
    for (const Ref<BotNetwork>& b : LiveBots()) n += b->Kind() && b->Kind()->Id == kHeavy ? 1 : 0;
    return n;
  }
};

TEST_F(TransportMechTest, ItWalksToTheAttackPointDropsItsTroopsThenWalksToAHidePositionAndLeavesWithoutAKill) {
  Ref<Mech_Transport_Move> mech = SpawnMech();
  ASSERT_TRUE(mech);
  const int heaviesBefore = LiveHeavies();
  const size_t killsBefore = kills->kills.size();
  ASSERT_TRUE(
      RunUntil([&] { return !mech->vehicleAction.Empty() && mech->vehicleAction.Contains("BotMoveAction"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !mech->vehicleAction.Contains("BotMoveAction"); }, 60)) << "never stopped";
  EXPECT_LT(Flat(mech->GetTransform()->Position(), kAttackPoint), 3) << "stopped at the attack point";
  EXPECT_TRUE(mech->NavObs->ActiveSelf()) << "other units walk round the kneeling mech";
  EXPECT_FALSE(mech->botAgent->Enabled());
  ASSERT_TRUE(RunUntil([&] { return mech->spawmSc->countBotSpawm > 0; }, 10)) << "the unloading never began";
  EXPECT_NEAR(Mathf::DeltaAngle(0, mech->DoorL[0]->GetTransform()->LocalEulerAngles().y), -100, 1);
  EXPECT_NEAR(Mathf::DeltaAngle(0, mech->DoorR[0]->GetTransform()->LocalEulerAngles().y), 100, 1);
  ASSERT_TRUE(RunUntil([&] { return mech->SpawnedBot; }, 30)) << "the unloading never ended";
  EXPECT_EQ(LiveHeavies(), heaviesBefore + 3);
  EXPECT_FALSE(mech->NavObs->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return mech->vehicleAction.Contains("BotMoveAction"); }, 2)) << "it walks on 1 s later";
  EXPECT_NEAR(Flat(mech->endDestination, kHide), 0, 3) << "towards its hide position";
  ASSERT_TRUE(RunUntil([&] { return !mech->GetGameObject()->ActiveSelf(); }, 60)) << "never left";
  EXPECT_LT(Flat(mech->GetTransform()->Position(), kHide), 3);
  EXPECT_FALSE(mech->botNet->Dead);
  EXPECT_EQ(kills->kills.size(), killsBefore) << "it leaves without a kill and without score";
}

TEST_F(TransportMechTest, ItStandsAndTurnsWhileItsNextCornerLiesBeyondItsCornerAngle) {
  struct Row {
    float cornerYaw;  // degrees from the mech's heading
    bool walks;
  };
  for (const Row& row : {Row{10, true}, Row{35, false}, Row{150, false}}) {
    SCOPED_TRACE(row.cornerYaw);
    Ref<Mech_Transport_Move> mech = SpawnMech();
    ASSERT_TRUE(mech);
    engine.RunFor(0.2f);
    mech->vehicleAction.Clear();
    const Vector3 from = mech->GetTransform()->Position();
    const float r = row.cornerYaw * Mathf::Deg2Rad;
    const Vector3 corner = from + Vector3{std::sin(r), 0, std::cos(r)} * 10;
    mech->m_Path = NavMeshPath();
    ASSERT_TRUE(mech->botAgent->CalculatePath(corner, mech->m_Path));
    mech->pathIter = 1;
    mech->destination = mech->m_Path.Corners()[1];
    mech->GetTransform()->SetRotation(Quaternion::Identity());
    mech->SetCarState(VehicleMovementBase::CarState::Normal);
    mech->BotMoveAction();
    engine.Step();
    const Vector3 ahead = mech->GetTransform()->Position() - from;
    EXPECT_EQ(ahead.Magnitude() > 1e-4f, row.walks);
    EXPECT_FLOAT_EQ(mech->ator->Speed(), row.walks ? mech->speedMech : Mech_Transport_Move::kTurningAnimSpeed);
    Manager()->HideBot(mech->botNet, false, 0);
    engine.Step();
  }
}

TEST_F(TransportMechTest, UnlessItOpensAtOnceItSwingsItsBodyTowardsThePlayersSideOfIt) {
  const Transform& player = *PlayerManager::myPlayer;
  for (float x : {15.0f, -15.0f}) {
    SCOPED_TRACE(x);
    Ref<Mech_Transport_Move> mech = SpawnMech();
    ASSERT_TRUE(mech);
    engine.RunFor(0.2f);
    mech->GetTransform()->SetPosition(player.TransformPoint({x, 0, 20}));
    // Stops until one swings the body; a stop that opens the doors at once starts nothing else.
    for (int tries = 0; tries < 30 && !mech->vehicleAction.Contains("RotaBody"); ++tries) {
      mech->StopAllCoroutines();
      mech->OnBotStoped();
    }
    ASSERT_TRUE(mech->vehicleAction.Contains("RotaBody"));
    const Vector3 want = TUtilities::GetPosAroundTarget(player, x > 0 ? -90.0f : 90.0f, 10, 0);
    EXPECT_LT(Vector3::Distance(mech->RotaPos, want), 0.01f);
    Manager()->HideBot(mech->botNet, false, 0);
    engine.Step();
  }
}

// A slow mech walks on for as long as its walk takes, past a minute, and kneels only at the attack
// point.
TEST_F(TransportMechTest, ASlowWalkEndsOnlyAtTheAttackPointHoweverLongItTakes) {
  Stats(kMech).moveSpeed = 0.2f;
  Ref<Mech_Transport_Move> mech = SpawnMech();
  ASSERT_TRUE(mech);
  ASSERT_TRUE(RunUntil([&] { return mech->vehicleAction.Contains("BotMoveAction"); }, 2));
  RunSeconds(61);
  EXPECT_TRUE(mech->vehicleAction.Contains("BotMoveAction")) << "still walking";
  EXPECT_FALSE(mech->NavObs->ActiveSelf());
  EXPECT_EQ(mech->spawmSc->countBotSpawm, 0);
  EXPECT_GT(Flat(mech->GetTransform()->Position(), kAttackPoint), 1);
  ASSERT_TRUE(RunUntil([&] { return mech->NavObs->ActiveSelf(); }, 40)) << "it never stopped";
  EXPECT_LT(Flat(mech->GetTransform()->Position(), kAttackPoint), 3) << "stopped at the attack point";
}

TEST_F(TransportMechTest, KilledWhileUnloadingItStaysWithItsDoorsOpenAndTheTroopsAboardAreScored) {
  Ref<Mech_Transport_Move> mech = SpawnMech();
  ASSERT_TRUE(mech);
  ASSERT_TRUE(RunUntil([&] { return mech->spawmSc->countBotSpawm > 0; }, 70)) << "the unloading never began";
  const int heaviesBefore = LiveHeavies() - 1;
  mech->botNet->BotTakeDamage(true, 1, 5000, false);
  EXPECT_EQ(kills->Of(kMech), 1);
  engine.RunFor(4);
  EXPECT_FALSE(mech->SpawnedBot) << "no end of unloading for a dead mech";
  EXPECT_TRUE(mech->vehicleAction.Empty());
  EXPECT_FALSE(mech->IsInvoking());
  EXPECT_NEAR(Mathf::DeltaAngle(0, mech->DoorL[0]->GetTransform()->LocalEulerAngles().y), -100, 1);
  // Every soldier it carried is out in the battle or scored as killed, so the round can clear.
  EXPECT_EQ(LiveHeavies() - heaviesBefore + kills->Of(kHeavy), 3);
}

}  // namespace
}  // namespace enemies_test
