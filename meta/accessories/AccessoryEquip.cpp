/*
 * Runs the screen that fits accessories to the weapon selected in the arsenal hub. Choosing a tab
 * fills that type's list and selects the cell the weapon wears; choosing a cell goes through the
 * screen to the right panel, which compares the figures, and to the hub's weapon model, which
 * carries the chosen part. Equipping sends one server call per accessory, and an OK answer changes
 * the shared cell records first and then redraws the panel and the touched cells. Per-tab arrays
 * are indexed either by accessory type or by tab position, with kTabTypes leading from position to
 * type.
 */
#include "meta/accessories/AccessoryEquip.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "meta/accessories/AccessoryCall.h"
#include "meta/accessories/AccessoryInventory.h"
#include "meta/accessories/AccessoryPack.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/arsenal/ArsenalStrips.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/preview/ItemPlacement.h"
#include "meta/preview/OwnedCall.h"
#include "services/RequestResponeHandler.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;

namespace accessories {

namespace {

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

using accessory_text::RoundEven;
using accessory_text::Shortest;
using accessory_text::Upper;

// A negative number brings its own sign and zero gets none; ShowCombatPower relies on the plain 0
// to hide an unchanged power.
std::string Signed(float d) { return (d > 0 ? "+" : "") + Shortest(d); }

// The line of a basic row's type, first of its kind.
const NAttribute::AccessoryAttribute* LineOf(const AccessoryCellDto& a, AccessoryAttributeType type) {
  if (!a.AccessoryDetail || !a.AccessoryDetail->Attributes) return nullptr;
  for (const Ref<NAttribute::AccessoryAttribute>& l : *a.AccessoryDetail->Attributes)
    if (l && l->attributeType == type) return l.Get();
  return nullptr;
}

bool HasLines(const AccessoryCellDto& a) {
  return a.AccessoryDetail && a.AccessoryDetail->Attributes && !a.AccessoryDetail->Attributes->empty();
}

// The formula takes its figures in another order than the rows: piercing, damage, fire rate,
// reload time, magazine. Recoil, row 4, plays no part, so an accessory that changes recoil alone
// leaves the power as it is.
int32_t MachineGunPower(const std::array<float, 6>& f) {
  // Rows: damage, piercing, fire rate, magazine, recoil, reload time.
  return ArsenalHelpper::GetCombatPowerPoint_MachineGun({f[1], f[0], f[2], f[5], f[3]});
}

// Stops at the first character that does not belong to a whole number and gives 0 where none
// starts or it does not fit: 1200.5 reads as 1200, an empty text as 0.
int32_t ParseInt(const std::string& s) {
  int32_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Waits behind the confirm dialog with a weak owner and the accessory's id instead of its record,
// because the screen may close or rebuild its list before the player answers. It names nothing to
// take off: the dialog opens only when the slot wears no other accessory.
struct SlotEquipConfirm {
  std::weak_ptr<C_LArsenalAccessoryNew> owner;
  Str objectId;
  void Run() {
    auto c = AccessoryCall<C_LArsenalAccessoryNew, RS::EquipAccessoryResponseData>::Alive(owner);
    if (!c) return;
    for (const Ref<AccessoryCellDto>& a : *c->allAccessory)
      if (a && a->ObjectID == objectId) {
        c->HandleEquipAccessory(a, false, nullptr);
        return;
      }
  }
};

}  // namespace

std::string PanelNumber(double value, int decimals) { return Shortest(RoundEven(value, decimals)); }

// ---- the right panel -------------------------------------------------------------------------------

AccessoryAttributeType ArsenalAccessoryRigthPanelInfo::RowType(int row) {
  // The order is shared by the base and worn arrays filled in UpdateContent and by the indices in
  // MachineGunPower; a row moved here has to move there too.
  static constexpr AccessoryAttributeType kRowTypes[kRows] = {
      AccessoryAttributeType::PVEDamage,    AccessoryAttributeType::PiercingArmorPower,
      AccessoryAttributeType::FiringRate,   AccessoryAttributeType::MagazineSize,
      AccessoryAttributeType::SpreadNormal, AccessoryAttributeType::ReloadTime};
  return kRowTypes[row];
}

bool ArsenalAccessoryRigthPanelInfo::WornByWeapon(const AccessoryCellDto& a) const {
  // Without a weapon the answer is no, even for an accessory whose WeaponsUsing is 0, which stands
  // for worn nowhere.
  return weaponData && a.WeaponsUsing == weaponData->ID;
}

void ArsenalAccessoryRigthPanelInfo::UpdateContent(const Ref<WeaponCellDto>& itemData, const Weapon& weapon,
                                                   const PowerRequireData& require) {
  weaponData = itemData;
  _weapon = weapon;
  powerRequireData = require;
  // From here on ReShowWeaponInfo may draw; before, it would show figures not yet filled.
  firstUpdate = false;
  const int32_t level = itemData ? itemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
  ArsenalWeaponRigthPanelInfo::Values v;
  if (weapon) v = ArsenalWeaponRigthPanelInfo::ValuesAt(*weapon, level);
  base = {v.damage, v.piercing, v.fireRate, v.magazine, v.recoil, v.reloadTime};
  // The panel starts from the bare weapon. What it already wears is added when the list selects
  // the worn cell and ShowNormalAttributes meets an accessory worn by this weapon.
  worn = base;
  for (int r = 0; r < kRows; ++r) figureTxt[r] = PanelNumber(base[r], 2);
  // The comparison with an accessory always uses the machine-gun formula; the weapon's own figure
  // uses it too, so that the two agree for every weapon.
  combatPowerPoint = MachineGunPower(base);
  currentCombatpowerEquiped = static_cast<float>(combatPowerPoint);
  ShowRequirement();
  combatPowerValueTxt = combatPowerValueTxt2 = Shortest(currentCombatpowerEquiped);
  // Last, since the colour is worked out from the requirement and power texts set above.
  ShowCombatPowerColor();
}

void ArsenalAccessoryRigthPanelInfo::ShowRequirement() {
  const bool primary = weaponData && ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponData->ID);
  const Str& r = primary ? powerRequireData.requireMachinePower : powerRequireData.requireBzkPower;
  combatPowerRequireTxt2 = r.ValueOr("");
}

// Compares the two texts as numbers. Against a requirement of 1200 a power of 1100 is red; on a
// stage that asks for low power it is a power of 1300 that turns red. Without a campaign the flag
// keeps its value.
void ArsenalAccessoryRigthPanelInfo::ShowCombatPowerColor() {
  if (!powerRequireData.haveCampaign) return;
  const int32_t required = ParseInt(combatPowerRequireTxt2), power = ParseInt(combatPowerValueTxt2);
  powerRed = powerRequireData.requireLow ? power > required : power < required;
}

void ArsenalAccessoryRigthPanelInfo::UpdateAccessoryContent(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) return;
  // Kept before the buttons are set, as SetEquipedButton decides from this record.
  accessoryData = accessory;
  nameTxt = Upper(accessory->Name.ValueOr(""));
  qualityTxt = accessory->AccessoryDetail ? Upper(AccessoryNames::Quality(accessory->AccessoryDetail->Quality)) : "";
  ShowAccessoryAttribute(accessory);
  Show(upgradeGroup, true);
  // Level 5 is the top: the button goes and the star count stops at five.
  Show(upgradeButton, accessory->Level < 5);
  SetEquipedButton();
  levelAlpha = 1;
  starsLit = std::min(accessory->Level, 5);
}

void ArsenalAccessoryRigthPanelInfo::SetEquipedButton() {
  const bool worn = accessoryData && WornByWeapon(*accessoryData);
  Show(equipButton, !worn);
  Show(equipedButton, worn);
}

// The order matters: the normal rows fill addedValue, from which ShowCombatPower computes, and
// they update the worn figures when the accessory is on this weapon.
void ArsenalAccessoryRigthPanelInfo::ShowAccessoryAttribute(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) return;
  int c = 0;
  ShowNormalAttributes(*accessory, c);
  ShowSpecialAttributes(*accessory);
  ShowCombatPower(*accessory);
}

