// Enemy voices on the fixture battle, linked through the hub: one line at a time across the
// battle, a voice without a source silencing every other, the suicide attacker's warning and its
// cut-off at death, and one attack-call task per life.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/EnemyFinder.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyVoice.h"
#include "battle/flow/StateController.h"
#include "battle/scene/BotTemplates.h"
#include "framework/VoiceManager.h"

namespace battle_test {
namespace {

class VoiceTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    (*Level()->FightRounds)[0] = FixtureRound(8, {{0, 1}}, {});
    StartBattle();
    voices = GameObject::Create("Voices")->AddComponent<VoiceManager>();
    // A refused line still hands its clip out (and holds it back for 5 s): enough for every try.
    voices->callTeamMoves = NewArray<AudioClipRef>(
        {Clip("move1"), Clip("move2"), Clip("move3"), Clip("move4"), Clip("move5"), Clip("move6"), Clip("move7")});
    voices->callTeamFires = NewArray<AudioClipRef>({Clip("fire1"), Clip("fire2")});
    voices->suicides = NewArray<AudioClipRef>({Clip("suicide")});
    voices->takeDamages = NewArray<AudioClipRef>({Clip("cry")});
  }

  static AudioClipRef Clip(const char* name) { return std::make_shared<AudioClip>(name, 2.0f); }

  // A rifleman with his template's voice (its source taken away unless told otherwise) that speaks
  // in this life.
  Ref<EnemyVoice> Speaker(Vector3 at, bool withSource = true) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), 11, at);
    Ref<EnemyVoice> voice = bot->GetEnemyVoice();
    EXPECT_TRUE(voice) << "the rifleman speaks";
    if (!withSource) {
      Ref<GameObject> object = bot->GetGameObject();
      object->SetActive(false);
      voice->audioSource = nullptr;
      object->SetActive(true);
    }
    // The AI stays idle: only the test raises the occasions.
    bot->state->aiActive = false;
    voice->SetVoice(true);
    return voice;
  }

  static Ref<BotNetwork> Hub(const Ref<EnemyVoice>& v) { return v->GetGameObject()->GetComponent<BotNetwork>(); }
  static bool Speaking(const Ref<EnemyVoice>& v) { return v->audioSource && v->audioSource->IsPlaying(); }

  Ref<VoiceManager> voices;
};

TEST_F(VoiceTest, OneEnemySpeaksAtATimeAndAVoiceWithoutASourceSilencesAll) {
  Ref<EnemyVoice> a = Speaker({-2, 0, 45});
  Ref<EnemyVoice> b = Speaker({2, 0, 45});
  ASSERT_TRUE(Hub(a)->HaveVoice());
  // The move call reaches the voice through the hub's links.
  Hub(a)->state->NavMeshController()->SocketO_StartMove.Publish();
  EXPECT_TRUE(Speaking(a));
  Hub(b)->state->NavMeshController()->SocketO_StartMove.Publish();
  Hub(b)->state->SocketO_GetHalfDistance.Publish();
  EXPECT_FALSE(Speaking(b));
  // Once a's line is over, b may speak; the move call was spent in b's life, half distance is not.
  RunSeconds(2.1f);
  Hub(b)->state->NavMeshController()->SocketO_StartMove.Publish();
  EXPECT_FALSE(Speaking(b));
  Hub(b)->state->SocketO_GetHalfDistance.Publish();
  EXPECT_TRUE(Speaking(b));
  RunSeconds(2.1f);

  Ref<EnemyVoice> mute = Speaker({0, 0, 50}, false);
  Hub(a)->state->SocketO_GetHalfDistance.Publish();
  EXPECT_FALSE(Speaking(a));
  mute->GetGameObject()->SetActive(false);
  Hub(a)->state->SocketO_GetHalfDistance.Publish();
  EXPECT_TRUE(Speaking(a));
}

TEST_F(VoiceTest, TheSuicideWarningNeedsNoVoiceAndTheAttackersDeathCutsItsLineOff) {
  Ref<EnemyVoice> bomber = Speaker({0, 0, 45});
  bomber->isSuicideAttack = true;
  bomber->SetVoice(false);
  Hub(bomber)->state->SocketO_NearTurret.Publish();
  ASSERT_TRUE(Speaking(bomber));
  Hub(bomber)->BotTakeDamage(true, 1, 10000, false);
  EXPECT_TRUE(bomber->isDead);
  EXPECT_FALSE(Speaking(bomber));
  // Dead, it warns no more.
  Hub(bomber)->state->SocketO_NearTurret.Publish();
  EXPECT_FALSE(Speaking(bomber));
}

