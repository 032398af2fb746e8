// The battle panel opened through the router on the packaged configuration (with stages added):
// the episode rows with their locks carried along the list, stars, stage marks and boss state; the
// rank toggle; a row's press; and the start button's package test before the map loading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiEnvelopes.h"
#include "services/SignalRHub.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/maps/Battle.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;
using LCampaign::CampaignScrollViewCell;

struct Stage {
  bool mustKillBoss, requiredLevel;
  int32_t minLevel;
};

class BattlePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    stages = ConfigDataHelper::GetShoreHoldConfig();
    ASSERT_TRUE(stages && stages->size() >= 2);
    packaged.assign(stages->begin(), stages->end());
    rankStages = ConfigDataHelper::GetRankShoreHoldConfig();
    ASSERT_TRUE(rankStages && rankStages->size() >= 2) << "the packaged rank list opens the rank toggle";
    rankPackaged.assign(rankStages->begin(), rankStages->end());
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    player->ShoreHoldScore = 1;
    player->CurrentShoreHoldScore = 0;
    player->AccountLevel = 20;
    player->ModeType = ModeType::ShoreHold;
    player->MenuMode = ModeType::ShoreHold;
  }
  void TearDown() override {
    stages->assign(packaged.begin(), packaged.end());
    rankStages->assign(rankPackaged.begin(), rankPackaged.end());
  }

  // The episodes 0..n-1 with these gates; the list shows all but the last.
  void Stages(const std::vector<Stage>& gates) {
    stages->clear();
    for (size_t i = 0; i < gates.size(); ++i) {
      Ref<CM::ModeShoreHoldConfig> s = New<CM::ModeShoreHoldConfig>(*packaged[std::min<size_t>(i, 1)]);
      s->FightConfig = New<CM::FightConfig>(*s->FightConfig);
      s->FightConfig->Range = New<CM::RangeConfig>(*s->FightConfig->Range);
      s->Index = s->MainMenuIndex = static_cast<int32_t>(i);
      s->FightConfig->Score = static_cast<int32_t>(i);
      s->FightConfig->MustKillBoss = gates[i].mustKillBoss;
      s->FightConfig->RequiredLevel = gates[i].requiredLevel;
      s->FightConfig->Range->Min = gates[i].minLevel;
      stages->push_back(s);
    }
  }

  Ref<C_LBattle> Open() {
    d.Stack().SetLastLayer(Str(""));
    d.Command("ShowSelectMode");
    d.Settle();
    Ref<E_LBattle> layer = d.Layer<E_LBattle>();
    EXPECT_TRUE(layer && layer->C_LBattle);
    return layer ? layer->C_LBattle : nullptr;
  }

  static std::vector<CampaignScrollViewCell*> Rows(const Ref<C_LBattle>& panel) {
    std::vector<CampaignScrollViewCell*> rows;
    for (auto* cell : panel->scrollView->VisibleCells()) rows.push_back(static_cast<CampaignScrollViewCell*>(cell));
    return rows;
  }

  MenuDriver d{Packaged()};
  List<Ref<CM::ModeShoreHoldConfig>> stages;
  std::vector<Ref<CM::ModeShoreHoldConfig>> packaged;
  List<Ref<CM::ModeShoreHoldConfig>> rankStages;
  std::vector<Ref<CM::ModeShoreHoldConfig>> rankPackaged;
};

// The realtime hub at its seam: a lobby of the given members and what the panel asked of it.
class LobbyHub final : public SignalRHub {
 public:
  std::vector<std::string> members;
  std::vector<std::string> asked;
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
  std::vector<std::string> GetUserInLobby() const override { return members; }
  void LeaveLobby() override { asked.push_back("leave"); }
  void RaiseLobbyInfoChange() override { asked.push_back("lobby changed"); }
};

// The campaign is played alone: in a team lobby of more than one member the Campaign button asks to
// leave it first, and the dialog's OK leaves it and tells the lobby's listeners.
TEST_F(BattlePanel, TheCampaignButtonAsksToLeaveATeamLobbyFirst) {
  struct Case {
    const char* name;
    bool hub;
    std::vector<std::string> members;
    bool asks;
  } cases[] = {
      {"no hub", false, {}, false},
      {"alone in the lobby", true, {"me"}, false},
      {"a team lobby", true, {"me", "friend"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hub = std::make_shared<LobbyHub>();
    hub->members = c.members;
    SignalRHub::Install(c.hub ? hub : nullptr);
    d.Command("HideAllLayer");
    Ref<C_LBattle> panel = Open();
    ASSERT_TRUE(panel);
    Recording campaign(Message(SetOf(panel->SocketO), "ShowCampaign"));
    panel->HandleCampaignClick();
    d.Settle();
    EXPECT_EQ(campaign.Calls().size(), c.asks ? 0u : 1u);
    if (c.asks) {
      EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), PopupContent::LeaveLobby());
      ASSERT_TRUE(d.Press("layer:E_LPopupConfirm/Buttons/btn_Ok"));
      d.Settle();
      EXPECT_EQ(hub->asked, (std::vector<std::string>{"leave", "lobby changed"}));
    }
  }
  SignalRHub::Install(nullptr);
}

