/*
 * Builds the main menu's team panel, keeps its two player slots in step with the hub's lobby, and
 * turns a Start click into a campaign screen, a match request for the lobby or matchmaking for the
 * player alone. Register hands BuildPanel and the route part to the menu, and BuildPanel fills the
 * fields that C_TeamHelper later draws into. From then on lobby notices enter through
 * OnLobbyInfoChange, which draws the own slot from the held account at once and the partner's when
 * a worker look-up answers. The start paths meet in Play, which runs again from its first line
 * after a confirmed leave or a finished download. The account read on creation is held in
 * MyPlayerData and shared by the slots and the download checks.
 */
#include "social/screens/chat/TeamHelper.h"

#include <algorithm>
#include <exception>
#include <string>

#include "config/gen/api.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "framework/VMF_FileHelper.h"
#include "services/ApiEnvelopes.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "social/hub/SignalRManager.h"
#include "ui/BattleHooks.h"
#include "ui/router/MenuRoutes.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

// These macros are the parameters of the include below them. They are defined again for the next
// set with no #undef in between, so the included file has to clear them.
#define SHOREHOLD_UI_SET SocketO_LTeamHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_LTeamHelperRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// The incoming set has no parent registry, hence the nullptr, while the outgoing set above chains
// to the one of SocketO_Layer.
#define SHOREHOLD_UI_SET SocketI_LTeamHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_LTeamHelperRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

namespace {

using ModeType = CE::ModeType;

// The partner look-up, run on a worker with the panel's incoming set.
struct PartnerRead {
  // The worker job owns its own references, so the set and the request outlive the panel if it
  // goes away while the look-up is still running.
  Ref<SocketI_LTeamHelper> in;
  Ref<RQ::FindAnonymousRequestData> request;
  // A set without the query gives null, which OnGetAnonymousSuccess treats like an empty answer.
  Players Run() { return in && in->FindAnonymous ? in->FindAnonymous->Call(request) : nullptr; }
};

// Hands the look-up's answer back to the panel while it still exists.
struct PartnerArrival {
  // Weak, so a pending look-up does not keep a closed panel alive. The cast in Found holds because
  // GetAnonymous stores only a C_TeamHelper here.
  std::weak_ptr<VMF_UIComponent> panel;
  Str userId;
  void Found(const Players& found) {
    auto p = std::static_pointer_cast<C_TeamHelper>(panel.lock());
    if (p && !p->IsDestroyed()) p->OnGetAnonymousSuccess(found, userId);
  }
};

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetText(const Ref<Text>& t, const Str& text) {
  if (t) t->SetText(text);
}

// Empty while no player data is loaded, so callers hand the hub an empty id rather than reading
// through null.
std::string OwnId() { return Config::PlayerData ? Plain(Config::PlayerData->AccountID) : std::string(); }

// Without an AssetsManager the image keeps the sprite it had.
void SetFlag(const Ref<Image>& image, const Str& region) {
  if (!image) return;
  if (Ref<AssetsManager> assets = AssetsManager::Instance())
    image->sprite = PictureOf(assets->GetSpriteFlagByName(Plain(region)));
}

}  // namespace

// ---- life cycle ----

void C_TeamHelper::OnComponentAwake() {
  SetText(startText, ButtonContent::Start());
  // Shows the saved choice without raising onValueChanged, whose listener would only write the
  // same value back to Config.
  if (autoMatchingToggle) autoMatchingToggle->SetIsOnWithoutNotify(Config::GetToggleAutoMatching(true));
}

