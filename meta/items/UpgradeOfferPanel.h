#pragma once
// What the turret and the armour information panels share: their slot-numbered groups, buttons
// and texts, the owner's callbacks, and the offers both lay out alike: the buy prices with the
// account-level lock, the next step's gold and cash prices with upgrade all, and a waiting upgrade
// opened for gold or with rewarded videos. The panel reports taps to its owner and never calls the
// server itself.
//
// `Self` (the panel) names its rows and prices: Levels(), RowStep(level), StoredLevel() (the level
// the step prices follow), ShownLevel() (the level the bars and the level bar show), StepCash and
// StepGold (a level's price), UnlockMinutes (a waiting upgrade's length) and BindEquip(equipped).
// `Item` is the configuration record and `Record` the cell record shown.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"
#include "meta/preview/CellRecords.h"
#include "ui/screens/hub/WeaponAbility.h"

template <class Self, class Item, class Record>
class UpgradeOfferPanel : public std::enable_shared_from_this<Self> {
 public:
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
    kNotOwned = 11,  // the armour's not-owned sign; the turret keeps it hidden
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

  // ---- display (wired by the owner's scene; any may be absent)
  Ref<Text> nameTxt;
  // The level bar and the border of the buy layout's level row.
  WeaponAbility upgradeInfo, LockInfo;
  std::vector<Ref<GameObject>> buttonGroup;
  std::vector<Ref<Text>> buttonText;
  std::vector<Ref<Button>> buttons;
  Ref<GameObject> byGroup, upgradeGroup, upgradeAllGroup, lockObj, anvilObj;

  // ---- the owner's callbacks, each with the item's id
  meta_detail::Callback<void(int32_t, bool, bool)> OnUnlockUpgrade;  // by cash, by videos
  meta_detail::Callback<void(int32_t, bool)> OnUpgrade;              // by cash
  meta_detail::Callback<void(int32_t, bool)> OnUpgradeAll;
  meta_detail::Callback<void(int32_t, bool)> OnPurchase;  // by cash
  meta_detail::Callback<void(int32_t)> OnEquipment;
  meta_detail::Callback<void(int32_t)> OnLock;

  // ---- state
  Ref<Item> itemInSD;
  Ref<Record> currentItemData;
  // A waiting upgrade with a whole minute left; or that, or videos already watched on it.
  bool haveTimeUnlockUpgrade = false, haveUnlockUpgrade = false;
  // The end of the wait, and how long it was from the server clock when last worked out.
  DateTime upgradeNextTime = DateTime::UtcNow();
  TimeSpan timeSpan;

  // The owned item waits for the upgrade that `unlockInfo` opens: videos were watched on it, or
  // its wait from the step's time has a minute or more left on the server clock.
  bool CheckLocked(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo) const;
  Ref<Text> GetNextValueText() const { return GetButton(buttonText, kNextValueText); }
  // The price in the currency format, with its old price and truncated discount share.
  static void ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice, const Ref<Text>& discount,
                        int32_t priceValue, int32_t oldPriceValue);
  static void ActiveButton(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
  }
  template <class T>
  static Ref<T> GetButton(const std::vector<Ref<T>>& items, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }

  // ---- button actions
  void OnPurchaseCash();
  void OnPurchaseGold();
  void OnUpgradeCash();
  void OnUpgradeGold();
  void OnUpgradeALL();
  void OnItemLocked();
  void OnUnlockUpgradeGold();
  void OnUnlockUpgradeAds();

 protected:
  // The owned layout's offer: equipped or equip, the next level's gold and cash steps with their
  // old prices (a gold-only step has no cash step), the level bar, and upgrade all for what is left.
  void ShowUpgrade(bool equipped);
  // A waiting upgrade: opened for gold (a price of so many videos' worth) or with videos, the count
  // of which grows with the time left until one video's cut can no longer be smaller than TimeR.
  void ShowUnlock(const Ref<meta_detail::CM::UnlockInfo>& unlockInfo);
  // The buy layout's prices: cash behind the first row's account level, gold with its old price.
  void ShowBuyOffer();
  // Gold already paid for the levels up to `held`, and the upgrade-all total.
  int32_t PaidFor(int32_t held) const;
  int32_t TotalCost() const { return itemInSD ? itemInSD->UpgradeGoldPrice : 0; }
  void ShowGroup(int32_t index, bool shown) const { ActiveButton(GetButton(buttonGroup, index), shown); }
  void Write(int32_t index, const Str& text) const;
  void Price(int32_t current, int32_t old, int32_t discount, int32_t price, int32_t oldPrice) const;
  // The button in `index` runs the panel's operation M.
  template <auto M>
  void SetButton(int32_t index) {
    Ref<Button> b = GetButton(buttons, index);
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(UiCall<>::Bind<M>(Ref<Self>(this->shared_from_this())));
  }

 private:
  Self& Panel() { return static_cast<Self&>(*this); }
  const Self& Panel() const { return static_cast<const Self&>(*this); }
};
