/*
 * Drives the menus' top bar. Layer notices add and remove titles, and when no title is left the
 * queue of waiting main-loop work is run. Account answers replace AccountInfo and redraw the
 * account block; its experience display ends in the level check, which may claim a level-up
 * reward, and the answer to that claim reloads the account and redraws the level. Account,
 * experience and energy notices can reach the main loop through Main, which holds the bar weakly.
 * The claim records are shared between bars and keyed by account.
 */
#include "ui/shell/Topbar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/CountdownViews.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/io/Network.h"
#include "engine/text/Culture.h"
#include "framework/TimeManager.h"
#include "services/SubscriptionBonus.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/app/NotificationManager.h"
#include "services/currency/C_Currency.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/DownloadManager.h"
#include "ui/BattleHooks.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

#define SHOREHOLD_UI_SET SocketI_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_Topbar
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_TopbarRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// The claims of the run, by account: the one waiting for its answer, and the highest level whose
// reward was claimed. Main loop only.
struct Claims {
  std::set<std::string> inFlight;
  std::map<std::string, int32_t> claimedLevel;
};
// The records outlive a bar, so one built later still knows which levels were claimed;
// ResetClassState empties them.
Claims& ClaimRecords() {
  static Claims claims;
  return claims;
}

// Digits are grouped the same way in every language: 12345 gives "12,345".
std::string Number(int64_t value) { return NumberFormat::Format(value, "N0", CultureInfo::Invariant()); }

// Titled layers: the title each adds, and whether the bar's panel becomes opaque over it.
struct Titled {
  const char* layer;
  // A function rather than a text, so the title is read when the layer shows and not when this
  // table is built.
  Str (*title)();
  // When set, the layer's own name is shown, and `title` serves just as the fallback for an empty
  // one.
  bool ownTitleFirst;
  bool opaque;
};
// OnLayerReCreate compares the object's exact name and stops at the first match. A layer added
// here also needs its name in kUntitled, or its title would stay on the stack after the layer has
// closed, and with it the close button.
constexpr Titled kTitled[] = {
    {"E_LArsenal", &LayerName::Arsenal, false, false},
    {"E_LArsenal_New", &LayerName::Arsenal, false, false},
    {"E_LArsenalShield", &LayerName::Shield, false, false},
    {"E_LArsenalTurret", &LayerName::Turret, false, false},
    {"E_LArsenalSupporter", &LayerName::Supporter, false, false},
    {"E_LArsenalAccessory", &LayerName::ArsenalAccessory, true, false},
    {"E_LArsenalWeapon", &LayerName::ArsenalAccessory, true, false},
    {"E_LLeaderBoard", &LayerName::Ranking, false, false},
    {"E_LMailBox", &LayerName::Mail, false, false},
    {"E_LProfile", &LayerName::Profile, false, false},
    {"E_LQuest", &LayerName::Quest, false, false},
    {"E_LShopCash", &LayerName::ShopCash, false, false},
    {"E_LShopCash_New", &LayerName::ShopCashNew, false, false},
    {"E_LSetting", &LayerName::Setting, false, false},
    {"E_LBattle", &LayerName::Battle, false, false},
    {"E_LFriend", &LayerName::Friend, false, false},
    {"E_LUIChat", &LayerName::Chat, false, false},
    {"E_LSlotMachine", &LayerName::SlotMachine, false, false},
    {"E_LSelectMap", &LayerName::SelectMap, false, false},
    {"E_LLobby", &LayerName::Lobby, false, true},
    {"E_LPVE", &LayerName::PVE, false, true},
    {"E_LCampaign", &LayerName::Campaign, true, true},
    {"E_LCampaignRank", &LayerName::CampaignRank, true, true},
    {"E_LBackpack", &LayerName::Backpack, false, true},
    {"E_LDownloadManager", &LayerName::DownloadManager, false, false},
};

// The layers whose end removes their title (names never added are ignored).
constexpr const char* kUntitled[] = {
    "E_LArsenal",
    "E_LArsenal_New",
    "E_LArsenalWeaponNew",
    "E_LArsenalTurretNew",
    "E_LArsenalAccessoryNew",
    "E_LAccessoryPack",
    "E_LAccessoryUpgrade",
    "E_LArsenalShield",
    "E_LArsenalTurret",
    "E_LArsenalSupporter",
    "E_LPopupChest",
    "E_LArsenalAccessory",
    "E_LArsenalWeapon",
    "E_LArsenalTurretUpgrade",
    "E_LArsenalSupporterUpgrade",
    "E_LLeaderBoard",
    "E_LMailBox",
    "E_LProfile",
    "E_LQuest",
    "E_LShopCash",
    "E_LShopCash_New",
    "E_LSetting",
    "E_LBattle",
    "E_LFriend",
    "E_LSlotMachine",
    "E_LUIChat",
    "E_LLobby",
    "E_LSelectMap",
    "E_LPVE",
    "E_LCampaign",
    "E_LCampaignRank",
    "E_LPopupBuyAmmo",
    "E_LBackpack",
    "E_LDownloadManager",
};

// Screens over which the energy widget hides.
constexpr const char* kNoEnergy[] = {
    "E_LArsenal",       "E_LArsenalWeapon",    "E_LShopCash",           "E_LShopCash_New",
    "E_LArsenalTurret", "E_LArsenalSupporter", "E_LDownloadAssetBundle"};

bool EnergyFeatureOn() {
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  return features && features->E_LPopupEnergy;
}

// The packages whose download the bar's mark follows: the listener of each is dropped when the
// download manager reports its package finished.
enum class Watched { Weapon, Turret, Supporter };
// `id` is what a listener is added with. `package` is the name a finished download is compared
// with and, for turrets and supporters, the name the listener is removed by; for weapons that name
// is derived from the id instead.
struct WatchedPackage {
  Watched kind;
  int32_t id;
  const char* package;
};
// progressListened_ runs parallel to this table: its entry i tells whether row i has a listener,
// so a new row needs a slot there too.
constexpr WatchedPackage kWatched[] = {
    {Watched::Weapon, 75, AssetBundleName::FMShoreholdPrimary},
    {Watched::Weapon, 39, AssetBundleName::FMShoreholdSecondary},
    {Watched::Turret, 2, AssetBundleName::FMTurret},
    {Watched::Supporter, 1, AssetBundleName::FMSupporter},
};

bool IsWorldMap(const std::string& layer) { return layer == "E_LCampaign" || layer == "E_LCampaignRank"; }

void Show(const Ref<Button>& button, bool shown) {
  if (button) button->GetGameObject()->SetActive(shown);
}

// A null layer or one without an object gives an empty name, which matches none of the tables.
// OnLayerReCreate relies on this: after a match it uses the layer without another null test.
std::string NameOf(const Ref<E_VMF_UI_Layer>& layer) {
  return layer && layer->GetGameObject() ? layer->GetGameObject()->Name() : std::string();
}

}  // namespace

