// The spider boss and its bomb on the vehicles' map: the legs are bots of their own, the phases
// follow the damage driver's hits, a broken leg starts the endless phase-4 chains, a death leaves
// nothing of the spider running, and the bomb is thrown, crawls and blows up near the player.
#include <algorithm>
#include <map>

#include "../VehiclesFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/mechs/Boss_SpiderEffect.h"
#include "enemies/mechs/Boss_SpiderMove.h"
#include "enemies/mechs/MechTemplates.h"
#include "enemies/mechs/SpiderBombMove.h"

namespace enemies_test {
namespace {

// Counts an object's showings: one per SetActive(true).
class ShowCounter : public Component {
 public:
  int count = 0;

 protected:
  void OnEnable() override { ++count; }
};

constexpr int32_t kSpider = 130, kLeg = 131, kBomb = 132, kSpiderNoBomb = 133;

class SpiderTest : public VehiclesFixture {
 protected:
  static constexpr int kHealth = 4000;

  void SetUp() override {
    VehiclesFixture::SetUp();
    auto spider = FixtureJeep();
    spider->Id = kSpider;
    spider->Model = BossTemplates::kSpider;
    spider->health = kHealth;
    spider->moveSpeed = 6;
    spider->TimeSpawn = 0;
    spider->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>();
    for (const char* name : BossTemplates::kWeakPoints) {
      auto w = New<BM::WeakPointAttribute>();
      w->Name = name;
      w->MaxHealth = 1000;
      w->CurrentHealth = 1000;
      spider->Weaknesses->push_back(w);
    }
    spider->CarryAttributes = Carry({kLeg, kLeg, kBomb});
    spider->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);
    spider->RadiusDamageAreas = spider->AmmoAttribute->RadiusDamageAreas;
    config->BotStats->push_back(spider);
    auto noBomb = FixtureJeep();
    *noBomb = *spider;
    noBomb->Id = kSpiderNoBomb;
    noBomb->CarryAttributes = Carry({kLeg, kLeg});
    config->BotStats->push_back(noBomb);
    for (auto [id, model, health] :
         {std::tuple{kLeg, BossTemplates::kSpiderLeg, 500}, std::tuple{kBomb, BossTemplates::kSpiderBomb, 50}}) {
      auto s = FixtureRifleman();
      s->Id = id;
      s->Model = model;
      s->Type = 4;
      s->health = health;
      s->TimeSpawn = 0;
      s->AmmoAttribute = FixtureBlastAmmo(2, 10, 5, 5);
      config->BotStats->push_back(s);
    }
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  void TearDown() override {
    Spider_Sound_Controller::ResetForTests();
    VehiclesFixture::TearDown();
  }

  static List<Ref<BM::CarryAttribute>> Carry(std::initializer_list<int32_t> ids) {
    auto carry = New<BM::CarryAttribute>();
    carry->Amount = 1;
    carry->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
    for (int32_t id : ids) carry->BotStatConfig->push_back(FixtureSpawn(id, 1));
    return NewList<Ref<BM::CarryAttribute>>({carry});
  }

  // A spider standing in the vehicle house, facing away from the player.
  Ref<Boss_SpiderMove> SpawnSpider(int32_t id = kSpider) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, kStart);
    if (!bot) return {};
    bot->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    // The spawn read its own house on enabling; the test's house replaces it before the legs come.
    bot->GetGameObject()->SetActive(false);
    bot->GetGameObject()->SetActive(true);
    return bot->GetComponent<Boss_SpiderMove>();
  }
  // Runs until the entry (walk, jump, dance) is over: the spider can be hurt.
  bool RunEntry(const Ref<Boss_SpiderMove>& s) {
    return RunUntil([&] { return s->firstJump; }, 5) &&
           RunUntil([&] { return s->botNet->totalDamageScale == 1 && !s->firstJump; }, 40);
  }
  static Vector3 Player() { return PlayerManager::myPlayer->Position(); }
  static void Hit(const Ref<BotNetwork>& bot, int damage) { bot->BotTakeDamage(true, 1, damage, false); }
};

// Counts the times objects of type T become active. A pooled object sent out again within one
// frame is told apart by Key (its path's end for a rocket).
template <class T>
Vector3 Key(const T&) {
  return Vector3::Zero();
}
template <>
Vector3 Key(const RocketMove& r) {
  return r.listPos.empty() ? Vector3::Zero() : r.listPos.back();
}

