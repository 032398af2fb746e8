/*
 * Lays out the three offers of an item panel (upgrade, waiting unlock, buy) and turns taps into
 * the owner's callbacks. Each layout method sets texts, rebinds the slot's button and then
 * switches the slot's group, since layouts reuse the same slots for different operations. The
 * panel type supplies levels and prices through Self and Panel(), so the code here holds no turret
 * or armour rules. itemInSD and currentItemData are the shared state: the layouts expect the
 * records they read to be set, while the button actions and PaidFor check first.
 */
#include "meta/items/UpgradeOfferPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "meta/items/ArsenalArmorInfo.h"
#include "meta/items/ArsenalTurretInfo.h"
#include "services/RequestResponeHandler.h"

namespace CM = meta_detail::CM;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::ShowUpgrade(bool equipped) {
  // Clears what an earlier ShowUnlock left behind, as the same panel object can show a waiting
  // upgrade first and a plain offer later.
  haveTimeUnlockUpgrade = haveUnlockUpgrade = false;
  ShowGroup(kEquipped, equipped);
  ShowGroup(kEquip, !equipped);
  const int32_t n = Panel().Levels(), last = n - 1, stored = Panel().StoredLevel();
  // Levels count from 0, so six levels end at 5 and a stored level of 5 has no step left. The step
  // slots are then not updated one by one, because upgradeGroup is hidden as a whole further down.
  const bool below = stored < last;
  if (below) {
    const int32_t cash = Self::StepCash(itemInSD, stored + 1, n);
    const int32_t gold = Self::StepGold(itemInSD, stored + 1, n);
    const Ref<CM::UpgradeInfo> next = Panel().RowStep(stored + 1);
    const int32_t oldCash = next ? next->OldCashPrice : 0, oldGold = next ? next->OldGoldPrice : 0;
    if (gold != 0) {
      SetButton<&UpgradeOfferPanel::OnUpgradeGold>(kGoldStep);
      Price(kGoldStepText, kOldGoldStepText, kGoldStepDiscountText, gold, oldGold);
    }
    // A gold-only step drops its cash button even when a cash price exists; without a row for the
    // step, the price alone decides.
    const bool cashStep = cash != 0 && !(next && next->GoldOnly);
    if (cashStep) {
      SetButton<&UpgradeOfferPanel::OnUpgradeCash>(kCashStep);
      Price(kCashStepText, kOldCashStepText, kCashStepDiscountText, cash, oldCash);
    }
    ShowGroup(kGoldStep, gold != 0);
    ShowGroup(kCashStep, cashStep);
    ShowGroup(kOldCashStep, oldCash != 0);
    ShowGroup(kOldGoldStep, oldGold != 0);
  }
  ActiveButton(upgradeGroup, below);
  ActiveButton(anvilObj, false);
  LockInfo.EnableBorder(false);
  upgradeInfo.EnableBorder(true);
  upgradeInfo.SetInfo(F(Panel().ShownLevel()), F(last), F(last), false, false);
  Panel().BindEquip(equipped);
  Ref<Button> all = GetButton(buttons, kUpgradeAll);
  // What is left is the fixed total minus the gold prices of the levels up to the shown one: a
  // total of 100 with steps of 10 and 20 behind it offers 70. The button stays hidden when the
  // total is 0 or already covered.
  const int32_t total = TotalCost(), rest = total - PaidFor(Panel().ShownLevel());
  const bool offered = below && total != 0 && rest > 0;
  if (all) all->GetGameObject()->SetActive(offered);
  if (!offered) return;
  SetButton<&UpgradeOfferPanel::OnUpgradeALL>(kUpgradeAll);
  Write(kUpgradeAllText, ConfigDataHelper::GetCurrencyFormat(rest));
}

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::ShowUnlock(const Ref<CM::UnlockInfo>& unlockInfo) {
  if (!unlockInfo) return;
  // currentItemData must be set here. The wait runs from the stored step time, and the remainder
  // is measured on the server clock, not the device's.
  upgradeNextTime = currentItemData->UpgradeTime.AddMinutes(ConfigDataHelper::GetWeaponTimeUpgrade(unlockInfo));
  timeSpan = upgradeNextTime - RequestResponeHandler::UtcNow();
  int32_t videos = unlockInfo->VideoMin;
  const Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const float reducePercent = feature ? feature->ReduceTimePercent : 0.0f, timeR = feature ? feature->TimeR : 0.0f;
  if (timeSpan.TotalMinutes() > 0 && reducePercent > 0 && reducePercent < 1 && timeR > 0) {
    // Counts the cuts by reducePercent until less than timeR is left. With 600 seconds left, timeR
    // 60 and a cut of 0.5: q is 0.1, log(0.1)/log(0.5) is about 3.32, so n is 4 (300, 150, 75,
    // 37.5). The guard above keeps both logarithms defined and the divisor away from 0. VideoMin
    // remains the lower bound.
    const auto q = static_cast<float>(timeR / timeSpan.TotalSeconds());
    const int32_t n = TruncToInt32(std::log(q) / std::log(1.0f - reducePercent)) + 1;
    videos = std::max(videos, n);
  }
  // Seconds are cut off, so a wait of 59 seconds counts as 0 minutes and no longer sets
  // haveTimeUnlockUpgrade; videos already watched still set haveUnlockUpgrade.
  const auto minutes = static_cast<int64_t>(timeSpan.TotalMinutes());
  haveTimeUnlockUpgrade = minutes > 0;
  haveUnlockUpgrade = minutes > 0 || currentItemData->Ad > 0;
  const int32_t gold = TruncToInt32((feature ? feature->VideoExchageGold : 0.0f) * static_cast<float>(videos));
  if (gold != 0) {
    // The gold step slot is borrowed for the unlock, which is why its listener has to be replaced
    // and the cash and old price groups hidden.
    SetButton<&UpgradeOfferPanel::OnUnlockUpgradeGold>(kGoldStep);
    Price(kGoldStepText, kOldGoldStepText, kGoldStepDiscountText, gold, 0);
  }
  ShowGroup(kGoldStep, gold != 0);
  ShowGroup(kCashStep, false);
  ShowGroup(kVideoUnlock, true);
  ShowGroup(kOldCashStep, false);
  ShowGroup(kOldGoldStep, false);
  SetButton<&UpgradeOfferPanel::OnUnlockUpgradeAds>(kVideoUnlock);
  ActiveButton(upgradeGroup, true);
  ActiveButton(anvilObj, true);
}

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::ShowBuyOffer() {
  if (itemInSD->CashPrice != 0) {
    const Ref<CM::UpgradeInfo> first = Panel().RowStep(0);
    // Without a first row no level is asked for. Without player data the item counts as locked.
    const int32_t needed = first ? first->LevelUnlock : 0;
    if (Config::PlayerData && Config::PlayerData->AccountLevel >= needed) {
      SetButton<&UpgradeOfferPanel::OnPurchaseCash>(kCashBuy);
      Write(kLevelLockText, Str(""));
      ActiveButton(lockObj, false);
    } else {
      // A locked buy button stays tappable but reports OnLock instead of a purchase. With 12
      // needed and an account at level 10 the lock text reads 12.
      SetButton<&UpgradeOfferPanel::OnItemLocked>(kCashBuy);
      Write(kLevelLockText, Str(std::to_string(needed)));
      ActiveButton(lockObj, true);
    }
    Price(kCashBuyText, kOldCashBuyText, kCashBuyDiscountText, itemInSD->CashPrice, 0);
  }
  if (itemInSD->GoldPrice != 0) {
    Price(kGoldBuyText, kOldGoldBuyText, kGoldBuyDiscountText, itemInSD->GoldPrice, itemInSD->OldGoldPrice);
    SetButton<&UpgradeOfferPanel::OnPurchaseGold>(kGoldBuy);
  }
  ActiveButton(upgradeGroup, false);
  ShowGroup(kCashBuy, itemInSD->CashPrice != 0);
  ShowGroup(kGoldBuy, itemInSD->GoldPrice != 0);
  ShowGroup(kOldCashBuy, false);
  ShowGroup(kOldGoldBuy, itemInSD->OldGoldPrice != 0);
  SetButton<&UpgradeOfferPanel::OnPurchaseCash>(kOldGoldBuy);
  if (Ref<Button> all = GetButton(buttons, kUpgradeAll)) all->GetGameObject()->SetActive(false);
}

