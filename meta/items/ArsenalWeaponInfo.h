#pragma once
// The information panel of one weapon in the weapon detail screen and the weapon cells: the
// header (name, class and skill icons, piercing badges), one statistic row per weapon statistic
// with the value at the level held now against the value at the last level, green gains of the
// next level or of all remaining levels, the prices of a weapon not owned (old prices and event
// discounts) and the buy, equip or locked buttons. It reports taps to its owner through its
// callbacks and never calls the server itself.
//
// The level counted is the one held on the server clock now: while a timed level step runs, the
// level below it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/preview/CellRecords.h"
#include "services/download/AssetBundleLoading.h"
#include "ui/screens/hub/WeaponAbility.h"

class SizeFitAlltext;

// The fifteen statistic channels a weapon level adds to.
struct WeaponStats {
  float damage = 0, damagePVE = 0, spreadNormal = 0, spreadAim = 0, zoom = 0, magazine = 0, rMagazine = 0,
        reloadTime = 0, thermalTime = 0, fireRate = 0, velocity = 0, piercingArmor = 0, range = 0, radius = 0,
        targetAngle = 0;
  WeaponStats operator-(const WeaponStats& o) const;
  bool operator==(const WeaponStats&) const = default;
};

class ArsenalWeaponInfo : public std::enable_shared_from_this<ArsenalWeaponInfo> {
 public:
  using Weapon = Ref<meta_detail::CM::Weapon>;

  // Button slots of buttonGroup / buttonText / buttons.
  enum Slot : int32_t {
    kCashBuy = 0,
    kGoldBuy = 1,
    kEquipped = 2,
    kEquip = 3,
    kOldCash = 4,
    kOldGoldAndDiscount = 5,
    kNotOwned = 6,
    kLocked = 7,
    kAmmoBuy = 11,
  };
  // Texts of buttonText.
  enum TextSlot : int32_t {
    kCashPriceText = 0,
    kGoldPriceText = 1,
    kLevelNeededText = 2,
    kOldCashText = 3,
    kOldGoldText = 4,
    kCashDiscountText = 5,
    kGoldDiscountText = 6,
  };

  // ---- display (wired by the owner's scene; any may be absent)
  Ref<Text> nameTxt;
  std::vector<Ref<GameObject>> skillTypes;
  Ref<GameObject> sniperRifle, semiAuto, autoFire, tripleFire;
  std::vector<Ref<GameObject>> grenadeBlastDelayNormal, grenadeBlastNowNormal, grenadeBlastNowRainbow;
  Ref<GameObject> piercingWall, piercingArmor;
  Ref<Text> piercingWallValue, piercingArmorValue;
  WeaponAbility damageInfo, damagePVEInfo, spreadNormalInfo, spreadAimInfo, zoomInfo, magazineInfo, rMagazineInfo,
      reloadInfo, rangeInfo, velocityInfo, fireRateInfo, targetAngleInfo, radiusEffectInfo, piercingArmorPowerInfo;
  WeaponAbility UpgradeInfo, LockInfo;
  std::vector<Ref<GameObject>> OnOff_Obj;
  std::vector<Ref<UiSprite>> sprites;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;
  Ref<GameObject> lockObj;
  Ref<GameObject> byGroup, upgradeGroup, upgradeAllGroup;
  // Fits the price texts to one size after they are written.
  Ref<SizeFitAlltext> sizeFitAlltextGold;

  // ---- the owner's callbacks
  meta_detail::Callback<void(int32_t)> OnLock;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;
  meta_detail::Callback<void(int32_t)> OnPurchaseAmmo;
  meta_detail::Callback<void(int32_t)> OnEquipment;

  // ---- state
  Weapon weapon;
  bool isAmmo = false;
  Ref<WeaponCellDto> currentItemData;
  bool ShowEffect = true;
  int32_t state = -1;

  void Show(const Ref<WeaponCellDto>& itemData, const Weapon& weaponArg, bool showEffect);
  void SetData(const Ref<WeaponCellDto>& itemData, const Weapon& weaponArg);
  void SetAmmo(bool value) { isAmmo = value; }
  void ShowItem();
  void ShowItemNotPurchase();
  void ShowItemPurchase(bool equipped);
  // The upgrade row's level badge, shown for an owned weapon, with the row's caption beside it.
  void ShowWeaponLevelOnWordMap(bool isPurchase);

  // ---- previews
  void ShowItemUpgrade();
  // The next level of one part (muzzle to silencer) or ammunition kind (rocket and above); nothing
  // for Undefined. A part gives no range, radius or target angle, a kind only its own channels.
  void ShowItemUpgrade(meta_detail::CE::AccessoryType accessoryType);
  void ShowFullUpgrade();
  void ShowItemNext() { ShowItemUpgrade(); }
  void ShowItemMax() { ShowFullUpgrade(); }
  void ShowItemCurrent() {}
  // Puts the gains on the rows (the thermal gain is not shown); all zeros clears them.
  void SetUpgradeInfo(const WeaponStats& gain);
  // Switches the buy and upgrade blocks; true when the state changed.
  bool ShowUpgradeALl(bool active, int32_t newState);
  bool IsUpgradeAll() const { return state == 2; }
  bool IsUpgradeNext() const { return state == 1; }

