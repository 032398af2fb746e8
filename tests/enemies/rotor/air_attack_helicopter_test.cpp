/*
 * Takes each attack helicopter's state machine through its legs, attacks and deaths on the frame
 * clock. A test spawns a helicopter through the fixture and then either writes currentState and
 * lets ArriveFrom() finish that leg, or steps frames with RunUntil() until a condition holds.
 * Writing the state does not choose a target, so a test that starts a flown attack run by hand
 * also calls the mover's own destination method. Hits are read from the shot log, impacts and
 * rockets by comparing scene scans from frame to frame, and deaths from the state and the effect
 * step shown.
 */
#include <cmath>
#include <set>

#include "../AttackHelicopterFixture.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/Heli4BMove.h"
#include "enemies/air/Heli789Move.h"
#include "enemies/air/HeliGBMove.h"
#include "enemies/infantry/Aircraft1CParachute.h"
#include "enemies/rotor/VeskK29Move.h"

namespace enemies_test {
namespace {

using GB = HeliGBMove::state;
using B4 = Heli4BMove::state;
using L = Heli789Move::state;
using V = VeskK29Move_script::state;

class AttackHelicopterTest : public AttackHelicopterFixture {
 protected:
  static Ref<HeliGBMove> GunBazooka(const Ref<BotNetwork>& bot) { return bot->GetComponent<HeliGBMove>(); }
  // The mask is a field of each mover type, so the bot is asked for all four and the ones it has
  // are set. A new mover needs its own line here; without it the dive test at the end of the file
  // would keep the normal mask and could meet the ground.
  static void SetGroundMask(const Ref<BotNetwork>& bot, int mask) {
    if (Ref<HeliGBMove> m = bot->GetComponent<HeliGBMove>()) m->groundMask = mask;
    if (Ref<Heli4BMove> m = bot->GetComponent<Heli4BMove>()) m->groundMask = mask;
    if (Ref<Heli789Move> m = bot->GetComponent<Heli789Move>()) m->groundMask = mask;
    if (Ref<VeskK29Move_script> m = bot->GetComponent<VeskK29Move_script>()) m->groundMask = mask;
  }
  // Counts the impacts placed within 5 units of the line x = `x` while it watches: each activation
  // of a pooled impact there, frame by frame.
  struct ImpactWatch {
    float x = 0;
    // Impacts found by the last Look(). The pointers serve only as identities and are not
    // followed, so an entry may outlive its object.
    std::set<const explosionForce*> active;
    int placed = 0;
    // Call it on every frame of a watch: an impact that is switched off and reused between two
    // calls stays in both sets and is missed. The first call starts from an empty set, so anything
    // already active near x is counted too.
    void Look() {
      std::set<const explosionForce*> now;
      for (const Ref<explosionForce>& e : GameObject::FindObjectsOfType<explosionForce>())
        if (e->GetGameObject()->ActiveInHierarchy() && std::fabs(e->GetTransform()->Position().x - x) < 5)
          now.insert(e.Get());
      for (const explosionForce* e : now) placed += active.count(e) == 0;
      active = std::move(now);
    }
  };
};

// ---- the gun-and-bazooka helicopters

TEST_F(AttackHelicopterTest, TheGunBazookaCircuitAlternatesSidesAndEndsInAPassOfTheDrawnKind) {
  for (const char* model : {"enemy_heli_gb", "enemy_ka29"}) {
    SCOPED_TRACE(model);
    Ref<BotNetwork> bot = SpawnHeli(model, {-80, 40, 200});
    ASSERT_TRUE(bot);
    Ref<HeliGBMove> m = GunBazooka(bot);
    ASSERT_EQ(m->currentState, GB::OnStartPos);
    // Only the first model has particles: timed to the burst, one particle per shot interval.
    ASSERT_EQ(static_cast<bool>(m->shootParticle), std::string(model) == "enemy_heli_gb");
    for (const Ref<ParticleSystem>& p : {m->shootParticle, m->flashParticle}) {
      if (!p) continue;
      EXPECT_FLOAT_EQ(p->Main().Duration(), m->gunAttackTime);
      EXPECT_NEAR(p->Emission().rateOverTime, 1 / m->gunAttackRate, 1e-3f);
    }
    // The entry point lies on the way to the player, 70 % of the distance out, at the own height.
    const Vector3 at = bot->GetTransform()->Position();
    // The distance of 70 % is taken in full 3D, height included, but laid out on the flat: a
    // helicopter 200 away gets an entry point about 140 out.
    const Vector3 flat = m->des.destination - Player();
    EXPECT_NEAR(std::hypot(flat.x, flat.z), 0.7f * Vector3::Distance(Player(), at), 3);
    EXPECT_NEAR(m->des.destination.y, at.y, 0.5f);
    struct Leg {
      GB from, to;
      float x;  // where the helicopter stands when it arrives
      bool otherSide;
    } legs[] = {{GB::OnStartPos, GB::OnLeftRightPosFont, -80, true},
                {GB::OnLeftRightPosFont, GB::OnBehindPos, 80, false},
                {GB::OnBehindPos, GB::OnLeftRightPosBack, 80, true},
                {GB::OnLeftRightPosBack, GB::OnStartAttackPos, -80, false}};
    for (const Leg& leg : legs) {
      SCOPED_TRACE(static_cast<int>(leg.from));
      // State and position are both written for each leg, so the expected side rests on leg.x and
      // not on where the previous leg happened to end.
      m->currentState = leg.from;
      bot->GetTransform()->SetPosition({leg.x, 40, 200});
      ASSERT_TRUE(ArriveFrom(m, leg.from));
      EXPECT_EQ(m->currentState, leg.to);
      EXPECT_EQ(RightOfPlayer(m->des.destination) != RightOfPlayer(bot->GetTransform()->Position()), leg.otherSide);
    }
    ASSERT_TRUE(ArriveFrom(m, GB::OnStartAttackPos));
    EXPECT_TRUE(m->currentState == GB::ToAttackPosGun || m->currentState == GB::ToAttackPosRocket);
    EXPECT_LT(Vector3::Distance(m->des.destination, Player() + Vector3(0, m->gunAttackHigh, 0)), 0.01f);
  }
}

TEST_F(AttackHelicopterTest, ThePassKindIsDrawnFromTheFireStyleWeightsAndRepeatsForTheSameSeed) {
  struct Row {
    const char* what;
    std::vector<float> weights;  // empty: no weights at all
    // Gun weight over the sum of weights: {1, 3} gives 1 / 4. The tolerance of 0.12 over 60 passes
    // is about 7, so 8 to 22 gun passes are accepted around the expected 15. The other rows leave
    // nothing to chance and allow no deviation.
    float gunShare, tolerance;
  } rows[] = {{"gun only", {1, 0}, 1, 0},
              {"bazooka only", {0, 1}, 0, 0},
              {"no weights", {}, 1, 0},
              {"one gun pass in four", {1, 3}, 0.25f, 0.12f}};
  constexpr int kPasses = 60;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Array<float> weights;
    if (!row.weights.empty()) {
      weights = NewArray<float>();
      for (float w : row.weights) weights->push_back(w);
    }
    Stats(HeliId("enemy_heli_gb")).FireStyle = weights;
    std::vector<bool> kinds[1];
    for (auto& seen : kinds) {
      Ref<BotNetwork> bot = SpawnHeli("enemy_heli_gb");
      ASSERT_TRUE(bot);
      Ref<HeliGBMove> m = GunBazooka(bot);
      for (int i = 0; i < kPasses; ++i) {
        m->currentState = GB::OnStartAttackPos;
        ASSERT_TRUE(ArriveFrom(m, GB::OnStartAttackPos));
        seen.push_back(m->currentState == GB::ToAttackPosGun);
      }
      Manager()->HideBot(bot, false, 0);
    }
    const float share = static_cast<float>(std::count(kinds[0].begin(), kinds[0].end(), true)) / kPasses;
    EXPECT_NEAR(share, row.gunShare, row.tolerance);
  }
  // The draws come from the battle's seeded source: the same seed draws the same passes.
  Ref<HeliGBMove> m = GunBazooka(SpawnHeli("enemy_heli_gb"));
  // FireStyle still holds the last row's {1, 3}, so 40 draws can show both kinds; with a one-sided
  // weight one of the two counts below would fail.
  std::vector<bool> draws[2];
  for (auto& seen : draws) {
    BattleRandom::Seed(77);
    for (int i = 0; i < 40; ++i) seen.push_back(m->DrawGunPass());
  }
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_NE(std::count(draws[0].begin(), draws[0].end(), true), 0);
  EXPECT_NE(std::count(draws[0].begin(), draws[0].end(), false), 0);
}

TEST_F(AttackHelicopterTest, AGunPassFiresSevenShotsWithImpactsOnEveryOtherAndHitsThePlayerOnceOnTheThird) {
  struct Row {
    const char* what;
    float accuracy;
    // 0.7 s falls between shot 1 at 0.6 s and shot 2 at 0.9 s, so the kill comes after one impact
    // and before the player's hit.
    float killAt;  // seconds into the burst, negative: never
    int hits;
    // Rows lie 100 apart: ImpactWatch counts only within 5 of x, so impacts left by one row stay
    // out of the next row's count.
    float x;
  } rows[] = {{"accurate", 1, -1, 1, -100},
              {"never accurate", 0, -1, 0, 0},
              {"shot down after the second shot", 1, 0.7f, 0, 100}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_gb", {row.x, 60, 150});
    ASSERT_TRUE(bot);
    Ref<HeliGBMove> m = GunBazooka(bot);
    m->gunAttackAccuracy = row.accuracy;
    // Nose down, so that the impact ray finds the ground all through the burst.
    bot->GetTransform()->SetRotation(Quaternion::Euler(30, 180, 0));
    std::shared_ptr<ShotLog> shots = Shots(bot);
    m->currentState = GB::AttackGun;
    ASSERT_TRUE(RunUntil([&] { return m->muzzle->GetGameObject()->ActiveSelf(); }, 0.2f));
    ImpactWatch impacts;
    impacts.x = row.x;
    impacts.Look();
    const float start = Time::TimeSinceLevelLoad();
    auto watchFor = [&](float seconds) {
      RunUntil(
          [&] {
            impacts.Look();
            return false;
          },
          seconds);
    };
    if (row.killAt >= 0) {
      watchFor(row.killAt);
      // The size of the killing hit picks the death: 249 counts as gunfire and starts a dive,
      // while a single 600, as in the bazooka test, explodes at once. The damage is therefore
      // split so that the last hit stays small.
      bot->BotTakeDamage(true, 1, 300, false);
      bot->BotTakeDamage(true, 1, 249, false);  // a gun kill
      ASSERT_TRUE(bot->Dead);
      EXPECT_EQ(m->currentState, GB::OnDive);
    }
    // Watches only what is left of the 2.3 s: after a kill at 0.7 s that is about 1.6 s, long
    // enough for a burst that went on to show its later shots.
    watchFor(2.3f - (Time::TimeSinceLevelLoad() - start));
    ASSERT_EQ(static_cast<int>(shots->at.size()), row.hits);
    if (row.hits == 1) {
      EXPECT_NEAR(shots->at[0] - start, 0.9f, 3 * kFrame);
    }
    if (row.killAt < 0) {
      EXPECT_EQ(impacts.placed, 4) << "shots 0, 2, 4 and 6";
      EXPECT_EQ(m->currentState, GB::OnBehindAfterAttack);
      EXPECT_TRUE(RightOfPlayer(m->des.destination) == RightOfPlayer(bot->GetTransform()->Position()));
      // The climb pulse rises to 0.2 in steps of 0.005 and falls back to nothing.
      float highest = 0;
      ASSERT_TRUE(RunUntil(
          [&] {
            highest = std::max(highest, m->flyUpOnMoveToAroundPos);
            return highest > 0.1f && m->flyUpOnMoveToAroundPos == 0;
          },
          3.5f));
      EXPECT_NEAR(highest, 0.2f, 0.006f);
    } else {
      EXPECT_EQ(impacts.placed, 1) << "only shot 0 landed before the death";
      EXPECT_NE(m->currentState, GB::OnBehindAfterAttack);
    }
    EXPECT_FALSE(m->muzzle->GetGameObject()->ActiveSelf());
    Manager()->HideBot(bot, false, 0);
  }
}

// The two edge values of the burst settings. An interval of 0 ends the burst after one shot,
// within 0.2 s instead of after seven intervals; an impact rate of 0 gives an impact for all seven
// shots, where placing on every other shot gives four.
TEST_F(AttackHelicopterTest, AGunPassWithoutAShotIntervalFiresOnceAndAZeroImpactRatePlacesOneOnEveryShot) {
  struct Row {
    const char* what;
    float rate;
    int impactRate;
    float endsWithin;  // seconds until the helicopter flies off
    int impacts;
  } rows[] = {{"no shot interval", 0, 2, 0.2f, 1}, {"no impact rate", 0.3f, 0, 2.3f, 7}};
  float x = -100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_gb", {x, 60, 150});
    ASSERT_TRUE(bot);
    Ref<HeliGBMove> m = GunBazooka(bot);
    m->gunAttackRate = row.rate;
    m->spawmHitEffectRate = row.impactRate;
    bot->GetTransform()->SetRotation(Quaternion::Euler(30, 180, 0));
    m->currentState = GB::AttackGun;
    ASSERT_TRUE(RunUntil([&] { return m->muzzle->GetGameObject()->ActiveSelf(); }, 0.2f));
    ImpactWatch impacts;
    impacts.x = x;
    impacts.Look();
    EXPECT_TRUE(RunUntil(
        [&] {
          impacts.Look();
          return m->currentState == GB::OnBehindAfterAttack;
        },
        row.endsWithin));
    EXPECT_EQ(impacts.placed, row.impacts);
    Manager()->HideBot(bot, false, 0);
    x += 100;
  }
}

