/*
 * Flies two piston fighters against the player: one that comes straight in on gun or bomb runs and
 * may end in a suicide dive, and one that circles and makes gun runs. A helper puts the first on
 * its approach by writing its place, heading and state; the tests then step frames, read the
 * mover's state, aim and distances, and count shots, rockets, blasts and deaths. The movers decide
 * once in a few frames, so distances are checked within bands and not as exact values.
 */
#include <vector>

#include "../PistonFighterFixture.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/air/Aircraft_Bf109Move.h"
#include "enemies/air/BF109zMove.h"

namespace enemies_test {
namespace {

using B = Aircraft_Bf109Move::state;
using Z = TorpedoBomberMove::state;

class PistonFighterTest : public PistonFighterFixture {
 protected:
  // A straight-in fighter past its set-up, `out` units from the player at 40 up, heading at it.
  Ref<Aircraft_Bf109Move> StraightIn(const std::string& model, B state, float out) {
    Ref<BotNetwork> bot = SpawnPiston(model);
    if (!bot) return nullptr;
    Ref<Aircraft_Bf109Move> m = bot->GetComponent<Aircraft_Bf109Move>();
    const Vector3 at = Player() + Vector3(0, 40, out);
    bot->GetTransform()->SetPosition(at);
    bot->GetTransform()->LookAt(Player());
    m->currentState = state;
    m->des.ResetStartTime();
    // The jump to a new place makes the old start time and nearest distance meaningless. 1000 is
    // beyond each distance used here, such as about 303 for 300 out and 40 up, so the first one
    // measured counts as nearer.
    m->des.nearestDistance = 1000;
    return m;
  }
  static float ToPlayer(const Ref<AirPlaneMoveBase>& m) {
    return Vector3::Distance(m->GetTransform()->Position(), Player());
  }
  static int ActiveRockets() { return static_cast<int>(GameObject::FindObjectsOfType<RocketMove>().size()); }
};

TEST_F(PistonFighterTest, AGunRunAimsAboveThePlayerUntilWithin120FiresOnceWithin60AndEndsWithin40) {
  Ref<Aircraft_Bf109Move> m = StraightIn("enemy_bf109", B::OnTarget, 300);
  ASSERT_TRUE(m);
  // StraightIn sets the state but no aim, so the aim is set here: 15 above the player while dis120
  // is true, and the player himself once it is false.
  m->SetDestination(Aircraft_Bf109Move::DestinationType::TargetPos, true);
  EXPECT_LT(Vector3::Distance(m->des.destination, Player() + Vector3(0, 15, 0)), 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return !m->dis120; }, 10));
  EXPECT_LT(Vector3::Distance(m->des.destination, Player()), 1e-3f);
  // The switch is measured to the old aim 15 above the player, not to the player, and the band
  // down to 110 leaves room for the flight between two decisions.
  EXPECT_LT(Vector3::Distance(m->GetTransform()->Position(), Player() + Vector3(0, 15, 0)), 120);
  EXPECT_GT(Vector3::Distance(m->GetTransform()->Position(), Player() + Vector3(0, 15, 0)), 110);

  std::shared_ptr<ShotLog> shots = Shots(m->botNet);
  ASSERT_TRUE(RunUntil([&] { return m->attackOnCurrentTurn; }, 5));
  EXPECT_LT(ToPlayer(m), 60);
  EXPECT_GT(ToPlayer(m), 52);
  EXPECT_TRUE(m->muzzle->ActiveSelf());
  EXPECT_TRUE(m->airplaneAct.Contains("LookAtMuzzle"));
  ASSERT_TRUE(RunUntil([&] { return m->currentState != B::OnTarget; }, 5));
  EXPECT_EQ(m->currentState, B::OnAffterAttack);
  EXPECT_LT(ToPlayer(m), 60);
  EXPECT_TRUE(m->dis120);
  EXPECT_FALSE(m->attackOnCurrentTurn);
  RunSeconds(1.5f);
  EXPECT_EQ(shots->at.size(), 1u);
  EXPECT_FALSE(m->muzzle->ActiveSelf());
  EXPECT_FALSE(m->airplaneAct.Contains("LookAtMuzzle"));
}

