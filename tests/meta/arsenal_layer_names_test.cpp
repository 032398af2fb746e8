#include <gtest/gtest.h>

#include "base/BuildPaths.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "engine/ui/RectTransform.h"
#include "meta/accessories/AccessoryEquip.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/screens/ArsenalScreens.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/GuideMask.h"
#include "ui/testing/MenuDriver.h"

// The screens of the menus that react to the arsenal's layers by name, with the real arsenal
// screens registered: the accessory equip screen's layer name differs from its entity's class.
class ArsenalLayerNames : public ::testing::Test {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    E_LTutorialChest::RegisterTemplate();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  ~ArsenalLayerNames() override { Network::SetInternetReachability(reachability_); }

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
