#pragma once
// The download manager screen over the background download manager: three tabs of rows (maps,
// arsenal, other), the overall progress line, the Wi-Fi and mobile-data switches and download
// all; each row shows its package's name, sizes, progress and speed and offers download, pause,
// resume and cancel. It also mirrors the on-demand downloads of four arsenal packages so that
// their rows show that progress and cannot be paused from here.
//
// Screen logic on the engine's UI widgets; the menus' router opens it as a layer and links its two
// message sets. The screen drives its rows' steps itself, as their entities would.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/io/Network.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "framework/VMF_ExtendEntity.h"
#include "services/download/C_UserInfo.h"
#include "services/download/DownloadManager.h"

class C_FileItemScrollViewRow : public VMF_UIComponent {
 public:
  Ref<FileInfo> fileInfo;
  Ref<Image> iconImg, downloadImg;
  Ref<Text> nameTxt, sizeTxt, stateTxt, DownloadedTxt;
  Ref<GameObject> slideObj;
  Ref<CanvasGroup> canvasBGDownload;
  Ref<GameObject> totalBar;  // scaled along x from 0 to 1
  Ref<Button> downloadBtn, pauseBtn, resumeBtn, queueBtn, doneBtn;
  int64_t preLoadedSize = 0;
  FileInfo::StateType _preState = FileInfo::StateType::None;
  DownloadFile::StateType _preDownloadState = DownloadFile::StateType::None;
  bool isAutoDownload = false;
  float _t = 0;
  Ref<FileInfo> _preFileInfo;
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>> SocketO_AddQueue =
      New<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>> SocketO_Pause =
      New<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>> SocketO_Remove =
      New<VelmorFW::EventDriven::TED_VoidMessage<Ref<FileInfo>>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> SocketO_DownloadFileStateChanged =
      New<VelmorFW::EventDriven::TED_VoidMessage<>>();

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void SetData(Ref<FileInfo> item, Ref<UiSprite> icon = nullptr);
  void SetOpState();
  void OnUpdate();
  bool DisableBtn() const;
  static std::string ToSizeStr(int64_t bytes);
  void HandleDownload() { SocketO_AddQueue->Publish(fileInfo); }
  void HandlePause() { SocketO_Pause->Publish(fileInfo); }
  void HandleResume() { SocketO_AddQueue->Publish(fileInfo); }
  void HandleQueue();

 private:
  float BarScale() const;
  void SetBar(float x);
  void Pulse();
  float pulseClock_ = 0;
};

class E_FileItemScrollViewRow : public VMF_UIExtendEntity {
 public:
  void SocketLink() override {}
  void SocketUnlink() override {}
};

// The screen's queries, which the router answers when it opens the screen (the screen takes its
// lists from the download manager itself, so it asks neither).
class SocketI_LDownloadManager {
 public:
  VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>> GetFileInfos;
  VelmorFW::EventDriven::TED_ReturnMessage<int32_t, List<Ref<FileInfo>>> GetItemDatas;
  // Every message loses its owner.
  void Dispose();
};

// What the screen could publish for the router to save (it publishes nothing of its own).
class SocketO_LDownloadManager {
 public:
  VelmorFW::EventDriven::TED_VoidMessage<List<Ref<MetaFileInfo>>> SaveFileInfos;
  // Every message loses its listeners.
  void Dispose();
};

class C_LDownloadManager : public VMF_UIComponent {
 public:
  Ref<SocketI_LDownloadManager> SocketI = New<SocketI_LDownloadManager>();
  Ref<SocketO_LDownloadManager> SocketO = New<SocketO_LDownloadManager>();
  std::vector<Ref<FileInfo>>*MapDatas = nullptr, *ArsenalDatas = nullptr, *OtherDatas = nullptr;
  std::vector<Ref<UiSprite>> MapIcons, ArsenalIcons, OtherIcons;
  Ref<GameObject> ContentObj;
  Ref<Text> WifiTxt, CellularTxt, DownloadTxt;
  Ref<Toggle> MapsToggle, ArsenalToggle, OtherToggle, WifiToggle, CellularToggle;
  Ref<Button> DownloadAllBtn;
  Ref<GameObject> ScrollView_Maps, ScrollView_Arsenal, ScrollView_Other;
  Ref<GameObject> Icon_Maps, Icon_Arsenal, Icon_Other;
  Ref<GameObject> MapScrollViewRowParent, ArsenalScrollViewRowParent, OtherScrollViewRowParent;
  Ref<GameObject> FileItemScrollViewRow;  // the row template
  std::vector<Ref<C_FileItemScrollViewRow>> MapItemScrollViewRows, ArsenalItemScrollViewRows, OtherItemScrollViewRows;
  Ref<FileInfo> fmWeapon1, fmWeapon2, fmTurret, fmSupporter;
  NetworkReachability preNetworkReachability = NetworkReachability::NotReachable;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void HandleMapsToggleChanged(bool on);
  void HandleArsenalToggleChanged(bool on);
  void HandleOtherToggleChanged(bool on);
  void HandleWifiToggleChanged(bool isOn);
  void HandleCellularToggleChanged(bool isOn);
  void HandleDownloadAllBtnClicked();
  void HandleDownloadRecommend();
  void OnNetWorkChanged(NetworkReachability reachability);
  void OnAddQueue(Ref<FileInfo> item);
  void OnPause(Ref<FileInfo> item);
  void OnRemove(Ref<FileInfo> item);
  void OnDownloadFileStateChanged();
  void CheckDownload(const Ref<FileInfo>& item, bool checkPause);
  void UpdateData();
  // The line shown while something downloads ("Downloading: 12.5%").
  std::string ProgressLine() const;

  void FMShoreholdPrimaryDonwloadProgress(float p);
  void FMShoreholdSecondaryDonwloadProgress(float p);
  void FMTurretDonwloadProgress(float p);
  void FMSupporterDonwloadProgress(float p);
  void DonwloadProgress(float p, Ref<FileInfo>& slot, const std::string& packageName);

 private:
  void MakeRows(std::vector<Ref<FileInfo>>* items, const std::vector<Ref<UiSprite>>& icons,
                const Ref<GameObject>& parent, std::vector<Ref<C_FileItemScrollViewRow>>& rows);
  void ShowNetwork();
  void UpdateMarks();
  bool IgnoreBundle(const std::string& bundleName) const;
  Ref<C_LDownloadManager> Self();
  bool progressShown_ = false;
};
