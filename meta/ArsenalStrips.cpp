/*
 * Shows a tab's weapons as a horizontal strip of cells and sends the picked one to the right
 * panel. Enabling a strip runs InitData shortly afterwards, which chooses a position and calls
 * Fill; Fill then clones the cells or reselects among those already there. A toggle that switches
 * on reaches OnCellValueChange, which stores the index and shows the weapon. The records, the
 * cells and the toggles are all addressed by the same position, so they must stay in the same
 * order. Build makes the container and the inactive cell that Fill clones.
 */
#include "meta/ArsenalStrips.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/RectTransform.h"
#include "meta/ArsenalHub.h"
#include "meta/ArsenalRightPanel.h"
#include "services/RequestResponeHandler.h"
#include "ui/screens/LayerTemplates.h"

namespace CE = ::Korvane::ConfigData::Enums;

namespace {

bool Contains(const List<int32_t>& ids, int32_t id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// A null list counts as empty, so loops bounded by this never dereference it.
int32_t Count(const List<Ref<WeaponCellDto>>& records) { return records ? static_cast<int32_t>(records->size()) : 0; }

}  // namespace

// ---- content block ---------------------------------------------------------------------------------

void ArsenalWeaponScrollCellContent::UpdateContent(const Ref<WeaponCellDto>& record, const Weapon& weapon) {
  // With either part missing the block keeps what it showed before.
  if (!record || !weapon) return;
  currentItemData = record;
  std::string name = weapon->Name.ValueOr("");
  // The unsigned char parameter matters: toupper is undefined for negative values, which plain
  // char can give for bytes above 127.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (itemName) itemName->SetText(Str(name));
  equiped = record->WeaponState == CE::WeaponState::Equipped;
  isLocked = weapon->Lock;
  if (lockBG) lockBG->SetActive(isLocked);
  if (equipedBg) equipedBg->SetEnabled(equiped);
  const int32_t steps = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
  // The level depends on the current time as well as on the record, so it is asked for at each
  // update.
  itemLevel = record->GetLevel(RequestResponeHandler::UtcNow());
  const bool owned = record->IsPurchase;
  for (int32_t i = 0; i < 5; ++i) {
    // A star exists for each upgrade step of an owned weapon, and the grey image covers the steps
    // not reached. With 3 steps and level 2, stars 0 to 2 are active and star 2 is grey; the grey
    // images of stars 3 and 4 are enabled too, but stay hidden with their inactive parents.
    if (const Ref<GameObject>& star = starYellow[static_cast<size_t>(i)]) star->SetActive(i < steps && owned);
    if (const Ref<Image>& grey = starGray[static_cast<size_t>(i)]) grey->SetEnabled(i >= std::min(itemLevel, steps));
  }
  if (BuyGroup) BuyGroup->SetActive(!owned);
  if (EquipedObj) EquipedObj->SetActive(equiped);
  // A price of zero means the weapon is not sold in that currency, so its button disappears.
  if (goldButton) goldButton->GetGameObject()->SetActive(weapon->GoldPrice != 0);
  if (cashButton) cashButton->GetGameObject()->SetActive(weapon->CashPrice != 0);
  if (!owned) {
    if (cashPrice) cashPrice->SetText(ConfigDataHelper::GetCurrencyFormat(weapon->CashPrice));
    if (goldPrice) goldPrice->SetText(ConfigDataHelper::GetCurrencyFormat(weapon->GoldPrice));
  }
}

// Stores the purchase handler and rewires both buttons. This runs again whenever the cell takes a
// changed record, so old listeners are cleared first; otherwise one click would call the handler
// several times.
void ArsenalWeaponScrollCellContent::SetButtonEvent(UiCall<int32_t, bool> handler) {
  buy_ = std::move(handler);
  Ref<ArsenalWeaponScrollCellContent> self = GetComponent<ArsenalWeaponScrollCellContent>();
  if (goldButton) {
    goldButton->onClick.RemoveAllListeners();
    goldButton->onClick.AddListener(UiCall<>::Bind<&ArsenalWeaponScrollCellContent::GoldClicked>(self));
  }
  if (cashButton) {
    cashButton->onClick.RemoveAllListeners();
    cashButton->onClick.AddListener(UiCall<>::Bind<&ArsenalWeaponScrollCellContent::CashClicked>(self));
  }
}

void ArsenalWeaponScrollCellContent::GoldClicked() {
  // The flag tells the handler the currency: false for gold, true for cash. Without a record the
  // id sent is 0.
  if (buy_) buy_(currentItemData ? currentItemData->ID : 0, false);
}

void ArsenalWeaponScrollCellContent::CashClicked() {
  if (buy_) buy_(currentItemData ? currentItemData->ID : 0, true);
}

// ---- cell --------------------------------------------------------------------------------------

bool WeaponScrollViewCellNew::Differs(const WeaponCellDto& r) const {
  // Compares the cell's own copy with the incoming record. The countdown lock is evaluated now and
  // held against the value stored at the last update, so a lock that ran out counts as a change
  // even if the record itself was not touched.
  const WeaponCellDto* c = currentItemData.Get();
  if (!c) return true;
  return c->ID != r.ID || c->IsPurchase != r.IsPurchase || c->WeaponState != r.WeaponState ||
         c->ScopeLevel != r.ScopeLevel || c->Level != r.Level ||
         c->IsLockCountDown != r.GetLockCountDown(RequestResponeHandler::UtcNow()) ||
         c->AccessoryLevel.Get() != r.AccessoryLevel.Get() || c->UpgradeTime.Get() != r.UpgradeTime.Get();
}

void WeaponScrollViewCellNew::UpdateContent(const Ref<WeaponCellDto>& record) {
  if (!record || !Differs(*record)) return;
  // The cell keeps a copy because Differs needs the old state: if it held the record itself, a
  // change made in place would compare equal and the cell would not be redrawn.
  auto copy = New<WeaponCellDto>(*record);
  copy->IsUnavailable = false;
  copy->IsLockCountDown = record->GetLockCountDown(RequestResponeHandler::UtcNow());
  currentItemData = copy;
  weapon = ConfigDataHelper::GetWeaponById(record->ID);
  // The toggle joins the group found on its parent, which makes the cells of one container
  // exclusive. The strip is searched for only if it was not assigned beforehand, as Fill does.
  if (Ref<Transform> parent = GetGameObject()->GetTransform()->Parent()) {
    cellContainer = parent->GetGameObject();
    if (myToggle) myToggle->SetGroup(parent->GetGameObject()->GetComponent<ToggleGroup>().Get());
    if (!scrollView) scrollView = parent->GetGameObject()->GetComponentInParent<WeaponScrollViewNew>(true);
  }
  if (!weapon || !arsenalWeaponScrollCellContent) return;
  arsenalWeaponScrollCellContent->UpdateContent(currentItemData, weapon);
  if (scrollView) arsenalWeaponScrollCellContent->SetButtonEvent(scrollView->HandleBuyWeapon);
}

// Gives the cell its position and adds its toggle to the strip's list. It must be called in cell
// order, since the strip later looks toggles up by that same position.
void WeaponScrollViewCellNew::InitSelectedBG(int32_t index) {
  myIndex = index;
  ActiveSelectedBG(scrollView && index == scrollView->selectedIndex);
  if (scrollView && myToggle) scrollView->listToggle.push_back(myToggle);
}

void WeaponScrollViewCellNew::ActiveSelectedBG(bool enable) {
  if (selectedBG) selectedBG->SetEnabled(enable);
}

// Listens only while enabled. OnDisable removes the same binding, so repeated enabling does not
// stack up calls.
void WeaponScrollViewCellNew::OnEnable() {
  if (myToggle)
    myToggle->onValueChanged.AddListener(
        UiCall<bool>::Bind<&WeaponScrollViewCellNew::OnCellValueChange>(GetComponent<WeaponScrollViewCellNew>()));
}

void WeaponScrollViewCellNew::OnDisable() {
  if (myToggle)
    myToggle->onValueChanged.RemoveListener(
        UiCall<bool>::Bind<&WeaponScrollViewCellNew::OnCellValueChange>(GetComponent<WeaponScrollViewCellNew>()));
}

// The highlight follows the toggle in both directions, while the rest is for switching on. The
// re-click check must come before UpdateSelectedIndex, because it compares the clicked weapon with
// the one at the old index; after the update every click would look like a repeat.
void WeaponScrollViewCellNew::OnCellValueChange(bool isOn) {
  ActiveSelectedBG(isOn);
  if (!isOn || !scrollView || !scrollView->CheckReClickCell(weapon)) return;
  scrollView->UpdateSelectedIndex(myIndex);
  scrollView->ShowWeaponRigthPanelInfo(currentItemData, weapon);
}

// ---- strip -------------------------------------------------------------------------------------

List<Ref<WeaponCellDto>> WeaponScrollViewNew::Records() const {
  // The subclasses below override this and TabIds to serve their own tab; selection, filling and
  // scrolling are shared. Without a hub there are no records and the strip stays empty.
  return C_LArsenal ? C_LArsenal->cellMachineGun : nullptr;
}
List<int32_t> WeaponScrollViewNew::TabIds() const { return ConfigDataHelper::GetNormalMachineGuns(); }

List<Ref<WeaponCellDto>> RocketLauncherScrollView::Records() const {
  return C_LArsenal ? C_LArsenal->cellRocketLauncher : nullptr;
}
List<int32_t> RocketLauncherScrollView::TabIds() const { return ConfigDataHelper::GetNormalRocketLaunchers(); }

List<Ref<WeaponCellDto>> VipGunScrollView::Records() const { return C_LArsenal ? C_LArsenal->cellVipGun : nullptr; }
List<int32_t> VipGunScrollView::TabIds() const { return ConfigDataHelper::GetVipGuns(); }

void WeaponScrollViewNew::OnEnable() { StartCoroutine(InitLater()); }

// The hub's records and requested id are read 0.05 s after enabling, so values set in that
// interval still count.
Routine WeaponScrollViewNew::InitLater() {
  co_await WaitForSeconds(0.05f);
  InitData();
}

// Returns the first equipped record's position, or -1 if none is equipped or the list is null.
int32_t WeaponScrollViewNew::EquippedPosition(const List<Ref<WeaponCellDto>>& records) const {
  for (int32_t i = 0; i < Count(records); ++i)
    if ((*records)[static_cast<size_t>(i)]->WeaponState == CE::WeaponState::Equipped) return i;
  return -1;
}

void WeaponScrollViewNew::InitData() {
  ListWeaponCellDto = Records();
  const int32_t requested = C_LArsenal ? C_LArsenal->weaponItemId : -1;
  int32_t position = -1;
  // The requested id counts only if it belongs to this tab; a strip that honours requests on its
  // first fill alone also needs firstUpdate to be set. Otherwise the equipped weapon is chosen.
  if ((!RequestOnFirstFillOnly() || (firstUpdate && requested != -1)) && Contains(TabIds(), requested)) {
    for (int32_t i = 0; i < Count(ListWeaponCellDto); ++i)
      if ((*ListWeaponCellDto)[static_cast<size_t>(i)]->ID == requested) position = i;
  } else {
    position = EquippedPosition(ListWeaponCellDto);
  }
  // Falls back to the first cell when nothing matched: -1 becomes 0. currentItemIndex keeps this
  // target, because Fill may overwrite selectedIndex with the toggle that is currently on.
  selectedIndex = currentItemIndex = std::max(position, 0);
  Fill();
}

void WeaponScrollViewNew::Fill() {
  if (!cellContainerRect || !cellElement) return;
  const int32_t n = Count(ListWeaponCellDto);
  // Cells are cloned only when the container's child count differs from the record count. With
  // equal counts the existing cells stay and the code after this block just moves the selection.
  if (static_cast<int32_t>(cellContainerRect->GetTransform()->ChildCount()) != n) {
    firstUpdate = true;
    for (int32_t i = 0; i < n; ++i) {
      Ref<GameObject> made = EngineObject::Instantiate(cellElement, cellContainerRect->GetTransform());
      made->SetName("Cell" + std::to_string(i));
      // The clone starts inactive like its template. Activating it before the content is set lets
      // OnEnable attach the toggle listener, so a switch caused by joining the group is already
      // heard.
      made->SetActive(true);
      if (RectTransform* r = RectTransform::Of(made->GetTransform().Get())) {
        r->SetSizeDelta({0, 0});
        r->SetAnchoredPosition({0, 0});
      }
      made->GetTransform()->SetLocalScale(Vector3{1, 1, 1});
      Ref<WeaponScrollViewCellNew> cell = made->GetComponent<WeaponScrollViewCellNew>();
      if (!cell) continue;
      // Set before the next two calls: UpdateContent takes the purchase handler from the strip,
      // and InitSelectedBG compares with its selected index and registers the toggle there.
      cell->scrollView = GetComponent<WeaponScrollViewNew>();
      cell->UpdateContent((*ListWeaponCellDto)[static_cast<size_t>(i)]);
      cell->InitSelectedBG(i);
      cells.push_back(cell);
    }
    // A toggle its group switched on when it joined runs its selection here.
    if (selectedIndex < static_cast<int32_t>(listToggle.size())) {
      const Ref<Toggle>& toggle = listToggle[static_cast<size_t>(selectedIndex)];
      if (toggle->IsOn() && selectedIndex < static_cast<int32_t>(cells.size()))
        cells[static_cast<size_t>(selectedIndex)]->OnCellValueChange(true);
      else
        toggle->SetIsOn(true);
    }
    // The width has to be set before scrolling, since UpdateScrollPositon clamps against the
    // container's width.
    SetScrollRectSetting();
    UpdateScrollPositon(selectedIndex);
    return;
  }
  // Finds the toggle that is really on, so that Reselect can switch that one off before moving to
  // currentItemIndex.
  for (size_t i = 0; i < listToggle.size(); ++i)
    if (listToggle[i]->IsOn()) {
      selectedIndex = static_cast<int32_t>(i);
      break;
    }
  if (C_LArsenal) C_LArsenal->lastSelectedIndex = selectedIndex;
  Reselect(currentItemIndex);
  firstUpdate = false;
}

void WeaponScrollViewNew::Reselect(int32_t position) {
  const auto count = static_cast<int32_t>(listToggle.size());
  if (position < 0 || position >= count) return;
  if (selectedIndex >= 0 && selectedIndex < count) listToggle[static_cast<size_t>(selectedIndex)]->SetIsOn(false);
  listToggle[static_cast<size_t>(position)]->SetIsOn(true);
  // Called directly as well, so the selection logic runs even if the toggle reported no change. If
  // its listener has already run, CheckReClickCell normally stops this second pass.
  if (position < static_cast<int32_t>(cells.size())) cells[static_cast<size_t>(position)]->OnCellValueChange(true);
  UpdateScrollPositon(position);
}

// Sizes the container to hold one row, but never narrower than the strip itself. With the values
// from Build and 5 cells that is 200 * 5 + 10 * 4 + 2 * 20 = 1080.
void WeaponScrollViewNew::SetScrollRectSetting() {
  if (!cellContainerRect || !layoutGroup) return;
  const auto n = static_cast<float>(Count(ListWeaponCellDto));
  const float padding = layoutGroup->padding.left;
  float width = layoutGroup->cellSize.x * n + layoutGroup->spacing.x * (n - 1) + 2 * padding;
  if (RectTransform* own = RectTransform::Of(GetGameObject()->GetTransform().Get()))
    width = std::max(width, own->Width());
  if (RectTransform* r = RectTransform::Of(cellContainerRect->GetTransform().Get())) {
    r->SetSizeDelta({width, layoutGroup->cellSize.y});
    r->SetAnchoredPosition({0, 0});
  }
}

void WeaponScrollViewNew::UpdateScrollPositon(int32_t index) {
  if (!cellContainerRect || !layoutGroup || !scrollParent) return;
  RectTransform* container = RectTransform::Of(cellContainerRect->GetTransform().Get());
  RectTransform* viewport = RectTransform::Of(scrollParent->GetTransform().Get());
  if (!container || !viewport) return;
  // Scrolls so that the cell before the chosen one stays in view. With Build's values a step is
  // 220, so index 3 gives 440. In a container 1710 wide with a 1000 wide viewport the limit is
  // 710, so index 5 is cut from 880 to 710. Index 0 gives -220, which ends as 0, as does a
  // negative limit when the content is narrower than the viewport.
  float offset = (layoutGroup->cellSize.x + layoutGroup->padding.left) * static_cast<float>(std::max(index, 0) - 1);
  const float end = container->Width() - viewport->Width();
  if (offset >= end) offset = end;
  container->SetAnchoredPosition({-std::max(offset, 0.0f), 0});
}

void WeaponScrollViewNew::UpdateSelectedIndex(int32_t index) {
  selectedIndex = index;
  StartCoroutine(EndFirstUpdate());
}

// Keeps firstUpdate set for another 0.5 s after a selection, so an InitData within that time can
// still honour the requested id.
Routine WeaponScrollViewNew::EndFirstUpdate() {
  co_await WaitForSeconds(0.5f);
  firstUpdate = false;
}

// Returns true when the click should go ahead, not when it is a repeat. During a tab change it
// always passes, so the panel is filled even if the index already points at this weapon; a missing
// weapon or an index outside the list passes too.
bool WeaponScrollViewNew::CheckReClickCell(const Weapon& weaponClicked) const {
  if (C_LArsenal && C_LArsenal->isChangeTab) return true;
  if (!weaponClicked || selectedIndex < 0 || selectedIndex >= Count(ListWeaponCellDto)) return true;
  return (*ListWeaponCellDto)[static_cast<size_t>(selectedIndex)]->ID != weaponClicked->Id;
}

void WeaponScrollViewNew::ShowWeaponRigthPanelInfo(const Ref<WeaponCellDto>& record, const Weapon& weapon) {
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowWeaponRigthPanelInfo(record, weapon, true);
}

// Redraws one cell and shows its record in the right panel. Positions outside the records or the
// cells, including -1, are ignored. The cell skips an unchanged record, but the panel is updated
// regardless.
void WeaponScrollViewNew::UpdateCellAt(int32_t position) {
  if (position < 0 || position >= Count(ListWeaponCellDto) || position >= static_cast<int32_t>(cells.size())) return;
  const Ref<WeaponCellDto>& record = (*ListWeaponCellDto)[static_cast<size_t>(position)];
  cells[static_cast<size_t>(position)]->UpdateContent(record);
  ShowWeaponRigthPanelInfo(record, ConfigDataHelper::GetWeaponById(record->ID));
}

void WeaponScrollViewNew::RefreshShown(bool withLastIndex) {
  // The old equipped position must be taken before the list is read again, or the cell losing its
  // equipped mark could not be found.
  const int32_t before = EquippedPosition(ListWeaponCellDto);
  if (withLastIndex && before >= 0) lastIndex = before;
  ListWeaponCellDto = Records();
  if (before >= 0) UpdateCellAt(withLastIndex ? lastIndex : before);
  UpdateCellAt(EquippedPosition(ListWeaponCellDto));
  // Each call also fills the right panel, so the selected cell goes last and the panel ends on it.
  // If equipping moves from 1 to 3 while 3 is selected, the order is 1, 3, 3.
  UpdateCellAt(selectedIndex);
}

void WeaponScrollViewNew::ReUpdateContent() { RefreshShown(true); }

// Moves the selection from the previously equipped weapon to the one equipped now. It relies on
// lastIndex and the record list as left by ReUpdateContent, so that has to run first.
void WeaponScrollViewNew::UpdateSelectedIndexAfterPurchase() {
  const auto count = static_cast<int32_t>(listToggle.size());
  if (lastIndex >= 0 && lastIndex < count) listToggle[static_cast<size_t>(lastIndex)]->SetIsOn(false);
  const int32_t equipped = EquippedPosition(ListWeaponCellDto);
  if (equipped < 0 || equipped >= count) return;
  listToggle[static_cast<size_t>(equipped)]->SetIsOn(true);
  if (equipped < static_cast<int32_t>(cells.size())) cells[static_cast<size_t>(equipped)]->OnCellValueChange(true);
}

// ---- template ----------------------------------------------------------------------------------

void ArsenalStrips::Build(const Ref<GameObject>& list, const Ref<WeaponScrollViewNew>& strip) {
  using T = LayerTemplates;
  Ref<GameObject> viewport = RectTransform::Create("Viewport", list->GetTransform());
  T::Place(viewport, {0, -300}, {1000, 200});
  strip->scrollParent = viewport;
  Ref<GameObject> container = RectTransform::Create("Cells", viewport->GetTransform());
  strip->cellContainerRect = container;
  // The group sits on the container because each cell looks for it on its direct parent.
  container->AddComponent<ToggleGroup>();
  Ref<GridLayoutGroup> grid = container->AddComponent<GridLayoutGroup>();
  // These sizes also drive SetScrollRectSetting and UpdateScrollPositon, so changing them changes
  // the scroll range.
  grid->cellSize = {200, 180};
  grid->spacing = {10, 0};
  grid->padding.left = 20;
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  strip->layoutGroup = grid;
  // The cell template, kept inactive beside the viewport.
  Ref<GameObject> cell = RectTransform::Create("CellElement", list->GetTransform());
  // Deactivated before the components are added, so the template itself does not run OnEnable. It
  // also lives outside the container, where it would be counted as a child and upset the
  // comparison in Fill.
  cell->SetActive(false);
  strip->cellElement = cell;
  Ref<Image> bg = cell->AddComponent<Image>();
  bg->color = Color(0.16f, 0.2f, 0.28f, 1);
  Ref<Toggle> toggle = cell->AddComponent<Toggle>();
  Ref<WeaponScrollViewCellNew> c = cell->AddComponent<WeaponScrollViewCellNew>();
  c->myToggle = toggle;
  c->selectedBG = T::AddPanel(cell, "SelectedBG", Color(1, 0.85f, 0.2f, 0.4f));
  RectTransform::Of(c->selectedBG->GetGameObject()->GetTransform().Get())->Stretch();
  // Overlays ignore raycasts so that touches reach the toggle's cell underneath.
  c->selectedBG->raycastTarget = false;
  Ref<ArsenalWeaponScrollCellContent> content = cell->AddComponent<ArsenalWeaponScrollCellContent>();
  c->arsenalWeaponScrollCellContent = content;
  content->itemName = T::AddText(cell, "Name", Str(""));
  T::Place(content->itemName->GetGameObject(), {0, 60}, {190, 40});
  T::Style(content->itemName, 22, Color::White());
  for (size_t i = 0; i < 5; ++i) {
    Ref<Image> star = T::AddPanel(cell, "Star" + std::to_string(i), Color(1, 0.8f, 0.1f, 1));
    T::Place(star->GetGameObject(), {-60.0f + 30.0f * static_cast<float>(i), 20}, {22, 22});
    star->raycastTarget = false;
    content->starYellow[i] = star->GetGameObject();
    // The grey image is a child of its star, so hiding the star hides both. The stars sit at x =
    // -60, -30, 0, 30 and 60.
    content->starGray[i] = T::AddPanel(star->GetGameObject(), "Gray", Color(0.4f, 0.4f, 0.4f, 1));
    content->starGray[i]->raycastTarget = false;
    T::Place(content->starGray[i]->GetGameObject(), {0, 0}, {22, 22});
  }
  content->equipedBg = T::AddPanel(cell, "EquipedBg", Color(0.2f, 0.6f, 0.3f, 0.3f));
  content->equipedBg->raycastTarget = false;
  RectTransform::Of(content->equipedBg->GetGameObject()->GetTransform().Get())->Stretch();
  content->lockBG = T::AddPanel(cell, "Lock", Color(0, 0, 0, 0.5f))->GetGameObject();
  content->lockBG->SetActive(false);
  content->BuyGroup = RectTransform::Create("BuyGroup", cell->GetTransform());
  T::Place(content->BuyGroup, {0, -50}, {190, 60});
  content->goldButton = T::AddButton(content->BuyGroup, "GoldButton", Str(""));
  T::Place(content->goldButton->GetGameObject(), {-48, 0}, {90, 50});
  content->goldPrice = T::AddText(content->goldButton->GetGameObject(), "Price", Str(""));
  content->cashButton = T::AddButton(content->BuyGroup, "CashButton", Str(""));
  T::Place(content->cashButton->GetGameObject(), {48, 0}, {90, 50});
  content->cashPrice = T::AddText(content->cashButton->GetGameObject(), "Price", Str(""));
  Ref<Text> equipped = T::AddText(cell, "Equiped", Str("EQUIPPED"));
  // Shares its height with the buy group. UpdateContent shows that group for weapons not owned and
  // this label for the equipped one; an owned weapon that is not equipped shows neither.
  T::Place(equipped->GetGameObject(), {0, -50}, {190, 40});
  content->EquipedObj = equipped->GetGameObject();
  content->EquipedObj->SetActive(false);
}
