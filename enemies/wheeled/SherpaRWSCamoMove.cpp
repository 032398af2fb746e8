/*
 * Takes each car of a pair through a fixed opening and then a loop of stops, and keeps the pair's
 * shared health. The first approach ends in a drift, whose tween leads to the troop drop; when the
 * drop reports back, the agent returns and gunAction receives the gun step, which then runs each
 * frame after the base update. A stop only sets OnBotStop; the gun step counts the turns and sends
 * the car on. A dying car tells the pair, which enrages the survivor, and an enabled recoverHP
 * marks that state. The pair is hidden when its last car is dead.
 */
#include "enemies/wheeled/SherpaRWSCamoMove.h"

#include <algorithm>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/common/VehicleGroupKit.h"
#include "enemies/infantry/CarrierSpawners.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/wheeled/SherpaKit.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void GuardDelay(const Ref<PreventPlayerRocket>& guard, int32_t seconds) {
  if (!guard) return;
  guard->ResetDelayTime();
  guard->SetDelayTime(seconds);
}
}  // namespace

// ---- life

void SherpaRWSCamoMove::OnEnable() {
  CarMoveBase::OnEnable();
  countGunDelayAttack = 0;
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  // Enraged reads this component's switch, so turning it off makes the car start its life calm.
  if (recoverHP) recoverHP->SetEnabled(false);
  GuardDelay(preventPlayerRocket, 15);
  attackTime = 0;
  isFirstDrift = true;
  OnBotStop = false;
  bursting_ = dropping_ = false;
  // The gun is armed only by the troop drop of this life.
  gunAction.Clear();
  Show(NavObs, false);
  // A life that ended during the drop may have left the doors open; they are shut at once, without
  // a tween.
  for (const Ref<GameObject>& door : Door)
    if (door) door->GetTransform()->SetLocalRotation(Quaternion::Identity());
  if (botNet) botNet->totalDamageScale = 1;
  distanceCheckStruck = 36;
  SlowDownByDistance = speedUpOnDrift;
}

void SherpaRWSCamoMove::OnDisable() {
  CarMoveBase::OnDisable();
  gunAction.Clear();
  Tween::Kill(GetGameObject());
  // A later life of a pooled car may be no pair's member.
  SherpaRWSCamoGroup = nullptr;
}

void SherpaRWSCamoMove::Update() {
  CarMoveBase::Update();
  if (!gunAction.Empty()) gunAction.Invoke();
}

// A dead car counts as 0 whatever its Health field still holds, so the pair's sum cannot keep its
// last points.
int SherpaRWSCamoMove::GetCurrentHealth() const { return !botNet || botNet->Dead ? 0 : botNet->Health; }

bool SherpaRWSCamoMove::Enraged() const { return recoverHP && recoverHP->Enabled(); }

void SherpaRWSCamoMove::OnDead(bool) {
  vehicleAction.Clear();
  // A dead car's turret no longer follows the player.
  gunAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
  // The slide tween leads on to the troop drop, so it is stopped together with the actions.
  Tween::Kill(GetGameObject());
  if (SherpaRWSCamoGroup) SherpaRWSCamoGroup->HaveChilDead();
}

void SherpaRWSCamoMove::SetWheelRota() { SherpaKit::SpinWheels({wheelLeftRotaX, wheelRightRotaX, WheelBackRota}); }

// ---- the rush and the first drift

void SherpaRWSCamoMove::BotMoveAction() {
  CarMoveBase::BotMoveAction();
  if (!isFirstDrift || !HasDestination(endDestination)) return;
  if (!((myTrans->Position() - endDestination).SqrMagnitude() < kDriftDistance * kDriftDistance)) return;
  isFirstDrift = false;
  RemoveDrive();
  StartDrift();
}

void SherpaRWSCamoMove::StartDrift() {
  // Stays set until DelayActiveNavObs drives the car on, so that a partner's death in between does
  // not send it off in the middle of the drop.
  dropping_ = true;
  const Vector3 aim =
      target ? TUtilities::GetPosRotaY(*myTrans, target->Position()) : myTrans->Position() + myTrans->Forward();
  const float t = TUtilities::RotaDrift(myTrans, aim, rotaSpeedOnDrift);
  // The slide lasts 1.3 times the turn, 2.6 s for a turn of 2 s, and carries the last movement on
  // with a fading share: under this ease a quarter of it is left at half time.
  Tween::Value(GetGameObject(), 1, 0, t * 1.3f, Delegate<void(float)>(Bind<&SherpaRWSCamoMove::SlideStep>(this)))
      .SetEase(Ease::OutQuad)
      .OnComplete(Delegate<void()>(Bind<&SherpaRWSCamoMove::OnDriftDone>(this)));
}

void SherpaRWSCamoMove::SlideStep(float v) {
  if (botAgent && botAgent->Enabled()) botAgent->Move(movement * v);
}

void SherpaRWSCamoMove::OnDriftDone() {
  SlowDownByDistance = speedDownOnStop;
  SetSpawmBot();
  StartRotaOnStop();
}

