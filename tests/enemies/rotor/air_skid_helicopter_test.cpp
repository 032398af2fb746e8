// The helicopters with soldiers on their skids: the light transport's jump-off while it creeps in,
// its drop skipped when every seated soldier is dead, its attack passes and door gunners; the light
// attack helicopter's hover attack, its skid soldiers and side switches, and its two deaths.
#include "../AirFixture.h"
#include "../CarrierFixture.h"
#include "../InfantryFixture.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/infantry/BotOnHelicopter.h"
#include "enemies/rotor/HeliAh6Move.h"
#include "enemies/rotor/MH6Move.h"
#include "enemies/rotor/RotorTemplates.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;
using MS = MH6Move::state;
using AS = HeliAh6Move::state;

// Shared ground for these tests: it registers one rider and seven helicopter kinds that differ in
// soldier count, damage floor and fire weights, logs deaths by bot kind, and offers helpers to
// spawn a mover, hurry it through states and count riders and rockets. The tests steer by writing
// the mover's public state and then step the engine to watch what follows.
class SkidHelicopterTest : public AirFixture {
 protected:
  static constexpr int32_t kMH6 = 980, kMH6Transport = 981, kMH6AttackOnly = 982, kAh6 = 983, kAh6One = 984,
                           kRider = 985, kMH6Weighted = 986, kMH6Crowd = 987;

  void SetUp() override {
    AirFixture::SetUp();
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
    // The rider starts as the fixture's rifleman and gets its own id, so its deaths are logged
    // apart from those of kRifle. Only the two attack helicopter kinds carry it; the transports
    // carry kRifle.
    auto rider = FixtureRifleman();
    rider->Id = kRider;
    rider->Model = SkidHelicopterTemplates::kSkidRider;
    rider->TimeSpawn = 0;
    config->BotStats->push_back(rider);
    AddHelicopter(kMH6, SkidHelicopterTemplates::kMH6, kRifle, 3, 4);
    AddHelicopter(kMH6Transport, SkidHelicopterTemplates::kMH6, kRifle, 2, 0);
    AddHelicopter(kMH6AttackOnly, SkidHelicopterTemplates::kMH6, kRifle, 0, 4);
    AddHelicopter(kAh6, SkidHelicopterTemplates::kAh6, kRider, 2, 4);
    AddHelicopter(kAh6One, SkidHelicopterTemplates::kAh6, kRider, 1, 4);
    AddHelicopter(kMH6Weighted, SkidHelicopterTemplates::kMH6, kRifle, 0, 4);
    // This changes the kind pushed last, so it has to stay directly after the call that adds
    // kMH6Weighted. The three weights 1, 1, 2 replace the two equal ones that AddHelicopter sets.
    config->BotStats->back()->FireStyle = NewArray<float>({1.0f, 1.0f, 2.0f});
    AddHelicopter(kMH6Crowd, SkidHelicopterTemplates::kMH6, kRifle, 6, 4);
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(Bind<&KillLog::OnBotDie>(kills));
  }
  // A helicopter kind carrying `soldiers` of `soldier`; a damage floor of 0 makes it a pure transport.
  void AddHelicopter(int32_t id, const char* model, int32_t soldier, int soldiers, float damageMinPercent) {
    auto s = AircraftStats(id, model);
    s->damageMinPercent = damageMinPercent;
    s->FireStyle = NewArray<float>({1.0f, 1.0f});
    // With no soldiers, CarryAttributes is left as AircraftStats made it; kMH6AttackOnly and
    // kMH6Weighted take this path.
    if (soldiers > 0) {
      auto load = New<BM::CarryAttribute>();
      load->Amount = 1;
      load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(soldier, soldiers)});
      s->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    }
    config->BotStats->push_back(s);
  }
  // Spawns one helicopter and returns its mover, or null when the manager gives no bot, which is
  // why callers assert the result before using it.
  template <class Mover>
  Ref<Mover> Spawn(int32_t id, Vector3 at = {0, 40, 200}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    if (!bot) return nullptr;
    // The pose is set before any frame runs, so the delayed set-up already sees this position and
    // the half turn about the y axis.
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    engine.RunFrames(8);  // the set-up runs 0.1 s after enabling
    return bot->GetComponent<Mover>();
  }
  // Steps with the destination held on the mover, so that it counts as reached, until the state
  // leaves `from`.
  template <class Mover, class State>
  bool ArriveFrom(const Ref<Mover>& mover, State from) {
    // The destination is rewritten before each step because the helicopter may move or pick a new
    // target in between. Any change of state counts as success, so callers check which state came
    // next; false means that 12 steps passed without a change.
    for (int i = 0; i < 12; ++i) {
      mover->des.destination = mover->GetTransform()->Position();
      engine.Step();
      if (mover->currentState != from) return true;
    }
    return false;
  }
  // Counts the children parented to the seats, dead or alive, so a soldier that has been detached
  // is no longer included.
  static int Seated(const std::vector<Ref<Transform>>& seats) {
    int n = 0;
    for (const Ref<Transform>& seat : seats) n += static_cast<int>(seat->ChildCount());
    return n;
  }
  // Rockets that are switched off are left out. Callers sample this every frame and keep the
  // highest value, since a rocket may be gone by the time a state changes.
  static size_t ActiveRockets() {
    size_t n = 0;
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
      if (r->GetGameObject()->ActiveInHierarchy()) ++n;
    return n;
  }
  // Repeats the same hit until the bot is dead. The size of one hit matters as well as the total,
  // because it decides how a helicopter dies: 249 a hit leads to a dive, 250 to an immediate
  // wreck.
  static void Kill(const Ref<BotNetwork>& bot, int damage = 10000) {
    while (!bot->Dead) bot->BotTakeDamage(true, 1, damage, false);
  }
  std::shared_ptr<KillLog> kills;
};

