#include "battle/hud/UILoading.h"

#include "battle/hud/CodeBuiltRects.h"
#include "engine/core/Scene.h"

Ref<GameObject> UILoading::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UILoading");
  root->SetActive(false);
  Ref<UILoading> loading = root->AddComponent<UILoading>();
  loading->centerImage = code_built::MakeRect("Center", root, {0, 0}, {1920, 1080})->AddComponent<Image>();
  return root;
}

void UILoading::Enable() { GetGameObject()->SetActive(true); }
void UILoading::Disable() { GetGameObject()->SetActive(false); }

void UILoading::Start() { StartCoroutine(BackToMenu()); }

Routine UILoading::BackToMenu() {
  co_await WaitForSeconds(kFallbackSeconds);
  SceneManager::LoadSceneAsync("scene_Feature");
}
