/*
 * Turns a player's edits of nickname, region, avatar and border into change requests and redraws
 * the screen from the account the server returns. A nickname is checked by the server, then
 * confirmed in a dialog, then sent; a region is confirmed and sent; an item picked in the avatar
 * or border list is sent at once. Each route ends in HandleUpdateNameRegionAsync, and an OK answer
 * leads to GetAccountInfo, which replaces newAccount. That record is the shared state: prices,
 * free changes and the tests for an unchanged value are read from it. The layer class at the end
 * wires the list panels to the screen's sockets and undoes those links on unlink.
 */
#include "social/screens/account/NameChange.h"

#include <optional>
#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"
#include "framework/Nickname.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "social/hub/SignalRManager.h"
#include "social/screens/ScreenQuery.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
namespace CM = Korvane::ConfigData::Models;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

namespace account_screens {

namespace {

// Positions of the gold prices in the configured list, and of the free changes in the account's.
constexpr size_t kNamePrice = 0, kRegionPrice = 1, kAvatarPrice = 4;
// These index the account's list, not the price list, and the two orders differ: the avatar is
// entry 2 here but entry 4 among the prices, so the constants cannot stand in for each other.
constexpr size_t kFreeName = 0, kFreeRegion = 1, kFreeAvatar = 2;

// The configured price at `at`; a list without it is a fault of the configuration.
int32_t PriceAt(size_t at) {
  // With a list of two prices, position 1 returns the second and position 2 throws. Callers must
  // catch: GetGold leaves its texts alone, and the name and region buttons answer with the contact
  // popup.
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const List<int32_t> prices = feature ? feature->E_LUpdateNameRegion : nullptr;
  if (!prices || at >= prices->size()) throw InvalidOperationError("The name change prices are not configured.");
  return (*prices)[at];
}

// The avatar change's price, which older configurations do not carry.
int32_t AvatarPrice() {
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  const List<int32_t> prices = feature ? feature->E_LUpdateNameRegion : nullptr;
  // The avatar price is the fifth entry, so a list of four gives 0 and a list of five gives its
  // last one. It never throws for a short list, which is why the avatar's confirm method needs no
  // catch for it.
  return prices && prices->size() > kAvatarPrice ? (*prices)[kAvatarPrice] : 0;
}

// Serves borders as well as avatars, since both kinds of id go through the same lookup. Without an
// assets manager the result is an empty reference, and the image is then given no sprite.
Ref<UiSprite> AvatarPicture(int32_t id) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? PictureOf(assets->GetSpriteAvatarById(id, true)) : Ref<UiSprite>();
}

// Buttons are optional in the layout, so a missing one is skipped here and in OffClick alike.
template <class B>
void OnClick(const Ref<Button>& button, B bound) {
  if (button) button->onClick.AddListener(bound);
}

// Removal relies on a binding built afresh from the same method and screen matching the one that
// was added, so each OnClick needs an OffClick with the same pair.
template <class B>
void OffClick(const Ref<Button>& button, B bound) {
  if (button) button->onClick.RemoveListener(bound);
}

}  // namespace

// ---- the calls ----

C_UpdateNameRegion::CheckAnswer C_UpdateNameRegion::NameCheck::Run() const {
  // A missing socket or query yields a null answer instead of a call, so the success handlers test
  // the answer before reading its code. The struct holds everything the call needs, so Run never
  // touches the screen while working off the main loop.
  return in && in->CheckNickname ? in->CheckNickname->Call(nickname) : nullptr;
}

C_UpdateNameRegion::CheckAnswer C_UpdateNameRegion::Change::Run() const {
  return in && in->UpdateNickNameAndRegionWithGold ? in->UpdateNickNameAndRegionWithGold->Call(request) : nullptr;
}

C_UpdateNameRegion::AccountAnswer C_UpdateNameRegion::AccountRead::Run() const {
  return in && in->GetAccount ? in->GetAccount->Call() : nullptr;
}

// ---- life cycle ----

void C_UpdateNameRegion::OnComponentAwake() {
  // The hint stays hidden until a nickname is refused.
  if (Hint) Hint->SetEnabled(false);
}

