// The energy, reward, leaderboard, mail, level-up, arsenal, supporter, booster, quest, event and
// friend calls: one table of their rows run against a loopback server scripted per path (a good
// answer, a refused token, a failed request, an answer without data, no network) with the real
// offline database behind them, and the calls that add steps of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/MapModeKey.h"
#include "services/ApiRows.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "tests/services/ApiFixture.h"

namespace {

using namespace services_detail;
using namespace api_detail;
using nlohmann::json;
using services_test::DeviceClock;
using services_test::Envelope;
using services_test::Reply;
using Api = C_ApiManager;

// What a call gave back.
struct CallOutcome {
  // These defaults describe a null answer. hasData stays false when the answer's Data is an
  // AnyObject, so it has to be read together with typed.
  bool answered = false, local = false, hasData = false;
  bool typed = true;  // false for answers that carry no typed data
  int code = 0;
};

// Flattens any answer type into one plain record, so that a single test body can judge calls whose
// answers share no common type. A null answer returns the defaults at once, because nothing after
// that check may dereference it.
template <class A>
CallOutcome CallOf(const A& answer) {
  CallOutcome o;
  if (!answer) return o;
  o.answered = true;
  o.local = answer->IsLocal;
  o.code = static_cast<int>(answer->ReturnCode);
  // The branch is picked at compile time from the declared type of Data. An AnyObject is not
  // tested for content; it marks the outcome untyped instead, and the Ok check later expects
  // hasData to equal typed, so such answers must report no data.
  if constexpr (std::is_same_v<std::decay_t<decltype(answer->Data)>, AnyObject>)
    o.typed = false;
  else
    o.hasData = static_cast<bool>(answer->Data);
  return o;
}

// One call and the row it must obey. The row is held by address, so it has to outlive the table,
// and run delays the call until the test has scripted the server and the network.
struct Case {
  const char* label;
  const PathRow* op;
  std::function<CallOutcome()> run;
};

// Wraps the call in a lambda without captures, so its arguments are built anew at each run. A
// request record that a call writes into, as BuyEnergy does with Action, therefore does not carry
// over to the next script.
#define SHOREHOLD_CASE(label, op, ...)             \
  Case {                                           \
    label, &op, [] { return CallOf(__VA_ARGS__); } \
  }

// clang-format off
const std::vector<Case>& Cases() {
  // Built on the first call and kept for the whole run, since a position in this vector is the
  // test parameter. Labels must differ from each other and hold letters, digits or underscores,
  // because gtest builds test names from them. Two labels may share a row, as GetEnergy and
  // GetStaticEnergy do.
  static const std::vector<Case> cases = {
    SHOREHOLD_CASE("TutorialReward", kTutorialReward, Api::TutorialReward()),
    SHOREHOLD_CASE("GetEnergy", kGetStaticEnergy, Api::GetEnergy()),
    SHOREHOLD_CASE("GetStaticEnergy", kGetStaticEnergy, Api::GetStaticEnergy()),
    SHOREHOLD_CASE("AdRewardFreeEnergy", kAdRewardFreeEnergy, Api::AdRewardFreeEnergy("unit")),
    SHOREHOLD_CASE("StaticAdRewardFreeEnergy", kAdRewardFreeEnergy, Api::StaticAdRewardFreeEnergy("unit")),
    SHOREHOLD_CASE("BuyEnergy", kBuyEnergy, Api::BuyEnergy(New<RQ::BuyEnergyRequestData>())),
    SHOREHOLD_CASE("StaticBuyEnergyInBattle", kBuyEnergy, Api::StaticBuyEnergyInBattle(New<RQ::BuyEnergyRequestData>())),
    SHOREHOLD_CASE("StaticBuyEnergy", kStaticBuyEnergy, Api::StaticBuyEnergy(New<RQ::BuyEnergyRequestData>("Menu"))),
    SHOREHOLD_CASE("AdXReward", kStaticAdXReward, Api::AdXReward(New<RQ::AdXRewardRequestData>())),
    SHOREHOLD_CASE("AdRewardNewMap", kAdRewardNewMap, Api::AdRewardNewMap("unit")),
    SHOREHOLD_CASE("AdRewardFreeCrate", kAdRewardFreeCrate, Api::AdRewardFreeCrate("unit")),
    SHOREHOLD_CASE("AdRewardFree", kStaticAdRewardFree, Api::AdRewardFree("unit")),
    SHOREHOLD_CASE("AdRewardFreeGold", kAdRewardFreeGold, Api::AdRewardFreeGold("unit")),
    SHOREHOLD_CASE("AdRewardEndGame", kAdRewardEndGame, Api::AdRewardEndGame("unit")),
    SHOREHOLD_CASE("WinComboReward", kWinComboReward, Api::WinComboReward()),
    SHOREHOLD_CASE("GetLeaderboardWorld", kGetLeaderboardWorld, Api::GetLeaderboardWorld(3)),
    SHOREHOLD_CASE("GetLeaderboardCountry", kGetLeaderboardCountry, Api::GetLeaderboardCountry(3, "VN")),
    SHOREHOLD_CASE("GetLeaderboardFriend", kGetLeaderboardFriend, Api::GetLeaderboardFriend(NewList<Str>({"f1"}))),
    SHOREHOLD_CASE("GetTopZDLeaderBoard", kGetTopZDLeaderBoard, Api::GetTopZDLeaderBoard()),
    SHOREHOLD_CASE("GetSubscription", kGetSubscription, Api::GetSubscription(New<RQ::GetSubscriptionRequestData>())),
    SHOREHOLD_CASE("GetMailNews", kGetMailNews, Api::GetMailNews()),
    SHOREHOLD_CASE("GetMailRewards", kGetMailRewards, Api::GetMailRewards()),
    SHOREHOLD_CASE("GetMailPurchases", kGetMailPurchases, Api::GetMailPurchases()),
    SHOREHOLD_CASE("ClaimMailRewards", kClaimMailRewards, Api::ClaimMailRewards("m1")),
    SHOREHOLD_CASE("ClaimMailPurchase", kClaimMailPurchase, Api::ClaimMailPurchase("m1")),
    SHOREHOLD_CASE("ReadMailNews", kReadMailNews, Api::ReadMailNews("m1")),
    SHOREHOLD_CASE("ReadMailRewards", kReadMailRewards, Api::ReadMailRewards("m1")),
    SHOREHOLD_CASE("ReadMailPurchases", kReadMailPurchases, Api::ReadMailPurchases("m1")),
    SHOREHOLD_CASE("CheckLevelUp", kCheckLevelUp, Api::CheckLevelUp()),
    SHOREHOLD_CASE("LevelUpReward", kLevelUpReward, Api::LevelUpReward()),
    SHOREHOLD_CASE("EquipWeapon", kEquipWeapon, Api::EquipWeapon(1)),
    SHOREHOLD_CASE("BuyAmmo", kBuyAmmo, Api::BuyAmmo(New<RQ::BuyAmmoRequestData>())),
    SHOREHOLD_CASE("BuyWeapon", kBuyWeapon, Api::BuyWeapon(New<RQ::BuyWeaponRequestData>())),
    SHOREHOLD_CASE("AdUpgradeRateWeapon", kAdUpgradeRateWeapon, Api::AdUpgradeRateWeapon(New<RQ::AdUpgradeRateWeaponRequestData>())),
    SHOREHOLD_CASE("UpgradeAllWeapon", kUpgradeAllWeapon, Api::UpgradeAllWeapon(New<RQ::UpgradeAllWeaponRequestData>())),
    SHOREHOLD_CASE("UpgradeWeapon", kUpgradeWeapon, Api::UpgradeWeapon(New<RQ::UpgradeWeaponRequestData>())),
    SHOREHOLD_CASE("UpgradeWeaponLevel", kUpgradeWeaponLevel, Api::UpgradeWeaponLevel(New<RQ::UpgradeWeaponLevelRequestData>())),
    SHOREHOLD_CASE("UnlockUpgradeWeaponLevel", kUnlockUpgradeWeaponLevel, Api::UnlockUpgradeWeaponLevel(New<RQ::UnlockUpgradeWeaponRequestData>())),
    SHOREHOLD_CASE("UnlockUpgradeWeapon", kUnlockUpgradeWeapon, Api::UnlockUpgradeWeapon(New<RQ::UnlockUpgradeWeaponRequestData>())),
    SHOREHOLD_CASE("EquipScope", kEquipScope, Api::EquipScope(1, 2)),
    SHOREHOLD_CASE("BuyArmor", kBuyArmor, Api::BuyArmor(5, true)),
    SHOREHOLD_CASE("EquipArmor", kEquipArmor, Api::EquipArmor(5)),
    SHOREHOLD_CASE("AdUpgradeRateArmor", kAdUpgradeRateArmor, Api::AdUpgradeRateArmor(New<RQ::AdUpgradeRateArmorRequestData>())),
    SHOREHOLD_CASE("UpgradeArmor", kUpgradeArmor, Api::UpgradeArmor(New<RQ::UpgradeArmorRequestData>())),
    SHOREHOLD_CASE("UpgradeAllArmor", kUpgradeAllArmor, Api::UpgradeAllArmor(New<RQ::UpgradeAllArmorRequestData>())),
    SHOREHOLD_CASE("UnlockUpgradeArmor", kUnlockUpgradeArmor, Api::UnlockUpgradeArmor(New<RQ::UnlockUpgradeArmorRequestData>())),
    SHOREHOLD_CASE("BuyTurret", kBuyTurret, Api::BuyTurret(3, false)),
    SHOREHOLD_CASE("EquipTurret", kEquipTurret, Api::EquipTurret(1)),
    SHOREHOLD_CASE("AdUpgradeRateTurret", kAdUpgradeRateTurret, Api::AdUpgradeRateTurret(New<RQ::AdUpgradeRateTurretRequestData>())),
    SHOREHOLD_CASE("UpgradeTurret", kUpgradeTurret, Api::UpgradeTurret(New<RQ::UpgradeTurretRequestData>())),
    SHOREHOLD_CASE("UpgradeTurretLevel", kUpgradeTurretLevel, Api::UpgradeTurretLevel(New<RQ::UpgradeTurretRequestData>())),
    SHOREHOLD_CASE("UnlockUpgradeTurretLevel", kUnlockUpgradeTurretLevel, Api::UnlockUpgradeTurretLevel(New<RQ::UnlockUpgradeTurretRequestData>())),
    SHOREHOLD_CASE("UpgradeAllTurret", kUpgradeAllTurret, Api::UpgradeAllTurret(New<RQ::UpgradeAllTurretRequestData>())),
    SHOREHOLD_CASE("UnlockUpgradeTurret", kUnlockUpgradeTurret, Api::UnlockUpgradeTurret(New<RQ::UnlockUpgradeTurretRequestData>())),
    SHOREHOLD_CASE("UseSupporter", kUseSupporter, Api::UseSupporter(CE::BoosterType{}, 1)),
    SHOREHOLD_CASE("MoreSupporter", kMoreSupporter, Api::MoreSupporter(CE::BoosterType{}, 1)),
    SHOREHOLD_CASE("AdUpgradeRateSupporter", kAdUpgradeRateSupporter, Api::AdUpgradeRateSupporter(New<RQ::AdUpgradeRateSupporterRequestData>())),
    SHOREHOLD_CASE("UpgradeSupporter", kUpgradeSupporter, Api::UpgradeSupporter(New<RQ::UpgradeSupporterRequestData>())),
    SHOREHOLD_CASE("UpgradeSupporterLevel", kUpgradeSupporterLevel, Api::UpgradeSupporterLevel(New<RQ::UpgradeSupporterRequestData>())),
    SHOREHOLD_CASE("UnlockUpgradeSupporterLevel", kUnlockUpgradeSupporterLevel, Api::UnlockUpgradeSupporterLevel(New<RQ::UnlockUpgradeSupporterRequestData>())),
    SHOREHOLD_CASE("UpgradeAllSupporter", kUpgradeAllSupporter, Api::UpgradeAllSupporter(New<RQ::UpgradeAllSupporterRequestData>())),
    SHOREHOLD_CASE("EquipBooster", kEquipBooster, Api::EquipBooster(New<RQ::EquipBoosterRequestData>())),
    SHOREHOLD_CASE("BuyBooster", kBuyBooster, Api::BuyBooster(New<RQ::BuyBoosterRequestData>())),
    SHOREHOLD_CASE("GetMainQuest", kGetMainQuest, Api::GetMainQuest(4)),
    SHOREHOLD_CASE("GetDailyQuest", kStaticGetDailyQuest, Api::GetDailyQuest()),
    SHOREHOLD_CASE("StaticGetDailyQuest", kStaticGetDailyQuest, Api::StaticGetDailyQuest()),
    SHOREHOLD_CASE("ChangeDailyQuest", kChangeDailyQuest, Api::ChangeDailyQuest(New<RQ::ChangeDailyQuestRequestData>())),
    SHOREHOLD_CASE("ClaimMainQuest", kClaimMainQuest, Api::ClaimMainQuest(New<RQ::ClaimQuestRequestData>())),
    SHOREHOLD_CASE("ClaimDailyQuest", kClaimDailyQuest, Api::ClaimDailyQuest(New<RQ::ClaimQuestRequestData>())),
    SHOREHOLD_CASE("ClaimBigQuest", kClaimBigQuest, Api::ClaimBigQuest(New<RQ::ClaimQuestRequestData>())),
    SHOREHOLD_CASE("UnlockDailyQuest", kUnlockDailyQuest, Api::UnlockDailyQuest(New<RQ::UnlockDailyQuestRequestData>())),
    SHOREHOLD_CASE("GetPlayerOffer", kGetPlayerOffer, Api::GetPlayerOffer()),
    SHOREHOLD_CASE("UpdateEventLastShow", kUpdateEventLastShow, Api::UpdateEventLastShow(New<RQ::UpdateEventLastShowRequestData>())),
    SHOREHOLD_CASE("ClaimInviteCycle", kClaimInviteCycle, Api::ClaimInviteCycle(New<RQ::ClaimInviteCycleRequestData>())),
    SHOREHOLD_CASE("ClaimSoloCycle", kClaimSoloCycle, Api::ClaimSoloCycle(New<RQ::ClaimInviteCycleRequestData>())),
    SHOREHOLD_CASE("GetFriend", kGetFriend, Api::GetFriend(New<RQ::GetFriendRequestData>())),
    SHOREHOLD_CASE("AddFriend", kAddFriend, Api::AddFriend(New<RQ::AddFriendRequestData>())),
  };
  return cases;
}
// clang-format on

enum class CallScript { Ok, Refused, Failed, WithoutData, NoNetwork };

// Gives the second half of a test name. A new script needs a case here and an entry in the Values
// list of the instantiation below; without the latter it would not run at all.
const char* ScriptName(CallScript s) {
  switch (s) {
    case CallScript::Ok:
      return "Ok";
    case CallScript::Refused:
      return "Refused";
    case CallScript::Failed:
      return "Failed";
    case CallScript::WithoutData:
      return "WithoutData";
    case CallScript::NoNetwork:
      return "NoNetwork";
  }
  // Reached when the value matches no case above; the test name then ends in a bare underscore.
  return "";
}

// A fixed, recognisable moment. After a call the tests compare the server clock with it to tell a
// clock that was left alone from one that was reset to the device clock.
const DateTime kStaleServerTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// Sets the starting state that the expectations count from: both base addresses on the loopback
// server, token tok-0 and a server clock at a known time. Tokens fetched later are numbered from
// tok-1, and tokens_ counts them.
class PlayerCallsTest : public services_test::ApiClientTest {
 protected:
  void SetUp() override {
    ApiClientTest::SetUp();
    // The two prefixes must stay the same as those PathOf builds, or scripted answers and recorded
    // requests would be looked up under paths the calls do not use.
    C_ApiManager::SetAddresses(server_.Url("/"), server_.Url("/shared/"));
    C_ApiManager::SetAccessToken("tok-0");
    // A fresh server clock at a known time: the token is not out of time.
    RequestResponeHandler::SetTime(kStaleServerTime);
  }
  void TearDown() override {
    // The installed battle is global state. Clearing it here keeps the level set by one test out
    // of the map keys of the next, even when a test stops early at a failed assertion.
    MapModeKey::Install(nullptr);
    ApiClientTest::TearDown();
  }
  // Turns a row into the path the server sees: a row on the shared base with path "x" becomes
  // "/shared/x", any other becomes "/x".
  static std::string PathOf(const ApiPath& row) {
    return std::string(row.base == ApiBase::Shared ? "/shared/" : "/") + row.path;
  }
  // Takes a new snapshot at each call, in order of arrival, so a test can call it again after a
  // further request and index the newest entry.
  std::vector<services_test::SeenRequest> Seen(const ApiPath& row) { return RequestsTo(PathOf(row)); }
  // Throws when the body is empty or has no Data member, so it suits posted calls and not the GET
  // rows. A Data of null is still returned as a json null.
  static json DataOf(const services_test::SeenRequest& r) { return json::parse(r.body).at("Data"); }

