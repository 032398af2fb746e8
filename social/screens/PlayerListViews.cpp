/*
 * Draws player rows for the leaderboard and friends lists and builds those rows and lists in code.
 * A list's UpdateData keeps the data and the shared context, shows the rows and sizes the scrolled
 * content. A row draws itself from its cell data, keeps a copy, and answers presses by calling the
 * context's callbacks with that copy. The base row skips a redraw when nothing it draws has
 * changed, while the friend row refreshes its status and buttons on each update. The Make
 * functions at the end fill the fields that the row and list methods rely on.
 */
#include "social/screens/PlayerListViews.h"

#include <tuple>

#include "engine/io/Input.h"
#include "engine/tween/Tween.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

namespace {

using FT = CE::FriendType;

// The fields a row draws (all but the unread mark and the tab, which the friend row reads again
// on every update).
bool SameDrawn(const LeaderBoardCellDto& a, const LeaderBoardCellDto& b) {
  // State and IsOnline count here although the base row does not draw them: the kept copy must
  // follow them, since the add button later reads State from it. A field newly drawn by the base
  // UpdateData has to be added here too, or a row whose other fields are equal goes on showing the
  // old value.
  return a.Index == b.Index && a.AvatarUrl == b.AvatarUrl && a.Name == b.Name && a.Region == b.Region &&
         a.Level == b.Level && a.RankPoint == b.RankPoint && a.AccountId == b.AccountId && a.State == b.State &&
         a.Gold == b.Gold && a.IsOnline == b.IsOnline && a.AvatarId == b.AvatarId && a.BorderId == b.BorderId &&
         a.indexSprite == b.indexSprite;
}

// Switches just the component and leaves its object active, unlike Activate; a missing view is
// skipped.
template <class C>
void Enable(const Ref<C>& c, bool on) {
  if (c) c->SetEnabled(on);
}

void Activate(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// For components, whose owning object is switched. A Ref<GameObject> fits this template as well,
// but overload resolution prefers the plain function above.
template <class C>
void Activate(const Ref<C>& c, bool on) {
  if (c) c->GetGameObject()->SetActive(on);
}

}  // namespace

// ---- the row base ----

void LeaderBoardScrollViewCell::Start() {
  // Placed by the list's vertical layout, so the row keeps its own rectangle.
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&LeaderBoardScrollViewCell::OnPressedCell>(SelfRef(this)));
}

// The button may already be gone when the row is torn down, hence the second check. The listener
// is removed by binding the same method to the same row as in Start. Clearing the kept data turns
// any later press into a no-op.
void LeaderBoardScrollViewCell::OnDestroy() {
  if (myButton && !myButton->IsDestroyed())
    myButton->onClick.RemoveListener(UiCall<>::Bind<&LeaderBoardScrollViewCell::OnPressedCell>(SelfRef(this)));
  currentItemData.reset();
}