// Work handed from any thread to the main loop, holding the bar weakly.
struct C_Topbar::Main {
  std::weak_ptr<C_Topbar> bar;
  AccountAnswer account;
  EnergyRecord energy;
  // Null for a freed bar and also for one that was destroyed while something still holds it. The
  // returned pointer keeps the bar alive until the job that asked for it is done.
  std::shared_ptr<C_Topbar> Live() const {
    std::shared_ptr<C_Topbar> b = bar.lock();
    return b && !b->IsDestroyed() ? b : nullptr;
  }
  void Account() {
    if (auto b = Live()) {
      // An answer without data keeps the present AccountInfo; the block is redrawn from it all the
      // same.
      if (account && account->Data) b->AccountInfo = account->Data;
      b->ShowAccountHUD();
    }
  }
  void Claim() {
    if (auto b = Live()) b->LevelUpReward();
  }
  void Energy() {
    if (auto b = Live()) b->ShowEnergy(energy);
  }
  void Reward(const LevelUpAnswer& answer) {
    if (auto b = Live()) b->ShowLevelUpReward(answer);
  }
};

void C_Topbar::ResetClassState() {
  // The -1 for currentRate means that no experience has been drawn yet. ShowLevelExp reads it to
  // place the first bar without an animation, unless that bar is full.
  OldLevel = 1;
  currentRate = -1;
  ClaimRecords() = Claims();
}

// ---- life cycle ----------------------------------------------------------------------------

void C_Topbar::SocketLink() {
  // Each message registered here is unregistered in SocketUnlink; one added to the first list has
  // to be added to the second as well, or the set would keep a handler bound to a bar that is no
  // longer linked.
  auto& o = *SocketO;
  o.HideCurrentLayer->Register(Bind<&C_Topbar::HideLayerT>(this));
  o.LayerCreate->Register(Bind<&C_Topbar::OnLayerCreate>(this));
  o.LayerReCreate->Register(Bind<&C_Topbar::OnLayerReCreate>(this));
  o.LayerDestroy->Register(Bind<&C_Topbar::OnLayerDestroy>(this));
  o.OnLastLayerChange->Register(Bind<&C_Topbar::OnLastLayerChange>(this));
  o.OnAccountDataChange->Register(Bind<&C_Topbar::OnAccountDataChange>(this));
  o.OnExpChanged->Register(Bind<&C_Topbar::OnExpChanged>(this));
  o.OnEnergyChanged->Register(Bind<&C_Topbar::OnEnergyChanged>(this));
  o.ShowTopBarAlpha->Register(Bind<&C_Topbar::ShowTopBarAlpha>(this));
  o.SetAlphaTopbar->Register(Bind<&C_Topbar::SetAlphaTopbar>(this));
  o.ViewWeapon->Register(Bind<&C_Topbar::ViewWeapon>(this));
  o.SetBackgroundColor->Register(Bind<&C_Topbar::SetBackgroundColor>(this));
  o.SetLayerName->Register(Bind<&C_Topbar::SetLayerName>(this));
}

void C_Topbar::SocketUnlink() {
  if (!SocketO) return;
  auto& o = *SocketO;
  for (auto* m : {&o.LayerCreate, &o.LayerReCreate, &o.LayerDestroy}) (*m)->UnRegister();
  o.HideCurrentLayer->UnRegister();
  o.OnLastLayerChange->UnRegister();
  o.OnAccountDataChange->UnRegister();
  o.OnExpChanged->UnRegister();
  o.OnEnergyChanged->UnRegister();
  o.ShowTopBarAlpha->UnRegister();
  o.SetAlphaTopbar->UnRegister();
  o.ViewWeapon->UnRegister();
  o.SetBackgroundColor->UnRegister();
  o.SetLayerName->UnRegister();
}

void C_Topbar::OnComponentCreate() {
  Ref<C_Topbar> self = SelfRef(this);
  // A level notice may already stand in the player data when the bar is created. The claim comes
  // before LoadAccount, so AccountInfo may still be empty; ClaimKey and ClaimLevel then fall back
  // on the values in Config.
  if (Config::PlayerData && Config::PlayerData->LevelNtf) LevelUpReward();
  LoadAccount();
  if (CloseBtn) CloseBtn->onClick.AddListener(UiCall<>::Bind<&C_Topbar::HideLayerT>(self));
  if (ProfileBtn) ProfileBtn->onClick.AddListener(UiCall<>::Bind<&C_Topbar::ProfileClicked>(self));
  if (EnergyButton) EnergyButton->onClick.AddListener(UiCall<>::Bind<&C_Topbar::EnergyClicked>(self));
  for (const Ref<Button>& board : {LeaderboardButton, LeaderBoardNewButton})
    if (board) board->onClick.AddListener(UiCall<>::Bind<&C_Topbar::LeaderboardClicked>(self));
  if (DownloadManagerButton)
    DownloadManagerButton->onClick.AddListener(UiCall<>::Bind<&C_Topbar::DownloadManagerClicked>(self));
  if (ChangeNameFreeButton)
    ChangeNameFreeButton->onClick.AddListener(UiCall<>::Bind<&C_Topbar::ChangeNameFreeClicked>(self));
  if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current()) {
    battle->OnJoinedBattle.AddListener(Bind<&C_Topbar::OnJoinedBattle>(this));
    // Remembered so that OnComponentDestroy removes the listener just when this bar has added it.
    listensToBattle_ = true;
  }
  ListenToDownloads(true);
  if (EnergyFeatureOn()) {
    GetEnergy(false);
  } else if (myEnergy) {
    myEnergy->SetActive(false);
  }
  // No titled screen yet: the account block shows.
  if (CloseBtn) CloseBtn->GetGameObject()->SetActive(false);
  if (ProfileObj) ProfileObj->SetActive(true);
  if (LayerNameTxt) LayerNameTxt->SetText(Str(""));
  RefreshOffline();
}