  // Answers the row's path: a good answer (protobuf bytes where the row says so, a record naming
  // the member the row's answers carry), after a refused token once when asked.
  void Serve(const ApiPath& row, CallScript script, const char* carries = nullptr) {
    // The letter D decides the form of the good answer: a string for protobuf rows, a json record
    // for the others.
    const bool protobuf = row.steps.Has('D');
    const json record = carries ? json{{carries, 1}} : json::object();
    // The handler outlives this function, so it captures by value. The counter sits behind a
    // shared pointer, so copies of the handler count together, and it is atomic because requests
    // may be handled on another thread. Serving the same path again starts a new count.
    server_.On(PathOf(row), [script, protobuf, record, calls = std::make_shared<std::atomic<int>>(0)](
                                auto&, httplib::Response& res) {
      int n = ++*calls;
      // Every attempt gets this answer, so a call that wrongly retried after a failure would show
      // up as a second request.
      if (script == CallScript::Failed) {
        res.status = 500;
        return;
      }
      // The first request alone is refused. A call that fetches a new token and posts again has n
      // at 2 and falls through to the good answer below.
      if (script == CallScript::Refused && n == 1) {
        res.status = 401;
        return;
      }
      // The envelope reports success but its Data is null, which separates rows that need data
      // from rows that pass the code on.
      if (script == CallScript::WithoutData) {
        Reply(res, 200, Envelope(200, nullptr));
        return;
      }
      // Also reached under NoNetwork: a row that does not check the network first still posts, and
      // is then expected to behave as under Ok.
      Reply(res, 200, Envelope(200, protobuf ? json("") : record));
    });
  }
};

// The parameter is a position in Cases() and a script, so each test looks its row up again when it
// runs.
class PlayerCallRows : public PlayerCallsTest, public ::testing::WithParamInterface<std::tuple<size_t, CallScript>> {};

// Derives the expected behaviour from the row's own step letters instead of listing it per call.
// It scripts the path, runs the call once, then checks either the device's answer or the request
// and reply. Changing a letter in a row changes what is expected here, so the fixed lists in
// PlayerCallTable hold some of the letters in place.
TEST_P(PlayerCallRows, FollowTheirRow) {
  const Case& c = Cases()[std::get<0>(GetParam())];
  const CallScript script = std::get<1>(GetParam());
  const ApiPath& row = c.op->call;
  const ApiSteps& steps = row.steps;
  const bool hasTwin = c.op->twin != nullptr;
  // The path must be scripted before the call runs, and the member named by the row goes into the
  // good answer.
  Serve(row, script, c.op->carries);
  if (script == CallScript::NoNetwork) Network::SetInternetReachability(NetworkReachability::NotReachable);

  const CallOutcome out = c.run();
  const auto seen = Seen(row);
  // This offset runs through all token checks below. With the letter A the first request already
  // carries tok-1; without it, it carries tok-0.
  const int tokensBefore = steps.Has('A') ? 1 : 0;  // a new token before every call

  // The device answers: with no network when the row checks first, after a failed request when
  // the row falls back; the server clock is reset to the device clock where the row says so.
  // A change the device can answer is answered there without network whatever the letters.
  const bool offline =
      script == CallScript::NoNetwork && (steps.Has('N') || (c.op->effect == ApiEffect::WritesAccount && hasTwin));
  // The other way to the device: the request did go out, came back as a 500, and the row allows
  // the device to take over.
  const bool fallback = script == CallScript::Failed && steps.Has('F');
  if (offline || fallback) {
    // Offline nothing may leave the device. In the fallback exactly one request is expected, so
    // the device takes over without a second attempt.
    EXPECT_EQ(seen.size(), offline ? 0u : 1u);
    // Without a twin nobody can answer, and the call must return null.
    EXPECT_EQ(out.answered, hasTwin);
    if (hasTwin) {
      EXPECT_TRUE(out.local);
    }
    // Whatever the twin queued is replayed to the row's replay path; after a failed request, with
    // the request id that request went with (the server may have applied it and lost the answer).
    for (const auto& queued : C_LocalDatabaseManager::CallQueue()) {
      EXPECT_EQ(queued->apiName, Str(c.op->ReplayPath()));
      if (fallback) {
        // The length is checked first, so that two empty ids cannot count as a match in the next
        // comparison.
        EXPECT_EQ(seen.front().Header("X-Request-Id").size(), 32u);
        EXPECT_EQ(queued->requestId, Str(seen.front().Header("X-Request-Id")));
      }
    }
    // With the letter S the clock must equal the device clock on both ways in. Without it the
    // clock must be untouched offline; after a failed request it is not checked.
    if (steps.Has('S')) {
      EXPECT_EQ(RequestResponeHandler::ServerTime().Ticks(), DeviceClock::Now());
    } else if (offline) {
      EXPECT_EQ(RequestResponeHandler::ServerTime().Ticks(), kStaleServerTime.Ticks());
    }
    // The device's answer is fully judged here; the checks below assume a request that the server
    // answered for itself.
    return;
  }

  // Every other case reaches the server, on the row's base address, verb and body form.
  ASSERT_FALSE(seen.empty());
  const auto& first = seen.front();
  if (steps.Has('G')) {
    EXPECT_EQ(first.method, "GET");
    EXPECT_TRUE(first.body.empty());
  } else {
    EXPECT_EQ(first.method, "POST");
    const json data = DataOf(first);
    // P is tested before J, so a row with both letters is held to the protobuf form. A row with
    // neither letter must still send a Data member, with null in it.
    if (steps.Has('P')) {
      EXPECT_TRUE(data.is_string());
    } else if (steps.Has('J')) {
      EXPECT_TRUE(data.is_object()) << first.body;
    } else {
      EXPECT_TRUE(data.is_null());
    }
  }
  // For a refused call this is the token of the first attempt; the one of the second attempt is
  // checked in the switch below.
  EXPECT_EQ(first.Header("Authorization"), std::string("Bearer tok-") + std::to_string(tokensBefore));

  switch (script) {
    case CallScript::Ok:
    // A row gets here without network when it neither checks the network first nor is an account
    // change with a twin. It posts as usual, and the loopback server answers.
    case CallScript::NoNetwork:
      EXPECT_EQ(seen.size(), 1u);
      EXPECT_EQ(tokens_.load(), tokensBefore);
      EXPECT_TRUE(out.answered);
      EXPECT_FALSE(out.local);
      EXPECT_EQ(out.code, 200);
      // Typed answers must carry data. Untyped ones must report none, because CallOf leaves
      // hasData false for them.
      EXPECT_EQ(out.hasData, out.typed);
      break;
    case CallScript::WithoutData:
      // The rows whose lists and rewards need their bytes answer nothing; the others hand on
      // the server's code.
      EXPECT_EQ(seen.size(), 1u);
      EXPECT_EQ(out.answered, !c.op->needsData);
      EXPECT_FALSE(out.hasData);
      break;
    case CallScript::Refused:
      // An empty reply: one new token and one more attempt, or null at once.
      EXPECT_EQ(seen.size(), steps.Has('R') ? 2u : 1u);
      // For a row with both A and R this gives 1 + 1 = 2 tokens and a second request with tok-2.
      // With R alone it is 0 + 1 = 1 token and tok-1. Without R no token is added and the call
      // returns null.
      EXPECT_EQ(tokens_.load(), tokensBefore + (steps.Has('R') ? 1 : 0));
      EXPECT_EQ(out.answered, steps.Has('R'));
      if (steps.Has('R')) {
        EXPECT_EQ(seen[1].Header("Authorization"), std::string("Bearer tok-") + std::to_string(tokensBefore + 1));
      }
      break;
    case CallScript::Failed:
      // No fallback: the failure marker does not decode.
      EXPECT_EQ(seen.size(), 1u);
      EXPECT_FALSE(out.answered);
      break;
  }
}

// Joins label and script, for example EquipScope_Refused. gtest needs the result to be unique
// within the suite.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, CallScript>>& info) {
  return std::string(Cases()[std::get<0>(info.param)].label) + "_" + ScriptName(std::get<1>(info.param));
}

