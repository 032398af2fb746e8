// The campaign map opened through the router on the packaged configuration: the episode strip and
// the nodes drawn from the progress record (locks, stars, chests), the node pressed shown in the
// right panel, the episode switch, and the checks Play runs before the map loading opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/io/Network.h"
#include "engine/render/Render.h"
#include "engine/text/Culture.h"
#include "engine/ui/UiDriver.h"
#include "framework/VMF_FileHelper.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_DownloadAssetBundle.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/BattleHooks.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace M = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;
using LCampaign::ChestState;

// A progress fixture: the account's position and the stars of the progress record.
struct Progress {
  const char* name;
  int32_t shoreHoldScore;
  int32_t accountLevel;
  std::vector<std::pair<int32_t, int32_t>> process;  // episode -> stages done
  std::vector<std::pair<int32_t, int32_t>> stars;    // battle id -> stars
  std::vector<int32_t> claimed;                      // battle ids whose node chest is claimed
};

// What the map shows of one episode.
struct EpisodeView {
  std::vector<bool> shown, unlocked;
  std::vector<int32_t> stars;
  std::vector<ChestState> chests;
  std::vector<bool> cellLocked;
  std::string missionText;
  int32_t pressed;  // the node forwarded to the right panel
  const char* map;  // the scene the panel chose for the battle
};

class Campaign : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    InstallPackages(true);
  }

  // The episodes' map packages and the second enemy package on the device (or not): without them
  // an offline device covers the episodes with their download.
  static void InstallPackages(bool installed) {
    std::vector<std::string> names{"bot2"};
    for (int32_t e = 0; e < C_LShoreHold::kEpisodes; ++e)
      if (Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(e))
        if (stage->FightConfig && !stage->FightConfig->MapName.IsNullOrEmpty())
          names.push_back(InvariantCase::ToLower(stage->FightConfig->MapName).ValueOr(""));
    for (const std::string& name : names) {
      if (installed)
        VMF_FileHelper::WriteTextToFile(Str(name), "package");
      else
        VMF_FileHelper::DeleteFile(Str(name));
    }
  }

  // Writes the fixture into the data manager's own records, which the map reads through the router.
  void Apply(const Progress& p) {
    auto account = d.Router().SocketI->GetAccount->Call();
    ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
    Map<int32_t, int32_t> process = NewMap<int32_t, int32_t>();
    for (auto [e, n] : p.process) process->Set(e, n);
    account->Data->AccountInfo->Progress = process;
    account->Data->AccountInfo->ShoreHoldScore = p.shoreHoldScore;
    auto record = d.Router().SocketI->GetShoreholdProcess->Call();
    ASSERT_TRUE(record && record->Data);
    record->Data->Star = NewMap<int32_t, int32_t>();
    for (auto [id, s] : p.stars) record->Data->Star->Set(id, s);
    record->Data->ClaimShoreholdId = NewMap<int32_t, bool>();
    for (int32_t id : p.claimed) record->Data->ClaimShoreholdId->Set(id, true);
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    player->ShoreHoldScore = p.shoreHoldScore;
    player->AccountLevel = p.accountLevel;
    player->ModeIndex = 0;
    player->ModeType = ModeType::ShoreHold;
    player->LastStep = true;
  }

  Ref<E_LCampaign> Open() {
    d.Command("ShowCampaign");
    d.Advance(0.1f);
    Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
    EXPECT_TRUE(layer && layer->C_LShoreHold && layer->C_LCampaign_RightPanel);
    return layer;
  }

  static EpisodeView View(const C_LShoreHold& map, int32_t levels) {
    EpisodeView v;
    for (int32_t i = 0; i < levels; ++i) {
      const Ref<LCampaign::NodeItem_Normal>& n = map.NodeItems[static_cast<size_t>(i)];
      v.shown.push_back(n->GetActive());
      v.unlocked.push_back(n->IsUnlock());
      v.stars.push_back(n->myStar);
      v.chests.push_back(n->chest);
    }
    for (size_t e = 0; e < 3; ++e) v.cellLocked.push_back(map.CampaignMapItems[e]->isLock);
    v.missionText = map.missionNameTxt->GetText().ValueOr("");
    v.pressed = map.currentIndex;
    return v;
  }

  MenuDriver d{Packaged()};
};