TEST_F(AttackHelicopterTest, ABazookaPassSlowsToAStopAtRocketRangeAndFiresAlternatelyFromBothWings) {
  struct Row {
    const char* what;
    bool killedAfterFirst;
    size_t rockets;
  } rows[] = {{"whole salvo", false, 2}, {"killed by a rocket after the first", true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_gb", {-40, 40, 260});
    ASSERT_TRUE(bot);
    Ref<HeliGBMove> m = GunBazooka(bot);
    m->currentState = GB::ToAttackPosRocket;
    // The written state alone would leave the old destination in place; the run needs the player
    // as its target.
    m->SetDestinationPos(HeliGBMove::DestinationType::TargetPos, false);
    ASSERT_TRUE(RunUntil([&] { return m->isBazokaAttacked; }, 30));
    // Together the two limits say the stop comes on crossing rocket range, less than 8 inside it,
    // and not after flying on toward the player.
    EXPECT_LE(m->des.distance, m->distanceRocketAttack);
    EXPECT_GT(m->des.distance, m->distanceRocketAttack - 8);
    EXPECT_EQ(m->tempMoveSpeed, 2);
    // Each new rocket: when and where it was first seen, and the wing points of that frame.
    struct Launch {
      float at;
      Vector3 where, left, right;
    };
    std::vector<Launch> launches;
    std::set<const RocketMove*> seen;
    // Rockets already in the scene go in first, so that the insert below succeeds only for new
    // ones.
    for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>()) seen.insert(r.Get());
    const float start = Time::TimeSinceLevelLoad();
    bool killed = false;
    RunUntil(
        [&] {
          for (const Ref<RocketMove>& r : GameObject::FindObjectsOfType<RocketMove>())
            if (seen.insert(r.Get()).second)
              launches.push_back({Time::TimeSinceLevelLoad() - start, r->GetTransform()->Position(),
                                  m->rocketStartPosLeft->Position(), m->rocketStartPosRight->Position()});
          // The first rocket leaves at 2 s and the second is due at 3 s; 2.5 s lies between, so
          // exactly one is out when the kill comes.
          if (row.killedAfterFirst && !killed && Time::TimeSinceLevelLoad() - start > 2.5f) {
            killed = true;
            bot->BotTakeDamage(true, 1, 600, false);
          }
          return false;
        },
        4.2f);
    ASSERT_EQ(launches.size(), row.rockets);
    for (size_t i = 0; i < launches.size(); ++i) {
      EXPECT_NEAR(launches[i].at, 2.0f + static_cast<float>(i), 4 * kFrame);
      const bool left = Vector3::Distance(launches[i].where, launches[i].left) < 1.5f;
      const bool right = Vector3::Distance(launches[i].where, launches[i].right) < 1.5f;
      // Wing points were stored in the launch frame because the helicopter may move on afterwards;
      // a rocket near both points or near neither fails here.
      EXPECT_NE(left, right) << "from one wing";
      if (i > 0) {
        EXPECT_NE(left, Vector3::Distance(launches[0].where, launches[0].left) < 1.5f) << "the other wing";
      }
    }
    if (!row.killedAfterFirst) {
      EXPECT_EQ(m->currentState, GB::OnLeftRightPosFont);
      EXPECT_FALSE(m->calculMoveSpeed.has_value());
      EXPECT_NE(RightOfPlayer(m->des.destination), RightOfPlayer(bot->GetTransform()->Position()));
    } else {
      EXPECT_EQ(m->currentState, GB::OnDead);
    }
    Manager()->HideBot(bot, false, 0);
  }
}

