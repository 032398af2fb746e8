// The router's OK, confirm and reward operations: the OK and confirm queues, the OK-setting
// popup, the hand-over of a confirm request to the dialog's command for its kind, the reward
// popup's refill and the chest-reward popup.
#include "ui/router/C_UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/popups/PopupChestRewardCells.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupOkSetting.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PopupWatchAds.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/shell/ScreenSets.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace {

// Gives the OK popup's component behind a layer, or null when the layer is not an E_LPopupOk. The
// show operations and ShowNextPopupOk go through it, so one test of the result covers a missing
// route, a failed open and a layer of another type.
Ref<C_LPopupOk> OkPopup(const Ref<E_VMF_UI_Layer>& layer) {
  Ref<E_LPopupOk> e = layer.As<E_LPopupOk>();
  return e ? e->C_LPopupOk : Ref<C_LPopupOk>();
}

// A message waits once: an equal one without picture or actions that already waits is enough.
void Queue(std::deque<C_UIManager::PopupOkEntry>& queue, C_UIManager::PopupOkEntry entry) {
  // Only a bare text can be folded into one that already waits. An entry with a picture or an
  // action is queued even if its text repeats, because dropping it would lose what its button is
  // to run. Queueing the same bare text three times leaves one entry; the same text with an
  // okAction three times leaves three.
  bool plain = !entry.sprite && !entry.okAction && !entry.cancelAction;
  if (plain) {
    for (const C_UIManager::PopupOkEntry& e : queue)
      if (e.message == entry.message && !e.sprite && !e.okAction && !e.cancelAction) return;
  }
  queue.push_back(std::move(entry));
}

// The name of a refused call's item as the arsenal shows it; empty when the configuration has none.
std::string ItemName(const ReplayItem& item) {
  using K = ReplayItem::Kind;
  // The configuration records are of unrelated types that share a Name, hence the generic
  // parameter. A catalogued name is a key that GetI2 turns into the player's language; any other
  // name is shown as it is stored. A missing record and an empty name both give an empty string,
  // which RefusedThing reads as no item.
  auto named = [](auto record, bool catalogued) -> std::string {
    if (!record || record->Name.IsNullOrEmpty()) return std::string();
    return (catalogued ? UITextContent::GetI2(record->Name) : record->Name).ValueOr("");
  };
  switch (item.kind) {
    case K::Weapon:
      return named(ConfigDataHelper::GetWeaponById(item.configId), false);
    case K::Turret:
      return named(ConfigDataHelper::GetTurretById(item.configId), false);
    case K::Armor:
      return named(ConfigDataHelper::GetArmorById(item.configId), false);
    case K::Supporter:
      return named(ConfigDataHelper::GetSupporterById(item.configId), true);
    case K::Booster:
      return named(ConfigDataHelper::GetBoosterById(item.configId), true);
    case K::Accessory:
      return named(ConfigDataHelper::GetAccessoryItemById(item.configId), false);
    case K::Ticket:
      return named(ConfigDataHelper::GetTicketById(item.configId), true);
    case K::Material:
      return named(ConfigDataHelper::GetMaterialById(item.configId), true);
    // An item of kind None falls through to the empty string below, the same answer as an id the
    // configuration does not know.
    case K::None:
      break;
  }
  return std::string();
}

// What a refused call did, in the catalogue's words: its row's action on the item it names, or,
// without an item, a battle's result or any other change.
std::string RefusedThing(const ReplayRefusal& r) {
  const std::string item = ItemName(r.item);
  // Without a name only a battle's result keeps wording of its own. A refused purchase whose
  // weapon id is not in the configuration therefore reads as the general change, not as a purchase
  // with a gap where the name belongs.
  if (item.empty())
    return (r.action == ApiAction::BattleResult ? PopupContent::replay_refused_battle()
                                                : PopupContent::replay_refused_change())
        .ValueOr("");
  // Picks the sentence the item's name is put into. Purchase and Upgrade have their own; Change,
  // and a BattleResult that does name an item, share the item-change sentence after the switch.
  auto text = [&r] {
    switch (r.action) {
      case ApiAction::Purchase:
        return PopupContent::replay_refused_purchase();
      case ApiAction::Upgrade:
        return PopupContent::replay_refused_upgrade();
      case ApiAction::Change:
      case ApiAction::BattleResult:
        break;
    }
    return PopupContent::replay_refused_item_change();
  };
  return CompositeFormat::Format(text(), {item}).ValueOr("");
}

