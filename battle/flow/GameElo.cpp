/*
 * Each UpdateScore call first looks for the local player's row and caches it in myPlayerOnBoard,
 * then adds pairs for rows not met before, and lastly refreshes the gains of both sides.
 * GetEloBattleInfo can be called at any point and turns the pairs held so far into result codes
 * seen from the local player's side.
 */
#include "battle/flow/GameElo.h"

#include <algorithm>

#include "battle/flow/D_PlayerLeaderboard.h"
#include "battle/flow/InfoExtensions.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"

EloData::EloData(const Ref<D_PlayerLeaderboard>& playerOnBoard) {
  if (!playerOnBoard) return;
  PlayerId = playerOnBoard->PlayerID;
  PlayerIsHuman = playerOnBoard->IsPlayer;
  BattleScoreStart = playerOnBoard->WantedValue;
  Elo = playerOnBoard->Elo;
}

void EloData::UpdateBattleScore(const Ref<D_PlayerLeaderboard>& playerOnBoard) {
  if (!playerOnBoard) return;
  // The gain counts from the score at pairing time, and a gain below 1 leaves the stored values
  // alone. From a start of 200, a row at 350 stores 150; a later row at 180 gives -20, so 150
  // stays.
  int32_t gain = playerOnBoard->WantedValue - BattleScoreStart;
  if (gain < 1) return;
  BattleScoreElo = gain;
  Elo = playerOnBoard->Elo;
}

List<Str> GameElo::GetExpectedUsers() {
  std::shared_ptr<ExpectedUsersSource> hub = ExpectedUsersSource::Current();
  List<Str> users = hub ? hub->GetExpectedUsers() : List<Str>();
  // A null list becomes an empty one, because UpdateScore dereferences the result unchecked.
  return users ? users : NewList<Str>();
}

void GameElo::UpdateScore(const List<Ref<D_PlayerLeaderboard>>& boards) {
  if (!boards || boards->empty()) return;
  if (Config::PlayerData && Config::PlayerData->IsPVEMode()) return;
  const int32_t localId = InfoExtensions::GetLocalPlayerID();
  auto isLocal = [localId](const D_PlayerLeaderboard& r) { return r.IsPlayer && r.PlayerID == localId; };
  for (const Ref<D_PlayerLeaderboard>& r : *boards) {
    if (!r || !isLocal(*r)) continue;
    MyId = r->PlayerID;
    MyCurrentBattleScore = r->WantedValue;
    MyElo = r->Elo;
    myPlayerOnBoard = r;
    break;
  }
  List<Str> expected = GetExpectedUsers();
  for (const Ref<D_PlayerLeaderboard>& r : *boards) {
    if (!r) continue;
    if (!isLocal(*r)) {
      bool paired = std::any_of(EloPairs.begin(), EloPairs.end(),
                                [&](const Pair& p) { return p.second.IsMe(r->IsPlayer, r->PlayerID); });
      bool awaited = std::find(expected->begin(), expected->end(), r->UserId) != expected->end();
      if (!paired && !awaited) EloPairs.emplace_back(EloData(myPlayerOnBoard), EloData(r));
    }
    for (Pair& p : EloPairs) {
      p.first.UpdateBattleScore(myPlayerOnBoard);
      if (p.second.IsMe(r->IsPlayer, r->PlayerID)) p.second.UpdateBattleScore(r);
    }
  }
}

GameElo::EloPairInfo GameElo::FromPairOfEloData(const Pair& pair) {
  const int32_t a = pair.first.BattleScoreElo;
  const int32_t b = pair.second.BattleScoreElo;
  uint8_t result = kLost;
  // The zero test must come before the equality test, or 0 against 0 would count as kEven. Gains
  // of 150 against 100 give kWon, 80 against 80 kEven.
  if (a == 0 && b == 0)
    result = kBothNothing;
  else if (b < a)
    result = kWon;
  else if (a == b)
    result = kEven;
  return EloPairInfo(result, pair.second.Elo);
}

GameElo::EloBattleInfo GameElo::GetEloBattleInfo() const {
  auto pairs = NewList<EloPairInfo>();
  for (const Pair& p : EloPairs) pairs->push_back(FromPairOfEloData(p));
  return EloBattleInfo(MyElo, pairs);
}
