/*
 * Turns a template object into a live layer under a parent, fitting it before it is shown and
 * shaping its texts afterwards.
 */
#include "ui/screens/hub/LayerTemplates.h"

#include "ui/texts/UITextContent.h"

Ref<GameObject> LayerTemplates::Spawn(const Ref<GameObject>& prefab, const Ref<Transform>& parent) {
  if (!prefab) return nullptr;
  Ref<GameObject> layer =
      EngineObject::Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->LocalRotation(), parent);
  if (!layer) return nullptr;
  // Stretch and scale are applied to the copy, so the template keeps its own values.
  if (RectTransform* rt = RectTransform::Of(layer->GetTransform().Get())) rt->Stretch();
  layer->GetTransform()->SetLocalScale({1, 1, 1});
  layer->SetActive(true);
  if (UITextContent::IsAracbic()) {
    try {
      layer->AddComponent<PersianArabicFix>()->fix();
    } catch (...) {
      // The shaping never fails a layer.
    }
  }
  return layer;
}
