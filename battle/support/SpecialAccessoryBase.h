#pragma once
// battle/support: what fights beside the player: the supporters called in (rockets, fighters,
// napalm), the special accessories on the player's weapon with their controls, and the pickups
// that drop during a battle (BoosterDropManager). It stands on the player and the projectiles.
//
// A special accessory mounted on the player's main weapon: the equipped accessory and the
// attribute record of its quality, resolved from the configuration. Each kind derives from it;
// by default a kind resolves the record 0.1 s after its first frame and then runs its Init. The
// special-equipment panel of the battle screen gives the kinds with controls a parent for their
// HUD and the anchors of the shoot buttons. Main loop only.
#include <vector>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class SpecialAccessoryBase : public Component {
 public:
  using AccessoryInfo = Korvane::ConfigData::Models::AccessoryInfo;
  using SpecialAccessoryAttributes = Korvane::ConfigData::Models::SpecialAccessoryAttributes;

  Ref<AccessoryInfo> accessoryInfo;
  Ref<SpecialAccessoryAttributes> accessoryAttributes;

  // The record of the accessory's quality (the item's first record when its quality has none),
  // stored in accessoryAttributes; none without an accessory, an item or records.
  Ref<SpecialAccessoryAttributes> GetSpecialAccessory();
  virtual void Init() {}

 protected:
  // The first-frame start-up; a kind may replace it.
  void Start() override;
  Routine StartInit();
  // The quality of the equipped accessory (0 without one).
  int32_t Quality() const;
};

class UI_SpecialEquipment : public Component {
 public:
  std::vector<Ref<Transform>> shootButtonTransforms;

  // The panel of the current battle: the one enabled last, else the first in the loaded scenes.
  static Ref<UI_SpecialEquipment> Instance();
  const std::vector<Ref<Transform>>& GetShootButtonTransform() const { return shootButtonTransforms; }
  static void Reset() { _Instance = nullptr; }

 protected:
  void OnEnable() override;

 private:
  static inline Ref<UI_SpecialEquipment> _Instance;
};
