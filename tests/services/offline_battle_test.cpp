// The offline battle result, battle chests, main-mode progress and claims, rank information and
// the profile operations, on the real offline database over a configuration built here, with the
// device clock fixed and the shared random source seeded. Every case checks the answer, the
// queued call and the saved files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>

#include <span>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/server/Nrbf.h"
#include "framework/MainLoopClock.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "services/api/C_ApiManager.h"
#include "services/offline/OfflineCall.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using CE::ModeType;
using services_test::DeviceClock;
using services_test::OfflineFixture;
namespace fs = std::filesystem;

// These cases call the database's static operations directly and then look in up to three places:
// the returned answer, the record decoded afresh from disk, and the queue of calls kept for the
// server. The base fixture writes a small configuration into the shared game config, and the
// expected numbers are worked out from it. Records are cached in static members, so a case edits
// the cached record and saves it whenever the file has to agree before the call. Time stands still
// unless a case advances it, which lets timestamps be compared for equality. Derived fixtures add
// battle chests or table parameters on top.
constexpr CE::RewardType kCurrency = CE::RewardType::Currency;
constexpr int32_t kGold = 1, kCash = 2;
constexpr int32_t kCampaignMap = 1, kRankMap = 50;

// With max left at 0 the expectations take the amount to be exactly min: a gold reward of 30 moves
// the account from 500 to 530. Ranges are not used in these tables, so payouts do not depend on a
// draw.
Ref<CM::RewardItem> Reward(CE::RewardType type, int32_t id, int32_t min, int32_t max = 0) {
  return New<CM::RewardItem>(type, id, min, max);
}
List<Ref<CM::RewardItem>> Rewards(std::initializer_list<Ref<CM::RewardItem>> items) {
  return NewList<Ref<CM::RewardItem>>(items);
}

// Builds a map whose Score serves as its identifier: requests name it through BetIndex, and
// progress and rank entries are keyed by it. The energy value is what one battle on the map takes
// from the stock.
Ref<CM::ModeShoreHoldConfig> Map(int32_t score, int32_t levels, int32_t energy) {
  auto map = New<CM::ModeShoreHoldConfig>();
  map->FightConfig = New<CM::FightConfig>();
  map->FightConfig->Score = score;
  map->FightConfig->FightLevels = NewList<Ref<CM::FightLevelConfig>>();
  for (int32_t i = 0; i < levels; ++i) {
    auto level = New<CM::FightLevelConfig>();
    // The amount grows with the index so that a balance tells which level was paid: index 0 gives
    // 10 cash, index 1 gives 20, index 2 gives 30.
    level->Rewards = Rewards({Reward(kCurrency, kCash, 10 * (i + 1))});
    map->FightConfig->FightLevels->push_back(level);
  }
  map->Energy = energy;
  return map;
}

// The two flags set one attribute each and leave the other at its default, which makes the kinds
// the ticket rule tells apart: 7 has neither, 8 has only the reward scale, 9 has both.
Ref<CM::Ticket> BattleTicket(int32_t id, bool reward, bool shorehold) {
  auto t = New<CM::Ticket>();
  t->Id = id;
  t->TicketAttribute = New<CM::TicketAttribute>();
  if (reward) t->TicketAttribute->SpecialRewardScale = 1.5f;
  if (shorehold) t->TicketAttribute->InfantryCall = 1;
  return t;
}

// The lifetime is in seconds here, whatever the field's name says: 3600 blocks a second countdown
// until the clock has moved 3600 seconds, and 600 holds the free chest back at 599. The single
// reward list sits under key 0, which is the Index an opening reports.
Ref<CM::BattleChestItem> ChestKind(int32_t id, float lifeSeconds, int32_t gold) {
  auto kind = New<CM::BattleChestItem>();
  kind->Id = id;
  kind->LifeTimeHour = lifeSeconds;
  kind->Rewards = NewMap<int32_t, List<Ref<CM::RewardItem>>>();
  kind->Rewards->Add(0, Rewards({Reward(kCurrency, kGold, gold)}));
  return kind;
}

// Copies a record's map into a sorted std::map, so comparisons do not depend on insertion order. A
// null map gives an empty result, which means that a missing map and an empty one compare equal.
template <class R>
std::map<int32_t, int32_t> Entries(const R& map) {
  std::map<int32_t, int32_t> out;
  if (map)
    for (const auto& e : *map) out[e.Key] = e.Value;
  return out;
}

