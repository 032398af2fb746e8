/*
 * Fills a grid with the configured items of one kind, works out why an item is locked, and lets
 * the player select, equip or buy one. Creation starts an account read; its answer builds the grid
 * through InitPrefab the first time and redraws the same views through Reshow later, both placing
 * items with Place. A press travels from the item's Pressed to ItemClicked and on to
 * SetSelectedAvatar, which chooses the buttons. Two ids carry the state: currentAvatarId is the
 * item selected, equippedAvatarId the one in use, and they differ while the player is browsing.
 */
#include "social/screens/account/AvatarList.h"

#include <algorithm>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "social/screens/ScreenQuery.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
namespace CM = Korvane::ConfigData::Models;

namespace account_screens {

// The rows file named here is the one the class body in the header includes, so a row added to it
// reaches both the class and its registry. The base registry has to belong to the same class the
// set derives from.
#define SHOREHOLD_UI_SET SocketI_AvatarList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_AvatarListRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_AvatarList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_AvatarListRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// Gives a null sprite when there is no assets manager; Show then switches the image off instead of
// drawing an empty one.
Ref<UiSprite> AvatarPicture(int32_t id) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? PictureOf(assets->GetSpriteAvatarById(id, true)) : Ref<UiSprite>();
}

void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetShown(const Ref<Button>& b, bool on) {
  if (b) b->GetGameObject()->SetActive(on);
}

// A missing account or weapon list counts as not holding the weapon, so an item that asks for one
// stays locked until the account is known.
bool HoldsWeapon(const Ref<services_detail::RS::GetAccountResponseData>& account, int32_t weaponId) {
  if (!account || !account->WeaponInfos) return false;
  return std::any_of(account->WeaponInfos->begin(), account->WeaponInfos->end(),
                     [weaponId](const auto& w) { return w && w->WeaponID == weaponId; });
}

// One held weapon out of the list is enough. A null or empty list gives false, which is why
// GetLockContent tests for an empty list before it reads false as a lock.
bool HoldsAnyWeapon(const Ref<services_detail::RS::GetAccountResponseData>& account, const List<int32_t>& ids) {
  if (!ids) return false;
  return std::any_of(ids->begin(), ids->end(), [&account](int32_t id) { return HoldsWeapon(account, id); });
}

}  // namespace

// ---- one item ----

void C_AvatarListItem::Show(const Ref<CM::AvatarItem>& item, int32_t currentItemId, const Str& lockContent) {
  if (!item) return;
  data = item;
  // Both id fields are set together because they have different readers: ActiveInUse compares
  // avatarId, while the list's SyncColor compares AvatarId.
  avatarId = AvatarId = item->Id;
  const Ref<UiSprite> picture = AvatarPicture(item->Id);
  if (AvatarImage) {
    AvatarImage->sprite = picture;
    AvatarImage->SetEnabled(static_cast<bool>(picture));
  }
  // The lock text doubles as the lock flag: a non-empty reason means locked, and the lock image,
  // the label and the shade follow from it.
  const bool locked = !lockContent.IsNullOrEmpty();
  if (LockImage) LockImage->SetEnabled(locked);
  if (UnselectImage) UnselectImage->SetEnabled(locked);
  SetShown(LockLabelTxt, locked);
  if (LockTxt) LockTxt->SetText(lockContent.IsNull() ? Str("") : lockContent);
  SetShown(SelectObject, item->Id == currentItemId);
  if (nameTxt) nameTxt->SetText(VMF_Helper::GetI2(item->Name));
  if (descriptionTxt) descriptionTxt->SetText(VMF_Helper::GetI2(item->Description));
  // The price is written just for a locked item that costs gold. In other cases the text keeps
  // what it had, for instance when an unlocked item follows a priced one in the preview.
  if (locked && item->Gold >= 1 && PriceTxt) PriceTxt->SetText(Str(std::to_string(item->Gold)));
}

void C_AvatarListItem::ShowOtherImg(int32_t itemId, bool isAvatar) {
  if (!OtherAvatarImage) return;
  // Id 0 hides the second picture when isAvatar is true, since the other kind is then the border
  // and 0 means no border to draw. With isAvatar false the picture stays enabled whatever the id.
  OtherAvatarImage->SetEnabled(itemId != 0 || !isAvatar);
  OtherAvatarImage->sprite = AvatarPicture(itemId);
}

