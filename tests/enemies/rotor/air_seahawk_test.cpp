// The rope-dropping attack helicopter with rocket pods and a door gunner: its flight in to the drop
// hover, the soldiers roped down, the gunner and the pods firing from the hover, the missile on the
// climb-out, the attack runs, and its deaths.
#include "../AirFixture.h"
#include "../CarrierFixture.h"
#include "battle/enemy/EnemyMove.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/infantry/BotOnHelicopter.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "enemies/rotor/RotorTemplates.h"
#include "enemies/rotor/SH60SeahawkMove.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;
using State = SH60SeahawkMove::state;

class SeahawkTest : public AirFixture {
 protected:
  static constexpr int32_t kSeahawk = 980, kTransport = 981, kEmpty = 982, kMissile = 983, kDoorGunner = 984,
                           kCrowded = 985, kShortSlots = 986;

  // The player outlives the rockets and the gunner's hits of these long runs.
  void SetUp() override {
    AirFixture::SetUp();
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
    AddKind(kMissile, BossCarTemplates::kClownRocket, 50);
    AddKind(kDoorGunner, HelicopterTemplates::kSeahawkDoorGunner, 50);
    AddSeahawk(kSeahawk, 1, 3, 4);
    AddSeahawk(kTransport, 0, 1, 0);
    AddSeahawk(kEmpty, 1, 0, 4);
    // Enough soldiers that some are still aboard when the gunner takes his seat.
    AddSeahawk(kCrowded, 1, 8, 4);
    // A first group holding only the missile slot.
    AddSeahawk(kShortSlots, 1, 2, 4);
    config->BotStats->back()->CarryAttributes->front()->BotStatConfig->pop_back();
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(Bind<&KillLog::OnBotDie>(kills));
  }
  Ref<BM::EnemyStats> AddKind(int32_t id, const char* model, int health) {
    auto s = FixtureRifleman();
    s->Id = id;
    s->Model = model;
    s->health = health;
    s->TimeSpawn = 0;
    config->BotStats->push_back(s);
    return s;
  }
  // The first carry group holds the missile slot (its weight) and the door gunner, the second the
  // riflemen; a damage floor of 0 makes a pure transport.
  void AddSeahawk(int32_t id, int32_t missiles, int riflemen, float damageMinPercent) {
    auto s = AddKind(id, HelicopterTemplates::kSeahawk, 500);
    s->Type = 9;
    s->moveSpeed = 0;
    s->damageMinPercent = damageMinPercent;
    auto slots = New<BM::CarryAttribute>();
    slots->Amount = 1;
    slots->BotStatConfig =
        NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kMissile, missiles), FixtureSpawn(kDoorGunner, 1)});
    auto soldiers = New<BM::CarryAttribute>();
    soldiers->Amount = 1;
    soldiers->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kRifle, riflemen)});
    s->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({slots, soldiers});
  }
  Ref<SH60SeahawkMove> Spawn(int32_t id, Vector3 at = {0, 40, 200}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    if (!bot) return nullptr;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    engine.RunFrames(8);  // the set-up runs 0.1 s after enabling
    return bot->GetComponent<SH60SeahawkMove>();
  }
  // A helicopter set hanging 15 above the player, 70 out and facing him, ready for an attack run.
  Ref<SH60SeahawkMove> InAttackHover() {
    Ref<SH60SeahawkMove> heli = Spawn(kSeahawk);
    if (!heli) return heli;
    const Ref<Transform> node = heli->GetTransform();
    node->SetPosition(Player() + Vector3(0, 15, 70));
    node->LookAt(Player());
    heli->rotaBody->SetLocalRotation(Quaternion::Identity());
    heli->currentState = State::ToAttackIdlePos;
    heli->des.destination = Player() + Vector3(0, 15, 0);
    heli->speedCurve.SetCurveKeys({{0, 0}, {1, 0}}, false);
    heli->tempMoveSpeed = 0;
    heli->SpawmBotDone = true;  // its soldiers are down
    return heli;
  }
  static bool Walking(const Ref<BotNetwork>& soldier) {
    Ref<NavMeshAgent> agent = soldier->GetComponent<NavMeshAgent>();
    return !soldier->Dead && !soldier->GetTransform()->Parent() && agent && agent->Enabled() && agent->IsOnNavMesh();
  }
  // Rockets of the kind just leaving one of the pods.
  static int AtPods(const Ref<SH60SeahawkMove>& heli, RocketMove::ObjectType kind) {
    int n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>()) {
      if (!r->GetGameObject()->ActiveInHierarchy() || r->type != kind) continue;
      for (const Ref<Transform>& pod : heli->rocketPos)
        n += Vector3::Distance(r->GetTransform()->Position(), pod->Position()) < 1.5f;
    }
    return n;
  }
  Ref<BotNetwork> Gunner(const Ref<SH60SeahawkMove>& heli) const {
    return heli->botDoorValue ? heli->botDoorValue->botNet : Ref<BotNetwork>();
  }
  bool GunnerSeated(const Ref<SH60SeahawkMove>& heli) const {
    Ref<BotNetwork> g = Gunner(heli);
    return g && !g->Dead && g->GetGameObject()->ActiveInHierarchy() && g->GetTransform()->Parent() == heli->BotDoorPos;
  }
  void Kill(const Ref<BotNetwork>& bot, int damage) {
    while (!bot->Dead) bot->BotTakeDamage(true, 1, damage, false);
  }
  std::shared_ptr<KillLog> kills;
};

