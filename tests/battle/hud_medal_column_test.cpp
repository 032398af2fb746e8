// The battle screen's medal column in a main-mode battle: medals start half a second apart and at
// most three labels stand in the column, each slides to its slot (the newest on top), fades out at
// the end of its life and goes back to the pool; quest labels keep their own column; a large badge
// clears the main column; and the labels are what the battle screen's picture shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ModeFixture.h"
#include "battle/flow/MedalItem.h"
#include "battle/hud/UIKillmarkManager.h"
#include "battle/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "ui/headless/UiSnapshot.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;
using Medal = E::MedalType;

class MedalColumnTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // The headshot is worth 7 points; no other kind is configured.
    config->MedalConfig = New<BM::MedalConfig>(
        NewList<Ref<BM::D_Medal>>(
            {New<BM::D_Medal>(static_cast<uint8_t>(Medal::Headshot), "medal_headshot", 7, 0, 0, 0, 0)}),
        nullptr);
  }
  void Begin() {
    StartModeBattle();
    engine.Step();
    medals = UIBattleMedalManager::Instance();
    ASSERT_TRUE(medals);
    ASSERT_TRUE(medals->MedalContainer && medals->MedalPrefab);
  }
  std::vector<std::string> Titles(const std::vector<Ref<MedalItem>>& column) const {
    std::vector<std::string> out;
    for (const Ref<MedalItem>& item : column) out.push_back(item->TextLabel->GetText().ValueOr(""));
    return out;
  }
  static float Y(const Ref<MedalItem>& item) { return item->RectTransform->AnchoredPosition().y; }
  Ref<UIBattleMedalManager> medals;
};

TEST_F(MedalColumnTest, MedalsStartHalfASecondApartAndTheColumnHoldsThree) {
  Begin();
  for (Medal m : {Medal::KillOne, Medal::KillTwo, Medal::KillThree, Medal::KillFour})
    medals->ShowMedal(m, true, 0, 0, 0, 0, "");
  engine.Step();
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 1u);
  RunSeconds(0.25f);
  EXPECT_EQ(medals->showingMedalsPrefab.size(), 1u) << "the second waits for the queue's step";
  RunSeconds(0.35f);
  EXPECT_EQ(medals->showingMedalsPrefab.size(), 2u);
  RunSeconds(0.6f);
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 3u);
  EXPECT_EQ(medals->QueuedMedals(), 1u) << "a fourth waits while three labels stand";
  RunSeconds(0.4f);
  EXPECT_EQ(medals->showingMedalsPrefab.size(), 3u);
  EXPECT_EQ(medals->QueuedMedals(), 1u);
  // Settled: oldest lowest, each step 150 + 50 units, the newest at the column's origin.
  const std::vector<Ref<MedalItem>> column = medals->showingMedalsPrefab;
  EXPECT_EQ(Titles(column), (std::vector<std::string>{"KILLONE", "KILLTWO", "KILLTHREE"}));
  EXPECT_NEAR(Y(column[0]), -400, 1);
  EXPECT_NEAR(Y(column[1]), -200, 1);
  EXPECT_NEAR(Y(column[2]), 0, 1);
  for (const Ref<MedalItem>& item : column)
    EXPECT_EQ(item->GetTransform()->Parent().Get(), medals->MedalContainer.Get());

  // The first label fades out 2.5 s after it came: then the fourth medal comes in.
  const Ref<MedalItem> first = column[0];
  ASSERT_TRUE(RunUntil([&] { return medals->QueuedMedals() == 0; }, 2));
  EXPECT_FALSE(first->GetGameObject()->ActiveSelf()) << "back in the pool";
  EXPECT_EQ(Titles(medals->showingMedalsPrefab), (std::vector<std::string>{"KILLTWO", "KILLTHREE", "KILLFOUR"}));
  // Nothing is left once every life has run out.
  RunSeconds(3);
  EXPECT_TRUE(medals->showingMedalsPrefab.empty());
  EXPECT_TRUE(medals->uiMedalsPrefab.empty());
}

TEST_F(MedalColumnTest, TheLabelFadesOverTheLastFifthOfItsLife) {
  Begin();
  medals->ShowMedal(Medal::KillOne, true, 0, 0, 0, 0, "");
  engine.Step();
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 1u);
  const Ref<MedalItem> label = medals->showingMedalsPrefab[0];
  EXPECT_FLOAT_EQ(label->CanvasPrefab->Alpha(), 1);
  RunSeconds(1.9f);
  EXPECT_FLOAT_EQ(label->CanvasPrefab->Alpha(), 1);
  RunSeconds(0.35f);
  EXPECT_GT(label->CanvasPrefab->Alpha(), 0);
  EXPECT_LT(label->CanvasPrefab->Alpha(), 1);
  RunSeconds(0.3f);
  EXPECT_TRUE(medals->showingMedalsPrefab.empty());
}

struct LineCase {
  const char* name;
  Medal medal;
  float multiple;
  int32_t score, cash, exp;
  const char* content;
  const char* title;
  const char* line;
};

class MedalLineTest : public MedalColumnTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MedalLineTest, TheLabelShowsTitleAndBonusLine) {
  const LineCase& c = GetParam();
  Begin();
  medals->ShowMedal(c.medal, true, c.multiple, c.score, c.cash, c.exp, c.content);
  engine.Step();
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 1u);
  const Ref<MedalItem> label = medals->showingMedalsPrefab[0];
  EXPECT_EQ(label->TextLabel->GetText().ValueOr(""), c.title);
  // The currency words as the catalogue gives them.
  std::string line = c.line;
  for (const auto& [mark, word] : {std::pair{std::string("{CASH}"), medals->CASH.ValueOr("")},
                                   std::pair{std::string("{EXP}"), medals->EXP.ValueOr("")}})
    if (size_t at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), word);
  EXPECT_EQ(label->TextBonus->GetText().ValueOr(""), line);
}