template <class Self, class Item, class Record>
bool UpgradeOfferPanel<Self, Item, Record>::CheckLocked(const Ref<CM::UnlockInfo>& unlockInfo) const {
  if (!currentItemData || !unlockInfo || !currentItemData->IsPurchase) return false;
  // Watched videos alone keep the upgrade waiting, whatever the clock says.
  if (currentItemData->Ad > 0) return true;
  const DateTime end = currentItemData->UpgradeTime.AddMinutes(Self::UnlockMinutes(unlockInfo));
  return (end - RequestResponeHandler::UtcNow()).TotalMinutes() > 0;
}

template <class Self, class Item, class Record>
int32_t UpgradeOfferPanel<Self, Item, Record>::PaidFor(int32_t held) const {
  if (!currentItemData || !itemInSD) return 0;
  const int32_t n = Panel().Levels();
  int32_t paid = 0;
  // Starts at 1 because level 0 is not reached by a step; held 2 adds the prices of steps 1 and 2.
  // A level without a row adds nothing, and held beyond the last level is cut there.
  for (int32_t i = 1; i < n && i <= held; ++i)
    if (Panel().RowStep(i)) paid += Self::StepGold(itemInSD, i, n);
  return paid;
}

// ---- pieces ------------------------------------------------------------------------------------

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice,
                                                      const Ref<Text>& discount, int32_t priceValue,
                                                      int32_t oldPriceValue) {
  if (currentPrice) currentPrice->SetText(ConfigDataHelper::GetCurrencyFormat(priceValue));
  if (oldPrice) oldPrice->SetText(oldPriceValue == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(oldPriceValue));
  if (!discount) return;
  if (oldPriceValue == 0) {
    discount->SetText(Str(""));
    return;
  }
  // The zero check above protects this division. A price of 75 against an old 90 gives 16.67,
  // shown as 16%.
  const float share = static_cast<float>(oldPriceValue - priceValue) / static_cast<float>(oldPriceValue) * 100.0f;
  discount->SetText(Str(std::to_string(TruncToInt32(share)) + "%"));
}

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::Write(int32_t index, const Str& text) const {
  if (Ref<Text> t = GetButton(buttonText, index)) t->SetText(text);
}

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::Price(int32_t current, int32_t old, int32_t discount, int32_t price,
                                                  int32_t oldPrice) const {
  ShowPrice(GetButton(buttonText, current), GetButton(buttonText, old), GetButton(buttonText, discount), price,
            oldPrice);
}