// ---- the direction-change strafer

TEST_F(AttackHelicopterTest, TheStraferCirclesSideBehindSideStartAttackAndADirectionChangeKeepsItsSide) {
  // Here the legs are not forced: each starts from the state the last one reached, so their order
  // in the table matters and ToBehindPlayer appears twice. ChangeDirRate is a chance, and 0 and 1
  // take the luck out of it.
  struct Row {
    float changeDirRate;
    bool changed;
  } rows[] = {{0, false}, {1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.changeDirRate);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_4b", {-80, 35, 150});
    ASSERT_TRUE(bot);
    Ref<Heli4BMove> m = bot->GetComponent<Heli4BMove>();
    m->ChangeDirRate = row.changeDirRate;
    ASSERT_EQ(m->currentState, B4::ToSidePosFromFont);
    EXPECT_EQ(RightOfPlayer(m->des.destination), RightOfPlayer(bot->GetTransform()->Position())) << "first leg";
    struct Leg {
      B4 from, to;
      bool otherSide;
    } legs[] = {{B4::ToSidePosFromFont, B4::ToBehindPlayer, false},
                {B4::ToBehindPlayer, B4::ToSidePosFromBack, true},
                {B4::ToSidePosFromBack, B4::ToStartAttackPos, false},
                {B4::ToStartAttackPos, B4::ToSidePosAffterAttack, true},
                {B4::ToSidePosAffterAttack, B4::ToBehindPlayer, false},
                {B4::ToBehindPlayer, B4::ToSidePosFromBack, !row.changed}};
    int i = 0;
    for (const Leg& leg : legs) {
      SCOPED_TRACE(i++);
      ASSERT_EQ(m->currentState, leg.from);
      ASSERT_TRUE(ArriveFrom(m, leg.from));
      EXPECT_EQ(m->currentState, leg.to);
      EXPECT_EQ(RightOfPlayer(m->des.destination) != RightOfPlayer(bot->GetTransform()->Position()), leg.otherSide);
      // Whether to change direction is settled on leaving this leg and acts on the next one: with
      // a change, ToSidePosFromBack is set on the same side instead of across, which is the
      // !row.changed in the last table row.
      if (leg.from == B4::ToSidePosAffterAttack) {
        EXPECT_EQ(m->isBehindChangeDir, row.changed);
      }
    }
    Manager()->HideBot(bot, false, 0);
  }
}