// Two progress fixtures, the first episode then the second through its toggle: which nodes show,
// their locks (stages done, levels), stars only on stages done, the chests of the third and sixth
// stages, and the node the account stands on forwarded to the right panel.
TEST_F(Campaign, EpisodeTableFromTheProgressRecord) {
  constexpr auto Off = ChestState::None;
  constexpr auto NotEarned = ChestState::NotEarned;
  constexpr auto Claimable = ChestState::Claimable;
  constexpr auto Claimed = ChestState::Claimed;
  struct Case {
    Progress progress;
    EpisodeView first, second;
  };
  const Case cases[] = {
      {{"a new account", 0, 1, {{0, 0}}, {}, {}},
       {{true, true, true, true, true, true},
        {true, false, false, false, false, false},
        {0, 0, 0, 0, 0, 0},
        {Off, Off, NotEarned, Off, Off, NotEarned},
        {false, true, true},
        "0/18",
        0,
        "scene_ShoreHold2"},
       {}},
      {{"half way, level 9", 1, 9, {{0, 6}, {1, 2}}, {{1, 3}, {2, 2}, {3, 1}, {6, 1}, {11, 2}, {12, 1}, {13, 3}}, {3}},
       {{true, true, true, true, true, true},
        {true, true, true, true, true, true},
        {3, 2, 1, 0, 0, 1},
        {Off, Off, Claimed, Off, Off, Claimable},
        {false, false, true},
        "7/18",
        5,
        "scene_ShoreHold1"},
       // The account stands past the sixth stage: the last one is chosen.
       // Episode 2: two stages done (the third's stars are not shown yet), levels 6 to 9 open.
       {{true, true, true, true, true, true},
        {true, true, true, false, false, false},
        {2, 1, 0, 0, 0, 0},
        {Off, Off, NotEarned, Off, Off, NotEarned},
        {false, false, true},
        "6/18",
        2,
        "scene_ShoreHold2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Apply(c.progress);
    Ref<E_LCampaign> layer = Open();
    ASSERT_TRUE(layer);
    const C_LShoreHold& map = *layer->C_LShoreHold;
    ASSERT_EQ(map.NodeItems.size(), 9u);
    // Nodes past the stage's six levels have nothing to play.
    for (size_t i = 6; i < map.NodeItems.size(); ++i) EXPECT_FALSE(map.NodeItems[i]->GetActive()) << i;
    EpisodeView first = View(map, 6);
    EXPECT_EQ(first.shown, c.first.shown);
    EXPECT_EQ(first.unlocked, c.first.unlocked);
    EXPECT_EQ(first.stars, c.first.stars);
    EXPECT_EQ(first.chests, c.first.chests);
    EXPECT_EQ(first.cellLocked, c.first.cellLocked);
    EXPECT_EQ(first.missionText, c.first.missionText);
    EXPECT_EQ(first.pressed, c.first.pressed);
    const C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
    EXPECT_EQ(panel.Index, c.first.pressed);
    EXPECT_EQ(panel.currentModeShoreHoldConfig, ConfigDataHelper::GetShoreHoldConfigByScore(0));
    EXPECT_TRUE(panel.group1Obj->ActiveSelf());
    EXPECT_FALSE(panel.group2Obj->ActiveSelf());
    // The first stage asks for the powers of the configuration's item 1: the starting gear's.
    if (c.first.pressed == 0) {
      EXPECT_EQ(panel.machineGunPowerRequireTxt->GetText(), Str("79"));
      EXPECT_EQ(panel.turretGunPowerRequireTxt->GetText(), Str("19004"));
    } else {
      // The first episode's later stages have no item: they ask nothing, and say so.
      EXPECT_EQ(panel.machineGunPowerRequireTxt->GetText(), Str("0"));
      EXPECT_EQ(panel.turretGunPowerRequireTxt->GetText(), Str("0"));
    }
    EXPECT_EQ(Config::PlayerData->MapName, Str(c.first.map));
    ASSERT_EQ(map.mapSources.size(), static_cast<size_t>(C_LShoreHold::kEpisodes));
    EXPECT_EQ(map.mapImg->sprite, map.mapSources[0]) << "the map picture follows the chosen episode";
    if (c.second.shown.empty()) {
      // The second episode's cell is locked: its toggle takes no press.
      EXPECT_FALSE(map.CampaignMapItems[1]->myToggle->interactable);
      continue;
    }
    map.CampaignMapItems[1]->myToggle->SetIsOn(true);
    d.Advance(0.1f);
    EXPECT_EQ(map.CurrentZDScore, 1);
    EXPECT_EQ(Config::PlayerData->CurrentShoreHoldScore, 1);
    EpisodeView second = View(map, 6);
    EXPECT_EQ(second.shown, c.second.shown);
    EXPECT_EQ(second.unlocked, c.second.unlocked);
    EXPECT_EQ(second.stars, c.second.stars);
    EXPECT_EQ(second.chests, c.second.chests);
    EXPECT_EQ(second.missionText, c.second.missionText);
    EXPECT_EQ(second.pressed, c.second.pressed);
    EXPECT_EQ(panel.currentModeShoreHoldConfig, ConfigDataHelper::GetShoreHoldConfigByScore(1));
    EXPECT_EQ(panel.Index, c.second.pressed);
    EXPECT_EQ(Config::PlayerData->MapName, Str(c.second.map));
    EXPECT_EQ(map.mapImg->sprite, map.mapSources[1]);
  }
}

// Pressing the node already shown forwards nothing; after a strip drag it is forwarded again.
// The episode cells' bars fill from nothing to the stars over all the episode's stages hold (18 for
// six stages) and the stages passed over its stages and the boss; an episode past the account's shows "0%" and no
// progress, and only it tells what unlocks it. The selected cell opens (top bar, dark texts) a moment later, the one it
// replaced closes at once.
TEST_F(Campaign, EpisodeCellsFillTheirBarsAndOpenWhenSelected) {
  Apply(
      {"half way", 1, 9, {{0, 6}, {1, 2}}, {{1, 3}, {2, 2}, {3, 1}, {6, 1}, {11, 2}, {12, 1}, {13, 3}, {1000, 1}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  const C_LShoreHold& map = *layer->C_LShoreHold;
  auto item = [&](size_t e) { return map.CampaignMapItems[e]->GetComponent<LCampaign::MapEpisodeItem>(); };
  ASSERT_TRUE(item(0) && item(1) && item(2));
  EXPECT_LT(item(0)->StarProcess->FillAmount(), 7.0f / 18.0f) << "a tenth of a second in, the bar is still filling";
  d.Advance(3.0f);
  struct Bar {
    std::string stars, missions;
    bool progress, lockLine;
    bool operator==(const Bar&) const = default;
  };
  auto bar = [&](size_t e) {
    Ref<LCampaign::MapEpisodeItem> i = item(e);
    return Bar{i->starValue->GetText().ValueOr(""), i->MissionsValue->GetText().ValueOr(""),
               i->processPanel->ActiveSelf(), i->EpisodeTextLock->GetGameObject()->ActiveSelf()};
  };
  EXPECT_EQ(bar(0), (Bar{"39%", "71%", true, false}));  // 7 stars of 18; 4 stages and the boss of 7
  EXPECT_EQ(bar(1), (Bar{"33%", "43%", true, false}));
  EXPECT_EQ(bar(2), (Bar{"0%", "0%", false, true}));
  EXPECT_FLOAT_EQ(item(0)->StarProcess->FillAmount(), 7.0f / 18.0f);
  EXPECT_EQ(item(0)->EpisodeText->GetText().ValueOr("").back(), '1');

  ASSERT_TRUE(map.CampaignMapItems[0]->myToggle->IsOn());
  EXPECT_TRUE(item(0)->isSelectMap);
  EXPECT_TRUE(item(0)->TopBarChoose->ActiveSelf());
  map.CampaignMapItems[1]->myToggle->SetIsOn(true);
  d.Settle();
  EXPECT_TRUE(item(1)->isSelectMap);
  // The new cell takes its open looks a moment after its selection.
  d.Advance(0.2f);
  EXPECT_TRUE(item(1)->TopBarChoose->ActiveSelf());
  EXPECT_EQ(item(1)->EpisodeText->color, Color::Black());
  EXPECT_FALSE(item(0)->isSelectMap);
  EXPECT_FALSE(item(0)->TopBarChoose->ActiveSelf());
  EXPECT_EQ(item(0)->EpisodeText->color, Color::White());
  EXPECT_TRUE(item(0)->NextMap->ActiveSelf());
  EXPECT_FALSE(item(1)->NextMap->ActiveSelf());
  // Closed again, the first cell's boss line takes its closed face and fits it on one line.
  const Ref<Text>& boss = item(0)->contenRewardTxt[0];
  ASSERT_TRUE(boss);
  EXPECT_LE(boss->PreferredHeight(), RectTransform::Of(boss->GetTransform().Get())->GetRect().height + 1);
  // The harbour has no boss: its quests are the stars alone, on the first line; the rail yard's
  // name its boss.
  EXPECT_FALSE(item(0)->questLine1->ActiveSelf());
  EXPECT_EQ(RectTransform::Of(item(0)->questLine2->GetTransform().Get())->AnchoredPosition().y, 0);
  EXPECT_TRUE(item(2)->questLine1->ActiveSelf());
  // The open cell's nodes hang below it: the boss node's top lies under the cell's bottom.
  const auto corners = [](const auto& c) { return RectTransform::Of(c->GetTransform().Get())->WorldCorners(); };
  EXPECT_LT(corners(map.NodeItem_Boss)[1].y, corners(item(1))[0].y);
}

TEST_F(Campaign, ANodeIsForwardedOnceUntilTheSelectionIsCleared) {
  Apply({"half way", 1, 9, {{0, 6}}, {{1, 3}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  const int32_t shown = panel.countTurnShow;
  map.NodeItems[3]->MyButtonClicked();
  EXPECT_EQ(panel.countTurnShow, shown + 1);
  EXPECT_EQ(panel.Index, 3);
  map.NodeItems[3]->MyButtonClicked();
  EXPECT_EQ(panel.countTurnShow, shown + 1);
  map.OnBeginDrag();
  EXPECT_EQ(map.currentIndex, -1);
  map.NodeItems[3]->MyButtonClicked();
  EXPECT_EQ(panel.countTurnShow, shown + 2);
}

// Every rebuild of the nodes asks each node for the map's listener again: after switching episodes
// and back, each node still holds that one listener and a press reaches the panel once.
TEST_F(Campaign, NodesKeepOneListenerAcrossEpisodeSwitches) {
  Apply({"half way", 1, 9, {{0, 6}, {1, 2}}, {{1, 3}, {2, 2}, {11, 2}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  for (int pass = 0; pass < 2; ++pass) {
    map.CampaignMapItems[1]->myToggle->SetIsOn(true);
    d.Advance(0.1f);
    map.CampaignMapItems[0]->myToggle->SetIsOn(true);
    d.Advance(0.1f);
  }
  const auto listener = VelmorFW::EventDriven::Bind<&C_LShoreHold::OnShowInfo>(SelfRef(&map));
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(map.NodeItems[i]->SocketO_ShowShoreHoldInfo.HoldsOnly(listener)) << i;
  EXPECT_TRUE(map.NodeItem_TryWeapon->SocketO_ShowShoreHoldInfo.HoldsOnly(listener));
  map.OnBeginDrag();
  const int32_t shown = panel.countTurnShow;
  map.NodeItems[3]->MyButtonClicked();
  EXPECT_EQ(panel.countTurnShow, shown + 1);
  EXPECT_EQ(panel.Index, 3);
  // The name and level a press wrote belong to that stage: the other episode's nodes show none of
  // them.
  EXPECT_EQ(map.NodeItems[3]->myName->GetText().ValueOr(""), "HARBOUR WATCH 4");
  map.CampaignMapItems[1]->myToggle->SetIsOn(true);
  d.Advance(0.1f);
  for (size_t i = 0; i < 6; ++i) {
    const std::string name = map.NodeItems[i]->myName->GetText().ValueOr("");
    EXPECT_EQ(name.find("HARBOUR"), std::string::npos) << i << ": " << name;
    const std::string level = map.NodeItems[i]->myLevel->GetText().ValueOr("");
    EXPECT_TRUE(level.empty() || !name.empty()) << i << ": " << level;
  }
}

// A covering screen hides the panel's content until the last one closes; a close notice of a
// screen opened before the panel cannot take the count below zero.
TEST_F(Campaign, CoveringScreensAreRecountedFromTheStack) {
  Apply({"new", 0, 1, {{0, 0}}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  panel.OnLayerDestroy(layer);
  EXPECT_EQ(panel.layerStack, 0);
  EXPECT_TRUE(panel.contentObj->ActiveSelf());
  d.Command("ShowArsenal", {"0"});
  EXPECT_EQ(panel.layerStack, 1);
  EXPECT_FALSE(panel.contentObj->ActiveSelf());
  d.Command("HideArsenal");
  EXPECT_EQ(panel.layerStack, 0);
  EXPECT_TRUE(panel.contentObj->ActiveSelf());
}

// Play's checks, in order: energy, the lock (level or stages), the gear, the packages, the power;
// all passed, the map loading opens and the campaign closes.
TEST_F(Campaign, PreBattleChecksDecideWhatPlayOpens) {
  struct Case {
    const char* name;
    int32_t energy;
    int32_t accountLevel;
    int32_t node;
    bool unequipTurret;
    bool enoughPower;
    const char* mapPackage;  // a manifest entry for the map's package, missing on the device
    const char* top;         // the screen Play opens
    const char* command;     // or the router command it reaches, of a screen not built yet
  };
  const Case cases[] = {
      {"no energy", 0, 9, 0, false, true, nullptr, "E_LCampaign", "ShowMoreEnergy"},
      {"level too low for the stage", 50, 0, 3, false, true, nullptr, "E_LPopupOk", nullptr},
      {"stages not done", 50, 9, 5, false, true, nullptr, "E_LPopupOkSetting", nullptr},
      {"no turret equipped", 50, 9, 0, true, true, nullptr, "E_LPopupOk", nullptr},
      // The device is offline here: a map package that is not there cannot be fetched.
      {"the map's package is missing, offline", 50, 9, 0, false, true, "scene_shorehold2", "E_LPopupOk", nullptr},
      {"power short", 50, 9, 0, false, false, nullptr, "E_LPopupPower", nullptr},
      {"all passed", 50, 9, 0, false, true, nullptr, "E_LLoadingMap", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Apply({c.name, 0, c.accountLevel, {{0, 4}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {}});
    Config::PlayerData->Energy = c.energy;
    auto account = d.Router().SocketI->GetAccount->Call();
    std::vector<std::pair<Ref<M::TurretInfo>, Korvane::ConfigData::Enums::TurretState>> restore;
    if (c.unequipTurret)
      for (const Ref<M::TurretInfo>& t : *account->Data->TurretInfos) {
        restore.emplace_back(t, t->TurretState);
        t->TurretState = Korvane::ConfigData::Enums::TurretState::None;
      }
    Ref<M::MetaFile> entry;
    List<Ref<M::MetaFile>> metaFiles = ConfigDataHelper::GetMetaFiles();
    if (c.mapPackage && metaFiles) {
      entry = New<M::MetaFile>();
      entry->Name = Str(c.mapPackage);
      entry->Version = 1;
      metaFiles->push_back(entry);
      VMF_FileHelper::DeleteFile(Str(c.mapPackage));
    }
    Ref<E_LCampaign> layer = Open();
    ASSERT_TRUE(layer);
    C_LShoreHold& map = *layer->C_LShoreHold;
    C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
    map.NodeItems[static_cast<size_t>(c.node)]->MyButtonClicked();
    // The power comparison of the account's own gear is the panel's; here it is set either way.
    panel.powerRequireData.machineId = c.enoughPower ? -1 : 1;
    panel.powerRequireData.bzkId = panel.powerRequireData.turretId = -1;
    std::optional<Spy> reached;
    if (c.command) reached.emplace(Message(SetOf(d.Router().SocketO), c.command));
    // The Play the panel shows: the open view's, or the locked view's in its place.
    ASSERT_TRUE(d.Press(panel.modeUnlock ? "layer:E_LCampaign/RightPanel/Content/Unlocked/Play"
                                         : "layer:E_LCampaign/RightPanel/Play2"));
    if (reached) {
      EXPECT_EQ(reached->Count(), 1);
    }
    EXPECT_EQ(d.Top(), c.top);
    // Only a passed check list starts the match, and the campaign map then closes.
    const bool started = std::string(c.top) == "E_LLoadingMap";
    EXPECT_EQ(static_cast<bool>(d.Layer<E_LLoadingMap>()), started);
    EXPECT_EQ(static_cast<bool>(d.Layer<E_LCampaign>()), !started);
    for (auto& [t, state] : restore) t->TurretState = state;
    if (entry) {
      metaFiles->pop_back();
      VMF_FileHelper::WriteTextToFile(Str(c.mapPackage), "package");
    }
  }
}

// The packaged first stage asks what a new account's starting gear has: its right panel finds no
// gear short, and Play goes straight to the map loading, with no power popup on the way.
TEST_F(Campaign, TheFirstStageAsksWhatTheStartingGearHas) {
  Apply({"a new account", 0, 1, {{0, 0}}, {}, {}});
  Config::PlayerData->Energy = 30;
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  layer->C_LShoreHold->NodeItems[0]->MyButtonClicked();
  const PowerRequireData& r = panel.powerRequireData;
  const struct {
    const char* gear;
    const Str &have, &asked;
  } powers[] = {{"machine gun", r.currentMachinePower, r.requireMachinePower},
                {"launcher", r.currentBzkPower, r.requireBzkPower},
                {"turret", r.currentTurretPower, r.requireTurretPower}};
  for (const auto& p : powers) {
    EXPECT_GT(C_LPopupPower::ParsePower(p.asked), 0) << p.gear << " asks nothing";
    EXPECT_EQ(C_LPopupPower::ParsePower(p.have), C_LPopupPower::ParsePower(p.asked)) << p.gear;
  }
  ASSERT_TRUE(d.Press("layer:E_LCampaign/RightPanel/Content/Unlocked/Play"));
  EXPECT_EQ(d.Top(), "E_LLoadingMap");
}

// A rank episode cell on the campaign map and the record panel beside it, with and without the
// episode's record: the cell shows the place and points where the bars are and its times as
// 5M7S, the panel 5m7s and grouped points; without a record both show 00m00s. The cell's
// progress panel follows the rank episode's lock; selecting it names the rank stage, moves the
// arrow out and prepares the map's rank node.
TEST_F(Campaign, RankEpisodeCellAndRecordPanel) {
  List<Ref<M::ModeShoreHoldConfig>> ranks = ConfigDataHelper::GetShoreHoldRankConfig();
  ASSERT_TRUE(ranks && !ranks->empty() && (*ranks)[0]->FightConfig);
  const Ref<M::ModeShoreHoldConfig> stage = (*ranks)[0];
  const int32_t savedScore = stage->FightConfig->Score;
  const bool savedRequired = stage->FightConfig->RequiredLevel;
  stage->FightConfig->Score = 0;  // the first rank episode, by score and by place alike
  stage->FightConfig->RequiredLevel = false;
  Apply({"past the first", 1, 9, {{0, 6}}, {{1, 3}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;

  Ref<GameObject> cellObj = RectTransform::Create("RankCell", map.GetGameObject()->GetTransform());
  cellObj->SetActive(false);
  auto text = [&](const char* name) {
    return RectTransform::Create(name, cellObj->GetTransform())->AddComponent<Text>();
  };
  Ref<LCampaign::CampaignMapItem> cell = cellObj->AddComponent<LCampaign::CampaignMapItem>();
  cell->CurrentZDScore = 0;
  cell->myToggle = cellObj->AddComponent<Toggle>();
  Ref<LCampaign::MapEpisodeRankItem> item = cellObj->AddComponent<LCampaign::MapEpisodeRankItem>();
  item->campaignMapItem = cell.Get();
  item->toggleButton = cell->myToggle;
  item->EpisodeText = text("EpisodeText");
  item->starValue = text("Place");
  item->MissionsValue = text("Points");
  item->lastRankTime = text("Last");
  item->bestRankTime = text("Best");
  item->Txt_Mapname = text("MapName");
  item->processPanel = RectTransform::Create("Progress", cellObj->GetTransform());
  item->NextMap = RectTransform::Create("NextMap", cellObj->GetTransform());
  item->InitRef(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &map, nullptr, nullptr, nullptr);
  Ref<RightPanleInfoRank> panel = cellObj->AddComponent<RightPanleInfoRank>();
  panel->c_LShoreHold = &map;
  panel->TopRank = text("TopRank");
  panel->RankPoint = text("RankPoint");
  panel->LastRankTime = text("LastRankTime");
  panel->BestRankTime = text("BestRankTime");
  cellObj->SetActive(true);

  auto shown = [](const Ref<Text>& t) { return t->GetText().ValueOr(""); };
  struct Case {
    const char* name;
    bool record;
    std::array<std::string, 4> cellTexts;   // place, points, last, best
    std::array<std::string, 4> panelTexts;  // rank, points, last, best
  };
  const Case cases[] = {
      {"no record", false, {"", "", "00m00s", "00m00s"}, {"-", "0", "00m00s", "00m00s"}},
      {"a record",
       true,
       {"3", "12345", "1M5S", "5M7S"},
       {"3", ConfigDataHelper::GetCurrencyFormat(int32_t{12345}).ValueOr(""), "1m5s", "5m7s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map.RankInfo->clear();
    if (c.record) map.RankInfo->push_back(New<services_detail::RS::GetShoreholdRankInfoItem>(0, 12345, 3, 307, 65));
    map.SocketO->OnGetShoreholdRankInfoDone->Publish();
    panel->SetPanelInfo(0);
    EXPECT_EQ((std::array<std::string, 4>{shown(item->starValue), shown(item->MissionsValue), shown(item->lastRankTime),
                                          shown(item->bestRankTime)}),
              c.cellTexts);
    EXPECT_EQ((std::array<std::string, 4>{shown(panel->TopRank), shown(panel->RankPoint), shown(panel->LastRankTime),
                                          shown(panel->BestRankTime)}),
              c.panelTexts);
  }

  // The progress panel follows the rank episode's lock: open past the campaign, closed before.
  map.SocketO->OnGetShoreholdProcessDone->Publish();
  EXPECT_EQ(shown(item->EpisodeText).back(), '1');
  EXPECT_TRUE(item->processPanel->ActiveSelf());
  Config::PlayerData->ShoreHoldScore = 0;
  map.SocketO->OnGetShoreholdProcessDone->Publish();
  EXPECT_FALSE(item->processPanel->ActiveSelf());
  EXPECT_FALSE(item->NextMap->ActiveSelf());
  Config::PlayerData->ShoreHoldScore = 1;

  EXPECT_FALSE(map.NodeItem_Rank->GetGameObject()->ActiveSelf());
  Config::PlayerData->ModeType = ModeType::RankShoreHoldSolo;
  item->MapItemValueChange(true);
  EXPECT_EQ(item->currentModeShoreHoldConfig, stage);
  EXPECT_EQ(shown(item->Txt_Mapname),
            InvariantCase::ToUpper(UITextContent::GetI2(stage->FightConfig->Name)).ValueOr(""));
  EXPECT_TRUE(item->NextMap->ActiveSelf());
  EXPECT_FLOAT_EQ(RectTransform::Of(item->NextMap->GetTransform().Get())->AnchoredPosition().x, 1470.5f);
  EXPECT_TRUE(map.NodeItem_Rank->GetGameObject()->ActiveSelf()) << "the map prepared its rank node";
  EXPECT_TRUE(item->isSelectMap);
  item->MapItemValueChange(false);
  EXPECT_FLOAT_EQ(RectTransform::Of(item->NextMap->GetTransform().Get())->AnchoredPosition().x, 25.0f);
  EXPECT_FALSE(item->isSelectMap);

  // Bound to the toggle of an episode not playable yet: the dialog, and the toggle off 0.2 s later.
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  cell->myToggle->onValueChanged.AddListener(
      UiCall<bool>::Bind<&LCampaign::MapEpisodeItem::ShowPopupUnderConstruction>(Ref<LCampaign::MapEpisodeItem>(item)));
  cell->myToggle->SetIsOn(true);
  d.Settle();
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::under_Construction_Content().ValueOr(""));
  EXPECT_TRUE(cell->myToggle->IsOn());
  d.Advance(0.25f);
  EXPECT_FALSE(cell->myToggle->IsOn());
  EXPECT_EQ(ok.Calls().size(), 1u) << "switching off says nothing";

  // Switched off, the cell no longer follows the map's rank records.
  cellObj->SetActive(false);
  map.RankInfo->clear();
  map.SocketO->OnGetShoreholdRankInfoDone->Publish();
  EXPECT_EQ(shown(item->bestRankTime), "5M7S");
  stage->FightConfig->Score = savedScore;
  stage->FightConfig->RequiredLevel = savedRequired;
}

// A locked rank stage on the campaign panel names what holds it: the account level, then too little
// main-mode progress, else the previous mission. The rank node locks by level only when the stage
// asks for a level.
TEST_F(Campaign, ARankStageSaysWhatLocksIt) {
  List<Ref<M::ModeShoreHoldConfig>> ranks = ConfigDataHelper::GetShoreHoldRankConfig();
  ASSERT_TRUE(ranks && !ranks->empty() && (*ranks)[0]->FightConfig);
  Apply({"past the first", 1, 9, {{0, 6}}, {{1, 3}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer && layer->C_LCampaign_RightPanel->ui_campaign_lock2Txt);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  struct Case {
    const char* name;
    int32_t minLevel, requiredScore, shoreHoldScore;
    std::function<Str(const C_LCampaign_RightPanel&)> text;
  };
  const Case cases[] = {
      {"the level is too low", 10, 0, 5,
       [](const C_LCampaign_RightPanel& p) {
         return UITextContent::StringFormat(UITextContent::RequiresLevel(),
                                            {FormatArg(p.nameText->GetText()), FormatArg(int32_t{10})});
       }},
      {"too little main-mode progress", 0, 4, 3,
       [](const C_LCampaign_RightPanel&) {
         return UITextContent::StringFormat(PopupContent::RankShoreHoldLocked3(),
                                            {FormatArg(ConfigDataHelper::GetShoreHoldNameByScore(4))});
       }},
      {"anything else", 0, 0, 5, [](const C_LCampaign_RightPanel&) { return PopupContent::MissionLocked(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = New<M::ModeShoreHoldConfig>(*(*ranks)[0]);
    stage->FightConfig = New<M::FightConfig>(*(*ranks)[0]->FightConfig);
    stage->FightConfig->Range = New<M::RangeConfig>(c.minLevel, 99);
    stage->FightConfig->RequiredScore = c.requiredScore;
    player->AccountLevel = 9;
    player->ShoreHoldScore = c.shoreHoldScore;
    panel.OnShowShoreholdInfo(stage, 0, false, ModeType::RankShoreHoldSolo);
    EXPECT_EQ(panel.ui_campaign_lock2Txt->GetText(), c.text(panel));
  }

  const Ref<M::ModeShoreHoldConfig> stage = (*ranks)[0];
  const M::FightConfig saved = *stage->FightConfig;
  const int32_t episode = stage->FightConfig->Score;
  player->ModeType = ModeType::RankShoreHoldSolo;
  player->ShoreHoldScore = episode + 1;
  stage->FightConfig->Range = New<M::RangeConfig>(10, 99);
  for (bool required : {false, true}) {
    stage->FightConfig->RequiredLevel = required;
    layer->C_LShoreHold->InitRankMap(episode);
    EXPECT_EQ(layer->C_LShoreHold->NodeItem_Rank->IsUnlock(), !required) << "a level asked for: " << required;
  }
  *stage->FightConfig = saved;
}

// The try-weapon stage shows the weapon its level names at full parts: each bar is the weapon's own
// value plus the last upgrade of every part of the eight stat-bearing kinds (a rocket part and a
// part without upgrades add nothing), reload read the reverse way, and a row whose maximum is 0
// hidden.
TEST_F(Campaign, TryWeaponStageShowsItsWeaponAtFullParts) {
  Apply({"half way", 1, 9, {{0, 6}}, {{1, 3}}, {}});
  Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldTryWeaponConfigByScore(0);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->FightLevels &&
              !stage->FightConfig->FightLevels->empty());
  const Ref<M::FightLevelConfig> level = (*stage->FightConfig->FightLevels)[0];
  Ref<M::Weapon> weapon = ConfigDataHelper::GetWeaponById(4);
  ASSERT_TRUE(weapon);
  Ref<M::MaximumStats> maxima = ConfigDataHelper::GetMaximumStats(weapon);
  ASSERT_TRUE(maxima);
  const int32_t savedWeapon = level->TryWeaonId;
  const auto savedOwn = weapon->GunAttribute;
  const auto savedParts = weapon->AccessoryInfos;
  const int32_t savedMagazineMax = maxima->MaxMagazineSize;

  const auto gun = [](float damage, float rate, int32_t clip, float reload) {
    Ref<M::GunAttribute> g = New<M::GunAttribute>();
    g->PVEDamage = damage;
    g->FiringRate = rate;
    g->MagazineSize = clip;
    g->ReloadTime = reload;
    return g;
  };
  const auto part = [](Korvane::ConfigData::Enums::AccessoryType kind, std::vector<Ref<M::GunAttribute>> levels) {
    Ref<M::Accessory> a = New<M::Accessory>();
    a->AccessoryType = kind;
    a->AccessoryUpgradeInfos = NewList<Ref<M::AccessoryUpgradeInfo>>();
    for (const auto& g : levels) {
      Ref<M::AccessoryUpgradeInfo> u = New<M::AccessoryUpgradeInfo>();
      u->GunAttribute = g;
      a->AccessoryUpgradeInfos->push_back(u);
    }
    return a;
  };
  using Kind = Korvane::ConfigData::Enums::AccessoryType;
  level->TryWeaonId = 4;
  weapon->GunAttribute = gun(40, 2, 30, 7);
  weapon->AccessoryInfos = NewList<Ref<M::Accessory>>({part(Kind::Muzzle, {gun(1, 0, 0, 0), gun(5, 0.5f, 0, -0.25f)}),
                                                       part(Kind::Magazine, {gun(0, 0, 4, 0), gun(3, 0, 10, -0.25f)}),
                                                       part(Kind::Grip, {}), part(Kind::Rocket, {gun(100, 9, 99, 9)})});
  maxima->MaxMagazineSize = 0;

  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  ASSERT_TRUE(layer->C_LShoreHold->NodeItem_TryWeapon);
  layer->C_LShoreHold->NodeItem_TryWeapon->MyButtonClicked();
  EXPECT_EQ(panel.ModeType_, ModeType::WeaponShoreHold);
  EXPECT_TRUE(panel.tryweaponPanel->ActiveSelf());
  EXPECT_FALSE(panel.missionPanel->ActiveSelf());
  EXPECT_EQ(panel.weaponNameTxt->GetText().ValueOr(""), weapon->Name.ValueOr(""));

  EXPECT_FLOAT_EQ(panel.damageInfo.CurrentValue(), 48);
  EXPECT_FLOAT_EQ(panel.damageInfo.Max(), static_cast<float>(maxima->MaxDamage));
  EXPECT_FLOAT_EQ(panel.fireRateInfo.CurrentValue(), 2.5f);
  EXPECT_FLOAT_EQ(panel.magazineInfo.CurrentValue(), 40);
  EXPECT_FLOAT_EQ(panel.reloadInfo.CurrentValue(), 6.5f);
  EXPECT_FLOAT_EQ(panel.reloadInfo.progressBar->FillAmount(), static_cast<float>(maxima->MaxReloadTime) / 6.5f);
  EXPECT_FLOAT_EQ(panel.damageInfo.progressBar->FillAmount(), 48 / static_cast<float>(maxima->MaxDamage));
  EXPECT_TRUE(panel.damageInfo.currentValue->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(panel.magazineInfo.currentValue->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
  float damage = 0, clip = 0, reload = 0, rate = 0;
  int32_t upgrades = 0;
  C_LCampaign_RightPanel::GetMaxAttributeWithAccessory(weapon, damage, clip, reload, rate, upgrades);
  EXPECT_EQ(upgrades, 4);

  level->TryWeaonId = savedWeapon;
  weapon->GunAttribute = savedOwn;
  weapon->AccessoryInfos = savedParts;
  maxima->MaxMagazineSize = savedMagazineMax;
}

// The screens the map opens as it is created: the offer while a try-weapon event is pending, the
// gold shop once after a short purse asked for it, and the notice of a newly opened campaign.
TEST_F(Campaign, PendingOfferGoldShopAndNewCampaignNoticeOpenAsTheMapIsCreated) {
  struct Case {
    const char* what;
    int32_t tryWeaponEvent;
    bool offerAnswered;
    bool moreGold;
    int32_t feature;
    int offers;
    std::vector<std::vector<std::string>> shops;
    bool notice;
  };
  const Case cases[] = {
      {"nothing pending", -1, true, false, -1, 0, {}, false},
      {"a try-weapon event", 3, true, false, -1, 1, {}, false},
      {"a try-weapon event, the offer refused offline", 3, false, false, -1, 0, {}, false},
      {"the gold shop", -1, false, true, -1, 0, {{"1", "0"}}, false},
      {"a new campaign", -1, false, false, 2, 0, {}, true},
      {"all of them", 3, true, true, 2, 1, {{"1", "0"}}, true},
  };
  Apply({"second episode", 1, 30, {{0, 9}}, {}, {}});
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // The offer as the data manager keeps it once fetched.
  Ref<C_DataManager> dataManager = EngineObject::FindObjectOfType<C_DataManager>(true);
  ASSERT_TRUE(dataManager);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    player->TryWeaponEventId = c.tryWeaponEvent;
    player->MoreGold = c.moreGold;
    player->ShowFeatureId = c.feature;
    C_DataManager::RecordAnswer<Korvane::API::SharedData::Models::ResponseData::GetEventsResponseData> answer;
    if (c.offerAnswered) {
      answer = New<Korvane::API::SharedData::Models::Core::HttpResponse<
          Ref<Korvane::API::SharedData::Models::ResponseData::GetEventsResponseData>>>();
      answer->ReturnCode = Korvane::API::SharedData::Enums::ReturnCode::OK;
      answer->Data = New<Korvane::API::SharedData::Models::ResponseData::GetEventsResponseData>();
    }
    dataManager->GetPlayerOfferResponseData = answer;
    Spy offer(Message(SetOf(d.Router().SocketO), "ShowPopupOffer"));
    Recording shop(Message(SetOf(d.Router().SocketO), "ShowShopCash"));
    Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
    ASSERT_TRUE(Open());
    EXPECT_EQ(offer.Count(), c.offers);
    EXPECT_EQ(shop.Calls(), c.shops);
    EXPECT_FALSE(player->MoreGold) << "the gold shop opens once";
    EXPECT_EQ(player->ShowFeatureId, -1);
    const std::string notice = UITextContent::StringFormat(PopupContent::worldmap_noti_unlock_newmap(),
                                                           {ConfigDataHelper::GetShoreHoldNameByScore(1)})
                                   .ValueOr("");
    const auto calls = ok.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::vector<std::string>{notice}), c.notice ? 1 : 0);
  }
  player->TryWeaponEventId = -1;
  dataManager->GetPlayerOfferResponseData = nullptr;
}

// The tutorial's notes go up onto its panel after their step's delay and all go home at step 4.
TEST_F(Campaign, TutorialNotesGoUpAfterTheirDelayAndHomeAtStepFour) {
  Apply({"first episode", 0, 30, {}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  auto under = [](const Ref<GameObject>& note, const Ref<GameObject>& parent) {
    return note->GetTransform()->Parent() == parent->GetTransform();
  };
  struct Step {
    int32_t event;
    Ref<GameObject> note;
    float delay;
  };
  const Step steps[] = {{11, map.Note1, 0.5f}, {22, map.Note2, 0.3f}, {33, map.Note3, 0.3f}, {44, map.Note4, 0.3f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.event);
    map.SocketO->TutEvent->Call(s.event);
    d.Advance(s.delay - 0.1f);
    EXPECT_TRUE(under(s.note, map.BaseParent)) << "not before its delay";
    d.Advance(0.2f);
    EXPECT_TRUE(under(s.note, map.PanelTUT));
  }
  map.SocketO->TutEvent->Call(7);
  d.Advance(0.6f);
  map.SocketO->TutEvent->Call(4);
  for (const Ref<GameObject>& note : {map.Note1, map.Note2, map.Note3, map.Note4})
    EXPECT_TRUE(under(note, map.BaseParent));
}

// While the map is open the router's notices reach the part of the layer they are for, and the
// router's power requirement is the right panel's; once it closes the requirement is empty again.
TEST_F(Campaign, TheRoutersNoticesAndPowerQueryReachTheMapAndItsPanel) {
  Apply({"first episode", 0, 30, {}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  SocketO_UIManager& router = *d.Router().SocketO;
  struct Row {
    const char* what;
    std::function<void()> before, publish;
    std::function<bool()> reached;
  };
  const Row rows[] = {
      {"a tutorial step moves the map's note", [] {}, [&] { router.TutEvent->Publish(11); },
       [&] { return map.Note1->GetTransform()->Parent() == map.PanelTUT->GetTransform(); }},
      {"the tutorial's fourth step lifts the panel's shade",
       [&] {
         panel.PanelBGTut = GameObject::Create("PanelBGTut");
         panel.PanelBGTut2 = GameObject::Create("PanelBGTut2");
       },
       [&] {
         panel.hideGroupObj = GameObject::Create("HideGroup");
         panel.hideGroupObj->SetActive(false);
         router.TutEvent->Publish(4);
       },
       [&] {
         return !panel.PanelBGTut->ActiveSelf() && !panel.PanelBGTut2->ActiveSelf() && panel.hideGroupObj->ActiveSelf();
       }},
      {"a weapon change makes the panel compare the power again", [&] { panel.powerRequireData = PowerRequireData{}; },
       [&] { router.OnWeaponChanged->Publish(NewList<Ref<M::WeaponInfo>>()); },
       [&] { return panel.powerRequireData.haveCampaign; }},
      {"a level change redraws the map's episode", [&] { map.missionNameTxt->SetText(Str("stale")); },
       [&] { router.OnAccountLevelChange->Publish(); }, [&] { return map.missionNameTxt->GetText() != Str("stale"); }},
  };
  for (const Row& r : rows) {
    r.before();
    ASSERT_FALSE(r.reached()) << r.what;
    r.publish();
    d.Advance(0.7f);
    EXPECT_TRUE(r.reached()) << r.what;
  }

  // Each power row opens the arsenal on its class's tab.
  {
    Recording arsenal(Message(SetOf(d.Router().SocketO), "ShowArsenalNewWithTab"));
    for (const char* row : {"Machine", "Bazooka", "Turret"})
      EXPECT_TRUE(d.Press(std::string("layer:E_LCampaign/RightPanel/Content/Unlocked/") + row + "Row")) << row;
    EXPECT_EQ(arsenal.Calls(), (std::vector<std::vector<std::string>>{{"-1", "0"}, {"-1", "1"}, {"-1", "3"}}));
  }

  panel.powerRequireData = PowerRequireData{};
  panel.powerRequireData.machineId = 7;
  panel.powerRequireData.requireMachinePower = Str("1234");
  PowerRequireData asked = d.Router().SocketI->GetPowerRequireData->Call();
  EXPECT_EQ(asked.machineId, 7);
  EXPECT_EQ(asked.requireMachinePower, Str("1234"));
  d.Command("HideCampaign");
  d.Settle();
  asked = d.Router().SocketI->GetPowerRequireData->Call();
  EXPECT_EQ(asked.machineId, 0);
  EXPECT_FALSE(asked.haveCampaign);
}

// A map shown while it is open under another screen is only announced again: no second layer and
// no second wiring. Closing a map lands on the main menu when none is open below it, and opens no
// second one when it is.
TEST_F(Campaign, AnOpenMapIsAnnouncedAgainAndClosingOneLandsOnTheMainMenu) {
  Apply({"first episode", 0, 30, {}, {}, {}});
  struct Case {
    const char* show;
    const char* hide;
    const char* layer;
  } cases[] = {{"ShowCampaign", "HideCampaign", "E_LCampaign"},
               {"ShowCampaignRank", "HideCampaignRank", "E_LCampaignRank"}};
  struct Heard {
    std::vector<std::string> names;
    void On(Ref<E_VMF_UI_Layer> layer) { names.push_back(layer ? layer->GetGameObject()->Name() : ""); }
  };
  auto count = [&](const char* name) {
    const std::vector<std::string> stack = d.StackNames();
    return std::count(stack.begin(), stack.end(), name);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Command(c.show);
    d.Advance(0.1f);
    Ref<E_VMF_UI_Layer> map = d.LayerNamed(c.layer);
    ASSERT_TRUE(map);
    const size_t links = d.Router().LinksOf(map);
    d.Command("ShowPopupOk", Str("over the map"));
    ASSERT_EQ(d.Top(), "E_LPopupOk");
    Heard heard;
    d.Router().SocketO->LayerCreate->AddListener(VelmorFW::EventDriven::Bind<&Heard::On>(&heard));
    d.Command(c.show);
    d.Router().SocketO->LayerCreate->RemoveListener(VelmorFW::EventDriven::Bind<&Heard::On>(&heard));
    EXPECT_EQ(count(c.layer), 1);
    EXPECT_EQ(d.Router().LinksOf(map), links);
    EXPECT_EQ(heard.names, std::vector<std::string>{c.layer});
    d.Command("HidePopupOk");
    d.Settle();

    // No menu below: the close opens it.
    d.Command(c.hide);
    d.Settle();
    EXPECT_EQ(count(c.layer), 0);
    EXPECT_EQ(count("E_LMainMenu"), 1);
    // The menu below: it stays the one menu.
    d.Command(c.show);
    d.Advance(0.1f);
    d.Command(c.hide);
    d.Settle();
    EXPECT_EQ(count("E_LMainMenu"), 1);
  }
}

// Unlocked nodes flicker in to full opacity; a locked one is dimmed at once; one locked while its
// flicker waited flickers down to a faint glow; only unlocked nodes take presses.
TEST_F(Campaign, NodesFlickerInWhenUnlockedAndDimAtOnceWhenLocked) {
  Apply({"first episode", 0, 30, {}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  d.Advance(1.0f);
  const Ref<LCampaign::NodeItem_Normal>& node = map.NodeItems[0];
  const Ref<M::ModeShoreHoldConfig> config = node->modeShoreHoldConfig;
  struct Case {
    const char* what;
    std::vector<bool> inits;
    float alphaAtOnce, alphaAfter;
  };
  const Case cases[] = {
      {"unlocked", {true}, 0.0f, 1.0f},
      {"locked", {false}, 0.5f, 0.5f},
      {"locked while its flicker waited", {true, false}, 0.5f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    node->canvasGroup->SetAlpha(0.0f);
    for (bool unlocked : c.inits) node->Init(config, 0, unlocked, ModeType::ShoreHold);
    EXPECT_FLOAT_EQ(node->canvasGroup->Alpha(), c.alphaAtOnce);
    d.Advance(0.6f);
    EXPECT_NEAR(node->canvasGroup->Alpha(), c.alphaAfter, 1e-4);
    EXPECT_EQ(node->canvasGroup->interactable, c.inits.back());
  }
}

// Once the strip has rested for half a second it glides in 0.3 s to the nearer of the two cell
// positions around it (halfway goes to the one nearer the first episodes); past the first
// position it goes back to it.
TEST_F(Campaign, TheStripSnapsToTheNearerCellOnceAtRest) {
  Apply({"first episode", 0, 30, {}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  ASSERT_TRUE(map.srollRectEvent);
  d.Advance(1.0f);
  RectTransform* strip = RectTransform::Of(map.ToggleGroupLayoutGroup->GetTransform().Get());
  // A closed cell's width and the spacing (the open first cell is wider).
  const float step =
      RectTransform::Of(map.CampaignMapItems[1]->GetTransform().Get())->Width() + map.ToggleGroupLayoutGroup->spacing;
  struct Case {
    float cells;  // how many cells along from the first position
    float snapped;
  };
  const Case cases[] = {{1.3f, 1}, {1.5f, 1}, {1.7f, 2}, {-0.4f, 0}, {0.2f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells);
    const float x = map.ToggleNumber - step * c.cells;
    strip->SetAnchoredPosition({x, strip->AnchoredPosition().y});
    // The strip's moves report while it comes to rest: nothing happens before half a second.
    while (map.CountTimeToggleMove + 2 * Time::DeltaTime() < 0.5f) {
      d.Advance(1.0f / 60);
      map.ToggleGroupmap({0, 0});
    }
    EXPECT_FLOAT_EQ(strip->AnchoredPosition().x, x);
    for (int frame = 0; frame < 120 && map.srollRectEvent->inertia; ++frame) {
      d.Advance(1.0f / 60);
      map.ToggleGroupmap({0, 0});
    }
    d.Advance(0.35f);
    EXPECT_NEAR(strip->AnchoredPosition().x, map.ToggleNumber - step * c.snapped, 0.01f);
    EXPECT_FALSE(map.srollRectEvent->inertia) << "the glide is not carried on by the scroll";
  }
}

// Continue chooses the furthest open episode and, 0.2 s later, its last playable stage.
TEST_F(Campaign, ContinueChoosesTheFurthestOpenEpisodeAndItsLastPlayableStage) {
  Apply({"second episode", 1, 30, {{0, 9}, {1, 3}}, {{11, 3}, {12, 2}, {13, 1}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  map.CampaignMapItems[0]->myToggle->SetIsOn(true);
  d.Advance(0.5f);
  ASSERT_EQ(map.CurrentZDScore, 0);
  // Continue is out while the right panel is away: a drag of the strip sends it away.
  map.srollRectEvent->BeginDrag.Publish();
  d.Advance(0.35f);
  ASSERT_TRUE(d.Press("layer:E_LCampaign/Continue"));
  EXPECT_EQ(map.CurrentZDScore, 1);
  d.Advance(0.1f);
  // The rebuilt episode's own selection is cleared: what follows is the continue's press.
  map.DeSelectButtonClick();
  Recording pressed(Message(SetOf(map.SocketO), "ShowShoreholdInfo"));
  d.Advance(0.2f);
  int32_t lastOpen = -1;
  for (size_t i = 0; i < map.NodeItems.size() && map.NodeItems[i]->IsUnlock(); ++i) lastOpen = static_cast<int32_t>(i);
  ASSERT_GE(lastOpen, 0);
  EXPECT_FALSE(map.IsSelectlastNode) << "the episode has locked stages";
  const auto calls = pressed.Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [&](const std::vector<std::string>& call) { return call[1] == std::to_string(lastOpen); }),
            1);
}

// The strip opens at the boss episode last chosen; the progress then moves it to the account's
// episode, except that the fourth episode keeps the opening place and the first three show from
// the first snap point.
TEST_F(Campaign, TheStripOpensAtTheBossEpisodeThenTheAccountsEpisode) {
  struct Case {
    int32_t boss, modeIndex;
    float cells;  // closed cells along from the first snap point
  };
  const Case cases[] = {{5, 3, 5}, {5, 1, 0}, {2, 6, 6}, {0, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "boss " << c.boss << ", episode " << c.modeIndex);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Apply({"first episode", 0, 30, {}, {}, {}});
    Config::PlayerData->CurrentShoreHoldBossScore = c.boss;
    Config::PlayerData->ModeIndex = c.modeIndex;
    d.Command("ShowCampaign");
    // One frame: the layer is laid out; the selected cell opens (and moves the strip) only later.
    d.Advance(1.0f / 60);
    Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
    ASSERT_TRUE(layer && layer->C_LShoreHold);
    C_LShoreHold& map = *layer->C_LShoreHold;
    const RectTransform* strip = RectTransform::Of(map.ToggleGroupLayoutGroup->GetTransform().Get());
    const float step =
        RectTransform::Of(map.CampaignMapItems[1]->GetTransform().Get())->Width() + map.ToggleGroupLayoutGroup->spacing;
    EXPECT_NEAR(strip->AnchoredPosition().x, map.ToggleNumber - step * c.cells, 0.01f);
    EXPECT_FLOAT_EQ(strip->AnchoredPosition().y, -25);
  }
}

// A stage not yet won shows the new-stage highlight, popping in from larger, and hides its stars;
// a won stage hides the highlight and shows its stars; once Continue found the whole row open, an
// unwon stage keeps the looks it had.
TEST_F(Campaign, AnUnwonStageShowsTheNewStageHighlight) {
  Apply({"first episode", 0, 30, {}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  d.Advance(1.0f);
  LCampaign::NodeItem_Normal& node = *map.NodeItems[0];
  ASSERT_TRUE(node.SelectNodeNew && node.NodeBGArrow);
  struct Case {
    const char* what;
    int32_t before, star;
    bool wholeRowOpen, highlighted;
  };
  const Case cases[] = {
      {"unwon", 2, 0, false, true},
      {"won", 0, 2, false, false},
      {"unwon after a whole open row, was won", 2, 0, true, false},
      {"unwon after a whole open row, was unwon", 0, 0, true, true},
      {"won after a whole open row", 0, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map.IsSelectlastNode = false;
    node.ShowWarning(c.before);
    d.Advance(1.0f);
    map.IsSelectlastNode = c.wholeRowOpen;
    node.ShowWarning(c.star);
    EXPECT_EQ(node.SelectNodeNew->ActiveSelf(), c.highlighted);
    EXPECT_EQ(node.NodeBGArrow->ActiveSelf(), !c.highlighted);
    for (const Ref<Image>& star : node.startImgs) EXPECT_EQ(star->GetGameObject()->ActiveSelf(), !c.highlighted);
    d.Advance(1.0f);
    EXPECT_FLOAT_EQ(node.SelectNodeNew->GetTransform()->LocalScale().x, 1.0f);
  }
  // The pop: half a second at rest, then from 1.6 down to 1 over 0.3 s.
  map.IsSelectlastNode = false;
  node.ShowWarning(0);
  d.Advance(0.55f);
  const float early = node.SelectNodeNew->GetTransform()->LocalScale().x;
  EXPECT_GT(early, 1.4f);
  EXPECT_LE(early, 1.6f);
  d.Advance(0.3f);
  EXPECT_FLOAT_EQ(node.SelectNodeNew->GetTransform()->LocalScale().x, 1.0f);
}

// The boss node's bar: half for the stages won in a row from the first, half for the episode's
// stars, both out of what its six stages give. The first boss stands on the third episode.
TEST_F(Campaign, BossBarCountsTheStagesWonInARowAndTheEpisodesStars) {
  struct Case {
    Progress progress;
    float fill;
  };
  const Case cases[] = {
      {{"nothing won", 2, 12, {{0, 6}, {1, 6}, {2, 0}}, {}, {}}, 0},
      {{"the row broken at the third stage", 2, 12, {{0, 6}, {1, 6}, {2, 4}}, {{21, 3}, {22, 2}, {24, 1}}, {}},
       2 / 6.0f * 0.5f + 6 / 18.0f * 0.5f},
      {{"the first stage not won", 2, 12, {{0, 6}, {1, 6}, {2, 4}}, {{22, 3}, {23, 3}}, {}}, 6 / 18.0f * 0.5f},
      {{"every stage at three stars",
        3,
        12,
        {{0, 6}, {1, 6}, {2, 6}},
        {{21, 3}, {22, 3}, {23, 3}, {24, 3}, {25, 3}, {26, 3}},
        {}},
       1},
  };
  for (const Case& c : cases) {
    Apply(c.progress);
    Config::PlayerData->ModeIndex = 2;
    Ref<E_LCampaign> layer = Open();
    ASSERT_TRUE(layer) << c.progress.name;
    ASSERT_EQ(layer->C_LShoreHold->CurrentZDScore, 2) << c.progress.name;
    const Ref<LCampaign::NodeItem_Boss>& boss = layer->C_LShoreHold->NodeItem_Boss;
    ASSERT_TRUE(boss && boss->nodeStateAmount) << c.progress.name;
    EXPECT_NEAR(boss->nodeStateAmount->FillAmount(), c.fill, 1e-5f) << c.progress.name;
    // One boss to an episode: its name has no stage number.
    boss->MyButtonClicked();
    EXPECT_EQ(boss->myName->GetText().ValueOr(""), "SPIDER HUNT") << c.progress.name;
    d.Command("HideCampaign");
    d.Command("HideAllLayer");
    d.Advance(0.1f);
  }
}

// A press hangs the selection ring under the node pressed (gold, except for the try-weapon node,
// which keeps the ring's colour) and slides the strip: the first five stages back to where the
// episode opens, at once; the later stages, 0.2 s later, to bring the node to the middle of the
// band without pulling the strip's start into view; past the twelfth episode, to the strip's end.
// A drag hides the ring.
TEST_F(Campaign, APressHangsTheRingUnderTheNodeAndSlidesTheStrip) {
  Apply({"half way", 1, 30, {{0, 6}, {1, 6}}, {{1, 3}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  d.Advance(1.0f);
  ASSERT_TRUE(map.selectRing && map.selectRing->circleImgs);
  const Ref<GameObject> stripObject = map.ToggleGroupLayoutGroup->GetGameObject();
  RectTransform* strip = RectTransform::Of(stripObject->GetTransform().Get());
  const float middle = RectTransform::Of(stripObject->GetTransform()->ParentPtr())->Width() / 2;
  const Color gold{237 / 255.0f, 170 / 255.0f, 33 / 255.0f, 1};
  const auto stripX = [&] { return strip->AnchoredPosition().x; };
  const auto nodeX = [&](const Ref<LCampaign::NodeItem>& node) {
    return stripObject->GetTransform()->InverseTransformPoint(node->GetTransform()->Position()).x;
  };

  struct Case {
    const char* what;
    int32_t episode;  // the episode the strip's slide reads
    size_t node;
  };
  const Case cases[] = {{"an early stage", 1, 3}, {"a later stage", 1, 5}, {"a later stage past episode 12", 13, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map.OnBeginDrag();
    EXPECT_FALSE(map.selectRing->GetGameObject()->ActiveSelf());
    map.selectRing->circleImgs->color = Color::Black();
    Config::PlayerData->CurrentShoreHoldScore = c.episode;
    strip->SetAnchoredPosition({map.StripHome(1) - 300, -25});
    const float before = stripX();
    const Ref<LCampaign::NodeItem_Normal>& node = map.NodeItems[c.node];
    node->MyButtonClicked();
    EXPECT_TRUE(map.selectRing->GetGameObject()->ActiveSelf());
    EXPECT_EQ(map.selectRing->GetTransform()->Parent(), node->selectParent);
    EXPECT_EQ(map.selectRing->circleImgs->color, gold);
    // The ring stands round the node's button, wherever the node is.
    const auto centre = [](const Transform* t) {
      const std::array<Vector3, 4> c = RectTransform::Of(t)->WorldCorners();
      return Vector3((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0);
    };
    const Vector3 ring = centre(map.selectRing->circleImgs->GetTransform().Get());
    const Vector3 button = centre(node->myButton->GetTransform().Get());
    EXPECT_NEAR(ring.x, button.x, 1.0f);
    EXPECT_NEAR(ring.y, button.y, 1.0f);
    float expected;
    if (c.node < 5) {
      expected = map.StripHome(c.episode);
      EXPECT_FALSE(map.srollRectEvent->inertia) << "the scroll does not glide while the strip slides";
    } else {
      d.Advance(0.15f);
      EXPECT_FLOAT_EQ(stripX(), before) << "a later stage waits for the strip to lay out";
      expected = c.episode > 12 ? map.StripEnd() : std::min(middle - nodeX(node), map.ToggleNumber);
    }
    d.Advance(0.3f);
    EXPECT_NEAR(stripX(), expected, 0.01f);
    EXPECT_FLOAT_EQ(strip->AnchoredPosition().y, -25);
    d.Advance(0.15f);
    EXPECT_TRUE(map.srollRectEvent->inertia);
  }

  Config::PlayerData->CurrentShoreHoldScore = 1;
  map.selectRing->circleImgs->color = Color::Black();
  map.OnShowInfo(map.NodeItems[0]->modeShoreHoldConfig, 1, true, ModeType::WeaponShoreHold);
  EXPECT_EQ(map.selectRing->GetTransform()->Parent(), map.NodeItem_TryWeapon->selectParent);
  EXPECT_EQ(map.selectRing->circleImgs->color, Color::Black());
  map.OnShowInfo(map.NodeItems[0]->modeShoreHoldConfig, 1, false, ModeType::BossShoreHold);
  EXPECT_EQ(map.selectRing->GetTransform()->Parent(), map.NodeItem_Boss->selectParent);
  EXPECT_EQ(map.selectRing->circleImgs->color, gold);
}

// A node's icon is the packaged picture of its level's icon id, else that of id 0, else none; a
// picture found is kept, a missing one is asked again next time.
TEST_F(Campaign, NodeIconsAreThePackagedPicturesOfTheirLevels) {
  const auto registerIcon = [](int32_t id) {
    const std::string path = "Sprite/IconCampaign/Icon_Id" + std::to_string(id);
    if (!Resources::LoadSprite(path))
      Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 64, 64)));
  };
  Apply({"first episode", 0, 30, {{0, 1}}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  auto config = New<M::ModeShoreHoldConfig>();
  config->FightConfig = New<M::FightConfig>();
  config->FightConfig->FightLevels = NewList<Ref<M::FightLevelConfig>>();
  for (int32_t id : {9101, 9102}) {
    auto level = New<M::FightLevelConfig>();
    level->IconId = id;
    config->FightConfig->FightLevels->push_back(level);
  }
  const auto name = [&](int32_t i) {
    Ref<UiSprite> icon = map.GetNodeSprite(config, i);
    return icon ? icon->name : std::string("none");
  };
  EXPECT_EQ(name(0), "none") << "neither the level's picture nor that of id 0";
  registerIcon(0);
  registerIcon(9101);
  EXPECT_EQ(name(0), "Sprite/IconCampaign/Icon_Id9101");
  EXPECT_EQ(name(1), "Sprite/IconCampaign/Icon_Id0") << "a level without its picture";
  EXPECT_EQ(name(2), "Sprite/IconCampaign/Icon_Id0") << "past the levels";
  EXPECT_EQ(map.nodeIcon.count(9102), 0u);
  registerIcon(9102);
  EXPECT_EQ(name(1), "Sprite/IconCampaign/Icon_Id9102");
  // The drawn nodes carry their icons once the map rebuilds them.
  const auto levels = ConfigDataHelper::GetShoreHoldConfigByScore(0)->FightConfig->FightLevels;
  const int32_t firstIcon = (*levels)[0]->IconId;
  registerIcon(firstIcon);
  map.OnAccountLevelChange();
  d.Advance(0.1f);
  const Ref<UiSprite>& shown = map.NodeItems[0]->doneImg->sprite;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->name, "Sprite/IconCampaign/Icon_Id" + std::to_string(firstIcon));
}

// A stage node's stars: three won show all three in gold, fewer in white with the rest dark; a
// locked stage shows none and a white state disc. The name's two colours follow the disc, and its
// backing is as wide as the name plus 50.
TEST_F(Campaign, AStageNodesStarsDiscAndNameFollowItsResult) {
  Apply({"first episode", 0, 30, {{0, 6}}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  d.Advance(1.0f);
  LCampaign::NodeItem_Normal& node = *map.NodeItems[1];
  ASSERT_TRUE(node.gradientImage && node.nameBackgroundImg && node.whiteStar && node.yellowStar);
  struct Case {
    bool unlocked;
    int32_t star;
    const char* picture;  // of the enabled stars
    std::array<bool, 3> earned;
  };
  const Case cases[] = {
      {true, 3, "star_yellow", {true, true, true}},
      {true, 1, "star_white", {true, false, false}},
      {false, 0, nullptr, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    node.doneImg->color = Color(0.2f, 0.4f, 0.6f, 1);
    node.Init(node.modeShoreHoldConfig, 1, c.unlocked, ModeType::ShoreHold);
    node.ShowWarning(c.star);
    for (size_t j = 0; j < 3; ++j) {
      const Image& star = *node.startImgs[j];
      EXPECT_EQ(star.Enabled(), c.unlocked);
      if (!c.unlocked) continue;
      EXPECT_EQ(star.sprite->name, c.picture);
      EXPECT_EQ(star.color, c.earned[j] ? Color::White() : Color(0, 0, 0, 0.5f)) << j;
    }
    const Color disc = c.unlocked ? Color(0.2f, 0.4f, 0.6f, 1) : Color::White();
    EXPECT_EQ(node.GetNodeColor(), disc);
    EXPECT_EQ(node.gradientImage->bottomColor, disc);
    const Color top = c.unlocked ? Color(153 / 255.0f, 179 / 255.0f, 204 / 255.0f, 1) : Color::White();
    EXPECT_EQ(node.gradientImage->topColor, top);
    EXPECT_FALSE(node.lineImg->Enabled());
  }
  node.myName->SetText(Str("A LONGER STAGE NAME 2"));
  node.ShowWarning(1);
  EXPECT_FLOAT_EQ(RectTransform::Of(node.nameBackgroundImg->GetTransform().Get())->SizeDelta().x,
                  node.myName->PreferredWidth() + 50);
}

// The tutorial's nodes: every node up to the stages done shows, later ones wait hidden; each
// shows its stars whatever the progress and the icon of the level numbered like the episode; a
// stage with fewer levels than nodes leaves the nodes past its levels as they were.
TEST_F(Campaign, TutorialNodesShowUpToTheStagesDone) {
  Apply({"tutorial", 0, 30, {{0, 2}}, {{1, 3}, {4, 2}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  d.Advance(1.0f);
  Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->FightLevels);
  const size_t levels = stage->FightConfig->FightLevels->size();
  ASSERT_LT(levels, map.NodeItems.size());
  auto tutorial = ConfigDataHelper::GetGameConfig()->BattleConfig->TutorialConfig;
  ASSERT_TRUE(tutorial);
  auto saved = tutorial->ShoreHoldConfigs;
  tutorial->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>();
  tutorial->ShoreHoldConfigs->push_back(stage);
  const std::string path =
      "Sprite/IconCampaign/Icon_Id" + std::to_string((*stage->FightConfig->FightLevels)[0]->IconId);
  if (!Resources::LoadSprite(path))
    Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 64, 64)));
  map.NodeItems[levels]->modeType = ModeType::ShoreHold;
  map.InitTutorialMap();
  tutorial->ShoreHoldConfigs = saved;
  for (size_t i = 0; i < levels; ++i) {
    SCOPED_TRACE(i);
    const LCampaign::NodeItem_Normal& node = *map.NodeItems[i];
    EXPECT_EQ(node.GetActive(), i <= 2);
    EXPECT_EQ(node.modeType, ModeType::Tutorial);
    EXPECT_EQ(node.myStar, i == 0 ? 3 : i == 3 ? 2 : 0);
    ASSERT_TRUE(node.doneImg->sprite);
    EXPECT_EQ(node.doneImg->sprite->name, path);
  }
  EXPECT_EQ(map.NodeItems[levels]->modeType, ModeType::ShoreHold) << "past the levels, left as it was";
  // A press on a tutorial node reaches the right panel like a stage's.
  map.OnBeginDrag();
  map.NodeItems[1]->MyButtonClicked();
  EXPECT_EQ(layer->C_LCampaign_RightPanel->ModeType_, ModeType::Tutorial);
  EXPECT_EQ(layer->C_LCampaign_RightPanel->Index, 1);
}

// The map is invisible from its wake until its strip is drawn; a load taking a second or more
// shows the loading object, which the drawn strip hides again.
TEST_F(Campaign, TheMapShowsOnceItsStripIsDrawn) {
  Apply({"first episode", 0, 30, {{0, 1}}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  ASSERT_TRUE(map.canvasGroup);
  EXPECT_FLOAT_EQ(map.canvasGroup->Alpha(), 1.0f);
  map.loadingObj = RectTransform::Create("Loading", layer->GetTransform());
  map.loadingObj->SetActive(false);
  map.canvasGroup->SetAlpha(0);
  map.timeStartLoadData = Time::UnscaledTime();
  d.Advance(0.5f);
  map.CheckTimeLoadData();
  EXPECT_FALSE(map.loadingObj->ActiveSelf()) << "half a second is not slow";
  d.Advance(0.6f);
  map.CheckTimeLoadData();
  EXPECT_TRUE(map.loadingObj->ActiveSelf());
  map.InitCampaignMapItems();
  EXPECT_FALSE(map.loadingObj->ActiveSelf());
  EXPECT_FLOAT_EQ(map.canvasGroup->Alpha(), 1.0f);
}

// What the right panel shows of a stage by its mode and lock: the boss's reward heading and its
// first two rewards (on the open or the locked view), the tutorial's backdrops, the titles, the
// rank stage's description, the two star goals of a stage, the power requirement (not for a
// try-weapon stage), the enemy of the level, and the coming-soon notice of an episode without
// stages, which a stage shown later takes the place of.
TEST_F(Campaign, TheRightPanelShowsWhatTheStagesModeAndLockAsk) {
  Apply({"half way", 1, 30, {{0, 6}}, {{1, 3}}, {}});
  // The enemy picture of level 1, there before the asset manager first looks for it.
  Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->FightLevels);
  const Ref<M::FightLevelConfig> level = (*stage->FightConfig->FightLevels)[1];
  char bot[24];
  std::snprintf(bot, sizeof bot, "Sprite/IconBot/ID_%02d", static_cast<int>(level->IconId));
  if (!Resources::LoadSprite(bot))
    Resources::RegisterSprite(bot, std::make_shared<Sprite>(bot, nullptr, Rect(0, 0, 64, 64)));
  auto battle = std::make_shared<ScriptedBattle>();
  IBattleClient::Install(battle);
  GameObject::Create("Assets")->AddComponent<AssetsManager>();
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  d.Advance(1.0f);
  const Ref<GameObject> content = panel.contentObj;
  const auto part = [&](const char* name) { return RectTransform::Create(name, content->GetTransform()); };
  panel.PanelBGTut = part("Tut1");
  panel.PanelBGTut2 = part("Tut2");
  panel.E_LFeatureObj = part("Feature");
  panel.requireWeaponPanel = part("Require");
  panel.mapNameText = LayerTemplates::AddText(content, "MapName", Str(""));
  battle->rewards = NewList<Ref<M::RewardItem>>();
  for (int32_t gold : {100, 250}) {
    auto reward = New<M::RewardItem>();
    reward->RewardType = Korvane::ConfigData::Enums::RewardType::Currency;
    reward->ItemId = 1;
    reward->QuantityMin = gold;
    battle->rewards->push_back(reward);
  }
  battle->starConfig = NewMap<int32_t, int32_t>();
  battle->starConfig->Set(23, 5);
  battle->starConfig->Set(31, 60);

  struct Case {
    const char* what;
    ModeType mode;
    bool unlocked, rePlay;
    const char* rewardLabel;  // none: left as it was
    bool openRewards, lockedRewards, tutorial, rank, stars, require;
  };
  const Case cases[] = {
      {"a stage", ModeType::ShoreHold, true, false, nullptr, false, false, false, false, true, true},
      {"a tutorial stage", ModeType::Tutorial, true, false, nullptr, false, false, true, false, false, true},
      {"a boss played again", ModeType::BossShoreHold, true, true, "REPLAY REWARD", true, false, false, false, false,
       true},
      {"a locked boss", ModeType::BossShoreHold, false, false, "MINIMUM REWARD", false, true, false, false, false,
       false},
      {"a rank stage", ModeType::RankShoreHoldSolo, true, false, nullptr, false, false, false, true, false, true},
      {"a try-weapon stage", ModeType::WeaponShoreHold, true, false, nullptr, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Ref<C_ItemReward>& cell : panel.itemRewards) cell->RewardItem = nullptr;
    for (const Ref<C_ItemReward>& cell : panel.itemRewardsLockPanel) cell->RewardItem = nullptr;
    panel.rewardLabelTxt->SetText(Str(""));
    panel.questStar2Txt->SetText(Str(""));
    panel.requireWeaponPanel->SetActive(false);
    panel.E_LFeatureObj->SetActive(true);
    panel.PanelBGTut->SetActive(!c.tutorial);
    battle->rePlay = c.rePlay;
    panel.OnShowShoreholdInfo(stage, 1, c.unlocked, c.mode);
    if (c.rewardLabel) {
      EXPECT_EQ(panel.rewardLabelTxt->GetText(), Str(c.rewardLabel));
      EXPECT_EQ(panel.rewardLabelLockPanelTxt->GetText(), Str(c.rewardLabel));
    }
    for (size_t r = 0; r < 2; ++r) {
      EXPECT_EQ(panel.itemRewards[r]->RewardItem, c.openRewards ? (*battle->rewards)[r] : nullptr) << r;
      EXPECT_EQ(panel.itemRewardsLockPanel[r]->RewardItem, c.lockedRewards ? (*battle->rewards)[r] : nullptr) << r;
    }
    EXPECT_FALSE(panel.E_LFeatureObj->ActiveSelf());
    if (c.mode == ModeType::ShoreHold || c.mode == ModeType::Tutorial) {
      EXPECT_EQ(panel.PanelBGTut->ActiveSelf(), c.tutorial);
      EXPECT_EQ(panel.PanelBGTut2->ActiveSelf(), c.tutorial);
    }
    if (c.unlocked) {
      EXPECT_EQ(panel.rankPanel->ActiveSelf(), c.rank);
    }
    if (c.rank) {
      EXPECT_EQ(panel.desTxt->GetText(), VelmorExtensions::ToTitle(UITextContent::GetI2(Str("des_rank"))));
    }
    EXPECT_EQ(panel.questStar2Txt->GetText(), c.stars ? UITextContent::GetStarDescriptionById(23, 5) : Str(""));
    if (c.stars) {
      EXPECT_EQ(panel.questStar3Txt->GetText(), UITextContent::GetStarDescriptionById(31, 60));
    }
    EXPECT_EQ(panel.requireWeaponPanel->ActiveSelf(), c.require);
    EXPECT_EQ(panel.nameText2->GetText(), panel.nameText->GetText());
    EXPECT_EQ(panel.mapNameText->GetText(), panel.nameText->GetText());
    // The enemy of level 1 for a numbered stage, of level 0 otherwise.
    const bool numbered = c.mode == ModeType::ShoreHold || c.mode == ModeType::Tutorial;
    if (numbered) {
      EXPECT_TRUE(panel.missionIconImg->Enabled());
      EXPECT_EQ(panel.missionIconImg->sprite->name, bot);
    }
    if (!c.unlocked) {
      EXPECT_EQ(panel.play2Button->GetTransform()->Parent(), panel.rightPanel->GetTransform());
      EXPECT_EQ(RectTransform::Of(panel.play2Button->GetTransform().Get())->AnchoredPosition(),
                RectTransform::Of(panel.playButton->GetTransform().Get())->AnchoredPosition());
    } else {
      EXPECT_EQ(panel.play2Button->GetTransform()->Parent(), panel.group2Obj->GetTransform());
    }
  }

  // A stage whose levels run short has no enemy to show.
  auto shortStage = New<M::ModeShoreHoldConfig>(*stage);
  shortStage->FightConfig = New<M::FightConfig>(*stage->FightConfig);
  shortStage->FightConfig->FightLevels = NewList<Ref<M::FightLevelConfig>>();
  panel.OnShowShoreholdInfo(shortStage, 1, true, ModeType::ShoreHold);
  EXPECT_FALSE(panel.missionIconImg->Enabled());

  panel.ShowShoreHoldCommingSoon();
  EXPECT_TRUE(panel.Popupicoming->ActiveSelf());
  EXPECT_EQ(panel.nameText2->GetText(), UITextContent::GetI2(Str("ui_map_comingsoon2")));
  EXPECT_TRUE(panel.missionIconImg->Enabled());
  panel.OnShowShoreholdInfo(stage, 2, true, ModeType::ShoreHold);
  EXPECT_FALSE(panel.Popupicoming->ActiveSelf());
  IBattleClient::Install(nullptr);
}

// The open and the locked view each have their Play, in one place: the locked view's takes the
// open view's place in the panel, and the open view's goes with its view, so that on either view
// one Play is drawn and pressed there, and nothing of the panel lies over another part of it.
TEST_F(Campaign, EachViewOfTheRightPanelDrawsOnePlayInOnePlace) {
  Apply({"half way", 1, 30, {{0, 6}}, {{1, 3}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  d.Advance(1.0f);
  Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage);
  const auto corners = [](const Ref<Button>& b) { return RectTransform::Of(b->GetTransform().Get())->WorldCorners(); };
  const auto panelFindings = [&] {
    std::vector<std::string> found;
    for (const std::string& f : LayoutCheck::Run(*layer->GetGameObject(), "E_LCampaign"))
      if (f.find("RightPanel/") != std::string::npos) found.push_back(f);
    return found;
  };
  for (const bool unlocked : {false, true, false}) {
    SCOPED_TRACE(unlocked ? "open" : "locked");
    panel.OnShowShoreholdInfo(stage, 1, unlocked, ModeType::ShoreHold);
    d.Advance(0.2f);
    EXPECT_EQ(panel.playButton->GetGameObject()->ActiveInHierarchy(), unlocked);
    EXPECT_EQ(panel.play2Button->GetGameObject()->ActiveInHierarchy(), !unlocked);
    EXPECT_EQ(corners(panel.play2Button), corners(panel.playButton));
    EXPECT_EQ(panelFindings(), std::vector<std::string>{});
  }
}

// The right panel slides out to the right edge when the strip is dragged and back when a node is
// pressed; Continue is out only while it is away (in rank mode only while it is there). The first
// hide ever takes the panel and Play off the screen; later ones only slide it away.
TEST_F(Campaign, ContinueIsOutOnlyWhileTheRightPanelIsAway) {
  Apply({"half way", 1, 30, {{0, 6}}, {{1, 3}}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  d.Advance(1.0f);
  const Ref<GameObject> side = panel.rightPanel;
  const float home = side->GetTransform()->LocalPosition().x;
  struct Step {
    const char* what;
    std::function<void()> act;
    float x;  // the panel's place, from where it stands out
    bool panelShown, continueShown;
  };
  const Step steps[] = {
      {"the map opens on a chosen node", [] {}, 0, true, false},
      {"a drag of the strip", [&] { map.srollRectEvent->BeginDrag.Publish(); }, C_LCampaign_RightPanel::kSlideOut, true,
       true},
      {"a node pressed", [&] { map.NodeItems[0]->MyButtonClicked(); }, 0, true, false},
      {"shown in rank mode",
       [&] {
         Config::PlayerData->ModeType = ModeType::RankShoreHoldSolo;
         panel.MoveRightPanel(true);
       },
       0, true, true},
      {"away in rank mode", [&] { panel.MoveRightPanel(false); }, C_LCampaign_RightPanel::kSlideOut, true, false},
      {"the first hide ever",
       [&] {
         Config::PlayerData->ModeType = ModeType::ShoreHold;
         panel.MoveRightPanel(true);
         d.Advance(0.5f);
         panel.countTurn = 0;
         panel.MoveRightPanel(false);
       },
       C_LCampaign_RightPanel::kSlideOut, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    d.Advance(0.35f);
    EXPECT_NEAR(side->GetTransform()->LocalPosition().x - home, s.x, 0.01f);
    EXPECT_EQ(side->ActiveSelf(), s.panelShown);
    EXPECT_EQ(panel.playButton->GetGameObject()->ActiveSelf(), s.panelShown);
    EXPECT_EQ(panel.ContinueCampaignButton->GetGameObject()->ActiveSelf(), s.continueShown);
  }
}

// Only the boss rule holds an episode past the account's progress back: such a cell shows its lock
// and neither its frame, records nor rewards, takes no choice, and a press on it, once it had been
// open, names the stage that opens it; covered by its download instead, the press says nothing.
// Past the progress without the rule, the episode shows open.
TEST_F(Campaign, AnEpisodeHeldBackByItsBossSaysWhatOpensIt) {
  Apply({"first episode", 0, 30, {{0, 3}}, {}, {}});
  Ref<M::ModeShoreHoldConfig> second = ConfigDataHelper::GetShoreHoldConfigByScore(1);
  ASSERT_TRUE(second && second->FightConfig && second->FightConfig->MustKillBoss);
  struct Case {
    bool mustKillBoss, heldBack;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.mustKillBoss ? "the boss rule" : "no boss rule");
    second->FightConfig->MustKillBoss = c.mustKillBoss;
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Ref<E_LCampaign> layer = Open();
    ASSERT_TRUE(layer);
    const LCampaign::CampaignMapItem& cell = *layer->C_LShoreHold->CampaignMapItems[1];
    EXPECT_TRUE(cell.isLock) << "past the account's progress either way";
    EXPECT_EQ(cell.lockGroup->Alpha(), c.heldBack ? 1.0f : 0.0f);
    EXPECT_EQ(cell.lockGroup->blocksRaycasts, !c.heldBack);
    EXPECT_EQ(cell.BorderImg->Enabled(), !c.heldBack);
    EXPECT_EQ(cell.RecordsPane->ActiveSelf(), !c.heldBack);
    EXPECT_EQ(cell.rewardPanel->ActiveSelf(), !c.heldBack);
    EXPECT_EQ(cell.myToggle->interactable, !c.heldBack);
  }
  second->FightConfig->MustKillBoss = true;
  Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
  LCampaign::CampaignMapItem& cell = *layer->C_LShoreHold->CampaignMapItems[1];
  Recording said(Message(SetOf(layer->C_LShoreHold->SocketO), "ShowPopupOk"));
  // A finger on the cell's lock, whose toggle may take no press; the download cover, in the cell's
  // middle, leaves the lock's corner free.
  const auto tap = [&] {
    UiDriver finger;
    const Vector2 at = UiDriver::CentreOf(*cell.lockGroup->GetGameObject());
    finger.PointerDown(at);
    finger.PointerUp(at);
    d.Advance(0.1f);
  };
  tap();
  EXPECT_TRUE(said.Calls().empty()) << "an open episode says nothing";
  cell.SetLock(true, 1, true);
  tap();
  const std::string expected =
      UITextContent::StringFormat(PopupContent::ui_mission_unlock_newmap(),
                                  {Str(ConfigDataHelper::GetShoreHoldNameByScore(0).ValueOr("") + " 9")})
          .ValueOr("");
  EXPECT_EQ(said.Calls(), (std::vector<std::vector<std::string>>{{expected}}));
  ASSERT_TRUE(d.Press("btn_Ok"));
  d.Advance(0.1f);

  // Offline without its map: the cover stands in for the lock, and the press is silent.
  InstallPackages(false);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  cell.SetLock(false, 1, true);
  ASSERT_TRUE(cell.mapDownloadLock);
  ASSERT_TRUE(cell.campaignDownloadMap->CoverShown());
  EXPECT_EQ(cell.lockGroup->Alpha(), 0.0f);
  EXPECT_FALSE(cell.myToggle->interactable);
  tap();
  EXPECT_EQ(said.Calls().size(), 1u) << "a covered episode says nothing";
}

// An equipped bazooka with no rockets left offers them under the power rows; one with rockets, or
// with no rocket entry at all, does not. The offer opens the rocket purchase for that bazooka.
TEST_F(Campaign, AnEmptyBazookaIsOfferedRockets) {
  Apply({"a new account", 0, 1, {{0, 0}}, {}, {}});
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LCampaign_RightPanel& panel = *layer->C_LCampaign_RightPanel;
  d.Advance(1.0f);
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->WeaponInfos);
  Ref<M::WeaponInfo> bazooka;
  for (const Ref<M::WeaponInfo>& w : *account->Data->WeaponInfos)
    if (w && w->WeaponState == Korvane::ConfigData::Enums::WeaponState::Equipped &&
        !ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponID))
      bazooka = w;
  ASSERT_TRUE(bazooka) << "the starting gear carries a bazooka";
  struct Case {
    const char* what;
    std::optional<int32_t> rockets;
    bool offered;
  };
  const Case cases[] = {{"no rockets left", 0, true}, {"rockets left", 3, false}, {"no rocket entry", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bazooka->AmmoAmount = NewMap<int32_t, int32_t>();
    bazooka->AmmoAmount->Set(1, 0);
    if (c.rockets) bazooka->AmmoAmount->Set(9, *c.rockets);
    panel.ShowPower();
    EXPECT_EQ(panel.buyAmmoBtn->GetGameObject()->ActiveSelf(), c.offered);
  }
  bazooka->AmmoAmount->Set(9, 0);
  panel.ShowPower();
  EXPECT_EQ(panel.bzkGunNameTxt->GetText(), ConfigDataHelper::GetWeaponNameById(bazooka->WeaponID));
  Recording purchase(Message(SetOf(d.Router().SocketO), "ShowPopupBuyAmmo"));
  ASSERT_TRUE(d.Press("layer:E_LCampaign/RightPanel/Content/Unlocked/BuyAmmo"));
  ASSERT_EQ(purchase.Calls().size(), 1u);
}

// Offline, an episode whose map or second enemy package is missing is covered by its download
// (its lock picture gives way to it); online, or with both packages, no cover. A tap offline
// only says to connect; a download begun claims the map's download, and one finished draws the
// strip again on that episode.
TEST_F(Campaign, AMissingMapIsCoveredByItsDownloadAndItsEndRedrawsTheStrip) {
  Apply({"second episode", 2, 30, {{0, 9}, {1, 9}}, {}, {}});
  struct Case {
    const char* what;
    bool online, installed, covered;
  };
  const Case cases[] = {
      {"offline, packages missing", false, false, true},
      {"offline, packages there", false, true, false},
      {"online, packages missing", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstallPackages(c.installed);
    Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    Ref<E_LCampaign> layer = Open();
    ASSERT_TRUE(layer);
    C_LShoreHold& map = *layer->C_LShoreHold;
    const LCampaign::CampaignMapItem& cell = *map.CampaignMapItems[1];
    ASSERT_TRUE(cell.campaignDownloadMap);
    EXPECT_EQ(cell.campaignDownloadMap->CoverShown(), c.covered);
    EXPECT_EQ(cell.mapDownloadLock, c.covered);
    EXPECT_EQ(cell.lockGroup->Alpha(), 0.0f) << "the cover, not the lock, tells of the missing map";
    EXPECT_EQ(cell.lockGroup->blocksRaycasts, !c.covered);
    EXPECT_EQ(cell.BorderImg->Enabled(), !c.covered);
    EXPECT_EQ(cell.RecordsPane->ActiveSelf(), !c.covered);
    EXPECT_EQ(cell.rewardPanel->ActiveSelf(), !c.covered);
    EXPECT_FALSE(map.CampaignMapItems[0]->campaignDownloadMap->CoverShown()) << "the first map ships with the game";
    d.Command("HideCampaign");
    d.Command("HideAllLayer");
    d.Advance(0.1f);
  }

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  InstallPackages(false);
  Ref<E_LCampaign> layer = Open();
  ASSERT_TRUE(layer);
  C_LShoreHold& map = *layer->C_LShoreHold;
  d.Advance(0.5f);
  CampaignDownloadMap& cover = *map.CampaignMapItems[1]->campaignDownloadMap;
  Recording dialogs(Message(SetOf(map.SocketO), "ShowPopupOk"));
  cover.downloadBtn->onClick.Invoke();
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  EXPECT_NE(dialogs.Calls()[0][0].find("Connect Internet"), std::string::npos);
  EXPECT_TRUE(cover.CoverShown());

  // The download begun: the map's download is claimed as done on the device.
  ASSERT_FALSE(C_DataManager::GetClaimDownloadMapReward(1));
  cover.SocketO_DownloadMapClick->Publish(1);
  d.Advance(0.5f);
  EXPECT_TRUE(C_DataManager::GetClaimDownloadMapReward(1));
  // Both packages in: the cover lifts and the strip is drawn again on the episode.
  InstallPackages(true);
  Recording redrawn(Message(SetOf(map.SocketO), "OnGetShoreholdProcessDone"));
  cover.MapDonwloadProgress(1.0f);
  EXPECT_FALSE(cover.CoverShown());
  EXPECT_EQ(redrawn.Calls().size(), 1u);
  EXPECT_EQ(Config::PlayerData->ModeIndex, 1);
  EXPECT_EQ(map.CurrentZDScore, 1);
  EXPECT_FALSE(map.CampaignMapItems[1]->mapDownloadLock);
}

}  // namespace
}  // namespace ui_test
