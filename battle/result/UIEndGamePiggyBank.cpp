// The end screen's win/lose music and its dip under the level-up dialog, the rating question,
// the in-battle energy dialog and the piggy bank.
#include <algorithm>
#include <iterator>
#include <utility>

#include "battle/flow/GameClient.h"
#include "battle/player/CameraManager.h"
#include "battle/result/LabelCountdown.h"
#include "battle/result/LayerHost.h"
#include "battle/result/UIEndGame.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/C_UserInfo.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/popups/BattlePopups.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The battle music of a victory and of a defeat.
constexpr int32_t kWinMusic = 3;
constexpr int32_t kLoseMusic = 4;
// The music dips to this volume while the level-up dialog opens.
constexpr float kDipVolume = 0.3f;
// Piggy-bank counts up to this hold the small icon, up to kMediumIcon the medium one.
constexpr int32_t kSmallIcon = 3;
constexpr int32_t kMediumIcon = 8;

// Null is skipped here and in the helpers below, so the screen's methods can pass parts that were
// not built.
void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
void SetShown(const Ref<Text>& t, bool shown) {
  if (t) t->GetGameObject()->SetActive(shown);
}
void SetNumber(const Ref<Text>& t, int32_t value) {
  if (t) t->SetText(Str(std::to_string(value)));
}
// An index past the end gives null, which SetShown then skips.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : Ref<T>();
}
// The bank's worth after `amount` won battles.
int32_t Value(const Korvane::ConfigData::Models::PiggyBankEventData& bank, int32_t amount) {
  // With a Base of 100, an Up of 20 and a Max of 200, 4 battles give 180 and 6 give 200, the 220
  // being capped.
  return std::min(bank.Base + amount * bank.Up, bank.Max);
}
bool Full(const Korvane::ConfigData::Models::PiggyBankEventData& bank, int32_t amount) {
  // Compares the uncapped sum, so reaching Max exactly counts as full: in the example above, from
  // 5 battles on.
  return bank.Base + amount * bank.Up >= bank.Max;
}
}  // namespace

// ---- music

void UIEndGame::PlayWinLoseMusic() {
  if (!winLoseAudioSource) return;
  try {
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    // A rank battle gets the victory music whatever PvEWin says; without player data the defeat
    // music is chosen.
    const bool won = player && (player->PvEWin || player->IsShoreHoldRankMode());
    if (SoundManager::Instance) {
      winLoseAudioSource->SetOutputAudioMixerGroup(SoundManager::Instance->musicMixerMaster);
      AudioClipRef clip = SoundManager::Instance->GetBattleMusicByIndex(won ? kWinMusic : kLoseMusic);
      if (clip) {
        winLoseAudioSource->SetClip(clip);
        winLoseAudioSource->Play();
      }
    }
    // Made even when there was no SoundManager or no clip, as it does not depend on the music
    // having started.
    if (Ref<CameraManager> cameras = CameraManager::Instance()) cameras->MuteBotSound(true);
  } catch (const std::exception&) {
    // The music is a nicety: the screen goes on without it.
  }
}

// Hides the content after 0.2 s, then moves the volume by 1 a second: about 0.7 s down to
// kDipVolume, 1.7 s held there and 0.7 s back up, some 3.3 s in all. The content's alpha is not
// raised again here.
Routine UIEndGame::MusicDip() {
  co_await WaitForSeconds(0.2f);
  if (LvupContent) LvupContent->SetAlpha(0);
  float v = 1;
  while (v > kDipVolume) {
    v -= Time::DeltaTime();
    if (winLoseAudioSource) winLoseAudioSource->SetVolume(v);
    co_await WaitForNextFrame();
  }
  co_await WaitForSeconds(1.7f);
  while (v < 1) {
    v += Time::DeltaTime();
    if (winLoseAudioSource) winLoseAudioSource->SetVolume(v);
    co_await WaitForNextFrame();
  }
}

// ---- rating

bool UIEndGame::CheckRatedApp() {
  // Without the user-info file nothing could keep the answer: the question would come back
  // after every doubling, so it is not asked.
  if (!E_UserInfo || !E_UserInfo->C_UserInfo) return true;
  // True means the question is not put, the same sense as the early return above.
  return E_UserInfo->C_UserInfo->SocketO->GetRate->Call();
}

