#pragma once
// A laser beam from the muzzle (the component's own node) to an end point: a steady beam, a normal
// shot that thins out, or a charged shot, with their muzzle, charge and hit effects. It deals no
// damage; its owner decides hits. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

class LaserBeamSetting : public Component {
 public:
  Ref<GameObject> hitEffect;
  Ref<GameObject> fireNormal;
  Ref<GameObject> fireCharge;
  Ref<GameObject> ChargeObj;
  Color colorFireNormal = Color::White();
  Color colorFireCharge = Color::White();
  Ref<LineRenderer> Laser;
  Ref<Transform> myTrans;
  std::vector<Ref<ParticleSystem>> fireNormalParticleSystem;
  std::vector<Ref<ParticleSystem>> fireChargeParticleSystem;
  std::vector<Ref<ParticleSystem>> chargeObjParticleSystem;

  // A steady beam for `TimeFire` seconds; then the object hides.
  void TurnOnLaser(float TimeFire, Vector3 endPos, float laserWidth);
  // A shot with its hit effect that thins out from 0.8 to nothing over `TimeFire` seconds.
  void FireNormal(float TimeFire, Vector3 endPos, float laserWidth);
  // Charges for `chargeTime`, beams for `shootTime`, then thins out over half a second.
  void FireCharge(Vector3 endPos, float laserWidth, float chargeTime, float shootTime);
  void SetStartLaser(Vector3 endPos, float laserWidth, Color laserColor);
  // The effects hide; the line stays on (a beam of no width shows nothing).
  void SetEndLaser();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void SetWidth(float width);
  void EndAndHide();
  Routine Charge(Vector3 endPos, float laserWidth, float chargeTime, float shootTime);
  static void Tint(const std::vector<Ref<ParticleSystem>>& systems, Color c);
};
