/*
 * Builds and fills the pooled cells of the hub's turret, supporter and ticket lists. Template
 * makes an inactive cell to be copied, Awake wires the buttons, and UpdateContent rewrites the
 * cell for the record it is given. Taps go out through handlers in the context the list shares
 * with its cells, and both the context and the handler are checked first because either may be
 * unset. The inner panels of turret and ticket cells come from builders that may not be installed,
 * so the cells also work without them.
 */
#include "meta/arsenal/HubListCells.h"

#include <string>

#include "config/gen/arsenal.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "services/RequestResponeHandler.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/screens/hub/LayerTemplates.h"

using VelmorFW::EventDriven::Bind;

namespace {

using T = LayerTemplates;

// The frame both cells share: background, press button, name, level and selection mark.
template <class Cell>
Ref<Cell> Frame(const Ref<GameObject>& parent, const char* name, Ref<GameObject>& g) {
  // The root object goes back through g, so that the caller can hang its own parts on it next to
  // the shared ones.
  g = RectTransform::Create(name, parent->GetTransform());
  T::Place(g, {0, 0}, {300, 110});
  g->AddComponent<Image>()->color = Color(0.15f, 0.17f, 0.2f, 1);
  Ref<Cell> cell = g->AddComponent<Cell>();
  cell->button = g->AddComponent<Button>();
  cell->nameTxt = T::AddText(g, "Name", Str(""));
  T::Place(cell->nameTxt->GetGameObject(), {-30, 20}, {220, 40});
  cell->levelTxt = T::AddText(g, "Level", Str(""));
  T::Place(cell->levelTxt->GetGameObject(), {-100, -30}, {80, 40});
  cell->selectedObj = T::AddPanel(g, "Selected", Color(1, 0.8f, 0.2f, 0.2f))->GetGameObject();
  T::Place(cell->selectedObj, {0, 0}, {300, 110});
  return cell;
}

// Falls back to the id as text when the lookup found no item, so an item with id 17 missing from
// the configuration shows "17".
template <class Name>
void ShowName(const Ref<Text>& text, const Name& item, int32_t id) {
  if (text) text->SetText(item ? item->Name : Str(std::to_string(id)));
}

void ShowLevel(const Ref<Text>& text, int32_t level) {
  if (text) text->SetText(Str(std::to_string(level)));
}

}  // namespace

// Each cell is named by the item it shows, so a tap can be aimed at one item whichever pool cell
// shows it.

// ---- turrets ----

Ref<GameObject> ArsenalTurretCell::Template(const Ref<GameObject>& parent) {
  Ref<GameObject> g;
  Ref<ArsenalTurretCell> cell = Frame<ArsenalTurretCell>(parent, "TurretCell", g);
  cell->equippedObj = T::AddPanel(g, "Equipped", Color(0.3f, 0.8f, 0.3f, 1))->GetGameObject();
  T::Place(cell->equippedObj, {120, 20}, {40, 40});
  cell->equipButton = T::AddButton(g, "Equip", Str("EQUIP"));
  T::Place(cell->equipButton->GetGameObject(), {60, -30}, {160, 50});
  // The lock covers the cell; its button takes the tap instead of the cell's.
  cell->lockObj = T::AddPanel(g, "Lock", Color(0, 0, 0, 0.6f))->GetGameObject();
  T::Place(cell->lockObj, {0, 0}, {300, 110});
  cell->unlockButton = cell->lockObj->AddComponent<Button>();
  // The model's group, far from the other cells' so that each cell's camera sees only its own.
  cell->groupRender = GameObject::Create("GroupRender", g->GetTransform());
  cell->weaponRoot = GameObject::Create("WeaponRoot", cell->groupRender->GetTransform());
  // Without an installed builder arsenalInfo stays null, and for that reason each later use of it
  // is checked.
  if (std::shared_ptr<TurretCellPanels> panels = TurretCellPanels::Current()) cell->arsenalInfo = panels->Build(g);
  g->SetActive(false);
  return g;
}

// Mirrors Awake: a listener is removed with the same method and target it was added with. A button
// wired there has to be unwired here in the same form.
void ArsenalTurretCell::OnDestroy() {
  if (arsenalInfo) arsenalInfo->Forget();
  Ref<ArsenalTurretCell> self = GetComponent<ArsenalTurretCell>();
  if (button) button->onClick.RemoveListener(UiCall<>::Bind<&ArsenalTurretCell::OnPressedCell>(self));
  if (unlockButton) unlockButton->onClick.RemoveListener(UiCall<>::Bind<&ArsenalTurretCell::OnUnlockItem>(self));
  if (equipButton) equipButton->onClick.RemoveListener(UiCall<>::Bind<&ArsenalTurretCell::OnEquip>(self));
}