void C_TeamHelper::OnComponentCreate() {
  // Must come before the lobby is drawn: it fills MyPlayerData, and without that ShowMyPlayer
  // returns early and leaves the own slot without name, flag and marks.
  ShowInvite();
  if (InLobby()) OnLobbyInfoChange();
  Ref<C_TeamHelper> self = SelfRef(this);
  if (addBtn) addBtn->onClick.AddListener(UiCall<>::Bind<&C_TeamHelper::AddBtnClicked>(self));
  if (userBtn) userBtn->onClick.AddListener(UiCall<>::Bind<&C_TeamHelper::UserBtnClicked>(self));
  if (leaveBtn) leaveBtn->onClick.AddListener(UiCall<>::Bind<&C_TeamHelper::LeaveBtnClicked>(self));
  if (startButton) startButton->onClick.AddListener(UiCall<>::Bind<&C_TeamHelper::StartButtonClicked>(self));
  if (autoMatchingToggle)
    autoMatchingToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_TeamHelper::AutoMatchingChanged>(self));
  if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance()) {
    // OnComponentDestroy removes this listener by building the same binding again, so method and
    // object must stay identical in both places.
    hub->LobbyInfoChange.AddListener(Bind<&C_TeamHelper::OnLobbyInfoChange>(this));
    // Remembers which hub was subscribed to, so the removal reaches that one and does not depend
    // on what Instance() returns by then. The reference is weak and leaves the hub's lifetime
    // alone.
    hub_ = hub;
  }
}

