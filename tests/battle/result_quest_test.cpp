// The quest strip and the mission banner in a main-mode battle offline: the main mode's first tip
// on the strip, the kill quests counted from the battle's kill records with their step and
// completion medals, the strip held back after a boss's death, and the banner when the last round
// is cleared.
#include <gtest/gtest.h>

#include <string>

#include "ModeFixture.h"
#include "battle/result/UIMatch.h"
#include "battle/result/UIMission.h"
#include "battle/result/UIQuest.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "ui/texts/InGameContent.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;

class QuestStripTest : public ModeFixture {
 protected:
  struct QuestRow {
    int32_t subKind;
    std::vector<int32_t> parameters;
    int32_t progress;
  };
  // One main quest of kind Kill per row, in the account's in-memory quest list in row order.
  void GiveKillQuests(const std::vector<QuestRow>& rows) {
    config->FeatureConfig->E_LQuest = true;
    config->QuestConfig = New<BM::QuestConfig>();
    config->QuestConfig->TimeShowQuest = 60;
    config->QuestConfig->TimeHideQuest = 4;
    config->MainQuests = NewList<Ref<BM::Quest>>();
    config->QuestInfos = NewList<Ref<BM::QuestInfo>>();
    config->MainQuestAttributes = NewList<Ref<BM::QuestAttribute>>();
    player->MainQuestInGame = NewList<Ref<BM::QuestPlayer>>();
    for (size_t i = 0; i < rows.size(); ++i) {
      const int32_t id = static_cast<int32_t>(i) + 1;
      auto quest = New<BM::Quest>();
      quest->Id = id;
      quest->Type = E::QuestType::Kill;
      config->MainQuests->push_back(quest);
      auto info = New<BM::QuestInfo>();
      info->Id = 100 + id;
      info->Type = rows[i].subKind;
      info->Title = "Kill {0} ({1})";
      config->QuestInfos->push_back(info);
      auto attribute = New<BM::QuestAttribute>();
      attribute->Id = 200 + id;
      attribute->Parameters = NewList<int32_t>();
      for (int32_t p : rows[i].parameters) attribute->Parameters->push_back(p);
      config->MainQuestAttributes->push_back(attribute);
      auto held = New<BM::QuestPlayer>();
      held->ID = id;
      held->QuestInfoID = 100 + id;
      held->QuestAttributeID = 200 + id;
      held->Progress = rows[i].progress;
      player->MainQuestInGame->push_back(held);
    }
    // The medal column tallies the quest medals it is handed.
    config->MedalConfig = New<BM::MedalConfig>();
    config->MedalConfig->medalConfig = NewList<Ref<BM::D_Medal>>();
    for (E::MedalType m : {E::MedalType::QuestPoint, E::MedalType::QuestComplete})
      config->MedalConfig->medalConfig->push_back(New<BM::D_Medal>(static_cast<uint8_t>(m), "", 0, 0, 0, 0, 0));
  }
  int32_t Tally(E::MedalType m) const {
    Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
    if (!medals) return -1;
    for (const Ref<BM::D_Medal>& d : *medals->myMedals())
      if (d->Id == static_cast<uint8_t>(m)) return d->Count;
    return 0;
  }
  // Nothing in the battle asks the main mode for its first-map tip; asked a second in, it goes to
  // the strip.
  void ShowFirstTip() {
    ASSERT_TRUE(RunUntil([&] { return mode->GetTime() == 1; }, 5));
    mode->ShowWarning();
    ASSERT_TRUE(StripShown());
  }
  std::string StripText() const { return quest->questTxt->GetText().ValueOr(""); }
  bool StripShown() const { return quest->uiQuestObj->ActiveSelf(); }
  void KillLiveBots(size_t count) {
    for (const Ref<BotNetwork>& bot : LiveBots()) {
      if (count-- == 0) break;
      bot->BotTakeDamage(true, 1, 10000, false);
    }
  }
  Ref<UIQuest> quest;
};

