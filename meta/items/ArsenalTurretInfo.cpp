/*
 * Fills a turret's information panel from two inputs, the cell record and the configured turret,
 * and answers questions about them. Show stores both, then picks the view-only, owned or for-sale
 * layout, and the later preview, question and button methods read what it stored. Levels are row
 * indexes starting at 0, and the layouts take the current one from the record at the server's time
 * rather than from its stored level. The owned layout offers either an unlock or an upgrade. An
 * equip tap leaves through a callback set by the panel's holder, while the 3D model is handed to a
 * separate model object.
 */
#include "meta/items/ArsenalTurretInfo.h"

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

// Accepts a missing object, because a holder may fill in only some of the panel's parts, as the
// hub's cells do.
void SetActive(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

float F(int32_t v) { return static_cast<float>(v); }

// Upper-cases byte by byte. The unsigned char parameter matters: toupper is undefined for the
// negative values that bytes above 127 would otherwise give. A missing catalogue entry yields an
// empty caption.
Str UpperCatalogue(const char* key) {
  std::string s = UITextContent::GetI2(Str(key)).ValueOr("");
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return Str(s);
}

}  // namespace

// ---- records -----------------------------------------------------------------------------------

int32_t ArsenalTurretInfo::Levels() const {
  // Without a turret or its rows this is 0, so "last level" becomes -1, which Param and RowStep
  // reject by returning null.
  return itemInSD && itemInSD->UpgradeInfos ? static_cast<int32_t>(itemInSD->UpgradeInfos->size()) : 0;
}

