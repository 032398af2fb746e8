#pragma once
// The battle panel's weapon list, served by the arsenal: its weapon scroll view with one cell per
// weapon of the player (name, equipped mark, selection mark, and an equip button on the others).
// A tap selects a cell; a tap on the selected one opens the weapon; the equip button equips it.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/arsenal/ListViews.h"
#include "meta/preview/CellRecords.h"
#include "ui/screens/hub/BattleWeapons.h"

// A weapon list's cell: the weapon's name, selection mark, equipped mark and, on an owned weapon
// not equipped, an equip button. The battle panel and the arsenal hub's weapon tabs list by it.
class BattleWeaponCell : public WeaponScrollViewCell {
 public:
  // An inactive cell object under `parent` for a list view to copy.
  static Ref<GameObject> Template(const Ref<GameObject>& parent);

  Ref<Text> nameTxt;
  Ref<GameObject> equippedObj, selectedObj;
  Ref<Button> pressButton, equipButton;

  void UpdateContent(const Ref<WeaponCellDto>& record) override;
  void OnPress();
  void OnEquip();
  const Ref<WeaponCellDto>& Record() const { return record_; }

 protected:
  void Awake() override;

 private:
  Ref<WeaponCellDto> record_;
};

class ArsenalBattleWeaponList : public BattleWeaponList {
 public:
  Ref<WeaponScrollView> scrollView_Weapon;
  std::shared_ptr<WeaponScrollViewContext> contextWeapon = std::make_shared<WeaponScrollViewContext>();
  List<Ref<WeaponCellDto>> cellWeaponData;

  ArsenalBattleWeaponList() = default;
  // A copy gets a context of its own, so two panels never share a selection.
  ArsenalBattleWeaponList(const ArsenalBattleWeaponList& other)
      : BattleWeaponList(other), scrollView_Weapon(other.scrollView_Weapon) {}

  void Show(const List<WeaponInfoRef>& weapons, int32_t selected, bool firstScroll) override;
  std::vector<int32_t> ShownIds() const override;
  int32_t Selected() const override { return contextWeapon ? contextWeapon->selectedIndex : -1; }

  void ViewWeapon(int32_t index);
  void SelectionChanged(int32_t index);
  void Equip(int32_t weaponId);

 protected:
  // The context's handlers are bound to this list and the panel's to the panel: both go with it.
  void OnDestroy() override;
};

struct BattleWeapons {
  // Installs the list on the battle panel's template.
  static void Register();
};