void LeaderBoardScrollViewCell::UpdateData(const LeaderBoardCellDto& itemData) {
  if (currentItemData && SameDrawn(*currentItemData, itemData)) return;
  LeaderBoardCellDto kept = itemData;
  // The comparison above ignores these two, so an update that changes only them never reaches this
  // point. They are blanked so that the copy does not hold values that could be out of date.
  kept.Ntf = false;
  kept.Tab = 0;
  currentItemData = kept;
  // Number and medal exclude each other. Place 2 with a sprite shows the medal, place 2 without
  // one shows the number, and place 4 shows the number even if a sprite came along.
  const bool medal = itemData.indexSprite && itemData.Index < 4;
  if (IndexTxt) {
    IndexTxt->SetText(Str(std::to_string(itemData.Index)));
    IndexTxt->SetEnabled(!medal);
  }
  if (IndexImg) {
    IndexImg->sprite = medal ? itemData.indexSprite : nullptr;
    IndexImg->SetEnabled(medal);
  }
  // Names come from other players: drawn as plain text.
  if (NameTxt) {
    NameTxt->supportRichText = false;
    NameTxt->SetText(itemData.Name);
  }
  if (LevelTxt) LevelTxt->SetText(itemData.Level);
  if (KillTxt) KillTxt->SetText(itemData.RankPoint);
  // Zero gold gives an empty text and hides the icon as well; 250 shows both.
  const Str gold = itemData.Gold != 0 ? Str(std::to_string(itemData.Gold)) : Str("");
  if (GoldRewardTxt) GoldRewardTxt->SetText(gold);
  Enable(goldImg, !gold.IsNullOrEmpty());
  // Without the assets manager the flag and avatar keep the sprites they had. The border is
  // cleared instead, so a reused row does not carry over the frame of the player it showed before.
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (RegionImg && assets) RegionImg->sprite = PictureOf(assets->GetSpriteFlagByName(itemData.Region.ValueOr("")));
  if (AvatarImg && assets) AvatarImg->sprite = PictureOf(assets->GetSpriteAvatarById(itemData.AvatarId, true));
  if (BorderImg) {
    Ref<UiSprite> border;
    if (itemData.BorderId != 0 && assets) border = PictureOf(assets->GetSpriteAvatarById(itemData.BorderId, false));
    BorderImg->sprite = border;
    BorderImg->SetEnabled(itemData.BorderId != 0);
  }
  accountId = itemData.AccountId;
  // The hook runs last, when the views and accountId already match the new data, and is not called
  // for a skipped redraw.
  OnUpdateData();
}

// Does nothing before the first UpdateData, after OnDestroy, or when the context offers no profile
// callback.
void LeaderBoardScrollViewCell::OnPressedCell() {
  LeaderBoardScrollViewContext* c = GetContext();
  if (!c || !c->OnViewProfile || !currentItemData) return;
  c->OnViewProfile(PlayerOf(*currentItemData), ViewportOf(Input::MousePosition()));
}

// ---- the friend row ----

void FriendScrollViewCell::Start() {
  LeaderBoardScrollViewCell::Start();
  Ref<FriendScrollViewCell> self = SelfRef(this);
  if (CancelButton) CancelButton->onClick.AddListener(UiCall<>::Bind<&FriendScrollViewCell::CancelButtonClicked>(self));
  if (AceptButton) AceptButton->onClick.AddListener(UiCall<>::Bind<&FriendScrollViewCell::AceptButtonClicked>(self));
  if (ChatButton) ChatButton->onClick.AddListener(UiCall<>::Bind<&FriendScrollViewCell::HandleChatButtonClicked>(self));
  if (AddFriendButton)
    AddFriendButton->onClick.AddListener(UiCall<>::Bind<&FriendScrollViewCell::HandleAddFriendButtonClicked>(self));
}

void FriendScrollViewCell::OnDestroy() {
  Ref<FriendScrollViewCell> self = SelfRef(this);
  auto off = [&](const Ref<Button>& b, UiCall<> call) {
    if (b && !b->IsDestroyed()) b->onClick.RemoveListener(call);
  };
  // These bindings have to match the ones in Start, method for method. The base runs last because
  // it clears the kept data.
  off(CancelButton, UiCall<>::Bind<&FriendScrollViewCell::CancelButtonClicked>(self));
  off(AceptButton, UiCall<>::Bind<&FriendScrollViewCell::AceptButtonClicked>(self));
  off(ChatButton, UiCall<>::Bind<&FriendScrollViewCell::HandleChatButtonClicked>(self));
  off(AddFriendButton, UiCall<>::Bind<&FriendScrollViewCell::HandleAddFriendButtonClicked>(self));
  LeaderBoardScrollViewCell::OnDestroy();
}

