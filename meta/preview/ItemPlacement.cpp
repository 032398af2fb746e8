/*
 * Applies stored placements to preview models and to the pictures that show them. A close-up sets
 * position and rotation at once, then leaves scale and picture position to two step functions that
 * Update runs each frame until a timer or RemoveAction clears them. Accessory models go through
 * one shared Place, fed with values looked up by weapon id or with the inventory ones. In battle,
 * Start picks the accessories of the player's first weapon and SpawnAccessory makes each one and
 * puts it on the gun node of its type.
 */
#include "meta/preview/ItemPlacement.h"

#include <algorithm>
#include <string>

#include "battle/support/SpecialAccessoryBase.h"
#include "config/helper/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "meta/preview/ArsenalHelpper.h"

// ---- ViewItemController

void ViewItemController::SetItemPosition(ViewItemType viewType) {
  // OnArsenalAccessory matches neither branch, so for that view the item stays where it is.
  const Ref<Transform>& t = GetTransform();
  if (viewType == ViewItemType::OnArsenalNormal) {
    t->SetLocalPosition(itemPosition);
    t->SetLocalEulerAngles(itemRotation);
    t->SetLocalScale(itemScale);
  } else if (viewType == ViewItemType::OnArsenalUpgrade) {
    t->SetLocalPosition(_itemPosition);
    t->SetLocalEulerAngles(_itemRotation);
    t->SetLocalScale(_itemScale);
  }
}

// Shared by the SetView methods. Position and rotation jump to their values, while scale and
// picture only get a target here and approach it in Update. Only scale.x is used, because
// LerplocalScale scales all three axes alike.
void ViewItemController::CloseUp(Vector3 position, Vector3 rotation, Vector3 scale, Vector2 rawTarget,
                                 const Ref<RectTransform>& rawImage) {
  // Timers of an earlier close-up may still be pending. Left running, they would clear the new
  // steps before their time was up.
  for (const Coroutine& c : resets_) StopCoroutine(c);
  resets_.clear();
  GetTransform()->SetLocalPosition(position);
  GetTransform()->SetLocalEulerAngles(rotation);
  Ref<ViewItemController> self = GetComponent<ViewItemController>();
  float target = scale.x;
  LerpScale = [self, target] {
    if (self) self->LerplocalScale(target);
  };
  if (rawImage) {
    Ref<RectTransform> image = rawImage;
    LerpAnchor = [self, image, rawTarget] {
      if (self) self->LerpAnchorPosition(image, rawTarget.x, rawTarget.y);
    };
  }
}

void ViewItemController::SetViewFlashLightPosition(const Ref<RectTransform>& rawImage) {
  CloseUp(flashLightViewPositon, flashLightViewRotation, flashLightViewScale, flashLightViewRawImage, rawImage);
}
void ViewItemController::SetViewSuppessorPosition(const Ref<RectTransform>& rawImage) {
  CloseUp(SuppessorViewPositon, SuppessorViewRotation, SuppessorViewScale, SuppessorRawImage, rawImage);
}
void ViewItemController::SetViewMagazinePosition(const Ref<RectTransform>& rawImage) {
  CloseUp(MagazineViewPositon, MagazineViewRotation, MagazineViewScale, MagazineViewRawImage, rawImage);
}
void ViewItemController::SetViewCharmPosition(const Ref<RectTransform>& rawImage) {
  CloseUp(CharmViewPositon, CharmViewRotation, CharmViewScale, CharmViewRawImage, rawImage);
}
void ViewItemController::SetViewSkinPosition(const Ref<RectTransform>& rawImage) {
  CloseUp(SkinViewPositon, SkinViewRotation, SkinViewScale, SkinViewRawImage, rawImage);
}
void ViewItemController::SetViewSpecialAccessoriesPosition(const Ref<RectTransform>& rawImage) {
  CloseUp(SpecialAccessoriesViewPositon, SpecialAccessoriesViewRotation, SpecialAccessoriesViewScale,
          SpecialAccessoriesViewRawImage, rawImage);
}

void ViewItemController::Update() {
  // Copies: a step may clear the members.
  if (std::function<void()> step = LerpAnchor) step();
  if (std::function<void()> step = LerpScale) step();
}

