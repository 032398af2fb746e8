/*
 * Flies a bomber on its runs at the player, and the parachute carriers it releases, each with a
 * bomb that goes off on the ground or when shot. The tests spawn bots through the manager, force a
 * mover into a state or wait for one, then step frames until a condition holds and compare
 * distances, times and counts. Kind statistics are changed before the spawn, because a bot takes
 * its load from them as it is set up. Blasts are looked up by place, so a bomb's position is noted
 * before the bomb is spent.
 */
#include "../BomberFixture.h"
#include "battle/projectile/Explosion.h"
#include "enemies/air/He111Move.h"
#include "enemies/air/He111Parachute.h"

namespace enemies_test {
namespace {

using S = He111Move::state;

class ParachuteBombTest : public BomberFixture {
 protected:
  static Ref<He111Move> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<He111Move>(); }
  static Ref<He111Parachute> Carrier(const Ref<BotNetwork>& bot) { return bot->GetComponent<He111Parachute>(); }
  // The shown blasts within 3 units of `at`.
  static std::vector<Ref<ExplosionSetting>> BlastsAt(Vector3 at) {
    std::vector<Ref<ExplosionSetting>> out;
    for (const Ref<ExplosionSetting>& e : GameObject::FindObjectsOfType<ExplosionSetting>())
      if (e->GetGameObject()->ActiveInHierarchy() && Vector3::Distance(e->GetTransform()->Position(), at) < 3)
        out.push_back(e);
    return out;
  }
  // A carrier with its bomb, spawned by the manager high above `at`, its bomb hanging under it.
  Ref<BotNetwork> SpawnCarrier(Vector3 at) {
    Ref<BotNetwork> carrier = SpawnOne(Manager(), kCarrier, at);
    if (!carrier) return carrier;
    carrier->GetTransform()->SetPosition(at);
    // Twenty frames have to cover 0.1 + 0.2 = 0.3 s and still end within the first half second of
    // fall, since callers check isDrop right after.
    engine.RunFrames(20);  // the carrier takes its bomb 0.1 s after enabling, and listens to it 0.2 s later
    return carrier;
  }
};

TEST_F(ParachuteBombTest, TheLoadLeavesHalfASecondAfterTheBomberCloses120UnitsOneBotASecondUntilTheListIsDone) {
  // A load longer than the run: the bomber is over the point before the last bot leaves.
  Stats(kHe111).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Load(kCarrier, 6)});
  // Spawned after the load is set, since listBotID is filled from the kind's statistics with one
  // entry for each bot: a load of 6 gives 6 entries.
  Ref<BotNetwork> bot = SpawnBomber(kHe111, {0, 60, 400});
  ASSERT_TRUE(bot);
  Ref<He111Move> mover = Mover(bot);
  ASSERT_EQ(mover->listBotID->size(), 6u);
  Enter(mover, S::ToStartLoop);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::ToTargetBomb; }, 0.1f));
  const float height = mover->des.destination.y - Player().y;
  EXPECT_GE(height, 15);
  EXPECT_LE(height, 25);
  ASSERT_TRUE(RunUntil([&] { return mover->dropBombed; }, 20));
  EXPECT_LT(mover->des.distance, 120);
  EXPECT_GT(mover->des.distance, 115) << "the first decision step within 120";
  const int made = MadeOf(kCarrier);
  std::vector<float> drops;
  float t = 0;
  bool behindBeforeLast = false;
  // Six bots leave at about 0.5, 1.5, 2.5, 3.5, 4.5 and 5.5 s, so 7 s is enough for the list, and
  // a stalled release still ends the loop.
  while (t < 7 && drops.size() < 6) {
    engine.Step();
    t += kFrame;
    while (static_cast<int>(drops.size()) < MadeOf(kCarrier) - made) {
      drops.push_back(t);
      // Read in the very frame of the sixth drop: the release runs on its own clock and is not cut
      // off when the mover turns to ToBehind.
      if (drops.size() == 6) behindBeforeLast = mover->currentState == S::ToBehind;
    }
  }
  ASSERT_EQ(drops.size(), 6u);
  EXPECT_NEAR(drops[0], 0.5f, 2 * kFrame);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_NEAR(drops[i] - drops[i - 1], 1, 2 * kFrame);
  EXPECT_TRUE(behindBeforeLast) << "the release goes on after the point is reached";
  EXPECT_FALSE(mover->dropBombed) << "ready for the next run";
  RunSeconds(2);
  EXPECT_EQ(MadeOf(kCarrier) - made, 6) << "once through the list";
}