// ---- the light transport

TEST_F(SkidHelicopterTest, TheSoldiersJumpOffTheSkidsWhileTheHelicopterCreepsInAndWalkOff) {
  Ref<MH6Move> heli = Spawn<MH6Move>(kMH6);
  ASSERT_TRUE(heli);
  EXPECT_EQ(heli->currentState, MS::ToMoveInPos1);
  EXPECT_FALSE(heli->SpawmBotOnly);
  EXPECT_TRUE(heli->humanGunL->GetGameObject()->ActiveSelf());
  // The flag stays set while soldiers are being seated, so the list and the seats are read only
  // after it clears.
  ASSERT_TRUE(RunUntil([&] { return !heli->isAddAllBotKilled; }, 2)) << "the seating ends";
  ASSERT_EQ(heli->listBotValue.size(), 3u);
  EXPECT_EQ(Seated(heli->BotStartPos), 3);
  std::vector<Ref<BotNetwork>> soldiers;
  // The soldiers are copied out here because the helicopter empties its own list after the jump,
  // and they are checked after that.
  for (const auto& v : heli->listBotValue) soldiers.push_back(v.botNet);

  ASSERT_TRUE(RunUntil([&] { return heli->currentState == MS::ToDropSoldierPos; }, 60));
  ASSERT_TRUE(RunUntil([&] { return heli->botJumpOuted; }, 30));
  // The jump starts in the approach, short of the hover point and still moving.
  EXPECT_EQ(heli->currentState, MS::ToDropSoldierPos);
  EXPECT_GT(heli->tempMoveSpeed, 0);
  EXPECT_LT(heli->tempMoveSpeed, 4);
  EXPECT_GT(Vector3::Distance(heli->GetTransform()->Position(), heli->DropSoldierPos), 0.5f);

  ASSERT_TRUE(RunUntil([&] { return heli->currentState == MS::ToAffterFlyUp; }, 20)) << "it climbs away";
  // The extra second gives the delayed clearing of the records time to happen before the list is
  // checked.
  RunSeconds(1);
  EXPECT_EQ(Seated(heli->BotStartPos), 0);
  EXPECT_TRUE(heli->listBotValue.empty()) << "the records are cleared 2 s after the jump";
  for (const Ref<BotNetwork>& s : soldiers) {
    EXPECT_FALSE(s->Dead);
    EXPECT_FALSE(s->GetTransform()->Parent());
    Ref<NavMeshAgent> agent = s->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_TRUE(agent->Enabled()) << "the soldier walks on";
  }
  // A delivered soldier leaves the helicopter without being logged as a kill.
  EXPECT_EQ(kills->Of(kRifle), 0);
}

