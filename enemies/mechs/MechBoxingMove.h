#pragma once
// The boxing mech: a walking boss dropped from the air onto its attack point. Once landed and
// shown off it repeats a cycle: walk to a destination of its house, slide the last stretch while
// it turns to the player, then attack with the weapon of its health band (the rotating gun above
// 70 %, rocket punches down to 30 %, the flying barrage below), swapping the arm weapon first when
// the band changed. Its shields grow with the lower bands. The effect component interrupts the
// cycle once for the repair. MechBoxingAtorEvents is the bridge from the clips' events to the
// mover and drives the arms' own small animators. Main loop only.
#include <string>
#include <vector>

#include "enemies/infantry/HumanMoveBase.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "framework/TED_VoidMessage.h"

class MechBoxingAtorEvents : public Component {
 public:
  enum class MechBoxingAnimEvents : int {
    PerformancesDone = 0,
    SpawmStraightRocketR = 1,
    SpawmCurveRocketR = 2,
    SpawmRocketOnFly = 3,
    SpawmBigRocket = 4,
    StartGunAttack = 5,
    ReadyNewAction = 6,
    StartPerformances = 7,
    SpawmStraightRocketL = 8,
    SpawmCurveRocketL = 9,
  };

  Ref<Animator> atorPunchR, atorPunchL, atorGunR, atorGunL, atorRocketR, atorRocketL, atorBigRocketR, atorBigRocketL;
  Ref<AudioSource> audioSource;
  VelmorFW::EventDriven::TED_VoidMessage<MechBoxingAnimEvents> AtorEvents;

  void AtorEvent(int boxingAnimEvents);
  void ChangePunch(int isStart);
  void ChangeGun(int isStart);
  void ChangeRocket(int isStart);
  void ChangeBigRocket(int isStart);
  void PlayClip(const AudioClipRef& clip);
  void FireGun(bool isFire);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  void ShowPunchArms();
  static void PlayPair(const Ref<Animator>& r, const Ref<Animator>& l, const char* state, bool atEnd);
};

class MechBoxingMove : public HumanMoveBase {
 public:
  using MechBoxingAnimEvents = MechBoxingAtorEvents::MechBoxingAnimEvents;
  enum class BotAction : int {
    DropOnStart = 0,
    Recover = 1,
    PunchFireRocket = 2,
    AttackGun = 3,
    AttackFly = 4,
    ChangeToGunAndAttack = 5,
    ChangeToRocket = 6,
    ChangeToBigRocketAndAttack = 7,
    ToDesPostion = 8,
  };
  enum class CurrentRocketType : int { Punch = 0, Gun = 1, Rocket = 2, BigRocket = 3 };
  struct SoundValue {
    std::string title;
    AudioClipRef clip;
  };

  // Health fractions of the bands, the hip height above which a death counts as in the air, and
  // the slide's facing distance as a share of distanStartSlide.
  static constexpr float kGunBand = 0.7f, kBigRocketBand = 0.3f, kHipInAir = 2.5f, kSlideFacing = 0.4f;

  Ref<GameObject> weakPointMask;
  Ref<Transform> StraightRocketPosR, StraightRocketPosL, CuverRocketPosR, CuverRocketPosL;
  Ref<GameObject> rocketEffectDauLongR, rocketEffectDauLongL;
  std::vector<Ref<Transform>> flyRocketPos;
  Ref<GameObject> straightRocketSource, CuverRocketSource, FlyRocketSource, BigrocketSource;
  Ref<GameObject> EnergyShield, VortexShield;
  Ref<MechBoxingAtorEvents> mechBoxingAtorEvents;
  Ref<GameObject> MoveBody, DeadFlyBody, DeadOnLandBody, BreakPartBody;
  Ref<Transform> HipTrans;
  std::vector<Ref<ParticleSystem>> driftSmove;
  std::vector<Ref<GameObject>> GunMuzzle;
  Ref<GameObject> ExplosionSource;
  float gunAttackTime = 4;
  float makeDamageTime = 4;
  std::vector<SoundValue> soundValues;

  int DropDoneHash = 0, RecoverTimeHash = 0, PunchFireRocketHash = 0, GunAttackHash = 0, FlyAttackHash = 0,
      StartSlideHash = 0, ChangeToGunHash = 0, ChangeToRocketHash = 0, ChangeToBigRocketHash = 0, StopGunAttackHash = 0,
      IsMoveingHash = 0, EndSlideHash = 0;
  bool slideTime = false;
  bool OnAction = false;
  CurrentRocketType currentRocketType = CurrentRocketType::Punch;
  BotAction lastAction = BotAction::DropOnStart;
  float lastDistance = 0;
  Vector3 movement;
  float distanStartSlide = 22.5f;

  void Init() override;
  void GetHashAtor() override;
  void SetBotMove(const Ref<Vector3D>& inputDestination) override;
  void BotMoveAction() override;
  void OnStopMove() override;
  void OnDead(bool isDead) override;

  void StartDropDone();
  void SetRevover();
  void OnListenerAtorEvent(MechBoxingAnimEvents eventType);
  void SetBotMoveAdd();
  void StopAllAction();
  void RotaToTargetAndAttack();
  // The health fraction of the hub, 1 without statistics.
  float HealthFraction() const;

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ChooseAttack();
  void SpawmStraightRocket(const Ref<Transform>& at, const Ref<GameObject>& flash);
  void SpawmCurveRocket(const Ref<Transform>& at, const Ref<GameObject>& flash);
  void SpawmRocketOnFly();
  Routine GunAttack();
  void HideGunMuzzles();
  void SlideDust(bool on);
  void ShowWeakPoint(bool shown);
  void HideWeakPoint() { ShowWeakPoint(false); }
  void ClearOnAction() { OnAction = false; }
  void DelayedWalk();
  void ExplodeWreck();
  void TurnToPlayerOnRecover();
  Vector3 PlayerAtOwnHeight() const;
  void Trigger(int hash) { SetAnimTrigger(hash); }
  void SetBool(int hash, bool v) {
    if (ator) ator->SetBool(hash, v);
  }
  bool atorListening_ = false;
  bool deadListening_ = false;
};
