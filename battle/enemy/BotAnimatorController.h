#pragma once
// The animator of a soldier that walks and shoots with the shared enemy components: movement and
// attack turned into the moving, crouching and prone flags (every third frame), a stance roll at
// each stop, hit, reload and grenade reactions that hold the agent still while they play, the
// death style told to whoever asks, borrowed controllers while the bot rides, hangs or jumps, and
// the removal of a bot stranded off the mesh. Main loop only.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

class BotNetwork;

// The weapon mount's local pose for each stance: 0 standing, 1 crouching, 2 prone.
class BotPlayerAnimation : public Component {
 public:
  std::vector<Vector3> localPositions;
  std::vector<Vector3> localEulerAngles;
  // The entry at `index`; false when the table has none there.
  bool GetLocalPosition(int index, Vector3& out) const;
  bool GetLocalEulerAngles(int index, Vector3& out) const;
};

class BotAnimatorController : public Component {
 public:
  // How long a reaction holds the agent.
  static constexpr float kWaitHit = 1.4f;
  static constexpr float kWaitCrouch2Idle = 0.25f;
  static constexpr float kWaitProne2Idle = 2.5f;
  // The stranded check: first 15 s after the bot stands free, then every 10 s.
  static constexpr float kFirstMeshCheck = 15;
  static constexpr float kMeshCheckInterval = 10;

  Ref<BotPlayerAnimation> botPlayerAnimation;
  std::shared_ptr<RuntimeAnimatorController> parachuteController;
  std::shared_ptr<RuntimeAnimatorController> hanggliderController;
  std::shared_ptr<RuntimeAnimatorController> jumpController;
  std::shared_ptr<RuntimeAnimatorController> defaultController;
  Ref<Animator> animator;
  Ref<NavMeshAgent> navMeshAgent;
  int WalkAngle = 0, IsHit1 = 0, IsHit2 = 0, IsHit3 = 0, IsDead = 0, IsMoving = 0, IsRunning = 0, IsCrouching = 0,
      IsProneing = 0, StartReload = 0, ThrowGrenade = 0, DeadStyle = 0, standReloadHash = 0;
  bool ShowDebug = false;
  Ref<BotNetwork> bot;
  Vector3 lastPosition;
  Ref<Transform> myTransform;
  bool IsCrouch = false;
  bool IsProne = false;
  bool IsOtherAction = false;
  bool IsAtorBellUHOverride = false;
  float deathStyle = 0;

  bool IsMoveAction() const { return isMoveAction_; }
  void SetIsMoveAction(bool v);
  bool IsCrouchAction() const { return isCrouchAction_; }
  void SetIsCrouchAction(bool v);
  bool IsProneAction() const { return isProneAction_; }
  void SetIsProneAction(bool v);

  void ChangeParachuteController(bool isParachute);
  void ChangeHanggliderController(bool isHangglider);
  void ChangeJumpController(bool isJump);
  void ChangeBoadController(bool isBoad, std::shared_ptr<RuntimeAnimatorController> animatorOverride);
  void ReturnDefaultAnimController();
  void SetIsAtorBellUHOverride(bool value) { IsAtorBellUHOverride = value; }
  void SetCrouch();
  void PlayAnim(const std::string& animName);
  void SetAtorTrigger(const std::string& animName);
  void SetAtorBool(const std::string& animName, bool value);
  Vector3 GetAnimatorPosition() const;
  bool GetOtherAction() const { return IsOtherAction; }
  bool IsBotDead() const;
  bool IsAttacking() const;

  // Rolls the stance preference (nothing for heavy soldiers, flamers and bots without statistics).
  void RandomStance();
  // Holds the agent still for `wait` seconds (a new hold replaces a running one).
  void PauseNavWithMode(float wait);

  // Message handlers.
  void SetRun();
  void SetIsHit1() { PlayHit(IsHit1); }
  void SetIsHit2() { PlayHit(IsHit2); }
  void OnDead(bool v);
  void SetGrenade();
  void SetReload();
  float GetDeathStyle() { return deathStyle; }
  bool ConditionThrowGrenade() { return !IsCrouch && !IsProne; }

  void CheckParent();
  void CheckOnNavMesh();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void PlayHit(int trigger);
  void Install(const std::shared_ptr<RuntimeAnimatorController>& controller);
  void SetLocomotion(bool moving, bool crouching, bool prone);
  void MoveWeaponMount(int index);
  void SetIsDead(bool v, bool setIsDead);
  bool PlayingState(std::string_view name) const;
  Routine PauseNav(float wait);
  Routine DelayedDeath();
  void Subscribe(bool on);

  bool isMoveAction_ = false;
  bool isCrouchAction_ = false;
  bool isProneAction_ = false;
  bool subscribed_ = false;
  int framesThisLife_ = 0;
  // A running hold stopped an agent that was moving.
  bool agentHeld_ = false;
  Coroutine hold_;
};
