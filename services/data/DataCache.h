#pragma once
// Reads of the data manager's cached account shared by its areas. Hold C_DataManager::StoreLock()
// while using what they return.
#include "services/data/C_DataManager.h"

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

}  // namespace services_detail
