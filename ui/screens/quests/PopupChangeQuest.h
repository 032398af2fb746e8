#pragma once
// The popup that changes a daily quest: from the account's count of changes made and the
// configured change rules it decides whether the next change is free, costs a rewarded video,
// or is not allowed, says so, and on its action button closes, shows the video, or grants the
// free change. The change itself is sent by the quest screen when the rewarded-video completion
// arrives, and that screen closes this popup after an OK answer. Main loop; the ad manager's
// notices, which may come from another thread, are applied on the popup's next frame.
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class Button;
class GameObject;
class Text;

enum class PopupChangeQuestEnum : uint8_t { Full = 1, Have = 2, Free = 3, MainQuest = 4, DailyQuest = 5 };

class SocketO_LPopupChangeQuest : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupChangeQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LPopupChangeQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupChangeQuest : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupChangeQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LPopupChangeQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupChangeQuest : public VMF_UIComponent {
 public:
  Ref<SocketI_LPopupChangeQuest> SocketI = New<SocketI_LPopupChangeQuest>();
  Ref<SocketO_LPopupChangeQuest> SocketO = New<SocketO_LPopupChangeQuest>();
  Ref<Text> txt_Content, txt_Action;
  Ref<Button> btn_Close, btn_Action;
  Ref<GameObject> obj_Loading;
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  ::PopupChangeQuestEnum PopupChangeQuestEnum = ::PopupChangeQuestEnum::Full;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void GetAccount();
  // Decides the mode from the account's change count and the configured rules.
  void GetContent();
  void ActionButtonClicked();
  void CancelButtonClicked();

  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();

 private:
  enum class Texts : uint8_t { Requested, Loaded, Failed, Full, Free };
  void Queue(Texts texts);
  void Apply(Texts texts);

  std::mutex queueLock_;
  // The text changes waiting for the popup's next frame, oldest first.
  std::vector<Texts> ExecuteOnMainThread;
  bool adsSubscribed_ = false;
};

class E_LPopupChangeQuest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupChangeQuest> C_LPopupChangeQuest;
  void SocketLink() override;
  static void RegisterTemplate();
};