void C_TeamHelper::OnComponentDestroy() {
  for (const Ref<Button>& b : {addBtn, userBtn, leaveBtn, startButton})
    if (b) b->onClick.RemoveAllListeners();
  if (autoMatchingToggle) autoMatchingToggle->onValueChanged.RemoveAllListeners();
  if (std::shared_ptr<SignalRManager> hub = hub_.lock())
    hub->LobbyInfoChange.RemoveListener(Bind<&C_TeamHelper::OnLobbyInfoChange>(this));
  hub_.reset();
  // The sets are disposed last, once the buttons and the lobby notice are unhooked, because those
  // handlers publish on SocketO and query SocketI.
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- the lobby ----

C_TeamHelper::Account C_TeamHelper::ReadAccount() {
  // No handler, an empty answer and an exception all end as null, so callers have one case to test
  // for.
  try {
    if (SocketI->GetAccount)
      if (auto answer = SocketI->GetAccount->Call()) return answer->Data;
  } catch (const std::exception&) {
  }
  return nullptr;
}

// A held account wins over a new read; GetAccount is asked only while MyPlayerData is empty.
C_TeamHelper::Account C_TeamHelper::AccountData() { return MyPlayerData ? MyPlayerData : ReadAccount(); }

// Decides whether the team area is visible. It needs the duo feature enabled and the required
// level reached: with LevelRequire 5, level 5 shows it and level 4 hides it. If the account cannot
// be read, the method returns early and visibility stays as it was.
void C_TeamHelper::ShowInvite() {
  if (!teamGO) return;
  Account account = ReadAccount();
  if (!account || !account->AccountInfo) return;
  // Stored before the level test, so the slots and download checks have an account even when the
  // team area stays hidden.
  MyPlayerData = account;
  Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
  teamGO->SetActive(duo && duo->Enable && account->AccountInfo->Level >= duo->LevelRequire);
}

bool C_TeamHelper::InLobby() const {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  // A lobby counts only from two members up: sizes 0 and 1 give false, 2 gives true.
  // OnLobbyInfoChange asks a different question, whether the own id is in a lobby at all.
  return hub && hub->GetUserInLobby().size() > 1;
}

void C_TeamHelper::ShowLobby() {
  if (InLobby()) OnLobbyInfoChange();
}

// Redraws the team area from the hub's present state. It runs on lobby notices, but also on
// creation and straight after LeaveLobby, so it must work without a notice behind it and can be
// repeated freely.
void C_TeamHelper::OnLobbyInfoChange() {
  if (IsDestroyed()) return;
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  // Tests membership by id, not by count, so a player who is alone in a lobby also gets here;
  // InitPlayerInLobby then finds no partner and shows the invite entry.
  if (hub && hub->IsInLobby(OwnId())) {
    InitPlayerInLobby();
    if (const Ref<ExtendedPlayerData>& player = Config::PlayerData) {
      // A team plays TeamDeathMatchPVP on a random map. The player data is switched over first and
      // ChooseMode published afterwards, so whoever receives the message finds the new mode
      // already set.
      player->IsRandomMap = true;
      if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
        player->SetPvpMapName(battle->GetPVPRandomMap());
      player->SetPVPMode(ModeType::TeamDeathMatchPVP, true);
      player->ChoosePVPMode();
    }
    SocketO->ChooseMode->Publish(ModeType::TeamDeathMatchPVP);
    return;
  }
  // Outside a lobby the own slot is hidden as well, leaving just the invite entry and a button
  // that reads Start.
  SetShown(addGO, true);
  SetShown(userGO, false);
  SetShown(myUserGO, false);
  SetText(startText, ButtonContent::Start());
}

void C_TeamHelper::InitPlayerInLobby() {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  const std::vector<std::string> others = hub ? hub->GetExpectedUsers() : std::vector<std::string>();
  // With nobody else expected, the panel looks the same as outside a lobby.
  if (others.empty()) {
    SetShown(addGO, true);
    SetShown(userGO, false);
    SetShown(myUserGO, false);
    SetText(startText, ButtonContent::Start());
    return;
  }
  SetShown(addGO, false);
  SetShown(userGO, true);
  SetShown(myUserGO, true);
  ShowMyPlayer();
  // The panel has one partner slot, so only the first of the other members is looked up. The slot
  // is already visible by now; its name, flag and marks follow when the answer arrives.
  GetAnonymous(Str(others.front()));
}

// Shared by both slots. The host gets the host mark, index "1" and colour entry 0; the other
// member gets index "2", colour entry 1 and the ready mark while the room is ready. The ready flag
// belongs to the room, not to a member, and is never drawn on the host. A colour list that is too
// short leaves the badge's tint alone.
void C_TeamHelper::DrawRole(const std::string& userId, const Ref<GameObject>& host, const Ref<GameObject>& ready,
                            const Ref<Text>& index, const Ref<Image>& badge) const {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  const bool isHost = hub && hub->IsHost(userId);
  const bool roomReady = hub && hub->GetRoomReady();
  SetShown(host, isHost);
  SetShown(ready, !isHost && roomReady);
  SetText(index, Str(isHost ? "1" : "2"));
  const size_t entry = isHost ? 0 : 1;
  if (badge && entry < colorIndexs.size()) badge->color = colorIndexs[entry];
}

void C_TeamHelper::ShowMyPlayer() {
  if (!MyPlayerNotNull()) return;
  const Ref<CM::AccountInfo>& me = MyPlayerData->AccountInfo;
  SetFlag(myRegionImg, me->Region);
  SetText(myUserNameTxt, me->NickName);
  const std::string id = Plain(me->AccountID);
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  const bool isHost = hub && hub->IsHost(id);
  // The Start button's caption depends on the role: a host reads Start, a member reads Ready, or
  // Cancel once the room is ready.
  if (isHost)
    SetText(startText, ButtonContent::Start());
  else
    SetText(startText, hub && hub->GetRoomReady() ? ButtonContent::Cancel() : ButtonContent::Ready());
  DrawRole(id, myHostImg, mySSImg, myUserIndexTxt, myUserIndexImg);
}

// Sends a request with a single id to a worker. The id travels in the arrival object too, so the
// answer can be matched to the player it was asked for.
void C_TeamHelper::GetAnonymous(Str userId) {
  auto read = std::make_shared<PartnerRead>();
  read->in = SocketI;
  read->request = New<RQ::FindAnonymousRequestData>();
  read->request->AnonymousIds = NewList<Str>({userId});
  auto arrival = std::make_shared<PartnerArrival>(PartnerArrival{SelfRef(this).Shared(), userId});
  Workers::Run(Delegate<Players()>(Bind<&PartnerRead::Run>(read)))
      .Then(Delegate<void(const Players&)>(Bind<&PartnerArrival::Found>(arrival)));
}

void C_TeamHelper::OnGetAnonymousSuccess(Players found, Str userId) {
  // A failed or empty look-up, or one that lacks the requested id, changes nothing: the slot and
  // OtherPlayerData keep what they had.
  if (!found || found->empty()) return;
  Player match = Find(found, userId);
  if (!match) return;
  OtherPlayerData = match;
  ShowOtherPlayer(match);
}

void C_TeamHelper::ShowOtherPlayer(const Player& playerInfo) {
  if (!playerInfo) return;
  SetFlag(regionImg, playerInfo->CountryName);
  // Another player's name is drawn as typed, never as markup.
  if (userNameTxt) userNameTxt->supportRichText = false;
  SetText(userNameTxt, playerInfo->DisplayName);
  DrawRole(Plain(playerInfo->AccountId), hostImg, ssImg, userIndexTxt, userIndexImg);
}

// ---- buttons ----

void C_TeamHelper::AddBtnClicked() { SocketO->ShowFriend->Publish(); }

void C_TeamHelper::UserBtnClicked() {
  // Sends the partner from the last successful look-up, together with the click position converted
  // by ViewportOf.
  SocketO->ShowPopupListButton->Publish(OtherPlayerData, ViewportOf(Input::MousePosition()));
}

void C_TeamHelper::LeaveBtnClicked() {
  // Nothing is left yet at this point: LeaveLobby runs only as the popup's first action, and the
  // second action is empty.
  SocketO->ShowPopupConfirmWithContentAction->Publish(PopupContent::LeaveLobby(),
                                                      Action(Bind<&C_TeamHelper::LeaveLobby>(SelfRef(this))), Action());
}

void C_TeamHelper::StartButtonClicked() {
  // The limit itself is still refused: a click at exactly 1.0 s is dropped, one at 1.1 s goes
  // through. ContinueStartEvent passes through here and obeys the same guard.
  if (Time::TimeSinceLevelLoad() <= kStartGuardSeconds) return;
  NormalStart();
}

void C_TeamHelper::ContinueStartEvent() { StartButtonClicked(); }

void C_TeamHelper::NormalStart() {
  // A player in a lobby of two or more is asked to leave it before starting; anyone else goes
  // straight to Play.
  if (!InLobby()) {
    Play();
    return;
  }
  SocketO->ShowPopupConfirmWithContentAction->Publish(
      PopupContent::LeaveLobby(), Action(Bind<&C_TeamHelper::LeaveLobbyAndPlay>(SelfRef(this))), Action());
}

// Unlike NormalStart this does not leave the lobby first, so Play can take its host branch while
// the lobby still stands.
void C_TeamHelper::TeamStart() { Play(); }

void C_TeamHelper::AutoMatchingChanged(bool on) { Config::SetToggleAutoMatching(on); }

void C_TeamHelper::LeaveLobby() {
  // The popup may be answered after the panel was destroyed, hence the test.
  if (IsDestroyed()) return;
  if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance()) hub->LeaveLobby();
  // Redraws at once instead of waiting for a notice from the hub.
  OnLobbyInfoChange();
}