// Shot down inside the burst's 0.3 s wait, the run still lands its one hit.
TEST_F(PistonFighterTest, AFighterShotDownDuringItsBurstsWaitStillLandsTheBurst) {
  Ref<Aircraft_Bf109Move> downed = StraightIn("enemy_bf109", B::OnTarget, 100);
  ASSERT_TRUE(downed);
  std::shared_ptr<ShotLog> downedShots = Shots(downed->botNet);
  ASSERT_TRUE(RunUntil([&] { return downed->attackOnCurrentTurn; }, 5));
  // Killed in the frame in which the burst began, so no shot has landed yet, and the one counted
  // 0.5 s later can only come from the 0.3 s wait that was still running.
  downed->botNet->BotTakeDamage(true, 1, 100000, false);
  ASSERT_TRUE(downed->botNet->Dead);
  EXPECT_TRUE(downedShots->at.empty());
  RunSeconds(0.5f);
  EXPECT_EQ(downedShots->at.size(), 1u);
  // And the run ends as a living plane's does: the muzzle goes and stops following.
  RunSeconds(1.5f);
  EXPECT_EQ(downedShots->at.size(), 1u);
  EXPECT_FALSE(downed->airplaneAct.Contains("LookAtMuzzle"));
}

TEST_F(PistonFighterTest, ABombPassReleasesOneWingBombWithin60AndLoadsItAgainWhenThePlaneHasPulledAway) {
  Ref<Aircraft_Bf109Move> m = StraightIn("enemy_bf109_bomber", B::OnTarget, 300);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->bombStartList.size(), 2u);
  m->SetDestination(Aircraft_Bf109Move::DestinationType::TargetPos, true);
  EXPECT_LT(Vector3::Distance(m->des.destination, Player() + Vector3(0, 10, 0)), 1e-3f);
  const int rockets = ActiveRockets();
  ASSERT_TRUE(RunUntil([&] { return m->attackOnCurrentTurn; }, 10));
  // The aim stays above the player on a bomb pass.
  EXPECT_LT(Vector3::Distance(m->des.destination, Player() + Vector3(0, 10, 0)), 1e-3f);
  // On a bomb pass the 60 is measured to the aim 10 above the player, where a gun run measures it
  // to the player.
  EXPECT_LT(Vector3::Distance(m->GetTransform()->Position(), m->des.destination), 60);
  EXPECT_EQ(ActiveRockets(), rockets + 1);
  const int released = m->currentBombPos;
  // currentBombPos is the node just used: that wing bomb is hidden while the other one stays. It
  // is still hidden in OnAffterAttack and is back by the time the state is OnLeftRight.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(m->bombStartList[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(), i != released) << i;
  ASSERT_TRUE(RunUntil([&] { return m->currentState == B::OnAffterAttack; }, 5));
  EXPECT_FALSE(m->bombStartList[static_cast<size_t>(released)]->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return m->currentState == B::OnLeftRight; }, 30));
  EXPECT_TRUE(m->bombStartList[static_cast<size_t>(released)]->GetGameObject()->ActiveSelf());
}

