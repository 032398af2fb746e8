#pragma once
// The small gauges and badges of the battle controls: the player's health bar, the head and body
// armour reliability bars, the percentage badges of the piercing bonuses and the damage bonus
// badge. Each shows what it is told at once; the bars' tweens and the art are the screen's.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"

// The health bar: a fill between 0 and 1 coloured by how full it is, red while the player is down.
class HPSliderController : public Component {
 public:
  Ref<Image> bar;
  Color high{0.2f, 0.8f, 0.2f}, middle{0.9f, 0.8f, 0.1f}, low{0.9f, 0.15f, 0.1f};

  // Clamped to [0, 1].
  void SetSliderValue(float val);
  void resetSlider(float val) { SetSliderValue(val); }
  void SetSliderColor(bool DBNO);
  float Value() const { return bar ? bar->FillAmount() : 0.0f; }

 private:
  Color ColourFor(float fill) const;
};

// An armour's reliability: a fill of value over the full reliability and up to four level marks.
class ArmorSliderController : public Component {
 public:
  Ref<Image> bar;
  std::vector<Ref<GameObject>> levels;
  Ref<Animator> animator;

  void SetSliderValue(float value, float maxValue);
  // Marks at or below the level are shown; the bar's animation restarts when the level changes.
  void SetLevel(float level);
  float Level() const { return level_; }

 private:
  float level_ = -1;
};

// A value badge: the number followed by "%", and an animation replayed for a new pick-up.
class ItemValueController : public Component {
 public:
  Ref<Text> text;
  Ref<Animator> animator;

  void SetValue(float value);
  void NewEffect();
  int32_t EffectCount() const { return effects_; }

 private:
  int32_t effects_ = 0;
};

// The damage bonus badge: "+10 Damage" (index 0) or "+5 Damage" (index 1) with the bonus left.
class UIMoreDamage : public Component {
 public:
  Ref<GameObject> badge;
  Ref<Text> caption;
  Ref<Text> valueText;

  void SetDamage(float value, int32_t index, bool newPickup, bool Gan);
  // A sniper primary shows the stored bonus; any other weapon hides it.
  void ChangeWeapon(const Ref<Korvane::ConfigData::Models::WeaponData>& weaponData);
  float StoredValue() const { return value_; }

 private:
  void Show(bool on);
  float value_ = 0;
  int32_t index_ = 0;
};
