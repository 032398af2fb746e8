// The trial map popup opened through the router with a locked map, on the scripted ad service:
// its texts, the energy and videos-left tests of the watch button, one video buying one start,
// the random entry's start, and a second opening that keeps the first map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "engine/core/Scene.h"
#include "engine/net/Gzip.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/screens/maps/PopupTrialMap.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;

Ref<CM::MapConfig> TrialMapOf(const std::string& name, int32_t level) {
  Ref<CM::MapConfig> m = New<CM::MapConfig>();
  m->Name = Str(name);
  m->Enable = true;
  m->LevelRequire = level;
  m->Player = 6;
  m->Description = Str(name + "_Description");
  return m;
}

class TrialMap : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    // The video's report reaches this server only.
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/reward/AdRewardNewMap/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(R"({"ReturnCode":200,"Message":null})"), "application/octet-stream");
    });
    C_ApiManager::SetServerOverride(server.Url("/"));
    IBattleClient::Install(battle);
    service = std::make_shared<ScriptedAdService>();
    ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads->service = service;
    d.engine().Step();
    features = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(features);
    keptFeatures = *features;
    account = d.Router().SocketI->GetAccount->Call();
    ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
    Config::PlayerData->IsUnlimitEnery = false;
    Config::PlayerData->AccountLevel = 3;
  }
  void TearDown() override {
    d.Command("HideAllLayer");
    d.Settle();
    *features = keptFeatures;
    IBattleClient::Install(nullptr);
    C_ApiManager::SetServerOverride("");
  }
  size_t Reports() {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == "/api/reward/AdRewardNewMap/";
    return n;
  }

  Ref<C_LPopupTrialMap> Open(const Ref<CM::MapConfig>& map, ModeType mode) {
    d.Command("ShowPopupTrialMap", map, mode);
    d.Settle();
    Ref<E_LPopupTrialMap> layer = d.Layer<E_LPopupTrialMap>();
    EXPECT_TRUE(layer && layer->C_LPopupTrialMap);
    return layer ? layer->C_LPopupTrialMap : nullptr;
  }

  Recording Router(const char* name) { return Recording(Message(SetOf(d.Router().SocketO), name)); }

  services_test::LoopbackServer server;
  MenuDriver d{Packaged()};
  std::shared_ptr<ScriptedBattle> battle = std::make_shared<ScriptedBattle>(Str("scene_Picked"));
  std::shared_ptr<ScriptedAdService> service;
  Ref<AdmobManager> ads;
  Ref<CM::FeatureConfig> features;
  CM::FeatureConfig keptFeatures;
  shell_detail::RowNames::RecordAnswer<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData> account;
};

// The popup shows the map it was opened with; opened again with another map it comes to the front
// and keeps the first.
TEST_F(TrialMap, ShowsTheMapItWasOpenedWithAndKeepsIt) {
  Ref<C_LPopupTrialMap> popup = Open(TrialMapOf("scene_Ridge", 30), ModeType::TeamDeathMatchPVP);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->modeType, ModeType::TeamDeathMatchPVP);
  EXPECT_EQ(popup->txt_Title->GetText(), "scene_Ridge");
  EXPECT_EQ(popup->txt_LevelRequire->GetText(),
            CompositeFormat::Format(UITextContent::RequiresLevel(), {FormatArg("scene_Ridge"), 30}));
  Recording recreate = Router("LayerReCreate");
  Open(TrialMapOf("scene_Other", 40), ModeType::RankShoreHoldSolo);
  EXPECT_EQ(d.Layer<E_LPopupTrialMap>()->C_LPopupTrialMap, popup);
  EXPECT_EQ(popup->mapConfig->Name, "scene_Ridge");
  EXPECT_EQ(popup->modeType, ModeType::TeamDeathMatchPVP);
  EXPECT_EQ(recreate.Calls().size(), 1u);
}

