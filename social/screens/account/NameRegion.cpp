/*
 * Lets a new account pick a nickname and a region and sends it on to the tutorial or the main
 * menu. The region list holds no data of its own: its InitPrefab calls queries that
 * E_LCreateNameRegion::SocketLink has registered on the screen, so linking has to come before the
 * list is created. A pressed item goes back through PushRegion to DisplayRegion, which changes the
 * name and flag that the screen holds. CreateNameRegion reads that state together with the input,
 * checks it locally and then by a query, stores it and leaves through LoadTutorial. The names and
 * flags are parallel lists, matched by index throughout.
 */
#include "social/screens/account/NameRegion.h"

#include <string>

#include "battle/hud/ScrollRectEnsureVisible.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/Nickname.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;
using Code = Korvane::API::SharedData::Enums::ReturnCode;

namespace account_screens {

// These four macros are parameters of the include after them. The next block defines the same
// names with other values, so they have to be undefined again by the time the include ends.
#define SHOREHOLD_UI_SET SocketI_CreateNameRegion
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_CreateNameRegionRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_CreateNameRegion
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_CreateNameRegionRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketI_RegionList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_RegionListRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_RegionList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_RegionListRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// The region a new account starts with when the list has it.
constexpr const char* kDefaultRegion = "United States";
// The tutorial's map when the configuration names none.
constexpr const char* kTutorialMap = "scene_ShoreHold1";
}  // namespace

// ---- what the two nickname screens share ----

List<Str> ConfiguredRegionNames() {
  // Created before the configuration is looked at, so a missing configuration gives an empty list
  // and not null; GetRegionNames takes the size without a test.
  List<Str> names = NewList<Str>();
  Ref<Korvane::ConfigData::Models::ConnectionConfig> config = ConfigDataHelper::GetAPIConnectionConfig();
  // Null entries are dropped, so a name's index here can differ from its index in the
  // configuration. The flags are built from this result and therefore still line up.
  if (config && config->ListRegion)
    for (const auto& item : *config->ListRegion)
      if (item) names->push_back(item->Name);
  return names;
}

List<Ref<UiSprite>> RegionFlags(const List<Str>& names) {
  List<Ref<UiSprite>> flags = NewList<Ref<UiSprite>>();
  if (!names) return flags;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // One entry is pushed per name even without an assets manager: three names then give three empty
  // references, and index i keeps meaning the same region in both lists.
  for (const Str& name : *names)
    flags->push_back(assets ? PictureOf(assets->GetSpriteFlagByName(name.ValueOr(""))) : Ref<UiSprite>());
  return flags;
}

bool UnregisterRegionQueries(SocketO_CreateNameRegion& o) {
  // CurrentName stands for the whole set: the five messages after it are used without a test of
  // their own.
  if (!o.CurrentName) return false;
  o.CurrentName->UnRegister();
  o.ListName->UnRegister();
  o.ListSprite->UnRegister();
  o.RegionAmount->UnRegister();
  o.DisplayRegion->UnRegister();
  o.DisplayAvatar->UnRegister();
  return true;
}

// The input's caret sits flush with the field: its rectangle loses the offsets it was laid out with.
bool FixNicknameCaret(const Ref<InputField>& input, Ref<LayoutElement>& caret) {
  if (!input) return false;
  // The out parameter is overwritten even when nothing is found. The false return then makes
  // OnComponentUpdate search again on the next frame.
  caret = input->GetGameObject()->GetComponentInChildren<LayoutElement>(true);
  if (!caret) return false;
  if (Ref<RectTransform> rect = caret->GetTransform().As<RectTransform>()) {
    rect->SetOffsetMin(Vector2{0, 0});
    rect->SetOffsetMax(Vector2{0, 0});
  }
  // Finding the element is enough for true, even if its transform is no RectTransform, so the
  // caller stops searching.
  return true;
}

void FilterNickname(const Ref<InputField>& input) {
  if (!input) return;
  const Str& typed = input->GetText();
  Str kept = ::Nickname::Filter(typed);
  // This runs every frame, so the field is written only when the filter has removed something.
  // Typing that already fits leaves the input untouched.
  if (kept != typed) input->SetText(kept);
}

void ShowNameHint(const Ref<Text>& hint, const SocketO_CreateNameRegion& out, const Str& text) {
  if (hint) {
    hint->SetEnabled(true);
    hint->SetText(text);
  }
  // The popup does not depend on the label: a screen without a hint still reports the refusal.
  if (out.ShowPopupOk) out.ShowPopupOk->Publish(text);
}

