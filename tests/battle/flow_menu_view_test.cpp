// The battle client as the menus see it, booted with the menus on the packaged configuration: the
// map selection's random map and the rank stage its start sets up come from the client, a popup
// the battle side asks for reaches the router, and the view goes with the client.
#include <gtest/gtest.h>

#include <string>

#include "base/BuildPaths.h"
#include "battle/flow/GameClient.h"
#include "battle/map/MapScenes.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "ui/BattleHooks.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/screens/popups/PopupOk.h"

namespace battle_test {
namespace {

using ModeType = Korvane::ConfigData::Enums::ModeType;

bool Listed(const List<Str>& maps, const Str& name) {
  for (const Str& m : *maps)
    if (m == name) return true;
  return false;
}

class MenuView : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program does: the client before the first scene, so the menus link to it as they wake.
    client = Netwrok::GameClient::Ensure();
    ASSERT_TRUE(client);
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }

  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  Ref<Netwrok::GameClient> client;
};

TEST_F(MenuView, TheMapSelectionTakesItsRandomMapFromTheClientAndStartsTheRankStageOnIt) {
  ASSERT_TRUE(IBattleClient::Current());
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  ASSERT_TRUE(player);
  player->PvPModeType = ModeType::DeathMatchPVP;
  player->AccountLevel = 1;
  player->IsUnlimitEnery = true;
  player->IsRandomMap = false;
  player->PvpMapName = Str("scene_NoSuchMap");
  const List<Str> open = client->GetMaps();
  ASSERT_FALSE(open->empty()) << "the packaged versus mode opens no map at level 1";
  ASSERT_FALSE(client->PassMap());

  d.Stack().SetLastLayer(Str(""));
  d.Command("ShowSelectMap");
  d.Settle();
  Ref<E_LSelectMap> layer = d.Layer<E_LSelectMap>();
  ASSERT_TRUE(layer && layer->C_LSelectMap);
  // The random entry stood in for a map the player cannot play: one of the client's open maps.
  EXPECT_TRUE(player->IsRandomMap);
  EXPECT_TRUE(Listed(open, player->PvpMapName)) << player->PvpMapName.ValueOr("");
  EXPECT_EQ(player->PvpMapName, client->GetPVPRandomMap()) << "the mode's default map is open";
  EXPECT_TRUE(client->PassMap());

  const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> stage =
      ConfigDataHelper::GetShoreHoldRankConfigByMap(player->PvpMapName);
  ASSERT_TRUE(stage && stage->FightConfig) << "no rank stage on " << player->PvpMapName.ValueOr("");
  client->myMapConfig = nullptr;
  client->myFightConfig = nullptr;
  layer->C_LSelectMap->StartButtonClicked();
  EXPECT_EQ(client->myMapConfig.Get(), stage->FightConfig.Get());
  ASSERT_TRUE(client->myFightConfig);
  EXPECT_EQ(client->missionName, stage->FightConfig->Name);
  EXPECT_EQ(player->ModeType, ModeType::RankShoreHoldSolo);
}

// Each open node of the campaign map, pressed, hands its stage and level to the battle client and
// chooses that level's map: Play starts the battle the node stands for. Back in the menus, the
// client holds no stage until the menus hand it one.
TEST_F(MenuView, EachOpenNodeHandsItsLevelToTheClientAndTheMenusStartWithNone) {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  ASSERT_TRUE(player);
  d.Command("ShowCampaign");
  d.Settle();
  Ref<E_LCampaign> campaign = d.Layer<E_LCampaign>();
  ASSERT_TRUE(campaign && campaign->C_LShoreHold);
  int pressed = 0;
  for (size_t i = 0; i < campaign->C_LShoreHold->NodeItems.size(); ++i) {
    const auto& node = campaign->C_LShoreHold->NodeItems[i];
    if (!node || !node->GetActive() || !node->isUnlock || !node->modeShoreHoldConfig) continue;
    SCOPED_TRACE(i);
    ASSERT_TRUE(d.Press("layer:E_LCampaign/EpisodeBand/Episodes/Episode0/SelectMapArena/Nodes/Node" +
                        std::to_string(i) + "/Button"));
    d.Settle();
    const auto& levels = node->modeShoreHoldConfig->FightConfig->FightLevels;
    ASSERT_TRUE(levels && node->index >= 0 && static_cast<size_t>(node->index) < levels->size());
    const auto& level = (*levels)[static_cast<size_t>(node->index)];
    EXPECT_EQ(client->myFightConfig.Get(), level.Get());
    EXPECT_EQ(client->myMapConfig.Get(), node->modeShoreHoldConfig->FightConfig.Get());
    EXPECT_EQ(client->myLevel, node->index);
    EXPECT_EQ(player->MapName,
              level->MapName.IsNullOrEmpty() ? node->modeShoreHoldConfig->FightConfig->MapName : level->MapName);
    ++pressed;
  }
  EXPECT_GT(pressed, 0) << "the packaged campaign opens no node";
  ASSERT_TRUE(client->myFightConfig);
  SceneManager::LoadScene(MenuScene::kName);
  d.engine().Step();
  EXPECT_FALSE(client->myFightConfig);
  EXPECT_FALSE(client->myMapConfig);
}