// ---- button actions ----------------------------------------------------------------------------

template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnPurchaseCash() {
  if (OnPurchase && itemInSD) OnPurchase(itemInSD->Id, true);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnPurchaseGold() {
  if (OnPurchase && itemInSD) OnPurchase(itemInSD->Id, false);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnUpgradeCash() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, true);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnUpgradeGold() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, false);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnUpgradeALL() {
  // The flag is the by-cash one, so upgrade all is reported as a gold payment.
  if (OnUpgradeAll && itemInSD) OnUpgradeAll(itemInSD->Id, false);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnItemLocked() {
  if (OnLock && itemInSD) OnLock(itemInSD->Id);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnUnlockUpgradeGold() {
  if (OnUnlockUpgrade && itemInSD) OnUnlockUpgrade(itemInSD->Id, false, false);
}
template <class Self, class Item, class Record>
void UpgradeOfferPanel<Self, Item, Record>::OnUnlockUpgradeAds() {
  if (OnUnlockUpgrade && itemInSD) OnUnlockUpgrade(itemInSD->Id, true, true);
}

// The member definitions live in this source file, so a panel with another Self, Item or Record
// needs its own line here, or its calls fail to link.
template class UpgradeOfferPanel<ArsenalTurretInfo, CM::Turret, TurretCellDto>;
template class UpgradeOfferPanel<ArsenalArmorInfo, CM::Armor, ArmorCellDto>;
