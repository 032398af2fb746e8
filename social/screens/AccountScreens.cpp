/*
 * Builds the object trees of four account screens in code and describes how the menu router opens,
 * closes and connects them. Register first stores a builder for each layer in Templates, then adds
 * the route specs from Routes to MenuRoutes. A builder makes a root, hangs the screen component
 * and its controls on it, stores the controls in the component's fields, and ends by adding the
 * layer entity and calling T::Finish. A route spec uses the same layer string as its builder and
 * pairs the screen's requests and queries with router operations.
 */
#include "social/screens/AccountScreens.h"

#include <algorithm>
#include <string>

#include "battle/hud/ScrollRectEnsureVisible.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "social/screens/AccountPickers.h"
#include "social/screens/InviteReward.h"
#include "social/screens/NameRegion.h"
#include "social/screens/SocialLists.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/LayerTemplates.h"

namespace account_screens {
namespace {

using T = LayerTemplates;
using social_screens::AddInput;

// The region list's panel: its back button, the search, and the scrolled items; the item template
// stays hidden beside the panel.
Ref<C_RegionList> BuildRegionList(const Ref<GameObject>& root) {
  // The component sits on the root, not on the panel, so switching the panel off at the end does
  // not switch off the object that carries it.
  Ref<C_RegionList> list = root->AddComponent<C_RegionList>();
  Ref<GameObject> panel = T::AddPanel(root, "RegionListPanel", T::kScreenColour)->GetGameObject();
  T::Place(panel, {0, 0}, {1200, 900});
  list->RegionListPanel = panel;
  list->BackButton = T::AddButton(panel, "BackButton", Str("Back"));
  T::Place(list->BackButton->GetGameObject(), {-520, 400}, {140, 80});
  list->SearchInput = AddInput(panel, "SearchInput");
  T::Place(list->SearchInput->GetGameObject(), {0, 400}, {600, 80});
  list->SearchBtn = T::AddButton(panel, "SearchBtn", Str("Search"));
  T::Place(list->SearchBtn->GetGameObject(), {400, 400}, {160, 80});
  // With offsets taken from the panel's centre, the search row spans 360 to 440 in height and this
  // view spans -440 to 320, so 40 units stay free between them. A change to either height or
  // offset has to keep that gap.
  Ref<GameObject> view = RectTransform::Create("Scroll", panel->GetTransform());
  T::Place(view, {0, -60}, {1100, 760});
  Ref<GameObject> content = RectTransform::Create("Content", view->GetTransform());
  T::Place(content, {0, 0}, {1100, 760});
  content->AddComponent<VerticalLayoutGroup>();
  Ref<ScrollRect> scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  list->ScrollRectEnsureVisible = view->AddComponent<ScrollRectEnsureVisible>();
  // One rectangle serves as both the viewport of the scroll and the mask of the helper, so the two
  // agree on which part of the content is visible.
  list->ScrollRectEnsureVisible->_MaskTransform = view->GetTransform().As<RectTransform>();
  list->Container = content->GetTransform().As<RectTransform>();

  Ref<Button> item = T::AddButton(root, "RegionItem", Str(""));
  T::Place(item->GetGameObject(), {0, 0}, {1000, 70});
  Ref<C_RegionListItem> view_ = item->GetGameObject()->AddComponent<C_RegionListItem>();
  view_->RegionName = T::AddText(item->GetGameObject(), "RegionName", Str(""));
  view_->RegionImage = T::AddPanel(item->GetGameObject(), "RegionImage", Color::White());
  view_->MyImage = T::AddPanel(item->GetGameObject(), "MyImage", Color::White());
  view_->SelectObj = T::AddPanel(item->GetGameObject(), "SelectObj", Color::White())->GetGameObject();
  item->GetGameObject()->SetActive(false);
  list->ItemPrefab = item->GetGameObject();
  // The list starts closed. The caller gets at the panel through the returned component and hands
  // it on to the screen, which can then open it.
  panel->SetActive(false);
  return list;
}

// A second call finds the path taken and leaves the first builder in place. The builder captures
// nothing, so it does not depend on the local path and may run after this function has returned.
void RegisterCreateNameRegionTemplate() {
  const std::string path = T::PathOf("E_LCreateNameRegion");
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
    screen->RandomNameButton = T::AddButton(root, "RandomNameButton", Str("Random"));
    T::Place(screen->RandomNameButton->GetGameObject(), {460, 120}, {160, 90});
    screen->SelectedRegionImage = T::AddPanel(root, "SelectedRegionImage", Color::White());
    T::Place(screen->SelectedRegionImage->GetGameObject(), {-120, -80}, {120, 80});
    screen->OpenRegionListButton = T::AddButton(root, "OpenRegionListButton", Str("Region"));
    T::Place(screen->OpenRegionListButton->GetGameObject(), {80, -80}, {240, 90});
    screen->CreateButton = T::AddButton(root, "CreateButton", Str("OK"));
    T::Place(screen->CreateButton->GetGameObject(), {0, -300}, {320, 110});
    // The region list is built on the screen's own root, and both components end up holding the
    // same panel. Finish below is given both of them, whereas the other three layers have a single
    // component to pass.
    Ref<C_RegionList> regions = BuildRegionList(root);
    screen->RegionListPanel = regions->RegionListPanel;
    Ref<E_LCreateNameRegion> entity = root->AddComponent<E_LCreateNameRegion>();
    T::Finish(entity, {screen, regions}, false, 0, false);
    return root;
  });
}

