/*
 * Turns an enemy's battle events into voice lines under two limits. isVoice, drawn at each enable,
 * decides whether this enemy makes move and fire calls at all; the voice manager's condition,
 * asked in PlayOneShot, keeps lines from overlapping across the battle. The suicide warning
 * ignores the first limit, and the death cry ignores both.
 */
#include "battle/enemy/EnemyVoice.h"

#include <memory>

#include "base/Random.h"
#include "battle/flow/BattleRandom.h"
#include "framework/VoiceManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
Random& VoiceRandom() { return BattleRandom::Sounds(); }
}  // namespace

void EnemyVoice::OnEnable() {
  SocketO_IsDead.Register(Bind<&EnemyVoice::OnDead>(this));
  SocketO_StartMove.Register(Bind<&EnemyVoice::OnStartMove>(this));
  SocketO_StartActtack.Register(Bind<&EnemyVoice::OnStartActtack>(this));
  SocketO_GetHalfDistance.Register(Bind<&EnemyVoice::OnGetHalfDistance>(this));
  SocketO_NearTurret.Register(Bind<&EnemyVoice::OnNearTurret>(this));
  // A draw of 0 to 10 makes this enemy a speaker for the life that starts here.
  isVoice = VoiceRandom().Range(0, 100) < 11;
  if (Ref<VoiceManager> voices = VoiceManager::Instance())
    voices->SocketO_ConditionPlayVoice.AddListener(Bind<&EnemyVoice::ConditionPlayVoice>(this));
}

void EnemyVoice::OnDisable() {
  SocketO_IsDead.UnRegister();
  SocketO_StartActtack.UnRegister();
  SocketO_GetHalfDistance.UnRegister();
  SocketO_NearTurret.UnRegister();
  isDead = false;
  isVoice = false;
  isVoiceAttack = false;
  isVoiceMove = false;
  if (Ref<VoiceManager> voices = VoiceManager::Instance())
    voices->SocketO_ConditionPlayVoice.RemoveListener(Bind<&EnemyVoice::ConditionPlayVoice>(this));
}

// The move call stays registered across lives (the first move of a reused enemy may come before
// its enable); it goes with the component.
void EnemyVoice::OnDestroy() { SocketO_StartMove.UnRegister(); }

bool EnemyVoice::IsValidateAudio() const {
  // This is also the answer given to other voices through ConditionPlayVoice, so a missing or
  // disabled source counts as busy for them too.
  return IsActiveAndEnabled() && audioSource && !audioSource->IsPlaying() && audioSource->IsActiveAndEnabled();
}

void EnemyVoice::PlayOneShot(const AudioClipRef& clip) {
  if (!clip) return;
  Ref<VoiceManager> voices = VoiceManager::Instance();
  if (voices && !voices->SocketO_ConditionPlayVoice.IsCan()) return;
  if (audioSource) audioSource->PlayOneShot(clip);
}

void EnemyVoice::OnStartMove() {
  if (isVoiceMove || !isVoice) return;
  // The flag is set before the clip is tried, so a call refused because another enemy is speaking
  // is not made up later.
  isVoiceMove = true;
  if (Ref<VoiceManager> voices = VoiceManager::Instance()) PlayOneShot(voices->GetCallTeamMove());
}

void EnemyVoice::OnStartActtack() {
  if (isVoiceAttack || !isVoice) return;
  isVoiceAttack = true;
  if (IsActiveAndEnabled()) StartCoroutine(AttackCalls());
}

Routine EnemyVoice::AttackCalls() {
  // A refused clip is followed by another try 3 s later. The loop ends for this life when death
  // clears isVoice or when the own source is still playing at the check, as with a 4 s clip.
  while (IsValidateAudio() && isVoice) {
    if (Ref<VoiceManager> voices = VoiceManager::Instance()) PlayOneShot(voices->GetCallTeamFire());
    co_await for3Seconds;
  }
}

void EnemyVoice::OnGetHalfDistance() {
  if (!IsValidateAudio() || !isVoice || isDead) return;
  if (Ref<VoiceManager> voices = VoiceManager::Instance()) PlayOneShot(voices->GetCallTeamMove());
}

void EnemyVoice::OnNearTurret() {
  if (!IsValidateAudio() || isDead) return;
  if (Ref<VoiceManager> voices = VoiceManager::Instance()) PlayOneShot(voices->GetSuicide());
}

void EnemyVoice::OnDead(bool dead) {
  isDead = dead;
  // Ends the fire calls at their next check.
  if (dead) isVoice = false;
  if (isSuicideAttack) {
    if (IsActiveAndEnabled() && audioSource) audioSource->Stop();
    return;
  }
  if (!dead || !IsValidateAudio() || VoiceRandom().Range(0, 2) != 0) return;
  // A cry needs only the dying enemy's own source to be idle.
  if (Ref<VoiceManager> voices = VoiceManager::Instance())
    if (AudioClipRef cry = voices->GetSoundDead()) audioSource->PlayOneShot(cry);
}
