/*
 * Runs the start-up backdrop: waking turns the effect on, and the announcement of a layer turns it
 * off. The announcement arrives through the LayerCreate message, registered in SocketLink and
 * dropped in SocketUnlink. When the announced layer is the main menu, the component also publishes
 * HideThis to ask for its own closing.
 */
#include "ui/screens/hub/BgCenter.h"
#include "ui/screens/hub/MainMenu.h"

#include "ui/screens/hub/LayerTemplates.h"

using VelmorFW::EventDriven::Bind;

// The header builds the class body from this same rows file, which keeps the set's members and its
// registry in step.
#define SHOREHOLD_UI_SET SocketO_LBgCenter
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LBgCenterRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

void C_LBgCenter::OnComponentAwake() {
  if (effectMainMenu) effectMainMenu->SetActive(true);
}

void C_LBgCenter::SocketLink() { SocketO->LayerCreate->Register(Bind<&C_LBgCenter::OnLayerCreate>(this)); }

void C_LBgCenter::SocketUnlink() { SocketO->LayerCreate->UnRegister(); }

// The effect goes off for whichever layer is announced, and nothing here turns it on again; only
// the main menu leads to the close request.
void C_LBgCenter::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (effectMainMenu) effectMainMenu->SetActive(false);
  if (LayerType::Of<E_LMainMenu>().Matches(layer)) SocketO->HideThis->Publish();
}

void E_LBgCenter::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LBgCenter");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LBgCenter");
    Ref<GameObject> effect = RectTransform::Create("effectMainMenu", root->GetTransform());
    // Starts inactive; OnComponentAwake switches it on through the field set below.
    effect->SetActive(false);
    Ref<::C_LBgCenter> component = root->AddComponent<::C_LBgCenter>();
    component->effectMainMenu = effect;
    Ref<E_LBgCenter> entity = root->AddComponent<E_LBgCenter>();
    LayerTemplates::Finish(entity, {component}, false, 0, true);
    return root;
  });
}