// Common ground for the battle, claim and profile cases. The records and the config live in static
// state outside the object, so the helpers read and change that state and hold no copy of their
// own apart from the starting clock.
class OfflineBattleTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    // Kept so that TearDown can put the device clock back; without it, time moved by one case
    // would carry over into the next.
    start_ = DeviceClock::ticks.load();
    // Server time has to follow the device clock, since the operations may stamp or compare with
    // either. Advance repeats this step for the same reason.
    MainLoopClock::SetServerTime(DateTime::UtcNow());
    RandomStream::Shared().Seed(31);
    // The config is edited in place through this reference, so a case can later swap out one
    // table, such as the level-up list or the rank steps, and the operations see the change.
    Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
    // The 10 is the energy cap the cases rely on: a stock of 12 is first cut to 10, and a map
    // costing 2 then leaves 8.
    config->EnergyConfig = New<CM::EnergyConfig>(10, 300, 3, 50, 5, 2);
    config->BattleConfig = New<CM::BattleConfig>();
    auto pve = New<CM::PVEConfig>();
    config->BattleConfig->PVEConfig = pve;
    auto scale = New<CM::ScaleFactor>();
    // Each key is the value from which its factor applies, and the factor found multiplies the
    // whole value. The key 0 gives low scores and short battles a step to find; the failure case
    // removes exactly that entry for the score.
    scale->HeSoRankStep = NewMap<float, float>();
    scale->HeSoRankStep->Add(0.0f, 0.5f);
    scale->HeSoTimeStep = NewMap<float, float>();
    scale->HeSoTimeStep->Add(0.0f, 0.2f);
    scale->HeSoTimeStep->Add(1000.0f, 0.1f);
    pve->ShoreHoldScaleFactor = scale;
    pve->ShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({Map(kCampaignMap, 3, 2)});
    pve->RankShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({Map(kRankMap, 1, 3)});
    // Cash respawns cost 7 from level 1; gold respawns 9 each outside the main mode, and 10, 20,
    // 40 for the first three in it.
    pve->CashRespawn = NewMap<int32_t, int32_t>();
    pve->CashRespawn->Add(1, 7);
    pve->GoldRespawn = 9;
    pve->ShoreHoldReSpawnConfig = New<CM::RespawnConfig>();
    pve->ShoreHoldReSpawnConfig->GoldRespawn = NewMap<int32_t, int32_t>();
    for (auto [k, v] : {std::pair{0, 10}, {1, 20}, {2, 40}}) pve->ShoreHoldReSpawnConfig->GoldRespawn->Add(k, v);
    auto claims = New<CM::ShoreholdRewardConfig>();
    auto table = [](std::initializer_list<std::pair<const int32_t, List<Ref<CM::RewardItem>>>> rows) {
      auto m = NewMap<int32_t, List<Ref<CM::RewardItem>>>();
      for (const auto& [k, v] : rows) m->Add(k, v);
      return m;
    };
    // The online and offline tables hold different amounts so that a payout shows which one was
    // read: 40 gold means the offline star table and 400 the online one, just as 5 and 500 cash do
    // for downloads.
    claims->ClaimStar = table({{1, Rewards({Reward(kCurrency, kGold, 400)})}});
    claims->OfflineClaimStar = table({{1, Rewards({Reward(kCurrency, kGold, 40), Reward(kCurrency, kCash, 4)})}});
    // Both rows lead to refusals. Row 1 mixes gold with a chest, which checks that the gold is not
    // paid on its own, and row 2 has nothing to pay.
    claims->OfflineClaimBoss =
        table({{1, Rewards({Reward(kCurrency, kGold, 5), Reward(CE::RewardType::Chest, 3, 1)})}, {2, Rewards({})}});
    claims->OfflineClaimZDId = table({{1, Rewards({Reward(kCurrency, kCash, 6)})}});
    claims->OfflineClaimDownload = table({{1, Rewards({Reward(kCurrency, kCash, 5)})}});
    claims->ClaimDownload = table({{1, Rewards({Reward(kCurrency, kCash, 500)})}});
    pve->ShoreholdRewardConfig = claims;
    auto tutorial = New<CM::TutorialConfig>();
    tutorial->BattleRewards = Rewards({Reward(kCurrency, kGold, 30)});
    tutorial->ShoreHoldConfigs = NewList<Ref<CM::ModeShoreHoldConfig>>({Map(kCampaignMap, 3, 2)});
    tutorial->ModeType = 6;
    // Kind 6 is also a fast-open kind, so the tutorial's chest can be opened offline. Opening it
    // moves an account at an earlier step to step 9.
    tutorial->OpenChestId = 6;
    tutorial->OpenChestStepId = 9;
    config->BattleConfig->TutorialConfig = tutorial;
    // Level 2 needs 100 experience.
    config->LevelUpRewards =
        NewList<Ref<CM::LevelUpReward>>({New<CM::LevelUpReward>(2, 2, 100, Rewards({Reward(kCurrency, kGold, 1)}))});
    // Ticket 10, which one case puts in the backpack, is deliberately absent here, so that an
    // unconfigured ticket can be seen to stay untouched.
    config->Tickets = NewList<Ref<CM::Ticket>>(
        {BattleTicket(7, false, false), BattleTicket(8, true, false), BattleTicket(9, true, true)});
    // Chest routine 3, 4, then from position 1 again. Kind 3 counts down an hour; kind 5 is a
    // free chest with a ten-minute cooldown; kinds 5 and 6 open at once.
    auto chests = New<CM::BattleChestConfig>();
    chests->ChestInGameRoutine = NewMap<int32_t, int32_t>();
    chests->ChestInGameRoutine->Add(0, 3);
    chests->ChestInGameRoutine->Add(1, 4);
    chests->RecycleIndex = 1;
    // The gold differs per kind, so the amount received identifies the chest opened: 14 can only
    // be kind 6, and 13 only kind 5.
    chests->ChestItems = NewList<Ref<CM::BattleChestItem>>(
        {ChestKind(3, 3600, 11), ChestKind(4, 3600, 12), ChestKind(5, 600, 13), ChestKind(6, 3600, 14)});
    chests->FreeChest = NewList<int32_t>({5});
    chests->ShopChest = NewList<int32_t>();
    chests->FastOpenChest = NewList<int32_t>({5, 6});
    // Two different step sizes let the sum be checked: one reduction by ad and one by gold move a
    // start time back by 100 + 200 = 300 seconds.
    chests->AdReduceTime = 100;
    chests->GoldReduceTime = 200;
    chests->GoldPrice = 25;
    config->BattleChestConfig = chests;
    config->ConnectionConfig = New<CM::ConnectionConfig>();
    auto avatar = New<CM::AvatarItem>();
    avatar->Id = 40;
    avatar->Gold = 100;
    // The type decides which account field a purchase sets: 0 goes to AvatartId and 1 to BorderId.
    // Both kinds are recorded in the same list of owned items.
    avatar->Type = 0;
    auto border = New<CM::AvatarItem>();
    border->Id = 41;
    border->Gold = 50;
    border->Type = 1;
    config->ConnectionConfig->AvatarItems = NewList<Ref<CM::AvatarItem>>({avatar, border});
    config->CurrencyExchangeConfig = New<CM::CurrencyExchangeConfig>(
        NewList<Ref<CM::CurencyExchange>>({New<CM::CurencyExchange>(1, 200, 30, "pile", false, 0)}));
  }
  // The clock goes back before the base fixture tears down, in the reverse of the order in which
  // SetUp arranged them.
  void TearDown() override {
    DeviceClock::ticks = start_;
    OfflineFixture::TearDown();
  }

  // Undoes the outer layer of a saved record: the file is a serialized byte array, and the bytes
  // inside it are the protobuf message that Saved decodes.
  Bytes ReadRecordFile(const std::string& name) {
    std::vector<uint8_t> stream = ReadFile(name);
    return Nrbf::ReadByteArray(std::span<const uint8_t>(stream));
  }
  // Decodes the record from disk and bypasses the cache, so a change that was made in memory but
  // not written shows up as a difference. The caller has to pair the record type with the right
  // file; nothing here checks that.
  template <class R>
  Ref<R> Saved(const char* file) {
    return ConfigDataProtobufSerializer::Deserialize<Ref<R>>(ReadRecordFile(file));
  }
  Ref<CM::AccountInfo> SavedInfo() { return Saved<RS::GetAccountResponseData>(DB::kUserFile)->AccountInfo; }
  // Gives the cached account itself, so an assignment through it changes what the next operation
  // works on. The file keeps its old content until SaveAccount or a successful operation writes
  // it.
  Ref<CM::AccountInfo> Info() { return DB::NeedAccount()->AccountInfo; }
  // Writes the cached account as it stands (a state the test set up).
  void SaveAccount() { DB::SaveUserData(DB::NeedAccount(), false); }
  // Keeps queue order and repeats, so comparing with a list checks how many calls were queued as
  // well as the order in which the server would receive them.
  std::vector<std::string> QueuedPaths() {
    std::vector<std::string> paths;
    for (const auto& call : DB::CallQueue()) paths.push_back(call->apiName.Value());
    return paths;
  }
  // Moves the device clock and then copies it to the server time, so that the two do not drift
  // apart. A request built before the move keeps its old start and end times.
  static void Advance(double seconds) {
    DeviceClock::ticks += static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond);
    MainLoopClock::SetServerTime(DateTime::UtcNow());
  }
  static DateTime Now() { return DateTime::UtcNow(); }

  // A battle of `seconds` that just ended.
  static Ref<RQ::BattleResultRequestData> Battle(ModeType mode, int32_t bet, double seconds) {
    auto req = New<RQ::BattleResultRequestData>();
    req->ModeType = mode;
    req->BetIndex = bet;
    req->EndTimeUTC = Now();
    req->StartTimeUTC = Now().AddSeconds(-seconds);
    req->CurrentProgress = -1;
    req->IsLastManStanding = true;
    return req;
  }
  // The battle result queued last, decoded from its bytes.
  Ref<RQ::BattleResultRequestData> QueuedBattle() {
    ListVec<Ref<CM::LocalAPIData>> queue = DB::CallQueue();
    if (queue.empty() || !queue.back()->bytes) return nullptr;
    return ConfigDataProtobufSerializer::Deserialize<Ref<RQ::BattleResultRequestData>>(queue.back()->bytes);
  }
  // Replaces the whole ticket list and writes it, so that one scenario starts from the same
  // amounts whatever the scenario before it used up.
  void SetBackpack(std::vector<Ref<CM::TicketInfo>> tickets) {
    Ref<RS::GetBackpackItemsResponseData> backpack = DB::NeedBackpack();
    backpack->TicketInfos = New<ListVec<Ref<CM::TicketInfo>>>(tickets.begin(), tickets.end());
    DB::SaveBackpackData();
  }

  int64_t start_ = 0;
};

// ---- battle result

struct RankCase {
  const char* name;
  double seconds;
  int32_t score, rankPoint, storedPoints;
  int32_t points;  // the battle's points
  int32_t total;   // the account's rank points afterwards
};

class RankPointsTest : public OfflineBattleTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankPointsTest, RankModeScoresTheBattleAndItsLength) {
  const RankCase& c = GetParam();
  // Sets the starting points in the cache only. The operation saves the account together with the
  // new total, so no separate save is needed first.
  Info()->Rank = New<CM::Rank>(-1, -1, -1, c.storedPoints);
  auto req = Battle(ModeType::RankShoreHoldSolo, kRankMap, c.seconds);
  req->Score = c.score;
  req->RankPoint = c.rankPoint;
  req->Exp = 30;
  req->Cash = 8;
  // Farm cash is a separate field of the request and has to be added to the ordinary cash;
  // dropping either would give 28 or 22 and not 30.
  req->FarmCashEarnt = 2;
  auto answer = DB::LocalBattleResult(req);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(answer->IsLocal);
  ASSERT_TRUE(answer->Data);
  EXPECT_EQ(answer->Data->NewCash, 30);  // 20 + 8 + 2
  EXPECT_EQ(answer->Data->Energy, 7);    // 10 less the map's 3
  // The stock was full before the battle, so the refill clock starts from this moment and not from
  // an older time.
  EXPECT_EQ(answer->Data->LastTimeGetEnergy, Now());
  // The 30 experience stays below the 100 that level 2 needs, so there is no level-up to report.
  EXPECT_FALSE(answer->Data->LevelNtf);
  Ref<CM::AccountInfo> saved = SavedInfo();
  EXPECT_EQ(saved->Rank->RankPoint, c.total);
  EXPECT_EQ(saved->Exp, 30);
  EXPECT_EQ(saved->Cash, 30);
  auto rank = Saved<RS::GetShoreholdRankInfoResponseData>(DB::kRankInfoFile);
  ASSERT_EQ(rank->Data->size(), 1u);
  const auto& entry = *(*rank->Data)[0];
  EXPECT_EQ(entry.Score, kRankMap);
  // The entry keeps the battle's points as calculated, even when they are negative: in the last
  // table row it holds -498 while the account total is 0.
  EXPECT_EQ(entry.Point, c.points);
  EXPECT_EQ(entry.BestTimePlay, static_cast<int32_t>(c.seconds));
  EXPECT_EQ(entry.LastTimePlay, static_cast<int32_t>(c.seconds));
  EXPECT_EQ(Saved<RS::GetEnergyResponseData>(DB::kEnergyFile)->Amount, 7);
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>{"api/battle/reward/SendBattleResult/"});
  ASSERT_TRUE(QueuedBattle());
  EXPECT_EQ(QueuedBattle()->Score, c.score);
  EXPECT_TRUE(errors_.empty());
}

