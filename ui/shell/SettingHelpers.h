#pragma once
// Companions of the settings screen's controls: a slider's value label, a switch's on and off
// graphics with two buttons that flip it (each listens from waking to destruction), and the
// pressed look of a save button.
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

// Shows `imgSave` while a pointer is down on an interactable save button.
class SaveButtonScript : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<GameObject> imgSave;
  Ref<Button> buttonSave;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void Awake() override;
};
