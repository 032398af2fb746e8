// The main mode's supporter buttons in a battle scene, pressed through the battle screen's event
// system, and the kill slow motion: a press spends one supporter, drains its overlay over the
// supporter's cooldown and reports the use to a loopback game server with the buy type of the
// allotment; a spectacular kill slows the game for five seconds of the unscaled clock.
#include <gtest/gtest.h>
#include <algorithm>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackGame.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/SlowmotionManager.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/SupportSounds.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDriver.h"

namespace battle_test {
namespace {

using nlohmann::json;
using BoosterType = Korvane::ConfigData::Enums::BoosterType;

class SupportersTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // Infantry support: two calls a battle.
    Ref<BM::Supporter> army = InfantrySupporter(2);
    // The helicopter unlocks at level 40, far above the account.
    auto heli = New<BM::Supporter>();
    heli->Id = 3;
    heli->LevelUnlock = 40;
    heli->UpgradeInfos = army->UpgradeInfos;
    // Repair kits: three a battle, each 25 % of the maximum health, a 2 s cooldown.
    auto kitAttribute = New<BM::SupporterAttribute>();
    kitAttribute->Amount = 3;
    kitAttribute->HealthRegen = 25;
    kitAttribute->Cooldown = 2;
    auto kitStep = New<BM::SupporterUpgradeInfo>();
    kitStep->SupporterAttribute = kitAttribute;
    auto kit = New<BM::Supporter>();
    kit->Id = 1;
    kit->LevelUnlock = 0;
    kit->UpgradeInfos = NewList<Ref<BM::SupporterUpgradeInfo>>({kitStep});
    config->Supporters = NewList<Ref<BM::Supporter>>({army, heli, kit});
    player->SupporterDatas =
        NewList<Ref<BM::SupporterData>>({New<BM::SupporterData>(), New<BM::SupporterData>(), New<BM::SupporterData>()});
    (*player->SupporterDatas)[0]->Id = 2;
    (*player->SupporterDatas)[1]->Id = 3;
    (*player->SupporterDatas)[2]->Id = 1;

    ServeBattleCalls(server_);
  }
  std::vector<json> Uses() { return RequestsTo(server_, api_detail::kUseSupporter.call.path); }
  services_test::LoopbackServer server_;
};

