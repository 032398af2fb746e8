/*
 * Builds the widget trees of five account screens in code and describes the routes that open them.
 * Each template builder makes a root with a stretched background, puts the screen component on it,
 * stores the created widgets in that component's fields, and ends with the layer entity and
 * T::Finish. The region list and the avatar lists come from helper functions, and the screen
 * component receives their panels too. Register stores the builders under their paths and then
 * hands the route specs from Routes to MenuRoutes.
 */
#include "social/screens/account/AccountScreens.h"

#include <algorithm>
#include <string>

#include "battle/hud/ScrollRectEnsureVisible.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "social/screens/SocialLists.h"
#include "social/screens/account/AccountPickers.h"
#include "social/screens/account/AvatarList.h"
#include "social/screens/account/InviteReward.h"
#include "social/screens/account/NameChange.h"
#include "social/screens/account/NameRegion.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/router/StartupScreenRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace account_screens {
namespace {

using T = LayerTemplates;
using social_screens::AddInput;

// The region list's panel: its back button, the search, and the scrolled items; the item template
// stays hidden beside the panel.
Ref<C_RegionList> BuildRegionList(const Ref<GameObject>& root) {
  // The component sits on the root and not on the panel, so switching the panel off at the end
  // leaves the component's own object active.
  Ref<C_RegionList> list = root->AddComponent<C_RegionList>();
  Ref<GameObject> panel = T::AddPanel(root, "RegionListPanel", T::kScreenColour)->GetGameObject();
  T::Place(panel, {0, 0}, {1200, 900});
  list->RegionListPanel = panel;
  list->BackButton = T::AddButton(panel, "BackButton", UITextContent::GetI2(Str("code_ButtonContent_Back")));
  T::Place(list->BackButton->GetGameObject(), {-520, 400}, {140, 80});
  list->SearchInput = AddInput(panel, "SearchInput");
  T::Place(list->SearchInput->GetGameObject(), {0, 400}, {600, 80});
  list->SearchBtn = T::AddButton(panel, "SearchBtn", UITextContent::GetI2(Str("ui_search")));
  T::Place(list->SearchBtn->GetGameObject(), {400, 400}, {160, 80});
  // Scroll is the fixed window and Content the part that moves inside it. Content starts at the
  // window's size, and its VerticalLayoutGroup stacks whatever is put in.
  Ref<GameObject> view = RectTransform::Create("Scroll", panel->GetTransform());
  T::Place(view, {0, -60}, {1100, 760});
  Ref<GameObject> content = RectTransform::Create("Content", view->GetTransform());
  T::Place(content, {0, 0}, {1100, 760});
  content->AddComponent<VerticalLayoutGroup>();
  Ref<ScrollRect> scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  list->ScrollRectEnsureVisible = view->AddComponent<ScrollRectEnsureVisible>();
  list->ScrollRectEnsureVisible->_MaskTransform = view->GetTransform().As<RectTransform>();
  list->Container = content->GetTransform().As<RectTransform>();

  // The template is a child of the root rather than of Content, which keeps it from being counted
  // among the real items in Container.
  Ref<Button> item = T::AddButton(root, "RegionItem", Str(""));
  T::Place(item->GetGameObject(), {0, 0}, {1000, 70});
  Ref<C_RegionListItem> view_ = item->GetGameObject()->AddComponent<C_RegionListItem>();
  view_->RegionName = T::AddText(item->GetGameObject(), "RegionName", Str(""));
  view_->RegionImage = T::AddPanel(item->GetGameObject(), "RegionImage", Color::White());
  view_->MyImage = T::AddPanel(item->GetGameObject(), "MyImage", Color::White());
  view_->SelectObj = T::AddPanel(item->GetGameObject(), "SelectObj", Color::White())->GetGameObject();
  item->GetGameObject()->SetActive(false);
  list->ItemPrefab = item->GetGameObject();
  // The panel starts closed. The screen is given the same object through list->RegionListPanel, so
  // both components can switch one panel.
  panel->SetActive(false);
  return list;
}

void RegisterCreateNameRegionTemplate() {
  const std::string path = T::PathOf("E_LCreateNameRegion");
  // A path that is already known keeps its first builder, so a second call changes nothing. The
  // other template functions here use the same guard.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LCreateNameRegion");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_CreateNameRegion> screen = root->AddComponent<C_CreateNameRegion>();
    screen->Version = T::AddText(root, "Version", Str(""));
    T::Place(screen->Version->GetGameObject(), {-700, -480}, {400, 50});
    screen->Nickname = AddInput(root, "Nickname");
    T::Place(screen->Nickname->GetGameObject(), {0, 120}, {700, 90});
    // The text caret of the input, laid out as one of its children.
    RectTransform::Create("Caret", screen->Nickname->GetTransform())->AddComponent<LayoutElement>();
    screen->Hint = T::AddText(root, "Hint", Str(""));
    T::Place(screen->Hint->GetGameObject(), {0, 40}, {700, 50});
    screen->RandomNameButton = T::AddButton(root, "RandomNameButton", UITextContent::GetI2(Str("ui_random")));
    T::Place(screen->RandomNameButton->GetGameObject(), {460, 120}, {160, 90});
    screen->SelectedRegionImage = T::AddPanel(root, "SelectedRegionImage", Color::White());
    T::Place(screen->SelectedRegionImage->GetGameObject(), {-120, -80}, {120, 80});
    screen->OpenRegionListButton =
        T::AddButton(root, "OpenRegionListButton", UITextContent::GetI2(Str("ui_UITextContent_Region")));
    T::Place(screen->OpenRegionListButton->GetGameObject(), {80, -80}, {240, 90});
    screen->CreateButton = T::AddButton(root, "CreateButton", UITextContent::GetI2(Str("ui_ok")));
    T::Place(screen->CreateButton->GetGameObject(), {0, -300}, {320, 110});
    Ref<C_RegionList> regions = BuildRegionList(root);
    // The screen and the region list hold the same panel object; without this line the screen's
    // own field would stay empty.
    screen->RegionListPanel = regions->RegionListPanel;
    Ref<E_LCreateNameRegion> entity = root->AddComponent<E_LCreateNameRegion>();
    // Finish is given each component that works on this layer. The region list has to be named
    // beside the screen, as it is a separate component on the same root.
    T::Finish(entity, {screen, regions}, false, 0, false);
    return root;
  });
}

