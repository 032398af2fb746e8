#pragma once
// The face the battle panel sees of its weapon list. The list of the player's weapons, with its
// cells and selection, belongs to the arsenal screens, a layer above the menus; they install the
// builder that puts one on the panel's object, and the panel shows the account's weapons in it and
// hears its taps. Without an installed builder the panel has no weapon list.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "engine/core/Object.h"
#include "framework/Delegate.h"

class BattleWeaponList : public Component {
 public:
  using WeaponInfoRef = Ref<Korvane::ConfigData::Models::WeaponInfo>;
  using Tap = VelmorFW::EventDriven::Delegate<void(int32_t)>;

  // A second tap on the selected entry (its position), a new selection (its position), an equip
  // (the weapon id).
  Tap OnViewWeapon, OnSelectedIndexChanged, OnEquipment;

  // One cell per weapon in list order, the entry at `selected` chosen; with `firstScroll` the list
  // also moves to it.
  virtual void Show(const List<WeaponInfoRef>& weapons, int32_t selected, bool firstScroll) = 0;
  // The weapon ids shown, in order.
  virtual std::vector<int32_t> ShownIds() const = 0;
  // The chosen entry's position, or -1.
  virtual int32_t Selected() const = 0;

  using Builder = Ref<BattleWeaponList> (*)(const Ref<GameObject>& parent);
  // Main loop only; called by the arsenal screens' registration.
  static void Install(Builder build) { builder() = build; }
  // The panel template's call: the list under `parent`, or none when nothing is installed.
  static Ref<BattleWeaponList> AddTo(const Ref<GameObject>& parent) {
    return builder() ? builder()(parent) : Ref<BattleWeaponList>();
  }

 private:
  static Builder& builder() {
    static Builder b = nullptr;
    return b;
  }
};
