/*
 * Fills the arsenal's horizontal item strips (weapons, turrets, supporters, tickets) and reacts to
 * the selection in them. Enabling a strip starts a short wait, after which InitData takes the
 * hub's records, picks a starting position and either builds cells or reselects among those
 * present. A selected cell reports its index to the strip, which passes the item on to the
 * information panel and the hub. Records, cells and listToggle are parallel lists: one position
 * means the same item in all three, and selectedIndex points into them. The Build functions at the
 * end create the viewport, the container and the inactive cell template that MakeCells copies, so
 * they must run before a strip is filled.
 */
#include "meta/arsenal/ArsenalStrips.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/arsenal/ArsenalRightPanel.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/RequestResponeHandler.h"
#include "services/download/AssetsManager.h"
#include "services/download/TicketItem.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

namespace CE = ::Korvane::ConfigData::Enums;
namespace CM = ::Korvane::ConfigData::Models;

namespace {

// A null list contains nothing, so a requested id is then treated as foreign to the tab.
bool Contains(const List<int32_t>& ids, int32_t id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// A null list counts as zero, so a strip without a hub behaves as an empty one.
template <class T>
int32_t Count(const List<T>& records) {
  return records ? static_cast<int32_t>(records->size()) : 0;
}

// The record at a position, none outside the list.
template <class T>
const Ref<T>& At(const List<Ref<T>>& records, int32_t position) {
  // The static empty reference gives the function something to return by reference when the
  // position lies outside the list; it lives as long as the program.
  static const Ref<T> none;
  return position >= 0 && position < Count(records) ? (*records)[static_cast<size_t>(position)] : none;
}

// The overload for cells yields a raw pointer, null outside the list. Callers test it rather than
// the position, so -1 from a failed search can be passed straight in.
template <class C>
C* At(const std::vector<Ref<C>>& cells, int32_t position) {
  return position >= 0 && position < static_cast<int32_t>(cells.size()) ? cells[static_cast<size_t>(position)].Get()
                                                                        : nullptr;
}

// The first position whose record passes, -1 for none.
template <class T, class P>
int32_t FindPosition(const List<Ref<T>>& records, P pass) {
  // Null entries are passed over but still counted, so the result stays a position in the full
  // list and matches the cell of the same number.
  for (int32_t i = 0; i < Count(records); ++i)
    if (const Ref<T>& r = (*records)[static_cast<size_t>(i)]; r && pass(*r)) return i;
  return -1;
}

std::string Upper(std::string text) {
  // The lambda takes unsigned char because toupper is undefined for negative values, which bytes
  // above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Replaces the listeners instead of adding one. Cells are bound again whenever their content is
// redrawn, and with stacked listeners a single press would send several buy requests.
void Rebind(const Ref<Button>& button, UiCall<> listener) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(listener));
}

// Star i shown when i < yellow, its grey cover when i >= greyFrom.
void ShowStars(const std::array<Ref<GameObject>, 5>& yellow, const std::array<Ref<Image>, 5>& grey, int32_t shown,
               int32_t greyFrom) {
  // With shown = 5 and greyFrom = 2, all five stars are active and covers lie on stars 2, 3 and 4,
  // so two look reached. A shown of 0 or below hides all the stars.
  for (int32_t i = 0; i < 5; ++i) {
    if (const Ref<GameObject>& star = yellow[static_cast<size_t>(i)]) star->SetActive(i < shown);
    if (const Ref<Image>& cover = grey[static_cast<size_t>(i)]) cover->SetEnabled(i >= greyFrom);
  }
}

}  // namespace

// ---- content blocks ----------------------------------------------------------------------------

void ArsenalWeaponScrollCellContent::Draw(const Shown& shown) {
  // Puts the gathered values on the cell for weapons and turrets alike; the two UpdateContent
  // methods differ only in where the values come from. Widgets that were not set are skipped.
  if (itemName) itemName->SetText(Str(Upper(shown.name)));
  isLocked = shown.locked;
  equiped = shown.equipped;
  if (lockBG) lockBG->SetActive(isLocked);
  if (equipedBg) equipedBg->SetEnabled(equiped);
  ShowStars(starYellow, starGray, shown.yellow, shown.greyFrom);
  if (BuyGroup) BuyGroup->SetActive(!shown.owned);
  if (EquipedObj) EquipedObj->SetActive(equiped);
  // The single buttons follow the currencies even for an owned item. What hides them then is the
  // enclosing BuyGroup, switched off above.
  if (goldButton) goldButton->GetGameObject()->SetActive(shown.byGold);
  if (cashButton) cashButton->GetGameObject()->SetActive(shown.byCash);
  // An owned item keeps its old price texts, which is harmless since their group is hidden.
  if (!shown.owned) {
    if (cashPrice) cashPrice->SetText(ConfigDataHelper::GetCurrencyFormat(shown.cash));
    if (goldPrice) goldPrice->SetText(ConfigDataHelper::GetCurrencyFormat(shown.gold));
  }
}

void ArsenalWeaponScrollCellContent::UpdateContent(const Ref<WeaponCellDto>& record, const Weapon& weapon) {
  // Both the record and the configuration are needed: ownership and level come from the first,
  // name, prices and lock from the second.
  if (!record || !weapon) return;
  currentItemData = record;
  if (itemIcon) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    itemIcon->sprite = PictureOf(assets ? assets->GetImageWeaponById(record->ID, 0) : nullptr);
  }
  // A weapon has as many stars as level steps, so a missing list means none.
  const int32_t steps = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
  // The level is asked for the present moment instead of being read from the record's Level field.
  itemLevel = record->GetLevel(RequestResponeHandler::UtcNow());
  Shown shown;
  shown.name = weapon->Name.ValueOr("");
  shown.locked = weapon->Lock;
  shown.owned = record->IsPurchase;
  shown.equipped = record->WeaponState == CE::WeaponState::Equipped;
  // An unowned weapon shows no stars at all. An owned one with 5 steps at level 3 shows five
  // stars, with covers on 3 and 4.
  shown.yellow = shown.owned ? steps : 0;
  // The minimum keeps a level beyond the last step from exceeding the star count. Covers past the
  // last step sit on stars that are hidden, so they are not seen.
  shown.greyFrom = std::min(itemLevel, steps);
  // The gold figure comes from a pricing rule, while the gold button's visibility below depends on
  // the configured GoldPrice. The two can therefore differ: a changed figure does not by itself
  // remove the button.
  shown.gold = ArsenalItemRules::CellGoldPrice(record, weapon);
  shown.cash = weapon->CashPrice;
  shown.byGold = ConfigDataHelper::IsSoldFor(weapon->GoldPrice);
  shown.byCash = ConfigDataHelper::IsSoldFor(weapon->CashPrice);
  Draw(shown);
}

void ArsenalTurretScrollCellContent::UpdateContent(const Ref<TurretCellDto>& record, const Turret& turret) {
  if (!record || !turret) return;
  currentTurret = record;
  if (itemIcon) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    itemIcon->sprite = PictureOf(assets ? assets->GetSpriteTurretById(record->ID) : nullptr);
  }
  itemLevel = record->GetLevel(RequestResponeHandler::UtcNow());
  Shown shown;
  shown.name = turret->Name.ValueOr("");
  // A turret's lock is read from the player's record; a weapon's is read from its configuration.
  shown.locked = record->IsLock;
  shown.owned = record->IsPurchase;
  shown.equipped = record->TurretState == CE::TurretState::Equipped;
  // The first upgrade entry is the bought turret itself, not a step.
  shown.yellow = shown.owned ? Count(turret->UpgradeInfos) - 1 : 0;
  // With 4 upgrade entries there are 3 stars; at level 1 star 0 is clear and stars 1 and 2 are
  // covered. If the entries are missing, the count above becomes -1, which shows no star.
  shown.greyFrom = itemLevel;
  shown.gold = turret->GoldPrice;
  shown.cash = turret->CashPrice;
  shown.byGold = ConfigDataHelper::IsSoldFor(turret->GoldPrice);
  shown.byCash = ConfigDataHelper::IsSoldFor(turret->CashPrice);
  Draw(shown);
}