TEST_F(SeahawkTest, ItFliesInPastTheDropPointRopesItsSoldiersDownUnderFireAndClimbsAwayLaunchingItsMissile) {
  Ref<SH60SeahawkMove> heli = Spawn(kSeahawk);
  ASSERT_TRUE(heli);
  EXPECT_EQ(heli->currentState, State::ToMoveInPos1);
  EXPECT_EQ(heli->totalBotSpawm, 3) << "the missile and the gunner are not roped down";
  ASSERT_TRUE(heli->bombID && heli->botDoor);
  EXPECT_EQ(heli->bombID->StatId, kMissile);
  EXPECT_EQ(heli->botDoor->StatId, kDoorGunner);
  EXPECT_FALSE(heli->SpawmBotOnly);
  // The approach point lies beyond the drop point, seen from the player, and higher.
  auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
  EXPECT_GT(Vector3::Distance(flat(heli->startLandPos), flat(Player())),
            Vector3::Distance(flat(heli->DropSoldierPos), flat(Player())) + 50);
  EXPECT_NEAR(heli->startLandPos.y, heli->DropSoldierPos.y + 11, 1e-3f);
  ASSERT_TRUE(heli->botNet->House && heli->botNet->House->AttackPoint);
  EXPECT_NEAR(heli->DropSoldierPos.y, 10, 0.5f) << "10 above the mesh by its house's attack point";

  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToStartLandPos; }, 30));
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToWaitDropSoldier; }, 60));
  const float reached = Time::TimeSinceLevelLoad();
  EXPECT_LT(Vector3::Distance(heli->GetTransform()->Position(), heli->DropSoldierPos), 15);

  // Soldiers on the rope at 2.7 s, 3.5 s and 4.3 s (each sits 0.8 s before sliding); the gunner
  // and the pods' salvo once it has hovered 4 s facing the player.
  std::vector<std::pair<Ref<BotNetwork>, float>> roped;
  float gunnerAt = -1, firstSalvo = -1, secondSalvo = -1;
  // A pod's rocket is gone from its pod once fired.
  auto fired = [&](size_t pod) { return !heli->rocketPos[pod]->GetGameObject()->ActiveSelf(); };
  auto watch = [&] {
    const float t = Time::TimeSinceLevelLoad() - reached;
    for (const Ref<BotNetwork>& b : heli->CurrentBotOnRope)
      if (std::none_of(roped.begin(), roped.end(), [&](const auto& r) { return r.first == b; }))
        roped.emplace_back(b, t);
    if (gunnerAt < 0 && GunnerSeated(heli)) gunnerAt = t;
    if (firstSalvo < 0 && fired(0)) firstSalvo = t;
    if (secondSalvo < 0 && fired(1)) secondSalvo = t;
  };
  RunUntil(
      [&] {
        watch();
        return false;
      },
      1);
  EXPECT_NEAR(heli->RightDoor->GetTransform()->LocalPosition().z, -1.2f, 1e-3f) << "the rope door is open";
  ASSERT_TRUE(RunUntil(
      [&] {
        watch();
        return heli->currentState == State::ToFlyUpPos;
      },
      20));
  ASSERT_EQ(roped.size(), 3u);
  EXPECT_NEAR(roped[0].second, 2.7f, 0.05f);
  EXPECT_NEAR(roped[1].second - roped[0].second, 0.8f, 0.05f);
  EXPECT_NEAR(roped[2].second - roped[1].second, 0.8f, 0.05f);
  // The rope is pulled up 3.2 s after the last slide starts and the climb begins 1 s later.
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - reached, roped[2].second + 0.8f + 3.2f + 1, 0.1f);
  EXPECT_GT(gunnerAt, 4) << "seated after 4 s of hovering";
  EXPECT_GE(firstSalvo, 4);
  EXPECT_NEAR(secondSalvo - firstSalvo, heli->RockerFireRate, 0.05f);
  for (const Ref<Transform>& pod : heli->rocketPos) EXPECT_FALSE(pod->GetGameObject()->ActiveSelf());
  for (const auto& [soldier, at] : roped) EXPECT_TRUE(Walking(soldier));

  // Off the drop: the gunner slides out of the door and leaves without a kill, the doors close.
  const Ref<BotNetwork> gunner = Gunner(heli);
  ASSERT_TRUE(gunner);
  RunSeconds(1);
  EXPECT_FALSE(gunner->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(gunner->Dead);
  EXPECT_NEAR(heli->RightDoor->GetTransform()->LocalPosition().z, 0, 1e-3f);
  EXPECT_NEAR(heli->LeftDoor->GetTransform()->LocalPosition().z, 0, 1e-3f);

  // The climb-out launches the guided missile once, then the attack circuit begins.
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToAffterFlyUp; }, 10));
  ASSERT_TRUE(RunUntil([&] { return heli->AttackBombed; }, 25));
  EXPECT_FALSE(heli->BombDropPos->GetGameObject()->ActiveSelf());
  int missiles = 0;
  for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
    if (r->GetGameObject()->ActiveInHierarchy() && r->type == RocketMove::ObjectType::Bomb && r->isFollowRocket &&
        r->GetComponent<BotNetwork>())
      ++missiles;
  EXPECT_EQ(missiles, 1);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToLeftRightFromBackPos; }, 25));
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToStartAttackIdle; }, 25));
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToAttackIdlePos; }, 25));
  ASSERT_TRUE(RunUntil([&] { return heli->attacked; }, 25)) << "it slows over the player and attacks";
  EXPECT_LT(heli->tempMoveSpeed, 0.21f * heli->moveSpeed);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToLeftRightFromFrontPos; }, 15));
  EXPECT_EQ(kills->Of(kSeahawk), 0);
  EXPECT_EQ(kills->Of(kRifle), 0);
  EXPECT_EQ(kills->Of(kDoorGunner), 0);
  heli->KillBot();
  RunSeconds(0.2f);
}

