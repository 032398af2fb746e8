#pragma once
// Stored placements of preview models: an item renderer of the arsenal hub (normal, upgrade and
// per-type close-up views, with the matching spot of the picture that shows the render, and its
// level decorations), an accessory model (on each weapon, in the inventory, on each first-person
// gun) and the accessories worn by the player's first-person machine gun in battle.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

// One stored placement.
struct ObjTrans {
  Vector3 Postion, Rotation, Scale = Vector3::One();
};

enum class ViewItemType : int32_t { OnArsenalNormal = 0, OnArsenalUpgrade = 1, OnArsenalAccessory = 2 };

class ViewItemController : public Component {
 public:
  Vector3 itemPosition, itemRotation, itemScale = Vector3::One();
  Vector3 _itemPosition, _itemRotation, _itemScale = Vector3::One();
  Vector3 flashLightViewPositon, flashLightViewRotation, flashLightViewScale = Vector3::One();
  Vector2 flashLightViewRawImage;
  Vector3 SuppessorViewPositon, SuppessorViewRotation, SuppessorViewScale = Vector3::One();
  Vector2 SuppessorRawImage;
  Vector3 MagazineViewPositon, MagazineViewRotation, MagazineViewScale = Vector3::One();
  Vector2 MagazineViewRawImage;
  Vector3 CharmViewPositon, CharmViewRotation, CharmViewScale = Vector3::One();
  Vector2 CharmViewRawImage;
  Vector3 SkinViewPositon, SkinViewRotation, SkinViewScale = Vector3::One();
  Vector2 SkinViewRawImage;
  Vector3 SpecialAccessoriesViewPositon, SpecialAccessoriesViewRotation, SpecialAccessoriesViewScale = Vector3::One();
  Vector2 SpecialAccessoriesViewRawImage;
  Vector2 rawImgPosition, rawImgUpgradePosition;
  std::vector<Ref<GameObject>> meshRenderer;
  std::vector<Ref<Transform>> listViewPath;
  // The running picture and scale steps, run every frame while set.
  std::function<void()> LerpAnchor, LerpScale;

  void SetItemPosition(ViewItemType viewType);
  void SetViewFlashLightPosition(const Ref<RectTransform>& rawImage);
  void SetViewSuppessorPosition(const Ref<RectTransform>& rawImage);
  void SetViewMagazinePosition(const Ref<RectTransform>& rawImage);
  void SetViewCharmPosition(const Ref<RectTransform>& rawImage);
  void SetViewSkinPosition(const Ref<RectTransform>& rawImage);
  void SetViewSpecialAccessoriesPosition(const Ref<RectTransform>& rawImage);
  void SetRawImagePosition(const Ref<RectTransform>& rawImage, bool showAnim);
  void SetRawImageOnUpgrade(const Ref<RectTransform>& rawImage);
  void LerpAnchorPosition(const Ref<RectTransform>& rawImage, float x, float y);
  void LerplocalScale(float value);
  Routine ResetViewItem();
  void RemoveAction();
  void SetMeshRenderer(int32_t itemLevel);

 protected:
  void Update() override;

 private:
  void CloseUp(Vector3 position, Vector3 rotation, Vector3 scale, Vector2 rawTarget,
               const Ref<RectTransform>& rawImage);
  std::vector<Coroutine> resets_;
};

class AccessoryPositionController : public Component {
 public:
  // Placement on each weapon's preview model and on each first-person gun, by weapon id.
  std::vector<Ref<ObjTrans>> OnWeaponTrans = std::vector<Ref<ObjTrans>>(100);
  Vector3 inventoryPosition, inventoryRotation, inventoryScale = Vector3::One();
  std::vector<Ref<ObjTrans>> PosInGun = std::vector<Ref<ObjTrans>>(100);
  Vector2 rawImagePosition;
  Ref<Transform> centerTrans;

  void SetAccessoryTransform(const Ref<Transform>& parent, int32_t weaponID);
  void SetAccessoryPositionOnInventory(const Ref<Transform>& parent);
  void SetAccessoryPositionInGame(const Ref<Transform>& parent, int32_t weaponID);
  void SetRawImagePosition(const Ref<RectTransform>& rawImage);

 private:
  void Place(const Ref<Transform>& parent, Vector3 position, Vector3 rotation, Vector3 scale);
};

namespace Korvane::ConfigData::Models {
struct AccessoryInfo;
}

// The accessories the player's first-person machine gun wears in battle: made once, when the gun
// first becomes active, from the running player data, each placed on the gun's node of its type.
class AccessoryInGameController : public Component {
 public:
  Ref<Transform> CharmParent, FlashLightParent, MagazineParent, SpecialAccessoriesParent, SuppessorParent;
  // Where the next model is made: the type node of the one before.
  Ref<Transform> AccessoriesParent;
  int32_t MachineGunId = 0;
  List<Ref<Korvane::ConfigData::Models::AccessoryInfo>> accessoryInfos;

  void SpawnAccessory(const Ref<Korvane::ConfigData::Models::AccessoryInfo>& accessoryInfo);

 protected:
  void Start() override;
};
