#include <cmath>
#include <map>
#include <string>

#include "../AirFixture.h"
#include "battle/flow/BattleRandom.h"
#include "enemies/air/BellScout.h"
#include "engine/core/Debug.h"

namespace enemies_test {
namespace {

// A mover that only records when the base calls its two steps.
class RecordingMover : public AirPlaneMoveBase {
 public:
  std::vector<int> setStateFrames;
  int actions = 0;
  int frame = 0;
  void SetState() override { setStateFrames.push_back(frame); }
  void StateAction() override {
    ++actions;
    ++frame;
  }
};

class AirBaseTest : public AirFixture {
 protected:
  Ref<RecordingMover> MakeMover(Vector3 at = {0, 40, 100}) {
    Ref<GameObject> o = GameObject::Create("Recorder");
    o->GetTransform()->SetPosition(at);
    auto mover = o->AddComponent<RecordingMover>();
    // Without a hub the mover keeps the target it was given.
    mover->target = TUtilities::TargetTrans();
    return mover;
  }
};

// The scout helicopter has no flight or death of its own: every step says so, once, however often
// it runs, and nothing else happens.
TEST_F(AirBaseTest, TheScoutHelicoptersStepsEachReportOnceThatTheyAreNotImplemented) {
  std::map<std::string, int> reports;
  auto previous = Debug::SetHandler([&](LogLevel, const std::string& message) {
    if (message.find("not implemented") != std::string::npos) ++reports[message];
  });
  Ref<GameObject> o = GameObject::Create("Scout");
  o->GetTransform()->SetPosition({0, 40, 100});
  auto mover = o->AddComponent<BellScoutMove>();
  mover->target = TUtilities::TargetTrans();
  auto effect = o->AddComponent<BellScoutEffect>();
  engine.RunFrames(30);
  for (int i = 0; i < 2; ++i) {
    effect->InitiBot();
    effect->botDieByGun();
    effect->botDieByRocket();
  }
  Debug::SetHandler(previous);
  const std::map<std::string, int> expected{{"BellScoutEffect.InitiBot is not implemented", 1},
                                            {"BellScoutEffect.botDieByGun is not implemented", 1},
                                            {"BellScoutEffect.botDieByRocket is not implemented", 1},
                                            {"BellScoutMove.SetState is not implemented", 1},
                                            {"BellScoutMove.StateAction is not implemented", 1}};
  EXPECT_EQ(reports, expected);
  EXPECT_TRUE(o->GetTransform()->Position() == Vector3(0, 40, 100)) << "the scout does not move";
}

TEST_F(AirBaseTest, AKindTheTableLacksFallsBackToItsBuiltInRuleAndPointsLieAroundThePlayersFacing) {
  AirPlaneMapMove onlyGun;
  onlyGun.listPosMove = {TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType::GunAttackPos)};
  onlyGun.listPosMove[0].Angle = {35, 35};
  AirPlaneMovePos behind = GetAirPlaneMovePos(onlyGun.listPosMove, AirPlanePosType::BehindPos);
  EXPECT_EQ(behind.PosType, AirPlanePosType::BehindPos);
  EXPECT_EQ(behind.Angle, (std::pair<float, float>{0, 0}));
  EXPECT_EQ(behind.Distance, (std::pair<float, float>{100, 100}));
  EXPECT_EQ(behind.Hight, (std::pair<float, float>{35, 35}));
  EXPECT_EQ(GetAirPlaneMovePos(onlyGun.listPosMove, AirPlanePosType::GunAttackPos).Angle.first, 35);
  AirPlaneMovePos side = GetAirPlaneMovePos({}, AirPlanePosType::LeftRightPos);
  for (int i = 0; i < 50; ++i) {
    float a = PosAngle(side);
    ASSERT_GE(a, 9);
    ASSERT_LE(a, 90);
  }
  // A new record starts from the five kinds a designer fills in.
  AirPlaneMapMove fresh = NewAirPlaneMapMove();
  ASSERT_EQ(fresh.listPosMove.size(), 5u);
  EXPECT_EQ(fresh.listPosMove[4].PosType, AirPlanePosType::SupportOutPos);
  EXPECT_EQ(fresh.listPosMove[4].Distance.first, 1000);