// What the server did not take, each thing once.
std::string RefusedThings(const std::vector<ReplayRefusal>& refused) {
  // Duplicates are found by the finished text, not by the item's id, so two refused purchases of
  // the same weapon are told once while a purchase and an upgrade of it are told as two things. A
  // vector with a linear search keeps the order in which the refusals came: A, B, A becomes "A,
  // B".
  std::vector<std::string> things;
  for (const ReplayRefusal& r : refused) {
    const std::string thing = RefusedThing(r);
    if (!thing.empty() && std::find(things.begin(), things.end(), thing) == things.end()) things.push_back(thing);
  }
  std::string out;
  // The separator depends on what is already in the result, so the first thing gets none and a
  // single thing stands without a comma.
  for (const std::string& t : things) out += (out.empty() ? "" : ", ") + t;
  return out;
}

}  // namespace

// ---- OK popups -----------------------------------------------------------------------------

// A notice opened over the map loading would go with the menus' scene as the battle comes in:
// the menus that come back after the battle tell it. One opened while the start-up's screens stand
// is brought back on top of the screen the start-up routes to (HideDownloadData, HideAutoLogin).
void C_UIManager::ShowReplayNotices() {
  // This test has to come before both Take calls. Returning here leaves the refusals and the kept
  // notice with the database manager for a later call; taking them first would use them up with no
  // popup to show them.
  if (SocketI->GetLayer->Call(LayerType::Of<E_LLoadingMap>())) return;
  const std::vector<ReplayRefusal> refused = C_LocalDatabaseManager::TakeRefusals();
  // Both notices can be due in one call. The kept notice then goes through ShowPopupOk after the
  // refusals, and waits in PopupOkContent if their popup is already up.
  if (!refused.empty()) ShowPopupOk(CompositeFormat::Format(PopupContent::replay_refused(), {RefusedThings(refused)}));
  if (C_LocalDatabaseManager::TakeKeptNotice()) ShowPopupOk(PopupContent::replay_kept_on_device());
}

// Shows a bare message, or puts it in line when an OK popup is already open; ShowNextPopupOk later
// moves it into that same layer. With no route, or when the layer does not open as an OK popup,
// the call ends without announcing anything.
void C_UIManager::ShowPopupOk(Str message) {
  if (SocketI->GetLayer->Call(LayerType::Of<E_LPopupOk>())) {
    // The fields are message, picture, OK action and cancel action. Leaving the last three null
    // makes this a plain entry, so Queue drops it if the same text already waits.
    Queue(PopupOkContent, {message, nullptr, nullptr, nullptr});
    return;
  }
  const RouteSpec* route = FindRoute("PopupOk");
  Ref<E_VMF_UI_Layer> layer = route ? Open(*route) : Ref<E_VMF_UI_Layer>();
  Ref<C_LPopupOk> popup = OkPopup(layer);
  if (!popup) return;
  // The text is set before LayerCreate is published, so whoever listens to that event meets a
  // popup that already has its content.
  popup->SocketO->Content->Set(message);
  AddLink(layer, LinkTyped(LinkMode::Reach, popup->SocketI->GetLayer.Shared(), SocketI->GetLayer.Shared()));
  SocketO->LayerCreate->Publish(layer);
}

void C_UIManager::ShowPopupOkAction(Str message, Action okAction, Action cancelAction) {
  if (SocketI->GetLayer->Call(LayerType::Of<E_LPopupOk>())) {
    // The actions are moved into the queue entry, which keeps them until ShowNextPopupOk hands
    // them to the popup. If both are null the entry counts as plain and an equal waiting message
    // absorbs it.
    Queue(PopupOkContent, {message, nullptr, std::move(okAction), std::move(cancelAction)});
    return;
  }
  const RouteSpec* route = FindRoute("PopupOk");
  Ref<E_VMF_UI_Layer> layer = route ? Open(*route) : Ref<E_VMF_UI_Layer>();
  Ref<C_LPopupOk> popup = OkPopup(layer);
  if (!popup) return;
  popup->SocketO->Content->Set(message);
  // Both actions are handed over even when one is null, so the popup is told about each button on
  // every opening.
  popup->SocketO->SetOKAction->Call(okAction);
  popup->SocketO->SetCancelAction->Call(cancelAction);
  SocketO->LayerCreate->Publish(layer);
}