// The handler receives the item id and whether the payment is in cash. It is stored before the
// buttons are bound; without one, a press does nothing.
void ArsenalWeaponScrollCellContent::SetButtonEvent(UiCall<int32_t, bool> handler) {
  buy_ = std::move(handler);
  Ref<ArsenalWeaponScrollCellContent> self = GetComponent<ArsenalWeaponScrollCellContent>();
  Rebind(goldButton, UiCall<>::Bind<&ArsenalWeaponScrollCellContent::GoldClicked>(self));
  Rebind(cashButton, UiCall<>::Bind<&ArsenalWeaponScrollCellContent::CashClicked>(self));
}

// False stands for gold and true for cash in the buy handlers, the ticket's included.
void ArsenalWeaponScrollCellContent::GoldClicked() {
  if (buy_) buy_(ShownId(), false);
}

void ArsenalWeaponScrollCellContent::CashClicked() {
  if (buy_) buy_(ShownId(), true);
}

void ArsenalSupporterScrollCellContent::UpdateContent(const Ref<SupporterCellDto>& record, const Supporter& supporter) {
  // The configuration alone is required. Without a record the level is 0, so the supporter still
  // appears, with all of its stars covered.
  if (!supporter) return;
  currentItemData = record;
  // The supporter's Name is looked up as a text key, while weapon and turret names are shown as
  // configured.
  if (itemName) itemName->SetText(Str(Upper(UITextContent::GetI2(supporter->Name).ValueOr(""))));
  itemLevel = record ? record->GetLevel(RequestResponeHandler::UtcNow()) : 0;
  if (itemIcon) itemIcon->sprite = PictureOf(IconOf(*supporter, itemLevel));
  // As with turrets, the first upgrade entry is not a step: 6 entries give 5 stars. Supporters
  // have no owned state here, so the stars do not depend on one.
  ShowStars(starYellow, starGray, Count(supporter->UpgradeInfos) - 1, itemLevel);
}

// Army support has a second picture for levels up to 3, stored under an id 6 higher. An Id of 2
// would ask for icon 8 at level 3 and for icon 2 from level 4 on.
std::shared_ptr<Sprite> ArsenalSupporterScrollCellContent::IconOf(const CM::Supporter& supporter, int32_t level) {
  const bool early = supporter.BoosterType == CE::BoosterType::ArmySupport && level <= 3;
  return ArsenalHelpper::GetSupporterIconById(early ? supporter.Id + 6 : supporter.Id);
}

void ArsenalBoosterScrollCellContent::UpdateContent(const Ref<BoosterCellDto>& record, const Ticket& ticket) {
  if (!ticket) return;
  currentItemData = record;
  // Cleared first, so that a ticket whose icon object cannot be made does not keep the picture of
  // the previous one.
  ticketIcon = nullptr;
  Ref<GameObject> model;
  if (itemIcon) {
    Ref<Transform> holder = itemIcon->GetTransform();
    // The old icon objects go before a new one is made under the same holder, otherwise a redraw
    // would pile them up. Walking from the last child down keeps the remaining indices valid even
    // if a child leaves at once.
    for (int i = holder->ChildCount() - 1; i >= 0; --i) EngineObject::Destroy(holder->GetChild(i)->GetGameObject());
    // The holder's own image is only a place for the icon object, so it is not drawn itself.
    itemIcon->SetEnabled(false);
    if (Ref<AssetsManager> assets = AssetsManager::Instance()) model = assets->GetGameObjectTicketBy(ticket, holder);
    if (model) ticketIcon = model->GetComponentInChildren<Image>(true);
  }
  // The rate as the icon object's label reads it; without one, the same rule on the configuration.
  Ref<TicketItem> label = model ? model->GetComponentInChildren<TicketItem>(true) : nullptr;
  // The rate is kept as text because the hub later shows it beside the large ticket icon, through
  // GetTicketRate.
  ticketRate =
      label && label->myText ? label->myText->GetText().ValueOr("") : ArsenalTicketRigthPanelInfo::RateText(*ticket);
  if (itemName) itemName->SetText(Str(ArsenalTicketRigthPanelInfo::NameText(*ticket)));
  // Prices are written only for a cell with both buttons; icon, name and rate are already done by
  // then.
  if (!goldButton || !cashButton) return;
  // The price entry depends on the player's level, so the same ticket can show other prices after
  // a redraw. Without an entry the price labels keep their text.
  const Ref<CM::BuyInfo> price = ArsenalTicketRigthPanelInfo::BuyInfoFor(*ticket);
  // Only the currencies the ticket is sold in are offered.
  goldButton->GetGameObject()->SetActive(ConfigDataHelper::IsSoldIn(price, false));
  cashButton->GetGameObject()->SetActive(ConfigDataHelper::IsSoldIn(price, true));
  if (price) {
    // The labels show the price of the whole pack: at 20 gold apiece the pack of 5 reads 100. The
    // constant is 64 bits wide, so the product is computed in 64 bits.
    constexpr int64_t pack = ArsenalTicketRigthPanelInfo::kCellPack;
    if (cashPrice) cashPrice->SetText(ConfigDataHelper::GetCurrencyFormat(pack * price->CashPrice));
    if (goldPrice) goldPrice->SetText(ConfigDataHelper::GetCurrencyFormat(pack * price->GoldPrice));
  }
}

// The ticket handler takes the id, the currency, the quantity and a last flag, which the presses
// in a cell set to true. It is left unset when either button is missing.
void ArsenalBoosterScrollCellContent::SetButtonEvent(UiCall<int32_t, bool, int32_t, bool> handler) {
  if (!goldButton || !cashButton) return;
  buy_ = std::move(handler);
  Ref<ArsenalBoosterScrollCellContent> self = GetComponent<ArsenalBoosterScrollCellContent>();
  Rebind(goldButton, UiCall<>::Bind<&ArsenalBoosterScrollCellContent::GoldClicked>(self));
  Rebind(cashButton, UiCall<>::Bind<&ArsenalBoosterScrollCellContent::CashClicked>(self));
}

// Sends the same kCellPack the price label was multiplied by, so the quantity bought and the total
// shown change together.
void ArsenalBoosterScrollCellContent::GoldClicked() {
  if (buy_) buy_(currentItemData ? currentItemData->ID : 0, false, ArsenalTicketRigthPanelInfo::kCellPack, true);
}

void ArsenalBoosterScrollCellContent::CashClicked() {
  if (buy_) buy_(currentItemData ? currentItemData->ID : 0, true, ArsenalTicketRigthPanelInfo::kCellPack, true);
}

// ---- shared cell -------------------------------------------------------------------------------