template <class T>
struct Activations {
  std::map<const T*, Vector3> live;
  std::vector<float> times;
  std::vector<Vector3> keys;  // in the order of the showings
  void Poll(float now) {
    std::map<const T*, Vector3> current;
    for (const Ref<T>& o : EngineObject::FindObjectsOfType<T>()) {
      const Vector3 key = Key(*o);
      current[o.Get()] = key;
      auto seen = live.find(o.Get());
      if (seen == live.end() || !(seen->second == key)) {
        times.push_back(now);
        keys.push_back(key);
      }
    }
    live = std::move(current);
  }
  int Count() const { return static_cast<int>(times.size()); }
  float Last() const { return times.empty() ? -1 : times.back(); }
};

TEST_F(SpiderTest, LegsAreBotsOfTheirOwnAndTheEntryLeavesTheSpiderImmune) {
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s);
  engine.RunFor(0.3f);
  const Ref<BotNetwork>& hub = s->botNet;
  ASSERT_EQ(s->legsBotnet.size(), 2u);
  const char* names[] = {"joint9", "joint19"};
  std::vector<Ref<BotNetwork>> live = LiveBots();
  for (int i = 0; i < 2; ++i) {
    const Ref<BotNetwork>& leg = s->legsBotnet[i];
    ASSERT_TRUE(leg) << "leg " << i;
    EXPECT_NE(leg, hub);
    EXPECT_NE(std::find(live.begin(), live.end(), leg), live.end()) << "the bot manager knows the leg";
    EXPECT_EQ(leg->Kind()->Id, kLeg);
    EXPECT_EQ(leg->GetGameObject()->Name(), names[i]);
    EXPECT_EQ(leg->GetTransform()->Parent(), hub->GetTransform());
    EXPECT_EQ(leg->GetTransform()->LocalPosition(), s->legsTrans[i]->LocalPosition());
    EXPECT_EQ(leg->totalDamageScale, 0);
  }
  EXPECT_EQ(hub->totalDamageScale, 0);
  EXPECT_FALSE(s->evadeSc->Enabled());

  // Walk, jump onto the house's first destination, dance: then the body and the legs can be hurt.
  ASSERT_TRUE(RunEntry(s));
  EXPECT_LT(Flat(s->GetTransform()->Position(), {35, 0, 15}), 3) << "landed on the first destination";
  EXPECT_EQ(hub->totalDamageScale, 1);
  for (const Ref<BotNetwork>& leg : s->legsBotnet) EXPECT_EQ(leg->totalDamageScale, 1);
  EXPECT_TRUE(s->evadeSc->Enabled());
  EXPECT_EQ(s->phaseID, 1);
  EXPECT_TRUE(s->vehicleAction.Contains("RotaToNextDes")) << "the turn cycle begins";
}

struct BandCase {
  const char* name;
  std::vector<int> hits;
  int phase;
  bool turretShown;   // weak point 2, broken by force on entering phase 2
  bool gunsShown;     // weak points 0 and 1, broken by force on entering phase 3
  bool bazookaShown;  // weak point 3, armed once both gun weak points are gone
};

class SpiderBandTest : public SpiderTest, public testing::WithParamInterface<BandCase> {};

TEST_P(SpiderBandTest, HealthBandsSetThePhaseAndBreakTheirWeakPoints) {
  const BandCase& c = GetParam();
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s && RunEntry(s));
  for (int damage : c.hits) {
    Hit(s->botNet, damage);
    engine.RunFor(0.3f);  // the weak points switch 0.2 s after the break
  }
  const Ref<Boss_SpiderEffect>& e = s->effectSc;
  EXPECT_EQ(s->phaseID, c.phase);
  EXPECT_EQ(e->WeakPointShown(Boss_SpiderEffect::kTurret), c.turretShown);
  EXPECT_EQ(s->turretGun->GetGameObject()->ActiveInHierarchy(), c.turretShown) << "the turret goes with its weak point";
  EXPECT_EQ(e->WeakPointShown(Boss_SpiderEffect::kGunLeft), c.gunsShown);
  EXPECT_EQ(e->WeakPointShown(Boss_SpiderEffect::kGunRight), c.gunsShown);
  EXPECT_EQ(e->WeakPointShown(Boss_SpiderEffect::kBazooka), c.bazookaShown);
  EXPECT_EQ(e->isBzkWPActive, c.bazookaShown);
}

