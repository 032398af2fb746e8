// The older arsenal hub booted in the menus on the packaged configuration, offline: its six tabs
// and their lists, the router's item id choosing a list and a place, its purchases through the
// real data manager and on-device database (one request for two presses), the ticket hand-over
// to the buy popup, the layers over it and its lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Network.h"
#include "engine/render/QualitySettings.h"
#include "framework/VMF_FileHelper.h"
#include "meta/arsenal/ArsenalHubOld.h"
#include "meta/arsenal/BattleWeapons.h"
#include "meta/arsenal/HubListCells.h"
#include "meta/screens/ArsenalScreens.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;

// Records each call of a message (or each publish of an event) as its arguments' text; undone on
// destruction. Calls may come from any thread.
class OldHubCalls {
 public:
  explicit OldHubCalls(const MessageHandle& m) : sink_(std::make_shared<Sink>()), token_(SinkMessage(m, sink_)) {}
  ~OldHubCalls() { token_.Undo(); }
  OldHubCalls(const OldHubCalls&) = delete;
  OldHubCalls& operator=(const OldHubCalls&) = delete;
  std::vector<std::vector<std::string>> All() const {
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

std::vector<int32_t> Ids(const List<Ref<CM::Weapon>>& list) {
  std::vector<int32_t> ids;
  if (list)
    for (const auto& w : *list) ids.push_back(w->Id);
  return ids;
}

template <class Cell>
std::vector<int32_t> CellIds(const List<Ref<Cell>>& cells) {
  std::vector<int32_t> ids;
  if (cells)
    for (const auto& c : *cells) ids.push_back(c->ID);
  return ids;
}

class OldArsenalHub : public ::testing::Test {
 protected:
  void SetUp() override {
    ArsenalScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    AddVipGuns();
  }
  ~OldArsenalHub() override { Network::SetInternetReachability(reachability_); }

  // Five active VIP guns the account does not own, copies of the packaged first weapon.
  void AddVipGuns() {
    Ref<CM::WeaponTypeConfig> types = ConfigDataHelper::GetGameConfig()->WeaponTypeConfig;
    Ref<CM::Weapon> base = ConfigDataHelper::GetWeaponById(1);
    ASSERT_TRUE(types && base);
    if (!types->VipItems) types->VipItems = NewList<int32_t>();
    for (int32_t i = 0; i < 5; ++i) {
      auto w = New<CM::Weapon>(*base);
      w->Id = 950 + i;
      w->Active = true;
      w->GoldPrice = 1000;
      w->CashPrice = 50;
      w->OldGoldPrice = w->OldCashPrice = 0;
      w->LevelUnlock = 0;
      w->UnlockByShoreHoldScore = 0;
      w->UnlockByOtherWeapons = nullptr;
      w->OfferRequire = nullptr;
      ConfigDataHelper::GetGameConfig()->Weapons->push_back(w);
      types->VipItems->push_back(w->Id);
      vip.push_back(w);
      // Their menu models are on the device (the package file in the data folder).
      const std::string package = VMF_FileHelper::GetPath(Str(AssetsManager::WeaponPackage(w->Id)), true);
      std::filesystem::create_directories(std::filesystem::path(package).parent_path());
      std::ofstream(package) << "package";
    }
  }

  Ref<C_LArsenal> Open(ArsenalTab tab, int32_t id = 0) {
    d.Command("ShowArsenalWithTab", id, tab);
    d.Settle();
    Ref<E_LArsenal> layer = d.Layer<E_LArsenal>();
    EXPECT_TRUE(layer && layer->C_LArsenal);
    return layer ? layer->C_LArsenal : nullptr;
  }

  Ref<CM::AccountInfo> CachedAccount() { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo; }
  void SetPurse(int64_t gold, int64_t cash) {
    for (const Ref<CM::AccountInfo>& a : {CachedAccount(), C_LocalDatabaseManager::NeedAccount()->AccountInfo}) {
      a->Gold = gold;
      a->Cash = cash;
    }
  }

  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  std::vector<Ref<CM::Weapon>> vip;
};

// Each tab, shown on the open hub, switches its toggle on alone and builds its list: the active or
// owned weapons of its ids in configuration order, every turret and supporter, the shown Shorehold
// tickets; one cell per entry in that order.
TEST_F(OldArsenalHub, EachTabBuildsItsListInConfigurationOrder) {
  Ref<CM::Weapon> inactive = vip[2];
  inactive->Active = false;
  struct Row {
    ArsenalTab tab;
    const char* what;
  };
  Ref<C_LArsenal> hub = Open(ArsenalTab::VipItems);
  ASSERT_TRUE(hub);
  for (const Row& r : {Row{ArsenalTab::VipItems, "vip"}, Row{ArsenalTab::Machine, "machine guns"},
                       Row{ArsenalTab::RocketLauncher, "rocket launchers"}, Row{ArsenalTab::Turret, "turrets"},
                       Row{ArsenalTab::Supporter, "supporters"}, Row{ArsenalTab::ShoreholdTicket, "tickets"}}) {
    hub->SetTab(r.tab);
    hub->ShowTab(r.tab);
    d.Settle();
    const std::pair<Ref<Toggle>, ArsenalTab> toggles[] = {{hub->vipGunToggle, ArsenalTab::VipItems},
                                                          {hub->machineGunToggle, ArsenalTab::Machine},
                                                          {hub->rocketLauncherToggle, ArsenalTab::RocketLauncher},
                                                          {hub->turretToggle, ArsenalTab::Turret},
                                                          {hub->supporterToggle, ArsenalTab::Supporter},
                                                          {hub->ticketShoreHoldToggle, ArsenalTab::ShoreholdTicket}};
    for (const auto& [toggle, tab] : toggles) EXPECT_EQ(toggle->IsOn(), tab == r.tab) << r.what;
    switch (r.tab) {
      case ArsenalTab::VipItems: {
        std::vector<int32_t> expected;
        for (const Ref<CM::Weapon>& w : vip)
          if (w != inactive) expected.push_back(w->Id);
        std::vector<int32_t> listed = Ids(hub->VipGunList());
        // The packaged VIP guns come first; the five added ones after them in their order.
        ASSERT_GE(listed.size(), expected.size());
        EXPECT_EQ(std::vector<int32_t>(listed.end() - static_cast<long>(expected.size()), listed.end()), expected);
        EXPECT_EQ(CellIds(hub->cellVipGun), listed);
        EXPECT_TRUE(hub->vipGunScrollView->GetGameObject()->ActiveSelf());
        EXPECT_EQ(hub->currentScrollViewWeapon.Get(), hub->vipGunScrollView.Get());
        break;
      }
      case ArsenalTab::Machine:
      case ArsenalTab::RocketLauncher: {
        const bool machine = r.tab == ArsenalTab::Machine;
        List<int32_t> ids =
            machine ? ConfigDataHelper::GetNormalMachineGuns() : ConfigDataHelper::GetNormalRocketLaunchers();
        std::vector<int32_t> expected;
        for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
          if (w->Active && std::count(ids->begin(), ids->end(), w->Id)) expected.push_back(w->Id);
        std::vector<int32_t> listed = Ids(machine ? hub->MachineGunList() : hub->RocketLauncherList());
        // Owned weapons that are not active are listed too.
        for (int32_t id : expected) EXPECT_TRUE(std::count(listed.begin(), listed.end(), id)) << r.what << " " << id;
        EXPECT_EQ(CellIds(machine ? hub->cellMachineGun : hub->cellRocketLauncher), listed) << r.what;
        break;
      }
      case ArsenalTab::Turret: {
        std::vector<int32_t> expected;
        for (const Ref<CM::Turret>& t : *ConfigDataHelper::GetAllTurret()) expected.push_back(t->Id);
        EXPECT_EQ(CellIds(hub->cellTurretData), expected);
        // The equipped turret is where the list starts.
        ASSERT_GE(hub->turretIndex, 0);
        EXPECT_EQ((*hub->cellTurretData)[static_cast<size_t>(hub->turretIndex)]->TurretState,
                  CE::TurretState::Equipped);
        break;
      }
      case ArsenalTab::Supporter: {
        std::vector<int32_t> expected;
        for (const Ref<CM::Supporter>& s : *ConfigDataHelper::GetAllSupporter()) expected.push_back(s->Id);
        EXPECT_EQ(CellIds(hub->cellSupporterData), expected);
        EXPECT_EQ(hub->contextSupporter->SelectedIndex(), 0);
        break;
      }
      default: {
        std::vector<int32_t> expected;
        for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket()) {
          List<int32_t> shown = ConfigDataHelper::GetTicketShorehold();
          if (!t->Hide && std::count(shown->begin(), shown->end(), t->Id)) expected.push_back(t->Id);
        }
        ASSERT_FALSE(expected.empty()) << "the packaged data has Shorehold tickets";
        EXPECT_EQ(CellIds(hub->cellShoreholdTicketData), expected);
        break;
      }
    }
  }
}

// A tab that is none of the six leaves every toggle off; its item id still picks the weapon's list
// and place.
TEST_F(OldArsenalHub, TheItemIdPicksItsListOnAnyTab) {
  Ref<C_LArsenal> hub = Open(ArsenalTab::Sniper, vip[3]->Id);
  ASSERT_TRUE(hub);
  for (const Ref<Toggle>& t : {hub->vipGunToggle, hub->machineGunToggle, hub->rocketLauncherToggle, hub->turretToggle,
                               hub->supporterToggle, hub->ticketShoreHoldToggle})
    EXPECT_FALSE(t->IsOn());
  EXPECT_EQ(hub->TempWeaponList.Get(), hub->VipGunList().Get());
  const std::vector<int32_t> listed = Ids(hub->VipGunList());
  EXPECT_EQ(hub->vipIndex, std::find(listed.begin(), listed.end(), vip[3]->Id) - listed.begin());
}

// A purchase goes through the data manager and the on-device database once however often it is
// pressed before its answer; the bought weapon's popup follows, the list is rebuilt by the data
// manager's notices, and the machine-gun tab opens at the bought weapon's place next time.
TEST_F(OldArsenalHub, APurchaseChargesOnceAndTheMachineGunTabFollowsIt) {
  Ref<C_LArsenal> hub = Open(ArsenalTab::VipItems);
  ASSERT_TRUE(hub);
  OldHubCalls bought(SetOf(d.Router().SocketO).Find("ShowPopupBuyWeapon"));
  OldHubCalls confirms(SetOf(d.Router().SocketO).Find("ShowPopupConfirm"));
  SetPurse(2500, 0);
  const std::vector<int32_t> listed = Ids(hub->VipGunList());
  const int32_t at = static_cast<int32_t>(std::find(listed.begin(), listed.end(), vip[1]->Id) - listed.begin());
  hub->HandlePurchaseWeapon(vip[1]->Id, false);
  hub->HandlePurchaseWeapon(vip[1]->Id, false);
  EXPECT_TRUE(hub->InFlight("BuyWeapon:" + std::to_string(vip[1]->Id)));
  d.Settle();
  EXPECT_FALSE(hub->InFlight("BuyWeapon:" + std::to_string(vip[1]->Id)));
  EXPECT_EQ(CachedAccount()->Gold, 1500);
  EXPECT_EQ(bought.All().size(), 1u);
  EXPECT_TRUE(confirms.All().empty());
  bool owned = false;
  for (const Ref<WeaponCellDto>& c : *hub->cellVipGun)
    if (c->ID == vip[1]->Id) owned = c->IsPurchase;
  EXPECT_TRUE(owned) << "the data manager's notice rebuilt the shown tab";
  EXPECT_EQ(hub->machineIndex, at);

  // Short of gold: the dialog, no request.
  SetPurse(10, 0);
  hub->HandlePurchaseWeapon(vip[4]->Id, false);
  d.Settle();
  ASSERT_EQ(confirms.All().size(), 1u);
  EXPECT_EQ(confirms.All()[0][0], std::to_string(static_cast<int>(PopupConfirmEnum::MoreGold)));
  EXPECT_EQ(CachedAccount()->Gold, 10);

  hub->machineGunToggle->SetIsOn(true);
  d.Settle();
  EXPECT_EQ(hub->tempWeaponIndex, at);
  EXPECT_EQ(hub->contextMachineGun->SelectedIndex(), at);
}

// A ticket whose supporter needs a level above the player's shows the requirement with the
// ticket's name and that level, and no buy popup; a ticket that calls no supporter always opens
// the buy popup.
TEST_F(OldArsenalHub, ATicketBuyHandsOverToTheBuyPopupUnlessItsSupporterIsLocked) {
  Ref<C_LArsenal> hub = Open(ArsenalTab::ShoreholdTicket);
  ASSERT_TRUE(hub);
  Ref<CM::Ticket> calling, plain;
  for (const Ref<CM::Ticket>& t : *ConfigDataHelper::GetAllTicket()) {
    const int32_t s = t->GetSupporterIdByTicket();
    if (s != 0 && ConfigDataHelper::GetSupporterById(s) && !calling) calling = t;
    if (s == 0 && !plain) plain = t;
  }
  ASSERT_TRUE(calling && plain) << "the packaged data has both kinds of ticket";
  Ref<CM::Supporter> supporter = ConfigDataHelper::GetSupporterById(calling->GetSupporterIdByTicket());
  supporter->LevelUnlock = 10;
  Config::PlayerData->AccountLevel = 9;
  OldHubCalls ok(SetOf(d.Router().SocketO).Find("ShowPopupOk"));
  OldHubCalls popup(SetOf(d.Router().SocketO).Find("ShowPopupBuyTicket"));

  hub->HandlePurchaseTicket(calling->Id, false);
  d.Settle();
  ASSERT_EQ(ok.All().size(), 1u);
  const std::string text = ok.All()[0][0];
  EXPECT_NE(text.find("10"), std::string::npos) << text;
  const std::string name = UITextContent::GetI2(calling->Name).ValueOr("");
  if (!calling->TicketAttribute || calling->TicketAttribute->MissileSpawnRate == 0) {
    EXPECT_NE(text.find(name), std::string::npos) << text;
  }
  EXPECT_TRUE(popup.All().empty());

  Config::PlayerData->AccountLevel = 10;
  hub->HandlePurchaseTicket(calling->Id, false);
  hub->HandlePurchaseTicket(plain->Id, true);
  d.Settle();
  EXPECT_EQ(popup.All().size(), 2u);
  EXPECT_EQ(ok.All().size(), 1u);
}

// The turret and supporter tabs, chosen by their toggles from the machine-gun tab, list one
// pressable cell per item while the weapon lists are hidden; a tap on the selected cell opens that
// item's screen, as a weapon cell does.
TEST_F(OldArsenalHub, TheTurretAndSupporterTabsListPressableCellsThatOpenTheirItems) {
  // The supporters' menu models are on the device (turret 1's is built in).
  const std::string package = VMF_FileHelper::GetPath(Str(AssetBundleName::FMSupporter), true);
  std::filesystem::create_directories(std::filesystem::path(package).parent_path());
  std::ofstream(package) << "package";
  Ref<C_LArsenal> hub = Open(ArsenalTab::Machine);
  ASSERT_TRUE(hub);
  struct Row {
    const char* toggle;
    std::string cell;
    const char* shown;
    const char* screen;
    size_t items;
  };
  // Each cell is found by the item it shows: the first turret and the first supporter.
  const Row rows[] = {
      {"TurretToggle", "TurretToggleList/TurretCell" + std::to_string(ConfigDataHelper::GetAllTurret()->front()->Id),
       "ShowArsenalTurretWithID", "E_LArsenalTurret", ConfigDataHelper::GetAllTurret()->size()},
      {"SupporterToggle",
       "SupporterToggleList/SupporterCell" + std::to_string(ConfigDataHelper::GetAllSupporter()->front()->Id),
       "ShowArsenalSupporterWithID", "E_LArsenalSupporter", ConfigDataHelper::GetAllSupporter()->size()}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.toggle);
    d.Advance(1.1f);
    ASSERT_TRUE(d.Press(std::string("Content/ToggleGroup/") + r.toggle));
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LArsenal");
    for (const Ref<WeaponScrollView>& v :
         {hub->vipGunScrollView, hub->machineGunScrollView, hub->rocketLauncherScrollView})
      EXPECT_FALSE(v->GetGameObject()->ActiveInHierarchy()) << "a weapon list under another tab";
    size_t weaponCells = 0, turretCells = 0, supporterCells = 0;
    for (const Ref<BattleWeaponCell>& c : hub->GetGameObject()->GetComponentsInChildren<BattleWeaponCell>())
      weaponCells += c->GetGameObject()->ActiveInHierarchy();
    for (const Ref<ArsenalTurretCell>& c : hub->GetGameObject()->GetComponentsInChildren<ArsenalTurretCell>())
      turretCells += c->GetGameObject()->ActiveInHierarchy();
    for (const Ref<ArsenalSupporterCell>& c : hub->GetGameObject()->GetComponentsInChildren<ArsenalSupporterCell>())
      supporterCells += c->GetGameObject()->ActiveInHierarchy();
    EXPECT_EQ(weaponCells, 0u);
    const bool turrets = std::string(r.toggle) == "TurretToggle";
    EXPECT_EQ(turretCells, turrets ? r.items : 0u);
    EXPECT_EQ(supporterCells, turrets ? 0u : r.items);

    const std::string path = std::string("Content/Lists/") + r.cell;
    Ref<GameObject> cellObj = d.Find(path);
    ASSERT_TRUE(cellObj && cellObj->ActiveInHierarchy());
    int32_t id = 0;
    if (Ref<ArsenalTurretCell> c = cellObj->GetComponent<ArsenalTurretCell>()) id = c->Record()->ID;
    if (Ref<ArsenalSupporterCell> c = cellObj->GetComponent<ArsenalSupporterCell>()) id = c->Record()->ID;
    ASSERT_NE(id, 0);
    OldHubCalls shown(SetOf(hub->SocketO).Find(r.shown));
    // The first tap selects a cell that is not selected yet, the next opens it.
    for (int tap = 0; tap < 2 && shown.All().empty(); ++tap) ASSERT_TRUE(d.Press(path));
    d.Settle();
    ASSERT_EQ(shown.All().size(), 1u);
    EXPECT_EQ(shown.All()[0][0], std::to_string(id));
    EXPECT_EQ(d.Top(), r.screen);
    d.Back();
    d.Settle();
    ASSERT_EQ(d.Top(), "E_LArsenal");
  }
}

