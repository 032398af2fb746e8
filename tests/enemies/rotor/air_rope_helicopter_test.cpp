/*
 * Flies the rope-dropping helicopters through whole sorties, then tests the bobbing body and the
 * ropes on their own. AirFixture supplies the world, and RopeHelicopterTest adds helicopter kinds
 * with soldiers on board and a log of the deaths the manager reports. The sortie tests spawn a
 * mover and wait for its currentState to change, watching listBotID for soldiers still to come and
 * CurrentBotOnRope for those on their way down. Kills are judged from the log, so it has to be
 * cleared wherever one test runs several sorties. The last tests build bare objects and check
 * lengths and positions against elapsed time.
 */
#include "../AirFixture.h"
#include "../CarrierFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/InfantryTemplates.h"
#include "enemies/rotor/BellUHMove.h"
#include "enemies/rotor/BellUHRope.h"
#include "enemies/rotor/BoeingV22_Rope_Move.h"
#include "enemies/rotor/RopeFastSlide.h"
#include "enemies/rotor/RopeLines.h"
#include "enemies/rotor/RotorTemplates.h"
#include "ui/shell/ModelPlayerMainMenu.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Movers are not driven directly in most of the sortie tests: Spawn returns one that has finished
// its set-up, and the engine carries it on from there. The kinds differ in load, in soldier and in
// whether the helicopter fights or only delivers.
class RopeHelicopterTest : public AirFixture {
 protected:
  static constexpr int32_t kBell = 960, kTransportBell = 961, kV22 = 962, kGunman = 963, kBellWalkers = 964;

  // The player outlives the soldiers' shots and the rockets of these long runs: his death would
  // end the battle.
  void SetUp() override {
    AirFixture::SetUp();
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
    // The last two numbers are the soldiers on board and the damage floor: three and a fighting
    // helicopter here, one soldier and a pure transport in the next line.
    AddHelicopter(kBell, HelicopterTemplates::kBellUH, 3, 4);
    AddHelicopter(kTransportBell, HelicopterTemplates::kBellUH, 1, 0);
    AddHelicopter(kV22, HelicopterTemplates::kV22Rope, 2, 4);
    // Walkers on the infantry mover, for the helicopter that carries them.
    auto gunman = FixtureRifleman();
    // This kind has to be in the config alongside the helicopter that names it as its load.
    gunman->Id = kGunman;
    gunman->Model = "enemy_ik_gunman";
    gunman->moveSpeed = 3;
    gunman->TimeSpawn = 0;
    config->BotStats->push_back(gunman);
    AddHelicopter(kBellWalkers, HelicopterTemplates::kBellUH, 3, 4, kGunman);
    // Each test gets a log of its own. An entry holds the kind's id at index 1, whether the player
    // is credited at index 2 and whether it was an explosion at index 3.
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(Bind<&KillLog::OnBotDie>(kills));
  }
  // A helicopter kind carrying `riflemen` riflemen; a damage floor of 0 makes it a pure transport.
  void AddHelicopter(int32_t id, const char* model, int riflemen, float damageMinPercent, int32_t soldier = kRifle) {
    auto s = AircraftStats(id, model);
    s->damageMinPercent = damageMinPercent;
    auto load = New<BM::CarryAttribute>();
    // One load holds all the soldiers: their number goes into the spawn entry and not into the
    // amount.
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(soldier, riflemen)});
    s->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(s);
  }
  // Places the helicopter with a yaw of 180 degrees, so from its default spot at z = 200 it faces
  // back toward the origin. Position and rotation are set before the set-up frames run, so the
  // route is planned from this spot. The result is null when the spawn fails.
  template <class Mover>
  Ref<Mover> Spawn(int32_t id, Vector3 at = {0, 40, 200}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    if (!bot) return nullptr;
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    engine.RunFrames(8);  // the set-up runs 0.1 s after enabling
    return bot->GetComponent<Mover>();
  }
  // A soldier counts as walking once he is alive, off the rope and held by an enabled agent on the
  // mesh. This says nothing about movement, which the sortie test measures separately.
  static bool Walking(const Ref<BotNetwork>& soldier) {
    Ref<NavMeshAgent> agent = soldier->GetComponent<NavMeshAgent>();
    return !soldier->Dead && !soldier->GetTransform()->Parent() && agent && agent->Enabled() && agent->IsOnNavMesh();
  }
  std::shared_ptr<KillLog> kills;
};

