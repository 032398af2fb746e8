/*
 * One dialog that asks many different questions and acts on the answer. A socket message picks the
 * question: its handler writes the texts and calls Buttons, which stores what each button stands
 * for as a Press, with an optional action and a number. Nothing more happens until a click, when
 * Run copies the stored state and carries out the Press of that button, mostly by publishing
 * messages on SocketO. Joining a battle first goes through CheckAssetBundle, which either
 * continues at once or passes the continuation on with a download request. RegisterTemplate builds
 * the two rows of buttons that the handlers switch between.
 */
#include "ui/screens/popups/PopupConfirm.h"

#include <any>
#include <string>

#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_FileHelper.h"
#include "services/ApiEnvelopes.h"
#include "services/download/C_UserInfo.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using Press = C_LPopupConfirm::Press;
using SocialType = services_detail::CE::ConnectSocialType;

#define SHOREHOLD_UI_SET SocketO_LPopupConfirm
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupConfirmRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

// The same include is expanded a second time for the query set, which is why the macros of the
// first set are undefined above before they get new values.
#define SHOREHOLD_UI_SET SocketI_LPopupConfirm
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupConfirmRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// These are compared with the type given to LoadOldAccountClicked; kFacebook also decides in Run
// whether cancelling resets the stored Facebook id.
constexpr SocialType kFacebook = static_cast<SocialType>(1);
constexpr SocialType kGoogle = static_cast<SocialType>(2);
constexpr SocialType kGameCenter = static_cast<SocialType>(3);

// Changes only the ASCII letters A to Z, independent of the locale: "Map_01" becomes "map_01", and
// bytes of multi-byte characters pass through untouched.
std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Lets the handlers run on a layout that lacks one of the texts.
void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------

void C_LPopupConfirm::SocketLink() {
  // Each message registered here has its UnRegister in SocketUnlink. A new one must be added in
  // both places, or its handler stays registered after the dialog is unlinked.
  auto& o = *SocketO;
  o.QuitGame->Register(Bind<&C_LPopupConfirm::QuitGameClick>(this));
  o.SignOut->Register(Bind<&C_LPopupConfirm::SignOutClick>(this));
  o.MoreGold->Register(Bind<&C_LPopupConfirm::MoreGoldClick>(this));
  o.MoreCash->Register(Bind<&C_LPopupConfirm::MoreCashClick>(this));
  o.MoreLevel->Register(Bind<&C_LPopupConfirm::MoreLevelClick>(this));
  o.ShowCashPopup->Register(Bind<&C_LPopupConfirm::ShowCashPopup>(this));
  o.LogginFB->Register(Bind<&C_LPopupConfirm::LogginFacebookClicked>(this));
  o.LogginGG->Register(Bind<&C_LPopupConfirm::LogginGoogleClicked>(this));
  o.LogginGC->Register(Bind<&C_LPopupConfirm::LogginGameCenterClicked>(this));
  o.SwitchAccountPopup->Register(Bind<&C_LPopupConfirm::SwitchAccountClicked>(this));
  o.SwitchAnotherAccountHandler->Register(Bind<&C_LPopupConfirm::SwitchAnotherAccount>(this));
  o.RequestLoadAccount->Register(Bind<&C_LPopupConfirm::LoadOldAccountClicked>(this));
  o.JoinBattle->Register(Bind<&C_LPopupConfirm::JoinBattleClicked>(this));
  o.ItemLocked->Register(Bind<&C_LPopupConfirm::ItemLocked>(this));
  o.ShowArsenalPopup->Register(Bind<&C_LPopupConfirm::ShowArsenalPopup>(this));
  o.ShowUpgradeWeapon->Register(Bind<&C_LPopupConfirm::ShowUpgradeWeaponPopup>(this));
  o.ShowUpgradeArmor->Register(Bind<&C_LPopupConfirm::ShowUpgradeArmorPopup>(this));
  o.ShowLanguage->Register(Bind<&C_LPopupConfirm::ShowLanguagePopup>(this));
  o.NetworkError->Register(Bind<&C_LPopupConfirm::NetworkError>(this));
  o.UpdateGameVersion->Register(Bind<&C_LPopupConfirm::UpdateGameVersion>(this));
  o.DownloadMetaData->Register(Bind<&C_LPopupConfirm::DownloadMetaData>(this));
  o.SomneError->Register(Bind<&C_LPopupConfirm::SomneError>(this));
  o.QuitBattle->Register(Bind<&C_LPopupConfirm::QuitBattle>(this));
  o.UpdateContentAction->Register(Bind<&C_LPopupConfirm::UpdateContentAction>(this));
  o.UpdateContentIsAction->Register(Bind<&C_LPopupConfirm::UpdateContentIsAction>(this));
  o.ResetPve->Register(Bind<&C_LPopupConfirm::ResetPve>(this));
  o.GoToMail->Register(Bind<&C_LPopupConfirm::GoToMail>(this));
  o.LastChange->Register(Bind<&C_LPopupConfirm::LastChange>(this));
  o.MoreMaterial->Register(Bind<&C_LPopupConfirm::MoreMaterial>(this));
  o.Close->Register(Bind<&C_LPopupConfirm::OnClose>(this));
}

