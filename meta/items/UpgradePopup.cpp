/*
 * Draws the upgrade popup for one weapon part, armour, turret or supporter and sends its upgrade
 * and ad boost requests. SetItemInfo arrives at OnSetItemInfo, which picks a Show method; that
 * method reads the account, stores the shown item and draws levels, price, success rate and stat
 * rows. Taps go through Upgrade to a request, and a good answer leads after a pause to Redraw,
 * which runs the same Show method on fresh account data. Rewarded videos take a parallel path
 * through tickets_ and OnRewarded. At most one of the four item references is set at a time, and
 * every action chooses its branch by them.
 */
#include "meta/items/UpgradePopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "base/Numeric.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Controller.h"
#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/UpgradeSuccessPopup.h"
#include "meta/items/WeaponParts.h"
#include "meta/preview/OwnedCall.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The registry include below reads these four macros to build the input set. The same names are
// defined again for the output set with other values, so the include has to leave them undefined.
#define SHOREHOLD_UI_SET SocketI_LPopupUpgrade
#define SHOREHOLD_UI_ROWS "meta/items/SocketI_LPopupUpgradeRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LPopupUpgrade
#define SHOREHOLD_UI_ROWS "meta/items/SocketO_LPopupUpgradeRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = upgrade_popup::CM;
namespace CE = upgrade_popup::CE;
namespace RS = upgrade_popup::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using item_screen::SetActive;
using upgrade_popup::Kind;
using upgrade_popup::ReturnCode;

// ---- the success rate --------------------------------------------------------------------------

namespace {

// A figure to 2 decimals, ties to the even neighbour, written in the general form.
std::string Figure(double v) { return NumberFormat::Format(RoundToEven(v * 100.0) / 100.0, "0.##"); }

// A configuration lookup that fails on a missing row or level.
template <class F>
std::optional<int32_t> Lookup(F f) {
  // Turns a throwing lookup into an empty result, so that a gap in the configuration changes what
  // is drawn instead of ending the draw halfway. Callers mostly read the empty result as 0.
  try {
    return f();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The price lookups are tried only when the table and its three lists are there. BaseRate, MaxRate
// and both price paths ask this first.
bool PricesLoaded() {
  Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
  return prices && prices->LevelUpradeTree && prices->CashUpradeBase && prices->CashUpradeMax;
}

// level is the level to be reached and count the length of the item's level list, both as
// WeaponLevel or ShowItemForm worked them out. Empty means that no rate could be found.
std::optional<int32_t> BaseRate(int32_t level, int32_t count) {
  if (!PricesLoaded()) return std::nullopt;
  return Lookup([&] { return ConfigDataHelper::GetUpgradeBase(level, count); });
}

std::optional<int32_t> MaxRate(int32_t level, int32_t count) {
  if (!PricesLoaded()) return std::nullopt;
  return Lookup([&] { return ConfigDataHelper::GetUpgradeMax(level, count); });
}

template <class T>
int32_t Count(const List<T>& list) {
  return list ? static_cast<int32_t>(list->size()) : 0;
}

template <class T>
T SlotOr(const List<T>& list, int32_t slot, T fallback) {
  // Account lists may be shorter than the slots asked for, or absent; a slot outside the list then
  // reads as the fallback.
  return list && slot >= 0 && slot < Count(list) ? (*list)[slot] : fallback;
}

}  // namespace

// The points one video adds: the given share of what is still missing to 100. With base 40, bonus
// 5.5 and rate 0.1 that is 54.5 * 0.1 = 5.45. The floor of 0.01 keeps the offer from reading as
// +0% when little is missing.
double upgrade_popup::AdGain(int32_t base, float bonus, float rate) {
  const float product = (100.0f - static_cast<float>(base) - bonus) * rate;
  return std::max(0.01, RoundToEven(static_cast<double>(product) * 100.0) / 100.0);
}

// Works out the rate's bar, text and ad offer together from plain values, without touching the
// display. Base 40 and bonus 5.5 give a total of 45.5, a fill of 0.455 and the text 45.5%; with
// the gold button shown the fill is 1 and the text 100%, whatever the total.
upgrade_popup::Rate upgrade_popup::SuccessRate(Kind kind, int32_t base, float bonus, float rate, bool goldShown,
                                               std::optional<int32_t> maxRate) {
  Rate r;
  r.total = static_cast<float>(base) + bonus;
  r.fill = goldShown ? 1.0f : r.total / 100.0f;
  // Kinds other than armour write 100% as soon as the total passes 99.99.
  const bool capped = kind != Kind::Armor && r.total > 99.99f;
  r.text = Figure(goldShown || capped ? 100.0 : static_cast<double>(r.total)) + "%";
  // Without a known maximum there is no ad offer, as nothing tells whether a boost still has room.
  const bool belowMax = maxRate && r.total < static_cast<float>(*maxRate);
  // An armour's offer follows the fill, so a shown gold button, which sets the fill to 1,
  // withholds it. The other kinds go by the total itself.
  if (kind == Kind::Armor)
    r.adOffered = r.fill != 0.0f && r.fill < 1.0f && belowMax;
  else
    r.adOffered = r.total <= 99.99f && r.fill != 0.0f && belowMax;
  if (r.adOffered) r.adText = "+" + Figure(AdGain(base, bonus, rate)) + "%";
  return r;
}

// Translates the account's level for one weapon slot into the terms the price and rate lookups
// use. Types start at 1 while the account lists start at 0, so type 3 reads slot 2. Parts (1 to 8)
// and ammunition (9 to 12) count differently, and hasNext stays unset when no entry exists for the
// next level.
upgrade_popup::Level upgrade_popup::WeaponLevel(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& owned,
                                                int32_t type) {
  Level l;
  if (!weapon) return l;
  const int32_t held = owned ? SlotOr(owned->AccessoryLevel, type - 1, 0) : 0;
  l.showLevel = held;
  l.bonus = owned ? SlotOr(owned->UpgradeRate, type - 1, 0.0f) : 0.0f;
  l.rate = weapon->Rate;
  l.features = Count(weapon->AccessoryInfos) + Count(weapon->AmmoInfos);
  if (type >= 1 && type < 9) {
    // For a part, level 0 means that no entry is held yet, so the held level is also the index of
    // the next entry: with 2 of 5 levels held, entries 0 and 1 are taken and entry 2 comes next.
    l.itemLevel = held;
    if (weapon->AccessoryInfos)
      for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos) {
        if (!a || static_cast<int32_t>(a->AccessoryType) != type) continue;
        l.upgradeCount = Count(a->AccessoryUpgradeInfos);
        if (held >= 0 && held < l.upgradeCount && (*a->AccessoryUpgradeInfos)[held]) {
          l.next = (*a->AccessoryUpgradeInfos)[held]->UpgradeInfo;
          l.hasNext = true;
        }
        break;
      }
  } else if (type >= 9 && type <= 12) {
    // Ammunition holds entry 0 already at level 0, so the next entry lies one further than for a
    // part: level 2 leads to entry 3. showLevel keeps the plain held level.
    l.itemLevel = held + 1;
    if (weapon->AmmoInfos)
      for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos) {
        if (!a || static_cast<int32_t>(a->AmmoType) != type) continue;
        l.upgradeCount = Count(a->AmmoUpgradeInfos);
        if (held + 1 < l.upgradeCount && (*a->AmmoUpgradeInfos)[held + 1]) {
          l.next = (*a->AmmoUpgradeInfos)[held + 1]->UpgradeInfo;
          l.hasNext = true;
        }
        break;
      }
  }
  return l;
}

namespace {

using WeaponStats = upgrade_popup::WeaponStats;

// Copies what a part's level entry contributes to the gun. Stats the entry has no field for, such
// as the radius, keep the defaults of WeaponStats, as do all of them when the entry or its
// attributes are missing.
WeaponStats StatsOf(const Ref<CM::AccessoryUpgradeInfo>& e) {
  WeaponStats s;
  if (!e || !e->GunAttribute) return s;
  const CM::GunAttribute& g = *e->GunAttribute;
  s.damage = g.Damage;
  s.damagePVE = g.PVEDamage;
  s.spreadNormal = g.SpreadNormal;
  s.spreadAim = g.SpreadAim;
  s.zoom = float(g.ZoomX);
  s.magazine = float(g.MagazineSize);
  s.reloadTime = g.ReloadTime;
  s.thermalTime = g.ThermalTime;
  s.velocity = g.MaxVelocity;
  s.gravity = g.Gravity;
  s.throwAngleOffset = g.ThrowAngleOffset;
  s.fireRate = g.FiringRate;
  return s;
}

// Damage comes from the first damage area, the radius from the last.
WeaponStats StatsOf(const Ref<CM::AmmoUpgradeInfo>& e) {
  WeaponStats s;
  if (!e || !e->AmmoAttribute) return s;
  const CM::AmmoAttribute& a = *e->AmmoAttribute;
  // front and back need a list with at least one area. With a single area both the damage and the
  // radius come from it.
  if (a.RadiusDamageAreas && !a.RadiusDamageAreas->empty()) {
    if (const auto& first = a.RadiusDamageAreas->front()) {
      s.damage = first->Damage;
      s.damagePVE = first->PVEDamage;
    }
    if (const auto& last = a.RadiusDamageAreas->back()) s.radius = last->Radius;
  }
  s.range = a.Range;
  s.reloadTime = a.ReloadTime;
  s.targetAngle = a.TargetAngle;
  s.velocity = a.MaxVelocity;
  return s;
}

// Adds or subtracts two sets of stats field by field: sign 1 sums parts, sign -1 gives the
// difference between two levels. A stat added to WeaponStats must also enter this table, or its
// total stays at the default in every sum and difference.
WeaponStats Combine(const WeaponStats& a, const WeaponStats& b, float sign) {
  WeaponStats r;
  float WeaponStats::*fields[] = {&WeaponStats::damage,     &WeaponStats::damagePVE,   &WeaponStats::spreadNormal,
                                  &WeaponStats::spreadAim,  &WeaponStats::zoom,        &WeaponStats::magazine,
                                  &WeaponStats::reloadTime, &WeaponStats::thermalTime, &WeaponStats::range,
                                  &WeaponStats::velocity,   &WeaponStats::gravity,     &WeaponStats::throwAngleOffset,
                                  &WeaponStats::fireRate,   &WeaponStats::radius,      &WeaponStats::targetAngle};
  for (float WeaponStats::*f : fields) r.*f = a.*f + sign * b.*f;
  return r;
}

// Finds the weapon's part by its type, not by its position in the list, and returns null when the
// weapon has none of that type.
Ref<CM::Accessory> PartOf(const Ref<CM::Weapon>& weapon, int32_t type) {
  if (weapon && weapon->AccessoryInfos)
    for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos)
      if (a && static_cast<int32_t>(a->AccessoryType) == type) return a;
  return nullptr;
}

