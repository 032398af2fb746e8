/*
 * Runs the popup of actions on one player, opened beside a touch. Init settles who the target is
 * and who the user is, picks a view from the friend state, then fits and places the panel, so the
 * buttons are set before it is measured. A press either publishes on SocketO for other screens,
 * sends a hub message, or starts a server call whose answer tells the other player through the hub
 * and closes the popup. The target is shared by all handlers and can be replaced by a friend
 * notice, so they test it before use. The template at the end builds the layer these methods
 * expect.
 */
#include "ui/screens/popups/PopupListButton.h"

#include <algorithm>
#include <cstdlib>

#include "config/gen/api.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Camera.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "services/SignalRHub.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// The macros are the parameters of the registry body included below them: the set, its rows, its
// base and the base's registry. The body is included once for each set, so the values must be
// given anew before each include.
#define SHOREHOLD_UI_SET SocketO_LPopupListButton
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupListButtonRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_LPopupListButton
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupListButtonRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

namespace CM = services_detail::CM;
namespace RQ = services_detail::RQ;
namespace RS = services_detail::RS;
using FT = Korvane::ConfigData::Enums::FriendType;

// The hub's private message kinds the popup sends.
constexpr int32_t kAddFriend = 0;
constexpr int32_t kUnFriend = 1;
constexpr int32_t kRequestSolo = 4;
constexpr int32_t kInviteLobby = 7;
// The solo map when the solo configuration names none.
constexpr const char* kSoloScene = "scene_Solo";
// The chat kinds: with a friend, with a player who is not one.
constexpr int32_t kFriendChat = 3;
constexpr int32_t kStrangerChat = 4;
// The profile camera's resting depth.
constexpr float kProfileCameraZ = -14606.0f;

// The work of an add-friend call, kept apart from the popup: it holds the input set and the
// request itself, so Run reads nothing from the popup while on the worker. An unbound AddFriend
// gives a null answer.
struct AddCall {
  Ref<SocketI_LPopupListButton> in;
  Ref<RQ::AddFriendRequestData> request;
  SocketI_UIManager::RecordAnswer<RS::AddFriendResponseData> Run() {
    return in && in->AddFriend ? in->AddFriend->Call(request) : nullptr;
  }
};

// The same arrangement for removing a friend, which also serves to refuse a request.
struct UnCall {
  Ref<SocketI_LPopupListButton> in;
  Ref<RQ::UnFriendRequestData> request;
  SocketI_UIManager::RecordAnswer<RS::UnFriendResponseData> Run() {
    return in && in->UnFriend ? in->UnFriend->Call(request) : nullptr;
  }
};

// Gives the caption shown on the button, so that a message can name the feature in the words the
// user pressed. A missing button or one without a text gives an empty label, so callers need no
// test of their own.
Str LabelOf(const Ref<Button>& button) {
  if (!button) return Str("");
  Ref<Text> label = button->GetGameObject()->GetComponentInChildren<Text>(true);
  return label ? label->GetText() : Str("");
}

// Does nothing for a button the template did not supply, so every button field may stay null.
void Hook(const Ref<Button>& button, UiCall<> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

}  // namespace

// What is registered here is taken back one by one in SocketUnlink; a call added to one list needs
// its counterpart in the other.
void C_LPopupListButton::SocketLink() {
  auto& o = *SocketO;
  o.Init->Register(Bind<&C_LPopupListButton::Init>(this));
  o.OnFriendChange->Register(Bind<&C_LPopupListButton::OnFriendChange>(this));
  o.OnSearchFriendChange->Register(Bind<&C_LPopupListButton::OnSearchFriendChange>(this));
}

void C_LPopupListButton::SocketUnlink() {
  auto& o = *SocketO;
  // Init stands for all three slots: when it is gone there is nothing left to unregister, and the
  // lines below would go through null.
  if (!o.Init) return;
  o.Init->UnRegister();
  o.OnFriendChange->UnRegister();
  o.OnSearchFriendChange->UnRegister();
}

