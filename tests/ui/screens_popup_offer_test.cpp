// The event offer popup opened through the router over the main menu: the page order (one gold
// offer, the weapon offers, the starter-pack groups of three), the don't-show-again choice, the
// once-a-day remove-ads offer, the weapon prices, a purchase mail that ends a weapon's offer, and a
// weapon bought for gold through a loopback server (its answer codes) and through the on-device
// database.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/net/Gzip.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
namespace CE = services_detail::CE;
using Events = List<Ref<CM::EventData>>;
namespace Core = Korvane::API::SharedData::Models::Core;
using Code = Korvane::API::SharedData::Enums::ReturnCode;

Ref<CM::EventData> Offer(int32_t id, CE::EventType type, int32_t target, int32_t effect = 25, int32_t parent = 0) {
  auto e = New<CM::EventData>();
  e->Id = id;
  e->EventType = type;
  e->Title = Str("offer " + std::to_string(id));
  e->TimeStart = RequestResponeHandler::UtcNow().AddHours(-1);
  e->LifeTimeHour = 48;
  e->Parameters = NewList<int32_t>({0, target});
  auto first = New<CM::RewardItem>();
  first->RewardType = CE::RewardType::Currency;
  first->ItemId = 1;
  first->QuantityMin = effect;
  e->ItemEffects = NewList<Ref<CM::RewardItem>>({first});
  e->ParentId = parent;
  return e;
}

class OfferPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    PastTheMenuTutorial();
    FakeScreens::Register();
    d.Boot();
    d.Settle();
    CloseTheDailyGift(d);
    data = d.Root().DataManager;
    ASSERT_TRUE(data);
    account = C_DataManager::GetAccountData();
    ASSERT_TRUE(account && account->AccountInfo);
    // Two weapons the account does not own, sold for gold without an old price (the packaged
    // weapons are sold otherwise: their records are changed for the test and put back after it).
    List<Ref<CM::Weapon>> all = ConfigDataHelper::GetAllWeapon();
    ASSERT_TRUE(all);
    for (const auto& w : *all) {
      const bool owned =
          !w || (account->WeaponInfos && std::any_of(account->WeaponInfos->begin(), account->WeaponInfos->end(),
                                                     [&](const auto& i) { return i && i->WeaponID == w->Id; }));
      if (owned || AssetsManager::HaveFmWeapon(w->Id)) continue;
      saved.push_back({w, *w});
      w->GoldPrice = 800;
      w->ProductID = Str("");
      w->OldGoldPrice = 0;
      w->OldCashPrice = 0;
      (weapon ? other : weapon) = w;
      if (other) break;
    }
    ASSERT_TRUE(weapon && other);
    PlayerPrefs::DeleteKey(C_LPopupOffer::kNoAdDateKey);
  }
  void TearDown() override {
    for (auto& [record, before] : saved) *record = before;
    Offers(nullptr, nullptr, nullptr);
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
    if (Config::PlayerData) Config::PlayerData->AdEndGameShowed = false;
  }
  void Offers(Events gold, Events weapons, Events specials, Events tries = nullptr) {
    std::lock_guard lock(C_DataManager::StoreLock());
    data->ListGoldEvent = gold ? gold : NewList<Ref<CM::EventData>>();
    data->ListWeaponEvent = weapons ? weapons : NewList<Ref<CM::EventData>>();
    data->ListSpecialEvent = specials ? specials : NewList<Ref<CM::EventData>>();
    data->ListTryWeaponEvent = tries ? tries : NewList<Ref<CM::EventData>>();
  }
  Ref<C_LPopupOffer> Open() {
    d.Command("ShowPopupOffer");
    d.Settle();
    Ref<E_LPopupOffer> layer = d.Layer<E_LPopupOffer>();
    return layer ? layer->C_LPopupOffer : nullptr;
  }
  static bool On(const Ref<GameObject>& g) { return g && g->ActiveSelf(); }

  MenuDriver d{Packaged()};
  Ref<C_DataManager> data;
  Ref<services_detail::RS::GetAccountResponseData> account;
  Ref<CM::Weapon> weapon, other;
  std::vector<std::pair<Ref<CM::Weapon>, CM::Weapon>> saved;
};

