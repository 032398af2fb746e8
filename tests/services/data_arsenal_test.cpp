// The data manager's weapon and accessory requests over the real API client, against a loopback
// server that scripts the answers: the prices recomputed on the device and the cached account.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/Config.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiFixture.h"
#include "tests/services/ApiLink.h"

namespace {

using namespace services_detail;
using DM = C_DataManager;
using services_test::Envelope;
using services_test::json;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;
namespace fs = std::filesystem;

// Records what the data manager publishes, so a test can tell a change that was announced from one
// that only reached the cache. Currency pairs are kept in order, gold first; weapon and accessory
// events are only counted.
struct ArsenalEvents {
  std::vector<std::pair<int64_t, int64_t>> currency;
  int weaponChanges = 0;
  int accessoryChanges = 0;
  void OnCurrency(int64_t gold, int64_t cash) { currency.emplace_back(gold, cash); }
  void OnWeapons(List<Ref<CM::WeaponInfo>>) { ++weaponChanges; }
  void OnAccessories(List<Ref<CM::AccessoryInfo>>) { ++accessoryChanges; }
};

// Sets up a data manager that talks to the loopback server, with a small price configuration and a
// cached account of 1,000 gold and 900 cash. A test scripts an answer, calls the manager, then
// compares the cached account and the published events with these starting values.
class DataArsenalTest : public services_test::OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    // Requests have to go out to the loopback server; the offer test turns this off halfway to
    // reach the on-device database instead.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAddresses(server_.Url("/"), "");
    C_ApiManager::SetAccessToken("tok-0");
    Config::PlayerData = New<ExtendedPlayerData>();
    // The cached answers are static members and outlive a test, so they are cleared here, before
    // CacheAccount plants a new one at the end of the setup.
    DM::ResetForTests();
    auto config = MakeConfig();
    config->Weapons = NewList<Ref<CM::Weapon>>({Launcher()});
    config->GunPriceSystem = New<CM::GunPriceSystem>();
    config->GunPriceSystem->LevelUpradeTree = NewMap<int32_t, List<float>>();
    // A row is keyed by the number of upgrade steps and holds the price factors, indexed by the
    // level being reached. With three steps, going from level 0 to 1 reads index 1, factor 2.
    config->GunPriceSystem->LevelUpradeTree->Add(3, NewList<float>({1.0f, 2.0f, 3.0f}));
    config->GunPriceSystem->LevelUpradeTree->Add(5, NewList<float>({1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
    auto turret = New<CM::Turret>();
    turret->Id = 2;
    turret->UpgradeGoldPrice = 10;
    turret->UpgradeCashPrice = 1;
    turret->UpgradeInfos = NewList<Ref<CM::TurretUpgradeInfo>>();
    // Five steps select the five-factor row above, so the highest level that has a factor is 4.
    for (int i = 0; i < 5; ++i) turret->UpgradeInfos->push_back(New<CM::TurretUpgradeInfo>());
    config->Turrets = NewList<Ref<CM::Turret>>({turret});
    ConfigDataHelper::SetSharedData(config);
    manager_ = GameObject::Create("data")->AddComponent<DM>();
    link_.Link(manager_);
    auto& out = *manager_->SocketO;
    out.OnCurrencyChanged.AddListener(Bind<&ArsenalEvents::OnCurrency>(published_));
    out.OnWeaponChanged.AddListener(Bind<&ArsenalEvents::OnWeapons>(published_));
    out.OnAccessoryChanged.AddListener(Bind<&ArsenalEvents::OnAccessories>(published_));
    // The account is written straight into the store and not through a request, so the recorded
    // events are still empty when a test begins.
    CacheAccount();
  }
  void TearDown() override {
    DM::ResetForTests();
    C_ApiManager::ResetForTests();
    OfflineFixture::TearDown();
  }
  // Weapon 5: poison rounds (type 10) sold 50 to the pack at 100 gold or 4 cash, with three
  // upgrade steps; upgrades priced from a base of 100 gold.
  static Ref<CM::Weapon> Launcher() {
    auto weapon = New<CM::Weapon>();
    weapon->Id = 5;
    weapon->Name = "launcher";
    weapon->UpgradeGoldPrice = 100;
    auto poison = New<CM::Ammo>();
    poison->AmmoType = static_cast<CE::AmmoType>(10);
    // The second and third arguments are the gold and cash price of a pack, the last is the number
    // of rounds in it.
    poison->BuyInfo = New<CM::BuyInfo>(0, 100, 4, 0, 0, 50);
    poison->AmmoUpgradeInfos = NewList<Ref<CM::AmmoUpgradeInfo>>(
        {New<CM::AmmoUpgradeInfo>(), New<CM::AmmoUpgradeInfo>(), New<CM::AmmoUpgradeInfo>()});
    weapon->AmmoInfos = NewList<Ref<CM::Ammo>>({poison});
    return weapon;
  }
  // A weapon id of 0 stands for an accessory that is not mounted. The item id is the same for all
  // of them, so only the object id tells them apart.
  static Ref<CM::AccessoryInfo> Accessory(const char* id, int32_t weaponId) {
    auto a = New<CM::AccessoryInfo>();
    a->ObjectID = id;
    a->ItemID = 1;
    a->WeaponID = weaponId;
    return a;
  }
  static void CacheAccount() {
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->AccountInfo->Gold = 1000;
    account->AccountInfo->Cash = 900;
    auto owned = New<CM::WeaponInfo>();
    owned->WeaponID = 5;
    // The levels and the upgrade times are parallel lists with one entry per part. Both start with
    // four entries, which the padding test relies on.
    owned->AccessoryLevel = NewList<int32_t>({1, 2, 0, 1});
    owned->UpgradeTime = NewList<DateTime>({DateTime(), DateTime(), DateTime(), DateTime()});
    account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({owned});
    auto turret = New<CM::TurretInfo>();
    turret->TurretID = 2;
    turret->Level = 2;
    account->TurretInfos = NewList<Ref<CM::TurretInfo>>({turret});
    // B alone is mounted, on weapon 7; A, C and D are free to be equipped, fed to an upgrade or
    // sold.
    account->AccessoryInfos =
        NewList<Ref<CM::AccessoryInfo>>({Accessory("A", 0), Accessory("B", 7), Accessory("C", 0), Accessory("D", 0)});
    auto answer = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    answer->ReturnCode = ReturnCode::OK;
    answer->Data = account;
    // The store lock guards the static answer. The account is built completely before the lock is
    // taken, so it is held just for the assignment.
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountResponseData = answer;
  }
  // Looks the account up in the store at every call and returns the live record, so a write
  // through it changes the cached purse.
  static Ref<CM::AccountInfo> Info() { return DM::GetAccountData()->AccountInfo; }
  // The HTTP status is 200 in every case; `code` travels inside the envelope, so a refusal such as
  // 613 is an answer of the game and not a transport error. The handler runs after this call has
  // returned, hence the captures by value. Scripting a path again changes its answer for the
  // requests that follow.
  void Answer(const std::string& path, int code, const json& data) {
    server_.On(path, [code, data](auto&, auto& res) { Reply(res, 200, Envelope(code, data)); });
  }

  services_test::LoopbackServer server_;
  Ref<DM> manager_;
  services_test::ApiLink link_;
  std::shared_ptr<ArsenalEvents> published_ = std::make_shared<ArsenalEvents>();
};

// The cached purse pays what the popup showed and the server charged: whole packs, at least one
// (a pack of 50 at 100 gold or 4 cash here).
TEST_F(DataArsenalTest, AmmunitionCostsWholePacksOfAtLeastOne) {
  Answer("/api/weapon/BuyAmmo/", 200, json::object());
  // Three rounds are less than a pack of 50, but a whole pack is paid: 1,000 - 100 = 900 gold.
  manager_->BuyAmmo(New<RQ::BuyAmmoRequestData>(5, 10, false, 3));
  EXPECT_EQ(Info()->Gold, 900);
  // Paid with cash, 25 rounds are again one pack: 900 - 4 = 896.
  manager_->BuyAmmo(New<RQ::BuyAmmoRequestData>(5, 10, true, 25));
  EXPECT_EQ(Info()->Cash, 896);
  // Ammunition the weapon does not take, and a refused purchase, cost nothing.
  manager_->BuyAmmo(New<RQ::BuyAmmoRequestData>(5, 9, false, 3));
  // The purchase of type 9 above was still answered with OK, so it is the missing price on the
  // device that keeps the purse unchanged there; here it is the refusing code.
  Answer("/api/weapon/BuyAmmo/", 613, nullptr);
  manager_->BuyAmmo(New<RQ::BuyAmmoRequestData>(5, 10, false, 3));
  EXPECT_EQ(Info()->Gold, 900);
}

TEST_F(DataArsenalTest, AWeaponPurchaseLeavesTheBalanceTheServerReports) {
  auto weapon = json{{"WeaponID", 5}, {"Level", 1}};
  // The launcher's configuration sets no purchase price, so the 600 cash expected below can only
  // come from this answer.
  Answer("/api/weapon/BuyWeapon/", 200,
         {{"WeaponInfos", json::array({weapon})}, {"CurrentGold", 1000}, {"CurrentCash", 600}});
  auto request = New<RQ::BuyWeaponRequestData>();
  request->WeaponID = 5;
  request->CashBy = true;
  manager_->BuyWeapon(request);
  EXPECT_EQ(Info()->Cash, 600);
  EXPECT_EQ(Info()->Gold, 1000);
  ASSERT_FALSE(published_->currency.empty());
  EXPECT_EQ(published_->currency.back(), std::make_pair(int64_t{1000}, int64_t{600}));
  // Weapon 5 was owned already: the record in the answer does not become a second entry.
  EXPECT_EQ(DM::GetAccountData()->WeaponInfos->size(), 1u);
}

// An OK answer that does not say what was bought (no record, or a record of another shape) is a
// failed purchase: the caller sees a failure and the cached account keeps its purse and guns.
TEST_F(DataArsenalTest, AWeaponPurchaseAnsweredWithoutItsRecordIsAFailure) {
  // The code in the envelope is OK for all three, so the data alone has to make the purchase fail.
  // The last case is a valid object that lacks the fields of a purchase.
  const std::pair<const char*, json> cases[] = {{"no record", nullptr},
                                                {"a record of another shape", json("x")},
                                                {"another call's record", json({{"QuantityReward", json::array()}})}};
  for (const auto& [what, data] : cases) {
    SCOPED_TRACE(what);
    Answer("/api/weapon/BuyWeapon/", 200, data);
    auto request = New<RQ::BuyWeaponRequestData>();
    request->WeaponID = 5;
    request->CashBy = true;
    auto answer = manager_->BuyWeapon(request);
    // Both forms of failure are accepted here, no answer at all or one with another code.
    EXPECT_TRUE(!answer || answer->ReturnCode != ReturnCode::OK);
    EXPECT_EQ(Info()->Cash, 900);
    EXPECT_EQ(Info()->Gold, 1000);
    EXPECT_TRUE(published_->currency.empty());
    EXPECT_EQ(published_->weaponChanges, 0);
  }
}

// An OK answer that leaves a balance below 0 is no purchase: the purse and the guns stay, nothing
// is written.
TEST_F(DataArsenalTest, AWeaponPurchaseAnsweredWithANegativeBalanceIsAFailure) {
  auto weapon = json{{"WeaponID", 5}, {"Level", 1}};
  // The second and third cases carry a weapon and one valid balance, so the single negative amount
  // is what must turn them down.
  const std::pair<const char*, json> cases[] = {
      {"gold", {{"CurrentGold", -5}}},
      {"gold with the weapon", {{"WeaponInfos", json::array({weapon})}, {"CurrentGold", -5}, {"CurrentCash", 900}}},
      {"cash", {{"WeaponInfos", json::array({weapon})}, {"CurrentGold", 1000}, {"CurrentCash", -1}}}};
  for (const auto& [what, data] : cases) {
    SCOPED_TRACE(what);
    Answer("/api/weapon/BuyWeapon/", 200, data);
    auto request = New<RQ::BuyWeaponRequestData>();
    request->WeaponID = 5;
    auto answer = manager_->BuyWeapon(request);
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->ReturnCode, ReturnCode::OK);
    EXPECT_EQ(Info()->Cash, 900);
    EXPECT_EQ(Info()->Gold, 1000);
    EXPECT_TRUE(published_->currency.empty());
    EXPECT_EQ(published_->weaponChanges, 0);
  }
  // Checked once after the loop, which covers the three cases together.
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

// An answer that moves money is checked as a purchase's is: a spend below 0 or above the balance,
// a grant below 0, is no answer. The purse stays as it was and nothing is shown.
TEST_F(DataArsenalTest, AnAnswerThatSpendsOrGrantsMoneyItCannotChangesNothing) {
  auto openChest = [this] {
    auto answer = manager_->OpenBattleChest(New<RQ::OpenBattleChestRequestData>());
    return answer && answer->ReturnCode == ReturnCode::OK;
  };
  auto upgradeAccessory = [this] {
    auto request = New<RQ::UpgradeAccessoryRequestData>();
    request->ObjectID = "A";
    auto answer = manager_->UpgradeAccessory(request);
    return answer && answer->ReturnCode == ReturnCode::OK;
  };
  auto sellAccessory = [this] {
    auto request = New<RQ::SellAccessoryRequestData>();
    request->ObjectID = "A";
    auto answer = manager_->SellAccessory(request);
    return answer && answer->ReturnCode == ReturnCode::OK;
  };
  auto currency = [this] {
    auto answer = manager_->GetInfoCurrency();
    return answer && answer->ReturnCode == ReturnCode::OK;
  };
  // The four calls are lambdas of different types; std::function lets them share a table. Each
  // returns true only for an answer that is present and OK.
  struct Case {
    const char* what;
    const char* path;
    json data;
    std::function<bool()> call;
  } cases[] = {
      {"a chest opening spending more gold than the purse",
       "/api/chest/OpenBattleChest/",
       {{"GoldSpend", 99999}},
       openChest},
      {"a chest opening spending gold below 0", "/api/chest/OpenBattleChest/", {{"GoldSpend", -1000000}}, openChest},
      {"an accessory upgrade spending more cash than the purse",
       "/api/accessory/UpgradeAccessory/",
       {{"CashSpend", 901}},
       upgradeAccessory},
      {"an accessory upgrade spending cash below 0",
       "/api/accessory/UpgradeAccessory/",
       {{"CashSpend", -50}},
       upgradeAccessory},
      {"an accessory sale granting cash below 0", "/api/accessory/SellAccessory/", {{"Cash", -400}}, sellAccessory},
      {"a balance below 0", "/api/account/GetInfoCurrency/", {{"Gold", -1}, {"Cash", 5}}, currency},
  };
  // Nothing is restored between the cases. Each must leave 1,000 gold, 900 cash and no event, so a
  // change that slipped through would also fail the cases after it. The cash spend of 901 is one
  // above the purse.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.path, 200, c.data);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(Info()->Gold, 1000);
    EXPECT_EQ(Info()->Cash, 900);
    EXPECT_TRUE(published_->currency.empty());
    // The accessory offered for sale must still be there, as well as the purse being unchanged.
    EXPECT_EQ(DM::GetAccountData()->AccessoryInfos->size(), 4u);
  }
}

// A weapon on a 60 % offer the server listed, bought while the server cannot be reached: the
// device's database charges the offer's price, the one the arsenal shows and checks (739 of
// 1,850 gold), and refuses a purse short of it; the cached purse follows what it charged.
TEST_F(DataArsenalTest, AWeaponOnItsOfferIsChargedTheOfferPriceWhenTheServerCannotBeReached) {
  constexpr int32_t kRifle = 7;
  auto rifle = New<CM::Weapon>();
  rifle->Id = kRifle;
  rifle->Name = "rifle";
  rifle->GoldPrice = 1850;
  // The shared configuration is extended in place. The offer's content and the server's event
  // detail below both carry id 9, which ties the 60 % to a running event.
  ConfigDataHelper::GetGameConfig()->Weapons->push_back(rifle);
  ConfigDataHelper::GetGameConfig()->EventConfig = New<CM::EventConfig>();
  ConfigDataHelper::GetGameConfig()->EventConfig->WeaponEvent =
      NewList<Ref<CM::EventContent>>({WeaponOfferContent(9, kRifle, 60)});
  auto offers = New<RS::GetEventsResponseData>();
  offers->WeaponEvent =
      NewList<Ref<RS::EventDetail>>({New<RS::EventDetail>(9, 1, RequestResponeHandler::UtcNow().AddHours(-1))});
  // The offers are serialized and passed through the client's own request wrapper, so the scripted
  // data has the encoding that the client reads back.
  Answer("/api/event/GetEvents/", 200,
         HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(offers)).ToJson()["Data"]);
  // The offers have to be fetched while the server can still be reached, since the purchases below
  // have only what the device holds.
  ASSERT_TRUE(manager_->GetPlayerOffer());
  Network::SetInternetReachability(NetworkReachability::NotReachable);