template <class S>
void ArsenalStripCell::InitValue(Ref<S>& strip) {
  // The cell must already hang in the container, because both the toggle group and the strip are
  // found through its parent. MakeCells therefore instantiates under the container before it calls
  // AddCell.
  Ref<Transform> parent = GetGameObject()->GetTransform()->Parent();
  if (!parent) return;
  cellContainer = parent->GetGameObject();
  if (myToggle) myToggle->SetGroup(cellContainer->GetComponent<ToggleGroup>().Get());
  // A strip set beforehand, as the AddCell methods do, is kept; the search up the hierarchy serves
  // cells that were given none.
  if (!strip) strip = cellContainer->GetComponentInParent<S>(true);
}

// Must run once for each new cell and in order of position, since it appends the toggle to
// listToggle and the strip later uses the place in that list as the item's position. It also
// relies on selectedIndex having been set before the cells are made.
void ArsenalStripCell::InitSelectedBG(int32_t index) {
  myIndex = index;
  ArsenalStripBase* strip = Strip();
  ActiveSelectedBG(strip && index == strip->selectedIndex);
  if (strip && myToggle) strip->listToggle.push_back(myToggle);
}

void ArsenalStripCell::ActiveSelectedBG(bool enable) {
  if (selectedBG) selectedBG->SetEnabled(enable);
}

void ArsenalStripCell::OnEnable() {
  // Added on enable and removed on disable, so a cell switched off and on again does not answer
  // one change twice.
  if (myToggle)
    myToggle->onValueChanged.AddListener(
        UiCall<bool>::Bind<&ArsenalStripCell::ToggleChanged>(GetComponent<ArsenalStripCell>()));
}

void ArsenalStripCell::OnDisable() {
  // The binding is built anew here, so it must name the same method and the same component as in
  // OnEnable for the listener to be found.
  if (myToggle)
    myToggle->onValueChanged.RemoveListener(
        UiCall<bool>::Bind<&ArsenalStripCell::ToggleChanged>(GetComponent<ArsenalStripCell>()));
}

// ---- shared strip ------------------------------------------------------------------------------

void ArsenalStripBase::OnEnable() { StartCoroutine(InitLater()); }

Routine ArsenalStripBase::InitLater() {
  // The hub's records and requested item id are read after this wait, so values it sets within
  // 0.05 s of enabling the strip still count.
  co_await WaitForSeconds(0.05f);
  InitData();
}

// A failed search (-1) falls back to the first item. The target is stored twice because Fill
// overwrites selectedIndex with the toggle that is on, while currentItemIndex keeps the wanted
// position.
void ArsenalStripBase::SelectFirst(int32_t position) { selectedIndex = currentItemIndex = std::max(position, 0); }

void ArsenalStripBase::MakeCells() {
  // Marks the selection that follows as the first after a build; the flag travels to the hub with
  // the item to display and is cleared 0.5 s after a selection.
  firstUpdate = true;
  // A record count that changed since the last fill: the old cells go first, out of the container
  // at once (their destruction waits for the frame's end) and out of the lists the strip selects
  // through.
  const Ref<Transform> container = cellContainerRect->GetTransform();
  // The children are gathered first, because taking a cell out of the container changes the child
  // list being walked.
  std::vector<Ref<GameObject>> old;
  for (int i = 0; i < container->ChildCount(); ++i) old.push_back(container->GetChild(i)->GetGameObject());
  for (const Ref<GameObject>& cell : old) {
    cell->GetTransform()->SetParent(Ref<Transform>(), false);
    EngineObject::Destroy(cell);
  }
  // Toggles and typed cells are forgotten together. If one list kept old entries, the positions of
  // the new cells would no longer match the records.
  listToggle.clear();
  ForgetCells();
  const int32_t n = RecordCount();
  for (int32_t i = 0; i < n; ++i) {
    Ref<GameObject> made = EngineObject::Instantiate(cellElement, cellContainerRect->GetTransform());
    made->SetName("Cell" + std::to_string(i));
    // The template is inactive and its copy starts that way, so it has to be switched on.
    made->SetActive(true);
    // Only the starting geometry is reset; the container's grid lays the cells out.
    if (RectTransform* r = RectTransform::Of(made->GetTransform().Get())) {
      r->SetSizeDelta({0, 0});
      r->SetAnchoredPosition({0, 0});
    }
    made->GetTransform()->SetLocalScale(Vector3{1, 1, 1});
    cellBaseRect = made;
    // AddCell comes before InitSelectedBG, because CellAt reads the list AddCell fills and the
    // cell needs its strip to register its toggle.
    AddCell(made, i);
    if (ArsenalStripCell* cell = CellAt(i)) cell->InitSelectedBG(i);
  }
}

// Calls the cell's selection directly, for cases where the toggle is on already and would report
// no change.
void ArsenalStripBase::RunSelection(int32_t position) {
  if (ArsenalStripCell* cell = CellAt(position)) cell->OnCellValueChange(true);
}

// Rebuilds the cells when their number differs from the record count and otherwise keeps them and
// only moves the selection. A rebuild selects selectedIndex; a refresh selects refreshPosition.
void ArsenalStripBase::Fill(int32_t refreshPosition) {
  if (!cellContainerRect || !cellElement) return;
  // Counts the container's children, so nothing but cells may be placed in it; the template stands
  // outside for that reason.
  if (static_cast<int32_t>(cellContainerRect->GetTransform()->ChildCount()) != RecordCount()) {
    MakeCells();
    // A toggle its group switched on when it joined runs its selection here.
    if (selectedIndex < static_cast<int32_t>(listToggle.size())) {
      const Ref<Toggle>& toggle = listToggle[static_cast<size_t>(selectedIndex)];
      if (toggle->IsOn())
        RunSelection(selectedIndex);
      else
        toggle->SetIsOn(true);
    }
    // The container gets its width before scrolling, because the scroll limit is computed from
    // that width.
    SetScrollRectSetting();
    UpdateScrollPositon(selectedIndex);
    return;
  }
  // The toggle that is on tells the true old selection, which SelectFirst has just overwritten.
  // The hub is told of it, and Reselect needs it to switch the right toggle off.
  selectedIndex = GetCurrentSelectedIndex();
  if (C_LArsenal) C_LArsenal->lastSelectedIndex = selectedIndex;
  Reselect(refreshPosition);
  firstUpdate = false;
}

int32_t ArsenalStripBase::GetCurrentSelectedIndex() const {
  // The first toggle that is on wins; with none on, the stored index stands.
  for (size_t i = 0; i < listToggle.size(); ++i)
    if (listToggle[i]->IsOn()) return static_cast<int32_t>(i);
  return selectedIndex;
}

void ArsenalStripBase::Reselect(int32_t position, bool scroll) {
  const auto count = static_cast<int32_t>(listToggle.size());
  // An invalid position leaves the old selection untouched, since the test comes before any toggle
  // is changed.
  if (position < 0 || position >= count) return;
  // The old toggle goes off first. When old and new are the same position, this order leaves it on
  // at the end.
  if (selectedIndex >= 0 && selectedIndex < count) listToggle[static_cast<size_t>(selectedIndex)]->SetIsOn(false);
  listToggle[static_cast<size_t>(position)]->SetIsOn(true);
  RunSelection(position);
  if (scroll) UpdateScrollPositon(position);
}