// The pass is timed from leaving ToStartAttackPos: the muzzle lights after 1 s, the one hit comes
// at 2 s, and by 3.2 s the gun is dark again, though the flight to the stop point goes on.
TEST_F(AttackHelicopterTest, AStrafingPassFiresTheGunNearerThePlayerAndHitsOnceTwoSecondsIn) {
  struct Row {
    float yaw;  // facing +z the player lies on the helicopter's right
    bool rightGun;
  } rows[] = {{0, true}, {180, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.yaw);
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_4b", {-60, 30, 100});
    ASSERT_TRUE(bot);
    Ref<Heli4BMove> m = bot->GetComponent<Heli4BMove>();
    // Turned before the arrival, because the gun is picked there from the side on which the player
    // lies. At x = -60 that is the right when facing +z and the left after a turn of 180 degrees.
    bot->GetTransform()->SetRotation(Quaternion::Euler(0, row.yaw, 0));
    std::shared_ptr<ShotLog> shots = Shots(bot);
    m->currentState = B4::ToStartAttackPos;
    ASSERT_TRUE(ArriveFrom(m, B4::ToStartAttackPos));
    ASSERT_EQ(m->currentState, B4::ToSidePosAffterAttack);
    EXPECT_EQ(m->AttackSide, row.rightGun);
    const float start = Time::TimeSinceLevelLoad();
    const Ref<GameObject>& fired = row.rightGun ? m->muzzleRight : m->muzzleLeft;
    const Ref<GameObject>& idle = row.rightGun ? m->muzzleLeft : m->muzzleRight;
    ASSERT_TRUE(RunUntil([&] { return fired->ActiveSelf(); }, 1.5f));
    EXPECT_NEAR(Time::TimeSinceLevelLoad() - start, 1, 4 * kFrame);
    EXPECT_FALSE(idle->ActiveSelf());
    RunSeconds(3.2f - (Time::TimeSinceLevelLoad() - start));
    ASSERT_EQ(shots->at.size(), 1u);
    EXPECT_NEAR(shots->at[0] - start, 2, 4 * kFrame);
    EXPECT_FALSE(fired->ActiveSelf());
    EXPECT_EQ(m->currentState, B4::ToSidePosAffterAttack) << "the pass flies on to its stop point";
    Manager()->HideBot(bot, false, 0);
  }
}

