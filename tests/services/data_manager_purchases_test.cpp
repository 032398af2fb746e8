// The data manager's material, ticket, avatar, turret and supporter purchases and upgrades over
// the real API client, a loopback server that scripts the answers and the offline database: the
// balances and items each answer changes, the events, the analytics and the files saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/MapModeKey.h"
#include "config/serializer/Json.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiFixture.h"
#include "tests/services/ApiLink.h"

namespace {

using namespace services_detail;
using DM = C_DataManager;
using DB = C_LocalDatabaseManager;
using services_test::Envelope;
using services_test::json;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;
namespace fs = std::filesystem;

// Names of the events the data manager published, in order.
struct Published {
  // The whole list is compared with a row's expected events, so an extra, missing or reordered
  // event fails a case. Arguments are dropped, and the new balances and items are read from the
  // cached data instead.
  std::vector<std::string> names;
  void Currency(int64_t, int64_t) { names.push_back("currency"); }
  void Materials(List<Ref<CM::MaterialInfo>>) { names.push_back("materials"); }
  void Tickets(List<Ref<CM::TicketInfo>>) { names.push_back("tickets"); }
  void Turrets(List<Ref<CM::TurretInfo>>) { names.push_back("turrets"); }
  void Supporters(List<Ref<CM::SupporterInfo>>) { names.push_back("supporters"); }
  void Account(RecordAnswer<RS::GetAccountResponseData>) { names.push_back("account"); }
  void ReShow() { names.push_back("reshow"); }
};

// A battle on the main-mode map level `level` of the first stage.
struct AtLevel final : MapModeKey {
  explicit AtLevel(int32_t level) : level(level) {}
  // The map key worked out from this level is one higher: level 4998 in the first stage is sent to
  // the server as 4999.
  int32_t CurrentLevel() const override { return level; }
  int32_t level;
};

// The price map may be null, which makes a material that can be an upgrade item but has no shop
// price; material 2 is built that way. The upgrade price has a single row at level 0, so it is the
// same at account level 3 as anywhere else.
Ref<CM::Material> Material(int32_t id, Map<int32_t, Ref<CM::BuyInfo>> prices, int32_t upgradeGold) {
  auto m = New<CM::Material>();
  m->Id = id;
  m->BuyInfoWithLevel = prices;
  m->GoldUpgradeItemWithLevel = NewMap<int32_t, int32_t>();
  m->GoldUpgradeItemWithLevel->Add(0, upgradeGold);
  return m;
}

// CashBy picks the currency: false pays the gold price and true the cash price. Amount is the
// number of units, so it multiplies the unit price.
Ref<RQ::BuyMaterialRequestData> MaterialRequest(int32_t id, bool cashBy, int32_t amount) {
  auto req = New<RQ::BuyMaterialRequestData>();
  req->MaterialID = id;
  req->CashBy = cashBy;
  req->Amount = amount;
  return req;
}

// The supporter level travels with the request because a ticket that calls a supporter is priced
// by it, while a plain ticket ignores it and goes by the account's level.
Ref<RQ::BuyTicketRequestData> TicketRequest(int32_t id, bool cashBy, int32_t amount, int32_t supporterLevel) {
  auto req = New<RQ::BuyTicketRequestData>();
  req->TicketID = id;
  req->CashBy = cashBy;
  req->Amount = amount;
  req->SupporterLevel = supporterLevel;
  return req;
}

// Puts gold and cash in the second and third places of the constructor and keeps the rest fixed,
// so two prices here differ in nothing but those amounts.
Ref<CM::BuyInfo> Price(int32_t gold, int32_t cash) { return New<CM::BuyInfo>(0, gold, cash, 0, 0, 1); }

// Type decides where a bought item is worn: 0 replaces the avatar in use and 1 the border. Both
// kinds share one id space and one list of owned ids.
Ref<CM::AvatarItem> AvatarItem(int32_t id, int32_t type, int32_t gold) {
  auto a = New<CM::AvatarItem>();
  a->Id = id;
  a->Type = type;
  a->Gold = gold;
  return a;
}

// Both types must be written out at the call, because Upgrade appears nowhere in the parameters
// and cannot be deduced.
template <class Item, class Upgrade>
void Steps(Ref<Item>& item, int n) {
  item->UpgradeInfos = NewList<Ref<Upgrade>>();
  // The steps are default-constructed, so just their number matters here. The price of a step
  // comes from the item's base price and the factors in GunPriceSystem.
  for (int i = 0; i < n; ++i) item->UpgradeInfos->push_back(New<Upgrade>());
}

// Each test gets a fresh manager over the same cached account, with its events going to published_
// and its analytics to backend_. A test scripts an answer, calls the manager and then reads the
// cached data, the two recorders and the saved files.
class PurchasesTest : public services_test::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    // The configuration goes in before the manager is created, so prices, steps and the tutorial
    // settings are in place for whatever the manager looks up.
    ConfigDataHelper::SetSharedData(Configuration());
    Config::PlayerData = New<ExtendedPlayerData>();
    // The cached answers are static members and outlive a test, so the reset has to come before
    // CacheAccount. In the other order the data just stored could be thrown away with the old.
    DM::ResetForTests();
    CacheAccount();
    manager_ = GameObject::Create("data")->AddComponent<DM>();
    link_.Link(manager_);
    // The listeners are attached after the account is cached, and CacheAccount assigns the fields
    // directly, so the recorded list starts empty and holds nothing but what the tested call
    // publishes.
    auto& out = *manager_->SocketO;
    out.OnCurrencyChanged.AddListener(Bind<&Published::Currency>(published_));
    out.OnMaterialChanged.AddListener(Bind<&Published::Materials>(published_));
    out.OnTicketChanged.AddListener(Bind<&Published::Tickets>(published_));
    out.OnTurretChanged.AddListener(Bind<&Published::Turrets>(published_));
    out.OnSupporterChanged.AddListener(Bind<&Published::Supporters>(published_));
    out.OnAccountDataChange.AddListener(Bind<&Published::Account>(published_));
    out.ReShowWeapon.AddListener(Bind<&Published::ReShow>(published_));
    analytics_ = GameObject::Create("analytics")->AddComponent<KorvaneAnalytics>();
    // The recording backend keeps the logged events in memory, where Logged reads them back by
    // name.
    analytics_->backend = backend_;
    analytics_->dependencyStatus = 0;
  }
  void TearDown() override {
    // The map key source, the analytics instance and the manager's caches are shared by the whole
    // process. They are cleared here so that a level installed by one test does not set the prices
    // of the next. Clearing with null also suits the tests that installed nothing. The base
    // fixture goes last, the reverse of the set-up.
    MapModeKey::Install(nullptr);
    KorvaneAnalytics::Instance.Reset();
    DM::ResetForTests();
    ApiClientTest::TearDown();
  }

  // Materials 1 (20 gold or 2 cash a unit from level 1, 30 or 3 from level 5; 7 gold as an
  // upgrade item) and 2 (11 gold as an upgrade item); tickets 1 (15 gold or 1 cash from level 1,
  // 40 or 4 from level 4) and 2, which calls the repair kit (5 gold from level 1, 60 from level
  // 6); avatar 40 and border 41; turrets 2, 3 and 4 and supporters 1 and 2, each with five steps
  // priced from a base of 10; the extra repair kit stepped by the map key.
  Ref<Korvane::ConfigData::GameConfig> Configuration() {
    auto config = MakeConfig();
    // Ten is the last tutorial step: a player at step 3 is still in the tutorial and one at step
    // 10 has finished it.
    config->PlayerDefaultConfig->TutStep = 10;
    // A row's key is the first level at which its price holds, and it lasts until the next key.
    // With rows at 1 and 5, an account at level 3 pays the row of level 1.
    auto levels = [](std::initializer_list<std::pair<int32_t, Ref<CM::BuyInfo>>> rows) {
      auto map = NewMap<int32_t, Ref<CM::BuyInfo>>();
      for (const auto& [level, price] : rows) map->Add(level, price);
      return map;
    };
    // Both materials carry an upgrade price, but the second has no shop price map. Ids outside
    // this list, such as 9, stand for items the server knows and the configuration does not.
    config->Materials = NewList<Ref<CM::Material>>(
        {Material(1, levels({{1, Price(20, 2)}, {5, Price(30, 3)}}), 7), Material(2, nullptr, 11)});
    auto plain = New<CM::Ticket>();
    plain->Id = 1;
    // Two units for cash at account level 3 cost 2 × 1, taking 90 to 88. The request also carries
    // supporter level 6; if that counted here, the second row would apply and the cost would be 8.
    plain->BuyInfoWithLevel = levels({{1, Price(15, 1)}, {4, Price(40, 4)}});
    auto repair = New<CM::Ticket>();
    repair->Id = 2;
    repair->TicketAttribute = New<CM::TicketAttribute>();
    // This attribute is what marks the ticket as one that calls a supporter, and so moves its
    // pricing from the account's level to the supporter level in the request.
    repair->TicketAttribute->RepairKit = 1.0f;
    // The two rows are far apart so that the level used shows in the balance. Two units at
    // supporter level 6 cost 2 × 60 = 120 and leave 880 gold; at account level 3 they would cost
    // 10 and leave 990.
    repair->BuyInfoWithLevel = levels({{1, Price(5, 1)}, {6, Price(60, 6)}});
    config->Tickets = NewList<Ref<CM::Ticket>>({plain, repair});
    config->ConnectionConfig = New<CM::ConnectionConfig>();
    // Avatar 5 and border 32, which the account already owns, are missing here on purpose of the
    // cases: 40 and 41 are the ones with a price, and an id such as 42 has neither a price nor a
    // type.
    config->ConnectionConfig->AvatarItems =
        NewList<Ref<CM::AvatarItem>>({AvatarItem(40, 0, 150), AvatarItem(41, 1, 200)});
    config->GunPriceSystem = New<CM::GunPriceSystem>();
    config->GunPriceSystem->LevelUpradeTree = NewMap<int32_t, List<float>>();
    // The row's key, 5, equals the number of upgrade steps given to each turret and supporter
    // below, and the row holds one factor for each of those steps.
    config->GunPriceSystem->LevelUpradeTree->Add(5, NewList<float>({1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
    config->Turrets = NewList<Ref<CM::Turret>>();
    // The cached account holds turrets 2 and 3, which leaves 4 as the one that can still be
    // bought.
    for (int32_t id : {2, 3, 4}) {
      auto turret = New<CM::Turret>();
      turret->Id = id;
      turret->Name = id == 4 ? "Mortar" : "Sentry";
      turret->GoldPrice = 250;
      turret->CashPrice = 25;
      // The base for a step's price. Turret 2 stands at level 2, so its next step is the third and
      // costs 40 gold, four times this base, which takes 1000 to 960.
      turret->UpgradeGoldPrice = 10;
      turret->UpgradeCashPrice = 1;
      Steps<CM::Turret, CM::TurretUpgradeInfo>(turret, 5);
      config->Turrets->push_back(turret);
    }
    config->Supporters = NewList<Ref<CM::Supporter>>();
    // Supporter 1 is held at level 1 and 2 is not held. Upgrading 2 therefore starts at step one,
    // costs 20 gold and adds it to the account.
    for (int32_t id : {1, 2}) {
      auto supporter = New<CM::Supporter>();
      supporter->Id = id;
      supporter->UpgradeGoldPrice = 10;
      Steps<CM::Supporter, CM::SupporterUpgradeInfo>(supporter, 5);
      config->Supporters->push_back(supporter);
    }
    auto more = New<CM::BuyMoreSupporterConfig>();
    more->GoldPurchaseRepairKitWithScore = NewMap<int32_t, int32_t>();
    // The keys are lower bounds on the map key, as with the level rows above. Key 4999 is still
    // below 5000, so a repair kit costs 20 rather than 40.
    more->GoldPurchaseRepairKitWithScore->Add(0, 10);
    more->GoldPurchaseRepairKitWithScore->Add(1000, 20);
    more->GoldPurchaseRepairKitWithScore->Add(5000, 40);
    more->GoldPurchaseInfantryWithScore = NewMap<int32_t, int32_t>();
    // One row from 0 gives a price of 500 at any map key. The army support case starts with 300
    // gold and so cannot cover it.
    more->GoldPurchaseInfantryWithScore->Add(0, 500);
    // A plain number instead of a map: the helicopter costs 70 whatever the map key is.
    more->GoldPurchaseHelicopter = 70;
    config->BuyMoreSupporterConfig = more;
    config->BattleConfig = New<CM::BattleConfig>();
    config->BattleConfig->TutorialConfig = New<CM::TutorialConfig>();
    // The step the tutorial jumps to once a ticket has been equipped during it.
    config->BattleConfig->TutorialConfig->EquipTicketStepId = 6;
    return config;
  }

  // Level 3, 1000 gold and 90 cash, avatar 5 and border 32 owned and in use; turret 2 (level 2,
  // equipped) and 3; supporter 1 at level 1; tickets 1 (equipped) and 2 (new); 4 of material 1;
  // a second account on the device.
  static void CacheAccount() {
    auto account = New<RS::GetAccountResponseData>();
    // info and the account share one object, so the assignments below fill the account that is
    // cached at the end.
    auto info = account->AccountInfo = New<CM::AccountInfo>();
    info->AccountID = "acc-1";
    // The same name appears in the second entry of the account list below, and that entry is the
    // one that follows when this account puts on a new avatar or border.
    info->NickName = "Gull";
    info->Level = 3;
    info->Gold = 1000;
    info->Cash = 90;
    info->AvatartId = 5;
    info->BorderId = 32;
    // Avatars and borders are owned in one list. A purchase appends to it, and buying an id
    // already in it changes nothing.
    info->AvatarAndBorder = NewList<int32_t>({5, 32});
    account->TurretInfos =
        NewList<Ref<CM::TurretInfo>>({New<CM::TurretInfo>(2, 2, CE::TurretState::Equipped, DateTime()),
                                      New<CM::TurretInfo>(3, 1, CE::TurretState::None, DateTime())});
    account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>({New<CM::SupporterInfo>(1, 1, 0.0f, DateTime())});
    auto backpack = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    backpack->ReturnCode = ReturnCode::OK;
    // One ticket is equipped and the other is off and new, so a single equip call can be tried in
    // both directions. Material 1 starts at 4 units, which lets an answered total of 7 stand for a
    // purchase of 3.
    backpack->Data = New<RS::GetBackpackItemsResponseData>(
        NewList<Ref<CM::TicketInfo>>({New<CM::TicketInfo>(1, 2, CE::TicketState::Equipped, false),
                                      New<CM::TicketInfo>(2, 1, CE::TicketState::None, true)}),
        NewList<Ref<CM::MaterialInfo>>({New<CM::MaterialInfo>(1, 4)}));
    auto users = New<HttpResponse<Ref<RS::GetAccountsResponseData>>>();
    users->ReturnCode = ReturnCode::OK;
    users->Data = New<RS::GetAccountsResponseData>();
    // This account comes first and has the same avatar as the player's own. An update that took
    // the first entry, or matched by avatar, would change it and fail the checks on entry 0.
    auto other = New<CM::UserInfo>();
    other->Name = "Other";
    other->AvatarId = 5;
    auto self = New<CM::UserInfo>();
    self->Name = "Gull";
    self->AvatarId = 5;
    self->BorderId = 32;
    users->Data->UserInfos = NewList<Ref<CM::UserInfo>>({other, self});
    auto answer = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    answer->ReturnCode = ReturnCode::OK;
    answer->Data = account;
    // The three answers are built completely before the lock is taken, so it covers just the
    // assignments that make them visible.
    std::lock_guard lock(DM::StoreLock());
    DM::GetAccountResponseData = answer;
    DM::GetBackpackItemsResponseData = backpack;
    DM::GetAccountsResponseData = users;
  }

 public:
  // Reads of the cached account and backpack for the case table.
  static Ref<CM::AccountInfo> Info() { return DM::GetAccountData()->AccountInfo; }
  // These readers hand out the cached objects themselves, not copies, so a test can also write
  // through them, as the extra supporter cases do with the gold. Fetch them again after a call to
  // the manager, since an answer may replace an entry.
  static Ref<RS::GetBackpackItemsResponseData> Backpack() { return DM::GetBackpackItemsResponseData->Data; }
  // Turrets are keyed by TurretID rather than Id, so FindId cannot serve them. The result is null
  // for a turret that is not held; the checks use the result directly and so ask for turrets they
  // expect to be held.
  static Ref<CM::TurretInfo> Turret(int32_t id) {
    for (const auto& t : *DM::GetAccountData()->TurretInfos)
      if (t->TurretID == id) return t;
    return nullptr;
  }
  static Ref<CM::SupporterInfo> Supporter(int32_t id) {
    for (const auto& s : *DM::GetAccountData()->SupporterInfos)
      if (s->Id == id) return s;
    return nullptr;
  }
  // The return type is spelled out because the two returns, an element and nullptr, would deduce
  // different types. Taking it from the list's value type lets one function serve tickets and
  // materials; decay_t strips the reference that dereferencing the list gives.
  template <class L>
  static auto FindId(const L& list, int32_t id) -> typename std::decay_t<decltype(*list)>::value_type {
    for (const auto& e : *list)
      if (e->Id == id) return e;
    return nullptr;
  }
  // The cached account, backpack and account list as the server's JSON would carry them.
  static std::string Snapshot() {
    // One lock spans the three conversions, so the text shows the account, backpack and account
    // list at the same moment. Comparing two such texts catches a change in any field the JSON
    // carries, not just the ones a row names.
    std::lock_guard lock(DM::StoreLock());
    return ser::ToApiJson(DM::GetAccountResponseData->Data) + ser::ToApiJson(DM::GetBackpackItemsResponseData->Data) +
           ser::ToApiJson(DM::GetAccountsResponseData->Data);
  }

 protected:
  std::vector<std::string> Logged() const {
    std::vector<std::string> names;
    // Only the names are kept, so the cases fix which analytics events are sent and in what order,
    // but not their parameters.
    for (const auto& e : backend_->Events()) names.push_back(e.name);
    return names;
  }
  void Answer(const std::string& path, int code, const json& data) {
    // The HTTP status stays 200 even for a refusal; the outcome is the code inside the envelope.
    // code and data are captured by value because the handler runs when a request arrives, after
    // this function has returned.
    server_.On(path, [code, data](auto&, auto& res) { Reply(res, 200, Envelope(code, data)); });
  }

  Ref<DM> manager_;
  services_test::ApiLink link_;
  // Shared with the listeners bound in SetUp, which append to the same object that the tests read.
  std::shared_ptr<Published> published_ = std::make_shared<Published>();
  std::shared_ptr<RecordingAnalyticsBackend> backend_ = std::make_shared<RecordingAnalyticsBackend>();
  Ref<KorvaneAnalytics> analytics_;
};

// ---- one row per purchase or upgrade

struct PurchaseCase {
  // Also becomes the last part of the test's name, so it has to be unique and made of letters,
  // digits or underscores.
  const char* name;
  const char* path;
  // The payload of the envelope. Both tests of a row send it, once with an accepting code and once
  // with a refusing one.
  json data;
  std::function<void(DM&)> act;
  // The balances expected after an accepted answer, starting from 1000 gold and 90 cash. A row
  // that repeats those numbers states that nothing was paid.
  int64_t gold, cash;
  std::vector<std::string> events;
  std::vector<std::string> analytics;
  // Whether Data2.dat (the account) and Data4.dat (the backpack) exist after the call. The two are
  // separate because many purchases touch one of them and not the other.
  bool accountSaved, backpackSaved;
  // Further checks on the items; null where the balances, events and files already say enough.
  std::function<void()> check;
};

// Joins the cached account to the table, so every row runs twice: once accepted and once refused.
class PurchaseCaseTest : public PurchasesTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseCaseTest, AnOkAnswerIsApplied) {
  const PurchaseCase& c = GetParam();
  // The answer must be scripted before the call, because the manager has finished the request and
  // applied the result by the time act returns. That is also why the checks need no waiting.
  Answer(c.path, 200, c.data);
  c.act(*manager_);
  EXPECT_EQ(Info()->Gold, c.gold);
  EXPECT_EQ(Info()->Cash, c.cash);
  EXPECT_EQ(published_->names, c.events);
  EXPECT_EQ(Logged(), c.analytics);
  EXPECT_EQ(fs::exists(File("Data2.dat")), c.accountSaved);
  EXPECT_EQ(fs::exists(File("Data4.dat")), c.backpackSaved);
  // Calling an empty std::function throws, and some rows have none.
  if (c.check) c.check();
}

TEST_P(PurchaseCaseTest, ARefusalChangesNothing) {
  const PurchaseCase& c = GetParam();
  // The row's data is sent in full with a refusing code, so a manager that applied the payload
  // without looking at the code would show up as a changed snapshot, an event or a saved file.
  Answer(c.path, 628, c.data);
  std::string before = Snapshot();
  c.act(*manager_);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(published_->names.empty());
  EXPECT_TRUE(Logged().empty());
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
  EXPECT_FALSE(fs::exists(File("Data4.dat")));
}

using Purchases = PurchasesTest;
// The cash row expects this pair too: the currency event covers both balances. An item that costs
// nothing publishes the second event alone.
const std::vector<std::string> kGoldThenMaterials{"currency", "materials"};

// Two kinds of money come back in the answers. A top-level Amount is the new balance and is
// copied: 55 with cash turns 90 into 55. A Gold value is a price and is subtracted: 120 turns 1000
// into 880. An upgrade by advertisement leaves both balances alone even if the answer carries an
// amount. UnlockAmount is taken from neither balance: with Gold 75 and UnlockAmount 4 the result
// is 925 gold and 90 cash.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseCaseTest,
    ::testing::Values(
        // Materials and tickets: price × units at the account's level 3.
        PurchaseCase{"MaterialWithGold",
                     "/api/ticket/BuyMaterial/",
                     {{"MaterialInfo", {{"Id", 1}, {"Amount", 7}}}},
                     [](DM& dm) { dm.BuyMaterial(MaterialRequest(1, false, 3)); },
                     940,
                     90,
                     kGoldThenMaterials,
                     {},
                     true,
                     true,
                     [] {
                       // Three units at level 3 cost 3 × 20 = 60 gold, or 3 × 2 = 6 cash in the
                       // next row. The held amount is the server's total, 7, and not 4 plus that
                       // total. The answer says nothing about the item being new; the manager sets
                       // that mark itself.
                       auto m = Purchases::FindId(Purchases::Backpack()->MaterialInfos, 1);
                       EXPECT_EQ(m->Amount, 7);
                       EXPECT_TRUE(m->IsNew);
                     }},
        PurchaseCase{"MaterialWithCash",
                     "/api/ticket/BuyMaterial/",
                     {{"MaterialInfo", {{"Id", 1}, {"Amount", 7}}}},
                     [](DM& dm) { dm.BuyMaterial(MaterialRequest(1, true, 3)); },
                     1000,
                     84,
                     kGoldThenMaterials,
                     {},
                     true,
                     true,
                     nullptr},
        PurchaseCase{"UnconfiguredMaterialIsMirroredFree",
                     "/api/ticket/BuyMaterial/",
                     {{"MaterialInfo", {{"Id", 9}, {"Amount", 3}}}},
                     [](DM& dm) { dm.BuyMaterial(MaterialRequest(9, false, 3)); },
                     1000,
                     90,
                     {"materials"},
                     {},
                     true,
                     true,
                     [] { EXPECT_EQ(Purchases::FindId(Purchases::Backpack()->MaterialInfos, 9)->Amount, 3); }},
        PurchaseCase{"UpgradeMaterialsPaySummedGold",
                     "/api/ticket/BuyMaterialUpgrade/",
                     {{"MaterialInfos", json::array({{{"Id", 1}, {"Amount", 6}}, {{"Id", 2}, {"Amount", 3}}})}},
                     [](DM& dm) {
                       auto req = New<RQ::BuyMaterialUpgradeRequestData>();
                       req->Materials = NewMap<int32_t, int32_t>();
                       req->Materials->Add(1, 2);
                       req->Materials->Add(2, 3);
                       // Material 9 is not configured and adds nothing to the price: 2 × 7 + 3 ×
                       // 11 = 47, so 1000 becomes 953.
                       req->Materials->Add(9, 5);
                       dm.BuyMaterialUpgrade(req);
                     },
                     953,
                     90,
                     kGoldThenMaterials,
                     {},
                     true,
                     true,
                     [] {
                       // Material 1 was held already and is updated in its place, 2 is added, and
                       // the requested 9 does not appear because the answer does not list it.
                       EXPECT_EQ(Purchases::Backpack()->MaterialInfos->size(), 2u);
                       EXPECT_EQ(Purchases::FindId(Purchases::Backpack()->MaterialInfos, 2)->Amount, 3);
                     }},
        PurchaseCase{"SupporterTicketAtTheSupporterLevel",
                     "/api/ticket/BuyTicket/",
                     {{"TicketInfo", {{"Id", 2}, {"Amount", 3}, {"State", 1}}}},
                     [](DM& dm) { dm.BuyTicket(TicketRequest(2, false, 2, 6)); },
                     880,
                     90,
                     {"currency", "tickets"},
                     {},
                     true,
                     true,
                     [] { EXPECT_EQ(Purchases::FindId(Purchases::Backpack()->TicketInfos, 2)->Amount, 3); }},
        PurchaseCase{"PlainTicketAtTheAccountLevel",
                     "/api/ticket/BuyTicket/",
                     {{"TicketInfo", {{"Id", 1}, {"Amount", 4}, {"State", 2}}}},
                     [](DM& dm) { dm.BuyTicket(TicketRequest(1, true, 2, 6)); },
                     1000,
                     88,
                     {"currency", "tickets"},
                     {},
                     true,
                     true,
                     [] { EXPECT_TRUE(Purchases::FindId(Purchases::Backpack()->TicketInfos, 1)->IsNew); }},
        // The ticket switch saves the backpack only.
        PurchaseCase{
            "EquippedTicketComesOff",
            "/api/ticket/EquipTicket/",
            json::object(),
            [](DM& dm) { dm.EquipTicket(New<RQ::EquipTicketRequestData>(1)); },
            1000,
            90,
            {"tickets"},
            {},
            false,
            true,
            [] { EXPECT_EQ(Purchases::FindId(Purchases::Backpack()->TicketInfos, 1)->State, CE::TicketState::None); }},
        PurchaseCase{"UnequippedTicketGoesOnAndIsNoLongerNew",
                     "/api/ticket/EquipTicket/",
                     json::object(),
                     [](DM& dm) { dm.EquipTicket(New<RQ::EquipTicketRequestData>(2)); },
                     1000,
                     90,
                     {"tickets"},
                     {},
                     false,
                     true,
                     [] {
                       // Ticket 2 starts unequipped and new. The answer to an equip carries no
                       // ticket, so the manager works out the new state from the cached one: the
                       // same call took the equipped ticket 1 off in the row before.
                       auto t = Purchases::FindId(Purchases::Backpack()->TicketInfos, 2);
                       EXPECT_EQ(t->State, CE::TicketState::Equipped);
                       EXPECT_FALSE(t->IsNew);
                     }},
        PurchaseCase{"UnheldTicketSwitchesNothing",
                     "/api/ticket/EquipTicket/",
                     json::object(),
                     [](DM& dm) { dm.EquipTicket(New<RQ::EquipTicketRequestData>(7)); },
                     1000,
                     90,
                     {},
                     {},
                     false,
                     true,
                     nullptr},
        // Avatars: bought ones are put in use at once; the account alone is saved.
        PurchaseCase{"BorderInUseInTheAccountAndTheList",
                     "/api/account/BuyAvatar/",
                     nullptr,
                     [](DM& dm) { dm.BuyAvatar(41); },
                     800,
                     90,
                     {"currency", "account"},
                     {},
                     true,
                     false,
                     [] {
                       // Item 41 is of the border type, so the border changes and the avatar
                       // stays. Its price of 200 leaves 800 gold.
                       EXPECT_EQ(Purchases::Info()->BorderId, 41);
                       EXPECT_EQ(Purchases::Info()->AvatartId, 5);
                       EXPECT_EQ(*Purchases::Info()->AvatarAndBorder, std::vector<int32_t>({5, 32, 41}));
                       // The account list holds its own copy of what each account wears, so the
                       // purchase has to update the entry with this account's name as well and
                       // leave the other one alone.
                       auto users = DM::GetAccountsResponseData->Data->UserInfos;
                       EXPECT_EQ((*users)[1]->BorderId, 41);
                       EXPECT_EQ((*users)[1]->AvatarId, 5);
                       EXPECT_EQ((*users)[0]->BorderId, 0);
                     }},
        PurchaseCase{"AvatarInUse",
                     "/api/account/BuyAvatar/",
                     nullptr,
                     [](DM& dm) { dm.BuyAvatar(40); },
                     850,
                     90,
                     {"currency", "account"},
                     {},
                     true,
                     false,
                     [] {
                       // The mirror of the border case: type 0 changes the avatar, keeps border 32
                       // and costs 150 gold.
                       EXPECT_EQ(Purchases::Info()->AvatartId, 40);
                       EXPECT_EQ(Purchases::Info()->BorderId, 32);
                       EXPECT_EQ((*DM::GetAccountsResponseData->Data->UserInfos)[1]->AvatarId, 40);
                       EXPECT_EQ((*DM::GetAccountsResponseData->Data->UserInfos)[0]->AvatarId, 5);
                     }},
        PurchaseCase{"OwnedAvatarChangesNothing",
                     "/api/account/BuyAvatar/",
                     nullptr,
                     [](DM& dm) { dm.BuyAvatar(5); },
                     1000,
                     90,
                     {},
                     {},
                     false,
                     false,
                     [] { EXPECT_EQ(Purchases::Info()->AvatarAndBorder->size(), 2u); }},
        PurchaseCase{"UnconfiguredAvatarIsOwnedFreeButNotWorn",
                     "/api/account/BuyAvatar/",
                     nullptr,
                     [](DM& dm) { dm.BuyAvatar(42); },
                     1000,
                     90,
                     {},
                     {},
                     true,
                     false,
                     [] {
                       // With no configured entry there is no price to charge and no type to tell
                       // avatar from border, so the id is added to the owned list and what is worn
                       // stays the same. The account is still saved, but no event goes out.
                       EXPECT_EQ(Purchases::Info()->AvatarAndBorder->back(), 42);
                       EXPECT_EQ(Purchases::Info()->AvatartId, 5);
                     }},
        // Turrets.
        PurchaseCase{"TurretBoughtWithGold",
                     "/api/armor/BuyTurret/",
                     {{"TurretInfos", json::array({{{"TurretID", 4}, {"Level", 0}, {"TurretState", 1}}})}},
                     [](DM& dm) { dm.BuyTurret(4, false); },
                     750,
                     90,
                     {"reshow", "turrets", "currency"},
                     {"btn_turret_purchased"},
                     true,
                     false,
                     [] {
                       // The answer lists turret 4 alone. It is merged into the two held turrets,
                       // giving three, and turret 2 keeps its equipped state. The price is 250
                       // gold here and 25 cash in the next row.
                       EXPECT_EQ(DM::GetAccountData()->TurretInfos->size(), 3u);
                       EXPECT_EQ(Purchases::Turret(2)->TurretState, CE::TurretState::Equipped);
                     }},
        PurchaseCase{"TurretBoughtWithCash",
                     "/api/armor/BuyTurret/",
                     {{"TurretInfos", json::array({{{"TurretID", 4}, {"Level", 0}, {"TurretState", 1}}})}},
                     [](DM& dm) { dm.BuyTurret(4, true); },
                     1000,
                     65,
                     {"reshow", "turrets", "currency"},
                     {"btn_turret_purchased"},
                     true,
                     false,
                     nullptr},
        PurchaseCase{"EquipWithoutAListTakesTheTurretOff",
                     "/api/armor/EquipTurret/",
                     json::object(),
                     [](DM& dm) { dm.EquipTurret(2); },
                     1000,
                     90,
                     {"turrets"},
                     {},
                     true,
                     false,
                     [] { EXPECT_EQ(Purchases::Turret(2)->TurretState, CE::TurretState::None); }},
        PurchaseCase{"EquipMergesTheAnsweredTurrets",
                     "/api/armor/EquipTurret/",
                     {{"TurretInfos", json::array({{{"TurretID", 3}, {"Level", 1}, {"TurretState", 2}},
                                                   {{"TurretID", 2}, {"Level", 2}, {"TurretState", 1}}})}},
                     [](DM& dm) { dm.EquipTurret(3); },
                     1000,
                     90,
                     {"turrets"},
                     {},
                     true,
                     false,
                     [] {
                       // In the answer, state 2 reads as equipped and 1 as not equipped. The
                       // answered turrets are matched by id, not by position: they come in the
                       // order 3, 2 and the list still has two entries afterwards.
                       EXPECT_EQ(Purchases::Turret(3)->TurretState, CE::TurretState::Equipped);
                       EXPECT_EQ(Purchases::Turret(2)->TurretState, CE::TurretState::None);
                       EXPECT_EQ(DM::GetAccountData()->TurretInfos->size(), 2u);
                     }},
        PurchaseCase{"AdRateReplacesTheTurret",
                     "/api/armor/AdUpgradeRateTurret/",
                     {{"TurretInfo", {{"TurretID", 2}, {"Level", 2}, {"Ad", 1}, {"Rate", 0.25}}}},
                     [](DM& dm) { dm.AdUpgradeRateTurret(New<RQ::AdUpgradeRateTurretRequestData>(2)); },
                     1000,
                     90,
                     {"turrets"},
                     {},
                     true,
                     false,
                     [] { EXPECT_FLOAT_EQ(Purchases::Turret(2)->Rate, 0.25f); }},
        PurchaseCase{"StepUpgradePaysStepThree",
                     "/api/armor/UpgradeTurret/",
                     {{"TurretInfo", {{"TurretID", 2}, {"Level", 3}}}},
                     [](DM& dm) { dm.UpgradeTurret(New<RQ::UpgradeTurretRequestData>(2, false)); },
                     960,
                     90,
                     {"currency", "turrets"},
                     {"btn_armor_upgrade"},
                     true,
                     false,
                     nullptr},
        PurchaseCase{"LevelUpgradeTakesTheReportedBalanceAndMaterials",
                     "/api/armor/UpgradeTurretLevel/",
                     {{"TurretInfo", {{"TurretID", 2}, {"Level", 3}}},
                      {"MaterialInfos", json::array({{{"Id", 1}, {"Amount", 1}}})},
                      {"Amount", 55}},
                     [](DM& dm) { dm.UpgradeTurretLevel(New<RQ::UpgradeTurretRequestData>(2, true)); },
                     1000,
                     55,
                     {"currency", "turrets", "materials"},
                     {"btn_armor_upgrade"},
                     true,
                     true,
                     [] {
                       // The request pays by cash, so the answered 55 replaces the cash and the
                       // gold is untouched. Material 1 drops from 4 to the answered 1, and because
                       // materials came back the backpack is saved along with the account.
                       EXPECT_EQ(Purchases::Turret(2)->Level, 3);
                       EXPECT_EQ(Purchases::Backpack()->MaterialInfos->size(), 1u);
                       EXPECT_EQ((*Purchases::Backpack()->MaterialInfos)[0]->Amount, 1);
                     }},
        PurchaseCase{
            "LevelUnlockByAdKeepsTheBalance",
            "/api/armor/UnlockUpgradeTurretLevel/",
            {{"TurretInfo", {{"TurretID", 2}, {"Level", 3}}}, {"Amount", 10}},
            [](DM& dm) { dm.UnlockUpgradeTurretLevel(New<RQ::UnlockUpgradeTurretRequestData>(2, false, true)); },
            1000,
            90,
            {"turrets"},
            {"btn_armor_upgrade"},
            true,
            false,
            nullptr},
        PurchaseCase{
            "LevelUnlockWithGoldTakesTheReportedGold",
            "/api/armor/UnlockUpgradeTurretLevel/",
            {{"TurretInfo", {{"TurretID", 2}, {"Level", 3}}}, {"Amount", 700}},
            [](DM& dm) { dm.UnlockUpgradeTurretLevel(New<RQ::UnlockUpgradeTurretRequestData>(2, false, false)); },
            700,
            90,
            {"currency", "turrets"},
            {"btn_armor_upgrade"},
            true,
            false,
            nullptr},
        PurchaseCase{"UpgradeAllPaysTheAnsweredGold",
                     "/api/armor/UpgradeAllTurret/",
                     {{"TurretInfo", {{"TurretID", 2}, {"Level", 5}}}, {"Gold", 120}, {"UnlockAmount", 0}},
                     [](DM& dm) { dm.UpgradeAllTurret(New<RQ::UpgradeAllTurretRequestData>(2)); },
                     880,
                     90,
                     {"turrets", "currency"},
                     {"btn_turret_upgrade"},
                     true,
                     false,
                     [] { EXPECT_EQ(Purchases::Turret(2)->Level, 5); }},
        PurchaseCase{"UnlockByAdPaysNothing",
                     "/api/armor/UnlockUpgradeTurret/",
                     {{"ItemInfo", {{"TurretID", 2}, {"Level", 3}}}, {"Gold", 50}},
                     [](DM& dm) { dm.UnlockUpgradeTurret(New<RQ::UnlockUpgradeTurretRequestData>(2, false, true)); },
                     1000,
                     90,
                     {"turrets"},
                     {"btn_upgrade_by_ads"},
                     true,
                     false,
                     nullptr},
        PurchaseCase{"UnlockWithCashPaysTheAnsweredGold",
                     "/api/armor/UnlockUpgradeTurret/",
                     {{"ItemInfo", {{"TurretID", 2}, {"Level", 3}}}, {"Gold", 50}},
                     [](DM& dm) { dm.UnlockUpgradeTurret(New<RQ::UnlockUpgradeTurretRequestData>(2, true, false)); },
                     950,
                     90,
                     {"turrets", "currency"},
                     {"btn_upgrade_by_money"},
                     true,
                     false,
                     nullptr},
        // Supporters.
        PurchaseCase{"UnheldSupporterPaysStepOneAndIsAdded",
                     "/api/supporter/UpgradeSupporter/",
                     {{"SupporterInfo", {{"Id", 2}, {"Level", 1}}}},
                     [](DM& dm) { dm.UpgradeSupporter(New<RQ::UpgradeSupporterRequestData>(2, false)); },
                     980,
                     90,
                     {"currency", "supporters"},
                     {"btn_supporter_upgrade"},
                     true,
                     false,
                     [] { EXPECT_EQ(Purchases::Supporter(2)->Level, 1); }},
        PurchaseCase{"AdRateReplacesTheSupporter",
                     "/api/supporter/AdUpgradeRateSupporter/",
                     {{"SupporterInfo", {{"Id", 1}, {"Level", 1}, {"Rate", 0.5}}}},
                     [](DM& dm) { dm.AdUpgradeRateSupporter(New<RQ::AdUpgradeRateSupporterRequestData>(1)); },
                     1000,
                     90,
                     {"supporters"},
                     {},
                     true,
                     false,
                     [] {
                       // The answered supporter takes the place of the held one with the same id,
                       // so the list still has one entry.
                       EXPECT_FLOAT_EQ(Purchases::Supporter(1)->Rate, 0.5f);
                       EXPECT_EQ(DM::GetAccountData()->SupporterInfos->size(), 1u);
                     }},
        PurchaseCase{"SupporterLevelTakesTheReportedGold",
                     "/api/supporter/UpgradeSupporterLevel/",
                     {{"SupporterInfo", {{"Id", 1}, {"Level", 2}}}, {"Amount", 640}},
                     [](DM& dm) { dm.UpgradeSupporterLevel(New<RQ::UpgradeSupporterRequestData>(1, false)); },
                     640,
                     90,
                     {"currency", "supporters"},
                     {"btn_supporter_upgrade"},
                     true,
                     false,
                     nullptr},
        PurchaseCase{
            "SupporterUnlockWithoutGoldKeepsTheBalance",
            "/api/supporter/UnlockUpgradeSupporterLevel/",
            {{"SupporterInfo", {{"Id", 1}, {"Level", 2}}}, {"Amount", 5}},
            [](DM& dm) { dm.UnlockUpgradeSupporterLevel(New<RQ::UnlockUpgradeSupporterRequestData>(1, false)); },
            1000,
            90,
            {"supporters"},
            {"btn_supporter_upgrade"},
            true,
            false,
            nullptr},
        PurchaseCase{
            "SupporterUnlockWithGoldTakesTheBalanceAndMaterials",
            "/api/supporter/UnlockUpgradeSupporterLevel/",
            {{"SupporterInfo", {{"Id", 1}, {"Level", 2}}},
             {"Amount", 900},
             {"MaterialInfos", json::array({{{"Id", 2}, {"Amount", 8}}})}},
            [](DM& dm) { dm.UnlockUpgradeSupporterLevel(New<RQ::UnlockUpgradeSupporterRequestData>(1, true)); },
            900,
            90,
            {"currency", "supporters", "materials"},
            {"btn_supporter_upgrade"},
            true,
            true,
            [] { EXPECT_EQ(Purchases::FindId(Purchases::Backpack()->MaterialInfos, 2)->Amount, 8); }},
        PurchaseCase{"SupporterUpgradeAllPaysTheAnsweredGold",
                     "/api/supporter/UpgradeAllSupporter/",
                     {{"SupporterInfo", {{"Id", 1}, {"Level", 5}}}, {"Gold", 75}, {"UnlockAmount", 4}},
                     [](DM& dm) { dm.UpgradeAllSupporter(New<RQ::UpgradeAllSupporterRequestData>(1)); },
                     925,
                     90,
                     {"supporters", "currency"},
                     {"btn_supporter_upgrade"},
                     true,
                     false,
                     [] { EXPECT_EQ(Purchases::Supporter(1)->Level, 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the tutorial state of a ticket equip

TEST_F(PurchasesTest, EquipTicketSendsTheTutorialStateAndMovesTheTutorialOn) {
  Answer("/api/ticket/EquipTicket/", 200, json::object());
  // Step 3 lies inside the tutorial, so accepting the equip should move the player on.
  Config::PlayerData->TutStep = 3;  // before the last step (10)
  auto req = New<RQ::EquipTicketRequestData>(2);
  // Set to the opposite of what should be sent. The manager overwrites the caller's value from the
  // player's step: false during the tutorial, true after it.
  req->NoUpdateStep = true;
  manager_->EquipTicket(req);
  EXPECT_EQ(json::parse(RequestsTo("/api/ticket/EquipTicket/").back().body)["Data"]["NoUpdateStep"], false);
  // The step becomes the configured EquipTicketStepId, 6, and is not simply raised by one from 3
  // to 4.
  EXPECT_EQ(Config::PlayerData->TutStep, 6);
  // Past the tutorial the step stays, whatever the caller asked.
  Config::PlayerData->TutStep = 10;
  // The same request object is used again, so the field is set once more to the opposite of the
  // expected value. This second call takes ticket 2 off again, which makes no difference to the
  // step.
  req->NoUpdateStep = false;
  manager_->EquipTicket(req);
  // Both calls went to the same path, so back() picks the later of the two recorded requests.
  EXPECT_EQ(json::parse(RequestsTo("/api/ticket/EquipTicket/").back().body)["Data"]["NoUpdateStep"], true);
  EXPECT_EQ(Config::PlayerData->TutStep, 10);
}

// ---- an offline answer is not saved over the offline database's own files

TEST_F(PurchasesTest, AnOfflinePurchaseLeavesTheFilesToTheOfflineDatabase) {
  // From here on the manager gets its answers from the offline database, and the last check
  // confirms that the loopback server was not contacted.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // The offline account is the default one: level 1, 500 gold.
  {
    std::lock_guard lock(DB::StoreLock());
    // The offline account has to exist before the purchase, and it is created with the database's
    // lock held. The lock ends with the block, before the manager is called.
    ASSERT_TRUE(DB::NeedAccount());
  }
  auto answer = manager_->BuyMaterial(MaterialRequest(1, false, 3));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The cached account and the offline one are charged separately for the same 3 × 20 = 60 gold:
  // 1000 becomes 940 here and 500 becomes 440 in the database.
  EXPECT_EQ(Info()->Gold, 940);
  // The offline account held none of this material, so its answer reports 3, and that total
  // replaces the cached 4 instead of being added to it.
  EXPECT_EQ(FindId(Backpack()->MaterialInfos, 1)->Amount, 3);
  auto stored = DB::GetLocalAccount();
  ASSERT_TRUE(stored && stored->Data);
  // This is the point of the test. Had the manager saved its cached account over the database's
  // own file, the stored gold would be 940 and not 440.
  EXPECT_EQ(stored->Data->AccountInfo->Gold, 440);
  EXPECT_TRUE(server_.Requests().empty());
}

// ---- one more supporter in battle

struct MoreSupporterCase {
  const char* name;
  CE::BoosterType type;
  // 0 buys the supporter and can cost gold; 1 and 2 use one without paying.
  int32_t buyType;
  int64_t goldBefore, goldAfter;
};

class ExtraSupporterTest : public PurchasesTest, public ::testing::WithParamInterface<MoreSupporterCase> {};

TEST_P(ExtraSupporterTest, OnlyAGoldPurchaseCostsAndOnlyWhenCovered) {
  const MoreSupporterCase& c = GetParam();
  Answer("/api/supporter/MoreSupporter/", 200, nullptr);
  // Map key 4999: level 4998 of the first stage.
  MapModeKey::Install(std::make_shared<AtLevel>(4998));
  // Writes straight into the cached account, so a row can start with less gold than the price.
  Info()->Gold = c.goldBefore;
  auto answer = DM::MoreSupporter(c.type, c.buyType);
  // An answer comes back in every row, including the one that cannot cover the price: the request
  // is sent in any case and the gold decides just whether the balance changes.
  ASSERT_TRUE(answer);
  EXPECT_EQ(Info()->Gold, c.goldAfter);
  EXPECT_EQ(json::parse(RequestsTo("/api/supporter/MoreSupporter/")[0].body)["Data"]["ZdScore"], 4999);
  // The charge is made in the cached account alone: the call publishes no event and writes no
  // account file.
  EXPECT_TRUE(published_->names.empty());
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

// At key 4999 the repair kit takes the row from 1000 and costs 20, so 1000 becomes 980. Army
// support costs 500, more than the 300 at hand, and the balance stays at 300 instead of going
// below zero. The helicopter's flat 70 leaves 930. A booster that is not a supporter has no price
// here.
INSTANTIATE_TEST_SUITE_P(
    Prices, ExtraSupporterTest,
    ::testing::Values(MoreSupporterCase{"SteppedByTheMapKey", CE::BoosterType::RepairKit, 0, 1000, 980},
                      MoreSupporterCase{"UsedNotBought", CE::BoosterType::RepairKit, 1, 1000, 1000},
                      MoreSupporterCase{"UsedPastTheCount", CE::BoosterType::RepairKit, 2, 1000, 1000},
                      MoreSupporterCase{"ShortOfThePrice", CE::BoosterType::ArmySupport, 0, 300, 300},
                      MoreSupporterCase{"DefaultPriceWithoutASteppedMap", CE::BoosterType::HelicopterSupport, 0, 1000,
                                        930},
                      MoreSupporterCase{"NotASupporterCostsNothing", CE::BoosterType::Piercing, 0, 1000, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurchasesTest, ARefusedExtraSupporterCostsNothing) {
  // The account has 1000 gold and could pay, so the refusing code is the one reason the balance
  // stays.
  Answer("/api/supporter/MoreSupporter/", 628, nullptr);
  DM::MoreSupporter(CE::BoosterType::RepairKit, 0);
  EXPECT_EQ(Info()->Gold, 1000);
}

// ---- the message set

TEST_F(PurchasesTest, TheScreensReachThePurchasesThroughTheMessageSet) {
  Answer("/api/armor/BuyTurret/", 200, {{"TurretInfos", json::array({{{"TurretID", 4}, {"Level", 0}}})}});
  Answer("/api/account/BuyAvatar/", 200, nullptr);
  // The calls below go through the message set rather than the manager's methods, so its handlers
  // have to be connected first.
  manager_->SocketLink();
  auto turret = manager_->SocketO->BuyTurret.Call(4, false);
  auto avatar = manager_->SocketO->BuyAvatar.Call(41);
  // Disconnected before the assertions, because a failed ASSERT leaves the test at once and would
  // skip this.
  manager_->SocketUnlink();
  ASSERT_TRUE(turret && avatar);
  // Both purchases were charged to the same account: 1000 − 250 for turret 4 − 200 for border 41 =
  // 550.
  EXPECT_EQ(Info()->Gold, 550);
  EXPECT_EQ(Info()->BorderId, 41);
}

}  // namespace