void ArsenalStripBase::SetScrollRectSetting() {
  if (!cellContainerRect || !layoutGroup) return;
  const auto n = static_cast<float>(RecordCount());
  const float padding = layoutGroup->padding.left;
  // For 6 cells 200 wide, with spacing 10 and left padding 20: 1200 + 50 + 40 = 1290. The left
  // padding is counted twice to leave the same margin at the right.
  float width = layoutGroup->cellSize.x * n + layoutGroup->spacing.x * (n - 1) + 2 * padding;
  if (RectTransform* own = RectTransform::Of(GetGameObject()->GetTransform().Get()))
    width = std::max(width, own->Width());
  // The height is that of one cell, in keeping with the grid's single row.
  if (RectTransform* r = RectTransform::Of(cellContainerRect->GetTransform().Get())) {
    r->SetSizeDelta({width, layoutGroup->cellSize.y});
    r->SetAnchoredPosition({0, 0});
  }
}

void ArsenalStripBase::UpdateScrollPositon(int32_t index) {
  if (!cellContainerRect || !layoutGroup || !scrollParent) return;
  RectTransform* container = RectTransform::Of(cellContainerRect->GetTransform().Get());
  RectTransform* viewport = RectTransform::Of(scrollParent->GetTransform().Get());
  if (!container || !viewport) return;
  // Aims one cell before the selected one, so that a neighbour stays visible on its left. With
  // cells 200 wide and padding 20, index 3 gives 220 * 2 = 440, and index 0 gives -220, which ends
  // up as 0 below.
  float offset = (layoutGroup->cellSize.x + layoutGroup->padding.left) * static_cast<float>(std::max(index, 0) - 1);
  const float end = container->Width() - viewport->Width();
  // Stops at the right end: a container 1290 wide in a viewport of 1000 moves 290 at most. If it
  // is narrower than the viewport, the limit is negative and the maximum below turns it into 0.
  if (offset >= end) offset = end;
  container->SetAnchoredPosition({-std::max(offset, 0.0f), 0});
}

// The first-update flag is cleared later, not here, because the cells pass it to the hub right
// after this call.
void ArsenalStripBase::UpdateSelectedIndex(int32_t index) {
  selectedIndex = index;
  StartCoroutine(EndFirstUpdate());
}

Routine ArsenalStripBase::EndFirstUpdate() {
  co_await WaitForSeconds(0.5f);
  firstUpdate = false;
}

void ArsenalStripBase::RefreshShown(bool withLastIndex) {
  // The equipped position must be read before TakeRecords replaces the records; afterwards the
  // former item could no longer be found. If item 1 was equipped and now item 3 is, both cells are
  // redrawn.
  const int32_t before = EquippedPosition();
  // Remembered for UpdateSelectedIndexAfterPurchase, which switches this toggle off.
  if (withLastIndex && before >= 0) lastIndex = before;
  TakeRecords();
  if (before >= 0) UpdateCellAt(withLastIndex ? lastIndex : before);
  UpdateCellAt(EquippedPosition());
  // UpdateCellAt also shows its item in the information panel, so the selected item comes last and
  // is the one that stays there.
  UpdateCellAt(selectedIndex);
}

void ArsenalStripBase::RefreshSelected() {
  TakeRecords();
  UpdateCellAt(selectedIndex);
}

// Moves the selection from the formerly equipped item to the one equipped now. It relies on
// lastIndex and the new records, so the refresh that sets them has to come first. With nothing
// equipped, no other toggle is switched on.
void ArsenalStripBase::UpdateSelectedIndexAfterPurchase() {
  const auto count = static_cast<int32_t>(listToggle.size());
  if (lastIndex >= 0 && lastIndex < count) listToggle[static_cast<size_t>(lastIndex)]->SetIsOn(false);
  const int32_t equipped = EquippedPosition();
  if (equipped < 0 || equipped >= count) return;
  listToggle[static_cast<size_t>(equipped)]->SetIsOn(true);
  RunSelection(equipped);
}

// ---- weapons -----------------------------------------------------------------------------------

bool WeaponScrollViewCellNew::Differs(const WeaponCellDto& r) const {
  // Compares against the copy the cell last drew. The countdown is evaluated for the present
  // moment, so a cell is drawn again when its countdown state has changed even though the record
  // has not.
  const WeaponCellDto* c = currentItemData.Get();
  if (!c) return true;
  return c->ID != r.ID || c->IsPurchase != r.IsPurchase || c->WeaponState != r.WeaponState ||
         c->ScopeLevel != r.ScopeLevel || c->Level != r.Level ||
         c->IsLockCountDown != r.GetLockCountDown(RequestResponeHandler::UtcNow()) ||
         c->AccessoryLevel.Get() != r.AccessoryLevel.Get() || c->UpgradeTime.Get() != r.UpgradeTime.Get();
}

void WeaponScrollViewCellNew::UpdateContent(const Ref<WeaponCellDto>& record) {
  if (!record || !Differs(*record)) return;
  // The cell keeps its own copy. If it held the hub's record, a change made in that object would
  // be compared with itself and never noticed.
  auto copy = New<WeaponCellDto>(*record);
  copy->IsUnavailable = false;
  // Stores the countdown state as drawn, for Differs to compare next time.
  copy->IsLockCountDown = record->GetLockCountDown(RequestResponeHandler::UtcNow());
  currentItemData = copy;
  weapon = ConfigDataHelper::GetWeaponById(record->ID);
  // Has to come before the handler is set below, since it may be what finds the strip the handler
  // is taken from.
  InitValue(scrollView);
  if (!weapon || !arsenalWeaponScrollCellContent) return;
  arsenalWeaponScrollCellContent->UpdateContent(currentItemData, weapon);
  // The cell receives the strip's handler as it is now, so the strip needs its handler before its
  // cells are filled.
  if (scrollView) arsenalWeaponScrollCellContent->SetButtonEvent(scrollView->HandleBuyWeapon);
}

ArsenalStripBase* WeaponScrollViewCellNew::Strip() const { return scrollView.Get(); }

void WeaponScrollViewCellNew::OnCellValueChange(bool isOn) {
  ActiveSelectedBG(isOn);
  // The re-click test compares with the strip's selectedIndex and so must come before
  // UpdateSelectedIndex; after it, the clicked weapon would always count as already selected.
  if (!isOn || !scrollView || !scrollView->CheckReClickCell(weapon)) return;
  scrollView->UpdateSelectedIndex(myIndex);
  scrollView->ShowWeaponRigthPanelInfo(currentItemData, weapon);
  scrollView->ShowBuyAmmoButton(currentItemData, weapon);
  // Reads firstUpdate while it still has its value, as the delayed reset has not yet run.
  if (scrollView->C_LArsenal && weapon)
    scrollView->C_LArsenal->InstantiateItemRenderer(weapon->Id, myIndex, scrollView->firstUpdate);
  if (currentItemData) scrollView->SetUnlockAccessoryUI(currentItemData->GetLevel(RequestResponeHandler::UtcNow()));
}

List<Ref<WeaponCellDto>> WeaponScrollViewNew::Records() const {
  return C_LArsenal ? C_LArsenal->cellMachineGun : nullptr;
}
// The ids of the tab tell InitData whether the item the hub asks for belongs to this strip. The
// launcher and VIP strips replace just this list and the record list.
List<int32_t> WeaponScrollViewNew::TabIds() const { return ConfigDataHelper::GetNormalMachineGuns(); }

List<Ref<WeaponCellDto>> RocketLauncherScrollView::Records() const {
  return C_LArsenal ? C_LArsenal->cellRocketLauncher : nullptr;
}
List<int32_t> RocketLauncherScrollView::TabIds() const { return ConfigDataHelper::GetNormalRocketLaunchers(); }

