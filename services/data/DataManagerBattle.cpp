// The battle chests and the in-battle consumables of the data manager.
#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/NotificationManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// The cached account's header, or null (hold the store lock).
Ref<CM::AccountInfo> CachedAccountInfo() {
  const auto& cache = C_DataManager::GetAccountResponseData;
  if (!cache || !cache->Data) return nullptr;
  return cache->Data->AccountInfo;
}

// The cached battle-chest record, or null (hold the store lock).
Ref<RS::GetBattleChestResponseData> CachedChests() {
  const auto& cache = C_DataManager::GetBattleChestResponseData;
  return cache ? cache->Data : nullptr;
}

// Whether an answer's record carries any slot at all: one without (an empty record) says nothing of
// the slots, as no answer does, and must not take the place of the ones held.
bool HoldsSlots(const Ref<RS::GetBattleChestResponseData>& r) {
  if (!r) return false;
  // Goes through the addresses of the slots, so no reference is copied, and stops at the first one
  // that is set. A single slot of any kind is enough for the record to count.
  for (const auto* slot : {&r->Slot1, &r->Slot2, &r->Slot3, &r->Slot4, &r->Free1, &r->Free2, &r->Free3, &r->Free4,
                           &r->Buy1, &r->Buy2, &r->Buy3, &r->Buy4, &r->Buy5})
    if (*slot) return true;
  return false;
}

// Hands the record to the notifications. Without a record, or before the notification manager
// exists, it does nothing, so callers need not test for either.
void ShowCountDown(const Ref<RS::GetBattleChestResponseData>& chests) {
  if (!chests) return;
  if (Ref<Korvane::NotificationManager> notices = Korvane::NotificationManager::Instance())
    notices->ShowBattleChestCountDown(chests);
}

}  // namespace

// ---- battle chests

