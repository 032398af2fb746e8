/*
 * Fills price buttons and the ammunition row that holds two of them, one for gold and one for
 * cash. The row keeps its ammo record, hands each button its action and prices, then hides a
 * button whose currency the rounds are not sold for. Each full fill rewrites a button's listener,
 * marks and texts, so it can be reused for another item.
 */
#include "meta/arsenal/BuyButton.h"

#include <utility>

#include "config/helper/ConfigDataHelper.h"

namespace CM = arsenal_widgets::CM;

// ---- price button ------------------------------------------------------------------------------

std::string BuyButton::Discount(int32_t newPrice, int32_t oldPrice) {
  if (oldPrice == 0) return "";
  // The cast below drops the fraction: 200 against an old 300 gives 33.3 and shows "33%". A new
  // price above the old one gives a negative percent.
  const float percent = static_cast<float>(oldPrice - newPrice) / static_cast<float>(oldPrice) * 100.0f;
  return std::to_string(static_cast<int32_t>(percent)) + "%";
}

void BuyButton::SetButton(UiCall<> action, int32_t newPrice, int32_t oldPrice, int32_t level) {
  GetGameObject()->SetActive(true);
  if (myButton) {
    // Listeners add up, so without this a refilled button would also run its earlier actions. An
    // empty action leaves the button visible but without a listener.
    myButton->onClick.RemoveAllListeners();
    if (action) myButton->onClick.AddListener(std::move(action));
    myButton->GetGameObject()->SetActive(true);
  }
  if (saleObj) saleObj->SetActive(oldPrice != 0);
  if (lockObj) lockObj->SetActive(level != 0);
  if (levelTxt) levelTxt->SetText(Str(std::to_string(level)));
  auto price = [](int32_t p) { return p == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(p); };
  if (newPriceTxt) newPriceTxt->SetText(price(newPrice));
  if (oldPriceTxt) oldPriceTxt->SetText(price(oldPrice));
  if (discountTxt) discountTxt->SetText(Str(Discount(newPrice, oldPrice)));
}

void BuyButton::SetButton(bool active) { GetGameObject()->SetActive(active); }

void BuyButton::OnDestroy() {
  if (myButton) myButton->onClick.RemoveAllListeners();
}

// ---- ammunition row ----------------------------------------------------------------------------

void PurchaseAmmoInfo::SetInfo(UiCall<> goldAction, UiCall<> cashAction, Ref<CM::Ammo> shown,
                               const Ref<CM::WeaponInfo>&) {
  ammo = std::move(shown);
  // The record is stored before this check, so the previous one is dropped even when the row
  // hides.
  if (!ammo || !ammo->BuyInfo) {
    GetGameObject()->SetActive(false);
    return;
  }
  GetGameObject()->SetActive(true);
  const CM::BuyInfo& buy = *ammo->BuyInfo;
  if (nameTxt) nameTxt->SetText(ammo->Name);
  if (getValueTxt) getValueTxt->SetText(Str(std::to_string(buy.Amount)));
  // Level 0 keeps the lock mark off the gold button; the unlock level goes to the cash button.
  if (ammoGoldButton) ammoGoldButton->SetButton(std::move(goldAction), buy.GoldPrice, buy.OldGoldPrice, 0);
  if (ammoCashButton)
    ammoCashButton->SetButton(std::move(cashAction), buy.CashPrice, buy.OldCashPrice, buy.LevelUnlock);
  // Only the currencies the rounds are sold in are offered.
  if (ammoGoldButton) ammoGoldButton->SetButton(ConfigDataHelper::IsSoldFor(buy.GoldPrice));
  // Has to follow the full SetButton above, which switches the object on again.
  if (ammoCashButton) ammoCashButton->SetButton(ConfigDataHelper::IsSoldFor(buy.CashPrice));
  if (render3D) render3D->InitAmmoFromPool(0, static_cast<int32_t>(ammo->AmmoType));
}

void PurchaseAmmoInfo::UpdateAmmo(::Korvane::ConfigData::Enums::AmmoType ammoType, int32_t ammoCount) {
  if (ammo && ammo->AmmoType == ammoType && ammoTxt) ammoTxt->SetText(Str(std::to_string(ammoCount)));
}
