#pragma once
// What completes the pitbull mech beside its mover:
// - MechPitbull_Effect owns its two weak points and its death stages: breaking the laser moves
//   the mover to phase 2 and opens the rocket launcher as the second weak point; breaking that
//   one moves it to phase 3. The dying mech shows its burning wreck, then a last harmless blast
//   turns its body parts to the dead texture;
// - MechAtorController is the animation bridge: it looks the parameter hashes up and receives
//   the clips' events (shots, laser, slide smoke, the strafing shots, the dodge's end, death
//   stages, sounds);
// - Mech_SoundController plays the mech's one-shot and looping sounds (one shared instance).
// Main loop only.
#include <memory>
#include <string>
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

class EnemyHealth;
class MechPitbull_Move;

class MechPitbull_Effect : public AirPlaneEffectBase {
 public:
  // The laser's weak point is known by its object's name; any other break is the launcher's.
  static constexpr const char* kLaserWeakPoint = "LazeColli";
  static constexpr float kWeakPointShare = 0.3f;

  Ref<EnemyHealth> enemyHealth;
  Ref<MechPitbull_Move> moveSc;
  Ref<Collider> rocketColli;
  Ref<class MechAtorController> atorController;
  Ref<Animator> ator;
  Ref<GameObject> bazokaBreak, lazeBreak;
  Ref<GameObject> deadStep;
  Ref<GameObject> bodyObj;
  Ref<Transform> gunBreakParent;
  Ref<GameObject> smokeLeft, smokeRight;
  std::shared_ptr<Texture> liveTexture, deadTexture;
  std::vector<Ref<Renderer>> bodyPartRends;

  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override { OnDead(true); }
  void botDieByRocket() override { OnDead(true); }

  void OnWeakPointBreak(const Ref<Transform>& obj);
  Routine TurnWeakPointOnOff(bool on);
  void ActiveBreakStep();
  void ActiveFinalDeadStep();

 protected:
  void OnDisable() override;

 private:
  void SetBodyTexture(const std::shared_ptr<Texture>& texture);
  static void Detach(const Ref<GameObject>& piece);
  void Reattach(const Ref<GameObject>& piece);
  bool listening_ = false;
};

class MechAtorController : public Component {
 public:
  Ref<Animator> ator;
  Ref<MechPitbull_Move> moveSc;
  Ref<MechPitbull_Effect> effectSc;
  int isMovingHash = 0, EvadeHash = 0, StandHash = 0, StandFireHash = 0, Walk_FireRightHash = 0, Walk_FireLefthash = 0,
      SlideOnStopHash = 0, RunHash = 0, FireLazeHash = 0, DeadHash = 0, FireBazokaHash = 0, WalkLeftHash = 0,
      WalkRightHash = 0;

  void GetHashAtor();
  // Stores the hash of `paramName` only when the controller has that parameter.
  void CheckAndSetParam(int& hashNumber, const std::string& paramName, const std::string& ErrorText);

  void ChangeMovingAnim();
  void ChangeEvadeAnim();
  void ChangeAnimBreak();
  void ChangeFinalDeadStep();
  void SpawnLaze();
  void ChangeDeadAnim();
  void SpawnNormalRocket();
  void RepeatFireOnMoveLeft() { RepeatFireOnMove(Walk_FireLefthash); }
  void RepeatFireOnMoveRight() { RepeatFireOnMove(Walk_FireRightHash); }
  void ChangeFireAnimOnMove();
  void SmokeOnSlideLeft();
  void SmokeOnSlideRight();
  void DisableSupporterPlayer();
  void ResetAnim();
  void StopOnRun();
  void PlayRunSound();
  void PlayDodgeSound();
  void PlayDeadSound();
  void Trigger(int hash) {
    if (ator && hash != 0) ator->SetTrigger(hash);
  }

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;

 private:
  void RepeatFireOnMove(int hash);
  void EndStrafingWalk();
};

class Mech_SoundController : public Component {
 public:
  Ref<AudioSource> audioSource;
  Ref<AudioSource> audioloopSource;
  static inline Ref<Mech_SoundController> instance;

  static void PlaySound(const AudioClipRef& sound, float volume);
  static void PlayLoopSound();
  static void StopSound();
  static void StopLoopSound();
  static void ResetForTests() { instance = {}; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