// The change against what the weapon wears now, not against the bare weapon. With base 100, a worn
// part adding 10 and a chosen one adding 15, the row shows 100 + 15 - 110 = +5. It can hide a row
// but not show one, so callers set addedShown first.
void ArsenalAccessoryRigthPanelInfo::Compare(int row, float added) {
  const float d = base[row] + added - worn[row];
  if (d == 0) addedShown[row] = false;
  addedGain[row] = d > 0;
  addedTxt[row] = (d > 0 ? "+" : "") + Shortest(static_cast<float>(RoundEven(d, 2)));
}

void ArsenalAccessoryRigthPanelInfo::ShowNormalAttributes(const AccessoryCellDto& a, int& c) {
  // Cleared before the early return, so an accessory without lines counts as adding nothing to the
  // power.
  addedValue = {};
  if (!HasLines(a)) return;
  for (int r = 0; r < kRows; ++r) {
    const NAttribute::AccessoryAttribute* line = LineOf(a, RowType(r));
    if (line) {
      // An accessory on this weapon defines the worn figure instead of being compared with it; the
      // rows of the other cells are measured against this value from then on.
      if (WornByWeapon(a)) {
        addedShown[r] = false;
        worn[r] = base[r] + line->value;
        figureTxt[r] = PanelNumber(worn[r], 2);
      } else {
        addedShown[r] = true;
      }
      rowHasLine[r] = true;
      addedValue[r] = static_cast<float>(RoundEven(line->value, 2));
      Compare(r, addedValue[r]);
      ++c;
    } else {
      // A missing line still matters: with base 30 and 36 worn, taking this accessory would lose
      // 6, so the row compares with nothing added and shows -6.
      rowHasLine[r] = false;
      addedShown[r] = true;
      Compare(r, 0);
    }
  }
}

void ArsenalAccessoryRigthPanelInfo::ShowSpecialAttributes(const AccessoryCellDto& a) {
  specialShown = {};
  specialAttributeName = {};
  specialAttributeValue = {};
  if (!HasLines(a)) return;
  int k = 0;
  for (const Ref<NAttribute::AccessoryAttribute>& l : *a.AccessoryDetail->Attributes) {
    // k counts filled rows and not lines, so skipped lines leave no gap and lines past the last
    // row are dropped.
    if (!l || k >= kSpecialRows) continue;
    const int t = static_cast<int>(l->attributeType);
    // Types numbered 1 to 6 and the increase types take no special row; the increase value types
    // do, under a name from a lookup of their own.
    if (t >= 1 && t <= 6) continue;
    if (ArsenalHelpper::IsIncreaseTypeAttribute(l->attributeType)) continue;
    specialAttributeName[k] = ArsenalHelpper::IsIncreaseValueAttribute(l->attributeType)
                                  ? ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(l->attributeType)
                                  : AccessoryNames::Attribute(l->attributeType);
    specialAttributeValue[k] = static_cast<float>(RoundEven(l->value, 3));
    specialShown[k] = true;
    ++k;
  }
}

std::string ArsenalAccessoryRigthPanelInfo::ShowNotify(int index) const {
  if (index < 0 || index >= kSpecialRows) return {};
  return specialAttributeName[index] + " " + Shortest(specialAttributeValue[index]);
}

void ArsenalAccessoryRigthPanelInfo::ShowCombatPower(const AccessoryCellDto& a) {
  std::array<float, kRows> with{};
  // Built on the base, not on the worn figures, because the accessory would replace the worn one
  // and not stack on it.
  for (int r = 0; r < kRows; ++r) with[r] = base[r] + addedValue[r];
  const int32_t p = MachineGunPower(with);
  const bool wornHere = WornByWeapon(a);
  // A worn accessory sets the equipped power that other cells are compared with. For one not worn
  // the main figure stays put and the difference goes beside it: 1530 against 1500 equipped reads
  // +30.
  if (wornHere) {
    combatPowerValueTxt = combatPowerValueTxt2 = std::to_string(p);
    currentCombatpowerEquiped = static_cast<float>(p);
  } else {
    combatPowerValueTxt = combatPowerValueTxt2 = Shortest(currentCombatpowerEquiped);
    const float d = static_cast<float>(p) - currentCombatpowerEquiped;
    addedCombatPowerTxt = addedCombatPowerTxt2 = Signed(d);
    addedPowerGain = d > 0;
  }
  const bool enable = powerRequireData.haveCampaign;
  // The added texts may still hold the last comparison when the accessory is worn, so being worn
  // hides them whatever they say.
  const bool enableAdded = !wornHere && addedCombatPowerTxt != "0" && addedCombatPowerTxt2 != "0";
  // With a campaign the requirement and the second added text can show; without one, the plain
  // power and the first added text. The two layouts exclude each other.
  requireShown = enable;
  combatPowerValueShown = !enable;
  addedPowerShown2 = enable && enableAdded;
  addedPowerShown = !enable && enableAdded;
}

// Redraws the weapon as it stands. For the none cell the rows compare with nothing added, which
// gives the loss from taking the worn part off: base 100 and worn 110 show -10, and rows the part
// does not touch hide themselves in Compare.
void ArsenalAccessoryRigthPanelInfo::ReShowWeaponInfo(bool isNoneCell) {
  if (firstUpdate) return;
  if (isNoneCell) {
    for (int r = 0; r < kRows; ++r) {
      addedShown[r] = true;
      Compare(r, 0);
    }
    addedPowerShown = true;
    const float d = static_cast<float>(combatPowerPoint) - currentCombatpowerEquiped;
    addedCombatPowerTxt = Signed(d);
    addedPowerGain = d > 0;
    if (d == 0) addedPowerShown = false;
  }
  for (int r = 0; r < kRows; ++r) figureTxt[r] = PanelNumber(worn[r], 2);
  combatPowerValueTxt = combatPowerValueTxt2 = PanelNumber(currentCombatpowerEquiped, 2);
  ShowRequirement();
  ShowCombatPowerColor();
}

void ArsenalAccessoryRigthPanelInfo::OnNoneCellClicked(const ArsenalHelpper::Cells& allAccessory,
                                                       AccessoryTabType type) {
  // False keeps any differences that ReShowWeaponInfo worked out for the none cell; the attribute
  // rows alone are emptied.
  ShowAccessoryAttributeEmpty(false);
  nameTxt = "NONE";
  levelAlpha = 0;
  qualityTxt = "DEFAULT";
  bool worn = false;
  if (allAccessory)
    for (const Ref<AccessoryCellDto>& a : *allAccessory)
      if (a && a->Type == type && a->WeaponsUsing != 0) worn = true;
  Show(equipButton, worn);
  Show(equipedButton, !worn);
  Show(upgradeButton, false);
}

void ArsenalAccessoryRigthPanelInfo::ShowAccessoryAttributeEmpty(bool isNoneCellEquiped) {
  rowHasLine = {};
  if (isNoneCellEquiped) addedShown = {};
  specialShown = {};
  if (isNoneCellEquiped) addedPowerShown = false;
}

void ArsenalAccessoryRigthPanelInfo::ReSetEquipedValue() {
  // Back to the bare weapon before anything is drawn, as ReShowWeaponInfo prints these two values.
  worn = base;
  currentCombatpowerEquiped = static_cast<float>(combatPowerPoint);
  ReShowWeaponInfo(false);
  ShowAccessoryAttributeEmpty(true);
}

// Takes the new accessory into the worn figures and drops the differences, which would now compare
// it with itself. A row it has no line for returns to the base, clearing what the replaced part
// added. The power needs no work here: the caller's ShowAccessoryAttribute has stored it by then.
void ArsenalAccessoryRigthPanelInfo::ShowWeaponInfoAfterEquipAccessory(const Ref<AccessoryCellDto>& accessory) {
  if (accessory && HasLines(*accessory))
    for (int r = 0; r < kRows; ++r) {
      const NAttribute::AccessoryAttribute* line = LineOf(*accessory, RowType(r));
      worn[r] = line ? base[r] + line->value : base[r];
    }
  addedShown = {};
  ReShowWeaponInfo(false);
}

