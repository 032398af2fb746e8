/*
 * Joins the parts of the local player's object and gives the battle flow one way to reach them.
 * LocalPlayer::Awake ties the messages, values and queries of health, inventory, shooter,
 * rotation, controller and death camera together, so that these parts need not know each other.
 * RigForFlow is the flow's side: installed during static initialisation, it turns calls on a
 * LocalPlayer into calls on its parts and mostly answers with a neutral value when the rig or the
 * part is absent. The parts must be assigned before Awake runs.
 */
#include "battle/player/LocalPlayer.h"

#include <memory>

#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/player/CameraAutoFire.h"
#include "battle/player/CameraDeath.h"
#include "battle/player/CameraShake.h"
#include "battle/player/PlayerAim.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInfo.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/RigLinks.h"
#include "config/gen/arsenal.h"

namespace {
// The local player's rig as the flow and the enemies reach it.
class RigForFlow : public PlayerRig {
 public:
  Ref<LocalPlayer> RigOf(const Ref<GameObject>& player) override { return player->GetComponent<LocalPlayer>(); }
  // Freezes a player in place: the controller is switched off, and the character body's centre is
  // put at the object's origin. A rig without a controller is left wholly untouched, body
  // included.
  void Hold(const Ref<LocalPlayer>& rig, const Ref<GameObject>& player) override {
    if (!rig || !rig->PlayerController) return;
    rig->PlayerController->SetEnabled(false);
    if (Ref<CharacterController> body = player->GetComponent<CharacterController>()) body->SetCenter(Vector3::Zero());
  }
  Ref<Transform> TransformOf(const Ref<LocalPlayer>& rig) override {
    return rig ? rig->GetTransform() : Ref<Transform>();
  }
  int32_t CurrentEffect(const Ref<LocalPlayer>& rig) override {
    // Effect 0 is also the answer for a missing rig or shooter, so a caller cannot tell the two
    // apart.
    return rig && rig->PlayerShooter ? rig->PlayerShooter->GetCurrentEffect() : 0;
  }
  void TakeFlame(const Ref<LocalPlayer>& rig, int32_t shooterId, int32_t health, float time) override {
    if (rig && rig->PlayerHealth) rig->PlayerHealth->OnTakeDamageFlame(shooterId, health, time);
  }
  // Applies a health event to the rig and reports what it meant for this player. The shooter flag
  // and the victim branch are tested separately, so a player who hurts himself gets both.
  HealthNotice OnHealthChanged(const Ref<LocalPlayer>& rig, const Netwrok::HealthChangeEvent& e) override {
    HealthNotice notice;
    if (!rig || !rig->PlayerInfo) return notice;
    const int32_t id = rig->PlayerInfo->SocketO_PlayerID.Get();
    notice.shooter = id == e.shooterId;
    if (id == e.victimId && rig->PlayerHealth) {
      // The old value must be read before UpdateHealth replaces it. Going from 80 to 60 counts as
      // hurt, while 60 to 80 or an unchanged value does not.
      const int32_t previous = rig->PlayerHealth->SocketO_HealthValue.Get();
      notice.hurt = e.currentHealth < previous;
      rig->PlayerHealth->UpdateHealth(e.shooterId, e.currentHealth);
      // Read after the update, since it is the update that can bring death about.
      notice.dead = rig->PlayerHealth->SocketO_IsDead.Get();
    }
    return notice;
  }
  bool HasShooter(const Ref<LocalPlayer>& rig) override { return rig && rig->PlayerShooter; }
  // Sends a blast through the shooter's ordinary hit handling, as a hit that is neither a bullet
  // nor a sniper's. The rig, its shooter and the target are used unchecked, so ask HasShooter
  // first and pass a live target.
  void BlastHit(const Ref<LocalPlayer>& rig, const Ref<Collider>& target, int32_t damage, bool piercing) override {
    PlayerShooter::HitRequest hit;
    // One damage figure fills both fields, so the blast's reliability value never differs from its
    // damage.
    hit.dam = hit.damReliability = damage;
    hit.target = target;
    hit.isPiercingDamage = piercing;
    hit.bulletEnd = target->GetTransform()->Position();
    hit.killLocal = true;
    hit.shooterIsPlayer = true;
    hit.shooterID = 1;
    hit.isSniper = false;
    hit.isBullet = false;
    PlayerShooter::HitOutcome out;
    rig->PlayerShooter->HandleHit(hit, out);
  }
  void ShakeView(const Ref<LocalPlayer>& rig, Vector3 at,
                 const Ref<Korvane::ConfigData::Models::AmmoAttribute>& data) override {
    Ref<CameraShake> shake =
        rig && data ? rig->GetGameObject()->GetComponentInChildren<CameraShake>() : Ref<CameraShake>();
    if (!shake || !data->ShakeCamera) return;
    // The limit itself is already out of reach: with a maximum of 20, a blast at 20 does not shake
    // the view and one at 19.9 does.
    if ((at - rig->GetTransform()->Position()).Magnitude() >= data->MaxDistanceShake) return;
    // The shake is the inverse of the configured number, so a larger setting shakes less: 4 gives
    // 0.25 on each axis, 2 gives 0.5.
    const float m = 1 / data->CameraShakeViolence;
    shake->StartShake({m, m, m}, {m, m, m});
  }
};
// Served from the program's start: a program that has a local player links this file.
[[maybe_unused]] const bool g_served = (PlayerRig::Install(std::make_shared<RigForFlow>()), true);
}  // namespace

