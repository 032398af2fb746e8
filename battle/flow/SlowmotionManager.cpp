/*
 * Counts the kills the bot manager reports and slows the game when a count reaches its limit. An
 * exploding static object, or a vehicle destroyed outside both windows, opens a time window; later
 * kills are counted against whichever window is still open. After each soldier or vehicle report
 * the counters are tested, and a hit starts the coroutine that lowers the time scale and later
 * puts it back to 1.
 */
#include "battle/flow/SlowmotionManager.h"

#include <algorithm>
#include <array>

#include "battle/flow/BotManager.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr std::array<int32_t, 21> kVehicleTypes = {4,  5,  8,  9,  11, 14, 15, 16, 18, 21, 23,
                                                   29, 32, 33, 34, 37, 38, 39, 41, 42, 43};
float Now() { return Time::RealtimeSinceStartup(); }
}  // namespace

bool SlowmotionManager::IsVehicle(int32_t botType, int32_t botId) {
  // An id of 10 or less is a soldier whatever its type, so both tests are needed.
  return botId > 10 && std::find(kVehicleTypes.begin(), kVehicleTypes.end(), botType) != kVehicleTypes.end();
}

void SlowmotionManager::OnEnable() {
  Ref<BotManager> bots = BotManager::Instance();
  // The flag keeps a repeated enable from subscribing twice, which would count each kill double.
  if (!bots || listening_) return;
  Ref<SlowmotionManager> self = GetComponent<SlowmotionManager>();
  bots->SocketO_CheckSlowmotion.AddListener(Bind<&SlowmotionManager::OnCheckSlowmotion>(self));
  bots->SocketO_ShowSlowmotion.AddListener(Bind<&SlowmotionManager::OnShowSlomotion>(self));
  bots->SocketO_NewRound.AddListener(Bind<&SlowmotionManager::OnNewRound>(self));
  listening_ = true;
}

void SlowmotionManager::OnDisable() {
  Ref<BotManager> bots = BotManager::Instance();
  if (!bots || !listening_) return;
  Ref<SlowmotionManager> self = GetComponent<SlowmotionManager>();
  bots->SocketO_CheckSlowmotion.RemoveListener(Bind<&SlowmotionManager::OnCheckSlowmotion>(self));
  bots->SocketO_ShowSlowmotion.RemoveListener(Bind<&SlowmotionManager::OnShowSlomotion>(self));
  bots->SocketO_NewRound.RemoveListener(Bind<&SlowmotionManager::OnNewRound>(self));
  listening_ = false;
}

// The end is exclusive: with 0.5 seconds allowed, a window opened at 12.0 takes a kill at 12.4 but
// not one at 12.5.
bool SlowmotionManager::StaticPass() const { return Now() - staticStartSlowmotionTime < allowSlowmotionTime; }
bool SlowmotionManager::VehiclePass() const { return Now() - vehicleStartSlowmotionTime < allowSlowmotionTime; }

void SlowmotionManager::OnCheckSlowmotion(int32_t botType, int32_t botId, bool) {
  if (IsStaticObject(botType)) {
    staticExplosionSoldierAmount = 0;
    staticExplosionVehicleAmount = 0;
    staticStartSlowmotionTime = Now();
    // The static object only opens its window; it is not counted and cannot trigger by itself.
    return;
  }
  if (IsSoldier(botId)) {
    if (StaticPass()) ++staticExplosionSoldierAmount;
    if (VehiclePass()) ++vehicleExplosionSoldierAmount;
  } else if (IsVehicle(botType, botId)) {
    // The static window comes first, so a vehicle destroyed in it neither counts for nor opens a
    // vehicle window. Outside both, any vehicle but id 11 opens a new one.
    if (StaticPass()) {
      ++staticExplosionVehicleAmount;
    } else if (VehiclePass()) {
      ++vehicleExplosionVehicleAmount;
    } else if (botId != 11) {
      vehicleExplosionSoldierAmount = 0;
      vehicleExplosionVehicleAmount = 0;
      vehicleStartSlowmotionTime = Now();
    }
    ++fireVehicleAmount;
  }
  activeSlowmotion = TriggerReached();
  if (activeSlowmotion) OnShowSlomotion();
}

// The first trigger that holds resets its own counters.
bool SlowmotionManager::TriggerReached() {
  // With the default limits, one vehicle or four soldiers suffice.
  if (staticExplosionVehicleAmount >= explosionVehicleMax || staticExplosionSoldierAmount >= explosionSoldierMax) {
    staticExplosionVehicleAmount = 0;
    staticExplosionSoldierAmount = 0;
    return true;
  }
  if (vehicleExplosionVehicleAmount >= explosionVehicleMax || vehicleExplosionSoldierAmount >= explosionSoldierMax) {
    vehicleExplosionVehicleAmount = 0;
    vehicleExplosionSoldierAmount = 0;
    return true;
  }
  if (fireVehicleAmount >= fireVehicleMax) {
    fireVehicleAmount = 0;
    return true;
  }
  return false;
}

void SlowmotionManager::OnShowSlomotion() {
  // The old run must stop first, or its ending would set the scale to 1 in the middle of the new
  // one.
  StopCoroutine(running_);
  running_ = StartCoroutine(Slowmotion());
}

void SlowmotionManager::OnNewRound(int32_t) {
  staticExplosionSoldierAmount = 0;
  staticExplosionVehicleAmount = 0;
  vehicleExplosionSoldierAmount = 0;
  vehicleExplosionVehicleAmount = 0;
  fireVehicleAmount = 0;
}

Routine SlowmotionManager::Slowmotion() {
  // A paused game stays paused.
  if (Time::TimeScale() == 0) co_return;
  Time::SetTimeScale(timeScale);
  // The wait is in real time; five scaled seconds at 0.3 would last almost 17.
  co_await WaitForSecondsRealtime(slowmotionTime);
  Time::SetTimeScale(1);
}