  // A player facing bearing 30: angle 60 lands due +x, the negated angle along bearing -30.
  Ref<GameObject> player = GameObject::Create("Facing");
  player->GetTransform()->SetPositionAndRotation({10, 2, -5}, Quaternion::Euler(0, 30, 0));
  Vector3 right = TUtilities::GetPosAroundTarget(*player->GetTransform(), 60, 100, 35);
  EXPECT_NEAR(right.x, 110, 1e-3f);
  EXPECT_NEAR(right.y, 37, 1e-3f);
  EXPECT_NEAR(right.z, -5, 1e-3f);
  Vector3 left = TUtilities::GetPosAroundTarget(*player->GetTransform(), -60, 100, 35);
  EXPECT_NEAR(TUtilities::GetAngleOfTwoPoinY({10, 2, -5}, left), -30, 1e-3f);
}

TEST_F(AirBaseTest, TheChosenTablesPointsAreASeededSequenceWithinTheRulesRanges) {
  Ref<RecordingMover> mover = MakeMover();
  AirPlaneMapMove table;
  AirPlaneMovePos rule;
  rule.PosType = AirPlanePosType::BehindPos;
  rule.Angle = {170, 150};
  rule.Distance = {200, 260};
  rule.Hight = {35, 50};
  table.listPosMove = {rule};
  mover->ListMapMove = {table};
  mover->GetGameObject()->SetActive(false);
  mover->GetGameObject()->SetActive(true);  // the table is chosen at enabling
  ASSERT_EQ(mover->CurrentMap.listPosMove.size(), 1u);

  auto draw = [&] {
    std::vector<Vector3> points;
    for (int i = 0; i < 4; ++i) points.push_back(mover->MovePoint(AirPlanePosType::BehindPos, i % 2 == 1));
    return points;
  };
  BattleRandom::Seed(77);
  const std::vector<Vector3> first = draw();
  BattleRandom::Seed(77);
  const std::vector<Vector3> again = draw();
  const float facing = TUtilities::TargetTrans()->Root()->EulerAngles().y;
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(first[i], again[i]);
    Vector3 off = first[i] - Player();
    EXPECT_GE(off.y, 35 - 1e-3f);
    EXPECT_LE(off.y, 50 + 1e-3f);
    float flat = std::hypot(off.x, off.z);
    EXPECT_GE(flat, 200 - 1e-2f);
    EXPECT_LE(flat, 260 + 1e-2f);
    float bearing = std::fabs(TUtilities::ConvertAngle180(std::atan2(off.x, off.z) * Mathf::Rad2Deg - facing));
    EXPECT_GE(bearing, 150 - 1e-2f);
    EXPECT_LE(bearing, 170 + 1e-2f);
    // Odd draws take the other side.
    float signedBearing = TUtilities::ConvertAngle180(std::atan2(off.x, off.z) * Mathf::Rad2Deg - facing);
    EXPECT_EQ(signedBearing < 0, i % 2 == 1);
  }
  EXPECT_NE(first[0], first[2]);
}

TEST_F(AirBaseTest, ADestinationIsReachedCloseByOnceItsClosestPointIsPassedOrAfterTwentySeconds) {
  const Vector3 point{0, 40, 0};
  Destination d;
  d.destination = point;
  EXPECT_TRUE(d.ReachDestination({1.5f, 40, 0}, 2, 60));
  EXPECT_EQ(d.nearestDistance, 1000);

  // Passing 10 units off, then 12.5 away: past the closest point by more than 2.
  EXPECT_FALSE(d.ReachDestination({30, 40, 0}, 2, 60));
  EXPECT_FALSE(d.ReachDestination({10, 40, 0}, 2, 60));
  EXPECT_FALSE(d.ReachDestination({11.9f, 40, 0}, 2, 60));
  EXPECT_TRUE(d.ReachDestination({12.5f, 40, 0}, 2, 60));

  // Circling 80 out: only the approach's clock ends it, 20 s after the last arrival.
  int frames = 0;
  while (!d.ReachDestination({80, 40, 0}, 2, 60) && frames < 30 * 60) {
    engine.Step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 20, 2 * kFrame);
}

