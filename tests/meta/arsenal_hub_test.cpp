// The arsenal hub booted in the menus on the packaged configuration: its tab lists, locks, sale
// withdrawal and power marks on a fresh offline account; its purchases through the real data
// manager and the on-device database (and, for the codes only a server gives and the double press,
// a loopback game server); its ticket purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/BuildPaths.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "engine/net/Gzip.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_FileHelper.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/ArsenalStrips.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/TicketItem.h"
#include "services/download/VMF_AssetBundleManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/services/LoopbackServer.h"
#include "ui/headless/MenuDriver.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
MenuDriver::Options HubPackaged() { return {SHOREHOLD_PACKAGED_DATA_DIR, "", ""}; }

MessageHandle Message(const SetHandle& set, std::string_view name) {
  MessageHandle m = set.Find(name);
  EXPECT_TRUE(m) << "no message " << name;
  return m;
}

// Takes the place of a message's handler (or listens to an event) and records each call's
// arguments as text; undone on destruction. Calls may come from any thread.
class Recording {
 public:
  explicit Recording(const MessageHandle& m) : sink_(std::make_shared<Sink>()), token_(SinkMessage(m, sink_)) {}
  ~Recording() { token_.Undo(); }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  std::vector<std::vector<std::string>> Calls() const {
    std::lock_guard lock(sink_->m);
    return sink_->calls;
  }

 private:
  struct Sink final : MessageSink {
    std::mutex m;
    std::vector<std::vector<std::string>> calls;
    void Receive(const MessageOps& ops, const void* const* argv) override {
      std::vector<std::string> args = ops.describeArgs(argv);
      std::lock_guard lock(m);
      calls.push_back(std::move(args));
    }
  };
  std::shared_ptr<Sink> sink_;
  LinkToken token_;
};

bool Contains(const List<int32_t>& ids, int32_t id) { return ids && std::count(ids->begin(), ids->end(), id) > 0; }

// A live weapon event taking `percent` off the weapon's gold price.
Ref<CM::EventData> Discount(int32_t weaponId, int32_t percent) {
  auto effect = New<CM::RewardItem>();
  effect->QuantityMin = percent;
  return New<CM::EventData>(1, CE::EventType::NotBuyWeapons, Str("sale"), Str(""), DateTime::UtcNow().AddHours(-1), 48,
                            NewList<int32_t>({0, weaponId}), NewList<Ref<CM::RewardItem>>({effect}));
}

// A confirm dialog's kind as the recording shows it.
std::string Kind(PopupConfirmEnum kind) { return std::to_string(static_cast<int>(kind)); }

class ArsenalHub : public ::testing::Test {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    // The menus' start-up makes the managers the menu models' packages are read through.
    ASSERT_TRUE(AssetsManager::Instance() && VMF_AssetBundleManager::Instance());
    AddMachineGuns();
  }

  // Ten active machine guns more, copies of the packaged first one that the account does not own,
  // their menu models on the device (the package file in the data folder).
  void AddMachineGuns() {
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    Ref<CM::Weapon> base = ConfigDataHelper::GetWeaponById(1);
    ASSERT_TRUE(config && config->WeaponTypeConfig && base);
    Ref<CM::WeaponTypeConfig> types = config->WeaponTypeConfig;
    for (int32_t i = 0; i < 10; ++i) {
      auto w = New<CM::Weapon>(*base);
      w->Id = kFirstAdded + i;
      w->Active = true;
      w->GoldPrice = 1000;
      w->CashPrice = 50;
      w->OldGoldPrice = w->OldCashPrice = 0;
      w->LevelUnlock = 0;
      w->UnlockByShoreHoldScore = 0;
      w->UnlockByOtherWeapons = nullptr;
      w->OfferRequire = nullptr;
      config->Weapons->push_back(w);
      added.push_back(w);
      for (List<int32_t>* list : {&types->Primaries, &types->ShoreHoldPrimaries, &types->ShoreHoldNormalPrimaries})
        if (*list) (*list)->push_back(w->Id);
    }
    ASSERT_TRUE(Contains(ConfigDataHelper::GetNormalMachineGuns(), kFirstAdded));
    WriteModelPackage();
    ASSERT_TRUE(AssetsManager::HaveFmWeapon(kFirstAdded));
  }

  // The menu models' package of the added machine guns' class: a model for every configured
  // weapon of that class but `without`.
  static void WriteModelPackage(int32_t without = 0) {
    if (!AssetFactories::HasTemplate(kModelFactory)) AssetFactories::RegisterTemplate(kModelFactory, &WeaponModel);
    const std::string name = AssetsManager::WeaponPackage(kFirstAdded);
    std::string entries;
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
      if (w->Id != without && AssetsManager::WeaponPackage(w->Id) == name)
        entries += std::string(entries.empty() ? "" : ", ") + R"({"name": "Weapon)" + std::to_string(w->Id) +
                   R"(", "factory": ")" + kModelFactory + "\"}";
    const std::string package = VMF_FileHelper::GetPath(Str(name), true);
    std::filesystem::create_directories(std::filesystem::path(package).parent_path());
    std::ofstream(package) << R"({"templates": [)" << entries << "]}";
  }

  // A weapon's menu model: its stored placement and picture position, three level meshes, and its
  // centre off the model's origin, turned.
  static constexpr const char* kModelFactory = "Tests.ArsenalHub.WeaponModel";
  static inline const Vector2 kPicture{120, 40};
  static Ref<GameObject> WeaponModel() {
    Ref<GameObject> root = GameObject::Create("WeaponModel");
    Ref<ViewItemController> view = root->AddComponent<ViewItemController>();
    view->itemPosition = {0.25f, 0, 0};
    view->rawImgPosition = kPicture;
    for (int i = 0; i < 3; ++i) {
      Ref<GameObject> mesh = GameObject::Create("Mesh" + std::to_string(i));
      mesh->GetTransform()->SetParent(root->GetTransform(), false);
      view->meshRenderer.push_back(mesh);
    }
    Ref<GameObject> centre = GameObject::Create("TT");
    centre->GetTransform()->SetParent(root->GetTransform(), false);
    centre->GetTransform()->SetLocalPosition({0.5f, 0.2f, 0});
    centre->GetTransform()->SetLocalEulerAngles({0, 30, 0});
    root->AddComponent<C_TPSAccessoryPath>()->TT = centre->GetTransform();
    return root;
  }

  Ref<C_LArsenal_New> Open(ArsenalTabType tab, int32_t id = -1) {
    d.Command("ShowArsenalNewWithTab", id, tab);
    d.Settle();
    Ref<E_LArsenal_New> layer = d.Layer<E_LArsenal_New>();
    EXPECT_TRUE(layer && layer->C_LArsenal_New);
    return layer ? layer->C_LArsenal_New : nullptr;
  }

  // The purse on the data manager's cached account and the on-device database's.
  void SetPurse(int64_t gold, int64_t cash) {
    for (const Ref<CM::AccountInfo>& a : {CachedAccount(), C_LocalDatabaseManager::NeedAccount()->AccountInfo}) {
      a->Gold = gold;
      a->Cash = cash;
    }
  }
  Ref<CM::AccountInfo> CachedAccount() { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo; }

  static Ref<WeaponCellDto> CellOf(const List<Ref<WeaponCellDto>>& cells, int32_t id) {
    for (const Ref<WeaponCellDto>& c : *cells)
      if (c->ID == id) return c;
    return nullptr;
  }

  static std::vector<int32_t> Ids(const List<Ref<CM::Weapon>>& list) {
    std::vector<int32_t> ids;
    for (const Ref<CM::Weapon>& w : *list) ids.push_back(w->Id);
    return ids;
  }

  // The driver takes the device offline; the tests after these find the network as it was.
  ~ArsenalHub() override { Network::SetInternetReachability(reachability_); }

  static constexpr int32_t kFirstAdded = 900;
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{HubPackaged()};
  std::vector<Ref<CM::Weapon>> added;
};

// Each weapon tab lists the active or owned weapons of its id list in the configuration's order; the
// turret and supporter tabs every configured one; the ticket tab the shown Shorehold tickets. Each
// list has one cell per entry in its order.
TEST_F(ArsenalHub, TabsListTheirConfiguredItemsInConfigurationOrder) {
  Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData> account =
      d.Router().SocketI->GetAccount->Call()->Data;
  auto owned = [&](int32_t id) {
    for (const auto& w : *account->WeaponInfos)
      if (w->WeaponID == id) return true;
    return false;
  };
  // One machine gun neither active nor owned, and one hidden ticket, drop out.
  Ref<CM::Weapon> inactive = added[3];
  inactive->Active = false;
  Ref<CM::Ticket> hidden;
  for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket())
    if (!t->Hide && Contains(ConfigDataHelper::GetTicketShorehold(), t->Id)) hidden = t;
  ASSERT_TRUE(hidden) << "the packaged data has Shorehold tickets";
  hidden->Hide = true;

  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  struct Row {
    const char* tab;
    List<int32_t> ids;
    List<Ref<CM::Weapon>> listed;
    List<Ref<WeaponCellDto>> cells;
  };
  const Row rows[] = {
      {"machine guns", ConfigDataHelper::GetNormalMachineGuns(), hub->ListMachineGun, hub->cellMachineGun},
      {"rocket launchers", ConfigDataHelper::GetNormalRocketLaunchers(), hub->ListRocketLauncher,
       hub->cellRocketLauncher},
      {"VIP guns", ConfigDataHelper::GetVipGuns(), hub->ListVipGun, hub->cellVipGun},
  };
  for (const Row& r : rows) {
    std::vector<int32_t> want;
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
      if ((w->Active || owned(w->Id)) && Contains(r.ids, w->Id)) want.push_back(w->Id);
    EXPECT_EQ(Ids(r.listed), want) << r.tab;
    ASSERT_EQ(r.cells->size(), r.listed->size()) << r.tab;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ((*r.cells)[i]->ID, want[i]) << r.tab;
      EXPECT_EQ((*r.cells)[i]->IsPurchase, owned(want[i])) << r.tab << " " << want[i];
    }
  }
  const std::vector<int32_t> machineGuns = Ids(hub->ListMachineGun);
  EXPECT_EQ(std::count(machineGuns.begin(), machineGuns.end(), inactive->Id), 0);
  EXPECT_EQ(hub->ListTurret->size(), ConfigDataHelper::GetAllTurret()->size());
  EXPECT_EQ(hub->cellTurretData->size(), hub->ListTurret->size());
  EXPECT_EQ(hub->ListSupporter->size(), ConfigDataHelper::GetAllSupporter()->size());
  EXPECT_EQ(hub->cellSupporter->size(), hub->ListSupporter->size());
  for (const Ref<CM::Ticket>& t : *hub->ListTicket) {
    EXPECT_FALSE(t->Hide);
    EXPECT_TRUE(Contains(ConfigDataHelper::GetTicketShorehold(), t->Id));
  }
  EXPECT_EQ(hub->cellTicket->size(), hub->ListTicket->size());
  hidden->Hide = false;
}