void ArsenalTurretCell::Awake() {
  // Binding takes a Ref to the component, which `this` is not, so the cell asks its own object for
  // it.
  Ref<ArsenalTurretCell> self = GetComponent<ArsenalTurretCell>();
  if (button) button->onClick.AddListener(UiCall<>::Bind<&ArsenalTurretCell::OnPressedCell>(self));
  if (unlockButton) unlockButton->onClick.AddListener(UiCall<>::Bind<&ArsenalTurretCell::OnUnlockItem>(self));
  if (equipButton) equipButton->onClick.AddListener(UiCall<>::Bind<&ArsenalTurretCell::OnEquip>(self));
}

// A null record clears record_ but leaves the old texts and marks in place. The unlock, equip and
// analytics handlers test record_ and then do nothing.
void ArsenalTurretCell::UpdateContent(const Ref<TurretCellDto>& record) {
  record_ = record;
  if (!record) return;
  GetGameObject()->SetName("TurretCell" + std::to_string(record->ID));
  const bool equipped = record->TurretState == Korvane::ConfigData::Enums::TurretState::Equipped;
  ShowName(nameTxt, ConfigDataHelper::GetTurretById(record->ID), record->ID);
  // The level is worked out from the record and the current time, so the same record can show
  // another level at a later fill.
  ShowLevel(levelTxt, record->GetLevel(RequestResponeHandler::UtcNow()));
  if (equippedObj) equippedObj->SetActive(equipped);
  if (equipButton) equipButton->GetGameObject()->SetActive(record->IsPurchase && !equipped);
  if (lockObj) lockObj->SetActive(record->IsLock);
  // The mark follows the position in the list, not the item's id. When selectedIndex changes, the
  // cells have to be updated again for the mark to move.
  if (selectedObj) selectedObj->SetActive(GetContext() && GetContext()->selectedIndex == Index());
  // Spacing by id gives each turret a place of its own whichever pool cell shows it: id 3 lies at
  // x = 15000 and id 4 at x = 20000.
  if (groupRender) groupRender->GetTransform()->SetLocalPosition({static_cast<float>(record->ID) * 5000.0f, 0, 0});
  Ref<Korvane::ConfigData::Models::Turret> turret = ConfigDataHelper::GetTurretById(record->ID);
  if (!arsenalInfo || !turret) return;
  // Show comes before the upgrade question, because the panel has to hold this turret to answer
  // for it. The branch without an upgrade matters as well: a reused cell may still be counting
  // down for its former turret.
  arsenalInfo->Show(record, turret, GetContext(), weaponRoot ? weaponRoot->GetTransform() : nullptr);
  if (arsenalInfo->HaveUnlockUpgrade())
    CountDown();
  else
    NoCountDown();
}

void ArsenalTurretCell::CountDown() {
  // A cell hidden by itself or by a parent starts no countdown. It gets one at the next
  // UpdateContent that finds it visible with an upgrade waiting.
  if (!arsenalInfo || !GetGameObject()->ActiveInHierarchy()) return;
  unlock_.Start<&ArsenalTurretCell::CountDownSuccess>(*this, arsenalInfo->UpgradeNextTime(),
                                                      arsenalInfo->NextValueText(), nullptr);
}

void ArsenalTurretCell::NoCountDown() {
  // Stops all coroutines of this cell, not just the countdown, so one added to the cell for
  // another purpose would end here too.
  StopAllCoroutines();
  unlock_.Stop(*this, arsenalInfo ? arsenalInfo->NextValueText() : nullptr);
}

void ArsenalTurretCell::CountDownSuccess() {
  if (TurretScrollViewContext* c = GetContext(); c && c->OnReload) c->OnReload();
}

void ArsenalTurretCell::TurretClicked() {
  if (!KorvaneAnalytics::Instance || !record_) return;
  Ref<Korvane::ConfigData::Models::Turret> turret = ConfigDataHelper::GetTurretById(record_->ID);
  // An id the configuration does not know is still logged, with an empty turret name.
  KorvaneAnalytics::Instance->LogEvent(
      KorvaneAnalytics::EventName::ArsenalTurretClick,
      {{KorvaneAnalytics::ParameterName::TurretName, turret ? turret->Name.ValueOr("") : std::string()}});
}

void ArsenalTurretCell::OnPressedCell() {
  if (TurretScrollViewContext* c = GetContext(); c && c->OnPressedCell)
    c->OnPressedCell(GetComponent<ArsenalTurretCell>());
  // Runs after the handler, so it logs the turret the cell holds by then, should the selection
  // have given the cell another record.
  TurretClicked();
}

