#pragma once
// A row of the battle's leaderboards: a participant's place data, read by the battle screen's
// boards and by the rating input of a battle against other participants; and the board's ranks as
// the rest of the battle reads them.
#include <cstdint>
#include <memory>

#include "base/Base.h"
#include "base/Seam.h"

// One row of either board.
struct D_PlayerLeaderboard {
  int32_t PlayerID = 0;
  Str Region;
  Str Name;
  int32_t WantedValue = 0;
  bool IsPlayer = false;
  int32_t Elo = 0;
  Str UserId;
  int32_t Kill = 0, Death = 0, HeadShot = 0, HeartShot = 0, EyeShot = 0;
  int32_t weaponId = 0;
  int32_t CashBonus = 0;

  D_PlayerLeaderboard(int32_t playerId, Str region, Str name, int32_t wantedValue, bool isPlayer, int32_t elo)
      : PlayerID(playerId), Region(region), Name(name), WantedValue(wantedValue), IsPlayer(isPlayer), Elo(elo) {}
  D_PlayerLeaderboard(int32_t playerId, Str region, Str name, int32_t wantedValue, bool isPlayer, int32_t elo,
                      Str userId)
      : D_PlayerLeaderboard(playerId, region, name, wantedValue, isPlayer, elo) {
    UserId = userId;
  }
  D_PlayerLeaderboard(int32_t playerId, Str region, Str name, int32_t wantedValue, bool isPlayer, int32_t elo,
                      Str userId, int32_t kill, int32_t death, int32_t headShot, int32_t heartShot, int32_t eyeShot)
      : D_PlayerLeaderboard(playerId, region, name, wantedValue, isPlayer, elo, userId) {
    Kill = kill, Death = death, HeadShot = headShot, HeartShot = heartShot, EyeShot = eyeShot;
  }
  D_PlayerLeaderboard(int32_t playerId, Str region, Str name, int32_t wantedValue, bool isPlayer, int32_t elo,
                      Str userId, int32_t kill, int32_t death, int32_t headShot, int32_t heartShot, int32_t eyeShot,
                      int32_t weapon, int32_t cashBonus)
      : D_PlayerLeaderboard(playerId, region, name, wantedValue, isPlayer, elo, userId, kill, death, headShot,
                            heartShot, eyeShot) {
    weaponId = weapon, CashBonus = cashBonus;
  }
};

// The places on the battle board. Served by the battle screen's leaderboard; with none, nobody is
// on a board.
class BattleBoardRanks : public Seam<BattleBoardRanks> {
 public:
  virtual ~BattleBoardRanks() = default;
  // A participant's place on the battle board, -1 when not on it.
  virtual int32_t GetPlayerRank(int32_t id, bool isPlayer) = 0;
  // The local player's rank.
  virtual int32_t MyRank() = 0;

  static int32_t PlaceOf(int32_t id, bool isPlayer) {
    std::shared_ptr<BattleBoardRanks> board = Current();
    return board ? board->GetPlayerRank(id, isPlayer) : -1;
  }
  static int32_t Mine() {
    std::shared_ptr<BattleBoardRanks> board = Current();
    return board ? board->MyRank() : 0;
  }
};
