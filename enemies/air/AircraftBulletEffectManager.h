#pragma once
// The bonus plane's side of the battle. Each round of the main mode it schedules bonus planes by
// the round's kill goal (at most one flies at a time); shooting one down announces and starts its
// bullet effect, which the player's shots apply while the effect's HUD icon runs, with the scene
// tinted for it. At the end of the battle it reports how many planes came and how many were shot
// down. Main loop only, but for the report, which runs on a worker and answers on the main loop.
#include <vector>

#include "battle/MessageKinds.h"
#include "battle/flow/BonusBulletEffect.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"

class BotManager;
class CanvasGroup;
class IconBulletEffect;

// The scene tints, one per bullet effect.
class AllSceneSet : public Component {
 public:
  struct ColorByBulletEffect {
    BulletEffect bulletEffect = BulletEffect::None;
    Ref<GameObject> color;
  };
  std::vector<ColorByBulletEffect> ColorByEffect;

  // Shows the tint of the first record for the effect and returns it; none when there is none.
  Ref<GameObject> SetColor(BulletEffect bulletEffect);
};

class AircraftBulletEffectManager : public Component, public BonusBulletEffect {
 public:
  struct IntPair {
    int x = 0, y = 0;
  };

  IntPair SpawnRangeByBotKillCamp{4, 12};
  Vector2 TimeSpawnRangeCamp{20, 180};
  float minSpawmDelayTimeCamp = 5;
  IntPair SpawnRangeByBotKillRank{4, 12};
  Vector2 TimeSpawnRangeRank{20, 180};
  float minSpawmDelayTimeRank = 5;
  // Index = effect - 1.
  std::vector<Ref<GameObject>> bulletEffectIconMain;
  float effectTime = 10;
  std::vector<Ref<IconBulletEffect>> bulletEffectIcon;
  float BulletElectricRate = 1;
  float BulletBreakRate = 1;
  float BulletFireRate = 1;
  Ref<CanvasGroup> canvasGroup;
  Ref<AllSceneSet> AllScene;
  std::vector<Coroutine> SpawnProcess;
  Vector2 TimeSpawnRange{20, 180};
  IntPair SpawnRangeByBotKill{4, 12};
  float minSpawmDelayTime = 5;
  int show = 0;
  int kill = 0;
  Ref<GameObject> currentColor;

  static Ref<AircraftBulletEffectManager> Instance() { return instance_; }

  void OnNewRound(int roundIndex);
  void CancelSpawnProcess();
  void SpawmAirCraft();
  // The plane carrying `bulletEffect` was shot down.
  void OnMainEFXShow(BulletEffect bulletEffect);
  void OnShowEffect(BulletEffect bulletEffect);
  void OnEFfectDone();
  // Reports this battle's planes; completes with the server's success flag.
  Future<bool> UpdateSkyrook() override;

  // How many planes a round with kill goal `sum` gets: a whole number from sum / x (included)
  // towards sum / y (excluded). None on divisors that are not positive.
  static int DrawPlaneCount(int sum, IntPair divisors);
  // When the planes of a round come, in seconds from its start: the first at the window's start,
  // each further one minDelay to minDelay + |window| / count after the one before, none past the
  // window's later end.
  static std::vector<float> PlanSpawnTimes(int count, Vector2 window, float minDelay);
  // The bullet effect of a draw r between 0 and the sum of the three weights.
  BulletEffect EffectOfDraw(float r) const;
  // Whether the battle allows bullet effects (not the tutorial, a battle with a fight level that
  // does not deny them).
  static bool EffectsAllowed();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void SetHudVisible(bool on);
  Routine HideMainIconsAfter(float seconds);
  Routine EndEffectAfter(float seconds);
  void ListenRounds(bool on);

  static inline Ref<AircraftBulletEffectManager> instance_;
  Ref<BotManager> rounds_;
  Coroutine mainIconsTask_, effectEndTask_;
};
