// The armour-fragment shield's layouts and its death, and the mech boss's entrance: the run from
// either side of the player to a point ahead of him, the blast at its end and the boss spawned
// where the carrier blew up.
#include <algorithm>
#include <cmath>

#include "../InfantryFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/projectile/Explosion.h"
#include "enemies/vehicles/FragmentShieldScript.h"
#include "enemies/vehicles/SetupBeforeAppearing.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

// Drives two special enemy kinds through scripted timelines and checks their state between waits.
// SetUp adds their stat rows to the config that the base fixture builds, so the base SetUp has to
// run first. The tests then spawn by row id, advance simulated time with RunSeconds or RunUntil,
// and read the scripts' public fields. The time scale is shared by everything, so each test sets
// it back to 1 after a kill before relying on another wait.
class SpecialEnemiesTest : public InfantryFixture {
 protected:
  static constexpr int32_t kFragmentShield = 94, kBossCarrier = 95, kEmptyCarrier = 96;

  void SetUp() override {
    InfantryFixture::SetUp();
    auto shield = FixtureRifleman();
    shield->Id = kFragmentShield;
    shield->Model = "enemy_fragment_shield";
    shield->Type = 4;
    shield->health = 200;
    shield->TimeSpawn = 0;
    config->BotStats->push_back(shield);
    // Both carriers get the same row apart from the id; what separates them is the carry list that
    // SetUp gives to kBossCarrier alone.
    for (int32_t id : {kBossCarrier, kEmptyCarrier}) {
      auto carrier = FixtureRifleman();
      carrier->Id = id;
      carrier->Model = "enemy_boss_carrier";
      carrier->Type = 4;
      carrier->TimeSpawn = 0;
      carrier->AmmoAttribute = FixtureBlastAmmo(6, 100, 12, 50);
      config->BotStats->push_back(carrier);
    }
    // The boss: a rifleman, then the carrier's next unit, which never comes.
    auto boss = New<BM::CarryAttribute>();
    boss->Amount = 1;
    boss->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 1), FixtureSpawn(12, 1)});
    Stats(kBossCarrier).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({boss});
  }

  // Returns null when the spawn fails, because a gtest ASSERT cannot be used in a function that
  // returns a value; callers assert on the result. The wait has to come before any kill, or the
  // script would not yet be listening for the death.
  Ref<FragmentShieldScript> Shield(Vector3 at) {
    Ref<BotNetwork> bot = SpawnKind(kFragmentShield, at, {});
    if (!bot) return nullptr;
    RunSeconds(0.2f);  // it listens for its death 0.1 s after it is enabled
    return bot->GetComponent<FragmentShieldScript>();
  }
  // The explosion copies standing at `at`.
  static int Bursts(Vector3 at) {
    int n = 0;
    // Each comparison adds 0 or 1, so only copies within 0.01 units of the point count and bursts
    // elsewhere are ignored.
    for (const Ref<ExplosionSetting>& e : EngineObject::FindObjectsOfType<ExplosionSetting>())
      n += Vector3::Distance(e->GetTransform()->Position(), at) < 0.01f;
    return n;
  }
  // Drops the height, so distances and bearings are measured on the ground plane.
  static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
};

