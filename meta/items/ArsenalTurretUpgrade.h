#pragma once
// The turret upgrade screen "E_LArsenalTurretUpgrade": the level upgrade of one turret with
// materials. The next step is bought for gold, or for cash together with the materials its row
// requires (up to four kinds, shown with the owned and needed counts). A cash step the server
// refuses for lack of materials offers to buy the missing ones for gold and then asks for the
// step again. A cash step asked for from the panel below a sure success rate goes to the upgrade
// popup instead. The turret's panel shows its bars with the next step's gain (on the screen's own
// bars) and, for a turret not owned, its buy layout; its model turns in the preview beside them.
//
// The screen reads the cached account and backpack through the turret screens' incoming set and
// sends each upgrade and purchase through it, one call per operation in flight. The account's
// turret and material changes may be announced on a worker; the screen reloads on its next
// update.
#include <array>
#include <cstdint>
#include <string>

#include "base/Base.h"
#include "meta/items/ArsenalTurretInfo.h"
#include "meta/items/MaterialStepScreen.h"
#include "meta/items/ModelPreview.h"
#include "meta/preview/InfoModel.h"

class C_LArsenalTurretUpgrade : public MaterialStepScreen, public item_screen::ModelPreview {
 public:
  using Turret = Ref<item_screen::CM::Turret>;
  // How long the success effect shows, in game seconds.
  static constexpr float kEffectSeconds = 2.0f;

  Ref<SocketI_LArsenalTurret> SocketI = New<SocketI_LArsenalTurret>();
  Ref<SocketO_LArsenalTurret> SocketO = New<SocketO_LArsenalTurret>();

  // The turret's panel: its name, bars, level bar and buy buttons; it places the turret's model
  // under the preview's itemRoot and tells the screen which of its buttons was pressed.
  Ref<ArsenalTurretInfo> arsenalTurretInfo = New<ArsenalTurretInfo>();

  // ---- screen parts (the template's) beyond the shared ones
  Ref<GameObject> PopupUpgradeObj, InfoGroupObj;
  std::array<Ref<GameObject>, 2> IconGreenArrow;
  std::array<Ref<Text>, kSlots> materialNameTxts;
  Ref<GameObject> BoderToggle;
  // The screen's damage-reduction and health bars, which the panel fills.
  WeaponAbility reduce, health;

  // ---- state
  Turret itemInSD;
  Ref<item_screen::CM::TurretInfo> itemInDB;
  Ref<TurretCellDto> currentRecord;
  float HandleUpgradeTurretLevelTimeClick = -1;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  // The camera pivot follows the model after the frame's updates.
  void LateUpdate() override { FollowPreview(); }
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the turret shown
  void SetTurretInfo(Ref<item_screen::CM::TurretInfo> info);
  void SetTurretId(int32_t id);
  void SetTurret(Turret turret);
  void InitUpgrade();
  void ShowUpgradeNow();
  // The model's package is on the device (at once, or at the end of its download: value 1): the
  // preview follows the model and the panel places its parts.
  void DownloadProgress(float value);
  // After a purchase: a missing or outdated model package opens the download screen.
  void CheckAssetBundle(int32_t id, bool status);

  // ---- upgrades and purchases
  // The panel's upgrade: a cash step below a sure success goes to the upgrade popup.
  void OnUpgrade(int32_t id, bool byCash);
  bool IsMaxRate() const;
  void HandleUpgradeTurretLevel(int32_t id, bool byCash);
  // The missing-material dialog's action: buys `materialNeed`, then asks for the cash step again.
  void HandlePurchaseMaterialUpgrade() { BuyMaterials(*this, SocketI); }
  void HandlePurchaseTurret(int32_t id, bool byCash);
  // The panel's buttons: its buy buttons buy; its equip, upgrade-all and unlock buttons are not
  // this screen's.
  void OnPurchase(int32_t id, bool byCash) { HandlePurchaseTurret(id, byCash); }
  void OnLock(int32_t);
  void HandleMaterialBtnsClicked() { TapMaterial(*SocketO); }
  // The special-info toggle: its frame shows, and the group while the toggle is on.
  void OnPress();
  void ShowEffect();

  // ---- account changes, layers and back
  void OnTurretChange(List<Ref<item_screen::CM::TurretInfo>>) { AskReload(); }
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
  // Another turret's model goes before this one's comes.
  void ShowModel();

  float effectEndsAt_ = -1;
  void SetUpPendingModel();
  bool modelPending_ = false;
  PackageWait packageWait_{MenuModelKind::Turret};
};

// The entity of the turret upgrade screen: finds its component.
class E_LArsenalTurretUpgrade : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalTurretUpgrade> C_LArsenalTurretUpgrade;
  void SocketLink() override { C_LArsenalTurretUpgrade = GetComponent<::C_LArsenalTurretUpgrade>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
