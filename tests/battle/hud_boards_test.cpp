// The battle screen's leaderboard and round banner on the fixture battle: board orders, the map
// board the main mode hands over, rows shown and hidden with their region flags, the detailed
// result line, the banner of each round start and the end-of-match title panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/hud/UILeaderboard.h"
#include "battle/hud/UIMatchResult.h"
#include "battle/result/UIMatch.h"
#include "config/gen/api.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "engine/anim/Controller.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "services/download/AssetsManager.h"
#include "ui/texts/UITextContent.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;
namespace RQ = Korvane::API::SharedData::Models::RequestData;
namespace RS = Korvane::API::SharedData::Models::ResponseData;

using Row = D_PlayerLeaderboard;

// The board keeps its rows and the player's rank in static members that outlive a scene, so they
// are reset both before and after each test. The account name "Ann" is what ties the player to the
// row the tests treat as their own.
class BoardsTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    UILeaderboard::ResetForTests();
    player->AccountName = "Ann";
  }
  // The board is reset first, while the base fixture still stands.
  void TearDown() override {
    UILeaderboard::ResetForTests();
    ModeFixture::TearDown();
  }
  // Looks the board up in the running scene, so StartModeBattle has to come first; the tests
  // assert the result before using it.
  Ref<UILeaderboard> Board() { return EngineObject::FindObjectOfType<UILeaderboard>(); }
  // A missing label or a null text reads as "", so it shows up as a failed comparison and not as a
  // crash.
  static std::string Label(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : std::string(); }
  // The player's own result on the map: round 3 in 125 s, from region "VN".
  static Ref<RQ::UpdateLeaderBoardShoreholdRequestData> AnnsRequest() {
    auto request = New<RQ::UpdateLeaderBoardShoreholdRequestData>();
    request->Name = "Ann";
    request->Region = "VN";
    request->Round = 3;
    request->Time = 125;
    return request;
  }
  // Each row is copied into an object of its own, since the board's list holds references.
  static List<Ref<Row>> Rows(std::vector<Row> rows) {
    auto list = NewList<Ref<Row>>();
    for (Row& r : rows) list->push_back(New<Row>(r));
    return list;
  }
};

// Insertion sort with BattleOrder as the only judge: a row moves past those it does not beat, so
// ties keep their input order. Unlike std::sort, the loop stays within bounds even if the
// comparison were inconsistent.
std::vector<int32_t> IdsAfterSort(std::vector<Row> rows) {
  std::vector<Row> sorted;
  for (const Row& r : rows) {
    auto at = sorted.begin();
    while (at != sorted.end() && UILeaderboard::BattleOrder(r, *at) >= 0) ++at;
    sorted.insert(at, r);
  }
  std::vector<int32_t> ids;
  for (const Row& r : sorted) ids.push_back(r.PlayerID);
  return ids;
}

TEST_F(BoardsTest, TheBattleBoardRanksByScoreThenDeathsThenNameOrId) {
  // Only id, name, score and deaths vary; the other columns are the same in each row, so they
  // cannot decide an order.
  auto row = [](int32_t id, const char* name, int32_t score, int32_t deaths) {
    return Row(id, "", name, score, false, 0, "", 0, deaths, 0, 0, 0);
  };
  // Rows 1 and 2 tie at 50 points, and the single death of row 2 beats the two of row 1. Row 3 has
  // no deaths but only 30 points, so it is last: 2, 1, 3.
  std::vector<Row> rows = {row(1, "a", 50, 2), row(2, "b", 50, 1), row(3, "c", 30, 0)};
  EXPECT_EQ(IdsAfterSort(rows), (std::vector<int32_t>{2, 1, 3}));
  // BattleOrder reads the mode from the player. In this mode the same rows come out by deaths 0,
  // 1, 2, with the lowest score in front: 3, 2, 1.
  player->ModeType = E::ModeType::RankShoreHoldSolo;
  EXPECT_EQ(IdsAfterSort(rows), (std::vector<int32_t>{3, 2, 1}));
  player->ModeType = E::ModeType::ShoreHold;
  // Equal score and deaths: with deaths the shorter name goes first, without them the lower id.
  EXPECT_LT(UILeaderboard::BattleOrder(row(9, "ab", 40, 1), row(4, "abc", 40, 1)), 0);
  // Same names and ids, but no deaths: id 4 now goes ahead of id 9 although its name is longer.
  EXPECT_GT(UILeaderboard::BattleOrder(row(9, "ab", 40, 0), row(4, "abc", 40, 0)), 0);
  // A row without score is nobody's position.
  UILeaderboard::players = Rows({row(7, "x", 0, 0), row(7, "y", 5, 0)});
  // Both rows carry id 7 and only the second has a score. The flag changes the lookup: with false
  // the id has a position, with true the answer is -1.
  EXPECT_EQ(UILeaderboard::GetPlayerRank(7, false), 1);
  EXPECT_EQ(UILeaderboard::GetPlayerRank(7, true), -1);
}

