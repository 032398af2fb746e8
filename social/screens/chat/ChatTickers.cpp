/*
 * Drives two bars on the main menu that show the latest chat line; one of them also scrolls
 * notices. A hub event reaches ChatReceiveInfo, which draws the icon, text and unread mark, and a
 * tap publishes on the set that Out() supplies. A notice takes the button's listener away and
 * starts a tween; the next chat line cancels the tween and connects the button again. Each bar
 * remembers its hub weakly and unhooks from that same hub when destroyed. Register hands the
 * builders and route parts to the menu.
 */
#include "social/screens/chat/ChatTickers.h"

#include <string>

#include "base/Utf16.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "services/app/KorvaneAnalytics.h"
#include "social/hub/SignalRManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// These four names are the input of the registry file included below them. That file has to
// undefine them, because the following blocks define the same names with other values.
#define SHOREHOLD_UI_SET SocketO_ChatHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_ChatHelperRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

// This set derives from the chat bar's outgoing set, so its registry is chained to that one
// instead of ending in nullptr.
#define SHOREHOLD_UI_SET SocketO_ChatAndNewFeedHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_ChatAndNewFeedHelperRows.inl"
#define SHOREHOLD_UI_BASE SocketO_ChatHelper
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_ChatHelper::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_ChatAndNewFeedHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_ChatAndNewFeedHelperRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

// ---- both tickers ----

Str ChatTicker::LineText(const ::ChatReceiveInfo& chat) {
  std::string text = chat.message;
  // Exactly 16 characters pass uncut; with 17 or more the first 15 stay and three dots follow, so
  // a cut text is 18 long. The cut comes before the backslash-n pass below, so a typed backslash-n
  // still counts as two characters here.
  if (utf16::Length(text) > kMaxShownChars) text = utf16::Prefix(text, kMaxShownChars - 1) + "...";
  std::string line = "[" + chat.displayName + "]: ";
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound on i + 1 keeps a backslash at the very end as an ordinary character. The loop
    // works on bytes, which leaves multi-byte characters intact because both bytes it looks for
    // are plain ASCII.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      line += '\n';
      ++i;
    } else {
      line += text[i];
    }
  }
  return Str(line);
}

void ChatTicker::ChatReceiveInfo(::ChatReceiveInfo chat, bool isNew) {
  if (IsDestroyed()) return;
  const int32_t icon = chat.chatType - 1;
  // Channel numbers start at 1, so type 3 takes entry 2. A type of 0, or one past the list, leaves
  // the icon that is already showing.
  if (ChatTypeIconImg && icon >= 0 && static_cast<size_t>(icon) < ChatTypeSprites.size())
    ChatTypeIconImg->sprite = ChatTypeSprites[static_cast<size_t>(icon)];
  if (MessageText) MessageText->SetText(LineText(chat));
  // Just a line from the left side touches the mark: a new one shows it, an old one hides it.
  // Other lines leave the mark as it was.
  if (chat.isLeft && ChatNtfImg) ChatNtfImg->SetActive(isNew);
}

void ChatTicker::MyButtonClicked() {
  // The offline test comes first, so a tap without a connection shows the popup and leaves the
  // unread mark in place.
  if (ConfigDataHelper::NoInternet()) {
    Out().ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  Out().ShowChat->Publish(Str(""), int32_t{1});
  if (ChatNtfImg) ChatNtfImg->SetActive(false);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::MainChat);
}

void ChatTicker::ConnectButton() {
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&ChatTicker::MyButtonClicked>(SelfRef(this)));
}

// Hooks the bar to the hub's chat event. The bound method is virtual, so the news bar's override
// receives the event through this same hook. With handleMessage off or no hub, hub_ stays empty
// and StopListening has nothing to unhook from a hub.
void ChatTicker::ListenToHub() {
  if (!handleMessage) return;
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  if (!hub) return;
  hub->ChatReceiveInfo.AddListener(Bind<&ChatTicker::ChatReceiveInfo>(this));
  hub_ = hub;
}

void ChatTicker::StopListening() {
  // The hub is locked before hub_ is reset, since the listener must come off the instance it was
  // added to.
  std::shared_ptr<SignalRManager> hub = hub_.lock();
  hub_.reset();
  if (myButton) myButton->onClick.RemoveAllListeners();
  if (hub) hub->ChatReceiveInfo.RemoveListener(Bind<&ChatTicker::ChatReceiveInfo>(this));
}

// ---- the chat ticker ----

void C_ChatHelper::OnComponentCreate() {
  ConnectButton();
  ListenToHub();
}

void C_ChatHelper::SocketUnlink() { SocketO->Dispose(); }

void C_ChatHelper::OnComponentDestroy() {
  StopListening();
  SocketO->Dispose();
}