Ref<CM::Ammo> AmmoOf(const Ref<CM::Weapon>& weapon, int32_t type) {
  if (weapon && weapon->AmmoInfos)
    for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
      if (a && static_cast<int32_t>(a->AmmoType) == type) return a;
  return nullptr;
}

// The level's values; a level still in its timed unlock counts as the one before it (none
// before the first).
template <class Entry>
std::optional<WeaponStats> Counted(const List<Entry>& entries, int32_t index, const Ref<CM::WeaponInfo>& owned,
                                   int32_t slot) {
  if (index < 0 || index >= Count(entries)) return std::nullopt;
  // The wait is checked only when the account has an upgrade time for the slot; without one the
  // level counts in full.
  const bool timed = owned && slot >= 0 && slot < Count(owned->UpgradeTime);
  if (timed && ConfigDataHelper::GetWeaponWaitingUpgrade((*entries)[index], owned, slot)) {
    // A waiting entry 2 is replaced by entry 1. A waiting entry 0 has nothing before it, and the
    // empty result makes the caller add nothing.
    if (index == 0) return std::nullopt;
    --index;
  }
  return StatsOf((*entries)[index]);
}

}  // namespace

// The change the compared step brings to this one slot, not to the whole gun. Level entries hold
// full values, not increments, so a gain is the difference of two entries: with part level 2 it is
// entry 2 minus entry 1. With top set, the last entry is compared with the first.
upgrade_popup::WeaponStats upgrade_popup::WeaponGain(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& owned,
                                                     int32_t type, bool top) {
  if (!weapon || !owned || type < 1 || type - 1 >= Count(owned->AccessoryLevel)) return {};
  const int32_t level = (*owned->AccessoryLevel)[type - 1];
  const auto gain = [&](const auto& entries, int32_t at, bool alone) -> WeaponStats {
    const int32_t n = Count(entries);
    if (top) {
      if (n == 0) return {};
      return alone ? StatsOf(entries->back()) : Combine(StatsOf(entries->back()), StatsOf(entries->front()), -1);
    }
    if (at < 0 || at >= n) return {};
    // alone takes the entry's values as they are. A part at level 0 needs this, since there is no
    // entry before entry 0 to subtract.
    if (alone) return StatsOf((*entries)[at]);
    return Combine(StatsOf((*entries)[at]), StatsOf((*entries)[at - 1]), -1);
  };
  if (type < 9) {
    const Ref<CM::Accessory> part = PartOf(weapon, type);
    if (!part) return {};
    const int32_t n = Count(part->AccessoryUpgradeInfos);
    return gain(part->AccessoryUpgradeInfos, level, top ? n == 1 : level == 0);
  }
  const Ref<CM::Ammo> ammo = AmmoOf(weapon, type);
  if (!ammo) return {};
  const int32_t n = Count(ammo->AmmoUpgradeInfos);
  return gain(ammo->AmmoUpgradeInfos, level + 1, top ? n < 3 : level == 0);
}

// Sums what the parts and ammunition held now add to the gun. All slots count, because a row shows
// the whole weapon's stat, while WeaponGain covers the shown slot alone.
upgrade_popup::WeaponStats upgrade_popup::WeaponCurrent(const Ref<CM::Weapon>& weapon, const Ref<CM::WeaponInfo>& owned,
                                                        int32_t shownType, bool top) {
  WeaponStats sum;
  if (!weapon || !owned) return sum;
  for (int32_t type = 1; type <= 8; ++type) {
    const int32_t n = SlotOr(owned->AccessoryLevel, type - 1, 0);
    const Ref<CM::Accessory> part = PartOf(weapon, type);
    if (n <= 0 || !part || Count(part->AccessoryUpgradeInfos) == 0) continue;
    // A held level of 3 uses entry 2, and a level beyond the list is cut to its last entry. In the
    // top view the shown part starts from entry 0 instead, so that the gain from the first to the
    // last level can be put on it.
    const int32_t a = std::min(top && type == shownType ? 0 : n - 1, Count(part->AccessoryUpgradeInfos) - 1);
    if (auto s = Counted(part->AccessoryUpgradeInfos, a, owned, type - 1)) sum = Combine(sum, *s, 1);
  }
  for (int32_t type = 9; type <= 11; ++type) {
    const Ref<CM::Ammo> ammo = AmmoOf(weapon, type);
    if (!ammo) continue;
    // Ammunition uses its level as the index without subtracting 1, as level 0 already stands for
    // entry 0.
    const int32_t index = top ? 0 : SlotOr(owned->AccessoryLevel, type - 1, 0);
    if (auto s = Counted(ammo->AmmoUpgradeInfos, index, owned, type - 1)) sum = Combine(sum, *s, 1);
  }
  return sum;
}

// What the gun would gain with every one of these slots at its last entry, owned or not.
// ShowWeaponRows uses it for the rows' maximums, so no timed unlock is considered here.
upgrade_popup::WeaponStats upgrade_popup::WeaponTop(const Ref<CM::Weapon>& weapon) {
  WeaponStats sum;
  for (int32_t type = 1; type <= 8; ++type)
    if (const Ref<CM::Accessory> part = PartOf(weapon, type); part && Count(part->AccessoryUpgradeInfos) > 0)
      sum = Combine(sum, StatsOf(part->AccessoryUpgradeInfos->back()), 1);
  for (int32_t type = 9; type <= 11; ++type)
    if (const Ref<CM::Ammo> ammo = AmmoOf(weapon, type); ammo && Count(ammo->AmmoUpgradeInfos) > 0)
      sum = Combine(sum, StatsOf(ammo->AmmoUpgradeInfos->back()), 1);
  return sum;
}

// ---- life cycle --------------------------------------------------------------------------------

namespace {

constexpr float kTapGuard = 0.5f;
// These names identify a running call: the upgrade handlers claim and send under the first, the ad
// boosts send under the second, and CallEnded receives the name back.
constexpr const char* kUpgrade = "Upgrade";
constexpr const char* kAdBoost = "AdUpgradeRate";
constexpr auto kVideo = static_cast<AdmobManager::RewardedVideoType>(C_LPopupUpgrade::kUnlockUpgradeVideo);

}  // namespace

// The one entry from outside that chooses an item. SocketUnlink takes the registration back.
void C_LPopupUpgrade::SocketLink() { SocketO->SetItemInfo->Register(Bind<&C_LPopupUpgrade::OnSetItemInfo>(this)); }

void C_LPopupUpgrade::SocketUnlink() { SocketO->SetItemInfo->UnRegister(); }

void C_LPopupUpgrade::OnComponentCreate() {
  Ref<C_LPopupUpgrade> self = SelfRef(this);
  // The three closing buttons and the OK button of a finished item share one action. A button the
  // template lacks is skipped.
  for (const Ref<Button>& b : {closeButton1, closeButton2, closeButton3, okButton})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&C_LPopupUpgrade::CloseButtonClicked>(self));
  if (adButton) adButton->onClick.AddListener(UiCall<>::Bind<&C_LPopupUpgrade::AdsButtonClicked>(self));
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Without an ad service the popup still works for paid upgrades; just the video callbacks are
  // left out.
  if (!ads) return;
  ads->OnVideoRequest.AddListener(Bind<&C_LPopupUpgrade::OnVideoRequest>(self));
  ads->OnVideoLoaded.AddListener(Bind<&C_LPopupUpgrade::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&C_LPopupUpgrade::OnVideoFailedToLoad>(self));
  ads->OnTicketRewarded.AddListener(Bind<&C_LPopupUpgrade::OnTicketRewarded>(self));
  // Asks for a video as soon as the popup exists, so that one may be ready by the first tap. The
  // label is switched to loading here directly, since this code already runs on the component's
  // own call.
  if (!ads->RewardVideoIsLoaded()) {
    OnVideoRequestMain();
    ads->RequestRewardedVideo(kVideo);
  }
}

