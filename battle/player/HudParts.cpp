/*
 * Ties screen and scene parts to messages published elsewhere. The lamp follows the local player:
 * each spawn drops the link to the previous rig's fire assist and makes one to the new rig's,
 * whose messages pass through the lamp's own SocketO_FireAssist to OnFireAssist. The audio part
 * routes its sources once on waking and, while enabled, switches them by two messages of the
 * camera hub.
 */
#include "battle/player/HudParts.h"

#include "battle/flow/PlayerManager.h"
#include "battle/player/CameraManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerAim.h"
#include "engine/audio/Audio.h"
#include "framework/SoundManager.h"

using VelmorFW::EventDriven::Bind;

void UIFireAssist::Start() {
  SocketO_FireAssist.Register(Bind<&UIFireAssist::OnFireAssist>(this));
  if (Ref<PlayerManager> players = FindObjectOfType<PlayerManager>(true)) {
    players->SocketO_LocalSpawn.AddListener(Bind<&UIFireAssist::OnLocalPlayerSpawn>(this));
    spawnLinked_ = true;
  }
  // A player that spawned before this listener was added is linked directly, as its spawn message
  // has already gone by.
  if (Ref<LocalPlayer> rig = PlayerManager::_localPlayer) OnLocalPlayerSpawn(rig->GetTransform());
}

void UIFireAssist::OnDestroy() {
  LinkRig(false);
  if (spawnLinked_)
    if (Ref<PlayerManager> players = FindObjectOfType<PlayerManager>(true))
      players->SocketO_LocalSpawn.RemoveListener(Bind<&UIFireAssist::OnLocalPlayerSpawn>(this));
  SocketO_FireAssist.UnRegister();
}

void UIFireAssist::OnLocalPlayerSpawn(Ref<Transform> player) {
  LinkRig(false);
  Ref<LocalPlayer> rig = player ? player->GetGameObject()->GetComponent<LocalPlayer>() : nullptr;
  // Without a rig assist_ stays empty, and the LinkRig call below does nothing.
  assist_ = rig ? rig->FireAssist : nullptr;
  LinkRig(true);
}

void UIFireAssist::LinkRig(bool on) {
  if (!assist_) return;
  if (on) {
    assist_->SocketO_FireAssist.AddListener(Bind<&Call<bool>::Call>(&SocketO_FireAssist));
    return;
  }
  assist_->SocketO_FireAssist.RemoveListener(Bind<&Call<bool>::Call>(&SocketO_FireAssist));
  // Emptied together with the link, so a repeated unlink returns at the top.
  assist_ = nullptr;
}

void UIFireAssist::OnFireAssist(bool active) {
  if (myImage) myImage->color = active ? Color::Red() : Color::White();
}

void HandleAudioSourceOutput::GetAudioSources() {
  audioSources = GetGameObject()->GetComponentsInChildren<AudioSource>(true);
}

void HandleAudioSourceOutput::Awake() {
  Ref<SoundManager> sound = SoundManager::Instance;
  // With any of these missing, the sources keep the output they had.
  if (audioSources.empty() || !sound || !sound->soundMixerMaster) return;
  for (const Ref<AudioSource>& source : audioSources)
    if (source) source->SetOutputAudioMixerGroup(sound->soundMixerMaster);
}

void HandleAudioSourceOutput::OnEnable() {
  Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras) return;
  // The listeners added below hear only later changes, so the present mute state is applied first.
  OnActionCameraEnable(cameras->IsMuteBotSound);
  cameras->SocketO_EnableBothCam.AddListener(Bind<&HandleAudioSourceOutput::OnActionCameraEnable>(this));
  cameras->SocketO_MuteBotSound.AddListener(Bind<&HandleAudioSourceOutput::OnActionCameraEnable>(this));
  listening_ = true;
}

void HandleAudioSourceOutput::OnDisable() {
  if (!listening_) return;
  // The sources stay as the last message left them; the next OnEnable sets them anew if there is a
  // hub.
  listening_ = false;
  Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras) return;
  cameras->SocketO_EnableBothCam.RemoveListener(Bind<&HandleAudioSourceOutput::OnActionCameraEnable>(this));
  cameras->SocketO_MuteBotSound.RemoveListener(Bind<&HandleAudioSourceOutput::OnActionCameraEnable>(this));
}

// Serves both messages, and the flag is inverted: true turns the sources off.
void HandleAudioSourceOutput::OnActionCameraEnable(bool isEnable) {
  for (const Ref<AudioSource>& source : audioSources)
    if (source) source->SetEnabled(!isEnable);
}

Routine UIText::Delay() { co_await WaitForNextFrame(); }