RecordAnswer<RS::GetBattleChestResponseData> C_DataManager::GetBattleChest() {
  // Filled from the cache first and replaced only by an answer that is stored too, so the caller
  // gets what the cache held at that moment.
  RecordAnswer<RS::GetBattleChestResponseData> held;
  try {
    // Lets one fetch run at a time. A second caller waits here and then finds the record that the
    // first one stored, so it usually need not ask the server again. The store lock is not held
    // during the call, so other users of the cache are not blocked by it.
    std::lock_guard guard(lock_GetChest);
    DB::SendLocalData2();
    {
      std::lock_guard lock(StoreLock());
      held = GetBattleChestResponseData;
    }
    // Asks only when nothing is held, or when the held record is a local one and the device is
    // online again. A record that came from the server is returned as it is.
    if (!held || (held->IsLocal && !ConfigDataHelper::NoInternet())) {
      RecordAnswer<RS::GetBattleChestResponseData> answer = SocketI ? SocketI->GetBattleChest.Call() : nullptr;
      // An answer without the slots' record (none came, it did not read, or it holds no slot) says
      // nothing of them: the slots held stay, as for any unreadable answer.
      const bool readable = answer && HoldsSlots(answer->Data);
      // With nothing held there is nothing to protect, so even an answer without slots is stored
      // and returned; that lets the caller see a failed answer instead of null.
      if (readable || !held) {
        std::lock_guard lock(StoreLock());
        GetBattleChestResponseData = held = answer;
      }
      // Only a record from the server is written to the local copy and shown as a countdown; a
      // local answer would just be written back to where it came from.
      if (readable && !answer->IsLocal) {
        UpdateLocalBattleChestData();
        ShowCountDown(answer->Data);
      }
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  // Runs after the fetch lock is released, and also when the cached record was enough, since a
  // free chest can become ready simply by time passing. An exception above returns null and skips
  // it.
  CheckFreeBattleChest();
  return held;
}

void C_DataManager::CheckFreeBattleChest() {
  List<int32_t> freeIds = ConfigDataHelper::GetFreeBattleChest();
  // Gets its value only once the record and the ids are known to exist. The early return below
  // leaves the whole method, so the event at the end always has a value to read.
  std::optional<bool> ready;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetBattleChestResponseData> chests = CachedChests();
    if (!chests || !freeIds || freeIds->empty()) return;
    DateTime now = RequestResponeHandler::UtcNow();
    ready = false;
    for (int32_t id : *freeIds) {
      Ref<CM::BattleChestItem> item = ConfigDataHelper::GetBattleChestItemById(id);
      Ref<CM::BattleChestInfo> slot = chests->GetFreeChestById(id);
      // An id that has no configuration or no slot in the record is left out and does not count as
      // ready.
      if (!item || !slot) continue;
      // GetTime is the start of the refill, and the configured lifetime is added to it as seconds:
      // a start at 10:00:00 with a value of 3600 is ready at 11:00:00, that moment included. One
      // ready chest is enough, so the loop ends there.
      if ((slot->GetTime.AddSeconds(item->LifeTimeHour) - now).TotalSeconds() <= 0) {
        ready = true;
        break;
      }
    }
  }
  if (SocketO) SocketO->OnFreeChestChanged.Publish(*ready);
}

RecordAnswer<RS::BuyBattleChestResponseData> C_DataManager::BuyBattleChest(Ref<RQ::BuyBattleChestRequestData> req) {
  return Request(
      {.lock = ApplyLock::Own, .record = true},
      [&] { return BuyBattleChestResponseData = SocketI ? SocketI->BuyBattleChest.Call(req) : nullptr; },
      [&](const auto&) {
        if (!req) return;
        int64_t gold = 0, cash = 0;
        {
          std::lock_guard lock(StoreLock());
          Ref<RS::GetBattleChestResponseData> chests = CachedChests();
          if (!chests) return;
          Ref<CM::BattleChestInfo> slot = chests->GetChestByType(req->Type);
          // Only a cash purchase uses up one of the slot's units. This happens before the price is
          // looked at, so it stands even when one of the returns below ends the method.
          if (slot && slot->Amount >= 1 && req->CashBuy) slot->Amount -= 1;
          Ref<CM::AccountInfo> info = CachedAccountInfo();
          Ref<CM::BattleChestItem> item = ConfigDataHelper::GetBattleChestItemById(req->Id);
          if (!info || !item) return;
          int64_t price = req->CashBuy ? item->CashPrice : item->GoldPrice;
          // A reference to the chosen balance, so the subtraction below changes the cached account
          // itself.
          int64_t& balance = req->CashBuy ? info->Cash : info->Gold;
          // A price below 1 or above the balance changes no balance and publishes no event. With
          // 300 gold, a price of 80 leaves 220, while a price of 301 leaves 300.
          if (price < 1 || balance < price) return;
          balance -= price;
          gold = info->Gold;
          cash = info->Cash;
        }
        if (SocketO) SocketO->OnCurrencyChanged.Publish(gold, cash);
      });
}

RecordAnswer<RS::ReduceTimeBattleChestResponseData> C_DataManager::ReduceTimeBattleChest(
    Ref<RQ::ReduceTimeBattleChestRequestData> req) {
  return Request(
      {ApplyLock::Own},
      [&] { return ReduceTimeBattleChestResponseData = SocketI ? SocketI->ReduceTimeBattleChest.Call(req) : nullptr; },
      [&](const auto& answer) {
        bool paid = false;
        int64_t gold = 0, cash = 0;
        {
          std::lock_guard lock(StoreLock());
          Ref<RS::GetBattleChestResponseData> chests = CachedChests();
          if (req && chests) {
            const Ref<RS::ReduceTimeBattleChestResponseData>& data = answer->Data;
            Ref<CM::BattleChestInfo> slot = chests->GetChestByType(req->Type);
            if (slot && data) {
              slot->GetTime = data->Gettime;
              // The chest counts as opened when the answer brings contents: accessories for a
              // battle chest, or quantity rewards for a chest of any type. An answer with just a
              // new time only shortens the wait, so the slot keeps its unit.
              bool opened = (RS::GetBattleChestResponseData::IsBattleChest(req->Type) && data->Accessories &&
                             !data->Accessories->empty()) ||
                            (data->QuantityReward && !data->QuantityReward->empty());
              if (opened) slot->Amount -= 1;
            }
            // The speed-up's price is the battle-chest configuration's, as the server and the
            // on-device database charge it: nothing for a video or a chest that opens at once.
            Ref<CM::AccountInfo> info = CachedAccountInfo();
            const int64_t price = req->AdBuy || ConfigDataHelper::IsFastOpenChest(req->Id)
                                      ? 0
                                      : static_cast<int64_t>(ConfigDataHelper::GetGoldReduceBattleChest());
            // A price above the cached gold is not charged, so the balance cannot drop below 0
            // here. The balances are copied under the lock for the event that follows outside it.
            if (info && price > 0 && price <= info->Gold) {
              info->Gold -= price;
              paid = true;
              gold = info->Gold;
              cash = info->Cash;
            }
          }
        }
        if (paid && SocketO) SocketO->OnCurrencyChanged.Publish(gold, cash);
        // While ad removal leaves free ad rewards, a speed-up "by video" is granted without one,
        // and spends one, as the other ad grants do: the count goes down and the server hears of
        // it. A speed-up paid with gold shows no video and spends none.
        if (req && req->AdBuy) AdRewardFree();
      });
}

RecordAnswer<RS::OpenBattleChestResponseData> C_DataManager::OpenBattleChest(Ref<RQ::OpenBattleChestRequestData> req) {
  return Request(
      {ApplyLock::Own},
      [&] {
        if (req) req->NoUpdateStep = ConfigDataHelper::IsMaxChestTutorialStep();
        auto answer = SocketI ? SocketI->OpenBattleChest.Call(req) : nullptr;
        // The gold spend is checked against the cached gold before the answer is applied, so a
        // refused answer takes neither gold nor a chest. The lock is taken only after the call has
        // returned.
        if (answer && answer->Data) {
          std::lock_guard lock(StoreLock());
          answer = ImpossibleAsFailed(answer, ImpossibleSpend(answer->Data->GoldSpend, CachedBalance(false), "gold"));
        }
        return OpenBattleChestResponseData = answer;
      },
      [&](const auto& answer) {
        if (!req) return;
        bool spent = false, freeChest = false;
        int64_t gold = 0, cash = 0;
        Ref<RS::GetBattleChestResponseData> chests;
        {
          std::lock_guard lock(StoreLock());
          Ref<CM::AccountInfo> info = CachedAccountInfo();
          if (info && answer->Data && answer->Data->GoldSpend != 0) {
            info->Gold -= answer->Data->GoldSpend;
            spent = true;
            gold = info->Gold;
            cash = info->Cash;
          }
          chests = CachedChests();
          Ref<CM::BattleChestInfo> slot = chests ? chests->GetChestByType(req->Type) : nullptr;
          // Without a slot there is nothing to refresh, so the record is dropped to skip the chest
          // steps below. Gold already taken above is still announced.
          if (!slot) {
            chests = nullptr;
          } else {
            // Only battle chests are counted down, and not below 0. A free chest is not used up;
            // its refill starts anew instead.
            if (slot->Amount > 0 && RS::GetBattleChestResponseData::IsBattleChest(req->Type)) slot->Amount -= 1;
            if (RS::GetBattleChestResponseData::IsFreeChest(req->Type)) {
              slot->GetTime = RequestResponeHandler::UtcNow();
              freeChest = true;
            }
          }
        }
        if (spent && SocketO) SocketO->OnCurrencyChanged.Publish(gold, cash);
        if (!chests) return;
        if (freeChest) {
          // Must follow the new GetTime set above, as it works out from that time whether some
          // free chest is still ready.
          CheckFreeBattleChest();
          // The refill start lives only on this device until the record is fetched again.
          UpdateLocalBattleChestData();
        }
        ShowCountDown(chests);
      });
}

RecordAnswer<RS::StartCountdownBattleChestResponseData> C_DataManager::StartCooldownBattleChest(
    Ref<RQ::StartCountdownBattleChestRequestData> req) {
  return Request(
      {ApplyLock::Own},
      [&] {
        return StartCountdownBattleChestResponseData = SocketI ? SocketI->StartCooldownBattleChest.Call(req) : nullptr;
      },
      [&](const auto& answer) {
        if (!req || !answer->Data) return;
        Ref<RS::GetBattleChestResponseData> chests;
        {
          std::lock_guard lock(StoreLock());
          chests = CachedChests();
          Ref<CM::BattleChestInfo> slot = chests ? chests->GetChestByType(req->Type) : nullptr;
          // A countdown needs a battle chest with at least one unit left. In all other cases the
          // cached slot stays as it is and no countdown is shown.
          if (!slot || slot->Amount <= 0 || !RS::GetBattleChestResponseData::IsBattleChest(req->Type)) return;
          slot->IsOpen = true;
          // The start time comes from the answer and not from the device's clock, so the countdown
          // follows the server's time.
          slot->GetTime = answer->Data->Gettime;
        }
        ShowCountDown(chests);
      });
}

Ref<CM::BattleChestInfo> C_DataManager::GetBattleChestInfo(int32_t battleChestId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetBattleChestResponseData> chests = CachedChests();
  if (!chests) return nullptr;
  // The id decides which group of slots is searched. An id that is neither a free nor a buyable
  // chest gives null, as does a missing record. The result is the cached slot itself, so changing
  // it changes the cache.
  if (ConfigDataHelper::IsFreeBattleChest(battleChestId)) return chests->GetFreeChestById(battleChestId);
  if (ConfigDataHelper::IsBuyBattleChest(battleChestId)) return chests->GetBuyChestInfoById(battleChestId);
  return nullptr;
}

// ---- in-battle consumables

RecordAnswer<RS::UseBoosterResponseData> C_DataManager::UseBooster(CE::BoosterType boosterType) {
  // The in-battle calls go through C_ApiManager and not through the socket. The amount passed on
  // is a change, not a total: using a booster passes -1, and adding some passes the number added.
  return Request(
      {ApplyLock::Own}, [&] { return C_ApiManager::UseBooster(boosterType); },
      [&](const auto&) {
        StaticUpdateBoosterInfo(New<CM::BoosterInfo>(boosterType, -1, CE::BoosterState::Equipped), 2);
      });
}

RecordAnswer<RS::AddBoosterResponseData> C_DataManager::AddBooster(Ref<RQ::AddBoosterRequestData> reqData) {
  return Request(
      {ApplyLock::Own}, [&] { return C_ApiManager::AddBooster(reqData); },
      [&](const auto&) {
        if (!reqData) return;
        StaticUpdateBoosterInfo(New<CM::BoosterInfo>(reqData->BoosterType, reqData->Amount, CE::BoosterState::Equipped),
                                2);
      });
}

RecordAnswer<RS::AddTicketResponseData> C_DataManager::AddTicket(int32_t ticketId, int32_t amount, bool isPve) {
  return Request(
      {ApplyLock::Own}, [&] { return C_ApiManager::AddTicket(ticketId, amount, isPve); },
      [&](const auto&) {
        StaticUpdateTicketInfo(New<CM::TicketInfo>(ticketId, amount, CE::TicketState::None, false), 2);
      });
}

RecordAnswer<RS::UseAmmoResponseData> C_DataManager::UseAmmo(int32_t weaponId, int32_t ammoType) {
  // Sends the shot first and then takes one round off the cached count.
  return Request(
      {ApplyLock::Own}, [&] { return C_ApiManager::UseAmmo(weaponId, ammoType); },
      [&](const auto&) { UpdateWeaponAmmo(weaponId, ammoType, -1); });
}

RecordAnswer<RS::AddAmmoResponseData> C_DataManager::AddAmmo(int32_t weaponId, int32_t ammoType, int32_t amount,
                                                             bool isPve) {
  return Request(
      {ApplyLock::Own}, [&] { return C_ApiManager::AddAmmo(weaponId, ammoType, amount, isPve); },
      [&](const auto&) { UpdateWeaponAmmo(weaponId, ammoType, amount); });
}

void C_DataManager::UpdateWeaponAmmo(int32_t weaponId, int32_t ammoType, int32_t amount) {
  // Takes the lock itself, so callers must not rely on holding it for them. No event is published
  // for a changed count.
  std::lock_guard lock(StoreLock());
  const auto& cache = GetAccountResponseData;
  if (!cache || !cache->Data || !cache->Data->WeaponInfos) return;
  for (const Ref<CM::WeaponInfo>& w : *cache->Data->WeaponInfos) {
    if (!w || w->WeaponID != weaponId) continue;
    // Find gives a pointer into the weapon's map, so the sum below is written to the cache. A kind
    // of ammunition that the map does not hold is not added to it, also when rounds are gained.
    int32_t* count = w->AmmoAmount ? w->AmmoAmount->Find(ammoType) : nullptr;
    // Using ammunition stops at 0: a count of 5 with -1 becomes 4, while a count of 0 stays 0.
    if (!count || (amount < 0 && *count <= 0)) return;
    *count += amount;
    return;
  }
}

// ---- the live record's battle reports

namespace {

// Passes what the live player record reports during a battle on to the data manager's requests. It
// holds no state, so one object serves for the whole run, and the player record needs to know only
// the interface.
class DataManagerBattleReports final : public ExtendedPlayerData::BattleReports {
 public:
  std::optional<bool> UseBooster(CE::BoosterType booster) override {
    auto answer = C_DataManager::UseBooster(booster);
    // No value means that the request brought no data, which the caller can tell apart from a
    // false quest notice.
    if (!answer || !answer->Data) return std::nullopt;
    return answer->Data->QuestNtf;
  }
  void AddBooster(Ref<RQ::AddBoosterRequestData> reqData) override { C_DataManager::AddBooster(reqData); }
  void AddAmmo(int32_t weaponId, int32_t ammoType, int32_t amount, bool isPve) override {
    C_DataManager::AddAmmo(weaponId, ammoType, amount, isPve);
  }
  void UseAmmo(int32_t weaponId, int32_t ammoType) override { C_DataManager::UseAmmo(weaponId, ammoType); }
  void AddTicket(int32_t ticketId, int32_t amount, bool isPve) override {
    C_DataManager::AddTicket(ticketId, amount, isPve);
  }
};

}  // namespace

void C_DataManager::InstallBattleReports() {
  // Installs the reports once; a later call keeps the object already in place, whichever one it
  // is.
  if (!ExtendedPlayerData::Reports) ExtendedPlayerData::Reports = std::make_shared<DataManagerBattleReports>();
}
