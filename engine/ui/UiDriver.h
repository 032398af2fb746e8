#pragma once
// UiDriver: scripted play for tests and tools, between frames. Every call goes through the same
// press rule (UiGate) and pointer dispatch as touches; a refused call does nothing, returns
// false and is recorded with its reason.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Controls.h"

class UiDriver {
 public:
  struct Refusal {
    std::string object;
    UiRefusalReason reason;
    int frame;
  };

  // A click on the nearest click handler at or above `obj` (down, up and click on it).
  bool Click(const Ref<GameObject>& obj);
  // The object found by name or path ("Canvas/Popup/Ok").
  bool Click(std::string_view path);

  // Pointer steps at screen points, as a finger (`pointerId` below 0 keeps it apart from touches).
  void PointerDown(Vector2 screenPoint, int pointerId = -1);
  void PointerUp(Vector2 screenPoint, int pointerId = -1);
  // Down at `from`, `steps` moves to `to`, up at `to`.
  void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = -1);

  bool Set(const Ref<Toggle>& toggle, bool on);
  bool Set(const Ref<Slider>& slider, float value);
  bool Set(const Ref<Scrollbar>& scrollbar, float value);
  bool Set(const Ref<Dropdown>& dropdown, int index);
  // Focuses the field, replaces its text by typing `text` character by character.
  bool Type(const Ref<InputField>& field, std::string_view text);
  bool EndEdit(const Ref<InputField>& field);

  // The text of a Text or InputField on `obj` (null when it has neither).
  Str TextOf(const Ref<GameObject>& obj) const;
  // Active in the hierarchy, every canvas above enabled, and a combined group alpha above zero.
  bool Visible(const Ref<GameObject>& obj) const;
  // The back key; false when no event system is on.
  bool Back();

  // Every refused press since the engine started (driver and touches alike).
  std::vector<Refusal> Refusals() const;
  // The reason of the last refusal (None when there was none).
  UiRefusalReason LastRefusal() const;
  // The screen point at the middle of a UI object, where a press lands.
  static Vector2 CentreOf(const GameObject& obj);

 private:
  bool Admit(const Ref<Component>& control);
};