void C_LPopupUpgrade::OnComponentDestroy() {
  Ref<C_LPopupUpgrade> self = SelfRef(this);
  for (const Ref<Button>& b : {closeButton1, closeButton2, closeButton3, okButton, adButton})
    if (b) b->onClick.RemoveAllListeners();
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    // Each removal repeats the binding made in OnComponentCreate; a listener added there needs its
    // counterpart here, as the ad service outlives the popup.
    ads->OnVideoRequest.RemoveListener(Bind<&C_LPopupUpgrade::OnVideoRequest>(self));
    ads->OnVideoLoaded.RemoveListener(Bind<&C_LPopupUpgrade::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.RemoveListener(Bind<&C_LPopupUpgrade::OnVideoFailedToLoad>(self));
    ads->OnTicketRewarded.RemoveListener(Bind<&C_LPopupUpgrade::OnTicketRewarded>(self));
  }
  // The rate tween is tied to this object and calls back into the popup, so it is stopped before
  // the sockets are disposed of.
  if (rateImage) Tween::Kill(rateImage->GetGameObject());
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LPopupUpgrade::OnComponentUpdate() {
  // The number owed is taken once at the start of the loop, and the body runs once for each: two
  // owed rewards send two boosts.
  for (int32_t owed = tickets_.TakeOwed(); owed > 0; --owed) OnRewarded();
}

// Relies on ClearShown having left at most one reference set, so the order of the tests does not
// matter. Empty means that no item has been drawn yet.
std::optional<Kind> C_LPopupUpgrade::Shown() const {
  if (weaponInSD) return Kind::Weapon;
  if (armorInSD) return Kind::Armor;
  if (turretInSD) return Kind::Turret;
  if (supporterInSD) return Kind::Supporter;
  return std::nullopt;
}

// Opens the popup on an item without the rising rate effect. The part type matters for weapons
// alone, and an unknown kind leaves the popup as it was.
void C_LPopupUpgrade::OnSetItemInfo(int32_t itemId, CE::AccessoryType type, CollectItemType kind) {
  switch (kind) {
    case CollectItemType::Weapon:
      return ShowWeapon(itemId, type, false);
    case CollectItemType::Armor:
      return ShowArmor(itemId, false);
    case CollectItemType::Turret:
      return ShowTurret(itemId, false);
    case CollectItemType::Supporter:
      return ShowSupporter(itemId, false);
    default:
      return;
  }
}

void C_LPopupUpgrade::CloseButtonClicked() { SocketO->HideThis->Publish(); }

// ---- drawing -----------------------------------------------------------------------------------

bool C_LPopupUpgrade::ReadAccount() {
  // A failed or empty answer keeps the account read earlier, so drawing goes on with that data.
  // False is returned only when none was ever received.
  if (SocketI->GetAccount)
    if (auto answer = SocketI->GetAccount->Call(); answer && answer->Data) AccountInfo = answer->Data;
  return AccountInfo != nullptr;
}

// Run by the Show methods once the new item is known to be drawable, and before they store it. A
// failed lookup therefore leaves the previous item shown and usable, and two kinds are never set
// together.
void C_LPopupUpgrade::ClearShown() {
  weaponInSD = nullptr;
  weaponInfo = nullptr;
  armorInSD = nullptr;
  armorInfo = nullptr;
  turretInSD = nullptr;
  turretInfo = nullptr;
  supporterInSD = nullptr;
  supporterInfo = nullptr;
  upgradeInfo = nullptr;
}

void C_LPopupUpgrade::MaxShow(int32_t max) {
  // Shows one step for each reachable level, at most five: max 3 shows steps 0 to 2 and hides
  // steps 3 and 4.
  for (int32_t i = 0; i < 5; ++i) SetActive(backgrounds[i], i < max);
}

// Marks the position in the row of steps. At level 2, steps 0 and 1 get the passed background,
// step 2 the check mark, and the numbers of steps 3 and 4 the dimmed colour. The indexes into
// colorStats follow the order in which RegisterTemplate fills it.
void C_LPopupUpgrade::LevelShow(int32_t myLevel) {
  for (int32_t i = 0; i < 5; ++i) {
    SetActive(checkmarks[i], i == myLevel);
    if (levels[i]) levels[i]->color = i > myLevel ? colorStats[2] : colorStats[3];
    if (backgrounds[i]) backgrounds[i]->color = i < myLevel ? colorStats[1] : colorStats[0];
  }
}

// Decides which of the cash, gold and OK buttons stands, and binds the price button it shows. A
// cash price of 0 selects the finished look, for a gold-only step too, so callers must pass the
// cash price even where gold is paid. The two flags carry the differences between item kinds. The
// result tells whether a step with a price remains.
bool C_LPopupUpgrade::ShowPrice(int32_t cash, std::optional<int32_t> gold, bool goldOnly, bool hideGoldAtTop,
                                bool emptyGoldHidesAll) {
  Ref<C_LPopupUpgrade> self = SelfRef(this);
  // An empty lookup arrives here as 0 as well, since the callers pass value_or(0).
  if (cash == 0) {
    SetActive(cashButton, false);
    if (hideGoldAtTop) SetActive(goldButton, false);
    SetActive(upgradeDone, true);
    SetActive(okButton, true);
    return false;
  }
  SetActive(upgradeDone, false);
  SetActive(okButton, false);
  if (goldOnly) {
    if (gold && *gold != 0) {
      if (goldText) goldText->SetText(ConfigDataHelper::GetCurrencyFormat(*gold));
      SetActive(goldButton, true);
      SetActive(cashButton, false);
      item_screen::SetButton<&C_LPopupUpgrade::GoldClicked>(goldButton, self);
    } else if (emptyGoldHidesAll) {
      SetActive(goldButton, false);
      SetActive(cashButton, false);
    }
    return true;
  }
  if (cashText) cashText->SetText(ConfigDataHelper::GetCurrencyFormat(cash));
  SetActive(cashButton, true);
  SetActive(goldButton, false);
  item_screen::SetButton<&C_LPopupUpgrade::CashClicked>(cashButton, self);
  return true;
}

// Draws the success rate, its bar and the ad offer. It reads the gold button's visibility, so it
// has to run after ShowPrice; before it, the previous item's button would decide between 100% and
// the real rate.
void C_LPopupUpgrade::ShowRate(Kind kind, const upgrade_popup::Level& level, bool showEffect) {
  const bool goldShown = goldButton && goldButton->GetGameObject()->ActiveSelf();
  const int32_t base = BaseRate(level.itemLevel, level.upgradeCount).value_or(0);
  // The maximum is looked up only when it decides the offer.
  const upgrade_popup::Rate probe = upgrade_popup::SuccessRate(kind, base, level.bonus, level.rate, goldShown, 100);
  std::optional<int32_t> maxRate;
  if (probe.fill != 0.0f) maxRate = MaxRate(level.itemLevel, level.upgradeCount);
  const upgrade_popup::Rate r = upgrade_popup::SuccessRate(kind, base, level.bonus, level.rate, goldShown, maxRate);
  if (!showEffect) {
    // Without the effect the bar jumps to its value and the target fill behind it is emptied,
    // which also clears what an earlier effect left.
    if (rateImage) rateImage->SetFillAmount(r.fill);
    if (newRateImage) newRateImage->SetFillAmount(0);
  } else {
    StartCoroutine(PlaySound());
    if (newRateImage) newRateImage->SetFillAmount(r.fill);
    if (rateImage) {
      Ref<C_LPopupUpgrade> self = SelfRef(this);
      // The target fill shows the new rate at once, and the bar rises to it from where it stands
      // in half a second: from 0.45 to 0.5, for example. The tween is keyed by the image's object,
      // which is how OnComponentDestroy finds it.
      Tween::Value(rateImage->GetGameObject(), rateImage->FillAmount(), r.fill, 0.5f,
                   Delegate<void(float)>(Bind<&C_LPopupUpgrade::RateBarStep>(self)))
          .OnComplete(Delegate<void()>(Bind<&C_LPopupUpgrade::RateBarDone>(self)));
    }
  }
  for (const Ref<Text>& t : {rateText, newRateText})
    if (t) t->SetText(Str(r.text));
  // The new rate shows over the bar while the bar rises to it, the bar's own rate the rest of the
  // time: the two never stand over each other.
  if (newRateText) newRateText->GetGameObject()->SetActive(showEffect);
  if (rateText) rateText->GetGameObject()->SetActive(!showEffect);
  if (r.adOffered) {
    // The text is also kept in upgradeTextCache, because the loading and reload captions overwrite
    // the same label; OnVideoLoadedMain puts it back from there.
    if (upgradeText) upgradeText->SetText(Str(r.adText));
    upgradeTextCache = r.adText;
  }
  SetActive(adButton, r.adOffered);
}

void C_LPopupUpgrade::RateBarStep(float fill) {
  if (rateImage) rateImage->SetFillAmount(fill);
}

// Ends the effect ShowRate started: the animator is reset and the plain rate text takes over again
// from the new one.
void C_LPopupUpgrade::RateBarDone() {
  if (effectAnimator) effectAnimator->Rebind();
  if (newRateText) newRateText->GetGameObject()->SetActive(false);
  if (rateText) rateText->GetGameObject()->SetActive(true);
}

// The sound plays by switching its object on for one second. It runs beside the half-second tween
// and does not wait for it.
Routine C_LPopupUpgrade::PlaySound() {
  SetActive(loopSound, true);
  co_await WaitForSeconds(1);
  SetActive(loopSound, false);
}

// Both captions take level numbers as their format argument; in the top view the callers pass the
// first and the last level instead of neighbours.
void C_LPopupUpgrade::ShowCaptions(int32_t before, int32_t after) {
  if (preTxt) preTxt->SetText(CompositeFormat::Format(WeaponAttribute::ui_upgrade_pre(), {before}));
  if (nextTxt) nextTxt->SetText(CompositeFormat::Format(WeaponAttribute::ui_upgrade_next(), {after}));
}

namespace {

Str PartTitle(int32_t type) {
  switch (type) {
    case 1:
      return WeaponAttribute::MUZZLE();
    case 2:
      return WeaponAttribute::AMMO();
    case 3:
      return WeaponAttribute::BODY();
    case 4:
      return WeaponAttribute::GRIP();
    case 5:
      return WeaponAttribute::SCOPE();
    case 6:
      return WeaponAttribute::MAGAZINE();
    case 7:
      return WeaponAttribute::THERMAL();
    case 8:
      return WeaponAttribute::SILENCER();
    case 9:
      return WeaponAttribute::ROCKET();
    // A type without a title yields an empty text, which ShowWeapon does not write, so the title
    // stays as it was.
    default:
      return Str();
  }
}

}  // namespace

// Draws one slot of a weapon. Nothing changes unless the configuration has the weapon, the account
// could be read and the account owns it. After ClearShown the steps depend on each other: the
// stored item feeds the rows, the price sets the buttons, and the rate reads them.
void C_LPopupUpgrade::ShowWeapon(int32_t itemId, CE::AccessoryType type, bool showEffect) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(itemId);
  if (!weapon || !ReadAccount() || !AccountInfo->WeaponInfos) return;
  Ref<CM::WeaponInfo> owned;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponID == itemId) owned = w;
  if (!owned) return;
  ClearShown();
  weaponInSD = weapon;
  weaponInfo = owned;
  accessoryType = type;
  const int32_t t = static_cast<int32_t>(type);
  const upgrade_popup::Level level = upgrade_popup::WeaponLevel(weapon, owned, t);
  maxLevel = level.upgradeCount;
  // Kept in members for the caption part below; showLevel is the level as displayed, while
  // itemLevel is the one used for prices.
  showLevel = level.showLevel;
  itemLevel = level.itemLevel;
  upgradeInfo = level.next;

  std::optional<int32_t> cash;
  // A price is looked up only if a next entry exists, so the last level ends with no price and
  // ShowPrice draws the finished state.
  if (PricesLoaded() && level.hasNext && level.next)
    cash = Lookup([&] {
      return ConfigDataHelper::GetWeaponCashUpgrade(weapon, level.itemLevel, level.upgradeCount, level.features);
    });
  std::optional<int32_t> gold;
  const bool goldOnly = level.next && level.next->GoldOnly;
  // The gold price is asked for only when it can be shown, that is for a gold-only step that also
  // has a cash price.
  if (cash.value_or(0) != 0 && goldOnly)
    gold = Lookup([&] {
      return ConfigDataHelper::GetWeaponGoldUpgrade(weapon, level.itemLevel, level.upgradeCount, level.features);
    });
  ShowPrice(cash.value_or(0), gold, goldOnly, true, true);
  ShowRate(Kind::Weapon, level, showEffect);

  // The level captions: at the top the whole range from the first level is compared.
  if (t == 0) return;
  if (Str title = PartTitle(t); !title.ValueOr("").empty() && titleText) titleText->SetText(title);
  const bool ammo = t >= accessory;
  // The last level of ammunition comes one earlier, as entry 0 belongs to level 0: with five
  // entries a part is full at level 5, ammunition at level 4. The captions and the number of steps
  // shown below use the same shift.
  const bool top = showLevel >= maxLevel || (ammo && showLevel + 1 == maxLevel);
  int32_t before = showLevel, after = showLevel + 1;
  if (top) {
    SetActive(goldButton, false);
    before = 1;
    after = ammo ? maxLevel - 1 : maxLevel;
  }
  SetActive(upgradeObjs[0], !top);
  SetActive(upgradeObjs[1], top);
  // Five entries give a part five steps, and ammunition four.
  MaxShow(ammo ? maxLevel - 1 : maxLevel);
  LevelShow(showLevel);
  ShowCaptions(before, after);
  // Has to come after weaponInSD and weaponInfo are stored, since the rows are worked out from
  // them.
  ShowWeaponRows(t, top);
}