TEST_F(BoardsTest, TheMainModesMapResultsFillTheBoardWithThePlayersOwnRow) {
  StartModeBattle();
  Ref<UILeaderboard> board = Board();
  ASSERT_TRUE(board);
  auto request = AnnsRequest();
  // The rows are handed over unsorted and without Ann, so the board has to both order them and add
  // the player's row from the request.
  auto rows = NewList<Ref<RS::MShoreholdLeaderboard>>({New<RS::MShoreholdLeaderboard>("Bo", "US", 5, 300),
                                                       New<RS::MShoreholdLeaderboard>("Cy", "US", 7, 3600),
                                                       New<RS::MShoreholdLeaderboard>("Di", "US", 5, 200)});
  // The board hears the main mode's leaderboard message through its own link.
  mode->SocketO_UpdateLeaderboard.Publish(request, rows);
  ASSERT_EQ(UILeaderboard::players->size(), 4u);
  // Round 7 first; at round 5 the shorter time; the player's round 3 last.
  EXPECT_EQ(Label(board->playerNames[1]), "Cy- Round 7");
  // Minutes are not folded into hours: 3600 s shows as 60:00, and Ann's 125 s below as 02:05.
  EXPECT_EQ(Label(board->playerScores[1]), "60:00");
  EXPECT_EQ(Label(board->playerNames[2]), "Di- Round 5");
  EXPECT_EQ(Label(board->playerNames[3]), "Bo- Round 5");
  EXPECT_EQ(Label(board->playerNames[4]), "Ann- Round 3");
  EXPECT_EQ(Label(board->playerScores[4]), "02:05");
  // Slots 1 to 4 hold the ranked rows, so the label of slot 5 is switched off. Slot 0 is apart
  // from the ranking and repeats the player's own result.
  EXPECT_FALSE(board->playerNames[5]->Enabled());
  // The player's row stands out by colour: its red is 0 and its green 1, while another player's
  // row keeps red at 1.
  EXPECT_EQ(board->playerNames[4]->color.g, 1);
  EXPECT_EQ(board->playerNames[4]->color.r, 0);
  EXPECT_EQ(board->playerNames[1]->color.r, 1);
  EXPECT_EQ(Label(board->playerNames[0]), "Ann- Round 3");
  EXPECT_EQ(Label(board->playerIndexs[0]), "#4");
  EXPECT_EQ(UILeaderboard::myRank, 4);

  // Listed by the server already: not added twice; row 0 still shows the request's own values.
  rows->push_back(New<RS::MShoreholdLeaderboard>("Ann", "VN", 6, 90));
  rows->push_back(New<RS::MShoreholdLeaderboard>("Ed", "US", 1, 10));
  rows->push_back(New<RS::MShoreholdLeaderboard>("Fa", "US", 1, 20));
  mode->SocketO_UpdateLeaderboard.Publish(request, rows);
  // Bo, Cy, Di, Ann, Ed and Fa make six; a second Ann taken from the request would make seven.
  EXPECT_EQ(UILeaderboard::players->size(), 6u);
  EXPECT_TRUE(board->playerNames[5]->Enabled());
  // The listed result counts for the ranking: round 6 falls between Cy's 7 and Di's 5. Slot 0
  // keeps round 3 and 02:05 from the request, not round 6 and 90 s.
  EXPECT_EQ(Label(board->playerNames[2]), "Ann- Round 6");
  EXPECT_EQ(Label(board->playerNames[0]), "Ann- Round 3");
  EXPECT_EQ(Label(board->playerScores[0]), "02:05");
}

