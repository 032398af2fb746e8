#pragma once
// The main menu's chat tickers: a bar with the newest chat line the hub client stored (its channel
// icon and an unread mark), which opens the chat screen when tapped. The chat-and-news ticker also
// carries notices (a slot-machine win, a newer app version) that scroll once across the bar, which
// does nothing when tapped until the next chat line brings it back.
//
// Both sit on the main menu's layer and hear the hub client on the main loop; their sets are linked
// to the router's when the menu is shown. Offline there is no hub client and the bars stay as they
// are.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "social/ChatRecords.h"
#include "ui/shell/RouterSets.h"

class SignalRManager;

class SocketO_ChatHelper : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketO_ChatHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_ChatHelperRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_ChatAndNewFeedHelper : public SocketO_ChatHelper {
 public:
#define SHOREHOLD_UI_CLASS SocketO_ChatAndNewFeedHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_ChatAndNewFeedHelperRows.inl"
#define SHOREHOLD_UI_BASE SocketO_ChatHelper
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_ChatAndNewFeedHelper : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_ChatAndNewFeedHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_ChatAndNewFeedHelperRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

// What both tickers share: the bar's views and the drawing of a chat line.
class ChatTicker : public VMF_UIComponent {
 public:
  // A line longer than this many characters is cut to one fewer and "..." added.
  static constexpr int kMaxShownChars = 16;

  Ref<Image> ChatTypeIconImg;
  // Entry n - 1 is channel n's icon (1 global, 2 region, 3 friend, 4 anonymous).
  std::vector<Ref<UiSprite>> ChatTypeSprites;
  Ref<Text> MessageText;
  Ref<GameObject> ChatNtfImg;
  Ref<Button> myButton;
  // Whether the ticker hears chat lines at all.
  bool handleMessage = true;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentUpdate() override {}

  // The bar's text for a line: "[name]: text", the text cut, each backslash-n a line break.
  static Str LineText(const ::ChatReceiveInfo& chat);
  // A line the hub client stored, with whether it is new.
  virtual void ChatReceiveInfo(::ChatReceiveInfo chat, bool isNew);
  void MyButtonClicked();

 protected:
  // The ticker's outgoing set, as the chat ticker's messages.
  virtual SocketO_ChatHelper& Out() = 0;
  void ConnectButton();
  void ListenToHub();
  void StopListening();
  std::shared_ptr<SignalRManager> ListenedHub() const { return hub_.lock(); }

 private:
  std::weak_ptr<SignalRManager> hub_;
};

class C_ChatHelper : public ChatTicker {
 public:
  Ref<SocketO_ChatHelper> SocketO = New<SocketO_ChatHelper>();

  void OnComponentCreate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

 protected:
  SocketO_ChatHelper& Out() override { return *SocketO; }
};

class C_LMainMenu;

class C_ChatAndNewFeedHelper : public ChatTicker {
 public:
  // No scroll animation started yet.
  static constexpr int32_t kNoAnimation = -9999;
  // The text's resting place in chat mode, and the notice's start and end.
  static constexpr float kChatX = -25;
  static constexpr float kNoticeStartX = 370;
  static constexpr float kNoticeEndX = -370;
  static constexpr float kNoticeSeconds = 10;

  Ref<SocketO_ChatAndNewFeedHelper> SocketO = New<SocketO_ChatAndNewFeedHelper>();
  Ref<SocketI_ChatAndNewFeedHelper> SocketI = New<SocketI_ChatAndNewFeedHelper>();
  Ref<RectTransform> RectTransMessageText;
  Ref<GameObject> IconChat;
  int32_t scrollAnimationId = kNoAnimation;

  void SocketLink() override;
  void OnComponentCreate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ChatReceiveInfo(::ChatReceiveInfo chat, bool isNew) override;
  void OnShowNewVersion(bool isNew);
  void OnSpinRewardNtf(Str playerName, int32_t goldRreceive);
  void SetNewFeedState();
  // Whether the bar shows a notice (tapping it does nothing).
  bool InNoticeMode() const { return noticeMode_; }

 protected:
  SocketO_ChatHelper& Out() override { return *SocketO; }

 private:
  // The menu's own new-version notice, handed to this ticker's command.
  void ForwardNewVersion(bool isNew);
  void CancelScroll();
  void PlaceText(float x);
  std::weak_ptr<C_LMainMenu> menu_;
  bool noticeMode_ = false;
};

struct ChatTickers {
  // Puts both tickers on the main menu's template and their links on its route; before the menu
  // scene loads.
  static void Register();
};