void C_UIManager::ShowPopupOkSprite(Ref<UiSprite> sprite, Str message, Action okAction, Action cancelAction) {
  const RouteSpec* route = FindRoute("PopupOk");
  Ref<E_VMF_UI_Layer> layer = route ? Open(*route) : Ref<E_VMF_UI_Layer>();
  Ref<C_LPopupOk> popup = OkPopup(layer);
  if (!popup) return;
  // Text, picture and both actions are all in place before the layer is announced through
  // LayerCreate at the end.
  popup->SocketO->Content->Set(message);
  popup->SocketO->SetSprite->Set(sprite);
  popup->SocketO->SetOKAction->Call(okAction);
  popup->SocketO->SetCancelAction->Call(cancelAction);
  SocketO->LayerCreate->Publish(layer);
}

// Refills an OK popup that is already up with the oldest waiting message and returns true. False
// means nothing was changed: either no message waits or the layer is not an OK popup. The popup is
// checked before the queue is touched, so a wrong layer costs no message. No LayerCreate is
// published, since the layer already exists.
bool C_UIManager::ShowNextPopupOk(const Ref<E_VMF_UI_Layer>& layer) {
  if (PopupOkContent.empty()) return false;
  Ref<C_LPopupOk> popup = OkPopup(layer);
  if (!popup) return false;
  // The entry is moved out before pop_front destroys its place in the deque. It also leaves the
  // queue before the popup is called, so a message queued in answer to these calls joins behind
  // the ones still waiting and is not the one removed.
  PopupOkEntry next = std::move(PopupOkContent.front());
  PopupOkContent.pop_front();
  popup->SocketO->Content->Set(next.message);
  // Picture and actions are passed on even when null. The layer is reused, so skipping the null
  // ones could leave the last message's picture or button action on this one.
  popup->SocketO->SetSprite->Set(next.sprite);
  popup->SocketO->SetOKAction->Call(next.okAction);
  popup->SocketO->SetCancelAction->Call(next.cancelAction);
  return true;
}

// Fills the OK-setting popup from one record: title and body each travel with their own anchor,
// the popup's title without one. A null record opens nothing.
void C_UIManager::ShowPopupOkeWithAnchorAndAction(Ref<PopupOkeSettingData> data) {
  if (!data) return;
  const RouteSpec* route = FindRoute("PopupOkSetting");
  // The cast to the concrete layer gives null for a missing route as well as for a layer of
  // another type, so the one test below covers both before the sockets are used.
  Ref<E_LPopupOkeSetting> layer = (route ? Open(*route) : Ref<E_VMF_UI_Layer>()).As<E_LPopupOkeSetting>();
  if (!layer || !layer->C_LPopupOkSetting) return;
  auto& o = *layer->C_LPopupOkSetting->SocketO;
  o.ContentTitle->Publish(data->titleAnchor, data->titleContent);
  o.Content->Publish(data->contentAnchor, data->messages);
  o.PopupTitle->Publish(data->popupTitle);
  o.SetOKAction->Call(data->OkAction);
  o.SetCancelAction->Call(data->cancelAction);
  SocketO->LayerCreate->Publish(layer);
}

// ---- confirm dialogs -----------------------------------------------------------------------

void C_UIManager::ShowPopupConfirm(PopupConfirmEnum kind) { ShowPopupConfirmWithAction(kind, nullptr); }

// This and the helpers below only fill a PopupConfirmRequest and pass it to the one
// ShowPopupConfirm that takes a request. Queueing and the choice of the dialog's command thus live
// in one place, and a new variant needs nothing more than its own fields.
void C_UIManager::ShowPopupConfirmWithAction(PopupConfirmEnum kind, Action action) {
  PopupConfirmRequest r;
  r.kind = kind;
  r.okAction = std::move(action);
  ShowPopupConfirm(std::move(r));
}

