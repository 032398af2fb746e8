// The map selection opened through the router on the packaged configuration, with its modes and
// maps set by each test: the mode entries, the cells behind the random entry, the map check at
// opening, a cell's press and video offer, and the start with its tests and the lobby host's
// find-match. The battle client and the realtime hub are the layers above: scripted at their seams.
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
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_FileHelper.h"
#include "services/ApiEnvelopes.h"
#include "services/SignalRHub.h"
#include "services/download/C_UserInfo.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/maps/MapPickers.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;
using VelmorFW::EventDriven::Bind;

// The realtime hub at its seam: a lobby of the given members (the host first) and what was sent.
class MapScriptedHub final : public SignalRHub {
 public:
  std::vector<std::string> members;
  std::vector<std::string> sent;
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
  std::vector<std::string> GetUserInLobby() const override { return members; }
  bool IsHost(const std::string& id) const override { return !members.empty() && members.front() == id; }
  void SetMapInRoom(const std::string& map) override { sent.push_back("map " + map); }
  void SendFindMatchRequest() override { sent.push_back("find"); }
};

Ref<CM::MapConfig> MapOf(const char* name, bool enable = true, int32_t level = 1, int32_t start = 0) {
  Ref<CM::MapConfig> m = New<CM::MapConfig>();
  m->Name = Str(name);
  m->Enable = enable;
  m->LevelRequire = level;
  m->StartRequire = start;
  m->Player = 4;
  m->Description = Str(std::string(name) + "_Description");
  return m;
}

Ref<CM::ModeConfig> ModeOf(ModeType type, std::vector<std::string> maps, bool enable = true, int32_t level = 1) {
  Ref<CM::ModeConfig> m = New<CM::ModeConfig>();
  m->ModeType = type;
  m->Enable = enable;
  m->LevelRequire = level;
  m->Name = Str("mode_" + std::to_string(static_cast<int>(type)));
  m->Energy = 2;
  m->LifeTime = NewMap<Str, int32_t>();
  for (const std::string& map : maps) m->LifeTime->Set(Str(map), 300);
  m->MaxLevel = NewMap<Str, int32_t>();
  m->TrialMap = NewMap<Str, bool>();
  m->MaxPlayer = NewMap<Str, int32_t>();
  return m;
}

class SelectMap : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    IBattleClient::Install(battle);
    pvp = ConfigDataHelper::GetPVPConfig();
    maps = ConfigDataHelper::GetAllMapConfig();
    ASSERT_TRUE(pvp && maps);
    keptModes = pvp->ModeConfigs;
    keptMaps.assign(maps->begin(), maps->end());
    features = ConfigDataHelper::GetFeatureConfig();
    ASSERT_TRUE(features);
    keptFeatures = *features;
    maps->assign({MapOf("scene_Harbor"), MapOf("scene_Ridge", true, 30), MapOf("scene_Dunes", true, 1, 5),
                  MapOf("scene_Reef", false), MapOf("scene_Delta")});
    pvp->ModeConfigs = NewList<Ref<CM::ModeConfig>>(
        {ModeOf(ModeType::RankShoreHoldSolo, {"scene_Harbor", "scene_Ridge", "scene_Dunes", "scene_Reef"}),
         ModeOf(ModeType::TeamDeathMatchPVP, {"scene_Delta"}), ModeOf(ModeType::SoloWithFriend, {}),
         ModeOf(ModeType::RankShoreHoldSolo, {"scene_Harbor"})});
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    player->AccountLevel = 10;
    player->ShoreHoldStart = 0;
    player->PvPModeType = ModeType::RankShoreHoldSolo;
    player->IsRandomMap = true;
    player->IsUnlimitEnery = false;
    player->PvpMapName = Str("");
    player->MapName = Str("");
    player->AccountID = Str("me");
  }
  void TearDown() override {
    d.Command("HideAllLayer");
    d.Settle();
    pvp->ModeConfigs = keptModes;
    maps->assign(keptMaps.begin(), keptMaps.end());
    *features = keptFeatures;
    IBattleClient::Install(nullptr);
    SignalRHub::Install(nullptr);
  }

  Ref<C_LSelectMap> Open() {
    d.Stack().SetLastLayer(Str(""));
    d.Command("ShowSelectMap");
    d.Settle();
    Ref<E_LSelectMap> layer = d.Layer<E_LSelectMap>();
    EXPECT_TRUE(layer && layer->C_LSelectMap);
    return layer ? layer->C_LSelectMap : nullptr;
  }

  // The names of the shown cells, in order.
  static std::vector<std::string> Shown(const Ref<C_LSelectMap>& screen) {
    std::vector<std::string> names;
    for (const Ref<MapItem>& cell : screen->MapItems)
      if (cell->GetGameObject()->ActiveSelf() && cell->mapConfig) names.push_back(cell->mapConfig->Name.ValueOr(""));
    return names;
  }

  static Ref<MapItem> Cell(const Ref<C_LSelectMap>& screen, const char* name) {
    for (const Ref<MapItem>& cell : screen->MapItems)
      if (cell->GetGameObject()->ActiveSelf() && cell->mapConfig && cell->mapConfig->Name == name) return cell;
    ADD_FAILURE() << "no cell " << name;
    return nullptr;
  }

  Recording Router(const char* name) { return Recording(Message(SetOf(d.Router().SocketO), name)); }

  MenuDriver d{Packaged()};
  std::shared_ptr<ScriptedBattle> battle = std::make_shared<ScriptedBattle>();
  Ref<CM::PVPConfig> pvp;
  List<Ref<CM::MapConfig>> maps;
  List<Ref<CM::ModeConfig>> keptModes;
  std::vector<Ref<CM::MapConfig>> keptMaps;
  Ref<CM::FeatureConfig> features;
  CM::FeatureConfig keptFeatures;
};

