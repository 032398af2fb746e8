#pragma once
// Kill slow motion: after a spectacular kill the whole game runs at `timeScale` for
// `slowmotionTime` seconds of real time. The kills that count are a vehicle destroyed within a
// short window of an exploding static object, several soldiers killed within such a window or
// within the window a destroyed vehicle opens, a second vehicle within the first one's window,
// every tenth vehicle, and any kind whose configuration asks for it. Windows are measured on the
// unscaled clock, so a slow motion does not stretch them. Main loop only; one slow motion runs at
// a time, and a new one replaces it.
#include <cstdint>

#include "base/Base.h"
#include "engine/loop/Engine.h"

class SlowmotionManager : public Component {
 public:
  // ---- settings
  float slowmotionTime = 5;
  float timeScale = 0.3f;
  int32_t explosionSoldierMax = 4;
  int32_t explosionVehicleMax = 1;
  int32_t fireVehicleMax = 10;
  float allowSlowmotionTime = 0.5f;
  // ---- windows and counters
  float staticStartSlowmotionTime = 0;
  float vehicleStartSlowmotionTime = 0;
  int32_t staticExplosionSoldierAmount = 0;
  int32_t staticExplosionVehicleAmount = 0;
  int32_t vehicleExplosionSoldierAmount = 0;
  int32_t vehicleExplosionVehicleAmount = 0;
  int32_t fireVehicleAmount = 0;
  bool activeSlowmotion = false;

  void OnCheckSlowmotion(int32_t botType, int32_t botId, bool shooterIsPlayer);
  void OnShowSlomotion();
  void OnNewRound(int32_t round);
  bool StaticPass() const;
  bool VehiclePass() const;

  static bool IsStaticObject(int32_t botType) { return botType == 20 || botType == 22; }
  static bool IsSoldier(int32_t botId) { return botId <= 10; }
  static bool IsVehicle(int32_t botType, int32_t botId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Slowmotion();
  bool TriggerReached();
  Coroutine running_;
  bool listening_ = false;
};
