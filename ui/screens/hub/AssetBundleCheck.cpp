/*
 * Decides whether a battle can start with the content packages at hand. FirstMissing asks
 * StartPackages for the names, then runs IsReady on each and stops at the first that fails.
 */
#include "ui/screens/hub/AssetBundleCheck.h"

#include <string>

#include "config/gen/arsenal.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"
#include "framework/VMF_FileHelper.h"
#include "services/download/C_UserInfo.h"

namespace CE = services_detail::CE;

// The order of the tests matters: an unlisted name passes before the disk is looked at, and a
// listed one that is not on disk fails whatever the flags say. With empty `files`, a listed
// package can pass only through `unlockedCounts`.
bool AssetBundleCheck::IsReady(const Str& name, const Files& files, bool unlockedCounts) {
  if (name.IsNullOrEmpty()) return true;
  Ref<services_detail::CM::MetaFile> entry = ConfigDataHelper::GetMetaFile(name);
  if (!entry) return true;
  if (!VMF_FileHelper::Exists(name, true)) return false;
  if (unlockedCounts && !entry->UnlockDownload) return true;
  if (files)
    for (const Ref<MetaFileInfo>& f : *files)
      if (f && f->Name == name && f->Version == entry->Version) return true;
  return false;
}

Str AssetBundleCheck::WeaponPackage(int32_t weaponId) { return Str("fp_weapon" + std::to_string(weaponId)); }

// Map "Desert" with weapons 3 and 12 equipped gives "desert", "fp_weapon3", "fp_weapon12". An
// empty account adds no weapons.
List<Str> AssetBundleCheck::StartPackages(const Str& mapName, const Account& account) {
  List<Str> names = NewList<Str>();
  if (!mapName.IsNullOrEmpty()) names->push_back(InvariantCase::ToLower(mapName));
  if (account && account->WeaponInfos)
    for (const auto& w : *account->WeaponInfos)
      if (w && w->WeaponState == CE::WeaponState::Equipped) names->push_back(WeaponPackage(w->WeaponID));
  return names;
}

Str AssetBundleCheck::FirstMissing(const Str& mapName, const Files& files, const Account& account) {
  const List<Str> names = StartPackages(mapName, account);
  for (const Str& name : *names)
    if (!IsReady(name, files, true)) return name;
  return Str("");
}
