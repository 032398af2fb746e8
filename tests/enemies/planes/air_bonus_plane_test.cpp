// The bonus plane: how many come in a round and when, one at a time; a new round drops the planes
// still due; the effect its downing grants and how long it lasts; the circuit of a plane that is
// not shot down; the report; and the effect on the player's shots.
#include <algorithm>
#include <set>

#include "../../battle/RigFixture.h"
#include "../AirFixture.h"
#include "battle/hud/IconBulletEffect.h"
#include "config/serializer/AnyObject.h"
#include "enemies/air/AircraftBulletEffectManager.h"
#include "enemies/air/Aircraft_SkyrookMove.h"
#include "engine/io/Network.h"
#include "engine/ui/Canvas.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace enemies_test {
namespace {

using Manager_t = AircraftBulletEffectManager;
using IntPair = AircraftBulletEffectManager::IntPair;

// The fixture registers the plane's kind under this id, and Planes() picks bonus planes out of the
// live bots by it, so the two must agree.
constexpr int32_t kSkyrook = 170;

// What the manager announced of its effects, in order.
struct EffectLog {
  std::vector<bool> events;
  void OnEffect(bool on) { events.push_back(on); }
};

// Builds the manager with a canvas group and three icons of its own, and adds the plane's kind to
// the battle's bot data. The tests drive it through OnNewRound, SpawmAirCraft or OnShowEffect and
// read show, kill, CurrentEffect and the log.
class BonusPlaneTest : public AirFixture {
 protected:
  // The base fixture has to run first, because the config and the client used below are its
  // members. The kind is in BotStats before a test asks for a plane, and the closing frame lets
  // the new components begin their life before the test body acts on them.
  void SetUp() override {
    AirFixture::SetUp();
    auto plane = FixtureRifleman();
    plane->Id = kSkyrook;
    plane->BotName = "enemy_skyrook";
    plane->Model = "enemy_skyrook";
    plane->Type = 9;
    plane->health = 100;
    plane->moveSpeed = 0;
    plane->TimeSpawn = 0;
    config->BotStats->push_back(plane);
    // A fight config that is already there is kept; only an empty one is filled with the fixture's
    // level.
    if (client && !client->myFightConfig) client->myFightConfig = Level();
    Ref<GameObject> object = GameObject::Create("BonusPlanes");
    hud = object->AddComponent<CanvasGroup>();
    for (int i = 0; i < 3; ++i)
      icons.push_back(
          GameObject::Create("Icon" + std::to_string(i), object->GetTransform())->AddComponent<IconBulletEffect>());
    bonus = object->AddComponent<Manager_t>();
    bonus->canvasGroup = hud;
    bonus->bulletEffectIcon = icons;
    // The manager keeps a binding to `log`, a member of this fixture, so the binding has to be
    // taken off again before the fixture goes away.
    bonus->OnEffect.AddListener(VelmorFW::EventDriven::Bind<&EffectLog::OnEffect>(&log));
    engine.Step();
  }
  void TearDown() override {
    // The binding is built anew from the same method and object rather than kept from SetUp, so
    // removal relies on equal bindings comparing equal. It comes before the base teardown, while
    // the manager is still there.
    bonus->OnEffect.RemoveListener(VelmorFW::EventDriven::Bind<&EffectLog::OnEffect>(&log));
    AirFixture::TearDown();
  }

  // The live bonus planes of the battle.
  std::vector<Ref<BotNetwork>> Planes() const {
    // Built afresh on each call, so a plane that was shot down or has left drops out of the next
    // result. A bot without a kind is passed over before its id is read.
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == kSkyrook) out.push_back(b);
    return out;
  }
  // Round 0 with one kill goal of `goal`.
  void RoundGoal(int goal) { (*Level()->FightRounds)[0]->BotKilled = NewMapFrom({{0, goal}}); }
  static Map<int32_t, int32_t> NewMapFrom(std::vector<std::pair<int32_t, int32_t>> entries) {
    auto m = NewMap<int32_t, int32_t>();
    for (auto [k, v] : entries) m->Set(k, v);
    return m;
  }

