/*
 * Runs the flight and look of several rockets, each component on its own. Most set their state up
 * in OnEnable and advance it in Update, while AttackRocketFromPlayer and EffectOnRocket wait for
 * events and must remove the same listeners they added. RocketMoveTypeXYZ works through a
 * RocketMove beside it: it delays that rocket's homing until its own wobble is over.
 */
#include "enemies/vehicles/RocketFlights.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "battle/projectile/RocketMove.h"

using VelmorFW::EventDriven::Bind;

// ---- AttackRocketFromPlayer

void AttackRocketFromPlayer::OnEnable() {
  // Cleared for each use, or a rocket taken from the pool again would never burst.
  burst_ = false;
  if (!botNet) return;
  botNet->SocketO_HealthChanged.AddListener(Bind<&AttackRocketFromPlayer::OnHealthChanged>(this));
  botNet->IsDead.AddListener(Bind<&AttackRocketFromPlayer::OnDead>(this));
}

void AttackRocketFromPlayer::OnDisable() {
  if (!botNet) return;
  botNet->SocketO_HealthChanged.RemoveListener(Bind<&AttackRocketFromPlayer::OnHealthChanged>(this));
  botNet->IsDead.RemoveListener(Bind<&AttackRocketFromPlayer::OnDead>(this));
}

void AttackRocketFromPlayer::OnHealthChanged(int) {
  // Health changes also arrive while the rocket lives, so the hub's Dead flag decides.
  if (botNet && botNet->Dead) Burst();
}

void AttackRocketFromPlayer::OnDead(bool dead) {
  if (dead) Burst();
}

