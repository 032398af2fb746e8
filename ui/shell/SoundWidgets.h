#pragma once
// The sounds of the menus' controls: a control's click, toggle, effect and background-music
// sound, the click of a slider that moved far enough, routing sources to the effects mixer, and a
// reward cell's clip. They play through the scene's sound manager and never set a volume (the
// settings screen does); without a sound manager they do nothing.
#include <vector>

#include "config/gen/Records.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Controls.h"
#include "framework/EventDriven.h"
#include "framework/SoundManager.h"
#include "framework/VMF_Component.h"

class SoundUIElement : public UiBehaviour, public IPointerClickHandler {
 public:
  SoundDefine Sound;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_PlaySoundEvent;

  // The object's selectable, looked up once.
  const Ref<Selectable>& button();
  // A click plays a toggle's sound; a button's click is announced, then plays when it has a clip.
  void OnPointerClick(PointerEventData& e) override;
  // Keyboard or pad confirmation: a toggle plays; a button plays while active and interactable.
  void OnSubmit();
  void OnCancel() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Music and effects start when the element appears; a hide sound plays and music stops when it
  // goes.
  void Appear();
  void Disappear();

 private:
  Ref<Selectable> button_;
  bool lookedUp_ = false;
};

// The same sounds bound to the object's life instead of its enabled state.
class SoundElementBGMussic : public SoundUIElement {
 protected:
  void Awake() override { Appear(); }
  void OnDestroy() override { Disappear(); }
  void OnEnable() override {}
  void OnDisable() override {}
};

// A slider's sound: it plays when the slider has moved more than 0.625 since it last played.
class SoundUISlider : public UiBehaviour {
 public:
  SoundDefine Sound;
  Ref<Slider> mySlider;
  float currentValue = 0;
  static constexpr float kStep = 0.625f;
  void OnValueChanged(float value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Routes its sources to the sound manager's effects group, once.
class AssignGameMixer : public Component {
 public:
  std::vector<Ref<AudioSource>> audioSources;

 protected:
  void Awake() override;
};

// A reward cell's sound: the currency clip for currency, the other clip for anything else.
class C_ItemRewardSound : public VMF_UIComponent {
 public:
  AudioClipRef cash, other;
  Ref<AudioSource> mySource;
  void SetItem(const Ref<Korvane::ConfigData::Models::RewardItem>& rewardItem);

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};