// Six soldiers on four seats with one or two on each can only mean 2 + 2 + 1 + 1, so no seat stays
// empty while another takes a third soldier.
TEST_F(SkidHelicopterTest, MoreSoldiersThanSeatsShareTheSeats) {
  Ref<MH6Move> heli = Spawn<MH6Move>(kMH6Crowd);
  ASSERT_TRUE(heli);
  ASSERT_TRUE(RunUntil([&] { return !heli->isAddAllBotKilled; }, 3));
  ASSERT_EQ(heli->BotStartPos.size(), 4u);
  EXPECT_EQ(Seated(heli->BotStartPos), 6);
  for (const Ref<Transform>& seat : heli->BotStartPos) {
    EXPECT_GE(seat->ChildCount(), 1u);
    EXPECT_LE(seat->ChildCount(), 2u);
  }
}

// The soldiers die at two different points of the flight, and each point has its own way out:
// still flying in, the helicopter goes straight on to ToBehindPos; already slowing, it brakes
// first and then goes to ToFlyUpPos.
TEST_F(SkidHelicopterTest, KillingEverySeatedSoldierSkipsTheDrop) {
  struct {
    const char* when;
    MS killIn;
    MS next;
  } rows[] = {{"on the way in", MS::ToMoveInPos1, MS::ToBehindPos},
              {"slowing for the drop", MS::ToDropSoldierPos, MS::ToFlyUpPos}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.when);
    Ref<MH6Move> heli = Spawn<MH6Move>(kMH6);
    ASSERT_TRUE(heli);
    // Both conditions are needed: the helicopter is in ToMoveInPos1 from the start, so the state
    // alone would be met before the soldiers are seated.
    ASSERT_TRUE(RunUntil([&] { return !heli->isAddAllBotKilled && heli->currentState == row.killIn; }, 60));
    // If the jump had begun, the soldiers would be leaving anyway and their deaths would no longer
    // decide whether the drop is skipped.
    ASSERT_FALSE(heli->botJumpOuted);
    for (const auto& v : heli->listBotValue) Kill(v.botNet);
    bool hovered = false;
    // Looks at the state on every check until the wanted one appears, so even a brief visit to the
    // drop hover is remembered. The 4 s limit leaves room for the 2 s stop.
    auto watch = [&](MS until) {
      return RunUntil(
          [&] {
            hovered = hovered || heli->currentState == MS::ToWaitDropSoldier;
            return heli->currentState == until;
          },
          4);
    };
    if (row.killIn == MS::ToDropSoldierPos) {
      // The helicopter stops over 2 s where it is, then climbs out without the drop hover.
      ASSERT_TRUE(RunUntil([&] { return heli->waitDropSoldier; }, 1)) << "dead soldiers fall off the skids";
      const float stopFrom = Time::TimeSinceLevelLoad();
      ASSERT_TRUE(watch(MS::ToFlyUpPos));
      EXPECT_NEAR(Time::TimeSinceLevelLoad() - stopFrom, 2, 0.1f);
    } else {
      ASSERT_TRUE(watch(row.next)) << "dead soldiers fall off the skids";
      EXPECT_FLOAT_EQ(heli->speedCurve.ValueAtEndKey(), heli->moveSpeed) << "its speed ramps back up";
      EXPECT_FALSE(heli->botJumpOuted);
    }
    EXPECT_EQ(heli->currentState, row.next);
    EXPECT_FALSE(hovered);
    // Takes this helicopter out before the next row spawns its own; the short run afterwards lets
    // the removal finish.
    heli->KillBot();
    RunSeconds(0.2f);
  }
}

