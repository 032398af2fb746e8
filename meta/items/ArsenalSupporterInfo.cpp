/*
 * Fills a supporter panel from two inputs, the player's record and the supporter's configuration,
 * and turns its button taps into callbacks. Show stores both inputs in the panel and in its model,
 * then ShowItem rebuilds the texts, stat bars, prices and buttons. Two level numbers run through
 * the code: the stored level decides which step is sold next, while Effective, read on the server
 * clock, decides the bars, the pose and what upgrade-all still costs. Row 0 of UpgradeInfos is
 * level 0, so the last level is the row count minus one.
 */
#include "meta/items/ArsenalSupporterInfo.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/UiEvent.h"
#include "meta/items/ArsenalTurretInfo.h"
#include "meta/preview/PreviewNodes.h"
#include "services/RequestResponeHandler.h"
#include "ui/texts/UITextContent.h"

namespace CM = item_screen::CM;
using Kind = ::Korvane::ConfigData::Enums::BoosterType;

namespace {

void SetActive(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string Upper(std::string s) {
  // The cast to unsigned char matters: std::toupper is undefined for negative values, which a
  // plain char holding a byte above 127 can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The catalogue's text of `key`; a key without a text leaves the label as it was.
void SetCatalogue(const Ref<Text>& label, const Str& key, bool upper) {
  if (!label || key.IsNullOrEmpty()) return;
  const Str text = UITextContent::GetI2(key);
  if (text.IsNull()) return;
  label->SetText(upper ? Str(Upper(text.Value())) : text);
}

// A missing record counts as level 0, so callers need no null check.
int32_t Effective(const Ref<SupporterCellDto>& record) {
  return record ? record->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

}  // namespace

// ---- the model ---------------------------------------------------------------------------------

// Bot types of the first soldier or aircraft of a level: a plain helicopter, a rocket helicopter,
// a bazooka soldier.
void SupporterInfoModel::SetUpSupporterLevel() {
  if (!itemClone || !supporter || !supporter->UpgradeInfos) return;
  if (supporter->BoosterType != Kind::ArmySupport && supporter->BoosterType != Kind::HelicopterSupport) return;
  Ref<SupporterFMLevel> level = itemClone->GetComponent<SupporterFMLevel>();
  if (!level) return;
  const int32_t at = Effective(record);
  // The level is used directly as the row index; with 6 rows, 5 is the last level that can be
  // posed.
  if (at < 0 || at >= static_cast<int32_t>(supporter->UpgradeInfos->size())) return;
  const Ref<CM::SupporterUpgradeInfo>& row = (*supporter->UpgradeInfos)[static_cast<size_t>(at)];
  if (!row || !row->SupporterAttribute || !row->SupporterAttribute->BotStatConfig ||
      row->SupporterAttribute->BotStatConfig->empty() || !row->SupporterAttribute->BotStatConfig->front())
    return;
  Ref<CM::EnemyStats> stats = ConfigDataHelper::GetBotStatById(row->SupporterAttribute->BotStatConfig->front()->StatId);
  if (!stats) return;
  // A type with no case here leaves the model in the pose it already has.
  switch (stats->Type) {
    case 6:
      level->SetHelicopterLevel(false);
      break;
    case 7:
      level->SetHelicopterLevel(true);
      break;
    case 3:
      level->SetBzkPose();
      break;
    default:
      break;
  }
}

Ref<GameObject> ArsenalSupporterInfo::InitSupporterBundle(int32_t itemId, const Ref<Transform>& parent) {
  return model->InitBundle(itemId, parent);
}

void ArsenalSupporterInfo::InitSupporterFromPool(int32_t itemId, const Ref<Transform>& parent, bool) {
  // The id already in the model is not placed again, only re-posed, and only if its package is
  // there. Another id goes to the model, whose Placed hook does the posing.
  if (itemId == model->currentId) {
    if (model->HavePackage(itemId)) SetUpSupporterLevel();
    return;
  }
  model->InitFromPool(itemId, parent, true);
}

// ---- records -----------------------------------------------------------------------------------

int32_t ArsenalSupporterInfo::Levels() const {
  return itemInSD && itemInSD->UpgradeInfos ? static_cast<int32_t>(itemInSD->UpgradeInfos->size()) : 0;
}

// The leading :: is needed: an unqualified call would find this member instead of the file's
// helper.
int32_t ArsenalSupporterInfo::Effective() const { return ::Effective(currentItemData); }

Ref<CM::UpgradeInfo> ArsenalSupporterInfo::RowStep(int32_t level) const {
  // Callers may ask for the level after the last one; that yields null here instead of an index
  // past the rows.
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::SupporterUpgradeInfo>& row = (*itemInSD->UpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->UpgradeInfo : nullptr;
}

// ---- layout ------------------------------------------------------------------------------------

void ArsenalSupporterInfo::Show(const Ref<SupporterCellDto>& itemData, const Ref<CM::Supporter>& item,
                                bool viewUpgrade) {
  currentItemData = itemData;
  itemInSD = item;
  // The model gets the same pair because SetUpSupporterLevel reads the model's own references, not
  // the panel's.
  model->supporter = item;
  model->record = itemData;
  if (!itemInSD || !currentItemData) return;
  ShowItem(viewUpgrade);
}

void ArsenalSupporterInfo::ShowItem(bool viewUpgrade) {
  // Start with the whole group hidden, so that nothing offered for the supporter shown before
  // stays up; the code below turns on what applies.
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  SetCatalogue(nameTxt, itemInSD->Name, true);
  SetCatalogue(desTxt, itemInSD->Description, false);
  if (normalUpgrade && instantUpgrade) {
    SetCatalogue(normalUpgrade, Str("ui_upgrade_step_by_step"), true);
    SetCatalogue(instantUpgrade, Str("ui_upgrade_all"), true);
  }
  SupporterStatBars::Show(itemInSD, Effective(), viewUpgrade ? Gain::Next : Gain::None);
  ShowGroup(kHidden, false);
  SetActive(upgradeAllGroup, false);
  // With 6 rows, n is 6 and last is 5. The stored level already counts a step whose time is still
  // running, so a supporter stored at 3 is offered the step to 4.
  const int32_t n = Levels(), last = n - 1, stored = currentItemData->Level;
  if (stored != last) {
    const int32_t cash = ConfigDataHelper::GetSupporterCashUpgrade(itemInSD, stored + 1, n, 1);
    const int32_t gold = ConfigDataHelper::GetSupporterGoldUpgrade(itemInSD, stored + 1, n, 1);
    const Ref<CM::UpgradeInfo> next = RowStep(stored + 1);
    // An old price of 0 keeps its group hidden further down.
    const int32_t oldCash = next ? next->OldCashPrice : 0, oldGold = next ? next->OldGoldPrice : 0;
    if (gold != 0) {
      SetButton<&ArsenalSupporterInfo::OnUpgradeGold>(kGoldStep);
      ShowPrice(GetButton(buttonText, kGoldStepText), GetButton(buttonText, kOldGoldStepText),
                GetButton(buttonText, kGoldStepDiscountText), gold, oldGold);
    }
    // A next level without its step record still offers the cash step at its worked-out price.
    const bool cashStep = !next || (cash != 0 && !next->GoldOnly);
    if (cashStep) {
      SetButton<&ArsenalSupporterInfo::OnUpgradeCash>(kCashStep);
      ShowPrice(GetButton(buttonText, kCashStepText), GetButton(buttonText, kOldCashStepText),
                GetButton(buttonText, kCashStepDiscountText), cash, oldCash);
    }
    ShowGroup(kGoldStep, gold != 0);
    ShowGroup(kCashStep, cashStep);
    ShowGroup(kOldCashStep, oldCash != 0);
    ShowGroup(kOldGoldStep, oldGold != 0);
  }
  SetActive(upgradeGroup, stored != last);
  LockInfo.EnableBorder(false);
  upgradeInfo.EnableBorder(true);
  Ref<Button> all = GetButton(buttons, kUpgradeAll);
  bool offered = false;
  int32_t rest = 0;
  // Upgrade-all costs the full gold price less the gold steps of the levels in effect. Say there
  // are 5 rows, steps of 10, 20, 30 and 40 gold and a full price of 100: at effective level 2,
  // paid is 30 and rest is 70. A running step is not deducted, because held does not count it yet.
  if (stored < last) {
    const int32_t held = Effective();
    int32_t paid = 0;
    for (int32_t i = 1; i < n && i <= held; ++i) paid += ConfigDataHelper::GetSupporterGoldUpgrade(itemInSD, i, n, 1);
    rest = itemInSD->UpgradeGoldPrice - paid;
    offered = itemInSD->UpgradeGoldPrice != 0 && rest > 0;
  }
  if (all) all->GetGameObject()->SetActive(offered);
  if (!offered) return;
  SetButton<&ArsenalSupporterInfo::OnUpgradeALL>(kUpgradeAll);
  if (Ref<Text> t = GetButton(buttonText, kUpgradeAllText)) t->SetText(ConfigDataHelper::GetCurrencyFormat(rest));
}

void ArsenalSupporterInfo::ShowItemCurrent() {
  if (itemInSD) SupporterStatBars::Show(itemInSD, Effective(), Gain::Next);
}

void ArsenalSupporterInfo::ShowItemMax() {
  if (!itemInSD) return;
  SupporterStatBars::Show(itemInSD, Effective(), Gain::Last);
  LockInfo.EnableBorder(false);
  upgradeInfo.EnableBorder(true);
  const auto last = static_cast<float>(Levels() - 1);
  // With 6 rows and effective level 2, the bar is given 2, 5 and 5.
  upgradeInfo.SetInfo(static_cast<float>(Effective()), last, last, false, false);
}

bool ArsenalSupporterInfo::ShowUpgradeALl(bool active) {
  // Both groups are set even if the mode stays the same; the result only tells whether the flag
  // changed. As the flag starts true, a first call with true returns false.
  SetActive(upgradeGroup, !active);
  SetActive(upgradeAllGroup, active);
  if (active == isUpgradeAll) return false;
  isUpgradeAll = active;
  return true;
}

bool ArsenalSupporterInfo::GetMaxUpgrade() const {
  if (!currentItemData || !itemInSD || !itemInSD->UpgradeInfos) return true;
  // A supporter stored at the last level is not at the maximum while its step runs: with 6 rows,
  // stored 5 counts as 4 until the time is reached.
  return Effective() == Levels() - 1;
}

bool ArsenalSupporterInfo::IsFinishCountDown() const {
  if (!currentItemData) return true;
  return currentItemData->Level == 0 || RequestResponeHandler::UtcNow() >= currentItemData->UpgradeTime;
}

// ---- pieces ------------------------------------------------------------------------------------

void ArsenalSupporterInfo::ShowPrice(const Ref<Text>& currentPrice, const Ref<Text>& oldPrice,
                                     const Ref<Text>& discount, int32_t priceValue, int32_t oldPriceValue) {
  ArsenalTurretInfo::ShowPrice(currentPrice, oldPrice, discount, priceValue, oldPriceValue);
}

void ArsenalSupporterInfo::ShowGroup(int32_t index, bool shown) const {
  SetActive(GetButton(buttonGroup, index), shown);
}

template <auto M>
void ArsenalSupporterInfo::SetButton(int32_t index) {
  Ref<Button> b = GetButton(buttons, index);
  if (!b) return;
  // ShowItem binds again on each showing, so the earlier listener has to go first; otherwise one
  // tap would report several upgrades. shared_from_this needs the panel to be held by a shared
  // pointer.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(UiCall<>::Bind<M>(Ref<ArsenalSupporterInfo>(shared_from_this())));
}

void ArsenalSupporterInfo::OnUpgradeCash() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, true);
}
void ArsenalSupporterInfo::OnUpgradeGold() {
  if (OnUpgrade && itemInSD) OnUpgrade(itemInSD->Id, false);
}
void ArsenalSupporterInfo::OnUpgradeALL() {
  // Passes false because the upgrade-all price is worked out in gold.
  if (OnUpgradeAll && itemInSD) OnUpgradeAll(itemInSD->Id, false);
}
