// The game server's own rules for the quests and the mailbox, asked through the API client: what it
// refuses and what a claim pays, once.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "base/BuildPaths.h"
#include "config/gen/api.h"
#include "config/gen/server.h"
#include "engine/io/Network.h"
#include "services/api/C_ApiManager.h"
#include "tests/services/OfflineFixture.h"
#include "tests/services/ServerProcess.h"

namespace {

using namespace services_detail;
using services_test::OfflineFixture;
using services_test::ServerProcess;
namespace fs = std::filesystem;

class ServerRulesTest : public OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    serverRoot_ = root_.string() + "-server";
    fs::remove_all(serverRoot_);
    fs::create_directories(serverRoot_);
    // The operator's posts: a mail to claim and one past its lifetime.
    std::ofstream(serverRoot_ / "mailbox.json") << R"([
      {"MailObjectID": "welcome", "Title": "t", "Message": "m", "LifeTimeDays": 30,
       "Reward": [{"RewardType": 4, "ItemId": 1, "QuantityMin": 7, "QuantityMax": 0, "Quantity": 7}]},
      {"MailObjectID": "old", "Title": "t", "Message": "m", "LifeTimeDays": -1,
       "Reward": [{"RewardType": 4, "ItemId": 1, "QuantityMin": 9, "QuantityMax": 0, "Quantity": 9}]}])";
    server_ =
        std::make_unique<ServerProcess>(serverRoot_, services_test::DeviceClock::Now(), SHOREHOLD_PACKAGED_DATA_DIR);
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

TEST_F(ServerRulesTest, AQuestNotDoneOrNotTheAccountsPaysNothing) {
  const int64_t before = ServerGold();
  auto daily = C_ApiManager::StaticGetDailyQuest();
  ASSERT_TRUE(daily && daily->Data && daily->Data->Quests && !daily->Data->Quests->empty());
  const Ref<CM::QuestPlayer> quest = daily->Data->Quests->front();
  EXPECT_EQ(quest->Progress, 0);
  EXPECT_FALSE(quest->Done);
  auto open = C_ApiManager::ClaimDailyQuest(
      New<RQ::ClaimQuestRequestData>(quest->ID, quest->QuestInfoID, quest->QuestAttributeID));
  ASSERT_TRUE(open);
  EXPECT_EQ(open->ReturnCode, ReturnCode::UnfinishedQuest);
  auto unknown = C_ApiManager::ClaimDailyQuest(New<RQ::ClaimQuestRequestData>(quest->ID, quest->QuestInfoID, -5));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->ReturnCode, ReturnCode::NotFound);
  EXPECT_EQ(ServerGold(), before);
}

}  // namespace
