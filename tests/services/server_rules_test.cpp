// The game server's own rules for the quests, the mailbox, the account's region, the free crates
// the operator's records (offers, boards, friends) and the shop's free gold, asked through the API
// client: what it refuses and what a claim or an opening pays, once.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "engine/io/Network.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/ReplayWorld.h"
#include "tests/services/ServerProcess.h"

namespace {

using namespace services_detail;
using services_test::OfflineFixture;
using services_test::ReplayWorld;
using services_test::ServerProcess;
namespace fs = std::filesystem;

class ServerRulesTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    ConfigDataHelper::SetSharedData(ReplayWorld::Config());
    serverRoot_ = root_.string() + "-server";
    fs::remove_all(serverRoot_);
    fs::create_directories(serverRoot_);
    // The operator's posts: a mail to claim and one past its lifetime.
    std::ofstream(serverRoot_ / "mailbox.json") << R"([
      {"MailObjectID": "welcome", "Title": "t", "Message": "m", "LifeTimeDays": 30,
       "Reward": [{"RewardType": 4, "ItemId": 1, "QuantityMin": 7, "QuantityMax": 0, "Quantity": 7}]},
      {"MailObjectID": "old", "Title": "t", "Message": "m", "LifeTimeDays": -1,
       "Reward": [{"RewardType": 4, "ItemId": 1, "QuantityMin": 9, "QuantityMax": 0, "Quantity": 9}]}])";
    // The operator's records: a gold offer from the server's start, a weapon offer from a given
    // time, four players on the board (listed out of rank) and two friends.
    std::ofstream(serverRoot_ / "records.json") << R"({
      "Offers": {"GoldEvent": [{"ID": 3, "SubID": 1}],
                 "WeaponEvent": [{"ID": 5, "SubID": 2, "TimeStart": "2026-03-14T08:00:00Z"}]},
      "Leaderboard": [
        {"DisplayName": "Corin", "AccountId": "c", "CountryName": "VN", "RankPoint": 40},
        {"DisplayName": "Ada", "AccountId": "a", "CountryName": "FR", "RankPoint": 1900},
        {"DisplayName": "Bex", "AccountId": "b", "CountryName": "VN", "RankPoint": 1500},
        {"DisplayName": "Dov", "AccountId": "d", "CountryName": "DE", "RankPoint": 10}],
      "Friends": [{"DisplayName": "Bex", "AccountId": "b", "State": 1, "Online": true, "Level": 9},
                  {"DisplayName": "Eli", "AccountId": "e", "State": 2, "Level": 3}]})";
    server_ = std::make_unique<ServerProcess>(serverRoot_, services_test::DeviceClock::Now());
    ASSERT_TRUE(server_->Running());
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAccessToken("");
    C_ApiManager::SetAddresses(server_->Url(), "");
    ASSERT_FALSE(C_ApiManager::GetAccessToken(false).empty());
  }
  void TearDown() override {
    server_.reset();
    C_ApiManager::ResetForTests();
    fs::remove_all(serverRoot_);
    OfflineFixture::TearDown();
  }
  static int64_t ServerGold() {
    auto answer = C_ApiManager::GetAccount();
    EXPECT_TRUE(answer && answer->Data && answer->Data->AccountInfo);
    return answer && answer->Data && answer->Data->AccountInfo ? answer->Data->AccountInfo->Gold : -1;
  }

  fs::path serverRoot_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(ServerRulesTest, AMailPaysOnceWithinItsLifetime) {
  const int64_t before = ServerGold();
  auto mails = C_ApiManager::GetMailRewards();
  ASSERT_TRUE(mails && mails->Data && mails->Data->Mails);
  ASSERT_EQ(mails->Data->Mails->size(), 2u);
  struct Case {
    const char* mail;
    ReturnCode code;
  };
  for (const Case& c : {Case{"welcome", ReturnCode::OK}, Case{"welcome", ReturnCode::MailRewardWasClaimed},
                        Case{"old", ReturnCode::MailRewardExpired}, Case{"nobody", ReturnCode::MailRewardInvalid}}) {
    auto answer = C_ApiManager::ClaimMailRewards(Str(c.mail));
    ASSERT_TRUE(answer) << c.mail;
    EXPECT_EQ(answer->ReturnCode, c.code) << c.mail;
    if (c.code == ReturnCode::OK) {
      ASSERT_TRUE(answer->Data && answer->Data->QuantityReward);
      EXPECT_EQ(*answer->Data->QuantityReward, std::vector<int32_t>{7});
    }
  }
  EXPECT_EQ(ServerGold(), before + 7);
  mails = C_ApiManager::GetMailRewards();
  ASSERT_TRUE(mails && mails->Data && mails->Data->Mails);
  EXPECT_TRUE(mails->Data->Mails->front()->WasOpened);
}

