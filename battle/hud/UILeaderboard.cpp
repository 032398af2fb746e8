/*
 * Builds the battle board and the map board into one shared static list, sorts it in place and
 * writes it into the panel's labels. A local spawn leads to GetLeaderBoard, which refills the list
 * from the battle's rating; map results lead to the two-argument OnUpdateLeaderboard, which
 * refills it from the server's rows. Both paths go through FillRows for the ranked rows and finish
 * with row 0, the player's own line. The row type is shared as well: on the map board Elo carries
 * the round, or the place in rank mode, and WantedValue the time.
 */
#include "battle/hud/UILeaderboard.h"

#include <string>

#include "battle/flow/GameElo.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/player/UIItemLoading.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "services/download/AssetsManager.h"

namespace {
// The battle board's places, as the rest of the battle reads them.
class BoardRanks : public BattleBoardRanks {
 public:
  // Both answers come from static state, so they need no live panel. They count differently:
  // GetPlayerRank is 0-based, while myRank is the number last written into row 0, which starts at
  // 1 on the battle board outside rank mode.
  int32_t GetPlayerRank(int32_t id, bool isPlayer) override { return UILeaderboard::GetPlayerRank(id, isPlayer); }
  int32_t MyRank() override { return UILeaderboard::myRank; }
};
// Served from the program's start: a program that has leaderboards links this file.
[[maybe_unused]] const bool g_served = (BattleBoardRanks::Install(std::make_shared<BoardRanks>()), true);
}  // namespace

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;

namespace {

bool RankMode() {
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p && p->IsShoreHoldRankMode();
}
// A name's length in the platform's text units, not in bytes.
int Length(const Str& s) { return s.HasValue() ? s.Utf16Length() : 0; }
// Callers comparing 32-bit fields widen them before subtracting, so two values far apart cannot
// overflow and turn the order round.
int Sign(int64_t v) { return (v > 0) - (v < 0); }
constexpr Color kOwn{0, 1, 0, 1};

// The region's flag; none without the asset manager.
void ShowFlag(const Ref<Image>& image, const Str& region) {
  if (!image) return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // Without the asset manager the old sprite is cleared, so a reused row does not keep the flag of
  // the participant it showed before.
  image->sprite = assets ? UiSpriteOf(assets->GetSpriteFlagByName(region.ValueOr(""))) : Ref<UiSprite>();
}

// Rows that no step tells apart keep their order; an insertion sort also stays sound when the
// order is not a strict one (the name-length step looks at the first row only).
template <class Order>
void SortRows(const List<Ref<D_PlayerLeaderboard>>& rows, Order order) {
  auto& v = *rows;
  for (size_t i = 1; i < v.size(); ++i) {
    Ref<D_PlayerLeaderboard> x = v[i];
    size_t j = i;
    // Only a strictly negative answer moves a row. With scores A 30, B 50, C 50 outside rank mode,
    // and B and C otherwise tied, the result is B, C, A.
    while (j > 0 && order(*x, *v[j - 1]) < 0) {
      v[j] = v[j - 1];
      --j;
    }
    v[j] = x;
  }
}

void SetLabel(const Ref<Text>& t, const std::string& s) {
  if (t) t->SetText(Str(s));
}

}  // namespace

// The id counts only together with the player flag, and a row with score 0 has no place: scores
// 40, 20, 0 give 0, 1 and -1. The index is right only for the sorted list that the last board left
// behind.
int32_t UILeaderboard::GetPlayerRank(int32_t id, bool isPlayer) {
  if (!players || players->empty()) return -1;
  for (size_t i = 0; i < players->size(); ++i) {
    const Ref<D_PlayerLeaderboard>& r = (*players)[i];
    if (r && r->PlayerID == id && r->IsPlayer == isPlayer && r->WantedValue > 0) return static_cast<int32_t>(i);
  }
  return -1;
}

void UILeaderboard::ResetForTests() {
  players = NewList<Ref<D_PlayerLeaderboard>>();
  myRank = 0;
}

// Outside rank mode the higher score goes first: 50 against 30 gives Sign(30 - 50) = -1, so x
// leads. In rank mode the lower value leads. Equal scores put fewer deaths first; after that the
// shorter name decides when x has both deaths and score, otherwise the lower id.
int UILeaderboard::BattleOrder(const D_PlayerLeaderboard& x, const D_PlayerLeaderboard& y) {
  if (x.WantedValue != y.WantedValue)
    return RankMode() ? Sign(int64_t{x.WantedValue} - y.WantedValue) : Sign(int64_t{y.WantedValue} - x.WantedValue);
  if (x.Death != y.Death) return Sign(int64_t{x.Death} - y.Death);
  if (x.Death != 0 && x.WantedValue != 0) return Sign(Length(x.Name) - Length(y.Name));
  return Sign(int64_t{x.PlayerID} - y.PlayerID);
}