// A weapon cell's lists: an owned weapon's record lends its own lists and the cell starts with empty
// ones for those the record lacks, an unowned weapon's cell with four empty ones; no two lists are
// one, a list outlives the cells it came with, and of two records of one weapon the first counts.
TEST_F(ArsenalHub, WeaponCellsTakeTheFirstRecordsListsAndOwnEmptyOnesOtherwise) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  List<Ref<CM::WeaponInfo>> infos = d.Router().SocketI->GetAccount->Call()->Data->WeaponInfos;
  const size_t ownedCount = infos->size();
  auto record = New<CM::WeaponInfo>();
  record->WeaponID = added[0]->Id;
  record->WeaponState = CE::WeaponState::Equipped;
  record->AccessoryLevel = NewList<int32_t>({4, 5, 6});
  auto later = New<CM::WeaponInfo>(*record);
  later->WeaponState = CE::WeaponState::None;
  later->AccessoryLevel = NewList<int32_t>({7});
  infos->push_back(record);
  infos->push_back(later);
  hub->ReloadData();
  infos->resize(ownedCount);

  Ref<WeaponCellDto> owned = CellOf(hub->cellMachineGun, added[0]->Id);
  Ref<WeaponCellDto> other = CellOf(hub->cellMachineGun, added[1]->Id);
  ASSERT_TRUE(owned && other);
  EXPECT_TRUE(owned->IsPurchase);
  EXPECT_EQ(owned->WeaponState, CE::WeaponState::Equipped);
  EXPECT_EQ(owned->AccessoryLevel.Get(), record->AccessoryLevel.Get());
  EXPECT_FALSE(other->IsPurchase);
  std::vector<ListVec<int32_t>*> intLists{owned->Ads.Get(), other->AccessoryLevel.Get(), other->Ads.Get()};
  for (ListVec<int32_t>* list : intLists) {
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
  }
  for (const List<float>& list : {owned->UpgradeRate, other->UpgradeRate}) EXPECT_TRUE(list && list->empty());
  for (const List<DateTime>& list : {owned->UpgradeTime, other->UpgradeTime}) EXPECT_TRUE(list && list->empty());
  EXPECT_NE(owned->UpgradeTime.Get(), other->UpgradeTime.Get());

  // Filled in turn, each list holds only what it was given, and keeps it after the cells are gone.
  List<int32_t> kept = other->Ads;
  for (size_t i = 0; i < intLists.size(); ++i) intLists[i]->push_back(static_cast<int32_t>(i));
  owned = other = nullptr;
  hub->ReloadData();
  ASSERT_EQ(kept->size(), 1u);
  EXPECT_EQ((*kept)[0], 2);
  kept->push_back(3);
  EXPECT_EQ(kept->size(), 2u);
}

// Opening on a tab shows that tab only; switching tabs follows the toggles, and the tab just switched
// on accepts a repeated selection for half a second.
TEST_F(ArsenalHub, OpensOnTheAskedTabWithItsPreselection) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Turret, 4);
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->currentTab, ArsenalTabType::Turret);
  EXPECT_EQ(hub->turretItemId, 4);
  EXPECT_EQ(hub->weaponItemId, -1);
  for (int i = 0; i < C_LArsenal_New::kTabCount; ++i) {
    EXPECT_EQ(hub->tabToggles[i]->IsOn(), i == 3) << i;
    EXPECT_EQ(hub->ListWeaponElement[i]->ActiveSelf(), i == 3) << i;
  }
  EXPECT_TRUE(d.Press("Content/Tabs/BazokaToggle"));
  EXPECT_EQ(hub->currentTab, ArsenalTabType::Bazoka);
  EXPECT_TRUE(hub->isChangeTab);
  d.Advance(0.6f);
  EXPECT_FALSE(hub->isChangeTab);
  // A second open keeps the shown tab.
  d.Command("ShowArsenalNewWithTab", int32_t(-1), ArsenalTabType::Machinegun);
  d.Settle();
  EXPECT_EQ(hub->currentTab, ArsenalTabType::Bazoka);
}

// The lock rule of a weapon that is not owned: its first prerequisite decides unless it is on sale
// or discounted by an event, when any owned prerequisite unlocks it; the account level gates first.
TEST_F(ArsenalHub, WeaponLocksFollowTheirPrerequisites) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  Ref<CM::Weapon> w = added[0];
  const int32_t ownedId = (*d.Router().SocketI->GetAccount->Call()->Data->WeaponInfos)[0]->WeaponID;
  const int32_t unowned = added[1]->Id;
  struct Row {
    const char* what;
    std::vector<int32_t> prerequisites;
    int32_t oldGold;
    int32_t levelUnlock;
    bool locked;
    bool event = false;
  };
  const Row rows[] = {
      {"first prerequisite missing", {unowned, ownedId}, 0, 0, true},
      {"first prerequisite owned", {ownedId, unowned}, 0, 0, false},
      {"on sale: any owned one unlocks", {unowned, ownedId}, 5000, 0, false},
      {"on sale, none owned: the walk ends undecided", {unowned}, 5000, 0, false},
      {"event discount: any owned one unlocks", {unowned, ownedId}, 0, 0, false, true},
      {"no prerequisites", {}, 0, 0, false},
      {"level too low", {}, 0, 1000, true},
  };
  for (const Row& r : rows) {
    w->UnlockByOtherWeapons = New<ArrayOf<int32_t>>(r.prerequisites);
    w->OldGoldPrice = r.oldGold;
    w->OldCashPrice = 0;
    w->LevelUnlock = r.levelUnlock;
    // The sale stays for a player it applies to.
    w->OfferRequire = nullptr;
    hub->events = NewList<Ref<CM::EventData>>();
    if (r.event) hub->events->push_back(Discount(w->Id, 25));
    hub->ReloadData();
    Ref<WeaponCellDto> cell = CellOf(hub->cellMachineGun, w->Id);
    ASSERT_TRUE(cell) << r.what;
    EXPECT_EQ(cell->IsLock, r.locked) << r.what;
    EXPECT_EQ(w->Lock, r.locked) << r.what;
  }
}

// A sale that does not apply to this player is withdrawn from the shared record for good: the full
// prices come back and the old prices become 0. One that applies stays.
TEST_F(ArsenalHub, ASaleThatDoesNotApplyIsWithdrawn) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  // The on-device database has no profile: until one arrives no sale is withdrawn.
  EXPECT_FALSE(hub->ProfileInfo);
  Ref<CM::Weapon> w = added[0];
  w->GoldPrice = 800;
  w->OldGoldPrice = 1000;
  w->OfferRequire = New<ArrayOf<int32_t>>(std::vector<int32_t>{});
  hub->ReloadData();
  EXPECT_EQ(w->GoldPrice, 800);
  // The profile as a server answers it.
  hub->ProfileInfo = New<Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData>();
  hub->ProfileInfo->TimePlayed = 1200;
  const int32_t played = hub->ProfileInfo->TimePlayed;
  struct Row {
    const char* what;
    std::vector<int32_t> require;
    bool withdrawn;
  };
  const Row rows[] = {
      {"all three minimums, time not reached", {played + 600, 1, 0, 0}, true},
      {"all three minimums reached", {played, 1, 0, 0}, false},
      {"any: time reached", {played, 0, 5000}, false},
      {"any: none reached", {played + 600, 0, 5000, 9999}, true},
      {"empty", {}, true},
  };
  for (const Row& r : rows) {
    w->GoldPrice = 800;
    w->OldGoldPrice = 1000;
    w->CashPrice = 40;
    w->OldCashPrice = 50;
    w->OfferRequire = New<ArrayOf<int32_t>>(r.require);
    hub->ReloadData();
    EXPECT_EQ(w->GoldPrice, r.withdrawn ? 1000 : 800) << r.what;
    EXPECT_EQ(w->OldGoldPrice, r.withdrawn ? 0 : 1000) << r.what;
    EXPECT_EQ(w->CashPrice, r.withdrawn ? 50 : 40) << r.what;
    EXPECT_EQ(w->OldCashPrice, r.withdrawn ? 0 : 50) << r.what;
  }
}

// The hub builds its lists before the player's profile arrives: when it does, a sale its play time
// does not reach is withdrawn and the prerequisite lock that the sale held open applies, on the
// first opening too.
TEST_F(ArsenalHub, TheProfileArrivingAfterTheListsWithdrawsTheSaleAndLocks) {
  Ref<CM::Weapon> w = added[0];
  w->GoldPrice = 800;
  w->OldGoldPrice = 1000;
  w->CashPrice = 40;
  w->OldCashPrice = 50;
  w->UnlockByOtherWeapons = New<ArrayOf<int32_t>>(std::vector<int32_t>{added[1]->Id});
  auto profile = New<Korvane::API::SharedData::Models::Core::HttpResponse<
      Ref<Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData>>>(
      Korvane::API::SharedData::Enums::ReturnCode::OK, Str(""),
      New<Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData>());
  profile->Data->TimePlayed = 1200;
  w->OfferRequire = New<ArrayOf<int32_t>>(std::vector<int32_t>{1800, 1, 0, 0});
  {
    std::lock_guard lock(C_DataManager::lock_Profile);
    d.Root().DataManager->GetProfileResponseData = profile;
  }
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  d.Advance(1);
  ASSERT_TRUE(hub->ProfileInfo);
  EXPECT_EQ(w->GoldPrice, 1000);
  EXPECT_EQ(w->OldGoldPrice, 0);
  EXPECT_EQ(w->CashPrice, 50);
  Ref<WeaponCellDto> cell = CellOf(hub->cellMachineGun, w->Id);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->IsLock) << "the missing prerequisite locks it once the sale is gone";
  std::lock_guard lock(C_DataManager::lock_Profile);
  d.Root().DataManager->GetProfileResponseData = nullptr;
}

// A strip shown again after its record count changed replaces its cells: one cell, one toggle
// and one kept cell per record, however often it comes back.
TEST_F(ArsenalHub, AStripRefreshedWithAnotherCountKeepsOneCellPerRecord) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  d.Advance(1);
  Ref<WeaponScrollViewNew> strip = hub->weaponStrips[0];
  ASSERT_TRUE(strip);
  Ref<CM::WeaponTypeConfig> types = ConfigDataHelper::GetGameConfig()->WeaponTypeConfig;
  for (int32_t i = 0; i < 2; ++i) {
    auto more = New<CM::Weapon>(*added[0]);
    more->Id = kFirstAdded + 10 + i;
    ConfigDataHelper::GetGameConfig()->Weapons->push_back(more);
    added.push_back(more);
    for (List<int32_t>* list : {&types->Primaries, &types->ShoreHoldPrimaries, &types->ShoreHoldNormalPrimaries})
      if (*list) (*list)->push_back(more->Id);
    hub->ReloadData();
    // The strip is shown again, as on coming back to its tab.
    strip->GetGameObject()->SetActive(false);
    strip->GetGameObject()->SetActive(true);
    d.Advance(0.5f);
    const size_t records = hub->cellMachineGun->size();
    EXPECT_EQ(static_cast<size_t>(strip->cellContainerRect->GetTransform()->ChildCount()), records) << i;
    EXPECT_EQ(strip->listToggle.size(), records) << i;
    EXPECT_EQ(strip->cells.size(), records) << i;
  }
}