TEST_F(AttackHelicopterTest, BothFallsOfTheStraferEndOnTheGroundWithTheTailOnFire) {
  for (Heli4BMove::DeadType type : {Heli4BMove::DeadType::Normal, Heli4BMove::DeadType::Type2}) {
    SCOPED_TRACE(static_cast<int>(type));
    Ref<BotNetwork> bot = SpawnHeli("enemy_heli_4b", {static_cast<float>(type) * 60 - 60, 40, 200});
    ASSERT_TRUE(bot);
    Ref<Heli4BMove> m = bot->GetComponent<Heli4BMove>();
    m->deadType = type;
    bot->BotTakeDamage(true, 1, 300, false);
    bot->BotTakeDamage(true, 1, 249, false);
    ASSERT_EQ(m->currentState, B4::OnDive);
    EXPECT_TRUE(m->effectSc->explosionTail->ActiveSelf());
    float lowest = 1000;
    // Waits a second less than maxDiveTime, so a fall that ran into its time limit would fail
    // here. The height is taken before the state is tested, which keeps the frame of the crash in
    // lowest.
    ASSERT_TRUE(RunUntil(
        [&] {
          lowest = std::min(lowest, bot->GetTransform()->Position().y);
          return m->currentState == B4::OnDead;
        },
        m->maxDiveTime - 1))
        << "the ground ends the fall before its time limit";
    EXPECT_LT(lowest, 10);
    EXPECT_TRUE(Effect(bot)->StepShown(AirPlaneEffectBase::kWreck));
  }
}

// ---- the looping helicopter

TEST_F(AttackHelicopterTest, TheLoopSwingsBehindRunsInAndLeavesForAForwardLoopAboutHalfOfTheTime) {
  Ref<BotNetwork> bot = SpawnHeli("enemy_heli_789", {-80, 40, 150});
  ASSERT_TRUE(bot);
  Ref<Heli789Move> m = bot->GetComponent<Heli789Move>();
  ASSERT_EQ(m->currentState, L::ToBeginPos);
  EXPECT_NE(RightOfPlayer(m->des.destination), RightOfPlayer(bot->GetTransform()->Position())) << "begin: other side";
  struct Leg {
    L from, to;
    float x;
    bool otherSide;
  } legs[] = {{L::ToBeginPos, L::ToBehindMountain, 80, false}, {L::ToBehindMountain, L::ToForwardTarget, -80, true}};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(static_cast<int>(leg.from));
    bot->GetTransform()->SetPosition({leg.x, 40, 150});
    ASSERT_TRUE(ArriveFrom(m, leg.from));
    EXPECT_EQ(m->currentState, leg.to);
    EXPECT_EQ(RightOfPlayer(m->des.destination) != RightOfPlayer(bot->GetTransform()->Position()), leg.otherSide);
  }
  ASSERT_TRUE(ArriveFrom(m, L::ToForwardTarget));
  EXPECT_EQ(m->currentState, L::ToAttackPos);
  EXPECT_LT(Vector3::Distance(m->des.destination, Player()), 0.01f) << "the run-in aims at the player";
  int forward = 0;
  constexpr int kDepartures = 40;
  for (int i = 0; i < kDepartures; ++i) {
    m->currentState = L::ToStartLoop;
    ASSERT_TRUE(ArriveFrom(m, L::ToStartLoop));
    EXPECT_EQ(m->tempMoveSpeed, m->moveSpeed);
    forward += m->currentState == L::ForwardLoop;
    ASSERT_TRUE(m->currentState == L::ForwardLoop || m->currentState == L::ToBehindMountain);
  }
  // An even draw gives about 20 of 40; 11 to 29 are accepted, wide enough for chance and narrow
  // enough to show a departure that nearly always goes one way.
  EXPECT_GT(forward, kDepartures / 4);
  EXPECT_LT(forward, 3 * kDepartures / 4);
}

TEST_F(AttackHelicopterTest, TheRunInSlowsToAHoverAtAttackDistanceAndTheLevelledBodyFiresOneHit) {
  Ref<BotNetwork> bot = SpawnHeli("enemy_heli_789", {0, 35, 180});
  ASSERT_TRUE(bot);
  Ref<Heli789Move> m = bot->GetComponent<Heli789Move>();
  std::shared_ptr<ShotLog> shots = Shots(bot);
  m->currentState = L::ToAttackPos;
  m->SetDestination(Heli789Move::DestinationType::AttackPos);
  ASSERT_TRUE(RunUntil([&] { return m->calculMoveSpeed.has_value(); }, 0.1f)) << "begun far out, the run-in ramps";
  EXPECT_TRUE(m->floatBodySc->Enabled()) << "the hover bobbing is on";
  ASSERT_TRUE(RunUntil([&] { return m->currentState == L::StartAttack; }, 20));
  // The hover begins once the ramp's speed falls under 3, a tenth of its way short of the end.
  const float hoverAt = Vector3::Distance(bot->GetTransform()->Position(), Player());
  EXPECT_GT(hoverAt, m->attackDistance);
  EXPECT_LT(hoverAt, m->attackDistance + 20);
  // Negative until the muzzle is first seen lit. Keeping that first moment gives the burst's
  // start, from which the hit is timed below.
  float shownAt = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (shownAt < 0 && m->muzzle->GetGameObject()->ActiveSelf()) shownAt = Time::TimeSinceLevelLoad();
        return m->currentState == L::ToStartLoop;
      },
      5));
  ASSERT_GE(shownAt, 0);
  ASSERT_EQ(shots->at.size(), 1u);
  EXPECT_NEAR(shots->at[0] - shownAt, 0.5f * m->AttackTime, 3 * kFrame) << "the hit comes at the burst's middle";
  EXPECT_FALSE(m->muzzle->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(m->floatBodySc->stopFloat);
  EXPECT_FALSE(m->calculMoveSpeed.has_value());
  EXPECT_NE(RightOfPlayer(m->des.destination), RightOfPlayer(bot->GetTransform()->Position()));
  RunSeconds(2);
  EXPECT_EQ(shots->at.size(), 1u) << "one hit per attack";
}

