// The buy popup: amounts in whole packs (a pack of 0 counted as 1); a ticket bought in the menus on
// the on-device database: bought, refused by the purse before any request, refused by the server,
// and a second tap while the first waits; the one item the router hands over when it is given
// several; and a material bought by the pack, its owned count following the backpack's changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/BuyButton.h"
#include "meta/shop/BuyPopups.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/shell/ScreenSets.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;

TEST(BuyAmounts, TypedAndSteppedAmountsKeepToWholePacksBetweenOnePackAndTheMost) {
  struct Case {
    const char* typed;
    int32_t pack;
    int32_t amount;
  };
  const Case cases[] = {
      {"7", 5, 10},
      {"10", 5, 10},
      {"0", 5, 5},
      {"-3", 5, 5},
      {"abc", 5, 5},
      {"", 5, 5},
      {"1000000", 5, 999999},
      {"99999999999999999999", 5, 999999},
      {"15", 10, 20},
      {"25", 10, 30},
      {"7", 0, 7},
      {"x", 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(buy_popups::TypedAmount(Str(c.typed), c.pack), c.amount) << c.typed << " in packs of " << c.pack;
  EXPECT_EQ(buy_popups::SteppedAmount(5, 5, 5), 10);
  EXPECT_EQ(buy_popups::SteppedAmount(5, -5, 5), 5) << "never below one pack";
  EXPECT_EQ(buy_popups::SteppedAmount(999999, 5, 5), 999999);
  auto none = New<CM::BuyInfo>();
  EXPECT_EQ(buy_popups::PackOf(none), 1) << "a pack of 0";
  EXPECT_EQ(buy_popups::PackOf(nullptr), 1);
}

class BuyPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuyScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
  }
  ~BuyPopupTest() override { Network::SetInternetReachability(reachability); }

  Ref<CM::AccountInfo> CachedAccount() { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo; }
  Ref<CM::AccountInfo> StoredAccount() { return C_LocalDatabaseManager::NeedAccount()->AccountInfo; }

  // The level a ticket is priced at: that of the supporter it calls, else the account's.
  static int32_t LevelOf(const Ref<CM::Ticket>& t) {
    const int32_t supporter = t->GetSupporterIdByTicket();
    return supporter != 0 ? Config::PlayerData->GetLevelSupporterById(supporter) : Config::PlayerData->AccountLevel;
  }
  // A configured ticket sold at its level for a price in gold, or in cash.
  static Ref<CM::Ticket> SoldTicket(bool cash) {
    for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket()) {
      Ref<CM::BuyInfo> info = t ? t->GetBuyInfoByLevel(LevelOf(t)) : nullptr;
      if (info && (cash ? info->CashPrice : info->GoldPrice) > 0 &&
          info->LevelUnlock <= Config::PlayerData->AccountLevel)
        return t;
    }
    return nullptr;
  }

  Ref<C_LPopupBuyBooster> Popup() {
    Ref<E_LPopupBuyBooster> layer = d.Layer<E_LPopupBuyBooster>();
    return layer ? layer->GetComponent<C_LPopupBuyBooster>() : nullptr;
  }

  NetworkReachability reachability = Network::InternetReachability();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
};

TEST_F(BuyPopupTest, ATicketIsBoughtOnceForItsWholeAmountOrRefusedWithTheDialogForMoreCurrency) {
  struct Case {
    const char* what;
    bool cash;
    // The purse as the popup sees it (the cached account) and as the server holds it, less the
    // price of one pack.
    int64_t cachedMargin, storedMargin;
    int taps;
    const char* top;
    bool bought;
  };
  const Case cases[] = {
      {"bought with gold", false, 7, 7, 1, "E_LPopupOk", true},
      {"bought with cash", true, 0, 0, 1, "E_LPopupOk", true},
      {"a purse short of the price: nothing sent", false, -1, -1, 1, "E_LPopupConfirm", false},
      {"the server finds too little gold", false, 0, -1, 1, "E_LPopupConfirm", false},
      {"the server finds too little cash", true, 0, -1, 1, "E_LPopupConfirm", false},
      {"a second tap while the first waits", false, 1000, 1000, 2, "E_LPopupOk", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ref<CM::Ticket> ticket = SoldTicket(c.cash);
    ASSERT_TRUE(ticket) << "the packaged configuration sells a ticket for this currency";
    const Ref<CM::BuyInfo> info = ticket->GetBuyInfoByLevel(LevelOf(ticket));
    const int32_t pack = buy_popups::PackOf(info);
    const int64_t price = int64_t{pack} * (c.cash ? info->CashPrice : info->GoldPrice);
    d.Command("HideAllLayer");
    d.Settle();
    d.Command("ShowPopupBuyTicket", ticket);
    d.Settle();
    Ref<C_LPopupBuyBooster> popup = Popup();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->Amount(), pack);
    EXPECT_EQ((c.cash ? popup->cashBtn : popup->goldBtn)->newPriceTxt->GetText().ValueOr(""),
              ConfigDataHelper::GetCurrencyFormat(price).ValueOr(""));
    const int64_t owned = std::stoll(popup->quanlityTxt->GetText().ValueOr(""));
    const int64_t other = c.cash ? StoredAccount()->Gold : StoredAccount()->Cash;
    const int64_t stored = price + c.storedMargin;
    if (c.cash) {
      CachedAccount()->Cash = price + c.cachedMargin;
      StoredAccount()->Cash = stored;
    } else {
      CachedAccount()->Gold = price + c.cachedMargin;
      StoredAccount()->Gold = stored;
    }
    ASSERT_TRUE(d.Press(std::string("layer:E_LPopupBuyBooster/") + (c.cash ? "Cash" : "Gold")));
    // A later tap reaches the button under the loading layer, as a tap racing it would.
    for (int i = 1; i < c.taps; ++i) (c.cash ? popup->cashBtn : popup->goldBtn)->myButton->onClick.Invoke();
    d.Settle();
    EXPECT_EQ(d.Top(), c.top);
    EXPECT_EQ(c.cash ? StoredAccount()->Cash : StoredAccount()->Gold, stored - (c.bought ? price : 0))
        << "one purchase at most";
    EXPECT_EQ(c.cash ? StoredAccount()->Gold : StoredAccount()->Cash, other);
    EXPECT_EQ(std::stoll(popup->quanlityTxt->GetText().ValueOr("")), owned + (c.bought ? pack : 0));
    EXPECT_EQ(popup->Amount(), pack) << "back to one pack";
  }
}