// Root-motion walkers ride the rope as older bots do: seated 0.8 s apart with their agents off,
// and let go at the bottom by a release of their own.
TEST_F(SeahawkTest, RootMotionWalkersAreRopedDownAsOlderBots) {
  constexpr int32_t kWalker = 987, kWalkers = 988;
  AddKind(kWalker, "enemy_bandit_rider", 50);
  AddSeahawk(kWalkers, 1, 2, 4);
  config->BotStats->back()->CarryAttributes->back()->BotStatConfig =
      NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kWalker, 2)});
  Ref<SH60SeahawkMove> heli = Spawn(kWalkers);
  ASSERT_TRUE(heli);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToWaitDropSoldier; }, 90));
  std::vector<std::pair<Ref<BotNetwork>, float>> roped;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const Ref<BotNetwork>& b : heli->CurrentBotOnRope)
          if (std::none_of(roped.begin(), roped.end(), [&](const auto& r) { return r.first == b; })) {
            roped.emplace_back(b, Time::TimeSinceLevelLoad());
            EXPECT_TRUE(b->GetComponent<HumanMoveBase_Plus>());
            EXPECT_FALSE(b->GetComponent<NavMeshAgent>()->Enabled()) << "seated with his agent off";
          }
        return roped.size() == 2;
      },
      10));
  EXPECT_NEAR(roped[1].second - roped[0].second, 0.8f, 0.05f);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToFlyUpPos; }, 20));
  RunSeconds(1);
  for (const auto& [walker, at] : roped) {
    EXPECT_TRUE(walker->GetComponent<EnemyMove>()) << "released as an older bot";
    EXPECT_TRUE(Walking(walker));
  }
}

