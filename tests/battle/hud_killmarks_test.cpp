// The badge layer in a main-mode battle offline: the achievement manager's medals come out in the
// two slots in turn, with the grade's images, wings, animation numbers, sound and voice, the
// earnings shown at half while offline and booked whole into the farm counters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModeFixture.h"
#include "battle/hud/UIKillmarkManager.h"
#include "config/helper/MapModeKey.h"
#include "engine/anim/Animator.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;
using Medal = E::MedalType;

class KillmarksTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // Soldier kills count by statistics id up to 10; 3 would count every kill as explosive.
    Stats(11).Id = 5;
    for (const Ref<BM::FightRoundConfig>& round : *Level()->FightRounds)
      for (const Ref<BM::BotSpawnConfig>& spawn : *round->BotStatConfig)
        if (spawn->StatId == 11) spawn->StatId = 5;
  }
  // What the grades pay on the running map: Goodjob cash 25; Excellent experience 10, rank 3.
  void PayMedals() {
    const int32_t key = MapModeKey::Current()->CurrentLevel() + 1;
    auto pay = New<BM::AchievementRewardConfig>();
    pay->Goodjob = NewMap<int32_t, List<Ref<BM::RewardItem>>>();
    pay->Goodjob->Set(key, NewList<Ref<BM::RewardItem>>({New<BM::RewardItem>(E::RewardType::Currency, 2, 25, 25)}));
    pay->Excellent = NewMap<int32_t, List<Ref<BM::RewardItem>>>();
    pay->Excellent->Set(key, NewList<Ref<BM::RewardItem>>({New<BM::RewardItem>(E::RewardType::Exp, 0, 10, 10),
                                                           New<BM::RewardItem>(E::RewardType::RankPoint, 0, 3, 3)}));
    config->AchievementRewardConfig = pay;
  }
  static bool PanelShown(const Ref<Text>& text) {
    return text->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
  }
  static std::string SpriteName(const Ref<Image>& image) { return image->sprite ? image->sprite->name : ""; }
  static bool Active(const UIMedal& slot) { return slot.RectTransform->GetGameObject()->ActiveSelf(); }
};

TEST_F(KillmarksTest, MedalsAlternateSlotsShowHalfOfflineAndBookTheWholeEarnings) {
  StartModeBattle();
  engine.Step();
  PayMedals();
  Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance();
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  ASSERT_TRUE(marks && medals);
  ASSERT_EQ(marks->uiMedals.size(), 2u);
  ASSERT_EQ(medals->GetScale(), 1);

  ASSERT_TRUE(RunUntil([&] { return LiveBots().size() == 3; }, 20));
  for (const Ref<BotNetwork>& bot : LiveBots()) {
    bot->DeadByExplosion = 1;
    bot->BotTakeDamage(true, 1, 10000, false);
  }
  const int32_t cashBefore = medals->GetFarmCash(), expBefore = medals->GetFarmExp();
  // Three explosive soldier kills on the first map make a Goodjob when the window closes.
  ASSERT_TRUE(RunUntil([&] { return marks->uiMedalIndex == 1; }, 2));
  const UIMedal& first = marks->uiMedals[0];
  EXPECT_TRUE(Active(first));
  EXPECT_FALSE(Active(marks->uiMedals[1]));
  EXPECT_EQ(SpriteName(first.ImageMedal), "medal_Goodjob");
  EXPECT_EQ(SpriteName(first.Image2Medal), "text_Goodjob");
  EXPECT_EQ(SpriteName(first.ImageFx), "fx_Goodjob");
  for (const Ref<Image>& wing : first.WingImgs) EXPECT_FALSE(wing->sprite);
  EXPECT_EQ(first.TextCashBonus->GetText(), "13");
  EXPECT_TRUE(PanelShown(first.TextCashBonus));
  EXPECT_FALSE(PanelShown(first.TextExpBonus));
  EXPECT_FALSE(PanelShown(first.TextRankBonus));
  Ref<Animator> animator = first.RectTransform->GetGameObject()->GetComponent<Animator>();
  EXPECT_EQ(animator->GetInteger("hh"), 1);
  EXPECT_EQ(animator->GetInteger("type"), 0);
  EXPECT_EQ(medals->GetFarmCash() - cashBefore, 25);
  EXPECT_EQ(medals->GetFarmExp(), expBefore);
  ASSERT_EQ(marks->soundSource->OneShotLog().size(), 1u);
  ASSERT_EQ(marks->voiceSource->OneShotLog().size(), 1u);
  EXPECT_EQ(marks->soundSource->OneShotLog()[0].clip, "medal_Goodjob");
  EXPECT_EQ(marks->voiceSource->OneShotLog()[0].clip, "voice_Goodjob");

  // Round 1's officer is a boss: its Excellent takes the other slot and hides the first.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (marks->uiMedalIndex >= 2) return true;
        std::vector<Ref<BotNetwork>> live = LiveBots();
        if (!live.empty()) live.front()->BotTakeDamage(true, 1, 10000, false);
        return false;
      },
      120));
  const UIMedal& second = marks->uiMedals[1];
  EXPECT_FALSE(Active(first));
  EXPECT_TRUE(Active(second));
  EXPECT_EQ(SpriteName(second.ImageMedal), "medal_Excellent");
  for (const Ref<Image>& wing : second.WingImgs) EXPECT_EQ(SpriteName(wing), "wing_1");
  EXPECT_EQ(second.TextExpBonus->GetText(), "5");
  EXPECT_EQ(second.TextRankBonus->GetText(), "3");
  EXPECT_FALSE(PanelShown(second.TextCashBonus));
  EXPECT_TRUE(PanelShown(second.TextExpBonus));
  EXPECT_TRUE(PanelShown(second.TextRankBonus));
  Ref<Animator> secondAnimator = second.RectTransform->GetGameObject()->GetComponent<Animator>();
  EXPECT_EQ(secondAnimator->GetInteger("hh"), 4);
  EXPECT_EQ(secondAnimator->GetInteger("type"), 1);
  EXPECT_EQ(medals->GetFarmExp() - expBefore, 10);
  EXPECT_EQ(medals->GetFarmRankPoint(), 3);
}

TEST_F(KillmarksTest, InTheTutorialABadgeShowsButBooksNothing) {
  StartModeBattle();
  engine.Step();
  PayMedals();
  Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance();
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  ASSERT_TRUE(marks && medals);
  player->ModeType = E::ModeType::Tutorial;
  const int32_t cashBefore = medals->GetFarmCash();
  marks->ShowMedal(Medal::Goodjob);
  EXPECT_TRUE(Active(marks->uiMedals[0]));
  EXPECT_EQ(marks->soundSource->OneShotLog().size(), 1u);
  EXPECT_EQ(medals->GetFarmCash(), cashBefore);
}

}  // namespace
}  // namespace battle_test