INSTANTIATE_TEST_SUITE_P(Bands, SpiderBandTest,
                         testing::Values(BandCase{"above75", {900}, 1, true, true, false},
                                         BandCase{"at75", {1000}, 2, false, true, false},
                                         BandCase{"then25", {1100, 2000}, 3, false, false, true},
                                         BandCase{"straightTo25", {3100}, 3, true, false, true}),
                         [](const testing::TestParamInfo<BandCase>& i) { return std::string(i.param.name); });

TEST_F(SpiderTest, ABrokenLegStartsThePhaseFourChainsThatRestartThemselves) {
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s && RunEntry(s));
  Ref<ShowCounter> flashes = s->muzzles[0]->AddComponent<ShowCounter>();
  Ref<BotNetwork> left = s->legsBotnet[Boss_SpiderMove::kLeftLeg];
  Hit(left, 10000);
  EXPECT_EQ(s->phaseID, 4) << "in phase 1, whatever the spider's health";
  EXPECT_FALSE(s->legsBotnet[Boss_SpiderMove::kLeftLeg]);
  EXPECT_TRUE(s->legsBotnet[Boss_SpiderMove::kRightLeg]);
  EXPECT_FALSE(left->GetGameObject()->ActiveSelf()) << "the broken leg is hidden";
  EXPECT_FALSE(left->GetTransform()->Parent());
  EXPECT_FALSE(s->ator) << "the mover sets no more animation triggers";
  EXPECT_FALSE(s->vehicleAction.Contains("BotMoveAction"));
  EXPECT_FALSE(s->evadeSc->Enabled());
  // The broken leg's piece is thrown off, then mounted at the hip 2 s later.
  const Ref<Boss_SpiderEffect>& e = s->effectSc;
  const Ref<Transform> piece = e->deadSteps[Boss_SpiderEffect::kLeftPiece]->GetTransform();
  EXPECT_TRUE(piece->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(piece->Parent());
  engine.RunFor(2.1f);
  EXPECT_EQ(piece->Parent(), e->deadStepParent);
  EXPECT_EQ(piece->LocalPosition(), Vector3(-1.36f, 0, 1.36f));

  Activations<SpiderBombMove> bombs;
  Activations<RocketMove> rockets;
  float t = 0;
  auto run = [&](float seconds) {
    for (int f = static_cast<int>(seconds / kFrame); f > 0; --f, t += kFrame) {
      engine.Step();
      bombs.Poll(t);
      rockets.Poll(t);
    }
  };
  run(40);
  // Guns every 10 s from 3.2 s on (three bursts each), bombs every 7 s plus the drop.
  EXPECT_GE(flashes->count, 10);
  EXPECT_GE(bombs.Count(), 3 * 4);
  EXPECT_GT(bombs.Last(), 28) << "the bomb chain still runs";
  EXPECT_EQ(rockets.Count(), 0) << "the salvo waits while the turret stands";
  EXPECT_FALSE(s->IsInvoking("SetupSmokeEffect"));

  // The turret's weak point breaks: the bazooka rises, aims at the player, then 10 m above him.
  s->effectSc->OnWeakPointBreak(s->effectSc->weakPointColli[Boss_SpiderEffect::kTurret]->GetTransform());
  run(40);
  EXPECT_GE(rockets.Count(), 2 * 10) << "salvos of 10, each restarting the next";
  EXPECT_GT(rockets.Last(), 60);

  // The second leg: the running loop stops and starts again from its beginning.
  const int flashesBefore = flashes->count, bombsBefore = bombs.Count();
  Hit(s->legsBotnet[Boss_SpiderMove::kRightLeg], 10000);
  EXPECT_FALSE(s->legsBotnet[Boss_SpiderMove::kRightLeg]);
  run(20);
  EXPECT_GT(flashes->count, flashesBefore);
  EXPECT_GT(bombs.Count(), bombsBefore);
  EXPECT_FALSE(s->botNet->Dead);
}

