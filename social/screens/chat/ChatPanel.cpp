/*
 * Draws chat lines as balloons and keeps the two kinds of list that hold them or the players
 * behind them. A looping list hands a row its record; the row stores it, sets sides, texts and
 * pictures, and measures the message last, because the balloon's size depends on the text already
 * set. The stand-alone panel gathers line records, passes them to its list on a rebuild, and
 * watches the shared look for size changes each frame. The partner list receives its data, shows
 * as many rows as there are partners, reorders them by unread mark and presence, and then raises
 * an event that sizes its content.
 */
#include "social/screens/chat/ChatPanel.h"

#include <algorithm>
#include <cmath>

#include "config/helper/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "framework/VMF_Helper.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

namespace {

RectTransform* RectOf(const Ref<GameObject>& g) { return g ? RectTransform::Of(g->GetTransform().Get()) : nullptr; }
// For any component, goes through its game object. The plain overload above is preferred for a
// game object, so the call ends there. Null gives null at either step.
template <class C>
RectTransform* RectOf(const Ref<C>& c) {
  return c ? RectOf(c->GetGameObject()) : nullptr;
}

void Place(const Ref<Text>& t, TextAnchor alignment, Vector2 at) {
  if (!t) return;
  t->alignment = alignment;
  if (RectTransform* r = RectOf(t)) r->SetAnchoredPosition(at);
}

template <class C>
void Shown(const Ref<C>& c, bool on) {
  if (c) c->SetEnabled(on);
}

}  // namespace

// ---- ChatElement ----

void ChatElement::Start() {
  // Here rather than on waking: a row template sets its views after adding the component.
  Ref<ChatElement> self = SelfRef(this);
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&ChatElement::OnPressedCell>(self));
  if (avatarButton) avatarButton->onClick.AddListener(UiCall<>::Bind<&ChatElement::OnPressedCell>(self));
}

// The removal has to name the same method and object that Start bound, or the buttons would keep
// calling a destroyed row.
void ChatElement::OnDestroy() {
  Ref<ChatElement> self = SelfRef(this);
  if (myButton) myButton->onClick.RemoveListener(UiCall<>::Bind<&ChatElement::OnPressedCell>(self));
  if (avatarButton) avatarButton->onClick.RemoveListener(UiCall<>::Bind<&ChatElement::OnPressedCell>(self));
}

// Shared by both record kinds. It reads the look from chatElementInfo, so the caller must store
// the record first, and it leaves the sizing to UpdateLayout, which the caller runs afterwards.
void ChatElement::Draw(bool left, bool showAvatar, const Str& name, const Str& message) {
  showAvatar_ = showAvatar;
  // Without an avatar the panel keeps its width but loses its height, so follow-up lines stay
  // aligned with the first one without taking the avatar's 80 units.
  if (RectTransform* a = RectOf(avatarPanel)) a->SetSizeDelta({avatarPanelSize.x, showAvatar ? 80.0f : 0.0f});
  // The message panel starts 45 units lower by default when the name is drawn above it.
  // UpdateLayout adds the same amount to the height, so both must use chatBallonHeight.
  VMF_Helper::Top(RectOf(MessagePanel), showAvatar ? chatBallonHeight : 0);
  const ChatPanelConfigFile* look =
      chatElementInfo && chatElementInfo->configFile ? chatElementInfo->configFile.get() : nullptr;
  if (m_horizontalLayoutGroup)
    m_horizontalLayoutGroup->childAlignment = left ? TextAnchor::UpperLeft : TextAnchor::UpperRight;
  if (backGround && look) {
    backGround->sprite = left ? look->youBallon : look->iBallon;
    backGround->color = left ? look->youBallonColor : look->iBallonColor;
  }
  if (nameText) {
    nameText->supportRichText = false;
    nameText->SetEnabled(showAvatar);
    if (showAvatar) nameText->SetText(name);
  }
  Place(nameText, left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, {left ? 100.0f : -100.0f, -25.0f});
  if (messageText) {
    messageText->supportRichText = false;
    messageText->alignment = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
    messageText->SetText(message);
  }
  if (dateText) {
    // The date hangs off the side facing the middle of the row: another player's line anchors it
    // at the right edge and shifts it by +100, an own line at the left edge by -100.
    if (RectTransform* r = RectOf(dateText)) r->SetAnchors({left ? 1.0f : 0.0f, 0.5f}, {left ? 1.0f : 0.0f, 0.5f});
    Place(dateText, left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, {left ? 100.0f : -100.0f, 0.0f});
  }
  if (avatarPanel) {
    // Sibling order decides the side within the row: the avatar comes before the message for
    // others and after it for own lines.
    if (left) {
      avatarPanel->GetTransform()->SetAsFirstSibling();
    } else {
      avatarPanel->GetTransform()->SetAsLastSibling();
    }
  }
}

