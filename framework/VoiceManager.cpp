/*
 * Picks enemy voice lines. The move, fire and suicide getters share PickFresh but pass separate
 * time maps, so a name held back in one stays free in the others.
 */
#include "framework/VoiceManager.h"

#include "base/Random.h"
#include "engine/core/CountedLookup.h"
#include "engine/core/Time.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"

namespace {
constexpr float kNoRepeatSeconds = 5.0f;
}

Ref<VoiceManager> VoiceManager::Instance() {
  if (!_gameClient) _gameClient = FindCountedObjectOfType<VoiceManager>();
  return _gameClient;
}

AudioClipRef VoiceManager::PickFresh(const Array<AudioClipRef>& clips, OrderedMap<Str, float>& times) {
  if (clips.IsNull()) return nullptr;
  // Reorders the manager's own array, so the first clip to pass below is a random one.
  RandomExtensions::Shuffle(clips);
  for (const AudioClipRef& clip : *clips) {
    if (!clip) continue;
    Str name(clip->Name());
    float now = Time::TimeSinceStart();
    float* last = times.Find(name);
    // A clip given at 10 s is refused at 14 s and free again at 15 s; a refusal does not renew its
    // time.
    if (!last || now - *last >= kNoRepeatSeconds) {
      times.Set(name, now);
      return clip;
    }
  }
  return nullptr;
}

AudioClipRef VoiceManager::GetCallTeamMove() { return PickFresh(callTeamMoves, audioMoveTimes); }
AudioClipRef VoiceManager::GetCallTeamFire() { return PickFresh(callTeamFires, audioFireTimes); }
AudioClipRef VoiceManager::GetSuicide() { return PickFresh(suicides, audioSuicideTimes); }

AudioClipRef VoiceManager::GetSoundDead() {
  if (takeDamages.IsNull() || takeDamages->empty()) return nullptr;
  return (*takeDamages)[RandomStream::Shared().Range(0, static_cast<int>(takeDamages->size()))];
}
