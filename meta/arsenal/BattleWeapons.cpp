/*
 * Fills the battle panel's weapon list from the player's weapon records and reports taps back to
 * the panel. `Show` turns the records into cell records and hands them to the scroll view with a
 * context that holds the selected index and the handlers. Cells read that context when drawn and
 * call its handlers when tapped; the list receives the view, selection and equip calls and passes
 * them on to the panel's own handlers. `Register` installs `Build`, which assembles the list, its
 * scroll view and the cell template under a parent.
 */
#include "meta/arsenal/BattleWeapons.h"

#include <string>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace {

using CE = Korvane::ConfigData::Enums::WeaponState;

// The panel's cell of a weapon: the fields of the account's record, bought.
Ref<WeaponCellDto> CellOf(const Ref<Korvane::ConfigData::Models::WeaponInfo>& info) {
  auto cell = New<WeaponCellDto>();
  // `UpdateContent` shows the equip button only on records with this flag.
  cell->IsPurchase = true;
  cell->ID = info->WeaponID;
  cell->WeaponState = info->WeaponState;
  cell->AccessoryLevel = info->AccessoryLevel;
  cell->UpgradeTime = info->UpgradeTime;
  cell->ScopeLevel = info->ScopeLevel;
  cell->Ads = info->Ads;
  cell->UpgradeRate = info->UpgradeRate;
  return cell;
}

}  // namespace

Ref<GameObject> BattleWeaponCell::Template(const Ref<GameObject>& parent) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create("WeaponCell", parent->GetTransform());
  T::Place(g, {0, 0}, {300, 110});
  g->AddComponent<Image>()->color = Color(0.15f, 0.17f, 0.2f, 1);
  Ref<BattleWeaponCell> cell = g->AddComponent<BattleWeaponCell>();
  cell->pressButton = g->AddComponent<Button>();
  cell->nameTxt = T::AddText(g, "Name", Str(""));
  T::Place(cell->nameTxt->GetGameObject(), {-30, 20}, {220, 40});
  cell->selectedObj = T::AddPanel(g, "Selected", Color(1, 0.8f, 0.2f, 0.2f))->GetGameObject();
  T::Place(cell->selectedObj, {0, 0}, {300, 110});
  cell->equippedObj = T::AddPanel(g, "Equipped", Color(0.3f, 0.8f, 0.3f, 1))->GetGameObject();
  T::Place(cell->equippedObj, {120, 20}, {40, 40});
  cell->equipButton = T::AddButton(g, "Equip", UITextContent::GetI2(Str("EQUIP")));
  T::Place(cell->equipButton->GetGameObject(), {60, -30}, {160, 50});
  // Kept inactive because it serves as the pattern for cells and holds no weapon itself.
  g->SetActive(false);
  return g;
}

namespace {

Ref<BattleWeaponList> Build(const Ref<GameObject>& parent) {
  Ref<ArsenalBattleWeaponList> list = parent->AddComponent<ArsenalBattleWeaponList>();
  list->scrollView_Weapon = parent->AddComponent<WeaponScrollView>();
  list->scrollView_Weapon->cellInterval = 1.0f / 7;
  list->scrollView_Weapon->cellTemplate = BattleWeaponCell::Template(parent);
  return list;
}

}  // namespace

// ---- the cell ----

void BattleWeaponCell::Awake() {
  Ref<BattleWeaponCell> self = GetComponent<BattleWeaponCell>();
  if (pressButton) pressButton->onClick.AddListener(UiCall<>::Bind<&BattleWeaponCell::OnPress>(self));
  if (equipButton) equipButton->onClick.AddListener(UiCall<>::Bind<&BattleWeaponCell::OnEquip>(self));
}