// A turret cell carries the turret's information panel: a turret the player does not own shows
// its buy prices, and its gold price buys it through the hub (one purchase, whose popup names it).
TEST_F(OldArsenalHub, ATurretCellsGoldPriceBuysTheTurret) {
  // Every turret open to the player, whatever it waits for.
  struct Open {
    Ref<CM::Turret> turret;
    int32_t level, score;
    Array<int32_t> others;
    ~Open() {
      turret->LevelUnlock = level;
      turret->UnlockByShoreHoldScore = score;
      turret->UnlockByOtherTurrets = others;
    }
  };
  std::vector<std::unique_ptr<Open>> opened;
  for (const Ref<CM::Turret>& t : *ConfigDataHelper::GetAllTurret()) {
    opened.push_back(
        std::make_unique<Open>(Open{t, t->LevelUnlock, t->UnlockByShoreHoldScore, t->UnlockByOtherTurrets}));
    t->LevelUnlock = 0;
    t->UnlockByShoreHoldScore = 0;
    t->UnlockByOtherTurrets = nullptr;
  }
  Ref<C_LArsenal> hub = this->Open(ArsenalTab::Machine);
  ASSERT_TRUE(hub);
  SetPurse(1000000, 1000000);
  Config::PlayerData->AccountLevel = 99;
  d.Advance(1.1f);
  ASSERT_TRUE(d.Press("Content/ToggleGroup/TurretToggle"));
  d.Settle();
  ASSERT_TRUE(hub->cellTurretData);
  Ref<TurretCellDto> target;
  for (const Ref<TurretCellDto>& r : *hub->cellTurretData)
    if (!target && !r->IsPurchase && !r->IsLock) target = r;
  ASSERT_TRUE(target) << "a turret the account does not own";
  const std::string cell = "Content/Lists/TurretToggleList/TurretCell" + std::to_string(target->ID);
  const std::string buy = cell + "/TurretInfo/BuyGroup/GoldPrice/Buy";
  ASSERT_TRUE(d.Visible(buy));
  EXPECT_FALSE(d.Text(buy + "/Text").ValueOr("").empty()) << "the price is shown";
  EXPECT_FALSE(d.Visible(cell + "/TurretInfo/UpgradeGroup")) << "the steps belong to the turret's screen";
  // A tap on the cell is counted with the turret's name.
  auto analytics = std::make_shared<RecordingAnalyticsBackend>();
  Ref<KorvaneAnalytics> counter = GameObject::Create("KorvaneAnalytics")->AddComponent<KorvaneAnalytics>();
  counter->backend = analytics;
  counter->dependencyStatus = 0;
  d.engine().Step();
  ASSERT_TRUE(d.Press(cell));
  KorvaneAnalytics::Instance = nullptr;
  size_t clicks = 0;
  for (const RecordingAnalyticsBackend::Event& e : analytics->Events()) {
    if (e.name != "btn_turret_click") continue;
    ++clicks;
    ASSERT_EQ(e.parameters.size(), 1u);
    EXPECT_EQ(e.parameters[0].name, "turret_name");
    EXPECT_EQ(std::get<std::string>(e.parameters[0].value),
              ConfigDataHelper::GetTurretById(target->ID)->Name.ValueOr(""));
  }
  EXPECT_EQ(clicks, 1u);
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LArsenal") << "the first tap only selects";
  OldHubCalls bought(SetOf(hub->SocketO).Find("ShowPopBuyTurret"));
  ASSERT_TRUE(d.Press(buy));
  d.Settle();
  ASSERT_EQ(bought.All().size(), 1u);
  bool owned = false;
  Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData> account =
      d.Router().SocketI->GetAccount->Call()->Data;
  ASSERT_TRUE(account->TurretInfos);
  for (const Ref<CM::TurretInfo>& t : *account->TurretInfos) owned = owned || t->TurretID == target->ID;
  EXPECT_TRUE(owned);
}

