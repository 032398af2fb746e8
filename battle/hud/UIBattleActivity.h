#pragma once
// The battle screen's kill feed, with the panel of the player's own kill beside it. A feed row
// shows the shooter, the weapon's symbol, a headshot mark, the victim with a downed or dead mark
// and the distance, and fits its width to what it shows. The own-kill panel shows the victim, the
// distance and the kill's score counting up, then hides four seconds later. The kill score and
// whether it may be shown are battle-wide values that the player's rig writes for every kill. The
// battle's kill reports build no rows and start no panel: rows and panel are shown only through
// the operations below. Main loop only.
#include <cstdint>

#include "base/Base.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/YImage.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/Forward.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"

class UIBattleActivityItem : public Component {
 public:
  using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;
  static constexpr float kUnitsPerCharacter = 15, kEmptyWidth = 10;

  Ref<Text> shooterText, distanceText, victimText;
  Ref<YImage> weaponImage;
  Ref<Image> killImage, dbnoImage, deadImage;
  Ref<GameObject> victimObj;

  void SetInfo(Str shooter, int32_t weaopnId, Str victim, DamageSlot damageSlot);
  // `weaponSprite` none: the weapon's own symbol.
  void SetInfo2(const BattleActivity& obj, Ref<UiSprite> weaponSprite);

 private:
  Routine FitWidth();
  static void Write(const Ref<Text>& text, const Str& value);
  static void Show(const Ref<Image>& image, bool shown);
  Coroutine fitting_;
};

class UIBattleActivity : public Component {
 public:
  static constexpr int kWarmUpRows = 5;

  // The score of the player's latest kill, and whether it may be shown; the rig writes both.
  static inline int32_t KillScore = 0;
  static inline bool CanShowKillScore = false;

  Ref<GameObject> activityItem;
  Ref<Image> imageKill, bg1, bg2;
  Ref<Text> distanceKill, enemyKilled, killScore;
  float killScoreTime = 1, waitToHideMyKill = 4, waitScore = 0.1f;
  Coroutine showMyKill;
  Ref<AudioSource> myAudio;

  // The code-built feed of the battle screen.
  static Ref<GameObject> CreatePanel();

  // "Lv." + the player's level + " " + the player's nickname: the shooter of the player's kills.
  const Str& MyName();
  void OnKillMarkShow();
  void ShowMyKill(bool showing);
  // The own-kill panel for a report whose shooter is the player; other reports change nothing.
  void ShowMyKillFor(const BattleActivity& report);
  // Takes five rows from the pool under the feed and returns them, so the first kills make none.
  void WarmUpPool();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine MyKill(Str victim, int32_t distance);
  Str myName_ = nullptr;
};