// Compares with the id stored by Show, so Show has to run first, as it does in Place.
void C_AvatarListItem::ActiveInUse(int32_t equippedAvatarId) {
  if (InUseTxt) InUseTxt->GetGameObject()->SetActive(equippedAvatarId == avatarId);
}

// The view hands itself over rather than its item, because the list also needs the reason and
// recheckHoliday flag that Place stored on it.
void C_AvatarListItem::Pressed() {
  if (list && !list->IsDestroyed()) list->ItemClicked(SelfRef(this));
}

// ---- the list ----

C_AvatarList::AccountAnswer C_AvatarList::AccountRead::Run() const {
  return in && in->GetAccount ? in->GetAccount->Call() : nullptr;
}

// The id is copied into the purchase when it starts, so selecting another item while the answer is
// pending does not change what is bought. A null answer reaches OnBuyAnswer, which treats it as no
// purchase.
C_AvatarList::BuyAnswer C_AvatarList::Purchase::Run() const {
  return in && in->BuyAvatar ? in->BuyAvatar->Call(id) : nullptr;
}

void C_AvatarList::SocketLink() {
  SocketO->ReceiveBorder->Register(Bind<&C_AvatarList::OnReceiveBorder>(this));
  SocketO->ReceiveAvatar->Register(Bind<&C_AvatarList::OnReceiveAvatar>(this));
}

void C_AvatarList::SocketUnlink() {
  if (!SocketO->ReceiveBorder) return;
  SocketO->ReceiveBorder->UnRegister();
  SocketO->ReceiveAvatar->UnRegister();
}

void C_AvatarList::OnComponentCreate() {
  Ref<C_AvatarList> self = SelfRef(this);
  if (BackButton) BackButton->onClick.AddListener(UiCall<>::Bind<&C_AvatarList::Back>(self));
  if (EquipButton) EquipButton->onClick.AddListener(UiCall<>::Bind<&C_AvatarList::HandleEquipButtonClicked>(self));
  if (BuyButton) BuyButton->onClick.AddListener(UiCall<>::Bind<&C_AvatarList::HandleBuyButtonClicked>(self));
  // The loading mark goes up before the read starts; InitPrefab takes it down once the grid is
  // built.
  ActiveLoading(true);
  GetAccountInfo();
}

void C_AvatarList::OnComponentDestroy() {
  for (const Ref<Button>& b : {BackButton, EquipButton, BuyButton})
    if (b) b->onClick.RemoveAllListeners();
  SocketI->Dispose();
  SocketO->Dispose();
}

// Runs on creation and again after a successful purchase, when the account's owned items have to
// be read anew.
void C_AvatarList::GetAccountInfo() {
  ScreenQuery<C_AvatarList, AccountRead>::Start(this, AccountRead{SocketI}, &C_AvatarList::OnAccountAnswer,
                                                &C_AvatarList::OnAccountFailed);
}

void C_AvatarList::OnAccountAnswer(const AccountRead&, const AccountAnswer& answer) {
  if (!answer || answer->ReturnCode != Code::OK) {
    getDone = true;
    return;
  }
  try {
    AccountInfo = answer->Data;
    // Whether views exist decides the path: InitPrefab appends views and would double the grid if
    // it ran over a filled one, so later answers redraw the existing views.
    if (c_AvatarListItems.empty())
      InitPrefab();
    else
      Reshow();
  } catch (const std::exception&) {
    // A record the list cannot draw leaves the grid as it was.
  }
}

void C_AvatarList::OnAccountFailed(const AccountRead&) { getDone = true; }

std::vector<Ref<CM::AvatarItem>> C_AvatarList::Items() const {
  std::vector<Ref<CM::AvatarItem>> items;
  Ref<CM::ConnectionConfig> config = ConfigDataHelper::GetAPIConnectionConfig();
  if (!config || !config->AvatarItems) return items;
  // Type 0 is an avatar and 1 a border. Null records are dropped here, so callers use the returned
  // items without testing them.
  const int32_t kind = isAvatar ? 0 : 1;
  for (const Ref<CM::AvatarItem>& item : *config->AvatarItems)
    if (item && item->Type == kind) items.push_back(item);
  return items;
}

// Gives 0 without an account. InitPrefab and Reshow call it twice, once for this list's kind and
// once with the flag turned round for the preview's second picture.
int32_t C_AvatarList::CurrentId(bool ofAvatars) const {
  if (!AccountInfo || !AccountInfo->AccountInfo) return 0;
  return ofAvatars ? AccountInfo->AccountInfo->AvatartId : AccountInfo->AccountInfo->BorderId;
}