// Fills the row from a conversation record. Rows are reused, so every view that depends on the
// record is set or switched off here; otherwise it would still show the previous line's state.
void ChatElement::ScrollCellContent(const PlayerChatElementInfo& info) {
  chatElementInfo = info;
  if (!info.configFile) {
    Debug::LogError("Null Config File");
    return;
  }
  m_textWidth = info.configFile->width;
  Str name;
  if (info.showAvatar) {
    if (info.left) {
      // The sender's profile may be absent, which gives an empty name. An own line takes its name
      // from the local account instead of the record.
      name = info.playerInfo ? info.playerInfo->DisplayName : Str("");
    } else if (Config::PlayerData) {
      name = Config::PlayerData->AccountName;
    }
  }
  Draw(info.left, info.showAvatar, name, info.text);
  if (unsentMark) unsentMark->SetActive(info.unsent);
  // The age is worked out when the row is filled, so it stays as it is until the row gets a record
  // again.
  if (dateText) dateText->SetText(VMF_Helper::TimeAgo(info.getTime));
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // Pictures need both the avatar flag and a known profile. The flag alone still leaves room for
  // the avatar, but the images are disabled.
  const bool avatar = info.showAvatar && info.playerInfo;
  Shown(avatarImg, avatar);
  Shown(regionImg, avatar);
  if (avatar && assets) {
    if (avatarImg) avatarImg->sprite = PictureOf(assets->GetSpriteAvatarById(info.playerInfo->AvatarId, true));
    if (regionImg) regionImg->sprite = PictureOf(assets->GetSpriteFlagByName(info.playerInfo->CountryName.ValueOr("")));
  }
  // A border whose picture is missing is not drawn.
  Ref<UiSprite> border;
  // Border id 0 means no border, so no picture is asked for.
  if (avatar && info.playerInfo->BorderId != 0 && assets)
    border = PictureOf(assets->GetSpriteAvatarById(info.playerInfo->BorderId, false));
  if (borderImg) {
    borderImg->sprite = border;
    borderImg->SetEnabled(static_cast<bool>(border));
  }
  UpdateLayout();
}

// Fills the row from a panel's record by translating it into a conversation record, so that Draw
// and the press handling work on one type. No popup callback is copied, so a press on such a row
// does nothing.
void ChatElement::ScrollCellContent(const ChatElementInfo& info) {
  // Cleared before the check, so a record without a look leaves no earlier line behind for a press
  // to act on.
  chatElementInfo.reset();
  if (!info.configFile) {
    Debug::LogError("Null Config File");
    return;
  }
  PlayerChatElementInfo shown;
  shown.left = info.left;
  shown.text = info.text;
  shown.bornTime = info.bornTime;
  shown.configFile = info.configFile;
  chatElementInfo = shown;
  m_textWidth = info.configFile->width;
  Draw(info.left, true, Str(""), info.text);
  if (unsentMark) unsentMark->SetActive(false);
  // Draw was told to show the avatar, which also enables the name label and reserves its space.
  // The label is hidden again here, while the space stays.
  if (nameText) nameText->SetEnabled(false);
  if (dateText) dateText->SetText(Str(""));
  const auto& photos = info.configFile->photoSpriteList;
  // A negative or too large photo index shows no avatar; the sign is tested before the cast, which
  // would turn -1 into a huge index.
  const bool photo = info.photoId >= 0 && static_cast<size_t>(info.photoId) < photos.size();
  if (avatarImg) {
    avatarImg->sprite = photo ? photos[static_cast<size_t>(info.photoId)] : Ref<UiSprite>();
    avatarImg->SetEnabled(photo);
  }
  Shown(regionImg, false);
  Shown(borderImg, false);
  UpdateLayout();
}

