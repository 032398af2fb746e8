/*
 * Flies piston biplanes through a raid and checks the spawned group, the attack cycle, the timing
 * of the dive's hit, the two kinds of wreck, the lean and the turn rate. The raid test writes the
 * carried planes into the statistics and then spawns the raid, because the group is built from
 * them at spawning. The cycle test lets a fresh plane run its whole course, while the remaining
 * tests take one past its set-up and force its pose, state and destination so that a single rule
 * can be measured. Damage goes in through the bot's network component, and hits on the player are
 * read back from a shot log.
 */
#include <cmath>
#include <vector>

#include "../PistonFighterFixture.h"
#include "enemies/air/FighterMove.h"
#include "enemies/air/FokkerDVIIMove.h"

namespace enemies_test {
namespace {

using S = FokkerDVIIMove::State;

class BiplaneRaidTest : public PistonFighterFixture {
 protected:
  static Ref<FokkerDVIIMove> Mover(const Ref<BotNetwork>& bot) { return bot->GetComponent<FokkerDVIIMove>(); }
  // Signed roll in degrees: a lean of -65 would otherwise read as 295 and break the comparisons by
  // sign and size.
  static float Roll(const Ref<FokkerDVIIMove>& m) {
    return TUtilities::ConvertAngle180(m->leanBody->LocalEulerAngles().z);
  }
  // A biplane past its set-up, put at `at` heading along -z in `state`, its destination `ahead`
  // units straight in front of it.
  Ref<FokkerDVIIMove> Biplane(S state, float ahead, Vector3 at = {0, 40, 300}) {
    Ref<BotNetwork> bot = SpawnPiston("enemy_fokker_dvii");
    // Callers assert on the result, so a failed spawn ends their test instead of crashing here.
    if (!bot) return nullptr;
    engine.RunFrames(10);  // past the turn towards its first point
    Ref<FokkerDVIIMove> m = Mover(bot);
    m->ResetState();  // as a fresh life: no lean, no remembered distances
    // A yaw of 180 faces -z, so with the default start at z 300 and `ahead` 75 the destination
    // lies at z 225, on the nose.
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    m->currentState = state;
    m->des.destination = at + Vector3(0, 0, -ahead);
    // Arrival also depends on the approach's clock and on the closest distance so far; values left
    // from the set-up flight could end the new approach at once.
    m->des.ResetStartTime();
    m->des.nearestDistance = 1000;
    return m;
  }
  void SetRaid(std::vector<Ref<BM::BotSpawnConfig>> entries) {
    auto carried = New<BM::CarryAttribute>();
    carried->Amount = 1;
    carried->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
    for (const auto& e : entries) carried->BotStatConfig->push_back(e);
    Stats(kRaid).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({carried});
  }
};

TEST_F(BiplaneRaidTest, ARaidPutsItsBiplanesUpOnAlternatingSidesWithOneDiveBomberThenLeavesTheRound) {
  const int32_t bomber = AircraftId("enemy_fighter");  // any aircraft may close the list
  struct Row {
    int biplanes;
    bool bomberListed;
  } rows[] = {{2, true}, {0, true}, {0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.biplanes);
    std::vector<Ref<BM::BotSpawnConfig>> entries;
    // With no biplanes the entry is left out altogether, not listed with an amount of zero.
    if (row.biplanes > 0) entries.push_back(FixtureSpawn(PistonId("enemy_fokker_dvii"), row.biplanes));
    if (row.bomberListed) entries.push_back(FixtureSpawn(bomber, 1));
    SetRaid(entries);
    Ref<BotNetwork> raid = SpawnOne(Manager(), kRaid);
    ASSERT_TRUE(raid);
    Ref<FokkerDVII_Group> group = raid->GetComponent<FokkerDVII_Group>();
    RunSeconds(0.3f);  // the raid's 0.1 s, then the planes' own set-up

    if (!row.bomberListed) {
      // Nothing to spawn: the placeholder is hidden, neither killed nor left to hold the round.
      EXPECT_TRUE(group->listFokker.empty());
      EXPECT_FALSE(group->listStuka);
      EXPECT_FALSE(raid->Dead);
      EXPECT_FALSE(raid->GetGameObject()->ActiveSelf());
      EXPECT_EQ(deaths->Any(kRaid), 0);
      continue;
    }
    // The list holds one entry more than the biplanes, 3 for two of them and 1 for none, so the
    // loop below stops at `row.biplanes`.
    ASSERT_EQ(group->listFokker.size(), static_cast<size_t>(row.biplanes + 1));
    for (int i = 0; i < row.biplanes; ++i) {
      const Ref<FokkerDVIIMove>& plane = group->listFokker[static_cast<size_t>(i)];
      ASSERT_TRUE(plane);
      EXPECT_EQ(plane->isLeftAirPlane, i % 2 == 0);
      EXPECT_EQ(plane->rotateAirPlane, i % 2 == 0 ? 65 : -65);
    }
    if (row.biplanes == 2) {
      // The two sides mirror the begin points about the player's heading.
      const Ref<Transform> player = TUtilities::TargetTrans()->Root();
      EXPECT_NE(TUtilities::IsRight(*player, *group->listFokker[0]->GetTransform()),
                TUtilities::IsRight(*player, *group->listFokker[1]->GetTransform()));
    }
    ASSERT_TRUE(group->listStuka);
    EXPECT_TRUE(group->listStuka->GetComponent<JetFighterMove>());
    EXPECT_LT(Vector3::Distance(group->listStuka->GetTransform()->Position(), {550, 300, 56.4f}), 10);
    EXPECT_TRUE(raid->Dead);
    EXPECT_EQ(deaths->ByPlayer(kRaid), 1);
    // The fixture's log outlives the row, and the last row expects no death at all.
    deaths->deaths.clear();
  }
}

TEST_F(BiplaneRaidTest, ABiplaneFliesItsCycleAndEachDiveHitsThePlayerOnce0_75sAfterItStarts) {
  Ref<BotNetwork> bot = SpawnPiston("enemy_fokker_dvii");
  ASSERT_TRUE(bot);
  Ref<FokkerDVIIMove> m = Mover(bot);
  EXPECT_EQ(m->currentState, S::OnStart);
  std::shared_ptr<ShotLog> shots = Shots(bot);
  std::vector<S> seen{m->currentState};
  std::vector<float> diveStarts;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (m->currentState != seen.back()) {
          seen.push_back(m->currentState);
          if (m->currentState == S::OnStartAttack) diveStarts.push_back(Time::TimeSinceLevelLoad());
        }
        // The seventh state is the second dive's start, and its hit comes only later, so the wait
        // goes on for the second shot. More states may be seen by then, hence the cut to seven
        // below.
        return seen.size() >= 7 && shots->at.size() >= 2;
      },
      120));
  seen.resize(7);
  // OnGoAttack belongs to the first approach only; the second dive follows straight from
  // OnWaitAttack.
  EXPECT_EQ(seen, (std::vector<S>{S::OnStart, S::OnGoAttack, S::OnStartAttack, S::OnOutAttack, S::OnBeHind,
                                  S::OnWaitAttack, S::OnStartAttack}));
  ASSERT_EQ(diveStarts.size(), 2u);
  ASSERT_EQ(shots->at.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The burst starts at the first decision step of the dive, at most two frames in.
    EXPECT_GE(shots->at[i] - diveStarts[i], 0.75f - kFrame);
    EXPECT_LE(shots->at[i] - diveStarts[i], 0.75f + 4 * kFrame);
  }
}

