/*
 * Writes a statistic row: its texts, its bar and the preview of an upgrade. SetInfo stores the
 * current value, the maximum and the bar's scale in a shared state, then shows them at once or
 * with a delay and a tween. SetInfoUpgrade adds a gain to that stored state, so it needs SetInfo
 * to have run first. Widgets are optional and are tested before use. The last part resolves
 * captions through the text catalogue.
 */
#include "ui/screens/hub/WeaponAbility.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "services/GeneralNumber.h"
#include "ui/texts/TextRules.h"

namespace {

// 50 on a scale of 200 fills 0.25. Reversed, a value of 4 on a scale of 2 fills 2 / 4 = 0.5, and a
// larger value shortens the bar.
float Fill(float value, float scale, bool reverse) { return reverse ? scale / value : value / scale; }

// A fill tween on the bar's own object, so it ends with the bar.
void TweenFill(const Ref<Image>& bar, float to) {
  Ref<Image> target = bar;
  Tween::Value(bar->GetGameObject(), bar->FillAmount(), to, 1.0f, [target](float v) {
    if (target && target->GetGameObject()->ActiveInHierarchy()) target->SetFillAmount(v);
  }).SetEase(Ease::InQuad);
}

}  // namespace

std::string WeaponAbility::Number(float value) {
  // 0.125 becomes 12.5, rounds to the even 12 and prints as 0.12, while 0.375 becomes 37.5, then
  // 38, and prints as 0.38.
  return GeneralNumber(RoundToEven(static_cast<double>(value) * 100) / 100);
}

void WeaponAbility::SetName(const Str& name) {
  if (nameTxt) nameTxt->SetText(name);
}

// Static and fed with the state, so the delayed write in SetInfo can run without touching the row
// object.
void WeaponAbility::WriteTextsOf(const std::shared_ptr<State>& state, const Ref<Text>& value,
                                 const Ref<Text>& numberOnly, const Ref<Text>& maxLabel) {
  if (value) value->SetText(Str(Number(state->current) + "/" + Number(state->maxValue)));
  if (numberOnly) numberOnly->SetText(Str(Number(state->current)));
  if (maxLabel) maxLabel->SetText(Str(""));
}

void WeaponAbility::WriteTexts() const { WriteTextsOf(state_, currentValue, currentValuenumberOnly, maxValue); }

void WeaponAbility::SetInfo(float current, float maxValueArg, float max, bool ShowEffect, bool reverse) {
  state_->current = current;
  state_->maxValue = maxValueArg;
  state_->max = max;
  if (!ShowEffect) {
    WriteTexts();
  } else if (currentValue || currentValuenumberOnly || maxValue) {
    // Once, 1.1 s later, with the values stored at that moment.
    std::weak_ptr<State> weak = state_;
    Ref<Text> value = currentValue, numberOnly = currentValuenumberOnly, maxLabel = maxValue;
    // The timer needs an object to live on; whichever label exists first serves.
    Ref<Text> host = value ? value : numberOnly ? numberOnly : maxLabel;
    Tween::Value(host->GetGameObject(), 0, 1, 1.1f, [](float) {}).OnComplete([weak, value, numberOnly, maxLabel] {
      // The reference is weak, so the write is dropped once no row holds the state.
      if (std::shared_ptr<State> state = weak.lock()) WriteTextsOf(state, value, numberOnly, maxLabel);
    });
  }
  if (current == maxValueArg && iconUpgrade) iconUpgrade->GetGameObject()->SetActive(false);
  if (!progressBar) return;
  // Handled apart because a reversed fill divides by the current value.
  if (current == 0) {
    progressBar->SetFillAmount(0);
    return;
  }
  float target = Fill(current, max, reverse);
  if (ShowEffect && progressBar->GetGameObject()->ActiveInHierarchy()) {
    TweenFill(progressBar, target);
  } else {
    progressBar->SetFillAmount(target);
  }
}

void WeaponAbility::SetInfoUpgrade(float addValue, bool reverse) {
  const State& s = *state_;
  if (currentValue) {
    if (addValue != 0) {
      // A negative number brings its own minus sign. With 40 of 100 and a gain of 5 the text reads
      // 40, a coloured +5, then /100.
      std::string gain = addValue > 0 ? " <color=#1EFF00FF>+" : " <color=#1EFF00FF>";
      currentValue->SetText(Str(Number(s.current) + gain + Number(addValue) + "</color>/" + Number(s.maxValue)));
    } else {
      WriteTextsOf(state_, currentValue, nullptr, nullptr);
    }
    if (iconUpgrade) iconUpgrade->GetGameObject()->SetActive(addValue != 0);
    if (borderObj) borderObj->SetActive(addValue != 0);
  }
  if (!progressBarUpgrade) return;
  if (addValue == 0) {
    // A preview tween still running would raise the bar again after it is set to 0.
    Tween::Kill(progressBarUpgrade->GetGameObject());
    progressBarUpgrade->SetFillAmount(0);
    return;
  }
  TweenFill(progressBarUpgrade, Fill(s.current + addValue, s.max, reverse));
}

void WeaponAbility::EnableBorder(bool enable) {
  if (borderObj) borderObj->SetActive(enable);
}

void WeaponAbility::EnableParent(bool enable) {
  if (!currentValue) return;
  if (Ref<Transform> parent = currentValue->GetTransform()->Parent()) parent->GetGameObject()->SetActive(enable);
}

void WeaponAbility::SetParentWidth(bool bzk) {
  if (!currentValue) return;
  Ref<Transform> parent = currentValue->GetTransform()->Parent();
  if (RectTransform* rect = RectTransform::Of(parent.Get())) rect->SetSizeDelta(Vector2{bzk ? 120.0f : 240.0f, 108.0f});
}

void WeaponAbility::EndableAbility(float value) {
  if (!maxValue) return;
  if (Ref<Transform> parent = maxValue->GetTransform()->Parent()) parent->GetGameObject()->SetActive(value != 0);
}

Str WeaponAttribute::Caption(const char* key, const char* fallback) {
  return ResolveText(TextRule{key, TextCase::Upper, TextPattern::Guarded, fallback}, &ForwardToCatalogue);
}

Str WeaponAttribute::GetI2(const Str& content) {
  try {
    return ForwardToCatalogue(content);
  } catch (...) {
    // A failed lookup shows the given text itself.
    return content;
  }
}

Str WeaponAttribute::GetNameByType(int32_t accessoryType) {
  switch (accessoryType) {
    case 1:
      return MUZZLE();
    case 2:
      return AMMO();
    case 3:
      return BODY();
    case 4:
      return GRIP();
    case 5:
      return SCOPE();
    case 6:
      return MAGAZINE();
    case 7:
      return THERMAL();
    case 8:
      return SILENCER();
    case 9:
      return ROCKET();
    default:
      return Str("");
  }
}