// The first weight is for the gun and the second for the bomb, so 1 and 0 leave only the gun run
// and 0 and 1 only the bomb run. Five tries make a choice that ignores the weights likely to show.
TEST_F(ParachuteBombTest, AfterTheTurnBehindTheGunWeightChoosesAGunRunOrAnotherBombRun) {
  Ref<BotNetwork> bot = SpawnBomber(kHe111);
  ASSERT_TRUE(bot);
  Ref<He111Move> mover = Mover(bot);
  struct Row {
    float gunWeight;
    S next;
  } rows[] = {{1, S::ToStartAttackGun}, {0, S::ToStartLoop}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gunWeight);
    bot->Kind()->FireStyle = NewArray<float>({row.gunWeight, 1 - row.gunWeight});
    // Emptied after the weights change, so that nothing worked out from the earlier row's weights
    // can decide the next run.
    mover->AttackTypePecent.clear();
    for (int i = 0; i < 5; ++i) {
      Enter(mover, S::ToBehind);
      engine.RunFrames(3);
      EXPECT_EQ(mover->currentState, row.next);
    }
  }
}

TEST_F(ParachuteBombTest, AGunRunShowsTheGunBetween80And70UnitsAndLandsExactlyOneHitHalfASecondLater) {
  Ref<BotNetwork> bot = SpawnBomber(kHe111, {0, 40, 350});
  ASSERT_TRUE(bot);
  Ref<He111Move> mover = Mover(bot);
  Enter(mover, S::ToStartAttackGun);
  ASSERT_TRUE(RunUntil([&] { return mover->currentState == S::ToTargetGun; }, 0.1f));
  EXPECT_NEAR(mover->des.destination.y - Player().y, 10, 1e-3f);
  CountShots(bot);
  ASSERT_TRUE(RunUntil([&] { return mover->muzzle->ActiveSelf(); }, 20));
  EXPECT_LT(mover->des.distance, 80);
  EXPECT_GT(mover->des.distance, 70);
  int frames = 0;
  // The condition is tested once a frame, so frames * kFrame is the time from the muzzle showing
  // to the hit.
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return shots->shots > 0;
      },
      1));
  EXPECT_NEAR(frames * kFrame, 0.5f, 2 * kFrame);
  EXPECT_EQ(mover->currentState, S::ToBehind) << "the run ended before the hit landed";
  EXPECT_FALSE(mover->muzzle->ActiveSelf());
  RunSeconds(3);
  EXPECT_EQ(shots->shots, 1) << "one hit per run";
}

// The size of the killing hit decides the end: hits of 249 bring the bomber down in a dive, and
// one of 600 goes straight to OnDead. Only the gun rows reach the dive timing.
TEST_F(ParachuteBombTest, AGunKillDivesToTheGroundOrToTheDiveTimeLimitAndARocketKillExplodesAtOnce) {
  struct Row {
    bool byGun;
    bool groundOnItsMask;
  } rows[] = {{true, true}, {true, false}, {false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.byGun);
    SCOPED_TRACE(row.groundOnItsMask);
    Ref<BotNetwork> bot = SpawnBomber(kHe111, {0, 60, 300});
    ASSERT_TRUE(bot);
    Ref<He111Move> mover = Mover(bot);
    // A mask with layer 20 alone finds no ground in this scene, so the dive can end only by
    // maxDiveTime.
    if (!row.groundOnItsMask) mover->groundMask = 1 << 20;
    bot->Kind()->NotHide = true;
    if (row.byGun) {
      for (int i = 0; i < 3; ++i) bot->BotTakeDamage(true, 1, 249, false);
    } else {
      bot->BotTakeDamage(true, 1, 600, false);
    }
    ASSERT_TRUE(bot->Dead);
    if (!row.byGun) {
      EXPECT_EQ(mover->currentState, S::OnDead);
      EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
      continue;
    }
    ASSERT_EQ(mover->currentState, S::ToDive);
    int frames = 0;
    float lowest = bot->GetTransform()->Position().y;
    ASSERT_TRUE(RunUntil(
        [&] {
          ++frames;
          lowest = std::min(lowest, bot->GetTransform()->Position().y);
          return mover->currentState == S::OnDead;
        },
        mover->maxDiveTime + 1));
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
    if (row.groundOnItsMask) {
      EXPECT_LT(lowest, 3) << "it met the ground";
    } else {
      EXPECT_NEAR(frames * kFrame, mover->maxDiveTime, 3 * kFrame);
    }
  }
}