void ArsenalAccessoryRigthPanelInfo::UpdateBackgroundColor(Color color) {
  // The same quality chosen again must not restart the fade.
  if (color == lastColor) return;
  lastColor = color;
  if (!background) return;
  Ref<GameObject> object = background->GetGameObject();
  // A fade still running would pull the image towards the old colour at the same time.
  Tween::Kill(object);
  std::weak_ptr<Image> weak = background.Shared();
  // Each step goes a tenth of the remaining way, for two seconds.
  Tween::Value(object, 0, 1, 2, [weak, color](float) {
    if (auto image = weak.lock()) image->color = Color::Lerp(image->color, color, 0.1f);
  }).SetEase(Ease::OutBack);
}

// ---- the type lists -------------------------------------------------------------------------------

void AccessoryViewControllerBase::Shown() {
  if (!C_LArsenalAccessory) return;
  // The list is taken and sorted until UpdateContent has drawn cells from it; later showings keep
  // the order.
  if (firstUpdate) {
    const ArsenalHelpper::Cells& mine = C_LArsenalAccessory->ListOf(type);
    // The screen's list, sorted in place so that the screen and the cells agree on the order.
    if (mine) {
      ArsenalHelpper::Cells sorted = ArsenalHelpper::SortAccessoies(mine);
      if (sorted && sorted != mine) *mine = *sorted;
    }
    ListAccessoryCellDto = mine;
  }
  InitData();
}

void AccessoryViewControllerBase::InitData() {
  const int32_t weaponId = C_LArsenalAccessory ? C_LArsenalAccessory->WeaponId() : 0;
  // -1 stands for the none cell. The search runs at each showing, so a tab opened again selects
  // what the weapon wears now and not the cell last chosen.
  selectedIndex = -1;
  if (ListAccessoryCellDto)
    for (size_t i = 0; i < ListAccessoryCellDto->size(); ++i)
      if ((*ListAccessoryCellDto)[i]->WeaponsUsing == weaponId) {
        selectedIndex = static_cast<int32_t>(i);
        break;
      }
  hasNoneCell = true;
  if (cells.empty() && (!ListAccessoryCellDto || ListAccessoryCellDto->empty())) hasNoneContent = true;
  UpdateContent(ListAccessoryCellDto);
}

void AccessoryEquipCellToggle::Listen(bool on) {
  // Adding twice would report one change twice. The removal builds the call anew, so both must
  // name the same member and object.
  if (!toggle || listening_ == on) return;
  listening_ = on;
  auto call = UiCall<bool>::Bind<&AccessoryEquipCellToggle::OnValueChange>(SelfRef(this));
  if (on)
    toggle->onValueChanged.AddListener(call);
  else
    toggle->onValueChanged.RemoveListener(call);
}

void AccessoryEquipCellToggle::OnValueChange(bool isOn) {
  if (!list) return;
  if (index < 0)
    list->OnNoneCellValueChange(isOn);
  else
    list->OnCellValueChange(index, isOn);
}

Ref<Toggle> AccessoryViewControllerBase::MakeToggle(const std::string& name, int32_t index, int32_t slot) {
  if (!cellsRoot) return nullptr;
  if (!toggleGroup) toggleGroup = cellsRoot->AddComponent<ToggleGroup>();
  // With a viewport of 1200, padding 10, cells 200 wide and spacing 10, slot 0 stands at -490 and
  // slot 1 at -280 from the centre.
  Ref<GameObject> g = RectTransform::Create(name, cellsRoot->GetTransform());
  // Side by side from the list's left edge, the none cell first.
  LayerTemplates::Place(g, {-viewportWidth / 2 + paddingLeft + cellWidth / 2 + (cellWidth + spacing) * slot, 0},
                        {cellWidth, cellHeight});
  g->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
  Ref<Toggle> toggle = g->AddComponent<Toggle>();
  toggle->SetGroup(toggleGroup.Get());
  Ref<AccessoryEquipCellToggle> forward = g->AddComponent<AccessoryEquipCellToggle>();
  // A plain pointer: the list sits in the screen's own array, and it has to outlive the toggles
  // that report to it.
  forward->list = this;
  forward->index = index;
  forward->toggle = toggle;
  if (g->ActiveInHierarchy()) forward->Listen(true);
  return toggle;
}

void AccessoryViewControllerBase::MakeNoneToggle() {
  if (!noneToggle) noneToggle = MakeToggle("NoneCell", -1, 0);
}

void AccessoryViewControllerBase::DropCellToggles() {
  for (AccessoryScrollViewCell& c : cells) {
    if (!c.myToggle) continue;
    Ref<GameObject> g = c.myToggle->GetGameObject();
    // The listener goes first, so that nothing the toggle does while leaving its group reaches a
    // list about to lose this cell.
    if (Ref<AccessoryEquipCellToggle> forward = g->GetComponent<AccessoryEquipCellToggle>()) forward->Listen(false);
    // Out of the group now: the old cells stay in the scene until the frame ends.
    c.myToggle->SetGroup(nullptr);
    EngineObject::Destroy(g);
    c.myToggle = nullptr;
  }
}

// Draws the choice with SetIsOnWithoutNotify throughout, because a reported change would come back
// through OnCellValueChange and select again. A selected index outside the cells falls back to the
// none cell's toggle.
void AccessoryViewControllerBase::ShowSelection() {
  const bool cellChosen = !noneCellSelected && selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < cells.size();
  Ref<Toggle> on = cellChosen ? cells[static_cast<size_t>(selectedIndex)].myToggle : noneToggle;
  // The chosen one first: a radio group keeps one toggle on.
  if (on) on->SetIsOnWithoutNotify(true);
  if (noneToggle && noneToggle != on) noneToggle->SetIsOnWithoutNotify(false);
  for (AccessoryScrollViewCell& c : cells)
    if (c.myToggle && c.myToggle != on) c.myToggle->SetIsOnWithoutNotify(false);
}

void AccessoryViewControllerBase::UpdateContent(const ArsenalHelpper::Cells& data) {
  MakeNoneToggle();
  // Without accessories the none cell is the one choice, and it is selected as if the player had
  // pressed it.
  if (!data || data->empty()) {
    OnNoneCellValueChange(true);
    return;
  }
  // Cells once made are kept and only the selection runs anew. They hold the records themselves,
  // so changed values are at hand, but what Draw worked out stays until
  // ReUpdateCellContentAffterEquip redraws it.
  if (!cells.empty() && cells.size() >= data->size()) {
    ReUpdateSelectedIndex(selectedIndex);
    firstUpdate = false;
    return;
  }
  // Before the cells are cleared, since they hold the toggles to destroy.
  DropCellToggles();
  cells.clear();
  for (size_t i = 0; i < data->size(); ++i) {
    AccessoryScrollViewCell cell;
    cell.accessory = (*data)[i];
    cell.myIndex = static_cast<int32_t>(i);
    cell.selected = cell.myIndex == selectedIndex;
    // Slot 0 belongs to the none cell, hence the shift by one.
    cell.myToggle = MakeToggle("AccessoryCell" + std::to_string(i), cell.myIndex, cell.myIndex + 1);
    Draw(cell);
    cells.push_back(std::move(cell));
  }
  firstUpdate = false;
  ReUpdateSelectedIndex(selectedIndex);
  // ReUpdateSelectedIndex may have scrolled with the old container width, so the position is
  // worked out again once the width fits the new cells.
  SetScrollRectSetting();
  UpdateScrollPositon(selectedIndex == -1 ? 0 : selectedIndex);
}

