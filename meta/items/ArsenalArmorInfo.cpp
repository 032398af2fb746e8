/*
 * Lays out the panel of one armour from its catalogue entry and the player's record. Show stores
 * both and picks the view, owned or buy layout; the owned layout in turn ends in either the unlock
 * or the upgrade part. The layouts read the stored pair without checking it again, so it must be
 * set before one of them is called directly. Stored levels are zero-based indexes into the
 * armour's upgrade rows, which supply the bar values and the unlock conditions.
 */
#include "meta/items/ArsenalArmorInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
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

}  // namespace

// ---- records -----------------------------------------------------------------------------------

int32_t ArsenalArmorInfo::Levels() const {
  // Counts 0 without an armour or without upgrade rows. Row and RowStep rely on this: their range
  // check then rejects every level before the list is touched.
  return itemInSD && itemInSD->ArmorUpgradeInfos ? static_cast<int32_t>(itemInSD->ArmorUpgradeInfos->size()) : 0;
}

// The protection values at a zero-based level. Gives null outside the rows or for an empty row, so
// callers test the result instead of the level.
Ref<CM::ArmorAttribute> ArsenalArmorInfo::Row(int32_t level) const {
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::ArmorUpgradeInfo>& row = (*itemInSD->ArmorUpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->ArmorAttribute : nullptr;
}

// The upgrade step kept in the row of `level`, with the same null results as Row.
Ref<CM::UpgradeInfo> ArsenalArmorInfo::RowStep(int32_t level) const {
  if (level < 0 || level >= Levels()) return nullptr;
  const Ref<CM::ArmorUpgradeInfo>& row = (*itemInSD->ArmorUpgradeInfos)[static_cast<size_t>(level)];
  return row ? row->UpgradeInfo : nullptr;
}

// ---- layouts -----------------------------------------------------------------------------------

void ArsenalArmorInfo::Show(const Ref<ArmorCellDto>& itemData, const Armor& armor, bool isView) {
  currentItemData = itemData;
  itemInSD = armor;
  // The fields are already replaced here, but the controls keep what they showed before.
  if (!itemInSD || !currentItemData) return;
  // Viewing is tested before ownership, so another player's armour gets no buy layout even when
  // its record is not marked as purchased.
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

// Reuses the owned layout for its name and bars. The groups are hidden afterwards because that
// layout may have switched them on.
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
  // With five rows `last` is 4: stored level 2 compares rows 2, 3 and 4. At level 4 the next row
  // is row 4 again, so the shown gain is 0. Without rows `last` is -1; the inner max keeps the
  // clamp's bounds in order, Row(0) is null and the bars stay as they were.
  const int32_t last = Levels() - 1;
  const int32_t level = owned && currentItemData ? std::clamp(currentItemData->ArmorLevel, 0, std::max(0, last)) : 0;
  const Ref<CM::ArmorAttribute> cur = Row(level), next = Row(std::min(level + 1, last)), top = Row(last);
  if (!cur || !top) return;
  struct Bar {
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
  // The member pointers let one loop serve the seven bars. With the fallback, a value of 30 whose
  // last row holds 0 is drawn as 30 against 30; the bars without it are drawn against 0.
  for (Bar& b : bars) {
    const int32_t value = (*cur).*b.value, topValue = (*top).*b.value;
    b.row.SetInfo(F(value), F(b.ownFallback && topValue == 0 ? value : topValue), kBarScale, false, false);
    b.row.EndableAbility(F(value));
    // The gain is the difference to the next row, not the next value: 30 now and 45 next passes
    // 15. The buy layout passes no gain.
    if (owned && next) b.row.SetInfoUpgrade(F((*next).*b.value - value), false);
  }
}

// Needs both the armour and its record, which Show has checked. The button groups are switched off
// first, so that what a previous armour left visible does not remain beside the part chosen at the
// end.
void ArsenalArmorInfo::ShowItemPurchase(bool equipped) {
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  ShowName();
  ShowBars(true);
  ShowGroup(kNotOwned, false);
  SetActive(upgradeAllGroup, false);
  const int32_t level = currentItemData->ArmorLevel;
  // At level 0 the armour's own unlock condition comes first, and a locked armour returns before
  // the upgrade part is laid out.
  if (level == 0 && CheckArmorLocked(itemInSD->UnlockInfo)) return ShowUnlock(itemInSD->UnlockInfo);
  const Ref<CM::UpgradeInfo> row = RowStep(level);
  if (row && CheckArmorLocked(row->UnlockInfo)) return ShowUnlock(level > 0 ? row->UnlockInfo : itemInSD->UnlockInfo);
  ShowUpgrade(equipped);
}

void ArsenalArmorInfo::ShowItemNotPurchase() {
  ShowBars(false);
  LockInfo.EnableBorder(true);
  upgradeInfo.EnableBorder(false);
  // Empties the level bar, which may still show the level of an armour displayed earlier.
  upgradeInfo.SetInfo(0, 1, 1, false, false);
  for (const Ref<GameObject>& g : buttonGroup) SetActive(g, false);
  ShowName();
  ShowBuyOffer();
  // Has to follow the loop above, which switches the button groups off.
  ShowGroup(kNotOwned, true);
}

// ---- questions ---------------------------------------------------------------------------------

bool ArsenalArmorInfo::GetMaxUpgrade() const { return !currentItemData || currentItemData->ArmorLevel >= Levels() - 1; }

// Answers false for an armour that is not owned, whatever its unlock condition. Level 0 is judged
// by the armour's own condition, higher levels by the condition in the row of the stored level; a
// missing row counts as open.
bool ArsenalArmorInfo::CheckArmorLocked() const {
  if (!currentItemData || !currentItemData->IsPurchase || !itemInSD) return false;
  const int32_t level = currentItemData->ArmorLevel;
  if (level == 0) return CheckArmorLocked(itemInSD->UnlockInfo);
  const Ref<CM::UpgradeInfo> row = RowStep(level);
  return row && CheckArmorLocked(row->UnlockInfo);
}

int32_t ArsenalArmorInfo::StepCash(const Armor& armor, int32_t level, int32_t levels) {
  return ConfigDataHelper::GetArmorCashUpgrade(armor, level, levels, 1);
}

int32_t ArsenalArmorInfo::StepGold(const Armor& armor, int32_t level, int32_t levels) {
  return ConfigDataHelper::GetArmorGoldUpgrade(armor, level, levels, 1);
}

int32_t ArsenalArmorInfo::UnlockMinutes(const Ref<CM::UnlockInfo>& unlockInfo) {
  return ConfigDataHelper::GetArmorTimeUpgrade(unlockInfo);
}

// The equip button equips also when shown as equipped.
void ArsenalArmorInfo::BindEquip(bool equipped) {
  SetButton<&ArsenalArmorInfo::OnEquipArmor>(equipped ? kEquipped : kEquip);
}

// ---- button actions ----------------------------------------------------------------------------

void ArsenalArmorInfo::OnEquipArmor() {
  // Only reports the armour's id to the owner; the record's state is not changed here.
  if (OnEquipment && itemInSD) OnEquipment(itemInSD->Id);
}