// ---- the chat-and-news ticker ----

namespace {

// Moves the ticker's text along x while its scroll animation runs.
struct ScrollStep {
  // Held weakly, so a running tween neither keeps the text alive nor moves it once it is gone.
  std::weak_ptr<RectTransform> text;
  void operator()(float x) const {
    if (std::shared_ptr<RectTransform> t = text.lock()) t->SetAnchoredPosition({x, 0});
  }
};

}  // namespace

// Gives the ticker's ShowNewVersion command its handler and hooks the menu's event to it. A notice
// then runs from the menu through ForwardNewVersion and the command to OnShowNewVersion.
void C_ChatAndNewFeedHelper::SocketLink() {
  SocketO->ShowNewVersion->Register(Bind<&C_ChatAndNewFeedHelper::OnShowNewVersion>(this));
  // The menu's new-version notice comes from the menu's own component on this layer.
  Ref<::C_LMainMenu> menu = GetGameObject()->GetComponentInParent<::C_LMainMenu>(true);
  if (menu) {
    menu->ShowNewVersion.AddListener(Bind<&C_ChatAndNewFeedHelper::ForwardNewVersion>(this));
    menu_ = menu.Shared();
  }
}

void C_ChatAndNewFeedHelper::SocketUnlink() {
  if (std::shared_ptr<::C_LMainMenu> menu = menu_.lock())
    menu->ShowNewVersion.RemoveListener(Bind<&C_ChatAndNewFeedHelper::ForwardNewVersion>(this));
  menu_.reset();
  if (SocketO->ShowNewVersion) SocketO->ShowNewVersion->UnRegister();
}

void C_ChatAndNewFeedHelper::ForwardNewVersion(bool isNew) {
  if (SocketO->ShowNewVersion) SocketO->ShowNewVersion->Call(isNew);
}

void C_ChatAndNewFeedHelper::OnComponentCreate() {
  ConnectButton();
  ListenToHub();
  if (std::shared_ptr<SignalRManager> hub = ListenedHub())
    hub->SpinRewardNtf.AddListener(Bind<&C_ChatAndNewFeedHelper::OnSpinRewardNtf>(this));
}

void C_ChatAndNewFeedHelper::OnComponentDestroy() {
  // This has to come before StopListening, which resets hub_; afterwards ListenedHub would return
  // null and the reward listener would stay on the hub.
  if (std::shared_ptr<SignalRManager> hub = ListenedHub())
    hub->SpinRewardNtf.RemoveListener(Bind<&C_ChatAndNewFeedHelper::OnSpinRewardNtf>(this));
  StopListening();
  CancelScroll();
  SocketO->Dispose();
  SocketI->Dispose();
}

void C_ChatAndNewFeedHelper::CancelScroll() {
  if (scrollAnimationId != kNoAnimation) Tween::Kill(scrollAnimationId);
}

void C_ChatAndNewFeedHelper::PlaceText(float x) {
  if (RectTransMessageText) RectTransMessageText->SetAnchoredPosition({x, 0});
}

// Brings the bar back from a notice to chat and then lets the base class draw the line.
void C_ChatAndNewFeedHelper::ChatReceiveInfo(::ChatReceiveInfo chat, bool isNew) {
  if (IsDestroyed()) return;
  // The tween is stopped before PlaceText, or its next step would move the text away from the
  // resting place again.
  CancelScroll();
  if (myButton) {
    // Clearing first keeps one listener on the button however many lines arrive; otherwise each
    // line would add another and one tap would open the chat several times.
    myButton->onClick.RemoveAllListeners();
    ConnectButton();
  }
  PlaceText(kChatX);
  if (IconChat) IconChat->SetActive(true);
  noticeMode_ = false;
  ChatTicker::ChatReceiveInfo(std::move(chat), isNew);
}

void C_ChatAndNewFeedHelper::OnShowNewVersion(bool isNew) {
  if (IsDestroyed()) return;
  SetNewFeedState();
  Str text =
      isNew ? UITextContent::StringFormat(UITextContent::speaker_notifi_new_version(), {Config::NextVersion}) : Str("");
  if (MessageText) MessageText->SetText(text);
}

void C_ChatAndNewFeedHelper::OnSpinRewardNtf(Str playerName, int32_t goldRreceive) {
  if (IsDestroyed()) return;
  SetNewFeedState();
  if (MessageText)
    MessageText->SetText(UITextContent::StringFormat(UITextContent::SpinReward(), {playerName, goldRreceive}));
}

