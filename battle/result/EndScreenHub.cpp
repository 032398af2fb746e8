/*
 * Lends a screen's handlers to the hub client that is installed when Link runs, and keeps that
 * client and the same delegates so that Unlink takes off what was added. A null hub_ means
 * unlinked, which makes a repeated Unlink, or the one in the destructor, do nothing.
 */
#include "battle/result/EndScreenHub.h"

#include "services/download/C_UserInfo.h"

EndScreenHub::Files EndScreenHub::FilesOf(const Ref<::E_UserInfo>& userInfo) {
  Ref<C_UserInfo> user = userInfo ? userInfo->C_UserInfo : nullptr;
  // An empty delegate makes Link register no answer, so whoever already answers the file question
  // keeps it.
  return user ? Files(VelmorFW::EventDriven::Bind<&C_UserInfo::GetFileInfos>(user)) : Files();
}

void EndScreenHub::Link(Download download, Ok ok, Loading loading, Files files) {
  Unlink();
  hub_ = SignalRHub::Current();
  if (!hub_) return;
  download_ = std::move(download);
  ok_ = std::move(ok);
  loading_ = std::move(loading);
  files_ = std::move(files);
  hub_->ShowDownloadAssetBundle.AddListener(download_);
  hub_->ShowPopupOk.AddListener(ok_);
  hub_->ShowLoading.AddListener(loading_);
  if (files_) hub_->GetFileInfos.Register(files_);
}

void EndScreenHub::Unlink() {
  if (!hub_) return;
  hub_->ShowDownloadAssetBundle.RemoveListener(download_);
  hub_->ShowPopupOk.RemoveListener(ok_);
  hub_->ShowLoading.RemoveListener(loading_);
  // Another screen may have taken the question since (the menus, once they are back).
  if (files_ && hub_->GetFileInfos.CurrentOwner() == files_) hub_->GetFileInfos.UnRegister();
  hub_ = nullptr;
  download_ = Download();
  ok_ = Ok();
  loading_ = Loading();
  files_ = Files();
}

bool EndScreenHub::CheckAssetBundle(const std::string& assetName, const Action& finish) {
  if (hub_) return hub_->CheckAssetBundle(assetName, finish);
  if (finish) finish();
  return true;
}