TEST_F(AirBaseTest, TheSpeedFallsLinearlyWithTheDistanceAndAMoverMadeAtItsEndDistanceHoldsItsEndSpeed) {
  Ref<GameObject> o = GameObject::Create("Mover");
  const Ref<Transform> t = o->GetTransform();
  t->SetPosition({0, 0, 100});
  CalculMoveSpeed ramp(t, Vector3::Zero(), 40, 10, 20);
  struct {
    float z, speed;
  } rows[] = {{100, 40}, {60, 25}, {20, 10}, {0, 2.5f}};
  for (const auto& r : rows) {
    t->SetPosition({0, 0, r.z});
    EXPECT_NEAR(ramp.GetMoveSpeedByDistance(), r.speed, 1e-3f) << r.z;
  }
  t->SetPosition({0, 0, 100});
  EXPECT_NEAR(ramp.GetMoveSpeedByDistance(30), 30, 1e-3f);

  // Made 20 units out with an end distance of 20: no slope to divide by.
  t->SetPosition({0, 0, 20});
  CalculMoveSpeed flat(t, Vector3::Zero(), 40, 10, 20);
  for (float z : {20.0f, 5.0f, 80.0f}) {
    t->SetPosition({0, 0, z});
    float v = flat.GetMoveSpeedByDistance();
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(v, 10);
  }
}

TEST_F(AirBaseTest, TheDecisionStepRunsEveryThirdFrameAndTheCurvesRampFromTheSetUp) {
  Ref<RecordingMover> mover = MakeMover();
  mover->rotaSpeed = 50;
  engine.RunFrames(9);
  EXPECT_EQ(mover->actions, 9);
  EXPECT_EQ(mover->setStateFrames, (std::vector<int>{2, 5, 8}));  // before the 3rd, 6th and 9th actions

  // The set-up 0.1 s after enabling: the turn rate ramps from 10 to rotaSpeed over 3 s.
  EXPECT_NEAR(mover->rotaCurve.GetCurveValue(0), 10, 1e-4f);
  EXPECT_NEAR(mover->rotaCurve.GetCurveValue(3), 50, 1e-4f);
  EXPECT_NEAR(mover->speedCurve.GetCurveValue(1), 30, 1e-4f);
  EXPECT_EQ(mover->tempRotaSpeed, 50);
  EXPECT_EQ(mover->tempMoveSpeed, 30);

  // The turn rate: the first nine calls of the object's life change nothing.
  mover->des.destination = mover->GetTransform()->Position() + Vector3(100, 0, 100);
  mover->tempMoveSpeed = 30;
  std::vector<float> rates;
  for (int call = 1; call <= 12; ++call) {
    mover->tempRotaSpeed = -1;
    mover->SetTempRotaSpeed(90, 2);
    rates.push_back(mover->tempRotaSpeed);
  }
  const float expected = TUtilities::GetRotaSpeed(mover->GetTransform(), mover->des.destination, 30, 90) + 2;
  for (int call = 1; call <= 12; ++call) EXPECT_EQ(rates[call - 1], call >= 10 ? expected : -1) << call;
  // A rate of 80 or more is not taken.
  mover->tempRotaSpeed = -1;
  mover->SetTempRotaSpeed(90, 80 - expected + 2);
  EXPECT_EQ(mover->tempRotaSpeed, -1);
}