void BattleWeaponCell::UpdateContent(const Ref<WeaponCellDto>& record) {
  // Stored before the null check: an empty record leaves the old drawing in place, but `OnEquip`
  // then has nothing to equip.
  record_ = record;
  if (!record) return;
  // Named by the weapon it shows, so a tap can be aimed at one weapon whichever pool cell shows it.
  GetGameObject()->SetName("WeaponCell" + std::to_string(record->ID));
  const bool equipped = record->WeaponState == CE::Equipped;
  if (nameTxt) {
    Ref<Korvane::ConfigData::Models::Weapon> weapon = ConfigDataHelper::GetWeaponById(record->ID);
    // A weapon without a catalogue entry shows its id, so id 12 reads "12".
    nameTxt->SetText(weapon ? weapon->Name : Str(std::to_string(record->ID)));
  }
  if (equippedObj) equippedObj->SetActive(equipped);
  // A weapon not bought yet has nothing to equip.
  if (equipButton) equipButton->GetGameObject()->SetActive(record->IsPurchase && !equipped);
  // The mark is worked out only here, so a changed selection shows once the cell is drawn again.
  if (selectedObj) selectedObj->SetActive(GetContext() && GetContext()->selectedIndex == Index());
}

void BattleWeaponCell::OnPress() {
  if (WeaponScrollViewContext* c = GetContext(); c && c->OnPressedCell)
    c->OnPressedCell(GetComponent<BattleWeaponCell>(), true);
}

void BattleWeaponCell::OnEquip() {
  // Hands over the weapon's id, whereas the selection and view handlers take a list position.
  if (WeaponScrollViewContext* c = GetContext(); c && c->OnEquipment && record_) c->OnEquipment(record_->ID);
}

// ---- the list ----

void ArsenalBattleWeaponList::Show(const List<WeaponInfoRef>& weapons, int32_t selected, bool firstScroll) {
  // Null entries are dropped and positions count the kept ones: A, null, B puts B at 1. A null
  // `weapons` gives an empty list.
  cellWeaponData = NewList<Ref<WeaponCellDto>>();
  if (weapons)
    for (const WeaponInfoRef& w : *weapons)
      if (w) cellWeaponData->push_back(CellOf(w));
  // Handlers and selected index are set before `UpdateData`, since cells read both from the
  // context.
  contextWeapon->OnViewWeapon = Bind<&ArsenalBattleWeaponList::ViewWeapon>(this);
  contextWeapon->OnSelectedIndexChanged = Bind<&ArsenalBattleWeaponList::SelectionChanged>(this);
  contextWeapon->OnEquipment = Bind<&ArsenalBattleWeaponList::Equip>(this);
  contextWeapon->selectedIndex = selected;
  // Without a scroll view, `ShownIds` and `Selected` still answer from what was stored above.
  if (!scrollView_Weapon) return;
  scrollView_Weapon->UpdateData(cellWeaponData, contextWeapon);
  if (firstScroll) scrollView_Weapon->UpdateSelection(selected, false);
}

std::vector<int32_t> ArsenalBattleWeaponList::ShownIds() const {
  std::vector<int32_t> ids;
  if (cellWeaponData)
    for (const Ref<WeaponCellDto>& c : *cellWeaponData) ids.push_back(c->ID);
  return ids;
}

void ArsenalBattleWeaponList::ViewWeapon(int32_t index) {
  // The panel's handler is looked up at call time, so one assigned after `Show` still takes
  // effect.
  if (OnViewWeapon) OnViewWeapon(index);
}

void ArsenalBattleWeaponList::SelectionChanged(int32_t index) {
  if (OnSelectedIndexChanged) OnSelectedIndexChanged(index);
}

void ArsenalBattleWeaponList::Equip(int32_t weaponId) {
  if (OnEquipment) OnEquipment(weaponId);
}

void ArsenalBattleWeaponList::OnDestroy() {
  // The context is shared and may outlive the list, and its handlers hold a bare pointer to the
  // list.
  if (contextWeapon) {
    contextWeapon->OnViewWeapon = nullptr;
    contextWeapon->OnSelectedIndexChanged = nullptr;
    contextWeapon->OnEquipment = nullptr;
  }
  OnViewWeapon = nullptr;
  OnSelectedIndexChanged = nullptr;
  OnEquipment = nullptr;
  cellWeaponData = nullptr;
}

void BattleWeapons::Register() { BattleWeaponList::Install(&Build); }
