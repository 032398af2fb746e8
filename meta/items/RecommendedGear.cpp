/*
 * Compares the gear a stage asks for with what the player has equipped and lists items as cells to
 * view, buy or equip. OnUpdateInfo settles the required ids and keeps them in last_, FetchAccount
 * gets the player's records, and OnUpdateInfoImmediate validates, builds the cells and sets the
 * pass flags behind the map panels' queries. Purchases and equips run as keyed calls through Send,
 * and CallEnded closes them. Change notices and the events answer run the fill again. The end of
 * the code attaches the component to the campaign layers and to its own popup.
 */
#include "meta/items/RecommendedGear.h"
#include "meta/preview/OwnedCall.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <tuple>
#include <utility>

#include "battle/flow/GameClient.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TimeManager.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/ShopItemInfo.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// These four macros are the parameters of the include that follows. The second block can define
// them anew only because the include leaves them undefined.
#define SHOREHOLD_UI_SET SocketI_RecommendedGear
#define SHOREHOLD_UI_ROWS "meta/items/SocketI_RecommendedGearRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#define SHOREHOLD_UI_BASE_REGISTRY nullptr
#include "ui/shell/MessageSetRegistry.inl"

// This set extends SocketO_Layer, so it also names that layer's registry as its parent, where the
// incoming set above has none.
#define SHOREHOLD_UI_SET SocketO_RecommendedGear
#define SHOREHOLD_UI_ROWS "meta/items/SocketO_RecommendedGearRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;

