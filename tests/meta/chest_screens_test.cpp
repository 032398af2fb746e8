// The chest screens booted in the menus on the packaged configuration: the reward lists an answer
// gives, the battle-chest slots on the on-device database, the chest-reward popup's queue and its
// one hand-over per chest, the videos that only their requester claims, and the free crates
// against a loopback game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "engine/net/Gzip.h"
#include "engine/text/Localization.h"
#include "meta/preview/ScreenCalls.h"
#include "meta/shop/ArsenalWidgets.h"
#include "meta/shop/CashShopNew.h"
#include "meta/shop/Chests.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
using RewardList = List<Ref<CM::RewardItem>>;

Ref<CM::RewardItem> Item(CE::RewardType type, int32_t id, int32_t quantity, int32_t quality = 0) {
  auto r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = id;
  r->Quantity = quantity;
  r->Quality = quality;
  return r;
}

std::vector<std::string> Describe(const RewardList& list) {
  std::vector<std::string> out;
  if (!list) return out;
  for (const Ref<CM::RewardItem>& r : *list)
    out.push_back(std::to_string(static_cast<int>(r->RewardType)) + ":" + std::to_string(r->ItemId) + "x" +
                  std::to_string(r->Quantity));
  return out;
}

// The rewards a chest preview shows, in its cells' order.
std::vector<std::string> Previewed(const Ref<PopupChestItem>& preview) {
  RewardList shown = NewList<Ref<CM::RewardItem>>();
  for (const Ref<C_ItemReward>& cell : preview->ItemRewards)
    if (cell->GetGameObject()->ActiveSelf()) shown->push_back(cell->RewardItem);
  return Describe(shown);
}

TEST(ChestRewards, AnAnswersAmountsGoOnCopiesOfTheListThenItsAccessories) {
  const RewardList configured =
      NewList<Ref<CM::RewardItem>>({Item(CE::RewardType::Currency, 1, 10), Item(CE::RewardType::Currency, 2, 5)});
  const RewardList accessories = NewList<Ref<CM::RewardItem>>({Item(CE::RewardType::Accessory, 4, 1, 3)});
  struct Case {
    const char* what;
    List<int32_t> quantities;
    RewardList accessories;
    std::vector<std::string> composed;
  };
  const Case cases[] = {
      {"amounts by position, extra amounts ignored",
       NewList<int32_t>({3, 7, 9}),
       accessories,
       {"4:1x3", "4:2x7", "17:4x1"}},
      {"fewer amounts keep the configured rest", NewList<int32_t>({8}), nullptr, {"4:1x8", "4:2x5"}},
      {"no amounts: only the accessories", NewList<int32_t>(), accessories, {"17:4x1"}},
      {"nothing at all", nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(chest_screens::ComposeChestRewards(configured, c.quantities, c.accessories)), c.composed)
        << c.what;
  }
  EXPECT_EQ(Describe(configured), (std::vector<std::string>{"4:1x10", "4:2x5"})) << "the configuration is untouched";
}

using ui_test::Packaged;

class ChestScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ChestScreens::Register();
    ShopScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    service = std::make_shared<ScriptedAdService>();
    Ref<GameObject> holder = GameObject::Create("AdmobManager");
    ads = holder->AddComponent<AdmobManager>();
    ads->service = service;
    d.engine().Step();
  }

  // The device's network as the test found it: the driver takes the device offline when it is
  // made, so the setting is read before the driver, and put back after everything else.
  ~ChestScreensTest() override { Network::SetInternetReachability(reachability); }

  Ref<CM::AccountInfo> CachedAccount() { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo; }
  Ref<CM::AccountInfo> StoredAccount() { return C_LocalDatabaseManager::NeedAccount()->AccountInfo; }

  // Slot `type` of the on-device record holds one chest of kind `id`, its countdown not started.
  static void PutChest(int32_t type, int32_t id) {
    Ref<RS::GetBattleChestResponseData> record = C_LocalDatabaseManager::NeedBattleChest();
    ASSERT_TRUE(record);
    auto chest = New<CM::BattleChestInfo>(id, 1, DateTime::UtcNow(), false);
    switch (type) {
      case 1:
        record->Slot1 = chest;
        break;
      case 2:
        record->Slot2 = chest;
        break;
      default:
        FAIL() << "slot " << type;
    }
    // The main menu's slots read the record when the menu opened: the client's copy is dropped so
    // the next read sees the chest, as after the battle that won it.
    std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
    C_DataManager::GetBattleChestResponseData = nullptr;
  }

  Ref<C_LPopupBattleChest> OpenSlots() {
    d.Router().Show(ChestScreens::BattleChestRoute());
    d.Settle();
    Ref<E_LPopupBattleChest> layer = d.Layer<E_LPopupBattleChest>();
    EXPECT_TRUE(layer && layer->C_LPopupBattleChest);
    return layer ? layer->C_LPopupBattleChest : nullptr;
  }

  std::string State(const Ref<C_LPopupBattleChest>& slots, int slot) {
    return slots->stateTxts[static_cast<size_t>(slot - 1)]->GetText().ValueOr("");
  }

  Ref<C_LPopupChestReward_New> RewardPopup() {
    Ref<E_LPopupChestReward_New> layer = d.Layer<E_LPopupChestReward_New>();
    return layer ? layer->C_LPopupChestReward_New : nullptr;
  }

  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{Packaged()};
  std::shared_ptr<ScriptedAdService> service;
  Ref<AdmobManager> ads;
};

