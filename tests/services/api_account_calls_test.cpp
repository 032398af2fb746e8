// The account, login and social-link calls against a loopback server: what they send, the token
// they keep, and the notices and dialogs a social link leads to.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "services/SignalRHub.h"
#include "services/download/AssetsManager.h"
#include "tests/services/ApiFixture.h"

namespace {

using namespace services_detail;
using nlohmann::json;
using services_test::Envelope;
using services_test::Reply;
using VelmorFW::EventDriven::Bind;

// What the screens would see of the API client's notices.
struct Screen {
  // A null text is stored as an empty string, so a notice without text still counts as one entry.
  std::vector<std::string> notices;
  std::vector<PopupConfirmEnum> dialogs;
  std::vector<std::string> linked;
  void OnNotify(Str text) { notices.push_back(text.ValueOr("")); }
  // The action that comes with the dialog is dropped, so these tests see which question was put
  // but never take up its offer.
  void OnConfirm(PopupConfirmEnum kind, VelmorFW::EventDriven::Delegate<void()>) { dialogs.push_back(kind); }
  void OnLinked(CE::ConnectSocialType, Str id) { linked.push_back(id.ValueOr("")); }
};

// The service of a player who is already signed in. SignIn answers true before it returns, so no
// test has to wait for it; "g-player" is the id that a Google link is then expected to announce
// and store.
class SignedInGoogle final : public SocialSignIn {
 public:
  bool Initialize() override { return true; }
  bool HasLocalPlayer() override { return true; }
  bool IsSignedIn() override { return true; }
  Str LocalPlayerId() override { return "g-player"; }
  void SignIn(Answer answer) override { answer.CallIfSet(true); }
};

// A sign-in service that fails where it is told to: at its start (false or an error) or at the
// player's sign-in, which it answers at once.
class FailingSignIn final : public SocialSignIn {
 public:
  // Start makes Initialize return false and StartThrows makes it throw. With SignIn, Initialize
  // succeeds and the refusal comes only from the sign-in's answer.
  enum class Fails { Start, StartThrows, SignIn };
  explicit FailingSignIn(Fails fails) : fails_(fails) {}
  bool Initialize() override {
    if (fails_ == Fails::StartThrows) throw std::runtime_error("the service is unavailable");
    return fails_ != Fails::Start;
  }
  bool HasLocalPlayer() override { return true; }
  bool IsSignedIn() override { return false; }
  Str LocalPlayerId() override { return Str(); }
  void SignIn(Answer answer) override { answer.CallIfSet(false); }

 private:
  Fails fails_;
};

// Tests reach the calls either through the delegates and events of api_->SocketO or directly
// through C_ApiManager. What the events report ends up in screen_, and what was sent is read back
// from the loopback server.
class AccountCallsTest : public services_test::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    api_ = GameObject::Create("feature")->AddComponent<C_ApiManager>();
    api_->SocketLink();
    screen_ = std::make_shared<Screen>();
    api_->SocketO->ShowPopupNotify.AddListener(Bind<&Screen::OnNotify>(screen_));
    api_->SocketO->ShowPopupConfirmWithAction.AddListener(Bind<&Screen::OnConfirm>(screen_));
    api_->SocketO->LinkSocialSuccess.AddListener(Bind<&Screen::OnLinked>(screen_));
    PlatformServices::Install(std::make_shared<SignedInGoogle>(), nullptr, nullptr);
    // A known starting token lets a test tell a kept token ("tok-0") from one taken out of a
    // reply.
    C_ApiManager::SetAccessToken("tok-0");
  }
  void TearDown() override {
    api_->SocketUnlink();
    // The installed services are not members of the fixture, so they are taken out here; otherwise
    // the next test would start with this one's sign-in service.
    PlatformServices::Install(nullptr, nullptr, nullptr);
    ApiClientTest::TearDown();
  }
  // The code travels inside the envelope while the HTTP status stays 200. The reply carries a
  // token and an account id whatever the code is, so a refusal has to be recognised by the code
  // alone. Calling this again replaces the script for the path, which lets a loop change the
  // answer. The script captures the code by value because it runs on a server thread after this
  // method has returned.
  void AnswerLink(int code) {
    server_.On("/api/facebook/LinkDeviceToSocial/", [code](auto&, auto& res) {
      Reply(res, 200, Envelope(code, {{"AccessToken", "linked-token"}, {"AccountId", "old-account"}}));
    });
  }
  Ref<C_ApiManager> api_;
  std::shared_ptr<Screen> screen_;
};