void C_LPopupListButton::OnComponentCreate() {
  // There may be no battle client at this moment. The flag records that the listener was really
  // added, so that destruction removes it only then.
  if (std::shared_ptr<IBattleClient> client = IBattleClient::Current()) {
    client->ConditionRejoinRoom.AddListener(Bind<&C_LPopupListButton::ConditionRejoinRoom>(this));
    rejoinGuarded_ = true;
  }
  if (playerName && playerInfo) playerName->SetText(playerInfo->DisplayName);
  Ref<C_LPopupListButton> self = SelfRef(this);
  using C = C_LPopupListButton;
  Hook(CloseButton, UiCall<>::Bind<&C::HandleCloseButtonClick>(self));
  Hook(CloseButton2, UiCall<>::Bind<&C::HandleCloseButtonClick>(self));
  Hook(AddFriendButton, UiCall<>::Bind<&C::HandleAddFriendButtonClick>(self));
  Hook(ProfileButton, UiCall<>::Bind<&C::HandleOtherProfileButtonClick>(self));
  Hook(ChatButton, UiCall<>::Bind<&C::HandleChatButtonClick>(self));
  Hook(UnFriendButton, UiCall<>::Bind<&C::HandleUnFriendButtonClick>(self));
  Hook(AceptButton, UiCall<>::Bind<&C::HandleAceptButtonClick>(self));
  Hook(CancelButton, UiCall<>::Bind<&C::HandleCancelButtonClick>(self));
  Hook(WaitingFriendConfirm, UiCall<>::Bind<&C::HandleWaitingFriendConfirm>(self));
  Hook(KickButton, UiCall<>::Bind<&C::HandleKickButtonClick>(self));
  Hook(InviteToLobbyButton, UiCall<>::Bind<&C::HandleInviteToLobbyButtonClick>(self));
  Hook(SoloWithFriendButton, UiCall<>::Bind<&C::HandleSoloWithFriendButtonClick>(self));
  Hook(PlayWithFriendButton, UiCall<>::Bind<&C::HandlePlayWithFriendButtonClick>(self));
}

