/*
 * Gives the item detail screens their common pieces: a render texture for a model preview, the
 * texts of a price with its discount, and ready-placed nodes, labels and price buttons. The
 * texture belongs to the screen, which passes its own shared pointer to be filled or emptied.
 * PriceButton makes three empty labels that ShowPrice can later fill.
 */
#include "meta/ItemScreenParts.h"

#include <algorithm>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/LayerTemplates.h"

namespace item_screen {

void MakeHalfPreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture,
                     const char* name) {
  // Any earlier texture is released first, so calling this again for the same screen does not
  // leave one behind.
  ReleasePreview(camera, icon, texture);
  // Halving a configured size of 1 gives 0, so the side is held at 1 or more; a depth of 0 is
  // accepted.
  const int size = std::max(1, Config::GetRenderTextureSizeInAccessory() / 2);
  texture = std::make_shared<RenderTexture>(size, size, std::max(0, Config::GetRenderTextureDepth() / 2), name);
  texture->Create();
  if (camera) camera->SetTargetTexture(texture);
  if (icon) icon->texture = New<UiTexture>(UiTexture{texture->Name(), size, size});
}

void ReleasePreview(const Ref<Camera>& camera, const Ref<RawImage>& icon, std::shared_ptr<RenderTexture>& texture) {
  // Camera and picture let go of the texture before it is released. A second call finds a null
  // texture and stops below.
  if (camera) camera->SetTargetTexture(nullptr);
  if (icon) icon->texture = nullptr;
  if (!texture) return;
  texture->Release();
  texture.reset();
}

void ShowPrice(const Ref<Text>& current, const Ref<Text>& old, const Ref<Text>& discount, int32_t price,
               int32_t oldPrice) {
  if (current) current->SetText(ConfigDataHelper::GetCurrencyFormat(price));
  if (old) old->SetText(oldPrice == 0 ? Str("") : ConfigDataHelper::GetCurrencyFormat(oldPrice));
  if (!discount) return;
  // An old price of 0 means no offer, and leaving here also keeps the division below from dividing
  // by zero.
  if (oldPrice == 0) {
    discount->SetText(Str(""));
    return;
  }
  // An old price of 200 and a price of 150 give 50 / 200 * 100 = 25, shown as "25 % "; the cast
  // drops any fraction.
  const float share = static_cast<float>(oldPrice - price) / static_cast<float>(oldPrice) * 100.0f;
  discount->SetText(Str(std::to_string(static_cast<int32_t>(share)) + " % "));
}

Str LevelText(int32_t level) { return Str("Level " + std::to_string(level)); }

Ref<GameObject> Content(const Ref<GameObject>& root) {
  Ref<GameObject> content = RectTransform::Create("Content", root->GetTransform());
  RectTransform::Of(content->GetTransform().Get())->Stretch();
  RectTransform::Of(
      LayerTemplates::AddPanel(content, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
      ->Stretch();
  return content;
}

Ref<GameObject> Part(const Ref<GameObject>& parent, const char* name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, at, size);
  return g;
}

Ref<Text> Label(const Ref<GameObject>& parent, const char* name, Vector2 at) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, {300, 50});
  return t;
}

Ref<Button> PriceButton(const Ref<GameObject>& parent, const char* name, Vector2 at, Ref<Text>& price, Ref<Text>& old,
                        Ref<Text>& discount) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(""));
  LayerTemplates::Place(b->GetGameObject(), at, {260, 90});
  price = Label(b->GetGameObject(), "Price", {0, 0});
  old = Label(b->GetGameObject(), "OldPrice", {0, 40});
  discount = Label(b->GetGameObject(), "Discount", {100, 40});
  return b;
}

}  // namespace item_screen