// The panel's close is the top bar's: it closes the panel and leaves the screen below it, here the
// campaign map with its own entry, as it was.
TEST_F(BattlePanel, TheTopBarsCloseClosesThePanelAndNotTheScreenBelow) {
  d.Command("ShowCampaign");
  d.Settle();
  ASSERT_TRUE(d.Layer<E_LCampaign>());
  ASSERT_TRUE(Open());
  d.Router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LBattle>());
  EXPECT_TRUE(d.Layer<E_LCampaign>());
}

// A stage that must be beaten first, or whose level gate is unmet, locks every later stage of the
// list, whatever their own gates; the list never shows its last row.
TEST_F(BattlePanel, LocksCarryAlongTheList) {
  struct Case {
    const char* name;
    int32_t accountLevel;
    std::vector<Stage> stages;
    std::vector<bool> locked;
  };
  const Case cases[] = {
      {"a boss to beat first",
       20,
       {{true, true, 1}, {true, true, 7}, {true, false, 1}, {false, false, 1}, {false, false, 1}},
       {false, false, true, true}},
      {"a level gate unmet",
       5,
       {{true, true, 1}, {true, true, 7}, {false, false, 1}, {false, false, 1}, {false, false, 1}},
       {false, true, true, true}},
      {"no gates within the account's score",
       1,
       {{false, false, 9}, {false, false, 9}, {false, false, 9}},
       {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config::PlayerData->AccountLevel = c.accountLevel;
    Stages(c.stages);
    Ref<C_LBattle> panel = Open();
    ASSERT_TRUE(panel);
    std::vector<bool> locked;
    for (CampaignScrollViewCell* row : Rows(panel)) {
      locked.push_back(row->currentItemData->IsLocked);
      EXPECT_EQ(row->lockObj->ActiveSelf(), row->currentItemData->IsLocked);
      EXPECT_EQ(row->energyBadge->ActiveSelf(), !row->currentItemData->IsLocked);
      EXPECT_EQ(row->nameTxt->color == row->lockedColor, row->currentItemData->IsLocked);
    }
    EXPECT_EQ(locked, c.locked);
    d.Command("HideBattle");
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LBattle>());
  }
}

// A row shows the episode's stars out of the 18 its six stages hold, one mark per stage done, and
// the boss state; the selected row lights its stage group.
TEST_F(BattlePanel, RowsShowStarsStagesAndTheBoss) {
  Stages({{false, false, 1}, {false, false, 1}, {false, false, 1}});
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  account->Data->AccountInfo->Progress = NewMap<int32_t, int32_t>();
  account->Data->AccountInfo->Progress->Set(0, 4);
  account->Data->AccountInfo->Progress->Set(1, 6);
  auto record = d.Router().SocketI->GetShoreholdProcess->Call();
  ASSERT_TRUE(record && record->Data);
  record->Data->Star = NewMap<int32_t, int32_t>();
  for (auto [id, s] : std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 2}, {3, 1}, {4, 1}, {11, 3}, {2000, 1}})
    record->Data->Star->Set(id, s);
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel);
  const auto rows = Rows(panel);
  ASSERT_EQ(rows.size(), 2u);
  struct Expect {
    std::string stars;
    int32_t marksLit;
    bool bossDone;
  };
  const Expect expected[] = {{"7/18", 4, false}, {"3/18", 6, true}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->subProgressTxt->GetText().ValueOr(""), expected[i].stars);
    int32_t lit = 0;
    for (const Ref<CanvasGroup>& mark : rows[i]->ActiveImgs) lit += mark->Alpha() == 1.0f ? 1 : 0;
    EXPECT_EQ(lit, expected[i].marksLit);
    EXPECT_EQ(rows[i]->bossDone->ActiveSelf(), expected[i].bossDone);
    EXPECT_TRUE(rows[i]->bossObj->ActiveSelf());
  }
  // The account's episode 0 is selected: at stage 4 the second group (stages 4 to 6) is lit.
  EXPECT_TRUE(rows[0]->activeObj->ActiveSelf());
  EXPECT_FALSE(rows[1]->activeObj->ActiveSelf());
  EXPECT_FALSE(rows[0]->effect2s[0]->ActiveSelf());
  EXPECT_TRUE(rows[0]->effect2s[1]->ActiveSelf());
  EXPECT_TRUE(rows[0]->effects[1]->ActiveSelf());
}