// Served again for a kind that now carries nothing, the bomber has no load left from its last life.
TEST_F(ParachuteBombTest, ABomberWhoseKindCarriesNothingFliesItsRunsAndReleasesNothing) {
  Ref<BotNetwork> first = SpawnBomber(kHe111, {0, 60, 400});
  ASSERT_TRUE(first);
  ASSERT_EQ(Mover(first)->listBotID->size(), 3u);
  // Hiding returns the bomber to the pool before any of its three bots has left. The check below
  // that the same object comes back matters, since a new one would have no load left over to find.
  Manager()->HideBot(first, false, 0);
  Stats(kHe111).CarryAttributes = List<Ref<BM::CarryAttribute>>();
  Ref<BotNetwork> bot = SpawnBomber(kHe111, {0, 60, 400});
  ASSERT_EQ(bot, first) << "the pooled bomber serves again";
  Ref<He111Move> mover = Mover(bot);
  EXPECT_TRUE(mover->listBotID->empty());
  Enter(mover, S::ToStartLoop);
  // dropBombed is set by distance, so it comes up even with an empty list; a first release would
  // follow 0.5 s later, well inside the 2 s waited.
  ASSERT_TRUE(RunUntil([&] { return mover->dropBombed; }, 25));
  RunSeconds(2);
  EXPECT_EQ(MadeOf(kCarrier), 0);
}

TEST_F(ParachuteBombTest, ACarrierGlidesAt8ToAPointNearThePlayerAndDiesWithItsBombOnTheGround) {
  const Vector3 start = Player() + Vector3(0, 30, 30);
  Ref<BotNetwork> carrier = SpawnCarrier(start);
  ASSERT_TRUE(carrier);
  Ref<He111Parachute> chute = Carrier(carrier);
  EXPECT_FLOAT_EQ(chute->moveSpeed, 8) << "its kind gives 0";
  ASSERT_TRUE(chute->bombNet);
  EXPECT_EQ(chute->bombNet->Kind()->Id, kBomb);
  EXPECT_TRUE(chute->isDrop) << "falling for its first half second";
  RunSeconds(0.2f);
  EXPECT_FALSE(chute->isDrop) << "gliding from half a second on";
  const Vector3 land = chute->landPos;
  const Vector3 flat = Vector3(land.x, Player().y, land.z) - Player();
  EXPECT_GE(flat.Magnitude(), 5 - 1e-3f);
  EXPECT_LE(flat.Magnitude(), 10 + 1e-3f);
  // A player at 0 gives min(0, 0) - 1 = -1, and one at -3 gives -4. With its end below the
  // surface, the glide has to meet the ground on the way.
  EXPECT_NEAR(land.y, std::min(Player().y, 0.0f) - 1, 1e-3f) << "1 below the player, or below the ground under it";
  const Ref<BotNetwork> bomb = chute->bombNet;
  Vector3 bombAt;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Noted before the death test in each frame, so after the loop it holds where the bomb was
        // when the carrier died, which is where the blast is looked for.
        bombAt = bomb->GetTransform()->Position();
        return carrier->Dead;
      },
      30));
  EXPECT_TRUE(bomb->Dead);
  EXPECT_FALSE(bomb->GetGameObject()->ActiveSelf()) << "the bomb is spent";
  const Vector3 at = carrier->GetTransform()->Position();
  EXPECT_LT(Vector3(at.x - land.x, 0, at.z - land.z).Magnitude(), 12) << "it came down by its land point";
  std::vector<Ref<ExplosionSetting>> blasts = BlastsAt(bombAt);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->damage, 300);
  EXPECT_FLOAT_EQ(blasts[0]->radius, 6);
}