// Covers a share of the remaining distance per frame, so the picture slows as it nears the target.
// With a frame of 0.02 s the share is 0.04: from 0 towards 100 it moves to 4, then to 7.84. The
// clamp makes a frame of half a second or longer land on the target instead of passing it.
void ViewItemController::LerpAnchorPosition(const Ref<RectTransform>& rawImage, float x, float y) {
  if (rawImage) {
    float t = std::clamp(2.0f * Time::DeltaTime(), 0.0f, 1.0f);
    Vector2 p = rawImage->AnchoredPosition();
    rawImage->SetAnchoredPosition(Vector2{p.x + (x - p.x) * t, p.y + (y - p.y) * t});
  }
  // Each step starts its own timer. The one from the first frame ends the movement after three
  // seconds; the later ones remain in resets_ until CloseUp stops them.
  resets_.push_back(StartCoroutine(ResetViewItem()));
}

// Same easing as the picture, with a rate of 1.5: a frame of 0.02 s gives a share of 0.03, so a
// scale of 1 heading for 2 becomes 1.03. Only x is read, and the result is written to all axes.
void ViewItemController::LerplocalScale(float value) {
  float current = GetTransform()->LocalScale().x;
  float s = current + (value - current) * std::clamp(1.5f * Time::DeltaTime(), 0.0f, 1.0f);
  GetTransform()->SetLocalScale(Vector3{s, s, s});
  resets_.push_back(StartCoroutine(ResetViewItem()));
}

// Clears both steps, whichever of them started the timer, so picture and scale stop together.
Routine ViewItemController::ResetViewItem() {
  co_await WaitForSeconds(3.0f);
  LerpAnchor = nullptr;
  LerpScale = nullptr;
}

// Ends the movement at once, leaving picture and scale at the values they have reached. Pending
// timers are not stopped here.
void ViewItemController::RemoveAction() {
  LerpAnchor = nullptr;
  LerpScale = nullptr;
}

void ViewItemController::SetRawImagePosition(const Ref<RectTransform>& rawImage, bool showAnim) {
  if (!rawImage) return;
  if (!showAnim) {
    rawImage->SetAnchoredPosition(rawImgPosition);
    return;
  }
  // The slide changes x only, so y is fixed before it starts. The cubic ease starts slowly:
  // halfway through, an eighth of the way is done, so from 1500 to 300 the picture is then at
  // 1350.
  float y = rawImgPosition.y;
  rawImage->SetAnchoredPosition(Vector2{1500, y});
  Ref<RectTransform> image = rawImage;
  Tween::Value(rawImage->GetGameObject(), 1500, rawImgPosition.x, 0.3f, [image, y](float x) {
    // The picture may be gone before the slide ends, so it is checked at each step.
    if (image) image->SetAnchoredPosition(Vector2{x, y});
  }).SetEase(Ease::InCubic);
}

void ViewItemController::SetRawImageOnUpgrade(const Ref<RectTransform>& rawImage) {
  if (rawImage) rawImage->SetAnchoredPosition(rawImgUpgradePosition);
}

// Shows the first itemLevel decorations and hides the rest: level 2 shows entries 0 and 1, level 0
// shows none. Empty entries are skipped but still count as a level.
void ViewItemController::SetMeshRenderer(int32_t itemLevel) {
  for (size_t i = 0; i < meshRenderer.size(); ++i)
    if (meshRenderer[i]) meshRenderer[i]->SetActive(static_cast<int32_t>(i) < itemLevel);
}

// ---- AccessoryPositionController

void AccessoryPositionController::Place(const Ref<Transform>& parent, Vector3 position, Vector3 rotation,
                                        Vector3 scale) {
  // The local values are written after the parent is set, since they are relative to it. They
  // replace whatever pose the model brought along, and it is activated only once it is in place.
  const Ref<Transform>& t = GetTransform();
  t->SetParent(parent, true);
  t->SetLocalPosition(position);
  t->SetLocalEulerAngles(rotation);
  t->SetLocalScale(scale);
  GetGameObject()->SetActive(true);
}