// The nickname and region screen of a new account: it leads into the tutorial battle's loading or
// the main menu, and closes itself; its Hide announces the close.
RouteSpec Plain(const char* name, const char* layer, LayerType type, RouteHost host, const char* show,
                const char* hide);

// Plain leaves both close links off, so this screen closes through its own request:
// RequestHide_UpdateNameRegion is forwarded to HideCreateNameRegion, the same operation that Plain
// records as the hide operation. In the tables, an entry with two names pairs the screen's message
// with an operation of another name, as GetGameVersion goes with GetCurrentGameVersion.
RouteSpec CreateNameRegion() {
  RouteSpec r = Plain("CreateNameRegion", "E_LCreateNameRegion", LayerType::Of<E_LCreateNameRegion>(),
                      HostOf<C_CreateNameRegion>("C_CreateNameRegion"), "ShowCreateNameRegion", "HideCreateNameRegion");
  r.forwards = {{"RequestShow_ShowLoadingMap", "ShowMatchMaking"},
                {"RequestShow_Tutorial", "ShowTutorial"},
                {"RequestShow_MainMenu", "ShowMainMenu"},
                {"RequestHide_UpdateNameRegion", "HideCreateNameRegion"},
                {"ShowPopupOk"},
                {"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetListRegion"},
               {"CheckNickname"},
               {"UpdateNickNameAndRegion"},
               {"GetGameVersion", "GetCurrentGameVersion"},
               {"GetAccount"},
               {"GetTopZDLeaderBoard"}};
  // Set for this screen and the account picker; the server picker and the invite rewards keep the
  // default of RouteSpec.
  r.layerDestroy = true;
  return r;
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
    // The image, the dropdown and its label share one object tree, so the Place call above
    // positions them together. No server names are filled in here; the screen has the
    // GetListServer query for them.
    drop->AddComponent<Image>();
    screen->listServerDrp = drop->AddComponent<Dropdown>();
    screen->listServerDrp->captionText = T::AddText(drop, "Label", Str(""));
    screen->SelectButton = T::AddButton(root, "SelectButton", Str("Select"));
    T::Place(screen->SelectButton->GetGameObject(), {0, -200}, {320, 110});
    Ref<E_LSelectServer> entity = root->AddComponent<E_LSelectServer>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

// One account row: name, level, linked networks, avatar, region flag and border, and its button.
Ref<AccNumberItem> AddAccountRow(const Ref<GameObject>& parent, int index) {
  // Object names count from 1 while the index counts from 0. Index 0 becomes User1 at height 320,
  // index 1 becomes User2 at 170 and index 2 becomes User3 at 20; the step of 150 leaves 20 units
  // between rows 130 high.
  Ref<GameObject> g = RectTransform::Create("User" + std::to_string(index + 1), parent->GetTransform());
  T::Place(g, {0, 320.0f - 150.0f * static_cast<float>(index)}, {1200, 130});
  Ref<AccNumberItem> row = g->AddComponent<AccNumberItem>();
  row->nameTxt = T::AddText(g, "Name", Str(""));
  // With rich text off, markup typed into a name shows as plain characters instead of changing how
  // the row looks.
  row->nameTxt->supportRichText = false;
  row->levelTxt = T::AddText(g, "Level", Str(""));
  row->socialLabelTxt = T::AddText(g, "SocialLabel", Str(""));
  row->socialTxt = T::AddText(g, "Social", Str(""));
  row->avatarImg = T::AddPanel(g, "Avatar", Color::White());
  row->regionImg = T::AddPanel(g, "Region", Color::White());
  row->borderImg = T::AddPanel(g, "Border", Color::White());
  row->selectBtn = T::AddButton(g, "SelectBtn", Str("Select"));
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
    // The rows are appended in order, so users[i] is the object User(i+1), and the vector holds
    // kRows entries however many accounts there turn out to be.
    for (int i = 0; i < C_LSelectAccount::kRows; ++i) screen->users.push_back(AddAccountRow(rows, i));
    Ref<E_LSelectAccount> entity = root->AddComponent<E_LSelectAccount>();
    T::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}

// None of these Shows announces its layer or asks the top bar for a back entry, and none has a
// close link unless its row says so.
RouteSpec Plain(const char* name, const char* layer, LayerType type, RouteHost host, const char* show,
                const char* hide) {
  // Value initialisation gives the fields not set below their defaults, so a route function only
  // has to write what differs from this base.
  RouteSpec r{};
  r.name = name;
  r.layerName = layer;
  r.type = type;
  r.host = host;
  r.showOperations = {show};
  r.hideOperation = hide;
  // closeMain links the HideThis of the screen component and closeBase that of the layer. The
  // account picker turns on the first and the invite rewards both; the other two routes close
  // through a forwarded request.
  r.closeMain = false;
  r.closeBase = false;
  return r;
}

// The account picker: its own HideThis closes it, and its Hide announces the close, which is what
// ends the start-up's wait for the account choice.
RouteSpec SelectAccount() {
  RouteSpec r = Plain("SelectAccount", "E_LSelectAccount", LayerType::Of<E_LSelectAccount>(),
                      HostOf<C_LSelectAccount>("C_LSelectAccount"), "ShowSelectAccount", "HideSelectAccount");
  r.closeMain = true;
  r.forwards = {{"ShowLoading", "ShowLoadingListener"}, {"HideLoading", "HideLoadingListener"}};
  r.queries = {{"GetAccounts"}, {"SelectAccount"}};
  r.layerDestroy = true;
  return r;
}

// The server picker: a confirmed server switches the API client, is saved, and opens the
// auto-login screen, which closes the picker once it has routed.
RouteSpec SelectServer() {
  RouteSpec r = Plain("SelectServer", "E_LSelectServer", LayerType::Of<E_LSelectServer>(),
                      HostOf<C_SelectServer>("C_SelectServer"), "ShowSelectServer", "HideSelectServer");
  // The picker's close is a forward like the others, because closeMain stays false:
  // RequestHide_SelectServer leads to HideSelectServer.
  r.forwards = {
      {"ShowLoading", "ShowLoadingListener"},     {"HideLoading", "HideLoadingListener"},           {"SaveServer"},
      {"RequestShow_AutoLogin", "ShowAutoLogin"}, {"RequestHide_SelectServer", "HideSelectServer"}, {"SwitchServer"}};
  r.queries = {{"GetListServer"}};
  return r;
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
    // The count is read when the builder runs, not when it is registered, so the configuration has
    // to be available by then. A negative value is treated as 0 and gives a screen without rows;
    // the buttons below are built regardless.
    const int32_t perRow = std::max(0, ConfigDataHelper::QuestInviteShowPerRow());
    for (int32_t i = 0; i < perRow; ++i) {
      Ref<GameObject> g = RectTransform::Create("Cycle" + std::to_string(i + 1), rows->GetTransform());
      // Rows stand 300 apart and are 280 wide, which leaves gaps of 20. Four rows land at -450,
      // -150, 150 and 450, symmetrical about the middle; the start is fixed, so another count
      // shifts the group's centre.
      T::Place(g, {-450.0f + 300.0f * static_cast<float>(i), 0}, {280, 360});
      Ref<InviteScrollViewCell> row = g->AddComponent<InviteScrollViewCell>();
      row->RewardIconImg = T::AddPanel(g, "RewardIcon", Color::White());
      row->ProgressTxt = T::AddText(g, "Progress", Str("{0}"));
      row->RewardTxt = T::AddText(g, "Reward", Str(""));
      row->ClaimBtn = T::AddButton(g, "ClaimBtn", Str("Claim"));
      row->DoneObj = T::AddPanel(g, "Done", Color::White())->GetGameObject();
      screen->InviteScrollViewCells.push_back(row);
    }
    screen->InviteButton = T::AddButton(root, "InviteButton", Str("Invite"));
    T::Place(screen->InviteButton->GetGameObject(), {-200, -380}, {300, 100});
    screen->CrateBtn = T::AddButton(root, "CrateBtn", Str("Free"));
    T::Place(screen->CrateBtn->GetGameObject(), {200, -380}, {300, 100});
    // As a child of the button, the loading mark moves and hides with it. It starts off, to be
    // shown by the screen while a reward is being loaded.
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
  RouteSpec r = Plain("InviteReward", "E_LInviteReward", LayerType::Of<E_LInviteReward>(),
                      HostOf<C_LInviteReward>("C_LInviteReward"), "ShowInviteReward", "HideInviteReward");
  r.closeMain = true;
  r.closeBase = true;
  r.forwards = {{"ShowPopupReward"}, {"ShowPopupOk"}};
  r.queries = {{"AdRewardFreeCrate"}, {"AdRewardFreeGold"}, {"GetAccount"}, {"ClaimInviteCycle"}};
  return r;
}

}  // namespace
}  // namespace account_screens

// The specs are built on the first call and live until the program ends, so the pointers given to
// MenuRoutes stay valid. The array has to come before the vector, which takes addresses inside it.
// A new route needs an entry in both, since Register walks only the vector, and its template needs
// a call of its own in Register.
const std::vector<const RouteSpec*>& AccountScreens::Routes() {
  static const RouteSpec routes[] = {account_screens::CreateNameRegion(), account_screens::SelectServer(),
                                     account_screens::SelectAccount(), account_screens::InviteReward()};
  static const std::vector<const RouteSpec*> all = {&routes[0], &routes[1], &routes[2], &routes[3]};
  return all;
}

// Templates go in before routes, so no route of this group is added while its layer still lacks a
// builder. On a repeated call the template functions return early, but the same route pointers are
// passed to Add again.
void AccountScreens::Register() {
  account_screens::RegisterCreateNameRegionTemplate();
  account_screens::RegisterSelectServerTemplate();
  account_screens::RegisterSelectAccountTemplate();
  account_screens::RegisterInviteRewardTemplate();
  for (const RouteSpec* r : Routes()) MenuRoutes::Add(r);
}