namespace recommended {
namespace {

namespace CM = Korvane::ConfigData::Models;
namespace RS = Korvane::API::SharedData::Models::ResponseData;
namespace RQ = Korvane::API::SharedData::Models::RequestData;
using Korvane::API::SharedData::Enums::ReturnCode;
using Korvane::ConfigData::Enums::AmmoType;
using Korvane::ConfigData::Enums::CurrencyId;
using Korvane::ConfigData::Enums::TurretState;
using Korvane::ConfigData::Enums::WeaponState;

// Returns a copy, so the validation can remove ids without touching the configuration's list. A
// null list becomes an empty one.
Ids IdsOf(const List<int32_t>& list) { return list ? Ids(list->begin(), list->end()) : Ids(); }

bool Holds(const Ids& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// Keeps the order of first appearance, which becomes the order of the cells.
void AddOnce(Ids& ids, int32_t id) {
  if (!Holds(ids, id)) ids.push_back(id);
}
// Removes every occurrence; an id that is absent changes nothing.
void Remove(Ids& ids, int32_t id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
// The position doubles as a rank in the checkers below: a later place in the list counts as better
// gear. -1 means the id is not in the list.
int32_t PositionOf(const Ids& ids, int32_t id) {
  auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? -1 : static_cast<int32_t>(it - ids.begin());
}

// The offer over its requirement array o (play time, mode, account level, days played): true when
// the offer price does not apply. Mode 1 asks for every condition, any other mode for one.
bool OfferDenied(const ArrayOf<int32_t>& o, int32_t timePlayed, int32_t level, int32_t days) {
  const size_t n = o.size();
  // An empty requirement array denies the offer.
  if (n == 0) return true;
  // Mode 1 needs all four values; the size tests stand before the reads they protect. For {60, 1,
  // 5, 3} the offer applies from play time 60, level 5 and 3 days on, and one value short denies
  // it.
  if (n >= 2 && o[1] == 1) return n < 3 || timePlayed < o[0] || n < 4 || level < o[2] || days < o[3];
  // In any other mode enough play time settles it alone, even when the array holds nothing else.
  if (timePlayed >= o[0]) return false;
  if (n < 3) return true;
  // A threshold of 0 means the condition is not in use; without the second test every player would
  // meet it. With {60, 0, 5, 0}, play time 30 and level 6 the offer applies through the level.
  if (level >= o[2] && o[2] > 0) return false;
  if (n < 4) return true;
  return !(days >= o[3] && o[3] >= 1);
}

// A null text becomes an empty string, so the result can be appended directly.
std::string Upper(const Str& text) { return InvariantCase::ToUpper(text).ValueOr(""); }

// Operation and item together name a call, for example "BuyWeapon/7": two different items can be
// in flight at once, the same one cannot be requested twice.
std::string Key(const std::string& operation, int32_t id) { return operation + "/" + std::to_string(id); }

Str TurretPackage(int32_t id) { return Str(std::string(AssetBundleName::FPTurret) + std::to_string(id)); }

// A purchase's refusals that have a dialog: the locked item, more cash, more gold.
void RefusedBy(SocketO_RecommendedGear& o, ReturnCode code) {
  // Any other refusal code shows no dialog here.
  if (code == ReturnCode::LockedItem) o.ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked);
  if (code == ReturnCode::NotEnoughCash) o.ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
  if (code == ReturnCode::NotEnoughGold) o.ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
}

// A change notice handled on the main loop, only while the popup exists.
struct RefreshJob {
  // A weak pointer, so a job still waiting in the queue does not keep a closed popup alive.
  std::weak_ptr<VMF_UIComponent> popup;
  void Run() {
    // Two tests are needed: the object may be gone, or still be held by someone although its
    // component has been destroyed.
    auto p = std::static_pointer_cast<C_LPopupRecommended>(popup.lock());
    if (p && !p->IsDestroyed()) p->RefreshShown();
  }
};

}  // namespace

// ---- life cycle -----------------------------------------------------------------------------

void C_LPopupRecommended::OnComponentCreate() {
  // The controls are optional: BuildPopup adds this component to a map layer without setting a
  // button, list or title, so each use tests for null.
  if (btn_Close)
    btn_Close->onClick.AddListener(UiCall<>::Bind<&C_LPopupRecommended::CancelButtonClicked>(SelfRef(this)));
  if (btn_Ok) btn_Ok->onClick.AddListener(UiCall<>::Bind<&C_LPopupRecommended::OKButtonClicked>(SelfRef(this)));
}

void C_LPopupRecommended::SocketLink() {
  // A notice reaches the popup only between this and SocketUnlink; a new notice needs a line in
  // both.
  SocketO->OnWeaponChanged->Register(Bind<&C_LPopupRecommended::OnWeaponChanged>(this));
  SocketO->OnTurretChanged->Register(Bind<&C_LPopupRecommended::OnTurretChanged>(this));
}

void C_LPopupRecommended::SocketUnlink() {
  if (SocketO->OnWeaponChanged) SocketO->OnWeaponChanged->UnRegister();
  if (SocketO->OnTurretChanged) SocketO->OnTurretChanged->UnRegister();
}

void C_LPopupRecommended::OnComponentDestroy() {
  if (btn_Close) btn_Close->onClick.RemoveAllListeners();
  if (btn_Ok) btn_Ok->onClick.RemoveAllListeners();
  // The cells' callbacks hold the popup.
  *contextItem = ItemScrollViewContext();
  // The sockets go last, after the button listeners and the cell callbacks that publish through
  // them have been removed.
  SocketI->Dispose();
  SocketO->Dispose();
}

// ---- the map panels' queries ----------------------------------------------------------------

bool C_LPopupRecommended::GetRecommendedEnable() { return !(passMachine && passTurret && passBzk && passAmmo); }

// Names the kinds that failed in the last fill, in capitals and separated by commas, such as two
// names joined by ", " when gun and turret both fall short. The text is empty when everything
// passed.
Str C_LPopupRecommended::GetRecommendedString() {
  std::string text;
  auto add = [&](Str kind) {
    if (!text.empty()) text += ", ";
    text += Upper(kind);
  };
  if (!passMachine) add(UITextContent::Gunrank());
  if (!passBzk) add(UITextContent::BazookaRank());
  if (!passAmmo) add(UITextContent::AmmoBzk());
  if (!passTurret) add(UITextContent::TurretRank());
  return Str(text);
}

// ---- updating -------------------------------------------------------------------------------

void C_LPopupRecommended::OnUpdateShoreHoldInfo(Stage stage, int32_t level, bool forcePlay) {
  // Both flags true: the list shows just the missing items, and an item that is already equipped
  // gets no cell.
  OnUpdateInfo(std::move(stage), level, forcePlay, true, true);
}

void C_LPopupRecommended::OnUpdateShoreHoldInfo2(Stage stage, int32_t level, bool forcePlay) {
  // Both flags false: the list shows the display set, in which an equipped item that meets a
  // requirement stands in for it.
  OnUpdateInfo(std::move(stage), level, forcePlay, false, false);
}

void C_LPopupRecommended::OnUpdateInfo(Stage stage, int32_t level, bool forcePlay, bool forceNull,
                                       bool requireValidate) {
  Ref<CM::FeatureConfig> feature = ConfigDataHelper::GetFeatureConfig();
  // With requirements switched off the method leaves the previous cells and pass flags as they
  // are. A missing feature configuration does not count as switched off.
  if (!stage || (feature && !feature->WeaponRequire)) return;
  // RefreshShown repeats the update from these two members, so they are set before anything else
  // happens.
  modeShoreHoldConfig = stage;
  index = level;
  Ids weapons = IdsOf(stage->WeaponRequires);
  Ids turrets = IdsOf(stage->TurretRequires);
  bool requireEqualWeapon = stage->FightConfig && stage->FightConfig->RequiredLowWeapon;
  if (weapons.empty()) {
    // A stage without its own weapon list takes its fight level's (and its turrets when it has none).
    // The fight levels come from the battle's client; without one in the scene the stage's lists stay.
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    Ref<CM::FightLevelConfig> fight = client ? client->GetFightLevelConfig(stage, level) : nullptr;
    if (fight) {
      // The fight level brings its own equality rule along with its weapons, replacing the
      // stage's. Turrets are taken over only if the stage named none; a stage with its own weapons
      // never gets here.
      weapons = IdsOf(fight->WeaponRequires);
      requireEqualWeapon = fight->RequiredLowWeapon;
      if (turrets.empty()) turrets = IdsOf(fight->TurretRequires);
    }
  }
  // Stored before FetchAccount, because the events call started there ends in CallEnded, which
  // fills the list again from last_.
  last_ = {weapons, turrets, forcePlay, forceNull, requireEqualWeapon, requireValidate};
  FetchAccount();
  // Fills at once with what is known so far instead of waiting for the events.
  OnUpdateInfoImmediate(weapons, turrets, forcePlay, forceNull, requireEqualWeapon, requireValidate);
}

void C_LPopupRecommended::FetchAccount() {
  // The data manager's cached records: once held, their later changes are seen by every fill.
  if (!isGetAccountDone) {
    // Set before the call and whatever the answer, so the query goes out once for this popup.
    // Without an answer AccountInfo stays as it was.
    isGetAccountDone = true;
    auto answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
    if (answer) AccountInfo = answer->Data;
  }
  // Offers only matter once the tutorial is over.
  if (!isGetProfileDone && ConfigDataHelper::IsMaxTutorialStep()) {
    // During the tutorial ProfileInfo stays unset, and the offer checks then leave the offer
    // prices in place.
    isGetProfileDone = true;
    auto answer = SocketI->GetProfile ? SocketI->GetProfile->Call() : nullptr;
    if (answer) ProfileInfo = answer->Data;
  }
  // The player's events are a server call: asked once on a worker, and the list filled again
  // when they have answered (or failed), with the live weapon events they leave.
  if (!isGetPlayerOfferDone && ConfigDataHelper::IsMaxTutorialStep() && !calls_.Has(Key("GetPlayerOffer", 0))) {
    // The worker holds the socket through this copy and does not reach into the popup from its own
    // thread.
    Ref<SocketI_RecommendedGear> in = SocketI;
    Send<RS::GetEventsResponseData>(
        "GetPlayerOffer", 0,
        [in]() -> Answer<RS::GetEventsResponseData> {
          return in->GetPlayerOffer ? in->GetPlayerOffer->Call() : nullptr;
        },
        &C_LPopupRecommended::OnGetPlayerOffer);
  }
}

void C_LPopupRecommended::OnUpdateInfoImmediate(const Ids& weapons, const Ids& turrets, bool forcePlay, bool forceNull,
                                                bool requireEqualWeapon, bool requireValidate) {
  // A new list for each fill rather than a cleared one, since the scroll view was handed the
  // previous list.
  ItemCellDtos = NewList<Ref<ItemCellDto>>();
  // A kind with no requirement passes, so the flags start true and only a missing item clears
  // them. passAmmo is set further down.
  passMachine = passBzk = passTurret = true;
  shownWeapons.clear();
  shownTurrets.clear();
  // Searches the popup's own copies. A weapon that is inactive and not owned is not among them and
  // gets no cell.
  auto weaponOf = [&](int32_t id) -> Ref<CM::Weapon> {
    for (const Ref<CM::Weapon>& w : *WeaponList())
      if (w && w->Id == id) return w;
    return nullptr;
  };
  if (!weapons.empty()) {
    Check c = ValidateWeaponRequires(weapons, requireEqualWeapon);
    // missing holds what still has to be equipped, display what stands for each requirement, met
    // or not.
    shownWeapons = requireValidate ? c.missing : c.display;
    const Ids machine = IdsOf(ConfigDataHelper::GetMachineGuns());
    const Ids bazooka = IdsOf(ConfigDataHelper::GetRocketLaunchers());
    // The flags follow missing even when the cells show display, so the map panels report the same
    // result in both modes.
    for (int32_t id : c.missing) {
      if (Holds(machine, id)) passMachine = false;
      if (Holds(bazooka, id)) passBzk = false;
    }
    for (int32_t id : shownWeapons)
      if (Ref<CM::Weapon> w = weaponOf(id))
        if (Ref<ItemCellDto> cell = GetItem(id, w, nullptr, true, false, false, forceNull))
          ItemCellDtos->push_back(cell);
  }
  if (!turrets.empty()) {
    Check c = ValidateTurretRequires(turrets, requireEqualWeapon);
    // Unlike the weapons, turrets form a single group, so one missing id is enough to fail.
    passTurret = c.missing.empty();
    shownTurrets = requireValidate ? c.missing : c.display;
    for (int32_t id : shownTurrets) {
      // A required turret the configuration lacks still gets its (locked) cell.
      Ref<CM::Turret> record;
      for (const Ref<CM::Turret>& t : *FixedTurretList())
        if (t && t->Id == id) record = t;
      if (Ref<ItemCellDto> cell = GetItem(id, nullptr, record, false, false, true, forceNull))
        ItemCellDtos->push_back(cell);
    }
  }
  // The ammunition check looks at the equipped launcher and may report one even if the stage
  // requires no weapon.
  shownAmmo = ValidateWeaponEquip(weapons, requireEqualWeapon);
  passAmmo = shownAmmo.empty();
  // Inserted at the front, so the ammunition warning comes before the weapons and turrets.
  for (int32_t id : shownAmmo)
    if (Ref<CM::Weapon> w = weaponOf(id))
      if (Ref<ItemCellDto> cell = GetItem(id, w, nullptr, false, true, false, forceNull))
        ItemCellDtos->insert(ItemCellDtos->begin(), cell);
  ShowCells(forcePlay);
}

void C_LPopupRecommended::ShowCells(bool forcePlay) {
  // Nothing to recommend: with forcePlay the match starts as if OK had been pressed, otherwise the
  // list is hidden.
  if (ItemCellDtos->empty()) {
    if (forcePlay)
      OKButtonClicked();
    else if (ItemScrollViewBG)
      ItemScrollViewBG->SetActive(false);
  } else {
    // The bindings are renewed with each fill. They refer back to this popup, so
    // OnComponentDestroy has to clear the context.
    ItemScrollViewContext& c = *contextItem;
    c.OnViewWeapon = Bind<&C_LPopupRecommended::HandleViewWeapon>(this);
    c.OnViewAmmo = Bind<&C_LPopupRecommended::HandleViewAmmo>(this);
    c.OnViewTurret = Bind<&C_LPopupRecommended::HandleViewTurret>(this);
    c.OnSelectedIndexChanged = Bind<&C_LPopupRecommended::HandleSelectedIndexChanged_Weapon>(this);
    c.OnPurchaseAmmo = Bind<&C_LPopupRecommended::HandlePurchaseAmmo>(this);
    c.OnPurchaseWeapon = Bind<&C_LPopupRecommended::HandlePurchaseWeapon>(this);
    c.OnPurchaseTurret = Bind<&C_LPopupRecommended::HandlePurchaseTurret>(this);
    c.OnEquipmentWeapon = Bind<&C_LPopupRecommended::HandleEquipWeapon>(this);
    c.OnEquipmentTurret = Bind<&C_LPopupRecommended::HandleEquipTurret>(this);
    c.OnLock = Bind<&C_LPopupRecommended::HandleItemLocked>(this);
    c.OnOpenLevelShop = Bind<&C_LPopupRecommended::HandleOpenLevelShop>(this);
    c.selectedIndex = itemIndex;
    if (ItemScrollViewBG) ItemScrollViewBG->SetActive(true);
    // A layer with fixed cells fills those; otherwise the scroll view creates its rows from the
    // list. Only fixed cells report presses through OnPressedCell, as they have to be matched to
    // their record by position.
    if (!ItemScrollViewCells.empty()) {
      c.OnPressedCell = Bind<&C_LPopupRecommended::HandlePressedCell>(this);
      for (size_t i = 0; i < ItemScrollViewCells.size(); ++i) {
        const Ref<ItemScrollViewCell>& cell = ItemScrollViewCells[i];
        if (!cell) continue;
        // With 5 fixed cells and 3 records, cells 3 and 4 are switched off. Records beyond the
        // last fixed cell are not shown.
        const bool used = i < ItemCellDtos->size();
        cell->GetGameObject()->SetActive(used);
        if (!used) continue;
        cell->UpdateContent((*ItemCellDtos)[i]);
        cell->SetContext(contextItem.get());
      }
    } else if (ItemScrollView) {
      ItemScrollView->UpdateData(ItemCellDtos, contextItem);
    }
  }
  // The title is set for an empty list as well.
  if (txt_Title) {
    const bool rank = Config::PlayerData && Config::PlayerData->IsShoreHoldRankMode();
    txt_Title->SetText(Str(Upper(rank ? UITextContent::RequiredWeapon() : UITextContent::Recommended())));
  }
}

void C_LPopupRecommended::OnWeaponChanged(List<Ref<CM::WeaponInfo>>) {
  // The list in the notice is not used: the refill reads AccountInfo. The job goes to the main
  // loop so that the cells are not rebuilt inside the notice.
  auto job = std::make_shared<RefreshJob>();
  job->popup = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&RefreshJob::Run>(job));
}

void C_LPopupRecommended::OnTurretChanged(List<Ref<CM::TurretInfo>>) {
  // Takes the same path as the weapon notice, since one refill covers weapons, turrets and
  // ammunition.
  auto job = std::make_shared<RefreshJob>();
  job->popup = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&RefreshJob::Run>(job));
}