TEST_F(QuestStripTest, KillQuestsCountTheBattlesKillsAndAnnounceStepsAndCompletions) {
  // Sub-kind 2 restarts in every battle; 13 counts only the weapon 99; 1 keeps its progress; 20
  // needs three parameters and never moves with two.
  GiveKillQuests({{2, {2}, 5}, {13, {5, 99}, 4}, {1, {10}, 3}, {20, {3, 0}, 0}});
  StartModeBattle();
  quest = EngineObject::FindObjectOfType<UIQuest>(true);
  ASSERT_TRUE(quest);
  const List<Ref<BM::QuestPlayer>>& held = player->MainQuestInGame;

  // The main mode's first tip, a second into the battle: the key itself, with no translation.
  ShowFirstTip();
  EXPECT_EQ(StripText(), "ZD_Tips_0");
  EXPECT_EQ((*held)[0]->Progress, 0);
  EXPECT_EQ((*held)[1]->Progress, 0);
  EXPECT_EQ((*held)[2]->Progress, 3);
  RunSeconds(4.1f);
  EXPECT_FALSE(StripShown());

  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() >= 2; }, 20));
  KillLiveBots(2);
  RunSeconds(1.2f + 0.5f + 0.05f);
  // Each kill is a step of the two counting quests; the steps come 0.5 s apart.
  EXPECT_EQ(Tally(E::MedalType::QuestPoint), 2);
  RunSeconds(0.5f);
  EXPECT_EQ(Tally(E::MedalType::QuestPoint), 4);
  EXPECT_EQ(Tally(E::MedalType::QuestComplete), 0);
  struct Want {
    int32_t progress;
    bool done;
  } want[] = {{2, true}, {0, false}, {5, false}, {0, false}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*held)[i]->Progress, want[i].progress);
    EXPECT_EQ((*held)[i]->Done, want[i].done);
  }
  // The completed quest's medal 5.5 s after the last step, then the current quest 5 s later: the
  // first one not done.
  RunSeconds(5.5f);
  EXPECT_EQ(Tally(E::MedalType::QuestComplete), 1);
  ASSERT_TRUE(RunUntil([&] { return StripShown(); }, 5.1f));
  EXPECT_EQ(StripText(), "Kill 5 (99) (0/5)");
}

TEST_F(QuestStripTest, ABossDeathHidesTheStripAndHoldsNoticesBackForFiveSeconds) {
  StartModeBattle();
  quest = EngineObject::FindObjectOfType<UIQuest>(true);
  ASSERT_TRUE(quest);
  ShowFirstTip();
  auto boss = New<BM::EnemyStats>();
  boss->IsBoss = true;
  Manager()->SocketO_BossDie.Publish(boss);
  EXPECT_FALSE(StripShown());
  RunSeconds(4.9f);
  mode->SocketO_ShowWarning.Publish(Str("early"), 0);
  EXPECT_FALSE(StripShown());
  EXPECT_EQ(StripText(), "ZD_Tips_0");
  RunSeconds(0.2f);
  mode->SocketO_ShowWarning.Publish(Str("late"), 0);
  engine.Step();
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(StripText(), "late");
}

TEST_F(QuestStripTest, TheMissionBannerShowsTheWinForThreeSecondsAndHidesTheRoundPanel) {
  StartModeBattle();
  Ref<UIMission> mission = EngineObject::FindObjectOfType<UIMission>(true);
  Ref<UIMatch> match = EngineObject::FindObjectOfType<UIMatch>(true);
  ASSERT_TRUE(mission && match);
  GameObject& banner = *mission->myAnimator->GetGameObject();
  EXPECT_FALSE(banner.ActiveSelf());
  float next = Time::TimeSinceStart() + 1;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Time::TimeSinceStart() >= next) {
          next += 1;
          KillLiveBots(1);
        }
        return !recorder->missionResults.empty();
      },
      400));
  engine.Step();
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_EQ(mission->matchStatusImage->GetText(), InGameContent::Win());
  EXPECT_FALSE(match->GetGameObject()->ActiveSelf());
  RunSeconds(UIMission::kResultSeconds - 0.1f);
  EXPECT_TRUE(banner.ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(banner.ActiveSelf());
}

}  // namespace
}  // namespace battle_test
