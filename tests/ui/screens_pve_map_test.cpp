// The PvE region panel, opened as a layer (no command opens it) on regions each test sets: the
// region on show, the places made from their house types, the place chosen before opening the
// detail panel at once, a place's press, and the router's HidePVE; and the hunting panel's and the
// campaign node map's nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/gen/battle_maps.h"
#include "config/gen/root.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignNodeMap.h"
#include "ui/screens/maps/PveMap.h"
#include "ui/shell/InputHelpers.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;

Ref<CM::ShoreHoldConfig> Place(int32_t id, uint8_t house, const char* map, int32_t level = 1, bool enable = true) {
  Ref<CM::ShoreHoldConfig> p = New<CM::ShoreHoldConfig>();
  p->ID = id;
  p->HouseType = house;
  p->MapName = Str(map);
  p->Name = Str(std::string("place ") + std::to_string(id));
  p->LevelUnlock = level;
  p->Enable = enable;
  p->ModeType = ModeType::ShoreHold;
  p->Position = New<CM::Vector3D>(10.0f * static_cast<float>(id), 5, 0);
  return p;
}

Ref<CM::RegionConfig> Region(int32_t id, int32_t unlock, std::vector<Ref<CM::ShoreHoldConfig>> places) {
  Ref<CM::RegionConfig> r = New<CM::RegionConfig>();
  r->ID = id;
  r->LevelUnlock = unlock;
  r->ShoreHolds = NewList<Ref<CM::ShoreHoldConfig>>();
  r->ShoreHolds->assign(places.begin(), places.end());
  r->HuntingConfigs = NewList<Ref<CM::HuntingConfig>>();
  return r;
}

class PveRegions : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Settle();
    config = ConfigDataHelper::GetGameConfig();
    ASSERT_TRUE(config);
    kept = config->RegionConfigs;
    config->RegionConfigs = NewList<Ref<CM::RegionConfig>>(
        {Region(1, 1, {Place(1, 0, "scene_A"), Place(2, 1, "scene_B", 8)}), Region(2, 5, {Place(3, 2, "scene_C")}),
         Region(3, 9, {Place(4, 0, "scene_D", 1, false)})});
    Config::PlayerData->AccountLevel = 3;
    Config::PlayerData->RegionId = 7;
    Config::PlayerData->PvMId = 0;
  }
  void TearDown() override { config->RegionConfigs = kept; }

  Ref<C_LPVE> Open() {
    d.Router().SocketI->ShowLayer->Call(Str("E_LPVE"));
    d.Settle();
    Ref<E_LPVE> layer = d.Layer<E_LPVE>();
    EXPECT_TRUE(layer && layer->C_LPVE);
    return layer ? layer->C_LPVE : nullptr;
  }

  MenuDriver d{Packaged()};
  Ref<Korvane::ConfigData::GameConfig> config;
  List<Ref<CM::RegionConfig>> kept;
};

// Only the first region still to be opened up is on show; every place gets an entry of its house
// type at its position, open when enabled and within the level.
TEST_F(PveRegions, ShowsTheNextRegionAndEveryPlace) {
  Ref<C_LPVE> panel = Open();
  ASSERT_TRUE(panel);
  std::vector<bool> shown;
  for (size_t i = 0; i < 3; ++i) shown.push_back(panel->regions[i]->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
  ASSERT_EQ(panel->Placed().size(), 4u);
  std::vector<bool> open;
  for (const Ref<PVEMapItem>& item : panel->Placed()) open.push_back(item->myToggle->interactable);
  EXPECT_EQ(open, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(panel->Placed()[2]->GetGameObject()->Name(), "House2(Clone)");
  // Each entry draws on its own copy of the template's parts.
  EXPECT_EQ(panel->Placed()[0]->nameTxt->GetTransform()->Parent(), panel->Placed()[0]->GetTransform());
  EXPECT_EQ(panel->Placed()[0]->nameTxt->GetText(), "place 1");
  EXPECT_EQ(panel->Placed()[2]->GetTransform()->LocalPosition().x, 30.0f);
  EXPECT_EQ(panel->Placed()[2]->RegionId, 2);
  EXPECT_FALSE(panel->rightPanel->ActiveSelf());
  d.Command("HidePVE");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPVE>());
}

// The place chosen before is switched on and opens the detail panel at once.
TEST_F(PveRegions, TheChosenPlaceOpensTheDetailAtOnce) {
  Config::PlayerData->RegionId = 2;
  Config::PlayerData->PvMId = 3;
  Ref<C_LPVE> panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->rightPanel->ActiveSelf());
  EXPECT_TRUE(panel->Placed()[2]->myToggle->IsOn());
  EXPECT_FALSE(panel->Placed()[0]->myToggle->IsOn());
}