// The base may return early, but everything after it still runs, because the tab is not part of
// its comparison: the same friend can move from tab 0 to tab 1 unchanged and still need other
// buttons.
void FriendScrollViewCell::UpdateData(const LeaderBoardCellDto& itemData) {
  LeaderBoardScrollViewCell::UpdateData(itemData);
  StatusIndex = itemData.IsOnline ? kOnline : kOffline;
  // A row set up with fewer colours than states keeps its present colour instead of reading past
  // the end of the list.
  const bool coloured = StatusIndex < static_cast<int32_t>(StatusColor.size());
  if (StatusImg && coloured) StatusImg->color = StatusColor[static_cast<size_t>(StatusIndex)];
  if (StatusText) {
    StatusText->SetText(StatusIndex == kOnline    ? UITextContent::Online()
                        : StatusIndex == kPlaying ? UITextContent::Playing()
                                                  : UITextContent::Offline());
    if (coloured) StatusText->color = StatusColor[static_cast<size_t>(StatusIndex)];
  }
  // This sets the starting point: accept and cancel for an incoming request, nothing for the other
  // states in range. ActiveButtonByTab has to come afterwards, as it may swap the groups. A
  // request in tab 0, for example, ends with RightButton off and RightButton2 showing the add
  // button.
  if (RightButton && static_cast<int32_t>(itemData.State) <= static_cast<int32_t>(FT::Facebook)) {
    RightButton->SetActive(itemData.State == FT::Request);
    Activate(RightButton2, false);
  }
  ActiveButtonByTab(itemData.Tab, itemData.State);
}

// At most one of the three flags is true, since they differ in tab or in state. When none is, the
// two groups stay as UpdateData left them, so a request in tab 1 keeps its accept and cancel
// buttons.
void FriendScrollViewCell::ActiveButtonByTab(int32_t tab, FT friendType) {
  const bool chat = tab == 1 && friendType == FT::Acept;
  const bool add = tab == 0 && (friendType == FT::None || friendType == FT::Request);
  const bool waiting = tab == 0 && friendType == FT::Pending;
  Activate(ChatButton, chat);
  Activate(AddFriendButton, add);
  Activate(WaittingButton, waiting);
  if (chat || add || waiting) {
    Activate(RightButton, false);
    Activate(RightButton2, true);
  }
}

void FriendScrollViewCell::Add(FT state) {
  LeaderBoardScrollViewContext* c = GetContext();
  if (!c || !c->OnAddFriend || !currentItemData) return;
  auto req = New<RQ::AddFriendRequestData>();
  req->FriendID = currentItemData->AccountId;
  req->State = state;
  c->OnAddFriend(req);
}

void FriendScrollViewCell::AceptButtonClicked() { Add(FT::Acept); }

// If the other player has already asked, adding them accepts that request; otherwise a new one
// goes out as pending. The state comes from the kept copy, not from the views.
void FriendScrollViewCell::HandleAddFriendButtonClicked() {
  if (currentItemData) Add(currentItemData->State == FT::Request ? FT::Acept : FT::Pending);
}

// Declining a request takes the same path as ending a friendship: the unfriend callback receives
// just the account id.
void FriendScrollViewCell::CancelButtonClicked() {
  LeaderBoardScrollViewContext* c = GetContext();
  if (!c || !c->OnUnFriend || !currentItemData) return;
  auto req = New<RQ::UnFriendRequestData>();
  req->FriendID = currentItemData->AccountId;
  c->OnUnFriend(req);
}

void FriendScrollViewCell::HandleChatButtonClicked() {
  LeaderBoardScrollViewContext* c = GetContext();
  if (c && c->OnChatWithFriend && currentItemData) c->OnChatWithFriend(currentItemData->AccountId);
}

// ---- the lists ----

void LeaderBoardScrollView::UpdateData(std::vector<LeaderBoardCellDto> data,
                                       std::shared_ptr<LeaderBoardScrollViewContext> context) {
  // The data has to be kept first, because the row count below is taken from rows_. Both arguments
  // are moved from and must not be used afterwards.
  Keep(std::move(data), std::move(context));
  countUser = static_cast<int32_t>(std::min(rows_.size(), kMaxRows));
  ShowRows(static_cast<size_t>(countUser));
  const float n = static_cast<float>(countUser);
  // The leaderboard passes the row count twice, while the friend list passes n and n - 1. For five
  // rows that is 5 and 5 here against 5 and 4 there, four being the gaps between five rows.
  const float h = ContentHeight(n, n);
  if (RectTransform* list = Content()) list->SetSizeDelta({contentWidth, h});
  ScrollToHeader({contentWidth, h});
}

