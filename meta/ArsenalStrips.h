#pragma once
// The new arsenal hub's weapon strips: one horizontal row of cells under the 3D preview per weapon
// tab (machine guns, rocket launchers, VIP guns), one cell per record of the hub's list, in the
// hub's order (the strip never sorts or filters). Each cell is a toggle of one group with a
// selection background and a content block (name, level stars, buy buttons). Selecting a cell
// fills the right panel; the cells' buy buttons call the handler the hub installs. Cells are made
// by the first fill and reused by every refresh; a cell redraws only when its record differs.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiEvent.h"
#include "meta/CellRecords.h"

class C_LArsenal_New;
class ArsenalRigthPanelnfo;
class WeaponScrollViewNew;

namespace arsenal_strip {
namespace CM = ::Korvane::ConfigData::Models;
}  // namespace arsenal_strip

class ArsenalWeaponScrollCellContent : public Component {
 public:
  using Weapon = Ref<arsenal_strip::CM::Weapon>;

  std::array<Ref<GameObject>, 5> starYellow;
  std::array<Ref<Image>, 5> starGray;
  Ref<Text> itemName;
  Ref<Image> equipedBg;
  bool equiped = false;
  bool isLocked = false;
  int32_t itemLevel = 0;
  Ref<GameObject> lockBG;
  Ref<Button> goldButton, cashButton;
  Ref<Text> goldPrice, cashPrice;
  Ref<GameObject> BuyGroup, EquipedObj;
  Ref<WeaponCellDto> currentItemData;

  void UpdateContent(const Ref<WeaponCellDto>& record, const Weapon& weapon);
  // The gold button calls handler(id, false), the cash button handler(id, true).
  void SetButtonEvent(UiCall<int32_t, bool> handler);
  void GoldClicked();
  void CashClicked();

 private:
  UiCall<int32_t, bool> buy_;
};

class WeaponScrollViewCellNew : public Component {
 public:
  using Weapon = ArsenalWeaponScrollCellContent::Weapon;

  Ref<ArsenalWeaponScrollCellContent> arsenalWeaponScrollCellContent;
  Ref<Toggle> myToggle;
  Ref<Image> selectedBG;
  int32_t myIndex = 0;
  Weapon weapon;
  Ref<GameObject> cellContainer;
  Ref<WeaponCellDto> currentItemData;
  Ref<WeaponScrollViewNew> scrollView;

  // Redraws the cell when the record differs from its own copy (see Differs).
  void UpdateContent(const Ref<WeaponCellDto>& record);
  // Whether a record would redraw the cell: another item or state, a changed level or lock, or a
  // reloaded part-level or upgrade-time list (compared by identity).
  bool Differs(const WeaponCellDto& record) const;
  void InitSelectedBG(int32_t index);
  void ActiveSelectedBG(bool enable);
  void OnCellValueChange(bool isOn);
  const Weapon& GetWeapon() const { return weapon; }
  const Ref<WeaponCellDto>& GetWeaponCellDto() const { return currentItemData; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The machine-gun strip; the launcher and VIP strips differ in their records and first choice.
class WeaponScrollViewNew : public Component {
 public:
  using Weapon = WeaponScrollViewCellNew::Weapon;

  Ref<C_LArsenal_New> C_LArsenal;
  Ref<ArsenalRigthPanelnfo> arsenalRigthPanelInfo;
  Ref<GameObject> cellContainerRect;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<GameObject> scrollParent;
  Ref<GameObject> cellElement;
  std::vector<Ref<Toggle>> listToggle;
  int32_t selectedIndex = 0;
  int32_t currentItemIndex = 0;
  int32_t lastIndex = 0;
  // Set until the first fill's selection has settled, so a requested weapon is chosen on opening.
  bool firstUpdate = true;
  UiCall<int32_t, bool> HandleBuyWeapon;
  std::vector<Ref<WeaponScrollViewCellNew>> cells;
  List<Ref<WeaponCellDto>> ListWeaponCellDto;

  virtual void InitData();
  virtual void ReUpdateContent();
  void UpdateSelectedIndexAfterPurchase();
  void UpdateScrollPositon(int32_t index);
  void SetScrollRectSetting();
  void UpdateSelectedIndex(int32_t index);
  // Whether a selection of this weapon loads the panel (and the model) again: while the hub
  // switches tabs, or when another weapon was selected.
  bool CheckReClickCell(const Weapon& weaponClicked) const;
  void ShowWeaponRigthPanelInfo(const Ref<WeaponCellDto>& record, const Weapon& weapon);

 protected:
  void OnEnable() override;
  // The tab's records on the hub, and the weapon ids of the tab the hub's requested id must be in.
  virtual List<Ref<WeaponCellDto>> Records() const;
  virtual List<int32_t> TabIds() const;
  // Whether the requested weapon may be chosen only on the first fill (the machine guns).
  virtual bool RequestOnFirstFillOnly() const { return true; }
  // Shows the records' changes: the equipped cell before and after, then the selection.
  void RefreshShown(bool withLastIndex);
  void Fill();
  void Reselect(int32_t position);
  int32_t EquippedPosition(const List<Ref<WeaponCellDto>>& records) const;
  void UpdateCellAt(int32_t position);

 private:
  Routine InitLater();
  Routine EndFirstUpdate();
};

class RocketLauncherScrollView : public WeaponScrollViewNew {
 protected:
  List<Ref<WeaponCellDto>> Records() const override;
  List<int32_t> TabIds() const override;
  bool RequestOnFirstFillOnly() const override { return false; }
};

class VipGunScrollView : public WeaponScrollViewNew {
 protected:
  List<Ref<WeaponCellDto>> Records() const override;
  List<int32_t> TabIds() const override;
  bool RequestOnFirstFillOnly() const override { return false; }
};

struct ArsenalStrips {
  // The strip of that kind under `list` (the hub's tab element), with its cell template.
  template <class S>
  static Ref<S> Create(const Ref<GameObject>& list);
  static void Build(const Ref<GameObject>& list, const Ref<WeaponScrollViewNew>& strip);
};

template <class S>
Ref<S> ArsenalStrips::Create(const Ref<GameObject>& list) {
  Ref<S> strip = list->AddComponent<S>();
  Build(list, strip);
  return strip;
}