TEST_F(VoiceTest, AttackCallsRepeatEveryThreeSecondsInOneTaskPerLife) {
  Ref<EnemyVoice> v = Speaker({0, 0, 45});
  voices->callTeamFires = NewArray<AudioClipRef>({std::make_shared<AudioClip>("short", 0.5f)});
  v->OnStartActtack();
  EXPECT_TRUE(Speaking(v));
  EXPECT_EQ(v->RunningCoroutineCount(), 1);
  v->OnStartActtack();
  EXPECT_EQ(v->RunningCoroutineCount(), 1);
  RunSeconds(1);
  EXPECT_FALSE(Speaking(v));
  // The fire line is handed out again only 5 s after the last: the call at 3 s finds none.
  RunSeconds(2.1f);
  EXPECT_FALSE(Speaking(v));
  RunSeconds(3);
  EXPECT_TRUE(Speaking(v));
  // A new life draws again and may start the calls anew.
  v->GetGameObject()->SetActive(false);
  EXPECT_FALSE(v->isVoiceAttack);
  EXPECT_FALSE(v->isVoice);
}

// What a state machine announced, with the path left at that moment.
struct DistanceLog {
  Ref<EnemyNavMesh> nav;
  std::vector<float> at;
  void Take() { at.push_back(nav->GetRemainingDistance()); }
};

TEST_F(VoiceTest, TheSoldiersCarryTheirVoicesOnTheirAIStateWithEmittersOfTheirOwn) {
  for (const SoldierModel& m : BotTemplates::Soldiers()) {
    SCOPED_TRACE(m.model);
    Ref<GameObject> made = Templates::Get("Bot/" + m.model);
    ASSERT_TRUE(made);
    Ref<StateController> state = made->GetComponent<StateController>();
    ASSERT_TRUE(state && state->voice);
    ASSERT_TRUE(state->voice->audioSource);
    EXPECT_NE(state->voice->audioSource->GetGameObject().Get(), made.Get()) << "no gun takes the voice for its sound";
    EXPECT_EQ(state->voice->isSuicideAttack, m.explodes) << "a bomber dies silently";
  }
}

TEST_F(VoiceTest, AWalkingSpeakerCallsOnceAtHalfItsLegAndASilentOneNever) {
  using VelmorFW::EventDriven::Bind;
  for (bool speaks : {true, false}) {
    SCOPED_TRACE(speaks ? "speaks" : "silent");
    Ref<EnemyVoice> v = Speaker({0, 0, 45});
    v->SetVoice(speaks);
    Ref<BotNetwork> bot = Hub(v);
    Ref<EnemyNavMesh> nav = bot->state->NavMeshController();
    ASSERT_TRUE(nav && nav->navMeshAgent);
    nav->navMeshAgent->SetDestination({0, 0, 20});
    RunSeconds(0.2f);
    DistanceLog log{nav, {}};
    bot->state->SocketO_GetHalfDistance.AddListener(Bind<&DistanceLog::Take>(&log));
    PatrolStopDecision decision;
    const float leg = nav->GetRemainingDistance();
    ASSERT_GT(leg, 10);
    EXPECT_TRUE(RunUntil([&] { return decision.Decide(*bot->state); }, 30)) << "the leg ends";
    bot->state->SocketO_GetHalfDistance.RemoveListener(Bind<&DistanceLog::Take>(&log));
    if (!speaks) {
      EXPECT_TRUE(log.at.empty());
      continue;
    }
    ASSERT_EQ(log.at.size(), 1u);
    EXPECT_LE(log.at[0], leg / 2);
    EXPECT_GT(log.at[0], leg / 2 - 1) << "as soon as half the leg is behind";
  }
}

TEST_F(VoiceTest, AStatelessSuicideAttackerWarnsOnceWithinTwentyAndStopsGivingWay) {
  using VelmorFW::EventDriven::Bind;
  for (bool voiced : {true, false}) {
    SCOPED_TRACE(voiced ? "with a voice" : "without a voice");
    Ref<BotNetwork> bot = SpawnOne(Manager(), 11, {0, 0, 45});
    Ref<StateController> state = bot->state;
    // A suicide attacker without states: the approach rule alone runs.
    state->enemyStats->Type = 10;
    state->firstState = nullptr;
    state->currentState = nullptr;
    if (!voiced) state->voice = nullptr;
    Ref<EnemyNavMesh> nav = state->NavMeshController();
    ASSERT_TRUE(nav && nav->navMeshAgent);
    DistanceLog log{nav, {}};
    state->SocketO_NearTurret.AddListener(Bind<&DistanceLog::Take>(&log));
    nav->navMeshAgent->SetDestination({0, 0, 15});
    RunSeconds(12);
    state->SocketO_NearTurret.RemoveListener(Bind<&DistanceLog::Take>(&log));
    if (!voiced) {
      EXPECT_TRUE(log.at.empty());
      EXPECT_FALSE(state->setSuicideDistance);
      continue;
    }
    ASSERT_EQ(log.at.size(), 1u);
    EXPECT_LE(log.at[0], 20);
    EXPECT_GT(log.at[0], 19) << "as soon as it is within reach";
    EXPECT_EQ(nav->navMeshAgent->obstacleAvoidanceType, 0);
  }
}

}  // namespace
}  // namespace battle_test
