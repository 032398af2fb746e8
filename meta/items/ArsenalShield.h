#pragma once
// The armour screen "E_LArsenalShield": one armour of the configuration beside its preview, with
// its information panel, and what the panel's buttons ask: buy for gold or cash, equip, one level
// for gold (a level for cash goes through the upgrade popup), upgrade all for gold (chosen with the
// marker on the model), and a waiting upgrade opened at once for gold or shortened by rewarded
// videos this screen asked for, with its count-down and the time one video cuts.
//
// The screen does not count levels itself: after every accepted call it waits for the account's
// armour-changed event and redraws from the data manager's cached account. Another player's
// armour is shown without actions.
//
// The armour's model comes from its package (downloaded first when missing) under the screen's
// own camera, drawn at half size: drags turn the rig while it keeps following the model, and the
// upgrade-all marker rides the model's node as the camera sees it.
#include <cstdint>
#include <memory>
#include <string>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "framework/MainThreadQueue.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/items/ArsenalArmorInfo.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/ModelPreview.h"
#include "meta/preview/Render3D.h"
#include "meta/preview/UnlockCountdown.h"

class C_LArsenalShield : public VMF_UIComponent, public item_screen::ScreenState, public item_screen::ModelPreview {
 public:
  using Armor = Ref<item_screen::CM::Armor>;
  // The rewarded-video kind of a waiting upgrade's cut.
  static constexpr int32_t kUnlockUpgradeVideo = 12;
  static constexpr int32_t kStars = 5;

  Ref<SocketI_LArsenalShield> SocketI = New<SocketI_LArsenalShield>();
  Ref<SocketO_LArsenalShield> SocketO = New<SocketO_LArsenalShield>();
  Ref<ArsenalArmorInfo> arsenalArmorInfo = New<ArsenalArmorInfo>();

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj, effectUpgrade, loadingObj;
  // The upgrade-all marker and its check, lit while the upgrade-all view is chosen.
  Ref<Button> targetIndicator;
  Ref<GameObject> targetIndicatorCheck;
  Ref<Text> upgradeText;
  Ref<AccessoryLevel> accessoryLevel;

  // ---- state
  Armor itemInSD;
  Ref<item_screen::CM::ArmorInfo> armorInfo;
  Ref<item_screen::RS::GetAccountResponseData> AccountInfo;
  // The armour whose waiting upgrade a video was asked for.
  int32_t currentArmorId = 0;
  // Tap guards: the game time of the last press of each upgrade action.
  float HandleUpgradeArmorTimeClick = -1, HandleUpgradeAllArmorTimeClick = -1, HandleUnlockUpgradeArmorTimeClick = -1;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- the armour shown
  void SetArmorInfo(Ref<item_screen::CM::ArmorInfo> info);
  void SetArmorId(int32_t id);
  void SetArmor(Armor armor);
  Ref<ArmorCellDto> GetArmorItem(int32_t id);
  // The model is ready (at 1): level pips, the marker, the camera's node once the model is in, and
  // the waiting upgrade's count-down.
  void DownloadProgress(float value);
  void InitAccessoryLevel();
  void CountDown();
  void NoCountDown();
  void CountDownSuccess() { OnArmorChange(nullptr); }
  // The account's armour changed: the screen redraws on its next frame.
  void OnArmorChange(List<Ref<item_screen::CM::ArmorInfo>> changed);

  // ---- the panel's events
  void OnPurchase(int32_t id, bool byCash) { HandlePurchaseArmor(id, byCash); }
  void OnEquipment(int32_t id) { HandleEquipArmor(id); }
  void OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }
  void OnUpgrade(int32_t id, bool byCash);
  void OnUpgradeAll(int32_t id, bool) { HandleUpgradeAllArmor(id, false); }
  void OnUnlockUpgrade(int32_t id, bool byCash, bool byAds);

  // ---- server calls
  void HandlePurchaseArmor(int32_t itemID, bool byCash);
  void HandleEquipArmor(int32_t itemID);
  void HandleUpgradeArmor(int32_t itemID, bool byCash);
  void HandleUpgradeAllArmor(int32_t itemID, bool byCash);
  void HandleUnlockUpgradeArmor(int32_t itemID, bool byCash, bool byAds);

  // ---- videos, the marker and the preview
  void AdsButtonClicked();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket) { tickets_.Rewarded(ticket, this); }
  void OnVideoRequest() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalShield::VideoLoading>(this));
  }
  void OnVideoLoaded() { ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalShield::VideoLoaded>(this)); }
  void OnVideoFailedToLoad() {
    ExecuteOnMainThread.Post(VelmorFW::EventDriven::Bind<&C_LArsenalShield::VideoFailed>(this));
  }
  void UpgradeAllClicked();
  // A finger lifted off the preview goes back to the one-level view.
  void TapGunListener();

  // ---- layers over the screen
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);

  // ---- answers (main loop; reached only while the screen exists)
  void CallEnded(const std::string& operation) { EndCall(operation, SocketO); }
  void Answered(const std::string& operation, ::Korvane::API::SharedData::Enums::ReturnCode code);

 protected:
  // The camera follows the model after the frame's updates.
  void LateUpdate() override;

 private:
  void Redraw();
  void ShowModel();
  void StopModelListener();
  void SetUpPendingModel();
  PackageWait packageWait_{MenuModelKind::Armor};
  bool modelPending_ = false;
  void VideoLoading();
  void VideoLoaded();
  void VideoFailed();
  void PanelEvents(bool add);
  void AdsListeners(bool add);

  MainThreadQueue ExecuteOnMainThread;
  RewardTicketBook tickets_;
  item_screen::UnlockCountdown unlock_;
};

// The entity of the armour screen: finds its component.
class E_LArsenalShield : public E_VMF_UI_Layer {
 public:
  Ref<::C_LArsenalShield> C_LArsenalShield;
  void SocketLink() override { C_LArsenalShield = GetComponent<::C_LArsenalShield>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
