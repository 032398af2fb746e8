/*
 * Builds the upgrade-success popup and offers it to the menus. Register stores a template under
 * the layer's path and then adds a route that ties the show and hide operations to the entity and
 * component types. An opened popup has one way on: its close button runs the component's handler,
 * which publishes HideThis.
 */
#include "meta/items/UpgradeSuccessPopup.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "meta/items/ItemScreenParts.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

// Rows file and base must match those given for the same set in the header's class body.
#define SHOREHOLD_UI_SET SocketI_LPopupUpgradeSuccessfull
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LPopupUpgradeSuccessfull
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

void C_LPopupUpgradeSuccessfull::OnComponentCreate() {
  item_screen::SetButton<&C_LPopupUpgradeSuccessfull::ClosePopupUpgradeSuccsesfull>(
      CloseButton, GetComponent<C_LPopupUpgradeSuccessfull>());
}

// The button is released first, so a late press cannot publish through a set that has been
// disposed.
void C_LPopupUpgradeSuccessfull::OnComponentDestroy() {
  if (CloseButton) CloseButton->onClick.RemoveAllListeners();
  SocketI->Dispose();
  SocketO->Dispose();
}

void E_LPopupUpgradeSuccessfull::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupUpgradeSuccessfull");
  // A second registration under the same path is skipped, so calling Register again keeps the
  // first builder.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupUpgradeSuccessfull");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<::C_LPopupUpgradeSuccessfull> c = root->AddComponent<::C_LPopupUpgradeSuccessfull>();
    Ref<Text> message = item_screen::Label(root, "Message", {0, 100});
    message->SetText(UITextContent::GetI2New(Str("ui_upgrade_successful"), Str("UPGRADE SUCCESSFUL")));
    c->CloseButton = LayerTemplates::AddButton(root, "btn_Close", UITextContent::GetI2(Str("ui_ok")));
    LayerTemplates::Place(c->CloseButton->GetGameObject(), {0, -150}, {260, 90});
    // The entity sits on the same object as the component because its SocketLink looks the
    // component up with GetComponent.
    Ref<::E_LPopupUpgradeSuccessfull> entity = root->AddComponent<::E_LPopupUpgradeSuccessfull>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

const RouteSpec& UpgradeSuccessPopupScreen::Route() {
  // Built once on first use and static, because Register hands the router its address.
  static const RouteSpec route = [] {
    RouteSpec r{};
    r.name = "PopupUpgradeSuccessfull";
    r.layerName = "E_LPopupUpgradeSuccessfull";
    r.type = LayerType::Of<E_LPopupUpgradeSuccessfull>();
    r.host = HostOf<C_LPopupUpgradeSuccessfull>("C_LPopupUpgradeSuccessfull");
    r.showOperations = {"ShowPopupUpgradeSuccessfull"};
    r.hideOperation = "HidePopupUpgradeSuccessfull";
    // Neither its opening nor its close is announced: the screens that follow the layers (the top
    // bar, the shop's order) have nothing to do for this popup.
    return r;
  }();
  return route;
}

void UpgradeSuccessPopupScreen::Register() {
  E_LPopupUpgradeSuccessfull::RegisterTemplate();
  MenuRoutes::Add(&Route());
}