TEST_F(OfferPopup, PagesRunOneGoldOfferThenTheWeaponsThenTheGroupsOfThree) {
  auto gold1 = Offer(1, CE::EventType::BuyMoney, 0), gold2 = Offer(2, CE::EventType::BuyMoney, 3);
  auto arms = Offer(3, CE::EventType::NotBuyWeapons, weapon->Id);
  // The groups are met from the last event back: the pair first (skipped), then the three.
  Events specials = NewList<Ref<CM::EventData>>(
      {Offer(10, CE::EventType::BuyStarterPack, 0, 25, 100), Offer(11, CE::EventType::BuyStarterPack, 0, 25, 100),
       Offer(12, CE::EventType::BuyStarterPack, 0, 25, 100), Offer(13, CE::EventType::BuyStarterPack, 0, 25, 200),
       Offer(14, CE::EventType::BuyStarterPack, 0, 25, 200)});
  for (const auto& e : {gold1, gold2, arms}) Config::SetBool(C_LMainMenu::DontShowKey(*e), false);
  for (const auto& e : *specials) Config::SetBool(C_LMainMenu::DontShowKey(*e), false);
  Offers(NewList<Ref<CM::EventData>>({gold1, gold2}), NewList<Ref<CM::EventData>>({arms}), specials);
  Recording shop(Message(SetOf(d.Router().SocketO), "ShowShopCash"));

  Ref<C_LPopupOffer> popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(On(popup->contentGoldObj));
  EXPECT_EQ(popup->titleTxt->GetText().ValueOr(""), "offer 1");
  ASSERT_EQ(popup->GroupSpecialEvents.size(), 2u);
  EXPECT_EQ(popup->GroupSpecialEvents[0].first, 200);
  EXPECT_EQ(popup->GroupSpecialEvents[1].second->front()->Id, 12);
  // A gold offer of the plain kind opens the shop at the gold tab.
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentGold/btn_Buy"));
  ASSERT_EQ(shop.Calls().size(), 1u);
  EXPECT_EQ(shop.Calls()[0][1], "0");

  // Declined with the toggle: put away; the second gold offer is passed over for the weapon.
  popup->goldOfferDontShowAgain->SetIsOnWithoutNotify(true);
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentGold/btn_No"));
  EXPECT_TRUE(Config::GetBool(C_LMainMenu::DontShowKey(*gold1), false));
  EXPECT_FALSE(popup->goldOfferDontShowAgain->IsOn());
  EXPECT_TRUE(On(popup->contentWeaponObj));
  EXPECT_FALSE(On(popup->contentGoldObj));
  EXPECT_EQ(popup->weaponNameTxt->GetText().ValueOr(""), "offer 3");
  EXPECT_EQ(popup->specialForYouBg->Rect()->SizeDelta().x, 351);

  // Declined without the toggle: the group of three follows, then nothing.
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentWeapon/btn_No"));
  EXPECT_FALSE(Config::GetBool(C_LMainMenu::DontShowKey(*arms), false));
  EXPECT_TRUE(On(popup->contentStartPackObj));
  ASSERT_TRUE(popup->TempEvents);
  EXPECT_EQ(popup->TempEvents->front()->Id, 12);
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentStartPack/btn_No"));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupOffer>());

  // The next popup passes over the offer put away.
  popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->titleTxt->GetText().ValueOr(""), "offer 2");
  d.Command("HidePopupOffer");
  d.Settle();
  Config::SetBool(C_LMainMenu::DontShowKey(*gold1), false);
}

