#pragma once
// The grids of the accessory inventory: one list per accessory type, the All list (every accessory,
// then every owned Shorehold ticket) and the ticket list. Each list builds its cells once, on its
// first showing with records, keeps them between showings and rebinds them in place after an equip,
// a sale, an upgrade or a ticket toggle. A cell's toggle selects it (one per list) and drives the
// inventory's detail panel. Four columns; a scroll bar past 12 records.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/CellRecords.h"
#include "services/data/DataCells.h"

class Toggle;
class ToggleGroup;
class GridLayoutGroup;
class Text;

namespace accessories {

class AccessoryInventoryController;
class AccessoryInventoryScrollViewBase;
class TicketInventoryScrollView;

// Grid geometry shared by the inventory lists.
struct InventoryGrid {
  static constexpr int32_t kColumns = 4;
  static constexpr size_t kScrollBarAbove = 12;
  static constexpr float kCell = 158, kCellWithScrollBar = 156.6f;
  // The content height for `cells` cells plus the filler: at least the viewport's.
  static float ContentHeight(size_t cells, float cellSize, float spacing, float topPadding, float viewport);
  // The content's vertical position that shows the selected cell's row as the second visible row.
  static float ScrollPosition(int32_t selectedIndex, float cellSize, float spacing, float topPadding, float content,
                              float viewport);
  // A list page's grid: four columns, one toggle group, a hidden scroll bar beside it.
  static void Build(const Ref<GameObject>& page, Ref<GameObject>& grid, Ref<GridLayoutGroup>& layout,
                    Ref<ToggleGroup>& group, Ref<GameObject>& scrollBar);
  // The inventory's page over its parent, cutting the grid at its edges, the grid hanging from the
  // page's top (its scroll position the distance it is pushed up).
  static void Viewport(const Ref<GameObject>& page, const Ref<GameObject>& grid);
  // The scroll bar and the cell size for a list past or within 12 records.
  static void ShowScrollBar(const Ref<GridLayoutGroup>& layout, const Ref<GameObject>& scrollBar, bool show);
  // A cell slot under the grid, stretched to its place.
  static Ref<GameObject> Slot(const Ref<GameObject>& grid, const std::string& name);
  // The placeholder of an empty list: a slot that says so.
  static Ref<GameObject> NoneCell(const Ref<GameObject>& grid);
  // The scene parts of the accessory grid-cell widget under `cell`.
  static void BuildContent(const Ref<GameObject>& cell, AccessoryInventoryScrollCellContent& content);
};

class AccessoryInventoryScrollViewCell : public Component {
 public:
  AccessoryInventoryScrollCellContent accessoryInventoryScrollCellContent;
  Ref<Toggle> myToggle;
  Ref<Image> selectedBG, notifyNewImg;
  int32_t myIndex = 0;
  Ref<AccessoryCellDto> accessory;
  AccessoryInventoryScrollViewBase* scrollView = nullptr;

  void UpdateContent(const Ref<AccessoryCellDto>& itemData);
  void ReUpdateContent(const Ref<AccessoryCellDto>& itemData, int32_t index);
  void InitSelectedBG(int32_t index);
  void OnCellValueChange(bool isOn);
  void ActiveSelectedBG(bool enable);
  void EnableNotifyImg(bool enable);
  // Follows the toggle while enabled (once, whichever of set-up and enabling comes first).
  void Listen(bool on);

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class TicketInventoryScrollViewCell : public Component {
 public:
  Ref<GameObject> itemIcon;
  Ref<Text> ownTxt;
  Ref<Image> equipIcon, selectedBG;
  Ref<Toggle> myToggle;
  int32_t myIndex = 0;
  Ref<BoosterCellDto> ticketCellDto;
  Ref<::Korvane::ConfigData::Models::Ticket> _ticket;
  // The list whose selection this cell drives: the ticket list, or the All list's controller.
  AccessoryInventoryController* controller = nullptr;
  TicketInventoryScrollView* scrollView = nullptr;
  Ref<GameObject> ticketModel;
  std::string ticketRate;

  void UpdateContent(const Ref<BoosterCellDto>& itemData);
  void InitSelectedBG(int32_t index);
  void OnCellValueChange(bool isOn);
  void ActiveSelectedBG(bool enable);
  void ActiveToggle();
  void Listen(bool on);

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override;

 private:
  bool listening_ = false;
};

// The list of one accessory type, or, for `All`, every accessory followed by the owned tickets.
class AccessoryInventoryScrollViewBase : public Component {
 public:
  AccessoryTabType type = AccessoryTabType::All;
  AccessoryInventoryController* accessoryInventoryController = nullptr;
  Ref<GameObject> cellContainerRect, scrollBar;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<ToggleGroup> toggleGroup;
  float viewportHeight = 480;
  int32_t selectedIndex = 0;
  Ref<GameObject> noneCellContent, emtyCellObj;
  std::vector<Ref<Toggle>> listToggle;
  std::vector<Ref<AccessoryInventoryScrollViewCell>> cells;
  std::vector<Ref<TicketInventoryScrollViewCell>> listTicketCell;
  ArsenalHelpper::Cells ListAccessoryCellDto;
  List<Ref<BoosterCellDto>> listTicket;
  Ref<AccessoryCellDto> currentAccessorySelected;