void AccessoryViewControllerBase::Draw(AccessoryScrollViewCell& cell) const {
  const AccessoryCellDto& a = *cell.accessory;
  const int32_t weaponId = C_LArsenalAccessory ? C_LArsenalAccessory->WeaponId() : 0;
  cell.itemName = Upper(a.Name.ValueOr(""));
  // Three cases: worn by nobody gives no mark, by another weapon the line with its name, by this
  // weapon the equipped mark. WeaponsUsing 0 must be kept apart, or an unworn accessory would look
  // like one on another weapon.
  cell.equipOnDifferenWeapon = a.WeaponsUsing != 0 && a.WeaponsUsing != weaponId;
  cell.equipOnTxt.clear();
  if (cell.equipOnDifferenWeapon) {
    Ref<CM::Weapon> other = ConfigDataHelper::GetWeaponById(a.WeaponsUsing);
    const std::string name = other && !other->Name.IsNull() ? Upper(other->Name.Value()) : std::string();
    cell.equipOnTxt =
        UITextContent::StringFormat(UITextContent::GetI2New(Str("equipped_on"), Str("EQUIPED ON")), {Str(name)})
            .ValueOr("");
  }
  cell.equipedMark = a.WeaponsUsing == weaponId && weaponId != 0;
  cell.starsLit = std::min(a.Level, 5);
}

void AccessoryViewControllerBase::ReUpdateSelectedIndex(int32_t index) {
  // Goes straight to the none cell; other indices outside the cells change nothing. A valid one
  // takes the same path as a press on the cell, so panel and model follow.
  if (index == -1) {
    ShowNoneCell();
    return;
  }
  if (cells.empty() || index < 0 || static_cast<size_t>(index) >= cells.size()) return;
  noneCellSelected = false;
  OnCellValueChange(index, true);
  UpdateScrollPositon(index);
}

void AccessoryViewControllerBase::UpdateSelectedIndex(int32_t index) {
  if (cells.empty()) return;
  // The old mark goes first, so choosing the same index again leaves it marked.
  if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < cells.size())
    cells[static_cast<size_t>(selectedIndex)].selected = false;
  if (index >= 0 && static_cast<size_t>(index) < cells.size()) cells[static_cast<size_t>(index)].selected = true;
  selectedIndex = index;
  ShowSelection();
}

void AccessoryViewControllerBase::SetScrollRectSetting() {
  const float n = ListAccessoryCellDto ? static_cast<float>(ListAccessoryCellDto->size()) : 0;
  // n accessories and the none cell make n + 1 cells with n gaps and padding at both ends: 4
  // accessories, 200 wide, spacing 10 and padding 20 give 1000 + 40 + 40 = 1080, which a viewport
  // of 1200 raises to 1200.
  const float width = cellWidth * (n + 1) + spacing * n + 2 * paddingLeft;
  containerWidth = std::max(width, viewportWidth);
  containerOffset = 0;
}

void AccessoryViewControllerBase::UpdateScrollPositon(int32_t index) {
  // Indices 0 and 1 give no scroll. With cell and padding together 220, a container of 2000 and a
  // viewport of 1200, index 3 scrolls by 440, while index 6 asks for 1100 and stops at 800.
  float offset = (cellWidth + paddingLeft) * static_cast<float>(std::max(index, 0) - 1);
  if (offset >= containerWidth - viewportWidth) offset = containerWidth - viewportWidth;
  containerOffset = offset > 0 ? offset : 0;
}

void AccessoryViewControllerBase::ShowNoneCell() {
  noneCellSelected = true;
  // Reached both from a press and from ReUpdateSelectedIndex, so it clears the marks itself before
  // the toggles are drawn.
  for (AccessoryScrollViewCell& c : cells) c.selected = false;
  ShowSelection();
  if (C_LArsenalAccessory) C_LArsenalAccessory->ShowNoneCell();
}

void AccessoryViewControllerBase::ReUpdateCellContentAffterEquip(const Str& equipObjId, const Str& unEquipObjId) {
  for (AccessoryScrollViewCell& c : cells)
    if (c.accessory && ((!equipObjId.IsNullOrEmpty() && c.accessory->ObjectID == equipObjId) ||
                        (!unEquipObjId.IsNullOrEmpty() && c.accessory->ObjectID == unEquipObjId)))
      Draw(c);
}

void AccessoryViewControllerBase::OnCellValueChange(int32_t index, bool isOn) {
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return;
  AccessoryScrollViewCell& cell = cells[static_cast<size_t>(index)];
  cell.selected = isOn;
  // Going off just clears the mark; what the screen shows changes when the next choice comes on.
  if (!isOn || !C_LArsenalAccessory) return;
  noneCellSelected = false;
  C_LArsenalAccessoryNew& s = *C_LArsenalAccessory;
  if (cell.accessory && cell.accessory->AccessoryDetail) {
    // A quality past the end of the palette leaves the background as it is.
    const auto q = static_cast<size_t>(cell.accessory->AccessoryDetail->Quality);
    if (q < backgroundColor.size()) s.arsenalAccessoryRigthPanelInfo.UpdateBackgroundColor(backgroundColor[q]);
  }
  // Puts the weapon's own figures back before the accessory is compared, so they do not carry over
  // from the cell shown before.
  s.arsenalAccessoryRigthPanelInfo.ReShowWeaponInfo(false);
  UpdateSelectedIndex(index);
  s.arsenalAccessoryRigthPanelInfo.UpdateAccessoryContent(cell.accessory);
  s.currentAccessorySelected = cell.accessory;
  // Tells OnEquipAccessory to fit this accessory; with the flag up it would take the worn one off.
  s.isNoneCellClicked = false;
  s.OnViewAccessoryClicked(cell.accessory);
}

void AccessoryViewControllerBase::OnNoneCellValueChange(bool isOn) {
  if (!isOn) {
    noneCellSelected = false;
    return;
  }
  noneCellSelected = true;
  if (!C_LArsenalAccessory) return;
  // Works out the loss per row before ShowNoneCell, whose panel call keeps these differences and
  // empties the other rows.
  C_LArsenalAccessory->arsenalAccessoryRigthPanelInfo.ReShowWeaponInfo(true);
  ShowNoneCell();
  C_LArsenalAccessory->isNoneCellClicked = true;
}

// ---- the screen -----------------------------------------------------------------------------------

std::weak_ptr<C_LArsenalAccessoryNew> C_LArsenalAccessoryNew::Self() {
  return std::static_pointer_cast<C_LArsenalAccessoryNew>(shared_from_this());
}

void C_LArsenalAccessoryNew::SocketLink() {
  // The special tab follows from the start: the requested tab is switched on before the others
  // are followed.
  if (SpecialAccessoriesToggle)
    SpecialAccessoriesToggle->onValueChanged.AddListener(
        UiCall<bool>::Bind<&C_LArsenalAccessoryNew::OnSpecialAccessoriesToggle>(SelfRef(this)));
  SocketI->SetAccessoryTab->AddListener(Bind<&C_LArsenalAccessoryNew::SetSelectedTab>(this));
  SocketO->TutEvent->Register(Bind<&C_LArsenalAccessoryNew::OnTutEvent>(this));
}

void C_LArsenalAccessoryNew::FollowControls(bool on) {
  // Adding the same listeners twice would run each tab change twice. The special tab is absent
  // below because SocketLink already follows it.
  if (following_ == on) return;
  following_ = on;
  Ref<C_LArsenalAccessoryNew> self = SelfRef(this);
  const std::pair<Ref<Toggle>, UiCall<bool>> tabs[] = {
      {FlashLightToggle, UiCall<bool>::Bind<&C_LArsenalAccessoryNew::OnFlashLightToggle>(self)},
      {SuppessorToggle, UiCall<bool>::Bind<&C_LArsenalAccessoryNew::OnSuppessorToggle>(self)},
      {MagazineToggle, UiCall<bool>::Bind<&C_LArsenalAccessoryNew::OnMagazineToggle>(self)},
      {CharmToggle, UiCall<bool>::Bind<&C_LArsenalAccessoryNew::OnCharmToggle>(self)}};
  for (const auto& [toggle, call] : tabs) {
    if (!toggle) continue;
    if (on)
      toggle->onValueChanged.AddListener(call);
    else
      toggle->onValueChanged.RemoveListener(call);
  }
  const ArsenalAccessoryRigthPanelInfo& panel = arsenalAccessoryRigthPanelInfo;
  const std::pair<Ref<GameObject>, UiCall<>> buttons[] = {
      {panel.upgradeButton, UiCall<>::Bind<&C_LArsenalAccessoryNew::ShowAccessoryUpgrade>(self)},
      {panel.equipButton, UiCall<>::Bind<&C_LArsenalAccessoryNew::OnEquipAccessory>(self)}};
  for (const auto& [button, call] : buttons) {
    Ref<Button> b = button ? button->GetComponent<Button>() : nullptr;
    if (!b) continue;
    if (on)
      b->onClick.AddListener(call);
    else
      b->onClick.RemoveListener(call);
  }
}