void C_LPopupRecommended::RefreshShown() {
  // A hidden list is not refreshed; otherwise a purchase made elsewhere could open it.
  if (!ItemScrollViewBG || !ItemScrollViewBG->ActiveSelf()) return;
  // Without an active world map the refresh works like OnUpdateShoreHoldInfo, with one like
  // OnUpdateShoreHoldInfo2.
  const bool all = !ConfigDataHelper::GetActiveWorlMap();
  // forcePlay is false here, so equipping the last missing item empties the list without starting
  // a match.
  OnUpdateInfo(modeShoreHoldConfig, index, false, all, all);
}

// ---- buttons and cell handlers --------------------------------------------------------------

void C_LPopupRecommended::OKButtonClicked() {
  // The player data takes over the current account before the matchmaking request is published. If
  // the account cannot be had, the match is still requested.
  auto answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : nullptr;
  if (answer && answer->Data && Config::PlayerData) Config::PlayerData->Convert(answer->Data);
  SocketO->ShowMatchMaking->Publish();
}

void C_LPopupRecommended::CancelButtonClicked() { SocketO->HideThis->Publish(); }

namespace {
// Null lists and null entries are tolerated; the first record with the id is returned, or null.
template <class T>
Ref<T> ById(const List<Ref<T>>& list, int32_t id) {
  if (list)
    for (const Ref<T>& x : *list)
      if (x && x->Id == id) return x;
  return nullptr;
}
}  // namespace

// The view handlers receive a cell's position in ItemCellDtos, while the purchase and equip
// handlers receive an item id. The position is range-checked because the list may have been
// refilled since the cell was drawn.
void C_LPopupRecommended::HandleViewWeapon(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(ItemCellDtos->size()) || !(*ItemCellDtos)[position]) return;
  if (Ref<CM::Weapon> w = ById(WeaponList(), (*ItemCellDtos)[position]->ID)) HandleViewWeaponById(w->Id);
}

void C_LPopupRecommended::HandleViewAmmo(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(ItemCellDtos->size()) || !(*ItemCellDtos)[position]) return;
  HandleViewAmmoById((*ItemCellDtos)[position]->ID);
}

