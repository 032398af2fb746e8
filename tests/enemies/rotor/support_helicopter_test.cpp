// The player's support helicopter: a call of the supporter spawns friendly helicopters that split
// their height band, fly from spot to spot behind the player, leave for the map's out position
// before their time is up and are hidden when it is; its gun's choice of targets, its bursts'
// damage, its rockets' heading test, and the bobbing that comes to rest; and the helicopter that
// chooses its own target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "../../battle/ModeFixture.h"
#include "../SeatedPlayer.h"
#include "battle/flow/StateController.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/HeliSMove.h"
#include "enemies/air/HeliSTurret.h"
#include "enemies/air/HeliSupportMove.h"
#include "enemies/registry/EnemyModels.h"
#include "enemies/rotor/RotorTemplates.h"
#include "engine/nav/NavMeshAgent.h"

namespace enemies_test {
namespace {

using namespace battle_test;

constexpr int32_t kHeli = 80;
constexpr int32_t kDamage = 40;

// The helicopter's statistics, and the helicopter supporter (id 3) of `time` seconds whose call
// brings `count` of them, each gun hit dealing kDamage.
void EquipHelicopter(Korvane::ConfigData::GameConfig& config, ExtendedPlayerData& player, float time, int count) {
  auto heli = FixtureRifleman();
  heli->Id = kHeli;
  heli->BotName = "SupportHelicopter";
  heli->Model = SupportHelicopterTemplate::kModel;
  heli->Type = 6;
  heli->health = 500;
  heli->moveSpeed = 0;
  heli->TimeSpawn = 0;
  config.BotStats->push_back(heli);
  auto entry = FixtureSpawn(kHeli, count);
  entry->FriendCount = count;
  auto attribute = New<BM::SupporterAttribute>();
  attribute->Amount = 2;
  attribute->Cooldown = 5;
  attribute->Time = time;
  attribute->Damage = kDamage;
  attribute->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({entry});
  auto step = New<BM::SupporterUpgradeInfo>();
  step->SupporterAttribute = attribute;
  auto supporter = New<BM::Supporter>();
  supporter->Id = 3;
  supporter->LevelUnlock = 0;
  supporter->UpgradeInfos = NewList<Ref<BM::SupporterUpgradeInfo>>({step});
  config.Supporters = NewList<Ref<BM::Supporter>>({supporter});
  player.SupporterDatas = NewList<Ref<BM::SupporterData>>({New<BM::SupporterData>()});
  (*player.SupporterDatas)[0]->Id = 3;
}

// The bearing of a point around the player, clockwise from the player's facing, 0 to 360.
float BearingFromPlayer(Vector3 point) {
  const Ref<Transform> player = TUtilities::TargetTrans();
  const Vector3 d = point - player->Position();
  const float world = std::atan2(d.x, d.z) * 57.29578f;
  float bearing = std::fmod(world - player->Root()->EulerAngles().y, 360.0f);
  return bearing < 0 ? bearing + 360 : bearing;
}

class HelicopterCallTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    RegisterEnemyTemplates();
    EquipHelicopter(*config, *player, 45, 2);
  }
  std::vector<Ref<BotNetwork>> Helicopters() const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : Manager()->Bots)
      if (b && b->Kind() && b->Kind()->Id == kHeli) out.push_back(b);
    return out;
  }
};

