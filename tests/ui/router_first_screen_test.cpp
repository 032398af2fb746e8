// The router's first screen when the menu scene starts (what the last battle and the settings left
// behind) and the device's back key over each kind of top layer, each as one table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/router/MenuScene.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

using Names = std::vector<std::string>;
namespace Enums = Korvane::ConfigData::Enums;

struct FirstScreenCase {
  const char* name;
  bool played = true;
  bool onlyMainMenu = false;
  bool campaignMap = true;
  bool battle = true;
  bool lastStep = false;
  bool turretStep = false;
  Enums::ModeType mode = Enums::ModeType::ShoreHold;
  Names stack;
};

TEST(FirstScreen, FollowsWhatTheLastBattleAndTheSettingsLeft) {
  const std::vector<FirstScreenCase> cases = {
      {.name = "first start of the app", .played = false, .stack = {"E_LBgCenter", "E_LDownloadData"}},
      {.name = "only the main menu, although the campaign holds", .onlyMainMenu = true, .stack = {"E_LMainMenu"}},
      {.name = "main mode after a battle", .stack = {"E_LMainMenu", "E_LCampaign"}},
      {.name = "main mode after the last step",
       .battle = false,
       .lastStep = true,
       .stack = {"E_LMainMenu", "E_LCampaign"}},
      {.name = "rank mode", .mode = Enums::ModeType::RankShoreHoldSolo, .stack = {"E_LMainMenu", "E_LCampaignRank"}},
      {.name = "tutorial mode", .mode = Enums::ModeType::Tutorial, .stack = {"E_LMainMenu"}},
      {.name = "a turret tutorial step left", .turretStep = true, .stack = {"E_LMainMenu"}},
      {.name = "campaign map disabled", .campaignMap = false, .stack = {"E_LMainMenu"}},
      {.name = "neither a battle nor the last step", .battle = false, .stack = {"E_LMainMenu"}},
  };
  for (const FirstScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    MenuDriver d(Packaged());
    Config::IsPlayed = c.played;
    Config::IsBattle = c.battle;
    Config::PlayerData->LastStep = c.lastStep;
    Config::PlayerData->ModeType = c.mode;
    if (c.turretStep) Config::PlayerData->TurretTutStep->push_back(1);
    Ref<Korvane::ConfigData::Models::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(features);
    features->E_LCampaign = c.campaignMap;
    auto flags = std::make_shared<ResultFlags>();
    flags->onlyMainMenu = c.onlyMainMenu;
    IBattleResultFlags::Install(flags);
    PastTheMenuTutorial();
    FakeScreens::Register();
    d.Boot();
    EXPECT_EQ(d.StackNames(), c.stack);
    EXPECT_FALSE(flags->onlyMainMenu);
    IBattleResultFlags::Install(nullptr);
  }
}

// Every map the packaged campaign plays is a main-mode battle: coming back from a battle on any of
// them, the menus reopen the campaign map over the main menu, as they do after the harbour's.
TEST(FirstScreen, AfterABattleOnAnyCampaignMapTheCampaignMapReopens) {
  MenuDriver d(Packaged());
  PastTheMenuTutorial();
  FakeScreens::Register();
  d.Boot();
  std::set<std::string> maps;
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  ASSERT_TRUE(config && config->BattleConfig && config->BattleConfig->PVEConfig);
  for (const auto& episode : *config->BattleConfig->PVEConfig->ShoreHoldConfigs)
    for (const auto& level : *episode->FightConfig->FightLevels) maps.insert(level->MapName.ValueOr(""));
  ASSERT_EQ(maps.size(), 4u);
  for (const std::string& name : maps) {
    SCOPED_TRACE(name);
    // The battle itself is not the menus' business: a bare scene of the map's name stands for it.
    if (!SceneManager::IsRegistered(name)) SceneManager::Register(name, [](Scene&) {});
    Config::PlayerData->ModeType = Enums::ModeType::ShoreHold;
    SceneManager::LoadScene(name);
    d.Advance(0.1f);
    ASSERT_EQ(SceneManager::GetActiveScene().Name(), name);
    SceneManager::LoadScene(MenuScene::kName);
    d.Advance(0.1f);
    // Today's gift, unclaimed, opens over whatever the menus reopen.
    Names stack = d.StackNames();
    std::erase(stack, "E_LPopupDailyGift_New");
    EXPECT_EQ(stack, (Names{"E_LMainMenu", "E_LCampaign"}));
  }
}

// The commands (or the router's own Show) that build the stack under the back key.
struct BackCase {
  const char* name;
  // The commands that build the stack, each with its arguments as text.
  std::vector<std::vector<std::string>> open;
  Names after;
  // What the top layer (a fake) must have been asked, or how the router showed the new top.
  std::function<void(MenuDriver&)> check;
};

TEST(BackKey, ActsOnTheTopLayerByItsKind) {
  const std::vector<BackCase> cases = {
      {"a tutorial anywhere: nothing",
       {{"ShowMainMenu"}, {"ShowTutorial"}, {"ShowPopupOk", "hello"}},
       {"E_LMainMenu", "E_LTutorial", "E_LPopupOk"},
       nullptr},
      {"a confirm on top: its close", {{"ShowMainMenu"}, {"ShowPopupConfirm", "3"}}, {"E_LMainMenu"}, nullptr},
      {"the main menu: the quit question",
       {{"ShowMainMenu"}},
       {"E_LMainMenu", "E_LPopupConfirm"},
       [](MenuDriver& d) {
         EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Label"), PopupLabel::Alert());
         EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Content"), PopupContent::QuitGame());
       }},
      {"a special layer: its own close", {{"ShowMainMenu"}, {"ShowPopupOk", "hello"}}, {"E_LMainMenu"}, nullptr},
      {"any other screen: the top bar's newest back entry",
       {{"ShowMainMenu"}, {"ShowArsenal", "0"}},
       {"E_LMainMenu"},
       nullptr},
      {"an empty stack: nothing", {}, {}, nullptr},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    MenuDriver d(Packaged());
    PastTheMenuTutorial();
    FakeScreens::Register();
    d.Boot();
    // Closed by its Hide, so that the stack is empty and no name is the last shown.
    d.Command("OnHideMainMenu");
    ASSERT_TRUE(d.StackNames().empty());
    for (const std::vector<std::string>& command : c.open)
      d.Command(command[0], std::vector<std::string>(command.begin() + 1, command.end()));
    d.Back();
    EXPECT_EQ(d.StackNames(), c.after);
    if (c.check) c.check(d);
  }
}

}  // namespace
}  // namespace ui_test