// MakeList anchors the content to the top of its parent with the pivot on its bottom edge, so a
// position of minus its height brings its top edge level with the parent's. Content 600 high is
// placed at -600, which puts its top at 0. Scrolling is stopped and held off for kScrollHold, so
// leftover movement cannot carry the list away from there.
void LeaderBoardScrollView::ScrollToHeader(Vector2 sizeDelta) {
  if (scrollRect) {
    scrollRect->StopMovement();
    scrollRect->SetEnabled(false);
  }
  if (RectTransform* list = Content()) list->SetAnchoredPosition({contentX, -sizeDelta.y});
  if (scrollRect)
    Tween::DelayedCall(GetGameObject(), kScrollHold,
                       Delegate<void()>(Bind<&LeaderBoardScrollView::EnableScroll>(SelfRef(this))));
}

// The delayed call may arrive after the view or its scroll has been destroyed, so both are checked
// first.
void LeaderBoardScrollView::EnableScroll() {
  if (!IsDestroyed() && scrollRect && !scrollRect->IsDestroyed()) scrollRect->SetEnabled(true);
}

void FriendScrollView::UpdateData(std::vector<LeaderBoardCellDto> data,
                                  std::shared_ptr<LeaderBoardScrollViewContext> context) {
  Keep(std::move(data), std::move(context));
  ShowRows(Count());
  const float n = static_cast<float>(Count());
  SizeContent(ContentHeight(n, n - 1));
}

// Brings the row at `position`, counted from 0, to the top. With rows of 110 and spacing 10,
// position 3 raises the content by 360 from its header place. Negative positions count as 0. The
// height is read from the content itself, so UpdateData has to size it first.
void FriendScrollView::UpdateSelection(float position) {
  SetCurrentPosition(position);
  RectTransform* list = Content();
  if (!list) return;
  if (scrollRect) scrollRect->StopMovement();
  const float hr = cellBaseRect ? cellBaseRect->Height() : 0;
  const float s = layoutGroup ? layoutGroup->spacing : 0;
  const float h = list->SizeDelta().y;
  list->SetAnchoredPosition({contentX, -h + std::max(0.0f, position) * (hr + s)});
}

// ---- the online group and the status mark ----

namespace {
// From the enabling frame to the end of the second frame after it.
Routine AfterTwoFrames() {
  co_await WaitForNextFrame();
  co_await WaitForNextFrame();
  co_await WaitForEndOfFrame();
}
}  // namespace

// Places at once to avoid a visibly wrong first frame, then again later, when the texts may have
// reached their final widths.
void SetOnlineFriendToCenter::OnEnable() {
  Place();
  StartCoroutine(PlaceLater());
}

Routine SetOnlineFriendToCenter::PlaceLater() {
  co_await AfterTwoFrames();
  Place();
}

void SetOnlineFriendToCenter::Place() {
  if (!friendOninleText || !onlineLable || !onlineStatusImg || !rectTrans) return;
  Ref<RectTransform> mark = onlineStatusImg->GetGameObject()->GetComponent<RectTransform>();
  const float markWidth = mark ? mark->Width() : 0;
  // Shifts by half the difference between the two sides. With a mark of 24, a label of 80 and a
  // friend text of 120, this is (24 + 80 + 5 - 20 - 151) / 2 = -31; equal sides give 0.
  const float x =
      (markWidth + onlineLable->PreferredWidth() + 5 - 20 - (friendOninleText->PreferredWidth() + 31)) * 0.5f;
  rectTrans->SetAnchoredPosition({x, 0});
}

void SetOnlineStatusImg::OnEnable() { StartCoroutine(PlaceLater()); }

Routine SetOnlineStatusImg::PlaceLater() {
  co_await AfterTwoFrames();
  // A text 90 wide puts the mark at -90. The wait matters because the width is read only once for
  // each enabling.
  if (textChange && StatusImg) StatusImg->SetAnchoredPosition({-textChange->PreferredWidth(), 0});
}

// ---- templates ----