// A press: an open place is chosen (mode, map, region and place) and opens the detail panel, whose
// play button asks for the map loading; a disabled one is "coming soon"; one above the level says so.
TEST_F(PveRegions, APlacesPressChoosesOrExplains) {
  Ref<C_LPVE> panel = Open();
  ASSERT_TRUE(panel);
  Recording play(Message(SetOf(panel->SocketO), "ShowMatchMaking"));
  std::vector<std::string> told;
  struct Told {
    std::vector<std::string>* out;
    void Take(Str s) { out->push_back(s.ValueOr("")); }
  } sink{&told};
  for (const Ref<PVEMapItem>& item : panel->Placed())
    item->SocketO_ShowPopupOk.AddListener(VelmorFW::EventDriven::Bind<&Told::Take>(&sink));
  panel->Placed()[3]->OnPress();
  panel->Placed()[1]->OnPress();
  EXPECT_EQ(told, (std::vector<std::string>{
                      CompositeFormat::Format(UITextContent::ComingSoon(), {FormatArg("place 4")}).ValueOr(""),
                      CompositeFormat::Format(UITextContent::RequiresLevel(), {FormatArg("place 2"), 8}).ValueOr("")}));
  EXPECT_FALSE(panel->rightPanel->ActiveSelf());
  panel->Placed()[2]->OnPress();
  EXPECT_TRUE(panel->rightPanel->ActiveSelf());
  EXPECT_EQ(Config::PlayerData->MapName, "scene_C");
  EXPECT_EQ(Config::PlayerData->RegionId, 2);
  EXPECT_EQ(Config::PlayerData->PvMId, 3);
  ASSERT_TRUE(panel->playButton->Press());
  d.Settle();
  EXPECT_EQ(play.Calls().size(), 1u);
}