// Positions run as the tabs stand on screen and must agree with kTabTypes, since SetSelectedTab
// looks up both with one number.
Ref<Toggle> C_LArsenalAccessoryNew::TabToggle(int32_t position) const {
  switch (position) {
    case 0:
      return SuppessorToggle;
    case 1:
      return MagazineToggle;
    case 2:
      return FlashLightToggle;
    case 3:
      return SpecialAccessoriesToggle;
    case 4:
      return CharmToggle;
    default:
      return nullptr;
  }
}

// Where the pointer was decides on which side of the tab the level notice stands.
void C_LArsenalAccessoryNew::OnSuppessorToggle(bool isOn) { OnValueChangeBase(isOn, 0, Input::MousePosition().x); }
void C_LArsenalAccessoryNew::OnMagazineToggle(bool isOn) { OnValueChangeBase(isOn, 1, Input::MousePosition().x); }
void C_LArsenalAccessoryNew::OnFlashLightToggle(bool isOn) { OnValueChangeBase(isOn, 2, Input::MousePosition().x); }
void C_LArsenalAccessoryNew::OnSpecialAccessoriesToggle(bool isOn) {
  OnValueChangeBase(isOn, 3, Input::MousePosition().x);
}
void C_LArsenalAccessoryNew::OnCharmToggle(bool isOn) { OnValueChangeBase(isOn, 4, Input::MousePosition().x); }

void C_LArsenalAccessoryNew::OnTutEvent(int32_t n) {
  constexpr Color kGrey(96 / 255.0f, 96 / 255.0f, 96 / 255.0f, 1);
  if (!PanelTUT) return;
  // Each move reads the overlay's place anew: a move before it shifts it.
  auto place = [this](const Ref<GameObject>& g, int by) {
    if (g) g->GetTransform()->SetSiblingIndex(PanelTUT->GetTransform()->GetSiblingIndex() + by);
  };
  switch (n) {
    case 10:
      PanelTUT->SetActive(true);
      upgradeTint = kGrey;
      // Positive offsets put the three groups after the overlay in the sibling order; step 11 uses
      // negative ones to set the same groups before it again.
      place(rawImage, 1);
      place(ButtonGroup, 2);
      place(RightPanelInfo, 3);
      break;
    case 11:
      upgradeTint = kGrey;
      if (PanelTopbar)
        RectTransform::Of(PanelTopbar->GetTransform().Get())->SetAnchoredPosition3D({106.6633f, -43.86996f, 0});
      place(rawImage, -3);
      place(ButtonGroup, -2);
      place(RightPanelInfo, -1);
      place(ScrollView, -6);
      break;
    case 999:
      upgradeTint = Color::White();
      PanelTUT->SetActive(false);
      break;
    case 1122:
      PanelTUT->SetActive(true);
      upgradeTint = Color::White();
      place(ScrollView, 6);
      break;
    default:
      break;
  }
}

void C_LArsenalAccessoryNew::SocketUnlink() {
  if (SpecialAccessoriesToggle)
    SpecialAccessoriesToggle->onValueChanged.RemoveListener(
        UiCall<bool>::Bind<&C_LArsenalAccessoryNew::OnSpecialAccessoriesToggle>(SelfRef(this)));
  if (SocketO->TutEvent) SocketO->TutEvent->UnRegister();
  if (SocketI->SetAccessoryTab)
    SocketI->SetAccessoryTab->RemoveListener(Bind<&C_LArsenalAccessoryNew::SetSelectedTab>(this));
}

void C_LArsenalAccessoryNew::OnComponentCreate() {
  // Finds the weapon and loads the lists before a tab or button can report, unless SetSelectedTab
  // has done it already.
  Prepare();
  FollowControls(true);
  Ref<E_VMF_UI_Layer> below = AskStack<StackQuery::GetLayer>(*this)
                                  ? AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LArsenalWeaponNew>())
                                  : nullptr;
  Ref<E_LArsenalWeaponNew> upgrade = below.As<E_LArsenalWeaponNew>();
  // Remembered now because the destroy step hands the model's view back to that screen.
  C_LArsenalWeapon = upgrade ? upgrade->C_LArsenalWeapon : nullptr;
}

void C_LArsenalAccessoryNew::OnComponentDestroy() {
  FollowControls(false);
  // The instance may hang on the hub's weapon model, outside this screen's objects, and would stay
  // there after the screen is gone.
  if (currentAccessoryClicked) EngineObject::Destroy(currentAccessoryClicked);
  currentAccessoryClicked = nullptr;
  // The hub's view goes back to the hub; a hub closed with this screen is left alone.
  if (C_LArsenal && !C_LArsenal->IsDestroyed()) {
    C_LArsenal->SetItemRenderPositionOnArsenalNormal();
    C_LArsenal->SetCenterTrans(nullptr);
    C_LArsenal->SetCameraAnimatorSpeed(1);
    // Back to the upgrade screen this one was opened over, whose part buttons follow the model
    // again; else to the hub.
    if (C_LArsenalWeapon && !C_LArsenalWeapon->IsDestroyed()) {
      C_LArsenalWeapon->StopAllTimedSteps();
      C_LArsenalWeapon->SetHaveMoveNode(true);
      C_LArsenal->SetParentRendererGroup(C_LArsenalWeapon->GetContentObj());
    } else {
      C_LArsenal->SetParentRendererGroup(C_LArsenal->ContentObj);
    }
  }
  if (viewItemScript) viewItemScript->RemoveAction();
  SocketO->Dispose();
  SocketI->Dispose();
}

int32_t C_LArsenalAccessoryNew::WeaponId() const { return currentItemData ? currentItemData->ID : 0; }

void C_LArsenalAccessoryNew::Prepare() {
  // Runs once, from OnComponentCreate or from a tab request that comes before it, whichever is
  // first.
  if (!prepared_) {
    prepared_ = true;
    Ref<E_VMF_UI_Layer> layer = AskStack<StackQuery::GetLayer>(*this)
                                    ? AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LArsenal_New>())
                                    : nullptr;
    Ref<E_LArsenal_New> hub = layer.As<E_LArsenal_New>();
    C_LArsenal = hub ? hub->C_LArsenal_New : nullptr;
    // The hub offers its selected weapon only on its two machine-gun tabs.
    const ArsenalTabType tab = C_LArsenal ? C_LArsenal->currentTab : ArsenalTabType::Machinegun;
    // On other tabs no weapon is set: the weapon id is then 0, no type counts as locked and
    // OnEquipAccessory returns at once.
    if (C_LArsenal && (tab == ArsenalTabType::Machinegun || tab == ArsenalTabType::VipGun)) {
      const Ref<WeaponScrollViewNew>& strip = C_LArsenal->weaponStrips[static_cast<size_t>(tab)];
      if (strip && strip->selectedIndex >= 0 && static_cast<size_t>(strip->selectedIndex) < strip->cells.size())
        if (const auto& cell = strip->cells[static_cast<size_t>(strip->selectedIndex)]) {
          currentItemData = cell->GetWeaponCellDto();
          weapon = cell->GetWeapon();
        }
    }
    if (C_LArsenal) {
      centerItemFollow = C_LArsenal->GetCenterItemFollow();
      viewItemScript = centerItemFollow ? centerItemFollow->GetComponent<ViewItemController>() : nullptr;
      // The hub's view serves this screen: the pivot turns back to the model, the camera's own
      // motion stops, and the 3D group moves under this screen.
      C_LArsenal->SetTapGun(true);
      C_LArsenal->SetCameraAnimatorSpeed(0);
      C_LArsenal->SetParentRendererGroup(ContentObj);
    }
    for (size_t t = 0; t < kTabs; ++t) {
      viewControllers[t].C_LArsenalAccessory = this;
      viewControllers[t].type = static_cast<AccessoryTabType>(t);
    }
    // Each type's cells sit in the list group of its tab's position.
    for (size_t p = 0; p < kTabs; ++p)
      viewControllers[static_cast<size_t>(kTabTypes[p])].cellsRoot = ListAccessoryGroup[p];
    LoadData();
  }
  if (!panelFilled_) {
    panelFilled_ = true;
    SetUnlockAccessoryUI();
    PowerRequireData require;
    if (SocketI->GetPowerRequireData) require = SocketI->GetPowerRequireData->Call();
    arsenalAccessoryRigthPanelInfo.UpdateContent(currentItemData, weapon, require);
  }
}