// The second row gives 0.5 x 10 + 0.1 x 1200 = 125: the later factor covers the whole length, not
// only the part past 1000 s, which would give 225. The third gives 0.2 x 10 - 500 = -498, and 100
// - 498 is then raised to 0.
INSTANTIATE_TEST_SUITE_P(Table, RankPointsTest,
                         ::testing::Values(
                             // 0.5 x 40 + 0.2 x 125 (the length truncated) + 3.
                             RankCase{"StepTimesScoreAndLength", 125.9, 40, 3, 100, 48, 148},
                             // Past 1000 s the time step is 0.1.
                             RankCase{"LaterTimeStep", 1200.0, 10, 0, 0, 125, 125},
                             // A loss larger than the stored points leaves 0, not a negative total.
                             RankCase{"NegativeTotalIsZero", 10.0, 0, -500, 100, -498, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineBattleTest, ASecondRankBattleAddsToItsEntryAndKeepsTheLongerBestTime) {
  // The longer battle comes first on purpose: if the best time were simply overwritten, the second
  // battle would leave 100 there.
  for (double seconds : {200.0, 100.0}) {
    auto req = Battle(ModeType::RankShoreHoldSolo, kRankMap, seconds);
    req->Score = 10;
    DB::LocalBattleResult(req);
  }
  auto rank = Saved<RS::GetShoreholdRankInfoResponseData>(DB::kRankInfoFile);
  ASSERT_EQ(rank->Data->size(), 1u);
  // The score gives 0.5 x 10 = 5 both times, and the lengths give 0.2 x 200 = 40 and 0.2 x 100 =
  // 20. The sum of 70 is also what the account gains on its starting 1000.
  EXPECT_EQ((*rank->Data)[0]->Point, (5 + 40) + (5 + 20));
  EXPECT_EQ((*rank->Data)[0]->BestTimePlay, 200);
  EXPECT_EQ((*rank->Data)[0]->LastTimePlay, 100);
  EXPECT_EQ(SavedInfo()->Rank->RankPoint, 1000 + 70);
  EXPECT_EQ(DB::CallQueue().size(), 2u);
}

TEST_F(OfflineBattleTest, TheFirstTutorialBattleGrantsItsRewardsAndNotTheBattlesEarnings) {
  auto req = Battle(ModeType::Tutorial, kCampaignMap, 60);
  req->Exp = 500;
  req->Cash = 70;
  // These respawns would cost gold in an ordinary battle. The expected 530 is the 500 held plus
  // the tutorial's 30, so neither earnings nor respawn costs are applied here.
  req->GoldRepawn = 2;
  auto answer = DB::LocalBattleResult(req);
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The cached and the saved account are checked alike, which catches a change that reached only
  // one of them.
  for (const Ref<CM::AccountInfo>& info : {Info(), SavedInfo()}) {
    EXPECT_EQ(info->TutStep, 1);
    EXPECT_EQ(info->Gold, 530);
    EXPECT_EQ(info->Cash, 20);
    EXPECT_EQ(info->Exp, 0);
    EXPECT_EQ(Entries(info->Progress), (std::map<int32_t, int32_t>{{kCampaignMap, 1}}));
  }
  // The stage it passed carries the tutorial's three stars, with all three marks.
  auto process = Saved<RS::GetShoreholdProcessResponseData>(DB::kProcessFile);
  // A stage key is the map times ten plus the level, so level 1 of map 1 is stage 11. Progress, by
  // contrast, is keyed by the map alone.
  const int32_t stage = kCampaignMap * 10 + 1;
  EXPECT_EQ(Entries(process->Star), (std::map<int32_t, int32_t>{{stage, 3}}));
  ASSERT_TRUE(process->StarPos && process->StarPos->Find(stage));
  EXPECT_EQ(*process->StarPos->Get(stage), (std::vector<int32_t>{0, 1, 2}));
  // The tutorial plays a campaign map: its energy is taken.
  EXPECT_EQ(answer->Data->Energy, 8);
  EXPECT_EQ(Saved<RS::GetEnergyResponseData>(DB::kEnergyFile)->Amount, 8);
  // The queued request still reports the 500 experience that the local account did not receive.
  EXPECT_EQ(QueuedBattle()->Exp, 500);
}

TEST_F(OfflineBattleTest, ALostTutorialPassesNoStageAndGivesNoStars) {
  auto req = Battle(ModeType::Tutorial, kCampaignMap, 60);
  // The win flag alone separates this case from the one before, so it is what decides whether the
  // stage and its stars are recorded.
  req->IsLastManStanding = false;
  DB::LocalBattleResult(req);
  EXPECT_EQ(Entries(SavedInfo()->Progress), (std::map<int32_t, int32_t>{}));
  EXPECT_TRUE(Entries(DB::NeedProcess()->Star).empty());
}

TEST_F(OfflineBattleTest, LaterTutorialBattlesPayTheirStepRewards) {
  Info()->TutStep = 3;
  auto req = Battle(ModeType::Tutorial, kCampaignMap, 60);
  // The level index picks the reward list, so the 20 cash held becomes 40. The same request is
  // sent again below from another step, which shows that the tutorial step, not the request,
  // decides whether anything is granted.
  req->CurrentProgress = 1;  // level 1 pays 20 cash
  DB::LocalBattleResult(req);
  EXPECT_EQ(SavedInfo()->TutStep, 4);
  EXPECT_EQ(SavedInfo()->Cash, 40);
  Info()->TutStep = 1;  // the step between: nothing granted, the step stays
  DB::LocalBattleResult(req);
  EXPECT_EQ(SavedInfo()->TutStep, 1);
  EXPECT_EQ(SavedInfo()->Cash, 40);
}

TEST_F(OfflineBattleTest, CampaignWinsClearOneLevelEachAndThenOpenTheNextMap) {
  // The map just played has to be the furthest open one for clearing its last level to open the
  // next. The map has three levels, so the fourth win leaves progress at 3.
  Info()->ShoreHoldScore = kCampaignMap;
  std::vector<int32_t> progress;
  for (int i = 0; i < 4; ++i) {
    DB::LocalBattleResult(Battle(ModeType::ShoreHold, kCampaignMap, 60));
    progress.push_back(SavedInfo()->Progress->Get(kCampaignMap));
  }
  EXPECT_EQ(progress, (std::vector<int32_t>{1, 2, 3, 3}));
  EXPECT_EQ(SavedInfo()->ShoreHoldScore, kCampaignMap + 1);
  // A loss changes no progress; a replay of an earlier level adds nothing either.
  SavedInfo();
  // Puts the cached progress back to 2, so that a wrong increase by the loss or by the replay of
  // level 1 would be visible in the final value.
  Info()->Progress->Set(kCampaignMap, 2);
  auto lost = Battle(ModeType::ShoreHold, kCampaignMap, 60);
  lost->IsLastManStanding = false;
  DB::LocalBattleResult(lost);
  auto replay = Battle(ModeType::ShoreHold, kCampaignMap, 60);
  replay->CurrentProgress = 1;
  DB::LocalBattleResult(replay);
  EXPECT_EQ(SavedInfo()->Progress->Get(kCampaignMap), 2);
  // Four wins, one loss and one replay: a battle that changes no progress is still queued for the
  // server.
  EXPECT_EQ(DB::CallQueue().size(), 6u);
}

// A won weapon trial and a won boss are marked on the saved account, each once and in order; a
// lost one is not.
TEST_F(OfflineBattleTest, AWonTrialAndAWonBossAreMarkedOnTheSavedAccount) {
  // Pairs each mode with the account list it marks, as a pointer to member, so one loop can check
  // both. BetIndex carries the stage number in these modes.
  const std::pair<ModeType, List<int32_t> CM::AccountInfo::*> modes[] = {
      {ModeType::WeaponShoreHold, &CM::AccountInfo::WeaponZDScores},
      {ModeType::BossShoreHold, &CM::AccountInfo::BossZDScores}};
  for (const auto& [mode, marks] : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto lost = Battle(mode, 2, 60);
    lost->IsLastManStanding = false;
    DB::LocalBattleResult(lost);
    Ref<CM::AccountInfo> saved = SavedInfo();
    EXPECT_TRUE(!((*saved).*marks) || ((*saved).*marks)->empty());
    // Played out of order and with a repeat, so the expected {0, 2} shows both the sorting and the
    // absence of duplicates. Stage 0 also shows that zero counts as a real stage.
    for (int32_t stage : {2, 0, 2}) DB::LocalBattleResult(Battle(mode, stage, 60));
    saved = SavedInfo();
    ASSERT_TRUE((*saved).*marks);
    EXPECT_EQ(std::vector<int32_t>(((*saved).*marks)->begin(), ((*saved).*marks)->end()), (std::vector<int32_t>{0, 2}));
  }
}

TEST_F(OfflineBattleTest, RespawnCostsAreTakenAndMoneyNeverGoesNegative) {
  auto req = Battle(ModeType::ShoreHold, kCampaignMap, 60);
  req->Cash = 5;
  req->FarmCashEarnt = 3;
  req->CashRepawn = 2;  // 2 x 7
  req->GoldRepawn = 3;  // 10 + 20 + 40
  auto answer = DB::LocalBattleResult(req);
  EXPECT_EQ(answer->Data->NewCash, 20 + 5 + 3 - 14);
  EXPECT_EQ(answer->Data->NewGold, 500 - 70);
  // Outside the main mode a gold respawn costs the flat price.
  auto other = Battle(ModeType::DeathMatchPVE, 0, 60);
  other->GoldRepawn = 2;
  // Five respawns cost 5 x 7 = 35 against the 14 cash left by the first battle. The balance would
  // be -21 and is held at 0, while the battle itself is still accepted.
  other->CashRepawn = 5;
  answer = DB::LocalBattleResult(other);
  EXPECT_EQ(answer->Data->NewGold, 430 - 18);
  EXPECT_EQ(answer->Data->NewCash, 0);
  EXPECT_EQ(SavedInfo()->Cash, 0);
  EXPECT_EQ(SavedInfo()->Gold, 412);
}

TEST_F(OfflineBattleTest, EnergyAboveTheCapIsCappedBeforeTheMapsCost) {
  Ref<RS::GetEnergyResponseData> energy = DB::NeedEnergy();
  energy->Amount = 12;
  // An old refill time makes the later check meaningful: when the battle takes the stock below the
  // cap the time becomes now, and the 100 seconds already gone do not count.
  energy->LastTimeGetEnergy = Now().AddSeconds(-100);
  auto answer = DB::LocalBattleResult(Battle(ModeType::ShoreHold, kCampaignMap, 60));
  EXPECT_EQ(answer->Data->Energy, 8);
  auto saved = Saved<RS::GetEnergyResponseData>(DB::kEnergyFile);
  EXPECT_EQ(saved->Amount, 8);
  EXPECT_EQ(saved->LastTimeGetEnergy, Now());
  // Below the cap the refill clock keeps running.
  DateTime last = saved->LastTimeGetEnergy;
  // Enough time passes to make a restarted refill clock visible, but nothing is refilled yet: 8
  // less the map's 2 is 6.
  Advance(30);
  DB::LocalBattleResult(Battle(ModeType::ShoreHold, kCampaignMap, 60));
  saved = Saved<RS::GetEnergyResponseData>(DB::kEnergyFile);
  EXPECT_EQ(saved->Amount, 6);
  EXPECT_EQ(saved->LastTimeGetEnergy, last);
  // A full stock and a battle that costs nothing: the amount stays, so the file is not written.
  energy->Amount = 10;
  DB::SaveEnergyData(energy, false);
  std::vector<uint8_t> full = ReadFile(DB::kEnergyFile);
  // Moving the clock first means that a rewritten refill time would change the bytes, so equal
  // files show that no new state was stored.
  Advance(30);
  EXPECT_EQ(DB::LocalBattleResult(Battle(ModeType::DeathMatchPVE, 0, 60))->Data->Energy, 10);
  EXPECT_EQ(ReadFile(DB::kEnergyFile), full);
}

TEST_F(OfflineBattleTest, AResultNeedsNoLevelUpTableAndMakesNoBackpack) {
  // With no table there is nothing to look a level up in. The experience must still be added in
  // full and the battle must still succeed.
  ConfigDataHelper::GetGameConfig()->LevelUpRewards = nullptr;
  auto req = Battle(ModeType::ShoreHold, kCampaignMap, 60);
  req->Exp = 500;
  auto answer = DB::LocalBattleResult(req);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_FALSE(answer->Data->LevelNtf);
  EXPECT_EQ(SavedInfo()->Exp, 500);
  // No backpack was read, so the tickets step has nothing to use and writes none.
  EXPECT_FALSE(fs::exists(File(DB::kBackpackFile)));
}

TEST_F(OfflineBattleTest, TicketsUsedLoseOne) {
  // Builds new ticket objects on each call, since using a ticket lowers its amount in place and
  // the next scenario needs the starting amounts again.
  auto tickets = [] {
    return std::vector<Ref<CM::TicketInfo>>{
        New<CM::TicketInfo>(7, 2, CE::TicketState::Equipped), New<CM::TicketInfo>(8, 1, CE::TicketState::Equipped),
        New<CM::TicketInfo>(9, 1, CE::TicketState::None), New<CM::TicketInfo>(10, 1, CE::TicketState::Equipped)};
  };
  auto amounts = [&] {
    std::vector<int32_t> out;
    auto saved = Saved<RS::GetBackpackItemsResponseData>(DB::kBackpackFile);
    for (const auto& t : *saved->TicketInfos) out.push_back(t->Amount);
    return out;
  };
  // Without a list: every held ticket that is not a reward ticket, or is a main-mode one, and is
  // configured (10 is not).
  SetBackpack(tickets());
  DB::LocalBattleResult(Battle(ModeType::ShoreHold, kCampaignMap, 60));
  // Ticket 7 is no reward ticket and drops to 1; 8 is only a reward ticket and stays; 9 is also a
  // main-mode ticket and drops to 0 though it is not equipped; 10 is unconfigured and stays. A
  // used-up ticket remains in the list with amount 0.
  EXPECT_EQ(amounts(), (std::vector<int32_t>{1, 1, 0, 1}));
  // With a list: the listed tickets that are equipped.
  SetBackpack(tickets());
  auto req = Battle(ModeType::RankShoreHoldSolo, kRankMap, 60);
  req->Tickets = NewList<int32_t>({8, 9});
  DB::LocalBattleResult(req);
  // Ticket 8 is listed and equipped, so it drops to 0. Ticket 9 is listed but not equipped, and 7
  // is equipped but not listed, so both keep their amounts. The list therefore overrides the
  // reward-ticket rule for 8.
  EXPECT_EQ(amounts(), (std::vector<int32_t>{2, 0, 1, 1}));
  // Modes outside the main mode use none.
  SetBackpack(tickets());
  DB::LocalBattleResult(Battle(ModeType::DeathMatchPVE, 0, 60));
  EXPECT_EQ(amounts(), (std::vector<int32_t>{2, 1, 1, 1}));
}

struct MaterialCase {
  const char* name;
  std::vector<int32_t> materials;
  std::map<int32_t, int32_t> held;  // material id to amount afterwards
  bool logged;
};

class BattleMaterialsTest : public OfflineBattleTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(BattleMaterialsTest, EntriesZeroToThreeAreMaterialsOneToFour) {
  const MaterialCase& c = GetParam();
  Ref<RS::GetBackpackItemsResponseData> backpack = DB::NeedBackpack();
  // Material 4 is held already with amount 1, so a gain for it has to be added to the existing
  // entry, while the other kinds need a new one.
  backpack->MaterialInfos = NewList<Ref<CM::MaterialInfo>>({New<CM::MaterialInfo>(4, 1)});
  DB::SaveBackpackData();
  auto req = Battle(ModeType::DeathMatchPVE, 0, 60);
  req->Materials = New<ArrayOf<int32_t>>(c.materials);
  EXPECT_EQ(DB::LocalBattleResult(req)->ReturnCode, ReturnCode::OK);
  std::map<int32_t, int32_t> held;
  auto saved = Saved<RS::GetBackpackItemsResponseData>(DB::kBackpackFile);
  for (const auto& m : *saved->MaterialInfos) held[m->Id] = m->Amount;
  EXPECT_EQ(held, c.held);
  EXPECT_EQ(Logged("SendBattleResult_Handlematerial_error"), c.logged);
  EXPECT_EQ(DB::CallQueue().size(), 1u);
}

// In the first row index 1 adds 5 of material 2, index 3 lifts material 4 from 1 to 3, and the
// zeros create no entries. In the short row even the two entries present are dropped; the fault is
// logged, yet the battle succeeds and is queued.
INSTANTIATE_TEST_SUITE_P(Table, BattleMaterialsTest,
                         ::testing::Values(MaterialCase{"SecondAndFourth", {0, 5, 0, 2}, {{4, 3}, {2, 5}}, false},
                                           MaterialCase{
                                               "AllFour", {1, 2, 3, 4}, {{4, 5}, {1, 1}, {2, 2}, {3, 3}}, false},
                                           MaterialCase{"TooShort", {1, 2}, {{4, 1}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineBattleTest, AWonChestGoesIntoTheFirstEmptySlot) {
  Ref<RS::GetBattleChestResponseData> chests = DB::NeedBattleChest();
  chests->Slot1 = New<CM::BattleChestInfo>(4, 1, Now(), true);
  chests->Slot2 = nullptr;  // a missing slot is an empty one
  DB::SaveBattleChestData(chests);
  auto req = Battle(ModeType::ShoreHold, kCampaignMap, 60);
  req->ReceiveBattleChest = true;
  DB::LocalBattleResult(req);
  auto saved = Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile);
  EXPECT_EQ(saved->Slot1->Id, 4);
  EXPECT_EQ(saved->Slot2->Id, 3);
  EXPECT_EQ(saved->Slot2->Amount, 1);
  EXPECT_FALSE(saved->Slot2->IsOpen);
  EXPECT_EQ(saved->Slot2->GetTime, Now());
  // An amount of 0 is what makes a slot count as empty, which is why the next win can go here.
  EXPECT_EQ(saved->Slot3->Amount, 0);
  EXPECT_EQ(saved->RewardIndex, 1);
  // Then chest 4; past the routine's end it starts again at the recycle position.
  DB::LocalBattleResult(req);
  DB::LocalBattleResult(req);
  saved = Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile);
  EXPECT_EQ(saved->Slot3->Id, 4);
  EXPECT_EQ(saved->Slot4->Id, 4);
  EXPECT_EQ(saved->RewardIndex, 1);
  // All four slots full: no chest and nothing written, but the routine moves on in memory.
  std::vector<uint8_t> before = ReadFile(DB::kBattleChestFile);
  DB::LocalBattleResult(req);
  EXPECT_EQ(ReadFile(DB::kBattleChestFile), before);
  // Read from the cached record because the file deliberately still holds the older index.
  EXPECT_EQ(DB::GetBattleChestResponseData->RewardIndex, 2);
}

TEST_F(OfflineBattleTest, BattlesWonWithEveryChestSlotFullStillMoveTheRoutineOn) {
  Ref<RS::GetBattleChestResponseData> chests = DB::NeedBattleChest();
  chests->Slot1 = New<CM::BattleChestInfo>(4, 1, Now(), false);
  chests->Slot2 = New<CM::BattleChestInfo>(4, 1, Now(), false);
  chests->Slot3 = New<CM::BattleChestInfo>(4, 1, Now(), false);
  chests->Slot4 = New<CM::BattleChestInfo>(4, 1, Now(), false);
  // Starts the routine at its first position, so the two wins with full slots move the index from
  // 0 to 1 and then to 2, past the last entry.
  chests->RewardIndex = 0;
  DB::SaveBattleChestData(chests);
  auto req = Battle(ModeType::ShoreHold, kCampaignMap, 60);
  req->ReceiveBattleChest = true;
  // Two wins pass chests 3 and 4 of the routine by, as the server does.
  DB::LocalBattleResult(req);
  DB::LocalBattleResult(req);
  // Frees one slot in the cached record so that the third win has somewhere to put its chest.
  DB::GetBattleChestResponseData->Slot2->Amount = 0;
  DB::LocalBattleResult(req);
  // The third is past the routine's end: it starts again at the recycle position (chest 4).
  auto saved = Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile);
  EXPECT_EQ(saved->Slot2->Id, 4);
  EXPECT_EQ(saved->Slot2->Amount, 1);
  EXPECT_EQ(saved->RewardIndex, 1);
}

TEST_F(OfflineBattleTest, AFailedResultChangesNothingButStillReachesTheServer) {
  // A rank table without the entry the lookup needs fails the whole result.
  ConfigDataHelper::GetGameConfig()->BattleConfig->PVEConfig->ShoreHoldScaleFactor->HeSoRankStep =
      NewMap<float, float>();
  // The battle below sets no score, and the lowest step now begins at 5, so there is no factor to
  // find and the calculation fails partway through the result.
  ConfigDataHelper::GetGameConfig()->BattleConfig->PVEConfig->ShoreHoldScaleFactor->HeSoRankStep->Add(5.0f, 1.0f);
  SaveAccount();
  // Holds on to the record object so that its identity can be compared later: references taken
  // before the failure must still point at the account in use after the rollback.
  Ref<RS::GetAccountResponseData> record = DB::GetAccountResponseData;
  std::vector<uint8_t> account = ReadFile(DB::kUserFile);
  auto req = Battle(ModeType::RankShoreHoldSolo, 0, 60);
  req->Exp = 40;
  req->Cash = 9;
  req->RankPoint = 7;
  auto answer = DB::LocalBattleResult(req);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_FALSE(answer->Data);
  EXPECT_TRUE(Logged("LocalBattleResult_error"));
  EXPECT_EQ(record.Get(), DB::GetAccountResponseData.Get());  // restored in place
  Ref<CM::AccountInfo> info = Info();
  EXPECT_EQ(info->Exp, 0);
  EXPECT_EQ(info->Cash, 20);
  EXPECT_EQ(info->Rank->RankPoint, 1000);
  EXPECT_EQ(ReadFile(DB::kUserFile), account);
  EXPECT_FALSE(fs::exists(File(DB::kRankInfoFile)));
  ASSERT_TRUE(QueuedBattle());
  // The queued request keeps its earnings although the local account was rolled back, so the
  // server can still judge the battle.
  EXPECT_EQ(QueuedBattle()->Exp, 40);
}

// ---- battle chests

class BattleChestTest : public OfflineBattleTest {
 protected:
  // The request types 1 to 4 name the slots and 5 the free chest. Slots 1 and 2 hold waiting
  // chests of kind 3, slot 3 is empty, slot 4 holds a fast-open chest, and the free chest's
  // cooldown begins now.
  void SetUp() override {
    OfflineBattleTest::SetUp();
    chests_ = DB::NeedBattleChest();
    chests_->Slot1 = New<CM::BattleChestInfo>(3, 1, Now(), false);
    chests_->Slot2 = New<CM::BattleChestInfo>(3, 1, Now(), false);
    chests_->Slot3 = New<CM::BattleChestInfo>(0, 0, Now(), false);
    chests_->Slot4 = New<CM::BattleChestInfo>(6, 1, Now(), false);
    chests_->Free1 = New<CM::BattleChestInfo>(5, 0, Now(), true);
    DB::SaveBattleChestData(chests_);
    // Taken again from the static member after saving, so that later edits through chests_ reach
    // the record the operations read.
    chests_ = DB::GetBattleChestResponseData;
    // Makes sure an account exists before it is written, so that the account file is there for
    // Snapshot to read and later refusals can be compared with it.
    Info();
    SaveAccount();
  }
  // A refusal: its code and message, no change on disk, nothing queued.
  template <class A>
  void ExpectRefused(const A& answer, ReturnCode code, const char* message) {
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ReturnCode, code);
    EXPECT_TRUE(answer->IsLocal);
    // A null message leaves the text unchecked, for refusals where only the code matters.
    if (message) {
      EXPECT_EQ(answer->Message, message);
    }
    // Compares with the bytes taken by the last Snapshot, so that must run after the final setup
    // save. The empty-queue check below limits this helper to refusals before the first accepted
    // operation.
    EXPECT_EQ(ReadFile(DB::kBattleChestFile), chestFile_);
    EXPECT_EQ(ReadFile(DB::kUserFile), accountFile_);
    EXPECT_TRUE(DB::CallQueue().empty());
  }
  void Snapshot() {
    chestFile_ = ReadFile(DB::kBattleChestFile);
    accountFile_ = ReadFile(DB::kUserFile);
  }
  // The first argument is the chest kind and the second the slot number. They are independent, so
  // a case can ask for a known kind in an empty slot or for an unknown kind in a filled one.
  auto Start(int32_t id, int32_t type) {
    return DB::StartCooldownBattleChest(New<RQ::StartCountdownBattleChestRequestData>(id, type));
  }
  Ref<RS::GetBattleChestResponseData> chests_;
  std::vector<uint8_t> chestFile_, accountFile_;
};

TEST_F(BattleChestTest, CountdownStartsOnlyOnAFilledSlotWhileNoOtherCounts) {
  Snapshot();
  ExpectRefused(Start(3, 3), ReturnCode::CannotGetReward, "No chest to open!");
  ExpectRefused(Start(99, 1), ReturnCode::InternalServerError, nullptr);  // unknown kind
  ExpectRefused(Start(5, 5), ReturnCode::InternalServerError, nullptr);   // not a slot
  auto answer = Start(3, 1);
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->Gettime, Now());
  auto saved = Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile);
  EXPECT_TRUE(saved->Slot1->IsOpen);
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>{"api/chest/StartCountdownBattleChest/"});
  DB::SendLocalData();  // nothing delivers without a sender: keep the queue as it is
  // From here on the queue is not empty, so ExpectRefused no longer fits; the file bytes and the
  // queue length are recorded and compared by hand.
  chestFile_ = ReadFile(DB::kBattleChestFile);
  auto queued = DB::CallQueue().size();
  EXPECT_EQ(Start(3, 1)->ReturnCode, ReturnCode::AlreadyCountdown);
  EXPECT_EQ(Start(3, 1)->Message, "The countdown has already");
  answer = Start(3, 2);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OtherInCountdown);
  EXPECT_EQ(answer->Message, "Other items in the countdown");
  EXPECT_EQ(DB::CallQueue().size(), queued);
  EXPECT_EQ(ReadFile(DB::kBattleChestFile), chestFile_);
  // Once slot 1's hour has passed, slot 2 may start.
  Advance(3600);
  EXPECT_EQ(Start(3, 2)->ReturnCode, ReturnCode::OK);
}