void C_LPopupListButton::OnComponentDestroy() {
  if (rejoinGuarded_) {
    // The client is looked up again instead of being kept, since it may have gone in the meantime;
    // then there is no listener to remove.
    if (std::shared_ptr<IBattleClient> client = IBattleClient::Current())
      client->ConditionRejoinRoom.RemoveListener(Bind<&C_LPopupListButton::ConditionRejoinRoom>(this));
    rejoinGuarded_ = false;
  }
  // The same thirteen buttons that OnComponentCreate hooks. A new button has to join both lists,
  // or its handler stays on it after the popup is destroyed.
  for (const Ref<Button>* b : {&CloseButton, &CloseButton2, &AddFriendButton, &ProfileButton, &PlayWithFriendButton,
                               &SoloWithFriendButton, &InviteToLobbyButton, &ChatButton, &UnFriendButton, &AceptButton,
                               &CancelButton, &KickButton, &WaitingFriendConfirm})
    if (*b) (*b)->onClick.RemoveAllListeners();
  // The sets go last, once no button can publish through them any more.
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- target and views ----------------------------------------------------------------------

void C_LPopupListButton::Init(Player player, Vector3 position) {
  // The record the program already holds for this account is preferred to the one passed in; the
  // passed one serves when the lookup is unbound or finds nothing. A null player leaves the
  // earlier target in place.
  if (player) {
    Player known = SocketI->GetPlayerInfo ? SocketI->GetPlayerInfo->Call(player->AccountId) : nullptr;
    playerInfo = known ? known : player;
  }
  // Needed before the view is chosen, because IsMe compares the target with this account. An
  // answer without data keeps the account from before.
  if (SocketI->GetAccount) {
    if (auto answer = SocketI->GetAccount->Call(); answer && answer->Data) myPlayerInfo = answer->Data;
  }
  position_ = position;
  // The order matters: the view decides which buttons are active, and PlacePanel measures the
  // panel with those buttons in it.
  ShowListButton();
  PlacePanel();
}

// The panel is fitted to the buttons the view shows first, so that it opens beside the touch with
// its real size and never runs off the layer at an edge.
void C_LPopupListButton::PlacePanel() {
  if (!ContentHolder) return;
  RectTransform* rect = RectTransform::Of(ContentHolder->GetTransform().Get());
  Ref<LayoutGroup> group = ContentHolder->GetComponent<LayoutGroup>();
  Ref<ContentSizeFitter> fitter = ContentHolder->GetComponent<ContentSizeFitter>();
  // The layout runs before the fit so that the fitter has current sizes to work from, and again
  // after it because the fit can change the panel's size.
  if (group && group->Enabled()) group->CalculateLayout();
  if (fitter && fitter->Enabled() && rect) {
    fitter->Fit();
    if (group && group->Enabled()) group->CalculateLayout();
  }
  // The touch is a fraction of the layer, turned here into units from its centre. With a 1920 by
  // 1080 layer, (0.25, 0.75) gives x = -480 and y = 270.
  float x = (position_.x - 0.5f) * v2Size.x;
  float y = (position_.y - 0.5f) * v2Size.y;
  Vector2 size = rect ? rect->SizeDelta() : Vector2{};
  // With the template's lower right pivot, a touch at (-480, 270) and a panel 320 wide and 300
  // high give x = -110 and y = -60. The panel then spans -430 to -110 and its top is at 240: 50
  // right of the touch and 30 below it. A touch in the right or lower half puts that corner on the
  // touch itself.
  if (x < 0) x = x + size.x + 50;
  if (y > 0) y = y - size.y - 30;
  // Kept inside the layer and below the top bar's band (the bar stays shown over the screen the
  // panel opens on): a touch near an edge moves the panel in, a panel taller or wider than the room
  // keeps its top and left edges in it.
  const RectTransform* area = rect ? RectTransform::Of(rect->ParentPtr()) : nullptr;
  if (area) {
    constexpr float kTopBarBand = 100;
    const ::Rect bounds = area->GetRect();
    const ::Rect own = rect->GetRect();
    // The outer call wins when both limits cannot hold: max last for x keeps the left edge, min
    // last for y keeps the top edge. In a layer from -540 to 540, a panel 600 high with its pivot
    // at the bottom may have y at most 540 - 100 - 600 = -160, so y = 0 is lowered to that.
    x = std::max(std::min(x, bounds.x + bounds.width - (own.x + own.width)), bounds.x - own.x);
    y = std::min(std::max(y, bounds.y - own.y), bounds.y + bounds.height - kTopBarBand - (own.y + own.height));
  }
  ContentHolder->GetTransform()->SetLocalPosition({x, y, 0});
}

// Both levels are tested because the account answer may come without its AccountInfo; code that
// reads myPlayerInfo->AccountInfo relies on this check first.
bool C_LPopupListButton::MyPlayerNotNull() const { return myPlayerInfo && myPlayerInfo->AccountInfo; }

// Gives false while the user's own account is unknown, so the user's own record is then shown by
// its friend state like anyone else's.
bool C_LPopupListButton::IsMe(const Player& player) const {
  return player && MyPlayerNotNull() && myPlayerInfo->AccountInfo->AccountID == player->AccountId;
}

void C_LPopupListButton::ShowListButton() {
  if (!playerInfo) return;
  // Tested before the friend state, which has no say for the user's own record: that one offers
  // the profile and no friend actions.
  if (IsMe(playerInfo)) {
    MyPlayerView();
    return;
  }
  switch (playerInfo->State) {
    case FT::None:
      NoFriendView();
      break;
    case FT::Pending:
      PendingFriendView();
      break;
    case FT::Request:
      RequestFriendView();
      break;
    case FT::Acept:
      FriendView();
      break;
    case FT::Facebook:
      FriendView_Offline(true);
      break;
    // An unlisted state changes no button, so the panel keeps the buttons it had.
    default:
      break;
  }
}

void C_LPopupListButton::SetActive(const Ref<Button>& button, bool on) {
  if (button) button->GetGameObject()->SetActive(on);
}

// Every view sets all the action buttons: the lobby's (play, solo, invite, kick) stay hidden, and
// the waiting toggle starts closed.
void C_LPopupListButton::View(bool add, bool profile, bool chat, bool unfriend, bool waiting) {
  // A button missing from this list would keep its state from the view before, as the popup can be
  // given a new target by another Init. CloseButton2 is left out on purpose of no view: it stays
  // as the template made it.
  SetActive(AddFriendButton, add);
  SetActive(ProfileButton, profile);
  SetActive(PlayWithFriendButton, false);
  SetActive(SoloWithFriendButton, false);
  SetActive(InviteToLobbyButton, false);
  SetActive(ChatButton, chat);
  SetActive(UnFriendButton, unfriend);
  SetActive(AceptButton, false);
  SetActive(CancelButton, false);
  SetActive(KickButton, false);
  SetActive(WaitingFriendConfirm, waiting);
  // The handler is swapped back to the opening one, since the toggle may have been left open by
  // the previous target with the closing handler on it.
  if (WaitingFriendConfirm) {
    WaitingFriendConfirm->onClick.RemoveAllListeners();
    WaitingFriendConfirm->onClick.AddListener(
        UiCall<>::Bind<&C_LPopupListButton::HandleWaitingFriendConfirm>(SelfRef(this)));
  }
}

// The flags run add, profile, chat, unfriend, waiting. For a stranger, true, true, true, false,
// false shows add, profile and chat.
void C_LPopupListButton::MyPlayerView() { View(false, true, false, false, false); }
void C_LPopupListButton::NoFriendView() { View(true, true, true, false, false); }
void C_LPopupListButton::PendingFriendView() { View(false, true, true, false, false); }
void C_LPopupListButton::RequestFriendView() { View(false, true, true, false, true); }
// Both branches end in the same buttons: profile, chat and unfriend.
void C_LPopupListButton::FriendView() {
  if (playerInfo && playerInfo->Online) {
    FriendView_Online(false);
  } else {
    FriendView_Offline(true);
  }
}
// An online friend shows its unfriend button whatever the argument says.
void C_LPopupListButton::FriendView_Online(bool) { View(false, true, true, true, false); }
void C_LPopupListButton::FriendView_Offline(bool unfriend) { View(false, true, true, unfriend, false); }
void C_LPopupListButton::FriendView_Playing(bool unfriend) { View(false, true, true, unfriend, false); }
void C_LPopupListButton::FacebookView() { FriendView_Offline(true); }

// The toggle keeps its state in its listener: opening shows accept and refuse, then installs the
// closing handler in place of this one. The panel is placed again because two more buttons change
// its height; the stored touch is used, so repeated toggling does not make it drift.
void C_LPopupListButton::HandleWaitingFriendConfirm() {
  SetActive(AceptButton, true);
  SetActive(CancelButton, true);
  PlacePanel();
  if (!WaitingFriendConfirm) return;
  WaitingFriendConfirm->onClick.RemoveAllListeners();
  WaitingFriendConfirm->onClick.AddListener(
      UiCall<>::Bind<&C_LPopupListButton::HandleWaitingFriendConfirmClose>(SelfRef(this)));
}

void C_LPopupListButton::HandleWaitingFriendConfirmClose() {
  SetActive(AceptButton, false);
  SetActive(CancelButton, false);
  PlacePanel();
  if (!WaitingFriendConfirm) return;
  WaitingFriendConfirm->onClick.RemoveAllListeners();
  WaitingFriendConfirm->onClick.AddListener(
      UiCall<>::Bind<&C_LPopupListButton::HandleWaitingFriendConfirm>(SelfRef(this)));
}

// Changes the target but not the buttons, which are chosen by Init. The new player may be null,
// which is one reason the handlers test playerInfo.
void C_LPopupListButton::OnFriendChange(Players, Player player, bool) { playerInfo = player; }
void C_LPopupListButton::OnSearchFriendChange(Players, Player player) { playerInfo = player; }

// ---- actions ---------------------------------------------------------------------------------

bool C_LPopupListButton::FeatureActive() const {
  // A missing feature configuration counts as switched off, and the friend actions then answer
  // with the coming-soon message.
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  return feature && feature->E_LFriend;
}

void C_LPopupListButton::ComingSoon(const Ref<Button>& button) {
  SocketO->ShowPopupOk->Publish(UITextContent::StringFormat(UITextContent::ComingSoon(), {LabelOf(button)}));
}

void C_LPopupListButton::HandleCloseButtonClick() { SocketO->HideThis->Publish(); }

void C_LPopupListButton::HandleAddFriendButtonClick() {
  if (!FeatureActive()) {
    ComingSoon(AddFriendButton);
    return;
  }
  // Asking and accepting are the same request and differ in the state sent: Pending here, Acept in
  // the accept handler.
  if (playerInfo) AddFriend(New<RQ::AddFriendRequestData>(playerInfo->AccountId, FT::Pending));
}

void C_LPopupListButton::HandleAceptButtonClick() {
  if (!FeatureActive()) {
    if (AceptButton) ComingSoon(AceptButton);
    return;
  }
  if (playerInfo) AddFriend(New<RQ::AddFriendRequestData>(playerInfo->AccountId, FT::Acept));
}

void C_LPopupListButton::HandleCancelButtonClick() {
  if (!FeatureActive()) {
    ComingSoon(CancelButton);
    return;
  }
  // Refusing a received request removes the relation through the same call as unfriending, but
  // without a confirm dialog.
  if (playerInfo) UnFriend(New<RQ::UnFriendRequestData>(playerInfo->AccountId));
}

void C_LPopupListButton::HandleUnFriendButtonClick() {
  if (!FeatureActive()) {
    if (UnFriendButton) ComingSoon(UnFriendButton);
    return;
  }
  if (!playerInfo) return;
  // The popup stays open behind the dialog and closes when the server call answers or fails. The
  // last argument, an empty action, means that declining does nothing here.
  SocketO->ShowPopupConfirmContentAction->Publish(
      UITextContent::StringFormat(UITextContent::UnfriendConfirm(), {playerInfo->DisplayName}),
      Bind<&C_LPopupListButton::UnfriendAction>(SelfRef(this)), Action());
}

void C_LPopupListButton::UnfriendAction() {
  // Tested again because a friend notice may have replaced the target while the dialog was open.
  if (playerInfo) UnFriend(New<RQ::UnFriendRequestData>(playerInfo->AccountId));
}

// The request goes through the one server-call form: the overlay, the worker, the answer on the
// main loop only while the popup exists, and one request at a time.
void C_LPopupListButton::AddFriend(Ref<RQ::AddFriendRequestData> request) {
  // The call object is shared with the delegate, so it outlives this method while the worker uses
  // it. The friend's id is stored only when the call was accepted: a second press during a running
  // call must not change whom the first answer notifies.
  auto call = std::make_shared<AddCall>(AddCall{SocketI, request});
  if (ServerCall::Start<SocketO_LPopupListButton, AddAnswer>(
          SelfRef(this), "AddFriend", SocketO, Delegate<AddAnswer()>(Bind<&AddCall::Run>(call)),
          Delegate<void(AddAnswer)>(Bind<&C_LPopupListButton::OnAddFriendSuccess>(this)),
          Bind<&C_LPopupListButton::OnCallError>(this)))
    pendingFriend_ = request->FriendID;
}

// Reached for a new request and for an accepted one alike. The message goes to the id stored at
// the start, not to playerInfo, which may have changed since; without a hub the popup just closes.
void C_LPopupListButton::OnAddFriendSuccess(AddAnswer) {
  SetActive(AddFriendButton, false);
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current())
    hub->SendPrivateMessage(pendingFriend_, kAddFriend, Str(""));
  SocketO->HideThis->Publish();
}