// Registers the template before asking for the layer by name. A layer that comes without its popup
// component is destroyed, so that no dead layer is left over the screen.
void UIEndGame::ShowRatingApp() {
  E_LPopupRating::RegisterTemplate();
  Ref<GameObject> layer = GetLayer("E_LPopupRating");
  Ref<C_LPopupRating> popup = layer ? layer->GetComponent<C_LPopupRating>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  // Passes the popup's answer straight on to the user info's event of the same name. Without user
  // info the popup still opens, but nothing is linked here to take the answer.
  if (E_UserInfo && E_UserInfo->C_UserInfo) {
    using Flag = VelmorFW::EventDriven::TED_VoidMessage<bool>;
    popup->SocketO->SaveRate->AddListener(Bind<&Flag::Publish>(E_UserInfo->C_UserInfo->SocketO->SaveRate.Get()));
  }
}

// ---- confirm dialogs of a kind

void UIEndGame::ShowPopupConfirm(PopupConfirmEnum kind) {
  using K = PopupConfirmEnum;
  // Every kind opens the dialog over the one before; a kind with no question of its own leaves
  // it without content or actions.
  HidePopupConfirm();
  Ref<GameObject> layer = GetLayer("E_LPopupConfirm");
  Ref<::C_LPopupConfirm> popup = layer ? layer->GetComponent<::C_LPopupConfirm>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  E_LPopupConfirm = layer;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  // The dialog and its base layer each have their own HideThis; both are led to the same handler,
  // so closing by either route ends in HidePopupConfirm.
  popup->SocketO->HideThis->AddListener(Bind<&UIEndGame::HidePopupConfirm>(self));
  if (Ref<C_VMF_UI_Layer> base = layer->GetComponent<C_VMF_UI_Layer>())
    base->SocketO->HideThis->AddListener(Bind<&UIEndGame::HidePopupConfirm>(self));
  SocketO_LPopupConfirm& o = *popup->SocketO;
  // An empty action for the calls that want a callback: this screen has nothing to run after those
  // questions.
  const Action none;
  using Social = services_detail::CE::ConnectSocialType;
  switch (kind) {
    case K::SignOut:
      o.SignOut->Call();
      break;
    case K::MoreGold:
      o.MoreGold->Call();
      break;
    case K::UpdateGameVersion:
      o.UpdateGameVersion->Call(none);
      break;
    case K::LogginFacebook:
      o.LogginFB->Call();
      break;
    case K::SwithAccount:
      o.SwitchAccountPopup->Call();
      break;
    // The Facebook, Google and Game Center forms of this kind share one call and differ in the
    // account type passed.
    case K::LoadOldAccount:
      o.RequestLoadAccount->Call(Social::Facebook, none);
      break;
    case K::QuitGame:
      o.QuitGame->Call();
      break;
    case K::JoinBattle:
      o.JoinBattle->Call(none);
      break;
    case K::SwitchAnotherAccount:
      o.SwitchAnotherAccountHandler->Call();
      break;
    // The gear shops share one call, which is handed the kind itself to tell them apart.
    case K::GearShop_Sniper:
    case K::GearShop_Grenade:
    case K::GearShop_Rocket:
    case K::GearShop_Armor:
    case K::GearShop_Booster:
      o.ShowArsenalPopup->Call(kind);
      break;
    case K::MoreCash:
      o.MoreCash->Call();
      break;
    case K::ItemLocked:
      o.ItemLocked->Call();
      break;
    case K::UpgradeWeapon:
      o.ShowUpgradeWeapon->Call();
      break;
    case K::UpgradeArmor:
      o.ShowUpgradeArmor->Call();
      break;
    case K::DownloadMetaData:
      o.DownloadMetaData->Call(none);
      break;
    case K::NetworkError:
      o.NetworkError->Call(none);
      break;
    case K::CashShop:
      o.ShowCashPopup->Call();
      break;
    case K::ChangeLanguage:
      o.ShowLanguage->Call(none);
      break;
    case K::SomeError:
      o.SomneError->Call(Str(""), none);
      break;
    case K::LogginGoogle:
      o.LogginGG->Call();
      break;
    case K::LogginGameCenter:
      o.LogginGC->Call();
      break;
    case K::LoadOldAccountGG:
      o.RequestLoadAccount->Call(Social::Google, none);
      break;
    case K::LoadOldAccountGC:
      o.RequestLoadAccount->Call(Social::GameCenter, none);
      break;
    case K::ResetPve:
      o.ResetPve->Call(none);
      break;
    case K::MoreLevel:
      o.MoreLevel->Call();
      break;
    case K::GoToMail:
      o.GoToMail->Call();
      break;
    // These are listed by name in place of a default, so a compiler that checks switches over
    // enums can warn when a new kind is added and not handled here.
    case K::None:
    case K::ChangeQuest:
    case K::WeaponShop:
    case K::ArmorShop:
    case K::MoreMaterial:
    case K::LastChange:
      break;
  }
}