void C_UpdateNameRegion::SocketLink() {
  RegisterRegionQueries(*SocketO, this);
  // The border handler is registered separately from the shared region queries, and SocketUnlink
  // has to release it as well.
  SocketO->DisplayBorder->Register(Bind<&C_UpdateNameRegion::DisplayBorder>(this));
}

void C_UpdateNameRegion::SocketUnlink() {
  // The border handler is released only when the shared helper returns true.
  if (UnregisterRegionQueries(*SocketO)) SocketO->DisplayBorder->UnRegister();
}

void C_UpdateNameRegion::OnComponentCreate() {
  // Names come first, because the flags are built from them and GetNameRegion below needs both
  // lists.
  GetRegionNames();
  GetRegionSprites();
  // A provisional record from the locally held player data lets the screen draw before the server
  // answers. The free changes are not copied into it, so the prices shown first may differ from
  // those drawn after GetAccountInfo's answer.
  newAccount = New<CM::AccountInfo>();
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    newAccount->AvatartId = player->AvatarId;
    newAccount->BorderId = player->BorderId;
    newAccount->NickName = player->AccountName;
    newAccount->Region = player->Region;
  }
  GetNameRegion();
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // GetNameRegion only finds regions in the configured list; this call looks the flag up by name,
  // so a region outside that list is shown too.
  DisplayMyRegion(newAccount->Region,
                  assets ? PictureOf(assets->GetSpriteFlagByName(newAccount->Region.ValueOr(""))) : Ref<UiSprite>());
  GetAvatar();
  GetGold();
  GetAccountInfo();

  Ref<C_UpdateNameRegion> self = SelfRef(this);
  OnClick(BackButton, UiCall<>::Bind<&C_UpdateNameRegion::ChangeLayer>(self));
  OnClick(CloseButton, UiCall<>::Bind<&C_UpdateNameRegion::ChangeLayer>(self));
  OnClick(ChangeNameButton, UiCall<>::Bind<&C_UpdateNameRegion::ShowPopupConfirmContentActionName>(self));
  OnClick(ChangeRegionButton, UiCall<>::Bind<&C_UpdateNameRegion::ShowPopupConfirmContentActionRegion>(self));
  OnClick(ChangeAvatarButton, UiCall<>::Bind<&C_UpdateNameRegion::ShowPopupConfirmContentActionAvatar>(self));
  OnClick(OpenRegionListButton, UiCall<>::Bind<&C_UpdateNameRegion::OpenRegionList>(self));
  OnClick(OpenAvatarListButton, UiCall<>::Bind<&C_UpdateNameRegion::OpenAvatarList>(self));
  if (Nickname) {
    Nickname->onValueChanged.AddListener(UiCall<const Str&>::Bind<&C_UpdateNameRegion::ResetAlert>(self));
    // The leading colons are needed: inside this class, plain Nickname means the input field, not
    // the namespace with the length limit.
    Nickname->characterLimit = ::Nickname::kMaxLength;
  }
}

void C_UpdateNameRegion::OnComponentUpdate() {
  if (!Nickname) return;
  // The caret fix is tried on each update until it reports success, then never again, while the
  // filter below keeps running on every update.
  if (!caretFixed_) caretFixed_ = FixNicknameCaret(Nickname, carret);
  FilterNickname(Nickname);
}