void C_Topbar::OnComponentDestroy() {
  for (const Ref<Button>& b : {CloseBtn, ProfileBtn, EnergyButton, LeaderboardButton, LeaderBoardNewButton,
                               ChangeNameFreeButton, DownloadManagerButton})
    if (b) b->onClick.RemoveAllListeners();
  ListenToDownloads(false);
  if (listensToBattle_) {
    if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
      battle->OnJoinedBattle.RemoveListener(Bind<&C_Topbar::OnJoinedBattle>(this));
    listensToBattle_ = false;
  }
  // A claim still waiting is struck from the shared record, which outlives this bar. Otherwise a
  // later bar would find the account in flight and LevelUpReward would send nothing for it.
  if (!myClaim_.empty()) ClaimRecords().inFlight.erase(myClaim_);
  myClaim_.clear();
  // The step callbacks of these two tweens hold the image or the canvas group and do not look at
  // the bar, so killing them here is what keeps them from running on after it.
  expTween_.Kill();
  alphaTween_.Kill();
  levelDelay_.Kill();
  closeCamera_.Kill();
  offlineRefresh_.Kill();
  mapRefresh_.Kill();
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_Topbar::OnJoinedBattle(bool) {
  if (SocketO) SocketO->HideThis->Publish();
}

void C_Topbar::HideLayerT() {
  SocketO->HideLayerName->Publish();
  SocketO->HideLoading->Publish();
  if (alphaView) alphaView->SetAlpha(1);
  // Killing the earlier delay first makes several quick closes end in a single camera move, 0.1
  // seconds after the last of them.
  closeCamera_.Kill();
  std::weak_ptr<C_Topbar> bar = SelfRef(this).Shared();
  closeCamera_ = Tween::DelayedCall(GetGameObject(), 0.1f, [bar] {
    if (auto b = bar.lock(); b && !b->IsDestroyed()) b->AfterCloseMoveCamera();
  });
}

// Only a bar placed in the stack's canvas moves the camera (its group is the bar's own object here,
// one level above the background panel).
void C_Topbar::AfterCloseMoveCamera() {
  // A profile or backpack layer that is still open, as counted in OnLayerCreate, keeps the camera
  // where it is.
  if (!alphaView || cameraHolders_ > 0) return;
  if (alphaView->GetTransform()->Parent()) MoveCharacterCamera();
}

void C_Topbar::MoveCharacterCamera() {
  // The scan over the cameras runs just when the kept one is missing or destroyed. Without a
  // camera of that name nothing is published and nothing moves.
  if (!CurentCam || CurentCam->IsDestroyed()) {
    CurentCam = nullptr;
    for (const Ref<Camera>& cam : Camera::AllCameras()) {
      if (cam && cam->GetGameObject()->Name() == kCharacterCameraName) {
        CurentCam = cam;
        break;
      }
    }
  }
  if (!CurentCam) return;
  SocketO->MoveUI_Control->Publish(false);
  Ref<GameObject> g = CurentCam->GetGameObject();
  // A move still running on this object is ended first, so that two tweens do not both write its
  // z.
  Tween::Kill(g);
  Tween::MoveLocalZ(g, kCharacterCameraZ, kCharacterCameraSeconds);
}

// Covers the first second after a level load, 1.0 included. Handlers that ask this drop the press;
// the close button does not ask.
bool C_Topbar::TooEarly() { return Time::TimeSinceLevelLoad() <= 1.0f; }

// ---- titles --------------------------------------------------------------------------------

void C_Topbar::AddTitle(const std::string& layer, Str title) {
  // Moved to the top without passing through an empty stack: that would run the queue of
  // level-up popups waiting for the titled screens to close.
  auto it = std::find_if(Layers.begin(), Layers.end(), [&](const auto& e) { return e.first == layer; });
  // A layer has at most one title. With A and B listed, adding A again gives B, A, and the new
  // title of A is the one shown.
  if (it != Layers.end()) Layers.erase(it);
  Layers.emplace_back(layer, std::move(title));
  Redisplay();
}

void C_Topbar::RemoveTitle(const std::string& layer) {
  auto it = std::find_if(Layers.begin(), Layers.end(), [&](const auto& e) { return e.first == layer; });
  if (it != Layers.end()) Layers.erase(it);
  // Runs even when the name was not listed. Closing a layer from kUntitled that added no title,
  // while no other title is open, therefore also runs the queue of waiting popups.
  Redisplay();
}

void C_Topbar::Redisplay() {
  const bool titled = !Layers.empty();
  if (CloseBtn) CloseBtn->GetGameObject()->SetActive(titled);
  if (ProfileObj) ProfileObj->SetActive(!titled);
  if (LayerNameTxt) LayerNameTxt->SetText(titled ? Layers.back().second : Str(""));
  // Level-up popups wait while a titled screen is open.
  if (!titled) TimeManager::RunExecuteOnMainThread();
}

// Only the text changes: the titles stay as they are, so the close and profile buttons keep
// following the titled layers, and the next title change writes over this one.
void C_Topbar::SetLayerName(Str title) {
  if (LayerNameTxt) LayerNameTxt->SetText(std::move(title));
}

namespace {
bool HoldsCharacterCamera(const std::string& layer) { return layer == "E_LProfile" || layer == "E_LBackpack"; }
}  // namespace

void C_Topbar::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  // A re-creation does not count again: OnLayerDestroy takes off one for the layer, and a second
  // count would keep the camera held after it had closed.
  if (HoldsCharacterCamera(NameOf(layer))) ++cameraHolders_;
  OnLayerReCreate(layer);
}

void C_Topbar::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  const std::string name = NameOf(layer);
  for (const Titled& t : kTitled) {
    if (name != t.layer) continue;
    Str title = t.ownTitleFirst ? layer->GetLayerName() : Str("");
    if (title.IsNullOrEmpty()) title = t.title();
    AddTitle(name, title);
    if (t.opaque && canvasGroup) canvasGroup->SetAlpha(1);
    break;
  }
  // The offer popup leaves worldMapParent as it stands; other layers, titled or not, switch it on.
  if (name == "E_LPopupOffer") return;
  if (worldMapParent) worldMapParent->SetActive(true);
  // The energy widget moves along with the world map; OnLayerDestroy puts it back under the main
  // menu's parent.
  if (IsWorldMap(name)) MoveUnder(myEnergy, worldMapParent);
}

void C_Topbar::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  const std::string name = NameOf(layer);
  // Kept at zero or above, so that the end of a layer whose creation this bar did not hear of does
  // not cancel the count of the next one.
  if (HoldsCharacterCamera(name)) cameraHolders_ = std::max(0, cameraHolders_ - 1);
  const bool listed = std::any_of(std::begin(kUntitled), std::end(kUntitled), [&](const char* n) { return name == n; });
  if (listed) {
    RemoveTitle(name);
    // A shop closed after the starter pack ran out: the server hears it was shown once more.
    if ((name == "E_LShopCash" || name == "E_LShopCash_New") && Config::IsStarterPackExpired) {
      // Cleared before the call: a notice that fails is logged and not sent again the next time
      // the shop closes.
      Config::IsStarterPackExpired = false;
      try {
        SocketI->UpdateEventLastShow->Call(New<RQ::UpdateEventLastShowRequestData>(1, 0, 1));
      } catch (const std::exception& e) {
        Debug::LogError(std::string("The top bar's event notice failed: ") + e.what());
      }
    }
  } else if (name == "E_LPopupReward") {
    // Closing one reward popup opens the next, so the packs of a subscription answer are shown one
    // after another until DetailRewards is empty.
    ShowNextSubscriptionPack();
  } else if (name == "E_LCreateNameRegion") {
    ShowAccountHUD();
  } else if (name == "E_LTutorial") {
    // The tutorial may have ended: the name change and the region wait for its end.
    try {
      // Taken just when it carries data. After a failed query the name button and the region are
      // still refreshed below, from the account held before.
      if (AccountAnswer answer = SocketI->GetAccount->Call(); answer && answer->Data) AccountInfo = answer->Data;
    } catch (const std::exception& e) {
      Debug::LogError(std::string("The top bar's account query failed: ") + e.what());
    }
    ShowNameChangeAndRegion();
  }
  if (IsWorldMap(name)) {
    MoveUnder(myEnergy, mainmenuParent);
    // The next frame: the map's layer is gone from the stack by then.
    mapRefresh_.Kill();
    std::weak_ptr<C_Topbar> bar = SelfRef(this).Shared();
    mapRefresh_ = Tween::DelayedCall(GetGameObject(), 0, [bar] {
      if (auto b = bar.lock(); b && !b->IsDestroyed()) b->RefreshOffline();
    });
  }
  if (CampaignOrShopOnTop() && worldMapParent) worldMapParent->SetActive(true);
}