// The popup offers a ticket only in the currencies it is sold in: a price of 0 shows no button,
// and a purchase in that currency asked of the popup all the same sends nothing and takes nothing.
TEST_F(BuyPopupTest, AnItemIsOfferedOnlyInTheCurrenciesItIsSoldIn) {
  const Ref<CM::Ticket> ticket = SoldTicket(true);
  ASSERT_TRUE(ticket);
  for (const auto& entry : *ticket->BuyInfoWithLevel) entry.Value->GoldPrice = 0;
  d.Command("ShowPopupBuyTicket", ticket);
  d.Settle();
  Ref<C_LPopupBuyBooster> popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->goldBtn->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(popup->cashBtn->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(d.Press("layer:E_LPopupBuyBooster/Gold"));
  const int64_t owned = std::stoll(popup->quanlityTxt->GetText().ValueOr(""));
  CachedAccount()->Gold = StoredAccount()->Gold = 20;
  popup->HandlePurchaseTicket(ticket->Id, false);
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupBuyBooster");
  EXPECT_EQ(StoredAccount()->Gold, 20);
  EXPECT_EQ(std::stoll(popup->quanlityTxt->GetText().ValueOr("")), owned);
}

// A ticket on sale shows the price it had beside the price of the amount, and its model where a
// booster shows its picture.
TEST_F(BuyPopupTest, ATicketOnSaleShowsItsOldPriceAndItsModelAndABoosterItsPicture) {
  const Ref<CM::Ticket> ticket = SoldTicket(true);
  ASSERT_TRUE(ticket);
  const std::string model = "Ticket/" + ticket->Model.ValueOr("");
  if (!Templates::Contains(model)) Templates::Register(model, [] { return RectTransform::Create("TicketModel"); });
  std::vector<int32_t> kept;
  for (const auto& entry : *ticket->BuyInfoWithLevel) {
    kept.push_back(entry.Value->OldCashPrice);
    entry.Value->OldCashPrice = entry.Value->CashPrice * 2;
  }
  d.Command("ShowPopupBuyTicket", ticket);
  d.Settle();
  Ref<C_LPopupBuyBooster> popup = Popup();
  ASSERT_TRUE(popup);
  const Ref<CM::BuyInfo> info = ticket->GetBuyInfoByLevel(LevelOf(ticket));
  EXPECT_TRUE(popup->cashBtn->saleObj->ActiveSelf());
  EXPECT_EQ(popup->cashBtn->oldPriceTxt->GetText(),
            ConfigDataHelper::GetCurrencyFormat(int64_t{popup->Amount()} * info->OldCashPrice));
  EXPECT_FALSE(popup->iconImg->Enabled());
  EXPECT_EQ(popup->ticketParent->ChildCount(), 1);
  popup->Refresh();
  d.Settle();
  EXPECT_EQ(popup->ticketParent->ChildCount(), 1) << "one model however often the ticket is shown";
  size_t k = 0;
  for (const auto& entry : *ticket->BuyInfoWithLevel) entry.Value->OldCashPrice = kept[k++];

  const Ref<CM::Booster> booster = ConfigDataHelper::GetAllBooster()->front();
  const std::string picture = "Sprite/Booster/Booster" + std::to_string(booster->Id);
  if (!Resources::LoadSprite(picture))
    Resources::RegisterSprite(picture, std::make_shared<Sprite>(picture, nullptr, Rect(0, 0, 64, 64)));
  ASSERT_TRUE(d.Press("layer:E_LPopupBuyBooster/btn_Close"));
  d.Settle();
  d.Router().ShowPopupBuyBoosterAndTicket(booster, nullptr, nullptr);
  d.Settle();
  ASSERT_TRUE(Popup());
  EXPECT_TRUE(Popup()->iconImg->Enabled());
  ASSERT_TRUE(Popup()->iconImg->sprite);
  EXPECT_EQ(Popup()->iconImg->sprite->name, picture);
}

TEST_F(BuyPopupTest, TheRouterHandsOverTheFirstItemGivenBoosterThenTicketThenMaterial) {
  const Ref<CM::Booster> booster = ConfigDataHelper::GetAllBooster()->front();
  const Ref<CM::Ticket> ticket = SoldTicket(false);
  const Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(1);
  ASSERT_TRUE(booster && ticket && material);
  enum Form { None, IsBooster, IsTicket, IsMaterial };
  struct Case {
    const char* what;
    bool booster, ticket, material;
    Form form;
  };
  const Case cases[] = {
      {"all three", true, true, true, IsBooster},
      {"a booster and a ticket", true, true, false, IsBooster},
      {"a ticket and a material", false, true, true, IsTicket},
      {"a material alone", false, false, true, IsMaterial},
      {"nothing", false, false, false, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Command("HideAllLayer");
    d.Settle();
    d.Router().ShowPopupBuyBoosterAndTicket(c.booster ? booster : nullptr, c.ticket ? ticket : nullptr,
                                            c.material ? material : nullptr);
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LPopupBuyBooster");
    Ref<C_LPopupBuyBooster> popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->boosterInSD, c.form == IsBooster ? booster : nullptr);
    EXPECT_EQ(popup->ticketInSD, c.form == IsTicket ? ticket : nullptr);
    EXPECT_EQ(popup->materialInSD, c.form == IsMaterial ? material : nullptr);
    EXPECT_GT(d.Router().LinksOf(d.LayerNamed("E_LPopupBuyBooster")), 0u) << "linked whatever it was handed";
    // The popup closes through its own close button, undoing the links.
    ASSERT_TRUE(d.Press("layer:E_LPopupBuyBooster/btn_Close"));
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LPopupBuyBooster>());
  }
  // Each command opens the popup for its one item.
  d.Command("ShowPopupBuyMaterial", material);
  d.Settle();
  ASSERT_TRUE(Popup());
  EXPECT_EQ(Popup()->materialInSD, material);
  EXPECT_FALSE(Popup()->boosterInSD || Popup()->ticketInSD);
}