// Sizes the balloon from the message. With a width of 1000 and a date label, the text may take
// 1000 - 385 = 615; a wrapped message then gives a balloon 675 wide.
void ChatElement::UpdateLayout() {
  if (!messageText) return;
  float w = static_cast<float>(m_textWidth - (dateText ? kSideWithDate : kSideWithoutDate));
  w = std::max(w, 1.0f);
  if (RectTransform* r = RectOf(messageText)) r->SetSizeDelta({w, r->SizeDelta().y});
  // An empty message still counts as one line, so the balloon keeps a height.
  const int lines = std::max(1, messageText->LineCount(w));
  const float font = static_cast<float>(messageText->fontSize);
  // Only a single line shrinks to its text. A wrapped message keeps the full width, since
  // narrowing it would change the line count just measured.
  if (lines == 1) w = std::min(w, messageText->PreferredWidth());
  const float c = showAvatar_ ? chatBallonHeight : 0;
  // Each line counts twice the font size, less 15 for each line after the first. With font size 23
  // and the name shown, one line gives 46 + 45 = 91 and three give 138 + 45 - 30 = 153.
  const float h = 2 * font * static_cast<float>(lines) + c - (15.0f * static_cast<float>(lines) - 15.0f);
  lines_ = lines;
  balloon_ = {std::max(w + 60, 100.0f), h};
  if (RectTransform* panel = RectOf(MessagePanel)) panel->SetSizeDelta(balloon_);
  // The row's own layout height follows the balloon, so the list can stack rows of different
  // heights.
  if (m_layoutElement) m_layoutElement->preferredHeight = h;
}

// An unchanged width skips the measuring. The photo size is accepted but not used.
void ChatElement::UpdateSize(int32_t textWidth, int32_t) {
  if (textWidth == m_textWidth) return;
  m_textWidth = textWidth;
  UpdateLayout();
}

void ChatElement::OnPressedCell() {
  // Own lines, and rows without a record, do not react.
  if (!chatElementInfo || !chatElementInfo->left) return;
  if (chatElementInfo->ShowPopupListButton)
    chatElementInfo->ShowPopupListButton(chatElementInfo->playerInfo,
                                         social_screens::ViewportOf(Input::MousePosition()));
}

// The message font size enters the balloon's height, so a new size shows there only after the next
// UpdateLayout.
void ChatElement::SetSizeText() {
  if (nameText) nameText->fontSize = 24;
  if (messageText) messageText->fontSize = 23;
  if (dateText) dateText->fontSize = 23;
}

int32_t ChatElement::GetTextWidth(const Str& textIn) const {
  if (!messageText) return 0;
  // Measured one character at a time on the message label, which then shows its text again.
  const Str shown = messageText->GetText();
  const std::string text = textIn.ValueOr("");
  int32_t total = 0;
  // Steps over whole UTF-8 characters: bytes of the form 10xxxxxx continue the one before, so a
  // two-byte letter is measured once.
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    messageText->SetText(Str(text.substr(i, n)));
    // Each character counts its rounded width plus 2, doubled: 11.6 becomes 12, then 14, then 28.
    total += (static_cast<int32_t>(std::lround(messageText->PreferredWidth())) + 2) * 2;
    i += n;
  }
  messageText->SetText(shown);
  return total;
}

// ---- WChatPanel ----

void WChatPanel::Bind() {
  if (bound_) return;
  m_scrollRect = GetGameObject()->GetComponentInChildren<LoopingList<ChatElementInfo>>(true);
  // Without a list bound_ stays false, so Update and Rebuild try again later.
  if (!m_scrollRect) return;
  bound_ = true;
  m_scrollRectTransform = RectOf(m_scrollRect);
  m_backgroundImage = m_scrollRect->GetGameObject()->GetComponent<Image>();
  m_scrollRect->rowTemplateName = chatElementName;
  m_scrollBarRectTransform = RectOf(m_scrollRect->verticalScrollbar);
  if (configFile) {
    m_width = configFile->width;
    m_height = configFile->height;
    m_photoSize = configFile->photoSize;
    m_scrollBarWidth = configFile->scrollBarWidth;
    if (m_backgroundImage) m_backgroundImage->color = configFile->backgroundColor;
  }
  UpdateLayout();
}

void WChatPanel::Start() { Bind(); }