INSTANTIATE_TEST_SUITE_P(Lines, MedalLineTest,
                         ::testing::Values(
                             // 7 + trunc(1.5 × 7) + 2: the configured score, then the medal's own part.
                             LineCase{"ConfiguredScore", Medal::Headshot, 1.5f, 2, 0, 0, "", "HEADSHOT", "+19 "},
                             LineCase{"CashOnly", Medal::PickFarmCash, 0, 0, 30, 0, "", "PICKFARMCASH", "+30 {CASH}"},
                             LineCase{"CashThenExperience", Medal::KillOne, 0, 0, 5, 3, "", "KILLONE",
                                      "+5 {CASH}+3 {EXP}"},
                             LineCase{"TitleOverride", Medal::KillOne, 0, 0, 0, 0, "double tap", "DOUBLE TAP", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MedalColumnTest, APickupShowsItsIconAndAnOtherKindNone) {
  Begin();
  medals->ShowMedal(Medal::PickupRocket, true, 0, 0, 0, 0, "");
  engine.Step();
  RunSeconds(0.6f);
  medals->ShowMedal(Medal::KillOne, true, 0, 0, 0, 0, "");
  engine.Step();
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 2u);
  const Ref<Image> rocket = medals->showingMedalsPrefab[0]->iconImage;
  EXPECT_TRUE(rocket->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(rocket->sprite);
  EXPECT_EQ(rocket->sprite->name, medals->listSpriteIcon[9]->name);
  EXPECT_FALSE(medals->showingMedalsPrefab[1]->iconImage->GetGameObject()->ActiveSelf());
}

TEST_F(MedalColumnTest, QuestLabelsStandInTheirOwnColumnWithTheirOwnStep) {
  Begin();
  Ref<GameObject> questColumn = RectTransform::Create("QuestMedals", medals->MedalContainer->Parent());
  medals->ShowMedal(Medal::QuestPoint, Str("1/3"), questColumn->GetTransform());
  engine.Step();
  medals->ShowMedal(Medal::QuestComplete, Str(""), questColumn->GetTransform());
  RunSeconds(0.6f);
  // Without a parent the quest-complete template lands in the main column.
  medals->ShowMedal(Medal::QuestComplete, Str(""), nullptr);
  RunSeconds(0.6f);
  ASSERT_EQ(medals->showingQuestMedalsPrefab.size(), 2u);
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 1u);
  const Ref<MedalItem> point = medals->showingQuestMedalsPrefab[0];
  EXPECT_EQ(point->TextBonus->GetText().ValueOr(""), "1/3");
  EXPECT_EQ(point->GetTransform()->Parent().Get(), questColumn->GetTransform().Get());
  EXPECT_NEAR(Y(point), -80, 1);
  EXPECT_NEAR(Y(medals->showingQuestMedalsPrefab[1]), 0, 1);
  const Ref<MedalItem> main = medals->showingMedalsPrefab[0];
  EXPECT_EQ(main->Prefab().Get(), medals->QuestCompletePrefab.Get());
  EXPECT_EQ(main->GetTransform()->Parent().Get(), medals->MedalContainer.Get());
}

TEST_F(MedalColumnTest, ABadgeClearsTheMainColumnAndLeavesTheQuestColumn) {
  Begin();
  Ref<GameObject> questColumn = RectTransform::Create("QuestMedals", medals->MedalContainer->Parent());
  medals->ShowMedal(Medal::QuestPoint, Str("1/3"), questColumn->GetTransform());
  engine.Step();
  medals->ShowMedal(Medal::KillOne, true, 0, 0, 0, 0, "");
  RunSeconds(0.6f);
  // Every label, the quest's too, takes its turn in the one queue half a second apart.
  medals->ShowMedal(Medal::KillTwo, true, 0, 0, 0, 0, "");
  RunSeconds(0.6f);
  ASSERT_EQ(medals->showingMedalsPrefab.size(), 2u);
  const std::vector<Ref<MedalItem>> shown = medals->showingMedalsPrefab;
  Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance();
  ASSERT_TRUE(marks);
  marks->ShowMedal(Medal::Goodjob);
  EXPECT_TRUE(medals->showingMedalsPrefab.empty());
  for (const Ref<MedalItem>& item : shown) EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
  EXPECT_EQ(medals->showingQuestMedalsPrefab.size(), 1u);
}

TEST_F(MedalColumnTest, TheBattleScreensPictureShowsTheLabelsWhileTheyLive) {
  Begin();
  // Bright pixels in the column's place: the labels' white lettering.
  auto bright = [] {
    UiSnapshot::Pixels png = UiSnapshot::Render(0.5f);
    int count = 0;
    for (int y = 40; y < 360; ++y)
      for (int x = 690; x < png.width; ++x) {
        uint32_t p = png.At(x, y);
        if (((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200) ++count;
      }
    return count;
  };
  const int before = bright();
  medals->ShowMedal(Medal::KillOne, true, 0, 0, 5, 0, "");
  engine.Step();
  RunSeconds(0.6f);
  medals->ShowMedal(Medal::Headshot, true, 1, 0, 0, 0, "");
  engine.Step();
  RunSeconds(0.5f);
  const int during = bright();
  EXPECT_GT(during, before + 100) << "two labels stand in the column";
  RunSeconds(3);
  EXPECT_LT(bright(), during - 100) << "faded out";
}

}  // namespace
}  // namespace battle_test