void C_Topbar::OnLastLayerChange(Str name) {
  const std::string top = name.ValueOr("");
  if (IsWorldMap(top)) {
    // Comes first because the next step reads its result: the leaderboard button stays hidden
    // while the offline mark, just updated, is visible on the map.
    RefreshOffline();
    Show(LeaderboardButton, !(myOfflineMode && myOfflineMode->ActiveInHierarchy() && OfflineButton &&
                              OfflineButton->GetGameObject()->ActiveInHierarchy()));
  } else {
    Show(LeaderboardButton, false);
  }
  if (!myEnergy || !EnergyFeatureOn()) return;
  // While a leaderboard is open the widget keeps its state; the arsenal hides it wherever it
  // stands in the stack.
  if (LayerOpen("E_LLeaderBoard")) return;
  // The arsenal is looked up in the whole stack, the others by the top name alone: a popup over
  // the arsenal leaves the widget hidden, while one over the cash shop brings it back.
  bool hide = LayerOpen("E_LArsenal") ||
              std::any_of(std::begin(kNoEnergy), std::end(kNoEnergy), [&](const char* n) { return top == n; });
  myEnergy->SetActive(!hide);
}

// A stack query that throws counts as "not open", so callers get false and need no handling of
// their own.
bool C_Topbar::LayerOpen(const char* layer) {
  try {
    return static_cast<bool>(AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named(layer)));
  } catch (...) {
    return false;
  }
}

bool C_Topbar::WorldMapOpen() { return LayerOpen("E_LCampaign") || LayerOpen("E_LCampaignRank"); }

void C_Topbar::MoveUnder(const Ref<GameObject>& widget, const Ref<GameObject>& parent) {
  // A widget already under that parent is left alone, so repeated refreshes do not touch the
  // hierarchy.
  if (widget && parent && widget->GetTransform()->Parent() != parent->GetTransform())
    widget->GetTransform()->SetParent(parent->GetTransform(), false);
}

// These layers have titles, yet the reward code treats them like an empty title stack and shows
// level-up popups over them. A failed query gives false, which makes a reward wait rather than
// appear over an unknown screen.
bool C_Topbar::CampaignOrShopOnTop() {
  try {
    const std::string top = NameOf(AskStack<StackQuery::GetCurrentLayer>(*this)->Call());
    return top == "E_LCampaign" || top == "E_LCampaignRank" || top == "E_LShopCash" || top == "E_LShopCash_New";
  } catch (...) {
    return false;
  }
}

// ---- the account block -------------------------------------------------------------------

void C_Topbar::LoadAccount() {
  // On the main loop, as the menu's other account queries: the answer writes the player data
  // that the screens read each frame.
  AccountAnswer answer;
  try {
    answer = SocketI->GetAccount->Call();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The top bar's account query failed: ") + e.what());
    return;
  }
  OnAccountLoaded(answer);
}

void C_Topbar::OnAccountLoaded(const AccountAnswer& answer) {
  if (!answer || !answer->Data) return;
  AccountInfo = answer->Data;
  // Lets the redraw below ask for a missing region again; later redraws of the same account find
  // the flag set.
  regionAsked_ = false;
  ShowAccountHUD();
  StartBackgroundDownload();
}

// Each kind of network goes with its own setting: on a local network the wifi choice counts, on
// carrier data the cellular one. Without a network neither pair matches and nothing is started.
void C_Topbar::StartBackgroundDownload() {
  Ref<DownloadManager> downloads = DownloadManager::Instance();
  if (!downloads) return;
  const NetworkReachability network = Network::InternetReachability();
  if ((network == NetworkReachability::ViaLocalNetwork && Config::GetWifiDownload()) ||
      (network == NetworkReachability::ViaCarrierData && Config::GetCellularDownload()))
    downloads->DownloadAllBundle();
}

void C_Topbar::OnAccountDataChange(AccountAnswer answer) {
  // The answer travels inside the job. AccountInfo changes when Main::Account runs, not on the
  // thread that brought the notice.
  auto job = std::make_shared<Main>(Main{SelfRef(this).Shared(), std::move(answer), nullptr});
  TimeManager::ExecuteOnMainThread(Bind<&Main::Account>(job));
}

// Redraws the block from AccountInfo, with each widget optional. It does more than draw:
// ShowLevelExp can end in a level-up claim, the name and region step may query the region, and the
// last step may claim subscription rewards.
void C_Topbar::ShowAccountHUD() {
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  const Ref<CM::AccountInfo>& info = AccountInfo->AccountInfo;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // A linked account shows its social-network picture once the network brings it.
  if (AvatarImg && assets) {
    if (!info->FacebookID.IsNullOrEmpty())
      assets->GetSpriteAvatarByFacebookId(AvatarImg, info->FacebookID, false);
    else if (info->AvatartId >= 0)
      AvatarImg->sprite = PictureOf(assets->GetSpriteAvatarById(info->AvatartId, true));
  }
  if (BorderImg) {
    // Border id 0 stands for no border: the image is switched off and keeps its former sprite
    // unseen.
    BorderImg->SetEnabled(info->BorderId != 0);
    if (info->BorderId != 0 && assets) BorderImg->sprite = PictureOf(assets->GetSpriteAvatarById(info->BorderId, true));
  }
  if (DisplayNameTxt) DisplayNameTxt->SetText(info->NickName.ValueOr(""));
  ShowLevelExp(0);
  ShowNameChangeAndRegion();
  GetSubscription();
}

void C_Topbar::ShowNameChangeAndRegion() {
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  const Ref<CM::AccountInfo>& info = AccountInfo->AccountInfo;
  if (ChangeNameFreeButton) {
    // The free change is open while the first number of the list is above 0; a missing or empty
    // list counts as none. The button also waits for the end of the tutorial.
    const bool free = info->UpdateNameRegion && !info->UpdateNameRegion->empty() && info->UpdateNameRegion->front() > 0;
    ChangeNameFreeButton->GetGameObject()->SetActive(free && ConfigDataHelper::IsMaxTutorialStep());
  }
  auto flag = [this](const Str& region) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    if (RegionImg && assets) RegionImg->sprite = PictureOf(assets->GetSpriteFlagByName(region.ValueOr("")));
  };
  if (!info->Region.IsNullOrEmpty()) return flag(info->Region);
  if (!ConfigDataHelper::IsMaxTutorialStep() || ConfigDataHelper::NoInternet() || regionAsked_) return;
  // Set before the call, so that neither a failed query nor a redraw during it asks a second time.
  regionAsked_ = true;
  SocketI_UIManager::RecordAnswer<RS::UpdateCountryResponseData> answer;
  try {
    answer = SocketI->UpdateRegion->Call();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The top bar's region query failed: ") + e.what());
    return;
  }
  if (!IsDestroyed() && answer && answer->Data) flag(answer->Data->Name);
}

// ---- subscription rewards ----------------------------------------------------------------

