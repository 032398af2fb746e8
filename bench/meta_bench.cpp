// The item preview switching between 50 weapon models for 20 rounds, its instances taken from and
// given back to the object pool, beside the same switches with a fresh copy of each template made
// and the previous one destroyed (aim: the pooled switches at least 3x faster, a ratio <= 0.33).
// And the arsenal hub's reload of a 200-weapon and a 50-turret tab from the cached account, beside
// building the same cell records straight from the account (aim: a ratio <= 1.5). And 100 running
// timed level steps counting down each second for an hour, beside a bare loop writing the same
// texts (aim: a ratio <= 1.3). And the accessory
// inventory's all-items list of 2,000 accessories and 50 tickets, rebuilt from the cached account
// and sorted, beside the same records converted and put in order by std::sort on a plain key (aim:
// a ratio <= 1.5). And the nickname filter over 10,000 typed 14-character nicknames, beside a
// hand-written filter of the same character class (aim: a ratio <= 3). And 1,000 cash upgrades of a weapon part pressed
// on the upgrade popup in the booted menus, each answered by the data manager and the on-device database and redrawn,
// beside 1,000 upgrade calls made straight to the data manager (aim: a ratio <= 1.5). And 1,000 battle chests opened
// end to end in the menus on the on-device database (the slot's open button, the answer checked, the reward popup, its
// OK, the rewards handed to the account), beside the same openings as direct database calls (aim: a ratio <= 1.5 and at
// least 1,000 openings a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "battle/pool/ObjectPool.h"
#include "bench/RatioReporter.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "framework/Nickname.h"
#include "meta/accessories/AccessoryInventory.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/items/UpgradePopup.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/Render3D.h"
#include "meta/preview/TimedLevelUpgrade.h"
#include "meta/screens/ArsenalScreens.h"
#include "meta/shop/Chests.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/popups/PopupChestReward.h"

namespace {

constexpr int kModels = 50;
constexpr int kRounds = 20;
constexpr int kFirstId = 100;

// Every model's package on the device, its template handed over at once.
class InstantModels final : public MenuModelSource {
 public:
  bool HavePackage(MenuModelKind, int32_t) override { return true; }
  bool HaveDownload(MenuModelKind, int32_t) override { return false; }
  bool Download(MenuModelKind, int32_t) override { return false; }
  void AddListener(MenuModelKind, int32_t, Listener) override {}
  void RemoveListener(MenuModelKind, int32_t, const Listener&) override {}
  Ref<GameObject> Packaged(MenuModelKind, int32_t, int32_t) override { return nullptr; }
  void FromPackage(MenuModelKind kind, int32_t id, Delivery delivery) override {
    delivery(Templates::Get(MenuModelTemplates::Name(kind, id)));
  }
};

std::vector<Ref<GameObject>> Prototypes() {
  std::vector<Ref<GameObject>> prototypes;
  for (int i = 0; i < kModels; ++i)
    prototypes.push_back(MenuModelTemplates::Register(MenuModelKind::Weapon, kFirstId + i));
  return prototypes;
}

void BM_PooledSwitches(benchmark::State& state) {
  Engine engine;
  Prototypes();
  MenuModelSource::Install(std::make_shared<InstantModels>());
  GameObject::Create("pool")->AddComponent<ObjectPool>();
  Ref<GameObject> widget = GameObject::Create("preview");
  widget->SetActive(false);
  Ref<Render3D> preview = widget->AddComponent<Render3D>();
  preview->weaponRoot = GameObject::Create("weaponRoot", widget->GetTransform())->GetTransform();
  preview->cameraRender = GameObject::Create("camera", widget->GetTransform())->AddComponent<Camera>();
  widget->SetActive(true);
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kModels; ++i) preview->InitWeaponFromPool(kFirstId + i);
      engine.Step();
    }
    benchmark::DoNotOptimize(preview->Model());
  }
  MenuModelSource::Install(nullptr);
}

