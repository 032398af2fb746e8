#pragma once
// Help for a player about to lose: once the battle has run the level's configured time, damage to
// the player shrinks as the health ratio falls, and each time the ratio drops through the
// threshold (while no earlier booster is left) health boosters are dropped in front of the player,
// to be collected by shooting them. Off without the level's record. One per battle scene; main
// loop only.
#include <utility>
#include <vector>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class NearDeathController : public Component {
 public:
  using NearDeath = Korvane::ConfigData::Models::NearDeath;

  std::pair<float, float> height{3, 7};
  std::pair<float, float> distance{15, 35};
  std::pair<float, float> angle{-10, 10};
  Ref<NearDeath> nearDeath;
  float CountTime = 0;
  int32_t TimeSpawmBooster = 0;
  std::vector<Ref<GameObject>> listBoosters;
  float lastCurrentPercentHp = 0;

  // The controller held, or else the active one in the loaded scenes (then held).
  static Ref<NearDeathController> Instance();
  static void Reset() {
    _Instance = nullptr;
    missed_ = false;
  }
  // Whether the damage entry consults it: active, enabled and configured.
  bool Helping() const;
  // The damage factor for a hit taken at this health ratio; may drop boosters.
  float GetPercentDamageGet(float CurrentPercentHp);
  bool CheckSpawnTime() const;
  bool CheckHP(float CurrentPercentHp) const;
  bool CheckAllBoosterOff();
  void SpawmHPBooster();
  static Vector3 GetPosAroundTarget(const Ref<GameObject>& target, float angle, float distance, float high);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine Configure();
  static inline Ref<NearDeathController> _Instance;
  static inline bool missed_ = false;
};
