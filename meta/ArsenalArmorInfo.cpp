/*
 * Lays out one armour's panel from two records that Show stores, the player's cell and the
 * catalogue entry, which the other methods then read. Show picks the viewed, owned or unowned
 * layout; the owned one ends in either ShowUnlock, while a wait is running, or ShowUpgrade. The
 * owned and unowned layouts first hide every button group and then turn on what applies, so
 * nothing stays from the armour shown before. They also rebind the buttons they offer, and a tap
 * runs one of the On... methods, which passes the armour's id to the matching owner callback.
 */
#include "meta/ArsenalArmorInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/UiEvent.h"
#include "meta/ArsenalTurretInfo.h"
#include "services/RequestResponeHandler.h"
#include "ui/texts/UITextContent.h"

namespace CM = meta_detail::CM;
namespace CE = meta_detail::CE;

namespace {

// Scene references may be absent, so every visibility change of an optional object goes through
// this null check.
void SetActive(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

// ---- records -----------------------------------------------------------------------------------

int32_t ArsenalArmorInfo::Levels() const {
  // Counts the upgrade rows with level 0 included, so the highest level is Levels() - 1. Without a
  // catalogue entry or a table the count is 0 and that highest level becomes -1, which Row and
  // RowStep answer with null.
  return itemInSD && itemInSD->ArmorUpgradeInfos ? static_cast<int32_t>(itemInSD->ArmorUpgradeInfos->size()) : 0;
}

// Protection values at a level. A level outside the table and an empty row both give null, so
// callers can pass level + 1 or -1 unchecked but must test the result.
Ref<CM::ArmorAttribute> ArsenalArmorInfo::Row(int32_t level) const {
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::ArmorUpgradeInfo>& row = (*itemInSD->ArmorUpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->ArmorAttribute : nullptr;
}

// The same lookup for the row's prices, unlock level and wait.
Ref<CM::UpgradeInfo> ArsenalArmorInfo::RowStep(int32_t level) const {
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::ArmorUpgradeInfo>& row = (*itemInSD->ArmorUpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->UpgradeInfo : nullptr;
}

// ---- layouts -----------------------------------------------------------------------------------

void ArsenalArmorInfo::Show(const Ref<ArmorCellDto>& itemData, const Armor& armor, bool isView) {
  // Both records are stored before the check, so a call with a null one clears the state and
  // leaves the display as it was. The layouts below dereference both without testing, so they rely
  // on having come through here.
  currentItemData = itemData;
  itemInSD = armor;
  if (!itemInSD || !currentItemData) return;
  if (isView) return ShowItemView();
  if (currentItemData->IsPurchase) return ShowItemPurchase(currentItemData->ArmorState == CE::ArmorState::Equipped);
  ShowItemNotPurchase();
}

// The catalogue's name of the armour; without one the label is left as it was.
void ArsenalArmorInfo::ShowName() {
  if (!nameTxt || itemInSD->Name.IsNull()) return;
  const Str name = UITextContent::GetI2(itemInSD->Name);
  if (!name.IsNullOrEmpty()) nameTxt->SetText(name);
}

// Reuses the owned layout for the name and the bars, then hides the groups. The order matters,
// because ShowItemPurchase may itself turn upgradeGroup on.
void ArsenalArmorInfo::ShowItemView() {
  ShowItemPurchase(true);
  SetActive(byGroup, false);
  SetActive(upgradeGroup, false);
  SetActive(upgradeAllGroup, false);
}

void ArsenalArmorInfo::ShowUpgradeALl(bool active) {
  SetActive(upgradeGroup, !active);
  SetActive(upgradeAllGroup, active);
}

// The owned layout compares the stored level with the next and the last one; the buy layout the
// first with the last. A player-versus-player or reliability row whose last value is 0 reads
// against its own value.
void ArsenalArmorInfo::ShowBars(bool owned) {
  const int32_t last = Levels() - 1;
  // A stored level beyond the table is pulled back to the last row: with 5 rows, level 7 reads row
  // 4. The inner max keeps the upper bound of clamp from falling below the lower one when there
  // are no rows; Row(0) is then null and the bars stay untouched.
  const int32_t level = owned && currentItemData ? std::clamp(currentItemData->ArmorLevel, 0, std::max(0, last)) : 0;
  const Ref<CM::ArmorAttribute> cur = Row(level), next = Row(std::min(level + 1, last)), top = Row(last);
  if (!cur || !top) return;
  struct Bar {
    // A reference, because SetInfo and the calls after it must change the panel's own bar and not
    // a copy.
    WeaponAbility& row;
    int32_t CM::ArmorAttribute::*value;
    bool ownFallback;
  } bars[] = {{damageHead, &CM::ArmorAttribute::HeadReduce, true},
              {damageBody, &CM::ArmorAttribute::BodyReduce, true},
              {damageAutopodium, &CM::ArmorAttribute::AutopodiumReduce, true},
              {reliability, &CM::ArmorAttribute::Reliability, true},
              {damageHeadPVE, &CM::ArmorAttribute::PVEHeadReduce, false},
              {damageBodyPVE, &CM::ArmorAttribute::PVEBodyReduce, false},
              {damageAutopodiumPVE, &CM::ArmorAttribute::PVEAutopodiumReduce, false}};
  for (Bar& b : bars) {
    const int32_t value = (*cur).*b.value, topValue = (*top).*b.value;
    // With ownFallback, a value of 120 against a last value of 0 is shown as 120 of 120. The
    // environment rows lack this fallback and would show 120 of 0.
    b.row.SetInfo(F(value), F(b.ownFallback && topValue == 0 ? value : topValue), kBarScale, false, false);
    b.row.EndableAbility(F(value));
    // The gain from one more level, such as 150 - 120 = 30. At the last level next is the same row
    // as cur, so the gain is 0.
    if (owned && next) b.row.SetInfoUpgrade(F((*next).*b.value - value), false);
  }
}

// The hiding loop has to run first, since ShowUnlock and ShowUpgrade mostly turn groups on and
// count on the rest being off already.
void ArsenalArmorInfo::ShowItemPurchase(bool equipped) {
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  ShowName();
  ShowBars(true);
  ShowGroup(kNotOwned, false);
  SetActive(upgradeAllGroup, false);
  const int32_t level = currentItemData->ArmorLevel;
  // At level 0 the wait that belongs to the armour itself is looked at before the one in the
  // upgrade row.
  if (level == 0 && CheckArmorLocked(itemInSD->UnlockInfo)) return ShowUnlock(itemInSD->UnlockInfo);
  const Ref<CM::UpgradeInfo> row = RowStep(level);
  if (row && CheckArmorLocked(row->UnlockInfo)) return ShowUnlock(level > 0 ? row->UnlockInfo : itemInSD->UnlockInfo);
  ShowUpgrade(equipped);
}

void ArsenalArmorInfo::ShowUpgrade(bool equipped) {
  // Cleared here because ShowUnlock sets them, and they would otherwise still describe a wait that
  // is over.
  haveTimeUnlockUpgrade = haveUnlockUpgrade = false;
  ShowGroup(kEquipped, equipped);
  ShowGroup(kEquip, !equipped);
  const int32_t n = Levels(), last = n - 1, level = currentItemData->ArmorLevel;
  // With 5 rows the last level is 4, so an armour at level 3 can still buy one and an armour at
  // level 4 cannot. In the second case the step groups stay hidden from ShowItemPurchase.
  const bool below = level < last;
  if (below) {
    const int32_t cash = ConfigDataHelper::GetArmorCashUpgrade(itemInSD, level + 1, n, 1);
    const int32_t gold = ConfigDataHelper::GetArmorGoldUpgrade(itemInSD, level + 1, n, 1);
    const Ref<CM::UpgradeInfo> next = RowStep(level + 1);
    const int32_t oldCash = next ? next->OldCashPrice : 0, oldGold = next ? next->OldGoldPrice : 0;
    if (gold != 0) {
      SetButton<&ArsenalArmorInfo::OnUpgradeGold>(kGoldStep);
      Price(kGoldStepText, kOldGoldStepText, kGoldStepDiscountText, gold, oldGold);
    }
    // A row marked GoldOnly withholds the cash button even when a cash price exists.
    const bool cashStep = cash != 0 && !(next && next->GoldOnly);
    if (cashStep) {
      SetButton<&ArsenalArmorInfo::OnUpgradeCash>(kCashStep);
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
  upgradeInfo.SetInfo(F(level), F(last), F(last), false, false);
  if (equipped)
    SetButton<&ArsenalArmorInfo::OnEquipArmor>(kEquipped);
  else
    SetButton<&ArsenalArmorInfo::OnEquipArmor>(kEquip);
  // The button's own object is switched, not a group, because slot 7 of buttonGroup belongs to
  // kOldCashBuy.
  Ref<Button> all = Get(buttons, kUpgradeAll);
  // Levels already held are taken off the total: 1000 in all with 300 for the held levels leaves
  // 700 to pay. A total of 0 means there is no such offer.
  const int32_t total = GetArmorTotalCost(), rest = total - GetArmorPurchasedCost();
  const bool offered = below && total != 0 && rest > 0;
  if (all) all->GetGameObject()->SetActive(offered);
  if (!offered) return;
  SetButton<&ArsenalArmorInfo::OnUpgradeALL>(kUpgradeAll);
  Write(kUpgradeAllText, ConfigDataHelper::GetCurrencyFormat(rest));
}

// A waiting upgrade: opened for gold (a price of so many videos' worth) or with videos, the count
// of which grows with the time left until one video's cut can no longer be smaller than TimeR.
void ArsenalArmorInfo::ShowUnlock(const Ref<CM::UnlockInfo>& unlockInfo) {
  if (!unlockInfo) return;
  // The clock is read once, so the count of videos and the flags below rest on the same time left.
  const DateTime now = RequestResponeHandler::UtcNow();
  upgradeNextTime = currentItemData->UpgradeTime.AddMinutes(ConfigDataHelper::GetWeaponTimeUpgrade(unlockInfo));
  timeSpan = upgradeNextTime - now;
  int32_t videos = unlockInfo->VideoMin;
  const Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const float reduce = feature ? feature->ReduceTimePercent : 0.0f, timeR = feature ? feature->TimeR : 0.0f;
  // These conditions keep the logarithms defined: the time left must be positive for the division,
  // and a cut of 0 or 1 would give a divisor of zero or a logarithm of zero. If one fails, or
  // there is no feature record, VideoMin stands.
  if (timeSpan.TotalMinutes() > 0 && reduce > 0 && reduce < 1 && timeR > 0) {
    const float q = static_cast<float>(timeR / timeSpan.TotalSeconds());
    // With TimeR 60, 3600 seconds left and a cut of 0.5, q is 1/60 and the quotient about 5.9, cut
    // to 5, plus 1 gives 6 videos. If less than TimeR is left the quotient is not positive, and
    // the max below falls back on VideoMin.
    const int32_t n = static_cast<int32_t>(std::log(q) / std::log(1.0f - reduce)) + 1;
    videos = std::max(videos, n);
  }
  // Fractions are dropped, so 59 seconds left count as 0 minutes.
  const auto minutes = static_cast<int64_t>(timeSpan.TotalMinutes());
  haveTimeUnlockUpgrade = minutes > 0;
  haveUnlockUpgrade = minutes > 0 || currentItemData->Ad > 0;
  // The product is cut to whole gold: 2.5 per video for 3 videos is 7. Without a feature record it
  // is 0, which hides the gold button.
  const auto gold = static_cast<int32_t>((feature ? feature->VideoExchageGold : 0.0f) * static_cast<float>(videos));
  if (gold != 0) {
    SetButton<&ArsenalArmorInfo::OnUnlockUpgradeGold>(kGoldStep);
    Price(kGoldStepText, kOldGoldStepText, kGoldStepDiscountText, gold, 0);
  }
  ShowGroup(kGoldStep, gold != 0);
  ShowGroup(kCashStep, false);
  ShowGroup(kVideoUnlock, true);
  ShowGroup(kOldCashStep, false);
  ShowGroup(kOldGoldStep, false);
  SetButton<&ArsenalArmorInfo::OnUnlockUpgradeAds>(kVideoUnlock);
  SetActive(upgradeGroup, true);
  SetActive(anvilObj, true);
}

void ArsenalArmorInfo::ShowItemNotPurchase() {
  ShowBars(false);
  LockInfo.EnableBorder(true);
  upgradeInfo.EnableBorder(false);
  upgradeInfo.SetInfo(0, 1, 1, false, false);
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  ShowName();
  if (itemInSD->CashPrice != 0) {
    const Ref<CM::UpgradeInfo> first = RowStep(0);
    // The account level needed to buy for cash is taken from the first upgrade row; without that
    // row it is 0.
    const int32_t needed = first ? first->LevelUnlock : 0;
    // Missing player data counts as too low a level. The button then stays visible with its price,
    // but a tap reports OnLock instead of a purchase.
    if (Config::PlayerData && Config::PlayerData->AccountLevel >= needed) {
      SetButton<&ArsenalArmorInfo::OnPurchaseCash>(kCashBuy);
      Write(kLevelLockText, Str(""));
      SetActive(lockObj, false);
    } else {
      SetButton<&ArsenalArmorInfo::OnItemLocked>(kCashBuy);
      Write(kLevelLockText, Str(std::to_string(needed)));
      SetActive(lockObj, true);
    }
    Price(kCashBuyText, kOldCashBuyText, kCashBuyDiscountText, itemInSD->CashPrice, 0);
  }
  if (itemInSD->GoldPrice != 0) {
    Price(kGoldBuyText, kOldGoldBuyText, kGoldBuyDiscountText, itemInSD->GoldPrice, itemInSD->OldGoldPrice);
    SetButton<&ArsenalArmorInfo::OnPurchaseGold>(kGoldBuy);
  }
  SetActive(upgradeGroup, false);
  ShowGroup(kCashBuy, itemInSD->CashPrice != 0);
  ShowGroup(kGoldBuy, itemInSD->GoldPrice != 0);
  ShowGroup(kOldCashBuy, false);
  ShowGroup(kOldGoldBuy, itemInSD->OldGoldPrice != 0);
  ShowGroup(kNotOwned, true);
  SetButton<&ArsenalArmorInfo::OnPurchaseCash>(kOldGoldBuy);
  if (Ref<Button> all = Get(buttons, kUpgradeAll)) all->GetGameObject()->SetActive(false);
}

// ---- questions ---------------------------------------------------------------------------------

bool ArsenalArmorInfo::GetMaxUpgrade() const { return !currentItemData || currentItemData->ArmorLevel >= Levels() - 1; }

// Videos already watched keep the wait open whatever the clock says. Otherwise it ends at
// UpgradeTime plus the configured minutes: a 30 minute wait begun at 10:00 still holds at
// 10:29:30, with half a minute left, and is over at 10:30.
bool ArsenalArmorInfo::CheckArmorLocked(const Ref<CM::UnlockInfo>& unlockInfo) const {
  if (!currentItemData || !unlockInfo || !currentItemData->IsPurchase) return false;
  if (currentItemData->Ad > 0) return true;
  const DateTime end = currentItemData->UpgradeTime.AddMinutes(ConfigDataHelper::GetArmorTimeUpgrade(unlockInfo));
  return (end - RequestResponeHandler::UtcNow()).TotalMinutes() > 0;
}

bool ArsenalArmorInfo::CheckArmorLocked() const {
  if (!currentItemData || !currentItemData->IsPurchase || !itemInSD) return false;
  const int32_t level = currentItemData->ArmorLevel;
  if (level == 0) return CheckArmorLocked(itemInSD->UnlockInfo);
  const Ref<CM::UpgradeInfo> row = RowStep(level);
  return row && CheckArmorLocked(row->UnlockInfo);
}

// Sums the gold price of levels 1 up to the held one; level 0 comes with the purchase. At level 3
// of 5 rows that is rows 1, 2 and 3. Gold prices are used whichever currency was paid.
int32_t ArsenalArmorInfo::GetArmorPurchasedCost() const {
  if (!currentItemData) return 0;
  const int32_t n = Levels();
  int32_t paid = 0;
  for (int32_t i = 1; i < n && i <= currentItemData->ArmorLevel; ++i)
    if (RowStep(i)) paid += ConfigDataHelper::GetArmorGoldUpgrade(itemInSD, i, n, 1);
  return paid;
}

int32_t ArsenalArmorInfo::GetArmorTotalCost() const { return itemInSD ? itemInSD->UpgradeGoldPrice : 0; }

// ---- pieces ------------------------------------------------------------------------------------

void ArsenalArmorInfo::ShowGroup(int32_t index, bool shown) const { SetActive(Get(buttonGroup, index), shown); }

void ArsenalArmorInfo::Write(int32_t index, const Str& text) const {
  if (Ref<Text> t = Get(buttonText, index)) t->SetText(text);
}

void ArsenalArmorInfo::Price(int32_t current, int32_t old, int32_t discount, int32_t price, int32_t oldPrice) const {
  ArsenalTurretInfo::ShowPrice(Get(buttonText, current), Get(buttonText, old), Get(buttonText, discount), price,
                               oldPrice);
}

// Old listeners go first, as every layout binds again and one tap would otherwise report several
// times. The panel must be owned by a shared pointer, or shared_from_this throws. The body is
// defined here, so other source files cannot instantiate it.
template <auto M>
void ArsenalArmorInfo::SetButton(int32_t index) {
  Ref<Button> b = Get(buttons, index);
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(UiCall<>::Bind<M>(Ref<ArsenalArmorInfo>(shared_from_this())));
}

// ---- button actions ----------------------------------------------------------------------------

void ArsenalArmorInfo::OnPurchaseCash() {
  if (OnPurchase && itemInSD) OnPurchase(itemInSD->Id, true);
}
void ArsenalArmorInfo::OnPurchaseGold() {
  if (OnPurchase && itemInSD) OnPurchase(itemInSD->Id, false);
}
void ArsenalArmorInfo::OnUpgradeCash() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, true);
}
void ArsenalArmorInfo::OnUpgradeGold() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, false);
}
// The flag is false for gold, the currency in which ShowUpgrade prices the remaining levels.
void ArsenalArmorInfo::OnUpgradeALL() {
  if (OnUpgradeAll && itemInSD) OnUpgradeAll(itemInSD->Id, false);
}
void ArsenalArmorInfo::OnEquipArmor() {
  if (OnEquipment && itemInSD) OnEquipment(itemInSD->Id);
}
void ArsenalArmorInfo::OnItemLocked() {
  if (OnLock && itemInSD) OnLock(itemInSD->Id);
}
void ArsenalArmorInfo::OnUnlockUpgradeGold() {
  if (OnUnlockUpgrade && itemInSD) OnUnlockUpgrade(itemInSD->Id, false, false);
}
void ArsenalArmorInfo::OnUnlockUpgradeAds() {
  if (OnUnlockUpgrade && itemInSD) OnUnlockUpgrade(itemInSD->Id, true, true);
}
