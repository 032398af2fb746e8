// The weapon catalogue and the weapon classes. A weapon's class is not a field of the weapon but
// its membership in the id lists of the weapon-type record.
#include <algorithm>
#include <exception>

#include "config/gen/arsenal.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;

namespace {

// Reads the shared configuration anew on each call; a query that needs several values from one
// snapshot must keep the returned reference.
Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }

Ref<M::WeaponTypeConfig> Types() {
  Ref<GameConfig> d = Current();
  return d ? d->WeaponTypeConfig : nullptr;
}

// A null list counts as containing nothing, so callers need not test a class list before asking.
bool Contains(const List<int32_t>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

using ClassList = List<int32_t> M::WeaponTypeConfig::*;

// True when the id is in any of the named lists of the weapon-type record.
template <class... Lists>
bool InAny(int32_t id, Lists... lists) {
  // The record is fetched once, so all lists of one question come from the same configuration.
  Ref<M::WeaponTypeConfig> t = Types();
  if (!t) return false;
  // Each member pointer picks a list from the record, and the fold stops at the first hit.
  // IsHuntingWeapon, for example, searches SniperHunts, then Shotguns, then Bows.
  return (Contains((*t).*lists, id) || ...);
}

// The list itself, or null without the weapon-type record.
List<int32_t> OwnList(ClassList list) {
  // Null can mean a missing record or a record whose list is null.
  Ref<M::WeaponTypeConfig> t = Types();
  return t ? (*t).*list : nullptr;
}

// The list itself, or a new empty list without the weapon-type record.
List<int32_t> OwnOrEmpty(ClassList list) {
  // Only a missing record is replaced by an empty list. A list that is null inside an existing
  // record is still returned as null.
  Ref<M::WeaponTypeConfig> t = Types();
  return t ? (*t).*list : NewList<int32_t>();
}

// The classes in the order in which a weapon's class is decided, with the asset package and the
// resource folder of each.
struct WeaponClass {
  // A pointer to member rather than a list, so the constant table works with whichever record is
  // current after a reload.
  ClassList list;
  // Serves as a key in both directions, from id to package in GetWeaponType and from package to
  // list in GetWeaponByType, so it must be unique within the table.
  const char* package;
  // Ends with a slash, so an asset name can be appended directly.
  const char* folder;
};
// Row order is behaviour. An id listed in both Primaries and Bows resolves to the Primaries row
// because that is tested first, and the first row is also the fallback of ClassOf. The gold, VIP
// and normal lists have no row, so they never affect a package or folder.
constexpr WeaponClass kClasses[] = {
    {&M::WeaponTypeConfig::Primaries, "fm_trevasko_primary_weapon", "Weapons/FM/Trevasko/Primaries/"},
    {&M::WeaponTypeConfig::Secondaries, "fm_trevasko_secondary_weapon", "Weapons/FM/Trevasko/Secondaries/"},
    {&M::WeaponTypeConfig::Tertiaries, "fm_trevasko_tertiary_weapon", "Weapons/FM/Trevasko/Tertiaries/"},
    {&M::WeaponTypeConfig::ShoreHoldPrimaries, "fm_shorehold_primary_weapon", "Weapons/FM/Shorehold/Primaries/"},
    {&M::WeaponTypeConfig::ShoreHoldSecondaries, "fm_shorehold_secondary_weapon", "Weapons/FM/Shorehold/Secondaries/"},
    {&M::WeaponTypeConfig::SniperHunts, "fm_hunting_primary_weapon", "Weapons/FM/Hunting/Primaries/"},
    {&M::WeaponTypeConfig::Shotguns, "fm_hunting_secondary_weapon", "Weapons/FM/Hunting/Secondaries/"},
    {&M::WeaponTypeConfig::Bows, "fm_hunting_tertiary_weapon", "Weapons/FM/Hunting/Tertiaries/"},
};

// The class of a weapon; the sniper first slot for an unknown weapon or without configuration.
const WeaponClass& ClassOf(int32_t weaponId) {
  if (Ref<M::WeaponTypeConfig> t = Types()) {
    for (const WeaponClass& c : kClasses) {
      if (Contains((*t).*c.list, weaponId)) return c;
    }
  }
  // Getting this row does not prove membership. To learn whether a weapon really is a sniper
  // primary, ask IsSniperPrimaryWeapon, which answers false for an unknown id. The reference stays
  // valid because the table has static storage.
  return kClasses[0];
}

}  // namespace

// ---- catalogue ----