void C_Topbar::GetSubscription() {
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  const auto& packs = AccountInfo->AccountInfo->SubAmount;
  if (!packs || packs->Empty()) return;
  // One status not yet received, in a single pack, is enough to send the request, which then
  // carries the whole map, received packs included. Null packs and null statuses count as nothing
  // to claim.
  bool unclaimed = false;
  for (const auto& pack : *packs)
    if (pack.Value)
      for (const Ref<CM::SubscriptionStatus>& status : *pack.Value) unclaimed = unclaimed || (status && !status->Get);
  if (!unclaimed) return;
  SocketI_UIManager::RecordAnswer<RS::GetSubscriptionResponseData> answer;
  try {
    answer = SocketI->GetSubscription->Call(New<RQ::GetSubscriptionRequestData>(packs, BestRocketLauncher()));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The subscription claim failed: ") + e.what());
    return;
  }
  // The bar can have been destroyed while the call ran, so that is tested before the answer is
  // stored.
  if (IsDestroyed() || !answer || !answer->Data || !answer->Data->DetailRewards || answer->Data->DetailRewards->Empty())
    return;
  DetailRewards = answer->Data->DetailRewards;
  ShowNextSubscriptionPack();
}

void C_Topbar::ShowNextSubscriptionPack() {
  if (!DetailRewards || DetailRewards->Empty()) return;
  // Copied out of the map, because the popup's note still needs the key after Remove has dropped
  // its entry.
  const Str key = DetailRewards->Keys().front();
  // The popup gets copies of the reward items, so a change made to them there does not reach the
  // records of the answer. Null items are passed on as null.
  auto rewards = NewList<Ref<CM::RewardItem>>();
  if (const List<Ref<CM::RewardItem>>* pack = DetailRewards->Find(key); pack && *pack)
    for (const Ref<CM::RewardItem>& item : **pack) rewards->push_back(item ? New<CM::RewardItem>(*item) : item);
  DetailRewards->Remove(key);
  SocketO->ShowPopupRewardWithContentAndNote->Publish(rewards, Str(""), false,
                                                      PopupContent::noti_popup_reward_vip(key));
}

// The order of the configured list is the ranking, and it is walked from the end. With launchers
// 5, 9, 12 and the weapons 5 and 9 owned, 12 fails and 9 is returned. A missing list, no weapons,
// no match or a failed lookup gives 0.
int32_t C_Topbar::BestRocketLauncher() const {
  try {
    List<int32_t> launchers = ConfigDataHelper::GetRocketLaunchers();
    if (!launchers || !AccountInfo || !AccountInfo->WeaponInfos) return 0;
    for (auto it = launchers->rbegin(); it != launchers->rend(); ++it)
      for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
        if (w && w->WeaponID == *it) return *it;
  } catch (const std::exception&) {
  }
  return 0;
}

// The experience display: the level, the bar's target and, from where the bar stood, its
// animation; then the level check.
void C_Topbar::ShowLevelExp(float wait) {
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  const Ref<CM::AccountInfo>& info = AccountInfo->AccountInfo;
  const int32_t level = info->Level;
  if (LevelTxt) LevelTxt->SetText(Str(Number(level)));
  // The row of the next level holds the target of the present one. At level 7 the account's
  // experience is shown against the Exp of row 8; when there is no row 8, level 7 is the highest.
  levelUpRewardInSD = ConfigDataHelper::GetLevelUpRewardByLevel(level + 1);
  if (!levelUpRewardInSD) {
    // The highest level: a full bar and the last row's experience on both sides.
    levelUpRewardInSD = ConfigDataHelper::GetLevelUpRewardByLevel(level);
    if (levelUpRewardInSD) {
      expTween_.Kill();
      if (ExpImg) ExpImg->SetFillAmount(1);
      if (Exp2Img) Exp2Img->SetFillAmount(1);
      const std::string need = Number(levelUpRewardInSD->Exp);
      if (ExpTxt) ExpTxt->SetText(Str(need + "/" + need));
      if (Exp2Txt) Exp2Txt->SetText(Str(need + "/" + need));
    }
    // Returns without the level check: with no next level there is nothing to claim.
    currentRate = 0;
    return;
  }
  const int32_t need = levelUpRewardInSD->Exp;
  // A target of 0 or less would make the division meaningless, so it counts as a full bar.
  float rate = need > 0 ? static_cast<float>(info->Exp) / static_cast<float>(need) : 1.0f;
  const std::string shown = Number(info->Exp) + "/" + Number(need);
  if (ExpTxt) ExpTxt->SetText(Str(shown));
  if (Exp2Txt) Exp2Txt->SetText(Str(shown));
  // The text above keeps the real numbers and just the fill is limited: 650 of 500 reads "650/500"
  // over a full bar.
  rate = std::clamp(rate, 0.0f, 1.0f);
  // A rate below the last one starts again from empty instead of running backwards. From 0.9 to
  // 0.2, currentRate becomes 0 and the bar then grows from 0 to 0.2.
  if (rate < currentRate) currentRate = 0;
  const float from = std::max(currentRate, 0.0f);
  // ExpImg starts at the old rate and is the one animated; Exp2Img shows the new rate at once.
  if (ExpImg) ExpImg->SetFillAmount(from);
  if (Exp2Img) Exp2Img->SetFillAmount(rate);
  // A first draw, with currentRate at -1, jumps straight to a rate such as 0.4. A first rate of 1
  // is animated, so that EndOfAnimation can release the waiting popups. A redraw at an unchanged
  // rate does not animate.
  const bool animate = (rate == 1.0f || currentRate != -1.0f) && currentRate != rate;
  expTween_.Kill();
  // A run still waiting in the delay would otherwise start later with its older rates and move the
  // bar away from this one.
  levelDelay_.Kill();
  if (animate) {
    std::weak_ptr<C_Topbar> bar = SelfRef(this).Shared();
    Ref<Image> fill = ExpImg;
    auto run = [bar, fill, from, rate] {
      auto b = bar.lock();
      if (!b || b->IsDestroyed()) return;
      // Without an image the tween runs on the bar's own object, so EndOfAnimation and its level
      // check still come after 0.75 seconds.
      b->expTween_ =
          Tween::Value(fill ? fill->GetGameObject() : b->GetGameObject(), from, rate, 0.75f, [fill](float v) {
            if (fill) fill->SetFillAmount(v);
          }).OnComplete([bar, rate] {
            if (auto done = bar.lock(); done && !done->IsDestroyed()) done->EndOfAnimation(rate);
          });
    };
    if (wait > 0) {
      levelDelay_ = Tween::DelayedCall(GetGameObject(), wait, run);
    } else {
      run();
    }
  } else {
    if (ExpImg) ExpImg->SetFillAmount(rate);
    // Without an animation there is no EndOfAnimation to make this check, so it is made here.
    OnCheckLevelUp();
  }
  // Stored while the animation may still be running: a redraw in the meantime starts from this
  // target and not from the fill of the moment.
  currentRate = rate;
}

void C_Topbar::EndOfAnimation(float rate) {
  if (levelUpAnimator) levelUpAnimator->SetEnabled(true);
  // A full bar releases the popups that wait in the queue. With a titled screen open, other than
  // the campaign or the cash shop, they stay there until Redisplay finds no title left.
  if (rate == 1.0f && (Layers.empty() || CampaignOrShopOnTop())) TimeManager::RunExecuteOnMainThread();
  if (ExpImg) ExpImg->SetFillAmount(rate);
  OnCheckLevelUp();
}

