// The battle client as the menus see it, booted with the menus on the packaged configuration: the
// map selection's random map and the rank stage its start sets up come from the client, a popup
// the battle side asks for reaches the router, and the view goes with the client.
#include <gtest/gtest.h>

#include <string>

#include "base/BuildPaths.h"
#include "battle/flow/GameClient.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "ui/BattleHooks.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/testing/MenuDriver.h"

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