namespace {

template <class Entries>
std::vector<Ref<CM::UpgradeInfo>> InfosOf(const Entries& list) {
  std::vector<Ref<CM::UpgradeInfo>> infos;
  if (list)
    for (const auto& e : *list) infos.push_back(e ? e->UpgradeInfo : nullptr);
  return infos;
}

}  // namespace

// The armour, turret and supporter forms: levels, cash price, captions (they take the next
// level's entry), buttons, success rate.
void C_LPopupUpgrade::ShowItemForm(Kind kind, const upgrade_popup::ItemForm& form, bool showEffect) {
  // Works on a form filled by the Show methods, so the three kinds share one flow. Entry i belongs
  // to level i, with level 0 included: six entries and myLevel 2 give last 5, price level 3 and a
  // comparison of 2 with 3. The callers refuse an empty level list, which last = -1 could not
  // describe.
  upgrade_popup::Level level;
  level.itemLevel = form.myLevel + 1;
  level.upgradeCount = static_cast<int32_t>(form.entries.size());
  level.bonus = form.bonus;
  level.rate = form.rate;
  std::optional<int32_t> cash;
  if (PricesLoaded()) cash = Lookup([&] { return form.cash(level.itemLevel, level.upgradeCount); });

  const int32_t last = level.upgradeCount - 1;
  const bool top = form.myLevel >= last;
  MaxShow(last);
  LevelShow(form.myLevel);
  if (titleText)
    titleText->SetText(top ? Str(form.title.ValueOr("") + " " + WeaponAttribute::ui_max().ValueOr("")) : form.title);
  // A finished item compares its whole range, from level 0 to the last one, instead of a step that
  // no longer exists.
  const int32_t before = top ? 0 : form.myLevel, after = top ? last : form.myLevel + 1;
  if (top) SetActive(goldButton, false);
  SetActive(upgradeObjs[0], !top);
  SetActive(upgradeObjs[1], top);
  ShowCaptions(before, after);
  ShowStatRows(form.stats, before, after, last);
  // This is the entry of the compared level, and its GoldOnly flag decides below how the step is
  // paid.
  upgradeInfo = after >= 0 && after <= last ? form.entries[static_cast<size_t>(after)] : nullptr;

  const bool goldOnly = upgradeInfo && upgradeInfo->GoldOnly;
  std::optional<int32_t> gold;
  if (cash.value_or(0) != 0 && goldOnly) gold = Lookup([&] { return form.gold(level.itemLevel, level.upgradeCount); });
  // A fully upgraded armour hides its gold button too; a turret or supporter leaves it as it is.
  ShowPrice(cash.value_or(0), gold, goldOnly, kind == Kind::Armor, false);
  // Last, because the gold button must have its final state by now.
  ShowRate(kind, level, showEffect);
}

// Only the stats the compared level changes get a row, from the first slot on; a level changing
// more than the five rows hold shows its first five. The free slots lose their borders.
void C_LPopupUpgrade::ShowStatRows(const std::vector<upgrade_popup::StatRow>& stats, int32_t before, int32_t after,
                                   int32_t last) {
  size_t slot = 0;
  for (const upgrade_popup::StatRow& row : stats) {
    if (slot >= preAttributeInfo.size()) break;
    // A level beyond the value list reads as 0, which the test below then treats as a stat the
    // item does not have.
    const auto at = [&row](int32_t i) {
      return i >= 0 && static_cast<size_t>(i) < row.values.size() ? row.values[static_cast<size_t>(i)] : 0.0f;
    };
    const float current = at(before), next = at(after), top = at(last);
    // Values of 100, 120 and 150 compared from level 1 to 2 give a row with current 120, gain 30
    // and maximum 150. A stat that is 0 at the starting level, or equal at both, uses up no slot.
    if (current == 0 || next == current) continue;
    // A stat that falls to 0 at the last level has no useful maximum there; rows that ask for it
    // take the current value instead.
    const float max = top == 0 && row.maxFromCurrent ? current : top;
    FillRow(slot++, row.label, current, max, row.scale, next - current, row.lowerIsBetter);
  }
  HideFreeRows(slot);
}

void C_LPopupUpgrade::FillRow(size_t slot, const Str& label, float current, float max, float scale, float gain,
                              bool reverse) {
  // The left and right columns get the same value and scale, so they can be compared side by side;
  // the gain is added to the right one alone. slot must be below the row count, which both callers
  // check before the call.
  for (WeaponAbility* r : {&preAttributeInfo[slot], &nextAttributeInfo[slot]}) {
    r->SetName(label);
    r->SetInfo(current, max, scale, false, reverse);
  }
  nextAttributeInfo[slot].SetInfoUpgrade(gain, reverse);
}

void C_LPopupUpgrade::HideFreeRows(size_t slot) {
  // Starts at the first slot not filled in this draw, so rows from a previously shown item do not
  // remain. Both columns have the same number of rows.
  for (; slot < preAttributeInfo.size(); ++slot) {
    preAttributeInfo[slot].EnableBorder(false);
    nextAttributeInfo[slot].EnableBorder(false);
  }
}