// A press on an open row chooses its episode and map; on a locked one it says what unlocks it.
// The rank toggle of a one-stage rank list is locked and says which level it needs; the packaged
// two-stage list opens it.
TEST_F(BattlePanel, PressesOnRowsAndOnTheLockedRankToggle) {
  Stages({{false, false, 1}, {true, true, 1}, {false, false, 1}, {false, false, 1}});
  rankStages->resize(1);
  Config::PlayerData->ShoreHoldScore = 0;
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  account->Data->AccountInfo->Progress = NewMap<int32_t, int32_t>();
  Recording choose(Message(SetOf(d.Router().SocketO), "ChooseModeAndMap"));
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel);
  const auto rows = Rows(panel);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FALSE(rows[0]->currentItemData->IsLocked);
  EXPECT_TRUE(rows[1]->currentItemData->IsLocked);
  Config::PlayerData->MapName = Str("");
  rows[0]->pressButton->onClick.Invoke();
  ASSERT_EQ(choose.Calls().size(), 1u);
  EXPECT_EQ(choose.Calls()[0][1], "0");
  EXPECT_EQ(Config::PlayerData->MapName.ValueOr(""), "scene_ShoreHold2");
  rows[1]->pressButton->onClick.Invoke();
  EXPECT_EQ(choose.Calls().size(), 1u);
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], CompositeFormat::Format(PopupContent::ui_mission_unlock_newmap(),
                                                      {ConfigDataHelper::GetShoreHoldNameByScore(0).ValueOr("") + " 9"})
                                  .ValueOr(""));

  EXPECT_FALSE(panel->toggleRank->interactable);
  EXPECT_TRUE(panel->lockRankObj->ActiveSelf());
  EXPECT_TRUE(d.Press("Modes/Rank/Locked"));
  ASSERT_EQ(ok.Calls().size(), 2u);
  EXPECT_EQ(ok.Calls()[1][0], CompositeFormat::Format(UITextContent::RequiresLevel(),
                                                      {UITextContent::GetI2(Str("ui_rankmode")).ValueOr(""), "0"})
                                  .ValueOr(""));
  EXPECT_EQ(Config::PlayerData->MenuMode, ModeType::ShoreHold);

  rankStages->assign(rankPackaged.begin(), rankPackaged.end());
  d.Command("HideAllLayer");
  d.Settle();
  panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->toggleRank->interactable);
  EXPECT_FALSE(panel->lockRankObj->ActiveSelf());
  EXPECT_FALSE(panel->rankLockButton->GetGameObject()->ActiveSelf());
}

// The layer's rank-record lookup, which the rank rows read their points through, answers from the
// open panel's records by episode (an empty record for one it has not), and is gone with the layer.
TEST_F(BattlePanel, RankRecordLookupAnswersFromTheOpenPanel) {
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel);
  Ref<RankModeConfigInfo> info = RankModeConfigInfo::Instance();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->c_LBattle, panel.Get());
  panel->RankInfo = NewList<Ref<C_LBattle::RankItem>>();
  panel->RankInfo->push_back(New<C_LBattle::RankItem>(2, 450, 7, 0, 0));
  ASSERT_TRUE(info->GetRankInfoByEpisodeID(2));
  EXPECT_EQ(info->GetRankInfoByEpisodeID(2)->Point, 450);
  ASSERT_TRUE(info->GetRankInfoByEpisodeID(1)) << "an episode without a record reads as an empty one";
  EXPECT_EQ(info->GetRankInfoByEpisodeID(1)->Point, 0);
  GameObject::Destroy(panel->GetGameObject());
  d.Settle();
  EXPECT_FALSE(RankModeConfigInfo::Instance());
}

