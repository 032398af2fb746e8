#pragma once
// The item rules both arsenal hubs apply to their lists, over the snapshots a hub holds (account,
// profile, weapon offer events): which configured items a tab lists, when a configured sale is
// withdrawn for this player, which items are locked, the discount of a weapon offer event, and
// the cell record of each listed item. A hub builds one view over its own fields for each use;
// the view holds references only, so it is free to make and never outlives the hub's call.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "meta/preview/CellRecords.h"
#include "services/ApiEnvelopes.h"

namespace arsenal_rules {
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
// An account's records of one kind by id. A hub rebuilds it from every snapshot it takes (each
// reload), so it is a sorted array that keeps its storage between rebuilds rather than a hash map
// allocating a node per owned item each time. Of two records with one id the first one listed
// counts. The lock pass asks it several times per listed item, so ids packed closely enough (as
// configured ids are) are also found through a table by id.
template <class Info>
class OwnedIndex {
 public:
  void Clear() {
    entries_.clear();
    slots_.clear();
  }
  void Add(int32_t id, Ref<Info> info) {
    entries_.push_back({id, static_cast<uint32_t>(entries_.size()), std::move(info)});
  }
  // After the adds, before any look-up.
  void Seal() {
    auto before = [](const Entry& a, const Entry& b) { return a.id != b.id ? a.id < b.id : a.order < b.order; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), before)) std::sort(entries_.begin(), entries_.end(), before);
    entries_.erase(
        std::unique(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.id == b.id; }),
        entries_.end());
    if (entries_.empty()) return;
    const int64_t span = int64_t{entries_.back().id} - entries_.front().id + 1;
    if (span > 4 * static_cast<int64_t>(entries_.size()) + 64) return;
    first_ = entries_.front().id;
    slots_.assign(static_cast<size_t>(span), kNone);
    for (size_t i = 0; i < entries_.size(); ++i)
      slots_[static_cast<size_t>(int64_t{entries_[i].id} - first_)] = static_cast<uint32_t>(i);
  }
  // The record of id, or null.
  const Ref<Info>* Find(int32_t id) const {
    if (!slots_.empty()) {
      const int64_t at = int64_t{id} - first_;
      if (at < 0 || at >= static_cast<int64_t>(slots_.size())) return nullptr;
      const uint32_t slot = slots_[static_cast<size_t>(at)];
      return slot == kNone ? nullptr : &entries_[slot].info;
    }
    auto at =
        std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, int32_t key) { return e.id < key; });
    return at != entries_.end() && at->id == id ? &at->info : nullptr;
  }
  bool Contains(int32_t id) const { return Find(id) != nullptr; }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    int32_t id;
    uint32_t order;
    Ref<Info> info;
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  std::vector<Entry> entries_;
  // Where each id from first_ on is in entries_ (kNone for an id not held); empty when the ids
  // are too far apart.
  std::vector<uint32_t> slots_;
  int64_t first_ = 0;
};
using OwnedWeapons = OwnedIndex<CM::WeaponInfo>;
using OwnedTurrets = OwnedIndex<CM::TurretInfo>;
}  // namespace arsenal_rules

struct ArsenalItemRules {
  using Weapon = Ref<arsenal_rules::CM::Weapon>;
  using Turret = Ref<arsenal_rules::CM::Turret>;
  using Account = Ref<arsenal_rules::RS::GetAccountResponseData>;
  using Profile = Ref<arsenal_rules::RS::GetProfileResponseData>;
  using Events = List<Ref<arsenal_rules::CM::EventData>>;

  const Account& account;
  const Profile& profile;
  const Events& events;
  // The snapshot's weapons and turrets by id (Index), for the list builds, which look items up once
  // per listed item and prerequisite.
  const arsenal_rules::OwnedWeapons& ownedWeapons;
  const arsenal_rules::OwnedTurrets& ownedTurrets;

  // Rebuilds the owned-item indexes from an account snapshot (emptied without one).
  static void Index(const Account& account, arsenal_rules::OwnedWeapons& weapons, arsenal_rules::OwnedTurrets& turrets);

