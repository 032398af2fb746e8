// The router's operations of the start-up screens and of the download manager screen.
#include "engine/core/Application.h"
#include "services/SignInNotices.h"
#include "services/api/C_ApiManager.h"
#include "ui/router/C_UIManager.h"
#include "ui/screens/hub/AutoLogin.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/DownloadManager.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/screens/popups/PopupOk.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

// The start-up has routed: what it was told while its screens stood opens over the screen it
// routed to, where its OK can be pressed. An OK dialog it opened and the routed screen covered
// comes back on top (the dialogs asked after it wait behind it), then the replay's notices and
// another device's sign-in that no screen answered follow. The map loading leaves them to the menus
// that come back after the battle.
void TellWhatTheStartUpHeld(C_UIManager& router) {
  // While the map loading layer stands, nothing is told and nothing is cleared here, so what is
  // owed stays owed for a later caller.
  if (router.SocketI->GetLayer->Call(LayerType::Of<E_LLoadingMap>())) return;
  // The dialog may not be open, since an OK press can have closed it already; then only the two
  // steps after this run.
  if (Ref<E_VMF_UI_Layer> ok = router.SocketI->GetLayer->Call(LayerType::Of<E_LPopupOk>()))
    router.SocketO->SetAsLastSibling->Publish(ok);
  router.ShowReplayNotices();
  SignInNotices::RaiseOwed();
}

}  // namespace

// Shows the layer, finds its two components, drops the links of the previous opening, then wires
// the new ones into downloadLinks_, which HideDownloadData undoes. The bool is not read.
void C_UIManager::ShowDownloadData(bool) {
  Ref<E_LDownloadData> screen = SocketI->ShowLayer->Call(Str("E_LDownloadData")).As<E_LDownloadData>();
  // None comes back when the stack gives no layer or one of another type. Leaving here keeps the
  // earlier links and download_ as they were.
  if (!screen) return;
  Ref<C_CheckVersion> check = screen->GetComponent<C_CheckVersion>();
  Ref<C_DownloadData> download = screen->GetComponent<C_DownloadData>();
  // Both components are needed: the download does the work and the version check sits on the same
  // layer. The test comes before the undo below, so a failed opening does not strip the links
  // already made.
  if (!check || !download) return;
  // A second Show without a Hide between would otherwise leave two sets of links, and one
  // LayerDestroy would reach the download twice. Undo has to come before the clear, because
  // afterwards no token is left here to undo the links with.
  for (LinkToken& t : downloadLinks_) t.Undo();
  downloadLinks_.clear();
  // Kept so that DownloadLayerDestroy can find the component; HideDownloadData sets it back to
  // none.
  download_ = download;
  auto& links = downloadLinks_;
  auto& o = *SocketO;
  auto& i = *SocketI;
  using In = C_DownloadData::SocketI_DownloadData;
  using Out = C_DownloadData::SocketO_DownloadData;
  // The download component's queries and announcements.
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketI, &In::GetFileInfos), i.GetFileInfos.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketI, &In::GetAccounts), i.GetAccounts.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketI, &In::GetAccount), i.GetAccount.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::RequestShow_LoadingMap),
                            o.ShowMatchMaking.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::RequestShow_MainMenu), o.ShowMainMenu.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::RequestHide_DownloadData),
                            o.HideDownloadData.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::RequestShow_PopupOK), o.ShowPopupOk.Shared()));
  // This one goes through StartupConfirm instead of a direct link, because the screen speaks of
  // StartupPopupConfirm and the router's command takes PopupConfirmEnum.
  links.push_back(ListenWith<StartupPopupConfirm, Action>(MemberOf(download->SocketO, &Out::ShowPopupConfirmWithAction),
                                                          Bind<&C_UIManager::StartupConfirm>(this)));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::ShowPopupOkWithContentAction),
                            o.ShowPopupOkWithContentAction.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::ShowSelectAccount), o.ShowSelectAccount.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::InitAPI), o.InitAPI.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::InitResource), o.InitResource.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(download->SocketO, &Out::SaveFileInfos), o.SaveFileInfos.Shared()));
  // The version check's question and announcements.
  WireVersionCheck(check, links);
  // Every layer the router announces as destroyed reaches the download (the account choice ends
  // that way).
  links.push_back(
      ListenWith<Ref<E_VMF_UI_Layer>>(o.LayerDestroy.Shared(), Bind<&C_UIManager::DownloadLayerDestroy>(this)));
  // An assigned callback, not a link, so it has no token in downloadLinks_. It is bound without an
  // object and so does not depend on this router.
  download->QuitGame = Bind<&C_UIManager::QuitApp>();
}

