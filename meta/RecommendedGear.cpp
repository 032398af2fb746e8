/*
 * Compares what a stage requires with the gear the player has equipped, and builds the item cells
 * that tell the player what to buy or equip. An update picks the requirement lists, fetches
 * account and profile, then checks weapons, turrets and rockets in that order, leaving four pass
 * flags and a cell list. The map panels' queries read those flags, so they answer for the last
 * update that ran through. The weapon and turret candidates are worked out on first use and kept,
 * which is why the account has to be fetched before them. Registration at the end attaches the
 * popup to two menu layers.
 */
#include "meta/RecommendedGear.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <tuple>
#include <utility>

#include "battle/flow/GameClient.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/text/Culture.h"
#include "services/ApiEnvelopes.h"
#include "ui/router/MenuRoutes.h"
#include "ui/texts/UITextContent.h"

// These macros are the input of the registry include below them, so they have to be defined before
// it.
#define SHOREHOLD_UI_SET SocketI_RecommendedGear
#define SHOREHOLD_UI_ROWS "meta/SocketI_RecommendedGearRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

namespace recommended {
namespace {

namespace CM = Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::AmmoType;
using Korvane::ConfigData::Enums::CurrencyId;
using Korvane::ConfigData::Enums::TurretState;
using Korvane::ConfigData::Enums::WeaponState;

// A null list becomes an empty one, so the code below can test for empty alone.
Ids IdsOf(const List<int32_t>& list) { return list ? Ids(list->begin(), list->end()) : Ids(); }

bool Holds(const Ids& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
void AddOnce(Ids& ids, int32_t id) {
  if (!Holds(ids, id)) ids.push_back(id);
}
void Remove(Ids& ids, int32_t id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
int32_t PositionOf(const Ids& ids, int32_t id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? -1 : static_cast<int32_t>(it - ids.begin());
}

// The offer over its requirement array o (play time, mode, account level, days played): true when
// the offer price does not apply. Mode 1 asks for every condition, any other mode for one.
bool OfferDenied(const ArrayOf<int32_t>& o, int32_t timePlayed, int32_t level, int32_t days) {
  const size_t n = o.size();
  if (n == 0) return true;
  // With {60, 1, 5, 2}, a play time of 100 at level 4 is denied because the level falls short. An
  // array of fewer than four entries cannot state every condition and is denied too.
  if (n >= 2 && o[1] == 1) return n < 3 || timePlayed < o[0] || n < 4 || level < o[2] || days < o[3];
  // One met condition is enough from here on: with {60, 0, 5, 2}, a play time of 10 at level 5
  // keeps the offer. A level or day entry of 0 is not a condition, whereas a play time entry of 0
  // is met at once.
  if (timePlayed >= o[0]) return false;
  if (n < 3) return true;
  if (level >= o[2] && o[2] > 0) return false;
  if (n < 4) return true;
  return !(days >= o[3] && o[3] >= 1);
}

std::string Upper(const Str& text) { return InvariantCase::ToUpper(text).ValueOr(""); }

}  // namespace

void C_LPopupRecommended::OnComponentDestroy() {
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- the map panels' queries ----------------------------------------------------------------

bool C_LPopupRecommended::GetRecommendedEnable() { return !(passMachine && passTurret && passBzk && passAmmo); }

Str C_LPopupRecommended::GetRecommendedString() {
  std::string text;
  auto add = [&](Str kind) {
    if (!text.empty()) text += ", ";
    text += Upper(kind);
  };
  // The order of these lines is the order of the text. A failed gun and a failed turret give their
  // two upper-case names joined by ", ", and no failure gives an empty text.
  if (!passMachine) add(UITextContent::Gunrank());
  if (!passBzk) add(UITextContent::BazookaRank());
  if (!passAmmo) add(UITextContent::AmmoBzk());
  if (!passTurret) add(UITextContent::TurretRank());
  return Str(text);
}

// ---- updating -------------------------------------------------------------------------------

void C_LPopupRecommended::OnUpdateShoreHoldInfo(Stage stage, int32_t level, bool forcePlay) {
  // Asks for the unmet requirements alone, and for no cell where the weapon or turret is already
  // equipped.
  OnUpdateInfo(std::move(stage), level, forcePlay, true, true);
}

void C_LPopupRecommended::OnUpdateShoreHoldInfo2(Stage stage, int32_t level, bool forcePlay) {
  // Asks for the full display list, in which equipped gear that meets a requirement appears as
  // well.
  OnUpdateInfo(std::move(stage), level, forcePlay, false, false);
}

void C_LPopupRecommended::OnUpdateInfo(Stage stage, int32_t level, bool /*forcePlay*/, bool forceNull,
                                       bool requireValidate) {
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  // Leaving here keeps the flags and cells of the previous update. A missing feature configuration
  // does not switch the check off; one with WeaponRequire unset does.
  if (!stage || (feature && !feature->WeaponRequire)) return;
  modeShoreHoldConfig = stage;
  index = level;
  Ids weapons = IdsOf(stage->WeaponRequires);
  Ids turrets = IdsOf(stage->TurretRequires);
  bool requireEqualWeapon = stage->FightConfig && stage->FightConfig->RequiredLowWeapon;
  if (weapons.empty()) {
    // A stage without its own weapon list takes its fight level's (and its turrets when it has none).
    // The fight levels come from the battle's client; without one in the scene the stage's lists stay.
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    Ref<CM::FightLevelConfig> fight = client ? client->GetFightLevelConfig(stage, level) : nullptr;
    if (fight) {
      // The equal-rank rule travels with the weapon list, so the fight level's rule replaces the
      // stage's. The turret list is replaced only when the stage has none of its own.
      weapons = IdsOf(fight->WeaponRequires);
      requireEqualWeapon = fight->RequiredLowWeapon;
      if (turrets.empty()) turrets = IdsOf(fight->TurretRequires);
    }
  }
  // This has to come before the checks: the candidate lists they build are kept, and ownership,
  // offers and locks in them are read from these records.
  FetchAccount();
  OnUpdateInfoImmediate(weapons, turrets, forceNull, requireEqualWeapon, requireValidate);
}

void C_LPopupRecommended::FetchAccount() {
  // The data manager's cached records: once held, their later changes are seen by every fill.
  if (!isGetAccountDone) {
    // Set before the call, so the account is asked for once even if no answer comes; the rules
    // below therefore have to cope with a null AccountInfo.
    isGetAccountDone = true;
    auto answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
    if (answer) AccountInfo = answer->Data;
  }
  // Offers only matter once the tutorial is over.
  if (!isGetProfileDone && ConfigDataHelper::IsMaxTutorialStep()) {
    isGetProfileDone = true;
    auto answer = SocketI->GetProfile ? SocketI->GetProfile->Call() : nullptr;
    if (answer) ProfileInfo = answer->Data;
  }
}

void C_LPopupRecommended::OnUpdateInfoImmediate(const Ids& weapons, const Ids& turrets, bool forceNull,
                                                bool requireEqualWeapon, bool requireValidate) {
  ItemCellDtos = NewList<Ref<ItemCellDto>>();
  // passAmmo is left out because the rocket check further down assigns it on every path.
  passMachine = passBzk = passTurret = true;
  shownWeapons.clear();
  shownTurrets.clear();
  // The search covers the candidates rather than the whole configuration, so an inactive weapon
  // the player does not own gives null and gets no cell.
  auto weaponOf = [&](int32_t id) -> Ref<CM::Weapon> {
    for (const Ref<CM::Weapon>& w : *WeaponList())
      if (w && w->Id == id) return w;
    return nullptr;
  };
  if (!weapons.empty()) {
    Check c = ValidateWeaponRequires(weapons, requireEqualWeapon);
    shownWeapons = requireValidate ? c.missing : c.display;
    const Ids machine = IdsOf(ConfigDataHelper::GetMachineGuns());
    const Ids bazooka = IdsOf(ConfigDataHelper::GetRocketLaunchers());
    // The flags are taken from the missing ids whichever list is shown, so both entry points give
    // the same flags for the same gear.
    for (int32_t id : c.missing) {
      if (Holds(machine, id)) passMachine = false;
      if (Holds(bazooka, id)) passBzk = false;
    }
    for (int32_t id : shownWeapons)
      if (Ref<CM::Weapon> w = weaponOf(id))
        if (Ref<ItemCellDto> cell = GetItem(id, w, nullptr, true, false, false, forceNull))
          ItemCellDtos->push_back(cell);
  }
  if (!turrets.empty()) {
    Check c = ValidateTurretRequires(turrets, requireEqualWeapon);
    // Unlike weapons, turrets have one flag for the whole list: a single missing turret fails it.
    passTurret = c.missing.empty();
    shownTurrets = requireValidate ? c.missing : c.display;
    for (int32_t id : shownTurrets) {
      // A required turret the configuration lacks still gets its (locked) cell.
      Ref<CM::Turret> record;
      for (const Ref<CM::Turret>& t : *FixedTurretList())
        if (t && t->Id == id) record = t;
      if (Ref<ItemCellDto> cell = GetItem(id, nullptr, record, false, false, true, forceNull))
        ItemCellDtos->push_back(cell);
    }
  }
  shownAmmo = ValidateWeaponEquip(weapons, requireEqualWeapon);
  passAmmo = shownAmmo.empty();
  // At most one launcher comes back, and its cell is put at the front, ahead of the weapons and
  // turrets.
  for (int32_t id : shownAmmo)
    if (Ref<CM::Weapon> w = weaponOf(id))
      if (Ref<ItemCellDto> cell = GetItem(id, w, nullptr, false, true, false, forceNull))
        ItemCellDtos->insert(ItemCellDtos->begin(), cell);
}

// ---- candidates and cells -------------------------------------------------------------------

const List<Ref<CM::Weapon>>& C_LPopupRecommended::WeaponList() {
  // The list is built once. The prices and locks set below are written into the records the
  // configuration helper handed out, not into copies made here.
  if (weaponList) return weaponList;
  weaponList = NewList<Ref<CM::Weapon>>();
  if (auto all = ConfigDataHelper::GetAllWeapon())
    for (const Ref<CM::Weapon>& w : *all)
      if (w && (w->Active || IsPurchase(w->Id))) weaponList->push_back(w);
  for (const Ref<CM::Weapon>& w : *weaponList) {
    // An owned weapon, or one whose offer is denied, returns to its full price: CashPrice 300 with
    // OldCashPrice 500 becomes 500 and 0. This must happen before IsRemove, which takes a
    // remaining old price as a sign that the weapon is on offer and skips the unlock-by-weapons
    // rule.
    if (HandleWeaponError(w)) {
      if (w->OldCashPrice != 0) w->CashPrice = std::exchange(w->OldCashPrice, 0);
      if (w->OldGoldPrice != 0) w->GoldPrice = std::exchange(w->OldGoldPrice, 0);
    }
    w->Lock = w->LockByOtherWeapon = IsRemove(w);
  }
  return weaponList;
}

const List<Ref<CM::Turret>>& C_LPopupRecommended::FixedTurretList() {
  if (fixedTurretList) return fixedTurretList;
  fixedTurretList = ConfigDataHelper::GetAllTurret();
  if (!fixedTurretList) fixedTurretList = NewList<Ref<CM::Turret>>();
  for (const Ref<CM::Turret>& t : *fixedTurretList) {
    // The helper's list is used without filtering, so null entries stay in it and its readers have
    // to skip them.
    if (!t) continue;
    // A turret's offer prices sit in its first upgrade record. HandleArmorError returns true for
    // an owned turret without looking at that record, so the whole chain is checked here before it
    // is dereferenced.
    const bool leveled = t->UpgradeInfos && !t->UpgradeInfos->empty() && t->UpgradeInfos->front() &&
                         t->UpgradeInfos->front()->UpgradeInfo;
    if (leveled && HandleArmorError(t)) {
      const Ref<CM::UpgradeInfo>& u = t->UpgradeInfos->front()->UpgradeInfo;
      if (u->OldCashPrice != 0) u->CashPrice = std::exchange(u->OldCashPrice, 0);
      if (u->OldGoldPrice != 0) u->GoldPrice = std::exchange(u->OldGoldPrice, 0);
    }
    t->Lock = t->LockByOtherTurret = IsRemove(t);
  }
  return fixedTurretList;
}

// An owned item gives a cell filled from the account, and an unowned one gives a cell with its
// lock and, for some weapons, a store price. Null means the item is equipped and forceNull asked
// to leave it out, so callers test the result before adding it.
Ref<ItemCellDto> C_LPopupRecommended::GetItem(int32_t itemId, const Ref<CM::Weapon>& weapon,
                                              const Ref<CM::Turret>& turret, bool isWeapon, bool isAmmo, bool isTurret,
                                              bool forceNull) {
  Ref<ItemCellDto> cell = New<ItemCellDto>();
  cell->ID = itemId;
  cell->AccessoryLevel = NewList<int32_t>();
  cell->UpgradeTime = NewList<DateTime>();
  cell->EventData = events;
  cell->IsWeapon = isWeapon;
  cell->IsTurret = isTurret;
  cell->IsAmmo = isAmmo;
  if (isWeapon || isAmmo) {
    Ref<CM::WeaponInfo> owned;
    if (AccountInfo && AccountInfo->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
        if (w && w->WeaponID == itemId) owned = w;
    // An ammo cell names a launcher that is already equipped. It skips this branch, since
    // forceNull would drop it and IsPurchase would mark it as bought.
    if (owned && !isAmmo) {
      if (forceNull && owned->WeaponState == WeaponState::Equipped) return nullptr;
      cell->IsPurchase = true;
      cell->IsLock = false;
      cell->WeaponState = owned->WeaponState;
      // The empty lists made above stay in place when the account has none, so the cell's lists
      // are not null.
      if (owned->AccessoryLevel) cell->AccessoryLevel = owned->AccessoryLevel;
      if (owned->UpgradeTime) cell->UpgradeTime = owned->UpgradeTime;
      cell->ScopeLevel = owned->ScopeLevel;
      cell->Level = owned->Level;
      cell->Ads = owned->Ads;
      cell->UpgradeRate = owned->UpgradeRate;
      return cell;
    }
    cell->IsPurchase = false;
    cell->IsLock = isWeapon && weapon && weapon->LockByOtherWeapon;
    cell->WeaponState = WeaponState::None;
    if (!weapon) return cell;
    weapon->SaleProductID = 0;
    if (weapon->ProductID.ValueOr("").empty()) return cell;
    // A real-money weapon: no host of these layers gives store price texts, so the price is the
    // store product's listed one.
    Ref<CM::StoreProduct> product = ConfigDataHelper::GetStoreProductByIndipendentID(weapon->ProductID);
    // This text stands when the product is not found or its price cannot be written.
    std::string price = "$1";
    if (product) {
      char buffer[32];
      // to_chars writes no terminating zero, so the text is cut at `end`; a price of 5 gives "$5".
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, product->AndroidPrice);
      if (ec == std::errc()) price = "$" + std::string(buffer, end);
    }
    cell->LocalizedPriceString = Str(price);
    return cell;
  }
  if (isTurret) {
    Ref<CM::TurretInfo> owned;
    if (AccountInfo && AccountInfo->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
        if (t && t->TurretID == itemId) owned = t;
    if (owned) {
      if (forceNull && owned->TurretState == TurretState::Equipped) return nullptr;
      cell->IsPurchase = true;
      cell->IsLock = false;
      cell->Level = owned->Level;
      // The cell has one state field, typed for weapons, so a turret's state crosses over by
      // number. Both enums must keep equal numbers for equal states.
      cell->WeaponState = static_cast<WeaponState>(static_cast<int32_t>(owned->TurretState));
      cell->UpgradeTime->push_back(owned->UpgradeTime);
      return cell;
    }
    cell->IsPurchase = false;
    cell->IsLock = !turret || turret->LockByOtherTurret;
    cell->WeaponState = WeaponState::None;
  }
  return cell;
}

// ---- the rules ------------------------------------------------------------------------------

Check C_LPopupRecommended::ValidateWeaponRequires(const Ids& itemRequires, bool requireEqualItem) const {
  // Every required id starts as missing and is struck off once met. Without an account the check
  // ends here, with all of them missing and nothing to display.
  Check c{itemRequires, {}};
  if (!AccountInfo || !AccountInfo->WeaponInfos) return c;
  Ids equipped;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponState == WeaponState::Equipped) equipped.push_back(w->WeaponID);
  const Ids machine = IdsOf(ConfigDataHelper::GetMachineGuns());
  const Ids bazooka = IdsOf(ConfigDataHelper::GetRocketLaunchers());
  bool machineMet = false, bazookaMet = false;
  // With guns ranked {1, 2, 3}, 2 required and 3 equipped, display becomes {3} and missing becomes
  // empty. Under the equal rule 3 does not stand in for 2, so both lists hold 2.
  for (int32_t r : itemRequires) {
    auto [met, e] = WeaponChecker(r, equipped, machine, requireEqualItem);
    if (met) {
      AddOnce(c.display, e);
      Remove(c.missing, r);
      machineMet = true;
      continue;
    }
    AddOnce(c.display, r);
    std::tie(met, e) = WeaponChecker(r, equipped, bazooka, requireEqualItem);
    if (met) {
      AddOnce(c.display, e);
      // The required id was added before the launcher check, so it is taken out again when another
      // launcher stands in for it. When the equipped launcher is the required one, it has to stay.
      if (e != r) Remove(c.display, r);
      Remove(c.missing, r);
      bazookaMet = true;
    }
  }
  // One met requirement settles its whole group. With launchers {7, 8} both required and 7
  // equipped, 7 is met and 8 leaves the missing list too, though it stays on display.
  if (machineMet)
    for (int32_t id : machine) Remove(c.missing, id);
  if (bazookaMet)
    for (int32_t id : bazooka) Remove(c.missing, id);
  return c;
}

std::pair<bool, int32_t> C_LPopupRecommended::WeaponChecker(int32_t itemId, const Ids& itemEquiped, const Ids& group,
                                                            bool requireEqualItem) {
  // The position in the group is the rank: unless equality is asked for, a later entry satisfies
  // an earlier one. The order of the configured list therefore decides the result.
  const int32_t iR = PositionOf(group, itemId);
  if (iR < 0) return {false, 0};
  int32_t e = 0;
  for (int32_t id : itemEquiped)
    if (Holds(group, id)) {
      e = id;
      break;
    }
  // The first equipped weapon of the group is the one compared. 0 stands for none found, so it
  // cannot serve as a weapon id here.
  if (e == 0) return {false, 0};
  const int32_t iE = PositionOf(group, e);
  const bool met = requireEqualItem ? iE == iR : iE >= iR;
  return met ? std::pair<bool, int32_t>{true, e} : std::pair<bool, int32_t>{false, 0};
}

Check C_LPopupRecommended::ValidateTurretRequires(const Ids& itemRequires, bool requireEqualItem) const {
  Check c{itemRequires, {}};
  if (!AccountInfo || !AccountInfo->TurretInfos) return c;
  Ids equipped;
  for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
    if (t && t->TurretState == TurretState::Equipped) equipped.push_back(t->TurretID);
  for (int32_t r : itemRequires) {
    auto [met, e] = TurretChecker(r, equipped, requireEqualItem);
    // A met requirement displays the turret that meets it, an unmet one the required turret. There
    // is no clearing by group as with weapons, so each requirement has to be met by itself.
    if (met) {
      Remove(c.missing, r);
      AddOnce(c.display, e);
    } else {
      AddOnce(c.display, r);
    }
  }
  return c;
}

std::pair<bool, int32_t> C_LPopupRecommended::TurretChecker(int32_t itemId, const Ids& itemEquiped,
                                                            bool requireEqualItem) const {
  const Ids& ranks = TurretRanks();
  const int32_t iR = PositionOf(ranks, itemId);
  // Every equipped turret may be tried, not just the first. With ranks {4, 5, 6}, 5 required and
  // {4, 6} equipped, 4 falls short and 6 is returned.
  for (int32_t e : itemEquiped) {
    const int32_t iE = PositionOf(ranks, e);
    if (requireEqualItem ? iE == iR : iE >= iR) return {true, e};
  }
  return {false, 0};
}

Ids C_LPopupRecommended::ValidateWeaponEquip(const Ids& itemRequires, bool requireEqualItem) const {
  // Without an account nothing is reported, so passAmmo comes out true, while the weapon check
  // reports its whole list as missing.
  if (!AccountInfo || !AccountInfo->WeaponInfos) return {};
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos) {
    if (!w || w->WeaponState != WeaponState::Equipped || !ConfigDataHelper::IsShoreHoldSecondaryWeapon(w->WeaponID))
      continue;
    // Under the equal rule a launcher the stage does not list is passed over, so its empty rocket
    // count raises no request.
    if (requireEqualItem && !Holds(itemRequires, w->WeaponID)) continue;
    int32_t rockets = 0;
    // The first launcher to get this far decides for all: a count of 0 returns its id, a count of
    // 3 returns an empty list.
    const bool counted = w->AmmoAmount && w->AmmoAmount->TryGetValue(static_cast<int32_t>(AmmoType::Rocket), rockets);
    // A launcher whose table has no rockets entry counts as supplied.
    return counted && rockets <= 0 ? Ids{w->WeaponID} : Ids{};
  }
  return {};
}

bool C_LPopupRecommended::IsPurchase(int32_t weaponId) const {
  if (!AccountInfo || !AccountInfo->WeaponInfos) return false;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponID == weaponId) return true;
  return false;
}

// True means the full price applies, either because the weapon is owned or because its offer is
// denied. When the requirement, the account or the profile is missing, the answer is false and the
// offer price stays.
bool C_LPopupRecommended::HandleWeaponError(const Ref<CM::Weapon>& weapon) const {
  if (!weapon) return false;
  if (IsPurchase(weapon->Id)) return true;
  if (!weapon->OfferRequire || !AccountInfo || !AccountInfo->AccountInfo || !ProfileInfo) return false;
  return OfferDenied(*weapon->OfferRequire, ProfileInfo->TimePlayed, AccountInfo->AccountInfo->Level,
                     AccountInfo->AccountInfo->TotalDayPlay);
}

bool C_LPopupRecommended::HandleArmorError(const Ref<CM::Turret>& turret) const {
  if (!turret) return false;
  // Ownership is checked first, so an owned turret gets true whatever its upgrade records hold.
  if (AccountInfo && AccountInfo->TurretInfos)
    for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
      if (t && t->TurretID == turret->Id) return true;
  if (!turret->UpgradeInfos || turret->UpgradeInfos->empty()) return false;
  const Ref<CM::TurretUpgradeInfo>& first = turret->UpgradeInfos->front();
  if (!first || !first->UpgradeInfo || !first->UpgradeInfo->OfferRequire) return false;
  if (!AccountInfo || !AccountInfo->AccountInfo || !ProfileInfo) return false;
  return OfferDenied(*first->UpgradeInfo->OfferRequire, ProfileInfo->TimePlayed, AccountInfo->AccountInfo->Level,
                     AccountInfo->AccountInfo->TotalDayPlay);
}

bool C_LPopupRecommended::IsRemove(const Ref<CM::Weapon>& weapon) const {
  if (!weapon) return false;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // Score and level are tested before ownership, so they set the lock even on an owned weapon;
  // GetItem still gives an owned weapon an unlocked cell.
  if (weapon->UnlockByShoreHoldScore > 0 && player->ShoreHoldScore < weapon->UnlockByShoreHoldScore) return true;
  if (player->AccountLevel < weapon->LevelUnlock) return true;
  // Unlocking by other weapons needs the account; a weapon on offer or on a discount skips it.
  if (!AccountInfo || !AccountInfo->WeaponInfos || IsPurchase(weapon->Id)) return false;
  if (!weapon->UnlockByOtherWeapons || weapon->UnlockByOtherWeapons->empty()) return false;
  // 1.0f is the literal GetDiscountWeaponEvent returns when no event fits, so the exact comparison
  // holds.
  if (weapon->OldGoldPrice != 0 || weapon->OldCashPrice != 0 || GetDiscountWeaponEvent(weapon->Id) != 1.0f)
    return false;
  // All the listed weapons have to be owned; the first one lacking locks this weapon.
  for (int32_t id : *weapon->UnlockByOtherWeapons)
    if (!IsPurchase(id)) return true;
  return false;
}

bool C_LPopupRecommended::IsRemove(const Ref<CM::Turret>& turret) const {
  if (!turret) return false;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (player->AccountLevel < turret->LevelUnlock) return true;
  // The score threshold counts only for a turret without a list of unlocking turrets. With a list,
  // ownership decides instead.
  if (!turret->UnlockByOtherTurrets)
    return turret->UnlockByShoreHoldScore > 0 && player->ShoreHoldScore < turret->UnlockByShoreHoldScore;
  if (!AccountInfo || !AccountInfo->TurretInfos) return false;
  auto owned = [&](int32_t id) {
    for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
      if (t && t->TurretID == id) return true;
    return false;
  };
  if (owned(turret->Id)) return false;
  for (int32_t id : *turret->UnlockByOtherTurrets)
    if (!owned(id)) return true;
  return false;
}

float C_LPopupRecommended::GetDiscountWeaponEvent(int32_t itemID) const {
  if (!events) return 1.0f;
  for (const Ref<CM::EventData>& e : *events) {
    // The first event to pass all these tests sets the result, so the order of the events matters
    // when two name the same weapon.
    if (!e || ConfigDataHelper::IsExpired(e->TimeStart, e->LifeTimeHour)) continue;
    if (e->EventType != Korvane::ConfigData::Enums::EventType::NotBuyWeapons) continue;
    if (!e->Parameters || e->Parameters->size() < 2 || (*e->Parameters)[1] != itemID) continue;
    if (!e->ItemEffects || e->ItemEffects->empty() || !e->ItemEffects->front()) continue;
    // The quantity is a percentage: 25 gives 0.25, the share CheckPurchaseWeapon takes off a gold
    // price.
    return static_cast<float>(e->ItemEffects->front()->QuantityMin) / 100.0f;
  }
  return 1.0f;
}

bool C_LPopupRecommended::CheckPurchase(const CM::Currency& price) const {
  // An unknown account counts as able to pay, as does a currency other than gold or cash, so true
  // is no proof of funds.
  if (!AccountInfo || !AccountInfo->AccountInfo) return true;
  switch (price.CurrencyId) {
    case CurrencyId::Gold:
      return AccountInfo->AccountInfo->Gold >= price.Quantity;
    case CurrencyId::Cash:
      return AccountInfo->AccountInfo->Cash >= price.Quantity;
    default:
      return true;
  }
}

bool C_LPopupRecommended::CheckPurchaseWeapon(const CM::Currency& price, float discount) const {
  if (!AccountInfo || !AccountInfo->AccountInfo) return true;
  // The discount is the share taken off: 0.25 turns a gold price of 1000 into 750. Both 0 and 1
  // mean no discount; without this case the no-event value 1 would make the gold price 0. Cash
  // prices are compared unscaled.
  const double factor = (discount == 0.0f || discount == 1.0f) ? 1.0 : 1.0 - static_cast<double>(discount);
  switch (price.CurrencyId) {
    case CurrencyId::Cash:
      return AccountInfo->AccountInfo->Cash >= price.Quantity;
    case CurrencyId::Gold:
      return AccountInfo->AccountInfo->Gold >= static_cast<int64_t>(factor * static_cast<double>(price.Quantity));
    default:
      return true;
  }
}

bool C_LPopupRecommended::CheckPurchase(const Ref<CM::Turret>& turret, bool byWithCash) const {
  if (!AccountInfo || !AccountInfo->AccountInfo || !turret) return true;
  return byWithCash ? AccountInfo->AccountInfo->Cash >= turret->CashPrice
                    : AccountInfo->AccountInfo->Gold >= turret->GoldPrice;
}

const Ids& C_LPopupRecommended::TurretRanks() const {
  // A flag is used rather than a test for an empty list, so a configuration without turrets is not
  // read again. A null record takes a 0, which keeps each position equal to that in the configured
  // list, and those positions are the ranks TurretChecker compares.
  if (!turretRanksRead) {
    turretRanksRead = true;
    if (auto all = ConfigDataHelper::GetAllTurret())
      for (const Ref<CM::Turret>& t : *all) turretRanks.push_back(t ? t->Id : 0);
  }
  return turretRanks;
}

}  // namespace recommended

// ---- installation ---------------------------------------------------------------------------

namespace {

Ref<C_RecommendedGear> BuildPopup(const Ref<GameObject>& layerRoot) {
  return layerRoot->AddComponent<recommended::C_LPopupRecommended>();
}

RoutePart OnLayer(const char* layerName) {
  RoutePart p{};
  p.layerName = layerName;
  p.host = HostOf<recommended::C_LPopupRecommended>("C_LPopupRecommended");
  // These are the two queries FetchAccount calls through SocketI.
  p.queries = {{"GetAccount"}, {"GetProfile"}};
  return p;
}

}  // namespace

void RecommendedGearScreens::Register() {
  // The parts are handed over by address, so they are static and outlive this call.
  static const RoutePart campaign = OnLayer("E_LCampaign");
  static const RoutePart rank = OnLayer("E_LCampaignRank");
  C_RecommendedGear::Install(&BuildPopup);
  MenuRoutes::AddPart(&campaign);
  MenuRoutes::AddPart(&rank);
}