void WChatPanel::Update() {
  if (!bound_) Bind();
  if (!configFile) return;
  // The look is shared and others may change it, so the panel compares its copies each frame and
  // lays out again only on a difference.
  if (m_width == configFile->width && m_height == configFile->height && m_photoSize == configFile->photoSize &&
      m_scrollBarWidth == configFile->scrollBarWidth)
    return;
  m_width = configFile->width;
  m_height = configFile->height;
  m_photoSize = configFile->photoSize;
  m_scrollBarWidth = configFile->scrollBarWidth;
  UpdateLayout();
}

// Only records the line. The list shows it after Rebuild, so several lines can be added and then
// shown with one rebuild.
void WChatPanel::AddChat(bool isLeft, Str info, int32_t photoId) {
  ChatElementInfo line;
  line.left = isLeft;
  line.text = std::move(info);
  line.photoId = photoId;
  line.bornTime = Time::RealtimeSinceStartup();
  line.configFile = configFile;
  m_chatElementInfoList.push_back(std::move(line));
}

void WChatPanel::AddChatAndUpdate(bool isLeft, Str info, int32_t photoId) {
  AddChat(isLeft, std::move(info), photoId);
  Rebuild();
}

void WChatPanel::Rebuild() {
  if (!bound_) Bind();
  if (!m_scrollRect) return;
  // The records and their count must be set together before the refills, which build rows from
  // them. The second refill leaves the list at its newest line.
  m_scrollRect->items = m_chatElementInfoList;
  m_scrollRect->totalCount = static_cast<int>(m_chatElementInfoList.size());
  m_scrollRect->RefillFromStart();
  m_scrollRect->RefillFromEnd();
}

void WChatPanel::Clear() {
  m_chatElementInfoList.clear();
  Rebuild();
}

void WChatPanel::UpdateLayout() {
  const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
  const float bar = static_cast<float>(m_scrollBarWidth);
  if (m_scrollRectTransform) m_scrollRectTransform->SetSizeDelta({w, h});
  if (m_scrollBarRectTransform) {
    m_scrollBarRectTransform->SetSizeDelta({bar, h});
    // Half the list's width plus half the bar's: for 1000 and 25 the bar sits at 512.5, just
    // beside the list.
    m_scrollBarRectTransform->SetAnchoredPosition({w * 0.5f + bar * 0.5f, 0});
  }
  if (!m_scrollRect) return;
  // A negative first index, when no row is shown, ends the loop at once. Rows not shown now take
  // the width from the look when they are filled.
  for (int i = m_scrollRect->FirstShown(); i >= 0 && i <= m_scrollRect->LastShown(); ++i) {
    if (Ref<GameObject> row = m_scrollRect->RowOf(i)) {
      if (Ref<ChatElement> e = row->GetComponent<ChatElement>()) e->UpdateSize(m_width, m_photoSize);
    }
  }
}

// ---- FriendChatScrollViewCell ----

void FriendChatScrollViewCell::Start() {
  // Placed by the list's vertical layout, so the row keeps its own rectangle.
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&FriendChatScrollViewCell::OnPressedCell>(SelfRef(this)));
}

void FriendChatScrollViewCell::OnDestroy() {
  if (myButton)
    myButton->onClick.RemoveListener(UiCall<>::Bind<&FriendChatScrollViewCell::OnPressedCell>(SelfRef(this)));
}