// Puts the bar into notice mode; the callers set the text afterwards. A notice that arrives during
// another one cancels that scroll and starts again from the right.
void C_ChatAndNewFeedHelper::SetNewFeedState() {
  CancelScroll();
  PlaceText(kNoticeStartX);
  if (RectTransMessageText) {
    // The text travels from 370 to -370, which is the bar's full width of 740, in 10 seconds: 74
    // units a second on average.
    TweenHandle scroll = Tween::Value(RectTransMessageText->GetGameObject(), kNoticeStartX, kNoticeEndX, kNoticeSeconds,
                                      ScrollStep{RectTransMessageText.Shared()});
    scrollAnimationId = scroll.Id();
  }
  if (myButton) myButton->onClick.RemoveAllListeners();
  if (IconChat) IconChat->SetActive(false);
  // Entry 4 is the fifth sprite, the notices' icon that AddBar puts after the four channel icons.
  if (ChatTypeIconImg && ChatTypeSprites.size() > 4) ChatTypeIconImg->sprite = ChatTypeSprites[4];
  noticeMode_ = true;
}

// ---- on the main menu ----

namespace {

using T = LayerTemplates;

// The bar: a pressable panel with the channel icon, the text and the unread mark (hidden).
template <class Ticker>
Ref<Ticker> AddBar(const Ref<GameObject>& content, const std::string& name, Vector2 at) {
  Ref<Button> bar = T::AddButton(content, name, Str(""));
  T::Place(bar->GetGameObject(), at, {740, 60});
  bar->GetGameObject()->GetComponent<Image>()->color = Color(0.1f, 0.12f, 0.16f, 0.9f);
  Ref<Ticker> ticker = bar->GetGameObject()->template AddComponent<Ticker>();
  ticker->myButton = bar;
  ticker->ChatTypeIconImg = T::AddPanel(bar->GetGameObject(), "ChatType", Color::White());
  T::Place(ticker->ChatTypeIconImg->GetGameObject(), {-340, 0}, {44, 44});
  // One icon per channel, then the notices' icon.
  for (int i = 0; i < 5; ++i) ticker->ChatTypeSprites.push_back(New<UiSprite>());
  ticker->MessageText = T::AddText(bar->GetGameObject(), "Message", Str(""));
  T::Place(ticker->MessageText->GetGameObject(), {-25, 0}, {600, 50});
  T::Style(ticker->MessageText, 26, Color::White(), TextAnchor::MiddleLeft);
  // Players' names and lines are drawn as typed, never as markup.
  ticker->MessageText->supportRichText = false;
  Ref<Image> mark = T::AddPanel(bar->GetGameObject(), "Ntf", Color(0.9f, 0.15f, 0.15f, 1));
  T::Place(mark->GetGameObject(), {350, 20}, {24, 24});
  mark->GetGameObject()->SetActive(false);
  ticker->ChatNtfImg = mark->GetGameObject();
  return ticker;
}

Ref<VMF_UIComponent> BuildChatHelper(const Ref<GameObject>& content) {
  return AddBar<C_ChatHelper>(content, "ChatHelper", {500, -490});
}

Ref<VMF_UIComponent> BuildChatAndNewFeedHelper(const Ref<GameObject>& content) {
  Ref<C_ChatAndNewFeedHelper> ticker = AddBar<C_ChatAndNewFeedHelper>(content, "ChatAndNewFeed", {-500, -490});
  // The scroll and PlaceText move this transform, so it must belong to the message text itself and
  // not to the bar.
  ticker->RectTransMessageText = ticker->MessageText->GetGameObject()->GetTransform().As<RectTransform>();
  Ref<Image> icon = T::AddPanel(ticker->myButton->GetGameObject(), "IconChat", Color::White());
  T::Place(icon->GetGameObject(), {-300, 0}, {36, 36});
  ticker->IconChat = icon->GetGameObject();
  return ticker;
}

const std::vector<RouteLink> kForwards = {{"ShowChat"}, {"ShowPopupOk"}, {"ShowPopupFeature"}};

RoutePart ChatHelperPart() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_ChatHelper>("C_ChatHelper");
  p.forwards = kForwards;
  return p;
}

RoutePart ChatAndNewFeedPart() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_ChatAndNewFeedHelper>("C_ChatAndNewFeedHelper");
  p.forwards = kForwards;
  p.queries = {{"GetMailNews"}};
  return p;
}

}  // namespace

void ChatTickers::Register() {
  // The parts are static because AddPart is given their addresses, which must stay valid after
  // Register returns.
  static const RoutePart chat = ChatHelperPart();
  static const RoutePart feed = ChatAndNewFeedPart();
  E_LMainMenu::AddPart(&BuildChatHelper);
  MenuRoutes::AddPart(&chat);
  E_LMainMenu::AddPart(&BuildChatAndNewFeedHelper);
  MenuRoutes::AddPart(&feed);
}
