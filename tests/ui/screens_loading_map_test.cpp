// The map loading screen opened from the menu on the engine's frame clock: it loads the player's
// map (the first map by name, another from its asset package), holds the new scene back until its
// progress counter has passed 1, shows tips meanwhile, and sends the player back to the main menu
// when the map cannot be loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_FileHelper.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/VMF_AssetBundleManager.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace M = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;

constexpr const char* kMapMarker = "MapLoaded";

void BuildMap(Scene&) { GameObject::Create(kMapMarker); }

// The screen's stage and the player's map when it closes (the main menu that opens next draws its
// battle panel on the current stage's map).
struct StageAtClose {
  Ref<C_LLoadingMap> screen;
  int32_t step = -1;
  Str map;
  void Closed() {
    step = screen->Step();
    map = Config::PlayerData->MapName;
  }
};

class LoadingMap : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    // The menu's battle panel has drawn its lists (and chosen the current stage's map) before a
    // test names its own map.
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    GameObject::Create("AssetBundles")->AddComponent<VMF_AssetBundleManager>();
    AssetFactories::RegisterScene("Maps.Test", &BuildMap);
  }

  // The tip titles the screen shows while it turns through its tips for 40 s, a tip a second, sorted.
  std::vector<std::string> TitlesShown(const Ref<C_LLoadingMap>& screen) {
    screen->showTime = 1;
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      d.Advance(1);
      std::string t = screen->titleTxt->GetText().ValueOr("");
      if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  }

  // Opens the screen through the router, with the template values set before its first frame.
  Ref<C_LLoadingMap> Open(float increment, float timing, bool load = true) {
    d.Command("ShowMatchMaking");
    Ref<E_LLoadingMap> layer = d.Layer<E_LLoadingMap>();
    EXPECT_TRUE(layer);
    if (!layer) return nullptr;
    Ref<C_LLoadingMap> screen = layer->C_LLoadingMap;
    screen->fakeIncreament = increment;
    screen->fakeTiming = timing;
    screen->IsLoadBattle = load;
    return screen;
  }

  static void WritePackage(const std::string& name, const std::string& manifest) {
    VMF_FileHelper::WriteTextToFile(Str(name), manifest);
  }

  static bool MapLoaded() { return static_cast<bool>(GameObject::Find(kMapMarker)); }

  MenuDriver d{Packaged()};
};

struct MapCase {
  const char* mapName;
  const char* storedName;
  const char* scene;
};

class LoadingMapScene : public LoadingMap, public ::testing::WithParamInterface<MapCase> {};

// The first map and a map the application carries by name, another map from its package: the bar in steps of 0.25 every
// 0.5 s at stage 5, and the scene only after the fifth wait (counter 1.25), not after the fourth (1.0).
TEST_P(LoadingMapScene, LoadsTheMapAfterTheCounterHasPassedOne) {
  const MapCase& c = GetParam();
  SceneManager::Register(C_LLoadingMap::kFirstMap, &BuildMap);
  SceneManager::Register("scene_ShoreHold3", &BuildMap);
  WritePackage("map_harbour", R"({"scenes": [{"name": "scene_Harbour", "builder": "Maps.Test"}]})");
  Config::PlayerData->MapName = Str(c.mapName);
  Ref<C_LLoadingMap> screen = Open(0.25f, 0.5f);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Step(), 0);
  std::vector<float> fills;
  d.Advance(0.25f);
  for (int wait = 0; wait < 5; ++wait) {
    ASSERT_FALSE(screen->IsDestroyed()) << "during wait " << wait + 1;
    fills.push_back(screen->loading->FillAmount());
    EXPECT_EQ(screen->Step(), 5);
    EXPECT_FALSE(MapLoaded()) << "during wait " << wait + 1;
    d.Advance(0.5f);
  }
  EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  EXPECT_TRUE(MapLoaded());
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), c.scene);
  EXPECT_EQ(Config::PlayerData->MapName, Str(c.storedName));
}

INSTANTIATE_TEST_SUITE_P(Maps, LoadingMapScene,
                         ::testing::Values(MapCase{"", "scene_ShoreHold1", "scene_ShoreHold1"},
                                           MapCase{"Map_Harbour", "Map_Harbour", "scene_Harbour"},
                                           MapCase{"scene_ShoreHold3", "scene_ShoreHold3", "scene_ShoreHold3"}));

