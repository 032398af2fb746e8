#pragma once
// The rating input of a battle against other participants: the local player is paired with every
// other participant met on the battle leaderboard, each side keeping the score it gained since the
// pair was formed and its rating; the pairs become the EloBattleInfo record the rating change is
// computed from. Pairs are only ever added. Main loop only.
#include <utility>
#include <vector>

#include "base/Base.h"
#include "base/Seam.h"
#include "config/gen/server.h"

struct D_PlayerLeaderboard;

// The realtime hub client's list of users expected to join the battle; such users are never
// paired. Served by the hub client while it runs.
class ExpectedUsersSource : public Seam<ExpectedUsersSource> {
 public:
  virtual ~ExpectedUsersSource() = default;
  virtual List<Str> GetExpectedUsers() = 0;
};

// One side of a pair.
struct EloData {
  int32_t PlayerId = 0;
  bool PlayerIsHuman = false;
  int32_t BattleScoreStart = 0;
  int32_t BattleScoreElo = 0;
  int32_t Elo = 0;

  EloData() = default;
  // From a leaderboard row (null leaves every field 0).
  explicit EloData(const Ref<D_PlayerLeaderboard>& playerOnBoard);
  EloData(int32_t playerId, bool playerIsHuman, int32_t battleScoreStart, int32_t elo)
      : PlayerId(playerId), PlayerIsHuman(playerIsHuman), BattleScoreStart(battleScoreStart), Elo(elo) {}

  // Takes the gain since the pair was formed and the row's rating, once the score has grown.
  void UpdateBattleScore(const Ref<D_PlayerLeaderboard>& playerOnBoard);
  bool IsMe(bool ishuman, int32_t id) const { return PlayerIsHuman == ishuman && PlayerId == id; }
};

class GameElo {
 public:
  using EloBattleInfo = Korvane::ConfigData::Models::EloBattleInfo;
  using EloPairInfo = Korvane::ConfigData::Models::EloPairInfo;
  using Pair = std::pair<EloData, EloData>;
  // Match results as the rating change reads them.
  static constexpr uint8_t kBothNothing = 1, kWon = 2, kEven = 3, kLost = 4;

  std::vector<Pair> EloPairs;
  int32_t MyId = 0;
  bool IsHuman = false;
  int32_t MyCurrentBattleScore = 0;
  int32_t MyElo = 0;
  Ref<D_PlayerLeaderboard> myPlayerOnBoard;

  GameElo() = default;
  GameElo(int32_t myId, bool isHuman, int32_t myElo) : MyId(myId), IsHuman(isHuman), MyElo(myElo) {}

  // The leaderboard's rows; nothing in a battle against enemies only.
  void UpdateScore(const List<Ref<D_PlayerLeaderboard>>& boards);
  EloBattleInfo GetEloBattleInfo() const;
  static EloPairInfo FromPairOfEloData(const Pair& pair);
  static List<Str> GetExpectedUsers();
};