// Once per use: the death and the health change that follows it both report the same end.
void AttackRocketFromPlayer::Burst() {
  if (burst_ || !botNet) return;
  // Set before the calls below, so that a death report raised during them cannot start a second
  // burst.
  burst_ = true;
  if (explosionSource)
    TUtilities::SpawmExplosion(explosionSource, 0, 0, GetTransform()->Position(), false, TUtilities::ShooterId(botNet),
                               false, 50, 20, 1);
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

// ---- GarvityRocketLauncher

void GarvityRocketLauncher::OnEnable() {
  myTrans = GetTransform();
  countTime = 0;
  // The motor's first speed is a share of StartSpeed: 20 * 0.2 = 4 with the defaults.
  tempSpeed = StartSpeed * speedStartLaunchValue;
  startDir = myTrans->Forward();
  startPos = myTrans->Position();
}

void GarvityRocketLauncher::Update() {
  const float dt = Time::DeltaTime();
  countTime += dt;
  // The fall speed grows with countTime: a level launch with a Gravity of 15 sinks at 15 a second
  // after one second. The sideways part keeps StartSpeed throughout.
  CurrentDropVector = {startDir.x * StartSpeed * dt, (StartSpeed * startDir.y - countTime * Gravity) * dt,
                       startDir.z * StartSpeed * dt};
  Vector3 step = CurrentDropVector;
  // The motor's push is added to the drift and does not replace it. With the defaults it climbs
  // from 4 to 60 in 0.56 seconds, so a level rocket that keeps its heading ends at 20 + 60 = 80
  // forward.
  if (countTime >= dropTime) {
    tempSpeed += dt * speedUpValue;
    step = step + myTrans->Forward() * (std::min(tempSpeed, maxSpeed) * dt);
  }
  myTrans->SetPosition(myTrans->Position() + step);
}

// ---- RocketMoveTypeXYZ

bool RocketMoveTypeXYZ::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<RocketMoveTypeXYZ> table{{"InitMissle", &RocketMoveTypeXYZ::InitMissle}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void RocketMoveTypeXYZ::OnEnable() {
  mytrans = GetTransform();
  if (!rocketMove) rocketMove = GetComponent<RocketMove>();
  countTime = 0;
  moveYValue = 0.4f;
  // The short delay lets a destination or speed given to rocketMove just after enabling still
  // count in InitMissle.
  Invoke("InitMissle", 0.05f);
}

// The wobble adds to rootTrans's angles frame by frame, so they are zeroed for the next use.
// Clearing the chain and the pending InitMissle keeps a reused rocket from wobbling twice a frame
// or starting early.
void RocketMoveTypeXYZ::OnDisable() {
  if (rootTrans) rootTrans->SetEulerAngles(Vector3::Zero());
  moveXYZact.Clear();
  CancelInvoke();
}

void RocketMoveTypeXYZ::InitMissle() {
  // A moveSpeed of 0 would make timeMove infinite; without a start here the rocket neither wobbles
  // nor is switched to homing by this component.
  if (!rocketMove || !rootTrans || moveCurve.size() < 2 || rocketMove->moveSpeed <= 0) return;
  distanceToEnd = Vector3::Distance(rootTrans->Position(), rocketMove->pitbullRocketDes);
  timeMove = distanceToEnd / rocketMove->moveSpeed;
  // Holds four tenths of the flight, whatever its name says. For 100 units at a speed of 50,
  // timeMove is 2 and the wobble lasts 0.8 seconds.
  sixtyPercentMt = kWobbleShare * timeMove;
  // Random offsets into the curves, up to 0.6 seconds for a 2 second flight, make rockets fired
  // together wobble differently.
  moveAddX = BattleRandom::Source().Range(0.0f, 0.3f * timeMove);
  moveAddY = BattleRandom::Source().Range(0.0f, 0.3f * timeMove);
  moveAddZ = BattleRandom::Source().Range(0.0f, 0.3f * timeMove);
  moveXYZact.Add(Bind<&RocketMoveTypeXYZ::MoveXYZ>(this));
}

void RocketMoveTypeXYZ::MoveXYZ() {
  const float dt = Time::DeltaTime();
  countTime += dt;
  if (countTime <= sixtyPercentMt) {
    // Over four tenths of timeMove this takes off 0.4 in all, so the strength reaches about 0 just
    // as the wobble ends. The starting moveYValue and kWobbleShare therefore have to stay equal.
    moveYValue -= dt / timeMove;
    const Vector3 wobble{moveCurve[1].Evaluate(moveAddX + countTime), moveCurve[0].Evaluate(moveAddY + countTime),
                         moveCurve[0].Evaluate(moveAddZ + countTime)};
    rootTrans->SetEulerAngles(rootTrans->EulerAngles() + wobble * moveYValue);
  } else if (!rocketMove->isFollowRocket) {
    rocketMove->isFollowRocket = true;
    rocketMove->rotaSpeed = kHomingTurnSpeed;
  }
}

// ---- EffectOnRocket

void EffectOnRocket::OnEnable() { StartCoroutine(Subscribe()); }

Routine EffectOnRocket::Subscribe() {
  co_await WaitForSeconds(0.5f);
  Ref<LocalPlayer> local = PlayerManager::_localPlayer;
  if (!BotManager::Instance() || !local || !local->PlayerShooter || listening_) co_return;
  // The shooter is remembered so that Unsubscribe removes the listeners from the same object, even
  // if the local player has changed since.
  playerShooter = local->PlayerShooter;
  playerShooter->SocketO_PickupRocketExplosions.AddListener(Bind<&EffectOnRocket::OnExplosions>(this));
  playerShooter->SocketO_PickupRocketSlows.AddListener(Bind<&EffectOnRocket::OnSlows>(this));
  playerShooter->SocketO_PickupRocketElectrics.AddListener(Bind<&EffectOnRocket::OnElectrics>(this));
  playerShooter->SocketO_OnEndRocketBuster.AddListener(Bind<&EffectOnRocket::OnEnd>(this));
  listening_ = true;
}

void EffectOnRocket::OnDisable() { Unsubscribe(); }

void EffectOnRocket::Unsubscribe() {
  if (!listening_ || !playerShooter) return;
  playerShooter->SocketO_PickupRocketExplosions.RemoveListener(Bind<&EffectOnRocket::OnExplosions>(this));
  playerShooter->SocketO_PickupRocketSlows.RemoveListener(Bind<&EffectOnRocket::OnSlows>(this));
  playerShooter->SocketO_PickupRocketElectrics.RemoveListener(Bind<&EffectOnRocket::OnElectrics>(this));
  playerShooter->SocketO_OnEndRocketBuster.RemoveListener(Bind<&EffectOnRocket::OnEnd>(this));
  listening_ = false;
}

// An index that matches no entry, such as -1, switches every entry off.
void EffectOnRocket::SetOnEffect(int i) {
  for (size_t k = 0; k < EffectList.size(); ++k)
    if (EffectList[k]) EffectList[k]->SetActive(static_cast<int>(k) == i);
}

void EffectOnRocket::OnExplosions(int32_t) { SetOnEffect(0); }
void EffectOnRocket::OnSlows(int32_t) { SetOnEffect(1); }
void EffectOnRocket::OnElectrics(int32_t) { SetOnEffect(2); }
void EffectOnRocket::OnEnd() { SetOnEffect(-1); }

// ---- RotaRocketRavokATV

void RotaRocketRavokATV::Update() {
  StartCoroutine(SpeedRamp());
  if (Missle) Missle->GetTransform()->Rotate({0, 0, speed * Time::DeltaTime() * 10});
}

// Each ramp has its own t but all share speed. A step covers the share t of the remaining gap:
// from 1 toward 10 at t = 0.1 it adds 0.9. As t stays below 1, no step overshoots speed_max. With
// a speed_increaseSpeed of 2 a ramp lasts half a second.
Routine RotaRocketRavokATV::SpeedRamp() {
  for (float t = 0; t < 1; t += Time::DeltaTime() * speed_increaseSpeed) {
    speed += (speed_max - speed) * t;
    co_await WaitForNextFrame();
  }
}

// ---- RotationRocketRavokATV

void RotationRocketRavokATV::OnEnable() {
  myTrans = GetTransform();
  countTime = 0;
  // Without this the first physics step would turn the rockets toward positions left from an
  // earlier use.
  for (size_t i = 0; i < rotaRocket.size() && i < oldPos.size(); ++i)
    if (rotaRocket[i]) oldPos[i] = rotaRocket[i]->Position();
}

void RotationRocketRavokATV::Update() {
  myTrans->Rotate({0, 0, rotaSpeed});
  countTime += Time::DeltaTime();
  // Past the last key the anchors stay where they were last put, while the turn above goes on.
  if (distanceByTime.Length() == 0 || countTime > distanceByTime[distanceByTime.Length() - 1].time) return;
  const float a = distanceByTime.Evaluate(countTime);
  const Vector3 spread[] = {{a, 0, 0}, {-a, 0, 0}, {0, a, 0}, {0, -a, 0}};
  for (size_t i = 0; i < posDistance.size() && i < 4; ++i)
    if (posDistance[i]) posDistance[i]->SetLocalPosition(spread[i]);
}

void RotationRocketRavokATV::FixedUpdate() {
  for (size_t i = 0; i < rotaRocket.size() && i < oldPos.size(); ++i) {
    if (!rotaRocket[i]) continue;
    rotaRocket[i]->LookAt(oldPos[i]);
    // Stored after the turn; stored before it, the rocket would be told to look at its own
    // position.
    oldPos[i] = rotaRocket[i]->Position();
  }
}