// Start: a built-in map starts the match and the panel closes; a listed package not downloaded
// opens the download screen instead; no map starts nothing.
TEST_F(BattlePanel, StartTestsTheMapsPackageBeforeTheMatch) {
  List<Ref<CM::MetaFile>> files = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(files && !files->empty());
  const std::string listed = files->front()->Name.ValueOr("");
  struct Case {
    const char* name;
    std::string map;
    size_t matches, downloads;
    bool closes;
  };
  const Case cases[] = {
      {"a built-in map", "scene_ShoreHold1", 1, 0, true},
      {"a package not downloaded", listed, 0, 1, false},
      {"no map", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recording match(Message(SetOf(d.Router().SocketO), "ShowMatchMaking"));
    Recording download(Message(SetOf(d.Router().SocketO), "ShowDownloadAssetBundle"));
    Ref<C_LBattle> panel = Open();
    ASSERT_TRUE(panel);
    Config::PlayerData->MapName = Str(c.map);
    EXPECT_TRUE(d.Press("Start"));
    d.Settle();
    EXPECT_EQ(match.Calls().size(), c.matches);
    EXPECT_EQ(download.Calls().size(), c.downloads);
    if (c.downloads) {
      EXPECT_EQ(download.Calls()[0][0], listed);
    }
    EXPECT_EQ(!d.Layer<E_LBattle>(), c.closes);
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// The special-mode entry stands for the player's online mode: every list refill locks it while the
// account is below that mode's level or the mode is switched off, and opens it otherwise.
TEST_F(BattlePanel, TheSpecialModeEntryFollowsItsModesGate) {
  Ref<CM::PVPConfig> pvp = ConfigDataHelper::GetPVPConfig();
  ASSERT_TRUE(pvp && pvp->ModeConfigs && !pvp->ModeConfigs->empty() && pvp->ModeConfigs->front());
  Ref<CM::ModeConfig> mode = pvp->ModeConfigs->front();
  const int32_t savedLevel = mode->LevelRequire;
  const bool savedEnable = mode->Enable;
  Config::PlayerData->PvPModeType = mode->ModeType;
  struct Case {
    const char* name;
    int32_t levelRequire;
    bool enable;
    bool open;
  };
  const Case cases[] = {
      {"below the level", 21, true, false}, {"at the level", 20, true, true}, {"switched off", 1, false, false}};
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel && panel->pvpModeItem);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mode->LevelRequire = c.levelRequire;
    mode->Enable = c.enable;
    panel->InitPVEMode2(false, true);
    EXPECT_EQ(panel->pvpModeItem->myToggle->interactable, c.open);
    EXPECT_EQ(panel->pvpModeItem->lockObj->ActiveSelf(), !c.open);
  }
  mode->LevelRequire = savedLevel;
  mode->Enable = savedEnable;
}

// The list glides to a row in 0.2 s. A row reselected out of view is drawn selected once the glide
// brings it in, and in the rank list the selected row is the chosen episode whether in view or not.
TEST_F(BattlePanel, TheListGlidesAndReadsItsSelectedRowInOrOutOfView) {
  Stages(std::vector<Stage>(15, Stage{false, false, 1}));
  Config::PlayerData->ShoreHoldScore = 14;
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel);
  LCampaign::CampaignScrollView& list = *panel->scrollView;
  ASSERT_EQ(list.Items().size(), 14u);
  ASSERT_FLOAT_EQ(list.CurrentPosition(), 0.0f);
  auto cellOf = [&](int32_t row) -> CampaignScrollViewCell* {
    for (auto* cell : list.VisibleCells())
      if (cell->Index() == row) return static_cast<CampaignScrollViewCell*>(cell);
    return nullptr;
  };
  ASSERT_FALSE(cellOf(12)) << "the row starts out of view";

  Config::PlayerData->ModeIndex = 12;
  list.ReUpdateSelected();
  EXPECT_FLOAT_EQ(list.CurrentPosition(), 0.0f) << "it glides, it does not jump";
  d.Advance(0.1f);
  EXPECT_GT(list.CurrentPosition(), 0.0f);
  EXPECT_LT(list.CurrentPosition(), 11.0f);
  d.Advance(0.15f);
  EXPECT_FLOAT_EQ(list.CurrentPosition(), 11.0f);
  CampaignScrollViewCell* reselected = cellOf(12);
  ASSERT_TRUE(reselected);
  EXPECT_TRUE(reselected->myToggle->IsOn());
  EXPECT_TRUE(reselected->activeObj->ActiveSelf());

  list.ScrollTo(0);
  d.Advance(0.3f);
  std::vector<LCampaign::CampaignRow> rows(list.Items().begin(), list.Items().end());
  rows.push_back(rows.back());
  auto context = std::make_shared<LCampaign::CampaignScrollViewContext>();
  context->selectedIndex = 12;
  Config::PlayerData->ChooseMode(ModeType::RankShoreHoldSolo, 0);
  list.UpdateData(rows, context);
  EXPECT_EQ(Config::PlayerData->ModeIndex, 12);
  EXPECT_EQ(Config::PlayerData->ModeType, ModeType::RankShoreHoldSolo);
  Config::PlayerData->ModeType = ModeType::ShoreHold;
}