  // A list page under `parent`, its grid and scroll bar.
  static Ref<AccessoryInventoryScrollViewBase> Create(const Ref<GameObject>& parent, AccessoryTabType type,
                                                      AccessoryInventoryController* controller);

  void InitData();
  void GetListAccessory();
  void UpdateContent(const ArsenalHelpper::Cells& data);
  void ReUpdateContent(const Str& selectedObjId);
  void ReLoadChild(const List<Str>& consumeIds, const Str& selectedObjId);
  void ReUpdateCellContentAffterEquip(const Str& equipedObjId, const Str& unEquipObjId,
                                      const Ref<AccessoryCellDto>& accessoryEquip,
                                      const Ref<AccessoryCellDto>& accessoryUnEquip);
  void ReUpdateTicketCell();
  void ReUpdateSelectedIndex(int32_t index);
  void UpdateSelectedIndex(int32_t index);
  void SubtractionNotify(const Ref<AccessoryCellDto>& accessory);
  // Whether selecting `accessory` shows its model afresh: the first pick, a pick just after the hub
  // or the inventory changed tab, or another item than the one picked before.
  bool CheckReClickCell(const Ref<AccessoryCellDto>& accessory) const;
  // A bought ticket's cell shows `record` (nothing when the ticket has no cell).
  void UpdateTicketInfo(const Ref<BoosterCellDto>& record);
  void ShowNoneCell();
  void SetScrollRectSetting();
  void UpdateScrollPositon(int32_t index);
  // Cells, ticket cells and the filler as laid in the grid.
  size_t ChildCount() const;
  float ContentPosition() const;

 protected:
  void OnEnable() override;

 private:
  Routine IEInitData();
  Ref<AccessoryInventoryScrollViewCell> CreateCell(const Ref<AccessoryCellDto>& record, int32_t index);
  void ShowTicketCells();
  void CreateEmptyCell();
  void ShowScrollBar(bool show);
  void HideAccessoryPanels();
};

// The Ticket tab's list: the owned Shorehold tickets.
class TicketInventoryScrollView : public Component {
 public:
  AccessoryInventoryController* accessoryInventoryController = nullptr;
  Ref<GameObject> cellContainerRect, scrollBar;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<ToggleGroup> toggleGroup;
  int32_t selectedIndex = 0;
  Ref<GameObject> noneCellContent, emptyObj;
  std::vector<Ref<TicketInventoryScrollViewCell>> cells;
  List<Ref<BoosterCellDto>> ListTicket;

  static Ref<TicketInventoryScrollView> Create(const Ref<GameObject>& parent, AccessoryInventoryController* controller);

  void InitData();
  void UpdateContent(const List<Ref<BoosterCellDto>>& data);
  void ReUpdateTicketCell();
  // A bought ticket's cell shows `record` (nothing when the ticket has no cell).
  void UpdateTicketInfo(const Ref<BoosterCellDto>& record);
  void ReUpdateSelectedIndex(int32_t index);
  void ShowNoneCell();

 protected:
  void OnEnable() override;

 private:
  Routine IEInitData();
};

// A ticket cell under `grid`, in `group`.
Ref<TicketInventoryScrollViewCell> CreateTicketCell(const Ref<GameObject>& grid, const Ref<ToggleGroup>& group,
                                                    AccessoryInventoryController* controller,
                                                    TicketInventoryScrollView* list);

}  // namespace accessories