// An owned turret whose timed upgrade waits counts down in its cell, on the server clock.
TEST_F(OldArsenalHub, AWaitingTurretUpgradeCountsDownInItsCell) {
  Ref<CM::Turret> turret = ConfigDataHelper::GetAllTurret()->front();
  ASSERT_TRUE(turret->UpgradeInfos && turret->UpgradeInfos->size() > 2);
  Ref<CM::UpgradeInfo> step = (*turret->UpgradeInfos)[1]->UpgradeInfo;
  ASSERT_TRUE(step);
  Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
  struct Restore {
    Ref<CM::UpgradeInfo> step;
    Ref<CM::UnlockInfo> unlock;
    Ref<CM::GunPriceSystem> prices;
    int32_t time1Video;
    ~Restore() {
      step->UnlockInfo = unlock;
      prices->Time1Video = time1Video;
    }
  } restore{step, step->UnlockInfo, prices, prices->Time1Video};
  prices->Time1Video = 60;  // a step that waits an hour
  auto unlock = New<CM::UnlockInfo>();
  unlock->VideoNumber = 1;
  step->UnlockInfo = unlock;
  // Level 1 reached ten minutes ago on the server clock.
  for (const auto& account : {d.Router().SocketI->GetAccount->Call()->Data, C_LocalDatabaseManager::NeedAccount()}) {
    ASSERT_TRUE(account->TurretInfos);
    for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
      if (t->TurretID == turret->Id) {
        t->Level = 1;
        t->UpgradeTime = RequestResponeHandler::UtcNow().AddMinutes(-10);
      }
  }
  Ref<C_LArsenal> hub = Open(ArsenalTab::Machine);
  ASSERT_TRUE(hub);
  d.Advance(1.1f);
  ASSERT_TRUE(d.Press("Content/ToggleGroup/TurretToggle"));
  d.Settle();
  const std::string countdown =
      "Content/Lists/TurretToggleList/TurretCell" + std::to_string(turret->Id) + "/TurretInfo/NextValue";
  d.Advance(1.1f);
  const std::string first = d.Text(countdown).ValueOr("");
  EXPECT_NE(first.find("49"), std::string::npos) << first;
  d.Advance(61);
  const std::string later = d.Text(countdown).ValueOr("");
  EXPECT_NE(later, first) << "the count goes on";
  EXPECT_NE(later.find("48"), std::string::npos) << later;
}

