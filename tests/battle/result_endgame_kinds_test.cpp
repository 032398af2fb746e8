// The end screen of each kind of battle, played to its end offline: the ways out it offers, the
// buttons coming up when its reveal ends, the reward rows with their count and the double-reward
// button's place beside them, the star conditions and the battle's time; and a dialog the screen
// opens drawn over it, in the picture's own drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawOrder.h"
#include "ModeFixture.h"
#include "battle/result/UIEndGame.h"
#include "battle/result/UIEndGameItem.h"
#include "config/helper/Config.h"
#include "engine/ui/UiDriver.h"
#include "framework/VMF_Helper.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/texts/UITextContent.h"

namespace battle_test {
namespace {

using E = Korvane::ConfigData::Enums::ModeType;

bool Shown(const Ref<Button>& button) { return button && button->GetGameObject()->ActiveInHierarchy(); }
bool Shown(const Ref<Image>& image) { return image && image->GetGameObject()->ActiveInHierarchy(); }

struct Kind {
  const char* name;
  E mode;
  bool win;
  bool chest;  // the battle's result brings a chest
  // The ways out shown: next match, rematch, main menu, the tutorial's continue and main menu,
  // info, double reward.
  bool next, rematch, mainMenu, tutorialContinue, tutorialMainMenu, info, doubleReward;
  // The reward rows shown once the reveal is over (none counted when 0), and whether the star
  // conditions and the time under the title show.
  int rows;
  bool starTexts, time;
};

const Kind kKinds[] = {
    {"NormalWon", E::ShoreHold, true, true, true, true, true, false, false, true, true, 3, true, true},
    {"NormalLost", E::ShoreHold, false, false, false, true, true, false, false, true, true, 2, true, true},
    {"Tutorial", E::Tutorial, true, false, false, false, false, true, true, false, false, 2, true, false},
    {"WeaponTrial", E::WeaponShoreHold, true, false, false, true, true, false, false, false, true, 0, false, true},
    {"BossWon", E::BossShoreHold, true, false, true, true, true, false, false, false, true, 2, false, true},
    {"Rank", E::RankShoreHoldSolo, true, false, false, true, true, false, false, false, true, 3, false, true},
};

class EndScreenKindTest : public ModeFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    UsePackagedCatalogue();
    ModeFixture::SetUp();
    // The one stage of the fixture serves every mode, the rank mode on its map.
    auto& pve = config->BattleConfig->PVEConfig;
    pve->WeaponShoreHoldConfigs = pve->ShoreHoldConfigs;
    pve->BossShoreHoldConfigs = pve->ShoreHoldConfigs;
    pve->RankShoreHoldConfigs = pve->ShoreHoldConfigs;
    player->PvpMapName = "scene_ShoreHold1";
    // The tutorial's own fight and reward, which its result is reckoned by.
    auto tutorial = New<BM::TutorialConfig>();
    tutorial->FightLevelConfig = Level();
    tutorial->BattleRewards = Level()->Rewards;
    config->BattleConfig->TutorialConfig = tutorial;
  }
  void PlayToTheEnd(const Kind& kind) {
    if (kind.mode != E::Tutorial) player->ModeType = kind.mode;
    if (!kind.win) config->BattleConfig->PVEConfig->ShoreHoldReSpawnConfig->MaxRespawn = 0;
    StartModeBattle();
    // The tutorial's end screen without its lessons, which only a pupil answers.
    if (kind.mode == E::Tutorial) player->ModeType = E::Tutorial;
    if (kind.win) {
      KillAtPace(2, 200);
    } else {
      ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
      InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
      ASSERT_TRUE(RunUntil([&] { return !recorder->endGames.empty(); }, 10));
    }
    screen = ui->uiEndGame;
    ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
    ASSERT_EQ(player->PvEWin, kind.win);
  }
  Ref<UIEndGame> screen;
};

