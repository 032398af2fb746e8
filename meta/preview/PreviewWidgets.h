#pragma once
// Small widgets of the item screens: the press-and-hold tooltip of a stat row, the switch between
// the two widget sets of the main mode's own weapons and the others, and the notice bubble an
// attribute tap opens (it closes at the next tap anywhere).
#include <map>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/TED_VoidMessage.h"

class GetMouseDownEvent : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // Created with the widget for the screens to listen to; the widget itself never publishes them.
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> DownEvent = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<>> UpEvent = New<VelmorFW::EventDriven::TED_VoidMessage<>>();
  Ref<Image> foreground;
  Ref<GameObject> levelUp;
  Color newAbilityColor;
  Ref<GameObject> newPopup;
  Ref<GameObject> popupContainer;
  // Keyed by the widget's object name.
  std::map<std::string, std::string> title, content;

  // `detail` with every "$" replaced by `value`.
  void SetAbility(const Ref<GameObject>& popup, const std::string& titleText, const std::string& detail, float value,
                  const Ref<Transform>& container);
  void SetNewAbility();
  void SetNewProperties();
  // Fills the tooltip with this row's texts and shows it; hidden again on release.
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

class UIEnableByWeaponMode : public Component {
 public:
  std::vector<Ref<Component>> behaviour1s, behaviour2s;
  // The first set on and the second off when `active1`, the reverse otherwise.
  void SetEnable(bool active1);
};

class NShowNotify : public Component {
 public:
  Ref<GameObject> notifyObj;
  Ref<Text> contentTxt, addedValueTxt;
  // The bubble closes at the next tap.
  bool isShowNotify = false;

  void ShowNotify(const std::string& content, const std::string& addedValue);
  void ShowNotifyOnInventory(const std::string& content);
  void DisableObj();

 protected:
  void Update() override;

 private:
  void Open(const std::string& content, float width);
  Routine ArmLater();
  Coroutine arming_;
};