TEST_F(SeahawkTest, TheRopesSlideRestartsFromHalfwayOrByTheSoldierAboveAndForTheLastFromSevenTenths) {
  struct {
    const char* when;
    int soldier;         // of a flight of three
    float aboveFromTop;  // the soldier second from the end of those on the rope; < 0: one aboard
    float start;
  } rows[] = {{"one soldier on the rope", 0, -1, 0.5f},
              {"the one above 8.5 below the top", 1, 8.5f, 8.5f / 17 - 0.2f},
              {"the last soldier", 2, 8.5f, 0.7f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.when);
    Ref<SH60SeahawkMove> heli = Spawn(kSeahawk);
    ASSERT_TRUE(heli);
    heli->ropeAtor->SetEnabled(true);
    const Vector3 top = heli->ropeFastSlide->GetStartRopePos();
    std::vector<Ref<BotNetwork>> aboard;
    for (int i = 0; i < (row.aboveFromTop < 0 ? 1 : 2); ++i) {
      aboard.push_back(SpawnOne(Manager(), kRifle, top));
      ASSERT_TRUE(aboard.back());
    }
    aboard.front()->GetTransform()->SetPosition(top + Vector3(0, -row.aboveFromTop, 0));
    heli->CurrentBotOnRope = aboard;
    // Measured when the restart comes, before the soldiers (off their rope) move on.
    heli->StartCoroutine(heli->ReSetRope(row.soldier, 0));
    engine.RunFrames(2);
    const AnimatorStateInfo info = heli->ropeAtor->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("DropSlideDown"));
    EXPECT_NEAR(info.normalizedTime, row.start, 0.03f);
    heli->CurrentBotOnRope.clear();
    for (const Ref<BotNetwork>& b : aboard) Manager()->HideBot(b, false, 0);
    heli->KillBot();
    RunSeconds(0.2f);
  }
}

