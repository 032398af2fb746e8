// The root-motion soldier base on the real mesh: a walk carried by the walking clip, the 4 m
// refusal, the ride and jump-out with its completion message, the rider's fire from on board,
// and the numbered controller swaps.
#include "InfantryFixture.h"
#include "enemies/infantry/RiderAnimator.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

// The rows of these tests reuse one spawn point, so most of them hide their rider before the next
// is made. The Walking declared here takes the root-motion base and hides the one the other
// soldiers' tests call.
class RiderTest : public InfantryFixture {
 protected:
  // A rider standing at `at` facing +z, its start-up done and its release not yet asked for.
  Ref<BotBanditMoveAnim> Rider(Vector3 at, std::initializer_list<Vector3> destinations) {
    Ref<BotNetwork> bot = SpawnKind(kRider, at, destinations);
    // A failed spawn comes back as null, so a caller can stop with an assertion rather than crash.
    if (!bot) return nullptr;
    RunSeconds(0.2f);
    return bot->GetComponent<BotBanditMoveAnim>();
  }
  static bool Walking(const Ref<HumanMoveBase_Plus>& m) { return m->botAction.Contains("BotMoveAction"); }
};

TEST_F(RiderTest, TheWalkingClipCarriesTheRiderToItsHouseDestination) {
  const Vector3 goal{35, 0, 42};
  Ref<BotBanditMoveAnim> rider = Rider(kStart, {goal});
  ASSERT_TRUE(rider);
  // With no parent over him the release starts the walk inside this very call; no frame is run
  // before the next checks.
  rider->CheckParent();
  ASSERT_TRUE(Walking(rider));
  EXPECT_EQ(rider->currentState, HumanState::Moving);
  EXPECT_TRUE(rider->ator->ApplyRootMotion());
  // Standing in the idle clip he only turns; the walking clip moves him, as a kind asks for it.
  RunSeconds(0.5f);
  EXPECT_LT(Vector3::Distance(rider->GetTransform()->Position(), kStart), 0.05f);
  // The path is already set, yet he stayed within 5 cm for half a second: only this switch to the
  // walking clip gives root motion to carry him.
  rider->ator->SetBool("IsMove", true);
  ASSERT_TRUE(RunUntil([&] { return !Walking(rider); }, 20));
  const Vector3 at = rider->GetTransform()->Position();
  // Arrival is measured to the last corner of the planned path, not to the goal: the agent's
  // radius plus 0.8 m, with 0.1 m of slack.
  EXPECT_LT(Vector3::Distance(at, rider->m_Path.Corners().back()), rider->botAgent->radius + 0.8f + 0.1f);
  // Without this, a path that ended close to the start would also pass the arrival check.
  EXPECT_GT(Vector3::Distance(at, kStart), 12);
  // An x of kNone marks that no destination is held any more.
  EXPECT_EQ(rider->destination.x, HumanMoveBase_Plus::kNone);
  EXPECT_TRUE(rider->botAgent->IsStopped());
  // The agent plans but never moves him: it holds no path of its own.
  EXPECT_FALSE(rider->botAgent->HasPath());
}

TEST_F(RiderTest, ADestinationNearerThanFourMetresIsRefusedAndRetriedTowardTheHouse) {
  struct Row {
    float distance;
    bool walks;
  };
  for (const Row& r : {Row{3.9f, false}, Row{4.1f, true}}) {
    SCOPED_TRACE(r.distance);
    Ref<BotBanditMoveAnim> rider = Rider(kStart, {{35, 0, 42}});
    // SetBotMove is called directly, without the release by CheckParent, so the agent is switched
    // on by hand first.
    rider->botAgent->SetEnabled(true);
    rider->SetBotMove(V(kStart.x, kStart.y, kStart.z + r.distance));
    EXPECT_EQ(Walking(rider), r.walks);
    EXPECT_EQ(rider->currentState, r.walks ? HumanState::Moving : HumanState::None);
    if (!r.walks) {
      // The test makes no second request: the refusal itself has to bring about the retry, within
      // 1.05 s.
      EXPECT_TRUE(RunUntil([&] { return Walking(rider); }, 1.05f)) << "the retry takes the house";
    }
    Manager()->HideBot(rider->botNet, false, 0);
  }
}

