/*
 * Drives a booted menu with router commands and checks what open layers do when an arsenal screen
 * opens, closes or is shown again. The fixture registers the screen templates, boots the driver
 * and clears the layers, and each test then sends commands and settles before it reads any state.
 * Two tests watch a layer that is already open, the tutorial's mask and the hub's content, while
 * the accessory equip screen comes up over it. The last runs a table of screens through one driver
 * and follows their back entries and announcements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "engine/ui/RectTransform.h"
#include "meta/accessories/AccessoryEquip.h"
#include "meta/accessories/Backpack.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/screens/ArsenalScreens.h"
#include "ui/headless/MenuDriver.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/GuideMask.h"

// The screens of the menus that react to the arsenal's layers by name, with the real arsenal
// screens registered: the accessory equip screen's layer name differs from its entity's class.
class ArsenalLayerNames : public ::testing::Test {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    BackpackScreens::Register();
    E_LTutorialChest::RegisterTemplate();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  // The reachability is static state that outlives the fixture, so a value changed during one test
  // would otherwise carry over into the next.
  ~ArsenalLayerNames() override { Network::SetInternetReachability(reachability_); }

  // Members are initialised in declaration order, so this must stay above the driver to hold the
  // value from before the driver was constructed.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

TEST_F(ArsenalLayerNames, TheChestTutorialPointsAtTheSpecialAccessoryWhenTheEquipScreenOpens) {
  Config::PlayerData->TutStep = 0;
  d.Command("ShowTutorialChest");
  d.Settle();
  Ref<E_LTutorialChest> tutorial = d.Layer<E_LTutorialChest>();
  ASSERT_TRUE(tutorial && tutorial->C_LTutorialChest);
  Ref<C_LTutorialChest> c = tutorial->C_LTutorialChest;
  d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
  d.Settle();
  d.Advance(1);
  // Fixes the starting point, so that the later check on the accessory proves the mask moved.
  ASSERT_EQ(c->GuideMask->Hole(), c->SpecialTabRectTransform);
  d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor);
  d.Settle();
  ASSERT_TRUE(d.Layer<accessories::E_LArsenalAccessoryNew>());
  d.Advance(1.1f);
  EXPECT_EQ(c->GuideMask->Hole(), c->SpecialAccessoryRectTransform);
  EXPECT_EQ(c->ShownTut(), 5);
}

TEST_F(ArsenalLayerNames, TheHubHidesItsContentUnderTheAccessoryEquipScreen) {
  d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
  d.Settle();
  d.Advance(1);
  Ref<E_LArsenal_New> hub = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hub && hub->C_LArsenal_New && hub->C_LArsenal_New->ContentObj);
  Ref<GameObject> content = hub->C_LArsenal_New->ContentObj;
  ASSERT_TRUE(content->ActiveSelf());
  d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor);
  d.Settle();
  ASSERT_TRUE(d.Layer<accessories::E_LArsenalAccessoryNew>());
  EXPECT_FALSE(content->ActiveSelf());
  d.Command("HideArsenalAccessoryNew");
  d.Settle();
  EXPECT_TRUE(content->ActiveSelf());
}

// The layers the router announces as shown again, by name.
struct ReCreated {
  std::vector<std::string> names;
  // A null layer or one without a game object is recorded as an empty name, which keeps the call
  // from failing and matches no screen in the table.
  void On(Ref<E_VMF_UI_Layer> layer) {
    names.push_back(layer && layer->GetGameObject() ? layer->GetGameObject()->Name() : std::string());
  }
};

// A screen shown again while it is open under another screen's back entry comes to the front
// without a second layer, is announced as shown again, and its back entry is the newest: the top
// bar's next close closes it.
TEST_F(ArsenalLayerNames, AnOpenScreenShownAgainIsAnnouncedAndItsBackEntryIsTheNewest) {
  struct Case {
    const char* layer;
    std::function<void(MenuDriver&)> show;
  } cases[] = {
      {"E_LArsenal_New",
       [](MenuDriver& d) { d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun); }},
      {"E_LArsenalAccessory_New",
       [](MenuDriver& d) { d.Command("ShowArsenalAccessoryWithTab", AccessoryTabType::Suppessor); }},
      {"E_LAccessoryPack", [](MenuDriver& d) { d.Command("ShowAccessoryPack"); }},
      {"E_LAccessoryUpgrade",
       [](MenuDriver& d) {
         Ref<AccessoryCellDto> cell = New<AccessoryCellDto>();
         auto cells = NewList<Ref<AccessoryCellDto>>();
         cells->push_back(cell);
         d.Command("ShowAccessoryUpgrade", cells, cell);
       }},
      {"E_LBackpack", [](MenuDriver& d) { d.Command("ShowBackpack"); }},
  };
  // The cases share one driver, so layers and the last layer's name are reset at the start of
  // each.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    d.Command("HideAllLayer");
    d.Settle();
    d.Stack().SetLastLayer(Str(""));
    c.show(d);
    d.Settle();
    Ref<E_VMF_UI_Layer> layer = d.LayerNamed(c.layer);
    ASSERT_TRUE(layer);
    const size_t links = d.Router().LinksOf(layer);
    // Another screen's back entry above the screen's.
    d.Router().TopbarHideLayerName(Str("E_Other"), Action());
    // Listening starts after the first show, so only the second is heard. The listener holds a
    // pointer to this local, so it must be removed before the iteration ends; an ASSERT in between
    // could return early and leave it dangling.
    ReCreated heard;
    d.Router().SocketO->LayerReCreate->AddListener(VelmorFW::EventDriven::Bind<&ReCreated::On>(&heard));
    c.show(d);
    d.Settle();
    d.Router().SocketO->LayerReCreate->RemoveListener(VelmorFW::EventDriven::Bind<&ReCreated::On>(&heard));
    size_t open = 0;
    // Each match adds 1, so a duplicate layer would give 2.
    for (const std::string& name : d.StackNames()) open += name == c.layer;
    EXPECT_EQ(open, 1u);
    EXPECT_EQ(d.Router().LinksOf(layer), links);
    EXPECT_EQ(std::count(heard.names.begin(), heard.names.end(), c.layer), 1);
    // Had the second show left the screen's entry below E_Other, this call would meet E_Other
    // first and the screen would stay open.
    d.Router().E_Topbar()->C_Topbar->SocketO->HideCurrentLayer->Call();
    d.Settle();
    EXPECT_FALSE(d.LayerNamed(c.layer));
  }
}