// Shared by the version-check screen and the download-data screen. The caller passes its own list
// (versionCheckLinks_ or downloadLinks_), so closing one screen undoes only the links made for it.
void C_UIManager::WireVersionCheck(const Ref<C_CheckVersion>& check, std::vector<LinkToken>& links) {
  auto& o = *SocketO;
  // Registered, not linked, because AskVersion has to translate between the check's request and
  // reply types and the router's. The registration leaves no token in links, so each Hide must
  // call UnRegister on it as well as undoing the list.
  check->SocketI->GetVersion.Register(Bind<&C_UIManager::AskVersion>(this));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(check->SocketO, &SocketO_CheckVersion::RequestShow_LoadingMap),
                            o.ShowMatchMaking.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(check->SocketO, &SocketO_CheckVersion::RequestShow_DownloadData),
                            o.ShowDownloadData.Shared()));
  // This closes a version-check screen, never the download-data screen around an inner check.
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(check->SocketO, &SocketO_CheckVersion::RequestHide_CheckVersion),
                            o.HideVersionChecker.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(check->SocketO, &SocketO_CheckVersion::RequestShow_PopupOK),
                            o.ShowPopupOk.Shared()));
  check->User = Str(C_ApiManager::AdministrativeUser());
  check->Pass = Str(C_ApiManager::AdministrativePass());
}

// Same order as ShowDownloadData: the screen and its component must be found before the old links
// are given up, and the new ones go into versionCheckLinks_.
void C_UIManager::ShowVersionChecker() {
  Ref<E_LVersionCheck> screen = SocketI->ShowLayer->Call(Str("E_LVersionCheck")).As<E_LVersionCheck>();
  if (!screen) return;
  Ref<C_CheckVersion> check = screen->GetComponent<C_CheckVersion>();
  if (!check) return;
  for (LinkToken& t : versionCheckLinks_) t.Undo();
  versionCheckLinks_.clear();
  WireVersionCheck(check, versionCheckLinks_);
}

void C_UIManager::HideVersionChecker() {
  Ref<E_VMF_UI_Layer> layer = SocketI->GetLayer->Call(LayerType::Of<E_LVersionCheck>());
  // Makes a repeated Hide harmless: with no such layer open there is nothing to undo or close.
  if (!layer) return;
  for (LinkToken& t : versionCheckLinks_) t.Undo();
  versionCheckLinks_.clear();
  // Takes back the GetVersion answer that WireVersionCheck registered, which undoing the links
  // above does not touch. It is done while the layer is still open and its component can still be
  // reached.
  if (Ref<C_CheckVersion> check = layer->GetComponent<C_CheckVersion>())
    if (check->SocketI) check->SocketI->GetVersion.UnRegister();
  SocketO->HideLayerT->Publish(layer, false);
}

