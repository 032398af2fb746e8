#pragma once
// Controls. Each press goes through UiGate (refused presses are recorded); value events are
// raised only when the value changes. Setters named ...WithoutNotify change the value silently.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"

// Base of the controls: takes the press of the pointer that went down on it.
class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  // Whether a press would be admitted now (UiGate).
  bool IsInteractable() const;
  Ref<Graphic> targetGraphic;
  // A pointer went down on it and is not up yet.
  bool IsPressed() const { return pressed_; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // The click's effect, when the press is admitted; false when refused.
  bool Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;
  bool IsOn() const { return isOn_; }
  // In a group that may not switch off, the only toggle on stays on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);
  UiEvent<bool> onValueChanged;
  // The mark of its state (a tick, a chosen tab's bar): drawn while the toggle is on.
  Ref<Graphic> graphic;
  void OnPointerClick(PointerEventData& e) override;

 protected:
  // The mark shows the state from the first frame on, also when it was given after the toggle woke.
  void Awake() override { ShowState(); }
  void Start() override { ShowState(); }
  // A destroyed toggle leaves its group.
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  // The state and its mark, without a word to anyone.
  void SetState(bool on);
  void ShowState();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public UiBehaviour {
 public:
  ~ToggleGroup() override;
  bool allowSwitchOff = false;
  // Turns every other toggle off (each reporting its change) before `toggle` reports on.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& Toggles() const { return toggles_; }

 private:
  friend class Toggle;
  std::vector<Toggle*> toggles_;
};

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool WholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool whole);
  float Value() const { return value_; }
  // Clamped to [min, max], rounded with whole numbers.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  UiEvent<float> onValueChanged;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& e);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

class Scrollbar : public Selectable, public IDragHandler {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  float Value() const { return value_; }
  // Clamped to 0..1 (and to the steps when there are any).
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float Size() const { return size_; }
  void SetSize(float s) { size_ = Mathf::Clamp01(s); }
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& e);
  float value_ = 0, size_ = 0.2f;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<UiSprite> image;
  };
  std::vector<OptionData> options;
  Ref<Text> captionText;
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  int Value() const { return value_; }
  // Clamped to the options (0 when there are none); reports only a changed choice.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The caption shows the chosen option's text.
  void RefreshShownValue();
  // The option list opened by a click.
  bool IsExpanded() const { return expanded_; }
  void Show();
  void Hide();
  UiEvent<int> onValueChanged;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(int index, bool notify);
  int value_ = 0;
  bool expanded_ = false;
};

class InputField : public Selectable, public IPointerClickHandler {
 public:
  const Str& GetText() const { return text_; }
  // Cut to the character limit (UTF-16 units, never inside a character); reports a change.
  void SetText(Str text);
  void SetTextWithoutNotify(Str text);
  int characterLimit = 0;  // 0: none
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: focus goes and onEndEdit reports the text.
  void DeactivateInputField();
  // Typing at the end of the text, one character at a time (each a change).
  void Append(std::string_view typed);
  UiEvent<const Str&> onValueChanged;
  UiEvent<const Str&> onEndEdit;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(Str text, bool notify);
  Str text_ = "";
  bool focused_ = false;
};
