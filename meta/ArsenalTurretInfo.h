#pragma once
// The information and action panel of one turret: its name, damage-reduction and health bars, its
// level bar, and the buttons with their prices: buy for gold or cash, equip, one level for gold or
// cash, upgrade all remaining levels, and open a waiting upgrade for gold or with rewarded videos.
// It also places the turret's model under a parent, downloading the turret package first when it
// is not on the device. It reports taps to its owner through its callbacks and never calls the
// server itself.
//
// The panel shows the effective level: the stored one less one while that level's timed step runs
// on the server clock. The step prices are those of the level after the stored one.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/CellRecords.h"
#include "meta/InfoModel.h"
#include "ui/screens/WeaponAbility.h"

class ArsenalTurretInfo : public std::enable_shared_from_this<ArsenalTurretInfo> {
 public:
  using Turret = Ref<meta_detail::CM::Turret>;

  // Slots of buttonGroup and buttons.
  enum Slot : int32_t {
    kCashBuy = 0,
    kGoldBuy = 1,
    kEquipped = 2,
    kEquip = 3,
    kGoldStep = 4,  // a gold step, the gold unlock of a waiting upgrade, the owner's finish now
    kCashStep = 5,
    kVideoUnlock = 6,
    kOldCashBuy = 7,  // group: always hidden; button: upgrade all
    kUpgradeAll = 7,
    kOldGoldBuy = 8,  // group: the old gold price; button: the second cash buy
    kOldCashStep = 9,
    kOldGoldStep = 10,
    kHidden = 11,
  };
  // Slots of buttonText.
  enum TextSlot : int32_t {
    kCashBuyText = 0,
    kGoldBuyText = 1,
    kGoldStepText = 2,
    kCashStepText = 3,
    kVideoCaptionText = 4,
    kNextValueText = 5,  // the count-down of a waiting upgrade
    kLevelLockText = 6,
    kOldCashBuyText = 8,
    kOldGoldBuyText = 9,
    kOldGoldStepText = 10,
    kOldCashStepText = 11,
    kCashBuyDiscountText = 12,
    kGoldBuyDiscountText = 13,
    kGoldStepDiscountText = 14,
    kCashStepDiscountText = 15,
    kUpgradeAllText = 16,
  };
  // Display modes set by the owner.
  enum Mode : int32_t { kCurrent = 0, kStep = 1, kAll = 2 };

  // ---- display (wired by the owner's scene; any may be absent)
  Ref<Text> nameTxt, normalUpgrade, instantUpgrade, adRequireTxt;
  WeaponAbility reduce, health, reliability;
  // The level bar: its nameTxt is the level caption, its weaponLevelObj the level badge.
  WeaponAbility upgradeInfo, LockInfo;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;
  Ref<GameObject> byGroup, upgradeGroup, upgradePanel, upgradeAllGroup, lockObj, anvilObj;
  // The model placed, with its download bar and offline sign.
  Ref<InfoModel> model = New<InfoModel>(MenuModelKind::Turret);

  // ---- the owner's callbacks, each with the turret's id
  meta_detail::Callback<void(int32_t, bool, bool)> OnUnlockUpgrade;  // by cash, by videos
  meta_detail::Callback<void(int32_t, bool)> OnUpgrade;              // by cash
  meta_detail::Callback<void(int32_t, bool)> OnUpgradeAll;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;  // by cash
  meta_detail::Callback<void(int32_t)> OnEquipment;
  meta_detail::Callback<void(int32_t)> OnLock;

  // ---- state
  Turret itemInSD;
  Ref<TurretCellDto> currentItemData;
  // A waiting upgrade with a whole minute left; or that, or videos already watched on it.
  bool haveTimeUnlockUpgrade = false, haveUnlockUpgrade = false;
  // The end of the wait, and how long it was from the server clock when last worked out.
  DateTime upgradeNextTime = DateTime::UtcNow();
  TimeSpan timeSpan;
  int32_t state = -1;

