#pragma once
// The content-package tests of the map pickers and of the screens that start a battle: whether a
// map's or a weapon's package is here and current. A name the content manifest does not list
// needs no package (the map or weapon is built in), so no download is asked for what no server
// can deliver.
#include "base/Base.h"
#include "config/gen/Forward.h"
#include "services/ServiceTypes.h"

struct MetaFileInfo;

struct AssetBundleCheck {
  using Files = List<Ref<MetaFileInfo>>;
  using Account = Ref<services_detail::RS::GetAccountResponseData>;

  // Whether the package `name` can be used as it is: unlisted, or in the data folder and listed in
  // `files` with the manifest's version. With `unlockedCounts`, a package on disk whose manifest
  // entry does not ask for a download check counts as current too.
  static bool IsReady(const Str& name, const Files& files, bool unlockedCounts);
  // The package of a weapon ("fp_weapon" and its id).
  static Str WeaponPackage(int32_t weaponId);
  // The packages a start needs, in the order they are tested: the lower-cased map (none for an
  // empty name), then each weapon the account has equipped, in the account's order.
  static List<Str> StartPackages(const Str& mapName, const Account& account);
  // The first of those packages that is not ready, or the empty text when the start may go on.
  static Str FirstMissing(const Str& mapName, const Files& files, const Account& account);
};
