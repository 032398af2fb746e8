// The item-reward cell: the amount text by kind and by the screen it lies on, the accessory's
// quality badge, a missing reward, and the count-up of a doubled amount on the frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "engine/ui/Controls.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/ItemReward.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

Ref<CM::RewardItem> Item(RewardType type, int32_t id, int32_t quantity, int32_t quality = 0) {
  Ref<CM::RewardItem> r = New<CM::RewardItem>();
  r->RewardType = type;
  r->ItemId = id;
  r->Quantity = r->QuantityMin = r->QuantityMax = quantity;
  r->Quality = quality;
  return r;
}

class ItemRewardCell : public ::testing::Test {
 protected:
  void SetUp() override { d.Boot(); }
  // A cell on a screen object of that name.
  Ref<C_ItemReward> CellOn(const std::string& screen, int32_t layout = 0) {
    Ref<GameObject> holder = RectTransform::Create(screen);
    holders.push_back(holder);
    return E_ItemReward::Create(holder->GetTransform(), "Cell", layout);
  }
  MenuDriver d{Packaged()};
  std::vector<Ref<GameObject>> holders;
};

TEST_F(ItemRewardCell, TheAmountDependsOnTheKindAndOnTheScreenItLiesOn) {
  struct Row {
    const char* screen;
    Ref<CM::RewardItem> item;
    const char* prefix;
    const char* shown;
  };
  const std::vector<Row> rows = {
      {"E_LPopupReward", Item(RewardType::Booster, 3, 2), "", "2"},
      {"E_LShop", Item(RewardType::Booster, 3, 2), "", "+2"},
      {"E_LShop", Item(RewardType::Currency, 2, 1500), "+", "+1,500"},
      {"E_LPopupReward", Item(RewardType::Currency, 1, 40), "", "40"},
      {"E_LShop", Item(RewardType::Weapon, 1, 1), "", ""},
      {"E_LShop", Item(RewardType::Exp, 0, 250), "", "250"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.screen) + " " + row.shown);
    Ref<C_ItemReward> cell = CellOn(row.screen);
    cell->SetItem(row.item, Str(row.prefix), 0);
    EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(row.shown));
  }
  Ref<C_ItemReward> missing = CellOn("E_LShop");
  missing->SocketO->Item->Set(Ref<CM::RewardItem>());
  EXPECT_FALSE(missing->GetGameObject()->ActiveSelf());
}

TEST_F(ItemRewardCell, AnAccessoryShowsItsQualityBadgeFrameAndBackground) {
  Ref<C_ItemReward> cell = CellOn("E_LShop", 11);
  auto image = [&](const char* name) {
    return RectTransform::Create(name, cell->GetTransform())->AddComponent<Image>();
  };
  cell->levelAccessory = image("Badge");
  cell->FrameImage = image("Frame");
  cell->BgItemAccessory = image("Background");
  for (int i = 0; i < 4; ++i) cell->ImageLeveAcc.push_back(New<UiSprite>(UiSprite{"badge" + std::to_string(i), {}}));
  cell->Bgcolor = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 3), Str(""), 0);
  EXPECT_EQ(cell->levelAccessory->sprite->name, "badge1");
  EXPECT_TRUE(cell->FrameImage->GetGameObject()->ActiveSelf());
  EXPECT_EQ(cell->BgItemAccessory->color, Color(0, 0, 1, 1));
  cell->SetItem(Item(RewardType::Accessory, 4, 1, 5), Str(""), 0);
  EXPECT_EQ(cell->levelAccessory->sprite->name, "badge1");
}

TEST_F(ItemRewardCell, ADoubledAmountCountsUpAndEndsGrouped) {
  struct Row {
    int32_t from, to;
    const char* end;
    bool atOnce;
  };
  for (Row row : {Row{1000, 2000, "2,000", false}, Row{0, 5, "05", false}, Row{300, 100, "100", true}}) {
    SCOPED_TRACE(row.end);
    Ref<C_ItemReward> cell = CellOn("E_LPopupReward");
    cell->SetItem(Item(RewardType::Currency, 2, row.from), Str(""), 0);
    cell->SocketO->X2Reward->Set(Item(RewardType::Currency, 2, row.to));
    if (row.atOnce) {
      EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(row.end));
      continue;
    }
    // The first tick shows one step (50 ticks over half a second), plain digits.
    EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(std::to_string(row.from + std::max(1, (row.to - row.from) / 50))));
    EXPECT_TRUE(cell->Efx_x2->ActiveSelf());
    // A tick waits at least one frame: fifty of them at the fixed frame rate.
    d.Advance(2.0f);
    EXPECT_EQ(cell->QuanlityTxt->GetText(), Str(row.end));
  }
}

}  // namespace
}  // namespace ui_test