void C_UpdateNameRegion::OnComponentDestroy() {
  // Mirrors the registrations of OnComponentCreate one for one; a listener added there must be
  // removed here too. The sockets are disposed last.
  Ref<C_UpdateNameRegion> self = SelfRef(this);
  OffClick(BackButton, UiCall<>::Bind<&C_UpdateNameRegion::ChangeLayer>(self));
  OffClick(CloseButton, UiCall<>::Bind<&C_UpdateNameRegion::ChangeLayer>(self));
  OffClick(ChangeNameButton, UiCall<>::Bind<&C_UpdateNameRegion::ShowPopupConfirmContentActionName>(self));
  OffClick(ChangeRegionButton, UiCall<>::Bind<&C_UpdateNameRegion::ShowPopupConfirmContentActionRegion>(self));
  OffClick(ChangeAvatarButton, UiCall<>::Bind<&C_UpdateNameRegion::ShowPopupConfirmContentActionAvatar>(self));
  OffClick(OpenRegionListButton, UiCall<>::Bind<&C_UpdateNameRegion::OpenRegionList>(self));
  OffClick(OpenAvatarListButton, UiCall<>::Bind<&C_UpdateNameRegion::OpenAvatarList>(self));
  if (Nickname)
    Nickname->onValueChanged.RemoveListener(UiCall<const Str&>::Bind<&C_UpdateNameRegion::ResetAlert>(self));
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- what the screen shows ----

List<Str> C_UpdateNameRegion::GetRegionNames() {
  // The list is built once and then shared. itemAmount is set only on that first build, so
  // GetRegionAmount returns 0 until this method has run.
  if (nameList) return nameList;
  nameList = ConfiguredRegionNames();
  itemAmount = static_cast<int32_t>(nameList->size());
  return nameList;
}

List<Ref<UiSprite>> C_UpdateNameRegion::GetRegionSprites() {
  // Flag i must belong to name i, because GetNameRegion pairs the two lists by index.
  if (!spriteList) spriteList = RegionFlags(GetRegionNames());
  return spriteList;
}

void C_UpdateNameRegion::GetNameRegion() {
  if (!newAccount) return;
  // An empty account name leaves the field as it is. Account answers come through here too, so a
  // reload replaces whatever was typed in the meantime.
  if (Nickname && !newAccount->NickName.IsNullOrEmpty()) Nickname->SetText(newAccount->NickName);
  for (size_t i = 0; nameList && i < nameList->size(); ++i) {
    if ((*nameList)[i] != newAccount->Region) continue;
    // The flag list may be shorter than the name list, so the index is tested again; a region
    // without a flag leaves the display unchanged.
    if (spriteList && i < spriteList->size()) DisplayMyRegion((*nameList)[i], (*spriteList)[i]);
    break;
  }
}

// Shows the account's own region and also makes it the selected one. A reload therefore resets the
// player's selection, and the region button then reports that nothing has changed.
void C_UpdateNameRegion::DisplayMyRegion(const Str& name, const Ref<UiSprite>& flag) {
  if (MyRegion) MyRegion->sprite = flag;
  DisplayRegion(name, flag);
}

void C_UpdateNameRegion::GetAvatar() {
  if (!newAccount) return;
  if (AvatarImg) AvatarImg->sprite = AvatarPicture(newAccount->AvatartId);
  if (BorderImg) {
    // Border id 0 means no border: the image is switched off and no picture is looked up.
    BorderImg->SetEnabled(newAccount->BorderId != 0);
    if (newAccount->BorderId != 0) BorderImg->sprite = AvatarPicture(newAccount->BorderId);
  }
}

// Entries count the free changes left. With a list of {1, 0} the name is free, the region costs
// gold, and the avatar, past the end, costs gold as well. A missing account or list means nothing
// is free.
bool C_UpdateNameRegion::FreeChange(size_t entry) const {
  const List<int32_t> free = newAccount ? newAccount->UpdateNameRegion : nullptr;
  return free && entry < free->size() && (*free)[entry] >= 1;
}

void C_UpdateNameRegion::GetGold() {
  try {
    // All three prices are worked out before any text is written, so a throw from PriceAt leaves
    // the three texts untouched rather than half updated. With free changes {1, 0} and prices
    // {500, 300}, the texts read 0, 300 and 0, the last because the list has no fifth entry.
    const int32_t name = FreeChange(kFreeName) ? 0 : PriceAt(kNamePrice);
    const int32_t region = FreeChange(kFreeRegion) ? 0 : PriceAt(kRegionPrice);
    const int32_t avatar = FreeChange(kFreeAvatar) ? 0 : AvatarPrice();
    if (goldChnageName) goldChnageName->SetText(Str(std::to_string(name)));
    if (goldChangeRegion) goldChangeRegion->SetText(Str(std::to_string(region)));
    if (goldChangeAvatar) goldChangeAvatar->SetText(Str(std::to_string(avatar)));
  } catch (const std::exception&) {
    // Without prices the texts keep what they show; the buttons say why when pressed.
  }
}

// Runs when the screen is created and again after each accepted change. It returns at once; the
// redraw happens in OnAccountAnswer.
void C_UpdateNameRegion::GetAccountInfo() {
  ScreenQuery<C_UpdateNameRegion, AccountRead>::Start(this, AccountRead{SocketI}, &C_UpdateNameRegion::OnAccountAnswer,
                                                      &C_UpdateNameRegion::OnAccountFailed);
}

void C_UpdateNameRegion::OnAccountAnswer(const AccountRead&, const AccountAnswer& answer) {
  try {
    if (!answer || !answer->Data || !answer->Data->AccountInfo) return;
    // The data manager's cached record: it already holds every change the server accepted.
    newAccount = answer->Data->AccountInfo;
    GetNameRegion();
    GetAvatar();
    GetGold();
  } catch (const std::exception&) {
    // The screen keeps what it showed.
  }
}

// Only selects and previews: nothing is sent until the region button is pressed and confirmed,
// unlike DisplayAvatar and DisplayBorder. A null name is kept as null in the selection and shown
// as empty text.
void C_UpdateNameRegion::DisplayRegion(Str name, Ref<UiSprite> sprite) {
  SelectedRegionName = name;
  if (SelectedRegionText) SelectedRegionText->SetText(name.IsNull() ? Str("") : name);
  if (SelectedRegionImage) SelectedRegionImage->sprite = sprite;
}

void C_UpdateNameRegion::ChangeLayer() { SocketO->RequestHide_UpdateNameRegion->Publish(); }

// The two list panels exclude each other, so opening one closes the other; OpenAvatarList does the
// reverse.
void C_UpdateNameRegion::OpenRegionList() {
  if (RegionListPanel) RegionListPanel->SetActive(true);
  if (AvatarListPanel) AvatarListPanel->SetActive(false);
}

void C_UpdateNameRegion::OpenAvatarList() {
  if (AvatarListPanel) AvatarListPanel->SetActive(true);
  if (RegionListPanel) RegionListPanel->SetActive(false);
}

// Any edit of the field clears the previous refusal, which was about the old text.
void C_UpdateNameRegion::ResetAlert(const Str&) { ClearNameHint(Hint); }
void C_UpdateNameRegion::ShowAlert() { ShowNameHint(Hint, *SocketO, PopupContent::name_empty()); }
void C_UpdateNameRegion::ShowInvalidNickname() { ShowNameHint(Hint, *SocketO, PopupContent::name_invalid()); }
void C_UpdateNameRegion::ShowNicknameAlreadyExisted() {
  ShowNameHint(Hint, *SocketO, PopupContent::name_already_existed());
}

// ---- the nickname ----

bool C_UpdateNameRegion::ShowNameRefusal(const CheckAnswer& answer) {
  // The answer must not be null; both callers test that first in the same condition. A true result
  // means the hint is already showing and the caller should stop.
  const Code code = answer->ReturnCode;
  if (code == Code::AlreadyExisted)
    ShowNicknameAlreadyExisted();
  else if (code == Code::InvalidNickname)
    ShowInvalidNickname();
  else
    return false;
  return true;
}

Str C_UpdateNameRegion::NameConfirmText() const {
  // The price is read before the names are compared, so a missing price list throws even when the
  // name is unchanged.
  const int32_t price = FreeChange(kFreeName) ? 0 : PriceAt(kNamePrice);
  const Str typed = Nickname ? Nickname->GetText() : Str("");
  // A null and an empty name count as equal here. Typing \"Ana\" on an account already named
  // \"Ana\" returns the null text that callers take as nothing to change.
  if (newAccount && typed.ValueOr("") == newAccount->NickName.ValueOr("")) return Str();
  return price != 0 ? UITextContent::StringFormat(PopupContent::change_name_with_gold(), {price})
                    : UITextContent::StringFormat(PopupContent::change_name_with_gold_first(), {0});
}

void C_UpdateNameRegion::ShowPopupConfirmContentActionName() {
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // The text is built here only to learn whether the name differs and whether a price exists; the
  // one shown in the dialog is built again after the server's check.
  try {
    // A null text: the typed name is the current one (an empty text is a catalogue without it).
    if (NameConfirmText().IsNull()) {
      SocketO->ShowPopupOk->Publish(PopupContent::edit_profile_none_name());
      return;
    }
    UpdateName();
  } catch (const std::exception&) {
    SocketO->ShowPopupOk->Publish(PopupContent::contact_us());
  }
}

// The local tests run from cheapest to strictest, so an empty or malformed name gets its hint
// without a server call. Only a name that passes them and differs from the account's goes on to
// the check.
void C_UpdateNameRegion::UpdateName() {
  const Str typed = Nickname ? Nickname->GetText() : Str("");
  if (typed.IsNullOrEmpty()) return ShowAlert();
  if (!C_CreateNameRegion::CheckRules(typed)) return ShowInvalidNickname();
  if (newAccount && typed != newAccount->NickName)
    HandleCheckNicknameAsync(typed, Str(""), newAccount->AvatartId, newAccount->BorderId);
}

void C_UpdateNameRegion::HandleCheckNicknameAsync(const Str& name, const Str& place, int32_t avatar, int32_t border) {
  // The overlay goes up before the query starts, and both the success and the failure handler take
  // it down.
  SocketO->ShowLoading->Publish();
  ScreenQuery<C_UpdateNameRegion, NameCheck>::Start(this, NameCheck{SocketI, name, place, avatar, border},
                                                    &C_UpdateNameRegion::OnCheckNicknameSuccess,
                                                    &C_UpdateNameRegion::OnCheckNicknameFailed);
}

void C_UpdateNameRegion::OnCheckNicknameFailed(const NameCheck&) { SocketO->HideLoading->Publish(); }

void C_UpdateNameRegion::OnCheckNicknameSuccess(const NameCheck& check, const CheckAnswer& answer) {
  SocketO->HideLoading->Publish();
  // The null test has to come first, since the other two read the answer. A taken or invalid name
  // shows its hint; any other code except OK ends the attempt without a message.
  if (!answer || ShowNameRefusal(answer) || answer->ReturnCode != Code::OK) return;
  Str text;
  try {
    // Built afresh, because the field, the account and its free changes may have altered while the
    // check was running.
    text = NameConfirmText();
  } catch (const std::exception&) {
    SocketO->ShowPopupOk->Publish(PopupContent::contact_us());
    return;
  }
  if (text.IsNull()) {
    SocketO->ShowPopupOk->Publish(PopupContent::edit_profile_none_name());
    return;
  }
  // The dialog's action takes no arguments, so the checked values wait in these fields for
  // UpdateNameOnServer. They come from the check, not from the input field, so the name sent is
  // the one the server approved even if the player has typed on.
  nickname = check.nickname;
  region = check.region;
  avatarId = check.avatarId;
  boderId = check.borderId;
  SocketO->ShowPopupConfirmContentAction->Publish(
      text, Action(Bind<&C_UpdateNameRegion::UpdateNameOnServer>(SelfRef(this))), Action());
}

void C_UpdateNameRegion::UpdateNameOnServer() {
  // The region goes out as the empty text HandleCheckNicknameAsync was given, along with the
  // avatar and border ids the account had when the check began.
  HandleUpdateNameRegionAsync(nickname, region, avatarId, boderId, false, false, false);
}

// ---- the region ----

void C_UpdateNameRegion::ShowPopupConfirmContentActionRegion() {
  try {
    // Reading the price first means a missing price list leads to the contact popup even when the
    // region is unchanged.
    const int32_t price = FreeChange(kFreeRegion) ? 0 : PriceAt(kRegionPrice);
    if (SelectedRegionName.IsNullOrEmpty() || (newAccount && SelectedRegionName == newAccount->Region)) {
      SocketO->ShowPopupOk->Publish(PopupContent::edit_profile_none_region());
      return;
    }
    const Str text = price != 0 ? UITextContent::StringFormat(PopupContent::change_region_with_gold(), {price})
                                : UITextContent::StringFormat(PopupContent::change_region_with_gold_first(), {0});
    SocketO->ShowPopupConfirmContentAction->Publish(
        text, Action(Bind<&C_UpdateNameRegion::UpdateRegion>(SelfRef(this))), Action());
  } catch (const std::exception&) {
    SocketO->ShowPopupOk->Publish(PopupContent::contact_us());
  }
}

void C_UpdateNameRegion::UpdateRegion() {
  if (SelectedRegionName.IsNullOrEmpty()) return ShowAlert();
  // Tested again at confirm time, because the selection or the account may have changed while the
  // dialog was open. The region sent is the one selected now, not the one selected when the button
  // was pressed.
  if (!newAccount || SelectedRegionName == newAccount->Region) return;
  HandleUpdateNameRegionAsync(Str(""), SelectedRegionName, newAccount->AvatartId, newAccount->BorderId, true, false,
                              false);
}

// ---- the avatar and the border ----

void C_UpdateNameRegion::DisplayAvatar(int32_t id, Ref<UiSprite> sprite) {
  if (AvatarImg) AvatarImg->sprite = sprite;
  SelectAvatarId = id;
  // Picking an avatar sends the change straight away, with no confirm dialog. The name and region
  // go out empty and the border id as -1, as this change concerns only the avatar.
  HandleUpdateNameRegionAsync(Str(""), Str(""), id, -1, false, true, false);
}

// The counterpart of DisplayAvatar: here the avatar id is the one sent as -1.
void C_UpdateNameRegion::DisplayBorder(int32_t id, Ref<UiSprite> sprite) {
  if (BorderImg) BorderImg->sprite = sprite;
  SelectBorderId = id;
  HandleUpdateNameRegionAsync(Str(""), Str(""), -1, id, false, false, true);
}

void C_UpdateNameRegion::ShowPopupConfirmContentActionAvatar() {
  // The avatar has a single confirm text, so a free change is shown as a price of 0 instead of in
  // separate wording.
  const int32_t price = FreeChange(kFreeAvatar) ? 0 : AvatarPrice();
  if (!newAccount || SelectAvatarId == newAccount->AvatartId) {
    SocketO->ShowPopupOk->Publish(PopupContent::edit_profile_none_avatar());
    return;
  }
  SocketO->ShowPopupConfirmContentAction->Publish(
      UITextContent::StringFormat(PopupContent::change_avatar_with_gold(), {price}),
      Action(Bind<&C_UpdateNameRegion::UpdateAvatar>(SelfRef(this))), Action());
}

void C_UpdateNameRegion::UpdateAvatar() {
  // If avatar 7 was already accepted and the reloaded account now holds 7, confirming sends
  // nothing.
  if (!newAccount || SelectAvatarId == newAccount->AvatartId) return;
  HandleUpdateNameRegionAsync(Str(""), Str(""), SelectAvatarId, -1, false, true, false);
}

// ---- sending a change ----

void C_UpdateNameRegion::HandleUpdateNameRegionAsync(const Str& name, const Str& place, int32_t avatar, int32_t border,
                                                     bool updateRegion, bool updateAvatar, bool updateBorder) {
  try {
    SocketO->ShowLoading->Publish();
  } catch (const std::exception&) {
    // The change goes ahead without its overlay.
  }
  // The request is filled in completely before the query starts, and the change is then moved into
  // the query, so it must not be used here afterwards. The three flags travel beside the request
  // for the answer handler, not inside it.
  Change change{SocketI, New<RQ::UpdateNicknameAndRegionRequestData>(), updateRegion, updateAvatar, updateBorder};
  change.request->Nickname = name;
  change.request->Region = place;
  change.request->AvatarId = avatar;
  change.request->BorderId = border;
  ScreenQuery<C_UpdateNameRegion, Change>::Start(this, std::move(change),
                                                 &C_UpdateNameRegion::OnUpdateNameRegionSuccess,
                                                 &C_UpdateNameRegion::OnUpdateNameRegionFailed);
}

void C_UpdateNameRegion::OnUpdateNameRegionFailed(const Change&) { SocketO->HideLoading->Publish(); }

void C_UpdateNameRegion::OnUpdateNameRegionSuccess(const Change& change, const CheckAnswer& answer) {
  // Taken down before any test, so that no outcome below leaves the overlay covering the screen.
  SocketO->HideLoading->Publish();
  if (!answer || ShowNameRefusal(answer)) return;
  switch (answer->ReturnCode) {
    case Code::NotEnoughGold:
      // Lack of gold is learned only from the server's answer; no method here compares a price
      // with the player's balance.
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
      return;
    case Code::OK:
      // The region's chat belongs to the old region.
      if (change.updateRegion)
        if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance()) hub->UpdateRegion();
      // The screen is not patched from the request: the reload brings name, region, pictures, free
      // changes and prices into line together. Codes without a case of their own change nothing on
      // the screen.
      GetAccountInfo();
      return;
    default:
      return;
  }
}