// Flags as the package holds them, and the asset manager that finds them.
void PackagedFlags() {
  // A sprite is registered only where loading finds none, so more than one test can call this. The
  // sprites have no texture, as the tests compare names only.
  for (const char* region : {"VN", "US", "None"}) {
    const std::string path = std::string("Sprite/Flag/") + region;
    if (!Resources::LoadSprite(path))
      Resources::RegisterSprite(path, std::make_shared<Sprite>(path, nullptr, Rect(0, 0, 32, 20)));
  }
  Ref<GameObject> assets = GameObject::Create("Assets");
  assets->AddComponent<AssetsManager>();
  // Keeps the manager alive if a scene is loaded afterwards.
  EngineObject::DontDestroyOnLoad(assets);
}

// "(none)" stands for a missing image or sprite and cannot be mistaken for the flag named "None",
// whose sprite name is its full path.
std::string FlagOf(const Ref<Image>& image) { return image && image->sprite ? image->sprite->name : "(none)"; }

TEST_F(BoardsTest, EachRowShowsItsRegionsFlag) {
  StartModeBattle();
  Ref<UILeaderboard> board = Board();
  ASSERT_TRUE(board);
  auto request = AnnsRequest();
  auto rows = NewList<Ref<RS::MShoreholdLeaderboard>>({New<RS::MShoreholdLeaderboard>("Bo", "US", 5, 300)});
  // No asset manager: the flags stay empty.
  mode->SocketO_UpdateLeaderboard.Publish(request, rows);
  EXPECT_EQ(FlagOf(board->playerRegions[1]), "(none)");
  PackagedFlags();
  // Publishing again refills the rows, now with a manager that can find the sprites. Slot 2 is the
  // row added for Ann, with the region "VN" from her request.
  mode->SocketO_UpdateLeaderboard.Publish(request, rows);
  EXPECT_EQ(FlagOf(board->playerRegions[1]), "Sprite/Flag/US");
  EXPECT_EQ(FlagOf(board->playerRegions[2]), "Sprite/Flag/VN");
  EXPECT_EQ(FlagOf(board->playerRegions[0]), "Sprite/Flag/VN") << "the player's own row";
  // The battle board's rows too; an empty region shows the "None" flag.
  board->UpdateRank(Rows({Row(2, "", "Cy", 40, false, 0), Row(3, "US", "Di", 30, false, 0)}));
  EXPECT_EQ(FlagOf(board->playerRegions[1]), "Sprite/Flag/None");
  EXPECT_EQ(FlagOf(board->playerRegions[2]), "Sprite/Flag/US");
}

TEST_F(BoardsTest, TheDetailedLineScalesTheCashBonusByItsPositionsFactor) {
  // The fixture's config gets a factor for position 1 alone, set before the battle starts, so
  // position 2 can show the case without one.
  config->BattleConfig->PVPConfig = New<BM::PVPConfig>();
  config->BattleConfig->PVPConfig->BonusScaleFactor = NewMap<int32_t, float>();
  config->BattleConfig->PVPConfig->BonusScaleFactor->Set(1, 1.5f);
  StartModeBattle();
  PackagedFlags();
  Ref<GameObject> line = GameObject::Create("Line");
  Ref<UILeaderboardPlayer> detail = line->AddComponent<UILeaderboardPlayer>();
  // The object that SetActive switches; the last check of this test reads it back through the
  // line.
  detail->playerObjs = line;
  auto label = [&](const char* name) { return GameObject::Create(name, line->GetTransform())->AddComponent<Text>(); };
  // The list holds the addresses of the fields, so the loop can give each its own new label;
  // UpdateInfoMyRank writes to them further down.
  for (auto* t : {&detail->playerIndexs, &detail->playerNames, &detail->playerScores, &detail->playerKills,
                  &detail->playerDeaths, &detail->playerHeadShots, &detail->playerHeartShots, &detail->playerEyeShots,
                  &detail->weaponName, &detail->cashBonus, &detail->scaleFactor})
    *t = label("Label");
  detail->playerRegions = GameObject::Create("Flag", line->GetTransform())->AddComponent<Image>();
  // The last argument, 2000, is the cash bonus that the scale factor works on.
  auto row = New<Row>(1, "US", "Ann", 900, true, 0, "", 12, 3, 4, 2, 1, 1, 2000);
  detail->UpdateInfoMyRank(1, row);
  EXPECT_EQ(Label(detail->playerIndexs), "1");
  EXPECT_EQ(Label(detail->playerKills), "12");
  EXPECT_EQ(Label(detail->playerEyeShots), "1");
  EXPECT_EQ(Label(detail->playerScores), "900");
  EXPECT_EQ(FlagOf(detail->playerRegions), "Sprite/Flag/US");
  EXPECT_EQ(Label(detail->scaleFactor), "(x1.5)");
  // 2000 times 1.5 is 3000, written with a thousands separator. The unscaled bonus below is
  // written without one, as 2000.
  EXPECT_EQ(Label(detail->cashBonus), "3,000");
  // A position without a factor shows the bare bonus.
  detail->UpdateInfoMyRank(2, row);
  EXPECT_EQ(Label(detail->playerIndexs), "2");
  EXPECT_EQ(Label(detail->cashBonus), "2000");
  detail->SetActive(false);
  EXPECT_FALSE(line->ActiveSelf());
}