// The table starts with 100 empty entries, so by default ids 0 to 99 are in range but count only
// once filled. A missing entry leaves the model's parent, pose and active state untouched.
void AccessoryPositionController::SetAccessoryTransform(const Ref<Transform>& parent, int32_t weaponID) {
  // An entry the designers never set counts as missing too.
  if (weaponID < 0 || static_cast<size_t>(weaponID) >= OnWeaponTrans.size() || !OnWeaponTrans[weaponID]) {
    Debug::LogError("Chưa setup phần tử thứ " + std::to_string(weaponID) +
                    " trong biến OnWeaponTrans cho phụ kiện này");
    return;
  }
  const ObjTrans& at = *OnWeaponTrans[static_cast<size_t>(weaponID)];
  Place(parent, at.Postion, at.Rotation, at.Scale);
}

void AccessoryPositionController::SetAccessoryPositionOnInventory(const Ref<Transform>& parent) {
  Place(parent, inventoryPosition, inventoryRotation, inventoryScale);
}

// Unlike SetAccessoryTransform, a missing entry still shows the model: it sits at the parent's
// origin, unrotated, at scale 1.
void AccessoryPositionController::SetAccessoryPositionInGame(const Ref<Transform>& parent, int32_t weaponID) {
  if (weaponID >= 0 && static_cast<size_t>(weaponID) < PosInGun.size() && PosInGun[static_cast<size_t>(weaponID)]) {
    const ObjTrans& at = *PosInGun[static_cast<size_t>(weaponID)];
    Place(parent, at.Postion, at.Rotation, at.Scale);
  } else {
    Place(parent, Vector3{}, Vector3{}, Vector3::One());
  }
}

void AccessoryPositionController::SetRawImagePosition(const Ref<RectTransform>& rawImage) {
  if (rawImage) rawImage->SetAnchoredPosition(rawImagePosition);
}

void AccessoryInGameController::Start() {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // Needs at least two weapon entries, although only the first is read, as the machine gun.
  if (!player || !player->WeaponDatas || player->WeaponDatas->size() < 2) return;
  const auto& first = player->WeaponDatas->front();
  if (!first) return;
  MachineGunId = first->WeaponId;
  // Created before the accessory check, so a player without accessories ends up with an empty
  // list, not a null one.
  accessoryInfos = NewList<Ref<Korvane::ConfigData::Models::AccessoryInfo>>();
  if (!player->AccessoryInfos || player->AccessoryInfos->empty()) return;
  for (const auto& info : *player->AccessoryInfos)
    if (info && info->WeaponID == MachineGunId) accessoryInfos->push_back(info);
  for (const auto& info : *accessoryInfos) SpawnAccessory(info);
}

// The type is looked up after the model is made, so the model first hangs under the node left in
// AccessoriesParent. SetAccessoryPositionInGame then moves it to the node chosen by the switch. An
// accessory without a prefab is skipped and leaves AccessoriesParent unchanged.
void AccessoryInGameController::SpawnAccessory(const Ref<Korvane::ConfigData::Models::AccessoryInfo>& accessoryInfo) {
  Ref<GameObject> prefab = ArsenalHelpper::GetAccessoryInGameModel(accessoryInfo);
  if (!prefab) return;
  Ref<GameObject> model = EngineObject::Instantiate(prefab, AccessoriesParent, false);
  switch (ArsenalHelpper::GetAccessoryTypeByID(accessoryInfo->ItemID)) {
    case AccessoryTabType::Suppessor:
      AccessoriesParent = SuppessorParent;
      break;
    case AccessoryTabType::FlashLight:
      AccessoriesParent = FlashLightParent;
      break;
    case AccessoryTabType::Magazine:
      AccessoriesParent = MagazineParent;
      break;
    case AccessoryTabType::Charm:
      AccessoriesParent = CharmParent;
      break;
    case AccessoryTabType::SpecialAccessories:
      AccessoriesParent = SpecialAccessoriesParent;
      // The component gets its record before the placement below activates the model.
      if (Ref<SpecialAccessoryBase> special = model->GetComponent<SpecialAccessoryBase>())
        special->accessoryInfo = accessoryInfo;
      break;
    default:
      break;
  }
  if (Ref<AccessoryPositionController> place = model->GetComponent<AccessoryPositionController>())
    place->SetAccessoryPositionInGame(AccessoriesParent, MachineGunId);
}