// SocketO can still be called after the unlink. The empty request list shows that the null answer
// came from the missing handler and not from a failed exchange.
TEST_F(AccountCallsTest, AfterUnlinkTheSetAnswersNullWithoutARequest) {
  api_->SocketUnlink();
  EXPECT_FALSE(api_->SocketO->GetAccount.Call());
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(AccountCallsTest, TheNicknameMessageSendsTheThreeValuesAndAnUnchangedBorder) {
  server_.On("/api/account/UpdateNicknameAndRegion/",
             [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  auto answer = api_->SocketO->UpdateNickNameAndRegion.Call("Ann", "VN", 4);
  ASSERT_TRUE(answer);
  json body = json::parse(RequestsTo("/api/account/UpdateNicknameAndRegion/")[0].body);
  // The whole Data object is compared, so an additional field fails the test just as a wrong value
  // does. The caller passes no border; the -1 is added on the way.
  EXPECT_EQ(body["Data"], json({{"Nickname", "Ann"}, {"Region", "VN"}, {"AvatarId", 4}, {"BorderId", -1}}));
}

TEST_F(AccountCallsTest, ThePaidNameChangePostsTheRecordAndOtherwiseTheDeviceAnswers) {
  const std::string path = "/api/account/UpdateNicknameAndRegionWithGold/";
  server_.On(path, [](auto&, auto& res) { Reply(res, 200, Envelope(200, nullptr)); });
  auto request = New<RQ::UpdateNicknameAndRegionRequestData>(Str("Ann"), Str("DE"), 3, 5);
  auto answer = api_->SocketO->UpdateNickNameAndRegionWithGold.Call(request);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OK);
  ASSERT_EQ(RequestsTo(path).size(), 1u);
  EXPECT_EQ(json::parse(RequestsTo(path)[0].body)["Data"],
            json({{"Nickname", "Ann"}, {"Region", "DE"}, {"AvatarId", 3}, {"BorderId", 5}}));

  // A failed request and no network both go to the device's own rules (here: a new nickname
  // needs the server), and nothing more is sent.
  C_ApiManager::SetAddresses(services_test::RefusedUrl("/"), "");
  // In the first pass the device reports a network but the address refuses the connection; in the
  // second the device reports no network at all.
  for (bool online : {true, false}) {
    Network::SetInternetReachability(online ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable);
    auto local = C_ApiManager::UpdateNickNameAndRegionWithGold(request);
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->IsLocal);
    EXPECT_EQ(local->ReturnCode, ReturnCode::OfflineMode);
  }
  // The one request is that of the successful call above; neither pass of the loop has added to
  // it.
  EXPECT_EQ(RequestsTo(path).size(), 1u);
}

TEST_F(AccountCallsTest, OnlyAnOkSelectionReplacesTheToken) {
  auto answerSelection = [this](int code) {
    server_.On("/api/account/SelectAccount/", [code](auto&, auto& res) {
      // The payload is protobuf bytes inside a JSON envelope. Passing them through
      // HttpRequest<Bytes> and taking its Data gives them the same JSON form that the client's own
      // requests use.
      Bytes b = ConfigDataProtobufSerializer::Serialize(New<RS::SelectAccountResponseData>("new-token"));
      Reply(res, 200, Envelope(code, HttpRequest<Bytes>(b).ToJson()["Data"]));
    });
  };
  // This refusal also carries "new-token", so the token check below fails if the client takes the
  // token without looking at the code.
  answerSelection(614);
  auto request = New<RQ::SelectAccountRequestData>("acc-9", "dev-1");
  ASSERT_TRUE(C_ApiManager::SelectAccount(request));
  EXPECT_EQ(C_ApiManager::AccessToken(), "tok-0");
  answerSelection(200);
  EXPECT_EQ(C_ApiManager::SelectAccount(request)->ReturnCode, ReturnCode::OK);
  EXPECT_EQ(C_ApiManager::AccessToken(), "new-token");
  // The account id reaches the local settings on the main thread.
  engine_.RunFrames(2);
  EXPECT_EQ(Config::AccountID, "acc-9");
}

TEST_F(AccountCallsTest, ALinkThatIsRateLimitedAsksForATokenAndShowsNothing) {
  AnswerLink(429);
  api_->LinkDeviceToSocialAsync("g-1", "", CE::ConnectSocialType::Google, false);
  engine_.RunFrames(2);
  // Exactly one: a link that asked again for each frame or each retry would fail here.
  EXPECT_EQ(tokens_.load(), 1);
  EXPECT_TRUE(screen_->notices.empty());
  EXPECT_TRUE(screen_->dialogs.empty());
}

// The same code 601 leads to a different dialog for Google and for Facebook, while 638 leads to
// none.
TEST_F(AccountCallsTest, AnIdentityLinkedElsewhereOffersItsAccount) {
  struct Case {
    int code;
    CE::ConnectSocialType type;
    std::vector<PopupConfirmEnum> dialogs;
  } cases[] = {
      {601, CE::ConnectSocialType::Google, {PopupConfirmEnum::LoadOldAccountGG}},
      {601, CE::ConnectSocialType::Facebook, {PopupConfirmEnum::LoadOldAccount}},
      {638, CE::ConnectSocialType::Google, {}},
  };
  for (const Case& c : cases) {
    // The screen lives for the whole test, so without this the second pass would still hold the
    // first one's dialog.
    screen_->dialogs.clear();
    AnswerLink(c.code);
    api_->LinkDeviceToSocialAsync("id-1", "", c.type, false);
    engine_.RunFrames(2);
    EXPECT_EQ(screen_->dialogs, c.dialogs) << c.code;
  }
}

TEST_F(AccountCallsTest, AnAutomaticGoogleLinkIsQuietButAnnounced) {
  AnswerLink(200);
  api_->LinkGoogle(true);
  engine_.RunFrames(3);
  EXPECT_TRUE(screen_->notices.empty());
  // The announced id is the one from the sign-in service, not the "old-account" that the server's
  // reply names.
  EXPECT_EQ(screen_->linked, std::vector<std::string>{"g-player"});
  EXPECT_EQ(C_ApiManager::AccessToken(), "linked-token");
  EXPECT_EQ(Config::GoogleID, "g-player");
}

// A sign-in that never happened links nothing, so a guest stays a guest for the hub's sign-out
// guard; the player asked in person hears that it failed.
TEST_F(AccountCallsTest, AFailedSignInLeavesTheAccountUnlinked) {
  using Fails = FailingSignIn::Fails;
  const struct {
    const char* what;
    bool google;  // else Game Center
    std::shared_ptr<SocialSignIn> service;
    // Whether a notice is expected. It is true only where the service started and the sign-in
    // itself was refused; a service that is absent or does not start stays silent, although both
    // kinds of row make the same call with false.
    bool told;
  } cases[] = {
      {"no Google service", true, nullptr, false},
      {"Google does not start", true, std::make_shared<FailingSignIn>(Fails::Start), false},
      {"Google fails to start", true, std::make_shared<FailingSignIn>(Fails::StartThrows), false},
      {"the player refuses Google", true, std::make_shared<FailingSignIn>(Fails::SignIn), true},
      {"the player refuses Game Center", false, std::make_shared<FailingSignIn>(Fails::SignIn), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both marks go back to 0 before each pass, so a link made by one case cannot be taken for the
    // next one's result.
    Config::SetLinkedGG(0);
    Config::SetLinkedGC(0);
    screen_->notices.clear();
    // Only the service under test is installed and the other slot is emptied, so the
    // SignedInGoogle from SetUp cannot answer in its place.
    PlatformServices::Install(c.google ? c.service : nullptr, c.google ? nullptr : c.service, nullptr);
    if (c.google)
      api_->LinkGoogle(false);
    else
      api_->LinkGameCenter(false);
    engine_.RunFrames(3);
    EXPECT_EQ(Config::GetLinkedGG(), 0);
    EXPECT_EQ(Config::GetLinkedGC(), 0);
    EXPECT_EQ(screen_->notices.size(), c.told ? 1u : 0u);
    // This list is not cleared between passes, so it must stay empty through all the cases
    // together.
    EXPECT_TRUE(screen_->linked.empty());
  }
}

TEST_F(AccountCallsTest, LoadingTheOldAccountOfflineOnlyShowsTheNetworkError) {
  std::vector<std::string> results;
  struct Results {
    std::vector<std::string>* out;
    void On(Str text) { out->push_back(text.ValueOr("")); }
  };
  auto sink = std::make_shared<Results>(Results{&results});
  api_->SocketO->ShowPopupResult.AddListener(Bind<&Results::On>(sink));
  // Kept to show that the offline attempt leaves the current player's data in place.
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  api_->HandleLoadOldAccount();
  EXPECT_EQ(results, std::vector<std::string>{"NetworkError"});
  EXPECT_EQ(Config::PlayerData, player);
}

// Online, the old account is loaded afresh, and the player's own picture kept for the account
// before is fetched again for it.
TEST_F(AccountCallsTest, LoadingTheOldAccountForgetsThePlayersOwnPicture) {
  // Registered only when the name is still free, so the test also works after another one has
  // registered the scene. The loader is empty because no content of the scene is looked at.
  if (!SceneManager::IsRegistered("scene_Feature")) SceneManager::Register("scene_Feature", [](Scene&) {});
  Ref<AssetsManager> assets = GameObject::Create("assets")->AddComponent<AssetsManager>();
  // The picture and the flag below start out set, since otherwise the two checks after the call
  // would hold even if it did nothing.
  assets->avatar = std::make_shared<Sprite>("mine", nullptr, Rect(0, 0, 8, 8));
  Config::IsPlayed = true;
  api_->HandleLoadOldAccount();
  EXPECT_FALSE(assets->avatar);
  EXPECT_FALSE(Config::IsPlayed);
  GameObject::Destroy(assets->GetGameObject());
}

TEST_F(AccountCallsTest, TheBanQueryCarriesAnEmptyAddress) {
  // This call uses bare protobuf in both directions, without the JSON envelope of the other calls,
  // so the script writes the bytes itself and does not use Envelope.
  server_.On("/api/account/CheckBan/", [](auto&, httplib::Response& res) {
    Bytes b = ConfigDataProtobufSerializer::Serialize(New<CM::APICheckBanResponseData>(uint8_t{2}, 7));
    res.set_content(std::string(b->begin(), b->end()), "application/octet-stream");
  });
  struct Outcome {
    // -1 means no answer yet; the wait below relies on it, as the expected reason is 7.
    int reason = -1;
    bool failed = false;
    void OnSuccess(Ref<CM::APICheckBanResponseData> answer) { reason = answer->BanReason; }
    void OnFailure(std::exception_ptr) { failed = true; }
  };
  auto outcome = std::make_shared<Outcome>();
  api_->SocketO->CheckBan.Call(Bind<&Outcome::OnSuccess>(outcome), Bind<&Outcome::OnFailure>(outcome));
  // The result comes through callbacks, so the engine has to be stepped until one of them has run.
  // The sleeps allow about a second (200 times 5 ms) plus the time of the steps; if nothing
  // arrives, reason is still -1 and the check after the loop fails.
  for (int i = 0; i < 200 && outcome->reason < 0 && !outcome->failed; ++i) {
    engine_.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(outcome->reason, 7);
  auto seen = RequestsTo("/api/account/CheckBan/");
  // An assertion that ends the test, because the next line reads the first element.
  ASSERT_EQ(seen.size(), 1u);
  const std::string& body = seen[0].body;
  auto request = ConfigDataProtobufSerializer::Deserialize<Ref<CM::APICheckBanRequestData>>(
      NewBytes(std::vector<uint8_t>(body.begin(), body.end())));
  EXPECT_EQ(request->DeviceID, "dev-1");
  // Either a null or an empty address is accepted after the round trip.
  EXPECT_TRUE(request->IP.IsNullOrEmpty());
}

}  // namespace