// The damage floor of 0 is what sets SpawmBotOnly and hides both door gunners. The flight is then
// followed through the drop to its exit, where it must disappear without a kill being logged for
// it or its soldiers.
TEST_F(SkidHelicopterTest, APureTransportHidesItsGunnersDropsAndLeavesWithoutAKill) {
  Ref<MH6Move> heli = Spawn<MH6Move>(kMH6Transport);
  ASSERT_TRUE(heli);
  EXPECT_TRUE(heli->SpawmBotOnly);
  EXPECT_FALSE(heli->humanGunL->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(heli->humanGunR->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == MS::ToAffterFlyUp; }, 80));
  ASSERT_TRUE(ArriveFrom(heli, MS::ToAffterFlyUp));
  EXPECT_EQ(heli->currentState, MS::ToMoveOutMap);
  // The bot is held separately so that its object can still be checked once the helicopter has
  // left.
  Ref<BotNetwork> hub = heli->botNet;
  // Leaving the map may show as a new state or as the object being switched off with the state
  // unchanged, so either one is accepted.
  ASSERT_TRUE(ArriveFrom(heli, MS::ToMoveOutMap) || !hub->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return !hub->GetGameObject()->ActiveInHierarchy(); }, 2));
  EXPECT_EQ(kills->Of(kMH6Transport), 0);
  EXPECT_EQ(kills->Of(kRifle), 0) << "its soldiers were delivered";
}

// The counterpart of the normal exit: the same state is reached with the mover switched off, and
// this time the helicopter dies and one kill is logged.
TEST_F(SkidHelicopterTest, ATransportReachingItsExitSwitchedOffIsShotDownAndCredited) {
  Ref<MH6Move> heli = Spawn<MH6Move>(kMH6AttackOnly);
  ASSERT_TRUE(heli);
  heli->currentState = MS::ToMoveOutMap;
  heli->des.destination = heli->GetTransform()->Position();
  heli->SetEnabled(false);
  // The state step is called by hand because the engine does not update a component that is
  // switched off.
  heli->SetState();
  EXPECT_TRUE(heli->botNet->Dead);
  EXPECT_EQ(kills->Of(kMH6AttackOnly), 1);
}

