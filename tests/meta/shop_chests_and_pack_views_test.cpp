// The shop's chest cells given chest records, and the special-pack detail widget driven through
// its message set, in the menus booted on the packaged configuration; and a cell picture put into
// its material.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/MainLoopClock.h"
#include "meta/shop/CashShopNew.h"
#include "meta/shop/SpecialPackDetail.h"
#include "ui/headless/MenuDriver.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

// The (id, kind) pairs a cell reported.
struct Reports {
  // Both lists keep the order of arrival and the tests compare them whole, so a repeated, missing
  // or misplaced report fails as surely as a wrong kind does.
  std::vector<std::pair<int32_t, ShopType>> bought, viewed;
  void Bought(int32_t id, ShopType type) { bought.emplace_back(id, type); }
  void Viewed(int32_t id, ShopType type) { viewed.emplace_back(id, type); }
};

// The id goes on the record and on its chest info alike. The amount is what the tests read back as
// purchases left, and getTime is the moment a free chest's wait is counted from.
Ref<ShopCellDto> ChestRecord(int32_t id, int32_t amount, DateTime getTime) {
  auto record = New<ShopCellDto>();
  record->id = id;
  record->Name = Str("Field chest");
  record->battleChestInfo = New<CM::BattleChestInfo>();
  record->battleChestInfo->Id = id;
  record->battleChestInfo->Amount = amount;
  record->battleChestInfo->GetTime = getTime;
  return record;
}