int32_t ArsenalTurretInfo::Effective() const {
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

Ref<CM::TurretParam> ArsenalTurretInfo::Param(int32_t level) const {
  // The range check also guards the pointers below: with no turret or no row list Levels() is 0,
  // so every level is turned away before itemInSD is dereferenced.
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
  // Both fields are replaced before the null check, so showing nothing drops the previous turret
  // from later questions, while the widgets already drawn stay as they are.
  currentItemData = itemData;
  itemInSD = turret;
  if (!itemInSD || !currentItemData) return;
  // The view layout wins over ownership, so a turret the player does not own is also drawn with
  // the owned layout here.
  if (isView) return ShowItemView();
  if (currentItemData->IsPurchase)
    return ShowItemPurchase(currentItemData->TurretState == CE::TurretState::Equipped, viewUpgrade);
  ShowItemNotPurchase();
}

void ArsenalTurretInfo::Show(const Ref<ItemCellDto>& itemData, const Turret& turret, bool isView, bool viewUpgrade) {
  if (!itemData) return;
  // The list is created or filled on the caller's own record, so that front() below has an element
  // to read.
  if (!itemData->UpgradeTime) itemData->UpgradeTime = NewList<DateTime>();
  if (itemData->UpgradeTime->empty()) itemData->UpgradeTime->push_back(DateTime::Now());
  // The weapon state is carried over by its number, so the two state enums must keep matching
  // values.
  auto record = New<TurretCellDto>(itemData->ID, itemData->IsPurchase,
                                   static_cast<CE::TurretState>(static_cast<int32_t>(itemData->WeaponState)),
                                   itemData->Level, itemData->UpgradeTime->front(), 0, itemData->IsLock,
                                   itemData->GetLockCountDown(RequestResponeHandler::UtcNow()));
  Show(record, turret, isView, viewUpgrade);
}

void ArsenalTurretInfo::ShowItemView() {
  // The owned layout runs first because it decides which groups to show; hiding them beforehand
  // could be undone by it.
  ShowItemPurchase(true, true);
  SetActive(byGroup, false);
  SetActive(upgradeGroup, false);
  SetActive(upgradeAllGroup, false);
}

// The level badge sits before the caption of an owned turret; without it the caption moves left.
void ArsenalTurretInfo::ShowTurretLevelOnWordMap(bool owned) {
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
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. With no rows, last is -1, level becomes 0, Param returns null and the bars are left
  // alone.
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
  // The widgets take the gain as a difference, not a total: health 100 now and 130 in the gain row
  // sends 30.
  if (gain) {
    reduce.SetInfoUpgrade(F(gain->Reduce - cur->Reduce), false);
    health.SetInfoUpgrade(F(gain->Health - cur->Health), false);
  }
}

void ArsenalTurretInfo::ShowItemPurchase(bool equipped, bool viewUpgrade) {
  const int32_t level = Effective(), last = Levels() - 1;
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  ShowTurretLevelOnWordMap(true);
  if (nameTxt) nameTxt->SetText(itemInSD->Name);
  if (normalUpgrade && instantUpgrade) {
    normalUpgrade->SetText(UpperCatalogue("ui_upgrade_step_by_step"));
    instantUpgrade->SetText(UpperCatalogue("ui_upgrade_all"));
  }
  // With five rows, level 2 previews row 3, while level 4 previews itself and shows a gain of 0.
  // Passing -1 asks for no preview.
  ShowBars(viewUpgrade ? std::min(level + 1, last) : -1, true);
  ShowGroup(kHidden, false);
  SetActive(upgradeAllGroup, false);
  // At level 0 the lock on the turret itself is tested before the one on its row. A lock found
  // here ends the layout, so the upgrade offer is not drawn.
  if (level == 0 && CheckLocked(itemInSD->UnlockInfo)) return ShowUnlock(itemInSD->UnlockInfo);
  const Ref<CM::UpgradeInfo> row = RowStep(level);
  if (row && CheckLocked(row->UnlockInfo)) return ShowUnlock(level > 0 ? row->UnlockInfo : itemInSD->UnlockInfo);
  ShowUpgrade(equipped);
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
  // All button groups go off before the sale check, so the early return below cannot leave buttons
  // from an earlier turret visible.
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  if (nameTxt) nameTxt->SetText(itemInSD->Name);
  // A turret not on sale shows what it is, and no way to buy it.
  if (itemInSD->Lock) return;
  ShowBuyOffer();
  SetActive(upgradePanel, false);
  ShowGroup(kHidden, false);
}

void ArsenalTurretInfo::ShowItemCurrent() {
  // With -1 ShowBars sends no gain, so zeros are sent explicitly to clear one left by a next-level
  // or last-level preview.
  ShowBars(-1, false);
  reduce.SetInfoUpgrade(0, false);
  health.SetInfoUpgrade(0, false);
}

// On the last level the minimum picks the current row again, so the gain is 0 instead of reading
// past the table.
void ArsenalTurretInfo::ShowItemNext() { ShowBars(std::min(Effective() + 1, Levels() - 1), false); }

void ArsenalTurretInfo::ShowItemMax() { ShowBars(Levels() - 1, false); }

// Sets the groups on every call, but returns true only when the mode differs from the last one, so
// a caller can tell a real switch from a repeat.
bool ArsenalTurretInfo::ShowUpgradeALl(bool active, int32_t mode) {
  if (GetPurchase()) {
    if (mode != kCurrent) {
      SetActive(byGroup, false);
      SetActive(upgradeGroup, !active);
      SetActive(upgradeAllGroup, active);
    } else {
      // In the current mode both upgrade groups follow the opposite of active: true leaves only
      // the buy group, false shows all three.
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
  // Levels start at 0, so with five rows the last level is 4 and 5 == 4 + 1 holds.
  return Levels() == Effective() + 1;
}

bool ArsenalTurretInfo::IsFinishCountDown() const {
  if (!currentItemData) return true;
  // Level 0 counts as finished whatever its time says. Otherwise the stored level is read, not the
  // effective one, and the wait is over at the exact end time.
  return currentItemData->TurretLevel == 0 || RequestResponeHandler::UtcNow() >= currentItemData->UpgradeTime;
}

int32_t ArsenalTurretInfo::StepCash(const Turret& turret, int32_t level, int32_t levels) {
  // Works from its arguments alone, not from the shown record, so the caller must pass the level
  // it wants priced.
  return ConfigDataHelper::GetTurretCashUpgrade(turret, level, levels, 1);
}

int32_t ArsenalTurretInfo::StepGold(const Turret& turret, int32_t level, int32_t levels) {
  return ConfigDataHelper::GetTurretGoldUpgrade(turret, level, levels, 1);
}

int32_t ArsenalTurretInfo::UnlockMinutes(const Ref<CM::UnlockInfo>& unlockInfo) {
  return ConfigDataHelper::GetTurretTimeUpgrade(unlockInfo);
}

void ArsenalTurretInfo::BindEquip(bool equipped) {
  if (equipped)
    SetButton<&ArsenalTurretInfo::OnNone>(kEquipped);
  else
    SetButton<&ArsenalTurretInfo::OnEquipTurret>(kEquip);
}

// ---- the model ---------------------------------------------------------------------------------

// The offline sign sits higher over a locked turret's picture.
void ArsenalTurretInfo::AimOfflineSign() {
  // Both loading methods call this first, so the model object knows the sign's place before it
  // starts. Without a record the sign stays at height 0.
  model->moveOfflineSign = true;
  model->offlineSignAt = {0, currentItemData && currentItemData->IsLock ? 150.0f : 0.0f, 0};
}

Ref<GameObject> ArsenalTurretInfo::InitTurretBundle(int32_t itemId, const Ref<Transform>& parent) {
  AimOfflineSign();
  return model->InitBundle(itemId, parent);
}

void ArsenalTurretInfo::InitTurretFromPool(int32_t itemId, const Ref<Transform>& parent, bool) {
  AimOfflineSign();
  // The unnamed flag of this method is ignored; the pool call receives true whatever the caller
  // passed.
  model->InitFromPool(itemId, parent, true);
}

void ArsenalTurretInfo::SetUpModelAccessory(const Ref<Transform>& parent) { model->SetUpModelAccessory(parent); }

void ArsenalTurretInfo::SetUpModelArsenal(const Ref<Transform>& parent, bool) { model->SetUpModelArsenal(parent); }

// ---- button actions ----------------------------------------------------------------------------

void ArsenalTurretInfo::OnEquipTurret() {
  // The callback may be empty, for instance after a cell has been told to forget its context; the
  // tap then does nothing.
  if (OnEquipment && itemInSD) OnEquipment(itemInSD->Id);
}