namespace social_screens {

namespace {

constexpr float kRowHeight = 110;
constexpr float kRowWidth = 1591.737f;

Ref<GameObject> Sized(const Ref<GameObject>& parent, const std::string& name, Vector2 size) {
  Ref<GameObject> g = AddGroup(parent, name);
  RectTransform::Of(g->GetTransform().Get())->SetSizeDelta(size);
  return g;
}

Ref<Image> Picture(const Ref<GameObject>& parent, const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
  Ref<GameObject> g = Sized(parent, name, size);
  RectTransform::Of(g->GetTransform().Get())->SetAnchoredPosition(at);
  Ref<Image> i = g->AddComponent<Image>();
  // Pictures let presses through, so that touching an avatar or medal still reaches the row's
  // button.
  i->raycastTarget = false;
  return i;
}

// A text of a row at `at` from the row's centre, `width` wide.
Ref<::Text> RowText(const Ref<GameObject>& row, const std::string& name, bool playerText, float at, float width,
                    int fontSize) {
  Ref<::Text> t = AddLabel(row, name, Str(""), playerText);
  LayerTemplates::Place(t->GetGameObject(), {at, 0}, {width, 50});
  LayerTemplates::Style(t, fontSize, Color::White());
  return t;
}

Ref<Button> RowButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption, float at) {
  Ref<GameObject> g = Sized(parent, name, {140, 80});
  RectTransform::Of(g->GetTransform().Get())->SetAnchoredPosition({at, 0});
  g->AddComponent<Image>();
  Ref<Button> b = g->AddComponent<Button>();
  Ref<::Text> label = AddLabel(g, "Text", caption, false);
  RectTransform::Of(label->GetTransform().Get())->Stretch();
  LayerTemplates::Style(label, 24, Color::White());
  return b;
}

// The base's views on a row "Row" of the layout's height, left to right: the place (a number or
// a medal), the picture with the flag at its corner, the name, level, rank points and gold; a
// friend's row keeps its right end for its state and buttons.
template <class Cell>
Ref<Cell> RowBase(const Ref<GameObject>& parent, Ref<GameObject>& row) {
  // Cell must be the base row or derive from it, as the base's fields are filled here. The object
  // goes out through `row` because callers need it besides the component.
  row = Sized(parent, "Row", {kRowWidth, kRowHeight});
  row->AddComponent<Image>()->color = Color(0.2f, 0.23f, 0.27f, 1);
  Ref<Cell> cell = row->AddComponent<Cell>();
  cell->myButton = row->AddComponent<Button>();
  row->AddComponent<LayoutElement>()->preferredHeight = kRowHeight;
  cell->IndexTxt = RowText(row, "Index", false, -720, 100, 30);
  cell->IndexImg = Picture(row, "Medal", {80, 80}, {-720, 0});
  cell->AvatarImg = Picture(row, "Avatar", {90, 90}, {-600, 0});
  cell->BorderImg = Picture(row, "Border", {90, 90}, {-600, 0});
  cell->RegionImg = Picture(row, "Region", {45, 30}, {-530, 30});
  cell->NameTxt = RowText(row, "Name", true, -350, 260, 26);
  // The level and the rank points each under a caption that says what it counts.
  cell->LevelTxt = RowText(row, "Level", false, -110, 160, 24);
  cell->KillTxt = RowText(row, "RankPoint", false, 80, 200, 24);
  for (auto [figure, name, key] : {std::tuple{cell->LevelTxt, "LevelCaption", "Level"},
                                   std::tuple{cell->KillTxt, "RankPointCaption", "ui_endgame_rank_points"}}) {
    RectTransform* at = RectTransform::Of(figure->GetTransform().Get());
    // Column and width are read back from the figure, so moving a figure moves its caption too.
    // The level at -110, 160 wide, drops to height -12 and gets its caption at -110, 30.
    const float x = at->AnchoredPosition().x, width = at->SizeDelta().x;
    at->SetAnchoredPosition({x, -12});
    Ref<::Text> caption = RowText(row, name, false, x, width, 18);
    LayerTemplates::Place(caption->GetGameObject(), {x, 30}, {width, 26});
    caption->SetText(UITextContent::GetI2(Str(key)));
  }
  cell->GoldRewardTxt = RowText(row, "Gold", false, 290, 120, 24);
  cell->goldImg = Picture(row, "GoldIcon", {30, 30}, {205, 0});
  // The template lies under the same parent as the list, so it is kept inactive to stay out of the
  // picture.
  row->SetActive(false);
  return cell;
}

template <class View>
Ref<View> MakeList(const Ref<GameObject>& parent, const Ref<GameObject>& rowTemplate) {
  Ref<GameObject> list = AddGroup(parent, "List");
  RectTransform* rect = RectTransform::Of(list->GetTransform().Get());
  // ScrollToHeader and UpdateSelection count on this anchor and pivot when they position the
  // content by its negative height; change them together.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0.5f, 0});
  Ref<VerticalLayoutGroup> layout = list->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->padding.top = 5;
  Ref<View> view = list->AddComponent<View>();
  view->cellTemplate = rowTemplate;
  view->scrollParent = RectTransform::Of(parent->GetTransform().Get());
  Ref<ScrollRect> scroll = parent->AddComponent<ScrollRect>();
  scroll->content = list;
  scroll->horizontal = false;
  view->scrollRect = scroll;
  return view;
}

}  // namespace