TEST_F(BattleChestTest, ReducingACountdownByAdIsFreeAndByGoldCostsItsPrice) {
  // On a slot, IsOpen means that its countdown is running, not that the chest has been opened.
  // Slot 2 keeps it false and serves as the refusal below.
  chests_->Slot1->IsOpen = true;
  DB::SaveBattleChestData(chests_);
  Snapshot();
  auto reduce = [](bool ad, int32_t type) {
    return DB::ReduceTimeBattleChest(New<RQ::ReduceTimeBattleChestRequestData>(3, ad, type, true));
  };
  ExpectRefused(reduce(true, 2), ReturnCode::NoCountdown, "No countdown yet!");
  ExpectRefused(reduce(true, 3), ReturnCode::CannotGetReward, "No chest to open!");
  // One short of the price of 25. It is set only in the cache, after the snapshot, so the
  // unchanged account file also shows that the refusal saved nothing.
  Info()->Gold = 24;
  ExpectRefused(reduce(false, 1), ReturnCode::NotEnoughGold, nullptr);
  EXPECT_EQ(Info()->Gold, 24);

  auto answer = reduce(true, 1);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->Gettime, Now().AddSeconds(-100));
  EXPECT_EQ(Info()->Gold, 24);
  Info()->Gold = 100;
  answer = reduce(false, 1);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The clock has not moved, so this is the ad's 100 seconds plus the 200 bought with gold, both
  // taken off the same start time.
  EXPECT_EQ(answer->Data->Gettime, Now().AddSeconds(-300));
  EXPECT_EQ(Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile)->Slot1->GetTime, Now().AddSeconds(-300));
  EXPECT_EQ(SavedInfo()->Gold, 75);
  ListVec<Ref<CM::LocalAPIData>> queue = DB::CallQueue();
  ASSERT_EQ(queue.size(), 2u);
  for (const auto& call : queue) {
    EXPECT_EQ(call->apiName, "api/chest/ReduceTimeBattleChest/");
    auto req = call->reqData.As<Ref<RQ::ReduceTimeBattleChestRequestData>>();
    ASSERT_TRUE(req);
    // The request was made with the flag set to true, so the queued copy must have had it cleared.
    // Unlike the battle result, this call is read from its stored request object and not from
    // bytes.
    EXPECT_FALSE(req->IsOpen);
  }
}

