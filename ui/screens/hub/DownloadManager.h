#pragma once
// The download manager screen as a layer: the screen over the background download manager
// (its tabs of package rows, the network switches, download all) with the row template it makes
// its rows from. The top bar's download button opens it through the router.
#include "services/download/C_LDownloadManager.h"
#include "ui/shell/Layer.h"

class E_LDownloadManager : public E_VMF_UI_Layer {
 public:
  Ref<::C_LDownloadManager> C_LDownloadManager;
  void SocketLink() override {}
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