void BM_FreshSwitches(benchmark::State& state) {
  Engine engine;
  std::vector<Ref<GameObject>> prototypes = Prototypes();
  Ref<Transform> root = GameObject::Create("weaponRoot")->GetTransform();
  Ref<GameObject> shown;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (const Ref<GameObject>& prototype : prototypes) {
        if (shown) GameObject::Destroy(shown);
        shown = GameObject::Instantiate(prototype, root);
        Ref<ObjectPool_Item> item = shown->GetComponent<ObjectPool_Item>();
        const Ref<Transform>& t = shown->GetTransform();
        t->SetLocalPosition(item->GetPositionArsenal());
        t->SetLocalEulerAngles(item->GetRotationArsenal());
        t->SetLocalScale(item->GetScaleArsenal());
      }
      engine.Step();
    }
    benchmark::DoNotOptimize(shown);
  }
}

BENCHMARK(BM_PooledSwitches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshSwitches)->Unit(benchmark::kMillisecond);

namespace CM = Korvane::ConfigData::Models;
namespace CE = Korvane::ConfigData::Enums;
using AccountData = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;
constexpr int kWeapons = 200, kTurrets = 50;

// 200 active machine guns and 50 turrets configured; the account owns every other one.
struct Arsenal {
  AccountData account = New<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>();
  Arsenal() {
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->WeaponTypeConfig = New<CM::WeaponTypeConfig>();
    config->WeaponTypeConfig->ShoreHoldNormalPrimaries = NewList<int32_t>();
    config->Weapons = NewList<Ref<CM::Weapon>>();
    config->Turrets = NewList<Ref<CM::Turret>>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
    account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    for (int32_t id = 1; id <= kWeapons; ++id) {
      auto w = New<CM::Weapon>();
      w->Id = id;
      w->Active = true;
      w->GoldPrice = 1000;
      w->UnlockByOtherWeapons = NewArray<int32_t>({id > 1 ? id - 1 : id});
      config->Weapons->push_back(w);
      config->WeaponTypeConfig->ShoreHoldNormalPrimaries->push_back(id);
      if (id % 2) {
        auto info = New<CM::WeaponInfo>();
        info->WeaponID = id;
        info->WeaponState = CE::WeaponState::None;
        info->AccessoryLevel = NewList<int32_t>({1, 2, 3});
        info->UpgradeTime = NewList<DateTime>({DateTime()});
        account->WeaponInfos->push_back(info);
      }
    }
    for (int32_t id = 1; id <= kTurrets; ++id) {
      auto t = New<CM::Turret>();
      t->Id = id;
      t->UnlockByOtherTurrets = NewArray<int32_t>({id > 1 ? id - 1 : id});
      config->Turrets->push_back(t);
      if (id % 2) account->TurretInfos->push_back(New<CM::TurretInfo>(id, 1, CE::TurretState::None, DateTime()));
    }
    ConfigDataHelper::data = config;
  }
  ~Arsenal() { ConfigDataHelper::data = nullptr; }
  SocketI_UIManager::RecordAnswer<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData> Answer() {
    return New<Korvane::API::SharedData::Models::Core::HttpResponse<AccountData>>(
        Korvane::API::SharedData::Enums::ReturnCode::OK, Str(""), account);
  }
};

void BM_HubReload(benchmark::State& state) {
  Engine engine;
  auto arsenal = std::make_shared<Arsenal>();
  Ref<C_LArsenal_New> hub = GameObject::Create("E_LArsenal_New")->AddComponent<C_LArsenal_New>();
  hub->SocketI->GetAccount->Register(VelmorFW::EventDriven::Bind<&Arsenal::Answer>(arsenal));
  hub->currentTab = ArsenalTabType::Machinegun;
  hub->ReloadData();
  hub->currentTab = ArsenalTabType::Turret;
  hub->ReloadData();
  if (hub->cellMachineGun->size() != kWeapons || hub->cellTurretData->size() != kTurrets) {
    state.SkipWithError("the hub does not list the configured arsenal");
    return;
  }
  for (auto _ : state) {
    hub->currentTab = ArsenalTabType::Machinegun;
    hub->ReloadData();
    hub->currentTab = ArsenalTabType::Turret;
    hub->ReloadData();
    benchmark::DoNotOptimize(hub->cellMachineGun);
    benchmark::DoNotOptimize(hub->cellTurretData);
  }
}

