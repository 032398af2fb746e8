#pragma once
// Two small pieces that fetch asset packages a screen needs now.
//
// C_DownloadAssetBundle, the package download popup: fetches one or several named packages one
// after the other through its own content downloader, with a progress bar and a size line, plays
// the success sound after each, records each version in the user-info file, retries silently up
// to MaxErrorShowWarning errors and then asks the player, and calls its caller back once all are
// done. Screen logic on the engine's UI widgets; its layer and template are the UI's, which opens
// it through the screen router. A package the program carries itself, and which no manifest lists,
// counts as fetched.
//
// CampaignDownloadMap, the cover of a campaign map cell: shown offline while the map's package or
// the second soldier package is missing (a map or enemies the program carries are never missing);
// tapped online it starts both downloads and uncovers the cell once both are present.
#include <functional>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "services/MessageSetTypes.h"
#include "services/download/AssetBundleLoading.h"
#include "services/download/C_UserInfo.h"
#include "services/download/VMF_AssetBundlesDownloader.h"

// The messages of the download-data set that the popup answers and sends.
class SocketO_DownloadData : public services_detail::MessageSetTypes {
 public:
  // The finish and dialog actions are the UI's action type, so the router's commands hand theirs on.
  using Finish = VelmorFW::EventDriven::Delegate<void()>;
  Ref<Void<Str, bool, Finish>> DownloadAssetStatus = New<Void<Str, bool, Finish>>();
  Ref<Void<Str, Finish>> DownloadAsset = New<Void<Str, Finish>>();
  Ref<Void<List<Str>, bool, Finish>> DownloadAssets = New<Void<List<Str>, bool, Finish>>();
  Ref<Void<List<Ref<MetaFileInfo>>>> SaveFileInfos = New<Void<List<Ref<MetaFileInfo>>>>();
  Ref<Void<Str, Finish, Finish>> ShowPopupConfirmWithContentAction = New<Void<Str, Finish, Finish>>();
  Ref<Void<>> HideThis = New<Void<>>();
};

class SocketI_LDownloadAssetBundle {
 public:
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>>> GetFileInfos =
      New<VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>>>();
};

class C_DownloadAssetBundle : public VMF_UIComponent {
 public:
  Ref<SocketI_LDownloadAssetBundle> SocketI = New<SocketI_LDownloadAssetBundle>();
  Ref<SocketO_DownloadData> SocketO = New<SocketO_DownloadData>();
  Ref<Button> ButtonDebugDownloadUrl;
  Ref<Text> statusTxt, nameTxt, sizeTxt;
  Ref<Image> downloadBarImg;
  AudioClipRef downloadSuccess;
  Ref<VMF_AssetBundlesDownloader> AssetBundlesDownloader;
  Ref<Korvane::ConfigData::Models::MetaFile> metaFile;
  int ErrorCount = 0;
  int MaxErrorShowWarning = 6;
  List<Str> assetNeedDownload;
  SocketO_DownloadData::Finish onDownloadFinishAction;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void DownloadAssetStatus(Str assetName, bool status, SocketO_DownloadData::Finish downloadFinishAction);
  void DownloadAsset(Str assetName, SocketO_DownloadData::Finish downloadFinishAction);
  void DownloadAssets(List<Str> assets, bool status, SocketO_DownloadData::Finish downloadFinishAction);
  void PlayAudio();
  void ReDownload();
  void OnFinishDownload();
  void OnErrorDownload(Str errorMessage, Str assetName);
  void OnNetworkError();
  void HandleDebugButton();

 private:
  void Begin(bool status);
  Routine CheckDownload();
  Routine PlaySoundAndHide();
  void Hide();
};

class CampaignDownloadMap : public Component {
 public:
  Ref<CanvasGroup> myCanvas;
  Ref<Button> downloadBtn, downloadingBtn;
  Ref<AssetBundleLoading> assetBundleLoadingMap, assetBundleLoadingBot;
  Ref<GameObject> RewardPnlObj;
  Ref<Text> downloadMapRewardBtnTxt;
  int32_t CurrentZDScore = 0;
  std::string assetName;
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Str>> SocketO_ShowPopupOk =
      New<VelmorFW::EventDriven::TED_VoidMessage<Str>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<int32_t>> SocketO_DownloadMapDone =
      New<VelmorFW::EventDriven::TED_VoidMessage<int32_t>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<int32_t>> SocketO_DownloadMapClick =
      New<VelmorFW::EventDriven::TED_VoidMessage<int32_t>>();

  bool Init(int32_t score);
  void HandleDownloadBtnClicked();
  void MapDonwloadProgress(float value);
  void BotDonwloadProgress(float value);
  bool CoverShown() const;

 protected:
  void OnDestroy() override;

 private:
  void SetCover(bool shown);
  bool MapPresent() const;
  static bool BotsPresent();
  std::string sceneName;  // the map's scene, as the stage names it
};
