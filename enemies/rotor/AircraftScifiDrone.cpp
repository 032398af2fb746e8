/*
 * Runs the gunship's barrels and drones from seating to explosion. The controller spawns barrels
 * onto seats and queues their transforms; barrel drones draw on that one queue at launch and again
 * after a throw, and finding it empty turns them to their laser. A drone works in two halves:
 * StateAction moves it along the current leg and measures the distance left, and SetState reads
 * that distance to choose the next leg. HandOver gives a barrel its flight values ahead of time,
 * and the barrel's own Update flies it once Throw has let it go.
 */
#include "enemies/rotor/AircraftScifiDrone.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "config/gen/battle_maps.h"
#include "enemies/rotor/ScifiDroneBodyController.h"
#include "engine/core/Debug.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// Where a thrown barrel comes down: a whole 6 to 9 units from the player on a bearing of a whole
// -60 to 59 degrees, 2 below the player.
Vector3 ThrowEnd(const Ref<Transform>& player) {
  // Without a player the throw ends at the world origin.
  if (!player) return Vector3::Zero();
  const int angle = BattleRandom::Source().Range(-60, 60);
  const int distance = BattleRandom::Source().Range(6, 10);
  return TUtilities::GetPosAroundTarget(*player, static_cast<float>(angle), static_cast<float>(distance), -2);
}
}  // namespace

// ---- the controller

Ref<AircraftScifiDroneController::BotSpawnConfig> AircraftScifiDroneController::Config(int index) const {
  // An index outside the list, or no list at all, gives an empty config, which the spawning
  // methods take as nothing to spawn.
  if (!listSpawnConfig || index < 0 || index >= static_cast<int>(listSpawnConfig->size())) return {};
  return (*listSpawnConfig)[static_cast<size_t>(index)];
}

// Needs listSpawnConfig set beforehand, since entry 0 is read here. Barrels join the queue in seat
// order and are fetched in that order; a missing seat or a failed spawn adds nothing to the queue.
void AircraftScifiDroneController::SpawnBarrel() {
  Ref<BotManager> manager = BotManager::Instance();
  const Ref<BotSpawnConfig> config = Config(0);
  for (const Ref<Transform>& seat : barrelTransforms) {
    if (!seat) continue;
    Ref<BotNetwork> bot = manager && config
                              ? manager->SpawnBot(config, seat->Position(), BotManager::SpawnType::None, seat)
                              : Ref<BotNetwork>();
    if (!bot || !bot->GetComponent<AircraftScifiBarrel>()) {
      Debug::LogError("Có vấn đề khi spawn barrel");
      continue;
    }
    // InitiBot switches a barrel's object off, so it is switched on here, once it is known to
    // carry the barrel component.
    bot->GetGameObject()->SetActive(true);
    barelInConfigQueue.push_back(bot->GetTransform());
  }
}

void AircraftScifiDroneController::SpawnDroneTurn1() {
  if (IsActiveAndEnabled()) StartCoroutine(DroneTurn1());
}

void AircraftScifiDroneController::SpawnDroneTurn2() {
  if (IsActiveAndEnabled()) StartCoroutine(DroneTurn2());
}

// The whole wave uses config entry 1. A spawn that fails uses up its turn without a wait and is
// not tried again: of 4 drones with 1 failure, 3 appear.
Routine AircraftScifiDroneController::DroneTurn1() {
  for (int i = 0; i < numberOfDroneTurn1; ++i) {
    Ref<BotManager> manager = BotManager::Instance();
    const Ref<BotSpawnConfig> config = Config(1);
    // Range leaves out its upper bound, so side is 0 or 1. With a single launch point a draw of 1
    // finds none and that drone is skipped.
    const int side = BattleRandom::Source().Range(0, 2);
    const Ref<Transform> from =
        side < static_cast<int>(startTransform.size()) ? startTransform[side] : Ref<Transform>();
    Ref<BotNetwork> bot = manager && config && from
                              ? manager->SpawnBot(config, from->Position(), BotManager::SpawnType::None, {})
                              : Ref<BotNetwork>();
    if (!bot) continue;
    co_await WaitForSeconds(0.5f);
    // A missing aircraftBotnet counts as a dead gunship, so a controller without one launches a
    // single drone and stops.
    if (GunshipDead()) co_return;
  }
}

