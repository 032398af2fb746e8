// The pickup gun car whose riders sit in the open and jump off at its attack point, and the rocket
// soldier an ATV carrier leaves by its wreck: two rockets a stop, then on.
#include "../WheeledFixture.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/infantry/RavokOnATVMove.h"
#include "enemies/wheeled/AttackingCars.h"

namespace enemies_test {
namespace {

// The fixture gives the pickup three riders and a turret in the shared stats, and each test then
// spawns a bot, steps frames until a condition holds within a time limit, and checks what is left.
// The stats have to be written before the spawn that uses them. The pickup tests follow the riders
// by whether they are still attached to a seat, and the rocket soldier test times launches from
// the end of his turn to the player.
class PickupAndWreckTest : public WheeledFixture {
 protected:
  void SetUp() override {
    WheeledFixture::SetUp();
    Stats(kPickup).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 3)})});
    Stats(kPickup).TurretAttribute = New<BM::TurretAttribute>();
    Stats(kPickup).TurretAttribute->StyleTurret = 2;
  }
  // The pickup at the start with the vehicle house and its attack point; not yet set up.
  Ref<BotNetwork> SpawnPickup() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kPickup, kStart);
    auto house = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    house->AttackPoint = V(48, 0, 40);
    bot->House = house;
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    return bot;
  }
  // A rider counts while his transform has a parent, so the count falls as riders detach. An
  // unfilled slot stops at the null check before its transform is touched and adds 0.
  static int Seated(const Ref<Toyota_Hilux_SpawnBot>& seats) {
    int n = 0;
    for (const auto& rider : seats->listBotsValue) n += rider.botNet && rider.botTrans->Parent();
    return n;
  }
};

TEST_F(PickupAndWreckTest, ThePickupSeatsItsRidersAtSetUpAndTheyJumpOffTogetherAtItsAttackPoint) {
  Ref<BotNetwork> bot = SpawnPickup();
  auto car = bot->GetComponent<Car_AttackingNSpawning_MoveScript>();
  auto seats = bot->GetComponent<Toyota_Hilux_SpawnBot>();
  ASSERT_TRUE(seats);
  // One rider a seat, 0.1 s apart.
  ASSERT_TRUE(RunUntil([&] { return Seated(seats) == 3; }, 1));
  // Three seated riders could still share a seat; matching rider i to seat i rules that out.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(seats->listBotsValue[i].botTrans->Parent(), seats->listSpawnPos[i]);
  // Waiting for the drive to begin comes first, because a car not yet released would already
  // satisfy the wait for a stop.
  ASSERT_TRUE(RunUntil([&] { return Driving(car); }, 1));
  ASSERT_TRUE(RunUntil([&] { return !Driving(car); }, 30));
  ASSERT_TRUE(RunUntil([&] { return Seated(seats) == 0; }, 4)) << "all jump off at the attack point";
  ASSERT_TRUE(RunUntil([&] { return car->isBotJumpOut; }, 5));
  for (const auto& rider : seats->listBotsValue) EXPECT_FALSE(rider.botNet->Dead);
}

TEST_F(PickupAndWreckTest, APickupDestroyedWithItsRidersAboardCreditsNoneOfThem) {
  Ref<BotNetwork> bot = SpawnPickup();
  auto seats = bot->GetComponent<Toyota_Hilux_SpawnBot>();
  ASSERT_TRUE(RunUntil([&] { return Seated(seats) == 3; }, 1));
  bot->BotTakeDamage(true, 1, 100000, false);
  RunSeconds(1);
  EXPECT_EQ(kills->Of(kHeavy), 0) << "they were spawned: they are killed one by one, not credited";
  EXPECT_EQ(Seated(seats), 3) << "no jump from a wreck";
}

TEST_F(PickupAndWreckTest, TheWreckRocketeerFiresTwoRocketsAStopAndNoSecondOnceKilled) {
  for (const bool killedBetween : {false, true}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kWreckRocketeer, kStart);
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    auto rocketeer = bot->GetComponent<RavokOnATVMove>();
    ASSERT_TRUE(rocketeer);
    EXPECT_FLOAT_EQ(rocketeer->numberCannonOnTurn, 100000) << "the template's count";
    // The attack starts once he faces the player at his stop.
    ASSERT_TRUE(RunUntil([&] { return rocketeer->botAction.Contains("RotaToTarget"); }, 30)) << killedBetween;
    // Both waits are needed: before the turn has begun, its absence would pass at once. Its end is
    // the zero from which the launches below are timed.
    ASSERT_TRUE(RunUntil([&] { return !rocketeer->botAction.Contains("RotaToTarget"); }, 5)) << killedBetween;
    if (killedBetween) {
      // This window ends 2 s after the turn, between the rockets due at 1 s and 2.7 s. The next
      // one runs to 4 s, past both the second rocket and the walk at 3.2 s.
      ASSERT_EQ(Launches(bot, 2).size(), 1u);
      bot->BotTakeDamage(true, 1, 100000, false);
      EXPECT_TRUE(Launches(bot, 2).empty());
      EXPECT_FALSE(rocketeer->botAction.Contains("BotMoveAction")) << "a dead soldier walks nowhere";
      continue;
    }
    const std::vector<float> launches = Launches(bot, 4);
    ASSERT_EQ(launches.size(), 2u) << "two a stop, whatever the template's count";
    EXPECT_NEAR(launches[0], 1, 2 * kFrame);
    EXPECT_NEAR(launches[1], 2.7f, 2 * kFrame);
    // The count read 100000 after the spawn, so the stop itself has replaced it.
    EXPECT_FLOAT_EQ(rocketeer->numberCannonOnTurn, 2);
    EXPECT_TRUE(rocketeer->botAction.Contains("BotMoveAction")) << "walks on at 3.2 s";
    // The first pass's soldier is killed before the second pass spawns its own.
    bot->BotTakeDamage(true, 1, 100000, false);
  }
}

}  // namespace
}  // namespace enemies_test