void C_LArsenalAccessoryNew::LoadData() {
  Ref<AccessoryInventoryController> inventory = C_LArsenal ? C_LArsenal->accessoryInventoryController : nullptr;
  // The hub's records, rebuilt from the cached account: the screen changes them in place, so the
  // inventory shows each equip too.
  if (inventory) inventory->ReloadData(nullptr, nullptr);
  Cells all = inventory ? inventory->allAccessory : nullptr;
  allAccessory = all && !all->empty() ? ArsenalHelpper::SortAccessoies(all) : all;
  // The later steps count on these lists holding the same records as allAccessory: an equip
  // changes a record found there, and the cells of the type list redraw from it.
  for (size_t t = 0; t < kTabs; ++t)
    listTypeAccessory[t] = allAccessory && !allAccessory->empty()
                               ? ArsenalHelpper::GetAccessoriesByType(allAccessory, static_cast<AccessoryTabType>(t))
                               : nullptr;
}

int32_t C_LArsenalAccessoryNew::UnlockLevel(AccessoryTabType type) const {
  // Keyed by the type plus one. A type without an entry gives 0, so no upgrade is asked for it.
  int32_t level = 0;
  if (weapon && weapon->UnlockAccessoryType)
    weapon->UnlockAccessoryType->TryGetValue(static_cast<int32_t>(type) + 1, level);
  return level;
}

bool C_LArsenalAccessoryNew::IsTypeLocked(AccessoryTabType type) const {
  // Missing data counts as open. With an unlock level of 5, a weapon at level 4 is locked and at 5
  // is not.
  if (!weapon || !weapon->UnlockAccessoryType || !currentItemData) return false;
  return currentItemData->GetLevel(RequestResponeHandler::UtcNow()) < UnlockLevel(type);
}

void C_LArsenalAccessoryNew::SetUnlockAccessoryUI() {
  // Everything here is indexed by type; the list groups, selection backgrounds and iconsTab go by
  // position instead.
  for (size_t t = 0; t < kTabs; ++t) {
    const auto type = static_cast<AccessoryTabType>(t);
    tabLocked[t] = IsTypeLocked(type);
    if (accessoryBoder[t]) accessoryBoder[t]->sprite = boders[tabLocked[t] ? 1 : 0];
    if (accessoryIcon[t]) {
      if (type == AccessoryTabType::SpecialAccessories)
        accessoryIcon[t]->color = Color(1, 160.0f / 255, 0, tabLocked[t] ? 90.0f / 255 : 1);
      else
        accessoryIcon[t]->color = tabLocked[t] ? Color(101.0f / 255, 101.0f / 255, 101.0f / 255, 1) : Color::White();
    }
    if (const Cells& list = listTypeAccessory[t])
      Show(equipedImage[t], std::any_of(list->begin(), list->end(), [this](const Ref<AccessoryCellDto>& a) {
             return a && a->WeaponsUsing == WeaponId();
           }));
  }
}

void C_LArsenalAccessoryNew::SetSelectedTab(AccessoryTabType type) {
  Prepare();
  for (int32_t p = 0; p < kTabs; ++p)
    if (kTabTypes[static_cast<size_t>(p)] == type) {
      // The tab's toggle shows it; the radio group reports the tab that goes off first.
      if (Ref<Toggle> toggle = TabToggle(p)) toggle->SetIsOnWithoutNotify(true);
      // Off before on: UpdateSelectedTab asks whether currentTabSelected was locked, and that has
      // to be the tab being left. The call below then moves it.
      if (p != currentTabSelected) OnValueChangeBase(false, currentTabSelected, Input::MousePosition().x);
      OnValueChangeBase(true, p, Input::MousePosition().x);
      return;
    }
}

void C_LArsenalAccessoryNew::OnValueChangeBase(bool isOn, int32_t position, float pointerX) {
  if (position < 0 || position >= kTabs) return;
  const AccessoryTabType type = kTabTypes[static_cast<size_t>(position)];
  if (isOn) {
    // The choice moves even to a locked tab, so leaving it later finds the right position, but its
    // list is not opened.
    currentTab = type;
    currentTabSelected = position;
    if (tabLocked[static_cast<size_t>(type)]) {
      // Remembers that this tab opened nothing, which UpdateSelectedTab checks when the tab goes
      // off.
      listAccessoryTabUnLock[static_cast<size_t>(position)] = 1;
      // The level notice: on the tab's left beyond the middle of a 1920-pixel screen.
      notifyIndex = pointerX > 960 ? 0 : 1;
      notifyOffset = pointerX > 960 ? -25.0f : 29.5f;
      notifyContent = "Yêu cầu nâng cấp level " + std::to_string(UnlockLevel(type));
      notifyShown = true;
      // Stops the hide still waiting from an earlier notice, which would cut this one short.
      StopAllCoroutines();
      if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(HideNotifyLater());
      return;
    }
    SetCenterTrans(type);
  }
  UpdateSelectedTab(position, isOn);
}

void C_LArsenalAccessoryNew::ShowNotify(const Ref<GameObject>& button) {
  StopAllCoroutines();
  if (!button || !notifyObj) return;
  notifyObj->GetTransform()->SetParent(button->GetTransform(), true);
  RectTransform* at = RectTransform::Of(button->GetTransform().Get());
  // A button 140 wide puts the notice at -(70 + 5) = -75.
  if (RectTransform* box = RectTransform::Of(notifyObj->GetTransform().Get()))
    box->SetAnchoredPosition({-((at ? at->Width() : 0) * 0.5f + 5), 0});
  notifyObj->SetActive(true);
  if (_notifyContent)
    _notifyContent->SetText(
        Str("Lorem Ipsum is simply dummy text of the printing and typesetting  industry: " + button->Name()));
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(NotifyClosable());
}

Routine C_LArsenalAccessoryNew::NotifyClosable() {
  // Without the pause the press that opened the notice could close it in OnComponentUpdate.
  co_await WaitForSeconds(0.2f);
  isShowNotify = true;
}

void C_LArsenalAccessoryNew::OnComponentUpdate() {
  if (!isShowNotify || !Input::GetKeyDown(KeyCode::Mouse0)) return;
  isShowNotify = false;
  if (notifyObj) notifyObj->SetActive(false);
}

Routine C_LArsenalAccessoryNew::HideNotifyLater() {
  co_await WaitForSeconds(0.05f);  // the notice is sized to its text here
  co_await WaitForSeconds(3);
  notifyShown = false;
}