void RegisterSelectServerTemplate() {
  const std::string path = T::PathOf("E_LSelectServer");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LSelectServer");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_SelectServer> screen = root->AddComponent<C_SelectServer>();
    Ref<GameObject> drop = RectTransform::Create("ListServer", root->GetTransform());
    T::Place(drop, {0, 100}, {600, 90});
    drop->AddComponent<Image>();
    // The drop-down starts without options and the button starts active: C_SelectServer hides the
    // button in OnComponentCreate, and DisplayServerList puts the server names in later.
    screen->listServerDrp = drop->AddComponent<Dropdown>();
    screen->listServerDrp->captionText = T::AddText(drop, "Label", Str(""));
    screen->SelectButton = T::AddButton(root, "SelectButton", UITextContent::GetI2(Str("ui_select")));
    T::Place(screen->SelectButton->GetGameObject(), {0, -200}, {320, 110});
    Ref<E_LSelectServer> entity = root->AddComponent<E_LSelectServer>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

// One account row: name, level, linked networks, avatar, region flag and border, and its button.
Ref<AccNumberItem> AddAccountRow(const Ref<GameObject>& parent, int index) {
  Ref<GameObject> g = RectTransform::Create("User" + std::to_string(index + 1), parent->GetTransform());
  // Rows go down in steps of 150 from 320: index 0 stands at 320, index 1 at 170 and index 4 at
  // -280. At a height of 130 that leaves 20 between neighbours, so a taller row needs a larger
  // step.
  T::Place(g, {0, 320.0f - 150.0f * static_cast<float>(index)}, {1200, 130});
  Ref<AccNumberItem> row = g->AddComponent<AccNumberItem>();
  row->nameTxt = T::AddText(g, "Name", Str(""));
  // The name is shown exactly as it is spelt; with rich text on, markup inside a name would change
  // how the row looks.
  row->nameTxt->supportRichText = false;
  row->levelTxt = T::AddText(g, "Level", Str(""));
  row->socialLabelTxt = T::AddText(g, "SocialLabel", Str(""));
  row->socialTxt = T::AddText(g, "Social", Str(""));
  row->avatarImg = T::AddPanel(g, "Avatar", Color::White());
  row->regionImg = T::AddPanel(g, "Region", Color::White());
  row->borderImg = T::AddPanel(g, "Border", Color::White());
  // The button gets no listener here. C_LSelectAccount::OnAccounts attaches one when it knows
  // which account the row stands for.
  row->selectBtn = T::AddButton(g, "SelectBtn", UITextContent::GetI2(Str("ui_select")));
  return row;
}

void RegisterSelectAccountTemplate() {
  const std::string path = T::PathOf("E_LSelectAccount");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LSelectAccount");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_LSelectAccount> screen = root->AddComponent<C_LSelectAccount>();
    Ref<GameObject> rows = RectTransform::Create("Users", root->GetTransform());
    // The position in users decides which account a row shows, so rows are added from top to
    // bottom. kRows is also the limit in OnAccounts, which keeps the number built and the number
    // filled in step.
    for (int i = 0; i < C_LSelectAccount::kRows; ++i) screen->users.push_back(AddAccountRow(rows, i));
    Ref<E_LSelectAccount> entity = root->AddComponent<E_LSelectAccount>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

// The invite cycles' rows (as many as the configuration shows per row), the free-reward button
// with its loading mark, and the close and invite buttons.
void RegisterInviteRewardTemplate() {
  const std::string path = T::PathOf("E_LInviteReward");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LInviteReward");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_LInviteReward> screen = root->AddComponent<C_LInviteReward>();
    Ref<GameObject> rows = RectTransform::Create("Cycles", root->GetTransform());
    // The setting is read when the builder runs, not when the template is registered. Zero or a
    // negative number gives a screen without cycle rows.
    const int32_t perRow = std::max(0, ConfigDataHelper::QuestInviteShowPerRow());
    for (int32_t i = 0; i < perRow; ++i) {
      Ref<GameObject> g = RectTransform::Create("Cycle" + std::to_string(i + 1), rows->GetTransform());
      // Cells are 280 wide in steps of 300 from -450. Four of them stand at -450, -150, 150 and
      // 450, evenly around the middle; a fifth would go to 750, since the start does not depend on
      // perRow.
      T::Place(g, {-450.0f + 300.0f * static_cast<float>(i), 0}, {280, 360});
      Ref<InviteScrollViewCell> row = g->AddComponent<InviteScrollViewCell>();
      row->RewardIconImg = T::AddPanel(g, "RewardIcon", Color::White());
      row->ProgressTxt = T::AddText(g, "Progress", Str("{0}"));
      row->RewardTxt = T::AddText(g, "Reward", Str(""));
      row->ClaimBtn = T::AddButton(g, "ClaimBtn", UITextContent::GetI2(Str("CLAIM")));
      row->DoneObj = T::AddPanel(g, "Done", Color::White())->GetGameObject();
      screen->InviteScrollViewCells.push_back(row);
    }
    screen->InviteButton = T::AddButton(root, "InviteButton", UITextContent::GetI2(Str("ui_invite")));
    T::Place(screen->InviteButton->GetGameObject(), {-200, -380}, {300, 100});
    screen->CrateBtn = T::AddButton(root, "CrateBtn", UITextContent::GetI2(Str("FREE")));
    T::Place(screen->CrateBtn->GetGameObject(), {200, -380}, {300, 100});
    // The loading mark is a child of the button, so it moves and disappears with it; it starts
    // switched off.
    screen->CrateLoading = T::AddPanel(screen->CrateBtn->GetGameObject(), "Loading", Color::White())->GetGameObject();
    screen->CrateLoading->SetActive(false);
    screen->CloseButton = T::AddButton(root, "CloseButton", Str("X"));
    T::Place(screen->CloseButton->GetGameObject(), {860, 440}, {100, 100});
    Ref<E_LInviteReward> entity = root->AddComponent<E_LInviteReward>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

// The invite rewards, opened from the friends screen: the screen's and the layer's HideThis close
// it; its popups and its four queries go through the router.
RouteSpec InviteReward() {
  // The layer name is the one RegisterInviteRewardTemplate uses for its path. It is a plain string
  // in both places, so a rename has to be made in both to keep the route and its template
  // together.
  RouteSpec r =
      StartupScreenRoutes::Plain("InviteReward", "E_LInviteReward", LayerType::Of<E_LInviteReward>(),
                                 HostOf<C_LInviteReward>("C_LInviteReward"), "ShowInviteReward", "HideInviteReward");
  r.closeMain = true;
  r.closeBase = true;
  // Forwards and queries are given by name as strings, which the compiler cannot check against the
  // screen's messages. A misspelt entry still compiles.
  r.forwards = {{"ShowPopupReward"}, {"ShowPopupOk"}};
  r.queries = {{"AdRewardFreeCrate"}, {"AdRewardFreeGold"}, {"GetAccount"}, {"ClaimInviteCycle"}};
  return r;
}

// One item of an avatar grid, or the large preview: the picture with the other kind's picture
// over it, the lock with its reason and price, the in-use and selection marks, and the texts.
Ref<C_AvatarListItem> AddAvatarItem(const Ref<GameObject>& parent, const std::string& name, Vector2 size) {
  Ref<Button> button = T::AddButton(parent, name, Str(""));
  Ref<GameObject> g = button->GetGameObject();
  T::Place(g, {0, 0}, size);
  Ref<C_AvatarListItem> item = g->AddComponent<C_AvatarListItem>();
  item->myButton = button;
  item->AvatarImage = T::AddPanel(g, "Avatar", Color::White());
  item->OtherAvatarImage = T::AddPanel(g, "Other", Color::White());
  item->ItemForNone = T::AddPanel(g, "None", Color::White())->GetGameObject();
  item->ItemForNone->SetActive(false);
  item->LockImage = T::AddPanel(g, "Lock", Color::Black());
  item->UnselectImage = T::AddPanel(g, "Unselect", Color::Black());
  item->LockLabelTxt = T::AddText(g, "LockLabel", UITextContent::GetI2(Str("ui_locked")))->GetGameObject();
  item->LockTxt = T::AddText(g, "LockReason", Str(""));
  item->PriceTxt = T::AddText(g, "Price", Str(""));
  item->InUseTxt = T::AddText(g, "InUse", UITextContent::GetI2(Str("ui_in_use")));
  item->SelectObject = T::AddPanel(g, "Select", Color::White())->GetGameObject();
  item->nameTxt = T::AddText(g, "Name", Str(""));
  item->descriptionTxt = T::AddText(g, "Description", Str(""));
  return item;
}

// One list of the change screen's avatar panel: its grid of four columns, the preview with the
// equip, equipped and buy buttons, the loading mark, and the back button that closes the panel.
Ref<C_AvatarList> BuildAvatarList(const Ref<GameObject>& panel, const std::string& name, bool avatars, float x) {
  Ref<GameObject> g = RectTransform::Create(name, panel->GetTransform());
  T::Place(g, {x, 0}, {860, 900});
  Ref<C_AvatarList> list = g->AddComponent<C_AvatarList>();
  // One component type serves both lists: true makes it the avatar list and false the border list,
  // as the two calls in RegisterUpdateNameRegionTemplate show.
  list->isAvatar = avatars;
  // Both lists are given the same outer panel, so going back from either one closes the two
  // together.
  list->RegionListPanel = panel;
  list->BackButton = T::AddButton(g, "BackButton", UITextContent::GetI2(Str("code_ButtonContent_Back")));
  T::Place(list->BackButton->GetGameObject(), {-340, 400}, {140, 80});
  Ref<GameObject> grid = RectTransform::Create("Grid", g->GetTransform());
  T::Place(grid, {0, 60}, {460, 560});
  Ref<GridLayoutGroup> layout = grid->AddComponent<GridLayoutGroup>();
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Four template items of width 100 take 400 of the grid's 460, which leaves 60 for spacing. A
  // fifth column would not fit at that size.
  layout->constraintCount = 4;
  list->Container = grid->GetTransform().As<RectTransform>();
  list->E_LLoading = T::AddPanel(g, "Loading", T::kScreenColour)->GetGameObject();
  list->SelectAvatar = AddAvatarItem(g, "Preview", {200, 200});
  T::Place(list->SelectAvatar->GetGameObject(), {0, -320}, {200, 200});
  list->EquipButton = T::AddButton(g, "EquipButton", UITextContent::GetI2(Str("EQUIP")));
  T::Place(list->EquipButton->GetGameObject(), {240, -320}, {200, 80});
  list->EquippedButton = T::AddButton(g, "EquippedButton", UITextContent::GetI2(Str("ui_equipped")));
  // Equip and equipped share one spot, so showing both at once would lay one over the other. Buy
  // has its own place 100 lower and can stand beside either.
  T::Place(list->EquippedButton->GetGameObject(), {240, -320}, {200, 80});
  list->BuyButton = T::AddButton(g, "BuyButton", UITextContent::GetI2(Str("ui_shop_buy")));
  T::Place(list->BuyButton->GetGameObject(), {240, -420}, {200, 80});
  for (const Ref<Button>& b : {list->EquipButton, list->EquippedButton, list->BuyButton})
    b->GetGameObject()->SetActive(false);
  // The template is built by the same helper as the preview, at 100 instead of 200, and stays
  // outside the grid so that it is not among the items in Container.
  Ref<C_AvatarListItem> item = AddAvatarItem(g, "AvatarItem", {100, 100});
  item->GetGameObject()->SetActive(false);
  list->ItemPrefab = item->GetGameObject();
  return list;
}

// A change button with its price beside it.
Ref<Button> AddPricedButton(const Ref<GameObject>& root, const std::string& name, const char* caption, Vector2 at,
                            Ref<Text>& price) {
  Ref<Button> button = T::AddButton(root, name, Str(caption));
  T::Place(button->GetGameObject(), at, {240, 90});
  // The caller passes the screen's own field as price, and it is filled here with the new text.
  // The text is a child of the button, so hiding the button hides its price too.
  price = T::AddText(button->GetGameObject(), "Gold", Str("0"));
  return button;
}

void RegisterUpdateNameRegionTemplate() {
  const std::string path = T::PathOf("E_LUpdateNameRegion");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LUpdateNameRegion");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_UpdateNameRegion> screen = root->AddComponent<C_UpdateNameRegion>();
    screen->Nickname = AddInput(root, "Nickname");
    T::Place(screen->Nickname->GetGameObject(), {-100, 260}, {700, 90});
    RectTransform::Create("Caret", screen->Nickname->GetTransform())->AddComponent<LayoutElement>();
    screen->Hint = T::AddText(root, "Hint", Str(""));
    T::Place(screen->Hint->GetGameObject(), {-100, 190}, {700, 50});
    screen->ChangeNameButton = AddPricedButton(root, "ChangeNameButton", "Change", {420, 260}, screen->goldChnageName);
    screen->MyRegion = T::AddPanel(root, "MyRegion", Color::White());
    T::Place(screen->MyRegion->GetGameObject(), {-560, 60}, {120, 80});
    screen->SelectedRegionImage = T::AddPanel(root, "SelectedRegionImage", Color::White());
    T::Place(screen->SelectedRegionImage->GetGameObject(), {-360, 60}, {120, 80});
    screen->SelectedRegionText = T::AddText(root, "SelectedRegionText", Str(""));
    T::Place(screen->SelectedRegionText->GetGameObject(), {-120, 60}, {320, 80});
    screen->OpenRegionListButton =
        T::AddButton(root, "OpenRegionListButton", UITextContent::GetI2(Str("ui_UITextContent_Region")));
    T::Place(screen->OpenRegionListButton->GetGameObject(), {140, 60}, {200, 90});
    screen->ChangeRegionButton =
        AddPricedButton(root, "ChangeRegionButton", "Change", {420, 60}, screen->goldChangeRegion);
    screen->AvatarImg = T::AddPanel(root, "AvatarImg", Color::White());
    T::Place(screen->AvatarImg->GetGameObject(), {-360, -160}, {160, 160});
    screen->BorderImg = T::AddPanel(screen->AvatarImg->GetGameObject(), "BorderImg", Color::White());
    screen->OpenAvatarListButton = T::AddButton(root, "OpenAvatarListButton", UITextContent::GetI2(Str("ui_avatar")));
    T::Place(screen->OpenAvatarListButton->GetGameObject(), {140, -160}, {200, 90});
    screen->ChangeAvatarButton =
        AddPricedButton(root, "ChangeAvatarButton", "Change", {420, -160}, screen->goldChangeAvatar);
    screen->BackButton = T::AddButton(root, "BackButton", UITextContent::GetI2(Str("code_ButtonContent_Back")));
    T::Place(screen->BackButton->GetGameObject(), {-780, 440}, {140, 80});
    screen->CloseButton = T::AddButton(root, "CloseButton", Str("X"));
    T::Place(screen->CloseButton->GetGameObject(), {860, 440}, {100, 100});
    Ref<C_RegionList> regions = BuildRegionList(root);
    screen->RegionListPanel = regions->RegionListPanel;
    Ref<GameObject> panel = T::AddPanel(root, "AvatarListPanel", T::kScreenColour)->GetGameObject();
    T::Place(panel, {0, 0}, {1800, 960});
    // The centres are 900 apart and each list is 860 wide, which leaves a gap of 40. The pair
    // takes 1760 of the panel's 1800.
    Ref<C_AvatarList> avatars = BuildAvatarList(panel, "Avatars", true, -450);
    Ref<C_AvatarList> borders = BuildAvatarList(panel, "Borders", false, 450);
    // Unlike the region list, whose component is on the root, these list components sit inside the
    // panel, so they become inactive together with it.
    panel->SetActive(false);
    screen->AvatarListPanel = panel;
    Ref<E_LUpdateNameRegion> entity = root->AddComponent<E_LUpdateNameRegion>();
    // Both lists have the same type, so a lookup by type could not tell them apart. The entity
    // therefore keeps them in two fields, which WireAvatarLists reads to link each one.
    entity->C_AvatarList = avatars;
    entity->C_BorderList = borders;
    T::Finish(entity, {screen, regions, avatars, borders}, false, 0, false);
    return root;
  });
}

// The change screen's lists buy through the router and show its loading overlay while they wait.
void WireAvatarLists(RouteContext& c) {
  // The cast gives null for a layer of another type, and then nothing is linked.
  Ref<E_LUpdateNameRegion> layer = c.layer.As<E_LUpdateNameRegion>();
  if (!layer) return;
  auto& in = *c.router.SocketI;
  auto& out = *c.router.SocketO;
  for (const Ref<C_AvatarList>& list : {layer->C_AvatarList, layer->C_BorderList}) {
    if (!list) continue;
    // Each list has sockets of its own, so these three links are made once per list, six in all
    // when both are present. They are made for c.layer, so that they last no longer than this
    // opening of the screen.
    c.router.LinkWhileOpen(c.layer,
                           LinkTyped(LinkMode::Reach, list->SocketI->BuyAvatar.Shared(), in.BuyAvatar.Shared()));
    c.router.LinkWhileOpen(
        c.layer, LinkTyped(LinkMode::Reach, list->SocketO->ShowLoading.Shared(), out.ShowLoadingListener.Shared()));
    c.router.LinkWhileOpen(
        c.layer, LinkTyped(LinkMode::Reach, list->SocketO->HideLoading.Shared(), out.HideLoadingListener.Shared()));
  }
}

}  // namespace
}  // namespace account_screens

