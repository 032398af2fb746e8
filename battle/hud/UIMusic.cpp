/*
 * Routes the battle's audio sources to their mixer groups on waking, then plays the stage's music
 * plan in a coroutine from Start. The plan comes from the game client; without one, or with music
 * off, the coroutine ends and nothing plays.
 */
#include "battle/hud/UIMusic.h"

#include "battle/flow/GameClient.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "framework/SoundManager.h"

namespace M = Korvane::ConfigData::Models;

namespace {
// Music plays in the battles against the bots (modes 2, 6, 11, 12, 13) and in the tutorial.
bool MusicMode() {
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p && (p->IsPVEMode() || p->IsTutorialMode());
}

AudioClipRef Clip(int32_t index) {
  return SoundManager::Instance ? SoundManager::Instance->GetBattleMusicByIndex(index) : nullptr;
}
}  // namespace

Ref<GameObject> UIMusic::CreatePanel() {
  Ref<GameObject> root = GameObject::Create("UIMusic");
  // Kept inactive while it is built, so that Awake runs only after both sources are set and can
  // route them.
  root->SetActive(false);
  Ref<UIMusic> music = root->AddComponent<UIMusic>();
  music->audioSource = GameObject::Create("Music", root->GetTransform())->AddComponent<AudioSource>();
  music->enviromentSource = GameObject::Create("Ambience", root->GetTransform())->AddComponent<AudioSource>();
  for (const Ref<AudioSource>& source : {music->audioSource, music->enviromentSource}) source->SetPlayOnAwake(false);
  root->SetActive(true);
  return root;
}

void UIMusic::Awake() {
  Ref<SoundManager> sound = SoundManager::Instance;
  if (!sound) return;
  // The whole list goes to the master group first; the two sources below may be in it too, and the
  // reverse order would undo their own routing.
  if (!audioSources.empty() && sound->soundMixerMaster) {
    for (const Ref<AudioSource>& source : audioSources)
      if (source) source->SetOutputAudioMixerGroup(sound->soundMixerMaster);
    audioSources.clear();
  }
  if (enviromentSource) enviromentSource->SetOutputAudioMixerGroup(sound->enviromentMaster);
  if (audioSource) audioSource->SetOutputAudioMixerGroup(sound->musicMixerMaster);
}

void UIMusic::SetupAudioSources() { audioSources = FindObjectsOfType<AudioSource>(true); }

void UIMusic::Start() { StartCoroutine(PlayPlan()); }

void UIMusic::StopEnviromentSource() {
  if (enviromentSource) enviromentSource->Stop();
}

void UIMusic::PlayOnce(const AudioClipRef& clip) {
  audioSource->SetClip(clip);
  audioSource->SetLoop(false);
  audioSource->Play();
}

// A playlist takes the place of the opening and loop clips.
Routine UIMusic::PlayPlan() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  Ref<M::BackgroundMusic> plan = MusicMode() && client ? client->GetBackgroundMusic() : nullptr;
  if (!plan || !audioSource || !plan->On || plan->Index < 0) co_return;
  AudioClipRef opening, loop;
  try {
    opening = Clip(plan->StartIndex);
    loop = Clip(plan->Index);
  } catch (const std::exception&) {
    // A clip lookup that throws means no music, not a failed battle.
    co_return;
  }
  if (plan->BackgroundMusicItems && !plan->BackgroundMusicItems->empty()) {
    for (const Ref<M::BackgroundMusicItem>& item : *plan->BackgroundMusicItems) {
      AudioClipRef clip = item ? Clip(item->Index) : nullptr;
      if (!clip) continue;
      // Counted from the end of the item before. Items with TimeOn 5 and 3 and TimeLife 20 play
      // from 5 to 25 s and from 28 to 48 s. An item without a clip adds no wait.
      co_await WaitForSeconds(item->TimeOn);
      PlayOnce(clip);
      co_await WaitForSeconds(item->TimeLife);
      audioSource->Stop();
    }
    co_return;
  }
  if (opening) {
    co_await WaitForSeconds(plan->TimeOn);
    PlayOnce(opening);
    while (audioSource->IsPlaying()) co_await WaitForNextFrame();
  }
  if (!loop) co_return;
  for (;;) {
    PlayOnce(loop);
    while (audioSource->IsPlaying()) co_await WaitForNextFrame();
    // Repeat is the pause in seconds between plays; 0 plays the loop clip once.
    if (plan->Repeat == 0) co_return;
    co_await WaitForSeconds(plan->Repeat);
  }
}