TEST_F(SkidHelicopterTest, SeatedSoldiersDieAndFallWithTheHelicopterAndADisabledOneKillsItsRiders) {
  for (bool disable : {false, true}) {
    SCOPED_TRACE(disable ? "switched off" : "shot down");
    // The log spans both rows, so without clearing it the second row would count 3 + 3 = 6 dead
    // soldiers instead of 3.
    kills->kills.clear();
    Ref<MH6Move> heli = Spawn<MH6Move>(kMH6);
    ASSERT_TRUE(heli);
    ASSERT_TRUE(RunUntil([&] { return !heli->isAddAllBotKilled; }, 2));
    std::vector<Ref<BotNetwork>> soldiers;
    // Copied before the helicopter goes down, so the soldiers can be checked whatever happens to
    // its list.
    for (const auto& v : heli->listBotValue) soldiers.push_back(v.botNet);
    if (disable) {
      heli->GetGameObject()->SetActive(false);
    } else {
      // A hit of 300 is heavy enough to skip the dive and go to OnDead at once.
      Kill(heli->botNet, 300);
      EXPECT_EQ(heli->currentState, MS::OnDead) << "it explodes where it is hit";
      EXPECT_FALSE(heli->muzzleMachineGun->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(kills->Of(kRifle), 3);
    for (const Ref<BotNetwork>& s : soldiers) {
      EXPECT_TRUE(s->Dead);
      EXPECT_FALSE(s->GetTransform()->Parent());
      if (disable) {
        // Only the switched-off case expects the soldiers to be inactive at this moment; after a
        // shoot-down they are just dead and off their seats.
        EXPECT_FALSE(s->GetGameObject()->ActiveSelf());
      }
    }
    RunSeconds(0.5f);
  }
}

// OnDead is called directly, without any damage, so the dive has to run from the mover's own
// states until it meets the ground.
TEST_F(SkidHelicopterTest, TheGunDiveThatTheEffectNeverStartsStillEndsOnTheGround) {
  Ref<MH6Move> heli = Spawn<MH6Move>(kMH6AttackOnly);
  ASSERT_TRUE(heli);
  RunSeconds(1);
  // Read before the death, because the fall curve starts from the speed at that moment. It ends
  // 1.5 higher, so a helicopter flying at 6 would finish its fall at 7.5.
  const float speed = heli->tempMoveSpeed;
  heli->OnDead(true);
  EXPECT_EQ(heli->currentState, MS::ToDive);
  EXPECT_FLOAT_EQ(heli->dropSpeed.GetKeyframe(0).value, speed);
  EXPECT_FLOAT_EQ(heli->dropSpeed.ValueAtEndKey(), speed + 1.5f);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == MS::OnDead; }, 20)) << "it meets the ground";
  EXPECT_LT(heli->GetTransform()->Position().y, 5);
  heli->KillBot();
  RunSeconds(0.2f);
}

TEST_F(SkidHelicopterTest, ASkidHelicopterWithoutSeatsIsRefusedAtRegistration) {
  for (const SkidHelicopterModel& model : SkidHelicopterTemplates::Models()) {
    SkidHelicopterModel m = model;
    // The copy needs a new name, since the complete model is already registered under the old one
    // and the last check would find that instead. The refusal must also leave no template behind
    // under the new name.
    m.frame.model += "_no_seats";
    m.seats.clear();
    EXPECT_THROW(SkidHelicopterTemplates::Register(m), ArgumentError) << model.frame.model;
    EXPECT_FALSE(Templates::Contains("Bot/" + m.frame.model));
  }
}