// The list's rows and the special-mode entry reach the panel's own messages with their arguments:
// the campaign and stage notices, the OK dialog, the download screen and the downloaded-file
// query; the stage notice stays back while a battle scene is being let go.
TEST_F(BattlePanel, TheListAndTheSpecialEntryReachThePanelsMessages) {
  Ref<C_LBattle> panel = Open();
  ASSERT_TRUE(panel && panel->pvpModeItem && panel->scrollView && panel->scrollView->context);
  using Raise = void (*)(ModeItem&, LCampaign::CampaignScrollViewContext&);
  struct Case {
    const char* name;
    const char* set;  // "out" or "in": the panel's set the message arrives on
    const char* message;
    Raise raise;
    bool battle;
    std::vector<std::string> args;  // empty: nothing arrives
  };
  const Case cases[] = {
      {"a row's campaign notice",
       "out",
       "ShowCampaignInfo",
       [](ModeItem&, LCampaign::CampaignScrollViewContext& c) {
         c.SocketO_ShowCampaignInfo.Publish(New<CM::CampaignConfig>(), 3, true);
       },
       false,
       {"Ref<Korvane::ConfigData::Models::CampaignConfig>", "3", "true"}},
      {"the entry's campaign notice",
       "out",
       "ShowCampaignInfo",
       [](ModeItem& e, LCampaign::CampaignScrollViewContext&) {
         e.SocketO_ShowCampaignInfo.Publish(nullptr, 4, false);
       },
       false,
       {"none", "4", "false"}},
      {"the entry's stage notice",
       "out",
       "ShowShoreholdInfo",
       [](ModeItem& e, LCampaign::CampaignScrollViewContext&) {
         e.SocketO_ShowShoreholdInfo.Publish(New<CM::ModeShoreHoldConfig>(), 2, true, ModeType::ShoreHold);
       },
       false,
       {"Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>", "2", "true", "6"}},
      {"the entry's stage notice during a battle",
       "out",
       "ShowShoreholdInfo",
       [](ModeItem& e, LCampaign::CampaignScrollViewContext&) {
         e.SocketO_ShowShoreholdInfo.Publish(New<CM::ModeShoreHoldConfig>(), 2, true, ModeType::ShoreHold);
       },
       true,
       {}},
      {"a row's stage notice during a battle",
       "out",
       "ShowShoreholdInfo",
       [](ModeItem&, LCampaign::CampaignScrollViewContext& c) {
         c.SocketO_ShowShoreholdInfo.Publish(nullptr, 1, false, ModeType::RankShoreHoldSolo);
       },
       true,
       {}},
      {"the entry's OK dialog",
       "out",
       "ShowPopupOk",
       [](ModeItem& e, LCampaign::CampaignScrollViewContext&) { e.SocketO_ShowPopupOk.Publish(Str("closed")); },
       false,
       {"closed"}},
      {"the entry's download",
       "out",
       "ShowDownloadAssetBundle",
       [](ModeItem& e, LCampaign::CampaignScrollViewContext&) {
         e.SocketO_ShowDownloadAssetBundle.Publish(Str("pack_a"), nullptr);
       },
       false,
       {"pack_a", "none"}},
      {"the entry's file query",
       "in",
       "GetFileInfos",
       [](ModeItem& e, LCampaign::CampaignScrollViewContext&) { (void)e.SocketI_GetFileInfos.Call(); },
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool out = std::string(c.set) == "out";
    Recording seen(out ? Message(SetOf(panel->SocketO), c.message) : Message(SetOf(panel->SocketI), c.message));
    Config::IsBattle = c.battle;
    c.raise(*panel->pvpModeItem, *panel->scrollView->context);
    Config::IsBattle = false;
    if (!out) {
      EXPECT_EQ(seen.Calls().size(), 1u);
    } else if (c.args.empty()) {
      EXPECT_TRUE(seen.Calls().empty());
    } else {
      ASSERT_EQ(seen.Calls().size(), 1u);
      EXPECT_EQ(seen.Calls()[0], c.args);
    }
  }
}

}  // namespace
}  // namespace ui_test
