#pragma once
// The end screens host the menus' dialogs themselves, as the battle scene has no screen router:
// a layer made from its template under `parent`, stretched over it and shown, and the screen's
// handler on both of its hide messages. The battle screen's panels carry no canvas, so a screen
// and each layer it makes are canvases of their own: a layer sorts just over the screen that made
// it, else the screen's opaque backdrop would hide it.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/TED_VoidMessage.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupReward.h"

namespace layer_host {

// The layer, or null when its template is missing; drawn over `over` (the screen's canvas) when one
// is given.
inline Ref<GameObject> Create(const std::string& layer, const Ref<Transform>& parent, const Canvas* over = nullptr) {
  E_LPopupOk::RegisterTemplate();
  E_LPopupConfirm::RegisterTemplate();
  E_LPopupReward::RegisterTemplate();
  E_LPopupLevel::RegisterTemplate();
  E_LLoading::RegisterTemplate();
  E_DownloadAssetBundle::RegisterTemplate();
  Ref<GameObject> prefab = Resources::Load(LayerTemplates::PathOf(layer));
  if (!prefab) return nullptr;
  Ref<GameObject> instance = EngineObject::Instantiate(prefab, parent);
  if (!instance) return nullptr;
  if (RectTransform* rt = RectTransform::Of(instance->GetTransform().Get())) rt->Stretch();
  instance->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
  if (Ref<Canvas> canvas = over ? instance->GetComponent<Canvas>() : nullptr) {
    canvas->overrideSorting = true;
    canvas->sortingLayerID = over->EffectiveSortingLayer();
    canvas->SetSortingOrder(over->EffectiveSortingOrder() + 1);
  }
  instance->SetActive(true);
  return instance;
}

// The hide handler `Hide` of `screen` on the component's own hide message and the layer base's.
template <auto Hide, class C, class S>
void OnHide(const Ref<GameObject>& layer, const Ref<C>& component, const Ref<S>& screen) {
  if (component) component->SocketO->HideThis->AddListener(VelmorFW::EventDriven::Bind<Hide>(screen));
  if (Ref<C_VMF_UI_Layer> base = layer->GetComponent<C_VMF_UI_Layer>())
    base->SocketO->HideThis->AddListener(VelmorFW::EventDriven::Bind<Hide>(screen));
}

namespace detail {
// The user info's save of the downloaded-file list, as a listener (built outside the templates
// below, which would leave the save's code uninstantiated).
inline VelmorFW::EventDriven::Delegate<void(List<Ref<MetaFileInfo>>)> SaveFileInfos(const Ref<C_UserInfo>& user) {
  using Files = VelmorFW::EventDriven::TED_VoidMessage<List<Ref<MetaFileInfo>>>;
  return VelmorFW::EventDriven::Bind<&Files::Publish>(user->SocketO->SaveFileInfos.Get());
}

// The package download dialog's wiring on an end screen (with `link` false, undone): both hide
// messages to `Hide`, its question after repeated errors (text, try again, close) to `Confirm`,
// and the downloaded-file list read and kept through the scene's user info, when it has one.
template <auto Hide, auto Confirm, class S>
void WireDownload(bool link, C_DownloadAssetBundle& popup, const Ref<GameObject>& layer, const Ref<S>& screen,
                  const Ref<::E_UserInfo>& userInfo) {
  using VelmorFW::EventDriven::Bind;
  SocketO_DownloadData& o = *popup.SocketO;
  Ref<C_VMF_UI_Layer> base = layer->GetComponent<C_VMF_UI_Layer>();
  Ref<C_UserInfo> user = userInfo ? userInfo->C_UserInfo : nullptr;
  if (link) {
    o.HideThis->AddListener(Bind<Hide>(screen));
    if (base) base->SocketO->HideThis->AddListener(Bind<Hide>(screen));
    // Without this the dialog's question after repeated errors would go nowhere and it would wait
    // for ever.
    o.ShowPopupConfirmWithContentAction->AddListener(Bind<Confirm>(screen));
    if (user) {
      o.SaveFileInfos->AddListener(SaveFileInfos(user));
      popup.SocketI->GetFileInfos->Register(Bind<&C_UserInfo::GetFileInfos>(user));
    }
    return;
  }
  o.HideThis->RemoveListener(Bind<Hide>(screen));
  if (base) base->SocketO->HideThis->RemoveListener(Bind<Hide>(screen));
  o.ShowPopupConfirmWithContentAction->RemoveListener(Bind<Confirm>(screen));
  if (user) o.SaveFileInfos->RemoveListener(SaveFileInfos(user));
  popup.SocketI->GetFileInfos->UnRegister();
}
}  // namespace detail

// The package download dialog under `parent` (over `over`), kept in `slot`, wired to the screen (see
// detail::WireDownload) and then told to fetch `assetName` (which may close it at once); `slot`
// stays empty when the dialog cannot be made.
template <auto Hide, auto Confirm, class S>
void OpenDownload(Ref<GameObject>& slot, const Ref<Transform>& parent, const Canvas* over, const Ref<S>& screen,
                  const Ref<::E_UserInfo>& userInfo, const Str& assetName, bool status,
                  const SocketO_DownloadData::Finish& finish) {
  Ref<GameObject> layer = Create("E_LDownloadAssetBundle", parent, over);
  Ref<C_DownloadAssetBundle> popup = layer ? layer->GetComponent<C_DownloadAssetBundle>() : nullptr;
  if (!popup) {
    if (layer) EngineObject::Destroy(layer);
    return;
  }
  slot = layer;
  detail::WireDownload<Hide, Confirm>(true, *popup, layer, screen, userInfo);
  popup->SocketO->DownloadAssetStatus->Publish(assetName, status, finish);
}

// Undoes OpenDownload's wiring and destroys the dialog; nothing when none is open.
template <auto Hide, auto Confirm, class S>
void CloseDownload(Ref<GameObject>& layer, const Ref<S>& screen, const Ref<::E_UserInfo>& userInfo) {
  if (!layer) return;
  Ref<GameObject> gone = layer;
  layer = nullptr;
  Ref<C_DownloadAssetBundle> popup = gone->GetComponent<C_DownloadAssetBundle>();
  if (popup && popup->SocketO->HideThis) detail::WireDownload<Hide, Confirm>(false, *popup, gone, screen, userInfo);
  EngineObject::Destroy(gone);
}

}  // namespace layer_host