// Each row fixes the thresholds so that the random choice has one outcome: {1, 1} gives the whole
// range to strafing, {0, 1} gives it to the machine gun, and {0, 0} leaves it to the rockets.
TEST_F(SkidHelicopterTest, TheAttackPassesLandTheirHitsAndRockets) {
  Tally hits;
  struct {
    const char* pass;
    Vector2 rate;  // x: strafing share, y: top of the machine-gun band
    MS first;
    int hits;
    size_t rockets;
  } rows[] = {{"strafing run", {1, 1}, MS::ToAttackMovePos, 1, 0},
              {"machine-gun hover", {0, 1}, MS::ToStartAttackIdle, 1, 0},
              {"rocket hover", {0, 0}, MS::ToStartAttackIdle, 0, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pass);
    Ref<MH6Move> heli = Spawn<MH6Move>(kMH6AttackOnly);
    ASSERT_TRUE(heli);
    EXPECT_EQ(heli->currentState, MS::ToLeftRightFromFrontPos) << "a flight without soldiers only attacks";
    // Set after the spawn, because the set-up derives this value from FireStyle.
    heli->AttackTypeRate = row.rate;
    hits.n = 0;
    heli->botNet->Fire.AddListener(Bind<&Tally::On>(&hits));
    // Puts the helicopter on the leg whose arrival makes the attack choice, so the test need not
    // fly the whole approach.
    heli->currentState = MS::ToLeftRightFromBackPos;
    ASSERT_TRUE(ArriveFrom(heli, MS::ToLeftRightFromBackPos));
    if (row.first == MS::ToStartAttackIdle && heli->currentState == MS::ToMoveOut1) {
      // The hover attack may first loop out; both ways end at the hover point.
      ASSERT_TRUE(ArriveFrom(heli, MS::ToMoveOut1));
      ASSERT_TRUE(ArriveFrom(heli, MS::ToMoveOut2));
    } else {
      ASSERT_EQ(heli->currentState, row.first);
      ASSERT_TRUE(ArriveFrom(heli, row.first));
    }
    const float start = Time::TimeSinceLevelLoad();
    size_t rockets = 0;
    if (row.first == MS::ToAttackMovePos) {
      ASSERT_EQ(heli->currentState, MS::ToStartAttackMove);
      // The side is taken once at the start of the run. The reference names that gunner's field,
      // so it stays on the same gunner even if InLeft changes later.
      const Ref<MH6GunSoilderIK>& side = heli->InLeft ? heli->humanGunL : heli->humanGunR;
      RunSeconds(0.2f);
      EXPECT_EQ(side->curentLootAt, side->target) << "the side's gunner aims at the player";
      const Vector3 toPlayer = (Player() - side->gunRota->Position()).Normalized();
      // A dot product above 0.99 means the barrel points within about 8 degrees of the player.
      EXPECT_GT(Vector3::Dot(side->gunRota->Forward(), toPlayer), 0.99f) << "and turns his gun on him";
      const Ref<MH6GunSoilderIK>& other = heli->InLeft ? heli->humanGunR : heli->humanGunL;
      // The flashes are gathered over every check, as a muzzle may be dark again at the moment the
      // hit lands.
      bool sideFired = false, otherFired = false;
      ASSERT_TRUE(RunUntil(
          [&] {
            sideFired = sideFired || side->muzzle->ActiveSelf();
            otherFired = otherFired || other->muzzle->ActiveSelf();
            return hits.n > 0;
          },
          4));
      const float at = Time::TimeSinceLevelLoad() - start;
      EXPECT_GE(at, 2.0f);
      EXPECT_LE(at, 3.1f);
      EXPECT_TRUE(sideFired);
      EXPECT_FALSE(otherFired) << "only the gunner of the side it started on fires";
      // Runs past the end of the strafing run, so the hit count checked below would also show a
      // second hit.
      RunSeconds(2.2f);
      EXPECT_FALSE(side->muzzle->ActiveSelf()) << "the flash is off after the run";
    } else {
      ASSERT_EQ(heli->currentState, MS::ToAttackIdlePos);
      ASSERT_TRUE(RunUntil([&] { return heli->attacked; }, 40)) << "the hover attack starts once slowed";
      ASSERT_TRUE(RunUntil(
          [&] {
            rockets = std::max(rockets, ActiveRockets());
            return heli->currentState == MS::ToBehindPos;
          },
          3));
    }
    EXPECT_EQ(hits.n, row.hits);
    EXPECT_EQ(rockets, row.rockets);
    // The listener points to a local counter that the next row uses again, so it is removed before
    // this helicopter is taken out.
    heli->botNet->Fire.RemoveListener(Bind<&Tally::On>(&hits));
    heli->KillBot();
    RunSeconds(0.2f);
  }
}

// The two values are running sums of the weights' shares. Weights 1, 1, 2 add up to 4, giving 1/4
// = 0.25 and 2/4 = 0.5, which leaves half the range to the rockets. The kind with only two weights
// ends up with three nearly equal shares.
TEST_F(SkidHelicopterTest, FireStyleWeightsSetTheSharesOfTheAttackChoice) {
  struct {
    int32_t kind;
    Vector2 rate;
  } rows[] = {{kMH6AttackOnly, {0.33f, 0.66f}}, {kMH6Weighted, {0.25f, 0.5f}}};
  for (const auto& row : rows) {
    Ref<MH6Move> heli = Spawn<MH6Move>(row.kind);
    ASSERT_TRUE(heli);
    EXPECT_NEAR(heli->AttackTypeRate.x, row.rate.x, 1e-5f) << row.kind;
    EXPECT_NEAR(heli->AttackTypeRate.y, row.rate.y, 1e-5f) << row.kind;
    heli->KillBot();
    RunSeconds(0.2f);
  }
}