TEST_F(PistonFighterTest, LowHealthTurnsTheFighterSuicidalAtOnceOnARunOrOnTheSideLegByTheMapsRule) {
  // At 40 up, 200 out is about 204 in a straight line, over the leg's 150, and dives at once; 140
  // out is about 146 and flies on. Under the map's rule the distance to the player does not count:
  // at 300 out the plane still waits until it is within 10 of the leg's point.
  struct Row {
    const char* what;
    B state;
    bool frontTarget;  // the map's rule
    float out;         // from the player (the leg's nearest distance is 150)
    float legAhead;    // the leg's point straight ahead, when on the leg
    bool divesAtOnce;
  } rows[] = {
      {"on the run", B::OnTarget, false, 300, 0, true},
      {"side leg, farther out than the leg's distance", B::OnLeftRight, false, 200, 100, true},
      {"side leg, nearer than the leg's distance", B::OnLeftRight, false, 140, 100, false},
      {"side leg of a map diving at the leg's point", B::OnLeftRight, true, 300, 30, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<Aircraft_Bf109Move> m = StraightIn("enemy_bf109", row.state, row.out);
    ASSERT_TRUE(m);
    m->CurrentSuicideOnMap.SuicideOnFontTarget = row.frontTarget;
    if (row.state == B::OnTarget)
      m->SetDestination(Aircraft_Bf109Move::DestinationType::TargetPos, true);
    else
      m->des.destination = m->GetTransform()->Position() + m->GetTransform()->Forward() * row.legAhead;
    m->botNet->BotTakeDamage(true, 1, 420, false);  // 80 left of 500: under the 20 % mark
    ASSERT_FALSE(m->botNet->Dead);
    EXPECT_TRUE(m->isSuicide);
    const Vector3 playerThen = Player();
    engine.RunFrames(3);  // one decision step
    EXPECT_EQ(m->currentState == B::OnSuicide, row.divesAtOnce);
    if (row.frontTarget) {
      ASSERT_TRUE(RunUntil([&] { return m->currentState == B::OnSuicide; }, 2));
      EXPECT_LT(m->des.distance, 10);
    }
    if (m->currentState == B::OnSuicide) {
      EXPECT_LT(Vector3::Distance(m->des.destination, playerThen), 1e-3f);
    }
  }
}

TEST_F(PistonFighterTest, TheSuicideDiveBlowsUpWithin7UnitsWithTheKindsBlastAndNoKillForThePlayer) {
  Ref<Aircraft_Bf109Move> m = StraightIn("enemy_bf109", B::OnTarget, 250);
  ASSERT_TRUE(m);
  m->SetDestination(Aircraft_Bf109Move::DestinationType::TargetPos, true);
  const int id = PistonId("enemy_bf109");
  m->botNet->BotTakeDamage(true, 1, 420, false);
  ASSERT_EQ(m->currentState, B::OnSuicide);
  const Vector3 aim = m->des.destination;
  float last = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (m->currentState == B::OnSuicide) last = Vector3::Distance(m->GetTransform()->Position(), aim);
        return m->currentState == B::OnDead;
      },
      15));
  EXPECT_LT(last, 7 + 45 * 3 * kFrame);  // the last distance the decision step saw, up to a step early
  EXPECT_TRUE(m->botNet->Dead);
  // The player took 420 of its health, yet the plane ended itself, so one death is logged and none
  // is credited to the player.
  EXPECT_EQ(deaths->Any(id), 1);
  EXPECT_EQ(deaths->ByPlayer(id), 0);
  EXPECT_FALSE(m->colliderObj->ActiveSelf());
  bool blast = false;
  // A single blast has to fit all the marks: this plane as owner, not the player's, the kind's
  // damage and radius, and a place within 8 of the aim, which is the 7 of the trigger and 1 to
  // spare.
  for (const Ref<ExplosionSetting>& e : GameObject::FindObjectsOfType<ExplosionSetting>())
    blast |= e->bot == m->botNet && !e->shooterIsPlayer && e->damage == static_cast<int32_t>(kBlastDamage) &&
             e->radius == kBlastRadius && Vector3::Distance(e->GetTransform()->Position(), aim) < 8;
  EXPECT_TRUE(blast);
  // Dead, a further loss of health turns nothing suicidal again.
  m->isSuicide = false;
  // The flag was lowered by hand just before, so only this event could raise it again; a dead
  // plane has to ignore it, or it could start another dive.
  m->botNet->SocketO_HealthChanged.Publish(1);
  EXPECT_FALSE(m->isSuicide);
}

TEST_F(PistonFighterTest, AStraightInFighterTemplateNeedsASuicideEntryAndABombPasserBothWingNodes) {
  struct Row {
    const char* model;
    bool dropBomb;
    int bombNodes;
    int suicideEntries;
  } rows[] = {{"test_bf109_no_suicide", false, 2, 0}, {"test_bf109_one_wing", true, 1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    // Starts from a valid straight-in model and breaks one rule in each row: no suicide entry in
    // the first, a bomb pass with one wing node in the second. Register has to throw before it
    // adds the template, which the Contains check confirms.
    PistonFighterModel model = PistonFighterTemplates::Models()[1];
    ASSERT_EQ(model.kind, PistonFighterModel::Kind::StraightIn);
    model.frame.model = row.model;
    model.frame.rocket = ProjectileTemplates::kEnemyRocket;
    model.dropBomb = row.dropBomb;
    model.bombNodes = row.bombNodes;
    model.suicideEntries = row.suicideEntries;
    EXPECT_THROW(PistonFighterTemplates::Register(model), ArgumentError);
    EXPECT_FALSE(Templates::Contains(std::string("Bot/") + row.model));
  }
  // A plane whose table lost its entries after registration flies with the default rule.
  Ref<BotNetwork> bot = SpawnOne(Manager(), PistonId("enemy_bf109"), {0, 40, 200});
  ASSERT_TRUE(bot);
  Ref<Aircraft_Bf109Move> m = bot->GetComponent<Aircraft_Bf109Move>();
  // Done before the frames run, while the plane has yet to pick its rule. CurrentSuicideOnMap is
  // set to true first, so that a false afterwards shows the default was written and not just left
  // in place.
  m->suicideOnMap.clear();
  m->CurrentSuicideOnMap.SuicideOnFontTarget = true;
  engine.RunFrames(8);
  EXPECT_EQ(m->currentState, B::OnStartPos);
  EXPECT_FALSE(m->CurrentSuicideOnMap.SuicideOnFontTarget);
}

TEST_F(PistonFighterTest, TheCirclingFighterFliesItsCircuitWithGunRunsOnlyWhateverItsWeights) {
  Ref<BotNetwork> bot = SpawnPiston("enemy_bf109z");
  ASSERT_TRUE(bot);
  Ref<BF109zMove> m = bot->GetComponent<BF109zMove>();
  bot->Kind()->FireStyle = NewArray<float>({0.0f, 1.0f});  // a torpedo bomber would never make a gun run
  m->AttackTypePecent.clear();
  EXPECT_EQ(m->currentState, Z::ToBeginPos);
  std::vector<Z> seen{m->currentState};
  std::shared_ptr<ShotLog> shots = Shots(bot);
  std::vector<int> hitsPerRun;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (m->currentState != seen.back()) {
          // Hits are counted on leaving the leg after the attack, so one that lands late still
          // belongs to its run; clearing the log then starts the next run at 0.
          if (seen.back() == Z::ToBehindAfterAttack) {
            hitsPerRun.push_back(static_cast<int>(shots->at.size()));
            shots->at.clear();
          }
          seen.push_back(m->currentState);
          if (m->currentState == Z::ToTarget) {
            EXPECT_LT(Vector3::Distance(m->des.destination, Player() + Vector3(0, 5, 0)), 1e-3f);
          }
        }
        return hitsPerRun.size() == 2;
      },
      150));
  // ToBehindMountain comes once, on the way in; later rounds start again from AroundPos. The
  // second count ends the loop in the frame that adds the last AroundPos, which fixes the list at
  // 11 states.
  const std::vector<Z> cycle{Z::ToBeginPos, Z::ToBehindMountain,    Z::AroundPos, Z::ToGunAttackPos,
                             Z::ToTarget,   Z::ToBehindAfterAttack, Z::AroundPos, Z::ToGunAttackPos,
                             Z::ToTarget,   Z::ToBehindAfterAttack, Z::AroundPos};
  EXPECT_EQ(seen, cycle);
  EXPECT_EQ(hitsPerRun, (std::vector<int>{1, 1}));
}

