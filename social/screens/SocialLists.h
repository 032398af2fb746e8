#pragma once
// What the social screens' player lists share: the row record, the callbacks a list hands its
// rows, the order of a friend list, and the controls the screens' templates are built from (the
// list views and their rows are in PlayerListViews.h).
//
// Names and texts in the rows come from other players (the game server and the hub), so every
// label that shows them draws plain text: a "<color>" or "<size>" typed by a player stays text.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Delegate.h"
#include "ui/shell/RouterSets.h"

class Button;
class GameObject;
class Image;
class InputField;
class Scrollbar;
class Text;
class Toggle;
class ToggleGroup;
struct UiSprite;

namespace social_screens {
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using Player = Ref<CM::PlayerInfoLeaderboard>;
using Players = List<Player>;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;
}  // namespace social_screens

// One player row.
struct LeaderBoardCellDto {
  int32_t Index = 0;
  Str AvatarUrl;
  Str Name;
  Str Region;
  Str Level;
  Str RankPoint;
  Str AccountId;
  ::Korvane::ConfigData::Enums::FriendType State = ::Korvane::ConfigData::Enums::FriendType::None;
  bool Ntf = false;
  int32_t Gold = 0;
  bool IsOnline = false;
  int32_t AvatarId = 0;
  int32_t BorderId = 0;
  int32_t Tab = 0;
  Ref<UiSprite> indexSprite;  // the position's medal (the first three of a board), or none
};

// The callbacks a player list hands its rows.
struct LeaderBoardScrollViewContext {
  template <class... A>
  using Act = VelmorFW::EventDriven::Delegate<void(A...)>;
  Act<Ref<::Korvane::API::SharedData::Models::RequestData::AddFriendRequestData>> OnInviteFriend;
  Act<Ref<::Korvane::API::SharedData::Models::RequestData::AddFriendRequestData>> OnAddFriend;
  Act<Ref<::Korvane::API::SharedData::Models::RequestData::UnFriendRequestData>> OnUnFriend;
  Act<Str> OnChatWithFriend;
  Act<social_screens::Player, Vector3> OnViewProfile;
  int32_t SelectedIndex = 0;
};

namespace social_screens {

// Rows past this many are never drawn.
constexpr size_t kMaxRows = 50;

std::string Plain(const Str& s);
// The row of player `p` at 0-based position `i` (no hub presence: the caller sets IsOnline).
LeaderBoardCellDto RowOf(const Player& p, int32_t i);
// A player built back from a row (what a tap hands on).
Player PlayerOf(const LeaderBoardCellDto& row);
// A touch's screen pixels in viewport coordinates of the main camera (0 to 1 across the screen), as
// the player's action list is opened at.
Vector3 ViewportOf(Vector3 screen);
// Exactly one online: that one first; otherwise by display name.
bool OnlineThenName(bool aOnline, const Str& aName, bool bOnline, const Str& bName);
// Sorted in place, stable, by OnlineThenName.
void SortPlayers(Players& players);
void SortRows(std::vector<LeaderBoardCellDto>& rows);
// The players ordered by rank points, highest first; equal points keep their order.
void ByRankPoints(Players& players);
bool Contains(const Players& players, const Str& accountId);
Player Find(const Players& players, const Str& accountId);
// Why a duo invitation from `me` to `mate` may not go under `duo` (a text to show), or empty. The
// mate's level is checked first; with `me` known, then the player's own level when `checkMyLevel`,
// then the rank point gap (a range of 0 allows any gap).
Str DuoRefusal(const CM::DuoConfig& duo, const CM::PlayerInfoLeaderboard& mate, const CM::AccountInfo* me,
               bool checkMyLevel);
// The level a team start in the hub's `mode` asks (100 unless the duo or solo-with-friend
// configuration is switched on), and the mode's name for the refusal text.
int32_t ModeLevelRequire(int32_t mode);
Str ModeName(int32_t mode);

// ---- the templates' controls ----
Ref<GameObject> AddGroup(const Ref<GameObject>& parent, const std::string& name);
Ref<::Text> AddLabel(const Ref<GameObject>& parent, const std::string& name, const Str& text, bool playerText);
Ref<Toggle> AddToggle(const Ref<GameObject>& parent, const std::string& name, const Str& caption,
                      const Ref<ToggleGroup>& group);
Ref<InputField> AddInput(const Ref<GameObject>& parent, const std::string& name);
// A scroll bar "Scrollbar" down the right edge of `view`, 16 wide, over its whole height.
Ref<Scrollbar> AddEdgeScrollbar(const Ref<GameObject>& view);

}  // namespace social_screens