void FriendChatScrollViewCell::UpdateData(const LeaderBoardCellDto& itemData) {
  currentItemData = itemData;
  // Names come from other players: drawn as plain text.
  if (NameTxt) {
    NameTxt->supportRichText = false;
    NameTxt->SetText(itemData.Name);
  }
  if (LevelTxt) LevelTxt->SetText(itemData.Level);
  if (StatusText) {
    StatusText->SetText(itemData.IsOnline ? UITextContent::Online() : Str(""));
    StatusText->SetEnabled(itemData.IsOnline);
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (AvatarImg && assets) AvatarImg->sprite = PictureOf(assets->GetSpriteAvatarById(itemData.AvatarId, true));
  if (RegionImg && assets) RegionImg->sprite = PictureOf(assets->GetSpriteFlagByName(itemData.Region.ValueOr("")));
  if (BorderImg) {
    Ref<UiSprite> border;
    if (itemData.BorderId != 0 && assets) border = PictureOf(assets->GetSpriteAvatarById(itemData.BorderId, false));
    BorderImg->sprite = border;
    BorderImg->SetEnabled(static_cast<bool>(border));
  }
  if (NtfImg) NtfImg->SetActive(itemData.Ntf);
  // The selection is compared with the data index and not with the row's position, which changes
  // when the list is reordered.
  if (SelectImg) SelectImg->SetEnabled(GetContext() && GetContext()->SelectedIndex == dataIndex);
}

void FriendChatScrollViewCell::OnPressedCell() {
  LeaderBoardScrollViewContext* c = GetContext();
  if (!c) return;
  // The callback runs before the selection is written, so it still finds the previously selected
  // index in the context.
  if (c->OnViewProfile)
    c->OnViewProfile(social_screens::PlayerOf(currentItemData), social_screens::ViewportOf(Input::MousePosition()));
  c->SelectedIndex = dataIndex;
}

// ---- FriendChatScrollView ----

void FriendChatScrollView::OnEnable() {
  PlayerListView::OnEnable();
  SetRectContent.AddListener(UiCall<>::Bind<&FriendChatScrollView::SetScrollRectSetting>(SelfRef(this)));
}

void FriendChatScrollView::UpdateData(std::vector<LeaderBoardCellDto> data,
                                      std::shared_ptr<LeaderBoardScrollViewContext> context) {
  Keep(std::move(data), std::move(context));
  Redraw(CurrentPosition());
}

void FriendChatScrollView::Redraw(float position) {
  SetCurrentPosition(position);
  // While the partners are unknown all rows are hidden and the event is not raised, so the sizing
  // stays armed for the first real redraw.
  if (!AllFriend) {
    for (const Ref<FriendChatScrollViewCell>& c : cells_) c->GetGameObject()->SetActive(false);
    return;
  }
  ShowRows(AllFriend->size());
  // Unread first, then present on the hub; each group keeps its order. A row's object and its
  // data move together, its data index (and so its highlight) stays.
  const size_t shown = Shown();
  std::vector<size_t> order(shown);
  for (size_t i = 0; i < shown; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // An unread mark outranks presence. Offline A, online B and unread C have ranks 2, 1 and 0 and
    // come out as C, B, A.
    auto rank = [&](size_t k) { return rows_[k].Ntf ? 0 : rows_[k].IsOnline ? 1 : 2; };
    return rank(a) < rank(b);
  });
  std::vector<LeaderBoardCellDto> rows;
  std::vector<Ref<FriendChatScrollViewCell>> cells;
  for (size_t k : order) {
    rows.push_back(rows_[k]);
    cells.push_back(cells_[k]);
  }
  // Entries beyond the shown ones are carried over unchanged, or the spare row objects would be
  // lost. The two vectors are handled apart because their lengths may differ.
  for (size_t k = shown; k < rows_.size(); ++k) rows.push_back(rows_[k]);
  for (size_t k = shown; k < cells_.size(); ++k) cells.push_back(cells_[k]);
  rows_ = std::move(rows);
  cells_ = std::move(cells);
  // The layout group stacks by sibling order, so the new order becomes visible only through this
  // step.
  for (size_t k = 0; k < cells_.size(); ++k) cells_[k]->GetTransform()->SetSiblingIndex(static_cast<int>(k));
  SetRectContent.Invoke();
}

void FriendChatScrollView::ScrollTo(int32_t selectedIndex) {
  RectTransform* list = Content();
  if (!list) return;
  const float hc = list->Height();
  const float hr = cellBaseRect ? cellBaseRect->Height() : 0;
  const float s = layoutGroup ? layoutGroup->spacing : 0;
  const float hv = scrollParent ? scrollParent->Height() : 0;
  const float k = static_cast<float>(selectedIndex);
  float y = selectedIndex < 0 ? 0 : hr * k - hc + s * k + 3;
  // The position never rises above minus the viewport height. With rows of 100, spacing 10,
  // content 1000 and viewport 400, index 2 gives 200 - 1000 + 20 + 3 = -777 and stays; index 7
  // gives -227 and becomes -400. A negative index also ends at -400.
  if (hv > -y) y = -hv;
  list->SetAnchoredPosition({contentX, y});
}

void FriendChatScrollView::SetScrollRectSetting() {
  // Once after each enabling.
  SetRectContent.RemoveListener(UiCall<>::Bind<&FriendChatScrollView::SetScrollRectSetting>(SelfRef(this)));
  const float n = static_cast<float>(cells_.size());
  // There is one gap fewer than rows: five rows have four gaps.
  SizeContent(ContentHeight(n, n - 1));
}