void BM_CellsFromAccount(benchmark::State& state) {
  Engine engine;
  Arsenal arsenal;
  for (auto _ : state) {
    std::vector<Ref<WeaponCellDto>> weapons;
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon()) {
      auto cell = New<WeaponCellDto>();
      cell->ID = w->Id;
      for (const Ref<CM::WeaponInfo>& info : *arsenal.account->WeaponInfos)
        if (info->WeaponID == w->Id) {
          cell->IsPurchase = true;
          cell->WeaponState = info->WeaponState;
          cell->AccessoryLevel = info->AccessoryLevel;
          cell->UpgradeTime = info->UpgradeTime;
          break;
        }
      weapons.push_back(cell);
    }
    std::vector<Ref<TurretCellDto>> turrets;
    for (const Ref<CM::Turret>& t : *ConfigDataHelper::GetAllTurret()) {
      auto cell = New<TurretCellDto>();
      cell->ID = t->Id;
      for (const Ref<CM::TurretInfo>& info : *arsenal.account->TurretInfos)
        if (info->TurretID == t->Id) {
          cell->IsPurchase = true;
          cell->TurretLevel = info->Level;
          break;
        }
      turrets.push_back(cell);
    }
    benchmark::DoNotOptimize(weapons);
    benchmark::DoNotOptimize(turrets);
  }
}

using accessories::AccessoryInventoryController;

constexpr int kAccessories = 2000;
constexpr int kTickets = 50;

// 500 accessory kinds and 50 Shorehold tickets configured; 2,000 accessories of every kind,
// quality and level (one in five on a weapon) and the 50 tickets held.
struct Inventory {
  using Answer =
      SocketI_UIManager::RecordAnswer<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;
  using Tickets =
      SocketI_UIManager::RecordAnswer<Korvane::API::SharedData::Models::ResponseData::GetTicketResponseData>;
  AccountData account = New<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>();
  Ref<Korvane::API::SharedData::Models::ResponseData::GetTicketResponseData> tickets =
      New<Korvane::API::SharedData::Models::ResponseData::GetTicketResponseData>();
  Inventory() {
    auto config = New<Korvane::ConfigData::GameConfig>();
    config->Accessories = NewList<Ref<CM::AccessoryItem>>();
    for (int32_t id = 1; id <= 500; ++id) {
      auto kind = New<CM::AccessoryItem>();
      kind->Id = id;
      kind->Type = (id - 1) / 100 + 1;
      config->Accessories->push_back(kind);
    }
    config->AccessoryConfig = New<CM::AccessoryConfig>();
    config->AccessoryConfig->UpgradeStat = 0.1f;
    config->Tickets = NewList<Ref<CM::Ticket>>();
    config->TicketTypeConfig = New<CM::TicketTypeConfig>();
    config->TicketTypeConfig->Shorehold = NewList<int32_t>();
    tickets->TicketInfos = NewList<Ref<CM::TicketInfo>>();
    for (int32_t id = 1; id <= kTickets; ++id) {
      auto t = New<CM::Ticket>();
      t->Id = id;
      config->Tickets->push_back(t);
      config->TicketTypeConfig->Shorehold->push_back(id);
      tickets->TicketInfos->push_back(
          New<CM::TicketInfo>(id, id % 4, id % 3 ? CE::TicketState::None : CE::TicketState::Equipped));
    }
    account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
    for (int32_t i = 0; i < kAccessories; ++i) {
      auto base = NewMap<int32_t, float>();
      base->Set(1 + i % 5, 2.5f);
      base->Set(7, 1.0f);
      account->AccessoryInfos->push_back(New<CM::AccessoryInfo>(Str("obj" + std::to_string(i)), 1 + (i * 37) % 500,
                                                                i % 5 ? 0 : 1, 1 + i % 5, base, 1 + i % 4, 0));
    }
    ConfigDataHelper::data = config;
  }
  ~Inventory() { ConfigDataHelper::data = nullptr; }
  Answer Account() {
    return New<Korvane::API::SharedData::Models::Core::HttpResponse<AccountData>>(
        Korvane::API::SharedData::Enums::ReturnCode::OK, Str(""), account);
  }
  Tickets Held() {
    return New<Korvane::API::SharedData::Models::Core::HttpResponse<
        Ref<Korvane::API::SharedData::Models::ResponseData::GetTicketResponseData>>>(
        Korvane::API::SharedData::Enums::ReturnCode::OK, Str(""), tickets);
  }
};