Ref<GameObject> MakeLeaderBoardRow(const Ref<GameObject>& parent) {
  Ref<GameObject> row;
  RowBase<LeaderBoardScrollViewCell>(parent, row);
  return row;
}

Ref<GameObject> MakeFriendRow(const Ref<GameObject>& parent) {
  Ref<GameObject> row;
  Ref<FriendScrollViewCell> cell = RowBase<FriendScrollViewCell>(parent, row);
  // The order matters: UpdateData picks the colour by StatusIndex.
  cell->StatusColor = {Color{0, 1, 0, 1}, Color{1, 0.65f, 0, 1}, Color{0.5f, 0.5f, 0.5f, 1}};
  cell->StatusText = RowText(row, "StatusText", false, 420, 130, 22);
  cell->StatusText->SetText(UITextContent::Offline());
  cell->StatusImg = Picture(cell->StatusText->GetGameObject(), "Status", {24, 24});
  Ref<SetOnlineStatusImg> place = cell->StatusText->GetGameObject()->AddComponent<SetOnlineStatusImg>();
  place->textChange = cell->StatusText;
  place->StatusImg = cell->StatusImg->GetGameObject()->GetComponent<RectTransform>();
  // Both button groups have the same size and place. That works because the row's update code
  // switches one off whenever it switches the other on.
  cell->RightButton = Sized(row, "RightButton", {300, 90});
  RectTransform::Of(cell->RightButton->GetTransform().Get())->SetAnchoredPosition({640, 0});
  cell->AceptButton = RowButton(cell->RightButton, "Accept", UITextContent::GetI2(Str("ui_accept")), -75);
  cell->CancelButton = RowButton(cell->RightButton, "Cancel", UITextContent::GetI2(Str("ui_cancel")), 75);
  cell->RightButton2 = Sized(row, "RightButton2", {300, 90});
  RectTransform::Of(cell->RightButton2->GetTransform().Get())->SetAnchoredPosition({640, 0});
  cell->ChatButton = RowButton(cell->RightButton2, "Chat", UITextContent::GetI2(Str("ui_chat")), -75);
  // Add and Waiting take turns in one place.
  cell->AddFriendButton = RowButton(cell->RightButton2, "Add", Str("+"), 75);
  cell->WaittingButton = RowButton(cell->RightButton2, "Waiting", Str("..."), 75);
  // This only marks a pending request; Start gives it no listener.
  cell->WaittingButton->interactable = false;
  return row;
}

// Passing a template lets the caller supply its own row; with null, a standard one is built under
// the same parent.
Ref<LeaderBoardScrollView> MakeLeaderBoardList(const Ref<GameObject>& parent, Ref<GameObject> rowTemplate) {
  return MakeList<LeaderBoardScrollView>(parent, rowTemplate ? rowTemplate : MakeLeaderBoardRow(parent));
}

Ref<FriendScrollView> MakeFriendList(const Ref<GameObject>& parent) {
  return MakeList<FriendScrollView>(parent, MakeFriendRow(parent));
}

}  // namespace social_screens
