// The landing boat on the water layer: its run-in time by its curve, the jump-out before it
// arrives and the soldiers going ashore on their own; soldiers still aboard dying with a destroyed
// boat and counted; an empty boat destroyed on its first frame, credited to the player, sunk and
// switched off. The ramp craft: run, ramp down, a walk-out fitted to the beach, unloading, ramp up
// and back out without a kill; destroyed on its run, its wreck sinks with the ramp closed and its
// soldiers are counted.
#include "../BoatFixture.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyMove.h"
#include "battle/enemy/TUtilities.h"
#include "enemies/boats/Thuyen1CMove.h"
#include "enemies/boats/Thuyen2BMove.h"
#include "enemies/infantry/HumanMoveBase.h"

namespace enemies_test {
namespace {

class LandingBoatTest : public BoatFixture {
 protected:
  static constexpr float kRunIn = 120;  // metres from the house's attack point to the landing spot

  // A landing boat of the kind whose landing spot is 4 m up the beach from the water line and
  // whose house's attack point lies kRunIn m straight out to sea; its run has started.
  Ref<BotNetwork> LaunchBoat(int32_t kind) {
    const SeaLayer& sea = BuildSea();
    const float z = sea.waterLineZ - 4;
    landing = {10, sea.BeachY(z), z};
    Ref<BotNetwork> bot = SpawnAt(kind, landing, {10, SeaLayer::kWaterY, z + kRunIn});
    if (!bot) return bot;
    boat = bot->GetComponent<Thuyen1CMove>();
    RunUntil([&] { return boat->vehicleAction.Contains("MoveInAction") || bot->Dead; }, 1);
    return bot;
  }
  std::vector<Thuyen1CMove::BotValue> Seated(size_t count) {
    RunUntil([&] { return boat->listBotValue.size() >= count; }, 2);
    return boat->listBotValue;
  }

  Vector3 landing;
  Ref<Thuyen1CMove> boat;
};

TEST_F(LandingBoatTest, RunsInByItsCurveAndItsSoldiersJumpOutBeforeItArrivesThenGoAshore) {
  Ref<BotNetwork> bot = LaunchBoat(kLandingBoat);
  ASSERT_TRUE(bot);
  // The boat turned its back to the attack point and starts out there.
  EXPECT_NEAR(boat->localPositionZ, -kRunIn, 0.01f);
  EXPECT_NEAR(bot->GetTransform()->Forward().z, -1, 1e-3f);
  const std::vector<Thuyen1CMove::BotValue> riders = Seated(4);
  ASSERT_EQ(riders.size(), 4u);
  for (const auto& r : riders) {
    EXPECT_TRUE(r.botTrans->Parent());
    EXPECT_FALSE(r.botNav && r.botNav->Enabled());
    // The heavy soldiers walk to the destinations of a house on land.
    if (r.humanMove) r.botNet->House = VehicleHouse({{4, 0, 45}, {16, 0, 40}});
  }
  // The run: 12 s at 10 m/s, the last 13 m braking over 1.3 s.
  const float end = kRunIn / 10;
  EXPECT_NEAR(boat->moveInCurve[boat->moveInCurve.Length() - 1].time, end, 1e-4f);
  // The jump-out, 2 s before the end of the run, while the boat is still out on the water.
  ASSERT_TRUE(RunUntil([&] { return boat->SpawnBoted; }, end));
  EXPECT_NEAR(boat->timeCount, end - 2 + kFrame, kFrame);
  EXPECT_LT(boat->moveBody->LocalPosition().z, -13);
  for (const auto& r : riders) EXPECT_TRUE(r.botTrans->Parent());
  ASSERT_TRUE(RunUntil([&] { return boat->timeCount >= end - 1.3f; }, 1));
  EXPECT_NEAR(boat->moveBody->LocalPosition().z, -13, 0.3f);
  // The arrival: the carving obstacle on, the clock back to 0.
  ASSERT_TRUE(RunUntil([&] { return boat->navMeshObstacle->Enabled(); }, 2.1f));
  EXPECT_NEAR(boat->moveBody->LocalPosition().z, 0, 1e-3f);
  EXPECT_FALSE(bot->Dead);
  // Every soldier leaves the boat alive and walks on its own.
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& r : riders)
          if (r.botTrans->Parent() || r.botNet->Dead) return false;
        return true;
      },
      4));
  const std::vector<Vector3> ashore = [&] {
    std::vector<Vector3> at;
    for (const auto& r : riders) at.push_back(r.botTrans->Position());
    return at;
  }();
  RunSeconds(3);
  for (size_t i = 0; i < riders.size(); ++i) {
    const auto& r = riders[i];
    EXPECT_FALSE(r.botNet->Dead) << i;
    ASSERT_TRUE(r.botNav) << i;
    EXPECT_TRUE(r.botNav->Enabled() && r.botNav->IsOnNavMesh()) << i;
    if (r.humanMove) {
      EXPECT_TRUE(Walking(r.humanMove)) << i;
    } else {
      EXPECT_GT(Flat(r.botTrans->Position(), ashore[i]), 1) << i;
      EXPECT_LT(r.botTrans->Position().z, ashore[i].z) << i;  // inland
    }
  }
  // Ten seconds after landing the boat sinks and the bot manager takes it out, with no kill.
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveSelf(); }, 15));
  const auto& hidden = Manager()->BotHides;
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), bot), hidden.end());
  EXPECT_EQ(kills->Of(kLandingBoat), 0);
}