TEST_F(ChestScreensTest, AnOwnedWeaponIsShownAsItsCashPriceAndOnlyRewardsThatCountAreKept) {
  // An owned weapon (a quantity below 1) is paid as its cash price times the quantity's size.
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(1);
  ASSERT_TRUE(weapon);
  const int32_t price = weapon->CashPrice;
  weapon->CashPrice = 50;
  const RewardList shown = ValidateChestReward(NewList<Ref<CM::RewardItem>>(
      {Item(CE::RewardType::Weapon, 1, -2), Item(CE::RewardType::Currency, 1, 0), Item(CE::RewardType::Level, 1, 0),
       Item(CE::RewardType::Weapon, 987654, 0), Item(CE::RewardType::Currency, 2, 12)}));
  weapon->CashPrice = price;
  EXPECT_EQ(Describe(shown), (std::vector<std::string>{"4:2x100", "8:1x0", "4:2x12"}));
  EXPECT_FALSE(ValidateChestReward(nullptr));
}

TEST_F(ChestScreensTest, BattleSlotsStartSpeedUpAndOpenAndTheRewardsReachTheAccountOnceOnOk) {
  PutChest(1, 2);  // a chest that opens at once
  PutChest(2, 1);  // a chest with a countdown
  // The chest's one reward list (numbered 1, as the packaged lists are) and one accessory table,
  // fixed amounts.
  Ref<CM::BattleChestItem> fast = ConfigDataHelper::GetBattleChestItemById(2);
  ASSERT_TRUE(fast);
  const auto packaged = fast->Rewards;
  auto fixed = [](Ref<CM::RewardItem> r) {
    r->QuantityMin = r->QuantityMax = r->Quantity;
    return r;
  };
  fast->Rewards = NewMap<int32_t, RewardList>();
  fast->Rewards->Add(1, NewList<Ref<CM::RewardItem>>({fixed(Item(CE::RewardType::Currency, 2, 500)),
                                                      fixed(Item(CE::RewardType::Accessory, 2, 1, 3))}));
  const auto accessoryRewards = fast->AccessoryRewards;
  auto table = New<CM::RandomReward>();
  table->RewardItems = NewList<Ref<CM::RewardItem>>({fixed(Item(CE::RewardType::Accessory, 1, 1, 1))});
  fast->AccessoryRewards = New<CM::RandomRewardType>();
  fast->AccessoryRewards->RandomRewards = NewList<Ref<CM::RandomReward>>({table});
  std::mutex errorsLock;  // the opening's calls log from worker threads
  std::vector<std::string> errors;
  Debug::Handler before = Debug::SetHandler([&](LogLevel level, const std::string& m) {
    std::lock_guard lock(errorsLock);
    if (level == LogLevel::Error) errors.push_back(m);
  });
  StoredAccount()->Gold = CachedAccount()->Gold = 10;
  Ref<C_LPopupBattleChest> slots = OpenSlots();
  ASSERT_TRUE(slots);
  EXPECT_EQ(State(slots, 1), "Locked");
  EXPECT_EQ(State(slots, 3), "Empty");

  // Each slot offers what its state allows: an empty one nothing, a locked one its countdown and
  // the opening, a counting one its speed-ups and the opening; the buttons without an action of
  // their own are never offered.
  auto offered = [&](int slot) {
    std::string shown;
    for (const char* button : {"Cooldown", "GoldReduce", "AdReduce", "OpenNow", "Gold", "Locked", "BuyMore"})
      if (d.Visible("layer:E_LPopupBattleChest/Slot" + std::to_string(slot) + "/" + button))
        shown += std::string(shown.empty() ? "" : " ") + button;
    return shown;
  };
  EXPECT_EQ(offered(3), "");
  EXPECT_FALSE(d.Press("layer:E_LPopupBattleChest/Slot3/OpenNow"));
  EXPECT_EQ(offered(2), "Cooldown OpenNow");

  ASSERT_TRUE(d.Press("layer:E_LPopupBattleChest/Slot2/Cooldown"));
  d.Settle();
  EXPECT_EQ(offered(2), "GoldReduce AdReduce OpenNow");
  Ref<CM::BattleChestInfo> counting = C_LocalDatabaseManager::NeedBattleChest()->Slot2;
  ASSERT_TRUE(counting->IsOpen);
  ASSERT_TRUE(slots->GetChestResponseData->Slot2->IsOpen) << "the slots are read again after a start";
  const DateTime started = counting->GetTime;
  ASSERT_TRUE(d.Press("layer:E_LPopupBattleChest/Slot2/GoldReduce"));
  d.Settle();
  EXPECT_EQ(StoredAccount()->Gold, 10 - ConfigDataHelper::GetGoldReduceBattleChest());
  EXPECT_EQ(C_LocalDatabaseManager::NeedBattleChest()->Slot2->GetTime,
            started.AddSeconds(-static_cast<double>(ConfigDataHelper::GetTimeReduceBattleChest(false))));
  EXPECT_EQ(d.Top(), "E_LPopupBattleChest") << "a speed-up without rewards shows no popup";

  // The on-device database answers an opening with the list it drew and the accessories apart:
  // the configured list and the accessory are each shown once, with no complaint of a missing
  // list, and reach the cached account only on OK, once.
  const int64_t cash = CachedAccount()->Cash;
  const int64_t stored = StoredAccount()->Cash;
  ASSERT_TRUE(d.Press("layer:E_LPopupBattleChest/Slot1/OpenNow"));
  d.Settle();
  Debug::SetHandler(std::move(before));
  std::lock_guard lock(errorsLock);
  fast->Rewards = packaged;
  fast->AccessoryRewards = accessoryRewards;
  Ref<C_LPopupChestReward_New> popup = RewardPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Describe(popup->Reward), (std::vector<std::string>{"4:2x500", "17:2x1", "17:1x1"}));
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_EQ(StoredAccount()->Cash, stored + 500) << "the device's database applies its own opening";
  EXPECT_EQ(CachedAccount()->Cash, cash) << "nothing reaches the cached account before OK";
  EXPECT_EQ(State(slots, 1), "Empty");

  d.Advance(popup->timeStart + 1);
  for (int card = 0; card < 3; ++card) {
    ASSERT_TRUE(popup->nextCardBtn->interactable) << "card " << card;
    ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/nextCardBtn"));
    d.Advance(1);
  }
  EXPECT_TRUE(popup->summaryShown);
  const int64_t batch = popup->batch;
  ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/btn_Ok"));
  d.Settle();
  EXPECT_EQ(CachedAccount()->Cash, cash + 500);
  EXPECT_EQ(StoredAccount()->Cash, stored + 500);
  EXPECT_FALSE(RewardPopup());

  // The same chest shown again (its batch) hands nothing over.
  auto again = New<ChestReward>();
  again->rewards = NewList<Ref<CM::RewardItem>>({Item(CE::RewardType::Currency, 2, 500)});
  again->batchId = batch;
  d.Command("ShowPopupChestReward", again);
  d.Settle();
  ASSERT_TRUE(RewardPopup());
  ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/btn_Ok"));
  d.Settle();
  EXPECT_EQ(CachedAccount()->Cash, cash + 500);
}

