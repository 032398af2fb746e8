/*
 * Fills the panel of one turret from a player's record and the turret's static entry, and turns
 * taps into calls to the owner. Show stores both and picks a layout: not bought, owned, or view
 * only, the last being the owned layout with its action groups hidden afterwards. The owned layout
 * ends either in a waiting upgrade or in the next step's prices, and both reuse the same gold
 * slot. Levels are zero-based rows of UpgradeInfos; bars follow the effective level, while step
 * prices follow the stored one. Show has to come first, because the layouts read the stored pair
 * without checking it again.
 */
#include "meta/ArsenalTurretInfo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "services/RequestResponeHandler.h"
#include "ui/texts/UITextContent.h"

namespace CM = meta_detail::CM;
namespace CE = meta_detail::CE;

namespace {

void SetActive(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

float F(int32_t v) { return static_cast<float>(v); }

// A key without a catalogue entry gives an empty caption. The case change works byte by byte, and
// toupper needs the unsigned char parameter because a negative char value is undefined for it.
Str UpperCatalogue(const char* key) {
  std::string s = UITextContent::GetI2(Str(key)).ValueOr("");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return Str(s);
}

}  // namespace

// ---- records -----------------------------------------------------------------------------------

int32_t ArsenalTurretInfo::Levels() const {
  // An absent table counts as no levels, so callers that take Levels() - 1 as the last row get -1,
  // which Param and RowStep answer with null.
  return itemInSD && itemInSD->UpgradeInfos ? static_cast<int32_t>(itemInSD->UpgradeInfos->size()) : 0;
}

// Read against the server clock at each call, so the result can rise by itself when a timed step
// ends, without a new record being stored.
int32_t ArsenalTurretInfo::Effective() const {
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

// Null for a level outside 0 to Levels() - 1, for an empty row, or for a row without values;
// callers check one result instead of the three cases.
Ref<CM::TurretParam> ArsenalTurretInfo::Param(int32_t level) const {
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::TurretUpgradeInfo>& row = (*itemInSD->UpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->TurretParam : nullptr;
}

Ref<CM::UpgradeInfo> ArsenalTurretInfo::RowStep(int32_t level) const {
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::TurretUpgradeInfo>& row = (*itemInSD->UpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->UpgradeInfo : nullptr;
}

// ---- layouts -----------------------------------------------------------------------------------

void ArsenalTurretInfo::Show(const Ref<TurretCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade) {
  // Both are stored before the check, so a null argument leaves the widgets as they were while the
  // questions below already answer for the missing pair.
  currentItemData = itemData;
  itemInSD = turret;
  if (!itemInSD || !currentItemData) return;
  if (isView) return ShowItemView();
  if (currentItemData->IsPurchase)
    return ShowItemPurchase(currentItemData->TurretState == CE::TurretState::Equipped, viewUpgrade);
  ShowItemNotPurchase();
}

void ArsenalTurretInfo::Show(const Ref<ItemCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade) {
  if (!itemData) return;
  // The record is filled in place, so the caller's record keeps the added time and a later call
  // finds it. It also guarantees that front() below has an element to read.
  if (!itemData->UpgradeTime) itemData->UpgradeTime = NewList<DateTime>();
  if (itemData->UpgradeTime->empty()) itemData->UpgradeTime->push_back(DateTime::Now());
  // The cast through int32_t carries the state over by number, so the weapon and turret state
  // enums have to agree on their values.
  auto record = New<TurretCellDto>(itemData->ID, itemData->IsPurchase,
                                   static_cast<CE::TurretState>(static_cast<int32_t>(itemData->WeaponState)),
                                   itemData->Level, itemData->UpgradeTime->front(), 0, itemData->IsLock,
                                   itemData->GetLockCountDown(RequestResponeHandler::UtcNow()));
  Show(record, turret, isView, viewUpgrade);
}

void ArsenalTurretInfo::ShowItemView() {
  // The owned layout must run first: it switches upgradeGroup on when a step or a waiting upgrade
  // is open, and the calls after it hide the actions again.
  ShowItemPurchase(true, true);
  SetActive(byGroup, false);
  SetActive(upgradeGroup, false);
  SetActive(upgradeAllGroup, false);
}

// The level badge sits before the caption of an owned turret; without it the caption moves left.
void ArsenalTurretInfo::ShowTurretLevelOnWordMap(bool owned) {
  // Without a badge widget the caption takes the left position even for an owned turret, so no gap
  // is left before it.
  const bool badge = owned && upgradeInfo.weaponLevelObj;
  if (upgradeInfo.weaponLevelObj) upgradeInfo.weaponLevelObj->SetActive(badge);
  if (!upgradeInfo.nameTxt) return;
  if (RectTransform* at = RectTransform::Of(upgradeInfo.nameTxt->GetGameObject()->GetTransform().Get()))
    at->SetAnchoredPosition({badge ? 199.0f : 159.0f, -1.2f});
}

// Both bars at the effective level against the last row (a last value of 0 reads against the
// current one), with the gain up to row `gainRow` when it is not negative; `animate` lets the bars
// of the last level come in with the widget's delayed animation.
void ArsenalTurretInfo::ShowBars(int32_t gainRow, bool animate) {
  const int32_t last = Levels() - 1;
  // The inner max keeps the upper bound at 0 or more, since std::clamp needs bounds in order; with
  // an empty table last is -1 and the null check below ends the method.
  const int32_t level = std::clamp(Effective(), 0, std::max(0, last));
  const Ref<CM::TurretParam> cur = Param(level), top = Param(last);
  if (!cur || !top) return;
  const Ref<CM::TurretParam> gain = gainRow >= 0 ? Param(gainRow) : nullptr;
  const bool atMax = animate && GetMaxUpgrade();
  reduce.SetInfo(F(cur->Reduce), F(top->Reduce != 0 ? top->Reduce : cur->Reduce), ConfigDataHelper::GetMaxReduce(),
                 atMax, false);
  reduce.EndableAbility(1);
  health.SetInfo(F(cur->Health), F(top->Health != 0 ? top->Health : cur->Health), ConfigDataHelper::GetMaxHealth(),
                 atMax, false);
  health.EndableAbility(F(cur->Health));
  // Gains are differences, not totals: health 120 now and 150 in the gain row sends 30. With no
  // gain row nothing is sent, so clearing an earlier gain is left to the caller.
  if (gain) {
    reduce.SetInfoUpgrade(F(gain->Reduce - cur->Reduce), false);
    health.SetInfoUpgrade(F(gain->Health - cur->Health), false);
  }
}

void ArsenalTurretInfo::ShowItemPurchase(bool equipped, bool viewUpgrade) {
  const int32_t level = Effective(), last = Levels() - 1;
  // Every group goes off first; the branch chosen below switches on just the slots it needs, so
  // nothing stays from the layout shown before.
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  ShowTurretLevelOnWordMap(true);
  if (nameTxt) nameTxt->SetText(itemInSD->Name);
  if (normalUpgrade && instantUpgrade) {
    normalUpgrade->SetText(UpperCatalogue("UPGRADE STEP BY STEP"));
    instantUpgrade->SetText(UpperCatalogue("ALL UPGRADE"));
  }
  // The gain row is capped at the last one. With five rows, level 2 compares with row 3, while
  // level 4 compares with itself and gives a gain of 0. With no rows the cap is -1, which means no
  // gain.
  ShowBars(viewUpgrade ? std::min(level + 1, last) : -1, true);
  ShowGroup(kHidden, false);
  SetActive(upgradeAllGroup, false);
  // Level 0 first asks the turret's own unlock entry, then the row of the effective level is
  // asked. Only when neither waits are the step prices shown.
  if (level == 0 && CheckLocked(itemInSD->UnlockInfo)) return ShowUnlock(itemInSD->UnlockInfo);
  const Ref<CM::UpgradeInfo> row = RowStep(level);
  if (row && CheckLocked(row->UnlockInfo)) return ShowUnlock(level > 0 ? row->UnlockInfo : itemInSD->UnlockInfo);
  ShowUpgrade(equipped);
}

void ArsenalTurretInfo::ShowUpgrade(bool equipped) {
  // These flags describe a waiting upgrade, so they are cleared on the path where none waits;
  // ShowUnlock works them out again on the other.
  haveTimeUnlockUpgrade = haveUnlockUpgrade = false;
  ShowGroup(kEquipped, equipped);
  ShowGroup(kEquip, !equipped);
  const int32_t n = Levels(), last = n - 1, stored = currentItemData->TurretLevel;
  // The stored level decides here, not the effective one. While the step to the last level still
  // runs, the stored level is already the last, so no further step is offered although the bars
  // show the level before it.
  const bool below = stored < last;
  if (below) {
    const int32_t cash = ConfigDataHelper::GetTurretCashUpgrade(itemInSD, stored + 1, n, 1);
    const int32_t gold = ConfigDataHelper::GetTurretGoldUpgrade(itemInSD, stored + 1, n, 1);
    const Ref<CM::UpgradeInfo> next = RowStep(stored + 1);
    const int32_t oldCash = next ? next->OldCashPrice : 0, oldGold = next ? next->OldGoldPrice : 0;
    if (gold != 0) {
      SetButton<&ArsenalTurretInfo::OnUpgradeGold>(kGoldStep);
      Price(kGoldStepText, kOldGoldStepText, kGoldStepDiscountText, gold, oldGold);
    }
    // A GoldOnly row hides the cash step even when a cash price was worked out for it.
    const bool cashStep = cash != 0 && !(next && next->GoldOnly);
    if (cashStep) {
      SetButton<&ArsenalTurretInfo::OnUpgradeCash>(kCashStep);
      Price(kCashStepText, kOldCashStepText, kCashStepDiscountText, cash, oldCash);
    }
    ShowGroup(kGoldStep, gold != 0);
    ShowGroup(kCashStep, cashStep);
    ShowGroup(kOldCashStep, oldCash != 0);
    ShowGroup(kOldGoldStep, oldGold != 0);
  }
  SetActive(upgradeGroup, below);
  SetActive(anvilObj, false);
  LockInfo.EnableBorder(false);
  upgradeInfo.EnableBorder(true);
  // The level bar uses the zero-based numbers: with five rows at effective level 2 it gets 2
  // against 4.
  upgradeInfo.SetInfo(F(Effective()), F(last), F(last), false, false);
  if (equipped)
    SetButton<&ArsenalTurretInfo::OnNone>(kEquipped);
  else
    SetButton<&ArsenalTurretInfo::OnEquipTurret>(kEquip);
  Ref<Button> all = GetButton(buttons, kUpgradeAll);
  // Upgrade all costs the fixed total less the gold price of the steps held: a total of 500 with
  // 200 already counted asks for 300. It disappears when nothing is left to pay.
  const int32_t total = GetTurretTotalCost(), rest = total - GetTurretPurchasedCost();
  const bool offered = below && total != 0 && rest > 0;
  if (all) all->GetGameObject()->SetActive(offered);
  if (!offered) return;
  SetButton<&ArsenalTurretInfo::OnUpgradeALL>(kUpgradeAll);
  Write(kUpgradeAllText, ConfigDataHelper::GetCurrencyFormat(rest));
}

// A waiting upgrade: opened for gold (a price of so many videos' worth) or with videos, the count
// of which grows with the time left until one video's cut can no longer be smaller than TimeR.
void ArsenalTurretInfo::ShowUnlock(const Ref<CM::UnlockInfo>& unlockInfo) {
  if (!unlockInfo) return;
  // The wait starts at the record's UpgradeTime, not now: a step end of 12:00 with a 30 minute
  // wait gives 12:30, and timeSpan turns negative after that.
  upgradeNextTime = currentItemData->UpgradeTime.AddMinutes(ConfigDataHelper::GetWeaponTimeUpgrade(unlockInfo));
  timeSpan = upgradeNextTime - RequestResponeHandler::UtcNow();
  int32_t videos = unlockInfo->VideoMin;
  const Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const float reducePercent = feature ? feature->ReduceTimePercent : 0.0f, timeR = feature ? feature->TimeR : 0.0f;
  // These bounds keep both logarithms finite and the divisor away from zero. When one fails,
  // VideoMin stands.
  if (timeSpan.TotalMinutes() > 0 && reducePercent > 0 && reducePercent < 1 && timeR > 0) {
    const auto q = static_cast<float>(timeR / timeSpan.TotalSeconds());
    // Each video leaves (1 - reducePercent) of the time, so the count solves a power for TimeR.
    // With a share of 0.5, TimeR 60 and 600 seconds left, q is 0.1, the ratio about 3.3, and n is
    // 4. With less time left than TimeR the ratio is negative and VideoMin wins.
    const int32_t n = TruncToInt32(std::log(q) / std::log(1.0f - reducePercent)) + 1;
    videos = std::max(videos, n);
  }
  // Whole minutes only: 59 seconds left count as 0, so the time flag is already false during the
  // last minute.
  const auto minutes = static_cast<int64_t>(timeSpan.TotalMinutes());
  haveTimeUnlockUpgrade = minutes > 0;
  haveUnlockUpgrade = minutes > 0 || currentItemData->Ad > 0;
  // The product is cut, not rounded: 1.5 gold a video for 3 videos costs 4. Without a feature
  // configuration it is 0 and the gold button stays hidden.
  const int32_t gold = TruncToInt32((feature ? feature->VideoExchageGold : 0.0f) * static_cast<float>(videos));
  if (gold != 0) {
    // The slot of the gold step gets the unlock action here; SetButton drops the earlier listener,
    // so a tap cannot also buy a step.
    SetButton<&ArsenalTurretInfo::OnUnlockUpgradeGold>(kGoldStep);
    Price(kGoldStepText, kOldGoldStepText, kGoldStepDiscountText, gold, 0);
  }
  ShowGroup(kGoldStep, gold != 0);
  ShowGroup(kCashStep, false);
  ShowGroup(kVideoUnlock, true);
  ShowGroup(kOldCashStep, false);
  ShowGroup(kOldGoldStep, false);
  SetButton<&ArsenalTurretInfo::OnUnlockUpgradeAds>(kVideoUnlock);
  SetActive(upgradeGroup, true);
  SetActive(anvilObj, true);
}

void ArsenalTurretInfo::ShowItemNotPurchase() {
  ShowTurretLevelOnWordMap(false);
  const Ref<CM::TurretParam> first = Param(0), top = Param(Levels() - 1);
  if (first && top) {
    reduce.SetInfo(F(first->Reduce), F(top->Reduce), ConfigDataHelper::GetMaxReduce(), false, false);
    reduce.EndableAbility(1);
    health.SetInfo(F(first->Health), F(top->Health), ConfigDataHelper::GetMaxHealth(), false, false);
    health.EndableAbility(F(first->Health));
  }
  LockInfo.EnableBorder(true);
  upgradeInfo.EnableBorder(false);
  upgradeInfo.SetInfo(0, 1, 1, false, false);
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  if (nameTxt) nameTxt->SetText(itemInSD->Name);
  // A turret not on sale shows what it is, and no way to buy it.
  if (itemInSD->Lock) return;
  if (itemInSD->CashPrice != 0) {
    const Ref<CM::UpgradeInfo> row = RowStep(0);
    const int32_t needed = row ? row->LevelUnlock : 0;
    // Without loaded player data the turret counts as locked. The cash button stays visible either
    // way, but a tap then goes to OnItemLocked and the needed level is written beside it.
    if (Config::PlayerData && Config::PlayerData->AccountLevel >= needed) {
      SetButton<&ArsenalTurretInfo::OnPurchaseCash>(kCashBuy);
      Write(kLevelLockText, Str(""));
      SetActive(lockObj, false);
    } else {
      SetButton<&ArsenalTurretInfo::OnItemLocked>(kCashBuy);
      Write(kLevelLockText, Str(std::to_string(needed)));
      SetActive(lockObj, true);
    }
    Price(kCashBuyText, kOldCashBuyText, kCashBuyDiscountText, itemInSD->CashPrice, 0);
  }
  if (itemInSD->GoldPrice != 0) {
    Price(kGoldBuyText, kOldGoldBuyText, kGoldBuyDiscountText, itemInSD->GoldPrice, itemInSD->OldGoldPrice);
    SetButton<&ArsenalTurretInfo::OnPurchaseGold>(kGoldBuy);
  }
  SetActive(upgradeGroup, false);
  SetActive(upgradePanel, false);
  ShowGroup(kCashBuy, itemInSD->CashPrice != 0);
  ShowGroup(kGoldBuy, itemInSD->GoldPrice != 0);
  ShowGroup(kOldCashBuy, false);
  ShowGroup(kOldGoldBuy, itemInSD->OldGoldPrice != 0);
  ShowGroup(kHidden, false);
  SetButton<&ArsenalTurretInfo::OnPurchaseCash>(kOldGoldBuy);
  if (Ref<Button> all = GetButton(buttons, kUpgradeAll)) all->GetGameObject()->SetActive(false);
}

void ArsenalTurretInfo::ShowItemCurrent() {
  ShowBars(-1, false);
  // ShowBars with -1 sends no gain at all, so the zeros are needed to replace one set earlier by
  // ShowItemNext or ShowItemMax.
  reduce.SetInfoUpgrade(0, false);
  health.SetInfoUpgrade(0, false);
}

void ArsenalTurretInfo::ShowItemNext() { ShowBars(std::min(Effective() + 1, Levels() - 1), false); }

void ArsenalTurretInfo::ShowItemMax() { ShowBars(Levels() - 1, false); }

// For an owned turret, kCurrent moves both upgrade groups together, while the other modes show one
// in place of the other: active true shows upgradeAllGroup and hides upgradeGroup. The groups are
// set even when the mode is unchanged; the result reports only the change of mode.
bool ArsenalTurretInfo::ShowUpgradeALl(bool active, int32_t mode) {
  if (GetPurchase()) {
    if (mode != kCurrent) {
      SetActive(byGroup, false);
      SetActive(upgradeGroup, !active);
      SetActive(upgradeAllGroup, active);
    } else {
      SetActive(byGroup, true);
      SetActive(upgradeGroup, !active);
      SetActive(upgradeAllGroup, !active);
    }
  } else {
    SetActive(byGroup, mode == kCurrent);
  }
  if (mode == state) return false;
  state = mode;
  return true;
}

// ---- questions ---------------------------------------------------------------------------------

bool ArsenalTurretInfo::GetMaxUpgrade() const {
  if (!currentItemData || !itemInSD || !itemInSD->UpgradeInfos) return true;
  // Levels start at 0, so five rows are complete at effective level 4. A step to row 4 that still
  // runs gives 3 and therefore false.
  return Levels() == Effective() + 1;
}

bool ArsenalTurretInfo::IsFinishCountDown() const {
  if (!currentItemData) return true;
  return currentItemData->TurretLevel == 0 || RequestResponeHandler::UtcNow() >= currentItemData->UpgradeTime;
}

bool ArsenalTurretInfo::CheckLocked(const Ref<CM::UnlockInfo>& unlockInfo) const {
  if (!currentItemData || !unlockInfo || !currentItemData->IsPurchase) return false;
  // A positive Ad count keeps the upgrade waiting whatever the clock says. Otherwise any fraction
  // of a minute left still locks, 30 seconds being 0.5.
  if (currentItemData->Ad > 0) return true;
  const DateTime end = currentItemData->UpgradeTime.AddMinutes(ConfigDataHelper::GetTurretTimeUpgrade(unlockInfo));
  return (end - RequestResponeHandler::UtcNow()).TotalMinutes() > 0;
}

int32_t ArsenalTurretInfo::GetTurretPurchasedCost() const {
  if (!currentItemData || !itemInSD) return 0;
  const int32_t n = Levels(), held = Effective();
  int32_t paid = 0;
  // Counting starts at 1 because row 0 comes with the purchase. At effective level 2 it adds the
  // prices of rows 1 and 2, leaving out empty ones.
  for (int32_t i = 1; i < n && i <= held; ++i)
    if (RowStep(i)) paid += ConfigDataHelper::GetTurretGoldUpgrade(itemInSD, i, n, 1);
  return paid;
}

int32_t ArsenalTurretInfo::GetTurretTotalCost() const { return itemInSD ? itemInSD->UpgradeGoldPrice : 0; }

// ---- pieces ------------------------------------------------------------------------------------

void ArsenalTurretInfo::ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice, const Ref<Text>& discount,
                                  int32_t priceValue, int32_t oldPriceValue) {
  if (currentPrice) currentPrice->SetText(ConfigDataHelper::GetCurrencyFormat(priceValue));
  if (oldPrice) oldPrice->SetText(oldPriceValue == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(oldPriceValue));
  if (!discount) return;
  // An old price of 0 means no discount, and returning here also keeps the division below from
  // having a zero divisor.
  if (oldPriceValue == 0) {
    discount->SetText(Str(""));
    return;
  }
  // With an old price of 300 and a new one of 200 the share is 33.33, written as 33%.
  const float share = static_cast<float>(oldPriceValue - priceValue) / static_cast<float>(oldPriceValue) * 100.0f;
  discount->SetText(Str(std::to_string(TruncToInt32(share)) + "%"));
}

void ArsenalTurretInfo::ShowGroup(int32_t index, bool shown) const { SetActive(GetButton(buttonGroup, index), shown); }

void ArsenalTurretInfo::Write(int32_t index, const Str& text) const {
  if (Ref<Text> t = GetButton(buttonText, index)) t->SetText(text);
}

void ArsenalTurretInfo::Price(int32_t current, int32_t old, int32_t discount, int32_t price, int32_t oldPrice) const {
  ShowPrice(GetButton(buttonText, current), GetButton(buttonText, old), GetButton(buttonText, discount), price,
            oldPrice);
}

template <auto M>
void ArsenalTurretInfo::SetButton(int32_t index) {
  Ref<Button> b = GetButton(buttons, index);
  if (!b) return;
  // Each layout binds its buttons again, so without this a second Show would add a listener and
  // one tap would report twice.
  b->onClick.RemoveAllListeners();
  // shared_from_this needs the panel to be held by a Ref already; a panel on the stack could not
  // bind its buttons.
  b->onClick.AddListener(UiCall<>::Bind<M>(Ref<ArsenalTurretInfo>(shared_from_this())));
}

// ---- the model ---------------------------------------------------------------------------------

// The offline sign sits higher over a locked turret's picture.
void ArsenalTurretInfo::AimOfflineSign() {
  model->moveOfflineSign = true;
  // Reads the record stored by Show, so a locked turret gets the raised sign only when Show ran
  // before the model is requested. Without a record the offset is 0.
  model->offlineSignAt = {0, currentItemData && currentItemData->IsLock ? 150.0f : 0.0f, 0};
}

Ref<GameObject> ArsenalTurretInfo::InitTurretBundle(int32_t itemId, const Ref<Transform>& parent) {
  AimOfflineSign();
  return model->InitBundle(itemId, parent);
}

void ArsenalTurretInfo::InitTurretFromPool(int32_t itemId, const Ref<Transform>& parent, bool) {
  AimOfflineSign();
  model->InitFromPool(itemId, parent, true);
}

void ArsenalTurretInfo::SetUpModelAccessory(const Ref<Transform>& parent) { model->SetUpModelAccessory(parent); }

void ArsenalTurretInfo::SetUpModelArsenal(const Ref<Transform>& parent, bool) { model->SetUpModelArsenal(parent); }

// ---- button actions ----------------------------------------------------------------------------

void ArsenalTurretInfo::OnPurchaseCash() {
  if (OnPurchase && itemInSD) OnPurchase(itemInSD->Id, true);
}
void ArsenalTurretInfo::OnPurchaseGold() {
  if (OnPurchase && itemInSD) OnPurchase(itemInSD->Id, false);
}
void ArsenalTurretInfo::OnUpgradeCash() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, true);
}
void ArsenalTurretInfo::OnUpgradeGold() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, false);
}
void ArsenalTurretInfo::OnUpgradeALL() {
  // False stands for gold, as in the other callbacks, and matches the gold total written on the
  // button.
  if (OnUpgradeAll && itemInSD) OnUpgradeAll(itemInSD->Id, false);
}
void ArsenalTurretInfo::OnEquipTurret() {
  if (OnEquipment && itemInSD) OnEquipment(itemInSD->Id);
}
void ArsenalTurretInfo::OnItemLocked() {
  if (OnLock && itemInSD) OnLock(itemInSD->Id);
}
void ArsenalTurretInfo::OnUnlockUpgradeGold() {
  if (OnUnlockUpgrade && itemInSD) OnUnlockUpgrade(itemInSD->Id, false, false);
}
void ArsenalTurretInfo::OnUnlockUpgradeAds() {
  if (OnUnlockUpgrade && itemInSD) OnUnlockUpgrade(itemInSD->Id, true, true);
}