// Crosses every position in the table with all five scripts, so a row added to Cases() gets five
// tests without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerCallRows,
                         ::testing::Combine(::testing::Range<size_t>(0, Cases().size()),
                                            ::testing::Values(CallScript::Ok, CallScript::Refused, CallScript::Failed,
                                                              CallScript::WithoutData, CallScript::NoNetwork)),
                         CaseName);

// The rows as the server knows them: the shared server answers the world and country boards and
// the friend calls; the twins are those of the offline database; the armour calls have none.
TEST(PlayerCallTable, SharedBaseAndTwinsAreThoseOfTheServerAndTheDevice) {
  // The labels are collected in table order and compared as a list, so moving a row within Cases()
  // can break the expectation as well as adding one.
  std::vector<std::string> shared;
  for (const Case& c : Cases())
    if (c.op->call.base == ApiBase::Shared) shared.push_back(c.label);
  EXPECT_EQ(shared,
            (std::vector<std::string>{"GetLeaderboardWorld", "GetLeaderboardCountry", "GetFriend", "AddFriend"}));
  // These rows, the two booster calls among them, have no device counterpart. Without N, R and F
  // they neither check the network first, nor retry after a refused token, nor fall back after a
  // failure.
  for (const PathRow* armour : {&kBuyArmor, &kEquipArmor, &kAdUpgradeRateArmor, &kUpgradeArmor, &kUpgradeAllArmor,
                                &kUnlockUpgradeArmor, &kEquipBooster, &kBuyBooster}) {
    EXPECT_EQ(armour->twin, nullptr) << armour->call.name;
    for (char letter : {'N', 'R', 'F'}) EXPECT_FALSE(armour->call.steps.Has(letter)) << armour->call.name;
  }
  // Same method for the letter S: the list names the calls expected to reset the server clock when
  // the device answers.
  std::vector<std::string> reset;
  for (const Case& c : Cases())
    if (c.op->call.steps.Has('S')) reset.push_back(c.label);
  EXPECT_EQ(reset, (std::vector<std::string>{"BuyWeapon", "UpgradeAllWeapon", "UpgradeWeaponLevel", "UpgradeTurret",
                                             "UpgradeTurretLevel", "UpgradeAllTurret", "UpgradeSupporter",
                                             "UpgradeSupporterLevel", "UpgradeAllSupporter"}));
}