// A slot says its state in the player's language, a counting chest the time it has left as the
// crates' countdowns show it, and the gold buttons their price: a chest that opens at once costs
// nothing, another's speed-up the configured gold, and its opening the speed-ups it still needs.
TEST_F(ChestScreensTest, SlotsSayTheirStateTimeLeftAndWhatTheirGoldButtonsCost) {
  // The server's clock as the device's, which stamps a countdown's start.
  MainLoopClock::SetServerTimeOnly(DateTime::UtcNow());
  MainLoopClock::SetApiGetTimeNow();
  PutChest(1, 2);  // a chest that opens at once
  PutChest(2, 1);  // a chest with a countdown
  struct English {
    ~English() { Localization::SetCurrentLanguage(Str("English {United States}")); }
  } restore;
  Localization::SetCurrentLanguage(Str("French {France}"));
  Ref<C_LPopupBattleChest> slots = OpenSlots();
  ASSERT_TRUE(slots);
  EXPECT_EQ(State(slots, 1), "Verrouillé");
  EXPECT_EQ(State(slots, 3), "Vide");
  const std::string free = UITextContent::GetI2(Str("FREE")).Value();
  EXPECT_EQ(free, "Gratuit");
  EXPECT_EQ(slots->openNowPriceTxts[0]->GetText().ValueOr(""), free);
  // The countdown still to run, in speed-ups of the configured length, each at the configured price.
  const int32_t price = ConfigDataHelper::GetGoldReduceBattleChest();
  ASSERT_GT(price, 0);
  EXPECT_EQ(slots->openNowPriceTxts[1]->GetText().ValueOr(""), std::to_string(price));

  ASSERT_TRUE(d.Press("layer:E_LPopupBattleChest/Slot2/Cooldown"));
  d.Settle();
  const std::string left = State(slots, 2);
  EXPECT_TRUE(left.rfind("00:00:02", 0) == 0 || left.rfind("00:00:01", 0) == 0) << left;
  EXPECT_EQ(slots->goldReducePriceTxts[1]->GetText().ValueOr(""), std::to_string(price));
  d.Advance(ConfigDataHelper::GetBattleChestItemById(1)->LifeTimeHour + 4);
  d.Settle();
  EXPECT_EQ(State(slots, 2), "Prêt") << "the slots are read again when the countdown ends";
  EXPECT_FALSE(d.Visible("layer:E_LPopupBattleChest/Slot2/GoldReduce"));
  EXPECT_EQ(slots->openNowPriceTxts[1]->GetText().ValueOr(""), free);
}