// The modes as entries (beyond the list hidden, only the first entry of the player's mode on, the
// levels' locks); the cells: the random entry first, then the mode's maps, a map above its
// highest level hidden, the cells beyond the maps hidden; the random map is the battle's pick.
TEST_F(SelectMap, OpensWithTheModesAndTheMapsOfThePlayersMode) {
  pvp->ModeConfigs->at(3)->LevelRequire = 20;
  pvp->ModeConfigs->at(0)->MaxLevel->Set(Str("scene_Dunes"), 9);
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->listModeItem.size(), 4u);
  std::vector<bool> on, locked;
  for (const Ref<ModeItem>& entry : screen->listModeItem) {
    EXPECT_TRUE(entry->GetGameObject()->ActiveSelf());
    on.push_back(entry->myToggle->IsOn());
    locked.push_back(entry->lockObj->ActiveSelf());
  }
  EXPECT_EQ(on, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(locked, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(screen->listModeItem[3]->myToggle->interactable);
  EXPECT_EQ(Shown(screen), (std::vector<std::string>{"scene_Random", "scene_Harbor", "scene_Ridge", "scene_Reef"}));
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_Harbor");
  EXPECT_TRUE(Config::PlayerData->IsRandomMap);
  // The level lock shows on the cell, with the requirement in place of the player count.
  Ref<MapItem> ridge = Cell(screen, "scene_Ridge");
  ASSERT_TRUE(ridge);
  EXPECT_TRUE(ridge->lockObj->ActiveSelf());
  EXPECT_FALSE(ridge->myToggle->interactable);
  EXPECT_NE(ridge->levelTxt->GetText().ValueOr("").find(": 30"), std::string::npos);
  Ref<MapItem> random = Cell(screen, "scene_Random");
  ASSERT_TRUE(random);
  EXPECT_EQ(random->levelTxt->GetText(), "");
  EXPECT_FALSE(random->friendImage->Enabled());
  EXPECT_TRUE(random->myToggle->IsOn());

  // Another mode refills the cells; a mode without maps leaves them as they were.
  screen->listModeItem[1]->OnPress();
  EXPECT_EQ(Shown(screen), (std::vector<std::string>{"scene_Random", "scene_Delta"}));
  EXPECT_EQ(screen->modeType, ModeType::TeamDeathMatchPVP);
  battle->randomMap = Str("scene_Elsewhere");
  Config::PlayerData->SetPvpMapName(Str("scene_Delta"));
  screen->listModeItem[2]->OnPress();
  EXPECT_EQ(Shown(screen), (std::vector<std::string>{"scene_Random", "scene_Delta"}));
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_Delta");
}

// Only the first cells of the template are filled: with two cells and five maps, the random
// entry and the first map.
TEST_F(SelectMap, FillsOnlyTheCellsThereAre) {
  pvp->ModeConfigs->at(0)->LifeTime->Set(Str("scene_Delta"), 1);
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  for (size_t i = 2; i < screen->MapItems.size(); ++i) screen->MapItems[i]->GetGameObject()->SetActive(false);
  screen->MapItems.resize(2);
  screen->ChooseModeAndMap(ModeType::RankShoreHoldSolo, 0);
  EXPECT_EQ(Shown(screen), (std::vector<std::string>{"scene_Random", "scene_Harbor"}));
}

// The opening's map check: a current map the player cannot use goes back to the first map, unless
// it is the first map; a usable map and a name not in the list stay.
TEST_F(SelectMap, OpeningReplacesAnUnusableCurrentMap) {
  struct Case {
    const char* map;
    int32_t level;
    const char* kept;
  };
  const Case cases[] = {
      {"scene_Ridge", 10, "scene_Harbor"},  // above the level
      {"scene_Dunes", 10, "scene_Harbor"},  // above the start count
      {"scene_Reef", 10, "scene_Harbor"},   // disabled
      {"scene_Delta", 10, "scene_Delta"},   // usable
      {"scene_Harbor", 0, "scene_Harbor"},  // locked, but the first map
      {"scene_Gone", 10, "scene_Gone"},     // not listed
  };
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Config::PlayerData->AccountLevel = c.level;
    Config::PlayerData->MapName = Str(c.map);
    Config::PlayerData->PvpMapName = Str(c.map);
    screen->ValidateMap();
    EXPECT_EQ(Config::PlayerData->MapName, Str(c.kept));
  }
}

