/*
 * Resets, fills and builds the labels of the medal column. CreateTemplate lays out an inactive
 * row, Init brings a label back to a blank state, and ShowBonus and ShowIcon then fill it. Init
 * has to come before those two, since it makes the label transparent and hides its icon.
 */
#include "battle/flow/MedalItem.h"

#include "battle/CodeBuiltRects.h"
#include "engine/core/Time.h"

void MedalItem::Awake() {
  if (!RectTransform) RectTransform = GetTransform().As<::RectTransform>();
}

void MedalItem::Init() {
  if (RectTransform) {
    RectTransform->SetAnchoredPosition({0, 0});
    RectTransform->SetLocalScale({1, 1, 1});
  }
  BirthTime = Time::TimeSinceStart();
  if (CanvasPrefab) CanvasPrefab->SetAlpha(0);
  if (iconImage) iconImage->GetGameObject()->SetActive(false);
}

void MedalItem::ShowIcon(const Ref<UiSprite>& sprite) {
  if (!iconImage || !sprite) return;
  iconImage->sprite = sprite;
  iconImage->GetGameObject()->SetActive(true);
}

void MedalItem::ShowBonus(const Str& s) {
  if (CanvasPrefab) CanvasPrefab->SetAlpha(1);
  if (TextBonus) TextBonus->SetText(s);
  if (TextDisplay) TextDisplay->SetText(s);
}

Ref<GameObject> MedalItem::CreateTemplate(const std::string& name, const Ref<Transform>& parent, float height,
                                          int titleSize) {
  Ref<GameObject> root = code_built::MakeRect(name, parent->GetGameObject(), {0, 0}, {420, height});
  root->SetActive(false);
  // The references are filled in by hand here, the rect included, so the template does not depend
  // on Awake.
  Ref<MedalItem> item = root->AddComponent<MedalItem>();
  item->RectTransform = root->GetTransform().As<::RectTransform>();
  item->CanvasPrefab = root->AddComponent<CanvasGroup>();
  item->CanvasPrefab->interactable = false;
  item->CanvasPrefab->blocksRaycasts = false;
  // The title over the bonus line, the icon to their left; the texts take the row's right part.
  const float titleHeight = height * 0.55f, bonusHeight = height - titleHeight;
  item->TextLabel = code_built::Caption("Title", root, {40, (height - titleHeight) / 2}, {340, titleHeight}, Str(""));
  item->TextLabel->fontSize = titleSize;
  item->TextBonus = code_built::Caption("Bonus", root, {40, -(height - bonusHeight) / 2}, {340, bonusHeight}, Str(""));
  // Multiplied before dividing because both are integers: 20 gives 40 / 3 = 13, while 2 / 3 first
  // would give 0.
  item->TextBonus->fontSize = titleSize * 2 / 3;
  item->iconImage =
      code_built::MakeRect("Icon", root, {-170, 0}, {height * 0.6f, height * 0.6f})->AddComponent<Image>();
  item->iconImage->raycastTarget = false;
  item->iconImage->GetGameObject()->SetActive(false);
  return root;
}