void C_LPopupListButton::UnFriend(Ref<RQ::UnFriendRequestData> request) {
  auto call = std::make_shared<UnCall>(UnCall{SocketI, request});
  if (ServerCall::Start<SocketO_LPopupListButton, UnAnswer>(
          SelfRef(this), "UnFriend", SocketO, Delegate<UnAnswer()>(Bind<&UnCall::Run>(call)),
          Delegate<void(UnAnswer)>(Bind<&C_LPopupListButton::OnUnFriendSuccess>(this)),
          Bind<&C_LPopupListButton::OnCallError>(this)))
    pendingFriend_ = request->FriendID;
}

void C_LPopupListButton::OnUnFriendSuccess(UnAnswer) {
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current())
    hub->SendPrivateMessage(pendingFriend_, kUnFriend, Str(""));
  SocketO->HideThis->Publish();
}

// A failed call closes the popup as a successful one does, but sends no hub message.
void C_LPopupListButton::OnCallError() { SocketO->HideThis->Publish(); }

void C_LPopupListButton::HandleOtherProfileButtonClick() {
  if (playerInfo) {
    float delay = 0;
    if (IsMe(playerInfo)) {
      SocketO->ShowOtherProfile->Publish(Str(""));
      delay = 0.3f;
    } else {
      // Covers the case where the account has not been received and IsMe is therefore false: the
      // stored player data can still recognise the user, so the camera gets the same 0.3 as for
      // the own profile instead of 0.
      const Ref<ExtendedPlayerData>& me = Config::PlayerData;
      if (me && me->AccountID == playerInfo->AccountId) delay = 0.3f;
      SocketO->ShowOtherProfile->Publish(playerInfo->AccountId);
    }
    MoveCamOnPrefileClick(false, delay);
  }
  SocketO->HideThis->Publish();
}