TEST_F(RopeHelicopterTest, TheTroopHelicopterDescendsHoversRopesItsSoldiersDownAndClimbsAway) {
  struct {
    const char* soldiers;
    int32_t helicopter;
    bool fastRope;
    // The spacing is the time from one soldier's appearance on the rope to the next one's.
    float spacing;  // fast: the seating wait and the 1 s pause; slow: one soldier's whole turn
  } rows[] = {{"older bots", kBell, true, 1.8f},
              {"walkers on the infantry mover", kBellWalkers, true, 2.0f},
              {"walkers hanging from the slow rope's end", kBellWalkers, false, 3.8f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.soldiers);
    // The log lives for the whole test, so the deaths of the previous row have to go before this
    // one is judged.
    kills->kills.clear();
    Ref<BellUHMove> heli = Spawn<BellUHMove>(row.helicopter);
    ASSERT_TRUE(heli);
    // The rope type is chosen after the set-up but long before the hover, where it takes effect.
    heli->fastSpawmBot = row.fastRope;
    EXPECT_EQ(heli->totalBotSpawm, 3);
    EXPECT_EQ(heli->currentState, BellUHMove::state::ToMoveInPos1);
    EXPECT_FALSE(heli->SpawmBotOnly);
    // The approach: in to 0.8 of the way, then to the start of the descent and down to the hover.
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToStartLandPos; }, 25));
    // The descent begins 11 units straight above the height at which the helicopter will hover.
    EXPECT_NEAR(heli->startLandPos.y, heli->DropSoldierPos.y + 11, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToWaitDropSoldier; }, 45));
    ASSERT_TRUE(RunUntil([&] { return heli->waitDropSoldier; }, 5));
    const Ref<Transform> node = heli->GetTransform();
    EXPECT_LT(Vector3::Distance(node->Position(), heli->DropSoldierPos), 4);
    RunSeconds(1);
    EXPECT_TRUE(heli->floatBody->Enabled()) << "the body bobs while it hovers";

    // Three soldiers come down one after another and walk off on the mesh.
    std::vector<std::pair<Ref<BotNetwork>, float>> roped;
    // Notes each soldier once, with the time he was first seen on the rope. It must run as the
    // engine advances, because a soldier leaves the list when he is down.
    auto watch = [&] {
      for (const Ref<BotNetwork>& b : heli->CurrentBotOnRope)
        if (std::none_of(roped.begin(), roped.end(), [&](const auto& r) { return r.first == b; }))
          roped.emplace_back(b, Time::TimeSinceLevelLoad());
    };
    ASSERT_TRUE(RunUntil(
        [&] {
          // Watching comes before the test for the end, so nobody on the rope in a given frame is
          // missed. Both lists have to be empty: between two soldiers the rope alone can be empty
          // with more still to come.
          watch();
          return heli->listBotID->empty() && heli->CurrentBotOnRope.empty();
        },
        25));
    ASSERT_EQ(roped.size(), 3u);
    EXPECT_NEAR(roped[1].second - roped[0].second, row.spacing, 0.05f);
    EXPECT_NEAR(roped[2].second - roped[1].second, row.spacing, 0.05f);
    // The height at which the climb starts, caught in the frame it starts.
    float climbFrom = -1;
    // Works like a plain wait, since its condition never becomes true, but it also catches the
    // first frame of the climb. The climb may begin during any of the waits below, and a height
    // read later would already be too high.
    auto run = [&](float seconds) {
      RunUntil(
          [&] {
            // The negative start value means not caught yet, so only the first frame in the
            // climbing state is stored.
            if (climbFrom < 0 && heli->currentState == BellUHMove::state::ToFlyUpPos) climbFrom = node->Position().y;
            return false;
          },
          seconds);
    };
    run(1.5f);
    for (const auto& [soldier, at] : roped) {
      EXPECT_TRUE(Walking(soldier));
      EXPECT_LT(soldier->GetTransform()->Position().y, 0.5f);
    }
    // The last one down walks on (the first may have reached its point by now).
    const Vector3 before = roped.back().first->GetTransform()->Position();
    run(1.5f);
    EXPECT_GT(Vector3::Distance(before, roped.back().first->GetTransform()->Position()), 0.5f) << "it walks on";
    EXPECT_TRUE(kills->kills.empty());

    // The rope rolls up and the helicopter climbs 3 above its hover before it flies on.
    for (int i = 0; i < 8 && climbFrom < 0; ++i) run(1);
    ASSERT_GE(climbFrom, 0);
    const float climbTo = heli->flyUpHight;
    EXPECT_NEAR(climbTo, climbFrom + 3, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToAffterFlyUp; }, 10));
    EXPECT_GT(node->Position().y, climbTo);
    // The rope is rolled up by scaling its height to 0, and that must be finished when the climb
    // ends.
    EXPECT_NEAR(heli->ropeAtor->GetTransform()->LocalScale().y, 0, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToBehindPos; }, 25));
    EXPECT_FALSE(heli->botNet->Dead);
    // Removes the helicopter so that the next row starts without it.
    heli->KillBot();
    RunSeconds(0.2f);
  }
}

