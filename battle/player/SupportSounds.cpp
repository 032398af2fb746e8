/*
 * Plays the supporters' radio calls, drops supply packages and drives a weapon model's sounds and
 * shooting loop; the three components share no state. The calls and the shooting loop are
 * coroutines that spread over frames, while a drop is finished within one call: SpawnBot picks the
 * packages, and Drop takes each from the pool, sets it up and reports it to the BotManager.
 */
#include "battle/player/SupportSounds.h"

#include "battle/enemy/EnemyAirDrop.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/arsenal.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "framework/VMF_Helper.h"

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
AudioClipRef BoosterSound::Clip(int index) const {
  return index >= 0 && index < static_cast<int>(supportAudioClips.size())
             ? supportAudioClips[static_cast<size_t>(index)]
             : AudioClipRef();
}

Ref<AudioSource> BoosterSound::Source(int index) const {
  return index >= 0 && index < static_cast<int>(supportAudioSources.size())
             ? supportAudioSources[static_cast<size_t>(index)]
             : Ref<AudioSource>();
}

// Each request runs as its own coroutine and does not stop an earlier one, so calls can overlap.
void BoosterSound::PlayAudio(int boosterType, int slot) { StartCoroutine(CallAndAnswer(boosterType, slot)); }

Routine BoosterSound::CallAndAnswer(int boosterType, int slot) {
  Ref<AudioSource> channel = Source(boosterType);
  AudioClipRef call = Clip(slot);
  if (!channel || !call) co_return;
  channel->PlayOneShot(call);
  Ref<AudioSource> waitOn = Source(slot);
  while (waitOn && waitOn->IsPlaying()) co_await WaitForNextFrame();
  co_await Wait1Seconds;
  AudioClipRef answer = Clip(slot + kAnswerOffset);
  // The channel is tested again because frames have passed since the call was played.
  if (channel && answer) channel->PlayOneShot(answer);
}

void BoosterSound::PlayAirdropAudio(int boosterType, int slot) {
  Ref<AudioSource> channel = Source(boosterType);
  AudioClipRef clip = Clip(slot);
  if (channel && clip) channel->PlayOneShot(clip);
}

// The sign of Quantity picks the mode and its size gives the rockets: 3 drops health and a package
// of 3 rockets, -3 drops either health or 3 rockets, and 0 can drop health alone.
void FriendAirDrop::SpawnBot() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Ref<SupporterAttribute> attributes = player ? player->GetAirDrop() : nullptr;
  if (!attributes) return;
  if (attributes->Quantity >= 0) {
    SpawnHealth(attributes);
    SpawnBzk(attributes);
  } else if (BattleRandom::Source().Range(0, 2) == 0) {
    SpawnHealth(attributes);
  } else {
    SpawnBzk(attributes);
  }
}

void FriendAirDrop::SpawnHealth(const Ref<SupporterAttribute>& attributes) {
  if (attributes && attributes->HealthRegen > 0) Drop(healthPrefab, TruncToInt32(attributes->HealthRegen), 0);
}

void FriendAirDrop::SpawnBzk(const Ref<SupporterAttribute>& attributes) {
  if (!attributes) return;
  int rockets = std::abs(attributes->Quantity);
  if (rockets >= 1) Drop(bzkPrefab, rockets, 1);
}

void FriendAirDrop::Drop(const Ref<GameObject>& prefab, int value, size_t icon) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> package = pool && prefab ? pool->PopFromPool(prefab) : nullptr;
  if (!package) return;
  package->GetTransform()->SetPosition(VMF_Helper::GetPositionAroundObject(GetTransform()->Position(), kSpread));
  // Position and value are set before SetActive, so code that runs on activation already sees
  // both.
  if (Ref<ObjectPool_Pickup> pickup = package->GetComponent<ObjectPool_Pickup>()) pickup->CustomValue = value;
  package->SetActive(true);
  // A package without this component stays in the scene but is neither announced nor listed.
  Ref<EnemyAirDrop> crate = package->GetComponent<EnemyAirDrop>();
  if (!crate) return;
  crate->Jump();
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return;
  Ref<GameObject> model = crate->GetModel();
  // An icon index beyond the list sends a null sprite, so the drop is still announced.
  manager->SocketO_AirDropSpawn.Publish(model ? model->GetTransform() : package->GetTransform(),
                                        icon < srouces.size() ? srouces[icon] : nullptr);
  manager->listAirDropSpawn.push_back(crate);
}

// References that are already set are kept; only unset ones are looked up on this object.
void PlaySound::Start() {
  if (!anim) anim = GetComponent<Animation>();
  if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void PlaySound::PlayAudioClip(const AudioClipRef& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

// The flag is read once per round, so clearing it ends the loop after the current wait, and
// shooting again needs a new start. A changed shootRate takes effect from the next wait.
Routine PlaySound::AutoShoot() {
  while (isAutoShoot && !ShootAni.empty()) {
    if (anim) anim->Play(ShootAni);
    co_await WaitForSeconds(shootRate);
  }
}
