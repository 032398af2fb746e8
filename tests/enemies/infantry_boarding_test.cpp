// The carriers' seats and jump-outs: each seat sets its death kind and plays its state, each
// release ends with the agent on and no parent, and the soldier walks within 0.1 s of it.
#include "InfantryFixture.h"

namespace enemies_test {
namespace {

using Op = void (HumanMoveBase::*)();

// Takes one soldier per row through sitting, waiting, release and the first steps. The release
// time is counted in frames from the call until the parent is gone, with one frame of tolerance at
// either end.
TEST_F(InfantryFixture, EverySeatSetsItsDeathKindAndEveryReleaseStartsTheWalk) {
  struct Row {
    const char* seat;
    Op start;
    int deadType;
    const char* state;
    Op release;              // null: the carrier clears the parent itself
    float earliest, latest;  // seconds from the release call to the parent cleared
  };
  const Row rows[] = {
      {"boat", &HumanMoveBase::SetStartOnBoad, 3, "BoadIdle", &HumanMoveBase::StartJumpOutBoad, 1.75f, 2.25f},
      {"skid", &HumanMoveBase::SetStartOnMH6, 4, "IdleOnMH6", &HumanMoveBase::StartJumpOutMH6, 2.0f, 2.2f},
      {"parachute", &HumanMoveBase::SetStartOnParachute, 5, "ParachuteIdle", &HumanMoveBase::OnParachuteLand, 0.9f,
       0.9f},
      {"hang glider", &HumanMoveBase::SetStartOnHangglide, 5, "HanggliderIdle", &HumanMoveBase::OnHanggliderLand, 1.75f,
       1.75f},
      {"rope", &HumanMoveBase::SetStartOnBellUH, 8, "SoilderStartRope", nullptr, 0, 0},
      {"jeep", nullptr, 6, "JeepIdle", &HumanMoveBase::StartJumpOutJeep, 1.75f, 1.75f},
  };
  // Each soldier starts 4 further along x than the last, from 24 to 44, because the earlier ones
  // are not removed.
  float x = 20;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seat);
    x += 4;
    Ref<BotNetwork> bot = SpawnHeavy({x, 0, 20}, {{35, 0, 42}});
    Ref<SoldierHeavyMove> heavy = Heavy(bot);
    Ref<Transform> seat = SeatUnder(bot, {x, 0, 20});
    // The jeep row has no start method because SetStartJeep takes the seat as an argument and does
    // not fit Op.
    if (r.start)
      (heavy.Get()->*r.start)();
    else
      heavy->SetStartJeep(seat);
    EXPECT_EQ(DeadType(heavy), r.deadType);
    // The state is read only after a frame has let the animator enter it.
    engine.Step();
    EXPECT_TRUE(heavy->ator->GetCurrentAnimatorStateInfo(0).IsName(r.state));
    // Seated, the soldier only polls.
    RunSeconds(1);
    EXPECT_FALSE(Walking(heavy));
    EXPECT_TRUE(heavy->IsInvoking("CheckParent"));
    // Stays -1 if the parent is never cleared, which then fails the check against the earliest
    // time.
    float released = -1;
    if (r.release) {
      (heavy.Get()->*r.release)();
      for (int frame = 1; frame <= 180 && released < 0; ++frame) {
        engine.Step();
        if (!bot->GetTransform()->Parent()) released = frame * kFrame;
      }
      EXPECT_GE(released, r.earliest - kFrame);
      EXPECT_LE(released, r.latest + kFrame);
      // The seats use death kinds 3 and up, so 2 or less shows that the seat's kind was taken
      // back.
      EXPECT_LE(DeadType(heavy), 2);
      EXPECT_TRUE(heavy->botAgent->Enabled());
    } else {
      // On the rope the test plays the carrier's part: it starts the jump, clears the parent,
      // reports the jump done and turns the agent on, since no release method does this here.
      heavy->StartJumpOutBell();
      bot->GetTransform()->SetParent(nullptr);
      heavy->JumpOutBellDone();
      heavy->botAgent->SetEnabled(true);
      EXPECT_LE(DeadType(heavy), 2);
    }
    EXPECT_TRUE(RunUntil([&] { return Walking(heavy); }, 0.1f));
  }
}

TEST_F(InfantryFixture, ACarExitEndsAtOnceWhenTheCarDies) {
  Ref<BotNetwork> car = SpawnJeep({40, 0, 20});
  // The living car goes first because both rounds use the same one, and the second kills it.
  for (bool carDies : {false, true}) {
    SCOPED_TRACE(carDies ? "the car dies" : "the car lives");
    Ref<BotNetwork> bot = SpawnHeavy({30, 0, 20}, {{35, 0, 42}});
    Ref<SoldierHeavyMove> heavy = Heavy(bot);
    SeatUnder(bot, {30, 0, 20});
    heavy->SetStartOnCar(car, 2);
    EXPECT_EQ(heavy->ator->GetFloat("CarType"), 2);
    RunSeconds(0.5f);
    ASSERT_TRUE(bot->GetTransform()->Parent());
    if (carDies) {
      Kill(car);
      // No frame runs between the kill and this check, so the release has to happen within the
      // death call itself.
      EXPECT_FALSE(bot->GetTransform()->Parent());
      continue;
    }
    // 0.2 + 0.6 + 0.9 s after the start.
    RunSeconds(1.1f);
    EXPECT_TRUE(bot->GetTransform()->Parent());
    // The exit is due 1.7 s after the start: at 1.6 s he is still seated, at 1.75 s he is off.
    RunSeconds(0.15f);
    EXPECT_FALSE(bot->GetTransform()->Parent());
  }
}

TEST_F(InfantryFixture, AVanSeatWithoutAWaitNeverJumpsOnItsOwn) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {{35, 0, 42}});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  Ref<Transform> seat = GameObject::Create("Van")->GetTransform();
  seat->SetPosition(kStart);
  // A wait of 0 means no jump is scheduled, so he is still on the seat after 5 s. The same call
  // with 0.5 then sends him out.
  heavy->SetStartKibblebus(seat, 1, "BoadIdle", 0);
  RunSeconds(5);
  EXPECT_EQ(bot->GetTransform()->Parent(), seat);
  heavy->SetStartKibblebus(seat, 1, "BoadIdle", 0.5f);
  // The jump-out plays 0.5 s plus the state's length less 0.75 s after the wait.
  RunSeconds(0.5f + 0.5f + SoldierAnimator::kJumpOutLength - 0.75f + 2 * kFrame);
  EXPECT_FALSE(bot->GetTransform()->Parent());
}

TEST_F(InfantryFixture, ASoldierInAnEnemyCarrierIsReleasedThreeSecondsLater) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {{35, 0, 42}});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  SeatUnder(bot, kStart);
  heavy->SetMoveOutEnemyCarry();
  // Checked at 2.9 s and 3.1 s, which brackets the release at 3 s.
  RunSeconds(2.9f);
  EXPECT_TRUE(bot->GetTransform()->Parent());
  RunSeconds(0.2f);
  EXPECT_FALSE(bot->GetTransform()->Parent());
  EXPECT_TRUE(RunUntil([&] { return Walking(heavy); }, 0.1f));
}

}  // namespace
}  // namespace enemies_test
