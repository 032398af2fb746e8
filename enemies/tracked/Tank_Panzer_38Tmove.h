#pragma once
// The light tank that changes how it fights at half health. Above half it drives from stop to stop
// as the cannon tank does and fires a cannon salvo at every stop (at its first stop a soldier in
// the hatch first fires three signal flares), then sprays the player with its machine gun on the
// next leg. At half health or less it fires single shells every 2 s while it drives, and at each
// stop it turns to the player and fires its grappling hook: the rope stretches to the player's
// view, a crack shows over it and the view shakes, and the player takes six hits before the hook
// comes back. While its weak points stand, body hits do a tenth of their damage. Main loop only.
#include <vector>

#include "enemies/common/DeathForwarder.h"
#include "enemies/tracked/TankStugIVMove.h"
#include "engine/ui/Graphic.h"

class Camera;
class EnemyHealth;
class ShakeBodyCarTank;

class Tank_Panzer_38Tmove : public TankStugIVMove {
 public:
  static constexpr int kHookHits = 6;
  static constexpr int kShellsOnTheMove = 50;

  // Its stop salvo fires a shell a second, three times the assault gun's pace.
  Tank_Panzer_38Tmove() { fireDelay = 1; }

  Ref<AudioSource> Runsound;
  Ref<GameObject> Flare;
  Ref<Transform> FlareStartPos;
  Ref<Renderer> Ropescan;
  Ref<GameObject> wp1, wp1B, wp2, wp2B, wp3, wp3B;
  Ref<GameObject> explosionSource;
  Ref<EnemyHealth> weakPoint;
  Ref<GameObject> Taliban, Cap;
  Ref<Animator> HookAnim, FireAnim;
  Ref<GameObject> HookGun;
  Ref<Transform> HookScale, ArrowScale;
  Ref<ShakeBodyCarTank> shakeBody;
  Ref<Transform> Muzzlecanon;
  Ref<GameObject> GunMuzzle;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> SmokeSand;
  float attackTime = 1;
  AnimationCurve moveSpeedCurve;
  Ref<GameObject> breakicon;
  Ref<Image> breakOpacity;
  Ref<Camera> CurentCam;
  bool attackMove = false;
  float bodyScaleDamge = 1;
  bool attackMg = false;
  bool FireBot = false;
  bool StopShootCannon = false;
  // The flares made so far (copies of the template, never removed by the tank).
  std::vector<Ref<GameObject>> flares;

  void InitVehical() override;
  void OnBotStoped() override;
  void SetBotMove(const Ref<Vector3D>& inputDestination) override;
  void OnWeakPointOff(Ref<Transform> weakPointObj);
  void OnRocketLanchOnMove();
  void RotaTankTotarget();
  void RotaCannonToTarget();
  Routine AttackCannonOnMove();
  Routine StartAttack();
  Routine StartAttackCannon();
  Routine FireWork();
  Routine HookShot();
  Routine ShowBreak();
  Routine FadeOutMaterial(float fadeSpeed);
  bool AtMostHalf() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnHullTurned() override;
  void OnTurningOnTheSpot() override;

 private:
  bool AimCannon();
  void FireCannonShell();
  void FindViewCamera();
  void HitPlayer();
  bool listening_ = false;
};

using Tank_PANZER_38T_Effect = DeathForwarder<Tank_Panzer_38Tmove>;