  Ref<Manager_t> bonus;
  Ref<CanvasGroup> hud;
  std::vector<Ref<IconBulletEffect>> icons;
  EffectLog log;
};

TEST_F(BonusPlaneTest, ARoundGetsFromGoalOverXTowardsGoalOverYPlanes) {
  struct Case {
    const char* name;
    int goal;
    IntPair divisors;
    int least, most;
  };
  // The draw includes goal / x but stops short of goal / y, in whole numbers. For 60 with (4, 12)
  // that is 15 down to, but not including, 5, so 6 is the least. For 10 the quotients are 2 and 0,
  // which leaves 2 and 1. A goal of 3 gives 0 for both.
  const Case cases[] = {
      {"goal 60 with (4, 12): 15 down to 6", 60, {4, 12}, 6, 15},
      {"goal 10 with (4, 12): 2 down to 1", 10, {4, 12}, 1, 2},
      {"a goal below both divisors gives none", 3, {4, 12}, 0, 0},
      {"a zero divisor gives none", 60, {0, 12}, 0, 0},
      {"a negative divisor gives none", 60, {4, -3}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts are random, so each row gathers the distinct results of 400 draws. The smallest
    // and largest give the ends of the range, and the size shows that no value between them is
    // left out: 15 - 6 + 1 = 10 for the first row.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(Manager_t::DrawPlaneCount(c.goal, c.divisors));
    EXPECT_EQ(*seen.begin(), c.least);
    EXPECT_EQ(*seen.rbegin(), c.most);
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.most - c.least + 1));
  }
}

TEST_F(BonusPlaneTest, PlanesComeFromTheWindowsStartAtLeastTheGapApartAndNeverAfterItsEnd) {
  // The times are random too, so the limits are checked over many plans instead of one exact plan.
  for (int draw = 0; draw < 200; ++draw) {
    const std::vector<float> times = Manager_t::PlanSpawnTimes(4, {20, 180}, 5);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), 20);
    EXPECT_LE(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) {
      // The step is |180 - 20| / 4 = 40.
      EXPECT_GE(times[i] - times[i - 1], 5);
      // A pause is at most the step plus the gap, 40 + 5. Even with three of the longest pauses
      // the fourth plane is due at 20 + 3 x 45 = 155, inside the window.
      EXPECT_LE(times[i] - times[i - 1], 45);
      EXPECT_LE(times[i], 180);
    }
  }
  // Late in a short window the later planes are dropped.
  const std::vector<float> crowded = Manager_t::PlanSpawnTimes(10, {20, 30}, 6);
  // Here the step is |30 - 20| / 10 = 1 and the gap 6, so pauses are 6 to 7 s. The second plane is
  // due at 26 to 27, the third at 32 or later, past the end at 30. The count is therefore exact
  // although the times are random.
  EXPECT_EQ(crowded.size(), 2u);
  EXPECT_TRUE(Manager_t::PlanSpawnTimes(0, {20, 180}, 5).empty());
}

TEST_F(BonusPlaneTest, TheDrawnValueChoosesTheEffectByTheWeights) {
  // The two limits belong to different neighbours: 1 still gives Break, while 2 already gives
  // Fire. Electric has what lies between them.
  const std::pair<float, BulletEffect> cases[] = {{0, BulletEffect::Break},       {1, BulletEffect::Break},
                                                  {1.5f, BulletEffect::Electric}, {1.99f, BulletEffect::Electric},
                                                  {2, BulletEffect::Fire},        {3, BulletEffect::Fire}};
  for (auto [r, expected] : cases) EXPECT_EQ(bonus->EffectOfDraw(r), expected) << r;
}

