#pragma once
// The transport mech: a walking carrier. It walks to its house's attack point, kneels and, either
// at once or after swinging its upper body round to the side of the player, opens its side doors
// and lets its troops out through the troop spawner beside it; then it closes up, stands, walks to
// one of its house's hide positions and leaves the battle there without a kill. It fires no
// weapon, and an electric hit does not stop it. It walks forward only while its next corner lies
// within its corner angle, turning on the spot otherwise; a walk ends only at its last corner,
// however long a slow mech takes to get there. Main loop only.
#include <memory>
#include <vector>

#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/VehicleMovementBase.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"

class Mech_Transport_Move : public VehicleMovementBase {
 public:
  // The share of stops at which the doors open at once, without the body swing.
  static constexpr float kOpenAtOnce = 0.2f;
  static constexpr float kDoorAngle = 100, kDoorTime = 1.5f;
  static constexpr float kBodyTurnSpeed = 50, kBodyTurnDone = 3, kBodySwing = 130, kBodySwingTime = 5;
  static constexpr float kSideDistance = 10, kTurningAnimSpeed = 0.75f;

  Ref<Animator> ator;
  Ref<SpawmBotBase> spawmSc;
  std::vector<Ref<GameObject>> DoorL, DoorR;
  Ref<GameObject> NavObs;
  Ref<Transform> Mech_Body;
  Ref<Renderer> meshRenderer, meshRendererDOOL_L, meshRendererDOOL_R;
  float cornerAngle = 20;
  float speedMech = 1.5f;

  bool SpawnedBot = false;
  Vector3 RotaPos;
  float timeRotaBody = 0;
  int LoopWalkHash = 0, UpEndHash = 0, UpStartHash = 0;

  void InitVehical() override;
  Ref<Vector3D> FirstDestination() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void OnDead(bool isDead) override;

  void RotaDoor(bool isOpen);
  void RotaBody();
  void OnspawnDone();
  void DelayRotate();
  void CountinuedMove();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  Routine UnloadAfterDoors();
  void OnBodySwung();
  void SetColourVariant();
  void SetAnimSpeed(float speed) {
    if (ator) ator->SetSpeed(speed);
  }
  void Trigger(int hash) {
    if (ator) ator->SetTrigger(hash);
  }
};

// The mech's death: the mover stops, the wreck explodes at the body and the damage smoke goes off.
// Nothing stops the mech otherwise, not even an electric hit.
class Mech_Transport_Effect : public CarEffectBase {
 public:
  Ref<Mech_Transport_Move> moveScript;

  void botDieByGun() override;
  void botDieByRocket() override { botDieByGun(); }
  void MoveScriptDead(bool) override {}
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};

// A sound the mech's animation plays through its events.
class Mech_Transport_Sound : public Component {
 public:
  Ref<AudioSource> audioSource;
  void PlaySound() {
    if (audioSource) audioSource->Play();
  }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
};
