// Screen-layer templates come from the packaged "UI/Layers/" resources, by the layer's name.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/loop/Engine.h"
#include "services/download/AssetsManager.h"

namespace {

// Makes the object that the template table holds for this layer.
Ref<GameObject> PopupOkTemplate() { return GameObject::Create("E_LPopupOk"); }

TEST(LayerTemplatesTest, ALayerComesFromThePackagedLayersByNameAndAnUnknownOneIsNone) {
  Engine engine;
  // The template is registered under its full path, while the lookup below gets just the layer's
  // name and adds the "UI/Layers/" folder itself.
  if (!Templates::Contains("UI/Layers/E_LPopupOk")) Templates::Register("UI/Layers/E_LPopupOk", &PopupOkTemplate);
  Ref<AssetsManager> assets = GameObject::Create("assets")->AddComponent<AssetsManager>();

  Ref<GameObject> popup = assets->LoadBundlePrefabOfLayer("E_LPopupOk");
  ASSERT_TRUE(popup);
  // The result is the registered template itself, not a copy of it.
  EXPECT_EQ(popup, Templates::Get("UI/Layers/E_LPopupOk"));
  EXPECT_FALSE(assets->LoadBundlePrefabOfLayer("E_LLoadingMap")) << "no such packaged layer";
  EXPECT_FALSE(assets->LoadBundlePrefabOfLayer("")) << "the folder itself is no template";
}

}  // namespace