TEST_F(RopeHelicopterTest, APureTransportDropsItsSoldierAndLeavesTheBattleWithoutAKill) {
  Ref<BellUHMove> heli = Spawn<BellUHMove>(kTransportBell);
  ASSERT_TRUE(heli);
  EXPECT_TRUE(heli->SpawmBotOnly);
  // The bot is kept apart from the mover, as its object being switched off is what shows that the
  // transport has left.
  Ref<BotNetwork> hub = heli->botNet;
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToMoveOutPos; }, 90));
  ASSERT_TRUE(RunUntil([&] { return !hub->GetGameObject()->ActiveInHierarchy(); }, 25));
  // Leaving must not be reported as a death, neither for the transport nor for the soldier it put
  // down.
  EXPECT_EQ(kills->Of(kTransportBell), 0);
  EXPECT_EQ(kills->Of(kRifle), 0) << "its soldier was delivered, not counted";
}

TEST_F(RopeHelicopterTest, ATransportReachingItsExitSwitchedOffIsShotDownAndCredited) {
  Ref<BellUHMove> heli = Spawn<BellUHMove>(kTransportBell);
  ASSERT_TRUE(heli);
  // The moment of arrival is staged by hand. With the destination set to its own position the
  // helicopter is already there, and SetState is called directly because the switched-off
  // component does not run by itself.
  heli->currentState = BellUHMove::state::ToMoveOutPos;
  heli->des.destination = heli->GetTransform()->Position();
  heli->SetEnabled(false);
  heli->SetState();
  EXPECT_TRUE(heli->botNet->Dead);
  ASSERT_EQ(kills->Of(kTransportBell), 1);
  for (const auto& k : kills->kills)
    if (std::get<1>(k) == kTransportBell) {
      EXPECT_TRUE(std::get<2>(k)) << "credited to the player";
    }
}

TEST_F(RopeHelicopterTest, SoldiersStillOnTheRopeDieWithTheHelicopterAndTheUnspawnedCountAsKilled) {
  struct {
    const char* how;
    // The damage of a single hit selects the kind of death; the hits are repeated until the bot is
    // dead.
    int damage;
  } rows[] = {{"shot down by gunfire while hovering", 200}, {"blown up by a rocket", 600}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    kills->kills.clear();
    Ref<BellUHMove> heli = Spawn<BellUHMove>(kBell);
    ASSERT_TRUE(heli);
    ASSERT_EQ(heli->totalBotSpawm, 3) << "every helicopter of the kind carries its whole load";
    // Stopping at the first soldier on the rope leaves the others unspawned, so both ways of
    // counting are exercised in one run.
    ASSERT_TRUE(RunUntil([&] { return !heli->CurrentBotOnRope.empty(); }, 80));
    // A copy is needed, because the death empties the helicopter's own list.
    const std::vector<Ref<BotNetwork>> onRope = heli->CurrentBotOnRope;
    const size_t unspawned = heli->listBotID->size();
    ASSERT_GE(unspawned, 1u);
    Ref<BotNetwork> hub = heli->botNet;
    while (!hub->Dead) hub->BotTakeDamage(true, 1, row.damage, false);
    EXPECT_EQ(heli->currentState, BellUHMove::state::OnDead) << "it explodes where it hovers";
    EXPECT_TRUE(heli->CurrentBotOnRope.empty());
    for (const Ref<BotNetwork>& soldier : onRope) {
      EXPECT_TRUE(soldier->Dead);
      // The dead soldier must have been released from the rope's object, or he would go wherever
      // it goes.
      EXPECT_FALSE(soldier->GetTransform()->Parent() == heli->ropeFastSlide->GetTransform());
    }
    // Credited to the player: those on the rope killed, those never spawned by explosion (the
    // blast itself may also catch a bot below, uncredited).
    auto credited = [&](bool byExplosion) {
      // Counts only riflemen credited to the player, split by the explosion flag. With one man on
      // the rope and two still on board, the two calls below give 1 and 2.
      int n = 0;
      for (const auto& k : kills->kills)
        n += std::get<1>(k) == kRifle && std::get<2>(k) && std::get<3>(k) == byExplosion;
      return n;
    };
    EXPECT_EQ(credited(false), static_cast<int>(onRope.size()));
    EXPECT_EQ(credited(true), static_cast<int>(unspawned));
    // 4 s is more than two turns of 1.8 s, so a drop that carried on after the death would have
    // put both remaining soldiers out.
    RunSeconds(4);
    EXPECT_EQ(credited(false) + credited(true), static_cast<int>(onRope.size() + unspawned))
        << "counted once, no more spawned";
    EXPECT_TRUE(heli->CurrentBotOnRope.empty());
  }
}

