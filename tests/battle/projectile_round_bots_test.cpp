// Rounds that are enemies with their own hub, flown on the real frame clock over real ground:
// the artillery rocket's climb, tip-over and dive to its aim point, where it kills its own hub
// and blows up (or is shot down on the way, blowing up with its launcher's rings); the boss's
// bouncing grenade over its three arcs, its fall out of the world without ground, its knock-away
// when hit and its harmless puff when killed.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProjectileFixture.h"
#include "battle/projectile/Grenade_Launcher_Move.h"
#include "battle/projectile/RocketPanzerwerfer.h"

namespace battle_test {
namespace {

constexpr int32_t kRocketStats = 16, kGrenadeStats = 17;

class RoundBotsTest : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    auto rocket = FixtureRifleman();
    rocket->Id = kRocketStats;
    rocket->Model = "enemy_artillery_rocket";
    rocket->health = 50;
    config->BotStats->push_back(rocket);
    auto grenade = FixtureRifleman();
    grenade->Id = kGrenadeStats;
    grenade->Model = "enemy_launcher_grenade";
    grenade->health = 50;
    grenade->AmmoAttribute = FixtureBlastAmmo(2, 30, 6, 60);
    config->BotStats->push_back(grenade);
    rig = MakeRig();
    manager = MakeManager();
  }
  void Ground() { Box({0, -0.5f, 0}, {300, 1, 300}); }
  template <class Round>
  Ref<Round> Launch(int32_t stats, Vector3 at, Quaternion facing = Quaternion::Identity()) {
    Ref<BotNetwork> bot = SpawnOne(manager, stats, at);
    EXPECT_TRUE(bot);
    bot->GetTransform()->SetPositionAndRotation(at, facing);
    return bot->GetComponent<Round>();
  }
  static bool Hidden(const std::shared_ptr<MemoryTraceSink>& sink) { return !Events(sink, "hide").empty(); }
  static Vector3 At(const TraceEvent& e) {
    const auto& p = e.data["at"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }

  // The nose turns towards the aim point at a bounded rate, so in a steep dive it lags the line of
  // sight and the rocket comes down past its aim point on its line of flight, never short of it
  // and never beyond the player it was fired at.
  void ExpectLandsOnItsLine(Vector3 launch, Vector3 aim, Vector3 at) {
    const Vector3 player = rig->GetTransform()->Position();
    const Vector2 line = Vector2(aim.x - launch.x, aim.z - launch.z).Normalized();
    const Vector2 miss(at.x - aim.x, at.z - aim.z);
    const float along = Vector2::Dot(miss, line);
    const float across = miss.x * line.y - miss.y * line.x;
    const float aimToPlayer = Vector2::Dot(Vector2(player.x - aim.x, player.z - aim.z), line);
    EXPECT_NEAR(at.y, aim.y, 1) << "on the ground";
    EXPECT_LT(std::fabs(across), 2.5f) << "it turned to its aim point's side";
    EXPECT_GT(along, -1) << "not short of its aim point";
    EXPECT_LT(along, aimToPlayer) << "not past the player";
  }

  Ref<LocalPlayer> rig;
  Ref<BotManager> manager;
};

TEST_F(RoundBotsTest, AnArtilleryRocketClimbsTipsOverDivesAndBlowsUpAtItsAimPoint) {
  Ground();
  auto sink = StartTrace();
  // Fired from 80 ahead of the player, nose 70 degrees up and towards the player.
  Ref<RocketPanzerwerfer> rocket =
      Launch<RocketPanzerwerfer>(kRocketStats, {0, 0.5f, 80}, Quaternion::Euler(-70, 180, 0));
  rocket->SetupRocket(20, 30, rig->GetTransform(), nullptr, 0, false, 1);
  // The aim point lies on the ground in front of the player, 20 to 30 away, within 45 degrees.
  const Vector3 aim = rocket->rotaPos;
  EXPECT_NEAR(aim.y, 0, 1e-4f);
  const float aimDistance = Vector2(aim.x, aim.z).Magnitude();
  EXPECT_GE(aimDistance, 20 - 1e-3f);
  EXPECT_LE(aimDistance, 30 + 1e-3f);
  EXPECT_LE(std::fabs(std::atan2(aim.x, aim.z)) * Mathf::Rad2Deg, 45 + 1e-3f);
  EXPECT_GE(rocket->speeded, 38);
  EXPECT_LE(rocket->speeded, 40);
  EXPECT_FALSE(rocket->rocketCollider->Enabled());

  int tippingFrames = 0, frames = 0;
  float topSpeedInDive = 0, lowestClimbSpeed = 1000;
  bool colliderOnAtOneThird = false;
  while (!rocket->botNet->Dead && frames < 20 * 60) {
    engine.Step();
    ++frames;
    if (frames == 20) colliderOnAtOneThird = rocket->rocketCollider->Enabled();
    if (rocket->moveAction.Contains("Tipping")) ++tippingFrames;
    if (rocket->moveAction.Contains("Climb")) lowestClimbSpeed = std::min(lowestClimbSpeed, rocket->currentSpeed);
    if (rocket->moveAction.Contains("Dive")) topSpeedInDive = std::max(topSpeedInDive, rocket->currentSpeed);
  }
  ASSERT_TRUE(rocket->botNet->Dead) << "the rocket reached its aim height and killed its hub";
  EXPECT_TRUE(colliderOnAtOneThird) << "the hit body is on from 0.3 s";
  EXPECT_LT(lowestClimbSpeed, 38) << "the climb slows";
  // The tip-over is counted in frames: the nose falls 0.01 a frame until it is past -0.85.
  EXPECT_EQ(tippingFrames, 86);
  EXPECT_TRUE(rocket->fireEf->ActiveSelf()) << "ignited for the dive";
  EXPECT_GT(topSpeedInDive, 2 * 38 - 20);
  EXPECT_LE(topSpeedInDive, 2 * rocket->speeded + 1e-3f);
  EXPECT_FALSE(rocket->body->ActiveSelf());
  engine.Step();
  const auto blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u);
  // Without rings of its own: 300 within 10, not the player's.
  EXPECT_EQ(blasts[0].data["damage"].get<int>(), 300);
  EXPECT_NEAR(blasts[0].data["radius"].get<float>(), 10, 1e-3f);
  EXPECT_FALSE(blasts[0].data["byPlayer"].get<bool>());
  ExpectLandsOnItsLine({0, 0.5f, 80}, aim, At(blasts[0]));
  const auto kills = Events(sink, "kill");
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].data["by"].get<std::string>(), "player") << "its own blow counts as the player's";
}