// ---- the in-battle energy dialog

void UIEndGame::ShowEnergy() {
  // Closes a dialog that is still open first, so its links are undone before the field below is
  // pointed at a new layer.
  HideEnergy();
  E_LPopupEnergyInBattle::RegisterTemplate();
  Ref<GameObject> layer = GetLayer("E_LPopupEnergyInBattle");
  Ref<C_LPopupEnergy> popup = layer ? layer->GetComponent<C_LPopupEnergy>() : nullptr;
  if (!popup) {
    if (layer) Destroy(layer);
    return;
  }
  // Set after the popup check, so a layer that failed it is not kept. From here on HideEnergy can
  // find the dialog and undo the links made below.
  E_LPopupEnergy = layer;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  SocketO_LPopupEnergy& o = *popup->SocketO;
  o.HideThis->AddListener(Bind<&UIEndGame::HideEnergy>(self));
  if (Ref<C_VMF_UI_Layer> base = layer->GetComponent<C_VMF_UI_Layer>())
    base->SocketO->HideThis->AddListener(Bind<&UIEndGame::HideEnergy>(self));
  o.ShowLoading->AddListener(Bind<&UIEndGame::ShowLoading>(self));
  o.HideLoading->AddListener(Bind<&UIEndGame::HideLoading>(self));
  o.ShowPopupOk->AddListener(Bind<&UIEndGame::ShowPopupOk>(self));
  // ShowPopupConfirm is overloaded; the cast picks the form that takes a kind. HideEnergy has to
  // name the same overload to remove this listener.
  o.ShowPopupConfirm->AddListener(
      Bind<static_cast<void (UIEndGame::*)(PopupConfirmEnum)>(&UIEndGame::ShowPopupConfirm)>(self));
  // The outputs above are events that the dialog raises; these inputs are requests it makes,
  // answered by the data manager's static functions. One added here also needs its UnRegister in
  // HideEnergy.
  SocketI_LPopupEnergy& in = *popup->SocketI;
  in.GetEnergy->Register(Bind<&C_DataManager::GetStaticEnergy>());
  in.AdRewardFreeEnergy->Register(Bind<&C_DataManager::StaticAdRewardFreeEnergy>());
  in.BuyEnergy->Register(Bind<&C_DataManager::StaticBuyEnergy>());
  o.DisableGoVip->Call();
}

void UIEndGame::HideEnergy() {
  // With no dialog open there is nothing to undo, which lets ShowEnergy call this unconditionally.
  if (!E_LPopupEnergy) return;
  if (Ref<C_LPopupEnergy> popup = E_LPopupEnergy->GetComponent<C_LPopupEnergy>()) {
    Ref<UIEndGame> self = GetComponent<UIEndGame>();
    SocketO_LPopupEnergy& o = *popup->SocketO;
    // HideThis stands for the whole group of outputs: if it is null, none of them is touched.
    // GetEnergy does the same for the inputs below.
    if (o.HideThis) {
      o.HideThis->RemoveListener(Bind<&UIEndGame::HideEnergy>(self));
      o.ShowLoading->RemoveListener(Bind<&UIEndGame::ShowLoading>(self));
      o.HideLoading->RemoveListener(Bind<&UIEndGame::HideLoading>(self));
      o.ShowPopupOk->RemoveListener(Bind<&UIEndGame::ShowPopupOk>(self));
      o.ShowPopupConfirm->RemoveListener(
          Bind<static_cast<void (UIEndGame::*)(PopupConfirmEnum)>(&UIEndGame::ShowPopupConfirm)>(self));
    }
    SocketI_LPopupEnergy& in = *popup->SocketI;
    if (in.GetEnergy) {
      in.GetEnergy->UnRegister();
      in.AdRewardFreeEnergy->UnRegister();
      in.BuyEnergy->UnRegister();
    }
  }
  // Outside the popup check, so the layer is closed even when its component can no longer be
  // found.
  HideLayer(E_LPopupEnergy);
}

// ---- the package download dialog

