#pragma once
// The new arsenal hub's item strips: one horizontal row of cells under the 3D preview per tab
// (machine guns, rocket launchers, VIP guns, turrets, supporters, tickets), one cell per record of
// the hub's list, in the hub's order (a strip never sorts or filters). Each cell is a toggle of one
// group with a selection background and a content block (name, level stars, buy buttons).
// Selecting a cell fills the right panel; the cells' buy buttons call the handler the hub
// installs. Cells are made by the first fill and reused by every refresh; a cell redraws only when
// its record differs.
//
// `ArsenalStripBase` and `ArsenalStripCell` hold what does not depend on the record type (the
// fill, the reselection, the container's width and scroll position, the selection background);
// each kind adds its records, its cells and the few hooks that read them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiEvent.h"
#include "meta/preview/CellRecords.h"
#include "services/data/DataCells.h"

class C_LArsenal_New;
class Sprite;
class ArsenalRigthPanelnfo;
class ArsenalStripBase;
class WeaponScrollViewNew;
class TurretScrollViewNew;
class SupporterScrollViewNew;
class TicketScrollViewNew;

namespace arsenal_strip {
namespace CM = ::Korvane::ConfigData::Models;
}  // namespace arsenal_strip

// ---- content blocks --------------------------------------------------------------------------------

class ArsenalWeaponScrollCellContent : public Component {
 public:
  using Weapon = Ref<arsenal_strip::CM::Weapon>;

  std::array<Ref<GameObject>, 5> starYellow;
  std::array<Ref<Image>, 5> starGray;
  Ref<Text> itemName;
  Ref<Image> itemIcon;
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

 protected:
  // The shown item's name, lock, stars (the first `yellow` shown, grey covers from `greyFrom` on),
  // ownership, equipped marks and prices.
  struct Shown {
    std::string name;
    bool locked = false, owned = false, equipped = false;
    int32_t yellow = 0, greyFrom = 0;
    // The prices shown, and whether the item is sold in each currency at all.
    int64_t gold = 0, cash = 0;
    bool byGold = false, byCash = false;
  };
  void Draw(const Shown& shown);
  // The id the buy buttons hand over (0 before any record).
  virtual int32_t ShownId() const { return currentItemData ? currentItemData->ID : 0; }

 private:
  UiCall<int32_t, bool> buy_;
};

// A turret drawn like a weapon: the lock from the record, stars over the upgrade steps past the first.
class ArsenalTurretScrollCellContent : public ArsenalWeaponScrollCellContent {
 public:
  using Turret = Ref<arsenal_strip::CM::Turret>;
  Ref<TurretCellDto> currentTurret;

  void UpdateContent(const Ref<TurretCellDto>& record, const Turret& turret);

 protected:
  int32_t ShownId() const override { return currentTurret ? currentTurret->ID : 0; }
};

// A supporter: its catalogue name and level stars; it has no buy buttons.
class ArsenalSupporterScrollCellContent : public Component {
 public:
  using Supporter = Ref<arsenal_strip::CM::Supporter>;

  std::array<Ref<GameObject>, 5> starYellow;
  std::array<Ref<Image>, 5> starGray;
  Ref<Text> itemName;
  Ref<Image> itemIcon;
  Ref<Button> UpgradeButton;
  int32_t itemLevel = 0;
  Ref<SupporterCellDto> currentItemData;

  void UpdateContent(const Ref<SupporterCellDto>& record, const Supporter& supporter);
  // The picture of a supporter at a level: an army support's first three levels show the picture
  // six ids on.
  static std::shared_ptr<Sprite> IconOf(const arsenal_strip::CM::Supporter& supporter, int32_t level);
};

// A ticket: its name with the rate, and a pack of five at the price entry of the player's level.
class ArsenalBoosterScrollCellContent : public Component {
 public:
  using Ticket = Ref<arsenal_strip::CM::Ticket>;

  Ref<Text> itemName;
  // The holder of the ticket's icon object, which the asset manager builds under it; the icon
  // object's first picture, and the rate its label reads (the configuration's without one).
  Ref<Image> itemIcon;
  Ref<Image> ticketIcon;
  Ref<Button> goldButton, cashButton;
  Ref<Text> goldPrice, cashPrice;
  std::string ticketRate;
  Ref<BoosterCellDto> currentItemData;

  void UpdateContent(const Ref<BoosterCellDto>& record, const Ticket& ticket);
  // The gold button calls handler(id, false, 5, true), the cash button handler(id, true, 5, true).
  void SetButtonEvent(UiCall<int32_t, bool, int32_t, bool> handler);
  void GoldClicked();
  void CashClicked();

 private:
  UiCall<int32_t, bool, int32_t, bool> buy_;
};

// ---- shared strip and cell -------------------------------------------------------------------------

