/*
 * Drives a train along an animation: the cars play the same clip from staggered starting points,
 * and the clip time of the head car tells where the train is. InitBot sets the timings and spawns
 * the wagons onto their mounts; Update then slows the train at its station and, at the end of the
 * clip, puts everything away. Between the two, tween callbacks and a coroutine pass control from
 * OnStopped through WaitToContinueMove to OnStarted, telling the wagons of the stop and the
 * departure. The wagons' base links each wagon's death back to the train's list.
 */
#include "enemies/wheeled/VehicleTrainMove.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/helper/Config.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

// ---- the wagons' base

void TrainWagonsBase::OnEnable() {
  myTrans = GetTransform();
  StartCoroutine(InitBot());
}

Routine TrainWagonsBase::InitBot() {
  // The wait lets the wagon's setup finish before the bot is read. InitValue comes last because
  // overrides may use target.
  co_await WaitForSeconds(0.1f);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&TrainWagonsBase::OnBotDead>(this));
    listening_ = true;
  }
  if (botNet && botNet->Enabled()) target = TUtilities::TargetTrans();
  InitValue();
}

void TrainWagonsBase::OnDisable() {
  if (botNet && listening_) botNet->IsDead.RemoveListener(Bind<&TrainWagonsBase::OnBotDead>(this));
  listening_ = false;
}

void TrainWagonsBase::OnBotDead(bool isDead) {
  if (isDead && vehicleTrainMove) vehicleTrainMove->OnWagonsBreak(this);
}