TEST_F(BonusPlaneTest, APlaneDueWhileAnotherFliesComesOnTheFirstRetryAfterItIsShotDown) {
  // A goal of 60 with divisors (30, 30) gives exactly 2 planes: at 20 s, then 21 to 27 s.
  RoundGoal(60);
  // 60 / 30 is 2 at both ends of the range, so the draw has nothing to choose and the test can
  // count on a second plane.
  bonus->SpawnRangeByBotKill = {30, 30};
  bonus->TimeSpawnRange = {20, 30};
  bonus->minSpawmDelayTime = 1;
  bonus->OnNewRound(0);
  EXPECT_EQ(hud->Alpha(), 1);
  // The two runs bracket the window's start: nothing at 19.9 s, the first plane by 20.1 s.
  RunSeconds(19.9f);
  EXPECT_EQ(bonus->show, 0);
  RunSeconds(0.2f);
  ASSERT_EQ(Planes().size(), 1u);
  EXPECT_EQ(bonus->show, 1);
  // This takes the round's clock to about 35 s, beyond the window's end at 30, so the second plane
  // is certainly overdue. It is held back, not dropped, and `show` counts planes that have come,
  // not planes planned.
  RunSeconds(15);
  EXPECT_EQ(Planes().size(), 1u);  // the second waits for the sky to clear
  EXPECT_EQ(bonus->show, 1);
  Planes().front()->BotTakeDamage(true, 1, 10000, false);
  // The waiting plane is tried again at intervals, so it may take up to a second to appear; the
  // limit leaves a few frames on top. The plane shot down no longer counts as live, hence one
  // plane in the sky afterwards.
  ASSERT_TRUE(RunUntil([&] { return bonus->show == 2; }, 1.05f));
  EXPECT_EQ(Planes().size(), 1u);
  EXPECT_EQ(bonus->kill, 1);
}

TEST_F(BonusPlaneTest, ANewRoundDropsThePlanesOfTheLastThatHaveNotCome) {
  RoundGoal(60);
  bonus->TimeSpawnRange = {5, 8};
  bonus->OnNewRound(0);
  // Stops short of the first plane, due at 5 s, so the whole plan is still pending when the next
  // round begins.
  RunSeconds(3);
  RoundGoal(0);
  bonus->OnNewRound(0);
  // 13 s after the first round began its window (5 to 8 s) is long over. A plane left from the old
  // plan would have come by now, since the goal of 0 plans none of its own.
  RunSeconds(10);
  EXPECT_EQ(bonus->show, 0);
  EXPECT_TRUE(Planes().empty());
}

TEST_F(BonusPlaneTest, NoPlaneWhereBulletEffectsAreDeniedOrOnBadData) {
  struct Case {
    const char* name;
    bool deny, tutorial;
    int round;
    IntPair divisors;
    float hudAlpha;
  };
  // The HUD's alpha tells the two kinds of refusal apart: where bullet effects are denied it is
  // hidden, while a bad round or divisor leaves it shown and merely plans no planes.
  const Case cases[] = {
      {"a level that denies bullet effects", true, false, 0, {4, 12}, 0},
      {"the tutorial", false, true, 0, {4, 12}, 0},
      {"a round the level does not have", false, false, 7, {4, 12}, 1},
      {"a negative round", false, false, -1, {4, 12}, 1},
      {"a zero divisor", false, false, 0, {4, 0}, 1},
  };
  RoundGoal(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Level and player are shared by all rows, so each row writes both switches and inherits
    // nothing from the row before.
    Level()->DenySkillBullet = c.deny;
    player->ModeType =
        c.tutorial ? Korvane::ConfigData::Enums::ModeType::Tutorial : Korvane::ConfigData::Enums::ModeType::ShoreHold;
    bonus->SpawnRangeByBotKill = c.divisors;
    bonus->TimeSpawnRange = {0.5f, 2};
    // Half is neither of the expected results, so whichever value is found afterwards was written
    // by OnNewRound.
    hud->SetAlpha(0.5f);
    bonus->OnNewRound(c.round);
    EXPECT_EQ(hud->Alpha(), c.hudAlpha);
    // Outlasts the window of 0.5 to 2 s, so a plane planned by mistake would show up in the count.
    RunSeconds(3);
    EXPECT_EQ(bonus->show, 0);
  }
}