TEST_F(AttackHelicopterTest, AHoverEndedTooCloseTurnsForTheStartLoopPointWhileItsOneBurstRunsOn) {
  Ref<BotNetwork> bot = SpawnHeli("enemy_heli_789", {0, 12, 10});
  ASSERT_TRUE(bot);
  Ref<Heli789Move> m = bot->GetComponent<Heli789Move>();
  std::shared_ptr<ShotLog> shots = Shots(bot);
  m->SetDestination(Heli789Move::DestinationType::AttackPos);
  m->tempMoveSpeed = 1;
  m->currentState = L::StartAttack;
  // The step that starts the burst finds the helicopter within a third of its attack distance.
  engine.RunFrames(6);
  // Destination and state change at different moments: the turn is made at once, but the running
  // burst still owns the state and ToStartLoop follows only when AttackTime is over.
  EXPECT_FALSE(m->muzzle->GetGameObject()->ActiveSelf()) << "it turns away at once";
  EXPECT_GT(Vector3::Distance(m->des.destination, Player()), 100) << "toward the start-loop point";
  EXPECT_EQ(m->currentState, L::StartAttack) << "the burst leaves the state";
  RunSeconds(m->AttackTime + 0.2f);
  EXPECT_EQ(m->currentState, L::ToStartLoop);
  EXPECT_EQ(shots->at.size(), 1u) << "one burst, one hit";
}

// The counterpart of the run begun at z = 180, where the ramp appears within 0.1 s. From z = 60
// the ramp must still be missing after 0.3 s and the speed unchanged, with the run-in going on.
TEST_F(AttackHelicopterTest, ARunInBegunCloseKeepsItsSpeedUntilItIsFarEnoughOutToRamp) {
  Ref<BotNetwork> bot = SpawnHeli("enemy_heli_789", {0, 35, 60});
  ASSERT_TRUE(bot);
  Ref<Heli789Move> m = bot->GetComponent<Heli789Move>();
  m->currentState = L::ToAttackPos;
  m->SetDestination(Heli789Move::DestinationType::AttackPos);
  RunSeconds(0.3f);
  EXPECT_FALSE(m->calculMoveSpeed.has_value());
  EXPECT_EQ(m->tempMoveSpeed, m->moveSpeed);
  EXPECT_EQ(m->currentState, L::ToAttackPos);
}

// ---- the assault helicopter

class AssaultHelicopterTest : public AttackHelicopterTest {
 protected:
  // The assault helicopter carries `soldiers` riflemen under the fixture's canopy (an entry that
  // names the canopy and adds no soldier of its own).
  Ref<VeskK29Move_script> Assault(int soldiers, Vector3 at = {0, 40, 260}) {
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kCanopy, 0), FixtureSpawn(kRifle, soldiers)});
    // Written before the spawn, because the new helicopter already has its soldiers in listBotID
    // when SpawnHeli returns. The entry stays in the statistics, so each call replaces the load of
    // the one before.
    Stats(HeliId("enemy_vesk_k29")).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    Ref<BotNetwork> bot = SpawnHeli("enemy_vesk_k29", at);
    return bot ? bot->GetComponent<VeskK29Move_script>() : Ref<VeskK29Move_script>();
  }
  // Riflemen coming down under a canopy.
  static int Jumpers() {
    // Counts the whole scene, jumpers of earlier rows included, so compare it with a count taken
    // beforehand.
    int n = 0;
    for (const Ref<Aircraft1CEnemyParachute>& p : GameObject::FindObjectsOfType<Aircraft1CEnemyParachute>())
      n += p->GetGameObject()->ActiveInHierarchy();
    return n;
  }
};

TEST_F(AssaultHelicopterTest, TheFirstFlightAttacksDropsClimbsOutAttacksAgainAndThenRepeatsTheAttackCycle) {
  Ref<VeskK29Move_script> m = Assault(3);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->moveSpeed, 45) << "no statistics speed: 45";
  EXPECT_EQ(m->listBotID->size(), 3u);
  EXPECT_EQ(m->soldierLandPos.size(), 3u);
  std::vector<V> seen{m->currentState};
  // The first OnChangeDirPos leads to the drop run and the climb out, the second straight back to
  // OnAttackPos: the drop is made once, and from then on the attack cycle repeats.
  const V expected[] = {V::OnAttackPos,     V::ToTarget,        V::OnBehindAttackPos, V::OnChangeDirPos,
                        V::OnBombAttackPos, V::OnSupportOutPos, V::ToTarget,          V::OnBehindAttackPos,
                        V::OnChangeDirPos,  V::OnAttackPos,     V::ToTarget};
  ASSERT_TRUE(RunUntil(
      [&] {
        if (m->currentState != seen.back()) seen.push_back(m->currentState);
        return seen.size() >= std::size(expected);
      },
      240))
      << "reached " << seen.size() << " legs";
  EXPECT_EQ(seen, std::vector<V>(std::begin(expected), std::end(expected)));
  EXPECT_TRUE(m->DropSoilder);
  EXPECT_TRUE(m->IsDropSoilder);
  EXPECT_TRUE(m->listBotID->empty());
}

