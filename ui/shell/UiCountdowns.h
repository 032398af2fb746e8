/*
 * Lets count-down code drive a toolkit text or image through the configuration's own interfaces.
 * Each adapter keeps the one reference given at construction and passes a call on only while
 * Exists() finds the element set and not destroyed. Otherwise reads give a neutral value and
 * writes do nothing, so a count-down may run on after its screen is gone.
 */
#pragma once
// A toolkit text and a toolkit image as the targets of the configuration's count-downs.
#include "config/helper/CountdownViews.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class UiTextCountdown final : public CountdownText {
 public:
  explicit UiTextCountdown(Ref<Text> text) : text_(std::move(text)) {}
  bool Exists() const override { return text_ && !text_->IsDestroyed(); }
  Str GetText() const override { return Exists() ? text_->GetText() : Str(""); }
  void SetText(Str text) override {
    if (Exists()) text_->SetText(std::move(text));
  }
  int FontSize() const override { return Exists() ? text_->fontSize : 0; }
  void SetFontSize(int size) override {
    if (Exists()) text_->fontSize = size;
  }
  Ref<GameObject> Owner() const override { return Exists() ? text_->GetGameObject() : nullptr; }
  // Null even while the text exists, unlike Owner(), so it tells nothing about whether the target
  // is alive.
  Ref<CountdownSound> Sound() const override { return nullptr; }

 private:
  Ref<Text> text_;
};

class UiImageCountdown final : public CountdownImage {
 public:
  explicit UiImageCountdown(Ref<Image> image) : image_(std::move(image)) {}
  bool Exists() const override { return image_ && !image_->IsDestroyed(); }
  float FillAmount() const override { return Exists() ? image_->FillAmount() : 0.0f; }
  void SetFillAmount(float amount) override {
    if (Exists()) image_->SetFillAmount(amount);
  }
  void SetAnchoredPosition(float x, float y) override {
    if (!Exists()) return;
    // An image without a rectangle keeps its place.
    if (RectTransform* rt = image_->Rect()) rt->SetAnchoredPosition({x, y});
  }
  Ref<GameObject> Owner() const override { return Exists() ? image_->GetGameObject() : nullptr; }
  Ref<CountdownGroup> GroupUnderParent() const override { return nullptr; }

 private:
  Ref<Image> image_;
};