// ---- the light attack helicopter

TEST_F(SkidHelicopterTest, TheAttackHelicopterHoversFiresAndSwitchesSidesWithItsSkidSoldiersFiring) {
  const Vector3 spawnAt{0, 40, 200};
  Ref<HeliAh6Move> heli = Spawn<HeliAh6Move>(kAh6, spawnAt);
  ASSERT_TRUE(heli);
  // After the set-up, the destination is the start-attack point. If that lies 100 from the player,
  // the helicopter should be about 130 away at this moment.
  const Vector3 start = heli->des.destination;
  const Vector3 player = Player();
  EXPECT_NEAR(Vector3::Distance(heli->GetTransform()->Position(), player), 1.3f * Vector3::Distance(start, player),
              1.0f)
      << "it starts 30 % farther out than its start-attack point";
  ASSERT_EQ(heli->listBotValue.size(), 2u);
  // Soldiers fill the seats in list order, so the index of a record is also the index of its seat.
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(heli->listBotValue[i].botTrans->Parent(), heli->BotStartPos[i]);

  ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::AttackGun; }, 60));
  const float hoverFrom = Time::TimeSinceLevelLoad();
  // At a strafing limit, with the far skid's soldier alive, it crosses over; one skid fires.
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::ToOtherSideAttack; }, 40));
  // The hover clock started in the frame the hover began, one frame before it was read here.
  EXPECT_GE(Time::TimeSinceLevelLoad() - hoverFrom + kFrame, heli->delayMoveAttack - 1e-3f)
      << "not before the least hover time";
  bool riderFired = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& v : heli->listBotValue) riderFired = riderFired || v.botOnBellOH->muzzle->ActiveSelf();
        return riderFired;
      },
      3));
  // The crossing passes through ToOtheSideBanance before the helicopter returns to
  // OnStartAttackPos, and the flag checked at the end shows that it came there by way of that
  // state.
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::ToOtheSideBanance; }, 30));
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::OnStartAttackPos; }, 30));
  EXPECT_TRUE(heli->startAtackAffterBanance);
}

TEST_F(SkidHelicopterTest, WithOneSoldierItNeverSwitchesAndItsDeathBringsTheHelicopterDown) {
  Ref<HeliAh6Move> heli = Spawn<HeliAh6Move>(kAh6One);
  ASSERT_TRUE(heli);
  ASSERT_EQ(heli->listBotValue.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::AttackGun; }, 60));
  // The counts below assume a cycle watched from its beginning; starting late could miss the hit
  // or the rockets.
  ASSERT_LT(heli->countTimeAttack, 0.1f) << "the first burst cycle starts with the hover";
  // One 9 s cycle: a 5 s burst that hits once 3 s in, then a rocket pair in the pause.
  Tally hits;
  heli->botNet->Fire.AddListener(Bind<&Tally::On>(&hits));
  size_t rockets = 0;
  RunUntil(
      [&] {
        rockets = std::max(rockets, ActiveRockets());
        // Stops just short of 9 s, so nothing from the next cycle can be counted.
        return heli->countTimeAttack > 8.9f;
      },
      10);
  EXPECT_EQ(hits.n, 1);
  EXPECT_EQ(rockets, 2u);
  heli->botNet->Fire.RemoveListener(Bind<&Tally::On>(&hits));
  // Here the timeout is the wanted result: for 10 s more the state must stay AttackGun.
  EXPECT_FALSE(RunUntil([&] { return heli->currentState != AS::AttackGun; }, 10)) << "no side switch";
  // The helicopter itself is not hit; losing its only soldier is enough to kill it, and exactly
  // one kill is logged for it.
  Kill(heli->listBotValue[0].botNet);
  EXPECT_TRUE(heli->botNet->Dead);
  EXPECT_EQ(heli->currentState, AS::OnDive) << "the forced death counts as by gunfire";
  EXPECT_EQ(kills->Of(kAh6One), 1);
}

