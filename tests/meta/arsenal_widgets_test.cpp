// The small arsenal widgets: the price button's marks, prices and discount, the offer requirement
// behind the regular-price rule, and the chest slot row.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "meta/shop/ArsenalWidgets.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;

class Presses : public Component {
 public:
  int count = 0;
  void Press() { ++count; }
};

// The sale mark and discount follow an old price (the percentage truncated), the lock and level
// a level; a zero price leaves its label empty. The button calls only the action set last.
TEST(BuyButton, MarksPricesAndDiscount) {
  Engine engine;
  Ref<GameObject> g = RectTransform::Create("Buy");
  Ref<BuyButton> b = g->AddComponent<BuyButton>();
  b->myButton = g->AddComponent<Button>();
  auto label = [&](const char* name) { return RectTransform::Create(name, g->GetTransform())->AddComponent<Text>(); };
  b->newPriceTxt = label("New");
  b->oldPriceTxt = label("Old");
  b->levelTxt = label("Level");
  b->discountTxt = label("Discount");
  b->lockObj = RectTransform::Create("Lock", g->GetTransform());
  b->saleObj = RectTransform::Create("Sale", g->GetTransform());
  struct Row {
    int32_t newPrice, oldPrice, level;
    bool sale, lock;
    const char* discount;
  };
  const Row rows[] = {
      {750, 1000, 0, true, false, "25%"}, {999, 1000, 0, true, false, "0%"}, {0, 0, 5, false, true, ""}};
  Ref<Presses> presses = GameObject::Create("Presses")->AddComponent<Presses>();
  for (const Row& r : rows) {
    b->SetButton(UiCall<>::Bind<&Presses::Press>(presses), r.newPrice, r.oldPrice, r.level);
    EXPECT_EQ(b->saleObj->ActiveSelf(), r.sale) << r.newPrice;
    EXPECT_EQ(b->lockObj->ActiveSelf(), r.lock) << r.newPrice;
    EXPECT_EQ(b->discountTxt->GetText().ValueOr(""), r.discount) << r.newPrice;
    EXPECT_EQ(b->levelTxt->GetText().ValueOr(""), std::to_string(r.level));
    EXPECT_EQ(b->newPriceTxt->GetText(), r.newPrice ? ConfigDataHelper::GetCurrencyFormat(r.newPrice) : Str(""));
    EXPECT_EQ(b->oldPriceTxt->GetText(), r.oldPrice ? ConfigDataHelper::GetCurrencyFormat(r.oldPrice) : Str(""));
  }
  b->myButton->onClick.Invoke();
  EXPECT_EQ(presses->count, 1);
}

// The offer price applies once the player meets the requirement: in mode 1 every listed minimum,
// with all four entries present; otherwise any one of them.
TEST(OfferRequirement, ModeOneNeedsEveryMinimumOtherwiseAnyOne) {
  struct Row {
    std::initializer_list<int32_t> requirement;
    int32_t played, level, days;
    bool missed;
  };
  const Row rows[] = {
      {{3600, 1, 5}, 99999, 99, 99, true}, {{3600, 1, 5, 2}, 3600, 5, 2, false},
      {{3600, 1, 5, 2}, 3600, 4, 2, true}, {{3600, 0, 0, 7}, 100, 1, 7, false},
      {{3600, 0, 0, 7}, 100, 1, 6, true},  {{3600, 0, 3}, 100, 3, 0, false},
      {{3600}, 3600, 0, 0, false},         {{}, 99999, 99, 99, true},
  };
  for (const Row& r : rows) {
    auto account = New<CM::AccountInfo>();
    account->Level = r.level;
    account->TotalDayPlay = r.days;
    auto profile = New<RS::GetProfileResponseData>();
    profile->TimePlayed = r.played;
    Array<int32_t> requirement = NewArray<int32_t>(r.requirement);
    EXPECT_EQ(C_LArsenal_New::OfferMissed(requirement, account, profile), r.missed)
        << r.requirement.size() << " entries, " << r.played << "s " << r.level << " " << r.days;
  }
  EXPECT_FALSE(C_LArsenal_New::OfferMissed(nullptr, New<CM::AccountInfo>(), New<RS::GetProfileResponseData>()));
}

// A slot shows its countdown only while counting, and the picture of its chest kind.
TEST(ChestSlots, CellsShowTheirKindAndCountdown) {
  Engine engine;
  Ref<GameObject> root = RectTransform::Create("Slots");
  Ref<ChestSlotController> slots = root->AddComponent<ChestSlotController>();
  slots->cellContainerRect = RectTransform::Create("Cells", root->GetTransform());
  Ref<GameObject> cell = RectTransform::Create("Cell", root->GetTransform());
  Ref<ChestSlotCell> c = cell->AddComponent<ChestSlotCell>();
  c->chestImage = cell->AddComponent<Image>();
  c->timeCountDownTxt = RectTransform::Create("Time", cell->GetTransform())->AddComponent<Text>();
  for (size_t i = 0; i < c->iconsChest.size(); ++i) c->iconsChest[i] = New<UiSprite>();
  slots->cellElement = cell;
  ASSERT_EQ(slots->listCurrentChest.size(), 4u) << "four sample slots when it becomes active";
  slots->UpdateContent(
      {{ChestPackType::GoldChest, DateTime(), 60, true}, {ChestPackType::Normal, DateTime(), 0, false}});
  ASSERT_EQ(slots->cells.size(), 2u);
  EXPECT_EQ(slots->cells[0]->chestImage->sprite.Get(), slots->cells[0]->iconsChest[2].Get());
  EXPECT_TRUE(slots->cells[0]->timeCountDownTxt->GetGameObject()->ActiveSelf());
  EXPECT_EQ(slots->cells[1]->chestImage->sprite.Get(), slots->cells[1]->iconsChest[0].Get());
  EXPECT_FALSE(slots->cells[1]->timeCountDownTxt->GetGameObject()->ActiveSelf());
}