TEST_F(RopeHelicopterTest, AGunKillAwayFromTheDropDivesSpinningAndExplodesOnTheGround) {
  Ref<BellUHMove> heli = Spawn<BellUHMove>(kBell);
  ASSERT_TRUE(heli);
  // After 2 s the helicopter is still on its approach, far from the drop, where a gun kill leads
  // to a dive instead of an explosion on the spot.
  RunSeconds(2);
  Ref<BotNetwork> hub = heli->botNet;
  while (!hub->Dead) hub->BotTakeDamage(true, 1, 200, false);
  EXPECT_EQ(heli->currentState, BellUHMove::state::ToDive);
  // The whole load is counted at the moment of the kill and not when the wreck hits the ground.
  EXPECT_EQ(kills->Of(kRifle), 3) << "all three never spawned";
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::OnDead; }, 15));
  EXPECT_LT(heli->GetTransform()->Position().y, 3);
}

TEST_F(RopeHelicopterTest, TheTiltRotorBrakesOpensItsDoorRopesItsSoldiersAndLeavesWithoutAKill) {
  Ref<BoeingV22_Rope_Move> v22 = Spawn<BoeingV22_Rope_Move>(kV22);
  ASSERT_TRUE(v22);
  Ref<Transform> door = v22->backDoor->GetTransform();
  EXPECT_EQ(v22->currentState, BoeingV22_Rope_Move::state::ToMoveInPos);
  EXPECT_LT(Vector3::Distance(door->LocalPosition(), BoeingV22_Rope_Move::kDoorClosed), 1e-4f);
  // The dive curve runs from 8 to 1.5 times the flight speed.
  EXPECT_NEAR(v22->dropSpeed.GetCurveValue(0), 8, 1e-3f);
  EXPECT_NEAR(v22->dropSpeed.GetCurveValue(3), 1.5f * v22->moveSpeed, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return v22->currentState == BoeingV22_Rope_Move::state::WaitingDropSoldier; }, 60));
  EXPECT_TRUE(v22->isReduceSpd);
  // The door needs about a second, so 1.1 s sees it fully open; the same wait serves for the
  // closing below.
  RunSeconds(1.1f);
  EXPECT_LT(Vector3::Distance(door->LocalPosition(), BoeingV22_Rope_Move::kDoorOpen), 1e-3f);
  std::vector<Ref<BotNetwork>> roped;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The soldiers are gathered before the lists are tested for empty, so one who is on the
        // rope for only a short time is still kept.
        for (const Ref<BotNetwork>& b : v22->CurrentBotOnRope)
          if (std::find(roped.begin(), roped.end(), b) == roped.end()) roped.push_back(b);
        return v22->listBotID->empty() && v22->CurrentBotOnRope.empty();
      },
      20));
  ASSERT_EQ(roped.size(), 2u);
  // The departure comes within 6 s of the last soldier reaching the ground, and the door closes
  // only after that.
  ASSERT_TRUE(RunUntil([&] { return v22->currentState == BoeingV22_Rope_Move::state::ToBehindPos; }, 6));
  for (const Ref<BotNetwork>& soldier : roped) EXPECT_TRUE(Walking(soldier));
  RunSeconds(1.1f);
  EXPECT_LT(Vector3::Distance(door->LocalPosition(), BoeingV22_Rope_Move::kDoorClosed), 1e-3f);
  Ref<BotNetwork> hub = v22->botNet;
  ASSERT_TRUE(RunUntil([&] { return v22->currentState == BoeingV22_Rope_Move::state::ToMoveOut; }, 25));
  // The tilt rotor ends its sortie by being switched off, which the log must not show as a death.
  ASSERT_TRUE(RunUntil([&] { return !hub->GetGameObject()->ActiveInHierarchy(); }, 30));
  EXPECT_EQ(kills->Of(kV22), 0);
  EXPECT_EQ(kills->Of(kRifle), 0);
}

TEST_F(RopeHelicopterTest, TheTiltRotorShotDuringTheDoorsOpeningExplodesAndDropsNobody) {
  Ref<BoeingV22_Rope_Move> v22 = Spawn<BoeingV22_Rope_Move>(kV22);
  ASSERT_TRUE(v22);
  ASSERT_TRUE(RunUntil([&] { return v22->currentState == BoeingV22_Rope_Move::state::WaitingDropSoldier; }, 60));
  // Half a second into the opening the door is between its two end positions, so a tween left
  // running would visibly move it.
  RunSeconds(0.5f);
  Ref<BotNetwork> hub = v22->botNet;
  while (!hub->Dead) hub->BotTakeDamage(true, 1, 200, false);
  EXPECT_EQ(v22->currentState, BoeingV22_Rope_Move::state::OnDead);
  // The position is read after the death and compared exactly 3 s later; even a single further
  // step of the tween would fail the test.
  const Vector3 door = v22->backDoor->GetTransform()->LocalPosition();
  RunSeconds(3);
  EXPECT_EQ(v22->backDoor->GetTransform()->LocalPosition(), door) << "the door's tween was cancelled";
  EXPECT_TRUE(v22->CurrentBotOnRope.empty());
  // Both soldiers were still on board, and both are counted although neither was ever spawned.
  EXPECT_EQ(kills->Of(kRifle), 2);
}

