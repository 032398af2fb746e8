#pragma once
// Reads of the data manager's cached account shared by its areas. Hold C_DataManager::StoreLock()
// while using what they return.
#include "config/helper/ConfigDataHelper.h"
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

// An answer to the energy granted for an ad, kept; when OK, the cached energy takes its amount and
// one ad grant less, is shown (`show` runs under the store) and saved unless the answer came from
// the device. Says whether the answer was OK: the caller then claims its free ad.
template <class Show>
bool TakeFreeEnergy(const RecordAnswer<RS::AdRewardFreeEnergyResponseData>& answer, Show show) {
  bool save = false;
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::AdRewardFreeEnergyResponseData = answer;
    if (!IsOk(answer)) return false;
    const auto& cached = C_DataManager::GetEnergyResponseData;
    if (ConfigDataHelper::GetEnergyConfig() && cached && cached->Data && answer->Data) {
      const Ref<RS::GetEnergyResponseData>& energy = cached->Data;
      energy->Amount = answer->Data->Amount;
      energy->AdRemain -= 1;
      show(energy);
      save = !answer->IsLocal;
    }
  }
  if (save) C_DataManager::UpdateLocalEnergyData();
  return true;
}

// An answer to an energy purchase, kept; when OK (and the energy is configured), the cached energy
// takes its amount and is shown, the configured gold is paid through `pay(gold)` (both run under
// the store), and the energy and the account are saved unless the answer came from the device.
template <class Show, class Pay>
void TakeBoughtEnergy(const RecordAnswer<RS::BuyEnergyResponseData>& answer, Show show, Pay pay) {
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::BuyEnergyResponseData = answer;
    Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
    if (!IsOk(answer) || !config) return;
    const auto& cached = C_DataManager::GetEnergyResponseData;
    if (cached && cached->Data && answer->Data) {
      cached->Data->Amount = answer->Data->Amount;
      show(cached->Data);
    }
    pay(config->Gold);
  }
  if (!answer->IsLocal) {
    C_DataManager::UpdateLocalEnergyData();
    C_DataManager::UpdateLocalUserData();
  }
}

}  // namespace services_detail