TEST_F(RiderTest, AJumpOutEndsTheRideOnceAndTheWalkFollows) {
  struct Row {
    const char* name;
    bool diesInTheJump;
    bool vehicleDies;  // the carrier blows up under him instead of a jump
  };
  for (const Row& r :
       {Row{"jump", false, false}, Row{"killed in the jump", true, false}, Row{"carrier destroyed", false, true}}) {
    SCOPED_TRACE(r.name);
    Ref<BotBanditMoveAnim> rider = Rider(kStart + Vector3{0, 1.2f, 0}, {{35, 0, 42}});
    SeatUnder(rider->botNet, kStart + Vector3{0, 1.2f, 0});
    // He sits on a separate seat, not on this jeep, so its death can reach him only through the
    // reference given to SetBotStartOnCar, which the other two rows leave null.
    Ref<BotNetwork> carrier = SpawnJeep({48, 0, 15});
    rider->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, r.vehicleDies ? carrier : nullptr, -1);
    EXPECT_TRUE(rider->ator->GetBool("IdleOnVehicle"));
    EXPECT_TRUE(rider->ator->GetCurrentAnimatorStateInfo(0).IsName("Bot_OnVehicle_Idle"));
    Tally done;
    rider->OnJumpOutDone.AddListener(Bind<&Tally::On>(&done));
    // The release is asked for while he is still seated and is not repeated, so the walk at the
    // end of the row must follow without another request.
    rider->CheckParent();
    Ref<GameObject> crate = GameObject::Create("Crate");
    if (r.vehicleDies) {
      // No frame runs between this kill and the checks below, so detaching, the message and the
      // controller's return must all happen within it.
      Kill(carrier);
    } else {
      rider->SetBotJumpOut(0, crate);
      RunSeconds(0.5f);
      // Killed half a second into the jump, he is still watched for a full jump length, so a
      // completion message that came late would be counted.
      if (r.diesInTheJump) Kill(rider->botNet);
      RunSeconds(RiderAnimator::kJumpOutLength);
    }
    // An empty reference and an object marked destroyed both count as gone. The crate goes only
    // with a completed jump; the carrier row never hands it over.
    const bool crateGone = !crate || crate->IsDestroyed();
    EXPECT_EQ(done.n, r.diesInTheJump ? 0 : 1);
    EXPECT_EQ(rider->GetTransform()->Parent() == nullptr, !r.diesInTheJump);
    if (r.diesInTheJump) {
      EXPECT_FALSE(crateGone);
      continue;
    }
    EXPECT_EQ(crateGone, !r.vehicleDies);
    EXPECT_FALSE(rider->ator->GetBool("IdleOnVehicle"));
    EXPECT_EQ(rider->ator->RuntimeController(), rider->defaultAtor);
    if (!r.vehicleDies) {
      const float deadType = rider->ator->GetFloat("DeadType");
      EXPECT_TRUE(deadType == 1 || deadType == 2) << deadType;
    }
    EXPECT_TRUE(RunUntil([&] { return Walking(rider); }, 0.12f));
    // Counted again once he walks, to show that the start of the walk does not repeat the message.
    EXPECT_EQ(done.n, 1);
    Manager()->HideBot(rider->botNet, false, 0);
  }
}

TEST_F(RiderTest, ARiderHurtsThePlayerFromOnBoardOnceOrAtIntervals) {
  struct Row {
    const char* name;
    int kind;
    float interval, total, seconds;
    bool dead;
    int hits;
  };
  const Row rows[] = {
      // Ticks come on the first frame past each second; the excess is dropped.
      {"every second, no end", HumanMoveBase_Plus::kDamageOverTime, 1, 0, 3.5f, false, 3},
      {"every second for 2 s", HumanMoveBase_Plus::kDamageOverTime, 1, 2, 3.5f, false, 1},
      {"dead", HumanMoveBase_Plus::kDamageOverTime, 1, 0, 3.5f, true, 0},
      {"once", HumanMoveBase_Plus::kDamageOnce, 0, 0, 3.5f, false, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<BotBanditMoveAnim> rider = Rider(kStart, {{35, 0, 42}});
    if (r.dead) Kill(rider->botNet);
    Tally shots;
    rider->botNet->Fire.AddListener(Bind<&Tally::On>(&shots));
    rider->SetBotAttackOnVehicle("Bot_Attack_OnVehicle", r.kind, r.interval, r.total);
    // This holds for the dead row too: his death stops the hits, not the effect.
    EXPECT_TRUE(rider->EffectFire->ActiveSelf());
    RunSeconds(r.seconds);
    EXPECT_EQ(shots.n, r.hits);
    rider->SetStopDmgOverTime();
    EXPECT_FALSE(rider->EffectFire->ActiveSelf());
    // Longer than one interval: in the endless row the fourth tick would fall just past 4 s,
    // inside this wait, if the stop had not worked.
    RunSeconds(1.5f);
    EXPECT_EQ(shots.n, r.hits);
    // The tally lives on this row's stack, so it must be unhooked before it goes out of scope.
    rider->botNet->Fire.RemoveListener(Bind<&Tally::On>(&shots));
    Manager()->HideBot(rider->botNet, false, 0);
  }
}

TEST_F(RiderTest, TheNumberedSwapsInstallTheirControllersWhenSet) {
  Ref<BotBanditMoveAnim> rider = Rider(kStart, {{35, 0, 42}});
  const auto own = rider->defaultAtor;
  ASSERT_TRUE(own);
  ASSERT_EQ(rider->ator->RuntimeController(), own);
  // The test controllers override the same base as his own, so the animator keeps its states and
  // parameters across the swaps.
  auto base = std::dynamic_pointer_cast<AnimatorOverrideController>(own)->Base();
  auto seat = std::make_shared<AnimatorOverrideController>(base, "Seat");
  auto canopy = std::make_shared<AnimatorOverrideController>(base, "Canopy");
  // Without a parachute controller the parachute choice changes nothing.
  rider->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideParachute, nullptr);
  EXPECT_EQ(rider->ator->RuntimeController(), own);
  EXPECT_EQ(rider->currentState, HumanState::None);
  rider->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, nullptr);
  EXPECT_EQ(rider->ator->RuntimeController(), own);
  rider->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, seat);
  EXPECT_EQ(rider->ator->RuntimeController(), seat);
  EXPECT_EQ(rider->currentState, HumanState::None);
  rider->hanggliderAtorOverride = canopy;
  // The hangglider choice takes its controller from the rider's own field, not from the argument,
  // and also marks him as hanging, which the given controller did not.
  rider->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideHangglider, nullptr);
  EXPECT_EQ(rider->ator->RuntimeController(), canopy);
  EXPECT_EQ(rider->currentState, HumanState::OnParachute);
  // Hanging, the release waits.
  rider->CheckParent();
  EXPECT_FALSE(Walking(rider));
  // The default choice ignores the controller passed with it and puts his own back.
  rider->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideDefault, seat);
  EXPECT_EQ(rider->ator->RuntimeController(), own);
  // Called directly, with no jump played; after it the release that was held back above goes
  // through.
  rider->JumpOutDone();
  EXPECT_TRUE(RunUntil([&] { return Walking(rider); }, 0.12f));
}

}  // namespace
}  // namespace enemies_test