TEST_F(SeahawkTest, AnAttackRunFiresFiveVolleysFromBothPodsAndFromTheSecondRunOnSeatsAGunner) {
  Ref<SH60SeahawkMove> heli = InAttackHover();
  ASSERT_TRUE(heli);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    heli->attacked = false;
    heli->oldAngle = 1000;
    heli->SetAttack(true);
    ASSERT_TRUE(heli->attacked) << "the nose points at the player";
    // A volley is one rocket from each pod, all in one frame; then one every 2 s.
    EXPECT_EQ(AtPods(heli, RocketMove::ObjectType::Rocket), 2);
    const int health = InfoExtensions::GetHealth();
    float last = Time::TimeSinceLevelLoad();
    bool seated = false;
    for (int volley = 1; volley < 5; ++volley) {
      RunSeconds(0.5f);
      ASSERT_TRUE(RunUntil(
          [&] {
            seated = seated || GunnerSeated(heli);
            return AtPods(heli, RocketMove::ObjectType::Rocket) == 2;
          },
          2));
      EXPECT_NEAR(Time::TimeSinceLevelLoad() - last, 2, 0.05f) << volley;
      last = Time::TimeSinceLevelLoad();
    }
    EXPECT_EQ(seated, run == 1) << "the first run's door opens on nobody";
    if (run == 1) {
      EXPECT_LT(InfoExtensions::GetHealth(), health) << "the gunner's hit";
    }
    // The run ends: the door closes, and 1 s later it flies on to the far side.
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToLeftRightFromFrontPos; }, 4));
    EXPECT_TRUE(heli->isAttackIdleGunShoot);
    EXPECT_FALSE(GunnerSeated(heli));
    heli->currentState = State::ToAttackIdlePos;
    heli->des.destination = Player() + Vector3(0, 15, 0);
    heli->GetTransform()->LookAt(Player());
    heli->rotaBody->SetLocalRotation(Quaternion::Identity());
    heli->speedCurve.SetCurveKeys({{0, 0}, {1, 0}}, false);
  }
  EXPECT_EQ(kills->Of(kDoorGunner), 0) << "a gunner leaving is not a kill";
}

// With an odd number of rockets to a run (three pods, five volleys), each run still starts from the
// first pod: its first volley fires the first pod, the second, then the first again.
TEST_F(SeahawkTest, EachAttackRunStartsFromTheFirstPod) {
  Ref<SH60SeahawkMove> heli = InAttackHover();
  ASSERT_TRUE(heli);
  ASSERT_EQ(heli->rocketPos.size(), 2u);
  Ref<Transform> third = GameObject::Create("Pod3", heli->rocketPos[1]->Parent())->GetTransform();
  third->SetPosition(heli->rocketPos[1]->Position() + heli->GetTransform()->Right() * 6);
  heli->rocketPos.push_back(third);
  auto at = [&](size_t pod) {
    int n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      n += r->GetGameObject()->ActiveInHierarchy() && r->type == RocketMove::ObjectType::Rocket &&
           Vector3::Distance(r->GetTransform()->Position(), heli->rocketPos[pod]->Position()) < 1.5f;
    return n;
  };
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    heli->attacked = false;
    heli->oldAngle = 1000;
    heli->SetAttack(true);
    ASSERT_TRUE(heli->attacked);
    EXPECT_EQ(at(0), 2);
    EXPECT_EQ(at(1), 1);
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToLeftRightFromFrontPos; }, 14));
    RunSeconds(1);
    heli->currentState = State::ToAttackIdlePos;
    heli->des.destination = Player() + Vector3(0, 15, 0);
    heli->GetTransform()->LookAt(Player());
    heli->rotaBody->SetLocalRotation(Quaternion::Identity());
    heli->speedCurve.SetCurveKeys({{0, 0}, {1, 0}}, false);
  }
}

