#pragma once
// The download-data screen of a cold start: the version check and the content download on one
// layer, with the downloader they share. The check hands over to the download when it is done;
// everything else the two components say reaches the router, which wires them when it opens the
// screen.
#include "services/app/C_CheckVersion.h"
#include "services/download/VMF_AssetBundlesDownloader.h"
#include "services/startup/C_DownloadData.h"
#include "ui/shell/Layer.h"

class E_LDownloadData : public E_VMF_UI_Layer {
 public:
  Ref<::C_CheckVersion> C_CheckVersion;
  Ref<::C_DownloadData> C_DownloadData;
  // Finds both components and links the check's hand-over to the download.
  void SocketLink() override;
  void SocketUnlink() override;
  static void RegisterTemplate();
};

// The version check alone on a layer of its own: the router opens it with its own pair; the cold
// start uses the check inside the download-data screen instead.
class E_LVersionCheck : public E_VMF_UI_Layer {
 public:
  Ref<::C_CheckVersion> CheckVersion;
  // Finds the check on its own object.
  void SocketLink() override;
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