// ---- the calls with steps of their own

TEST_F(PlayerCallsTest, EnergyPurchasesNameWhereTheEnergyIsBought) {
  Serve(kBuyEnergy.call, CallScript::Ok);
  // The caller's "x" is there to be overwritten. The call writes its own word into the record it
  // was handed, which the caller can see afterwards.
  auto menu = New<RQ::BuyEnergyRequestData>("x");
  ASSERT_TRUE(Api::BuyEnergy(menu));
  EXPECT_EQ(menu->Action, Str("Menu"));
  auto game = New<RQ::BuyEnergyRequestData>("x");
  ASSERT_TRUE(Api::StaticBuyEnergyInBattle(game));
  EXPECT_EQ(game->Action, Str("Game"));
  // Both calls post to the same row, so the requests are told apart by their order of arrival.
  ASSERT_EQ(Seen(kBuyEnergy.call).size(), 2u);
  EXPECT_EQ(DataOf(Seen(kBuyEnergy.call)[0]), json({{"Action", "Menu"}}));
  EXPECT_EQ(DataOf(Seen(kBuyEnergy.call)[1]), json({{"Action", "Game"}}));

  // Offline the record the device gets carries the same word.
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  auto offline = New<RQ::BuyEnergyRequestData>("x");
  auto answer = Api::StaticBuyEnergyInBattle(offline);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(offline->Action, Str("Game"));
  // Still the two requests from above: the offline call added none.
  EXPECT_EQ(Seen(kBuyEnergy.call).size(), 2u);
}