class ShopChestsTest : public ::testing::Test {
 protected:
  // The shop screens are registered before the boot. All layers are then hidden, so each test
  // opens the shop over nothing else, and every command is followed by a Settle before the next
  // step.
  void SetUp() override {
    ShopScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  // Booting the menus takes the device offline; the next test finds it as it was.
  ~ShopChestsTest() override {
    // The chest is null in a test that never called Chest. Otherwise the kept values are written
    // back through the pointer, because the configured record outlives the test.
    if (chest) *chest = keptChest;
    Network::SetInternetReachability(reachability);
  }

  // The shop open with its chest panel shown, as a layout that shows chests would have it.
  Ref<C_CashShop_New> OpenShopWithChests() {
    d.Command("ShowShopCashNew", ShopTab::Tabs::Gold, int32_t{0});
    d.Settle();
    Ref<C_CashShop_New> shop = d.Layer<E_LShopCash_New>()->C_CashShop;
    shop->chestPanelObject->SetActive(true);
    return shop;
  }
  // Gives the first cell of the asked type in the shop's own order, or null when there is none,
  // which is why callers assert on both the cell and its itemId before using it.
  template <class CellT>
  Ref<CellT> CellOf(const Ref<C_CashShop_New>& shop) {
    for (const Ref<ShopItem>& cell : shop->ShopItems)
      if (Ref<CellT> c = cell.As<CellT>()) return c;
    return nullptr;
  }
  // Changes to a configured chest undone after the test.
  Ref<CM::BattleChestItem> Chest(int32_t id) {
    // This is the configured record itself, not a copy, so edits made through it reach the cells.
    // The values are kept before the caller can change them, and there is room for one chest only,
    // so a test calls this once.
    chest = ConfigDataHelper::GetBattleChestItemById(id);
    keptChest = *chest;
    return chest;
  }
  bool Shown(const std::string& part) { return d.Visible("layer:E_LShopCash_New/Viewport/Strip/Chest/" + part); }
  // A text that cannot be read comes back empty, so it fails against any expected wording instead
  // of stopping the test.
  std::string TextAt(const std::string& part) {
    return d.Text("layer:E_LShopCash_New/Viewport/Strip/Chest/" + part).ValueOr("");
  }

  // Members are initialised in the order they are declared, so this must stay above the driver:
  // the reading is then taken before the driver exists and before SetUp boots it.
  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  Ref<CM::BattleChestItem> chest;
  // Held by value, so it is untouched by edits made through the chest pointer.
  CM::BattleChestItem keptChest;
};

TEST_F(ShopChestsTest, TheGoldAndCashChestOffersCashWhilePurchasesRemainAndReportsEachButtonsKind) {
  Ref<CM::BattleChestItem> gold = Chest(2);
  gold->CashPrice = 150;
  gold->GoldPrice = 10;
  gold->CashTimeLimit = 600;
  Ref<C_CashShop_New> shop = OpenShopWithChests();
  Ref<ShopChestGoldCashItem> cell = CellOf<ShopChestGoldCashItem>(shop);
  ASSERT_TRUE(cell && cell->itemId == 2);
  Reports reports;
  // The listeners hold the address of a local, so the buttons are to be pressed only while this
  // test body runs.
  cell->SocketO_PurchaseItem.AddListener(VelmorFW::EventDriven::Bind<&Reports::Bought>(&reports));
  cell->SocketO_ViewItem.AddListener(VelmorFW::EventDriven::Bind<&Reports::Viewed>(&reports));

  // Three purchases remain, so the cash button takes the place of the gold one, and its price
  // joins the cash price, the amount left and the limit: 150, 3 and 600.
  cell->OnUpdateContent(ChestRecord(2, 3, MainLoopClock::ServerUtcNow()));
  EXPECT_EQ(TextAt("Chest2/Name"), "Field chest") << "the name as it is, not upper-cased";
  ASSERT_TRUE(Shown("Chest2/BuyCash"));
  EXPECT_FALSE(Shown("Chest2/Buy"));
  EXPECT_EQ(TextAt("Chest2/BuyCash/Price"), "150 CASH(3/600)");
  cell->cashBtn->onClick.Invoke();

  // Sold out for cash: the gold button with the gold price.
  cell->OnUpdateContent(ChestRecord(2, 0, MainLoopClock::ServerUtcNow()));
  EXPECT_FALSE(Shown("Chest2/BuyCash"));
  ASSERT_TRUE(Shown("Chest2/Buy"));
  EXPECT_EQ(TextAt("Chest2/Price"), "10 GOLD");
  cell->purchaseBtn->onClick.Invoke();
  cell->detailBtn->onClick.Invoke();
  using Pair = std::pair<int32_t, ShopType>;
  // One cell reported both purchases under the same id. The kind followed the button showing at
  // the time: cash while three remained, then gold once the amount was 0.
  EXPECT_EQ(reports.bought, (std::vector<Pair>{{2, ShopType::ChestCash}, {2, ShopType::ChestGold}}));
  EXPECT_EQ(reports.viewed, (std::vector<Pair>{{2, ShopType::ChestGold}}));
}

TEST_F(ShopChestsTest, TheFreeChestOpensOnceItsWaitHasPassedAndCountsDownUntilThen) {
  Ref<CM::BattleChestItem> free = Chest(1);
  free->LifeTimeHour = 3600;  // the wait, in seconds
  Ref<C_CashShop_New> shop = OpenShopWithChests();
  Ref<ShopChestFreeItem> cell = CellOf<ShopChestFreeItem>(shop);
  ASSERT_TRUE(cell && cell->itemId == 1);

  // The wait is 3600 seconds and began 3601 seconds ago, so it ended a second earlier and the
  // chest can be opened.
  cell->OnUpdateContent(ChestRecord(1, 1, MainLoopClock::ServerUtcNow().AddSeconds(-3601)));
  EXPECT_EQ(TextAt("ChestFree1/Price"), UITextContent::FREE().ValueOr(""));
  EXPECT_TRUE(Shown("ChestFree1/Buy"));
  EXPECT_TRUE(Shown("ChestFree1/Ntf"));
  EXPECT_FALSE(Shown("ChestFree1/CountDown")) << "nothing to wait for";

  // An hour to wait, then two seconds.
  cell->OnUpdateContent(ChestRecord(1, 1, MainLoopClock::ServerUtcNow()));
  EXPECT_FALSE(Shown("ChestFree1/Buy"));
  EXPECT_FALSE(Shown("ChestFree1/Ntf"));
  ASSERT_TRUE(Shown("ChestFree1/CountDown"));
  EXPECT_EQ(TextAt("ChestFree1/CountDown/Text"), "01:00:00 ");
  // 3598 of the 3600 seconds have passed, leaving two. Advancing by four goes past the end with no
  // new record given, so the cell has to notice by itself that the wait is over.
  cell->OnUpdateContent(ChestRecord(1, 1, MainLoopClock::ServerUtcNow().AddSeconds(-3598)));
  d.Advance(4);
  EXPECT_TRUE(Shown("ChestFree1/Buy"));
  EXPECT_TRUE(Shown("ChestFree1/Ntf"));
  EXPECT_FALSE(Shown("ChestFree1/CountDown"));

  // A record given while the panel is hidden is shown once the panel is.
  shop->chestPanelObject->SetActive(false);
  // The chest was open just before this, so seeing the countdown afterwards proves that the new
  // record was taken up and not the earlier state shown again.
  cell->OnUpdateContent(ChestRecord(1, 1, MainLoopClock::ServerUtcNow()));
  shop->chestPanelObject->SetActive(true);
  EXPECT_TRUE(Shown("ChestFree1/CountDown"));
  EXPECT_FALSE(Shown("ChestFree1/Buy"));
}

TEST_F(ShopChestsTest, TheCashChestShowsThePurchasesLeftAndGreysItsPriceWhenNoneRemain) {
  Ref<CM::BattleChestItem> gold = Chest(2);
  gold->CashPrice = 12000;
  // This cell is built by hand, apart from the shop's layout. Its itemId picks the configured
  // chest it reads, and its texts, button and objects are all filled in before the first
  // OnUpdateContent, which writes to them.
  Ref<GameObject> g = GameObject::Create("CashChest");
  Ref<ShopChestCashItem> cell = g->AddComponent<ShopChestCashItem>();
  cell->itemId = 2;
  cell->shopType = ShopType::ChestCash;
  cell->itemNameTxt = GameObject::Create("Name")->AddComponent<Text>();
  cell->priceTxt = GameObject::Create("Price")->AddComponent<Text>();
  cell->rewardAmountTxt = GameObject::Create("Amount")->AddComponent<Text>();
  cell->purchaseBtn = GameObject::Create("Buy")->AddComponent<Button>();
  cell->Noti = GameObject::Create("Ntf");
  cell->Donebutton = GameObject::Create("Done");
  const Color grey(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1);
  struct Case {
    int32_t limit, amount;
    bool left;
    std::string amountText;
  };
  // The third case has a limit of 0 with an amount of 2: nothing counts as left, and the text
  // reads 0/0, not 2/0.
  for (const Case& c : {Case{5, 2, true, "2/5"}, Case{5, 0, false, "0/5"}, Case{0, 2, false, "0/0"}}) {
    // The limit changes in the configuration between updates of one cell, so the cell must read it
    // afresh each time and cannot keep the value it first saw.
    gold->CashTimeLimit = c.limit;
    cell->OnUpdateContent(ChestRecord(2, c.amount, MainLoopClock::ServerUtcNow()));
    EXPECT_EQ(cell->Noti->ActiveSelf(), c.left) << c.amountText;
    EXPECT_EQ(cell->purchaseBtn->GetGameObject()->ActiveSelf(), c.left) << c.amountText;
    EXPECT_EQ(cell->Donebutton->ActiveSelf(), !c.left) << c.amountText;
    EXPECT_EQ(cell->rewardAmountTxt->GetText().ValueOr(""), c.amountText);
    EXPECT_EQ(cell->priceTxt->GetText().ValueOr(""), "12,000 ");
    const Color expected = c.left ? Color::White() : grey;
    // Comparing red alone is enough to tell the two colours apart: white has 1 and the grey about
    // 0.784.
    EXPECT_FLOAT_EQ(cell->priceTxt->color.r, expected.r) << c.amountText;
  }
  EXPECT_EQ(cell->itemNameTxt->GetText().ValueOr(""), "Field chest");
}

// ---- the special-pack detail widget

Ref<C_ItemReward> RewardSlot(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> g = GameObject::Create(name);
  g->GetTransform()->SetParent(parent->GetTransform());
  Ref<C_ItemReward> slot = g->AddComponent<C_ItemReward>();
  slot->NameTxt = GameObject::Create("Name")->AddComponent<Text>();
  slot->QuanlityTxt = GameObject::Create("Quantity")->AddComponent<Text>();
  // Slots start hidden, so one found active later was shown by the widget.
  g->SetActive(false);
  return slot;
}

Ref<CM::RewardItem> Reward(CE::RewardType type, int32_t item, int32_t quantity) {
  auto r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = item;
  // The least and the most are equal, so the quantity is fixed and there is no range to draw from.
  r->QuantityMin = r->QuantityMax = r->Quantity = quantity;
  return r;
}

// The start is relative to the server's present time, negative for the past, and the length here
// really is in hours. The pack's id goes second in the parameters, at index 1, where the widget
// looks for it.
Ref<CM::EventData> PackEvent(int32_t packId, double startInSeconds, float hours) {
  auto e = New<CM::EventData>();
  e->EventType = CE::EventType::BuyPack2;
  e->TimeStart = MainLoopClock::ServerUtcNow().AddSeconds(startInSeconds);
  e->LifeTimeHour = hours;
  e->Parameters = NewList<int32_t>({0, packId});
  return e;
}

TEST_F(ShopChestsTest, TheSpecialPackWidgetShowsItsPacksRewardsEffectsAndTimeAndItsBackAsksForTheEvents) {
  Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(2);
  ASSERT_TRUE(pack);
  const CM::IAPProduct keptPack = *pack;
  // The pack is the shared configured record. It gets a whole new list instead of edits to its old
  // one, so the copy kept above still holds the original rewards for the last line to put back.
  pack->Rewards =
      NewList<Ref<CM::RewardItem>>({Reward(CE::RewardType::Weapon, 2, 1), Reward(CE::RewardType::Currency, 1, 500),
                                    Reward(CE::RewardType::Weapon, 3, 1)});

  Ref<GameObject> root = GameObject::Create("SpecialPackDetail");
  Ref<C_SpecialPackDetail> widget = root->AddComponent<C_SpecialPackDetail>();
  // Both arrays are filled to their full size, so every slot the widget may show or hide exists.
  for (size_t k = 0; k < widget->itemRewards.size(); ++k)
    widget->itemRewards[k] = RewardSlot(root, "Reward" + std::to_string(k));
  for (size_t k = 0; k < widget->itemRewardsWeapon.size(); ++k)
    widget->itemRewardsWeapon[k] = RewardSlot(root, "Weapon" + std::to_string(k));
  widget->nameTxt = GameObject::Create("Name")->AddComponent<Text>();
  widget->Time = GameObject::Create("Time")->AddComponent<Text>();
  widget->backBtn = GameObject::Create("Back")->AddComponent<Button>();
  Ref<GameObject> fx5 = GameObject::Create("Fx5"), fx6 = GameObject::Create("Fx6");
  // The effects are keyed 5 and 2, with the wanted one second, so a widget that merely took the
  // first entry would light the wrong effect for pack 2.
  widget->fxConfigs = {{5, fx5}, {2, fx6}};
  widget->myCanvas = {root->AddComponent<Canvas>()};
  // The widget's parts are all assigned before it is linked and created, and its messages are
  // called only after that. The root is hidden last, so that showing a pack has to turn it on.
  widget->SocketLink();
  widget->OnComponentCreate();
  root->SetActive(false);

  // Records with no events, or none naming the pack, change nothing.
  auto record = New<ShopCellDto>();
  record->id = 2;
  record->Name = Str("Harbour Special");
  widget->SocketO->ShowPackDetail->Call(record);
  // This event is running but names pack 7 while the record is for pack 2, so the widget stays
  // hidden.
  record->EventData = NewList<Ref<CM::EventData>>({PackEvent(7, 0, 1)});
  widget->SocketO->ShowPackDetail->Call(record);
  EXPECT_FALSE(root->ActiveSelf());

  // An event that ended an hour ago.
  record->EventData = NewList<Ref<CM::EventData>>({PackEvent(2, -7200, 1)});
  widget->SocketO->ShowPackDetail->Call(record);
  ASSERT_TRUE(root->ActiveSelf());
  EXPECT_EQ(widget->eventId, 2);
  EXPECT_EQ(widget->nameTxt->GetText().ValueOr(""), "Harbour Special");
  // A reward's place in the list picks its slot: the weapon at 0 takes weapon slot 0, the currency
  // at 1 takes ordinary slot 1, and ordinary slot 0 stays dark.
  EXPECT_TRUE(widget->itemRewardsWeapon[0]->GetGameObject()->ActiveSelf()) << "the first weapon";
  EXPECT_FALSE(widget->itemRewardsWeapon[1]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(widget->itemRewards[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(widget->itemRewards[1]->GetGameObject()->ActiveSelf()) << "the gold";
  EXPECT_FALSE(widget->itemRewards[2]->GetGameObject()->ActiveSelf()) << "a third reward's weapon shows nowhere";
  for (size_t k = 3; k < widget->itemRewards.size(); ++k)
    EXPECT_FALSE(widget->itemRewards[k]->GetGameObject()->ActiveSelf()) << k;
  EXPECT_FALSE(fx5->ActiveSelf());
  EXPECT_TRUE(fx6->ActiveSelf());
  // The time text is read only after the clock has moved on by a second and a half, which gives
  // the widget time to refresh it.
  d.Advance(1.5f);
  EXPECT_EQ(widget->Time->GetText(), PopupContent::Expired());

  widget->SocketO->SetSortingOrder->Call(14);
  EXPECT_EQ(widget->myCanvas[0]->SortingOrder(), 14);

  struct Probe {
    int calls = 0;
    void On() { ++calls; }
  } probe;
  widget->SocketO->EnableEvent->AddListener(VelmorFW::EventDriven::Bind<&Probe::On>(&probe));
  // Back asks for the events once, then hides the root and also the slots that were shown, so the
  // next pack does not inherit them.
  widget->backBtn->onClick.Invoke();
  EXPECT_EQ(probe.calls, 1);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(widget->itemRewards[1]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(widget->itemRewardsWeapon[0]->GetGameObject()->ActiveSelf());
  widget->SocketUnlink();
  widget->OnComponentDestroy();
  *pack = keptPack;
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

// A cell's picture reaches its material as "_NewTex_1" when the cell is enabled and again two
// frames later, so a picture set just after enabling is the one the material ends with; cells
// made from one template keep pictures of their own.
TEST(ShopCellPicture, ThePictureReachesTheMaterialOnEnableAndTwoFramesLater) {
  Engine engine;
  Ref<GameObject> cell = RectTransform::Create("Cell", nullptr);
  // The cell is inactive while it is put together, so nothing is enabled until the picture has its
  // sprite.
  cell->SetActive(false);
  Ref<Image> picture = RectTransform::Create("Picture", cell->GetTransform())->AddComponent<Image>();
  picture->GetGameObject()->AddComponent<SetMainTexOnShopCash>();
  picture->sprite = New<UiSprite>(UiSprite{"pack_old", {256.7f, 128.2f}});
  // Copied before the original is enabled, so the copy carries the first sprite and no material
  // made by the original's enabling.
  Ref<GameObject> other = EngineObject::Instantiate(cell);
  cell->SetActive(true);
  ASSERT_TRUE(picture->material);
  std::shared_ptr<Texture> first = picture->material->GetTexture("_NewTex_1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "pack_old");
  // The sprite's 256.7 by 128.2 is cut down to whole numbers; rounding would have made the width
  // 257.
  EXPECT_EQ(first->Width(), 256);
  EXPECT_EQ(first->Height(), 128);

  // Changed after enabling has already passed on the old picture, so only the later pass, on the
  // second step, can bring the new one.
  picture->sprite = New<UiSprite>(UiSprite{"pack_new", {300, 200}});
  engine.Step();
  EXPECT_EQ(picture->material->GetTexture("_NewTex_1")->Name(), "pack_old") << "one frame later";
  engine.Step();
  EXPECT_EQ(picture->material->GetTexture("_NewTex_1")->Name(), "pack_new");

  // Enabled only after the original has moved on to the new picture. With a shared material, the
  // copy would show the new picture or put the old one back on the original.
  other->SetActive(true);
  Ref<Image> copy = other->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Image>();
  ASSERT_TRUE(copy && copy->material);
  EXPECT_EQ(copy->material->GetTexture("_NewTex_1")->Name(), "pack_old");
  EXPECT_EQ(picture->material->GetTexture("_NewTex_1")->Name(), "pack_new") << "its own material";
}

}  // namespace
}  // namespace meta_test