TEST_F(HelicopterCallTest, ACallBringsTwoFriendlyHelicoptersThatSplitTheBandMoveBehindThePlayerLeaveAndAreHidden) {
  StartModeBattle();
  engine.RunFrames(5);
  Ref<UIShoreHold> panel = Component::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(panel);
  const float called = Time::TimeSinceStart();
  panel->HelicopterSupportClicked();
  const std::vector<Ref<BotNetwork>> helis = Helicopters();
  ASSERT_EQ(helis.size(), 2u);
  std::vector<Ref<HeliSupportMove>> flights;
  for (const Ref<BotNetwork>& h : helis) {
    EXPECT_TRUE(h->Kind()->IsFriend);
    EXPECT_TRUE(h->GetGameObject()->ActiveInHierarchy());
    flights.push_back(h->GetComponent<HeliSupportMove>());
    ASSERT_TRUE(flights.back());
    EXPECT_FLOAT_EQ(flights.back()->timeSupport, 45);
  }

  // Two in the air share the band: 15 to 20 for the first, 30 to 35 for the second.
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(flights[0]->minHight, 15);
  EXPECT_FLOAT_EQ(flights[0]->maxHight, 20);
  EXPECT_FLOAT_EQ(flights[1]->minHight, 30);
  EXPECT_FLOAT_EQ(flights[1]->maxHight, 35);

  // Until it leaves, each moves on to a new spot behind the player, in its band, 50 degrees or more
  // round from the last, when it comes within 2 of its spot or 15 s after the last change.
  const Vector3 player = TUtilities::TargetTrans()->Position();
  struct Track {
    Vector3 spot, before;
    float since = 0;
    int changes = 0;
  };
  std::vector<Track> tracks(2);
  for (size_t i = 0; i < 2; ++i) tracks[i] = {flights[i]->destinationPos, flights[i]->GetTransform()->Position(), 0.5f};
  while (!flights[0]->Leaving() && Time::TimeSinceStart() - called < 26) {
    engine.Step();
    const float now = Time::TimeSinceStart() - called;
    for (size_t i = 0; i < 2; ++i) {
      const HeliSupportMove& f = *flights[i];
      Track& t = tracks[i];
      if (f.destinationPos != t.spot && !f.Leaving()) {
        const bool reached = Vector3::Distance(t.before, t.spot) < 2;
        EXPECT_TRUE(reached || now - t.since >= 15 - kFrame) << i << " at " << now;
        EXPECT_GE(std::abs(BearingFromPlayer(f.destinationPos) - BearingFromPlayer(t.spot)), 50 - 0.05f) << i;
        EXPECT_GE(f.destinationPos.y - player.y, f.minHight - 1e-3f) << i;
        EXPECT_LE(f.destinationPos.y - player.y, f.maxHight + 1e-3f) << i;
        t = {f.destinationPos, {}, now, t.changes + 1};
      }
      const float bearing = BearingFromPlayer(f.destinationPos);
      ASSERT_GE(bearing, 120 - 0.05f) << i;
      ASSERT_LE(bearing, 240 + 0.05f) << i;
      t.before = f.GetTransform()->Position();
    }
  }
  for (const Track& t : tracks) EXPECT_GE(t.changes, 1);

  // 20 s before the end the gun goes off and the helicopters make for the out position.
  ASSERT_TRUE(RunUntil([&] { return flights[0]->Leaving(); }, 11));
  EXPECT_NEAR(Time::TimeSinceStart() - called, 25, 0.05f);
  for (const Ref<HeliSupportMove>& f : flights) {
    EXPECT_FALSE(f->heliSTurret->isRotaTurret);
    EXPECT_NEAR(Vector2::Distance({f->destinationPos.x, f->destinationPos.z}, {player.x, player.z}), 1000, 1);
    EXPECT_NEAR(f->destinationPos.y - player.y, 50, 1e-2f);
  }
  RunSeconds(5);
  EXPECT_GT(flights[0]->moveSpeed, 10) << "it speeds up as it leaves";

  // At the end of the supporter's time the bot manager hides them.
  ASSERT_TRUE(RunUntil([&] { return !helis[0]->GetGameObject()->ActiveSelf(); }, 16));
  EXPECT_NEAR(Time::TimeSinceStart() - called, 45, 0.1f);
  engine.Step();
  for (const Ref<BotNetwork>& h : helis) EXPECT_FALSE(h->GetGameObject()->ActiveSelf());
}

// A helicopter standing still above the fixture map, its gun on, with riflemen standing below.
class HeliGunTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    RegisterEnemyTemplates();
    EquipHelicopter(*config, *player, 65, 1);
    Stats(11).health = 100000;
    for (const Ref<BM::FightRoundConfig>& round : *Level()->FightRounds)
      round->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
    StartBattle();
    SeatPlayerOnTurret();
  }
  // The helicopter at `at` facing +z, its flight stopped and its gun on.
  Ref<HeliSTurret> Helicopter(Vector3 at, bool rockets = false) {
    if (rockets) {
      auto ring = New<BM::RadiusDamageArea>();
      ring->Radius = 3;
      ring->PVEDamage = 100;
      Stats(kHeli).AmmoAttribute = New<BM::AmmoAttribute>();
      Stats(kHeli).AmmoAttribute->Cooldown = 1;
      Stats(kHeli).AmmoAttribute->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({ring});
    }
    auto list = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kHeli, 1)});
    (*list)[0]->FriendCount = 1;
    std::vector<Ref<BM::EnemyStats>> all = Manager()->GetAllStat(list);
    std::vector<Ref<BotNetwork>> made =
        Manager()->SpawnBotCore(all, list, NewList<Vector3>({at}), BotManager::SpawnType::None, {}, true, 2);
    if (made.empty()) return nullptr;
    heli = made.front();
    heli->GetComponent<HeliSupportMove>()->SetEnabled(false);
    heli->GetComponentInChildren<HeliSFloatBody>()->SetEnabled(false);
    heli->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    engine.Step();
    Ref<HeliSTurret> gun = heli->GetComponentInChildren<HeliSTurret>();
    gun->SettingAttack(true);
    return gun;
  }
  // A rifleman that stays where it is put.
  Ref<Transform> Soldier(Vector3 at) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), 11, at);
    if (!bot) return nullptr;
    bot->state->aiActive = false;
    if (auto agent = bot->GetComponent<NavMeshAgent>()) agent->SetIsStopped(true);
    bot->GetTransform()->SetPosition(at);
    return bot->legal;
  }
  Ref<BotNetwork> heli;
};