void ClearNameHint(const Ref<Text>& hint) {
  // Called for each change of the text, so it leaves early unless a hint is really showing.
  if (!hint || !hint->Enabled() || hint->GetText().IsNullOrEmpty()) return;
  hint->SetText(Str(""));
  hint->SetEnabled(false);
}

// ---- the region list ----

void C_RegionListItem::Pressed() {
  if (list) list->SetSelectedRegion(region, flag);
}

void C_RegionList::OnComponentCreate() {
  // Has to run before the coroutine gets to its work, because it sets the Target that is centred
  // on.
  InitPrefab();
  StartCoroutine(CenterOnItemAsync());
  Ref<C_RegionList> self = GetComponent<C_RegionList>();
  if (BackButton) BackButton->onClick.AddListener(UiCall<>::Bind<&C_RegionList::Back>(self));
  if (SearchBtn) SearchBtn->onClick.AddListener(UiCall<>::Bind<&C_RegionList::HandleSearchBtnClicked>(self));
  if (SearchInput)
    SearchInput->onEndEdit.AddListener(UiCall<const Str&>::Bind<&C_RegionList::HandleSearchInputEndEdit>(self));
}

void C_RegionList::OnComponentDestroy() {
  // The listeners are removed by bindings made afresh from the same method and object. A listener
  // added in OnComponentCreate needs its matching line here.
  Ref<C_RegionList> self = GetComponent<C_RegionList>();
  if (BackButton) BackButton->onClick.RemoveListener(UiCall<>::Bind<&C_RegionList::Back>(self));
  if (SearchBtn) SearchBtn->onClick.RemoveListener(UiCall<>::Bind<&C_RegionList::HandleSearchBtnClicked>(self));
  if (SearchInput)
    SearchInput->onEndEdit.RemoveListener(UiCall<const Str&>::Bind<&C_RegionList::HandleSearchInputEndEdit>(self));
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_RegionList::InitPrefab() {
  // The names are asked for before the amount: with the screen as owner, GetRegionNames is what
  // sets itemAmount, which is 0 until then.
  List<Str> names = SocketI->GetListName->Call();
  List<Ref<UiSprite>> sprites = SocketI->GetListSprite->Call();
  // Needed before the loop, since both the highlight in SetProperty and the choice of Target
  // compare against it.
  currentName = SocketI->GetCurrentName->Call();
  const int32_t amount = SocketI->GetRegionAmount->Call();
  if (!Container) return;
  Ref<C_RegionList> self = GetComponent<C_RegionList>();
  for (int32_t index = 0; index < amount; ++index) {
    // An owner whose lists are shorter than its count has no more regions to show.
    if (!names || index >= static_cast<int32_t>(names->size())) break;
    const size_t at = static_cast<size_t>(index);
    // Items laid out beforehand are used first and the rest are made from the template. With two
    // entries in ItemPrefabs and an amount of five, indices 0 and 1 reuse and 2 to 4 instantiate.
    Ref<GameObject> item = at < ItemPrefabs.size() && ItemPrefabs[at] ? ItemPrefabs[at] : GetNewItem();
    // Without a template the fill ends here; the items placed so far stay.
    if (!item) break;
    const Str name = (*names)[at];
    // A flag list that is short or null costs the item its picture, not its place in the list.
    const Ref<UiSprite> flag = sprites && at < sprites->size() ? (*sprites)[at] : Ref<UiSprite>();
    item->GetTransform()->SetParent(Container.Get(), false);
    Ref<C_RegionListItem> view = item->GetComponent<C_RegionListItem>();
    // A component added here has no labels or images assigned, which is why SetProperty tests each
    // of them.
    if (!view) view = item->AddComponent<C_RegionListItem>();
    SetProperty(view, name, flag);
    view->list = self;
    if (Ref<Button> button = item->GetComponent<Button>())
      button->onClick.AddListener(UiCall<>::Bind<&C_RegionListItem::Pressed>(view));
    // The object's name is working data: SyncColor compares it with currentName and the search
    // matches against it.
    item->SetName(name.ValueOr(""));
    item->SetActive(true);
    // Stays unset when no name equals the current one, and then nothing is centred. Of two equal
    // names the later one wins.
    if (name == currentName) Target = item->GetTransform().As<RectTransform>();
  }
}

Ref<GameObject> C_RegionList::GetNewItem() {
  if (!ItemPrefab) return nullptr;
  return EngineObject::Instantiate(ItemPrefab);
}

void C_RegionList::SetProperty(const Ref<C_RegionListItem>& item, const Str& name, const Ref<UiSprite>& sprite) {
  item->region = name;
  item->flag = sprite;
  if (item->RegionName) item->RegionName->SetText(name);
  if (item->RegionImage) item->RegionImage->sprite = sprite;
  if (item->SelectObj) item->SelectObj->SetActive(name == currentName);
}

Routine C_RegionList::CenterOnItemAsync() {
  // The items were only just put under the container; centring waits a frame and reads Target
  // after the wait.
  co_await WaitForNextFrame();
  if (ScrollRectEnsureVisible && Target) ScrollRectEnsureVisible->CenterOnItem(Target);
}

void C_RegionList::SetSelectedRegion(const Str& region, const Ref<UiSprite>& sprite) {
  // Set before SyncColor, which reads it to decide which item is highlighted.
  currentName = region;
  SocketO->PushRegion->Publish(region, sprite);
  SyncColor();
}

// Children without the item component are skipped, so an index in the result is not a child index.
std::vector<Ref<C_RegionListItem>> C_RegionList::Items() const {
  std::vector<Ref<C_RegionListItem>> items;
  if (!Container) return items;
  for (int i = 0; i < Container->ChildCount(); ++i)
    if (Ref<C_RegionListItem> item = Container->GetChild(i)->GetGameObject()->GetComponent<C_RegionListItem>())
      items.push_back(item);
  return items;
}

// Sets the highlight of each item either way, so one pass both clears the old choice and marks the
// new one.
void C_RegionList::SyncColor() {
  for (const Ref<C_RegionListItem>& item : Items())
    if (item->SelectObj) item->SelectObj->SetActive(item->GetGameObject()->Name() == currentName.ValueOr(""));
}

void C_RegionList::Back() {
  if (RegionListPanel) RegionListPanel->SetActive(false);
}

// The text handed over is ignored because the search reads the input itself; the button and the
// end of an edit thus behave alike.
void C_RegionList::HandleSearchInputEndEdit(const Str&) { HandleSearchBtnClicked(); }

void C_RegionList::HandleSearchBtnClicked() {
  if (!Container) return;
  // Both sides are lowered, so letter case does not matter. Without an input the text is empty.
  const std::string text = SearchInput ? InvariantCase::ToLower(SearchInput->GetText()).ValueOr("") : "";
  for (int i = 0; i < Container->ChildCount(); ++i) {
    Ref<GameObject> child = Container->GetChild(i)->GetGameObject();
    const std::string name = InvariantCase::ToLower(Str(child->Name())).ValueOr("");
    // A match anywhere in the name counts: "state" is found at position 7 of "united states". An
    // empty text is found at position 0 of each name, so clearing the search brings all rows back.
    child->SetActive(name.find(text) != std::string::npos);
  }
}

// ---- the first-time screen ----

void C_CreateNameRegion::OnComponentAwake() {
  if (Hint) Hint->SetEnabled(false);
}

void C_CreateNameRegion::SocketLink() { RegisterRegionQueries(*SocketO, this); }

void C_CreateNameRegion::SocketUnlink() { UnregisterRegionQueries(*SocketO); }

void C_CreateNameRegion::OnComponentCreate() {
  // Fills nameList and itemAmount; the flags and the search for the default region below both
  // build on it.
  GetRegionNames();
  GetRegionSprites();
  SocketI->GetGameVersion->Call();
  // When the default is not in the list the region stays empty, and CreateNameRegion refuses until
  // the player picks one.
  for (size_t i = 0; nameList && i < nameList->size(); ++i) {
    if ((*nameList)[i] != kDefaultRegion) continue;
    SelectedRegionName = (*nameList)[i];
    if (SelectedRegionImage && spriteList && i < spriteList->size()) SelectedRegionImage->sprite = (*spriteList)[i];
    break;
  }
  Ref<C_CreateNameRegion> self = GetComponent<C_CreateNameRegion>();
  if (Nickname) Nickname->onValueChanged.AddListener(UiCall<const Str&>::Bind<&C_CreateNameRegion::ResetAlert>(self));
  if (RandomNameButton) RandomNameButton->onClick.AddListener(UiCall<>::Bind<&C_CreateNameRegion::RandomName>(self));
  if (CreateButton) CreateButton->onClick.AddListener(UiCall<>::Bind<&C_CreateNameRegion::CreateNameRegion>(self));
  if (OpenRegionListButton)
    OpenRegionListButton->onClick.AddListener(UiCall<>::Bind<&C_CreateNameRegion::OpenRegionList>(self));
  // The limit is in place before RandomName puts the first text into the field.
  if (Nickname) Nickname->characterLimit = ::Nickname::kMaxLength;
  RandomName();
}

void C_CreateNameRegion::OnComponentUpdate() {
  if (!Nickname) return;
  // Tried each frame until the caret's element is found; from then on the flag spares the search.
  if (!caretFixed_) caretFixed_ = FixNicknameCaret(Nickname, carret);
  FilterNickname(Nickname);
}

void C_CreateNameRegion::OnComponentDestroy() {
  Ref<C_CreateNameRegion> self = GetComponent<C_CreateNameRegion>();
  if (Nickname)
    Nickname->onValueChanged.RemoveListener(UiCall<const Str&>::Bind<&C_CreateNameRegion::ResetAlert>(self));
  if (RandomNameButton) RandomNameButton->onClick.RemoveListener(UiCall<>::Bind<&C_CreateNameRegion::RandomName>(self));
  if (CreateButton) CreateButton->onClick.RemoveListener(UiCall<>::Bind<&C_CreateNameRegion::CreateNameRegion>(self));
  if (OpenRegionListButton)
    OpenRegionListButton->onClick.RemoveListener(UiCall<>::Bind<&C_CreateNameRegion::OpenRegionList>(self));
  SocketI->Dispose();
  SocketO->Dispose();
}

bool C_CreateNameRegion::CheckRules(const Str& nickname) {
  const std::string& s = nickname.Value();
  // Counts UTF-16 units, not bytes. It also guards front() and back() below, which must not be
  // called on an empty string.
  if (utf16::Length(s) < 3) return false;
  const unsigned char first = static_cast<unsigned char>(s.front()), last = static_cast<unsigned char>(s.back());
  // Compares one byte against ASCII ranges, so a name that begins with a multi-byte character is
  // refused. "ab " has three units and a letter first, but fails by its last character.
  const bool letterOrDigit =
      (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9');
  const bool spaceLast = last == ' ' || last == '\t' || last == '\n' || last == '\r' || last == '\v' || last == '\f';
  return letterOrDigit && !spaceLast;
}

void C_CreateNameRegion::RandomName() {
  if (Nickname) Nickname->SetText(RandomNameGenerator::Shared().Next());
}

void C_CreateNameRegion::OpenRegionList() {
  if (RegionListPanel) RegionListPanel->SetActive(true);
}

List<Str> C_CreateNameRegion::GetRegionNames() {
  // Built once and then shared, so the list and the screen work on the same order of regions.
  if (nameList) return nameList;
  nameList = ConfiguredRegionNames();
  itemAmount = static_cast<int32_t>(nameList->size());
  return nameList;
}

List<Ref<UiSprite>> C_CreateNameRegion::GetRegionSprites() {
  // Built from the cached names, which keeps flag i with name i.
  if (!spriteList) spriteList = RegionFlags(GetRegionNames());
  return spriteList;
}

void C_CreateNameRegion::DisplayRegion(Str region, Ref<UiSprite> sprite) {
  SelectedRegionName = region;
  if (SelectedRegionImage) SelectedRegionImage->sprite = sprite;
}

// Keeps just the id, for CreateNameRegion to store; the picture is not used here.
void C_CreateNameRegion::DisplayAvatar(int32_t id, Ref<UiSprite>) { SelectAvatarId = id; }

void C_CreateNameRegion::CreateNameRegion() {
  // The three values are read once, so the name that was checked is the name that gets stored.
  const Str nickname = Nickname ? Nickname->GetText() : Str("");
  const Str region = SelectedRegionName;
  const int32_t avatarId = SelectAvatarId;
  // An empty region raises the same alert as an empty name. Testing here first keeps empty names
  // out of CheckRules.
  if (nickname.IsNullOrEmpty() || region.IsNullOrEmpty()) return ShowAlert();
  if (!CheckRules(nickname)) return ShowInvalidNickname();
  // No answer (no network, an empty reply) leaves the screen as it is.
  auto answer = SocketI->CheckNickname->Call(nickname);
  if (!answer) return;
  switch (answer->ReturnCode) {
    case Code::OK:
      // Comes before LoadTutorial, which converts the same account record into player data and
      // should find the new name there.
      UpdateNameRegion(nickname, region, avatarId);
      LoadTutorial();
      break;
    case Code::AlreadyExisted:
      ShowNicknameAlreadyExisted();
      break;
    case Code::InvalidNickname:
      ShowInvalidNickname();
      break;
    default:
      break;
  }
}

// Folds three failures into null: no answer, a code other than OK, and an OK that carries no data.
Ref<services_detail::RS::GetAccountResponseData> C_CreateNameRegion::AccountAnswer() {
  auto answer = SocketI->GetAccount->Call();
  if (!answer || answer->ReturnCode != Code::OK) return nullptr;
  return answer->Data;
}

void C_CreateNameRegion::UpdateNameRegion(const Str& nickname, const Str& region, int32_t avatarId) {
  // The record is the data manager's cached account: every screen sees the new name at once.
  if (Ref<services_detail::RS::GetAccountResponseData> account = AccountAnswer(); account && account->AccountInfo) {
    account->AccountInfo->NickName = nickname;
    account->AccountInfo->Region = region;
    account->AccountInfo->AvatartId = avatarId;
  }
  // Sent even when there was no cached record to change above.
  SocketI->UpdateNickNameAndRegion->Call(nickname, region, avatarId);
}

void C_CreateNameRegion::LoadTutorial() {
  // The main menu is the fallback: the flag drops to false only after the last tutorial step has
  // succeeded.
  bool toMenu = true;
  try {
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    // Thrown to reach the handler below, so a missing player leads to the main menu, as does a
    // missing account further down.
    if (!player) throw NullReferenceError();
    if (player->TutStep == 0) {
      Ref<Korvane::ConfigData::Models::TutorialConfig> tutorial = ConfigDataHelper::GetTutorialConfig();
      Str map = tutorial ? tutorial->MapName : Str();
      if (map.IsNullOrEmpty()) map = kTutorialMap;
      player->ChooseModeAndMap(ExtendedPlayerData::ModeTypeEnum::Tutorial, GetTransform()->GetSiblingIndex(), map);
      Ref<services_detail::RS::GetAccountResponseData> account = AccountAnswer();
      if (!account) throw NullReferenceError();
      player->Convert(account);
      toMenu = false;
    }
  } catch (const std::exception&) {
    toMenu = true;
  }
  // The next layer is requested before this one asks to be hidden.
  if (toMenu)
    SocketO->RequestShow_MainMenu->Publish();
  else
    SocketO->RequestShow_ShowLoadingMap->Publish();
  SocketO->RequestHide_UpdateNameRegion->Publish();
}

void C_CreateNameRegion::ShowAlert() { ShowNameHint(Hint, *SocketO, PopupContent::name_empty()); }
void C_CreateNameRegion::ShowInvalidNickname() { ShowNameHint(Hint, *SocketO, PopupContent::name_invalid()); }
void C_CreateNameRegion::ShowNicknameAlreadyExisted() {
  ShowNameHint(Hint, *SocketO, PopupContent::name_already_existed());
}

void C_CreateNameRegion::ResetAlert(const Str&) { ClearNameHint(Hint); }

// ---- the layer ----

void E_LCreateNameRegion::SocketLink() {
  C_CreateNameRegion = GetComponent<account_screens::C_CreateNameRegion>();
  RegionList = GetComponent<account_screens::C_RegionList>();
  // With either component missing nothing is linked; SocketUnlink makes the same test.
  if (!C_CreateNameRegion || !RegionList) return;
  auto& in = *RegionList->SocketI;
  in.GetCurrentName->Register(Bind<&C_CreateNameRegion::GetCurrentName>(C_CreateNameRegion.Get()));
  in.GetListName->Register(Bind<&C_CreateNameRegion::GetRegionNames>(C_CreateNameRegion.Get()));
  in.GetListSprite->Register(Bind<&C_CreateNameRegion::GetRegionSprites>(C_CreateNameRegion.Get()));
  in.GetRegionAmount->Register(Bind<&C_CreateNameRegion::GetRegionAmount>(C_CreateNameRegion.Get()));
  RegionList->SocketO->PushRegion->AddListener(Bind<&C_CreateNameRegion::DisplayRegion>(C_CreateNameRegion.Get()));
}

void E_LCreateNameRegion::SocketUnlink() {
  // An empty GetCurrentName means the list's set has been disposed and there is nothing left to
  // unregister.
  if (!C_CreateNameRegion || !RegionList || !RegionList->SocketI->GetCurrentName) return;
  auto& in = *RegionList->SocketI;
  in.GetCurrentName->UnRegister();
  in.GetListName->UnRegister();
  in.GetListSprite->UnRegister();
  in.GetRegionAmount->UnRegister();
  RegionList->SocketO->PushRegion->RemoveListener(Bind<&C_CreateNameRegion::DisplayRegion>(C_CreateNameRegion.Get()));
}

}  // namespace account_screens