// The hunting panel's nodes: a node's stage moves the marker under the node (smaller for a small
// stage) and is announced; the same node again, or a drag of the map, deselects and closes the
// detail panel.
TEST_F(PveRegions, HuntingNodesSelectAndDeselect) {
  Ref<GameObject> root = GameObject::Create("Hunting");
  Ref<C_LHunting> hunting = root->AddComponent<C_LHunting>();
  for (int i = 0; i < 2; ++i)
    hunting->NodeItems.push_back(
        GameObject::Create("Node" + std::to_string(i))->AddComponent<LCampaign::NodeItem_Normal>());
  hunting->selectGameObject = GameObject::Create("Marker")->GetTransform();
  hunting->rightPanel = GameObject::Create("RightPanel");
  hunting->SocketLink();
  std::vector<std::string> selected;
  struct Selected {
    std::vector<std::string>* out;
    void Take(Ref<CM::ModeHuntingConfig> stage, bool unlocked) {
      out->push_back(std::to_string(stage->IconType) + (unlocked ? " open" : " locked"));
    }
  } sink{&selected};
  hunting->SocketO->SelectHunting->AddListener(VelmorFW::EventDriven::Bind<&Selected::Take>(&sink));
  Ref<CM::ModeHuntingConfig> small = New<CM::ModeHuntingConfig>();
  small->Small = true;
  small->IconType = 7;
  hunting->OnShowInfo(small, 1, true);
  EXPECT_EQ(hunting->currentIndex, 1);
  EXPECT_EQ(hunting->selectGameObject->Parent(), hunting->NodeItems[1]->GetTransform());
  EXPECT_TRUE(hunting->selectGameObject->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(hunting->selectGameObject->LocalScale().x, 0.6f);
  hunting->rightPanel->SetActive(true);
  hunting->OnShowInfo(small, 1, true);
  EXPECT_EQ(hunting->currentIndex, -1);
  EXPECT_FALSE(hunting->rightPanel->ActiveSelf());
  EXPECT_FALSE(hunting->selectGameObject->GetGameObject()->ActiveSelf());
  hunting->OnShowInfo(small, 0, false);
  EXPECT_EQ(selected, (std::vector<std::string>{"7 open", "7 locked"}));
  hunting->SocketO->SelectCampaign->Call(nullptr, true);
  EXPECT_EQ(hunting->currentIndex, -1);
  hunting->SocketUnlink();
}

// The stand-alone campaign node map: choosing a stage marks its node (smaller for a small stage),
// announces it and plays the selection clip; the same node again closes the panel with the
// deselection clip; a drag with no panel up only clears the choice, silently; a main-mode stage
// chosen elsewhere clears it too; and its scroll view's drag reaches it.
TEST_F(PveRegions, CampaignNodeMapSelectsAndDeselects) {
  Ref<GameObject> root = RectTransform::Create("CampaignNodes");
  root->SetActive(false);
  Ref<AudioSource> audio = root->AddComponent<AudioSource>();
  audio->SetPlayOnAwake(false);
  Ref<C_LCampaign> nodes = root->AddComponent<C_LCampaign>();
  nodes->myScrollRect = root->AddComponent<Framework::MyScrollRect>();
  nodes->Clip = {std::make_shared<AudioClip>("select", 0.5f), std::make_shared<AudioClip>("deselect", 0.5f)};
  for (int i = 0; i < 2; ++i)
    nodes->NodeItems.push_back(
        GameObject::Create("Node" + std::to_string(i))->AddComponent<LCampaign::NodeItem_Normal>());
  nodes->selectGameObject = GameObject::Create("Marker")->GetTransform();
  nodes->rightPanel = GameObject::Create("RightPanel");
  nodes->rightPanel->SetActive(false);
  root->SetActive(true);
  nodes->OnComponentAwake();
  nodes->SocketLink();
  struct Selected {
    std::vector<std::string> out;
    void Take(Ref<CM::CampaignConfig> stage, bool unlocked) {
      out.push_back(std::to_string(stage->IconType) + (unlocked ? " open" : " locked"));
    }
  } sink;
  nodes->SocketO->SelectCampaign->AddListener(VelmorFW::EventDriven::Bind<&Selected::Take>(&sink));
  Ref<CM::CampaignConfig> small = New<CM::CampaignConfig>();
  small->Small = true;
  small->IconType = 4;

  nodes->SocketO->ShowInfo->Call(small, 1, true);
  EXPECT_EQ(nodes->currentIndex, 1);
  EXPECT_EQ(nodes->curentCampaignConfig, small);
  EXPECT_EQ(nodes->selectGameObject->Parent(), nodes->NodeItems[1]->GetTransform());
  EXPECT_TRUE(nodes->selectGameObject->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(nodes->selectGameObject->LocalScale().x, 0.6f);
  EXPECT_TRUE(audio->IsPlaying()) << "the selection clip";
  audio->Stop();

  nodes->rightPanel->SetActive(true);
  nodes->SocketO->ShowInfo->Call(small, 1, true);
  EXPECT_EQ(nodes->currentIndex, -1);
  EXPECT_FALSE(nodes->rightPanel->ActiveSelf());
  EXPECT_FALSE(nodes->selectGameObject->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(audio->IsPlaying()) << "the deselection clip";
  audio->Stop();

  nodes->SocketO->ShowInfo->Call(small, 0, false);
  EXPECT_EQ(nodes->currentIndex, 0);
  EXPECT_TRUE(audio->IsPlaying()) << "a locked stage is selected too";
  audio->Stop();
  nodes->myScrollRect->BeginDrag.Publish();
  EXPECT_EQ(nodes->currentIndex, -1);
  EXPECT_FALSE(audio->IsPlaying()) << "no panel was up";
  nodes->SocketO->ShowInfo->Call(nullptr, 1, true);
  EXPECT_EQ(nodes->currentIndex, -1) << "no stage: as a drag";
  nodes->SocketO->ShowInfo->Call(small, 1, true);
  nodes->SocketO->SelectShoreHold->Call(nullptr, true);
  EXPECT_EQ(nodes->currentIndex, -1);
  EXPECT_EQ(sink.out, (std::vector<std::string>{"4 open", "4 locked", "4 open"}));
  nodes->SocketUnlink();
  nodes->OnComponentDestroy();
}

}  // namespace
}  // namespace ui_test