// The value reaches the dialog only for MoreMaterial, the one kind whose command takes it; with
// another kind it is carried along and not read.
void C_UIManager::ShowPopupConfirmWithActionValue(PopupConfirmEnum kind, Action action, ObjectValue value) {
  PopupConfirmRequest r;
  r.kind = kind;
  r.okAction = std::move(action);
  r.value = std::move(value);
  ShowPopupConfirm(std::move(r));
}

// Sets no kind: free text with its own pair of actions is what the None case of
// HandlePopupConfirmEnum deals with.
void C_UIManager::ShowPopupConfirmWithContentAction(Str content, Action okAction, Action cancelAction) {
  PopupConfirmRequest r;
  r.content = std::move(content);
  r.okAction = std::move(okAction);
  r.cancelAction = std::move(cancelAction);
  ShowPopupConfirm(std::move(r));
}

// Like the form above but with BoolAction callbacks. The None case looks at the plain actions
// first and comes to these because okAction and cancelAction are left empty here.
void C_UIManager::ShowPopupConfirmWithContentIsAction(Str content, BoolAction isOkAction, BoolAction isCancelAction) {
  PopupConfirmRequest r;
  r.content = std::move(content);
  r.isOkAction = std::move(isOkAction);
  r.isCancelAction = std::move(isCancelAction);
  ShowPopupConfirm(std::move(r));
}

// Despite its name this uses the confirm dialog, through the SomeError kind, which takes a text
// and a single OK action. While another confirm dialog is open it therefore waits in
// PopupConfirmContent, not among the OK messages.
void C_UIManager::ShowPopupOkWithContentAction(Str content, Action okAction) {
  PopupConfirmRequest r;
  r.content = std::move(content);
  r.kind = PopupConfirmEnum::SomeError;
  r.okAction = std::move(okAction);
  ShowPopupConfirm(std::move(r));
}

// A request while a confirm dialog is open waits for it to be answered rather than taking its place:
// handing it to the open dialog would throw away the question the player has not answered yet, with
// its actions (a purchase's confirmation replaced by a network error, whose OK then runs only the
// error's action), and a second dialog of the same layer would leave the router's one Hide of it
// unable to tell which to close.
void C_UIManager::ShowPopupConfirm(PopupConfirmRequest request) {
  if (SocketI->GetLayer->Call(LayerType::Of<E_LPopupConfirm>())) {
    // Unlike the OK queue, this one does not compare entries: two equal requests are both kept and
    // both asked.
    PopupConfirmContent.push_back(std::move(request));
    return;
  }
  const RouteSpec* route = FindRoute("PopupConfirm");
  Ref<E_VMF_UI_Layer> layer = route ? Open(*route) : Ref<E_VMF_UI_Layer>();
  if (!layer) return;
  HandlePopupConfirmEnum(layer, request);
}

// Gives the open dialog the oldest waiting request; false means none waits. The layer must be the
// confirm dialog, because the request has already left the queue when HandlePopupConfirmEnum
// checks the layer's type, and the result is true either way.
bool C_UIManager::ShowNextPopupConfirm(const Ref<E_VMF_UI_Layer>& layer) {
  if (PopupConfirmContent.empty()) return false;
  // Taken out of the queue before it is handled, so that a request added while the dialog is being
  // filled lands behind the others and the right entry is removed.
  PopupConfirmRequest next = std::move(PopupConfirmContent.front());
  PopupConfirmContent.pop_front();
  HandlePopupConfirmEnum(layer, next);
  return true;
}

