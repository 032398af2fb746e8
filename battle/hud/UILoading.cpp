/*
 * Creates the loading overlay, picks its picture by the current map when it wakes, and starts the
 * timed return to the menu scene.
 */
#include "battle/hud/UILoading.h"

#include "battle/CodeBuiltRects.h"
#include "battle/player/UIItemLoading.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "services/download/AssetsManager.h"

Ref<GameObject> UILoading::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UILoading");
  // The object is hidden before the component is added, so waking and the fallback wait are held
  // back until Enable, by which time centerImage is set for Awake to use.
  root->SetActive(false);
  Ref<UILoading> loading = root->AddComponent<UILoading>();
  loading->centerImage = code_built::MakeRect("Center", root, {0, 0}, {1920, 1080})->AddComponent<Image>();
  return root;
}

void UILoading::Enable() { GetGameObject()->SetActive(true); }
void UILoading::Disable() { GetGameObject()->SetActive(false); }

void UILoading::Awake() {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!centerImage || !assets || !Config::PlayerData) return;
  // A map without a picture keeps the one the overlay has.
  const int32_t map = Config::PlayerData->CurrentShoreHoldScore;
  if (map >= 0 && static_cast<size_t>(map) < assets->LoadingSources.size())
    centerImage->sprite = UiSpriteOf(assets->LoadingSources[static_cast<size_t>(map)]);
}

void UILoading::Start() { StartCoroutine(BackToMenu()); }

Routine UILoading::BackToMenu() {
  co_await WaitForSeconds(kFallbackSeconds);
  SceneManager::LoadSceneAsync("scene_Feature");
}