// Without the campaign's requirement the power marks stay hidden; with it, an equipped primary's
// power is compared with the required one, and a requirement that is not a number changes nothing.
TEST_F(ArsenalHub, PowerMarksCompareTheEquippedPowerWithTheRequirement) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  for (int i : {0, 1, 3}) EXPECT_FALSE(hub->NotifyTabTypes[i]->ActiveSelf()) << i;
  List<Ref<CM::WeaponInfo>> weapons = d.Router().SocketI->GetAccount->Call()->Data->WeaponInfos;
  Ref<CM::WeaponInfo> primary;
  for (const Ref<CM::WeaponInfo>& w : *weapons)
    if (w->WeaponState == CE::WeaponState::Equipped && ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponID))
      primary = w;
  ASSERT_TRUE(primary);
  const int32_t power = ConfigDataHelper::GetMachineGunPower(primary->WeaponID, primary->Level);
  hub->powerRequireData.haveCampaign = true;
  struct Row {
    std::string required;
    bool requireLow;
    bool shown;
  };
  const Row rows[] = {{std::to_string(power + 1), false, true},
                      {std::to_string(power), false, false},
                      {std::to_string(power), true, true},
                      {"many", false, true}};
  for (const Row& r : rows) {
    hub->powerRequireData.requireMachinePower = Str(r.required);
    hub->powerRequireData.requireLow = r.requireLow;
    hub->OnWeaponChanged(weapons);
    d.engine().Step();
    EXPECT_EQ(hub->NotifyTabTypes[0]->ActiveSelf(), r.shown) << r.required;
  }
}

// One purchase table through the router, the data manager and the on-device database: the local
// check (with the event discount on gold only, none on a weapon on sale), the dialog of the code,
// the purse after and the rebuilt cells.
TEST_F(ArsenalHub, WeaponPurchasesCheckChargeAndRebuild) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
  Recording bought(Message(SetOf(d.Router().SocketO), "ShowPopupBuyWeapon"));
  Recording loading(Message(SetOf(hub->SocketO), "ShowLoading"));
  struct Row {
    const char* what;
    bool cash;
    int32_t gold, cash_, oldGold;
    int discount;  // percent off by a live weapon event, 0 for none
    int64_t purseGold, purseCash;
    bool sent;
    std::string dialog;  // the confirm kind, "" for none
    bool owned;
    int64_t goldAfter, cashAfter;
  };
  const Row rows[] = {
      {"enough gold", false, 1000, 50, 0, 0, 1500, 0, true, "", true, 500, 0},
      {"short of gold", false, 1000, 50, 0, 0, 750, 0, false, Kind(PopupConfirmEnum::MoreGold), false, 750, 0},
      // The discount lets the request go; the database charges the full price and refuses.
      {"25 % event", false, 1000, 50, 0, 25, 750, 0, true, Kind(PopupConfirmEnum::MoreGold), false, 750, 0},
      {"cash, no discount", true, 1000, 50, 0, 25, 0, 60, true, "", true, 0, 10},
      {"cash short, event ignored", true, 1000, 50, 0, 25, 0, 40, false, Kind(PopupConfirmEnum::MoreCash), false, 0,
       40},
      {"on sale: the sale price, no event", false, 700, 50, 1000, 25, 600, 0, false, Kind(PopupConfirmEnum::MoreGold),
       false, 600, 0},
      {"on sale, enough", false, 700, 50, 1000, 25, 700, 0, true, "", true, 0, 0},
      {"locked by level (cash)", true, 1000, 50, 0, 0, 0, 60, true, Kind(PopupConfirmEnum::ItemLocked), false, 0, 60},
  };
  ASSERT_LE(std::size(rows), added.size());
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    Ref<CM::Weapon> w = added[i];
    w->GoldPrice = r.gold;
    w->CashPrice = r.cash_;
    w->OldGoldPrice = r.oldGold;
    w->OldCashPrice = 0;
    w->OfferRequire = nullptr;
    w->LevelUnlock = std::string(r.what).find("level") != std::string::npos ? 1000 : 0;
    hub->events = NewList<Ref<CM::EventData>>();
    if (r.discount) hub->events->push_back(Discount(w->Id, r.discount));
    SetPurse(r.purseGold, r.purseCash);
    const size_t confirmsBefore = confirms.Calls().size(), boughtBefore = bought.Calls().size(),
                 loadingBefore = loading.Calls().size();
    List<Ref<WeaponCellDto>> cellsBefore = hub->cellMachineGun;
    hub->HandlePurchaseWeapon(w->Id, r.cash);
    d.Settle();
    EXPECT_EQ(loading.Calls().size() - loadingBefore, r.sent ? 1u : 0u) << r.what;
    auto newConfirms = confirms.Calls();
    newConfirms.erase(newConfirms.begin(), newConfirms.begin() + static_cast<long>(confirmsBefore));
    if (r.dialog.empty()) {
      EXPECT_TRUE(newConfirms.empty()) << r.what;
    } else {
      ASSERT_EQ(newConfirms.size(), 1u) << r.what;
      EXPECT_EQ(newConfirms[0][0], r.dialog) << r.what;
    }
    EXPECT_EQ(bought.Calls().size() - boughtBefore, r.owned ? 1u : 0u) << r.what;
    // Every answer rebuilds the tab from the cached account.
    EXPECT_EQ(cellsBefore.Get() != hub->cellMachineGun.Get(), r.sent) << r.what;
    EXPECT_EQ(CellOf(hub->cellMachineGun, w->Id)->IsPurchase, r.owned) << r.what;
    EXPECT_EQ(CachedAccount()->Gold, r.goldAfter) << r.what;
    EXPECT_EQ(CachedAccount()->Cash, r.cashAfter) << r.what;
  }
}

// The machine-gun strip opens on the requested weapon (one cell per record, the selection's
// background on); its panel shows it unowned with its gold price. The cell's gold button buys it
// through the database, which equips it: the refresh redraws the bought cell, the cell equipped
// before and the panel. Selecting the old weapon's cell and its panel's equip button equips it
// again.
TEST_F(ArsenalHub, TheStripAndPanelBuyAndEquipTheSelectedWeapon) {
  SetPurse(5000, 0);
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun, kFirstAdded);
  ASSERT_TRUE(hub && hub->weaponStrips[0] && hub->arsenalRigthPanelInfo);
  d.Settle();
  d.Advance(1);  // the strip fills 0.05 s after its tab shows; the panel draws 0.5 s after a selection
  Ref<WeaponScrollViewNew> strip = hub->weaponStrips[0];
  ASSERT_EQ(strip->cells.size(), hub->cellMachineGun->size());
  size_t at = 0, old = 0;
  while (at < hub->cellMachineGun->size() && (*hub->cellMachineGun)[at]->ID != kFirstAdded) ++at;
  while (old < hub->cellMachineGun->size() && (*hub->cellMachineGun)[old]->WeaponState != CE::WeaponState::Equipped)
    ++old;
  ASSERT_LT(at, strip->cells.size());
  ASSERT_LT(old, strip->cells.size());
  auto content = [&](size_t i) { return strip->cells[i]->arsenalWeaponScrollCellContent; };
  EXPECT_EQ(strip->selectedIndex, static_cast<int32_t>(at));
  for (size_t i = 0; i < strip->cells.size(); ++i) EXPECT_EQ(strip->cells[i]->selectedBG->Enabled(), i == at) << i;
  EXPECT_TRUE(content(old)->EquipedObj->ActiveSelf());
  // The packaged machine gun these are copied from fires an underbarrel grenade and is still shown
  // on the machine-gun panel.
  ASSERT_TRUE(ConfigDataHelper::GetWeaponById(kFirstAdded)->AmmoInfos);
  Ref<ArsenalWeaponRigthPanelInfo> panel = hub->arsenalRigthPanelInfo->GetArsenalWeaponRigthPanelInfoScript();
  ASSERT_TRUE(panel->currentItemData);
  EXPECT_EQ(panel->currentItemData->ID, kFirstAdded);
  EXPECT_TRUE(panel->buyGroup->ActiveSelf());
  EXPECT_FALSE(panel->upgradeGroup->ActiveSelf());
  EXPECT_EQ(panel->goldPriceTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(1000));

  content(at)->goldButton->onClick.Invoke();
  d.Settle();
  d.Advance(1);
  EXPECT_EQ(CachedAccount()->Gold, 4000);
  ASSERT_TRUE(CellOf(hub->cellMachineGun, kFirstAdded)->IsPurchase);
  EXPECT_FALSE(content(at)->BuyGroup->ActiveSelf());
  EXPECT_TRUE(content(at)->EquipedObj->ActiveSelf());
  EXPECT_FALSE(content(old)->EquipedObj->ActiveSelf());
  EXPECT_EQ(panel->currentItemData->ID, kFirstAdded);
  EXPECT_TRUE(panel->upgradeGroup->ActiveSelf());
  EXPECT_TRUE(panel->equipedButton->ActiveSelf());
  EXPECT_FALSE(panel->equipButton->GetGameObject()->ActiveSelf());

  strip->listToggle[old]->SetIsOn(true);
  d.Advance(1);
  ASSERT_EQ(panel->currentItemData->ID, (*hub->cellMachineGun)[old]->ID);
  ASSERT_TRUE(panel->equipButton->GetGameObject()->ActiveSelf());
  panel->equipButton->onClick.Invoke();
  d.Settle();
  d.Advance(1);
  EXPECT_EQ(CellOf(hub->cellMachineGun, kFirstAdded)->WeaponState, CE::WeaponState::None);
  EXPECT_TRUE(content(old)->EquipedObj->ActiveSelf());
  EXPECT_FALSE(content(at)->EquipedObj->ActiveSelf());
  EXPECT_TRUE(panel->equipedButton->ActiveSelf());
}