// Leaves the mount before being hidden, so the wagon no longer hangs on one of the train's cars.
void TrainWagonsBase::HidenBot() {
  GetTransform()->SetParent(Ref<Transform>(), true);
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

void TrainWagonsBase::SetBotDead() {
  if (botNet) HidenBot();
}

// ---- the train

void VehicleTrainMove::OnEnable() {
  myTrans = GetTransform();
  // Holds back the station test in Update until InitBot clears the flag. InitBot does not wait
  // again after that, so Update never sees half-set timings.
  StopTrain = true;
  if (LiveBody) LiveBody->SetActive(true);
  if (DieBody) DieBody->SetActive(false);
  isHiden = false;
  StartCoroutine(InitBot());
  ResetWagonsParent();
  for (const Ref<NavMeshObstacle>& obstacle : NavObsList) {
    if (!obstacle) continue;
    obstacle->SetEnabled(true);
    obstacle->SetCarving(false);
  }
  SceneMoveHash = Animator::StringToHash("SceneMove");
}

// Ramps and delayed calls are bound to this object, so they are stopped together with its
// coroutines; otherwise they could still call into a disabled train.
void VehicleTrainMove::OnDisable() {
  StopAllCoroutines();
  Tween::Kill(GetGameObject());
  if (listening_) {
    if (botNet) botNet->IsDead.RemoveListener(Bind<&VehicleTrainMove::OnBotDead>(this));
    if (Ref<BotManager> manager = BotManager::Instance())
      manager->SocketO_NewRound.RemoveListener(Bind<&VehicleTrainMove::ContinueMove>(this));
  }
  listening_ = false;
}

Routine VehicleTrainMove::InitBot() {
  myTrans->SetRotation(Quaternion::Euler(0, 180, 0));
  co_await WaitForSeconds(0.1f);
  StopTrain = false;
  Ref<Korvane::ConfigData::Models::EnemyStats> stats =
      botNet && botNet->state ? botNet->state->enemyStats : Ref<Korvane::ConfigData::Models::EnemyStats>();
  if (stats) {
    // A train whose turret style is 3 runs through without stopping.
    if (stats->TurretAttribute && stats->TurretAttribute->StyleTurret == 3) StopTrain = true;
    timeWaitToMove = stats->AttackShowTime;
    // Becomes the animator speed: a moveSpeed of 20 gives 0.2.
    movespeed = stats->moveSpeed / 100;
  }
  const bool map7 = Config::PlayerData && Config::PlayerData->MapName == "scene_ShoreHold7";
  sceneMap = map7 ? SceneMap::Scene7 : SceneMap::Scene6;
  myTrans->SetPosition(map7 ? Vector3::Zero() : Vector3{0, 0, isMoveOnFirstLande ? 14.7f : 11.5f});
  distanceValue = map7 ? 0.0227f : 0.0103f;
  distanceFirstWagons = map7 ? 0.00585f : 0.00285f;
  addStopValue = map7 ? 0.1f : 0;
  animStringHash = Animator::StringToHash(isMoveFlowing ? "MoveTrainFlowing" : "MoveTrainBackflowing");
  addTimeStop = isMoveFlowing ? 0 : 0.05f;
  const Quaternion bodyYaw = Quaternion::Euler(0, isMoveFlowing ? -90.0f : 90.0f, 0);
  for (const Ref<GameObject>& body : {LiveBody, DieBody})
    if (body) body->GetTransform()->SetLocalRotation(bodyYaw);
  if (botNet && !listening_) {
    botNet->IsDead.AddListener(Bind<&VehicleTrainMove::OnBotDead>(this));
    if (Ref<BotManager> manager = BotManager::Instance())
      manager->SocketO_NewRound.AddListener(Bind<&VehicleTrainMove::ContinueMove>(this));
    listening_ = true;
  }
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  if (carryAttributes && !carryAttributes->empty()) {
    // Has to run before SpawmBot: it detaches the cars, and SpawmBot finds the car to show or hide
    // as the root of each mount. With the cars still attached, that root would be the train
    // itself.
    SetAnimPlayAnim(movespeed);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
    if (listBotID && !listBotID->empty()) SpawmBot();
  }
  if (!StopTrain && !StationPoint()) {
    // No station for this many wagons: the train runs through.
    Debug::LogError("VehicleTrainMove: no station point for " + std::to_string(listBotID ? listBotID->size() : 0) +
                    " wagons");
    StopTrain = true;
  }
}

std::optional<float> VehicleTrainMove::StationPoint() const {
  const size_t n = listBotID ? std::min<size_t>(listBotID->size(), kWagons) : 0;
  if (n == 0) return std::nullopt;
  return timeStop[n - 1] - (addTimeStop + 0.075f + addStopValue);
}

// Undoes the detaching in SetAnimPlayAnim, so that the cars belong to the train again for its next
// run.
void VehicleTrainMove::ResetWagonsParent() {
  for (const Ref<Animator>& car : WagonsAtor) {
    if (!car) continue;
    car->GetTransform()->SetParent(GetTransform(), false);
    car->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  }
}

void VehicleTrainMove::SetAnimPlayAnim(float Speed) {
  for (int i = static_cast<int>(WagonsAtor.size()) - 1; i >= 0; --i) {
    const Ref<Animator>& car = WagonsAtor[static_cast<size_t>(i)];
    if (!car) continue;
    car->GetGameObject()->SetActive(true);
    car->SetFloat(SceneMoveHash, static_cast<float>(sceneMap));
    car->GetTransform()->SetParent(Ref<Transform>(), true);
    car->SetSpeed(Speed);
    // A higher index starts further along the clip, and equal speeds keep the gaps constant. With
    // five cars and 0.0103, car 2 starts at 0.0206 and the last at 0.0412 + 0.00285 = 0.04405.
    float at = distanceValue * static_cast<float>(i);
    if (i == static_cast<int>(WagonsAtor.size()) - 1) at += distanceFirstWagons;
    car->Play(animStringHash, 0, at);
  }
}

void VehicleTrainMove::SetAtorSpeed(float inputSpeed) {
  for (const Ref<Animator>& car : WagonsAtor)
    if (car) car->SetSpeed(inputSpeed);
}

void VehicleTrainMove::SpawmBot() {
  const size_t n = std::min<size_t>(listBotID->size(), kWagons);
  trainWagonsBases.clear();
  Ref<BotManager> manager = BotManager::Instance();
  Ref<VehicleTrainMove> self = GetComponent<VehicleTrainMove>();
  for (size_t i = 0; i < WagonsParent.size(); ++i) {
    const Ref<Transform>& mount = WagonsParent[i];
    if (!mount) continue;
    // Mounts past the number of wagons stay empty, and their cars are switched off below.
    if (i < n && manager) {
      Ref<BotNetwork> wagon =
          manager->SpawnBot((*listBotID)[i], mount->Position(), BotManager::SpawnType::None, Ref<Transform>());
      if (wagon) {
        wagon->GetTransform()->SetParent(mount, false);
        wagon->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        if (Ref<TrainWagonsBase> kind = wagon->GetGameObject()->GetComponent<TrainWagonsBase>()) {
          kind->SetVehicleTrainMove(self);
          trainWagonsBases.push_back(kind);
        }
      }
    }
    // The car that carries the mount shows only with a wagon on it.
    if (Ref<Transform> car = mount->Root(); car != GetTransform()) car->GetGameObject()->SetActive(i < n);
  }
}

void VehicleTrainMove::Update() {
  if (WagonsAtor.size() <= kHead || !WagonsAtor[kHead]) return;
  const float t = WagonsAtor[kHead]->GetCurrentAnimatorStateInfo(0).normalizedTime;
  if (!StopTrain) {
    const std::optional<float> station = StationPoint();
    if (station && t >= *station) {
      // Set before the ramp so that braking starts once. It stays set after the departure, so the
      // train does not stop here again.
      StopTrain = true;
      // Braking time grows with speed, which keeps the deceleration at 0.1 per second: 0.2 takes 2
      // s, 0.4 takes 4 s.
      const float ramp = movespeed / 0.2f * 2;
      Tween::Value(GetGameObject(), movespeed, 0, ramp,
                   VelmorFW::EventDriven::Delegate<void(float)>(Bind<&VehicleTrainMove::OnRampStep>(this)))
          .OnComplete(VelmorFW::EventDriven::Delegate<void()>(Bind<&VehicleTrainMove::OnStopped>(this)));
    }
  }
  if (t > kEnd && !isHiden) {
    // The clip time stays past the end in later frames, so the flag lets this run once. The wagons
    // let go of their mounts before the cars return to the train, and the train itself is hidden
    // 0.5 s later.
    isHiden = true;
    for (const Ref<TrainWagonsBase>& wagon : trainWagonsBases)
      if (wagon) wagon->SetBotDead();
    ResetWagonsParent();
    Tween::DelayedCall(GetGameObject(), 0.5f,
                       VelmorFW::EventDriven::Delegate<void()>(Bind<&VehicleTrainMove::HideTrain>(this)));
  }
}

void VehicleTrainMove::OnRampStep(float value) {
  SetAtorSpeed(value);
  // Volume follows the share of full speed, 0.1 of 0.2 giving half; the test avoids dividing by
  // zero.
  if (audioSource && movespeed > 0) audioSource->SetVolume(value / movespeed);
}

void VehicleTrainMove::OnStopped() {
  // Carving cuts the standing train out of the navigation mesh so that agents path around it;
  // WaitToContinueMove turns it off before the train rolls.
  for (const Ref<NavMeshObstacle>& obstacle : NavObsList)
    if (obstacle) obstacle->SetCarving(true);
  for (const Ref<TrainWagonsBase>& wagon : trainWagonsBases)
    if (wagon) wagon->OnTrainStop();
  StartCoroutine(WaitToContinueMove());
}

Routine VehicleTrainMove::WaitToContinueMove() {
  co_await WaitForSeconds(timeWaitToMove);
  for (const Ref<NavMeshObstacle>& obstacle : NavObsList)
    if (obstacle) obstacle->SetCarving(false);
  // The start takes a fixed 2 s at any speed, unlike the braking.
  Tween::Value(GetGameObject(), 0, movespeed, 2,
               VelmorFW::EventDriven::Delegate<void(float)>(Bind<&VehicleTrainMove::OnRampStep>(this)))
      .OnComplete(VelmorFW::EventDriven::Delegate<void()>(Bind<&VehicleTrainMove::OnStarted>(this)));
}

// Runs when full speed is reached, so the wagons go on fighting during the start. Inactive wagons
// are passed over, as OnTrainStart may start a coroutine.
void VehicleTrainMove::OnStarted() {
  for (const Ref<TrainWagonsBase>& wagon : trainWagonsBases)
    if (wagon && wagon->GetGameObject()->ActiveInHierarchy()) wagon->OnTrainStart();
}

void VehicleTrainMove::HideTrain() {
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}

void VehicleTrainMove::ContinueMove(int obj) {
  // Values below 1 are ignored.
  if (obj < 1) return;
  timeWaitToMove = 0.5f;
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(WaitToContinueMove());
}

// The entry is emptied, not erased, so a loop over the list that is under way stays valid; the
// loops here test each entry for null.
void VehicleTrainMove::OnWagonsBreak(const TrainWagonsBase* trainWagons) {
  for (Ref<TrainWagonsBase>& wagon : trainWagonsBases)
    if (wagon && wagon.Get() == trainWagons) wagon = nullptr;
}

void VehicleTrainMove::OnBotDead(bool) {
  if (LiveBody) LiveBody->SetActive(false);
  if (DieBody) DieBody->SetActive(true);
}

void VehicleTrainEffect::Update() {
  // Passing its own up vector lets the object turn to the target without taking a new upright
  // direction.
  if (Target && myTrans) myTrans->LookAt(Target->Position(), myTrans->Up());
}
