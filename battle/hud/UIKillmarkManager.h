#pragma once
// The battle's large achievement badges: the five multi-kill grades (Perfect to Goodjob), each
// with its glow, symbol, lettering and wings, an animation, a sound and an announcer voice, and
// the cash, experience and rank points the grade earns, which it books into the battle's farm
// counters. Two badge slots are used in turn. The achievement manager drives it: it hides the
// slots, then shows a grade. A battle-scene singleton. Main loop only.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

class Animator;

// One badge slot.
struct UIMedal {
  float BirthTime = 0;
  Ref<Transform> RectTransform;
  Ref<Image> ImageFx, ImageMedal, Image2Medal;
  // Each sits in a sub-panel of its own, shown only when its amount is not 0.
  Ref<Text> TextCashBonus, TextExpBonus, TextRankBonus;
  std::vector<Ref<Image>> WingImgs;
  Vector2 ExactlyPosition;
};

class UIKillmarkManager : public Component, public BattleMessageKinds {
 public:
  using MedalType = Korvane::ConfigData::Enums::MedalType;

  // ---- per-grade resources by grade slot (Goodjob 0 to Perfect 4); wings for the top three
  std::vector<AudioClipRef> audioClips, voiceAudioClips;
  std::vector<Ref<UiSprite>> iconFxs, iconSources, textSources, wingSources;
  // The badge slots, used as a ring.
  std::vector<UIMedal> uiMedals;
  Ref<AudioSource> soundSource, voiceSource;
  Ref<CanvasGroup> uiKillMarkCanvasGroup;
  const int hh, type, replay;
  int32_t uiMedalIndex = 0;
  Void<> KillMarkShow;
  bool ShowDebug = false;

  UIKillmarkManager();
  static Ref<UIKillmarkManager> Instance();
  static void Reset() { _instance = nullptr; }
  // The code-built badge layer of the battle screen: two slots, the grades' images and clips.
  static Ref<GameObject> CreatePanel();

  void ShowMedal(MedalType t);
  void ShowMedalQueue(MedalType t);
  void DisableAllMedal();
  void ShowAlpha(float alpha);

  // ---- per-grade lookups (none, or 0, for a kind outside the five grades)
  Ref<UiSprite> GetMedalFxByType(MedalType t) const;
  Ref<UiSprite> GetMedalSymbolByType(MedalType t) const;
  Ref<UiSprite> GetMedalTextByType(MedalType t) const;
  Ref<UiSprite> GetWingSpriteByMedalType(MedalType t) const;
  static int32_t GetHHByMedal(MedalType t);
  static int32_t GetTypeByMedal(MedalType t);
  void PlaySoundByMedalType(MedalType t);
  void PlayVoiceByMedalType(MedalType t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(MedalType t);
  bool linked_ = false;
  static inline Ref<UIKillmarkManager> _instance;
};