// Takes the map and mode a cell offers to try.
struct TrialCatcher {
  Ref<CM::MapConfig> map;
  ModeType mode = ModeType::DeathMatchPVE;
  void Take(Ref<CM::MapConfig> m, ModeType t) {
    map = std::move(m);
    mode = t;
  }
};

// A cell's press: an open map is chosen (the random entry through the battle's pick), a disabled
// one is "coming soon", a locked one with a video left offers the trial, else says what it lacks.
TEST_F(SelectMap, ACellsPressChoosesOrExplains) {
  features->E_LPopupTrialMap = true;
  pvp->ModeConfigs->at(0)->LifeTime->Set(Str("scene_Delta"), 1);
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  Recording ok = Router("ShowPopupOk");
  Recording trial = Router("ShowPopupTrialMap");

  Cell(screen, "scene_Delta")->OnPress();
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_Delta");
  EXPECT_FALSE(Config::PlayerData->IsRandomMap);
  battle->randomMap = Str("scene_Picked");
  Cell(screen, "scene_Random")->OnPress();
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_Picked");
  EXPECT_TRUE(Config::PlayerData->IsRandomMap);

  Cell(screen, "scene_Reef")->OnPress();
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], CompositeFormat::Format(UITextContent::ComingSoon(), {FormatArg("scene_Reef")}));

  account->Data->AccountInfo->NewMapAdRemain = 1;
  screen->ChooseModeAndMap(ModeType::RankShoreHoldSolo, 0);
  Ref<MapItem> ridge = Cell(screen, "scene_Ridge");
  EXPECT_TRUE(ridge->btn_WatchAds->GetGameObject()->ActiveSelf());
  TrialCatcher offered;
  screen->SocketO->ShowPopupTrialMap->AddListener(Bind<&TrialCatcher::Take>(&offered));
  ridge->OnPress();
  ASSERT_EQ(trial.Calls().size(), 1u);
  ASSERT_TRUE(offered.map);
  EXPECT_EQ(offered.map->Name, "scene_Ridge");
  EXPECT_EQ(offered.mode, ModeType::RankShoreHoldSolo);

  account->Data->AccountInfo->NewMapAdRemain = 0;
  screen->ChooseModeAndMap(ModeType::RankShoreHoldSolo, 0);
  ridge = Cell(screen, "scene_Ridge");
  EXPECT_FALSE(ridge->btn_WatchAds->GetGameObject()->ActiveSelf());
  ridge->OnPress();
  Cell(screen, "scene_Dunes")->OnPress();
  ASSERT_EQ(ok.Calls().size(), 3u);
  EXPECT_EQ(ok.Calls()[1][0], CompositeFormat::Format(UITextContent::RequiresLevel(), {FormatArg("scene_Ridge"), 30}));
  EXPECT_EQ(ok.Calls()[2][0], CompositeFormat::Format(UITextContent::RequiresStart(), {FormatArg("scene_Dunes"), 5}));
  EXPECT_EQ(trial.Calls().size(), 1u);
}