List<Ref<WeaponCellDto>> VipGunScrollView::Records() const { return C_LArsenal ? C_LArsenal->cellVipGun : nullptr; }
List<int32_t> VipGunScrollView::TabIds() const { return ConfigDataHelper::GetVipGuns(); }

int32_t WeaponScrollViewNew::RecordCount() const { return Count(ListWeaponCellDto); }
ArsenalStripCell* WeaponScrollViewNew::CellAt(int32_t position) const { return At(cells, position); }

void WeaponScrollViewNew::AddCell(const Ref<GameObject>& made, int32_t position) {
  Ref<WeaponScrollViewCellNew> cell = made->GetComponent<WeaponScrollViewCellNew>();
  if (!cell) return;
  // The strip is set before the content, so InitValue need not search for it and the buy handler
  // is at hand for the first drawing.
  cell->scrollView = GetComponent<WeaponScrollViewNew>();
  cell->UpdateContent(At(ListWeaponCellDto, position));
  cells.push_back(cell);
}

int32_t WeaponScrollViewNew::EquippedPosition() const {
  return FindPosition(ListWeaponCellDto,
                      [](const WeaponCellDto& r) { return r.WeaponState == CE::WeaponState::Equipped; });
}

void WeaponScrollViewNew::InitData() {
  ListWeaponCellDto = Records();
  const int32_t requested = C_LArsenal ? C_LArsenal->weaponItemId : -1;
  int32_t position = -1;
  // The hub's requested item is used if it belongs to this tab and, for strips that honour a
  // request on the first fill only, while firstUpdate holds. In other cases the equipped weapon is
  // chosen. A launcher's id thus leaves the machine-gun strip at its equipped gun.
  if ((!RequestOnFirstFillOnly() || (firstUpdate && requested != -1)) && Contains(TabIds(), requested))
    position = FindPosition(ListWeaponCellDto, [requested](const WeaponCellDto& r) { return r.ID == requested; });
  else
    position = EquippedPosition();
  SelectFirst(position);
  // Passes currentItemIndex because selectedIndex may be overwritten before the refresh uses its
  // argument.
  Fill(currentItemIndex);
}

void WeaponScrollViewNew::ReUpdateContent() { RefreshShown(RefreshWithLastIndex()); }

// Tells whether a selection should go through: true for a weapon other than the selected one, or
// while the tab is changing. That exception matters on a fill, where selectedIndex already points
// at the cell being selected and the panel would otherwise not be shown.
bool WeaponScrollViewNew::CheckReClickCell(const Weapon& weaponClicked) const {
  if (C_LArsenal && C_LArsenal->isChangeTab) return true;
  const Ref<WeaponCellDto>& selected = At(ListWeaponCellDto, selectedIndex);
  return !weaponClicked || !selected || selected->ID != weaponClicked->Id;
}

void WeaponScrollViewNew::ShowWeaponRigthPanelInfo(const Ref<WeaponCellDto>& record, const Weapon& weapon) {
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowWeaponRigthPanelInfo(record, weapon, true);
}

void WeaponScrollViewNew::ShowBuyAmmoButton(const Ref<WeaponCellDto>& record, const Weapon& weapon) {
  if (C_LArsenal) C_LArsenal->ShowBuyAmmoButton(record, weapon);
}

void WeaponScrollViewNew::SetUnlockAccessoryUI(int32_t weaponLevel) {
  if (C_LArsenal) C_LArsenal->SetUnlockAccessoryUI(weaponLevel);
}

// Draws the contents directly, past the cells' difference test: a price can change while the
// record stays the same, and that test would then skip the cell.
void WeaponScrollViewNew::RedrawPrices() {
  for (const Ref<WeaponScrollViewCellNew>& cell : cells)
    if (cell && cell->weapon && cell->arsenalWeaponScrollCellContent)
      cell->arsenalWeaponScrollCellContent->UpdateContent(cell->currentItemData, cell->weapon);
}

void WeaponScrollViewNew::UpdateCellAt(int32_t position) {
  const Ref<WeaponCellDto>& record = At(ListWeaponCellDto, position);
  WeaponScrollViewCellNew* cell = At(cells, position);
  // A position of -1, as for no equipped weapon, ends here without a change.
  if (!record || !cell) return;
  cell->UpdateContent(record);
  // The panel is shown even when the cell found nothing to redraw.
  ShowWeaponRigthPanelInfo(record, ConfigDataHelper::GetWeaponById(record->ID));
}

// ---- turrets -----------------------------------------------------------------------------------

bool TurretScrollViewCellNew::CompareWeaponCellDto(const Ref<TurretCellDto>& item, const TurretCellDto& other) {
  // Returns true when the two differ, whatever the name suggests; an empty cell differs from any
  // record and is filled.
  if (!item) return true;
  return item->ID != other.ID || item->IsPurchase != other.IsPurchase || item->TurretLevel != other.TurretLevel ||
         item->TurretState != other.TurretState ||
         item->IsLockCountDown != other.GetLockCountDown(RequestResponeHandler::UtcNow()) ||
         item->UpgradeTime != other.UpgradeTime;
}

void TurretScrollViewCellNew::UpdateContent(const Ref<TurretCellDto>& record) {
  if (!record || !CompareWeaponCellDto(currentItemData, *record)) return;
  // A new record is built with the countdown state of this moment, so the comparison above has a
  // fixed picture to work against.
  currentItemData =
      New<TurretCellDto>(record->ID, record->IsPurchase, record->TurretState, record->TurretLevel, record->UpgradeTime,
                         record->Ad, record->IsLock, record->GetLockCountDown(RequestResponeHandler::UtcNow()));
  turret = ConfigDataHelper::GetTurretById(record->ID);
  if (!turret) return;
  InitValue(scrollView);
  if (!arsenalTurretScrollCellContent) return;
  arsenalTurretScrollCellContent->UpdateContent(currentItemData, turret);
  if (scrollView) arsenalTurretScrollCellContent->SetButtonEvent(scrollView->HandleBuyTurret);
}

ArsenalStripBase* TurretScrollViewCellNew::Strip() const { return scrollView.Get(); }

void TurretScrollViewCellNew::OnCellValueChange(bool isOn) {
  ActiveSelectedBG(isOn);
  // Tested before the index is updated, for the same reason as in the weapon cells.
  if (!isOn || !scrollView || !scrollView->CheckReClickCell(turret)) return;
  scrollView->UpdateSelectedIndex(myIndex);
  scrollView->ShowTurretRigthPanelInfo(currentItemData, turret);
  if (scrollView->C_LArsenal && turret)
    scrollView->C_LArsenal->InstantiateItemRenderer(turret->Id, myIndex, scrollView->firstUpdate);
}

int32_t TurretScrollViewNew::RecordCount() const { return Count(ListTurretCellDto); }
ArsenalStripCell* TurretScrollViewNew::CellAt(int32_t position) const { return At(cells, position); }
void TurretScrollViewNew::TakeRecords() { ListTurretCellDto = C_LArsenal ? C_LArsenal->cellTurretData : nullptr; }

void TurretScrollViewNew::AddCell(const Ref<GameObject>& made, int32_t position) {
  Ref<TurretScrollViewCellNew> cell = made->GetComponent<TurretScrollViewCellNew>();
  if (!cell) return;
  cell->scrollView = GetComponent<TurretScrollViewNew>();
  cell->UpdateContent(At(ListTurretCellDto, position));
  cells.push_back(cell);
}