  bool IsPurchase(int32_t weaponId) const;
  bool IsTurretPurchase(int32_t turretId) const;
  static bool CheckLevelLock(int32_t LevelUnlock);
  // Whether an offer's requirement (minimum play time, mode, minimum level, minimum days played) is
  // missed by the player; false without the records to tell.
  static bool OfferMissed(const Array<int32_t>& requirement, const Ref<arsenal_rules::CM::AccountInfo>& account,
                          const Profile& profile);
  // true: the configured sale does not apply to this player.
  bool HandleWeaponError(const Weapon& weapon) const;
  bool HandleTurretError(const Turret& turret) const;
  bool IsRemove(const Weapon& weapon) const;
  bool IsRemove(const Turret& turret) const;
  // The fraction of a weapon event's discount (0.25 for 25 % off), 1 for none.
  float GetDiscountWeaponEvent(int32_t itemID) const;
  // The share a purchase of the weapon takes off its gold price: the price rule the panels show
  // and the on-device database charges (ConfigDataHelper::GetWeaponDiscount over the events).
  float PurchaseDiscount(int32_t weaponId) const;
  // Affordability against the snapshot's purse (true without a snapshot to tell): a price in its
  // currency; a weapon's price with an event discount off gold (cash is never discounted); a
  // turret's own price.
  bool CheckPurchase(const Ref<arsenal_rules::CM::Currency>& Price) const;
  bool CheckPurchaseWeapon(const Ref<arsenal_rules::CM::Currency>& Price, float discount) const;
  bool CheckPurchase(const Turret& turret, bool byWithCash) const;
  // The same checks against a given account snapshot, for the screens that hold one but no hub.
  static bool CheckPurchase(const Account& account, const Ref<arsenal_rules::CM::Currency>& Price);
  static bool CheckPurchaseWeapon(const Account& account, const Ref<arsenal_rules::CM::Currency>& Price,
                                  float discount);
  // The check before a weapon purchase every screen makes: the balance covers the weapon's price
  // under the share off (ConfigDataHelper::GetWeaponPrice: its cash price, the sale price alone of
  // a weapon on sale, else its gold price less the share).
  static bool AffordsWeapon(const Account& account, const Weapon& weapon, bool byCash, float discount);
  // The gold a weapon shown in a cell costs: its gold price less the share of the offers the cell
  // carries, as a purchase is checked and charged (an owned weapon's plain price).
  static int64_t CellGoldPrice(const Ref<WeaponCellDto>& record, const Weapon& weapon);
  // When the share off a weapon's gold price ends: the end of its live offer among `events`, else
  // of its holiday sale's period; DateTime::MinValue() when nothing is taken off or the share
  // never ends.
  static DateTime DiscountEnd(const Events& events, int32_t weaponId);
  // A weapon cannot be bought offline when its menu model is not on the device: the purchase would
  // have nothing to show, so the screens refuse it with the network message.
  static bool UnreachableOffline(int32_t weaponId);
  // The sale's full prices back on the shared record, for the rest of the run.
  static void WithdrawSale(const Weapon& weapon);
  static void WithdrawSale(const Turret& turret);
  static bool OnSale(const Weapon& weapon);
  // The first upgrade level's record of a turret (none without one).
  static Ref<arsenal_rules::CM::UpgradeInfo> FirstStep(const Turret& turret);

  // The configured weapons that are active or owned and whose id is listed, in configuration
  // order, with the sales withdrawn that do not apply.
  List<Weapon> WeaponsOf(const List<int32_t>& ids) const;
  // Every configured turret, with the sales withdrawn that do not apply.
  List<Turret> Turrets() const;
  // The lock pass: both lock flags of each entry from its lock rule.
  void Lock(const List<Weapon>& weapons) const;
  void Lock(const List<Turret>& turrets) const;
  // The Shorehold tickets shown in the shop, in configuration order.
  static List<Ref<arsenal_rules::CM::Ticket>> ShoreholdTickets();

  // One cell record per entry, in list order.
  List<Ref<WeaponCellDto>> WeaponCells(const List<Weapon>& weapons) const;
  List<Ref<TurretCellDto>> TurretCells(const List<Turret>& turrets) const;
  List<Ref<SupporterCellDto>> SupporterCells(const List<Ref<arsenal_rules::CM::Supporter>>& supporters) const;
  static List<Ref<BoosterCellDto>> TicketCells(const List<Ref<arsenal_rules::CM::Ticket>>& tickets,
                                               const Ref<arsenal_rules::RS::GetTicketResponseData>& held);
};
