#pragma once
// The battle screen's full-screen layer for what happens to the player: a red flash and an arrow
// towards the shooter on every hit, the low-health warning at 30 % health, status icons with
// countdowns for slows, poisons and timed pickups, and the icons enemy slow and poison markers
// borrow. `UIDamageRender` is a small floating-number widget: each call shows an amount over a
// world position that drifts up and fades. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class Animator;
class Random;
class Camera;
class PlayerHealth;
class Sprite;
class UITakeSkillInfo;

class UIDamageEffect : public Component, public BattleMessageKinds {
 public:
  using Icon = Ref<UITakeSkillInfo>;

  // ---- the template's parts
  std::vector<Ref<Image>> effectImages;
  Ref<Animator> myAnimator;
  // Slow and poison icons in slot pairs (0, 3), (1, 4), (2, 5); timed pickup icons.
  std::vector<Icon> uiTakeSkillInfos, uiGetSkillInfos;
  // [0] poison, [1] slow without a speed drop, [2] slow with one, [3] zoom, [4] health, [5] armour.
  std::vector<std::shared_ptr<Sprite>> skillSources;
  std::vector<Ref<Image>> ImageDamageEffects;
  Ref<Transform> Direction;
  Ref<Animator> animatorDirection;
  float SpeedFlash = 4;
  Ref<Image> _lowHealthEff, blackEff;
  Ref<GameObject> lowHPWarning;

  // ---- state
  bool _isFlash = false, _isUp = true;
  float _alpha = 0;
  float currentHp = 1;
  Coroutine coroutinePickupHealth, coroutinePickupArmor, coroutinePickupZoomX;

  // ---- messages
  Call<Ref<Transform>, Ref<Transform>> SocketO_PlayerBeShot;
  Call<float, float> SocketO_TakeSlow;
  Call<int32_t, int32_t, float> SocketO_TakePoison;
  Call<int32_t, int32_t> SocketO_PickupZoomXWithTime, SocketO_PickupHealthWithTime, SocketO_PickupBodyArmorWithTime;
  Call<bool> SocketO_LocalPlayerDead;
  Query<EffectSkillType, float, std::shared_ptr<Sprite>> SocketO_GetSourceByType;
  Call<float> SocketO_HealthVal;

  // The layer under `parent`, with six status icons, two pickup icons and their sprites.
  static Ref<UIDamageEffect> CreatePanel(const Ref<Transform>& parent);

  void OnPlayerBeShot(Ref<Transform> localPlayer, Ref<Transform> remotePlayer);
  // `down` is the slow's speed drop; 0 picks the other icon.
  void OnPlayerTakeSlow(float down, float time);
  void OnPlayerTakePoison(int32_t, int32_t, float time);
  void PickupZoomXWithTime(int32_t zoomX, int32_t time);
  void OnPickupHealthWithTime(int32_t health, int32_t time);
  void OnPickupBodyArmorWithTime(int32_t health, int32_t time);
  void OnLocalPlayerDead(bool isDead);
  std::shared_ptr<Sprite> GetSourceByType(EffectSkillType type, float arg1) const;
  void OnHealthLow(float curAmount);
  void ShowEffect(int32_t index);
  void DeactiveEffect();
  bool GetActive() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Listen(bool on);
  void Link(bool on);
  void OnLocalPlayerSpawn(Ref<Transform> player);
  void LinkHealth(bool on);
  void StatusIcon(size_t first, size_t second, float time);
  void PickupIcon(size_t source, Coroutine& running, float time);
  bool listening_ = false, linked_ = false;
  Ref<PlayerHealth> health_;
};

class UIDamageRender : public Component, public BattleMessageKinds {
 public:
  std::vector<Ref<Text>> DamageRenderers;
  AnimationCurve velocityOverLifetime;
  float fadeSpeed = 1;
  Vector2 randomDirection{-0.15f, 0.15f};
  Ref<RectTransform> canvasDamage;
  Ref<Camera> fpsCamera;
  Color textColor = Color(1, 0, 0, 1);
  int32_t renderIndex = 0;
  std::vector<Color> CurrentRendererColors;
  std::vector<Vector2> StartDirections;
  Call<Ref<Transform>, float> SocketO_DamageRender;

  void OnCall_Damage(Ref<Transform> target, float amount);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Its own source, seeded from the battle's: a drift never moves the battle's draws.
  std::unique_ptr<Random> random_;
};
