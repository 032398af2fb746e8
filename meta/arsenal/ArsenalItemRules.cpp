/*
 * Decides what the arsenal's lists hold and how each item stands for the player: owned, locked, on
 * sale, affordable. Index first turns the account into lookups by id, which the ownership tests
 * and cell builders read. The lists are then made in a fixed order: WeaponsOf or Turrets picks the
 * records and withdraws sales that no longer apply, Lock marks them, and the cell builders copy
 * those marks into display records. Sales and locks are written into the configuration records
 * themselves, so a change made for one list is seen wherever the same record is used.
 */
#include "meta/arsenal/ArsenalItemRules.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/RecordsLock.h"
#include "config/server/ExtendedPlayerData.h"
#include "services/download/AssetsManager.h"

namespace CM = arsenal_rules::CM;
namespace RS = arsenal_rules::RS;
namespace CE = ::Korvane::ConfigData::Enums;

namespace {
// The ids a tab lists, asked once per configured item: one sorted array, where a hash set
// allocated a node per id at every reload.
class IdSet {
 public:
  // Has depends on this sort, as binary_search needs ascending order. An id given twice does no
  // harm.
  explicit IdSet(const ListVec<int32_t>& ids) : ids_(ids.begin(), ids.end()) { std::sort(ids_.begin(), ids_.end()); }
  bool Has(int32_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

 private:
  std::vector<int32_t> ids_;
};

// The empty lists a weapon cell starts with, made in one allocation: a reload makes a cell per
// listed weapon, and four list allocations for each were most of its cost. Each list shares the
// block, so a list kept after its cell or its neighbours have gone stays valid.
struct WeaponCellLists {
  ListVec<int32_t> accessoryLevel;
  ListVec<int32_t> ads;
  ListVec<float> upgradeRate;
  ListVec<DateTime> upgradeTime;
};

template <class T>
List<T> PartOf(const std::shared_ptr<WeaponCellLists>& block, ListVec<T>& list) {
  // This is shared_ptr's aliasing constructor: the pointer leads to one member list, while the
  // reference count is that of the whole block.
  return List<T>(std::shared_ptr<ListVec<T>>(block, &list));
}

void GiveEmptyLists(WeaponCellDto& cell) {
  auto block = std::make_shared<WeaponCellLists>();
  cell.AccessoryLevel = PartOf(block, block->accessoryLevel);
  cell.Ads = PartOf(block, block->ads);
  cell.UpgradeRate = PartOf(block, block->upgradeRate);
  cell.UpgradeTime = PartOf(block, block->upgradeTime);
}
}  // namespace

void ArsenalItemRules::Index(const Account& account, arsenal_rules::OwnedWeapons& weapons,
                             arsenal_rules::OwnedTurrets& turrets) {
  // Clearing comes before any test of the account, so a missing account leaves both lookups empty
  // instead of keeping the previous player's items. Null entries are skipped, which lets the cell
  // builders use a found record without testing it.
  weapons.Clear();
  turrets.Clear();
  if (account && account->WeaponInfos)
    for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
      if (w) weapons.Add(w->WeaponID, w);
  if (account && account->TurretInfos)
    for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
      if (t) turrets.Add(t->TurretID, t);
  weapons.Seal();
  turrets.Seal();
}

bool ArsenalItemRules::IsPurchase(int32_t weaponId) const {
  // The account is tested along with the lookup, so a lookup filled earlier cannot report
  // ownership once the account or its weapon list is gone.
  return account && account->WeaponInfos && ownedWeapons.Contains(weaponId);
}

bool ArsenalItemRules::IsTurretPurchase(int32_t turretId) const {
  return account && account->TurretInfos && ownedTurrets.Contains(turretId);
}

// True means the level has been reached, not that the item is locked. Without player data it is
// false, and the IsRemove tests then treat the item as locked.
bool ArsenalItemRules::CheckLevelLock(int32_t LevelUnlock) {
  return Config::PlayerData && Config::PlayerData->AccountLevel >= LevelUnlock;
}

// A nonzero old price is what marks a sale; WithdrawSale sets it back to 0 and so ends it.
bool ArsenalItemRules::OnSale(const Weapon& w) { return w && (w->OldGoldPrice != 0 || w->OldCashPrice != 0); }

Ref<CM::UpgradeInfo> ArsenalItemRules::FirstStep(const Turret& t) {
  if (!t || !t->UpgradeInfos || t->UpgradeInfos->empty() || !(*t->UpgradeInfos)[0]) return nullptr;
  return (*t->UpgradeInfos)[0]->UpgradeInfo;
}

// R holds play time, a mode, account level and days played, in that order. In mode 1 all three
// must be reached; otherwise reaching one is enough, and a level or day entry below 1 is ignored.
// With {10, 0, 5, 0}, play time 3 and level 6 the level suffices and the answer is false; at level
// 4 it is true. Missing data gives false, so a sale is not withdrawn before the account and
// profile are known.
bool ArsenalItemRules::OfferMissed(const Array<int32_t>& R, const Ref<CM::AccountInfo>& account,
                                   const Profile& profile) {
  if (!R || !account || !profile) return false;
  const size_t n = R->size();
  const auto& r = *R;
  if (n >= 2 && r[1] == 1) {
    // This mode needs all four entries; a shorter list counts as missed.
    bool all = n >= 4 && profile->TimePlayed >= r[0] && account->Level >= r[2] && account->TotalDayPlay >= r[3];
    return !all;
  }
  if (n == 0) return true;
  if (profile->TimePlayed >= r[0]) return false;
  if (n >= 3 && r[2] >= 1 && account->Level >= r[2]) return false;
  if (n >= 4 && r[3] >= 1 && account->TotalDayPlay >= r[3]) return false;
  return true;
}

// True tells WeaponsOf to withdraw the weapon's sale, either because the player already owns it or
// because the offer's requirements are not met.
bool ArsenalItemRules::HandleWeaponError(const Weapon& weapon) const {
  if (!weapon || !account) return false;
  if (IsPurchase(weapon->Id)) return true;
  return OfferMissed(weapon->OfferRequire, account->AccountInfo, profile);
}

bool ArsenalItemRules::HandleTurretError(const Turret& turret) const {
  if (!turret || !account) return false;
  // Ownership is answered before the step is looked up, so an owned turret without upgrade steps
  // also gives true. Turrets therefore tests FirstStep itself.
  if (IsTurretPurchase(turret->Id)) return true;
  Ref<CM::UpgradeInfo> step = FirstStep(turret);
  if (!step) return false;
  return OfferMissed(step->OfferRequire, account->AccountInfo, profile);
}

bool ArsenalItemRules::IsRemove(const Weapon& weapon) const {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const int32_t score = player ? player->ShoreHoldScore : 0;
  // The score and level tests come before ownership, so an owned weapon can also be marked.
  // WeaponCells reads the mark only for weapons the player does not own.
  if (weapon->UnlockByShoreHoldScore > 0 && score < weapon->UnlockByShoreHoldScore) return true;
  if (!CheckLevelLock(weapon->LevelUnlock)) return true;
  if (!account || !account->WeaponInfos || IsPurchase(weapon->Id)) return false;
  if (!weapon->UnlockByOtherWeapons) return false;
  // A weapon on sale may be bought past a missing prerequisite; otherwise the first one decides.
  const bool mayWalkOn = OnSale(weapon) || GetDiscountWeaponEvent(weapon->Id) != 1.0f;
  for (int32_t id : *weapon->UnlockByOtherWeapons) {
    // For a weapon that is not on sale the loop ends at its first prerequisite: owned unlocks it,
    // not owned locks it. With a sale or an event offer the loop may run to its end, and the
    // weapon stays open either way.
    if (IsPurchase(id)) return false;
    if (!mayWalkOn) return true;
  }
  return false;
}

bool ArsenalItemRules::IsRemove(const Turret& turret) const {
  if (!CheckLevelLock(turret->LevelUnlock)) return true;
  if (turret->UnlockByOtherTurrets) {
    if (!account || !account->TurretInfos || IsTurretPurchase(turret->Id)) return false;
    // Unlike a weapon's list, every turret named here must be owned. A turret with such a list
    // never reaches the score test below, which serves only turrets without one.
    for (int32_t id : *turret->UnlockByOtherTurrets)
      if (!IsTurretPurchase(id)) return true;
    return false;
  }
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const int32_t score = player ? player->ShoreHoldScore : 0;
  return turret->UnlockByShoreHoldScore > 0 && score < turret->UnlockByShoreHoldScore;
}

float ArsenalItemRules::GetDiscountWeaponEvent(int32_t itemID) const {
  const Ref<CM::EventData> e = ConfigDataHelper::GetWeaponOffer(events, itemID);
  // An effect with QuantityMin 30 gives 0.3. The 1.0 for no offer is the value IsRemove compares
  // with, so the two must change together.
  return e ? static_cast<float>((*e->ItemEffects)[0]->QuantityMin) / 100.0f : 1.0f;
}

float ArsenalItemRules::PurchaseDiscount(int32_t weaponId) const {
  return ConfigDataHelper::GetWeaponDiscount(events, weaponId);
}

bool ArsenalItemRules::CheckPurchase(const Ref<CM::Currency>& Price) const { return CheckPurchase(account, Price); }

bool ArsenalItemRules::CheckPurchaseWeapon(const Ref<CM::Currency>& Price, float discount) const {
  return CheckPurchaseWeapon(account, Price, discount);
}

// Refuses only when a known balance is too small. A missing price, a missing account or a currency
// other than gold and cash passes.
bool ArsenalItemRules::CheckPurchase(const Account& account, const Ref<CM::Currency>& Price) {
  if (!Price) return true;
  const Ref<CM::AccountInfo> a = account ? account->AccountInfo : nullptr;
  if (!a) return true;
  if (Price->CurrencyId == CE::CurrencyId::Gold) return a->Gold >= Price->Quantity;
  if (Price->CurrencyId == CE::CurrencyId::Cash) return a->Cash >= Price->Quantity;
  return true;
}

bool ArsenalItemRules::CheckPurchaseWeapon(const Account& account, const Ref<CM::Currency>& Price, float discount) {
  const Ref<CM::AccountInfo> a = account ? account->AccountInfo : nullptr;
  if (!Price || !a) return true;
  // The discount lowers gold prices only; cash is compared with the full quantity.
  if (Price->CurrencyId == CE::CurrencyId::Cash) return a->Cash >= Price->Quantity;
  if (Price->CurrencyId != CE::CurrencyId::Gold) return true;
  return a->Gold >= ConfigDataHelper::GetDiscountedGoldPrice(Price->Quantity, discount);
}

bool ArsenalItemRules::AffordsWeapon(const Account& account, const Weapon& weapon, bool byCash, float discount) {
  const Ref<CM::AccountInfo> a = account ? account->AccountInfo : nullptr;
  if (!weapon || !a) return true;
  return (byCash ? a->Cash : a->Gold) >= ConfigDataHelper::GetWeaponPrice(weapon, byCash, discount);
}

int64_t ArsenalItemRules::CellGoldPrice(const Ref<WeaponCellDto>& record, const Weapon& weapon) {
  // A weapon already owned, or one without a cell record, is priced with a discount of 0.
  const bool forSale = record && !record->IsPurchase;
  return ConfigDataHelper::GetWeaponPrice(
      weapon, false, forSale ? ConfigDataHelper::GetWeaponDiscount(record->EventData, weapon->Id) : 0.0f);
}

// An event offer takes precedence over the Noel discount. An offer starting at 10:00 with a life
// of 48 hours ends at 10:00 two days later. MinValue means there is no end to show: no discount,
// an offer without a time limit, or an end beyond what DateTime can hold.
DateTime ArsenalItemRules::DiscountEnd(const Events& events, int32_t weaponId) {
  if (const Ref<CM::EventData> offer = ConfigDataHelper::GetWeaponOffer(events, weaponId)) {
    if (offer->LifeTimeHour == 0.0f) return DateTime::MinValue();
    try {
      return offer->TimeStart.AddHours(static_cast<double>(offer->LifeTimeHour));
    } catch (const ShoreholdError&) {
      return DateTime::MinValue();  // past the calendar's last day
    }
  }
  if (ConfigDataHelper::GetDiscountWeaponNoelEvent(weaponId) > 0.0f)
    return ConfigDataHelper::GetDateDiscountWeaponNoelEvent(weaponId);
  return DateTime::MinValue();
}

bool ArsenalItemRules::UnreachableOffline(int32_t weaponId) {
  return ConfigDataHelper::NoInternet() && !AssetsManager::HaveFmWeapon(weaponId);
}

bool ArsenalItemRules::CheckPurchase(const Turret& turret, bool byWithCash) const {
  const Ref<CM::AccountInfo> a = account ? account->AccountInfo : nullptr;
  if (!turret || !a) return true;
  return byWithCash ? a->Cash >= turret->CashPrice : a->Gold >= turret->GoldPrice;
}

void ArsenalItemRules::WithdrawSale(const Weapon& w) {
  // The lock covers the whole exchange, so other code taking it cannot see the old price restored
  // but the sale mark still set. A weapon at 800 gold with an old price of 1000 returns to 1000
  // and its mark to 0, which makes a second call do nothing.
  std::lock_guard lock(config_records::Lock());
  if (w->OldCashPrice != 0) {
    w->CashPrice = w->OldCashPrice;
    w->OldCashPrice = 0;
  }
  if (w->OldGoldPrice != 0) {
    w->GoldPrice = w->OldGoldPrice;
    w->OldGoldPrice = 0;
  }
}

void ArsenalItemRules::WithdrawSale(const Turret& t) {
  // A turret's sale prices are kept on its first upgrade step, so a turret without steps has
  // nothing to withdraw.
  Ref<CM::UpgradeInfo> step = FirstStep(t);
  if (!step) return;
  std::lock_guard lock(config_records::Lock());
  if (step->OldCashPrice != 0) {
    step->CashPrice = step->OldCashPrice;
    step->OldCashPrice = 0;
  }
  if (step->OldGoldPrice != 0) {
    step->GoldPrice = step->OldGoldPrice;
    step->OldGoldPrice = 0;
  }
}

List<ArsenalItemRules::Weapon> ArsenalItemRules::WeaponsOf(const List<int32_t>& ids) const {
  List<Weapon> out = NewList<Weapon>();
  List<Weapon> all = ConfigDataHelper::GetAllWeapon();
  if (!all || !ids) return out;
  const IdSet listed(*ids);
  out->reserve(std::min(all->size(), ids->size()));
  for (const Weapon& w : *all)
    if (w && (w->Active || IsPurchase(w->Id)) && listed.Has(w->Id)) out->push_back(w);
  // Sales are withdrawn before Lock runs, and that order matters: IsRemove lets a weapon on sale
  // past a missing prerequisite, so a sale that no longer applies would leave it open.
  for (const Weapon& w : *out)
    if (HandleWeaponError(w)) WithdrawSale(w);
  return out;
}

List<ArsenalItemRules::Turret> ArsenalItemRules::Turrets() const {
  List<Turret> out = NewList<Turret>();
  if (List<Turret> all = ConfigDataHelper::GetAllTurret()) {
    out->reserve(all->size());
    for (const Turret& t : *all)
      if (t) out->push_back(t);
  }
  for (const Turret& t : *out)
    if (FirstStep(t) && HandleTurretError(t)) WithdrawSale(t);
  return out;
}

// Must run before WeaponCells, which copies LockByOtherWeapon into the cell. The entries are used
// without a null test; WeaponsOf has already left nulls out.
void ArsenalItemRules::Lock(const List<Weapon>& weapons) const {
  if (!weapons) return;
  for (const Weapon& w : *weapons) {
    const bool locked = IsRemove(w);
    w->Lock = locked;
    w->LockByOtherWeapon = locked;
  }
}

void ArsenalItemRules::Lock(const List<Turret>& turrets) const {
  if (!turrets) return;
  for (const Turret& t : *turrets) {
    const bool locked = IsRemove(t);
    t->Lock = locked;
    t->LockByOtherTurret = locked;
  }
}

List<Ref<CM::Ticket>> ArsenalItemRules::ShoreholdTickets() {
  List<Ref<CM::Ticket>> out = NewList<Ref<CM::Ticket>>();
  List<int32_t> ids = ConfigDataHelper::GetTicketShorehold();
  List<Ref<CM::Ticket>> all = ConfigDataHelper::GetAllTicket();
  if (!ids || !all) return out;
  const IdSet listed(*ids);
  for (const Ref<CM::Ticket>& t : *all)
    if (t && !t->Hide && listed.Has(t->Id)) out->push_back(t);
  return out;
}

List<Ref<WeaponCellDto>> ArsenalItemRules::WeaponCells(const List<Weapon>& weapons) const {
  List<Ref<WeaponCellDto>> cells = NewList<Ref<WeaponCellDto>>();
  if (!weapons) return cells;
  cells->reserve(weapons->size());
  for (const Weapon& w : *weapons) {
    auto cell = New<WeaponCellDto>();
    cell->ID = w->Id;
    const Ref<CM::WeaponInfo>* owned = ownedWeapons.Find(w->Id);
    const CM::WeaponInfo* record = owned ? owned->Get() : nullptr;
    // The owned record's lists replace the cell's own, so a record holding all four needs none.
    if (!record || !record->AccessoryLevel || !record->UpgradeTime || !record->Ads || !record->UpgradeRate)
      GiveEmptyLists(*cell);
    // A weapon with neither a gold nor a cash price gets no events, so no discount can be worked
    // out for it from its cell.
    cell->EventData = (w->GoldPrice != 0 || w->CashPrice != 0) ? events : nullptr;
    if (owned) {
      cell->FillOwned(**owned);
    } else {
      cell->IsPurchase = false;
      cell->WeaponState = CE::WeaponState::None;
      cell->IsLock = w->LockByOtherWeapon;
    }
    cells->push_back(cell);
  }
  return cells;
}

List<Ref<TurretCellDto>> ArsenalItemRules::TurretCells(const List<Turret>& turrets) const {
  List<Ref<TurretCellDto>> cells = NewList<Ref<TurretCellDto>>();
  if (!turrets) return cells;
  cells->reserve(turrets->size());
  for (const Turret& t : *turrets) {
    auto cell = New<TurretCellDto>();
    cell->ID = t->Id;
    // Level 0 stands for a turret not owned; the owned record below replaces it.
    cell->TurretLevel = 0;
    if (const Ref<CM::TurretInfo>* owned = ownedTurrets.Find(t->Id)) {
      cell->IsPurchase = true;
      cell->TurretState = (*owned)->TurretState;
      cell->TurretLevel = (*owned)->Level;
      cell->UpgradeTime = (*owned)->UpgradeTime;
      cell->Ad = (*owned)->Ad;
      cell->IsLock = false;
    } else {
      cell->IsPurchase = false;
      cell->TurretState = CE::TurretState::None;
      cell->IsLock = t->LockByOtherTurret;
    }
    cells->push_back(cell);
  }
  return cells;
}

List<Ref<SupporterCellDto>> ArsenalItemRules::SupporterCells(const List<Ref<CM::Supporter>>& supporters) const {
  List<Ref<SupporterCellDto>> cells = NewList<Ref<SupporterCellDto>>();
  if (!supporters) return cells;
  for (const Ref<CM::Supporter>& s : *supporters) {
    auto cell = New<SupporterCellDto>();
    cell->ID = s->Id;
    if (account && account->SupporterInfos)
      for (const Ref<CM::SupporterInfo>& info : *account->SupporterInfos)
        if (info && info->Id == s->Id) {
          cell->Level = info->Level;
          cell->UpgradeTime = info->UpgradeTime;
          // The first record with a matching id is taken. A supporter without one keeps the cell's
          // initial level and time.
          break;
        }
    cells->push_back(cell);
  }
  return cells;
}

List<Ref<BoosterCellDto>> ArsenalItemRules::TicketCells(const List<Ref<CM::Ticket>>& tickets,
                                                        const Ref<RS::GetTicketResponseData>& held) {
  List<Ref<BoosterCellDto>> cells = NewList<Ref<BoosterCellDto>>();
  if (!tickets) return cells;
  for (const Ref<CM::Ticket>& t : *tickets) {
    auto cell = New<BoosterCellDto>();
    cell->ID = t->Id;
    // Without a ticket answer the cells are still made, one for each ticket, but none is marked as
    // purchased or given an amount.
    if (held && held->TicketInfos)
      for (const Ref<CM::TicketInfo>& info : *held->TicketInfos)
        if (info && info->Id == t->Id) {
          cell->IsPurchase = true;
          cell->Amount = info->Amount;
          cell->isEquip = info->State == CE::TicketState::Equipped;
          break;
        }
    cells->push_back(cell);
  }
  return cells;
}
