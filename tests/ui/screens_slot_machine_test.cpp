// The slot machine through the router on the booted menus, its spins and board answered by a
// loopback server and the realtime hub scripted: the reels' final symbols, the timing of a win and
// a loss with the buttons off meanwhile, a failed spin call, the bet's wrap-around and the hub's
// jackpot notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/ui/Ui.h"
#include "services/SignalRHub.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/quests/SlotMachine.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
namespace RQ = services_detail::RQ;
using VelmorFW::EventDriven::Bind;
using RewardItems = List<Ref<CM::RewardItem>>;

struct SlotSeen {
  std::vector<int32_t> wins;
  std::vector<Str> notes, oks;
  void Win(RewardItems r, Str, bool, Str note) {
    wins.push_back(r && !r->empty() ? r->front()->Quantity : -1);
    notes.push_back(note);
  }
  void Ok(Str text) { oks.push_back(text); }
};

// The realtime hub as the slot machine sees it: notices a test publishes.
class SlotScriptedHub : public SignalRHub {
 public:
  std::vector<bool> jackpotHandler;  // each registration (true) and removal (false) asked for
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
  void RegistJackpotCallBack(bool isRegist) override { jackpotHandler.push_back(isRegist); }
};

// A spin whose call fails on its worker.
struct FailingSpin {
  C_LSlotMachine::SpinAnswer Run(Ref<RQ::SpinRequestData>) { throw std::runtime_error("connection reset"); }
};

class SlotMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/slot/SpinLeaderBoard/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(
          Gzip::Compress(R"({"ReturnCode":200,"Message":null,"Data":{"Jackpot":2000.5,"Leaderboards":[]}})"),
          "application/octet-stream");
    });
    AnswerSpinsWith(R"({"ReturnCode":200,"Message":null,"Data":{"Result":3,"Gold":150}})");
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
    // A pay table of 10 to 90 gold, bets of 1, 2 and 5, a spin of 100 gold.
    configured = ConfigDataHelper::data->SlotConfig;
    auto slot = New<CM::SlotConfig>();
    slot->SpinGold = 100;
    slot->Rewards = NewArray<int32_t>({10, 20, 30, 40, 50, 60, 70, 80, 90});
    slot->Bets = NewArray<int32_t>({1, 2, 5});
    ConfigDataHelper::data->SlotConfig = slot;
  }
  void TearDown() override {
    ConfigDataHelper::data->SlotConfig = configured;
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
    SignalRHub::Install(nullptr);
  }
  // The answer is captured by value and changed by registering the script again, so the server's
  // threads share nothing with the test body.
  void AnswerSpinsWith(const std::string& answer) {
    server.On("/api/slot/Spin/", [answer](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Gzip::Compress(answer), "application/octet-stream");
    });
  }
  Ref<C_LSlotMachine> Open() {
    d.Command("ShowSlotMachine");
    d.Settle();
    Ref<E_LSlotMachine> e = d.Layer<E_LSlotMachine>();
    EXPECT_TRUE(e && e->C_LSlotMachine);
    return e ? e->C_LSlotMachine : Ref<C_LSlotMachine>();
  }
  // Presses spin and runs the frames until the answer has come back.
  void Spin(const Ref<C_LSlotMachine>& slot) {
    slot->SpinButtonClicked();
    for (int i = 0; i < 200 && slot->shownSymbols == std::array<int32_t, 3>{-1, -1, -1} && !slot->SpinResponseData; ++i)
      d.engine().Step();
  }

  Ref<CM::SlotConfig> configured;
  services_test::LoopbackServer server;
  MenuDriver d{Packaged()};
};

// Losses show three different symbols below the jackpot's; a win of r shows r and jackpot
// symbols, at least one r; the same seed draws the same reels.
TEST(SlotReels, TheDrawFitsTheResult) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    std::mt19937 random(seed);
    const auto loss = C_LSlotMachine::DrawSymbols(C_LSlotMachine::kLoss, random);
    EXPECT_EQ(std::set<int32_t>(loss.begin(), loss.end()).size(), 3u);
    for (int32_t s : loss) EXPECT_TRUE(s >= 0 && s <= 7) << s;
    for (int32_t result = 0; result <= 8; ++result) {
      const auto win = C_LSlotMachine::DrawSymbols(result, random);
      EXPECT_GE(std::count(win.begin(), win.end(), result), 1);
      for (int32_t s : win) EXPECT_TRUE(s == result || s == 8);
    }
  }
  std::mt19937 a(7), b(7);
  EXPECT_EQ(C_LSlotMachine::DrawSymbols(C_LSlotMachine::kLoss, a),
            C_LSlotMachine::DrawSymbols(C_LSlotMachine::kLoss, b));
}