// The two damage values sit on either side of the limit that separates the deaths: 249 a hit
// dives, 250 a hit shows the wreck at once. Both must end with the soldiers put away alive.
TEST_F(SkidHelicopterTest, AGunKillDivesWithTheSoldiersAboardAndARocketKillShowsTheWreckAtOnce) {
  struct {
    const char* how;
    int damage;
  } rows[] = {{"by gunfire", 249}, {"by a rocket", 250}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    Ref<HeliAh6Move> heli = Spawn<HeliAh6Move>(kAh6);
    ASSERT_TRUE(heli);
    ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::AttackGun; }, 60));
    std::vector<Ref<BotNetwork>> soldiers;
    // The helicopter's list is empty after both deaths, so the soldiers are remembered here.
    for (const auto& v : heli->listBotValue) soldiers.push_back(v.botNet);
    Ref<BotNetwork> hub = heli->botNet;
    Kill(hub, row.damage);
    Ref<AirPlaneEffectBase> effect = Effect(hub);
    if (row.damage < 250) {
      EXPECT_EQ(heli->currentState, AS::OnDive);
      RunSeconds(1);
      // A soldier that still has a parent is still attached, so nobody has dropped off during the
      // first second of the dive.
      for (const Ref<BotNetwork>& s : soldiers) EXPECT_TRUE(s->GetTransform()->Parent()) << "riding down";
      ASSERT_TRUE(RunUntil([&] { return heli->currentState == AS::OnDead; }, 20)) << "it meets the ground";
      EXPECT_LT(heli->GetTransform()->Position().y, 8);
    } else {
      EXPECT_EQ(heli->currentState, AS::OnDead);
      EXPECT_TRUE(effect->StepShown(AirPlaneEffectBase::kWreck));
    }
    EXPECT_TRUE(heli->listBotValue.empty());
    for (const Ref<BotNetwork>& s : soldiers) {
      EXPECT_FALSE(s->GetGameObject()->ActiveSelf()) << "the survivors vanish";
      EXPECT_FALSE(s->Dead) << "without being killed";
      // Being in this list as well as inactive shows that the manager has the soldier back for
      // reuse, rather than the soldier merely being hidden.
      const auto& hidden = Manager()->BotHides;
      EXPECT_NE(std::find(hidden.begin(), hidden.end(), s), hidden.end()) << "kept for the next spawn";
    }
    RunSeconds(0.5f);
  }
}

// KillBot removes the helicopter without a death, so the soldiers must be taken off the seats and
// switched off while still alive.
TEST_F(SkidHelicopterTest, AnAttackHelicopterTakenOutAliveLeavesNoSoldierOnItsSeats) {
  Ref<HeliAh6Move> heli = Spawn<HeliAh6Move>(kAh6);
  ASSERT_TRUE(heli);
  ASSERT_EQ(heli->listBotValue.size(), 2u);
  std::vector<Ref<BotNetwork>> soldiers;
  for (const auto& v : heli->listBotValue) soldiers.push_back(v.botNet);
  heli->KillBot();
  RunSeconds(0.2f);
  EXPECT_EQ(Seated(heli->BotStartPos), 0);
  for (const Ref<BotNetwork>& s : soldiers) {
    EXPECT_FALSE(s->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(s->Dead);
  }
  // Spawned again, it seats a fresh pair and nobody else.
  Ref<HeliAh6Move> again = Spawn<HeliAh6Move>(kAh6);
  ASSERT_TRUE(again);
  // Exactly two are expected; a soldier left over from the first flight would raise the count if
  // the same helicopter object is used again.
  EXPECT_EQ(Seated(again->BotStartPos), 2);
}

}  // namespace
}  // namespace enemies_test