TEST_F(LandingBoatTest, DestroyedDuringItsRunItKillsTheSoldiersAboardAndTheyAreCounted) {
  Ref<BotNetwork> bot = LaunchBoat(kLandingBoat);
  ASSERT_TRUE(bot);
  const std::vector<Thuyen1CMove::BotValue> riders = Seated(4);
  ASSERT_EQ(riders.size(), 4u);
  RunSeconds(5);
  bot->BotTakeDamage(true, 1, 10000, false);
  engine.RunFrames(2);
  EXPECT_TRUE(bot->Dead);
  EXPECT_EQ(kills->Of(kLandingBoat), 1);
  for (const auto& r : riders) {
    EXPECT_TRUE(r.botNet->Dead);
    EXPECT_FALSE(r.botTrans->Parent());
  }
  EXPECT_EQ(kills->Of(kHeavy), 2);
  EXPECT_EQ(kills->Of(kRifle), 2);
  for (const auto& k : kills->kills) EXPECT_TRUE(std::get<2>(k));  // all the player's
}

TEST_F(LandingBoatTest, SoldiersAllKilledAboardDestroyTheBoatOnItsNextFrame) {
  Ref<BotNetwork> bot = LaunchBoat(kLandingBoat);
  ASSERT_TRUE(bot);
  const std::vector<Thuyen1CMove::BotValue> riders = Seated(4);
  ASSERT_EQ(riders.size(), 4u);
  RunSeconds(2);
  for (const auto& r : riders) r.botNet->BotTakeDamage(true, 1, 10000, false);
  EXPECT_FALSE(bot->Dead);
  engine.Step();
  EXPECT_TRUE(bot->Dead);
  EXPECT_EQ(kills->Of(kLandingBoat), 1);
}

// Kept as the game has it: an empty boat is destroyed on the first frame of its run and counted
// as the player's kill (the round counts it), then its wreck sinks and it is switched off.
TEST_F(LandingBoatTest, AnEmptyBoatIsDestroyedAndCreditedThenSinksAndIsSwitchedOff) {
  Ref<BotNetwork> bot = LaunchBoat(kEmptyBoat);
  ASSERT_TRUE(bot);
  engine.Step();
  ASSERT_TRUE(bot->Dead);
  ASSERT_EQ(kills->Of(kEmptyBoat), 1);
  EXPECT_TRUE(std::get<2>(kills->kills.front()));
  EXPECT_TRUE(boat->vehicleAction.Contains("OnSankAction"));
  RunSeconds(2);
  EXPECT_LT(boat->moveBody->LocalPosition().y, -1);
  EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
  // The sinking ends at the second-to-last key of its curve (4 s), and the boat goes off.
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveSelf(); }, 2.5f));
  EXPECT_NEAR(boat->moveBody->LocalPosition().z, boat->localPositionZ, 1e-3f);
  EXPECT_EQ(kills->Of(kEmptyBoat), 1);
}