void C_LPopupListButton::MoveCamOnPrefileClick(bool, float delayTime) {
  // The camera is searched by name once and then kept. When none is found nothing moves, and the
  // next click searches again.
  if (!CurentCam) {
    for (const Ref<Camera>& cam : Camera::AllCameras()) {
      if (cam && cam->GetGameObject()->Name() == "CharacterCamera") {
        CurentCam = cam;
        break;
      }
    }
  }
  if (!CurentCam) return;
  Ref<GameObject> g = CurentCam->GetGameObject();
  // An earlier tween on the camera is stopped first, or the two would both drive its depth.
  Tween::Kill(g);
  Tween::MoveLocalZ(g, kProfileCameraZ, delayTime);
}

void C_LPopupListButton::HandleChatButtonClick() {
  if (playerInfo) {
    // A request still open in either direction (Pending, Request) counts as a stranger here; only
    // accepted and Facebook friends get the friend chat.
    const bool isFriend = playerInfo->State == FT::Acept || playerInfo->State == FT::Facebook;
    // A stranger joins the chat's partners who are not friends, so the conversation is listed.
    if (!isFriend)
      if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current())
        hub->AddAnonymousList(playerInfo->AccountId.ValueOr(""));
    SocketO->ShowChat->Publish(playerInfo->AccountId, isFriend ? kFriendChat : kStrangerChat);
  }
  SocketO->HideThis->Publish();
}

