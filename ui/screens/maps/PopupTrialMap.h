#pragma once
// The trial map popup (layer E_LPopupTrialMap): one start on a map still locked for the account,
// bought with a rewarded video while the account has trial videos left. The router hands it the
// map and the mode once, when it opens; the start tests the map's and the equipped weapons'
// packages, and a lobby host asks the hub to find the match instead.
#include "framework/VMF_Component.h"
#include "services/app/AdmobManager.h"
#include "ui/screens/maps/MapPickers.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketI_LPopupTrialMap : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupTrialMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LPopupTrialMapRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LPopupTrialMap : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupTrialMap
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LPopupTrialMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupTrialMap : public VMF_UIComponent {
 public:
  using ModeType = MapPickers::ModeType;
  using MapConfig = MapPickers::MapConfig;

  Ref<SocketI_LPopupTrialMap> SocketI = New<SocketI_LPopupTrialMap>();
  Ref<SocketO_LPopupTrialMap> SocketO = New<SocketO_LPopupTrialMap>();
  Ref<Image> iconImage;
  Ref<Text> txt_Title, txt_Content, txt_PlayerCount, txt_LevelRequire, txt_AdBtn;
  Ref<Button> btn_Close, btn_WatchAds;
  Ref<MapConfig> mapConfig;
  ModeType modeType = ModeType::RankShoreHoldSolo;
  // The data manager's cached account: a change here is seen by every screen. Its trial count is
  // lowered by the data layer once the server takes a video's report, and only then.
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetMapInfo(Ref<MapConfig> map);
  void SetModeType(ModeType mode);
  void StartButtonClicked();
  void WatchAdsClicked();
  void CloseClicked();
  void ShowPopupEnergy();

  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  // A trial report was answered: from now on the held account record counts it (or, refused, the
  // video is not counted).
  void ReportAnswered();

 private:
  int32_t AdsRemain() const;
  void VideoRequestOnMain();
  void VideoLoadedOnMain();
  void VideoFailedOnMain();
  void VideoRewardedOnMain();
  bool adsHooked_ = false;
  bool rewardDue_ = false;
  int32_t reportsPending_ = 0;
};

class E_LPopupTrialMap : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupTrialMap> C_LPopupTrialMap;
  void SocketLink() override;
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
