#pragma once
// The arithmetic and record handling that the offline weapon, turret, supporter, ammunition and
// accessory operations share: lookups in the stored account, answer copies, the padding of a
// weapon's part lists, and the price, chance and wait formulas in the server's whole-number and
// single-precision forms. Callers hold C_LocalDatabaseManager::StoreLock().
#include <cstdint>
#include <initializer_list>

#include "services/ServiceTypes.h"

namespace services_detail {

// ---- the stored account --------------------------------------------------------------------

// The account's AccountInfo; InvalidOperationError when the cached account has none.
Ref<CM::AccountInfo> AccountOf(const Ref<RS::GetAccountResponseData>& account);
Ref<CM::WeaponInfo> FindWeapon(const Ref<RS::GetAccountResponseData>& account, int32_t weaponId);
Ref<CM::TurretInfo> FindTurret(const Ref<RS::GetAccountResponseData>& account, int32_t turretId);
Ref<CM::SupporterInfo> FindSupporter(const Ref<RS::GetAccountResponseData>& account, int32_t supporterId);
Ref<CM::AccessoryInfo> FindAccessory(const Ref<RS::GetAccountResponseData>& account, const Str& objectId);
// The stored supporter, created as {id, level 0, rate 0} (with its list) when the account has none.
Ref<CM::SupporterInfo> NeedSupporter(const Ref<RS::GetAccountResponseData>& account, int32_t supporterId);

// Answer copies: new records whose lists and maps hold the stored record's elements.
Ref<CM::WeaponInfo> CopyWeapon(const Ref<CM::WeaponInfo>& weapon);
Ref<CM::TurretInfo> CopyTurret(const Ref<CM::TurretInfo>& turret);
Ref<CM::SupporterInfo> CopySupporter(const Ref<CM::SupporterInfo>& supporter);

// The twelve part slots of a weapon: missing lists are created, short ones padded (levels and ads
// with 0, times with now, bonuses with 0 when padRates).
constexpr int32_t kPartSlots = 12;
void PadPartLists(const Ref<CM::WeaponInfo>& weapon, DateTime now, bool padRates);

// The configured part entry counts of a weapon (its accessories plus its ammunition entries): the
// n of a part step price.
int32_t PartCount(const Ref<CM::Weapon>& weapon);

// ---- materials ---------------------------------------------------------------------------------

// Whether the backpack holds every Material element of needs (two elements naming one material
// add up).
bool HasMaterials(const Ref<RS::GetBackpackItemsResponseData>& backpack, const List<Ref<CM::RewardItem>>& needs);
// Takes each Material element from the first stack of that id that holds enough.
void ConsumeMaterials(const Ref<RS::GetBackpackItemsResponseData>& backpack, const List<Ref<CM::RewardItem>>& needs);
List<Ref<CM::MaterialInfo>> CopyMaterials(const Ref<RS::GetBackpackItemsResponseData>& backpack);

// ---- tutorial ----------------------------------------------------------------------------------

// The tutorial step that an upgrade of weaponId sets: GetUpgradeAllStepId when the request lets
// the step move, the weapon is one of ids and the tutorial is in use; -1 when the step stays.
int32_t UpgradeTutorialStep(bool noUpdateStep, int32_t weaponId, std::initializer_list<int32_t> ids);

// t moved back by span, no earlier than the smallest time value.
DateTime EarlierBy(DateTime t, TimeSpan span);

// ---- formulas ----------------------------------------------------------------------------------

// One chance roll. A weapon part draws r from 0..99 and succeeds at once when base + bonus reaches
// 100; a turret or supporter level draws from 0..100 with no such shortcut.
struct ChanceRoll {
  int32_t drawEnd;  // the draw is from 0 up to but not including drawEnd
  bool reachingHundredWins;
  bool Succeeds(float base, float bonus, int32_t r) const {
    float chance = base + bonus;
    return (reachingHundredWins && chance >= 100.0f) || chance >= static_cast<float>(r);
  }
};
constexpr ChanceRoll kWeaponPartRoll{100, true};
constexpr ChanceRoll kItemLevelRoll{101, false};
// A draw of the roll, from a generator made for this call (VMF_Helper::Random).
int32_t DrawRoll(const ChanceRoll& roll);

// The success bonus after one ad: bonus + max(0.01, (100 - base - bonus) x rate rounded to two
// decimals, halves to even), never above cap.
float BonusAfterAd(int32_t base, float bonus, float rate, int32_t cap);

// How far one ad moves the start of an unlock wait back: the larger of reduceTimePercent of the
// time left and timeR seconds, in whole milliseconds.
TimeSpan AdWaitReduction(TimeSpan left, float reduceTimePercent, float timeR);

// Ad views that paying gold stands for: at least videoMin, and with more than a minute left the
// views that would bring the wait down to timeR seconds.
int32_t VideosForWait(int32_t videoMin, TimeSpan left, float reduceTimePercent, float timeR);

}  // namespace services_detail
