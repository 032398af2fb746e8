/*
 * Wires the battle controls to the parts of the local player's rig and, when there is one, to the
 * main mode's manager. Connect finds the component, drops its earlier links, collects the parts
 * and runs Rows(true); Rows holds the whole wiring as one list that either makes or removes every
 * link. The small helpers take the same on flag, so a row is written once for both directions. A
 * new row belongs in that list, through a helper or with its own removal branch.
 */
#include "battle/hud/UIControlLinks.h"

#include <memory>

#include "battle/hud/UIControl.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/player/CameraAutoFire.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerAim.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/RigLinks.h"

using namespace VelmorFW::EventDriven;

namespace {

template <class... A>
void Event(bool on, TED_VoidMessage<A...>& from, TED_CallMessage<A...>& to) {
  if (on)
    RigLinks::Event(from, to);
  else
    RigLinks::Unlink(from, to);
}

// For a receiver that offers a plain method instead of a message field. Removal builds the
// delegate again from the method and object, so both passes must name the same object.
template <auto M, class C, class... A>
void Method(bool on, TED_VoidMessage<A...>& from, C* object) {
  if (on)
    from.AddListener(Bind<M>(object));
  else
    from.RemoveListener(Bind<M>(object));
}

// The asker is from and the answerer is to. Removal ignores to and clears whatever answer from has
// registered, unlike the event rows, which name both ends.
template <class R>
void Query(bool on, framework_detail::ReturnMessage<R>& from, framework_detail::ReturnMessage<R>& to) {
  if (on)
    RigLinks::Query(from, to);
  else
    from.UnRegister();
}

// Takes off just the one listener that stands for to, so other checks added to the same condition
// stay.
void Condition(bool on, TED_ConditionMessage& from, framework_detail::ReturnMessage<bool>& to) {
  if (on)
    RigLinks::Condition(from, to);
  else
    from.RemoveListener(Bind<&framework_detail::ReturnMessage<bool>::Call>(&to));
}

}  // namespace

void UIControlLinks::Connect(const Ref<LocalPlayer>& rig) {
  Ref<UIControl> ui = Component::FindObjectOfType<UIControl>(true);
  // Health, inventory and shooter are required because Rows dereferences them without a test; the
  // other parts may be null and are tested at their rows. Leaving here keeps any earlier links as
  // they were.
  if (!ui || !rig || !rig->PlayerHealth || !rig->PlayerInventory || !rig->PlayerShooter) return;
  // The old links must go before the new ones are made. Otherwise a reload press would reach both
  // inventories, and clearing the old round query afterwards would also drop the new answer, since
  // UnRegister names no answerer.
  if (ui->links_) ui->links_->Unlink();
  auto links = std::make_shared<UIControlLinks>();
  links->ui_ = ui.Get();
  // Shared handles keep the rig's parts alive for as long as the links hold them, so the removing
  // pass can still reach them.
  links->health_ = rig->PlayerHealth.Shared();
  links->inventory_ = rig->PlayerInventory.Shared();
  links->shooter_ = rig->PlayerShooter.Shared();
  links->yaw_ = rig->PlayerRotate.Shared();
  links->pitch_ = rig->CameraRotate.Shared();
  links->sway_ = rig->WDragRotation.Shared();
  links->controller_ = rig->PlayerController.Shared();
  links->autoFire_ = rig->CameraAutoFire.Shared();
  links->autoAim_ = rig->AutoAim.Shared();
  links->mode_ = ShoreHold::ModeShoreHoldManager::Instance().Shared();
  links->Rows(true);
  ui->links_ = std::move(links);
}