// Under the slots, each configured chest in id order shows what it may give; the previews stop at
// the first id no chest has, so a chest numbered past a gap is not shown.
TEST_F(ChestScreensTest, TheSlotsPreviewEachChestsRewardsUpToTheFirstMissingId) {
  List<Ref<CM::BattleChestItem>> kinds = ConfigDataHelper::GetBattleChestConfig()->ChestItems;
  ASSERT_TRUE(kinds);
  ASSERT_FALSE(ConfigDataHelper::GetBattleChestItemById(3));
  auto past = New<CM::BattleChestItem>(*ConfigDataHelper::GetBattleChestItemById(1));
  past->Id = 4;
  kinds->push_back(past);
  struct Restore {
    List<Ref<CM::BattleChestItem>> kinds;
    ~Restore() { kinds->pop_back(); }
  } restore{kinds};
  Ref<C_LPopupBattleChest> slots = OpenSlots();
  ASSERT_TRUE(slots);
  ASSERT_EQ(slots->PopupChestItems.size(), 5u);
  for (int32_t id = 1; id <= 2; ++id) {
    const RewardList& possible = ConfigDataHelper::GetBattleChestItemById(id)->UIRewards;
    ASSERT_TRUE(possible && !possible->empty());
    EXPECT_EQ(Previewed(slots->PopupChestItems[static_cast<size_t>(id - 1)]), Describe(possible)) << id;
  }
  EXPECT_TRUE(d.Visible("layer:E_LPopupBattleChest/Preview1/Content/Reward1"));
  // Each names its chest by its kind.
  ASSERT_EQ(ConfigDataHelper::GetBattleChestItemById(1)->ChestType, CE::ChestType::Bronze);
  EXPECT_EQ(d.Text("layer:E_LPopupBattleChest/Preview1/Title").ValueOr(""), "Bronze chest");
  for (size_t k = 2; k < slots->PopupChestItems.size(); ++k)
    EXPECT_TRUE(Previewed(slots->PopupChestItems[k]).empty()) << k;
}

// The main menu carries the battle-chest slots: hidden, so not pressable, while the slots' record
// says no battle has won a chest yet; once one has, a slot's open press opens its chest into the
// reward popup, whose OK brings the rewards to the account.
TEST_F(ChestScreensTest, TheMainMenusSlotsShowOnceABattleHasWonAChestAndOpenItByTheirPress) {
  const std::string open = "layer:E_LMainMenu/Content/BattleChests/Slot1/OpenNow";
  C_LocalDatabaseManager::NeedBattleChest()->RewardIndex = 0;
  PutChest(1, 2);  // a chest that opens at once
  d.Command("ShowMainMenu");
  d.Settle();
  ui_test::CloseTheDailyGift(d);
  Ref<E_LMainMenu> menu = d.Layer<E_LMainMenu>();
  ASSERT_TRUE(menu);
  Ref<C_LPopupBattleChest> slots = menu->GetComponentInChildren<C_LPopupBattleChest>(true);
  ASSERT_TRUE(slots && slots->GetChestResponseData) << "the menu's slots read their record";
  EXPECT_EQ(State(slots, 1), "Locked");
  EXPECT_FALSE(slots->ChestMainMenu->ActiveSelf());
  EXPECT_FALSE(d.Press(open));

  // A battle has moved the chest routine on: the slots' next read shows the block.
  C_LocalDatabaseManager::NeedBattleChest()->RewardIndex = 1;
  PutChest(1, 2);
  slots->GetChest();
  d.Settle();
  EXPECT_TRUE(slots->ChestMainMenu->ActiveSelf());
  const int64_t cash = CachedAccount()->Cash;
  ASSERT_TRUE(d.Press(open));
  d.Settle();
  Ref<C_LPopupChestReward_New> popup = RewardPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Describe(popup->Reward), (std::vector<std::string>{"4:2x500", "17:2x1"}));
  EXPECT_EQ(State(slots, 1), "Empty");
  ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/btn_Ok"));
  d.Settle();
  EXPECT_EQ(CachedAccount()->Cash, cash + 500);
  EXPECT_EQ(d.Top(), "E_LMainMenu");
}

// The campaign map's Play asks whether every battle-chest slot is taken: the slots of the main
// menu open below the map answer it; with no menu nothing does, and the answer is false.
TEST_F(ChestScreensTest, TheCampaignMapAsksTheMainMenusSlotsWhetherEverySlotIsTaken) {
  d.Command("ShowMainMenu");
  d.Settle();
  ui_test::CloseTheDailyGift(d);
  Ref<E_LMainMenu> menu = d.Layer<E_LMainMenu>();
  ASSERT_TRUE(menu);
  Ref<C_LPopupBattleChest> slots = menu->GetComponentInChildren<C_LPopupBattleChest>(true);
  ASSERT_TRUE(slots);
  auto asked = [&] {
    Ref<E_LCampaign> map = d.Layer<E_LCampaign>();
    EXPECT_TRUE(map && map->C_LCampaign_RightPanel);
    return map && map->C_LCampaign_RightPanel && map->C_LCampaign_RightPanel->SocketO->CheckFullSlotChest->Call();
  };
  d.Command("ShowCampaign");
  d.Settle();
  slots->isSlotFull = true;
  EXPECT_TRUE(asked());
  slots->isSlotFull = false;
  EXPECT_FALSE(asked());
  d.Command("HideAllLayer");
  d.Settle();
  d.Stack().SetLastLayer(Str(""));
  d.Command("ShowCampaign");
  d.Settle();
  EXPECT_FALSE(asked());
}

