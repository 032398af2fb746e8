#pragma once
// The chat balloons: `ChatElement`, the row that draws one chat line as a balloon sized to its
// text; `ChatPanelConfigFile`, the look the balloons and panels share; `WChatPanel`, a
// stand-alone chat panel on a looping list with its own line records; and `FriendChatScrollView`
// with its row, the chat screen's list of private-chat partners.
//
// Main loop only. Texts come from other players and are drawn as plain text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"  // the looping list makes its rows from templates
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoopingList.h"
#include "engine/ui/RecyclingScrollView.h"
#include "social/screens/PlayerListViews.h"
#include "social/screens/SocialLists.h"
#include "social/screens/chat/Chat.h"

// The shared look of the balloons and panels.
struct ChatPanelConfigFile {
  int32_t photoSize = 100;
  int32_t widthDefault = 1000;  // the chat screen's balloon width on the public tabs
  int32_t widthMin = 700;       // and on the private tabs
  int32_t width = 1000;         // the current balloon width
  int32_t height = 700;         // a panel's list height
  int32_t scrollBarWidth = 25;
  Ref<UiSprite> iBallon, youBallon;
  Color iBallonColor = Color::White(), youBallonColor = Color::White();
  float animateTime = 0;
  Color backgroundColor = Color::White();
  std::vector<Ref<UiSprite>> photoSpriteList;
};

// A panel's line.
struct ChatElementInfo {
  bool left = false;  // the other side's line
  Str text;
  float bornTime = 0;  // seconds since the app started
  int32_t photoId = 0;
  std::shared_ptr<ChatPanelConfigFile> configFile;
};

// One balloon row. The row template gives its views; a looping list hands it its record.
class ChatElement : public UiBehaviour, public ILoopRow<PlayerChatElementInfo>, public ILoopRow<ChatElementInfo> {
 public:
  // Widths the balloon leaves beside the message: with the date text, and without it.
  static constexpr int32_t kSideWithDate = 385;
  static constexpr int32_t kSideWithoutDate = 195;

  Ref<GameObject> avatarPanel;
  Ref<Image> avatarImg, regionImg, borderImg;
  Ref<GameObject> MessagePanel;
  Ref<Image> backGround;
  Ref<Text> nameText, messageText, dateText;  // dateText may be absent
  Ref<GameObject> unsentMark;                 // an own line the hub did not take; may be absent
  Ref<Button> myButton, avatarButton;
  Ref<LayoutElement> m_layoutElement;
  Ref<HorizontalLayoutGroup> m_horizontalLayoutGroup;
  int32_t m_textWidth = 0;
  std::optional<PlayerChatElementInfo> chatElementInfo;
  Vector2 avatarPanelSize{80, 80};
  float chatBallonHeight = 45;

  void ScrollCellContent(const PlayerChatElementInfo& info) override;
  // A panel's line: its side, its text and the photo at its index as the avatar.
  void ScrollCellContent(const ChatElementInfo& info) override;
  void UpdateLayout();
  void UpdateSize(int32_t textWidth, int32_t photoSize);
  // Another player's balloon or avatar pressed: the player action popup at the touch point.
  void OnPressedCell();
  void SetSizeText();
  int32_t GetTextWidth(const Str& textIn) const;

  // The message's line count and the balloon's size at the last layout.
  int LineCount() const { return lines_; }
  Vector2 BalloonSize() const { return balloon_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Draw(bool left, bool showAvatar, const Str& name, const Str& message);
  bool showAvatar_ = true;
  int lines_ = 0;
  Vector2 balloon_{};
};

// A chat panel on a looping list of its own line records.
class WChatPanel : public UiBehaviour {
 public:
  std::shared_ptr<ChatPanelConfigFile> configFile;
  std::string chatElementName;  // the row template
  int32_t m_photoSize = 0, m_width = 0, m_height = 0, m_scrollBarWidth = 0;
  Ref<LoopingList<ChatElementInfo>> m_scrollRect;
  RectTransform* m_scrollRectTransform = nullptr;
  RectTransform* m_scrollBarRectTransform = nullptr;
  Ref<Image> m_backgroundImage;
  std::vector<ChatElementInfo> m_chatElementInfoList;

  void AddChat(bool isLeft, Str info, int32_t photoId);
  void AddChatAndUpdate(bool isLeft, Str info, int32_t photoId);
  void Rebuild();
  void Clear();
  void UpdateLayout();
  // Takes its list among its children and copies the look; its first frame does so when the
  // panel was made before its list.
  void Bind();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool bound_ = false;
};

// A partner row: the player's name, level, avatar and presence, the unread mark and the
// selection highlight. A press hands the player and the touch point to the list's callbacks and
// selects the row.
class FriendChatScrollViewCell : public RecyclingCell<LeaderBoardCellDto, LeaderBoardScrollViewContext> {
 public:
  Ref<Text> NameTxt, LevelTxt, StatusText;
  Ref<Image> AvatarImg, BorderImg, RegionImg;
  Ref<Button> myButton;
  Ref<GameObject> NtfImg;  // unread mark
  Ref<Image> SelectImg;    // selection highlight
  Ref<Image> playerIcon;
  LeaderBoardCellDto currentItemData;
  // The row's place in the list's data; the highlight follows it through a reorder.
  int32_t dataIndex = -1;

  void UpdateContent(const LeaderBoardCellDto& record) override { UpdateData(record); }
  // The list stacks its rows with its layout group.
  void UpdatePosition(float) override {}
  void UpdateData(const LeaderBoardCellDto& itemData);
  void OnPressedCell();

 protected:
  void Start() override;
  void OnDestroy() override;
};

// The partner list of the chat screen's private tabs: one row object per partner (rows are never
// destroyed, only hidden), partners with unread lines on top, then those present on the hub.
class FriendChatScrollView : public PlayerListView<FriendChatScrollViewCell> {
 public:
  social_screens::Players AllFriend = NewList<social_screens::Player>();
  // Run after every redraw.
  UiEvent<> SetRectContent;

  void UpdateData(std::vector<LeaderBoardCellDto> data, std::shared_ptr<LeaderBoardScrollViewContext> context);
  void UpdateSelection(float position) { Redraw(position); }
  void ScrollTo(int32_t selectedIndex);
  void SetScrollRectSetting();

 protected:
  void OnEnable() override;

 private:
  void Redraw(float position);
};