TEST_F(OfferPopup, AStarterGroupPutAwayOrNoOffersCloseThePopup) {
  Events group = NewList<Ref<CM::EventData>>({Offer(20, CE::EventType::BuyStarterPack, 0, 25, 300),
                                              Offer(21, CE::EventType::BuyStarterPack, 0, 25, 300),
                                              Offer(22, CE::EventType::BuyStarterPack, 0, 25, 300)});
  Offers(nullptr, nullptr, nullptr);
  EXPECT_FALSE(Open()) << "nothing to show";
  // The group is walked from its last event: its first is the flagged one.
  Config::SetBool(C_LMainMenu::DontShowKey(*group->back()), true);
  Offers(nullptr, nullptr, group);
  EXPECT_FALSE(Open()) << "the group's first event put away";
  Config::SetBool(C_LMainMenu::DontShowKey(*group->back()), false);
  // Over a screen it does not belong to, the popup closes on its first frame.
  Offers(NewList<Ref<CM::EventData>>({Offer(23, CE::EventType::BuyMoney, 0)}), nullptr, nullptr);
  d.Command("ShowArsenal", 38);
  d.Settle();
  EXPECT_FALSE(Open()) << "over the arsenal";
}

TEST_F(OfferPopup, TheRemoveAdsOfferShowsOnceADay) {
  ASSERT_TRUE(Config::PlayerData);
  Config::PlayerData->AdEndGameShowed = true;
  Config::PlayerData->HavePurchase = false;
  // A profile that still shows ads (the on-device database keeps none).
  auto profile = New<Core::HttpResponse<Ref<services_detail::RS::GetProfileResponseData>>>(
      Code::OK, Str(""), New<services_detail::RS::GetProfileResponseData>());
  profile->Data->ShowAd = false;
  {
    std::lock_guard lock(C_DataManager::lock_Profile);
    data->GetProfileResponseData = profile;
  }
  Offers(nullptr, nullptr, nullptr);
  Recording buy(Message(SetOf(d.Router().SocketO), "BuyProduct"));

  Ref<C_LPopupOffer> popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(On(popup->contentAdObj));
  const Str today(DateTime::Now().Date().ToIsoString());
  EXPECT_EQ(PlayerPrefs::GetString(C_LPopupOffer::kNoAdDateKey).ValueOr(""), today.ValueOr(""));
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentAd/btn_Buy"));
  d.Settle();
  ASSERT_EQ(buy.Calls().size(), 1u);
  EXPECT_EQ(buy.Calls()[0][0], std::to_string(ConfigDataHelper::UseRemoveAdId()));
  EXPECT_FALSE(d.Layer<E_LPopupOffer>());

  // The same day: the event pages instead (none here, so the popup closes).
  EXPECT_FALSE(Open());
  // Another day, even one with today's day of the month: shown again.
  for (const DateTime& day : {DateTime::Now().Date().AddDays(-1), DateTime::Now().Date().AddMonths(-1)}) {
    PlayerPrefs::SetString(C_LPopupOffer::kNoAdDateKey, Str(day.ToIsoString()));
    popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(On(popup->contentAdObj));
    ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentAd/btn_No"));
    d.Settle();
  }
  std::lock_guard lock(C_DataManager::lock_Profile);
  data->GetProfileResponseData = nullptr;
}

TEST_F(OfferPopup, WeaponPricesAndWhatTheGoldAffords) {
  Ref<GameObject> g = GameObject::Create("Prices");
  Ref<Text> current = g->AddComponent<Text>();
  Ref<Text> old = GameObject::Create("Old")->AddComponent<Text>();
  Ref<Text> off = GameObject::Create("Off")->AddComponent<Text>();
  struct Case {
    int32_t price, oldPrice;
    float discount;
    const char *current, *old, *off;
  };
  const Case cases[] = {{800, 0, 0.25f, "600", "800", "25%"},
                        {800, 1000, 0.25f, "800", "1,000", "20%"},
                        {800, 0, 0, "800", "", ""},
                        {999, 1000, 0, "999", "1,000", "0%"}};
  for (const Case& c : cases) {
    C_LPopupOffer::ShowPrice(current, old, off, c.price, c.oldPrice, c.discount);
    EXPECT_EQ(current->GetText().ValueOr(""), c.current) << c.price << "/" << c.oldPrice;
    EXPECT_EQ(old->GetText().ValueOr(""), c.old) << c.price << "/" << c.oldPrice;
    EXPECT_EQ(off->GetText().ValueOr(""), c.off) << c.price << "/" << c.oldPrice;
  }
  C_LPopupOffer popup;
  popup.PlayerData = account;
  const int64_t before = account->AccountInfo->Gold;
  account->AccountInfo->Gold = 700;
  CM::Currency price;
  price.CurrencyId = CE::CurrencyId::Gold;
  price.Quantity = 800;
  EXPECT_TRUE(popup.CheckPurchaseWeapon(price, 0.25f));
  EXPECT_FALSE(popup.CheckPurchaseWeapon(price, 0));
  EXPECT_FALSE(popup.CheckPurchase(price));
  account->AccountInfo->Gold = before;
}

