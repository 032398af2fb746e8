/*
 * Turns objects toward a target and serves effect events. LootAtTarget's OnEnable puts the handler
 * for its mode into LootAtAction, Update runs that chain and OnDisable empties it. The other
 * components work on their own.
 */
#include "enemies/vehicles/LootAtTarget.h"

#include "battle/flow/PlayerManager.h"
#include "battle/player/CameraManager.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;

void LootAtTarget::OnEnable() {
  myTrans = GetTransform();
  if (lootAtType == LootAtType::LootAtOneTime) {
    LootAtAction.Add(Bind<&LootAtTarget::LootAtUpdateOneTime>(this));
  } else if (lootAtType == LootAtType::LootAtOnUpdate) {
    LootAtAction.Add(Bind<&LootAtTarget::LootAtUpdate>(this));
  }
}

void LootAtTarget::Update() {
  if (!LootAtAction.Empty()) LootAtAction.Invoke();
}

// While no target is set, a call only fetches the player and the handler stays in the chain, so
// the turn comes on a later frame. Clearing the chain after the turn makes it happen once per
// enable.
void LootAtTarget::LootAtUpdateOneTime() {
  if (!target) {
    target = PlayerManager::myPlayer;
    return;
  }
  myTrans->LookAt(*target);
  LootAtAction.Clear();
}

void LootAtTarget::LootAtUpdate() {
  if (!target) {
    target = PlayerManager::myPlayer;
    return;
  }
  myTrans->LookAt(*target);
}

void LootAtObj::Update() {
  // Passing its own up vector keeps the object's present tilt as the reference for the turn.
  if (lootAtTarget && myTrans) myTrans->LookAt(*lootAtTarget, myTrans->Up());
}

void ParticleSpeed::Start() {
  if (audioSource && SoundManager::Instance && SoundManager::Instance->soundBulletLineMaster)
    audioSource->SetOutputAudioMixerGroup(SoundManager::Instance->soundBulletLineMaster);
}

void ParticleSpeed::ParticleSpeedEvent(float newSpeed) {
  speed = newSpeed;
  for (const Ref<ParticleSystem>& p : ps)
    if (p) p->Main().SetSimulationSpeed(newSpeed);
}

void ParticleSpeed::AudioClipEvent(int audioIndex) {
  if (!audioSource || audioIndex < 0 || audioIndex >= static_cast<int>(audioClip.size())) return;
  if (audioClip[audioIndex]) audioSource->PlayOneShot(audioClip[audioIndex]);
}

void ParticleSpeed::HitTarget() {
  if (Ref<CameraManager> camera = CameraManager::Instance()) camera->HitTarget = true;
}