// A win: the buttons are off while the reels turn, the reels stop at 2, 2.5 and 3 s, the win
// popup with the server's gold comes at 3.5 s, and the buttons come back.
TEST_F(SlotMachine, AWinStopsTheReelsInTurnAndPaysOnce) {
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot);
  auto seen = std::make_shared<SlotSeen>();
  slot->SocketO->ShowPopupRewardWithContentAndNote->AddListener(Bind<&SlotSeen::Win>(seen));
  Spin(slot);
  ASSERT_TRUE(slot->SpinResponseData);
  EXPECT_FALSE(slot->ButtonsOn());
  slot->SpinButtonClicked();
  d.Advance(2.1f);
  EXPECT_NE(slot->shownSymbols[0], -1);
  EXPECT_EQ(slot->shownSymbols[1], -1);
  d.Advance(0.5f);
  EXPECT_NE(slot->shownSymbols[1], -1);
  EXPECT_EQ(slot->shownSymbols[2], -1);
  d.Advance(0.5f);
  for (int32_t s : slot->shownSymbols) EXPECT_TRUE(s == 3 || s == 8) << s;
  EXPECT_TRUE(seen->wins.empty());
  d.Advance(0.5f);
  EXPECT_EQ(seen->wins, (std::vector<int32_t>{150}));
  EXPECT_EQ(seen->notes[0], PopupContent::reward_jackpot());
  EXPECT_TRUE(slot->ButtonsOn());
  size_t spins = 0;
  for (const services_test::SeenRequest& r : server.Requests()) spins += r.path == "/api/slot/Spin/";
  EXPECT_EQ(spins, 1u) << "a press while the reels turn sends nothing";
}

// An answered loss shows the good-luck line at 3.5 s and no popup.
TEST_F(SlotMachine, AnAnsweredLossWishesLuck) {
  AnswerSpinsWith(R"({"ReturnCode":200,"Message":null,"Data":{"Result":9,"Gold":0}})");
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot);
  auto seen = std::make_shared<SlotSeen>();
  slot->SocketO->ShowPopupRewardWithContentAndNote->AddListener(Bind<&SlotSeen::Win>(seen));
  Spin(slot);
  d.Advance(3.6f);
  EXPECT_EQ(slot->spinResultText->GetText(), UITextContent::GoodLuck());
  EXPECT_TRUE(slot->spinResultText->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(seen->wins.empty());
  EXPECT_TRUE(slot->ButtonsOn());
}

// A spin call that fails: "result unknown" (the network-error notice), no reels turn, the
// buttons come back at once.
TEST_F(SlotMachine, AFailedSpinCallIsShownAsUnknown) {
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot);
  auto failing = std::make_shared<FailingSpin>();
  slot->SocketI->Spin->UnRegister();
  slot->SocketI->Spin->Register(Bind<&FailingSpin::Run>(failing));
  auto seen = std::make_shared<SlotSeen>();
  slot->SocketO->ShowPopupOk->AddListener(Bind<&SlotSeen::Ok>(seen));
  slot->SocketO->ShowPopupRewardWithContentAndNote->AddListener(Bind<&SlotSeen::Win>(seen));
  slot->SpinButtonClicked();
  d.Settle();
  ASSERT_EQ(seen->oks.size(), 1u);
  EXPECT_EQ(seen->oks[0], PopupContent::code_PopupContent_NetworkError_new());
  EXPECT_TRUE(slot->ButtonsOn());
  d.Advance(4);
  EXPECT_EQ(slot->shownSymbols, (std::array<int32_t, 3>{-1, -1, -1}));
  EXPECT_TRUE(seen->wins.empty());
  EXPECT_NE(slot->spinResultText->GetText(), UITextContent::GoodLuck());
}