void C_UIManager::ShowDownloadManager() {
  // An open manager is left as it is. Going on would publish LayerCreate again and add a second
  // back entry for the same screen.
  if (SocketI->GetLayer->Call(LayerType::Of<E_LDownloadManager>())) return;
  Ref<E_LDownloadManager> screen = SocketI->ShowLayer->Call(Str("E_LDownloadManager")).As<E_LDownloadManager>();
  if (!screen) return;
  Ref<C_LDownloadManager> manager = screen->GetComponent<C_LDownloadManager>();
  if (!manager) return;
  for (LinkToken& t : downloadManagerLinks_) t.Undo();
  downloadManagerLinks_.clear();
  auto& links = downloadManagerLinks_;
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(manager->SocketI, &SocketI_LDownloadManager::GetFileInfos),
                            SocketI->GetFileInfos.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(manager->SocketI, &SocketI_LDownloadManager::GetItemDatas),
                            SocketI->GetItemDatas.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(manager->SocketO, &SocketO_LDownloadManager::SaveFileInfos),
                            SocketO->SaveFileInfos.Shared()));
  // Published once the links stand, so that whatever the screen asks in response already has the
  // router's file and item queries behind it.
  SocketO->LayerCreate->Publish(screen);
  // The top bar's back entry carries the Hide as its action, so going back runs
  // HideDownloadManager, with its undo and LayerDestroy, and not a bare close of the layer.
  TopbarHideLayerName(Str("E_LDownloadManager"), Action(Bind<&C_UIManager::HideDownloadManager>(this)));
}

void C_UIManager::HideDownloadManager() {
  Ref<E_VMF_UI_Layer> layer = SocketI->GetLayer->Call(LayerType::Of<E_LDownloadManager>());
  if (!layer) return;
  for (LinkToken& t : downloadManagerLinks_) t.Undo();
  downloadManagerLinks_.clear();
  // Announced before HideLayerT, while the layer is still whole: a listener such as
  // DownloadLayerDestroy reads the name of its game object.
  SocketO->LayerDestroy->Publish(layer);
  SocketO->HideLayerT->Publish(layer, false);
}

// Opens and wires the asset download popup and returns its component for the caller to hand the
// request to. None means that nothing was opened for this request, and callers must test for it.
Ref<C_DownloadAssetBundle> C_UIManager::OpenDownloadPopup() {
  // Only the layer on top is tested. A popup covered by another layer passes this test and goes on
  // to ShowLayer.
  if (SocketI->GetCurrentLayer->Call().As<E_DownloadAssetBundle>()) return nullptr;
  // The template name has an L that the entity type has not: ShowLayer takes the string
  // E_LDownloadAssetBundle, while the lookup in HideDownloadAssetBundle goes by the type
  // E_DownloadAssetBundle. Keep the two apart when renaming.
  Ref<E_DownloadAssetBundle> layer =
      SocketI->ShowLayer->Call(Str("E_LDownloadAssetBundle")).As<E_DownloadAssetBundle>();
  if (!layer) return nullptr;
  Ref<C_DownloadAssetBundle> popup = layer->GetComponent<C_DownloadAssetBundle>();
  if (!popup) return nullptr;
  for (LinkToken& t : downloadPopupLinks_) t.Undo();
  downloadPopupLinks_.clear();
  auto& links = downloadPopupLinks_;
  links.push_back(LinkTyped(LinkMode::Reach, popup->SocketO->SaveFileInfos.Shared(), SocketO->SaveFileInfos.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, popup->SocketO->ShowPopupConfirmWithContentAction.Shared(),
                            SocketO->ShowPopupConfirmWithContentAction.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, popup->SocketI->GetFileInfos.Shared(), SocketI->GetFileInfos.Shared()));
  // The popup's own HideThis and the base layer component's both lead to the same Hide, so either
  // way of closing undoes the links. The base component is optional.
  links.push_back(ListenWith<>(popup->SocketO->HideThis.Shared(), Bind<&C_UIManager::HideDownloadAssetBundle>(this)));
  if (Ref<C_VMF_UI_Layer> base = layer->C_VMF_UI_Layer())
    links.push_back(ListenWith<>(base->SocketO->HideThis.Shared(), Bind<&C_UIManager::HideDownloadAssetBundle>(this)));
  return popup;
}