TEST_F(HeliGunTest, TheGunPrefersALoneSoldierNeverOneTooCloseAndEachWeaponPassesOverTheOthersTarget) {
  Ref<HeliSTurret> gun = Helicopter({40, 30, 10});
  ASSERT_TRUE(gun);
  using T = HeliSTurret::FindTargetType;
  // 31.6 from the helicopter: inside its band's top 25 x 1.4.
  Soldier({40, 0, 20});
  EXPECT_FALSE(gun->FindTarget(T::Gun)) << "a soldier within 35 is never chosen";
  EXPECT_FLOAT_EQ(gun->attackRange, 35);
  // Ahead and below, within 10 degrees of the heading: a pair 3 apart, then one alone.
  Ref<Transform> pairA = Soldier({37, 0, 60});
  Ref<Transform> pairB = Soldier({34, 0, 60});
  EXPECT_EQ(gun->FindTarget(T::Gun), pairB) << "only grouped ones: the last in list order";
  Ref<Transform> lone = Soldier({46, 0, 60});
  EXPECT_EQ(gun->FindTarget(T::Gun), lone);
  // Rockets take the first that passes, passing over the gun's target; the gun passes over theirs.
  EXPECT_EQ(gun->FindTarget(T::Bazoka), pairA);
  gun->target = pairA;
  EXPECT_EQ(gun->FindTarget(T::Bazoka), pairB);
  gun->target = nullptr;
  gun->targetBazoka = lone;
  EXPECT_EQ(gun->FindTarget(T::Gun), pairB);
}

TEST_F(HeliGunTest, BurstsOfFourShotsDealTheSupportersDamageToTheTarget) {
  Ref<HeliSTurret> gun = Helicopter({40, 30, 10});
  ASSERT_TRUE(gun);
  Ref<Transform> soldier = Soldier({40, 0, 50});
  Ref<BotNetwork> bot = soldier->GetComponentInParent<BotNetwork>();
  const int start = bot->Health;
  std::vector<float> bursts;
  bool shown = false;
  for (int f = 0; f < static_cast<int>(10 / kFrame); ++f) {
    engine.Step();
    if (gun->BurstRunning() && !shown) bursts.push_back(Time::TimeSinceStart());
    shown = gun->BurstRunning();
  }
  EXPECT_EQ(gun->target, soldier);
  ASSERT_GE(bursts.size(), 2u);
  for (size_t i = 1; i < bursts.size(); ++i) EXPECT_GE(bursts[i] - bursts[i - 1], 3 - 1e-3f) << "bursts 3 s apart";
  const int lost = start - bot->Health;
  EXPECT_GT(lost, 0);
  EXPECT_EQ(lost % kDamage, 0) << "each hit is the supporter's damage";
  EXPECT_LE(lost, 4 * kDamage * static_cast<int>(bursts.size()));
}

TEST_F(HeliGunTest, ARocketGoesOnlyToATargetBelowWithinTenDegreesOfTheHeading) {
  struct Row {
    Vector3 soldier;
    bool fired;
  };
  for (const Row& row : {Row{{40, 0, 60}, true}, Row{{80, 0, 50}, false}}) {
    Ref<HeliSTurret> gun = Helicopter({40, 30, 10}, true);
    ASSERT_TRUE(gun);
    EXPECT_TRUE(gun->fireRocket);
    EXPECT_FLOAT_EQ(gun->rocketattackDelay, 1);
    Ref<Transform> soldier = Soldier(row.soldier);
    bool fired = false;
    for (int f = 0; f < static_cast<int>(3 / kFrame) && !fired; ++f) {
      engine.Step();
      for (const Ref<RocketMove>& r : Component::FindObjectsOfType<RocketMove>())
        fired |= r->GetGameObject()->ActiveInHierarchy() && r->target == soldier;
    }
    EXPECT_EQ(fired, row.fired) << row.soldier.x;
    if (!row.fired) {
      EXPECT_NEAR(gun->rocketCountTime, gun->rocketattackDelay - 0.5f, 0.6f) << "tried again 0.5 s on";
    }
    Manager()->KillAll();
    RunSeconds(1);
  }
}