void C_TeamHelper::LeaveLobbyAndPlay() {
  if (IsDestroyed()) return;
  if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance()) hub->LeaveLobby();
  Play();
}

// ---- Start ----

void C_TeamHelper::Play() {
  // Play also runs later, as the action of a popup or a download, when the panel may be gone. The
  // checks below are ordered and the first that applies ends the call: campaign, missing
  // equipment, lobby host, missing packages, and finally matchmaking.
  if (IsDestroyed()) return;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // The campaign screens open before the equipment and download checks, so neither applies to them
  // here.
  if (ConfigDataHelper::GetActiveWorlMap()) {
    if (player && player->IsShoreHoldRankMode())
      SocketO->ShowCampaignRank->Publish();
    else
      SocketO->ShowCampaign->Publish();
    return;
  }
  // Reads the account anew rather than using MyPlayerData, so equipment changed since the panel
  // was created counts in the test below. A null account fails that test and ends in the locked
  // popup.
  const Account account = ReadAccount();
  if (player) player->Convert(account);
  if (!PassShoreholdPlay(account)) {
    SocketO->ShowPopupOk->Publish(player && player->IsShoreHoldRankMode() ? PopupContent::RankShoreHoldLocked2()
                                                                          : PopupContent::ShoreHoldLocked());
    return;
  }
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  // Only the host of a lobby with at least two members asks the hub for a match; a host who is
  // alone falls through to the solo start.
  if (hub && hub->IsHost(OwnId()) && InLobby()) {
    hub->SendFindMatchRequest();
    return;
  }
  // A download restarts the start from the top once it is done.
  const Action again(Bind<&C_TeamHelper::Play>(SelfRef(this)));
  // One package is requested per pass: the first one missing ends this call, and the next run of
  // Play goes on to whatever is still missing. A check also returns false when no account can be
  // had, and then no download is requested.
  if (!CheckAssetBundleWithWeaponEquiped(again)) return;
  if (!CheckTurretEquiped(again)) return;
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideMainMenu->Publish();
  SocketO->HideThis->Publish();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::MainToPlay);
}