void C_Topbar::OnCheckLevelUp() {
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  try {
    // Held by value, because LevelUpReward below can replace AccountInfo before this method
    // returns.
    const Ref<CM::AccountInfo> info = AccountInfo->AccountInfo;
    OldLevel = info->Level;
    levelUpRewardInSD = ConfigDataHelper::GetLevelUpRewardByLevel(info->Level + 1);
    if (!levelUpRewardInSD) return;
    // Reaching the target is enough: 500 experience against a row asking 500 is a level-up.
    if (info->Exp >= levelUpRewardInSD->Exp) {
      // While the player data carries a level notice this check makes no claim; OnComponentCreate
      // claims for a notice it finds.
      if (!(Config::PlayerData && Config::PlayerData->LevelNtf)) LevelUpReward();
      if (!Config::IsPlayed) Config::IsPlayed = true;
    }
    if (!IsDestroyed() && !ConfigDataHelper::IsMaxTutorialStep()) PromptTutorial();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("OnCheckLevelUp_error ") + e.what());
  }
}

void C_Topbar::PromptTutorial() {
  if (!SocketO || ConfigDataHelper::NotUseTutorial() || ConfigDataHelper::IsMaxTutorialStep()) return;
  // Without the chest tutorial, the main tutorial is shown until the upgrade steps are complete.
  // With it, the main one is not prompted here, and the chest tutorial shows just when the data
  // manager says it is due.
  if (ConfigDataHelper::NotUseChestTutorial()) {
    if (!ConfigDataHelper::IsMaxUpgradeAllTutorialStep()) SocketO->ShowTutorial->Publish();
  } else if (C_DataManager::IsBattleChestTut()) {
    SocketO->ShowTutorialChest->Publish();
  }
}

// ---- the level-up claim ------------------------------------------------------------------

std::string C_Topbar::ClaimKey() const {
  // Before an account is loaded the id in Config stands in. An account without an id falls back
  // the same way, so the key can change during a claim, which is why the answer uses the stored
  // myClaim_.
  if (AccountInfo && AccountInfo->AccountInfo && !AccountInfo->AccountInfo->AccountID.IsNullOrEmpty())
    return AccountInfo->AccountInfo->AccountID.ValueOr("");
  return Config::AccountID.ValueOr("");
}

// A claim is for the next level: at level 4 this gives 5. With neither an account nor player data
// it is 0, and then an earlier record for the same key is enough to stop the claim.
int32_t C_Topbar::ClaimLevel() const {
  if (AccountInfo && AccountInfo->AccountInfo) return AccountInfo->AccountInfo->Level + 1;
  return Config::PlayerData ? Config::PlayerData->AccountLevel + 1 : 0;
}

bool C_Topbar::ClaimInFlight() const { return ClaimRecords().inFlight.count(ClaimKey()) > 0; }

void C_Topbar::LevelUpReward() {
  if (!SocketO || !SocketI || IsDestroyed()) return;
  Claims& claims = ClaimRecords();
  const std::string key = ClaimKey();
  // Five triggers may ask for the same reward: one claim is sent and one reward shown.
  if (claims.inFlight.count(key) || awaitingReconnect_) return;
  auto claimed = claims.claimedLevel.find(key);
  // If level 5 was claimed and the account still reads level 4, ClaimLevel is 5 and the request
  // ends here. Once the account reads 5, ClaimLevel is 6 and a new claim may go out.
  if (claimed != claims.claimedLevel.end() && claimed->second >= ClaimLevel()) return;
  claims.inFlight.insert(key);
  // Kept so that the answer, a failure and the bar's end strike out the very entry made here, even
  // if the account has been replaced meanwhile.
  myClaim_ = key;
  SocketO->ShowLoading->Publish();
  // The claim writes the account (level, experience, currencies): asked on the main loop, as the
  // menu's other account writes. The guard above still holds while it runs, so a level notice
  // raised from inside the claim asks for nothing more.
  LevelUpAnswer answer;
  try {
    answer = SocketI->LevelUpReward->Call();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The level-up claim failed: ") + e.what());
    if (!IsDestroyed()) OnLevelUpFailed();
    return;
  }
  // For a destroyed bar the answer is dropped; OnComponentDestroy has already struck out the
  // entry.
  if (!IsDestroyed()) OnLevelUpAnswer(answer);
}

void C_Topbar::OnLevelUpAnswer(const LevelUpAnswer& answer) {
  if (!answer || !answer->Data) return OnLevelUpFailed();
  ClaimRecords().inFlight.erase(myClaim_);
  // The level the answer reached is the one claimed. The account may already have moved to it
  // while the claim ran, and then the next level is not claimed yet: only an answer that names
  // no level marks the level this claim was for.
  int32_t& claimed = ClaimRecords().claimedLevel[myClaim_];
  // For a claim made at level 4 whose answer names 5, the record becomes 5, even if the account
  // already reads 5 and ClaimLevel would say 6. The maximum keeps a late, lower answer from
  // reopening a level.
  claimed = std::max(claimed, answer->Data->NewLevel > 0 ? answer->Data->NewLevel : ClaimLevel());
  // Emptied after both records above have used it as their key.
  myClaim_.clear();
  SocketO->HideLoading->Publish();
  if (Config::PlayerData) Config::PlayerData->LevelNtf = false;
  auto job = std::make_shared<Main>(Main{SelfRef(this).Shared(), nullptr, nullptr});
  if (Layers.empty() || CampaignOrShopOnTop()) {
    ShowLevelUpReward(answer);
  } else {
    // Shown when the titled screens are closed.
    struct Deferred {
      std::shared_ptr<Main> main;
      LevelUpAnswer answer;
      void Run() { main->Reward(answer); }
    };
    // The job holds the answer itself but the bar weakly, so a reward still queued when the bar
    // ends is dropped.
    auto deferred = std::make_shared<Deferred>(Deferred{job, answer});
    // Waits in the queue that Redisplay and EndOfAnimation run with RunExecuteOnMainThread.
    TimeManager::AddExecuteOnMainThread(Bind<&Deferred::Run>(deferred));
  }
}

void C_Topbar::OnLevelUpFailed() {
  // Has to go before the retry at the end, since LevelUpReward refuses to send while the account
  // is listed as in flight.
  ClaimRecords().inFlight.erase(myClaim_);
  myClaim_.clear();
  SocketO->HideLoading->Publish();
  if (ConfigDataHelper::NoInternet()) {
    // Stops the other triggers from claiming while the reconnect popup is open. Both of the
    // popup's actions get the same retry, so whichever one runs lifts this block and claims again.
    awaitingReconnect_ = true;
    Delegate<void()> retry = Bind<&C_Topbar::RetryLevelUpReward>(SelfRef(this));
    SocketO->ShowPopupOkWithAction->Publish(InGameContent::Reconnect(), retry, retry);
    return;
  }
  // Failures with a network use up the allowance, failures without one do not. With 3 left, a
  // failure makes it 2 and sends again; with 1 left it becomes 0 and the sending stops.
  --reSendLevelUpReward;
  if (reSendLevelUpReward > 0) LevelUpReward();
}