TEST_F(SupportersTest, APressSpendsOneDrainsTheOverlayAndReportsBeyondTheAllotmentAsBought) {
  StartModeBattle();
  engine.RunFrames(5);
  Ref<UIShoreHold> panel = Component::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(panel);
  std::vector<int32_t> counts;
  struct Counts {
    std::vector<int32_t>* seen;
    void On(int32_t n) { seen->push_back(n); }
  };
  auto counter = std::make_shared<Counts>(Counts{&counts});
  panel->SocketO_UpdateInfantry.AddListener(VelmorFW::EventDriven::Bind<&Counts::On>(counter));
  ASSERT_EQ(panel->ArmySupportAmount(), 2);
  EXPECT_EQ(panel->armySupport.countText->GetText().ValueOr(""), "2");
  const size_t botsBefore = BotManager::Instance()->Bots.size();

  UiDriver driver;
  ASSERT_TRUE(driver.Click(panel->armySupport.button->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  EXPECT_EQ(panel->ArmySupportAmount(), 1);
  EXPECT_EQ(counts, std::vector<int32_t>{1});
  EXPECT_EQ(panel->armySupport.countText->GetText().ValueOr(""), "1");
  EXPECT_GT(BotManager::Instance()->Bots.size(), botsBefore);

  // The overlay is full and refuses the next press; it drains over the 4 s cooldown.
  Ref<Image> overlay = panel->armySupport.overlay;
  EXPECT_FLOAT_EQ(overlay->FillAmount(), 1);
  driver.Click(panel->armySupport.button->GetGameObject());
  EXPECT_EQ(panel->ArmySupportAmount(), 1);
  engine.RunFrames(120);
  EXPECT_NEAR(overlay->FillAmount(), 0.5f, 0.02f);
  engine.RunFrames(125);
  EXPECT_EQ(overlay->FillAmount(), 0);
  EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());

  // The second use spends the allotment; one bought in battle is reported as bought.
  ASSERT_TRUE(driver.Click(panel->armySupport.button->GetGameObject()));
  EXPECT_EQ(panel->ArmySupportAmount(), 0);
  panel->SocketO_MoreSuppoter.Call(1, BoosterType::ArmySupport);
  EXPECT_EQ(overlay->FillAmount(), 0);
  ASSERT_TRUE(driver.Click(panel->armySupport.button->GetGameObject()));
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 0, 1, 0}));
  // The reports run on workers and need nothing of the frame loop.
  for (int i = 0; i < 3000 && Uses().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Uses().size(), 3u);
  // Each report is its own worker call, so the last two may reach the server in either order.
  std::vector<int> buyTypes;
  for (const json& use : Uses()) {
    EXPECT_EQ(use.at("BoosterType"), static_cast<int>(BoosterType::ArmySupport));
    buyTypes.push_back(use.at("BuyType").get<int>());
  }
  std::sort(buyTypes.begin(), buyTypes.end());
  EXPECT_EQ(buyTypes, (std::vector<int>{1, 1, 2}));
  // Each use is counted for the battle result.
  ASSERT_TRUE(Config::PlayerStats && Config::PlayerStats->OtherInfo->UsingSuppoterType);
  const int32_t* used = Config::PlayerStats->OtherInfo->UsingSuppoterType->Find(3);
  ASSERT_TRUE(used);
  EXPECT_EQ(*used, 3);

  // A supporter above the account's level shows its lock and ignores presses.
  EXPECT_EQ(panel->helicopterSupport.unlockText->GetText().ValueOr(""), "Lv: 40");
  EXPECT_TRUE(panel->helicopterSupport.unlockText->GetGameObject()->ActiveInHierarchy());
  panel->HelicopterSupportClicked();
  EXPECT_EQ(panel->HelicopterSupportAmount(), 2);
}