// The server's account carries its id (the realtime hub knows the player by it), and takes as its
// region the country code the device's look-up service names; what is not a country code (a
// failed look-up's text, a page) is refused and changes nothing.
TEST_F(ServerRulesTest, TheAccountCarriesItsIdAndTakesOnlyACountryAsItsRegion) {
  auto account = C_ApiManager::GetAccount();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  EXPECT_FALSE(account->Data->AccountInfo->AccountID.IsNullOrEmpty());
  EXPECT_TRUE(account->Data->AccountInfo->Region.IsNullOrEmpty());

  struct Case {
    int status;  // the look-up's answer
    const char* body;
    ReturnCode code;     // the server's
    const char* region;  // the account's afterwards
  };
  const Case cases[] = {{404, "", ReturnCode::BadRequest, ""},
                        {200, "<html>", ReturnCode::BadRequest, ""},
                        {200, "VN", ReturnCode::OK, "VN"}};
  // Set here and read on the look-up's own thread: the request between them is no ordering the
  // thread checker can see.
  std::atomic<const Case*> current = nullptr;
  // The device reads the look-up's answer as it comes (undecoded), so the service answers in a
  // type the server library leaves uncompressed.
  struct Lookup {
    httplib::Server server;
    std::thread serving;
    ~Lookup() {
      server.stop();
      if (serving.joinable()) serving.join();
    }
  } lookup;
  lookup.server.Get("/country", [&current](const httplib::Request&, httplib::Response& res) {
    const Case* c = current.load();
    res.status = c->status;
    res.set_content(c->body, "application/octet-stream");
  });
  const int port = lookup.server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  lookup.serving = std::thread([&lookup] { lookup.server.listen_after_bind(); });
  C_ApiManager::SetRegionLookupAddress("http://127.0.0.1:" + std::to_string(port) + "/country");
  for (const Case& c : cases) {
    current.store(&c);
    auto answer = C_ApiManager::UpdateRegion();
    ASSERT_TRUE(answer) << c.body;
    EXPECT_EQ(answer->ReturnCode, c.code) << c.body;
    if (c.code == ReturnCode::OK) {
      ASSERT_TRUE(answer->Data);
      EXPECT_EQ(answer->Data->Name, Str(c.region));
    }
    account = C_ApiManager::GetAccount();
    ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
    EXPECT_EQ(account->Data->AccountInfo->Region.ValueOr(""), c.region) << c.body;
  }
}

