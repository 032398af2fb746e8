#pragma once
// Two small widgets of the accessory and item screens: the accessory grid cell (icon, quality
// colour and badge, equipped mark, five level stars and the stars a feeding upgrade would add)
// and the level pip row with its animated next-level pip and an optional selection marker.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "services/data/DataCells.h"

class AccessoryInventoryScrollCellContent {
 public:
  std::vector<Ref<GameObject>> starYellow;
  std::vector<Ref<Image>> starGray;
  std::vector<Color> backgroundColor;
  std::vector<Ref<UiSprite>> qualityIcon;
  Ref<Image> backgroundImg, itemIcon, qualityImg, equipedImg;
  std::vector<Ref<Image>> star, starGreen, starBlack;
  bool equiped = false;
  int32_t itemLevel = 0;
  Ref<AccessoryCellDto> currentItemData;

  void UpdateContent(const Ref<AccessoryCellDto>& data);
  // nextLevel 0: one level above the current one.
  void ShowLevelUpgrade(int32_t nextLevel);
  void ShowCellColorAndQualityIcon(const AccessoryCellDto& itemData);
  void ShowLevelItem(int32_t level);
};

class AccessoryLevel : public Component {
 public:
  int32_t AccessoryType = 0;
  std::vector<Ref<Image>> levels;
  std::vector<Ref<Image>> selects;
  std::vector<Color> stateColors;
  Ref<GameObject> Checkmark;
  int32_t accessoryLevel = 0;
  int32_t selectLevel = 0;
  bool isLocked = false;

  void SetMaxLevel(int32_t level);
  void EnableLevel(int32_t level, bool forceUpdate, bool isSuggest, bool locked);
  void EnableEffect(bool enable);
  void SelectLevel(int32_t level);

 private:
  Color Reached() const;
};