Routine AircraftScifiDroneController::DroneTurn2() {
  for (int i = 0; i < numberOfDroneTurn2; ++i) {
    Ref<BotManager> manager = BotManager::Instance();
    // With 3 drones in the first wave this reads entry 4 for the whole second wave, so
    // numberOfDroneTurn1 has to match the list even if the first wave has not flown.
    const Ref<BotSpawnConfig> config = Config(numberOfDroneTurn1 + 1);
    const Ref<Transform> from = startTransform.empty() ? Ref<Transform>() : startTransform[0];
    Ref<BotNetwork> bot = manager && config && from
                              ? manager->SpawnBot(config, from->Position(), BotManager::SpawnType::None, {})
                              : Ref<BotNetwork>();
    Ref<AircraftScifiDroneMove> drone =
        bot ? bot->GetComponent<AircraftScifiDroneMove>() : Ref<AircraftScifiDroneMove>();
    if (!drone) {
      Debug::LogError("Có vấn đề khi spawn Drone");
      continue;
    }
    // Set up before its object is switched on. The barrel leaves the queue in this call, so two
    // drones cannot be sent to the same one; with the queue empty the drone gets none and goes for
    // the laser.
    drone->SetStartPosition(from, GetBarrelInQueue(), GetAttackPos(bot), GetComponent<AircraftScifiDroneController>());
    bot->GetTransform()->SetParent(Ref<Transform>(), true);
    bot->GetGameObject()->SetActive(true);
    co_await WaitForSeconds(timeDelayDroneSpawn);
    if (GunshipDead()) co_return;
  }
}

std::vector<const BotNetwork*> AircraftScifiDroneController::AllDrones() const {
  std::vector<const BotNetwork*> out;
  if (Ref<BotManager> manager = BotManager::Instance())
    for (const Ref<BotNetwork>& b : manager->Bots)
      if (b && b->Kind() && b->Kind()->IsDrone()) out.push_back(b.Address());
  return out;
}

Vector3 AircraftScifiDroneController::GetAttackPos(const Ref<BotNetwork>& droneBotnet) {
  if (std::optional<Vector3> slot = TUtilities::GetBotDestinations(
          droneBotnet, Bind<&AircraftScifiDroneController::AllDrones>(this), 20, 0.7f, true))
    return *slot;
  // A house without destinations: the drone throws from above its launch point.
  Debug::LogError("drone without a destination in its house: it attacks from its launch point");
  // The first launch point stands in, or the controller's own position when there is none.
  const Vector3 from =
      startTransform.empty() || !startTransform[0] ? GetTransform()->Position() : startTransform[0]->Position();
  return from;
}

// Taking a barrel removes it, so each queue entry is handed out once. The empty answer carries
// meaning: it sends a drone to its laser and ends the loop in OnGunshipDead.
Ref<Transform> AircraftScifiDroneController::GetBarrelInQueue() {
  if (barelInConfigQueue.empty()) return {};
  Ref<Transform> next = barelInConfigQueue.front();
  barelInConfigQueue.pop_front();
  return next;
}

void AircraftScifiDroneController::SetSpawnDrone(int droneType) {
  if (droneType == 2) SpawnDroneTurn2();
  if (droneType == 1) SpawnDroneTurn1();
}

