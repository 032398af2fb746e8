// The soldiers' animator controller on the rifleman's template: the stance roll by kind and its
// own seeded stream, crouching while attacking at a stop and the hold when standing up, the hit
// hold, the borrowed controllers and their return, and the removal of a bot stranded off the mesh
// (not of one seated or being set down).
#include <set>
#include <vector>

#include "BotsFixture.h"
#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BattleRandom.h"

namespace battle_test {
namespace {

class AnimatorTest : public BotsFixture {
 protected:
  static constexpr int32_t kRifleman = 11;
  void SetUp() override {
    BotsFixture::SetUp();
    StartBattle();
  }
  // A rifleman whose AI stands still, so the test alone decides what he does.
  Ref<BotNetwork> Rifleman(Vector3 at = {0, 0, 20}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kRifleman, at);
    if (!bot) return bot;
    bot->state->SetEnabled(false);
    bot->GetComponent<EnemyNavMesh>()->SetEnabled(false);
    engine.Step();
    Ref<NavMeshAgent> agent = bot->GetComponent<NavMeshAgent>();
    agent->ResetPath();
    agent->SetVelocity(Vector3::Zero());
    return bot;
  }
  static Ref<BotAnimatorController> Ator(const Ref<BotNetwork>& bot) {
    return bot->GetComponent<BotAnimatorController>();
  }
};

TEST_F(AnimatorTest, TheStanceRollFollowsTheKind) {
  struct Row {
    int32_t type;
    bool isFriend;
    float crouch, prone;  // the share of rolls
  };
  Ref<BotNetwork> bot = Rifleman();
  ASSERT_TRUE(bot);
  Ref<BotAnimatorController> ator = Ator(bot);
  BattleRandom::Seed(7);
  for (const Row& r :
       {Row{0, false, 0.3f, 0.21f}, Row{3, false, 0.51f, 0}, Row{0, true, 0.51f, 0}, Row{30, false, 0, 0}}) {
    SCOPED_TRACE("type " + std::to_string(r.type) + (r.isFriend ? " friend" : ""));
    bot->Kind()->Type = r.type;
    bot->Kind()->IsFriend = r.isFriend;
    int crouch = 0, prone = 0;
    constexpr int kRolls = 4000;
    for (int i = 0; i < kRolls; ++i) {
      ator->IsCrouch = ator->IsProne = false;
      ator->RandomStance();
      crouch += ator->IsCrouch;
      prone += ator->IsProne;
    }
    EXPECT_NEAR(crouch / float(kRolls), r.crouch, 0.025f);
    EXPECT_NEAR(prone / float(kRolls), r.prone, 0.025f);
  }
}

TEST_F(AnimatorTest, StanceRollsReplayFromTheSeedAndLeaveTheBattlesOwnDrawsAlone) {
  Ref<BotNetwork> bot = Rifleman();
  Ref<BotAnimatorController> ator = Ator(bot);
  struct Run {
    std::vector<int> stances;  // 0 standing, 1 crouching, 2 prone
    std::vector<float> picks;  // the battle source's next draws
  };
  auto run = [&](int rolls) {
    Run r;
    BattleRandom::Seed(11);
    for (int i = 0; i < rolls; ++i) {
      ator->IsCrouch = ator->IsProne = false;
      ator->RandomStance();
      r.stances.push_back(ator->IsCrouch ? 1 : ator->IsProne ? 2 : 0);
    }
    for (int i = 0; i < 5; ++i) r.picks.push_back(BattleRandom::Source().Range(0.0f, 1.0f));
    return r;
  };
  const Run first = run(40), again = run(40), none = run(0);
  EXPECT_EQ(first.stances, again.stances);
  EXPECT_NE(std::set<int>(first.stances.begin(), first.stances.end()).size(), 1u) << "the rolls vary";
  EXPECT_EQ(first.picks, none.picks);
}

TEST_F(AnimatorTest, AnAttackingBotCrouchesAtAStopAndIsHeldWhenItStandsUp) {
  Ref<BotNetwork> bot = Rifleman();
  Ref<BotAnimatorController> ator = Ator(bot);
  // Standing still since the last evaluations (the stop's own roll is behind him).
  engine.RunFrames(12);
  ASSERT_FALSE(ator->IsMoveAction());
  ator->IsCrouch = true;
  ator->IsProne = false;
  bot->state->isAttacking = true;
  engine.RunFrames(3);
  EXPECT_TRUE(ator->IsCrouchAction());
  EXPECT_TRUE(ator->animator->GetBool("IsCrouching"));
  EXPECT_NEAR(bot->WeaponRoot->LocalPosition().y, 0.8f, 1e-4f);
  // Walking again: he stands, the mount goes back and the agent is held for 0.25 s.
  Ref<NavMeshAgent> agent = bot->GetComponent<NavMeshAgent>();
  for (int frame = 0; frame < 3; ++frame) {
    agent->Move({0, 0, 0.05f});
    engine.Step();
  }
  EXPECT_FALSE(ator->IsCrouchAction());
  EXPECT_NEAR(bot->WeaponRoot->LocalPosition().y, 1.2f, 1e-4f);
  engine.Step();
  EXPECT_TRUE(bot->state->hitAnimPlay);
  EXPECT_TRUE(agent->IsStopped());
  RunSeconds(0.3f);
  EXPECT_FALSE(bot->state->hitAnimPlay);
  EXPECT_FALSE(agent->IsStopped());
}

TEST_F(AnimatorTest, AHitHoldsTheBotUnlessItSitsInABoat) {
  Ref<BotNetwork> bot = Rifleman();
  Ref<BotAnimatorController> ator = Ator(bot);
  engine.RunFrames(3);
  bot->IsHit1.Publish();
  engine.RunFrames(2);
  EXPECT_TRUE(bot->state->hitAnimPlay);
  RunSeconds(BotAnimatorController::kWaitHit);
  EXPECT_FALSE(bot->state->hitAnimPlay);
  ator->PlayAnim("BoadIdle");
  engine.Step();
  bot->IsHit2.Publish();
  engine.RunFrames(2);
  EXPECT_FALSE(bot->state->hitAnimPlay);
}

TEST_F(AnimatorTest, BorrowedControllersGiveWayToTheDefaultAgain) {
  Ref<BotNetwork> bot = Rifleman();
  Ref<BotAnimatorController> ator = Ator(bot);
  engine.Step();
  const auto own = ator->defaultController;
  ASSERT_TRUE(own);
  EXPECT_EQ(ator->animator->RuntimeController(), own);
  auto base = std::dynamic_pointer_cast<AnimatorOverrideController>(own)->Base();
  auto borrowed = std::make_shared<AnimatorOverrideController>(base, "Borrowed");
  ator->parachuteController = ator->hanggliderController = ator->jumpController = borrowed;
  struct Row {
    const char* name;
    void (*swap)(BotAnimatorController&, bool);
  };
  const Row rows[] = {
      {"parachute", [](BotAnimatorController& a, bool on) { a.ChangeParachuteController(on); }},
      {"hang glider", [](BotAnimatorController& a, bool on) { a.ChangeHanggliderController(on); }},
      {"jump", [](BotAnimatorController& a, bool on) { a.ChangeJumpController(on); }},
      {"boat", [](BotAnimatorController& a, bool on) { a.ChangeBoadController(on, on ? a.jumpController : nullptr); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.swap(*ator, true);
    EXPECT_EQ(ator->animator->RuntimeController(), borrowed);
    EXPECT_TRUE(ator->IsOtherAction);
    EXPECT_FALSE(ator->animator->GetBool("IsMoving"));
    r.swap(*ator, false);
    EXPECT_EQ(ator->animator->RuntimeController(), own);
    EXPECT_FALSE(ator->IsOtherAction);
    EXPECT_TRUE(ator->animator->GetBool("IsMoving"));
    EXPECT_FALSE(ator->animator->ApplyRootMotion());
  }
  // A boat seat without a controller of its own takes the default; a dead bot swaps nothing.
  ator->ChangeBoadController(true, nullptr);
  EXPECT_EQ(ator->animator->RuntimeController(), own);
  ator->ChangeBoadController(false, nullptr);
  bot->BotTakeDamage(true, 0, 100000, false);
  ator->ChangeParachuteController(true);
  EXPECT_EQ(ator->animator->RuntimeController(), own);
  EXPECT_FALSE(ator->IsOtherAction);
}

TEST_F(AnimatorTest, ABotStrandedOffTheMeshIsRemovedAndASeatedOrCarriedOneIsNot) {
  Ref<BotNetwork> stranded = Rifleman({0, 0, 20});
  Ref<BotNetwork> seated = Rifleman({4, 0, 20});
  Ref<Transform> seat = GameObject::Create("Seat")->GetTransform();
  seated->GetTransform()->SetParent(seat);
  // Set down by a hang glider: free of it, the agent still off until the landing hands him back.
  Ref<BotNetwork> landing = Rifleman({8, 0, 20});
  Ator(landing)->ChangeHanggliderController(true);
  engine.Step();
  for (const Ref<BotNetwork>& b : {stranded, seated, landing}) b->GetComponent<NavMeshAgent>()->SetEnabled(false);
  RunSeconds(BotAnimatorController::kFirstMeshCheck - 0.5f);
  EXPECT_FALSE(stranded->Dead);
  RunSeconds(1);
  EXPECT_TRUE(stranded->Dead);
  RunSeconds(BotAnimatorController::kMeshCheckInterval);
  EXPECT_FALSE(seated->Dead);
  EXPECT_FALSE(landing->Dead);
}

// Each life of a pooled rifleman arms the stranded check and its death disarms it, however often
// he is killed, hidden at once and reused; the hide that an earlier death asked for (due 7 s
// after it) leaves the later life alone, so that life's check still removes him when stranded.
TEST_F(AnimatorTest, EachLifeOfAReusedBotKeepsItsOwnStrandedCheckAndNoEarlierLifeHidesIt) {
  Ref<BotNetwork> first = Rifleman({0, 0, 20});
  for (int life = 1; life <= 3; ++life) {
    Ref<BotNetwork> bot = life == 1 ? first : Rifleman({0, 0, 20});
    ASSERT_EQ(bot, first) << "life " << life << " is not the hidden bot reused";
    EXPECT_TRUE(Ator(bot)->IsInvoking()) << life;
    bot->BotTakeDamage(true, 1, 10000, false);
    EXPECT_FALSE(Ator(bot)->IsInvoking()) << life;
    Manager()->HideBot(bot, false, 0);
    engine.Step();
    EXPECT_FALSE(bot->GetGameObject()->ActiveSelf()) << life;
  }
  Ref<BotNetwork> last = Rifleman({0, 0, 20});
  ASSERT_EQ(last, first);
  last->GetComponent<NavMeshAgent>()->SetEnabled(false);
  RunSeconds(BotAnimatorController::kFirstMeshCheck + 0.5f);
  EXPECT_TRUE(last->Dead) << "the new life was hidden before its check";
  EXPECT_FALSE(Ator(last)->IsInvoking());
}

}  // namespace
}  // namespace battle_test