// Turns a request into one call of the dialog's command for its kind, both for a dialog just
// opened and for one reused by ShowNextPopupConfirm. A request's fields count only where the
// kind's command takes them: MoreCash with an okAction calls MoreCash without it, while
// NetworkError passes the action on. A new kind needs its own case here.
void C_UIManager::HandlePopupConfirmEnum(const Ref<E_VMF_UI_Layer>& layer, const PopupConfirmRequest& r) {
  Ref<E_LPopupConfirm> e = layer.As<E_LPopupConfirm>();
  if (!e || !e->C_LPopupConfirm) return;
  auto& o = *e->C_LPopupConfirm->SocketO;
  using K = PopupConfirmEnum;
  using Social = services_detail::CE::ConnectSocialType;
  switch (r.kind) {
    case K::None:
      if (r.content.IsNullOrEmpty()) return;
      // One action of the pair is enough, the other then goes over as null. The plain pair is
      // tested first, so it wins if a request carries both pairs. Text without any action calls no
      // command.
      if (r.okAction || r.cancelAction) return o.UpdateContentAction->Call(r.content, r.okAction, r.cancelAction);
      if (r.isOkAction || r.isCancelAction)
        return o.UpdateContentIsAction->Call(r.content, r.isOkAction, r.isCancelAction);
      return;
    case K::SignOut:
      return o.SignOut->Call();
    case K::MoreGold:
      return o.MoreGold->Call();
    case K::UpdateGameVersion:
      return o.UpdateGameVersion->Call(r.okAction);
    case K::LogginFacebook:
      return o.LogginFB->Call();
    case K::SwithAccount:
      return o.SwitchAccountPopup->Call();
    case K::LoadOldAccount:
      // The three kinds that load an old account share this command and differ only in the
      // ConnectSocialType handed over: 1 here, 2 for LoadOldAccountGG and 3 for LoadOldAccountGC.
      // The casts rest on that enum's values, so renumbering it would change which account is
      // asked for.
      return o.RequestLoadAccount->Call(static_cast<Social>(1), r.okAction);
    case K::QuitGame:
      return o.QuitGame->Call();
    case K::JoinBattle:
      return o.JoinBattle->Call(r.okAction);
    case K::SwitchAnotherAccount:
      return o.SwitchAnotherAccountHandler->Call();
    case K::GearShop_Sniper:
    case K::GearShop_Grenade:
    case K::GearShop_Rocket:
    case K::GearShop_Armor:
    case K::GearShop_Booster:
      // The five gear kinds share one command, which is given the kind itself to tell them apart.
      return o.ShowArsenalPopup->Call(r.kind);
    case K::ChangeQuest:
    case K::WeaponShop:
    case K::ArmorShop:
      return;
    case K::MoreCash:
      return o.MoreCash->Call();
    case K::ItemLocked:
      return o.ItemLocked->Call();
    case K::UpgradeWeapon:
      return o.ShowUpgradeWeapon->Call();
    case K::UpgradeArmor:
      return o.ShowUpgradeArmor->Call();
    case K::DownloadMetaData:
      return o.DownloadMetaData->Call(r.okAction);
    case K::NetworkError:
      return o.NetworkError->Call(r.okAction);
    case K::CashShop:
      return o.ShowCashPopup->Call();
    case K::ChangeLanguage:
      return o.ShowLanguage->Call(r.okAction);
    case K::SomeError:
      // Apart from None, this is the only kind that uses the request's text.
      return o.SomneError->Call(r.content, r.okAction);
    case K::LogginGoogle:
      return o.LogginGG->Call();
    case K::LogginGameCenter:
      return o.LogginGC->Call();
    case K::LoadOldAccountGG:
      return o.RequestLoadAccount->Call(static_cast<Social>(2), r.okAction);
    case K::LoadOldAccountGC:
      return o.RequestLoadAccount->Call(static_cast<Social>(3), r.okAction);
    case K::ResetPve:
      return o.ResetPve->Call(r.okAction);
    case K::MoreLevel:
      return o.MoreLevel->Call();
    case K::GoToMail:
      return o.GoToMail->Call();
    case K::MoreMaterial:
      return o.MoreMaterial->Call(r.okAction, r.value);
    case K::LastChange:
      return o.LastChange->Call(r.okAction);
  }
}

// ---- reward popups -------------------------------------------------------------------------