int32_t TurretScrollViewNew::EquippedPosition() const {
  return FindPosition(ListTurretCellDto,
                      [](const TurretCellDto& r) { return r.TurretState == CE::TurretState::Equipped; });
}

void TurretScrollViewNew::InitData() {
  TakeRecords();
  const int32_t requested = C_LArsenal ? C_LArsenal->turretItemId : -1;
  // Without a request (-1) the equipped turret is taken. A requested id that is not in the records
  // gives -1, and SelectFirst turns that into the first turret. Unlike the weapon strips, a
  // request counts on later fills too.
  SelectFirst(requested == -1
                  ? EquippedPosition()
                  : FindPosition(ListTurretCellDto, [requested](const TurretCellDto& r) { return r.ID == requested; }));
  Fill(currentItemIndex);
}

bool TurretScrollViewNew::CheckReClickCell(const Turret& turret) const {
  if (C_LArsenal && C_LArsenal->isChangeTab) return true;
  const Ref<TurretCellDto>& selected = At(ListTurretCellDto, selectedIndex);
  return !turret || !selected || selected->ID != turret->Id;
}

void TurretScrollViewNew::ShowTurretRigthPanelInfo(const Ref<TurretCellDto>& record, const Turret& turret) {
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowTurretRigthPanelInfo(record, turret, true);
}

void TurretScrollViewNew::UpdateCellAt(int32_t position) {
  const Ref<TurretCellDto>& record = At(ListTurretCellDto, position);
  TurretScrollViewCellNew* cell = At(cells, position);
  if (!record || !cell) return;
  cell->UpdateContent(record);
  // A cell that has not found its configuration yet has no turret, so it is looked up by id for
  // the panel.
  ShowTurretRigthPanelInfo(record, cell->turret ? cell->turret : ConfigDataHelper::GetTurretById(record->ID));
}

// ---- supporters --------------------------------------------------------------------------------

void SupporterScrollViewCellNew::UpdateContent(const Ref<SupporterCellDto>& record) {
  if (!record) return;
  // The level drawn is compared with the level at this moment, so an upgrade completed by the
  // passing of time can bring a redraw while the record's own Level is unchanged.
  if (currentItemData && currentItemData->ID == record->ID &&
      currentItemData->Level == record->GetLevel(RequestResponeHandler::UtcNow()))
    return;
  currentItemData = New<SupporterCellDto>(record->ID, record->Level, record->UpgradeTime);
  supporter = ConfigDataHelper::GetSupporterById(record->ID);
  if (!supporter) return;
  InitValue(scrollView);
  if (arsenalSupporterScrollCellContent) arsenalSupporterScrollCellContent->UpdateContent(currentItemData, supporter);
}

ArsenalStripBase* SupporterScrollViewCellNew::Strip() const { return scrollView.Get(); }

void SupporterScrollViewCellNew::OnCellValueChange(bool isOn) {
  ActiveSelectedBG(isOn);
  if (!isOn || !scrollView || !scrollView->CheckReClickCell(supporter)) return;
  scrollView->UpdateSelectedIndex(myIndex);
  scrollView->ShowSupporterRigthPanelInfo(currentItemData, supporter);
  if (scrollView->C_LArsenal && supporter)
    scrollView->C_LArsenal->InstantiateItemRenderer(supporter->Id, myIndex, scrollView->firstUpdate);
}

int32_t SupporterScrollViewNew::RecordCount() const { return Count(ListSupportertCellDto); }
ArsenalStripCell* SupporterScrollViewNew::CellAt(int32_t position) const { return At(cells, position); }
void SupporterScrollViewNew::TakeRecords() { ListSupportertCellDto = C_LArsenal ? C_LArsenal->cellSupporter : nullptr; }

void SupporterScrollViewNew::AddCell(const Ref<GameObject>& made, int32_t position) {
  Ref<SupporterScrollViewCellNew> cell = made->GetComponent<SupporterScrollViewCellNew>();
  if (!cell) return;
  cell->scrollView = GetComponent<SupporterScrollViewNew>();
  cell->UpdateContent(At(ListSupportertCellDto, position));
  cells.push_back(cell);
}

void SupporterScrollViewNew::InitData() {
  TakeRecords();
  const int32_t requested = C_LArsenal ? C_LArsenal->supporterItemId : -1;
  // The requested supporter takes effect when the cells are built, because that path selects
  // selectedIndex. On a refresh the argument of Fill decides instead.
  SelectFirst(requested == -1 ? 0 : FindPosition(ListSupportertCellDto, [requested](const SupporterCellDto& r) {
    return r.ID == requested;
  }));
  // A refresh starts again at the first supporter.
  Fill(0);
}

bool SupporterScrollViewNew::CheckReClickCell(const Supporter& supporter) const {
  if (C_LArsenal && C_LArsenal->isChangeTab) return true;
  const Ref<SupporterCellDto>& selected = At(ListSupportertCellDto, selectedIndex);
  return !supporter || !selected || selected->ID != supporter->Id;
}

void SupporterScrollViewNew::ShowSupporterRigthPanelInfo(const Ref<SupporterCellDto>& record,
                                                         const Supporter& supporter) {
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowSupporterRigthPanelInfo(record, supporter, true);
}

void SupporterScrollViewNew::UpdateCellAt(int32_t position) {
  const Ref<SupporterCellDto>& record = At(ListSupportertCellDto, position);
  SupporterScrollViewCellNew* cell = At(cells, position);
  if (!record || !cell) return;
  cell->UpdateContent(record);
  ShowSupporterRigthPanelInfo(record, ConfigDataHelper::GetSupporterById(record->ID));
}

// ---- tickets -----------------------------------------------------------------------------------

void TicketScrollViewCellNew::UpdateContent(const Ref<BoosterCellDto>& record) {
  // Compares object identity, not contents. The cell stores a copy below, so the hub's record
  // normally redraws it; after ReUpdateData the cell holds the record itself, and passing that
  // same object again does nothing.
  if (!record || record.Get() == currentItemData.Get()) return;
  currentItemData = New<BoosterCellDto>(*record);
  ticket = ConfigDataHelper::GetTicketById(record->ID);
  if (!ticket) return;
  InitValue(scrollView);
  if (!arsenalBoosterScrollCellContent) return;
  arsenalBoosterScrollCellContent->UpdateContent(currentItemData, ticket);
  if (scrollView) arsenalBoosterScrollCellContent->SetButtonEvent(scrollView->HandleBuyTicket);
}

// Swaps the record without drawing, so the icon object and the rate text stay as they are. This
// suits a purchase, where a ticket's record changes but not its picture.
void TicketScrollViewCellNew::ReUpdateData(const Ref<BoosterCellDto>& record) {
  currentItemData = record;
  if (record) ticket = ConfigDataHelper::GetTicketById(record->ID);
}

Ref<UiSprite> TicketScrollViewCellNew::GetTicketIcon() const {
  const Ref<Image> icon = arsenalBoosterScrollCellContent ? arsenalBoosterScrollCellContent->ticketIcon : nullptr;
  return icon ? icon->sprite : nullptr;
}

const std::string& TicketScrollViewCellNew::GetTicketRate() const {
  // The result is a reference, so the empty text has to outlive the call.
  static const std::string none;
  return arsenalBoosterScrollCellContent ? arsenalBoosterScrollCellContent->ticketRate : none;
}

ArsenalStripBase* TicketScrollViewCellNew::Strip() const { return scrollView.Get(); }