TEST_F(SpecialEnemiesTest, EachLayoutShowsOnlyItsFragmentWithItsAimPointsAndHealthBarPlace) {
  Ref<FragmentShieldScript> shield = Shield({30, 0, 36});
  ASSERT_TRUE(shield);
  ASSERT_EQ(shield->listFragment.size(), 3u);
  Ref<BotNetwork> hub = shield->botNetwork;
  struct Case {
    int layout;
    int shown;  // -1: none
    // Points at the script's own list rather than a copy, so the shield must outlive the table.
    const std::vector<Ref<Transform>>* points;
    Vector3 bar;
  };
  // Layout 1 comes back after 0 and 2, so a switch must also hide what the previous one showed.
  // The out-of-range 5 follows layout 1, so finding layout 2's points and bar there proves they
  // were set, not left over. With shown at -1 no index matches and every fragment must be hidden.
  const Case cases[] = {
      {1, 1, &shield->listFireAissistPosion1, FragmentShieldScript::kHealthBar1},
      {0, 0, &shield->listFireAissistPosion0, FragmentShieldScript::kHealthBar0},
      {2, 2, &shield->listFireAissistPosion2, FragmentShieldScript::kHealthBar2},
      {1, 1, &shield->listFireAissistPosion1, FragmentShieldScript::kHealthBar1},
      {5, -1, &shield->listFireAissistPosion2, FragmentShieldScript::kHealthBar2},
      {-1, -1, &shield->listFireAissistPosion2, FragmentShieldScript::kHealthBar2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    shield->ShowFragmentShield(c.layout);
    for (size_t i = 0; i < shield->listFragment.size(); ++i)
      EXPECT_EQ(shield->listFragment[i]->ActiveSelf(), static_cast<int>(i) == c.shown) << "fragment " << i;
    // Two empty lists would compare equal, so the expected one must hold something.
    ASSERT_FALSE(c.points->empty());
    EXPECT_EQ(hub->fireAssistCheckPos, *c.points);
    EXPECT_EQ(shield->healthBar->LocalPosition(), c.bar);
  }
}

TEST_F(SpecialEnemiesTest, ADyingShieldBurstsOncePerFragmentAndItsWreckLandsOnTheNearestGround) {
  struct Case {
    float height;
    bool onGround;  // ground within 5 m of the shield
  };
  // At height 2 the wreck drops to y = 0; at height 9 the ground is out of reach and the wreck
  // stays at 9.
  for (const Case c : {Case{2, true}, Case{9, false}}) {
    SCOPED_TRACE(c.height);
    Ref<FragmentShieldScript> shield = Shield({30, 0, 36});
    ASSERT_TRUE(shield);
    Ref<BotNetwork> hub = shield->botNetwork;
    // A second life of the same object listens once, not twice, and shows no wreck.
    shield->Step2->SetActive(true);
    // Switching the object off and on starts the second life. Step2 was turned on beforehand so
    // that the reset has something to hide.
    hub->GetGameObject()->SetActive(false);
    hub->GetGameObject()->SetActive(true);
    EXPECT_FALSE(shield->Step2->ActiveSelf());
    RunSeconds(0.2f);
    const Vector3 at{30, c.height, 36};
    // The 70 degree yaw gives the wreck's identity rotation check below something to detect.
    hub->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 70, 0));
    shield->ShowFragmentShield(1);
    // The two cases' points lie 7 units apart, so bursts from the first cannot be counted in the
    // second.
    ASSERT_EQ(Bursts(at), 0);
    Kill(hub);
    // The kill's slow motion would stretch the next case's waits.
    Time::SetTimeScale(1);
    // One burst for each of the three fragments, though layout 1 shows just one of them.
    EXPECT_EQ(Bursts(at), 3);
    for (const Ref<GameObject>& fragment : shield->listFragment) EXPECT_FALSE(fragment->ActiveSelf());
    ASSERT_TRUE(shield->Step2->ActiveInHierarchy());
    const Vector3 wreck = shield->Step2->GetTransform()->Position();
    EXPECT_NEAR(Vector3::Distance(Flat(wreck), Flat(at)), 0, 0.5f);
    EXPECT_NEAR(wreck.y, c.onGround ? 0 : c.height, 0.3f);
    EXPECT_EQ(shield->Step2->GetTransform()->Rotation(), Quaternion::Identity());
  }
}