TEST_F(BonusPlaneTest, ShootingThePlaneDownGrantsItsEffectForTheEffectTime) {
  bonus->SpawmAirCraft();
  ASSERT_EQ(Planes().size(), 1u);
  Ref<BotNetwork> bot = Planes().front();
  Ref<Aircraft_SkyrookMove> plane = bot->GetComponent<Aircraft_SkyrookMove>();
  RunSeconds(1);
  // Set by hand after the plane has come, so that the effect granted does not depend on a random
  // draw.
  plane->bulletEffect = BulletEffect::Fire;
  EXPECT_TRUE(plane->liveBody->ActiveSelf());
  bot->BotTakeDamage(true, 1, 10000, false);
  // No frame passes between the hit and these checks: the state, the swap of body and wreck, the
  // grant and the kill count all happen inside the damage call.
  EXPECT_EQ(plane->currentState, Aircraft_SkyrookMove::state::OnDead);
  EXPECT_FALSE(plane->liveBody->ActiveSelf());
  EXPECT_TRUE(plane->deadStep->ActiveSelf());
  EXPECT_FALSE(plane->smokeEffect->ActiveSelf());
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::Fire);
  EXPECT_EQ(bonus->kill, 1);
  EXPECT_EQ(log.events, std::vector<bool>{true});
  // The wreck stays where it was shot.
  const Vector3 at = plane->GetTransform()->Position();
  // 9.8 s and then 0.4 s bracket the effect's 10 s. The wreck must still exist in between, which
  // the assertion on `plane` makes sure of before its position is read.
  RunSeconds(9.8f);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::Fire);
  ASSERT_TRUE(plane);
  EXPECT_LT(Vector3::Distance(at, plane->GetTransform()->Position()), 0.01f);
  RunSeconds(0.4f);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::None);
  EXPECT_EQ(log.events, (std::vector<bool>{true, false}));
}

TEST_F(BonusPlaneTest, WithoutItsIconTheEffectStillEndsAfterItsTime) {
  // With no icons the manager has to end the effect by its own timing; the 10.1 s below lie just
  // past the effect's 10 s.
  bonus->bulletEffectIcon.clear();
  bonus->OnShowEffect(BulletEffect::Electric);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::Electric);
  RunSeconds(10.1f);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::None);
}

TEST_F(BonusPlaneTest, APlaneNotShotDownCirclesPassesBehindAndLeavesWithoutAKill) {
  bonus->SpawmAirCraft();
  ASSERT_EQ(Planes().size(), 1u);
  Ref<BotNetwork> bot = Planes().front();
  Ref<Aircraft_SkyrookMove> plane = bot->GetComponent<Aircraft_SkyrookMove>();
  using S = Aircraft_SkyrookMove::state;
  // Starts with the state the plane was created in, and grows only when the state differs from the
  // last entry, so a leg lasting many frames is listed once.
  std::vector<S> legs{plane->currentState};
  auto track = [&] {
    if (plane && plane->currentState != legs.back()) legs.push_back(plane->currentState);
    return !bot->GetGameObject()->ActiveInHierarchy();
  };
  ASSERT_TRUE(RunUntil(track, 150));
  EXPECT_EQ(legs, (std::vector<S>{S::ToAroundPos, S::ToChangeDirPos, S::ToBeginPos, S::ToBehind, S::ToHidePos}));
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(bonus->show, 1);
  EXPECT_EQ(bonus->kill, 0);
  EXPECT_EQ(bonus->CurrentEffect, BulletEffect::None);
}

TEST_F(BonusPlaneTest, TheReportQueuesTheBattlesPlanesWhileOffline) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // The queue may already hold entries, so the test compares with the earlier length and looks
  // only at the last entry.
  const size_t before = C_LocalDatabaseManager::LogQueue().size();
  bonus->show = 3;
  bonus->kill = 2;
  Future<bool> sent = bonus->UpdateSkyrook();
  bonus->show = 9;  // read once, when the report starts
  sent.Wait();
  EXPECT_TRUE(sent.Result());
  const auto queue = C_LocalDatabaseManager::LogQueue();
  ASSERT_EQ(queue.size(), before + 1);
  auto request = queue.back()->reqData.As<Ref<services_detail::RQ::SkyrookRequestData>>();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->Show, 3);
  EXPECT_EQ(request->Kill, 2);
  EXPECT_EQ(request->Play, 1);
  // Reachability is static and outlives the test; left unreachable, it would put later tests
  // offline.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
}

