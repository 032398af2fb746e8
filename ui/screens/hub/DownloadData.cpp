/*
 * Builds and links two start-up layers: the version check together with the download, and the
 * version check alone. On the combined layer the template puts the downloader, both components and
 * the entity on one root, and SocketLink then finds them there and joins them. The check's
 * StartCheckVersion message drives the download's OnStartCheckVersion until SocketUnlink removes
 * the listener.
 */
#include "ui/screens/hub/DownloadData.h"

#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

void E_LDownloadData::SocketLink() {
  C_CheckVersion = GetComponent<::C_CheckVersion>();
  C_DownloadData = GetComponent<::C_DownloadData>();
  // The download component gets its downloader from the entity, so this has to happen before the
  // check's message can start a download.
  if (C_DownloadData) C_DownloadData->ABDownloader = GetComponent<VMF_AssetBundlesDownloader>();
  if (C_CheckVersion && C_DownloadData)
    C_CheckVersion->SocketO->StartCheckVersion.AddListener(
        Bind<&::C_DownloadData::OnStartCheckVersion>(C_DownloadData.Get()));
}

// The listener is named by the same method and object as in SocketLink, so that the removal
// matches what was added. The guards cover a layer whose components were never found, where
// nothing was linked.
void E_LDownloadData::SocketUnlink() {
  if (C_CheckVersion && C_CheckVersion->SocketO && C_DownloadData)
    C_CheckVersion->SocketO->StartCheckVersion.RemoveListener(
        Bind<&::C_DownloadData::OnStartCheckVersion>(C_DownloadData.Get()));
}

void E_LDownloadData::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LDownloadData");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LDownloadData");
    Ref<Text> title = LayerTemplates::AddText(root, "Title", UITextContent::GetI2(Str("ui_download_data")));
    LayerTemplates::Place(title->GetGameObject(), {0, -400}, {1600, 80});
    LayerTemplates::Style(title, 40, Color::White());
    // Has to be on the root, since SocketLink looks for it on the entity's own object. It is not
    // passed to Finish, which gets only the check and the download.
    root->AddComponent<VMF_AssetBundlesDownloader>();
    Ref<::C_CheckVersion> check = root->AddComponent<::C_CheckVersion>();
    Ref<::C_DownloadData> download = root->AddComponent<::C_DownloadData>();
    Ref<E_LDownloadData> entity = root->AddComponent<E_LDownloadData>();
    LayerTemplates::Finish(entity, {check, download}, false, 0, false);
    return root;
  });
}

void E_LVersionCheck::SocketLink() { CheckVersion = GetComponent<::C_CheckVersion>(); }

// The same layout as the combined layer, but with no downloader and no download component, so
// there is no hand-over to link.
void E_LVersionCheck::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LVersionCheck");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LVersionCheck");
    Ref<Text> title = LayerTemplates::AddText(root, "Title", UITextContent::GetI2(Str("ui_version_check")));
    LayerTemplates::Place(title->GetGameObject(), {0, -400}, {1600, 80});
    LayerTemplates::Style(title, 40, Color::White());
    Ref<::C_CheckVersion> check = root->AddComponent<::C_CheckVersion>();
    Ref<E_LVersionCheck> entity = root->AddComponent<E_LVersionCheck>();
    LayerTemplates::Finish(entity, {check}, false, 0, false);
    return root;
  });
}
