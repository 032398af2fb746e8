// The record files whose default and load repair follow their feature's rules: energy (the
// refill), the daily gift (the day roll) and the battle chests (the slots).
#include <cmath>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/SubscriptionBonus.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {
// Compares the calendar parts only, so 23:59 and 00:01 two minutes later count as different days.
bool SameDate(const DateTime& a, const DateTime& b) {
  return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}
}  // namespace

// ---- energy (Data1)

void C_LocalDatabaseManager::SetDefaultEnergyData() {
  std::lock_guard lock(StoreLock());
  auto record = New<RS::GetEnergyResponseData>();
  record->LastTimeGetEnergy = DateTime::UtcNow();
  // The record goes into the cache before the configuration is read. Without a configuration the
  // method stops with a cached record that has only its time set, and no default is written.
  GetEnergyResponseData = record;
  Ref<CM::EnergyConfig> config = ConfigOrNull(&ConfigDataHelper::GetEnergyConfig);
  if (!config) return;
  record->Amount = config->Max;
  record->AdRemain = config->AdMax;
  WriteDefaultRecord(kEnergyFile, GetEnergyResponseData, record, "");
}

// Credits one energy for each full config->Time seconds since LastTimeGetEnergy. With a Time of
// 300 and 1000 seconds passed, n is 3: Amount rises by 3 and the stamp moves on by 900 seconds, so
// the other 100 count towards the next point.
void C_LocalDatabaseManager::HandleLastTimeGetEnergy() {
  std::lock_guard lock(StoreLock());
  Ref<CM::EnergyConfig> config = ConfigOrNull(&ConfigDataHelper::GetEnergyConfig);
  Ref<RS::GetEnergyResponseData> energy = GetEnergyResponseData;
  if (!config || !energy) return;
  DateTime now = DateTime::UtcNow();
  // This has to come before the stamp is moved below, because the old stamp is what shows that the
  // day has changed.
  if (!SameDate(energy->LastTimeGetEnergy, now)) energy->AdRemain = config->AdMax;
  double seconds = std::trunc((now - energy->LastTimeGetEnergy).TotalSeconds());
  // The wait must be longer than one period: with a Time of 300, 300 seconds return here and 301
  // go on. A clock set back gives negative seconds and returns here too.
  if (static_cast<double>(config->Time) >= seconds) return;
  // Keeps a Time of zero, which passes the test above, out of the division below.
  if (config->Time <= 0) return;
  int64_t n = static_cast<int64_t>(seconds) / config->Time;
  if (n < 1) return;
  // The refill fills up to the cap with the player's subscription bonus, as the screens count it.
  const int64_t cap = EnergyCap(config, NeedAccount());
  if (energy->Amount < cap) {
    // The sum is made in 64 bits so that a very long absence cannot overflow before it is cut to
    // the cap.
    int64_t amount = static_cast<int64_t>(energy->Amount) + n;
    // With a cap of 30 and an Amount of 28, n = 5 gives 33: it is cut to 30 and the spare time is
    // dropped. n = 2 lands exactly on 30 and takes the other branch, which keeps the remainder.
    if (amount > cap) {
      energy->Amount = static_cast<int32_t>(cap);
      energy->LastTimeGetEnergy = now;
    } else {
      energy->Amount = static_cast<int32_t>(amount);
      energy->LastTimeGetEnergy = energy->LastTimeGetEnergy.AddSeconds(static_cast<double>(n * config->Time));
    }
  } else {
    // An Amount above the cap, as an energy reward can leave it, is not cut down. The stamp still
    // moves to now, so time spent full earns nothing later.
    energy->LastTimeGetEnergy = now;
  }
  SaveEnergyData(energy, false);
}

// ---- daily gift (Data6)

void C_LocalDatabaseManager::SetDefaultDailyGiftData() {
  std::lock_guard lock(StoreLock());
  auto record = New<RS::GetDailyGiftResponseData>();
  record->Current = 0;
  record->Max = -1;
  record->Claim = false;
  // With today's date and no claim, a fresh record passes through RollDailyGift unchanged on the
  // same day.
  record->LastDate = DateTime::UtcNow().Date();
  WriteDefaultRecord(kDailyGiftFile, GetDailyGiftResponseData, record, "");
}