// ---- the lobby actions -----------------------------------------------------------------------

void C_LPopupListButton::HandleKickButtonClick() {
  if (playerInfo)
    SocketO->ShowPopupConfirmContentAction->Publish(
        UITextContent::StringFormat(PopupContent::ConfirmKick(), {playerInfo->DisplayName}),
        Bind<&C_LPopupListButton::KickAction>(SelfRef(this)), Action());
  SocketO->HideThis->Publish();
}

// Runs from the confirm dialog, after the popup closed: the target is kept by the bound popup.
void C_LPopupListButton::KickAction() {
  if (!playerInfo) return;
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) hub->KickPlayer(playerInfo->AccountId.ValueOr(""));
}

// The conditions are tested in order and the first that fails gives the message: mode enabled, the
// target's level, the user's level, then the rank gap. Whatever the outcome, the popup closes at
// the end.
void C_LPopupListButton::HandleInviteToLobbyButtonClick() {
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  if (!duo || !duo->Enable) {
    ComingSoon(InviteToLobbyButton);
  } else if (playerInfo && playerInfo->Level < duo->LevelRequire) {
    SocketO->ShowPopupOk->Publish(UITextContent::StringFormat(
        UITextContent::RequiresLevel(), {playerInfo->DisplayName, Str(std::to_string(duo->LevelRequire))}));
  } else if (MyPlayerNotNull() && myPlayerInfo->AccountInfo->Level < duo->LevelRequire) {
    SocketO->ShowPopupOk->Publish(UITextContent::StringFormat(
        UITextContent::RequiresLevel(), {LabelOf(InviteToLobbyButton), Str(std::to_string(duo->LevelRequire))}));
  } else if (playerInfo && MyPlayerNotNull()) {
    const CM::AccountInfo& me = *myPlayerInfo->AccountInfo;
    // An account without a rank counts as 0 points. The difference is taken in 64 bits so that it
    // cannot overflow a narrower type.
    const int64_t mine = me.Rank ? me.Rank->RankPoint : 0;
    const int64_t gap = std::llabs(mine - static_cast<int64_t>(playerInfo->RankPoint));
    // A range of 0 switches the check off. With a range of 200, 1200 against 1500 points gives a
    // gap of 300 and is refused, while a gap of exactly 200 passes.
    if (duo->RankpointRange != 0 && gap > duo->RankpointRange) {
      SocketO->ShowPopupOk->Publish(
          UITextContent::StringFormat(UITextContent::WarningRankDiff(), {Str(std::to_string(duo->RankpointRange))}));
    } else if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) {
      hub->SendPrivateMessage(playerInfo->AccountId, kInviteLobby, me.NickName);
    }
  }
  SocketO->HideThis->Publish();
}

