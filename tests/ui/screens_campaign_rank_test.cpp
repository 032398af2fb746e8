// The rank map opened through the router on the packaged configuration: the episodes' locks and
// records from the server's rank records, the episode last played chosen into the rank panel, an
// episode still to come, and the checks Play runs before the map loading opens.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "services/ApiEnvelopes.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/maps/CampaignRank.h"

namespace ui_test {
namespace {

namespace M = Korvane::ConfigData::Models;
namespace RS = services_detail::RS;
using ModeType = Korvane::ConfigData::Enums::ModeType;

struct Record {
  int32_t episode, points, rank, best, last;
};

class CampaignRank : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    // The first packaged rank stage alone, numbered as the first rank episode, so that the next
    // episode is one still to be made.
    stages = ConfigDataHelper::GetShoreHoldRankConfig();
    ASSERT_TRUE(stages && !stages->empty() && (*stages)[0]->FightConfig);
    packaged.assign(stages->begin(), stages->end());
    stages->resize(1);
    stage = (*stages)[0];
    saved = {stage->FightConfig->Score, stage->FightConfig->RequiredScore};
    stage->FightConfig->Score = 0;
  }
  void TearDown() override {
    if (stages) stages->assign(packaged.begin(), packaged.end());
    if (stage) {
      stage->FightConfig->Score = saved[0];
      stage->FightConfig->RequiredScore = saved[1];
    }
  }

  // The account's campaign progress and level, and the server's rank records (the data
  // manager's own copy, which the map reads through the router).
  void Apply(int32_t shoreHoldScore, int32_t level, const std::vector<Record>& records, int32_t lastShown) {
    auto answer = d.Router().SocketI->GetShoreholdRankInfo->Call();
    ASSERT_TRUE(answer && answer->Data);
    auto account = d.Router().SocketI->GetAccount->Call();
    ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
    account->Data->AccountInfo->ShoreHoldScore = shoreHoldScore;
    answer->Data->Data = NewList<Ref<RS::GetShoreholdRankInfoItem>>();
    for (const Record& r : records)
      answer->Data->Data->push_back(New<RS::GetShoreholdRankInfoItem>(r.episode, r.points, r.rank, r.best, r.last));
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    player->ShoreHoldScore = shoreHoldScore;
    player->AccountLevel = level;
    player->CurrentRankShoreHoldScore = lastShown;
    player->Energy = 50;
    player->LastStep = true;
  }

  Ref<E_LCampaignRank> Open() {
    d.Command("ShowCampaignRank");
    d.Advance(0.2f);
    Ref<E_LCampaignRank> layer = d.Layer<E_LCampaignRank>();
    EXPECT_TRUE(layer && layer->C_LShoreHoldRank && layer->C_LCampaignRank_RightPanel);
    return layer;
  }

  static std::string TextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : ""; }

  MenuDriver d{Packaged()};
  List<Ref<M::ModeShoreHoldConfig>> stages;
  std::vector<Ref<M::ModeShoreHoldConfig>> packaged;
  Ref<M::ModeShoreHoldConfig> stage;
  std::array<int32_t, 2> saved{};
};