  struct Case {
    int64_t purse;
    ReturnCode code;
    int64_t left;
  };
  // The purses sit on both sides of the price: 738 is refused and kept, 739 is spent to 0, and
  // 2,000 leaves 2,000 - 739 = 1,261.
  for (const Case& c :
       {Case{738, ReturnCode::NotEnoughGold, 738}, Case{739, ReturnCode::OK, 0}, Case{2000, ReturnCode::OK, 1261}}) {
    SCOPED_TRACE(c.purse);
    {
      std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
      Ref<RS::GetAccountResponseData> device = C_LocalDatabaseManager::NeedAccount();
      // The purchase with 739 gold succeeds and leaves the rifle in the device's account; it is
      // removed so that the next case buys it anew.
      std::erase_if(*device->WeaponInfos, [](const Ref<CM::WeaponInfo>& w) { return w->WeaponID == kRifle; });
      device->AccountInfo->Gold = c.purse;
    }
    {
      // The device's database and the data manager hold separate accounts under separate locks, so
      // the purse is set in both. Each lock is released at the end of its block, before the
      // purchase runs.
      std::lock_guard lock(DM::StoreLock());
      Info()->Gold = c.purse;
    }
    auto answer = manager_->BuyWeapon(New<RQ::BuyWeaponRequestData>(kRifle, false));
    ASSERT_TRUE(answer);
    // Shows that the on-device database answered and not the loopback server.
    EXPECT_TRUE(answer->IsLocal);
    EXPECT_EQ(answer->ReturnCode, c.code);
    EXPECT_EQ(C_LocalDatabaseManager::GetLocalAccount()->Data->AccountInfo->Gold, c.left);
    EXPECT_EQ(Info()->Gold, c.left);
  }
}

