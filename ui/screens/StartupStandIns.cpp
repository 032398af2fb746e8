/*
 * Registers the layer templates of the account, server, name and auto-login screens. The pickers
 * and the auto-login use the shared LayerTemplates::Register; the two name screens have builders
 * of their own, since each carries more than one component. Such a builder makes a titled root,
 * adds the components, then the entity, and passes them to LayerTemplates::Finish before it
 * returns the root.
 */
#include "ui/screens/StartupStandIns.h"

#include "ui/screens/hub/LayerTemplates.h"

namespace {

// A stand-in layer's backdrop and title, as LayerTemplates::Register draws them.
Ref<GameObject> TitledRoot(const char* name) {
  using T = LayerTemplates;
  Ref<GameObject> root = T::Root(name);
  RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
  Ref<Text> title = T::AddText(root, "Title", Str(name));
  T::Place(title->GetGameObject(), {0, 470}, {1600, 80});
  T::Style(title, 48, Color::White());
  return root;
}

void RegisterNameScreens() {
  // A path that is already registered keeps its template, so a repeated call changes nothing here.
  if (!Templates::Contains(LayerTemplates::PathOf("E_LCreateNameRegion")))
    Templates::Register(LayerTemplates::PathOf("E_LCreateNameRegion"), [] {
      Ref<GameObject> root = TitledRoot("E_LCreateNameRegion");
      // Both components must sit on the root: the entity's SocketLink finds them with GetComponent
      // on its own object.
      Ref<C_CreateNameRegion> screen = root->AddComponent<C_CreateNameRegion>();
      Ref<C_RegionList> regions = root->AddComponent<C_RegionList>();
      Ref<E_LCreateNameRegion> entity = root->AddComponent<E_LCreateNameRegion>();
      LayerTemplates::Finish(entity, {screen, regions}, false, 0, false);
      return root;
    });
  if (!Templates::Contains(LayerTemplates::PathOf("E_LUpdateNameRegion")))
    Templates::Register(LayerTemplates::PathOf("E_LUpdateNameRegion"), [] {
      Ref<GameObject> root = TitledRoot("E_LUpdateNameRegion");
      Ref<C_UpdateNameRegion> screen = root->AddComponent<C_UpdateNameRegion>();
      Ref<C_RegionList> regions = root->AddComponent<C_RegionList>();
      // The two lists are panels of the screen, one object each.
      Ref<C_AvatarList> avatars =
          RectTransform::Create("AvatarList", root->GetTransform())->AddComponent<C_AvatarList>();
      Ref<C_AvatarList> borders =
          RectTransform::Create("BorderList", root->GetTransform())->AddComponent<C_AvatarList>();
      Ref<E_LUpdateNameRegion> entity = root->AddComponent<E_LUpdateNameRegion>();
      // Set by hand because a lookup by type could not fill them: both lists are C_AvatarList, and
      // they live on child objects, not on the entity's.
      entity->C_LUpdateNameRegion = screen;
      entity->C_RegionList = regions;
      entity->C_AvatarList = avatars;
      entity->C_BorderList = borders;
      LayerTemplates::Finish(entity, {screen, regions, avatars, borders}, false, 0, false);
      return root;
    });
}

}  // namespace

void StartupScreens::RegisterTemplates() {
  LayerTemplates::Register<E_LSelectAccount, C_LSelectAccount>("E_LSelectAccount", false, 0, false);
  LayerTemplates::Register<E_LSelectServer, C_SelectServer>("E_LSelectServer", false, 0, false);
  RegisterNameScreens();
  LayerTemplates::Register<E_LAutoLogin, C_AutoLogin>("E_LAutoLogin", false, 0, false);
}