void BM_InventoryAllList(benchmark::State& state) {
  Engine engine;
  auto inventory = std::make_shared<Inventory>();
  Ref<AccessoryInventoryController> inv = AccessoryInventoryController::Create(GameObject::Create("hub"));
  inv->SocketI->GetAccount->Register(VelmorFW::EventDriven::Bind<&Inventory::Account>(inventory));
  inv->SocketI->GetTicket->Register(VelmorFW::EventDriven::Bind<&Inventory::Held>(inventory));
  inv->Open();
  if (inv->AccessoriesOf(AccessoryTabType::All)->size() != kAccessories || inv->allTicket->size() != kTickets) {
    state.SkipWithError("the inventory does not list the account");
    return;
  }
  for (auto _ : state) {
    inv->Open();
    benchmark::DoNotOptimize(inv->AccessoriesOf(AccessoryTabType::All));
    benchmark::DoNotOptimize(inv->OwnedTickets());
  }
}

void BM_PlainSortedRecords(benchmark::State& state) {
  Engine engine;
  Inventory inventory;
  for (auto _ : state) {
    std::vector<Ref<AccessoryCellDto>> cells;
    cells.reserve(kAccessories);
    for (const Ref<CM::AccessoryInfo>& info : *inventory.account->AccessoryInfos)
      cells.push_back(ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(info));
    std::sort(cells.begin(), cells.end(),
              [](const Ref<AccessoryCellDto>& x, const Ref<AccessoryCellDto>& y) { return x->Level > y->Level; });
    std::vector<Ref<BoosterCellDto>> tickets;
    for (const Ref<CM::TicketInfo>& t : *inventory.tickets->TicketInfos) {
      auto cell = New<BoosterCellDto>();
      cell->ID = t->Id;
      cell->Amount = t->Amount;
      tickets.push_back(cell);
    }
    benchmark::DoNotOptimize(cells);
    benchmark::DoNotOptimize(tickets);
  }
}

BENCHMARK(BM_InventoryAllList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSortedRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HubReload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellsFromAccount)->Unit(benchmark::kMicrosecond);

// 100 running timed steps, each ticked once a second of server time for an hour, their texts and
// fills written to the screen's labels, beside a bare loop writing the same texts.
constexpr int kCountdowns = 100;
constexpr int kTicks = 3600;

Ref<Korvane::ConfigData::Models::Weapon> TimedWeapon() {
  auto weapon = New<Korvane::ConfigData::Models::Weapon>();
  weapon->LevelUpgradeInfos = NewList<Ref<Korvane::ConfigData::Models::WeaponUpgradeLevelInfo>>();
  auto step = New<Korvane::ConfigData::Models::UpgradeInfo>();
  step->Time = 7200;
  step->Time1Video = 300;
  weapon->LevelUpgradeInfos->push_back(
      New<Korvane::ConfigData::Models::WeaponUpgradeLevelInfo>(nullptr, nullptr, step));
  return weapon;
}