// ---- the layer ----

void E_LUpdateNameRegion::SocketLink() {
  C_LUpdateNameRegion = GetComponent<account_screens::C_UpdateNameRegion>();
  // The avatar and border lists are not looked up here: they share one type and sit on panels of
  // their own, so both references must be set before this runs for their links to be made.
  C_RegionList = GetComponent<account_screens::C_RegionList>();
  Ref<account_screens::C_UpdateNameRegion> screen = C_LUpdateNameRegion;
  if (!screen) return;
  // A link is made only when both ends exist, and its token is kept so that SocketUnlink can undo
  // it.
  auto link = [this](const auto& source, const auto& target) {
    if (source && target) links_.push_back(LinkTyped(LinkMode::Reach, source.Shared(), target.Shared()));
  };
  auto& so = *screen->SocketO;
  auto& si = *screen->SocketI;
  // The region list pulls its names, flags, count and current choice from the screen, and pushes
  // the picked region back to DisplayRegion.
  if (Ref<account_screens::C_RegionList> regions = C_RegionList) {
    link(regions->SocketI->GetCurrentName, so.CurrentName);
    link(regions->SocketI->GetListName, so.ListName);
    link(regions->SocketI->GetListSprite, so.ListSprite);
    link(regions->SocketI->GetRegionAmount, so.RegionAmount);
    link(regions->SocketO->PushRegion, so.DisplayRegion);
  }
  // Both lists get the same links because they are the same class. Their account and leaderboard
  // reads go to the screen's input socket, so they use whatever serves the screen, while picks and
  // popups go to its output socket.
  for (const Ref<account_screens::C_AvatarList>& list : {C_AvatarList, C_BorderList}) {
    if (!list) continue;
    link(list->SocketI->GetTopZDLeaderBoard, si.GetTopZDLeaderBoard);
    link(list->SocketI->GetAccount, si.GetAccount);
    link(list->SocketO->PushAvatar, so.DisplayAvatar);
    link(list->SocketO->PushBorder, so.DisplayBorder);
    link(list->SocketO->ShowPopupOk, so.ShowPopupOk);
    link(list->SocketO->ShowPopupConfirm, so.ShowPopupConfirm);
  }
  // Each list previews its item with the other list's choice.
  if (C_AvatarList && C_BorderList) {
    link(C_AvatarList->SocketO->PushAvatar, C_BorderList->SocketO->ReceiveAvatar);
    link(C_BorderList->SocketO->PushBorder, C_AvatarList->SocketO->ReceiveBorder);
  }
}

void E_LUpdateNameRegion::SocketUnlink() {
  // Every link is undone before the tokens are dropped; the emptied list lets a later SocketLink
  // start over without undoing old links twice.
  for (LinkToken& t : links_) t.Undo();
  links_.clear();
}

}  // namespace account_screens