TEST_F(BuyPopupTest, AMaterialIsBoughtByThePackAndItsOwnedCountFollowsTheBackpack) {
  namespace RQ = Korvane::API::SharedData::Models::RequestData;
  const Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(1);
  ASSERT_TRUE(material);
  const Ref<CM::BuyInfo> info = material->GetBuyInfoByLevel(Config::PlayerData->AccountLevel);
  ASSERT_TRUE(info && info->GoldPrice > 0);
  const int32_t pack = buy_popups::PackOf(info);
  d.Command("ShowPopupBuyMaterial", material);
  d.Settle();
  Ref<C_LPopupBuyBooster> popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->nameTxt->GetText().ValueOr(""), UITextContent::GetI2(material->Name).ValueOr(""));
  const auto owned = [&] { return std::stoll(popup->quanlityTxt->GetText().ValueOr("")); };
  const int64_t before = owned();
  // Two packs: the price is counted per pack.
  popup->AddClicked();
  ASSERT_EQ(popup->Amount(), 2 * pack);
  EXPECT_EQ(popup->goldBtn->newPriceTxt->GetText().ValueOr(""),
            ConfigDataHelper::GetCurrencyFormat(int64_t{2} * info->GoldPrice).ValueOr(""));

  // A purse short of the price: the dialog, and nothing bought.
  CachedAccount()->Gold = 2 * int64_t{info->GoldPrice} - 1;
  StoredAccount()->Gold = CachedAccount()->Gold;
  ASSERT_TRUE(d.Press("layer:E_LPopupBuyBooster/Gold"));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupConfirm");
  EXPECT_EQ(owned(), before);
  d.Command("HidePopupConfirm");
  d.Settle();

  CachedAccount()->Gold = 1000;
  StoredAccount()->Gold = 1000;
  ASSERT_TRUE(d.Press("layer:E_LPopupBuyBooster/Gold"));
  d.Settle();
  EXPECT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(StoredAccount()->Gold, 1000 - 2 * int64_t{info->GoldPrice});
  EXPECT_EQ(owned(), before + 2 * pack);
  EXPECT_EQ(popup->Amount(), pack) << "back to one pack";

  // A purchase made elsewhere reaches the open popup through the backpack's change notice.
  auto req = New<RQ::BuyMaterialRequestData>();
  req->MaterialID = material->Id;
  req->CashBy = false;
  req->Amount = 1;
  ASSERT_TRUE(d.Router().SocketI->BuyMaterial->Call(req));
  d.Settle();
  EXPECT_EQ(owned(), before + 3 * pack);
}

}  // namespace
}  // namespace meta_test