TEST_F(ChestScreensTest, ChestRewardsThatComeWhileThePopupIsOpenAreShownAfterItInOrderAndAllApplied) {
  const int64_t gold = CachedAccount()->Gold;
  std::vector<Ref<ChestReward>> records;
  for (int32_t amount : {10, 20, 40}) {
    auto r = New<ChestReward>();
    r->rewards = NewList<Ref<CM::RewardItem>>({Item(CE::RewardType::Currency, 1, amount)});
    r->chestModel = Str("chest_" + std::to_string(amount));
    r->isLocal = true;
    d.Command("ShowPopupChestReward", r);
  }
  d.Settle();
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    Ref<C_LPopupChestReward_New> popup = RewardPopup();
    ASSERT_TRUE(popup) << "popup " << i;
    shown.push_back(popup->chestModel.ValueOr(""));
    ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/btn_Ok"));
    d.Settle();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"chest_10", "chest_20", "chest_40"}));
  EXPECT_FALSE(RewardPopup());
  EXPECT_EQ(CachedAccount()->Gold, gold + 70);
}

// The chest popup's two forms share its one layer: only the chest-type form announces the layer,
// either Hide closes it whichever form opened it, and only the chest-type form's Hide announces the
// close. Each close takes the links of its Show with it.
TEST_F(ChestScreensTest, EitherHideClosesTheChestPopupAndOnlyTheChestTypeFormIsAnnounced) {
  struct Case {
    bool chestType;
    const char* hide;
    int created, destroyed;
  };
  for (const Case& c : {Case{false, "HidePopupChest", 0, 0}, Case{false, "HidePopupBattleChest", 0, 1},
                        Case{true, "HidePopupBattleChest", 1, 1}, Case{true, "HidePopupChest", 1, 0}}) {
    SCOPED_TRACE(std::string(c.chestType ? "ShowPopupBattleChest, " : "ShowPopupChest, ") + c.hide);
    d.Command("HideAllLayer");
    d.Settle();
    d.Stack().SetLastLayer(Str(""));
    const SetHandle router = SetOf(d.Router().SocketO);
    ui_test::Spy created(ui_test::Message(router, "LayerCreate")), destroyed(ui_test::Message(router, "LayerDestroy"));
    if (c.chestType) {
      d.Command("ShowPopupBattleChest", RewardList(), Str("won"), CE::ChestType::Wood);
    } else {
      d.Command("ShowPopupChest", RewardList(), Str("daily"), C_LocalDatabaseManager::NeedBattleChest(), int32_t{2});
    }
    d.Settle();
    Ref<E_LPopupChest> layer = d.Layer<E_LPopupChest>();
    ASSERT_TRUE(layer);
    EXPECT_GT(d.Router().LinksOf(layer), 0u);
    d.Command(c.hide);
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LPopupChest>());
    EXPECT_EQ(d.Router().LinksOf(layer), 0u);
    EXPECT_EQ(created.Count(), c.created);
    EXPECT_EQ(destroyed.Count(), c.destroyed);
  }
}

TEST_F(ChestScreensTest, AVideoIsClaimedOnlyByTheScreenThatAskedForIt) {
  PutChest(2, 1);
  C_LocalDatabaseManager::NeedBattleChest()->Slot2->IsOpen = true;
  service->SetRewardedAvailable(true);
  d.Command("ShowShopCashNew", ShopTab::Tabs::Gold, int32_t{0});
  d.Settle();
  ASSERT_TRUE(d.Layer<E_LShopCash_New>());
  Ref<C_LPopupBattleChest> slots = OpenSlots();
  d.Command("ShowPopupChest", RewardList(), Str(""), Ref<RS::GetBattleChestResponseData>(), int32_t{0});
  d.Settle();
  ASSERT_TRUE(slots && d.Layer<E_LPopupChest>());
  const DateTime before = C_LocalDatabaseManager::NeedBattleChest()->Slot2->GetTime;

  // The slots' video before any slot was chosen claims nothing: there is no slot 0.
  ASSERT_EQ(slots->type, 0);
  service->SetRewardedAvailable(true);
  slots->AdReduceTime();
  d.Settle();
  EXPECT_EQ(C_LocalDatabaseManager::NeedBattleChest()->Slot2->GetTime, before);

  // The slots' own video speeds their slot up once; the free crates and the shop, also listening,
  // claim nothing.
  service->SetRewardedAvailable(true);
  slots->Slot2AdReduceTime();
  d.Settle();
  const DateTime sped = before.AddSeconds(-static_cast<double>(ConfigDataHelper::GetTimeReduceBattleChest(true)));
  EXPECT_EQ(C_LocalDatabaseManager::NeedBattleChest()->Slot2->GetTime, sped);
  EXPECT_FALSE(d.Layer<E_LPopupChestReward_New>()) << "no crate was opened";
  EXPECT_FALSE(d.Layer<E_LPopupReward>()) << "no free gold was paid";

  // A video some other screen showed: no chest screen claims anything.
  service->SetRewardedAvailable(true);
  ads->ShowRewardVideo(AdmobManager::RewardedVideoType::Other);
  d.Settle();
  EXPECT_EQ(C_LocalDatabaseManager::NeedBattleChest()->Slot2->GetTime, sped);
  EXPECT_FALSE(d.Layer<E_LPopupChestReward_New>());
}

