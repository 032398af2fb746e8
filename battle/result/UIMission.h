#pragma once
// The battle screen's mission banner: the mission's result (index 0 failure, 1 success) shown for
// 3 s with its sound once the bullet camera is off, and the short effect or sound of a boss or
// sub-boss kill. The main mode reports the result when its last round is cleared. Main loop only.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"

class Animator;
class Text;

class UIMission : public Component, public BattleMessageKinds {
 public:
  static constexpr float kResultSeconds = 3;

  Ref<Animator> myAnimator;
  Ref<Text> matchStatusImage;
  std::vector<Str> matchStatusSprite;
  Ref<Animator> myAnimatorFX;
  AudioClipRef missSuccessAudio, missfailedAudio, killSubBosssAudio;
  Ref<GameObject> uiMatch;
  Call<int32_t> SocketO_MissionResult;
  Call<> SocketO_KillBoss, SocketO_KillSubBoss;

  // The code-built banner of the battle screen (texts "MISSION FAILED" and "MISSION COMPLETE").
  static Ref<GameObject> CreatePanel();

  void OnMissionResult(int32_t index);
  void OnKillBoss();
  void OnKillSubBoss();
  void Dispose();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ShowResult(int32_t index);
  Routine KillBossEffect();
  Routine KillSubBossSound();
  void LinkMode(bool on);
  bool linked_ = false;
};

// The nine mission descriptions, by key through the text catalogue; no battle code reads them.
struct MissionType {
  static Str GetI2(const Str& key);
  static Str mission_1();
  static Str mission_2();
  static Str mission_3();
  static Str mission_4();
  static Str mission_5();
  static Str mission_6();
  static Str mission_7();
  static Str mission_8();
  static Str mission_9();
};