// The repair-kit button reaches the rig's inventory, which heals and counts down; the count comes
// back to the button, and a use is counted for the battle result.
TEST_F(SupportersTest, TheRepairKitButtonHealsThroughTheRigAndShowsItsCount) {
  StartModeBattle();
  engine.RunFrames(5);
  Ref<UIShoreHold> panel = Component::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(panel);
  Ref<PlayerInventory> inventory = PlayerManager::GetLocalPlayer()->PlayerInventory;
  EXPECT_EQ(inventory->RepairKitAmount(), 3);
  EXPECT_EQ(panel->repairKit.countText->GetText().ValueOr(""), "3");
  const int32_t max = InfoExtensions::maxHealth;

  UiDriver driver;
  driver.Click(panel->repairKit.button->GetGameObject());
  EXPECT_EQ(inventory->RepairKitAmount(), 3) << "at full health the button refuses";

  InfoExtensions::SetDefaultStats(max / 2, true);
  engine.RunFrames(2);
  ASSERT_TRUE(driver.Click(panel->repairKit.button->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  EXPECT_EQ(inventory->RepairKitAmount(), 2);
  EXPECT_EQ(panel->repairKit.countText->GetText().ValueOr(""), "2");
  EXPECT_EQ(InfoExtensions::GetHealth(), max / 2 + max / 4);
  ASSERT_TRUE(Config::PlayerStats && Config::PlayerStats->OtherInfo->UsingSuppoterType);
  const int32_t* used = Config::PlayerStats->OtherInfo->UsingSuppoterType->Find(1);
  ASSERT_TRUE(used);
  EXPECT_EQ(*used, 1);

  // The cooldown's overlay refuses the next press until it has drained.
  engine.RunFrames(2);
  driver.Click(panel->repairKit.button->GetGameObject());
  EXPECT_EQ(inventory->RepairKitAmount(), 2);
  engine.RunFrames(125);
  ASSERT_TRUE(driver.Click(panel->repairKit.button->GetGameObject()));
  EXPECT_EQ(inventory->RepairKitAmount(), 1);
  EXPECT_EQ(InfoExtensions::GetHealth(), max) << "a heal stops at the maximum";
}

TEST_F(SupportersTest, TwoVehiclesWithinHalfASecondSlowTheGameForFiveSecondsOfTheUnscaledClock) {
  StartModeBattle();
  engine.RunFrames(5);
  Ref<SlowmotionManager> slow = Component::FindObjectOfType<SlowmotionManager>();
  ASSERT_TRUE(slow);
  Ref<BotManager> bots = BotManager::Instance();
  // Past the first half second of the clock, when every window counts as just closed.
  engine.RunFrames(40);
  // A tank (kind 4, id 20) opens a window; a second one 0.4 s later triggers.
  bots->SocketO_CheckSlowmotion.Publish(4, 20, true);
  engine.RunFrames(24);
  EXPECT_EQ(Time::TimeScale(), 1);
  bots->SocketO_CheckSlowmotion.Publish(4, 20, true);
  EXPECT_TRUE(slow->activeSlowmotion);
  engine.Step();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
  const float realStart = Time::RealtimeSinceStartup();
  const float gameStart = Time::TimeSinceStart();
  ASSERT_TRUE(RunUntil([] { return Time::TimeScale() == 1; }, 10));
  EXPECT_NEAR(Time::RealtimeSinceStartup() - realStart, 5, 0.05f);
  EXPECT_NEAR(Time::TimeSinceStart() - gameStart, 1.5f, 0.05f);

  // Two vehicles 0.6 s apart do not; soldiers with no window open count nowhere; the tenth
  // vehicle triggers whatever the timing.
  bots->SocketO_NewRound.Publish(1);
  for (int i = 0; i < 9; ++i) {
    bots->SocketO_CheckSlowmotion.Publish(0, 3, true);
    EXPECT_FALSE(slow->activeSlowmotion) << i;
    bots->SocketO_CheckSlowmotion.Publish(4, 20 + i % 2, true);
    EXPECT_FALSE(slow->activeSlowmotion) << i;
    engine.RunFrames(36);
  }
  EXPECT_EQ(slow->fireVehicleAmount, 9);
  EXPECT_EQ(slow->vehicleExplosionSoldierAmount, 0);
  bots->SocketO_CheckSlowmotion.Publish(4, 11, true);
  EXPECT_TRUE(slow->activeSlowmotion);
  EXPECT_EQ(slow->fireVehicleAmount, 0);
  engine.Step();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);
  // A paused game is not slowed.
  Time::SetTimeScale(0);
  engine.Step();
  slow->OnShowSlomotion();
  engine.Step();
  EXPECT_EQ(Time::TimeScale(), 0);
}

// An infantry call sounds on its channel, then its answer a second after the call is over.
TEST_F(SupportersTest, AnInfantryCallSoundsOnItsChannelAndItsAnswerFollows) {
  StartModeBattle();
  engine.RunFrames(5);
  Ref<UIShoreHold> panel = Component::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(panel && panel->BoosterSound);
  ASSERT_EQ(panel->BoosterSound->supportAudioSources.size(), 4u);
  std::vector<AudioClipRef> clips;
  for (const char* name : {"infantry", "helicopter", "napalm", "infantry-ok", "helicopter-ok", "napalm-ok"})
    clips.push_back(std::make_shared<AudioClip>(name, 0.5f));
  panel->BoosterSound->supportAudioClips = clips;
  Ref<AudioSource> channel = panel->BoosterSound->supportAudioSources[0];
  EXPECT_FALSE(channel->IsPlaying());
  panel->ArmySupportClicked();
  EXPECT_EQ(panel->ArmySupportAmount(), 1);
  EXPECT_TRUE(channel->IsPlaying()) << "the call";
  for (size_t other = 1; other < 4; ++other) EXPECT_FALSE(panel->BoosterSound->supportAudioSources[other]->IsPlaying());
  RunSeconds(1.3f);
  EXPECT_FALSE(channel->IsPlaying());
  RunSeconds(0.4f);
  EXPECT_TRUE(channel->IsPlaying()) << "the answer";
}

}  // namespace
}  // namespace battle_test
