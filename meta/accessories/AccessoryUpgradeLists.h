#pragma once
// The feeding screen's grids: every accessory, or one type, as toggle cells. A tap picks the
// accessory as a consumable or gives back a picked one; each cell marks whether it is picked and
// whether it is the accessory being fed. The picks themselves are the screen's: the lists only
// draw them, so a list shown late shows the picks made before.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/data/DataCells.h"

class Toggle;
class ToggleGroup;
class GridLayoutGroup;

namespace accessories {

class C_LAccessoryUpgrade;
class AccessoryUpgradeScrollViewBase;

class AccessoryUpgradeScrollViewCell : public Component {
 public:
  AccessoryInventoryScrollCellContent accessoryInventoryScrollCellContent;
  Ref<Toggle> myToggle;
  // Picked as a consumable; the accessory being fed.
  Ref<Image> selectedBG, upgradeSelectedImage;
  Ref<AccessoryCellDto> accessory;
  AccessoryUpgradeScrollViewBase* scrollView = nullptr;

  void UpdateContent(const Ref<AccessoryCellDto>& itemData);
  void InitSelectedBG(const List<Str>& consumeIds, int32_t selectedIndex);
  void OnCellValueChange(bool isOn);
  void Listen(bool on);

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }

 private:
  bool listening_ = false;
};

class AccessoryUpgradeScrollViewBase : public Component {
 public:
  AccessoryTabType type = AccessoryTabType::All;
  accessories::C_LAccessoryUpgrade* upgradeScreen = nullptr;
  Ref<GameObject> cellContainerRect, scrollBar;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<ToggleGroup> toggleGroup;
  std::vector<Ref<AccessoryUpgradeScrollViewCell>> cells;
  ArsenalHelpper::Cells ListAccessoryCellDto;
  float viewportHeight = 480;

  static Ref<AccessoryUpgradeScrollViewBase> Create(const Ref<GameObject>& parent, AccessoryTabType type,
                                                    accessories::C_LAccessoryUpgrade* screen);

  void GetListAccessory();
  void UpdateContent(const ArsenalHelpper::Cells& data);
  void UpdatePickedBG();
  // After an upgrade: the eaten cells go, the others show the new list in order.
  void ReLoadChild(const List<Str>& consumeIds);
  void ReUpdateContent();
  void ReUpdateSelected(const Str& objId);
  // The position in this list of the record whose Index in the full list is `indexTabAll`, -1
  // when none.
  int32_t GetIndexAccessoryInTab(int32_t indexTabAll) const;
  // Scrolls so that the row of `selectedIndex` (a position in this list) is the second visible.
  void UpdateScrollPositon(int32_t selectedIndex);
  float ContentPosition() const;

 protected:
  void OnEnable() override { StartCoroutine(IEInitData()); }

 private:
  Routine IEInitData();
};

}  // namespace accessories
