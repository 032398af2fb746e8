/*
 * Runs the carrier's cycle as a chain in which each step starts the next: OnBotStoped,
 * StartTurret, RotaTurretToTarget, StartAttack, then the turret's return and a new drive.
 * Per-frame steps are entries in vehicleAction that remove themselves when done, and timed steps
 * are coroutines. Health changes cut across this chain through GetCurrentDamageGet, which starts
 * OnRecoverTime. That routine clears the actions and stops the salvo, and OnRecover makes what
 * still waits give up through Halted. CurrentRocketTube is both the next tube to break and the
 * index of its health threshold.
 */
#include "enemies/wheeled/MissileSystemMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The four portions of the health grow by 1.2 each: 1 + 1.2 + 1.44 + 1.728.
constexpr float kPortions = 5.368f;
constexpr float kRocketSpeed = 40;
}  // namespace

// A stop nearer than 7 m is refused.
MissileSystemMove::MissileSystemMove() { distanceCheckNearDestination = 7 * 7; }

void MissileSystemMove::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  GetNumberOfRocketAndRocketConfig();
  CurrentRocketTube = 0;
  // A pooled carrier starts its life with nothing of the last one's pause or aim.
  OnRecover = false;
  turnTurretDone = false;
  turretRotaPos = kNoAim;
  rotaCountTime = 0;
  if (rotaTurret) rotaTurret->SetLocalRotation(Quaternion::Identity());
}

void MissileSystemMove::OnDisable() {
  CarMoveBase::OnDisable();
  if (botNet && listening_)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&MissileSystemMove::GetCurrentDamageGet>(this));
  listening_ = false;
}

void MissileSystemMove::Show(const std::vector<Ref<GameObject>>& parts, int i, bool shown) {
  if (i < static_cast<int>(parts.size()) && parts[i]) parts[i]->SetActive(shown);
}

void MissileSystemMove::InitVehical() {
  CarMoveBase::InitVehical();
  CurrentRocketTube = 0;
  for (int i = 0; i < kTubes; ++i) {
    Show(RocketTubeBody, i, true);
    Show(RockerTubeBreak, i, false);
    if (i < static_cast<int>(rocketLanchsPos.size()) && rocketLanchsPos[i])
      rocketLanchsPos[i]->GetGameObject()->SetActive(true);
  }
  GetNumberOfRocketAndRocketConfig();
  // SetHP reads the health from Kind() without a check of its own, so nothing past this point may
  // run without it.
  if (!botNet || !botNet->state || !botNet->Kind()) return;
  // InitVehical can run again while the carrier is still listening. The flag keeps a second
  // listener out, which would handle each health change twice.
  if (!listening_) botNet->SocketO_HealthChanged.AddListener(Bind<&MissileSystemMove::GetCurrentDamageGet>(this));
  listening_ = true;
  SetHP();
  float unused = 0;
  LauncherKit::TurretDelays(botNet, unused, attackDelayTime);
}

void MissileSystemMove::GetNumberOfRocketAndRocketConfig() {
  // A lookup that finds nothing leaves the earlier rocketconfig in place.
  if (Ref<BotSpawnConfig> rocket = LauncherKit::FirstCarriedRocket(botNet, carryAttributes)) rocketconfig = rocket;
}

void MissileSystemMove::SetHP() {
  // With a health of 5368 x is 1000, and the thresholds are 3640, 2200, 1000 and 0. The first tube
  // thus breaks after a loss of 1728, the largest portion, and the last one at zero health.
  const float x = static_cast<float>(botNet->Kind()->health) / kPortions;
  explosionTubeHps[3] = 0;
  explosionTubeHps[2] = x;
  explosionTubeHps[1] = 1.2f * x + explosionTubeHps[2];
  explosionTubeHps[0] = 1.44f * x + explosionTubeHps[1];
}

// ---- tube breaks

void MissileSystemMove::GetCurrentDamageGet(int) {
  // One health change breaks at most one tube. A hit from 4000 down to 2000, with the thresholds
  // 3640 and 2200, breaks the first tube, and the second waits for the next change.
  if (CurrentRocketTube >= kTubes || explosionTubeHps[CurrentRocketTube] < static_cast<float>(botNet->Health)) return;
  OnRecover = false;
  // A break during a pause starts the pause anew. The old routine has to stop, or it would drive
  // the carrier on in the middle of the new one.
  if (!recoverTask_.IsNull()) StopCoroutine(recoverTask_);
  recoverTask_ = StartCoroutine(OnRecoverTime());
}