TEST_F(BiplaneRaidTest, ADiveEndedBeforeItsBurstStillHitsButADeadBiplaneNeverDoes) {
  struct Row {
    const char* what;
    bool killed;
    int hits;
  } rows[] = {{"ended within 45 units", false, 1}, {"shot down in the dive", true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Within 100 of the aim point the dive begins at once; 30 units on it is within 45.
    Ref<FokkerDVIIMove> m = Biplane(S::OnWaitAttack, 75);
    ASSERT_TRUE(m);
    ASSERT_TRUE(RunUntil([&] { return m->currentState == S::OnStartAttack; }, 0.1f));
    if (row.killed) {
      // The same 300 and 249 as the gun kill in the wreck test below, where the state stays as it
      // was; a single 600 would be a rocket kill and force OnDead.
      m->botNet->BotTakeDamage(true, 1, 300, false);
      m->botNet->BotTakeDamage(true, 1, 249, false);
      ASSERT_TRUE(m->botNet->Dead);
    }
    std::shared_ptr<ShotLog> shots = Shots(m->botNet);
    bool endedFirst = false;
    // 1.2 s outlasts the 0.75 s delay, and stepping frame by frame lets the state be read on the
    // very frame of the hit.
    for (int f = 0; f < static_cast<int>(1.2f / kFrame); ++f) {
      const size_t before = shots->at.size();
      engine.Step();
      if (shots->at.size() > before) endedFirst = m->currentState == S::OnOutAttack;
    }
    const int hits = static_cast<int>(shots->at.size());
    EXPECT_EQ(hits, row.hits);
    if (!row.killed) {
      EXPECT_TRUE(endedFirst) << "the dive had ended before its hit";
    }
  }
}

TEST_F(BiplaneRaidTest, AGunKillExplodesTheBiplaneAndItsWreckFliesOnWhileARocketKillStopsIt) {
  struct Row {
    const char* what;
    std::vector<int> hits;
    bool flies;
  } rows[] = {{"gun", {300, 249}, true}, {"rocket", {600}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Ref<FokkerDVIIMove> m = Biplane(S::OnOutAttack, 400);
    ASSERT_TRUE(m);
    for (int hit : row.hits) m->botNet->BotTakeDamage(true, 1, hit, false);
    ASSERT_TRUE(m->botNet->Dead);
    EXPECT_TRUE(m->fokkerEffect->StepShown(AirPlaneEffectBase::kWreck));
    EXPECT_EQ(m->currentState, row.flies ? S::OnOutAttack : S::OnDead);
    const Vector3 at = m->GetTransform()->Position();
    engine.RunFrames(30);
    // A gun wreck keeps its 45 units per second for the 30 frames; the destination 400 units off
    // is too far to be reached meanwhile.
    EXPECT_NEAR(Vector3::Distance(m->GetTransform()->Position(), at), row.flies ? 45 * 30 * kFrame : 0, 1);
  }
}

TEST_F(BiplaneRaidTest, TheLeanStartsOnlyOnTheFrameTheDistanceFallsTo120AndNeverForAPlaneStartingInside) {
  struct Row {
    float ahead;
    int rotate;  // the side's lean
    bool leans;
  } rows[] = {{200, 65, true}, {200, -65, true}, {110, 65, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ahead);
    SCOPED_TRACE(row.rotate);
    Ref<FokkerDVIIMove> m = Biplane(S::OnGoAttack, row.ahead);
    ASSERT_TRUE(m);
    m->rotateAirPlane = row.rotate;
    // 80 units on the first rows cross 120; on the last the plane reaches its point meanwhile.
    ASSERT_EQ(RunUntil([&] { return std::fabs(Roll(m)) > 0.5f; }, 2.5f), row.leans);
    if (!row.leans) {
      EXPECT_NEAR(Roll(m), 0, 0.01f);
      continue;
    }
    EXPECT_LE(Vector3::Distance(m->GetTransform()->Position(), m->des.destination), 120);
    // The roll must pass 0.5 degrees to be noticed, so the plane may already be up to 5 units
    // inside the threshold.
    EXPECT_GT(Vector3::Distance(m->GetTransform()->Position(), m->des.destination), 115);
    // A slow roll over 7 s towards the side's lean.
    RunSeconds(2);
    // The product checks side and size together: 12 degrees towards 65, or -12 towards -65, gives
    // 780 and passes 650, while a lean to the wrong side is negative.
    EXPECT_GT(Roll(m) * static_cast<float>(row.rotate), 10 * 65);
    EXPECT_LT(std::fabs(Roll(m)), 60);
  }
}

TEST_F(BiplaneRaidTest, TheTurnRateIsRecomputedOnEveryTenthCallOnlyAsAWholeNumber) {
  Ref<FokkerDVIIMove> m = Biplane(S::OnOutAttack, 300);
  ASSERT_TRUE(m);
  // Off to the side of the nose, so the rate is not a whole number before it is cut.
  m->des.destination = m->GetTransform()->Position() + Vector3(150, 0, -250);
  // Frames flown since the spawn may have advanced the counter, and the test needs exactly nine
  // idle calls before the tenth.
  m->countFrame = 0;
  // The second round shows that the count starts over after a recomputation.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    m->tempRotaSpeed = 45;
    for (int call = 1; call <= 9; ++call) m->SetTempRotaSpeed(90, 10);
    EXPECT_EQ(m->tempRotaSpeed, 45);
    m->SetTempRotaSpeed(90, 10);
    // No frame runs between the call and this line, so both work from the same pose and speed.
    const float exact = TUtilities::GetRotaSpeed(m->GetTransform(), m->des.destination, m->tempMoveSpeed, 90) + 10;
    // The base mover does not take a rate of 80 or more, so the expected one must stay below that.
    ASSERT_LT(exact, 80);
    ASSERT_NE(exact, std::trunc(exact));
    // The fraction is dropped, not rounded: 37.6 would become 37.
    EXPECT_EQ(m->tempRotaSpeed, std::trunc(exact));
  }
}

}  // namespace
}  // namespace enemies_test
