// The data manager's wiring root: every outgoing query and command owned once the data manager is
// linked and none after, every linked incoming query owned by an API client message of the same
// name, and a linked query answered by the API client's path operation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Network.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/data/DataManagerWiring.h"
#include "tests/services/OfflineFixture.h"

namespace {

using ::testing::IsEmpty;

// The names of the outgoing rows whose registration is not what the row says: an owned query or
// command without its owner (or, with `linked` false, one still owned), or an unowned query owned.
std::vector<std::string> OutgoingMismatches(const SocketO_DataManager& out, bool linked) {
  std::vector<std::string> wrong;
  // clang-format off
#define SHOREHOLD_DM_RETURN(message, owner, ...) if (out.message.Registered() != linked) wrong.push_back(#message);
#define SHOREHOLD_DM_CALL(message, handler, ...) if (out.message.Registered() != linked) wrong.push_back(#message);
#define SHOREHOLD_DM_UNOWNED(message, ...) if (out.message.Registered()) wrong.push_back(#message);
#define SHOREHOLD_DM_NOTICE(message, ...)
#include "services/data/DataManagerMessages.inl"
#undef SHOREHOLD_DM_RETURN
#undef SHOREHOLD_DM_CALL
#undef SHOREHOLD_DM_UNOWNED
#undef SHOREHOLD_DM_NOTICE
  // clang-format on
  return wrong;
}

// The names of the incoming rows whose link is not what the row says: a linked query that is not
// owned, or whose API client message of the same name has no owner; an unlinked row that is owned.
std::vector<std::string> IncomingMismatches(const SocketI_DataManager& in, const SocketO_ApiManager& api, bool linked) {
  std::vector<std::string> wrong;
  // clang-format off
#define SHOREHOLD_DM_QUERY(message, ...) \
  if (in.message.Registered() != linked || !api.message.Registered()) wrong.push_back(#message);
#define SHOREHOLD_DM_QUERY_UNLINKED(message, ...) if (in.message.Registered()) wrong.push_back(#message);
#include "services/data/DataManagerQueries.inl"
#undef SHOREHOLD_DM_QUERY
#undef SHOREHOLD_DM_QUERY_UNLINKED
  // clang-format on
  return wrong;
}

class DataManagerWiringTest : public services_test::OfflineFixture {
 protected:
  void SetUp() override {
    OfflineFixture::SetUp();
    C_DataManager::ResetForTests();
    api_ = GameObject::Create("api")->AddComponent<C_ApiManager>();
    data_ = GameObject::Create("data")->AddComponent<C_DataManager>();
  }
  void TearDown() override {
    UnlinkDataManagerFromApi(*data_);
    data_->SocketUnlink();
    api_->SocketUnlink();
    C_DataManager::ResetForTests();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    OfflineFixture::TearDown();
  }
  Ref<C_ApiManager> api_;
  Ref<C_DataManager> data_;
};

TEST_F(DataManagerWiringTest, EveryOutgoingQueryAndCommandIsOwnedWhileLinked) {
  EXPECT_THAT(OutgoingMismatches(*data_->SocketO, false), IsEmpty());
  data_->SocketLink();
  EXPECT_THAT(OutgoingMismatches(*data_->SocketO, true), IsEmpty());
  data_->SocketUnlink();
  EXPECT_THAT(OutgoingMismatches(*data_->SocketO, false), IsEmpty());
}

TEST_F(DataManagerWiringTest, EveryLinkedQueryIsOwnedByTheApiMessageOfTheSameName) {
  api_->SocketLink();
  LinkDataManagerToApi(*data_, *api_);
  EXPECT_THAT(IncomingMismatches(*data_->SocketI, *api_->SocketO, true), IsEmpty());
  UnlinkDataManagerFromApi(*data_);
  EXPECT_THAT(IncomingMismatches(*data_->SocketI, *api_->SocketO, false), IsEmpty());
}

TEST_F(DataManagerWiringTest, ALinkedQueryRunsThePathOperationOnlyWhileTheApiClientOwnsIt) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  LinkDataManagerToApi(*data_, *api_);
  // Linked before the API client took its messages: nothing answers yet.
  EXPECT_EQ(data_->SocketI->GetAccount.Call(), nullptr);
  api_->SocketLink();
  auto answer = data_->SocketI->GetAccount.Call();
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, services_detail::ReturnCode::OK);
  // The link goes through the API client's message: once it drops its owner, nothing answers.
  api_->SocketUnlink();
  EXPECT_EQ(data_->SocketI->GetAccount.Call(), nullptr);
}

}  // namespace