TEST_F(RopeHelicopterTest, ASoldierHandedARopeSlidesItsPointsAndWalksOnOrDiesWhereThereIsNoMesh) {
  // The landing place decides the end: the first and last rows come down on the mesh, the second
  // far outside it. The third also loses its aircraft halfway.
  struct {
    const char* how;
    Vector3 ground;
    bool aircraftShot;
    bool walks;
  } rows[] = {{"onto the mesh", {FixtureTurretX(0) + 8, 0, 22}, false, true},
              {"off the mesh", {300, 0, 300}, false, false},
              {"its aircraft shot down on the way", {FixtureTurretX(0) - 6, 0, 22}, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    kills->kills.clear();
    Ref<BellUHMove> heli = Spawn<BellUHMove>(kTransportBell);
    ASSERT_TRUE(heli);
    const Vector3 top = row.ground + Vector3(0, 12, 0);
    Ref<BotNetwork> soldier = SpawnOne(Manager(), kRifle, top);
    ASSERT_TRUE(soldier);
    // The spawn may have put him elsewhere, so he is moved to the top of the rope again before the
    // slide begins.
    soldier->GetTransform()->SetPosition(top);
    std::vector<RopeController::RopeSection> points;
    // The points run from the top down, 4 units apart, and the last one lies on the ground.
    for (float y : {12.0f, 8.0f, 4.0f, 0.0f}) points.emplace_back(row.ground + Vector3(0, y, 0));
    Ref<ModelPlayerMainMenu> model = soldier->GetGameObject()->GetComponentInChildren<ModelPlayerMainMenu>(true);
    // A soldier without this component gets one, and it has to exist before SetJump for the check
    // that the slide switches it off and on again.
    if (!model) model = GameObject::Create("Model", soldier->GetTransform())->AddComponent<ModelPlayerMainMenu>();
    auto slide = soldier->GetGameObject()->AddComponent<BellUHEnemyRope>();
    slide->SetJump(soldier, points, heli->botNet);
    Ref<BellUHRope> rope = slide->bellUHRope;
    ASSERT_TRUE(rope);
    EXPECT_NEAR(rope->landPosY, 0.05f, 1e-3f);
    RunSeconds(0.5f);
    EXPECT_EQ(soldier->GetTransform()->Parent(), rope->botParent) << "he hangs from the rope";
    EXPECT_FALSE(model->Enabled()) << "his model's hand is off its weapon while he hangs";
    const float y = rope->GetTransform()->Position().y;
    // The movement starts a frame late, so the time is half a second less one frame: the soldier
    // has come down just under 5 units and hangs at about 7.
    EXPECT_NEAR(y, 12 - 10 * (0.5f - kFrame), 0.3f) << "10 units a second down the points";
    if (row.aircraftShot) {
      Ref<BotNetwork> aircraft = heli->botNet;
      while (!aircraft->Dead) aircraft->BotTakeDamage(true, 1, 600, false);
      RunSeconds(0.25f);
      // From about 7, a quarter of a second at 20 units a second takes him to about 2, still above
      // the ground, so the speed can be read before he lands.
      EXPECT_NEAR(rope->GetTransform()->Position().y, y - 20 * 0.25f, 0.5f) << "it drops at 20 a second";
    }
    ASSERT_TRUE(RunUntil([&] { return rope->landDone; }, 2));
    // Landing is flagged first, and the soldier is let go and the rope hidden some time after it.
    RunSeconds(1);
    EXPECT_FALSE(soldier->GetTransform()->Parent());
    EXPECT_FALSE(rope->GetGameObject()->ActiveSelf()) << "the rope is put away";
    EXPECT_TRUE(model->Enabled()) << "down, alive or not, the hand is back";
    if (row.walks) {
      EXPECT_TRUE(Walking(soldier));
    } else {
      // With no mesh under him he could not walk, so he dies on arrival, and that does count as a
      // kill.
      EXPECT_TRUE(soldier->Dead);
      EXPECT_EQ(kills->Of(kRifle), 1);
    }
  }
}

TEST_F(RopeHelicopterTest, AHoverAttackFiresTwoRocketsHalfASecondApartOrOneNoseGunBurstAndFliesOnBehind) {
  struct {
    const char* kind;
    float roll;  // above AttackTypeRate.y: rockets; between .x and .y: the nose gun
    size_t rockets;
    bool gunHit;
  } rows[] = {{"rockets", 0.8f, 2, false}, {"nose gun", 0.5f, 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    Ref<BellUHMove> heli = Spawn<BellUHMove>(kTransportBell);
    ASSERT_TRUE(heli);
    const Ref<Transform> node = heli->GetTransform();
    // The helicopter is put 90 units ahead of the player and 15 up, facing him, because the attack
    // goes ahead only when the nose points at him.
    node->SetPosition(Player() + Vector3(0, 15, 90));
    node->LookAt(Player());
    heli->currentState = BellUHMove::state::ToAttackIdlePos1;
    heli->des.destination = Player() + Vector3(0, 15, 0);
    // Setting the roll by hand fixes the choice of weapon, so each row gets the one it names.
    heli->currentAttackType = row.roll;
    std::vector<Ref<RocketMove>> seen;
    auto watch = [&] {
      for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
        if (std::find(seen.begin(), seen.end(), r) == seen.end()) seen.push_back(r);
    };
    // Rockets already in the scene, such as those of the row before, are taken in first. What
    // counts afterwards is the growth beyond this number.
    watch();
    const size_t before = seen.size();
    const int health = InfoExtensions::GetHealth();
    heli->SetAttack(false);
    ASSERT_TRUE(heli->attacked) << "the nose points at the player";
    watch();
    if (row.rockets > 0) {
      ASSERT_EQ(seen.size(), before + 1);
      // Just one rocket was added since the count, so the last entry is the new one, and it must
      // have left from the first muzzle.
      EXPECT_LT(Vector3::Distance(seen.back()->GetTransform()->Position(), heli->muzzleRocket1->Position()), 0.5f);
      RunSeconds(0.4f);
      watch();
      // 0.4 s after the first rocket, the second is still 0.1 s away.
      EXPECT_EQ(seen.size(), before + 1) << "the second waits its half second";
    } else {
      EXPECT_TRUE(heli->muzzleMachineGun->GetGameObject()->ActiveSelf());
    }
    ASSERT_TRUE(RunUntil(
        [&] {
          watch();
          return heli->currentState == BellUHMove::state::ToBehindPos;
        },
        2));
    // Watching goes on well past the half second, so a third rocket would be noticed too.
    RunSeconds(1.5f);
    watch();
    EXPECT_EQ(seen.size(), before + row.rockets);
    // The burst's one hit (the rockets hurt too, later, where they strike).
    if (row.gunHit) {
      EXPECT_LT(InfoExtensions::GetHealth(), health);
    }
    // The muzzle has to be off in both rows, whether or not the gun was the weapon used.
    EXPECT_FALSE(heli->muzzleMachineGun->GetGameObject()->ActiveSelf());
    heli->KillBot();
    RunSeconds(0.2f);
  }
}

TEST_F(RopeHelicopterTest, ARopePaidOutOrReeledInWithinOneStepFinishesAtOnce) {
  Ref<GameObject> top = GameObject::Create("Rope");
  top->AddComponent<LineRenderer>();
  auto rope = top->AddComponent<RopeController>();
  engine.RunFrames(2);
  // With a time of 0 there is nothing to spread the length over, so it must be reached inside the
  // call.
  rope->DropRope(5, 0);
  EXPECT_EQ(rope->lengthPerPart, 5);
  RunSeconds(0.2f);
  // A later step must not add to a length that is already complete.
  EXPECT_EQ(rope->lengthPerPart, 5);
  rope->ShrinkRope(0);
  EXPECT_EQ(rope->lengthPerPart, 0);
  EXPECT_FALSE(top->ActiveSelf());
}

TEST_F(RopeHelicopterTest, TheTiltRotorKeepsItsTurnRateForAPointWhereItStands) {
  Ref<BoeingV22_Rope_Move> v22 = Spawn<BoeingV22_Rope_Move>(kV22);
  ASSERT_TRUE(v22);
  // The number serves only as a marker: it must still be there if the rate was left alone.
  v22->tempRotaSpeed = 12;
  // With the destination at its own position the distance is 0, and the rate formula divides by
  // it.
  v22->dropSoldierPos = v22->GetTransform()->Position();
  v22->SetDestination(BoeingV22_Rope_Move::DestinationType::DropSoldierPos);
  EXPECT_EQ(v22->tempRotaSpeed, 12);
  // Elsewhere the rate is the arc's: speed x 115 / distance x sin(the angle, at most 90).
  v22->dropSoldierPos = v22->GetTransform()->Position() + v22->GetTransform()->Right() * 100;
  v22->SetDestination(BoeingV22_Rope_Move::DestinationType::DropSoldierPos);
  // The point lies at 90 degrees to the nose, where the sine is 1, and 100 units away. A speed of
  // 20 would therefore give 20 x 115 / 100 = 23.
  EXPECT_NEAR(v22->tempRotaSpeed, v22->tempMoveSpeed * 115 / 100, 0.01f);
}

// ---- the bobbing body

TEST_F(RopeHelicopterTest, TheBobbingSwellsOverItsRampTimeAndStopsAtARestPoint) {
  // Halfway through a ramp of 2 s the power is 0.5. A ramp of 0 does not jump to full power: the
  // bobbing stays at about a thousandth.
  struct {
    float rampTime;
    float powerAfterOneSecond;
  } rows[] = {{2, 0.5f}, {0, 0.001f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rampTime);
    Ref<GameObject> holder = GameObject::Create("Holder");
    holder->GetTransform()->SetLocalPosition({0, 3, 0});
    Ref<Transform> rock = GameObject::Create("Rock")->GetTransform();
    rock->SetParent(holder->GetTransform(), false);
    auto bob = holder->AddComponent<BellUHFloatBody>();
    // The component is off while it is being filled in, because enabling it is what records the
    // rest height checked as offsetY.
    bob->SetEnabled(false);
    // Constant curves take time out of the sum, so each offset is simply the curve's value times
    // the power: at 0.5 that is 0.5, 0.25 and 1.
    bob->curveX = AnimationCurve::Constant(0, 10, 1);
    bob->curveY = AnimationCurve::Constant(0, 10, 0.5f);
    bob->curveZ = AnimationCurve::Constant(0, 10, 2);
    bob->rotaBody = rock;
    bob->timeToMaxPower = row.rampTime;
    bob->SetEnabled(true);
    EXPECT_EQ(bob->offsetY, 3);
    RunSeconds(1);
    const float p = row.powerAfterOneSecond;
    const Vector3 at = holder->GetTransform()->LocalPosition();
    EXPECT_NEAR(at.x, p, 0.02f);
    EXPECT_NEAR(at.y, 3 + 0.5f * p, 0.02f);
    EXPECT_NEAR(at.z, 2 * p, 0.04f);
    // 2 degrees of pitch per unit of sideways drift, 10 of roll per unit fore and aft.
    const Vector3 e = rock->LocalEulerAngles();
    EXPECT_NEAR(TUtilities::ConvertAngle180(e.x), 2 * p, 0.05f);
    // The roll follows the fore and aft drift, which is 2 x the power here, so 10 degrees per unit
    // makes 20 x the power: 10 degrees at 0.5.
    EXPECT_NEAR(TUtilities::ConvertAngle180(e.z), 20 * p, 0.4f);
    bob->StopFloat();
    // Stopping is only a request. The component runs on to the next multiple of 5 s, where the
    // body is back at rest, so 5.2 s covers the longest possible wait.
    ASSERT_TRUE(RunUntil([&] { return !bob->Enabled(); }, 5.2f));
    EXPECT_EQ(holder->GetTransform()->LocalPosition(), Vector3(0, 3, 0));
    EXPECT_LT(std::fmod(bob->countTime, 5.0f), 0.1f);
  }
}

// ---- the ropes

TEST_F(RopeHelicopterTest, FastRopeSlidersAreFreedASecondAfterTheBottomAndServeTheNextSoldier) {
  Ref<GameObject> rope = GameObject::Create("FastRope");
  rope->GetTransform()->SetPosition({0, 10, 0});
  auto slide = rope->AddComponent<RopeFastSlide>();
  slide->startPos = TemplateKit::Part(rope->GetTransform(), "Top", Vector3::Zero());
  EXPECT_EQ(slide->GetStartRopePos(), Vector3::Zero()) << "no bottom, no rope";
  // The bottom is 8 units below the top, so a soldier who starts at height 10 ends at 2.
  slide->endPos = TemplateKit::Part(rope->GetTransform(), "Bottom", {0, -8, 0});
  EXPECT_EQ(slide->GetStartRopePos(), Vector3(0, 10, 0));
  auto tally = std::make_shared<Tally>();
  std::vector<Ref<Transform>> soldiers;
  for (int i = 0; i < 3; ++i) {
    Ref<Transform> soldier = GameObject::Create("Soldier")->GetTransform();
    soldier->SetPosition({0, 10, 0});
    // The soldiers start at 0, 0.3 and 0.6 s and take 2 s each. None has finished when the next
    // one comes, so each of them needs a slider of his own.
    slide->SetMovePosStart(Bind<&Tally::On>(tally), soldier, 2);
    soldiers.push_back(soldier);
    RunSeconds(0.3f);
  }
  EXPECT_EQ(slide->listRopePos.size(), 3u);
  RunSeconds(1.2f);  // 2.1 s after the first start
  // At 2.1 s only the first has arrived; the others are due at 2.3 and 2.6 s.
  EXPECT_EQ(tally->n, 1);
  EXPECT_NEAR(soldiers[0]->Position().y, 2, 0.05f);
  // At 3.1 s the first slider has had its second at the bottom, while the second one is not freed
  // until 3.3 s. Exactly one is therefore free for the next call.
  RunSeconds(1);  // the first slider has been hidden
  EXPECT_FALSE(slide->listRopePos[0]->GetGameObject()->ActiveSelf());
  // Neither a callback nor a soldier is given: the slider still runs its course and is put away at
  // the end.
  slide->SetMovePosStart({}, Ref<Transform>(), 1);
  EXPECT_EQ(slide->listRopePos.size(), 3u) << "the freed slider is taken again";
  EXPECT_TRUE(slide->listRopePos[0]->GetGameObject()->ActiveSelf());
  EXPECT_EQ(slide->listRopePos[0]->LocalPosition(), Vector3::Zero()) << "from the rope's top";
  RunSeconds(2.2f);
  // Three and not four, as the last descent had no callback to report to.
  EXPECT_EQ(tally->n, 3);
  EXPECT_FALSE(slide->listRopePos[0]->GetGameObject()->ActiveSelf());
}

TEST_F(RopeHelicopterTest, ThePointMassRopePaysOutAndReelsInInStepsOfAFiftiethOfASecondOrSo) {
  Ref<GameObject> top = GameObject::Create("Rope");
  top->GetTransform()->SetPosition({0, 20, 0});
  auto line = top->AddComponent<LineRenderer>();
  auto rope = top->AddComponent<RopeController>();
  engine.RunFrames(2);
  // The sections exist only after the first frames have run, and the line draws one point for each
  // of them.
  ASSERT_EQ(rope->allRopeSections.size(), 15u);
  EXPECT_EQ(line->PositionCount(), 15);
  // Collapsed, the sections stay bunched at the top however long it hangs.
  RunSeconds(3);
  for (const auto& section : rope->allRopeSections) EXPECT_LT(Vector3::Distance(section.pos, {0, 20, 0}), 1);
  rope->DropRope(10, 1);
  // The first step is taken inside the call. 0.5 of 10 is a twentieth, so the full length takes 20
  // steps spread over the 1 s asked for.
  EXPECT_NEAR(rope->lengthPerPart, 0.5f, 1e-5f);
  RunSeconds(1.2f);
  EXPECT_NEAR(rope->lengthPerPart, 10, 1e-3f);
  // Paid out, the first section hangs its rest length below the fixed top.
  RunSeconds(3);
  // The first section is pinned to the rope's object, and only those below it swing.
  EXPECT_EQ(rope->allRopeSections[0].pos, Vector3(0, 20, 0));
  EXPECT_NEAR(Vector3::Distance(rope->allRopeSections[0].pos, rope->allRopeSections[1].pos), 10, 0.5f);
  EXPECT_LT(rope->allRopeSections[1].pos.y, 11);
  rope->ShrinkRope(0.5f);
  // Reeling in over half a second takes twice the step: 1 unit comes off at once, and ten steps in
  // all bring the length to 0.
  EXPECT_NEAR(rope->lengthPerPart, 9, 1e-3f);
  RunSeconds(0.7f);
  EXPECT_LE(rope->lengthPerPart, 1e-3f);
  // A rope that has been reeled in switches its own object off, just as it does when the time
  // given is 0.
  EXPECT_FALSE(top->ActiveSelf());
}

TEST_F(RopeHelicopterTest, AStillChainStraightensBehindItsHeadAtItsBoneLength) {
  Ref<GameObject> head = GameObject::Create("Chain");
  head->GetTransform()->SetPosition({0, 5, 0});
  head->AddComponent<LineRenderer>();
  auto chain = head->AddComponent<RopeSimulator>();
  ASSERT_EQ(chain->ListBonePos.size(), 10u);
  // Bent out of line, it eases back.
  chain->ListBonePos[5] = {4, 5, -5};
  RunSeconds(3);
  // At rest the bones trail behind the head along negative z, one unit apart, so bone 5 belongs at
  // z = -5.
  for (size_t i = 0; i < chain->ListBonePos.size(); ++i)
    EXPECT_LT(Vector3::Distance(chain->ListBonePos[i], {0, 5, -static_cast<float>(i)}), 0.01f) << i;
  // The line has to be drawn from the same positions as the bones, without lagging a frame behind
  // them.
  EXPECT_EQ(chain->lineRenderer->Positions(), chain->ListBonePos);
}

}  // namespace
}  // namespace enemies_test