class SpiderDeathTest : public SpiderTest, public testing::WithParamInterface<bool> {};

TEST_P(SpiderDeathTest, NothingOfTheSpiderRunsAfterItsDeath) {
  const bool legBroken = GetParam();
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s && RunEntry(s));
  if (legBroken) {
    Hit(s->legsBotnet[Boss_SpiderMove::kLeftLeg], 10000);
    engine.RunFor(12);  // guns, a drop and the bazooka's retries under way
  } else {
    engine.RunFor(4);  // turning to its next destination, or walking there with its guns
  }
  std::vector<Ref<BotNetwork>> legs;
  for (const Ref<BotNetwork>& leg : s->legsBotnet)
    if (leg) legs.push_back(leg);
  Hit(s->botNet, 100000);
  engine.Step();
  EXPECT_TRUE(s->botNet->Dead);
  EXPECT_EQ(s->RunningCoroutineCount(), 0);
  EXPECT_FALSE(s->IsInvoking());
  EXPECT_TRUE(s->vehicleAction.Empty());
  EXPECT_EQ(s->effectSc->RunningCoroutineCount(), 0);
  for (const Ref<BotNetwork>& leg : s->legsBotnet) EXPECT_FALSE(leg);
  for (const Ref<BotNetwork>& leg : legs) EXPECT_FALSE(leg->GetGameObject()->ActiveSelf()) << "a leg is hidden";

  Activations<SpiderBombMove> bombs;
  Activations<RocketMove> rockets;
  bombs.Poll(0);
  rockets.Poll(0);
  const int bombsAtDeath = bombs.Count(), rocketsAtDeath = rockets.Count();
  for (int f = 0; f < static_cast<int>(20 / kFrame); ++f) {
    engine.Step();
    bombs.Poll(1);
    rockets.Poll(1);
  }
  EXPECT_EQ(bombs.Count(), bombsAtDeath) << "no bomb after death";
  EXPECT_EQ(rockets.Count(), rocketsAtDeath) << "no rocket after death";
}

INSTANTIATE_TEST_SUITE_P(WalkingOrBroken, SpiderDeathTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "InPhase4" : "Walking"; });

struct DropCase {
  const char* name;
  int32_t stats;
  int minBombs, maxBombs;
};

class SpiderDropTest : public SpiderTest, public testing::WithParamInterface<DropCase> {};

// The phase-2 standing attack after a walk: the bomb bay drops 4 to 6 bombs, then a salvo of 15
// and the next walk; a spider without a bomb unit skips the drop and goes on the same way.
TEST_P(SpiderDropTest, APhaseTwoStopDropsBombsThenFiresFifteenAndWalksOn) {
  const DropCase& c = GetParam();
  Ref<Boss_SpiderMove> s = SpawnSpider(c.stats);
  ASSERT_TRUE(s && RunEntry(s));
  Hit(s->botNet, 1100);
  ASSERT_EQ(s->phaseID, 2);
  Activations<SpiderBombMove> bombs;
  Activations<RocketMove> rockets;
  float t = 0;
  // The walk to the next destination, the stop, the attack.
  ASSERT_TRUE(RunUntil(
      [&] {
        t += kFrame;
        bombs.Poll(t);
        rockets.Poll(t);
        return rockets.Count() > 0 && s->vehicleAction.Contains("RotaToNextDes");
      },
      60));
  EXPECT_GE(bombs.Count(), c.minBombs);
  EXPECT_LE(bombs.Count(), c.maxBombs);
  EXPECT_EQ(rockets.Count(), 15);
  if (bombs.Count() > 0) {
    EXPECT_LT(bombs.Last(), rockets.times.front()) << "the bombs come first";
  }
  EXPECT_TRUE(s->evadeSc->Enabled()) << "evasion on again after the salvo";
}

