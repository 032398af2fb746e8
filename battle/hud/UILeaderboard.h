#pragma once
// The battle screen's leaderboard: up to five ranked rows and the player's own row 0. It shows
// the battle board (the participants ranked by score, rebuilt at each local spawn, the player's
// score refreshed when the medal manager reports a new rank score) and, after a main-mode battle,
// the map board (the server's best rounds and times on the map with the player's own result).
// Battle code reads a participant's position and the player's own. Main loop only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "battle/flow/D_PlayerLeaderboard.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class Text;
class Image;
class GameElo;

class UILeaderboard : public Component, public BattleMessageKinds {
 public:
  using LeaderboardRequest = Korvane::API::SharedData::Models::RequestData::UpdateLeaderBoardShoreholdRequestData;
  using LeaderboardRow = Korvane::API::SharedData::Models::ResponseData::MShoreholdLeaderboard;
  static constexpr int kRows = 6;

  // The rows of the board last built, and the player's position last written into row 0.
  static inline List<Ref<D_PlayerLeaderboard>> players = NewList<Ref<D_PlayerLeaderboard>>();
  static inline int32_t myRank = 0;
  // The battle's rating input, present while a panel exists.
  static inline std::shared_ptr<GameElo> GameEloRank;

  std::array<Ref<Text>, kRows> playerIndexs, playerNames, playerScores;
  std::array<Ref<Image>, kRows> playerRegions;

  Call<Ref<Transform>> SocketO_LocalSpawn;
  Call<Ref<LeaderboardRequest>, List<Ref<LeaderboardRow>>> SocketO_UpdateLeaderboard;
  // The clock's time warnings arrive here; the board has no cue of its own for them.
  Call<> SocketO_ShowWarning;

  // The 0-based position of the first row of that participant with a score above 0, or -1.
  static int32_t GetPlayerRank(int32_t id, bool isPlayer);
  // Forgets the rows and the position of the last battle.
  static void ResetForTests();

  // The battle-board and map-board orders: negative when x goes before y.
  static int BattleOrder(const D_PlayerLeaderboard& x, const D_PlayerLeaderboard& y);
  static int MapOrder(const D_PlayerLeaderboard& x, const D_PlayerLeaderboard& y);

  void GetLeaderBoard();
  void UpdateRank(const List<Ref<D_PlayerLeaderboard>>& rows);
  void UpdateRankShorehold(const List<Ref<D_PlayerLeaderboard>>& rows);
  void SetActiveItem(int index, bool isActive);
  void UpdateMyRank(int32_t index, const Ref<D_PlayerLeaderboard>& myPlayer);
  void UpdateMyRankShorehold(const Ref<D_PlayerLeaderboard>& myPlayer);
  void OnUpdateLeaderboard();
  void OnLocalSpawn(Ref<Transform> obj);
  void OnUpdateLeaderboard(Ref<LeaderboardRequest> myPlayer, List<Ref<LeaderboardRow>> leaderboards);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FillRows(const List<Ref<D_PlayerLeaderboard>>& rows, bool shorehold);
  void Colour(int index, Color colour);
  void Link(bool on);
  bool linked_ = false;
};

// One detailed result line: position, name, kills, deaths, head, heart and eye hits, score, region
// flag, weapon, and the cash bonus scaled by the battle's bonus factor for that position.
class UILeaderboardPlayer : public Component {
 public:
  Ref<GameObject> playerObjs;
  Ref<Text> playerIndexs, playerNames, playerScores, playerKills, playerDeaths, playerHeadShots, playerHeartShots,
      playerEyeShots, weaponName, cashBonus, scaleFactor;
  Ref<Image> playerRegions, weaponIcon;

  void UpdateInfoMyRank(int32_t index, const Ref<D_PlayerLeaderboard>& myPlayer);
  void SetActive(bool active);
};
