#pragma once
// The statistic row of the stat panels: caption, value text "current/max", a bar filled to the
// value's share of a scale (or the scale's share of the value for a statistic where less is
// better), and an upgrade preview with a second bar and a green gain. The captions of the rows.
#include <cstdint>
#include <memory>
#include <string>

#include "base/Base.h"
#include "engine/ui/Graphic.h"
#include "services/data/DataCells.h"

class WeaponAbility {
 public:
  Ref<Text> nameTxt, currentValue, currentValuenumberOnly, maxValue;
  Ref<Image> progressBar, progressBarUpgrade, iconUpgrade;
  Ref<GameObject> borderObj, weaponLevelObj;
  int32_t currentWeaponId = -1;

  void SetName(const Str& name);
  void SetInfo(float current, float maxValue, float max, bool ShowEffect, bool reverse);
  void SetInfoUpgrade(float addValue, bool reverse);
  void EnableBorder(bool enable);
  void EnableParent(bool enable);
  void SetParentWidth(bool bzk);
  void EndableAbility(float value);
  int32_t GetCurrentWeaponID() const { return currentWeaponId; }

  float CurrentValue() const { return state_->current; }
  float MaxValue() const { return state_->maxValue; }
  float Max() const { return state_->max; }

  // A value rounded to two decimals (halves to even) in the general numeric form.
  static std::string Number(float value);

 private:
  struct State {
    float current = 0, maxValue = 0, max = 0;
  };
  void WriteTexts() const;
  static void WriteTextsOf(const std::shared_ptr<State>& state, const Ref<Text>& value, const Ref<Text>& numberOnly,
                           const Ref<Text>& maxLabel);
  // The values outlive this row's object: a delayed write reads them when it falls due.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The captions of the weapon rows and part slots, upper-cased from the text catalogue.
struct WeaponAttribute {
  static Str Caption(const char* key, const char* fallback);
  static Str GetI2(const Str& content);
  // The caption of a weapon part slot (1 to 9), else "".
  static Str GetNameByType(int32_t accessoryType);
  static Str MUZZLE() { return Caption("Muzzle", "MUZZLE"); }
  static Str AMMO() { return Caption("Ammo", "AMMO"); }
  static Str BODY() { return Caption("Body", "BODY"); }
  static Str GRIP() { return Caption("Grip", "GRIP"); }
  static Str SCOPE() { return Caption("Scope", "SCOPE"); }
  static Str MAGAZINE() { return Caption("MAGAZINE", "MAGAZINE"); }
  static Str THERMAL() { return Caption("THERMAL UPGRADE", "THERMAL UPGRADE"); }
  static Str SILENCER() { return Caption("Silencer", "SILENCER"); }
  static Str ROCKET() { return Caption("Rocket", "ROCKET"); }
  static Str ui_max() { return Caption("ui_max", "MAX"); }
  static Str ui_upgrade_pre() { return Caption("ui_upgrade_pre", "Original - Level {0}"); }
  static Str ui_upgrade_next() { return Caption("ui_upgrade_next", "Upgrade successful - Level {0}"); }
  static Str DAMAGE() { return Caption("DAMAGE", "DAMAGE"); }
  static Str DAMAGEPVE() { return Caption("DAMAGEPVE", "PVE DAMAGE"); }
  static Str SPREALNORMAL() { return Caption("SPREAD NORMAL", "SPREAD NORMAL"); }
  static Str SPREALAIM() { return Caption("SPREAD AIM", "SPREAD AIM"); }
  static Str ZOOM() { return Caption("ZOOM", "ZOOM"); }
  static Str RELOAD() { return Caption("RELOAD", "RELOAD"); }
  static Str RANGE() { return Caption("RANGE", "RANGE"); }
  static Str FIRERATE() { return Caption("ZDGun_Attackrate", "FIRERATE"); }
  static Str RADIUSEFFECT() { return Caption("ZDGun_RadiusEffect", "RADIUSEFFECT"); }
  static Str TARGETANGLE() { return Caption("TARGET_ANGLE", "TARGETANGLE"); }
  static Str VELOCITY() { return Caption("VELOCITY", "VELOCITY"); }
  static Str BODYUPGRADE() { return Caption("BODY UPGRADE", "BODY UPGRADE"); }
  static Str SILENCERUPGRADE() { return Caption("SILENCER UPGRADE", "SILENCER UPGRADE"); }
  static Str THERMALUPGRADE() { return Caption("THERMAL UPGRADE", "THERMAL UPGRADE"); }
  static Str SCOPEUPGRADE() { return Caption("SCOPE UPGRADE", "SCOPE UPGRADE"); }
  static Str GRIPUPGRADE() { return Caption("GRIP UPGRADE", "GRIP UPGRADE"); }
  static Str MAGAZINEUPGRADE() { return Caption("MAGAZINE UPGRADE", "MAGAZINE UPGRADE"); }
  static Str AMMOUPGRADE() { return Caption("AMMO UPGRADE", "AMMO UPGRADE"); }
  static Str MUZZLEUPGRADE() { return Caption("MUZZLE UPGRADE", "MUZZLE UPGRADE"); }
  static Str ROCKETUPGRADE() { return Caption("ROCKET UPGRADE", "ROCKET UPGRADE"); }
};

struct ArmorAttribute {
  static Str GetI2(const Str& content) { return WeaponAttribute::GetI2(content); }
  static Str HeadReduce() { return WeaponAttribute::Caption("Head Reduce", "Protect Head"); }
  static Str TorsoReduce() { return WeaponAttribute::Caption("Torso Reduce", "Protect Torso"); }
  static Str LimbReduce() { return WeaponAttribute::Caption("Limb Reduce", "Protect Limb"); }
  static Str HeadReducePVE() { return WeaponAttribute::Caption("ui_head_reduce_pve", "Protect Head PVE"); }
  static Str TorsoReducePVE() { return WeaponAttribute::Caption("ui_torso_reduce_pve", "Protect Torso PVE"); }
  static Str LimbReducePVE() { return WeaponAttribute::Caption("ui_limb_reduce_pve", "Protect Limb PVE"); }
  static Str Reliability() { return WeaponAttribute::Caption("ui_reliability", "Reliability"); }
  static Str ARMORUPGRADE() { return WeaponAttribute::Caption("ARMOR UPGRADE", "ARMORUPGRADE"); }
};

// The labels of a turret's upgrade view: its title and its two bars, upper-cased from the text
// catalogue.
struct TurretConstant {
  static Str GetI2(const Str& content) { return WeaponAttribute::GetI2(content); }
  static Str DamageReduce() { return WeaponAttribute::Caption("ARMOR", "Protect"); }
  static Str Health() { return WeaponAttribute::Caption("DURABILITY", "Health"); }
  static Str TURRETUPGRADE() { return WeaponAttribute::Caption("TURRET UPGRADE", "TURRETUPGRADE"); }
};