TEST_F(ChestScreensTest, TheExchangeChecksTheGoldFirstSendsOneRequestForQuickTapsAndShowsTheCashReceived) {
  Ref<CM::CurencyExchange> offer;
  for (const Ref<CM::CurencyExchange>& o : *ConfigDataHelper::GetCurrencyExchange())
    if (o->ID == 2) offer = o;
  ASSERT_TRUE(offer);
  const int32_t source = offer->SourceAmount;
  offer->SourceAmount = 500;
  d.Command("ShowShopCashNew", ShopTab::Tabs::Cash, int32_t{0});
  d.Settle();
  Ref<E_LShopCash_New> shop = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(shop && shop->C_CashShop);
  EXPECT_EQ(shop->C_CashShop->currentTab, ShopTab::Tabs::Cash);
  const std::string buy = "layer:E_LShopCash_New/Viewport/Strip/Cash/Cash2/Buy";

  StoredAccount()->Gold = CachedAccount()->Gold = 499;
  ASSERT_TRUE(d.Press(buy));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupConfirm") << "not enough gold: asked to get more, nothing sent";
  EXPECT_EQ(StoredAccount()->Gold, 499);
  d.Command("HidePopupConfirm");
  d.Settle();

  // Taps at 0, 0.3 and 0.7 s: the later two come too soon after the tap before them.
  StoredAccount()->Gold = CachedAccount()->Gold = 1000;
  const int64_t cash = StoredAccount()->Cash;
  ASSERT_TRUE(d.Press(buy));
  d.Advance(0.3f);
  ASSERT_TRUE(d.Press(buy));
  d.Advance(0.4f);
  ASSERT_TRUE(d.Press(buy));
  d.Settle();
  offer->SourceAmount = source;
  EXPECT_EQ(StoredAccount()->Gold, 500);
  EXPECT_EQ(StoredAccount()->Cash, cash + offer->TargetAmount);
  const std::vector<std::string> stack = d.StackNames();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "E_LLoading"), 0) << "no loading layer left behind";
  Ref<E_LPopupReward> reward = d.Layer<E_LPopupReward>();
  ASSERT_TRUE(reward && reward->C_LPopupReward);
  EXPECT_EQ(Describe(reward->C_LPopupReward->Reward),
            (std::vector<std::string>{"4:2x" + std::to_string(offer->TargetAmount)}));
}

TEST_F(ChestScreensTest, AListlessAnswerIsAskedAgainEverMoreSlowlyUntilThePopupCloses) {
  d.Command("ShowPopupBattleChest", RewardList(), Str(""), CE::ChestType::Wood);
  Ref<E_LPopupChest> layer = d.Layer<E_LPopupChest>();
  ASSERT_TRUE(layer && layer->C_LPopupChest);
  // Every read answers nothing.
  auto reads = std::make_shared<int>(0);
  LinkToken spy = SpyMessage(SetOf(layer->C_LPopupChest->SocketI).Find("GetChest"), reads);
  d.Settle();
  EXPECT_EQ(*reads, 1);
  // Asked again after 1 s, then 2 s, then 4 s.
  const struct {
    float advance;
    int reads;
  } steps[] = {{1.1f, 2}, {1.5f, 2}, {0.6f, 3}, {3.5f, 3}, {0.6f, 4}};
  for (const auto& s : steps) {
    d.Advance(s.advance);
    d.Settle();
    EXPECT_EQ(*reads, s.reads);
  }
  d.Command("HidePopupChest");
  d.Settle();
  d.Advance(40);
  EXPECT_EQ(*reads, 4) << "no reads once the popup is gone";
  spy.Undo();
}