void C_LPopupConfirm::OnComponentCreate() {
  Ref<C_LPopupConfirm> self = SelfRef(this);
  if (btn_Ok) btn_Ok->onClick.AddListener(UiCall<>::Bind<&C_LPopupConfirm::OkClicked>(self));
  if (btn_Close) btn_Close->onClick.AddListener(UiCall<>::Bind<&C_LPopupConfirm::CloseClicked>(self));
  if (btn_Cancel) btn_Cancel->onClick.AddListener(UiCall<>::Bind<&C_LPopupConfirm::CancelClicked>(self));
  // The cancel button of the account row runs closePress, like the X, and not cancelPress.
  // LoadOldAccountClicked relies on this: setting closePress covers both ways out of its question.
  if (btn_Cancel2) btn_Cancel2->onClick.AddListener(UiCall<>::Bind<&C_LPopupConfirm::CloseClicked>(self));
  if (btn_LoadAccount) btn_LoadAccount->onClick.AddListener(UiCall<>::Bind<&C_LPopupConfirm::LoadAccountClicked>(self));
}

void C_LPopupConfirm::SocketUnlink() {
  auto& o = *SocketO;
  // A braced list in a range-for needs elements of one type, so messages are grouped by signature:
  // here the ones without arguments.
  for (auto* m : {&o.QuitGame, &o.SignOut, &o.MoreGold, &o.MoreCash, &o.MoreLevel, &o.ShowCashPopup, &o.LogginFB,
                  &o.LogginGG, &o.LogginGC, &o.SwitchAccountPopup, &o.SwitchAnotherAccountHandler, &o.ItemLocked,
                  &o.ShowUpgradeWeapon, &o.ShowUpgradeArmor, &o.GoToMail, &o.Close}) {
    (*m)->UnRegister();
  }
  // The messages that carry a single Action.
  for (auto* m : {&o.JoinBattle, &o.ShowLanguage, &o.NetworkError, &o.UpdateGameVersion, &o.DownloadMetaData,
                  &o.QuitBattle, &o.ResetPve, &o.LastChange}) {
    (*m)->UnRegister();
  }
  // Each signature left over differs from the two groups, so these are unregistered one by one.
  o.MoreMaterial->UnRegister();
  o.RequestLoadAccount->UnRegister();
  o.ShowArsenalPopup->UnRegister();
  o.SomneError->UnRegister();
  o.UpdateContentAction->UnRegister();
  o.UpdateContentIsAction->UnRegister();
}