// Outside rank mode the later round leads: 12 against 9 gives Sign(9 - 12) = -1. In rank mode Elo
// is a place, so 3 goes before 7. Equal rounds put the shorter time first, and full ties fall to
// name length, or region length when the round is 0.
int UILeaderboard::MapOrder(const D_PlayerLeaderboard& x, const D_PlayerLeaderboard& y) {
  if (x.Elo != y.Elo) return RankMode() ? Sign(int64_t{x.Elo} - y.Elo) : Sign(int64_t{y.Elo} - x.Elo);
  if (x.WantedValue != y.WantedValue) return Sign(int64_t{x.WantedValue} - y.WantedValue);
  if (x.Elo != 0) return Sign(Length(x.Name) - Length(y.Name));
  return Sign(Length(x.Region) - Length(y.Region));
}

void UILeaderboard::Awake() {
  // Headless the panel makes its own labels when the screen template gave none.
  for (int i = 0; i < kRows; ++i) {
    auto make = [&](std::array<Ref<Text>, kRows>& labels, const char* what) {
      if (labels[i]) return;
      Ref<GameObject> g = RectTransform::Create(std::string(what) + std::to_string(i), GetTransform());
      labels[i] = g->AddComponent<Text>();
    };
    make(playerIndexs, "Index");
    make(playerNames, "Name");
    make(playerScores, "Score");
    if (!playerRegions[i])
      playerRegions[i] = RectTransform::Create("Region" + std::to_string(i), GetTransform())->AddComponent<Image>();
  }
  Ref<ExtendedPlayerData> account = Config::PlayerData;
  GameEloRank = std::make_shared<GameElo>(InfoExtensions::GetLocalPlayerID(), true, account ? account->RankPoint : 0);
  Ref<UILeaderboard> self = GetComponent<UILeaderboard>();
  // The panel's own messages get their handlers before Link subscribes them to the outside events,
  // so a message that arrives straight after linking already has somewhere to go.
  SocketO_LocalSpawn.Register(Bind<&UILeaderboard::OnLocalSpawn>(self));
  using Board = void (UILeaderboard::*)(Ref<LeaderboardRequest>, List<Ref<LeaderboardRow>>);
  SocketO_UpdateLeaderboard.Register(Bind<static_cast<Board>(&UILeaderboard::OnUpdateLeaderboard)>(self));
  Link(true);
}

void UILeaderboard::Start() {
  if (RankMode() && playerIndexs[0]) playerIndexs[0]->SetEnabled(false);
}

void UILeaderboard::OnDestroy() {
  GameEloRank.reset();
  Link(false);
  SocketO_LocalSpawn.UnRegister();
  SocketO_UpdateLeaderboard.UnRegister();
}

// The panel hangs itself on the local spawn, the main mode's map results and the medal manager's
// score changes; nothing else in the battle scene names it.
void UILeaderboard::Link(bool on) {
  // The flag keeps a second call from subscribing twice. Removal hands over a freshly built
  // binding, so both branches must name the same method and target for each source.
  if (on == linked_) return;
  using Spawn = TED_CallMessage<Ref<Transform>>;
  using Board = TED_CallMessage<Ref<LeaderboardRequest>, List<Ref<LeaderboardRow>>>;
  using Score = void (UILeaderboard::*)();
  Ref<UILeaderboard> self = GetComponent<UILeaderboard>();
  Ref<PlayerManager> spawner = FindObjectOfType<PlayerManager>();
  Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance();
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  if (on) {
    if (spawner) spawner->SocketO_LocalSpawn.AddListener(Bind<&Spawn::Call>(&SocketO_LocalSpawn));
    if (mode) mode->SocketO_UpdateLeaderboard.AddListener(Bind<&Board::Call>(&SocketO_UpdateLeaderboard));
    if (medals)
      medals->SocketO_UpdateLeaderboard.AddListener(
          Bind<static_cast<Score>(&UILeaderboard::OnUpdateLeaderboard)>(self));
  } else {
    if (spawner) spawner->SocketO_LocalSpawn.RemoveListener(Bind<&Spawn::Call>(&SocketO_LocalSpawn));
    if (mode) mode->SocketO_UpdateLeaderboard.RemoveListener(Bind<&Board::Call>(&SocketO_UpdateLeaderboard));
    if (medals)
      medals->SocketO_UpdateLeaderboard.RemoveListener(
          Bind<static_cast<Score>(&UILeaderboard::OnUpdateLeaderboard)>(self));
  }
  linked_ = on;
}