TEST_F(BattleChestTest, OnlyFastOpenChestsOpenAndFreeOnesWaitForTheirCooldown) {
  Snapshot();
  auto open = [](int32_t id, int32_t type) {
    auto req = New<RQ::OpenBattleChestRequestData>(id, type);
    req->NoUpdateStep = true;
    return DB::OpenBattleChest(req);
  };
  ExpectRefused(open(3, 1), ReturnCode::OfflineMode, nullptr);
  ExpectRefused(open(6, 3), ReturnCode::CannotGetReward, "No chest to open!");
  // One second short of kind 5's cooldown of 600, which tests the boundary from below. The single
  // second added later completes it.
  Advance(599);
  ExpectRefused(open(5, 5), ReturnCode::AdNotReady, "Ad ID is in cooldown, please wait!");

  auto answer = open(6, 4);  // a slot chest of a fast-open kind, countdown never started
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(*answer->Data->QuantityReward, std::vector<int32_t>{14});
  EXPECT_EQ(answer->Data->Index, 0) << "the fixed list drawn";
  ASSERT_TRUE(answer->Data->Accessories);
  EXPECT_TRUE(answer->Data->Accessories->empty()) << "no accessory table";
  EXPECT_EQ(answer->Data->GoldSpend, 0);
  EXPECT_EQ(Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile)->Slot4->Amount, 0);
  // Kind 6 pays 14 gold on top of the starting 500; the free chest later adds 13 and brings it to
  // 527.
  EXPECT_EQ(SavedInfo()->Gold, 514);

  Advance(1);
  answer = open(5, 5);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  auto saved = Saved<RS::GetBattleChestResponseData>(DB::kBattleChestFile);
  // The free chest has amount 0 throughout, so it is held back by this time and not by an amount.
  // Resetting it is what makes the immediate second opening fail.
  EXPECT_EQ(saved->Free1->GetTime, Now());  // the cooldown starts again
  EXPECT_EQ(SavedInfo()->Gold, 527);
  EXPECT_EQ(QueuedPaths(), (std::vector<std::string>{"api/chest/OpenBattleChest/", "api/chest/OpenBattleChest/"}));
  EXPECT_EQ(open(5, 5)->ReturnCode, ReturnCode::AdNotReady);
}