// The request is published on the popup's own message after OpenDownloadPopup has wired it, so a
// save or a question it raises at once reaches the router. When no popup is returned, the request
// ends here and finish is not called.
void C_UIManager::ShowDownloadAssetBundleStatus(Str assetName, bool status, Action finish) {
  if (Ref<C_DownloadAssetBundle> popup = OpenDownloadPopup())
    popup->SocketO->DownloadAssetStatus->Publish(assetName, status, finish);
}

// The short form with status true: a call with ("maps", f) becomes
// ShowDownloadAssetBundleStatus("maps", true, f).
void C_UIManager::ShowDownloadAssetBundle(Str assetName, Action finish) {
  ShowDownloadAssetBundleStatus(std::move(assetName), true, std::move(finish));
}

// The list form of ShowDownloadAssetBundleStatus: one popup takes all the names in a single
// DownloadAssets message, and finish goes with the whole list.
void C_UIManager::ShowDownloadAssetBundlesStatus(List<Str> assetNames, bool status, Action finish) {
  if (Ref<C_DownloadAssetBundle> popup = OpenDownloadPopup())
    popup->SocketO->DownloadAssets->Publish(assetNames, status, finish);
}

void C_UIManager::ShowDownloadAssetBundles(List<Str> assetNames, Action finish) {
  ShowDownloadAssetBundlesStatus(std::move(assetNames), true, std::move(finish));
}

// Runs from inside the HideThis message whose links it undoes, so Undo is called on a link that is
// just being delivered.
void C_UIManager::HideDownloadAssetBundle() {
  Ref<E_VMF_UI_Layer> layer = SocketI->GetLayer->Call(LayerType::Of<E_DownloadAssetBundle>());
  if (!layer) return;
  for (LinkToken& t : downloadPopupLinks_) t.Undo();
  downloadPopupLinks_.clear();
  SocketO->LayerDestroy->Publish(layer);
  SocketO->HideLayerT->Publish(layer, false);
}

void C_UIManager::HideDownloadData() {
  Ref<E_VMF_UI_Layer> layer = SocketI->GetLayer->Call(LayerType::Of<E_LDownloadData>());
  // Also keeps the held notices from being told when the screen was not open, as on a second Hide.
  if (!layer) return;
  for (LinkToken& t : downloadLinks_) t.Undo();
  downloadLinks_.clear();
  if (Ref<C_CheckVersion> check = layer->GetComponent<C_CheckVersion>())
    if (check->SocketI) check->SocketI->GetVersion.UnRegister();
  // From here DownloadLayerDestroy ignores any layer, so the closing of this screen is not
  // reported to its own component.
  download_ = nullptr;
  SocketO->HideLayerT->Publish(layer, false);
  // Last, after the close has been published, because it looks at the layers then open and puts
  // dialogs over the screen the start-up routed to.
  TellWhatTheStartUpHeld(*this);
}

// The cast carries the number over unchanged: a kind numbered 2 becomes the dialog's kind 2. A
// kind added to one enumeration therefore needs the same number in the other.
void C_UIManager::StartupConfirm(StartupPopupConfirm kind, Action action) {
  // The start-up's kinds are the confirm dialog's own numbers.
  SocketO->ShowPopupConfirmWithAction->Call(static_cast<PopupConfirmEnum>(kind), std::move(action));
}

void C_UIManager::DownloadLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  // The download is told the object's name, not the layer, so a layer whose game object is gone
  // cannot be reported and is skipped.
  if (download_ && layer && layer->GetGameObject()) download_->OnLayerDestroy(Str(layer->GetGameObject()->Name()));
}