// Too little energy asks to buy energy and never shows a video; with no trial videos left the
// out-of-videos dialog shows instead.
TEST_F(TrialMap, TheWatchButtonTestsEnergyThenTheVideosLeft) {
  features->E_LPopupEnergy = true;
  auto energy = d.Router().SocketI->GetEnergy->Call(false);
  ASSERT_TRUE(energy && energy->Data);
  Ref<CM::PVPConfig> pvp = ConfigDataHelper::GetPVPConfig();
  ASSERT_TRUE(pvp && pvp->ModeConfigs && !pvp->ModeConfigs->empty());
  Ref<CM::ModeConfig> mode = pvp->ModeConfigs->front();
  mode->Energy = std::max(mode->Energy, 2);
  service->SetRewardedAvailable(true);
  d.Advance(0.6f);
  Ref<C_LPopupTrialMap> popup = Open(TrialMapOf("scene_Ridge", 30), mode->ModeType);
  ASSERT_TRUE(popup);
  Recording confirm = Router("ShowPopupConfirmWithContentAction");
  Recording ok = Router("ShowPopupOk");
  energy->Data->Amount = mode->Energy - 1;
  account->Data->AccountInfo->NewMapAdRemain = 1;
  ASSERT_TRUE(popup->btn_WatchAds->Press());
  d.Settle();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], PopupContent::BuyEnergy());
  EXPECT_TRUE(service->TimesOf("show rewarded").empty());
  energy->Data->Amount = mode->Energy;
  account->Data->AccountInfo->NewMapAdRemain = 0;
  ASSERT_TRUE(popup->btn_WatchAds->Press());
  d.Settle();
  EXPECT_EQ(ok.Calls(), (std::vector<std::vector<std::string>>{{PopupContent::OutOfReroll().ValueOr("")}}));
  EXPECT_TRUE(service->TimesOf("show rewarded").empty());
}

// With one trial video left, a video buys the start on the map (here stopped by the map's missing
// package, so the popup stays): the count drops to none, the caption says to come back later and a
// second tap shows the out-of-videos dialog.
TEST_F(TrialMap, OneVideoBuysOneStart) {
  List<Ref<CM::MetaFile>> files = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(files && !files->empty());
  const std::string listed = files->front()->Name.ValueOr("");
  account->Data->AccountInfo->NewMapAdRemain = 1;
  service->SetRewardedAvailable(true);
  d.Advance(0.6f);
  Ref<C_LPopupTrialMap> popup = Open(TrialMapOf(listed, 30), ModeType::TeamDeathMatchPVP);
  ASSERT_TRUE(popup);
  Recording download = Router("ShowDownloadAssetBundleStatus");
  Recording ok = Router("ShowPopupOk");
  ASSERT_TRUE(popup->btn_WatchAds->Press());
  d.Settle();
  EXPECT_EQ(service->TimesOf("show rewarded").size(), 1u);
  EXPECT_EQ(account->Data->AccountInfo->NewMapAdRemain, 0);
  EXPECT_EQ(Reports(), 1u);
  EXPECT_EQ(popup->txt_AdBtn->GetText(), ButtonContent::ComeBack());
  ASSERT_EQ(download.Calls().size(), 1u);
  EXPECT_EQ(download.Calls()[0][0], listed);
  EXPECT_EQ(Config::PlayerData->PvPModeType, ModeType::TeamDeathMatchPVP);
  EXPECT_EQ(Config::PlayerData->PvpMapName, Str(listed));
  EXPECT_FALSE(Config::PlayerData->IsRandomMap);
  ASSERT_TRUE(popup->btn_WatchAds->Press());
  d.Settle();
  EXPECT_EQ(ok.Calls(), (std::vector<std::vector<std::string>>{{PopupContent::OutOfReroll().ValueOr("")}}));
  EXPECT_EQ(service->TimesOf("show rewarded").size(), 1u);
}

// The random entry starts on the battle's pick, marked as random; the start closes the popup and
// the map selection and opens the map loading.
TEST_F(TrialMap, TheRandomEntryStartsOnTheBattlesPick) {
  battle->randomMap = Str("scene_ShoreHold1");
  Ref<C_LPopupTrialMap> popup = Open(TrialMapOf("scene_Random", 1), ModeType::RankShoreHoldSolo);
  ASSERT_TRUE(popup);
  Recording match = Router("ShowMatchMaking");
  Recording hideSelect = Router("HideSelectMap");
  popup->StartButtonClicked();
  d.Settle();
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_ShoreHold1");
  EXPECT_TRUE(Config::PlayerData->IsRandomMap);
  EXPECT_EQ(match.Calls().size(), 1u);
  EXPECT_EQ(hideSelect.Calls().size(), 1u);
  EXPECT_FALSE(d.Layer<E_LPopupTrialMap>());
}

}  // namespace
}  // namespace ui_test