TEST_F(BoardsTest, TheEndOfMatchTitleFollowsTheScenesEvents) {
  StartModeBattle();
  Ref<GameObject> panel = GameObject::Create("UIMatchResult");
  Ref<UIMatchResult> result = panel->AddComponent<UIMatchResult>();
  result->youWinObj = GameObject::Create("YouWin", panel->GetTransform());
  result->tileTxt = GameObject::Create("Title", panel->GetTransform())->AddComponent<Text>();
  // A small controller with just the state names and triggers the panel uses, so the test can tell
  // from the current state which call took effect.
  auto controller = std::make_shared<AnimatorController>("MatchResult");
  controller->AddParameter("end", AnimatorControllerParameterType::Trigger);
  controller->AddParameter("lose", AnimatorControllerParameterType::Trigger);
  AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
  for (const char* state : {"idle", "anim_matchfinal", "ended", "lost"})
    base.AddState(state, std::make_shared<AnimationClip>(state, 1.0f));
  // Transitions from any state let a trigger work wherever the animator stands, so the calls below
  // need no fixed starting state.
  base.AddAnyStateTransition("ended").If("end");
  base.AddAnyStateTransition("lost").If("lose");
  result->anim = panel->AddComponent<Animator>();
  result->anim->SetRuntimeController(controller);
  // Reads the state anew at each call; a stored copy would go on showing the state at the time it
  // was taken.
  auto state = [&] { return result->anim->GetCurrentAnimatorStateInfo(0); };

  result->SetMatchEnd5s();
  EXPECT_FALSE(result->youWinObj->ActiveSelf());
  EXPECT_EQ(result->tileTxt->GetText(), UITextContent::MATCH_END_IN());
  // No frame has run since the call, so the state is entered directly and not through a trigger.
  // It starts 0.18 of the way into the clip.
  EXPECT_TRUE(state().IsName("anim_matchfinal"));
  EXPECT_NEAR(state().normalizedTime, 0.18f, 1e-4f);
  result->SetMatchEnd1s();
  // The end and lose titles go through triggers, which the animator acts on in the next frame,
  // hence a step before each check of the state.
  engine.Step();
  EXPECT_EQ(result->tileTxt->GetText(), UITextContent::MATCH_END_PVE());
  EXPECT_TRUE(state().IsName("ended"));
  result->SetMissionFaile();
  engine.Step();
  EXPECT_TRUE(result->youWinObj->ActiveSelf());
  EXPECT_TRUE(state().IsName("lost"));
  // A disabled controller is left alone; the title still changes.
  result->anim->SetEnabled(false);
  result->SetMatchEnd5s();
  // With the animator enabled, the same call moved it to "anim_matchfinal" at once; here it has to
  // stay where it was.
  EXPECT_TRUE(state().IsName("lost"));
  EXPECT_EQ(result->tileTxt->GetText(), UITextContent::MATCH_END_IN());
}