void AircraftScifiDroneController::SetListBot(const List<Ref<CarryAttribute>>& carryAttributes, int numberShootDrone,
                                              int numberBarrelDrone) {
  numberOfDroneTurn1 = numberShootDrone;
  numberOfDroneTurn2 = numberBarrelDrone;
  listSpawnConfig = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

void AircraftScifiDroneController::ResetParam() {
  for (const Ref<Transform>& seat : barrelTransforms) {
    if (!seat) continue;
    // A copy of the child list, so that destroying the children cannot disturb the walk over it.
    const std::vector<Ref<Transform>> children = seat->Children();
    for (const Ref<Transform>& child : children)
      if (child) GameObject::Destroy(child->GetGameObject());
  }
}

void AircraftScifiDroneController::OnGunshipDead() {
  // Stopped first, so that no wave takes a barrel while the queue is being emptied. Barrels
  // already handed to a drone are out of the queue and stay in play; their drones find it empty
  // after the throw and change to the laser.
  StopAllCoroutines();
  Ref<BotManager> manager = BotManager::Instance();
  while (Ref<Transform> barrel = GetBarrelInQueue()) {
    Ref<BotNetwork> bot = barrel->GetComponent<BotNetwork>();
    if (manager && bot && !bot->Dead) manager->HideBot(bot, false, 0);
  }
}

// ---- the barrel drone

void AircraftScifiDroneMove::OnDisable() {
  // SetStartPosition leaves speedUp alone, so this rate carries the first leg of the next life: at
  // 0.8 a second it is done in 1.25 s.
  speedUp = 0.8f;
  speedChangeStateUp = 0;
}

// Begins a drone's life; before the first call StateAction and SetState return at once. The
// references are stored ahead of ResetState, which works out the first destination and hands over
// the barrel from them.
void AircraftScifiDroneMove::SetStartPosition(const Ref<Transform>& beginPos, const Ref<Transform>& barrelPos,
                                              Vector3 attackPos, const Ref<AircraftScifiDroneController>& controller) {
  beginPosition = beginPos;
  barrelPosition = barrelPos;
  attackPosition = attackPos;
  aircraftScifiDroneController = controller;
  droneTransform = GetTransform();
  dronePosition = beginPos ? beginPos->Position() : droneTransform->Position();
  // A pooled drone starts its first leg from the beginning, not where its last life left off.
  countTime = 0;
  setUp_ = true;
  ResetState();
}

// The landing point is drawn here, well before the throw, so a player who moves on afterwards is
// not followed. A transform with no barrel on it or below it leaves aircraftScifiBarrel as it was.
void AircraftScifiDroneMove::HandOver(const Ref<Transform>& barrel) {
  Ref<AircraftScifiBarrel> b = barrel ? barrel->GetComponent<AircraftScifiBarrel>() : Ref<AircraftScifiBarrel>();
  if (!b && barrel) b = barrel->GetComponentInChildren<AircraftScifiBarrel>(true);
  if (!b) return;
  aircraftScifiBarrel = b;
  b->speedBarrelRotate = speedBarrelRotate;
  b->speedUp = speedBarrelUp;
  b->targetPosition = ThrowEnd(target);
}

void AircraftScifiDroneMove::ResetState() {
  targetTransform = target;
  if (!droneTransform) droneTransform = GetTransform();
  // The base for both hover points, so it has to be set before SetDestination: launched at height
  // 5 with highGetBarrel at 10, the drone climbs to 15 and crosses to the barrel at 15.
  valueHeightOnEnable = droneTransform->Position().y;
  isAttackBarrel = false;
  isAttackLaser = false;
  scifiDroneState = ScifiDroneState::Sleep;
  SetDestination(DestinationType::StartPickUpPosition, isEvenDrone);
  // Measured at once: a distance left from before the set-up would end the first leg unflown.
  distanceToDestination = Vector3::Distance(droneTransform->Position(), des.destination);
  if (barrelPosition) HandOver(barrelPosition);
}

// A destination whose transform is missing leaves the previous one in place.
void AircraftScifiDroneMove::SetDestination(DestinationType destinationType, bool) {
  const float high = valueHeightOnEnable + static_cast<float>(highGetBarrel);
  switch (destinationType) {
    case DestinationType::StartPickUpPosition:
      if (beginPosition) des.destination = TUtilities::SetPosY(beginPosition->Position(), high);
      break;
    case DestinationType::PickUpBarrelPosition:
      if (barrelPosition) des.destination = TUtilities::SetPosY(barrelPosition->Position(), high);
      break;
    case DestinationType::BarrelPosition:
      if (barrelPosition) des.destination = barrelPosition->Position() + Vector3(0, 2, 0);
      break;
    case DestinationType::AttackPosition:
      des.destination = attackPosition;
      break;
  }
}

// Starts a leg from where the drone is now. The speed is a share of the leg per second, not units:
// 0.8 finishes a leg of whatever length in 1.25 s, and 0 holds the drone still.
// distanceToDestination keeps the old leg's value until StateAction runs, so a second SetState
// before that would take the new leg for finished.
void AircraftScifiDroneMove::SetNextState(DestinationType nextDestination, ScifiDroneState nextState, float speed) {
  SetDestination(nextDestination, isEvenDrone);
  scifiDroneState = nextState;
  dronePosition = GetTransform()->Position();
  countTime = 0;
  speedUp = speed;
}

void AircraftScifiDroneMove::StateAction() {
  // A drone nobody has set out has no leg to fly.
  if (!setUp_) return;
  const Ref<Transform>& t = GetTransform();
  // Measured before the move, so SetState learns of an arrival one step late. The clamp below
  // holds the drone on its destination once the progress passes 1.
  distanceToDestination = Vector3::Distance(t->Position(), des.destination);
  countTime += speedUp * Time::DeltaTime();
  t->SetPosition(Vector3::Lerp(dronePosition, des.destination, Mathf::Clamp01(countTime)));
}

void AircraftScifiDroneMove::Approach(float cap) {
  // The rate moves by 1 per second before the clamp. The floor of 0.05 keeps a leg going: one
  // begun at rate 0 with less than 30 to fly takes about 20 s.
  speedUp += distanceToDestination >= 30 ? Time::DeltaTime() : -Time::DeltaTime();
  speedUp = Mathf::Clamp(speedUp, 0.05f, cap);
}

// The same rule with the caller's own limits and distance: Approach(cap) equals SpeedControll(cap,
// 0.05, 30).
void AircraftScifiDroneMove::SpeedControll(float maxSpeedUp, float minSpeedUp, float distanceToSpeedUp) {
  speedUp += distanceToDestination >= distanceToSpeedUp ? Time::DeltaTime() : -Time::DeltaTime();
  speedUp = Mathf::Clamp(speedUp, minSpeedUp, maxSpeedUp);
}

bool AircraftScifiDroneMove::TurnFlat(Vector3 point) {
  const Ref<Transform>& t = GetTransform();
  const Vector3 flat = TUtilities::GetPosRotaY(*t, point);
  // Straight above or below there is no heading to turn to.
  if ((flat - t->Position()).SqrMagnitude() < 1e-6f) return true;
  return TUtilities::RotaToTargetReturn(t, flat, rotaSpeed * 10, 3);
}

// A barrel's round runs Start, GoToPickUpBarrel, PickUpBarrel, GoToAttackPoint, AttackBarrel and
// back to Start while the queue has barrels. Sleep is the climb from the launch point. AttackLaser
// has no way out here: only OnDead or a new ResetState ends it.
void AircraftScifiDroneMove::SetState() {
  if (!setUp_) return;
  const bool there = distanceToDestination <= 0.2f;
  switch (scifiDroneState) {
    case ScifiDroneState::Sleep:
      if (!there) break;
      if (!barrelPosition) {
        // Set out with no barrel to fetch: straight to the laser from above the launch point.
        speedUp = 0;
        scifiDroneState = ScifiDroneState::AttackLaser;
        isAttackLaser = false;
        break;
      }
      speedChangeStateUp = 1;
      SetNextState(DestinationType::PickUpBarrelPosition, ScifiDroneState::Start, 1);
      break;
    case ScifiDroneState::Start: {
      // Until the drone faces the barrel the rate stays as SetNextState left it: 1 for the first
      // barrel, so it turns while flying, and 0 for later ones, so it turns on the spot first.
      // After that speedChangeStateUp caps it, at 1 for the first and 0.5 for the later ones.
      const bool facing = TurnFlat(des.destination);
      if (facing) Approach(speedChangeStateUp);
      if (facing && there) {
        SetNextState(DestinationType::BarrelPosition, ScifiDroneState::GoToPickUpBarrel, 0.8f);
        isAttackBarrel = false;
      }
      break;
    }
    case ScifiDroneState::GoToPickUpBarrel:
      if (!there) break;
      if (scifiDroneLegController) scifiDroneLegController->HandleDroneLegPickUp();
      // The point to climb to is read from the barrel's place before the barrel moves into the
      // grip. Rate 0 keeps the drone hovering until LiftBarrel raises it a second later.
      SetNextState(DestinationType::PickUpBarrelPosition, ScifiDroneState::PickUpBarrel, 0);
      if (barrelPosition && getBarrelPosition) {
        barrelPosition->SetParent(getBarrelPosition, true);
        barrelPosition->SetLocalPosition(Vector3::Zero());
      }
      StartCoroutine(LiftBarrel());
      break;
    case ScifiDroneState::PickUpBarrel:
      if (there) SetNextState(DestinationType::AttackPosition, ScifiDroneState::GoToAttackPoint, 0.3f);
      break;
    case ScifiDroneState::GoToAttackPoint:
      Approach(0.3f);
      if (there) {
        SetNextState(DestinationType::AttackPosition, ScifiDroneState::AttackBarrel, 0.3f);
        isAttackBarrel = false;
      }
      break;
    case ScifiDroneState::AttackBarrel: {
      Approach(0.3f);
      // Lets one throw start per barrel, although this state is run again and again while the
      // drone waits for the release.
      if (!isAttackBarrel && targetTransform) {
        isAttackBarrel = true;
        if (scifiDroneBodyController) scifiDroneBodyController->HandleAttackBarrel();
        if (aircraftScifiBarrel) aircraftScifiBarrel->RotateBarrelToThrow(targetTransform->Position());
      }
      if (!scifiDroneBodyController || !scifiDroneBodyController->isRelease) break;
      Ref<Transform> next =
          aircraftScifiDroneController ? aircraftScifiDroneController->GetBarrelInQueue() : Ref<Transform>();
      if (!next) {
        speedUp = 0;
        scifiDroneState = ScifiDroneState::AttackLaser;
        isAttackLaser = false;
        break;
      }
      speedChangeStateUp = 0.5f;
      // Has to change before SetNextState, which reads it for the new destination.
      barrelPosition = next;
      SetNextState(DestinationType::PickUpBarrelPosition, ScifiDroneState::Start, 0);
      scifiDroneBodyController->HandleRotateAlternateWingDrone(45, 1);
      // Emptied first because HandOver leaves the field alone when it finds no barrel. A filled
      // field afterwards means the new barrel was found, and only then is the release flag taken
      // back.
      aircraftScifiBarrel = {};
      HandOver(next);
      if (aircraftScifiBarrel) scifiDroneBodyController->isRelease = false;
      break;
    }
    case ScifiDroneState::AttackLaser:
      // TurnFlat stands before the flag in the test, so the drone keeps turning after the player
      // during a burst too.
      if (targetTransform && TurnFlat(targetTransform->Position()) && !isAttackLaser) {
        isAttackLaser = true;
        StartCoroutine(LaserBeam());
      }
      break;
    case ScifiDroneState::Dead:
      break;
  }
}

Routine AircraftScifiDroneMove::LiftBarrel() {
  co_await WaitForSeconds(1);
  speedUp = 0.7f;
  if (aircraftScifiBarrel) aircraftScifiBarrel->GetBarrelFake();
}

Routine AircraftScifiDroneMove::LaserBeam() {
  if (!botNet || botNet->Dead || !laserBeam || laserBeam->GetGameObject()->ActiveSelf()) co_return;
  laserBeam->GetGameObject()->SetActive(true);
  // Each shot carries a fifth of the damage: 30 to 50 becomes 6 to 10 a shot. Five shots a second
  // apart and then a timeLaserBeam of 5 make about 10 s from one burst to the next.
  for (int shot = 0; shot < 5; ++shot) {
    if (!IsBotDead() && laserBeam) {
      const Vector3 player = targetTransform ? targetTransform->Position() : Vector3::Zero();
      laserBeam->GetGameObject()->SetActive(true);
      laserBeam->FireNormal(0.5f, player, 0.8f);
      TUtilities::ProcessBulletsHitNonRaycast(botNet, laserMinDmg / 5, laserMaxDmg / 5);
    }
    co_await WaitForSeconds(1);
  }
  co_await WaitForSeconds(timeLaserBeam);
  if (IsBotDead()) co_return;
  HidenLaser();
  isAttackLaser = false;
}

void AircraftScifiDroneMove::HidenLaser() {
  if (!laserBeam) return;
  laserBeam->SetEndLaser();
  laserBeam->GetGameObject()->SetActive(false);
}

void AircraftScifiDroneMove::OnDead() {
  // Hidden here because stopping the coroutines also cuts off LaserBeam before it reaches its own
  // HidenLaser.
  HidenLaser();
  scifiDroneState = ScifiDroneState::Dead;
  StopAllCoroutines();
  if (scifiDroneBodyController) scifiDroneBodyController->OnDroneDead();
  if (scifiDroneLegController) scifiDroneLegController->OnDroneDead();
  Tween::Kill(GetGameObject());
}

void AircraftScifiDroneEffect::Die() {
  if (aircraftScifiDroneMove) aircraftScifiDroneMove->OnDead();
  HeliExplosion(GetTransform()->Position());
}

// ---- the barrel

void AircraftScifiBarrel::OnEnable() {
  // Update leaves a seated or carried barrel alone until Throw raises this flag.
  isReleaseBarrel = false;
  if (barrelBody) barrelBody->SetActive(true);
  barrelTransform = GetTransform();
  myTrans = barrelTransform;
}

void AircraftScifiBarrel::InitiBot() { GetGameObject()->SetActive(false); }

// Once switched off the barrel gets no more Update, so one hit in mid-air ends there, and LetGo
// starts no throw for one hit during its swing.
void AircraftScifiBarrel::botDieByGun() {
  HeliExplosion();
  GetGameObject()->SetActive(false);
}

void AircraftScifiBarrel::botDieByRocket() {
  HeliExplosion();
  GetGameObject()->SetActive(false);
}

void AircraftScifiBarrel::SetValue(float speedRotate, float speedUpIn, Vector3 target) {
  speedBarrelRotate = speedRotate;
  speedUp = speedUpIn;
  targetPosition = target;
}

void AircraftScifiBarrel::GetBarrelFake() { Tween::RotateLocalZ(GetGameObject(), 90, 0.5f); }

// Only x is replaced, so the tilt that GetBarrelFake gave z stays.
void AircraftScifiBarrel::SetSwing(float value) {
  const Vector3 e = GetTransform()->LocalEulerAngles();
  GetTransform()->SetLocalEulerAngles({value, e.y, e.z});
}

void AircraftScifiBarrel::RotateBarrelToThrow(Vector3 target) {
  // A barrel the player has already shot down is not thrown: it would blow up on him afterwards.
  if (BotDead()) return;
  // This point only bends the arc; the barrel lands at the targetPosition set by HandOver. With
  // 0.3 s of swing and the 0.35 s wait in Throw, it leaves the drone about 0.65 s after this call.
  throwTarget_ = target;
  Tween::Value(GetGameObject(), 0, 20, 0.3f, Delegate<void(float)>(Bind<&AircraftScifiBarrel::SetSwing>(this)))
      .OnComplete(Delegate<void()>(Bind<&AircraftScifiBarrel::LetGo>(this)));
}

void AircraftScifiBarrel::LetGo() {
  if (IsActiveAndEnabled()) StartCoroutine(Throw());
}

Routine AircraftScifiBarrel::Throw() {
  co_await WaitForSeconds(0.35f);
  // Detached with its world position kept, so that the drone no longer carries it along. The flag
  // goes up last, because Update flies the arc from the start and bend points worked out here.
  GetTransform()->SetParent(Ref<Transform>(), true);
  botPosition = GetTransform()->Position();
  const float d = Vector3::Distance(throwTarget_, botPosition);
  positionBetween = TUtilities::GetPosBetween2Point(throwTarget_, botPosition, d * 0.5f, d * 0.5f, 0);
  isReleaseBarrel = true;
}

void AircraftScifiBarrel::Update() {
  if (isReleaseBarrel) ReleaseBarrel();
}

void AircraftScifiBarrel::ReleaseBarrel() {
  // A quadratic Bezier curve: at t = 0.5 the start weighs a quarter, positionBetween a half and
  // the target a quarter. At a speedUp of 0.8 the full arc would take 1.25 s.
  countTime += speedUp * Time::DeltaTime();
  const float t = Mathf::Clamp01(countTime);
  const float u = 1 - t;
  const Ref<Transform>& me = GetTransform();
  me->SetPosition(botPosition * (u * u) + positionBetween * (2 * u * t) + targetPosition * (t * t));
  me->Rotate(Vector3::Up(), speedBarrelRotate * Time::DeltaTime(), Space::Self);
  // Within 1 unit counts as landed, so the explosion can come shortly before t reaches 1; isBooom
  // keeps it to one.
  if (Vector3::Distance(me->Position(), targetPosition) <= 1 && !isBooom) {
    isBooom = true;
    ExplosionBarrel();
    if (barrelBody) barrelBody->SetActive(false);
    // Its flight is over and nothing is left to shoot: the barrel leaves the battle without a kill,
    // so that its round can end.
    isReleaseBarrel = false;
    if (Ref<BotManager> manager = BotManager::Instance())
      if (botNet && !botNet->Dead) manager->HideBot(botNet, false, 0);
  }
}

void AircraftScifiBarrel::ExplosionBarrel() {
  if (explosionObject)
    TUtilities::SpawmExplosion(explosionObject, botNet, GetTransform()->Position(), 0, true, false, 1, 0, 1);
}
