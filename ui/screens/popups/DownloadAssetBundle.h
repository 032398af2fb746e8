#pragma once
// The package download popup as a layer: the popup component (progress bar, status, title and
// size lines, its own content downloader) on a template of its own. The router opens it for the
// screens that need a package now; the end-of-battle screen makes and wires it itself.
#include "services/download/C_DownloadAssetBundle.h"
#include "ui/shell/Layer.h"

class E_DownloadAssetBundle : public E_VMF_UI_Layer {
 public:
  Ref<C_DownloadAssetBundle> DownloadAssetBundle;
  void SocketLink() override { DownloadAssetBundle = GetComponent<C_DownloadAssetBundle>(); }
  void SocketUnlink() override {}
  // Registers the template "E_LDownloadAssetBundle" once per engine.
  static void RegisterTemplate();
};
