#pragma once
// What completes the spider boss beside its mover:
// - Boss_SpiderEffect turns its health into phases (2 at 75 %, 3 at 25 %), opens its weak points
//   one group after another (the turret gun, then the two leg guns, then the bazooka), throws off
//   and mounts the broken-leg pieces and plays the death;
// - SpiderAnimController is the animation bridge: it looks the trigger hashes up and receives the
//   clips' events (jump, landing, attack start, dodge end, sounds, leg dust);
// - Spider_Sound_Controller plays the spider's one-shot and looping sounds (one shared instance);
// - SpiderLeftLeg starts a leg bot's own animation;
// - SpiderEvadeRocket dodges the player's rockets: the aim point moves off the rocket's path for
//   2.2 s while the mover turns to the player and plays its dodge.
// Main loop only.
#include <vector>

#include "battle/projectile/CounterMeasures.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"

class Boss_SpiderMove;
class EnemyHealth;

class Boss_SpiderEffect : public AirPlaneEffectBase {
 public:
  enum WeakPoint { kGunLeft = 0, kGunRight = 1, kTurret = 2, kBazooka = 3 };
  enum LegPiece { kLeftPiece = 0, kRightPiece = 3 };

  Ref<EnemyHealth> enemyHealth;
  Ref<Boss_SpiderMove> moveSc;
  std::vector<Ref<Collider>> weakPointColli;
  Ref<Transform> deadStepParent;
  float phase2Health = 0;
  float phase3Health = 0;
  bool isBzkWPActive = false;

  void CheckHp() override;
  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override { OnDead(true); }
  void botDieByRocket() override { OnDead(true); }
  void BreakLeftLeg();
  void BreakRightLeg();
  void OnWeakPointBreak(const Ref<Transform>& obj);
  // Whether weak point `index`'s collider object is shown.
  bool WeakPointShown(int index) const;

 protected:
  void OnDisable() override;

 private:
  Routine TurnGunWPOnOff(bool on);
  Routine TurnBazokaWPOnOff(bool on);
  void BreakLeg(int piece);
  Routine MountLegPiece(int piece);
  void BreakIfShown(int index);
  Ref<GameObject> WeakPointObject(int index) const;
  bool listening_ = false;
};

class SpiderAnimController : public Component {
 public:
  Ref<Animator> ator;
  Ref<Boss_SpiderMove> moveSc;
  Ref<Boss_SpiderEffect> effectSc;
  int WalkHash = 0, StopWalkHash = 0, JumpStartHash = 0, BreakLeftHash = 0, BreakRightHash = 0, EvadeHash = 0,
      IdleNormalHash = 0, DanceHash = 0;

  void OnJump();
  void LandingSoundOn();
  void JumpSoundOn();
  void AttackPhase();
  void OnEvadeDone();
  void EvadingSoundOn();
  void TauntSoundOn();
  void BreakLegSoundOn();
  void MoveSoundLeftOn();
  void MoveSoundRightOn();
  void TurnLeftEffectLeg();
  void TurnRightEffectLeg();
  void TurnBackEffectLeg();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  void OneShot(const AudioClipRef& clip);
};

class Spider_Sound_Controller : public Component {
 public:
  Ref<AudioSource> audioSource;
  Ref<AudioSource> audioloopSource;
  static inline Ref<Spider_Sound_Controller> instance;

  static void PlaySound(const AudioClipRef& sound, float volume);
  static void PlayLoopSound(const AudioClipRef& loopSound, float volume);
  static void StopSound();
  static void StopLoopSound();
  static void ResetForTests() { instance = {}; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class SpiderLeftLeg : public Component {
 public:
  Ref<Animation> anim;
  Ref<GameObject> effectLeg;

 protected:
  void Start() override;
};

class SpiderEvadeRocket : public EvadeRocketBase {
 public:
  static constexpr float kDodgeTime = 2.2f;
  Ref<Boss_SpiderMove> moveSc;
  Vector3 newLegalPos;

  void EvadeAction() override;

 private:
  Routine Dodge();
};
