#pragma once
// A weapon model: its fire sound, its weapon record and its owner. Enemy weapon switchers show
// and hide these; the remote model's animation and effects build on it.
#include <cstdint>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class RemoteWeapon : public Component {
 public:
  AudioClipRef FireSound;
  Ref<Korvane::ConfigData::Models::WeaponData> weaponData;
  int32_t userId = 0;
};