// Looks the turret up first, so the cell of a turret absent from the configuration opens nothing.
void C_LPopupRecommended::HandleViewTurret(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(ItemCellDtos->size()) || !(*ItemCellDtos)[position]) return;
  if (Ref<CM::Turret> t = ById(FixedTurretList(), (*ItemCellDtos)[position]->ID))
    SocketO->ShowArsenalWithTab->Publish(t->Id, ArsenalTab::Turret);
}

// Despite its neighbours in the context this takes the weapon id. It does not buy: it opens the
// ammunition popup, as viewing does.
void C_LPopupRecommended::HandlePurchaseAmmo(int32_t weaponId) { HandleViewAmmoById(weaponId); }

void C_LPopupRecommended::HandleViewAmmoById(int32_t weaponId) {
  if (Ref<CM::Weapon> w = ById(WeaponList(), weaponId)) SocketO->ShowPopupBuyAmmo->Publish(w);
}

void C_LPopupRecommended::HandleViewWeaponById(int32_t weaponId) {
  // Sniper is the tab for a weapon that none of the three tests below recognises.
  ArsenalTab tab = ArsenalTab::Sniper;
  // The VIP test comes first and is the only one that needs a connection; offline it shows the
  // network error and opens no arsenal.
  if (ConfigDataHelper::IsShoreHoldVipWeapon(weaponId)) {
    if (ConfigDataHelper::NoInternet()) {
      SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
      return;
    }
    tab = ArsenalTab::VipItems;
  } else if (ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon(weaponId)) {
    tab = ArsenalTab::Machine;
  } else if (ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon(weaponId)) {
    tab = ArsenalTab::RocketLauncher;
  }
  SocketO->ShowArsenalWithTab->Publish(weaponId, tab);
}

void C_LPopupRecommended::HandlePressedCell(Ref<ItemScrollViewCell> cell, bool view) {
  if (!cell || !view) return;
  // Fixed cell i shows record i, so the cell's position finds its record. A cell that is not in
  // the list, or lies past the records, is ignored.
  auto at = std::find(ItemScrollViewCells.begin(), ItemScrollViewCells.end(), cell);
  const size_t i = static_cast<size_t>(at - ItemScrollViewCells.begin());
  if (at == ItemScrollViewCells.end() || i >= ItemCellDtos->size() || !(*ItemCellDtos)[i]) return;
  const Ref<ItemCellDto>& record = (*ItemCellDtos)[i];
  // Whatever is neither weapon nor turret is an ammunition cell, and its ID is the launcher's
  // weapon id.
  if (record->IsWeapon)
    HandleViewWeaponById(record->ID);
  else if (record->IsTurret)
    SocketO->ShowArsenalWithTab->Publish(record->ID, ArsenalTab::Turret);
  else
    HandleViewAmmoById(record->ID);
}

void C_LPopupRecommended::HandleItemLocked(int32_t) {
  SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked);
}

void C_LPopupRecommended::HandleOpenLevelShop(int32_t) {
  SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreLevel);
}

// ---- purchases and equipping ----------------------------------------------------------------

template <class R>
void C_LPopupRecommended::Send(const std::string& operation, int32_t id, std::function<Answer<R>()> work,
                               void (C_LPopupRecommended::*answered)(int32_t, const Answer<R>&)) {
  const std::string key = Key(operation, id);
  // A second press while the same call is running is dropped here, before the loading layer is
  // shown again.
  if (!calls_.Claim(key)) return;
  // The events are fetched without the loading layer; CallEnded makes the same exception, and the
  // two must agree or the layer would be hidden without having been shown.
  if (operation != "GetPlayerOffer") SocketO->ShowLoading->Publish();
  // The member function and id travel with the call, so one template serves purchases, equips and
  // the events.
  StartOwnedCall<C_LPopupRecommended, R>(
      std::static_pointer_cast<C_LPopupRecommended>(SelfRef(this).Shared()), key, std::move(work),
      [answered, id](C_LPopupRecommended& popup, const Answer<R>& a) { (popup.*answered)(id, a); });
}

bool C_LPopupRecommended::InFlight(const std::string& operation, int32_t id) const {
  return calls_.Has(Key(operation, id));
}

void C_LPopupRecommended::CallEnded(const std::string& key) {
  // The key is released first, so the item can be requested again whatever the rest of this method
  // does.
  calls_.End(key);
  if (key != Key("GetPlayerOffer", 0)) {
    SocketO->HideLoading->Publish();
    return;
  }
  // Answered or failed, the events are settled: the fill at the end of the fetch.
  isGetPlayerOfferDone = true;
  // The events are read before the refill, since GetItem copies them into each cell.
  if (SocketI->GetWeaponEvents) events = SocketI->GetWeaponEvents->Call();
  OnUpdateInfoImmediate(last_.weapons, last_.turrets, last_.forcePlay, last_.forceNull, last_.requireEqualWeapon,
                        last_.requireValidate);
}

bool C_LPopupRecommended::MissingModel(bool have) {
  // True tells the caller to stop: the model is not on the device and cannot be downloaded without
  // a connection. Online, a missing model does not block the purchase.
  if (!ConfigDataHelper::NoInternet() || have) return false;
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  return true;
}