TEST_F(PlayerCallsTest, TheFreeEnergyCarriesItsAdUnitAsANicknameAndTheNewMapBonusSendsNone) {
  Serve(kAdRewardFreeEnergy.call, CallScript::Ok);
  Serve(kAdRewardNewMap.call, CallScript::Ok);
  Api::AdRewardFreeEnergy("unit-7");
  EXPECT_EQ(DataOf(Seen(kAdRewardFreeEnergy.call).at(0)), json({{"Nickname", "unit-7"}}));
  // Two different units give equal bodies, which shows that the argument does not travel. The row
  // is a GET, so DataOf could not be used here.
  Api::AdRewardNewMap("x");
  Api::AdRewardNewMap("y");
  auto seen = Seen(kAdRewardNewMap.call);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].body, seen[1].body);
}

TEST_F(PlayerCallsTest, TheEndOfBattleBonusNamesTheProductAndTheMode) {
  Serve(kAdRewardEndGame.call, CallScript::Ok);
  // The mode is read from the shared player data and not passed in, so the test sets it before the
  // call and puts ShoreHold back afterwards.
  Config::PlayerData->ModeType = CE::ModeType::BossShoreHold;
  Api::AdRewardEndGame("unit");
  const json data = DataOf(Seen(kAdRewardEndGame.call).at(0));
  EXPECT_EQ(data.at("AdUnitID"), "unit");
  EXPECT_EQ(data.at("AppName"), Api::ProductName());
  EXPECT_EQ(data.at("ModeType"), static_cast<int>(CE::ModeType::BossShoreHold));
  // Members the call does not fill still travel, with zero, false or null, and the server receives
  // the full record.
  EXPECT_EQ(data.at("Exp"), 0);
  EXPECT_EQ(data.at("IsPVE"), false);
  EXPECT_TRUE(data.at("materialAmount").is_null());
  EXPECT_EQ(data.at("HavePlatiumChest"), false);
  Config::PlayerData->ModeType = CE::ModeType::ShoreHold;
  // A player whose cached chests hold the default platinum chest says so.
  auto config = New<CM::ChestConfig>();
  // The 4 has to match the first argument of the chest built below; that match is what turns the
  // flag to true in the second request.
  config->DefaultPlatinumChest = 4;
  ConfigDataHelper::GetGameConfig()->ChestConfig = config;
  auto chests = New<RS::GetChestResponseData>();
  chests->Chests = NewList<Ref<RS::ChestItemResponse>>({New<RS::ChestItemResponse>(4, 1, DateTime())});
  C_DataManager::GetChestResponseData = New<HttpResponse<Ref<RS::GetChestResponseData>>>();
  C_DataManager::GetChestResponseData->Data = chests;
  C_DataManager::InstallAccountReads();
  Api::AdRewardEndGame("unit");
  EXPECT_EQ(DataOf(Seen(kAdRewardEndGame.call).at(1)).at("HavePlatiumChest"), true);
  // The cached answer is static and would otherwise be seen by later tests.
  C_DataManager::GetChestResponseData = nullptr;
}