// A slot's query left without an owner answers nothing the screen could take for an answer: the
// press fails where the player and the log see it, naming the query, and the screen's failure path
// takes its loading overlay down. Nothing reaches the device's record until an owner answers.
TEST_F(ChestScreensTest, ASlotsQueryNobodyAnswersFailsWithANoticeNamingItAndAnErrorInTheLog) {
  struct Case {
    const char* button;
    const char* query;
    void (*unlink)(const Ref<C_LPopupBattleChest>&);
    bool (*reached)();
  };
  const Case cases[] = {
      {"Slot1/OpenNow", "OpenBattleChest",
       [](const Ref<C_LPopupBattleChest>& s) { s->SocketI->OpenBattleChest->UnRegister(); },
       [] { return C_LocalDatabaseManager::NeedBattleChest()->Slot1->Amount < 1; }},
      {"Slot2/Cooldown", "StartCooldownBattleChest",
       [](const Ref<C_LPopupBattleChest>& s) { s->SocketI->StartCooldownBattleChest->UnRegister(); },
       [] { return C_LocalDatabaseManager::NeedBattleChest()->Slot2->IsOpen; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    PutChest(1, 2);
    PutChest(2, 1);
    Ref<C_LPopupBattleChest> slots = OpenSlots();
    ASSERT_TRUE(slots);
    c.unlink(slots);
    std::vector<std::string> errors;
    Debug::Handler previous = Debug::SetHandler([&](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
    const bool pressed = d.Press(std::string("layer:E_LPopupBattleChest/") + c.button);
    d.Settle();
    Debug::SetHandler(previous);
    ASSERT_TRUE(pressed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.query), std::string::npos) << errors[0];
    EXPECT_EQ(d.Top(), "E_LPopupOk");
    EXPECT_EQ(d.Text("layer:E_LPopupOk/Content").ValueOr(""), ButtonContent::Error().ValueOr("") + " " + c.query);
    EXPECT_FALSE(d.LayerNamed("E_LLoading"));
    EXPECT_FALSE(c.reached());
    EXPECT_FALSE(RewardPopup());
    // Opened again, the screen is wired to its owner and the same press goes through.
    d.Command("HideAllLayer");
    d.Settle();
    ASSERT_TRUE(OpenSlots());
    ASSERT_TRUE(d.Press(std::string("layer:E_LPopupBattleChest/") + c.button));
    d.Settle();
    EXPECT_TRUE(c.reached());
    d.Command("HideAllLayer");
    d.Settle();
  }
}

// The chest screens against a game server: free crates (the device's database has none to give)
// and the guard on every call that charges or grants.
class FreeCratesOnline : public ChestScreensTest {
 protected:
  void SetUp() override {
    ChestScreensTest::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/log/LogAd/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  void TearDown() override {
    C_ApiManager::SetServerOverride("");
    Workers::SetDeterministic(true);
    ChestScreensTest::TearDown();
  }
  void Answer(const std::string& path, const std::string& data) {
    server.On(path, [data](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      std::string body = "{\"ReturnCode\":200,\"Message\":null";
      if (!data.empty()) body += ",\"Data\":" + data;
      res.set_content(Gzip::Compress(body + "}"), "application/octet-stream");
    });
  }
  // Answers the path with the code and no data once `hold` is cleared.
  void AnswerHeld(const std::string& path, int code, std::shared_ptr<std::atomic<bool>> hold) {
    server.On(path, [code, hold](const httplib::Request&, httplib::Response& res) {
      while (hold->load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.status = 200;
      res.set_content(Gzip::Compress("{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null}"),
                      "application/octet-stream");
    });
  }
  size_t RequestsTo(const std::string& path) {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == path;
    return n;
  }
  services_test::LoopbackServer server;
};

// Every chest and exchange call that charges or grants, pressed again while its slow answer is
// held (past the quick-tap window and past the loading overlay's own life), is sent once; an answer
// that fails, or an OK one that does not say what was bought, charges nothing and frees the press
// for the next try.
TEST_F(FreeCratesOnline, APressWhileACallThatChargesWaitsForItsAnswerSendsNothing) {
  Ref<CM::CurencyExchange> offer;
  for (const Ref<CM::CurencyExchange>& o : *ConfigDataHelper::GetCurrencyExchange())
    if (o->ID == 2) offer = o;
  ASSERT_TRUE(offer);
  d.Command("ShowShopCashNew", ShopTab::Tabs::Cash, int32_t{0});
  d.Settle();
  Ref<E_LShopCash_New> shopLayer = d.Layer<E_LShopCash_New>();
  ASSERT_TRUE(shopLayer && shopLayer->C_CashShop);
  Ref<C_CashShop_New> shop = shopLayer->C_CashShop;
  d.Router().Show(ChestScreens::BattleChestRoute());
  d.Settle();
  Ref<E_LPopupBattleChest> slotsLayer = d.Layer<E_LPopupBattleChest>();
  ASSERT_TRUE(slotsLayer && slotsLayer->C_LPopupBattleChest);
  Ref<C_LPopupBattleChest> slots = slotsLayer->C_LPopupBattleChest;
  auto record = New<RS::GetBattleChestResponseData>();
  record->Slot1 = New<CM::BattleChestInfo>(2, 1, RequestResponeHandler::UtcNow(), false);

  struct Case {
    const char* what;
    const char* path;
    const char* operation;
    VMF_UIComponent* screen;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"exchange", "/api/pay/UpdateCash/", "UpdateCash", shop.Get(), [&] { shop->HandlePurchaseCash(offer->ID); }},
      {"bought chest", "/api/chest/BuyBattleChest/", "BuyBattleChest", shop.Get(),
       [&] { shop->HandlePurchaseChestGold(1); }},
      {"free chest", "/api/chest/OpenBattleChest/", "OpenBattleChest", shop.Get(),
       [&] { shop->HandlePurchaseChestFree(1); }},
      {"slot start", "/api/chest/StartCountdownBattleChest/", "StartCooldownBattleChest", slots.Get(),
       [&] { slots->Slot1StartCooldown(); }},
      {"slot speed-up", "/api/chest/ReduceTimeBattleChest/", "ReduceTimeBattleChest", slots.Get(),
       [&] { slots->Slot1GoldReduceTime(); }},
      {"slot opening", "/api/chest/OpenBattleChest/", "OpenBattleChest", slots.Get(), [&] { slots->OpenIronChest(); }},
  };
  Workers::SetDeterministic(false);
  auto answered = [&](const Case& c) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (meta_calls::Busy(c.screen, c.operation) && std::chrono::steady_clock::now() < until) {
      d.Advance(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    d.Settle();
    return !meta_calls::Busy(c.screen, c.operation);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoredAccount()->Gold = CachedAccount()->Gold = 100000;
    const size_t before = RequestsTo(c.path);
    for (int code : {500, 200}) {
      auto hold = std::make_shared<std::atomic<bool>>(true);
      AnswerHeld(c.path, code, hold);
      // The slots as the press finds them (a slot start reads them again afterwards).
      slots->GetChestResponseData = record;
      c.press();
      d.Advance(0.6f);
      ASSERT_TRUE(meta_calls::Busy(c.screen, c.operation));
      c.press();
      d.Advance(11);
      c.press();
      hold->store(false);
      ASSERT_TRUE(answered(c)) << "answered " << code;
      EXPECT_EQ(CachedAccount()->Gold, 100000) << "a failed answer, or one without its record, takes nothing";
    }
    EXPECT_EQ(RequestsTo(c.path), before + 2) << "once per try, the failed one freeing the next";
    d.Advance(1);
  }
}

TEST_F(FreeCratesOnline, AWatchedVideoOpensTheCrateAndItsRewardReachesTheAccountAndFilesOnce) {
  const DateTime now = RequestResponeHandler::UtcNow();
  const std::string ready = now.AddHours(-1).ToIsoString();
  // A start further ahead than the crate's waiting time counts down from exactly that time.
  const std::string waiting = now.AddHours(1).ToIsoString();
  // A crate no configuration knows in the third slot: the slots after it list nothing.
  Answer("/api/chest/GetChest/", R"({"Chests":[{"Id":1,"Amount":1,"DateTime":")" + ready +
                                     R"("},{"Id":2,"Amount":1,"DateTime":")" + waiting +
                                     R"("},{"Id":99,"Amount":1,"DateTime":")" + ready +
                                     R"("},{"Id":1,"Amount":1,"DateTime":")" + ready + R"("}]})");
  Answer("/api/chest/OpenChest/", R"({"QuantityReward":[250,2],"Index":1,"Id":1})");
  d.Command("ShowPopupBattleChest", RewardList(), Str(""), CE::ChestType::Wood);
  d.Settle();
  Ref<E_LPopupChest> layer = d.Layer<E_LPopupChest>();
  ASSERT_TRUE(layer);
  Ref<C_LPopupChest> crates = layer->C_LPopupChest;
  EXPECT_EQ(crates->slotStates[0], "adLock") << "ready, but no video yet";
  EXPECT_EQ(crates->slotStates[1], "lock");
  // Each slot lists what its crate may give.
  for (int32_t id = 1; id <= 2; ++id)
    EXPECT_EQ(Previewed(crates->PopupChestItems[static_cast<size_t>(id - 1)]),
              Describe(ConfigDataHelper::GetChestItemById(id)->UIRewards))
        << id;
  for (size_t k = 2; k < crates->PopupChestItems.size(); ++k)
    EXPECT_TRUE(Previewed(crates->PopupChestItems[k]).empty()) << k;
  service->SetRewardedAvailable(true);
  crates->GetChest();
  d.Settle();
  EXPECT_EQ(crates->slotStates[0], "unlock");

  const int64_t cash = CachedAccount()->Cash;
  ASSERT_TRUE(d.Press("layer:E_LPopupChest/Chest1/Open"));
  d.Settle();
  EXPECT_EQ(RequestsTo("/api/chest/OpenChest/"), 1u);
  Ref<C_LPopupChestReward_New> popup = RewardPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Describe(popup->Reward), (std::vector<std::string>{"4:2x250", "16:1x2"}));
  Ref<CM::ChestItem> kind = ConfigDataHelper::GetChestItemById(1);
  EXPECT_EQ((*kind->Rewards->Get(1))[0]->Quantity, 200) << "the configuration keeps its amounts";
  // The crate popup's own finishing step runs meanwhile and hands nothing over.
  d.Advance(2);
  d.Settle();
  EXPECT_EQ(CachedAccount()->Cash, cash);
  ASSERT_TRUE(d.Press("layer:E_LPopupChestReward_New/btn_Ok"));
  d.Settle();
  EXPECT_EQ(CachedAccount()->Cash, cash + 250);
  // What the files keep serves the device's database: the single amount.
  C_LocalDatabaseManager::LoadUserData();
  EXPECT_EQ(StoredAccount()->Cash, CachedAccount()->Cash);
}

}  // namespace
}  // namespace meta_test
