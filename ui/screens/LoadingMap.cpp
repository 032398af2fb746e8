/*
 * Registers the message set of the map loading screen and builds its layer template: a stretched
 * backdrop with a horizontal progress bar over a dark track. The template hands the bar to the
 * component, and SetLoadingProcess then drives it.
 */
#include "ui/screens/LoadingMap.h"

#include "engine/ui/Graphic.h"
#include "ui/screens/LayerTemplates.h"

#define SHOREHOLD_UI_SET SocketO_LoadingMap
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LoadingMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// Does nothing on a screen built without a bar. The value goes on unchanged, so the caller keeps
// it within 0 to 1.
void C_LLoadingMap::SetLoadingProcess(float value) {
  if (loading) loading->SetFillAmount(value);
}

void C_LLoadingMap::OnComponentDestroy() { SocketO->Dispose(); }

void E_LLoadingMap::SocketLink() { C_LLoadingMap = GetComponent<::C_LLoadingMap>(); }

void E_LLoadingMap::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LLoadingMap");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LLoadingMap");
    Ref<Image> backdrop = LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour);
    RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
    // It covers the battle while it is prepared, so it takes the presses too.
    backdrop->raycastTarget = true;
    Ref<::C_LLoadingMap> screen = root->AddComponent<::C_LLoadingMap>();
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "LoadingBack", Color(0.1f, 0.1f, 0.1f, 1))->GetGameObject(),
                          {0, -420}, {1400, 24});
    // The bar has the track's place and size, so a fill of 0.5 covers 700 of the track's 1400
    // units.
    screen->loading = LayerTemplates::AddPanel(root, "Loading", Color(0.93f, 0.67f, 0.13f, 1));
    screen->loading->type = ImageType::Filled;
    screen->loading->fillMethod = FillMethod::Horizontal;
    screen->loading->SetFillAmount(0);
    LayerTemplates::Place(screen->loading->GetGameObject(), {0, -420}, {1400, 24});
    Ref<E_LLoadingMap> entity = root->AddComponent<E_LLoadingMap>();
    LayerTemplates::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}