// Shot within its first half second, before it glides: it falls all the same.
TEST_F(ParachuteBombTest, ABombShotInTheAirExplodesAndTakesItsCarrierWhichThenFalls) {
  Ref<BotNetwork> carrier = SpawnCarrier(Player() + Vector3(0, 40, 40));
  ASSERT_TRUE(carrier);
  Ref<He111Parachute> chute = Carrier(carrier);
  ASSERT_TRUE(chute->bombNet);
  const Vector3 bombAt = chute->bombNet->GetTransform()->Position();
  // The carrier listens for its bomb's death and dies inside this call, with no frame in between.
  // The wait in SpawnCarrier is what gives it time to start listening.
  chute->bombNet->BotTakeDamage(true, 1, 50, false);
  EXPECT_TRUE(carrier->Dead) << "at once";
  EXPECT_EQ(BlastsAt(bombAt).size(), 1u);
  EXPECT_TRUE(chute->isDrop);
  const float y = carrier->GetTransform()->Position().y;
  RunSeconds(1.5f);
  // A glide at 8 units a second covers 12 units on a slant in 1.5 s and loses less than 10 of
  // height, so a drop of over 10 means that it falls.
  EXPECT_LT(carrier->GetTransform()->Position().y, y - 10) << "falling, faster and faster";
  EXPECT_NEAR(chute->dropSpeedOnDead, 25, 0.5f);
}

TEST_F(ParachuteBombTest, TheBombsBlastTakesItsRadiusAndDamageRangeFromItsKindWhenTheKindHasThem) {
  // A range with a minimum of 0 is not used: 0 to 500 still gives the fixed 300, while 100 to 200
  // gives a value between them. A ring's radius replaces the 6 and loses its fraction, so 8.7
  // gives 8.
  struct Row {
    float minDamage, maxDamage;
    float ring;  // 0: no blast rings
    int lowest, highest;
    float radius;
  } rows[] = {
      {0, 500, 0, 300, 300, 6},
      {100, 200, 0, 100, 200, 6},
      {0, 0, 8.7f, 300, 300, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.minDamage);
    SCOPED_TRACE(row.ring);
    Stats(kBomb).damageMinPercent = row.minDamage;
    Stats(kBomb).damageMaxPercent = row.maxDamage;
    Stats(kBomb).AmmoAttribute = Ref<BM::AmmoAttribute>();
    if (row.ring > 0) {
      auto ammo = New<BM::AmmoAttribute>();
      auto area = New<BM::RadiusDamageArea>();
      area->Radius = row.ring;
      ammo->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({area});
      Stats(kBomb).AmmoAttribute = ammo;
    }
    Ref<BotNetwork> bomb = SpawnOne(Manager(), kBomb, Player() + Vector3(0, 2, 60));
    ASSERT_TRUE(bomb);
    engine.RunFrames(8);
    const Vector3 at = bomb->GetTransform()->Position();
    bomb->BotTakeDamage(true, 1, 50, false);
    ASSERT_TRUE(bomb->Dead);
    std::vector<Ref<ExplosionSetting>> blasts = BlastsAt(at);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_GE(blasts[0]->damage, row.lowest);
    EXPECT_LE(blasts[0]->damage, row.highest);
    EXPECT_FLOAT_EQ(blasts[0]->radius, row.radius);
    Manager()->HideBot(bomb, false, 0);
    RunSeconds(3);  // the blast is over before the next row's
    EXPECT_FALSE(bomb->GetGameObject()->ActiveSelf());
  }
}

TEST_F(ParachuteBombTest, ForAPlayerAboveTheGroundTheLandPointIsBelowTheGroundSoTheCarrierStillComesDown) {
  Ref<Transform> player = TUtilities::TargetTrans();
  // Raised before the spawn, because landPos is already chosen when SpawnCarrier returns. At 12
  // up, min(12, 0) - 1 gives -1; a point 1 below the player would be at 11 and leave the carrier
  // in the air.
  player->SetPosition(player->Position() + Vector3(0, 12, 0));  // on a tower
  Ref<BotNetwork> carrier = SpawnCarrier(Player() + Vector3(0, 25, 25));
  ASSERT_TRUE(carrier);
  Ref<He111Parachute> chute = Carrier(carrier);
  EXPECT_NEAR(chute->landPos.y, -1, 1e-3f) << "1 below the ground, not 1 below the player";
  ASSERT_TRUE(RunUntil([&] { return carrier->Dead; }, 40));
  EXPECT_LT(carrier->GetTransform()->Position().y, 2) << "it died on the ground";
}

}  // namespace
}  // namespace enemies_test