void TicketScrollViewCellNew::OnCellValueChange(bool isOn) {
  ActiveSelectedBG(isOn);
  if (!isOn || !scrollView) return;
  // Only the large icon is spared on a repeated click; the panel is shown and its buy button reset
  // in either case. The test needs the old selectedIndex and therefore precedes the update.
  if (scrollView->CheckReClickCell(ticket))
    scrollView->SetTicketIcon(GetTicketIcon(), GetTicketRate(), GetIsLeftText());
  scrollView->UpdateSelectedIndex(myIndex);
  scrollView->ShowTicketRigthPanelInfo(currentItemData, ticket);
  scrollView->ResetBuyTicketButton();
}

int32_t TicketScrollViewNew::RecordCount() const { return Count(ListBoosterCellDto); }
ArsenalStripCell* TicketScrollViewNew::CellAt(int32_t position) const { return At(cells, position); }
void TicketScrollViewNew::TakeRecords() {
  ListBoosterCellDto = C_LArsenal ? C_LArsenal->GetListBoosterCellDto() : nullptr;
}

void TicketScrollViewNew::AddCell(const Ref<GameObject>& made, int32_t position) {
  Ref<TicketScrollViewCellNew> cell = made->GetComponent<TicketScrollViewCellNew>();
  if (!cell) return;
  cell->scrollView = GetComponent<TicketScrollViewNew>();
  cell->UpdateContent(At(ListBoosterCellDto, position));
  cells.push_back(cell);
}

void TicketScrollViewNew::InitData() {
  TakeRecords();
  // The hub is given the old index before it is reset to 0 on the next line.
  if (C_LArsenal) C_LArsenal->lastSelectedIndex = selectedIndex;
  selectedIndex = 0;
  firstUpdate = true;
  if (!cellContainerRect || !cellElement) return;
  if (static_cast<int32_t>(cellContainerRect->GetTransform()->ChildCount()) != RecordCount()) {
    MakeCells();
    // Tickets are selected without scrolling, as the strip starts at its first cell.
    Reselect(selectedIndex, false);
    SetScrollRectSetting();
    return;
  }
  // Reopening the tab starts again at the first ticket.
  Reselect(0, false);
}

void TicketScrollViewNew::UpdateSelectedIndex(int32_t index) {
  // The old background goes off before the new one comes on; in the opposite order, choosing the
  // same ticket again would leave it unmarked.
  if (ArsenalStripCell* old = CellAt(selectedIndex)) old->ActiveSelectedBG(false);
  if (ArsenalStripCell* now = CellAt(index)) now->ActiveSelectedBG(true);
  ArsenalStripBase::UpdateSelectedIndex(index);
}

void TicketScrollViewNew::ReUpdateAfterPurchaseTicket(int32_t ticketID) {
  const auto count = static_cast<int32_t>(listToggle.size());
  if (selectedIndex >= 0 && selectedIndex < count) listToggle[static_cast<size_t>(selectedIndex)]->SetIsOn(false);
  // The bought ticket is looked up in the records still held, whose positions match the cells. An
  // unknown id leaves the selection where it was.
  const int32_t position =
      FindPosition(ListBoosterCellDto, [ticketID](const BoosterCellDto& r) { return r.ID == ticketID; });
  bool newTicket = false;
  if (position >= 0) {
    // Decided before selectedIndex moves, because the test compares the bought ticket with the
    // selected one.
    if (TicketScrollViewCellNew* bought = At(cells, position)) newTicket = CheckReClickCell(bought->ticket);
    selectedIndex = position;
    currentTicketSelected = At(ListBoosterCellDto, position);
  }
  // The new records are handed to the cells before Reselect, which sends the selected cell's
  // record to the panel.
  TakeRecords();
  for (int32_t i = 0; i < static_cast<int32_t>(cells.size()); ++i)
    if (const Ref<BoosterCellDto>& record = At(ListBoosterCellDto, i))
      cells[static_cast<size_t>(i)]->ReUpdateData(record);
  Reselect(selectedIndex, false);
  // Reselect finds selectedIndex already at the bought ticket and so, outside a tab change, does
  // not set the large icon. It is set here when the purchase moved the selection to another
  // ticket.
  if (TicketScrollViewCellNew* selected = At(cells, selectedIndex); selected && newTicket)
    SetTicketIcon(selected->GetTicketIcon(), selected->GetTicketRate(), selected->GetIsLeftText());
}

void TicketScrollViewNew::SetTicketIcon(const Ref<UiSprite>& icon, const std::string& value, bool isLeftTxt) {
  if (C_LArsenal) C_LArsenal->SetTicketIcon(icon, value, isLeftTxt, firstUpdate);
}

Ref<BoosterCellDto> TicketScrollViewNew::GetCurrentItemSelected() const {
  // The cell's record is preferred, as it is refreshed after a purchase; the ticket remembered at
  // that purchase serves when there is no cell at the index.
  if (TicketScrollViewCellNew* cell = At(cells, selectedIndex)) return cell->currentItemData;
  return currentTicketSelected;
}

bool TicketScrollViewNew::CheckReClickCell(const Ticket& ticket) const {
  if (C_LArsenal && C_LArsenal->isChangeTab) return true;
  const Ref<BoosterCellDto>& selected = At(ListBoosterCellDto, selectedIndex);
  return !ticket || !selected || selected->ID != ticket->Id;
}

void TicketScrollViewNew::ShowTicketRigthPanelInfo(const Ref<BoosterCellDto>& record, const Ticket& ticket) {
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ShowTicketRigthPanelInfo(record, ticket, true);
}

void TicketScrollViewNew::ResetBuyTicketButton() {
  if (arsenalRigthPanelInfo) arsenalRigthPanelInfo->ResetBuyTicketButton();
}

void TicketScrollViewNew::UpdateCellAt(int32_t position) {
  const Ref<BoosterCellDto>& record = At(ListBoosterCellDto, position);
  TicketScrollViewCellNew* cell = At(cells, position);
  if (!record || !cell) return;
  cell->UpdateContent(record);
  ShowTicketRigthPanelInfo(record, ConfigDataHelper::GetTicketById(record->ID));
}

// ---- templates ---------------------------------------------------------------------------------

namespace {

using T = LayerTemplates;

// The viewport, the container and its grid the strip sizes, and the inactive cell template beside
// the viewport with its toggle and selection background.
template <class Cell>
Ref<Cell> BuildFrame(const Ref<GameObject>& list, ArsenalStripBase& strip) {
  Ref<GameObject> viewport = RectTransform::Create("Viewport", list->GetTransform());
  T::Place(viewport, {0, -300}, {1000, 200});
  strip.scrollParent = viewport;
  Ref<GameObject> container = RectTransform::Create("Cells", viewport->GetTransform());
  strip.cellContainerRect = container;
  // The group sits on the container because InitValue looks for it on the cell's parent.
  container->AddComponent<ToggleGroup>();
  Ref<GridLayoutGroup> grid = container->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 180};
  grid->spacing = {10, 0};
  grid->padding.left = 20;
  // One row, which SetScrollRectSetting presumes when it computes the container's width.
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  strip.layoutGroup = grid;
  // Created under the list and not in the container, where it would be counted as a cell and force
  // a rebuild on a fill.
  Ref<GameObject> cell = RectTransform::Create("CellElement", list->GetTransform());
  cell->SetActive(false);
  strip.cellElement = cell;
  Ref<Image> bg = cell->AddComponent<Image>();
  bg->color = Color(0.16f, 0.2f, 0.28f, 1);
  Ref<Toggle> toggle = cell->AddComponent<Toggle>();
  Ref<Cell> c = cell->AddComponent<Cell>();
  c->myToggle = toggle;
  c->selectedBG = T::AddPanel(cell, "SelectedBG", Color(1, 0.85f, 0.2f, 0.4f));
  RectTransform::Of(c->selectedBG->GetGameObject()->GetTransform().Get())->Stretch();
  // The selection background covers the whole cell, so it must not catch the presses meant for the
  // toggle beneath it.
  c->selectedBG->raycastTarget = false;
  return c;
}