void C_LPopupConfirm::OnComponentDestroy() {
  for (const Ref<Button>& b : {btn_Close, btn_Cancel, btn_Cancel2, btn_Ok, btn_LoadAccount})
    if (b) b->onClick.RemoveAllListeners();
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- the kinds -----------------------------------------------------------------------------

void C_LPopupConfirm::Texts(const Str& title, const Str& body) {
  SetText(txt_Label, title);
  SetText(txt_Content, body);
}

// Replaces all five stored values, so nothing of the previous question's OK, close or cancel is
// left unless the caller passes it in again. It does not touch loadPress, cancelAction, isOkAction
// or isCancelAction; a question that uses those sets them itself.
void C_LPopupConfirm::Buttons(Press ok, Press close, Press cancel, Action action, int32_t arg) {
  okPress = ok;
  closePress = close;
  cancelPress = cancel;
  okAction = std::move(action);
  pressArg = arg;
}

void C_LPopupConfirm::QuitGameClick() {
  Texts(PopupLabel::Alert(), PopupContent::QuitGame());
  Buttons(Press::Quit, Press::Close, Press::Close);
}

void C_LPopupConfirm::SignOutClick() {
  Texts(PopupLabel::Alert(), UITextContent::GetI2(Str("sign_out_confirm")));
  Buttons(Press::Nothing, Press::Close, Press::Close);
}

void C_LPopupConfirm::MoreGoldClick() {
  Texts(PopupLabel::ShopAlert(), PopupContent::GetMoreGold());
  // The shop tab travels as a plain number in pressArg, and Run casts it back to ShopTab::Tabs
  // when OK is pressed. The null action only fills the place before it.
  Buttons(Press::ShopThenClose, Press::Close, Press::Close, nullptr, static_cast<int32_t>(ShopTab::Tabs::Gold));
}

void C_LPopupConfirm::MoreCashClick() {
  Texts(PopupLabel::ShopAlert(), PopupContent::GetMoreCash());
  Buttons(Press::ShopThenClose, Press::Close, Press::Close, nullptr, static_cast<int32_t>(ShopTab::Tabs::Cash));
}

void C_LPopupConfirm::MoreLevelClick() {
  Texts(PopupLabel::ShopAlert(), PopupContent::GetMoreLevel());
  Buttons(Press::ShopThenClose, Press::Close, Press::Close, nullptr, static_cast<int32_t>(ShopTab::Tabs::Exp));
}

void C_LPopupConfirm::ShowCashPopup() {
  Texts(PopupLabel::QuestAlert(), PopupContent::GoToCashShop());
  Buttons(Press::ShopThenClose, Press::Close, Press::Close, nullptr, static_cast<int32_t>(ShopTab::Tabs::Gold));
}

void C_LPopupConfirm::LogginFacebookClicked() {
  // Written when the question appears, not when it is answered. The three linking questions set 1,
  // the switch question sets 2.
  Config::action = 1;
  Texts(PopupLabel::FacebookAlert(), PopupContent::LinkFacebook());
  Buttons(Press::RequestFacebook, Press::Close, Press::Close);
}

void C_LPopupConfirm::LogginGoogleClicked() {
  Config::action = 1;
  Texts(PopupLabel::GoogleAlert(), PopupContent::LinkGoogle());
  Buttons(Press::LinkGoogleThenClose, Press::Close, Press::Close);
}

void C_LPopupConfirm::LogginGameCenterClicked() {
  Config::action = 1;
  Texts(PopupLabel::GameCenterAlert(), PopupContent::LinkGameCenter());
  Buttons(Press::LinkGameCenterThenClose, Press::Close, Press::Close);
}

void C_LPopupConfirm::SwitchAccountClicked() {
  Config::action = 2;
  // Only the body is replaced; the title stays as it was.
  SetText(txt_Content, PopupContent::SwitchAccount());
  Buttons(Press::RequestSwitch, Press::Close, Press::Close);
}

// Rewires the buttons without touching either text.
void C_LPopupConfirm::SwitchAnotherAccount() { Buttons(Press::SwitchAnother, Press::Close, Press::Close); }

void C_LPopupConfirm::LoadOldAccountClicked(SocialType type, Action action) {
  // Panel holds the usual answers at 0 and the account answers at 1, in the order RegisterTemplate
  // pushes them. With fewer than two entries the rows stay as they are.
  if (Panel->size() > 1) {
    if ((*Panel)[0]) (*Panel)[0]->SetActive(false);
    if ((*Panel)[1]) (*Panel)[1]->SetActive(true);
  }
  accountType = type;
  // The usual row is hidden now, so OK gets Nothing and cancel keeps its meaning. The account row
  // works through closePress and loadPress instead. The action is stored as okAction, although it
  // is the load button that runs it.
  Buttons(Press::Nothing, Press::AccountCancel, cancelPress, std::move(action));
  loadPress = Press::LoadAccount;
  // Any other type leaves the texts alone, but the buttons have been set up already.
  if (type == kFacebook) {
    Texts(PopupLabel::FacebookAlert(), PopupContent::FacebookLinked());
  } else if (type == kGoogle) {
    Texts(PopupLabel::GoogleAlert(), PopupContent::GoogleLinked());
  } else if (type == kGameCenter) {
    Texts(PopupLabel::GameCenterAlert(), PopupContent::GameCenterLinked());
  }
}

// The action may be null: Run then chooses the mode and map itself before it looks for the map's
// files.
void C_LPopupConfirm::JoinBattleClicked(Action action) {
  Texts(PopupLabel::QuestAlert(), PopupContent::BattleToQuest());
  Buttons(Press::JoinBattle, Press::Close, Press::Close, std::move(action));
}

void C_LPopupConfirm::ItemLocked() {
  Texts(PopupLabel::ItemAlert(), PopupContent::BattleToExp());
  Buttons(Press::QuickBattle, Press::Close, Press::Close);
}

// Turns the kind of gear into the arsenal tab to open: GearShop_Rocket gives tab 3, which Run
// casts to ArsenalTab when OK is pressed.
void C_LPopupConfirm::ShowArsenalPopup(PopupConfirmEnum kind) {
  int32_t tab = 0;
  switch (kind) {
    case PopupConfirmEnum::GearShop_Sniper:
      tab = 1;
      break;
    case PopupConfirmEnum::GearShop_Grenade:
      tab = 2;
      break;
    case PopupConfirmEnum::GearShop_Rocket:
      tab = 3;
      break;
    case PopupConfirmEnum::GearShop_Armor:
      tab = 4;
      break;
    case PopupConfirmEnum::GearShop_Booster:
      tab = 5;
      break;
    default:
      // A kind without a tab returns before anything is written, so the dialog keeps its previous
      // question.
      return;
  }
  Texts(PopupLabel::ArsenalAlert(), PopupContent::GoToArsenal());
  Buttons(Press::ArsenalTabThenClose, Press::Close, Press::Close, nullptr, tab);
}

void C_LPopupConfirm::ShowUpgradeWeaponPopup() {
  Texts(PopupLabel::PopupAlert(), PopupContent::GoToAccessories());
  Buttons(Press::ArsenalThenClose, Press::Close, Press::Close);
}

void C_LPopupConfirm::ShowUpgradeArmorPopup() {
  Texts(PopupLabel::PopupAlert(), PopupContent::GoToArmor());
  Buttons(Press::ShieldThenClose, Press::Close, Press::Close);
}

void C_LPopupConfirm::ShowLanguagePopup(Action action) {
  Texts(PopupLabel::PopupAlert(), PopupContent::LanguageChanged());
  Buttons(Press::ActionThenReload, Press::Close, Press::Close, std::move(action));
}

// The shared part of the error questions. OK and the X both close and then run the action, so only
// the cancel button, relabelled here, quits the game. The body text is not set here; each caller
// writes it first.
void C_LPopupConfirm::ErrorForm(Action action) {
  SetText(txt_Label, ButtonContent::Error());
  SetText(txt_Ok, ButtonContent::Retry());
  SetText(txt_Cancel, ButtonContent::QuitGame());
  Buttons(Press::CloseThenAction, Press::CloseThenAction, Press::Quit, std::move(action));
}

void C_LPopupConfirm::NetworkError(Action action) {
  SetText(txt_Content, PopupContent::NetworkError());
  ErrorForm(std::move(action));
}

void C_LPopupConfirm::UpdateGameVersion(Action action) {
  SetText(txt_Content, PopupContent::UpdateVersionError());
  ErrorForm(std::move(action));
}

void C_LPopupConfirm::DownloadMetaData(Action action) {
  SetText(txt_Content, PopupContent::DownloadMetaDataError());
  ErrorForm(std::move(action));
}

void C_LPopupConfirm::SomneError(Str content, Action action) {
  SetText(txt_Content, content);
  // With the cancel button hidden the quit answer cannot be reached, which leaves OK and the X,
  // both of which run the action.
  if (btn_Cancel) btn_Cancel->GetGameObject()->SetActive(false);
  ErrorForm(std::move(action));
}

void C_LPopupConfirm::QuitBattle(Action action) {
  Texts(PopupLabel::Alert(), PopupContent::QuitGameNew());
  // Only OK gets a new meaning; the X and cancel are passed back in as they were. ActionOnly does
  // not close the dialog, so the action decides what happens to it.
  Buttons(Press::ActionOnly, closePress, cancelPress, std::move(action));
}

void C_LPopupConfirm::UpdateContentAction(Str content, Action ok, Action cancel) {
  Texts(PopupLabel::PopupAlert(), content);
  Buttons(Press::ActionThenClose, Press::CancelActionThenClose, Press::CancelActionThenClose, std::move(ok));
  // Buttons takes one action only, so the one for refusing is stored separately. Both the X and
  // cancel run it.
  cancelAction = std::move(cancel);
}

void C_LPopupConfirm::UpdateContentIsAction(Str content, BoolAction ok, BoolAction cancel) {
  Texts(PopupLabel::PopupAlert(), content);
  // The template hides the toggle, so it has to be switched on for this question. Whether it is
  // ticked is read at the click and passed to either callback.
  if (toggle_Ignore) toggle_Ignore->GetGameObject()->SetActive(true);
  Buttons(Press::FlagActionThenClose, Press::FlagCancelThenClose, Press::FlagCancelThenClose);
  isOkAction = std::move(ok);
  isCancelAction = std::move(cancel);
}

void C_LPopupConfirm::ResetPve(Action action) {
  Texts(PopupLabel::PopupAlert(), PopupContent::ResetPve());
  Buttons(Press::CloseThenAction, Press::CloseThenAction, Press::Close, std::move(action));
}

void C_LPopupConfirm::GoToMail() {
  Texts(PopupLabel::NOTIFICATION(), PopupContent::BuySuccess());
  SetText(txt_Cancel, PopupLabel::mail_later());
  SetText(txt_Ok, PopupLabel::go_to_mailbox());
  Buttons(Press::MailThenClose, Press::Close, Press::Close);
}

void C_LPopupConfirm::LastChange(Action action) {
  Texts(PopupLabel::ui_last_chance(), PopupContent::noti_last_chance());
  Buttons(Press::CloseThenAction, Press::Close, Press::Close, std::move(action));
  if (btn_Ok && btn_Cancel) {
    Ref<Image> ok = btn_Ok->GetGameObject()->GetComponent<Image>();
    Ref<Image> cancel = btn_Cancel->GetGameObject()->GetComponent<Image>();
    // The two answers trade their pictures while their positions, captions and meanings stay, so
    // the look of OK ends up on cancel. Without an Image on both buttons nothing is swapped.
    if (ok && cancel) std::swap(ok->sprite, cancel->sprite);
  }
}

void C_LPopupConfirm::MoreMaterial(Action action, ObjectValue need) {
  // One line per missing material under the question, in the order the screen counted them; a
  // material the configuration no longer holds is listed by its id.
  std::string body = PopupContent::GetMoreMaterial().ValueOr("");
  // The pointer form of any_cast gives null for a value of another type instead of throwing. Such
  // a value, or a null map, leaves the question without a list.
  if (const Map<int32_t, int32_t>* missing = std::any_cast<Map<int32_t, int32_t>>(&need); missing && *missing) {
    for (const auto& [id, count] : **missing) {
      Ref<Korvane::ConfigData::Models::Material> material = ConfigDataHelper::GetMaterialById(id);
      const std::string name =
          material ? UITextContent::GetI2(material->Name).ValueOr("") : std::to_string(static_cast<int>(id));
      // A material named Steel with a count of 5 adds the line "Steel x5"; if id 12 has no
      // configuration entry, a count of 3 adds "12 x3".
      body += "\n" + name + " x" + std::to_string(static_cast<int>(count));
    }
  }
  Texts(PopupLabel::ShopAlert(), Str(body));
  Buttons(Press::CloseThenAction, Press::Close, Press::Close, std::move(action));
}

// Closing by message counts as pressing the X, so it runs whatever closePress holds. After
// NetworkError, for example, it closes the dialog and then runs the retry action.
void C_LPopupConfirm::OnClose() { CloseClicked(); }

// ---- the buttons ---------------------------------------------------------------------------

void C_LPopupConfirm::OkClicked() { Run(okPress); }
void C_LPopupConfirm::CloseClicked() { Run(closePress); }
void C_LPopupConfirm::CancelClicked() { Run(cancelPress); }
void C_LPopupConfirm::LoadAccountClicked() { Run(loadPress); }

// Hides the layer first and then calls Cancel. The stored presses and actions are not cleared; the
// next question overwrites them through Buttons.
void C_LPopupConfirm::Close() {
  SocketO->HideThis->Publish();
  SocketO->Cancel->Call();
}

// Carries out one answer. Each case settles its own order of acting and closing, and that order
// matters when an action opens another question. Cases without Close leave the dialog to the
// message, the scene load or the battle start they trigger.
void C_LPopupConfirm::Run(Press press) {
  // Read before closing: the close may hand this dialog the next question.
  Action action = okAction;
  Action cancel = cancelAction;
  BoolAction flagOk = isOkAction, flagCancel = isCancelAction;
  int32_t arg = pressArg;
  // A layout without the toggle counts as not ticked.
  bool ignore = toggle_Ignore && toggle_Ignore->IsOn();
  auto& o = *SocketO;
  switch (press) {
    case Press::Nothing:
      return;
    case Press::Close:
      return Close();
    case Press::ActionOnly:
      if (action) action();
      return;
    // The action runs while the dialog is still up. A question it put into this same dialog would
    // be hidden by the Close that follows; use CloseThenAction for such actions.
    case Press::ActionThenClose:
      if (action) action();
      return Close();
    // Closing first leaves the dialog free for the action: a retry that fails again can show its
    // error here without being hidden afterwards.
    case Press::CloseThenAction:
      Close();
      if (action) action();
      return;
    case Press::CancelActionThenClose:
      if (cancel) cancel();
      return Close();
    case Press::FlagActionThenClose:
      if (flagOk) flagOk(ignore);
      return Close();
    case Press::FlagCancelThenClose:
      if (flagCancel) flagCancel(ignore);
      return Close();
    case Press::ShopThenClose:
      o.ShowCashShop->Publish(static_cast<ShopTab::Tabs>(arg), 0);
      return Close();
    case Press::ArsenalTabThenClose:
      // Config::ItemID is read at the click, not when the question was asked, so a change in
      // between counts. The same holds for the two cases below.
      o.ShowArsenalWithTab->Publish(Config::ItemID, static_cast<ArsenalTab>(arg));
      return Close();
    case Press::ArsenalThenClose:
      o.ShowArsenal->Publish(Config::ItemID);
      return Close();
    case Press::ShieldThenClose:
      o.ShowArsenalShieldWithID->Publish(Config::ItemID);
      return Close();
    case Press::MailThenClose:
      o.ShowMail->Publish(3);
      return Close();
    // This request and the account switch do not close the dialog; it stays up while they are
    // under way.
    case Press::RequestFacebook:
      return o.RequestLogginFB->Call();
    case Press::RequestSwitch:
      return o.RequesrSwitchAccount->Call();
    case Press::LinkGoogleThenClose:
      o.LinkGoogle->Call(false);
      return Close();
    case Press::LinkGameCenterThenClose:
      o.LinkGameCenter->Call(false);
      return Close();
    case Press::Quit:
      return Application::Quit();
    case Press::JoinBattle: {
      if (action) {
        action();
      } else {
        const Ref<ExtendedPlayerData>& player = Config::PlayerData;
        // The player's map is kept only if it has a name and belongs to the ShoreHold mode.
        // Otherwise the battle client chooses by score, with 0 standing in when there is no player
        // data; without a client nothing is chosen.
        bool keep = player && !player->MapName.IsNullOrEmpty() &&
                    player->ModeType == ExtendedPlayerData::ModeTypeEnum::ShoreHold;
        if (!keep) {
          if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
            battle->ChooseModeAndMap(player ? player->CurrentShoreHoldScore : 0);
        }
      }
      // Read only now, because the action or the choice above may have changed the map.
      Str map = Config::PlayerData ? Config::PlayerData->MapName : Str("");
      // The map name in lower case is used as the asset name. The bound reference lets
      // OnDownloadMapFinish be called later, after a download, and test whether the dialog still
      // exists.
      CheckAssetBundle(Str(Lower(map.ValueOr(""))), Bind<&C_LPopupConfirm::OnDownloadMapFinish>(SelfRef(this)));
      return;
    }
    // Unlike JoinBattle this goes straight to EnterBattle, without looking for the map's files.
    case Press::QuickBattle:
      if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
        battle->ChooseModeAndMap(Config::PlayerData ? Config::PlayerData->CurrentShoreHoldScore : 0);
      return EnterBattle();
    case Press::SwitchAnother:
      // Changed before the load is requested, so the scene that starts next sees the new value.
      Config::SetFacebookID(Str(""), Str(""));
      SceneManager::LoadSceneAsync("scene_Feature", LoadSceneMode::Single);
      return;
    case Press::ActionThenReload:
      if (action) action();
      // There is no Close here, as loading in Single mode replaces the current scene. The action
      // comes first so that the new scene starts with what it changed.
      SceneManager::LoadSceneAsync("scene_Feature", LoadSceneMode::Single);
      return;
    case Press::AccountCancel:
      // Only a Facebook question resets the stored id; for the other account types cancelling just
      // closes.
      if (accountType == kFacebook) Config::SetFacebookID(Str(""), Str(""));
      return Close();
    case Press::LoadAccount:
      // The opener's action runs before HandleLoadOldAccount checks the connection, so it has run
      // even when the load is then refused.
      if (action) action();
      return HandleLoadOldAccount();
  }
}

// Runs the action at once if the asset can be used as it is, otherwise sends it along with a
// download request. True means only that a local file has the configured version; false does not
// tell whether the action ran. An empty name returns false and the action is dropped.
bool C_LPopupConfirm::CheckAssetBundle(const Str& assetName, Action action) {
  if (assetName.IsNullOrEmpty()) return false;
  if (VMF_FileHelper::Exists(assetName, true)) {
    Ref<Korvane::ConfigData::Models::MetaFile> entry = ConfigDataHelper::GetMetaFile(assetName);
    // Without a configuration entry there is no version to compare with, so the file on disk is
    // accepted and the action runs, yet the result is false.
    if (!entry) {
      if (action) action();
      return false;
    }
    List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos->Call();
    if (files) {
      for (const Ref<MetaFileInfo>& f : *files) {
        // Name and version must both match. A file recorded as version 2 while the configuration
        // says 3 falls through to the download below, and so does a file missing from the list or
        // a null list.
        if (f && f->Name == assetName && f->Version == entry->Version) {
          if (action) action();
          return true;
        }
      }
    }
  }
  SocketO->ShowDownloadAssetBundle->Publish(assetName, action);
  return false;
}

void C_LPopupConfirm::OnDownloadMapFinish() {
  // A download can finish long after the click, when the dialog may already be destroyed; the
  // battle is then not entered.
  if (IsDestroyed()) return;
  EnterBattle();
}

// Refreshes the player data from the account before any layer changes, so matchmaking opens with
// the new values if an answer came. An answer without data, or missing player data, skips the
// refresh and the battle is entered all the same.
void C_LPopupConfirm::EnterBattle() {
  try {
    auto answer = SocketI->GetAccount->Call();
    if (answer && answer->Data && Config::PlayerData) Config::PlayerData->Convert(answer->Data);
  } catch (...) {
    // A missing account keeps the player data as it is; the battle goes on.
  }
  auto& o = *SocketO;
  // The three layers are hidden before matchmaking is shown.
  o.HideMainMenu->Publish();
  o.HideTopbar->Publish();
  o.HideQuest->Publish();
  o.ShowMatchMaking->Publish();
}

void C_LPopupConfirm::HandleLoadOldAccount() {
  // The check comes before anything is cleared, so an offline player keeps the current account
  // data and only gets a message.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::NetworkError());
    return;
  }
  SocketO->ClearAccountData->Publish();
  // A fresh object, not null, so code that reads the player data before the new account arrives
  // finds default values. It and IsPlayed are reset before the scene is loaded.
  Config::PlayerData = New<ExtendedPlayerData>();
  Config::IsPlayed = false;
  SceneManager::LoadSceneAsync("scene_Feature", LoadSceneMode::Single);
}