void C_LPopupRecommended::HandlePurchaseWeapon(int32_t weaponID, bool cashBy) {
  if (MissingModel(AssetsManager::HaveFmWeapon(weaponID))) return;
  // The popup's own record: its prices and sale product are the ones its cells show.
  Ref<CM::Weapon> w = ById(WeaponList(), weaponID);
  // The full configuration covers a weapon that the popup's list leaves out. If neither has it,
  // the request goes out without a local price check.
  if (!w) w = ConfigDataHelper::GetWeaponById(weaponID);
  if (w) {
    // A weapon with no cash or gold price but with a product id is sold for real money and takes
    // the store path instead of the purchase call. A sale product, if set, replaces the weapon's
    // own id.
    if (w->CashPrice == 0 && w->GoldPrice == 0 && !w->ProductID.ValueOr("").empty()) {
      HandlePurchaseWeaponRealMoney(w->SaleProductID != 0 ? w->SaleProductID : w->Id);
      return;
    }
    // The price its cells show and the on-device database charges.
    if (!ArsenalItemRules::AffordsWeapon(AccountInfo, w, cashBy, ConfigDataHelper::GetWeaponDiscount(events, w->Id))) {
      // The dialog follows the currency the player chose, and no request is sent.
      SocketO->ShowPopupConfirm->Publish(cashBy ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
      return;
    }
  }
  auto request = New<RQ::BuyWeaponRequestData>(weaponID, cashBy);
  Send<RS::BuyWeaponResponseData>("BuyWeapon", weaponID,
                                  PortCall<&SocketI_RecommendedGear::BuyWeapon>(SocketI, request),
                                  &C_LPopupRecommended::OnPurchaseWeaponSuccess);
}

void C_LPopupRecommended::HandlePurchaseWeaponRealMoney(int32_t itemID) {
  auto item = New<ShopItemInfo>();
  // The weapon or sale product id fills both fields; the type tells the shop what it is selling.
  item->ProductID = itemID;
  item->ID = itemID;
  item->Type = ShopType::Weapon;
  SocketO->RequestBuyItem->Publish(item);
}

void C_LPopupRecommended::HandlePurchaseTurret(int32_t itemId, bool byCash) {
  if (MissingModel(AssetsManager::HaveFmTurret(itemId))) return;
  Ref<CM::Turret> t = ById(FixedTurretList(), itemId);
  if (!t) t = ConfigDataHelper::GetTurretById(itemId);
  // The funds are checked here only for a turret with upgrade levels; otherwise the request's
  // answer decides.
  if (t && t->UpgradeInfos && !CheckPurchase(t, byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  Send<RS::BuyTurretResponseData>("BuyTurret", itemId,
                                  PortCall<&SocketI_RecommendedGear::BuyTurret>(SocketI, itemId, byCash),
                                  &C_LPopupRecommended::OnPurchaseTurretSuccess);
}

void C_LPopupRecommended::HandleEquipWeapon(int32_t weaponID) {
  // Nothing in the list is changed here. The cells follow when the weapon change notice triggers a
  // refill.
  Send<RS::EquipWeaponResponseData>("EquipWeapon", weaponID,
                                    PortCall<&SocketI_RecommendedGear::EquipWeapon>(SocketI, weaponID),
                                    &C_LPopupRecommended::OnEquipWeaponSuccess);
}

void C_LPopupRecommended::HandleEquipTurret(int32_t itemID) {
  Send<RS::EquipTurretResponseData>("EquipTurret", itemID,
                                    PortCall<&SocketI_RecommendedGear::EquipTurret>(SocketI, itemID),
                                    &C_LPopupRecommended::OnEquipTurretSuccess);
}

void C_LPopupRecommended::OnPurchaseWeaponSuccess(int32_t weaponId, const Answer<RS::BuyWeaponResponseData>& a) {
  // No answer means the call failed: no dialog is shown here, and CallEnded still takes care of
  // the loading layer.
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) return RefusedBy(*SocketO, a->ReturnCode);
  // The sniper rifle's first-person model comes with the program.
  if (weaponId != 18) CheckAssetBundle(AssetBundleCheck::WeaponPackage(weaponId), false);
  SocketO->ShowPopupBuyWeapon->Publish(ConfigDataHelper::GetWeaponById(weaponId), Str("EQUIP"), Action());
}

void C_LPopupRecommended::OnPurchaseTurretSuccess(int32_t itemId, const Answer<RS::BuyTurretResponseData>& a) {
  if (!a) return;
  if (a->ReturnCode != ReturnCode::OK) return RefusedBy(*SocketO, a->ReturnCode);
  // The purchase popup is published before the download check, so it appears even when the
  // turret's package is not on the device yet.
  SocketO->ShowPopBuyTurret->Publish(ConfigDataHelper::GetTurretById(itemId), Str("EQUIP"), Action());
  CheckAssetBundle(TurretPackage(itemId), true);
}

void C_LPopupRecommended::OnEquipWeaponSuccess(int32_t itemId, const Answer<RS::EquipWeaponResponseData>& a) {
  // A refused equip is silent; unlike the purchases it does not go through RefusedBy.
  if (a && a->ReturnCode == ReturnCode::OK) CheckAssetBundle(AssetBundleCheck::WeaponPackage(itemId), true);
}

void C_LPopupRecommended::OnEquipTurretSuccess(int32_t itemId, const Answer<RS::EquipTurretResponseData>& a) {
  if (a && a->ReturnCode == ReturnCode::OK) CheckAssetBundle(TurretPackage(itemId), true);
}

void C_LPopupRecommended::CheckAssetBundle(const Str& assetName, bool status) {
  // Offline there is nothing to download, so no status is shown.
  if (ConfigDataHelper::NoInternet()) return;
  // Without the query files is null, and IsReady has to judge from the package name alone.
  List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(assetName, files, false)) return;
  SocketO->ShowDownloadAssetBundleStatus->Publish(assetName, status, Action());
}

// ---- candidates and cells -------------------------------------------------------------------

const List<Ref<CM::Weapon>>& C_LPopupRecommended::WeaponList() {
  // Built on first use and then reused, so the prices and lock flags are those of the moment it
  // was built.
  if (weaponList) return weaponList;
  // Copies: the prices put back and the lock flags below are this popup's view of the player, and
  // the arsenal and the shop read the same configuration records for the rest of the run.
  weaponList = NewList<Ref<CM::Weapon>>();
  // An inactive weapon stays in the list if the player owns it, so it can still be shown and
  // equipped.
  if (auto all = ConfigDataHelper::GetAllWeapon())
    for (const Ref<CM::Weapon>& w : *all)
      if (w && (w->Active || IsPurchase(w->Id))) weaponList->push_back(New<CM::Weapon>(*w));
  for (const Ref<CM::Weapon>& w : *weaponList) {
    // True means the offer does not apply. With an offer price of 300 and an old price of 500, the
    // price becomes 500 again and the old price 0.
    if (HandleWeaponError(w)) {
      if (w->OldCashPrice != 0) w->CashPrice = std::exchange(w->OldCashPrice, 0);
      if (w->OldGoldPrice != 0) w->GoldPrice = std::exchange(w->OldGoldPrice, 0);
    }
    // Must come after the prices are put back: IsRemove takes a remaining old price as a sign of
    // an offer and then skips the unlock by other weapons.
    w->Lock = w->LockByOtherWeapon = IsRemove(w);
  }
  return weaponList;
}

const List<Ref<CM::Turret>>& C_LPopupRecommended::FixedTurretList() {
  if (fixedTurretList) return fixedTurretList;
  // Copies, as for the weapons; a turret's offer price sits on its first level, which is copied too.
  fixedTurretList = NewList<Ref<CM::Turret>>();
  // Null entries are kept, and the loops over this list test for them.
  if (auto all = ConfigDataHelper::GetAllTurret())
    for (const Ref<CM::Turret>& t : *all) fixedTurretList->push_back(t ? New<CM::Turret>(*t) : t);
  for (const Ref<CM::Turret>& t : *fixedTurretList) {
    if (!t) continue;
    const bool leveled = t->UpgradeInfos && !t->UpgradeInfos->empty() && t->UpgradeInfos->front() &&
                         t->UpgradeInfos->front()->UpgradeInfo;
    // The copy made above still shares its levels with the configuration. The list, its first
    // entry and that entry's UpgradeInfo are therefore each replaced by a copy before a price is
    // written; skipping one would change the shared prices.
    if (leveled && HandleArmorError(t)) {
      t->UpgradeInfos = New<ListVec<Ref<CM::TurretUpgradeInfo>>>(*t->UpgradeInfos);
      Ref<CM::TurretUpgradeInfo>& first = t->UpgradeInfos->front();
      first = New<CM::TurretUpgradeInfo>(*first);
      first->UpgradeInfo = New<CM::UpgradeInfo>(*first->UpgradeInfo);
      const Ref<CM::UpgradeInfo>& u = t->UpgradeInfos->front()->UpgradeInfo;
      if (u->OldCashPrice != 0) u->CashPrice = std::exchange(u->OldCashPrice, 0);
      if (u->OldGoldPrice != 0) u->GoldPrice = std::exchange(u->OldGoldPrice, 0);
    }
    t->Lock = t->LockByOtherTurret = IsRemove(t);
  }
  return fixedTurretList;
}

// Returns null when no cell should be shown, which happens only for equipped gear with forceNull.
// An item the player does not own still gets a cell.
Ref<ItemCellDto> C_LPopupRecommended::GetItem(int32_t itemId, const Ref<CM::Weapon>& weapon,
                                              const Ref<CM::Turret>& turret, bool isWeapon, bool isAmmo, bool isTurret,
                                              bool forceNull) {
  Ref<ItemCellDto> cell = New<ItemCellDto>();
  cell->ID = itemId;
  cell->AccessoryLevel = NewList<int32_t>();
  cell->UpgradeTime = NewList<DateTime>();
  cell->EventData = events;
  cell->IsWeapon = isWeapon;
  cell->IsTurret = isTurret;
  cell->IsAmmo = isAmmo;
  if (isWeapon || isAmmo) {
    Ref<CM::WeaponInfo> owned;
    if (AccountInfo && AccountInfo->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
        if (w && w->WeaponID == itemId) owned = w;
    // An ammunition cell skips this although its launcher is owned; otherwise the equipped state
    // would hide it under forceNull.
    if (owned && !isAmmo) {
      if (forceNull && owned->WeaponState == WeaponState::Equipped) return nullptr;
      cell->FillOwned(*owned);
      return cell;
    }
    cell->IsPurchase = false;
    // Only a weapon cell can be locked; ammunition never is.
    cell->IsLock = isWeapon && weapon && weapon->LockByOtherWeapon;
    cell->WeaponState = WeaponState::None;
    if (!weapon) return cell;
    // Writes to the popup's own copy. HandlePurchaseWeapon then falls back to the weapon's id.
    weapon->SaleProductID = 0;
    if (weapon->ProductID.ValueOr("").empty()) return cell;
    // A real-money weapon: no host of these layers gives store price texts, so the price is the
    // store product's listed one.
    Ref<CM::StoreProduct> product = ConfigDataHelper::GetStoreProductByIndipendentID(weapon->ProductID);
    // Used when the store product is unknown or its price cannot be formatted.
    std::string price = "$1";
    if (product) {
      char buffer[32];
      // Writes the shortest digits that read back as the same number, independent of the locale:
      // 4.99 gives "$4.99". The output has no terminating zero, so the string is built from the
      // two pointers.
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, product->AndroidPrice);
      if (ec == std::errc()) price = "$" + std::string(buffer, end);
    }
    cell->LocalizedPriceString = Str(price);
    return cell;
  }
  if (isTurret) {
    Ref<CM::TurretInfo> owned;
    if (AccountInfo && AccountInfo->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
        if (t && t->TurretID == itemId) owned = t;
    if (owned) {
      if (forceNull && owned->TurretState == TurretState::Equipped) return nullptr;
      cell->IsPurchase = true;
      cell->IsLock = false;
      cell->Level = owned->Level;
      // The state is carried over by number, so both enums must keep the same values for the same
      // states.
      cell->WeaponState = static_cast<WeaponState>(static_cast<int32_t>(owned->TurretState));
      cell->UpgradeTime->push_back(owned->UpgradeTime);
      return cell;
    }
    cell->IsPurchase = false;
    // A turret the configuration does not have cannot be bought and is shown as locked.
    cell->IsLock = !turret || turret->LockByOtherTurret;
    cell->WeaponState = WeaponState::None;
  }
  return cell;
}

// ---- the rules ------------------------------------------------------------------------------

Check C_LPopupRecommended::ValidateWeaponRequires(const Ids& itemRequires, bool requireEqualItem) const {
  // Starts with everything missing and takes out what is met. Without an account that stays so,
  // and display is empty.
  Check c{itemRequires, {}};
  if (!AccountInfo || !AccountInfo->WeaponInfos) return c;
  Ids equipped;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponState == WeaponState::Equipped) equipped.push_back(w->WeaponID);
  const Ids machine = IdsOf(ConfigDataHelper::GetMachineGuns());
  const Ids bazooka = IdsOf(ConfigDataHelper::GetRocketLaunchers());
  bool machineMet = false, bazookaMet = false;
  // Each id is tried against the machine guns, then the rocket launchers. When met, the equipped
  // weapon takes the required one's place in display, so the cell shows what the player carries.
  for (int32_t r : itemRequires) {
    auto [met, e] = WeaponChecker(r, equipped, machine, requireEqualItem);
    if (met) {
      AddOnce(c.display, e);
      Remove(c.missing, r);
      machineMet = true;
      continue;
    }
    AddOnce(c.display, r);
    std::tie(met, e) = WeaponChecker(r, equipped, bazooka, requireEqualItem);
    if (met) {
      AddOnce(c.display, e);
      if (e != r) Remove(c.display, r);
      Remove(c.missing, r);
      bazookaMet = true;
    }
  }
  // One suitable weapon per group is enough. With guns ranked {1, 3, 5}, {3, 5} required and 3
  // equipped, 3 is met and 5 is not; this step clears 5, so missing ends empty while display keeps
  // 3 and 5.
  if (machineMet)
    for (int32_t id : machine) Remove(c.missing, id);
  if (bazookaMet)
    for (int32_t id : bazooka) Remove(c.missing, id);
  return c;
}

std::pair<bool, int32_t> C_LPopupRecommended::WeaponChecker(int32_t itemId, const Ids& itemEquiped, const Ids& group,
                                                            bool requireEqualItem) {
  const int32_t iR = PositionOf(group, itemId);
  // A required id outside the group is reported as not met, which lets the caller try the other
  // group.
  if (iR < 0) return {false, 0};
  int32_t e = 0;
  // Only the first equipped weapon of the group is compared. 0 stands for none found, so it cannot
  // be a weapon id.
  for (int32_t id : itemEquiped)
    if (Holds(group, id)) {
      e = id;
      break;
    }
  if (e == 0) return {false, 0};
  const int32_t iE = PositionOf(group, e);
  // In the group {1, 4, 7} with 4 required, an equipped 7 passes, as position 2 is at least 1.
  // With requireEqualItem only 4 itself passes.
  const bool met = requireEqualItem ? iE == iR : iE >= iR;
  return met ? std::pair<bool, int32_t>{true, e} : std::pair<bool, int32_t>{false, 0};
}

Check C_LPopupRecommended::ValidateTurretRequires(const Ids& itemRequires, bool requireEqualItem) const {
  Check c{itemRequires, {}};
  if (!AccountInfo || !AccountInfo->TurretInfos) return c;
  Ids equipped;
  for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
    if (t && t->TurretState == TurretState::Equipped) equipped.push_back(t->TurretID);
  // Every requirement is judged by itself; there is no clearing by group as with the weapons.
  for (int32_t r : itemRequires) {
    auto [met, e] = TurretChecker(r, equipped, requireEqualItem);
    if (met) {
      Remove(c.missing, r);
      AddOnce(c.display, e);
    } else {
      AddOnce(c.display, r);
    }
  }
  return c;
}

std::pair<bool, int32_t> C_LPopupRecommended::TurretChecker(int32_t itemId, const Ids& itemEquiped,
                                                            bool requireEqualItem) const {
  const Ids& ranks = TurretRanks();
  const int32_t iR = PositionOf(ranks, itemId);
  // The order of the configured turrets is their ranking. Any equipped turret may satisfy the
  // requirement, and the first that does is returned for display.
  for (int32_t e : itemEquiped) {
    const int32_t iE = PositionOf(ranks, e);
    if (requireEqualItem ? iE == iR : iE >= iR) return {true, e};
  }
  return {false, 0};
}

Ids C_LPopupRecommended::ValidateWeaponEquip(const Ids& itemRequires, bool requireEqualItem) const {
  if (!AccountInfo || !AccountInfo->WeaponInfos) return {};
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos) {
    if (!w || w->WeaponState != WeaponState::Equipped || !ConfigDataHelper::IsShoreHoldSecondaryWeapon(w->WeaponID))
      continue;
    // When exact gear is asked for, an equipped launcher the stage does not list is passed over.
    if (requireEqualItem && !Holds(itemRequires, w->WeaponID)) continue;
    // The first launcher that gets this far decides. It is returned when its rocket count is 0 or
    // less, and an empty result means nothing has to be bought.
    int32_t rockets = 0;
    const bool counted = w->AmmoAmount && w->AmmoAmount->TryGetValue(static_cast<int32_t>(AmmoType::Rocket), rockets);
    // A launcher whose table has no rockets entry counts as supplied.
    return counted && rockets <= 0 ? Ids{w->WeaponID} : Ids{};
  }
  return {};
}