TEST_F(RoundBotsTest, ArtilleryRocketsOverSeveralDrawsComeDownOnTheirLinesOfFlight) {
  Ground();
  auto sink = StartTrace();
  const Vector3 launch{0, 0.5f, 80};
  for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BattleRandom::Seed(seed);
    Ref<RocketPanzerwerfer> rocket = Launch<RocketPanzerwerfer>(kRocketStats, launch, Quaternion::Euler(-70, 180, 0));
    rocket->SetupRocket(20, 30, rig->GetTransform(), nullptr, 0, false, 1);
    const Vector3 aim = rocket->rotaPos;
    for (int frames = 0; !rocket->botNet->Dead && frames < 20 * 60; ++frames) engine.Step();
    ASSERT_TRUE(rocket->botNet->Dead);
    engine.Step();
    const auto blasts = Events(sink, "explosion");
    ASSERT_FALSE(blasts.empty());
    ExpectLandsOnItsLine(launch, aim, At(blasts.back()));
  }
}

TEST_F(RoundBotsTest, AnArtilleryRocketShotDownBlowsUpWhereItIsWithItsLaunchersRings) {
  Ground();
  auto sink = StartTrace();
  Ref<RocketPanzerwerfer> rocket =
      Launch<RocketPanzerwerfer>(kRocketStats, {0, 0.5f, 80}, Quaternion::Euler(-70, 180, 0));
  auto ammo = Rings({Ring(4.7f, 120), Ring(9, 0)});
  ammo->ShakeCamera = false;
  rocket->SetupRocket(20, 30, rig->GetTransform(), ammo, 30, false, 7);
  RunSeconds(0.5f);
  ASSERT_TRUE(rocket->moveAction.Contains("Climb"));
  rocket->botNet->BotTakeDamage(true, 1, 50, false);
  ASSERT_TRUE(rocket->botNet->Dead);
  const Vector3 there = rocket->GetTransform()->Position();
  EXPECT_GT(there.y, 10) << "high in its climb";
  EXPECT_TRUE(rocket->moveAction.Empty());
  engine.Step();
  const auto blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u);
  // The first ring's bonus and the launcher's extra damage, both cut to whole numbers.
  EXPECT_EQ(blasts[0].data["damage"].get<int>(), 150);
  EXPECT_NEAR(blasts[0].data["radius"].get<float>(), 4, 1e-3f);
  EXPECT_LT(Vector3::Distance(At(blasts[0]), there), 2);
}

