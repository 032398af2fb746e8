// The promotion-package popup opened through the router: its reward cells in reward order, its
// count-down to the promotion's end, and a buy button that hands each press through the router
// to the store and leaves the popup open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/app/StoreHandOff.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/popups/PromotionPackage.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
namespace CE = services_detail::CE;

Ref<CM::RewardItem> Reward(int32_t item, int32_t quantity) {
  auto r = New<CM::RewardItem>();
  r->RewardType = CE::RewardType::Currency;
  r->ItemId = item;
  r->QuantityMin = r->QuantityMax = r->Quantity = quantity;
  return r;
}

// The phone's store, as the hand-off reaches it: the products whose sheet it opened.
struct RecordingStore : StoreService {
  std::vector<std::string> opened;
  void Purchase(const std::string& productId) override { opened.push_back(productId); }
};

class Promotion : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
    // The packaged configuration sells no promotion pack yet, but describes promotion 1.
    detail = ConfigDataHelper::GetPromotionPackDetail(1);
    ASSERT_TRUE(detail);
    savedStart = detail->TimeStart;
    product = New<CM::IAPProduct>();
    product->ID = 900;
    product->ProductID = Str("gold_small");
    product->ItemID = 1;
    product->Rewards = NewList<Ref<CM::RewardItem>>({Reward(1, 300), Reward(2, 40), Reward(1, 5)});
  }
  void TearDown() override {
    if (detail) detail->TimeStart = savedStart;
  }
  Ref<C_LPromotionPackage> Open() {
    d.Command("ShowPromotionPackage", product);
    d.Settle();
    Ref<E_LPromotionPackage> layer = d.Layer<E_LPromotionPackage>();
    return layer ? layer->GetGameObject()->GetComponent<C_LPromotionPackage>() : nullptr;
  }

  MenuDriver d{Packaged()};
  Ref<CM::PromotionPack> detail;
  DateTime savedStart;
  Ref<CM::IAPProduct> product;
};

TEST_F(Promotion, ShowsTheRewardsInOrderAndHandsEveryBuyPressToTheStore) {
  detail->TimeStart = RequestResponeHandler::UtcNow().AddHours(-1);
  auto store = std::make_shared<RecordingStore>();
  StoreHandOff::Instance().SetService(store);
  Ref<C_LPromotionPackage> popup = Open();
  ASSERT_TRUE(popup);
  // Without a promotion pack on sale the title keeps its own text.
  EXPECT_EQ(popup->TitleTxt->GetText(), "Promotion");
  std::vector<int32_t> shown;
  for (const Ref<C_ItemReward>& cell :
       popup->ItemRewardParent->GetGameObject()->GetComponentsInChildren<C_ItemReward>())
    shown.push_back(cell->RewardItem ? cell->RewardItem->Quantity : -1);
  EXPECT_EQ(shown, (std::vector<int32_t>{300, 40, 5}));
  EXPECT_FALSE(popup->CountDownTxt->GetText().IsNullOrEmpty());
  EXPECT_EQ(popup->ActionTxt->GetText(), "$0.99");

  // The press goes through the router to the store; the second waits for the store's answer to
  // the first, and once it came the product can be bought again.
  ASSERT_TRUE(d.Press("layer:E_LPromotionPackage/Box/btn_Action"));
  ASSERT_TRUE(d.Press("layer:E_LPromotionPackage/Box/btn_Action"));
  EXPECT_EQ(store->opened, std::vector<std::string>{"gold_small"});
  StoreHandOff::Instance().Finished("gold_small");
  ASSERT_TRUE(d.Press("layer:E_LPromotionPackage/Box/btn_Action"));
  EXPECT_EQ(store->opened, (std::vector<std::string>{"gold_small", "gold_small"}));
  StoreHandOff::Instance().Finished("gold_small");
  StoreHandOff::Instance().SetService(nullptr);
  EXPECT_TRUE(d.Layer<E_LPromotionPackage>());
  ASSERT_TRUE(d.Press("layer:E_LPromotionPackage/Box/btn_Close"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPromotionPackage>());
}

TEST_F(Promotion, AnEndedPromotionShowsAnEmptyCountDownAndStaysOpen) {
  detail->TimeStart = RequestResponeHandler::UtcNow().AddHours(-detail->LifeTimeHour - 1.0);
  Ref<C_LPromotionPackage> popup = Open();
  ASSERT_TRUE(popup);
  d.Advance(1.5f);
  EXPECT_TRUE(popup->CountDownTxt->GetText().IsNullOrEmpty()) << popup->CountDownTxt->GetText().ValueOr("");
  EXPECT_TRUE(d.Layer<E_LPromotionPackage>());
}

}  // namespace
}  // namespace ui_test