void C_UIManager::ShowPopupRewardWithContent(RewardItems rewards, Str content, bool isLocal, bool x2Reward, Str note,
                                             Action onClickButton) {
  // The five values a reward popup shows, handed over the same way whether the popup is already
  // open or has just been made. A value added to the popup belongs here, so that both paths set
  // it.
  auto pass = [&](const Ref<C_LPopupReward>& popup) {
    auto& o = *popup->SocketO;
    o.SetIsLocal->Set(isLocal);
    o.SetReward->Set(rewards);
    o.SetContent->Set(content);
    o.SetNote->Set(note);
    o.SetX2Reward->Set(x2Reward);
  };
  // An open reward popup is reused: it is moved in front of its siblings, given the new rewards in
  // place of the old, and announced with LayerReCreate instead of LayerCreate. No second layer is
  // opened and nothing is queued, unlike with the OK and confirm popups.
  if (Ref<E_LPopupReward> open = SocketI->GetLayer->Call(LayerType::Of<E_LPopupReward>()).As<E_LPopupReward>()) {
    SocketO->SetAsLastSibling->Publish(open);
    if (open->C_LPopupReward) pass(open->C_LPopupReward);
    SocketO->LayerReCreate->Publish(open);
    return;
  }
  const RouteSpec* route = FindRoute("PopupReward");
  Ref<E_LPopupReward> layer = (route ? Open(*route) : Ref<E_VMF_UI_Layer>()).As<E_LPopupReward>();
  if (!layer || !layer->C_LPopupReward) return;
  // The same values as in the refill above, set before LayerCreate so that listeners find the
  // popup filled.
  pass(layer->C_LPopupReward);
  layer->C_LPopupReward->SocketO->SetOKAction->Call(onClickButton);
  SocketO->LayerCreate->Publish(layer);
}

// The short forms from here on call the six-argument ShowPopupRewardWithContent with fixed values
// for what they leave out: empty texts, no doubling and no button action. The texts are empty
// strings and not null ones.
void C_UIManager::ShowPopupReward(RewardItems rewards, bool isLocal) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, false, Str(""), nullptr);
}

// Shares its name with the full form; the number of arguments decides which is called, so this
// passes all six and does not call itself.
void C_UIManager::ShowPopupRewardWithContent(RewardItems rewards, Str content, bool isLocal) {
  ShowPopupRewardWithContent(std::move(rewards), std::move(content), isLocal, false, Str(""), nullptr);
}

// The only one of the short forms that passes on an action for the button.
void C_UIManager::ShowPopupRewardWithAction(RewardItems rewards, bool isLocal, Str note, Action onClickButton) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, false, std::move(note), std::move(onClickButton));
}

void C_UIManager::ShowPopupRewardWithContentAndNote(RewardItems rewards, Str content, bool isLocal, Str note) {
  ShowPopupRewardWithContent(std::move(rewards), std::move(content), isLocal, false, std::move(note), nullptr);
}

void C_UIManager::ShowPopupRewardWithNote(RewardItems rewards, bool isLocal, Str note) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, false, std::move(note), nullptr);
}

// This form and the next let the caller decide x2Reward; the other short forms fix it to false.
void C_UIManager::ShowPopupRewardX2(RewardItems rewards, bool isLocal, bool x2Reward) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, x2Reward, Str(""), nullptr);
}

void C_UIManager::ShowPopupRewardX2WithNote(RewardItems rewards, bool isLocal, bool x2Reward, Str note) {
  ShowPopupRewardWithContent(std::move(rewards), Str(""), isLocal, x2Reward, std::move(note), nullptr);
}

// ---- chest reward --------------------------------------------------------------------------

namespace {

// Moves one reward record into the card popup, for a new layer and for the next waiting record
// alike. It tests nothing itself: both callers have made sure that the layer, its component and
// the record are there. The reward list goes last, when batch, note and model are already set.
void HandChestReward(const Ref<E_LPopupChestReward_New>& layer, const Ref<ChestReward>& reward) {
  auto& o = *layer->C_LPopupChestReward_New->SocketO;
  o.SetOKAction->Call(reward->OnClickOkBtn);
  o.SetBatch->Set(reward->batchId);
  o.SetIsLocal->Set(reward->isLocal);
  o.SetNote->Set(reward->content);
  o.SetModel->Set(reward->chestModel);
  o.SetReward->Set(reward->rewards);
}

// The older chest-reward popup's route: only this router operation opens it (the chest-reward
// command opens the card popup), and its own OK closes it, so it is kept out of the table of
// screens that commands open and close.
const RouteSpec& ChestRewardCellsRoute() {
  // Built once, on the first call, and kept for the rest of the run, so the reference returned
  // stays valid for whatever Open keeps of it.
  static const RouteSpec route = [] {
    // The empty braces give the fields not named below their default values instead of leaving
    // them undefined.
    RouteSpec r{};
    r.name = "PopupChestRewardCells";
    r.layerName = "E_LPopupChestReward";
    r.type = LayerType::Of<E_LPopupChestReward>();
    r.host = HostOf<C_LPopupChestReward>("C_LPopupChestReward");
    r.hideOperation = nullptr;
    r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                  {"HideLoading", "HideLoadingListener"},
                  {"AddItemProcess"},
                  {"GetProfileAndEvent"}};
    r.queries = {{"GetLayer"}};
    r.relays = {{"TutEvent"}};
    r.layerDestroy = true;
    return r;
  }();
  return route;
}

}  // namespace

