// The registries of the LArsenal stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LArsenal
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalI.inl"
#include "ui/screens/StandInRegistry.inl"

#include <cstring>

#include "ui/screens/hub/LayerTemplates.h"

// The match is on the exact, case-sensitive name, and strcmp needs a real string, so a null
// message must not reach it. This controller claims two messages, while the hub below claims the
// first of them alone.
bool AccessoryInventoryController::ServesItself(const char* message) const {
  return std::strcmp(message, "SetAccessoryNotify") == 0 ||
         std::strcmp(message, "ShowPopupConfirmWithContentAction") == 0;
}

bool C_LArsenal_NewStandIn::ServesItself(const char* message) const {
  return std::strcmp(message, "SetAccessoryNotify") == 0;
}

void C_LArsenal_NewStandIn::SocketLink() {
  // The argument makes the search take in inactive children too, so the inventory is found even
  // while hidden. The field is set before the base class links.
  accessoryInventoryController = GetGameObject()->GetComponentInChildren<AccessoryInventoryController>(true);
  C_StandIn::SocketLink();
}

// The newer hub's template: the hub on the root, its accessory inventory on a child.
void RegisterArsenalNewTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenal_New");
  // A second call leaves the registered template as it is.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenal_New");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<C_LArsenal_NewStandIn> hub = root->AddComponent<C_LArsenal_NewStandIn>();
    Ref<GameObject> inventory = RectTransform::Create("AccessoryInventory", root->GetTransform());
    Ref<AccessoryInventoryController> controller = inventory->AddComponent<AccessoryInventoryController>();
    Ref<E_LArsenal_NewStandIn> entity = root->AddComponent<E_LArsenal_NewStandIn>();
    // Finish gets both the hub and the child's controller, so a component added to this template
    // belongs in that list as well.
    LayerTemplates::Finish(entity, {hub, controller}, true, 0, false);
    return root;
  });
}