void C_LPopupListButton::HandleSoloWithFriendButtonClick() {
  if (CheckAssetBundle()) OnSoloWithFriend();
}

bool C_LPopupListButton::CheckAssetBundle() {
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  const Str name = InvariantCase::ToLower(solo ? solo->MapName : Str(kSoloScene));
  if (name.IsNullOrEmpty()) return false;
  AssetBundleCheck::Files files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(name, files, false)) return true;
  // The download popup gets OnSoloWithFriend as its continuation, and false keeps the caller from
  // going on by itself, so the solo request is not sent before the map is there.
  SocketO->ShowDownloadAssetBundle->Publish(name, Bind<&C_LPopupListButton::OnSoloWithFriend>(SelfRef(this)));
  return false;
}

void C_LPopupListButton::OnSoloWithFriend() {
  // May run from the download's continuation, when the popup can already be destroyed and its sets
  // disposed; then there is nothing to publish on.
  if (IsDestroyed() || !SocketO || !SocketO->HideThis) return;
  Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
  if (!solo || !solo->ModeConfig || !solo->ModeConfig->Enable) {
    ComingSoon(SoloWithFriendButton);
  } else if (playerInfo && MyPlayerNotNull()) {
    if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current())
      hub->SendPrivateMessage(playerInfo->AccountId, kRequestSolo, myPlayerInfo->AccountInfo->NickName);
  }
  SocketO->HideThis->Publish();
}

void C_LPopupListButton::HandlePlayWithFriendButtonClick() {
  if (Config::PlayerData) Config::PlayerData->Convert(myPlayerInfo);
}

bool C_LPopupListButton::IsInLobby() const {
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  if (!hub || !playerInfo) return false;
  // Asks about the target, as IsMember does, whereas IsHost asks about the user's own account.
  // Without a hub all three give false.
  const std::vector<std::string> group = hub->GetUserInLobby();
  return std::find(group.begin(), group.end(), playerInfo->AccountId.ValueOr("")) != group.end();
}

bool C_LPopupListButton::IsHost() const {
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  return hub && MyPlayerNotNull() && hub->IsHost(myPlayerInfo->AccountInfo->AccountID.ValueOr(""));
}

bool C_LPopupListButton::IsMember() const {
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  if (!hub || !playerInfo) return false;
  const std::vector<std::string> group = hub->GetUserInLobby();
  // The first entry of the group is skipped, so it does not count as a member: in {a, b, c} the
  // answer is false for a and true for b and c. An empty group is searched from its begin, as
  // stepping past it would be undefined.
  return std::find(group.begin() + (group.empty() ? 0 : 1), group.end(), playerInfo->AccountId.ValueOr("")) !=
         group.end();
}

// ---- template ----------------------------------------------------------------------------------

