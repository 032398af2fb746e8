#pragma once
// The curved grenade launcher on the player's weapon. It draws its aiming arc from the launcher
// through a point just ahead of the view to where that line meets something, and marks the
// ground point at the view's centre with a red dot. Every five seconds, while the view has aimed
// at a ground enemy, it fires a grenade along the arc; after three it reloads. Whenever the
// launcher's own line meets something it fires a direct rocket along a short curve to it.
// Main loop only.
#include <array>
#include <cstdint>
#include <vector>

#include "battle/support/SpecialAccessoryBase.h"
#include "engine/math/Geometry.h"

class BotNetwork;
class LineRenderer;
class LocalWeapon;

class DrawLine : public SpecialAccessoryBase {
 public:
  Ref<Transform> LauncherDirection;
  Ref<GameObject> CuverRocketSource;
  std::vector<Ref<Transform>> StartLauncherPos;
  int layerMask = 0;
  int layerMaskGround = 0;
  Ref<Transform> RedPoint;
  Ref<BotNetwork> botNet;
  float delayPerFire = 5;
  int32_t GrenadeFire = 3;
  int32_t GrenadeReload = 3;
  int32_t ReloadingTime = 3;
  float fireRange = 100;
  Ref<DrawLine> drawLine;
  float countTime = 0;
  Ref<LineRenderer> lineRenderer;
  Ref<LocalWeapon> localWeapon;
  Ref<Transform> muzzelweapon;
  int32_t vertexCount = 30;
  std::array<Vector3, 3> ListPos{};
  Ref<Transform> cameraTransform;
  float value1 = 0.08f;
  float value2 = 0.008f;
  Ray forwardRay;
  Ref<Transform> mytrans;
  bool isbotSoldier = false;
  bool isReloading = false;
  Ref<SpecialAccessoryAttributes> specialAccessoryAttributes;
  int32_t ammo = 0;

  // A launcher under parent, inactive (hand it the accessory, then activate it, as the accessory
  // spawner does): its muzzle 1 up pointing 80 degrees above the level, so its own line meets
  // nothing; the arc and the launcher's line meet the ground, the view's rays the ground and the
  // enemies' bodies; the enemy rocket as its grenade; a red dot and a line renderer of its own.
  static Ref<DrawLine> Build(const Ref<Transform>& parent);
  // True when the transform is within fireRange of the accessory.
  bool CheckDistance(const Ref<Transform>& Botcheck) const;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Routine InitOnEnable();
  void StartAttack();
  void FindTarget2();
  Routine SetReload();
  void DrawLineRendere();
  void FireGrenade();
  void FireDirectRocket(Vector3 hitPoint, float distance);
  // The points and vertex count the line renderer's arc was last built from.
  std::array<Vector3, 3> drawnPos_{};
  int32_t drawnCount_ = 0;
  const LineRenderer* drawnFor_ = nullptr;
  bool drawnLine_ = false;
};
