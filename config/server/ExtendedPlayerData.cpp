/*
 * Rebuilds the battle's view of a player from an account: header values, weapons, turret,
 * supporters and ticket effects. Convert is the full rebuild; it resets the respawn and pick-up
 * counters, fills the loadout for the current mode, then ends with UpdateSuppoters and
 * CalculateTicket, except in the tutorial, whose loadout is fixed. CalculateBzkAmmo refreshes the
 * WeaponDatas that Convert made, so it has to run after it. The equipped-item lookups change
 * nothing and read the account passed in.
 */
#include "config/server/ExtendedPlayerData.h"

#include <algorithm>

#include "config/gen/arsenal.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/MainLoopClock.h"

namespace Enums = Korvane::ConfigData::Enums;
namespace M = Korvane::ConfigData::Models;

namespace {

// A null list contains nothing, so callers can hand over a configuration list untested.
bool Contains(const List<int32_t>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Every accessory and special ammunition at level 5 except the silencer (index 7).
List<int32_t> TutorialAccessories() { return NewList<int32_t>({5, 5, 5, 5, 5, 5, 5, 0, 5, 5, 5}); }

bool IsEquipped(const Ref<M::WeaponInfo>& w) { return w && w->WeaponState == Enums::WeaponState::Equipped; }

// The account's order decides, not the order of ids: with weapons 7 and 4 equipped in that order
// and ids {4, 7}, the result is 7. The fallback 1 looks the same as weapon 1 being equipped.
int32_t FirstEquippedIn(const ExtendedPlayerData::Account& accountData, const List<int32_t>& ids) {
  if (!accountData || !accountData->WeaponInfos || !ids) return 1;
  for (const Ref<M::WeaponInfo>& w : *accountData->WeaponInfos)
    if (IsEquipped(w) && Contains(ids, w->WeaponID)) return w->WeaponID;
  return 1;
}

}  // namespace

// Judges by ModeType alone; MenuMode and PvPModeType play no part.
bool ExtendedPlayerData::IsPVEMode() const {
  switch (ModeType) {
    case Enums::ModeType::DeathMatchPVE:
    case Enums::ModeType::ShoreHold:
    case Enums::ModeType::RankShoreHoldSolo:
    case Enums::ModeType::WeaponShoreHold:
    case Enums::ModeType::BossShoreHold:
      return true;
    default:
      return false;
  }
}
bool ExtendedPlayerData::IsShoreHoldRankMode() const { return ModeType == Enums::ModeType::RankShoreHoldSolo; }
bool ExtendedPlayerData::IsTutorialMode() const { return ModeType == Enums::ModeType::Tutorial; }
bool ExtendedPlayerData::IsShoreHoldMode() const { return ModeType == Enums::ModeType::ShoreHold; }
bool ExtendedPlayerData::IsShoreHoldTryWeaponMode() const { return ModeType == Enums::ModeType::WeaponShoreHold; }
bool ExtendedPlayerData::IsShoreHoldBossMode() const { return ModeType == Enums::ModeType::BossShoreHold; }

// Lighter than Convert: it leaves the loadout, currencies and counters alone, but it sets
// AccessoryInfos and the two farm cash remainders, which Convert does not.
void ExtendedPlayerData::InitLevel(const Account& accountData) {
  if (!accountData || !accountData->AccountInfo) return;
  const Ref<M::AccountInfo>& info = accountData->AccountInfo;
  AccountName = info->NickName;
  AccountLevel = info->Level;
  AvatarId = info->AvatartId;
  BorderId = info->BorderId;
  ShoreHoldScore = info->ShoreHoldScore;
  AccessoryInfos = accountData->AccessoryInfos;
  // Once Config::IsPlayed is set, the current score keeps its own value and may differ from the
  // account's.
  if (!Config::IsPlayed) CurrentShoreHoldScore = ShoreHoldScore;
  ShoreHoldStart = info->ShoreHoldStart;
  if (info->FarmCash) {
    FarmCashRemain = info->FarmCash->PVP;
    FarmCashRemainPVE = info->FarmCash->PVE;
  }
}

// Shared by Convert and ResetSupporter, so that no attribute of the former supporters outlives a
// new loadout.
void ExtendedPlayerData::ClearSupporterAttributes() {
  repairKitAttribute = nullptr;
  armySupportAttribute = nullptr;
  helicopterSupportAttribute = nullptr;
  napalmStrikeAttribute = nullptr;
  airDropAttribute = nullptr;
}

// ModeType and TryWeaponId must be set before the call, because they decide which weapons enter
// the loadout.
void ExtendedPlayerData::Convert(const Account& accountData) {
  if (!accountData) return;
  // One reading of server time serves the weapons and the turret, so their levels are taken at the
  // same instant.
  const DateTime now = MainLoopClock::ServerUtcNow();
  if (const Ref<M::AccountInfo>& info = accountData->AccountInfo) {
    ShoreHoldScore = info->ShoreHoldScore;
    ShoreHoldStart = info->ShoreHoldStart;
    AccountLevel = info->Level;
    AccountName = info->NickName;
    AvatarId = info->AvatartId;
    BorderId = info->BorderId;
    Region = info->Region;
    // An account without a rank keeps the previous RankPoint.
    if (info->Rank) RankPoint = info->Rank->RankPoint;
    FarmCash = info->FarmCash;
    FarmHealthKit = info->FarmHealthKit;
    FarmFinder = info->FarmFinder;
    FarmBandage = info->FarmBandage;
    FarmRocket = info->FarmRocket;
    FarmGrenade = info->FarmGrenade;
    FreeEndGameAdRemain = info->FreeEndGameAdRemain;
    FreeEndRoundAdRemain = info->FreeEndRoundAdRemain;
    Gold = info->Gold;
    Cash = info->Cash;
  }
  GoldReSpawn = 0;
  CashReSpawn = 0;
  AmountReSpawn = 0;
  ammoPickup = 0;
  ClearSupporterAttributes();
  WeaponDatas = NewList<Ref<M::WeaponData>>();

  // The tutorial is recognised by the record in Config::PlayerData, while the try-weapon test
  // below reads this object's ModeType; the two agree once this record is the installed one.
  if (Config::PlayerData && Config::PlayerData->ModeType == Enums::ModeType::Tutorial) {
    Ref<M::TutorialConfig> tutorial = ConfigDataHelper::GetTutorialConfig();
    auto ammo = NewMap<int32_t, int32_t>();
    ammo->Add(9, 100);
    WeaponDatas->push_back(New<M::WeaponData>(tutorial->Weapon1Id, TutorialAccessories(), nullptr, 2, 3));
    WeaponDatas->push_back(New<M::WeaponData>(tutorial->Weapon2Id, TutorialAccessories(), ammo, 0, 0));
    // The arguments are turret id, level and reliability, as in the normal path below: level 5,
    // reliability -1.
    TurretDatas = NewList<Ref<M::TurretData>>({New<M::TurretData>(tutorial->TurretId, 5, -1)});
    // Each pair is a supporter id and its level.
    SupporterDatas = NewList<Ref<M::SupporterData>>({New<M::SupporterData>(1, 5), New<M::SupporterData>(2, 3),
                                                     New<M::SupporterData>(3, 3), New<M::SupporterData>(4, 5)});
    return;
  }

  if (accountData->WeaponInfos) {
    const bool tryWeapon = TryWeaponId > 0 && ModeType == Enums::ModeType::WeaponShoreHold;
    // The tried weapon need not be owned: it enters with fixed accessories, no ammunition map,
    // scope level 2 and weapon level 5.
    if (tryWeapon) WeaponDatas->push_back(New<M::WeaponData>(TryWeaponId, TutorialAccessories(), nullptr, 2, 5));
    for (const Ref<M::WeaponInfo>& w : *accountData->WeaponInfos) {
      if (!IsEquipped(w)) continue;
      if (!ConfigDataHelper::IsShoreHoldWeapon(w->WeaponID)) continue;
      // The tried weapon takes the place of the equipped normal primary; other equipped Shorehold
      // weapons still join.
      if (tryWeapon && ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon(w->WeaponID)) continue;
      Map<int32_t, int32_t> ammo;
      // A weapon without an ammunition map keeps null here, which CalculateBzkAmmo later reads as
      // a reason to skip it.
      if (w->AmmoAmount) {
        ammo = NewMap<int32_t, int32_t>();
        for (const auto& [kind, amount] : *w->AmmoAmount) ammo->Add(kind, amount);
      }
      WeaponDatas->push_back(
          New<M::WeaponData>(w->WeaponID, NewList<int32_t>(), ammo, w->ScopeLevel, w->GetLevel(now)));
    }
    // Machine guns first (CompareTo's order); a partition, since CompareTo is no strict ordering.
    List<int32_t> machineGuns = ConfigDataHelper::GetMachineGuns();
    // Order within each group is kept: ids 3, 20, 5, 21 with machine guns 20 and 21 become 20, 21,
    // 3, 5.
    std::stable_partition(WeaponDatas->begin(), WeaponDatas->end(),
                          [&](const Ref<M::WeaponData>& w) { return w && Contains(machineGuns, w->WeaponId); });
  }

  TurretDatas = NewList<Ref<M::TurretData>>();
  if (accountData->TurretInfos) {
    if (Ref<M::TurretInfo> turret = GetEquippedShoreHoldTurret2(accountData)) {
      Ref<M::Turret> config = ConfigDataHelper::GetTurretById(turret->TurretID);
      // A turret whose configuration has no upgrade levels has no level to read: the default
      // turret stands in for it.
      if (config && config->UpgradeInfos && !config->UpgradeInfos->empty()) {
        const int32_t n = static_cast<int32_t>(config->UpgradeInfos->size());
        // Levels index UpgradeInfos from 0. With n = 6, a stored level of 6 or more becomes 5,
        // while a stored 3 asks GetLevel, whose time-dependent result is range-checked before it
        // is used as an index.
        const int32_t level = turret->Level < n ? turret->GetLevel(now) : n - 1;
        if (level >= 0 && level < n) {
          if (const auto& entry = (*config->UpgradeInfos)[static_cast<size_t>(level)]) {
            int32_t reliability = entry->TurretParam ? entry->TurretParam->Reliability : 0;
            TurretDatas->push_back(New<M::TurretData>(turret->TurretID, level, reliability));
          }
        }
      }
    }
    // Covers no equipped turret, no configuration and an empty level entry alike: turret 1 at
    // level 0. With null TurretInfos this is not reached and the list stays empty.
    if (TurretDatas->empty()) TurretDatas->push_back(New<M::TurretData>(1, 0, 0));
  }

  UpdateSuppoters(accountData->SupporterInfos);
  CalculateTicket();
}

void ExtendedPlayerData::UpdateSuppoters(const List<Ref<M::SupporterInfo>>& SupporterInfos) {
  SupporterDatas = NewList<Ref<M::SupporterData>>();
  List<int32_t> ids = ConfigDataHelper::GetAllSupporterId();
  if (!ids || ids->empty()) return;
  const DateTime now = MainLoopClock::ServerUtcNow();
  // Only the number of configured ids is used, so they are taken to run from 1 without gaps: four
  // ids give entries 1, 2, 3 and 4, in that order.
  for (int32_t id = 1; id <= static_cast<int32_t>(ids->size()); ++id) {
    Ref<M::SupporterInfo> info;
    if (SupporterInfos) {
      for (const Ref<M::SupporterInfo>& s : *SupporterInfos)
        if (s && s->Id == id) {
          // The first record with the id wins over later duplicates.
          info = s;
          break;
        }
    }
    if (!info) {
      // A supporter the account lacks still gets an entry, its level read from a fresh record like
      // any other.
      info = New<M::SupporterInfo>();
      info->Id = id;
      info->UpgradeTime = DateTime::UtcNow();
    }
    SupporterDatas->push_back(New<M::SupporterData>(info->Id, info->GetLevel(now)));
  }
}

void ExtendedPlayerData::ResetSupporter() {
  SupporterDatas = NewList<Ref<M::SupporterData>>({New<M::SupporterData>(1, 0), New<M::SupporterData>(2, 0),
                                                   New<M::SupporterData>(3, 0), New<M::SupporterData>(4, 0)});
  ClearSupporterAttributes();
}

void ExtendedPlayerData::CalculateTicket() {
  // An unset reader counts as no tickets; the method then returns before the resets, and both
  // attributes keep their values.
  List<Ref<M::TicketInfo>> tickets = AccountReads::TicketData ? AccountReads::TicketData() : nullptr;
  if (!tickets || tickets->empty()) return;
  // ShoreholdExtend adds onto the attribute, so starting from new ones keeps a repeated call from
  // counting the same tickets twice.
  sniperTicketAttribute = New<M::TicketAttribute>();
  shoreholdTicketAttribute = New<M::TicketAttribute>();
  List<int32_t> shorehold = ConfigDataHelper::GetTicketShorehold();
  for (const Ref<M::TicketInfo>& ticket : *tickets) {
    // A ticket that is still equipped but used up (Amount 0) adds nothing.
    if (!ticket || ticket->State != Enums::TicketState::Equipped || ticket->Amount < 1) continue;
    Ref<M::Ticket> config = ConfigDataHelper::GetTicketById(ticket->Id);
    if (config && config->TicketAttribute && Contains(shorehold, ticket->Id))
      shoreholdTicketAttribute->ShoreholdExtend(config->TicketAttribute);
  }
}

void ExtendedPlayerData::CalculateBzkAmmo() {
  ammoPickup = 0;
  if (!WeaponDatas || !AccountReads::AmmoAmount) return;
  for (const Ref<M::WeaponData>& w : *WeaponDatas) {
    if (!w || !w->AmmoAmount) continue;
    Map<int32_t, int32_t> held = AccountReads::AmmoAmount(w->WeaponId);
    // A weapon the cached account lacks keeps the amounts Convert gave it.
    if (!held) continue;
    // The loadout gets its own map, so rounds spent from it do not alter the one the reader
    // returned.
    auto copy = NewMap<int32_t, int32_t>();
    for (const auto& [kind, amount] : *held) copy->Add(kind, amount);
    w->AmmoAmount = copy;
  }
}

void ExtendedPlayerData::UpdateNameAndReion(Str displayName, Str region, int32_t avatarId, int32_t borderId) {
  AccountName = std::move(displayName);
  Region = std::move(region);
  // A negative id means no change, while 0 is a valid id; the name and region are replaced even
  // when empty.
  if (avatarId >= 0) AvatarId = avatarId;
  if (borderId >= 0) BorderId = borderId;
}

int32_t ExtendedPlayerData::GetEquippedSniperWeapon(const Account& accountData) const {
  return FirstEquippedIn(accountData, ConfigDataHelper::GetPrimaries());
}
int32_t ExtendedPlayerData::GetEquippedShoreHoldMachineWeapon(const Account& accountData) const {
  return FirstEquippedIn(accountData, ConfigDataHelper::GetMachineGuns());
}
int32_t ExtendedPlayerData::GetEquippedShoreHoldRocketWeapon(const Account& accountData) const {
  return FirstEquippedIn(accountData, ConfigDataHelper::GetRocketLaunchers());
}

// Returns the record itself and null when nothing matches, where the id lookups above return 1.
Ref<M::WeaponInfo> ExtendedPlayerData::GetEquippedShoreHoldWeapon(const Account& accountData,
                                                                  const List<int32_t>& primaries) const {
  if (!primaries || !accountData || !accountData->WeaponInfos) return nullptr;
  for (const Ref<M::WeaponInfo>& w : *accountData->WeaponInfos)
    if (IsEquipped(w) && Contains(primaries, w->WeaponID)) return w;
  return nullptr;
}

// Null tells Convert to use the default turret.
Ref<M::TurretInfo> ExtendedPlayerData::GetEquippedShoreHoldTurret2(const Account& accountData) const {
  if (!accountData || !accountData->TurretInfos) return nullptr;
  for (const Ref<M::TurretInfo>& t : *accountData->TurretInfos)
    if (t && t->TurretState == Enums::TurretState::Equipped) return t;
  return nullptr;
}

int32_t ExtendedPlayerData::GetEquippedShoreHoldTurret(const Account& accountData) const {
  Ref<M::TurretInfo> t = GetEquippedShoreHoldTurret2(accountData);
  return t ? t->TurretID : 1;
}

// Counts a weapon in any state, equipped or not.
bool ExtendedPlayerData::CheckHaveWeapon(const Account& accountData, int32_t weaponID) const {
  if (!accountData || !accountData->WeaponInfos) return false;
  for (const Ref<M::WeaponInfo>& w : *accountData->WeaponInfos)
    if (w && w->WeaponID == weaponID) return true;
  return false;
}

// Not fit for a sort: for two machine guns it returns -1 whichever comes first.
int32_t ExtendedPlayerData::CompareTo(const Ref<M::WeaponData>& a, const Ref<M::WeaponData>& b) const {
  if (!a || !b) return 0;
  List<int32_t> machineGuns = ConfigDataHelper::GetMachineGuns();
  if (Contains(machineGuns, a->WeaponId)) return -1;
  if (Contains(machineGuns, b->WeaponId)) return 1;
  return 0;
}