const DateTime kStart(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

void BM_StepCountdowns(benchmark::State& state) {
  Engine engine;
  const Ref<Korvane::ConfigData::Models::Weapon> weapon = TimedWeapon();
  std::vector<Ref<Text>> texts;
  for (int i = 0; i < kCountdowns; ++i) texts.push_back(GameObject::Create("time")->AddComponent<Text>());
  Ref<Image> fill = GameObject::Create("fill")->AddComponent<Image>();
  for (auto _ : state) {
    std::vector<StepCountdown> countdowns;
    for (int i = 0; i < kCountdowns; ++i)
      countdowns.emplace_back(TimedLevelUpgrade::ForWeapon(weapon, 1, NewList<DateTime>({kStart.AddSeconds(7200 - i)})),
                              texts[i], fill);
    for (int t = 0; t < kTicks; ++t) {
      const DateTime now = kStart.AddSeconds(t);
      for (StepCountdown& c : countdowns) benchmark::DoNotOptimize(c.Tick(now));
    }
  }
}

void BM_BareCountdownTexts(benchmark::State& state) {
  Engine engine;
  std::vector<Ref<Text>> texts;
  for (int i = 0; i < kCountdowns; ++i) texts.push_back(GameObject::Create("time")->AddComponent<Text>());
  Ref<Image> fill = GameObject::Create("fill")->AddComponent<Image>();
  for (auto _ : state) {
    for (int t = 0; t < kTicks; ++t) {
      for (int i = 0; i < kCountdowns; ++i) {
        const int64_t left = 7200 - i - t;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                      static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
        texts[i]->SetText(Str(buf));
        fill->SetFillAmount(static_cast<float>(7200 - left) / 7200.0f);
      }
    }
  }
}

BENCHMARK(BM_StepCountdowns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCountdownTexts)->Unit(benchmark::kMillisecond);

// ---- the nickname filter ----

// 10,000 typed nicknames of 14 characters, some of them outside the nickname's characters.
const std::vector<Str>& TypedNicknames() {
  static const std::vector<Str> names = [] {
    static constexpr const char kTyped[] = "abcXYZ019_.- !?#\xC3\xA9";
    std::vector<Str> out;
    uint32_t seed = 12345;
    for (int i = 0; i < 10000; ++i) {
      std::string name;
      while (name.size() < 14) {
        seed = seed * 1664525u + 1013904223u;
        const size_t at = (seed >> 8) % (sizeof(kTyped) - 1);
        // The accented letter is two bytes: taken whole or not at all.
        if (static_cast<unsigned char>(kTyped[at]) >= 0x80) {
          if (name.size() + 2 > 14) continue;
          name.append("\xC3\xA9");
        } else {
          name.push_back(kTyped[at]);
        }
      }
      out.emplace_back(name);
    }
    return out;
  }();
  return names;
}

// The peer: the same character class, by hand, byte by byte (a multi-byte character goes whole).
Str HandFilter(const Str& text) {
  std::string kept;
  for (char c : text.Value())
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-')
      kept.push_back(c);
  return Str(kept);
}

void BM_NicknameFilter(benchmark::State& state) {
  const std::vector<Str>& names = TypedNicknames();
  for (auto _ : state)
    for (const Str& n : names) benchmark::DoNotOptimize(Nickname::Filter(n));
}

void BM_HandWrittenFilter(benchmark::State& state) {
  const std::vector<Str>& names = TypedNicknames();
  for (auto _ : state)
    for (const Str& n : names) benchmark::DoNotOptimize(HandFilter(n));
}

BENCHMARK(BM_NicknameFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenFilter)->Unit(benchmark::kMillisecond);
// ---- part upgrades through the popup

constexpr int kPartUpgrades = 1000;

// The menus booted offline on the packaged configuration, once for both measures (the other
// measures above replace the configuration while they run, so the menus boot after them). One
// weapon's muzzle has a level for every upgrade, each a sure success.
struct PartUpgrades {
  MenuDriver d{{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  int32_t weaponId = 0;
  static PartUpgrades*& Instance() {
    static PartUpgrades* menus = nullptr;
    return menus;
  }
  static PartUpgrades& Get() {
    if (!Instance()) Instance() = new PartUpgrades();
    return *Instance();
  }
  static void Drop() {
    delete Instance();
    Instance() = nullptr;
  }
  PartUpgrades() {
    ArsenalScreens::Register();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Settle();
    weaponId = (*Cached()->WeaponInfos)[0]->WeaponID;
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponId);
    weapon->UpgradeCashPrice = 1000;
    weapon->AmmoInfos = nullptr;
    auto levels = NewList<Ref<CM::AccessoryUpgradeInfo>>();
    for (int i = 0; i <= kPartUpgrades; ++i)
      levels->push_back(New<CM::AccessoryUpgradeInfo>(New<CM::GunAttribute>(), New<CM::UpgradeInfo>()));
    weapon->AccessoryInfos = NewList<Ref<CM::Accessory>>({New<CM::Accessory>(CE::AccessoryType::Muzzle, levels)});
    const int32_t rows = kPartUpgrades + 1;
    Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
    auto row = [rows](auto value) {
      auto list = NewList<decltype(value)>();
      list->assign(static_cast<size_t>(rows), value);
      return list;
    };
    prices->LevelUpradeTree->Remove(rows);
    prices->LevelUpradeTree->Add(rows, row(0.001f));
    prices->CashUpradeBase->Remove(rows);
    prices->CashUpradeBase->Add(rows, row(int32_t{100}));
    prices->CashUpradeMax->Remove(rows);
    prices->CashUpradeMax->Add(rows, row(int32_t{100}));
  }
  AccountData Cached() { return d.Router().SocketI->GetAccount->Call()->Data; }
  // The muzzle back at level 0 and a purse for every upgrade, in both accounts.
  void Reset() {
    for (auto* a : {Cached().Get(), C_LocalDatabaseManager::NeedAccount().Get()}) {
      a->AccountInfo->Cash = 1000000000;
      for (const Ref<CM::WeaponInfo>& w : *a->WeaponInfos)
        if (w->WeaponID == weaponId) {
          w->AccessoryLevel = NewList<int32_t>();
          w->AccessoryLevel->assign(12, 0);
          w->UpgradeRate = NewList<float>();
          w->UpgradeRate->assign(12, 0.0f);
        }
    }
  }
  int32_t Level() {
    for (const Ref<CM::WeaponInfo>& w : *Cached()->WeaponInfos)
      if (w->WeaponID == weaponId) return (*w->AccessoryLevel)[0];
    return -1;
  }
};

void BM_PopupPartUpgrades(benchmark::State& state) {
  PartUpgrades& m = PartUpgrades::Get();
  m.d.Command("ShowPopupUpgrade", m.weaponId, CE::AccessoryType::Muzzle, CollectItemType::Weapon);
  m.d.Settle();
  Ref<E_LPopupUpgrade> layer = m.d.Layer<E_LPopupUpgrade>();
  if (!layer || !layer->C_LPopupUpgrade) {
    state.SkipWithError("the upgrade popup did not open");
    return;
  }
  Ref<C_LPopupUpgrade> popup = layer->C_LPopupUpgrade;
  for (auto _ : state) {
    state.PauseTiming();
    m.Reset();
    popup->ShowWeapon(m.weaponId, CE::AccessoryType::Muzzle, false);
    state.ResumeTiming();
    for (int i = 0; i < kPartUpgrades; ++i) {
      // The presses come faster than the tap guard allows a player, in game time.
      popup->HandleUpgradeTimeClick = -1e9f;
      popup->cashButton->onClick.Invoke();
      m.d.Settle();
      // The redraw the success effect makes three seconds later, made at once.
      popup->StopAllCoroutines();
      popup->ShowWeapon(m.weaponId, CE::AccessoryType::Muzzle, false);
    }
  }
  if (m.Level() != kPartUpgrades) state.SkipWithError("not every upgrade went through");
  popup->CloseButtonClicked();
  m.d.Settle();
}

void BM_DirectPartUpgrades(benchmark::State& state) {
  PartUpgrades& m = PartUpgrades::Get();
  for (auto _ : state) {
    state.PauseTiming();
    m.Reset();
    state.ResumeTiming();
    for (int i = 0; i < kPartUpgrades; ++i) {
      auto request = New<Korvane::API::SharedData::Models::RequestData::UpgradeWeaponRequestData>();
      request->WeaponID = m.weaponId;
      request->AccessoryType = static_cast<int32_t>(CE::AccessoryType::Muzzle);
      request->CashBy = true;
      benchmark::DoNotOptimize(m.d.Router().SocketI->UpgradeWeapon->Call(request));
    }
  }
  if (m.Level() != kPartUpgrades) state.SkipWithError("not every upgrade went through");
}

BENCHMARK(BM_PopupPartUpgrades)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DirectPartUpgrades)->Unit(benchmark::kMillisecond)->Iterations(2);
// ---- battle chests opened ------------------------------------------------------------------------

namespace RS = Korvane::API::SharedData::Models::ResponseData;
constexpr int kOpenings = 1000;
// The packaged chest that opens at once.
constexpr int32_t kFastChest = 2;

// The chest's one reward list, 50 cash, as the on-device database draws it (by position from 0),
// and no extra accessories;
// the configured list is put back after the run.
struct FastChest {
  Ref<CM::BattleChestItem> item = ConfigDataHelper::GetBattleChestItemById(kFastChest);
  Map<int32_t, List<Ref<CM::RewardItem>>> packaged;
  decltype(CM::BattleChestItem::AccessoryRewards) accessories;
  FastChest() {
    if (!item) return;
    packaged = item->Rewards;
    accessories = item->AccessoryRewards;
    item->AccessoryRewards = nullptr;
    auto cash = New<CM::RewardItem>();
    cash->RewardType = CE::RewardType::Currency;
    cash->ItemId = 2;
    cash->Quantity = cash->QuantityMin = cash->QuantityMax = 50;
    item->Rewards = NewMap<int32_t, List<Ref<CM::RewardItem>>>();
    item->Rewards->Add(0, NewList<Ref<CM::RewardItem>>({cash}));
  }
  ~FastChest() {
    if (!item) return;
    item->Rewards = packaged;
    item->AccessoryRewards = accessories;
  }
  // Slot 1 holds one chest again.
  static void Refill() {
    C_LocalDatabaseManager::NeedBattleChest()->Slot1 =
        New<CM::BattleChestInfo>(kFastChest, 1, DateTime::UtcNow(), false);
  }
};

void BM_ChestOpeningsInTheMenus(benchmark::State& state) {
  // Only one engine runs at a time: the part upgrades' menus go before these boot.
  PartUpgrades::Drop();
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  ChestScreens::Register();
  d.Boot();
  d.Settle();
  d.Command("HideAllLayer");
  d.Settle();
  FastChest chest;
  if (!chest.item) {
    state.SkipWithError("the packaged configuration has no chest that opens at once");
    return;
  }
  FastChest::Refill();
  d.Router().Show(ChestScreens::BattleChestRoute());
  d.Settle();
  Ref<E_LPopupBattleChest> slots = d.Layer<E_LPopupBattleChest>();
  if (!slots || !slots->C_LPopupBattleChest) {
    state.SkipWithError("the battle-chest slots did not open");
    return;
  }
  auto cash = [&d] { return d.Router().SocketI->GetAccount->Call()->Data->AccountInfo->Cash; };
  for (auto _ : state) {
    const int64_t before = cash();
    for (int i = 0; i < kOpenings; ++i) {
      // A chest arrives in the slot, and the slots show it as a fresh read would (the data
      // manager answers a re-read from its cache).
      FastChest::Refill();
      if (Ref<RS::GetBattleChestResponseData> shown = slots->C_LPopupBattleChest->GetChestResponseData)
        shown->Slot1 = C_LocalDatabaseManager::NeedBattleChest()->Slot1;
      d.Press("layer:E_LPopupBattleChest/Slot1/OpenNow");
      d.Settle();
      Ref<E_LPopupChestReward_New> popup = d.Layer<E_LPopupChestReward_New>();
      if (!popup || !popup->C_LPopupChestReward_New) {
        state.SkipWithError(("opening " + std::to_string(i) + " showed no reward popup").c_str());
        return;
      }
      popup->C_LPopupChestReward_New->CancelButtonClicked();
      d.Settle();
    }
    if (cash() != before + 50LL * kOpenings) {
      state.SkipWithError(("the openings credited " + std::to_string(cash() - before) + " cash, not 50 each").c_str());
      return;
    }
  }
  state.counters["openings/s"] = benchmark::Counter(kOpenings, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ChestOpeningsOnTheDatabase(benchmark::State& state) {
  MenuDriver d{MenuDriver::Options{SHOREHOLD_PACKAGED_DATA_DIR, "", ""}};
  d.Boot();
  d.Settle();
  FastChest chest;
  if (!chest.item) {
    state.SkipWithError("the packaged configuration has no chest that opens at once");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kOpenings; ++i) {
      FastChest::Refill();
      auto request = New<Korvane::API::SharedData::Models::RequestData::OpenBattleChestRequestData>();
      request->Id = kFastChest;
      request->Type = 1;
      benchmark::DoNotOptimize(C_LocalDatabaseManager::OpenBattleChest(request));
    }
  }
  state.counters["openings/s"] = benchmark::Counter(kOpenings, benchmark::Counter::kIsIterationInvariantRate);
}

// Openings a second of wall time: the aim counts what a player waits for, the disk's syncs included.
BENCHMARK(BM_ChestOpeningsInTheMenus)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChestOpeningsOnTheDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const int status = bench::RunWithRatios(
      argc, argv,
      "Item previews (aim: at most 0.33x); the hub's reload and the inventory list (aim: at most 1.5x); step "
      "count-downs (aim: at most 1.3x); the nickname filter (aim: at most 3x); part upgrades through the popup and "
      "chest openings (aim: at most 1.5x)",
      {{"50 models x 20 rounds from the pool / fresh copies made and destroyed", "BM_PooledSwitches",
        "BM_FreshSwitches"},
       {"200-weapon and 50-turret tabs reloaded / cells built straight from the account", "BM_HubReload",
        "BM_CellsFromAccount"},
       {"100 step count-downs ticked each second for an hour / a bare loop writing the same texts", "BM_StepCountdowns",
        "BM_BareCountdownTexts"},
       {"2,000 accessories and 50 tickets: the all-items list / converted and std::sort-ed", "BM_InventoryAllList",
        "BM_PlainSortedRecords"},
       {"10,000 typed 14-character nicknames: the ICU character-set filter / a hand-written character class",
        "BM_NicknameFilter", "BM_HandWrittenFilter"},
       {"1,000 cash part upgrades through the popup / straight to the data manager", "BM_PopupPartUpgrades",
        "BM_DirectPartUpgrades"},
       {"1,000 battle chests opened in the menus / by direct database calls", "BM_ChestOpeningsInTheMenus",
        "BM_ChestOpeningsOnTheDatabase"}});
  PartUpgrades::Drop();
  return status;
}