// The weapon rows: only the stats the compared level changes, in a fixed order; a level changing
// more than five shows its first five.
void C_LPopupUpgrade::ShowWeaponRows(int32_t type, bool top) {
  // Combines three sums: what the shown slot gains, what the weapon has now and what it has fully
  // upgraded. With a base damage of 30, 5 from held parts and 12 at the top, the row reads 35 of a
  // maximum of 42.
  const Ref<CM::Weapon>& w = weaponInSD;
  const upgrade_popup::WeaponStats gain = upgrade_popup::WeaponGain(w, weaponInfo, type, top);
  const upgrade_popup::WeaponStats now = upgrade_popup::WeaponCurrent(w, weaponInfo, type, top);
  const upgrade_popup::WeaponStats most = upgrade_popup::WeaponTop(w);
  // A weapon without base attributes is drawn from a default record, so the parts' sums still
  // show.
  const Ref<CM::GunAttribute> g = w->GunAttribute ? w->GunAttribute : New<CM::GunAttribute>();
  // For velocity, target angle and radius the ammunition's value replaces the weapon's own instead
  // of adding to it; the weapon's value is used only when the sum is 0.
  const auto orBase = [](float sum, float base) { return sum != 0 ? sum : base; };
  struct Row {
    Str label;
    float gain, current, max, scale;
    bool reverse;
  };
  // The order here is the order on screen, and it also decides which rows are lost when more than
  // five stats change. The spreads and the reload time are marked reverse, as a smaller value is
  // the better one.
  const Row rows[] = {
      {WeaponAttribute::DAMAGE(), gain.damage, g->Damage + now.damage, g->Damage + most.damage,
       float(ConfigDataHelper::GetMaxDamage(w)), false},
      {WeaponAttribute::DAMAGEPVE(), gain.damagePVE, g->PVEDamage + now.damagePVE, g->PVEDamage + most.damagePVE,
       float(ConfigDataHelper::GetMaxDamagePVE(w)), false},
      {WeaponAttribute::SPREALNORMAL(), gain.spreadNormal, g->SpreadNormal + now.spreadNormal,
       g->SpreadNormal + most.spreadNormal, ConfigDataHelper::GetMaxSpreadNormal(w), true},
      {WeaponAttribute::SPREALAIM(), gain.spreadAim, g->SpreadAim + now.spreadAim, g->SpreadAim + most.spreadAim,
       ConfigDataHelper::GetMaxSpreadAim(w), true},
      {WeaponAttribute::ZOOM(), gain.zoom, float(g->ZoomX) + now.zoom, float(g->ZoomX) + most.zoom,
       float(ConfigDataHelper::GetMaxZoomX(w)), false},
      {WeaponAttribute::MAGAZINE(), gain.magazine, float(g->MagazineSize) + now.magazine,
       float(g->MagazineSize) + most.magazine, float(ConfigDataHelper::GetMaxMagazineSize(w)), false},
      {WeaponAttribute::RELOAD(), gain.reloadTime, g->ReloadTime + now.reloadTime, g->ReloadTime + most.reloadTime,
       float(ConfigDataHelper::GetMaxReloadTime(w)), true},
      {WeaponAttribute::RANGE(), gain.range, g->Range + now.range, g->Range + most.range,
       float(ConfigDataHelper::GetMaxRange(w)), false},
      {WeaponAttribute::FIRERATE(), gain.fireRate, g->FiringRate + now.fireRate, g->FiringRate + most.fireRate,
       ConfigDataHelper::GetMaxFiringRate(w), false},
      {WeaponAttribute::VELOCITY(), gain.velocity, orBase(now.velocity, w->GetMaxVelocity()), most.velocity,
       float(ConfigDataHelper::GetMaxVelocity(w)), false},
      {WeaponAttribute::TARGETANGLE(), gain.targetAngle, orBase(now.targetAngle, w->GetTargetAngle()), most.targetAngle,
       float(ConfigDataHelper::GetMaxTargetAngle(w)), false},
      {WeaponAttribute::RADIUSEFFECT(), gain.radius, orBase(now.radius, w->GetRadiusEffect()), most.radius,
       float(ConfigDataHelper::GetMaxRadiusEffect(w)), false},
  };
  size_t slot = 0;
  for (const Row& r : rows) {
    if (slot >= preAttributeInfo.size()) break;
    // The gain alone decides whether a row appears, so a stat the weapon has but this step leaves
    // unchanged takes no slot.
    if (r.gain == 0) continue;
    FillRow(slot++, r.label, r.current, r.max, r.scale, r.gain, r.reverse);
  }
  HideFreeRows(slot);
}

namespace {

// A stat's value at every entry of a level list.
template <class Entries, class Read>
std::vector<float> ValuesOf(const Entries& list, Read read) {
  std::vector<float> values;
  if (list)
    for (const auto& e : *list) values.push_back(e ? read(*e) : 0.0f);
  return values;
}

}  // namespace

// Gathers an armour's levels, prices and stats into a form and leaves the drawing to ShowItemForm.
// The armour must be in the account; nothing changes otherwise.
void C_LPopupUpgrade::ShowArmor(int32_t itemId, bool showEffect) {
  Ref<CM::Armor> armor = ConfigDataHelper::GetArmorById(itemId);
  if (!armor || !ReadAccount() || !AccountInfo->ArmorInfos) return;
  Ref<CM::ArmorInfo> owned;
  for (const Ref<CM::ArmorInfo>& a : *AccountInfo->ArmorInfos)
    if (a && a->ArmorID == itemId) owned = a;
  // An item without levels is a configuration fault: nothing is drawn rather than a level guessed.
  if (!owned || Count(armor->ArmorUpgradeInfos) == 0) return;
  ClearShown();
  armorInSD = armor;
  armorInfo = owned;
  upgrade_popup::ItemForm form;
  form.title = ArmorAttribute::ARMORUPGRADE();
  form.myLevel = owned->Level;
  form.bonus = owned->Rate;
  form.rate = armor->Rate;
  form.entries = InfosOf(armor->ArmorUpgradeInfos);
  // The price functions hold their own reference to the armour and are called later, with the
  // level and count ShowItemForm has worked out.
  form.cash = [armor](int32_t l, int32_t c) { return ConfigDataHelper::GetArmorCashUpgrade(armor, l, c, 1); };
  form.gold = [armor](int32_t l, int32_t c) { return ConfigDataHelper::GetArmorGoldUpgrade(armor, l, c, 1); };
  using Entry = CM::ArmorUpgradeInfo;
  // The member pointer lets one reader serve all the armour stats; a level without attributes
  // counts as 0.
  const auto armour = [&](Str label, int32_t CM::ArmorAttribute::*field, bool maxFromCurrent) {
    form.stats.push_back({label,
                          ValuesOf(armor->ArmorUpgradeInfos,
                                   [field](const Entry& e) {
                                     return e.ArmorAttribute ? static_cast<float>((*e.ArmorAttribute).*field) : 0.0f;
                                   }),
                          500, maxFromCurrent, false});
  };
  // If a step changes all seven stats, the five rows go to the first four and the PVE head value,
  // and the last two are left out.
  armour(ArmorAttribute::HeadReduce(), &CM::ArmorAttribute::HeadReduce, true);
  armour(ArmorAttribute::TorsoReduce(), &CM::ArmorAttribute::BodyReduce, true);
  armour(ArmorAttribute::LimbReduce(), &CM::ArmorAttribute::AutopodiumReduce, true);
  armour(ArmorAttribute::Reliability(), &CM::ArmorAttribute::Reliability, true);
  armour(ArmorAttribute::HeadReducePVE(), &CM::ArmorAttribute::PVEHeadReduce, false);
  armour(ArmorAttribute::TorsoReducePVE(), &CM::ArmorAttribute::PVEBodyReduce, false);
  armour(ArmorAttribute::LimbReducePVE(), &CM::ArmorAttribute::PVEAutopodiumReduce, false);
  ShowItemForm(Kind::Armor, form, showEffect);
}

// Same course as ShowArmor, with the turret's own list, prices and two stats. Both stats may take
// their maximum from the current value.
void C_LPopupUpgrade::ShowTurret(int32_t itemId, bool showEffect) {
  Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(itemId);
  if (!turret || !ReadAccount() || !AccountInfo->TurretInfos) return;
  Ref<CM::TurretInfo> owned;
  for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
    if (t && t->TurretID == itemId) owned = t;
  if (!owned || Count(turret->UpgradeInfos) == 0) return;
  ClearShown();
  turretInSD = turret;
  turretInfo = owned;
  upgrade_popup::ItemForm form;
  form.title = TurretConstant::TURRETUPGRADE();
  form.myLevel = owned->Level;
  form.bonus = owned->Rate;
  form.rate = turret->Rate;
  form.entries = InfosOf(turret->UpgradeInfos);
  form.cash = [turret](int32_t l, int32_t c) { return ConfigDataHelper::GetTurretCashUpgrade(turret, l, c, 1); };
  form.gold = [turret](int32_t l, int32_t c) { return ConfigDataHelper::GetTurretGoldUpgrade(turret, l, c, 1); };
  using Entry = CM::TurretUpgradeInfo;
  const auto param = [&](Str label, int32_t CM::TurretParam::*field, float scale) {
    form.stats.push_back({label,
                          ValuesOf(turret->UpgradeInfos,
                                   [field](const Entry& e) {
                                     // The parameters are whole numbers in the configuration and
                                     // become floats here, because a stat row holds floats for
                                     // every kind.
                                     return e.TurretParam ? static_cast<float>((*e.TurretParam).*field) : 0.0f;
                                   }),
                          scale, true, false});
  };
  param(TurretConstant::Health(), &CM::TurretParam::Health, ConfigDataHelper::GetMaxHealth());
  param(TurretConstant::DamageReduce(), &CM::TurretParam::Reduce, ConfigDataHelper::GetMaxReduce());
  ShowItemForm(Kind::Turret, form, showEffect);
}

