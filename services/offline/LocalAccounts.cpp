// The device's one account: the default account of a fresh device, the never-registered check,
// the two offline account reads and the owned-weapon record built from a template.
#include <exception>
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"

using namespace services_detail;

// Loads, creates and hands out the account held in the GetAccountResponseData member and stored in
// the user file, with the store lock held by every method except CreateWeapon. A user file that is
// absent, empty of a record or unreadable leads to SetDefaultUserData, which builds an account
// from the configuration, using CreateWeapon for its weapons, and writes it out. The new-account
// check then answers false; it answers true only for a record read from the file whose AccountID
// is empty. The two reads answer with new objects instead of the shared record.
bool C_LocalDatabaseManager::isNewAccount() {
  std::lock_guard lock(StoreLock());
  if (!DataFiles::Exists(kUserFile)) {
    SetDefaultUserData();
    return false;
  }
  try {
    Ref<RS::GetAccountResponseData> account = ReadRecord<RS::GetAccountResponseData>(kUserFile);
    GetAccountResponseData = account;
    if (!account) {
      SetDefaultUserData();
      return false;
    }
    return account->AccountInfo && account->AccountInfo->AccountID.IsNullOrEmpty();
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    // The unreadable file has to be moved before the defaults are written, since they go to the
    // same file name.
    MoveAside(kUserFile);
    SetDefaultUserData();
    return false;
  }
}

void C_LocalDatabaseManager::SetDefaultUserData() {
  // isNewAccount already holds this lock when it calls here, so the lock must allow the same
  // thread to take it again.
  std::lock_guard lock(StoreLock());
  Ref<CM::PlayerDefaultConfig> config = ConfigOrNull(&ConfigDataHelper::GetPlayerDefaultConfigWithBool);
  auto account = New<RS::GetAccountResponseData>();
  auto info = New<CM::AccountInfo>();
  account->AccountInfo = info;
  info->NickName = "RT_No1";
  info->Region = "";
  info->Rank = New<CM::Rank>(-1, -1, -1, 1000);
  DateTime now = DateTime::UtcNow();
  info->LastTimeGetAdFreeCrate = now;
  info->LastTimeGetAdFreeGold = now;
  info->FreeAdGoldRemain = 5;
  // These lists exist even when there is no configuration, so an account built without one has
  // empty lists, not null ones.
  account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
  account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
  // The member and the local variable refer to the same object, so everything filled in below
  // shows through both. The lock covers the time it is half filled.
  GetAccountResponseData = account;
  if (config) {
    info->Level = config->Level;
    info->TutStep = config->TutStep;
    if (config->Currencies) {
      for (const Ref<CM::Currency>& currency : *config->Currencies) {
        if (!currency) continue;
        // Amounts are added up, so two Gold entries of 100 and 50 give 150. Currencies other than
        // Gold and Cash are ignored.
        if (currency->CurrencyId == CE::CurrencyId::Gold) info->Gold += currency->Quantity;
        if (currency->CurrencyId == CE::CurrencyId::Cash) info->Cash += currency->Quantity;
      }
    }
    if (config->WeaponInfos) {
      for (const Ref<CM::WeaponInfo>& weapon : *config->WeaponInfos) {
        // Each entry has its own try block, so one that fails is logged and left out while the
        // rest are still added.
        try {
          account->WeaponInfos->push_back(CreateWeapon(weapon, false));
        } catch (const std::exception& e) {
          Debug::LogError("CreateDefaultAccount_WeaponCollection_CreateWeapon_error");
          Debug::LogException(e);
        }
      }
    }
    // Copies, so that upgrades of the account never reach the configuration.
    if (config->TurretInfos) {
      for (const Ref<CM::TurretInfo>& turret : *config->TurretInfos) {
        try {
          account->TurretInfos->push_back(ConfigDataProtobufSerializer::Deserialize<Ref<CM::TurretInfo>>(
              ConfigDataProtobufSerializer::Serialize(turret)));
        } catch (const std::exception& e) {
          Debug::LogError("CreateDefaultAccount_TurretCollection_CreateTurret_error");
          Debug::LogException(e);
        }
      }
    }
    if (config->SupporterInfos) {
      for (const Ref<CM::SupporterInfo>& supporter : *config->SupporterInfos) {
        try {
          account->SupporterInfos->push_back(ConfigDataProtobufSerializer::Deserialize<Ref<CM::SupporterInfo>>(
              ConfigDataProtobufSerializer::Serialize(supporter)));
        } catch (const std::exception& e) {
          Debug::LogError("CreateDefaultAccount_SupporterCollection_CreateSupporter_error");
          Debug::LogException(e);
        }
      }
    }
  }
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  // Index 7 is the highest one read, so at least eight entries are needed. A shorter list leaves
  // UpdateNameRegion unset. From 10 to 17 in order, the result is 12, 13, 15, 17.
  if (feature && feature->E_LUpdateNameRegion && feature->E_LUpdateNameRegion->size() > 7) {
    const auto& list = *feature->E_LUpdateNameRegion;
    info->UpdateNameRegion = NewList<int32_t>({list[2], list[3], list[5], list[7]});
  }
  // Writing comes last, so the file receives the finished account.
  WriteDefaultRecord(kUserFile, GetAccountResponseData, account, "SetDefaultUserData_error ");
}