void UIControlLinks::Rows(bool on) {
  // A repeated call with the same flag does nothing; a second Rows(true) would otherwise deliver
  // each press twice.
  if (on == linked_ || !ui_) return;
  linked_ = on;
  UIControl& ui = *ui_;
  PlayerHealth& health = *health_;
  PlayerInventory& inventory = *inventory_;
  PlayerShooter& shooter = *shooter_;

  // What the rig reports.
  Event(on, health.SocketO_DBNO, ui.SocketO_DBNO);
  Event(on, health.SocketO_HealthChange, ui.SocketO_UpdateHealth);
  Event(on, inventory.SocketO_UpdateAmmo, ui.SocketO_UpdateAmmo);
  Event(on, inventory.SocketO_UpdateHealthKit, ui.SocketO_UpdateHealthKit);
  Event(on, inventory.SocketO_UpdateBandageKit, ui.SocketO_UpdateBandageKit);
  Event(on, inventory.SocketO_UpdateDamage5, ui.SocketO_UpdateDamage5);
  Event(on, inventory.SocketO_UpdateDamage10, ui.SocketO_UpdateDamage10);
  Event(on, inventory.SocketO_UpdateArmorPiercing, ui.SocketO_UpdateArmorPiercing);
  Event(on, inventory.SocketO_UpdateWallPiercing, ui.SocketO_UpdateWallPiercing);
  // This row runs the other way: the inventory asks and the component, which owns the maximum
  // health, answers.
  Query(on, inventory.SocketI_GetMaxHealth, ui.SocketO_GetMaxHealth);
  Event(on, shooter.SocketO_UpdateThermal, ui.SocketO_UpdateThermal);
  Event(on, shooter.SocketO_Fire, ui.SocketO_Fire);
  Event(on, shooter.SocketO_PickupFinders, ui.SocketO_PickupFinders);

  // What the player presses.
  Event(on, ui.SocketO_Reload, inventory.SocketO_Reload);
  // One aim change goes to as many as six receivers: inventory and shooter in every case, and
  // yaw_, pitch_, sway_ and controller_ when the rig has them.
  Event(on, ui.SocketO_Aim, inventory.SocketO_Aim);
  if (yaw_) Event(on, ui.SocketO_Aim, yaw_->SocketO_Aim);
  if (pitch_) Event(on, ui.SocketO_Aim, pitch_->SocketO_Aim);
  Event(on, ui.SocketO_Aim, shooter.SocketO_Aim);
  if (sway_) Event(on, ui.SocketO_Aim, sway_->SocketO_Aim);
  if (controller_) {
    Method<&PlayerController::AimToggle>(on, ui.SocketO_Aim, controller_.get());
    Method<&PlayerController::CrouchToggle>(on, ui.SocketO_Crouch, controller_.get());
  }
  Event(on, ui.SocketO_AimSetting, inventory.SocketO_AimSetting);
  if (yaw_) Event(on, ui.SocketO_AimSetting, yaw_->SocketO_AimSetting);
  if (pitch_) Event(on, ui.SocketO_AimSetting, pitch_->SocketO_AimSetting);
  Event(on, ui.SocketO_UseHealthKit, inventory.SocketO_UseHealthKit);
  Event(on, ui.SocketO_UseBandageKit, inventory.SocketO_UseBandageKit);
  Event(on, ui.SocketO_BandageKitStart, inventory.SocketO_BandageKitStart);
  Event(on, ui.SocketO_GameKitStart, inventory.SocketO_GameKitStart);
  Event(on, ui.SocketO_AddSupportItem, inventory.SocketO_AddSupportItem);
  Event(on, ui.SocketO_UseThermal, shooter.SocketO_ToggleThermal);
  // The component asks these before it acts, and the inventory's own queries give the yes or no.
  Condition(on, ui.SocketO_ConditionAction, inventory.SocketO_ConditionAction);
  Condition(on, ui.SocketO_ConditionAim, inventory.SocketO_ConditionAim);
  if (autoFire_) Event(on, ui.SocketO_DisableRaycast, autoFire_->SocketO_DisableRaycast);
  if (autoAim_) Event(on, ui.SocketO_DisableRaycast, autoAim_->SocketO_DisableRaycast);

  // The main mode's default health and current round; the turret it seats the player on turns
  // the view (its pitch within the turret's limits), and the player's death breaks the turret.
  if (mode_) {
    Event(on, mode_->SocketO_DefaultHealth, ui.SocketO_DefaultHealth);
    if (yaw_) Event(on, mode_->SocketO_RotationX, yaw_->SocketO_RotationX);
    if (pitch_) Event(on, mode_->SocketO_RotationY, pitch_->SocketO_RotationY);
    // Joins the rig's health directly to the mode, without passing through the component.
    Event(on, health.SocketO_Dead, mode_->SocketO_Dead);
    // Written out because the mode answers with a method, not a query field that the helper could
    // join. With no mode, this list registers no answer for the current round.
    if (on)
      ui.SocketO_GetCurrentRound.Register(Bind<&ShoreHold::ModeShoreHoldManager::OnGetCurrentRound>(mode_.get()));
    else
      ui.SocketO_GetCurrentRound.UnRegister();
  }
}