// The ticket tab lists one cell per Shorehold ticket, each showing the ticket's name, the amount
// the player owns and its buy buttons with their prices; a buy press hands the ticket to the buy
// popup.
TEST_F(OldArsenalHub, TheTicketTabListsCellsWhoseBuyButtonsOpenTheBuyPopup) {
  Ref<C_LArsenal> hub = Open(ArsenalTab::Machine);
  ASSERT_TRUE(hub);
  // No ticket waits for a supporter level here, so every buy press reaches the popup.
  Config::PlayerData->AccountLevel = 99;
  d.Advance(1.1f);
  ASSERT_TRUE(d.Press("Content/ToggleGroup/TicketShoreholdToggle"));
  d.Settle();
  ASSERT_TRUE(hub->cellShoreholdTicketData && !hub->cellShoreholdTicketData->empty());
  size_t ticketCells = 0;
  for (const Ref<ArsenalTicketCell>& c : hub->GetGameObject()->GetComponentsInChildren<ArsenalTicketCell>())
    ticketCells += c->GetGameObject()->ActiveInHierarchy();
  EXPECT_EQ(ticketCells, hub->cellShoreholdTicketData->size());
  for (const Ref<ArsenalTurretCell>& c : hub->GetGameObject()->GetComponentsInChildren<ArsenalTurretCell>())
    EXPECT_FALSE(c->GetGameObject()->ActiveInHierarchy()) << "a turret cell under the ticket tab";

  OldHubCalls popup(SetOf(d.Router().SocketO).Find("ShowPopupBuyTicket"));
  size_t pressed = 0;
  for (const Ref<BoosterCellDto>& record : *hub->cellShoreholdTicketData) {
    Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(record->ID);
    ASSERT_TRUE(ticket);
    SCOPED_TRACE(record->ID);
    const std::string cell = "Content/Lists/TicketShoreholdToggleList/TicketCell" + std::to_string(record->ID);
    ASSERT_TRUE(d.Visible(cell));
    const std::string name = d.Text(cell + "/Name").ValueOr("");
    EXPECT_FALSE(name.empty());
    if (!ticket->TicketAttribute || ticket->TicketAttribute->MissileSpawnRate == 0) {
      EXPECT_EQ(name, UITextContent::GetI2(ticket->Name).ValueOr(""));
    }
    EXPECT_EQ(d.Text(cell + "/Held").ValueOr(""), std::to_string(record->Amount));
    bool anyPrice = false;
    for (const char* price : {"CashPrice", "GoldPrice"}) {
      const std::string buy = cell + "/" + price + "/Buy";
      if (!d.Visible(buy)) continue;
      anyPrice = true;
      EXPECT_FALSE(d.Text(buy + "/Text").ValueOr("").empty()) << price;
      const size_t before = popup.All().size();
      ASSERT_TRUE(d.Press(buy));
      d.Settle();
      EXPECT_EQ(popup.All().size(), before + 1) << price;
      ++pressed;
    }
    EXPECT_TRUE(anyPrice) << "a ticket on sale has a price to buy it at";
  }
  EXPECT_EQ(popup.All().size(), pressed);
}

