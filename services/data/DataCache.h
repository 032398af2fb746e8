#pragma once
// Reads of the data manager's cached account shared by its areas. Hold C_DataManager::StoreLock()
// while using what they return.
#include <string>
#include <type_traits>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/SubscriptionBonus.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace services_detail {

// The cached account body, or null before an account is loaded.
inline Ref<RS::GetAccountResponseData> CachedAccount() {
  const auto& cache = C_DataManager::GetAccountResponseData;
  return cache ? cache->Data : nullptr;
}

// The cached account's own record, or null.
inline Ref<CM::AccountInfo> CachedInfo() {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  return account ? account->AccountInfo : nullptr;
}

inline bool IsOk(const auto& answer) { return answer && answer->ReturnCode == ReturnCode::OK; }

// The energy read of the menu and of the battle scenes, which differ only in how the request goes
// out and in who is shown the amount (`show` runs under the store). The answer is fetched when
// nothing is cached or when forced and kept whatever its code; one with data is shown and saved
// unless it came from the device.
template <class Fetch, class Show>
RecordAnswer<RS::GetEnergyResponseData> KeepEnergy(bool forceCall, Fetch fetch, Show show) {
  C_LocalDatabaseManager::SendLocalData2();
  bool fetching;
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    fetching = !C_DataManager::GetEnergyResponseData || forceCall;
  }
  if (fetching) {
    auto answer = fetch();
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::GetEnergyResponseData = answer;
  }
  RecordAnswer<RS::GetEnergyResponseData> cache;
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    cache = C_DataManager::GetEnergyResponseData;
    if (!cache || !cache->Data) return cache;
    show(cache->Data);
  }
  if (!cache->IsLocal) C_DataManager::UpdateLocalEnergyData();
  return cache;
}

// The apply lines of the energy granted for an ad (under the store lock): the cached energy takes
// the answer's amount and one ad grant less, and is shown (`show`). False when the energy is not
// configured or not cached: nothing to save then.
template <class Show>
bool TakeFreeEnergy(const RecordAnswer<RS::AdRewardFreeEnergyResponseData>& answer, Show show) {
  const auto& cached = C_DataManager::GetEnergyResponseData;
  if (!ConfigDataHelper::GetEnergyConfig() || !cached || !cached->Data || !answer->Data) return false;
  const Ref<RS::GetEnergyResponseData>& energy = cached->Data;
  energy->Amount = answer->Data->Amount;
  energy->AdRemain -= 1;
  show(energy);
  return true;
}

// The apply lines of an energy purchase (under the store lock): the cached energy takes the
// answer's amount and is shown (`show`), and the configured gold is paid through `pay(gold)`.
// False when the energy is not configured: nothing to save then.
template <class Show, class Pay>
bool TakeBoughtEnergy(const RecordAnswer<RS::BuyEnergyResponseData>& answer, Show show, Pay pay) {
  Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
  if (!config) return false;
  const auto& cached = C_DataManager::GetEnergyResponseData;
  if (cached && cached->Data && answer->Data) {
    cached->Data->Amount = answer->Data->Amount;
    show(cached->Data);
  }
  pay(config->Gold);
  return true;
}

// An OK purchase answer whose record cannot be what the purchase did, as a failed copy (`why` says
// what is wrong; "" keeps the answer): the request's apply lines never see it, so it charges and
// grants nothing, as an answer without its record does.
template <class A>
A ImpossibleAsFailed(const A& answer, const std::string& why) {
  if (why.empty() || !answer || answer->ReturnCode != ReturnCode::OK) return answer;
  auto failed = New<std::decay_t<decltype(*answer)>>(*answer);
  failed->ReturnCode = ReturnCode::InternalServerError;
  failed->Message = Str(why);
  return failed;
}

// Why an answer's spend of a currency cannot be what the call did: below 0 (a spend that pays the
// player) or above the balance the account holds. "" when it can.
inline std::string ImpossibleSpend(int64_t spend, int64_t balance, const char* currency) {
  if (spend < 0) return std::string("the answer spends ") + std::to_string(spend) + " " + currency;
  if (spend > balance)
    return std::string("the answer spends ") + std::to_string(spend) + " " + currency + ", more than the " +
           std::to_string(balance) + " the account holds";
  return std::string();
}

// Why an answer's grant of a currency cannot be one: below 0 (a grant that takes). "" when it can.
inline std::string ImpossibleGrant(int64_t grant, const char* currency) {
  return grant < 0 ? std::string("the answer grants ") + std::to_string(grant) + " " + currency : std::string();
}

// Why a list of rewards cannot be a grant: a currency reward below 0. "" when it can.
inline std::string ImpossibleRewards(const List<Ref<CM::RewardItem>>& rewards) {
  if (!rewards) return std::string();
  for (const Ref<CM::RewardItem>& r : *rewards)
    if (r && (r->RewardType == CE::RewardType::Currency || r->RewardType == CE::RewardType::Scale) && r->Quantity < 0)
      return ImpossibleGrant(r->Quantity, r->ItemId == static_cast<int32_t>(CE::CurrencyId::Cash) ? "cash" : "gold");
  return std::string();
}

// The cached balance of a currency (0 before an account is loaded); hold the store lock.
inline int64_t CachedBalance(bool cash) {
  Ref<CM::AccountInfo> info = CachedInfo();
  return info ? (cash ? info->Cash : info->Gold) : 0;
}

// An energy purchase answer whose energy lies outside 0 to the configured maximum plus the
// player's bonus to the cap (what the subscriptions add to it), failed.
inline RecordAnswer<RS::BuyEnergyResponseData> PossibleEnergy(const RecordAnswer<RS::BuyEnergyResponseData>& answer) {
  if (!answer || !answer->Data) return answer;
  const int32_t amount = answer->Data->Amount;
  Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
  int64_t cap = 0;
  if (config) {
    // The bonus is rewritten under the store when the subscriptions are read again.
    std::lock_guard lock(C_DataManager::StoreLock());
    cap = EnergyCap(config, Config::PlayerData ? Config::PlayerData->MoreEnery : 0);
  }
  if (amount >= 0 && (!config || amount <= cap)) return answer;
  return ImpossibleAsFailed(answer, "the answer's energy " + std::to_string(amount) + " is outside 0 to " +
                                        (config ? std::to_string(cap) : std::string("the maximum")));
}

}  // namespace services_detail