TEST_F(BoardsTest, EachRoundStartShowsItsBannerWithTheEffectCameraOnlyWhileItPlays) {
  StartModeBattle();
  Ref<UIMatch> banner = EngineObject::FindObjectOfType<UIMatch>();
  ASSERT_TRUE(banner);
  banner->roundTxt = banner->GetGameObject()->AddComponent<Text>();
  banner->roundCanvas = banner->GetGameObject()->AddComponent<CanvasGroup>();
  Ref<GameObject> fx = GameObject::Create("RoundFxCamera");
  banner->cameraRend = fx->AddComponent<Camera>();
  // The camera starts switched off, so each time the loop below sees it go on, a banner has done
  // it.
  fx->SetActive(false);
  Ref<GameObject> image = GameObject::Create("RoundFxImage");
  banner->rendImg = image->AddComponent<RawImage>();
  // The camera and the image have to be assigned before this call, which links the two through one
  // 1920 by 1080 render texture.
  banner->CreateRendRoundFx();
  ASSERT_TRUE(banner->rendText);
  EXPECT_EQ(banner->rendText->Width(), 1920);
  EXPECT_EQ(banner->rendText->Height(), 1080);
  ASSERT_TRUE(banner->rendImg->texture);
  EXPECT_EQ(banner->rendImg->texture->name, banner->rendText->Name());
  EXPECT_EQ(banner->rendImg->texture->width, 1920);

  std::vector<std::string> captions;
  std::vector<float> cameraOn;
  bool wasOn = false;
  size_t seen = 0;
  // Ends with the match, or after 200 s of frames if the match never ends, so a stuck battle fails
  // the checks below instead of hanging.
  for (int f = static_cast<int>(200 / kFrame); f > 0 && recorder->endGames.empty(); --f) {
    // The caption is read in the first pass that sees a new round, before another frame can change
    // it.
    if (recorder->newRounds.size() > seen) {
      seen = recorder->newRounds.size();
      captions.push_back(Label(banner->roundTxt));
    }
    bool on = fx->ActiveSelf();
    // Only the change from off to on is recorded, as the delay since the latest round start. A
    // camera left on between two rounds would give fewer than three entries.
    if (on && !wasOn) cameraOn.push_back(Time::TimeSinceStart() - recorder->newRounds.back().second);
    wasOn = on;
    // After the first two seconds, one live bot takes 10000 damage every 120 frames. That carries
    // the battle through its rounds without a player shooting; the break keeps it to a single bot
    // each time.
    if (Time::TimeSinceStart() > 2 && f % 120 == 0)
      for (const Ref<BotNetwork>& bot : LiveBots()) {
        bot->BotTakeDamage(true, 1, 10000, false);
        break;
      }
    engine.Step();
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"ROUND 1", "ROUND 2", "ROUND 3"}));
  ASSERT_EQ(cameraOn.size(), 3u);
  // The camera comes on half a second after the round starts, give or take 0.02 s for the frame it
  // falls in.
  for (float at : cameraOn) EXPECT_NEAR(at, 0.5f, 0.02f);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_EQ(banner->roundCanvas->Alpha(), 0);
  EXPECT_EQ(banner->RunningBanners(), 0);
  // Releasing has to clear both users of the texture, the image and the camera's target, or one
  // would still point at it.
  banner->ReleaseRenderTexture();
  EXPECT_FALSE(banner->rendImg->texture);
  EXPECT_FALSE(banner->cameraRend->TargetTexture());
}

TEST_F(BoardsTest, RankModeShowsOnlyTheStatusPictureAndTheTutorialNoBanner) {
  StartModeBattle();
  Ref<UIMatch> banner = EngineObject::FindObjectOfType<UIMatch>();
  ASSERT_TRUE(banner);
  banner->matchStatusImage = banner->GetGameObject()->AddComponent<Image>();
  // Three pictures, so that status 2, which rank mode shows, is a valid index.
  banner->matchStatusSprite = {New<UiSprite>(), New<UiSprite>(), New<UiSprite>()};
  player->ModeType = E::ModeType::RankShoreHoldSolo;
  banner->OnNewRound(0);
  EXPECT_EQ(banner->ShownStatus(), 2);
  EXPECT_EQ(banner->RunningBanners(), 0);
  player->ModeType = E::ModeType::Tutorial;
  banner->OnNewRound(0);
  EXPECT_EQ(banner->RunningBanners(), 0);
  player->ModeType = E::ModeType::ShoreHold;
  banner->OnNewRound(0);
  // The same call does start a banner in this mode, so the zeros above come from the mode and not
  // from a banner that could not run.
  EXPECT_EQ(banner->RunningBanners(), 1);
}

}  // namespace
}  // namespace battle_test