void E_LPopupConfirm::SocketLink() { C_LPopupConfirm = GetComponent<::C_LPopupConfirm>(); }

void E_LPopupConfirm::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupConfirm");
  // A second call for the same path changes nothing.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupConfirm");
    Ref<::C_LPopupConfirm> c = root->AddComponent<::C_LPopupConfirm>();
    // A box in the middle of the screen: the title across its top, the question in the middle,
    // the answers side by side at the bottom and the close button in the upper right corner.
    T::AddTouchGuard(root);
    T::Place(T::AddPanel(root, "Frame", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(), {0, 0}, {900, 500});
    c->txt_Label = T::AddText(root, "Label", Str(""));
    T::Place(c->txt_Label->GetGameObject(), {0, 190}, {760, 70});
    T::Style(c->txt_Label, 40, Color::White());
    c->txt_Content = T::AddText(root, "Content", Str(""));
    T::Place(c->txt_Content->GetGameObject(), {0, 30}, {800, 200});
    T::Style(c->txt_Content, 30, Color(0.9f, 0.9f, 0.9f, 1));
    c->btn_Close = T::AddButton(root, "btn_Close", Str("X"));
    // The frame reaches 450 to the right and 250 up from its middle. A 60-wide button at 410, 210
    // ends at 440 and 240, which leaves 10 units to both edges.
    T::Place(c->btn_Close->GetGameObject(), {410, 210}, {60, 60});
    c->btn_Close->GetGameObject()->GetComponent<Image>()->color = Color(0.7f, 0.15f, 0.15f, 1);
    // One row of two answers: a colour for each, the caption over the whole button.
    auto answers = [&](const char* name, const char* first, const char* caption, const char* second, Ref<Button>& a,
                       Ref<Button>& b) {
      Ref<GameObject> row = RectTransform::Create(name, root->GetTransform());
      T::Place(row, {0, -170}, {600, 90});
      a = T::AddButton(row, first, UITextContent::GetI2(Str(caption)));
      b = T::AddButton(row, second, UITextContent::GetI2(Str("ui_cancel")));
      // Two 260-wide buttons at -150 and 150 cover -280 to -20 and 20 to 280: a gap of 40 between
      // them and 20 units free at each end of the 600-wide row.
      T::Place(a->GetGameObject(), {-150, 0}, {260, 90});
      T::Place(b->GetGameObject(), {150, 0}, {260, 90});
      a->GetGameObject()->GetComponent<Image>()->color = Color(0.1f, 0.55f, 0.2f, 1);
      b->GetGameObject()->GetComponent<Image>()->color = Color(0.35f, 0.37f, 0.42f, 1);
      for (const Ref<Button>& button : {a, b})
        T::Style(button->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>(), 32,
                 Color::White());
      return row;
    };
    Ref<GameObject> row = answers("Buttons", "btn_Ok", "ui_ok", "btn_Cancel", c->btn_Ok, c->btn_Cancel);
    // The captions are kept because ErrorForm and GoToMail rename the two answers. The lookup
    // depends on the button having a child called "Text".
    c->txt_Ok = c->btn_Ok->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>();
    c->txt_Cancel = c->btn_Cancel->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>();
    // Built by the same helper, so it lies exactly over the first row. It starts hidden, and
    // LoadOldAccountClicked swaps the two.
    Ref<GameObject> account =
        answers("Account", "btn_LoadAccount", "ui_load", "btn_Cancel2", c->btn_LoadAccount, c->btn_Cancel2);
    account->SetActive(false);
    Ref<GameObject> ignore = RectTransform::Create("toggle_Ignore", root->GetTransform());
    // Fits between body and buttons: the toggle covers -115 to -75, while the body ends at -70 and
    // the buttons begin at -125.
    T::Place(ignore, {0, -95}, {400, 40});
    c->toggle_Ignore = ignore->AddComponent<Toggle>();
    ignore->SetActive(false);
    // The order is fixed: LoadOldAccountClicked hides entry 0 and shows entry 1.
    c->Panel->push_back(row);
    c->Panel->push_back(account);
    // Placed on the root next to the component, where the entity's SocketLink looks for it with
    // GetComponent.
    Ref<E_LPopupConfirm> entity = root->AddComponent<E_LPopupConfirm>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
