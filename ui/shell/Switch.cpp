/*
 * Keeps the state, its graphic and the change event in step; a click must first pass UiGate.
 */
#include "ui/shell/Switch.h"

void Switch::Set(bool on, bool sendCallback) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  if (sendCallback) onValueChanged.Invoke(on);
}

void Switch::OnPointerClick(PointerEventData&) {
  if (!UiGate::Admit(*this)) return;
  SetIsOn(!isOn_);
}

void Switch::ShowState() {
  if (graphic) graphic->SetEnabled(isOn_);
}