TEST_F(AirBaseTest, AttackWeightsAreSharesOfTheFireStyleAndOneWithoutThem) {
  Ref<BotNetwork> bot = SpawnAircraft("enemy_fighter");
  ASSERT_TRUE(bot);
  Ref<AirPlaneMoveBase> mover = bot->GetComponent<AirPlaneMoveBase>();
  bot->Kind()->FireStyle = NewArray<float>({2.0f, 1.0f, 1.0f});
  mover->AttackTypePecent.clear();
  EXPECT_FLOAT_EQ(mover->GetAttackTypePecent(0), 0.5f);
  EXPECT_FLOAT_EQ(mover->GetAttackTypePecent(1), 0.25f);
  EXPECT_FLOAT_EQ(mover->GetAttackTypePecent(2), 0.25f);
  EXPECT_FLOAT_EQ(mover->GetAttackTypePecent(3), 0);  // a type the weights do not list

  Ref<RecordingMover> bare = MakeMover();
  EXPECT_EQ(bare->GetAttackTypePecent(0), 1);
  // Weights that sum to nothing are no weights.
  bot->Kind()->FireStyle = NewArray<float>({0.0f, 0.0f});
  mover->AttackTypePecent.clear();
  EXPECT_EQ(mover->GetAttackTypePecent(1), 1);
}

// An electric rocket kills a machine at half health or less, whatever its effect table holds for
// the look and the burn (the fighter has no electric step to show); without a table it is ignored.
TEST_F(AirBaseTest, AnElectricRocketKillsAtHalfHealthOnlyWhenTheKindHasAnEffectTable) {
  struct Row {
    const char* table;  // "none", "empty" or "electric"
    float healthShare;
    bool killed;
  } rows[] = {{"none", 0.5f, false}, {"electric", 0.6f, false}, {"electric", 0.5f, true}, {"empty", 0.5f, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.table) + " at " + std::to_string(row.healthShare));
    Ref<BotNetwork> bot = SpawnAircraft("enemy_fighter");
    ASSERT_TRUE(bot);
    Ref<AirPlaneEffectBase> effect = Effect(bot);
    if (std::string(row.table) != "none") {
      auto table = std::make_shared<RocketEffect>();
      if (std::string(row.table) == "electric") {
        RocketEffectData electric;
        electric.effectType = ::EffectType::Electricity;
        electric.effectiveTime = 2;
        table->rocketEffectDatas.push_back(electric);
      }
      effect->rocketEffectData = table;
    }
    const int health = static_cast<int>(std::round(row.healthShare * static_cast<float>(bot->Kind()->health)));
    bot->Health = health;
    bot->SocketO_OnGetEffect.Publish(static_cast<int>(::EffectType::Electricity), Ref<GameObject>());
    EXPECT_EQ(bot->Dead, row.killed);
    if (!row.killed) {
      EXPECT_EQ(bot->Health, health);
    }
    Manager()->HideBot(bot, false, 0);
    engine.Step();
  }
}

TEST_F(AirBaseTest, CurveKeysAreClampedReplacedOrAddedAndTheDiveRollGrowsSlowly) {
  CurveValue c({{0, 1}, {2, 3}}, true);
  EXPECT_EQ(c.GetKeyframe(5).time, 2);
  EXPECT_EQ(c.GetKeyframe(-3).time, 0);
  c.timeCount = 1;
  c.SetKey(-1, {9, 9});
  EXPECT_EQ(c.timeCount, 0);
  EXPECT_EQ(c.curve.Length(), 2);
  c.SetKey(0, {1, 5});
  EXPECT_EQ(c.curve.Length(), 2);
  c.SetKey(2, {4, 7});
  EXPECT_EQ(c.curve.Length(), 3);
  EXPECT_EQ(c.ValueAtEndKey(), 7);
  EXPECT_NEAR(c.GetCurveValue(), c.curve.Evaluate(kFrame), 1e-5f);

  Ref<RecordingMover> mover = MakeMover();
  mover->rotaBody = GameObject::Create("Body", mover->GetTransform())->GetTransform();
  mover->CalcuRotaDir();
  for (int i = 0; i < 60; ++i) mover->RotaBodyOnDive();
  EXPECT_NEAR(mover->countRotaDive, 0.05f, 1e-4f);
}

}  // namespace
}  // namespace enemies_test
