// The campaign map's special-stage notice and its file in the persistent data folder: which file
// contents are kept or started afresh, the file of an account without id, and the notice of an
// episode whose boss has just opened shown once, also across a new opening of the map.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "services/ApiEnvelopes.h"
#include "services/data/C_DataManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupOk.h"

namespace ui_test {
namespace {

using ModeType = Korvane::ConfigData::Enums::ModeType;

std::string Flags(std::vector<int32_t> set, int32_t level) {
  std::vector<int32_t> all(19, 0);
  for (int32_t e : set) all[static_cast<size_t>(e)] = 1;
  all.push_back(level);
  std::string text = "[";
  for (size_t i = 0; i < all.size(); ++i) text += (i ? "," : "") + std::to_string(all[i]);
  return text + "]";
}

class CampaignNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    Config::SetAccountID(Str("acc-7"));
  }
  MenuDriver d{Packaged()};
};

TEST_F(CampaignNotice, TheFileIsKeptOrStartedAfresh) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: no file
    int32_t level;
    std::string after;
  };
  const Case cases[] = {
      {"no file", std::nullopt, 5, Flags({}, 5)},
      {"three numbers", "[1,2,3]", 5, Flags({}, 5)},
      {"not a list", "{\"a\":1}", 5, Flags({}, 5)},
      {"a higher level stored", Flags({2}, 12), 7, Flags({}, 7)},
      {"the same level", Flags({2}, 12), 12, Flags({2}, 12)},
      {"a higher level now", Flags({2, 4}, 3), 9, Flags({2, 4}, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFiles::Delete("acc-7.json");
    if (c.stored) DataFiles::WriteAllText("acc-7.json", *c.stored);
    Config::PlayerData->AccountLevel = c.level;
    Ref<C_LShoreHold> map = GameObject::Create("map")->AddComponent<C_LShoreHold>();
    map->LoadFirstShowNotiSpecialBot();
    ASSERT_EQ(map->firstShowNotiSpecialBot.size(), 20u);
    EXPECT_EQ(DataFiles::ReadAllText("acc-7.json"), c.after);
  }
  // Without an account id the file has a name of its own.
  Config::SetAccountID(Str(""));
  DataFiles::Delete("AccountIDString.json");
  GameObject::Create("map")->AddComponent<C_LShoreHold>()->LoadFirstShowNotiSpecialBot();
  EXPECT_TRUE(DataFiles::Exists("AccountIDString.json"));
}

// The packaged campaign's first boss stands on its third episode, the rail yard it fights on. Its
// boss opens with all its stages starred: chosen, the episode selects the boss and tells the player
// once; choosing it again, or opening the map anew, tells nothing.
TEST_F(CampaignNotice, AnOpenedBossIsToldOncePerEpisode) {
  DataFiles::Delete("acc-7.json");
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  Map<int32_t, int32_t> process = NewMap<int32_t, int32_t>();
  for (int32_t e = 0; e <= 2; ++e) process->Set(e, 9);
  account->Data->AccountInfo->Progress = process;
  account->Data->AccountInfo->ShoreHoldScore = 2;
  auto record = d.Router().SocketI->GetShoreholdProcess->Call();
  ASSERT_TRUE(record && record->Data);
  record->Data->Star = NewMap<int32_t, int32_t>();
  for (int32_t e = 0; e <= 2; ++e)
    for (int32_t id = e * 10 + 1; id <= e * 10 + 9; ++id) record->Data->Star->Set(id, 3);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  player->AccountLevel = 30;
  player->ShoreHoldScore = 2;
  player->ModeIndex = 0;
  player->ModeType = ModeType::ShoreHold;
  player->LastStep = true;

  Recording told(Message(SetOf(d.Router().SocketO), "ShowPopupOkSprite"));
  d.Command("ShowCampaign");
  d.Advance(0.5f);
  Ref<E_LCampaign> campaign = d.Layer<E_LCampaign>();
  ASSERT_TRUE(campaign);
  EXPECT_TRUE(told.Calls().empty()) << "the first episode has no boss";
  campaign->C_LShoreHold->CampaignMapItems[2]->myToggle->SetIsOn(true);
  d.Advance(0.5f);
  ASSERT_EQ(told.Calls().size(), 1u);
  EXPECT_EQ(DataFiles::ReadAllText("acc-7.json"), Flags({2}, 30));

  campaign->C_LShoreHold->ChangeMission(2);
  d.Advance(0.5f);
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  d.Command("ShowCampaign");
  d.Advance(0.5f);
  EXPECT_EQ(told.Calls().size(), 1u);
}

// Another episode (whose boss is still closed) chosen while the first one's notice waits: nothing is
// told and the boss is not pressed, so the stage the new episode selected stays the one shown; the
// first episode tells it when chosen again.
TEST_F(CampaignNotice, AnEpisodeChangeDuringTheWaitTellsNothing) {
  DataFiles::Delete("acc-7.json");
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  Map<int32_t, int32_t> process = NewMap<int32_t, int32_t>();
  for (int32_t e = 0; e <= 2; ++e) process->Set(e, 9);
  process->Set(3, 0);
  account->Data->AccountInfo->Progress = process;
  account->Data->AccountInfo->ShoreHoldScore = 3;
  auto record = d.Router().SocketI->GetShoreholdProcess->Call();
  ASSERT_TRUE(record && record->Data);
  record->Data->Star = NewMap<int32_t, int32_t>();
  for (int32_t e = 0; e <= 2; ++e)
    for (int32_t id = e * 10 + 1; id <= e * 10 + 9; ++id) record->Data->Star->Set(id, 3);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  player->AccountLevel = 30;
  player->ShoreHoldScore = 3;
  player->ModeIndex = 2;
  player->ModeType = ModeType::ShoreHold;
  player->LastStep = true;

  Recording told(Message(SetOf(d.Router().SocketO), "ShowPopupOkSprite"));
  d.Command("ShowCampaign");
  Ref<E_LCampaign> campaign = d.Layer<E_LCampaign>();
  ASSERT_TRUE(campaign && campaign->C_LShoreHold);
  C_LShoreHold& map = *campaign->C_LShoreHold;
  d.Advance(0.1f);
  map.CampaignMapItems[3]->myToggle->SetIsOn(true);
  d.Advance(0.5f);
  EXPECT_EQ(map.CurrentZDScore, 3);
  EXPECT_TRUE(told.Calls().empty());
  EXPECT_NE(map.modeType, ModeType::BossShoreHold) << "the boss replaced the chosen stage";
  EXPECT_EQ(map.firstShowNotiSpecialBot[2], 0);

  map.CampaignMapItems[2]->myToggle->SetIsOn(true);
  d.Advance(0.5f);
  EXPECT_EQ(told.Calls().size(), 1u);
  EXPECT_EQ(map.modeType, ModeType::BossShoreHold);
}

}  // namespace
}  // namespace ui_test
