#pragma once
// The countdown widget of the battle screen (a filled picture with the seconds left) and its
// skill-icon kind that enemy markers and the player's status icons carry.
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"

class Sprite;

// A number as the screen prints it: up to seven significant digits, no trailing zeros (12.5, 40).
std::string HudNumber(float value);

class UIItemLoading : public Component {
 public:
  using Action = VelmorFW::EventDriven::Delegate<void()>;

  Ref<GameObject> ItemLoading;
  Ref<Text> txt_Countdown;
  Ref<Text> txt_Status;
  Ref<Image> sp_ItemLoading;

  UIItemLoading() = default;
  UIItemLoading(const UIItemLoading& other);

  // The countdown the caller starts on a component of its choice: shows the widget with fill 1
  // and `castTime`, then at every end of frame lowers the fill by frame time / castTime and shows
  // the whole seconds left with two digits; at 0 it calls `actionCallback` and hides the widget.
  // Hidden by someone else, it ends without the call.
  Routine CoolingDown(float castTime, Action actionCallback, std::string status);
  void Disable();
};

class UITakeSkillInfo : public UIItemLoading {
 public:
  Ref<Image> mySource;

  UITakeSkillInfo() = default;
  UITakeSkillInfo(const UITakeSkillInfo& other) : UIItemLoading(other), mySource(other.mySource) {}

  void SetSource(const std::shared_ptr<Sprite>& sprite);
  bool EqualSource(const std::shared_ptr<Sprite>& sprite) const;
  // The icon off, as at the end of its countdown.
  void SwitchOff() { GetGameObject()->SetActive(false); }
  const std::shared_ptr<Sprite>& Source() const { return source_; }

 private:
  std::shared_ptr<Sprite> source_;
};

// The picture of a battle sprite on an image (null clears it).
Ref<UiSprite> UiSpriteOf(const std::shared_ptr<Sprite>& sprite);