// Differs from the armour and turret forms in that the account need not list the supporter, nor
// have a supporter list at all.
void C_LPopupUpgrade::ShowSupporter(int32_t itemId, bool showEffect) {
  Ref<CM::Supporter> supporter = ConfigDataHelper::GetSupporterById(itemId);
  if (!supporter || !ReadAccount() || Count(supporter->UpgradeInfos) == 0) return;
  Ref<CM::SupporterInfo> owned;
  if (AccountInfo->SupporterInfos)
    for (const Ref<CM::SupporterInfo>& s : *AccountInfo->SupporterInfos)
      if (s && s->Id == itemId) owned = s;
  // A supporter the account does not list yet is drawn at level 0 without a bought rate.
  if (!owned) owned = New<CM::SupporterInfo>(itemId, 0, 0.0f, DateTime::UtcNow());
  ClearShown();
  supporterInSD = supporter;
  supporterInfo = owned;
  upgrade_popup::ItemForm form;
  form.title = SupporterConstant::SUPPORTERUPGRADE();
  form.myLevel = owned->Level;
  form.bonus = owned->Rate;
  form.rate = supporter->Rate;
  form.entries = InfosOf(supporter->UpgradeInfos);
  form.cash = [supporter](int32_t l, int32_t c) {
    return ConfigDataHelper::GetSupporterCashUpgrade(supporter, l, c, 1);
  };
  form.gold = [supporter](int32_t l, int32_t c) {
    return ConfigDataHelper::GetSupporterGoldUpgrade(supporter, l, c, 1);
  };
  using Entry = CM::SupporterUpgradeInfo;
  using A = CM::SupporterAttribute;
  // The scales below come from the supporter's type, so two supporters of different types can show
  // the same value with bars of different length.
  const CE::BoosterType type = supporter->BoosterType;
  // The readers capture nothing and so convert to function pointers. lowerIsBetter is passed on to
  // the row, where it reverses the direction of the gain.
  const auto stat = [&](Str label, float (*read)(const A&), float scale, bool lowerIsBetter) {
    form.stats.push_back(
        {label,
         ValuesOf(supporter->UpgradeInfos,
                  [read](const Entry& e) { return e.SupporterAttribute ? read(*e.SupporterAttribute) : 0.0f; }),
         scale, true, lowerIsBetter});
  };
  stat(
      SupporterConstant::HealthRegen(), [](const A& a) { return a.HealthRegen; },
      ConfigDataHelper::GetMaxHealthRegen(type), false);
  stat(
      SupporterConstant::Health(), [](const A& a) { return static_cast<float>(a.HP); },
      ConfigDataHelper::GetMaxHP(type), false);
  stat(
      SupporterConstant::Damage(), [](const A& a) { return static_cast<float>(a.Damage); },
      ConfigDataHelper::GetMaxDamage(type), false);
  stat(
      SupporterConstant::Range(), [](const A& a) { return static_cast<float>(a.Range); },
      ConfigDataHelper::GetMaxRange(type), false);
  stat(
      SupporterConstant::Quantity(), [](const A& a) { return static_cast<float>(a.Quantity); },
      ConfigDataHelper::GetMaxQuantity(type), false);
  stat(
      SupporterConstant::Amount(), [](const A& a) { return static_cast<float>(a.Amount); },
      ConfigDataHelper::GetMaxAmount(type), false);
  // The last stat in the list is the one that counts down: a step from 60 to 50 gives a gain of
  // -10, which the reverse flag marks as an improvement.
  stat(
      SupporterConstant::Cooldown(), [](const A& a) { return static_cast<float>(a.Cooldown); },
      ConfigDataHelper::GetMaxCooldown(type), true);
  ShowItemForm(Kind::Supporter, form, showEffect);
}

// Goes through the full Show method with the stored id, so the account is read anew and a raised
// level or rate appears. Showing the effect is asked for after an ad boost, not after an upgrade.
// With no item shown nothing happens.
void C_LPopupUpgrade::Redraw(bool showEffect) {
  if (turretInSD) return ShowTurret(turretInSD->Id, showEffect);
  if (armorInSD) return ShowArmor(armorInSD->Id, showEffect);
  if (weaponInSD) return ShowWeapon(weaponInSD->Id, accessoryType, showEffect);
  if (supporterInSD) return ShowSupporter(supporterInSD->Id, showEffect);
}

// ---- actions -----------------------------------------------------------------------------------

void C_LPopupUpgrade::GoldClicked() { Upgrade(false); }
void C_LPopupUpgrade::CashClicked() { Upgrade(true); }

// Reads the shown item at the moment of the tap, so the buttons need no id of their own. The gold
// and cash buttons differ in the flag alone.
void C_LPopupUpgrade::Upgrade(bool byCash) {
  if (weaponInSD) return HandleUpgradeWeapon(weaponInSD->Id, static_cast<int32_t>(accessoryType), byCash);
  if (armorInSD) return HandleUpgradeArmor(armorInSD->Id, byCash);
  if (turretInSD) return HandleUpgradeTurret(turretInSD->Id, byCash);
  if (supporterInSD) return HandleUpgradeSupporter(supporterInSD->Id, byCash);
}

bool C_LPopupUpgrade::StartUpgrade() {
  // Two barriers stand before a paid request: taps closer together than the guard time are
  // dropped, and so is a tap while the operation's name is still claimed. The loading sign comes
  // last, so a refused tap does not show it.
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeTimeClick, kTapGuard)) return false;
  if (!Claim(kUpgrade)) return false;
  SocketO->ShowLoading->Publish();
  return true;
}

void C_LPopupUpgrade::HandleUpgradeWeapon(int32_t weaponID, int32_t type, bool byCash) {
  // On false no request may be sent, because the claim belongs to another call.
  if (!StartUpgrade()) return;
  using R = RS::UpgradeWeaponResponseData;
  auto request = New<RQ::UpgradeWeaponRequestData>();
  request->WeaponID = weaponID;
  request->AccessoryType = type;
  request->CashBy = byCash;
  CallFor<C_LPopupUpgrade, R>(*this, kUpgrade, PortCall<&SocketI_LPopupUpgrade::UpgradeWeapon>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                // The second argument tells whether the answer carries the
                                // weapon's record. OnUpgraded takes that, not the return code, as
                                // the sign that the level was gained. An empty answer is ignored.
                                if (a) p.OnUpgraded(a->ReturnCode, a->Data && a->Data->WeaponInfo, Kind::Weapon);
                              });
}

void C_LPopupUpgrade::HandleUpgradeArmor(int32_t itemId, bool byCash) {
  // The four upgrade handlers follow one pattern and share one operation name, so an armour
  // upgrade also waits for a weapon upgrade still running.
  if (!StartUpgrade()) return;
  using R = RS::UpgradeArmorResponseData;
  auto request = New<RQ::UpgradeArmorRequestData>();
  request->ArmorID = itemId;
  request->CashBy = byCash;
  CallFor<C_LPopupUpgrade, R>(*this, kUpgrade, PortCall<&SocketI_LPopupUpgrade::UpgradeArmor>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                if (a) p.OnUpgraded(a->ReturnCode, a->Data && a->Data->ArmorInfo, Kind::Armor);
                              });
}

void C_LPopupUpgrade::HandleUpgradeTurret(int32_t itemId, bool byCash) {
  if (!StartUpgrade()) return;
  using R = RS::UpgradeTurretResponseData;
  auto request = New<RQ::UpgradeTurretRequestData>();
  request->ItemID = itemId;
  request->CashBy = byCash;
  CallFor<C_LPopupUpgrade, R>(*this, kUpgrade, PortCall<&SocketI_LPopupUpgrade::UpgradeTurret>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                // The record's presence is passed on as a plain flag; the new
                                // level itself is read from the account when the popup is redrawn.
                                if (a) p.OnUpgraded(a->ReturnCode, a->Data && a->Data->TurretInfo, Kind::Turret);
                              });
}

void C_LPopupUpgrade::HandleUpgradeSupporter(int32_t itemId, bool byCash) {
  if (!StartUpgrade()) return;
  using R = RS::UpgradeSupporterResponseData;
  auto request = New<RQ::UpgradeSupporterRequestData>();
  request->ItemID = itemId;
  request->CashBy = byCash;
  CallFor<C_LPopupUpgrade, R>(*this, kUpgrade, PortCall<&SocketI_LPopupUpgrade::UpgradeSupporter>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                if (a) p.OnUpgraded(a->ReturnCode, a->Data && a->Data->SupporterInfo, Kind::Supporter);
                              });
}

// Counterpart of the start of a call: removes the name from inFlight_ and takes down the loading
// sign that StartUpgrade or a boost handler put up. The sockets are tested first, so the call may
// also end without them.
void C_LPopupUpgrade::CallEnded(const std::string& operation) {
  inFlight_.erase(operation);
  if (SocketO && SocketO->HideLoading) SocketO->HideLoading->Publish();
}

void C_LPopupUpgrade::OnUpgraded(ReturnCode code, bool recordPresent, Kind kind) {
  switch (code) {
    case ReturnCode::OK:
      // OK means that the request was carried out, not that the item rose: an OK answer without a
      // record plays the failure animation.
      StartCoroutine(ShowEffect(recordPresent, kind));
      return;
    // The refusals the player can act on open a matching confirmation popup; other codes end
    // silently and leave the popup as it was.
    case ReturnCode::LockedItem:
      return SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked);
    case ReturnCode::NotEnoughCash:
      return SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
    case ReturnCode::NotEnoughGold:
      return SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
    default:
      return;
  }
}