bool C_LPopupRecommended::IsPurchase(int32_t weaponId) const {
  if (!AccountInfo || !AccountInfo->WeaponInfos) return false;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponID == weaponId) return true;
  return false;
}

// True means the normal price applies: the weapon is owned, or the player fails the offer's
// conditions. While account or profile is missing the offer price stays.
bool C_LPopupRecommended::HandleWeaponError(const Ref<CM::Weapon>& weapon) const {
  if (!weapon) return false;
  if (IsPurchase(weapon->Id)) return true;
  if (!weapon->OfferRequire || !AccountInfo || !AccountInfo->AccountInfo || !ProfileInfo) return false;
  return OfferDenied(*weapon->OfferRequire, ProfileInfo->TimePlayed, AccountInfo->AccountInfo->Level,
                     AccountInfo->AccountInfo->TotalDayPlay);
}

bool C_LPopupRecommended::HandleArmorError(const Ref<CM::Turret>& turret) const {
  if (!turret) return false;
  if (AccountInfo && AccountInfo->TurretInfos)
    for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
      if (t && t->TurretID == turret->Id) return true;
  // A turret's offer conditions sit on its first upgrade level, so without one there is no offer
  // to refuse.
  if (!turret->UpgradeInfos || turret->UpgradeInfos->empty()) return false;
  const Ref<CM::TurretUpgradeInfo>& first = turret->UpgradeInfos->front();
  if (!first || !first->UpgradeInfo || !first->UpgradeInfo->OfferRequire) return false;
  if (!AccountInfo || !AccountInfo->AccountInfo || !ProfileInfo) return false;
  return OfferDenied(*first->UpgradeInfo->OfferRequire, ProfileInfo->TimePlayed, AccountInfo->AccountInfo->Level,
                     AccountInfo->AccountInfo->TotalDayPlay);
}

