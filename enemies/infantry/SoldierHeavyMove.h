#pragma once
// The heavy soldier: a gun and a rocket pack. He walks his house's destinations; once the player
// comes within gun range his upper body and gun track the player while his legs follow the path
// (his walking blend follows the angle between the two, and he slows to 0.4 sideways or backwards),
// and the swaying gun hits as it passes the aim line, at most every 0.3 s. At every stop he
// launches a salvo: each launch event of the animation sends one rocket, an enemy of its own, on a
// curve to a point near the player. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Render.h"

class BotSounds;

// The launch animation's events, forwarded to whoever listens.
class SoldierHeavyAtorEvent : public Component {
 public:
  ActionChain LaunchRocketAction;
  ActionChain LaunchDoneAction;
  ActionChain StartLaunchAction;

  void LaunchRocket() { LaunchRocketAction.Invoke(); }
  void StartLaunch() { StartLaunchAction.Invoke(); }
  void LaunchDone() { LaunchDoneAction.Invoke(); }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
};

// The heavy soldiers' death look, driven by their death animation's events: the death effects
// shown, a harmless blast and the dead texture, and the loose weapon dropped to the ground. The
// movers reset it at every enable; a disable puts the weapon back in the hands.
class SuperSoldat_DeadEffect : public Component {
 public:
  static constexpr float kDropSearch = 50;
  static constexpr float kDropTime = 0.4f;

  std::vector<Ref<GameObject>> deadSteps;
  Ref<GameObject> center;
  Ref<Transform> explosionPos;
  Ref<GameObject> explosionEffect;
  std::shared_ptr<Texture> dieTexture;
  std::shared_ptr<Texture> liveTexture;
  std::vector<Ref<Renderer>> bodyRend;
  Ref<Transform> weaponParent;
  Ref<Transform> weaponFake;
  float landPosOffset = 0;
  NavMeshHit landHit;

  void ResetParam();
  void DeadStep2_On();
  void FinalStep();
  void DropWeaponOnDead();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnDisable() override { ResetWeapon(); }

 private:
  void ResetWeapon();
  void SetBodyTexture(const std::shared_ptr<Texture>& texture);
};

class SoldierHeavyMove : public HumanMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<Transform> gunRota;
  Ref<Transform> gunSwing;
  Ref<GameObject> muzzle;
  Ref<SoldierHeavyAtorEvent> atorEvent;
  std::vector<Ref<Transform>> rocketStartPos;
  AnimationCurve SwingGunY;
  AnimationCurve SwingGunX;
  std::shared_ptr<RuntimeAnimatorController> animatorcontroller;
  float attackDis = 50;
  float rocketLanchDelayTime = 0.3f;
  float gunDamageDelay = 0.3f;
  Vector2 rocketLandRadious{3, 5};
  Ref<SuperSoldat_DeadEffect> deadEffect;
  // The soldier's sounds: entry 1 plays at every launch.
  Ref<BotSounds> botSounds;
  // Where the top of a rocket's curve lies between the launch and the landing, as a share of the
  // distance.
  float rocketCurveMiddle = 0.5f;
  bool damageGunDelay = false;
  std::vector<Ref<BotSpawnConfig>> ListRocketcarry;
  int frontBackHash = 0, leftRightHash = 0, lanchRocket2SpeedHash = 0, lanchRocket3SpeedHash = 0,
      numberOfRocketHash = 0, startLanchRocketHash = 0, IsDeadHash = 0;
  std::vector<Ref<CarryAttribute>> carryAttributes;
  float countTime = 0;
  float blendMoveValue = 0;
  int rocketStartPosIndex = 0;

  void GetHashAtor() override;
  void CheckParent() override;
  void OnStopMove() override { StartLanchRocket(); }
  void OnDead(bool isDead) override;

  void CheckDistanceToTarget();
  // The gun attack and the walking blend, each a per-frame action.
  void RotaToTarget();
  void GetMoveDir();
  void StartLanchRocket();
  void FireRocket();
  virtual void LaunchRocketDone();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  // The rockets of the statistics' carry list, one a launch.
  void TakeRocketList();
  // The gun attack stops for a salvo.
  void StopGunAttack();
  // The salvo's size and launch pace on the animator.
  void SetSalvo();
  void ShowMuzzle(bool on) {
    if (muzzle) muzzle->SetActive(on);
  }

 private:
  Routine MakePlayerDamage();
  Routine EnableMuzzle(float time);
};

// The heavy soldier's effect: the death looks of its base, no damage stages, no self-destruction.
class SoldierHeavyEffect : public AirPlaneEffectBase {
 public:
  Ref<SoldierHeavyMove> soldierHeavy;

  void CheckHp() override {}
  void CheckInput() override;
  void InitiBot() override {}
  void botDieByGun() override {}
  void botDieByRocket() override {}
};
