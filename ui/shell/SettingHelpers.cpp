/*
 * Keeps a slider's label, a switch's graphics and a save button's pressed image in step with their
 * controls. The slider and switch helpers subscribe in Awake, draw the current value once in Start
 * and unsubscribe in OnDestroy. The switch's two buttons only change the switch itself; the
 * graphics are set in its change handler alone.
 */
#include "ui/shell/SettingHelpers.h"

#include "base/Numeric.h"
#include "engine/text/Culture.h"

void YSliderHelper::Awake() {
  if (!mySlider) return;
  mySlider->onValueChanged.AddListener(
      UiCall<float>::Bind<&YSliderHelper::HandleMySliderChanged>(GetComponent<YSliderHelper>()));
  // The limits are read once here, so a range given to the slider later does not reach the label.
  minValue = mySlider->MinValue();
  maxValue = mySlider->MaxValue();
}

void YSliderHelper::Start() {
  if (mySlider) HandleMySliderChanged(mySlider->Value());
}

void YSliderHelper::OnDestroy() {
  if (mySlider)
    mySlider->onValueChanged.RemoveListener(
        UiCall<float>::Bind<&YSliderHelper::HandleMySliderChanged>(GetComponent<YSliderHelper>()));
}

void YSliderHelper::HandleMySliderChanged(float value) {
  if (!myValueTxt) return;
  if (minValue != 0) {
    myValueTxt->SetText(Str(NumberFormat::Format(static_cast<double>(value), "0.######")));
  } else {
    // A value of 3 on a slider from 0 to 8 gives 37.5, shown as "37".
    myValueTxt->SetText(Str(std::to_string(TruncToInt32(static_cast<double>(value) / maxValue * 100.0))));
  }
}

void YSwitchHelper::Listen(bool listen) {
  Ref<YSwitchHelper> self = GetComponent<YSwitchHelper>();
  // Adding and removing share one list of bindings, so each listener is removed with the same
  // method and object it was added with.
  auto link = [listen](auto& event, auto call) {
    if (listen) {
      event.AddListener(call);
    } else {
      event.RemoveListener(call);
    }
  };
  if (mySwitch) link(mySwitch->onValueChanged, UiCall<bool>::Bind<&YSwitchHelper::HandleMySwitchChanged>(self));
  if (nextBtn) link(nextBtn->onClick, UiCall<>::Bind<&YSwitchHelper::NextBtnClicked>(self));
  if (previousBtn) link(previousBtn->onClick, UiCall<>::Bind<&YSwitchHelper::PreviousBtnClicked>(self));
}

void YSwitchHelper::Awake() { Listen(true); }

void YSwitchHelper::Start() {
  if (mySwitch) HandleMySwitchChanged(mySwitch->IsOn());
}

void YSwitchHelper::OnDestroy() { Listen(false); }

void YSwitchHelper::HandleMySwitchChanged(bool on) {
  if (onGraphic) onGraphic->SetEnabled(on);
  if (offGraphic) offGraphic->SetEnabled(!on);
}

void YSwitchHelper::PreviousBtnClicked() {
  if (mySwitch) mySwitch->SetIsOn(!mySwitch->IsOn());
}

void YSwitchHelper::NextBtnClicked() {
  if (mySwitch) mySwitch->SetIsOn(!mySwitch->IsOn());
}

void SaveButtonScript::Awake() {
  if (imgSave) imgSave->SetActive(false);
}

void SaveButtonScript::OnPointerDown(PointerEventData&) {
  if (imgSave && buttonSave && buttonSave->interactable) imgSave->SetActive(true);
}

void SaveButtonScript::OnPointerUp(PointerEventData&) {
  // Hides the image without asking whether the button is interactable, so a button disabled during
  // the press does not stay in its pressed look.
  if (imgSave) imgSave->SetActive(false);
}
