// The soldier kinds on the walking base: the heavy soldier's salvo (one rocket-bot per launch
// event), the shield maniac's half speed, grenade and halt when his shield breaks, and the rocket
// boss's walker, who stands where his walk ends.
#include <set>

#include "InfantryFixture.h"
#include "battle/enemy/EnemyVoice.h"
#include "battle/flow/StateController.h"
#include "enemies/infantry/BossRavokMove.h"
#include "enemies/infantry/BotEffects.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"

namespace enemies_test {
namespace {

TEST_F(InfantryFixture, EachLaunchEventSendsOneRocketFromTheNextLaunchPoint) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {kStart});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  RunSeconds(0.5f);
  ASSERT_EQ(heavy->ListRocketcarry.size(), 3u);
  auto atorEvent = heavy->ator->GetGameObject()->GetComponent<SoldierHeavyAtorEvent>();
  ASSERT_TRUE(heavy->botSounds && heavy->botSounds->soundDatas.size() > 1);
  Ref<AudioSource> launchSound = heavy->botSounds->soundDatas[1].audioSource;
  std::set<BotNetwork*> seen;
  for (int launch = 0; launch < 4; ++launch) {
    atorEvent->CallOperation("LaunchRocket");
    EXPECT_EQ(Living(23), launch + 1);
    EXPECT_EQ(heavy->rocketStartPosIndex, launch + 1);
    EXPECT_EQ(launchSound->OneShotLog().size(), static_cast<size_t>(launch + 1)) << "the launch sound each time";
    // It starts from the launch points in turn, the fourth from the first again.
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind()->Id == 23 && seen.insert(b.Get()).second) {
        EXPECT_LT(Vector3::Distance(b->GetTransform()->Position(), heavy->rocketStartPos[launch % 3]->Position()),
                  1e-4f);
      }
  }
  // A dead soldier's launch events send nothing.
  Kill(bot);
  atorEvent->CallOperation("LaunchRocket");
  EXPECT_EQ(heavy->rocketStartPosIndex, 4);
  EXPECT_EQ(launchSound->OneShotLog().size(), 4u);
}

TEST_F(InfantryFixture, TheSalvoAnimationLaunchesOneRocketPerCarriedEntryAndWalksOn) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {kStart});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  RunSeconds(0.5f);
  heavy->StartLanchRocket();
  EXPECT_EQ(heavy->ator->GetInteger("NumberOfRocket"), 3);
  EXPECT_FALSE(heavy->botAction.Contains("RotaToTarget"));
  int launched = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const int before = heavy->rocketStartPosIndex;
    engine.Step();
    launched += heavy->rocketStartPosIndex - before;
  }
  EXPECT_EQ(launched, 3);
  // The salvo's end puts the gun attack back.
  EXPECT_TRUE(heavy->botAction.Contains("RotaToTarget"));
  EXPECT_TRUE(heavy->botAction.Contains("GetMoveDir"));
}

TEST_F(InfantryFixture, TheManiacWalksAtHalfSpeedBehindHisShieldAndHaltsWhenItBreaks) {
  Ref<BotNetwork> bot = SpawnKind(kManiac, kStart, {{35, 0, 15}});
  Ref<ManiacMove> maniac = bot->GetComponent<ManiacMove>();
  ASSERT_TRUE(maniac->Shield());
  // He holds still 1.8 s, then is released as every walker.
  RunSeconds(1.8f);
  EXPECT_FALSE(maniac->botAction.Contains("BotMoveAction"));
  ASSERT_TRUE(RunUntil([&] { return maniac->botAction.Contains("BotMoveAction"); }, 0.4f));
  RunSeconds(0.5f);
  auto step = [&] {
    const Vector3 before = bot->GetTransform()->Position();
    engine.Step();
    return Vector3::Distance(before, bot->GetTransform()->Position());
  };
  EXPECT_NEAR(step(), 2 * kFrame, 1e-3f);
  const int grenades = Living(23);
  // Half-way to the first corner he throws one grenade.
  ASSERT_TRUE(RunUntil([&] { return maniac->isAttackGrenade; }, 5));
  EXPECT_EQ(Living(23), grenades + 1);
  EXPECT_LE(Vector3::Distance(bot->GetTransform()->Position(), maniac->destination), maniac->distanceLast + 0.1f);
  Kill(maniac->Shield()->botNetwork);
  engine.RunFrames(3);
  EXPECT_TRUE(maniac->isBreakShield);
  EXPECT_TRUE(maniac->ator->GetBool("ShieldBroke"));
  const Vector3 halted = bot->GetTransform()->Position();
  RunSeconds(1.9f);
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), halted), 1e-3f);
  RunSeconds(0.2f);
  EXPECT_NEAR(step(), 4 * kFrame, 1e-3f);
}