namespace {
// The first read on a later day moves the cycle on by one step when the last gift was claimed.
void RollDailyGift() {
  Ref<RS::GetDailyGiftResponseData> gift = DB::GetDailyGiftResponseData;
  DateTime utcNow = DateTime::UtcNow();
  if (SameDate(gift->LastDate, utcNow)) return;
  double days = std::trunc((DateTime::Now().Date() - gift->LastDate.Date()).TotalSeconds() / 86400.0);
  // A LastDate that lies ahead gives a count of zero or less, and the record stays as it is.
  if (days < 1) return;
  // Missed days are not counted: a gift claimed on the 1st and next read on the 5th moves Current
  // by one. An unclaimed gift keeps its place.
  if (gift->Claim) gift->Current += 1;
  gift->Claim = false;
  gift->LastDate = utcNow.Date();
  DB::SaveDailyGiftData(gift, false);
}
}  // namespace

void C_LocalDatabaseManager::LoadDailyGiftData() {
  std::lock_guard lock(StoreLock());
  // RollDailyGift uses the cached gift without a null check, so it may run only once a record is
  // in the cache.
  LoadRecordFile(kDailyGiftFile, GetDailyGiftResponseData, &SetDefaultDailyGiftData, &RollDailyGift);
}

// ---- battle chests (Data8)

namespace {
// Each call makes its own object, so filling one slot cannot change another.
Ref<CM::BattleChestInfo> EmptySlot() {
  auto slot = New<CM::BattleChestInfo>();
  slot->GetTime = RequestResponeHandler::UtcNow();
  return slot;
}

// Only the four slots are filled in. The Buy and Free entries may stay null after a load, so
// readers must allow for that.
void RepairBattleChests() {
  auto& c = DB::GetBattleChestResponseData;
  for (Ref<CM::BattleChestInfo>* slot : {&c->Slot1, &c->Slot2, &c->Slot3, &c->Slot4})
    if (!*slot) *slot = EmptySlot();
}
}  // namespace

void C_LocalDatabaseManager::SetDefaultBattleChestData() {
  std::lock_guard lock(StoreLock());
  auto record = New<RS::GetBattleChestResponseData>();
  GetBattleChestResponseData = record;
  record->Slot1 = EmptySlot();
  record->Slot2 = EmptySlot();
  record->Slot3 = EmptySlot();
  record->Slot4 = EmptySlot();
  DateTime now = DateTime::UtcNow();
  Ref<CM::BattleChestInfo>* buy[] = {&record->Buy1, &record->Buy2, &record->Buy3, &record->Buy4, &record->Buy5};
  if (List<int32_t> shop = ConfigOrNull(&ConfigDataHelper::GetShopBattleChest)) {
    // The bound of 5 matches the buy array, so further shop ids are ignored.
    for (size_t i = 0; i < shop->size() && i < 5; ++i) {
      Ref<CM::BattleChestItem> item =
          ConfigOrNull([&] { return ConfigDataHelper::GetBattleChestItemById((*shop)[i]); });
      // A skipped id leaves its own entry null and does not shift the rest: if the second id is
      // unknown, Buy2 stays null and the third id still goes to Buy3.
      if (!item) continue;
      auto info = New<CM::BattleChestInfo>();
      info->Id = item->Id;
      info->Amount = item->CashTimeLimit;
      info->GetTime = now;
      info->IsOpen = true;
      *buy[i] = info;
    }
  }
  Ref<CM::BattleChestInfo>* free[] = {&record->Free1, &record->Free2, &record->Free3, &record->Free4};
  if (List<int32_t> frees = ConfigOrNull(&ConfigDataHelper::GetFreeBattleChest)) {
    // Same position rule as for the shop, with four entries. Amount is not set for these.
    for (size_t i = 0; i < frees->size() && i < 4; ++i) {
      Ref<CM::BattleChestItem> item =
          ConfigOrNull([&] { return ConfigDataHelper::GetBattleChestItemById((*frees)[i]); });
      if (!item) continue;
      auto info = New<CM::BattleChestInfo>();
      info->Id = item->Id;
      info->GetTime = now;
      info->IsOpen = true;
      *free[i] = info;
    }
  }
  WriteDefaultRecord(kBattleChestFile, GetBattleChestResponseData, record, "");
}

void C_LocalDatabaseManager::LoadBattleChestData() {
  std::lock_guard lock(StoreLock());
  LoadRecordFile(kBattleChestFile, GetBattleChestResponseData, &SetDefaultBattleChestData, &RepairBattleChests);
}