void C_LArsenalAccessoryNew::SetCenterTrans(AccessoryTabType type) {
  // The mounts belong to the hub's weapon model, so without it the view stays where it is.
  if (!C_LArsenal || !centerItemFollow) return;
  const C_TPSAccessoryPath& nodes = *centerItemFollow;
  Ref<RectTransform> picture = rawImage ? rawImage->GetTransform().As<RectTransform>() : nullptr;
  switch (type) {
    case AccessoryTabType::Suppessor:
      C_LArsenal->SetCenterTrans(nodes.suppessor);
      if (viewItemScript) viewItemScript->SetViewSuppessorPosition(picture);
      break;
    case AccessoryTabType::FlashLight:
      C_LArsenal->SetCenterTrans(nodes.flashLight);
      if (viewItemScript) viewItemScript->SetViewFlashLightPosition(picture);
      break;
    case AccessoryTabType::Magazine:
      C_LArsenal->SetCenterTrans(nodes.magazine);
      if (viewItemScript) viewItemScript->SetViewMagazinePosition(picture);
      break;
    case AccessoryTabType::Charm:
      C_LArsenal->SetCenterTrans(nodes.charm);
      if (viewItemScript) viewItemScript->SetViewCharmPosition(picture);
      break;
    case AccessoryTabType::SpecialAccessories:
      C_LArsenal->SetCenterTrans(nodes.specialAccessories);
      if (viewItemScript) viewItemScript->SetViewSpecialAccessoriesPosition(picture);
      break;
    default:
      break;
  }
}

void C_LArsenalAccessoryNew::UpdateSelectedTab(int32_t position, bool isOn) {
  // A locked tab showed neither list nor background, so there is nothing to hide. This holds
  // because the tab going off is still the current one: the on call comes second.
  if (!isOn && listAccessoryTabUnLock[static_cast<size_t>(currentTabSelected)] == 1) return;
  Show(ListAccessoryGroup[static_cast<size_t>(position)], isOn);
  Show(listSelectedBG[static_cast<size_t>(position)], isOn);
  if (position == 3 && iconsTab[3]) {
    // A moment later, after the tab group has drawn its own state.
    std::weak_ptr<Image> icon = iconsTab[3].Shared();
    const Color tint = isOn ? Color::White() : Color(1, 178.0f / 255, 0, 1);
    Tween::DelayedCall(iconsTab[3]->GetGameObject(), 0.05f, [icon, tint] {
      if (auto i = icon.lock()) i->color = tint;
    });
  }
  // The list groups go by position, the controllers by type, so the position is translated first.
  if (isOn) viewControllers[static_cast<size_t>(kTabTypes[static_cast<size_t>(position)])].Shown();
}

AccessoryViewControllerBase& C_LArsenalAccessoryNew::GetCurrentScrollView() {
  const auto t = static_cast<size_t>(currentTab);
  return viewControllers[t < kTabs ? t : 0];
}

void C_LArsenalAccessoryNew::ShowNoneCell() {
  OnViewAccessoryClicked(nullptr);
  arsenalAccessoryRigthPanelInfo.OnNoneCellClicked(allAccessory, currentTab);
}

void C_LArsenalAccessoryNew::OnViewAccessoryClicked(const Ref<AccessoryCellDto>& accessory) {
  // No accessory means the none cell: the model on show is taken away and none replaces it.
  if (!accessory) {
    if (currentAccessoryClicked) {
      EngineObject::Destroy(currentAccessoryClicked);
      currentAccessoryClicked = nullptr;
    } else {
      Debug::LogError("Không có model để hiển thị");
    }
    return;
  }
  if (ConfigDataHelper::PassSelectAccessoryId(accessory->ID)) SocketO->UpdateChestTutStep->Publish(6);
  Ref<GameObject> model = ArsenalHelpper::GetAccessoryModel(accessory);
  if (!model) {
    Debug::LogError("Không tìm thấy model của AccessoryID: " + std::to_string(accessory->ID));
    return;
  }
  // Replaced only once the new model is found, so an accessory without one leaves the former model
  // in view.
  if (currentAccessoryClicked) EngineObject::Destroy(currentAccessoryClicked);
  currentAccessoryClicked = EngineObject::Instantiate(model);
  Ref<AccessoryPositionController> place = currentAccessoryClicked->GetComponent<AccessoryPositionController>();
  if (!place) {
    Debug::LogError("Chưa gắn cript cài đặt vị trí cho AccessoryID: " + std::to_string(accessory->ID));
    return;
  }
  // On the open tab's mount of the hub's weapon model; without the model (its package is not on
  // the device) the accessory stays where it was made.
  if (Ref<Transform> node = centerItemFollow ? centerItemFollow->GetAccessoryNode(currentTab) : nullptr)
    place->SetAccessoryTransform(node, WeaponId());
}

void C_LArsenalAccessoryNew::ShowAccessoryUpgrade() {
  SocketO->ShowAccessoryUpgrade->Publish(allAccessory, currentAccessorySelected);
}

Ref<AccessoryCellDto> C_LArsenalAccessoryNew::FindOwned(const Str& objectId) const {
  // An empty id finds nothing, which lets callers pass the absent unequip id straight in.
  if (!allAccessory || objectId.IsNullOrEmpty()) return nullptr;
  for (const Ref<AccessoryCellDto>& a : *allAccessory)
    if (a && a->ObjectID == objectId) return a;
  return nullptr;
}

void C_LArsenalAccessoryNew::OnEquipAccessory() {
  const Ref<AccessoryCellDto> a = currentAccessorySelected;
  if (!a || !currentItemData) return;
  const int32_t w = WeaponId();
  if (isNoneCellClicked) {
    // The empty slot takes off what the weapon wears on the open tab, whichever cell was chosen
    // last; with nothing worn there, there is nothing to send.
    Ref<AccessoryCellDto> off =
        FindOwned(ArsenalHelpper::GetObjIdUnEquipedByWeaponIdAndAccessoryType(allAccessory, currentTab, w));
    if (off) HandleEquipAccessory(off, true, nullptr);
    return;
  }
  // The checks run from refusal to sending: an accessory refused here never reaches the dialog or
  // the server.
  if (const std::string refused = EquipRefusal(*a, *currentItemData, w); !refused.empty()) {
    SocketO->ShowPopupOk->Publish(Str(refused));
    return;
  }
  const AccessoryTabType slot = ArsenalHelpper::GetAccessoryTypeByID(a->ID);
  Str worn = ArsenalHelpper::GetObjIdUnEquipedByWeaponIdAndAccessoryType(allAccessory, slot, w);
  // The chosen accessory on its own slot is never named as the one to take off.
  if (worn == a->ObjectID) worn = nullptr;
  // Replacing what the slot wears goes out at once, even for an accessory worn elsewhere.
  if (!worn.IsNullOrEmpty()) {
    HandleEquipAccessory(a, false, worn);
    return;
  }
  // Reached when the slot is empty or already wears this one. Weapon 12 choosing a part on weapon
  // 15 is asked first; a free part, or one it wears already, goes straight out.
  if (a->WeaponsUsing != 0 && a->WeaponsUsing != w) {
    auto confirm = std::make_shared<SlotEquipConfirm>();
    confirm->owner = Self();
    confirm->objectId = a->ObjectID;
    SocketO->ShowPopupConfirmWithContentAction->Call(
        Str("This accessory have equiped on " + NamedWeapon(a->WeaponsUsing) + ". Do you want to continue?"),
        Action(Bind<&SlotEquipConfirm::Run>(confirm)), Action());
    return;
  }
  HandleEquipAccessory(a, false, worn);
}

void C_LArsenalAccessoryNew::HandleEquipAccessory(const Ref<AccessoryCellDto>& accessory, bool isUnEquip,
                                                  const Str& unequipObjectId) {
  // Looked up again by id because a dialog may lie between the choice and this call; a record no
  // longer in the list is not sent.
  if (!accessory || !FindOwned(accessory->ObjectID)) return;
  const std::string key = "Equip:" + accessory->ObjectID.Value();
  // One call per accessory at a time: a second press finds the key and is dropped before
  // ShowLoading, so loading is shown once for the one CallEnded that hides it.
  if (!inFlight_.insert(key).second) return;
  SocketO->ShowLoading->Publish();
  const Str unequip = unequipObjectId.IsNullOrEmpty() ? Str() : unequipObjectId;
  auto request =
      New<RQ::EquipAccessoryRequestData>(accessory->ID, accessory->ObjectID, WeaponId(), !isUnEquip, unequip);
  using Call = AccessoryCall<C_LArsenalAccessoryNew, RS::EquipAccessoryResponseData>;
  auto call = std::make_shared<Call>();
  call->owner = Self();
  call->key = key;
  call->work = PortCall<&SocketI_ArsenalWeaponN::EquipAccessory>(SocketI, request);
  // The answer carries ids and not records, so it finds the right ones even if the list is rebuilt
  // while the call is out.
  const Str objectId = accessory->ObjectID;
  call->answered = [objectId, unequip, isUnEquip](C_LArsenalAccessoryNew& c, const Call::A& a) {
    c.OnEquipAnswer(objectId, unequip, isUnEquip, a);
  };
  StartOwnedCall(call);
}