Ref<M::Weapon> ConfigDataHelper::GetWeaponById(int32_t weaponID) {
  // Null can mean no configuration, no weapon list or an unknown id. With duplicate ids the first
  // entry in list order wins.
  Ref<GameConfig> d = Current();
  if (!d || !d->Weapons) return nullptr;
  for (const Ref<M::Weapon>& w : *d->Weapons) {
    if (w && w->Id == weaponID) return w;
  }
  return nullptr;
}

// The whole name must match, and the first weapon bearing it is returned.
Ref<M::Weapon> ConfigDataHelper::GetWeaponByName(const Str& weaponName) {
  Ref<GameConfig> d = Current();
  if (!d || !d->Weapons) return nullptr;
  for (const Ref<M::Weapon>& w : *d->Weapons) {
    if (w->Name == weaponName) return w;
  }
  return nullptr;
}

// Null is returned only for a missing catalogue or for a found weapon whose name is null; an id
// that is not in the list takes the separate return after the loop.
Str ConfigDataHelper::GetWeaponNameById(int32_t weaponID) {
  Ref<GameConfig> d = Current();
  if (!d || !d->Weapons) return nullptr;
  for (const Ref<M::Weapon>& w : *d->Weapons) {
    if (w && w->Id == weaponID) return w->Name;
  }
  return Str("");
}

// The index is a position in the list, not a weapon id. A missing configuration gives null, while
// a bad position throws.
Ref<M::Weapon> ConfigDataHelper::GetWeaponByIndex(int32_t index) {
  Ref<GameConfig> d = Current();
  if (!d) return nullptr;
  List<Ref<M::Weapon>> weapons = d->Weapons;
  // The sign is tested before the cast, since -1 as size_t would become a huge number. With three
  // weapons 0 to 2 are accepted and 3 throws.
  if (index < 0 || static_cast<size_t>(index) >= weapons->size()) throw ArgumentOutOfRangeError("index");
  return (*weapons)[static_cast<size_t>(index)];
}

// Any std::exception raised by the lookup or by IsBulletDrop becomes false, so false can also mean
// that the question could not be answered.
bool ConfigDataHelper::IsBulletDropWeapon(int32_t weaponId) {
  try {
    return GetWeaponById(weaponId)->IsBulletDrop();
  } catch (const std::exception&) {
    return false;
  }
}

// ---- class predicates ----