void UIEndGame::ShowDownloadAssetBundle(Str assetName, Action finish) {
  // The short form of the call below, with the status fixed at true.
  ShowDownloadAssetBundleStatus(std::move(assetName), true, std::move(finish));
}

void UIEndGame::ShowDownloadAssetBundleStatus(Str assetName, bool status, Action downloadFinishAction) {
  HideDownloadAssetBundle();
  // The two handlers are template arguments, and HideDownloadAssetBundle names the same pair, so
  // change them together. The cast picks the ShowPopupConfirm that takes a text and two actions,
  // not the one by kind used for the energy dialog.
  layer_host::OpenDownload<&UIEndGame::HideDownloadAssetBundle,
                           static_cast<void (UIEndGame::*)(Str, Action, Action)>(&UIEndGame::ShowPopupConfirm)>(
      E_DownloadAssetBundle, LayerParent(), GetComponent<::Canvas>().Get(), GetComponent<UIEndGame>(), E_UserInfo,
      assetName, status, downloadFinishAction);
}

void UIEndGame::HideDownloadAssetBundle() {
  layer_host::CloseDownload<&UIEndGame::HideDownloadAssetBundle,
                            static_cast<void (UIEndGame::*)(Str, Action, Action)>(&UIEndGame::ShowPopupConfirm)>(
      E_DownloadAssetBundle, GetComponent<UIEndGame>(), E_UserInfo);
}

// ---- the piggy bank

Ref<GameObject> UIEndGame::CreatePiggyBank(UIEndGame& screen, const Ref<GameObject>& root) {
  using T = LayerTemplates;
  // The strip is 140 high around -190, so it spans -120 to -260, between the divider at -85 and
  // the line over the ways out at -325. Its outermost parts reach from -665 (the icon) to 650 (the
  // buy button).
  Ref<GameObject> bank = RectTransform::Create("PiggyBank", root->GetTransform());
  // A strip between the rewards and the ways out: icon, name over reward, growth over fullness,
  // the count-down and the buy button, left to right.
  T::Place(bank, {0, -190}, {1380, 140});
  screen.PiggyBankGO = bank;
  screen.PiggyBankCountDownGO = RectTransform::Create("CountDown", bank->GetTransform());
  T::Place(screen.PiggyBankCountDownGO, {260, 0}, {220, 60});
  // The time a full bank stays on offer, after a clock.
  screen.PiggyBankCountDownTxt = T::AddFigure(screen.PiggyBankCountDownGO, "Text", "Clock", {0, 0}, {220, 60}, 30);
  screen.PiggyBankCountDownGO->SetActive(false);
  screen.BuyPiggyBank = T::AddButton(bank, "Buy", UITextContent::GetI2(Str("ui_shop_buy")));
  T::Place(screen.BuyPiggyBank->GetGameObject(), {540, 0}, {220, 100});
  for (Ref<Text> text : screen.BuyPiggyBank->GetGameObject()->GetComponentsInChildren<Text>(true))
    T::Style(text, 30, Color{1, 1, 1, 1});
  // Each entry pairs the screen's field with the place of its text, so one loop can build the
  // texts and fill the fields.
  const std::pair<Ref<Text> UIEndGame::*, Vector2> texts[] = {{&UIEndGame::PiggyBankNameTxt, {-380, 32}},
                                                              {&UIEndGame::PiggyBankUpTxt, {-40, 32}},
                                                              {&UIEndGame::PiggyBankFullTxt, {-40, -32}}};
  // Runs parallel to the entries above and must keep their order: index 1 makes the text "Up",
  // puts it at -40, 32 and stores it in PiggyBankUpTxt.
  const char* names[] = {"Name", "Up", "Full"};
  for (size_t i = 0; i < std::size(texts); ++i) {
    Ref<Text> text = T::AddText(bank, names[i], Str(""));
    T::Place(text->GetGameObject(), texts[i].second, {320, 56});
    T::Style(text, 30, Color{1, 1, 1, 1});
    screen.*(texts[i].first) = text;
  }
  // The gold the bank holds, after the gold icon, under its name.
  screen.PiggyBankRewardTxt = T::AddFigure(bank, "Reward", "GoldIcon", {-380, -32}, {200, 50}, 30);
  // One icon shows at a time, in the strip's first place: the bank as it fills, then the "+" of
  // the battle's gold dropping in.
  const std::pair<const char*, const char*> icons[] = {{"IconSmall", "PiggyBankSmall"},
                                                       {"IconMedium", "PiggyBankMedium"},
                                                       {"IconFull", "PiggyBankFull"},
                                                       {"IconPlus", "PiggyBankPlus"}};
  // The order here becomes the index used later: ShowPiggyBank picks among 0 to 2 by the count,
  // and PiggyBankCount shows 3, the plus.
  for (const auto& [name, art] : icons) {
    Ref<GameObject> icon = RectTransform::Create(name, bank->GetTransform());
    T::Place(icon, {-610, 0}, {110, 110});
    icon->AddComponent<Image>()->sprite = New<UiSprite>(UiSprite{art, {}});
    icon->SetActive(false);
    screen.PiggyBankIconImgs.push_back(icon);
  }
  bank->SetActive(false);
  return bank;
}

