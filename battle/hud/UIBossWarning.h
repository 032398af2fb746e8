#pragma once
// The three boss panels of the battle screen: the warning that flashes when a boss enters and then
// shows its icon, name and health until it dies; the kill banner with the boss's category and the
// player's weapon; and a second kill banner with one object per category, which nothing starts.
// They wait for the bullet camera before they show anything over it. Main loop only.
#include <array>
#include <cstdint>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"

class BotNetwork;
class HPSliderController;

// A boss's category: its banner text and slot, from the first of its seven flags that is set.
struct BossCategory {
  Str text = "";
  int32_t slot = -1;
  static BossCategory Of(const Korvane::ConfigData::Models::EnemyStats& stats);
};

class UIBossWarning : public Component, public BattleMessageKinds {
 public:
  static constexpr float kFirstWait = 0.15f, kWarningSeconds = 5.8f;

  Ref<GameObject> BossWarningIconObj, BossHealthBarObj;
  Ref<::HPSliderController> HPSliderController;
  Ref<Image> BossIconImg;
  Ref<Text> BossNameTxt;
  Call<Ref<Transform>> SocketO_BossSpawn;
  Ref<BotNetwork> boss;
  float maxHealth = 100;
  bool EnableBossHealBar = true;

  static Ref<GameObject> CreatePanel();

  void OnBossSpawn(Ref<Transform> bossTransform);
  void OnHealthChanged(int32_t health);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Warning(Ref<BotNetwork> bot);
  void LinkBots(bool on);
  void LinkBoss(bool on);
  bool linked_ = false;
  Ref<BotNetwork> listened_;
};

class UIKillBoss : public Component {
 public:
  static constexpr float kShowSeconds = 4;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  std::array<Ref<UiSprite>, 7> iconBossSource;
  std::array<Ref<Text>, 2> nameBossTxt;
  std::array<Ref<Image>, 2> iconBossImg;
  Ref<Image> iconWeaponImg;

  // The banner under `parent`, hidden.
  static Ref<UIKillBoss> Create(const Ref<Transform>& parent);
  void OnBossDie(Ref<EnemyStats> enemyStats);

 protected:
  // Subscribes to the bot manager's boss deaths (after every object of the scene has woken).
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Show(BossCategory category);
  bool linked_ = false;
};

class UIKillBossEffect : public Component {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  std::array<Ref<GameObject>, 7> bossObjs;
  std::array<Ref<Image>, 7> iconWeaponImgs;
  Ref<GameObject> temp;

  static Ref<UIKillBossEffect> Create(const Ref<Transform>& parent);
  void OnBossDie(Ref<EnemyStats> enemyStats);

 private:
  Routine Show(BossCategory category);
};