bool C_LPopupRecommended::IsRemove(const Ref<CM::Weapon>& weapon) const {
  if (!weapon) return false;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // Score and level are tested before ownership, so an owned weapon can be flagged too; GetItem
  // fills an owned weapon's cell without reading the flag.
  if (weapon->UnlockByShoreHoldScore > 0 && player->ShoreHoldScore < weapon->UnlockByShoreHoldScore) return true;
  if (player->AccountLevel < weapon->LevelUnlock) return true;
  // Unlocking by other weapons needs the account; a weapon on offer or on a discount skips it.
  if (!AccountInfo || !AccountInfo->WeaponInfos || IsPurchase(weapon->Id)) return false;
  if (!weapon->UnlockByOtherWeapons || weapon->UnlockByOtherWeapons->empty()) return false;
  // Comparing with 1.0f exactly works because GetDiscountWeaponEvent returns that very constant
  // when there is no event.
  if (weapon->OldGoldPrice != 0 || weapon->OldCashPrice != 0 || GetDiscountWeaponEvent(weapon->Id) != 1.0f)
    return false;
  // All listed weapons must be owned: with {3, 5} listed and only 3 owned, the weapon stays
  // locked.
  for (int32_t id : *weapon->UnlockByOtherWeapons)
    if (!IsPurchase(id)) return true;
  return false;
}

bool C_LPopupRecommended::IsRemove(const Ref<CM::Turret>& turret) const {
  if (!turret) return false;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (player->AccountLevel < turret->LevelUnlock) return true;
  // The score counts only for a turret without a list of other turrets; where there is one, the
  // list decides instead.
  if (!turret->UnlockByOtherTurrets)
    return turret->UnlockByShoreHoldScore > 0 && player->ShoreHoldScore < turret->UnlockByShoreHoldScore;
  if (!AccountInfo || !AccountInfo->TurretInfos) return false;
  auto owned = [&](int32_t id) {
    for (const Ref<CM::TurretInfo>& t : *AccountInfo->TurretInfos)
      if (t && t->TurretID == id) return true;
    return false;
  };
  if (owned(turret->Id)) return false;
  for (int32_t id : *turret->UnlockByOtherTurrets)
    if (!owned(id)) return true;
  return false;
}

float C_LPopupRecommended::GetDiscountWeaponEvent(int32_t itemID) const {
  const Ref<CM::EventData> e = ConfigDataHelper::GetWeaponOffer(events, itemID);
  // QuantityMin is the percentage still to be paid: 80 gives 0.8. The event must carry at least
  // one effect, as the first is read without a test.
  return e ? static_cast<float>(e->ItemEffects->front()->QuantityMin) / 100.0f : 1.0f;
}

bool C_LPopupRecommended::CheckPurchase(const CM::Currency& price) const {
  // With the account unknown the purchase is let through, and the answer to the request decides.
  if (!AccountInfo || !AccountInfo->AccountInfo) return true;
  switch (price.CurrencyId) {
    case CurrencyId::Gold:
      return AccountInfo->AccountInfo->Gold >= price.Quantity;
    case CurrencyId::Cash:
      return AccountInfo->AccountInfo->Cash >= price.Quantity;
    default:
      return true;
  }
}

bool C_LPopupRecommended::CheckPurchaseWeapon(const CM::Currency& price, float discount) const {
  if (!AccountInfo || !AccountInfo->AccountInfo) return true;
  switch (price.CurrencyId) {
    case CurrencyId::Cash:
      return AccountInfo->AccountInfo->Cash >= price.Quantity;
    case CurrencyId::Gold:
      // The discount lowers the gold price only; cash is compared in full above.
      return AccountInfo->AccountInfo->Gold >= ConfigDataHelper::GetDiscountedGoldPrice(price.Quantity, discount);
    default:
      return true;
  }
}