// A detail screen over the hub hides its content; closing it shows the content and rebuilds only
// that item kind's tab. The lights follow the graphics level (off at 0, on at 1 and 2, kept above).
TEST_F(OldArsenalHub, DetailLayersHideTheContentAndTheLightsFollowTheQuality) {
  Ref<C_LArsenal> hub = Open(ArsenalTab::Machine);
  ASSERT_TRUE(hub);
  Ref<E_VMF_UI_Layer> supporterScreen = d.Stack().ShowLayer(Str("E_LArsenalSupporter"));
  ASSERT_TRUE(supporterScreen);
  hub->OnLayerCreate(supporterScreen);
  EXPECT_FALSE(hub->ContentObj->ActiveSelf());
  List<Ref<WeaponCellDto>> machineCells = hub->cellMachineGun;
  List<Ref<SupporterCellDto>> supporterCells = hub->cellSupporterData;
  hub->OnLayerDestroy(supporterScreen);
  EXPECT_TRUE(hub->ContentObj->ActiveSelf());
  EXPECT_EQ(hub->cellMachineGun.Get(), machineCells.Get());
  EXPECT_NE(hub->cellSupporterData.Get(), supporterCells.Get());

  const int before = QualitySettings::GetQualityLevel();
  for (auto [level, shown] :
       {std::pair{0, false}, std::pair{1, true}, std::pair{0, false}, std::pair{3, false}, std::pair{2, true}}) {
    QualitySettings::SetQualityLevel(level);
    hub->OnGraphicChanged();
    EXPECT_EQ(hub->LightWeapon->ActiveSelf(), shown) << level;
    EXPECT_EQ(hub->LightArmor->ActiveSelf(), shown) << level;
  }
  QualitySettings::SetQualityLevel(before);
}

}  // namespace
}  // namespace meta_test