TEST_F(BattleChestTest, OpeningTheTutorialsChestAdvancesTheTutorial) {
  auto open = [](bool noUpdateStep) {
    auto req = New<RQ::OpenBattleChestRequestData>(6, 4);
    req->NoUpdateStep = noUpdateStep;
    return DB::OpenBattleChest(req);
  };
  EXPECT_EQ(open(true)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(SavedInfo()->TutStep, 0);  // the data manager's openings leave the step alone
  // The opening before this emptied the slot, so it has to be filled again or the next call would
  // be refused for want of a chest.
  DB::GetBattleChestResponseData->Slot4->Amount = 1;
  EXPECT_EQ(open(false)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(SavedInfo()->TutStep, 9);
  Info()->TutStep = 12;  // never moved back
  DB::GetBattleChestResponseData->Slot4->Amount = 1;
  open(false);
  EXPECT_EQ(SavedInfo()->TutStep, 12);
}

TEST_F(BattleChestTest, TheChestReadIsACopyAndBuyingNeedsTheServer) {
  auto answer = DB::GetBattleChest();
  ASSERT_TRUE(answer && answer->Data);
  // Changes the answer and then looks at the cached record, which must still hold 1. Rank
  // information behaves differently: there the answer is the cached record itself.
  answer->Data->Slot1->Amount = 40;
  EXPECT_EQ(DB::GetBattleChestResponseData->Slot1->Amount, 1);
  auto buy = DB::BuyBattleChest(New<RQ::BuyBattleChestRequestData>(5, false, 9));
  EXPECT_EQ(buy->ReturnCode, ReturnCode::OfflineMode);
  EXPECT_TRUE(DB::CallQueue().empty());
}

// ---- main-mode progress and claims

Ref<RQ::ShoreholdClaimRequestData> Claim(int32_t map, int32_t type = 0) {
  auto req = New<RQ::ShoreholdClaimRequestData>(map, type);
  req->IsOffline = true;
  return req;
}

TEST_F(OfflineBattleTest, AStarClaimPaysOnceFromTheOfflineTable) {
  auto answer = DB::ShoreholdClaimStar(Claim(1));
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(*answer->Data->QuantityReward, (std::vector<int32_t>{40, 4}));
  EXPECT_EQ(SavedInfo()->Gold, 540);
  EXPECT_EQ(SavedInfo()->Cash, 24);
  EXPECT_TRUE(Saved<RS::GetShoreholdProcessResponseData>(DB::kProcessFile)->ClaimStar->Get(1));
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>{"api/shorehold/ShoreholdClaimStar/"});
  // Taken after the paid claim, so that the repeat can be shown to leave the file, the gold and
  // the queue alone. The claim mark stored for the map is what tells the two apart.
  std::vector<uint8_t> process = ReadFile(DB::kProcessFile);
  answer = DB::ShoreholdClaimStar(Claim(1));
  EXPECT_EQ(answer->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_EQ(SavedInfo()->Gold, 540);
  EXPECT_EQ(ReadFile(DB::kProcessFile), process);
  EXPECT_EQ(DB::CallQueue().size(), 1u);
}

TEST_F(OfflineBattleTest, ClaimRefusals) {
  SaveAccount();
  // Creates the process file, as the save above does for the account, so that both exist before
  // their bytes are read.
  DB::NeedProcess();
  std::vector<uint8_t> account = ReadFile(DB::kUserFile), process = ReadFile(DB::kProcessFile);
  // A chest cannot be given offline; an empty list pays nothing; a map missing from the table is
  // a configuration fault that fails the claim.
  EXPECT_EQ(DB::ShoreholdClaimBoss(Claim(1))->ReturnCode, ReturnCode::OfflineMode);
  EXPECT_EQ(DB::ShoreholdClaimBoss(Claim(2))->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_FALSE(DB::ShoreholdClaimId(Claim(7)));
  EXPECT_TRUE(Logged("ShoreholdClaimId_error "));
  EXPECT_FALSE(DB::ShoreholdClaimDownload(Claim(7, 2)));
  EXPECT_TRUE(Logged("ShoreholdClaimDownload_error "));
  EXPECT_EQ(ReadFile(DB::kUserFile), account);
  EXPECT_EQ(ReadFile(DB::kProcessFile), process);
  EXPECT_TRUE(DB::CallQueue().empty());
  // A refusal still carries a data object, only without reward amounts, whereas a claim that hits
  // a configuration fault returns no answer at all.
  EXPECT_FALSE(DB::ShoreholdClaimBoss(Claim(1))->Data->QuantityReward);
  EXPECT_EQ(DB::ShoreholdClaimId(Claim(1))->ReturnCode, ReturnCode::OK);
  // The starting 20 plus the 6 of this one claim, which confirms that none of the refused claims
  // paid anything.
  EXPECT_EQ(SavedInfo()->Cash, 26);
}

TEST_F(OfflineBattleTest, ADownloadIsRecordedThenPaidOnce) {
  auto state = [&] { return Entries(Saved<RS::GetShoreholdProcessResponseData>(DB::kProcessFile)->ClaimDownload); };
  EXPECT_EQ(DB::ShoreholdClaimDownload(Claim(1, 1))->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(state(), (std::map<int32_t, int32_t>{{1, 1}}));
  // While the state is still 1 the download may be reported again: the call succeeds and is
  // queued, and the state does not change.
  EXPECT_EQ(DB::ShoreholdClaimDownload(Claim(1, 1))->ReturnCode, ReturnCode::OK);  // queued again
  auto online = Claim(1, 2);
  online->IsOffline = false;  // the download reward always comes from the offline table
  auto answer = DB::ShoreholdClaimDownload(online);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(*answer->Data->QuantityReward, std::vector<int32_t>{5});
  EXPECT_EQ(state(), (std::map<int32_t, int32_t>{{1, 2}}));
  EXPECT_EQ(SavedInfo()->Cash, 25);
  // After payment the state is 2, and reporting the download again must not take it back to 1,
  // since that would allow a second payment. The last refusal below uses a type that is neither 1
  // nor 2.
  EXPECT_EQ(DB::ShoreholdClaimDownload(Claim(1, 1))->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_EQ(DB::ShoreholdClaimDownload(Claim(1, 2))->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_EQ(DB::ShoreholdClaimDownload(Claim(3, 4))->ReturnCode, ReturnCode::InternalServerError);
  // The two reports and the one payment were accepted and queued; the three refusals left nothing
  // behind.
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>(3, "api/shorehold/ShoreholdClaimDownload/"));
}

struct StarCase {
  const char* name;
  int32_t stored;  // 0: none stored
  int32_t stars;
  int32_t kept;
  std::vector<int32_t> positions;  // kept positions
  bool queued;
};

class StarUpdateTest : public OfflineBattleTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarUpdateTest, StarsOnlyGrow) {
  const StarCase& c = GetParam();
  Ref<RS::GetShoreholdProcessResponseData> process = DB::NeedProcess();
  if (c.stored) {
    process->Star->Set(kCampaignMap, c.stored);
    // Different from the positions in the request, so the saved value shows whether the old or the
    // new set was kept.
    process->StarPos->Set(kCampaignMap, NewArray<int32_t>({1, 1, 1}));
  }
  DB::SaveProcessData(process, false);
  auto req = New<RQ::UpdateLeaderBoardShoreholdRequestData>("Ann", "VN", kCampaignMap, 2, 90, true);
  req->Star = c.stars;
  req->StarPos = NewArray<int32_t>({2, 0, 2});
  auto answer = DB::UpdateLeaderBoardShorehold(req);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  // The stars go to the files with the battle's result, which follows them.
  DB::LocalBattleResult(Battle(ModeType::ShoreHold, kCampaignMap, 60));
  auto saved = Saved<RS::GetShoreholdProcessResponseData>(DB::kProcessFile);
  // A kept value of 0 expects no entry for the map, not an entry holding 0, because the mere
  // presence of a key can count as a stage passed.
  EXPECT_EQ(Entries(saved->Star),
            (c.kept ? std::map<int32_t, int32_t>{{kCampaignMap, c.kept}} : std::map<int32_t, int32_t>{}));
  if (!c.positions.empty()) {
    EXPECT_EQ(*saved->StarPos->Get(kCampaignMap), c.positions);
  }
  std::vector<std::string> queued;
  // The stars' call has to stand before the battle result, which is the order in which the two
  // operations were made.
  if (c.queued) queued.push_back("api/shorehold/UpdateLeaderBoardShorehold/");
  queued.push_back("api/battle/reward/SendBattleResult/");
  EXPECT_EQ(QueuedPaths(), queued);
}

// A battle's stars mark its stage passed: they reach the files only with the battle's result. A
// process stopped at any step of the two, or between them, restarts with both or neither, so a
// stage never counts as passed without its reward.
TEST_F(OfflineBattleTest, TheStarsAndTheResultOfABattleAreSavedTogether) {
  // A sibling of the data folder and not a child, so copying the folder recursively does not copy
  // the seed into itself.
  const fs::path seed = root_.string() + "-seed";
  DB::NeedProcess();
  DB::SaveProcessData(DB::NeedProcess(), false);
  SaveAccount();
  fs::remove_all(seed);
  fs::copy(root_, seed, fs::copy_options::recursive);
  auto battle = [] {
    auto req = New<RQ::UpdateLeaderBoardShoreholdRequestData>("Ann", "VN", kCampaignMap, 3, 90, true);
    req->Star = 3;
    req->StarPos = NewArray<int32_t>({0, 1, 2});
    DB::UpdateLeaderBoardShorehold(req);
    DB::LocalBattleResult(Battle(ModeType::ShoreHold, kCampaignMap, 60));
  };
  // What the folder holds once opened afresh: stars, progress and queued calls agree, or -1.
  auto whole = [&] {
    // Drops the cached records first, so that what follows comes from the disk. The paths must be
    // set before the queue is loaded, because its file path depends on them.
    DB::ResetState();
    Application::SetPersistentDataPath(root_.string());
    DB::SetPaths();
    DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
    const auto star = DB::NeedProcess()->Star;
    const bool stars = star && star->ContainsKey(kCampaignMap);
    const auto progress = Info()->Progress;
    const bool paid = progress && progress->ContainsKey(kCampaignMap);
    const std::vector<std::string> calls = QueuedPaths();
    // Stars without progress, or progress without stars, is the half-saved state this case looks
    // for. Otherwise the result is 0 for neither and 1 for both, provided the queue agrees.
    if (stars != paid) return -1;
    if (!stars) return calls.empty() ? 0 : -1;
    return calls == std::vector<std::string>{"api/shorehold/UpdateLeaderBoardShorehold/",
                                             "api/battle/reward/SendBattleResult/"}
               ? 1
               : -1;
  };
  // Between the two: nothing of the stars is on the disk.
  {
    auto req = New<RQ::UpdateLeaderBoardShoreholdRequestData>("Ann", "VN", kCampaignMap, 3, 90, true);
    req->Star = 3;
    DB::UpdateLeaderBoardShorehold(req);
    EXPECT_EQ(whole(), 0);
  }
  // Static, so that the observer lambda can use them without a capture. They are set anew at run
  // time because a static initializer runs only once.
  static std::atomic<int> steps{0}, stopAt{0};
  steps = 0;
  // The step count never equals -1, so the first run goes through to the end and only counts how
  // many places there are to stop.
  stopAt = -1;
  DataFiles::SetStepObserver([](const char*) {
    // _exit ends the process at once, without destructors or exit handlers, so nothing gets a
    // chance to finish a half-done save.
    if (++steps == stopAt.load()) ::_exit(0);
  });
  battle();
  const int total = steps.load();
  EXPECT_EQ(whole(), 1);
  std::set<int> seen;
  for (int stop = 1; stop <= total; ++stop) {
    SCOPED_TRACE("stopped before step " + std::to_string(stop));
    // The run before left its own files behind, so the folder is put back to the seed state before
    // another stop is tried.
    fs::remove_all(root_);
    fs::copy(seed, root_, fs::copy_options::recursive);
    DB::ResetState();
    Application::SetPersistentDataPath(root_.string());
    DB::SetPaths();
    // The child works on its own copy of memory and shares only the disk, so the parent sees just
    // what was written before the stop.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      steps = 0;
      stopAt = stop;
      battle();
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 shows that the chosen step was reached; 3 would mean that the battle ran to its
    // end without stopping there.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const int found = whole();
    ASSERT_GE(found, 0);
    seen.insert(found);
  }
  DataFiles::SetStepObserver(nullptr);
  // Both outcomes have to occur: early stops leave neither part and late ones leave both. Seeing
  // only one of them would mean that the stops missed the moment of saving.
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  fs::remove_all(seed);
}

// A battle result given up (it failed, and the battle was left without it) never comes to take the
// stars held back for it: they are dropped, and a later change saves neither them nor their call,
// so the stage does not count as passed without its result.
TEST_F(OfflineBattleTest, StarsHeldForAResultThatIsGivenUpAreDropped) {
  DB::SaveProcessData(DB::NeedProcess(), false);
  SaveAccount();
  auto req = New<RQ::UpdateLeaderBoardShoreholdRequestData>("Ann", "VN", kCampaignMap, 3, 90, true);
  req->Star = 3;
  DB::UpdateLeaderBoardShorehold(req);
  C_ApiManager::GiveUpBattleResult();
  // The claim stands in for the later change: it saves the same process record, so stars still
  // held for the battle would be written along with it.
  ASSERT_EQ(DB::ShoreholdClaimStar(Claim(1))->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>{"api/shorehold/ShoreholdClaimStar/"});
  const auto saved = Saved<RS::GetShoreholdProcessResponseData>(DB::kProcessFile);
  EXPECT_FALSE(saved->Star && saved->Star->ContainsKey(kCampaignMap));
  EXPECT_TRUE(saved->ClaimStar->Get(1));
}

// An equal result replaces the positions while a worse one keeps both stars and positions, but
// both are still queued. Zero stars change nothing and queue no star call, so only the battle
// result remains.
INSTANTIATE_TEST_SUITE_P(Table, StarUpdateTest,
                         ::testing::Values(StarCase{"FirstRun", 0, 2, 2, {2, 0, 2}, true},
                                           StarCase{"Better", 2, 3, 3, {2, 0, 2}, true},
                                           StarCase{"AsGoodTakesTheNewPositions", 3, 3, 3, {2, 0, 2}, true},
                                           StarCase{"WorseKeepsTheBest", 3, 2, 3, {1, 1, 1}, true},
                                           StarCase{"NoStarsNothingAtAll", 0, 0, 0, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineBattleTest, RankInformationAndDefeatsAreReadFromTheirFiles) {
  auto rank = DB::GetShoreholdRankInfo();
  ASSERT_TRUE(rank && rank->Data);
  EXPECT_EQ(rank->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(rank->Data->Data->empty());
  EXPECT_TRUE(fs::exists(File(DB::kRankInfoFile)));
  auto defeats = DB::GetDefeatStatistics();
  ASSERT_TRUE(defeats && defeats->Data);
  EXPECT_TRUE(defeats->Data->Data->Empty());
  EXPECT_TRUE(fs::exists(File(DB::kDefeatFile)));
  // The answer is the cached record: a change shows in the next read's record and its next save.
  rank->Data->Data->push_back(New<RS::GetShoreholdRankInfoItem>(3, 9, 0, 0, 0));
  DB::SaveRankInfoData(rank->Data, false);
  auto again = DB::GetShoreholdRankInfo();
  ASSERT_EQ(again->Data->Data->size(), 1u);
  EXPECT_EQ((*again->Data->Data)[0]->Point, 9);
  // An unreadable file gives the default record.
  WriteFile(DB::kDefeatFile, {1, 2, 3});
  defeats = DB::GetDefeatStatistics();
  EXPECT_EQ(defeats->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(defeats->Data->Data->Empty());
  EXPECT_TRUE(DB::CallQueue().empty());
}

// ---- avatar, profile and cash

TEST_F(OfflineBattleTest, AvatarPurchases) {
  auto buy = [](int32_t id) {
    auto req = New<RQ::BuyAvatarRequestData>();
    req->AvatarId = id;
    return DB::BuyAvatar(req);
  };
  EXPECT_EQ(buy(99)->ReturnCode, ReturnCode::InternalServerError);
  EXPECT_EQ(buy(40)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(buy(41)->ReturnCode, ReturnCode::OK);
  Ref<CM::AccountInfo> saved = SavedInfo();
  EXPECT_EQ(*saved->AvatarAndBorder, (std::vector<int32_t>{40, 41}));
  EXPECT_EQ(saved->AvatartId, 40);
  EXPECT_EQ(saved->BorderId, 41);
  EXPECT_EQ(saved->Gold, 350);
  std::vector<uint8_t> file = ReadFile(DB::kUserFile);
  EXPECT_EQ(buy(40)->ReturnCode, ReturnCode::AlreadyBuyAvatar);
  // Takes the avatar out of the owned list, so that the next attempt gets past the ownership check
  // and is refused for gold: 99 against a price of 100.
  Info()->AvatarAndBorder->clear();
  Info()->Gold = 99;
  SaveAccount();
  file = ReadFile(DB::kUserFile);
  EXPECT_EQ(buy(40)->ReturnCode, ReturnCode::NotEnoughGold);
  EXPECT_EQ(ReadFile(DB::kUserFile), file);
  EXPECT_EQ(Info()->Gold, 99);
  // Only the two purchases that succeeded are queued; the unknown, repeated and unaffordable ones
  // are not.
  EXPECT_EQ(QueuedPaths(), std::vector<std::string>(2, "api/account/BuyAvatar/"));
}

// One row per request. An avatar or border of -1 asks for no change, and the four counters say how
// many changes of each kind are still free.
struct ProfileCase {
  const char* name;
  const char* nickname;
  const char* region;
  int32_t avatar, border;
  std::vector<int32_t> freeChanges;  // nickname, region, avatar, border
  int64_t gold;
  ReturnCode code;
  // Afterwards (unchanged on a refusal).
  const char* regionAfter;
  int32_t avatarAfter, borderAfter;
  std::vector<int32_t> freeAfter;
  int64_t goldAfter;
};

class ProfileChangeTest : public OfflineBattleTest, public ::testing::WithParamInterface<ProfileCase> {};

// With 20 gold, free region and avatar changes leave only the border's 16 to pay, so 4 remain. If
// the avatar is not free, 14 + 16 = 30 exceeds 20 and even the free region change is withheld. A
// new nickname is refused offline whatever gold or free changes there are, and asking for the
// current values costs nothing.
TEST_P(ProfileChangeTest, ChangesArePaidInFullOrNotAtAll) {
  const ProfileCase& c = GetParam();
  Ref<CM::AccountInfo> info = Info();
  info->Region = "VN";
  info->AvatartId = 1;
  info->BorderId = 2;
  info->Gold = c.gold;
  info->UpdateNameRegion = New<ListVec<int32_t>>(c.freeChanges.begin(), c.freeChanges.end());
  SaveAccount();
  std::vector<uint8_t> before = ReadFile(DB::kUserFile);
  auto answer = DB::UpdateNickNameAndRegionWithGold(
      New<RQ::UpdateNicknameAndRegionRequestData>(c.nickname, c.region, c.avatar, c.border));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ReturnCode, c.code);
  EXPECT_TRUE(answer->IsLocal);
  // A refusal must leave the cached account intact as well as the file, since a half-applied
  // change in memory would be written by the next save.
  for (const Ref<CM::AccountInfo>& a : {Info(), SavedInfo()}) {
    EXPECT_EQ(a->Region, c.regionAfter);
    EXPECT_EQ(a->AvatartId, c.avatarAfter);
    EXPECT_EQ(a->BorderId, c.borderAfter);
    EXPECT_EQ(*a->UpdateNameRegion, c.freeAfter);
    EXPECT_EQ(a->Gold, c.goldAfter);
  }
  bool ok = c.code == ReturnCode::OK;
  if (!ok) {
    EXPECT_EQ(ReadFile(DB::kUserFile), before);
  }
  EXPECT_EQ(QueuedPaths(),
            ok ? std::vector<std::string>{"api/account/UpdateNicknameAndRegionWithGold/"} : std::vector<std::string>{});
}

// Prices: region 11, avatar 14, border 16.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileChangeTest,
    ::testing::Values(
        ProfileCase{"FreeRegion", "RT_No1", "JP", -1, -1, {0, 1, 0, 0}, 5, ReturnCode::OK, "JP", 1, 2, {0, 0, 0, 0}, 5},
        ProfileCase{
            "RegionShort", "", "JP", -1, -1, {0, 0, 0, 0}, 10, ReturnCode::NotEnoughGold, "VN", 1, 2, {0, 0, 0, 0}, 10},
        // Gold for the avatar only: nothing changes (no avatar bought, no counter lowered).
        ProfileCase{"AvatarAndBorderShort",
                    "",
                    "JP",
                    5,
                    6,
                    {0, 1, 0, 0},
                    20,
                    ReturnCode::NotEnoughGold,
                    "VN",
                    1,
                    2,
                    {0, 1, 0, 0},
                    20},
        ProfileCase{"AllPaidAndFree", "", "JP", 5, 6, {0, 1, 1, 0}, 20, ReturnCode::OK, "JP", 5, 6, {0, 0, 0, 0}, 4},
        ProfileCase{"NewNickname",
                    "Zed",
                    "",
                    -1,
                    -1,
                    {9, 9, 9, 9},
                    500,
                    ReturnCode::OfflineMode,
                    "VN",
                    1,
                    2,
                    {9, 9, 9, 9},
                    500},
        ProfileCase{"NothingChanges", "", "VN", 1, -1, {0, 0, 0, 0}, 0, ReturnCode::OK, "VN", 1, 2, {0, 0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineBattleTest, GoldForCash) {
  auto answer = DB::UpdateCash(1);
  ASSERT_TRUE(answer && answer->Data);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(answer->Data->CashReward, 30);
  // The exchange takes 200 of the 500 gold and adds its 30 cash to the 20 held.
  EXPECT_EQ(SavedInfo()->Gold, 300);
  EXPECT_EQ(SavedInfo()->Cash, 50);
  ListVec<Ref<CM::LocalAPIData>> queue = DB::CallQueue();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]->apiName, "api/pay/UpdateCash/");
  EXPECT_EQ(queue[0]->reqData.As<Ref<RQ::UpdateCashRequestData>>()->cashID, 1);
  Info()->Gold = 199;
  SaveAccount();
  std::vector<uint8_t> file = ReadFile(DB::kUserFile);
  // Exchange 1 is now one gold short and exchange 2 is not configured. Both get the same code, and
  // the answer still carries data with a reward of 0.
  for (int32_t id : {1, 2}) {
    answer = DB::UpdateCash(id);
    EXPECT_EQ(answer->ReturnCode, ReturnCode::NotAllowed);
    EXPECT_EQ(answer->Data->CashReward, 0);
  }
  EXPECT_EQ(ReadFile(DB::kUserFile), file);
  EXPECT_EQ(DB::CallQueue().size(), 1u);
}

}  // namespace