TEST_F(DataArsenalTest, APartPastTheLevelsPadsThemToElevenAndPricesTheFirstStep) {
  Answer("/api/weapon/UpgradeWeapon/", 200, nullptr);
  // The reference is taken before the upgrade, so the checks below also show that the cached
  // record itself is changed and not replaced.
  Ref<CM::WeaponInfo> owned = (*DM::GetAccountData()->WeaponInfos)[0];
  // The second argument names ammunition type 10 as the part, beyond the four levels the weapon
  // has. The answer carries no data, so the price is worked out on the device.
  manager_->UpgradeWeapon(New<RQ::UpgradeWeaponRequestData>(5, 10, false));
  EXPECT_EQ(owned->AccessoryLevel->size(), 11u);
  EXPECT_EQ(owned->UpgradeTime->size(), 11u);
  // Padding appends zeros and keeps the levels that were there: the fourth entry is still 1.
  EXPECT_EQ((*owned->AccessoryLevel)[3], 1);
  EXPECT_EQ((*owned->AccessoryLevel)[9], 0);
  // Ammunition at level 0 takes its first upgrade step: factor 2 of the base 100, one feature.
  EXPECT_EQ(Info()->Gold, 800);
}

TEST_F(DataArsenalTest, ATurretUpgradePaysTheNextStepAndNothingPastTheLast) {
  Answer("/api/armor/UpgradeTurret/", 200, {{"TurretInfo", {{"TurretID", 2}, {"Level", 3}}}});
  manager_->UpgradeTurret(New<RQ::UpgradeTurretRequestData>(2, false));
  EXPECT_EQ(Info()->Gold, 960);  // step 3: factor 4 of the base 10
  EXPECT_EQ((*DM::GetAccountData()->TurretInfos)[0]->Level, 3);
  (*DM::GetAccountData()->TurretInfos)[0]->Level = 4;
  // At level 4 the next step would read index 5 of a row that ends at index 4, so there is no
  // price and the gold stays at 960 although the server says OK.
  manager_->UpgradeTurret(New<RQ::UpgradeTurretRequestData>(2, false));
  EXPECT_EQ(Info()->Gold, 960);
  // A turret not owned is neither priced nor added.
  manager_->UpgradeTurret(New<RQ::UpgradeTurretRequestData>(9, true));
  EXPECT_EQ(Info()->Cash, 900);
  EXPECT_EQ(DM::GetAccountData()->TurretInfos->size(), 1u);
}