TEST_F(RoundBotsTest, ABouncingGrenadeLandsTwiceThenGoesOffAtItsPointAfterItsFuse) {
  Ground();
  auto sink = StartTrace();
  Ref<Grenade_Launcher_Move> grenade = Launch<Grenade_Launcher_Move>(kGrenadeStats, {0, 0, 40});
  const Vector3 end{0, 0, 10};
  grenade->Setup(end);
  // 30 at 10 a second: 3 s, the first landing at 2.4 s.
  EXPECT_NEAR(grenade->timeMove, 3, 1e-4f);
  EXPECT_NEAR(grenade->seventiesPecentMoveTime, 2.4f, 1e-4f);
  EXPECT_GT(grenade->ninetyPecentMoveTime, 2.4f);
  EXPECT_LT(grenade->ninetyPecentMoveTime, 3);
  RunSeconds(1.2f);
  EXPECT_GT(grenade->GetTransform()->Position().y, 1) << "in the air on the first arc";
  EXPECT_FALSE(grenade->explosionArea->ActiveSelf());
  RunSeconds(1.2f);
  EXPECT_NEAR(grenade->GetTransform()->Position().y, 0, 0.3f) << "on the ground at 70 percent of the way";
  EXPECT_NEAR(grenade->GetTransform()->Position().z, 40 - 21, 0.5f);
  RunSeconds(0.1f);
  EXPECT_TRUE(grenade->explosionArea->ActiveSelf()) << "the blast zone shows from the first landing";
  RunSeconds(0.55f);
  EXPECT_FALSE(grenade->collider->Enabled());
  EXPECT_LT(Vector3::Distance(grenade->GetTransform()->Position(), end), 0.2f);
  // The marker pulses while the fuse burns.
  float low = 1, high = 0;
  for (int i = 0; i < 60; ++i) {
    engine.Step();
    const float f = grenade->explosionAreaMat->GetMaterial()->GetFloat("_Fresnelpower");
    low = std::min(low, f);
    high = std::max(high, f);
  }
  EXPECT_GT(high, 0.3f);
  EXPECT_LT(low, 0.15f);
  EXPECT_TRUE(Events(sink, "explosion").empty()) << "the fuse is 1.5 s";
  RunSeconds(0.6f);
  const auto blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_LT(Vector3::Distance(At(blasts[0]), end), 0.2f);
  EXPECT_NEAR(blasts[0].t - 3, 1.5, 0.1) << "1.5 s after landing";
  EXPECT_GT(blasts[0].data["damage"].get<int>(), 0);
  RunSeconds(0.2f);
  EXPECT_TRUE(Hidden(sink)) << "the bot manager takes it out of the battle";
}

TEST_F(RoundBotsTest, WithoutGroundUnderItsLandingsTheGrenadeFallsOutOfTheWorldAndStillGoesOff) {
  auto sink = StartTrace();
  Ref<Grenade_Launcher_Move> grenade = Launch<Grenade_Launcher_Move>(kGrenadeStats, {0, 0, 40});
  grenade->Setup({0, 0, 10});
  EXPECT_TRUE(grenade->MoveAction.Contains("MoveNotBounce"));
  RunSeconds(3.1f);
  EXPECT_NEAR(grenade->GetTransform()->Position().y, -100, 0.5f);
  RunSeconds(1.6f);
  const auto blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_LT(Vector3::Distance(At(blasts[0]), {0, -100, 40}), 0.5f);
}

TEST_F(RoundBotsTest, AHitKnocksTheGrenadeAwayFromThePlayerOnceAndAKillLeavesOnlyAPuff) {
  Ground();
  auto sink = StartTrace();
  Ref<Grenade_Launcher_Move> grenade = Launch<Grenade_Launcher_Move>(kGrenadeStats, {0, 0, 40});
  grenade->Setup({0, 0, 10});
  RunSeconds(1.2f);  // past the 0.1 s before it listens, high on its first arc
  const Vector3 hitAt = grenade->GetTransform()->Position();
  grenade->botNet->BotTakeDamage(true, 1, 10, false);
  EXPECT_FALSE(grenade->collider->Enabled());
  EXPECT_TRUE(grenade->MoveAction.Contains("MoveBounceOut"));
  EXPECT_FALSE(grenade->MoveAction.Contains("MoveBounce"));
  const float flight = grenade->timeMove;
  EXPECT_NEAR(flight, hitAt.y / 10, 0.05f) << "its height over the speed";
  // A second hit that does not kill changes nothing.
  grenade->botNet->BotTakeDamage(true, 1, 10, false);
  EXPECT_NEAR(grenade->timeMove, flight, 1e-6f);
  RunSeconds(flight + 0.05f);
  const Vector3 landed = grenade->GetTransform()->Position();
  EXPECT_GT(landed.z, hitAt.z + 0.4f * hitAt.y) << "away from the player";
  EXPECT_TRUE(grenade->MoveAction.Contains("BounceOnEnd"));
  RunSeconds(0.3f);
  EXPECT_GT(grenade->GetTransform()->Position().y, 0.5f) << "one hop";
  // A kill during the fuse: a harmless puff at once, and no blast after it.
  grenade->botNet->BotTakeDamage(true, 1, 100, false);
  ASSERT_TRUE(grenade->botNet->Dead);
  RunSeconds(2);
  const auto blasts = Events(sink, "explosion");
  ASSERT_EQ(blasts.size(), 1u) << "the fuse's blast never comes";
  EXPECT_NEAR(blasts[0].data["radius"].get<float>(), 0, 1e-6f);
  EXPECT_EQ(blasts[0].data["found"].get<int>(), 0);
  EXPECT_TRUE(Hidden(sink));
}

}  // namespace
}  // namespace battle_test
