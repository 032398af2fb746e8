// The registries of the LArsenalAccessory stand-in's sets.
#include "ui/screens/StandIns.h"

#define SHOREHOLD_STANDIN_NAME LArsenalAccessory
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/LArsenalAccessoryO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LArsenalAccessoryI.inl"
#include "ui/screens/StandInRegistry.inl"

#include "ui/screens/hub/LayerTemplates.h"

// The weapon parts screen's template: the main component, its ammunition panel and its weapon-class
// texts on the root.
void RegisterArsenalAccessoryTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalAccessory");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalAccessory");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<C_LArsenalAccessoryStandIn> main = root->AddComponent<C_LArsenalAccessoryStandIn>();
    Ref<C_LArsenalAccessoryAmmoStandIn> ammo = root->AddComponent<C_LArsenalAccessoryAmmoStandIn>();
    Ref<C_LArsenalAccessoryHelperStandIn> helper = root->AddComponent<C_LArsenalAccessoryHelperStandIn>();
    Ref<E_LArsenalAccessoryStandIn> entity = root->AddComponent<E_LArsenalAccessoryStandIn>();
    LayerTemplates::Finish(entity, {main, ammo, helper}, true, 0, false);
    return root;
  });
}
