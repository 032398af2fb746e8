#pragma once
// The leaderboard screen "E_LLeaderBoard": for one of 14 boards, the world ranking and the
// ranking of the player's country (the first 50 rows), the gold each position earns at the weekly
// reset, the player's own row, and the friend tab that asks the social-network link component for
// the friends' ids.
//
// A board request is tagged with its board, tab and a serial number: only the answer to the last
// request for the board and tab shown now is drawn, so a slow answer to an earlier choice never
// overwrites the board chosen later. The boards reset on the schedule of the top-reward
// configuration: the screen says when, counts down to it and shows the current UTC time. Main
// loop only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/DateTime.h"
#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "social/screens/FacebookManager.h"
#include "social/screens/PlayerListViews.h"
#include "social/screens/SocialLists.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketI_LeaderBoard : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LeaderBoard
#define SHOREHOLD_UI_ROWS "social/screens/leaderboard/SocketI_LeaderBoardRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LeaderBoard : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LeaderBoard
#define SHOREHOLD_UI_ROWS "social/screens/leaderboard/SocketO_LeaderBoardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LLeaderBoard : public VMF_UIComponent {
 public:
  static constexpr int32_t kBoards = 14;
  using Board = Ref<social_screens::RS::GetLeaderboardResponseData>;
  // Which board a request was for; its answer is drawn only while it is still the last one asked.
  struct Request {
    int32_t board = 0;
    bool world = true;
    uint64_t serial = 0;
  };

  Ref<SocketI_LeaderBoard> SocketI = New<SocketI_LeaderBoard>();
  Ref<SocketO_LeaderBoard> SocketO = New<SocketO_LeaderBoard>();
  std::shared_ptr<LeaderBoardScrollViewContext> context = std::make_shared<LeaderBoardScrollViewContext>();
  Ref<LeaderBoardScrollView> scrollView;
  Ref<Button> FacebookBtn;
  std::array<Ref<Toggle>, kBoards> mapBtns{};
  Ref<Toggle> WorldBtn, ContryBtn, FriendBtn;
  Ref<GameObject> MyPlayer;
  Ref<Text> IndexTxt, NameTxt, LevelTxt, RankPoint, GoldTxt;
  Ref<Image> AvatarImg, BorderImg, RegionImg;
  Ref<GameObject> GoldTImg;
  Ref<GameObject> FacebookPnl;
  Ref<GameObject> E_OfflineMode;
  Ref<Text> resetRankCountDownText, dayText, desText, des2Text;
  std::array<Ref<UiSprite>, 3> indexSpriteSource{};  // the medals of positions 1, 2 and 3
  Str FacebookID = "";
  List<Str> FriendIDs = NewList<Str>();
  Board LeaderboardWorld, LeaderboardCountry, LeaderboardFriend;
  Ref<social_screens::RS::GetAccountResponseData> AccountInfo;
  // The answer of the last social-network link.
  social_screens::Answer<social_screens::RS::LinkDeviceToSocialResponseData> LinkDeviceToFacebook;
  Str myRegion = "None";
  int32_t score = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ShowWorldLeaderBoard(bool isActive);
  void ShowContryLeaderBoard(bool isActive);
  void ShowFriendLeaderBoard(bool isActive);
  void ConnectFacebok();
  void OnFacebookID(Str facebookID, Str email);
  void OnFriendID(List<Str> friendID);
  // The device link's answer (none when it failed), on the main loop.
  void OnDeviceLinked(DeviceLink::LinkAnswer answer);
  void HandleViewProfile(social_screens::Player player, Vector3 position);
  void ShowLeaderBoard(const Board& board, bool isWorld);
  // A short number text: 999, 1K, 1.2K, 2.5M, 1.234B.
  static Str ToKMB(int64_t num);
  // The next fire time of the schedule text after `currentDateTime`; none for an invalid schedule.
  static std::optional<DateTime> CronNextSchedule(const Str& expression, DateTime currentDateTime);
  // The reset description: the day after the reset, as month/day/year.
  static Str ResetDescription(DateTime nextTime);
  // The clock line: the UTC time on a 12-hour clock and the date.
  static Str ClockLine(DateTime utcNow);
  // The reset's description and the clock line, every second while the screen exists.
  Routine CountDown(std::optional<DateTime> nextTime);
  // The board toggle at `index` was switched.
  void OnBoard(int32_t index, bool on);
  // The board and tab whose answer is drawn next.
  const Request& Expected() const { return expected_; }

  void OnBoardAnswer(Request request, social_screens::Answer<social_screens::RS::GetLeaderboardResponseData> answer);
  void OnBoardFailed(Request request);
  void OnFriendBoard(social_screens::Answer<social_screens::RS::GetLeaderboardResponseData> answer);

 private:
  // After the friends' ids and the device link's answer: the social rows, when the link was taken.
  void GoOnWithFriends();
  DeviceLink deviceLink_;
  template <int I>
  void Board_(bool on) {
    OnBoard(I, on);
  }
  template <size_t... I>
  void WireBoards(const Ref<C_LLeaderBoard>& self, std::index_sequence<I...>);
  void Load(bool world);
  bool Offline();
  void InitAccountInfo();
  void ShowMyPlayer(const social_screens::Player& player, bool isWorld);
  int32_t GoldOf(int32_t index, int32_t rankPoint, bool isWorld) const;
  void StartReset();

  bool started_ = false;
  Request expected_;
  uint64_t serial_ = 0;
  size_t pending_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class E_LLeaderBoard : public E_VMF_UI_Layer {
 public:
  Ref<::C_LLeaderBoard> C_LLeaderBoard;
  Ref<::C_FacebookManager> C_FacebookManager;
  void SocketLink() override;
  void SocketUnlink() override;
  static void RegisterTemplate();
};