void UILeaderboard::GetLeaderBoard() {
  // The battle's rating keeps the participants' rows; without it the board has none.
  players->clear();
  if (GameEloRank) GameEloRank->UpdateScore(players);
  SortRows(players, &UILeaderboard::BattleOrder);
  UpdateRank(players);
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  std::string name = "Lv." + std::to_string(p ? p->AccountLevel : 0) + " " + InfoExtensions::GetNickName();
  if (int32_t kills = InfoExtensions::GetKill(); kills != 0) name += " (" + std::to_string(kills) + " kill)";
  for (size_t i = 0; i < players->size(); ++i) {
    const Ref<D_PlayerLeaderboard>& r = (*players)[i];
    // The battle rows are matched on the decorated label, such as "Lv.12 Fox (3 kill)", or "Lv.12
    // Fox" with no kills. The whole list is searched, so a player below fifth place still gets a
    // position; with no match, row 0 and myRank stay as they were.
    if (r && r->Name == std::string_view(name)) {
      UpdateMyRank(RankMode() ? r->Elo : static_cast<int32_t>(i) + 1, r);
      return;
    }
  }
}

void UILeaderboard::UpdateRank(const List<Ref<D_PlayerLeaderboard>>& rows) { FillRows(rows, false); }
void UILeaderboard::UpdateRankShorehold(const List<Ref<D_PlayerLeaderboard>>& rows) { FillRows(rows, true); }

void UILeaderboard::FillRows(const List<Ref<D_PlayerLeaderboard>>& rows, bool shorehold) {
  // An empty list leaves the screen untouched. Otherwise three rows, for example, fill places 1 to
  // 3 and switch off 4 and 5; place p reads rows[p - 1], because label 0 belongs to the player.
  if (!rows || rows->empty()) return;
  const int shown = std::min<int>(5, static_cast<int>(rows->size()));
  const std::string nick = InfoExtensions::GetNickName();
  try {
    for (int p = 1; p <= 5; ++p) {
      if (p > shown) {
        SetActiveItem(p, false);
        continue;
      }
      SetActiveItem(p, true);
      const Ref<D_PlayerLeaderboard>& r = (*rows)[static_cast<size_t>(p - 1)];
      if (r->Name == std::string_view(nick)) {
        Colour(p, kOwn);
        Colour(0, kOwn);
        UpdateMyRank(RankMode() ? r->Elo : p, r);
      } else {
        Colour(p, Color::White());
      }
      if (!shorehold) {
        SetLabel(playerIndexs[p], "#" + std::to_string(p));
        SetLabel(playerNames[p], r->Name.ValueOr(""));
        SetLabel(playerScores[p], std::to_string(r->WantedValue));
        ShowFlag(playerRegions[p], r->Region);
      } else if (RankMode()) {
        SetLabel(playerIndexs[p], "#" + std::to_string(r->Elo));
        SetLabel(playerNames[p], r->Name.ValueOr(""));
        SetLabel(playerScores[p], std::to_string(r->WantedValue));
      } else {
        SetLabel(playerIndexs[p], "#" + std::to_string(p));
        std::string label = r->Name.ValueOr("");
        if (r->Elo != 0) label += "- Round " + std::to_string(r->Elo);
        SetLabel(playerNames[p], label);
        SetLabel(playerScores[p], VMF_Helper::UpdateLevelTimer(r->WantedValue).ValueOr(""));
      }
      if (shorehold) ShowFlag(playerRegions[p], r->Region);
    }
  } catch (const std::exception&) {
    // A row that cannot be filled ends the filling; the rows after it keep what they showed.
  }
}

void UILeaderboard::SetActiveItem(int index, bool isActive) {
  if (index < 0 || index >= kRows) return;
  for (auto* labels : {&playerIndexs, &playerNames, &playerScores})
    if ((*labels)[index]) (*labels)[index]->SetEnabled(isActive);
  if (playerRegions[index]) playerRegions[index]->SetEnabled(isActive);
}

void UILeaderboard::Colour(int index, Color colour) {
  for (auto* labels : {&playerIndexs, &playerNames, &playerScores})
    if ((*labels)[index]) (*labels)[index]->color = colour;
}

// The score is set to "0" as a placeholder: on the battle board OnUpdateLeaderboard later writes
// the medal manager's value, and on the map board UpdateMyRankShorehold writes the time right
// afterwards. In rank mode the latter returns at once, so what is written here stays.
void UILeaderboard::UpdateMyRank(int32_t index, const Ref<D_PlayerLeaderboard>& myPlayer) {
  Colour(0, kOwn);
  SetLabel(playerIndexs[0], "#" + std::to_string(index));
  SetLabel(playerNames[0], myPlayer ? myPlayer->Name.ValueOr("") : std::string());
  SetLabel(playerScores[0], "0");
  ShowFlag(playerRegions[0], myPlayer ? myPlayer->Region : Str(""));
  myRank = index;
}

