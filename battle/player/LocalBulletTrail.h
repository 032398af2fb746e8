#pragma once
// The bullet camera's round: an animated bullet that flies from the muzzle to the hit point while
// the battle's time stands still, then plays the ending of its kind of target (an ordinary one, a
// vehicle's or a helicopter's) and goes back to the pool. Its animator runs on real time, so the
// flight ends although scaled time is frozen; whenever the round ends or is taken away, the
// bullet camera is switched off with it. Main loop only.
#include <string>

#include "battle/pool/ObjectPool.h"

class LocalBulletTrail : public PooledComponent {
 public:
  Ref<Animator> animator;
  int IsChange = Animator::StringToHash("IsChange");
  int IsChangeVehicle = Animator::StringToHash("IsChangeVehicle");
  int IsChangeHelicopter = Animator::StringToHash("IsChangeHelicopter");
  bool IsVehicle = false;
  bool IsHelicopter = false;
  // The animated bullet under the round, moved forward by the flight clip.
  Ref<Transform> BulletNormal;
  Ref<GameObject> FireParticle;
  Ref<GameObject> MuzzleFlashPrefab;
  Vector3 Point;

  // Starts the slow-motion flight to `hit`; `botId` -1 when no bot was hit (the kind of target
  // then stays as it was). `thermalOn` is not used.
  void Init(Vector3 hit, bool silence, int botId, bool thermalOn);
  // The bullet camera ended: the round goes at once.
  void OnActionCameraEnable(bool isEnable);
  // The flight clip's event at the shot.
  void ShowMuzzleFlash();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

  // A round template named `name`: the animator with its flight and three endings on real time,
  // the bullet, the muzzle fire and the given pooled muzzle flash (for template factories).
  static Ref<GameObject> BuildTemplate(const std::string& name, const Ref<GameObject>& muzzleFlash);
  // The muzzle flash template of the rounds: a pooled effect that goes back after a moment.
  static Ref<GameObject> BuildMuzzleFlash();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Flight();
  // The animator's current state on the base layer has played to its end (or there is none).
  bool StateFinished() const;
  // How far the animated bullet is ahead of the round.
  float BulletAhead() const;
  bool listening_ = false;
};
