/*
 * Plays the menus' sounds as controls appear, go, are clicked or are confirmed; the type of the
 * sound decides which of these moments is heard. The slider measures its movement from the value
 * that last played and listens just while it is enabled. Mixer routing and the reward cell prepare
 * audio sources and start nothing themselves.
 */
#include "ui/shell/SoundWidgets.h"

#include <cmath>

#include "services/ServiceTypes.h"

namespace {
bool Music(const SoundDefine& s) { return s.soundType == SoundType::BackgroundMusic; }
}  // namespace

const Ref<Selectable>& SoundUIElement::button() {
  // The flag, not a null test, marks the lookup as done, so an object without a selectable is not
  // searched again.
  if (!lookedUp_) {
    button_ = GetComponent<Selectable>();
    lookedUp_ = true;
  }
  return button_;
}

void SoundUIElement::OnEnable() { Appear(); }
void SoundUIElement::OnDisable() { Disappear(); }

void SoundUIElement::Appear() {
  if (Music(Sound) || Sound.soundType == SoundType::Effect) SoundManager::PlaySound(Sound);
}

void SoundUIElement::Disappear() {
  if (Sound.soundType == SoundType::Hide) SoundManager::PlaySound(Sound);
  if (Music(Sound)) SoundManager::StopSound(Sound);
}

// Touch has one pointer button: every click is a primary one.
void SoundUIElement::OnPointerClick(PointerEventData&) {
  if (Sound.soundType == SoundType::Toggle) {
    SoundManager::PlaySound(Sound);
  } else if (Sound.soundType == SoundType::Button) {
    SocketO_PlaySoundEvent.Publish();
    if (Sound.Clip) SoundManager::PlaySound(Sound);
  }
}

void SoundUIElement::OnSubmit() {
  if (Sound.soundType == SoundType::Toggle) {
    SoundManager::PlaySound(Sound);
  } else if (Sound.soundType == SoundType::Button) {
    const Ref<Selectable>& b = button();
    if (b && b->GetGameObject()->ActiveInHierarchy() && b->IsInteractable()) SoundManager::PlaySound(Sound);
  }
}

void SoundUISlider::Awake() { mySlider = GetComponent<Slider>(); }

void SoundUISlider::OnEnable() {
  if (mySlider)
    mySlider->onValueChanged.AddListener(
        UiCall<float>::Bind<&SoundUISlider::OnValueChanged>(GetComponent<SoundUISlider>()));
}

void SoundUISlider::OnDisable() {
  if (mySlider)
    mySlider->onValueChanged.RemoveListener(
        UiCall<float>::Bind<&SoundUISlider::OnValueChanged>(GetComponent<SoundUISlider>()));
}

void SoundUISlider::OnValueChanged(float value) {
  // currentValue moves just when the sound plays, so small steps add up: from 0, a move to 0.4 is
  // silent and leaves 0, then 0.7 differs by 0.7 and plays.
  if (std::fabs(std::fabs(currentValue) - std::fabs(value)) <= kStep) return;
  currentValue = value;
  SoundManager::PlaySound(Sound);
}

void AssignGameMixer::Awake() {
  Ref<SoundManager> manager = SoundManager::Instance;
  if (audioSources.empty() || !manager || !manager->soundMixerMaster) return;
  for (const Ref<AudioSource>& source : audioSources)
    if (source) source->SetOutputAudioMixerGroup(manager->soundMixerMaster);
  // Reached after the routing; the early return above keeps the list when there is no manager or
  // group.
  audioSources.clear();
}

void C_ItemRewardSound::SetItem(const Ref<Korvane::ConfigData::Models::RewardItem>& rewardItem) {
  if (!rewardItem || !mySource) return;
  mySource->SetClip(rewardItem->RewardType == services_detail::CE::RewardType::Currency ? cash : other);
}