TEST_P(EndScreenKindTest, ShowsTheWaysOutRowsStarsAndTimeOfItsKindAndItsDialogsOverIt) {
  const Kind& kind = GetParam();
  PlayToTheEnd(kind);
  // A chest the battle's answer brought in, before the rows are counted.
  if (kind.chest) Config::PlayerStats->chestRewardId = 2;
  engine.Step();
  EXPECT_EQ(screen->AllBtn->Alpha(), 0.0f) << "the buttons wait for the reveal";
  const Str time = VMF_Helper::UpdateLevelTimer(mode->SocketO_GetTime.Call());
  EXPECT_NE(time, VMF_Helper::UpdateLevelTimer(0)) << "the battle lasted";
  RunSeconds(5);
  EXPECT_EQ(screen->AllBtn->Alpha(), 1.0f);
  const std::pair<const char*, std::pair<bool, bool>> ways[] = {
      {"next match", {Shown(screen->nextmatchButton), kind.next}},
      {"rematch", {Shown(screen->rematchButton), kind.rematch}},
      {"main menu", {Shown(screen->mainmenuButton), kind.mainMenu}},
      {"tutorial continue", {Shown(screen->mainmenuButton2), kind.tutorialContinue}},
      {"tutorial main menu", {Shown(screen->TutorialMainButton), kind.tutorialMainMenu}},
      {"info", {Shown(screen->infoButton), kind.info}},
      {"double reward", {Shown(screen->admobButton), kind.doubleReward}}};
  for (const auto& [way, shownAndWanted] : ways) EXPECT_EQ(shownAndWanted.first, shownAndWanted.second) << way;

  // The rows, each saying what it counts, and the double-reward button beside the last.
  int rows = 0;
  for (const Ref<Image>& row : screen->rewardBaseImgs) rows += Shown(row) ? 1 : 0;
  EXPECT_EQ(rows, kind.rows);
  EXPECT_EQ(screen->numberOfRewardCount, kind.rows);
  if (kind.rows > 0) {
    const float spacing = kind.rows == 2 ? 80.0f : kind.rows == 3 ? 45.0f : 30.0f;
    const float buttonX = kind.rows == 2 ? 405.0f : kind.rows == 3 ? 433.7f : 495.0f;
    EXPECT_EQ(screen->rewardLayout->spacing, spacing);
    EXPECT_FLOAT_EQ(screen->scaleRewardBtn->AnchoredPosition().x, buttonX);
    const Ref<RectTransform> last = screen->rewardBaseImgs[kind.chest       ? 3
                                                           : kind.rows == 3 ? 2
                                                                            : 1]
                                        ->GetTransform()
                                        .As<RectTransform>();
    EXPECT_GT(screen->scaleRewardBtn->Position().x - screen->scaleRewardBtn->Width() / 2,
              last->Position().x + last->Width() / 2)
        << "the button clears the last row";
    for (const Ref<Image>& row : screen->rewardBaseImgs) {
      if (!Shown(row)) continue;
      const Ref<Text> caption = row->GetGameObject()->GetComponent<UIEndGameItem>()->ItemName;
      EXPECT_FALSE(caption->GetText().IsNullOrEmpty()) << row->GetGameObject()->Name();
    }
  }
  if (kind.chest) {
    EXPECT_TRUE(Shown(screen->rewardBaseImgs[3]));
    EXPECT_EQ(screen->chestName->GetText(), UITextContent::GetChestNameById(Config::PlayerStats->chestRewardId));
  }

  // The win, then the level's conditions in the order it lists them, each ticked when met; the time
  // as the main mode counted it when the screen came up.
  const bool starsShown = screen->stars[0]->GetGameObject()->ActiveInHierarchy();
  EXPECT_EQ(starsShown, kind.starTexts);
  if (kind.starTexts) {
    EXPECT_EQ(screen->stars[0]->GetText(), UITextContent::ui_quest_star_1());
    // The tutorial grants every star: its level's listed win is not said twice.
    const bool tutorial = kind.mode == E::Tutorial;
    EXPECT_EQ(screen->stars[1]->GetText(),
              tutorial ? UITextContent::GetStarDescriptionById(5, 600) : UITextContent::GetStarDescriptionById(1, 1));
    EXPECT_EQ(screen->stars[2]->GetText(),
              tutorial ? UITextContent::GetStarDescriptionById(14, 3) : UITextContent::GetStarDescriptionById(5, 600));
    if (tutorial) {
      EXPECT_NE(screen->stars[1]->GetText(), screen->stars[0]->GetText()) << "a line said twice";
    }
    const auto [count, met] = client->GetStar();
    for (int i = 0; i < 3; ++i) {
      const bool ticked = std::find(met->begin(), met->end(), i) != met->end();
      EXPECT_EQ(Shown(screen->ticks[static_cast<size_t>(i)]), ticked) << i;
      EXPECT_EQ(screen->starImgs[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(), i < count) << i;
    }
  }
  const bool rank = kind.mode == E::RankShoreHoldSolo;
  const Ref<Text>& shownTime = rank ? screen->timeTxt : screen->timeTxt2;
  EXPECT_EQ(shownTime->GetGameObject()->ActiveInHierarchy(), kind.time);
  EXPECT_FALSE((rank ? screen->timeTxt2 : screen->timeTxt)->GetGameObject()->ActiveInHierarchy()) << "one time";
  if (kind.time) {
    EXPECT_EQ(shownTime->GetText(), time);
  }

  const auto legible = [&] {
    std::string findings;
    for (const std::string& f : LayoutCheck::Run(*screen->GetGameObject(), "UIEndGame")) findings += f + "\n";
    return findings;
  };
  EXPECT_EQ(legible(), "");
  // The info panel opens on a press, legible over the stars, and closes on the next.
  if (kind.info) {
    ASSERT_TRUE(UiDriver().Click(screen->infoButton->GetGameObject()));
    EXPECT_TRUE(screen->groups[3]->ActiveInHierarchy());
    EXPECT_EQ(screen->infoStars[2]->GetText(), screen->stars[2]->GetText());
    EXPECT_EQ(legible(), "");
    ASSERT_TRUE(UiDriver().Click(screen->infoButton->GetGameObject()));
    EXPECT_FALSE(screen->groups[3]->ActiveInHierarchy());
  }

  // A dialog the screen opens draws over it, its text in the picture.
  const std::string notice = "A notice over the end screen";
  screen->ShowPopupOk(Str(notice));
  ASSERT_TRUE(screen->E_LPopupOk);
  engine.Step();
  const DrawnOver drawn = Drawing(*screen->GetGameObject(), *screen->E_LPopupOk, notice);
  EXPECT_TRUE(drawn.after);
  EXPECT_TRUE(drawn.textDrawn);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EndScreenKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battle_test