class RampCraftTest : public BoatFixture {
 protected:
  // The craft's landing spot 10 m out from the water line, its attack point 120 m farther out.
  Ref<BotNetwork> LaunchCraft() {
    const SeaLayer& sea = BuildSea();
    const Vector3 spot{10, SeaLayer::kWaterY, sea.waterLineZ + 10};
    Ref<BotNetwork> bot = SpawnAt(kRampCraft, spot, spot + Vector3{0, 0, 120});
    if (!bot) return bot;
    craft = bot->GetComponent<Thuyen2BMove>();
    RunUntil([&] { return craft->vehicleAction.Contains("MoveInAction"); }, 1);
    return bot;
  }
  float RampRoll() const { return TUtilities::ConvertAngle180(craft->rotaDoor->LocalEulerAngles().z); }

  Ref<Thuyen2BMove> craft;
};

TEST_F(RampCraftTest, LowersItsRampUnloadsDownTheBeachThenBacksOutAndLeavesWithoutAKill) {
  Ref<BotNetwork> bot = LaunchCraft();
  ASSERT_TRUE(bot);
  EXPECT_NEAR(craft->localPositionZ, -120, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return craft->vehicleAction.Contains("OpenDoor"); }, 12.5f));
  const int riflemen = Living(kRifle);
  EXPECT_NEAR(craft->moveBody->LocalPosition().z, 0, 1e-3f);
  EXPECT_NEAR(RampRoll(), 0, 0.5f);
  // The ramp down, then the walk-out fitted to the beach and the carrier's pause.
  ASSERT_TRUE(RunUntil([&] { return !craft->enemyCarry->IsNotCarry(); }, 2));
  EXPECT_NEAR(RampRoll(), -60, 0.5f);
  const float walk = craft->enemyCarry->TimeSpawnBot();
  EXPECT_FLOAT_EQ(craft->enemyMoveX[craft->enemyMoveX.Length() - 1].time, walk);
  // The beach falls toward the sea, so the end of the walk pitches down the slope it climbs.
  const float pitch = craft->enemyRotaX[craft->enemyRotaX.Length() - 1].value;
  EXPECT_NEAR(pitch, -Mathf::Atan2(1, 20) * Mathf::Rad2Deg, 0.3f);
  EXPECT_GT(craft->enemyMoveY[craft->enemyMoveY.Length() - 1].value,
            craft->enemyMoveY[craft->enemyMoveY.Length() - 2].value);
  // The walk-out lasts the carrier's pause and then clears every phase.
  engine.RunFrames(2);
  EXPECT_TRUE(craft->vehicleAction.Contains("MoveOutBot"));
  EXPECT_TRUE(craft->vehicleAction.Contains("OpenDoorIn"));  // the inner door opens for the group
  RunSeconds(0.6f);
  EXPECT_FALSE(craft->vehicleAction.Contains("OpenDoorIn"));
  EXPECT_NEAR(TUtilities::ConvertAngle180(craft->rotaDoorIn->LocalEulerAngles().z), -90, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return craft->enemyPos->LocalPosition().x > 24.99f; }, walk + 0.1f))
      << "the walk-out reaches the beach";
  ASSERT_TRUE(RunUntil([&] { return craft->vehicleAction.Empty(); }, 0.2f));
  EXPECT_FALSE(craft->enemyPos->GetGameObject()->ActiveSelf()) << "its single group out, the exit point is hidden";
  EXPECT_EQ(Living(kRifle), riflemen + 2);
  // The carrier empty: the ramp closes and the craft backs out the way it came.
  ASSERT_TRUE(RunUntil([&] { return craft->vehicleAction.Contains("CloseDoor"); }, 12));
  ASSERT_TRUE(RunUntil([&] { return craft->vehicleAction.Contains("MoveOutAction"); }, 2));
  EXPECT_NEAR(RampRoll(), 0, 0.5f);
  EXPECT_TRUE(craft->effectOut->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 14));
  EXPECT_NEAR(craft->moveBody->LocalPosition().z, -120, 0.5f);
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(kills->Of(kRampCraft), 0);
}