// The bet wraps at both ends and scales the pay table; the spin cost stays the configured one.
TEST_F(SlotMachine, TheBetWrapsAndScalesThePayTable) {
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->Rewards[3]->GetText().ValueOr(""), "40");
  slot->BetDownButtonClicked();
  EXPECT_EQ(slot->BetIndex(), 2);
  EXPECT_EQ(slot->Rewards[3]->GetText().ValueOr(""), "200");
  EXPECT_EQ(slot->totalBetText->GetText().ValueOr(""), "100");
  slot->BetUpButtonClicked();
  EXPECT_EQ(slot->BetIndex(), 0);
  EXPECT_EQ(slot->Rewards[3]->GetText().ValueOr(""), "40");
}

// A video spin is paid by the video this screen asked for, once; a video shown for no screen
// spins nothing.
TEST_F(SlotMachine, AVideoSpinIsPaidByItsOwnVideoOnly) {
  auto service = std::make_shared<ScriptedAdService>();
  Ref<AdmobManager> ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
  ads->service = service;
  d.engine().Step();
  service->SetRewardedAvailable(true);
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot);
  auto spins = [&] {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == "/api/slot/Spin/";
    return n;
  };
  // One video spin left to the account.
  if (slot->AccountInfo && slot->AccountInfo->AccountInfo) slot->AccountInfo->AccountInfo->FreeAdSpinRemain = 1;
  ads->OnVideoRewarded.Publish();
  d.Settle();
  EXPECT_EQ(spins(), 0u);
  slot->AdmobButtonClicked();
  d.Settle();
  EXPECT_EQ(spins(), 1u);
  ASSERT_TRUE(slot->SpinResponseData && slot->SpinResponseData->Data);
  EXPECT_EQ(slot->SpinResponseData->Data->Result, 3);
}

// The hub's jackpot amount is kept and shown (with the jackpot's base) at the next currency change.
TEST_F(SlotMachine, TheHubsJackpotIsShownAtTheNextCurrencyChange) {
  auto hub = std::make_shared<SlotScriptedHub>();
  SignalRHub::Install(hub);
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot && slot->SpinLeadearboardResponseData);
  EXPECT_EQ(hub->jackpotHandler, std::vector<bool>{true}) << "the hub's jackpot messages are handled while open";
  d.Advance(1);
  EXPECT_EQ(slot->barText->GetText(), ConfigDataHelper::GetCurrencyFormat(2090));
  hub->SpinJackpotNtf.Publish(5000);
  d.Advance(1);
  EXPECT_EQ(slot->barText->GetText(), ConfigDataHelper::GetCurrencyFormat(2090));
  d.Router().SocketO->OnCurrencyChanged->Publish(int64_t{10}, int64_t{20});
  d.Advance(1);
  EXPECT_EQ(slot->barText->GetText(), ConfigDataHelper::GetCurrencyFormat(5090));
  slot->CloseButtonClicked();
  d.Settle();
  EXPECT_EQ(hub->jackpotHandler, (std::vector<bool>{true, false}));
}

// Closed while the reels of a win still turn: the reward popup still opens, and closing it adds
// the won gold to the account.
TEST_F(SlotMachine, AWinClosedBeforeItsPopupIsStillPaid) {
  Ref<C_LSlotMachine> slot = Open();
  ASSERT_TRUE(slot);
  Spin(slot);
  ASSERT_TRUE(slot->SpinResponseData && slot->haveResult);
  d.Advance(1.0f);
  const int64_t gold = d.Router().SocketI->GetAccount->Call()->Data->AccountInfo->Gold;
  slot->CloseButtonClicked();
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LSlotMachine>());
  Ref<E_LPopupReward> popup = d.Layer<E_LPopupReward>();
  ASSERT_TRUE(popup && popup->C_LPopupReward);
  popup->C_LPopupReward->CancelButtonClicked();
  d.Settle();
  EXPECT_EQ(d.Router().SocketI->GetAccount->Call()->Data->AccountInfo->Gold, gold + 150);
}

}  // namespace
}  // namespace ui_test