// Locks from the campaign progress and the level, the record's texts (a missing record is an
// empty one), the coming episode after the last playable one, and the episode last shown chosen
// into the panel.
TEST_F(CampaignRank, EpisodesFromTheRankRecords) {
  struct Case {
    const char* name;
    int32_t shoreHoldScore, level;
    std::vector<Record> records;
    // Episodes 0 to 2 (1 and 2 are still to be made: each opens once the one before it is open).
    std::vector<bool> locked;
    bool comingShown;  // episode 1 announces itself
    std::string points, last, best;
    std::string panelRank, panelLast;  // empty: nothing chosen
  };
  const Case cases[] = {
      {"campaign not passed",
       0,
       9,
       {{0, 12345, 7, 307, 75}},
       {true, true, true},
       false,
       "12,345",
       "01m15s",
       "05m07s",
       "",
       ""},
      {"level too low", 2, 0, {}, {true, true, true}, false, "0", "00m00s", "00m00s", "", ""},
      {"open, with a record",
       2,
       9,
       {{3, 9, 9, 9, 9}, {0, 12345, 7, 307, 754}},
       {false, false, false},
       true,
       "12,345",
       "12m34s",
       "05m07s",
       "7",
       "12m34s"},
      {"open, no record", 2, 9, {}, {false, false, false}, true, "0", "00m00s", "00m00s", "0", "00m00s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Apply(c.shoreHoldScore, c.level, c.records, 0);
    Ref<E_LCampaignRank> layer = Open();
    ASSERT_TRUE(layer);
    C_LShoreHoldRank& map = *layer->C_LShoreHoldRank;
    C_LCampaignRank_RightPanel& panel = *layer->C_LCampaignRank_RightPanel;
    for (size_t e = 0; e < c.locked.size(); ++e) {
      SCOPED_TRACE(e);
      const LRank::RankMapItem& item = *map.RankMapItems[e];
      EXPECT_EQ(item.isLock, c.locked[e]);
      EXPECT_EQ(item.LockPanel->Alpha(), c.locked[e] ? 1.0f : 0.0f);
      if (c.locked[e]) {
        EXPECT_FALSE(item.myToggle->interactable);
      }
    }
    const LRank::RankMapItem& first = *map.RankMapItems[0];
    const LRank::RankMapItem& coming = *map.RankMapItems[1];
    EXPECT_FALSE(first.isUnderConstruction);
    EXPECT_TRUE(coming.isUnderConstruction);
    EXPECT_EQ(coming.UnderConstruction->ActiveSelf(), c.comingShown);
    EXPECT_EQ(TextOf(first.RankValueTxt), c.points);
    EXPECT_EQ(TextOf(first.LastRankValueTxt), c.last);
    EXPECT_EQ(TextOf(first.BestRankValueTxt), c.best);
    // Held back by level alone, the lock names the level rather than the campaign.
    if (c.level == 0) {
      EXPECT_NE(TextOf(first.LockMapLabelTxt), ConfigDataHelper::GetShoreHoldNameCampaignLock().ValueOr("") + " 1");
    }
    const bool chosen = !c.panelRank.empty();
    EXPECT_EQ(map.playButton->ActiveSelf(), chosen);
    EXPECT_EQ(map.ListMap_trans[0]->Enabled(), chosen);
    EXPECT_EQ(TextOf(panel.TopRank), c.panelRank);
    EXPECT_EQ(TextOf(panel.LastRankTime), c.panelLast);
    if (chosen) {
      EXPECT_EQ(Config::PlayerData->ModeType, ModeType::RankShoreHoldSolo);
      d.Advance(0.6f);
      EXPECT_FLOAT_EQ(RectTransform::Of(first.myTrans->GetTransform().Get())->SizeDelta().x,
                      C_LShoreHoldRank::kOpenWidth);
      // Closing the episode narrows it again and puts Play away.
      first.myToggle->SetIsOn(false);
      EXPECT_FLOAT_EQ(RectTransform::Of(first.myTrans->GetTransform().Get())->SizeDelta().x,
                      C_LShoreHoldRank::kClosedWidth);
      EXPECT_FALSE(map.playButton->ActiveSelf());
    }
  }
}

// The two time forms: the item's and the panel's agree below ten minutes; the panel's puts no
// zero before two-digit minutes.
TEST_F(CampaignRank, RecordTimes) {
  const std::pair<int32_t, const char*> cases[] = {{5, "00m05s"}, {75, "01m15s"}, {307, "05m07s"}, {754, "12m34s"}};
  for (auto [seconds, text] : cases) {
    EXPECT_EQ(C_LCampaignRank_RightPanel::convertToTimeText(seconds), text);
    EXPECT_EQ(
        LRank::RankMapItem::Add0IfLess10(seconds / 60) + "m" + LRank::RankMapItem::Add0IfLess10(seconds % 60) + "s",
        text);
  }
}

// The episode after the last playable one tells that it is coming and switches itself off again.
TEST_F(CampaignRank, AComingEpisodeTellsAndSwitchesOff) {
  Apply(2, 9, {}, 0);
  Ref<E_LCampaignRank> layer = Open();
  ASSERT_TRUE(layer);
  LRank::RankMapItem& coming = *layer->C_LShoreHoldRank->RankMapItems[1];
  Spy ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  coming.myToggle->SetIsOn(true);
  d.Advance(0.05f);
  EXPECT_EQ(ok.Count(), 1);
  EXPECT_TRUE(coming.myToggle->IsOn());
  d.Advance(0.3f);
  EXPECT_FALSE(coming.myToggle->IsOn());
  // The panel still shows the episode chosen before.
  EXPECT_EQ(Config::PlayerData->CurrentRankShoreHoldScore, 0);
}

// Play's checks for the rank episode last shown: energy, the campaign progress the stage asks
// for, the gear; all passed, the map loading opens with the rank episode whatever campaign
// episode was in view before.
TEST_F(CampaignRank, PlayChecksThenOpensTheMapLoading) {
  struct Case {
    const char* name;
    int32_t energy;
    int32_t requiredScore;
    bool unequipTurret;
    const char* top;
    const char* command;  // the router command reached, of a screen not built yet
  };
  const Case cases[] = {
      {"no energy", 0, 0, false, "E_LCampaignRank", "ShowMoreEnergy"},
      {"campaign not far enough", 50, 5, false, "E_LPopupOk", nullptr},
      {"no turret equipped", 50, 0, true, "E_LPopupOk", nullptr},
      {"all passed", 50, 0, false, "E_LLoadingMap", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Apply(2, 9, {{0, 10, 1, 60, 60}}, 0);
    Config::PlayerData->Energy = c.energy;
    Config::PlayerData->CurrentShoreHoldScore = 1;
    stage->FightConfig->RequiredScore = c.requiredScore;
    auto account = d.Router().SocketI->GetAccount->Call();
    std::vector<std::pair<Ref<M::TurretInfo>, Korvane::ConfigData::Enums::TurretState>> restore;
    if (c.unequipTurret)
      for (const Ref<M::TurretInfo>& t : *account->Data->TurretInfos) {
        restore.emplace_back(t, t->TurretState);
        t->TurretState = Korvane::ConfigData::Enums::TurretState::None;
      }
    Ref<E_LCampaignRank> layer = Open();
    ASSERT_TRUE(layer);
    std::optional<Spy> reached;
    if (c.command) reached.emplace(Message(SetOf(d.Router().SocketO), c.command));
    ASSERT_TRUE(d.Press("layer:E_LCampaignRank/RightPanel/Play"));
    if (reached) {
      EXPECT_EQ(reached->Count(), 1);
    }
    EXPECT_EQ(d.Top(), c.top);
    const bool started = std::string(c.top) == "E_LLoadingMap";
    EXPECT_EQ(static_cast<bool>(d.Layer<E_LCampaignRank>()), !started);
    EXPECT_EQ(Config::PlayerData->CurrentShoreHoldScore, 0);
    if (started) {
      EXPECT_EQ(Config::PlayerData->ModeType, ModeType::RankShoreHoldSolo);
    }
    for (auto& [t, state] : restore) t->TurretState = state;
  }
}

}  // namespace
}  // namespace ui_test