Routine C_LPopupUpgrade::ShowEffect(bool isSuccess, Kind kind) {
  SetActive(effectUpgrade, true);
  if (myAnimator) {
    // Both flags are written every time, as opposites, so the result of the previous attempt
    // cannot linger in the animator.
    myAnimator->SetBool(Success, isSuccess);
    myAnimator->SetBool(Fail, !isSuccess);
  }
  // A failed attempt plays its animation and stops here, without a redraw.
  if (!isSuccess) co_return;
  co_await WaitForSeconds(kSuccessRedraw);
  // The parts screen below is told before the popup redraws itself. The wait comes first, so the
  // new level does not appear ahead of the animation.
  if (kind == Kind::Weapon) SocketO->OnWeaponChange2->Publish(nullptr, false);
  Redraw(false);
}

// ---- the ad boost ------------------------------------------------------------------------------

void C_LPopupUpgrade::AdsButtonClicked() {
  // Checked before anything is logged or requested, so a tap without a connection leaves no trace
  // but the message.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  // An armour's ad is not logged to the game server.
  if (weaponInSD)
    LogAsyncCall(kLogWeapon, true);
  else if (!armorInSD && turretInSD)
    LogAsyncCall(kLogTurret, true);
  else if (!armorInSD && supporterInSD)
    LogAsyncCall(kLogSupporter, true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads) return;
  // A free reward left stands in for a loaded video, as on every other ad button.
  if (ads->RewardVideoIsLoaded() || Config::FreeAdRemain >= 1) {
    // The request is made through tickets_, the same object that later receives the reward and
    // tells OnComponentUpdate how many are owed.
    tickets_.Ask(*ads, kVideo, this);
    return;
  }
  // No video is at hand, so this tap only starts loading one; the player has to tap again once the
  // label has changed back.
  OnVideoRequestMain();
  ads->RequestRewardedVideo(kVideo);
}

void C_LPopupUpgrade::LogAsyncCall(int32_t type, bool isClick) { item_screen::LogAdAsync(type, isClick); }

void C_LPopupUpgrade::OnVideoRequest() {
  // The ad callbacks do not touch the labels themselves but queue the work for the main thread.
  // The popup may be gone by the time it runs, which is why the Main versions test AdLabelLive
  // first.
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupUpgrade::OnVideoRequestMain>(SelfRef(this)));
}
void C_LPopupUpgrade::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupUpgrade::OnVideoLoadedMain>(SelfRef(this)));
}
void C_LPopupUpgrade::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&C_LPopupUpgrade::OnVideoFailedToLoadMain>(SelfRef(this)));
}

// False once the component is destroyed or the finished sign is up. The label then belongs to
// nothing that could still be raised, and the callbacks and rewards stop at this test.
bool C_LPopupUpgrade::AdLabelLive() const { return !IsDestroyed() && !(upgradeDone && upgradeDone->ActiveSelf()); }

void C_LPopupUpgrade::OnVideoRequestMain() {
  if (!AdLabelLive()) return;
  if (upgradeText) upgradeText->SetText(ButtonContent::Loading());
  SetActive(loadingObj, true);
}

void C_LPopupUpgrade::OnVideoLoadedMain() {
  if (!AdLabelLive()) return;
  // Brings back the gain that ShowRate last wrote, which the loading caption had replaced.
  if (upgradeText) upgradeText->SetText(Str(upgradeTextCache));
  SetActive(loadingObj, false);
}

void C_LPopupUpgrade::OnVideoFailedToLoadMain() {
  if (!AdLabelLive()) return;
  // After a failure the button stays in place with a reload caption; the next tap goes through
  // AdsButtonClicked and asks for a video again.
  if (upgradeText) upgradeText->SetText(ButtonContent::Reload());
  SetActive(loadingObj, false);
}

// Sends no boost itself: the ticket goes to tickets_, and OnComponentUpdate works off what is
// owed.
void C_LPopupUpgrade::OnTicketRewarded(AdmobManager::RewardTicket ticket) { tickets_.Rewarded(ticket, this); }

void C_LPopupUpgrade::OnRewarded() {
  // A fully upgraded item has nothing left to raise.
  if (!AdLabelLive()) return;
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("btn_upgrade_by_ads ");
  // The boost goes to the item shown when the reward is handled. The log call passes false for
  // isClick, which separates a watched video from the tap logged in AdsButtonClicked; an armour
  // again has no such log.
  if (weaponInSD) {
    HandleAdUpgradeRateWeapon(weaponInSD->Id, static_cast<int32_t>(accessoryType));
    LogAsyncCall(kLogWeapon, false);
  } else if (armorInSD) {
    HandleAdUpgradeRateArmor(armorInSD->Id);
  } else if (turretInSD) {
    HandleAdUpgradeRateTurret(turretInSD->Id);
    LogAsyncCall(kLogTurret, false);
  } else if (supporterInSD) {
    HandleAdUpgradeRateSupporter(supporterInSD->Id);
    LogAsyncCall(kLogSupporter, false);
  }
}

// A paid video is never dropped: each reward sends its own boost, whatever else is in flight.
void C_LPopupUpgrade::HandleAdUpgradeRateWeapon(int32_t weaponID, int32_t type) {
  using R = RS::AdUpgradeRateWeaponResponseData;
  // The loading sign is published directly, without StartUpgrade, so neither the tap guard nor a
  // claim can hold back a reward.
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::AdUpgradeRateWeaponRequestData>();
  request->WeaponID = weaponID;
  request->AccessoryType = type;
  CallFor<C_LPopupUpgrade, R>(*this, kAdBoost, PortCall<&SocketI_LPopupUpgrade::AdUpgradeRateWeapon>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                if (a) p.OnRateRaised(a->ReturnCode);
                              });
}

void C_LPopupUpgrade::HandleAdUpgradeRateArmor(int32_t itemID) {
  using R = RS::AdUpgradeRateArmorResponseData;
  // The armour, turret and supporter boosts follow the weapon's pattern but need no part type, as
  // these items have one rate each.
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::AdUpgradeRateArmorRequestData>();
  request->ArmorID = itemID;
  CallFor<C_LPopupUpgrade, R>(*this, kAdBoost, PortCall<&SocketI_LPopupUpgrade::AdUpgradeRateArmor>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                if (a) p.OnRateRaised(a->ReturnCode);
                              });
}

void C_LPopupUpgrade::HandleAdUpgradeRateTurret(int32_t itemID) {
  using R = RS::AdUpgradeRateTurretResponseData;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::AdUpgradeRateTurretRequestData>();
  request->ItemID = itemID;
  CallFor<C_LPopupUpgrade, R>(*this, kAdBoost, PortCall<&SocketI_LPopupUpgrade::AdUpgradeRateTurret>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                if (a) p.OnRateRaised(a->ReturnCode);
                              });
}

void C_LPopupUpgrade::HandleAdUpgradeRateSupporter(int32_t itemID) {
  using R = RS::AdUpgradeRateSupporterResponseData;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::AdUpgradeRateSupporterRequestData>();
  request->ItemID = itemID;
  CallFor<C_LPopupUpgrade, R>(*this, kAdBoost,
                              PortCall<&SocketI_LPopupUpgrade::AdUpgradeRateSupporter>(SocketI, request),
                              [](C_LPopupUpgrade& p, const Answer<R>& a) {
                                // The return code is all that is used from the answer; the raised
                                // rate comes from the account on the redraw.
                                if (a) p.OnRateRaised(a->ReturnCode);
                              });
}

void C_LPopupUpgrade::OnRateRaised(ReturnCode code) {
  // With another code the rate stays as drawn and no message is shown.
  if (code == ReturnCode::OK) StartCoroutine(DelayUpdate());
}

Routine C_LPopupUpgrade::DelayUpdate() {
  // The pause comes before the account is read again. Redraw(true) then lets the bar rise from the
  // old rate, still on display, to the new one.
  co_await WaitForSeconds(kBoostRedraw);
  Redraw(true);
}

// ---- template and route ------------------------------------------------------------------------

namespace {

using item_screen::Label;
using item_screen::Part;

// A button of one common size for the whole popup. An empty caption leaves room for a price or
// text that the caller adds inside it.
Ref<Button> Key(const Ref<GameObject>& parent, const char* name, const char* caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, {220, 80});
  return b;
}

// A stat row: its name and value text over its bars, all in its border, so that a row the step
// leaves free (its border hidden) shows nothing.
void StatRowParts(WeaponAbility& row, const Ref<GameObject>& parent, float x, float y) {
  Ref<GameObject> g = Part(parent, "Stat", {x, y}, {420, 46});
  // The texts and bars hang under the border object, so HideFreeRows can clear a whole row by
  // hiding that one object.
  row.borderObj = Part(g, "Border", {0, 0}, {420, 46});
  row.nameTxt = Label(row.borderObj, "Name", {-95, 8}, {230, 28}, 20, TextAnchor::MiddleLeft);
  row.currentValue = Label(row.borderObj, "Value", {105, 8}, {200, 28}, 20, TextAnchor::MiddleRight);
  // The gain's bar under the value's, which it reaches past.
  for (Ref<Image>* bar : {&row.progressBarUpgrade, &row.progressBar}) {
    *bar =
        Part(row.borderObj, bar == &row.progressBar ? "Bar" : "BarUpgrade", {0, -15}, {400, 8})->AddComponent<Image>();
    (*bar)->type = ImageType::Filled;
    (*bar)->fillMethod = FillMethod::Horizontal;
    (*bar)->SetFillAmount(0);
  }
  row.progressBar->color = Color(1, 0.68f, 0, 1);
  row.progressBarUpgrade->color = Color(0.12f, 1, 0, 1);
}

