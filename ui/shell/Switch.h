#pragma once
// The shell's on/off switch: a press flips it, and a change of state raises onValueChanged with
// the new state. Setting the state it already has does nothing, so loading a screen's switches
// from stored settings raises nothing when they already show them.
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class Switch : public Selectable, public IPointerClickHandler {
 public:
  // Shown while the switch is on.
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // As Set(on, true).
  void SetIsOn(bool on) { Set(on, true); }
  // A different state changes the look at once and, with `sendCallback`, raises onValueChanged.
  void Set(bool on, bool sendCallback);
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void Awake() override { ShowState(); }

 private:
  void ShowState();
  bool isOn_ = false;
};