// Stands between the version check and the router's GetVersion: it repacks the query's device id,
// user and password as the service's request and the service's answer as a VersionReply.
VersionReply C_UIManager::AskVersion(const VersionQuery& query) {
  auto answer = SocketI->GetVersion->Call(New<RQ::GetVersionRequestData>(query.DeviceId, query.User, query.Pass));
  // No answer at all gives a default reply, so the check gets a value in either case.
  if (!answer) return VersionReply();
  Ref<VersionAnswer> data;
  // An answer without data keeps data none in the reply, beside its return code and message, so
  // the check can tell it from an answer with empty fields.
  if (answer->Data) {
    data = New<VersionAnswer>();
    data->versionData = answer->Data->versionData;
    data->autoFire = answer->Data->autoFire;
    // A missing list becomes an empty array, so a reader of the reply can take its length without
    // testing for none.
    data->holidayEvents = answer->Data->holidayEvents ? answer->Data->holidayEvents : NewArray<bool>();
  }
  VersionReply reply(answer->ReturnCode, answer->Message, data);
  // Set apart because the constructor call above takes only the code, the message and the data.
  reply.IsLocal = answer->IsLocal;
  return reply;
}

void C_UIManager::QuitApp() { Application::Quit(); }

// Wires the automatic sign-in screen as ShowDownloadData does its own: the SocketI queries are
// answered by the router's SocketI, and the SocketO announcements run the router's commands. The
// names on the two sides often differ, so each pair is written out.
void C_UIManager::ShowAutoLogin() {
  Ref<E_LAutoLogin> screen = SocketI->ShowLayer->Call(Str("E_LAutoLogin")).As<E_LAutoLogin>();
  if (!screen) return;
  Ref<C_AutoLogin> login = screen->GetComponent<C_AutoLogin>();
  if (!login) return;
  for (LinkToken& t : autoLoginLinks_) t.Undo();
  autoLoginLinks_.clear();
  auto& links = autoLoginLinks_;
  auto& o = *SocketO;
  auto& i = *SocketI;
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(login->SocketI, &SocketI_AutoLogin::GetAccount), i.GetAccount.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(login->SocketI, &SocketI_AutoLogin::CheckBan), i.CheckBan.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(login->SocketI, &SocketI_AutoLogin::UpdateRegion), i.UpdateRegion.Shared()));
  links.push_back(
      LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::SaveServer), o.SaveServer.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::RequestShow_ShowLoadingMap),
                            o.ShowMatchMaking.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::RequestShow_SelectCharacter),
                            o.ShowSelectCharacter.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::RequestShow_CreateNameRegion),
                            o.ShowCreateNameRegion.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::RequestShow_MainMenu),
                            o.ShowMainMenu.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::HideSelectServer),
                            o.HideSelectServer.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::RequestShow_Popup),
                            o.ShowPopupOk.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::ShowPopupAction),
                            o.ShowPopupOkAction.Shared()));
  links.push_back(LinkTyped(LinkMode::Reach, MemberOf(login->SocketO, &SocketO_AutoLogin::RequestHide_AutoLogin),
                            o.HideAutoLogin.Shared()));
  // Translated by StartupConfirm, as for the download screen, since the kinds are of different
  // types.
  links.push_back(
      ListenWith<StartupPopupConfirm, Action>(MemberOf(login->SocketO, &SocketO_AutoLogin::ShowPopupConfirmWithAction),
                                              Bind<&C_UIManager::StartupConfirm>(this)));
  login->QuitGame = Bind<&C_UIManager::QuitApp>();
}

void C_UIManager::HideAutoLogin() {
  Ref<E_VMF_UI_Layer> layer = SocketI->GetLayer->Call(LayerType::Of<E_LAutoLogin>());
  if (!layer) return;
  for (LinkToken& t : autoLoginLinks_) t.Undo();
  autoLoginLinks_.clear();
  SocketO->HideLayerT->Publish(layer, false);
  // The start-up can end on this screen as well as on the download screen, so both Hides tell what
  // was held, each after its own layer is closed.
  TellWhatTheStartUpHeld(*this);
}
