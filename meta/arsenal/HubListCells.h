#pragma once
// The older hub's turret and supporter cells: the item's name and level, its selection mark and,
// for a turret, its equipped mark, an equip button on an owned turret not equipped and an unlock
// button on a locked one. A tap selects a cell; a tap on the selected one opens the item's screen.
// A ticket cell holds the ticket's buy panel instead; a tap selects it and its buy buttons buy.
#include <cstdint>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/arsenal/ListViews.h"
#include "meta/arsenal/TicketCellPanel.h"
#include "meta/arsenal/TurretCellPanel.h"
#include "meta/preview/CellRecords.h"
#include "meta/preview/UnlockCountdown.h"

class ArsenalTurretCell : public TurretScrollViewCell {
 public:
  // An inactive cell object under `parent` for a list view to copy.
  static Ref<GameObject> Template(const Ref<GameObject>& parent);

  Ref<Text> nameTxt, levelTxt;
  Ref<GameObject> equippedObj, selectedObj, lockObj;
  Ref<Button> button, unlockButton, equipButton;
  // The turret's information panel with its buy, equip and upgrade buttons (absent without the
  // items room), and the cell's 3D group with the model's place.
  Ref<TurretCellPanel> arsenalInfo;
  Ref<GameObject> groupRender, weaponRoot;

  void UpdateContent(const Ref<TurretCellDto>& record) override;
  void OnPressedCell();
  // The tap is counted by the analytics with the turret's name.
  void TurretClicked();
  // A waiting upgrade counts down on the panel; at its end the list reloads.
  void CountDown();
  void NoCountDown();
  void CountDownSuccess();
  // A locked turret: with the player's level reached, the list moves to the first turret it waits
  // for; below it, the level shop is offered.
  void OnUnlockItem();
  void OnEquip();
  const Ref<TurretCellDto>& Record() const { return record_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<TurretCellDto> record_;
  item_screen::UnlockCountdown unlock_;
};

class ArsenalSupporterCell : public SupporterScrollViewCell {
 public:
  static Ref<GameObject> Template(const Ref<GameObject>& parent);

  Ref<Text> nameTxt, levelTxt;
  Ref<GameObject> selectedObj;
  Ref<Button> button;

  void UpdateContent(const Ref<SupporterCellDto>& record) override;
  void OnPressedCell();
  const Ref<SupporterCellDto>& Record() const { return record_; }

 protected:
  void Awake() override;

 private:
  Ref<SupporterCellDto> record_;
};

class ArsenalTicketCell : public TicketScrollViewCell {
 public:
  static Ref<GameObject> Template(const Ref<GameObject>& parent);

  Ref<GameObject> selectedObj;
  Ref<Button> button;
  Ref<TicketCellPanel> panel;

  void UpdateContent(const Ref<BoosterCellDto>& record) override;
  void OnPressedCell();
  void OnPurchase(int32_t ticketId, bool byCash);
  const Ref<BoosterCellDto>& Record() const { return record_; }

 protected:
  void Awake() override;

 private:
  Ref<BoosterCellDto> record_;
};