void C_TeamHelper::MemberStartHandle() {
  int32_t levelRequire = 0;
  // ValidateStart fills levelRequire whether it passes or not, so the popup below can name the
  // required level.
  if (ValidateStart(levelRequire)) {
    if (std::shared_ptr<SignalRManager> hub = SignalRManager::Instance()) hub->SendFindMatchRequest();
    return;
  }
  SocketO->ShowPopupOk->Publish(
      UITextContent::StringFormat(UITextContent::RequiresLevel(), {GetModeName(), levelRequire}));
}

bool C_TeamHelper::ValidateStart(int32_t& levelRequire) const {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  // Set before the account is tested, so the caller gets the level even when no account is held.
  // Without a hub the mode counts as 0. Reaching the level is enough: with 8 required, level 8
  // passes and 7 does not.
  levelRequire = ModeLevelRequire(hub ? hub->GetModeType() : 0);
  return MyPlayerNotNull() && MyPlayerData->AccountInfo->Level >= levelRequire;
}

Str C_TeamHelper::GetModeName() const {
  std::shared_ptr<SignalRManager> hub = SignalRManager::Instance();
  return ModeName(hub ? hub->GetModeType() : 0);
}

// Goes straight to matchmaking in TeamDeathMatchPVP with the held account; unlike Play it runs no
// equipment or download checks.
void C_TeamHelper::StartAction() {
  if (IsDestroyed()) return;
  if (const Ref<ExtendedPlayerData>& player = Config::PlayerData) {
    player->ChooseMode(ModeType::TeamDeathMatchPVP, 0);
    player->Convert(MyPlayerData);
  }
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideThis->Publish();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::LobbyToPlay);
}

// Refuses only when the energy is known to be too low: with 5 energy and a stage that costs 6 it
// returns false, with 6 it returns true. Unlimited energy, a switched-off energy feature, missing
// player data or configuration and an exception all let the player through.
bool C_TeamHelper::CheckEnergy() const {
  try {
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    if (!player || player->IsUnlimitEnery) return true;
    Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    if (!features || !features->E_LPopupEnergy) return true;
    Ref<CM::ModeShoreHoldConfig> stage = player->IsShoreHoldRankMode()
                                             ? ConfigDataHelper::GetShoreHoldRankConfigByScore(player->ModeIndex)
                                             : ConfigDataHelper::GetShoreHoldConfigByScore(player->ModeIndex);
    return !stage || player->Energy >= stage->Energy;
  } catch (const std::exception&) {
    return true;
  }
}

void C_TeamHelper::ShowPopupEnergy() { SocketO->ShowPopupEnergy->Publish(); }

// True means the level is reached, not that something is locked: account level 10 passes a
// LevelUnlock of 10. Missing player data gives false.
bool C_TeamHelper::CheckLevelLock(int32_t LevelUnlock) const {
  return Config::PlayerData && Config::PlayerData->AccountLevel >= LevelUnlock;
}

bool C_TeamHelper::MyPlayerNotNull() const { return MyPlayerData && MyPlayerData->AccountInfo; }