// A weapon sold for real money drops out of the offers once a purchase mail names its product:
// the page turns, and the weapon's record is left without its product for the rest of the run.
TEST_F(OfferPopup, APurchaseMailForTheWeaponsProductTurnsItsPage) {
  weapon->ProductID = Str("weapon_offer_test");
  auto offer = Offer(50, CE::EventType::NotBuyWeapons, weapon->Id);
  Config::SetBool(C_LMainMenu::DontShowKey(*offer), false);
  Offers(nullptr, NewList<Ref<CM::EventData>>({offer}), nullptr);
  Ref<C_LPopupOffer> popup = Open();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(On(popup->contentWeaponObj));
  auto mail = New<CM::MailRewardIAP>();
  mail->ProductID = Str("com.game.weapon_offer_test");
  auto mails = New<services_detail::RS::GetMailPurchaseResponseData>();
  mails->Mails = NewList<Ref<CM::MailRewardIAP>>({mail});
  d.Router().SocketO->OnMailPurchasesResponseDataChange->Publish(
      New<Core::HttpResponse<Ref<services_detail::RS::GetMailPurchaseResponseData>>>(Code::OK, Str(""), mails));
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LPopupOffer>());
  EXPECT_TRUE(weapon->ProductID.IsNullOrEmpty());
}

// A weapon bought for gold: the server's answer codes decide what follows.
class OfferPurchase : public OfferPopup {
 protected:
  void SetUp() override {
    OfferPopup::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/weapon/BuyWeapon/", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(
          Gzip::Compress(
              answer.load() == 200
                  ? R"({"ReturnCode":200,"Message":null,"Data":{"WeaponInfos":[],"CurrentGold":5,"CurrentCash":7}})"
                  : R"({"ReturnCode":)" + std::to_string(answer.load()) + R"(,"Message":null,"Data":null})"),
          "application/octet-stream");
    });
    offer = Offer(40, CE::EventType::NotBuyWeapons, weapon->Id, 0);
    Config::SetBool(C_LMainMenu::DontShowKey(*offer), false);
    Offers(nullptr, NewList<Ref<CM::EventData>>({offer}), nullptr);
  }
  size_t Purchases() {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == "/api/weapon/BuyWeapon/") ++n;
    return n;
  }
  services_test::LoopbackServer server;
  std::atomic<int> answer{628};
  Ref<CM::EventData> offer;
};