// The helicopter has 500 health, so damage of 350, given as 200 and 150, leaves 150, the 30 % of
// the second row. Both rows check the order: second gun, salvo, the second gun's late hit, then
// the first gun's.
TEST_F(AssaultHelicopterTest, TheFirstAttackFiresTheSecondGunThenASalvoOfTwoOrOfFourAtLowHealth) {
  struct Row {
    const char* what;
    int damage;  // taken by gunfire before the run
    size_t rockets;
  } rows[] = {{"healthy", 0, 2}, {"at 30 % health", 350, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<VeskK29Move_script> m = Assault(0);
    ASSERT_TRUE(m);
    if (row.damage > 0) {
      m->botNet->BotTakeDamage(true, 1, 200, false);
      m->botNet->BotTakeDamage(true, 1, row.damage - 200, false);
    }
    std::shared_ptr<ShotLog> shots = Shots(m->botNet);
    const size_t before = ActiveRockets();
    // Stops in the frame that sets RocketAtked, so the count below holds the whole salvo only if
    // its rockets leave together. Subtracting the earlier count takes out rockets still flying
    // from the row before.
    ASSERT_TRUE(RunUntil([&] { return m->RocketAtked; }, 30));
    EXPECT_EQ(ActiveRockets() - before, row.rockets) << "all in the same frame";
    EXPECT_TRUE(m->attackedMg2) << "the second gun opened the attack";
    EXPECT_TRUE(shots->at.empty()) << "its hit comes 2.3 s after it starts, after the salvo";
    ASSERT_TRUE(RunUntil([&] { return m->currentState == V::OnBehindAttackPos; }, 20));
    EXPECT_EQ(shots->at.size(), 2u) << "the second gun's hit, then the first gun's on the run over the player";
    Manager()->HideBot(m->botNet, false, 0);
  }
}

// Starts directly at the drop run by writing its state and destination. With fewer than two land
// points DropSoilder still becomes true and the helicopter still flies out, but nobody jumps:
// listBotID keeps all three and IsDropSoilder stays false.
TEST_F(AssaultHelicopterTest, TheDropRunSendsEverySoldierDownUnderACanopyUnlessFewerThanTwoPointsAreLeft) {
  struct Row {
    const char* what;
    size_t landPoints;
    int jumpers;
  } rows[] = {{"three land points", 3, 3}, {"a single land point", 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<VeskK29Move_script> m = Assault(3, {-60, 35, 120});
    ASSERT_TRUE(m);
    ASSERT_EQ(m->soldierLandPos.size(), 3u);
    const std::vector<Vector3> points = m->soldierLandPos;
    m->soldierLandPos.resize(row.landPoints);
    const int before = Jumpers();
    m->currentState = V::OnBombAttackPos;
    m->SetDestination(VeskK29Move_script::DestinationType::BombAttackPos, false);
    ASSERT_TRUE(RunUntil([&] { return m->DropSoilder; }, 10));
    // The soldiers do not all leave in one frame; the counts hold only once the last has had time
    // to jump.
    RunSeconds(4);
    EXPECT_EQ(Jumpers() - before, row.jumpers);
    EXPECT_EQ(m->listBotID->size(), 3u - static_cast<size_t>(row.jumpers));
    EXPECT_EQ(m->IsDropSoilder, row.jumpers == 3);
    EXPECT_EQ(m->currentState, V::OnSupportOutPos);
    for (const Ref<Aircraft1CEnemyParachute>& p : GameObject::FindObjectsOfType<Aircraft1CEnemyParachute>()) {
      if (!p->GetGameObject()->ActiveInHierarchy()) continue;
      float nearest = 1e9f;
      for (Vector3 q : points) nearest = std::min(nearest, Vector3::Distance(q, p->landPos));
      EXPECT_LT(nearest, 0.5f) << "each lands on one of the airline points";
    }
    Manager()->HideBot(m->botNet, false, 0);
  }
}

// The drop is stopped midway in the second row by the kill. Soldiers already under a canopy stay
// out of the count; only those in listBotID at that moment are credited to the player.
TEST_F(AssaultHelicopterTest, SoldiersStillAboardAtTheHelicoptersDeathAreCountedAsKilledByThePlayerOnce) {
  struct Row {
    const char* what;
    bool byGun;
    size_t dropFirst;  // soldiers out before the kill
  } rows[] = {{"killed by a rocket before the drop", false, 0}, {"shot down during the drop", true, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    deaths->deaths.clear();
    Ref<VeskK29Move_script> m = Assault(6, {-60, 35, 120});
    ASSERT_TRUE(m);
    if (row.dropFirst > 0) {
      m->currentState = V::OnBombAttackPos;
      m->SetDestination(VeskK29Move_script::DestinationType::BombAttackPos, false);
      // Waits until at least two of six are out, so 4 or fewer remain; the real number is read
      // into aboard, since more than two may have left by then.
      ASSERT_TRUE(RunUntil([&] { return m->listBotID->size() <= 6 - row.dropFirst; }, 10));
    }
    const size_t aboard = m->listBotID->size();
    ASSERT_GT(aboard, 0u);
    if (row.byGun) {
      m->botNet->BotTakeDamage(true, 1, 300, false);
      m->botNet->BotTakeDamage(true, 1, 249, false);
    } else {
      m->botNet->BotTakeDamage(true, 1, 600, false);
    }
    ASSERT_TRUE(m->botNet->Dead);
    // A rocket kill reaches OnDead at once; a gun kill first dives, for maxDiveTime at the
    // longest, hence the extra second on the wait.
    ASSERT_TRUE(RunUntil([&] { return m->currentState == V::OnDead; }, m->maxDiveTime + 1));
    RunSeconds(1);
    EXPECT_EQ(deaths->ByPlayer(kRifle), static_cast<int>(aboard));
    RunSeconds(3);
    EXPECT_EQ(deaths->ByPlayer(kRifle), static_cast<int>(aboard)) << "counted once";
  }
}

TEST_F(AssaultHelicopterTest, ItsSetUpSpeedComesFromItsStatisticsAndLowHealthSmokesWithoutBurningDown) {
  struct Row {
    float statsSpeed;
    // The first leg has its own speed: 35 in the row where the statistics give 50, but the default
    // 45 when they give none. moveSpeed itself takes the statistics value.
    float moveSpeed, firstLeg;
  } rows[] = {{0, 45, 45}, {50, 50, 35}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statsSpeed);
    Stats(HeliId("enemy_vesk_k29")).moveSpeed = row.statsSpeed;
    Ref<VeskK29Move_script> m = Assault(0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->moveSpeed, row.moveSpeed);
    EXPECT_NEAR(m->tempMoveSpeed, row.firstLeg, 1);
    m->botNet->BotTakeDamage(true, 1, 200, false);
    m->botNet->BotTakeDamage(true, 1, 200, false);  // 100 of 500 left: the low-health mark of 20 %
    EXPECT_TRUE(Effect(m->botNet)->StepShown(AirPlaneEffectBase::kDamaged));
    // 1.5 s past timeToExplosion, so a countdown started by the low health would have ended in
    // death by now.
    RunSeconds(m->botNet->Kind()->timeToExplosion + 1.5f);
    EXPECT_FALSE(m->botNet->Dead) << "no burning countdown";
    Manager()->HideBot(m->botNet, false, 0);
  }
}

// ---- deaths of every attack helicopter

TEST_F(AttackHelicopterTest, AGunKillDivesToTheGroundAndExplodesInBoundedTimeARocketKillExplodesAtOnce) {
  // Each model is spawned twice, far apart at x = -150 and 150, and killed in the same frame: once
  // by a small last hit, once by a single 600. Whatever differs afterwards comes from the kind of
  // kill.
  for (const AttackHelicopterModel& model : AttackHelicopterTemplates::Models()) {
    SCOPED_TRACE(model.frame.model);
    Ref<BotNetwork> gunned = SpawnHeli(model.frame.model, {-150, 40, 200});
    Ref<BotNetwork> rocketed = SpawnHeli(model.frame.model, {150, 40, 200});
    ASSERT_TRUE(gunned && rocketed);
    gunned->BotTakeDamage(true, 1, 300, false);
    gunned->BotTakeDamage(true, 1, 249, false);  // the killing hit stays under the rocket threshold
    rocketed->BotTakeDamage(true, 1, 600, false);
    ASSERT_TRUE(gunned->Dead && rocketed->Dead);
    EXPECT_TRUE(Effect(rocketed)->StepShown(AirPlaneEffectBase::kWreck)) << "exploded in the same frame";
    EXPECT_FALSE(Effect(gunned)->StepShown(AirPlaneEffectBase::kWreck));
    // Taken in the frame of the explosion; by the end of the other helicopter's dive a falling
    // wreck would have left this spot.
    const Vector3 rocketedAt = rocketed->GetTransform()->Position();
    float lowest = gunned->GetTransform()->Position().y;
    ASSERT_TRUE(RunUntil(
        [&] {
          lowest = std::min(lowest, gunned->GetTransform()->Position().y);
          return Effect(gunned)->StepShown(AirPlaneEffectBase::kWreck);
        },
        10))
        << "the dive ends on the ground";
    EXPECT_LT(lowest, 10);
    EXPECT_LT(Vector3::Distance(rocketed->GetTransform()->Position(), rocketedAt), 1) << "no fall after a rocket";
  }
}

TEST_F(AttackHelicopterTest, ADiveThatNeverMeetsTheGroundExplodesAtItsTimeLimit) {
  for (const AttackHelicopterModel& model : AttackHelicopterTemplates::Models()) {
    SCOPED_TRACE(model.frame.model);
    Ref<BotNetwork> bot = SpawnHeli(model.frame.model, {0, 40, 200});
    ASSERT_TRUE(bot);
    SetGroundMask(bot, 1 << 20);  // nothing lies on this layer
    // Kept in the battle after death, so that only the dive's own limit can end it.
    bot->Kind()->NotRespawn = true;
    bot->Kind()->NotHide = true;
    bot->BotTakeDamage(true, 1, 300, false);
    bot->BotTakeDamage(true, 1, 249, false);
    ASSERT_TRUE(bot->Dead);
    const float limit = bot->GetComponent<AirPlaneMoveBase>()->maxDiveTime;
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          ++frames;
          return Effect(bot)->StepShown(AirPlaneEffectBase::kWreck);
        },
        limit + 1));
    EXPECT_NEAR(frames * kFrame, limit, 3 * kFrame);
  }
}

}  // namespace
}  // namespace enemies_test