Ref<Text> AddName(const Ref<GameObject>& cell) {
  Ref<Text> name = T::AddText(cell, "Name", Str(""));
  // Room for a name on two lines: many read longer than the cell is wide in some language.
  T::Place(name->GetGameObject(), {0, 62}, {190, 44});
  T::Style(name, 22, Color::White());
  return name;
}

Ref<Image> AddIcon(const Ref<GameObject>& cell, Vector2 at, Vector2 size) {
  Ref<Image> icon = T::AddPanel(cell, "Icon", Color::White());
  T::Place(icon->GetGameObject(), at, size);
  return icon;
}

void AddStars(const Ref<GameObject>& cell, std::array<Ref<GameObject>, 5>& yellow, std::array<Ref<Image>, 5>& grey) {
  for (size_t i = 0; i < 5; ++i) {
    Ref<Image> star = T::AddPanel(cell, "Star" + std::to_string(i), Color(1, 0.8f, 0.1f, 1));
    // Five stars 30 apart, centred on the cell: x = -60, -30, 0, 30 and 60.
    T::Place(star->GetGameObject(), {-60.0f + 30.0f * static_cast<float>(i), 20}, {22, 22});
    star->raycastTarget = false;
    yellow[i] = star->GetGameObject();
    // The cover is a child of its star, so hiding the star hides the cover as well, whatever the
    // cover's own state.
    grey[i] = T::AddPanel(star->GetGameObject(), "Gray", Color(0.4f, 0.4f, 0.4f, 1));
    grey[i]->raycastTarget = false;
    T::Place(grey[i]->GetGameObject(), {0, 0}, {22, 22});
  }
}

// The gold and cash buttons with their price labels, in a group at the cell's foot.
Ref<GameObject> AddBuyButtons(const Ref<GameObject>& cell, Ref<Button>& gold, Ref<Text>& goldPrice, Ref<Button>& cash,
                              Ref<Text>& cashPrice) {
  Ref<GameObject> group = RectTransform::Create("BuyGroup", cell->GetTransform());
  T::Place(group, {0, -50}, {190, 60});
  gold = T::AddButton(group, "GoldButton", Str(""));
  // The two buttons are 90 wide and centred at -48 and 48, which leaves a gap of 6 between them
  // and keeps both inside the group's 190.
  T::Place(gold->GetGameObject(), {-48, 0}, {90, 50});
  cash = T::AddButton(group, "CashButton", Str(""));
  T::Place(cash->GetGameObject(), {48, 0}, {90, 50});
  // Each price across its button after its currency's icon.
  goldPrice = T::AddFigure(gold->GetGameObject(), "Price", "GoldIcon", {0, 0}, {88, 24}, 18);
  cashPrice = T::AddFigure(cash->GetGameObject(), "Price", "CashIcon", {0, 0}, {88, 24}, 18);
  return group;
}

// A weapon or turret cell's content: name, stars, the lock and equipped marks, the buy buttons.
template <class Content>
Ref<Content> AddItemContent(const Ref<GameObject>& cell) {
  Ref<Content> content = cell->AddComponent<Content>();
  content->itemName = AddName(cell);
  AddStars(cell, content->starYellow, content->starGray);
  // The item's picture between its stars and its buy buttons.
  content->itemIcon = AddIcon(cell, {0, -4}, {120, 26});
  content->equipedBg = T::AddPanel(cell, "EquipedBg", Color(0.2f, 0.6f, 0.3f, 0.3f));
  content->equipedBg->raycastTarget = false;
  RectTransform::Of(content->equipedBg->GetGameObject()->GetTransform().Get())->Stretch();
  content->lockBG = T::AddPanel(cell, "Lock", Color(0, 0, 0, 0.5f))->GetGameObject();
  content->lockBG->SetActive(false);
  content->BuyGroup =
      AddBuyButtons(cell, content->goldButton, content->goldPrice, content->cashButton, content->cashPrice);
  Ref<Text> equipped = T::AddText(cell, "Equiped", UITextContent::GetI2(Str("ui_equipped")));
  // Placed where the buy group is: Draw shows that group for items not owned and this label for
  // the equipped one, so an owned but unequipped item has neither.
  T::Place(equipped->GetGameObject(), {0, -50}, {190, 40});
  content->EquipedObj = equipped->GetGameObject();
  content->EquipedObj->SetActive(false);
  return content;
}

}  // namespace

void ArsenalStrips::Build(const Ref<GameObject>& list, const Ref<WeaponScrollViewNew>& strip) {
  Ref<WeaponScrollViewCellNew> c = BuildFrame<WeaponScrollViewCellNew>(list, *strip);
  Ref<GameObject> cell = c->GetGameObject();
  c->arsenalWeaponScrollCellContent = AddItemContent<ArsenalWeaponScrollCellContent>(cell);
}

void ArsenalStrips::Build(const Ref<GameObject>& list, const Ref<TurretScrollViewNew>& strip) {
  Ref<TurretScrollViewCellNew> c = BuildFrame<TurretScrollViewCellNew>(list, *strip);
  Ref<GameObject> cell = c->GetGameObject();
  c->arsenalTurretScrollCellContent = AddItemContent<ArsenalTurretScrollCellContent>(cell);
}

void ArsenalStrips::Build(const Ref<GameObject>& list, const Ref<SupporterScrollViewNew>& strip) {
  Ref<SupporterScrollViewCellNew> c = BuildFrame<SupporterScrollViewCellNew>(list, *strip);
  Ref<GameObject> cell = c->GetGameObject();
  Ref<ArsenalSupporterScrollCellContent> content = cell->AddComponent<ArsenalSupporterScrollCellContent>();
  content->itemName = AddName(cell);
  AddStars(cell, content->starYellow, content->starGray);
  // A supporter cell has no buy buttons, so its picture takes the room at the foot.
  content->itemIcon = AddIcon(cell, {0, -40}, {100, 70});
  c->arsenalSupporterScrollCellContent = content;
}

void ArsenalStrips::Build(const Ref<GameObject>& list, const Ref<TicketScrollViewNew>& strip) {
  Ref<TicketScrollViewCellNew> c = BuildFrame<TicketScrollViewCellNew>(list, *strip);
  Ref<GameObject> cell = c->GetGameObject();
  Ref<ArsenalBoosterScrollCellContent> content = cell->AddComponent<ArsenalBoosterScrollCellContent>();
  content->itemName = AddName(cell);
  // The holder the ticket's icon object is built under.
  content->itemIcon = AddIcon(cell, {0, 10}, {100, 56});
  // The returned group is not kept, since a ticket cell has no owned state that would hide it;
  // just the single buttons are switched, by currency.
  AddBuyButtons(cell, content->goldButton, content->goldPrice, content->cashButton, content->cashPrice);
  c->arsenalBoosterScrollCellContent = content;
}