// Looks in one list of ids that serves avatars and borders alike, so the two kinds must not share
// an id. Without an account nothing is owned.
bool C_AvatarList::Owns(int32_t id) const {
  if (!AccountInfo || !AccountInfo->AccountInfo || !AccountInfo->AccountInfo->AvatarAndBorder) return false;
  const auto& owned = *AccountInfo->AccountInfo->AvatarAndBorder;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// A prepared object at this index is used as it is, not cloned; otherwise ItemPrefab is cloned.
// The index is the position in Items(), so a hidden item that is skipped leaves its prepared
// object unused instead of shifting the later ones.
Ref<GameObject> C_AvatarList::GetNewItem(int32_t index) {
  const size_t at = static_cast<size_t>(index);
  if (index >= 0 && at < ItemPrefabs.size() && ItemPrefabs[at]) return ItemPrefabs[at];
  return ItemPrefab ? EngineObject::Instantiate(ItemPrefab) : nullptr;
}

void C_AvatarList::InitPrefab() {
  if (!AccountInfo || !AccountInfo->AccountInfo) return Back();
  // Selection and item in use start out equal, and must be set before the loop because Place
  // compares against both.
  currentAvatarId = equippedAvatarId = CurrentId(isAvatar);
  if (SelectAvatar) SelectAvatar->ShowOtherImg(CurrentId(!isAvatar), isAvatar);
  const std::vector<Ref<CM::AvatarItem>> items = Items();
  if (items.empty()) return;
  if (Container) {
    // Four columns across the container, less its margins.
    const float side = (Container->Width() - 60.0f) * 0.25f;
    // The prefab itself is resized before the loop so that clones made from it start at the cell
    // size. A container 1060 wide gives (1060 - 60) * 0.25 = 250 per side.
    if (ItemPrefab)
      if (Ref<RectTransform> rect = ItemPrefab->GetTransform().As<RectTransform>()) rect->SetSizeDelta({side, side});
    if (Ref<GridLayoutGroup> grid = Container->GetGameObject()->GetComponent<GridLayoutGroup>())
      grid->cellSize = Vector2{side, side};
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const Ref<CM::AvatarItem>& item = items[i];
    // A hidden item appears just for an account that already owns it.
    if (item->Hide && !Owns(item->Id)) continue;
    Ref<GameObject> object = GetNewItem(static_cast<int32_t>(i));
    if (!object) continue;
    if (Container) object->GetTransform()->SetParent(Container.Get(), false);
    // The object's name is the key by which Reshow finds the item again, so renaming the object
    // would cut the view off from later redraws.
    object->SetName(item->Model.ValueOr(""));
    Ref<C_AvatarListItem> view = object->GetComponent<C_AvatarListItem>();
    if (!view) view = object->AddComponent<C_AvatarListItem>();
    Place(view, item, items, true);
    if (!isAvatar) SetShown(view->ItemForNone, item->Id == kNoBorderItem);
    c_AvatarListItems.push_back(view);
    object->SetActive(true);
  }
  ActiveLoading(false);
}

void C_AvatarList::Place(const Ref<C_AvatarListItem>& view, const Ref<CM::AvatarItem>& item,
                         const std::vector<Ref<CM::AvatarItem>>& items, bool recheckHoliday) {
  // The lock is worked out once and used for the drawing, the selection and the stored reason, so
  // a later press shows the same text as the grid.
  const Str lock = GetLockContent(item);
  view->Show(item, currentAvatarId, lock);
  if (item->Id == currentAvatarId) {
    if (!lock.IsNullOrEmpty()) {
      // The item in use has become locked: none is in use, and the first item (when it is the
      // "none" item) is selected in its place.
      currentAvatarId = 0;
      // Equipping with the selection at 0 publishes id 0 and clears the in-use tags. It has to
      // come after the reset above, or the locked item would be published again.
      HandleEquipButtonClicked();
      if (!items.empty() && items.front()->Id == 0) {
        SetSelectedAvatar(items.front(), false);
        if (SelectAvatar) SelectAvatar->Show(items.front(), currentAvatarId, Str(""));
      }
    }
    // Tested again because the block above may have set the selection to 0. A locked item 12 no
    // longer matches here, while an unlocked item in use does and fills the preview.
    if (item->Id == currentAvatarId) {
      SetSelectedAvatar(item, !lock.IsNullOrEmpty());
      if (SelectAvatar) SelectAvatar->Show(item, currentAvatarId, lock);
    }
  }
  view->data = item;
  view->reason = lock;
  view->recheckHoliday = recheckHoliday;
  view->list = SelfRef(this);
  Ref<Button> button = view->myButton ? view->myButton : view->GetGameObject()->GetComponent<Button>();
  if (button) {
    // Reshow places the same view again, so the old listener goes first; otherwise one press would
    // be handled several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(UiCall<>::Bind<&C_AvatarListItem::Pressed>(view));
  }
  // Tagged here as well as in HandleEquipButtonClicked, because during InitPrefab this view is not
  // yet in the list that method walks.
  view->ActiveInUse(equippedAvatarId);
}

void C_AvatarList::Reshow() {
  currentAvatarId = equippedAvatarId = CurrentId(isAvatar);
  if (SelectAvatar) SelectAvatar->ShowOtherImg(CurrentId(!isAvatar), isAvatar);
  const std::vector<Ref<CM::AvatarItem>> items = Items();
  for (const Ref<C_AvatarListItem>& view : c_AvatarListItems) {
    if (!view) continue;
    const std::string name = view->GetGameObject()->Name();
    // Matches on Model, so models must be unique within a kind: two items sharing one would both
    // resolve to the first. A view without a match keeps its last drawing.
    auto found = std::find_if(items.begin(), items.end(),
                              [&name](const Ref<CM::AvatarItem>& item) { return item->Model.ValueOr("") == name; });
    if (found == items.end()) continue;
    // Passing false turns off the holiday item's fresh check on press, so after a redraw the
    // reason stored by Place is what a press shows.
    Place(view, *found, items, false);
  }
}

// The conditions are tried in a fixed order and the first unmet one gives the text; an empty
// string means unlocked. An item with LevelUnlock 10 and a price, seen at level 7, reports the
// level, not the gold. Fields left at 0 or empty set no condition.
Str C_AvatarList::GetLockContent(const Ref<CM::AvatarItem>& item) const {
  if (!item) return Str("");
  const Ref<CM::AccountInfo> info = AccountInfo ? AccountInfo->AccountInfo : nullptr;
  const int32_t level = info ? info->Level : 0;
  if (item->LevelUnlock != 0 && level < item->LevelUnlock)
    return UITextContent::StringFormat(UITextContent::edit_profile_avatar_required1(), {item->LevelUnlock});
  if (item->WeaponId != 0 && !HoldsWeapon(AccountInfo, item->WeaponId)) {
    // A weapon the configuration does not know cannot be asked for.
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(item->WeaponId);
    if (!weapon) return Str("");
    return UITextContent::StringFormat(UITextContent::edit_profile_avatar_required2(), {weapon->Name});
  }
  // The ranking condition applies just when leaderboard data is present; with data but no list of
  // tops, the item is locked.
  if (item->Top != 0 && TopZDLeaderboard) {
    const List<int32_t>& tops = TopZDLeaderboard->Tops;
    if (!tops || std::find(tops->begin(), tops->end(), item->Top) == tops->end())
      return UITextContent::StringFormat(UITextContent::edit_profile_avatar_required3(), {item->Top});
  }
  if (item->WeaponIds && !item->WeaponIds->empty() && !HoldsAnyWeapon(AccountInfo, item->WeaponIds))
    return UITextContent::edit_profile_avatar_required4();
  // Ownership lifts the price and the plain lock, but not the level, weapon and ranking conditions
  // above. Price comes before the plain lock, so an item with both reports the gold.
  if (item->Gold > 0 && !Owns(item->Id)) return UITextContent::edit_profile_avatar_required6();
  if (item->Lock && !Owns(item->Id)) return UITextContent::edit_profile_avatar_required5();
  return Str("");
}

bool C_AvatarList::CheckLockAvatarBorderNoel(const Ref<services_detail::RS::GetAccountResponseData>& accountInfo,
                                             const Ref<CM::AvatarItem>& border) {
  // True means locked. A null item, or one without a weapon list, is therefore locked.
  return !(border && HoldsAnyWeapon(accountInfo, border->WeaponIds));
}

void C_AvatarList::ItemClicked(const Ref<C_AvatarListItem>& view) {
  if (!view || !view->data) return;
  const Ref<CM::AvatarItem>& item = view->data;
  Str reason = view->reason;
  if (view->recheckHoliday && item->Id == kHolidayItem) {
    // The holiday item opens to any of its weapons; the record keeps what was found.
    item->Lock = CheckLockAvatarBorderNoel(AccountInfo, item);
    reason = !item->Lock || Owns(item->Id) ? Str("") : VMF_Helper::GetI2(Str("required_collect_noel"));
  }
  // Selecting before drawing moves currentAvatarId to this item, so the preview's own selection
  // mark comes out switched on.
  SetSelectedAvatar(item, !reason.IsNullOrEmpty());
  if (SelectAvatar) SelectAvatar->Show(item, currentAvatarId, reason);
}

// At most one of the three buttons shows: equip for an unlocked item not in use, equipped for the
// one in use, buy for a locked item with a price. A locked item without a price shows none.
void C_AvatarList::SetSelectedAvatar(const Ref<CM::AvatarItem>& avatar, bool isLocked) {
  if (!avatar) return;
  const bool inUse = avatar->Id == equippedAvatarId;
  SetShown(EquipButton, !isLocked && !inUse);
  SetShown(EquippedButton, !isLocked && inUse);
  SetShown(BuyButton, isLocked && avatar->Gold > 0);
  // The grid is repainted just on a real change. Calls from Place carry an id that is already
  // selected, so they do not walk a half-built grid.
  if (currentAvatarId != avatar->Id) {
    currentAvatarId = avatar->Id;
    SyncColor();
  }
}

void C_AvatarList::SyncColor() {
  if (!Container) return;
  for (int i = 0; i < Container->ChildCount(); ++i) {
    Ref<C_AvatarListItem> item = Container->GetChild(i)->GetGameObject()->GetComponent<C_AvatarListItem>();
    if (!item) continue;
    SetShown(item->SelectObject, item->AvatarId == currentAvatarId);
    // The shade follows the lock image, which Show set, so selecting an item does not alter how
    // locked ones look.
    if (item->UnselectImage) item->UnselectImage->SetEnabled(item->LockImage && item->LockImage->Enabled());
  }
}

void C_AvatarList::Publish(int32_t id) {
  // The picture is taken from the large preview, not looked up by id.
  const Ref<UiSprite> picture =
      SelectAvatar && SelectAvatar->AvatarImage ? SelectAvatar->AvatarImage->sprite : Ref<UiSprite>();
  if (isAvatar)
    SocketO->PushAvatar->Publish(id, picture);
  else
    SocketO->PushBorder->Publish(id, picture);
}

// The selection becomes the item in use at once, without waiting for an answer. Place also calls
// this, to drop an item that has become locked.
void C_AvatarList::HandleEquipButtonClicked() {
  Publish(currentAvatarId);
  equippedAvatarId = currentAvatarId;
  SetShown(EquipButton, false);
  SetShown(EquippedButton, true);
  for (const Ref<C_AvatarListItem>& item : c_AvatarListItems)
    if (item) item->ActiveInUse(equippedAvatarId);
}

void C_AvatarList::HandleBuyButtonClicked() {
  // One purchase at a time: a second press before the answer would pay twice.
  if (buying_) return;
  buying_ = true;
  SocketO->ShowLoading->Publish();
  ScreenQuery<C_AvatarList, Purchase>::Start(this, Purchase{SocketI, currentAvatarId}, &C_AvatarList::OnBuyAnswer,
                                             &C_AvatarList::OnBuyFailed);
}

// The flag is cleared and the loading mark lifted for whatever answer comes, including none, so
// the button works again. Too little gold leads to the offer of more; other codes end quietly.
void C_AvatarList::OnBuyAnswer(const Purchase& purchase, const BuyAnswer& answer) {
  buying_ = false;
  if (answer) {
    if (answer->ReturnCode == Code::OK) {
      GetAccountInfo();
      Publish(purchase.id);
    } else if (answer->ReturnCode == Code::NotEnoughGold) {
      SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
    }
  }
  SocketO->HideLoading->Publish();
}

void C_AvatarList::OnBuyFailed(const Purchase&) {
  buying_ = false;
  SocketO->HideLoading->Publish();
}

void C_AvatarList::OnReceiveAvatar(int32_t id, Ref<UiSprite>) {
  if (SelectAvatar) SelectAvatar->ShowOtherImg(id, true);
}

void C_AvatarList::OnReceiveBorder(int32_t id, Ref<UiSprite>) {
  if (SelectAvatar) SelectAvatar->ShowOtherImg(id, false);
}

void C_AvatarList::ActiveLoading(bool active) { SetShown(E_LLoading, active); }

void C_AvatarList::Back() { SetShown(RegionListPanel, false); }

}  // namespace account_screens