void UILeaderboard::UpdateMyRankShorehold(const Ref<D_PlayerLeaderboard>& myPlayer) {
  if (RankMode() || !myPlayer) return;
  Colour(0, kOwn);
  std::string label = myPlayer->Name.ValueOr("");
  if (myPlayer->Elo != 0) label += "- Round " + std::to_string(myPlayer->Elo);
  SetLabel(playerNames[0], label);
  SetLabel(playerScores[0], VMF_Helper::UpdateLevelTimer(myPlayer->WantedValue).ValueOr(""));
  ShowFlag(playerRegions[0], myPlayer->Region);
}

void UILeaderboard::OnUpdateLeaderboard() {
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
    SetLabel(playerScores[0], std::to_string(medals->GetRankKill()));
}

void UILeaderboard::OnLocalSpawn(Ref<Transform>) { GetLeaderBoard(); }

void UILeaderboard::OnUpdateLeaderboard(Ref<LeaderboardRequest> myPlayer, List<Ref<LeaderboardRow>> leaderboards) {
  players->clear();
  bool listed = false;
  if (leaderboards)
    for (const Ref<LeaderboardRow>& e : *leaderboards) {
      if (!e) continue;
      players->push_back(New<D_PlayerLeaderboard>(0, e->Region, e->Name, e->Time, true, e->Round, Str("")));
      if (myPlayer && e->Name == myPlayer->Name) listed = true;
    }
  Ref<D_PlayerLeaderboard> own;
  if (myPlayer) {
    own = New<D_PlayerLeaderboard>(0, myPlayer->Region, myPlayer->Name, myPlayer->Time, true, myPlayer->Round, Str(""));
    // A player missing from the server's list is added before sorting, so that their own result
    // gets a place among the others. When listed, they are not added twice, and the separate row
    // still feeds row 0.
    if (!listed) players->push_back(own);
  }
  SortRows(players, &UILeaderboard::MapOrder);
  UpdateRankShorehold(players);
  UpdateMyRankShorehold(own);
}

void UILeaderboardPlayer::UpdateInfoMyRank(int32_t index, const Ref<D_PlayerLeaderboard>& myPlayer) {
  if (!myPlayer) return;
  const D_PlayerLeaderboard& r = *myPlayer;
  SetLabel(playerIndexs, std::to_string(index));
  SetLabel(playerNames, r.Name.ValueOr(""));
  SetLabel(playerKills, std::to_string(r.Kill));
  SetLabel(playerDeaths, std::to_string(r.Death));
  SetLabel(playerHeadShots, std::to_string(r.HeadShot));
  SetLabel(playerHeartShots, std::to_string(r.HeartShot));
  SetLabel(playerEyeShots, std::to_string(r.EyeShot));
  SetLabel(playerScores, std::to_string(r.WantedValue));
  ShowFlag(playerRegions, r.Region);
  if (playerRegions) playerRegions->GetGameObject()->SetActive(true);
  if (weaponIcon) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    weaponIcon->sprite = assets ? UiSpriteOf(assets->GetImageSymbolWeaponById(r.weaponId)) : Ref<UiSprite>();
    weaponIcon->GetGameObject()->SetActive(true);
  }
  if (Ref<Korvane::ConfigData::Models::Weapon> weapon = ConfigDataHelper::GetWeaponById(r.weaponId))
    SetLabel(weaponName, weapon->Name.ValueOr(""));
  // The plain bonus is written first, so it remains when the configuration or a factor for this
  // position is missing. With a factor it is overwritten: 101 times 1.5 is 151.5, which the cast
  // cuts to 151.
  SetLabel(cashBonus, std::to_string(r.CashBonus));
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->BattleConfig || !config->BattleConfig->PVPConfig) return;
  const Map<int32_t, float>& factors = config->BattleConfig->PVPConfig->BonusScaleFactor;
  if (!factors || !factors->ContainsKey(index)) return;
  const float factor = factors->Get(index);
  SetLabel(scaleFactor, "(x" + HudNumber(factor) + ")");
  SetLabel(
      cashBonus,
      ConfigDataHelper::GetCurrencyFormat(static_cast<int32_t>(factor * static_cast<float>(r.CashBonus))).ValueOr(""));
}

void UILeaderboardPlayer::SetActive(bool active) {
  if (playerObjs) playerObjs->SetActive(active);
}