INSTANTIATE_TEST_SUITE_P(BombEntry, SpiderDropTest,
                         testing::Values(DropCase{"WithBombs", kSpider, 4, 6},
                                         DropCase{"WithoutBombUnit", kSpiderNoBomb, 0, 0}),
                         [](const testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

struct BombCase {
  const char* name;
  Vector3 player;            // where the player stands
  float minBlast, maxBlast;  // the bomb's distance to him when it blows up
};

class SpiderBombTest : public SpiderTest, public testing::WithParamInterface<BombCase> {};

// A bomb dropped facing the player: thrown about 15 m, it pops up, crawls toward the ground under
// him and blows up 3 to 8 m from him; with the player high on his tower that band is out of reach
// and the bomb blows up where its crawl ends.
TEST_P(SpiderBombTest, ThrownFifteenMetresItCrawlsAndBlowsUpNearThePlayer) {
  const BombCase& c = GetParam();
  PlayerManager::myPlayer->SetPosition(c.player);
  const Vector3 start{35, 0, 28};
  Ref<BotNetwork> bot = SpawnOne(Manager(), kBomb, start);
  ASSERT_TRUE(bot);
  bot->GetTransform()->SetPositionAndRotation(start,
                                              Quaternion::LookRotation(TUtilities::SetPosY(c.player - start, 0)));
  Ref<SpiderBombMove> bomb = bot->GetComponent<SpiderBombMove>();
  engine.RunFor(1);  // 0.1 s, then the 0.8 s arc
  const Vector3 landed = bot->GetTransform()->Position();
  EXPECT_NEAR(Flat(landed, start), SpiderBombMove::kThrowDistance, 0.5f);
  EXPECT_NEAR(landed.y, 0, 0.2f);
  EXPECT_FALSE(bomb->bombBox->ActiveSelf());
  EXPECT_EQ(bot->GetTransform()->LocalScale(), bomb->sacleYWhenStart);
  float lastDistance = Vector3::Distance(landed, c.player);
  ASSERT_TRUE(RunUntil(
      [&] {
        if (bot->GetGameObject()->ActiveSelf())
          lastDistance = Vector3::Distance(bot->GetTransform()->Position(), c.player);
        return !bot->GetGameObject()->ActiveSelf();
      },
      20));
  EXPECT_GE(lastDistance, c.minBlast);
  EXPECT_LE(lastDistance, c.maxBlast);
  EXPECT_LT(lastDistance, Vector3::Distance(landed, c.player) - 2) << "it crawled toward the player";
  EXPECT_TRUE(bomb->moveAction.Empty());
}

INSTANTIATE_TEST_SUITE_P(Player, SpiderBombTest,
                         testing::Values(BombCase{"OnTheGround", {10, 1.6f, 8}, 3, 8},
                                         BombCase{"HighOnHisTower", {0, 8, 0}, 8, 9.5f}),
                         [](const testing::TestParamInfo<BombCase>& i) { return std::string(i.param.name); });

// A phase-1 stop: the spider faces the player and fires five rockets that come down around him,
// the fourth on him, then walks on.
TEST_F(SpiderTest, APhaseOneStopFiresFiveRocketsTheFourthOnThePlayer) {
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s && RunEntry(s));
  Activations<RocketMove> rockets;
  ASSERT_TRUE(RunUntil(
      [&] {
        rockets.Poll(0);
        return rockets.Count() > 0 && s->vehicleAction.Contains("RotaToNextDes");
      },
      60));
  ASSERT_EQ(rockets.Count(), 5);
  const Vector3 player = Player();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Vector3 end = rockets.keys[i];
    EXPECT_NEAR(end.y, player.y, 0.01f) << "at the player's height";
    if (i == 3) {
      EXPECT_LT(Vector3::Distance(end, player), 0.01f);
    } else {
      EXPECT_GE(Flat(end, player), 4.99f);
      EXPECT_LE(Flat(end, player), 9.01f);
    }
  }
  const Vector3 toPlayer = TUtilities::SetPosY(player - s->GetTransform()->Position(), 0);
  EXPECT_LT(Vector3::Angle(s->GetTransform()->Forward(), toPlayer), 15) << "it faced the player to fire";
}