void ArsenalTurretCell::OnUnlockItem() {
  TurretScrollViewContext* c = GetContext();
  if (!c || !record_) return;
  Ref<Korvane::ConfigData::Models::Turret> turret = ConfigDataHelper::GetTurretById(record_->ID);
  if (!turret) return;
  // A missing player record counts as level 0. For a turret with LevelUnlock 12, a player at level
  // 12 is taken to the first turret in UnlockByOtherTurrets, while one at level 11 is offered the
  // shop for level 12. With the level reached and no such turrets listed, the tap does nothing.
  const int32_t level = Config::PlayerData ? Config::PlayerData->AccountLevel : 0;
  if (level >= turret->LevelUnlock) {
    if (turret->UnlockByOtherTurrets && !turret->UnlockByOtherTurrets->empty() && c->OnScrollTo)
      c->OnScrollTo(turret->UnlockByOtherTurrets->front());
  } else if (c->OnOpenLevelShop) {
    c->OnOpenLevelShop(turret->LevelUnlock);
  }
}

void ArsenalTurretCell::OnEquip() {
  if (TurretScrollViewContext* c = GetContext(); c && c->OnEquipment && record_) c->OnEquipment(record_->ID);
}

// ---- supporters ----

Ref<GameObject> ArsenalSupporterCell::Template(const Ref<GameObject>& parent) {
  Ref<GameObject> g;
  // The shared frame is all a supporter cell consists of, so the returned component is not needed
  // here.
  Frame<ArsenalSupporterCell>(parent, "SupporterCell", g);
  g->SetActive(false);
  return g;
}

void ArsenalSupporterCell::Awake() {
  Ref<ArsenalSupporterCell> self = GetComponent<ArsenalSupporterCell>();
  if (button) button->onClick.AddListener(UiCall<>::Bind<&ArsenalSupporterCell::OnPressedCell>(self));
}

void ArsenalSupporterCell::UpdateContent(const Ref<SupporterCellDto>& record) {
  // Set before the null check, so Record() gives null for an emptied cell even though its texts
  // remain.
  record_ = record;
  if (!record) return;
  GetGameObject()->SetName("SupporterCell" + std::to_string(record->ID));
  ShowName(nameTxt, ConfigDataHelper::GetSupporterById(record->ID), record->ID);
  ShowLevel(levelTxt, record->GetLevel(RequestResponeHandler::UtcNow()));
  if (selectedObj) selectedObj->SetActive(GetContext() && GetContext()->selectedIndex == Index());
}

void ArsenalSupporterCell::OnPressedCell() {
  if (SupporterScrollViewContext* c = GetContext(); c && c->OnPressedCell)
    c->OnPressedCell(GetComponent<ArsenalSupporterCell>());
}

// ---- tickets ----

Ref<GameObject> ArsenalTicketCell::Template(const Ref<GameObject>& parent) {
  Ref<GameObject> g = RectTransform::Create("TicketCell", parent->GetTransform());
  T::Place(g, {0, 0}, {300, 110});
  g->AddComponent<Image>()->color = Color(0.15f, 0.17f, 0.2f, 1);
  Ref<ArsenalTicketCell> cell = g->AddComponent<ArsenalTicketCell>();
  cell->button = g->AddComponent<Button>();
  cell->selectedObj = T::AddPanel(g, "Selected", Color(1, 0.8f, 0.2f, 0.2f))->GetGameObject();
  T::Place(cell->selectedObj, {0, 0}, {300, 110});
  // The mark spans the whole cell and is just a picture, so it is kept out of hit testing.
  cell->selectedObj->GetComponent<Image>()->raycastTarget = false;
  if (std::shared_ptr<TicketCellPanels> panels = TicketCellPanels::Current()) cell->panel = panels->Build(g);
  g->SetActive(false);
  return g;
}

void ArsenalTicketCell::Awake() {
  Ref<ArsenalTicketCell> self = GetComponent<ArsenalTicketCell>();
  if (button) button->onClick.AddListener(UiCall<>::Bind<&ArsenalTicketCell::OnPressedCell>(self));
}

void ArsenalTicketCell::UpdateContent(const Ref<BoosterCellDto>& record) {
  record_ = record;
  if (!record) return;
  GetGameObject()->SetName("TicketCell" + std::to_string(record->ID));
  if (panel)
    panel->Show(record, ConfigDataHelper::GetTicketById(record->ID), Bind<&ArsenalTicketCell::OnPurchase>(this));
  if (selectedObj) selectedObj->SetActive(GetContext() && GetContext()->selectedIndex == Index());
}

void ArsenalTicketCell::OnPressedCell() {
  // Boosters and tickets share one context type with a press handler for each kind; a ticket cell
  // has to call the ticket one.
  if (BoosterScrollViewContext* c = GetContext(); c && c->OnTicketPressedCell)
    c->OnTicketPressedCell(GetComponent<ArsenalTicketCell>());
}

void ArsenalTicketCell::OnPurchase(int32_t ticketId, bool byCash) {
  // Buying does not go through the press handler, so this call by itself asks for no change of
  // selection.
  if (BoosterScrollViewContext* c = GetContext(); c && c->OnPurchase) c->OnPurchase(ticketId, byCash);
}