// The parts bound to references here are required and are dereferenced without a test. The leading
// :: is needed because each member has the same name as its class and hides it inside LocalPlayer.
void LocalPlayer::Awake() {
  namespace L = RigLinks;
  ::PlayerHealth& health = *PlayerHealth;
  ::PlayerInventory& inventory = *PlayerInventory;
  ::PlayerShooter& shooter = *PlayerShooter;
  ::PlayerRotate& yaw = *PlayerRotate;
  ::CameraRotate& pitch = *CameraRotate;
  ::PlayerController& controller = *PlayerController;
  ::CameraDeath& death = *CameraDeath;

  // Death is tied to three parts: the inventory, the death camera and the vertical view.
  L::Event(health.SocketO_Dead, inventory.SocketO_Dead);
  L::Event(health.SocketO_Dead, death.SocketO_Dead);
  L::Event(health.SocketO_Dead, pitch.SocketO_Dead);
  L::Event(health.SocketO_DBNO, inventory.SocketO_DBNO);
  L::Event(health.SocketO_DBNO, controller.SocketO_DBNO);
  L::Event(health.SocketO_KilledBy, death.SocketO_KilledBy);
  L::Event(shooter.SocketO_PickupWeapon, inventory.SocketO_PickupWeapon);
  L::Value(shooter.SocketI_WeaponData, inventory.SocketO_WeaponData);
  L::Event(shooter.SocketO_PickupHealthKits, inventory.SocketO_PickupHealthKits);
  L::Event(shooter.SocketO_PickupBandages, inventory.SocketO_PickupBandages);
  L::Event(shooter.SocketO_PickupGrenades, inventory.SocketO_PickupGrenades);
  L::Event(shooter.SocketO_PickupRockets, inventory.SocketO_PickupRockets);
  L::Event(shooter.SocketO_Pickup5Damage, inventory.SocketO_Pickup5Damage);
  L::Event(shooter.SocketO_Pickup10Damage, inventory.SocketO_Pickup10Damage);
  L::Query(shooter.SocketI_GetMoreDamage, inventory.SocketO_GetMoreDamage);
  L::Query(shooter.SocketI_GetWallPiercing, inventory.SocketO_GetWallPiercing);
  L::Query(shooter.SocketI_GetArmorPiercing, inventory.SocketO_GetArmorPiercing);
  L::Query(shooter.SocketI_GetInaccuracy, inventory.SocketO_GetInaccuracy);
  L::Event(shooter.SocketO_PickupRBArmor, inventory.SocketO_PickupRBArmor);
  L::Event(shooter.SocketO_PickupRHArmor, inventory.SocketO_PickupRHArmor);
  L::Event(shooter.SocketO_PickupHeadArmor, inventory.SocketO_PickupHeadArmor);
  L::Event(shooter.SocketO_PickupBodyArmor, inventory.SocketO_PickupBodyArmor);
  L::Event(shooter.SocketO_PickupWallPiercing, inventory.SocketO_PickupWallPiercing);
  L::Event(shooter.SocketO_PickupArmorPiercing, inventory.SocketO_PickupArmorPiercing);
  L::Event(shooter.SocketO_PickupTicket, inventory.SocketO_PickupTicket);
  L::Event(shooter.SocketO_ShowEndPoint, inventory.SocketO_ShowEndPoint);
  L::Value(inventory.SocketI_HealthValue, health.SocketO_HealthValue);
  // Both rotation parts are linked to the same reload value of the inventory, here and two links
  // further on, so yaw and pitch agree on whether a reload is running.
  L::Value(yaw.SocketO_IsReload, inventory.SocketI_IsReload);
  L::Query(yaw.SocketI_GetRotationX, inventory.SocketO_GetRotationX);
  L::Value(pitch.SocketO_IsReload, inventory.SocketI_IsReload);
  L::Query(pitch.SocketI_GetRotationY, inventory.SocketO_GetRotationY);
  L::Event(controller.SocketO_DBNOMoving, health.SocketO_Moving);
  L::Event(death.SocketO_PreviewTargetDone, inventory.SocketO_PreviewTargetDone);
  L::Event(inventory.SocketO_WeaponChanged, shooter.SocketO_WeaponChanged);
  L::Query(inventory.SocketI_GetPlayerShooter, shooter.SocketO_GetPlayerShooter);
  L::Query(inventory.SocketI_GetCameraRotate, pitch.SocketO_GetCameraRotate);
  L::Event(inventory.SocketO_PlayerSpeedChanged, controller.SocketO_PlayerSpeedChanged);

  // From here on the parts are optional, and each test guards just the links of its own part. A
  // new link that involves one of them belongs inside its block.
  if (CameraAutoFire) L::Event(CameraAutoFire->SocketO_AutoFire, inventory.SocketO_AutoFire);
  if (AutoAim) {
    L::Value(AutoAim->SocketO_RotationXValue, yaw.SocketO_RotationXValue, true);
    L::Event(AutoAim->SocketO_RotationXSpeed, yaw.SocketO_RotationXSpeed);
    L::Value(AutoAim->SocketO_RotationYValue, pitch.SocketO_RotationYValue, true);
    L::Event(AutoAim->SocketO_RotationYSpeed, pitch.SocketO_RotationYSpeed);
    L::Condition(AutoAim->SocketI_IsOutOfAmmo, inventory.SocketO_IsOutOfAmmo);
  }
  if (RotationOffset) {
    L::Event(RotationOffset->SocketO_RotationXOffset, yaw.SocketO_RotationXOffset);
    L::Event(RotationOffset->SocketO_RotationYOffset, pitch.SocketO_RotationYOffset);
  }
  if (FireAssist) {
    // The shooter's legality query has its counterpart in the fire assist, so without that part
    // the query stays unlinked.
    L::Query(shooter.SocketI_GetLegal, FireAssist->SocketO_GetLegal);
    L::Event(FireAssist->SocketO_FireAssist, inventory.SocketO_FireAssist);
  }
  if (LockRotation) {
    L::Event(LockRotation->SocketO_ChangeXLimit, yaw.SocketO_ChangeXLimit);
    L::Event(LockRotation->SocketO_ChangeYLimit, pitch.SocketO_ChangeYLimit);
  }
}

// Drops the references to the parts, so code that still holds this component finds them null,
// which is what HudRig::Current and most RigForFlow methods test for.
void LocalPlayer::OnDestroy() {
  PlayerHealth = nullptr;
  PlayerInventory = nullptr;
  PlayerRotate = nullptr;
  PlayerInfo = nullptr;
  PlayerShooter = nullptr;
  PlayerController = nullptr;
  CameraRotate = nullptr;
  CameraDeath = nullptr;
  WDragRotation = nullptr;
  CameraAutoFire = nullptr;
  AutoAim = nullptr;
  RotationOffset = nullptr;
  FireAssist = nullptr;
  LockRotation = nullptr;
}
