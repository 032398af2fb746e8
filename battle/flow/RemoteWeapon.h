#pragma once
// A weapon model: its fire sound, its weapon record and its owner. Enemy weapon switchers show
// and hide these; the remote model's animation and effects build on it.
#include <cstdint>

#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class RemoteWeapon : public Component {
 public:
  using WeaponData = Korvane::ConfigData::Models::WeaponData;

  AudioClipRef FireSound;
  Ref<WeaponData> weaponData;
  int32_t userId = 0;

  void SetWeaponData(const Ref<WeaponData>& wData) { weaponData = wData; }
  const Ref<WeaponData>& GetWeaponData() const { return weaponData; }
  void SetUserId(int32_t id) { userId = id; }
  int32_t GetUserId() const { return userId; }
};