// A soldier with a mover of his own leaves the exit point by his own way out of the carrier; one
// without is released by the carrier's release. Either walks on from the beach.
TEST_F(RampCraftTest, ItsSoldiersLeaveTheExitPointByTheirOwnWayOutOrByTheCarriersRelease) {
  Stats(kRampCraft).CarryAttributes =
      NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 1), FixtureSpawn(kRifle, 1)})});
  Ref<BotNetwork> bot = LaunchCraft();
  ASSERT_TRUE(bot);
  ASSERT_TRUE(RunUntil([&] { return !craft->enemyCarry->IsNotCarry(); }, 16));
  std::vector<Ref<BotNetwork>> riders;
  for (const Ref<Transform>& t : craft->enemyPos->Children())
    if (Ref<BotNetwork> rider = t->GetGameObject()->GetComponent<BotNetwork>()) riders.push_back(rider);
  ASSERT_EQ(riders.size(), 2u);
  for (const Ref<BotNetwork>& rider : riders) {
    const bool ownMover = static_cast<bool>(rider->GetComponent<HumanMoveBase>());
    EXPECT_EQ(static_cast<bool>(rider->GetComponent<EnemyMove>()), !ownMover) << "released by the carrier";
    if (ownMover) rider->House = VehicleHouse({{4, 0, 45}, {16, 0, 40}});
  }
  RunSeconds(2.9f);
  for (const Ref<BotNetwork>& rider : riders) EXPECT_TRUE(rider->GetTransform()->Parent()) << "3 s on the exit point";
  RunSeconds(2);
  for (const Ref<BotNetwork>& rider : riders) {
    EXPECT_FALSE(rider->Dead);
    EXPECT_FALSE(rider->GetTransform()->Parent());
    Ref<NavMeshAgent> agent = rider->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_TRUE(agent->Enabled() && agent->IsOnNavMesh());
    if (Ref<HumanMoveBase> own = rider->GetComponent<HumanMoveBase>()) {
      EXPECT_TRUE(Walking(own));
    }
  }
}

// Killed with a group on its exit point, the craft kills them there; they lie dead for 2 s before
// they are taken out, and are not kept for reuse.
TEST_F(RampCraftTest, SoldiersOnTheExitPointWhenTheCraftDiesLieThereTwoSecondsBeforeTheyAreTakenOut) {
  Ref<BotNetwork> bot = LaunchCraft();
  ASSERT_TRUE(bot);
  ASSERT_TRUE(RunUntil([&] { return !craft->enemyCarry->IsNotCarry(); }, 16));
  std::vector<Ref<BotNetwork>> riders;
  for (const Ref<Transform>& t : craft->enemyPos->Children())
    if (Ref<BotNetwork> rider = t->GetGameObject()->GetComponent<BotNetwork>()) riders.push_back(rider);
  ASSERT_EQ(riders.size(), 2u);
  RunSeconds(1);
  bot->BotTakeDamage(true, 1, 10000, false);
  ASSERT_TRUE(bot->Dead);
  RunSeconds(1.9f);
  for (const Ref<BotNetwork>& rider : riders) {
    EXPECT_TRUE(rider->Dead);
    EXPECT_FALSE(rider->GetTransform()->Parent());
    EXPECT_TRUE(rider->GetGameObject()->ActiveSelf()) << "still lying there";
  }
  RunSeconds(0.2f);
  const auto& hidden = Manager()->BotHides;
  for (const Ref<BotNetwork>& rider : riders) {
    EXPECT_FALSE(rider->GetGameObject()->ActiveSelf()) << "taken out";
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), rider), hidden.end()) << "not kept for reuse";
  }
}

TEST_F(RampCraftTest, DestroyedOnItsRunItsWreckSinksWithTheRampClosedAndItsSoldiersAreCounted) {
  Ref<BotNetwork> bot = LaunchCraft();
  ASSERT_TRUE(bot);
  RunSeconds(4);
  bot->BotTakeDamage(true, 1, 10000, false);
  engine.Step();
  ASSERT_TRUE(bot->Dead);
  EXPECT_TRUE(craft->vehicleAction.Contains("DiveOnDead"));
  EXPECT_FALSE(craft->rotaDoorIn->GetGameObject()->ActiveSelf());
  EXPECT_EQ(kills->Of(kRampCraft), 1);
  EXPECT_EQ(kills->Of(kRifle), 2);
  RunSeconds(4.1f);
  EXPECT_NEAR(craft->deadBody->LocalPosition().y, -4, 0.01f);
  EXPECT_NEAR(RampRoll(), 0, 0.5f);
  EXPECT_FALSE(craft->vehicleAction.Contains("DiveOnDead"));
}

}  // namespace
}  // namespace enemies_test