void E_LPopupListButton::RegisterTemplate() {
  using Popup = ::C_LPopupListButton;
  const std::string path = LayerTemplates::PathOf("E_LPopupListButton");
  // Makes a repeated registration harmless: the first template stays.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupListButton");
    Ref<::C_LPopupListButton> popup = root->AddComponent<::C_LPopupListButton>();
    // The size PlacePanel scales the touch by; it has to agree with the layer's own units, or the
    // panel opens away from the touch.
    popup->v2Size = {1920, 1080};
    // Covers the whole layer and is added before the panel, so it lies behind it and a press
    // outside the panel closes the popup.
    popup->CloseButton = LayerTemplates::AddButton(root, "CloseButton", Str(""));
    RectTransform::Of(popup->CloseButton->GetGameObject()->GetTransform().Get())->Stretch();
    Ref<Image> panel = LayerTemplates::AddPanel(root, "ContentHolder", LayerTemplates::kScreenColour);
    popup->ContentHolder = panel->GetGameObject();
    // Held at its lower right corner, so the placement opens it right of a touch in the left half
    // and below one in the upper half; it stacks the shown buttons under the name, its height
    // fitted to them.
    RectTransform::Of(popup->ContentHolder->GetTransform().Get())->SetPivot({1, 0});
    // The width is the 280 of a row plus the padding of 20 on each side. The height given here is
    // a start value, which the fitter replaces.
    LayerTemplates::Place(popup->ContentHolder, {0, 0}, {320, 560});
    Ref<VerticalLayoutGroup> stack = popup->ContentHolder->AddComponent<VerticalLayoutGroup>();
    stack->padding = {20, 20, 10, 14};
    stack->spacing = 4;
    stack->childAlignment = TextAnchor::UpperCenter;
    popup->ContentHolder->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    popup->playerName = LayerTemplates::AddText(popup->ContentHolder, "PlayerName", Str(""));
    // The name is chosen by a player, so markup in it is shown as plain characters instead of
    // being applied.
    popup->playerName->supportRichText = false;
    LayerTemplates::Place(popup->playerName->GetGameObject(), {0, 0}, {280, 50});
    LayerTemplates::Style(popup->playerName, 28, Color::White());
    // Pairs a button field, as a pointer to member, with its object name and caption, so one loop
    // can build each button and store it in its field. The order of the rows is the order in the
    // stack.
    struct Row {
      Ref<Button> Popup::*button;
      const char* name;
      Str caption;
    };
    const Row rows[] = {
        {&Popup::ProfileButton, "ProfileButton", UITextContent::GetI2(Str("Profile"))},
        {&Popup::AddFriendButton, "AddFriendButton", UITextContent::AddFriends()},
        {&Popup::ChatButton, "ChatButton", UITextContent::GetI2(Str("ui_chat"))},
        {&Popup::UnFriendButton, "UnFriendButton", UITextContent::GetI2(Str("ui_unfriend"))},
        {&Popup::WaitingFriendConfirm, "WaitingFriendConfirm", UITextContent::FriendRequest()},
        {&Popup::AceptButton, "AceptButton", UITextContent::GetI2(Str("ui_accept"))},
        {&Popup::CancelButton, "CancelButton", UITextContent::GetI2(Str("ui_refuse"))},
        {&Popup::InviteToLobbyButton, "InviteToLobbyButton", UITextContent::GetI2(Str("ui_invite"))},
        {&Popup::SoloWithFriendButton, "SoloWithFriendButton", UITextContent::GetI2(Str("ui_solo"))},
        {&Popup::PlayWithFriendButton, "PlayWithFriendButton", UITextContent::GetI2(Str("ui_play"))},
        {&Popup::KickButton, "KickButton", UITextContent::GetI2(Str("ui_kick"))},
        {&Popup::CloseButton2, "CloseButton2", UITextContent::GetI2(Str("ui_close"))},
    };
    for (const Row& r : rows) {
      Ref<Button> b = LayerTemplates::AddButton(popup->ContentHolder, r.name, r.caption);
      LayerTemplates::Place(b->GetGameObject(), {0, 0}, {280, 44});
      (*popup).*(r.button) = b;
    }
    Ref<E_LPopupListButton> entity = root->AddComponent<E_LPopupListButton>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