void C_LArsenalAccessoryNew::CallEnded(const std::string& key) {
  // Frees the accessory for another call; without it later presses would be swallowed by the key
  // check.
  inFlight_.erase(key);
  SocketO->HideLoading->Publish();
}

void C_LArsenalAccessoryNew::OnEquipAnswer(const Str& objectId, const Str& unequipObjectId, bool isUnEquip,
                                           const SocketI_UIManager::RecordAnswer<RS::EquipAccessoryResponseData>& a) {
  if (Ref<AccessoryCellDto> on = FindOwned(objectId);
      on && !isUnEquip && ConfigDataHelper::PassSelectAccessoryId(on->ID))
    SocketO->UpdateChestTutStep->Publish(7);
  // An empty or refused answer leaves records and panel as they were.
  if (!a || a->ReturnCode != ReturnCode::OK) return;
  ReUpdateAccessoryContentAffterEquiped(objectId, unequipObjectId, isUnEquip);
}

void C_LArsenalAccessoryNew::ReUpdateAccessoryContentAffterEquiped(const Str& objectId, const Str& unequipObjectId,
                                                                   bool isUnEquip) {
  // Records first: the panel and the cells below read WeaponsUsing to tell what is worn.
  if (Ref<AccessoryCellDto> on = FindOwned(objectId)) on->WeaponsUsing = isUnEquip ? 0 : WeaponId();
  // OnEquipAccessory blanks the id when it equals the chosen one; otherwise this line would take
  // the new accessory off again.
  if (Ref<AccessoryCellDto> off = FindOwned(unequipObjectId)) off->WeaponsUsing = 0;
  ArsenalAccessoryRigthPanelInfo& panel = arsenalAccessoryRigthPanelInfo;
  panel.SetEquipedButton();
  // Taking off returns the panel to the bare weapon. Fitting measures the accessory, now worn
  // here, so the equipped power is stored before ShowWeaponInfoAfterEquipAccessory redraws the
  // figures.
  if (isUnEquip)
    panel.ReSetEquipedValue();
  else
    panel.ShowAccessoryAttribute(currentAccessorySelected);
  Show(equipedImage[static_cast<size_t>(currentTab)], !isUnEquip);
  GetCurrentScrollView().ReUpdateCellContentAffterEquip(objectId, unequipObjectId);
  if (!isUnEquip) panel.ShowWeaponInfoAfterEquipAccessory(currentAccessorySelected);
}

// ---- the template ---------------------------------------------------------------------------------

void E_LArsenalAccessoryNew::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalAccessory_New");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalAccessory_New");
    Ref<accessories::C_LArsenalAccessoryNew> screen = root->AddComponent<accessories::C_LArsenalAccessoryNew>();
    auto child = [&root](const std::string& name) { return RectTransform::Create(name, root->GetTransform()); };
    using Screen = accessories::C_LArsenalAccessoryNew;
    // The five tabs in a row along the top, one radio group: each toggle's image is its type's
    // border, with the type's icon inside.
    Ref<GameObject> tabs = child("Tabs");
    LayerTemplates::Place(tabs, {-560, 380}, {760, 90});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    screen->boders[0] = New<UiSprite>(UiSprite{"accessory_tab_open", {140, 90}});
    screen->boders[1] = New<UiSprite>(UiSprite{"accessory_tab_locked", {140, 90}});
    static constexpr const char* kToggleNames[] = {"SuppessorToggle", "MagazineToggle", "FlashLightToggle",
                                                   "SpecialAccessoriesToggle", "CharmToggle"};
    // Same order as the names above and as TabToggle; a change in one has to reach all three.
    Ref<Toggle>* toggles[] = {&screen->SuppessorToggle, &screen->MagazineToggle, &screen->FlashLightToggle,
                              &screen->SpecialAccessoriesToggle, &screen->CharmToggle};
    for (size_t p = 0; p < Screen::kTabs; ++p) {
      // Borders and icons are stored by type while the tabs are laid out by position, so
      // SetUnlockAccessoryUI can walk the types.
      const auto t = static_cast<size_t>(Screen::kTabTypes[p]);
      Ref<GameObject> g = RectTransform::Create(kToggleNames[p], tabs->GetTransform());
      // 140 wide at steps of 152 leaves 12 between tabs; the five centres run from -304 to 304,
      // even about the middle.
      LayerTemplates::Place(g, {-304.0f + 152.0f * static_cast<float>(p), 0}, {140, 90});
      screen->accessoryBoder[t] = g->AddComponent<Image>();
      screen->accessoryBoder[t]->sprite = screen->boders[0];
      screen->accessoryIcon[t] = LayerTemplates::AddPanel(g, "Icon", Color::White());
      LayerTemplates::Place(screen->accessoryIcon[t]->GetGameObject(), {0, 0}, {60, 60});
      *toggles[p] = g->AddComponent<Toggle>();
      (*toggles[p])->SetGroup(group.Get());
    }
    for (size_t p = 0; p < Screen::kTabs; ++p) {
      const std::string n = std::to_string(p);
      screen->ListAccessoryGroup[p] = child("ListAccessoryGroup" + n);
      // The list of cells along the bottom, one viewport wide.
      LayerTemplates::Place(screen->ListAccessoryGroup[p], {-300, -300}, {1200, 240});
      // Hidden until UpdateSelectedTab opens the chosen tab's group.
      screen->ListAccessoryGroup[p]->SetActive(false);
      screen->listSelectedBG[p] = child("SelectedBG" + n);
      screen->listSelectedBG[p]->SetActive(false);
      screen->equipedImage[p] = child("Equiped" + n);
      screen->equipedImage[p]->SetActive(false);
      screen->iconsTab[p] = LayerTemplates::AddPanel(root, "IconTab" + n, Color(1, 178.0f / 255, 0, 1));
    }
    screen->ContentObj = child("Content");
    RectTransform::Of(screen->ContentObj->GetTransform().Get())->Stretch();
    screen->rawImage = child("RawImage");
    screen->ButtonGroup = child("ButtonGroup");
    screen->RightPanelInfo = child("RightPanelInfo");
    screen->ScrollView = child("ScrollView");
    screen->PanelTopbar = child("PanelTopbar");
    screen->PanelTUT = child("PanelTUT");
    screen->PanelTUT->SetActive(false);
    ArsenalAccessoryRigthPanelInfo& panel = screen->arsenalAccessoryRigthPanelInfo;
    screen->notifyObj = child("Tooltip");
    screen->_notifyContent = LayerTemplates::AddText(screen->notifyObj, "Content", Str(""));
    screen->notifyObj->SetActive(false);
    panel.background = LayerTemplates::AddPanel(screen->RightPanelInfo, "Background", Color(0.2f, 0.2f, 0.2f, 1));
    panel.background->GetGameObject()->GetTransform()->SetAsFirstSibling();
    panel.upgradeGroup = child("UpgradeGroup");
    panel.upgradeButton = LayerTemplates::AddButton(root, "btn_Upgrade", Str(""))->GetGameObject();
    LayerTemplates::Place(panel.upgradeButton, {560, -420}, {220, 80});
    panel.equipButton = LayerTemplates::AddButton(root, "btn_Equip", Str(""))->GetGameObject();
    LayerTemplates::Place(panel.equipButton, {800, -420}, {220, 80});
    panel.equipedButton = child("Equiped");
    Ref<E_LArsenalAccessoryNew> entity = root->AddComponent<E_LArsenalAccessoryNew>();
    LayerTemplates::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}

}  // namespace accessories