TEST_F(SeahawkTest, ShotDownDuringAnAttackRunItFiresNoMoreVolleysAndSeatsNoGunner) {
  Ref<SH60SeahawkMove> heli = InAttackHover();
  ASSERT_TRUE(heli);
  heli->isAttackIdleGunShoot = true;  // a run that would seat a gunner
  heli->SetAttack(true);
  ASSERT_TRUE(heli->attacked);
  Kill(heli->botNet, 200);
  EXPECT_EQ(heli->currentState, State::ToDive);
  RunSeconds(0.2f);  // the volley fired before the kill leaves the pods
  bool volley = false, seated = false;
  RunUntil(
      [&] {
        volley = volley || AtPods(heli, RocketMove::ObjectType::Rocket) > 0;
        seated = seated || GunnerSeated(heli);
        return false;
      },
      4);
  EXPECT_FALSE(volley);
  EXPECT_FALSE(seated) << "a wreck carries no gunner";
  for (const Ref<BotOnSeaHawk>& g : GameObject::FindObjectsOfType<BotOnSeaHawk>())
    EXPECT_FALSE(g->GetGameObject()->ActiveInHierarchy());
}

TEST_F(SeahawkTest, AGunnerShotDuringTheDropIsReplacedTwoSecondsLaterButNotOnceTheDropIsOver) {
  Ref<SH60SeahawkMove> heli = Spawn(kSeahawk);
  ASSERT_TRUE(heli);
  ASSERT_TRUE(RunUntil([&] { return GunnerSeated(heli); }, 90));
  const float rides = Time::TimeSinceLevelLoad();
  Kill(Gunner(heli), 100);
  EXPECT_EQ(kills->Of(kDoorGunner), 1);
  ASSERT_TRUE(RunUntil([&] { return GunnerSeated(heli); }, 3));
  EXPECT_NEAR(Time::TimeSinceLevelLoad() - rides, 2, 0.1f);
  // After the drop the climb-out seats nobody.
  ASSERT_TRUE(RunUntil([&] { return heli->SpawmBotDone; }, 15));
  RunSeconds(0.1f);
  Kill(Gunner(heli), 100);
  RunSeconds(3);
  EXPECT_FALSE(GunnerSeated(heli));
  heli->KillBot();
  RunSeconds(0.2f);
}

TEST_F(SeahawkTest, ShotDownDuringTheDropItsRopeSoldiersDieWithItAndTheUnspawnedCountAsKilled) {
  struct {
    const char* how;
    int damage;
  } rows[] = {{"by gunfire: it explodes where it hovers", 200}, {"by a rocket", 600}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    kills->kills.clear();
    Ref<SH60SeahawkMove> heli = Spawn(kCrowded);
    ASSERT_TRUE(heli);
    ASSERT_TRUE(RunUntil([&] { return !heli->CurrentBotOnRope.empty() && GunnerSeated(heli); }, 90));
    const std::vector<Ref<BotNetwork>> onRope = heli->CurrentBotOnRope;
    const size_t unspawned = heli->listBotID->size();
    ASSERT_GE(unspawned, 1u);
    const Ref<BotNetwork> gunner = Gunner(heli);
    Kill(heli->botNet, row.damage);
    EXPECT_EQ(heli->currentState, State::OnDead);
    EXPECT_TRUE(heli->CurrentBotOnRope.empty());
    for (const Ref<BotNetwork>& soldier : onRope) {
      EXPECT_TRUE(soldier->Dead);
      EXPECT_FALSE(soldier->GetTransform()->Parent());
    }
    auto credited = [&](bool byExplosion) {
      int n = 0;
      for (const auto& k : kills->kills)
        n += std::get<1>(k) == kRifle && std::get<2>(k) && std::get<3>(k) == byExplosion;
      return n;
    };
    EXPECT_EQ(credited(false), static_cast<int>(onRope.size()));
    EXPECT_EQ(credited(true), static_cast<int>(unspawned));
    EXPECT_FALSE(gunner->GetGameObject()->ActiveInHierarchy()) << "the gunner is taken away";
    RunSeconds(4);
    EXPECT_EQ(credited(false) + credited(true), static_cast<int>(onRope.size() + unspawned)) << "no more spawned";
    EXPECT_EQ(kills->Of(kDoorGunner), 0);
    EXPECT_FALSE(GunnerSeated(heli));
  }
}

