#pragma once
// The player's grenade launcher, which shows the arc its next grenade will fly (a landing marker
// and a strip along the path) and throws the grenade along that arc; and a stand-alone launcher
// that shows and throws its arc toward a target placed in the scene. Main loop only.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/projectile/LocalRPG.h"

// The strip drawn along a previewed path: the points and how many of them count.
class PathPreviewStrip : public Component {
 public:
  std::vector<Vector3> Points;
  int32_t PointCount = 0;
  void SetPoints(std::span<const Vector3> points, int32_t count);
};

// The marker and strip of a previewed arc, made once and placed each frame.
struct ArcPreview {
  static constexpr int kPathPoints = 128;
  Ref<GameObject> ExplosionPreview;
  Ref<GameObject> PathPreview;
  Ref<GameObject> _explosionPreview;
  Ref<GameObject> _pathPreview;
  Ref<PathPreviewStrip> _path;
  std::array<Vector3, kPathPoints> _grenadePath{};
  int32_t _grenadePathLength = 0;
  float _grenadeDistance = 0;

  // The marker at the path's last point, scaled by its distance from `from` (1 at 30 m), and the
  // strip from the first point; both are made from their templates when missing.
  void Show(Vector3 from);
  // The marker and strip go; new ones are made at the next showing.
  void Drop();
};

class LocalGrenade : public LocalRPG {
 public:
  float ThrowAngleOffset = 30;
  float MaxThrowAngle = 90;
  float GrenadeHorizontalAngleInput = 0;
  float GrenadeVerticalAngleInput = 0;
  ArcPreview preview;

  // The arc of the next grenade from the launch point at the camera's aim.
  void AimAndPreview();

 protected:
  void Update() override;
  void OnDisable() override;
  void ThrowGrenade(const Ref<Grenade>& grenade) override;
};

class LocalPathPreview : public Component {
 public:
  float ThrowAngleOffset = 30;
  float MaxThrowAngle = 45;
  float Gravity = 12.5f;
  float Range = 200;
  float MaxVelocity = 165;
  float Step = 0.05f;
  Ref<GameObject> projectileSecondary;
  Ref<Transform> projectilePos;
  Ref<Transform> target;
  float inaccuracy = 0;
  Vector2 insideUnitCircle;
  ArcPreview preview;
  float GrenadeHorizontalAngleInput = 0;
  float GrenadeVerticalAngleInput = 0;
  Ref<Korvane::ConfigData::Models::AmmoAttribute> ammoAttribute;

  // A bomb from the pool at the launch point, thrown at the target.
  void Fire_Bomb();
  virtual void HandleProjectile(const Ref<GameObject>& temp, Vector3 targetPos, bool isGrenade, bool isBzk, bool isBomb,
                                const Ref<Transform>& muzzle);
  virtual void ThrowGrenade(const Ref<Grenade>& grenade, Vector3 targetPos, bool isGrenade, bool isBzk, bool isBomb,
                            const Ref<Transform>& muzzle);

 protected:
  void Update() override;
  void OnDisable() override;
};