// The main menu's badge is on exactly while some part of the account is new.
TEST(NewAccessoryBadge, OnWhileSomePartIsNew) {
  Engine engine;
  Ref<C_LMainMenu> menu = GameObject::Create("Menu")->AddComponent<C_LMainMenu>();
  menu->AccountInfo = New<RS::GetAccountResponseData>();
  menu->AccountInfo->AccessoryInfos =
      NewList<Ref<CM::AccessoryInfo>>({New<CM::AccessoryInfo>(), New<CM::AccessoryInfo>()});
  Ref<GameObject> g = GameObject::Create("Badge");
  g->SetActive(false);
  Ref<ShowNewAccessoryNotify> badge = g->AddComponent<ShowNewAccessoryNotify>();
  badge->mainMenu = menu;
  badge->notifyImg = g->AddComponent<Image>();
  for (bool anyNew : {true, false}) {
    (*menu->AccountInfo->AccessoryInfos)[1]->IsNew = anyNew;
    g->SetActive(true);
    EXPECT_EQ(badge->notifyImg->Enabled(), anyNew);
    g->SetActive(false);
  }
}

// A chest card shows one reward widget per reward (at most five) with its quantity range, and
// scrolls only past three; its detail button switches the model and the reward list each press.
TEST(ChestCard, RewardsAndDetailSwitch) {
  Engine engine;
  Ref<GameObject> card = RectTransform::Create("Card");
  Ref<PopupChestItem> item = card->AddComponent<PopupChestItem>();
  item->scroll = RectTransform::Create("Scroll", card->GetTransform())->AddComponent<ScrollRect>();
  for (size_t i = 0; i < PopupChestItem::kRewardSlots; ++i) {
    Ref<GameObject> slot = RectTransform::Create("Reward" + std::to_string(i), card->GetTransform());
    item->ItemRewards[i] = slot->AddComponent<C_ItemReward>();
    item->ItemRewards[i]->QuanlityTxt = slot->AddComponent<Text>();
  }
  for (size_t n : {size_t{0}, size_t{2}, size_t{4}, size_t{6}}) {
    List<Ref<CM::RewardItem>> rewards = NewList<Ref<CM::RewardItem>>();
    for (size_t i = 0; i < n; ++i) {
      auto r = New<CM::RewardItem>();
      r->QuantityMin = static_cast<int32_t>(i);
      r->QuantityMax = static_cast<int32_t>(10 + i);
      rewards->push_back(r);
    }
    item->SetUIReawards(rewards);
    EXPECT_EQ(item->scroll->Enabled(), n > 3) << n;
    for (size_t i = 0; i < PopupChestItem::kRewardSlots; ++i) {
      const Ref<C_ItemReward>& slot = item->ItemRewards[i];
      EXPECT_EQ(slot->GetGameObject()->ActiveSelf(), i < n) << n << " " << i;
      if (i < n) {
        EXPECT_EQ(slot->QuanlityTxt->GetText().ValueOr(""), std::to_string(i) + "-" + std::to_string(10 + i));
      }
    }
  }
  // A reward of a fixed amount gives no range: its amount alone.
  auto fixed = New<CM::RewardItem>();
  fixed->Quantity = 150;
  item->SetUIReawards(NewList<Ref<CM::RewardItem>>({fixed}));
  EXPECT_EQ(item->ItemRewards[0]->QuanlityTxt->GetText().ValueOr(""), "150");
  item->SetUIReawards(nullptr);
  for (const Ref<C_ItemReward>& slot : item->ItemRewards) EXPECT_FALSE(slot->GetGameObject()->ActiveSelf());

  item->detailBtn = RectTransform::Create("Detail", card->GetTransform())->AddComponent<Button>();
  item->modelObj = RectTransform::Create("Model", card->GetTransform());
  item->detaiPanelObj = RectTransform::Create("DetailPanel", card->GetTransform());
  item->iconImg = RectTransform::Create("Icon", card->GetTransform());
  item->lockCanvasGroup = card->AddComponent<CanvasGroup>();
  item->btn = {RectTransform::Create("ModelButton", card->GetTransform()),
               RectTransform::Create("ListButton", card->GetTransform())};
  engine.Step();  // the card wires its detail button when it starts
  for (bool model : {false, true}) {
    item->detailBtn->onClick.Invoke();
    EXPECT_EQ(item->isModelActive, model);
    EXPECT_EQ(item->modelObj->ActiveSelf(), model);
    EXPECT_EQ(item->detaiPanelObj->ActiveSelf(), !model);
    EXPECT_EQ(item->lockCanvasGroup->Alpha(), model ? 1 : 0);
    EXPECT_EQ(item->iconImg->GetTransform()->LocalScale(), model ? item->detaiPanelObjOff : item->detaiPanelObjOn);
    EXPECT_EQ(item->btn[0]->ActiveSelf(), model);
    EXPECT_EQ(item->btn[1]->ActiveSelf(), !model);
  }
}

}  // namespace
}  // namespace meta_test