bool ConfigDataHelper::IsSniperWeapon(int32_t weaponId) {
  // A sniper weapon is one found in any of the three slot lists. The hunting snipers are a
  // separate list and do not count here.
  return InAny(weaponId, &M::WeaponTypeConfig::Primaries, &M::WeaponTypeConfig::Secondaries,
               &M::WeaponTypeConfig::Tertiaries);
}
bool ConfigDataHelper::IsSniperPrimaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::Primaries);
}
bool ConfigDataHelper::IsSniperSecondaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::Secondaries);
}
bool ConfigDataHelper::IsSniperTertiaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::Tertiaries);
}
// Covers the three lists whose table rows carry the hunting packages; keep the two in agreement
// when adding a hunting class.
bool ConfigDataHelper::IsHuntingWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::SniperHunts, &M::WeaponTypeConfig::Shotguns, &M::WeaponTypeConfig::Bows);
}
// Null weapon data answers false before its id is read; otherwise the id overload decides.
bool ConfigDataHelper::IsHuntingWeapon(const Ref<M::WeaponData>& weaponData) {
  return weaponData && IsHuntingWeapon(weaponData->WeaponId);
}
// Narrower than IsHuntingWeapon: shotguns and bows answer false here.
bool ConfigDataHelper::IsSniperHuntWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::SniperHunts);
}
bool ConfigDataHelper::IsShotgunWeapon(int32_t weaponId) { return InAny(weaponId, &M::WeaponTypeConfig::Shotguns); }
bool ConfigDataHelper::IsBowWeapon(int32_t weaponId) { return InAny(weaponId, &M::WeaponTypeConfig::Bows); }
// Gold is independent of the slot classes, so a weapon can be gold and a sniper primary at once.
bool ConfigDataHelper::IsGoldWeapon(int32_t weaponId) { return InAny(weaponId, &M::WeaponTypeConfig::Golds); }
// Consults only the two main Shorehold lists. An id that appears solely in the VIP or normal lists
// answers false.
bool ConfigDataHelper::IsShoreHoldWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::ShoreHoldPrimaries, &M::WeaponTypeConfig::ShoreHoldSecondaries);
}
bool ConfigDataHelper::IsShoreHoldWeapon(const Ref<M::WeaponData>& weaponData) {
  return weaponData && IsShoreHoldWeapon(weaponData->WeaponId);
}
bool ConfigDataHelper::IsShoreHoldPrimaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::ShoreHoldPrimaries);
}
bool ConfigDataHelper::IsShoreHoldSecondaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::ShoreHoldSecondaries);
}
bool ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::ShoreHoldNormalPrimaries);
}
bool ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::ShoreHoldNormalSecondaries);
}
bool ConfigDataHelper::IsShoreHoldVipWeapon(int32_t weaponId) {
  return InAny(weaponId, &M::WeaponTypeConfig::VipItems);
}
// Asks the same VipItems list as IsShoreHoldVipWeapon, but through GetVipGuns and with any
// std::exception turned into false.
bool ConfigDataHelper::IsVipGun(int32_t weaponId) {
  try {
    return Contains(GetVipGuns(), weaponId);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- class lists ----

List<int32_t> ConfigDataHelper::GetPrimaries() { return OwnList(&M::WeaponTypeConfig::Primaries); }
List<int32_t> ConfigDataHelper::GetSecondaries() { return OwnList(&M::WeaponTypeConfig::Secondaries); }
List<int32_t> ConfigDataHelper::GetTertiaries() { return OwnList(&M::WeaponTypeConfig::Tertiaries); }
// Machine guns are the Shorehold primaries and rocket launchers the Shorehold secondaries. The
// singular getters give null without the weapon-type record.
List<int32_t> ConfigDataHelper::GetMachineGun() { return OwnList(&M::WeaponTypeConfig::ShoreHoldPrimaries); }
List<int32_t> ConfigDataHelper::GetRocketLauncher() { return OwnList(&M::WeaponTypeConfig::ShoreHoldSecondaries); }
List<int32_t> ConfigDataHelper::GetSniperHunt() { return OwnList(&M::WeaponTypeConfig::SniperHunts); }
List<int32_t> ConfigDataHelper::GetGoldWeapons() { return OwnList(&M::WeaponTypeConfig::Golds); }

// The plural getters read the same lists as the singular ones but give a new empty list when the
// record is missing.
List<int32_t> ConfigDataHelper::GetMachineGuns() { return OwnOrEmpty(&M::WeaponTypeConfig::ShoreHoldPrimaries); }
List<int32_t> ConfigDataHelper::GetRocketLaunchers() { return OwnOrEmpty(&M::WeaponTypeConfig::ShoreHoldSecondaries); }
List<int32_t> ConfigDataHelper::GetSniperHunts() { return OwnOrEmpty(&M::WeaponTypeConfig::SniperHunts); }
List<int32_t> ConfigDataHelper::GetShotguns() { return OwnOrEmpty(&M::WeaponTypeConfig::Shotguns); }
List<int32_t> ConfigDataHelper::GetBows() { return OwnOrEmpty(&M::WeaponTypeConfig::Bows); }

List<int32_t> ConfigDataHelper::GetVipGuns() {
  // Going through OwnList and testing the result covers both a missing record and a null VIP list,
  // so this method always returns a list.
  List<int32_t> vip = OwnList(&M::WeaponTypeConfig::VipItems);
  return vip ? vip : NewList<int32_t>();
}

List<int32_t> ConfigDataHelper::GetNormalMachineGuns() {
  // Falls back to the full machine-gun list only when the normal list is null. A normal list that
  // exists but is empty is returned empty. The fallback loads the configuration a second time.
  List<int32_t> normal = OwnList(&M::WeaponTypeConfig::ShoreHoldNormalPrimaries);
  return normal ? normal : GetMachineGuns();
}
List<int32_t> ConfigDataHelper::GetNormalRocketLaunchers() {
  List<int32_t> normal = OwnList(&M::WeaponTypeConfig::ShoreHoldNormalSecondaries);
  return normal ? normal : GetRocketLaunchers();
}

// ---- class mapping ----

Str ConfigDataHelper::GetWeaponType(int32_t weaponId) { return Str(ClassOf(weaponId).package); }

// Uses the same ClassOf decision as GetWeaponType, so folder and package agree within one
// configuration. An id found only in Bows gives "Weapons/FM/Hunting/Tertiaries/" and
// "fm_hunting_tertiary_weapon".
Str ConfigDataHelper::GetResourceFeatureWeaponFolder(int32_t weaponId) { return Str(ClassOf(weaponId).folder); }

// Maps a package name back to its id list: "fm_hunting_secondary_weapon" gives Shotguns. It is not
// an exact inverse of GetWeaponType, because an id in two lists shows up under both packages here
// but is reported there only under the earlier row. An unknown name gives a new empty list.
List<int32_t> ConfigDataHelper::GetWeaponByType(const Str& weaponType) {
  Ref<M::WeaponTypeConfig> t = Types();
  if (!t) return NewList<int32_t>();
  for (const WeaponClass& c : kClasses) {
    if (weaponType == c.package) return (*t).*c.list;
  }
  return NewList<int32_t>();
}
