#pragma once
// The small gauges and badges of the battle controls: the player's health bar (also the boss
// banner's), the head and body armour reliability bars, the percentage badges of the piercing
// bonuses and the damage bonus badge. The health bar tweens; the others show what they are told
// at once.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/math/Gradient.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_ReturnMessage.h"

// A health bar: a front bar and a trailing bar scaled on x, each following a fraction with a short
// ease-in tween, the value over the full value in a text, and a fill coloured by a gradient (the
// down-but-not-out colour is the gradient's at 0.1). A child of the trailing bar keeps its size.
class HPSliderController : public Component {
 public:
  Ref<Image> m_MainImage, m_SubImage, m_FillImage;
  Ref<Text> infoText;
  bool setColor = true;
  float timeMain = 0.1f, timeSub = 0.1f;
  Ref<Transform> otherObj;
  Gradient hpGradient;
  int32_t defaultValue = 0;
  float xMin = 0, xMax = 1;

  // The bar on `g`, its two bars of `size` growing from the left edge, coloured red through
  // yellow to green.
  static Ref<HPSliderController> Attach(const Ref<GameObject>& g, Vector2 size);

  // Clamped to [0, 1]; both bars tween there.
  void SetSliderValue(float val);
  // As SetSliderValue, and from now on the trailing bar jumps.
  void resetSlider(float val);
  // The value over the full value.
  void SetNewValue(int32_t value);
  void SetDefaultValue(int32_t value);
  void SetSliderColor(bool DBNO);
  void SetColor(float percent);
  // The fraction the bars show once their tweens have run.
  float Value() const { return target_; }

 protected:
  void OnEnable() override { SetSliderColor(false); }

 private:
  using Step = VelmorFW::EventDriven::Delegate<void(float)>;
  int TweenBar(const Ref<Image>& bar, int running, float to, float seconds, Step step);
  void MainStep(float v);
  void SubStep(float v);
  // The running tweens by id: a handle would hold the tween, whose step holds this bar.
  int main_ = -1, sub_ = -1;
  float target_ = 1;
};

// An armour's reliability: a fill of value over the full reliability and up to four level marks.
class ArmorSliderController : public Component {
 public:
  Ref<Image> fillImage;
  std::vector<Ref<Image>> levels;  // four marks
  Ref<Animator> animator;
  float currentLevel = -1;

  void SetSliderValue(float value, float maxValue);
  // Marks at or below the level are shown; the bar's animation restarts when the level changes.
  void SetLevel(float level);
};

// A value badge: the number followed by "%", and an animation replayed for a new pick-up.
class ItemValueController : public Component {
 public:
  Ref<Text> valueText;
  Ref<Animator> animator;

  void SetValue(float value);
  void NewEffect();
  int32_t EffectCount() const { return effects_; }

 private:
  int32_t effects_ = 0;
};

// The damage bonus badge: "+10 Damage" (index 0) or "+5 Damage" (index 1) with the bonus left,
// its background and the fire pictures by the bonus, and a pickup effect played on a new bonus.
// The fire picture it shows is offered to whoever asks for it.
class UIMoreDamage : public Component {
 public:
  // The visible badge, shown while a bonus is on.
  Ref<GameObject> badge;
  Ref<Image> backgroundImage;
  std::vector<Ref<UiSprite>> backgroundSprite;
  Ref<Text> statusText;
  Ref<Text> valueText;
  std::vector<Ref<Image>> fireImages;
  // No bonus, the +10 bonus, the +5 bonus.
  std::vector<Ref<UiSprite>> fireSprites;
  std::vector<Ref<UiSprite>> effectprites;
  Ref<Animator> animator;
  Ref<Image> effectImage;
  float currentValue = 0;
  int32_t currentIndex = 0;
  Ref<UiSprite> currentSprite;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_HaveSkillExplosion;
  VelmorFW::EventDriven::TED_ReturnMessage<Ref<UiSprite>> SocketO_GetFireSource;

  // Gan stores the value and index as the current bonus.
  void SetDamage(float value, int32_t index, bool newPickup, bool Gan);
  // A sniper primary shows the stored bonus; any other weapon clears the badge unless the
  // explosion skill holds it.
  void ChangeWeapon(const Ref<Korvane::ConfigData::Models::WeaponData>& weaponData);
  Ref<UiSprite> GetFireSource() const { return currentSprite; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(bool on);
  void SetFireImages(size_t sprite);
};
