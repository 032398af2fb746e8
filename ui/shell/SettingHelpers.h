#pragma once
// Companions of the settings screen's controls: a slider's value label, and a switch's on and off
// graphics with two buttons that flip it. Each listens from waking to destruction.
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/Switch.h"

class YSliderHelper : public UiBehaviour {
 public:
  Ref<Slider> mySlider;
  Ref<Text> myValueTxt;
  // Copied from the slider on waking.
  float minValue = 0, maxValue = 1;

  // A slider starting at 0 shows the percentage of its maximum (cut towards zero); any other shows
  // the value itself.
  void HandleMySliderChanged(float value);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class YSwitchHelper : public UiBehaviour {
 public:
  Ref<Switch> mySwitch;
  Ref<Button> nextBtn, previousBtn;
  Ref<Graphic> onGraphic, offGraphic;

  void HandleMySwitchChanged(bool on);
  void PreviousBtnClicked();
  void NextBtnClicked();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen(bool listen);
};