// Decides whether the strip appears after a battle. It needs a won battle outside the tutorial, a
// connection, and an event whose bank is in the config; otherwise the strip stays as it is and
// nothing is linked.
void UIEndGame::InitPiggyBankEvent() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!PiggyBankGO || !player || player->IsTutorialMode() || ConfigDataHelper::NoInternet() || !Won()) return;
  Ref<services_detail::RS::PiggyBankEventDetail> event = C_DataManager::PiggyBankEvent;
  // An amount of -1 is treated as having no bank, unlike 0, which takes the first-time path below.
  if (!event || event->Amount == -1) return;
  Ref<Korvane::ConfigData::Models::PiggyBankEventData> bank = ConfigDataHelper::GetPiggyBankEventById(event->ID);
  if (!bank) return;
  if (event->Amount == 0) {
    // Nothing counted yet: the strip comes after a delay and the popup opens along with it.
    StartCoroutine(FirstPiggyBank());
  } else if (!Full(*bank, event->Amount) || Config::IsMaxPiggyBank) {
    // A bank that is still filling, or one that the battle just ended has filled, is shown without
    // looking at the offer's hours.
    ShowPiggyBank();
  } else if (DateTime::UtcNow() < event->TimeStart.AddHours(bank->Time)) {
    // A full bank stays on offer for its hours.
    ShowPiggyBank();
  }
  // Also reached when a full bank's hours have run out and the strip stays hidden.
  LinkPiggyBank(true);
}

// Adds or removes the popup listener. The flag makes a repeated call with the same value do
// nothing, so the listener is not added twice and one closing of the popup is handled once.
void UIEndGame::LinkPiggyBank(bool link) {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  if (!client || link == piggyLinked_) return;
  Ref<UIEndGame> self = GetComponent<UIEndGame>();
  if (link)
    client->OnHidePopupPiggyBank.AddListener(Bind<&UIEndGame::OnHidePopupPiggyBank>(self));
  else
    client->OnHidePopupPiggyBank.RemoveListener(Bind<&UIEndGame::OnHidePopupPiggyBank>(self));
  // Changed after the client was found, so a call made without a client leaves the state as it was
  // and can be repeated later.
  piggyLinked_ = link;
}

// Shows the strip 3 s in and opens the popup at once; the count that ShowPiggyBank starts waits a
// further 3.5 s, so it begins about 6.5 s in.
Routine UIEndGame::FirstPiggyBank() {
  co_await WaitForSeconds(3);
  ShowPiggyBank();
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) client->ShowPopupPiggyBank.Publish();
}