// ---- the troop drop

void SherpaRWSCamoMove::SetSpawmBot() {
  // The car stands with its doors open before the riders leave: a spawner with nobody aboard
  // answers at once, and the answer must find the car standing.
  if (checkMapSc) checkMapSc->enableCheckMap = false;
  if (botAgent) botAgent->SetEnabled(false);
  Show(NavObs, true);
  SetDoor(true);
  if (spawmBotBaseSc)
    spawmBotBaseSc->SpawmBot(Bind<&SherpaRWSCamoMove::OnSpawmBotDone>(this));
  else
    OnSpawmBotDone();
}

void SherpaRWSCamoMove::SetDoor(bool IsOpen) {
  // Only the first two doors move, in opposite directions. A door's running tween is killed first,
  // so that an opening and a closing do not pull at the same door.
  for (size_t i = 0; i < std::min<size_t>(Door.size(), 2); ++i) {
    if (!Door[i]) continue;
    Tween::Kill(Door[i]);
    const float angle = !IsOpen ? 0.0f : (i == 0 ? 90.0f : -90.0f);
    Tween::RotateLocal(Door[i], Vector3{0, angle, 0}, 0.5f);
  }
}

void SherpaRWSCamoMove::OnSpawmBotDone() {
  Show(NavObs, false);
  StartCoroutine(DelayActiveNavObs());
}

Routine SherpaRWSCamoMove::DelayActiveNavObs() {
  // The agent stays off for 0.35 s after NavObs is hidden, so the two are not active together.
  co_await WaitForSeconds(0.35f);
  if (IsBotDead()) co_return;
  if (botAgent) botAgent->SetEnabled(true);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  dropping_ = false;
  SetBotMove(nullptr);
  SetDoor(false);
  // Removing before adding keeps a single gun step in the list; a second one would run the delay
  // at double speed.
  gunAction.Remove(Bind<&SherpaRWSCamoMove::RotaGunToTarGet>(this));
  gunAction.Add(Bind<&SherpaRWSCamoMove::RotaGunToTarGet>(this));
}

// ---- stops and the gun

void SherpaRWSCamoMove::OnBotStoped() {
  OffSoundMove();
  OnBotStop = true;
  StartRotaOnStop();
}

void SherpaRWSCamoMove::RotaGunToTarGet() {
  if (!target || !rotaTurret) return;
  // Out of range the delay stands still but keeps the time it has gathered.
  if (!((target->Position() - myTrans->Position()).SqrMagnitude() < distanceAttackGun * distanceAttackGun)) return;
  countGunDelayAttack += Time::DeltaTime();
  if (countGunDelayAttack < gunDelayAttackTurn) return;
  // The turret turns only once the delay has run out. The turn comes before the bursting_ test, so
  // the gun keeps tracking the player during a burst.
  const bool aimed =
      TUtilities::RotaAllAxisToTarget(rotaTurret, rotaRocketLanch, target->Position(), 2 * turretRotaSpeed,
                                      2 * rocketLanchRotaSpeed, 3, false, 0, false, 0, 0);
  // bursting_ also covers the second of delay in which the muzzle is still dark; without it each
  // aimed frame of that second would start another burst.
  if (!aimed || bursting_ || (gunMuzzle && gunMuzzle->ActiveSelf())) return;
  const bool enraged = Enraged();
  if (!OnBotStop) {
    // Driving: only an enraged car fires; the others keep counting and fire once stopped.
    if (enraged) StartCoroutine(StartAttackGun(0));
    return;
  }
  if (enraged) {
    // Standing enraged: a silent turn.
    if (!IsBotDead()) Show(gunMuzzle, false);
    countGunDelayAttack = 0;
  } else {
    StartCoroutine(StartAttackGun(1));
  }
  // The rockets go with the last turn of a stop. With kTurnsPerStop at 3, for example, attackTime
  // runs 0, 1, 2: the salvo starts at 2, then the count reaches 3 and the car is told to leave.
  if (attackTime == kTurnsPerStop - 1) StartCoroutine(StartAttackRocket());
  attackTime += 1;
  if (attackTime < kTurnsPerStop) return;
  SetBotMoveDelay(kLeaveDelay, nullptr);
  attackTime = 0;
  // Cleared now and not when the delayed departure comes, so no further turn is counted at this
  // stop.
  OnBotStop = false;
}

Routine SherpaRWSCamoMove::StartAttackGun(float delayAttack) {
  bursting_ = true;
  if (delayAttack > 0) co_await WaitForSeconds(delayAttack);
  if (IsBotDead()) {
    bursting_ = false;
    co_return;
  }
  Show(gunMuzzle, true);
  co_await WaitForSeconds(0.5f);
  if (!IsBotDead()) {
    float factor = 1;
    // A draw of 0.15 gives a factor of 2, a draw of 0.6 gives 1.5.
    if (Enraged()) factor = BattleRandom::Source().Value() <= 0.2f ? 2.0f : 1.5f;
    TUtilities::ProcessBulletsHitNonRaycast(botNet, factor);
  }
  co_await WaitForSeconds(0.5f);
  Show(gunMuzzle, false);
  // Zeroed at the end of the burst, so the delay to the next turn runs from here and not from the
  // burst's start.
  countGunDelayAttack = 0;
  bursting_ = false;
}