// Offline, Play on a stage whose map the program builds goes on to the battle's checks: the map is
// no package to download. A map the program does not carry still asks for the connection.
TEST_F(MenuView, OfflineAMapTheProgramBuildsNeedsNoDownload) {
  MapScenes::RegisterConfigured();
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  ASSERT_TRUE(player);
  player->IsUnlimitEnery = true;
  const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->FightLevels);
  int32_t level = -1;
  for (size_t i = 0; i < stage->FightConfig->FightLevels->size(); ++i) {
    const Str map = (*stage->FightConfig->FightLevels)[i]->MapName;
    if (!map.IsNullOrEmpty() && map != Str("scene_ShoreHold1") && SceneManager::IsRegistered(map.ValueOr(""))) {
      level = static_cast<int32_t>(i);
      break;
    }
  }
  ASSERT_GE(level, 0) << "the first episode plays only on the first map";
  for (const bool carried : {true, false}) {
    SCOPED_TRACE(carried);
    d.Command("ShowCampaign");
    d.Settle();
    Ref<E_LCampaign> campaign = d.Layer<E_LCampaign>();
    ASSERT_TRUE(campaign && campaign->C_LCampaign_RightPanel);
    C_LCampaign_RightPanel& panel = *campaign->C_LCampaign_RightPanel;
    panel.OnShowShoreholdInfo(stage, level, true, ModeType::ShoreHold);
    if (!carried) player->MapName = Str("scene_NotBuiltIn");
    panel.PlayButtonClicked();
    d.Settle();
    Ref<E_LPopupOk> refusal = d.Layer<E_LPopupOk>();
    EXPECT_EQ(static_cast<bool>(refusal), !carried) << d.Top();
    d.Command("HideAllLayer");
    d.Settle();
  }
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
}

// Play on a node its level's requirement holds back names the level it needs.
TEST_F(MenuView, PlayOnANodeHeldBackByItsLevelNamesTheLevelItNeeds) {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  ASSERT_TRUE(player);
  player->IsUnlimitEnery = true;
  const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->RequiredLevel && stage->FightConfig->FightLevels);
  int32_t node = -1, needs = 0;
  for (size_t i = 0; i < stage->FightConfig->FightLevels->size() && node < 0; ++i) {
    const auto& range = (*stage->FightConfig->FightLevels)[i]->Range;
    if (range && range->Min > player->AccountLevel) {
      node = static_cast<int32_t>(i);
      needs = range->Min;
    }
  }
  ASSERT_GE(node, 0) << "no stage of the first episode asks more than the account's level";
  d.Command("ShowCampaign");
  d.Settle();
  Ref<E_LCampaign> campaign = d.Layer<E_LCampaign>();
  ASSERT_TRUE(campaign && campaign->C_LCampaign_RightPanel);
  campaign->C_LCampaign_RightPanel->OnShowShoreholdInfo(stage, node, false, ModeType::ShoreHold);
  campaign->C_LCampaign_RightPanel->PlayButtonClicked();
  d.Settle();
  Ref<E_LPopupOk> popup = d.Layer<E_LPopupOk>();
  ASSERT_TRUE(popup && popup->C_LPopupOk && popup->C_LPopupOk->txt_Content) << d.Top();
  EXPECT_NE(popup->C_LPopupOk->txt_Content->GetText().ValueOr("").find("level " + std::to_string(needs)),
            std::string::npos)
      << popup->C_LPopupOk->txt_Content->GetText().ValueOr("");
}

TEST_F(MenuView, APopupTheBattleAsksForOpensInTheMenus) {
  client->ShowPopupOk.Publish(Str("from the battle"));
  d.Settle();
  Ref<E_LPopupOk> popup = d.Layer<E_LPopupOk>();
  ASSERT_TRUE(popup && popup->C_LPopupOk && popup->C_LPopupOk->txt_Content);
  EXPECT_EQ(popup->C_LPopupOk->txt_Content->GetText(), "from the battle");
}

// A cold start loads the first scene, the intro and the menus: none of them is a battle map, so the
// client starts no battle on any of them.
TEST_F(MenuView, TheStartUpScenesStartNoBattle) {
  SceneManager::LoadScene(MenuScene::kStart);
  bool started = false, battle = false;
  for (int frame = 0; frame < 20; ++frame) {
    d.engine().Step();
    const std::string scene = SceneManager::GetActiveScene().Name();
    started = started || scene == MenuScene::kStart;
    battle = battle || client->InBattle();
    if (started && scene == MenuScene::kName) break;
  }
  EXPECT_TRUE(started);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), MenuScene::kName);
  EXPECT_FALSE(battle);
}

TEST_F(MenuView, TheViewGoesWithTheClientAndAHeldViewChoosesNothing) {
  std::shared_ptr<IBattleClient> held = IBattleClient::Current();
  ASSERT_TRUE(held);
  Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage);
  EXPECT_FALSE(held->SetMyStageFightConfig(stage, 0, ModeType::DeathMatchPVE));
  EXPECT_EQ(client->myMapConfig.Get(), stage->FightConfig.Get());

  GameObject::Destroy(client->GetGameObject());
  client = nullptr;
  d.Advance(0.05f);
  EXPECT_FALSE(IBattleClient::Current());
  EXPECT_FALSE(Netwrok::GameClient::Instance());
  EXPECT_FALSE(held->SetMyStageFightConfig(stage, 0, ModeType::DeathMatchPVE));
  EXPECT_TRUE(held->PassMap());
}

}  // namespace
}  // namespace battle_test