// Puts the strip up as it stood before this battle's gold, starts the count that adds it, links
// the buy button and, for a full bank, starts the count-down.
void UIEndGame::ShowPiggyBank() {
  Ref<services_detail::RS::PiggyBankEventDetail> event = C_DataManager::PiggyBankEvent;
  Ref<Korvane::ConfigData::Models::PiggyBankEventData> bank =
      event ? ConfigDataHelper::GetPiggyBankEventById(event->ID) : nullptr;
  if (!bank) return;
  SetShown(PiggyBankGO, true);
  // Hidden first because the strip may be shown again; the full-bank branch at the end brings it
  // back.
  SetShown(PiggyBankCountDownGO, false);
  const int32_t amount = event->Amount;
  // Goes by the count and not by the worth: 3 gives the small icon, 4 and 8 the medium one, 9 the
  // full one. Changing Base, Up or Max in the config does not move these steps.
  const size_t icon = amount <= kSmallIcon ? 0 : amount <= kMediumIcon ? 1 : 2;
  // Stops at 3 to leave the plus icon alone, which belongs to PiggyBankCount.
  for (size_t i = 0; i < 3; ++i) SetShown(At(PiggyBankIconImgs, i), i == icon);
  SetShown(PiggyBankFullTxt, icon == 2);
  SetShown(PiggyBankNameTxt, icon != 2);
  if (PiggyBankNameTxt) PiggyBankNameTxt->SetText(UITextContent::GetI2(Str("ui_piggy_bank")));
  if (PiggyBankFullTxt) PiggyBankFullTxt->SetText(UITextContent::GetI2(Str("ui_max")));
  // One battle behind on purpose of the count: with a Base of 100 and an Up of 20, an amount of 4
  // first shows 160, and PiggyBankCount later takes it to 180.
  SetNumber(PiggyBankRewardTxt, Value(*bank, amount - 1));
  StartCoroutine(PiggyBankCount());
  if (BuyPiggyBank) {
    UiCall<> buy = UiCall<>::Bind<&UIEndGame::HandleBuyPiggBankClicked>(GetComponent<UIEndGame>());
    // Removed before it is added, so that showing the strip again leaves one listener and a click
    // opens the popup once.
    BuyPiggyBank->onClick.RemoveListener(buy);
    BuyPiggyBank->onClick.AddListener(buy);
  }
  // This asks about the worth, not the icon's count. The offer ends the bank's Time in hours after
  // the event's TimeStart, the same limit InitPiggyBankEvent checks.
  if (Full(*bank, amount) && IsActiveAndEnabled()) {
    SetShown(PiggyBankCountDownGO, true);
    Ref<CountdownText> label = New<LabelCountdown>(PiggyBankCountDownTxt);
    StartCoroutine(ConfigDataHelper::CountDown(event->TimeStart.AddHours(bank->Time), label, Str("")));
  }
}

// Brings the reward figure up to date after 3.5 s: the plus icon shows for 0.7 s, then the figure
// climbs for a second. A bank that was already full skips both.
Routine UIEndGame::PiggyBankCount() {
  co_await WaitForSeconds(3.5f);
  // Read afresh, since the shared event may have been replaced or cleared during the wait.
  Ref<services_detail::RS::PiggyBankEventDetail> event = C_DataManager::PiggyBankEvent;
  Ref<Korvane::ConfigData::Models::PiggyBankEventData> bank =
      event ? ConfigDataHelper::GetPiggyBankEventById(event->ID) : nullptr;
  if (!bank) co_return;
  const int32_t amount = event->Amount;
  const int32_t now = Value(*bank, amount);
  // Past the medium count and not newly filled: the figure is set at once, without the plus or the
  // climb.
  if (amount > kMediumIcon && !Config::IsMaxPiggyBank) {
    SetNumber(PiggyBankRewardTxt, now);
    co_return;
  }
  // The fill is animated once: the flag is the data manager's note that this battle filled it.
  Config::IsMaxPiggyBank = false;
  // Both ends are capped by Value. With a Max of 200 reached at 5 battles, an amount of 6 gives
  // 200 for both, and the figure stands still while the climb runs.
  currentGold = Value(*bank, amount - 1);
  SetNumber(PiggyBankRewardTxt, currentGold);
  if (PiggyBankUpTxt) PiggyBankUpTxt->SetText(Str("+" + std::to_string(bank->Up)));
  SetShown(At(PiggyBankIconImgs, 3), true);
  co_await WaitForSeconds(0.7f);
  SetShown(At(PiggyBankIconImgs, 3), false);
  const int32_t from = currentGold;
  // The time is clamped to 1, so the last pass lands exactly on the new worth. Before that the
  // fraction is cut off: from 160 to 180 at t = 0.33 the gain is 6.6 and the label reads 166.
  for (float t = 0; t < 1;) {
    co_await WaitForNextFrame();
    t = std::min(1.0f, t + Time::DeltaTime());
    currentGold = from + static_cast<int32_t>(static_cast<float>(now - from) * t);
    SetNumber(PiggyBankRewardTxt, currentGold);
  }
  co_await WaitForSeconds(2);
  SetNumber(PiggyBankRewardTxt, now);
}

// Runs when the client reports the popup closed. With PiggyBankShopNtf set it leaves as the main
// menu button does; otherwise the player stays on this screen.
void UIEndGame::OnHidePopupPiggyBank() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->PiggyBankShopNtf) MainMenuClick();
}

// Buys nothing itself: it publishes the same event as FirstPiggyBank, and the purchase is left to
// whatever listens.
void UIEndGame::HandleBuyPiggBankClicked() {
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) client->ShowPopupPiggyBank.Publish();
}