// An offer that ends while the hub is open: the weapon's cell and panel show the offer's price
// until its end and the full price from then on, the price a press is then charged.
TEST_F(ArsenalHub, TheWeaponCellsAndPanelFollowTheEndOfAnOffer) {
  ASSERT_TRUE(OnDiscount(d, kFirstAdded, 60, 3));
  SetPurse(5000, 0);
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun, kFirstAdded);
  ASSERT_TRUE(hub && hub->weaponStrips[0] && hub->arsenalRigthPanelInfo);
  d.Settle();
  d.Advance(1);
  Ref<WeaponScrollViewNew> strip = hub->weaponStrips[0];
  size_t at = 0;
  while (at < strip->cells.size() && strip->cells[at]->currentItemData->ID != kFirstAdded) ++at;
  ASSERT_LT(at, strip->cells.size());
  Ref<ArsenalWeaponScrollCellContent> cell = strip->cells[at]->arsenalWeaponScrollCellContent;
  Ref<ArsenalWeaponRigthPanelInfo> panel = hub->arsenalRigthPanelInfo->GetArsenalWeaponRigthPanelInfoScript();
  ASSERT_TRUE(panel->currentItemData);
  ASSERT_EQ(panel->currentItemData->ID, kFirstAdded);
  const Str offered = ConfigDataHelper::GetCurrencyFormat(ConfigDataHelper::GetDiscountedGoldPrice(1000, 0.6f));
  EXPECT_EQ(cell->goldPrice->GetText(), offered);
  EXPECT_EQ(panel->goldPriceTxt->GetText(), offered);

  d.Advance(3);
  EXPECT_EQ(cell->goldPrice->GetText(), ConfigDataHelper::GetCurrencyFormat(1000));
  EXPECT_EQ(panel->goldPriceTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(1000));
  cell->goldButton->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(CachedAccount()->Gold, 4000);
}

// A turret is checked against its own prices, bought through the database (its purchase popup with
// the equip caption) and equipped; each answer rebuilds the turret cells.
TEST_F(ArsenalHub, TurretsAreBoughtAndEquipped) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Turret);
  ASSERT_TRUE(hub);
  Ref<CM::Turret> turret;
  for (const Ref<CM::Turret>& t : *hub->ListTurret)
    if (!hub->IsTurretPurchase(t->Id) && t->UpgradeInfos && !t->UpgradeInfos->empty()) turret = t;
  ASSERT_TRUE(turret) << "the packaged data has a turret the account does not own";
  const int32_t owned = (*d.Router().SocketI->GetAccount->Call()->Data->TurretInfos)[0]->TurretID;
  turret->GoldPrice = 300;
  Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
  Recording bought(Message(SetOf(d.Router().SocketO), "ShowPopBuyTurret"));
  SetPurse(299, 0);
  hub->HandlePurchaseTurret(turret->Id, false);
  d.Settle();
  ASSERT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(confirms.Calls()[0][0], Kind(PopupConfirmEnum::MoreGold));
  EXPECT_TRUE(bought.Calls().empty());

  SetPurse(300, 0);
  hub->HandlePurchaseTurret(turret->Id, false);
  d.Settle();
  ASSERT_EQ(bought.Calls().size(), 1u);
  EXPECT_EQ(bought.Calls()[0][1], "EQUIP");
  EXPECT_EQ(CachedAccount()->Gold, 0);
  auto cellOf = [&](int32_t id) -> Ref<TurretCellDto> {
    for (const Ref<TurretCellDto>& c : *hub->cellTurretData)
      if (c->ID == id) return c;
    return nullptr;
  };
  ASSERT_TRUE(cellOf(turret->Id));
  EXPECT_TRUE(cellOf(turret->Id)->IsPurchase);
  EXPECT_FALSE(cellOf(turret->Id)->IsLock);

  hub->HandleEquipTurret(owned);
  d.Settle();
  EXPECT_EQ(cellOf(owned)->TurretState, CE::TurretState::Equipped);
  EXPECT_EQ(confirms.Calls().size(), 1u) << "an equip shows no dialog";
}

// A list cell's pack of five tickets at 40 gold needs 200; the purchase rebuilds only the ticket
// cells, with the amount the database holds now.
TEST_F(ArsenalHub, TicketsArePricedByTheAmountAndRebuildOnlyTheirCells) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Booster);
  ASSERT_TRUE(hub);
  ASSERT_FALSE(hub->ListTicket->empty());
  // The ticket cells are built a tenth of a second after the hub.
  EXPECT_TRUE(hub->cellTicket->empty());
  d.Advance(0.2f);
  ASSERT_EQ(hub->cellTicket->size(), hub->ListTicket->size());
  Ref<CM::Ticket> ticket = (*hub->ListTicket)[0];
  ASSERT_TRUE(ticket->BuyInfoWithLevel);
  for (const auto& entry : *ticket->BuyInfoWithLevel) {
    entry.Value->GoldPrice = 40;
    entry.Value->LevelUnlock = 0;
  }
  Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
  SetPurse(199, 0);
  hub->HandlePurchaseTicket(ticket->Id, false, 5, true);
  d.Settle();
  ASSERT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(confirms.Calls()[0][0], Kind(PopupConfirmEnum::MoreGold));

  SetPurse(200, 0);
  List<Ref<WeaponCellDto>> weaponCells = hub->cellMachineGun;
  const int32_t before = (*hub->cellTicket)[0]->Amount;
  hub->HandlePurchaseTicket(ticket->Id, false, 5, true);
  d.Settle();
  EXPECT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(CachedAccount()->Gold, 0);
  EXPECT_EQ((*hub->cellTicket)[0]->Amount, before + 5);
  EXPECT_TRUE((*hub->cellTicket)[0]->IsPurchase);
  EXPECT_EQ(hub->cellMachineGun.Get(), weaponCells.Get()) << "a ticket purchase rebuilds no weapon list";
  EXPECT_EQ(hub->ticketPurchaseID, ticket->Id);
  EXPECT_TRUE(hub->buyTicketOnCell);
}

// The turret and ticket panels' buttons buy through the hub: the turret panel shows the bought
// turret owned, then equipped; the ticket panel buys the chosen quantity and counts it in.
TEST_F(ArsenalHub, TheTurretAndTicketPanelsBuyThroughTheHub) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Turret);
  ASSERT_TRUE(hub && hub->arsenalRigthPanelInfo);
  d.Advance(1);  // the strip fills 0.05 s after its tab shows and selects the equipped turret
  Ref<ArsenalRigthPanelnfo> panels = hub->arsenalRigthPanelInfo;
  Ref<TurretScrollViewNew> strip = hub->turretStrip;
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->cells.size(), hub->cellTurretData->size());
  auto positionOf = [&](int32_t id) {
    size_t i = 0;
    while (i < strip->ListTurretCellDto->size() && (*strip->ListTurretCellDto)[i]->ID != id) ++i;
    return i;
  };
  // The panel shows what the strip selects.
  auto select = [&](int32_t id) {
    const size_t at = positionOf(id);
    EXPECT_LT(at, strip->listToggle.size()) << id;
    if (at < strip->listToggle.size()) strip->listToggle[at]->SetIsOn(true);
    d.Advance(1);
  };
  Ref<TurretCellDto> cell;
  for (const Ref<TurretCellDto>& c : *hub->cellTurretData)
    if (!c->IsPurchase && ConfigDataHelper::GetTurretById(c->ID)->UpgradeInfos) cell = c;
  ASSERT_TRUE(cell) << "the packaged data has a turret the account does not own";
  Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(cell->ID);
  turret->GoldPrice = 300;
  SetPurse(300, 0);
  select(cell->ID);
  Ref<ArsenalTurretRigthPanelInfo> tp = panels->arsenalTurretRigthPanelInfo;
  ASSERT_TRUE(tp->buyGroup->ActiveSelf());
  tp->goldButton->onClick.Invoke();
  d.Settle();
  d.Advance(1);
  EXPECT_EQ(CachedAccount()->Gold, 0);
  ASSERT_TRUE(tp->currentTuretData->IsPurchase) << "the panel shows the rebuilt record";
  EXPECT_FALSE(tp->buyGroup->ActiveSelf());
  const bool equipped = tp->currentTuretData->TurretState == CE::TurretState::Equipped;
  EXPECT_EQ(tp->equipedButton->ActiveSelf(), equipped);
  EXPECT_NE(tp->equipButton->GetGameObject()->ActiveSelf(), equipped);
  Ref<TurretCellDto> other;
  for (const Ref<TurretCellDto>& c : *hub->cellTurretData)
    if (c->IsPurchase && c->TurretState != CE::TurretState::Equipped) other = c;
  ASSERT_TRUE(other) << "an owned turret to equip";
  select(other->ID);
  ASSERT_TRUE(tp->equipButton->GetGameObject()->ActiveSelf());
  tp->equipButton->onClick.Invoke();
  d.Settle();
  d.Advance(1);
  EXPECT_EQ(tp->currentTuretData->ID, other->ID);
  EXPECT_EQ(tp->currentTuretData->TurretState, CE::TurretState::Equipped);
  EXPECT_TRUE(tp->equipedButton->ActiveSelf());
  EXPECT_TRUE(strip->cells[positionOf(other->ID)]->arsenalTurretScrollCellContent->EquipedObj->ActiveSelf())
      << "the newly equipped turret's cell redraws";

  hub->ShowTab(ArsenalTabType::Booster);
  d.Advance(0.2f);
  ASSERT_FALSE(hub->cellTicket->empty());
  Ref<BoosterCellDto> ticketCell = (*hub->cellTicket)[0];
  Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(ticketCell->ID);
  for (const auto& entry : *ticket->BuyInfoWithLevel) {
    entry.Value->GoldPrice = 4;
    entry.Value->Amount = 10;
    entry.Value->LevelUnlock = 0;
  }
  SetPurse(200, 0);
  const int32_t before = ticketCell->Amount;
  panels->ShowTicketRigthPanelInfo(ticketCell, ticket);
  d.Advance(1);
  Ref<ArsenalTicketRigthPanelInfo> kp = panels->arsenalTicketRigthPanelInfo;
  kp->inputField->onEndEdit.Invoke(Str("23"));
  ASSERT_EQ(kp->amount, 30);
  kp->goldButton->onClick.Invoke();
  d.Settle();
  d.Advance(1);
  EXPECT_EQ(CachedAccount()->Gold, 80);
  EXPECT_EQ((*hub->cellTicket)[0]->Amount, before + 30);
  EXPECT_EQ(kp->ownTxt->GetText().ValueOr(""), std::to_string(before + 30));
}

