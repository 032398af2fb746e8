/*
 * Keeps the rounds of the secondary weapons by weapon id, draws them on the bar and turns presses
 * into change requests for the rig. Rounds flow in from the player's inventory through
 * HandleWeaponAmmoChange; requests flow out through PickWeapon, where the new id is known, or
 * OnClick, where the rig chooses and the bar redraws later from the player data. Both ask the
 * change condition first. The links to the inventory belong to one rig at a time, so a spawn drops
 * the old ones before making new ones.
 */
#include "battle/hud/UIManagerWeapon.h"

#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIDynamicCrosshair.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/RigLinks.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kSlots = 3;

// One helper for both directions lets LinkRig name each event link once, so the links it makes and
// the links it removes stay the same set.
template <class... A>
void Event(bool on, VelmorFW::EventDriven::TED_VoidMessage<A...>& from,
           VelmorFW::EventDriven::TED_CallMessage<A...>& to) {
  if (on)
    RigLinks::Event(from, to);
  else
    RigLinks::Unlink(from, to);
}
}  // namespace

// ---- set-up

void UIManagerWeapon::Start() {
  SocketO_UpdateAmmo.Register(Bind<&UIManagerWeapon::HandleWeaponAmmoChange>(this));
  SocketO_ShowManagerWeapon.Register(Bind<&UIManagerWeapon::HandleManagerWeaponChange>(this));
  SocketO_SetWeaponClicked.Register(Bind<&UIManagerWeapon::OnClick>(this));
  registered_ = true;
  // The slot actions must exist before the first ChangeWeapon below, which indexes slotActions_
  // for every filled slot.
  for (int i = 0; i < kSlots; ++i) {
    auto action = std::make_shared<SlotAction>();
    action->bar = this;
    slotActions_.push_back(std::move(action));
  }
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->WeaponDatas && !player->WeaponDatas->empty()) {
    bool any = false;
    for (const Ref<Korvane::ConfigData::Models::WeaponData>& owned : *player->WeaponDatas) {
      if (!owned || !ConfigDataHelper::IsShoreHoldSecondaryWeapon(owned->WeaponId)) continue;
      any = true;
      // An owned weapon without known rounds still gets an entry, because the bar draws its slots
      // from this map. An entry already there keeps its rounds.
      if (!WeaponAmmos->ContainsKey(owned->WeaponId)) WeaponAmmos->Add(owned->WeaponId, New<WeaponAmmo>());
    }
    // Hides the current item only when the player owns weapons and none of them is a secondary
    // one; a missing or empty list leaves the item as it is.
    if (!any && UICurrentWeapon) UICurrentWeapon->SetActive(false);
  }
  if (!WeaponAmmos->Empty()) {
    selectWeaponId = WeaponAmmos->Keys().front();
    ChangeWeapon(selectWeaponId);
  }
  if (contentObj) contentObj->SetActive(false);

  spawnLinked_ = HudRig::FollowSpawns(Bind<&UIManagerWeapon::OnLocalSpawn>(this), true);
  // A player who spawned before the bar started sends no message for that spawn, so the link is
  // made here directly.
  if (PlayerManager::GetLocalPlayer()) OnLocalSpawn(PlayerManager::myPlayer);
}

void UIManagerWeapon::OnDestroy() {
  // Unlinks while rig_ still gives access to the inventory, and before the receivers of those
  // links are unregistered.
  LinkRig(false);
  if (spawnLinked_) HudRig::FollowSpawns(Bind<&UIManagerWeapon::OnLocalSpawn>(this), false);
  spawnLinked_ = false;
  // Stays false when Start never ran, and then there is nothing to unregister.
  if (registered_) {
    SocketO_UpdateAmmo.UnRegister();
    SocketO_ShowManagerWeapon.UnRegister();
    SocketO_SetWeaponClicked.UnRegister();
  }
  registered_ = false;
  SocketO_ChangeWeapon.RemoveAllListener();
  SocketO_ChangeWeaponClicked.RemoveAllListener();
  SocketO_SetAimClicked.RemoveAllListener();
  SocketO_ThermalClicked.RemoveAllListener();
  SocketO_ConditionChangeWeapon.RemoveAllListener();
}

// ---- links