TEST_F(OfferPurchase, TheServersCodesDecideWhatFollows) {
  Recording confirm(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  // Too little gold: asked for more, nothing sent.
  account->AccountInfo->Gold = 0;
  Ref<C_LPopupOffer> popup = Open();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(On(popup->contentWeaponObj));
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentWeapon/btn_Buy"));
  d.Settle();
  ASSERT_EQ(confirm.Calls().size(), 1u);
  EXPECT_EQ(confirm.Calls()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold)));
  EXPECT_EQ(Purchases(), 0u);

  // Enough gold on the device, but the server says otherwise: the same dialog, the page stays.
  popup->PlayerData->AccountInfo->Gold = weapon->GoldPrice;
  for (int code : {628, 602, 627}) {
    answer = code;
    ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentWeapon/btn_Buy"));
    d.Settle();
    EXPECT_TRUE(d.Layer<E_LPopupOffer>()) << code;
    EXPECT_TRUE(On(popup->contentWeaponObj)) << code;
  }
  EXPECT_EQ(Purchases(), 3u);
  ASSERT_EQ(confirm.Calls().size(), 4u);
  EXPECT_EQ(confirm.Calls()[1][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold)));
  EXPECT_EQ(confirm.Calls()[2][0], std::to_string(static_cast<int>(PopupConfirmEnum::ItemLocked)));
  EXPECT_EQ(confirm.Calls()[3][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreCash)));
  EXPECT_TRUE(ok.Calls().empty());

  // Bought: the success notice, and the next page (none: the popup closes).
  answer = 200;
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentWeapon/btn_Buy"));
  d.Settle();
  EXPECT_EQ(Purchases(), 4u);
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::PurchaseItemSuccess().ValueOr(""));
  EXPECT_FALSE(d.Layer<E_LPopupOffer>());
}

TEST_F(OfferPurchase, OfflineTheDevicesDatabaseSellsAWeaponWhoseModelIsOnTheDevice) {
  Recording ok(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  // The weapon's model package put on the device; the other weapon's is not there.
  Ref<CM::Weapon> local = weapon, remote = other;
  const std::string package = Application::PersistentDataPath() + "/" + AssetsManager::WeaponPackage(local->Id);
  ASSERT_NE(AssetsManager::WeaponPackage(local->Id), AssetsManager::WeaponPackage(remote->Id));
  std::ofstream(package, std::ios::binary).put('\0');
  ASSERT_TRUE(AssetsManager::HaveFmWeapon(local->Id));
  ASSERT_FALSE(AssetsManager::HaveFmWeapon(remote->Id));
  // The device's database keeps its own copy of the account.
  account->AccountInfo->Gold = local->GoldPrice + 11;
  C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold = local->GoldPrice + 11;

  // Without the model and without the network: the connection notice, nothing sent or bought.
  Offers(nullptr, NewList<Ref<CM::EventData>>({Offer(41, CE::EventType::NotBuyWeapons, remote->Id, 0)}), nullptr);
  Config::SetBool(C_LMainMenu::DontShowKey(*Offer(41, CE::EventType::NotBuyWeapons, remote->Id, 0)), false);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentWeapon/btn_Buy"));
  d.Settle();
  ASSERT_EQ(ok.Calls().size(), 1u);
  EXPECT_EQ(ok.Calls()[0][0], PopupContent::code_PopupContent_NetworkError_new().ValueOr(""));
  EXPECT_TRUE(d.Layer<E_LPopupOffer>());
  d.Command("HidePopupOffer");
  d.Settle();

  // With the model: the device's database sells it for its gold price.
  Offers(nullptr, NewList<Ref<CM::EventData>>({Offer(42, CE::EventType::NotBuyWeapons, local->Id, 0)}), nullptr);
  Config::SetBool(C_LMainMenu::DontShowKey(*Offer(42, CE::EventType::NotBuyWeapons, local->Id, 0)), false);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(d.Press("layer:E_LPopupOffer/ContentWeapon/btn_Buy"));
  d.Settle();
  ASSERT_EQ(ok.Calls().size(), 2u);
  EXPECT_EQ(ok.Calls()[1][0], PopupContent::PurchaseItemSuccess().ValueOr(""));
  auto after = C_DataManager::GetAccountData();
  ASSERT_TRUE(after && after->WeaponInfos);
  EXPECT_TRUE(std::any_of(after->WeaponInfos->begin(), after->WeaponInfos->end(),
                          [&](const auto& i) { return i && i->WeaponID == local->Id; }));
  EXPECT_EQ(after->AccountInfo->Gold, 11);
  EXPECT_FALSE(d.Layer<E_LPopupOffer>());
}

}  // namespace
}  // namespace ui_test
