#pragma once
// The information and action panel of one armour: its name, seven protection bars (head, body,
// hands and feet against players and against the environment, and reliability) on a scale of 500,
// its level bar, and the buttons with their prices: buy for gold or cash, equip, one level for gold
// or cash, upgrade all remaining levels, and open a waiting upgrade for gold or with rewarded
// videos. It reports taps to its owner through its callbacks and never calls the server itself.
//
// Unlike the turret, an armour counts its stored level: a level bought is shown as reached at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/CellRecords.h"
#include "ui/screens/WeaponAbility.h"

class ArsenalArmorInfo : public std::enable_shared_from_this<ArsenalArmorInfo> {
 public:
  using Armor = Ref<meta_detail::CM::Armor>;
  // Every protection bar's scale.
  static constexpr float kBarScale = 500.0f;

  // Slots of buttonGroup and buttons.
  enum Slot : int32_t {
    kCashBuy = 0,
    kGoldBuy = 1,
    kEquipped = 2,
    kEquip = 3,
    kGoldStep = 4,  // a gold step, the gold unlock of a waiting upgrade
    kCashStep = 5,
    kVideoUnlock = 6,
    kOldCashBuy = 7,  // group: always hidden; button: upgrade all
    kUpgradeAll = 7,
    kOldGoldBuy = 8,  // group: the old gold price; button: the second cash buy
    kOldCashStep = 9,
    kOldGoldStep = 10,
    kNotOwned = 11,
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

  // ---- display (wired by the owner's scene; any may be absent)
  Ref<Text> nameTxt;
  WeaponAbility damageHead, damageBody, damageAutopodium, damageHeadPVE, damageBodyPVE, damageAutopodiumPVE,
      reliability;
  WeaponAbility upgradeInfo, LockInfo;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;
  Ref<GameObject> byGroup, upgradeGroup, upgradeAllGroup, lockObj, anvilObj;

  // ---- the owner's callbacks, each with the armour's id
  meta_detail::Callback<void(int32_t, bool, bool)> OnUnlockUpgrade;  // by cash, by videos
  meta_detail::Callback<void(int32_t, bool)> OnUpgrade;              // by cash
  meta_detail::Callback<void(int32_t, bool)> OnUpgradeAll;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;  // by cash
  meta_detail::Callback<void(int32_t)> OnEquipment;
  meta_detail::Callback<void(int32_t)> OnLock;

  // ---- state
  Armor itemInSD;
  Ref<ArmorCellDto> currentItemData;
  // A waiting upgrade with a whole minute left; or that, or videos already watched on it.
  bool haveTimeUnlockUpgrade = false, haveUnlockUpgrade = false;
  // The end of the wait, and how long it was from the server clock when last worked out.
  DateTime upgradeNextTime = DateTime::UtcNow();
  TimeSpan timeSpan;

  // Another player's armour (`isView`) shows its values without actions.
  void Show(const Ref<ArmorCellDto>& itemData, const Armor& armor, bool isView);
  void ShowItemPurchase(bool equipped);
  void ShowItemNotPurchase();
  void ShowItemView();
  // The one-level group (false) or the upgrade-all group (true).
  void ShowUpgradeALl(bool active);
  // The stored level is the last one.
  bool GetMaxUpgrade() const;
  // The owned armour waits for an upgrade to be opened.
  bool CheckArmorLocked() const;
  bool CheckArmorLocked(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo) const;
  Ref<Text> GetNextValueText() const { return Get(buttonText, kNextValueText); }
  // Gold already paid for the levels held, and the upgrade-all total.
  int32_t GetArmorPurchasedCost() const;
  int32_t GetArmorTotalCost() const;

  // ---- button actions
  void OnPurchaseCash();
  void OnPurchaseGold();
  void OnUpgradeCash();
  void OnUpgradeGold();
  void OnUpgradeALL();
  void OnEquipArmor();
  void OnItemLocked();
  void OnUnlockUpgradeGold();
  void OnUnlockUpgradeAds();

  template <class T>
  static Ref<T> Get(const std::vector<Ref<T>>& items, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }

 private:
  int32_t Levels() const;
  Ref<meta_detail::CM::ArmorAttribute> Row(int32_t level) const;
  Ref<meta_detail::CM::UpgradeInfo> RowStep(int32_t level) const;
  void ShowName();
  void ShowBars(bool owned);
  void ShowUpgrade(bool equipped);
  void ShowUnlock(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo);
  void ShowGroup(int32_t index, bool shown) const;
  void Write(int32_t index, const Str& text) const;
  void Price(int32_t current, int32_t old, int32_t discount, int32_t price, int32_t oldPrice) const;
  template <auto M>
  void SetButton(int32_t index);
};