TEST_F(DataArsenalTest, EquippingAnAccessoryTakesTheDisplacedOneOff) {
  // B is on weapon 7 at the start. The server names it as the one displaced, and the device takes
  // it off in its own list.
  Answer("/api/accessory/EquipAccessory/", 200, {{"UnequipObjectID", "B"}});
  auto req = New<RQ::EquipAccessoryRequestData>();
  req->ObjectID = "A";
  req->WeaponID = 7;
  req->IsEquip = true;
  manager_->EquipAccessory(req);
  auto mounted = DM::GetEquippedAccessory(7);
  ASSERT_EQ(mounted->size(), 1u);
  EXPECT_EQ((*mounted)[0]->ObjectID, "A");
  // Mounting A and taking B off are announced together, in one event.
  EXPECT_EQ(published_->accessoryChanges, 1);
  // A weapon without accessories gives an empty list, not a null one.
  EXPECT_TRUE(DM::GetEquippedAccessory(3)->empty());
}

// The sale's cash is credited when the player takes the reward the selling screen shows for it,
// not by the sale itself.
TEST_F(DataArsenalTest, AnUpgradeConsumesTheFedAccessoriesAndTheSaleLeavesTheCash) {
  Answer("/api/accessory/UpgradeAccessory/", 200, {{"AccessoryInfo", {{"Level", 3}, {"Exp", 40}}}, {"CashSpend", 30}});
  auto up = New<RQ::UpgradeAccessoryRequestData>();
  up->ObjectID = "A";
  // C and D are used up, which leaves A and B of the four, and the spend of 30 takes the cash from
  // 900 to 870.
  up->ConsumeIds = NewList<Str>({"C", "D"});
  manager_->UpgradeAccessory(up);
  // This is the live list; the sale below is checked through the same reference, so the sold
  // accessory has to be removed in place.
  auto list = DM::GetAccountData()->AccessoryInfos;
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]->Level, 3);
  EXPECT_EQ((*list)[0]->Exp, 40);
  EXPECT_EQ(Info()->Cash, 870);
  Answer("/api/accessory/SellAccessory/", 200, {{"Cash", 25}});
  auto sell = New<RQ::SellAccessoryRequestData>();
  sell->ObjectID = "B";
  manager_->SellAccessory(sell);
  EXPECT_EQ(list->size(), 1u);
  // The 25 cash of the sale is not added, otherwise this would be 895.
  EXPECT_EQ(Info()->Cash, 870);
  // A sale answered without data is not applied.
  Answer("/api/accessory/SellAccessory/", 200, nullptr);
  sell->ObjectID = "A";
  manager_->SellAccessory(sell);
  // A is still owned: the OK code alone does not remove it.
  EXPECT_EQ(list->size(), 1u);
}

}  // namespace
