#pragma once
// The supporter upgrade screen "E_LArsenalSupporterUpgrade": the level upgrade of one supporter
// with materials. The next step is bought for gold (at once) or for cash with the materials its
// row requires (a timed step on the server); a cash step refused for lack of materials offers to
// buy the missing ones for gold and then asks again. The level captions read out of five. The
// supporter's panel fills the screen's stat bars with the next level's gain, and its model turns in
// the preview beside them.
//
// The screen reads the cached account and backpack through the supporter screens' incoming set
// and sends each upgrade through it, one call per operation in flight; it reloads on the next
// update after the account's supporter or material changes.
#include <array>
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "meta/items/ArsenalSupporterInfo.h"
#include "meta/items/MaterialStepScreen.h"
#include "meta/items/ModelPreview.h"
#include "meta/preview/InfoModel.h"

class C_LArsenalSupporterUpgrade : public MaterialStepScreen, public item_screen::ModelPreview {
 public:
  using Supporter = Ref<item_screen::CM::Supporter>;

  Ref<SocketI_LArsenalSupporter> SocketI = New<SocketI_LArsenalSupporter>();
  Ref<SocketO_LArsenalSupporter> SocketO = New<SocketO_LArsenalSupporter>();

  // The supporter's panel: its name, description and the stat bars it fills; it places the
  // supporter's model under the preview's itemRoot, posed for the level shown.
  Ref<ArsenalSupporterInfo> arsenalSupporterInfo = New<ArsenalSupporterInfo>();

  // ---- screen parts (the template's) beyond the shared ones
  // The screen's stat bars, handed to the panel.
  WeaponAbility healthRegen, health, damage, range, quantity, boosterQuantity, rocketAmount, cooldown;
  Ref<Text> LevelLabelTxt, nextLevelTxt;
  std::array<Ref<Text>, kSlots> materialName;
  // The info toggle's image with its two pictures, and the backdrop shown while it is on.
  Ref<Image> imageHide;
  Ref<UiSprite> oldSprite, newSprite;
  Ref<GameObject> background;

  // ---- state
  Supporter itemInSD;
  Ref<item_screen::CM::SupporterInfo> itemInDB;
  float HandleUpgradeSupporterLevelTimeClick = -1;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  // The camera pivot follows the model after the frame's updates.
  void LateUpdate() override { FollowPreview(); }
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the supporter shown
  void SetSupporterInfo(Ref<item_screen::CM::SupporterInfo> info);
  void SetSupporterId(int32_t id);
  void SetSupporter(Supporter supporter);
  Ref<SupporterCellDto> GetSupporterItem(int32_t id);
  void InitUpgrade();
  void ShowUpgradeNow();
  // The model's package is on the device (at once, or at the end of its download: value 1): the
  // preview follows the model, placed and posed by the panel.
  void DownloadProgress(float value);

  // ---- upgrades
  // The panel's upgrade of the supporter `id`.
  void OnUpgrade(int32_t id, bool byCash) { HandleUpgradeSupporterLevel(id, byCash); }
  void OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }
  void HandleUpgradeSupporterLevel(int32_t itemID, bool byCash);
  // The missing-material dialog's action: buys `materialNeed`, then asks for the cash step again.
  void HandlePurchaseMaterialUpgrade() { BuyMaterials(*this, SocketI); }
  void HandleMaterialBtnsClicked() { TapMaterial(*SocketO); }
  // The special-info toggle: on, the block hides behind the backdrop; off, it shows again.
  void OnPress();

  // ---- account changes, layers and back
  void OnSupporterChange(List<Ref<item_screen::CM::SupporterInfo>>) { AskReload(); }
  void OnMaterialChanged(List<Ref<item_screen::CM::MaterialInfo>>) { AskReload(); }
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) { ReCreated(layer); }
  void OnBack();

  // ---- answers (main loop; reached only while the screen exists)
  void CallEnded(const std::string& operation);
  void Answered(const std::string& operation, ::Korvane::API::SharedData::Enums::ReturnCode code);

 private:
  void OnInfoToggled(bool) { OnPress(); }
  void UpgradeWithGold();
  void UpgradeWithCash();
  void PanelEvents(bool add);

  void SetUpPendingModel();
  bool modelPending_ = false;
  PackageWait packageWait_{MenuModelKind::Supporter};
};

// The entity of the supporter upgrade screen: finds its component.
class E_LArsenalSupporterUpgrade : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalSupporterUpgrade> C_LArsenalSupporterUpgrade;
  void SocketLink() override { C_LArsenalSupporterUpgrade = GetComponent<::C_LArsenalSupporterUpgrade>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
