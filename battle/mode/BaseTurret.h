#pragma once
// The component on every turret template: the pivots that turn with the player's aim, the seat of
// the player's rig, the points where supporters and drops are aimed, the object shown while the
// player lives, and the turret's local position per map and turret position.
#include <string>
#include <vector>

#include "engine/loop/Engine.h"

namespace ShoreHold {

class BaseTurret : public Component {
 public:
  struct OffsetInfo {
    std::string mapName;
    int32_t TurretIndex = 0;
    Vector3 position;
  };

  Ref<Transform> RotationX;
  Ref<Transform> RotationY;
  Ref<Transform> GunSpawnPoint;
  Ref<Transform> RandomPointForBooster;
  Ref<GameObject> HideOject;
  std::vector<Ref<Transform>> RandomPointForHelicopter;
  std::vector<OffsetInfo> offsetInfos;

  // The local position of the current map and turret position, or the position's origin.
  void SetTurretOffset();
  // The helicopter point of the current main-mode map, or the booster point.
  Ref<Transform> GetRandomPointForHelicopter() const;
  // The packaged turret models, "Turrets/FP/Turret1" to "Turret3", registered once.
  static void RegisterTemplates();
};

}  // namespace ShoreHold