// ---- the effect on the player's shots

class BonusShotTest : public battle_test::RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    bonus = GameObject::Create("BonusPlanes")->AddComponent<Manager_t>();
    rig = MakeRig();
    manager = MakeManager();
  }
  // Health the rifleman at `at` loses when the player shoots the body of the one at `target`.
  Ref<BotNetwork> Rifleman(Vector3 at) {
    // A fresh record with 1000 health replaces the first kind before the spawn, so the rifleman
    // outlives the shots and the health lost equals the damage done.
    Ref<BM::EnemyStats> fresh = battle_test::FixtureRifleman();
    fresh->health = 1000;
    (*config->BotStats)[0] = fresh;
    return SpawnOne(manager, 11, at);
  }
  // Aims at the child named Body, so the hit is a body hit with its armour. The callers compare
  // health right after the call without stepping the engine: the hit is settled within Fire.
  void ShootBody(const Ref<BotNetwork>& bot) {
    AimAt(rig, bot->GetTransform()->Find("Body")->Position());
    rig->PlayerShooter->Fire(0, weapon, false, 1);
  }

  Ref<Manager_t> bonus;
  Ref<LocalPlayer> rig;
  Ref<BotManager> manager;
};

TEST_F(BonusShotTest, FireAndBreakScaleTheShotBeforeArmour) {
  // 60 a round on the rifleman's body (armour 5): 55 plain.
  struct Case {
    const char* name;
    BulletEffect effect;
    float breakChance;
    int expected;
    bool critical;
  };
  // Armour comes off after scaling: 60 x 1.5 - 5 = 85, whereas scaling the armoured 55 would give
  // 82.5. The chance of 1 in the rows without Break shows that it counts for Break alone.
  const Case cases[] = {
      {"no effect", BulletEffect::None, 1, 55, false},
      {"fire: 1.5 x 60 = 90, then armour", BulletEffect::Fire, 1, 85, false},
      {"a critical break: 1.3 x 60 = 78", BulletEffect::Break, 1, 73, true},
      {"a break that is not critical", BulletEffect::Break, 0, 55, false},
      {"electric alone adds nothing to the hit", BulletEffect::Electric, 1, 55, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bonus->CurrentEffect = c.effect;
    bonus->MutipleDamageRate = c.breakChance;
    // Cleared because the critical row leaves it set, and the next row expects false.
    bonus->isMutipleDamage = false;
    Ref<BotNetwork> bot = Rifleman({0, 0, 12});
    const int before = bot->Health;
    ShootBody(bot);
    EXPECT_EQ(before - bot->Health, c.expected);
    EXPECT_EQ(bonus->isMutipleDamage, c.critical);
    // The next rifleman stands on the same spot, so this one has to be gone before the next shot
    // is aimed there.
    Destroy(bot->GetGameObject());
    engine.Step();
  }
}

TEST_F(BonusShotTest, AnElectricHitReachesTheEnemiesWithinItsRadiusButNotTheOneHit) {
  bonus->CurrentEffect = BulletEffect::Electric;
  Ref<BotNetwork> hit = Rifleman({0, 0, 12});
  // About 2.2 units from the one hit (2 aside, 1 behind), against 9 for the far one: the effect's
  // radius lies between the two.
  Ref<BotNetwork> near = Rifleman({2, 0, 13});
  Ref<BotNetwork> far = Rifleman({9, 0, 12});
  const int hitBefore = hit->Health, nearBefore = near->Health, farBefore = far->Health;
  ShootBody(hit);
  EXPECT_EQ(hitBefore - hit->Health, 55);
  EXPECT_GT(nearBefore - near->Health, 0);
  EXPECT_EQ(far->Health, farBefore);
  // Without the effect the shot stays with the one hit.
  bonus->CurrentEffect = BulletEffect::None;
  // Read again because the electric hit above has already taken some of its health.
  const int nearNow = near->Health;
  ShootBody(hit);
  EXPECT_EQ(near->Health, nearNow);
}

}  // namespace
}  // namespace enemies_test