TEST_F(PlayerCallsTest, TheAdBonusTravelsAsProtobufBothWays) {
  auto reward = New<CM::RewardItem>();
  reward->Quantity = 40;
  // Serve sends no real content for protobuf rows, so this test scripts its own answer with one
  // reward of quantity 40 and follows that number through decoding.
  Bytes answerBytes =
      ConfigDataProtobufSerializer::Serialize(New<RS::AdXRewardResponseData>(NewList<Ref<CM::RewardItem>>({reward})));
  server_.On(PathOf(kStaticAdXReward.call), [answerBytes](auto&, auto& res) {
    // The bytes go through the client's own request wrapper to get the form Data has on the wire,
    // so the test does not spell out that encoding itself.
    Reply(res, 200, Envelope(200, HttpRequest<Bytes>(answerBytes).ToJson()["Data"]));
  });
  auto request = New<RQ::AdXRewardRequestData>();
  request->AdUnitID = "unit";
  auto answer = Api::AdXReward(request);
  // Tests each level before the next line reaches through them to the first reward.
  ASSERT_TRUE(answer && answer->Data && answer->Data->Rewards);
  EXPECT_EQ(answer->Data->Rewards->at(0)->Quantity, 40);
  const json sent = DataOf(Seen(kStaticAdXReward.call).at(0));
  EXPECT_EQ(sent, HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(request)).ToJson()["Data"]);
}

TEST_F(PlayerCallsTest, CheckLevelUpFetchesATokenEvenWhenTheTokenIsFresh) {
  Serve(kCheckLevelUp.call, CallScript::Ok);
  // Rules out expiry as the reason for a fetch. The two tokens counted below then come from the
  // row's letter A, one for each call, and the second request carries tok-2.
  ASSERT_FALSE(RequestResponeHandler::OutOfTime());
  Api::CheckLevelUp();
  Api::CheckLevelUp();
  EXPECT_EQ(tokens_.load(), 2);
  auto seen = Seen(kCheckLevelUp.call);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Header("Authorization"), "Bearer tok-2");
  EXPECT_EQ(DataOf(seen[0]), json({{"AppName", Api::ProductName()}}));
}

TEST_F(PlayerCallsTest, TheCountryBoardAsksTheSharedServerForThePlayersRow) {
  // The account id comes from the player data while score and region are arguments; the posted
  // record must join all three.
  Config::PlayerData->AccountID = "acc-9";
  Serve(kGetLeaderboardCountry.call, CallScript::Ok);
  Api::GetLeaderboardCountry(7, "VN");
  EXPECT_EQ(DataOf(Seen(kGetLeaderboardCountry.call).at(0)),
            json({{"Score", 7}, {"Region", "VN"}, {"UserId", "acc-9"}}));
  static const Str kNoAccount;  // copied from a named null: g++ 12 at -O3 misreads a moved-from temporary
  Config::PlayerData->AccountID = kNoAccount;
}

