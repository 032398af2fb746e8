// The version check of a cold start on the frame clock: the handover on an equal version, the
// update prompt and the store page two seconds later on any other, and the built-in record when
// the server gives no version.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/api.h"
#include "config/helper/Config.h"
#include "engine/loop/Engine.h"
#include "framework/TimeManager.h"
#include "services/app/C_CheckVersion.h"

using Korvane::API::SharedData::Enums::ReturnCode;
using Korvane::ConfigData::Models::Version;
using VelmorFW::EventDriven::Bind;

namespace {

// The server side of the version query, by script.
class VersionServer {
 public:
  VersionReply reply;
  std::vector<VersionQuery> seen;
  VersionReply Answer(const VersionQuery& query) {
    seen.push_back(query);
    return reply;
  }
};

// What the router would see of the layer.
class Router {
 public:
  std::vector<bool> handovers;
  std::vector<std::string> popups;
  std::vector<float> handoverTimes, popupTimes;
  void StartCheckVersion(bool isNewUser) {
    handovers.push_back(isNewUser);
    handoverTimes.push_back(Time::TimeSinceStart());
  }
  void ShowPopup(Str text) {
    popups.push_back(text.ValueOr("(null)"));
    popupTimes.push_back(Time::TimeSinceStart());
  }
};

VersionReply ServerReply(const char* androidVersion, const char* meta, int32_t data) {
  auto answer = New<VersionAnswer>();
  answer->versionData = New<Version>(Str(androidVersion), Str(androidVersion), Str(meta), data, true, true, 10.0f,
                                     data + 1, false, data + 2);
  answer->autoFire = 1;
  answer->holidayEvents = NewArray<bool>({true, false});
  return VersionReply(ReturnCode::OK, Str(), answer);
}

class CheckVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Workers::SetDeterministic(true);
    GameObject::Create("time")->AddComponent<TimeManager>();
    ResetConfig();
  }
  static void ResetConfig() {
    Config::MetaVersion = "";
    Config::DataVersion = Config::HuntingVersion = Config::BattleVersion = 0;
    Config::AutoAttackState = 3;
    Config::HolidayEvents = NewArray<bool>();
  }
  void TearDown() override { Workers::SetDeterministic(false); }

  // The layer opens: the component's steps as its entity drives them, then frames.
  void Open(float seconds) {
    check_ = GameObject::Create("E_LDownloadData")->AddComponent<C_CheckVersion>();
    check_->User = Str("admin-user");
    check_->Pass = Str("admin-pass");
    check_->urlOpener = opener_;
    check_->SocketI->GetVersion.Register(Bind<&VersionServer::Answer>(&server_));
    check_->SocketO->StartCheckVersion.AddListener(Bind<&Router::StartCheckVersion>(&router_));
    check_->SocketO->RequestShow_PopupOK.AddListener(Bind<&Router::ShowPopup>(&router_));
    check_->OnComponentAwake();
    check_->SocketLink();
    check_->OnComponentCreate();
    engine_.RunFor(seconds);
  }

  Engine engine_;
  VersionServer server_;
  Router router_;
  std::shared_ptr<RecordingUrlOpener> opener_ = std::make_shared<RecordingUrlOpener>();
  Ref<C_CheckVersion> check_;
};

TEST_F(CheckVersionTest, EqualVersionStoresTheServersVersionsAndHandsOverOneFrameLater) {
  server_.reply = ServerReply("0.1.5", "0.1.5.07", 1600);
  Open(1.0f);

  ASSERT_EQ(server_.seen.size(), 1u);
  EXPECT_EQ(server_.seen[0].User.ValueOr(""), "admin-user");
  EXPECT_EQ(server_.seen[0].Pass.ValueOr(""), "admin-pass");
  EXPECT_EQ(server_.seen[0].DeviceId, Config::DeviceID);
  EXPECT_EQ(Config::MetaVersion.ValueOr(""), "0.1.5.07");
  EXPECT_EQ(Config::DataVersion, 1600);
  EXPECT_EQ(Config::HuntingVersion, 1601);
  EXPECT_EQ(Config::BattleVersion, 1602);
  EXPECT_EQ(Config::AutoAttackState, 1);
  ASSERT_EQ(Config::HolidayEvents->size(), 2u);
  ASSERT_EQ(router_.handovers, std::vector<bool>{false});
  // The answer comes back in the first frame (the worker's callback), the handover a frame later.
  EXPECT_NEAR(router_.handoverTimes[0], 2 * engine_.FrameTime(), 1e-4);
  EXPECT_TRUE(router_.popups.empty());
  EXPECT_TRUE(opener_->Opens().empty());
}

TEST_F(CheckVersionTest, AnyOtherVersionShowsTheUpdateMessageAndOpensTheStorePageTwoSecondsLater) {
  for (const char* other : {"0.1.6", "0.1.4", "0.1.5 ", "0.1.50"}) {
    SCOPED_TRACE(other);
    router_ = Router();
    server_.reply = ServerReply(other, "0.1.6.01", 1700);
    float start = Time::TimeSinceStart();
    Open(1.9f);
    ASSERT_EQ(router_.popups, std::vector<std::string>{C_CheckVersion::kOldVersionMessage});
    EXPECT_TRUE(opener_->Opens().empty() || opener_->Opens().back().time < start) << "not before 2 s";
    size_t before = opener_->Opens().size();
    engine_.RunFor(0.5f);
    auto opens = opener_->Opens();
    ASSERT_EQ(opens.size(), before + 1);
    EXPECT_EQ(opens.back().url, Config::AndroidUrl.Value());
    EXPECT_NEAR(opens.back().time - router_.popupTimes[0], 2.0f, engine_.FrameTime() + 1e-4);
    engine_.RunFor(3.0f);
    EXPECT_TRUE(router_.handovers.empty()) << "the download step never starts";
    EXPECT_EQ(Config::DataVersion, 0);
    EXPECT_EQ(opener_->Opens().size(), before + 1);
  }
}

TEST_F(CheckVersionTest, WithoutAServerVersionTheBuiltInRecordDecides) {
  struct Case {
    const char* name;
    VersionReply reply;
    int32_t autoFire;  // what AutoAttackState holds afterwards
  };
  VersionReply offline(ReturnCode::OfflineMode, Str(), nullptr);
  offline.IsLocal = true;
  VersionReply noVersion = ServerReply("0.1.5", "x", 1);
  noVersion.Data->versionData = nullptr;
  Case cases[] = {
      {"offline answer", offline, 3},
      {"no versionData, autoFire kept", noVersion, 1},
      {"nobody answers the query", VersionReply(), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConfig();
    router_ = Router();
    server_.reply = c.reply;
    Open(0.5f);
    EXPECT_EQ(Config::MetaVersion.ValueOr(""), "0.1.5.01");
    EXPECT_EQ(Config::DataVersion, 1501);
    EXPECT_EQ(Config::HuntingVersion, 1501);
    EXPECT_EQ(Config::BattleVersion, 1501);
    EXPECT_EQ(Config::AutoAttackState, c.autoFire);
    EXPECT_EQ(router_.handovers, std::vector<bool>{false});
  }
  // A build of another version is outdated for the built-in record as well.
  Str saved = Config::Version;
  Config::Version = "0.1.7";
  router_ = Router();
  server_.reply = offline;
  Open(2.5f);
  Config::Version = saved;
  EXPECT_TRUE(router_.handovers.empty());
  EXPECT_EQ(router_.popups.size(), 1u);
}

}  // namespace