// The supporter strip opens on the requested supporter; the ticket strip opens on its first ticket,
// prices a cell's pack of five at five times the unit price, and a cell's buy keeps the bought
// ticket selected with the panel counting the five in (the packaged data lists one ticket).
TEST_F(ArsenalHub, TheSupporterAndTicketStripsSelectAndBuy) {
  const List<Ref<CM::Supporter>> supporters = ConfigDataHelper::GetAllSupporter();
  ASSERT_TRUE(supporters && supporters->size() >= 2);
  const int32_t asked = (*supporters)[1]->Id;
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Suporter, asked);
  ASSERT_TRUE(hub && hub->supporterStrip && hub->ticketStrip);
  d.Advance(1);
  Ref<SupporterScrollViewNew> supporterStrip = hub->supporterStrip;
  ASSERT_EQ(supporterStrip->cells.size(), hub->cellSupporter->size());
  ASSERT_LT(static_cast<size_t>(supporterStrip->selectedIndex), hub->cellSupporter->size());
  EXPECT_EQ((*hub->cellSupporter)[static_cast<size_t>(supporterStrip->selectedIndex)]->ID, asked);
  ASSERT_TRUE(hub->arsenalRigthPanelInfo->arsenalSupporterRigthPanelInfo->currentSupporterData);
  EXPECT_EQ(hub->arsenalRigthPanelInfo->arsenalSupporterRigthPanelInfo->currentSupporterData->ID, asked);

  hub->ShowTab(ArsenalTabType::Booster);
  d.Settle();
  d.Advance(1);
  Ref<TicketScrollViewNew> strip = hub->ticketStrip;
  ASSERT_FALSE(strip->cells.empty());
  ASSERT_EQ(strip->cells.size(), hub->ListTicket->size());
  EXPECT_EQ(strip->selectedIndex, 0);
  Ref<ArsenalTicketRigthPanelInfo> panel = hub->arsenalRigthPanelInfo->arsenalTicketRigthPanelInfo;
  ASSERT_TRUE(panel->currentItemData);
  EXPECT_EQ(panel->currentItemData->ID, (*hub->ListTicket)[0]->Id);
  // The first cells write the rate left of the hub's ticket badge.
  EXPECT_EQ(hub->ticketLeftTxt->GetText().ValueOr(""), ArsenalTicketRigthPanelInfo::RateText(*(*hub->ListTicket)[0]));
  EXPECT_TRUE(hub->ticketLeftTxt->Enabled());
  EXPECT_FALSE(hub->ticketRigthTxt->Enabled());
  EXPECT_FLOAT_EQ(RectTransform::Of(hub->ticketRect->GetTransform().Get())->AnchoredPosition().x, 0);
  Ref<CM::Ticket> ticket = (*hub->ListTicket)[0];
  for (const auto& entry : *ticket->BuyInfoWithLevel) {
    entry.Value->GoldPrice = 30;
    entry.Value->LevelUnlock = 0;
  }
  Ref<TicketScrollViewCellNew> cell = strip->cells[0];
  cell->arsenalBoosterScrollCellContent->UpdateContent(cell->currentItemData, ticket);
  EXPECT_EQ(cell->arsenalBoosterScrollCellContent->goldPrice->GetText(), ConfigDataHelper::GetCurrencyFormat(150));
  const int32_t before = (*hub->cellTicket)[0]->Amount;
  SetPurse(150, 0);
  cell->arsenalBoosterScrollCellContent->goldButton->onClick.Invoke();
  d.Settle();
  d.Advance(1);
  EXPECT_EQ(CachedAccount()->Gold, 0);
  EXPECT_EQ((*hub->cellTicket)[0]->Amount, before + 5);
  EXPECT_EQ(strip->selectedIndex, 0) << "the bought ticket is selected";
  EXPECT_TRUE(strip->listToggle[0]->IsOn());
  EXPECT_EQ(strip->cells[0]->currentItemData.Get(), (*hub->cellTicket)[0].Get()) << "the cell holds the new record";
  EXPECT_EQ(panel->currentItemData->ID, ticket->Id);
  EXPECT_EQ(panel->ownTxt->GetText().ValueOr(""), std::to_string(before + 5));
}

// A ticket's icon object as its package holds one: its picture (named after the model) and its
// rate label.
void TicketModel(const std::string& model) {
  const std::string path = "Ticket/" + model;
  if (Templates::Contains(path)) return;
  Templates::Register(path, [model] {
    Ref<GameObject> root = RectTransform::Create(model);
    root->AddComponent<Image>()->sprite = New<UiSprite>(UiSprite{"TicketPicture/" + model, {60, 60}});
    root->AddComponent<TicketItem>()->myText =
        RectTransform::Create("Rate", root->GetTransform())->AddComponent<Text>();
    return root;
  });
}

// A ticket cell builds its ticket's icon object and reads its rate from it; the hub's badge shows
// the chosen ticket's picture once it has slid in.
TEST_F(ArsenalHub, TheTicketBadgeShowsTheChosenTicketsPicture) {
  // Models of this test's own, so no other test finds them; the configured names come back after.
  struct Models {
    std::vector<std::pair<Ref<CM::Ticket>, Str>> held;
    List<int32_t> listed;
    std::vector<int32_t> listedBefore;
    ~Models() {
      for (auto& [ticket, model] : held) ticket->Model = model;
      if (listed) listed->assign(listedBefore.begin(), listedBefore.end());
    }
  } models;
  // Two tickets on the hub's list, so the badge can follow a change of choice.
  models.listed = ConfigDataHelper::GetTicketShorehold();
  ASSERT_TRUE(models.listed);
  models.listedBefore.assign(models.listed->begin(), models.listed->end());
  for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket()) {
    if (!t) continue;
    models.held.emplace_back(t, t->Model);
    t->Model = Str("HubBadge" + std::to_string(t->Id));
    TicketModel(t->Model.Value());
    const bool onList = std::find(models.listed->begin(), models.listed->end(), t->Id) != models.listed->end();
    if (!t->Hide && !onList && models.listed->size() < 2) models.listed->push_back(t->Id);
  }
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Booster);
  ASSERT_TRUE(hub && hub->ticketStrip && hub->ticketImage);
  d.Advance(1);
  Ref<TicketScrollViewNew> strip = hub->ticketStrip;
  ASSERT_GE(strip->cells.size(), 2u);
  for (const Ref<TicketScrollViewCellNew>& cell : strip->cells) {
    Ref<ArsenalBoosterScrollCellContent> content = cell->arsenalBoosterScrollCellContent;
    ASSERT_TRUE(content->ticketIcon) << "the icon object's picture";
    EXPECT_EQ(content->ticketIcon->sprite->name, "TicketPicture/" + cell->GetTicket()->Model.Value());
    EXPECT_FALSE(content->itemIcon->Enabled()) << "the holder's own picture gives way to the icon object";
    EXPECT_EQ(content->ticketRate, TicketItem::Label(*cell->GetTicket()->TicketAttribute));
  }
  auto shown = [&] { return hub->ticketImage->sprite ? hub->ticketImage->sprite->name : std::string("<none>"); };
  EXPECT_EQ(shown(), "TicketPicture/" + strip->cells[0]->GetTicket()->Model.Value());
  strip->listToggle[1]->SetIsOn(true);
  d.Advance(1);
  EXPECT_EQ(shown(), "TicketPicture/" + strip->cells[1]->GetTicket()->Model.Value());
}

// Each tab marks its own tab (its background, its white icon; the VIP tab's icon orange and every
// other grey when another is chosen), lights the models for its kind, shows the right panel's level
// row but on the ticket tab, and shows the ticket picture on the ticket tab alone.
TEST_F(ArsenalHub, EachTabMarksItsChoiceAndSetsTheLightTheLevelRowAndTheTicketPicture) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub && hub->pointLight && hub->ticketImageCanvas && hub->arsenalRigthPanelInfo->levelCanvas);
  const Color white(1, 1, 1, 1), orange(1, 0.69803923f, 0, 1), grey(0.7372549f, 0.7372549f, 0.7372549f, 1);
  const struct {
    ArsenalTabType tab;
    float light, level, ticket;
  } rows[] = {{ArsenalTabType::Booster, 3, 0, 1},
              {ArsenalTabType::Machinegun, 3, 1, 0},
              {ArsenalTabType::Bazoka, 3, 1, 0},
              {ArsenalTabType::VipGun, 3, 1, 0},
              {ArsenalTabType::Turret, 5, 1, 0},
              {ArsenalTabType::Suporter, 3, 1, 0},
              {ArsenalTabType::AccessoryInventory, 5, 1, 0}};
  for (const auto& row : rows) {
    const int chosen = static_cast<int>(row.tab);
    SCOPED_TRACE(chosen);
    hub->ShowTab(row.tab);
    d.Settle();
    for (int i = 0; i < C_LArsenal_New::kTabCount; ++i) {
      EXPECT_EQ(hub->listSelectedBG[static_cast<size_t>(i)]->ActiveSelf(), i == chosen) << i;
      EXPECT_EQ(hub->iconsTab[static_cast<size_t>(i)]->color, i == chosen ? white : i == 2 ? orange : grey) << i;
    }
    EXPECT_FLOAT_EQ(hub->pointLight->Intensity(), row.light);
    EXPECT_FLOAT_EQ(hub->arsenalRigthPanelInfo->levelCanvas->Alpha(), row.level);
    EXPECT_FLOAT_EQ(hub->ticketImageCanvas->Alpha(), row.ticket) << "at once, as the tab changes";
  }
}

// The tutorials' steps raise what they point at over the hub's darkening and put it back: the
// chest tutorial the part slots (with their frame), the turret tutorial the model's picture and
// the buy buttons; both then keep the hub's corner over it at its own place.
TEST_F(ArsenalHub, TheTutorialsRaiseWhatTheyPointAtOverTheDarkening) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub && hub->PanelTUT && hub->PanelTUTAccessory && hub->PanelTopbar && hub->ButtonGroup);
  const Ref<GameObject> slots = hub->accessoryGroupCanvas->GetGameObject();
  const Ref<GameObject> picture = hub->rawImage->GetGameObject();
  // +1: drawn over the darkening, -1: under it, 0: not looked at.
  auto side = [&](const Ref<GameObject>& g) {
    return g->GetTransform()->GetSiblingIndex() > hub->PanelTUT->GetTransform()->GetSiblingIndex() ? 1 : -1;
  };
  const float unchanged = -1;
  const struct {
    bool turret;
    int32_t code;
    bool dark, frame;
    int slots, picture, buttons;
    float cornerX;
  } steps[] = {
      {false, 9, true, true, 1, 0, 0, unchanged},     {false, 11, true, false, -1, 0, 0, 106.6633f},
      {false, 999, false, false, 0, 0, 0, unchanged}, {true, 123, true, false, 0, 1, 1, unchanged},
      {true, 126, true, false, 0, -1, -1, 106.0329f}, {true, 99, false, false, 0, 0, 0, unchanged},
      {true, 5, false, false, 0, 0, 0, unchanged},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.turret ? "turret " : "chest ") + std::to_string(step.code));
    // The tutorials speak to the router, which passes their steps to the open hub.
    if (step.turret)
      d.Router().SocketO->TutEvent2->Publish(step.code);
    else
      d.Router().SocketO->TutEvent->Publish(step.code);
    EXPECT_EQ(hub->PanelTUT->ActiveSelf(), step.dark);
    EXPECT_EQ(hub->PanelTUTAccessory->ActiveSelf(), step.frame);
    if (step.slots != 0) {
      EXPECT_EQ(side(slots), step.slots);
    }
    if (step.picture != 0) {
      EXPECT_EQ(side(picture), step.picture);
    }
    if (step.buttons != 0) {
      EXPECT_EQ(side(hub->ButtonGroup), step.buttons);
    }
    if (step.frame) {
      EXPECT_GT(hub->PanelTUTAccessory->GetTransform()->GetSiblingIndex(), slots->GetTransform()->GetSiblingIndex());
    }
    if (step.cornerX == unchanged) continue;
    const RectTransform* corner = RectTransform::Of(hub->PanelTopbar->GetTransform().Get());
    EXPECT_FLOAT_EQ(corner->AnchoredPosition().x, step.cornerX);
    EXPECT_FLOAT_EQ(corner->AnchoredPosition().y, -43.86996f);
    Ref<Canvas> order = hub->PanelTopbar->GetComponent<Canvas>();
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->overrideSorting);
    EXPECT_EQ(order->SortingOrder(), 5);
  }
}