TEST_F(InfantryFixture, TheManiacPlaysHisHitReactionOnEveryHit) {
  Ref<BotNetwork> bot = SpawnKind(kManiac, kStart, {{35, 0, 15}});
  Ref<ManiacMove> maniac = bot->GetComponent<ManiacMove>();
  ASSERT_TRUE(maniac && maniac->ator);
  // A controller that shows the trigger by its state.
  auto controller = std::make_shared<AnimatorController>("HitProbe");
  controller->AddTrigger("GetHit");
  AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
  base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
  base.AddState("Hit", std::make_shared<AnimationClip>("Hit", 1, WrapMode::Loop));
  base.AddTransition("Idle", "Hit").If("GetHit");
  maniac->ator->SetRuntimeController(controller);
  maniac->allowGetHit = false;
  bot->IsHit1.Publish();
  engine.Step();
  EXPECT_TRUE(maniac->ator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
}

// The kind's speed holds whatever it is; a mover enabled on a hub without a kind walks at 4 and
// keeps the speed it had.
TEST_F(InfantryFixture, TheKindsSpeedHoldsWhateverItIs) {
  struct Row {
    float speed;
    bool kind;
    float walks;
  };
  for (const Row& r : {Row{0, true, 0}, Row{2.5f, true, 2.5f}, Row{2.5f, false, 4}}) {
    SCOPED_TRACE(testing::Message() << r.speed << (r.kind ? "" : ", no kind"));
    Stats(kHeavy).moveSpeed = r.speed;
    Ref<BotNetwork> bot = SpawnHeavy(kStart, {{35, 0, 15}});
    Ref<SoldierHeavyMove> heavy = Heavy(bot);
    Ref<BM::EnemyStats> kind = bot->state->enemyStats;
    if (!r.kind) {
      bot->state->enemyStats = nullptr;
      heavy->SetEnabled(false);
      heavy->SetEnabled(true);
    }
    EXPECT_FLOAT_EQ(heavy->moveSpeed, r.speed);
    EXPECT_FLOAT_EQ(heavy->tempMoveSpeed, r.walks);
    bot->state->enemyStats = kind;
    Kill(bot);
    RunSeconds(0.1f);
  }
}

TEST_F(InfantryFixture, EverySoldierSpeaksThroughItsAIStateAndTheAnimalDoesNot) {
  for (const InfantryModel& m : InfantryTemplates::Soldiers()) {
    SCOPED_TRACE(m.body.model);
    InfantryTemplates::RegisterSoldier(m);
    Ref<GameObject> made = Templates::Get("Bot/" + m.body.model);
    ASSERT_TRUE(made);
    Ref<StateController> state = made->GetComponent<StateController>();
    ASSERT_TRUE(state);
    const bool animal = m.mover == InfantryModel::Mover::Animal;
    ASSERT_EQ(static_cast<bool>(state->voice), !animal);
    if (!animal) {
      EXPECT_TRUE(state->voice->audioSource);
    }
  }
}

TEST_F(InfantryFixture, TheRocketBossWalksToHisDestinationAndStandsThere) {
  Ref<BotNetwork> bot = SpawnKind(kRocketBoss, kStart, {{35, 0, 42}, {35, 0, 15}});
  auto boss = bot->GetComponent<BossRavokMove>();
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->startLaunchRocketHash, Animator::StringToHash("StartLanchRocket"));
  EXPECT_EQ(boss->frontBackHash, Animator::StringToHash("FrontBackHash"));
  ASSERT_TRUE(RunUntil([&] { return Walking(boss); }, 0.4f));
  ASSERT_TRUE(RunUntil([&] { return !Walking(boss); }, 20));
  const Vector3 stop = bot->GetTransform()->Position();
  EXPECT_LT(std::min(Vector3::Distance(stop, {35, 0, 42}), Vector3::Distance(stop, {35, 0, 15})), 1);
  // Nothing follows the stop: no new walk, no attack.
  RunSeconds(5);
  EXPECT_FALSE(Walking(boss));
  EXPECT_TRUE(boss->botAction.Empty());
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), stop), 1e-3f);
}

}  // namespace
}  // namespace enemies_test
