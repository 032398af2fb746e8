#pragma once
// The battle scene's store of enemy voice lines and the gate that keeps enemies from talking over
// each other. Lines are picked at random; a move, fire or suicide line is not handed out again
// within 5 seconds of game time (lines are told apart by clip name). Main loop only.
#include "base/Collections.h"
#include "base/LiveCount.h"
#include "base/Ref.h"
#include "engine/audio/Audio.h"
#include "framework/TED_ConditionMessage.h"

class VoiceManager : public Component {
 public:
  Array<AudioClipRef> callTeamMoves = NewArray<AudioClipRef>();
  OrderedMap<Str, float> audioMoveTimes;
  Array<AudioClipRef> callTeamFires = NewArray<AudioClipRef>();
  OrderedMap<Str, float> audioFireTimes;
  Array<AudioClipRef> takeDamages = NewArray<AudioClipRef>();
  Array<AudioClipRef> suicides = NewArray<AudioClipRef>();
  OrderedMap<Str, float> audioSuicideTimes;
  // The predicates of the enemy voices now active; a voice plays only when IsCan is true.
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionPlayVoice;

  // The manager held, or else the first one found in the loaded scenes (then held). Enemies ask on
  // every enable and call; in scenes without one (the headless battle holds none) the answer comes
  // at once, as the manager counts its live objects.
  static Ref<VoiceManager> Instance();

  AudioClipRef GetCallTeamMove();
  AudioClipRef GetCallTeamFire();
  AudioClipRef GetSuicide();
  // Any cry of takeDamages, without a repeat guard; null when there is none.
  AudioClipRef GetSoundDead();

 private:
  static inline Ref<VoiceManager> _gameClient;
  LiveCount<VoiceManager> alive_;
  static AudioClipRef PickFresh(const Array<AudioClipRef>& clips, OrderedMap<Str, float>& times);
};
