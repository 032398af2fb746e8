/*
 * Draws one accessory record on a grid cell, and one level as a row of pip images. UpdateContent
 * stores the record and then draws icon, equipped mark, quality and stars from it;
 * ShowLevelUpgrade reads the stored record, so it does nothing before that. In the pip row
 * EnableLevel stores level and lock, which EnableEffect and SelectLevel read, so it has to run
 * first. Image lists may be shorter than the levels drawn: missing entries are skipped.
 */
#include "meta/arsenal/AccessoryCells.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Render.h"
#include "meta/preview/ArsenalHelpper.h"
#include "ui/shell/Pictures.h"

namespace {
void Show(const Ref<Image>& image, bool active) {
  if (image) image->GetGameObject()->SetActive(active);
}
}  // namespace

// ---- the grid cell

void AccessoryInventoryScrollCellContent::UpdateContent(const Ref<AccessoryCellDto>& data) {
  if (!data) return;
  currentItemData = data;
  // Without a picture for the record the previous icon stays.
  if (std::shared_ptr<Sprite> icon = ArsenalHelpper::GetAccessoryIconById(data); icon && itemIcon)
    itemIcon->sprite = PictureOf(icon);
  Show(equipedImg, data->WeaponsUsing != 0);
  ShowCellColorAndQualityIcon(*data);
  ShowLevelItem(data->Level);
}

void AccessoryInventoryScrollCellContent::ShowCellColorAndQualityIcon(const AccessoryCellDto& itemData) {
  if (!itemData.AccessoryDetail) return;
  int32_t q = static_cast<int32_t>(itemData.AccessoryDetail->Quality);
  // Quality is a zero-based index into both lists; outside 0 to 3 the cell keeps the colour and
  // badge it had.
  if (q < 0 || q > 3) return;
  if (backgroundImg && static_cast<size_t>(q) < backgroundColor.size()) backgroundImg->color = backgroundColor[q];
  if (qualityImg && static_cast<size_t>(q) < qualityIcon.size()) qualityImg->sprite = qualityIcon[q];
}

// Yellow stars stay on and grey ones mark what is missing: level 3 turns on grey stars 3 and 4,
// level 5 or more none.
void AccessoryInventoryScrollCellContent::ShowLevelItem(int32_t level) {
  if (starGray.empty() || starYellow.empty()) return;
  int32_t lit = std::min(level, 5);
  for (int32_t i = 0; i < 5; ++i) {
    if (static_cast<size_t>(i) < starYellow.size() && starYellow[i]) starYellow[i]->SetActive(true);
    if (static_cast<size_t>(i) < starGray.size()) Show(starGray[i], i >= lit);
  }
}

// Green stars mark the levels gained, black ones those beyond them: level 2 with nextLevel 4 shows
// green 2 and 3 and black 4.
void AccessoryInventoryScrollCellContent::ShowLevelUpgrade(int32_t nextLevel) {
  if (!currentItemData) return;
  int32_t l = currentItemData->Level;
  int32_t t = nextLevel != 0 ? nextLevel : l + 1;
  for (int32_t i = 0; i < 5; ++i) {
    if (static_cast<size_t>(i) < starGreen.size()) Show(starGreen[i], l <= i && i < t);
    if (static_cast<size_t>(i) < starBlack.size()) Show(starBlack[i], i >= t);
    if (static_cast<size_t>(i) < star.size()) Show(star[i], true);
  }
}

// ---- the pip row

void AccessoryLevel::SetMaxLevel(int32_t level) {
  // The slot around the pip is switched, so the pip's own enabled state, which EnableLevel sets,
  // is left alone.
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i])
      if (Ref<Transform> slot = levels[i]->GetTransform()->Parent())
        slot->GetGameObject()->SetActive(static_cast<int32_t>(i) < level);
}

Color AccessoryLevel::Reached() const {
  if (stateColors.empty()) return Color(1, 0.68f, 0.07f, 1);
  // A row with one colour shows it locked or not.
  if (isLocked && stateColors.size() > 1) return stateColors[1];
  return stateColors[0];
}

void AccessoryLevel::EnableLevel(int32_t level, bool forceUpdate, bool, bool locked) {
  accessoryLevel = level;
  isLocked = locked;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i]) continue;
    bool reached = static_cast<int32_t>(i) < level;
    levels[i]->SetEnabled(reached);
    if (reached && !stateColors.empty()) levels[i]->color = Reached();
  }
  // Runs after the loop, because it switches on the pip just past the level, which the loop has
  // disabled.
  if (Checkmark && (Checkmark->ActiveInHierarchy() || forceUpdate)) EnableEffect(true);
}

void AccessoryLevel::EnableEffect(bool enable) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i]) continue;
    levels[i]->color = Reached();
    bool next = static_cast<int32_t>(i) == accessoryLevel && enable && !isLocked;
    if (Ref<Animator> animator = levels[i]->GetComponent<Animator>()) animator->SetEnabled(next);
    if (static_cast<int32_t>(i) == accessoryLevel) levels[i]->SetEnabled(next);
  }
}

void AccessoryLevel::SelectLevel(int32_t level) {
  if (selects.empty()) return;
  selectLevel = level;
  for (size_t i = 0; i < selects.size(); ++i) {
    if (!selects[i]) continue;
    bool chosen = static_cast<int32_t>(i) == level;
    selects[i]->SetEnabled(chosen);
    if (chosen) selects[i]->color = isLocked ? Color::White() : Color(1, 0, 0, 1);
  }
}
