// Buying more of a supporter in the middle of a main-mode battle, pressed through the battle
// screen's event system: the offer pauses the battle, the gold is paid, the supporter is credited
// to the supporter panel at once and the battle resumes; the purchase is reported to a loopback
// game server, or answered by the offline database when there is no network.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackGame.h"
#include "battle/mode/UIMoreSupporter.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/HudRig.h"
#include "battle/player/PlayerInventory.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDriver.h"

namespace battle_test {
namespace {

using nlohmann::json;
using BoosterType = Korvane::ConfigData::Enums::BoosterType;

class MoreSupporterTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    // One infantry call a battle; two more for 30 gold.
    Ref<BM::Supporter> army = InfantrySupporter(1);
    config->Supporters = NewList<Ref<BM::Supporter>>({army});
    player->SupporterDatas = NewList<Ref<BM::SupporterData>>({New<BM::SupporterData>()});
    (*player->SupporterDatas)[0]->Id = 2;
    auto buy = New<BM::BuyMoreSupporterConfig>();
    buy->InfantryAmountWithScore = NewMap<int32_t, int32_t>();
    buy->InfantryAmountWithScore->Set(0, 2);
    buy->GoldPurchaseInfantryWithScore = NewMap<int32_t, int32_t>();
    buy->GoldPurchaseInfantryWithScore->Set(0, 30);
    config->BuyMoreSupporterConfig = buy;
    player->Gold = 70;
    HoldAccount(1, 0, 100);
    C_DataManager::GetAccountResponseData->Data->AccountInfo->Gold = 70;
  }
  void Online() { ServeBattleCalls(server_); }
  std::vector<json> Purchases() { return RequestsTo(server_, api_detail::kMoreSupporter.call.path); }
  // Whether the client's cached account reaches the gold (the answers are applied on workers).
  static bool AccountGoldBecomes(int64_t gold) {
    for (int i = 0; i < 3000; ++i) {
      {
        std::lock_guard lock(C_DataManager::StoreLock());
        if (C_DataManager::GetAccountResponseData->Data->AccountInfo->Gold == gold) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The battle with its one infantry call spent, so the infantry offer shows its more button.
  void SpendTheInfantry() {
    StartModeBattle();
    engine.RunFrames(5);
    supporters = Component::FindObjectOfType<UIShoreHold>(true);
    panel = Component::FindObjectOfType<UIMoreSupporter>(true);
    offer = Component::FindObjectOfType<UIMoreInfantry>(true);
    ASSERT_TRUE(supporters && panel && offer);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(offer->moreBtn->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(driver.Click(supporters->armySupport.button->GetGameObject()));
    ASSERT_EQ(supporters->ArmySupportAmount(), 0);
    EXPECT_TRUE(offer->moreBtn->GetGameObject()->ActiveInHierarchy());
  }

  services_test::LoopbackServer server_;
  UiDriver driver;
  Ref<UIShoreHold> supporters;
  Ref<UIMoreSupporter> panel;
  Ref<UIMoreInfantry> offer;
};

TEST_F(MoreSupporterTest, AGoldPurchasePausesPaysCreditsResumesAndIsReported) {
  Online();
  SpendTheInfantry();
  ASSERT_TRUE(driver.Click(offer->moreBtn->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  // The offer pauses the battle and shows the amount and the price of the battle's key.
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(panel->GetUIMoreSupporterActive());
  EXPECT_EQ(panel->supporterAmountTxt->GetText().ValueOr(""), "+2");
  EXPECT_EQ(panel->goldPurchaseTxt->GetText().ValueOr(""), "30");
  EXPECT_EQ(panel->supporterIconImg->sprite.Get(), panel->iconSourceSprs[2].Get());
  const float paused = Time::TimeSinceStart();
  engine.RunFrames(30);
  EXPECT_EQ(Time::TimeSinceStart(), paused);

  ASSERT_TRUE(driver.Click(panel->goldPurchaseBtn->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  EXPECT_EQ(player->Gold, 40);
  EXPECT_EQ(supporters->ArmySupportAmount(), 2);
  EXPECT_EQ(supporters->armySupport.overlay->FillAmount(), 0);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
  // The offer stays for its second purchase; the more button follows the supporter's count.
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  EXPECT_EQ(offer->moreItemAmount, 1);
  engine.RunFrames(2);
  EXPECT_GT(Time::TimeSinceStart(), paused);

  // The report runs on a worker: key, type and gold as the buy type; the client's account pays.
  for (int i = 0; i < 3000 && Purchases().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Purchases().size(), 1u);
  EXPECT_EQ(Purchases()[0].at("BoosterType"), static_cast<int>(BoosterType::ArmySupport));
  EXPECT_EQ(Purchases()[0].at("BuyType"), 0);
  EXPECT_EQ(Purchases()[0].at("ZdScore"), client->GetShoreHoldIdWithMode());
  EXPECT_TRUE(AccountGoldBecomes(40));

  // Gold below the price: the not-enough-gold message, nothing bought, still paused.
  player->Gold = 29;
  panel->SocketO_ShowSupporter.Call(BoosterType::ArmySupport, true);
  ASSERT_TRUE(driver.Click(panel->goldPurchaseBtn->GetGameObject()));
  EXPECT_TRUE(ui->PopupOkOpen());
  EXPECT_EQ(player->Gold, 29);
  EXPECT_EQ(supporters->ArmySupportAmount(), 2);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(panel->GetUIMoreSupporterActive());
  // Exactly the price is enough; the second purchase is the offer's last.
  ui->PressPopupOk();
  player->Gold = 30;
  ASSERT_TRUE(driver.Click(panel->goldPurchaseBtn->GetGameObject()));
  EXPECT_EQ(player->Gold, 0);
  EXPECT_EQ(supporters->ArmySupportAmount(), 4);
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1);
}

// Repair kits and bazooka rockets live in the rig, not in the supporter panel: a purchase of kits
// reaches the rig's count.
TEST_F(MoreSupporterTest, BoughtRepairKitsReachTheRig) {
  SpendTheInfantry();
  HudRig rig = HudRig::Current();
  ASSERT_TRUE(rig);
  const int32_t before = rig.inventory->RepairKitAmount();
  panel->SocketO_MoreSuppoter.Publish(2, BoosterType::RepairKit);
  EXPECT_EQ(rig.inventory->RepairKitAmount(), before + 2);
  EXPECT_EQ(supporters->ArmySupportAmount(), 0);
}

// The kit and rocket offers hear the rig's inventory: their more button shows once none is left,
// and the bazooka's rocket switch goes with the last rocket.
TEST_F(MoreSupporterTest, TheKitAndRocketOffersShowTheirMoreButtonWhenTheRigHasNoneLeft) {
  config->BuyMoreSupporterConfig->RepairKitAmountWithScore = NewMap<int32_t, int32_t>();
  config->BuyMoreSupporterConfig->RepairKitAmountWithScore->Set(0, 2);
  config->BuyMoreSupporterConfig->BzkAmountWithScore = NewMap<int32_t, int32_t>();
  config->BuyMoreSupporterConfig->BzkAmountWithScore->Set(0, 3);
  StartModeBattle();
  engine.RunFrames(5);
  HudRig rig = HudRig::Current();
  ASSERT_TRUE(rig);
  Ref<UIMoreRepairKit> kits = Component::FindObjectOfType<UIMoreRepairKit>(true);
  Ref<UIMoreBzk> rockets = Component::FindObjectOfType<UIMoreBzk>(true);
  ASSERT_TRUE(kits && rockets && kits->moreBtn && rockets->moreBtn);
  constexpr int32_t kLauncher = 5;
  ASSERT_FALSE(ConfigDataHelper::IsShoreHoldPrimaryWeapon(kLauncher));
  struct Row {
    bool rockets;
    int32_t left;
    bool more;
  };
  for (const Row& row : {Row{false, 1, false}, Row{false, 0, true}, Row{false, 2, false}, Row{true, 2, false},
                         Row{true, 0, true}, Row{true, 1, false}}) {
    SCOPED_TRACE(std::string(row.rockets ? "rockets " : "kits ") + std::to_string(row.left));
    if (row.rockets)
      rig.inventory->SocketO_UpdateAmmo.Publish(kLauncher, row.left, 0, false);
    else
      rig.inventory->SetRepairKitAmount(row.left);
    const Ref<UIMoreItem> offer = row.rockets ? Ref<UIMoreItem>(rockets) : Ref<UIMoreItem>(kits);
    EXPECT_EQ(offer->moreBtn->GetGameObject()->ActiveSelf(), row.more);
    if (row.rockets && rockets->RocketSwitchBtn) {
      EXPECT_EQ(rockets->RocketSwitchBtn->ActiveSelf(), !row.more);
    }
  }
}

TEST_F(MoreSupporterTest, OfflineTheDeviceAnswersThePurchaseAndQueuesItForTheServer) {
  // The device's own account record, as read from its save file.
  auto device = New<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>();
  device->AccountInfo = New<BM::AccountInfo>();
  device->AccountInfo->Gold = 70;
  C_LocalDatabaseManager::GetAccountResponseData = device;
  SpendTheInfantry();
  ASSERT_TRUE(driver.Click(offer->moreBtn->GetGameObject()));
  ASSERT_TRUE(driver.Click(panel->goldPurchaseBtn->GetGameObject()));
  EXPECT_EQ(supporters->ArmySupportAmount(), 2);
  EXPECT_EQ(player->Gold, 40);
  EXPECT_EQ(Time::TimeScale(), 1);
  bool queued = false;
  for (int i = 0; i < 3000 && !queued; ++i) {
    for (const auto& call : C_LocalDatabaseManager::CallQueue())
      if (call && call->apiName == Str(api_detail::kMoreSupporter.ReplayPath())) queued = true;
    if (!queued) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(queued);
  // The device's account and, once the answer is applied, the client's account paid once each.
  EXPECT_TRUE(AccountGoldBecomes(40));
  std::lock_guard lock(C_DataManager::StoreLock());
  EXPECT_EQ(device->AccountInfo->Gold, 40);
}

TEST_F(MoreSupporterTest, WithoutABuyMoreTableTheOffersHide) {
  config->BuyMoreSupporterConfig->InfantryAmountWithScore = nullptr;
  StartModeBattle();
  engine.RunFrames(5);
  Ref<UIMoreInfantry> infantry = Component::FindObjectOfType<UIMoreInfantry>(true);
  Ref<UIMoreNapalm> napalm = Component::FindObjectOfType<UIMoreNapalm>(true);
  ASSERT_TRUE(infantry && napalm);
  EXPECT_FALSE(infantry->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(napalm->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
