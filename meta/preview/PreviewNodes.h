#pragma once
// The named points of the preview models and the part data the menus and the battle read from
// them: the centre and part nodes of a model (C_TPSAccessoryPath), the mounts of a turret model
// (WeaponPosition) and the level pose of a supporter model (SupporterFMLevel). The part holders of
// a weapon model (WeaponPart, WeaponParts) sit with the battle's weapon parts, which show them too.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "battle/player/WeaponParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "services/data/DataCells.h"

class C_TPSAccessoryPath : public Component {
 public:
  Ref<Transform> TT;
  Ref<Transform> DN, D, TS, BS, ON, BD, TN, GT;
  Ref<Transform> Rocket, Poison, Fire;
  Ref<Transform> Full, StepByStep;
  Ref<Animator> m_Animator;
  bool lockRotationY = false;
  std::vector<Ref<Component>> meshRenderer, skinnedMeshRenderers;
  int OpenHash = 0, PlayHash = 0;
  bool m_Show = false;
  bool isBzkPose = false;
  std::vector<Ref<Animator>> infantryAtor;
  Ref<Transform> flashLight, suppessor, magazine, charm, specialAccessories;
  Ref<Transform> _flashLight, _suppessor, _magazine, _charm, _specialAccessories;

  // Plays the ammunition animation when the camera moves to or from the rocket node.
  void ShowAmmoAnim(const Ref<Transform>& temp);
  // The anchors of the five accessory slot buttons.
  std::vector<Ref<Transform>> GetListNodeAccessory() const;
  // The mount for the accessory's type; none for a type without one.
  Ref<Transform> GetAccessoryParent(const AccessoryCellDto& accessory) const {
    return GetAccessoryNode(accessory.Type);
  }
  Ref<Transform> GetAccessoryNode(AccessoryTabType type) const;
  // Above level 3 the model's soldiers take the bazooka pose (kept once taken).
  void ChangeAtor(int32_t currentLevel);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlayAmmo();
};

// The mounts of a turret model, named "Weapon" or "Turret" and an id.
class WeaponPosition : public Component {
 public:
  List<Ref<Transform>> positions;
  Ref<Transform> GetWeaponTransform(int32_t weaponId) const;
  Ref<Transform> GetWeaponTransformByTurret(int32_t turretId) const;

 private:
  Ref<Transform> Named(const std::string& name) const;
};

// A supporter preview in the form of its level: a soldier in the bazooka pose, a helicopter with
// plain missiles or rockets.
class SupporterFMLevel : public Component {
 public:
  std::vector<Ref<Animator>> animators;
  std::vector<Ref<GameObject>> missles;
  int bzkPose = 0;
  bool setBzkPose = false;

  void SetBzkPose();
  void SetHelicopterLevel(bool isRocket);

 protected:
  void OnEnable() override;
};