TEST_F(PistonFighterTest, AShotDownCirclingFighterLeavesItsParentAndDivesToTheGroundOrBlowsUpAtTheDiveLimit) {
  // The killing hit alone decides: 300 leaves the plane alive and 249 then finishes it, which
  // gives a dive although the first hit was larger. One hit of 600 kills outright and goes to
  // OnDead.
  struct Row {
    const char* what;
    std::vector<int> hits;
    int groundMask;
    Z right;  // at once
  } rows[] = {{"gun, over ground", {300, 249}, 1, Z::OnDive},
              {"gun, nothing below", {300, 249}, 1 << 20, Z::OnDive},
              {"rocket", {600}, 1, Z::OnDead}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<BotNetwork> bot = SpawnPiston("enemy_bf109z");
    ASSERT_TRUE(bot);
    Ref<BF109zMove> m = bot->GetComponent<BF109zMove>();
    // Mask 1 covers layer 0, where the ground is found, and 1 << 20 covers a layer without ground,
    // so that dive runs to maxDiveTime.
    m->groundMask = row.groundMask;
    bot->Kind()->NotRespawn = true;
    bot->Kind()->NotHide = true;  // only the dive ends this life
    Ref<GameObject> holder = GameObject::Create("Holder");
    // Hung under a holder so that the Parent check has something to show: the plane has to be off
    // its parent as soon as it is dead, before any frame runs.
    bot->GetTransform()->SetParent(holder->GetTransform(), true);
    for (int hit : row.hits) bot->BotTakeDamage(true, 1, hit, false);
    ASSERT_TRUE(bot->Dead);
    EXPECT_FALSE(bot->GetTransform()->Parent());
    EXPECT_EQ(m->currentState, row.right);
    if (m->currentState == Z::OnDead) {
      EXPECT_TRUE(m->effectSc->StepShown(AirPlaneEffectBase::kWreck));
      continue;
    }
    int frames = 0;
    float lowest = bot->GetTransform()->Position().y;
    ASSERT_TRUE(RunUntil(
        [&] {
          ++frames;
          lowest = std::min(lowest, bot->GetTransform()->Position().y);
          return m->currentState == Z::OnDead;
        },
        m->maxDiveTime + 1));
    EXPECT_TRUE(m->effectSc->StepShown(AirPlaneEffectBase::kWreck));
    if (row.groundMask == 1) {
      EXPECT_LT(lowest, 3) << "it met the ground, not the time limit";
    } else {
      EXPECT_NEAR(frames * kFrame, m->maxDiveTime, 3 * kFrame);
    }
  }
}

}  // namespace
}  // namespace enemies_test