TEST_F(SpecialEnemiesTest, TheCarrierSweepsFromEitherSideToAheadOfThePlayerAndTheBossAppearsWhereItBlewUp) {
  ASSERT_TRUE(PlayerManager::myPlayer);
  const Ref<Transform> player = PlayerManager::myPlayer->Root();
  const Vector3 from = player->Position(), facing = Flat(player->Forward()).Normalized();
  std::vector<Ref<SetupBeforeAppearing>> runs;
  bool left = false, right = false;
  // The side can differ from run to run, so carriers are spawned until both have been seen. If the
  // sides were equally likely, twelve runs would miss one about once in 2048 tries.
  for (int i = 0; i < 12 && !(left && right); ++i) {
    Ref<BotNetwork> carrier = SpawnOne(Manager(), kBossCarrier);
    ASSERT_TRUE(carrier);
    auto run = carrier->GetComponent<SetupBeforeAppearing>();
    ASSERT_TRUE(run);
    // Every carrier is kept, since all of them go on to blow up and are checked together below.
    runs.push_back(run);
    const Vector3 start = carrier->GetTransform()->Position();
    EXPECT_NEAR(Vector3::Distance(Flat(start), Flat(from)), run->distance, 0.01f);
    EXPECT_NEAR(start.y, from.y + run->height, 0.01f);
    const float bearing = Vector3::SignedAngle(facing, Flat(start - from), Vector3::Up());
    EXPECT_NEAR(std::abs(bearing), run->angle, 0.05f);
    (bearing < 0 ? left : right) = true;
    // The end point depends on the player and the run height, not on the side, so all runs share
    // it.
    EXPECT_NEAR(Vector3::Distance(run->endDestination, from + facing * 100 + Vector3(0, run->height, 0)), 0, 0.01f);
    // A dot product above 0.999 means the nose is within about 2.6 degrees of the line to the end
    // point.
    EXPECT_GT(Vector3::Dot(carrier->GetTransform()->Forward(), (run->endDestination - start).Normalized()), 0.999f);
  }
  EXPECT_TRUE(left && right) << "both sides in " << runs.size() << " runs";
  // The rotor turns 50 degrees a frame about its own z axis.
  const Ref<Transform> rotor = runs.front()->rotabody;
  const Quaternion before = rotor->LocalRotation();
  engine.Step();
  EXPECT_NEAR(Quaternion::Angle(before, rotor->LocalRotation()), 50, 0.01f);
  // The angle alone would also pass for a turn about x, but that would leave the right vector
  // where it was.
  EXPECT_NEAR(Vector3::Angle(before * Vector3::Right(), rotor->LocalRotation() * Vector3::Right()), 50, 0.01f);

  // The two waits bracket the blast: carriers are still active after 3.8 s and gone 0.3 s later.
  RunSeconds(3.8f);
  for (const auto& run : runs) EXPECT_TRUE(run->botNet->GetGameObject()->ActiveSelf());
  RunSeconds(0.3f);
  Time::SetTimeScale(1);  // after the kills' slow motion
  for (const auto& run : runs) {
    EXPECT_FALSE(run->botNet->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(run->botNet->Dead);
    // The boss comes a moment after the blast, so it must still be absent here and present after
    // the next 0.2 s.
    EXPECT_FALSE(run->mechBossNet);
  }
  RunSeconds(0.2f);
  for (const auto& run : runs) {
    ASSERT_TRUE(run->mechBossNet);
    EXPECT_EQ(run->mechBossNet->Kind()->Id, 11) << "the first carried unit only";
  }
  // It stands where its carrier blew up once the bot manager's spawn wait has passed.
  ASSERT_TRUE(RunUntil(
      [&] {
        // The boss object exists before it is active, so its place is read only once every one is
        // shown.
        return std::all_of(runs.begin(), runs.end(),
                           [](const auto& run) { return run->mechBossNet->GetGameObject()->ActiveInHierarchy(); });
      },
      5));
  for (const auto& run : runs) {
    // Heights are left out because the end point hangs at the carrier's run height.
    EXPECT_NEAR(Vector3::Distance(Flat(run->mechBossNet->GetTransform()->Position()), Flat(run->endDestination)), 0,
                0.5f);
  }
  // One boss for each run, and nothing else of what the carriers hold.
  int bosses = 0;
  // The first run's end point serves for all, as they share it; a count above the number of runs
  // would mean extra units.
  for (const Ref<BotNetwork>& b : LiveBots())
    bosses += Vector3::Distance(Flat(b->GetTransform()->Position()), Flat(runs.front()->endDestination)) < 1;
  EXPECT_EQ(bosses, static_cast<int>(runs.size()));
  EXPECT_EQ(Living(12), 0);
}

TEST_F(SpecialEnemiesTest, ACarrierWithoutAnyUnitBlowsUpAndBringsNoBoss) {
  Ref<BotNetwork> carrier = SpawnOne(Manager(), kEmptyCarrier);
  ASSERT_TRUE(carrier);
  auto run = carrier->GetComponent<SetupBeforeAppearing>();
  // Checks the premise first: the list exists but is empty.
  ASSERT_TRUE(run->listBotID && run->listBotID->empty());
  // Passes the same 4.1 s blast window as the boss carrier, then waits 0.3 s, longer than the 0.2
  // s in which a boss would have been created.
  RunSeconds(4.1f);
  Time::SetTimeScale(1);
  RunSeconds(0.3f);
  EXPECT_TRUE(carrier->Dead);
  EXPECT_FALSE(run->mechBossNet);
  // Looks at the live bots as well, so a unit spawned without being stored in mechBossNet would
  // still be noticed.
  for (const Ref<BotNetwork>& b : LiveBots())
    EXPECT_GT(Vector3::Distance(Flat(b->GetTransform()->Position()), Flat(run->endDestination)), 1) << b->Id();
}

}  // namespace
}  // namespace enemies_test