Routine SherpaRWSCamoMove::StartAttackRocket() {
  if (IsBotDead()) co_return;
  // Read once, so a partner dying during the salvo does not lengthen it. A calm car fires one
  // round of up to 2 rockets; an enraged one fires two rounds of up to 4, the second starting 0.9
  // s after the first when all four slots exist (4 x 0.1 + 0.5).
  const bool enraged = Enraged();
  const int loops = enraged ? 2 : 1;
  const size_t perLoop = enraged ? 4 : 2;
  for (int loop = 0; loop < loops; ++loop) {
    for (size_t i = 0; i < rocketLanchsPos.size() && i < perLoop; ++i) {
      const Ref<Transform>& from = rocketLanchsPos[i];
      // A car killed during the salvo fires no more of it.
      if (IsBotDead()) co_return;
      if (from)
        TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(), from->Rotation(), false, true,
                                static_cast<int32_t>(RocketMove::ObjectType::CurveRocket), kRocketSpeed, -1, 1);
      co_await WaitForSeconds(0.1f);
    }
    co_await WaitForSeconds(0.5f);
  }
}

// ---- the partner's death

void SherpaRWSCamoMove::SetOnTeammateDead() {
  if (IsBotDead()) return;
  if (recoverHP) recoverHP->SetEnabled(true);
  GuardDelay(preventPlayerRocket, 7);
  moveSpeed = kEnragedSpeed;
  attackTime = 0;
  if (botNet) botNet->totalDamageScale = kEnragedDamageScale;
  // During the drift and the troop drop the car's own sequence drives it on when the drop is over.
  if (!dropping_) SetBotMove(nullptr);
}

// ---- the pair

void SherpaRWSCamoDuoMove::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  StartCoroutine(Init());
}

void SherpaRWSCamoDuoMove::OnDisable() {
  // listened_ still holds the cars that HaveChilDead has dropped from the other list, so their
  // listeners are removed as well.
  for (const Ref<BotNetwork>& car : listened_)
    if (car) car->SocketO_HealthChanged.RemoveListener(Bind<&SherpaRWSCamoDuoMove::OnHealthChange>(this));
  listened_.clear();
  SherpaRWSCamoMoves.clear();
}

Routine SherpaRWSCamoDuoMove::Init() {
  co_await WaitForSeconds(0.1f);
  if (!botNet) co_return;
  botNet->hidenRedMask = true;
  const List<Ref<BotSpawnConfig>> list =
      VehicleGroupKit::SpawnList(botNet, carryAttributes_, NewList<Ref<BotSpawnConfig>>());
  if (!list || list->empty()) co_return;
  int sum = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    Ref<BotNetwork> car = VehicleGroupKit::SpawnMember(list->front());
    Ref<SherpaRWSCamoMove> move = car ? car->GetComponent<SherpaRWSCamoMove>() : Ref<SherpaRWSCamoMove>();
    if (!move) continue;
    VehicleGroupKit::PlaceAtSpawnPoint(car);
    move->SherpaRWSCamoGroup = GetComponent<SherpaRWSCamoDuoMove>();
    SherpaRWSCamoMoves.push_back(move);
    car->SocketO_HealthChanged.AddListener(Bind<&SherpaRWSCamoDuoMove::OnHealthChange>(this));
    listened_.push_back(car);
    sum += car->Health;
  }
  // The pair starts with the sum of its cars' health: cars of 300 and 500 give 800.
  botNet->Health = sum;
}

void SherpaRWSCamoDuoMove::OnHealthChange(int) {
  // Summed afresh on each change, so no damage has to be tracked: once the car of 300 is dead, the
  // pair stands at 500.
  int sum = 0;
  for (const Ref<SherpaRWSCamoMove>& car : SherpaRWSCamoMoves)
    if (car) sum += car->GetCurrentHealth();
  VehicleGroupKit::FollowSum(botNet, sum);
}

void SherpaRWSCamoDuoMove::HaveChilDead() {
  for (const Ref<SherpaRWSCamoMove>& car : SherpaRWSCamoMoves)
    if (car && !car->BotIsDead()) car->SetOnTeammateDead();
  // Drops one dead or empty entry per call, the last in the list, as each death brings its own
  // call. std::next(it).base() is the forward iterator to the same element, and the loop must stop
  // there because the erase invalidates its iterators.
  for (auto it = SherpaRWSCamoMoves.rbegin(); it != SherpaRWSCamoMoves.rend(); ++it) {
    if (*it && !(*it)->BotIsDead()) continue;
    SherpaRWSCamoMoves.erase(std::next(it).base());
    break;
  }
  if (SherpaRWSCamoMoves.empty() && BotManager::Instance()) BotManager::Instance()->HideBot(botNet, false, 0);
}