TEST_F(SeahawkTest, ShotDownByGunfireOnTheWayInItDivesAndExplodesOnTheGround) {
  Ref<SH60SeahawkMove> heli = Spawn(kSeahawk);
  ASSERT_TRUE(heli);
  RunSeconds(2);
  Kill(heli->botNet, 200);
  EXPECT_EQ(heli->currentState, State::ToDive);
  EXPECT_EQ(kills->Of(kRifle), 3) << "all three never spawned";
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::OnDead; }, 15));
  EXPECT_LT(heli->GetTransform()->Position().y, 3);
}

TEST_F(SeahawkTest, WithoutAHouseAttackPointTheDropPointLiesFiftyDegreesToThePlayersSide) {
  Ref<SH60SeahawkMove> heli = Spawn(kSeahawk);
  ASSERT_TRUE(heli);
  heli->botNet->House = nullptr;
  const Ref<Transform> player = TUtilities::TargetTrans();
  const float yaw = player->Root()->EulerAngles().y;
  for (bool isLeft : {true, false}) {
    SCOPED_TRACE(isLeft);
    heli->GetDropSoilderPos(isLeft);
    const Vector3 off = heli->DropSoldierPos - player->Position();
    EXPECT_NEAR(off.y, 10, 1e-3f);
    // 0.7 of the side distance of the table, 100 to 130.
    const float d = Vector3(off.x, 0, off.z).Magnitude();
    EXPECT_GE(d, 70 - 1e-2f);
    EXPECT_LE(d, 91 + 1e-2f);
    const float bearing = TUtilities::ConvertAngle180(Mathf::Atan2(off.x, off.z) * Mathf::Rad2Deg - yaw);
    EXPECT_NEAR(bearing, isLeft ? -50 : 50, 0.5f);
  }
  // The next helicopter of the kind takes the whole load again.
  Ref<SH60SeahawkMove> next = Spawn(kSeahawk, {40, 40, 200});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->totalBotSpawm, 3);
  ASSERT_TRUE(next->bombID && next->botDoor);
  EXPECT_EQ(next->botDoor->StatId, kDoorGunner);
  heli->KillBot();
  next->KillBot();
  RunSeconds(0.2f);
}

TEST_F(SeahawkTest, APureTransportDeliversAndLeavesWithoutAKillAndAnEmptyOneIsRemovedAtOnce) {
  Ref<SH60SeahawkMove> empty = Spawn(kEmpty);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->GetGameObject()->ActiveInHierarchy()) << "nobody to drop";
  EXPECT_EQ(kills->Of(kEmpty), 0);

  // Without a door gunner's entry it flies with no gunner and drops its soldiers all the same.
  Ref<SH60SeahawkMove> short_ = Spawn(kShortSlots);
  ASSERT_TRUE(short_);
  EXPECT_TRUE(short_->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(short_->bombID);
  EXPECT_FALSE(short_->botDoor);
  EXPECT_EQ(short_->totalBotSpawm, 2);
  short_->KillBot();
  RunSeconds(0.2f);

  Ref<SH60SeahawkMove> heli = Spawn(kTransport);
  ASSERT_TRUE(heli);
  EXPECT_TRUE(heli->SpawmBotOnly);
  EXPECT_FALSE(heli->bombID) << "a missile slot of weight 0 launches nothing";
  ASSERT_TRUE(heli->botDoor);
  EXPECT_EQ(heli->botDoor->StatId, kDoorGunner) << "but is still used up";
  Ref<BotNetwork> hub = heli->botNet;
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == State::ToMoveOutPos; }, 90));
  EXPECT_TRUE(heli->AttackBombed);
  EXPECT_TRUE(heli->BombDropPos->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !hub->GetGameObject()->ActiveInHierarchy(); }, 65));
  EXPECT_EQ(kills->Of(kTransport), 0);
  EXPECT_EQ(kills->Of(kRifle), 0) << "its soldier was delivered";
}

}  // namespace
}  // namespace enemies_test
