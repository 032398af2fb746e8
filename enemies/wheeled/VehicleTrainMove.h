#pragma once
// The train: one enemy whose cars (up to nine wagons and the locomotive) run the map's rail clip at
// one playback speed, each from its own place along the clip, so they keep their spacing. It
// stops once at the station point its wagon count gives, ramping the speed to zero while its
// obstacles cut the train out of the mesh, lets its wagons act, waits, ramps up again and runs on
// to the end of the clip, where its wagons and then the train leave the battle hidden, not
// killed. A new round from the second on sends a standing train off within 0.5 s. Every wagon is
// an enemy of its own with a TrainWagonsBase kind, spawned by the train under its car's mount.
// Main loop only.
#include <array>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshObstacle.h"

class VehicleTrainMove;

// What every wagon kind shares: its hub, the train that spawned it, and the player as its target
// 0.1 s after it is enabled. A wagon acts only between the train's OnTrainStop and OnTrainStart.
class TrainWagonsBase : public Component {
 public:
  Ref<BotNetwork> botNet;
  Ref<VehicleTrainMove> vehicleTrainMove;
  Ref<Transform> myTrans;
  Ref<Transform> target;

  virtual void OnTrainStop() {}
  virtual void OnTrainStart() {}
  virtual void InitValue() {}
  // A broken wagon is reported to its train (kinds that keep their place in the train do not).
  virtual void OnBotDead(bool isDead);
  Routine InitBot();
  void SetVehicleTrainMove(const Ref<VehicleTrainMove>& train) { vehicleTrainMove = train; }
  // Off its mount and out of the battle without a kill.
  void HidenBot();
  void SetBotDead();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class VehicleTrainMove : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  enum class SceneMap : int { Scene6 = 0, Scene7 = 1 };
  static constexpr int kWagons = 9;
  static constexpr int kHead = 9;  // the locomotive's car
  // The station point on the locomotive's clip by the number of wagons.
  static constexpr std::array<float, kWagons> timeStop{0.525f,  0.535f,   0.545f,  0.54855f, 0.5555f,
                                                       0.5555f, 0.56355f, 0.5655f, 0.5755f};
  static constexpr float kEnd = 0.98f;

  // ---- template
  Ref<BotNetwork> botNet;
  Ref<GameObject> LiveBody, DieBody;
  std::vector<Ref<Animator>> WagonsAtor;
  std::vector<Ref<Transform>> WagonsParent;
  std::vector<Ref<NavMeshObstacle>> NavObsList;
  Ref<AudioSource> audioSource;
  bool isMoveFlowing = true;
  bool isMoveOnFirstLande = true;

  // ---- state
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  List<Ref<CarryAttribute>> carryAttributes;
  std::vector<Ref<TrainWagonsBase>> trainWagonsBases;
  Ref<Transform> myTrans;
  float timeWaitToMove = 20;
  float distanceValue = 0.0103f;
  float distanceFirstWagons = 0.00285f;
  SceneMap sceneMap = SceneMap::Scene6;
  float addTimeStop = 0;
  bool isHiden = false;
  float movespeed = 0.2f;
  int animStringHash = 0;
  int SceneMoveHash = 0;
  float addStopValue = 0;
  bool StopTrain = true;

  Routine InitBot();
  void ResetWagonsParent();
  void SetAnimPlayAnim(float Speed);
  void SetAtorSpeed(float inputSpeed);
  void SpawmBot();
  void ContinueMove(int obj);
  Routine WaitToContinueMove();
  void OnWagonsBreak(const TrainWagonsBase* trainWagons);
  void OnBotDead(bool isDead);
  // The locomotive's clip point at which the train starts stopping for its wagon count; none when
  // the count has no station (no wagons, or more than nine).
  std::optional<float> StationPoint() const;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void OnRampStep(float value);
  void OnStopped();
  void OnStarted();
  void HideTrain();
  bool listening_ = false;
};

// Keeps a part of the train (a light, a gun) turned at its target every frame.
class VehicleTrainEffect : public Component {
 public:
  Ref<Transform> Target;
  Ref<Transform> myTrans;

 protected:
  void OnEnable() override { myTrans = GetTransform(); }
  void Update() override;
};