class ArsenalStripCell : public Component {
 public:
  Ref<Toggle> myToggle;
  Ref<Image> selectedBG;
  int32_t myIndex = 0;
  Ref<GameObject> cellContainer;

  // The background on exactly when the cell is the strip's selection; its toggle joins the strip's.
  void InitSelectedBG(int32_t index);
  void ActiveSelectedBG(bool enable);
  virtual void OnCellValueChange(bool isOn) = 0;
  // The toggle's listener.
  void ToggleChanged(bool isOn) { OnCellValueChange(isOn); }

 protected:
  virtual ArsenalStripBase* Strip() const = 0;
  // Takes the container, its toggle group and the owning strip from the cell's parent.
  template <class S>
  void InitValue(Ref<S>& strip);
  void OnEnable() override;
  void OnDisable() override;
};

class ArsenalStripBase : public Component {
 public:
  Ref<C_LArsenal_New> C_LArsenal;
  Ref<ArsenalRigthPanelnfo> arsenalRigthPanelInfo;
  Ref<GameObject> cellContainerRect;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<GameObject> scrollParent;
  Ref<GameObject> cellElement;
  Ref<GameObject> cellBaseRect;
  std::vector<Ref<Toggle>> listToggle;
  int32_t selectedIndex = 0;
  int32_t currentItemIndex = 0;
  int32_t lastIndex = 0;
  // Set until the first fill's selection has settled, so a requested item is chosen on opening.
  bool firstUpdate = true;

  virtual void InitData() = 0;
  virtual void ReUpdateContent() = 0;
  // Switches the selection to the equipped record (turned on by a purchase or an equip).
  virtual void UpdateSelectedIndexAfterPurchase();
  virtual void UpdateScrollPositon(int32_t index);
  virtual void SetScrollRectSetting();
  virtual void UpdateSelectedIndex(int32_t index);
  // The position of the first toggle that is on, else `selectedIndex`.
  int32_t GetCurrentSelectedIndex() const;

 protected:
  void OnEnable() override;
  // ---- the kind's hooks
  virtual int32_t RecordCount() const = 0;
  // The cell at a position (none past the cells made).
  virtual ArsenalStripCell* CellAt(int32_t position) const = 0;
  // Keeps the cell made for record `position` and draws it.
  virtual void AddCell(const Ref<GameObject>& made, int32_t position) = 0;
  // Lets go of the cells kept by AddCell (their objects are being destroyed).
  virtual void ForgetCells() = 0;
  // The position of the equipped record, -1 for none (kinds with nothing to equip).
  virtual int32_t EquippedPosition() const { return -1; }
  // Takes the hub's records again.
  virtual void TakeRecords() = 0;
  // Redraws the cell at a position from its record and shows that record on the panel.
  virtual void UpdateCellAt(int32_t position) = 0;

  // First fill: one cell per record, the selection switched on. Otherwise a refresh that reselects
  // `refreshPosition`.
  void Fill(int32_t refreshPosition);
  // Makes one cell per record under the container, in place of the cells it held; the cells'
  // toggles join `listToggle`.
  void MakeCells();
  // The first selection of InitData (a position not found is 0).
  void SelectFirst(int32_t position);
  // Switches the selection to `position` and runs its cell's selection.
  void Reselect(int32_t position, bool scroll = true);
  void RunSelection(int32_t position);
  // The equipped record's cell before and after the records are taken again, then the selection.
  void RefreshShown(bool withLastIndex);
  // The selection only, after the records are taken again.
  void RefreshSelected();

 private:
  Routine InitLater();
  Routine EndFirstUpdate();
};

// ---- weapons ---------------------------------------------------------------------------------------

class WeaponScrollViewCellNew : public ArsenalStripCell {
 public:
  using Weapon = ArsenalWeaponScrollCellContent::Weapon;

  Ref<ArsenalWeaponScrollCellContent> arsenalWeaponScrollCellContent;
  Weapon weapon;
  Ref<WeaponCellDto> currentItemData;
  Ref<WeaponScrollViewNew> scrollView;

  // Redraws the cell when the record differs from its own copy (see Differs).
  void UpdateContent(const Ref<WeaponCellDto>& record);
  // Whether a record would redraw the cell: another item or state, a changed level or lock, or a
  // reloaded part-level or upgrade-time list (compared by identity).
  bool Differs(const WeaponCellDto& record) const;
  void OnCellValueChange(bool isOn) override;
  const Weapon& GetWeapon() const { return weapon; }
  const Ref<WeaponCellDto>& GetWeaponCellDto() const { return currentItemData; }

 protected:
  ArsenalStripBase* Strip() const override;
};

// The machine-gun strip; the launcher and VIP strips differ in their records and first choice.
class WeaponScrollViewNew : public ArsenalStripBase {
 public:
  using Weapon = WeaponScrollViewCellNew::Weapon;