// A map that cannot be loaded is reported: the main menu opens, the screen closes, the stage
// where it stopped is kept, and a package without a map is deleted for a fresh download.
TEST_F(LoadingMap, AMapThatCannotBeLoadedReturnsToTheMainMenu) {
  struct Case {
    const char* name;
    const char* mapName;
    const char* file;      // the package file's name
    const char* manifest;  // the package file written first, or none
    int32_t step;
    const char* storedName;
  };
  const Case cases[] = {
      {"no package file", "Map_Missing", "map_missing", nullptr, 4, "Map_Missing"},
      {"a package without a map", "Map_Empty", "map_empty", R"({"templates": []})", 4, "Map_Empty"},
      {"a package whose map has no builder", "Map_Broken", "map_broken",
       R"({"scenes": [{"name": "scene_Broken", "builder": "Maps.Nobody"}]})", 4, "Map_Broken"},
      {"the first map not built in", "", "", nullptr, 3, "scene_ShoreHold1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    if (c.manifest) WritePackage(c.file, c.manifest);
    Config::PlayerData->MapName = Str(c.mapName);
    Ref<C_LLoadingMap> screen = Open(0.25f, 0.5f);
    ASSERT_TRUE(screen);
    auto stage = std::make_shared<StageAtClose>(StageAtClose{screen, -1, Str()});
    screen->SocketO->HideThis->AddListener(VelmorFW::EventDriven::Bind<&StageAtClose::Closed>(stage));
    d.Advance(0.1f);
    EXPECT_EQ(stage->step, c.step);
    EXPECT_FALSE(d.Layer<E_LLoadingMap>());
    EXPECT_EQ(d.Top(), "E_LMainMenu");
    EXPECT_EQ(stage->map, Str(c.storedName));
    if (c.manifest) {
      EXPECT_FALSE(VMF_FileHelper::Exists(Str(c.file), true));
    }
    d.Advance(3);
    EXPECT_FALSE(MapLoaded());
  }
}

// The tips: the candidates of the stage's level, the big picture only with its tip, the whole list
// when the progress is past the levels, and the fixed text of the tutorial mode.
TEST_F(LoadingMap, ShowsTheTipsOfTheStageWhileItLoads) {
  List<Ref<M::Tips>> tips = ConfigDataHelper::GetListTips();
  ASSERT_TRUE(tips);
  tips->clear();
  tips->push_back(New<M::Tips>(22, Str("tip_big_title"), Str("tip_big_text")));
  tips->push_back(New<M::Tips>(5, Str("tip_five_title"), Str("tip_five_text")));
  Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(0);
  ASSERT_TRUE(stage && stage->FightConfig && stage->FightConfig->FightLevels);
  const int32_t levels = static_cast<int32_t>(stage->FightConfig->FightLevels->size());
  ASSERT_GE(levels, 1);
  struct Case {
    const char* name;
    ModeType mode;
    int32_t progress;
    std::vector<int32_t> levelTips;
    const char* title;
    const char* content;
    bool bigTip;
  };
  const Case cases[] = {
      {"the level's candidate", ModeType::DeathMatchPVP, 0, {1}, "tip_five_title", "tip_five_text", false},
      {"the big tip", ModeType::DeathMatchPVP, 0, {0}, "tip_big_title", "tip_big_text", true},
      {"a candidate past the list is clamped",
       ModeType::DeathMatchPVP,
       0,
       {7},
       "tip_five_title",
       "tip_five_text",
       false},
      {"the tutorial", ModeType::Tutorial, 0, {1}, "shared_Tips_Title_0", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    List<int32_t> levelTips = NewList<int32_t>();
    for (int32_t tip : c.levelTips) levelTips->push_back(tip);
    (*stage->FightConfig->FightLevels)[0]->Tips = levelTips;
    Config::PlayerData->ModeType = c.mode;
    Config::PlayerData->CurrentShoreHoldScore = 0;
    Config::PlayerData->CurrentShoreHoldProgress = c.progress;
    Ref<C_LLoadingMap> screen = Open(0.05f, 0.05f, false);
    ASSERT_TRUE(screen);
    screen->showTime = 2;
    d.Advance(0.1f);
    EXPECT_TRUE(screen->tipObj->ActiveSelf());
    EXPECT_FALSE(screen->ticketObj->ActiveSelf());
    const Str title = screen->titleTxt->GetText();
    EXPECT_EQ(title, UITextContent::GetI2(Str(c.title)));
    if (c.content) {
      EXPECT_EQ(screen->contentTxt->GetText(), UITextContent::GetI2(Str(c.content)));
    }
    EXPECT_EQ(screen->BigTip[0]->ActiveSelf(), c.bigTip);
    if (c.mode == ModeType::Tutorial) {
      EXPECT_FALSE(screen->iconImg->GetGameObject()->ActiveSelf());
    }
    // The rotation keeps to the candidates; the screen loads nothing.
    d.Advance(4.5f);
    EXPECT_EQ(screen->titleTxt->GetText(), title);
    EXPECT_EQ(screen->Step(), 0);
  }
  // Progress equal to the number of levels: any tip of the list.
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  Config::PlayerData->ModeType = ModeType::DeathMatchPVP;
  Config::PlayerData->CurrentShoreHoldProgress = levels;
  Ref<C_LLoadingMap> screen = Open(0.05f, 0.05f, false);
  ASSERT_TRUE(screen);
  const std::vector<std::string> seen = TitlesShown(screen);
  EXPECT_EQ(seen, (std::vector<std::string>{UITextContent::GetI2(Str("tip_big_title")).ValueOr(""),
                                            UITextContent::GetI2(Str("tip_five_title")).ValueOr("")}));
}

// The packaged campaign's stages name their tips by position in the packaged tips list: every
// position is one of the list's, and a stage's loading screen turns through all the tips it names.
TEST_F(LoadingMap, APackagedStageShowsEveryTipItNames) {
  const List<Ref<M::Tips>> tips = ConfigDataHelper::GetListTips();
  ASSERT_TRUE(tips && !tips->empty());
  Ref<M::ModeShoreHoldConfig> first;
  for (const Ref<M::ModeShoreHoldConfig>& episode : *ConfigDataHelper::GetShoreHoldConfig()) {
    ASSERT_TRUE(episode && episode->FightConfig && episode->FightConfig->FightLevels);
    if (!first) first = episode;
    for (const Ref<M::FightLevelConfig>& level : *episode->FightConfig->FightLevels)
      for (int32_t position : *level->Tips) {
        EXPECT_GE(position, 0) << episode->FightConfig->Name.ValueOr("");
        EXPECT_LT(position, static_cast<int32_t>(tips->size())) << episode->FightConfig->Name.ValueOr("");
      }
  }
  const List<int32_t>& named = (*first->FightConfig->FightLevels)[0]->Tips;
  std::vector<std::string> wanted;
  for (int32_t position : *named) wanted.push_back(UITextContent::GetI2((*tips)[position]->Title).ValueOr(""));
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  ASSERT_GE(wanted.size(), 2u) << "the stage names one tip only";
  Config::PlayerData->ModeType = ModeType::DeathMatchPVP;
  Config::PlayerData->CurrentShoreHoldScore = first->FightConfig->Score;
  Config::PlayerData->CurrentShoreHoldProgress = 0;
  Ref<C_LLoadingMap> screen = Open(0.05f, 0.05f, false);
  ASSERT_TRUE(screen);
  const std::vector<std::string> seen = TitlesShown(screen);
  EXPECT_EQ(seen, wanted);
}

// The player's equipped main-mode tickets take the tip panel's place, five at most; without one
// of them the tips show.
TEST_F(LoadingMap, ShowsUpToFiveEquippedMainModeTicketsInsteadOfTips) {
  using State = Korvane::ConfigData::Enums::TicketState;
  using Ticket = services_detail::CM::TicketInfo;
  GameObject::Create("Assets")->AddComponent<AssetsManager>();
  Templates::Register("Ticket/ticket_supply", [] { return GameObject::Create("ticket_supply"); });
  struct Case {
    const char* name;
    std::vector<Ticket> tickets;
    size_t shown;
  };
  const Case cases[] = {
      {"six equipped", std::vector<Ticket>(6, Ticket(2, 1, State::Equipped)), 5},
      {"none usable", {Ticket(2, 1, State::None), Ticket(2, 0, State::Equipped), Ticket(1, 3, State::Equipped)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    auto backpack = New<
        Korvane::API::SharedData::Models::Core::HttpResponse<Ref<services_detail::RS::GetBackpackItemsResponseData>>>();
    backpack->Data = New<services_detail::RS::GetBackpackItemsResponseData>();
    backpack->Data->TicketInfos = NewList<Ref<Ticket>>();
    for (const Ticket& t : c.tickets) backpack->Data->TicketInfos->push_back(New<Ticket>(t));
    {
      std::lock_guard lock(C_DataManager::StoreLock());
      C_DataManager::GetBackpackItemsResponseData = backpack;
    }
    Config::PlayerData->ModeType = ModeType::ShoreHold;
    Ref<C_LLoadingMap> screen = Open(0.05f, 0.05f, false);
    ASSERT_TRUE(screen);
    d.engine().Step();
    size_t shown = 0;
    for (const Ref<Transform>& slot : screen->ticketTransforms) shown += static_cast<size_t>(slot->ChildCount());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(screen->ticketObj->ActiveSelf(), c.shown > 0);
    EXPECT_EQ(screen->tipObj->ActiveSelf(), c.shown == 0);
  }
}

}  // namespace
}  // namespace ui_test
