#include "meta/items/ArsenalWeaponInfo.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "services/RequestResponeHandler.h"
#include "ui/shell/LayoutHelpers.h"
#include "ui/texts/UITextContent.h"

namespace CM = meta_detail::CM;
namespace CE = meta_detail::CE;

WeaponStats WeaponStats::operator-(const WeaponStats& o) const {
  WeaponStats r;
  r.damage = damage - o.damage;
  r.damagePVE = damagePVE - o.damagePVE;
  r.spreadNormal = spreadNormal - o.spreadNormal;
  r.spreadAim = spreadAim - o.spreadAim;
  r.zoom = zoom - o.zoom;
  r.magazine = magazine - o.magazine;
  r.rMagazine = rMagazine - o.rMagazine;
  r.reloadTime = reloadTime - o.reloadTime;
  r.thermalTime = thermalTime - o.thermalTime;
  r.fireRate = fireRate - o.fireRate;
  r.velocity = velocity - o.velocity;
  r.piercingArmor = piercingArmor - o.piercingArmor;
  r.range = range - o.range;
  r.radius = radius - o.radius;
  r.targetAngle = targetAngle - o.targetAngle;
  return r;
}

namespace {

// What one level entry adds to each channel; the area terms only when the entry's ammunition
// has at least one area.
void AddLevel(WeaponStats& s, const Ref<CM::WeaponUpgradeLevelInfo>& entry) {
  if (!entry) return;
  if (const Ref<CM::GunAttribute>& g = entry->GunAttribute) {
    s.damage += g->Damage;
    s.damagePVE += g->PVEDamage;
    s.spreadNormal += g->SpreadNormal;
    s.spreadAim += g->SpreadAim;
    s.zoom += static_cast<float>(g->ZoomX);
    s.magazine += static_cast<float>(g->MagazineSize);
    s.rMagazine += static_cast<float>(g->RMagazineSize);
    s.reloadTime += g->ReloadTime;
    s.thermalTime += g->ThermalTime;
    s.fireRate += g->FiringRate;
    s.velocity += g->MaxVelocity;
    s.piercingArmor += static_cast<float>(g->PiercingArmorPower);
  }
  if (const Ref<CM::AmmoAttribute>& a = entry->AmmoAttribute) {
    if (a->RadiusDamageAreas && !a->RadiusDamageAreas->empty()) {
      if (const auto& first = a->RadiusDamageAreas->front()) {
        s.damage += first->Damage;
        s.damagePVE += first->PVEDamage;
      }
      if (const auto& last = a->RadiusDamageAreas->back()) s.radius += last->Radius;
    }
    s.reloadTime += a->ReloadTime;
    s.velocity += a->MaxVelocity;
    s.range += a->Range;
    s.targetAngle += a->TargetAngle;
  }
}

int32_t Whole(float v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace

void ArsenalWeaponInfo::SetData(const Ref<WeaponCellDto>& itemData, const Weapon& weaponArg) {
  currentItemData = itemData;
  if (weaponArg) weapon = weaponArg;
}

void ArsenalWeaponInfo::Show(const Ref<WeaponCellDto>& itemData, const Weapon& weaponArg, bool showEffect) {
  ShowEffect = showEffect;
  SetData(itemData, weaponArg);
  ShowItem();
  if (currentItemData && currentItemData->IsPurchase) {
    ShowItemPurchase(currentItemData->WeaponState == CE::WeaponState::Equipped);
  } else {
    ShowItemNotPurchase();
  }
}

void ArsenalWeaponInfo::ShowItem() {
  if (!weapon) return;
  if (nameTxt) {
    const std::string name = weapon->Name.ValueOr("");
    nameTxt->SetText(isAmmo ? Str(UITextContent::medal_PickupRocket().ValueOr("") + name) : Str(name));
  }
  const int32_t type = weapon->GunType;
  SetActive(sniperRifle, type == 1 || type == 7);
  SetActive(semiAuto, type == 2 || type == 8);
  SetActive(autoFire, type == 6 || type == 9);
  SetActive(grenadeBlastNowNormal, type == 3);
  SetActive(grenadeBlastDelayNormal, type == 4);
  SetActive(grenadeBlastNowRainbow, type == 5);
  SetActive(tripleFire, weapon->GunAttribute && weapon->GunAttribute->ProjectileCount == 3.0f);
  SetActive(piercingWall, weapon->PiercingWallPower > 0);
  SetActive(piercingArmor, weapon->PiercingArmorPower > 0);
  if (piercingWallValue) piercingWallValue->SetText(Str(std::to_string(weapon->PiercingWallPower) + "%"));
  if (piercingArmorValue) piercingArmorValue->SetText(Str(std::to_string(weapon->PiercingArmorPower) + "%"));
  for (size_t i = 0; i < skillTypes.size(); ++i) {
    const auto skill = static_cast<CE::SkillType>(static_cast<int32_t>(i) + 1);
    const bool has = weapon->SkillTypes && std::find(weapon->SkillTypes->begin(), weapon->SkillTypes->end(), skill) !=
                                               weapon->SkillTypes->end();
    SetActive(skillTypes[i], has);
  }
}

int32_t ArsenalWeaponInfo::LevelNow() const {
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

WeaponStats ArsenalWeaponInfo::GetCurrentAttributeWithLevel(int32_t& count) const {
  WeaponStats s;
  count = 0;
  if (!weapon || !weapon->LevelUpgradeInfos) return s;
  const int32_t n = std::min<int32_t>(LevelNow(), static_cast<int32_t>(weapon->LevelUpgradeInfos->size()));
  for (int32_t k = 0; k < n; ++k) {
    const auto& entry = (*weapon->LevelUpgradeInfos)[static_cast<size_t>(k)];
    if (!entry) continue;
    AddLevel(s, entry);
    ++count;
  }
  return s;
}

WeaponStats ArsenalWeaponInfo::GetMaxAttributeWithLevel(int32_t& count) const {
  WeaponStats s;
  count = 0;
  if (!weapon || !weapon->LevelUpgradeInfos) return s;
  count = static_cast<int32_t>(weapon->LevelUpgradeInfos->size());
  for (const auto& entry : *weapon->LevelUpgradeInfos) AddLevel(s, entry);
  return s;
}

WeaponStats ArsenalWeaponInfo::GetUpgradeAttributeWithLevel() const {
  WeaponStats s;
  if (!weapon || !weapon->LevelUpgradeInfos) return s;
  const int32_t level = LevelNow();
  if (level < 0 || level >= static_cast<int32_t>(weapon->LevelUpgradeInfos->size())) return s;
  AddLevel(s, (*weapon->LevelUpgradeInfos)[static_cast<size_t>(level)]);
  return s;
}

void ArsenalWeaponInfo::ShowRows(bool purchased) {
  if (!weapon) return;
  int32_t currentCount = 0, maxCount = 0;
  const WeaponStats current = purchased ? GetCurrentAttributeWithLevel(currentCount) : WeaponStats{};
  const WeaponStats top = GetMaxAttributeWithLevel(maxCount);
  const Ref<CM::GunAttribute> g = weapon->GunAttribute ? weapon->GunAttribute : New<CM::GunAttribute>();
  struct Row {
    WeaponAbility& row;
    float base, now, max;
    bool reverse;
    float scale;
  };
  const Weapon& w = weapon;
  Row rows[] = {
      {damageInfo, g->Damage, current.damage, top.damage, false, float(ConfigDataHelper::GetMaxDamage(w))},
      {damagePVEInfo, g->PVEDamage, current.damagePVE, top.damagePVE, false,
       float(ConfigDataHelper::GetMaxDamagePVE(w))},
      {spreadNormalInfo, g->SpreadNormal, current.spreadNormal, top.spreadNormal, true,
       ConfigDataHelper::GetMaxSpreadNormal(w)},
      {spreadAimInfo, g->SpreadAim, current.spreadAim, top.spreadAim, true, ConfigDataHelper::GetMaxSpreadAim(w)},
      {velocityInfo, w->GetMaxVelocity(), current.velocity, top.velocity, false,
       float(ConfigDataHelper::GetMaxVelocity(w))},
      {zoomInfo, float(g->ZoomX), current.zoom, top.zoom, false, float(ConfigDataHelper::GetMaxZoomX(w))},
      {magazineInfo, float(g->MagazineSize), current.magazine, top.magazine, false,
       float(ConfigDataHelper::GetMaxMagazineSize(w))},
      {rMagazineInfo, float(g->RMagazineSize), current.rMagazine, top.rMagazine, false,
       float(ConfigDataHelper::GetMaxRMagazineSize(w))},
      {reloadInfo, g->ReloadTime, current.reloadTime, top.reloadTime, true,
       float(ConfigDataHelper::GetMaxReloadTime(w))},
      {rangeInfo, g->Range, current.range, top.range, false, float(ConfigDataHelper::GetMaxRange(w))},
      {fireRateInfo, g->FiringRate, current.fireRate, top.fireRate, false, ConfigDataHelper::GetMaxFiringRate(w)},
      {targetAngleInfo, w->GetTargetAngle(), current.targetAngle, top.targetAngle, false,
       float(ConfigDataHelper::GetMaxTargetAngle(w))},
      {radiusEffectInfo, w->GetRadiusEffect(), current.radius, top.radius, false,
       float(ConfigDataHelper::GetMaxRadiusEffect(w))},
      {piercingArmorPowerInfo, float(g->PiercingArmorPower), current.piercingArmor, top.piercingArmor, false,
       ConfigDataHelper::GetMaxPiercingArmorPower(w)},
  };
  for (Row& r : rows) {
    r.row.SetInfo(r.base + r.now, r.base + r.max, r.scale, ShowEffect, r.reverse);
    r.row.EndableAbility(r.scale);
  }
}

void ArsenalWeaponInfo::EnableParent() {
  if (!weapon) return;
  damageInfo.EnableParent(false);
  rangeInfo.EnableParent(false);
  fireRateInfo.EnableParent(true);
  const bool launcher = ConfigDataHelper::IsShoreHoldSecondaryWeapon(weapon->Id);
  for (WeaponAbility* r : {&reloadInfo, &zoomInfo, &spreadNormalInfo, &spreadAimInfo}) r->EnableParent(!launcher);
  for (WeaponAbility* r : {&radiusEffectInfo, &targetAngleInfo, &rMagazineInfo, &velocityInfo})
    r->EnableParent(launcher);
}

void ArsenalWeaponInfo::HideAllGroups() const { SetActive(buttonGroup, false); }

void ArsenalWeaponInfo::ShowGroup(int32_t index, bool shown) const { SetActive(Get(buttonGroup, index), shown); }

template <auto M>
void ArsenalWeaponInfo::SetButton(int32_t index) {
  Ref<Button> b = Get(buttons, index);
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(UiCall<>::Bind<M>(Ref<ArsenalWeaponInfo>(shared_from_this())));
}

void ArsenalWeaponInfo::ShowWeaponLevelOnWordMap(bool isPurchase) {
  const bool badge = isPurchase && UpgradeInfo.weaponLevelObj;
  if (UpgradeInfo.weaponLevelObj) UpgradeInfo.weaponLevelObj->SetActive(badge);
  if (!UpgradeInfo.nameTxt) return;
  if (RectTransform* at = RectTransform::Of(UpgradeInfo.nameTxt->GetGameObject()->GetTransform().Get()))
    at->SetAnchoredPosition({badge ? 199.0f : 159.0f, -1.2f});
}

void ArsenalWeaponInfo::ShowItemNotPurchase() {
  if (!weapon) return;
  ShowRows(false);
  ShowWeaponLevelOnWordMap(currentItemData && currentItemData->IsPurchase);
  EnableParent();
  LockInfo.EnableBorder(true);
  UpgradeInfo.EnableBorder(false);
  const bool unavailable = currentItemData && currentItemData->IsUnavailable;
  if (weapon->Lock || unavailable) {
    HideAllGroups();
    ShowGroup(kLocked, true);
    return;
  }
  HideAllGroups();
  ShowGroup(kGoldBuy, weapon->GoldPrice != 0);
  ShowGroup(kCashBuy, weapon->CashPrice != 0);
  ShowGroup(kOldCash, weapon->OldCashPrice != 0);
  ShowGroup(kOldGoldAndDiscount, GetDiscountWeaponEvent() != 0 || weapon->OldGoldPrice != 0);
  if (weapon->GoldPrice != 0) {
    ShowPrice(Get(buttonText, kGoldPriceText), Get(buttonText, kOldGoldText), Get(buttonText, kGoldDiscountText),
              weapon->GoldPrice, weapon->OldGoldPrice, true);
    SetButton<&ArsenalWeaponInfo::OnPurchaseWeaponWithGold>(kGoldBuy);
    if (sprites.size() > 1) {
      if (Ref<Button> b = Get(buttons, kGoldBuy))
        if (Ref<Image> image = b->GetGameObject()->GetComponent<Image>()) image->sprite = sprites[1];
    }
    SetActive(Get(OnOff_Obj, 0), true);
    SetActive(Get(OnOff_Obj, 1), false);
  }
  if (weapon->CashPrice != 0) {
    ShowPrice(Get(buttonText, kCashPriceText), Get(buttonText, kOldCashText), Get(buttonText, kCashDiscountText),
              weapon->CashPrice, weapon->OldCashPrice, false);
    Ref<Text> levelNeeded = Get(buttonText, kLevelNeededText);
    if (CheckLevelLock()) {
      SetButton<&ArsenalWeaponInfo::OnPurchaseWeaponWithCash>(kCashBuy);
      if (levelNeeded) levelNeeded->SetText(Str(""));
      SetActive(lockObj, false);
    } else {
      SetButton<&ArsenalWeaponInfo::OnItemLocked>(kCashBuy);
      if (levelNeeded) levelNeeded->SetText(Str(std::to_string(weapon->LevelUnlock)));
      SetActive(lockObj, true);
    }
  }
  if (sizeFitAlltextGold) sizeFitAlltextGold->OnTextChange();
  SetButton<&ArsenalWeaponInfo::OnPurchaseWeaponWithCash>(kOldCash);
  ShowGroup(kNotOwned, true);
  ShowGroup(kLocked, false);
  if (isAmmo) {
    ShowGroup(kAmmoBuy, true);
    ShowGroup(kCashBuy, false);
    ShowGroup(kGoldBuy, false);
  } else {
    ShowGroup(kAmmoBuy, false);
  }
}

void ArsenalWeaponInfo::ShowItemPurchase(bool equipped) {
  if (!weapon) return;
  ShowRows(true);
  EnableParent();
  LockInfo.EnableBorder(false);
  UpgradeInfo.EnableBorder(true);
  int32_t current = 0, max = 0;
  GetCurrentAttributeWithLevel(current);
  GetMaxAttributeWithLevel(max);
  UpgradeInfo.SetInfo(static_cast<float>(std::clamp(current, 0, max)), static_cast<float>(max), static_cast<float>(max),
                      ShowEffect, false);
  HideAllGroups();
  if (CheckWeaponLocked()) return;
  if (equipped) {
    ShowGroup(kEquipped, true);
    SetButton<&ArsenalWeaponInfo::OnNone>(kEquipped);
  } else {
    ShowGroup(kEquip, true);
    SetButton<&ArsenalWeaponInfo::OnEquipWeapon>(kEquip);
  }
  ShowWeaponLevelOnWordMap(currentItemData && currentItemData->IsPurchase);
}

void ArsenalWeaponInfo::SetUpgradeInfo(const WeaponStats& gain) {
  damageInfo.SetInfoUpgrade(gain.damage, false);
  damagePVEInfo.SetInfoUpgrade(gain.damagePVE, false);
  spreadNormalInfo.SetInfoUpgrade(gain.spreadNormal, true);
  spreadAimInfo.SetInfoUpgrade(gain.spreadAim, true);
  zoomInfo.SetInfoUpgrade(gain.zoom, false);
  magazineInfo.SetInfoUpgrade(gain.magazine, false);
  rMagazineInfo.SetInfoUpgrade(gain.rMagazine, false);
  reloadInfo.SetInfoUpgrade(gain.reloadTime, true);
  rangeInfo.SetInfoUpgrade(gain.range, false);
  fireRateInfo.SetInfoUpgrade(gain.fireRate, false);
  radiusEffectInfo.SetInfoUpgrade(gain.radius, false);
  velocityInfo.SetInfoUpgrade(gain.velocity, false);
  targetAngleInfo.SetInfoUpgrade(gain.targetAngle, false);
  piercingArmorPowerInfo.SetInfoUpgrade(gain.piercingArmor, false);
}

void ArsenalWeaponInfo::ShowItemUpgrade() { SetUpgradeInfo(GetUpgradeAttributeWithLevel()); }

namespace {

// The gun channels of a part's level entry (a part's entries hold its totals per level).
WeaponStats GunStats(const Ref<CM::AccessoryUpgradeInfo>& entry) {
  WeaponStats s;
  const Ref<CM::GunAttribute> g = entry ? entry->GunAttribute : nullptr;
  if (!g) return s;
  s.damage = g->Damage;
  s.damagePVE = g->PVEDamage;
  s.spreadNormal = g->SpreadNormal;
  s.spreadAim = g->SpreadAim;
  s.zoom = static_cast<float>(g->ZoomX);
  s.magazine = static_cast<float>(g->MagazineSize);
  s.rMagazine = static_cast<float>(g->RMagazineSize);
  s.reloadTime = g->ReloadTime;
  s.thermalTime = g->ThermalTime;
  s.fireRate = g->FiringRate;
  s.velocity = g->MaxVelocity;
  s.piercingArmor = static_cast<float>(g->PiercingArmorPower);
  return s;
}

// The ammunition channels of a kind's level entry: the first area's damages and the last area's
// radius when it has areas.
WeaponStats AmmoStats(const CM::AmmoAttribute& a) {
  WeaponStats s;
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

template <class T>
Ref<T> EntryAt(const List<Ref<T>>& list, int32_t index) {
  return list && index >= 0 && index < static_cast<int32_t>(list->size()) ? (*list)[static_cast<size_t>(index)]
                                                                          : nullptr;
}

}  // namespace

int32_t ArsenalWeaponInfo::StoredPartLevel(CE::AccessoryType slot) const {
  const int32_t at = static_cast<int32_t>(slot) - 1;
  if (!currentItemData || !currentItemData->AccessoryLevel || at < 0 ||
      at >= static_cast<int32_t>(currentItemData->AccessoryLevel->size()))
    return 0;
  return (*currentItemData->AccessoryLevel)[static_cast<size_t>(at)];
}

WeaponStats ArsenalWeaponInfo::GetUpgradeAttributeWithAccessory(CE::AccessoryType slot) const {
  if (!weapon || !weapon->AccessoryInfos) return {};
  Ref<CM::Accessory> part;
  for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos)
    if (a && a->AccessoryType == slot && a->AccessoryUpgradeInfos && !a->AccessoryUpgradeInfos->empty()) {
      part = a;
      break;
    }
  if (!part) return {};
  // Entry p is the next level, entry p - 1 the one held.
  const int32_t p = StoredPartLevel(slot);
  const Ref<CM::AccessoryUpgradeInfo> next = EntryAt(part->AccessoryUpgradeInfos, p);
  if (!next) return {};
  if (p == 0) return GunStats(next);
  const Ref<CM::AccessoryUpgradeInfo> held = EntryAt(part->AccessoryUpgradeInfos, p - 1);
  if (!held) return {};
  return GunStats(next) - GunStats(held);
}

WeaponStats ArsenalWeaponInfo::GetUpgradeAttributeWithAmmo(CE::AccessoryType kind) const {
  if (!weapon || !weapon->AmmoInfos) return {};
  Ref<CM::Ammo> ammo;
  for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
    if (a && static_cast<int32_t>(a->AmmoType) == static_cast<int32_t>(kind) && a->AmmoUpgradeInfos &&
        !a->AmmoUpgradeInfos->empty()) {
      ammo = a;
      break;
    }
  if (!ammo) return {};
  // Entry 0 is the kind's base state: level k holds entry k and k + 1 is next.
  const int32_t k = StoredPartLevel(kind);
  const Ref<CM::AmmoUpgradeInfo> held = EntryAt(ammo->AmmoUpgradeInfos, k);
  const Ref<CM::AmmoUpgradeInfo> next = EntryAt(ammo->AmmoUpgradeInfos, k + 1);
  if ((k > 0 && !held) || !next) return {};
  if (!next->AmmoAttribute || !next->AmmoAttribute->RadiusDamageAreas) return {};
  WeaponStats gain = AmmoStats(*next->AmmoAttribute);
  if (held && held->AmmoAttribute && held->AmmoAttribute->RadiusDamageAreas)
    gain = gain - AmmoStats(*held->AmmoAttribute);
  return gain;
}

void ArsenalWeaponInfo::ShowItemUpgrade(CE::AccessoryType accessoryType) {
  if (accessoryType == CE::AccessoryType::Undefined) return;
  WeaponStats shown;
  if (static_cast<int32_t>(accessoryType) < static_cast<int32_t>(CE::AccessoryType::Rocket)) {
    shown = GetUpgradeAttributeWithAccessory(accessoryType);
    shown.range = shown.radius = shown.targetAngle = 0;
  } else {
    const WeaponStats ammo = GetUpgradeAttributeWithAmmo(accessoryType);
    shown.damage = ammo.damage;
    shown.damagePVE = ammo.damagePVE;
    shown.range = ammo.range;
    shown.reloadTime = ammo.reloadTime;
    shown.radius = ammo.radius;
    shown.targetAngle = ammo.targetAngle;
    shown.velocity = ammo.velocity;
  }
  SetUpgradeInfo(shown);
}

void ArsenalWeaponInfo::ShowFullUpgrade() {
  int32_t c = 0, m = 0;
  SetUpgradeInfo(GetMaxAttributeWithLevel(m) - GetCurrentAttributeWithLevel(c));
}

bool ArsenalWeaponInfo::ShowUpgradeALl(bool active, int32_t newState) {
  if (currentItemData && currentItemData->IsPurchase) {
    SetActive(byGroup, active);
    SetActive(upgradeGroup, !active);
  } else {
    SetActive(byGroup, newState == 0);
  }
  if (newState == state) return false;
  state = newState;
  return true;
}

void ArsenalWeaponInfo::ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice, const Ref<Text>& discount,
                                  int32_t priceValue, int32_t oldPriceValue, bool setDiscount) const {
  const float d = setDiscount ? GetDiscountWeaponEvent() : 0.0f;
  auto write = [](const Ref<Text>& t, Str s) {
    if (t) t->SetText(std::move(s));
  };
  if (oldPriceValue != 0 || d == 0.0f) {
    write(currentPrice, ConfigDataHelper::GetCurrencyFormat(priceValue));
    write(oldPrice, oldPriceValue == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(oldPriceValue));
    if (oldPriceValue == 0) {
      write(discount, Str(""));
    } else {
      const float share = static_cast<float>(oldPriceValue - priceValue) / static_cast<float>(oldPriceValue) * 100.0f;
      write(discount, Str(std::to_string(Whole(share)) + "%"));
    }
    return;
  }
  write(oldPrice, ConfigDataHelper::GetCurrencyFormat(priceValue));
  write(currentPrice, ConfigDataHelper::GetCurrencyFormat(ConfigDataHelper::GetDiscountedGoldPrice(priceValue, d)));
  write(discount, Str(std::to_string(Whole(d * 100.0f)) + "%"));
}

namespace {

// The first live event naming this weapon, for the end of its discount.
Ref<CM::EventData> WeaponEvent(const Ref<WeaponCellDto>& record, int32_t weaponId) {
  if (!record || !record->EventData) return nullptr;
  for (const Ref<CM::EventData>& e : *record->EventData) {
    if (!e || ConfigDataHelper::IsExpired(e->TimeStart, e->LifeTimeHour)) continue;
    if (e->EventType != CE::EventType::NotBuyWeapons) continue;
    if (!e->Parameters || e->Parameters->size() < 2 || (*e->Parameters)[1] != weaponId) continue;
    return e;
  }
  return nullptr;
}

}  // namespace

float ArsenalWeaponInfo::GetDiscountWeaponEvent() const {
  if (!currentItemData || currentItemData->IsPurchase || !weapon) return 0.0f;
  try {
    // The one rule of the price shown, checked and charged.
    return ConfigDataHelper::GetWeaponDiscount(currentItemData->EventData, weapon->Id);
  } catch (const std::exception&) {
    return 0.0f;
  }
}

DateTime ArsenalWeaponInfo::GetTimeEndEvent() const {
  if (!currentItemData || currentItemData->IsPurchase || !weapon) return DateTime::MinValue();
  if (Ref<CM::EventData> e = WeaponEvent(currentItemData, weapon->Id))
    return e->TimeStart.AddHours(static_cast<double>(e->LifeTimeHour));
  return ConfigDataHelper::GetDateDiscountWeaponNoelEvent(weapon->Id);
}

bool ArsenalWeaponInfo::CheckLevelLock() const {
  return weapon && Config::PlayerData && Config::PlayerData->AccountLevel >= weapon->LevelUnlock;
}

bool ArsenalWeaponInfo::CheckWeaponLocked() const {
  if (!currentItemData || !currentItemData->IsPurchase) return false;
  constexpr size_t kUnlockStep = 11;
  const auto& ads = currentItemData->Ads;
  if (ads && ads->size() > kUnlockStep && (*ads)[kUnlockStep] > 0) return true;
  const auto& times = currentItemData->UpgradeTime;
  if (times && times->size() > kUnlockStep && weapon && weapon->UnlockInfo) {
    const DateTime end = (*times)[kUnlockStep].AddMinutes(
        static_cast<double>(ConfigDataHelper::GetWeaponTimeUpgrade(weapon->UnlockInfo)));
    return end > RequestResponeHandler::UtcNow();
  }
  return false;
}

bool ArsenalWeaponInfo::IsFinishCountDown() const {
  if (!currentItemData || currentItemData->Level == 0) return true;
  const auto& times = currentItemData->UpgradeTime;
  if (!times || times->empty()) return true;
  return RequestResponeHandler::UtcNow() >= (*times)[0];
}

void ArsenalWeaponInfo::OnEquipWeapon() {
  if (OnEquipment && weapon) OnEquipment(weapon->Id);
}

void ArsenalWeaponInfo::OnPurchaseWeaponWithCash() {
  if (!weapon) return;
  if (isAmmo) {
    if (OnPurchaseAmmo) OnPurchaseAmmo(weapon->Id);
  } else if (OnPurchase) {
    OnPurchase(weapon->Id, true);
  }
}

void ArsenalWeaponInfo::OnPurchaseWeaponWithGold() {
  if (!weapon) return;
  if (isAmmo) {
    if (OnPurchaseAmmo) OnPurchaseAmmo(weapon->Id);
  } else if (OnPurchase) {
    OnPurchase(weapon->Id, false);
  }
}

void ArsenalWeaponInfo::OnItemLocked() {
  if (OnLock && weapon) OnLock(weapon->Id);
}