Routine MissileSystemMove::OnRecoverTime() {
  OnRecover = true;
  vehicleAction.Clear();
  // The pause takes over from a salvo under way, also from one still waiting to fire.
  if (!attackCoroutine.IsNull()) StopCoroutine(attackCoroutine);
  const int tube = CurrentRocketTube;
  Show(RocketTubeBody, tube, false);
  Show(RockerTubeBreak, tube, true);
  if (tube < static_cast<int>(rocketLanchsPos.size()) && rocketLanchsPos[tube]) {
    rocketLanchsPos[tube]->GetGameObject()->SetActive(false);
    TUtilities::SpawmExplosion(ExplosionObj, 0, 0, rocketLanchsPos[tube]->Position(), false,
                               TUtilities::ShooterId(botNet), false, 0, 0, 1);
  }
  if (disableDamge && botNet) botNet->totalDamageScale = 0;
  // The index moves on before the final damage below. With four launch points, a health change
  // raised by that damage then finds no tube left and returns at once.
  CurrentRocketTube += 1;
  if (CurrentRocketTube >= static_cast<int>(rocketLanchsPos.size())) {
    if (!IsBotDead()) {
      botNet->Health = 10;
      botNet->BotTakeDamage(true, 1, 100, false);
    }
    co_return;
  }
  // The pause has two halves: the damage scale is back at 1 after the first second, but the
  // carrier drives on only after the second.
  co_await WaitForSeconds(1);
  if (botNet) botNet->totalDamageScale = 1;
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  OnRecover = false;
  vehicleAction.Add(Bind<&MissileSystemMove::RotaTurretToForward>(this));
  SetBotMove(nullptr);
}

// ---- stop, aim, salvo

void MissileSystemMove::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  StartCoroutine(StartTurret());
}

Routine MissileSystemMove::StartTurret() {
  co_await WaitForSeconds(0.5f);
  // A tube break does not stop this routine. It wakes at most 0.5 s into the 2 s pause, finds
  // OnRecover set and ends.
  if (Halted()) co_return;
  vehicleAction.Add(Bind<&MissileSystemMove::RotaTurretToTarget>(this));
}

void MissileSystemMove::RotaTurretToTarget() {
  if (!target || !rotaTurret) return;
  // The aim point is taken once a stop and kept until the turret reaches it, so a moving player
  // does not draw the turret along. The landing points are worked out later, from where the player
  // is at each launch.
  if (turretRotaPos == kNoAim) turretRotaPos = TUtilities::GetPosRotaY(*rotaTurret, target->Position());
  if (!TurretTurn().Yaw(rotaTurret, turretRotaPos, turretRotaSpeed, 2)) return;
  vehicleAction.Remove(Bind<&MissileSystemMove::RotaTurretToTarget>(this));
  turnTurretDone = true;
  turretRotaPos = kNoAim;
  attackCoroutine = StartCoroutine(StartAttack());
}

bool MissileSystemMove::LaunchRocket(const Ref<Transform>& tube) {
  Ref<BotManager> manager = BotManager::Instance();
  Ref<BotNetwork> rocket =
      manager ? manager->SpawnBot(rocketconfig, tube->Position(), BotManager::SpawnType::None, {}) : nullptr;
  if (!rocket) return false;
  BattleStream& random = BattleRandom::Source();
  const float angle = static_cast<float>(random.Range(-50, 50));
  const float distance = random.Range(rocketLandRadious.x, rocketLandRadious.y);
  // Without a target the rocket is given its own tube as the landing point.
  const Vector3 landing = target ? TUtilities::GetPosAroundTarget(*target, angle, distance, 0) : tube->Position();
  rocket->GetTransform()->SetPositionAndRotation(tube->Position(), tube->Rotation());
  LauncherKit::FlyCurve(botNet, rocket, tube->Position(), landing, 0.3f, kRocketSpeed);
  return true;
}

Routine MissileSystemMove::StartAttack() {
  co_await WaitForSeconds(attackDelayTime);
  if (Halted()) co_return;
  if (rocketconfig) {
    const int tubes = std::min(kTubes, static_cast<int>(rocketLanchsPos.size()));
    for (int i = 0; i < tubes; ++i) {
      const Ref<Transform>& tube = rocketLanchsPos[i];
      // OnRecoverTime deactivates the launch point of a broken tube, and this check is what takes
      // that tube out of later salvos.
      if (!tube || !tube->GetGameObject()->ActiveSelf()) continue;
      for (int r = 0; r < 2; ++r) {
        // Tested before each launch because the carrier can die or lose a tube during the wait
        // after the last one.
        if (Halted()) co_return;
        if (!LaunchRocket(tube)) continue;
        co_await WaitForSeconds(0.2f);
      }
    }
    co_await WaitForSeconds(2);
  }
  turnTurretDone = false;
  if (Halted()) co_return;
  vehicleAction.Add(Bind<&MissileSystemMove::RotaTurretToForward>(this));
  SetBotMove(nullptr);
}

void MissileSystemMove::RotaTurretToForward() {
  // The fraction grows by 0.3 a second, so the action lasts about 3.3 s. It runs while the carrier
  // already drives again, and its last step, at a fraction of 1, leaves the turret exactly
  // forward.
  rotaCountTime += 0.3f * Time::DeltaTime();
  if (rotaTurret)
    rotaTurret->SetLocalRotation(Quaternion::Slerp(rotaTurret->LocalRotation(), Quaternion::Identity(), rotaCountTime));
  if (rotaCountTime < 1) return;
  vehicleAction.Remove(Bind<&MissileSystemMove::RotaTurretToForward>(this));
  rotaCountTime = 0;
}

void MissileSystemMove::SetWheelRota() {
  const Quaternion spin = Quaternion::Euler(moveBack ? -5.0f : 5.0f, 0, 0);
  for (const std::vector<Ref<Transform>>* side : {&LeftWheel, &RightWheel})
    for (const Ref<Transform>& wheel : *side)
      if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}