  // ---- level sums at the level held on the server clock now (count: the entries summed)
  WeaponStats GetCurrentAttributeWithLevel(int32_t& count) const;
  WeaponStats GetMaxAttributeWithLevel(int32_t& count) const;
  WeaponStats GetUpgradeAttributeWithLevel() const;
  // The next-level gains of one part slot and of one ammunition kind at the record's level (the
  // level read from the record's part levels, 0 without one); zeros when a level is missing.
  WeaponStats GetUpgradeAttributeWithAccessory(meta_detail::CE::AccessoryType slot) const;
  WeaponStats GetUpgradeAttributeWithAmmo(meta_detail::CE::AccessoryType kind) const;

  // ---- prices and locks
  // Writes a price row: with an event discount d (when setDiscount and no old price) the price
  // shows as (1 - d) x price with the price struck out.
  void ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice, const Ref<Text>& discount,
                 int32_t priceValue, int32_t oldPriceValue, bool setDiscount) const;
  // The event discount of a weapon not owned, 0 to 1.
  float GetDiscountWeaponEvent() const;
  DateTime GetTimeEndEvent() const;
  bool CheckLevelLock() const;
  bool CheckWeaponLocked() const;
  bool IsFinishCountDown() const;

  // ---- the model (ArsenalWeaponModel.cpp)
  // The download bar and offline sign over the model (wired by the owner; either may be absent).
  Ref<AssetBundleLoading> assetBundleLoading;
  Ref<GameObject> E_OfflineMode;
  // The weapon whose model was asked for last, the model and its holder.
  int32_t currentWeaponId = -1;
  Ref<GameObject> weaponObj;
  Ref<Transform> parent;

  // The detail screens: a fresh model under `holder` at the part-view pose, now or once the
  // weapon's package is downloaded. Returns the model held at return (possibly the one before);
  // none when the weapon is current already (the holder is kept all the same). A fresh model is
  // shown only when the holder shows no other child.
  Ref<GameObject> InitWeaponBundle(int32_t weaponId, const Ref<Transform>& holder);
  void AccessoryDonwloadProgress(float value);
  void InitAccessoryWeaponModel();
  void LoadWeaponDone2(const Ref<GameObject>& prefab);
  void SetUpModelAccessory(const Ref<Transform>& holder);
  // The list cells: a pooled model under `holder` at the list pose, the holder's earlier models
  // given back to the pool; the parts at the record's levels, the ammunition and extra parts off.
  void InitWeaponFromPoolBundle(int32_t weaponId, const Ref<Transform>& holder);
  void PushChildToPool(const Ref<Transform>& holder);
  void InitArsenalWeaponModel();
  void InitWeaponModel();
  void ArsenalDonwloadProgress(float value);
  void LoadWeaponDone(const Ref<GameObject>& prefab, int32_t weaponId);
  void SetUpModelArsenal(const Ref<Transform>& holder, bool isSetLayer = false, int32_t weaponId = 0);
  Ref<GameObject> GetWeaponObj() const { return weaponObj; }
  // None when `weaponId` is the current weapon, else the model (for the owner to destroy).
  Ref<GameObject> GetWeaponObj(int32_t weaponId) const { return weaponId == currentWeaponId ? nullptr : weaponObj; }
  // Shows the ammunition part at level 1.
  void EnableAmmo();
  // Every part holder at the record's level of its slot (the scope at the scope level); with
  // `disableAmmo` the ammunition, rocket, poison and fire parts are hidden.
  void InitAccessory(bool disableAmmo);
  // The part of `accessoryType` at the record's level (`level` 0), or its reveal at `level` levels
  // above it (at the next level with `upgradeScope`); the task ends with the reveal. Run by the
  // owner screen on the main loop.
  Routine ViewAccessoryCurrentLevel(int32_t accessoryType, int32_t level, bool upgradeScope);
  Routine ViewAccessoryNextLevel(int32_t accessoryType);

  // ---- button actions
  void OnEquipWeapon();
  void OnPurchaseWeaponWithCash();
  void OnPurchaseWeaponWithGold();
  void OnItemLocked();
  void OnNone() {}

  // The array entry at the index, or none.
  template <class T>
  static Ref<T> Get(const std::vector<Ref<T>>& items, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }

 private:
  // The level counted now: the record's level held on the server clock, 0 without a record.
  int32_t LevelNow() const;
  void ShowRows(bool purchased);
  void EnableParent();
  void HideAllGroups() const;
  void ShowGroup(int32_t index, bool shown) const;
  template <auto M>
  void SetButton(int32_t index);
  static void SetActive(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
  }
  // The record's level of part slot `slot` (the scope level for the scope), or -1 without one.
  int32_t PartLevel(int32_t slot) const;
  // The part level the record stores for a slot (index slot - 1), 0 without one.
  int32_t StoredPartLevel(meta_detail::CE::AccessoryType slot) const;
  void StopListening();
  void StartDownload(bool pooled);
  enum class Listening { None, Accessory, Arsenal };
  Listening listening_ = Listening::None;
  int32_t listeningId_ = -1;
  static void SetActive(const std::vector<Ref<GameObject>>& os, bool shown) {
    for (const Ref<GameObject>& o : os) SetActive(o, shown);
  }
};