void C_Topbar::RetryLevelUpReward() {
  awaitingReconnect_ = false;
  LevelUpReward();
}

void C_Topbar::ShowLevelUpReward(const LevelUpAnswer& answer) {
  if (!answer || !answer->Data) return;
  // Without rewards there is no popup, but the account is still reloaded below, so the level and
  // the bar follow the claim.
  if (answer->Data->QuantityReward && !answer->Data->QuantityReward->empty()) {
    SocketO->ShowPopupLevelUp->Publish(answer->Data->QuantityReward, answer->Data->NewLevel);
    SocketO->HideLoading->Publish();
  }
  AccountAnswer account;
  try {
    account = SocketI->GetAccount->Call();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The top bar's account query failed: ") + e.what());
    return;
  }
  AfterLevelUpAccount(account);
}

void C_Topbar::AfterLevelUpAccount(const AccountAnswer& account) {
  if (!account || !account->Data) return;
  AccountInfo = account->Data;
  if (Config::PlayerData) Config::PlayerData->InitLevel(AccountInfo);
  // The next main-mode fight starts from the stage of the current score, at the new level.
  if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current(); battle && Config::PlayerData)
    battle->SetMyStageFightConfig(
        ConfigDataHelper::GetShoreHoldConfigByScore(Config::PlayerData->CurrentShoreHoldScore), -1,
        Korvane::ConfigData::Enums::ModeType::DeathMatchPVE);
  // The bar waits two seconds before it moves. The level check at the end of the display runs
  // again on the new account, so experience that already covers a further level leads to another
  // claim.
  ShowLevelExp(2);
}

void C_Topbar::OnExpChanged(int32_t) {
  // The number that comes with the notice is not used. It is just a signal to try a claim, which
  // the guards in LevelUpReward may still refuse.
  auto job = std::make_shared<Main>(Main{SelfRef(this).Shared(), nullptr, nullptr});
  TimeManager::ExecuteOnMainThread(Bind<&Main::Claim>(job));
}

// ---- energy ------------------------------------------------------------------------------

int32_t C_Topbar::EnergyCap() {
  return static_cast<int32_t>(
      ::EnergyCap(ConfigDataHelper::GetEnergyConfig(), Config::PlayerData ? Config::PlayerData->MoreEnery : 0));
}

void C_Topbar::GetEnergy(bool force) {
  // The answer comes back as the data layer's energy notice. Asked on the main loop: from a worker
  // the notice took the main loop's queue while the data layer's lock was held, the reverse of
  // the main loop's own order.
  // The answer's notice may start a count-down whose end asks again: that asks after this one.
  if (energyAsking_) return;
  energyAsking_ = true;
  try {
    SocketI->GetEnergy->Call(force);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The top bar's energy query failed: ") + e.what());
  }
  // Reached after a caught failure too; a flag left set would make later energy queries return at
  // once.
  energyAsking_ = false;
}

void C_Topbar::RefreshEnergy() { energyRefresh_.Ask(*this, Bind<&C_Topbar::AskEnergy>(this)); }

void C_Topbar::OnEnergyChanged(EnergyRecord record) {
  auto job = std::make_shared<Main>(Main{SelfRef(this).Shared(), nullptr, std::move(record)});
  // On the main loop the notice comes from inside the data layer's lock: shown at once, without
  // taking the main loop's queue under that lock (the queue's drain takes them the other way).
  if (MainThread::IsMainThread()) return job->Energy();
  TimeManager::ExecuteOnMainThread(Bind<&Main::Energy>(job));
}

void C_Topbar::ShowEnergy(const EnergyRecord& record) {
  Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
  if (!record || !config) return;
  const int32_t cap = EnergyCap();
  const bool unlimited = Config::PlayerData && Config::PlayerData->IsUnlimitEnery;
  if (unlimited) {
    if (energyHave) energyHave->SetText(Str(Number(cap) + "/" + Number(cap)));
    return;
  }
  // Written into the record that came with the notice, not into a copy, so others holding it see
  // the capped amount. The reminder below counts from the capped amount as well.
  if (record->Amount > cap) record->Amount = cap;
  if (energyHave) energyHave->SetText(Str(Number(record->Amount) + "/" + Number(cap)));
  // The energy-full reminder, scheduled when the app goes to the background, counts from this
  // record (the manager keeps its own failures).
  if (Ref<Korvane::NotificationManager> notifications = Korvane::NotificationManager::Instance())
    notifications->ShowEnergyCountDown(record);
  if (!EnergyFeatureOn()) return;
  // The running count-down is stopped before another starts, so that two of them do not write to
  // the same label.
  if (!countDown_.IsNull()) StopCoroutine(countDown_);
  countDown_ = Coroutine();
  if (energyCountDown) energyCountDown->SetText(Str("00:00"));
  if (record->Amount < cap && energyCountDown) {
    // The next energy is due config->Time seconds after the last one: with 10:00:00 and a Time of
    // 300 that is 10:05:00. The end of the count-down calls RefreshEnergy, whose answer leads back
    // here. At the cap no count-down starts and the label stays at "00:00".
    DateTime next = record->LastTimeGetEnergy.AddSeconds(config->Time);
    Ref<CountdownText> label = New<UiTextCountdown>(energyCountDown);
    countDown_ =
        StartCoroutine(ConfigDataHelper::CountDownEnergy(next, label, Bind<&C_Topbar::RefreshEnergy>(SelfRef(this))));
  }
  ConfigDataHelper::OnCountDownChange.Publish(energyCountDown ? energyCountDown->GetText() : Str("00:00"));
}

// ---- the offline indicator and the download indicator ------------------------------------

void C_Topbar::RefreshOffline() {
  const bool offline = ConfigDataHelper::NoInternet();
  if (OfflineButton) {
    Show(OfflineButton, offline);
    // Asked after the button was switched, because an active button under an inactive parent is
    // still not visible. Just a visible offline button takes the leaderboard button's place.
    if (OfflineButton->GetGameObject()->ActiveInHierarchy()) Show(LeaderboardButton, false);
    MoveUnder(myOfflineMode, WorldMapOpen() ? worldMapParent : mainmenuParent);
  }
  Show(LeaderBoardNewButton, !offline);
  Show(DownloadManagerButton, !offline);
}

void C_Topbar::OnApplicationFocus(bool focused) {
  if (!focused || IsDestroyed()) return;
  // Another resume within the two seconds starts the wait anew, so the indicator is refreshed
  // once.
  offlineRefresh_.Kill();
  std::weak_ptr<C_Topbar> bar = SelfRef(this).Shared();
  // Two seconds, then the frame after: the platform reports the network late after a resume.
  offlineRefresh_ = Tween::DelayedCall(GetGameObject(), 2.0f, [bar] {
    auto b = bar.lock();
    if (!b || b->IsDestroyed()) return;
    // The second delay is stored in the same member as the first, so a Kill reaches whichever of
    // the two is waiting.
    b->offlineRefresh_ = Tween::DelayedCall(b->GetGameObject(), 0, [bar] {
      if (auto later = bar.lock(); later && !later->IsDestroyed()) later->RefreshOffline();
    });
  });
}