// The day's kill quest counts the kills of the battles the server answers and pays once done.
TEST_F(ServerRulesTest, AQuestPaysOnceWhenTheBattlesItCountsHaveDoneIt) {
  const int64_t before = ServerGold();
  auto daily = C_ApiManager::StaticGetDailyQuest();
  ASSERT_TRUE(daily && daily->Data && daily->Data->Quests);
  ASSERT_EQ(daily->Data->Quests->size(), 1u);
  const Ref<CM::QuestPlayer> quest = daily->Data->Quests->front();
  EXPECT_EQ(quest->Progress, 0);
  EXPECT_FALSE(quest->Done);
  auto claim = [&](int32_t attribute) {
    auto answer =
        C_ApiManager::ClaimDailyQuest(New<RQ::ClaimQuestRequestData>(quest->ID, quest->QuestInfoID, attribute));
    EXPECT_TRUE(answer);
    return answer ? answer->ReturnCode : ReturnCode::InternalServerError;
  };
  EXPECT_EQ(claim(quest->QuestAttributeID), ReturnCode::UnfinishedQuest);

  for (int32_t kills : {3, 4}) {
    auto result = C_ApiManager::BattleResult(ReplayWorld::RankBattle(kills));
    ASSERT_TRUE(result && !result->IsLocal);
    ASSERT_EQ(result->ReturnCode, ReturnCode::OK);
  }
  daily = C_ApiManager::StaticGetDailyQuest();
  ASSERT_TRUE(daily && daily->Data && daily->Data->Quests && daily->Data->Quests->size() == 1u);
  EXPECT_EQ(daily->Data->Quests->front()->Progress, 5) << "progress stops at the quest's target";
  EXPECT_TRUE(daily->Data->Quests->front()->Done);

  auto paid = C_ApiManager::ClaimDailyQuest(
      New<RQ::ClaimQuestRequestData>(quest->ID, quest->QuestInfoID, quest->QuestAttributeID));
  ASSERT_TRUE(paid && paid->Data && paid->Data->QuantityReward);
  EXPECT_EQ(paid->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(*paid->Data->QuantityReward, std::vector<int32_t>{services_test::kReplayKillQuestGold});
  EXPECT_EQ(claim(quest->QuestAttributeID), ReturnCode::AlreadyClaimRewards);
  EXPECT_EQ(claim(-5), ReturnCode::NotFound);
  EXPECT_EQ(ServerGold(), before + services_test::kReplayKillQuestGold);
}

// A free crate opens once its wait is over, pays its reward and gives its slot the next crate,
// which waits from that opening on.
TEST_F(ServerRulesTest, AFreeCrateOpensWhenReadyAndItsSlotTakesTheNextCrate) {
  const int64_t before = ServerGold();
  auto crates = C_ApiManager::GetChest();
  ASSERT_TRUE(crates && crates->Data && crates->Data->Chests);
  ASSERT_EQ(crates->Data->Chests->size(), 1u);
  const Ref<RS::ChestItemResponse> first = crates->Data->Chests->front();
  EXPECT_EQ(first->Id, services_test::kReplayCrate);
  const DateTime now = DateTime::UtcNow();
  EXPECT_LE(first->DateTime.AddSeconds(services_test::kReplayCrateWaitSeconds), now) << "ready from the start";

  auto opened = C_ApiManager::OpenChest(New<RQ::OpenChestRequestData>(services_test::kReplayCrate, 0));
  ASSERT_TRUE(opened && opened->Data && opened->Data->QuantityReward);
  EXPECT_EQ(opened->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(*opened->Data->QuantityReward, std::vector<int32_t>{services_test::kReplayCrateGold});
  EXPECT_EQ(opened->Data->Id, services_test::kReplayCrate);
  EXPECT_EQ(opened->Data->Index, 1);
  EXPECT_EQ(ServerGold(), before + services_test::kReplayCrateGold);

  crates = C_ApiManager::GetChest();
  ASSERT_TRUE(crates && crates->Data && crates->Data->Chests && crates->Data->Chests->size() == 1u);
  EXPECT_EQ(crates->Data->Chests->front()->Id, services_test::kReplayNextCrate);
  struct Case {
    int32_t crate;
    ReturnCode code;
  };
  for (const Case& c : {Case{services_test::kReplayNextCrate, ReturnCode::AdNotReady},
                        Case{services_test::kReplayCrate, ReturnCode::NotFound}, Case{99, ReturnCode::NotFound}}) {
    auto answer = C_ApiManager::OpenChest(New<RQ::OpenChestRequestData>(c.crate, 0));
    ASSERT_TRUE(answer) << c.crate;
    EXPECT_EQ(answer->ReturnCode, c.code) << c.crate;
  }
  EXPECT_EQ(ServerGold(), before + services_test::kReplayCrateGold) << "refused openings pay nothing";
}

// The operator's offers come back as written; one without a start time starts when the server
// starts.
TEST_F(ServerRulesTest, TheOperatorsOffersAnswerTheOfferQuery) {
  auto offers = C_ApiManager::GetPlayerOffer();
  ASSERT_TRUE(offers && offers->Data);
  EXPECT_EQ(offers->ReturnCode, ReturnCode::OK);
  ASSERT_TRUE(offers->Data->GoldEvent && offers->Data->WeaponEvent);
  ASSERT_EQ(offers->Data->GoldEvent->size(), 1u);
  ASSERT_EQ(offers->Data->WeaponEvent->size(), 1u);
  const Ref<RS::EventDetail>& gold = offers->Data->GoldEvent->front();
  const Ref<RS::EventDetail>& weapon = offers->Data->WeaponEvent->front();
  EXPECT_EQ(gold->ID, 3);
  EXPECT_EQ(gold->SubID, 1);
  EXPECT_EQ(gold->TimeStart.Ticks(), services_test::DeviceClock::Now());
  EXPECT_EQ(weapon->ID, 5);
  EXPECT_EQ(weapon->TimeStart, DateTime(2026, 3, 14, 8, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_TRUE(!offers->Data->SpecialEvent || offers->Data->SpecialEvent->empty());
}

// The board ranks the operator's players by their points; the country board keeps the asked
// region's, the friend board the asked ids'; the friends query answers the operator's friends.
TEST_F(ServerRulesTest, TheBoardsRankTheOperatorsPlayersAndTheFriendsListIsTheirs) {
  auto names = [](const RecordAnswer<RS::GetLeaderboardResponseData>& answer) {
    std::vector<std::string> out;
    // An empty board travels as no list.
    EXPECT_TRUE(answer && answer->Data && answer->ReturnCode == ReturnCode::OK);
    if (answer && answer->Data && answer->Data->Leaderboards)
      for (const auto& p : *answer->Data->Leaderboards) out.push_back(p->DisplayName.Value());
    return out;
  };
  auto world = C_ApiManager::GetLeaderboardWorld(0);
  EXPECT_EQ(names(world), (std::vector<std::string>{"Ada", "Bex", "Corin", "Dov"}));
  ASSERT_TRUE(world && world->Data && world->Data->Leaderboards && world->Data->Leaderboards->size() == 4u);
  EXPECT_EQ((*world->Data->Leaderboards)[1]->Rank, 1);
  EXPECT_EQ(names(C_ApiManager::GetLeaderboardCountry(0, Str("VN"))), (std::vector<std::string>{"Bex", "Corin"}));
  EXPECT_TRUE(names(C_ApiManager::GetLeaderboardCountry(0, Str("JP"))).empty());
  // Refused without a board: the client has no board to give.
  EXPECT_FALSE(C_ApiManager::GetLeaderboardCountry(0, Str("")));
  // The world and country boards carry the asking account's own entry, placed after every
  // answered player with more points (a new account's 1000 lie between Bex's and Corin's).
  auto account = C_ApiManager::GetAccount();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  struct Own {
    RecordAnswer<RS::GetLeaderboardResponseData> board;
    int32_t rank;
  };
  for (const Own& own : {Own{world, 2}, Own{C_ApiManager::GetLeaderboardCountry(0, Str("VN")), 1},
                         Own{C_ApiManager::GetLeaderboardCountry(0, Str("JP")), 0}}) {
    ASSERT_TRUE(own.board && own.board->Data && own.board->Data->PlayerInfo);
    const auto& me = own.board->Data->PlayerInfo;
    EXPECT_EQ(me->AccountId, account->Data->AccountInfo->AccountID);
    EXPECT_EQ(me->DisplayName, account->Data->AccountInfo->NickName);
    ASSERT_TRUE(account->Data->AccountInfo->Rank);
    EXPECT_EQ(me->RankPoint, 1000);
    EXPECT_EQ(me->RankPoint, account->Data->AccountInfo->Rank->RankPoint);
    EXPECT_EQ(me->Rank, own.rank);
  }
  auto ids = NewList<Str>();
  ids->push_back(Str("d"));
  ids->push_back(Str("a"));
  ids->push_back(Str("nobody"));
  auto friendBoard = C_ApiManager::GetLeaderboardFriend(ids);
  EXPECT_EQ(names(friendBoard), (std::vector<std::string>{"Ada", "Dov"}));
  ASSERT_TRUE(friendBoard && friendBoard->Data);
  EXPECT_FALSE(friendBoard->Data->PlayerInfo) << "the friend board names only the asked players";

  auto friends = C_ApiManager::GetFriend(nullptr);
  ASSERT_TRUE(friends && friends->Data && friends->Data->Friends);
  ASSERT_EQ(friends->Data->Friends->size(), 2u);
  EXPECT_EQ(friends->Data->Friends->front()->AccountId.Value(), "b");
  EXPECT_TRUE(friends->Data->Friends->front()->Online);
  EXPECT_EQ(friends->Data->Friends->back()->State, static_cast<CE::FriendType>(2));
}

// A bad records file stops the server at start, naming the file and the field at fault.
TEST(ServerRecordsTest, ABadRecordsFileIsRefusedNamingItsField) {
  const fs::path folder = fs::temp_directory_path() / ("server-records-" + std::to_string(::getpid()));
  struct Case {
    const char* text;
    const char* named;
  };
  for (const Case& c : {Case{"[1, 2]", "records.json: not a JSON object"},
                        Case{R"({"Offer": {}})", "records.json: Offer: not a part of the records"},
                        Case{R"({"Offers": []})", "records.json: Offers: not a record of offers"},
                        Case{R"({"Offers": {"GoldEvent": [{"ID": "three"}]}})", "records.json: Offers: "},
                        Case{R"({"Leaderboard": {"a": 1}})", "records.json: Leaderboard: not a list of players"},
                        Case{R"({"Friends": [{"DisplayName": "Eli"}]})",
                             "records.json: Friends[0]: a player needs an AccountId and a DisplayName"}}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "records.json") << c.text;
    const std::string command = std::string(SHOREHOLD_REPLAY_SERVER) + " '" + folder.string() + "' " +
                                std::to_string(services_test::DeviceClock::Now()) + " 2>&1";
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string said;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, run)) said.append(buffer, n);
    const int status = ::pclose(run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.text;
    EXPECT_NE(said.find(c.named), std::string::npos) << c.text << " said: " << said;
  }
  fs::remove_all(folder);
}

// The shop's free gold pays its configured gold for each video the account's allowance still
// holds (a new account's, counted down from its creation); past it a claim is answered without
// quantities and pays nothing.
TEST_F(ServerRulesTest, FreeGoldPaysUpToTheAllowanceOfItsPeriod) {
  auto account = C_ApiManager::GetAccount();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  const int32_t allowance = account->Data->AccountInfo->FreeAdGoldRemain;
  ASSERT_GT(allowance, 0);
  const int64_t before = account->Data->AccountInfo->Gold;
  for (int32_t video = 1; video <= allowance + 1; ++video) {
    SCOPED_TRACE(video);
    auto answer = C_ApiManager::AdRewardFreeGold(Str("unit"));
    ASSERT_TRUE(answer && answer->Data && answer->Data->QuantityReward);
    EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
    EXPECT_EQ(*answer->Data->QuantityReward,
              video <= allowance ? std::vector<int32_t>{services_test::kReplayFreeGold} : std::vector<int32_t>{});
  }
  account = C_ApiManager::GetAccount();
  ASSERT_TRUE(account && account->Data && account->Data->AccountInfo);
  EXPECT_EQ(account->Data->AccountInfo->Gold, before + allowance * services_test::kReplayFreeGold);
  EXPECT_EQ(account->Data->AccountInfo->FreeAdGoldRemain, 0);
}

}  // namespace