// The answer lists exactly one user. Without an account, that user is still present, with its
// fields as constructed.
C_LocalDatabaseManager::RecordAnswer<RS::GetAccountsResponseData> C_LocalDatabaseManager::GetLocalAccounts() {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = NeedAccount();
  auto answer = New<HttpResponse<Ref<RS::GetAccountsResponseData>>>();
  answer->IsLocal = true;
  answer->ReturnCode = ReturnCode::OK;
  auto user = New<CM::UserInfo>();
  if (account && account->AccountInfo) {
    const Ref<CM::AccountInfo>& a = account->AccountInfo;
    user->Name = a->NickName;
    user->Level = a->Level;
    user->AccountID = a->AccountID;
    user->FacebookID = a->FacebookID;
    user->GoogleID = a->GoogleID;
    user->GameCenterID = a->GameCenterID;
    user->Region = a->Region;
    user->AvatarId = a->AvatartId;
    user->BorderId = a->BorderId;
  }
  answer->Data = New<RS::GetAccountsResponseData>(NewList<Ref<CM::UserInfo>>({user}));
  return answer;
}

// The code is OK even when no account could be loaded; Data is then left unset, so a caller has to
// check it as well.
C_LocalDatabaseManager::RecordAnswer<RS::GetAccountResponseData> C_LocalDatabaseManager::GetLocalAccount() {
  std::lock_guard lock(StoreLock());
  LoadUserData();
  auto answer = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
  answer->IsLocal = true;
  answer->ReturnCode = ReturnCode::OK;
  if (GetAccountResponseData) {
    // Serializing and reading back gives a separate copy, so a caller's changes do not reach the
    // stored account.
    answer->Data = ConfigDataProtobufSerializer::Deserialize<Ref<RS::GetAccountResponseData>>(
        ConfigDataProtobufSerializer::Serialize(GetAccountResponseData));
  }
  return answer;
}

// The template must not be null. It is only read, and its lists are copied, so the new record
// shares none of them with the configuration.
Ref<CM::WeaponInfo> C_LocalDatabaseManager::CreateWeapon(const Ref<CM::WeaponInfo>& weapon, bool cashBy) {
  // If no configuration is found, the record is still built: videoMin is 0 and the ammunition
  // comes from the template alone.
  Ref<CM::Weapon> config = ConfigOrNull([&] { return ConfigDataHelper::GetWeaponById(weapon->WeaponID); });
  int32_t videoMin = cashBy && config && config->UnlockInfo ? config->UnlockInfo->VideoMin : 0;
  DateTime time = DateTime::UtcNow().AddMinutes(-1000);
  auto out = New<CM::WeaponInfo>();
  out->WeaponID = weapon->WeaponID;
  out->WeaponState = weapon->WeaponState;
  if (weapon->AccessoryLevel && !weapon->AccessoryLevel->empty()) {
    out->AccessoryLevel = NewList<int32_t>();
    *out->AccessoryLevel = *weapon->AccessoryLevel;
  } else {
    out->AccessoryLevel = New<ListVec<int32_t>>(11, 0);
  }
  if (weapon->Ads && !weapon->Ads->empty()) {
    out->Ads = NewList<int32_t>();
    *out->Ads = *weapon->Ads;
  } else {
    // The fallback has twelve entries: eleven zeros, then videoMin at index 11. A template with
    // its own Ads list is copied as it is, and videoMin is not used.
    out->Ads = New<ListVec<int32_t>>(11, 0);
    out->Ads->push_back(videoMin);
  }
  out->UpgradeRate = New<ListVec<float>>(12, 0.0f);
  out->UpgradeTime = New<ListVec<DateTime>>(12, time);
  out->AmmoAmount = NewMap<int32_t, int32_t>();
  out->ScopeLevel = weapon->ScopeLevel;
  out->Level = weapon->Level;
  if (config && config->AmmoInfos) {
    for (const Ref<CM::Ammo>& ammo : *config->AmmoInfos) {
      if (!ammo) continue;
      int32_t kind = static_cast<int32_t>(ammo->AmmoType);
      // The first entry of a kind sets the starting stock. A kind with no BuyInfo still gets an
      // entry of 0, which matters because BuyAmmo refuses a kind that has no entry.
      if (!out->AmmoAmount->ContainsKey(kind))
        out->AmmoAmount->Add(kind, ammo->BuyInfo ? ammo->BuyInfo->DefaultAmmo : 0);
    }
  }
  if (weapon->AmmoAmount) {
    for (const auto& [kind, amount] : *weapon->AmmoAmount) {
      // The template's rounds come on top of the default: 30 configured and 20 in the template
      // make 50. A kind the configuration lacks is added with the template's amount.
      if (int32_t* have = out->AmmoAmount->Find(kind))
        *have += amount;
      else
        out->AmmoAmount->Add(kind, amount);
    }
  }
  return out;
}