bool C_LPopupRecommended::CheckPurchase(const Ref<CM::Turret>& turret, bool byWithCash) const {
  if (!AccountInfo || !AccountInfo->AccountInfo || !turret) return true;
  return byWithCash ? AccountInfo->AccountInfo->Cash >= turret->CashPrice
                    : AccountInfo->AccountInfo->Gold >= turret->GoldPrice;
}

const Ids& C_LPopupRecommended::TurretRanks() const {
  // A separate flag, because an empty list is a valid result and would otherwise be read again on
  // each call.
  if (!turretRanksRead) {
    turretRanksRead = true;
    // Null entries become 0 so that the later turrets keep their place in the ranking.
    if (auto all = ConfigDataHelper::GetAllTurret())
      for (const Ref<CM::Turret>& t : *all) turretRanks.push_back(t ? t->Id : 0);
  }
  return turretRanks;
}

}  // namespace recommended

// ---- installation ---------------------------------------------------------------------------

namespace {

using T = LayerTemplates;

// A row of the list: what the player can do with the item.
class RecommendedItemCell : public ItemScrollViewCell {
 public:
  Ref<Text> label;
  void UpdateContent(const Ref<ItemCellDto>& record) override {
    if (!label || !record) return;
    // The order matters: ammunition comes first since its cell is never marked as purchased, and
    // would otherwise read "BUY". An owned weapon 7 that is not equipped reads "7 EQUIP".
    const char* state =
        record->IsAmmo   ? "AMMO"
        : record->IsLock ? "LOCKED"
        : record->IsPurchase
            ? (record->WeaponState == Korvane::ConfigData::Enums::WeaponState::Equipped ? "EQUIPPED" : "EQUIP")
            : "BUY";
    label->SetText(Str(std::to_string(record->ID) + " " + state));
  }
};

// The list background, its scrolling list (one row template) and the title.
void AddList(const Ref<GameObject>& root, recommended::C_LPopupRecommended& popup) {
  Ref<GameObject> bg = T::AddPanel(root, "ItemScrollViewBG", T::kScreenColour)->GetGameObject();
  T::Place(bg, {0, 0}, {1200, 600});
  // Hidden until ShowCells has something to list; RefreshShown also takes a hidden background as a
  // reason to do nothing.
  bg->SetActive(false);
  Ref<GameObject> list = RectTransform::Create("ItemScrollView", bg->GetTransform());
  RectTransform::Of(list->GetTransform().Get())->SetSizeDelta({1200, 600});
  Ref<GameObject> row = RectTransform::Create("Cell", list->GetTransform());
  RectTransform::Of(row->GetTransform().Get())->SetSizeDelta({1200, ItemScrollView::kRowHeight});
  Ref<RecommendedItemCell> cell = row->AddComponent<RecommendedItemCell>();
  cell->label = T::AddText(row, "Label", Str(""));
  // The row is only a template for the scroll view and must not show up as an empty line itself.
  row->SetActive(false);
  popup.ItemScrollView = list->AddComponent<ItemScrollView>();
  popup.ItemScrollView->cellTemplate = row;
  popup.ItemScrollViewBG = bg;
  popup.txt_Title = T::AddText(root, "txt_Title", Str(""));
  T::Place(popup.txt_Title->GetGameObject(), {0, 360}, {1200, 60});
}

Ref<C_RecommendedGear> BuildPopup(const Ref<GameObject>& layerRoot) {
  return layerRoot->AddComponent<recommended::C_LPopupRecommended>();
}

// The map layers link every query and the change notices.
RoutePart OnLayer(const char* layerName) {
  RoutePart p{};
  p.layerName = layerName;
  p.host = HostOf<recommended::C_LPopupRecommended>("C_LPopupRecommended");
  // A message the popup publishes gets out of the layer through this list, so a new one has to be
  // added here and in OwnRoute.
  p.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"ShowPopupBuyWeapon"},
                {"ShowPopBuyTurret"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowPopupBuyAmmo"},
                {"ShowArsenalWithTab"},
                {"RequestBuyItem"}};
  p.queries = {{"GetAccount"},   {"GetProfile"},     {"GetWeaponEvents"}, {"EquipWeapon"}, {"EquipTurret"},
               {"GetFileInfos"}, {"GetPlayerOffer"}, {"BuyTurret"},       {"BuyWeapon"}};
  p.relays = {{"OnWeaponChanged"}, {"OnTurretChanged"}};
  return p;
}

// The popup's own layer: its cells buy as the map panel's do (a purchase that reached no one would
// show and hide the loading layer and nothing else); no turret notices.
RouteSpec OwnRoute() {
  RouteSpec r{};
  r.name = "PopupRecommended";
  r.layerName = "E_LPopupRecommended";
  r.type = LayerType::Of<E_LPopupRecommended>();
  r.host = HostOf<recommended::C_LPopupRecommended>("C_LPopupRecommended");
  r.showOperations = {"ShowPopupRecommended"};
  r.hideOperation = "HidePopupRecommended";
  // ShowMatchMaking is forwarded here and not in OnLayer; the template of this layer has the OK
  // button that publishes it.
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"ShowPopupBuyWeapon"},
                {"ShowPopBuyTurret"},
                {"ShowDownloadAssetBundleStatus"},
                {"ShowMatchMaking"},
                {"ShowPopupBuyAmmo"},
                {"ShowArsenalWithTab"},
                {"RequestBuyItem"}};
  r.queries = {{"GetAccount"},   {"GetProfile"},     {"GetWeaponEvents"}, {"EquipWeapon"}, {"EquipTurret"},
               {"GetFileInfos"}, {"GetPlayerOffer"}, {"BuyTurret"},       {"BuyWeapon"}};
  r.relays = {{"OnWeaponChanged"}};
  r.passIn = {{"UpdateCampaignInfo", {0, 1}}};
  return r;
}

void RegisterTemplate() {
  const std::string path = T::PathOf("E_LPopupRecommended");
  // Makes a second registration harmless: the first template stays.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LPopupRecommended");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    // The component is added before its controls are assigned, as AddList writes the list,
    // background and title into it.
    Ref<recommended::C_LPopupRecommended> c = root->AddComponent<recommended::C_LPopupRecommended>();
    AddList(root, *c);
    c->btn_Close = T::AddButton(root, "btn_Close", UITextContent::GetI2(Str("ui_close")));
    T::Place(c->btn_Close->GetGameObject(), {-200, -420}, {300, 90});
    c->btn_Ok = T::AddButton(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
    T::Place(c->btn_Ok->GetGameObject(), {200, -420}, {300, 90});
    Ref<E_LPopupRecommended> entity = root->AddComponent<E_LPopupRecommended>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

}  // namespace

void RecommendedGearScreens::Register() {
  // Static, because the routes are handed over by address and must outlive this call.
  static const RoutePart campaign = OnLayer("E_LCampaign");
  static const RoutePart rank = OnLayer("E_LCampaignRank");
  static const RouteSpec own = OwnRoute();
  C_RecommendedGear::Install(&BuildPopup);
  MenuRoutes::AddPart(&campaign);
  MenuRoutes::AddPart(&rank);
  // The template is registered before the route that shows the layer, so the route never refers to
  // a layer that cannot be built.
  RegisterTemplate();
  MenuRoutes::Add(&own);
}