Ref<Animator> ResultAnimator(const Ref<GameObject>& on, bool withResult) {
  auto controller = std::make_shared<AnimatorController>(withResult ? "UpgradeResult" : "RateBar");
  // The bool parameters are declared only for the result animator, the one ShowEffect writes flags
  // to; the rate bar's animator has the idle state alone and is merely reset.
  if (withResult) {
    controller->AddBool("ss");
    controller->AddBool("fl");
  }
  controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Once));
  return on->AddComponent<Animator>(controller);
}

// A weapon upgrade refreshes the parts screen open below the popup.
void RefreshParts(RouteContext& c) { WeaponPartsScreens::LinkRefresh(c, "OnWeaponChange2", "OnWeaponChange2"); }

RouteSpec PopupRoute() {
  RouteSpec r{};
  r.name = "PopupUpgrade";
  r.layerName = "E_LPopupUpgrade";
  r.type = LayerType::Of<E_LPopupUpgrade>();
  // Ties the route to the component that handles it. The operation and query names below are
  // matched as strings, so renaming a socket member means changing its name here as well.
  r.host = HostOf<C_LPopupUpgrade>("C_LPopupUpgrade");
  r.showOperations = {"ShowPopupUpgrade"};
  r.hideOperation = "HidePopupUpgrade";
  // A pair forwards an event under another name, a single entry under its own.
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"}};
  r.queries = {{"GetAccount"},         {"UpgradeWeapon"},       {"UpgradeArmor"},
               {"UpgradeTurret"},      {"UpgradeSupporter"},    {"AdUpgradeRateWeapon"},
               {"AdUpgradeRateArmor"}, {"AdUpgradeRateTurret"}, {"AdUpgradeRateSupporter"}};
  // The three positions are the arguments OnSetItemInfo takes: item id, part type and item kind.
  r.passIn = {{"SetItemInfo", {0, 1, 2}}};
  r.afterShow = &RefreshParts;
  return r;
}

}  // namespace

void E_LPopupUpgrade::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupUpgrade");
  // Makes a repeated registration harmless: the builder is stored once for each path.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupUpgrade");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<::C_LPopupUpgrade> c = root->AddComponent<::C_LPopupUpgrade>();
    // Below the top bar's band: the bar stays shown on the screen under the popup.
    c->titleText = Label(root, "Title", {0, 385}, {900, 56}, 40);
    c->preTxt = Label(root, "Before", {-220, 320}, {420, 40}, 24);
    c->nextTxt = Label(root, "After", {220, 320}, {420, 40}, 24);
    // The item's levels, one numbered step each, after the word that says what they count.
    Label(root, "LevelsCaption", {-330, 265}, {160, 30}, 20)->SetText(UITextContent::GetI2(Str("Level")));
    for (int i = 0; i < 5; ++i) {
      // Five steps 100 apart, from x = -200 to 200, centred on the screen.
      Ref<GameObject> pip = Part(root, "Pip", {-200.0f + 100.0f * static_cast<float>(i), 265}, {80, 30});
      c->backgrounds[i] = pip->AddComponent<Image>();
      c->checkmarks[i] = Part(pip, "Check", {0, 0}, {30, 30});
      c->checkmarks[i]->SetActive(false);
      c->levels[i] = Label(pip, "Level", {0, 0}, {80, 30}, 20);
      c->levels[i]->SetText(Str(std::to_string(i + 1)));
    }
    // The order matters to LevelShow: 0 and 1 are the backgrounds of open and passed steps, 2 and
    // 3 the numbers of later and reached ones.
    c->colorStats = {Color(0.2f, 0.2f, 0.2f, 1), Color(1, 0.68f, 0, 1), Color(0.6f, 0.6f, 0.6f, 1), Color(1, 1, 1, 1)};
    c->upgradeObjs[0] = Part(root, "Upgrade", {0, 80}, {900, 300});
    c->upgradeObjs[1] = Part(root, "Top", {0, 80}, {900, 300});
    c->upgradeObjs[1]->SetActive(false);
    for (size_t k = 0; k < c->preAttributeInfo.size(); ++k) {
      // Rows go down in steps of 50, from 120 for the first to -80 for the fifth. Slot k of both
      // columns gets the same height, as FillRow writes them as a pair.
      const float y = 120.0f - 50.0f * static_cast<float>(k);
      StatRowParts(c->preAttributeInfo[k], c->upgradeObjs[0], -220, y);
      StatRowParts(c->nextAttributeInfo[k], c->upgradeObjs[0], 220, y);
    }
    Ref<GameObject> bar = Part(root, "Rate", {0, -120}, {600, 30});
    // The rate's track, the target fill and the fill rising to it over it.
    bar->AddComponent<Image>()->color = Color(0.1f, 0.12f, 0.16f, 1);
    // Created before the main fill, so the main fill is drawn over it and the part still to be
    // gained shows beyond the bar's end.
    c->newRateImage = Part(bar, "NewFill", {0, 0}, {600, 30})->AddComponent<Image>();
    c->newRateImage->color = Color(0.12f, 1, 0, 0.5f);
    c->rateImage = Part(bar, "Fill", {0, 0}, {600, 30})->AddComponent<Image>();
    c->rateImage->color = Color(1, 0.68f, 0, 1);
    for (const Ref<Image>& fill : {c->newRateImage, c->rateImage}) {
      fill->type = ImageType::Filled;
      fill->fillMethod = FillMethod::Horizontal;
    }
    // The rate's name on the bar's line, left of it.
    Ref<Text> rateCaption = Label(root, "RateCaption", {-450, -120}, {260, 30}, 22);
    rateCaption->SetText(UITextContent::GetI2(Str("ui_success_rate")));
    rateCaption->alignment = TextAnchor::MiddleRight;
    c->rateText = Label(bar, "Percent", {0, 0}, {200, 30}, 22);
    // Stands in the same place as the plain rate text, so one of the two has to be hidden;
    // ShowRate and RateBarDone swap them.
    c->newRateText = Label(bar, "NewPercent", {0, 0}, {200, 30}, 22);
    c->newRateText->GetGameObject()->SetActive(false);
    c->effectAnimator = ResultAnimator(bar, false);
    c->loopSound = Part(bar, "Sound", {0, 0}, {1, 1});
    c->loopSound->SetActive(false);
    // Each price stands in its own button, after its currency's icon.
    c->goldButton = Key(root, "Gold", "", {-200, -260});
    c->goldText = LayerTemplates::AddFigure(c->goldButton->GetGameObject(), "Price", "GoldIcon", {0, 0}, {190, 50}, 28);
    // The price buttons start hidden, and ShowPrice turns on the one that applies. This matters to
    // ShowRate too, which reads a visible gold button as a certain success.
    c->goldButton->GetGameObject()->SetActive(false);
    c->cashButton = Key(root, "Cash", "", {200, -260});
    c->cashText = LayerTemplates::AddFigure(c->cashButton->GetGameObject(), "Price", "CashIcon", {0, 0}, {190, 50}, 28);
    c->cashButton->GetGameObject()->SetActive(false);
    c->adButton = Key(root, "Ad", "", {0, -380});
    c->upgradeText = Label(c->adButton->GetGameObject(), "Gain", {0, 0}, {200, 70}, 26);
    // The rate a video adds, after the video's icon.
    LayerTemplates::Place(
        LayerTemplates::AddPanel(c->adButton->GetGameObject(), "VideoIcon", Color::White())->GetGameObject(), {-85, 0},
        {40, 40});
    c->loadingObj = Part(c->adButton->GetGameObject(), "Loading", {80, 0}, {40, 40});
    c->loadingObj->SetActive(false);
    c->adButton->GetGameObject()->SetActive(false);
    // Takes the middle between the gold and cash buttons; ShowPrice hides it while a step has a
    // price.
    c->okButton = Key(root, "Ok", "OK", {0, -260});
    c->okButton->GetGameObject()->SetActive(false);
    c->upgradeDone = Part(root, "Done", {0, -180}, {300, 60});
    c->upgradeDone->SetActive(false);
    // Hidden until the first answer; ShowEffect switches it on before setting the animator's
    // flags.
    c->effectUpgrade = Part(root, "Effect", {0, 0}, {900, 900});
    c->effectUpgrade->SetActive(false);
    c->myAnimator = ResultAnimator(c->effectUpgrade, true);
    // Three ways out, each saying so: the corner's cross, the way back, and a word under the rest.
    c->closeButton1 = Key(root, "btn_Close", "X", {850, 385});
    c->closeButton2 = Key(root, "btn_Close2", "<", {-850, 385});
    c->closeButton3 = Key(root, "btn_Close3", "", {0, -480});
    Ref<Text> close = Label(c->closeButton3->GetGameObject(), "Text", {0, 0}, {200, 60}, 26);
    close->SetText(UITextContent::GetI2(Str("code_ButtonContent_Back")));
    Ref<E_LPopupUpgrade> entity = root->AddComponent<E_LPopupUpgrade>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

const RouteSpec& UpgradePopupScreens::Route() {
  // Built on the first call and kept for the rest of the program, so the address handed to
  // MenuRoutes in Register stays valid.
  static const RouteSpec route = PopupRoute();
  return route;
}

void UpgradePopupScreens::Register() {
  // The template goes first, so that the layer already exists by the time the route naming it is
  // added.
  E_LPopupUpgrade::RegisterTemplate();
  MenuRoutes::Add(&Route());
  UpgradeSuccessPopupScreen::Register();
}