// The hub tells the top bar to take its background while it is open, and to give it back; the
// bar's strip turns grey and then black again.
TEST_F(ArsenalHub, TheTopBarTakesTheHubsBackgroundWhileItIsOpen) {
  Ref<E_Topbar> bar = d.Router().E_Topbar();
  ASSERT_TRUE(bar && bar->C_Topbar && bar->C_Topbar->BackgroundImg);
  const Ref<Image>& strip = bar->C_Topbar->BackgroundImg;
  strip->color = Color(1, 0, 0, 1);
  const float alpha = 132.0f / 255.0f, grey = 53.0f / 255.0f;
  d.Command("ShowArsenalNewWithTab", -1, ArsenalTabType::Machinegun);
  Ref<E_LArsenal_New> layer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(layer && layer->C_LArsenal_New);
  Recording colour(Message(SetOf(layer->C_LArsenal_New->SocketO), "SetTopbarColor"));
  d.Settle();
  EXPECT_EQ(colour.Calls(), (std::vector<std::vector<std::string>>{{"false"}}));
  EXPECT_EQ(strip->color, Color(grey, grey, grey, alpha));
  d.Command("HideAllLayer");
  d.Settle();
  EXPECT_EQ(colour.Calls(), (std::vector<std::vector<std::string>>{{"false"}, {"true"}}));
  EXPECT_EQ(strip->color, Color(0, 0, 0, alpha));
}

// A ticket priced 0 in gold is not sold for gold: its cell and its panel offer only the cash
// button, and a gold purchase asked of the hub all the same sends nothing and takes nothing, where
// it gave a pack for nothing.
TEST_F(ArsenalHub, ATicketIsOfferedOnlyInTheCurrenciesItIsSoldIn) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Turret);
  ASSERT_TRUE(hub && hub->ticketStrip);
  Ref<CM::Ticket> ticket = (*hub->ListTicket)[0];
  for (const auto& entry : *ticket->BuyInfoWithLevel) {
    entry.Value->GoldPrice = 0;
    entry.Value->CashPrice = 1000;
    entry.Value->LevelUnlock = 0;
  }
  SetPurse(20, 0);
  hub->ShowTab(ArsenalTabType::Booster);
  d.Settle();
  d.Advance(1);
  Ref<TicketScrollViewNew> strip = hub->ticketStrip;
  ASSERT_FALSE(strip->cells.empty());
  Ref<ArsenalBoosterScrollCellContent> cell = strip->cells[0]->arsenalBoosterScrollCellContent;
  ASSERT_EQ(strip->cells[0]->currentItemData->ID, ticket->Id);
  EXPECT_FALSE(cell->goldButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(cell->cashButton->GetGameObject()->ActiveSelf());
  EXPECT_EQ(cell->cashPrice->GetText(), ConfigDataHelper::GetCurrencyFormat(5000));
  Ref<ArsenalTicketRigthPanelInfo> panel = hub->arsenalRigthPanelInfo->arsenalTicketRigthPanelInfo;
  ASSERT_TRUE(panel->currentItemData);
  EXPECT_FALSE(panel->goldButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(panel->cashButton->GetGameObject()->ActiveSelf());

  Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
  Recording loading(Message(SetOf(hub->SocketO), "ShowLoading"));
  const int32_t before = (*hub->cellTicket)[0]->Amount;
  for (bool onCell : {true, false}) hub->HandlePurchaseTicket(ticket->Id, false, 5, onCell);
  d.Settle();
  d.Advance(1);
  EXPECT_TRUE(loading.Calls().empty()) << "nothing is sent";
  EXPECT_TRUE(confirms.Calls().empty());
  EXPECT_EQ(CachedAccount()->Gold, 20);
  EXPECT_EQ(C_LocalDatabaseManager::NeedAccount()->AccountInfo->Gold, 20);
  EXPECT_EQ((*hub->cellTicket)[0]->Amount, before);
}

// The part slots follow the selected weapon's level: a slot whose unlock level is not reached gets
// the locked border and a dimmed icon and a tap shows the level it needs; an unlocked slot opens
// the parts screen on its type. The ammunition button shows for an owned weapon with ammunition
// kinds only.
// The weapons whose rounds the hub asked to buy.
struct AmmoAsked {
  std::vector<int32_t> ids;
  void Ask(Ref<CM::Weapon> weapon) { ids.push_back(weapon ? weapon->Id : -1); }
};

TEST_F(ArsenalHub, ThePartSlotsAndAmmunitionButtonFollowTheSelection) {
  Ref<CM::Weapon> weapon = added[0];
  weapon->UnlockAccessoryType = New<OrderedMap<int32_t, int32_t>>();
  for (auto [type, level] : {std::pair{1, 0}, {2, 3}, {3, 0}, {4, 0}, {5, 5}})
    weapon->UnlockAccessoryType->Add(type, level);
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun, kFirstAdded);
  ASSERT_TRUE(hub && hub->listAccessoryButton.size() == 5);
  d.Advance(1.5f);
  ASSERT_EQ(hub->currentWeaponSelected.Get(), weapon.Get());
  const bool locked[] = {false, true, false, false, true};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(hub->IsSlotLocked(i), locked[i]) << i;
  EXPECT_EQ(hub->accessoryIcon[1]->color, Color(0.39607844f, 0.39607844f, 0.39607844f, 1));
  EXPECT_EQ(hub->accessoryIcon[4]->color, Color(1, 0.627451f, 0, 0.3529412f));
  EXPECT_EQ(hub->accessoryIcon[0]->color, Color(1, 1, 1, 1));
  EXPECT_EQ(hub->buyAmmoCanvas->Alpha(), 0) << "the weapon is not owned";

  Recording opened(Message(SetOf(d.Router().SocketO), "ShowArsenalAccessoryWithTab"));
  hub->listAccessoryButton[0]->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(opened.Calls().size(), 1u);
  EXPECT_EQ(opened.Calls()[0][0], std::to_string(static_cast<int>(AccessoryTabType::Suppessor)));
  hub->listAccessoryButton[1]->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(opened.Calls().size(), 1u) << "a locked slot opens nothing";
  ASSERT_TRUE(hub->NotifyObj[0]->ActiveSelf());
  EXPECT_EQ(hub->NotifyObj[0]->GetTransform()->Parent().Get(),
            hub->listAccessoryButton[1]->GetGameObject()->GetTransform().Get());
  EXPECT_NE(hub->notifyContent[0]->GetText().ValueOr("").find('3'), std::string::npos);

  // The equipped machine gun is owned and fires ammunition kinds as the added ones do.
  Ref<WeaponScrollViewNew> strip = hub->weaponStrips[0];
  size_t owned = 0;
  while (owned < hub->cellMachineGun->size() && (*hub->cellMachineGun)[owned]->WeaponState != CE::WeaponState::Equipped)
    ++owned;
  ASSERT_LT(owned, strip->listToggle.size());
  ASSERT_TRUE(ConfigDataHelper::GetWeaponById((*hub->cellMachineGun)[owned]->ID)->AmmoInfos);
  strip->listToggle[owned]->SetIsOn(true);
  d.Advance(1);
  // Its underbarrel grenade leaves it a machine gun on the panel: a machine gun's rows and power.
  Ref<ArsenalWeaponRigthPanelInfo> gunPanel = hub->arsenalRigthPanelInfo->GetArsenalWeaponRigthPanelInfoScript();
  EXPECT_TRUE(gunPanel->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(hub->arsenalRigthPanelInfo->GetArsenalBazokaRigthPanelInfoScript()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(gunPanel->powerName->GetText(), UITextContent::GetI2(Str("machinegun_power")));
  EXPECT_EQ(hub->buyAmmoCanvas->Alpha(), 1);
  EXPECT_TRUE(hub->buyAmmoCanvas->blocksRaycasts);
  // Its press asks for the rounds of that machine gun, not of the weapon at its place in another list.
  auto asked = std::make_shared<AmmoAsked>();
  hub->SocketO->ShowPopupBuyAmmo->AddListener(VelmorFW::EventDriven::Bind<&AmmoAsked::Ask>(asked));
  hub->buyAmmoButton->onClick.Invoke();
  EXPECT_EQ(asked->ids, (std::vector<int32_t>{(*hub->cellMachineGun)[owned]->ID}));
}

// A locked part slot's notice shows the level it needs at the slot for three seconds; a second tap
// meanwhile moves it to the new slot with the new level and starts its three seconds again.
TEST_F(ArsenalHub, ALockedPartSlotsNoticeRestartsAtTheNextSlot) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub && !hub->NotifyObj.empty());
  Ref<GameObject> first = RectTransform::Create("Slot0", hub->ContentObj->GetTransform());
  Ref<GameObject> second = RectTransform::Create("Slot1", hub->ContentObj->GetTransform());
  RectTransform::Of(second->GetTransform().Get())->SetSizeDelta({80, 60});
  Ref<GameObject> notice = hub->NotifyObj[0];
  hub->ShowNotifyUnlockAccessory(5, first);
  d.Advance(2);
  EXPECT_TRUE(notice->ActiveSelf());
  hub->ShowNotifyUnlockAccessory(8, second);
  d.Advance(2.5f);
  EXPECT_TRUE(notice->ActiveSelf()) << "the first tap's three seconds no longer count";
  EXPECT_EQ(notice->GetTransform()->Parent().Get(), second->GetTransform().Get());
  EXPECT_EQ(hub->notifyContent[0]->GetText().ValueOr(""), "Yêu cầu nâng cấp level 8");
  RectTransform* box = RectTransform::Of(notice->GetTransform().Get());
  EXPECT_FLOAT_EQ(box->AnchoredPosition().y, -30);
  EXPECT_FLOAT_EQ(box->SizeDelta().y, 50);
  d.Advance(1);
  EXPECT_FALSE(notice->ActiveSelf());
}