// Both parts must be found, and the turret is tested first. A null account or missing list counts
// as nothing equipped. An exception while reading the turrets fails the test, whereas one while
// reading the weapons passes it.
bool C_TeamHelper::PassShoreholdPlay(const Account& account) {
  bool turret = false, weapon = false;
  try {
    if (account && account->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
        turret = turret || (t && t->TurretState == CE::TurretState::Equipped);
  } catch (const std::exception&) {
    return false;
  }
  if (!turret) return false;
  try {
    if (account && account->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
        weapon = weapon || (w && w->WeaponState == CE::WeaponState::Equipped &&
                            ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponID));
  } catch (const std::exception&) {
    return true;
  }
  return weapon;
}

// True means the start may go on. False means a download was requested, with finishAction handed
// along to run afterwards. An exception counts as present, so a failing check does not block the
// start.
bool C_TeamHelper::CheckAssetBundle(const Str& assetName, Action finishAction) {
  try {
    // Only a manifest entry names a file; a name it does not list counts as present.
    Ref<CM::MetaFile> entry = ConfigDataHelper::GetMetaFile(assetName);
    if (!entry) return true;
    bool current = VMF_FileHelper::Exists(entry->Name, true);
    // For these entries the file's presence is not enough; its recorded version must match the
    // manifest's, so a file recorded as 2 against a listed 3 is fetched again. The flag drops to
    // false first, so a missing list or record counts as outdated.
    if (current && entry->UnlockDownload) {
      current = false;
      List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
      if (files)
        for (const Ref<MetaFileInfo>& f : *files)
          if (f && f->Name == entry->Name) {
            current = f->Version == entry->Version;
            break;
          }
    }
    if (current) return true;
    SocketO->ShowDownloadAssetBundle->Publish(assetName, finishAction);
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

// Builds the package name from the id, so an equipped weapon 12 asks for "fp_weapon12". It stops
// at the first one missing, which keeps it to one download request per call.
bool C_TeamHelper::CheckAssetBundleWithWeaponEquiped(Action finishAction) {
  try {
    Account account = AccountData();
    if (!account) return false;
    MyPlayerData = account;
    if (account->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos) {
        if (!w || w->WeaponState != CE::WeaponState::Equipped) continue;
        if (!CheckAssetBundle(Str("fp_weapon" + std::to_string(w->WeaponID)), finishAction)) return false;
      }
  } catch (const std::exception&) {
  }
  return true;
}

// The turret counterpart of the weapon check, with names such as "fp_turret3" and the same
// results: false without an account or with a download requested, true otherwise.
bool C_TeamHelper::CheckTurretEquiped(Action action) {
  try {
    Account account = AccountData();
    if (!account) return false;
    MyPlayerData = account;
    if (account->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *account->TurretInfos) {
        if (!t || t->TurretState != CE::TurretState::Equipped) continue;
        if (!CheckAssetBundle(Str("fp_turret" + std::to_string(t->TurretID)), action)) return false;
      }
  } catch (const std::exception&) {
  }
  return true;
}

// ---- on the main menu ----

namespace {

using T = LayerTemplates;

RoutePart Panel() {
  RoutePart p{};
  p.layerName = "E_LMainMenu";
  p.host = HostInChildren<C_TeamHelper>("C_TeamHelper");
  // The panel's set declares the stage checks of the campaign panels; it asks none of them.
  p.unowned = {"CheckShoreHoldRecommended", "CheckRankShoreHoldRecommended", "GetScoreRequire"};
  // Each entry links a message the panel publishes to one of the menu route's. A single name stays
  // the same on both sides; a pair renames it, so the panel's HideThis leaves as OnHideMainMenu.
  p.forwards = {{"ShowFriend"},
                {"ShowPopupEnergy", "ShowEnergy"},
                {"ShowPopupListButton"},
                {"ShowPopupConfirmWithContentAction"},
                {"ShowSelectMap"},
                {"ShowMatchMaking"},
                {"ShowPopupOk"},
                {"ShowDownloadAssetBundle"},
                {"ShowCampaign"},
                {"ShowCampaignRank"},
                {"HideThis", "OnHideMainMenu"},
                {"HideTopBar", "HideTopbarCall"}};
  // These are the questions the panel asks through SocketI; GetAccount, FindAnonymous and
  // GetFileInfos are the ones called in the code above.
  p.queries = {{"GetAccount"}, {"FindAnonymous"}, {"GetFileInfos"}, {"GetEnergy"}};
  return p;
}

// One player slot: flag, name, host and ready marks, index badge.
struct Slot {
  Ref<GameObject> root, host, ready;
  Ref<Image> flag, badge;
  Ref<Text> name, index;
};

Slot AddSlot(const Ref<GameObject>& parent, const std::string& name, Vector2 at) {
  Slot s;
  s.root = AddGroup(parent, name);
  T::Place(s.root, at, {300, 80});
  s.flag = T::AddPanel(s.root, "Flag", Color::White());
  s.name = AddLabel(s.root, "Name", Str(""), true);
  s.host = T::AddPanel(s.root, "Host", Color(1, 0.85f, 0.2f, 1))->GetGameObject();
  s.ready = T::AddPanel(s.root, "Ready", Color(0.2f, 0.8f, 0.3f, 1))->GetGameObject();
  s.badge = T::AddPanel(s.root, "Index", Color::White());
  s.index = T::AddText(s.badge->GetGameObject(), "Text", Str(""));
  // Slots start hidden with both marks off; InitPlayerInLobby and DrawRole turn them on once a
  // partner is there.
  s.host->SetActive(false);
  s.ready->SetActive(false);
  s.root->SetActive(false);
  return s;
}

Ref<VMF_UIComponent> BuildPanel(const Ref<GameObject>& content) {
  Ref<GameObject> team = AddGroup(content, "Team");
  // Above the soldier, whom the team joins.
  T::Place(team, {E_LMainMenu::kSoldierAt.x, 290}, {700, 100});
  // The component sits on the very group that ShowInvite switches on and off.
  Ref<C_TeamHelper> panel = team->AddComponent<C_TeamHelper>();
  panel->teamGO = team;
  // The invite entry stands where the partner's slot comes once someone joins.
  panel->addGO = AddGroup(team, "Add");
  T::Place(panel->addGO, {180, 0}, {300, 80});
  panel->addBtn = T::AddButton(panel->addGO, "AddBtn", Str("+"));
  RectTransform::Of(panel->addBtn->GetTransform().Get())->Stretch();
  panel->addBtn->GetGameObject()->GetComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
  // Relies on AddButton naming its label child "Text"; the look-up chain has no null tests, so a
  // renamed child would break it.
  T::Style(panel->addBtn->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>(), 40,
           Color::White());
  // Both slots are 300 wide and stand 360 apart, at -180 and 180, which leaves 60 between them.
  Slot mine = AddSlot(team, "MyUser", {-180, 0});
  panel->myUserGO = mine.root;
  panel->myRegionImg = mine.flag;
  panel->myUserNameTxt = mine.name;
  panel->myHostImg = mine.host;
  panel->mySSImg = mine.ready;
  panel->myUserIndexImg = mine.badge;
  panel->myUserIndexTxt = mine.index;
  panel->leaveBtn = T::AddButton(mine.root, "Leave", Str("X"));
  Slot other = AddSlot(team, "User", {180, 0});
  panel->userGO = other.root;
  panel->regionImg = other.flag;
  panel->userNameTxt = other.name;
  panel->hostImg = other.host;
  panel->ssImg = other.ready;
  panel->userIndexImg = other.badge;
  panel->userIndexTxt = other.index;
  other.root->AddComponent<Image>();
  panel->userBtn = other.root->AddComponent<Button>();
  panel->colorIndexs = {Color(1, 0.7f, 0.1f, 1), Color(0.3f, 0.6f, 1, 1)};
  // Start and the toggle stay on the menu whatever the team area shows.
  panel->startButton = T::AddButton(content, "StartBtn", ButtonContent::Start());
  T::Place(panel->startButton->GetGameObject(), {E_LMainMenu::kSoldierAt.x, -150}, {300, 80});
  // Takes the button's own label, so the captions set for host and member appear on Start itself.
  panel->startText = panel->startButton->GetComponentInChildren<Text>(true);
  Ref<GameObject> toggle = AddGroup(content, "AutoMatching");
  T::Place(toggle, {E_LMainMenu::kSoldierAt.x + 150, 200}, {60, 60});
  toggle->AddComponent<Image>();
  panel->autoMatchingToggle = toggle->AddComponent<Toggle>();
  return panel;
}

}  // namespace

void TeamHelper::Register() {
  // Static because MenuRoutes receives a pointer to it, which must stay valid after this function
  // returns.
  static const RoutePart part = Panel();
  E_LMainMenu::AddPart(&BuildPanel);
  MenuRoutes::AddPart(&part);
}
