#pragma once
// The player lists of the social screens: the row base `LeaderBoardScrollViewCell` (position or
// medal, name, level, rank points, gold, flag, avatar and border; a press hands the player on),
// the friend row `FriendScrollViewCell` (presence and the buttons that fit the tab and the
// relation), and the list views that stack them: `LeaderBoardScrollView` (at most 50 rows) and
// `FriendScrollView`.
//
// The views share one base on the toolkit's recycling list: a row object per shown record, made
// from the row template as the list grows and only hidden when it shrinks, stacked by the list's
// vertical layout, the content sized to the rows and never shorter than the viewport.
//
// Main loop only. Names come from other players and are drawn as plain text.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "social/screens/SocialLists.h"

// The row base. Redraws only when the record's drawn fields change.
class LeaderBoardScrollViewCell : public RecyclingCell<LeaderBoardCellDto, LeaderBoardScrollViewContext> {
 public:
  Ref<Text> IndexTxt;
  Ref<Image> IndexImg;  // the medal of the first three
  Ref<Text> NameTxt;
  Ref<Image> AvatarImg, BorderImg, RegionImg;
  Ref<Text> LevelTxt, KillTxt, GoldRewardTxt;
  Ref<Button> myButton;
  Ref<Image> goldImg;
  std::optional<LeaderBoardCellDto> currentItemData;
  Str accountId = "";
  // The row's place in its list's records.
  int32_t dataIndex = -1;

  void UpdateContent(const LeaderBoardCellDto& itemData) override { UpdateData(itemData); }
  // Stacked by the list's vertical layout.
  void UpdatePosition(float) override {}
  virtual void UpdateData(const LeaderBoardCellDto& itemData);
  // The player built back from the record, at the touch point, to the list's profile callback.
  void OnPressedCell();

 protected:
  // What a derived row draws after the base.
  virtual void OnUpdateData() {}
  void Start() override;
  void OnDestroy() override;
};

// A friend row: the presence mark and word, and the buttons for the tab (1 all friends,
// 2 requests, 0 the others) and the relation.
class FriendScrollViewCell : public LeaderBoardScrollViewCell {
 public:
  static constexpr int32_t kOnline = 0, kPlaying = 1, kOffline = 2;
  Ref<Image> StatusImg;
  std::vector<Color> StatusColor;  // by status index
  Ref<Text> StatusText;
  Ref<GameObject> RightButton;  // accept and cancel
  Ref<Button> CancelButton, AceptButton;
  Ref<GameObject> RightButton2;  // chat, add and waiting
  Ref<Button> ChatButton, AddFriendButton, WaittingButton;
  int32_t StatusIndex = kOffline;

  void UpdateData(const LeaderBoardCellDto& itemData) override;
  void ActiveButtonByTab(int32_t tab, ::Korvane::ConfigData::Enums::FriendType friendType);
  void AceptButtonClicked();
  void CancelButtonClicked();
  void HandleAddFriendButtonClicked();
  void HandleChatButtonClicked();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Add(::Korvane::ConfigData::Enums::FriendType state);
};

// The shared stacking list. `CellT` has `SetContext`, `UpdateData` and `dataIndex`.
template <class CellT>
class PlayerListView : public RecyclingScrollView<LeaderBoardCellDto, LeaderBoardScrollViewContext> {
 public:
  using Context = LeaderBoardScrollViewContext;
  // The content's width and anchored x when sized to its rows.
  float contentWidth = 1591.737f;
  float contentX = 796;
  RectTransform* scrollParent = nullptr;  // the visible viewport
  RectTransform* cellContainerRect = nullptr;
  RectTransform* cellBaseRect = nullptr;
  Ref<VerticalLayoutGroup> layoutGroup;

  // The position update is the stacking below.
  void UpdatePosition(float) override {}
  // The records held, and the row objects made so far (the first `Shown()` of them show records).
  const std::vector<LeaderBoardCellDto>& Rows() const { return rows_; }
  const std::vector<Ref<CellT>>& Cells() const { return cells_; }
  size_t Shown() const { return shown_; }

  // Row height x n + spacing x gaps + twice the top padding, at least the viewport's height.
  float ContentHeight(float n, float gaps) const {
    const float hr = cellBaseRect ? cellBaseRect->Height() : 0;
    const float s = layoutGroup ? layoutGroup->spacing : 0;
    const float t = layoutGroup ? static_cast<float>(layoutGroup->padding.top) : 0;
    float h = hr * n + s * gaps + 2 * t;
    if (scrollParent) h = std::max(h, scrollParent->Height());
    return h;
  }

