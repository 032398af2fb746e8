#pragma once
// What an enemy shouts and when: about one enemy in nine speaks (drawn at each enable); a move
// call when it sets off and at half distance, fire calls every 3 s while it attacks, a suicide
// attacker's warning near the player, and a cry at death. The whole battle hears at most one enemy
// line at a time: every enabled voice answers the voice manager's condition. Main loop only.
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "framework/TED_CallMessage.h"

class EnemyVoice : public Component {
 public:
  bool isVoice = false;
  bool isVoiceAttack = false;
  bool isVoiceMove = false;
  bool isSuicideAttack = false;
  Ref<AudioSource> audioSource;
  VelmorFW::EventDriven::TED_CallMessage<bool> SocketO_IsDead;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_StartMove;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_StartActtack;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_GetHalfDistance;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_NearTurret;
  WaitForSeconds for3Seconds{3};
  bool isDead = false;

  void SetVoice(bool v) { isVoice = v; }
  bool HaveVoice() const { return isVoice; }
  // Ready to speak: enabled, with an own source that is idle and enabled.
  bool IsValidateAudio() const;
  bool ConditionPlayVoice() { return IsValidateAudio(); }
  // Plays the clip when no enabled enemy voice of the battle is busy.
  void PlayOneShot(const AudioClipRef& clip);

  void OnDead(bool dead);
  void OnStartMove();
  void OnStartActtack();
  void OnGetHalfDistance();
  void OnNearTurret();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine AttackCalls();
};
