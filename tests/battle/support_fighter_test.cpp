// The fighter run an enemy calls on the player: the fighter's line over the target, the stick of
// bombs just short of the point above it, their aim points ahead of the target, and the runs that
// cannot be flown.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ProjectileFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/support/CallFighterDropBomb.h"

namespace battle_test {
namespace {

class FighterTest : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    ProjectileTemplates::RegisterAll();
    manager = MakeManager();
    rig = MakeRig();
    caller = SpawnOne(manager, 11, {0, 0, 60});
    fighterSource = GameObject::Create("FighterSource");
    fighterSource->GetTransform()->SetPosition({0, -500, 0});
    Ref<GameObject> holder = GameObject::Create("FighterCall");
    call = holder->AddComponent<CallFighterDropBomb>();
    call->botNet = caller;
    call->FighterSource = fighterSource;
    call->bombSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  }

  struct Drop {
    float at;
    Vector3 from;
    Vector3 offset;
  };
  // Runs the frames of a run and notes each bomb in the frame it is set up.
  std::vector<Drop> Drops(float seconds, float start) {
    std::vector<Drop> drops;
    std::vector<const RocketMove*> seen;
    for (int f = static_cast<int>(seconds / kFrame); f > 0; --f) {
      engine.Step();
      for (const Ref<RocketMove>& r : Component::FindObjectsOfType<RocketMove>()) {
        if (!r->GetGameObject()->ActiveInHierarchy() || r->type != RocketMove::ObjectType::Bomb) continue;
        if (std::find(seen.begin(), seen.end(), r.Get()) != seen.end()) continue;
        seen.push_back(r.Get());
        drops.push_back({Time::TimeSinceStart() - start, r->GetTransform()->Position(), r->AddPostarGet});
      }
    }
    return drops;
  }

  Ref<BotManager> manager;
  Ref<LocalPlayer> rig;
  Ref<BotNetwork> caller;
  Ref<GameObject> fighterSource;
  Ref<CallFighterDropBomb> call;
};

TEST_F(FighterTest, ThreeBombsFallJustShortOfThePointAboveThePlayerAimedTwelveEightAndFourAhead) {
  engine.RunFrames(10);  // past the caller's 0.1 s: the player is its target
  ASSERT_EQ(call->target.Get(), PlayerManager::myPlayer.Get());
  const Vector3 player = PlayerManager::myPlayer->Position();
  const Vector3 ahead = PlayerManager::myPlayer->Forward();
  const float start = Time::TimeSinceStart();
  call->SpawmFighter();
  Ref<Transform> fighter = call->bombStartPos;
  ASSERT_TRUE(fighter);
  // From 500 in front of the player, 30 up, toward 500 behind.
  EXPECT_LT(Vector3::Distance(fighter->Position(), player + ahead * 500 + Vector3(0, 30, 0)), 0.01f);
  EXPECT_LT(Vector3::Angle(fighter->Forward(), -ahead), 0.1f);

  const std::vector<Drop> drops = Drops(6, start);
  ASSERT_EQ(drops.size(), 3u);
  const float times[] = {4.965f, 5.065f, 5.165f};
  const float lengths[] = {12, 8, 4};
  for (size_t i = 0; i < drops.size(); ++i) {
    EXPECT_NEAR(drops[i].at, times[i], 1.5f * kFrame) << i;
    // Released from the fighter, 30 up on its line, which covers 100 units a second (the bomb
    // may start where the fighter was a frame before).
    EXPECT_NEAR(drops[i].from.y, player.y + 30, 0.01f) << i;
    EXPECT_NEAR(Vector3::Dot(drops[i].from - player, ahead), 500 - 100 * drops[i].at, 2) << i;
    EXPECT_NEAR(drops[i].offset.Magnitude(), lengths[i], 0.01f) << i;
    EXPECT_NEAR(drops[i].offset.y, 0, 0.01f) << i;
    EXPECT_LE(Vector3::Angle(drops[i].offset, ahead), 30.01f) << i;
  }
  // The fighter is gone at the end of its 10 s run, not before.
  RunSeconds(3.8f);
  EXPECT_TRUE(fighter);
  RunSeconds(0.4f);
  EXPECT_FALSE(fighter);
}

TEST_F(FighterTest, AGivenTargetStaysTheTargetAndARunWithoutATemplateOrTargetFliesNothing) {
  engine.RunFrames(10);
  Ref<GameObject> post = GameObject::Create("Post");
  post->GetTransform()->SetPosition({40, 0, 40});
  call->SpawmFighter(post->GetTransform());
  EXPECT_EQ(call->target.Get(), post->GetTransform().Get());
  Ref<Transform> first = call->bombStartPos;
  call->SpawmFighter();
  // The second run flies over the post too, with a fighter of its own.
  EXPECT_NE(call->bombStartPos.Get(), first.Get());
  EXPECT_LT(Vector3::Distance(TUtilities::SetPosY(call->bombStartPos->Position(), 0), post->GetTransform()->Position()),
            500.01f);
  EXPECT_NEAR(call->bombStartPos->Position().y, 30, 0.01f);

  // No template: no fighter; no target and a disabled caller: none either.
  call->bombStartPos = nullptr;
  call->FighterSource = nullptr;
  call->SpawmFighter(post->GetTransform());
  EXPECT_FALSE(call->bombStartPos);
  Ref<CallFighterDropBomb> uncalled = GameObject::Create("Uncalled")->AddComponent<CallFighterDropBomb>();
  uncalled->FighterSource = fighterSource;
  uncalled->botNet = caller;
  caller->SetEnabled(false);
  engine.RunFrames(10);
  uncalled->SpawmFighter();
  EXPECT_FALSE(uncalled->bombStartPos);
  // Only the two runs flown drop bombs.
  EXPECT_EQ(Drops(6, Time::TimeSinceStart()).size(), 6u);
}

}  // namespace
}  // namespace battle_test