TEST_F(PlayerCallsTest, OfflineBoardsMailAndFriendsAnswerOfflineMode) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // A null request is accepted for the friend call, because the offline answer is made without
  // reading it. All five answers are local, carry the offline code and have no data.
  for (const CallOutcome& out :
       {CallOf(Api::GetLeaderboardWorld(1)), CallOf(Api::GetMailNews()), CallOf(Api::GetFriend(nullptr)),
        CallOf(Api::GetPlayerOffer()), CallOf(Api::StaticGetDailyQuest())}) {
    EXPECT_TRUE(out.answered && out.local && !out.hasData);
    EXPECT_EQ(out.code, static_cast<int>(ReturnCode::OfflineMode));
  }
  // Looks at every path, so a token request made while offline would fail the test too.
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(PlayerCallsTest, WeaponCallsSendTheirRecords) {
  Serve(kEquipWeapon.call, CallScript::Ok);
  Serve(kEquipScope.call, CallScript::Ok);
  Serve(kUpgradeWeapon.call, CallScript::Ok);
  Api::EquipWeapon(7);
  Api::EquipScope(7, 2);
  Api::UpgradeWeapon(New<RQ::UpgradeWeaponRequestData>(7, 3, true));
  EXPECT_EQ(DataOf(Seen(kEquipWeapon.call).at(0)), json({{"WeaponID", 7}}));
  EXPECT_EQ(DataOf(Seen(kEquipScope.call).at(0)), json({{"WeaponID", 7}, {"ScopeLevel", 2}}));
  // The outcome flags are only set by the device when it queues an upgrade it rolled itself.
  const json upgrade = DataOf(Seen(kUpgradeWeapon.call).at(0));
  EXPECT_EQ(upgrade.at("SS"), false);
  EXPECT_EQ(upgrade.at("FL"), false);
  EXPECT_EQ(upgrade.at("CashBy"), true);
}

TEST_F(PlayerCallsTest, ArmourSendsOnceAndTurretsBuildTheirRecordForTheDevice) {
  // Refuses every post, not just the first. The armour row has no R, so the call gives up after
  // one request and asks for no token.
  server_.On(PathOf(kBuyArmor.call), [](auto&, auto& res) { res.status = 401; });
  EXPECT_FALSE(Api::BuyArmor(5, true));
  EXPECT_EQ(DataOf(Seen(kBuyArmor.call).at(0)), json({{"ArmorID", 5}, {"CashBy", true}}));
  EXPECT_EQ(tokens_.load(), 0);

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // Without N and without a twin the call goes to the server even though the network is reported
  // as gone. No answer is scripted for this path, so the result is null while the request is still
  // recorded.
  EXPECT_FALSE(Api::EquipArmor(5));
  EXPECT_EQ(Seen(kEquipArmor.call).size(), 1u);
  // Turret 3 is not in the configuration: the device refuses the very record that was built.
  auto bought = Api::BuyTurret(3, false);
  ASSERT_TRUE(bought);
  EXPECT_TRUE(bought->IsLocal);
  // An answer does come back, marked local, but its code tells of the refusal. The buy is settled
  // on the device and nothing is posted.
  EXPECT_NE(bought->ReturnCode, ReturnCode::OK);
  EXPECT_TRUE(Seen(kBuyTurret.call).empty());
}

// A battle whose level the test sets.
struct ScriptedBattle final : MapModeKey {
  int32_t level = 0;
  int32_t CurrentLevel() const override { return level; }
};

TEST_F(PlayerCallsTest, SupporterCallsCarryTheBattlesMapKey) {
  auto battle = std::make_shared<ScriptedBattle>();
  battle->level = 4;
  // Replaces the global source of the level; TearDown removes it again.
  MapModeKey::Install(battle);
  Serve(kUseSupporter.call, CallScript::Ok);
  Serve(kMoreSupporter.call, CallScript::Ok);
  Config::PlayerData->CurrentShoreHoldScore = 2;
  Config::PlayerData->TotalDayPlay = 9;
  struct ModeCase {
    CE::ModeType mode;
    int32_t key;
  };
  // Level 4, score 2 and day count 9 stay fixed while the mode changes, so the three different
  // keys come from the mode alone. ShoreHold has to stay last, because the call after the loop
  // relies on it.
  for (const ModeCase m : {ModeCase{CE::ModeType::RankShoreHoldSolo, 300000},
                           ModeCase{CE::ModeType::BossShoreHold, 3000}, ModeCase{CE::ModeType::ShoreHold, 25}}) {
    Config::PlayerData->ModeType = m.mode;
    Api::UseSupporter(CE::BoosterType{}, 2);
    // Takes the newest request, the one this pass has just sent.
    const json data = DataOf(Seen(kUseSupporter.call).back());
    EXPECT_EQ(data.at("ZdScore"), m.key);
    EXPECT_EQ(data.at("BuyType"), 2);
    EXPECT_EQ(data.at("DayPlay"), 9);
  }
  // Still in ShoreHold, so the key is 25 again. The day count is sent as 0 although the player
  // data holds 9, unlike in UseSupporter.
  Api::MoreSupporter(CE::BoosterType{}, 1);
  EXPECT_EQ(DataOf(Seen(kMoreSupporter.call).at(0)).at("DayPlay"), 0);
  EXPECT_EQ(DataOf(Seen(kMoreSupporter.call).at(0)).at("ZdScore"), 25);

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(Api::UseSupporter(CE::BoosterType{}, 1));
  // The three requests are those of the loop; the offline call returned null without posting.
  EXPECT_EQ(Seen(kUseSupporter.call).size(), 3u);
  Config::PlayerData->CurrentShoreHoldScore = 0;
  Config::PlayerData->TotalDayPlay = 0;
}

TEST_F(PlayerCallsTest, UnlockDailyQuestTestsTheNewTokenBeforeItsSecondPost) {
  server_.On(PathOf(kUnlockDailyQuest.call), [](auto&, auto& res) { res.status = 401; });
  std::atomic<int> tokenCalls{0};
  // Both token requests fail: the device answers and nothing more is posted.
  server_.On("/api/token/get", [&](auto&, auto& res) {
    ++tokenCalls;
    res.status = 500;
  });
  auto answer = Api::UnlockDailyQuest(New<RQ::UnlockDailyQuestRequestData>());
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->IsLocal);
  EXPECT_EQ(answer->ReturnCode, ReturnCode::OfflineMode);
  // One refused post, then two failed token fetches, then the device's answer. A second post
  // without a new token would make this 2.
  EXPECT_EQ(Seen(kUnlockDailyQuest.call).size(), 1u);
  EXPECT_EQ(tokenCalls.load(), 2);

  // The second token request succeeds: the call is posted once more.
  C_ApiManager::SetAccessToken("tok-0");
  server_.On("/api/token/get", [&](auto&, auto& res) {
    // The counter goes on from the 2 of the first half: fetch 3 fails and fetch 4 returns tok-ok.
    if (++tokenCalls == 3) {
      res.status = 500;
      return;
    }
    res.set_content("\"tok-ok\"", "application/octet-stream");
  });
  // The second post is refused as well, since the path still answers 401, and the call ends with
  // null instead of a local answer.
  EXPECT_FALSE(Api::UnlockDailyQuest(New<RQ::UnlockDailyQuestRequestData>()));
  auto seen = Seen(kUnlockDailyQuest.call);
  // One post from the first half and two from the second. Index 2 is therefore the repeated post,
  // which must carry the token just fetched.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].Header("Authorization"), "Bearer tok-ok");
}