// Shows a chest reward in the card popup, or lines it up in ChestRewardContent when that popup is
// already open, from where ShowNextChestReward takes it. A null reward is ignored.
void C_UIManager::ShowPopupChestRewardNew(Ref<ChestReward> reward) {
  if (!reward) return;
  // The record is the caller's: the popup gets a copy with its batch.
  Ref<ChestReward> record = New<ChestReward>(*reward);
  // A batch of 0 means none was given. A record that comes with batch 7 keeps 7; one with 0 draws
  // the next number. The number goes into the copy alone, so the caller's record still says 0 and
  // showing it again draws another.
  if (record->batchId == 0) record->batchId = ChestRewardBatches::Next();
  if (Ref<E_VMF_UI_Layer> open = SocketI->GetLayer->Call(LayerType::Of<E_LPopupChestReward_New>())) {
    // The record is queued before the two events are published, so it is already there if a
    // listener answers them by asking for the next reward.
    ChestRewardContent.push_back(record);
    SocketO->SetAsLastSibling->Publish(open);
    SocketO->LayerReCreate->Publish(open);
    return;
  }
  const RouteSpec* route = FindRoute("PopupChestReward");
  Ref<E_LPopupChestReward_New> layer = (route ? Open(*route) : Ref<E_VMF_UI_Layer>()).As<E_LPopupChestReward_New>();
  if (!layer || !layer->C_LPopupChestReward_New) return;
  HandChestReward(layer, record);
  SocketO->LayerCreate->Publish(layer);
}

void C_UIManager::ShowPopupChestReward(Ref<ChestReward> reward) {
  if (!reward) return;
  if (Ref<E_VMF_UI_Layer> open = SocketI->GetLayer->Call(LayerType::Of<E_LPopupChestReward>())) {
    SocketO->SetAsLastSibling->Publish(open);
    SocketO->LayerReCreate->Publish(open);
    return;
  }
  // Opened by its own route above and not through FindRoute, because that route is not in the
  // table.
  Ref<E_LPopupChestReward> layer = Open(ChestRewardCellsRoute()).As<E_LPopupChestReward>();
  if (!layer || !layer->C_LPopupChestReward) return;
  auto& o = *layer->C_LPopupChestReward->SocketO;
  o.SetOKAction->Call(reward->OnClickOkBtn);
  // The same rule for 0 as in ShowPopupChestRewardNew, but worked out on the way to the popup: no
  // copy is made and the caller's record is left unchanged.
  o.SetBatch->Set(reward->batchId == 0 ? ChestRewardBatches::Next() : reward->batchId);
  o.SetReward->Set(reward->rewards);
  o.SetIsLocal->Set(reward->isLocal);
  o.SetNote->Set(reward->content);
  o.SetModel->Set(reward->chestModel);
  SocketO->LayerCreate->Publish(layer);
}

// Refills the open card popup with the oldest waiting reward and returns true. An empty queue,
// another kind of layer or a layer without its component gives false, and as all of that is tested
// before the pop, no waiting reward is lost.
bool C_UIManager::ShowNextChestReward(const Ref<E_VMF_UI_Layer>& layer) {
  Ref<E_LPopupChestReward_New> open = layer.As<E_LPopupChestReward_New>();
  if (ChestRewardContent.empty() || !open || !open->C_LPopupChestReward_New) return false;
  // The copied Ref keeps the record alive after pop_front has removed the queue's own reference to
  // it.
  Ref<ChestReward> next = ChestRewardContent.front();
  ChestRewardContent.pop_front();
  HandChestReward(open, next);
  return true;
}