  UiCall<int32_t, bool> HandleBuyWeapon;
  std::vector<Ref<WeaponScrollViewCellNew>> cells;
  List<Ref<WeaponCellDto>> ListWeaponCellDto;

  void InitData() override;
  void ReUpdateContent() override;
  // Whether a selection of this weapon loads the panel (and the model) again: while the hub
  // switches tabs, or when another weapon was selected.
  bool CheckReClickCell(const Weapon& weaponClicked) const;
  void ShowWeaponRigthPanelInfo(const Ref<WeaponCellDto>& record, const Weapon& weapon);
  void ShowBuyAmmoButton(const Ref<WeaponCellDto>& record, const Weapon& weapon);
  void SetUnlockAccessoryUI(int32_t weaponLevel);
  // Every cell drawn again from the record it holds, at the prices of now.
  void RedrawPrices();

 protected:
  // The tab's records on the hub, and the weapon ids of the tab the hub's requested id must be in.
  virtual List<Ref<WeaponCellDto>> Records() const;
  virtual List<int32_t> TabIds() const;
  // Whether the requested weapon may be chosen only on the first fill (the machine guns).
  virtual bool RequestOnFirstFillOnly() const { return true; }
  // Whether a refresh remembers the equipped position before it (the machine guns).
  virtual bool RefreshWithLastIndex() const { return true; }

  int32_t RecordCount() const override;
  ArsenalStripCell* CellAt(int32_t position) const override;
  void AddCell(const Ref<GameObject>& made, int32_t position) override;
  void ForgetCells() override { cells.clear(); }
  int32_t EquippedPosition() const override;
  void TakeRecords() override { ListWeaponCellDto = Records(); }
  void UpdateCellAt(int32_t position) override;
};

class RocketLauncherScrollView : public WeaponScrollViewNew {
 protected:
  List<Ref<WeaponCellDto>> Records() const override;
  List<int32_t> TabIds() const override;
  bool RequestOnFirstFillOnly() const override { return false; }
  bool RefreshWithLastIndex() const override { return false; }
};

class VipGunScrollView : public WeaponScrollViewNew {
 protected:
  List<Ref<WeaponCellDto>> Records() const override;
  List<int32_t> TabIds() const override;
  bool RequestOnFirstFillOnly() const override { return false; }
  bool RefreshWithLastIndex() const override { return false; }
};

// ---- turrets ---------------------------------------------------------------------------------------

class TurretScrollViewCellNew : public ArsenalStripCell {
 public:
  using Turret = ArsenalTurretScrollCellContent::Turret;

  Ref<ArsenalTurretScrollCellContent> arsenalTurretScrollCellContent;
  Turret turret;
  Ref<TurretCellDto> currentItemData;
  Ref<TurretScrollViewNew> scrollView;

  void UpdateContent(const Ref<TurretCellDto>& record);
  // Whether `other` would redraw a cell showing `item`: no item, another id, ownership, level or
  // state, a changed lock countdown, or another upgrade time.
  static bool CompareWeaponCellDto(const Ref<TurretCellDto>& item, const TurretCellDto& other);
  void OnCellValueChange(bool isOn) override;
  const Turret& GetTurret() const { return turret; }
  const Ref<TurretCellDto>& GetTurretCellDto() const { return currentItemData; }

 protected:
  ArsenalStripBase* Strip() const override;
};

class TurretScrollViewNew : public ArsenalStripBase {
 public:
  using Turret = TurretScrollViewCellNew::Turret;

  UiCall<int32_t, bool> HandleBuyTurret;
  std::vector<Ref<TurretScrollViewCellNew>> cells;
  List<Ref<TurretCellDto>> ListTurretCellDto;

  void InitData() override;
  void ReUpdateContent() override { RefreshShown(false); }
  bool CheckReClickCell(const Turret& turret) const;
  void ShowTurretRigthPanelInfo(const Ref<TurretCellDto>& record, const Turret& turret);

 protected:
  int32_t RecordCount() const override;
  ArsenalStripCell* CellAt(int32_t position) const override;
  void AddCell(const Ref<GameObject>& made, int32_t position) override;
  void ForgetCells() override { cells.clear(); }
  int32_t EquippedPosition() const override;
  void TakeRecords() override;
  void UpdateCellAt(int32_t position) override;
};

// ---- supporters ------------------------------------------------------------------------------------

class SupporterScrollViewCellNew : public ArsenalStripCell {
 public:
  using Supporter = ArsenalSupporterScrollCellContent::Supporter;

  Ref<ArsenalSupporterScrollCellContent> arsenalSupporterScrollCellContent;
  Supporter supporter;
  Ref<SupporterCellDto> currentItemData;
  Ref<SupporterScrollViewNew> scrollView;