 protected:
  void OnEnable() override { TakeComponents(); }
  void OnDestroy() override {
    cells_.clear();
    rows_.clear();
    context_.reset();
    RecyclingScrollView::OnDestroy();
  }
  RectTransform* Content() { return cellContainerRect ? cellContainerRect : Rect(); }
  void TakeComponents() {
    cellContainerRect = Rect();
    cellBaseRect = cellTemplate ? RectTransform::Of(cellTemplate->GetTransform().Get()) : nullptr;
    layoutGroup = GetGameObject()->GetComponent<VerticalLayoutGroup>();
  }
  // Keeps the records and the callback set and lays the content out again at once.
  void Keep(std::vector<LeaderBoardCellDto> rows, std::shared_ptr<Context> context) {
    // A list made before its template was set takes its parts now.
    if (!cellBaseRect || !layoutGroup) TakeComponents();
    context_ = context;
    SetContext(std::move(context));
    rows_ = std::move(rows);
    LayoutRebuilder::ForceRebuildLayoutImmediate();
  }
  // Hides every row object, makes them from the template until there are `n`, gives row i
  // record i and shows the first `n`.
  void ShowRows(size_t n) {
    for (const Ref<CellT>& c : cells_) c->GetGameObject()->SetActive(false);
    n = std::min(n, rows_.size());
    Transform* parent = Content() ? Content() : GetTransform().Get();
    while (cells_.size() < n && cellTemplate) {
      Ref<GameObject> g = EngineObject::Instantiate(cellTemplate, Ref<Transform>(parent->GetTransform()), false);
      Ref<CellT> cell = g->GetComponent<CellT>();
      if (!cell) {
        EngineObject::Destroy(g);
        throw InvalidOperationError("The row template of '" + Name() + "' has no row of its list.");
      }
      g->SetName("Row" + std::to_string(cells_.size()));
      cells_.push_back(cell);
    }
    shown_ = std::min(n, cells_.size());
    for (size_t i = 0; i < shown_; ++i) {
      const Ref<CellT>& c = cells_[i];
      c->dataIndex = static_cast<int32_t>(i);
      c->SetContext(context_.get());
      c->GetGameObject()->SetActive(true);
      c->UpdateData(rows_[i]);
    }
  }
  // Sizes the content to `height` and puts it at the list's header.
  void SizeContent(float height) {
    RectTransform* list = Content();
    if (!list) return;
    list->SetSizeDelta({contentWidth, height});
    list->SetAnchoredPosition({contentX, -height});
  }

  std::vector<LeaderBoardCellDto> rows_;
  std::vector<Ref<CellT>> cells_;
  std::shared_ptr<Context> context_;
  size_t shown_ = 0;
};

// The leaderboard's list: at most 50 rows; after each update it comes back to its header with its
// scrolling held for a moment, so a drag in progress does not carry the new rows away.
class LeaderBoardScrollView : public PlayerListView<LeaderBoardScrollViewCell> {
 public:
  static constexpr size_t kMaxRows = 50;
  static constexpr float kScrollHold = 0.1f;
  int32_t countUser = 0;
  Ref<ScrollRect> scrollRect;  // the list's scrolling (may be absent)

  void UpdateData(std::vector<LeaderBoardCellDto> data, std::shared_ptr<LeaderBoardScrollViewContext> context);
  void UpdateSelection(int32_t) {}
  void ScrollToHeader(Vector2 sizeDelta);
  void EnableScroll();
};

// The friends screen's list: one row per entry of `AllFriend` (the screen hands the players it
// shows), the content sized to them.
class FriendScrollView : public PlayerListView<FriendScrollViewCell> {
 public:
  social_screens::Players AllFriend;
  Ref<ScrollRect> scrollRect;  // the list's scrolling (may be absent)

  void UpdateData(std::vector<LeaderBoardCellDto> data, std::shared_ptr<LeaderBoardScrollViewContext> context);
  // Moves the list to row `position` (0 the first).
  void UpdateSelection(float position);

 private:
  size_t Count() const { return AllFriend ? AllFriend->size() : 0; }
};

// The friends screen's online group (the mark, the label and the counter): centred as its texts
// change width, at once when enabled and again once the layout has settled two frames later.
class SetOnlineFriendToCenter : public UiBehaviour {
 public:
  Ref<Text> friendOninleText;  // the counter
  Ref<Text> onlineLable;
  Ref<Image> onlineStatusImg;
  Ref<RectTransform> rectTrans;  // the group to move

  void Place();

 protected:
  void OnEnable() override;

 private:
  Routine PlaceLater();
};

// Puts a status mark just before its text once the layout has settled two frames after enabling.
class SetOnlineStatusImg : public UiBehaviour {
 public:
  Ref<Text> textChange;
  Ref<RectTransform> StatusImg;

 protected:
  void OnEnable() override;

 private:
  Routine PlaceLater();
};

namespace social_screens {
// The row templates the screens' lists are made from, under `parent`, inactive.
Ref<GameObject> MakeLeaderBoardRow(const Ref<GameObject>& parent);
Ref<GameObject> MakeFriendRow(const Ref<GameObject>& parent);
// A list "List" under its viewport `parent`, with its vertical layout and its row template (made
// by the functions above) beside it.
// The leaderboard's list takes the plain row unless given another template (the lobby's invite
// list shows friend rows).
Ref<LeaderBoardScrollView> MakeLeaderBoardList(const Ref<GameObject>& parent, Ref<GameObject> rowTemplate = nullptr);
Ref<FriendScrollView> MakeFriendList(const Ref<GameObject>& parent);
}  // namespace social_screens