void UIManagerWeapon::OnLocalSpawn(Ref<Transform>) {
  // The old rig has to be unlinked while rig_ still points to it. Without this step LinkRig(true)
  // would find rigLinked_ set and return, leaving the links on the previous inventory.
  LinkRig(false);
  rig_ = HudRig::Current();
  LinkRig(true);
}

void UIManagerWeapon::LinkRig(bool on) {
  // Repeating the current state does nothing, so no link is made twice. Without a rig rigLinked_
  // stays false and the next spawn tries again.
  if (on == rigLinked_ || !rig_) return;
  PlayerInventory& inventory = *rig_.inventory;
  Event(on, inventory.SocketO_UpdateAmmo, SocketO_UpdateAmmo);
  Event(on, SocketO_ChangeWeaponClicked, inventory.SocketO_ChangeWeaponClicked);
  Event(on, SocketO_ChangeWeapon, inventory.SocketO_ChangeWeapon);
  using Flag = VelmorFW::EventDriven::TED_ReturnMessage<bool>;
  if (on)
    RigLinks::Condition(SocketO_ConditionChangeWeapon, inventory.SocketO_ConditionChangeWeapon);
  else
    SocketO_ConditionChangeWeapon.RemoveListener(Bind<&Flag::Call>(&inventory.SocketO_ConditionChangeWeapon));
  rigLinked_ = on;
  // Released last, since the inventory reference used above comes from it.
  if (!on) rig_ = {};
}

// ---- drawing

void UIManagerWeapon::ChangeWeapon(int32_t wId) {
  // The map's order decides the slots. With two weapons, slots 0 and 1 are filled and slot 2 is
  // cleared with id 0; a fourth weapon would have no slot.
  std::vector<std::pair<int32_t, Ref<WeaponAmmo>>> onBar;
  for (auto entry : *WeaponAmmos) onBar.emplace_back(entry.Key, entry.Value);
  for (int i = 0; i < kSlots; ++i) {
    const size_t index = static_cast<size_t>(i);
    const Ref<UIWeaponItem> slot = index < UIWeapons.size() ? UIWeapons[index] : Ref<UIWeaponItem>();
    if (index < onBar.size()) {
      const auto& [id, ammo] = onBar[index];
      SlotAction* action = slotActions_[index].get();
      // The action object is kept between redraws and only its id changes, so a press picks the
      // weapon drawn last in that slot.
      action->weaponId = id;
      std::shared_ptr<SlotAction> owner = slotActions_[index];
      const UIWeaponItem::Action press = UIWeaponItem::Action::Bind<&SlotAction::Press>(Ref<SlotAction>(owner));
      const UIWeaponItem::Action release = UIWeaponItem::Action::Bind<&SlotAction::Release>(Ref<SlotAction>(owner));
      if (id == wId) {
        if (slot) slot->SetData(id, ammo, press, release, false, true);
        if (UICurrentWeapon) UICurrentWeapon->SetData(id, ammo, {}, {}, true, false);
      } else if (slot) {
        slot->SetData(id, ammo, press, release, false, false);
      }
    } else if (slot) {
      slot->SetData(0, nullptr, {}, {}, false, false);
    }
  }
}

// Closes the list even when the pick is refused. Id 0 means no weapon and requests nothing. The
// aim is reset before the change is published, and the bar redraws at once because the new id is
// known.
void UIManagerWeapon::PickWeapon(int32_t weaponId) {
  selectWeaponId = weaponId;
  if (contentObj) contentObj->SetActive(false);
  if (weaponId == 0 || !SocketO_ConditionChangeWeapon.IsCan()) return;
  SocketO_SetAimClicked.Publish(false);
  SocketO_ChangeWeapon.Publish(weaponId);
  ChangeWeapon(weaponId);
}

void UIManagerWeapon::OnClick() {
  // With the list up, a click only closes it and changes no weapon.
  if (ListShown()) {
    contentObj->SetActive(false);
    return;
  }
  if (!SocketO_ConditionChangeWeapon.IsCan()) return;
  SocketO_SetAimClicked.Publish(false);
  SocketO_ChangeWeaponClicked.Publish();
  if (IsActiveAndEnabled()) StartCoroutine(DelayChangeWeapon());
}

// The click request carries no id, so the bar waits 0.1 seconds and then reads which weapon the
// player data has in hand. With none there the drawing stays.
Routine UIManagerWeapon::DelayChangeWeapon() {
  co_await WaitForSeconds(0.1f);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<Korvane::ConfigData::Models::WeaponData> inHand = player ? player->GetWeaponData() : nullptr;
  if (inHand) ChangeWeapon(inHand->WeaponId);
}