// Against a game server: the codes only a server gives, the package check after an OK purchase, and
// two presses while the first answer is held give one request and one charge.
int32_t PlaceOf(const List<Ref<CM::Weapon>>& list, int32_t id) {
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i]->Id == id) return static_cast<int32_t>(i);
  return -1;
}

int ActiveChildren(const Ref<GameObject>& g) {
  int n = 0;
  for (int i = 0; i < g->GetTransform()->ChildCount(); ++i)
    if (g->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf()) ++n;
  return n;
}

// A selected cell's model is built once and afterwards only hidden and shown: on a list's first
// update at once, else the picture slides out over 0.3 s, the shown model goes, and the next one
// comes in from the right to its stored place; the same cell again slides nothing out. The pivot
// settles on the model's centre. Switching tab hides the tab's model and its 3D root.
TEST_F(ArsenalHub, TheViewBuildsEachModelOnceAndSlidesBetweenCells) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub && hub->rawImage && hub->cameraRotation);
  d.Advance(1);
  const int32_t a = PlaceOf(hub->ListMachineGun, added[1]->Id), b = PlaceOf(hub->ListMachineGun, added[2]->Id);
  const Ref<GameObject>& root = hub->listItemRenderer[0];
  ASSERT_TRUE(root->ActiveSelf());

  hub->InstantiateItemRenderer(added[1]->Id, a, true);
  Ref<GameObject> first = hub->listMachineGunRenderer[static_cast<size_t>(a)];
  ASSERT_TRUE(first) << "built at once on the first update";
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->GetTransform()->Parent().Get(), root->GetTransform().Get());
  EXPECT_EQ(first->GetTransform()->LocalPosition(), (Vector3{0.25f, 0, 0}));
  EXPECT_EQ(ActiveChildren(first) - 1, hub->GetCurrentItemLevel(a)) << "the level's meshes and the centre";
  EXPECT_EQ(hub->lastSelectedIndex, a);
  EXPECT_EQ(hub->currentWeaponSelected.Get(), added[1].Get());
  d.Advance(1);
  EXPECT_EQ(hub->rawImage->AnchoredPosition(), kPicture);
  const Ref<Transform>& pivot = hub->cameraRotation->GetTransform();
  EXPECT_LT(Vector3::Distance(pivot->Position(), hub->centerTrans->Position()), 0.01f);
  EXPECT_NEAR(pivot->EulerAngles().y, 30, 0.5f);

  hub->InstantiateItemRenderer(added[2]->Id, b, false);
  d.Advance(0.15f);
  const float x = hub->rawImage->AnchoredPosition().x;
  EXPECT_LT(x, kPicture.x);
  EXPECT_GT(x, -1500);
  EXPECT_TRUE(first->ActiveSelf()) << "shown while the picture slides out";
  EXPECT_FALSE(hub->listMachineGunRenderer[static_cast<size_t>(b)]);
  d.Advance(0.2f);
  EXPECT_FALSE(first->ActiveSelf());
  ASSERT_TRUE(hub->listMachineGunRenderer[static_cast<size_t>(b)]);
  EXPECT_GT(hub->rawImage->AnchoredPosition().x, kPicture.x) << "the next one comes in from the right";
  d.Advance(0.5f);
  EXPECT_EQ(hub->rawImage->AnchoredPosition(), kPicture);

  const size_t models = root->GetTransform()->ChildCount();
  hub->InstantiateItemRenderer(added[1]->Id, a, false);
  d.Advance(1);
  EXPECT_EQ(hub->listMachineGunRenderer[static_cast<size_t>(a)].Get(), first.Get());
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(hub->listMachineGunRenderer[static_cast<size_t>(b)]->ActiveSelf());
  EXPECT_EQ(root->GetTransform()->ChildCount(), models) << "nothing built again";
  hub->InstantiateItemRenderer(added[1]->Id, a, false);
  d.Advance(0.15f);
  EXPECT_EQ(hub->rawImage->AnchoredPosition(), kPicture) << "the same cell slides nothing out";

  d.Advance(1);
  hub->tabToggles[3]->SetIsOn(true);
  d.Advance(0.1f);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_TRUE(hub->listItemRenderer[3]->ActiveSelf());
  hub->tabToggles[5]->SetIsOn(true);
  hub->tabToggles[0]->SetIsOn(true);
  d.Advance(0.3f);
  EXPECT_TRUE(hub->listItemRenderer[5]->ActiveSelf()) << "the ticket picture leaves 0.5 s later";
  d.Advance(0.3f);
  EXPECT_FALSE(hub->listItemRenderer[5]->ActiveSelf());
}

// A model whose package lacks it changes nothing, the selection included; without the package at
// all the selection still moves and the shown model stays.
TEST_F(ArsenalHub, AMissingModelKeepsTheShownOne) {
  WriteModelPackage(added[3]->Id);
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  d.Advance(1);
  const int32_t a = PlaceOf(hub->ListMachineGun, added[1]->Id);
  hub->InstantiateItemRenderer(added[1]->Id, a, true);
  d.Advance(1);
  Ref<GameObject> shown = hub->listMachineGunRenderer[static_cast<size_t>(a)];
  ASSERT_TRUE(shown && shown->ActiveSelf());

  hub->InstantiateItemRenderer(added[3]->Id, PlaceOf(hub->ListMachineGun, added[3]->Id), false);
  d.Advance(1);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(hub->currentWeaponSelected.Get(), added[1].Get());
  EXPECT_EQ(hub->lastSelectedIndex, a);

  std::filesystem::remove(VMF_FileHelper::GetPath(Str(AssetsManager::WeaponPackage(kFirstAdded)), true));
  ASSERT_FALSE(AssetsManager::HaveFmWeapon(added[4]->Id));
  hub->InstantiateItemRenderer(added[4]->Id, PlaceOf(hub->ListMachineGun, added[4]->Id), false);
  d.Advance(1);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(hub->currentWeaponSelected.Get(), added[4].Get());
}

// A drag turns the pivot with inertia (held while two fingers touch), only around the vertical axis
// for a model that forbids the other; one held past 0.05 s fades the interface and the top bar out
// over 0.5 s, and its end brings them back over 1 s.
TEST_F(ArsenalHub, ADragTurnsTheModelAndAHeldOneFadesTheInterface) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub && hub->tabTypeGroupCanvas);
  d.Advance(1);
  hub->InstantiateItemRenderer(added[1]->Id, PlaceOf(hub->ListMachineGun, added[1]->Id), true);
  d.Advance(1);
  Recording topBar(Message(SetOf(hub->SocketO), "ShowTopBarAlpha"));
  // Drag steps, one a frame, for about that long.
  const float frame = d.engine().FrameTime();
  auto drag = [&](float seconds, Vector2 step) {
    for (int i = 0; i < std::max(1, static_cast<int>(seconds / frame)); ++i) {
      hub->OnFingerDrag(step);
      d.Advance(frame);
    }
  };

  ASSERT_LT(frame, 0.05f);
  drag(frame, {4, 3});
  EXPECT_FALSE(hub->OnViewSolo) << "a short drag";
  EXPECT_GT(hub->_yYRotation, 0);
  InputScript::SetTouches({Touch{}, Touch{}});
  const float held = hub->_xRotation;
  d.Advance(0.1f);
  EXPECT_EQ(hub->_xRotation, held) << "no inertia while two fingers touch";
  InputScript::SetTouches({});
  d.Advance(0.1f);
  EXPECT_LT(hub->_xRotation, held);
  hub->OnDragEnd();
  d.Advance(0.1f);
  EXPECT_TRUE(topBar.Calls().empty());
  EXPECT_EQ(hub->tabTypeGroupCanvas->Alpha(), 1);

  hub->centerItemFollow->lockRotationY = true;
  hub->_yYRotation = 0;
  drag(0.2f, {4, 3});
  EXPECT_EQ(hub->_yYRotation, 0) << "the model turns only around the vertical axis";
  EXPECT_TRUE(hub->OnViewSolo);
  d.Advance(0.6f);
  EXPECT_EQ(hub->tabTypeGroupCanvas->Alpha(), 0);
  EXPECT_FALSE(hub->tabTypeGroupCanvas->blocksRaycasts);
  ASSERT_EQ(topBar.Calls().size(), 1u);
  EXPECT_EQ(topBar.Calls()[0][0], "0");
  hub->OnDragEnd();
  d.Advance(0.5f);
  EXPECT_GT(hub->tabTypeGroupCanvas->Alpha(), 0);
  EXPECT_LT(hub->tabTypeGroupCanvas->Alpha(), 1);
  d.Advance(0.6f);
  EXPECT_EQ(hub->tabTypeGroupCanvas->Alpha(), 1);
  EXPECT_TRUE(hub->tabTypeGroupCanvas->blocksRaycasts);
  ASSERT_EQ(topBar.Calls().size(), 2u);
  EXPECT_EQ(topBar.Calls()[1][0], "1");
}

// The screens shown over the hub borrow its view: the shown model takes its upgrade placement with
// the camera on it and their picture at its upgrade spot, and its normal one back; the ticket tab has
// no model to place. The 3D group moves under a screen only while the hub is active.
TEST_F(ArsenalHub, TheShownModelTakesThePlacementsTheScreensOverTheHubAskFor) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub && hub->cameraRotation && hub->RendererGroup);
  d.Advance(1);
  hub->InstantiateItemRenderer(added[1]->Id, PlaceOf(hub->ListMachineGun, added[1]->Id), true);
  d.Advance(1);
  Ref<GameObject> model = hub->listMachineGunRenderer[static_cast<size_t>(hub->lastSelectedIndex)];
  ASSERT_TRUE(model);
  Ref<ViewItemController> view = model->GetComponent<ViewItemController>();
  view->_itemPosition = {0, 2, 0};
  view->rawImgUpgradePosition = {-300, 60};
  Ref<GameObject> screen = RectTransform::Create("UpgradeScreen", hub->GetGameObject()->GetTransform()->Parent());
  Ref<RectTransform> picture =
      RectTransform::Create("Render", screen->GetTransform())->GetTransform().As<RectTransform>();
  const Ref<Transform>& pivot = hub->cameraRotation->GetTransform();

  hub->SetParentRendererGroup(screen);
  hub->SetItemRenderPositionOnArsenalUpgrade(picture);
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(), screen->GetTransform().Get());
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (Vector3{0, 2, 0}));
  EXPECT_EQ(picture->AnchoredPosition(), (Vector2{-300, 60}));
  const Ref<Transform> centre = hub->centerItemFollow->TT;
  EXPECT_EQ(hub->centerTrans.Get(), centre.Get());
  EXPECT_LT(Vector3::Distance(pivot->Position(), centre->Position()), 0.3f)
      << "on the centre, a little toward the camera";
  EXPECT_NEAR(pivot->EulerAngles().y, 30, 0.5f);

  hub->SetItemRenderPositionOnArsenalNormal();
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (Vector3{0.25f, 0, 0}));
  EXPECT_EQ(picture->AnchoredPosition(), (Vector2{-300, 60})) << "no picture given: none moved";
  hub->SetParentRendererGroup(hub->ContentObj);
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(), hub->ContentObj->GetTransform().Get());

  hub->tabToggles[5]->SetIsOn(true);
  d.Advance(1);
  hub->SetItemRenderPositionOnArsenalUpgrade(picture);
  EXPECT_EQ(model->GetTransform()->LocalPosition(), (Vector3{0.25f, 0, 0})) << "the ticket tab places no model";

  hub->GetGameObject()->SetActive(false);
  hub->SetParentRendererGroup(screen);
  EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent().Get(), hub->ContentObj->GetTransform().Get());
  hub->GetGameObject()->SetActive(true);
}

