/*
 * Gives a soldier's blood, hit sound and death cry on his network component's events, and plays
 * firing sounds by index. BotEffects listens from Start to OnDestroy and places the blood at the
 * hit last stored through SetHitPoin, so the hit must be stored before the event is raised.
 * BotSounds acts when it is called, directly or by operation name.
 */
#include "enemies/infantry/BotEffects.h"

#include "battle/flow/BattleRandom.h"
#include "battle/pool/ObjectPool.h"
#include "framework/VoiceManager.h"

using VelmorFW::EventDriven::Bind;

void BotEffects::Awake() {
  bot = GetComponent<BotNetwork>();
  hit = RaycastHit();
}

void BotEffects::Subscribe(bool on) {
  if (!bot || subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    bot->IsHit1.AddListener(Bind<&BotEffects::OnGetHit>(this));
    bot->IsHit2.AddListener(Bind<&BotEffects::OnGetHit>(this));
    bot->IsHit3.AddListener(Bind<&BotEffects::OnGetHit>(this));
    bot->IsDead.AddListener(Bind<&BotEffects::OnDead>(this));
    return;
  }
  bot->IsHit1.RemoveListener(Bind<&BotEffects::OnGetHit>(this));
  bot->IsHit2.RemoveListener(Bind<&BotEffects::OnGetHit>(this));
  bot->IsHit3.RemoveListener(Bind<&BotEffects::OnGetHit>(this));
  bot->IsDead.RemoveListener(Bind<&BotEffects::OnDead>(this));
}

void BotEffects::OnGetHit() {
  if (!BloodImpact) return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> blood = pool ? pool->PopFromPool(BloodImpact, false, true) : Ref<GameObject>();
  if (blood) blood->GetTransform()->SetPositionAndRotation(hit.point, Quaternion::Identity());
  // An empty list is ruled out first, as there would be no index to draw. The draw uses Sounds(),
  // not the Source() that picks the soldiers' poses.
  if (audioSource && !GetHit.empty())
    audioSource->PlayOneShot(
        GetHit[static_cast<size_t>(BattleRandom::Sounds().Range(0, static_cast<int>(GetHit.size())))]);
}

void BotEffects::OnDead(bool v) {
  // The event also reports a revival, with false, which gets no cry.
  if (!v || !audioSource) return;
  Ref<VoiceManager> voices = VoiceManager::Instance();
  if (AudioClipRef cry = voices ? voices->GetSoundDead() : nullptr) audioSource->PlayOneShot(cry);
}

void BotSounds::OnEnable() {
  // Only assigns the clip to its source; nothing is played here.
  for (SoundData& d : soundDatas)
    if (d.SetOnStart && d.audioSource && d.clipPlay) d.audioSource->SetClip(d.clipPlay);
}

void BotSounds::PlaySound(int soundDataIndex) {
  // Compared as int before the cast below, where -1 would turn into a huge size_t.
  if (soundDataIndex < 0 || soundDataIndex >= static_cast<int>(soundDatas.size())) return;
  const SoundData& d = soundDatas[static_cast<size_t>(soundDataIndex)];
  if (d.audioSource && d.audioSource->IsActiveAndEnabled() && d.clipPlay) d.audioSource->PlayOneShot(d.clipPlay);
}

bool BotSounds::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<BotSounds> table{{"PlaySound", &BotSounds::PlaySound}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