  // Redraws when there is no copy yet, the id differs, or the level shown now differs.
  void UpdateContent(const Ref<SupporterCellDto>& record);
  void OnCellValueChange(bool isOn) override;
  const Supporter& GetSupporter() const { return supporter; }
  const Ref<SupporterCellDto>& GetSupporterCellDto() const { return currentItemData; }

 protected:
  ArsenalStripBase* Strip() const override;
};

class SupporterScrollViewNew : public ArsenalStripBase {
 public:
  using Supporter = SupporterScrollViewCellNew::Supporter;

  std::vector<Ref<SupporterScrollViewCellNew>> cells;
  List<Ref<SupporterCellDto>> ListSupportertCellDto;

  void InitData() override;
  void ReUpdateContent() override { RefreshSelected(); }
  bool CheckReClickCell(const Supporter& supporter) const;
  void ShowSupporterRigthPanelInfo(const Ref<SupporterCellDto>& record, const Supporter& supporter);

 protected:
  int32_t RecordCount() const override;
  ArsenalStripCell* CellAt(int32_t position) const override;
  void AddCell(const Ref<GameObject>& made, int32_t position) override;
  void ForgetCells() override { cells.clear(); }
  void TakeRecords() override;
  void UpdateCellAt(int32_t position) override;
};

// ---- tickets ---------------------------------------------------------------------------------------

class TicketScrollViewCellNew : public ArsenalStripCell {
 public:
  using Ticket = ArsenalBoosterScrollCellContent::Ticket;

  Ref<ArsenalBoosterScrollCellContent> arsenalBoosterScrollCellContent;
  Ticket ticket;
  Ref<BoosterCellDto> currentItemData;
  Ref<TicketScrollViewNew> scrollView;

  // Redraws from a copy of the record unless it is the very record already shown.
  void UpdateContent(const Ref<BoosterCellDto>& record);
  // Takes the record itself without redrawing.
  void ReUpdateData(const Ref<BoosterCellDto>& record);
  void OnCellValueChange(bool isOn) override;
  const std::string& GetTicketRate() const;
  // The ticket's picture as its icon object shows it (none without one).
  Ref<UiSprite> GetTicketIcon() const;
  // The rate is written left of the hub's ticket badge for the first two cells.
  bool GetIsLeftText() const { return myIndex < 2; }
  const Ticket& GetTicket() const { return ticket; }
  const Ref<BoosterCellDto>& GetBoosterCellDto() const { return currentItemData; }

 protected:
  ArsenalStripBase* Strip() const override;
};

class TicketScrollViewNew : public ArsenalStripBase {
 public:
  using Ticket = TicketScrollViewCellNew::Ticket;

  UiCall<int32_t, bool, int32_t, bool> HandleBuyTicket;
  std::vector<Ref<TicketScrollViewCellNew>> cells;
  List<Ref<BoosterCellDto>> ListBoosterCellDto;
  Ref<BoosterCellDto> currentTicketSelected;

  void InitData() override;
  void ReUpdateContent() override { RefreshSelected(); }
  // Also moves the selection background from the old selection to the new one.
  void UpdateSelectedIndex(int32_t index) override;
  // After a purchase: the bought ticket selected, every cell handed its new record.
  void ReUpdateAfterPurchaseTicket(int32_t ticketID);
  Ref<BoosterCellDto> GetCurrentItemSelected() const;
  bool CheckReClickCell(const Ticket& ticket) const;
  void ShowTicketRigthPanelInfo(const Ref<BoosterCellDto>& record, const Ticket& ticket);
  void SetTicketIcon(const Ref<UiSprite>& icon, const std::string& value, bool isLeftTxt);
  void ResetBuyTicketButton();

 protected:
  int32_t RecordCount() const override;
  ArsenalStripCell* CellAt(int32_t position) const override;
  void AddCell(const Ref<GameObject>& made, int32_t position) override;
  void ForgetCells() override { cells.clear(); }
  void TakeRecords() override;
  void UpdateCellAt(int32_t position) override;
};

// ---- templates -------------------------------------------------------------------------------------

struct ArsenalStrips {
  // The strip of that kind under `list` (the hub's tab element), with its cell template.
  template <class S>
  static Ref<S> Create(const Ref<GameObject>& list);
  static void Build(const Ref<GameObject>& list, const Ref<WeaponScrollViewNew>& strip);
  static void Build(const Ref<GameObject>& list, const Ref<TurretScrollViewNew>& strip);
  static void Build(const Ref<GameObject>& list, const Ref<SupporterScrollViewNew>& strip);
  static void Build(const Ref<GameObject>& list, const Ref<TicketScrollViewNew>& strip);
};

template <class S>
Ref<S> ArsenalStrips::Create(const Ref<GameObject>& list) {
  Ref<S> strip = list->AddComponent<S>();
  Build(list, strip);
  return strip;
}
