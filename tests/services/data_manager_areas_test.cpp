// The data manager's areas: reward items mirrored into the caches, main-quest progress, paged
// boards, offer expiry on the server clock, the named-lock first fetch and the request gate over
// the real API client and a loopback server, and the message set's links.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "config/helper/Config.h"
#include "framework/Delegate.h"
#include "services/RequestResponeHandler.h"
#include "services/SignalRHub.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiFixture.h"
#include "tests/services/ApiLink.h"

namespace {

using namespace services_detail;
using DM = C_DataManager;
using DB = C_LocalDatabaseManager;
using services_test::DeviceClock;
using services_test::Envelope;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;
namespace fs = std::filesystem;

// SetUp puts this weapon in the configuration. Its damage is stored there as 55.4, and the damage
// quest test expects whole points, 55.
constexpr int32_t kRifle = 7;      // CashPrice 50, PvE damage 55, default rockets 3
constexpr int32_t kLauncher = 12;  // a rocket launcher

Ref<CM::AccountInfo> Info() { return DM::GetAccountData()->AccountInfo; }
// The one number fills all three quantity arguments, so a case does not depend on which of them
// the grant code reads.
Ref<CM::RewardItem> Item(CE::RewardType type, int32_t id, int32_t quantity) {
  return New<CM::RewardItem>(type, id, quantity, quantity, quantity);
}
// Key 9 of the ammo map is where the cases look for rockets. With `withRockets` false the map
// exists but has no such key, and that sends an ammo grant to the account's pool instead.
Ref<CM::WeaponInfo> OwnedWeapon(int32_t id, bool withRockets) {
  auto w = New<CM::WeaponInfo>();
  w->WeaponID = id;
  w->AmmoAmount = NewMap<int32_t, int32_t>();
  if (withRockets) w->AmmoAmount->Add(9, 4);
  return w;
}

// Fixture for the whole suite: a known account (level 3, experience 7, gold 1000, cash 40, nothing
// owned) sits in the static cache and a fresh manager component works on it. The expected balances
// below are these start values plus the grant, so changing one here changes many expectations.
class DataAreasTest : public services_test::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    auto config = MakeConfig();
    auto rifle = New<CM::Weapon>();
    rifle->Id = kRifle;
    rifle->CashPrice = 50;
    rifle->GunAttribute = New<CM::GunAttribute>();
    // The fraction is deliberate test input: quest progress is an integer, and 55.4 must arrive
    // there as 55.
    rifle->GunAttribute->PVEDamage = 55.4f;
    auto rockets = New<CM::Ammo>();
    rockets->AmmoType = CE::AmmoType::Rocket;
    rockets->BuyInfo = New<CM::BuyInfo>();
    // These 3 rockets are what a newly granted rifle must hold under ammo key 9.
    rockets->BuyInfo->DefaultAmmo = 3;
    rifle->AmmoInfos = NewList<Ref<CM::Ammo>>({rockets});
    config->Weapons->push_back(rifle);
    // Level n is worth 10 * n experience. From level 3, a grant of level 5 sets the experience to
    // 40 + 50 = 90 and the old 7 is gone. From level 7, which is past the target, levels 1 to 5
    // are added to what is there: 7 + 150 = 157.
    config->LevelUpRewards = NewList<Ref<CM::LevelUpReward>>();
    for (int32_t level = 1; level <= 6; ++level)
      config->LevelUpRewards->push_back(New<CM::LevelUpReward>(level, level, 10 * level, nullptr));
    config->FeatureConfig->E_LQuest = true;
    config_ = config;
    ConfigDataHelper::SetSharedData(config);
    Config::PlayerData = New<ExtendedPlayerData>();
    DM::ResetForTests();
    {
      // The account lives in static storage shared by all users of the manager, so it is replaced
      // under the store lock. The braces release the lock before the component is created.
      std::lock_guard lock(DM::StoreLock());
      DM::GetAccountResponseData = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
      DM::GetAccountResponseData->ReturnCode = ReturnCode::OK;
      DM::GetAccountResponseData->Data = Account();
    }
    // Created last, when the configuration and the account it works on are already in place.
    manager_ = GameObject::Create("feature")->AddComponent<DM>();
    // This does not link the manager's own message set: SocketO->GetAccount stays unanswered until
    // SocketLink is called, which the last test relies on.
    link_.Link(manager_);
  }
  // The caches are static and outlive the manager, so they are cleared here before the base
  // fixture goes down. Otherwise one test's account would be visible to the next.
  void TearDown() override {
    DM::ResetForTests();
    ApiClientTest::TearDown();
  }

  // The weapon, turret and booster lists start empty but present. The ammo pool, avatars and
  // accessories are left unset on purpose, so the cases that grant them also prove that the
  // manager creates these containers itself.
  static Ref<RS::GetAccountResponseData> Account() {
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->AccountInfo->AccountID = "acc-1";
    account->AccountInfo->NickName = "Gull";
    account->AccountInfo->Level = 3;
    account->AccountInfo->Exp = 7;
    account->AccountInfo->Gold = 1000;
    account->AccountInfo->Cash = 40;
    account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    account->BoosterInfos = NewList<Ref<CM::BoosterInfo>>();
    return account;
  }

  // Kept so that a test can append to the configuration after SetUp and hand it over again, as
  // AddQuest does.
  Ref<Korvane::ConfigData::GameConfig> config_;
  Ref<DM> manager_;
  services_test::ApiLink link_;
};

// ---- reward items, one row per reward type

struct RewardCase {
  const char* name;
  // Chooses between StaticAddItemProcess and the member AddItemProcess. The two differ: a weapon
  // from the static form comes without upgrade slots.
  bool staticForm;
  // May be null when the account from SetUp is enough.
  std::function<void()> arrange;
  // A function and not a ready list, because the rows are built when the suite is registered,
  // before SetUp has made an account or a configuration. It runs after `arrange`.
  std::function<List<Ref<CM::RewardItem>>()> reward;
  std::function<void()> check;
};