// ---- rounds and toggling

void UIManagerWeapon::HandleWeaponAmmoChange(int32_t weaponId, int32_t currentAmmo, int32_t amountAmmo, bool) {
  // The primary weapon has no place on this bar, so its rounds must not enter the map that fills
  // the slots.
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId)) return;
  Ref<WeaponAmmo> ammo = New<WeaponAmmo>(currentAmmo, amountAmmo);
  WeaponAmmos->Set(weaponId, ammo);
  if (UICurrentWeapon) UICurrentWeapon->UpdateData(weaponId, ammo, true);
  // The size check protects the fixed loop over three slots when the list is empty.
  if (UIWeapons.size() > 2)
    for (int i = 0; i < kSlots; ++i) UIWeapons[static_cast<size_t>(i)]->UpdateData(weaponId, ammo, false);
}

void UIManagerWeapon::HandleManagerWeaponChange() { GetGameObject()->SetActive(!GetGameObject()->ActiveSelf()); }

// ---- presses on the current item

void UIManagerWeapon::OnLongPress(bool value) {
  if (contentObj) contentObj->SetActive(value);
}

// Both durations count from the press, not from the release. With the defaults 1 and 3, a press at
// 10 s opens the list just after 11 s; let go at 11.5 s, it closes just after 13 s.
void UIManagerWeapon::Update() {
  const float now = Time::TimeSinceStart();
  if (isPointerDown && !longPressTriggered) {
    if (now - timePressStarted > durationThreshold) {
      longPressTriggered = true;
      OnLongPress(true);
    }
  } else if (longPressTriggered && now - timePressStarted > durationDisable) {
    longPressTriggered = false;
    OnLongPress(false);
  }
}

void UIManagerWeapon::HandleClickSwitchWeapon() {
  if (!UICurrentWeapon || !UICurrentWeapon->myEventTrigger) return;
  EventTrigger& trigger = *UICurrentWeapon->myEventTrigger;
  Ref<UIManagerWeapon> self = GetComponent<UIManagerWeapon>();
  trigger.On(EventTriggerType::PointerDown).AddListener(UIWeaponItem::Action::Bind<&UIManagerWeapon::ClickDown>(self));
  trigger.On(EventTriggerType::PointerUp).AddListener(UIWeaponItem::Action::Bind<&UIManagerWeapon::ClickUp>(self));
}

void UIManagerWeapon::HandleDragSwitchWeapon() {
  if (!UICurrentWeapon || !UICurrentWeapon->myEventTrigger) return;
  EventTrigger& trigger = *UICurrentWeapon->myEventTrigger;
  Ref<UIManagerWeapon> self = GetComponent<UIManagerWeapon>();
  trigger.On(EventTriggerType::PointerDown).AddListener(UIWeaponItem::Action::Bind<&UIManagerWeapon::DragDown>(self));
  trigger.On(EventTriggerType::BeginDrag).AddListener(UIWeaponItem::Action::Bind<&UIManagerWeapon::DragBegin>(self));
  trigger.On(EventTriggerType::PointerUp).AddListener(UIWeaponItem::Action::Bind<&UIManagerWeapon::DragUp>(self));
}

// Clearing longPressTriggered also cancels the pending timed close of an open list, so a short
// click on it reaches OnClick, which closes it.
void UIManagerWeapon::ClickDown(PointerEventData&) {
  timePressStarted = Time::TimeSinceStart();
  isPointerDown = true;
  longPressTriggered = false;
}

void UIManagerWeapon::ClickUp(PointerEventData&) {
  isPointerDown = false;
  // Only a press shorter than the threshold counts as a click; a longer one belongs to Update.
  if (Time::TimeSinceStart() - timePressStarted < durationThreshold) OnClick();
}

void UIManagerWeapon::DragDown(PointerEventData&) {
  IsBeginDrag = false;
  OnLongPress(true);
  selectWeaponId = 0;
}

void UIManagerWeapon::DragBegin(PointerEventData&) { IsBeginDrag = true; }

// A release without a drag closes the list. After a drag it stays open here, and the slots' own
// press and release actions close it.
void UIManagerWeapon::DragUp(PointerEventData&) {
  if (!IsBeginDrag) OnLongPress(false);
}