TEST_F(HeliGunTest, TheBodyBobsAboutItsRestAndComesToRestWhenAsked) {
  Ref<HeliSTurret> gun = Helicopter({40, 30, 10});
  ASSERT_TRUE(gun);
  Ref<HeliSFloatBody> body = heli->GetComponentInChildren<HeliSFloatBody>();
  body->SetEnabled(true);
  RunSeconds(1);
  const Vector3 away = body->GetTransform()->LocalPosition();
  EXPECT_GT(Vector3::Distance(away, {0, -3.2f, 0}), 1e-3f);
  EXPECT_LE(Vector3::Distance(away, {0, -3.2f, 0}), 2 * body->rotaRange + 1e-3f);
  body->stopFloat = true;
  ASSERT_TRUE(RunUntil([&] { return !body->Enabled(); }, 9));
  EXPECT_LT(Vector3::Distance(body->GetTransform()->LocalPosition(), {0, -3.2f, 0}), 1e-2f);
}

TEST_F(HeliGunTest, EachNewSpotStepsAtLeastFiftyDegreesAndStaysInTheBandBehindThePlayer) {
  Ref<HeliSTurret> gun = Helicopter({40, 30, 10});
  ASSERT_TRUE(gun);
  Ref<HeliSupportMove> flight = heli->GetComponent<HeliSupportMove>();
  flight->player = TUtilities::TargetTrans();
  float last = flight->oldAnggle;
  for (int i = 0; i < 50; ++i) {
    flight->GetNewDestination();
    EXPECT_GE(std::abs(flight->oldAnggle - last), 50 - 1e-3f) << i;
    EXPECT_GE(flight->oldAnggle, 120 - 1e-3f) << i;
    EXPECT_LE(flight->oldAnggle, 240 + 1e-3f) << i;
    EXPECT_NEAR(BearingFromPlayer(flight->destinationPos), flight->oldAnggle, 0.05f) << i;
    last = flight->oldAnggle;
  }
}

TEST_F(HeliGunTest, ASelfTargetingHelicopterTakesAnEnemyBeyondTheGroundAheadAndFiresOneSecondBurstsEveryTwo) {
  Soldier({40, 0, 40});  // nearer than the ground 30 degrees ahead
  Ref<Transform> far = Soldier({40, 0, 90});
  Ref<GameObject> self = GameObject::Create("SelfTargetingHeli");
  self->GetTransform()->SetPosition({40, 30, 10});
  self->SetActive(false);
  Ref<HeliSMove> heli = self->AddComponent<HeliSMove>();
  heli->layerGround = 1 << 0;
  heli->layerHit = (1 << 0) | (1 << 9);
  heli->muzzle = GameObject::Create("Muzzle", self->GetTransform())->GetTransform();
  heli->muzzle->GetGameObject()->SetActive(false);
  self->SetActive(true);
  engine.Step();
  EXPECT_NEAR(heli->attackRange, 60, 0.5f);
  EXPECT_EQ(heli->target, far);
  EXPECT_GE(Vector3::Distance(heli->randomPos, {40, 30, 10}), 60 - 1e-3f);
  std::vector<std::pair<float, bool>> changes;
  bool shown = false;
  const float start = Time::TimeSinceStart();
  for (int f = 0; f < static_cast<int>(6.5f / kFrame); ++f) {
    engine.Step();
    if (heli->muzzle->GetGameObject()->ActiveSelf() != shown) {
      shown = !shown;
      changes.emplace_back(Time::TimeSinceStart() - start, shown);
    }
  }
  // Shown after 3 s of holding the target, for 1 s, then again a second later.
  ASSERT_GE(changes.size(), 3u);
  const float at[] = {3, 4, 5};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(changes[i].first, at[i], 3 * kFrame) << i;
    EXPECT_EQ(changes[i].second, i % 2 == 0) << i;
  }
}

}  // namespace
}  // namespace enemies_test