TEST_F(PlayerCallsTest, TheBigQuestClaimsForEveryCachedWeapon) {
  auto account = New<RS::GetAccountResponseData>();
  account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  for (int32_t id : {3, 11, 27}) {
    auto w = New<CM::WeaponInfo>();
    w->WeaponID = id;
    account->WeaponInfos->push_back(w);
  }
  {
    // The lock covers the swap of the cached answer and is released at the end of the block,
    // before the reads are installed and the call runs.
    std::lock_guard lock(C_DataManager::StoreLock());
    C_DataManager::GetAccountResponseData = New<HttpResponse<Ref<RS::GetAccountResponseData>>>();
    C_DataManager::GetAccountResponseData->Data = account;
  }
  C_DataManager::InstallAccountReads();
  Serve(kClaimBigQuest.call, CallScript::Ok);
  Api::ClaimBigQuest(New<RQ::ClaimQuestRequestData>(1, 2, 3));
  // The weapon ids replace the record passed in: the values 1, 2 and 3 do not appear, and the ids
  // keep the order of the cached list.
  EXPECT_EQ(DataOf(Seen(kClaimBigQuest.call).at(0)), json({{"WeaponIds", {3, 11, 27}}}));
  // Empties the static store, so the three weapons do not reach other tests.
  C_DataManager::ResetForTests();
}

TEST_F(PlayerCallsTest, TheDailyQuestsAreAskedForThePlayersLevelAndInviteAndSoloShareTheirRecord) {
  Config::PlayerData->AccountLevel = 12;
  Serve(kStaticGetDailyQuest.call, CallScript::Ok);
  Serve(kClaimInviteCycle.call, CallScript::Ok);
  Serve(kClaimSoloCycle.call, CallScript::Ok);
  Api::GetDailyQuest();
  EXPECT_EQ(DataOf(Seen(kStaticGetDailyQuest.call).at(0)), json({{"AccountLevel", 12}}));
  // One record goes through both calls. Equal bodies show that they build the same request and
  // differ in the path.
  auto cycle = New<RQ::ClaimInviteCycleRequestData>(4);
  Api::ClaimInviteCycle(cycle);
  Api::ClaimSoloCycle(cycle);
  EXPECT_EQ(Seen(kClaimInviteCycle.call).at(0).body, Seen(kClaimSoloCycle.call).at(0).body);
  // The player data is shared between tests, so the level goes back to 0.
  Config::PlayerData->AccountLevel = 0;
}

}  // namespace

namespace {

TEST_F(PlayerCallsTest, TheMessageSetRunsTheOperationsItsRowsName) {
  auto api = GameObject::Create("feature")->AddComponent<C_ApiManager>();
  // Connects the component's calls to its message set; the messages below rely on this having run
  // first.
  api->SocketLink();
  Serve(kClaimMailPurchase.call, CallScript::Ok);
  Serve(kBuyArmor.call, CallScript::Ok);
  // The purchase-mail claim is owned under the plural message name.
  ASSERT_TRUE(api->SocketO->ClaimMailPurchases.Call("m-4"));
  EXPECT_EQ(DataOf(Seen(kClaimMailPurchase.call).at(0)), json({{"MailObjectID", "m-4"}}));
  ASSERT_TRUE(api->SocketO->BuyArmor.Call(2, false));
  EXPECT_EQ(DataOf(Seen(kBuyArmor.call).at(0)), json({{"ArmorID", 2}, {"CashBy", false}}));
  api->SocketUnlink();
  // After unlinking, the same message returns nothing and posts nothing, so the request count
  // below stays at 1.
  EXPECT_FALSE(api->SocketO->BuyArmor.Call(2, false));
  EXPECT_EQ(Seen(kBuyArmor.call).size(), 1u);
}

TEST_F(PlayerCallsTest, OfflineTheDeviceAnswersWithTheRecordTheCallBuilt) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // The starter rifle is owned: its scope is set on the device and the call queued for the server.
  auto scope = Api::EquipScope(1, 2);
  ASSERT_TRUE(scope);
  EXPECT_TRUE(scope->IsLocal);
  EXPECT_EQ(scope->ReturnCode, ReturnCode::OK);
  const auto queue = C_LocalDatabaseManager::CallQueue();
  // Has to be fatal, because back() on an empty queue is undefined.
  ASSERT_FALSE(queue.empty());
  const Ref<CM::LocalAPIData> queued = queue.back();
  EXPECT_EQ(queued->apiName, Str("api/weapon/EquipScope/"));
  // The queued request is kept as an untyped object. Wrapping it as a request gives the Data that
  // would be sent, and the trip through text turns it into plain json for the comparison.
  EXPECT_EQ(json::parse(HttpRequest<AnyObject>(queued->reqData).ToJson()["Data"].dump()),
            json({{"WeaponID", 1}, {"ScopeLevel", 2}}));
  // It is equipped already: the device refuses to equip it again, by its bare id.
  auto equipped = Api::EquipWeapon(1);
  ASSERT_TRUE(equipped);
  EXPECT_TRUE(equipped->IsLocal);
  EXPECT_EQ(equipped->ReturnCode, ReturnCode::InvalidArguments);
  // Covers both calls, the accepted one and the refused one: neither contacted the server.
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
