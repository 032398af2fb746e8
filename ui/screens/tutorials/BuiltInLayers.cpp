/*
 * Finds a screen layer's template by name and spawns copies of it. Template asks the asset manager
 * first, and when that yields nothing it runs the layer's own registration and loads the result
 * from the path shared with LayerTemplates. Make hands whatever Template returned, even none, to
 * the spawner.
 */
#include "ui/screens/tutorials/BuiltInLayers.h"

#include <map>

#include "engine/assets/Assets.h"
#include "engine/ui/RectTransform.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/Feature.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupSupporter.h"
#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/Setting.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/Layer.h"
#include "ui/texts/UITextContent.h"

Ref<GameObject> BuiltInLayers::Template(const std::string& name) {
  // Without a manager instance the static loader is used, so a layer can be found before the
  // manager exists.
  Ref<AssetsManager> assets = AssetsManager::Instance();
  Ref<GameObject> prefab = assets ? assets->LoadBundlePrefabOfLayer(name) : AssetsManager::LoadPrefabOfLayer(name);
  if (prefab) return prefab;
  static const std::map<std::string, void (*)()> kCodeBuilt{
      {"E_LPopupOk", &E_LPopupOk::RegisterTemplate},
      {"E_LPopupConfirm", &E_LPopupConfirm::RegisterTemplate},
      {"E_LFeature", &E_LFeature::RegisterTemplate},
      {"E_LLoading", &E_LLoading::RegisterTemplate},
      {"E_LSetting", &E_LSetting::RegisterTemplate},
      {"E_LCustomControl", &E_LCustomControl::RegisterTemplate},
      {"E_LLoadingMap", &E_LLoadingMap::RegisterTemplate},
      {"E_LTutorial", &E_LTutorial::RegisterTemplate},
      {"E_LTutorialChest", &E_LTutorialChest::RegisterTemplate},
      {"E_LTutorialTurret", &E_LTutorialTurret::RegisterTemplate},
      {"E_LPopupSupporter", &E_LPopupSupporter::RegisterTemplate}};
  auto it = kCodeBuilt.find(name);
  // A name outside the table still gets a lookup, since its template may have been registered
  // elsewhere; the result may be none.
  if (it == kCodeBuilt.end()) return Resources::Load(LayerTemplates::PathOf(name));
  // Registration has to come before the load, which reads the same path.
  it->second();
  return Resources::Load(LayerTemplates::PathOf(name));
}

Ref<GameObject> BuiltInLayers::Make(const std::string& name, const Ref<Transform>& parent) {
  return LayerTemplates::Spawn(Template(name), parent);
}
