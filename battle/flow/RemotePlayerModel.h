#pragma once
// What makes an avatar look like another player: an animator fed by its own movement and by hit,
// death, down, crouch and weapon messages, shown only once it has done something (or 5 s after
// its creation or last hit), and a muzzle flash that turns at random and hides itself. Main loop
// only.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Controller.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"

class RemotePlayerAnimator : public Component {
 public:
  // Hits closer together than this play the second reaction.
  static constexpr float kSecondHitWithin = 0.5f;
  static constexpr float kHitShownFor = 1;
  static constexpr float kFirstShowAfter = 5;
  static constexpr float kVanishAfterDeath = 5;
  // Vertical aims above this read as below the horizon.
  static constexpr float kAimWrapAbove = 70;
  enum class WeaponClass { None = 0, Primary = 1, Secondary = 2, Tertiary = 3 };

  std::shared_ptr<AnimatorOverrideController> primaryController;
  std::shared_ptr<RuntimeAnimatorController> tertiaryController;
  Ref<GameObject> uiRemotePlayerInfo;
  Ref<::Animator> animator;
  bool IsShow = false;
  Vector3 lastPosition;
  bool isDead = false;
  bool isShow = false;
  int WalkAngle = Animator::StringToHash("WalkAngle"), IsHit1 = Animator::StringToHash("IsHit1"),
      IsHit2 = Animator::StringToHash("IsHit2"), IsDead = Animator::StringToHash("IsDead"),
      VerAimAngle = Animator::StringToHash("VerAimAngle"), Fire = Animator::StringToHash("Fire"),
      StartReload = Animator::StringToHash("StartReload"), IsMoving = Animator::StringToHash("IsMoving"),
      IsCrouching = Animator::StringToHash("IsCrouching"), IsDBNO = Animator::StringToHash("IsDBNO");
  VelmorFW::EventDriven::TED_ReturnMessage<float> SocketI_AimVertical;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_TakeDamage;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_Dead;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_DBNO;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_CrouchToggle;
  VelmorFW::EventDriven::TED_CallMessage<int, int> SocketO_ChangeController;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_InitWeaponSuccess;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_RemoteFire;
  float timeTakeDamage = 0;

  // The avatar's renderers, colliders and lens flares, looked up again while a list is empty.
  const std::vector<Ref<Renderer>>& AllRenderers();
  const std::vector<Ref<Collider>>& AllColliders();
  const std::vector<Ref<LensFlare>>& Lens();

  void TakeDamage();
  void OnPlayerDead(bool dead);
  void OnPlayerDBNO(bool down);
  void CrouchToggle(bool crouching);
  void ChangeController(int currentId, int newId);
  // Whether moving from currentId to newId changes the weapon class; the class of newId.
  static bool IsChangeController(int currentId, int newId, WeaponClass& controllerType);
  void OnInitWeaponSuccess();
  void OnRemoteFire() { ShowRemote(); }
  void ShowRemote();
  // Switches the avatar's renderers, colliders and lens flares; a stale list is logged and
  // looked up again next time.
  void OnShow(bool show);
  void UpdateAnimation();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateAnimation(); }

 private:
  Routine PlayDead(bool dead);
  Coroutine death_;
  std::vector<Ref<Renderer>> allRenderers;
  std::vector<Ref<Collider>> allColliders;
  std::vector<Ref<LensFlare>> lens;
};

// A muzzle flash shown at each shot, turned a random whole number of degrees about its forward
// axis, and hidden 0.1 s later.
class RemoteMuzzleFlash : public Component {
 public:
  Ref<Transform> m_Transform;
  WaitForSeconds waitToHide{0.1f};

  void ShootInternal();

 protected:
  void Awake() override;

 private:
  Routine ShowAndHideMuzzle();
};