// A player's rocket on its way: the spider's aim point jumps to the far side of it as seen from
// the rocket, at twice the rocket's distance, the spider turns to face the player, and 2.2 s later
// the aim point is back on the spider; a second rocket within the cool-down is not dodged.
TEST_F(SpiderTest, ARocketInReachIsDodgedOncePerCooldown) {
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s && RunEntry(s));
  ASSERT_TRUE(RunUntil([&] { return s->evadeCountTime < 0; }, 10));
  const Ref<SpiderEvadeRocket>& evade = s->evadeSc;
  const Ref<Transform> legal = s->botNet->legal;
  Ref<GameObject> rocket = GameObject::Create("PlayerRocket");
  rocket->GetTransform()->SetPosition(s->GetTransform()->Position() + Vector3{0, 2, -20});
  s->botNet->SocketO_OnIsTargetOfRocket.Publish(rocket->GetTransform());
  engine.Step();
  ASSERT_TRUE(s->isEvading);
  EXPECT_NEAR(s->evadeCountTime, evade->evadeCooldown, 0.1f);
  EXPECT_FALSE(legal->Parent()) << "the aim point is left in the world";
  const Vector3 r = rocket->GetTransform()->Position();
  const Vector3 onSpider = s->GetTransform()->TransformPoint({0, 1.2f, 0});
  EXPECT_LT(Vector3::Distance(legal->Position(), r + (onSpider - r) * 2), 0.5f);
  EXPECT_TRUE(s->vehicleAction.Contains("RotaToEvade"));
  EXPECT_FALSE(s->vehicleAction.Contains("BotMoveAction"));

  // The first rocket is gone; the next one is watched, but the cool-down holds.
  rocket->SetActive(false);
  Ref<GameObject> second = GameObject::Create("SecondRocket");
  second->GetTransform()->SetPosition(r);
  engine.RunFor(SpiderEvadeRocket::kDodgeTime + 0.1f);
  s->botNet->SocketO_OnIsTargetOfRocket.Publish(second->GetTransform());
  engine.Step();
  EXPECT_FALSE(s->isEvading) << "one dodge per cool-down";
  EXPECT_EQ(legal->Parent(), s->GetTransform());
  EXPECT_EQ(legal->LocalPosition(), Vector3(0, 1.2f, 0));
  const Vector3 toPlayer = TUtilities::SetPosY(Player() - s->GetTransform()->Position(), 0);
  EXPECT_LT(Vector3::Angle(s->GetTransform()->Forward(), toPlayer), 5) << "it turned to face the player";
  // After the dodge it walks on without firing.
  EXPECT_TRUE(RunUntil([&] { return s->vehicleAction.Contains("BotMoveAction"); }, 5));
  EXPECT_FALSE(s->vehicleAction.Contains("RotaGunToTarget"));
}

// In phase 3 the walk after a salvo ends in a jump, taken 10 to 20 m before its end point, that
// lands 40 m on; the spider walks on half a second later.
TEST_F(SpiderTest, InPhaseThreeTheWalkAfterASalvoEndsInAFortyMetreJump) {
  Ref<Boss_SpiderMove> s = SpawnSpider();
  ASSERT_TRUE(s && RunEntry(s));
  Hit(s->botNet, 3100);
  ASSERT_EQ(s->phaseID, 3);
  ASSERT_TRUE(RunUntil([&] { return s->isJumpingOnThisTurn; }, 60)) << "the first phase-3 salvo";
  ASSERT_TRUE(RunUntil([&] { return !s->isJumpingOnThisTurn; }, 30));
  const Vector3 takeOff = s->GetTransform()->Position();
  const float toEnd = Vector3::Distance(takeOff, s->endDestination);
  EXPECT_GE(toEnd, 10);
  EXPECT_LE(toEnd, 20);
  EXPECT_FALSE(s->evadeSc->Enabled());
  EXPECT_FALSE(s->vehicleAction.Contains("BotMoveAction"));
  ASSERT_TRUE(RunUntil([&] { return !s->shadow->ActiveSelf(); }, 3)) << "the jump's take-off";
  EXPECT_FALSE(s->botAgent->Enabled());
  ASSERT_TRUE(RunUntil([&] { return s->shadow->ActiveSelf(); }, 3)) << "the landing";
  EXPECT_NEAR(Flat(s->GetTransform()->Position(), takeOff), 40, 1);
  EXPECT_TRUE(s->botAgent->Enabled());
  EXPECT_TRUE(s->evadeSc->Enabled());
  EXPECT_EQ(s->botNet->totalDamageScale, 1);
  EXPECT_TRUE(RunUntil([&] { return s->vehicleAction.Contains("RotaToNextDes"); }, 1)) << "walks on";
}

}  // namespace
}  // namespace enemies_test
