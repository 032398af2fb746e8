#pragma once
// Turrets and supporters level up by the same rules; what differs between the two kinds is
// gathered here so that the level, chance and ad operations are written once.
#include <cstdint>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"

namespace services_detail {

struct TurretKind {
  using Item = CM::Turret;
  using Record = CM::TurretInfo;
  // A turret must be owned; a supporter is created on its first upgrade.
  static constexpr bool kCreatesRecord = false;
  static Ref<Item> Config(int32_t id) { return ConfigDataHelper::GetTurretById(id); }
  static Ref<Record> Find(const Ref<RS::GetAccountResponseData>& account, int32_t id) {
    return FindTurret(account, id);
  }
  static int32_t GoldStep(const Ref<Item>& item, int32_t k, int32_t c) {
    return ConfigDataHelper::GetTurretGoldUpgrade(item, k, c, 1);
  }
  static int32_t CashStep(const Ref<Item>& item, int32_t k, int32_t c) {
    return ConfigDataHelper::GetTurretCashUpgrade(item, k, c, 1);
  }
  static Ref<Record> Copy(const Ref<Record>& r) { return CopyTurret(r); }
  // A new level clears the ads owed and the bonus.
  static void OnNewLevel(Record& r) {
    r.Ad = 0;
    r.Rate = 0;
  }
  // Finishing a level upgrade now: paid unless an ad was watched; an ad ends it by Time1Video.
  static bool FinishPays(bool flag) { return !flag; }
  static bool FinishByVideo(bool flag) { return flag; }
  // The effective level that decides the steps already paid, and whether a paid step must carry
  // its UpgradeInfo.
  static DateTime PaidClock() { return DateTime::UtcNow(); }
  static constexpr bool kPaidStepNeedsInfo = true;
};

struct SupporterKind {
  using Item = CM::Supporter;
  using Record = CM::SupporterInfo;
  static constexpr bool kCreatesRecord = true;
  static Ref<Item> Config(int32_t id) { return ConfigDataHelper::GetSupporterById(id); }
  static Ref<Record> Find(const Ref<RS::GetAccountResponseData>& account, int32_t id) {
    return FindSupporter(account, id);
  }
  static int32_t GoldStep(const Ref<Item>& item, int32_t k, int32_t c) {
    return ConfigDataHelper::GetSupporterGoldUpgrade(item, k, c, 1);
  }
  static int32_t CashStep(const Ref<Item>& item, int32_t k, int32_t c) {
    return ConfigDataHelper::GetSupporterCashUpgrade(item, k, c, 1);
  }
  static Ref<Record> Copy(const Ref<Record>& r) { return CopySupporter(r); }
  static void OnNewLevel(Record& r) { r.Rate = 0; }
  // Finishing a supporter's level upgrade: gold pays when asked to, and then the upgrade ends by
  // Time1Video; without gold it ends at once for free.
  static bool FinishPays(bool goldBy) { return goldBy; }
  static bool FinishByVideo(bool goldBy) { return goldBy; }
  static DateTime PaidClock() { return RequestResponeHandler::UtcNow(); }
  static constexpr bool kPaidStepNeedsInfo = false;
};

// The stored record of the item, or (for a kind that creates one) a new record at level 0 that
// the caller appends only when the call goes ahead; created tells which. A refused call is not
// queued, so the server never makes that record: one kept here would stay on the device alone
// and differ from the server's account after the next replay.
template <class Kind>
Ref<typename Kind::Record> RecordOrNew(const Ref<RS::GetAccountResponseData>& account, int32_t id, bool& created) {
  created = false;
  if (Ref<typename Kind::Record> found = Kind::Find(account, id)) return found;
  if constexpr (Kind::kCreatesRecord) {
    created = true;
    auto record = New<typename Kind::Record>();
    record->Id = id;
    record->Level = 0;
    record->Rate = 0;
    return record;
  } else {
    return nullptr;
  }
}

// Appends a record made by RecordOrNew to the account.
inline void KeepNewRecord(const Ref<RS::GetAccountResponseData>& account, const Ref<CM::SupporterInfo>& record) {
  if (!account->SupporterInfos) account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
  account->SupporterInfos->push_back(record);
}
inline void KeepNewRecord(const Ref<RS::GetAccountResponseData>&, const Ref<CM::TurretInfo>&) {}

// The UpgradeInfo of element k of an item's level table, or null.
template <class Item>
Ref<CM::UpgradeInfo> LevelStep(const Ref<Item>& item, int32_t k) {
  if (!item || !item->UpgradeInfos || k < 0 || k >= static_cast<int32_t>(item->UpgradeInfos->size())) return nullptr;
  const auto& step = (*item->UpgradeInfos)[k];
  return step ? step->UpgradeInfo : nullptr;
}

template <class Item>
int32_t LevelCount(const Ref<Item>& item) {
  return item && item->UpgradeInfos ? static_cast<int32_t>(item->UpgradeInfos->size()) : 0;
}

}  // namespace services_detail