// The video offer asks to buy energy when the energy falls short, and says none are left when the
// account has no trial videos; neither shows a video.
TEST_F(SelectMap, TheVideoOfferTestsEnergyThenTheVideosLeft) {
  features->E_LPopupEnergy = true;
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  auto energy = d.Router().SocketI->GetEnergy->Call(false);
  auto account = d.Router().SocketI->GetAccount->Call();
  ASSERT_TRUE(energy && energy->Data && account && account->Data && account->Data->AccountInfo);
  Recording confirm = Router("ShowPopupConfirmWithContentAction");
  Recording ok = Router("ShowPopupOk");
  Ref<MapItem> ridge = Cell(screen, "scene_Ridge");
  energy->Data->Amount = 1;
  ridge->WatchAdsClicked();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], PopupContent::BuyEnergy());
  EXPECT_TRUE(ok.Calls().empty());
  energy->Data->Amount = 2;
  account->Data->AccountInfo->NewMapAdRemain = 0;
  ridge->WatchAdsClicked();
  EXPECT_EQ(confirm.Calls().size(), 1u);
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::OutOfReroll());
}

// The start: short energy asks to buy energy; a disabled mode or one above the level is refused;
// a missing map package opens the download status with the start as its retry; a good start sets
// the rank stage of the map, opens the map loading and closes the screen.
TEST_F(SelectMap, StartTestsEnergyModeAndPackagesBeforeTheMatch) {
  features->E_LPopupEnergy = true;
  List<Ref<CM::MetaFile>> files = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(files && !files->empty());
  const std::string listed = files->front()->Name.ValueOr("");
  auto energy = d.Router().SocketI->GetEnergy->Call(false);
  ASSERT_TRUE(energy && energy->Data);
  struct Case {
    const char* name;
    int32_t energy;
    bool modeEnabled;
    std::string map;
    size_t confirms, refusals, downloads, matches;
  };
  const Case cases[] = {
      {"short of energy", 1, true, "scene_Harbor", 1, 0, 0, 0},
      {"a disabled mode", 5, false, "scene_Harbor", 0, 1, 0, 0},
      {"a package not downloaded", 5, true, listed, 0, 0, 1, 0},
      {"a built-in map", 5, true, "scene_Harbor", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    energy->Data->Amount = c.energy;
    pvp->ModeConfigs->at(0)->Enable = c.modeEnabled;
    battle->randomMap = Str(c.map);
    battle->stages.clear();
    Recording confirm = Router("ShowPopupConfirmWithContentAction");
    Recording ok = Router("ShowPopupOk");
    Recording download = Router("ShowDownloadAssetBundleStatus");
    Recording match = Router("ShowMatchMaking");
    Ref<C_LSelectMap> screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(d.Press("Start"));
    d.Settle();
    EXPECT_EQ(confirm.Calls().size(), c.confirms);
    EXPECT_EQ(ok.Calls().size(), c.refusals);
    EXPECT_EQ(download.Calls().size(), c.downloads);
    EXPECT_EQ(match.Calls().size(), c.matches);
    EXPECT_EQ(!d.Layer<E_LSelectMap>(), c.matches == 1);
    if (c.downloads) {
      EXPECT_EQ(download.Calls()[0][0], listed);
      EXPECT_EQ(download.Calls()[0][1], "true");
    }
    if (c.matches) {
      EXPECT_EQ(battle->stages.size(), 1u);
      EXPECT_EQ(Config::PlayerData->ModeType, ModeType::RankShoreHoldSolo);
      EXPECT_EQ(Config::PlayerData->MapName, Str(c.map));
    }
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// Takes the retry action the start hands to the download screen.
struct RetryCatcher {
  Action retry;
  Str name;
  void Take(Str package, bool, Action action) {
    name = package;
    retry = std::move(action);
  }
};

// A package on disk is ready unless its manifest entry asks for a download check, which only the
// downloaded list's matching version passes; the retry handed to the download screen runs the
// start again, and once the package is there the match begins.
TEST_F(SelectMap, TheDownloadsRetryStartsAgainOnceThePackageIsThere) {
  List<Ref<CM::MetaFile>> files = ConfigDataHelper::GetMetaFiles();
  ASSERT_TRUE(files);
  Ref<CM::MetaFile> plain, checked;
  for (const Ref<CM::MetaFile>& f : *files) (f->UnlockDownload ? checked : plain) = f;
  ASSERT_TRUE(plain && checked);
  VMF_FileHelper::WriteTextToFile(checked->Name, "pack");
  EXPECT_FALSE(AssetBundleCheck::IsReady(checked->Name, nullptr, true));
  auto listed = NewList<Ref<MetaFileInfo>>({New<MetaFileInfo>(checked->Name, checked->Version)});
  EXPECT_TRUE(AssetBundleCheck::IsReady(checked->Name, listed, true));
  auto older = NewList<Ref<MetaFileInfo>>({New<MetaFileInfo>(checked->Name, checked->Version - 1)});
  EXPECT_FALSE(AssetBundleCheck::IsReady(checked->Name, older, true));

  battle->randomMap = plain->Name;
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  RetryCatcher catcher;
  screen->SocketO->ShowDownloadAssetBundleStatus->AddListener(Bind<&RetryCatcher::Take>(&catcher));
  Recording match = Router("ShowMatchMaking");
  screen->StartButtonClicked();
  ASSERT_TRUE(catcher.retry);
  EXPECT_EQ(catcher.name, plain->Name);
  EXPECT_TRUE(match.Calls().empty());
  VMF_FileHelper::WriteTextToFile(plain->Name, "pack");
  catcher.retry();
  d.Settle();
  EXPECT_EQ(match.Calls().size(), 1u);
  for (const Ref<CM::MetaFile>& f : {plain, checked}) VMF_FileHelper::DeleteFile(f->Name);
}

// In a lobby of two the host's start asks the hub to find the match and opens nothing; the host's
// map changes reach the lobby; a member or a lobby of one starts on its own.
TEST_F(SelectMap, TheLobbyHostFindsTheMatchThroughTheHub) {
  auto hub = std::make_shared<MapScriptedHub>();
  SignalRHub::Install(hub);
  struct Case {
    const char* name;
    std::vector<std::string> members;
    std::vector<std::string> sent;
    size_t matches;
  };
  const Case cases[] = {
      {"the host of two", {"me", "p2"}, {"map scene_Harbor", "find"}, 0},
      {"a member", {"p2", "me"}, {}, 1},
      {"alone", {"me"}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->members = c.members;
    hub->sent.clear();
    Recording match = Router("ShowMatchMaking");
    Ref<C_LSelectMap> screen = Open();
    ASSERT_TRUE(screen);
    hub->sent.clear();
    Config::PlayerData->SetPvpMapName(Str("scene_Harbor"));
    screen->StartButtonClicked();
    d.Settle();
    // The start's own choice of mode and map is a map change too.
    std::vector<std::string> sent = hub->sent;
    sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(match.Calls().size(), c.matches);
    EXPECT_EQ(static_cast<bool>(d.Layer<E_LSelectMap>()), c.matches == 0);
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// Shown again while open, the screen comes to the front and is announced again, with no second
// back entry on the top bar.
TEST_F(SelectMap, ReopeningBringsItToTheFront) {
  Ref<C_LSelectMap> screen = Open();
  ASSERT_TRUE(screen);
  Recording recreate = Router("LayerReCreate");
  Recording create = Router("LayerCreate");
  d.Command("ShowSelectMap");
  d.Settle();
  EXPECT_EQ(d.Layer<E_LSelectMap>()->C_LSelectMap, screen);
  EXPECT_EQ(recreate.Calls().size(), 1u);
  EXPECT_TRUE(create.Calls().empty());
  d.Command("HideSelectMap");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LSelectMap>());
}

// The mode switch: each choice is published with its caption and its selected look, and closes an
// open list; any value but 1 and 2 is the sniper mode.
TEST_F(SelectMap, TheModeSwitchPublishesEachChoiceAndClosesTheList) {
  Ref<UIDropDown> drop = GameObject::Create("ModeSwitch")->AddComponent<UIDropDown>();
  drop->modeText = RectTransform::Create("Caption")->AddComponent<Text>();
  std::vector<Ref<GameObject>> looks;
  for (const char* name :
       {"SniperDefault", "SniperSelect", "ShoreHoldDefault", "ShoreHoldSelect", "HuntingDefault", "HuntingSelect"})
    looks.push_back(GameObject::Create(name));
  drop->SniperDefaultObj = looks[0];
  drop->SniperSelectObj = looks[1];
  drop->ShoreHoldDefaultObj = looks[2];
  drop->ShoreHoldSelectObj = looks[3];
  drop->HuntingDefaultObj = looks[4];
  drop->HuntingSelectObj = looks[5];
  drop->templateObject = GameObject::Create("List");
  drop->effectObject = GameObject::Create("Effect");
  struct MapHeard {
    std::vector<int32_t> values;
    void Take(int32_t v) { values.push_back(v); }
  } heard;
  drop->onValueChanged.AddListener(VelmorFW::EventDriven::Bind<&MapHeard::Take>(&heard));
  struct Case {
    int32_t set, value;
    const char* caption;
  };
  for (Case c : {Case{1, 1, "SHOREHOLD"}, Case{2, 2, "HUNTING"}, Case{5, 0, "SNIPER"}, Case{-1, 0, "SNIPER"}}) {
    drop->templateObject->SetActive(true);
    drop->effectObject->SetActive(false);
    drop->SetValue(c.set);
    EXPECT_EQ(drop->value, c.value) << c.set;
    EXPECT_EQ(drop->modeText->GetText(), Str(c.caption)) << c.set;
    ASSERT_FALSE(heard.values.empty());
    EXPECT_EQ(heard.values.back(), c.value) << c.set;
    for (int32_t mode = 0; mode < 3; ++mode) {
      EXPECT_EQ(looks[2 * mode]->ActiveSelf(), mode != c.value) << c.set << " " << mode;
      EXPECT_EQ(looks[2 * mode + 1]->ActiveSelf(), mode == c.value) << c.set << " " << mode;
    }
    EXPECT_TRUE(drop->effectObject->ActiveSelf()) << c.set;
  }
  // Opening a closed list hides the effect; a closed list does not close again.
  drop->templateObject->SetActive(false);
  drop->ShowClicked();
  EXPECT_FALSE(drop->effectObject->ActiveSelf());
  drop->CloseClicked();
  EXPECT_FALSE(drop->effectObject->ActiveSelf());
  EXPECT_EQ(heard.values.size(), 4u);
}

// What the pickers publish, as text.
struct MapHeard {
  std::vector<std::string> said;
  void Popup(Str text) { said.push_back("ok " + text.ValueOr("")); }
  void Group(Ref<CM::ModeGroupConfig> group) { said.push_back("group " + (group ? group->Name.ValueOr("") : "none")); }
  void Mode(ModeType mode, int32_t index) {
    said.push_back("mode " + std::to_string(static_cast<int>(mode)) + " " + std::to_string(index));
  }
  void Campaign(Ref<CM::CampaignConfig> stage, int32_t index, bool open) {
    said.push_back(std::string("campaign ") + (stage ? "stage" : "none") + " " + std::to_string(index) + " " +
                   (open ? "open" : "locked"));
  }
  void Changed() { said.push_back("changed"); }
};

// A component on an object that stays inactive until its fields are set, so that its Awake sees
// them.
template <class C>
Ref<C> Inactive(const char* name, Ref<GameObject>& object) {
  object = GameObject::Create(name);
  object->SetActive(false);
  return object->AddComponent<C>();
}

Ref<Text> Label(const char* name) { return RectTransform::Create(name)->AddComponent<Text>(); }

// A mode entry's press announces the campaign stage it stands for with its position; the entry
// of the player's own mode announces none.
TEST_F(SelectMap, AModeEntrysPressAnnouncesItsCampaignStage) {
  Ref<GameObject> list = GameObject::Create("Modes");
  MapHeard heard;
  std::vector<Ref<ModeItem>> entries;
  for (bool special : {false, true}) {
    Ref<GameObject> g;
    Ref<ModeItem> entry = Inactive<ModeItem>("Mode", g);
    g->GetTransform()->SetParent(list->GetTransform());
    entry->isSpecialMode = special;
    entry->SocketO_ChooseModeAndMap.AddListener(Bind<&MapHeard::Mode>(&heard));
    entry->SocketO_ShowCampaignInfo.AddListener(Bind<&MapHeard::Campaign>(&heard));
    g->SetActive(true);
    entries.push_back(entry);
  }
  entries[0]->SetModeInfo(Str("Duo"), Str(""), false, 1, false, ModeType::TeamDeathMatchPVP, Str("scene_Delta"), 2);
  entries[0]->SetCampaign(New<CM::CampaignConfig>(), true);
  entries[0]->OnPress();
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_Delta");
  entries[1]->OnPress();
  EXPECT_EQ(heard.said, (std::vector<std::string>{"mode 4 0", "campaign stage 0 open", "campaign none 0 locked"}));
  EXPECT_EQ(Config::PlayerData->MapName, "scene_Harbor");  // the battle's random pick
}

// A mode group's press by its locks: the administrator's lock says coming soon, the level's the
// level it needs, an open group is announced; its background is plain only while it is chosen.
TEST_F(SelectMap, AModeGroupsPressFollowsItsLocks) {
  struct Case {
    bool levelLock, adminLock;
    std::string said;
  };
  const Str name("Squads");
  const Case cases[] = {
      {false, false, "group Squads"},
      {true, false,
       "ok " + CompositeFormat::Format(UITextContent::RequiresLevel(), {FormatArg(name), FormatArg(12)}).ValueOr("")},
      {true, true, "ok " + CompositeFormat::Format(UITextContent::ComingSoon(), {FormatArg(name)}).ValueOr("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Ref<GameObject> g;
    Ref<ModeGroupItem> item = Inactive<ModeGroupItem>("Group", g);
    item->nameTxt = Label("Name");
    item->levelTxt = Label("Description");
    item->lockObj = GameObject::Create("Lock");
    item->backgroundImg = RectTransform::Create("Background")->AddComponent<Image>();
    item->noneMaterial = std::make_shared<Material>(nullptr, "Grey");
    item->myToggle = g->AddComponent<Toggle>();
    g->SetActive(true);
    MapHeard heard;
    item->SocketO_ShowPopupOk.AddListener(Bind<&MapHeard::Popup>(&heard));
    item->SocketO_ChooseModeGroup.AddListener(Bind<&MapHeard::Group>(&heard));
    Ref<CM::ModeGroupConfig> group = New<CM::ModeGroupConfig>();
    group->Name = name;
    item->SetModeInfo(name, Str("Play as a team"), c.levelLock, 12, c.adminLock, ModeType::TeamDeathMatchPVP, Str(""),
                      group);
    EXPECT_EQ(item->lockObj->ActiveSelf(), c.levelLock || c.adminLock);
    EXPECT_EQ(item->levelTxt->GetText(), Str("Play as a team"));
    EXPECT_EQ(item->backgroundImg->material, item->noneMaterial);
    item->myToggle->SetIsOn(true);
    EXPECT_EQ(item->backgroundImg->material, nullptr);
    item->OnPress();
    EXPECT_EQ(heard.said, std::vector<std::string>{c.said});
    GameObject::Destroy(g);
  }
}

// The chosen mode and map's summary: a map the mode does not offer is replaced by a random one
// ("?" players); a chosen map shows its room size; it follows the player data's changes while it
// exists and, gone, leaves the other listeners of those changes in place.
TEST_F(SelectMap, TheModeAndMapSummaryFollowsThePlayersChoice) {
  pvp->ModeConfigs->at(0)->MaxPlayer->Set(Str("scene_Ridge"), 6);
  pvp->ModeConfigs->at(0)->LevelRequire = 7;
  Config::PlayerData->IsRandomMap = false;
  Config::PlayerData->PvpMapName = Str("scene_Ridge");
  Ref<GameObject> g;
  Ref<PVPMapItem> item = Inactive<PVPMapItem>("Summary", g);
  item->modeTxt = Label("Mode");
  item->mapTxt = Label("Map");
  item->playerTxt = Label("Players");
  item->levelRequireTxt = Label("Level");
  item->energyTxt = Label("Energy");
  item->modeIcon = RectTransform::Create("Icon")->AddComponent<Image>();
  g->SetActive(true);
  d.Settle();
  EXPECT_TRUE(Config::PlayerData->IsRandomMap);
  EXPECT_EQ(Config::PlayerData->PvpMapName, "scene_Harbor");
  EXPECT_EQ(item->playerTxt->GetText(), Str("?"));
  EXPECT_EQ(item->mapTxt->GetText(), MapPickers::GetI2(Str("scene_Random")));
  EXPECT_EQ(item->energyTxt->GetText(), Str("2"));
  EXPECT_NE(item->levelRequireTxt->GetText().ValueOr("").find(": 7"), std::string::npos);

  MapHeard other;
  Config::PlayerData->MapChanged.AddListener(Bind<&MapHeard::Changed>(&other));
  Config::PlayerData->IsRandomMap = false;
  Config::PlayerData->SetPvpMapName(Str("scene_Ridge"));
  EXPECT_EQ(item->playerTxt->GetText(), Str("6"));
  EXPECT_EQ(item->mapTxt->GetText(), MapPickers::GetI2(Str("scene_Ridge")));

  Ref<Text> players = item->playerTxt;
  GameObject::Destroy(g);
  d.Settle();
  Config::PlayerData->IsRandomMap = true;
  Config::PlayerData->SetPvpMapName(Str("scene_Harbor"));
  EXPECT_EQ(other.said.size(), 2u);
  EXPECT_EQ(players->GetText(), Str("6"));
  Config::PlayerData->MapChanged.RemoveListener(Bind<&MapHeard::Changed>(&other));
}

// The world map's switch: below the first rank stage's level the campaign is always chosen and
// the rank side stays shut; from that level the player's mode decides.
TEST_F(SelectMap, TheWorldMapSwitchOpensTheRankSideFromItsLevel) {
  List<Ref<CM::ModeShoreHoldConfig>> ranks = ConfigDataHelper::GetShoreHoldRankConfig();
  ASSERT_TRUE(ranks && !ranks->empty() && ranks->front()->FightConfig && ranks->front()->FightConfig->Range);
  const int32_t need = ranks->front()->FightConfig->Range->Min;
  struct Case {
    int32_t level;
    ModeType mode;
    bool locked, rank;
  };
  const Case cases[] = {
      {need - 1, ModeType::RankShoreHoldSolo, true, false},
      {need, ModeType::RankShoreHoldSolo, false, true},
      {need, ModeType::ShoreHold, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Config::PlayerData->AccountLevel = c.level;
    Config::PlayerData->ChooseMode(c.mode, 0);
    Ref<GameObject> g;
    Ref<SelectModeWorldMap> sw = Inactive<SelectModeWorldMap>("WorldMapMode", g);
    sw->campaignToggle = GameObject::Create("Campaign")->AddComponent<Toggle>();
    sw->rankToggle = GameObject::Create("Rank")->AddComponent<Toggle>();
    sw->campaignToggle->SetIsOn(true);
    sw->campaignBGImage = RectTransform::Create("CampaignBG")->AddComponent<Image>();
    sw->rankBGImage = RectTransform::Create("RankBG")->AddComponent<Image>();
    sw->LevelRequied = Label("Level");
    sw->lockPanel = GameObject::Create("Lock");
    sw->selectColor = Color::Yellow();
    sw->deselectColor = Color::Black();
    Config::PlayerData->ChooseMode(c.mode, 0);
    g->SetActive(true);
    EXPECT_EQ(sw->lockPanel->ActiveSelf(), c.locked);
    EXPECT_EQ(sw->rankToggle->interactable, !c.locked);
    EXPECT_TRUE(sw->campaignToggle->interactable);
    EXPECT_EQ(sw->rankToggle->IsOn(), c.rank);
    EXPECT_EQ(sw->campaignToggle->IsOn(), !c.rank);
    EXPECT_EQ(Config::PlayerData->ModeType, c.rank ? ModeType::RankShoreHoldSolo : ModeType::ShoreHold);
    EXPECT_EQ(sw->rankBGImage->color, c.rank ? Color::Yellow() : Color::Black());
    EXPECT_EQ(sw->campaignBGImage->color, c.rank ? Color::Black() : Color::Yellow());
    if (c.locked) {
      EXPECT_EQ(sw->LevelRequied->GetText(), Str(std::to_string(need)));
    }
    GameObject::Destroy(g);
  }
}

}  // namespace
}  // namespace ui_test