  // Another player's turret (`isView`) shows its values without actions; `viewUpgrade` adds the
  // next level's gains to the bars of an owned turret.
  void Show(const Ref<TurretCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade);
  // A record of the mixed item list; one without step ends gets the local time as its first.
  void Show(const Ref<ItemCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade);
  void ShowItemPurchase(bool equipped, bool viewUpgrade);
  // The bars with no gain, the next level's gain, or the last level's gain.
  void ShowItemCurrent();
  void ShowItemNext();
  void ShowItemMax();
  // Switches the groups for display mode `mode`; true when the mode changed.
  bool ShowUpgradeALl(bool active, int32_t mode);
  bool IsUpgradeNext() const { return state == kStep; }
  bool IsUpgradeAll() const { return state == kAll; }
  // The effective level is the last one (also when there is nothing to read).
  bool GetMaxUpgrade() const;
  // No step runs: level 0, or the server clock has reached the step's end.
  bool IsFinishCountDown() const;
  // The owned turret waits for the upgrade that `unlockInfo` opens.
  bool CheckLocked(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo) const;
  // The price in the currency format, with its old price and truncated discount share.
  static void ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice, const Ref<Text>& discount,
                        int32_t priceValue, int32_t oldPriceValue);
  static void ActiveButton(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
  }
  Ref<Text> GetNextValueText() const { return GetButton(buttonText, kNextValueText); }
  template <class T>
  static Ref<T> GetButton(const std::vector<Ref<T>>& items, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }
  // Gold already paid for the levels held, and the upgrade-all total.
  int32_t GetTurretPurchasedCost() const;
  int32_t GetTurretTotalCost() const;

  int32_t GetCurrentTurret() const { return model->currentId; }
  bool GetPurchase() const { return currentItemData && currentItemData->IsPurchase; }
  DateTime GetUpgradeNextTime() const { return upgradeNextTime; }
  TimeSpan GetTimeSpan() const { return timeSpan; }
  bool GetHaveUnlockUpgrade() const { return haveTimeUnlockUpgrade; }
  Ref<GameObject> GetItemClone() const { return model->itemClone; }
  void SetItemClone(Ref<GameObject> clone) { model->itemClone = std::move(clone); }

  // ---- the model
  // A fresh model at the close-up pose under `parent` (the detail screens). Without the package
  // the download starts and the model is built when it ends; the owner places it then with
  // SetUpModelAccessory.
  Ref<GameObject> InitTurretBundle(int32_t itemId, const Ref<Transform>& parent);
  // A pooled model at the list pose (the list cells), the parent's earlier models given back.
  void InitTurretFromPool(int32_t itemId, const Ref<Transform>& parent, bool isSetLayer);
  void SetUpModelAccessory(const Ref<Transform>& parent);
  void SetUpModelArsenal(const Ref<Transform>& parent, bool isSetLayer);

  // ---- button actions
  void OnPurchaseCash();
  void OnPurchaseGold();
  void OnUpgradeCash();
  void OnUpgradeGold();
  void OnUpgradeALL();
  void OnEquipTurret();
  void OnItemLocked();
  void OnUnlockUpgradeGold();
  void OnUnlockUpgradeAds();
  void OnNone() {}

 private:
  int32_t Levels() const;
  int32_t Effective() const;
  Ref<meta_detail::CM::TurretParam> Param(int32_t level) const;
  Ref<meta_detail::CM::UpgradeInfo> RowStep(int32_t level) const;
  void ShowItemNotPurchase();
  void ShowItemView();
  void ShowTurretLevelOnWordMap(bool owned);
  void ShowBars(int32_t gainRow, bool animate);
  void ShowUpgrade(bool equipped);
  void ShowUnlock(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo);
  void ShowGroup(int32_t index, bool shown) const;
  void Write(int32_t index, const Str& text) const;
  void Price(int32_t current, int32_t old, int32_t discount, int32_t price, int32_t oldPrice) const;
  template <auto M>
  void SetButton(int32_t index);
  void AimOfflineSign();
};