// The selection the detail panels read: the cell and weapon at the last selection's place on the
// machine-gun and VIP tabs (a VIP gun firing ammunition kinds is not a selected weapon), none past
// the list or on another tab; the cash of the held account.
TEST_F(ArsenalHub, TheSelectionGettersAnswerOnTheWeaponTabsOnly) {
  SetPurse(100, 345);
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  d.Advance(1);
  hub->lastSelectedIndex = PlaceOf(hub->ListMachineGun, added[2]->Id);
  ASSERT_TRUE(hub->GetCurrentItemSelected());
  EXPECT_EQ(hub->GetCurrentItemSelected()->ID, added[2]->Id);
  EXPECT_EQ(hub->GetCurrentWeapon().Get(), added[2].Get());
  EXPECT_EQ(hub->GetCurrentWeaponSelected().Get(), added[2].Get());
  hub->lastSelectedIndex = static_cast<int32_t>(hub->ListMachineGun->size());
  EXPECT_FALSE(hub->GetCurrentItemSelected());
  EXPECT_FALSE(hub->GetCurrentWeapon());
  EXPECT_EQ(hub->GetCashInfo(), 345.0f);
  ASSERT_TRUE(hub->GetAccountsResponseData());
  EXPECT_EQ(hub->GetAccountsResponseData()->AccountInfo->Cash, 345);

  hub->tabToggles[2]->SetIsOn(true);
  d.Advance(1);
  ASSERT_FALSE(hub->ListVipGun->empty());
  hub->lastSelectedIndex = 0;
  Ref<CM::Weapon> vip = (*hub->ListVipGun)[0];
  const auto ammo = vip->AmmoInfos;
  vip->AmmoInfos = nullptr;
  EXPECT_EQ(hub->GetCurrentWeaponSelected().Get(), vip.Get());
  vip->AmmoInfos = NewList<Ref<CM::Ammo>>({New<CM::Ammo>()});
  EXPECT_FALSE(hub->GetCurrentWeaponSelected()) << "a launcher-like VIP gun";
  EXPECT_EQ(hub->GetCurrentWeapon().Get(), vip.Get());
  EXPECT_EQ(hub->GetCurrentItemSelected()->ID, vip->Id);
  vip->AmmoInfos = ammo;

  hub->tabToggles[3]->SetIsOn(true);
  d.Advance(1);
  EXPECT_FALSE(hub->GetCurrentItemSelected());
  EXPECT_FALSE(hub->GetCurrentWeapon());
}

// An accessory viewed in the inventory: the pivot goes to its view centre and the picture to its
// spot; without a centre the model itself is viewed and the missing centre is logged.
TEST_F(ArsenalHub, TheInventoryViewsAnAccessoryAroundItsCentre) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::AccessoryInventory);
  ASSERT_TRUE(hub && hub->cameraRotation && hub->rawImage);
  d.Advance(1);
  std::vector<std::string> errors;
  Debug::Handler old = Debug::SetHandler([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  const Ref<Transform>& pivot = hub->cameraRotation->GetTransform();

  Ref<GameObject> accessory = GameObject::Create("Silencer");
  accessory->GetTransform()->SetPosition({4, 0, 0});
  Ref<AccessoryPositionController> place = accessory->AddComponent<AccessoryPositionController>();
  place->rawImagePosition = {80, -20};
  Ref<GameObject> centre = GameObject::Create("ViewCentre");
  centre->GetTransform()->SetParent(accessory->GetTransform(), false);
  centre->GetTransform()->SetLocalPosition({0, 1, 0});
  centre->GetTransform()->SetLocalEulerAngles({0, 45, 0});
  place->centerTrans = centre->GetTransform();
  hub->SetUpCameraOnInventory(accessory);
  EXPECT_EQ(hub->centerTrans.Get(), centre->GetTransform().Get());
  EXPECT_EQ(hub->rawImage->AnchoredPosition(), (Vector2{80, -20}));
  EXPECT_LT(Vector3::Distance(pivot->Position(), {4, 1, 0}), 0.3f);
  EXPECT_NEAR(pivot->EulerAngles().y, 45, 0.5f);
  EXPECT_TRUE(errors.empty());

  place->centerTrans = nullptr;
  hub->SetUpCameraOnInventory(accessory);
  EXPECT_EQ(hub->centerTrans.Get(), accessory->GetTransform().Get());
  EXPECT_LT(Vector3::Distance(pivot->Position(), {4, 0, 0}), 0.3f);
  EXPECT_EQ(errors, std::vector<std::string>{"Chưa gắn vị trí view của camera trong phụ kiện"});
  Debug::SetHandler(std::move(old));
  EngineObject::Destroy(accessory);
}

class ArsenalHubOnline : public ArsenalHub {
 protected:
  void SetUp() override {
    ArsenalHub::SetUp();
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  void TearDown() override {
    C_ApiManager::SetServerOverride("");
    Workers::SetDeterministic(true);
  }
  // Answers the path with the code (and, for 200, the data), after `hold` is cleared.
  void Answer(const std::string& path, int code, std::string data, std::shared_ptr<std::atomic<bool>> hold = nullptr) {
    server.On(path, [code, data, hold](const httplib::Request&, httplib::Response& res) {
      while (hold && hold->load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.status = 200;
      std::string body = "{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null";
      if (!data.empty()) body += ",\"Data\":" + data;
      res.set_content(Gzip::Compress(body + "}"), "application/octet-stream");
    });
  }
  size_t RequestsTo(const std::string& path) {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == path;
    return n;
  }

  services_test::LoopbackServer server;
};

TEST_F(ArsenalHubOnline, ServerCodesShowTheirDialogsAndEveryAnswerRebuilds) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  Recording confirms(Message(SetOf(d.Router().SocketO), "ShowPopupConfirm"));
  Recording downloads(Message(SetOf(d.Router().SocketO), "ShowDownloadAssetBundleStatus"));
  Ref<CM::Weapon> w = added[0];
  w->CashPrice = 10;
  SetPurse(0, 100);
  Answer("/api/weapon/BuyWeapon/", 627, "");
  List<Ref<WeaponCellDto>> cells = hub->cellMachineGun;
  hub->HandlePurchaseWeapon(w->Id, true);
  d.Settle();
  ASSERT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(confirms.Calls()[0][0], Kind(PopupConfirmEnum::MoreCash));
  EXPECT_NE(hub->cellMachineGun.Get(), cells.Get());

  // An equip the server does not serve here (641) shows nothing and still rebuilds.
  const int32_t ownedId = (*d.Router().SocketI->GetAccount->Call()->Data->WeaponInfos)[0]->WeaponID;
  Answer("/api/weapon/EquipWeapon/", 641, "");
  cells = hub->cellMachineGun;
  hub->HandleEquipWeapon(ownedId);
  d.Settle();
  EXPECT_EQ(confirms.Calls().size(), 1u);
  EXPECT_TRUE(downloads.Calls().empty());
  EXPECT_NE(hub->cellMachineGun.Get(), cells.Get());

  // An OK purchase of a weapon whose package is not on the device opens its download (unlocking).
  Answer("/api/weapon/BuyWeapon/", 200, R"({"WeaponInfos":[],"CurrentGold":0,"CurrentCash":90})");
  hub->HandlePurchaseWeapon(w->Id, true);
  d.Settle();
  const std::string package = "fp_weapon" + std::to_string(w->Id);
  if (ConfigDataHelper::GetMetaFile(Str(package))) {
    ASSERT_EQ(downloads.Calls().size(), 1u);
    EXPECT_EQ(downloads.Calls()[0][0], package);
    EXPECT_EQ(downloads.Calls()[0][1], "false");
  } else {
    EXPECT_TRUE(downloads.Calls().empty()) << "no manifest entry, no download";
  }
  EXPECT_EQ(CachedAccount()->Cash, 90);
}

// On real worker threads a call being answered is not a pending job, so settling the menus can end
// before its answer: the frames run until the purchase is answered (bounded), then settle.
void AnswerArrives(MenuDriver& d, const Ref<C_LArsenal_New>& hub, int32_t weaponId) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (hub->InFlight("BuyWeapon", weaponId) && std::chrono::steady_clock::now() < until) {
    d.Advance(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  d.Settle();
}

TEST_F(ArsenalHubOnline, TwoPressesWhileTheFirstAnswerIsHeldSendOneRequest) {
  Ref<C_LArsenal_New> hub = Open(ArsenalTabType::Machinegun);
  ASSERT_TRUE(hub);
  Ref<CM::Weapon> w = added[0];
  SetPurse(5000, 0);
  auto hold = std::make_shared<std::atomic<bool>>(true);
  Answer("/api/weapon/BuyWeapon/", 200, R"({"WeaponInfos":[],"CurrentGold":4000,"CurrentCash":0})", hold);
  Recording loading(Message(SetOf(hub->SocketO), "ShowLoading"));
  // The held answer must not hold up the frames.
  Workers::SetDeterministic(false);
  hub->HandlePurchaseWeapon(w->Id, false);
  d.Advance(0.6f);
  EXPECT_TRUE(hub->InFlight("BuyWeapon", w->Id));
  hub->HandlePurchaseWeapon(w->Id, false);
  hold->store(false);
  AnswerArrives(d, hub, w->Id);
  EXPECT_FALSE(hub->InFlight("BuyWeapon", w->Id));
  EXPECT_EQ(RequestsTo("/api/weapon/BuyWeapon/"), 1u);
  EXPECT_EQ(loading.Calls().size(), 1u);
  EXPECT_EQ(CachedAccount()->Gold, 4000);
  // Once answered, the item can be asked for again.
  hub->HandlePurchaseWeapon(w->Id, false);
  AnswerArrives(d, hub, w->Id);
  EXPECT_EQ(RequestsTo("/api/weapon/BuyWeapon/"), 2u);
}

}  // namespace
}  // namespace meta_test
