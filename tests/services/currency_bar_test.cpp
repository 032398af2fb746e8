// The top bar's gold and cash on the UI toolkit, driven as a player would: the amounts shown from
// the account, a change counted up over the frames, and the touches that open the shop.
#include <gtest/gtest.h>

#include <vector>

#include "config/gen/api.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/currency/C_Currency.h"
#include "tests/engine/UiFixtures.h"

using namespace engine_test;

namespace {

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

// The cached account the bar asks for, and the shop openings it publishes.
struct TopBarPeer {
  RecordAnswer<RS::GetAccountResponseData> account;
  std::vector<std::pair<int32_t, int32_t>> shops;
  RecordAnswer<RS::GetAccountResponseData> GetAccount() { return account; }
  void ShowShop(int32_t tab, int32_t item) { shops.emplace_back(tab, item); }
};

class CurrencyBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Workers::SetDeterministic(true);
    GameObject::Create("time")->AddComponent<TimeManager>();
    C_Currency::currentCash = 0;
    C_Currency::currentGold = 0;
    peer_->account = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    peer_->account->ReturnCode = ReturnCode::OK;
    peer_->account->Data = New<RS::GetAccountResponseData>();
    peer_->account->Data->AccountInfo = New<CM::AccountInfo>();
    peer_->account->Data->AccountInfo->Gold = 1000;
    peer_->account->Data->AccountInfo->Cash = 7;
    Ref<GameObject> top = UiScene::MakeRect("TopBar", ui_.canvasObject, {0, 400}, {1200, 120});
    bar_ = top->AddComponent<C_Currency>();
    bar_->GoldTxt = UiScene::MakeRect("Gold", top, {-300, 0}, {200, 80})->AddComponent<Text>();
    bar_->CashTxt = UiScene::MakeRect("Cash", top, {100, 0}, {200, 80})->AddComponent<Text>();
    bar_->GoldBtn = ui_.MakeButton("GoldBtn", top, {-500, 0});
    bar_->CashBtn = ui_.MakeButton("CashBtn", top, {300, 0});
    bar_->ShopBtn = ui_.MakeButton("ShopBtn", top, {500, 0});
    bar_->SocketI->GetAccount.Register(Bind<&TopBarPeer::GetAccount>(peer_));
    bar_->SocketO->ShowCashShop.AddListener(Bind<&TopBarPeer::ShowShop>(peer_));
    // What the screen router does when the top bar is shown.
    bar_->SocketLink();
    bar_->OnComponentCreate();
    Frames(5);
  }
  void TearDown() override {
    // What the screen router does when the top bar goes away.
    bar_->SocketUnlink();
    bar_->OnComponentDestroy();
    Workers::SetDeterministic(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ui_.engine.Step();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 2); }
  Str Gold() const { return bar_->GoldTxt->GetText(); }

  UiScene ui_;
  std::shared_ptr<TopBarPeer> peer_ = std::make_shared<TopBarPeer>();
  Ref<C_Currency> bar_;
};

TEST_F(CurrencyBarTest, TheFirstDisplayIsWrittenAtOnceAndAGainIsCountedUp) {
  EXPECT_EQ(Gold(), "1,000");
  EXPECT_EQ(bar_->CashTxt->GetText(), "07");
  // Each amount's effect: the gold's not yet playing, the cash's played and moved on since.
  auto controller = std::make_shared<AnimatorController>("Effect");
  controller->AddFloat("Shine", 0);
  bar_->goldEffectObject = bar_->GoldTxt->GetGameObject()->AddComponent<Animator>(controller);
  bar_->goldEffectObject->SetEnabled(false);
  bar_->cashEffectObject = bar_->CashTxt->GetGameObject()->AddComponent<Animator>(controller);
  bar_->cashEffectObject->SetFloat("Shine", 3);
  bar_->SocketO->OnCurrencyChange.Publish(1500, 7);
  Frames(1);
  EXPECT_TRUE(bar_->goldEffectObject->Enabled()) << "a gain plays its amount's effect";
  EXPECT_EQ(bar_->cashEffectObject->GetFloat("Shine"), 3) << "the unchanged amount's effect is left";
  Frames(9);
  Str midway = Gold();
  EXPECT_NE(midway, "1,000");
  EXPECT_NE(midway, "1,500");
  Seconds(1);
  EXPECT_EQ(Gold(), "1,500");
  EXPECT_EQ(C_Currency::currentGold, 1500);
  // A loss cancels nothing to wait for: it is shown at once.
  bar_->SocketO->OnCurrencyChange.Publish(200, 0);
  Frames(2);
  EXPECT_EQ(Gold(), "200");
  EXPECT_EQ(bar_->CashTxt->GetText(), "0");
  EXPECT_EQ(bar_->cashEffectObject->GetFloat("Shine"), 3) << "a loss plays nothing";
  // A gain of cash restarts its effect, which is already on, from its start.
  bar_->SocketO->OnCurrencyChange.Publish(200, 40);
  Frames(1);
  EXPECT_EQ(bar_->cashEffectObject->GetFloat("Shine"), 0);
}

TEST_F(CurrencyBarTest, TheTouchesOpenTheShopOnTheirTabs) {
  EXPECT_TRUE(ui_.driver.Click(bar_->GoldBtn->GetGameObject()));
  EXPECT_TRUE(ui_.driver.Click(bar_->CashBtn->GetGameObject()));
  EXPECT_TRUE(ui_.driver.Click(bar_->ShopBtn->GetGameObject()));
  EXPECT_EQ(peer_->shops, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}, {7, 0}}));
}

}  // namespace
