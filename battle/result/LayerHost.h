#pragma once
// The end screens host the menus' dialogs themselves, as the battle scene has no screen router:
// a layer made from its template under `parent`, stretched over it and shown, and the screen's
// handler on both of its hide messages.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupReward.h"

namespace layer_host {

// The layer, or null when its template is missing.
inline Ref<GameObject> Create(const std::string& layer, const Ref<Transform>& parent) {
  E_LPopupOk::RegisterTemplate();
  E_LPopupConfirm::RegisterTemplate();
  E_LPopupReward::RegisterTemplate();
  E_LPopupLevel::RegisterTemplate();
  E_LLoading::RegisterTemplate();
  Ref<GameObject> prefab = Resources::Load(LayerTemplates::PathOf(layer));
  if (!prefab) return nullptr;
  Ref<GameObject> instance = EngineObject::Instantiate(prefab, parent);
  if (!instance) return nullptr;
  if (RectTransform* rt = RectTransform::Of(instance->GetTransform().Get())) rt->Stretch();
  instance->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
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

}  // namespace layer_host