class RewardItemTest : public DataAreasTest, public ::testing::WithParamInterface<RewardCase> {};

// Both forms get false as the second argument, the non-local grant. The local one has its own test
// below.
TEST_P(RewardItemTest, MirrorsTheGrantIntoTheCaches) {
  const RewardCase& c = GetParam();
  if (c.arrange) c.arrange();
  if (c.staticForm)
    DM::StaticAddItemProcess(c.reward(), false);
  else
    manager_->AddItemProcess(c.reward(), false);
  c.check();
}

using T = CE::RewardType;
INSTANTIATE_TEST_SUITE_P(
    ByType, RewardItemTest,
    ::testing::Values(
        RewardCase{"WeaponPaidOutInCash", false, nullptr, [] { return NewList({Item(T::Weapon, kRifle, -2)}); },
                   [] {
                     // A weapon with a negative quantity is paid out at its price: 2 * 50 = 100 on
                     // top of the 40 in cash. No weapon joins the list.
                     EXPECT_EQ(Info()->Cash, 140);
                     EXPECT_TRUE(DM::GetAccountData()->WeaponInfos->empty());
                   }},
        RewardCase{"StaticWeaponPaidOutInCash", true, nullptr, [] { return NewList({Item(T::Weapon, kRifle, -2)}); },
                   [] { EXPECT_EQ(Info()->Cash, 140); }},
        RewardCase{"WeaponWithItsUpgradeSlots", false, nullptr, [] { return NewList({Item(T::Weapon, kRifle, 1)}); },
                   [] {
                     ASSERT_EQ(DM::GetAccountData()->WeaponInfos->size(), 1u);
                     const auto& w = DM::GetAccountData()->WeaponInfos->front();
                     // The sizes differ by one: 11 accessory levels, but 12 upgrade times, ads and
                     // rates. A change that evens them out breaks this row.
                     EXPECT_EQ(w->AccessoryLevel->size(), 11u);
                     ASSERT_EQ(w->UpgradeTime->size(), 12u);
                     // An exact comparison of two clock readings, so it holds only while the
                     // device clock reads the same at the grant and here. The start lies 1000
                     // minutes in the past.
                     EXPECT_EQ(w->UpgradeTime->front(), DateTime::UtcNow().AddMinutes(-1000));
                     EXPECT_EQ(w->Ads->size(), 12u);
                     EXPECT_EQ(w->UpgradeRate->size(), 12u);
                     EXPECT_EQ(w->AmmoAmount->Get(9), 3);
                     EXPECT_EQ(w->WeaponState, CE::WeaponState::None);
                   }},
        RewardCase{"StaticWeaponBare", true, nullptr, [] { return NewList({Item(T::Weapon, kRifle, 2)}); },
                   [] {
                     // Quantity 2 gives two separate entries of the same weapon, not one entry
                     // with a count.
                     ASSERT_EQ(DM::GetAccountData()->WeaponInfos->size(), 2u);  // no ownership check
                     const auto& w = DM::GetAccountData()->WeaponInfos->front();
                     EXPECT_TRUE(w->AccessoryLevel->empty());
                     EXPECT_TRUE(w->UpgradeTime->empty());
                     EXPECT_TRUE(w->AmmoAmount->Empty());
                   }},
        RewardCase{"CurrencyAndScale", false, nullptr,
                   [] {
                     // Id 1 is gold and id 2 is cash, for Currency and Scale alike as used here.
                     // Id 3 matches neither balance, so its 99 must show up in neither.
                     return NewList({Item(T::Currency, 1, 25), Item(T::Scale, 2, 5), Item(T::Currency, 3, 99)});
                   },
                   [] {
                     EXPECT_EQ(Info()->Gold, 1025);
                     EXPECT_EQ(Info()->Cash, 45);
                   }},
        // A grant below 0 takes money: it is no grant, and nothing of the list is granted.
        RewardCase{"ACurrencyGrantBelowZeroGrantsNothing", false, nullptr,
                   [] {
                     // The valid 25 comes first on purpose: code that applied items one by one and
                     // stopped at the bad one would leave gold at 1025.
                     return NewList({Item(T::Currency, 1, 25), Item(T::Currency, 2, -15)});
                   },
                   [] {
                     EXPECT_EQ(Info()->Gold, 1000);
                     EXPECT_EQ(Info()->Cash, 40);
                   }},
        RewardCase{"AmmoIntoAnOwnedLauncher", false,
                   [] { DM::GetAccountData()->WeaponInfos->push_back(OwnedWeapon(kLauncher, true)); },
                   [] { return NewList({Item(T::Ammo, kLauncher, 6)}); },
                   [] {
                     // 4 rockets owned plus 6 granted. The second check makes sure that the same 6
                     // were not also booked in the account's pool, which must not even be created.
                     EXPECT_EQ(DM::GetAccountData()->WeaponInfos->front()->AmmoAmount->Get(9), 10);
                     EXPECT_FALSE(Info()->AmmoAmount);
                   }},
        RewardCase{"AmmoOfAWeaponWithoutRocketsGoesToThePool", true,
                   [] { DM::GetAccountData()->WeaponInfos->push_back(OwnedWeapon(kLauncher, false)); },
                   [] {
                     // Two ways into the pool: weapon 12 is owned but has no rocket entry, and
                     // weapon 99 is not owned at all. Repeated items for one id add up, 2 + 3 = 5.
                     return NewList({Item(T::Ammo, kLauncher, 6), Item(T::Ammo, 99, 2), Item(T::Ammo, 99, 3)});
                   },
                   [] {
                     EXPECT_EQ(Info()->AmmoAmount->Get(kLauncher), 6);
                     EXPECT_EQ(Info()->AmmoAmount->Get(99), 5);
                   }},
        RewardCase{"LevelBelowTheTarget", false, nullptr, [] { return NewList({Item(T::Level, 0, 5)}); },
                   [] { EXPECT_EQ(Info()->Exp, 40 + 50); }},
        RewardCase{"LevelAtOrAboveTheTarget", false, [] { Info()->Level = 7; },
                   [] { return NewList({Item(T::Level, 0, 5)}); },
                   [] { EXPECT_EQ(Info()->Exp, 7 + 10 + 20 + 30 + 40 + 50); }},
        RewardCase{"BoostersOfOneTypeAllGrow", false,
                   [] {
                     // Two entries of the same type, so that a grant stopping at the first match
                     // is caught: both must go from 2 to 6.
                     for (int i = 0; i < 2; ++i)
                       DM::GetAccountData()->BoosterInfos->push_back(
                           New<CM::BoosterInfo>(CE::BoosterType::Finder, 2, CE::BoosterState::None));
                   },
                   [] { return NewList({Item(T::Booster, 3, 4)}); },
                   [] {
                     for (const auto& b : *DM::GetAccountData()->BoosterInfos) EXPECT_EQ(b->Amount, 6);
                   }},
        RewardCase{"TicketsAndMaterialsBuildTheBackpack", false, nullptr,
                   [] {
                     // The two items for ticket 4 merge into one entry of 2 + 1 = 3. Ticket 5 has
                     // quantity 0 and must leave no entry, which the size check of 1 proves.
                     return NewList({Item(T::Ticket, 4, 2), Item(T::Ticket, 4, 1), Item(T::Material, 2, 3),
                                     Item(T::Ticket, 5, 0)});
                   },
                   [] {
                     // No backpack was loaded in this case, so the grant itself had to create the
                     // cached answer. The assertion comes first because the checks after it
                     // dereference the pointer.
                     const auto& backpack = DM::GetBackpackItemsResponseData;
                     ASSERT_TRUE(backpack);
                     // Marks the backpack as made on the device and not fetched from the server.
                     EXPECT_TRUE(backpack->IsLocal);
                     ASSERT_EQ(backpack->Data->TicketInfos->size(), 1u);
                     EXPECT_EQ(backpack->Data->TicketInfos->front()->Amount, 3);
                     EXPECT_TRUE(backpack->Data->TicketInfos->front()->IsNew);
                     EXPECT_EQ(backpack->Data->MaterialInfos->front()->Amount, 3);
                   }},
        RewardCase{"TurretAvatarAccessoryAndEnergy", false,
                   [] {
                     // Energy is added to an existing cached answer, so one is set up here with 4.
                     // The grant of 3 must give 7 both in that cache and in Config::PlayerData.
                     DM::GetEnergyResponseData = New<HttpResponse<Ref<RS::GetEnergyResponseData>>>();
                     DM::GetEnergyResponseData->Data = New<RS::GetEnergyResponseData>();
                     DM::GetEnergyResponseData->Data->Amount = 4;
                   },
                   [] {
                     // Quantity 5 still yields a single accessory, and its Base values must come
                     // along with it. The avatar is listed twice to show that owning it already
                     // adds no second entry.
                     auto accessory = Item(T::Accessory, 31, 5);
                     accessory->ObjectId = "obj-1";
                     accessory->Base = NewMap<int32_t, float>();
                     accessory->Base->Add(1, 2.5f);
                     return NewList({Item(T::Turret, 3, 1), Item(T::Avatar, 8, 1), Item(T::Avatar, 8, 1), accessory,
                                     Item(T::Energy, 0, 3), Item(T::Chest, 1, 1)});
                   },
                   [] {
                     EXPECT_EQ(DM::GetAccountData()->TurretInfos->size(), 1u);
                     EXPECT_EQ(Info()->AvatarAndBorder->size(), 1u);
                     ASSERT_EQ(DM::GetAccountData()->AccessoryInfos->size(), 1u);  // one per item
                     EXPECT_EQ(DM::GetAccountData()->AccessoryInfos->front()->Base->Get(1), 2.5f);
                     EXPECT_EQ(DM::GetEnergyResponseData->Data->Amount, 7);
                     EXPECT_EQ(Config::PlayerData->Energy, 7);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Publishes nothing of its own: the changes reach the screens through a listener object.
struct AreaScreen {
  int currency = 0;
  int accessories = 0;
  // Counts notices and ignores the amounts, since the tests ask how often listeners were told.
  void OnCurrency(int64_t, int64_t) { ++currency; }
  void OnAccessories(List<Ref<CM::AccessoryInfo>>) { ++accessories; }
};

TEST_F(DataAreasTest, ALocalRewardChangesTheCachesButWritesNothing) {
  auto screen = std::make_shared<AreaScreen>();
  manager_->SocketO->OnCurrencyChanged.AddListener(Bind<&AreaScreen::OnCurrency>(screen));
  manager_->SocketO->OnAccessoryChanged.AddListener(Bind<&AreaScreen::OnAccessories>(screen));
  // Builds fresh items for every call, so the second grant does not reuse objects the first one
  // may have put into the caches.
  auto reward = [] {
    auto accessory = Item(T::Accessory, 31, 1);
    return NewList({Item(T::Currency, 1, 5), Item(T::Ticket, 4, 1), accessory});
  };
  // The local form updates gold from 1000 to 1005 and tells the currency listeners, but stays
  // silent about the accessory and writes neither file.
  manager_->AddItemProcess(reward(), true);
  EXPECT_EQ(Info()->Gold, 1005);
  EXPECT_EQ(screen->currency, 1);
  EXPECT_EQ(screen->accessories, 0);
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
  EXPECT_FALSE(fs::exists(File("Data4.dat")));

  // The same grant as a non-local one: a second 5 makes gold 1010, and now the accessory listeners
  // are told as well.
  manager_->AddItemProcess(reward(), false);
  EXPECT_EQ(screen->accessories, 1);
  // The database's memory is dropped and read back from disk, so the 1010 below proves the save
  // and not just the cache.
  DB::ResetState();
  DB::LoadUserData();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 1010);
  EXPECT_TRUE(fs::exists(File("Data4.dat")));
  // An empty list saves nothing.
  fs::remove(File("Data2.dat"));
  // The file was removed just before, so its absence afterwards means that this call did not write
  // it again.
  manager_->AddItemProcess(NewList<Ref<CM::RewardItem>>(), false);
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

// ---- main-quest progress

class QuestProgressTest : public DataAreasTest {
 protected:
  // A main quest `id` of a type and kind, with parameters and an optional first reward.
  void AddQuest(int32_t id, CE::QuestType type, int32_t kind, List<int32_t> parameters, Ref<CM::RewardItem> reward,
                int32_t progress) {
    // One id ties the three configuration entries and the player's entry together. Tests adding
    // several quests need a different id for each.
    auto quest = New<CM::Quest>();
    quest->Id = id;
    quest->Type = type;
    auto info = New<CM::QuestInfo>();
    info->Id = id;
    info->Type = kind;
    auto attribute = New<CM::QuestAttribute>();
    attribute->Id = id;
    attribute->Difficulty = 1;
    attribute->Parameters = parameters;
    attribute->Rewards = reward ? NewList({reward}) : NewList<Ref<CM::RewardItem>>();
    // Takes the list by reference, so that a list created here on first use ends up in the
    // configuration and not in a copy.
    auto add = [](auto& list, auto item) {
      if (!list) list = NewList<decltype(item)>();
      list->push_back(item);
    };
    add(config_->MainQuests, quest);
    add(config_->QuestInfos, info);
    add(config_->MainQuestAttributes, attribute);
    // Published again after each added quest, since the configuration was first handed over in
    // SetUp without it.
    ConfigDataHelper::SetSharedData(config_);
    // Created once; later calls in the same test append to the same list, so quests keep the order
    // in which they were added.
    if (!manager_->GetMainQuestsResponseData) {
      manager_->GetMainQuestsResponseData = New<HttpResponse<Ref<RS::GetQuestsResponseData>>>();
      manager_->GetMainQuestsResponseData->Data = New<RS::GetQuestsResponseData>();
      manager_->GetMainQuestsResponseData->Data->Quests = NewList<Ref<CM::QuestPlayer>>();
    }
    manager_->GetMainQuestsResponseData->Data->Quests->push_back(
        New<CM::QuestPlayer>(id, id, id, progress, false, false, false));
  }
  // Looks up by position, not by quest id. After a quest is dropped, index 0 is the next one left.
  Ref<CM::QuestPlayer> Quest(size_t i) { return (*manager_->GetMainQuestsResponseData->Data->Quests)[i]; }
};

TEST_F(QuestProgressTest, BuyingAListedWeaponLiftsTheDamageQuestToItsDamage) {
  // The quest asks for 80 damage and stands at 40. Buying the rifle raises it to that weapon's 55,
  // a replacement and not a sum (40 + 55 would be 95 and complete it), so it stays open.
  AddQuest(1, CE::QuestType::Upgrade, static_cast<int32_t>(UpgradeType::WeaponXMaxDamage), NewList({80, 3, kRifle}),
           nullptr, 40);
  manager_->UpdateQuest_CollectItem(CollectItemType::Weapon, kRifle, 1);
  EXPECT_EQ(Quest(0)->Progress, 55);
  EXPECT_FALSE(Quest(0)->Done);
}

TEST_F(QuestProgressTest, TheThirdPurchaseCompletesAScaleQuestAtItsRewardShare) {
  auto scale = New<CM::RewardItem>(CE::RewardType::Scale, 0, 20, 20);
  AddQuest(2, CE::QuestType::SpentMoney, static_cast<int32_t>(CE::CurrencyId::Money), NewList({3}), scale, 0);
  // This quest counts purchases, not money: each call adds 1 whatever the price of 500. Two calls
  // give 2 of the 3 required.
  for (int i = 0; i < 2; ++i) manager_->UpdateMainQuest(3, CE::QuestType::SpentMoney, 500, -1, -1, -1, -1);
  EXPECT_EQ(Quest(0)->Progress, 2);
  // The third call reaches the target. A completed quest then shows 100 as progress and not the
  // count of 3.
  manager_->UpdateMainQuest(3, CE::QuestType::SpentMoney, 500, -1, -1, -1, -1);
  EXPECT_TRUE(Quest(0)->Done);
  EXPECT_EQ(Quest(0)->Progress, 100);
}

TEST_F(QuestProgressTest, SpendingAdvancesSpendQuestsAndANegativePriceRaisesTheBalance) {
  AddQuest(3, CE::QuestType::SpentMoney, static_cast<int32_t>(CE::CurrencyId::Cash), NewList({50}), nullptr, 0);
  auto screen = std::make_shared<AreaScreen>();
  manager_->SocketO->OnCurrencyChanged.AddListener(Bind<&AreaScreen::OnCurrency>(screen));
  // A change of zero must not wake the listeners, so the counter stays at 0 until the real change
  // below.
  manager_->UpdateCurrency(false, 0);
  EXPECT_EQ(screen->currency, 0);
  // The argument is a price, so -5 lifts cash from 40 to 45. The spend quest takes the size of the
  // amount and moves forward by 5, not back.
  manager_->UpdateCurrency(true, -5);
  EXPECT_EQ(Info()->Cash, 45);
  EXPECT_EQ(Quest(0)->Progress, 5);
  EXPECT_EQ(screen->currency, 1);
  // The open, non-collect quest is what the battle shows.
  ASSERT_EQ(Config::PlayerData->MainQuestInGame->size(), 1u);
}

TEST_F(QuestProgressTest, BuyingAWeaponAQuestWouldAwardDropsThatQuest) {
  // Quest 4 would give the rifle as its reward, quest 5 is alike but gives nothing. Only the
  // reward may decide which one goes.
  AddQuest(4, CE::QuestType::Kill, 1, NewList({10}), New<CM::RewardItem>(CE::RewardType::Weapon, kRifle, 1, 1), 0);
  AddQuest(5, CE::QuestType::Kill, 1, NewList({10}), nullptr, 0);
  manager_->UpdateQuest_CollectItem(CollectItemType::Weapon, kRifle, 1);
  ASSERT_EQ(manager_->GetMainQuestsResponseData->Data->Quests->size(), 1u);
  EXPECT_EQ(Quest(0)->ID, 5);
}

// ---- paged boards (the leaderboard calls stand in for the API client's, behind its message)

struct BoardServer {
  // Counts the requests that got past the manager's page cache.
  std::atomic<int> calls{0};
  // The result for each call in order; calls beyond the end of the list answer OK.
  std::vector<ReturnCode> codes;
  RecordAnswer<RS::GetLeaderboardResponseData> World(int32_t score) {
    int n = calls++;
    auto answer = New<HttpResponse<Ref<RS::GetLeaderboardResponseData>>>();
    answer->ReturnCode = n < static_cast<int>(codes.size()) ? codes[n] : ReturnCode::OK;
    // A failing answer carries no data, as the manager must cope with that and not cache it.
    if (answer->ReturnCode != ReturnCode::OK) return answer;
    answer->Data = New<RS::GetLeaderboardResponseData>();
    auto row = New<CM::PlayerInfoLeaderboard>();
    row->RankPoint = score;
    answer->Data->Leaderboards = NewList({row});
    return answer;
  }
};

TEST_F(DataAreasTest, BoardPagesAreFetchedOnceAndACacheHitAnswersOk) {
  auto server = std::make_shared<BoardServer>();
  server->codes = {ReturnCode::OK, ReturnCode::OK, ReturnCode::NotEnoughMoney};
  manager_->SocketI->GetLeaderboardWorld.Register(Bind<&BoardServer::World>(server));
  // The player's own standing, cached beforehand: score 3 with 77 points. The server's page has no
  // player row, so the manager has to fill it from here.
  DM::GetShoreholdRankInfoResponseData = New<HttpResponse<Ref<RS::GetShoreholdRankInfoResponseData>>>();
  DM::GetShoreholdRankInfoResponseData->Data = New<RS::GetShoreholdRankInfoResponseData>();
  auto rank = New<RS::GetShoreholdRankInfoItem>();
  rank->Score = 3;
  rank->Point = 77;
  DM::GetShoreholdRankInfoResponseData->Data->Data = NewList({rank});

  auto three = manager_->GetLeaderboardWorld(3);
  ASSERT_TRUE(three && three->Data);
  // The rank is not known from the cached standing and is given as -1; the points are the 77 set
  // above.
  EXPECT_EQ(three->Data->PlayerInfo->Rank, -1);
  EXPECT_EQ(three->Data->PlayerInfo->RankPoint, 77);
  // Holds the page itself and not the answer around it, so later answers can be compared with it.
  Ref<RS::GetLeaderboardResponseData> page3 = three->Data;
  EXPECT_TRUE(manager_->GetLeaderboardWorld(4)->Data);
  // Board 4 was fetched in between, so this also shows that pages are kept per board: a cache with
  // one slot would need a third call.
  auto again = manager_->GetLeaderboardWorld(3);
  EXPECT_EQ(server->calls.load(), 2);
  EXPECT_EQ(again->Data, page3);
  // Board 5 fails (not cached); board 3 after it still answers OK with its page.
  EXPECT_EQ(manager_->GetLeaderboardWorld(5)->ReturnCode, ReturnCode::NotEnoughMoney);
  // The failure of board 5 must not leak into a later cache hit. The call count ends at 3: boards
  // 3, 4 and the failed 5.
  auto afterFailure = manager_->GetLeaderboardWorld(3);
  EXPECT_EQ(afterFailure->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(afterFailure->Data, page3);
  EXPECT_EQ(server->calls.load(), 3);
}

// ---- offers on the server clock

struct ExpiryCase {
  const char* name;
  // Measured from the server's present: positive means that the offer starts in the future.
  double startOffsetSeconds;
  // A lifetime of 0 means that the offer has no end.
  float lifeTimeHours;
  bool expired;
};

class EventExpiryTest : public DataAreasTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(EventExpiryTest, CountsOnTheServerClockWithTenSecondsOfGrace) {
  const ExpiryCase& c = GetParam();
  // The server runs an hour ahead of the device: only the server clock may decide.
  RequestResponeHandler::SetTime(DateTime::UtcNow().AddHours(1));
  // Built from the server clock too. Against the device clock each start would be an hour off and
  // the boundary rows would fail.
  DateTime start = RequestResponeHandler::UtcNow().AddSeconds(c.startOffsetSeconds);
  EXPECT_EQ(DM::IsExpired(start, c.lifeTimeHours), c.expired);
}

// A start up to about ten seconds ahead is tolerated: 9 passes, 11 counts as expired. With a
// one-hour life (3600 seconds), a start 3590 seconds ago has 10 seconds left and one 3610 seconds
// ago is over. A zero lifetime wins even over the start 11 seconds ahead.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, EventExpiryTest,
    ::testing::Values(ExpiryCase{"ElevenSecondsAhead", 11, 2, true}, ExpiryCase{"NineSecondsAhead", 9, 2, false},
                      ExpiryCase{"FiveSecondsAhead", 5, 2, false}, ExpiryCase{"NoLifetimeNeverEnds", 11, 0, false},
                      ExpiryCase{"RunningStill", -3590, 1, false}, ExpiryCase{"RunOut", -3610, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataAreasTest, PruningDropsShownExpiredOffersAndOffersOfABoughtWeapon) {
  // Puts the server clock level with the device clock, so the start times below are plain hours
  // ago.
  RequestResponeHandler::SetTime(DateTime::UtcNow());
  auto offer = [](int32_t id, bool shown, double startHoursAgo, CE::EventType type, int32_t weapon) {
    auto e = New<CM::EventData>();
    e->Id = id;
    e->IsLastShow = shown;
    e->LifeTimeHour = 1;
    e->TimeStart = RequestResponeHandler::UtcNow().AddHours(-startHoursAgo);
    e->EventType = type;
    // The weapon an offer is about sits in the second parameter.
    e->Parameters = NewList({0, weapon});
    return e;
  };
  // Offers 1 and 2 both ran out an hour ago and differ in whether they were shown. Offers 3 and 4
  // are still running and differ in their weapon.
  manager_->ListWeaponEvent =
      NewList({offer(1, true, 2, CE::EventType::BuyMoney, 0), offer(2, false, 2, CE::EventType::BuyMoney, 0),
               offer(3, false, 0, CE::EventType::NotBuyWeapons, kLauncher),
               offer(4, false, 0, CE::EventType::NotBuyWeapons, kRifle)});
  // Drops 1 (expired and shown) and 3 (its weapon is the one just bought), leaving 2 and 4.
  manager_->UpdateWeaponEvent(kLauncher);
  ASSERT_EQ(manager_->ListWeaponEvent->size(), 2u);
  EXPECT_EQ(manager_->ListWeaponEvent->front()->Id, 2);  // expired but not shown yet
  // Reading with no list must give an empty one, and must also store it, as the last check shows.
  manager_->ListWeaponEvent = nullptr;
  EXPECT_TRUE(manager_->GetWeaponEvents()->empty());
  EXPECT_TRUE(manager_->ListWeaponEvent);
}

// ---- the real API client against the loopback server

TEST_F(DataAreasTest, ConcurrentFirstChestFetchesSendOneRequest) {
  C_ApiManager::SetAccessToken("tok-0");
  // The delay keeps the first request open long enough for the second thread to arrive while it is
  // under way. Without it the first could finish early and the test would no longer exercise the
  // race.
  server_.On("/api/chest/GetChest/", [](auto&, auto& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Reply(res, 200, Envelope(200, {{"Chests", {{{"Id", 3}, {"Amount", 1}}}}}));
  });
  // Each thread writes its own variable, and both are read only after the joins, so the test needs
  // no lock.
  RecordAnswer<RS::GetChestResponseData> a, b;
  std::thread t1([&] { a = manager_->GetChest(); });
  std::thread t2([&] { b = manager_->GetChest(); });
  t1.join();
  t2.join();
  EXPECT_EQ(RequestsTo("/api/chest/GetChest/").size(), 1u);
  ASSERT_TRUE(a && a->Data);
  // Both callers must get the same answer, not merely equal contents: the one that waited takes
  // the result of the other.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Data->Chests->front()->Id, 3);
}

// The energy grants and the chest opening go to the server after the calls made offline, so that
// the server judges them on the account the device holds. The subscription, which only the server
// holds, is read at once, the replay running beside it; the queue is delivered all the same.
TEST_F(DataAreasTest, EnergySubscriptionAndChestCallsFollowTheCallsQueuedOffline) {
  C_ApiManager::SetAccessToken("tok-0");
  struct Case {
    const char* name;
    const char* path;
    std::function<void(DM&)> run;
    // True for the call that may overtake the offline queue, so its position is not checked.
    bool read = false;
  };
  const Case cases[] = {
      {"BuyEnergy", "/api/account/BuyEnergy/", [](DM& m) { m.BuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Menu"))); }},
      {"StaticBuyEnergy", "/api/account/BuyEnergy/",
       [](DM&) { DM::StaticBuyEnergy(New<RQ::BuyEnergyRequestData>(Str("Game"))); }},
      {"AdRewardFreeEnergy", "/api/reward/AdRewardFreeEnergy/", [](DM& m) { m.AdRewardFreeEnergy(Str("unit")); }},
      {"StaticAdRewardFreeEnergy", "/api/reward/AdRewardFreeEnergy/",
       [](DM&) { DM::StaticAdRewardFreeEnergy(Str("unit")); }},
      {"GetSubscription", "/api/account/GetSubscription/",
       [](DM& m) { m.GetSubscription(New<RQ::GetSubscriptionRequestData>()); }, true},
      {"OpenChest", "/api/chest/OpenChest/", [](DM& m) { m.OpenChest(New<RQ::OpenChestRequestData>()); }},
  };
  server_.On("/api/ticket/EquipTicket/",
             [](auto&, auto& res) { Reply(res, 200, Envelope(200, nlohmann::json::object())); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result code does not matter here; what counts is which path the server saw first.
    server_.On(c.path, [](auto&, auto& res) { Reply(res, 200, Envelope(611, nullptr)); });
    // Queued anew for every case, because the previous case has emptied the queue.
    DB::QueueCall(AnyObject(New<RQ::EquipTicketRequestData>(4)), Str("api/ticket/EquipTicket/"));
    // The server's log grows over all cases, so each one looks only at the requests made after
    // this point.
    const size_t before = server_.Requests().size();
    c.run(*manager_);
    // A read does not wait for the replay, so without this wait the queued call might not have
    // arrived when the log is examined.
    DB::WaitForBackgroundReplay();
    std::vector<std::string> order;
    const auto seen = server_.Requests();
    for (size_t i = before; i < seen.size(); ++i)
      if (seen[i].path == c.path || seen[i].path == "/api/ticket/EquipTicket/") order.push_back(seen[i].path);
    // For the read the two requests may arrive either way round, so both lists are compared
    // sorted. The expected one is already in order, as "/api/account/" sorts before
    // "/api/ticket/".
    if (c.read) std::sort(order.begin(), order.end());
    const std::vector<std::string> queuedFirst{"/api/ticket/EquipTicket/", c.path}, bothSorted{c.path, queuedFirst[0]};
    EXPECT_EQ(order, c.read ? bothSorted : queuedFirst);
    EXPECT_TRUE(DB::CallQueue().empty());
  }
}

TEST_F(DataAreasTest, TheFreeAdClaimNamesAnEmptyAdUnitAndIsGatedByTheCount) {
  C_ApiManager::SetAccessToken("tok-0");
  server_.On("/api/reward/AdRewardFree/", [](auto&, auto& res) {
    Reply(res, 200, Envelope(200, {{"QuantityReward", {1}}}));
  });
  // The remaining count is held in the cached account and in Config. Both are set so that they
  // agree before the claim.
  DM::GetAccountData()->AccountInfo->FreeAdRemain = 1;
  Config::FreeAdRemain = 1;
  ASSERT_TRUE(manager_->AdRewardFree());
  auto sent = RequestsTo("/api/reward/AdRewardFree/");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(sent[0].body)["Data"], nlohmann::json({{"AdUnitID", ""}}));
  EXPECT_EQ(Config::FreeAdRemain, 0);
  EXPECT_FALSE(manager_->AdRewardFree()) << "none left: nothing is sent";
  EXPECT_EQ(RequestsTo("/api/reward/AdRewardFree/").size(), 1u);
  // Without network the device's database answers from its own account: the count goes down
  // there and in the cached account alike, and the claim waits in the queue for the server.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // The database keeps an account of its own, so the count has to be set in a third place for the
  // offline part.
  DB::NeedAccount()->AccountInfo->FreeAdRemain = 1;
  DM::GetAccountData()->AccountInfo->FreeAdRemain = 1;
  Config::FreeAdRemain = 1;
  auto local = manager_->AdRewardFree();
  ASSERT_TRUE(local);
  EXPECT_TRUE(local->IsLocal);
  EXPECT_EQ(Config::FreeAdRemain, 0);
  EXPECT_EQ(DB::NeedAccount()->AccountInfo->FreeAdRemain, 0);
  ASSERT_EQ(DB::CallQueue().size(), 1u);
  EXPECT_EQ(DB::CallQueue().front()->apiName, Str("api/reward/AdRewardFree/"));
  // With none left on the device the database refuses and queues nothing.
  Config::FreeAdRemain = 1;
  // Config says 1, which lets the call past the manager's gate, while the database has already
  // counted down to 0. So the refusal comes from the database, and the queue still holds just the
  // earlier claim.
  local = manager_->AdRewardFree();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->ReturnCode, ReturnCode::CannotGetReward);
  EXPECT_EQ(DB::CallQueue().size(), 1u);
  EXPECT_EQ(RequestsTo("/api/reward/AdRewardFree/").size(), 1u);
  // Config is static and outlives the test, so the count raised above is put back.
  Config::FreeAdRemain = 0;
}

struct ClaimCase {
  const char* name;
  bool online;
  // The code inside the answer's envelope; the HTTP status is 200 in every case. The offline row
  // never reaches the server, so its code has no effect.
  int code;
  bool applied;
};

class ClaimGateTest : public DataAreasTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimGateTest, AppliesOnlyAnOkAnswerAndSavesIt) {
  const ClaimCase& c = GetParam();
  C_ApiManager::SetAccessToken("tok-0");
  server_.On("/api/shorehold/ShoreholdClaimStar/", [code = c.code](auto&, auto& res) {
    Reply(res, 200, Envelope(code, {{"QuantityReward", {5}}}));
  });
  // A claimed star is recorded in this cached progress, so it must exist for the claim to have
  // somewhere to go.
  DM::GetShoreholdProcessResponseData = New<HttpResponse<Ref<RS::GetShoreholdProcessResponseData>>>();
  DM::GetShoreholdProcessResponseData->Data = New<RS::GetShoreholdProcessResponseData>();
  if (!c.online) Network::SetInternetReachability(NetworkReachability::NotReachable);
  auto request = New<RQ::ShoreholdClaimRequestData>();
  request->MapId = 12;
  auto answer = manager_->ShoreholdClaimStar(request);
  EXPECT_EQ(DM::GetClaimStarReward(12), c.applied);
  if (c.online) {
    // The data manager writes the progress file for a server answer only.
    EXPECT_EQ(fs::exists(File("Data3.dat")), c.applied);
  } else {
    // The offline database answered: a claim for a map the configuration does not list fails.
    EXPECT_FALSE(answer);
    EXPECT_TRUE(server_.Requests().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, ClaimGateTest,
                         ::testing::Values(ClaimCase{"Ok", true, 200, true},
                                           ClaimCase{"AlreadyClaimed", true, 618, false},
                                           ClaimCase{"OfflineRefusal", false, 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataAreasTest, AFailedAccountLoadIsNotKeptSoTheNextAttemptAsksAgain) {
  // Removes the account that SetUp stored; with it in the cache no request would be sent.
  DM::ClearStaticData();
  C_ApiManager::SetAccessToken("tok-0");
  // Raised by the server's handler and read by the test, hence atomic.
  std::atomic<int> loads{0};
  server_.On("/api/account/GetAccount/", [&](auto&, auto& res) {
    ++loads;
    Reply(res, 200, Envelope(600, nullptr));
  });
  auto first = manager_->GetAccount();
  ASSERT_TRUE(first);
  EXPECT_NE(first->ReturnCode, ReturnCode::OK);
  manager_->GetAccount();
  // Two calls, two requests: had the failed answer been cached, the second call would have
  // returned it without asking.
  EXPECT_EQ(loads.load(), 2);
  EXPECT_FALSE(DM::GetAccountResponseData);
}

struct SkipCase {
  const char* name;
  int32_t type;
  int32_t chestStep;
  int32_t tutStep;
};

class SkipTutorialTest : public DataAreasTest, public ::testing::WithParamInterface<SkipCase> {};

// Type 1 moves the chest step and type 0 the main one, each to 7. Type 2 moves neither, though the
// weapons in the answer are still taken over.
TEST_P(SkipTutorialTest, AnOkAnswerMovesOnlyTheStepOfItsKind) {
  const SkipCase& c = GetParam();
  C_ApiManager::SetAccessToken("tok-0");
  server_.On("/api/account/SkipTutorial/", [](auto&, auto& res) {
    Reply(res, 200, Envelope(200, {{"WeaponInfos", {{{"WeaponID", kRifle}}}}}));
  });
  DM::SkipTutorial(7, c.type);
  EXPECT_EQ(Info()->ChestTutStep, c.chestStep);
  EXPECT_EQ(Info()->TutStep, c.tutStep);
  // The main step is mirrored in Config::PlayerData, and the two must not drift apart.
  EXPECT_EQ(Config::PlayerData->TutStep, c.tutStep);
  EXPECT_TRUE(DM::CheckExistWeapon(kRifle));  // the answer's weapons join the account
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkipTutorialTest,
                         ::testing::Values(SkipCase{"Chest", 1, 7, 0}, SkipCase{"Main", 0, 0, 7},
                                           SkipCase{"Other", 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataAreasTest, TheDailyGiftClaimIsSentOnceAndAnAlreadyClaimedAnswerCounts) {
  C_ApiManager::SetAccessToken("tok-0");
  server_.On("/api/gift/GetDailyGift21/", [](auto&, auto& res) {
    Reply(res, 200, Envelope(200, {{"Current", 4}, {"DayClaims", {1, 2, 3}}}));
  });
  server_.On("/api/gift/ClaimDailyGift21/", [](auto&, auto& res) {
    Reply(res, 200, Envelope(618, {{"Pass", false}}));
  });
  // The claim works on the gift state loaded here: day 4 is current and days 1 to 3 are claimed.
  ASSERT_TRUE(manager_->GetDailyGift());
  manager_->ClaimDailyGift();
  // The first answer said already claimed, which is taken as a claim: day 4 joins the list and
  // Claim is set. This second call therefore sends nothing.
  manager_->ClaimDailyGift();
  EXPECT_EQ(RequestsTo("/api/gift/ClaimDailyGift21/").size(), 1u);
  const auto& gift = DM::GetDailyGiftResponseData->Data;
  EXPECT_TRUE(gift->Claim);
  EXPECT_EQ(*gift->DayClaims, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(fs::exists(File("Data6.dat")));
}

// The day the server's gift state describes is today, for the offline database as well: after
// today's gift was claimed at the server, an offline read the same day keeps it claimed (no second
// gift that day, although the server sends its state without a date), and the next day's first
// read starts the next gift day.
TEST_F(DataAreasTest, TheDayClaimedAtTheServerStaysClaimedOfflineUntilTheNextDay) {
  C_ApiManager::SetAccessToken("tok-0");
  server_.On("/api/gift/GetDailyGift21/", [](auto&, auto& res) {
    Reply(res, 200, Envelope(200, {{"Current", 2}, {"Claim", false}, {"Max", -1}}));
  });
  server_.On("/api/gift/ClaimDailyGift21/", [](auto&, auto& res) {
    Reply(res, 200, Envelope(200, {{"QuantityReward", {300}}, {"Pass", true}}));
  });
  ASSERT_TRUE(manager_->GetDailyGift());
  auto claim = manager_->ClaimDailyGift();
  ASSERT_TRUE(claim && claim->ReturnCode == ReturnCode::OK);
  // Unlike the already-claimed answer in the test above, a paid claim does not add the day to
  // DayClaims.
  EXPECT_FALSE(DM::GetDailyGiftResponseData->Data->DayClaims) << "the day's own gift was paid";
  EXPECT_FALSE(DM::GetDailyGiftResponseData->Data->OffClaims) << "the server paid it";

  // Forgets everything in memory, so what follows can come only from the files saved online. The
  // paths are set again after the reset, before the first read.
  DB::ResetState();  // the next run, offline
  DB::SetPaths();
  Ref<RS::GetDailyGiftResponseData> sameDay = DB::GetDailyGift21()->Data;
  EXPECT_EQ(sameDay->Current, 2);
  EXPECT_TRUE(sameDay->Claim);
  // The refusal must also queue nothing, or the server would get a second claim for the same day
  // later.
  auto again = DB::ClaimDailyGift21();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ReturnCode, ReturnCode::AlreadyClaimRewards);
  EXPECT_TRUE(DB::CallQueue().empty());

  // Moves the device clock by exactly one day. The gift day goes from 2 to 3 and is open again.
  DeviceClock::ticks += TimeSpan::TicksPerDay;
  Ref<RS::GetDailyGiftResponseData> nextDay = DB::GetDailyGift21()->Data;
  EXPECT_EQ(nextDay->Current, 3);
  EXPECT_FALSE(nextDay->Claim);
}

// ---- the message set

class ScriptedHub final : public SignalRHub {
 public:
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
};

TEST_F(DataAreasTest, MessagesAnswerOnlyWhileLinkedAndHubNoticesReachItOnce) {
  EXPECT_FALSE(manager_->SocketO->GetAccount.Call());
  auto hub = std::make_shared<ScriptedHub>();
  // Installed before SocketLink, because linking is what attaches the manager to the hub's
  // notices.
  SignalRHub::Install(hub);
  manager_->SocketLink();
  EXPECT_EQ(manager_->SocketO->GetAccount.Call(), DM::GetAccountResponseData);
  // Unlinking and linking again would leave two hub listeners if the unlink forgot one; the count
  // of 1 below rules that out.
  manager_->SocketUnlink();
  manager_->SocketLink();
  // The jackpot notice writes into this cached answer, so one is made before publishing.
  manager_->SpinLeadearboardResponseData = New<HttpResponse<Ref<RS::SpinLeadearboardResponseData>>>();
  manager_->SpinLeadearboardResponseData->Data = New<RS::SpinLeadearboardResponseData>();
  hub->SpinJackpotNtf.Publish(2500);
  EXPECT_EQ(manager_->SpinLeadearboardResponseData->Data->Jackpot, 2500.0f);
  EXPECT_EQ(hub->SpinJackpotNtf.Count(), 1);
  manager_->SocketUnlink();
  EXPECT_EQ(hub->SpinJackpotNtf.Count(), 0);
  EXPECT_FALSE(manager_->SocketO->GetAccount.Call());
  // The installed hub is shared state, so it is taken out again before the next test.
  SignalRHub::Install(nullptr);
}

}  // namespace