const std::vector<const RouteSpec*>& AccountScreens::Routes() {
  using namespace account_screens;
  using R = StartupScreenRoutes;
  // Both statics are built once, on the first call, and live until the program ends, so the
  // pointers given to MenuRoutes stay valid. An automatic array would leave them dangling.
  static const RouteSpec routes[] = {
      R::CreateNameRegion(LayerType::Of<E_LCreateNameRegion>(), HostOf<C_CreateNameRegion>("C_CreateNameRegion")),
      R::SelectServer(LayerType::Of<E_LSelectServer>(), HostOf<C_SelectServer>("C_SelectServer")),
      R::SelectAccount(LayerType::Of<E_LSelectAccount>(), HostOf<C_LSelectAccount>("C_LSelectAccount")), InviteReward(),
      R::UpdateNameRegion(LayerType::Of<E_LUpdateNameRegion>(), HostOf<C_UpdateNameRegion>("C_UpdateNameRegion"),
                          &WireAvatarLists)};
  // Each spec has to be listed here as well; one added to the array above alone would not reach
  // Register. The list must follow the array, since it takes addresses into it.
  static const std::vector<const RouteSpec*> all = {&routes[0], &routes[1], &routes[2], &routes[3], &routes[4]};
  return all;
}

void AccountScreens::Register() {
  // Templates go in before routes, so that a route has its builder in place once it is added. On a
  // repeated call the templates are skipped by their guard, while the same route pointers are
  // passed to Add again.
  account_screens::RegisterCreateNameRegionTemplate();
  account_screens::RegisterSelectServerTemplate();
  account_screens::RegisterSelectAccountTemplate();
  account_screens::RegisterInviteRewardTemplate();
  account_screens::RegisterUpdateNameRegionTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
}