void C_Topbar::ListenToDownloads(bool listen) {
  // A repeated call with the same value ends here, so listeners are not added or removed twice.
  if (listen == listensToDownloads_) return;
  listensToDownloads_ = listen;
  if (Ref<DownloadManager> downloads = DownloadManager::Instance()) {
    if (listen) {
      try {
        // The present state is asked first: a download already under way would otherwise light the
        // mark no earlier than its next notice.
        if (DownloadManagerImg && downloads->SocketO_GetActiveDownload->Call()) DownloadManagerImg->SetEnabled(true);
      } catch (const std::exception&) {
      }
      downloads->ActiveDownload->AddListener(Bind<&C_Topbar::OnActiveDownload>(this));
      downloads->DownloadCompleted->AddListener(Bind<&C_Topbar::OnDownloadCompleted>(this));
    } else {
      downloads->ActiveDownload->RemoveListener(Bind<&C_Topbar::OnActiveDownload>(this));
      downloads->DownloadCompleted->RemoveListener(Bind<&C_Topbar::OnDownloadCompleted>(this));
    }
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return;
  const AssetsManager::Listener progress = Bind<&C_Topbar::OnPackageProgress>(this);
  for (size_t i = 0; i < std::size(kWatched); ++i) {
    const WatchedPackage& w = kWatched[i];
    if (listen) {
      // The asset manager takes no listener while the device is offline.
      switch (w.kind) {
        case Watched::Weapon:
          // The result is kept for each row, so that the removal later touches just the listeners
          // that were really taken.
          progressListened_[i] = assets->AddWeaponListener(w.id, progress);
          break;
        case Watched::Turret:
          progressListened_[i] = assets->AddTurretListener(w.id, progress);
          break;
        case Watched::Supporter:
          progressListened_[i] = assets->AddSupporterListener(w.id, progress);
          break;
      }
    } else if (progressListened_[i]) {
      assets->RemoveBundleListener(w.kind == Watched::Weapon ? AssetsManager::WeaponPackage(w.id) : w.package,
                                   progress);
      progressListened_[i] = false;
    }
  }
}

void C_Topbar::OnPackageProgress(float fraction) {
  // The mark follows whichever package reported last: lit at 0.99, dark at 1.
  if (DownloadManagerImg) DownloadManagerImg->SetEnabled(fraction < 1.0f);
}

void C_Topbar::OnActiveDownload(bool active) {
  if (DownloadManagerImg) DownloadManagerImg->SetEnabled(active);
}

void C_Topbar::OnDownloadCompleted(Ref<FileInfo> file) {
  if (IsDestroyed()) return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // With no file or no asset manager the loop is skipped, but the mark is still refreshed below.
  for (size_t i = 0; file && assets && i < std::size(kWatched); ++i) {
    const WatchedPackage& w = kWatched[i];
    if (!progressListened_[i] || file->bundleName != w.package) continue;
    assets->RemoveBundleListener(w.kind == Watched::Weapon ? AssetsManager::WeaponPackage(w.id) : w.package,
                                 Bind<&C_Topbar::OnPackageProgress>(this));
    progressListened_[i] = false;
  }
  Ref<DownloadManager> downloads = DownloadManager::Instance();
  if (!DownloadManagerImg || !downloads) return;
  try {
    // Asks again instead of simply switching the mark off, since other packages may still be
    // downloading.
    DownloadManagerImg->SetEnabled(downloads->SocketO_GetActiveDownload->Call());
  } catch (const std::exception&) {
    DownloadManagerImg->SetEnabled(false);
  }
}

// ---- visibility --------------------------------------------------------------------------

void C_Topbar::ShowTopBarAlpha(int32_t alpha) {
  if (!alphaView) return;
  alphaTween_.Kill();
  Ref<CanvasGroup> view = alphaView;
  if (alpha != 0) {
    // Any positive request is a fade to fully shown; alpha never leaves [0, 1].
    const float to = std::clamp(static_cast<float>(alpha), 0.0f, 1.0f);
    view->blocksRaycasts = true;
    alphaTween_ = Tween::Value(view->GetGameObject(), 0, to, 1.0f, [view](float v) { view->SetAlpha(v); });
  } else {
    // Presses are let through from the start of the fade, not from its end, so a bar that is
    // fading out no longer catches them.
    view->blocksRaycasts = false;
    alphaTween_ = Tween::Value(view->GetGameObject(), 1, 0, 0.5f, [view](float v) { view->SetAlpha(v); });
  }
}

void C_Topbar::SetAlphaTopbar(int32_t) {
  if (!alphaView) return;
  // The fade goes first, or its next step would write over the alpha set here. The number passed
  // in is ignored: the bar is fully shown at once.
  alphaTween_.Kill();
  alphaView->SetAlpha(1);
  alphaView->blocksRaycasts = true;
}

void C_Topbar::ViewWeapon(bool hide) {
  Ref<CanvasGroup> group = GetComponentInParent<CanvasGroup>();
  if (!group) return;
  // The argument means "hide": true makes the group invisible and lets presses through, false
  // undoes both.
  group->SetAlpha(hide ? 0 : 1);
  group->blocksRaycasts = !hide;
}

void C_Topbar::SetBackgroundColor(bool dark) {
  Ref<Image> image = BackgroundImg;
  if (!image && canvasGroup) image = canvasGroup->GetGameObject()->GetComponent<Image>();
  if (!image) return;
  // Black, or a grey of 53/255 (about 0.21); the opacity is 132/255 (about 0.52) in both cases.
  const float grey = dark ? 0.0f : 53.0f / 255.0f;
  image->color = Color(grey, grey, grey, 132.0f / 255.0f);
}

// ---- buttons -----------------------------------------------------------------------------

void C_Topbar::ProfileClicked() {
  if (TooEarly()) return;
  SocketO->ShowProfile->Publish();
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::MainProfile);
  MoveCharacterCamera();
}

void C_Topbar::ChangeNameFreeClicked() {
  if (TooEarly() || (Config::PlayerData && Config::PlayerData->IsTutorialMode())) return;
  SocketO->ShowUpdateNameAndRegion->Publish();
}

void C_Topbar::EnergyClicked() {
  if (TooEarly() || (Config::PlayerData && Config::PlayerData->IsTutorialMode())) return;
  SocketO->ShowEnergy->Publish();
}

void C_Topbar::DownloadManagerClicked() {
  if (TooEarly() || (Config::PlayerData && Config::PlayerData->IsTutorialMode())) return;
  SocketO->ShowDownloadManager->Publish();
}

void C_Topbar::LeaderboardClicked() {
  // Tested before the other conditions, so the network message appears even in the first second or
  // during the tutorial, when the press would otherwise be dropped.
  if (ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  if (TooEarly() || (Config::PlayerData && Config::PlayerData->IsTutorialMode())) return;
  SocketO->ShowLeaderBoard->Publish();
}

void E_Topbar::SocketLink() {
  // The members bear the names of their classes and hide them in this scope, so the types are
  // written with a leading `::`.
  C_Topbar = GetComponentInChildren<::C_Topbar>(true);
  C_Currency = GetComponentInChildren<::C_Currency>(true);
}
