// Enemy voices on the fixture battle, linked through the hub: one line at a time across the
// battle, a voice without a source silencing every other, the suicide attacker's warning and its
// cut-off at death, and one attack-call task per life.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyVoice.h"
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

  // A rifleman whose template gained a voice (with its own source unless told otherwise) that
  // speaks in this life.
  Ref<EnemyVoice> Speaker(Vector3 at, bool withSource = true) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), 11, at);
    Ref<GameObject> object = bot->GetGameObject();
    object->SetActive(false);
    auto voice = object->AddComponent<EnemyVoice>();
    if (withSource) {
      voice->audioSource = object->AddComponent<AudioSource>();
      voice->audioSource->SetPlayOnAwake(false);
    }
    bot->voice = voice;
    object->SetActive(true);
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

}  // namespace
}  // namespace battle_test
