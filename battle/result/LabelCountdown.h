/*
 * Forwards the countdown's reads and writes to one text; without a text, reads give an empty
 * string, 0 or null and writes are dropped, so callers need no check of their own.
 */
#pragma once
// A battle-screen text as the configuration layer's countdown target.
#include "config/helper/CountdownViews.h"
#include "engine/ui/Graphic.h"

class LabelCountdown final : public CountdownText {
 public:
  explicit LabelCountdown(Ref<Text> text) : text_(std::move(text)) {}
  bool Exists() const override { return static_cast<bool>(text_); }
  Str GetText() const override { return text_ ? text_->GetText() : Str(""); }
  void SetText(Str text) override {
    if (text_) text_->SetText(std::move(text));
  }
  int FontSize() const override { return text_ ? text_->fontSize : 0; }
  void SetFontSize(int size) override {
    if (text_) text_->fontSize = size;
  }
  Ref<GameObject> Owner() const override { return text_ ? text_->GetGameObject() : nullptr; }
  // Null for every label, so a countdown gets no sound from here.
  Ref<CountdownSound> Sound() const override { return nullptr; }

 private:
  Ref<Text> text_;
};
